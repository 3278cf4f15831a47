// Gas and steam sizing.
#include "calc/densities.h"
#include "calc/flow_equations.h"
#include "calc/gas.h"
#include "calc/noise_bands.h"
#include "calc/sizing.h"
#include "calc/sizing_state.h"
#include "calc/wasserdampf.h"
#include "sizing_cells.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;
using sizingtest::Zellen;

namespace {

// Air, kind 0 with the caller's xT 0.7, FL 0.9 and Fd 0.46, Kvs 40:
//   rho1 = 10 / 293.15 * 273.15 / 1.013 * 1.293 = 11.8932 kg/m3
//   rho2 at 8 bar and Z = 1 = 9.5146 kg/m3, W = 1.293 * 1000 = 1293 kg/h
//   x = 0.2, Fgamma = 1, Y = 1 - 0.2 / 2.1
//   Kv = 1293 / sqrt(1000) / Y / sqrt(11.8932 * 0.2 * 10) = 9.26614
Zellen luftArt0()
{
    Zellen z;
    sizingtest::luftFall(z);
    z.p.Ventilart = 0;
    z.p.Kvs = 40;
    *z.p.XT = 0.7;
    *z.p.FL = 0.9;
    *z.p.Fd = 0.46;
    return z;
}

constexpr double kRho1 = 11.893245559727632;
constexpr double kRho2 = 9.514596447782107;
constexpr double kKv = 9.26614363420374;

TEST(SizingGas, RequiredKvAndStatesFromTheNormDensity)
{
    Zellen z = luftArt0();
    VentilBerechnungAusfuehren(z.p);
    EXPECT_NEAR(*z.p.Kv, kKv, 1e-9);
    EXPECT_NEAR(*z.p.Dichte2, kRho2, 1e-12);
    EXPECT_NEAR(*z.p.Massenstrom, 1293.0, 1e-9);
    EXPECT_NEAR(*z.p.VolumenstromFluessig, 1293.0 / kRho1, 1e-9);
    EXPECT_EQ(*z.p.Normvolumenstrom, 1000.0);
    EXPECT_NEAR(*z.p.Expansionsfaktor, 1 - 0.2 / 2.1, 1e-15);
    EXPECT_NEAR(*z.p.DruckverhaeltnisX, 0.2, 1e-15);
    EXPECT_EQ(*z.p.DruckverhaeltnisXF, *z.p.DruckverhaeltnisX);
    // Speed of sound at the outlet sqrt(1e5 * 8 * 1.4 / rho2), size for Mach 0.3.
    EXPECT_NEAR(*z.p.Schallgeschwindigkeit, 343.09455434422694, 1e-9);
    EXPECT_NEAR(*z.p.NennweiteErforderlich, 21.609282402138827, 1e-9);
    EXPECT_EQ(*z.p.Stroemungszustand, 0);
    EXPECT_EQ(*z.p.XT, 0.7);  // xT of the last pass

    // Whatever the caller's inlet density and outlet Z: sized from the norm density.
    Zellen anders = luftArt0();
    anders.p.Dichte1 = 50.0;
    *anders.p.Dichte2 = 3.0;
    anders.p.Realgasfaktor2 = 0.5;
    VentilBerechnungAusfuehren(anders.p);
    EXPECT_EQ(*anders.p.Kv, *z.p.Kv);
    EXPECT_EQ(*anders.p.Dichte2, *z.p.Dichte2);

    // Z acts on the inlet density only; the outlet is taken at Z = 1.
    Zellen real = luftArt0();
    real.p.Realgasfaktor = 0.9;
    VentilBerechnungAusfuehren(real.p);
    EXPECT_EQ(*real.p.Dichte2, *z.p.Dichte2);
    EXPECT_NEAR(*real.p.VolumenstromFluessig, 1293.0 / (kRho1 / 0.9), 1e-9);
}

// The air of luftArt0 through DN 25 between DN 50 pipes, worked by hand:
//   zeta1 = 0.5 (1 - 0.25)^2, zeta2 = (1 - 0.25)^2, zetaB1 = zetaB2;
//   C0 = W / sqrt(1000) / Y / sqrt(rho1 xs p1), A and B from C0 / d^2;
//   X = xT (p1 Fgamma + (A / xT - B) dp Y^2 2.25): below it Fp = sqrt(1 - A),
//   else Fp = sqrt(F), F = (1 - R B Y^2 2.25) / ((A / xT - B) R Y^2 2.25 + 1)
//   with R = dp / Fgamma / p1; then xTP from C0 / Fp, xs = xTP when
//   xTP Fgamma <= x, and Kv = W / sqrt(1000) / (Fp Y) / sqrt(rho1 xs p1).
TEST(SizingGas, RequiredKvWithReducersWorkedByHand)
{
    struct Fall { const char* name; double p2, Kv, Fp, Y; };
    const Fall faelle[] = {
        {"x 0.2, below X", 8.0, 9.854883724937478, 0.9402590525503662, 1 - 0.2 / 2.1},
        {"x 0.7 = Fgamma xT: choked, above X", 3.0, 6.936922733834284, 0.968999858918707, 2.0 / 3.0},
        {"x 0.8: sized with xTP 0.71062", 2.0, 6.9171167178578195, 0.964486428582262, 2.0 / 3.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z = luftArt0();
        *z.p.P2 = f.p2;
        *z.p.Nennweite = 25;
        *z.p.D1 = 50;
        *z.p.D2 = 50;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, f.Kv, 1e-9);
        EXPECT_NEAR(*z.p.Fp, f.Fp, 1e-12);
        EXPECT_NEAR(*z.p.Expansionsfaktor, f.Y, 1e-12);
        EXPECT_EQ(*z.p.FR, 1.0);
        EXPECT_EQ(*z.p.Reynoldsbereich, Turbulent);
    }
}

// Mass flow for Kv 9 through DN 25 between DN 50 pipes, worked by hand:
//   Fp = 1 / sqrt(1 + sum zeta / 0.0016 (C/d2)^2) = 0.949436,
//   xTP = (xT / Fp^2) / (1 + xT (zeta1 + zetaB1) / 0.0018 (C/d2)^2) = 0.707056,
//   Y from x and xT (not xTP), xs = xTP when xTP Fgamma <= x,
//   W = sqrt(rho1 xs p1) sqrt(1000) Fp C Y.
TEST(SizingGas, FlowForAGivenKvBetweenReducersWorkedByHand)
{
    struct Fall { const char* name; double p2, W, Y; };
    const Fall faelle[] = {
        {"x 0.2", 8.0, 1192.3608626312441, 1 - 0.2 / 2.1},
        {"x 0.8: choked at xTP", 2.0, 1651.938693430995, 2.0 / 3.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z = luftArt0();
        z.p.Rechenart = 1;
        *z.p.P2 = f.p2;
        *z.p.Kv = 9;
        *z.p.Nennweite = 25;
        *z.p.D1 = 50;
        *z.p.D2 = 50;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Massenstrom, f.W, 1e-9);
        EXPECT_NEAR(*z.p.Normvolumenstrom, f.W / 1.293, 1e-9);
        EXPECT_NEAR(*z.p.Fp, 0.9494360244860516, 1e-12);
        EXPECT_NEAR(*z.p.Expansionsfaktor, f.Y, 1e-12);
        EXPECT_EQ(*z.p.Konvergenzquotient, 1.0);
    }
}

TEST(SizingGas, MachLimitIsAtMostPointThree)
{
    struct Fall { double grenze, zurueck; };
    const Fall faelle[] = {{0.0, 0.3}, {0.5, 0.3}, {-1.0, 0.3}, {0.2, 0.2}, {0.3, 0.3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grenze);
        Zellen z = luftArt0();
        *z.p.Geschwindigkeitsgrenze = f.grenze;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_EQ(*z.p.Geschwindigkeitsgrenze, f.zurueck);
        const double w = *z.p.Schallgeschwindigkeit * f.zurueck;
        EXPECT_NEAR(*z.p.NennweiteErforderlich, 1000 * std::sqrt(4 * 1293 / kRho2 / (3600 * 3.141592653589793 * w)),
                    1e-9);
    }
}

TEST(SizingGas, ChokedFlowSizesWithXTNotFgammaXT)
{
    // p2 5: x = 0.5. kappa 1.4: x = Fgamma xT exactly counts as choked;
    // kappa 1.2: Fgamma xT = 0.43 < x. Both size with x = xT = 0.5 and Y = 2/3
    // (the standard would take Fgamma xT: 8.59 instead of 7.95 for kappa 1.2).
    for (double kappa : {1.4, 1.2}) {
        SCOPED_TRACE(kappa);
        Zellen z = luftArt0();
        *z.p.XT = 0.5;
        *z.p.P2 = 5.0;
        z.p.Isentropenexponent = kappa;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, 7.953432302810352, 1e-9);
        EXPECT_NEAR(*z.p.Expansionsfaktor, 2.0 / 3.0, 1e-15);
        // x = xTP exactly is not yet choked in the flow state; below it is.
        EXPECT_EQ(*z.p.Stroemungszustand, 0);
    }
    Zellen z = luftArt0();
    *z.p.XT = 0.49;
    *z.p.P2 = 5.0;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Stroemungszustand, 5);
}

