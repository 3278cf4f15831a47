// Aerodynamic noise after IEC 60534-8-3: the five flow regimes, the valve
// kind correction, the outlet noise above Mach 0.3 and faults.

#include "calc/noise_iec_gas.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace noise_iec_gas_test {

using namespace calc::noise;

constexpr double kR = 8314.41;
constexpr double kMolmasse = 28.96;

// The reference example: air at 373.15 K and 10 bar through Kv 100, DN 100.
// Not given with it and assumed here: ideal-gas densities at the inlet and (at
// inlet temperature) at the outlet, the outlet sound speed sqrt(kappa p2/rho2)
// of the gas sizing, norm density from the molar mass at 273.15 K and
// 1.013 bar, a steel wall (5100 m/s) and a downstream pipe of size DN.
IecGasEingabe beispiel(double p2)
{
    IecGasEingabe e;
    e.W = 5000;
    e.T1 = 373.15;
    e.p1 = 10;
    e.p2 = p2;
    e.kappa = 1.4;
    e.rho1 = e.p1 * 1e5 * kMolmasse / (kR * e.T1);
    e.rho2 = p2 * 1e5 * kMolmasse / (kR * e.T1);
    e.c2 = std::sqrt(1e5 * p2 * e.kappa / e.rho2);
    e.TN = 273.15;
    e.pN = 1.013;
    e.ZN = 1.0;
    e.rhoN = kMolmasse * e.pN * 1e5 / (kR * e.TN);
    e.Fd = 1;
    e.FLP = 0.9;
    e.FP = 1;
    e.DN = 100;
    e.Kv = 100;
    e.Di = 107.1;
    e.ts = 3.6;
    e.cs = 5100;
    e.ventilart = 1;
    e.DNR = 100;
    return e;
}

struct Ergebnis {
    int32_t bereich = -1;
    double Lw = -1, LpW = -1, LpAe1m = -1, LpAe1mDi = -1, fp = -1, etaDb = -1, Mvc = -1, cvc = -1;
    IecGasZellen zellen() { return {&bereich, &Lw, &LpW, &LpAe1m, &LpAe1mDi, &fp, &etaDb, &Mvc, &cvc}; }
};

Ergebnis rechne(const IecGasEingabe& e)
{
    Ergebnis r;
    platform::FpGuard guard;
    EXPECT_EQ(GeraeuschGasIEC(e, r.zellen()), 0);
    return r;
}

// Distance term of the 1 m level, Di and ts in mm.
double abstandsglied(double Di, double ts)
{
    Di /= 1000.0;
    ts /= 1000.0;
    return 10.0 * std::log10((Di + 2.0 * ts + 2.0) / (Di + 2.0 * ts));
}

TEST(NoiseIecGas, ReferenceExampleOverTheFiveRegimes)
{
    struct Fall {
        double p2;
        int bereich;
        double LpAe1m;
    } faelle[] = {{9.0, 1, 63.41}, {6.0, 2, 90.32}, {4.0, 3, 99.51}, {1.5, 4, 99.57}, {0.3, 5, 99.62}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("p2 " + std::to_string(f.p2));
        const Ergebnis r = rechne(beispiel(f.p2));
        EXPECT_EQ(r.bereich, f.bereich);
        EXPECT_NEAR(r.LpAe1m, f.LpAe1m, 0.005);
        EXPECT_NEAR(r.LpAe1mDi, r.LpAe1m + 10.0 * std::log10(2.0 * std::numbers::pi * (0.1071 + 2.0)), 1e-9);
        if (f.bereich == 1) {
            EXPECT_NEAR(r.Lw, 103.02, 0.005);
            EXPECT_NEAR(r.fp, 716.0, 0.5);
            EXPECT_GT(r.Mvc, 0.0);
            EXPECT_LT(r.Mvc, 1.0);
            EXPECT_GT(r.cvc, 0.0);
        } else {
            EXPECT_EQ(r.Mvc, 1.0);
        }
    }
}

