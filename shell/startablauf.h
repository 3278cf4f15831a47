#pragma once
// The steps of start-up and shutdown that need no window: the folders of
// the run, the language menu and the language fall-back, the settings load,
// the takeover categories, the command line and the usage log. The main
// window and the splash window call them in the order of the start.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sprache {
class SprachTabellen;
} // namespace sprache

namespace shell {

// The folders of the run. None ends with a "/". The start makes the search
// folder the process's current folder unless the setting GuideBDE is set,
// and nothing changes it later (file dialogs start in the folder they are
// given).
struct Verzeichnisse {
    QString ProgrammOrdner;     // the executable's folder
    QString PersoenlicherOrdner; // the user's documents folder
    QString Suchverzeichnis;    // search folder for positions and projects
    QString SprVerzeichnis;     // language files: always ProgrammOrdner + "/spr"
    QString Vorlagenverzeichnis; // templates
    QString TmpOrdner;          // temporary files
    QString ProjekttoolOrdner;  // folder of the project tool template
    // The user's own language files, written by the translation editor and
    // read before the language folder's: "spr" in the user's data folder
    // (empty: none).
    QString EigeneSprachdateien;
};
Verzeichnisse& Ordner();

// The name of the project tool's template in its folder.
inline constexpr char kProjekttoolDatei[] = "olmaproj.xlt";

// Copies every file of `quelle` (hidden ones too) into `ziel`, creating
// `ziel`; existing files are kept. False when `ziel` cannot be created.
bool VorlagenKopieren(const QString& quelle, const QString& ziel);

// Fixes the folders from the settings: search folder (a missing one becomes
// the documents folder, or the home folder when that does not exist either),
// language folder, template folder (the setting;
// else the user's templates folder + "/KORDAN", filled from the program's
// "vor" folder; else the program's "vor" folder; written back), temporary
// folder, the user's own language files (`daten` + "/KORDAN/spr", made only
// when the translation editor saves). `dokumente`, `vorlagen` and `daten`
// are the user's documents, templates and data folders (empty when the
// system has none).
void OrdnerFestlegen(const QString& programmOrdner, const QString& dokumente, const QString& vorlagen,
                     const QString& daten = QString());

// --- language menu -----------------------------------------------------------

inline constexpr int kSprachMenuePlaetze = 15;

struct SprachMenue {
    QStringList codes;    // two characters each, in menu order
    QStringList captions; // the language names (second line of each file)
};

// SprachMenueAufbauen: every "Tarv2??.spr" of `ordner` and of the user's
// own language files (sprache::EigeneSprachdateien, which replace the
// folder's of the same name) whose first line is
// the version (or the compressed form's head) becomes an entry; an invalid
// file is reported and skipped, a sixteenth valid file is reported and
// dropped. Then the languages named in the settings Menue1 .. Menue15 move
// to the front in that order.
SprachMenue SprachMenueAufbauen(const QString& ordner);

// The language the switch sets for `code`: the code itself when the menu
// has a file for it, else "E1", else "DE", else the first of the menu, else
// empty. The result is spelled as the menu spells it.
QString SprachcodeMitRueckfall(const QString& code, const QStringList& menueCodes);

// --- settings ------------------------------------------------------------------

// The unit system of a setting: "US" stays, anything else is "SI".
QString EinheitAusEinstellung(const QString& wert);

// The valve-kind order of the setting BodyTypeOrder (upper-cased; "ROH"
// stands for "DEFGABCJKIH"; empty gives the default): one code-list index
// per letter, the letter minus "A".
std::vector<int> VentilbauformFolge(const QString& wert);

// The settings of EinstellungenLaden that are options without an indicator
// (the setters of the main window load the others): valve-kind order,
// water mark, colours, message flags, actuator area, specific gravity, the
// codes of the hidden run modes and the analysis users.
void OptionenLaden();

// Built-in defaults of the hidden codes and of the analysis users, the
// settings they live in (section "Codes").
inline constexpr char kCodeAbschnitt[] = "Codes";

// The takeover categories of every field number: built-in numbers first,
// then the comma lists of the settings, category after category.
void NieImmerLaden();
// Writes the comma lists of the categories nachMeldung .. wieMed.
void NieImmerSpeichern();

// The project view's field numbers: the settings ProjektAnsicht1, 2, ...
// up to the first empty one, joined; non-zero numbers. Empty: the default
// 21, 20, 17, 22, 142, 128, 66, 64.
std::vector<int> ProjektAnsichtLaden();
// The stored comma text of the project view's columns (pieces joined).
QString ProjektAnsichtText();

// The installation number (setting wieExp; drawn once, 11 to 432002 in
// steps of 9).
int InstallationsnummerLaden();

// The update reminder at start. With the file "noupdate" in the program
// folder the Update command is hidden and the setting is not touched; with
// no update server set nothing happens either. Otherwise the setting
// Benutzervorgaben/update: 1 (never checked) becomes today's day number
// minus 30 once today is after 1 April 2009; a day number at least 30 days
// before today becomes today's and the update window is due; 0 or less
// keeps the reminder off.
struct UpdateErinnerung {
    bool menueVerbergen = false;
    bool fensterOeffnen = false;
};
UpdateErinnerung UpdatePruefen(const QDate& heute);

// The update server of the settings (empty: none).
QString UpdateServer();

// --- usage log -----------------------------------------------------------------

// The user's key in the usage log and the news' seen list: $USER, and when
// NWUSERNAME differs from it, "_" and NWUSERNAME.
QString Benutzerschluessel();

// Appends the start line to ProgrammOrdner/source/ind.db when that file
// exists; EndeProtokollieren the end line of that start, once. Failures are
// ignored.
void StartProtokollieren();
void EndeProtokollieren();

// --- command line --------------------------------------------------------------

// The names the command line asks to open: arguments from the first on,
// joined with blanks up to the next option; every option but "-f" also
// takes the following argument.
QStringList BefehlszeilenNamen(const QStringList& argumente);

// Opens one name: a ".spt" file goes to `projektOeffnen` (without one it
// is reported as below and skipped); any other file goes to
// `positionLaden`, both with the file's whole path; a folder becomes the
// search folder; anything else is reported with message entries 201 and
// 202. A relative name counts from the process's current folder.
void NamenOeffnen(const QString& name, const sprache::SprachTabellen& texte,
                  const std::function<void(const QString&)>& positionLaden,
                  const std::function<void(const QString&)>& projektOeffnen = {});

} // namespace shell
