// Liquid sizing: velocity limit, required size, Kv, flow and pressures.
#include "calc/flow_equations.h"
#include "calc/liquid.h"
#include "calc/sizing.h"
#include "sizing_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace calc;
using sizingtest::Zellen;

namespace {

TEST(SizingLiquid, AllowedVelocity)
{
    struct Fall { const char* name; double p2, pv, wEin, w; };
    const Fall faelle[] = {
        {"flashing outlet", 1.0, 1.0, 3.0, 60.0},
        {"5 bar above pv, no limit", 6.0, 1.0, 0.0, 10.0},
        {"0.1 bar above pv: floor 2", 1.1, 1.0, 0.0, 2.0},
        {"caller's 1.5 below sqrt(20 dp) stays", 6.0, 1.0, 1.5, 1.5},
        {"caller's 15 cut to 10", 21.0, 1.0, 15.0, 10.0},
        {"caller's 8 above sqrt(20 * 2) = 6.32", 3.0, 1.0, 8.0, std::sqrt(40.0)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        double w = f.wEin;
        GrenzgeschwindigkeitFluessig(f.p2, f.pv, w);
        EXPECT_DOUBLE_EQ(w, f.w);
    }
}

TEST(SizingLiquid, RequiredSizeKeepsFiveMetresPerSecondWhenFlashing)
{
    // 36000 kg/h of water at 2 m/s: 1000 sqrt(4 * 36 / (3600 pi 2)) = 79.79 mm.
    EXPECT_NEAR(NennweiteAusGeschwindigkeit(36000, 1000, 2, 5, 1, 1000), 79.788456, 1e-6);
    // Flashing: the size for the two-phase flow at 60 m/s, at least the one
    // for 5 m/s of liquid at inlet density (50.46 mm).
    const double d5 = 1000 * std::sqrt(4 * 36000 / 1000.0 / (3600 * std::numbers::pi * 5));
    EXPECT_NEAR(NennweiteAusGeschwindigkeit(36000, 10, 60, 1, 1, 1000), 145.673124, 1e-6);
    EXPECT_DOUBLE_EQ(NennweiteAusGeschwindigkeit(36000, 500, 60, 1, 1, 1000), d5);
    EXPECT_NEAR(d5, 50.4627, 1e-4);
}

TEST(SizingLiquid, SizeDefaults)
{
    struct Fall { const char* name; double N, D1, D2, Di, s; double nN, nD1, nD2, nDi, ns; };
    const Fall faelle[] = {
        {"nothing given", 0, 0, 0, 0, 0, 42, 42, 42, 42, 42},
        {"valve size given: pipes of the valve", 50, 0, 0, 0, 0, 50, 50, 50, 50, 50},
        // The empty pipe is as wide as the valve, not the required size.
        {"one pipe given", 50, 0, 80, 0, 0, 50, 50, 80, 80, 50},
        {"pipes negative: as empty", 50, -1, -1, 0, 0, 50, 50, 50, 50, 50},
        {"one pipe given, no valve size", 0, 65, 0, 0, 0, 42, 65, 42, 42, 42},
        {"all given", 50, 65, 80, 77, 30, 50, 65, 80, 77, 30},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        double N = f.N, D1 = f.D1, D2 = f.D2, Di = f.Di, s = f.s;
        NennweitenVorbelegen(42, N, D1, D2, Di, s);
        EXPECT_EQ(N, f.nN);
        EXPECT_EQ(D1, f.nD1);
        EXPECT_EQ(D2, f.nD2);
        EXPECT_EQ(Di, f.nDi);
        EXPECT_EQ(s, f.ns);
    }
    // 36000 kg/h of water through DN 100: 1.27 m/s.
    EXPECT_NEAR(AustrittsgeschwindigkeitFluessig(36000, 1000, 100), 1.2732395, 1e-7);
}

// Valve kind 0 keeps the caller's FL 0.9 and Fd 0.46, so the numbers below
// follow from the flow equations alone:
//   FF = 0.96 - 0.28 sqrt(0.0234 / 221.2) = 0.95712
//   dpmax = (10 - FF 0.0234) 0.81 = 8.08186 bar
Zellen wasserArt0(double p2, double DN = 0, double D1 = 0, double D2 = 0)
{
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.Ventilart = 0;
    *z.p.FL = 0.9;
    *z.p.Fd = 0.46;
    *z.p.P2 = p2;
    *z.p.Nennweite = DN;
    *z.p.D1 = D1;
    *z.p.D2 = D2;
    return z;
}

TEST(SizingLiquid, RequiredKvTurbulentAndChoked)
{
    struct Fall { const char* name; double p2, DN, D1, D2; double Kv, Fp; };
    const Fall faelle[] = {
        // 50 sqrt(0.9982 / 4)
        {"no fittings", 6, 0, 0, 0, 24.977489865877235, 1.0},
        // dp 9 above dpmax: 50 sqrt(0.9982 / 8.08186)
        {"choked: sized with dpmax", 1, 0, 0, 0, 17.572079494962463, 1.0},
        // DN 40 in DN 80 pipes: A = 0.12851 < 1, dp 4 < X = 7.994, Fp = sqrt(1 - A);
        // FLP = 0.83115, dpmax = 7.909 > 4: Kv = 50 / Fp sqrt(0.9982 / 4)
        {"with reducers", 6, 40, 80, 80, 26.755844070303084, 0.9335339898172123},
        // DN 40, inlet pipe empty (so DN 40), outlet DN 80: the expander
        // alone, A = -0.0571 (zeta1 = zetaB1 = 0), Fp = sqrt(1 - A). The
        // required size 42.05 mm in the inlet's place would add a reducer.
        {"empty inlet pipe as wide as the valve", 6, 40, 0, 80, 24.293336620696454, 1.0281621769731675},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z = wasserArt0(f.p2, f.DN, f.D1, f.D2);
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, f.Kv, 1e-9);
        EXPECT_NEAR(*z.p.Fp, f.Fp, 1e-12);
        EXPECT_EQ(*z.p.Reynoldsbereich, Turbulent);
        EXPECT_EQ(*z.p.Konvergenzquotient, 1.0);
        EXPECT_GT(*z.p.Reynoldszahl, 10000.0);
        // Mass flow and norm flow follow the volume flow.
        EXPECT_DOUBLE_EQ(*z.p.Massenstrom, 50 * 998.2);
        EXPECT_EQ(*z.p.Normvolumenstrom, 50.0);
    }
}

// Flow for Kv 30 through DN 50 between DN 100 pipes, worked by hand:
//   Fp = 1 / sqrt(1 + sum zeta / 0.0016 (C/d2)^2) = 0.964065,
//   FLP = FL / sqrt(1 + FL^2 / 0.0016 (zeta1 + zetaB1) (C/d2)^2) = 0.8625,
//   dpmax = (p1 - FF pv) (FLP / Fp)^2 = 7.98604 bar,
//   Q = Fp C / sqrt(rho / 1000 / dps), dps = min(dp, dpmax).
TEST(SizingLiquid, FlowForAGivenKvBetweenReducersWorkedByHand)
{
    struct Fall { const char* name; double p2, Q; };
    const Fall faelle[] = {
        {"dp 4 below dpmax", 6.0, 57.896051432295444},
        {"dp 9 above dpmax: choked", 1.0, 81.805912858041},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z = wasserArt0(f.p2, 50, 100, 100);
        z.p.Rechenart = 1;
        *z.p.Kv = 30;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.VolumenstromFluessig, f.Q, 1e-9);
        EXPECT_NEAR(*z.p.Massenstrom, f.Q * 998.2, 1e-6);
        EXPECT_NEAR(*z.p.Fp, 0.9640653586163112, 1e-12);
        EXPECT_EQ(*z.p.FR, 1.0);
        EXPECT_EQ(*z.p.Konvergenzquotient, 1.0);
    }
}