TEST(NoiseIecGas, RegimeBoundaries)
{
    // p2 exactly p2C is regime I; just below it regime II.
    IecGasEingabe e = beispiel(9.0);
    const double FL2 = 0.9 * 0.9;
    const double pvcc = e.p1 * std::pow(2.0 / (1.4 + 1.0), 1.4 / (1.4 - 1.0));
    const double p2C = e.p1 - FL2 * (e.p1 - pvcc);
    e.p2 = p2C;
    EXPECT_EQ(rechne(e).bereich, 1);
    e.p2 = std::nextafter(p2C, 0.0);
    EXPECT_EQ(rechne(e).bereich, 2);
    // pvcc itself belongs to regime II, just below to regime III.
    e.p2 = pvcc;
    EXPECT_EQ(rechne(e).bereich, 2);
    e.p2 = std::nextafter(pvcc, 0.0);
    EXPECT_EQ(rechne(e).bereich, 3);
}

TEST(NoiseIecGas, PipingFactorOutsideZeroToOneAndNormFactorZeroChangeNothing)
{
    const Ergebnis basis = rechne(beispiel(6.0));
    for (double FP : {0.0, 1.5}) {
        IecGasEingabe e = beispiel(6.0);
        e.FP = FP;
        EXPECT_EQ(rechne(e).LpAe1m, basis.LpAe1m) << "FP " << FP;
    }
    IecGasEingabe mitFP = beispiel(6.0);
    mitFP.FP = 0.95;
    EXPECT_NE(rechne(mitFP).LpAe1m, basis.LpAe1m);

    IecGasEingabe ohneZ = beispiel(6.0);
    ohneZ.ZN = 0.0;
    EXPECT_EQ(rechne(ohneZ).LpAe1m, basis.LpAe1m);
}

TEST(NoiseIecGas, ButterflyValveRadiatesThreeDecibelsMoreIntoThePipe)
{
    // Other kinds lose 6 dB of sound power, a butterfly valve 3 dB and its
    // internal level rises by 3 dB: both Lw and LpW come out 3 dB higher.
    const Ergebnis hub = rechne(beispiel(6.0));
    IecGasEingabe e = beispiel(6.0);
    e.ventilart = 5;
    const Ergebnis klappe = rechne(e);
    EXPECT_NEAR(klappe.Lw, hub.Lw + 3.0, 1e-9);
    EXPECT_NEAR(klappe.LpW, hub.LpW + 3.0, 1e-9);
    // A repeat pass of a butterfly valve (kind 0, travel kind 5) alike.
    e.ventilart = 0;
    e.hubArt = 5;
    EXPECT_EQ(rechne(e).Lw, klappe.Lw);
    e.hubArt = 3;
    EXPECT_EQ(rechne(e).Lw, hub.Lw);
}

TEST(NoiseIecGas, OutletNoiseOnlyAboveMach03InThePipe)
{
    // Choose the mass flow so that M2 = 4 W/(pi Di^2 rho2 c2) is 0.3 exactly.
    IecGasEingabe e = beispiel(4.0);
    const double Di = e.Di / 1000.0;
    auto mach = [&](double W) {
        return 4.0 * (W / 3600.0) / (std::numbers::pi * Di * Di * e.rho2 * e.c2);
    };
    e.W = 0.3 * 3600.0 * std::numbers::pi * Di * Di * e.rho2 * e.c2 / 4.0;
    for (int i = 0; i < 100 && mach(e.W) != 0.3; ++i)
        e.W = std::nextafter(e.W, mach(e.W) < 0.3 ? 1e9 : 0.0);
    ASSERT_EQ(mach(e.W), 0.3);

    const double X = abstandsglied(e.Di, e.ts);
    const Ergebnis genau = rechne(e);
    EXPECT_NEAR(genau.LpAe1m, genau.LpW - X, 1e-9) << "no outlet noise at M2 = 0.3";

    e.W *= 1.0 + 1e-9;
    const Ergebnis darueber = rechne(e);
    EXPECT_GT(darueber.LpAe1m, darueber.LpW - X + 1e-4);
    EXPECT_GT(darueber.Lw, genau.Lw + 1e-4);
    EXPECT_NEAR(darueber.LpW, genau.LpW, 1e-6) << "the wall level keeps the valve value";
}