TEST(SizingGas, SteamUsesTheGasFormFirstAndTheRootFormWhenNotTurbulent)
{
    // Steam, medium type 6: the inlet density from the specific volume, the
    // outlet from the steam equation; turbulent: the first expansion factor
    // is the gas form 1 - x / (3 Fgamma xT).
    Zellen z;
    sizingtest::dampfFall(z);
    z.p.Ventilart = 0;
    z.p.Kvs = 40;
    *z.p.XT = 0.7;
    *z.p.FL = 0.9;
    *z.p.Fd = 0.46;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Reynoldsbereich, Turbulent);
    const double Fg = 1.3 / 1.4;
    EXPECT_NEAR(*z.p.Expansionsfaktor, 1 - 0.5 / (3 * Fg * 0.7), 1e-15);
    EXPECT_NEAR(*z.p.Dichte2, 1.0 / VolumenDampf(473.15, 5.0), 1e-12);
    EXPECT_NEAR(*z.p.Kv, KvGas(2000, 1 / 0.2060, 0.5, 1, 1, *z.p.Expansionsfaktor, 10), 1e-9);
    // Norm density of the call: 0.5 (rho2/p2 + rho1/p1) T1/T0; the norm flow uses it.
    const double rhoN = 0.5 * (*z.p.Dichte2 / 5.0 + (1 / 0.2060) / 10.0) * 473.15 / 273.15;
    EXPECT_NEAR(*z.p.Normvolumenstrom, 2000 / rhoN, 1e-9);
    EXPECT_NEAR(*z.p.VolumenstromFluessig, 2000 * 0.2060, 1e-9);

    // A transitional gas: the flow range takes the place of the class.
    Zellen zaeh = luftArt0();
    zaeh.p.KinViskositaet = 5000.0;
    VentilBerechnungAusfuehren(zaeh.p);
    EXPECT_EQ(*zaeh.p.Reynoldsbereich, Uebergang);
    EXPECT_NEAR(*zaeh.p.Expansionsfaktor, std::sqrt(1 - 0.1), 1e-15);
    EXPECT_GE(*zaeh.p.Konvergenzquotient, 0.98);
    EXPECT_LE(*zaeh.p.Konvergenzquotient, 1.02);
}

