// Positions with no window: the water fixture (three cases) read from its
// bytes into a record, sized by the windowless driver through the real
// calculation library and media, and written into an INI object in memory;
// once, and a thousand positions in a row as a batch would; and read and
// written alone, with the code lists of the reference database loaded as
// in the program.
#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "valves/dimensionierung.h"
#include "valves/quelbolibrary.h"
#include "valves/ventilposition.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "rechenumgebung.h"

#include "posfixture.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::kPositionFixture;

// The reference database, the calculation library and the media the build
// puts beside the program, opened once.
bool Umgebung(QString& fehler)
{
    static int argc = 1;
    static char name[] = "bench_datensatz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static bool bereit = false;
    if (bereit)
        return true;
    if (!benchsupport::RechenumgebungOeffnen(fehler))
        return false;
    bereit = true;
    return true;
}

void BM_DatensatzBemessen(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    platform::BatchAnswerer antworten;
    valves::TVentilPosition p;
    fields::SetzeAktivePosition(&p);
    if (!positions::PositionTextLaden(p, benchsupport::PositionFixtureBytes(), kPositionFixture).geladen) {
        state.SkipWithError("fixture not loaded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(valves::Dimensioniere(p).faelle);
    if (!p.VentilErgebnisseAktuell())
        state.SkipWithError("not sized");
    fields::SetzeAktivePosition(nullptr);
}
BENCHMARK(BM_DatensatzBemessen)->Unit(benchmark::kMicrosecond);

void BM_DatensatzLesenSchreiben(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    platform::BatchAnswerer antworten;
    const QByteArray bytes = benchsupport::PositionFixtureBytes();
    for (auto _ : state) {
        valves::TVentilPosition p;
        fields::SetzeAktivePosition(&p);
        if (!positions::PositionTextLaden(p, bytes, kPositionFixture).geladen) {
            state.SkipWithError("fixture not loaded");
            return;
        }
        positions::TEneFile ini(QString{});
        positions::PositionSchreiben(p, ini, false);
        benchmark::DoNotOptimize(ini.Inhalt());
        fields::SetzeAktivePosition(nullptr);
    }
    if (!antworten.requests().empty())
        state.SkipWithError("the read asked a question");
}
BENCHMARK(BM_DatensatzLesenSchreiben)->Unit(benchmark::kMicrosecond);

void BM_DatensaetzeLesenBemessenSchreiben(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    platform::BatchAnswerer antworten;
    const QByteArray bytes = benchsupport::PositionFixtureBytes();
    const int anzahl = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < anzahl; ++i) {
            valves::TVentilPosition p;
            fields::SetzeAktivePosition(&p);
            if (!positions::PositionTextLaden(p, bytes, kPositionFixture).geladen) {
                state.SkipWithError("fixture not loaded");
                return;
            }
            valves::Dimensioniere(p);
            positions::TEneFile ini(QString{});
            positions::PositionSchreiben(p, ini, false);
            benchmark::DoNotOptimize(ini.Inhalt());
            fields::SetzeAktivePosition(nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_DatensaetzeLesenBemessenSchreiben)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
