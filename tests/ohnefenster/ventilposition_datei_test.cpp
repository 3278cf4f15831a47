// A position read, written and read again with no window: the record and
// its valve object alone give back every fixture byte for byte.
#include "valves/ventilposition.h"

#include "support/fixture_textgruppen.h"
#include "support/referenzdatenbank.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "positions/altdatei.h"
#include "positions/enefile.h"
#include "positions/gitter.h"
#include "positions/posdatei.h"
#include "valves/drehventil.h"
#include "valves/rechenzellen.h"
#include "valves/ventillisten.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/kennungen_als_texte.h"
#include "support/testdateien.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The first line where two texts differ, for the failure message.
std::string ersteAbweichung(const QByteArray& a, const QByteArray& b)
{
    const auto x = a.split('\n'), y = b.split('\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return "line " + std::to_string(i + 1) + ": expected [" + x.value(i).toStdString() + "] got ["
                   + y.value(i).toStdString() + "]";
    return {};
}

// The lines of one section, its header included.
QByteArray sektion(const QByteArray& datei, const QByteArray& kopf)
{
    QByteArray s;
    bool drin = false;
    for (const QByteArray& zeile : datei.split('\n')) {
        if (zeile.startsWith('['))
            drin = zeile.trimmed() == kopf;
        if (drin && !zeile.isEmpty())
            s += zeile + '\n';
    }
    return s;
}

class OhneFenster : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::BuildUnitTables();
    }
    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("de"); });
        fields::SetzeTextgruppen(testsupport::FixtureTextgruppen());
        fields::Optionen().Sprache = QStringLiteral("de");
    }
    void TearDown() override
    {
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
    }
    std::unique_ptr<valves::TVentilPosition> neu()
    {
        auto p = std::make_unique<valves::TVentilPosition>();
        return p;
    }

    QTemporaryDir tmp;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
};

// Each record carries its own loading state: reading a file into one record
// while another is being prepared ends only the reader's, so the other's
// setters still keep what it holds until its own preparation ends.
TEST_F(OhneFenster, ReadingOneRecordLeavesAnotherOneLoading)
{
    auto a = neu();
    ASSERT_TRUE(positions::PositionDateiLaden(*a, testsupport::Positionsfixture("wasser_din_iec.pos")).geladen);
    const double kv = a->Zellen().KvErf[1];
    ASSERT_GT(kv, 0);
    auto b = neu();
    {
        fields::WirdGeladen laden(*a);
        ASSERT_TRUE(positions::PositionDateiLaden(*b, testsupport::Positionsfixture("wasser_din_iec.pos")).geladen);
        EXPECT_TRUE(a->Lauf.WirdGeladen);
        EXPECT_FALSE(b->Lauf.WirdGeladen);
        a->SetzeRechenstandard(QStringLiteral("anderer"));
        EXPECT_EQ(a->Zellen().KvErf[1], kv);
    }
    EXPECT_FALSE(a->Lauf.WirdGeladen);
    // The record that was read is loaded: the same change clears its results.
    EXPECT_EQ(b->Zellen().KvErf[1], kv);
    b->SetzeRechenstandard(QStringLiteral("anderer"));
    EXPECT_EQ(b->Zellen().KvErf[1], 0);
}

TEST_F(OhneFenster, EveryFixtureReadAndWrittenAgainIsByteIdentical)
{
    struct Fall {
        const char* name;
        char16_t zeichen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.'}, Fall{"erdgas_us_komma.pos", u','},
                          Fall{"dampf_kordan_schwester.pos", u'.'}, Fall{"luft_fall2_verworfen.pos", u'.'}}) {
        SCOPED_TRACE(f.name);
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        auto p = neu();
        const auto ergebnis = positions::PositionDateiLaden(*p, testsupport::Positionsfixture(f.name));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        EXPECT_TRUE(p->Gespeichert);
        ASSERT_TRUE(p->Ventil) << "no valve object";
        const QString ziel = tmp.filePath(QLatin1String(f.name));
        ASSERT_EQ(positions::PositionDateiSpeichern(*p, ziel), QString());
        const QByteArray vorher = testsupport::Dateiinhalt(testsupport::Positionsfixture(f.name)), nachher = testsupport::Dateiinhalt(ziel);
        EXPECT_TRUE(nachher == vorher) << ersteAbweichung(vorher, nachher);
    }
    EXPECT_EQ(antworten.count(), 0u) << "a read or write without a window asked something";
}

