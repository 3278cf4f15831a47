/*
 * Checks the unit module: the text lists UnitLists, the coefficient tables TUnitTable, and
 * ConvertUnit, which converts a value between a list position and the calculation unit of row 0.
 * SI positions use rows 0 on and US positions use rows 10 on, chosen through the position's
 * Einheitenoffset (0 for SI, −10 for US). Conversions that depend on the state of matter read
 * Zustand and, for the case slot named by fall, the densities, p1, p2, t1, z and sonic speeds of a
 * TPositionsModell. They refuse impossible inputs with EinheitenFehler. Before each test the
 * fixture builds the tables and sets the global atmospheric pressure to 1.013, and it resets that
 * pressure afterwards.
 */
#include "fields/einheiten.h"

#include "fields/numtext.h"
#include "fields/positionmodel.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

using namespace fields;
using namespace Qt::Literals::StringLiterals;

namespace {

struct EinheitenTest : ::testing::Test {
    void SetUp() override
    {
        // The pressure is global and one test changes it; the gauge rows and all expected values
        // below assume 1.013.
        SetzeAtmosphaerischenDruck(1.013);
        BuildUnitTables();
    }
    void TearDown() override
    {
        // Restored so a changed pressure never carries into later tests.
        SetzeAtmosphaerischenDruck(1.013);
    }

    // Value-only conversion on the test position.
    double conv(const char* code, double v, const TUnitTable& t, int from, int to, int fall = 1,
                int p1UnitOfDelta = -1)
    {
        // ConvertUnit changes v in place and conv hands it back. fall selects the case slot of the
        // position's arrays, and p1UnitOfDelta (−1 by default) gives the p1 unit in which a
        // pressure drop was entered.
        ConvertUnit(pos, QString::fromLatin1(code), v, t, from, to, fall, p1UnitOfDelta);
        return v;
    }

