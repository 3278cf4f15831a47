// Which noise method runs for which medium code, what each method writes,
// the repeat pass with valve kind 0 and cells that the caller shares
// between several result parameters.

#include "calc/noise.h"
#include "platform/fpguard.h"
#include "alter_wert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using calc::NoiseSizingValues;
using calc::VentilParams;

using sizingtest::kStale;

// Every cell the noise routines read or write, wired into a VentilParams.
struct Fall {
    // Inputs.
    int32_t Stroemungszustand = 0;
    double VolumenstromFluessig = 0, Massenstrom = 0, P2 = 0, XF = 0, X = 0, Kv = 0, Nennweite = 0,
           Sitzbohrung = 0, XFz = 0, FL = 0, XT = 0, Fd = 0, Schallgeschwindigkeit = 0, D1 = 0, D2 = 0,
           KvNenn = 0, Dichte2 = 0, Fp = 1;
    // Results, all stale on entry.
    double r47 = kStale, r48 = kStale, r49 = kStale, r50 = kStale, r51 = kStale, r52 = kStale, r53 = kStale,
           r54 = kStale, r61 = kStale, r62 = kStale, r63 = kStale, r64 = kStale, r84 = kStale, r97 = kStale,
           r99 = kStale, r100 = kStale, r104 = kStale, r105 = kStale, r106 = kStale;
    int32_t r98 = -7;
    double iec[7] = {kStale, kStale, kStale, kStale, kStale, kStale, kStale};
    double A[10], B[10];

    VentilParams p;
    NoiseSizingValues s;

    Fall()
    {
        for (int i = 0; i < 10; ++i)
            A[i] = B[i] = kStale;
        p.Stroemungszustand = &Stroemungszustand;
        p.VolumenstromFluessig = &VolumenstromFluessig;
        p.Massenstrom = &Massenstrom;
        p.P2 = &P2;
        p.DruckverhaeltnisXF = &XF;
        p.DruckverhaeltnisX = &X;
        p.Kv = &Kv;
        p.Nennweite = &Nennweite;
        p.Sitzbohrung = &Sitzbohrung;
        p.XFz = &XFz;
        p.FL = &FL;
        p.XT = &XT;
        p.Fd = &Fd;
        p.Schallgeschwindigkeit = &Schallgeschwindigkeit;
        p.D1 = &D1;
        p.D2 = &D2;
        p.KvNenn = &KvNenn;
        p.Dichte2 = &Dichte2;
        p.Fp = &Fp;
        p.LpVDMA79 = &r47;
        p.LpAe1m = &r48;
        p.LWi = &r49;
        p.LWA = &r50;
        p.LpWandIEC = &r51;
        p.LwIEC = &r52;
        p.LpAe1mDiIEC = &r53;
        p.LpAe1mIEC = &r54;
        p.EtaAFluessig = &r61;
        p.EtaBFluessig = &r62;
        p.EtaAGas = &r63;
        p.EtaBGas = &r64;
        p.KlassenExponent = &r84;
        p.PegelAbstand = &r97;
        p.StroemungsbereichIEC = &r98;
        p.Spitzenfrequenz = &r99;
        p.Wirkungsgradpegel = &r100;
        p.GeschwMach = &r104;
        p.DeltaL = &r105;
        p.KDN = &r106;
        for (int i = 0; i < 7; ++i)
            p.IECFluessig[i] = &iec[i];
        p.Isolierung = 0;
        p.Isolierwert = 100;
        p.WandSchallgeschwindigkeit = 5100;
        p.WandDichte = 7800;
        p.Abstand = 1.0;
        p.Normtemperatur = 273.15;
        p.Normdruck = 1.013;
        s.ventilart = 1;
    }
    Fall(const Fall&) = delete;

    // Water through a globe valve Kv 100, DN 100 at the ratio xF.
    void fluessig(int code, double xF)
    {
        p.Mediumkennung = code;
        p.Ventilart = 1;
        p.T1 = 293.15;
        p.P1 = 10;
        p.Dampfdruck = 0.5;
        P2 = 10 - xF * 9.5;
        XF = X = xF;
        Stroemungszustand = xF >= 1 ? 4 : xF >= 0.35 ? 1 : 0;
        p.Dichte1 = Dichte2 = 998;
        Schallgeschwindigkeit = 1400;
        XFz = 0.35;
        FL = 0.9;
        Fd = 1.0;
        Kv = 100;
        p.Kvs = 100;
        Massenstrom = 9.98e4;
        VolumenstromFluessig = 100;
        Nennweite = 100;
        Sitzbohrung = 60;
        D1 = D2 = 100;
        p.RohrInnendurchmesser = 107.1;
        p.Wanddicke = 3.6;
        s.FLP = 0.9;
        s.FF = 0.95;
    }

