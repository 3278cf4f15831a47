// The valve and actuator pages for each design code, on the named widgets of
// a small position window offscreen. Captions read "D<n>" / "R<n>" for the
// caption numbers the pages cite (stored at entry n + 1).

#include "seiten_fenster.h"

#include "valves/seiten.h"

#include "fields/einheiten.h"

#include <memory>

namespace valves {
namespace {

using testfenster::Fenster;

// Each test gets a freshly constructed and shown Fenster. The unit tables and the "T<n>" text
// source are set once for the whole suite and cleared after it.
class Seiten : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fields::BuildUnitTables();
        // Captions built from text numbers then read "T<n>", as with T1000 in venda2grid.
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
    }
    // Clears the text sources so that later suites do not see this one's.
    static void TearDownTestSuite() { fields::SetzeDbTextQuellen({}, {}, {}); }

    void SetUp() override
    {
        fenster = std::make_unique<Fenster>();
        fenster->show();
    }

    // Reads column 0 of every row of the record table, not of the QTableWidget, so it sees what
    // the page code wrote into the position.
    QStringList Beschriftungen(const char* grid) const
    {
        QStringList l;
        const positions::Gitter& g = fenster->Tabelle(grid);
        for (int z = 0; z < g.Zeilen(); ++z)
            l << g.Zelle(0, z);
        return l;
    }

    std::unique_ptr<Fenster> fenster;
};