    // A default position has Zustand −1, no state of matter, so the conversions that depend on it
    // use the coefficients alone.
    TPositionsModell pos;
};

// ---- Lists and tables ----

TEST_F(EinheitenTest, ListsKeepTheirTextsAndTrailingBlanks)
{
    for (int i = 0; i < kUnitListCount; ++i)
        EXPECT_FALSE(UnitLists[i].isEmpty()) << "list " << i;
    // Leading and trailing blanks belong to the texts; the indexOf lookups below match only the
    // exact text.
    EXPECT_EQ(UnitLists[6][0], u"Q  "_s);
    EXPECT_EQ(UnitLists[8][1], u"Q   "_s);
    EXPECT_EQ(UnitLists[11][7], u"sg   "_s);
    EXPECT_EQ(UnitLists[27][2], u" K"_s);
    EXPECT_EQ(UnitLists[21][1], u"bar(ü)"_s);
    EXPECT_EQ(UnitLists[25][4], u"delta"_s);
    EXPECT_EQ(UnitLists[26][4], u"delta"_s);
    EXPECT_EQ(UnitLists[22][4], u"kg/ms²(a)"_s);
    EXPECT_EQ(UnitLists[2].size(), 8);
    EXPECT_EQ(UnitLists[48], (QStringList{u"mm"_s, u"inch"_s, u"°"_s}));
}

TEST_F(EinheitenTest, FillPressureUnitListsRestoresTheStandardMarks)
{
    UnitLists[21][1] = u"bar(g)"_s;
    UnitLists[26].clear();
    // FillPressureUnitLists restores both pressure lists: the altered mark in list 21 comes back,
    // and the emptied list 26 regains its 10 entries.
    FillPressureUnitLists();
    EXPECT_EQ(UnitLists[21][1], u"bar(ü)"_s);
    EXPECT_EQ(UnitLists[26].size(), 10);
    EXPECT_EQ(UnitLists[26][4], u"delta"_s);
}

// Every list with its exact texts (trailing blanks included; "|" separates
// the entries here only).
TEST_F(EinheitenTest, EveryListHoldsItsTexts)
{
    const std::pair<int, QString> cases[] = {
        {0, u"m³/h|kg/h|gpm|lb/hr|ft³/hr|kg/s"_s},
        {1, u"kg/h|m³/h|lb/hr|gpm|aft³/hr|kg/s"_s},
        {2, u"m³/h(N)|m³/h|kg/h|scfh|gpm|lb/hr|aft³/hr|kg/s"_s},
        {3, u"gpm|lb/hr|m³/h|kg/h|ft³/hr|kg/s"_s},
        {4, u"lb/hr|gpm|kg/h|m³/h|aft³/hr|kg/s"_s},
        {5, u"scfh|gpm|lb/hr|m³/h(N)|m³/h|kg/h|aft³/hr|kg/s"_s},
        {6, u"Q  |W |Q  |W |Q  |W "_s},
        {7, u"W |Q  |W |Q  |Q  |W "_s},
        {8, u"Qn |Q   |W  |Qn |Q   |W  |Q   |W  "_s},
        {9, u"kg/m³|m³/kg|lb/ft³|ft³/lb"_s},
        {10, u"lb/ft³|ft³/lb|kg/m³|m³/kg"_s},
        {11, u"kg/m³(N)|kg/m³|m³/kg|g/mol|lb/ft³(N)|lb/ft³|ft³/lb|sg   "_s},
        {12, u"lb/ft³(N)|lb/ft³|ft³/lb|sg   |kg/m³(N)|kg/m³|m³/kg|g/mol"_s},
        {13, u"m³/kg|kg/m³|ft³/lb|lb/ft³|g/mol"_s},
        {14, u"ft³/lb|lb/ft³|m³/kg|kg/m³|g/mol"_s},
        {15, u"kg/m³|lb/ft³"_s},
        {16, u"lb/ft³|kg/m³"_s},
        {17, u"rho1|v1   |rho1|v1   "_s},
        {18, u"v1|rho1|v1|rho1|M "_s},
        {19, u"rhon|rho1  |v1  |M   |rhon |rho1  |v1  |sg  "_s},
        {20, u"rhon |rho1  |v1  |sg  |rhon|rho1  |v1  |M   "_s},
        {21, u"bar(a)|bar(ü)|psi(a)|psi(g)|kg/ms²(a)|MPa(a)|kPa(a)|kg/cm²(a)|mbar(a)|kg/cm²(g)"_s},
        {22, u"psi(a)|psi(g)|bar(a)|bar(ü)|kg/ms²(a)|MPa(a)|kPa(a)|kg/cm²(a)|mbar(a)|kg/cm²(g)"_s},
        {23, u"bar|psi"_s},
        {24, u"psi|bar"_s},
        {25, u"bar(a)|bar(ü)|psi(a)|psi(g)|delta|MPa(a)|kPa(a)|kg/cm²(a)|mbar(a)|kg/cm²(g)"_s},
        {26, u"psi(a)|psi(g)|bar(a)|bar(ü)|delta|MPa(a)|kPa(a)|kg/cm²(a)|mbar(a)|kg/cm²(g)"_s},
        {27, u"°C|°F| K"_s},
        {28, u"°F|°C| K"_s},
        {29, u"mm²/s|mPas|cSt|cP"_s},
        {30, u"cSt|cP|mm²/s|mPas"_s},
        {31, u"ny1 |eta |ny1 |eta "_s},
        {32, u"m/s|ft/s"_s},
        {33, u"ft/s|m/s"_s},
        {34, u"m/s|ft/s|Mach"_s},
        {35, u"ft/s|m/s|Mach"_s},
        {36, u"mm|inch"_s},
        {37, u"inch|mm"_s},
        {38, u"cm|inch"_s},
        {39, u"inch|cm"_s},
        {40, u"DIN|ANSI"_s},
        {41, u"ANSI|DIN"_s},
        {42, u"PN|Class"_s},
        {43, u"Class|PN"_s},
        {44, u"cm²|in²"_s},
        {45, u"in²|cm²"_s},
        {46, u"kN|lbf"_s},
        {47, u"lbf|kN"_s},
        {48, u"mm|inch|°"_s},
    };
    // One case per list: adding a list fails to compile until its texts are listed here.
    static_assert(std::size(cases) == kUnitListCount);
    for (const auto& [list, texts] : cases)
        EXPECT_EQ(UnitLists[list], texts.split(u'|')) << "list " << list;
}

// Row 10 + k is the unit at position k of the US list, with the
// coefficients of that unit's SI row.
TEST_F(EinheitenTest, UsRowsRepeatTheSiRowOfTheSameUnit)
{
    struct Case {
        const char* name;
        const TUnitTable* table;
        int siList;
        int usList;
    };
    const Case cases[] = {
        {"Dp", &UnitTableDp, 23, 24},
        {"Pressure", &UnitTablePressure, 21, 22},
        {"Temperature", &UnitTableTemperature, 27, 28},
        {"MmInch", &UnitTableMmInch, 36, 37},
        {"CmInch", &UnitTableCmInch, 38, 39},
        {"Velocity", &UnitTableVelocity, 34, 35},
        {"DensityLiquid", &UnitTableDensityLiquid, 9, 10},
        {"VolumeSteam", &UnitTableVolumeSteam, 13, 14},
        {"DensityGas", &UnitTableDensityGas, 11, 12},
        {"Density", &UnitTableDensity, 15, 16},
        {"FlowLiquid", &UnitTableFlowLiquid, 0, 3},
        {"FlowSteam", &UnitTableFlowSteam, 1, 4},
        {"FlowGas", &UnitTableFlowGas, 2, 5},
        {"Area", &UnitTableArea, 44, 45},
        {"Force", &UnitTableForce, 46, 47},
        {"Viscosity", &UnitTableViscosity, 29, 30},
    };
    for (const Case& c : cases) {
        const QStringList& si = UnitLists[c.siList];
        const QStringList& us = UnitLists[c.usList];
        // The US list must hold the same units as the SI list, only reordered.
        ASSERT_EQ(si.size(), us.size()) << c.name;
        for (int k = 0; k < us.size(); ++k) {
            // For example, psi(a) is US position 0 and SI position 2, so pressure row 10 must
            // equal row 2.
            const int j = static_cast<int>(si.indexOf(us[k]));
            ASSERT_GE(j, 0) << c.name << " " << k;
            const TUnitRow& a = (*c.table)[10 + k];
            const TUnitRow& b = (*c.table)[j];
            // All four coefficients are compared exactly, not within a tolerance.
            EXPECT_TRUE(a.Factor == b.Factor && a.Offset == b.Offset && a.Numerator == b.Numerator &&
                        a.Offset2 == b.Offset2)
                << c.name << " row " << 10 + k;
        }
    }
    // Two spot checks by hand.
    EXPECT_DOUBLE_EQ(UnitTablePressure[10].Factor, 1 / 14.5038); // psi(a)
    // Row 13 is US position 3, bar(ü), so it carries the atmospheric-pressure offset of SI row 1.
    EXPECT_DOUBLE_EQ(UnitTablePressure[13].Offset, 1.013);       // bar(ü)
    EXPECT_DOUBLE_EQ(UnitTableFlowGas[10].Factor, 0.02690001533300874); // scfh
}

TEST_F(EinheitenTest, CoefficientsAsGiven)
{
    // °F into °C as value × Factor + Offset: 212 × 5/9 − 17.78 = 100.
    EXPECT_DOUBLE_EQ(UnitTableTemperature[1].Factor, 0.5555555555555556);
    EXPECT_DOUBLE_EQ(UnitTableTemperature[1].Offset, -17.77777777777778);
    EXPECT_DOUBLE_EQ(UnitTableTemperature[2].Offset, -273.15);
    // A row with a Numerator gives a reciprocal: 12.816 ft³/lb becomes 16.02 / 12.816 = 1.25 kg/m³
    // in a case below.
    EXPECT_DOUBLE_EQ(UnitTableDensityGas[6].Numerator, 16.02); // ft³/lb
    EXPECT_DOUBLE_EQ(UnitTableDensityGas[3].Factor, 0.04464);  // g/mol
    EXPECT_DOUBLE_EQ(UnitTableVolumeSteam[4].Factor, 0.0446);  // g/mol
    EXPECT_DOUBLE_EQ(UnitTableVolumeSteam[4].Numerator, 1);
    EXPECT_DOUBLE_EQ(UnitTableDensityLiquid[3].Factor, 0.06243);
    EXPECT_DOUBLE_EQ(UnitTableViscosity[2].Factor, 1); // cSt
    EXPECT_DOUBLE_EQ(UnitTableViscosity[3].Factor, 1000); // cP
    EXPECT_DOUBLE_EQ(UnitTableForce[1].Factor, 0.0044483);
}

// Each non-trivial row against a value known outside the table (a physical
// constant or a pair the coefficients stand for), into the base unit and
// back, from the unit's SI position and from its US position. The quantity
// codes are the program's; without a state of matter they convert plainly.
TEST_F(EinheitenTest, RowsGiveTheirKnownValues)
{
    struct Case {
        const char* code;
        const TUnitTable* table;
        int siList;
        int usList;
        const char16_t* unit;
        double value; // in the unit
        double base;  // the same in the base unit (row 0)
    };
    // Each case runs both ways. For kg/cm²(g): 2 × 0.980665 + 1.013 = 2.97433 bar(a), so a gauge
    // row adds the atmospheric pressure after scaling.
    const Case cases[] = {
        {"dp100", &UnitTableDp, 23, 24, u"psi", 14.5038, 1},
        {"p", &UnitTablePressure, 21, 22, u"bar(ü)", 1, 2.013},
        {"p", &UnitTablePressure, 21, 22, u"psi(a)", 14.5038, 1},
        {"p", &UnitTablePressure, 21, 22, u"psi(g)", 14.5038, 2.013},
        {"p", &UnitTablePressure, 21, 22, u"kg/ms²(a)", 100000, 1},
        {"p", &UnitTablePressure, 21, 22, u"MPa(a)", 0.1, 1},
        {"p", &UnitTablePressure, 21, 22, u"kPa(a)", 100, 1},
        {"p", &UnitTablePressure, 21, 22, u"kg/cm²(a)", 1, 0.980665},
        {"p", &UnitTablePressure, 21, 22, u"mbar(a)", 1013, 1.013},
        {"p", &UnitTablePressure, 21, 22, u"kg/cm²(g)", 2, 2.97433},
        {"t", &UnitTableTemperature, 27, 28, u"°F", 212, 100},
        {"t", &UnitTableTemperature, 27, 28, u"°F", -40, -40},
        {"t", &UnitTableTemperature, 27, 28, u" K", 373.15, 100},
        {"t", &UnitTableTemperature, 27, 28, u" K", 0, -273.15},
        {"dn", &UnitTableMmInch, 36, 37, u"inch", 1, 25.4},
        {"rand", &UnitTableCmInch, 38, 39, u"inch", 1, 2.54},
        {"v", &UnitTableVelocity, 34, 35, u"ft/s", 3.28, 1},
        {"dichte", &UnitTableDensityLiquid, 9, 10, u"m³/kg", 0.001, 1000},
        {"dichte", &UnitTableDensityLiquid, 9, 10, u"lb/ft³", 62.4, 999.519456},
        {"dichte", &UnitTableDensityLiquid, 9, 10, u"ft³/lb", 0.016, 1001.121256},
        {"dichte", &UnitTableVolumeSteam, 13, 14, u"kg/m³", 2, 0.5},
        {"dichte", &UnitTableVolumeSteam, 13, 14, u"ft³/lb", 100, 6.243},
        {"dichte", &UnitTableVolumeSteam, 13, 14, u"lb/ft³", 1, 0.06243},
        {"dichte", &UnitTableVolumeSteam, 13, 14, u"g/mol", 18, 1.245640},
        {"dichte", &UnitTableDensityGas, 11, 12, u"kg/m³", 1.25, 1.25},
        {"dichte", &UnitTableDensityGas, 11, 12, u"m³/kg", 0.8, 1.25},
        {"dichte", &UnitTableDensityGas, 11, 12, u"g/mol", 25, 1.116},
        {"dichte", &UnitTableDensityGas, 11, 12, u"lb/ft³(N)", 0.08, 1.2816},
        {"dichte", &UnitTableDensityGas, 11, 12, u"lb/ft³", 0.08, 1.2816},
        {"dichte", &UnitTableDensityGas, 11, 12, u"ft³/lb", 12.816, 1.25},
        {"dichte", &UnitTableDensityGas, 11, 12, u"sg   ", 1, 1.2928},
        {"rhor", &UnitTableDensity, 15, 16, u"lb/ft³", 62.4, 999.519456},
        {"q", &UnitTableFlowLiquid, 0, 3, u"gpm", 4.403, 1},
        {"q", &UnitTableFlowLiquid, 0, 3, u"ft³/hr", 35.3147, 1},
        {"q", &UnitTableFlowLiquid, 0, 3, u"kg/s", 1, 3600},
        {"q", &UnitTableFlowLiquid, 0, 3, u"kg/h", 5, 5},
        {"q", &UnitTableFlowLiquid, 0, 3, u"lb/hr", 5, 5},
        {"q", &UnitTableFlowSteam, 1, 4, u"m³/h", 5, 5},
        {"q", &UnitTableFlowSteam, 1, 4, u"lb/hr", 2.205, 1},
        {"q", &UnitTableFlowSteam, 1, 4, u"gpm", 4.403, 1},
        {"q", &UnitTableFlowSteam, 1, 4, u"aft³/hr", 35.3147, 1},
        {"q", &UnitTableFlowSteam, 1, 4, u"kg/s", 1, 3600},
        {"q", &UnitTableFlowGas, 2, 5, u"m³/h", 5, 5},
        {"q", &UnitTableFlowGas, 2, 5, u"kg/h", 5, 5},
        {"q", &UnitTableFlowGas, 2, 5, u"scfh", 37.1747, 1},
        {"q", &UnitTableFlowGas, 2, 5, u"gpm", 4.403, 1},
        {"q", &UnitTableFlowGas, 2, 5, u"lb/hr", 2.205, 1},
        {"q", &UnitTableFlowGas, 2, 5, u"aft³/hr", 35.3147, 1},
        {"q", &UnitTableFlowGas, 2, 5, u"kg/s", 1, 3600},
        {"A", &UnitTableArea, 44, 45, u"in²", 1, 6.4516},
        {"f", &UnitTableForce, 46, 47, u"lbf", 1000, 4.4483},
        {"ny", &UnitTableViscosity, 29, 30, u"mPas", 1, 1000},
        {"ny", &UnitTableViscosity, 29, 30, u"cP", 1, 1000},
        {"ny", &UnitTableViscosity, 29, 30, u"cSt", 7.5, 7.5},
    };
    // These cases use no position data, which holds only while Zustand is −1.
    ASSERT_EQ(pos.Zustand, -1);
    for (const char* system : {"SI", "US"}) {
        pos.SetzeEinheitensystem(QString::fromLatin1(system));
        for (const Case& c : cases) {
            const QString unit = QString::fromUtf16(c.unit);
            // Positions are looked up in the list of the active system. In US, position k means
            // table row 10 + k, and Einheitenoffset + 0 (−10) means row 0.
            const int k = static_cast<int>(UnitLists[pos.Einheitenoffset == 0 ? c.siList : c.usList].indexOf(unit));
            ASSERT_GE(k, 0) << c.code << " " << unit.toStdString();
            // Relative tolerance of 1e-6, with 1e-6 as the floor for values below 1.
            const double tolBase = 1e-6 * std::max(1.0, std::fabs(c.base));
            const double tolValue = 1e-6 * std::max(1.0, std::fabs(c.value));
            EXPECT_NEAR(conv(c.code, c.value, *c.table, k, pos.Einheitenoffset + 0), c.base, tolBase)
                << system << " " << c.code << " " << unit.toStdString() << " into the base unit";
            EXPECT_NEAR(conv(c.code, c.base, *c.table, pos.Einheitenoffset + 0, k), c.value, tolValue)
                << system << " " << c.code << " " << unit.toStdString() << " out of the base unit";
        }
    }
}

TEST_F(EinheitenTest, Zweiteinheitfaktor)
{
    // Expected factor per list; lists 0, 22 and 48 give exactly 1.
    const std::pair<int, double> cases[] = {{15, 16.01794}, {21, 1 / 14.5038}, {23, 1 / 14.5038},
                                            {25, 1 / 14.5038}, {32, 0.3048780487804878}, {36, 25.4},
                                            {38, 2.54}, {44, 6.4516}, {46, 0.0044483}, {0, 1.0},
                                            {22, 1.0}, {48, 1.0}};
    for (auto [list, factor] : cases)
        EXPECT_DOUBLE_EQ(Zweiteinheitfaktor(list), factor) << list;
}

// ---- Round trip over every row of every table ----

// Display -> calculation unit -> display, in both unit systems, for every
// position of every list, with the quantity code the program uses and
// position data for the conversions that need them.
TEST_F(EinheitenTest, RoundTripOverEveryRowOfEveryTable)
{
    struct Case {
        const char* code;
        const TUnitTable* table;
        int siList;
        int zustand;
    };
    const Case cases[] = {
        {"dp100", &UnitTableDp, 23, -1},
        {"p", &UnitTablePressure, 21, -1},
        {"p2", &UnitTablePressure, 25, 0},
        {"t", &UnitTableTemperature, 27, -1},
        {"dn", &UnitTableMmInch, 36, -1},
        {"rand", &UnitTableCmInch, 38, -1},
        {"v", &UnitTableVelocity, 34, 2},
        {"dichte", &UnitTableDensityLiquid, 9, 0},
        {"dichte", &UnitTableVolumeSteam, 13, 1},
        {"dichte", &UnitTableDensityGas, 11, 2},
        {"rhor", &UnitTableDensity, 15, -1},
        {"q", &UnitTableFlowLiquid, 0, 0},
        {"q", &UnitTableFlowSteam, 1, 1},
        {"q", &UnitTableFlowGas, 2, 2},
        {"A", &UnitTableArea, 44, -1},
        {"f", &UnitTableForce, 46, -1},
        {"ny", &UnitTableViscosity, 29, 0},
        {"ny", &UnitTableViscosity, 29, 2},
    };
    for (const char* system : {"SI", "US"}) {
        pos.SetzeEinheitensystem(QString::fromLatin1(system));
        for (const Case& c : cases) {
            // Position data are set again for every case, each with nonzero density, pressure,
            // temperature and sonic speed, so no conversion is refused.
            pos.Zustand = c.zustand;
            pos.p1[1] = 5;
            pos.p2[1] = 3;
            pos.t1[1] = 20;
            pos.z[1] = 0.98;
            pos.Schallgeschw[1] = 340;
            // rho_ui points at the kg/m³ unit of the state's density list (kg/m³(N) for gas). For
            // example, liquid kg/m³ is position 0 of list 9 but position 2 of list 10.
            pos.rho_ui = c.zustand == 1 ? 1 : 0;
            pos.rho[1] = c.zustand == 0 ? 998 : c.zustand == 1 ? 2.5 : 1.25;
            if (std::string_view(system) == "US")
                pos.rho_ui = c.zustand == 1 ? 3 : c.zustand == 2 ? 4 : 2; // the same units in US order
            const int n = static_cast<int>(UnitLists[c.siList].size());
            for (int k = 0; k < n; ++k)
                for (double v : {0.5, 7.5, 123.4}) {
                    double x = v;
                    // Into the calculation unit and straight back, using case slot 1, where the
                    // position data were set.
                    ConvertUnit(pos, QString::fromLatin1(c.code), x, *c.table, k, pos.Einheitenoffset + 0, 1);
                    const double base = x;
                    ConvertUnit(pos, QString::fromLatin1(c.code), x, *c.table, pos.Einheitenoffset + 0, k, 1);
                    // Every conversion first rounds its input to 6 digits, so
                    // the base value's rounding comes back scaled by the
                    // unit's factor (an offset makes it larger than v's).
                    const TUnitRow& row = (*c.table)[k + (pos.Einheitenoffset == 0 ? 0 : 10)];
                    // Example: 0.5 °F gives a base of about −17.5 °C with Factor 5/9, so tol =
                    // 2e-5 × (0.5 + 31.5) = 6.4e-4.
                    const double tol = 2e-5 * (std::fabs(v) + std::fabs(base) / row.Factor);
                    EXPECT_NEAR(x, v, tol)
                        << system << " " << c.code << " list " << c.siList << " state " << c.zustand
                        << " unit " << k << " value " << v;
                }
        }
    }
}

// ---- Values ----

TEST_F(EinheitenTest, GasMassFlowToNormalVolumeFlow)
{
    pos.Zustand = 2;
    pos.rho[1] = 1.25;
    // Position 2 of list 2 is kg/h: 100 kg/h / 1.25 kg/m³(N) = 80 m³/h(N).
    EXPECT_DOUBLE_EQ(conv("q", 100, UnitTableFlowGas, 2, 0), 80);
    // Back: m³/h(N) into kg/h multiplies by the normal density.
    EXPECT_DOUBLE_EQ(conv("q", 80, UnitTableFlowGas, 0, 2), 100);
}

TEST_F(EinheitenTest, FlowFactors)
{
    pos.Zustand = 0;
    // gpm is position 2 of list 0, converted in the liquid state.
    EXPECT_DOUBLE_EQ(conv("q", 10, UnitTableFlowLiquid, 2, 0), 2.271178741766977); // gpm
    pos.Zustand = 1;
    pos.rho[1] = 0.5;
    // The steam flow's calculation unit is kg/h, so 2 kg/s × 3600 = 7200 with no use of the
    // density.
    EXPECT_DOUBLE_EQ(conv("q", 2, UnitTableFlowSteam, 5, 0), 7200); // kg/s
    // Liquid lb/hr through the density in lb/ft³ and 35.31 ft³ per m³.
    pos.Zustand = 0;
    pos.rho[1] = 1000;
    // Position 3 of list 0 is lb/hr.
    EXPECT_NEAR(conv("q", 1000, UnitTableFlowLiquid, 3, 0), 16.01794 / 35.31, 1e-12);
    EXPECT_NEAR(conv("q", 1, UnitTableFlowLiquid, 0, 3), 35.31 / 16.01794 * 1000, 1e-9);
}

TEST_F(EinheitenTest, OperatingGasVolumeUsesTheCompressibility)
{
    pos.Zustand = 2;
    pos.p1[1] = 2.026; // twice 1.013
    pos.t1[1] = 0;
    pos.z[1] = 0; // counts as 1
    // With t1 at 0 °C the ratio is 2.026 × 273 / 1.013 / 273.15, just under 2; a z of 0 leaves it
    // undivided.
    const double ratio = 2.026 * 273 / 1.013 / 273.15;
    EXPECT_DOUBLE_EQ(NormalDensityRatioZ(pos, 1), ratio);
    // Position 1 of list 2 is m³/h at the operating state; it becomes normal volume by multiplying
    // by the ratio.
    EXPECT_NEAR(conv("q", 100, UnitTableFlowGas, 1, 0), 100 * ratio, 1e-9);
    pos.z[1] = 0.5;
    // The compressibility divides the ratio, so a z of 0.5 doubles it.
    EXPECT_DOUBLE_EQ(NormalDensityRatioZ(pos, 1), ratio / 0.5);
    // An operating density is a normal density times the ratio.
    pos.z[1] = 1;
    EXPECT_NEAR(conv("dichte", 1.25, UnitTableDensityGas, 0, 1), 1.25 * ratio, 1e-9);
}

TEST_F(EinheitenTest, NormalDensityRatioFromTheOutletPressure)
{
    pos.p2[2] = 1.013;
    pos.t1[2] = 0;
    // This ratio uses p2 and t1 of the given slot; 1.013 bar at 0 °C is the normal state, so the
    // ratio is 1.
    EXPECT_DOUBLE_EQ(NormalDensityRatio(pos, 2), 1.0);
    // In display units: psi(g) and °F.
    pos.p2_ui = 3;
    pos.p2[2] = 0;
    pos.t1_ui = 1;
    pos.t1[2] = 32;
    EXPECT_NEAR(NormalDensityRatio(pos, 2), 1.0, 1e-12);
}

TEST_F(EinheitenTest, OutletPressureEnteredAsDelta)
{
    pos.p1[1] = 10;
    // Position 4 of list 25 is "delta", so the entry is a drop below p1: 10 − 2 = 8 bar(a).
    EXPECT_DOUBLE_EQ(conv("p2", 2, UnitTablePressure, 4, 0), 8);
    // The drop in the unit the combo had when it was entered (psi(a)).
    pos.p1_ui = 2;
    pos.p1[1] = 145.038;
    // p1 is 145.038 psi(a), i.e. 10 bar, and the drop is 29.0076 psi, i.e. 2 bar, so the result is
    // again 8 bar(a).
    EXPECT_NEAR(conv("p2", 29.0076, UnitTablePressure, 4, 0, 1, 2), 8, 1e-9);
    // Back into "delta": the drop from p1 in p1's unit.
    EXPECT_NEAR(conv("p2", 8, UnitTablePressure, 0, 4), 29.0076, 1e-9);
}

// The outlet density of the flashing data given as a molar mass: g/mol into
// m³/kg through the steam-volume table, then to the outlet state by the
// normal-density ratio p2 * 273.15 / 1.013 / T1. Worked by hand; each agrees
// with the ideal gas R T / (p M) to 1e-4 (0.0446 stands for 1 / 22.42 l).
TEST_F(EinheitenTest, OutletDensityFromTheMolarMass)
{
    struct Fall {
        double m, p2, t1, v;
    } const faelle[] = {
        {18, 1.013, 0, 1.2456402590931739},
        {18, 2.026, 0, 0.6228201295465869},
        {18, 1.013, 100, 1.7016681774871603},
        {44, 5, 150, 0.15993556400135842},
    };
    for (const Fall& f : faelle) {
        pos.p2[1] = f.p2;
        pos.t1[1] = f.t1;
        // At the normal state, 1 / (18 × 0.0446) = 1.2456 m³/kg; twice the pressure halves it.
        EXPECT_NEAR(conv("dichteausd", f.m, UnitTableVolumeSteam, 4, 0), f.v, 1e-12) << f.m << " " << f.p2;
    }
    // Back into a molar mass: 0.5 m³/kg at twice the normal pressure.
    pos.p2[1] = 2.026;
    pos.t1[1] = 0;
    // The ratio is 2 here, so 0.5 m³/kg at the outlet is 1 m³/kg at the normal state, and the
    // molar mass is 1 / 0.0446 = 22.42 g/mol.
    EXPECT_NEAR(conv("dichteausd", 0.5, UnitTableVolumeSteam, 0, 4), 22.42152466367713, 1e-9);
}

TEST_F(EinheitenTest, ValueRoundedToDisplayFormFirst)
{
    // Even with from equal to to, the input is rounded to 6 significant digits.
    EXPECT_DOUBLE_EQ(conv("p", 1.23456789, UnitTablePressure, 0, 0), 1.23457);
    EXPECT_DOUBLE_EQ(conv("t", 212, UnitTableTemperature, 1, 0), 100);
    // 273.15 − 273.15 is compared within a tolerance, not exactly.
    EXPECT_NEAR(conv("t", 273.15, UnitTableTemperature, 2, 0), 0, 1e-12);
}

TEST_F(EinheitenTest, MachUsesTheSonicSpeedOfAnotherCaseOr330)
{
    // Position 2 of list 34 is Mach. m/s is Mach times the sonic speed of slot fall, or of the
    // next nonzero slot, or 330.
    pos.Zustand = 2;
    struct Case {
        double c1, c2, c3;
        int fall;
        double expected;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 330},   // none: 330 m/s
        {300, 0, 0, 3, 300}, // case 3 is followed by case 1
        {0, 0, 310, 1, 310}, // then the remaining case
        {0, 320, 310, 1, 320},
        {250, 320, 310, 1, 250},
    };
    for (const Case& c : cases) {
        pos.Schallgeschw[1] = c.c1;
        pos.Schallgeschw[2] = c.c2;
        pos.Schallgeschw[3] = c.c3;
        EXPECT_DOUBLE_EQ(conv("v", 1, UnitTableVelocity, 2, 0, c.fall), c.expected) << c.fall;
        // The way back divides by the same sonic speed and must return exactly 1 Mach.
        EXPECT_DOUBLE_EQ(conv("v", c.expected, UnitTableVelocity, 0, 2, c.fall), 1) << c.fall;
    }
}

