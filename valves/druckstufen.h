#pragma once
// Pressure stages of the body ratings: the DIN set PN 10 ... PN 400 (ten
// stages) and the ANSI set Class 125 ... Class 2500 (eight stages), each
// stage with the PN it stands for and its nominal value (DIN the PN, ANSI
// the class). An ANSI class stands for the PN the reference tables give it
// (PNANSI, NPNTyp: Class 150 = PN 20 ... Class 2500 = PN 420); Class 125
// and Class 250, which no list offers, for PN 10 and PN 25. The classes and
// their PN are the field layer's (fields::kKlassenstufen), so that every
// conversion of a class keeps its stage.

#include <QString>

namespace valves {

inline constexpr int kStufenDin = 10;
inline constexpr int kStufenAnsi = 8;

// The number of stages of a set.
inline int Stufenzahl(bool ansi) { return ansi ? kStufenAnsi : kStufenDin; }

// The stage of a PN text: the stage whose PN is the text's integer; -1
// for a PN that is no stage of the set and for a text that is no integer.
int StufeZuPN(const QString& pnText, bool ansi);

// The standard stage at or above a PN: the first stage whose PN is not
// below `pn`; -1 above the last.
int StufeAbPN(int pn, bool ansi);

// The stage of a stage text: the nominal value alone ("16", "150") or with
// the set's prefix ("PN 16", "Class 150"), blanks and letter case aside;
// -1 for any other text.
int StufeAusText(const QString& text, bool ansi);

// The PN of a stage and its nominal value; 0 for an index outside the set.
int StufenPN(int stufe, bool ansi);
int StufenNennwert(int stufe, bool ansi);

// The stage's text: "PN 10" ... "PN 400", "Class 125" ... "Class 2500";
// empty outside the set.
QString StufenText(int stufe, bool ansi);

} // namespace valves
