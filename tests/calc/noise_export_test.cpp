// Every noise method through the real export VentilBerechnung, loaded from
// the shared library as the program loads it, with the result cells shared
// the way the program shares them (47, 48 and 54 in one cell, 61 with 63,
// 62 with 64).

#include "calc/quelbo/quelbo.h"
#include "platform/fpguard.h"
#include "quelbo_geladen.h"
#include "sizing_cells.h"
#include "alter_wert.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <string>

namespace {

using sizingtest::Zellen;
using VentilBerechnungFn = decltype(VentilBerechnung);

using sizingtest::kStale;

using quelbotest::rufe;

class NoiseExport : public quelbotest::GeladeneBibliothek {
protected:
    void SetUp() override
    {
        GeladeneBibliothek::SetUp();
        if (HasFatalFailure())
            return;
        fn_ = reinterpret_cast<VentilBerechnungFn*>(dlsym(handle_, "VentilBerechnung"));
        ASSERT_NE(fn_, nullptr);
    }

    // A sized case with the noise code and stale result cells; a liquid
    // case cavitates a little (10 to 4 bar), a gas case expands 10 to 6 bar.
    static void fall(Zellen& z, int code)
    {
        if (code / 10 == 1) {
            sizingtest::wasserFall(z);
            *z.p.P2 = 4.0;
            *z.p.Schallgeschwindigkeit = 1480.0;  // the caller's liquid value
        } else if (code / 10 == 2) {
            sizingtest::luftFall(z);
            *z.p.P2 = 6.0;
        } else {
            sizingtest::dampfFall(z);
        }
        z.p.Mediumkennung = code;
        z.p.RohrInnendurchmesser = 0.0;  // the outlet pipe
        for (int k : {47, 48, 49, 50, 51, 52, 53, 54, 61, 62, 63, 64, 84, 97, 99, 100, 104, 105, 106})
            z.d[k] = kStale;
        for (int k = 111; k <= 117; ++k)
            z.d[k] = kStale;
        for (int k = 65; k <= 74; ++k)
            z.d[k] = kStale;
        for (int k = 87; k <= 96; ++k)
            z.d[k] = kStale;
    }

    // The program's cell sharing.
    static void teilen(Zellen& z)
    {
        z.p.LpAe1m = z.p.LpAe1mIEC = z.p.LpVDMA79;
        z.p.EtaAGas = z.p.EtaAFluessig;
        z.p.EtaBGas = z.p.EtaBFluessig;
    }

    void rechne(Zellen& z)
    {
        platform::FpGuard guard;
        EXPECT_EQ(rufe(fn_, z.p), 0);
        EXPECT_EQ(z.i[8], 0);
    }

    VentilBerechnungFn* fn_ = nullptr;
};

// Cells of the ten-band arrays as the export copies them: A to 87..90,
// 65..69, 91; B to 92..95, 70..74, 96.
double reihe(const Zellen& z, char welche, int i)
{
    static const int a[10] = {87, 88, 89, 90, 65, 66, 67, 68, 69, 91};
    static const int b[10] = {92, 93, 94, 95, 70, 71, 72, 73, 74, 96};
    return z.d[welche == 'A' ? a[i] : b[i]];
}

TEST_F(NoiseExport, EveryMethodWithSharedCells)
{
    struct Methode {
        int code;
        int letzte;      // the parameter whose value the shared 47/48/54 cell holds
        bool baender;    // fills the band arrays
        int koeffA;      // its coefficient a (61 or 63), 0 for none
    } methoden[] = {
        {11, 47, false, 0}, {12, 48, true, 61}, {13, 48, true, 61}, {14, 0, true, 0},
        {21, 47, false, 0}, {22, 48, true, 63}, {23, 48, true, 63}, {24, 54, true, 63},
        {31, 47, false, 0}, {32, 48, true, 63}, {33, 48, true, 63}, {34, 54, true, 63},
    };
    for (const Methode& m : methoden) {
        SCOPED_TRACE("Mediumkennung " + std::to_string(m.code));
        Zellen getrennt;
        fall(getrennt, m.code);
        Zellen geteilt(getrennt);
        teilen(geteilt);
        rechne(getrennt);
        rechne(geteilt);

        if (m.letzte == 54) {
            // A first pass leaves 54 equal to 48 and keeps the difference of
            // the IEC level in 105; in one shared cell the difference is 0
            // and the cell holds the IEC level.
            EXPECT_EQ(getrennt.d[54], getrennt.d[48]);
            EXPECT_NEAR(geteilt.d[47], getrennt.d[54] + getrennt.d[105], 1e-9);
            EXPECT_EQ(geteilt.d[105], 0.0);
            EXPECT_EQ(getrennt.i[98] >= 1 && getrennt.i[98] <= 5, true);
        } else if (m.letzte != 0) {
            EXPECT_NE(getrennt.d[m.letzte], kStale);
            EXPECT_TRUE(std::isfinite(getrennt.d[m.letzte]));
            EXPECT_EQ(geteilt.d[47], getrennt.d[m.letzte]);
        } else {
            EXPECT_TRUE(std::isfinite(getrennt.d[111]));
            EXPECT_NE(getrennt.d[111], kStale);
            EXPECT_EQ(geteilt.d[111], getrennt.d[111]);
        }
        if (m.koeffA != 0) {
            EXPECT_EQ(geteilt.d[61], getrennt.d[m.koeffA]);
            EXPECT_EQ(geteilt.d[62], getrennt.d[m.koeffA + 1]);
        }
        for (int i = 0; i < 10; ++i) {
            for (char w : {'A', 'B'}) {
                if (m.baender) {
                    EXPECT_TRUE(std::isfinite(reihe(getrennt, w, i)));
                    EXPECT_NE(reihe(getrennt, w, i), 0.0);
                    EXPECT_EQ(reihe(geteilt, w, i), reihe(getrennt, w, i));
                } else {
                    EXPECT_EQ(reihe(getrennt, w, i), 0.0) << "cleared, not filled";
                }
            }
        }
    }
}

TEST_F(NoiseExport, Vdma79LiquidLeavesNoStaleLevelInFlowState6)
{
    // 25 to 5 bar through a globe valve: cavitation at the limit with a
    // pressure drop between 15 and 25 bar.
    Zellen z;
    fall(z, 11);
    z.p.P1 = 25.0;
    *z.p.P2 = 5.0;
    rechne(z);
    EXPECT_EQ(z.i[5], 6);
    EXPECT_NE(z.d[47], kStale);
    EXPECT_TRUE(std::isfinite(z.d[47]));
}

} // namespace
