#pragma once
// Position files of format 3.5 over the position record: the writer of a
// whole position into any INI object, the valve, pipe and actuator sections
// that the grid-based valve writes, the reading back of those sections, and
// the file save with its failure rule: a save writes everything into memory,
// then replaces the file at once; any failure leaves the old file, the
// position unsaved and no export.

#include <QString>

namespace platform {
class IniFile;
}

namespace positions {

class Position;

// ---- writing --------------------------------------------------------------

// The whole position in file order into `ini`. Throws whatever a step
// throws (nothing after it runs). With `nachSpeichern` and `ini` being a
// file, the position is marked saved afterwards; the caller commits a file
// and runs the exports (PositionDateiSpeichern does both).
void PositionSchreiben(Position& position, platform::IniFile& ini, bool nachSpeichern);
// Writes the position into `datei` (CP1252, CR LF), marks it saved and runs
// the exports. Empty on success, else the message to show (the old file
// and the unsaved mark stay). `warnung` receives the fields whose text the
// Windows code page cannot hold (stored as "?"), empty when none.
QString PositionDateiSpeichern(Position& position, const QString& datei, QString* warnung = nullptr);

// The valve sections of the standard or pipe design, then `pipe` and
// `actuator`: what the grid-based valve writes when the tree is saved (its
// SpeichernSelbst), in one place.
void VentilRohrAntriebSchreiben(Position& position, platform::IniFile& ini);
void VentilDatenSchreiben(Position& position, platform::IniFile& ini);

// The exports after a position file was saved: the specification text file
// of an ".pos" file when that option is on.
using ExportFunktion = void (*)(Position& position);
extern ExportFunktion ExporteNachSpeichern;

// ---- reading the valve sections -------------------------------------------

void VentilDatenLesen(Position& position, const platform::IniFile& ini);
void NennwerteNachDinLesen(Position& position, const platform::IniFile& ini);

} // namespace positions
