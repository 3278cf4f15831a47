/*
 * Builds the unit lists and the per-quantity conversion tables, and converts values between a
 * display unit and the base unit of the calculation. standardListen holds the fixed list texts;
 * fuelle turns a short list of per-unit coefficients into a 21-row table whose US rows copy the SI
 * row of the same unit; BuildUnitTables does this for every quantity once, and
 * SetzeAtmosphaerischenDruck refills only the pressure table. ConvertUnit classifies the quantity
 * code and hands over to umrechnen, which rounds the value to its display form, takes it through
 * TUnitRow::ToBase, applies the steps that need the position's case data (densities,
 * normal-density ratios, p1 for pressure drops, speed of sound) and ends with FromBase. Those
 * steps call umrechnen again for their own inputs and raise EinheitenFehler where a needed
 * density, ratio or temperature is zero.
 */
#include "fields/einheiten.h"

#include "fields/numtext.h"
#include "fields/positionmodel.h"
#include "platform/dialogs.h"


#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace fields {

// Positions 21 to 26 are filled by FillPressureUnitLists, every other position by BuildUnitTables
// itself.
std::array<QStringList, kUnitListCount> UnitLists;

TUnitTable UnitTableDp;
TUnitTable UnitTablePressure;
TUnitTable UnitTableTemperature;
TUnitTable UnitTableMmInch;
TUnitTable UnitTableCmInch;
TUnitTable UnitTableVelocity;
TUnitTable UnitTableDensityLiquid;
TUnitTable UnitTableVolumeSteam;
TUnitTable UnitTableDensityGas;
TUnitTable UnitTableDensity;
TUnitTable UnitTableFlowLiquid;
TUnitTable UnitTableFlowSteam;
TUnitTable UnitTableFlowGas;
TUnitTable UnitTableArea;
TUnitTable UnitTableForce;
TUnitTable UnitTableViscosity;

