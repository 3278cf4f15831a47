// The sizing sequence and the export's call frame: decoding, modes, the
// pass loop, write-back, aliased cells and faults.
#include "calc/sizing.h"
#include "calc/sizing_state.h"
#include "platform/fpguard.h"
#include "sizing_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace calc;
using sizingtest::Zellen;

namespace {

TEST(SizingSequence, MediumCodeGivesClassAndNoiseMethod)
{
    struct Fall { int code; int klasse; int methode; };
    const Fall faelle[] = {
        {10, 1, 0}, {11, 1, 1}, {12, 1, 2}, {13, 1, 3}, {14, 1, 4},
        {20, 2, 0}, {24, 2, 4}, {30, 3, 0}, {32, 3, 2}, {41, 4, 1}, {54, 5, 4},
        {15, 0, 3}, {19, 0, 3}, {27, 0, 3},  // a method digit but no class
        {9, 0, 3}, {55, 0, 3}, {-10, 0, 3},  // outside 10 to 54
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        Zellen z;
        z.p.Mediumkennung = f.code;
        *z.p.Status = 5;
        Auslegung a(z.p);
        MediumkennungZerlegen(a);
        EXPECT_EQ(a.klasse, f.klasse);
        EXPECT_EQ(a.geraeuschMethode, f.methode);
        EXPECT_EQ(*z.p.Status, 0);
    }
}

TEST(SizingSequence, ClassFourRunsNoSizingButThePipeDefaults)
{
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.Mediumkennung = 41;
    z.p.Wanddicke = 0;
    z.p.WandSchallgeschwindigkeit = -1;
    z.p.WandDichte = 0;
    z.p.Isolierung = 2;
    z.p.Isolierwert = 0;
    *z.p.Kv = 7.0;
    *z.p.DruckverhaeltnisX = 0.3;
    double A[10] = {};
    double B[10] = {};
    VentilAuslegung(z.p, 1, A, B);
    EXPECT_EQ(*z.p.Kv, 7.0);                    // no sizing branch
    EXPECT_EQ(*z.p.DruckverhaeltnisXF, 0.3);    // the caller's ratio copied
    EXPECT_EQ(*z.p.XT, 0.0);                    // no write-back
    EXPECT_EQ(z.p.Wanddicke, 2.0);
    EXPECT_EQ(z.p.WandSchallgeschwindigkeit, 5100.0);
    EXPECT_EQ(z.p.WandDichte, 7800.0);
    EXPECT_EQ(z.p.Isolierwert, 100.0);

    // Method 0: no pipe defaults.
    Zellen ohne;
    sizingtest::wasserFall(ohne);
    ohne.p.Wanddicke = 0;
    VentilAuslegung(ohne.p, 1, A, B);
    EXPECT_EQ(ohne.p.Wanddicke, 0.0);
}

TEST(SizingSequence, NegativeKindIsARepeatPass)
{
    // Kind -3: coefficients of kind 0 (the caller's FL kept), travel of the
    // rotary plug valve (R 200), flow divider dropped.
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.Ventilart = -3;
    z.p.Stroemungsteiler = 2;
    *z.p.FL = 0.77;
    *z.p.Fd = 0.5;
    z.p.Kvs = 40;
    Auslegung a(z.p);
    VorzeichenDerVentilart(a);
    EXPECT_EQ(a.hubArt, 3);
    EXPECT_EQ(z.p.Ventilart, 0);

    Zellen voll;
    sizingtest::wasserFall(voll);
    voll.p.Ventilart = -3;
    voll.p.Stroemungsteiler = 2;
    *voll.p.FL = 0.77;
    *voll.p.Fd = 0.5;
    voll.p.Kvs = 40;
    VentilBerechnungAusfuehren(voll.p);
    EXPECT_EQ(*voll.p.FL, 0.77);
    EXPECT_EQ(*voll.p.Fd, 0.5);
    EXPECT_EQ(*voll.p.Stellverhaeltnis, 200.0);
    EXPECT_NEAR(*voll.p.XT, 0.77 * 0.77 * 0.77, 1e-15);
}

TEST(SizingSequence, VapourPressureNotBelowInletIsLowered)
{
    struct Fall { double pv; double x; };
    // x = (p1 - p2) / (p1 - pv) with pv = p1 - 0.05 when pv >= p1.
    const Fall faelle[] = {{10.0, 4.0 / 0.05}, {12.0, 4.0 / 0.05}, {9.99, 4.0 / 0.01}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pv);
        Zellen z;
        sizingtest::wasserFall(z);
        z.p.Dampfdruck = f.pv;
        Auslegung a(z.p);
        a.klasse = KlasseFluessig;
        DampfdruckBegrenzen(a);
        Druckverhaeltnisse(a);
        EXPECT_NEAR(*z.p.DruckverhaeltnisX, f.x, 1e-9);
        EXPECT_EQ(*z.p.DruckverhaeltnisXF, *z.p.DruckverhaeltnisX);
    }
}

