#pragma once
// Pressure-temperature ratings of body materials: the rating tables of the
// data file db/db4/drtke, loaded once at start, the material names of the
// DIN and the ANSI set with their aliases, and one rating context (design
// temperature, needed pressure, stage, material) taken from a position. It
// answers whether a stage or a material holds the pressure and marks the
// entries of the valve sheets' PN and material lists. No window needed.
//
// The program's object is DruckTemp(); LadeDruckTempTabellen fills it at
// start. The selection of a valve calls it like this:
//   TDruckTemp& r = DruckTemp();
//   r.SetzeDruckTempNorm(ansi);                       // the PN unit's set
//   r.SetzeDruckTempRahmen(position, materialText, QString());
//   r.StufeZulaessig(r.RahmenStufe, r.RahmenWerkstoff);
// and HoleMaxEintrittsTemperatur / HoleMinEintrittsTemperatur give the
// temperatures the rating is taken at.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace positions {
class Position;
}

namespace valves {

// One row of a rating table: the temperature in degC x 10, then the
// allowed pressure at each of the ten stages in bar (gauge) x 10; 0: not
// rated at that stage.
struct TDruTempTab {
    std::int16_t t = 0;
    std::array<std::int16_t, 10> p{};
};
using DruckTempTabelle = std::vector<TDruTempTab>;

// An entry of a name or stage list with its mark (the lists' objects):
// for materials the table index + 1 (0: unknown), for stages 1 when rated.
struct Eintrag {
    QString text;
    int objekt = 0;
};
using EintragListe = std::vector<Eintrag>;

// The bytes of a row in the data file.
inline constexpr int kZeilenBytes = 22;

class TDruckTemp {
public:
    // Replaces everything by the content of the data file's records (the
    // blob of each record): records 1-4 the DIN names, their table bytes,
    // the aliases and their name positions, 5-8 the same for ANSI, then one
    // table each. What is damaged is left out and named in Schaeden(): a
    // table whose length is no whole number of rows, with fewer than two
    // rows or with temperatures that do not rise (its materials stay known
    // but unrated); a name without a table byte; an alias without a byte or
    // whose byte points past the names; a set whose records are missing.
    // No records: both sets empty, nothing damaged. The set stays.
    void Laden(const std::vector<QByteArray>& records);
    // Empty lists and no table (a missing file).
    void Leeren();
    // What the last load left out: material names, aliases, "#n" for a
    // table no name refers to, "DIN"/"ANSI" for a set; after 30 of them
    // "..." stands for the rest.
    const QStringList& Schaeden() const { return schaeden_; }

    const std::vector<DruckTempTabelle>& Tabellen() const { return tabellen_; }
    // Main names first, then the aliases; each entry's object is its table
    // index (-1: none).
    const EintragListe& WerkstoffeDIN() const { return din_; }
    const EintragListe& WerkstoffeANSI() const { return ansi_; }

    // ---- The set ----
    void SetzeDruckTempNorm(bool ansi);
    bool DinAktiv() const { return !ansiAktiv_; }
    const EintragListe& Werkstoffe() const { return ansiAktiv_ ? ansi_ : din_; }
    QStringList StufenTexte() const;

    // ---- The rating context ----
    // From the position: the design temperature (the highest filled inlet
    // temperature or the valve's t1max, for cold service the lowest),
    // the stage of `stufenText`, else of the position's PN, the material
    // `name` (none when empty) and the needed pressure (the highest inlet
    // pressure or the valve's p1max, at least 0.5 bar absolute). A
    // position's PN that is no stage of the set is reported once (until
    // another PN); a stage text that is none gives no stage silently.
    void SetzeDruckTempRahmen(positions::Position& position, const QString& name, const QString& stufenText);
    double RahmenTemperatur = 20; // degC
    double RahmenDruck = 0.5;     // bar absolute
    int RahmenStufe = -1;         // -1: none, or a PN that is no stage
    int RahmenWerkstoff = -1;     // table index, -1: none
    // True when the context was set without a PN: then a material counts
    // as rated when any stage admits it.
    bool RahmenOhneStufe = false;

