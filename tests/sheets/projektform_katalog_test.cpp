// The project window with the reference database and the real valve
// factory: a row of the maker's catalog shown after a row of the free
// catalog holds what a new window reading it alone holds.
#include "support/positionsfenster_fixture.h"
#include "support/projekttabelle_erzeugen.h"
#include "support/referenzdatenbank.h"

#include "sheets/projektform.h"

#include "fields/feldprop.h"
#include "positions/position.h"
#include "positions/projekttabelle.h"
#include "valves/katalog.h"

#include <memory>
#include <typeinfo>

namespace {

using positions::Tabelle;
using sheets::TProjektForm;

class ProjektFormKatalogTest : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
    }
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
    }
    void TearDown() override
    {
        for (auto& p : fenster) {
            p->Satz().Gespeichert = true;
            p->ProjektGespeichert = true;
        }
        fenster.clear();
        PositionsfensterTest::TearDown();
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QString());
    }

    // A project window over rows made of the fixtures `dateien`, each of
    // the catalog beside it; no row shown yet.
    TProjektForm& Projekt(const std::vector<std::pair<const char*, const char*>>& zeilen)
    {
        fenster.push_back(std::make_unique<TProjektForm>());
        TProjektForm& p = *fenster.back();
        p.resize(1000, 640);
        p.show();
        fields::SetzeAktivePosition(&p.Satz());
        for (const auto& [datei, katalog] : zeilen) {
            EXPECT_TRUE(testsupport::ZeileAusPositionsdatei(
                *p.Tabelle, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(datei),
                QLatin1String(datei)));
            p.Tabelle->SchreibeWert(QStringLiteral("preferences\\database"), QLatin1String(katalog));
        }
        p.Tabelle->GeheZuZeile(1);
        return p;
    }

    // A table's cells row by row, "|" between cells.
    static std::string Text(const positions::Gitter& g)
    {
        QStringList zeilen;
        for (int r = 0; r < g.Zeilen(); ++r) {
            QStringList zellen;
            for (int c = 0; c < g.Spalten(); ++c)
                zellen << g.Zelle(c, r);
            zeilen << zellen.join(u'|');
        }
        return zeilen.join(u'\n').toStdString();
    }

    std::vector<std::unique_ptr<TProjektForm>> fenster;
};

// Free rows write their valve tables; a catalog row's reader leaves them to
// its valve object, so the free row's values must not stay there.
TEST_F(ProjektFormKatalogTest, CatalogRowAfterAFreeRowHoldsWhatItHoldsAlone)
{
    struct Fall {
        const char* frei;
        const char* katalogzeile;
    };
    const Fall faelle[] = {
        {"wasser_din_iec.pos", "wasser_din_iec.pos"},
        {"klappe_wasser.pos", "wasser_din_iec.pos"},
        {"wasser_din_iec.pos", "klappe_auswahl.pos"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.frei) + " then " + f.katalogzeile);
        TProjektForm& schritt = Projekt({{f.frei, "Frei"}, {f.katalogzeile, "KORDAN"}});
        schritt.GotoNummer(2);
        ASSERT_EQ(schritt.Satz().Katalog, QStringLiteral("Frei"));
        ASSERT_FALSE(schritt.Satz().Tab(Tabelle::Ventil1).Zelle(1, 2).isEmpty()) << "the free row fills its valve table";
        schritt.goNextClick();
        ASSERT_EQ(schritt.AktuellerIndex(), 3);
        ASSERT_EQ(schritt.Satz().Katalog, QStringLiteral("KORDAN"));

        TProjektForm& allein = Projekt({{f.frei, "Frei"}, {f.katalogzeile, "KORDAN"}});
        allein.GotoNummer(3);
        ASSERT_NE(allein.Satz().Ventil, nullptr);
        ASSERT_NE(schritt.Satz().Ventil, nullptr);
        EXPECT_EQ(typeid(*schritt.Satz().Ventil), typeid(*allein.Satz().Ventil));
        for (int t = 0; t < positions::kTabellen; ++t)
            EXPECT_EQ(Text(schritt.Satz().Tab(Tabelle(t))), Text(allein.Satz().Tab(Tabelle(t)))) << "table " << t;
        fenster.clear();
    }
}

} // namespace
