#include "shell/programmlauf.h"

#include "fields/datenmodul.h"
#include "fields/referenzdb.h"
#include "shell/info.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "shell/startup.h"

#include <QApplication>

namespace shell {

std::unique_ptr<TMainForm> ProgrammStarten(int& exitCode)
{
    exitCode = ExitOk;
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setOrganizationName(QStringLiteral("KORDAN"));

    if (!loadCalculationLibrary(QCoreApplication::applicationDirPath())) {
        exitCode = ExitNoCalculationLibrary;
        return nullptr;
    }
    // The engine comes before the main window; without it the program
    // does not start.
    if (!startDatabaseEngine()) {
        exitCode = ExitNoDatabaseEngine;
        return nullptr;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    SettingsStoreWaehlen(QCoreApplication::arguments());

    auto mainForm = std::make_unique<TMainForm>();
    HauptfensterStarten(*mainForm, SystemBenutzerordner());

    // The splash window stays up while the second half of the start runs.
    TInfo splash;
    if (mainForm->SpracheGeladen())
        splash.Beschriften(mainForm->Sprache());
    splash.show();
    QApplication::processEvents();
    ZweiteStarthaelfte(*mainForm, QCoreApplication::arguments());
    DatenModulAnlegen();

    closeOnTerminationSignals(mainForm.get());
    QApplication::restoreOverrideCursor();
    mainForm->show();
    splash.close();
    return mainForm;
}

void ProgrammBeenden()
{
    fields::DatenModulFreigeben();
    fields::ZugriffDAOEnde();
}

} // namespace shell
