// One position through its file: written (format 3.5, CP1252, CR LF, the
// file replaced at once) and read back into a fresh position window. The
// position is the water fixture of the tests, three cases with results.
#include "sheets/form1.h"
#include "sheets/posdatei.h"

#include "platform/dialogs.h"
#include "valves/ventil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication& anwendung()
{
    static int argc = 1;
    static char name[] = "bench_posdatei";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The grid-based valve of the standard design, as the tests build it (the
// real factory asks the reference database).
void baueVentil(sheets::TForm1& f)
{
    f.Ventilbauart = QStringLiteral("STD");
    auto* v = new valves::TKompatibel(f);
    f.Ventil.reset(v);
    v->Erstellen();
}

// Beside the sources (the build compiles with absolute source paths).
const QString kFixture = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(
    QStringLiteral("../tests/positions/fixtures/wasser_din_iec.pos"));

void BM_PositionSchreiben(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);
    sheets::ErzeugeVentilObjekt = baueVentil;
    QTemporaryDir dir;
    sheets::TForm1 form;
    if (!sheets::PositionDateiLaden(form, kFixture).geladen) {
        state.SkipWithError("fixture not loaded");
        return;
    }
    const QString ziel = dir.filePath(QStringLiteral("a.pos"));
    for (auto _ : state)
        benchmark::DoNotOptimize(sheets::PositionDateiSpeichern(form, ziel));
    form.Gespeichert = true;
}
BENCHMARK(BM_PositionSchreiben)->Unit(benchmark::kMicrosecond);

void BM_PositionLesen(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);
    sheets::ErzeugeVentilObjekt = baueVentil;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<sheets::TForm1>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(sheets::PositionDateiLaden(*form, kFixture).geladen);
        state.PauseTiming();
        form->Gespeichert = true;
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PositionLesen)->Unit(benchmark::kMicrosecond);

} // namespace
