// The case's inputs in calculation units, as the library gets them.
#include "passes_fixture.h"

#include "fields/numtext.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_lib.h"
#include "fluids/water.h"
#include "valves/passes.h"

namespace {

using namespace passestest;

class PassesEingaben : public PassesTest {};

TEST_F(PassesEingaben, PressuresViscosityKappaAndRegulator)
{
    struct Fall {
        const char* name;
        double pv, ny, kappa;
        const char* antrieb;
        double p1, nyErw, kappaErw;
    };
    const Fall faelle[] = {
        {"pv equal to p1", 10, 1, 1.3, "", 10.0001, 1, 1.3},
        {"pv just below p1", 9.9999, 1, 1.3, "", 10, 1, 1.3},
        {"no viscosity", 0.0234, 0, 1.3, "", 10, 1e-5, 1.3},
        {"negative viscosity", 0.0234, -2, 1.3, "", 10, 1e-5, 1.3},
        {"kappa 1.0", 0.0234, 1, 1.0, "", 10, 1, 1.001},
        {"kappa below 1", 0.0234, 1, 0.5, "", 10, 1, 1.001},
        {"kappa just above 1", 0.0234, 1, 1.0001, "", 10, 1, 1.0001},
        {"volume regulator", 0.0234, 1, 1.3, "roh_volumen", 9.75, 1, 1.3},
        {"other regulator", 0.0234, 1, 1.3, "roh_druck", 10, 1, 1.3},
    };
    auto& rec = Aufzeichnend();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pos.pv[1] = f.pv;
        pos.ny[1] = f.ny;
        pos.kappa[1] = f.kappa;
        z.AntriebBauform = QString::fromLatin1(f.antrieb);
        z.DpMin = 0.25;
        ASSERT_TRUE(valves::RechneFallVor(pos, z, 1));
        EXPECT_DOUBLE_EQ(rec.letzter.wert[13], f.p1);
        EXPECT_DOUBLE_EQ(rec.letzter.wert[20], f.nyErw);
        EXPECT_DOUBLE_EQ(rec.letzter.wert[19], f.kappaErw);
        EXPECT_DOUBLE_EQ(pos.kappa[1], f.kappaErw) << "kept in the position";
    }
}

// Vapour: an entered specific volume within 1 % of the engine's gives the
// library the engine's inlet and outlet densities (and the flow only as
// mass flow); beyond 1 % the entry stands.
TEST_F(PassesEingaben, SteamCheck)
{
    m.Zustand = 1;
    m.t1[1] = 250;
    m.q[1] = 5000; // kg/h
    const double rho1 = fluids::WaterDensity(10, 523.15);
    const double rho2 = fluids::WaterDensity(5, 523.15);
    ASSERT_GT(rho1, 0);
    struct Fall { const char* name; double faktor; bool engine; };
    const Fall faelle[] = {{"within 1 %", 1.009, true}, {"beyond 1 %", 1.012, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.rho[1] = f.faktor / rho1; // m3/kg
        const double v = fields::ParseFloatText(fields::FloatToDisplayText(m.rho[1]));
        valves::SetzeMediumEingaben(pos, z, 1);
        if (f.engine) {
            EXPECT_NEAR(z.RechenDichte, rho1, rho1 * 1e-9);
            EXPECT_NEAR(z.RechenDichte2, rho2, rho2 * 1e-9);
            EXPECT_EQ(z.RechenQ, 0);
        } else {
            EXPECT_DOUBLE_EQ(z.RechenDichte, v);
            EXPECT_DOUBLE_EQ(z.RechenDichte2, v);
            EXPECT_EQ(z.RechenQ, 5000);
        }
        EXPECT_EQ(z.RechenQ2, 5000);
    }
}

double fremdSchall(double*, double*)
{
    return 1234.5;
}

// The liquid noise methods read parameter 46 as the speed of sound in the
// liquid, which the library writes only for gases.
TEST_F(PassesEingaben, LiquidSpeedOfSound)
{
    auto& rec = Aufzeichnend();
    ASSERT_TRUE(valves::RechneFallVor(pos, z, 1));
    EXPECT_NEAR(rec.letzter.eingang[46], 1484, 2) << "IF97 w of water at 20 C, 10 bar";
    EXPECT_DOUBLE_EQ(rec.letzter.eingang[46], fluids::WaterSoundSpeed(10, 293.15));

    pos.Mediumname = QStringLiteral("Oel");
    pos.MediumNr = 90001; // a user medium: no speed of sound of its own
    ASSERT_TRUE(valves::RechneFallVor(pos, z, 1));
    EXPECT_EQ(rec.letzter.eingang[46], 1400);

    // A medium of the fluid-property library gives its own.
    fluids::LibFunktionen f;
    f.WOTP = &fremdSchall;
    fluids::SetzeLibFunktionen(&f);
    pos.Mediumname = QStringLiteral("fluidx");
    pos.MediumNr = 90000;
    z.Medium = fluids::MedConstData{};
    z.Medium.Name = "fluidx";
    z.Medium.MediumNummer = 90000;
    z.Medium.MedCalcProc = &fluids::CalcDllMedium;
    z.Medium.Ladestand = medien::Medienstand();
    const bool ok = valves::RechneFallVor(pos, z, 1);
    fluids::SetzeLibFunktionen(nullptr);
    z.Medium = fluids::MedConstData{};
    ASSERT_TRUE(ok);
    EXPECT_EQ(rec.letzter.eingang[46], 1234.5);

    // A gas case keeps what the library wrote last (never a liquid value).
    m.Zustand = 2;
    m.rho[1] = 1.25;
    m.Schallgeschw[1] = 349;
    ASSERT_TRUE(valves::RechneFallVor(pos, z, 1));
    EXPECT_EQ(rec.letzter.eingang[46], 349);
}

} // namespace
