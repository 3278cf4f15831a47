// Valve coefficients FL, xT, Fd and the seat bore by valve kind.
#include "calc/coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace calc;

namespace {

struct FLxT {
    double FL = 0, Fst = -1, KvNenn = 0, xT = 0;
};

FLxT flxt(int k, double DN, double Kv, double Kvs, double KvRelativ, int FTC = 0, int teiler = 0, int stufe = 0,
          int kennlinienArt = 0, double element = 0, double sitz = 0, FLxT start = {})
{
    FLxT r = start;
    FLundXT(r.FL, r.Fst, r.KvNenn, r.xT, FTC, stufe, teiler, kennlinienArt, k, KvRelativ, DN, Kv, Kvs, element, sitz);
    return r;
}

TEST(SizingCoefficients, GlobeValveAtNominalKv)
{
    // Kv = 0.016 DN^2 gives y = 100.
    for (int k : {1, 2, 6, 10, 17}) {
        SCOPED_TRACE(k);
        const FLxT auf = flxt(k, 50, 40, 40, 100, 0);
        EXPECT_NEAR(auf.FL, 0.9791952 - 0.1614549 + 0.081, 1e-12);  // 0.8987403, flow to open
        EXPECT_NEAR(auf.xT, 0.847 * auf.FL * auf.FL, 1e-15);
        EXPECT_EQ(auf.KvNenn, 0.016 * 50 * 50);
        EXPECT_EQ(auf.Fst, 1.0);
        const FLxT zu = flxt(k, 50, 40, 40, 100, 1);
        EXPECT_NEAR(zu.FL, 0.83, 1e-12);  // flow to close
    }
}

TEST(SizingCoefficients, GlobeValveRelativeKvCappedAt130AndWithoutKv)
{
    EXPECT_DOUBLE_EQ(flxt(1, 50, 80, 80, 100).FL, flxt(1, 50, 52, 52, 100).FL);  // 200 % as 130 %
    EXPECT_NEAR(flxt(1, 50, 80, 80, 100).FL, 0.90619383, 1e-8);
    // No Kv or no size: y = 100.
    EXPECT_NEAR(flxt(1, 50, 0, 40, 100).FL, 0.8987403, 1e-12);
    EXPECT_NEAR(flxt(1, 0, 40, 40, 100).FL, 0.8987403, 1e-12);
    // A given nominal Kv is used as it is: 40 against 20 is y = 200 -> 130.
    FLxT start;
    start.KvNenn = 20;
    EXPECT_NEAR(flxt(1, 50, 40, 40, 100, 0, 0, 0, 0, 0, 0, start).FL, 0.90619383, 1e-8);
    // Flow direction codes other than 0 and 1 leave the fit at zero.
    const FLxT falsch = flxt(1, 50, 40, 40, 100, 2);
    EXPECT_EQ(falsch.FL, 0.0);
    EXPECT_EQ(falsch.xT, 0.0);
}

TEST(SizingCoefficients, GlobeValveFlowDividers)
{
    struct Fall { int teiler; double Fst; double kappe; };
    const Fall faelle[] = {{1, 0.9, 229.41}, {2, 0.9, 229.41}, {3, 0.9, 229.41}, {4, 0.75, 151.18},
                           {7, 0.75, 151.18}, {9, 0.8, 166.6}, {8, 1.0, 1e9}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.teiler);
        // u 100: y = 100 / sqrt((Fst^2 - 1) * 1 + 1) = 100 / Fst
        const FLxT r = flxt(1, 50, 40, 40, 100, 0, f.teiler);
        EXPECT_EQ(r.Fst, f.Fst);
        const double y = std::min(100.0 / f.Fst, 130.0);
        EXPECT_NEAR(r.FL, 0.9791952 - 0.001614549 * y + 0.0000081 * y * y, 1e-12);
    }
    // The relative Kv is capped for the divider term: 400 % counts as 229.41 %.
    const double u = 229.41 * 0.01;
    const double y = std::min(100.0 / std::sqrt((0.81 - 1.0) * u * u + 1.0), 130.0);
    EXPECT_NEAR(flxt(1, 50, 40, 40, 400, 0, 2).FL, 0.9791952 - 0.001614549 * y + 0.0000081 * y * y, 1e-12);
}

