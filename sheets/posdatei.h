#pragma once
// Only aliases: the window layer's names for the position-file calls of
// the record (positions/posdatei.h, format 3.5), which the window layer and
// its tests were written against. Nothing is declared here of its own; a
// window reads and writes through the same calls as a record without one.
// The rules those calls keep are in positions/posdatei.h.

#include "positions/posdatei.h"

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

// Shows what reading a position file reported: the error, with the help page
// of its kind, when the file did not read; else the warning of a file cut
// off. True when the file read.
bool LadeErgebnisMelden(const positions::LadeErgebnis& ergebnis);

} // namespace sheets
