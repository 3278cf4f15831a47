// The case's inputs in calculation units, as the library gets them.
#include "passes_fixture.h"

#include "fields/numtext.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_lib.h"
#include "fluids/water.h"
#include "valves/passes.h"

#include <utility>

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

// Every value of a liquid case in a display unit of its own, in an SI and a
// US position: the library gets m3/h, K, bar(a), kg/m3 and mm2/s. The
// expected numbers are worked from the units' definitions (US gallon,
// pound, foot, psi, standard atmosphere), hence the tolerance; a value
// taken through another column's unit or the wrong target row is off by
// far more.
TEST_F(PassesEingaben, DisplayUnitsIntoCalculationUnits)
{
    struct Fall {
        const char* name;
        const char* system;
        int offset;
        double q, t1, p1, p2, rho, ny, pv, pc;         // entered
        int q_ui, t1_ui, p1_ui, p2_ui, rho_ui, ny_ui, pv_ui, pc_ui;
        double qErw, t1Erw, p1Erw, p2Erw, rhoErw, nyErw, pvErw, pcErw;
    };
    const Fall faelle[] = {
        // gpm, F, bar(g), kPa(a), lb/ft3, mPa s, kPa(a), MPa(a)
        {"SI", "SI", 0, 88, 68, 9, 500, 62.3, 1.0, 2.34, 22.064, 2, 1, 1, 6, 2, 1, 6, 5,
         19.98697422, 293.15, 10.01325, 5.0, 997.9502682, 1.002053942, 0.0234, 220.64},
        // gpm, F, psi(g), psi(a), lb/ft3, cSt, bar(a), kPa(a)
        {"US", "US", -10, 88, 68, 130.6, 72.5, 62.3, 1.0, 0.0234, 22064, 0, 0, 1, 0, 0, 0, 2, 6,
         19.98697422, 293.15, 10.01780302, 4.998699038, 997.9502682, 1.0, 0.0234, 220.64},
    };
    auto& rec = Aufzeichnend();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.Einheitensystem = QString::fromLatin1(f.system);
        m.Einheitenoffset = f.offset;
        m.q[1] = f.q;
        m.t1[1] = f.t1;
        m.p1[1] = f.p1;
        m.p2[1] = f.p2;
        m.rho[1] = f.rho;
        pos.ny[1] = f.ny;
        pos.pv[1] = f.pv;
        pos.pc[1] = f.pc;
        m.q_ui = f.q_ui;
        m.t1_ui = f.t1_ui;
        m.p1_ui = f.p1_ui;
        m.p2_ui = f.p2_ui;
        m.rho_ui = f.rho_ui;
        pos.ny_ui = f.ny_ui;
        pos.pv_ui = f.pv_ui;
        pos.pc_ui = f.pc_ui;
        ASSERT_TRUE(valves::RechneFallVor(pos, z, 1));
        const auto& a = rec.letzter;
        const std::pair<const char*, std::pair<double, double>> werte[] = {
            {"q", {a.eingang[9], f.qErw}},     {"t1", {a.wert[12], f.t1Erw}},
            {"p1", {a.wert[13], f.p1Erw}},     {"p2", {a.eingang[14], f.p2Erw}},
            {"rho", {a.wert[17], f.rhoErw}},   {"ny", {a.wert[20], f.nyErw}},
            {"pv", {a.wert[21], f.pvErw}},     {"pc", {a.wert[22], f.pcErw}},
        };
        for (const auto& [name, w] : werte)
            EXPECT_NEAR(w.first / w.second, 1.0, 2e-4) << name << " " << w.first << " for " << w.second;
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
