// Liquid noise after VDMA 24422 (1989) and by the maker's own method: the
// reference examples, the coefficients a and b, the repeat pass, flashing and
// the band sums.

#include "calc/noise_bands.h"
#include "calc/noise_liquid.h"
#include "platform/fpguard.h"
#include "alter_wert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace noise_liquid_test {

using namespace calc::noise;

using sizingtest::kStale;

// The reference example inputs; p2 follows from xF, T1 is not given (it
// only enters the level at a distance).
FluessigEingabe beispiel(double xF)
{
    FluessigEingabe e;
    e.ventilart = 1;
    e.rohrCode = 0;
    e.T1 = 293.15;
    e.rho = e.rho2 = 998;
    e.c = 1400;
    e.p1 = 10;
    e.pv = 0.5;
    e.xF = xF;
    e.p2 = e.p1 - xF * (e.p1 - e.pv);
    e.xFz = 0.35;
    e.FLP = 0.9;
    e.FP = 1;
    e.FF = 0.95;
    e.FL = 0.9;
    e.Kv = 100;
    e.DN = 100;
    e.Di = 107.1;
    e.s = 3.6;
    e.cs = 5100;
    e.rhoS = 7800;
    e.y = 100;
    e.W = 9.98e4;
    e.Q = 100;
    e.r = 1.0;
    return e;
}

struct Ergebnis {
    double a = kStale, b = kStale, dL = kStale, LpAe1m = kStale, LWi = kStale, LWA = kStale, etaDb = kStale,
           pegelAbstand = kStale, geschw = kStale;
    double A[10] = {}, B[10] = {};
    FluessigZellen zellen() { return {&a, &b, &dL, &LpAe1m, &LWi, &LWA, &etaDb, &pegelAbstand, &geschw, A, B}; }
};

enum class Methode { VDMA89, Eigen };

Ergebnis rechne(Methode m, const FluessigEingabe& e, Ergebnis r = {})
{
    platform::FpGuard guard;
    if (m == Methode::VDMA89)
        EXPECT_EQ(GeraeuschFluessigVDMA89(e, r.zellen()), 0);
    else
        EXPECT_EQ(GeraeuschFluessigEigen(e, r.zellen()), 0);
    return r;
}

Ergebnis vdma89(const FluessigEingabe& e, double a = 0, double b = 0, double dL = 0)
{
    Ergebnis r;
    r.a = a;
    r.b = b;
    r.dL = dL;
    return rechne(Methode::VDMA89, e, r);
}

double summe48(const double* v)
{
    double S = 0.0;
    for (int i = 4; i <= 8; ++i)
        S += std::pow(10.0, v[i] / 10.0);
    return 10.0 * std::log10(S);
}

TEST(NoiseLiquid, ReferenceExamples)
{
    struct Fall {
        double xF;
        double LWi89, Lp89, dL89;
        double LWiE, LpE, dLE;
    } faelle[] = {
        {0.3, 87.96, 65.24, 0.0, 80.86, 50.79, 0.0},
        {0.6, 105.41, 82.70, 0.0, 102.98, 86.78, 0.899},
        {1.2, 101.18, 78.47, 7.091, 90.83, 65.57, 7.091},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("xF " + std::to_string(f.xF));
        const Ergebnis v = vdma89(beispiel(f.xF));
        EXPECT_NEAR(v.LWi, f.LWi89, 0.005);
        EXPECT_NEAR(v.LpAe1m, f.Lp89, 0.005);
        EXPECT_NEAR(v.dL, f.dL89, 0.0005);
        EXPECT_NEAR(v.a, -7.1705, 0.00005);
        EXPECT_EQ(v.b, 0.3);

        const Ergebnis o = rechne(Methode::Eigen, beispiel(f.xF));
        EXPECT_NEAR(o.LWi, f.LWiE, 0.005);
        EXPECT_NEAR(o.LpAe1m, f.LpE, 0.005);
        EXPECT_NEAR(o.dL, f.dLE, 0.0005);
        EXPECT_NEAR(o.a, -7.4282, 0.00005);
        EXPECT_EQ(o.b, 0.3);
        EXPECT_NEAR(o.geschw, 15.713, 0.0005);
    }
}

