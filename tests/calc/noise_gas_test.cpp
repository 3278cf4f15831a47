// Gas and steam noise after VDMA 24422 (1989) (form 1) and by the maker's
// method (form 2): the reference examples, the coefficients by valve kind and
// trim, the repeat pass, the expansion into a wider pipe and the special
// trims.

#include "calc/coefficients.h"
#include "calc/flow_equations.h"
#include "calc/noise_bands.h"
#include "calc/noise_gas.h"
#include "platform/fpguard.h"
#include "alter_wert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace noise_gas_test {

using namespace calc::noise;

using sizingtest::kStale;

// The reference air example; the wall (5100 m/s, 7800 kg/m3) and the
// insulation value 100 are not given with it and assumed here.
GasEingabe beispiel(double x, int form)
{
    GasEingabe e;
    e.form = form;
    e.ventilart = 1;
    e.kappa = 1.4;
    e.p1 = 10;
    e.x = x;
    e.p2 = e.p1 * (1.0 - x);
    e.T1 = 293;
    e.rho1 = 11.9;
    e.rho2 = 8.8;
    e.W = 5000;
    e.Kv = 50;
    e.Kvs = 50;
    e.DN = 50;
    e.dS = 40;
    e.xTP = 0.7;
    e.Y = 0.857;
    e.FL = 0.9;
    e.c = 343;
    e.M1 = e.M2 = 0.3;
    e.Di = 54.5;
    e.s = 2.9;
    e.cs = 5100;
    e.rhoS = 7800;
    e.y = 100;
    e.D1 = e.D2 = 50;
    e.r = 1.0;
    return e;
}

struct Ergebnis {
    double a = 0, b = 0, LpAe1m = kStale, LWi = kStale, LWA = kStale, Leta = kStale, pegelAbstand = kStale,
           wurzelN = kStale;
    double A[10] = {}, B[10] = {};
    GasZellen zellen() { return {&a, &b, &LpAe1m, &LWi, &LWA, &Leta, &pegelAbstand, &wurzelN, A, B}; }
};

Ergebnis rechne(const GasEingabe& e, double a = 0, double b = 0)
{
    Ergebnis r;
    r.a = a;
    r.b = b;
    platform::FpGuard guard;
    EXPECT_EQ(GeraeuschGasDampf(e, r.zellen()), 0);
    return r;
}

TEST(NoiseGas, ReferenceExamples)
{
    struct Fall {
        double x, n;
        double b1, LWi1, Lp1;
        double b2, LWi2, Lp2;
    } faelle[] = {
        {0.1, 0.1439, 1.5, 117.25, 86.77, 2.1675, 111.63, 71.06},
        {0.3, 0.4873, 1.5, 130.49, 100.01, 1.5, 130.49, 90.35},
        {0.6, 1.25, 1.5, 140.73, 110.26, 1.5, 140.73, 100.71},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("x " + std::to_string(f.x));
        const double n = Druckverhaeltnisexponent(f.x, 1.4, 0.7, 0.857);
        EXPECT_NEAR(n, f.n, f.n < 1 ? 0.00005 : 0.005);
        const Ergebnis r1 = rechne(beispiel(f.x, 1));
        EXPECT_EQ(r1.a, -3.0);
        EXPECT_NEAR(r1.b, f.b1, 0.00005);
        EXPECT_NEAR(r1.LWi, f.LWi1, 0.005);
        EXPECT_NEAR(r1.LpAe1m, f.Lp1, 0.005);
        EXPECT_EQ(r1.wurzelN, n < 1 ? std::sqrt(n) : 1.0);
        const Ergebnis r2 = rechne(beispiel(f.x, 2));
        EXPECT_EQ(r2.a, -3.0);
        EXPECT_NEAR(r2.b, f.b2, 0.00005);
        EXPECT_NEAR(r2.LWi, f.LWi2, 0.005);
        EXPECT_NEAR(r2.LpAe1m, f.Lp2, 0.005);
        EXPECT_NEAR(r2.LWA, r2.LpAe1m + 10.0 * std::log10(2.0 * 3.141592653589793 * (0.0545 + 2.0)), 1e-9);
    }
}