TEST(SizingCoefficients, RotaryPlugValve)
{
    // Kv = 0.03 DN^2 (y = 100), no element: FL0 = 0.95 - 0.2159 + 0.1069.
    const FLxT r = flxt(3, 100, 300, 300, 100);
    EXPECT_NEAR(r.FL, 0.841, 1e-12);
    EXPECT_EQ(r.KvNenn, 300.0);
    EXPECT_EQ(r.Fst, 1.0);
    EXPECT_NEAR(flxt(3, 100, 300, 300, 100, 1).FL, 0.95 - 0.3032 + 0.01865, 1e-12);
    // FL never exceeds 0.95, also at small y where the fit is 0.95.
    EXPECT_NEAR(flxt(3, 100, 0, 300, 100).FL, 0.841, 1e-12);  // no Kv: y = 100
    EXPECT_LE(flxt(3, 100, 1e-6, 300, 100).FL, 0.95);

    // Element number 2: KvE = pi/4 * 100^2 * 0.026196 / sqrt(0.81) = 228.60;
    // Kvs 100: Fst = sqrt(1 - (100/228.60)^2) = 0.89925; FL ends at the cap.
    const double KvE = std::numbers::pi / 4 * 100 * 100 * 0.026196 / std::sqrt(0.27 * 3);
    EXPECT_NEAR(KvDrosselelement(100, 2), KvE, 1e-9);
    const FLxT element = flxt(3, 100, 150, 100, 150, 0, 0, 1, 0, 2.0);
    EXPECT_NEAR(element.Fst, std::sqrt(1 - (100 / KvE) * (100 / KvE)), 1e-12);
    EXPECT_EQ(element.FL, 0.95);
    // Kvs at or above the element's Kv: F <= 0 keeps Fst 1.
    EXPECT_EQ(flxt(3, 100, 150, 300, 150, 0, 0, 1, 0, 2.0).Fst, 1.0);
    // Element number 0 is ignored.
    EXPECT_EQ(flxt(3, 100, 150, 100, 150, 0, 0, 1, 0, 0.0).Fst, 1.0);
}

// With a throttling element the plug's share of the flow raises FL below
// the cap. Worked by hand: KvE = pi/4 DN^2 0.026196 / sqrt(0.27 (n + 1)),
// Fst = sqrt(1 - (Kvs/KvE)^2), y = min(100 Kv / 0.03 DN^2, 100) divided by
// sqrt((Fst^2 - 1) u^2 1e-4 + 1), at most 130, then
// FL = FL0(y) sqrt(1 + (1 - Fst^2) (KvNenn u / Kv)^2 1e-4 (y/100)^2).
TEST(SizingCoefficients, RotaryPlugValveWithElementBelowTheCap)
{
    struct Fall { const char* name; double DN, Kv, Kvs, u; int FTC; double n, Fst, FL; };
    const Fall faelle[] = {
        // KvE 228.6032, y 20.72664
        {"DN 100, element 2, to open", 100, 60, 150, 40, 0, 2, 0.754622907766, 0.942899799339},
        {"DN 100, element 2, to close", 100, 60, 150, 40, 1, 2, 0.754622907766, 0.920219143902},
        // Kv above the nominal Kv: y 100 / 0.5694 = 175.6, held at 130
        {"y held at 130", 100, 400, 150, 100, 1, 2, 0.754622907766, 0.697273000611},
        // KvE 69.99516, y 44.27258
        {"DN 50, element 1", 50, 30, 40, 75, 1, 1, 0.820624274794, 0.906947041250},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const FLxT r = flxt(3, f.DN, f.Kv, f.Kvs, f.u, f.FTC, 0, 1, 0, f.n);
        EXPECT_NEAR(r.Fst, f.Fst, 1e-11);
        EXPECT_NEAR(r.FL, f.FL, 1e-11);
        EXPECT_EQ(r.KvNenn, 0.03 * f.DN * f.DN);
    }
}

