// Sizing all three operating cases of one position through the passes:
// per case the inputs in calculation units (with the medium engine's calls),
// the first pass, the selection pass and the closing pass through the real
// calculation library. Water, steam and nitrogen positions; time per
// position (target: well below 0.5 ms).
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

namespace {

class Position : public medien::TMediumPosition {
public:
    Position() : medien::TMediumPosition(modell) {}
    fields::TPositionsModell modell;
};

struct Vorlage {
    int zustand;
    int mediumNr;
    double q, p1, p2, t1, rho, kappa, ny, pv, pc;
    int mediumCode;
    double rechenZustand, grenze;
};

// Liquid water, steam (specific volume near the engine's), nitrogen.
constexpr Vorlage kWasser{0, 0, 40, 10, 6, 20, 998.2, 1.3, 1.0, 0.0234, 220.64, 14, 1.0, 10};
constexpr Vorlage kDampf{1, 0, 4000, 10, 6, 250, 0.2328, 1.3, 0, 0, 0, 34, 3.0, 0.3};
constexpr Vorlage kStickstoff{2, 90001, 1500, 10, 7, 20, 1.25, 1.4, 0, 0, 33.9, 24, 2.0, 0.3};

void fuellen(Position& pos, valves::Rechenzellen& z, const Vorlage& v)
{
    fields::TPositionsModell& m = pos.modell;
    m.Zustand = v.zustand;
    pos.Mediumname = v.zustand == 2 ? QStringLiteral("Stickstoff") : QStringLiteral("Wasser");
    pos.MediumNr = v.mediumNr;
    for (int c = 1; c <= 3; ++c) {
        m.q[c] = v.q * (0.5 + 0.25 * c);
        m.p1[c] = v.p1;
        m.p2[c] = v.p2 - 0.5 * c;
        m.t1[c] = v.t1;
        m.rho[c] = v.rho;
        m.z[c] = 1;
        pos.kappa[c] = v.kappa;
        pos.ny[c] = v.ny;
        pos.pv[c] = v.pv;
        pos.pc[c] = v.pc;
    }
    z.VentilArtCode = 1;
    z.KennlinieCode = 2;
    z.RechenZustand = v.rechenZustand;
    z.RechenGrenzGeschw = v.grenze;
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

void Position3Faelle(benchmark::State& state, const Vorlage& v)
{
    Position pos;
    valves::Rechenzellen z;
    fuellen(pos, z, v);
    for (auto _ : state) {
        bool ok = true;
        for (int c = 1; c <= 3; ++c) {
            z.RechenMediumCode = 0;
            ok = valves::RechneFallVor(pos, z, c) && ok;
            z.RechenMediumCode = v.mediumCode;
            ok = valves::RechneFallMitAuswahl(pos, z, c) == valves::AuswahlErgebnis::Berechnet && ok;
            ok = valves::RechneFallNach(pos, z, c) && ok;
        }
        if (!ok)
            state.SkipWithError("a pass failed");
        // A copy: the benchmark library's read-write constraint may hand a
        // double back through an integer register.
        double kv = z.KvErf[3];
        benchmark::DoNotOptimize(kv);
    }
}

void Wasser(benchmark::State& s) { Position3Faelle(s, kWasser); }
void Dampf(benchmark::State& s) { Position3Faelle(s, kDampf); }
void Stickstoff(benchmark::State& s) { Position3Faelle(s, kStickstoff); }

} // namespace

BENCHMARK(Wasser)->Unit(benchmark::kMicrosecond);
BENCHMARK(Dampf)->Unit(benchmark::kMicrosecond);
BENCHMARK(Stickstoff)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString fehler;
    if (!valves::QuelboLibrary::instance().load(QCoreApplication::applicationDirPath(), &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    fields::BuildUnitTables();
    fields::SetzeDbTextQuellen([](int) { return QString(); }, [](int) { return QString(); },
                               [] { return QStringLiteral("en"); });
    // Any message would stop the run: count it as a failure instead.
    platform::setMessageAnswerer([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return platform::ModalResult::OK;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