TEST(SizingLiquid, LaminarIterationSettlesWithTheReynoldsFactor)
{
    for (double nu : {2000.0, 20000.0, 200000.0}) {
        SCOPED_TRACE(nu);
        Zellen z = wasserArt0(6);
        z.p.KinViskositaet = nu;
        z.p.Kvs = 40;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_LE(*z.p.Reynoldszahl, 10000.0);
        EXPECT_NE(*z.p.Reynoldsbereich, Turbulent);
        EXPECT_LT(*z.p.FR, 1.0);
        EXPECT_GE(*z.p.Konvergenzquotient, 0.98);
        EXPECT_LE(*z.p.Konvergenzquotient, 1.02);
        // The last Kv is the one of the last Reynolds factor.
        EXPECT_NEAR(*z.p.Kv, KvFluessig(50, 998.2, 4, 1.0, *z.p.FR), 1e-9);
        EXPECT_GT(*z.p.Kv, 24.977489865877235);
    }
}

// Mode 1 below Rev 10000: the flow is iterated with the Reynolds factor
// until two rounds agree within 2 %. Worked by hand from the formulas (kind
// 0, FL 0.9, Fd 0.46, DN 50 without reducers, water from 10 to 6 bar, Kvs
// 40): Rev = 70700 Q Fd / (sqrt(C FL) nu) (1 + C^2 FL^2 / (0.0016 d^4))^0.25,
// n from C / d^2 (capped at 0.0176), FR the transitional form or
// 0.026 / FL sqrt(n Rev), Q = FR C / sqrt(rho / 1000 / 4). The Reynolds
// number and range are those of the last factor, taken at the flow before.
TEST(SizingLiquid, FlowModeIteratesTheLaminarFlowWorkedByHand)
{
    struct Fall { double Kv, nu; double Q, Rev, FR; int bereich; double quotient; };
    const Fall faelle[] = {
        {25, 2000, 31.5036551479, 110.070294784, 0.629505781757, Uebergang, 1.00667958468},    // 2 rounds
        {25, 20000, 5.53465008088, 1.95450949834, 0.110593333045, Laminar, 1.01748893097},     // 6 rounds
        {10, 200000, 0.0831288968889, 0.0045636750871, 0.00415270235921, Laminar, 1.01078968368}, // 8 rounds
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nu);
        Zellen z = wasserArt0(6, 50, 50, 50);
        z.p.Rechenart = 1;
        z.p.Kvs = 40;
        z.p.KinViskositaet = f.nu;
        *z.p.Kv = f.Kv;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.VolumenstromFluessig, f.Q, 1e-9 * f.Q);
        EXPECT_NEAR(*z.p.Massenstrom, f.Q * 998.2, 1e-9 * f.Q * 998.2);
        EXPECT_NEAR(*z.p.Normvolumenstrom, f.Q, 1e-9 * f.Q);
        EXPECT_NEAR(*z.p.Reynoldszahl, f.Rev, 1e-9 * f.Rev);
        EXPECT_NEAR(*z.p.FR, f.FR, 1e-9 * f.FR);
        EXPECT_EQ(*z.p.Reynoldsbereich, f.bereich);
        EXPECT_NEAR(*z.p.Konvergenzquotient, f.quotient, 1e-9);
        EXPECT_EQ(*z.p.Fp, 1.0);
        EXPECT_EQ(*z.p.Kv, f.Kv);
    }
}