TEST(SizingCoefficients, RotaryPlugValveXT)
{
    struct Fall { double DN, sitz; int stufe; double xT; };
    const Fall faelle[] = {
        {100, 50, 0, 0.6},   // 50 <= 53, above 45
        {100, 45, 0, 0.65},
        {100, 60, 0, 0.5},
        {100, 61, 0, 0.35},
        {100, 0, 0, 0.35},   // no seat: s' = DN = 100 > 60
        {30, 10, 0, 0.75},
        {39.9, 14, 0, 0.7},
        {40, 21.5, 0, 0.6},
        {400, 160, 0, 0.5},
        {400, 184, 0, 0.45},
        {250, 146, 0, 0.35},
        {100, 0, 3, 0.83}, {100, 0, 7, 0.6}, {100, 0, 12, 0.88}, {100, 0, 14, 0.6},
        {100, 0, 16, 0.7}, {100, 0, 17, 0.8},
        {200, 0, 1, 0.5}, {80, 0, 18, 0.6}, {79, 0, 1, 0.7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "DN " << f.DN << " s " << f.sitz << " stufe " << f.stufe);
        EXPECT_EQ(flxt(3, f.DN, 100, 100, 100, 0, 0, f.stufe, 0, 0, f.sitz).xT, f.xT);
    }
}

TEST(SizingCoefficients, RotaryKindsFromKvOverDN2)
{
    // Segmented ball valve, Kv 100 at DN 100: xT = 1/(1 + 0.5).
    FLxT b = flxt(4, 100, 100, 100, 100);
    EXPECT_NEAR(b.xT, 2.0 / 3.0, 1e-15);
    EXPECT_NEAR(b.FL, 1.08 * std::sqrt(2.0 / 3.0), 1e-15);
    b = flxt(4, 100, 0, 100, 100);  // Kv 0: the cap 0.75
    EXPECT_EQ(b.xT, 0.75);
    EXPECT_NEAR(b.FL, 1.08 * std::sqrt(0.75), 1e-15);
    b = flxt(4, 0, 100, 100, 100);
    EXPECT_EQ(b.FL, 0.6);
    EXPECT_EQ(b.xT, 0.3);

    FLxT start;
    start.KvNenn = 55;
    FLxT k = flxt(5, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, start);
    EXPECT_NEAR(k.xT, 1.0 / 1.75, 1e-15);
    EXPECT_EQ(k.KvNenn, 0.0);
    k = flxt(5, 100, 100, 100, 100, 0, 0, 0, 1);  // type 1 fit: 0.55 - 5.9 * 0.01
    EXPECT_NEAR(k.xT, 0.491, 1e-15);
    EXPECT_NEAR(k.FL, 1.08 * std::sqrt(0.491), 1e-15);
    k = flxt(5, 0, 100, 100, 100, 0, 0, 0, 0, 0, 0, start);
    EXPECT_EQ(k.FL, 0.6);
    EXPECT_EQ(k.xT, 0.3);
    EXPECT_EQ(k.KvNenn, 0.0);
}

TEST(SizingCoefficients, MicroFlowAndKindsWithoutRule)
{
    FLxT m = flxt(7, 15, 0.5, 0.5, 100);
    EXPECT_EQ(m.FL, 0.95);
    EXPECT_EQ(m.xT, 0.75);
    EXPECT_EQ(m.KvNenn, 1.6);
    EXPECT_EQ(flxt(7, 15, 0, 0.5, 100).KvNenn, 0.0);

    struct Fall { int k; double FLein, xTein, FL, xT; };
    const Fall faelle[] = {
        {0, 0.8, 0.6, 0.8, 0.6}, {8, 1.0, 1.0, 1.0, 1.0}, {9, 0.0, 0.0, 0.9, 0.75},
        {18, 1.2, -0.1, 0.9, 0.75}, {0, -0.5, 1.5, 0.9, 0.75},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.k);
        FLxT start;
        start.FL = f.FLein;
        start.xT = f.xTein;
        start.Fst = 0.5;
        const FLxT r = flxt(f.k, 50, 40, 40, 100, 0, 0, 0, 0, 0, 0, start);
        EXPECT_EQ(r.FL, f.FL);
        EXPECT_EQ(r.xT, f.xT);
        EXPECT_EQ(r.Fst, 0.5);  // not touched
    }
}