TEST(SizingSequence, PassLoop)
{
    // Kv and Kvs 0 on entry: one pass with KvRelativ 100, then Kvs = Kv,
    // which the travel shows: u 100 gives travel 100.
    Zellen erst;
    sizingtest::wasserFall(erst);
    *erst.p.Kennlinie = 1;
    VentilBerechnungAusfuehren(erst.p);
    EXPECT_EQ(*erst.p.KvRelativ, 100.0);
    EXPECT_EQ(*erst.p.HubRelativ, 100.0);

    // Kvs given: repeated until two passes agree within 1 %; KvRelativ
    // belongs to the start of the last pass.
    Zellen mit;
    sizingtest::wasserFall(mit);
    mit.p.Kvs = 40;
    *mit.p.Kennlinie = 2;
    VentilBerechnungAusfuehren(mit.p);
    const double start = *mit.p.KvRelativ * 40 / 100;
    EXPECT_GT(start / *mit.p.Kv, 0.99);
    EXPECT_LT(start / *mit.p.Kv, 1.01);
    EXPECT_NEAR(*mit.p.HubRelativ, 100 * std::log(50 * start / 40) / std::log(50.0), 1e-9);

    // Mode 1 runs one pass and keeps Kvs 0 (no safety factor to derive one):
    // the travel sees Kvs 0 and turns the characteristic linear, where mode 0
    // would have taken Kvs from the Kv of its first pass.
    Zellen eins;
    sizingtest::wasserFall(eins);
    eins.p.Rechenart = 1;
    eins.p.Sicherheitsfaktor = 0;
    *eins.p.Kv = 20;
    *eins.p.Nennweite = 50;
    *eins.p.Kennlinie = 2;
    VentilBerechnungAusfuehren(eins.p);
    EXPECT_EQ(*eins.p.Kennlinie, 1);
    EXPECT_EQ(*eins.p.Stellverhaeltnis, 4.0);
}

// A globe valve (kind 1) takes FL from the Kv of the previous pass, and the
// choked flow sizes with (p1 - FF pv) FL^2, so every pass moves the Kv a
// little. Worked by hand from the formulas (DN 50, nominal Kv 0.016 DN^2 =
// 40, FL = 0.9791952 - 0.001614549 y + 0.0000081 y^2 with y = 100 Kv / 40;
// water 50 m3/h from 10 to 1 bar, Kvs 40):
//   pass 1 (no Kv yet, y 100): Kv 17.596709022
//   pass 2: Kv 17.1185508117, quotient 1.0279: outside 1 %
//   pass 3: FL 0.924933744347, Kv 17.098383146, quotient 1.0012: stop
// Passes to the end would settle at 17.0974859276.
TEST(SizingSequence, PassLoopStopsAtTheFirstQuotientWithinOnePercent)
{
    Zellen z;
    sizingtest::wasserFall(z);
    *z.p.P2 = 1;
    *z.p.Nennweite = 50;
    z.p.Kvs = 40;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Reynoldsbereich, Turbulent);
    EXPECT_NEAR(*z.p.Kv, 17.098383146, 1e-9);
    EXPECT_NEAR(*z.p.FL, 0.924933744347, 1e-12);
    EXPECT_NEAR(*z.p.KvRelativ, 100 * 17.1185508117 / 40, 1e-9); // the start of pass 3
}

