// Positions with no window: the water fixture (three cases) read from its
// bytes into a record, sized by the windowless driver through the real
// calculation library and media (also on a standard valve and on a
// butterfly valve that select from the reference tables), and written into
// an INI object in memory;
// once, and a thousand positions in a row as a batch would; and read and
// written alone, with the code lists of the reference database loaded as
// in the program.
#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/feldprop.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fluids/medien/medienordner.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "valves/dimensionierung.h"
#include "valves/drehventil.h"
#include "valves/quelbolibrary.h"
#include "valves/ventil.h"
#include "valves/ventilposition.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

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
    if (!positions::PositionTextLaden(p, benchsupport::PositionFixtureBytes(), kPositionFixture).geladen) {
        state.SkipWithError("fixture not loaded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(valves::Dimensioniere(p).faelle);
    if (!p.VentilErgebnisseAktuell())
        state.SkipWithError("not sized");
}
BENCHMARK(BM_DatensatzBemessen)->Unit(benchmark::kMicrosecond);

// The same sizing on a record fresh from the fixture's bytes each time (the
// read not measured), as a project's F2 sizes each row's record once.
void BM_DatensatzFrischBemessen(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    platform::BatchAnswerer antworten;
    const QByteArray bytes = benchsupport::PositionFixtureBytes();
    std::unique_ptr<valves::TVentilPosition> p;
    for (auto _ : state) {
        state.PauseTiming();
        p = std::make_unique<valves::TVentilPosition>();
        const bool geladen = positions::PositionTextLaden(*p, bytes, kPositionFixture).geladen;
        state.ResumeTiming();
        if (!geladen) {
            state.SkipWithError("fixture not loaded");
            return;
        }
        benchmark::DoNotOptimize(valves::Dimensioniere(*p).faelle);
    }
    if (p && !p->VentilErgebnisseAktuell())
        state.SkipWithError("not sized");
}
BENCHMARK(BM_DatensatzFrischBemessen)->Unit(benchmark::kMicrosecond);

// The same water position on a standard valve of the series PQJE, whose
// sizing selects size, rating with its material, Kvs, seat, travel and plug
// from the reference tables in every turn of the selection loop. The
// database runs each query text it knows again without preparing it: the
// counter says how many statements a run still prepares (0 once warm).
void BM_DatensatzBemessenMitAuswahl(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    // The field objects' properties, as the program loads them at start.
    fields::FeldPropLaden();
    platform::BatchAnswerer antworten;
    valves::TVentilPosition p;
    if (!positions::PositionTextLaden(p, benchsupport::PositionFixtureBytes(), kPositionFixture).geladen) {
        state.SkipWithError("fixture not loaded");
        return;
    }
    // The factory builds no standard valve for any design: built here as
    // a valve class on it would be.
    auto* ventil = new valves::TSTDVentil(p);
    p.Ventil.reset(ventil);
    ventil->Erstellen();
    ventil->VentilTyp->ListenIndex = 0;
    ventil->VTyp = QStringLiteral("PQJE");
    valves::Dimensioniere(p);
    const std::uint64_t vorher = platform::DAOPreparedStatementCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(valves::Dimensioniere(p).faelle);
    state.counters["prepared"] =
        benchmark::Counter(double(platform::DAOPreparedStatementCount() - vorher), benchmark::Counter::kAvgIterations);
    if (!p.VentilErgebnisseAktuell() || ventil->KVs->Wert <= 0)
        state.SkipWithError("not sized");
}
BENCHMARK(BM_DatensatzBemessenMitAuswahl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// The butterfly valve of the window's end-to-end test (water, two cases, no
// valve data), read from its fixture: every turn of the selection loop
// chooses its key, size, rating with the material, Kvs and travel from the
// reference tables, then the rotary valve's own defaults; the counter as
// above.
void BM_DatensatzBemessenKlappe(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    fields::FeldPropLaden();
    // The lists show their identifiers where the program shows the
    // language's texts.
    for (std::size_t i = 0; i < fields::Codelisten.Texte.size() && i < fields::Codelisten.Kennungen.size(); ++i)
        if (fields::Codelisten.Texte[i].isEmpty())
            fields::Codelisten.Texte[i] = fields::Codelisten.Kennungen[i];
    const QString datei = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/klappe_auswahl.pos");
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("fixture not found");
        return;
    }
    platform::BatchAnswerer antworten;
    valves::TVentilPosition p;
    if (!positions::PositionTextLaden(p, f.readAll(), datei).geladen) {
        state.SkipWithError("fixture not loaded");
        return;
    }
    auto* klappe = dynamic_cast<valves::TKlappe*>(p.Ventil.get());
    if (!klappe) {
        state.SkipWithError("no butterfly valve");
        return;
    }
    valves::Dimensioniere(p);
    const std::uint64_t vorher = platform::DAOPreparedStatementCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(valves::Dimensioniere(p).faelle);
    state.counters["prepared"] =
        benchmark::Counter(double(platform::DAOPreparedStatementCount() - vorher), benchmark::Counter::kAvgIterations);
    if (!p.VentilErgebnisseAktuell() || klappe->KVs->Wert != 160 || klappe->DN->Wert != 100)
        state.SkipWithError("not sized as the tables say");
}
BENCHMARK(BM_DatensatzBemessenKlappe)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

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
        if (!positions::PositionTextLaden(p, bytes, kPositionFixture).geladen) {
            state.SkipWithError("fixture not loaded");
            return;
        }
        positions::TEneFile ini(QString{});
        positions::PositionSchreiben(p, ini, false);
        benchmark::DoNotOptimize(ini.Inhalt());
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
            if (!positions::PositionTextLaden(p, bytes, kPositionFixture).geladen) {
                state.SkipWithError("fixture not loaded");
                return;
            }
            valves::Dimensioniere(p);
            positions::TEneFile ini(QString{});
            positions::PositionSchreiben(p, ini, false);
            benchmark::DoNotOptimize(ini.Inhalt());
        }
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_DatensaetzeLesenBemessenSchreiben)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
