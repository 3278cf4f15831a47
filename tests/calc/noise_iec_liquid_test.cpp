// Hydrodynamic noise after IEC 60534-8-4: turbulent and cavitating flow,
// the inlet-pressure correction of xFz, the butterfly rule, the band arrays
// and their sums, and faults.

#include "calc/noise_bands.h"
#include "calc/noise_iec_liquid.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace noise_iec_liquid_test {

using namespace calc::noise;

// The reference example; the wall density 7800 and wall sound speed 5100 are
// not given with it and assumed here. p2 follows from xF.
IecFluessigEingabe beispiel(double xF)
{
    IecFluessigEingabe e;
    e.rhoL = 998;
    e.p1 = 10;
    e.pv = 0.5;
    e.xF = xF;
    e.p2 = e.p1 - xF * (e.p1 - e.pv);
    e.xFz = 0.35;
    e.FLP = 0.9;
    e.FP = 1;
    e.Fd = 1;
    e.cs = 5100;
    e.rhoS = 7800;
    e.Di = 107.1;
    e.ts = 3.6;
    e.cL = 1400;
    e.DN = 100;
    e.dS = 60;
    e.Kv = 100;
    e.W = 100000;
    e.ventilart = 1;
    return e;
}

struct Ergebnis {
    double Uvc = -1, LpAe1m = -1, summeB = -1, Lpi = -1, summeA = -1, fpTurb = -1, fpKav = -1, xFzp1 = -1,
           etaDb = -1;
    double A[10] = {}, B[10] = {};
    IecFluessigZellen zellen()
    {
        return {&Uvc, &LpAe1m, &summeB, &Lpi, &summeA, &fpTurb, &fpKav, &xFzp1, &etaDb, A, B};
    }
};

Ergebnis rechne(const IecFluessigEingabe& e)
{
    Ergebnis r;
    platform::FpGuard guard;
    EXPECT_EQ(GeraeuschFluessigIEC(e, r.zellen()), 0);
    return r;
}

double summe(const double* v, int von, int bis)
{
    double S = 0.0;
    for (int i = von; i <= bis; ++i)
        S += std::pow(10.0, v[i] / 10.0);
    return 10.0 * std::log10(S);
}

TEST(NoiseIecLiquid, ReferenceExample)
{
    const Ergebnis turb = rechne(beispiel(0.3));
    EXPECT_NEAR(turb.Uvc, 26.55, 0.005);
    EXPECT_NEAR(turb.Lpi, 151.66, 0.005);
    EXPECT_NEAR(turb.fpTurb, 524.9, 0.05);
    EXPECT_NEAR(turb.LpAe1m, 64.98, 0.005);

    const Ergebnis kav = rechne(beispiel(0.6));
    EXPECT_NEAR(kav.LpAe1m, 87.36, 0.005);
    EXPECT_NEAR(kav.fpKav, 438.3, 0.05);

    EXPECT_NEAR(rechne(beispiel(0.8)).LpAe1m, 88.04, 0.005);
}

TEST(NoiseIecLiquid, InletPressureCorrectionOfXFz)
{
    struct Fall {
        double p1, xFz, xFzp1;
    } faelle[] = {
        {10.0, 0.35, 0.35},                                // reference pressure
        {20.0, 0.35, 0.35 * std::pow(0.5, 0.125)},         // falls above 10 bar
        {2.0, 0.35, 0.35 * 1.2},                           // limited to 1.2 xFz
        {2.0, 0.8, 0.9},                                   // limited to 0.9
        {2.0, 0.95, 0.95},                                 // xFz above 0.9 stays
        {50.0, 0.95, 0.95},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("p1 " + std::to_string(f.p1) + " xFz " + std::to_string(f.xFz));
        IecFluessigEingabe e = beispiel(0.2);
        e.p1 = f.p1;
        e.p2 = e.p1 - 0.2 * (e.p1 - e.pv);
        e.xFz = f.xFz;
        EXPECT_NEAR(rechne(e).xFzp1, f.xFzp1, 1e-12);
    }
}

TEST(NoiseIecLiquid, CavitationStartsAboveXFzp1)
{
    // At xF = xFzp1 the flow does not cavitate: the efficiency is the
    // turbulent one and the 1 m level carries no cavitation term.
    const Ergebnis genau = rechne(beispiel(0.35));
    EXPECT_NEAR(genau.etaDb, 10.0 * std::log10(1e-4 * genau.Uvc / 1400.0), 1e-9);
    const Ergebnis darueber = rechne(beispiel(0.36));
    EXPECT_GT(darueber.etaDb, 10.0 * std::log10(1e-4 * darueber.Uvc / 1400.0) + 0.001);
}

TEST(NoiseIecLiquid, OutletAtVapourPressureIsNotCavitatingAndDoesNotFault)
{
    // xF = 1 (p2 = pv): the cavitation term with 1 - xF in its denominator
    // is not evaluated.
    const Ergebnis r = rechne(beispiel(1.0));
    EXPECT_NEAR(r.etaDb, 10.0 * std::log10(1e-4 * r.Uvc / 1400.0), 1e-9);
    EXPECT_EQ(r.fpKav, 0.0);
    // Flashing beyond is turbulent as well; fp,cav is still computed.
    const Ergebnis f = rechne(beispiel(1.2));
    EXPECT_NEAR(f.etaDb, 10.0 * std::log10(1e-4 * f.Uvc / 1400.0), 1e-9);
    EXPECT_GT(f.fpKav, 0.0);
}

