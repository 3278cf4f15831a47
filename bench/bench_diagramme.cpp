// The analysis sweep of the diagrams window, without a window: two water
// cases of equal flow, the Kv held, 101 points of up to 21 calls of the real
// calculation library each (target: 50 ms or less).
#include "printing/diagrammbau_widgets.h"
#include "fields/einheiten.h"
#include "fields/referenzdb.h"
#include "fluids/medien/mediumposition.h"
#include "platform/dialogs.h"
#include "valves/passes.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

// A medium position that carries its own positions model, so that Fuellen can write the case
// values through pos.modell.
class Position : public medien::TMediumPosition {
public:
    Position() : medien::TMediumPosition(modell) {}
    fields::TPositionsModell modell;
};

// Two cases of one flow, the second at a higher drop.
void Fuellen(Position& pos, valves::Rechenzellen& z)
{
    fields::TPositionsModell& m = pos.modell;
    m.Zustand = 0;
    pos.Mediumname = QStringLiteral("Wasser");
    pos.MediumNr = 0;
    // Cases 1 and 2 both carry 30 of flow: case 1 goes from 10 to 6 bar (a 4 bar drop), case 2
    // from 12 to 5 bar (a 7 bar drop).
    for (int c = 1; c <= 2; ++c) {
        m.q[c] = 30;
        m.p1[c] = 10 + 2 * (c - 1);
        m.p2[c] = 6 - (c - 1);
        m.t1[c] = 20;
        m.rho[c] = 998.2;
        m.z[c] = 1;
        pos.kappa[c] = 1.3;
        pos.ny[c] = 1.0;
        pos.pv[c] = 0.0234;
        pos.pc[c] = 220.64;
    }
    z.VentilArtCode = 1;
    z.KennlinieCode = 2;
    z.RechenZustand = 1.0;
    z.RechenGrenzGeschw = 10;
    z.Sicherheitsfaktor = 1.3;
    z.KvsText = QStringLiteral("25");
    z.Nennweite = 50;
    z.RechenPN = 16;
    z.RechenD1 = z.RechenD2 = z.RechenDi = 54.5;
    z.RechenCr = 5100;
    z.RechenRhoWand = 7800;
    z.RechenWs = 2.9;
    z.FallFd.fill(1.0);
}

void GleicherFluss(benchmark::State& state)
{
    Position pos;
    valves::Rechenzellen z;
    Fuellen(pos, z);
    std::vector<printing::AnalyseFall> faelle;
    // Each case is first computed with medium code 0; a failure skips the whole run. Only then is
    // the code switched to 14, so the medium inputs and the calculation set are built under that
    // code. The case keeps KvErf[1] as its Kv.
    for (int c = 1; c <= 2; ++c) {
        z.RechenMediumCode = 0;
        if (!valves::RechneFallVor(pos, z, c)) {
            state.SkipWithError("the case does not compute");
            return;
        }
        z.RechenMediumCode = 14;
        valves::SetzeMediumEingaben(pos, z, c);
        printing::AnalyseFall f;
        f.Nummer = c;
        valves::FuelleBerechnungsSatz(pos, z, c, f.Satz);
        f.Kv = z.KvErf[1];
        faelle.push_back(f);
    }
    // The fixed seed gives every run the same random sequence, so run times stay comparable.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> gleich(-1.0, 1.0);
    printing::AnalyseDienste d;
    // Each sweep point calls the real library with the slot array. The travel is handed back as
    // given, with the Kv ignored.
    d.Rechne = [](std::array<double, printing::kAnalyseSlots>& s) { return valves::RufeVentilBerechnungMitSatz(s); };
    d.HubAusKv = [](double hub, double) { return hub; };
    d.Zufall = [&] { return gleich(gen); };
    std::size_t punkte = 0;
    for (auto _ : state) {
        const printing::AnalyseErgebnis e = printing::AnalyseLauf(faelle, d);
        // Only the last run's point count is kept, and that is the count the counter reports.
        punkte = e.Punkte.size();
        benchmark::DoNotOptimize(punkte);
    }
    if (punkte == 0)
        state.SkipWithError("the sweep drew no point");
    state.counters["Punkte"] = double(punkte);
}

} // namespace

BENCHMARK(GleicherFluss)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString fehler;
    // The calculation library must load from the program's own folder before any benchmark runs;
    // otherwise the message is printed and the program exits with 1.
    if (!valves::QuelboLibrary::instance().load(QCoreApplication::applicationDirPath(), &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    fields::BuildUnitTables();
    // Both text sources return empty texts, and the language is "en".
    fields::SetzeDbTextQuellen([](int) { return QString(); }, [](int) { return QString(); },
                               [] { return QStringLiteral("en"); });
    // Every message is printed to stderr and answered OK, so no question halts the sweep.
    platform::setMessageAnswerer([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return platform::ModalResult::OK;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