    // ---- Ratings ----
    // The allowed pressure in bar (gauge) of a stage of a table at `t` degC,
    // linear between the rows; 0 when stage, table or row is missing (below
    // the first or above the last row). Makes the table current.
    double NenndruckBeiTemperatur(int stufe, int tabelle, double t);
    // The stage holds the context's pressure at the context's temperature
    // (rating plus the atmospheric pressure against the absolute need).
    bool StufeZulaessig(int stufe, int tabelle);
    // A material (table index) holds it at the context's stage; with no
    // stage given, at any stage.
    bool WerkstoffZulaessig(int tabelle);

    // ---- Names ----
    // The position of a name in the current set, blanks and letter case
    // aside; -1 when unknown.
    int WerkstoffIndex(const QString& name) const;
    // The table index of a name, negative when unknown; the name takes the
    // list's spelling.
    int NormiereWerkstoffName(QString& name) const;
    // RahmenWerkstoff := the name's table (-1 for an empty or unknown one);
    // the current table becomes its rows, unchanged when there are none.
    void WaehleWerkstoff(const QString& name);
    // The current table becomes table `tabelle` (none when negative).
    void SetzeWerkstoffTabelle(int tabelle);
    const DruckTempTabelle& AktuelleTabelle() const;

    // ---- List helpers of the valve sheets ----
    // The list becomes a copy of the current set (names and table indexes).
    void WeiseWerkstoffListeZu(EintragListe& liste) const;
    // Every entry of the set containing `text` (blanks and case aside), with
    // object table index + 1; returns the count.
    int SucheWerkstoffe(const QString& text, EintragListe& treffer) const;
    // Each entry's object := its table index + 1 (0 when unknown).
    void TrageWerkstoffIndizesEin(EintragListe& liste) const;
    // Each stage entry's object := 1 when its stage holds for the current
    // material or, with none, for any material of the set; else 0.
    void MarkiereStufenListe(EintragListe& liste);
    // Deletes every entry that is unknown or not admissible in the context.
    void FiltereWerkstoffListe(EintragListe& liste);
    // An entry with object `objekt` (table index + 1) is rated in the
    // context: the valve sheets draw the others grey.
    bool EintragBewertet(int objekt) { return objekt > 0 && WerkstoffZulaessig(objekt - 1); }

    // A position's PN that is no stage is said once however often the
    // context is set; a new sizing run says it again, so that every F2 on
    // such a position answers.
    void StufenmeldungVergessen() { gemeldet_.clear(); }

private:
    void meldeStufe(const QString& text, int stufe);

    std::vector<DruckTempTabelle> tabellen_;
    EintragListe din_, ansi_;
    QStringList schaeden_;
    bool ansiAktiv_ = false;
    int aktuell_ = -1;
    QString gemeldet_;
};

// Two names are equal when, skipping every character up to "/" (code 47),
// their characters agree in the low five bits and both end together.
bool WerkstoffNamenGleich(const QString& a, const QString& b);

// The highest inlet temperature in degC of the cases whose temperature cell
// (process table, row 4) is filled; 0 when none is (`gefuellt` says which).
double HoleMaxEintrittsTemperatur(positions::Position& position, bool* gefuellt = nullptr);
// The lowest of them; 0 when none is filled.
double HoleMinEintrittsTemperatur(positions::Position& position);

// The program's rating object.
TDruckTemp& DruckTemp();

// Loads "db/db4/drtke" under the program folder into DruckTemp(), once at
// start: a file that cannot be read leaves both sets empty and says so; a
// damaged part is left out and named in one message.
void LadeDruckTempTabellen(const QString& programmordner);

// The records of a data file (the blob of field 0 of every row); throws
// platform::DatenDateiFehler when the file is no readable container or its
// first field holds no bytes.
std::vector<QByteArray> DruckTempRecords(const QString& datei);

} // namespace valves
