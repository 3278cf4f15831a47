// Force model of the spring-return diaphragm actuator.
//
// Expected values are worked out by hand from the force formulas; the
// working stands beside each. Areas: seat 50 mm -> 1963.495 mm2, stem
// 16 mm -> 201.062 mm2.

#include "calc/actuator.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

using calc::TAntriebssteuerungParameter;
using calc::TVentilGroessen;
using calc::TVentilKraefte;

constexpr double kTol = 1e-6;

// Unbalanced plug without bellows, seat 50, stem 16, flow to open,
// p1 11 bar, p2 at atmospheric pressure (so P2 = P0 in the unbalance).
TVentilGroessen grundventil()
{
    TVentilGroessen v;
    v.sb = 50.0;
    v.kd = 16.0;
    v.m = 1.0;
    v.p1 = 11.0;
    v.p2 = 1.0132;
    v.t = 20.0;
    v.mup = 2.0;
    v.q = 5.0;
    v.mue = 0.0;
    v.sigmaS = 1;
    v.e = 0;
    v.b = 0;
    return v;
}

TEST(Ventilkraefte, ByFlowDirectionBalancingAndBellows)
{
    struct Fall {
        const char* name;
        TVentilGroessen v;
        TVentilKraefte erwartet;
    };
    TVentilGroessen ftc = grundventil();
    ftc.sigmaS = -1;
    TVentilGroessen entlastet = grundventil();
    entlastet.e = 1;
    entlastet.mue = 1.0;
    TVentilGroessen andereEntlastung = grundventil();
    andereEntlastung.e = 2;
    TVentilGroessen dickeStange = grundventil();
    dickeStange.sb = 10.0;
    TVentilGroessen balgFto = grundventil();
    balgFto.b = 1;
    balgFto.Ab = 1000.0;
    balgFto.Fb = 200.0;
    TVentilGroessen balgFtc = balgFto;
    balgFtc.sigmaS = -1;

    const Fall faelle[] = {
        // E = (P1 a_sb - P2 (a_sb - a_kd) - P0 a_kd) / 1000 with P2 = P0
        //   = (1100000 - 101320) Pa * 1963.495e-6 m2 / 1000 = 1.960904 kN
        // D = pi 16 * 2 / 1000 = 0.100531; B = pi 50 * 5 / 1000 = 0.785398
        // G = 9.8067 * 1 / 1000
        {"flow to open", grundventil(), {1.9609035946, 0.1005309649, 0.7853981634, 0.0, 0.0098067}},
        // E = (P2 a_sb - P1 (a_sb - a_kd) - P0 a_kd) / 1000
        //   = -(1100000 - 101320) * 1762.433e-6 / 1000 = -1.760107 kN
        {"flow to close", ftc, {-1.7601070665, 0.1005309649, 0.7853981634, 0.0, 0.0098067}},
        // E = (P1 - P0) a_kd = 998680 * 201.062e-6 / 1000 = 0.200797
        // D = pi (16 * 2 + 50 * 1) / 1000 = 0.257611
        {"balanced", entlastet, {0.2007965281, 0.2576105976, 0.7853981634, 0.0, 0.0098067}},
        {"other balancing code", andereEntlastung, {0.0, 0.1005309649, 0.7853981634, 0.0, 0.0098067}},
        // stem 16 over seat 10: E = (P1 - P0) a_kd whatever e;
        // B on the larger diameter: pi 16 * 5 / 1000 = 0.251327
        {"stem wider than seat", dickeStange,
         {0.2007965281, 0.1005309649, 0.2513274123, 0.0, 0.0098067}},
        // Ab < a_sb, flow to open, unbalanced: bellows sees p2 = 1.0132,
        // F_B = ((1000 - 201.062) e-6 * 0 + 200) / 1000 = 0.2
        {"bellows, flow to open", balgFto, {1.9609035946, 0.1005309649, 0.7853981634, 0.2, 0.0098067}},
        // flow to close: p1, F_B = (798.938e-6 * 998680 + 200) / 1000 = 0.997883
        {"bellows, flow to close", balgFtc,
         {-1.7601070665, 0.1005309649, 0.7853981634, 0.9978834719, 0.0098067}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TVentilKraefte k = calc::VentilKraefte(f.v);
        EXPECT_NEAR(k.E, f.erwartet.E, kTol);
        EXPECT_NEAR(k.D, f.erwartet.D, kTol);
        EXPECT_NEAR(k.B, f.erwartet.B, kTol);
        EXPECT_NEAR(k.FB, f.erwartet.FB, kTol);
        EXPECT_NEAR(k.G, f.erwartet.G, kTol);
    }
    // Stellkraft = B + |D| + |F_B| + |G| + max(E, 0)
    //            = 0.785398 + 0.100531 + 0.997883 + 0.009807 + 0 (E < 0)
    EXPECT_NEAR(calc::Stellkraft(calc::VentilKraefte(balgFtc)), 1.8936193, kTol);
}

TEST(Stangenfestigkeit, CoreDiametersAndStressCurves)
{
    struct Kern {
        double kd, dk;
    };
    const Kern kerne[] = {
        {10.0, 9.25},   {10.9, 9.25},  // by the whole part
        {12.7, 10.16},  {16.0, 14.16}, {25.5, 20.16}, {40.0, 34.16},
        {11.0, 9.705},  // 9.25 + 0.91 * 1 / 2
        {13.0, 11.16},  // 10.16 + 4 * 1 / 4
        {20.0, 16.826666666666668}, // 14.16 + 6 * 4 / 9
        {30.0, 24.826666666666668}, // 20.16 + 14 * 5 / 15
        {45.0, 38.826666666666668}, // 34.16 + 14 * 5 / 15, extrapolated
        {8.0, 8.34},    // 9.25 - 0.91, extrapolated
    };
    for (const Kern& k : kerne) {
        SCOPED_TRACE(k.kd);
        EXPECT_NEAR(calc::Kernquerschnittsdurchmesser(k.kd), k.dk, 1e-12);
    }

    struct Spannung {
        double t, kd, sigma;
    };
    const Spannung spannungen[] = {
        {20.0, 10.0, 442.0},  {-40.0, 16.0, 442.0},
        {70.0, 10.0, 405.0},  // 442 - 74 * 50 / 100
        {600.0, 12.0, 258.6046511627907}, // 368 - 98 * 480 / 430
        {20.0, 20.0, 376.6666666666667},  // 442 - 147 * 4 / 9 between S16 and S25
        {20.0, 30.0, 261.6666666666667},  // 295 - 100 * 5 / 15 between S25 and S40
        {200.0, 40.0, 164.4299704},       // S40: 11.20298 - 62.95874 + 216.18573
        {2000.0, 10.0, 0.0},              // S16 extrapolates to -60.5
        {2000.0, 40.0, 442.0},            // S40's parabola climbs to 706.9
    };
    for (const Spannung& s : spannungen) {
        SCOPED_TRACE(std::to_string(s.t) + " C, kd " + std::to_string(s.kd));
        EXPECT_NEAR(calc::Stangenfestigkeit(s.t, s.kd), s.sigma, 1e-7);
    }
}

TEST(Stangenfestigkeit, PermissibleStemForceAndTheSoftSeatCap)
{
    // kd 16, 20 C: sigma 442, core 14.16:
    // F = pi/4 * 14.16^2 * 442 / 1000 / 1.05 = 66.290204 kN
    TVentilGroessen v = grundventil();
    EXPECT_NEAR(calc::ZulStangenkraft(v, 0.0), 66.290204434, 1e-8);
    // a given stress replaces the curve: pi/4 * 14.16^2 * 100 / 1000 / 1.05
    EXPECT_NEAR(calc::ZulStangenkraft(v, 100.0), 14.997783809, 1e-8);
    // soft seat (q < 1): 0.2261 * 50 = 11.305 kN caps the 66.29
    v.q = 0.3;
    EXPECT_NEAR(calc::ZulStangenkraft(v, 0.0), 11.305, 1e-12);
    v.q = 1.0;
    EXPECT_NEAR(calc::ZulStangenkraft(v, 0.0), 66.290204434, 1e-8);
    // the cap only lowers: a thin stem below it keeps its own strength
    v.q = 0.3;
    EXPECT_NEAR(calc::ZulStangenkraft(v, 5.0), 0.749889190, 1e-8); // 14.99778 / 20
}

TEST(Antriebskraefte, SpringAndAirBySpringAction)
{
    // 240 cm2, bench 0.4 .. 2.0 bar, supply 4 bar:
    // spring 240 * 0.4 * 0.01 = 0.96 kN, air 240 * (4 - 2) * 0.01 = 4.8 kN
    EXPECT_DOUBLE_EQ(calc::EinfahrKraft(240, 0.4, 2.0, 4.0, -1, 1), 4.8);
    EXPECT_DOUBLE_EQ(calc::AusfahrKraft(240, 0.4, 2.0, 4.0, -1, 1), 0.96);
    EXPECT_DOUBLE_EQ(calc::EinfahrKraft(240, 0.4, 2.0, 4.0, 1, 1), 0.96);
    EXPECT_DOUBLE_EQ(calc::AusfahrKraft(240, 0.4, 2.0, 4.0, 1, 1), 4.8);
    EXPECT_DOUBLE_EQ(calc::AusfahrKraft(240, 0.4, 2.0, 4.0, 1, 2), 9.6);
    // supply below the bench end: no air force
    EXPECT_EQ(calc::EinfahrKraft(240, 0.4, 2.0, 1.5, -1, 1), 0.0);
}

TEST(MaxDifferenzdruck, EveryBranchOfTheCaseTree)
{
    // Forces in N: Rp = 2 pi 16 = 100.531, Re = 1 pi 50 = 157.080,
    // Gw = 9.8067, Bn = 800 (B 0.8 kN), Fbn = 300 (F_B 0.3 kN), Fb = 200.
    // p1 - 1.0132 = 10, 1.0132 - p2 = -1. Actuator: Fein 3 kN, Faus 5 kN.
    TVentilGroessen basis = grundventil();
    basis.p1 = 11.0132;
    basis.p2 = 2.0132;
    basis.mue = 1.0;
    basis.Fb = 200.0;
    TVentilKraefte f;
    f.B = 0.8;
    f.FB = 0.3;

    struct Fall {
        const char* name;
        int sigmaS, e, b;
        double Ab, sb, Fein, Faus, zul;
        double erwartet;
    };
    const Fall faelle[] = {
        // (-1 * 201.062 + 10 (5000 - 100.531 - 0 - 9.8067 - 800)) / 1963.495
        {"open, unbalanced, no bellows", 1, 0, 0, 0.0, 50.0, 3.0, 5.0, 100.0, 20.726079239},
        // stem force limit 4 kN: Fa = 4000 in the same formula
        {"open, unbalanced, limited", 1, 0, 0, 0.0, 50.0, 3.0, 5.0, 4.0, 15.633121060},
        // bellows smaller than the seat: (-201.062 + 10 (5000 - 100.531 - 300 - 9.8067 - 800)) / 1963.495
        {"open, unbalanced, small bellows", 1, 0, 1, 1000.0, 50.0, 3.0, 5.0, 100.0, 19.198191785},
        // bellows over the seat: (-2500 + 10 (5000 - 100.531 - 9.8067 - 800 - 200)) / (1963.495 - 201.062 + 2500)
        {"open, unbalanced, large bellows", 1, 0, 1, 2500.0, 50.0, 3.0, 5.0, 100.0, 8.538930527},
        // bellows code 2 takes the bellows formula at any area
        {"open, unbalanced, bellows code 2", 1, 0, 2, 1000.0, 50.0, 3.0, 5.0, 100.0, 13.718565042},
        // Fa = Fein: (1963.495 * 2.0132 + 10 (3000 - 100.531 - 9.8067) - 1.0132 * 201.062) / 1762.433 - 2.0132
        {"close, unbalanced, no bellows", -1, 0, 0, 0.0, 50.0, 3.0, 5.0, 100.0, 16.509948110},
        // (1963.495 * 2.0132 + 1.0132 (1000 - 402.124) + 10 (3000 - 100.531 - 9.8067 - 200)) / (1963.495 - 402.124 + 1000) - 2.0132
        {"close, unbalanced, bellows", -1, 0, 1, 1000.0, 50.0, 3.0, 5.0, 100.0, 10.267447229},
        // V = 5000 - 100.531 - 157.080 - 9.8067 - 800; (-201.062 + 10 V) / 201.062
        {"open, balanced, no bellows", 1, 1, 0, 0.0, 50.0, 3.0, 5.0, 100.0, 194.590617564},
        // (-1000 + 10 (V - 200)) / 1000
        {"open, balanced, bellows", 1, 1, 1, 1000.0, 50.0, 3.0, 5.0, 100.0, 36.325827024},
        // D1 = (10 * 201.062 + 10 (3000 - 100.531 - 157.080 - 9.8067)) / 201.062 = 145.908
        // D2 = (-201.062 + 10 (5000 - 100.531 - 157.080 - 9.8067 - 800)) / 201.062 = 194.591
        {"close, balanced, holding shut is weaker", -1, 1, 0, 0.0, 50.0, 3.0, 5.0, 100.0, 145.907513905},
        // Fein 5, Faus 3: D1 = 245.379, D2 = 95.119
        {"close, balanced, holding open is weaker", -1, 1, 0, 0.0, 50.0, 5.0, 3.0, 100.0, 95.118778132},
        // W = 1000 - 402.124: D1 = 11.0132 - (1.0132 W + 10 (3000 - 100.531 - 157.080 - 200 - 9.8067)) / W
        //   = -32.360; D2 = (-1000 + 10 (5000 - ... - 200 - 9.8067 - 800)) / 1000 = 36.326
        {"close, balanced, bellows", -1, 1, 1, 1000.0, 50.0, 3.0, 5.0, 100.0, -32.359654977},
        {"other balancing code", 1, 2, 0, 0.0, 50.0, 3.0, 5.0, 100.0, 0.0},
        // seat 10 under stem 16, Re = pi 10, Fa = Faus also with flow to close:
        // (-201.062 + 10 (5000 - 100.531 - 31.416 - 9.8067 - 800)) / 201.062
        {"stem over seat, flow to close", -1, 0, 0, 0.0, 10.0, 3.0, 5.0, 100.0, 200.840617564},
        // bellows 50 < seat 78.54, open, balanced: (-50 + 10 (5000 - 100.531 - 9.8067 - 800 - 200)) / 201.062
        {"stem over seat, small bellows, balanced", 1, 1, 1, 50.0, 10.0, 3.0, 5.0, 100.0, 193.207254022},
        // the same over Ab when unbalanced
        {"stem over seat, small bellows, unbalanced", 1, 0, 1, 50.0, 10.0, 3.0, 5.0, 100.0, 776.932467017},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        TVentilGroessen v = basis;
        v.sigmaS = c.sigmaS;
        v.e = c.e;
        v.b = c.b;
        v.Ab = c.Ab;
        v.sb = c.sb;
        EXPECT_NEAR(calc::MaxDifferenzdruck(v, f, c.Fein, c.Faus, c.zul), c.erwartet, 1e-8);
    }
}

TEST(MaxDifferenzdruck, EqualAreasFallOnTheSideOfTheCaseTreeAsWritten)
{
    // The areas compare strictly on one side and not on the other; where
    // they are equal the formulas jump. Same forces as the tree above.
    TVentilGroessen basis = grundventil();
    basis.p1 = 11.0132;
    basis.p2 = 2.0132;
    basis.mue = 1.0;
    basis.Fb = 200.0;
    TVentilKraefte f;
    f.B = 0.8;
    f.FB = 0.3;
    const auto flaeche = [](double d) { return std::numbers::pi / 4.0 * d * d; };

    struct Fall {
        const char* name;
        int sigmaS, e, b;
        double Ab, sb;
        double erwartet;
    };
    const Fall faelle[] = {
        // stem as wide as the seat counts as wider: Fa = Faus although the
        // flow closes, (-201.062 + 10 (5000 - 100.531 - 50.265 - 9.8067 - 800)) / 201.062
        {"stem as wide as the seat", -1, 0, 0, 0.0, 16.0, 199.903117564},
        // bellows exactly the seat area takes the bellows formula:
        // (-1963.495 + 10 (5000 - 100.531 - 9.8067 - 800 - 200)) / (1963.495 - 201.062 + 1963.495)
        {"bellows as large as the seat", 1, 0, 1, flaeche(50.0), 50.0, 9.912461848},
        // stem over seat, balanced, open: a bellows of exactly the seat
        // area is not smaller, so over Ab: (-78.540 + 10 (5000 - ... - 200)) / 78.540
        {"stem over seat, bellows as large as the seat", 1, 1, 1, flaeche(10.0), 10.0, 494.247190070},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        TVentilGroessen v = basis;
        v.sigmaS = c.sigmaS;
        v.e = c.e;
        v.b = c.b;
        v.Ab = c.Ab;
        v.sb = c.sb;
        EXPECT_NEAR(calc::MaxDifferenzdruck(v, f, 3.0, 5.0, 100.0), c.erwartet, 1e-8);
    }

    // The same seams in the forces: a stem as wide as the seat carries
    // (P1 - P0) a_kd whatever the flow, (1100000 - 101320) 201.062e-6 / 1000;
    // a bellows of the seat area sees p1, not p2.
    TVentilGroessen gleich = grundventil();
    gleich.sb = 16.0;
    gleich.sigmaS = -1;
    EXPECT_NEAR(calc::Unwuchtkraft(gleich), 0.2007965281, kTol);
    TVentilGroessen balg = grundventil();
    balg.b = 1;
    balg.Ab = flaeche(50.0);
    balg.Fb = 200.0;
    // ((1963.495 - 201.062) e-6 * 998680 + 200) / 1000
    EXPECT_NEAR(calc::Balgkraft(balg), 1.9601070665, kTol);
}

TEST(Antriebsbedarf, SignalPressuresReservesAndFriction)
{
    // S = |D| + |F_B| + |G| = 0.1 + 0.3 + 0.01 = 0.41 kN on 240 cm2
    TVentilKraefte f;
    f.E = 1.0;
    f.D = 0.1;
    f.B = 0.8;
    f.FB = 0.3;
    f.G = 0.01;
    // spring extends: (S + B + E) / A * 110 = 2.21 / 240 * 110; air (S + 0) / A * 110
    EXPECT_NEAR(calc::FederdruckBedarf(f, 240.0, -1), 1.012916667, 1e-9);
    EXPECT_NEAR(calc::LuftdruckBedarf(f, 240.0, -1), 0.187916667, 1e-9);
    EXPECT_NEAR(calc::FederdruckBedarf(f, 240.0, 1), 0.187916667, 1e-9);
    EXPECT_NEAR(calc::LuftdruckBedarf(f, 240.0, 1), 1.012916667, 1e-9);
    // Reibungsanteil = 0.1 * 20000 / (1.6 * 240)
    EXPECT_NEAR(calc::Reibungsanteil(f, 0.4, 2.0, 240.0), 5.208333333, 1e-9);
    // Reserves: 4.8 / (0.1 + 0.01 + 0.3) with the bellows when the spring
    // extends, 4.8 / 0.11 without; extending 0.96 / (0.41 + 0.8 + 1.0)
    EXPECT_NEAR(calc::ReserveEinfahren(f, 4.8, -1), 11.707317073, 1e-9);
    EXPECT_NEAR(calc::ReserveEinfahren(f, 4.8, 1), 43.636363636, 1e-9);
    EXPECT_NEAR(calc::ReserveAusfahren(f, 0.96), 0.434389140, 1e-9);

    // A negative unbalance: the spring retracting the stem needs |E| and
    // not the seat load; (0.41 + 0.5) / 240 * 110. Air: (0.41 + 0.8) / 240 * 110
    f.E = -0.5;
    EXPECT_NEAR(calc::FederdruckBedarf(f, 240.0, 1), 0.417083333, 1e-9);
    EXPECT_NEAR(calc::LuftdruckBedarf(f, 240.0, 1), 0.554583333, 1e-9);
    // 0.96 / (0.11 + 0.5); extending without E: 0.96 / 1.21
    EXPECT_NEAR(calc::ReserveEinfahren(f, 0.96, 1), 1.573770492, 1e-9);
    EXPECT_NEAR(calc::ReserveAusfahren(f, 0.96), 0.793388430, 1e-9);
}

// The whole calculation on a block whose cells are its own members.
struct Antrieb {
    double Balgflaeche = 0, Balgkraft = 0, Entlastungsreibung = 0;
    std::array<double, 14> aus{};
    TAntriebssteuerungParameter par;

    static constexpr double kUnberuehrt = -12345.0;

    Antrieb()
    {
        aus.fill(kUnberuehrt);
        par.FTC = 0;
        par.Entlastet = 0;
        par.MitBalg = 0;
        par.Ausfahrend = 1;
        par.Sitzbohrung = 50.0;
        par.Stangendurchmesser = 16.0;
        par.Hub = 30.0;
        par.BewegteMasse = 1.0;
        par.Balgflaeche = &Balgflaeche;
        par.Balgkraft = &Balgkraft;
        par.P1max = 11.0;
        par.P2min = 1.0132;
        par.T1max = 120.0;
        par.Membranflaeche = 700.0;
        par.FederbereichAnfang = 0.4;
        par.FederbereichEnde = 2.0;
        par.Zuluftdruck = 6.0;
        par.Stopfbuchsreibung = 2.0;
        par.Sitzkraftbeiwert = 5.0;
        par.Entlastungsreibung = &Entlastungsreibung;
        double* z = aus.data();
        par.Stellkraft = z++;
        par.ZulStangenkraft = z++;
        par.EinfahrKraft = z++;
        par.AusfahrKraft = z++;
        par.FederdruckBedarf = z++;
        par.LuftdruckBedarf = z++;
        par.MaxDifferenzdruck = z++;
        par.ReserveEinfahren = z++;
        par.ReserveAusfahren = z++;
        par.Reibungsanteil = z++;
        par.Stellzeit1 = z++;
        par.Stellzeit2 = z++;
        par.Stellzeit3 = z++;
        par.Stellzeit4 = z++;
    }
    Antrieb(const Antrieb&) = delete;

    std::array<double, 14> rechne()
    {
        EXPECT_EQ(calc::Antriebssteuerung(par), 1);
        return aus;
    }
};

TEST(Antriebssteuerung, FlagsClearTheCallersCellsBeforeUse)
{
    Antrieb ohne;
    const auto referenz = ohne.rechne();

    // An unbalanced plug has no balancing seal, a plug without bellows no
    // bellows: the cells are cleared and nothing of them enters a result.
    Antrieb mitWerten;
    mitWerten.Entlastungsreibung = 5.0;
    mitWerten.Balgflaeche = 1000.0;
    mitWerten.Balgkraft = 300.0;
    EXPECT_EQ(mitWerten.rechne(), referenz);
    EXPECT_EQ(mitWerten.Entlastungsreibung, 0.0);
    EXPECT_EQ(mitWerten.Balgflaeche, 0.0);
    EXPECT_EQ(mitWerten.Balgkraft, 0.0);

    // The balanced plug keeps and uses its seal friction.
    Antrieb entlastet;
    entlastet.par.Entlastet = 1;
    entlastet.Entlastungsreibung = 1.0;
    const auto e = entlastet.rechne();
    EXPECT_EQ(entlastet.Entlastungsreibung, 1.0);
    // Stellkraft = B + D + G + E = 0.785398 + pi (32 + 50) / 1000 + 0.0098067 + 0.200797
    EXPECT_NEAR(e[0], 1.253612, 1e-6);
}

TEST(Antriebssteuerung, FlowCodeOtherThanOneMeansFlowToOpen)
{
    Antrieb null;
    Antrieb zwei;
    zwei.par.FTC = 2;
    Antrieb eins;
    eins.par.FTC = 1;
    EXPECT_EQ(zwei.rechne(), null.rechne());
    EXPECT_NE(eins.rechne(), null.rechne());
}

TEST(Antriebssteuerung, SeatOfSixCountsAsEight)
{
    Antrieb sechs, acht, knapp;
    sechs.par.Sitzbohrung = 6.0;
    acht.par.Sitzbohrung = 8.0;
    knapp.par.Sitzbohrung = 6.01;
    for (Antrieb* a : {&sechs, &acht, &knapp}) {
        a->par.Stangendurchmesser = 4.0;
        a->par.Sitzkraftbeiwert = 0.5; // soft seat: the cap 0.2261 sb shows the bore
    }
    const auto s = sechs.rechne();
    EXPECT_EQ(s, acht.rechne());
    EXPECT_NE(s, knapp.rechne());
    EXPECT_NEAR(s[1], 0.2261 * 8.0, 1e-12);
}

TEST(Antriebssteuerung, NoStrokingTimesWithoutAirCapacities)
{
    Antrieb a;
    // Never read when a capacity is missing: comparing a NaN would trap.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    a.par.LuftleistungFuellen = 0.0;
    a.par.LuftleistungEntlueften = 50.0;
    a.par.LeitungslaengeFuellen = nan;
    a.par.LeitungsweiteFuellen = nan;
    a.par.LeitungslaengeEntlueften = nan;
    a.par.LeitungsweiteEntlueften = nan;
    std::array<double, 14> r;
    {
        platform::FpGuard guard;
        r = a.rechne();
    }
    for (int i = 10; i < 14; ++i)
        EXPECT_EQ(r[i], 0.0) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(r[i], Antrieb::kUnberuehrt) << i;

    Antrieb b;
    b.par.LuftleistungFuellen = 50.0;
    b.par.LuftleistungEntlueften = 50.0;
    const auto t = b.rechne();
    for (int i = 10; i < 14; ++i)
        EXPECT_GT(t[i], 0.0) << i;
}

// The stroking times through the whole call, with the air lines: numbers
// worked by hand from the formulas (a short script outside the program).
// The valve of the fixture gives E 1.960904, D 0.100531, F_B 0, G 0.009807
// kN; the spring extends the stem. Lines 8 mm x 1500 mm and 10 mm x 900 mm
// pass 0.796366 and 1.876771 m3/h, so the paths of 45 and 55 m3/h behind them
// are left with Qf 0.796240835396 and Qv 1.87567968497 m3/h; without lines
// the paths' own 30 m3/h count.
TEST(Antriebssteuerung, StrokingTimesThroughTheLinesWorkedByHand)
{
    struct Fall {
        const char* name;
        int doppelt;
        double Qf, df, lf, Qv, dv, lv;
        double zeit[4];
    };
    const Fall faelle[] = {
        {"with lines", 0, 45, 8, 1500, 55, 10, 900,
         {0.391758665293, 0.704636502307, 0.40485441793, 0.819014950692}},
        {"double diaphragm with lines", 1, 45, 8, 1500, 55, 10, 900,
         {0.810446259237, 1.27649289584, 0.862456088726, 1.62797618157}},
        {"no lines", 0, 30, 0, 0, 30, 0, 0,
         {0.0103978082309, 0.0440557457556, 0.0107453873316, 0.0512069901568}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Antrieb a;
        a.par.DoppelteFlaeche = f.doppelt;
        a.par.LuftleistungFuellen = f.Qf;
        a.par.LeitungsweiteFuellen = f.df;
        a.par.LeitungslaengeFuellen = f.lf;
        a.par.LuftleistungEntlueften = f.Qv;
        a.par.LeitungsweiteEntlueften = f.dv;
        a.par.LeitungslaengeEntlueften = f.lv;
        const auto r = a.rechne();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(r[10 + i], f.zeit[i], 1e-9 * f.zeit[i]) << "Stellzeit" << i + 1;
    }
}

TEST(Antriebssteuerung, ZeroAreaOrBenchSpanFaultsAfterTheValveResults)
{
    struct Fall {
        const char* name;
        double flaeche, anfang, ende;
    };
    const Fall faelle[] = {
        {"zero diaphragm area", 0.0, 0.4, 2.0},
        {"zero bench span", 700.0, 1.0, 1.0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Antrieb a;
        a.par.Membranflaeche = c.flaeche;
        a.par.FederbereichAnfang = c.anfang;
        a.par.FederbereichEnde = c.ende;
        {
            platform::FpGuard guard;
            EXPECT_THROW(calc::Antriebssteuerung(a.par), platform::FloatingPointFault);
        }
        // Stellkraft, ZulStangenkraft and MaxDifferenzdruck came first.
        EXPECT_NEAR(a.aus[0], 0.785398 + 0.100531 + 0.0098067 + 1.960904, 1e-6);
        EXPECT_NE(a.aus[1], Antrieb::kUnberuehrt);
        EXPECT_NE(a.aus[6], Antrieb::kUnberuehrt);
        for (int i : {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13})
            EXPECT_EQ(a.aus[i], Antrieb::kUnberuehrt) << i;
    }
}

} // namespace