    // Air through a globe valve Kv 50, DN 50 at the ratio x.
    void gas(int code, double x)
    {
        p.Mediumkennung = code;
        p.Ventilart = 1;
        p.T1 = 293;
        p.P1 = 10;
        P2 = 10 * (1 - x);
        XF = X = x;
        p.Dichte1 = 11.9;
        Dichte2 = 8.8;
        p.Isentropenexponent = 1.4;
        p.Normdichte = 1.293;
        p.Realgasfaktor2 = 1.0;
        Massenstrom = 5000;
        Kv = 50;
        p.Kvs = 50;
        Nennweite = 50;
        Sitzbohrung = 40;
        FL = 0.9;
        Fd = 1.0;
        Schallgeschwindigkeit = 343;
        D1 = D2 = 50;
        p.RohrInnendurchmesser = 54.5;
        p.Wanddicke = 2.9;
        s.FLP = 0.9;
        s.xTP = 0.7;
        s.Y = 0.857;
        s.machAustritt = s.machRohr = 0.3;
    }

    void rechne()
    {
        platform::FpGuard guard;
        calc::noise::runNoise(p, s, A, B);
    }

    // The result parameters that the call changed.
    std::set<std::string> geschrieben() const
    {
        const std::map<std::string, double> zellen = {
            {"47", r47},   {"48", r48},   {"49", r49},   {"50", r50},   {"51", r51},   {"52", r52},
            {"53", r53},   {"54", r54},   {"61", r61},   {"62", r62},   {"63", r63},   {"64", r64},
            {"84", r84},   {"97", r97},   {"99", r99},   {"100", r100}, {"104", r104}, {"105", r105},
            {"106", r106}, {"111", iec[0]}, {"112", iec[1]}, {"113", iec[2]}, {"114", iec[3]},
            {"115", iec[4]}, {"116", iec[5]}, {"117", iec[6]}};
        std::set<std::string> erg;
        for (const auto& [name, wert] : zellen)
            if (wert != kStale)
                erg.insert(name);
        if (r98 != -7)
            erg.insert("98");
        bool a = false, b = false;
        for (int i = 0; i < 10; ++i) {
            a = a || A[i] != kStale;
            b = b || B[i] != kStale;
        }
        if (a)
            erg.insert("A");
        if (b)
            erg.insert("B");
        return erg;
    }
};

using Namen = std::set<std::string>;

const Namen kVdma79Fluessig = {"47", "105", "106"};
const Namen kVdma79Gas = {"47", "84", "105", "106"};
const Namen kFluessig89 = {"48", "49", "50", "61", "62", "100", "104", "105", "A", "B"};
const Namen kFluessigIEC = {"100", "104", "111", "112", "113", "114", "115", "116", "117", "A", "B"};
const Namen kGasForm = {"48", "49", "50", "63", "64", "100", "104", "A", "B"};
const Namen kGasIEC = {"48", "49", "50", "51", "52", "53", "54", "63", "64", "98", "99", "100", "104", "A", "B"};

TEST(NoiseDispatch, WhichMethodRunsForWhichMediumCode)
{
    struct Erwartet {
        int code;
        bool gas;
        Namen namen;
    } faelle[] = {
        {11, false, kVdma79Fluessig}, {12, false, kFluessig89}, {13, false, kFluessig89},
        {14, false, kFluessigIEC},    {21, true, kVdma79Gas},   {31, true, kVdma79Gas},
        {22, true, kGasForm},         {32, true, kGasForm},     {23, true, kGasForm},
        {33, true, kGasForm},         {24, true, kGasIEC},      {34, true, kGasIEC},
        // Method 0, classes 4 and 5, codes that decode no class.
        {10, false, {}}, {20, true, {}}, {30, true, {}}, {40, true, {}}, {41, false, {}}, {44, true, {}},
        {51, false, {}}, {54, true, {}}, {15, false, {}}, {19, false, {}}, {25, true, {}}, {0, false, {}},
        {9, false, {}},  {99, true, {}}, {-11, false, {}},
    };
    for (const Erwartet& f : faelle) {
        SCOPED_TRACE("Mediumkennung " + std::to_string(f.code));
        Fall fall;
        if (f.gas)
            fall.gas(f.code, 0.3);
        else
            fall.fluessig(f.code, 0.6);
        fall.rechne();
        EXPECT_EQ(fall.geschrieben(), f.namen);
    }
}

