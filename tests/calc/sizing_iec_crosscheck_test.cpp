// Whole calls checked against a hand calculation with the equations of
// IEC 60534-2-1 (Kv form: N1 = 1 with m3/h and bar, N2 = 1.6e-3 with mm,
// N4 = 7.07e-2 with m3/h and m2/s, N6 = 31.6 with kg/h, bar and kg/m3),
// where the library follows the standard: the turbulent Kv of a liquid and
// of a gas without reducers, and the plain piping geometry factor.
#include "calc/sizing.h"
#include "sizing_cells.h"

#include <gtest/gtest.h>

#include <cmath>

using sizingtest::Zellen;

namespace {

// A valve kind without coefficient rules (0) keeps the caller's FL 0.9,
// xT 0.7 and Fd 0.46, so that the factors are the hand calculation's own.
void bekannterVentil(Zellen& z)
{
    z.p.Ventilart = 0;
    z.p.Kvs = 100;
    *z.p.FL = 0.9;
    *z.p.XT = 0.7;
    *z.p.Fd = 0.46;
    *z.p.Nennweite = 80;
    *z.p.D1 = 80;
    *z.p.D2 = 80;
}

// Water, Q = 100 m3/h, rho1 = 998.2 kg/m3 (rho1/rho0 = 0.9982), p1 = 10 bar,
// pv = 0.0234 bar, pc = 220.64 bar, nu = 1 mm2/s = 1e-6 m2/s, DN 80.
//
// FF = 0.96 - 0.28 sqrt(0.0234 / 220.64) = 0.957116
// Choked above dp = FL^2 (p1 - FF pv) = 0.81 (10 - 0.022397) = 8.08186 bar.
//
// p2 = 6 bar, dp = 4 bar, not choked (eq. 1):
//   C = Q / N1 sqrt((rho1/rho0) / dp) = 100 sqrt(0.9982 / 4) = 49.9550
// Rev (eq. 28) = N4 Fd Q / (nu sqrt(C FL)) (FL^2 C^2 / (N2 D^4) + 1)^(1/4)
//   = 7.07e-2 0.46 100 / (1e-6 sqrt(44.96)) (1 + 2022 / 65536)^(1/4) = 4.89e5,
//   far above 10000: FR = 1.
//
// p2 = 1 bar, dp = 9 bar, choked (eq. 3):
//   C = Q / (N1 FL) sqrt((rho1/rho0) / (p1 - FF pv)) = 111.11 sqrt(0.9982 / 9.977603) = 35.1442
TEST(SizingIecCrossCheck, LiquidKv)
{
    struct Fall { const char* name; double p2; double C; int zustandMin; };
    const Fall faelle[] = {
        {"not choked", 6.0, 49.95497973175447, 0},
        {"choked", 1.0, 35.14415883940825, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z;
        sizingtest::wasserFall(z);
        bekannterVentil(z);
        *z.p.VolumenstromFluessig = 100;
        *z.p.P2 = f.p2;
        z.p.KritischerDruck = 220.64;
        calc::VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, f.C, f.C * 1e-9);
        EXPECT_EQ(*z.p.FR, 1.0);
        EXPECT_EQ(*z.p.Fp, 1.0);
    }
    Zellen z;
    sizingtest::wasserFall(z);
    bekannterVentil(z);
    *z.p.VolumenstromFluessig = 100;
    z.p.KritischerDruck = 220.64;
    calc::VentilBerechnungAusfuehren(z.p);
    EXPECT_NEAR(*z.p.Reynoldszahl, 488725.24612186407, 1.0);
}

// The two liquid examples of the standard's annex: water at 363 K,
// rho1 = 965.4 kg/m3, pv = 0.701 bar, pc = 221.2 bar, nu = 3.26e-7 m2/s,
// p1 = 6.8 bar, p2 = 2.2 bar (dp = 4.6 bar), Q = 360 m3/h, pipe and valve
// of one size (Fp = 1). Kind 0 keeps the example's FL and Fd.
//
// FF = 0.96 - 0.28 sqrt(0.701 / 221.2) = 0.944238, p1 - FF pv = 6.138091 bar.
//
// Globe valve, parabolic plug, flow to open, DN 150, FL 0.90, Fd 0.46:
//   choked above 0.81 * 6.138091 = 4.97185 bar, so not choked (eq. 1):
//   C = 360 sqrt(0.9654 / 4.6) = 164.9215
//   Rev = 7.07e-2 0.46 360 / (3.26e-7 sqrt(148.43)) (1 + 22032 / 8.1e5)^(1/4)
//       = 2.97e6: FR = 1
// Segmented ball valve, flow to open, DN 100, FL 0.60, Fd 0.98:
//   choked above 0.36 * 6.138091 = 2.20971 bar < dp (eq. 3):
//   C = 360 / 0.6 sqrt(0.9654 / 6.138091) = 237.9514
//   Rev = 6.60e6: FR = 1
//
// The relative density is rho1 / 1000 kg/m3. With water at 15 C
// (999.1 kg/m3) as the reference, as the standard defines rho1/rho0, both
// Kv come out larger by sqrt(1000 / 999.1) = 1.00045: 164.9957 and
// 238.0586; the annex rounds its results to 165 and 238.
TEST(SizingIecCrossCheck, AnnexLiquidExamples)
{
    struct Fall { const char* name; double DN, FL, Fd, C, annex, Rev; };
    const Fall faelle[] = {
        {"globe, not choked", 150, 0.90, 0.46, 164.9214832948513, 165, 2967672.227687926},
        {"segmented ball, choked", 100, 0.60, 0.98, 237.95141374724753, 238, 6598266.250699243},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z;
        sizingtest::fallSetzen(z, {.Mediumkennung = 10, .menge = 360.0, .T1 = 363.0, .P1 = 6.8, .P2 = 2.2,
                                   .dichte = 965.4, .KinViskositaet = 0.326, .Dampfdruck = 0.701,
                                   .KritischerDruck = 221.2, .Mediumtyp = 1.0});
        z.p.Ventilart = 0;
        z.p.Kvs = 250;
        *z.p.FL = f.FL;
        *z.p.XT = 0.7;
        *z.p.Fd = f.Fd;
        *z.p.Nennweite = f.DN;
        *z.p.D1 = f.DN;
        *z.p.D2 = f.DN;
        calc::VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, f.C, f.C * 1e-9);
        EXPECT_NEAR(*z.p.Kv, f.annex, 0.5);
        EXPECT_NEAR(*z.p.Reynoldszahl, f.Rev, f.Rev * 1e-9);
        EXPECT_EQ(*z.p.FR, 1.0);
        EXPECT_EQ(*z.p.Fp, 1.0);
    }
}