TEST_F(Seiten, ValveGridsByDesignCatalogAndUnits)
{
    struct Fall {
        const char* name;
        const char* bauart;
        const char* katalog;
        bool us;
        int dn, pn, kvs;
        const char* antrieb;
        const char* ausfall;
        QStringList v1; // empty: venda1grid untouched
        int kopfTop;    // top of posedit (18 the standard header, 8 the regulators'; 0: untouched)
    };
    // The constructor's fill of column 0; getting it back means BeschrifteVentilGrids left
    // venda1grid alone.
    const QStringList unberuehrt = {"x", "x", "x", "x"};
    // With the maker catalog, STD leaves both the grid and the header untouched, while ZVQ
    // relabels the grid but still leaves the header alone.
    const Fall faelle[] = {
        {"STD SI", "STD", "Frei", false, 0, 0, 0, "", "",
         {"D3", "D9", "D27", "D29", "D7", "D8", "D31", "D6", "D5", "D38 [mm]", "D39 [mm]"}, 18},
        {"STD US", "STD", "Frei", true, 1, 1, 1, "", "",
         {"D3", "D9", "D28", "D30", "D7", "D8", "D32", "D6", "D5", "D38 [inch]", "D39 [inch]"}, 18},
        {"STD maker catalog", "STD", "KORDAN", false, 0, 0, 0, "", "", unberuehrt, 0},
        {"ZVQ maker catalog", "ZVQ", "KORDAN", false, 0, 0, 0, "", "",
         {"D3", "D9", "D2", "D16", "D15", "D7", "D8", "D10", "D6", "D4", "D5"}, 0},
        {"ROHM", "ROHM", "Frei", false, 0, 1, 0, "", "", {"D3", "D9", "D27", "D30", "D7", "D31"}, 8},
        {"HLKM roh_volumen", "HLKM", "Frei", false, 0, 0, 1, "roh_volumen", "",
         {"D3", "D9", "D27", "D29", "D7", "D32", "D65 [bar]"}, 8},
        {"R7450", "R7450", "Frei", false, 1, 0, 0, "", "", {"D3", "D9", "D28", "D29", "D7", "D8", "D31"}, 8},
        {"ROHF hilfsg", "ROHF", "Frei", false, 2, 0, 0, "", "hilfsg",
         {"D3", "D9", "D61", "D29", "D7", "D8", "D31", "D63", "D66", "D64 [bar]"}, 8},
        {"ROHF US", "ROHF", "Frei", true, 3, 0, 0, "roh_volumen", "",
         {"D3", "D9", "D62", "D29", "D7", "D8", "D31", "D63", "D66", "D65 [psi]"}, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new window for each case, because the previous case changed row counts, heights and
        // visibility.
        fenster = std::make_unique<Fenster>();
        fenster->show();
        SeitenKontext k;
        k.Ventilbauart = QLatin1String(f.bauart);
        k.Katalog = QLatin1String(f.katalog);
        k.US = f.us;
        k.DNEinheit = f.dn;
        k.PNEinheit = f.pn;
        k.KvsEinheit = f.kvs;
        k.AntriebBauform = QLatin1String(f.antrieb);
        k.Ausfallart = QLatin1String(f.ausfall);
        // -1 marks the length units as unset; the STD "Frei" branch checks that the stroke unit
        // became 0.
        k.HubEinheit = k.SitzEinheit = k.SchaftEinheit = -1;
        // Cleared first so the STD "Frei" check can see the page code set it back to true.
        fenster->antriebsbefehl = false;

        BeschrifteVentilGrids(*fenster, k);

        EXPECT_EQ(Beschriftungen("venda1grid"), f.v1);
        if (f.v1 != unberuehrt) {
            // Rows times 25 plus 4; for example, 11 captions give 279.
            EXPECT_EQ(fenster->Gitter("venda1grid")->height(), f.v1.size() * 25 + 4);
        }
        EXPECT_EQ(fenster->kopfVersatz.has_value(), f.kopfTop != 0);
        const bool regler = f.kopfTop == 8;
        if (f.kopfTop) {
            // The offset is the expected top minus 18: 0 for the standard header and -10 for the
            // regulators'.
            EXPECT_EQ(*fenster->kopfVersatz, f.kopfTop - 18);
            // Regulators show the operating-range widgets and the ventil2 panel and hide
            // venda2grid; the standard header does the opposite.
            EXPECT_EQ(fenster->Kind("einsatzbercbox")->isHidden(), !regler);
            EXPECT_EQ(fenster->Kind("ventil2panel")->isHidden(), !regler);
            EXPECT_EQ(fenster->Gitter("venda2grid")->isHidden(), regler);
        }
        if (QLatin1String(f.bauart) == u"STD" && QLatin1String(f.katalog) == u"Frei") {
            // Unset length units became mm / inch; the stem row in US units
            // carries "[" without the blank.
            EXPECT_EQ(k.HubEinheit, 0);
            const QStringList v2 = Beschriftungen("venda2grid");
            ASSERT_EQ(v2.size(), 7);
            EXPECT_EQ(v2[0], f.us ? u"D40[inch]" : u"D40 [mm]");
            EXPECT_EQ(v2.mid(1), (QStringList{"D41", "D42", "D60", "D43", "D59", "T1000"}));
            // 7 rows times 25 plus 4.
            EXPECT_EQ(fenster->Gitter("venda2grid")->height(), 179);
            EXPECT_TRUE(fenster->antriebsbefehl);
        }
    }
}

// One window and one context run through all steps of this test, so each step starts from the
// state the previous one left.
TEST_F(Seiten, ActuatorPages)
{
    SeitenKontext k;
    k.Katalog = QStringLiteral("Frei");
    k.Ventilbauart = QStringLiteral("ROHM");
    RichteRohrVentilGridEin(*fenster, k);
    QTableWidget* v1 = fenster->Gitter("venda1grid");
    const positions::Gitter& t1 = fenster->Tabelle("venda1grid");
    // Row count after the ROHM setup, the baseline for adding and removing the roh_volumen row.
    const int zeilen = t1.Zeilen();

    // Switching the kind to roh_volumen adds its row, back removes it.
    k.AntriebBauform = QStringLiteral("roh_volumen");
    BeschrifteAntriebGrids(*fenster, k, QStringLiteral("roh_druck"));
    EXPECT_EQ(t1.Zeilen(), zeilen + 1);
    EXPECT_EQ(t1.Zelle(0, zeilen), u"D65 [bar]");
    // Height follows the added row: (zeilen + 1) times 25 plus 4.
    EXPECT_EQ(v1->height(), (zeilen + 1) * 25 + 4);
    k.AntriebBauform = QStringLiteral("roh_druck");
    BeschrifteAntriebGrids(*fenster, k, QStringLiteral("roh_volumen"));
    EXPECT_EQ(t1.Zeilen(), zeilen);

    // Self-operated actuator: its pages switched off, panels shown.
    k.Antriebsbauart = QStringLiteral("ROHA");
    fenster->antriebsbefehl = true;
    BeschrifteAntriebGrids(*fenster, k, QStringLiteral("roh_druck"));
    auto* nb2 = fenster->Kind<QTabWidget>("TabbedNotebook2");
    EXPECT_FALSE(nb2->isTabEnabled(1));
    EXPECT_FALSE(nb2->isTabEnabled(3));
    EXPECT_TRUE(nb2->isTabEnabled(2));
    EXPECT_FALSE(fenster->Kind<QTabWidget>("TabbedNotebook3")->isTabEnabled(3));
    EXPECT_TRUE(fenster->Gitter("antdagrid")->isHidden());
    EXPECT_FALSE(fenster->Kind("antpanel")->isHidden());
    EXPECT_TRUE(fenster->Gitter("ergebnis4grid")->isHidden());
    EXPECT_FALSE(fenster->Kind("ergebnis4panel")->isHidden());
    EXPECT_FALSE(fenster->antriebsbefehl);

    // Pneumatic actuator: its grid and the result grids with their units.
    fenster = std::make_unique<Fenster>();
    k.Antriebsbauart = QStringLiteral("PNEU");
    k.US = true;
    BeschrifteAntriebGrids(*fenster, k, QStringLiteral("pneumatisch"));
    EXPECT_EQ(fenster->Tabelle("antdagrid").Zeilen(), 8);
    // 8 rows times 25 plus 4.
    EXPECT_EQ(fenster->Gitter("antdagrid")->height(), 204);
    EXPECT_TRUE(fenster->Kind("ergebnis4panel")->isHidden());
    EXPECT_EQ(Beschriftungen("ergebnis4grid"),
              (QStringList{"R33 [lbf]", "R34 [lbf]", "R35 [lbf]", "R36 [psi]", "R37 [psi]"}));
    EXPECT_EQ(Beschriftungen("ergebnis5grid"), (QStringList{"R38 [psi]", "R39 [lbf]", "R40", "R41 [%]", "R42"}));
    // 5 rows times 25 plus 4.
    EXPECT_EQ(fenster->Gitter("ergebnis5grid")->height(), 129);
}

TEST_F(Seiten, ClearingSteps)
{
    // Takes the row before the column, whereas Zelle takes the column first.
    auto gefuellt = [&](const char* grid, int zeile, int spalte) {
        return !fenster->Tabelle(grid).Zelle(spalte, zeile).isEmpty();
    };
    // Row 5 lies beyond the constructor's 4 x 4 fill; only its column 1 is set, to show that
    // clearing stops at row 4.
    fenster->Tabelle("ergebnis1grid").SetzeZeilen(6);
    fenster->Tabelle("ergebnis1grid").SetzeZelle(1, 5, QStringLiteral("x"));
    LoescheVentildaten(*fenster);
    LoescheErgebnisGrids(*fenster);
    LoescheAntriebsErgebnisse(*fenster);
    // The valve grids keep their captions in column 0 and column 2; only column 1 is emptied.
    for (const char* g : {"venda1grid", "venda2grid"}) {
        EXPECT_TRUE(gefuellt(g, 0, 0));
        EXPECT_FALSE(gefuellt(g, 3, 1));
        EXPECT_TRUE(gefuellt(g, 3, 2));
    }
    EXPECT_TRUE(gefuellt("ergebnis1grid", 0, 0));
    EXPECT_FALSE(gefuellt("ergebnis1grid", 3, 3));
    EXPECT_TRUE(gefuellt("ergebnis1grid", 5, 1)); // beyond row 4
    EXPECT_FALSE(gefuellt("ergebnis4grid", 2, 1));
    EXPECT_TRUE(gefuellt("ergebnis4grid", 2, 2));
    // The pipe grid is still filled here; only LoescheRohrdaten below empties it.
    EXPECT_TRUE(gefuellt("rohrdagrid", 1, 1));
    LoescheRohrdaten(*fenster);
    LoescheAntriebsdaten(*fenster);
    EXPECT_FALSE(gefuellt("rohrdagrid", 1, 1));
    EXPECT_FALSE(gefuellt("antdagrid", 1, 1));
}

} // namespace
} // namespace valves
