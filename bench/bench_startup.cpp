// Start-up of the real program, headless: from starting the process to the
// main window shown with its language, the reference database and the lists
// loaded. Each start is this benchmark's own program run again as a probe:
// it runs the program's start (shell::ProgrammStarten), reports the shown
// main window and ends. Ten runs; the median is the figure. The second
// figure is a start that also shows unread news and the monthly update
// reminder.
#include "platform/anwendung.h"
#include "platform/settings.h"
#include "shell/mainform.h"
#include "shell/programmlauf.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

namespace {

// Set in a probe's environment: the process starts as the program does.
constexpr char kProbe[] = "TARVIK_BENCH_STARTPROBE";

// The program's start up to its shown main window, as the program's main
// runs it; then "ready" on the output, and the window closes.
int startprobe(int argc, char** argv)
{
    platform::TAnwendung app(argc, argv);
    int exitCode = 0;
    const std::unique_ptr<TMainForm> hauptfenster = shell::ProgrammStarten(exitCode);
    if (!hauptfenster)
        return exitCode;
    QTimer::singleShot(0, hauptfenster.get(), [&hauptfenster] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        hauptfenster->close();
    });
    const int ergebnis = app.exec();
    shell::ProgrammBeenden();
    return ergebnis;
}

// This benchmark's program: a probe runs it again. It lies beside the
// program's and reads the calculation library and data from there.
QString programm()
{
    char pfad[4096];
    const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
    if (n <= 0)
        return {};
    return QString::fromLocal8Bit(pfad, n);
}

QProcessEnvironment umgebung(const QString& config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    // The first start makes the user's template folder in the data folder.
    env.insert(QStringLiteral("XDG_DATA_HOME"), config + QStringLiteral("/data"));
    env.insert(QString::fromLatin1(kProbe), QStringLiteral("1"));
    return env;
}

// The first start writes the settings of a fresh installation; the figures
// are for a start with settings in place.
void ersterStart(const QString& pfad, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(pfad, {});
    p.waitForFinished(30000);
}

// Each iteration is one start up to the shown main window; `vorher` runs
// before the clock starts.
template <typename Vorher>
void starts(benchmark::State& state, const QString& pfad, const QProcessEnvironment& env, Vorher vorher)
{
    for (auto _ : state) {
        vorher();
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer uhr;
        uhr.start();
        p.start(pfad, {});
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

void BM_StartBisHauptfenster(benchmark::State& state)
{
    const QString pfad = programm();
    QTemporaryDir config;
    const QProcessEnvironment env = umgebung(config.path());
    ersterStart(pfad, env);
    starts(state, pfad, env, [] {});
}
BENCHMARK(BM_StartBisHauptfenster)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

// The news file lies in the program folder, which the program takes from its
// own path: a folder beside the build's with the probe's program linked in
// and the rest of the build's program folder pointed to, plus a news file.
void BM_StartMitNeuigkeitenUndErinnerung(benchmark::State& state)
{
    const QFileInfo gebaut(programm());
    const QDir bin = gebaut.dir();
    QTemporaryDir ordner(bin.absoluteFilePath(QStringLiteral("../startprobe-XXXXXX")));
    const QDir probe(ordner.path());
    for (const QFileInfo& e : bin.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString ziel = probe.filePath(e.fileName());
        if (e.fileName() == gebaut.fileName()) {
            // A hard link, so that the program's own path is the probe folder.
            if (::link(QFile::encodeName(e.absoluteFilePath()).constData(), QFile::encodeName(ziel).constData()) != 0
                && !QFile::copy(e.absoluteFilePath(), ziel)) {
                state.SkipWithError("the program cannot be linked into the probe folder");
                return;
            }
        } else if (!QFile::link(e.absoluteFilePath(), ziel)) {
            state.SkipWithError("the probe folder cannot be filled");
            return;
        }
    }
    {
        QFile news(probe.filePath(QStringLiteral("news.txt")));
        if (!news.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no news file");
            return;
        }
        for (int i = 0; i < 40; ++i)
            news.write(QByteArray("Neu in dieser Fassung: Punkt ") + QByteArray::number(i) + "\r\n");
    }
    const QString pfad = probe.filePath(gebaut.fileName());
    QTemporaryDir config;
    const QProcessEnvironment env = umgebung(config.path());
    ersterStart(pfad, env);
    platform::SetSettingsStoreFolder(config.path());
    platform::WriteSettingString(QStringLiteral("Benutzervorgaben"), QStringLiteral("Update-Server"),
                               QStringLiteral("updates.example.org"));
    const int heute = int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    const QString gesehen = config.filePath(QStringLiteral("KORDAN/nnd.lock"));
    // Every start finds the news unread and the last reminder a month old.
    starts(state, pfad, env, [&] {
        QFile::remove(gesehen);
        platform::WriteSettingInteger(QStringLiteral("Benutzervorgaben"), QStringLiteral("update"), heute - 40);
    });
    // The last start showed both: it marked the news seen and the reminder done.
    if (!QFile::exists(gesehen)
        || platform::ReadSettingInteger(QStringLiteral("Benutzervorgaben"), QStringLiteral("update"), 0) != heute)
        state.SkipWithError("the start showed no news or no reminder");
    platform::SetSettingsStoreFolder(QString());
}
BENCHMARK(BM_StartMitNeuigkeitenUndErinnerung)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kProbe))
        return startprobe(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
