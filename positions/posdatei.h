#pragma once
// Position files of format 3.5 over the position record: the writer of a
// whole position into any INI object, the valve, pipe and actuator sections
// that the grid-based valve writes, the reading back of those sections, and
// the file save and the reader with their failure rules:
//  - a save writes everything into memory, then replaces the file at once;
//    any failure leaves the old file, the position unsaved and no export;
//  - a load never writes, refuses files over 16 MiB, and always clears the
//    "position is being loaded" flag again.

#include <QString>
#include <QStringList>

#include <vector>

class QByteArray;

namespace platform {
class IniFile;
}

namespace positions {

class Position;
enum class Leser; // positions/posformat.h

// ---- writing --------------------------------------------------------------

// The whole position in file order into `ini`. Throws whatever a step
// throws (nothing after it runs). With `nachSpeichern` and `ini` being a
// file, the position is marked saved afterwards; the caller commits a file
// and runs the exports (PositionDateiSpeichern does both).
void PositionSchreiben(Position& position, platform::IniFile& ini, bool nachSpeichern);
// The same in the format of `format` (Leser::Pos25 for format 2.5, any
// other for this one). Format 2.5 stores the six pressure units in an older
// numbering: a position with a unit that has none there is refused before
// anything is written (false; `ini` gets nothing). A 2.5 write always ends
// with the after-save step.
bool PositionSchreiben(Position& position, platform::IniFile& ini, bool nachSpeichern, Leser format);
// True when format 2.5 refuses the position for its pressure units.
bool Pos25Verweigert(const Position& position);
// The message of that refusal.
QString Pos25Verweigerung();

struct SpeicherErgebnis {
    bool geschrieben = false;
    // Refused by format 2.5 for its pressure units: nothing written, the
    // saved mark as it was, `meldung` the refusal.
    bool verweigert = false;
    QString meldung; // why not (a failing export reports itself)
    QString warnung; // fields whose text the Windows code page cannot hold (stored as "?")
};
// Writes the position into `datei` (CP1252, CR LF) in `format`, marks it
// saved and runs the exports. A failure or a refusal leaves the old file
// and the unsaved mark.
SpeicherErgebnis PositionDateiSpeichern(Position& position, const QString& datei, Leser format);
// The same in this format. Empty on success, else the message to show (the old file
// and the unsaved mark stay). `warnung` receives the fields whose text the
// Windows code page cannot hold (stored as "?"), empty when none.
QString PositionDateiSpeichern(Position& position, const QString& datei, QString* warnung = nullptr);
// Saves in the format the position was read in (its Dateiversion): "2.5"
// in format 2.5; the legacy line text's version asks whether to write
// format 2.5 (the position then keeps "2.5") or the line text again, and
// saves nothing for a valve kind the line text cannot hold or when the
// question is not answered Yes or No (nothing written, no message); any
// other version in this one.
SpeicherErgebnis PositionDateiSpeichernImFormat(Position& position, const QString& datei);

// The valve sections of the standard or pipe design, then `pipe` and
// `actuator`: what the grid-based valve writes when the tree is saved (its
// SpeichernSelbst), in one place.
void VentilRohrAntriebSchreiben(Position& position, platform::IniFile& ini);
void VentilDatenSchreiben(Position& position, platform::IniFile& ini);
// The section `pipe` alone into the pipe table, its units and codes, as a
// position file's read takes it: the counterpart of the pipe part of
// VentilRohrAntriebSchreiben.
void RohrLesen(Position& position, const platform::IniFile& ini);
// The standard design's `valve_1` and `valve_2` alone, whatever the
// catalog: the catalog valve of that design keeps its valve data in the
// same tables and writes and reads them itself (beside its "config").
void StandardVentilSchreiben(Position& position, platform::IniFile& ini);
void StandardVentilLesen(Position& position, const platform::IniFile& ini);

// The exports after a position file was saved, in the order they run: the
// specification text file, the project table, the valve data table. Each
// decides for itself whether it runs (its option, an ".pos" file).
using ExportFunktion = void (*)(Position& position);
// The list (tests put their own in and restore it).
std::vector<ExportFunktion>& ExporteNachSpeichern();
// Appends `exportFunktion` unless the list holds it already.
void ExportNachSpeichernAnmelden(ExportFunktion exportFunktion);
// Runs every export on the saved `position`, each on its own: a failure is
// reported (a database error by DAOFehlerMelden, any other in an error box)
// and the next export still runs. Never throws, so the save stays done.
void ExporteNachSpeichernAusfuehren(Position& position);

// ---- reading the valve sections -------------------------------------------

void VentilDatenLesen(Position& position, const platform::IniFile& ini);
// The units of travel, seat bore and stem of a self-operated regulator
// that are unset (-1) become mm (0); the end of its valve section's read.
void SetzeRohrEinheitenVorgabe(Position& position);
void NennwerteNachDinLesen(Position& position, const platform::IniFile& ini);

// ---- reading ----------------------------------------------------------------

// Reads a position of this format from `ini` into a fresh record;
// `dateitext` is the file's text for the sibling program's raw text (null:
// a project row, no raw text). Throws on failures of a step.
void PositionLesen(Position& position, platform::IniFile& ini, const QString* dateitext);
// The same by the rules of the reader `leser` (LeserFuerVersion): format 2.5
// converts its pressure units back and goes on as this format, zeroes the
// per-case results before reading them and converts the viscosity of air
// given in a kinematic unit.
void PositionLesen(Position& position, platform::IniFile& ini, const QString* dateitext, Leser leser);

struct LadeErgebnis {
    bool geladen = false;
    QString meldung; // why not, for the message box
    // Not read because the file names a version that has no reader: the
    // position keeps what it had. Any other failure is a load error.
    bool versionOhneLeser = false;
    bool aucoplan = false; // the file asks for the plant-engineering call mode
    // Loaded, but the file was cut off (it lacks sections that every writer
    // of its format writes, or stops inside a line): the sections the
    // program's writer writes that the file lacks, and the section the cut
    // went through, if the file shows one. Their values start as in a new
    // position, the position is marked unsaved, and `warnung` says so for
    // the message box.
    QStringList fehlendeAbschnitte;
    QString abgebrochenerAbschnitt;
    QString warnung;
};
// Whether a file or row asks for the plant-engineering call mode:
// `program\aucoplan` on or `program\called_by` "aucoplan". Every reader of a
// position (a file, a project row) then calls AnlagenplanungGerufen
// (positions/lesedienste.h), whether its version had a reader or not.
bool RuftAnlagenplanung(const platform::IniFile& ini);
// Reads the file `datei` into the fresh record by its version keys (the
// plant-engineering call mode is reported in `aucoplan`). A file whose
// version has no reader (yet) leaves the record empty; the caller keeps
// such a position untitled so that Save cannot replace the unread file. A
// file without version keys is read as the legacy line text when it begins
// as one (IstAltText, positions/altdatei.h), keeping that format's version;
// any other such file is a load error, as a file that cannot be read.
LadeErgebnis PositionDateiLaden(Position& position, const QString& datei);
// The same over the file's bytes (`datei` names it in messages).
LadeErgebnis PositionTextLaden(Position& position, const QByteArray& bytes, const QString& datei);

} // namespace positions
