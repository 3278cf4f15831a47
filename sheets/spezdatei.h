#pragma once
// The specification text file written after each save of a position file
// (".pos") while the option "Spezifikationsdatei erzeugen" is on.

#include <QString>

namespace positions {
struct Spezifikation;
}

namespace sheets {

class TForm1;

// The values of the file as the window holds them, converted into the
// first unit of each quantity's list.
positions::Spezifikation SpezifikationsWerte(TForm1& form);

// Writes the specification of `form` into `datei` at once (a temporary
// file, then renamed); raises std::runtime_error when it cannot, leaving any
// old file as it was.
void SpezDateiSchreiben(TForm1& form, const QString& datei);

// The export after a save: with the option on and a window file name
// ending in ".pos", the specification goes to that name without its
// extension.
void SpezifikationsExport(TForm1& form);

// Installs SpezifikationsExport as the exports after saving. Once at start.
void SpezifikationsExportEinrichten();

} // namespace sheets
