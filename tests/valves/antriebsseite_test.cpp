// The actuator page of the pneumatic actuator: its captions with the units
// the position keeps, the captions of the required forces once they are
// shown, and which designs offer the actuator command. Captions read
// "D<n>" / "R<n>" for the caption numbers the page cites.

#include "seiten_fenster.h"

#include "valves/seiten.h"

#include "fields/einheiten.h"

#include <memory>

namespace valves {
namespace {

using testfenster::Fenster;

class Antriebsseite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fields::BuildUnitTables();
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
    }
    static void TearDownTestSuite() { fields::SetzeDbTextQuellen({}, {}, {}); }

    QStringList Beschriftungen(const char* grid)
    {
        QStringList l;
        const positions::Gitter& g = fenster.Tabelle(grid);
        for (int z = 0; z < g.Zeilen(); ++z)
            l << g.Zelle(0, z);
        return l;
    }

    Fenster fenster;
};

// Every row of the actuator grid and of both result grids names the unit
// its value is shown in; bench range, supply and the result pressures are
// gauge pressures.
TEST_F(Antriebsseite, CaptionsNameEachValuesUnit)
{
    struct Fall {
        const char* name;
        bool us;
        int einheit;
        QStringList antrieb, ergebnis4, ergebnis5;
    };
    const Fall faelle[] = {
        {"SI",
         false,
         0,
         {"D44 [bar(a)]", "D45 [bar(a)]", "D46 [°C]", "D47", "D49", "D48 [cm²]", "D50 [bar]", "D51 [bar]"},
         {"R33 [kN]", "R34 [kN]", "R35 [kN]", "R36 [bar]", "R37 [bar]"},
         {"R38 [bar]", "R39 [kN]", "R40", "R41 [%]", "R42"}},
        {"US",
         true,
         0,
         {"D44 [psi(a)]", "D45 [psi(a)]", "D46 [°F]", "D47", "D49", "D48 [in²]", "D50 [psi]", "D51 [psi]"},
         {"R33 [lbf]", "R34 [lbf]", "R35 [lbf]", "R36 [psi]", "R37 [psi]"},
         {"R38 [psi]", "R39 [lbf]", "R40", "R41 [%]", "R42"}},
        {"SI with the second unit of each list",
         false,
         1,
         {"D44 [bar(ü)]", "D45 [bar(ü)]", "D46 [°F]", "D47", "D49", "D48 [in²]", "D50 [psi]", "D51 [psi]"},
         {"R33 [lbf]", "R34 [lbf]", "R35 [lbf]", "R36 [psi]", "R37 [psi]"},
         {"R38 [psi]", "R39 [lbf]", "R40", "R41 [%]", "R42"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SeitenKontext k;
        for (int* ui : {&k.P1maxEinheit, &k.P2minEinheit, &k.T1maxEinheit, &k.FlaecheEinheit, &k.FederEinheit,
                        &k.ZuluftEinheit, &k.KraftUnentlastetEinheit, &k.KraftEntlastetEinheit, &k.ZulKraftEinheit,
                        &k.DpMaxEinheit, &k.FederdruckEinheit, &k.LuftdruckEinheit, &k.AusfahrKraftEinheit})
            *ui = f.einheit;
        k.Katalog = QStringLiteral("Frei");
        k.US = f.us;
        k.Antriebsbauart = QStringLiteral("PNEU");
        BeschrifteAntriebGrids(fenster, k, QStringLiteral("pneumatisch"));
        EXPECT_EQ(Beschriftungen("antdagrid"), f.antrieb);
        EXPECT_EQ(Beschriftungen("ergebnis4grid"), f.ergebnis4);
        EXPECT_EQ(Beschriftungen("ergebnis5grid"), f.ergebnis5);
    }
}

// Once the forces are shown, the force of the plug the valve does not have
// stands in parentheses, each in its own unit.
TEST_F(Antriebsseite, ForceOfTheOtherPlugInParentheses)
{
    SeitenKontext k;
    k.KraftUnentlastetEinheit = 0;
    k.KraftEntlastetEinheit = 1;
    BeschrifteStellkraefte(fenster, k, false);
    EXPECT_EQ(Beschriftungen("ergebnis4grid").mid(0, 2), (QStringList{"R33 [kN]", "(R34 [lbf])"}));
    BeschrifteStellkraefte(fenster, k, true);
    EXPECT_EQ(Beschriftungen("ergebnis4grid").mid(0, 2), (QStringList{"(R33 [kN])", "R34 [lbf]"}));
}

// The standard design of the free catalog and the catalog's ZVQ offer the
// actuator command, not with a regulator's own actuator; the rest do not.
TEST_F(Antriebsseite, DesignsThatOfferTheActuatorCommand)
{
    struct Fall {
        const char* bauart;
        const char* katalog;
        const char* antrieb;
        bool befehl;
    };
    const Fall faelle[] = {
        {"STD", "Frei", "PNEU", true},     {"STD", "Frei", "", true},       {"ZVQ", "KORDAN", "PNEU", true},
        {"STD", "KORDAN", "PNEU", false},  {"ZVQ", "Frei", "PNEU", false},  {"ROHF", "Frei", "PNEU", false},
        {"ROHM", "Frei", "ROHA", false},   {"STD", "Frei", "HLKMA", false}, {"STD", "Frei", "R7450A", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bauart) + " " + f.katalog + " " + f.antrieb);
        SeitenKontext k;
        k.Ventilbauart = QLatin1String(f.bauart);
        k.Katalog = QLatin1String(f.katalog);
        k.Antriebsbauart = QLatin1String(f.antrieb);
        EXPECT_EQ(AntriebsbefehlFuerDesign(k), f.befehl);
    }
}

} // namespace
} // namespace valves
