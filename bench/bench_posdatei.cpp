// One position through its file: written (format 3.5, CP1252, CR LF, the
// file replaced at once) and read back, into a fresh position window and
// into a fresh record with no window; and many records read and written. The
// position is the water fixture of the tests, three cases with results.
#include "sheets/form1.h"
#include "sheets/posdatei.h"

#include "platform/dialogs.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "valves/ventil.h"
#include "valves/ventilposition.h"

#include <QFile>

#include <QApplication>
#include <QTemporaryDir>

#include "posfixture.h"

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
void baueVentil(valves::TVentilPosition& f)
{
    f.Ventilbauart = QStringLiteral("STD");
    auto* v = new valves::TKompatibel(f);
    f.Ventil.reset(v);
    v->Erstellen();
}

using benchsupport::kPositionFixture;

void BM_PositionSchreiben(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);
    QTemporaryDir dir;
    sheets::TForm1 form;
    form.Satz().Ventilbauer = baueVentil;
    if (!positions::PositionDateiLaden(form.Satz(), kPositionFixture).geladen) {
        state.SkipWithError("fixture not loaded");
        return;
    }
    const QString ziel = dir.filePath(QStringLiteral("a.pos"));
    for (auto _ : state)
        benchmark::DoNotOptimize(positions::PositionDateiSpeichern(form.Satz(), ziel));
    form.Satz().Gespeichert = true;
}
BENCHMARK(BM_PositionSchreiben)->Unit(benchmark::kMicrosecond);

void BM_PositionLesen(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<sheets::TForm1>();
        form->Satz().Ventilbauer = baueVentil;
        state.ResumeTiming();
        if (!positions::PositionDateiLaden(form->Satz(), kPositionFixture).geladen) {
            state.SkipWithError("fixture not loaded");
            return;
        }
        state.PauseTiming();
        form->Satz().Gespeichert = true;
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PositionLesen)->Unit(benchmark::kMicrosecond);

// A record with the same grid-based valve as the windows above.
class Datensatz : public valves::TVentilPosition {
public:
    void VentilObjektErzeugen() override
    {
        Ventilbauart = QStringLiteral("STD");
        auto* v = new valves::TKompatibel(*this);
        Ventil.reset(v);
        v->Erstellen();
    }
};

// Read from the file's bytes into a fresh record and written into an INI
// object in memory: the cost of a position when a table or a batch works
// on it, without the disk.
void BM_DatensatzLesenSchreiben(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);
    const QByteArray bytes = benchsupport::PositionFixtureBytes();
    const int anzahl = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < anzahl; ++i) {
            Datensatz p;
            if (!positions::PositionTextLaden(p, bytes, kPositionFixture).geladen) {
                state.SkipWithError("fixture not loaded");
                return;
            }
            positions::TEneFile ini(QString{});
            positions::PositionSchreiben(p, ini, false);
            benchmark::DoNotOptimize(ini.Inhalt());
        }
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_DatensatzLesenSchreiben)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