TEST(NoiseDispatch, ReferenceExamplesThroughTheDispatch)
{
    struct Beispiel {
        int code;
        bool gas;
        double x;
        double Fall::*zelle;
        double wert;
    } faelle[] = {
        {11, false, 0.2, &Fall::r47, 58.23},   {12, false, 0.3, &Fall::r48, 65.24},
        {13, false, 0.3, &Fall::r48, 50.79},   {12, false, 0.6, &Fall::r49, 105.41},
        {13, false, 1.2, &Fall::r48, 65.57},   {22, true, 0.3, &Fall::r48, 100.01},
        {23, true, 0.1, &Fall::r48, 71.06},    {32, true, 0.6, &Fall::r49, 140.73},
        {33, true, 0.6, &Fall::r48, 100.71},
    };
    for (const Beispiel& b : faelle) {
        SCOPED_TRACE("Mediumkennung " + std::to_string(b.code) + " x " + std::to_string(b.x));
        Fall fall;
        if (b.gas)
            fall.gas(b.code, b.x);
        else
            fall.fluessig(b.code, b.x);
        fall.rechne();
        EXPECT_NEAR(fall.*b.zelle, b.wert, 0.005);
    }

    // IEC 60534-8-4 with its own example mass flow.
    Fall iec;
    iec.fluessig(14, 0.3);
    iec.Massenstrom = 1e5;
    iec.rechne();
    EXPECT_NEAR(iec.iec[0], 64.98, 0.005);
    EXPECT_NEAR(iec.r104, 26.55, 0.005);
}

TEST(NoiseDispatch, IecLiquidReadsTheStyleModifierNotXT)
{
    Fall basis;
    basis.fluessig(14, 0.3);
    basis.Massenstrom = 1e5;
    basis.XT = 0.72;
    basis.rechne();

    Fall andereXT;
    andereXT.fluessig(14, 0.3);
    andereXT.Massenstrom = 1e5;
    andereXT.XT = 0.3;
    andereXT.rechne();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(andereXT.iec[i], basis.iec[i]) << "parameter " << 111 + i;

    Fall anderesFd;
    anderesFd.fluessig(14, 0.3);
    anderesFd.Massenstrom = 1e5;
    anderesFd.XT = 0.72;
    anderesFd.Fd = 0.5;
    anderesFd.rechne();
    EXPECT_NE(anderesFd.iec[4], basis.iec[4]) << "fp,turb follows Fd";
}

TEST(NoiseDispatch, OwnLiquidMethodIgnoresPassedCoefficientsAndCorrection)
{
    Fall leer;
    leer.fluessig(13, 0.6);
    leer.rechne();
    Fall vorbelegt;
    vorbelegt.fluessig(13, 0.6);
    vorbelegt.r61 = -5.0;
    vorbelegt.r62 = 0.9;
    vorbelegt.r105 = 4.0;
    vorbelegt.s.ventilart = 0;
    vorbelegt.rechne();
    EXPECT_EQ(vorbelegt.r48, leer.r48);
    EXPECT_EQ(vorbelegt.r61, leer.r61);
    EXPECT_EQ(vorbelegt.r62, 0.3);
    EXPECT_EQ(vorbelegt.r105, leer.r105);
}

