#include "shell/startup.h"

#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/settings.h"
#include "platform/dialogs.h"
#include "valves/quelbolibrary.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace shell {

bool loadCalculationLibrary(const QString& programFolder)
{
    QString error;
    if (valves::QuelboLibrary::instance().load(programFolder, &error))
        return true;
    std::fprintf(stderr, "tarvik: %s\n", qPrintable(error));
    // A box on a platform without a screen would wait for nobody.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        platform::messageDlg(error, platform::MsgKind::Error, platform::mbOK);
    return false;
}

bool startDatabaseEngine()
{
    try {
        fields::ZugriffDAOStart();
        return true;
    } catch (const platform::EDAOError& e) {
        const QString text = QString::fromUtf8(e.what());
        std::fprintf(stderr, "tarvik: %s\n", qPrintable(text));
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK);
        return false;
    }
}

QString IniDateiErmitteln(const QStringList& arguments)
{
    // arguments[0] is the program itself.
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != QLatin1String("-i"))
            continue;
        const QString& datei = arguments[i + 1];
        // The store keeps the name it had when chosen: the start later
        // changes to the search folder, where a relative name would point
        // at another file.
        if (QFileInfo(datei).isFile())
            return QFileInfo(datei).absoluteFilePath();
        // Said before any language is loaded, so in the one language every
        // installation reads.
        platform::messageDlg(QStringLiteral("Invalid Parameter: INI-File not found! (-i ") + datei + QLatin1Char(')'),
                             platform::MsgKind::Error, platform::mbOK);
        ++i;
    }
    return QString::fromLatin1(platform::kRegistryStore);
}

void SettingsStoreWaehlen(const QStringList& arguments)
{
    platform::SettingsIniPath = IniDateiErmitteln(arguments);
    if (platform::SettingsIniPath == QLatin1String(platform::kRegistryStore))
        return;
    QFile file(platform::SettingsIniPath);
    char erstes;
    if (!file.open(QIODevice::ReadOnly) || file.read(&erstes, 1) < 0)
        platform::messageDlg(platform::SettingsIniPath + QStringLiteral(" not found"), platform::MsgKind::Error,
                             platform::mbOK);
}

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// A signal may arrive while a message box or dialog runs its own event
// loop inside some handler. Closing the main window there would free the
// windows that handler still works on, so the dialogs are closed first and
// the main window only once the handlers have returned. A dialog that
// refuses to close keeps the program running; its user answers it.
void schliesseNachDialogen(QWidget* mainWindow, int versuch)
{
    constexpr int kVersuche = 20;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (versuch >= kVersuche)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(50, mainWindow, [mainWindow, versuch] { schliesseNachDialogen(mainWindow, versuch + 1); });
        return;
    }
    mainWindow->close();
}

} // namespace

void closeOnTerminationSignals(QWidget* mainWindow)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [mainWindow] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &byte, 1);
        schliesseNachDialogen(mainWindow, 0);
    });
    struct sigaction sa {};
    sa.sa_handler = &onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace shell