TEST_F(EinheitenTest, ViscosityThroughTheDensity)
{
    // In the liquid state, mPas and cP take their Factor of 1000 and are then divided by the
    // density.
    pos.Zustand = 0;
    pos.rho[1] = 800;
    EXPECT_DOUBLE_EQ(conv("ny", 4, UnitTableViscosity, 1, 0), 5); // 4 mPas / 800 kg/m³
    EXPECT_DOUBLE_EQ(conv("ny", 5, UnitTableViscosity, 0, 3), 4); // into cP
    pos.Zustand = -1; // no state of matter: no correction
    // Without a state the density is not applied, so mPas converts by its Factor alone (4 to
    // 4000), and kg/h passes as m³/h unchanged.
    EXPECT_DOUBLE_EQ(conv("ny", 4, UnitTableViscosity, 1, 0), 4000);
    EXPECT_DOUBLE_EQ(conv("q", 100, UnitTableFlowLiquid, 1, 0), 100);
}

TEST_F(EinheitenTest, UsSystemUsesRowsTenOn)
{
    pos.SetzeEinheitensystem(u"US"_s);
    EXPECT_EQ(pos.Einheitenoffset, -10);
    // psi(a) is position 0 of the US list; bar(a) is reached through the offset.
    EXPECT_NEAR(conv("p", 14.5038, UnitTablePressure, 0, pos.Einheitenoffset + 0), 1, 1e-12);
    // In US both indices are US-list positions: 2 is bar(a) and 0 is psi(a), so 1 bar gives
    // 14.5038 psi, not the calculation unit.
    EXPECT_NEAR(conv("p", 1, UnitTablePressure, 2, 0), 14.5038, 1e-9);
    pos.Zustand = 0;
    // US position 0 of the liquid flow list is gpm, giving the same m³/h as gpm at SI position 2.
    EXPECT_DOUBLE_EQ(conv("q", 10, UnitTableFlowLiquid, 0, pos.Einheitenoffset + 0), 2.271178741766977);
}