// Below Rev 10000 the Kv (mode 0) or the mass flow (mode 1) is iterated
// with the Reynolds factor until two rounds agree within 2 %, with
// Y = sqrt(1 - x / 2) since the flow range takes the place of the class.
// Worked by hand from the formulas for the air of luftArt0 in DN 25 without
// reducers (rho1 11.8932 kg/m3, x 0.2, Y 0.948683298051): mode 0 takes the
// Reynolds number at the inlet volume flow W / rho1, mode 1 at the norm
// volume flow W / 1.293.
TEST(SizingGas, LaminarIterationsWorkedByHand)
{
    struct Fall { int rechenart; double Kv, nu; double ergebnis, Rev, FR; int bereich; double quotient; };
    const Fall faelle[] = {
        // mode 0: the Kv
        {0, 0, 5000, 13.5264194962, 214.090502203, 0.653324925018, Uebergang, 0.996013759991},
        {0, 0, 500000, 112.322788265, 1.43592607952, 0.0786763500055, Laminar, 0.988093549417},
        // mode 1: the mass flow for a given Kv
        {1, kKv, 50000, 892.014119891, 160.441750393, 0.657939947137, Uebergang, 1.00566235215},
        {1, 2, 500000, 10.9803615436, 0.417581716539, 0.0375232285803, Laminar, 1.01295692921},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "mode " << f.rechenart << " nu " << f.nu);
        Zellen z = luftArt0();
        z.p.Rechenart = f.rechenart;
        z.p.KinViskositaet = f.nu;
        *z.p.Nennweite = 25;
        *z.p.Kv = f.Kv;
        VentilBerechnungAusfuehren(z.p);
        if (f.rechenart == 0) {
            EXPECT_NEAR(*z.p.Kv, f.ergebnis, 1e-9 * f.ergebnis);
        } else {
            EXPECT_EQ(*z.p.Kv, f.Kv);
            EXPECT_NEAR(*z.p.Massenstrom, f.ergebnis, 1e-9 * f.ergebnis);
            EXPECT_NEAR(*z.p.Normvolumenstrom, f.ergebnis / 1.293, 1e-9 * f.ergebnis);
        }
        EXPECT_NEAR(*z.p.Reynoldszahl, f.Rev, 1e-9 * f.Rev);
        EXPECT_NEAR(*z.p.FR, f.FR, 1e-9 * f.FR);
        EXPECT_EQ(*z.p.Reynoldsbereich, f.bereich);
        EXPECT_NEAR(*z.p.Konvergenzquotient, f.quotient, 1e-9);
        EXPECT_NEAR(*z.p.Expansionsfaktor, 0.948683298051, 1e-12);
    }
}

