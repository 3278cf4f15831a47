// Selecting a medium: which source serves a number, when entry 1100 is shown,
// and when a selection is reloaded.
#include "medien_fixture.h"

#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_db.h"
#include "fluids/medium_engine.h"
#include "fluids/medium_user.h"
#include "fluids/water.h"

using fluids::MedCalcProcType;
using medien::MedKonst;

namespace {

struct Fall {
    int nummer;
    MedCalcProcType prozedur;
    bool meldung1100;
};

TEST(MediumAuswahl, DispatchTable)
{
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
        medien::SelectMedium(QStringLiteral("x"), f.nummer);
        EXPECT_EQ(MedKonst.MedCalcProc, f.prozedur) << f.nummer;
        EXPECT_EQ(medientest::AnzahlText(antworten, 1100), f.meldung1100 ? 1 : 0) << f.nummer;
        EXPECT_EQ(antworten.count(), f.meldung1100 ? 1 : 0) << f.nummer;
        EXPECT_EQ(MedKonst.MediumNummer, f.nummer);
        EXPECT_EQ(MedKonst.Name, "x");
    }
}

TEST(MediumAuswahl, SameNameAndNumberLoadsNothingAnotherNameReloads)
{
    medientest::TexteInstallieren();
    medientest::DatenbankOrdner db;
    const QString datei = db.dir.path() + QStringLiteral("/DB/MediaData/a.xml");
    medientest::DateiSchreiben(datei, R"(<DATAPACKET Version="2.0"><METADATA><PARAMS Tc="400"/></METADATA>
<ROWDATA><ROW T="300" P="10" Phase="1" Pv="5" Rho="500"/></ROWDATA></DATAPACKET>)");
    platform::ScriptedAnswerer antworten;
    medien::SelectMediumIfChanged(QStringLiteral("a"), 90001);
    ASSERT_EQ(MedKonst.MedCalcProc, &fluids::CalcUserMedium);
    MedKonst.P1 = 123; // a reload would reset the record
    QFile::remove(datei);
    medien::SelectMediumIfChanged(QStringLiteral("a"), 90001);
    EXPECT_EQ(MedKonst.P1, 123);
    EXPECT_EQ(antworten.count(), 0);
    medien::SelectMediumIfChanged(QStringLiteral("A"), 90001); // names compare with case
    EXPECT_EQ(MedKonst.P1, 0);
    EXPECT_EQ(MedKonst.MedCalcProc, &fluids::CalcNothing);
    EXPECT_EQ(medientest::AnzahlText(antworten, 1100), 1);
}

TEST(MediumAuswahl, MissingOrDamagedDatabaseFileIsReportedOnceAndNothingRaises)
{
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
        EXPECT_NO_THROW(medien::SelectMedium(QStringLiteral("p"), 400));
        EXPECT_EQ(MedKonst.MedCalcProc, &fluids::CalcNothing) << s.datei;
        ASSERT_EQ(antworten.count(), 1) << s.datei;
        EXPECT_EQ(medientest::AnzahlText(antworten, 1100), 1);
        EXPECT_TRUE(antworten.requests()[0].text.contains(QLatin1StringView(s.imText), Qt::CaseInsensitive))
            << antworten.requests()[0].text.toStdString();
        EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    }
}

TEST(MediumAuswahl, ContainersAreAlsoFoundWithoutTheirExtension)
{
    medientest::DatenbankOrdner db;
    QFile::rename(db.db4() + QStringLiteral("/memdq.dac"), db.db4() + QStringLiteral("/memdq"));
    medien::SetzeMedienOrdner(db.ordner);
    platform::ScriptedAnswerer antworten;
    medien::SelectMedium(QStringLiteral("p"), 400);
    EXPECT_EQ(MedKonst.MedCalcProc, &fluids::CalcDBMedium);
    EXPECT_EQ(antworten.count(), 0);
}

} // namespace
