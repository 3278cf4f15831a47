// The property procedure of water and steam on the medium record: state,
// properties at inlet and outlet, and the flashing values.

#include "fluids/medconstdata.h"
#include "fluids/water.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace fluids;

MedConstData operatingPoint(double T, double p1, double p2, std::uint8_t zustand = 1)
{
    MedConstData d;
    d.MedCalcProc = &CalcWater;
    d.T = T;
    d.P1 = p1;
    d.P2 = p2;
    d.Zustand = zustand;
    return d;
}

TEST(CalcWater, LiquidWithoutFlashing)
{
    MedConstData d = operatingPoint(300, 10, 5);
    d.MedCalcProc(d);

    EXPECT_EQ(d.Zustand, 1);
    EXPECT_NEAR(d.Pv, 0.0353659, 1e-7);
    EXPECT_EQ(d.Tc, 647.096);
    EXPECT_EQ(d.Pc, 220.64);
    EXPECT_EQ(d.M, 18.015257);
    EXPECT_DOUBLE_EQ(d.Vc, 18.015257 / 322 / 1000);
    // Water at 300 K and 10 bar: 996.9 kg/m3, 0.8537 mPa s, 113.4 kJ/kg;
    // saturation at 10 bar 453.04 K.
    EXPECT_NEAR(d.Rho1, 996.9, 0.1);
    EXPECT_NEAR(d.Eta, 0.8537, 0.002);
    EXPECT_NEAR(d.H, 113.4, 0.1);
    EXPECT_NEAR(d.Ts1, 453.0356, 1e-4);
    EXPECT_DOUBLE_EQ(d.Rho2, WaterDensity(5, 300));
    EXPECT_DOUBLE_EQ(d.Z, 10e5 / (300 * d.Rho1 * 461.526));
    EXPECT_GT(d.Kappa, 1000); // a liquid: w^2 rho / p is large
    EXPECT_DOUBLE_EQ(d.HFl2, SatLiquidEnthalpy(5));
    EXPECT_DOUBLE_EQ(d.HDampf2, SatVapourEnthalpy(5));
    // No flashing: its values and the fields water does not set stay 0.
    EXPECT_EQ(d.Xd2, 0);
    EXPECT_EQ(d.Ts2, 0);
    EXPECT_EQ(d.RhoDampf2, 0);
    EXPECT_EQ(d.Zc, 0);
    EXPECT_EQ(d.Omega, 0);
}

TEST(CalcWater, FlashingToTheOutletPressure)
{
    // Hot water at 450 K (vapour pressure 9.32 bar) from 20 bar to 2 bar.
    MedConstData d = operatingPoint(450, 20, 2);
    CalcWater(d);

    EXPECT_EQ(d.Zustand, 1);
    EXPECT_NEAR(d.Ts2, 393.36, 0.01);
    EXPECT_DOUBLE_EQ(d.Rho2, SatLiquidDensity(2));
    EXPECT_DOUBLE_EQ(d.RhoDampf2, SatVapourDensity(2));
    EXPECT_NEAR(d.Rho2, 942.9, 0.1);
    EXPECT_NEAR(d.RhoDampf2, 1.129, 0.001);
    // Steam tables at 2 bar: h' 504.7, h'' 2706.2 kJ/kg; the inlet liquid
    // has 749.0 kJ/kg, so 11.1 % of it flashes.
    EXPECT_NEAR(d.HFl2, 504.7, 0.1);
    EXPECT_NEAR(d.HDampf2, 2706.2, 0.5);
    EXPECT_NEAR(d.Xd2, (d.H - d.HFl2) / (d.HDampf2 - d.HFl2) * 100, 1e-9);
    EXPECT_NEAR(d.Xd2, 11.1, 0.05);
}