// Kind 0 (also a repeat pass of a negative kind) carries no flow divider
// into the rest of the call; other kinds keep theirs.
TEST(SizingSequence, KindZeroDropsTheFlowDivider)
{
    struct Fall { int ventilart; int teilerEin, teilerAus; };
    const Fall faelle[] = {{0, 2, 0}, {-3, 2, 0}, {1, 2, 2}, {1, 9, 9}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ventilart);
        Zellen z;
        sizingtest::wasserFall(z);
        z.p.Ventilart = f.ventilart;
        z.p.Stroemungsteiler = f.teilerEin;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_EQ(z.p.Stroemungsteiler, f.teilerAus);
    }
}

// A Kv given on entry without a Kvs: the first pass takes Kvs as the safety
// factor times that Kv. Kind 0 keeps FL 0.9, so every pass sizes the water
// to Kv = 50 sqrt(0.9982 / 4) = 24.9774898659 (worked by hand):
// - factor 1.3: Kvs 13; pass 2 starts at KvRelativ 100 * 24.977 / 13 and
//   ends the loop with the same Kv;
// - factor 0: Kvs stays 0, KvRelativ 100, and the first pass ends the loop
//   with Kvs := Kv.
TEST(SizingSequence, SafetyFactorGivesTheKvsOfTheFirstPass)
{
    struct Fall { double faktor; double Kvs, KvRelativ; };
    const Fall faelle[] = {
        {1.3, 13.0, 100 * 24.9774898659 / 13},
        {0.0, 24.9774898659, 100.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.faktor);
        Zellen z;
        sizingtest::wasserFall(z);
        z.p.Ventilart = 0;
        *z.p.FL = 0.9;
        *z.p.Fd = 0.46;
        *z.p.Kv = 10;
        z.p.Sicherheitsfaktor = f.faktor;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_NEAR(*z.p.Kv, 24.9774898659, 1e-9);
        EXPECT_NEAR(z.p.Kvs, f.Kvs, 1e-9);
        EXPECT_NEAR(*z.p.KvRelativ, f.KvRelativ, 1e-8);
    }
}

TEST(SizingSequence, OtherModesRunOnlyTheClosingSteps)
{
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.Rechenart = 7;
    *z.p.Kv = 20;
    z.p.Kvs = 40;
    *z.p.KvRelativ = 50;
    *z.p.Nennweite = 50;
    *z.p.FL = 0.9;
    *z.p.Fp = 1.0;
    *z.p.Kennlinie = 1;
    *z.p.Geschwindigkeitsgrenze = 3.0;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Kv, 20.0);
    EXPECT_EQ(*z.p.Massenstrom, 50.0);  // untouched
    EXPECT_NEAR(*z.p.HubRelativ, 48.98, 0.005);
    EXPECT_EQ(*z.p.Sitzbohrung, std::sqrt(62.5 * 40));
    EXPECT_EQ(*z.p.Geschwindigkeitsgrenze, 3.0);
    EXPECT_NEAR(*z.p.XT, 0.729, 1e-15);
}

TEST(SizingSequence, PressureModeWritesNoTravelStateOrNoise)
{
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.Mediumkennung = 13;
    z.p.Rechenart = 2;
    *z.p.Kv = 30;
    *z.p.Nennweite = 50;
    *z.p.HubRelativ = -7;
    *z.p.Stroemungszustand = -7;
    *z.p.LpAe1m = -7;
    *z.p.Wirkungsgradpegel = -7;
    *z.p.Geschwindigkeitsgrenze = 3.0;
    *z.p.XT = -7;
    for (int k : {65, 70, 87, 91, 92, 96})
        z.d[k] = 99;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_LT(*z.p.P2, 10.0);
    EXPECT_EQ(*z.p.HubRelativ, -7.0);
    EXPECT_EQ(*z.p.Stroemungszustand, -7);
    EXPECT_EQ(*z.p.LpAe1m, -7.0);
    EXPECT_EQ(*z.p.Wirkungsgradpegel, -7.0);
    EXPECT_EQ(*z.p.XT, -7.0);
    EXPECT_EQ(*z.p.Geschwindigkeitsgrenze, 3.0);
    // The band arrays are copied on every call: cleared to 0.0.
    for (int k : {65, 70, 87, 91, 92, 96})
        EXPECT_EQ(z.d[k], 0.0) << k;
    EXPECT_EQ(*z.p.Status, 0);
}

