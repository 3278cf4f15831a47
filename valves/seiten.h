#pragma once
// The valve and actuator pages of the position window for each design code:
// rows, heights and captions of the valve, actuator and actuator-result
// grids, the header layout, and the clearing of the pages' data. Rows and
// captions go into the position record's tables; what the window shows or
// hides goes through the window's named operations (TVentilFenster).
//
// Captions: D n is entry n + 1 of the data captions, R n entry n + 1 of the
// result captions (TVentilFenster::DatenblattText / ErgebnisText); a unit is
// appended as " [" unit "]" from the unit lists of the unit system.

#include <QString>

namespace valves {

class TVentilFenster;

// What the steps read of the position.
struct SeitenKontext {
    QString Ventilbauart;       // "STD", "ZVQ", "ROHF", "ROHM", "HLKM", "R7450"
    QString Katalog;            // "Frei" or the maker's catalog
    QString Antriebsbauart;     // actuator design: "PNEU", "ROHA", "R7450A", "HLKMA"
    QString AntriebBauform;     // actuator kind text ("roh_volumen", ...)
    QString Ausfallart;         // fail action ("hilfsg", ...)
    bool US = false;            // unit system "US"
    int DNEinheit = 0;          // 0 DIN, 1 ANSI, 2 and 3 the regulators' kinds
    int PNEinheit = 0;          // 0 PN, otherwise class
    int KvsEinheit = 0;         // 0 Kv, otherwise Cv
    int HubEinheit = 0, SitzEinheit = 0, SchaftEinheit = 0; // length units; -1 unset
    int DpEinheit = 0;          // the regulators' actuating pressure difference
    int MinDpEinheit = 0;       // the regulators' minimum differential pressure
    // A rotary valve: its actuator is not sized by the actuator command.
    bool Drehventil = false;
    // Display units of the actuator data: p1max, p2min (pressure list),
    // t1max, diaphragm area, bench range and supply (pressure-difference
    // list).
    int P1maxEinheit = 0, P2minEinheit = 0, T1maxEinheit = 0, FlaecheEinheit = 0, FederEinheit = 0,
        ZuluftEinheit = 0;
    // Display units of the actuator results: the forces of the unbalanced
    // and the balanced plug, the permissible stem force, the extending force
    // (force list); the largest differential pressure, the required spring
    // and air pressures (pressure-difference list).
    int KraftUnentlastetEinheit = 0, KraftEntlastetEinheit = 0, ZulKraftEinheit = 0, AusfahrKraftEinheit = 0;
    int DpMaxEinheit = 0, FederdruckEinheit = 0, LuftdruckEinheit = 0;
};

// The context the position record, its calculation cells and its valve
// object hold.
SeitenKontext KontextVon(TVentilFenster& fenster);

// Whether the design offers the actuator command: the standard design of
// the free catalog (not a rotary valve) and the catalog's ZVQ, unless a
// self-operated regulator's own actuator is chosen.
bool AntriebsbefehlFuerDesign(const SeitenKontext& k);

// Row height of the page grids; a grid is rows x 25 + 4 high.
inline constexpr int kSeitenZeilenhoehe = 25;

// The valve page for the design and catalog: the standard design's two
// grids and header, the regulators' page (RichteRohrVentilGridEin), the
// maker catalog's one grid. Unset length units of the record become the
// first of their list (mm; inch in US units).
void BeschrifteVentilGrids(TVentilFenster& fenster, SeitenKontext& k);
// The regulators' page: the header 10 pixels higher with the application
// area, the first valve page, one grid with the rows of the design.
void RichteRohrVentilGridEin(TVentilFenster& fenster, const SeitenKontext& k);
// The actuator page for the actuator design; the regulators' volume
// actuator adds its row to the valve grid (`vorherigeBauform`: the kind
// before the change).
void BeschrifteAntriebGrids(TVentilFenster& fenster, const SeitenKontext& k, const QString& vorherigeBauform);
void BeschrifteAntriebsErgebnisGrids(TVentilFenster& fenster, const SeitenKontext& k);
// The captions of the actuator grid's eight rows, with the display units
// of the values that have one.
void BeschrifteAntriebsGrid(TVentilFenster& fenster, const SeitenKontext& k);
// The captions of the two required forces once they are shown: the force
// of the plug the valve does not have (`entlastet`: the valve's plug is
// balanced) stands in parentheses.
void BeschrifteStellkraefte(TVentilFenster& fenster, const SeitenKontext& k, bool entlastet);
void RichteKopfEin(TVentilFenster& fenster);

// The data of a valve class that is rebuilt, each with the codes and values
// the record keeps beside the cells, so that nothing the pages no longer
// show is calculated, saved or taken for the next valve's:
// - the valve: column 1 of both valve grids, the valve sheets' codes,
//   travel, seat bore, stem diameter, friction values, the fail action and
//   the regulators' two pressure differences;
// - the pipe: column 1 of the pipe grid, its codes and values;
// - the actuator: column 1 of the actuator grid, its values and codes, and
//   the units of its values (0);
// - the actuator results: rows 0-4 of both result grids and their values.
// (The valve results go with the record's ClearPositionResults.)
void LoescheVentildaten(TVentilFenster& fenster);
void LoescheRohrdaten(TVentilFenster& fenster);
void LoescheAntriebsdaten(TVentilFenster& fenster);
void LoescheAntriebsErgebnisse(TVentilFenster& fenster);

} // namespace valves
