#pragma once
// Database media: the three files of the media database in "db/db4" under
// the program folder, found without regard to case, each read on first use
// and kept for the run.
//
//  memin.dac  raw little-endian uint16 words; word i is the substance
//             identifier (Ident) of medium number 400 + i, 0 for a gap.
//  memdq.dac  data-file container, the substance table: Ident, F1 molar
//             mass g/mol, F2 Pc bar, F3 Zc, F4 Tc K, F5 Tb K, F6 Tm K,
//             F7 acentric factor, F8 dipole moment debye, F11 a liquid
//             density kg/m3 at F12 K, F14 Vc cm3/mol, Formel; other F
//             columns may be present and are not read.
//  memdc.dac  data-file container, the function table. Its fields are read
//             by position, field k being column k of Ident, F1 .. F17:
//             F2 the property number (50/51/52 vapour pressure, 30 liquid
//             viscosity, 40 ideal-gas heat capacity), F3 and F4 the
//             temperature limits, F5 the equation-code extension (the code
//             is F2 + 1000 x F5, so a vapour-pressure row 50 to 54 is read
//             as equation 20 to 24), F6 .. F17 the coefficients c1 .. c12.
// A container is also found without its ".dac" extension.

#include "fluids/medconstdata.h"

#include <QString>

namespace medien {

// Loads medium number MediumNummer (400 and up) of the database into the
// record and installs CalcDBMedium. The record keeps CalcNothing, and the
// result is empty, when the number or its substance is not in the
// database; a media file that is missing or cannot be read gives the text
// of what failed (CalcNothing stays).
QString LoadDBMedium(fluids::MedConstData& d);

// Air: the substance row 2887 with the built-in constants.
QString LoadAirMedium(fluids::MedConstData& d);

inline constexpr int kLuftIdent = 2887;

} // namespace medien
