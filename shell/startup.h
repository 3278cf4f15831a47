#pragma once
// Start-up steps that run before the main window exists.

#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

// Exit codes of the program.
enum ExitCode { ExitOk = 0, ExitNoCalculationLibrary = 3, ExitNoDatabaseEngine = 4 };

// Loads the calculation library from the program folder. On failure the
// reason is written to standard error and, where a screen can show it, in a
// message box; returns false.
bool loadCalculationLibrary(const QString& programFolder);

// Creates the database engine of the run (fields::ZugriffDAOStart). When
// none can be created ("DAO.CreateEngineFactory failed") the program cannot
// read its reference data: the reason goes to standard error and, where a
// screen can show it, into a message box; returns false.
bool startDatabaseEngine();

// The settings store named on the command line: the file after the first
// "-i" that names one. A "-i" naming nothing that is a file (a missing path,
// a folder) is reported ("Invalid Parameter: INI-File not found! (-i <name>)")
// and the scan goes on. Without such a file: "__registry", the per-user store.
QString IniDateiErmitteln(const QStringList& arguments);

// Chooses the settings store for the run from the command line. A named
// file that cannot be read is reported ("<file> not found")
// and start-up goes on with that store, which is then never written over.
void SettingsStoreWaehlen(const QStringList& arguments);

// Lets SIGTERM and SIGINT close the main window as the close command does,
// so the program ends through its normal shutdown.
void closeOnTerminationSignals(QWidget* mainWindow);

} // namespace shell
