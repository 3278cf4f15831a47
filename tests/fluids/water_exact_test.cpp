// The public water functions give exactly the results frozen in
// water_exact_results.inc, bit for bit, whatever order they are called in,
// inside a caller's guard or outside any.

#include "fluids/water.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using namespace fluids;

struct PointRow {
    std::uint64_t p, T;
    std::uint64_t density, enthalpy, soundSpeed, viscosity, kappa, region3Density;
};

struct TemperatureRow {
    std::uint64_t T;
    std::uint64_t saturationPressure, b23Pressure;
};

struct PressureRow {
    std::uint64_t p;
    std::uint64_t saturationTemperature, satLiquidDensity, satVapourDensity, satLiquidEnthalpy,
        satVapourEnthalpy;
};

#include "water_exact_results.inc"

double value(std::uint64_t bits) { return std::bit_cast<double>(bits); }
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

std::string where(const char* name, double p, double T)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s at p %a (%g bar), T %a (%g K)", name, p, p, T, T);
    return text;
}

// One function of (p, T) with the column of its frozen result.
struct PointFunction {
    const char* name;
    double (*f)(double, double);
    std::uint64_t PointRow::*expected;
};

const PointFunction kPointFunctions[] = {
    {"WaterDensity", &WaterDensity, &PointRow::density},
    {"WaterEnthalpy", &WaterEnthalpy, &PointRow::enthalpy},
    {"WaterSoundSpeed", &WaterSoundSpeed, &PointRow::soundSpeed},
    {"WaterViscosity", &WaterViscosity, &PointRow::viscosity},
    {"WaterKappa", &WaterKappa, &PointRow::kappa},
    {"Region3Density", &Region3Density, &PointRow::region3Density},
};

void expectFrozen(const PointFunction& pf, const PointRow& row)
{
    const double p = value(row.p);
    const double T = value(row.T);
    EXPECT_EQ(bits(pf.f(p, T)), row.*pf.expected) << where(pf.name, p, T);
}

// Outside any guard and inside a caller's.
class WaterExactResults : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            guard_.emplace();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::fpTrapsEnabled(), GetParam());
        guard_.reset();
    }

private:
    std::optional<platform::FpGuard> guard_;
};

TEST_P(WaterExactResults, EachFunctionAlongTheGrid)
{
    // Every call at another point than the call before.
    for (const PointFunction& pf : kPointFunctions) {
        for (const PointRow& row : kPointRows)
            expectFrozen(pf, row);
    }
}

TEST_P(WaterExactResults, TheFunctionsOfOnePointInEveryOrder)
{
    // Density, enthalpy and speed of sound at one point one after the other,
    // each of the three first, then the rest, and the three of the state call.
    const int orders[][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        for (const PointRow& row : kPointRows) {
            for (int k : order)
                expectFrozen(kPointFunctions[k], row);
            for (int k = 3; k < 6; ++k)
                expectFrozen(kPointFunctions[k], row);
            // Each twice in a row.
            for (int k : order) {
                expectFrozen(kPointFunctions[k], row);
                expectFrozen(kPointFunctions[k], row);
            }
            const double p = value(row.p);
            const double T = value(row.T);
            const WaterState s = WaterStateAt(p, T);
            const std::string at = where("WaterStateAt", p, T);
            EXPECT_EQ(bits(s.density), row.density) << at;
            EXPECT_EQ(bits(s.enthalpy), row.enthalpy) << at;
            EXPECT_EQ(bits(s.soundSpeed), row.soundSpeed) << at;
        }
    }
}

TEST_P(WaterExactResults, SaturationAndBoundaryFunctions)
{
    for (const TemperatureRow& row : kTemperatureRows) {
        const double T = value(row.T);
        EXPECT_EQ(bits(SaturationPressure(T)), row.saturationPressure) << where("ps", 0, T);
        EXPECT_EQ(bits(B23Pressure(T)), row.b23Pressure) << where("B23", 0, T);
    }
    for (const PressureRow& row : kPressureRows) {
        const double p = value(row.p);
        EXPECT_EQ(bits(SaturationTemperature(p)), row.saturationTemperature) << where("Ts", p, 0);
        EXPECT_EQ(bits(SatLiquidDensity(p)), row.satLiquidDensity) << where("rho'", p, 0);
        EXPECT_EQ(bits(SatVapourDensity(p)), row.satVapourDensity) << where("rho''", p, 0);
        EXPECT_EQ(bits(SatLiquidEnthalpy(p)), row.satLiquidEnthalpy) << where("h'", p, 0);
        EXPECT_EQ(bits(SatVapourEnthalpy(p)), row.satVapourEnthalpy) << where("h''", p, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(, WaterExactResults, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "InsideAGuard" : "OutsideAnyGuard";
    });

} // namespace
