#pragma once
// Shared between the files of this folder only.

#include <QString>

namespace medien::intern {

// Forget the cached media database files.
void DatenbankVergessen();
// Forget the library folder, its suffix and the loaded library.
void BibliothekVergessen();

// A SprachTexte entry with "%s" filled by `arg` and "%%" turned into "%".
QString Text(int nummer, const QString& arg = {});

} // namespace medien::intern
