#pragma once
// Position files of format 3.5 as the window layer names them: the writer
// and the reader work on the position record (positions/posdatei.h), a
// window reads and writes through the same calls. They write a whole
// position into any INI object and read it back from one, with the valve,
// pipe and actuator sections that the grid-based valve writes, and the file
// entry points keep these failure rules:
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

namespace sheets {

// (The values only the position file and the data sheets keep:
// Dateiwerte(), editors/positionsfenster.h.)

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

// The reader works on the record; a window reads through the same calls
// (the record's hooks let it show what was read).
using positions::LadeErgebnis;
using positions::PositionDateiLaden;
using positions::PositionLesen;

} // namespace sheets
