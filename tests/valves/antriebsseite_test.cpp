// The actuator page of the pneumatic actuator: the captions of the required
// forces once they are shown, and which designs offer the actuator command.
// Captions read "R<n>" for the caption numbers the page cites.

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
// actuator command, not with a regulator's own actuator and not for a
// rotary valve; the rest do not.
TEST_F(Antriebsseite, DesignsThatOfferTheActuatorCommand)
{
    struct Fall {
        const char* bauart;
        const char* katalog;
        const char* antrieb;
        bool befehl;
        bool drehventil = false;
    };
    const Fall faelle[] = {
        {"STD", "Frei", "PNEU", true},     {"STD", "Frei", "", true},       {"ZVQ", "KORDAN", "PNEU", true},
        {"STD", "KORDAN", "PNEU", false},  {"ZVQ", "Frei", "PNEU", false},  {"ROHF", "Frei", "PNEU", false},
        {"ROHM", "Frei", "ROHA", false},   {"STD", "Frei", "HLKMA", false}, {"STD", "Frei", "R7450A", false},
        {"STD", "Frei", "PNEU", false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bauart) + " " + f.katalog + " " + f.antrieb + (f.drehventil ? " rotary" : ""));
        SeitenKontext k;
        k.Ventilbauart = QLatin1String(f.bauart);
        k.Katalog = QLatin1String(f.katalog);
        k.Antriebsbauart = QLatin1String(f.antrieb);
        k.Drehventil = f.drehventil;
        EXPECT_EQ(AntriebsbefehlFuerDesign(k), f.befehl);
    }
}

} // namespace
} // namespace valves
