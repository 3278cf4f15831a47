// Water and steam properties: density, enthalpy and viscosity at a liquid
// and a steam point and near the saturation line (below 623.15 K from the
// Gibbs functions, above it through the region-3 density iteration), and the
// whole property procedure for one operating case.

#include "fluids/medconstdata.h"
#include "fluids/water.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct State {
    const char* name;
    double p; // bar
    double T; // K
};

const State kStates[] = {
    {"liquid 10 bar 300 K", 10.0, 300.0},
    {"steam 10 bar 500 K", 10.0, 500.0},
    {"saturated liquid 450 K", 0.0, 450.0},     // p set to ps(T) below
    {"near saturation 640 K region 3", 0.0, 640.0}, // p set just above ps(T)
};

State state(int i)
{
    State s = kStates[i];
    if (i == 2)
        s.p = fluids::SaturationPressure(s.T);
    if (i == 3)
        s.p = fluids::SaturationPressure(s.T) + 0.01;
    return s;
}

// The same point every time: density, enthalpy and speed of sound are then
// the values a thread keeps of its last point (the *NewPoint benchmarks below
// compute them afresh each time).
template <double (*F)(double, double)>
void run(benchmark::State& bs)
{
    const State s = state(static_cast<int>(bs.range(0)));
    bs.SetLabel(s.name);
    // Read through volatile so that the call is not hoisted out of the loop.
    volatile double p = s.p;
    volatile double T = s.T;
    for (auto _ : bs)
        benchmark::DoNotOptimize(F(p, T));
}

void BM_WaterDensity(benchmark::State& bs) { run<fluids::WaterDensity>(bs); }
void BM_WaterEnthalpy(benchmark::State& bs) { run<fluids::WaterEnthalpy>(bs); }
void BM_WaterViscosity(benchmark::State& bs) { run<fluids::WaterViscosity>(bs); }

// Density, enthalpy and speed of sound of one point through the public
// functions, one after the other, as a caller asks for them.
void BM_WaterTrio(benchmark::State& bs)
{
    const State s = state(static_cast<int>(bs.range(0)));
    bs.SetLabel(s.name);
    volatile double p = s.p;
    volatile double T = s.T;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(fluids::WaterDensity(p, T));
        benchmark::DoNotOptimize(fluids::WaterEnthalpy(p, T));
        benchmark::DoNotOptimize(fluids::WaterSoundSpeed(p, T));
    }
}

// The same, at a new point every time: the pressure steps between two
// neighbouring doubles, so that no call finds the values of the point before.
void BM_WaterTrioNewPoint(benchmark::State& bs)
{
    const State s = state(static_cast<int>(bs.range(0)));
    bs.SetLabel(s.name);
    const double points[2] = {s.p, std::nextafter(s.p, 2 * s.p)};
    volatile double T = s.T;
    int k = 0;
    for (auto _ : bs) {
        const double p = points[k];
        k ^= 1;
        benchmark::DoNotOptimize(fluids::WaterDensity(p, T));
        benchmark::DoNotOptimize(fluids::WaterEnthalpy(p, T));
        benchmark::DoNotOptimize(fluids::WaterSoundSpeed(p, T));
    }
}

// One property alone at a new point every time.
template <double (*F)(double, double)>
void runNewPoint(benchmark::State& bs)
{
    const State s = state(static_cast<int>(bs.range(0)));
    bs.SetLabel(s.name);
    const double points[2] = {s.p, std::nextafter(s.p, 2 * s.p)};
    volatile double T = s.T;
    int k = 0;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(F(points[k], T));
        k ^= 1;
    }
}

void BM_WaterDensityNewPoint(benchmark::State& bs) { runNewPoint<fluids::WaterDensity>(bs); }

// The same point through the state call: one guard, one evaluation of the
// region's equation (in region 3 one density iteration), and with them also
// the viscosity and the isentropic exponent.
void BM_WaterStateAt(benchmark::State& bs)
{
    const State s = state(static_cast<int>(bs.range(0)));
    bs.SetLabel(s.name);
    volatile double p = s.p;
    volatile double T = s.T;
    for (auto _ : bs)
        benchmark::DoNotOptimize(fluids::WaterStateAt(p, T));
}

// The whole property procedure for one operating case, as the medium engine
// calls it: inlet at the state, outlet at half its pressure (from the two
// saturated states the water flashes). The caller holds no floating-point
// guard.
void BM_CalcWater(benchmark::State& bs)
{
    const State s = state(static_cast<int>(bs.range(0)));
    bs.SetLabel(s.name);
    fluids::MedConstData d;
    for (auto _ : bs) {
        d.T = s.T;
        d.P1 = s.p;
        d.P2 = s.p / 2;
        fluids::CalcWater(d);
        benchmark::DoNotOptimize(d);
    }
}

BENCHMARK(BM_WaterDensity)->DenseRange(0, 3);
BENCHMARK(BM_WaterEnthalpy)->DenseRange(0, 3);
BENCHMARK(BM_WaterViscosity)->DenseRange(0, 3);
BENCHMARK(BM_WaterTrio)->DenseRange(0, 3);
BENCHMARK(BM_WaterTrioNewPoint)->DenseRange(0, 3);
BENCHMARK(BM_WaterDensityNewPoint)->DenseRange(0, 3);
BENCHMARK(BM_WaterStateAt)->DenseRange(0, 3);
BENCHMARK(BM_CalcWater)->DenseRange(0, 3);

} // namespace