namespace {

// Read by fuelleDruckTabelle when it builds the gauge rows; assigning it alone does not move the
// table, which is why SetzeAtmosphaerischenDruck refills the table right after.
double atmosphaere = 1.013;

// The texts of every list as the program knows them, before any language
// adapts them. Trailing blanks are part of the symbol texts.
const std::array<QStringList, kUnitListCount>& standardListen()
{
    // Built on the first call only; every later call returns the same lists, so the language
    // loader's changes to UnitLists never reach these texts.
    static const std::array<QStringList, kUnitListCount> listen = [] {
        std::array<QStringList, kUnitListCount> l;
        l[0] = {u"m³/h"_s, u"kg/h"_s, u"gpm"_s, u"lb/hr"_s, u"ft³/hr"_s, u"kg/s"_s};
        l[1] = {u"kg/h"_s, u"m³/h"_s, u"lb/hr"_s, u"gpm"_s, u"aft³/hr"_s, u"kg/s"_s};
        l[2] = {u"m³/h(N)"_s, u"m³/h"_s, u"kg/h"_s, u"scfh"_s, u"gpm"_s, u"lb/hr"_s, u"aft³/hr"_s, u"kg/s"_s};
        l[3] = {u"gpm"_s, u"lb/hr"_s, u"m³/h"_s, u"kg/h"_s, u"ft³/hr"_s, u"kg/s"_s};
        l[4] = {u"lb/hr"_s, u"gpm"_s, u"kg/h"_s, u"m³/h"_s, u"aft³/hr"_s, u"kg/s"_s};
        l[5] = {u"scfh"_s, u"gpm"_s, u"lb/hr"_s, u"m³/h(N)"_s, u"m³/h"_s, u"kg/h"_s, u"aft³/hr"_s, u"kg/s"_s};
        l[6] = {u"Q  "_s, u"W "_s, u"Q  "_s, u"W "_s, u"Q  "_s, u"W "_s};
        l[7] = {u"W "_s, u"Q  "_s, u"W "_s, u"Q  "_s, u"Q  "_s, u"W "_s};
        l[8] = {u"Qn "_s, u"Q   "_s, u"W  "_s, u"Qn "_s, u"Q   "_s, u"W  "_s, u"Q   "_s, u"W  "_s};
        l[9] = {u"kg/m³"_s, u"m³/kg"_s, u"lb/ft³"_s, u"ft³/lb"_s};
        l[10] = {u"lb/ft³"_s, u"ft³/lb"_s, u"kg/m³"_s, u"m³/kg"_s};
        l[11] = {u"kg/m³(N)"_s, u"kg/m³"_s, u"m³/kg"_s, u"g/mol"_s, u"lb/ft³(N)"_s, u"lb/ft³"_s, u"ft³/lb"_s,
                 u"sg   "_s};
        l[12] = {u"lb/ft³(N)"_s, u"lb/ft³"_s, u"ft³/lb"_s, u"sg   "_s, u"kg/m³(N)"_s, u"kg/m³"_s, u"m³/kg"_s,
                 u"g/mol"_s};
        l[13] = {u"m³/kg"_s, u"kg/m³"_s, u"ft³/lb"_s, u"lb/ft³"_s, u"g/mol"_s};
        l[14] = {u"ft³/lb"_s, u"lb/ft³"_s, u"m³/kg"_s, u"kg/m³"_s, u"g/mol"_s};
        l[15] = {u"kg/m³"_s, u"lb/ft³"_s};
        l[16] = {u"lb/ft³"_s, u"kg/m³"_s};
        l[17] = {u"rho1"_s, u"v1   "_s, u"rho1"_s, u"v1   "_s};
        l[18] = {u"v1"_s, u"rho1"_s, u"v1"_s, u"rho1"_s, u"M "_s};
        l[19] = {u"rhon"_s, u"rho1  "_s, u"v1  "_s, u"M   "_s, u"rhon "_s, u"rho1  "_s, u"v1  "_s, u"sg  "_s};
        l[20] = {u"rhon "_s, u"rho1  "_s, u"v1  "_s, u"sg  "_s, u"rhon"_s, u"rho1  "_s, u"v1  "_s, u"M   "_s};
        l[21] = {u"bar(a)"_s,    u"bar(ü)"_s, u"psi(a)"_s,    u"psi(g)"_s,  u"kg/ms²(a)"_s,
                 u"MPa(a)"_s,    u"kPa(a)"_s, u"kg/cm²(a)"_s, u"mbar(a)"_s, u"kg/cm²(g)"_s};
        l[22] = {u"psi(a)"_s,    u"psi(g)"_s, u"bar(a)"_s,    u"bar(ü)"_s,  u"kg/ms²(a)"_s,
                 u"MPa(a)"_s,    u"kPa(a)"_s, u"kg/cm²(a)"_s, u"mbar(a)"_s, u"kg/cm²(g)"_s};
        l[23] = {u"bar"_s, u"psi"_s};
        l[24] = {u"psi"_s, u"bar"_s};
        // Lists 25 and 26 repeat the pressure lists with position 4 renamed; umrechnen treats
        // position 4 (14 in US) of "p2" as a drop from p1, while UnitTablePressure itself is
        // filled from lists 21 and 22 only.
        l[25] = l[21];
        l[25][4] = u"delta"_s;
        l[26] = l[22];
        l[26][4] = u"delta"_s;
        l[27] = {u"°C"_s, u"°F"_s, u" K"_s};
        l[28] = {u"°F"_s, u"°C"_s, u" K"_s};
        l[29] = {u"mm²/s"_s, u"mPas"_s, u"cSt"_s, u"cP"_s};
        l[30] = {u"cSt"_s, u"cP"_s, u"mm²/s"_s, u"mPas"_s};
        l[31] = {u"ny1 "_s, u"eta "_s, u"ny1 "_s, u"eta "_s};
        l[32] = {u"m/s"_s, u"ft/s"_s};
        l[33] = {u"ft/s"_s, u"m/s"_s};
        l[34] = {u"m/s"_s, u"ft/s"_s, u"Mach"_s};
        l[35] = {u"ft/s"_s, u"m/s"_s, u"Mach"_s};
        l[36] = {u"mm"_s, u"inch"_s};
        l[37] = {u"inch"_s, u"mm"_s};
        l[38] = {u"cm"_s, u"inch"_s};
        l[39] = {u"inch"_s, u"cm"_s};
        l[40] = {u"DIN"_s, u"ANSI"_s};
        l[41] = {u"ANSI"_s, u"DIN"_s};
        l[42] = {u"PN"_s, u"Class"_s};
        l[43] = {u"Class"_s, u"PN"_s};
        l[44] = {u"cm²"_s, u"in²"_s};
        l[45] = {u"in²"_s, u"cm²"_s};
        l[46] = {u"kN"_s, u"lbf"_s};
        l[47] = {u"lbf"_s, u"kN"_s};
        l[48] = {u"mm"_s, u"inch"_s, u"°"_s};
        return l;
    }();
    return listen;
}

// 14.5038 psi times this factor gives exactly 1 bar.
constexpr double kPsi = 1.0 / 14.5038;

// The unit text must match an entry of the SI list exactly, trailing blanks included, or the
// Q_ASSERT in fuelle fails.
struct Koeffizient {
    const char16_t* einheit;
    TUnitRow zeile;
};

// Fills the SI rows of `table` from its SI list (units not named keep
// factor 1 and nothing else), then rows 10 + k from the US list: the row of
// the same unit.
void fuelle(TUnitTable& table, int siListe, int usListe, std::initializer_list<Koeffizient> koeffizienten)
{
    // Example: pressure US list 22 has "psi(a)" at position 0, which is position 2 of SI list 21,
    // so row 10 receives row 2; every unit of the US list must therefore also occur in the SI
    // list.
    const QStringList& si = standardListen()[siListe];
    const QStringList& us = standardListen()[usListe];
    // Resetting first makes a refill (after a new atmospheric pressure) start from factor 1 rows
    // rather than the previous values.
    table = TUnitTable{};
    for (const Koeffizient& k : koeffizienten) {
        const qsizetype i = si.indexOf(QString::fromUtf16(k.einheit));
        Q_ASSERT(i >= 0);
        table[static_cast<int>(i)] = k.zeile;
    }
    for (qsizetype k = 0; k < us.size(); ++k) {
        const qsizetype i = si.indexOf(us[k]);
        Q_ASSERT(i >= 0);
        table[10 + static_cast<int>(k)] = table[static_cast<int>(i)];
    }
}

// A row that only scales: no offset, no reciprocal.
TUnitRow faktor(double f)
{
    return TUnitRow{f, 0, 0, 0};
}

void fuelleDruckTabelle()
{
    // Gauge rows add a to the scaled value: 2 bar(ü) with a = 1.013 gives 3.013 bar(a), and psi(g)
    // first scales by kPsi, then adds a.
    const double a = atmosphaere;
    fuelle(UnitTablePressure, 21, 22,
           {{u"bar(ü)", {1, a, 0, 0}},
            {u"psi(a)", faktor(kPsi)},
            {u"psi(g)", {kPsi, a, 0, 0}},
            {u"kg/ms²(a)", faktor(1e-05)},
            {u"MPa(a)", faktor(10)},
            {u"kPa(a)", faktor(0.01)},
            {u"kg/cm²(a)", faktor(0.980665)},
            {u"mbar(a)", faktor(0.001)},
            {u"kg/cm²(g)", {0.980665, a, 0, 0}}});
}

// Linear membership test over the small index sets used by umrechnen.
bool in(int wert, std::initializer_list<int> menge)
{
    for (int m : menge)
        if (m == wert)
            return true;
    return false;
}

QString fallText(int fall)
{
    return QString::number(fall);
}

} // namespace