TEST(NoiseIecLiquid, ButterflyValveRaisesTheInternalLevel)
{
    const Ergebnis hub = rechne(beispiel(0.3));
    IecFluessigEingabe e = beispiel(0.3);
    e.ventilart = 5;
    const Ergebnis klappe = rechne(e);
    EXPECT_NEAR(klappe.Lpi - hub.Lpi, 10.0 * std::log10(2.0), 1e-9);  // 3.01 dB
    e.ventilart = 0;
    e.hubArt = 5;
    EXPECT_EQ(rechne(e).Lpi, klappe.Lpi);
    e.hubArt = 1;
    EXPECT_EQ(rechne(e).Lpi, hub.Lpi);
}

TEST(NoiseIecLiquid, BandArraysAndTheirSums)
{
    for (double xF : {0.3, 0.6}) {
        SCOPED_TRACE("xF " + std::to_string(xF));
        const Ergebnis r = rechne(beispiel(xF));
        EXPECT_NEAR(r.summeA, summe(r.A, 4, 8), 1e-9);
        EXPECT_NEAR(r.summeB, summe(r.B, 4, 8), 1e-9);
        // The bands below 500 Hz and the 16 kHz band are filled but not summed.
        EXPECT_LT(r.summeA, summe(r.A, 0, 9));
        for (int i : {0, 1, 2, 3, 9})
            EXPECT_TRUE(std::isfinite(r.A[i]) && std::isfinite(r.B[i]));
        // Outside = inside + transmission loss + distance term, per band.
        const double Di = 0.1071, ts = 0.0036;
        const double fr = 5100 / (3.141592653589793 * Di);
        const double TLfr = -10.0 - 10.0 * std::log10(5100 * 7800 * ts / (443.5 * Di));
        const double Dd = -10.0 * std::log10((Di + 2 * ts + 2) / (Di + 2 * ts));
        for (int i = 0; i < 10; ++i) {
            const double f = kBandMitte[i];
            const double TL = TLfr - 20.0 * std::log10(std::pow(f / fr, 1.5) + fr / f);
            EXPECT_NEAR(r.B[i], r.A[i] + TL + Dd, 1e-9);
        }
    }
}

// Worked by hand from the example's inputs: the turbulent band term
// -10 lg(0.25 (f/fp,turb)^3 + (f/fp,turb)^-1) - 3.1, mixed by efficiency with
// the cavitation term -10 lg(0.25 (f/fp,cav)^1.5 + (f/fp,cav)^-1.5) - 3.5
// when cavitating; outside adds the wall loss and the distance term.
TEST(NoiseIecLiquid, BandLevelsWorkedByHand)
{
    struct Band {
        int i;
        double A, B;
    };
    struct Fall {
        double xF;
        Band baender[4];
        double summeA, summeB;
    } faelle[] = {
        {0.3,
         {{0, 136.344481368, 25.234028443},
          {4, 147.537998459, 60.439019851},
          {6, 137.071229301, 61.960409556},
          {9, 110.060132663, 46.438206015}},
         149.750288291,
         67.918601782},
        {0.6,
         {{0, 145.418541502, 34.308088577},
          {4, 161.267160433, 74.168181825},
          {6, 157.591274779, 82.480455034},
          {9, 143.935753874, 80.313827225}},
         165.460618618,
         88.945881231},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("xF " + std::to_string(f.xF));
        const Ergebnis r = rechne(beispiel(f.xF));
        for (const Band& b : f.baender) {
            SCOPED_TRACE("band " + std::to_string(b.i));
            EXPECT_NEAR(r.A[b.i], b.A, 1e-8);
            EXPECT_NEAR(r.B[b.i], b.B, 1e-8);
        }
        EXPECT_NEAR(r.summeA, f.summeA, 1e-8);
        EXPECT_NEAR(r.summeB, f.summeB, 1e-8);
    }
}

TEST(NoiseIecLiquid, FaultReachesTheCallerWithEarlierCellsWritten)
{
    IecFluessigEingabe e = beispiel(0.3);
    e.DN = 0.0;  // divides the turbulent peak frequency by zero
    Ergebnis r;
    r.fpTurb = 99.0;
    r.fpKav = 99.0;
    {
        platform::FpGuard guard;
        EXPECT_THROW(GeraeuschFluessigIEC(e, r.zellen()), platform::FloatingPointFault);
    }
    EXPECT_EQ(r.fpTurb, 0.0) << "cleared at entry";
    EXPECT_EQ(r.fpKav, 0.0);
    EXPECT_NEAR(r.Lpi, 151.66, 0.005) << "written before the fault";
    EXPECT_EQ(r.LpAe1m, -1.0) << "not reached";
}

} // namespace noise_iec_liquid_test
