#pragma once
// Start-up steps that run before the main window exists.

#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

// Exit codes of the program.
enum ExitCode { ExitOk = 0, ExitNoCalculationLibrary = 3 };

// Loads the calculation library from the program folder. On failure the
// reason is written to standard error and, where a screen can show it, in a
// message box; returns false.
bool loadCalculationLibrary(const QString& programFolder);

// The settings store named on the command line: the file after "-i",
// otherwise "__registry".
QString IniDateiErmitteln(const QStringList& arguments);

// Chooses the settings store for the run from the command line. A named
// file that does not exist or cannot be read is reported ("<file> not
// found"), a folder as such, and start-up goes on with that store.
void SettingsStoreWaehlen(const QStringList& arguments);

// Lets SIGTERM and SIGINT close the main window as the close command does,
// so the program ends through its normal shutdown.
void closeOnTerminationSignals(QWidget* mainWindow);

} // namespace shell
