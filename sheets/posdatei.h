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

#include "positions/posdatei.h"

namespace platform {
class IniFile;
}

namespace positions {
struct Dateiwerte;
}

namespace sheets {

class TForm1;

// The values only the position file and the data sheets keep.
positions::Dateiwerte& Dateiwerte(TForm1& form);

// The writer and the valve sections work on the record.
using positions::ExporteNachSpeichern;
using positions::ExportFunktion;
using positions::NennwerteNachDinLesen;
using positions::PositionDateiSpeichern;
using positions::PositionSchreiben;
using positions::VentilDatenLesen;
using positions::VentilDatenSchreiben;
using positions::VentilRohrAntriebSchreiben;

// ---- reading --------------------------------------------------------------

// Reads a position of this format from `ini` into a fresh window (the
// record reads, the window shows); `dateitext` is the file's text for the
// sibling program's raw text (null: a project row, no raw text). Throws on
// failures of a step.
void PositionLesen(TForm1& form, platform::IniFile& ini, const QString* dateitext);

using positions::LadeErgebnis;
// Opens `datei` into the fresh window `form` by its version keys (the
// plant-engineering call mode is reported in `aucoplan` for the main window). A file
// whose version has no reader (yet) leaves the window empty; the caller
// keeps such a window untitled so that Save cannot replace the unread file.
// A file without version keys is the legacy text, which has no reader yet:
// a load error, as a file that cannot be read.
LadeErgebnis PositionDateiLaden(TForm1& form, const QString& datei);


} // namespace sheets
