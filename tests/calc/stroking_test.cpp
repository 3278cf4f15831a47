// Stroking times of the pneumatic actuator: dead volumes, air-path
// capacities and the assembled times.

#include "calc/stroking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using calc::TStellzeitEingaben;

TEST(Totvolumen, ListedSizesCurveAndStraightLine)
{
    struct Fall {
        double A, s;
        int k;
        double V;
    };
    const Fall faelle[] = {
        {240.0, 15.0, 1, 0.423},
        {240.0, 10.0, 1, 0.543},     // 0.423 + (15 - 10) * 240 * 0.0001
        {240.9, 15.0, 1, 0.423},     // by the whole part of the area
        {80.0, 15.0, 1, 0.13044},    // 0.1269 + 0.00118 * 3
        {1400.0, 60.0, 1, 6.1943},   // 5.7386 + 0.1519 * 3, off the curve
        {500.0, 10.0, 1, 1.5348571428571428}, // 0.688 + 1.976 * 150 / 350, no travel term
        {100.0, 15.0, 1, 0.16701},   // 0.13044 + 0.29256 * 20 / 160
        {3000.0, 120.0, 1, 5.7692606}, // 0.0019118602 * 3000 + 0.03368 = 5.76926
        {240.0, 15.0, 2, 0.846},     // a double diaphragm counts twice
        // Around 2800 cm2: the curve from 2100 rises to the listed 20.0,
        // which the listed size keeps; the straight line starts above it.
        {2799.5, 120.0, 1, 19.994285714285714}, // 12 + 8 * 699.5 / 700
        {2800.0, 120.0, 1, 20.0},
        {2800.0, 100.0, 1, 25.6},    // 20 + 20 * 2800 * 0.0001
        {2801.0, 120.0, 1, 5.3888004202},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("A " + std::to_string(f.A) + " s " + std::to_string(f.s));
        EXPECT_NEAR(calc::Totvolumen(f.A, f.s, f.k), f.V, 1e-9);
    }
}

TEST(Luftweg, LineCapacityAndSeriesConnection)
{
    // d 6 mm, l 1000 mm: lambda = 1 / (2 lg(100 + 1.74))^2 = 0.062035,
    // Q = 3600 pi/4 sqrt(200) sqrt(0.006^5 / (lambda * 1)) = 0.447682 m3/h
    EXPECT_NEAR(calc::Leitungsleistung(6.0, 1000.0), 0.447681623, 1e-9);
    EXPECT_EQ(calc::Leitungsleistung(0.0, 1000.0), 0.0);
    EXPECT_EQ(calc::Leitungsleistung(6.0, 0.0), 0.0);

    EXPECT_EQ(calc::Reihenleistung(50.0, 0.0), 50.0);
    EXPECT_NEAR(calc::Reihenleistung(50.0, 50.0), 50.0 / std::sqrt(2.0), 1e-12);
    EXPECT_EQ(calc::Reihenleistung(-5.0, 5.0), 0.0);
}

// A 700 cm2 actuator, 30 mm travel, bench 0.4 .. 2.0 bar, 6 bar supply,
// on a 50 mm seat with a 16 mm stem at 11 bar.
TStellzeitEingaben antrieb(int sigmaA, double Q)
{
    calc::TVentilGroessen v;
    v.sb = 50.0;
    v.kd = 16.0;
    v.m = 0.5;
    v.p1 = 11.0;
    v.p2 = 1.0132;
    v.mup = 2.0;
    v.q = 5.0;
    TStellzeitEingaben e;
    e.kraefte = calc::VentilKraefte(v);
    e.Membranflaeche = 700.0;
    e.Hub = 30.0;
    e.X2 = 0.4;
    e.X3 = 2.0;
    e.ps = 6.0;
    e.sigmaA = sigmaA;
    e.Qf = Q;
    e.Qv = Q;
    return e;
}