// A damaged file's unit system is SI for the conversions as for the lists:
// the offset never reaches outside a table.
TEST_F(EinheitenTest, AnUnknownUnitSystemConvertsAsSi)
{
    for (const char* system : {"S!", "", "XX"}) {
        SCOPED_TRACE(system);
        // None of these texts is "US"; each leaves the offset at 0, so index 0 stays row 0.
        pos.SetzeEinheitensystem(QString::fromLatin1(system));
        EXPECT_EQ(pos.Einheitenoffset, 0);
        EXPECT_NEAR(conv("p", 1, UnitTablePressure, 0, pos.Einheitenoffset + 0), 1, 1e-12);
    }
}

// ---- The edit and the result state ----

TEST_F(EinheitenTest, EditDecidesWhetherAnythingHappens)
{
    QLineEdit shown;
    shown.setText(u"1"_s);
    double v = 212;
    // A shown, non-empty edit gets the converted value written back as display text.
    ConvertUnit(pos, u"t"_s, v, &shown, UnitTableTemperature, 1, 0, 1, false);
    EXPECT_DOUBLE_EQ(v, 100);
    EXPECT_EQ(shown.text(), u"100"_s);

    QLineEdit empty;
    v = 212;
    // An empty edit leaves the value unconverted.
    ConvertUnit(pos, u"t"_s, v, &empty, UnitTableTemperature, 1, 0, 1, false);
    EXPECT_DOUBLE_EQ(v, 212);

    QLineEdit hidden;
    hidden.setText(u"1"_s);
    hidden.hide();
    v = 212;
    // A hidden edit is neither converted nor rewritten.
    ConvertUnit(pos, u"t"_s, v, &hidden, UnitTableTemperature, 1, 0, 1, false);
    EXPECT_DOUBLE_EQ(v, 212);
    EXPECT_EQ(hidden.text(), u"1"_s);
}

