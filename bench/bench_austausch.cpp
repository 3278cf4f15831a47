// The project exchange over a project of a thousand rows (the water fixture
// of the tests, each row with its own title, tag and flow), by a mapping of
// a dozen columns with a list, a protocol column, a value group and two
// computed columns:
//   ExportDbf / ExportXls  every row written into a new dBase table or a
//                          new workbook;
//   ImportDbf / ImportXls  the records of those files read back into a new
//                          project.
// The goal: each under 1 s. The per-row figures are the counter
// "pro_Zeile" (seconds per row).
#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/biff.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/austausch.h"
#include "positions/programmlisten.h"
#include "positions/projekttabelle.h"
#include "sprache/sprache_tabellen.h"

#include "tests/support/projekttabelle_erzeugen.h"

#include "englisch.h"
#include "posfixture.h"
#include "rechenumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kZeilen = 1000;

const char* const kZuordnung[] = {
    "Ventile",
    "!Titel==TITEL",
    "header\\state_index==ZUSTAND",
    "header\\item_no==REV",
    "header\\tag_no==TAG",
    "process\\q_1==MENGE",
    "process\\p1_1==P1",
    "header\\medium==MEDIUM",
    "valve_2\\leakage_v==LECK",
    "valve_1\\charact_v==KL=KENN",
    "_PROvalve_2\\bonnet==BONNET",
    "valve_1\\kvs==KVSWERT",
    "_PRO==STYLE",
    "_PRO==KVCALC",
    "[KENN]",
    "LIN=linear",
    "GLP=equal percentage",
};

struct Umgebung {
    QTemporaryDir ordner;
    QString projekt;
    QString zuordnung;
    QString vorlagen;
    std::unique_ptr<sprache::SprachTabellen> sprache;
    positions::ProgrammListen listen;
    QString fehler;
};

Umgebung& umgebung()
{
    static int argc = 1;
    static char name[] = "bench_austausch";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Umgebung u;
    static bool bereit = false;
    if (bereit)
        return u;
    bereit = true;
    if (!benchsupport::RechenumgebungOeffnen(u.fehler))
        return u;
    if (!benchsupport::EnglischLaden(u.sprache, u.listen, u.fehler))
        return u;
    QDir::setCurrent(u.ordner.path()); // the log goes there
    u.projekt = u.ordner.filePath(QStringLiteral("tausend.spt"));
    u.fehler = testsupport::ProjekttabelleErzeugen(benchsupport::kPositionFixture, u.projekt, kZeilen);
    u.zuordnung = u.ordner.filePath(QStringLiteral("ventile.exp"));
    QFile f(u.zuordnung);
    if (!f.open(QIODevice::WriteOnly)) {
        u.fehler = QStringLiteral("mapping not written");
        return u;
    }
    for (const char* z : kZuordnung)
        f.write(QByteArray(z) + "\r\n");
    f.close();
    u.vorlagen = u.ordner.filePath(QStringLiteral("vor"));
    QDir().mkpath(u.vorlagen);
    platform::BiffLeereVorlageSchreiben(QDir(u.vorlagen).filePath(QStringLiteral("exp.xls")));
    return u;
}

void Abbrechen(benchmark::State& state, const QString& fehler)
{
    static std::string text;
    text = fehler.toStdString();
    state.SkipWithError(text.c_str());
}

void proZeile(benchmark::State& state)
{
    state.counters["pro_Zeile"] =
        benchmark::Counter(kZeilen, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Writes the project into `ziel` (replaced); false and the run skipped
// when it fails.
bool Exportieren(benchmark::State& state, const QString& ziel)
{
    Umgebung& u = umgebung();
    positions::TTabTabelle t;
    if (const QString f = t.LadenAusDatei(u.projekt); !f.isEmpty()) {
        Abbrechen(state, f);
        return false;
    }
    QFile::remove(ziel);
    platform::ScriptedAnswerer keineBoxen;
    const positions::AustauschLauf lauf =
        positions::ProjektExportieren(t, u.zuordnung, ziel, false, u.vorlagen, positions::AustauschDienste{});
    if (lauf.abgebrochen || lauf.zeilen != kZeilen || keineBoxen.count() != 0) {
        Abbrechen(state, QStringLiteral("export failed"));
        return false;
    }
    return true;
}

void Export(benchmark::State& state, const char* datei)
{
    Umgebung& u = umgebung();
    if (!u.fehler.isEmpty()) {
        Abbrechen(state, u.fehler);
        return;
    }
    const QString ziel = u.ordner.filePath(QLatin1String(datei));
    for (auto _ : state)
        if (!Exportieren(state, ziel))
            return;
    proZeile(state);
}

void Import(benchmark::State& state, const char* datei)
{
    Umgebung& u = umgebung();
    if (!u.fehler.isEmpty()) {
        Abbrechen(state, u.fehler);
        return;
    }
    const QString quelle = u.ordner.filePath(QLatin1String(datei));
    if (!Exportieren(state, quelle))
        return;
    for (auto _ : state) {
        positions::TTabTabelle t;
        platform::ScriptedAnswerer keineBoxen;
        const positions::AustauschLauf lauf =
            positions::ProjektImportieren(t, u.zuordnung, quelle, positions::AustauschDienste{});
        if (lauf.zeilen != kZeilen) {
            Abbrechen(state, QStringLiteral("import failed"));
            return;
        }
    }
    proZeile(state);
}

void BM_ExportDbf(benchmark::State& state)
{
    Export(state, "ventile.dbf");
}
void BM_ExportXls(benchmark::State& state)
{
    Export(state, "ventile.xls");
}
void BM_ImportDbf(benchmark::State& state)
{
    Import(state, "quelle.dbf");
}
void BM_ImportXls(benchmark::State& state)
{
    Import(state, "quelle.xls");
}

BENCHMARK(BM_ExportDbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportXls)->Unit(benchmark::kMillisecond);

} // namespace
