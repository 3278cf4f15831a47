// Start-up of the real program, headless: from starting the process to the
// main window shown with its language, the reference database and the lists
// loaded. The program reports that moment when TARVIK_STARTMESSUNG is set
// and then ends. Ten runs; the median is the figure.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// The program is built beside the benchmarks.
QString programm()
{
    char pfad[4096];
    const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
    if (n <= 0)
        return {};
    return QFileInfo(QString::fromLocal8Bit(pfad, n)).dir().filePath(QStringLiteral("tarvik"));
}

void BM_StartBisHauptfenster(benchmark::State& state)
{
    const QString tarvik = programm();
    if (!QFileInfo(tarvik).isExecutable()) {
        state.SkipWithError("tarvik is not built beside the benchmark");
        return;
    }
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("TARVIK_STARTMESSUNG"), QStringLiteral("1"));
    // The first start writes the settings of a fresh installation; the
    // figure is for a start with settings in place.
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(tarvik, {});
        p.waitForFinished(30000);
    }
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer uhr;
        uhr.start();
        p.start(tarvik, {});
        QByteArray aus;
        while (!aus.contains("ready") && p.waitForReadyRead(30000))
            aus += p.readAllStandardOutput();
        const double sekunden = uhr.nsecsElapsed() * 1e-9;
        p.waitForFinished(30000);
        if (!aus.contains("ready")) {
            state.SkipWithError("the program did not report its main window");
            return;
        }
        state.SetIterationTime(sekunden);
    }
}
BENCHMARK(BM_StartBisHauptfenster)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

} // namespace