// A pressure regulator that keeps the auxiliary-energy mode of an earlier
// flow regulator has no row for the required differential pressure: read
// and written, its values stand in the rows its valve page has, pw last.
TEST_F(OhneFenster, RegulatorWithALeftOverModeKeepsEachValueInItsRow)
{
    // The valve and actuator kinds are chosen by their texts: here their
    // identifiers.
    const fields::TCodelisten listen = fields::Codelisten;
    for (const char* liste : {fields::Codeliste::BAUFV, fields::Codeliste::BAUFA}) {
        const auto n = std::size_t(fields::Codelisten.Nummer(QLatin1String(liste)));
        fields::Codelisten.Texte[n] = fields::Codelisten.Kennungen[n];
    }
    struct Zurueck {
        const fields::TCodelisten& listen;
        ~Zurueck() { fields::Codelisten = listen; }
    } zurueck{listen};

    auto p = neu();
    const QString datei = testsupport::Positionsfixture("druckregler_rest_hilfsg.pos");
    const auto ergebnis = positions::PositionDateiLaden(*p, datei);
    ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
    ASSERT_EQ(p->Ventilbauart, QStringLiteral("ROHM"));
    ASSERT_EQ(p->Zellen().Ausfallart, QStringLiteral("hilfsg"));
    ASSERT_EQ(p->Zellen().AntriebBauform, QStringLiteral("roh_volumen"));
    const valves::ReglerZeilen rz = valves::ReglerZeilenVon(p->Ventilbauart, QStringLiteral("hilfsg"),
                                                           QStringLiteral("roh_volumen"));
    const positions::Gitter& v1 = p->Tab(positions::Tabelle::Ventil1);
    EXPECT_EQ(v1.Zeilen(), rz.anzahl);
    EXPECT_EQ(positions::Zelle(v1, 1, rz.kvs), QStringLiteral("4"));
    EXPECT_EQ(positions::Zelle(v1, 1, rz.wirkdruck), QStringLiteral("3"));

    const QString ziel = tmp.filePath(QStringLiteral("druckregler.pos"));
    ASSERT_EQ(positions::PositionDateiSpeichern(*p, ziel), QString());
    const QByteArray vorher = sektion(testsupport::Dateiinhalt(datei), "[valve_1]"), nachher = sektion(testsupport::Dateiinhalt(ziel), "[valve_1]");
    EXPECT_TRUE(nachher == vorher) << ersteAbweichung(vorher, nachher);
    EXPECT_EQ(antworten.count(), 0u);
}

TEST_F(OhneFenster, AnotherStoreInPlaceOfTheFileReadsAndWritesTheSame)
{
    // The reader asks the INI object itself, and the writer writes to the
    // position file writer itself, without strings for the names; a store
    // that stands in for either (a class derived from it) is asked through
    // the virtual operations. Both ways give the same position and file.
    struct AndereIni : platform::IniFile {};
    struct AndereDatei : positions::TEneFile {
        AndereDatei() : TEneFile(QString()) {}
    };
    struct Fall {
        const char* name;
        char16_t zeichen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.'}, Fall{"erdgas_us_komma.pos", u','},
                          Fall{"dampf_kordan_schwester.pos", u'.'}}) {
        SCOPED_TRACE(f.name);
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        const QString text = platform::fromCp1252(testsupport::Dateiinhalt(testsupport::Positionsfixture(f.name)));
        auto leseUndSchreibe = [&](platform::IniFile& ini, positions::TEneFile& datei) {
            auto p = neu();
            ini.SetTrimBlanks(true);
            ini.SetText(text);
            p->IniObjekt = &ini;
            positions::PositionLesen(*p, ini, &text);
            p->IniObjekt = nullptr;
            positions::PositionSchreiben(*p, datei, false);
            return datei.Inhalt();
        };
        platform::IniFile ini;
        positions::TEneFile datei{QString()};
        AndereIni andereIni;
        AndereDatei andereDatei;
        const QString direkt = leseUndSchreibe(ini, datei);
        EXPECT_EQ(platform::toCp1252(direkt), testsupport::Dateiinhalt(testsupport::Positionsfixture(f.name)));
        const QString ueberAndere = leseUndSchreibe(andereIni, andereDatei);
        EXPECT_TRUE(ueberAndere == direkt) << ersteAbweichung(direkt.toUtf8(), ueberAndere.toUtf8());
    }
}