// Example with the m³/kg row {1, 0, 1, 0}: v = 0.5 gives b = 0.5, then 1 / 0.5 = 2 kg/m³; a b of 0
// skips the reciprocal and stays 0.
double TUnitRow::ToBase(double v) const
{
    double b = v * Factor + Offset;
    if (Numerator != 0 && b != 0)
        b = Numerator / b;
    return b + Offset2;
}

// The exact inverse of ToBase: for the °F row, b = 100 °C gives (100 + 17.78) / 0.5556 = 212.
double TUnitRow::FromBase(double b) const
{
    if (Numerator == 0)
        return (b - Offset) / Factor;
    return (Numerator / (b - Offset2) - Offset) / Factor;
}

void FillPressureUnitLists()
{
    for (int i = 21; i <= 26; ++i)
        UnitLists[static_cast<std::size_t>(i)] = standardListen()[i];
}

// Every other list is copied first, then the pressure lists; the tables are built afterwards
// because fuelle reads standardListen, not UnitLists.
void BuildUnitTables()
{
    for (int i = 0; i < kUnitListCount; ++i)
        if (i < 21 || i > 26)
            UnitLists[static_cast<std::size_t>(i)] = standardListen()[i];
    FillPressureUnitLists();

    fuelle(UnitTableDp, 23, 24, {{u"psi", faktor(kPsi)}});
    // Uses the current atmosphaere, so a pressure set earlier with SetzeAtmosphaerischenDruck is
    // already applied here.
    fuelleDruckTabelle();
    // Base is °C: 300 K gives 300 - 273.15 = 26.85, and 212 °F gives 212 * 0.5556 - 17.78 = 100.
    fuelle(UnitTableTemperature, 27, 28,
           {{u"°F", {0.5555555555555556, -17.77777777777778, 0, 0}}, {u" K", {1, -273.15, 0, 0}}});
    fuelle(UnitTableMmInch, 36, 37, {{u"inch", faktor(25.4)}});
    fuelle(UnitTableCmInch, 38, 39, {{u"inch", faktor(2.54)}});
    fuelle(UnitTableVelocity, 34, 35, {{u"ft/s", faktor(0.3048780487804878)}, {u"Mach", faktor(1)}});
    // A Numerator of 1 makes the specific-volume rows reciprocal: 0.5 m³/kg becomes 1 / 0.5 = 2
    // kg/m³ in the base.
    fuelle(UnitTableDensityLiquid, 9, 10,
           {{u"m³/kg", {1, 0, 1, 0}}, {u"lb/ft³", faktor(16.01794)}, {u"ft³/lb", {0.06243, 0, 1, 0}}});
    fuelle(UnitTableVolumeSteam, 13, 14,
           {{u"kg/m³", {1, 0, 1, 0}},
            {u"ft³/lb", faktor(0.06243)},
            {u"lb/ft³", {16.01794, 0, 1, 0}},
            {u"g/mol", {0.0446, 0, 1, 0}}});
    // The ft³/lb row scales by 1, then takes 16.02 / v: 0.5 ft³/lb gives 32.04; a g/mol value of
    // 29 gives 29 * 0.04464 = 1.2946.
    fuelle(UnitTableDensityGas, 11, 12,
           {{u"kg/m³", faktor(1)},
            {u"m³/kg", {1, 0, 1, 0}},
            {u"g/mol", faktor(0.04464)},
            {u"lb/ft³(N)", faktor(16.02)},
            {u"lb/ft³", faktor(16.02)},
            {u"ft³/lb", {1, 0, 16.02, 0}},
            {u"sg   ", faktor(1.2928)}});
    fuelle(UnitTableDensity, 15, 16, {{u"lb/ft³", faktor(16.01794)}});
    // kg/h and lb/hr keep factor 1 here: the table leaves them in their mass unit, and umrechnen
    // divides by the case density afterwards (see Groesse::Q).
    fuelle(UnitTableFlowLiquid, 0, 3,
           {{u"kg/h", faktor(1)},
            {u"lb/hr", faktor(1)},
            {u"gpm", faktor(0.2271178741766977)},
            {u"ft³/hr", faktor(0.028316819907857067)},
            {u"kg/s", faktor(3600)}});
    fuelle(UnitTableFlowSteam, 1, 4,
           {{u"m³/h", faktor(1)},
            {u"lb/hr", faktor(0.45351473922902497)},
            {u"gpm", faktor(0.2271178741766977)},
            {u"aft³/hr", faktor(0.028316819907857067)},
            {u"kg/s", faktor(3600)}});
    fuelle(UnitTableFlowGas, 2, 5,
           {{u"m³/h", faktor(1)},
            {u"kg/h", faktor(1)},
            {u"scfh", faktor(0.02690001533300874)},
            {u"gpm", faktor(0.2271178741766977)},
            {u"lb/hr", faktor(0.45351473922902497)},
            {u"aft³/hr", faktor(0.028316819907857067)},
            {u"kg/s", faktor(3600)}});
    fuelle(UnitTableArea, 44, 45, {{u"in²", faktor(6.4516)}});
    fuelle(UnitTableForce, 46, 47, {{u"lbf", faktor(0.0044483)}});
    // mPas and cP are scaled by 1000 and then divided by the density in umrechnen's Ny step to
    // reach the base of row 0.
    fuelle(UnitTableViscosity, 29, 30, {{u"mPas", faktor(1000)}, {u"cP", faktor(1000)}, {u"cSt", faktor(1)}});
}

