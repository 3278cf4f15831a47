// Pressure-temperature ratings of body materials: the tables and names of
// a small data file made here, the rating context from a position record,
// damaged files, and the program's own authored data against the
// reference tables and the standards they come from.

#include "valves/drucktemp.h"
#include "valves/druckstufen.h"
#include "valves/ventilposition.h"

#include "fields/einheiten.h"
#include "fields/referenzdb.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "positions/gitter.h"
#include "support/referenzdatenbank.h"

#include "seiten_fenster.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace valves {
namespace {

// ---- A small data file ----

struct Zeile {
    // Row temperature in degC; tabelle writes it as the first word of the row, in tenths.
    double t;
    std::vector<double> p; // bar by stage; missing: not rated
};

// Builds a rating table as raw bytes. Each row is 11 little-endian 16-bit words: the temperature,
// then ten stage pressures, each times ten. Stages beyond the row's vector are written as 0, which
// means not rated. A row is therefore 22 bytes; for example, 9.3 bar becomes 93, stored as 0x5D,
// 0x00.
QByteArray tabelle(std::initializer_list<Zeile> zeilen)
{
    QByteArray b;
    const auto wort = [&b](double x) {
        // lround before the qint16 cast keeps 9.3*10 from truncating to 92. Going through qint16
        // stores negatives as two's complement: -10 degC gives -100, stored as 0x9C, 0xFF. Only
        // values within about ±3276.7 survive the 16-bit word.
        const auto w = quint16(qint16(std::lround(x * 10)));
        b.append(char(w & 0xFF));
        b.append(char(w >> 8));
    };
    // Rows are written in the order given. The loader's check that temperatures rise therefore
    // depends on the caller listing them in ascending order.
    for (const Zeile& z : zeilen) {
        wort(z.t);
        for (std::size_t s = 0; s < 10; ++s)
            wort(s < z.p.size() ? z.p[s] : 0);
    }
    return b;
}

// A name record: each name in CP1252, each ended by CRLF, with no separator beyond that and no
// count.
QByteArray namen(const QStringList& l)
{
    QByteArray b;
    for (const QString& n : l)
        b += platform::toCp1252(n) + "\r\n";
    return b;
}

// Each int keeps only its low byte; the fixture's index records use values well under 256.
QByteArray bytes(std::initializer_list<int> l)
{
    QByteArray b;
    for (int i : l)
        b.append(char(i));
    return b;
}

// DIN: a steel (table 0) and a grey iron (table 1) with aliases; ANSI: WCC
// (table 2).
std::vector<QByteArray> fixture()
{
    // Record order: DIN names, then one table byte per DIN name, then DIN aliases, then one byte
    // per alias giving the name it belongs to. The same four records follow for ANSI, then the
    // tables in index order. Aliases take positions after the names, so "WN 0.6025" is position 4
    // and reaches table 1 through name 1. Table 2 rates only stages 1 and 3, Class 150 and Class
    // 300 in the ANSI stage list.
    return {
        namen({"WN 1.0619", "EN-JL1040"}),
        bytes({0, 1}),
        namen({"1.0619 / GP240GH", "GP240GH", "WN 0.6025"}),
        bytes({0, 0, 1}),
        namen({"A216 WCC"}),
        bytes({2}),
        namen({"WCC"}),
        bytes({0}),
        tabelle({{-10, {10, 16, 25, 40}},
                 {50, {10, 16, 25, 40}},
                 {100, {9.3, 14.8, 23.1, 37}},
                 {400, {6, 9.5, 14.9, 23.8}}}),
        tabelle({{-10, {10, 16}}, {120, {10, 16}}, {300, {6, 9.6}}}),
        tabelle({{-29, {0, 19.8, 0, 51.7}}, {38, {0, 19.8, 0, 51.7}}, {100, {0, 17.7, 0, 51.5}}}),
    };
}

// Returned by value, so each test gets its own ratings, independent of the global DruckTemp().
TDruckTemp geladen(const std::vector<QByteArray>& records = fixture())
{
    TDruckTemp r;
    r.Laden(records);
    return r;
}

QStringList texte(const EintragListe& l)
{
    QStringList t;
    for (const Eintrag& e : l)
        t << e.text;
    return t;
}

std::vector<int> objekte(const EintragListe& l)
{
    std::vector<int> o;
    for (const Eintrag& e : l)
        o.push_back(e.objekt);
    return o;
}

// Every entry starts with objekt 0, so the marking and index calls under test are the only source
// of nonzero objects.
EintragListe liste(const QStringList& l)
{
    EintragListe e;
    for (const QString& t : l)
        e.push_back({t, 0});
    return e;
}

// Messages read "T<n>" followed by their arguments.
struct Texte {
    // Every message text becomes "T<n> %s %s". Arguments fill the %s in order, so a one-argument
    // message keeps its second "%s", as the expectations show.
    Texte() { fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1 %s %s").arg(n); }, {}, {}); }
    ~Texte() { fields::SetzeDbTextQuellen({}, {}, {}); }
};

// ---- Ratings ----

TEST(DruckTemp, RatingAtTheRowsAndBetween)
{
    TDruckTemp r = geladen();
    struct Fall {
        const char* name;
        int stufe, tabelle;
        double t, bar;
    };
    // Worked values. For stage 1 at 75 degC, between rows 50 (16) and 100 (14.8): 16 - 1.2 * 25/50
    // = 15.4. For grey iron at 210, between 120 (16) and 300 (9.6): 16 - 6.4 * 90/180 = 12.8.
    // Outside the first or last row, a zero column, or a stage or table out of range all rate 0.
    const Fall faelle[] = {
        {"at the first row", 0, 0, -10, 10.0},
        {"0.1 below the first row", 0, 0, -10.1, 0},
        {"between rows", 1, 0, 75, 15.4},
        {"at a row: that row, not the one after", 1, 0, 100, 14.8},
        {"just above a row", 1, 0, 100.1, 14.8 - (14.8 - 9.5) / 300 * 0.1},
        {"at the last row", 3, 0, 400, 23.8},
        {"0.1 above the last row", 3, 0, 400.1, 0},
        {"a stage the table does not rate", 3, 1, 20, 0},
        {"grey iron between rows", 1, 1, 210, 12.8},
        {"no stage", -1, 0, 20, 0},
        {"past the ten stages", 10, 0, 20, 0},
        {"no table", 0, -1, 20, 0},
        {"a table that does not exist", 0, 3, 20, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The 1e-9 tolerance only absorbs floating-point error in interpolation; the row values
        // themselves must come back exact.
        EXPECT_NEAR(r.NenndruckBeiTemperatur(f.stufe, f.tabelle, f.t), f.bar, 1e-9);
    }
    // The rating makes its table current.
    r.NenndruckBeiTemperatur(0, 1, 20);
    // Table 1, grey iron, has three rows; the count shows which table became current.
    EXPECT_EQ(r.AktuelleTabelle().size(), 3u);
    // Table -1 rates 0 and leaves no table current, so AktuelleTabelle is empty rather than still
    // holding grey iron.
    r.NenndruckBeiTemperatur(0, -1, 20);
    EXPECT_TRUE(r.AktuelleTabelle().empty());
}

// The gauge rating plus the atmospheric setting against the absolute need.
TEST(DruckTemp, StageHoldsTheAbsolutePressureWithTheAtmosphere)
{
    TDruckTemp r = geladen();
    r.RahmenTemperatur = 20;
    struct Fall {
        double atmosphaere, druck;
        bool zulaessig;
    };
    // 16 bar gauge at PN 16: exactly enough for 16 bar gauge, as the unit
    // conversion makes it absolute.
    for (const Fall& f : {Fall{1.013, 16 + 1.013, true}, Fall{1.013, 16 + 1.013 + 1e-6, false},
                          Fall{1.0, 16 + 1.0, true}, Fall{1.0, 16 + 1.013, false}}) {
        // The atmospheric setting is global; case 2 shows that even 1e-6 bar above 16 + 1.013 is
        // refused. At table 0, stage 1, 20 degC the rating is 16 bar gauge, between the -10 and 50
        // rows, which both hold 16.
        fields::SetzeAtmosphaerischenDruck(f.atmosphaere);
        r.RahmenDruck = f.druck;
        EXPECT_EQ(r.StufeZulaessig(1, 0), f.zulaessig) << f.atmosphaere << " " << f.druck;
    }
    // Restores the default so that later tests, which compute with 1.013, are unaffected by the
    // loop above.
    fields::SetzeAtmosphaerischenDruck(1.013);
    r.RahmenTemperatur = 500; // outside the table: never
    // 0.5 bar absolute is below even the atmosphere, so the refusal shows that a zero rating fails
    // outright instead of being compared as 0 + 1.013.
    r.RahmenDruck = 0.5;
    EXPECT_FALSE(r.StufeZulaessig(1, 0));
}

// ---- Names ----

TEST(DruckTemp, NamesAndAliasesOfEachSet)
{
    TDruckTemp r = geladen();
    struct Fall {
        bool ansi;
        const char* name;
        int position, tabelle;
        const char* schreibung;
    };
    // The fields are the set, the input name, its position in names-then-aliases, its table, and
    // the spelling written back. Matching ignores case, spaces and surrounding blanks ("GP 240
    // GH"), but not missing parts: "1.0619" alone is no "WN 1.0619". A miss gives -1 and leaves
    // the text unchanged.
    const Fall faelle[] = {
        {false, "WN 1.0619", 0, 0, "WN 1.0619"},
        {false, "wn1.0619", 0, 0, "WN 1.0619"},
        {false, " 1.0619 / gp240gh ", 2, 0, "1.0619 / GP240GH"},
        {false, "GP 240 GH", 3, 0, "GP240GH"},
        {false, "WN 0.6025", 4, 1, "WN 0.6025"},
        {false, "EN-JL1040", 1, 1, "EN-JL1040"},
        {false, "A216 WCC", -1, -1, "A216 WCC"},
        {false, "1.0619", -1, -1, "1.0619"},
        {true, "wcc", 1, 2, "WCC"},
        {true, "WN 1.0619", -1, -1, "WN 1.0619"},
        {true, "", -1, -1, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.SetzeDruckTempNorm(f.ansi);
        EXPECT_EQ(r.DinAktiv(), !f.ansi);
        // The position counts names first and aliases after, in file order; it is not the table
        // index.
        EXPECT_EQ(r.WerkstoffIndex(QLatin1String(f.name)), f.position);
        QString n = QLatin1String(f.name);
        EXPECT_EQ(r.NormiereWerkstoffName(n), f.tabelle);
        EXPECT_EQ(n, QLatin1String(f.schreibung));
    }
    r.SetzeDruckTempNorm(false);
    // Werkstoffe lists the active set's names, then its aliases, in file order.
    EXPECT_EQ(texte(r.Werkstoffe()),
              (QStringList{"WN 1.0619", "EN-JL1040", "1.0619 / GP240GH", "GP240GH", "WN 0.6025"}));
    // The stage texts depend only on the set, not on the loaded data.
    EXPECT_EQ(r.StufenTexte().first(), u"PN 10");
    r.SetzeDruckTempNorm(true);
    EXPECT_EQ(r.StufenTexte(), (QStringList{"Class 125", "Class 150", "Class 250", "Class 300", "Class 600",
                                            "Class 900", "Class 1500", "Class 2500"}));

    // Choosing a material makes its table current; an unknown one leaves it.
    r.SetzeDruckTempNorm(false);
    // Resolves the alias through name 1, so RahmenWerkstoff holds table 1, not the alias position
    // 4.
    r.WaehleWerkstoff(QStringLiteral("wn 0.6025"));
    EXPECT_EQ(r.RahmenWerkstoff, 1);
    EXPECT_EQ(r.AktuelleTabelle().size(), 3u);
    // An unknown name clears RahmenWerkstoff, but the current table stays grey iron's three rows.
    r.WaehleWerkstoff(QStringLiteral("unknown"));
    EXPECT_EQ(r.RahmenWerkstoff, -1);
    EXPECT_EQ(r.AktuelleTabelle().size(), 3u);
}

// Separators (space, '/', '.', '-') are skipped, and the remaining characters are compared only by
// their low five bits. So 'w' (0x77) equals 'W' (0x57), and even 'P' (0x50) equals '0' (0x30),
// both ending in 10000. Length after skipping still counts: "CF8" is no "CF8M", and "WCC" is no
// "".
TEST(DruckTemp, NamesEqualByTheirLowFiveBitsBeyondTheSeparators)
{
    struct Fall {
        const char *a, *b;
        bool gleich;
    };
    const Fall faelle[] = {
        {"WN 1.0619", "wn1.0619", true}, {"A216 WCC", "a216-wcc", true}, {"1.4408", "1.4404", false},
        {"CF8", "CF8M", false},           {"", " /.", true},             {"P", "0", true},
        {"WCC", "", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(WerkstoffNamenGleich(QLatin1String(f.a), QLatin1String(f.b)), f.gleich) << f.a << " | " << f.b;
}

// ---- The lists of the valve sheets ----

TEST(DruckTemp, MaterialListFilteredByTheContext)
{
    // RahmenWerkstoff is left at -1 from geladen, so FiltereWerkstoffListe and EintragBewertet are
    // tested without a chosen material.
    TDruckTemp r = geladen();
    r.SetzeDruckTempNorm(false);
    r.RahmenTemperatur = 20;
    EintragListe alle = liste({"WN 1.0619", "EN-JL1040", "A216 WCC", "GP240GH", "unknown"});
    // Sets each entry's objekt to its table plus one, and to 0 for names unknown in the active
    // set. "A216 WCC" is ANSI, so in DIN it gets 0 like "unknown".
    r.TrageWerkstoffIndizesEin(alle);
    EXPECT_EQ(objekte(alle), (std::vector<int>{1, 2, 0, 1, 0}));
    struct Fall {
        const char* name;
        int stufe;
        bool ohneStufe;
        double druck;
        QStringList bleiben;
    };
    // The pressures are absolute and the ratings gauge. For PN 16 at 20 degC, 16 + 1.013 = 17.013
    // holds 17 but not 17.1. With no PN, any rated stage may serve: steel's PN 40 holds 30, grey
    // iron's best 16 does not. A stage of -1 with RahmenOhneStufe false keeps nothing.
    const Fall faelle[] = {
        {"PN 40: the steel", 3, false, 20, {"WN 1.0619", "GP240GH"}},
        {"PN 16: steel and grey iron", 1, false, 17, {"WN 1.0619", "EN-JL1040", "GP240GH"}},
        {"PN 16 short of the pressure", 1, false, 17.1, {}},
        {"no PN: any stage", -1, true, 30, {"WN 1.0619", "GP240GH"}},
        {"a PN that is no stage: none", -1, false, 0.5, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.RahmenStufe = f.stufe;
        r.RahmenOhneStufe = f.ohneStufe;
        r.RahmenDruck = f.druck;
        EintragListe l = alle;
        // Unknown names are dropped as well, since "unknown" and "A216 WCC" remain in no case.
        r.FiltereWerkstoffListe(l);
        EXPECT_EQ(texte(l), f.bleiben);
        // 1 is the objekt TrageWerkstoffIndizesEin gave the steel's entries, table 0 plus one.
        EXPECT_EQ(r.EintragBewertet(1), f.bleiben.contains(QStringLiteral("WN 1.0619")));
    }
    // WeiseWerkstoffListeZu: a copy of the set with its table indexes.
    EintragListe kopie;
    // The list is filled from the set rather than filtered. Unlike TrageWerkstoffIndizesEin, the
    // objects here are plain table indexes with no offset.
    r.WeiseWerkstoffListeZu(kopie);
    EXPECT_EQ(objekte(kopie), (std::vector<int>{0, 1, 0, 0, 1}));
}

TEST(DruckTemp, StagesMarkedForTheMaterialOrAnyMaterialOfTheSet)
{
    TDruckTemp r = geladen();
    r.SetzeDruckTempNorm(false);
    r.RahmenTemperatur = 20;
    // "63" and "6" have no column in either table, and "PN 40" shows that stage texts are parsed
    // with or without the prefix.
    const QStringList stufen{"10", "16", "25", "40", "63", "6", "PN 40"};
    struct Fall {
        const char* name;
        int werkstoff;
        double druck;
        std::vector<int> marken;
    };
    // Marks are 1 where the stage holds the pressure at 20 degC. For grey iron at 12 bar, PN 16
    // holds (16 + 1.013 >= 12) but PN 10 does not (11.013 < 12). With no material, any DIN table
    // may supply the stage.
    const Fall faelle[] = {
        {"steel at 20 bar", 0, 20, {0, 0, 1, 1, 0, 0, 1}},
        {"grey iron at 12 bar", 1, 12, {0, 1, 0, 0, 0, 0, 0}},
        {"no material: any material of the set", -1, 12, {0, 1, 1, 1, 0, 0, 1}},
        // WCC's Class 150 column would hold 19 bar; it is no PN 16.
        {"no material, the ANSI table left out", -1, 19, {0, 0, 1, 1, 0, 0, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.RahmenWerkstoff = f.werkstoff;
        r.RahmenDruck = f.druck;
        EintragListe l = liste(stufen);
        // Only the objekt of each entry changes; the texts and their order stay as given.
        r.MarkiereStufenListe(l);
        EXPECT_EQ(objekte(l), f.marken);
    }
}

TEST(DruckTemp, SearchFindsPartsOfEverySpellingOfTheSet)
{
    TDruckTemp r = geladen();
    EintragListe treffer;
    r.SetzeDruckTempNorm(false);
    // The count is returned, and the list is refilled with names and aliases containing the text
    // under the separator-blind comparison. Objects are the table plus one.
    EXPECT_EQ(r.SucheWerkstoffe(QStringLiteral("0619"), treffer), 2);
    EXPECT_EQ(texte(treffer), (QStringList{"WN 1.0619", "1.0619 / GP240GH"}));
    EXPECT_EQ(objekte(treffer), (std::vector<int>{1, 1}));
    EXPECT_EQ(r.SucheWerkstoffe(QStringLiteral("gp 24"), treffer), 2);
    EXPECT_EQ(texte(treffer), (QStringList{"1.0619 / GP240GH", "GP240GH"}));
    EXPECT_EQ(r.SucheWerkstoffe(QStringLiteral("wcc"), treffer), 0);
    r.SetzeDruckTempNorm(true);
    // In the ANSI set, both "A216 WCC" and its alias "WCC" reach table 2, hence objekt 3.
    EXPECT_EQ(r.SucheWerkstoffe(QStringLiteral("wcc"), treffer), 2);
    EXPECT_EQ(objekte(treffer), (std::vector<int>{3, 3}));
}

// ---- The context from a position ----

class Rahmen : public ::testing::Test {
protected:
    // Unit tables are built once per suite; the degF and gauge conversions below rely on them.
    static void SetUpTestSuite() { fields::BuildUnitTables(); }
    // A fresh load per test, since SetzeDruckTempRahmen changes the context fields of r.
    void SetUp() override { r = geladen(); }

    // `t1` NaN: the case's temperature cell is empty.
    void setzeFaelle(std::array<double, 3> t1, int t1ui, std::array<double, 3> p1, int p1ui)
    {
        // Cases are numbered 1 to 3, so the arrays are indexed c - 1, while p.t1 and p.p1 use c
        // itself.
        for (int c = 1; c <= 3; ++c) {
            const double t = t1[std::size_t(c - 1)];
            // Column 4 of the process table marks whether the case's temperature cell is filled;
            // only its emptiness matters, so any text serves.
            positions::SetzeZelle(p.Tab(positions::Tabelle::Prozess), c, 4,
                                  std::isnan(t) ? QString() : QStringLiteral("x"));
            // An empty case still stores 0 in t1, so the result must come from the cell check, not
            // from the value.
            p.t1[c] = std::isnan(t) ? 0 : t;
            p.p1[c] = p1[std::size_t(c - 1)];
        }
        p.t1_ui = t1ui;
        p.p1_ui = p1ui;
    }

    TVentilPosition p;
    TDruckTemp r;
    platform::ScriptedAnswerer meldungen;
};

// NaN only flags an empty cell for setzeFaelle; it never reaches the position's values.
constexpr double kLeer = NAN;

TEST_F(Rahmen, TemperaturePressureStageAndMaterialFromThePosition)
{
    struct Fall {
        const char* name;
        std::array<double, 3> t1;
        int t1ui;
        std::array<double, 3> p1;
        int p1ui;
        double t1max, p1max; // the actuator sheet's, in degC and bar(a)
        const char *pn, *werkstoff, *stufe;
        double temperatur, druck;
        int rahmenStufe, rahmenWerkstoff;
    };
    // Worked values. Gauge 10 bar becomes 10 + 1.013 = 11.013 absolute. 212 degF becomes 100 degC.
    // 0.2 bar is raised to 0.5. The pressure 30 comes from case 3 although its temperature cell is
    // empty, so pressures are taken from all three cases. A stage text "PN 40" overrides pn_v
    // "16", giving stage 3.
    const Fall faelle[] = {
        {"hottest filled case, highest pressure", {150, 80, kLeer}, 0, {10, 12, 30}, 0, 0, 0, "16", "GP240GH", "",
         150, 30, 1, 0},
        {"gauge pressure", {150, kLeer, kLeer}, 0, {10, 0, 0}, 1, 0, 0, "16", "", "", 150, 11.013, 1, -1},
        {"needed pressure at least 0.5 bar", {150, kLeer, kLeer}, 0, {0.2, 0, 0}, 0, 0, 0, "", "", "", 150, 0.5, -1,
         -1},
        {"coldest case", {10, -30, kLeer}, 0, {5, 5, 5}, 0, 0, 0, "16", "", "", -30, 5, 1, -1},
        {"cold cases above t1max: t1max", {15, 18, kLeer}, 0, {5, 5, 5}, 0, 5, 0, "16", "", "", 5, 5, 1, -1},
        {"degF converted", {212, kLeer, kLeer}, 1, {5, 5, 5}, 0, 0, 0, "16", "", "", 100, 5, 1, -1},
        {"t1max and p1max raise", {150, kLeer, kLeer}, 0, {5, 5, 5}, 0, 200, 30, "16", "", "", 200, 30, 1, -1},
        {"no case filled", {kLeer, kLeer, kLeer}, 0, {5, 5, 5}, 0, 0, 0, "16", "", "", 0, 5, 1, -1},
        {"stage text wins", {150, kLeer, kLeer}, 0, {5, 5, 5}, 0, 0, 0, "16", "", "PN 40", 150, 5, 3, -1},
        {"stage text that is none", {150, kLeer, kLeer}, 0, {5, 5, 5}, 0, 0, 0, "16", "", "75", 150, 5, -1, -1},
        {"unknown material", {150, kLeer, kLeer}, 0, {5, 5, 5}, 0, 0, 0, "16", "WCC", "", 150, 5, 1, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setzeFaelle(f.t1, f.t1ui, f.p1, f.p1ui);
        p.Dateidaten.t1max = f.t1max;
        p.Dateidaten.p1max = f.p1max;
        p.Dateidaten.pn_v = QLatin1String(f.pn);
        // The material is looked up in the active DIN set, so "WCC" resolves to -1 while "GP240GH"
        // gives table 0.
        r.SetzeDruckTempRahmen(p, QLatin1String(f.werkstoff), QLatin1String(f.stufe));
        EXPECT_NEAR(r.RahmenTemperatur, f.temperatur, 1e-9);
        EXPECT_NEAR(r.RahmenDruck, f.druck, 1e-9);
        EXPECT_EQ(r.RahmenStufe, f.rahmenStufe);
        // No stage is flagged only when both the position's PN and the sheet's stage text are
        // empty. A stage text that names no stage, "75", leaves the stage at -1 without the flag.
        EXPECT_EQ(r.RahmenOhneStufe, QByteArray(f.pn).isEmpty() && QByteArray(f.stufe).isEmpty());
        EXPECT_EQ(r.RahmenWerkstoff, f.rahmenWerkstoff);
    }
    // PN "16" is a DIN stage and an empty PN is no error, so none of these cases reports anything.
    EXPECT_EQ(meldungen.count(), 0);
}

// A position's PN that is no stage of the set is said once, again only
// after another PN.
TEST_F(Rahmen, APositionPNThatIsNoStageIsReportedOnce)
{
    Texte texte;
    setzeFaelle({20, kLeer, kLeer}, 0, {5, 0, 0}, 0);
    // 6 is no DIN stage. Expected reports come at the first "6", at "6" after "16", and at "20"; a
    // repeat of the same PN stays silent.
    const char* folge[] = {"6", "6", "16", "6", "6", "20"};
    for (const char* pn : folge) {
        p.Dateidaten.pn_v = QLatin1String(pn);
        r.SetzeDruckTempRahmen(p, QString(), QString());
    }
    // A stage text from a sheet is not reported even when it names no stage; only the position's
    // PN is.
    r.SetzeDruckTempRahmen(p, QString(), QStringLiteral("6")); // a sheet's stage text
    ASSERT_EQ(meldungen.count(), 3);
    EXPECT_EQ(meldungen.requests()[0].text, u"T1149 6 %s");
    EXPECT_EQ(meldungen.requests()[1].text, u"T1149 6 %s");
    EXPECT_EQ(meldungen.requests()[2].text, u"T1149 20 %s");
    // In the ANSI set PN 20 resolves to stage 1, so the same position no longer gives a report.
    r.SetzeDruckTempNorm(true); // Class 150 is PN 20
    r.SetzeDruckTempRahmen(p, QString(), QString());
    EXPECT_EQ(r.RahmenStufe, 1);
    EXPECT_EQ(meldungen.count(), 3);
}

// A valve with field objects gives its own t1max and p1max, not the
// actuator sheet's.
TEST(DruckTempVentil, AFieldValveGivesItsOwnLimits)
{
    // The valve's field objects need the reference data and unit tables to be created.
    testfenster::ReferenzdatenLaden();
    fields::BuildUnitTables();
    ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
    {
        testfenster::Fenster f;
        f.zellen.Katalog = QStringLiteral("Frei");
        f.Ventilbauart = QStringLiteral("STD");
        // Ownership passes to f.Ventil on the next line; Erstellen runs after that, while the
        // window holds the valve.
        auto* v = new TSTDVentil(f);
        f.Ventil.reset(v);
        v->Erstellen();
        ASSERT_TRUE(v->t1max && v->p1max);
        positions::SetzeZelle(f.Tab(positions::Tabelle::Prozess), 1, 4, QStringLiteral("x"));
        f.t1[1] = 150;
        f.p1[1] = 5;
        // Both values lie below the sheet's 300 and 60, so the results prove the valve's fields
        // are used instead of Dateidaten, not merely the larger value.
        v->t1max->Wert = 250;
        v->p1max->Wert = 40;
        f.Dateidaten.t1max = 300;
        f.Dateidaten.p1max = 60;
        TDruckTemp r = geladen();
        r.SetzeDruckTempRahmen(f, QString(), QStringLiteral("16"));
        EXPECT_EQ(r.RahmenTemperatur, 250);
        EXPECT_EQ(r.RahmenDruck, 40);
    }
    // Runs after the block closes, so the window and its valve are destroyed while the reference
    // data still exists.
    testfenster::ReferenzdatenFreigeben();
}

// ---- Damaged data files ----

TEST(DruckTemp, DamagedPartsAreLeftOutAndNamed)
{
    using Aenderung = std::function<void(std::vector<QByteArray>&)>;
    struct Fall {
        const char* name;
        Aenderung aendern;
        QStringList schaeden;
        bool stahlBewertet;   // WN 1.0619 at PN 16, 20 degC
        int grauguss;         // table of EN-JL1040 (-2: name unknown)
        int aliasGrauguss;    // table of the alias WN 0.6025 (-2: unknown)
    };
    // A table of -1 means the name is known but its table is damaged; -2 means the name itself is
    // gone. A name whose byte is bad also cuts off the aliases pointing at it, as in "name without
    // a table byte". Damaged tables are named after their first referring name; a table no name
    // uses is named by its number counting from one ("#4" is table 3). resize(5) keeps the DIN
    // records and the ANSI names but no tables. The list of names is capped at 30 followed by
    // "...".
    const Fall faelle[] = {
        {"intact", [](auto&) {}, {}, true, 1, 1},
        {"table length no whole rows", [](auto& r) { r[9].append('\0'); }, {"EN-JL1040"}, true, -1, -1},
        {"table of one row", [](auto& r) { r[9].truncate(kZeilenBytes); }, {"EN-JL1040"}, true, -1, -1},
        {"temperatures not rising",
         [](auto& r) { r[9].replace(2 * kZeilenBytes, 2, r[9].mid(kZeilenBytes, 2)); },
         {"EN-JL1040"}, true, -1, -1},
        {"alias byte past the names", [](auto& r) { r[3] = bytes({0, 0, 2}); }, {"WN 0.6025"}, true, 1, -2},
        {"alias without a byte", [](auto& r) { r[3] = bytes({0, 0}); }, {"WN 0.6025"}, true, 1, -2},
        {"name without a table byte", [](auto& r) { r[1] = bytes({0}); }, {"EN-JL1040", "WN 0.6025"}, true, -2, -2},
        {"more table bytes than names", [](auto& r) { r[1] = bytes({0, 1, 1}); }, {"DIN"}, true, 1, 1},
        {"name byte past the tables", [](auto& r) { r[1] = bytes({0, 9}); }, {"EN-JL1040"}, true, -1, -1},
        {"damaged table no name refers to", [](auto& r) { r.push_back(QByteArray(5, 'x')); }, {"#4"}, true, 1, 1},
        {"ANSI records missing", [](auto& r) { r.resize(5); }, {"WN 1.0619", "EN-JL1040", "ANSI"}, false, -1, -1},
        {"no records", [](auto& r) { r.clear(); }, {}, false, -2, -2},
        {"very many names without a byte",
         [](auto& r) {
             QStringList viele{"WN 1.0619", "EN-JL1040"};
             for (int i = 0; i < 100000; ++i)
                 viele << QStringLiteral("M%1").arg(i);
             r[0] = namen(viele);
         },
         [] {
             QStringList l;
             for (int i = 0; i < 30; ++i)
                 l << QStringLiteral("M%1").arg(i);
             return l << QStringLiteral("...");
         }(),
         true, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<QByteArray> records = fixture();
        f.aendern(records);
        TDruckTemp r = geladen(records);
        EXPECT_EQ(r.Schaeden(), f.schaeden);
        r.SetzeDruckTempNorm(false);
        r.RahmenTemperatur = 20;
        r.RahmenDruck = 10;
        QString n = QStringLiteral("WN 1.0619");
        // 10 bar absolute at PN 16 and 20 degC needs 8.987 bar gauge against steel's 16. A false
        // result can only come from a missing name or table.
        EXPECT_EQ(r.StufeZulaessig(1, r.NormiereWerkstoffName(n)), f.stahlBewertet);
        // WerkstoffIndex separates an unknown name (-2) from a known name whose table is damaged,
        // which NormiereWerkstoffName reports as -1.
        const auto tabelleVon = [&r](const char* name) {
            QString s = QLatin1String(name);
            return r.WerkstoffIndex(s) < 0 ? -2 : r.NormiereWerkstoffName(s);
        };
        EXPECT_EQ(tabelleVon("EN-JL1040"), f.grauguss);
        EXPECT_EQ(tabelleVon("WN 0.6025"), f.aliasGrauguss);
    }
}

class DruckTempDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        // LadeDruckTempTabellen is handed the root folder and the file is written under DB/db4, so
        // the loader must find that subpath itself.
        ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("DB/db4")));
    }
    QString datei() const { return ordner.filePath(QStringLiteral("DB/db4/drtke")); }
    void schreibe(const std::vector<QByteArray>& records, platform::FeldTyp typ = platform::FeldTyp::Blob)
    {
        platform::DatenTabelle t;
        // A single field DATEN. Text fields need a width and blobs none; the string variant holds
        // "x" per record, so the loader meets texts where it expects bytes.
        t.SetzeFelder({platform::FeldDefinition{QStringLiteral("DATEN"), typ, typ == platform::FeldTyp::String ? 200 : 0}});
        for (const QByteArray& r : records)
            t.AppendRecord(
                {typ == platform::FeldTyp::Blob ? platform::Variant(r) : platform::Variant(QStringLiteral("x"))});
        // Each call replaces the whole file, so a case sees only what it wrote.
        platform::DatenDateiSpeichern(t, datei());
    }

    QTemporaryDir ordner;
    Texte texte;
    platform::ScriptedAnswerer meldungen;
};

TEST_F(DruckTempDatei, LoadedAtStartFoundWithoutRegardToCase)
{
    schreibe(fixture());
    // Loads into the global DruckTemp(), which the later checks read.
    LadeDruckTempTabellen(ordner.path());
    EXPECT_EQ(meldungen.count(), 0);
    // Three tables, and five DIN entries: two names plus three aliases.
    EXPECT_EQ(DruckTemp().Tabellen().size(), 3u);
    EXPECT_EQ(DruckTemp().WerkstoffeDIN().size(), 5u);
}

TEST_F(DruckTempDatei, MissingUnreadableOrDamagedFilesAreSaidOnce)
{
    // Native separators, because the reports carry the path in that form.
    const QString pfad = QDir::toNativeSeparators(datei());
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QString meldung;
        std::size_t tabellen;
    };
    const Fall faelle[] = {
        {"missing", [] {}, QStringLiteral("T1147 ") + pfad + QStringLiteral(" %s"), 0},
        {"no container",
         [this] {
             QFile f(datei());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a container");
         },
         QStringLiteral("T1147 ") + pfad + QStringLiteral(" %s"), 0},
        {"texts instead of bytes", [this] { schreibe(fixture(), platform::FeldTyp::String); },
         QStringLiteral("T1147 ") + pfad + QStringLiteral(" %s"), 0},
        {"a damaged table",
         [this] {
             auto r = fixture();
             r[10].chop(1);
             schreibe(r);
         },
         QStringLiteral("T1148 ") + pfad + QStringLiteral(" A216 WCC"), 3},
        {"empty", [this] { schreibe({}); }, QString(), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The previous case's file is removed so that "missing" really finds none.
        QFile::remove(datei());
        // The global is refilled first; the zero counts then prove that a failed load empties it
        // instead of keeping older data.
        DruckTemp().Laden(fixture()); // what an earlier load left
        const int vorher = meldungen.count();
        f.anlegen();
        LadeDruckTempTabellen(ordner.path());
        // An empty file is no error, yet still leaves zero tables.
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(meldungen.count(), vorher);
        } else {
            ASSERT_EQ(meldungen.count(), vorher + 1);
            EXPECT_EQ(meldungen.requests().back().text, f.meldung);
        }
        // A damaged table still counts among the three tables, while an unreadable file leaves
        // none.
        EXPECT_EQ(DruckTemp().Tabellen().size(), f.tabellen);
        EXPECT_EQ(DruckTemp().WerkstoffeDIN().empty(), f.tabellen == 0);
    }
    // Leaves the global empty for the tests that follow.
    DruckTemp().Leeren();
}

// ---- The program's authored data ----

// The texts of code list WERKS (text 1060) of a language file.
QStringList werksTexte(const char* datei)
{
    // A file that cannot be opened gives an empty list, which the size assertions then catch.
    QFile f(QStringLiteral(TARVIK_SOURCE_DIR "/data/lang/") + QLatin1String(datei));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // value(1060) is the 1061st line. A file with fewer lines yields an empty line and thus one
    // empty text. trimmed also drops the CR of CRLF endings.
    const QString zeile = platform::fromCp1252(f.readAll().split('\n').value(1060)).trimmed();
    QStringList texte;
    QString cur;
    bool inQuote = false;
    // Commas inside double quotes do not split, and the quotes themselves are dropped from the
    // texts.
    for (const QChar c : zeile) {
        if (c == u'"')
            inQuote = !inQuote;
        else if (c == u',' && !inQuote) {
            texte << cur;
            cur.clear();
        } else
            cur += c;
    }
    // The text after the last comma is added here, so n commas always give n + 1 texts.
    texte << cur;
    return texte;
}

class Ratingdaten : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        // The load error is kept, and each test fails on it in SetUp instead of running against
        // half-loaded data.
        try {
            daten.Laden(DruckTempRecords(QStringLiteral(TARVIK_BIN_DIR "/db/db4/drtke")));
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
    }
    void SetUp() override
    {
        // Runs before every test of the suite, so any load failure shows in each test's result.
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
    }

    // The rows of a rating table of db1, the temperature row first.
    static std::vector<std::vector<platform::Variant>> zeilen(const QString& tabelle)
    {
        std::vector<std::vector<platform::Variant>> z;
        // A snapshot of all columns in table order; column indexes below depend on the table's
        // layout.
        auto rs = fields::Referenzdatenbank->OpenRecordset(QStringLiteral("SELECT * FROM ") + tabelle,
                                                           platform::dbOpenSnapshot, platform::DAOEmptyParam);
        const int felder = rs->GetFields().GetCount();
        // Reads every field of each row by index; null cells stay null Variants, which callers
        // treat as not rated.
        while (!rs->GetEOF()) {
            std::vector<platform::Variant> werte;
            for (int i = 0; i < felder; ++i)
                werte.push_back(rs->GetCollect(platform::Variant(i)));
            z.push_back(werte);
            rs->MoveNext();
        }
        return z;
    }

    // Shared by all tests of the suite. Tests that switch the set with SetzeDruckTempNorm set it
    // themselves before each use.
    static inline TDruckTemp daten;
    static inline QString fehler;
};

TEST_F(Ratingdaten, LoadsWhole)
{
    EXPECT_TRUE(daten.Schaeden().isEmpty()) << daten.Schaeden().join(u", ").toStdString();
    // The count is checked together with the empty damage list, so a table dropped on load would
    // show here.
    EXPECT_EQ(daten.Tabellen().size(), 16u);
}

// Every row of DRTEDIN and DRTEANSI is what the data file rates at that
// column's temperature, for the material named by each language's text of
// its code; the temperature row rises, the rows come by PN.
TEST_F(Ratingdaten, ReferenceTablesAgreeWithTheDataFileUnderEveryListText)
{
    const QStringList englisch = werksTexte("Tarv2e1.spr");
    const QStringList deutsch = werksTexte("Tarv2de.spr");
    // Code list WERKS has 20 entries in each language, matching the code range checked below.
    ASSERT_EQ(englisch.size(), 20);
    ASSERT_EQ(deutsch.size(), 20);
    for (const bool ansi : {false, true}) {
        SCOPED_TRACE(ansi ? "ANSI" : "DIN");
        daten.SetzeDruckTempNorm(ansi);
        const auto z = zeilen(QLatin1String(ansi ? "DRTEANSI" : "DRTEDIN"));
        ASSERT_GT(z.size(), 10u);
        // Row 0 is the temperature row, marked by TEMPERATUR in column 0; its temperatures start
        // at column 2, as the other rows' ratings do.
        ASSERT_EQ(z[0][0].text(), u"TEMPERATUR");
        std::vector<double> t;
        // The first null ends the temperature row, and its length sets how many rating columns
        // every row is read for.
        for (std::size_t s = 2; s < z[0].size() && !z[0][s].isNull(); ++s)
            t.push_back(z[0][s].toDouble());
        ASSERT_GE(t.size(), 2u);
        // Sorted with no equal neighbours means strictly rising, as the loader requires of its own
        // tables.
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end()) && std::adjacent_find(t.begin(), t.end()) == t.end());
        EXPECT_LT(t.front(), 0); // rated below 0 degC
        double pnVorher = 0;
        for (std::size_t i = 1; i < z.size(); ++i) {
            const QString code = z[i][0].text();
            const double pn = z[i][1].toDouble();
            SCOPED_TRACE(QStringLiteral("code %1, PN %2").arg(code).arg(pn).toStdString());
            EXPECT_GE(pn, pnVorher);
            pnVorher = pn;
            // A negative stage means the PN names no stage of the set, and the row cannot be
            // checked.
            const int stufe = StufeZuPN(QString::number(pn), ansi);
            ASSERT_GE(stufe, 0);
            // Codes count from 1, so code 1 is text 0 of each language.
            const int k = code.toInt() - 1;
            ASSERT_TRUE(k >= 0 && k < 20);
            for (const QString& name : {englisch[k], deutsch[k]}) {
                QString n = name;
                const int tab = daten.NormiereWerkstoffName(n);
                ASSERT_GE(tab, 0) << name.toStdString();
                for (std::size_t s = 0; s < t.size(); ++s) {
                    const platform::Variant& v = z[i][s + 2];
                    // A null reference cell expects a rating of 0.
                    EXPECT_NEAR(daten.NenndruckBeiTemperatur(stufe, tab, t[s]), v.isNull() ? 0 : v.toDouble(), 1e-9)
                        << name.toStdString() << " at " << t[s];
                }
            }
        }
    }
}

// Every material of the list is named in its set under both languages'
// texts and under the names the material choice writes, with "WN" and
// without.
TEST_F(Ratingdaten, EveryListTextAndWrittenNameIsKnown)
{
    const QStringList englisch = werksTexte("Tarv2e1.spr");
    const QStringList deutsch = werksTexte("Tarv2de.spr");
    // Only membership counts; the bool values are never read. The codes listed use the ANSI set,
    // all others DIN.
    const std::map<int, bool> ansiCodes{{9, true}, {10, true}, {12, true}, {16, true}, {17, true}, {18, true},
                                        {19, true}};
    for (int k = 1; k <= 20; ++k) {
        // value keeps a short list from going out of range, giving an empty name that then fails
        // the check.
        daten.SetzeDruckTempNorm(ansiCodes.count(k) > 0);
        for (const QString& name : {englisch.value(k - 1), deutsch.value(k - 1)})
            EXPECT_GE(daten.WerkstoffIndex(name), 0) << k << " " << name.toStdString();
    }
    const char* din[] = {"WN 1.0619", " 1.0619", "WN 1.0460", "WN 1.4571", "WN 1.4408", "EN-JL1040", "EN-JS1049",
                         "WN 1.1138", "WN 1.4308", "WN 1.4404", "WN 1.7357", "WN 1.7706", "CC491K", "FC 250",
                         "WN 1.4581", "WN 0.6025", "WN 0.7043", "EN-GJL-250", "GP240GH", "CuSn5Zn5Pb5-C"};
    const char* ansi[] = {"A126 B", "A216 WCC", "A217 WC6", "A351 CF8M", "A352 LCB", "A351 CF8", "WCC", "CF8M"};
    daten.SetzeDruckTempNorm(false);
    for (const char* n : din)
        EXPECT_GE(daten.WerkstoffIndex(QLatin1String(n)), 0) << n;
    daten.SetzeDruckTempNorm(true);
    for (const char* n : ansi)
        EXPECT_GE(daten.WerkstoffIndex(QLatin1String(n)), 0) << n;
}

// Values the standards give, read back from the built data file.
TEST_F(Ratingdaten, NamedValuesOfTheSources)
{
    struct Fall {
        bool ansi;
        const char* werkstoff;
        const char* stufe;
        double t, bar;
    };
    const Fall faelle[] = {
        {true, "A216 WCC", "150", 38, 19.8},   {true, "A216 WCC", "150", -29, 19.8},
        {true, "A216 WCC", "300", 100, 51.5},  {true, "A216 WCC", "150", 538, 1.4},
        {true, "A216 WCC", "150", -30, 0},     {true, "A351 CF8M", "300", 38, 49.6},
        {true, "A352 LCB", "600", -46, 96.0},  {true, "A217 WC6", "2500", 538, 124.1},
        {true, "A126 B", "125", 66, 13.8},     {true, "A126 B", "150", 66, 0},
        {false, "WN 1.0619", "40", 20, 40},    {false, "WN 1.0619", "16", 100, 14.8},
        {false, "WN 1.0619", "40", -20, 0},    {false, "EN-JL1040", "16", 300, 9.6},
        {false, "EN-JL1040", "40", 20, 0},     {false, "CC491K", "16", 225, 11.2},
        {false, "WN 1.4408", "40", -196, 40},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.werkstoff) + " " + f.stufe + " at " + std::to_string(f.t));
        daten.SetzeDruckTempNorm(f.ansi);
        QString n = QLatin1String(f.werkstoff);
        const int tab = daten.NormiereWerkstoffName(n);
        ASSERT_GE(tab, 0);
        // StufeAusText turns a stage text into the set's stage index. For "A126 B" only Class 125
        // is rated, so "150" rates 0.
        EXPECT_NEAR(daten.NenndruckBeiTemperatur(StufeAusText(QLatin1String(f.stufe), f.ansi), tab, f.t), f.bar, 1e-9);
    }
}

// The classes the reference tables list stand for the stage of that class.
TEST_F(Ratingdaten, ClassesOfTheReferenceTablesAreTheirStages)
{
    // Both queries give a PN in column 0 and a class in column 1; NPNTyp rows with class 0 are
    // left out.
    for (const char* sql : {"SELECT PN, TEXT FROM PNANSI", "SELECT PNVAL, CLASS FROM NPNTyp WHERE CLASS<>0"}) {
        auto rs = fields::Referenzdatenbank->OpenRecordset(QLatin1String(sql), platform::dbOpenSnapshot,
                                                           platform::DAOEmptyParam);
        int n = 0;
        for (; !rs->GetEOF(); rs->MoveNext(), ++n) {
            const int pn = int(rs->GetCollect(platform::Variant(0)).toDouble());
            const platform::Variant k = rs->GetCollect(platform::Variant(1));
            // The class column may be numeric or text; both forms are read as an int.
            const int klasse = k.isNumber() ? int(k.toInt()) : k.text().toInt();
            EXPECT_EQ(StufenNennwert(StufeZuPN(QString::number(pn), true), true), klasse) << sql << " " << pn;
        }
        // Guards against an empty result, which would otherwise pass with no comparison made.
        EXPECT_GT(n, 0) << sql;
    }
}

} // namespace
} // namespace valves
