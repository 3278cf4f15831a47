// Test main for folders whose code needs a QApplication. Window tests run on
// the offscreen platform and never block on a dialog.
#include "platform/anwendung.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// Every temporary file and folder of a test program (its fixtures'
// QTemporaryDir, the programs it starts) lies in one folder of the
// program's own, which goes when the program ends. A program killed on
// its time limit or by hand leaves that folder: the next test program
// removes the folders of processes that no longer run.
const QString kWurzelVorsilbe = QStringLiteral("tarvik-test-");

bool prozessLaeuft(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void verwaisteWurzelnEntfernen(const QString& ordner)
{
    const QFileInfoList wurzeln = QDir(ordner).entryInfoList({kWurzelVorsilbe + u'*'},
                                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& w : wurzeln) {
        // "tarvik-test-<pid>-XXXXXX"
        bool zahl = false;
        const qint64 pid = w.fileName().mid(kWurzelVorsilbe.size()).section(u'-', 0, 0).toLongLong(&zahl);
        if (zahl && pid > 0 && !prozessLaeuft(pid))
            QDir(w.absoluteFilePath()).removeRecursively();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const QString tmp = QDir::tempPath();
    verwaisteWurzelnEntfernen(tmp);
    QTemporaryDir wurzel(tmp + u'/' + kWurzelVorsilbe + QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    if (wurzel.isValid())
        qputenv("TMPDIR", QFile::encodeName(wurzel.path()));

    platform::TAnwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
    // Threads Qt started on its own (printer lists, fonts) end before the
    // leak check walks the process.
    QThreadPool::globalInstance()->waitForDone(5000);
    return ergebnis;
}