// These numbers repeat factors that BuildUnitTables puts into the tables (e.g. 25.4 for inch,
// 16.01794 for lb/ft³); a change to one must be made to the other.
double Zweiteinheitfaktor(int listIndex)
{
    switch (listIndex) {
    case 15:
        return 16.01794;
    case 21:
    case 23:
    case 25:
        return kPsi;
    case 32:
        return 0.3048780487804878;
    case 36:
        return 25.4;
    case 38:
        return 2.54;
    case 44:
        return 6.4516;
    case 46:
        return 0.0044483;
    default:
        return 1.0;
    }
}

double AtmosphaerischerDruck()
{
    return atmosphaere;
}

void SetzeAtmosphaerischenDruck(double bar)
{
    // The new value is stored before the refill because fuelleDruckTabelle reads atmosphaere.
    atmosphaere = bar;
    fuelleDruckTabelle();
}

namespace {

// The quantity codes with special handling; every other code converts
// plainly through the table.
enum class Groesse { Tabelle, P2, Q, Dichte, DichteAusD, Ny, V };

// Codes match exactly and in lower case only; "P2" or any unknown code converts as a plain table
// lookup.
Groesse groesseVon(const QString& code)
{
    if (code == u"p2"_s)
        return Groesse::P2;
    if (code == u"q"_s)
        return Groesse::Q;
    if (code == u"dichte"_s)
        return Groesse::Dichte;
    if (code == u"dichteausd"_s)
        return Groesse::DichteAusD;
    if (code == u"ny"_s)
        return Groesse::Ny;
    if (code == u"v"_s)
        return Groesse::V;
    return Groesse::Tabelle;
}

// ConvertUnit with the code already classified: the nested conversions
// call it directly.
void umrechnen(TPositionsModell& pos, Groesse groesse, double& value, const TUnitTable& table, int fromIndex,
               int toIndex, int caseIndex, int p1UnitOfDelta);

// The case's density converted from its display unit to row k of the SI
// list of the state's density table (k is the same unit in both systems,
// since the target goes through the unit-list offset).
double dichte(TPositionsModell& pos, const TUnitTable& tabelle, int k, int fall)
{
    // The nested call itself adds 10 in the US system; with a gas (Zustand 2) it also applies the
    // normal-to-operating ratio of the Dichte step.
    double rho = pos.rho[fall];
    umrechnen(pos, Groesse::Dichte, rho, tabelle, pos.rho_ui, pos.Einheitenoffset + k, fall, -1);
    // A zero density would divide the flow or viscosity by zero, so the conversion stops with an
    // error naming the case.
    if (rho == 0)
        throw EinheitenFehler("the density of operating case " + fallText(fall).toStdString() + " is zero");
    return rho;
}

double verhaeltnisZ(TPositionsModell& pos, int fall)
{
    // Both ratio helpers throw instead of returning zero, since callers divide by the ratio.
    const double r = NormalDensityRatioZ(pos, fall);
    if (r == 0)
        throw EinheitenFehler("the normal-density ratio of operating case " + fallText(fall).toStdString() +
                              " is zero");
    return r;
}

double verhaeltnis(TPositionsModell& pos, int fall)
{
    const double r = NormalDensityRatio(pos, fall);
    if (r == 0)
        throw EinheitenFehler("the outlet normal-density ratio of operating case " + fallText(fall).toStdString() +
                              " is zero");
    return r;
}

double schallgeschwindigkeit(const TPositionsModell& pos, int fall)
{
    // Tries the case, then the other two cyclically: case 3 checks 3, 1, 2; case 1 checks 1, 2, 3.
    // When all three are zero it beeps and falls back to 330.
    const int naechster = fall % 3 + 1;
    const int uebriger = naechster % 3 + 1;
    for (int f : {fall, naechster, uebriger})
        if (pos.Schallgeschw[f] != 0)
            return pos.Schallgeschw[f];
    platform::beep();
    return 330;
}

void umrechnen(TPositionsModell& pos, Groesse groesse, double& value, const TUnitTable& table, int fromIndex,
               int toIndex, int caseIndex, int p1UnitOfDelta)
{
    // The index arguments are list positions; in the US system they become rows 10 + k, where
    // fuelle stored the same unit's coefficients.
    const bool us = pos.Einheitensystem == u"US"_s;
    if (us) {
        fromIndex += 10;
        toIndex += 10;
    }

    // Only Zustand 0, 1 and 2 choose a density table; any other value leaves it null, and the "q"
    // and "ny" steps are then skipped.
    const TUnitTable* dichteTabelle = nullptr;
    switch (pos.Zustand) {
    case 0:
        dichteTabelle = &UnitTableDensityLiquid;
        break;
    case 1:
        dichteTabelle = &UnitTableVolumeSteam;
        break;
    case 2:
        dichteTabelle = &UnitTableDensityGas;
        break;
    default:
        break;
    }

    // Converting from the rounded display form keeps a conversion back and forth in step with what
    // the field shows.
    value = ParseFloatText(FloatToDisplayText(value));

    // A drop from p1: 10 bar(a) inlet and a drop of 3 give 7, which from here on converts with the
    // row of p1's unit instead of row 4.
    if (groesse == Groesse::P2 && (fromIndex == 4 || fromIndex == 14)) {
        value = pos.p1[caseIndex] - value;
        fromIndex = p1UnitOfDelta >= 0 ? p1UnitOfDelta : pos.p1_ui;
        if (us)
            fromIndex += 10;
    }

    value = table[fromIndex].ToBase(value);

    // Position 4 of the "dichteausd" list is divided out by the p2-based NormalDensityRatio on the
    // way in and multiplied back on the way out.
    if (groesse == Groesse::DichteAusD) {
        if (fromIndex == 4 || fromIndex == 14)
            value = value / verhaeltnis(pos, caseIndex);
        if (toIndex == 4 || toIndex == 14)
            value = value * verhaeltnis(pos, caseIndex);
    }

    if (groesse == Groesse::Dichte && pos.Zustand == 2) {
        // The operating-state gas density units: SI list 11 positions 1, 2, 5, 6 and the same
        // units at US list 12 positions 11, 12, 15, 16.
        static constexpr std::initializer_list<int> betrieb = {1, 2, 5, 6, 11, 12, 15, 16};
        // +1 when only the target is an operating unit (multiply by the ratio), -1 when only the
        // source is; both or neither cancel and leave the value alone.
        int zaehler = 0;
        if (in(fromIndex, betrieb))
            --zaehler;
        if (in(toIndex, betrieb))
            ++zaehler;
        if (zaehler == 1)
            value = value * verhaeltnisZ(pos, caseIndex);
        else if (zaehler == -1)
            value = value / verhaeltnisZ(pos, caseIndex);
    }

    if (groesse == Groesse::Q && dichteTabelle) {
        const TUnitTable& dt = *dichteTabelle;
        switch (pos.Zustand) {
        case 0: {
            // masse are kg/h and kg/s in both lists, pfund is lb/hr; the base of the liquid table
            // is m³/h (row 0, factor 1), so masses divide by the case density.
            static constexpr std::initializer_list<int> masse = {1, 5, 13, 15};
            static constexpr std::initializer_list<int> pfund = {3, 11};
            // lb/hr is divided by the density in lb/ft³ (position 2 of list 9) and then by 35.31.
            if (in(fromIndex, masse))
                value = value / dichte(pos, dt, 0, caseIndex);
            else if (in(fromIndex, pfund))
                value = value / dichte(pos, dt, 2, caseIndex) / 35.31;
            if (in(toIndex, masse))
                value = value * dichte(pos, dt, 0, caseIndex);
            else if (in(toIndex, pfund))
                value = value * dichte(pos, dt, 2, caseIndex) * 35.31;
            break;
        }
        case 1: {
            // m³/h, gpm and aft³/hr in both lists; the steam base is kg/h, so volumes are
            // multiplied by the density in kg/m³ (position 1 of list 13).
            static constexpr std::initializer_list<int> volumen = {1, 3, 4, 11, 13, 14};
            if (in(fromIndex, volumen))
                value = value * dichte(pos, dt, 1, caseIndex);
            if (in(toIndex, volumen))
                value = value / dichte(pos, dt, 1, caseIndex);
            break;
        }
        case 2: {
            // Operating volumes are turned into normal volumes with the Z ratio; mass units are
            // divided by the normal density at position 0 of list 11.
            static constexpr std::initializer_list<int> volumen = {1, 4, 6, 11, 14, 16};
            static constexpr std::initializer_list<int> masse = {2, 5, 7, 12, 15, 17};
            if (in(fromIndex, volumen))
                value = value * verhaeltnisZ(pos, caseIndex);
            else if (in(fromIndex, masse))
                value = value / dichte(pos, dt, 0, caseIndex);
            if (in(toIndex, volumen))
                value = value / verhaeltnisZ(pos, caseIndex);
            else if (in(toIndex, masse))
                value = value * dichte(pos, dt, 0, caseIndex);
            break;
        }
        default:
            break;
        }
    }

    if (groesse == Groesse::Ny && dichteTabelle) {
        static constexpr std::initializer_list<int> dynamisch = {1, 3, 11, 13};
        // Position 0 of list 9 and position 1 of lists 13 and 11 are each kg/m³, so every state
        // uses its operating density in kg/m³.
        const int k = pos.Zustand == 0 ? 0 : 1;
        if (in(toIndex, dynamisch))
            value = value * dichte(pos, *dichteTabelle, k, caseIndex);
        if (in(fromIndex, dynamisch))
            value = value / dichte(pos, *dichteTabelle, k, caseIndex);
    }

    if (groesse == Groesse::P2 && (toIndex == 4 || toIndex == 14)) {
        // Back into the inlet pressure's unit and as a drop from it; row 0
        // then leaves the value as it is.
        umrechnen(pos, Groesse::Tabelle, value, UnitTablePressure, pos.Einheitenoffset + 0, pos.p1_ui, caseIndex, -1);
        value = pos.p1[caseIndex] - value;
        toIndex = 0;
    }

    if (groesse == Groesse::V) {
        // Mach is position 2 of lists 34 and 35; its table row has factor 1, so the speed of sound
        // does the actual scaling.
        const bool vonMach = fromIndex == 2 || fromIndex == 12;
        const bool nachMach = toIndex == 2 || toIndex == 12;
        if (vonMach || nachMach) {
            const double c = schallgeschwindigkeit(pos, caseIndex);
            if (vonMach)
                value = value * c;
            if (nachMach)
                value = value / c;
        }
    }

    value = table[toIndex].FromBase(value);
}

} // namespace