TEST(NoiseLiquid, BandSumsUseOnly500HzTo8kHz)
{
    for (Methode m : {Methode::VDMA89, Methode::Eigen}) {
        for (double xF : {0.3, 0.6, 1.2}) {
            SCOPED_TRACE("xF " + std::to_string(xF));
            const Ergebnis r = rechne(m, beispiel(xF));
            EXPECT_NEAR(r.LWA, summe48(r.B), 1e-9);
            if (m == Methode::Eigen) {
                EXPECT_NEAR(r.LWi, summe48(r.A), 1e-9);
            }
            EXPECT_NEAR(r.LpAe1m, r.LWA - 10.0 * std::log10(3.0 * 3.141592653589793 * (0.1071 + 2.0)), 1e-9);
        }
    }
    // VDMA 89: a fixed spectrum below LWi.
    const Ergebnis v = vdma89(beispiel(0.3));
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(v.A[i], v.LWi - (10.0 * std::log10(0.002 * kBandMitte[i]) + 2.9), 1e-9);
}

TEST(NoiseLiquid, Vdma89CavitationAndFlashingBoundaries)
{
    // At xF = xFz the efficiency is 10 a; at xF = 1 the cavitation term has
    // run out and nothing is added; just above, the flashing term.
    const Ergebnis beginn = vdma89(beispiel(0.35));
    EXPECT_NEAR(beginn.etaDb, 10.0 * beginn.a, 1e-9);
    const Ergebnis eins = vdma89(beispiel(1.0));
    EXPECT_EQ(eins.dL, 0.0);
    EXPECT_NEAR(eins.etaDb, 10.0 * (0.3 * std::log10(1.0 / 0.35) + eins.a), 1e-9);
    const Ergebnis knapp = vdma89(beispiel(std::nextafter(1.0, 2.0)));
    EXPECT_NEAR(knapp.dL, 5.0 - 10.0 * std::log10((10.0 - 0.95 * 0.5) * 0.81 / 9.5), 1e-9);
}

TEST(NoiseLiquid, Vdma89CoefficientsOnARepeatPass)
{
    FluessigEingabe e = beispiel(0.3);
    e.ventilart = 0;
    // a = 0 passed: replaced as for any other kind.
    const Ergebnis ersetzt = vdma89(e, 0.0, 0.7);
    EXPECT_NEAR(ersetzt.a, -7.1705, 1e-12);
    EXPECT_EQ(ersetzt.b, 0.3);
    EXPECT_NEAR(ersetzt.LWi, vdma89(beispiel(0.3)).LWi, 1e-9);
    // a != 0 passed: a and b stay.
    const Ergebnis behalten = vdma89(e, -6.0, 0.5);
    EXPECT_EQ(behalten.a, -6.0);
    EXPECT_EQ(behalten.b, 0.5);
    EXPECT_NEAR(behalten.etaDb, 10.0 * (0.5 * std::log10(0.3 / 0.35) - 6.0), 1e-9);
    // A first pass replaces passed coefficients.
    EXPECT_NEAR(vdma89(beispiel(0.3), -6.0, 0.5).a, -7.1705, 1e-12);
}

TEST(NoiseLiquid, Vdma89RepeatPassKeepsTheFlashingTerm)
{
    const Ergebnis erst = vdma89(beispiel(1.2));
    FluessigEingabe e = beispiel(1.2);
    e.ventilart = 0;
    const Ergebnis zweit = vdma89(e, erst.a, erst.b, 2.0);
    EXPECT_EQ(zweit.dL, 2.0);
    EXPECT_NEAR(zweit.LWi, erst.LWi - erst.dL + 2.0, 1e-9);
    // A first pass overwrites the passed term.
    EXPECT_EQ(vdma89(beispiel(0.3), 0, 0, 2.0).dL, 0.0);
}

