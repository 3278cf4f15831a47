// Noise after VDMA 24422 (1979): the liquid level over the flow states with
// its continuity correction and repeat pass, and the gas level with its
// class exponent and Mach term.

#include "calc/noise_bands.h"
#include "calc/noise_vdma79.h"
#include "platform/fpguard.h"
#include "alter_wert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace noise_vdma79_test {

using namespace calc::noise;

using sizingtest::kStale;

// The reference liquid example; p2 follows from xF.
Vdma79FluessigEingabe fluessig(int zustand, double xF)
{
    Vdma79FluessigEingabe e;
    e.ventilart = 1;
    e.zustand = zustand;
    e.Kv = 100;
    e.p1 = 10;
    e.pv = 0.5;
    e.p2 = e.p1 - xF * (e.p1 - e.pv);
    e.rho = 998;
    e.xF = xF;
    e.DN = 100;
    e.xFz = 0.35;
    return e;
}

struct Fl {
    double L = kStale, dL = kStale, KDN = kStale;
};

Fl rechne(const Vdma79FluessigEingabe& e, double dLein = kStale)
{
    Fl r;
    r.dL = dLein;
    platform::FpGuard guard;
    EXPECT_EQ(GeraeuschFluessigVDMA79(e, &r.L, &r.dL, &r.KDN), 0);
    return r;
}

double LF()
{
    return GrundpegelFluessig(100, 10, 0.5, 998);
}

TEST(NoiseVdma79, LiquidReferenceExamples)
{
    struct Fall {
        int zustand;
        double xF, L, dL;
    } faelle[] = {{0, 0.2, 58.23, 0.0}, {1, 0.5, 85.25, 0.0}, {4, 1.2, 82.24, 6.43}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("state " + std::to_string(f.zustand));
        Vdma79FluessigEingabe e = fluessig(f.zustand, f.xF);
        if (f.zustand == 4)
            e.p2 = 0.3;
        const Fl r = rechne(e);
        EXPECT_NEAR(r.L, f.L, 0.005);
        EXPECT_NEAR(r.dL, f.dL, 0.005);
        EXPECT_EQ(r.KDN, 0.0);
    }
}

TEST(NoiseVdma79, LiquidNominalSizeAdditionAndIncipientCavitation)
{
    Vdma79FluessigEingabe e = fluessig(0, 0.35);  // xF = xFz
    EXPECT_NEAR(rechne(e).L, LF(), 1e-9);
    e.DN = 150;
    EXPECT_EQ(rechne(e).KDN, 0.0);
    e.DN = 160;
    const Fl r = rechne(e);
    EXPECT_EQ(r.KDN, 0.5);
    EXPECT_NEAR(r.L, LF() + 0.5, 1e-9);
}

// The cavitation correction worked by hand (Kv 100, pv 0.5, rho 998,
// xFz 0.35, DN 100, p2 = p1 - xF (p1 - pv)): A = 18 lg(xF/xFz),
// B = 292 (1 - xFz)^0.75 - (268 + 38 xFz)(1 - xFz)^0.935, Z = 10^((A - B)/15),
// Y = (pv/p2)^(7/27), dL = 5 lg(1 - Y + Z) + 10 lg(p2 - pv + Z), then the
// lifts to L0 + 5 above (xFz + 1)/2 and to LT = LF below it.
TEST(NoiseVdma79, LiquidCavitationCorrectionWorkedByHand)
{
    struct Fall { const char* name; double p1, xF, L, dL; };
    const Fall faelle[] = {
        {"p1 10, xF 0.9: correction as computed", 10, 0.9, 85.978357598, -2.269247702},
        {"p1 10, xF 0.95: correction as computed", 10, 0.95, 81.725821106, -5.464992497},
        {"p1 2, xF 0.6: correction as computed", 2, 0.6, 69.486850068, -4.968525401},
        {"p1 2, xF 0.95: lifted to L0 + 5", 2, 0.95, 61.380765158, -11.380666213},
        {"p1 1.5, xF 0.353: lifted to LT", 1.5, 0.353, 45.004347294, -2.511977337},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Vdma79FluessigEingabe e = fluessig(2, f.xF);
        e.p1 = f.p1;
        e.p2 = e.p1 - f.xF * (e.p1 - e.pv);
        const Fl r = rechne(e, 7.0);  // the passed correction does not count
        EXPECT_NEAR(r.L, f.L, 1e-8);
        EXPECT_NEAR(r.dL, f.dL, 1e-8);
    }
}