TEST(NoiseGas, Form2JetRegimesJoinAtTheirBoundaries)
{
    // Regime boundaries of the jet for the reference example.
    const double kappa = 1.4, xTP = 0.7, q = 0.122 * kappa + 0.31, E = kappa / (kappa - 1.0);
    const double xc = 1.0 - std::pow(2.0 / (kappa + 1.0), E * kappa * 0.442 * xTP / (1.4 * q * q));
    const double alpha = std::pow(1.0 - xc, 2.25 * q * q / xTP - 1.0);
    const double x4 = 1.0 - std::pow(1.0 / kappa, E) / alpha;
    const double x5 = 1.0 - 1.0 / (22.0 * alpha);
    ASSERT_LT(0.6, x4);
    ASSERT_LT(x4, x5);
    auto pegel = [](double x) { return rechne(beispiel(x, 2)).LpAe1m; };
    // At x5 the jet Mach number reaches that of the last regime: no step.
    EXPECT_NEAR(pegel(x5 * (1 - 1e-9)), pegel(x5 * (1 + 1e-9)), 1e-5);
    // At x4 the Strouhal number steps from 0.2 sqrt(2) to 0.28: a small step.
    EXPECT_NEAR(pegel(x4 * (1 - 1e-9)), pegel(x4 * (1 + 1e-9)), 0.2);
    for (double x : {0.8, 0.97}) {
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_TRUE(std::isfinite(pegel(x)));
    }
}

TEST(NoiseGas, ExponentLimits)
{
    EXPECT_EQ(Druckverhaeltnisexponent(0.99, 1.4, 0.7, 0.857), (1.4 + 1.0) / (1.4 - 1.0));
    // kappa <= 1: 201 minus one unit in the last place.
    EXPECT_EQ(Druckverhaeltnisexponent(0.5, 0.9, 0.001, 1.0), 200.9999999999998);
    EXPECT_LT(Druckverhaeltnisexponent(0.5, 0.9, 0.7, 1.0), 200.0);
}