TEST_F(EinheitenTest, WritingTheEditKeepsCurrentResultsCurrent)
{
    QLineEdit edit;
    edit.setText(u"1"_s);
    // Any text change marks the results outdated, as an edit's signal would.
    QObject::connect(&edit, &QLineEdit::textChanged, [this] { pos.MarkResultsOutdated(); });
    pos.MarkValveResultsCurrent();
    double v = 2;
    // 2 bar(a) into position 5 of list 21, MPa(a), gives 0.2. Writing that text must leave the
    // valve results current despite the connected handler.
    ConvertUnit(pos, u"p"_s, v, &edit, UnitTablePressure, 0, 5, 1, false);
    EXPECT_EQ(edit.text(), u"0.2"_s);
    EXPECT_TRUE(pos.VentilErgebnisseAktuell());
    // Results that were outdated before the write are not marked current by it.
    EXPECT_FALSE(pos.AntriebErgebnisseAktuell()); // stale before, stale after
}

// The value form and the form for a shown edit convert alike: the same
// number (the edit then shows it) and the same refusal.
TEST_F(EinheitenTest, ValueFormAndEditFormGiveTheSameNumbers)
{
    struct Case {
        const char* name;
        const char* code;
        const TUnitTable* table;
        int zustand;
        double rho, schall, p1;
        int from, to;
        double value;
        double expected; // NaN: EinheitenFehler
    };
    // NaN marks a case that must throw EinheitenFehler.
    const double fehler = std::nan("");
    const Case cases[] = {
        {"bar(g) to bar(a)", "p", &UnitTablePressure, -1, 0, 0, 0, 1, 0, 2, 3.013},
        {"differential psi to bar", "p", &UnitTableDp, -1, 0, 0, 0, 1, 0, 14.5038, 1},
        {"°F to °C", "t", &UnitTableTemperature, -1, 0, 0, 0, 1, 0, 212, 100},
        {"outlet pressure as a drop", "p2", &UnitTablePressure, -1, 0, 0, 10, 4, 0, 2, 8},
        {"liquid kg/h to m³/h", "q", &UnitTableFlowLiquid, 0, 998, 0, 0, 1, 0, 998, 1},
        {"gas kg/h to m³/h(N)", "q", &UnitTableFlowGas, 2, 1.25, 0, 0, 2, 0, 125, 100},
        {"gas kg/h without a density", "q", &UnitTableFlowGas, 2, 0, 0, 0, 2, 0, 125, fehler},
        {"Mach to m/s", "v", &UnitTableVelocity, 2, 0, 340, 0, 2, 0, 0.5, 170},
    };
    for (const Case& c : cases) {
        pos.Zustand = c.zustand;
        pos.rho[1] = c.rho;
        pos.Schallgeschw[1] = c.schall;
        pos.p1[1] = c.p1;
        const QString code = QString::fromLatin1(c.code);
        QLineEdit edit;
        edit.setText(u"1"_s);
        double wert = c.value;
        double imEdit = c.value;
        // On refusal both forms throw, and the edit keeps its text "1".
        if (std::isnan(c.expected)) {
            EXPECT_THROW(ConvertUnit(pos, code, wert, *c.table, c.from, c.to, 1), EinheitenFehler) << c.name;
            EXPECT_THROW(ConvertUnit(pos, code, imEdit, &edit, *c.table, c.from, c.to, 1, false),
                         EinheitenFehler)
                << c.name;
            EXPECT_EQ(edit.text(), u"1"_s) << c.name;
            continue;
        }
        ConvertUnit(pos, code, wert, *c.table, c.from, c.to, 1);
        ConvertUnit(pos, code, imEdit, &edit, *c.table, c.from, c.to, 1, false);
        EXPECT_NEAR(wert, c.expected, 1e-9 * std::fabs(c.expected)) << c.name;
        // Exact equality: both forms must produce the identical double.
        EXPECT_EQ(imEdit, wert) << c.name;
        EXPECT_EQ(edit.text(), FloatToDisplayText(wert)) << c.name;
    }
}

