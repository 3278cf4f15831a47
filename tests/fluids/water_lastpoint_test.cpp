// Density, enthalpy and speed of sound of the last point a thread asked for
// are kept: a call after a change of the pressure, the temperature or the
// floating-point environment must give what the call gives fresh, never the
// value of the point before.

#include "fluids/water.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <xmmintrin.h>

namespace {

using namespace fluids;

// The environment a point is asked in: rounding mode and the SSE
// denormals-are-zero switch, set for the lifetime of the object.
struct Environment {
    int rounding = FE_TONEAREST;
    bool denormalsAreZero = false;
};

class InEnvironment {
public:
    explicit InEnvironment(const Environment& env)
        : rounding_(std::fegetround()), csr_(_mm_getcsr())
    {
        std::fesetround(env.rounding);
        if (env.denormalsAreZero)
            _mm_setcsr(_mm_getcsr() | kDenormalsAreZero);
    }
    ~InEnvironment()
    {
        _mm_setcsr(csr_);
        std::fesetround(rounding_);
    }
    InEnvironment(const InEnvironment&) = delete;
    InEnvironment& operator=(const InEnvironment&) = delete;

private:
    static constexpr unsigned kDenormalsAreZero = 0x40;
    int rounding_;
    unsigned csr_;
};

struct Point {
    double p, T;
    Environment env;
};

using Function = double (*)(double, double);

struct Named {
    const char* name;
    Function f;
};

const Named kFunctions[] = {
    {"WaterDensity", &WaterDensity},
    {"WaterEnthalpy", &WaterEnthalpy},
    {"WaterSoundSpeed", &WaterSoundSpeed},
};

double at(Function f, const Point& x)
{
    InEnvironment env(x.env);
    return f(x.p, x.T);
}

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

// A point asked after another that is nothing like it.
double fresh(Function f, const Point& x)
{
    at(&WaterDensity, {2, 350, {}});
    return at(f, x);
}

TEST(WaterLastPoint, AChangedInputIsNeverAnsweredFromThePointBefore)
{
    const Environment upward{FE_UPWARD, false};
    const Environment daz{FE_TONEAREST, true};
    const struct {
        const char* what;
        Point before, after;
    } changes[] = {
        {"pressure, region 1", {10, 300, {}}, {10 + 1e-9, 300, {}}},
        {"temperature, region 2", {10, 500, {}}, {10, 500 + 1e-10, {}}},
        {"pressure, region 3", {200, 640, {}}, {200 + 1e-9, 640, {}}},
        {"region 1 to region 2", {20, 450, {}}, {5, 450, {}}},
        {"rounding mode, region 1", {10, 300, {}}, {10, 300, upward}},
        {"rounding mode, region 3", {200, 640, upward}, {200, 640, {}}},
        // A denormal pressure reads as 0 with denormals-are-zero: no point.
        {"denormals are zero", {1e-310, 500, {}}, {1e-310, 500, daz}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        for (const Named& first : kFunctions) {
            for (const Named& second : kFunctions) {
                SCOPED_TRACE(testing::Message() << first.name << " then " << second.name);
                const double expected = fresh(second.f, c.after);
                fresh(first.f, c.before);
                EXPECT_EQ(bitsOf(at(second.f, c.after)), bitsOf(expected));
            }
        }
    }
    // Each change gives another value of at least one of the three, else the
    // case would show nothing.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        int changed = 0;
        for (const Named& f : kFunctions)
            changed += bitsOf(fresh(f.f, c.before)) != bitsOf(fresh(f.f, c.after));
        EXPECT_GE(changed, 1);
    }
}

} // namespace
