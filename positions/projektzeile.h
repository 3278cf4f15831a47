#pragma once
// A project row and the position record: the row read into a record and the
// record written back into its row, through the row's INI view, by the same
// readers and writers as a position file. Nothing here needs a window, so a
// pass over the rows of a project (printing, saving as files, exports)
// reads each row into a record of its own.

class QString;

namespace positions {

class Position;
class TTabTabelle;

// Reads the table's current row into `position` by the row's version. The
// velocity limit of a row without one takes its default while it is read.
// False when the row's version has no reader or its reader failed; the
// record may then hold part of the row.
bool ZeileInPosition(TTabTabelle& tabelle, Position& position);

// Writes `position` into the table's current row (project mode: the record
// counts as saved, nothing is exported) by the 2.5 writer for a "2.5"
// position, the 3.5 writer otherwise. The row also gets "RevisionDate"
// (`revisionsdatum`), "RevisionCount" 0 and the columns
// "valve_2\flange_form" and "actuator\manual". The line itself is updated.
// False when format 2.5 refuses the position's pressure units: the row
// keeps its values (its revision columns are set all the same).
bool PositionInZeile(TTabTabelle& tabelle, Position& position, const QString& revisionsdatum);

// Writes `position` into the table's current row view by the writer of
// its version (2.5 or 3.5); `alsGespeichert`: project mode, the record
// counts as saved (nothing is exported either way). The line itself is
// updated at the table's next move. False when format 2.5 refuses the
// position's pressure units: the row stays as it was.
bool PositionInZeileSchreiben(TTabTabelle& tabelle, Position& position, bool alsGespeichert);

// The current date and time in the system's short format: the rows'
// "RevisionDate".
QString RevisionsDatumJetzt();

// The row's revision columns, as PositionInZeile sets them.
void RevisionSetzen(TTabTabelle& tabelle, const QString& revisionsdatum);

} // namespace positions