TEST(Stellzeiten, PositiveAndFallingAsTheCapacitiesGrow)
{
    for (int sigmaA : {-1, 1}) {
        SCOPED_TRACE(sigmaA);
        const calc::TStellzeiten klein = calc::Stellzeiten(antrieb(sigmaA, 20.0));
        const calc::TStellzeiten gross = calc::Stellzeiten(antrieb(sigmaA, 40.0));
        const double k[] = {klein.Stellzeit1, klein.Stellzeit2, klein.Stellzeit3, klein.Stellzeit4};
        const double g[] = {gross.Stellzeit1, gross.Stellzeit2, gross.Stellzeit3, gross.Stellzeit4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_GT(g[i], 0.0) << i;
            // every phase goes with the inverse of its flow term
            EXPECT_NEAR(g[i], k[i] / 2.0, 1e-12 * k[i]) << i;
        }
        // the whole stroke with its dead volume outlasts the stroke alone
        EXPECT_GT(klein.Stellzeit3, klein.Stellzeit1);
        EXPECT_GT(klein.Stellzeit4, klein.Stellzeit2);
    }
}

TEST(Stellzeiten, SpringActionDecidesWhichPhaseIsWhichTime)
{
    for (int sigmaA : {-1, 1}) {
        SCOPED_TRACE(sigmaA);
        const TStellzeitEingaben e = antrieb(sigmaA, 30.0);
        const calc::TLuftgroessen l = calc::Luftgroessen(e);
        const calc::TStellzeiten z = calc::Stellzeiten(e);
        const double fuellen = calc::FuellzeitHub(l);
        const double entlueften = calc::EntlueftzeitHub(l);
        if (sigmaA == -1) {
            EXPECT_EQ(z.Stellzeit1, fuellen);
            EXPECT_EQ(z.Stellzeit2, entlueften);
            EXPECT_EQ(z.Stellzeit3, fuellen + calc::FuellzeitTotvolumen(l));
            EXPECT_EQ(z.Stellzeit4, calc::EntlueftzeitTotvolumen(l) + entlueften);
        } else {
            EXPECT_EQ(z.Stellzeit1, entlueften);
            EXPECT_EQ(z.Stellzeit2, fuellen);
            EXPECT_EQ(z.Stellzeit3, entlueften + calc::EntlueftzeitNachlauf(l));
            EXPECT_EQ(z.Stellzeit4, calc::FuellzeitNachlauf(l) + fuellen);
        }
    }
}

TEST(Stellzeiten, PressuresOfStartAndEndOfMotion)
{
    // E 1.960904, D 0.100531, F_B 0, G 0.004903 kN on 700 cm2:
    // spring retracts: pA(+1) = 0.4 + 100/700 (E - G) + 100 D / 700
    //                         = 0.4 + 0.279429 + 0.014362 = 0.693790
    //                  pE(-1) = 2.0 + 0.279429 - 0.014362 = 2.265067
    // spring extends:  pA(+1) = 0.4 - 0.279429 + 0.014362 = 0.134933
    TStellzeitEingaben e = antrieb(1, 30.0);
    EXPECT_NEAR(calc::DruckBewegungsanfang(e, 700.0, 1), 0.693790, 1e-6);
    EXPECT_NEAR(calc::DruckBewegungsende(e, 700.0, -1), 2.265067, 1e-6);
    e.sigmaA = -1;
    EXPECT_NEAR(calc::DruckBewegungsanfang(e, 700.0, 1), 0.134933, 1e-6);
}