// The public entry: the code string is classified once, and nested conversions inside umrechnen
// skip this step.
void ConvertUnit(TPositionsModell& pos, const QString& quantity, double& value, const TUnitTable& table,
                 int fromIndex, int toIndex, int caseIndex, int p1UnitOfDelta)
{
    umrechnen(pos, groesseVon(quantity), value, table, fromIndex, toIndex, caseIndex, p1UnitOfDelta);
}

namespace {

// Position 2 of temperature list 27 is " K": 20 °C becomes 20 + 273.15 = 293.15 K; an exact 0 K
// throws because callers divide by it.
double inKelvin(TPositionsModell& pos, int fall)
{
    double t1 = pos.t1[fall];
    umrechnen(pos, Groesse::Tabelle, t1, UnitTableTemperature, pos.t1_ui, pos.Einheitenoffset + 2, fall, -1);
    if (t1 == 0)
        throw EinheitenFehler("the inlet temperature of operating case " + fallText(fall).toStdString() +
                              " is 0 K");
    return t1;
}

} // namespace

// Example: p2 = 5 bar(a) at 293.15 K gives 5 * 273.15 / 1.013 / 293.15 ≈ 4.60; the 1.013 here is a
// constant and does not follow SetzeAtmosphaerischenDruck.
double NormalDensityRatio(TPositionsModell& pos, int caseIndex)
{
    double p2 = pos.p2[caseIndex];
    umrechnen(pos, Groesse::Tabelle, p2, UnitTablePressure, pos.p2_ui, pos.Einheitenoffset + 0, caseIndex, -1);
    const double t1 = inKelvin(pos, caseIndex);
    return p2 * 273.15 / 1.013 / t1;
}

double NormalDensityRatioZ(TPositionsModell& pos, int caseIndex)
{
    double p1 = pos.p1[caseIndex];
    umrechnen(pos, Groesse::Tabelle, p1, UnitTablePressure, pos.p1_ui, pos.Einheitenoffset + 0, caseIndex, -1);
    const double t1 = inKelvin(pos, caseIndex);
    double z = pos.z[caseIndex];
    // A case without Z counts as 1, so the ratio then reduces to the same form as
    // NormalDensityRatio with p1 and 273.
    if (z == 0)
        z = 1;
    return p1 * 273 / 1.013 / t1 / z;
}

} // namespace fields