TEST(NoiseVdma79, LiquidCavitationContinuityAndRepeatPass)
{
    // Near flashing the cavitation correction is negative and the level is
    // lifted to L0 + 5 = LF + 18 lg(1/xFz) + 5.
    const Vdma79FluessigEingabe e = fluessig(2, 0.99);
    const Fl erst = rechne(e);
    const double L0plus5 = LF() + 18.0 * std::log10(1.0 / 0.35) + 5.0;
    EXPECT_NEAR(erst.L, L0plus5, 1e-9);
    const double ohne = LF() + KavitationsgliedVDMA79(0.99, 0.35);
    EXPECT_NEAR(erst.dL, L0plus5 - ohne, 1e-9);

    // The repeat pass (kind 0) adds the passed correction unchanged.
    Vdma79FluessigEingabe wdh = e;
    wdh.ventilart = 0;
    const Fl zweit = rechne(wdh, -2.5);
    EXPECT_NEAR(zweit.L, ohne - 2.5, 1e-9);
    EXPECT_EQ(zweit.dL, -2.5);
    // Also without cavitation and when flashing.
    Vdma79FluessigEingabe ohneKav = fluessig(0, 0.2);
    ohneKav.ventilart = 0;
    EXPECT_NEAR(rechne(ohneKav, 1.5).L, 58.23 + 1.5, 0.005);
    Vdma79FluessigEingabe flash = fluessig(4, 1.2);
    flash.ventilart = 0;
    const Fl f = rechne(flash, 1.0);
    EXPECT_NEAR(f.L, LF() + 18.0 * std::log10(1.0 / 0.35) + 5.0 + 1.0, 1e-9);
    EXPECT_EQ(f.dL, 1.0);
}

TEST(NoiseVdma79, LiquidEveryFlowStateWritesALevel)
{
    // The flow states 1, 2, 3 and 6 cavitate alike; a code the sizing never
    // gives is judged by xF. No call leaves the level of an earlier call.
    const double kav = rechne(fluessig(2, 0.6)).L;
    for (int zustand : {1, 3, 6}) {
        SCOPED_TRACE("state " + std::to_string(zustand));
        EXPECT_EQ(rechne(fluessig(zustand, 0.6)).L, kav);
    }
    struct Fall {
        double xF;
        int wie;
    } faelle[] = {{0.2, 0}, {0.6, 2}, {1.2, 4}};
    for (const Fall& f : faelle) {
        for (int fremd : {5, 7, -1}) {
            SCOPED_TRACE("state " + std::to_string(fremd) + " xF " + std::to_string(f.xF));
            const Fl r = rechne(fluessig(fremd, f.xF));
            EXPECT_NE(r.L, kStale);
            EXPECT_EQ(r.L, rechne(fluessig(f.wie, f.xF)).L);
        }
    }
}

Vdma79GasEingabe gas()
{
    Vdma79GasEingabe e;
    e.ventilart = 1;
    e.p1 = 10;
    e.p2 = 6;
    e.T1 = 293;
    e.x = 0.4;
    e.dS = 40;
    e.DN = 50;
    e.rhoN = 1.293;
    e.Kv = 50;
    e.M1 = 0.3;
    e.M2 = 0.2;
    return e;
}

struct Ga {
    double L = kStale, X = kStale, dL = kStale, KDN = kStale;
};

Ga rechne(const Vdma79GasEingabe& e, double dLein = kStale)
{
    Ga r;
    r.dL = dLein;
    platform::FpGuard guard;
    EXPECT_EQ(GeraeuschGasVDMA79(e, &r.L, &r.X, &r.dL, &r.KDN), 0);
    return r;
}

double Lg(double M)
{
    return 16.0 * std::log10(1.0 / (1.0 - M));
}