// The air terms and the six phases against numbers worked by hand (a short
// script of the written formulas, outside the program) from the inputs of
// each row. The rows reach every branch of the critical split: filling
// starts below and above 0.3 P, venting ends below p0 / 0.3, between the
// start and the end of motion, and above both.
TEST(Stellzeiten, AirTermsAndPhasesWorkedByHand)
{
    struct Eingabe {
        double A;
        int k;
        double s, X2, X3, ps;
        int sigmaA;
        calc::TVentilKraefte kraefte; // E, D, B, F_B, G
        double Qf, Qv;
    };
    struct Fall {
        const char* name;
        Eingabe e;
        double luft[9];   // c, Z2, Z1 filling, Z1 venting, G, K, H, K1, K2
        double phase[6];  // phases 1 to 6
        double zeit[4];   // Stellzeit1 to Stellzeit4
    };
    const Fall faelle[] = {
        {"700 cm2, spring retracts",
         {700, 1, 30, 0.4, 2, 6, 1, {1.96, 0.1, 0, 0, 0.005}, 30, 30},
         {373333.333333, 2.625e-08, 0.0004238625, 0.0004613625, 202.459617273,
          0.241757691191, 6.78991724449e-07, 0.00177863739669, 0.000639226239669},
         {0.00182152487848, 0.0118933917183, 0.031498842513, 0.0254267573407, 0.0341169815512, 0.0176493877801},
         {0.0341169815512, 0.0118933917183, 0.0595437388919, 0.0433922342313}},
        {"2 x 240 cm2, travel 10 below the rated 15, spring extends",
         {240, 2, 10, 0.2, 1, 4, -1, {0.5, 0.05, 0, 0.1, 0.002}, 20, 12},
         {384000, 1.2e-08, 0.00042658, 0.00043908, 114.11600409,
          0.0967030764764, 9.49873286904e-07, 0.000605662809917, 0.000499646280992},
         {0.000194782212547, 0.00416110752214, 0.0170225510371, 0.0276781560353, 0.0298730087584, 0.00568550571773},
         {0.00416110752214, 0.0298730087584, 0.00435588973468, 0.0355585144761}},
        {"500 cm2 off the list, venting ends above p0/0.3",
         {500, 1, 20, 1, 3, 5, 1, {-0.7, 0.2, 0, 0.3, 0.01}, 25, 40},
         {500000, 1e-08, 0.000609257142857, 0.000649257142857, 156.225483635,
          0.322343588255, 7.91908594742e-07, 0.000247121605667, 0.000673969303424},
         {0.00182622887613, 0.0115925791681, 0.0155415129085, 0.00578272073373, 0.0147644730155, 0.0081242503521},
         {0.0147644730155, 0.0115925791681, 0.0205471937493, 0.0271340920766}},
        {"350 cm2, bench above both splits",
         {350, 1, 15, 2.6, 3.4, 6, -1, {0.3, 0.08, 0, 0, 0.003}, 10, 10},
         {186666.666667, 1.3125e-08, -0.001642475, -0.001612475, 67.4865390909,
          0.0805858970637, 6.78991724449e-07, 0.00256491528926, -0.00135598347107},
         {0.00545796184986, 0.00961548474951, 0.0198040383684, 0.0122164027768, 0.0155493973467, 0.0251966797393},
         {0.00961548474951, 0.0155493973467, 0.0150734465994, 0.040746077086}},
    };
    const auto nah = [](double ist, double soll, const char* was) {
        EXPECT_NEAR(ist, soll, 1e-9 * std::fabs(soll)) << was;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TStellzeitEingaben e;
        e.kraefte = f.e.kraefte;
        e.Membranflaeche = f.e.A;
        e.k = f.e.k;
        e.Hub = f.e.s;
        e.X2 = f.e.X2;
        e.X3 = f.e.X3;
        e.ps = f.e.ps;
        e.sigmaA = f.e.sigmaA;
        e.Qf = f.e.Qf;
        e.Qv = f.e.Qv;
        const calc::TLuftgroessen l = calc::Luftgroessen(e);
        nah(l.c, f.luft[0], "c");
        nah(l.Z2, f.luft[1], "Z2");
        nah(l.Z1Fuellen, f.luft[2], "Z1 filling");
        nah(l.Z1Entlueften, f.luft[3], "Z1 venting");
        nah(l.G, f.luft[4], "G");
        nah(l.K, f.luft[5], "K");
        nah(l.H, f.luft[6], "H");
        nah(l.K1, f.luft[7], "K1");
        nah(l.K2, f.luft[8], "K2");
        nah(calc::FuellzeitTotvolumen(l), f.phase[0], "phase 1");
        nah(calc::FuellzeitHub(l), f.phase[1], "phase 2");
        nah(calc::FuellzeitNachlauf(l), f.phase[2], "phase 3");
        nah(calc::EntlueftzeitNachlauf(l), f.phase[3], "phase 4");
        nah(calc::EntlueftzeitHub(l), f.phase[4], "phase 5");
        nah(calc::EntlueftzeitTotvolumen(l), f.phase[5], "phase 6");
        const calc::TStellzeiten z = calc::Stellzeiten(e);
        nah(z.Stellzeit1, f.zeit[0], "Stellzeit1");
        nah(z.Stellzeit2, f.zeit[1], "Stellzeit2");
        nah(z.Stellzeit3, f.zeit[2], "Stellzeit3");
        nah(z.Stellzeit4, f.zeit[3], "Stellzeit4");
    }
}

} // namespace
