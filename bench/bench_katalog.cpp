// The article-code catalog:
//   OpenCatalog     the shipped catalog read from the program folder (the
//                   loader of its companion tables started and joined);
//   SetzeWert       one choice through the rule engine on the largest
//                   shipped type (goal < 5 ms) and on a made-up type of 30
//                   features with 20 options each (goal < 50 ms);
//   PreisSuchen     the price of a full selection of the largest type, the
//                   price table loaded;
//   Katalogventil   one catalog valve built from a "config" section of two
//                   components, the catalog loaded (goal < 1 ms: nothing is
//                   read again and nobody waits for the loader).
#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/datendatei.h"
#include "platform/inifile.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "valves/katalog.h"
#include "valves/katalogregeln.h"
#include "valves/katalogventil.h"
#include "valves/ventilposition.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QCoreApplication& anwendung()
{
    static int argc = 1;
    static char name[] = "bench_katalog";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir einstellungen;
    static bool bereit = [] {
        platform::SetSettingsStoreFolder(einstellungen.path());
        valves::SetzeKatalogProgrammordner(QCoreApplication::applicationDirPath());
        return true;
    }();
    (void)bereit;
    return app;
}

// The shipped type with the most features.
QString groessterTyp()
{
    QString typ;
    int n = -1;
    platform::DatenTabelle& k = valves::Katalogtabelle();
    QStringList typen;
    for (k.First(); !k.Eof(); k.Next())
        typen << k.FieldValue(QStringLiteral("Typ")).text();
    for (const QString& t : typen) {
        valves::Tifs e;
        e.LadeTyp(t);
        if (e.MerkmalAnzahl() > n) {
            n = e.MerkmalAnzahl();
            typ = t;
        }
    }
    return typ;
}

void BM_OpenCatalog(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer keineBoxen;
    for (auto _ : state) {
        valves::KatalogSchliessen();
        benchmark::DoNotOptimize(valves::OpenCatalog());
    }
    if (!valves::OpenCatalog())
        state.SkipWithError("the catalog is not beside the benchmark");
    valves::KatalogSchliessen();
}
BENCHMARK(BM_OpenCatalog)->Unit(benchmark::kMicrosecond);

// One choice and its propagation from an empty selection (the most work:
// every other feature is still open); the feature chosen goes round.
void setzeWert(benchmark::State& state, valves::Tifs& t)
{
    valves::TRegelIFS e(t, [](int, int, const QStringList&, int) {});
    int m = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.MerkmalZuruecksetzen(m);
        std::fill(t.Auswahl.begin(), t.Auswahl.end(), -1);
        state.ResumeTiming();
        const QStringList& texte = t.Texte[size_t(m)];
        e.SetzeWert(m, texte[m % texte.size()]);
        m = (m + 1) % t.MerkmalAnzahl();
    }
}

void BM_SetzeWert_Geliefert(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer keineBoxen;
    if (!valves::OpenCatalog()) {
        state.SkipWithError("the catalog is not beside the benchmark");
        return;
    }
    valves::Tifs t;
    t.LadeTyp(groessterTyp());
    setzeWert(state, t);
    state.counters["Merkmale"] = t.MerkmalAnzahl();
}
BENCHMARK(BM_SetzeWert_Geliefert)->Unit(benchmark::kMicrosecond);

// 30 features of 20 options; each option's rule excludes three options of
// the next feature and one of the feature after it.
void BM_SetzeWert_30x20(benchmark::State& state)
{
    constexpr int kMerkmale = 30, kOptionen = 20;
    valves::Tifs t;
    t.Typ = QStringLiteral("SYN");
    const auto id = [](int m, int o) { return QStringLiteral("%1%2").arg(QChar(u'A' + m % 26)).arg(m * 100 + o, 4, 10, QChar(u'0')); };
    for (int m = 0; m < kMerkmale; ++m) {
        t.Merkmale << QStringLiteral("M%1").arg(m);
        QStringList texte, codes, ids;
        for (int o = 0; o < kOptionen; ++o) {
            texte << QStringLiteral("Option %1.%2").arg(m).arg(o);
            codes << QStringLiteral("%1").arg(o, 2, 10, QChar(u'0'));
            ids << id(m, o);
            if (m + 2 < kMerkmale)
                t.Regeln << QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(id(m, o), id(m + 1, o), id(m + 1, (o + 1) % kOptionen), id(m + 1, (o + 2) % kOptionen),
                                     id(m + 2, o));
        }
        t.Texte.push_back(texte);
        t.Codes.push_back(codes);
        t.RegelIds.push_back(ids);
    }
    t.Auswahl.assign(kMerkmale, -1);
    t.Strich.assign(kMerkmale, 0);
    for (int m = 0; m < kMerkmale; ++m)
        t.CodeReihenfolge.push_back(m);
    t.PreisMerkmal.assign(kMerkmale + 1, 0);
    setzeWert(state, t);
}
BENCHMARK(BM_SetzeWert_30x20)->Unit(benchmark::kMillisecond);

void BM_PreisSuchen(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer keineBoxen;
    if (!valves::OpenCatalog()) {
        state.SkipWithError("the catalog is not beside the benchmark");
        return;
    }
    valves::Tifs t;
    t.LadeTyp(groessterTyp());
    for (size_t m = 0; m < t.Auswahl.size(); ++m)
        t.Auswahl[m] = 0;
    double preis = 0, offen = 0;
    t.Preis(preis, offen); // waits for the price table once
    for (auto _ : state) {
        t.Preis(preis, offen);
        benchmark::DoNotOptimize(preis);
    }
}
BENCHMARK(BM_PreisSuchen)->Unit(benchmark::kMicrosecond);

void BM_Katalogventil(benchmark::State& state)
{
    anwendung();
    platform::ScriptedAnswerer keineBoxen;
    const QString bin = QCoreApplication::applicationDirPath();
    if (!fields::DAOEngine)
        fields::ZugriffDAOStart();
    fields::DatenbankOeffnen(bin + QStringLiteral("/spr/db1.mdb"));
    if (!fields::Referenzdatenbank || !valves::OpenCatalog()) {
        state.SkipWithError("the reference database or the catalog is not beside the benchmark");
        return;
    }
    fields::NIdentsLaden();
    fields::BuildUnitTables();
    fields::FeldPropLaden();
    platform::IniFile ini;
    ini.SetText(QStringLiteral("[config]\nvalve=PQJE-02016*G*-FL\nactuator=QWA\n"));
    valves::TVentilPosition pos;
    pos.Katalog = QStringLiteral("KORDAN");
    pos.IniObjekt = &ini;
    fields::WirdGeladen laden(pos);
    for (auto _ : state) {
        valves::ErzeugeVentilObjekt(pos);
        benchmark::DoNotOptimize(pos.Ventil.get());
    }
    if (const valves::TVentil* ventil = valves::VentilVon(pos); !ventil || !ventil->IstKatalogventil())
        state.SkipWithError("no catalog valve was built");
    pos.IniObjekt = nullptr;
    pos.Ventil.reset();
    valves::KatalogSchliessen();
}
BENCHMARK(BM_Katalogventil)->Unit(benchmark::kMicrosecond);

} // namespace
