#pragma once
// Units of measure: the unit lists every data sheet offers, one conversion
// table per quantity, and the converter between a display unit and the base
// unit of the calculation.
//
// A quantity's unit is an index into its unit list; the SI list and the US
// list of a quantity hold the same units in two orders. Row k (0 to 9) of a
// table is the unit at position k of the SI list, row 10 + k the unit at
// position k of the US list with the same coefficients.

#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

class QLineEdit;

namespace fields {

class TPositionsModell;

// A value v in this unit becomes the base value b by
//   b = v * Factor + Offset; when Numerator <> 0 and b <> 0: b = Numerator / b;
//   b = b + Offset2.
struct TUnitRow {
    double Factor = 1;
    double Offset = 0;
    double Numerator = 0;
    double Offset2 = 0;

    double ToBase(double v) const;
    double FromBase(double b) const;
};

struct TUnitTable {
    std::array<TUnitRow, 21> Rows{};

    TUnitRow& operator[](int row) { return Rows.at(static_cast<std::size_t>(row)); }
    const TUnitRow& operator[](int row) const { return Rows.at(static_cast<std::size_t>(row)); }
};

inline constexpr int kUnitListCount = 49;

// The 49 unit and symbol lists by fixed index (filled by BuildUnitTables;
// the language loader may adapt the pressure marks and characters).
extern std::array<QStringList, kUnitListCount> UnitLists;

// The sixteen conversion tables.
extern TUnitTable UnitTableDp;
extern TUnitTable UnitTablePressure;
extern TUnitTable UnitTableTemperature;
extern TUnitTable UnitTableMmInch;
extern TUnitTable UnitTableCmInch;
extern TUnitTable UnitTableVelocity;
extern TUnitTable UnitTableDensityLiquid;
extern TUnitTable UnitTableVolumeSteam;
extern TUnitTable UnitTableDensityGas;
extern TUnitTable UnitTableDensity;
extern TUnitTable UnitTableFlowLiquid;
extern TUnitTable UnitTableFlowSteam;
extern TUnitTable UnitTableFlowGas;
extern TUnitTable UnitTableArea;
extern TUnitTable UnitTableForce;
extern TUnitTable UnitTableViscosity;

// Fills the unit lists 0 to 48 and every table row. Once at start, after the
// atmospheric pressure has been read.
void BuildUnitTables();

// Clears the pressure lists 21 to 26 and fills them with their standard
// texts (again after every language load, before the language adapts them).
void FillPressureUnitLists();

// The factor of unit 1 relative to unit 0 of a two-unit list, by unit-list
// index (1.0 for every list without one).
double Zweiteinheitfaktor(int listIndex);

// The atmospheric pressure in bar (setting "atmosphaerischer Druck" of
// section "technische Variablen", default 1.013), added to gauge pressures.
// Setting it also moves the gauge rows of UnitTablePressure, so that the
// converter and the unit fields always add the same pressure.
double AtmosphaerischerDruck();
void SetzeAtmosphaerischenDruck(double bar);

// A conversion that needs a density, a density ratio or an absolute
// temperature which is zero: the position's data do not allow it.
class EinheitenFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts `value` from the unit at `fromIndex` to the unit at `toIndex` of
// the position's unit system (list positions) for the quantity code
// `quantity` ("p2", "q", "dichte", "dichteausd", "ny" and "v" take the
// position's case data into account; every other code is a plain table
// conversion). The value is first rounded to its display form. Raises
// EinheitenFehler where a needed density, ratio or temperature is zero.
// An outlet pressure given as a drop from the inlet pressure ("p2" from row
// 4) is taken from the case's p1 in the unit `p1UnitOfDelta` (a list
// position), -1 for the position's p1_ui: a sheet changing p1's unit passes
// the unit its p1 values are still in.
void ConvertUnit(TPositionsModell& position, const QString& quantity, double& value, const TUnitTable& table,
                 int fromIndex, int toIndex, int caseIndex, int p1UnitOfDelta = -1);

// The same for the value of a shown edit: nothing happens unless `edit` has
// a non-empty text and is not hidden on purpose; then, unless `valueOnly`,
// the result is written into `edit` (results that were current stay
// current).
void ConvertUnit(TPositionsModell& position, const QString& quantity, double& value, QLineEdit* edit,
                 const TUnitTable& table, int fromIndex, int toIndex, int caseIndex, bool valueOnly);

// p2 * 273.15 / 1.013 / T1 of a case (p2 in bar(a), T1 in K).
double NormalDensityRatio(TPositionsModell& position, int caseIndex);
// p1 * 273 / 1.013 / T1 / Z of a case (a Z of 0 counts as 1).
double NormalDensityRatioZ(TPositionsModell& position, int caseIndex);

} // namespace fields