// The scratch row holds the position shown before, here one in other
// units. A file read builds its valve object anew: the unit fields of that
// object take their units from the file, never from the scratch row, also
// where the file (a legacy text) stores none for them or the read fails
// after the object is built. The record read with the scratch row therefore
// saves as the one read without it.
TEST_F(OhneFenster, UnitsOfAFileReadDoNotComeFromTheScratchRow)
{
    // The butterfly valve's lists show their identifiers.
    fields::FeldPropLaden();
    const testsupport::KennungenAlsTexte kennungen;

    auto quelle = neu();
    ASSERT_TRUE(positions::PositionDateiLaden(*quelle, testsupport::Positionsfixture("klappe_wasser.pos")).geladen);
    ASSERT_TRUE(dynamic_cast<valves::TKlappe*>(quelle->Ventil.get()));
    const QByteArray alt = positions::AltPositionText(*quelle);
    // Line 3 of the process block, the flow unit, read after the valve
    // object is built: no number there fails the read.
    QList<QByteArray> zeilen = alt.split('\n');
    ASSERT_EQ(zeilen.value(19), QByteArray("0\r"));
    zeilen[19] = "x\r";
    const QByteArray altAbgebrochen = zeilen.join('\n');
    // The same position in US units: a legacy text keeps no unit of the
    // valve's fields, so they start in the first unit of the system (the
    // ANSI form for a size, which the file keeps as 1 in either system).
    quelle->SetzeEinheitensystem(QStringLiteral("US"));
    const QByteArray altUS = positions::AltPositionText(*quelle);

    platform::IniFile zwischenspeicher;
    zwischenspeicher.SetText(QStringLiteral("[valve_1]\r\ndn_ui=1\r\npn_ui=1\r\nsb_ui=1\r\n"
                                            "[pipe]\r\ndn1_ui=1\r\ndn2_ui=1\r\ncr_ui=1\r\nrhor_ui=1\r\ndi_ui=1\r\nws_ui=1\r\n"
                                            "[actuator]\r\np1max_ui=1\r\np2min_ui=1\r\nt1max_ui=2\r\nsupply_ui=1\r\n"));
    struct Fall {
        const char* name;
        QByteArray bytes;
        bool geladen;
        const char* nennweiteneinheit; // as saved
    };
    const Fall faelle[] = {
        {"legacy text", alt, true, "dn_ui=0"},
        {"legacy text failing after the valve is built", altAbgebrochen, false, "dn_ui=0"},
        {"legacy text in US units", altUS, true, "dn_ui=1"},
        {"position file", testsupport::Dateiinhalt(testsupport::Positionsfixture("klappe_wasser.pos")), true, "dn_ui=0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto gelesenUndGeschrieben = [&](platform::IniFile* zeile) {
            auto p = neu();
            p->Lauf.Zwischenspeicher = zeile;
            const auto ergebnis = positions::PositionTextLaden(*p, f.bytes, QStringLiteral("p.pos"));
            EXPECT_EQ(ergebnis.geladen, f.geladen) << ergebnis.meldung.toStdString();
            EXPECT_FALSE(p->Lauf.LeseModus);
            EXPECT_TRUE(dynamic_cast<valves::TKlappe*>(p->Ventil.get()));
            p->Lauf.Zwischenspeicher = nullptr;
            positions::TEneFile datei{QString()};
            positions::PositionSchreiben(*p, datei, false);
            return datei.Inhalt();
        };
        const QString ohne = gelesenUndGeschrieben(nullptr);
        const QString mit = gelesenUndGeschrieben(&zwischenspeicher);
        EXPECT_TRUE(mit == ohne) << ersteAbweichung(ohne.toUtf8(), mit.toUtf8());
        const QString valve1 = ohne.section(QStringLiteral("[valve_1]"), 1).section(u'[', 0, 0);
        EXPECT_TRUE(valve1.contains(QLatin1String(f.nennweiteneinheit))) << valve1.toStdString();
    }
}

} // namespace