TEST(CalcWater, StatesFromTheVapourPressure)
{
    // Below the vapour pressure (26.4 bar at 500 K) the water is steam.
    MedConstData steam = operatingPoint(500, 10, 5);
    CalcWater(steam);
    EXPECT_EQ(steam.Zustand, 2);
    EXPECT_NEAR(steam.Rho1, 4.532, 0.001);
    EXPECT_EQ(steam.Xd2, 0);

    // Above the critical temperature: no vapour pressure, supercritical.
    // 700 K and 150 bar lie below B23, in region 2 (about 58 kg/m3 in the
    // steam tables).
    MedConstData hot = operatingPoint(700, 150, 100, 2);
    CalcWater(hot);
    EXPECT_EQ(hot.Pv, -1);
    EXPECT_EQ(hot.Zustand, 3);
    EXPECT_NEAR(hot.Rho1, 57.94, 0.05);
    EXPECT_GT(hot.Z, 0.8);
    EXPECT_EQ(hot.Ts2, 0);

    // 650 K and 300 bar: region 3.
    MedConstData dense = operatingPoint(650, 300, 280, 2);
    CalcWater(dense);
    EXPECT_EQ(dense.Zustand, 3);
    EXPECT_GT(dense.Rho1, 500);
    EXPECT_GT(dense.Eta, 0);
    EXPECT_GT(dense.H, 0);
}

TEST(CalcWater, BelowTheTriplePoint)
{
    // At 260 K the vapour pressure is taken as 0.006 bar: liquid from that
    // pressure on, but no density below region 1, so no Z either.
    MedConstData d = operatingPoint(260, 1, 0.5, 2);
    CalcWater(d);
    EXPECT_EQ(d.Pv, 0.006);
    EXPECT_EQ(d.Zustand, 1);
    EXPECT_EQ(d.Rho1, -1);
    EXPECT_EQ(d.Z, -1);
    EXPECT_EQ(d.Eta, -1);
    EXPECT_EQ(d.H, -9e99);

    MedConstData low = operatingPoint(260, 0.005, 0.001);
    CalcWater(low);
    EXPECT_EQ(low.Zustand, 2);
}

TEST(CalcWater, AFaultInOneValueLeavesTheOthersAndNothingRaises)
{
    // At 1e-310 bar the specific volume overflows: the inlet density and the
    // values built on it are -1, the outlet values are computed as usual.
    MedConstData d = operatingPoint(500, 1e-310, 5);
    CalcWater(d);
    EXPECT_EQ(d.Zustand, 2);
    EXPECT_EQ(d.Rho1, -1);
    EXPECT_EQ(d.Eta, -1);
    EXPECT_EQ(d.Kappa, -1);
    EXPECT_EQ(d.Z, -1);
    EXPECT_DOUBLE_EQ(d.Rho2, WaterDensity(5, 500));
    EXPECT_GT(d.Rho2, 0);
    EXPECT_DOUBLE_EQ(d.HFl2, SatLiquidEnthalpy(5));
    EXPECT_FALSE(platform::fpTrapsEnabled());

    // A NaN input gives the marks, not a fault.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MedConstData noT = operatingPoint(nan, 10, 5);
    MedConstData noP1 = operatingPoint(450, nan, 5);
    MedConstData noP2 = operatingPoint(450, 20, nan);
    for (MedConstData* n : {&noT, &noP1, &noP2}) {
        EXPECT_NO_THROW(CalcWater(*n));
        EXPECT_FALSE(platform::fpTrapsEnabled());
        EXPECT_EQ(n->Ts2, 0); // no flashing
    }
    EXPECT_EQ(noT.Pv, -1);
    EXPECT_EQ(noT.Rho1, -1);
    EXPECT_EQ(noT.H, -9e99);
    EXPECT_EQ(noP1.Rho1, -1);
    EXPECT_EQ(noP1.Eta, -1);
    EXPECT_EQ(noP2.Rho2, -1);
    EXPECT_EQ(noP2.HFl2, -9e99);
}

// The range a caller asks before it shows a point's properties: the
// formulation's limits belong to it, NaN does not.
TEST(WaterInRange, TheLimitsOfTheFormulation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        double p, T;
        bool drin;
    };
    const Fall faelle[] = {
        {10, 293.15, true},      {1000, 293.15, true},   {1000.01, 293.15, false}, {99999, 293.15, false},
        {0, 293.15, false},      {-5, 293.15, false},    {1e-6, 400, true},        {10, 273.15, true},
        {10, 273.14, false},     {10, 1073.15, true},    {10, 1073.16, false},     {nan, 293.15, false},
        {10, nan, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(WaterInRange(f.p, f.T), f.drin) << f.p << " bar, " << f.T << " K";
    // Outside it the procedure still gives a vapour pressure, which alone
    // would look valid.
    MedConstData d = operatingPoint(293.15, 99999, 5);
    d.MedCalcProc(d);
    EXPECT_GT(d.Pv, 0);
    EXPECT_LT(d.Rho1, 0);
}

} // namespace