TEST(NoiseDispatch, RepeatPassWithKindZero)
{
    // "VDMA 79" liquid: the passed correction is added.
    Fall erst;
    erst.fluessig(11, 0.2);
    erst.rechne();
    Fall zweit;
    zweit.fluessig(11, 0.2);
    zweit.s.ventilart = 0;
    zweit.s.hubArt = 1;
    zweit.r105 = 2.0;
    zweit.rechne();
    EXPECT_NEAR(zweit.r47, erst.r47 + 2.0, 1e-9);

    // "VDMA 89" liquid keeps passed coefficients with a != 0.
    Fall v89;
    v89.fluessig(12, 0.3);
    v89.s.ventilart = 0;
    v89.r61 = -6.0;
    v89.r62 = 0.5;
    v89.r105 = 0.0;
    v89.rechne();
    EXPECT_EQ(v89.r61, -6.0);
    EXPECT_EQ(v89.r62, 0.5);

    // Gas forms keep passed coefficients with a < 0 and b != 0.
    Fall gas;
    gas.gas(22, 0.3);
    gas.s.ventilart = 0;
    gas.r63 = -4.0;
    gas.r64 = 0.5;
    gas.rechne();
    EXPECT_EQ(gas.r63, -4.0);
    EXPECT_EQ(gas.r64, 0.5);

    // "DIN IEC": the butterfly rule looks at the travel kind of kind 0.
    for (int code : {14, 24}) {
        SCOPED_TRACE("Mediumkennung " + std::to_string(code));
        double pegel[2];
        for (int hub : {1, 5}) {
            Fall f;
            if (code == 14)
                f.fluessig(code, 0.3);
            else
                f.gas(code, 0.3);
            f.s.ventilart = 0;
            f.s.hubArt = hub;
            f.r63 = -3.0;
            f.r64 = 1.5;
            f.rechne();
            pegel[hub == 5] = (code == 14) ? f.iec[2] : f.r52;
        }
        EXPECT_NEAR(pegel[1] - pegel[0], code == 14 ? 10.0 * std::log10(2.0) : 3.0, 1e-9);
    }
}

TEST(NoiseDispatch, SharedResultCellsHoldTheLaterWrite)
{
    // The caller points 47, 48 and 54 at one cell, 61 and 63 at another,
    // 62 and 64 at a third.
    struct Erwartet {
        int code;
        bool gas;
        double Fall::*letzte;
        double Fall::*a;
        double Fall::*b;
    } faelle[] = {
        {11, false, &Fall::r47, &Fall::r61, &Fall::r62}, {12, false, &Fall::r48, &Fall::r61, &Fall::r62},
        {13, false, &Fall::r48, &Fall::r61, &Fall::r62}, {21, true, &Fall::r47, &Fall::r63, &Fall::r64},
        {23, true, &Fall::r48, &Fall::r63, &Fall::r64},  {24, true, &Fall::r54, &Fall::r63, &Fall::r64},
    };
    for (const Erwartet& f : faelle) {
        SCOPED_TRACE("Mediumkennung " + std::to_string(f.code));
        Fall getrennt, geteilt;
        for (Fall* fall : {&getrennt, &geteilt}) {
            if (f.gas)
                fall->gas(f.code, 0.3);
            else
                fall->fluessig(f.code, 0.6);
        }
        geteilt.p.LpAe1m = geteilt.p.LpAe1mIEC = geteilt.p.LpVDMA79;
        geteilt.p.EtaAGas = geteilt.p.EtaAFluessig;
        geteilt.p.EtaBGas = geteilt.p.EtaBFluessig;
        getrennt.rechne();
        geteilt.rechne();
        EXPECT_EQ(geteilt.r47, getrennt.*f.letzte);
        if (f.code != 11 && f.code != 21) {
            EXPECT_EQ(geteilt.r61, getrennt.*f.a);
            EXPECT_EQ(geteilt.r62, getrennt.*f.b);
        }
        EXPECT_EQ(geteilt.A[5], getrennt.A[5]);
    }
}

TEST(NoiseDispatch, Vdma79LiquidWritesALevelInFlowState6)
{
    Fall zwei, sechs;
    zwei.fluessig(11, 0.6);
    zwei.Stroemungszustand = 2;
    zwei.rechne();
    sechs.fluessig(11, 0.6);
    sechs.Stroemungszustand = 6;
    sechs.rechne();
    EXPECT_NE(sechs.r47, kStale);
    EXPECT_EQ(sechs.r47, zwei.r47);
}

TEST(NoiseDispatch, LevelAtADistanceOnlyWhenAsked)
{
    for (int code : {12, 13, 22, 23, 24}) {
        SCOPED_TRACE("Mediumkennung " + std::to_string(code));
        Fall f;
        if (code < 20)
            f.fluessig(code, 0.3);
        else
            f.gas(code, 0.3);
        f.p.PegelImAbstand = 1;
        f.rechne();
        EXPECT_NE(f.r97, kStale);
        EXPECT_TRUE(std::isfinite(f.r97));
    }
}

TEST(NoiseDispatch, FaultReachesTheCaller)
{
    Fall f;
    f.fluessig(12, 0.3);
    f.XFz = 0.0;
    platform::FpGuard guard;
    EXPECT_THROW(calc::noise::runNoise(f.p, f.s, f.A, f.B), platform::FloatingPointFault);
}

} // namespace
