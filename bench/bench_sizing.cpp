// One sizing call of the calculation library per operating case, as the
// program makes it: inside the floating-point guard, with and without a
// noise method; once on the computation itself and once through the export
// VentilBerechnung of the shared library, bound and called as the program's
// passes call it. Beside them: what the cells and the guard cost without a
// call, the guard alone, and the call alone on cells made outside the
// timing (sizingCallOnly), which is the library's own share of a call.
#include "calc/params.h"
#include "calc/sizing.h"
#include "platform/fpguard.h"
#include "tests/calc/sizing_cells.h"
#include "valves/passes.h"
#include "valves/quelbolibrary.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <filesystem>
#include <optional>

namespace {

using Fall = void (*)(sizingtest::Zellen&);

void vorlageSetzen(sizingtest::Zellen& vorlage, Fall fall, int rauschVerfahren)
{
    fall(vorlage);
    vorlage.p.Mediumkennung += rauschVerfahren;
    // The program passes the liquid's speed of sound to the liquid noise
    // methods; the sizing itself does not compute it.
    if (vorlage.p.Mediumkennung / 10 == 1)
        *vorlage.p.Schallgeschwindigkeit = 1400.0;
}

void sizing(benchmark::State& state, Fall fall, int rauschVerfahren)
{
    sizingtest::Zellen vorlage;
    vorlageSetzen(vorlage, fall, rauschVerfahren);
    for (auto _ : state) {
        sizingtest::Zellen z(vorlage);
        platform::FpGuard guard;
        calc::VentilBerechnungAusfuehren(z.p);
        benchmark::DoNotOptimize(z.d);
    }
}

// What every case above spends beside the library: fresh cells and the
// guard, without the call (subtract it to see the call alone).
void cellsAndGuardOnly(benchmark::State& state)
{
    sizingtest::Zellen vorlage;
    vorlageSetzen(vorlage, &sizingtest::wasserFall, 0);
    for (auto _ : state) {
        sizingtest::Zellen z(vorlage);
        platform::FpGuard guard;
        benchmark::DoNotOptimize(z.d);
        benchmark::ClobberMemory();
    }
}

// The call alone, as the program makes it (inside a guard of its own), on
// fresh cells made outside the timing: each iteration copies the case's
// cells into a batch, then the clock runs over the calls on the batch only.
// The time shown is one call's (the batch's time over its size); the CPU
// column still counts the copies, which are most of the wall time, hence
// the short minimum time (of calls).
void sizingCallOnly(benchmark::State& state, Fall fall, int rauschVerfahren)
{
    constexpr int kStapel = 16;  // the batch stays in the first-level cache
    sizingtest::Zellen vorlage;
    vorlageSetzen(vorlage, fall, rauschVerfahren);
    std::optional<sizingtest::Zellen> stapel[kStapel];
    for (auto _ : state) {
        for (auto& z : stapel)
            z.emplace(vorlage);
        const auto anfang = std::chrono::steady_clock::now();
        for (auto& z : stapel) {
            platform::FpGuard guard;
            calc::VentilBerechnungAusfuehren(z->p);
        }
        const auto ende = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stapel);
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count() / kStapel);
    }
}

// The guard alone: what every call pays for its traps (arming and
// disarming the SSE unit).
void guardOnly(benchmark::State& state)
{
    for (auto _ : state) {
        platform::FpGuard guard;
        benchmark::ClobberMemory();
    }
}