TEST(NoiseIecGas, OutletNoiseDependsOnTheDownstreamPipe)
{
    // At 0.3 bar the pipe Mach number is far above 0.3.
    IecGasEingabe gleich = beispiel(0.3);
    IecGasEingabe erweitert = beispiel(0.3);
    erweitert.DNR = 150;
    const Ergebnis a = rechne(gleich);
    const Ergebnis b = rechne(erweitert);
    EXPECT_EQ(a.LpW, b.LpW);
    EXPECT_NE(a.LpAe1m, b.LpAe1m);
}

// The outlet noise by the downstream pipe, worked by hand from the whole
// method (a script that gives the reference levels above): an expander
// takes (W U0^2/2)((1 - D^2/Di^2)^2 + 0.2) and a peak at 0.2 U0/D, a pipe
// of the valve's size 0.1 W U0^2 at 0.2 U0/Di, a reducer 0.1 W U0^2 at
// 0.2 U0/D.
TEST(NoiseIecGas, OutletNoiseByDownstreamPipeWorkedByHand)
{
    struct Fall { const char* name; double p2, DNR; double Lw, LpW, LpAe1m, LpAe1mDi; };
    const Fall faelle[] = {
        {"same size", 0.3, 100, 138.396001850, 107.432619602, 99.623438483, 110.842088638},
        {"expander", 0.3, 150, 138.497089199, 107.432619602, 100.277454133, 111.496104287},
        {"reducer", 0.3, 80, 138.396001850, 107.432619602, 100.033579634, 111.252229788},
        {"expander at 0.5 bar", 0.5, 150, 138.497089199, 109.089220983, 101.934055514, 113.152705668},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        IecGasEingabe e = beispiel(f.p2);
        e.DNR = f.DNR;
        const Ergebnis r = rechne(e);
        EXPECT_EQ(r.bereich, 5);
        EXPECT_NEAR(r.Lw, f.Lw, 1e-8);
        EXPECT_NEAR(r.LpW, f.LpW, 1e-8);
        EXPECT_NEAR(r.LpAe1m, f.LpAe1m, 1e-8);
        EXPECT_NEAR(r.LpAe1mDi, f.LpAe1mDi, 1e-8);
    }
}

TEST(NoiseIecGas, OutletNoiseCombinesTheValveValuesNotWhatSharedCellsHold)
{
    // A caller may point two results at one cell; the later write wins. The
    // outlet noise is added to the valve's own values, so a shared cell ends
    // with the last result exactly as it comes out with separate cells.
    const IecGasEingabe e = beispiel(0.3);  // pipe Mach number far above 0.3
    const Ergebnis getrennt = rechne(e);

    {
        Ergebnis r;
        double geteilt = -1;
        IecGasZellen z = r.zellen();
        z.LpAe1m = &geteilt;    // written before the Di-level
        z.LpAe1mDi = &geteilt;  // written last
        platform::FpGuard guard;
        GeraeuschGasIEC(e, z);
        EXPECT_DOUBLE_EQ(geteilt, getrennt.LpAe1mDi);
    }
    {
        Ergebnis r;
        double geteilt = -1;
        IecGasZellen z = r.zellen();
        z.Lw = &geteilt;     // combined with the outlet noise at the end
        z.etaDb = &geteilt;  // written in between
        platform::FpGuard guard;
        GeraeuschGasIEC(e, z);
        EXPECT_DOUBLE_EQ(geteilt, getrennt.Lw);
    }
}

TEST(NoiseIecGas, FaultsReachTheCaller)
{
    IecGasEingabe kappa1 = beispiel(6.0);
    kappa1.kappa = 1.0;  // kappa/(kappa - 1)
    IecGasEingabe kv0 = beispiel(6.0);
    kv0.Kv = 0.0;  // jet diameter 0
    for (const IecGasEingabe& e : {kappa1, kv0}) {
        Ergebnis r;
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschGasIEC(e, r.zellen()), platform::FloatingPointFault);
    }
}

} // namespace noise_iec_gas_test