// Air, 1000 m3/h at 0 C and 1.013 bar (rhoN = 1.293 kg/m3), T1 = 293.15 K,
// p1 = 10 bar, p2 = 8 bar, Z = 1, kappa = 1.4, xT = 0.7.
//
// W = rhoN Qn = 1293 kg/h
// rho1 = rhoN (p1 / pN) (TN / T1) / Z = 1.293 * 9.8717 * 0.93178 = 11.8932 kg/m3
// x = (p1 - p2) / p1 = 0.2; Fgamma = kappa / 1.4 = 1; x < Fgamma xT: not choked
// Y = 1 - x / (3 Fgamma xT) = 1 - 0.2 / 2.1 = 0.904762 (eq. 11)
// C = W / (N6 Fp Y sqrt(x p1 rho1)) (eq. 8)
//   = 1293 / (31.6 * 0.904762 * sqrt(0.2 * 10 * 11.8932)) = 9.2728
// N6 = 31.6 is sqrt(1000) = 31.623 rounded; with the unrounded constant the
// same equation gives 9.26614, 0.07 % lower.
TEST(SizingIecCrossCheck, GasKv)
{
    Zellen z;
    sizingtest::luftFall(z);
    bekannterVentil(z);
    calc::VentilBerechnungAusfuehren(z.p);
    EXPECT_NEAR(*z.p.Kv, 9.2728, 9.2728 * 1e-3);
    EXPECT_NEAR(*z.p.Kv, 9.266143634203738, 1e-9);
    EXPECT_NEAR(*z.p.Expansionsfaktor, 0.904762, 1e-6);
    EXPECT_EQ(*z.p.Fp, 1.0);
    EXPECT_EQ(*z.p.FR, 1.0);
}

// The outlet pressure of a DN 50 valve with Kv 30 between DN 100 reducers,
// Q = 40 m3/h of water (W = 39928 kg/h), p1 = 10 bar.
//   d/D = 0.5: zeta1 = 0.5 (1 - 0.25)^2 = 0.28125, zeta2 = (1 - 0.25)^2 = 0.5625,
//   zetaB1 = zetaB2 = 1 - 0.0625: sum zeta = 0.84375 (eq. 37 to 39)
//   Fp = 1 / sqrt(1 + sum zeta / N2 (C / d^2)^2) = 1 / sqrt(1 + 527.34 * 1.44e-4)
//      = 1 / sqrt(1.0759375) = 0.964065 (eq. 34)
//   Q = N1 Fp C sqrt(dp / (rho1/rho0))  =>  dp = (Q / (Fp C))^2 rho1/rho0
//      = (40 / 28.92196)^2 * 0.9982 = 1.909335 bar, p2 = 8.090665 bar
//   FLP = FL / sqrt(1 + FL^2 / N2 (zeta1 + zetaB1) (C/d^2)^2) = 0.8625 (eq. 41);
//   choked only above (FLP/Fp)^2 (p1 - FF pv) = 7.99 bar.
TEST(SizingIecCrossCheck, LiquidOutletPressureWithReducers)
{
    Zellen z;
    sizingtest::wasserFall(z);
    bekannterVentil(z);
    z.p.Rechenart = 2;
    *z.p.VolumenstromFluessig = 40;
    *z.p.Kv = 30;
    *z.p.Nennweite = 50;
    *z.p.D1 = 100;
    *z.p.D2 = 100;
    calc::VentilBerechnungAusfuehren(z.p);
    const double Fp = 1.0 / std::sqrt(1.0759375);
    EXPECT_NEAR(*z.p.Fp, Fp, 1e-12);
    EXPECT_NEAR(*z.p.P2, 10.0 - (40 / (Fp * 30)) * (40 / (Fp * 30)) * 0.9982, 1e-9);
    EXPECT_NEAR(*z.p.P2, 8.090665, 1e-6);
}

} // namespace