// The argument values of the block by parameter number, the cells as the
// call's own cells (the numbering of the cells is the parameter numbering).
void argumenteSetzen(valves::detail::Argumente& a, const sizingtest::Zellen& z)
{
    const calc::VentilParams& p = z.p;
    const std::pair<int, int32_t> ganz[] = {{0, p.Mediumkennung}, {1, p.Baureihe}, {2, p.Stroemungsteiler},
                                            {3, p.Ventilart}, {6, p.Isolierung}, {75, p.XFzVorgabe},
                                            {76, p.FTC}, {77, p.DrehGeraeuschStufe}, {78, p.DrehKennlinienArt},
                                            {85, p.PegelImAbstand}, {101, p.Rechenart}};
    const std::pair<int, double> wert[] = {
        {12, p.T1}, {13, p.P1}, {17, p.Dichte1}, {18, p.Realgasfaktor}, {19, p.Isentropenexponent},
        {20, p.KinViskositaet}, {21, p.Dampfdruck}, {22, p.KritischerDruck}, {23, p.Mediumtyp},
        {24, p.Normtemperatur}, {25, p.Normdichte}, {26, p.Realgasfaktor2}, {27, p.Normdruck},
        {28, p.Sicherheitsfaktor}, {30, p.Kvs}, {57, p.WandSchallgeschwindigkeit}, {58, p.WandDichte},
        {59, p.RohrInnendurchmesser}, {60, p.Wanddicke}, {80, p.ElementKennzahl}, {82, p.Isolierwert},
        {86, p.Abstand}, {107, p.Dampfanteil2}, {108, p.Dampfvolumen2}};
    for (const auto& [k, v] : ganz)
        a.ganz[static_cast<std::size_t>(k)] = v;
    for (const auto& [k, v] : wert)
        a.wert[static_cast<std::size_t>(k)] = v;
    std::copy(std::begin(z.d), std::end(z.d), a.kratzD.begin());
    std::copy(std::begin(z.i), std::end(z.i), a.kratzI.begin());
}

void sizingExport(benchmark::State& state, Fall fall, int rauschVerfahren)
{
    auto& bibliothek = valves::QuelboLibrary::instance();
    QString fehler;
    if (!bibliothek.isLoaded() &&
        !bibliothek.load(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path()),
                         &fehler)) {
        state.SkipWithError(fehler.toStdString().c_str());
        return;
    }
    sizingtest::Zellen vorlage;
    vorlageSetzen(vorlage, fall, rauschVerfahren);
    valves::detail::Argumente a;
    argumenteSetzen(a, vorlage);
    for (auto _ : state) {
        std::copy(std::begin(vorlage.d), std::end(vorlage.d), a.kratzD.begin());
        std::copy(std::begin(vorlage.i), std::end(vorlage.i), a.kratzI.begin());
        valves::detail::Rufen(a);
        benchmark::DoNotOptimize(a.kratzD);
    }
}

BENCHMARK_CAPTURE(sizing, water_without_noise, &sizingtest::wasserFall, 0);
BENCHMARK_CAPTURE(sizing, water_iec_noise, &sizingtest::wasserFall, 4);
BENCHMARK_CAPTURE(sizing, air_without_noise, &sizingtest::luftFall, 0);
BENCHMARK_CAPTURE(sizing, air_iec_noise, &sizingtest::luftFall, 4);
BENCHMARK_CAPTURE(sizing, steam_maker_noise, &sizingtest::dampfFall, 3);

BENCHMARK(cellsAndGuardOnly);
BENCHMARK(guardOnly);

BENCHMARK_CAPTURE(sizingCallOnly, water_without_noise, &sizingtest::wasserFall, 0)
    ->UseManualTime()
    ->MinTime(0.05);
BENCHMARK_CAPTURE(sizingCallOnly, water_iec_noise, &sizingtest::wasserFall, 4)
    ->UseManualTime()
    ->MinTime(0.05);
BENCHMARK_CAPTURE(sizingCallOnly, air_without_noise, &sizingtest::luftFall, 0)
    ->UseManualTime()
    ->MinTime(0.05);
BENCHMARK_CAPTURE(sizingCallOnly, air_iec_noise, &sizingtest::luftFall, 4)
    ->UseManualTime()
    ->MinTime(0.05);
BENCHMARK_CAPTURE(sizingCallOnly, steam_maker_noise, &sizingtest::dampfFall, 3)
    ->UseManualTime()
    ->MinTime(0.05);

BENCHMARK_CAPTURE(sizingExport, water_without_noise, &sizingtest::wasserFall, 0);
BENCHMARK_CAPTURE(sizingExport, water_iec_noise, &sizingtest::wasserFall, 4);
BENCHMARK_CAPTURE(sizingExport, air_iec_noise, &sizingtest::luftFall, 4);
BENCHMARK_CAPTURE(sizingExport, steam_maker_noise, &sizingtest::dampfFall, 3);

} // namespace
