// A position read, written and read again with no window: the record and
// its valve object alone give back every fixture byte for byte.
#include "valves/ventilposition.h"

#include "support/fixture_textgruppen.h"
#include "support/referenzdatenbank.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString fixture(const char* name)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name);
}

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
        fields::SetzeAktivePosition(nullptr);
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        fields::PositionWirdGeladen = false;
    }
    std::unique_ptr<valves::TVentilPosition> neu()
    {
        auto p = std::make_unique<valves::TVentilPosition>();
        fields::SetzeAktivePosition(p.get());
        return p;
    }

    QTemporaryDir tmp;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
};

TEST_F(OhneFenster, EveryFixtureReadAndWrittenAgainIsByteIdentical)
{
    struct Fall {
        const char* name;
        char16_t zeichen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.'}, Fall{"erdgas_us_komma.pos", u','},
                          Fall{"dampf_kordan_schwester.pos", u'.'}}) {
        SCOPED_TRACE(f.name);
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        auto p = neu();
        const auto ergebnis = positions::PositionDateiLaden(*p, fixture(f.name));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        EXPECT_TRUE(p->Gespeichert);
        ASSERT_TRUE(p->Ventil) << "no valve object";
        const QString ziel = tmp.filePath(QLatin1String(f.name));
        ASSERT_EQ(positions::PositionDateiSpeichern(*p, ziel), QString());
        const QByteArray vorher = lies(fixture(f.name)), nachher = lies(ziel);
        EXPECT_TRUE(nachher == vorher) << ersteAbweichung(vorher, nachher);
    }
    EXPECT_EQ(antworten.count(), 0u) << "a read or write without a window asked something";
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
        const QString text = platform::fromCp1252(lies(fixture(f.name)));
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
        EXPECT_EQ(platform::toCp1252(direkt), lies(fixture(f.name)));
        const QString ueberAndere = leseUndSchreibe(andereIni, andereDatei);
        EXPECT_TRUE(ueberAndere == direkt) << ersteAbweichung(direkt.toUtf8(), ueberAndere.toUtf8());
    }
}

} // namespace
