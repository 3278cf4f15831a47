#pragma once
// Position files of format 3.5 over the position window: the writer of a
// whole position into any INI object, the reader back from one, the valve,
// pipe and actuator sections that the grid-based valve writes, and the
// file entry points with their failure rules:
//  - a save writes everything into memory, then replaces the file at once;
//    any failure leaves the old file, the position unsaved and no export;
//  - a load never writes, refuses files over 16 MiB, and always clears the
//    "position is being loaded" flag again.

#include <QString>
#include <QStringList>

namespace platform {
class IniFile;
}

namespace positions {
struct Dateiwerte;
}

namespace sheets {

class TForm1;

// The values only the position file and the data sheets keep (held by the
// window for its lifetime).
positions::Dateiwerte& Dateiwerte(TForm1& form);

// ---- writing --------------------------------------------------------------

// The whole position in file order into `ini`. Throws whatever a step
// throws (nothing after it runs). With `nachSpeichern` and `ini` being a
// file, the position is marked saved afterwards; the caller commits a file
// and runs the exports (PositionDateiSpeichern does both).
void PositionSchreiben(TForm1& form, platform::IniFile& ini, bool nachSpeichern);
// Writes the position into `datei` (CP1252, CR LF), marks it saved and runs
// the exports. Empty on success, else the message to show (the old file
// and the unsaved mark stay). `warnung` receives the fields whose text the
// Windows code page cannot hold (stored as "?"), empty when none.
QString PositionDateiSpeichern(TForm1& form, const QString& datei, QString* warnung = nullptr);

// The valve sections of the standard or pipe design, then `pipe` and
// `actuator`: what the grid-based valve writes when the tree is saved (its
// SpeichernSelbst), in one place.
void VentilRohrAntriebSchreiben(TForm1& form, platform::IniFile& ini);
void VentilDatenSchreiben(TForm1& form, platform::IniFile& ini);

// ---- reading --------------------------------------------------------------

// Reads a position of this format from `ini` into a fresh window;
// `dateitext` is the file's text for the sibling program's raw text (null:
// a project row, no raw text). Throws on failures of the window's steps.
void PositionLesen(TForm1& form, platform::IniFile& ini, const QString* dateitext);
void VentilDatenLesen(TForm1& form, const platform::IniFile& ini);
void NennwerteNachDinLesen(TForm1& form, const platform::IniFile& ini);

struct LadeErgebnis {
    bool geladen = false;
    QString meldung;       // why not, for the message box
    // Not read because the file names a version that has no reader: the
    // window keeps what it had. Any other failure is a load error that
    // releases the window.
    bool versionOhneLeser = false;
    bool aucoplan = false; // the file asks for the plant-engineering call mode
    // Loaded, but the file lacks sections that every writer of its format
    // writes (a file cut off): their values are defaults, the position is
    // marked unsaved, and `warnung` says so for the message box.
    QStringList fehlendeAbschnitte;
    QString warnung;
};
// Opens `datei` into the fresh window `form` by its version keys (the
// plant-engineering call mode is reported in `aucoplan` for the main window). A file
// whose version has no reader (yet) leaves the window empty; the caller
// keeps such a window untitled so that Save cannot replace the unread file.
// A file without version keys is the legacy text, which has no reader yet:
// a load error, as a file that cannot be read.
LadeErgebnis PositionDateiLaden(TForm1& form, const QString& datei);

// The exports after a position file was saved: the specification text file
// of an ".pos" file when that option is on (no-op until it exists).
using ExportFunktion = void (*)(TForm1& form);
extern ExportFunktion ExporteNachSpeichern;

} // namespace sheets
