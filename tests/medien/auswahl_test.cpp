// Selecting a medium: which source serves a number, when entry 1100 is shown,
// and when a selection is reloaded.
#include "medien_fixture.h"

#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_db.h"
#include "fluids/medium_engine.h"
#include "fluids/medium_user.h"
#include "fluids/water.h"

using fluids::MedCalcProcType;

namespace {

struct Fall {
    int nummer;
    MedCalcProcType prozedur;
    bool meldung1100;
};

TEST(MediumAuswahl, DispatchTable)
{
    fluids::MedConstData medium;
    medientest::TexteInstallieren();
    medientest::DatenbankOrdner db;
    const Fall faelle[] = {
        {0, &fluids::CalcWater, false},       {2, &fluids::CalcDBMedium, false},
        {399, &fluids::CalcNothing, false},   {-5, &fluids::CalcNothing, false},
        {400, &fluids::CalcDBMedium, false},  {401, &fluids::CalcNothing, false}, // a gap in memin
        {403, &fluids::CalcNothing, false},   {904, &fluids::CalcWater, false},
        {10000, &fluids::CalcNothing, true},  {89000, &fluids::CalcNothing, true},
        {89001, &fluids::CalcNothing, true},  {90001, &fluids::CalcNothing, true},
        {90009, &fluids::CalcNothing, true},
    };
    for (const Fall& f : faelle) {
        platform::ScriptedAnswerer antworten;
        medien::SelectMedium(medium, QStringLiteral("x"), f.nummer);
        EXPECT_EQ(medium.MedCalcProc, f.prozedur) << f.nummer;
        EXPECT_EQ(medientest::AnzahlText(antworten, 1100), f.meldung1100 ? 1 : 0) << f.nummer;
        EXPECT_EQ(antworten.count(), f.meldung1100 ? 1 : 0) << f.nummer;
        EXPECT_EQ(medium.MediumNummer, f.nummer);
        EXPECT_EQ(medium.Name, "x");
    }
}

TEST(MediumAuswahl, SameNameAndNumberLoadsNothingAnotherNameReloads)
{
    fluids::MedConstData medium;
    medientest::TexteInstallieren();
    medientest::DatenbankOrdner db;
    const QString datei = db.dir.path() + QStringLiteral("/DB/MediaData/a.xml");
    medientest::DateiSchreiben(datei, R"(<DATAPACKET Version="2.0"><METADATA><PARAMS Tc="400"/></METADATA>
<ROWDATA><ROW T="300" P="10" Phase="1" Pv="5" Rho="500"/></ROWDATA></DATAPACKET>)");
    platform::ScriptedAnswerer antworten;
    medien::SelectMediumIfChanged(medium, QStringLiteral("a"), 90001);
    ASSERT_EQ(medium.MedCalcProc, &fluids::CalcUserMedium);
    medium.P1 = 123; // a reload would reset the record
    QFile::remove(datei);
    medien::SelectMediumIfChanged(medium, QStringLiteral("a"), 90001);
    EXPECT_EQ(medium.P1, 123);
    EXPECT_EQ(antworten.count(), 0);
    medien::SelectMediumIfChanged(medium, QStringLiteral("A"), 90001); // names compare with case
    EXPECT_EQ(medium.P1, 0);
    EXPECT_EQ(medium.MedCalcProc, &fluids::CalcNothing);
    EXPECT_EQ(medientest::AnzahlText(antworten, 1100), 1);
}

// A record keeps its medium while name and number stay; once a medium's
// file was written every record reads its file again, the table it had
// loaded is gone.
TEST(MediumAuswahl, AWrittenMediumFileIsReadAgainByEveryRecord)
{
    medientest::TexteInstallieren();
    medientest::DatenbankOrdner db;
    const QString datei = db.dir.path() + QStringLiteral("/DB/MediaData/a.xml");
    const auto schreiben = [&datei](int zeilen) {
        QByteArray text = R"(<DATAPACKET Version="2.0"><METADATA><PARAMS Tc="400"/></METADATA><ROWDATA>)";
        for (int i = 0; i < zeilen; ++i)
            text += QStringLiteral(R"(<ROW T="%1" P="10" Phase="1" Pv="5" Rho="500"/>)").arg(300 + i).toUtf8();
        medientest::DateiSchreiben(datei, text + "</ROWDATA></DATAPACKET>");
    };
    platform::ScriptedAnswerer antworten;
    schreiben(1);
    fluids::MedConstData erster, zweiter;
    medien::SelectMediumIfChanged(erster, QStringLiteral("a"), 90001);
    medien::SelectMediumIfChanged(zweiter, QStringLiteral("a"), 90001);
    ASSERT_EQ(erster.FlT.size(), 1u);
    schreiben(2);
    medien::SelectMediumIfChanged(erster, QStringLiteral("a"), 90001);
    EXPECT_EQ(erster.FlT.size(), 1u) << "kept while nothing says the file changed";
    medien::MedienGeaendert();
    for (fluids::MedConstData* d : {&erster, &zweiter}) {
        medien::SelectMediumIfChanged(*d, QStringLiteral("a"), 90001);
        EXPECT_EQ(d->FlT.size(), 2u);
    }
    EXPECT_EQ(antworten.count(), 0);
}

TEST(MediumAuswahl, MissingOrDamagedDatabaseFileIsReportedOnceAndNothingRaises)
{
    fluids::MedConstData medium;
    medientest::TexteInstallieren();
    struct Schaden {
        const char* datei;
        QByteArray inhalt; // empty: the file is removed
        const char* imText;
    };
    const Schaden faelle[] = {
        {"memin.dac", {}, "memin"},
        {"memdq.dac", {}, "memdq"},
        {"memdc.dac", QByteArray("\x78\xda garbage bytes", 17), "memdc"},
        {"memdq.dac", QByteArray(5000, '\xff'), "memdq"},
        {"MEMIN.dac", QByteArray(3, '\x01'), "memin"},
    };
    for (const Schaden& s : faelle) {
        medientest::DatenbankOrdner db;
        const QString pfad = platform::findFileNoCase(db.db4(), QString::fromLatin1(s.datei));
        ASSERT_FALSE(pfad.isEmpty());
        if (s.inhalt.isEmpty())
            QFile::remove(pfad);
        else
            medientest::DateiSchreiben(pfad, s.inhalt);
        platform::ScriptedAnswerer antworten;
        EXPECT_NO_THROW(medien::SelectMedium(medium, QStringLiteral("p"), 400));
        EXPECT_EQ(medium.MedCalcProc, &fluids::CalcNothing) << s.datei;
        ASSERT_EQ(antworten.count(), 1) << s.datei;
        EXPECT_EQ(medientest::AnzahlText(antworten, 1100), 1);
        EXPECT_TRUE(antworten.requests()[0].text.contains(QLatin1StringView(s.imText), Qt::CaseInsensitive))
            << antworten.requests()[0].text.toStdString();
        EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    }
}

TEST(MediumAuswahl, ContainersAreAlsoFoundWithoutTheirExtension)
{
    fluids::MedConstData medium;
    medientest::DatenbankOrdner db;
    QFile::rename(db.db4() + QStringLiteral("/memdq.dac"), db.db4() + QStringLiteral("/memdq"));
    medien::SetzeMedienOrdner(db.ordner);
    platform::ScriptedAnswerer antworten;
    medien::SelectMedium(medium, QStringLiteral("p"), 400);
    EXPECT_EQ(medium.MedCalcProc, &fluids::CalcDBMedium);
    EXPECT_EQ(antworten.count(), 0);
}

} // namespace
