#pragma once
// Media of an external fluid-property library: one shared library per
// fluid (a ".so" file named like the fluid) in a folder that a symbolic
// link in the program folder's "db/MediaData" points to (the first link to
// a folder there, in name order; else the first such link named "e*" in the
// template folder's "MediaData"). The library is loaded by its full path;
// the working folder is never changed.

#include "fluids/medconstdata.h"

#include <QString>

namespace medien {

class MediumListe;

// The library folder (found once and remembered; empty when there is none).
QString FindLibraryFolder();

// Appends the fluids of the library folder to the list, each with the number
// 90000: every file whose extension begins with ".so", by its name without
// extension; a name ending in "s" loses it and makes every later search use
// the suffix "s.*". "aga" and "1-buten" are never listed.
void ListLibraryMedia(MediumListe& liste);

// The suffix the next search appends to a name: ".*" or "s.*".
QString LibrarySuffix();

// Loads the library file of the medium named in the record (the previous
// one is released first) and installs CalcDllMedium with the constants from
// the library. Every export the engine calls must be there; a missing one
// fails the load, naming it. On failure the procedure stays empty and the
// text says what failed (empty when simply no file matches).
QString LoadMediumDll(fluids::MedConstData& d);

inline constexpr int kBibliothekNummer = 90000;

} // namespace medien