TEST(SizingCoefficients, ValveStyleModifier)
{
    struct Fall { const char* name; int k, FTC; double u; double Fd; };
    const Fall faelle[] = {
        {"k 2 at 30 %", 2, 0, 30, 0.41},
        {"k 1 to open at 50 %", 1, 0, 50, 0.28},
        {"k 6 to close at 90 %", 6, 1, 90, 0.9},
        {"k 1 at a support point", 1, 0, 60, 0.31},
        {"k 3 at 100 %", 3, 0, 100, 0.42},
        {"k 4 at 0 %", 4, 0, 0, 0.55},
        {"k 5 at 5 %", 5, 0, 5, 0.225},
        {"k 12 at 70 %", 12, 0, 70, 0.44},
        {"120 % counts as 100 %", 2, 0, 120, 0.48},
        {"negative counts as 0", 3, 0, -20, 0.05},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        double Fd = 7.0;
        FdBestimmen(Fd, f.k, f.FTC, f.u, 10, 20, 0.9);
        EXPECT_NEAR(Fd, f.Fd, 1e-12);
    }

    double Fd = 0.0;
    FdBestimmen(Fd, 7, 0, 100, 0.5, 3, 0.95);  // (1000/3) sqrt(0.5 * 0.95 * sqrt(0.005) / (3600 pi))
    EXPECT_NEAR(Fd, 0.5744362844457409, 1e-12);
    FdBestimmen(Fd, 7, 0, 100, 0.5, 0, 0.95);
    EXPECT_EQ(Fd, 0.4);

    Fd = 0.7;
    FdBestimmen(Fd, 0, 0, 50, 10, 20, 0.9);
    EXPECT_EQ(Fd, 0.7);
    Fd = 1.5;
    FdBestimmen(Fd, 9, 0, 50, 10, 20, 0.9);
    EXPECT_EQ(Fd, 1.0);
}

TEST(SizingCoefficients, SeatBore)
{
    struct Fall { int k; double DN, Kvs, sitz; };
    const Fall faelle[] = {
        {1, 150, 160, 100},                       // sqrt(10000)
        {1, 80, 160, 80},                         // at most DN
        {6, 150, 16, std::sqrt(1000.0)},
        {3, 100, 100, std::sqrt(500.0 / 29.0 * 100)},
        {3, 25, 100, 25},
        {7, 15, 0.63, 10}, {7, 15, 0.4, 4}, {7, 15, 0.01, 3}, {7, 15, 0.0099, 2}, {7, 8, 1.0, 8},
        {10, 15, 3.6, 20}, {10, 15, 3.61, std::sqrt(62.5 * 3.61)}, {11, 15, 1.0, 8}, {11, 15, 2.5, 12},
        {10, 15, 12.5, 30}, {11, 25, 20, 40}, {10, 25, 8.0, 20},
        {12, 15, 25, std::sqrt(62.5 * 25)},       // not limited by DN
        {17, 15, 25, std::sqrt(62.5 * 25)},
        {4, 100, 100, 100}, {5, 100, 100, 100}, {8, 100, 100, 100}, {0, 100, 100, 100},
        {1, 100, 0, 100},                         // no Kvs: DN
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "k " << f.k << " Kvs " << f.Kvs);
        double s = -1.0;
        SitzbohrungBestimmen(f.k, f.DN, f.Kvs, s);
        EXPECT_NEAR(s, f.sitz, 1e-12);
    }
}

} // namespace
