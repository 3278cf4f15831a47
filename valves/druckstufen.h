#pragma once
// Pressure stages of the body ratings: the DIN set PN 10 ... PN 400 (ten
// stages) and the ANSI set Class 125 ... Class 2500 (eight stages), each
// stage with the PN it stands for and its nominal value.

#include <QString>

namespace valves {

// The stage of a PN text: the first stage of the set whose PN is not below
// the text's integer; -1 above PN 400 and for a text that is no integer.
int StufeZuPN(const QString& pnText, bool ansi);

// The nominal value of a stage: DIN the PN, ANSI the class; 0 for an index
// outside the set.
int StufenNennwert(int stufe, bool ansi);

} // namespace valves
