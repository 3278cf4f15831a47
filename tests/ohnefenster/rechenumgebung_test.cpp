// The calculation environment a program without windows opens: everything
// from the build's bin folder, or the first failure as text, from a folder
// that lacks a piece.
#include "support/rechenumgebung.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "valves/drucktemp.h"
#include "valves/quelbolibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RechenumgebungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::EinstellungenFuerTests();
        medienVorher_ = medien::AktuelleMedienOrdner();
        spracheVorher_ = fields::Optionen().Sprache;
    }
    void TearDown() override
    {
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::Optionen().Sprache = spracheVorher_;
        medien::SetzeMedienOrdner(medienVorher_);
        // The next tests of the program size with the built library.
        valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), nullptr);
    }

    medien::MedienOrdner medienVorher_;
    QString spracheVorher_;
};

// From the build's folder with a language: the library, the language's texts
// and lists, the unit tables, the database with its field properties and
// the ratings are all there.
TEST_F(RechenumgebungTest, AllesAusDemProgrammordner)
{
    fields::UnitLists[0].clear();
    fields::FeldPropListe.clear();
    valves::DruckTemp().Leeren();
    platform::ScriptedAnswerer antworten;
    const QString bin = QStringLiteral(TARVIK_BIN_DIR);
    ASSERT_EQ(valves::RechenumgebungOeffnen(bin, QStringLiteral("e1")), QString());
    EXPECT_EQ(antworten.count(), 0);
    EXPECT_TRUE(valves::QuelboLibrary::instance().ventilBerechnung());
    EXPECT_EQ(medien::AktuelleMedienOrdner().programm, bin);
    EXPECT_EQ(fields::Optionen().Sprache, QStringLiteral("e1"));
    EXPECT_FALSE(fields::DbSprachText(1).isEmpty());
    EXPECT_FALSE(fields::UnitLists[0].isEmpty());
    EXPECT_TRUE(fields::Referenzdatenbank);
    EXPECT_FALSE(fields::FeldPropListe.empty());
    EXPECT_FALSE(valves::DruckTemp().Tabellen().empty());
}

// A folder that lacks a piece: the failure names it, in the order the pieces
// are opened.
TEST_F(RechenumgebungTest, FehlendesStueckWirdGenannt)
{
    QTemporaryDir leer;
    QTemporaryDir ohneSprache;
    const QString bin = QStringLiteral(TARVIK_BIN_DIR);
    const QString bibliothek = QStringLiteral("libquelbo.so");
    ASSERT_TRUE(QFile::copy(QDir(bin).filePath(bibliothek), QDir(ohneSprache.path()).filePath(bibliothek)));
    struct Fall {
        QString ordner;
        QString sprache;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {leer.path(), QString(), "libquelbo"},
        {ohneSprache.path(), QStringLiteral("e1"), "language file"},
        {bin, QStringLiteral("xx"), "language file"},
    };
    for (const Fall& f : faelle) {
        platform::ScriptedAnswerer antworten;
        const QString fehler = valves::RechenumgebungOeffnen(f.ordner, f.sprache);
        EXPECT_TRUE(fehler.contains(QLatin1String(f.erwartet))) << f.ordner.toStdString() << ": " << fehler.toStdString();
    }
}

} // namespace
