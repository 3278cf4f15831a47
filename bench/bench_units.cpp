// The unit conversions of one position before a sizing: every value of the
// three operating cases into the calculation units, as the sizing passes do
// it, in the SI and in the US unit system.
#include "fields/einheiten.h"
#include "fields/positionmodel.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace fields;

namespace {

struct Wert {
    const char* code;
    const TUnitTable* table;
    int from;
    int to; // relative to the unit-list offset
    double value;
};

void position(TPositionsModell& pos, const char* system, int zustand)
{
    pos.SetzeEinheitensystem(QString::fromLatin1(system));
    pos.Zustand = zustand;
    for (int c = 1; c <= 3; ++c) {
        pos.p1[c] = 10 + c;
        pos.p2[c] = 4 + c;
        pos.t1[c] = 150 + 10 * c;
        pos.rho[c] = zustand == 2 ? 1.25 : 950;
        pos.z[c] = 0.97;
        pos.Schallgeschw[c] = 420;
    }
}

void BM_ConvertUnitPosition(benchmark::State& state)
{
    BuildUnitTables();
    const int zustand = static_cast<int>(state.range(0));
    TPositionsModell pos;
    position(pos, state.range(1) ? "US" : "SI", zustand);
    const TUnitTable& fluss = zustand == 0 ? UnitTableFlowLiquid : zustand == 1 ? UnitTableFlowSteam : UnitTableFlowGas;
    const TUnitTable& dichte =
        zustand == 0 ? UnitTableDensityLiquid : zustand == 1 ? UnitTableVolumeSteam : UnitTableDensityGas;
    const Wert werte[] = {
        {"q", &fluss, 2, 0, 1234.5},
        {"p", &UnitTablePressure, 1, 0, 11.2},
        {"p2", &UnitTablePressure, 4, 0, 3.5},
        {"t", &UnitTableTemperature, 0, 2, 160},
        {"dichte", &dichte, 0, 0, 950},
        {"p", &UnitTablePressure, 3, 0, 0.42},   // vapour pressure
        {"p", &UnitTablePressure, 0, 0, 221.2},  // critical pressure
        {"ny", &UnitTableViscosity, 1, 0, 0.3},
        {"v", &UnitTableVelocity, 2, 0, 0.3},
        {"dn", &UnitTableMmInch, 1, 0, 4},
        {"rand", &UnitTableCmInch, 0, 0, 2},
        {"rhor", &UnitTableDensity, 0, 0, 7800},
        {"A", &UnitTableArea, 0, 0, 280},
        {"f", &UnitTableForce, 1, 0, 2200},
    };
    std::vector<QString> codes;
    for (const Wert& w : werte)
        codes.push_back(QString::fromLatin1(w.code));
    for (auto _ : state) {
        for (int c = 1; c <= 3; ++c)
            for (std::size_t i = 0; i < std::size(werte); ++i) {
                const Wert& w = werte[i];
                double v = w.value;
                ConvertUnit(pos, codes[i], v, *w.table, w.from, pos.Einheitenoffset + w.to, c);
                benchmark::DoNotOptimize(v);
            }
    }
    state.SetItemsProcessed(state.iterations() * 3 * static_cast<int64_t>(std::size(werte)));
}
BENCHMARK(BM_ConvertUnitPosition)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"state", "us"});

} // namespace