// ---- Atmospheric pressure ----

// The converter adds the current atmospheric pressure, as the unit fields do.
TEST_F(EinheitenTest, GaugePressureFollowsTheCurrentAtmosphericPressure)
{
    // Position 1 of list 21 is bar(ü): 1 + 1.013.
    EXPECT_DOUBLE_EQ(conv("p", 1, UnitTablePressure, 1, 0), 2.013);
    SetzeAtmosphaerischenDruck(0.95);
    // The new pressure takes effect without rebuilding the tables.
    EXPECT_DOUBLE_EQ(conv("p", 1, UnitTablePressure, 1, 0), 1.95);
    EXPECT_DOUBLE_EQ(conv("p", 10, UnitTablePressure, 3, 0), 0.95 + 10 / 14.5038);
    // Position 9 is kg/cm²(g): 0.980665 + 0.95.
    EXPECT_DOUBLE_EQ(conv("p", 1, UnitTablePressure, 9, 0), 0.95 + 0.980665);
    pos.SetzeEinheitensystem(u"US"_s);
    // In US order bar(ü) is position 3, and −10 names row 0.
    EXPECT_DOUBLE_EQ(conv("p", 1, UnitTablePressure, 3, -10), 1.95); // bar(ü) in the US order
}

// ---- Failures ----