TEST(SizingGas, FlowAndPressuresForAGivenKv)
{
    // Mode 1: the mass flow for the Kv of mode 0.
    Zellen q = luftArt0();
    q.p.Rechenart = 1;
    *q.p.Kv = kKv;
    *q.p.Nennweite = 25;
    VentilBerechnungAusfuehren(q.p);
    EXPECT_NEAR(*q.p.Massenstrom, 1293.0, 1e-9);
    EXPECT_NEAR(*q.p.Normvolumenstrom, 1000.0, 1e-9);
    EXPECT_EQ(*q.p.Konvergenzquotient, 1.0);

    // Mode 2 from p2 = p1 until two outlet pressures agree within 0.002 %.
    Zellen p2 = luftArt0();
    p2.p.Rechenart = 2;
    *p2.p.Kv = kKv;
    *p2.p.Nennweite = 25;
    VentilBerechnungAusfuehren(p2.p);
    EXPECT_NEAR(*p2.p.P2, 8.0, 8.0 * 4e-5);
    EXPECT_GT(*p2.p.Konvergenzquotient, 0.99998);
    EXPECT_LT(*p2.p.Konvergenzquotient, 1.00002);
    EXPECT_NEAR(*p2.p.Massenstrom, 1293.0, 1e-9);

    // Mode 2 with a Kv that chokes: P2 = P1.
    Zellen eng = luftArt0();
    eng.p.Rechenart = 2;
    *eng.p.Kv = 3;
    *eng.p.Nennweite = 25;
    VentilBerechnungAusfuehren(eng.p);
    EXPECT_EQ(*eng.p.P2, 10.0);

    // Mode 3: the inlet pressure stays in the call; x = (p1 - p2) / p1 shows it.
    Zellen p1 = luftArt0();
    p1.p.Rechenart = 3;
    *p1.p.Kv = kKv;
    *p1.p.Nennweite = 25;
    p1.p.Dichte1 = 1.0;  // not the computed one: the densities come from the caller
    *p1.p.Dichte2 = kRho2;
    p1.p.Normdichte = 1.293;
    VentilBerechnungAusfuehren(p1.p);
    EXPECT_NEAR(8.0 / (1 - *p1.p.DruckverhaeltnisX), 10.0, 10.0 * 4e-5);
    EXPECT_EQ(*p1.p.P2, 8.0);
}