// Mode 0 below Rev 10000, the same valve and water at 50 m3/h: the Kv is
// iterated as Kv = 50 / FR sqrt(0.9982 / 4) until two rounds agree within
// 2 % (worked by hand from the formulas above).
TEST(SizingLiquid, KvModeIteratesTheLaminarKvWorkedByHand)
{
    struct Fall { double nu; double Kv, Rev, FR; int bereich; double quotient; };
    const Fall faelle[] = {
        {2000, 38.9927707224, 141.92874042, 0.640567197537, Uebergang, 0.989942716319},    // 2 rounds
        {20000, 123.821892022, 9.43944340862, 0.201721112948, Laminar, 0.992868481475},    // 3 rounds
        {200000, 418.211886389, 0.827462868697, 0.05972448579, Laminar, 0.984575868119},   // 2 rounds
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nu);
        Zellen z = wasserArt0(6, 50, 50, 50);
        z.p.Kvs = 40;
        z.p.KinViskositaet = f.nu;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, f.Kv, 1e-9 * f.Kv);
        EXPECT_NEAR(*z.p.Reynoldszahl, f.Rev, 1e-9 * f.Rev);
        EXPECT_NEAR(*z.p.FR, f.FR, 1e-9 * f.FR);
        EXPECT_EQ(*z.p.Reynoldsbereich, f.bereich);
        EXPECT_NEAR(*z.p.Konvergenzquotient, f.quotient, 1e-9);
        EXPECT_EQ(*z.p.Fp, 1.0);
    }
}