TEST(SizingSequence, DensitiesOnlyWhenBothAreEqual)
{
    // Steam given as two different densities in kg/m3 (the program's steam
    // check): used as they are, although medium type 6 would read a volume.
    Zellen z;
    sizingtest::dampfFall(z);
    z.p.Dichte1 = 5.0;
    *z.p.Dichte2 = 2.6;
    z.p.Kvs = 40;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Dichte2, 2.6);
    EXPECT_NEAR(*z.p.VolumenstromFluessig, 2000 / 5.0, 1e-12);

    Zellen w;
    sizingtest::wasserFall(w);
    w.p.Dichte1 = 998.2;
    *w.p.Dichte2 = 998.0;
    VentilBerechnungAusfuehren(w.p);
    EXPECT_EQ(*w.p.Dichte2, 998.0);
    EXPECT_NEAR(*w.p.Massenstrom, 50 * 998.2, 1e-9);
    EXPECT_NEAR(*w.p.Austrittsgeschwindigkeit, 50 * 998.2 / 3600 / (3.141592653589793 / 4) /
                                                   std::pow(*w.p.Nennweite / 1000, 2) / 998.0, 1e-9);
}

TEST(SizingSequence, LiquidWriteBackOfXTAndVelocityLimit)
{
    // FL^3 unless it lies below XFz, then FL^2.
    Zellen z;
    sizingtest::wasserFall(z);
    *z.p.P2 = 3;
    *z.p.Geschwindigkeitsgrenze = 0;
    VentilBerechnungAusfuehren(z.p);
    const double FL = *z.p.FL;
    EXPECT_EQ(*z.p.XT, FL * FL * FL < *z.p.XFz ? FL * FL : FL * FL * FL);
    EXPECT_EQ(*z.p.Geschwindigkeitsgrenze, std::sqrt(20 * (3 - 0.0234)));

    Zellen hoch;
    sizingtest::wasserFall(hoch);
    hoch.p.XFzVorgabe = 1;  // XFz = FL^2 > FL^3
    VentilBerechnungAusfuehren(hoch.p);
    EXPECT_EQ(*hoch.p.XT, *hoch.p.FL * *hoch.p.FL);
    EXPECT_EQ(*hoch.p.XFz, *hoch.p.FL * *hoch.p.FL);
}

TEST(SizingSequence, LiquidFlowStatesThroughTheWholeCall)
{
    struct Fall { const char* name; double p1, p2; int zustand; };
    const Fall faelle[] = {
        {"mild", 10, 8, 0},
        {"flashing outlet", 10, 0.02, 4},
        {"cavitating at 40 bar", 50, 10, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zellen z;
        sizingtest::wasserFall(z);
        z.p.P1 = f.p1;
        *z.p.P2 = f.p2;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_EQ(*z.p.Stroemungszustand, f.zustand);
    }
    // Flashing: 60 m/s allowed, written back.
    Zellen z;
    sizingtest::wasserFall(z);
    *z.p.P2 = 0.02;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Geschwindigkeitsgrenze, 60.0);
}

// Status 0, return 0, also when the iteration does not settle.
TEST(SizingCallFrame, StatusAndReturnAreZero)
{
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.KinViskositaet = 1e7;  // laminar far out
    z.p.Kvs = 40;
    *z.p.Status = 17;
    EXPECT_EQ(VentilBerechnungAusfuehren(z.p), 0);
    EXPECT_EQ(*z.p.Status, 0);

    Zellen g;
    sizingtest::luftFall(g);
    g.p.Rechenart = 2;
    *g.p.Kv = 0.5;
    *g.p.Nennweite = 25;
    *g.p.Status = 17;
    EXPECT_EQ(VentilBerechnungAusfuehren(g.p), 0);
    EXPECT_EQ(*g.p.Status, 0);
    EXPECT_EQ(*g.p.P2, 10.0);
}

