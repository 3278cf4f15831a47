#include "platform/fpguard.h"

#include "calc/fpmath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cmath>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace {

// Keeps the compiler from folding the faulting expressions at compile time.
volatile double vzero = 0.0;
volatile double vone = 1.0;
volatile double vminus = -1.0;
volatile double vhuge = 1e300;
volatile double vmax = std::numeric_limits<double>::max();
volatile double vinf = std::numeric_limits<double>::infinity();

struct FaultCase {
    const char* name;
    double (*compute)(double* written);
    platform::FpFaultKind kind;
};

double divideByZero(double* written)
{
    *written = 7.0;
    return vone / vzero;
}
double sqrtNegative(double* written)
{
    *written = 7.0;
    return std::sqrt(static_cast<double>(vminus));
}
double logZero(double* written)
{
    *written = 7.0;
    return std::log(static_cast<double>(vzero));
}
double overflow(double* written)
{
    *written = 7.0;
    return vhuge * vhuge;
}

const FaultCase kCases[] = {
    {"division by zero", divideByZero, platform::FpFaultKind::DivisionByZero},
    {"square root of -1", sqrtNegative, platform::FpFaultKind::InvalidOperation},
    {"logarithm of 0", logZero, platform::FpFaultKind::DivisionByZero},
    {"overflow", overflow, platform::FpFaultKind::Overflow},
};

TEST(FpGuard, FaultInsideGuardThrowsAndKeepsEarlierWrites)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        double written = 0.0;
        double result = -123.0;
        try {
            platform::FpGuard guard;
            result = c.compute(&written);
            FAIL() << "no fault";
        } catch (const platform::FloatingPointFault& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
        EXPECT_EQ(written, 7.0);
        EXPECT_EQ(result, -123.0);
        EXPECT_FALSE(platform::fpTrapsEnabled());
    }
}

TEST(FpGuard, NothingTrapsOutsideGuard)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        double written = 0.0;
        const double r = c.compute(&written);
        EXPECT_FALSE(std::isfinite(r));
    }
}

TEST(FpGuard, GuardWorksRepeatedlyAndNested)
{
    for (int i = 0; i < 3; ++i) {
        platform::FpGuard outer;
        {
            platform::FpGuard inner;
            EXPECT_TRUE(platform::fpTrapsEnabled());
        }
        // Back in the outer guard: still trapping.
        volatile double sink = 0;
        EXPECT_THROW(sink = vone / vzero, platform::FloatingPointFault);
        EXPECT_EQ(sink, 0.0);
    }
    EXPECT_FALSE(platform::fpTrapsEnabled());
    EXPECT_TRUE(std::isinf(vone / vzero));
}

TEST(FpGuard, GuardedValueTurnsFaultIntoFallback)
{
    EXPECT_EQ(platform::guardedValue([] { return fpm::log(vminus); }, -1.0), -1.0);
    EXPECT_DOUBLE_EQ(platform::guardedValue([] { return fpm::log(vone); }, -1.0), 0.0);
}

// A fault inside a C library function, called from a frame that has
// cleanups to run, still reaches the guard and runs them.
TEST(FpGuard, FaultInsideMathLibraryUnwindsThroughCleanups)
{
    struct Counter {
        int* n;
        ~Counter() { ++*n; }
    };
    const struct {
        const char* name;
        double (*f)();
    } cases[] = {
        {"log(-1)", [] { return fpm::log(vminus); }},
        {"pow(0, -1)", [] { return fpm::pow(vzero, vminus); }},
        {"exp(1e300)", [] { return fpm::exp(vhuge); }},
        {"log10(0)", [] { return fpm::log10(vzero); }},
        {"acos(2)", [] { return fpm::acos(vone + vone); }},
        // the guard arms the SSE unit only: every elementary function of
        // the computing code must signal through it
        {"sqrt(-1)", [] { return fpm::sqrt(vminus); }},
        {"pow(10, 1e300)", [] { return fpm::pow(10.0, vhuge); }},
        {"sin(inf)", [] { return fpm::sin(vinf); }},
        {"cos(inf)", [] { return fpm::cos(vinf); }},
        {"tan(inf)", [] { return fpm::tan(vinf); }},
        {"asin(2)", [] { return fpm::asin(vone + vone); }},
        {"sinh(1e300)", [] { return fpm::sinh(vhuge); }},
        {"cosh(1e300)", [] { return fpm::cosh(vhuge); }},
        {"hypot(max, max)", [] { return fpm::hypot(vmax, vmax); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        EXPECT_THROW(
            {
                platform::FpGuard guard;
                Counter counter{&destroyed};
                volatile double r = c.f();
                (void)r;
            },
            platform::FloatingPointFault);
        EXPECT_EQ(destroyed, 1);
    }
}

// A trap still reaches the caller after a fault: in the next guard after a
// fault caught outside every guard, and in the enclosing guard after faults
// caught inside guards nested in it.
TEST(FpGuard, TrapsAgainAfterAFaultAndInTheEnclosingGuard)
{
    volatile double sink = 0;
    EXPECT_THROW(
        {
            platform::FpGuard guard;
            sink = vone / vzero;
        },
        platform::FloatingPointFault);
    EXPECT_TRUE(std::isinf(vone / vzero)); // outside: nothing traps
    {
        platform::FpGuard outer;
        EXPECT_EQ(platform::guardedValue([] { return vone / vzero; }, -1.0), -1.0);
        EXPECT_EQ(platform::guardedValue([] { return fpm::sqrt(vminus); }, -1.0), -1.0);
        EXPECT_THROW(sink = vhuge * vhuge, platform::FloatingPointFault);
    }
    EXPECT_FALSE(platform::fpTrapsEnabled());
    EXPECT_TRUE(std::isinf(vhuge * vhuge));
    EXPECT_EQ(sink, 0.0);
}

// The traps belong to the thread that entered the guard: another thread
// computes without traps meanwhile, and a guard of its own traps there.
TEST(FpGuard, TrapsAreTheGuardingThreadsOwn)
{
    std::atomic<int> schritt{0};
    bool traf = false;
    std::thread anderer([&] {
        platform::FpGuard guard;
        schritt = 1;
        while (schritt != 2)
            std::this_thread::yield();
        try {
            volatile double r = vone / vzero;
            (void)r;
        } catch (const platform::FloatingPointFault& e) {
            traf = e.kind() == platform::FpFaultKind::DivisionByZero;
        }
    });
    while (schritt != 1)
        std::this_thread::yield();
    EXPECT_FALSE(platform::fpTrapsEnabled());
    EXPECT_TRUE(std::isinf(vone / vzero));
    schritt = 2;
    anderer.join();
    EXPECT_TRUE(traf);
}

// A SIGFPE outside every guard is not ours: it goes to the handler that was
// there before the guard, or kills the program as it would without it. Each
// case runs in a fresh child so that the guard's handler is installed on top
// of the one the case sets up.
TEST(FpGuardDeathTest, SignalOutsideGuardGoesToPreviousDisposition)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct sigaction sa {};
            sa.sa_handler = [](int) { _exit(7); };
            sigaction(SIGFPE, &sa, nullptr);
            { platform::FpGuard guard; }
            raise(SIGFPE);
            _exit(0);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EXIT(
        {
            signal(SIGFPE, SIG_DFL); // a sanitizer may have put its own there
            { platform::FpGuard guard; }
            raise(SIGFPE);
            _exit(0);
        },
        testing::KilledBySignal(SIGFPE), "");
}

} // namespace