// The pressure solves stop at the first two pressures within 0.002 %, not
// at the fixed point: worked by hand from the formulas for the air of
// luftArt0 in DN 25, turbulent, Y = 1 - x / 2.1 at the start pressure of
// each round:
// - mode 2 from p2 = p1: p2 = p1 - (W / (C Y))^2 / (1000 rho1); for the Kv
//   of mode 0 the rounds settle at 8.00003047922 (the fixed point is 8);
// - mode 3 from p1 = p2 = 8 bar, rho = p rho2 / p2 (rho2 9.5146 kg/m3, rho1
//   11.8932 kg/m3 for the viscosity rho1 * 1.5): p1 = p2 + (W / (C Y))^2 /
//   (1000 rho).
// x, Y, Rev and the quotient are those of the last round.
TEST(SizingGas, PressureSolvesStopAtTheirBandWorkedByHand)
{
    struct Fall { int rechenart; double Kv; double p, x, Y, quotient; };
    const Fall faelle[] = {
        {2, kKv, 8.00003047922, 0.199985522204, 0.904768798951, 1.00001428729},  // 7 rounds
        {2, 7, 5.14867551363, 0.485123090632, 0.768989004461, 1.00001817556},    // 19 rounds
        {3, kKv, 9.99999852979, 0.20000372449, 0.904760131195, 1.00000480266},   // 4 rounds
        {3, 7, 11.4174083614, 0.299312347128, 0.857470310892, 0.999995366693},   // 5 rounds
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "mode " << f.rechenart << " Kv " << f.Kv);
        Zellen z = luftArt0();
        z.p.Rechenart = f.rechenart;
        *z.p.Kv = f.Kv;
        *z.p.Nennweite = 25;
        if (f.rechenart == 3) {
            z.p.Dichte1 = kRho1;
            *z.p.Dichte2 = kRho2;
        }
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(f.rechenart == 2 ? *z.p.P2 : z.p.P1, f.p, 1e-10);
        EXPECT_NEAR(*z.p.DruckverhaeltnisX, f.x, 1e-11);
        EXPECT_NEAR(*z.p.Expansionsfaktor, f.Y, 1e-11);
        EXPECT_NEAR(*z.p.Konvergenzquotient, f.quotient, 1e-11);
    }
}

TEST(SizingGas, MachNumbersAtTheOutlet)
{
    // Valve as wide as the outlet pipe: Mach numbers from the velocity, at most 1.
    Zellen z = luftArt0();
    *z.p.Nennweite = 25;
    Auslegung a(z.p);
    a.klasse = KlasseGas;
    a.xT = 0.7;
    GasDurchgang(a, RechenartKv);
    const double w = GeschwindigkeitGas(1293, kRho2, 25);
    EXPECT_NEAR(*z.p.Austrittsgeschwindigkeit, w, 1e-9);
    EXPECT_NEAR(a.machAustritt, w / a.schall, 1e-12);
    EXPECT_EQ(a.machRohr, a.machAustritt);
    EXPECT_EQ(a.e2, 0.0);

    Zellen schnell = luftArt0();
    *schnell.p.Nennweite = 5;
    Auslegung b(schnell.p);
    b.klasse = KlasseGas;
    b.xT = 0.7;
    GasDurchgang(b, RechenartKv);
    EXPECT_EQ(b.machAustritt, 1.0);
    EXPECT_GT(*schnell.p.Austrittsgeschwindigkeit, b.schall);  // the velocity itself is not capped

    // Narrower than the pipe: the expander correction with the pipe's inner
    // diameter (parameter 59; D2 when not given).
    Zellen eng = luftArt0();
    *eng.p.Nennweite = 25;
    *eng.p.D1 = 50;
    *eng.p.D2 = 50;
    eng.p.RohrInnendurchmesser = 0;
    Auslegung c(eng.p);
    c.klasse = KlasseGas;
    c.xT = 0.7;
    GasDurchgang(c, RechenartKv);
    EXPECT_EQ(eng.p.RohrInnendurchmesser, 50.0);
    const double Mp = GeschwindigkeitGas(1293, kRho2, 50) / c.schall;
    const double M0 = GeschwindigkeitGas(1293, kRho2, 25) / c.schall;
    const noise::MachErweiterung m = noise::MachAustrittErweiterung(25, 50, 1.4, Mp, M0);
    EXPECT_NEAR(c.machRohr, Mp, 1e-12);
    EXPECT_EQ(c.machAustritt, m.M);
    EXPECT_EQ(c.e2, m.e2);
    EXPECT_NEAR(*eng.p.Austrittsgeschwindigkeit, m.M * c.schall, 1e-9);
}

TEST(SizingGas, RotaryPlugValveKeepsTheXTOfTheFullyOpenSize)
{
    Zellen z = luftArt0();
    z.p.Ventilart = 3;
    *z.p.Nennweite = 100;
    *z.p.Sitzbohrung = 50;
    *z.p.XTVoll = -1;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.XTVoll, 0.6);  // DN 100, seat 50
    EXPECT_EQ(*z.p.XT, 0.6);

    Zellen kugel = luftArt0();
    kugel.p.Ventilart = 4;
    *kugel.p.XTVoll = -1;
    VentilBerechnungAusfuehren(kugel.p);
    EXPECT_EQ(*kugel.p.XTVoll, -1.0);  // only the rotary plug valve
}

} // namespace