TEST(SizingLiquid, MicroFlowFactorDiffersFromOneAlthoughKvUsedOne)
{
    Zellen z = wasserArt0(6);
    *z.p.VolumenstromFluessig = 0.05;
    *z.p.Fd = 1.0;  // Rev about 23600
    z.p.Kvs = 0.05;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Reynoldsbereich, Turbulent);
    EXPECT_NEAR(*z.p.Kv, 0.05 * std::sqrt(0.9982 / 4), 1e-15);
    EXPECT_LT(*z.p.FR, 1.0);
}

TEST(SizingLiquid, FlowPressuresAndKvAreConsistent)
{
    Zellen vor = wasserArt0(6, 50, 50, 50);
    vor.p.Kvs = 40;
    VentilBerechnungAusfuehren(vor.p);
    const double Kv = *vor.p.Kv;
    ASSERT_NEAR(Kv, 24.977489865877235, 1e-9);

    // Mode 1: the flow for that Kv.
    Zellen q = wasserArt0(6, 50, 50, 50);
    q.p.Kvs = 40;
    q.p.Rechenart = 1;
    *q.p.Kv = Kv;
    *q.p.VolumenstromFluessig = 0;
    VentilBerechnungAusfuehren(q.p);
    EXPECT_NEAR(*q.p.VolumenstromFluessig, 50.0, 1e-9);
    EXPECT_NEAR(*q.p.Massenstrom, 50.0 * 998.2, 1e-6);
    EXPECT_NEAR(*q.p.Normvolumenstrom, 50.0, 1e-9);
    EXPECT_EQ(*q.p.Konvergenzquotient, 1.0);

    // Mode 2: the outlet pressure for that Kv and flow.
    Zellen p2 = wasserArt0(9, 50, 50, 50);
    p2.p.Rechenart = 2;
    *p2.p.Kv = Kv;
    VentilBerechnungAusfuehren(p2.p);
    EXPECT_NEAR(*p2.p.P2, 6.0, 1e-9);
    EXPECT_NEAR(*p2.p.DruckverhaeltnisX, 4.0 / (10 - 0.0234), 1e-9);
    EXPECT_EQ(*p2.p.DruckverhaeltnisXF, *p2.p.DruckverhaeltnisX);
    EXPECT_EQ(*p2.p.Expansionsfaktor, 1.0);
    EXPECT_EQ(*p2.p.Fp, 1.0);

    // Mode 2 with a Kv too small: the valve chokes, P2 comes back as P1; the
    // ratio is the one before the test.
    Zellen eng = wasserArt0(9, 50, 50, 50);
    eng.p.Rechenart = 2;
    *eng.p.Kv = 10;
    VentilBerechnungAusfuehren(eng.p);
    EXPECT_EQ(*eng.p.P2, 10.0);
    const double p2roh = 10 - (50 * 998.2 / 10) * (50 * 998.2 / 10) / (1000 * 998.2);
    EXPECT_NEAR(*eng.p.DruckverhaeltnisX, (10 - p2roh) / (10 - 0.0234), 1e-9);

    // Mode 3: the inlet pressure goes into the call's own copy; the ratio
    // shows it: x = (p1 - 6) / (p1 - pv) with p1 = 10.
    Zellen p1 = wasserArt0(6, 50, 50, 50);
    p1.p.Rechenart = 3;
    p1.p.P1 = 12;
    *p1.p.Kv = Kv;
    VentilBerechnungAusfuehren(p1.p);
    EXPECT_NEAR(*p1.p.DruckverhaeltnisX, 4.0 / (10 - 0.0234), 1e-9);
    EXPECT_EQ(*p1.p.P2, 6.0);
}

} // namespace
