// The medium engine: selecting a database medium (first time, and again
// with its files cached) and one property computation at a liquid and at a
// gas point, beside water; on a fixture medium and on the media data the
// build writes beside the program. The media window draws about 1600 points
// per chart.
#include "fluids/medconstdata.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_db.h"
#include "fluids/water.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program folder with one propane-like medium (fixture values).
struct Datenbank {
    Datenbank()
    {
        const QString db4 = dir.path() + QStringLiteral("/db/db4");
        QDir().mkpath(db4);
        QFile memin(db4 + QStringLiteral("/memin.dac"));
        memin.open(QIODevice::WriteOnly);
        memin.write(QByteArray("\xe9\x03", 2)); // 400 -> 1001

        platform::DatenTabelle q;
        std::vector<platform::FeldDefinition> fq{{QStringLiteral("Ident"), platform::FeldTyp::Integer, 0}};
        for (int k = 1; k <= 14; ++k)
            fq.push_back({QStringLiteral("F%1").arg(k), platform::FeldTyp::Float, 0});
        fq.push_back({QStringLiteral("Formel"), platform::FeldTyp::String, 20});
        q.SetzeFelder(fq);
        const double f[15] = {0, 44.097, 42.48, 0.276, 369.83, 231.02, 85.47, 0.152, 0, 0, 0, 493, 298.15, 0, 200};
        std::vector<platform::Variant> zeile{platform::Variant(1001)};
        for (int k = 1; k <= 14; ++k)
            zeile.push_back(platform::Variant(f[k]));
        zeile.push_back(platform::Variant("C3H8"));
        q.AppendRecord(zeile);
        platform::DatenDateiSpeichern(q, db4 + QStringLiteral("/memdq.dac"));

        platform::DatenTabelle c;
        std::vector<platform::FeldDefinition> fc{{QStringLiteral("Ident"), platform::FeldTyp::Integer, 0}};
        for (int k = 1; k <= 17; ++k)
            fc.push_back({QStringLiteral("F%1").arg(k), platform::FeldTyp::Float, 0});
        c.SetzeFelder(fc);
        const double rows[3][18] = {{0, 0, 52, 200, 340, 0, -6.72219, 1.33236, -2.13868, -1.38551},
                                    {0, 0, 30, 190, 360, 0, 0, 222.67, 133.41},
                                    {0, 0, 40, 200, 1500, 0, -3.1, 330.8, -178, 37.6}};
        for (const auto& r : rows) {
            std::vector<platform::Variant> z{platform::Variant(1001)};
            for (int k = 1; k <= 17; ++k)
                z.push_back(platform::Variant(r[k]));
            c.AppendRecord(z);
        }
        platform::DatenDateiSpeichern(c, db4 + QStringLiteral("/memdc.dac"));
        ordner = {dir.path(), dir.path(), dir.path()};
        medien::SetzeMedienOrdner(ordner);
    }
    QTemporaryDir dir;
    medien::MedienOrdner ordner;
};

Datenbank& datenbank()
{
    static Datenbank d;
    return d;
}

void BM_SelectMedium_First(benchmark::State& state)
{
    fluids::MedConstData d;
    Datenbank& db = datenbank();
    for (auto _ : state) {
        medien::SetzeMedienOrdner(db.ordner); // forget the cached files
        medien::SelectMedium(d, QStringLiteral("Propan"), 400);
        benchmark::DoNotOptimize(d.Tc);
    }
}
BENCHMARK(BM_SelectMedium_First);

void BM_SelectMedium_Cached(benchmark::State& state)
{
    fluids::MedConstData d;
    datenbank();
    medien::SelectMedium(d, QStringLiteral("Propan"), 400);
    for (auto _ : state) {
        medien::SelectMedium(d, QStringLiteral("Propan"), 400);
        benchmark::DoNotOptimize(d.Tc);
    }
}
BENCHMARK(BM_SelectMedium_Cached);

