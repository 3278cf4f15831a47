#pragma once
// The specification text file written after each save of a position file
// (".pos") while the option "Spezifikationsdatei erzeugen" is on.

#include <QString>

namespace positions {

class Position;
struct Spezifikation;

// The values of the file as the record holds them, converted into the
// first unit of each quantity's list.
positions::Spezifikation SpezifikationsWerte(Position& position);

// Writes the specification of `position` into `datei` at once (a temporary
// file, then renamed); raises std::runtime_error when it cannot, leaving any
// old file as it was.
void SpezDateiSchreiben(Position& position, const QString& datei);

// The export after a save: with the option on and a file name
// ending in ".pos", the specification goes to that name without its
// extension.
void SpezifikationsExport(Position& position);

// Puts SpezifikationsExport first among the exports after saving. At start.
void SpezifikationsExportEinrichten();

} // namespace positions