TEST(NoiseGas, GlobeCoefficients)
{
    // Without divider: a0 above -3 becomes -3; below it stays.
    double a = 0, b = 0;
    KoeffizientenHubventil(0.3, 0, 1, 50, 40, 50, a, b);
    EXPECT_EQ(a, -3.0);
    EXPECT_EQ(b, 1.5);
    KoeffizientenHubventil(0.3, 0, 1, 50, 40, 5, a, b);  // Kv/dS^2 below 0.006
    const double rs = 0.8, lk = std::log10(5.0 / 1600.0);
    EXPECT_NEAR(a, (2.2894 * rs - 0.3434) * std::log10(0.006) + 0.3434 * lk + 5.8898 * rs - 4.3, 1e-12);
    EXPECT_LT(a, -3.0);
    // The two forms of a0 meet at Kv/dS^2 = 0.006.
    double unter = 0, ueber = 0;
    KoeffizientenHubventil(0.3, 0, 1, 50, 40, 0.006 * 1600 * (1 - 1e-12), unter, b);
    KoeffizientenHubventil(0.3, 0, 1, 50, 40, 0.006 * 1600 * (1 + 1e-12), ueber, b);
    EXPECT_NEAR(unter, ueber, 1e-9);

    // Form 2 raises b below x = 0.2: 3.132 below 0.05, at most 2.5.
    KoeffizientenHubventil(0.04, 0, 2, 50, 40, 50, a, b);
    EXPECT_EQ(b, 2.5);
    KoeffizientenHubventil(0.2, 0, 2, 50, 40, 50, a, b);
    EXPECT_EQ(b, 1.5);

    // By divider code.
    struct Fall {
        int code;
        double b;
    } faelle[] = {{1, 0.75}, {2, 0.75}, {3, 0.75}, {4, 0.25}, {5, 0.25}, {6, 0.25}, {7, 0.25}, {8, 0.25}, {9, 0.5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("code " + std::to_string(f.code));
        a = 0;
        b = 0;
        KoeffizientenHubventil(0.3, f.code, 1, 100, 60, 20, a, b);
        EXPECT_EQ(b, f.b);
        EXPECT_LE(a, -3.0);
    }
    // An unknown code keeps what was passed (then limited to -3).
    a = -4.5;
    b = 0.6;
    KoeffizientenHubventil(0.3, 12, 1, 100, 60, 20, a, b);
    EXPECT_EQ(a, -4.5);
    EXPECT_EQ(b, 0.6);
}

TEST(NoiseGas, RotaryPlugAndButterflyCoefficients)
{
    struct Fall {
        double x;
        int form;
        double b;
    } faelle[] = {{0.04, 1, 1.932}, {0.05, 1, 0.75}, {0.19, 1, 0.75}, {0.2, 1, 1.5}, {0.3, 2, 1.5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("x " + std::to_string(f.x));
        double a = 0, b = 0;
        KoeffizientenDrehkegel(0, 0, f.x, 40, 50, 10, a, b, f.form);
        EXPECT_EQ(b, f.b);
        EXPECT_EQ(a, std::min(47.0 * 10 / 1600 - 4.3, -3.6));
    }
    double a = 0, b = 0;
    KoeffizientenDrehkegel(1, 2.0, 0.3, 40, 50, 10, a, b, 1);
    EXPECT_NEAR(a, -4.2 - 5 * 2.0 * 10 / 2500.0, 1e-12);
    KoeffizientenDrehkegel(11, 0, 0.3, 40, 50, 10, a, b, 1);
    EXPECT_EQ(a, -5.0);
    EXPECT_EQ(b, 0.7);
    // Form 2 below x = 0.05 uses b1 = 0.8 (1.5 + 0.61 b).
    KoeffizientenDrehkegel(11, 0, 0.01, 40, 50, 10, a, b, 2);
    EXPECT_NEAR(b, 0.8 * (1.5 + 0.61 * 0.7), 1e-12);

    // Butterfly and segmented ball.
    a = 0;
    KoeffizientenKlappeSegment(0.3, 0, 0.5, 100, 100, a, b, 1);
    EXPECT_NEAR(a, -3.3, 1e-12);
    EXPECT_NEAR(b, 0.75, 1e-12);
    KoeffizientenKlappeSegment(0.3, 1, 0.2, 100, 100, a, b, 1);
    EXPECT_NEAR(a, -3.9, 1e-12);
    EXPECT_EQ(b, 0.001) << "at least 0.001";
    a = -4.0;
    KoeffizientenKlappeSegment(0.3, 1, 0.5, 100, 100, a, b, 1);
    EXPECT_EQ(a, -4.2) << "not below -4.2";
    a = -2.0;
    KoeffizientenKlappeSegment(0.3, 5, 0.5, 100, 100, a, b, 1);
    EXPECT_EQ(a, -3.0) << "other curve kinds keep a, at most -3";
}

TEST(NoiseGas, RepeatPassCoefficients)
{
    GasEingabe e = beispiel(0.3, 1);
    e.ventilart = 0;
    const double n = Druckverhaeltnisexponent(0.3, 1.4, 0.7, 0.857);
    const Ergebnis gegeben = rechne(e, -4.0, 0.5);
    EXPECT_EQ(gegeben.a, -4.0);
    EXPECT_EQ(gegeben.b, 0.5);
    EXPECT_NEAR(gegeben.Leta, 10.0 * (-4.0 + 0.5 * std::log10(n)), 1e-9);
    const Ergebnis leer = rechne(e, 0.0, 0.0);
    EXPECT_EQ(leer.a, -3.0);
    EXPECT_EQ(leer.b, 0.8);
    // A positive a is not a coefficient of a first pass either.
    EXPECT_EQ(rechne(e, 1.0, 0.5).a, -3.0);
}

TEST(NoiseGas, MeanMachLimitAndPipeCorrections)
{
    GasEingabe e = beispiel(0.3, 1);
    e.M1 = 1.4;
    e.M2 = 1.0;
    GasEingabe grenze = beispiel(0.3, 1);
    grenze.M1 = grenze.M2 = 0.99;
    EXPECT_NEAR(rechne(e).LpAe1m, rechne(grenze).LpAe1m, 1e-12);

    // Pipe code 2 raises the transmission loss by its band constants.
    GasEingabe code2 = beispiel(0.3, 2);
    code2.rohrCode = 2;
    const Ergebnis ohne = rechne(beispiel(0.3, 2));
    const Ergebnis mit = rechne(code2);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(mit.B[i], ohne.B[i] - BandkorrekturRohr(i, 2, 54.5, 2.9, 100), 1e-9);

    // Form 2 adds to the transmission loss of small valves.
    EXPECT_NEAR(ZuschlagKleineNennweite(40), 16.0 / std::pow(4.0, 0.36), 1e-12);
    EXPECT_NEAR(ZuschlagKleineNennweite(50), 16.0 / std::pow(4.0, 0.36), 1e-12);
    EXPECT_NEAR(ZuschlagKleineNennweite(150), 16.0 / std::pow(104.0, 0.36), 1e-12);
    EXPECT_EQ(ZuschlagKleineNennweite(151), 0.0);
}

TEST(NoiseGas, ExpansionIntoAWiderPipe)
{
    // D2 = DN: no expansion; b keeps the coefficient function's value.
    EXPECT_EQ(rechne(beispiel(0.3, 2)).b, 1.5);

    GasEingabe e = beispiel(0.3, 2);
    e.D2 = 80;
    e.Di = 82.5;
    e.M1 = 0.6;
    e.M2 = 0.25;
    e.e2 = 1.0;
    const double n = Druckverhaeltnisexponent(0.3, 1.4, 0.7, 0.857);
    const Ergebnis erst = rechne(e);
    EXPECT_NE(erst.b, 1.5);
    EXPECT_NEAR(erst.Leta, 10.0 * (erst.a + erst.b * std::log10(n)), 1e-9) << "b fits the new level";
    // The spectrum still sums to the efficiency level over 500 Hz .. 8 kHz.
    double S = 0;
    for (int i = 4; i <= 8; ++i)
        S += std::pow(10.0, erst.A[i] / 10.0);
    EXPECT_NEAR(10.0 * std::log10(S), erst.LWi, 1e-9);

    // Form 1 ignores the expansion.
    GasEingabe form1 = e;
    form1.form = 1;
    EXPECT_EQ(rechne(form1).b, 1.5);

    // A repeat pass with the first pass's coefficients takes the expansion
    // out of the passed level and adds it again: the same results.
    GasEingabe wdh = e;
    wdh.ventilart = 0;
    const Ergebnis zweit = rechne(wdh, erst.a, erst.b);
    EXPECT_NEAR(zweit.Leta, erst.Leta, 1e-9);
    EXPECT_NEAR(zweit.LpAe1m, erst.LpAe1m, 1e-9);
    EXPECT_NEAR(zweit.b, erst.b, 1e-9);
}

// Form 2 with the expansion into a wider pipe, worked by hand from the whole
// chain (a script that gives the reference rows above without the
// expansion): the jet noise Le of the outlet Mach number M1, its bands, the
// spectrum raised by them and renormalised, b refitted, then the pipe.
TEST(NoiseGas, ExpansionNoiseWorkedByHand)
{
    struct Fall { const char* name; double x, D2, Di, M1, M2, e2; double b, Leta, LWi, LpAe1m; };
    const Fall faelle[] = {
        {"x 0.3 into DN 80", 0.3, 80, 82.5, 0.6, 0.25, 1.0,
         0.678144700422, -32.117206250, 133.054135354, 93.639338957},
        {"x 0.1 into DN 80", 0.1, 80, 82.5, 0.6, 0.25, 1.0,
         1.460444735840, -42.294029492, 117.581364971, 76.968235617},
        {"supersonic outlet into DN 100", 0.6, 100, 107.1, 1.2, 0.3, 0.8,
         4.171118240278, -25.930864949, 143.338083576, 110.163758213},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        GasEingabe e = beispiel(f.x, 2);
        e.D2 = f.D2;
        e.Di = f.Di;
        e.M1 = f.M1;
        e.M2 = f.M2;
        e.e2 = f.e2;
        const Ergebnis r = rechne(e);
        EXPECT_EQ(r.a, -3.0);
        EXPECT_NEAR(r.b, f.b, 1e-9);
        EXPECT_NEAR(r.Leta, f.Leta, 1e-8);
        EXPECT_NEAR(r.LWi, f.LWi, 1e-8);
        EXPECT_NEAR(r.LpAe1m, f.LpAe1m, 1e-8);
    }
}

// Level of a trim variant from its valve coefficients.
struct Variante {
    double n, xTP;
};
Variante variante(const GasEingabe& e, int kind, int stufe, int teiler, int kennlinie, double oeffnung,
                  double kvs, double& kvNenn)
{
    double FL = 0, Fst = 1, xT = 0;
    calc::FLundXT(FL, Fst, kvNenn, xT, e.FTC, stufe, teiler, kennlinie, kind, oeffnung, e.DN, e.Kv, kvs,
                  e.elementKennzahl, kind == 5 ? 0.0 : e.dS);
    const double Fp = calc::RohrgeometrieFaktor(e.Kv, e.DN, e.D1, e.D2, 0, 0, 0, 0, 0, 0, 0);
    const double xTP = calc::XTPFaktor(e.DN, e.D1, e.Kv, xT, Fp);
    return {Druckverhaeltnisexponent(e.x, e.kappa, xTP, e.Y), xTP};
}

TEST(NoiseGas, ButterflyTrimTakesTheQuieterDisc)
{
    GasEingabe e = beispiel(0.3, 1);
    e.ventilart = 5;
    e.drehKennlinienArt = 1;
    e.DN = 100;
    e.Kv = 100;
    e.D1 = e.D2 = 100;
    e.Di = 107.1;
    const Ergebnis r = rechne(e);

    double kvNenn = 0;
    const Variante v0 = variante(e, 5, 0, 0, 0, 0.0, 0.0, kvNenn);
    const Variante v1 = variante(e, 5, 0, 0, 1, 0.0, 0.0, kvNenn);
    double a0 = 0, b0 = 0;
    KoeffizientenKlappeSegment(e.x, 0, v0.xTP, e.Kv, e.DN, a0, b0, 1);
    double a1 = a0, b1 = 0;
    KoeffizientenKlappeSegment(e.x, 1, v1.xTP, e.Kv, e.DN, a1, b1, 1);
    const double L0 = 10 * (a0 + (b0 + 1) * std::log10(v0.n));
    const double L1 = std::min(L0, 10 * (a1 + (b1 + 1) * std::log10(v1.n)));

    EXPECT_NEAR(r.b, (L1 - 10 * r.a) / (10 * std::log10(v1.n)) - 1, 1e-9);
    EXPECT_NEAR(r.Leta, L1 - 10 * std::log10(v1.n), 1e-9);
    // The main coefficients: curve kind 1 from a = 0 on entry, limited to -3.
    EXPECT_EQ(r.a, -3.0);
    // Worked by hand: xT 1/1.75 and 0.491 give n 0.596939630 and 0.694721711,
    // L0 = 10 (-3.3 + 1.964286 lg n0) = -37.401367,
    // L1 = 10 (-3.9 + 1.723 lg n1) = -41.725599 (the quieter disc).
    EXPECT_NEAR(r.b, 6.412392235042, 1e-9);
    EXPECT_NEAR(r.Leta, -40.143707400, 1e-8);
}

TEST(NoiseGas, RotaryPlugTrimTakesTheQuieterPlug)
{
    GasEingabe e = beispiel(0.3, 1);
    e.ventilart = 3;
    e.drehGeraeuschStufe = 1;
    e.elementKennzahl = 2.0;
    e.Kvs = 80;
    e.Fst = 0.9;
    const Ergebnis r = rechne(e);

    const double R = 100.0 * 50 / 80;
    double kvNenn = 0;
    const Variante v0 = variante(e, 3, 0, 0, 0, R * 0.9, 50 / (R * 0.9), kvNenn);
    const Variante v1 = variante(e, 3, 1, 0, 0, R, 50 / R, kvNenn);
    double a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    KoeffizientenDrehkegel(0, 2.0, e.x, e.dS, e.DN, e.Kv, a0, b0, 1);
    KoeffizientenDrehkegel(1, 2.0, e.x, e.dS, e.DN, e.Kv, a1, b1, 1);
    const double L0 = 10 * (a0 + (b0 + 1) * std::log10(v0.n));
    const double L1 = std::min(L0, 10 * (a1 + (b1 + 1) * std::log10(v1.n)));
    EXPECT_NEAR(r.Leta, L1 - 10 * std::log10(v1.n), 1e-9);
    EXPECT_NEAR(r.a, a1, 1e-12);
    // Worked by hand: xT 0.5 without the element (seat 40 above 29.5 at
    // DN 50) and 0.7 with it (below DN 80) give n 0.682217 and 0.487298;
    // L0 = 10 (-3.6 + 2.5 lg n0) = -40.151941 is the louder, so the element
    // keeps its own level 10 (-4.4 + 1.75 lg n1) and b 0.75.
    EXPECT_NEAR(r.b, 0.75, 1e-12);
    EXPECT_NEAR(r.Leta, -46.341542574, 1e-8);
}

TEST(NoiseGas, GlobeDividerTrims)
{
    const double n = Druckverhaeltnisexponent(0.3, 1.4, 0.7, 0.857);
    // Codes 7 and 8 are not evaluated: the plain level with the code's coefficients.
    GasEingabe e = beispiel(0.3, 1);
    e.teilerCode = 7;
    const Ergebnis sieben = rechne(e);
    EXPECT_EQ(sieben.b, 0.25);
    EXPECT_NEAR(sieben.Leta, 10 * (sieben.a + 0.25 * std::log10(n)), 1e-9);

    // Code 1: the level of the selected variant with its own exponent.
    e.teilerCode = 1;
    const Ergebnis eins = rechne(e);
    double kvNenn = 0;
    const Variante v3 = variante(e, 2, 0, 3, 0, 0.8 * 100 / 0.9, 50, kvNenn);
    EXPECT_NE(eins.b, 0.75) << "b is refitted to the selected variant";
    EXPECT_NEAR(eins.Leta, 10 * (eins.a + eins.b * std::log10(v3.n)), 1e-9);
    EXPECT_NE(v3.n, n);

    // Kinds 6 and 7 have no special trim.
    e.ventilart = 6;
    const Ergebnis sechs = rechne(e);
    EXPECT_EQ(sechs.b, 0.75);
    EXPECT_NEAR(sechs.Leta, 10 * (sechs.a + 0.75 * std::log10(n)), 1e-9);
}

// The divider trims of the reference air example (Kvs 50: openings 80 % and
// 75 %, pipes of the valve's size so xTP = xT), worked by hand in full: the
// variants' xT from the globe fit of kind 2, their n and levels
// 10 (a + (b + 1) lg n), the limits in their order, then
// b = (Ls - 10 a)/(10 lg ns) - 1. At x 0.3 every code keeps its own level;
// at x 0.02 the plain plug's level caps the others and the level of
// code 9 then lifts codes 1 to 3 above that cap.
TEST(NoiseGas, GlobeDividerTrimsWorkedByHand)
{
    struct Fall { double x; int code; double b, Leta; };
    const Fall faelle[] = {
        {0.3, 1, 0.75, -40.989434390},
        {0.3, 2, 0.75, -44.289434390},
        {0.3, 4, 0.25, -51.442268147},
        {0.3, 9, 0.5, -45.505031862},
        {0.02, 1, 0.840552122024, -51.750166416},
        {0.02, 3, 0.628510234726, -51.750166416},
        {0.02, 5, 0.25, -54.559425721},
        {0.02, 9, 0.5, -51.739347010},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("x " + std::to_string(f.x) + " code " + std::to_string(f.code));
        GasEingabe e = beispiel(f.x, 1);
        e.teilerCode = f.code;
        const Ergebnis r = rechne(e);
        EXPECT_NEAR(r.b, f.b, 1e-9);
        EXPECT_NEAR(r.Leta, f.Leta, 1e-8);
    }
}

TEST(NoiseGas, LevelAtADistanceOnlyWithFlag1)
{
    GasEingabe e = beispiel(0.3, 2);
    EXPECT_EQ(rechne(e).pegelAbstand, kStale);
    e.flag = 1;
    const Ergebnis r = rechne(e);
    EXPECT_NEAR(r.pegelAbstand, GesamtpegelAbstand(0, 8.8, 343, 54.5, 293, 1.0, r.A, r.B), 1e-12);
}

TEST(NoiseGas, FaultsReachTheCaller)
{
    GasEingabe x1 = beispiel(1.0, 1);  // lg(1 - x) of 0
    GasEingabe kappa1 = beispiel(0.3, 2);
    kappa1.kappa = 1.0;
    for (const GasEingabe& e : {x1, kappa1}) {
        Ergebnis r;
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschGasDampf(e, r.zellen()), platform::FloatingPointFault);
    }
}

} // namespace noise_gas_test