// One operating point of a selected database medium, over and over.
void punktRechnen(benchmark::State& state, fluids::MedConstData d, double T, double p1, double p2)
{
    for (auto _ : state) {
        d.T = T;
        d.P1 = p1;
        d.P2 = p2;
        fluids::CalcDBMedium(d);
        benchmark::DoNotOptimize(d.Rho1);
    }
}

void rechnen(benchmark::State& state, double T, double p1, double p2)
{
    fluids::MedConstData d;
    datenbank();
    medien::SelectMedium(d, QStringLiteral("Propan"), 400);
    punktRechnen(state, d, T, p1, p2);
}

void BM_CalcDBMedium_Liquid(benchmark::State& state)
{
    rechnen(state, 300, 20, 5); // flashing to 5 bar
}
BENCHMARK(BM_CalcDBMedium_Liquid);

void BM_CalcDBMedium_Gas(benchmark::State& state)
{
    rechnen(state, 350, 5, 2);
}
BENCHMARK(BM_CalcDBMedium_Gas);

// The media files the build writes beside the program (bin/db/db4), found
// from this program's folder, which is that bin folder.
medien::MedienOrdner echteOrdner()
{
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {bin, bin, bin + QStringLiteral("/spr")};
}

// Selects a real medium in the build's program folder; false (the state
// skipped) when the build has not written the media files.
bool echtWaehlen(benchmark::State& state, fluids::MedConstData& d, const char* name, int nummer)
{
    medien::SetzeMedienOrdner(echteOrdner());
    medien::SelectMedium(d, QString::fromLatin1(name), nummer);
    if (d.MedCalcProc != &fluids::CalcDBMedium) {
        state.SkipWithError("no media database in the program folder (build the target refdata)");
        return false;
    }
    return true;
}

// The fixture benchmarks above expect their own folder.
void fixtureOrdnerZurueck()
{
    medien::SetzeMedienOrdner(datenbank().ordner);
}

void BM_Real_SelectMedium_First(benchmark::State& state)
{
    fluids::MedConstData d;
    if (!echtWaehlen(state, d, "Propan", 400))
        return;
    const medien::MedienOrdner ordner = echteOrdner();
    for (auto _ : state) {
        medien::SetzeMedienOrdner(ordner); // forget the cached files
        medien::SelectMedium(d, QStringLiteral("Propan"), 400);
        benchmark::DoNotOptimize(d.Tc);
    }
    fixtureOrdnerZurueck();
}
BENCHMARK(BM_Real_SelectMedium_First);

void BM_Real_SelectMedium_Cached(benchmark::State& state)
{
    fluids::MedConstData d;
    if (!echtWaehlen(state, d, "Propan", 400))
        return;
    for (auto _ : state) {
        medien::SelectMedium(d, QStringLiteral("Propan"), 400);
        benchmark::DoNotOptimize(d.Tc);
    }
    fixtureOrdnerZurueck();
}
BENCHMARK(BM_Real_SelectMedium_Cached);

void echtRechnen(benchmark::State& state, const char* name, int nummer, double T, double p1, double p2)
{
    fluids::MedConstData d;
    if (!echtWaehlen(state, d, name, nummer))
        return;
    punktRechnen(state, d, T, p1, p2);
    fixtureOrdnerZurueck();
}

void BM_Real_CalcDBMedium_PropaneLiquid(benchmark::State& state)
{
    echtRechnen(state, "Propan", 400, 293.15, 20, 5); // 20 C, 20 bar, flashing to 5 bar
}
BENCHMARK(BM_Real_CalcDBMedium_PropaneLiquid);

void BM_Real_CalcDBMedium_NitrogenGas(benchmark::State& state)
{
    echtRechnen(state, "Stickstoff", 403, 293.15, 10, 5); // 20 C, 10 bar
}
BENCHMARK(BM_Real_CalcDBMedium_NitrogenGas);

void BM_CalcWater_Liquid(benchmark::State& state)
{
    fluids::MedConstData d;
    for (auto _ : state) {
        d.T = 300;
        d.P1 = 20;
        d.P2 = 5;
        fluids::CalcWater(d);
        benchmark::DoNotOptimize(d.Rho1);
    }
}
BENCHMARK(BM_CalcWater_Liquid);

} // namespace