TEST(SizingCallFrame, SeriesNumberHasNoEffect)
{
    for (int code : {13, 23, 34}) {
        SCOPED_TRACE(code);
        Zellen a;
        if (code < 20)
            sizingtest::wasserFall(a);
        else if (code < 30)
            sizingtest::luftFall(a);
        else
            sizingtest::dampfFall(a);
        a.p.Mediumkennung = code;
        a.p.Kvs = 40;
        Zellen b(a);
        a.p.Baureihe = 1;
        b.p.Baureihe = 4711;
        VentilBerechnungAusfuehren(a.p);
        VentilBerechnungAusfuehren(b.p);
        EXPECT_EQ(std::memcmp(a.d, b.d, sizeof a.d), 0);
        EXPECT_EQ(std::memcmp(a.i, b.i, sizeof a.i), 0);
    }
}

// Cells that the caller points several parameters at: the later write wins.
TEST(SizingCallFrame, AliasedCellsKeepTheLaterWrite)
{
    // Flow state and Status on one cell (the closing pass of the program):
    // Status is written last, so the cell ends 0 although the case cavitates.
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.P1 = 50;
    *z.p.P2 = 10;
    z.p.Stroemungszustand = z.p.Status;
    VentilBerechnungAusfuehren(z.p);
    EXPECT_EQ(*z.p.Status, 0);
    Zellen getrennt;
    sizingtest::wasserFall(getrennt);
    getrennt.p.P1 = 50;
    *getrennt.p.P2 = 10;
    VentilBerechnungAusfuehren(getrennt.p);
    EXPECT_EQ(*getrennt.p.Stroemungszustand, 2);

    // Gas, first pass of the program: parameter 9 at the flow field, 10 at a
    // scratch copy, 11 at the copy of the flow field. The pass writes the
    // operating volume flow into the flow field, while every pass reads the
    // norm flow from the scratch cell: the Kv is the one of separate cells.
    Zellen gas;
    sizingtest::luftFall(gas);
    gas.p.Kvs = 40;
    double rechenQ = 1000.0;
    double rechenQ2 = 1000.0;
    double scratch = rechenQ;
    gas.p.VolumenstromFluessig = &rechenQ;
    gas.p.Normvolumenstrom = &scratch;
    gas.p.Massenstrom = &rechenQ2;
    VentilBerechnungAusfuehren(gas.p);
    Zellen gasGetrennt;
    sizingtest::luftFall(gasGetrennt);
    gasGetrennt.p.Kvs = 40;
    VentilBerechnungAusfuehren(gasGetrennt.p);
    EXPECT_EQ(*gas.p.Kv, *gasGetrennt.p.Kv);
    EXPECT_EQ(rechenQ2, 1293.0);
    EXPECT_NEAR(rechenQ, 1293.0 / 11.893245559727632, 1e-9);

    // The "DIN IEC" gas shift with 47, 48 and 54 on one cell: 105 = 54 - 48 = 0.
    Zellen pegel;
    sizingtest::luftFall(pegel);
    pegel.p.Mediumkennung = 24;
    pegel.p.Kvs = 40;
    *pegel.p.DeltaL = 99;
    pegel.p.LpAe1m = pegel.p.LpAe1mIEC;
    pegel.p.LpVDMA79 = pegel.p.LpAe1mIEC;
    VentilBerechnungAusfuehren(pegel.p);
    EXPECT_EQ(*pegel.p.DeltaL, 0.0);

    // x and xF on one cell (the closing pass): both steps agree.
    Zellen x;
    sizingtest::wasserFall(x);
    x.p.DruckverhaeltnisXF = x.p.DruckverhaeltnisX;
    VentilBerechnungAusfuehren(x.p);
    EXPECT_NEAR(*x.p.DruckverhaeltnisX, 4 / (10 - 0.0234), 1e-12);
}