TEST(NoiseLiquid, Vdma89PipeDefaults)
{
    // Di = 0 and Kv = 300: Di = sqrt(100/3 * 300) = 100 mm and s = 0.024 Di + 2 = 4.4 mm.
    FluessigEingabe leer = beispiel(0.3);
    leer.Kv = 300;
    leer.Di = 0;
    leer.s = 0;
    leer.cs = 0;
    leer.rhoS = 0;
    FluessigEingabe voll = leer;
    voll.Di = 100;
    voll.s = 4.4;
    voll.cs = 5100;
    voll.rhoS = 7800;
    const Ergebnis a = vdma89(leer);
    const Ergebnis b = vdma89(voll);
    EXPECT_NEAR(a.LpAe1m, b.LpAe1m, 1e-9);
    EXPECT_NEAR(a.LWA, b.LWA, 1e-9);
}

TEST(NoiseLiquid, OwnMethodIgnoresPassedCoefficientsAndCorrection)
{
    Ergebnis vorbelegt;
    vorbelegt.a = -3.0;
    vorbelegt.b = 9.0;
    vorbelegt.dL = 12.0;
    const Ergebnis r = rechne(Methode::Eigen, beispiel(0.6), vorbelegt);
    const Ergebnis leer = rechne(Methode::Eigen, beispiel(0.6));
    EXPECT_EQ(r.LWi, leer.LWi);
    EXPECT_EQ(r.dL, leer.dL);
    EXPECT_EQ(r.a, leer.a);
    EXPECT_EQ(r.b, 0.3);
}

TEST(NoiseLiquid, OwnMethodTurbulentAndFlashingEdges)
{
    // Without cavitation ΔL is 0.
    EXPECT_EQ(rechne(Methode::Eigen, beispiel(0.35)).dL, 0.0);
    EXPECT_EQ(rechne(Methode::Eigen, beispiel(0.2)).dL, 0.0);

    // xF = 1 exactly: ΔL takes the flashing formula, the arrays no addition.
    const Ergebnis eins = rechne(Methode::Eigen, beispiel(1.0));
    const double verdampfung = 5.0 - 10.0 * std::log10((10.0 - 0.95 * 0.5) * 0.81 / 9.5);
    EXPECT_NEAR(eins.dL, verdampfung, 1e-9);
    const Ergebnis knapp = rechne(Methode::Eigen, beispiel(std::nextafter(1.0, 2.0)));
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(knapp.A[i] - eins.A[i], verdampfung, 1e-6) << "band " << i;
}

TEST(NoiseLiquid, LevelAtADistanceOnlyWithFlag1)
{
    for (Methode m : {Methode::VDMA89, Methode::Eigen}) {
        FluessigEingabe e = beispiel(0.3);
        EXPECT_EQ(rechne(m, e).pegelAbstand, kStale);
        e.flag = 2;
        EXPECT_EQ(rechne(m, e).pegelAbstand, kStale);
        e.flag = 1;
        const Ergebnis r = rechne(m, e);
        EXPECT_NEAR(r.pegelAbstand, GesamtpegelAbstand(0, 998, 1400, 107.1, 293.15, 1.0, r.A, r.B), 1e-12);
    }
}

TEST(NoiseLiquid, FaultsReachTheCaller)
{
    {
        FluessigEingabe e = beispiel(0.3);
        e.xFz = 0.0;  // lg(xF/0)
        Ergebnis r;
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschFluessigVDMA89(e, r.zellen()), platform::FloatingPointFault);
    }
    {
        FluessigEingabe e = beispiel(0.3);
        e.Kv = 0.0;
        Ergebnis r;
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschFluessigEigen(e, r.zellen()), platform::FloatingPointFault);
    }
}

} // namespace noise_liquid_test