TEST(NoiseVdma79, KlassenexponentTable)
{
    struct Fall {
        int kind, code, z1, z2;
        double X;
    } faelle[] = {
        {1, 0, 0, 0, 0.0},  {1, 1, 0, 0, 0.9}, {2, 2, 0, 0, 1.0},  {6, 3, 0, 0, 1.0},
        {10, 4, 0, 0, 1.2}, {17, 9, 0, 0, 1.2}, {1, 7, 0, 0, 0.0}, {1, 10, 0, 0, 0.0},
        {3, 0, 1, 0, 1.0},  {3, 0, 2, 0, 0.0}, {5, 0, 0, 1, 0.6},  {5, 0, 0, 2, 0.0},
        {4, 4, 1, 1, 0.0},  {7, 4, 0, 0, 0.0}, {0, 4, 0, 0, 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("kind " + std::to_string(f.kind) + " code " + std::to_string(f.code));
        // dS/DN = 0.8 gives (0.8 + 1)/2 for divider 1.
        EXPECT_DOUBLE_EQ(KlassenexponentVDMA79(f.kind, f.code, f.z1, f.z2, 40, 50), f.X);
    }
}

TEST(NoiseVdma79, GasCorrectionByTrim)
{
    const double M = 0.25;
    // Without a trim code the correction is the Mach term alone.
    const Ga ohne = rechne(gas());
    EXPECT_EQ(ohne.X, 0.0);
    EXPECT_NEAR(ohne.dL, Lg(M), 1e-12);
    const double L = 52 + 20 * std::log10(std::log10(10.0 / 6.0)) + 14 * std::log10(50.0) - 5 * std::log10(1.293)
                     + 18 * std::log10(10.0) + 5 * std::log10(293.0) + Lg(M);
    EXPECT_NEAR(ohne.L, L, 1e-9);

    // A divider with a class exponent.
    Vdma79GasEingabe e = gas();
    e.teilerCode = 4;
    const Ga teiler = rechne(e);
    EXPECT_EQ(teiler.X, 1.2);
    EXPECT_NEAR(teiler.dL, 20 * M * M - (20 * 1.2 * std::pow(0.4, 1 / 1.2) + 1.8) + Lg(M), 1e-12);
    EXPECT_NEAR(teiler.L - ohne.L, teiler.dL - ohne.dL, 1e-9);

    // A butterfly valve with z2 = 2: no class exponent, only the Mach term.
    e = gas();
    e.ventilart = 5;
    e.z2 = 2;
    const Ga klappe = rechne(e);
    EXPECT_EQ(klappe.X, 0.0);
    EXPECT_NEAR(klappe.dL, Lg(M), 1e-12);
    // A divider code with X = 0 also keeps the Mach term alone.
    e = gas();
    e.teilerCode = 7;
    EXPECT_NEAR(rechne(e).dL, Lg(M), 1e-12);
}

TEST(NoiseVdma79, GasMeanMachIsLimitedAndRepeatPassKeepsTheCorrection)
{
    Vdma79GasEingabe e = gas();
    e.M1 = 1.4;
    e.M2 = 1.0;  // mean 1.2
    EXPECT_NEAR(rechne(e).dL, Lg(0.99), 1e-12);

    // Kind 0: the passed correction counts and the exponent is not written.
    Vdma79GasEingabe wdh = gas();
    wdh.ventilart = 0;
    wdh.teilerCode = 4;
    const Ga r = rechne(wdh, 3.0);
    EXPECT_EQ(r.X, kStale);
    EXPECT_EQ(r.dL, 3.0);
    EXPECT_NEAR(r.L, rechne(gas()).L - Lg(0.25) + 3.0, 1e-9);
    wdh.DN = 401;
    EXPECT_EQ(rechne(wdh, 3.0).KDN, 2.5);
}

TEST(NoiseVdma79, FaultsReachTheCaller)
{
    // Cavitating state below xFz: negative base of a fractional power.
    {
        Fl r;
        Vdma79FluessigEingabe e = fluessig(1, 0.2);
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschFluessigVDMA79(e, &r.L, &r.dL, &r.KDN), platform::FloatingPointFault);
        EXPECT_EQ(r.KDN, 0.0) << "written first";
        EXPECT_EQ(r.L, kStale);
    }
    {
        Ga g;
        Vdma79GasEingabe ge = gas();
        ge.p2 = ge.p1;  // lg(lg 1)
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschGasVDMA79(ge, &g.L, &g.X, &g.dL, &g.KDN), platform::FloatingPointFault);
    }
}

} // namespace noise_vdma79_test
