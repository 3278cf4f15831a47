#pragma once
// What the media window computes apart from its widgets: the property
// column of one state, the curves over temperature, and the paste of a
// clipboard text into the user-medium table.

#include "fluids/medconstdata.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace editors {

// A temperature in K in the display unit of the position.
using TemperaturAnzeige = std::function<double(double kelvin)>;

// Rows of the property table.
inline constexpr int kMedienTabellenZeilen = 27;

// Empties what the property procedure computes (state to vapour fraction).
void RechenwerteLeeren(fluids::MedConstData& d);

// The value of a numeric table row (3 .. 26, not the state row 5); the
// critical density (row 15) is 0 when the critical volume is not above 0.
double Tabellenwert(const fluids::MedConstData& d, int zeile);
// A numeric cell: temperatures (rows 3, 8, 13, 21) in the display unit when
// above 0, enthalpies (rows 23 to 25) when above -9999, everything else when
// above 0; five significant digits; otherwise empty.
QString FormatTableCell(int zeile, double wert, const TemperaturAnzeige& anzeige);
// The whole column of one computed state; `zustandText` gives the text of
// the state (1 liquid, 2 vapour, 3 supercritical). The pressure rows (4, 7,
// 14 and 19: bar(a) in the record) are shown in the absolute pressure unit
// of the position's unit system: bar(a), or psi(a) for a US position (`us`);
// the density rows (6, 15, 20 and 22: kg/m³ in the record) in its density
// unit, kg/m³ or lb/ft³. The viscosity (mPa s) is the same number in cP;
// the enthalpies stay in kJ/kg.
QStringList Tabellenspalte(const fluids::MedConstData& d, const TemperaturAnzeige& anzeige,
                           const std::function<QString(int zustand)>& zustandText, bool us = false);

// The temperature range of the curves, in K.
struct Kurvenbereich {
    double von = 0;
    double bis = 0;
};
Kurvenbereich KurvenbereichVon(double T, double Tc);

// The eight curves (index 0 to 7: liquid viscosity, vapour viscosity,
// liquid enthalpy, vapour enthalpy, isentropic exponent, vapour pressure,
// liquid density, vapour density), the area under the vapour pressure and
// the marks; x values in the display temperature unit.
inline constexpr int kKurven = 8;
inline constexpr int kKurvenPunkte = 201;
struct Medienkurven {
    std::array<QList<QPointF>, kKurven> linien;
    QList<QPointF> flaeche;
    bool kritisch = false; // (Tc, Pc) when Pc > 0
    QPointF kritischerPunkt;
    bool betrieb = false; // (T, P1) when P1 > 0
    QPointF betriebspunkt;
    double tc = 0;   // Tc in the display unit
    double pc = 0;
    double ts = -1;  // saturation temperature at P1 in the display unit, -1: none
    // Where the vapour-pressure chart's "liquid" and "vapour" labels stand:
    // (0.7 Tc, Pc / 2) and (0.82 Tc, 0.1502 Pc), the temperatures taken in K
    // before they are shown; empty without Tc or Pc.
    QList<QPointF> textPunkte;
    double xVon = 0; // the range in the display unit
    double xBis = 0;
};
// Runs the record's procedure over the range; `d` holds the medium, T, P1
// and P2 as the table computed them and is left as it came. A fault of the
// procedure at one point leaves that point out.
// Pressures and densities are in the units of the table (`us`).
Medienkurven KurvenRechnen(const fluids::MedConstData& d, const TemperaturAnzeige& anzeige, bool us = false);

// The user-medium table as cells: rows 0 and 1 are headers, data from row 2.
using Tabellenzellen = std::vector<QStringList>;
inline constexpr int kErsteDatenzeile = 2;
// At most this many lines of a pasted text are taken.
inline constexpr int kEinfuegenZeilenHoechstens = 100000;

// The first row after the last row with a non-empty cell (row 2 when every
// data row is empty).
int NaechsteFreieZeile(const Tabellenzellen& zellen);
// Pastes `text` below the filled rows: one line per row from column 0, the
// cells of a line separated by any character with code 13 or below, an
// empty part leaving its cell, a line longer than the table cut at its last
// column; writing the last row adds an empty row. Every row keeps
// `spalten` cells. Returns the number of lines written.
int TabelleEinfuegen(Tabellenzellen& zellen, int spalten, QStringView text);

// A medium name as a file name in the media folder: path separators and
// control characters become "_", and so does a leading ".".
QString SichererMediumDateiname(const QString& name);

} // namespace editors
