// The media window's drawing: one computation of the operating point, the
// eight curves of 201 temperatures each over the medium engine, and the
// eight charts repainted in a shown window; for water, a database medium
// (propane, from the media data the build writes beside the program) and a
// user medium, and with ten kept curve sets ("keep curves").
#include "editors/medien.h"
#include "sheets/form1.h"

#include "fluids/medien/benutzermedien.h"
#include "fluids/medium_engine.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediumauswahl.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <benchmark/benchmark.h>

namespace {

QApplication& anwendung()
{
    static int argc = 1;
    static char name[] = "bench_medien";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The program folder is this program's (bin, with the build's media data);
// the template folder holds one user medium.
struct Umgebung {
    Umgebung()
    {
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        medien::SetzeMedienOrdner({bin, dir.path(), bin + QStringLiteral("/spr")});
        QDir().mkpath(dir.filePath(QStringLiteral("MediaData")));
        medien::BenutzerMediumDatei d;
        d.parameter = {{QStringLiteral("Tc"), QStringLiteral("370")},
                       {QStringLiteral("Pc"), QStringLiteral("42.5")},
                       {QStringLiteral("Mmol"), QStringLiteral("44.1")}};
        for (int i = 0; i < 12; ++i) {
            const double t = 230 + 10 * i;
            fluids::BenutzerZeile fl;
            fl.T = t;
            fl.Phase = 1;
            fl.Pv = 1 + 0.3 * i * i;
            fl.P = fl.Pv + 5;
            fl.Rho = 590 - 8 * i;
            fl.DynVisc = 0.2 - 0.01 * i;
            fl.H = 100 + 2.5 * (t - 230);
            d.zeilen.push_back(fl);
            fluids::BenutzerZeile gas;
            gas.T = t + 5;
            gas.P = 1;
            gas.Pv = fl.Pv;
            gas.Rho = 2.2 - 0.01 * i;
            gas.DynVisc = 0.008 + 0.0002 * i;
            gas.Gamma = 1.13;
            gas.H = 500 + 1.6 * (t - 230);
            d.zeilen.push_back(gas);
        }
        medien::BenutzerMediumSchreiben(dir.filePath(QStringLiteral("MediaData/Bench.XML")), d);
        form.resize(900, 600);
        form.show();
        form.Satz().t1[1] = 20;
        form.Satz().p1[1] = 10;
        form.Satz().p2[1] = 5;
    }
    ~Umgebung() { form.Satz().Gespeichert = true; }
    bool app = (anwendung(), true); // before the first widget
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    QTemporaryDir dir;
    sheets::TForm1 form;
};

Umgebung& umgebung()
{
    static Umgebung u;
    return u;
}

void zeichnen(benchmark::State& state, const char* name, int nummer, int behalten)
{
    Umgebung& u = umgebung();
    u.form.Satz().Mediumname = QString::fromLatin1(name);
    u.form.Satz().MediumNr = nummer;
    editors::TMedien& w = editors::TMedien::Instanz();
    w.DonTClear->setChecked(false);
    w.PageControl1->setCurrentIndex(0);
    w.Zeigen(u.form);
    w.PageControl1->setCurrentWidget(w.Kurven);
    QCoreApplication::processEvents();
    if (!w.Medium().MedCalcProc || w.Medium().MedCalcProc == &fluids::CalcNothing) {
        state.SkipWithError("medium not available (build the target refdata)");
        return;
    }
    for (auto _ : state) {
        if (behalten > 0) {
            state.PauseTiming();
            w.DonTClear->setChecked(false);
            w.DonTClear->setChecked(true);
            for (int i = 1; i < behalten - 1; ++i)
                w.DoTundP();
            state.ResumeTiming();
        }
        w.DoTundP();
        for (QChartView* c : w.Chart)
            c->viewport()->repaint();
    }
    int punkte = 0;
    for (QChartView* c : w.Chart)
        for (QAbstractSeries* s : c->chart()->series())
            if (auto* xy = qobject_cast<QXYSeries*>(s))
                punkte += int(xy->count());
    state.counters["Punkte"] = punkte;
    w.DonTClear->setChecked(false);
    w.hide();
}

void BM_Medien_Wasser(benchmark::State& state)
{
    zeichnen(state, "Water", 0, 0);
}
BENCHMARK(BM_Medien_Wasser)->Unit(benchmark::kMillisecond);

void BM_Medien_Propan(benchmark::State& state)
{
    zeichnen(state, "Propan", 400, 0);
}
BENCHMARK(BM_Medien_Propan)->Unit(benchmark::kMillisecond);

void BM_Medien_Benutzermedium(benchmark::State& state)
{
    zeichnen(state, "Bench", medien::kBenutzerMediumNummer, 0);
}
BENCHMARK(BM_Medien_Benutzermedium)->Unit(benchmark::kMillisecond);

void BM_Medien_Wasser_ZehnKurvensaetze(benchmark::State& state)
{
    zeichnen(state, "Water", 0, 10);
}
BENCHMARK(BM_Medien_Wasser_ZehnKurvensaetze)->Unit(benchmark::kMillisecond);

} // namespace