TEST(SizingCallFrame, DinIecGasShift)
{
    // A first pass leaves 54 equal to 48 and keeps the difference in 105.
    Zellen erst;
    sizingtest::luftFall(erst);
    erst.p.Mediumkennung = 24;
    erst.p.Kvs = 40;
    VentilBerechnungAusfuehren(erst.p);
    EXPECT_NEAR(*erst.p.LpAe1mIEC, *erst.p.LpAe1m, 1e-12);
    EXPECT_NE(*erst.p.DeltaL, 0.0);

    // A repeat pass takes the kept difference out of 53 and 54.
    auto wiederholung = [](double deltaL) {
        Zellen z;
        sizingtest::luftFall(z);
        z.p.Mediumkennung = 24;
        z.p.Ventilart = -1;
        z.p.Kvs = 40;
        *z.p.FL = 0.9;
        *z.p.XT = 0.7;
        *z.p.Fd = 0.46;
        *z.p.DeltaL = deltaL;
        VentilBerechnungAusfuehren(z.p);
        EXPECT_EQ(*z.p.DeltaL, deltaL);
        return std::pair{*z.p.LpAe1mIEC, *z.p.LpAe1mDiIEC};
    };
    const auto ohne = wiederholung(0.0);
    const auto mit = wiederholung(3.0);
    EXPECT_NEAR(ohne.first - mit.first, 3.0, 1e-12);
    EXPECT_NEAR(ohne.second - mit.second, 3.0, 1e-12);
}

// A DN 25 valve between DN 100 pipes at Kv 25: A = 1.32 >= 1 in the
// turbulent piping factor, so Fp = -1 and the Kv turns negative.
Zellen reduziert(int ventilart)
{
    Zellen z;
    sizingtest::wasserFall(z);
    z.p.Ventilart = ventilart;
    z.p.Kvs = 40;
    *z.p.Nennweite = 25;
    *z.p.D1 = 100;
    *z.p.D2 = 100;
    return z;
}

TEST(SizingCallFrame, NegativePipingFactorEndsInAFault)
{
    // Globe valve: every pass ends with Fp -1 and a negative Kv; the call
    // returns, the cells keep them.
    Zellen auswahl = reduziert(1);
    VentilBerechnungAusfuehren(auswahl.p);
    EXPECT_EQ(*auswahl.p.Fp, -1.0);
    ASSERT_LT(*auswahl.p.Kv, 0.0);
    EXPECT_EQ(*auswahl.p.Status, 0);

    // The next call that takes that Kv as its flow coefficient (the outlet
    // pressure of the program's pressure-drop pass) faults in the Reynolds
    // factor; what it wrote before stays.
    Zellen druck = reduziert(1);
    druck.p.Rechenart = 2;
    *druck.p.Kv = *auswahl.p.Kv;
    *druck.p.Massenstrom = -1;
    *druck.p.Reynoldszahl = -1;
    try {
        platform::FpGuard guard;
        VentilBerechnungAusfuehren(druck.p);
        FAIL() << "no fault";
    } catch (const platform::FloatingPointFault& f) {
        EXPECT_EQ(f.kind(), platform::FpFaultKind::InvalidOperation);
    }
    EXPECT_NEAR(*druck.p.Massenstrom, 50 * 998.2, 1e-9);  // written before
    EXPECT_EQ(*druck.p.Fp, 1.0);                          // plain factor of the pressure step
    EXPECT_EQ(*druck.p.Reynoldszahl, -1.0);               // the fault came before Rev
    EXPECT_EQ(*druck.p.P2, 6.0);

    // Segmented ball valve: the negative Kv of the first pass makes xT
    // negative in the second pass's coefficients, and the call faults there;
    // Fp -1 and the negative Kv stay in the cells.
    Zellen kugel = reduziert(4);
    try {
        platform::FpGuard guard;
        VentilBerechnungAusfuehren(kugel.p);
        FAIL() << "no fault";
    } catch (const platform::FloatingPointFault&) {
    }
    EXPECT_EQ(*kugel.p.Fp, -1.0);
    EXPECT_LT(*kugel.p.Kv, 0.0);
}

} // namespace
