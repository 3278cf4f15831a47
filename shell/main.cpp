// Tarvik: sizing of control valves and their actuators.

#include "fields/datenmodul.h"
#include "platform/anwendung.h"
#include "fields/referenzdb.h"
#include "shell/info.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "shell/startup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    platform::TAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setOrganizationName(QStringLiteral("KORDAN"));

    if (!shell::loadCalculationLibrary(QCoreApplication::applicationDirPath()))
        return shell::ExitNoCalculationLibrary;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    shell::SettingsStoreWaehlen(QCoreApplication::arguments());

    TMainForm mainForm;
    shell::HauptfensterStarten(mainForm, shell::SystemBenutzerordner());

    // The splash window stays up while the second half of the start runs.
    shell::TInfo splash;
    if (mainForm.SpracheGeladen())
        splash.Beschriften(mainForm.Sprache());
    splash.show();
    QApplication::processEvents();
    shell::ZweiteStarthaelfte(mainForm, QCoreApplication::arguments());
    shell::DatenModulAnlegen();

    shell::closeOnTerminationSignals(&mainForm);
    QApplication::restoreOverrideCursor();
    mainForm.show();
    splash.close();
    // For start-up measurements: say when the window is up, then end.
    if (qEnvironmentVariableIsSet("TARVIK_STARTMESSUNG")) {
        QTimer::singleShot(0, &mainForm, [&mainForm] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            mainForm.close();
        });
    }
    const int ergebnis = app.exec();
    fields::DatenModulFreigeben();
    fields::ZugriffDAOEnde();
    return ergebnis;
}
