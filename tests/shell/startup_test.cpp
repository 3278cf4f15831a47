// Starts the real program headless, as a user would, and closes it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// The program's settings and data folders in `nutzer`, a folder of the
// test's own that goes with it: the first start makes the user's template
// folder in the data folder, and a fixed folder in the temporary folder
// would stay after the run and be shared by runs side by side.
QProcessEnvironment headless(const QTemporaryDir& nutzer)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", nutzer.filePath("config"));
    env.insert("XDG_DATA_HOME", nutzer.filePath("data"));
    return env;
}

// The program lets SIGTERM close its main window once the window exists;
// the kernel shows that in the caught-signal mask.
bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
            return mask & (1ull << (SIGTERM - 1));
        }
    }
    return false;
}

// Waits until the started program's main window is up (it catches SIGTERM
// then), at most half a minute.
void warteBisBereit(const QProcess& tarvik)
{
    QElapsedTimer timer;
    timer.start();
    while (!catchesSigterm(tarvik.processId()) && tarvik.state() == QProcess::Running && timer.elapsed() < 30000)
        QThread::msleep(50);
}

TEST(Startup, ProgramComesUpAndClosesCleanly)
{
    QTemporaryDir nutzer;
    ASSERT_TRUE(nutzer.isValid());
    QProcess tarvik;
    tarvik.setProcessEnvironment(headless(nutzer));
    tarvik.start(TARVIK_PATH, {});
    ASSERT_TRUE(tarvik.waitForStarted(10000));

    warteBisBereit(tarvik);
    ASSERT_EQ(tarvik.state(), QProcess::Running) << tarvik.readAllStandardError().toStdString();
    ASSERT_TRUE(catchesSigterm(tarvik.processId()));

    tarvik.terminate(); // closes the main window
    ASSERT_TRUE(tarvik.waitForFinished(20000));
    EXPECT_EQ(tarvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik.exitCode(), 0) << tarvik.readAllStandardError().toStdString();
}

// A settings file named relative to the folder the program is started in
// stays the store after the start has changed to the search folder: what
// the start writes goes into it, and no second file appears in the search
// folder.
TEST(Startup, RelativeSettingsFileStaysTheStoreAfterTheChangeToTheSearchFolder)
{
    QTemporaryDir nutzer;
    ASSERT_TRUE(nutzer.isValid());
    const QString start = nutzer.filePath("start");
    const QString suche = nutzer.filePath("suche");
    ASSERT_TRUE(QDir().mkpath(start));
    ASSERT_TRUE(QDir().mkpath(suche));
    {
        QFile ini(QDir(start).filePath("s.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Verzeichnisse]\r\nSuchverzeichnis=" + suche.toUtf8() + "\r\nGuideBDE=\r\n");
    }
    QProcess tarvik;
    tarvik.setProcessEnvironment(headless(nutzer));
    tarvik.setWorkingDirectory(start);
    tarvik.start(TARVIK_PATH, {"-i", "s.ini"});
    ASSERT_TRUE(tarvik.waitForStarted(10000));
    warteBisBereit(tarvik);
    ASSERT_EQ(tarvik.state(), QProcess::Running) << tarvik.readAllStandardError().toStdString();
    // The process works in the search folder by now.
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(tarvik.processId())).canonicalFilePath(),
              QFileInfo(suche).canonicalFilePath());
    tarvik.terminate();
    ASSERT_TRUE(tarvik.waitForFinished(20000));
    EXPECT_EQ(tarvik.exitCode(), 0) << tarvik.readAllStandardError().toStdString();

    EXPECT_FALSE(QFileInfo::exists(QDir(suche).filePath("s.ini")));
    QFile ini(QDir(start).filePath("s.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray inhalt = ini.readAll();
    EXPECT_TRUE(inhalt.contains("[Sprachen]")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("Sprachdatei=")) << inhalt.toStdString();
}

TEST(Startup, MissingCalculationLibraryIsAClearError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath("tarvik");
    ASSERT_TRUE(QFile::copy(TARVIK_PATH, copy));

    QProcess tarvik;
    tarvik.setProcessEnvironment(headless(dir));
    tarvik.start(copy, {});
    ASSERT_TRUE(tarvik.waitForFinished(30000));
    EXPECT_EQ(tarvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik.exitCode(), 3);
    const QString err = QString::fromLocal8Bit(tarvik.readAllStandardError());
    EXPECT_TRUE(err.contains("libquelbo.so")) << err.toStdString();
    EXPECT_TRUE(err.contains("cannot be loaded")) << err.toStdString();
}

// A library that loads but lacks one of the functions the program binds.
TEST(Startup, MissingExportOfTheCalculationLibraryIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath("tarvik");
    ASSERT_TRUE(QFile::copy(TARVIK_PATH, copy));
    ASSERT_TRUE(QFile::copy(QUELBO_STUB_PATH, dir.filePath("libquelbo.so")));

    QProcess tarvik;
    tarvik.setProcessEnvironment(headless(dir));
    tarvik.start(copy, {});
    ASSERT_TRUE(tarvik.waitForFinished(30000));
    EXPECT_EQ(tarvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik.exitCode(), 3);
    const QString err = QString::fromLocal8Bit(tarvik.readAllStandardError());
    EXPECT_TRUE(err.contains("libquelbo.so has no function Antriebssteuerung"))
        << err.toStdString();
}

// Without a database engine (an SQLite older than the engine needs) the
// program does not start: the reason is named and no window comes up.
TEST(Startup, NoDatabaseEngineIsAClearError)
{
    QTemporaryDir nutzer;
    ASSERT_TRUE(nutzer.isValid());
    QProcessEnvironment env = headless(nutzer);
    env.insert("LD_PRELOAD", SQLITE_ALT_PATH);
    // a sanitized build's runtime must not insist on being loaded first
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
    QProcess tarvik;
    tarvik.setProcessEnvironment(env);
    tarvik.start(TARVIK_PATH, {});
    ASSERT_TRUE(tarvik.waitForStarted(10000));
    const bool beendet = tarvik.waitForFinished(30000);
    if (!beendet) {
        tarvik.kill();
        tarvik.waitForFinished(10000);
    }
    ASSERT_TRUE(beendet) << "the program came up without a database engine";
    EXPECT_EQ(tarvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik.exitCode(), 4);
    const QString err = QString::fromLocal8Bit(tarvik.readAllStandardError());
    EXPECT_TRUE(err.contains("DAO.CreateEngineFactory failed")) << err.toStdString();
}

} // namespace