// A conversion that needs a zero density, ratio or absolute temperature is
// refused with an error the caller can report for its case.
TEST_F(EinheitenTest, ZeroDensityOrRatioIsAClearError)
{
    pos.Zustand = 2;
    // Slot 2 is used for every conversion below, and its density is 0.
    pos.rho[2] = 0;
    pos.p1[2] = 5;
    pos.t1[2] = 20;
    EXPECT_THROW(conv("q", 100, UnitTableFlowGas, 2, 0, 2), EinheitenFehler); // mass flow, no density
    EXPECT_THROW(conv("q", 100, UnitTableFlowGas, 0, 2, 2), EinheitenFehler);
    pos.p1[2] = 0;
    // With p1 at 0 the normal-density ratio is 0, and the conversion is refused.
    EXPECT_THROW(conv("q", 100, UnitTableFlowGas, 1, 0, 2), EinheitenFehler); // operating volume, ratio 0
    EXPECT_THROW(conv("dichte", 1, UnitTableDensityGas, 1, 0, 2), EinheitenFehler);
    pos.p1[2] = 5;
    // A t1 of −273.15 °C is 0 K, from which no ratio can be formed.
    pos.t1[2] = -273.15; // 0 K
    EXPECT_THROW(conv("q", 100, UnitTableFlowGas, 1, 0, 2), EinheitenFehler);
    pos.Zustand = 0;
    // The liquid viscosity needs the density of slot 2, which is still 0.
    EXPECT_THROW(conv("ny", 1, UnitTableViscosity, 1, 0, 2), EinheitenFehler);

    // A conversion that needs no density does not ask for one.
    pos.Zustand = 2;
    // scfh at position 3 converts by its Factor alone, although slot 2 still has no density.
    EXPECT_NEAR(conv("q", 100, UnitTableFlowGas, 3, 0, 2), 2.690001533300874, 1e-12); // scfh
}

} // namespace
