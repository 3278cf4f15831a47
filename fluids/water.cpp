#include "fluids/water.h"

#include "calc/fpmath.h"
#include "fluids/if97.h"
#include "fluids/medconstdata.h"
#include "platform/fpguard.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace fluids {

namespace {

using namespace if97;

constexpr double kTmin = kWasserTemperaturMindestens; // K, lower end of regions 1, 2 and 4
constexpr double kT13 = 623.15;         // K, upper end of region 1
constexpr double kT23 = 863.15;         // K, upper end of the B23 range
constexpr double kTmax = kWasserTemperaturHoechstens; // K, upper end of region 2
constexpr double kPmax = kWasserDruckHoechstens; // bar
constexpr double kPsatMin = 0.006112126774443; // bar, saturation pressure at 273.15 K
constexpr double kMolarMass = 18.015257;       // g/mol

// The saturated states above 623.15 K lie in region 3; the iteration is
// started just off the saturation pressure so that it finds the wanted phase.
constexpr double kSatOffset = 1e-5; // bar

// IAPS 1985 viscosity: reference values, coefficients H0..H3 of the dilute-gas
// term and Hij of the residual term (i: power of 1/Tr - 1, j: power of
// rho_r - 1), from the Revised Release on the IAPS Formulation 1985 for the
// Viscosity of Ordinary Water Substance.
constexpr double kViscosityTemperature = 647.226; // K
constexpr double kViscosityDensity = 317.763;     // kg/m3
constexpr double kViscosityReference = 55.071e-6; // Pa s
constexpr double kViscosityH[4] = {1.0, 0.978197, 0.579829, -0.202354};
constexpr double kViscosityHij[6][7] = {
    {0.5132047, 0.2151778, -0.2818107, 0.1778064, -0.0417661, 0.0, 0.0},
    {0.3205656, 0.7317883, -1.070786, 0.4605040, 0.0, -0.01578386, 0.0},
    {0.0, 1.241044, -1.263184, 0.2340379, 0.0, 0.0, 0.0},
    {0.0, 1.476783, 0.0, -0.4924179, 0.1600435, 0.0, -0.003629481},
    {-0.7782567, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.1885447, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
};

enum class Region { None, One, Two, Three };

double satPressure(double T)
{
    if (T < kTmin || T > kCriticalTemperature)
        return kNotAvailable;
    return Region4Pressure(T);
}

double satTemperature(double p)
{
    if (p < kPsatMin || p > kCriticalPressure)
        return kNotAvailable;
    return Region4Temperature(p);
}

double b23Pressure(double T)
{
    if (T < kT13 || T > kT23)
        return kNotAvailable;
    return B23Equation(T);
}

// Regions tested in this order; on a shared boundary the first one wins.
Region selectRegion(double p, double T)
{
    if (T >= kTmin && T <= kT13) {
        const double ps = satPressure(T);
        if (p >= ps && p <= kPmax)
            return Region::One;
        if (p > 0 && p <= ps)
            return Region::Two;
    }
    if (T >= kT13 && T <= kT23 && p > 0 && p <= b23Pressure(T))
        return Region::Two;
    if (T >= kT23 && T <= kTmax && p > 0 && p <= kPmax)
        return Region::Two;
    if (T >= kT13 && T <= kT23 && p >= b23Pressure(T) && p <= kPmax)
        return Region::Three;
    return Region::None;
}

// Newton's method on rho^2 phi_delta = p rho_c / (R T) along the isotherm.
double region3Density(double p, const Region3Isotherm& isotherm)
{
    const double T = isotherm.temperature();
    const bool vapourSide = T < kCriticalTemperature ? satPressure(T) > p
                                                     : p < kCriticalPressure;
    double rho = vapourSide ? 130.0 : 1400.0 - T;
    const double target = p * 1e5 / kGasConstant / T * kCriticalDensity;
    for (int step = 0; step < 1000; ++step) {
        const Region3DeltaDerivatives d = isotherm.deltaDerivatives(rho / kCriticalDensity);
        const double slope = 2.0 * rho * d.phiDelta + rho * rho * d.phiDeltaDelta / kCriticalDensity;
        double next = rho + (target - rho * rho * d.phiDelta) / slope;
        if (slope < 0 && next > 1400.0 - T)
            next = 1400.0 - T;
        const double change = std::fabs(next - rho);
        if (change < 5e-6)
            return change * slope > 10000.0 ? kRegion3DensityFailed : next;
        rho = next;
    }
    return kRegion3DensityFailed;
}

double region3Density(double p, double T)
{
    return region3Density(p, Region3Isotherm(T));
}

// One point's equation, evaluated once for all its properties. In region 3
// the density is the iteration's (or its failure mark), and the Helmholtz
// derivatives at it are a step of their own (settle), so that a fault there
// leaves the density standing. Only the region's own members are set.
struct Evaluation {
    Region region = Region::None;
    Region1Point one;
    Region2Point two;
    Region3Isotherm isotherm;
    double rho = kRegion3DensityFailed;
    Region3Point three;
};

void evaluate(Evaluation& e, double p, double T)
{
    e.region = selectRegion(p, T);
    switch (e.region) {
    case Region::One: e.one = Region1At(p, T); break;
    case Region::Two: e.two = Region2At(p, T); break;
    case Region::Three:
        e.isotherm = Region3Isotherm(T);
        e.rho = region3Density(p, e.isotherm);
        break;
    case Region::None: break;
    }
}

Evaluation evaluate(double p, double T)
{
    Evaluation e;
    evaluate(e, p, T);
    return e;
}

void settle(Evaluation& e)
{
    // A failed density iteration leaves nothing to evaluate.
    if (e.region == Region::Three && e.rho > 0)
        e.three = e.isotherm.at(e.rho);
}

double densityOf(const Evaluation& e)
{
    switch (e.region) {
    case Region::One: return 1.0 / Volume(e.one);
    case Region::Two: return 1.0 / Volume(e.two);
    case Region::Three: return e.rho;
    case Region::None: break;
    }
    return kNotAvailable;
}

// The enthalpy and speed of sound need a settled evaluation.
double enthalpyOf(const Evaluation& e, double notAvailable)
{
    switch (e.region) {
    case Region::One: return Enthalpy(e.one);
    case Region::Two: return Enthalpy(e.two);
    case Region::Three: return e.rho > 0 ? Enthalpy(e.three) : notAvailable;
    case Region::None: break;
    }
    return notAvailable;
}

double soundSpeedOf(const Evaluation& e)
{
    switch (e.region) {
    case Region::One: return SoundSpeed(e.one);
    case Region::Two: return SoundSpeed(e.two);
    case Region::Three: return e.rho > 0 ? SoundSpeed(e.three) : kNotAvailable;
    case Region::None: break;
    }
    return kNotAvailable;
}

double iapsViscosity(double rho, double T)
{
    const double tr = T / kViscosityTemperature;
    const double rr = rho / kViscosityDensity;
    const double inverseTr = kViscosityTemperature / T;
    const double dilute = kViscosityH[0]
        + inverseTr * (kViscosityH[1] + inverseTr * (kViscosityH[2] + inverseTr * kViscosityH[3]));
    const double mu0 = fpm::sqrt(tr) / dilute;

    // Each row (a power of x) summed on its own, the empty places skipped.
    const double x = inverseTr - 1.0;
    const double y = rr - 1.0;
    double yj[7];
    yj[0] = 1.0;
    for (int j = 1; j < 7; ++j)
        yj[j] = yj[j - 1] * y;
    double sum = 0;
    double xi = 1.0;
#pragma GCC unroll 8
    for (const auto& row : kViscosityHij) {
        double rowSum = 0;
#pragma GCC unroll 8
        for (int j = 0; j < 7; ++j) {
            if (row[j] != 0.0)
                rowSum += row[j] * yj[j];
        }
        sum += xi * rowSum;
        xi *= x;
    }
    return kViscosityReference * mu0 * fpm::exp(rr * sum);
}

bool inViscosityRange(double p, double T)
{
    return T >= kTmin && T <= kTmax && p > 0 && p <= kPmax;
}

double viscosity(double p, double T)
{
    if (!inViscosityRange(p, T))
        return kNotAvailable;
    // A failed region-3 iteration has no viscosity either.
    const double rho = densityOf(evaluate(p, T));
    return rho > 0 ? iapsViscosity(rho, T) : kNotAvailable;
}

// kappa = w^2 rho / p.
double kappaOf(double w, double rho, double p)
{
    return w * w * rho / (p * 1e5);
}

double kappa(double p, double T)
{
    Evaluation e = evaluate(p, T);
    settle(e);
    const double w = soundSpeedOf(e);
    if (w > 0 && p > 0)
        return kappaOf(w, densityOf(e), p);
    return kNotAvailable;
}

// Saturated states at p: region 1 or 2 up to the saturation pressure at
// 623.15 K, region 3 above it. The liquid side is iterated just above the
// saturation pressure, the vapour side just below.
enum class Side { Liquid, Vapour };

struct SaturationLimits {
    double low = satPressure(kTmin);
    double region = satPressure(kT13);
};

const SaturationLimits& saturationLimits()
{
    static const SaturationLimits limits;
    return limits;
}

// The saturated state as a point of its region at the saturation
// temperature (Region::None outside the saturation line).
void saturated(Evaluation& e, double p, Side side)
{
    const SaturationLimits& limits = saturationLimits();
    if (p >= limits.low && p <= limits.region) {
        const double ts = satTemperature(p);
        if (side == Side::Liquid) {
            e.region = Region::One;
            e.one = Region1At(p, ts);
        } else {
            e.region = Region::Two;
            e.two = Region2At(p, ts);
        }
    } else if (p > limits.region && p <= kCriticalPressure) {
        const double offset = side == Side::Liquid ? kSatOffset : -kSatOffset;
        e.region = Region::Three;
        e.isotherm = Region3Isotherm(satTemperature(p));
        e.rho = region3Density(p + offset, e.isotherm);
    }
}

Evaluation saturated(double p, Side side)
{
    Evaluation e;
    saturated(e, p, side);
    return e;
}

double satDensity(double p, Side side)
{
    return densityOf(saturated(p, side));
}

double satEnthalpy(double p, Side side, double notAvailable)
{
    Evaluation e = saturated(p, side);
    settle(e);
    return enthalpyOf(e, notAvailable);
}

// A floating-point fault inside gives the function's not-available value.
template <class F>
double guarded(F&& f, double notAvailable)
{
    return platform::guardedValue(std::forward<F>(f), notAvailable);
}

// Several values computed under one guard, each ending its own fault in its
// own mark as a guarded function of its own would. A trap leaves the traps
// off behind it; a fresh guard inside the caller's turns them on again for
// the values that follow.
class Marks {
public:
    // False when f faulted.
    template <class F>
    bool run(F&& f)
    {
        try {
            f();
            return true;
        } catch (const platform::FloatingPointFault&) {
            rearmed_.reset();
            rearmed_.emplace();
            return false;
        }
    }

    template <class F>
    double value(F&& f, double notAvailable)
    {
        double v = notAvailable;
        run([&] { v = f(); });
        return v;
    }

private:
    std::optional<platform::FpGuard> rearmed_;
};

WaterState stateAt(double p, double T, Marks& marks)
{
    WaterState s{kNotAvailable, kWaterEnthalpyNotAvailable, kNotAvailable, kNotAvailable,
        kNotAvailable};
    Evaluation e;
    if (!marks.run([&] { evaluate(e, p, T); }))
        return s;
    s.density = marks.value([&] { return densityOf(e); }, kNotAvailable);
    if (marks.run([&] { settle(e); })) {
        s.enthalpy = marks.value([&] { return enthalpyOf(e, kWaterEnthalpyNotAvailable); },
            kWaterEnthalpyNotAvailable);
        s.soundSpeed = marks.value([&] { return soundSpeedOf(e); }, kNotAvailable);
    }
    // A density, faulted or not available, is never above 0. One that is
    // may still lie just outside the viscosity's range: the boundary to
    // region 3 ends a hair above the highest pressure near 863 K, so region 2
    // answers there. The viscosity asks for its own range, as its function does.
    if (s.density > 0 && inViscosityRange(p, T))
        s.viscosity = marks.value([&] { return iapsViscosity(s.density, T); }, kNotAvailable);
    if (s.soundSpeed > 0 && s.density > 0)
        s.kappa = marks.value([&] { return kappaOf(s.soundSpeed, s.density, p); }, kNotAvailable);
    return s;
}

// Density and enthalpy of a saturated state under the caller's marks.
struct SaturatedState {
    double density;
    double enthalpy;
};

SaturatedState saturatedAt(double p, Side side, double enthalpyNotAvailable, Marks& marks)
{
    SaturatedState s{kNotAvailable, enthalpyNotAvailable};
    Evaluation e;
    if (!marks.run([&] { saturated(e, p, side); }))
        return s;
    s.density = marks.value([&] { return densityOf(e); }, kNotAvailable);
    if (marks.run([&] { settle(e); }))
        s.enthalpy = marks.value([&] { return enthalpyOf(e, enthalpyNotAvailable); },
            enthalpyNotAvailable);
    return s;
}

// Each of these under a guard of its own, as a single property.
double freshDensity(double p, double T)
{
    return guarded([&] { return densityOf(evaluate(p, T)); }, kNotAvailable);
}

double freshEnthalpy(double p, double T)
{
    return guarded(
        [&] {
            Evaluation e = evaluate(p, T);
            settle(e);
            return enthalpyOf(e, kWaterEnthalpyNotAvailable);
        },
        kWaterEnthalpyNotAvailable);
}

double freshSoundSpeed(double p, double T)
{
    return guarded(
        [&] {
            Evaluation e = evaluate(p, T);
            settle(e);
            return soundSpeedOf(e);
        },
        kNotAvailable);
}

// The density, enthalpy and speed of sound of a point are often asked for
// together, each through its own function, and each call would switch the
// traps on and off and evaluate the point again: the switch alone costs more
// than the region's equation. So the three values of the last point a thread
// asked for are kept, computed under one guard from one evaluation.
//
// A value depends on the point and on the floating-point environment it is
// computed in: the guard keeps the caller's rounding mode, flush-to-zero and
// denormals-are-zero settings and the masks of the faults it does not trap
// itself (SSE and x87 alike). The key is their exact bits.
struct PointKey {
    std::uint64_t p = 0;
    std::uint64_t T = 0;
    std::uint32_t mxcsr = 0;
    std::uint16_t x87 = 0;

    bool operator==(const PointKey&) const = default;
};

PointKey pointKey(double p, double T)
{
    // MXCSR: flags in bits 0-5 and the masks the guard clears (invalid,
    // division by zero, overflow) do not change a value; x87 control word:
    // the same three masks.
    constexpr std::uint32_t kMxcsrIgnored = 0x3F | 0x80 | 0x200 | 0x400;
    constexpr std::uint16_t kX87Ignored = 0x01 | 0x04 | 0x08;
    std::uint32_t mxcsr;
    std::uint16_t x87;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    asm volatile("fnstcw %0" : "=m"(x87));
    return {std::bit_cast<std::uint64_t>(p), std::bit_cast<std::uint64_t>(T),
        mxcsr & ~kMxcsrIgnored, static_cast<std::uint16_t>(x87 & ~kX87Ignored)};
}

struct PointValues {
    double density;
    double enthalpy;
    double soundSpeed;
};

struct LastPoint {
    bool valid = false;
    PointKey key;
    PointValues values{};
};

thread_local LastPoint lastPoint;

// The three values under one guard; false when anything faulted.
bool pointValues(PointValues& v, double p, double T)
{
    try {
        platform::FpGuard guard;
        Evaluation e;
        evaluate(e, p, T);
        v.density = densityOf(e);
        settle(e);
        v.enthalpy = enthalpyOf(e, kWaterEnthalpyNotAvailable);
        v.soundSpeed = soundSpeedOf(e);
        return true;
    } catch (const platform::FloatingPointFault&) {
        return false;
    }
}

// Apart from the look-up, which then stays small.
[[gnu::noinline]] void takeNewPoint(LastPoint& last, const PointKey& key, double p, double T)
{
    last.valid = false;
    PointValues v;
    // A fault ends the shared computation where it happened, the values
    // after it not computed; the point is then computed again, each value
    // under a guard of its own, so that a fault ends only its own value in
    // its mark.
    if (!pointValues(v, p, T))
        v = {freshDensity(p, T), freshEnthalpy(p, T), freshSoundSpeed(p, T)};
    last.key = key;
    last.values = v;
    last.valid = true;
}

double lastPointValue(double p, double T, double PointValues::*member)
{
    const PointKey key = pointKey(p, T);
    LastPoint& last = lastPoint;
    if (!last.valid || !(last.key == key)) [[unlikely]]
        takeNewPoint(last, key, p, T);
    return last.values.*member;
}

} // namespace

double WaterDensity(double p, double T)
{
    return lastPointValue(p, T, &PointValues::density);
}

double WaterEnthalpy(double p, double T)
{
    return lastPointValue(p, T, &PointValues::enthalpy);
}

double WaterSoundSpeed(double p, double T)
{
    return lastPointValue(p, T, &PointValues::soundSpeed);
}

double WaterViscosity(double p, double T)
{
    return guarded([&] { return viscosity(p, T); }, kNotAvailable);
}

double WaterKappa(double p, double T)
{
    return guarded([&] { return kappa(p, T); }, kNotAvailable);
}

double SaturationPressure(double T)
{
    return guarded([&] { return satPressure(T); }, kNotAvailable);
}

double SaturationTemperature(double p)
{
    return guarded([&] { return satTemperature(p); }, kNotAvailable);
}

double B23Pressure(double T)
{
    return guarded([&] { return b23Pressure(T); }, kNotAvailable);
}

double SatLiquidDensity(double p)
{
    return guarded([&] { return satDensity(p, Side::Liquid); }, kNotAvailable);
}

double SatVapourDensity(double p)
{
    return guarded([&] { return satDensity(p, Side::Vapour); }, kNotAvailable);
}

double SatLiquidEnthalpy(double p)
{
    return guarded([&] { return satEnthalpy(p, Side::Liquid, kWaterEnthalpyNotAvailable); },
        kWaterEnthalpyNotAvailable);
}

double SatVapourEnthalpy(double p)
{
    return guarded([&] { return satEnthalpy(p, Side::Vapour, kSatVapourEnthalpyNotAvailable); },
        kSatVapourEnthalpyNotAvailable);
}

double Region3Density(double p, double T)
{
    return guarded([&] { return region3Density(p, T); }, kRegion3DensityFailed);
}

double IapsViscosity(double rho, double T)
{
    return guarded([&] { return iapsViscosity(rho, T); }, kNotAvailable);
}

bool WaterInRange(double p, double T)
{
    // Quiet comparisons: a NaN is outside.
    return std::isgreater(p, 0.0) && std::islessequal(p, kPmax) && std::isgreaterequal(T, kTmin)
        && std::islessequal(T, kTmax);
}

WaterState WaterStateAt(double p, double T)
{
    platform::FpGuard guard;
    Marks marks;
    return stateAt(p, T, marks);
}

void CalcWater(MedConstData& d)
{
    // One guard for the whole procedure: switching the traps on and off costs
    // more than most of the values. Each value still ends its own fault in
    // its own mark. The comparisons on the raw inputs are quiet ones (a NaN
    // input makes them false instead of trapping); the arithmetic between the
    // values takes only results, which are never NaN.
    platform::FpGuard guard;
    Marks marks;

    d.Pv = marks.value([&] { return satPressure(d.T); }, kNotAvailable);
    d.Tc = kCriticalTemperature;
    // Below the triple point the liquid is taken as liquid down to 0.006 bar.
    if (d.Pv < 0 && std::isless(d.T, 274.0))
        d.Pv = 0.006;

    if (d.Pv > 0)
        d.Zustand = std::isgreaterequal(d.P1, d.Pv) ? 1 : 2;
    else if (std::isgreater(d.T, d.Tc))
        d.Zustand = 3;

    // Flashing: the outlet pressure lies at or below the vapour pressure.
    const bool flashing =
        d.Pv > -1 && std::islessequal(d.P2, d.Pv) && std::islessequal(d.Pv, d.P1);

    const WaterState inlet = stateAt(d.P1, d.T, marks);
    d.Rho1 = inlet.density;
    d.Ts1 = marks.value([&] { return satTemperature(d.P1); }, kNotAvailable);
    d.Pc = kCriticalPressure;
    d.M = kMolarMass;
    d.Vc = d.M / kCriticalDensity / 1000.0; // m3/mol

    d.Eta = inlet.viscosity > 0 ? inlet.viscosity * 1000.0 : inlet.viscosity; // mPa s
    d.Kappa = inlet.kappa;
    d.Z = d.Rho1 > 0
        ? marks.value([&] { return d.P1 * 1e5 / (d.T * d.Rho1 * kGasConstant); }, kNotAvailable)
        : kNotAvailable;
    d.H = inlet.enthalpy;

    const SaturatedState liquid =
        saturatedAt(d.P2, Side::Liquid, kWaterEnthalpyNotAvailable, marks);
    const SaturatedState vapour =
        saturatedAt(d.P2, Side::Vapour, kSatVapourEnthalpyNotAvailable, marks);
    d.HFl2 = liquid.enthalpy;
    d.HDampf2 = vapour.enthalpy;

    bool flashed = false;
    if (flashing) {
        d.Ts2 = marks.value([&] { return satTemperature(d.P2); }, kNotAvailable);
        flashed = d.Ts2 > 0 && d.Ts2 <= d.T;
    }
    if (flashed) {
        d.Rho2 = liquid.density;
        d.RhoDampf2 = vapour.density;
        const double dh = d.HDampf2 - d.HFl2;
        d.Xd2 = d.HFl2 > -9999 && dh > 0
            ? marks.value([&] { return (d.H - d.HFl2) / dh * 100.0; }, kNotAvailable)
            : kNotAvailable;
    } else {
        d.Rho2 = marks.value([&] { return densityOf(evaluate(d.P2, d.T)); }, kNotAvailable);
    }
}

} // namespace fluids
