// The actuator command on a record with no window: the required forces of
// both plug variants, then the search through the maker's types, areas and
// bench ranges of the reference database, and the chosen actuator checked
// once more; through the calculation library, whose actuator calls are
// counted (counter "calls", per run). Three globe valves of the free
// catalog: a DN 25 water valve whose spring extends the stem, a balanced
// DN 100 and a DN 50 whose spring retracts it. Each run starts from the
// valve as entered, with no actuator.
#include "fields/codelisten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "platform/dialogs.h"
#include "platform/dynlib.h"
#include "positions/gitter.h"
#include "positions/position.h"
#include "valves/antriebsauslegung.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include <QCoreApplication>

#include <cstdint>
#include <memory>

#include "rechenumgebung.h"

#include <benchmark/benchmark.h>

namespace {

using positions::Tabelle;

using Zaehler = std::uint64_t (*)();

// The reference database and the counting calculation library, opened
// once; the counter of the library's actuator calls.
Zaehler Umgebung(QString& fehler)
{
    static int argc = 1;
    static char name[] = "bench_antrieb";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static platform::DynLib zaehlend;
    static Zaehler zaehler = nullptr;
    if (zaehler)
        return zaehler;
    if (!benchsupport::RechenumgebungOeffnen(fehler))
        return nullptr;
    const QString ordner = QStringLiteral(QUELBO_ZAEHLEND_ORDNER);
    if (!valves::QuelboLibrary::instance().load(ordner, &fehler))
        return nullptr;
    // The binding's library, opened once more for its counter.
    if (!zaehlend.load((ordner + QStringLiteral("/libquelbo.so")).toStdString())) {
        fehler = QString::fromStdString(zaehlend.error());
        return nullptr;
    }
    zaehler = reinterpret_cast<Zaehler>(zaehlend.symbol("QuelboAntriebsaufrufe"));
    if (!zaehler)
        fehler = QStringLiteral("the counting library has no counter");
    return zaehler;
}

// A globe valve of the free catalog as its data sheets leave it: water in
// one operating case, the valve data the forces need, metal seat, PTFE
// packing, standard bonnet, no actuator data.
struct Ventil {
    const char* dn;
    const char* pn;
    double sitz, stange, hub; // mm
    bool entlastet;
    bool ausfahrend;
    double p1, t1; // bar(a), degC
};

std::unique_ptr<valves::TVentilPosition> position(const Ventil& v)
{
    auto p = std::make_unique<valves::TVentilPosition>();
    p->Katalog = QStringLiteral("Frei");
    p->Ventilbauart = QStringLiteral("STD");
    p->Sicherheitsfaktor = 1.0;
    p->VentilGridsBeschriften();
    p->CaptionPipeGrid();
    p->Uebernahmemodi.fill(0);
    // The actuator takes p1max and p2min over from the cases at once.
    p->Uebernahmemodi[10] = 2;
    p->Uebernahmemodi[11] = 2;

    positions::SetzeZelle(p->Tab(Tabelle::Prozess), 1, 2, fields::FloatToDisplayText(v.p1));
    positions::SetzeZelle(p->Tab(Tabelle::Prozess), 1, 4, fields::FloatToDisplayText(v.t1));
    p->p1[1] = v.p1;
    p->t1[1] = v.t1;

    positions::Gitter& v1 = p->Tab(Tabelle::Ventil1);
    positions::Gitter& v2 = p->Tab(Tabelle::Ventil2);
    positions::SetzeZelle(v1, 1, 2, QStringLiteral("DN ") + QLatin1String(v.dn));
    positions::SetzeZelle(v1, 1, 3, QStringLiteral("PN ") + QLatin1String(v.pn));
    positions::SetzeZelle(v1, 1, 6, QStringLiteral("10"));
    positions::SetzeZelle(v1, 1, 8, QStringLiteral("FTO"));
    positions::SetzeZelle(v1, 1, 9, fields::FloatToDisplayText(v.hub));
    positions::SetzeZelle(v1, 1, 10, fields::FloatToDisplayText(v.sitz));
    positions::SetzeZelle(v2, 1, 0, fields::FloatToDisplayText(v.stange));
    positions::SetzeZelle(v2, 1, 1, QStringLiteral("PTFE"));
    positions::SetzeZelle(v2, 1, 2, QStringLiteral("metallisch"));
    positions::SetzeZelle(v2, 1, 3, v.entlastet ? QStringLiteral("PTFE") : QStringLiteral("ohne"));
    positions::SetzeZelle(v2, 1, 5, QStringLiteral("standard"));

    positions::Dateiwerte& w = p->Dateidaten;
    w.dn_v = QLatin1String(v.dn);
    w.pn_v = QLatin1String(v.pn);
    w.fdirection_v = QStringLiteral("FTO");
    w.packing_v = QStringLiteral("PTFE");
    w.sealing_v = QStringLiteral("metallisch");
    w.balanced_v = v.entlastet ? QStringLiteral("PTFE") : QStringLiteral("ohne");
    w.bonnet_v = QStringLiteral("standard");
    w.sd = v.stange;
    w.failsafe_v = v.ausfahrend ? QStringLiteral("ausfahrend") : QStringLiteral("einfahrend");
    QString text;
    fields::TextOfCode(QLatin1String(fields::Codeliste::SICHST), w.failsafe_v, text);
    positions::SetzeZelle(p->Tab(Tabelle::Antrieb), 1, 4, text.isEmpty() ? w.failsafe_v : text);

    positions::Rechenzellen& z = p->Zellen();
    z.Hub = v.hub;
    z.Sitz = v.sitz;
    z.BaureiheNr = 0;
    return p;
}

void antrieb(benchmark::State& state, Ventil v)
{
    QString fehler;
    const Zaehler zaehler = Umgebung(fehler);
    if (!zaehler) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    // Proposals are taken without a question.
    fields::Optionen().Kategoriemodus[0] = 2;
    platform::BatchAnswerer antworten;
    std::uint64_t aufrufe = 0;
    std::unique_ptr<valves::TVentilPosition> p;
    bool gewaehlt = true;
    for (auto _ : state) {
        state.PauseTiming();
        p = position(v);
        valves::TAntriebsRechnung r;
        const std::uint64_t vorher = zaehler();
        state.ResumeTiming();
        gewaehlt = valves::Antriebberechnen(*p, r) && gewaehlt;
        aufrufe += zaehler() - vorher;
    }
    state.counters["calls"] = benchmark::Counter(double(aufrufe), benchmark::Counter::kAvgIterations);
    const positions::Dateiwerte& w = p->Dateidaten;
    state.SetLabel(qPrintable(w.antriebTyp_v + u' ' + fields::FloatToDisplayText(w.membranflaeche) +
                              QStringLiteral(" cm2 ") + fields::FloatToDisplayText(w.benchras) +
                              QStringLiteral("...") + fields::FloatToDisplayText(w.benchrae) +
                              QStringLiteral(" bar, supply ") + fields::FloatToDisplayText(w.supply)));
    if (aufrufe == 0)
        state.SkipWithError("the library counted no call");
    else if (!gewaehlt || w.antriebTyp_v.isEmpty() || w.membranflaeche <= 0 || w.benchrae <= 0)
        state.SkipWithError("no actuator chosen");
    else if (!antworten.requests().empty())
        state.SkipWithError(qPrintable(QStringLiteral("the command said: ") + antworten.requests().front().text));
}

BENCHMARK_CAPTURE(antrieb, dn25_water_spring_extends, Ventil{"25", "16", 24, 12, 15, false, true, 10, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(antrieb, dn100_balanced, Ventil{"100", "40", 80, 25, 30, true, true, 16, 120})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(antrieb, dn50_spring_retracts, Ventil{"50", "16", 48, 16, 15, false, false, 17, 20})
    ->Unit(benchmark::kMillisecond);

} // namespace
