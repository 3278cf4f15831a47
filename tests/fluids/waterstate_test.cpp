// The state call of water against the functions of one property each: the
// same values, the not-available marks included, in every region and where a
// value is not available or faults.

#include "fluids/medconstdata.h"
#include "fluids/water.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

using namespace fluids;

constexpr double kValue = 0; // a computed value (above 0), not a mark

struct Case {
    const char* what;
    double p, T;
    // Each kValue or the mark expected.
    double density, enthalpy, soundSpeed, viscosity, kappa;
};

void expectValueOrMark(const char* name, double got, double expected)
{
    SCOPED_TRACE(name);
    if (expected == kValue)
        EXPECT_GT(got, 0);
    else
        EXPECT_EQ(got, expected);
}

TEST(WaterStateAt, EqualsTheSinglePropertyFunctions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double v = kValue;
    const double ps640 = SaturationPressure(640);
    const Case cases[] = {
        {"region 1", 10, 300, v, v, v, v, v},
        {"region 1 on the saturation line", SaturationPressure(450), 450, v, v, v, v, v},
        {"region 2", 10, 500, v, v, v, v, v},
        {"region 2 below B23", 150, 700, v, v, v, v, v},
        {"region 2 above 863.15 K", 1000, 900, v, v, v, v, v},
        {"region 3", 300, 650, v, v, v, v, v},
        {"region 3 liquid near saturation", ps640 + 0.01, 640, v, v, v, v, v},
        {"region 3 vapour near saturation", ps640 - 0.01, 640, v, v, v, v, v},
        {"pressure 0", 0, 400, -1, -9e99, -1, -1, -1},
        {"above 1000 bar", 1000.1, 700, -1, -9e99, -1, -1, -1},
        // The boundary to region 3 ends a hair above 1000 bar at 863.15 K, so
        // region 2 gives the values there; the viscosity's range ends at 1000.
        {"above 1000 bar below the end of B23", std::nextafter(1000.0, 2000.0), 863.15, v, v, v, -1,
            v},
        {"above 1073.15 K", 10, 1073.16, -1, -9e99, -1, -1, -1},
        {"below 273.15 K", 1, 260, -1, -9e99, -1, -1, -1},
        {"temperature NaN", 10, nan, -1, -9e99, -1, -1, -1},
        {"pressure NaN", nan, 500, -1, -9e99, -1, -1, -1},
        // The specific volume overflows: no density, nor the values built on
        // it; the enthalpy and the speed of sound do not need it.
        {"1e-310 bar", 1e-310, 500, -1, v, v, -1, -1},
        // Far below any real pressure steam is an ideal gas with all its
        // values (the squares of pi underflow to 0 in the sums).
        {"1e-200 bar", 1e-200, 500, v, v, v, v, v},
    };

    // Outside any guard, and inside a caller's, whose traps must stay on
    // after the faults inside.
    for (bool insideGuard : {false, true}) {
        SCOPED_TRACE(insideGuard ? "inside a guard" : "outside any guard");
        std::optional<platform::FpGuard> guard;
        if (insideGuard)
            guard.emplace();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const WaterState s = WaterStateAt(c.p, c.T);
            EXPECT_EQ(s.density, WaterDensity(c.p, c.T));
            EXPECT_EQ(s.enthalpy, WaterEnthalpy(c.p, c.T));
            EXPECT_EQ(s.soundSpeed, WaterSoundSpeed(c.p, c.T));
            EXPECT_EQ(s.viscosity, WaterViscosity(c.p, c.T));
            EXPECT_EQ(s.kappa, WaterKappa(c.p, c.T));
            expectValueOrMark("density", s.density, c.density);
            expectValueOrMark("enthalpy", s.enthalpy, c.enthalpy);
            expectValueOrMark("speed of sound", s.soundSpeed, c.soundSpeed);
            expectValueOrMark("viscosity", s.viscosity, c.viscosity);
            expectValueOrMark("kappa", s.kappa, c.kappa);
        }
        EXPECT_EQ(platform::fpTrapsEnabled(), insideGuard);
        if (insideGuard) {
            EXPECT_THROW(
                {
                    volatile double zero = 0;
                    volatile double x = 1.0 / zero;
                    (void)x;
                },
                platform::FloatingPointFault);
        }
    }
}

TEST(WaterStateAt, EveryFaultUnderTheProceduresOneGuardGivesItsMark)
{
    // Both densities overflow, one after the other under the one guard of
    // the procedure: the second fault must trap as the first did.
    MedConstData d;
    d.T = 500;
    d.P1 = 1e-310;
    d.P2 = 1e-310;
    CalcWater(d);
    EXPECT_EQ(d.Rho1, -1);
    EXPECT_EQ(d.Rho2, -1);
    EXPECT_EQ(d.Z, -1);
    EXPECT_EQ(d.H, WaterEnthalpy(1e-310, 500));
    EXPECT_FALSE(platform::fpTrapsEnabled());
}

} // namespace
