// Relative travel from the relative Kv, and the built-in angle curves.
#include "calc/travel.h"
#include "calc/travel_curves.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;

namespace {

// Holds the three values HubBestimmen reads and may overwrite: the characteristic code, the
// rangeability R and the relative travel in percent.
struct Hub {
    int kennlinie;
    double R;
    double hub;
};

// The helper's parameter order differs from HubBestimmen's. The travel is seeded with 55.5, so a
// case that leaves the travel alone shows 55.5 instead of a computed value. Every call, including
// the kinds without a rule, must return 0.
Hub hub(int ventilart, int hubArt, int kennlinie, double R, double Kvs, double u, double DN = 100,
        int kennlinienArt = 0, int stufe = 0, double element = 0, double hubStart = 55.5)
{
    Hub h{kennlinie, R, hubStart};
    EXPECT_EQ(HubBestimmen(h.kennlinie, h.R, h.hub, ventilart, hubArt, kennlinienArt, stufe, DN, Kvs, u, element), 0);
    return h;
}

TEST(SizingTravel, GlobeCharacteristics)
{
    // u is the relative Kv in percent. With R 50, 1/R is 2 %, where each characteristic gives 0.
    // Linear at 50: (50 - 2) / (100 - 2) * 100 = 48.98. Equal-percentage: 100 * (1 + ln 0.5 / ln
    // 50) = 82.28.
    struct Fall { const char* name; int kennlinie; double u; double hub; };
    const Fall faelle[] = {
        {"linear at 50 %", 1, 50, 48.98},
        {"equal-percentage at 50 %", 2, 50, 82.28},
        {"third kind at 50 %", 3, 50, 99.88},
        {"linear at 1/R", 1, 2, 0.0},
        {"equal-percentage at 1/R", 2, 2, 0.0},
        {"third kind at 1/R", 3, 2, 0.0},
        {"just below 1/R", 2, 1.999, -1.0},
        {"linear at 100 %", 1, 100, 100.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Valve kind 1, travel kind 0, R 50 and Kvs 40. Kvs is far above 0.1, so R must come back
        // as the 50 given.
        const Hub h = hub(1, 0, f.kennlinie, 50, 40, f.u);
        EXPECT_NEAR(h.hub, f.hub, 0.005);
        EXPECT_EQ(h.R, 50.0);
    }
    // u exactly 100/R gives exactly 0.
    EXPECT_EQ(hub(2, 0, 3, 50, 40, 2).hub, 0.0);
    // Another characteristic code keeps the travel.
    EXPECT_EQ(hub(1, 0, 4, 50, 40, 50).hub, 55.5);
}

TEST(SizingTravel, GlobeRangeabilityAndCharacteristicForSmallKvs)
{
    // For small Kvs, R comes from 203.89 * Kvs^0.5524, held at 50 at most and raised to 4 at
    // least, and it overrides a given R. At Kvs 0.0063 this gives about 12.4 and forces the linear
    // code 1, while 0.01 keeps code 2.
    struct Fall { const char* name; double R, Kvs; int kennlinieEin; double Raus; int kennlinieAus; };
    const Fall faelle[] = {
        {"R 0 becomes 50", 0, 10, 2, 50, 2},
        {"given R kept above Kvs 0.1", 30, 10, 2, 30, 2},
        {"Kvs 0.01: 203.89 * 0.01^0.5524 = 16.02", 30, 0.01, 2, 16.02, 2},
        {"Kvs 0.1: 57.1 held at 50", 0, 0.1, 2, 50, 2},
        {"Kvs 0.0005: 3.06 raised to 4, linear", 0, 0.0005, 2, 4, 1},
        {"Kvs 0.0063 sets linear", 0, 0.0063, 3, 203.89 * std::pow(0.0063, 0.5524), 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Hub h = hub(7, 0, f.kennlinieEin, f.R, f.Kvs, 80);
        EXPECT_NEAR(h.R, f.Raus, 0.005);
        EXPECT_EQ(h.kennlinie, f.kennlinieAus);
    }
}

TEST(SizingTravel, KindChoiceAndKindsWithoutRule)
{
    // Kinds 8, 9 and above 17: -2, characteristic and R unchanged.
    for (int k : {8, 9, 18, 40}) {
        SCOPED_TRACE(k);
        const Hub h = hub(k, 0, 2, 33, 40, 50);
        EXPECT_EQ(h.hub, HubOhneRegel);
        EXPECT_EQ(h.R, 33.0);
        EXPECT_EQ(h.kennlinie, 2);
    }
    // The travel kind wins over the valve kind: kind 0 with travel kind 3
    // is a rotary plug valve (R 200); kind 0 alone is globe-type.
    EXPECT_EQ(hub(0, 3, 1, 50, 40, 50).R, 200.0);
    EXPECT_NEAR(hub(0, 0, 1, 50, 40, 50).hub, 48.98, 0.005);
    // Travel kind 8 turns valve kind 1, otherwise globe-type, into a kind without a rule.
    EXPECT_EQ(hub(1, 8, 1, 50, 40, 50).hub, HubOhneRegel);
}

TEST(SizingTravel, RotaryPlugValve)
{
    // R 0 is replaced by 200 for this kind. At u 100 and 120 the travel equals u.
    const Hub h = hub(3, 0, 1, 0, 40, 50);
    EXPECT_NEAR(h.hub, 62.68, 0.005);
    EXPECT_EQ(h.R, 200.0);
    EXPECT_EQ(hub(3, 0, 1, 30, 40, 100).hub, 100.0);
    EXPECT_EQ(hub(3, 0, 1, 30, 40, 120).hub, 120.0);

    // With an element (number 2, DN 100: KvE = 228.60): Kvs 100, u 50:
    // q = (50 / 228.60)^2, phi' = 100 sqrt((0.25 - q) / (1 - q)).
    // Number 0, the program's, still counts the element, with loss 0.27.
    for (const double n : {2.0, 0.0}) {
        SCOPED_TRACE(n);
        // For n 2 and DN 100: pi/4 * 10000 * 0.026196 = 205.74, and 205.74 / sqrt(0.81) = 228.60.
        // The 50 in q is the Kv, Kvs 100 at u 50, and 0.25 is (50/100)^2.
        const double KvE = 3.14159265358979 / 4 * 100 * 100 * 0.026196 / std::sqrt(0.27 * (n + 1));
        const double q = (50 / KvE) * (50 / KvE);
        const double p = 100 * std::sqrt((0.25 - q) / (1 - q));
        // Stage 1 switches the element on. The polynomial maps the corrected angle p to the
        // travel. In the throwing case below, DN 10 gives KvE about 2.29 and Kv 1, so q is about
        // 0.19 > 0.0001 and the root's argument is negative.
        EXPECT_NEAR(hub(3, 0, 1, 0, 100, 50, 100, 0, 1, n).hub,
                    0.5 + 2.5992 * p - 0.0508 * p * p + 0.0006 * p * p * p - 2.525e-6 * p * p * p * p, 1e-9);
    }
    // Below the element's share the root has no real value.
    EXPECT_THROW(
        {
            platform::FpGuard guard;
            hub(3, 0, 1, 0, 100, 1, 10, 0, 1, 2.0);
        },
        platform::FloatingPointFault);
}

TEST(SizingTravel, SegmentedBallValve)
{
    // Formulas: R 50; linear (phi - 0.02) * 100/0.98 without a lower limit.
    Hub h = hub(4, 0, 1, 0, 100, 1);
    // u 1 gives phi 0.01, so (0.01 - 0.02) * 100 / 0.98 = -1.02.
    EXPECT_NEAR(h.hub, -1.02, 0.005);
    EXPECT_EQ(h.R, 50.0);
    // phi 0.5: 1 + ln 0.5 / ln 50 = ln 25 / ln 50.
    EXPECT_NEAR(hub(4, 0, 2, 0, 100, 50).hub, 100 * std::log(25.0) / std::log(50.0), 1e-12);
    EXPECT_EQ(hub(4, 0, 3, 0, 100, 50).hub, 55.5);

    // Angle table (DrehKennlinienArt 21): R 100; equal-percentage DN 100 Kv 66: 40 degrees.
    h = hub(4, 0, 2, 0, 132, 50, 100, 21);
    // Kvs 132 at u 50 is Kv 66, read as 40 degrees. The travel is the angle over 90 degrees: 40 /
    // 0.9 = 44.44.
    EXPECT_NEAR(h.hub, 44.44, 0.005);
    EXPECT_EQ(h.R, 100.0);
    // Linear DN 50, Kv 20: between 30 (17) and 40 (29) degrees.
    EXPECT_NEAR(hub(4, 0, 1, 0, 40, 50, 50, 21).hub, (30 + 3.0 * 10 / 12) / 0.9, 1e-9);
    // Below the first point the first span extrapolates below 0 degrees.
    EXPECT_NEAR(hub(4, 0, 2, 0, 1, 50, 40, 21).hub, (0 + (0.5 - 0.9) * 5 / 0.1) / 0.9, 1e-9);

    // Every way of falling outside the table yields 91 degrees, scaled like any angle to 101.11.
    const double ausserhalb = 91 * 1.1111111111111112;
    EXPECT_NEAR(ausserhalb, 101.11, 0.005);
    EXPECT_EQ(hub(4, 0, 2, 0, 100, 50, 300, 21).hub, ausserhalb);   // DN above the last band
    EXPECT_EQ(hub(4, 0, 2, 0, 2000, 50, 100, 21).hub, ausserhalb);  // Kv beyond the table
    EXPECT_EQ(hub(4, 0, 3, 0, 100, 50, 100, 21).hub, ausserhalb);   // no table for the characteristic
}

TEST(SizingTravel, ButterflyValveAngles)
{
    // Point k of a row is 10k degrees. Type 0 Kv 45 lies halfway between 30 at 30 degrees and 60
    // at 40 degrees, giving 35. Kv 1 extrapolates from the first span: 0 - 1 * 10 / 4 = -2.5.
    // Outside the types or bands the angle is 91.
    struct Fall { const char* name; int typ; double Kv, DN, winkel; };
    const Fall faelle[] = {
        {"type 0, DN 100, Kv 45", 0, 45, 100, 35.0},
        {"type 1, DN 100, Kv 260: first angle of the plateau", 1, 260, 100, 70.0},
        {"type 1, DN 100, Kv 261: beyond", 1, 261, 100, 91.0},
        {"type 3, DN 500, Kv 13300", 3, 13300, 500, 90.0},
        {"type 4 shares the rows of 3", 4, 2300, 450, 40.0},
        {"type 9, DN 80, Kv 29", 9, 29, 80, 20.0},
        {"type 12, DN 600, Kv 3921", 12, 3921, 600, 50.0},
        {"small sizes use the first band", 5, 7, 25, 20.0},
        {"DN above the last band", 0, 45, 402, 91.0},
        {"type outside 0 to 12", 13, 45, 100, 91.0},
        {"type -1", -1, 45, 100, 91.0},
        {"below the first point", 0, 1, 100, -2.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The -1 seed shows it if the call never writes the angle.
        double w = -1;
        EXPECT_EQ(KlappenOeffnungswinkel(f.typ, f.Kv, f.DN, w), 0);
        EXPECT_NEAR(w, f.winkel, 1e-9);
        // The travel step hands the angle back unchanged, R and the characteristic stay.
        const Hub h = hub(5, 0, 2, 33, f.Kv, 100, f.DN, f.typ);
        EXPECT_NEAR(h.hub, f.winkel, 1e-9);
        EXPECT_EQ(h.R, 33.0);
        EXPECT_EQ(h.kennlinie, 2);
    }
}

TEST(SizingTravelCurves, ButterflyRowsHaveTheShapeOfTheProductData)
{
    // Band counts per type 0 to 12. Their sum, 115, is checked after the loop.
    const std::size_t baender[13] = {6, 6, 6, 6, 6, 9, 9, 6, 7, 16, 16, 11, 11};
    std::size_t zeilen = 0;
    for (int typ = 0; typ <= 12; ++typ) {
        SCOPED_TRACE(typ);
        const KvKurvenTabelle t = KlappenKurven(typ);
        ASSERT_EQ(t.anzahl, baender[typ]);
        zeilen += t.anzahl;
        for (std::size_t b = 0; b < t.anzahl; ++b) {
            const double* kv = t.baender[b].kv;
            // Within a band the Kv never falls as the angle grows. Across bands the upper DN bound
            // rises and no point's Kv falls.
            for (int k = 1; k < 10; ++k)
                EXPECT_LE(kv[k - 1], kv[k]) << "band " << b << " angle " << k;
            if (b > 0) {
                EXPECT_LT(t.baender[b - 1].dnBis_mm, t.baender[b].dnBis_mm);
                for (int k = 0; k < 10; ++k)
                    EXPECT_LE(t.baender[b - 1].kv[k], kv[k]) << "band " << b << " angle " << k;
            }
            // Type 1 is flat over its last three points, 70 to 90 degrees, which is why Kv 260
            // maps to the first of them, 70.
            if (typ == 1) {
                EXPECT_TRUE(kv[7] == kv[8] && kv[8] == kv[9]);
            }
            if (typ >= 9) {
                EXPECT_EQ(kv[8], kv[9]);
            }
        }
    }
    EXPECT_EQ(zeilen, 115u);
    EXPECT_EQ(KlappenKurven(5).baender[0].kv[0], 0.0012);
    EXPECT_EQ(KlappenKurven(5).baender[8].kv[0], 0.064);
    // Types 3 and 4 refer to the same rows, and type 13 has none, which the angle step reports as
    // 91.
    EXPECT_EQ(KlappenKurven(3).baender, KlappenKurven(4).baender);
    EXPECT_EQ(KlappenKurven(13).anzahl, 0u);

    // The measured rows.
    struct Zeile { int typ; std::size_t band; double kv[10]; };
    // Exact values of selected bands, compared without tolerance.
    const Zeile gemessen[] = {
        {0, 0, {2, 6, 15, 30, 60, 110, 180, 260, 350, 400}},
        {1, 0, {4, 20, 45, 70, 110, 150, 215, 260, 260, 260}},
        {3, 0, {130, 180, 660, 1300, 2300, 3800, 6000, 8700, 12000, 13300}},
        {5, 0, {0.0012, 1.8, 7, 16, 26, 44, 70, 115, 175, 210}},
        {9, 0, {4.5, 13, 29, 46, 69, 103, 157, 193, 223, 223}},
        {12, 10, {186, 518, 1118, 1733, 2649, 3921, 6007, 8060, 9318, 9318}},
    };
    for (const Zeile& z : gemessen) {
        SCOPED_TRACE(z.typ);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(KlappenKurven(z.typ).baender[z.band].kv[k], z.kv[k]);
    }
}

TEST(SizingTravelCurves, SegmentedBallCharacteristicsMeetAtFullOpening)
{
    // These tables have 11 points per band, indices 0 to 10. Linear and equal-percentage share the
    // band bounds and the full-opening Kv, so both characteristics reach the same Kv at full
    // opening.
    const KvKurvenTabelle lin = SegmentkugelKurven(1);
    const KvKurvenTabelle gl = SegmentkugelKurven(2);
    ASSERT_EQ(lin.anzahl, 6u);
    ASSERT_EQ(gl.anzahl, 6u);
    for (std::size_t b = 0; b < 6; ++b) {
        EXPECT_EQ(lin.baender[b].kv[10], gl.baender[b].kv[10]);
        EXPECT_EQ(lin.baender[b].dnBis_mm, gl.baender[b].dnBis_mm);
        for (int k = 1; k < 11; ++k) {
            EXPECT_LE(lin.baender[b].kv[k - 1], lin.baender[b].kv[k]);
            EXPECT_LE(gl.baender[b].kv[k - 1], gl.baender[b].kv[k]);
        }
    }
    // Characteristic 3 has no table, matching the 91-degree result in the segmented ball test.
    EXPECT_EQ(SegmentkugelKurven(3).anzahl, 0u);
}

} // namespace
