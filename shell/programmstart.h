#pragma once
// The two halves of start-up: the main window's (folders, language menu,
// language) and the splash window's (unit tables, settings, reference
// database, lists, takeover categories, command line).

#include <QString>
#include <QStringList>

#include <vector>

class TMainForm;

namespace shell {

// The user's folders the start takes as given (tests pass their own).
struct Benutzerordner {
    QString programm;  // the executable's folder
    QString dokumente; // XDG documents folder
    QString vorlagen;  // XDG templates folder, else the user's data folder (empty: none)
    QString daten;     // the user's data folder (empty: none)
};
Benutzerordner SystemBenutzerordner();

// Steps of the main window's creation after the settings store is chosen:
// folders, the search folder made the current folder (unless the setting
// GuideBDE is set), atmospheric pressure, translator item, language menu,
// language (the setting, else the system's), kept as the setting
// Sprachdatei; unread news.
void HauptfensterStarten(TMainForm& hauptfenster, const Benutzerordner& ordner);

// The splash window's half: unit tables, settings, reference database with
// its field and code-list tables and the language's list texts, usage log,
// installation number, update reminder, project view, takeover categories,
// and the files of the command line (`argumente` as the program got them).
void ZweiteStarthaelfte(TMainForm& hauptfenster, const QStringList& argumente);

// The data module of the run (pipe and characteristic tables), created
// after the second half; a failure is reported and the start goes on.
void DatenModulAnlegen();

// The project view's field numbers loaded at start.
const std::vector<int>& ProjektAnsicht();

} // namespace shell
