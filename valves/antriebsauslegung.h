#pragma once
// Sizing the pneumatic actuator of a globe valve on the record, without a
// window: the worst-case process data of the operating cases, the default
// friction values and flags, the required forces of the unbalanced and the
// pressure-balanced plug (each with a placeholder actuator through the
// calculation library) and the check against the permissible stem force.
// Questions and messages go through platform::messageDlg; the position
// window shows what the steps write into the record.

#include <QtContainerFwd>

#include <cstdint>
#include <functional>

class QString;

namespace positions {
class Position;
}

namespace valves {

// What the library is given and gives back, in calculation units: mm, bar
// absolute for process pressures, bar for bench range and supply, degC,
// cm2, N/mm, kN. The library writes through pointers into it, so it must
// not move during a call.
struct TAntriebsRechnung {
    // Flags made from the valve's codes.
    std::int32_t FTC = 0, MitBalg = 0, Entlastet = 0, Ausfahrend = 0;
    // Calculation copies of the record's values.
    double P1max = 0, P2min = 0, T1max = 0;
    double Hub = 0, Sitz = 0, Kd = 0;
    double Membranflaeche = 0, FederAnfang = 0, FederEnde = 0, Zuluftdruck = 0;
    double Stopfbuchsreibwert = 0, Sitzkraftbeiwert = 0, Entlastungsreibwert = 0;
    // The balancing friction actually passed (the library clears it for an
    // unbalanced plug), and the bellows values (cleared without bellows).
    double RechenEntlastungsreibwert = 0;
    double Balgflaeche = 0, Balgkraft = 0;
    // Results.
    double StellkraftUnentlastet = 0, StellkraftEntlastet = 0, StellkraftMassgebend = 0;
    // While the type search runs, a failing call is reported once; later
    // failures only make their candidate unfit.
    bool SucheLaeuft = false, SucheFehlerGemeldet = false;
    // The row of the actuator table a message about the chosen actuator
    // sent the user to (5 area, 6 bench range, 7 supply; the first such
    // message decides), where a window opens the actuator sheet; -1 none.
    int KorrekturZeile = -1;
    // With KorrekturZeile 6: the bench range ends at or below its start, so
    // the sheet waits in the edit of its end rather than on the row.
    bool KorrekturFederende = false;
    double ZulStangenkraft = 0, EinfahrKraft = 0, AusfahrKraft = 0, FederdruckBedarf = 0, LuftdruckBedarf = 0,
           MaxDifferenzdruck = 0, ReserveEinfahren = 0, ReserveAusfahren = 0, Reibungsanteil = 0;
};

// The highest inlet pressure of the cases as the actuator's p1max (item 10
// of the run's take-over modes), the atmospheric pressure as its p2min
// (item 11), the highest inlet temperature as its t1max (the valve and
// actuator take-over option). Each writes the record's value in its display
// unit and the actuator table's cell, asking where the mode says so.
void UebernehmeP1max(positions::Position& pos);
void UebernehmeP2min(positions::Position& pos);
void UebernehmeT1max(positions::Position& pos);

// The actuator's p1max, p2min and t1max are all given: true; none of them:
// false, quietly; some: the user is told, false.
bool PruefeAntriebsProzessdaten(positions::Position& pos);
// The valve data the force model needs are all given; else an error
// message and false.
bool PruefeVentildatenFuerAntrieb(positions::Position& pos);

// An empty fail-safe action becomes "the spring extends the stem".
void SetzeSicherheitsstellungVorgabe(positions::Position& pos);
// Flags from the flow direction, bonnet, fail-safe action and balancing;
// the default series of the valve; bellows area and force of the series.
void SetzeAntriebsKennungen(positions::Position& pos, TAntriebsRechnung& r);
// The record's values in calculation units.
void SetzeAntriebsDllWerte(positions::Position& pos, TAntriebsRechnung& r);

// One library call with the given plug variant, diaphragm area (cm2) and
// bench range (bar). A failing call is reported (error message) and gives
// false; nothing of it is kept then.
bool RufeAntriebssteuerung(positions::Position& pos, TAntriebsRechnung& r, bool entlastet, double membranflaeche,
                           double federAnfang, double federEnde);
// Both plug variants with a placeholder actuator (1 cm2, 1 to 2 bar), the
// one the valve does not have first. A failing call ends it with false.
bool BerechneAntriebBeideVarianten(positions::Position& pos, TAntriebsRechnung& r);

// The two required forces and the permissible stem force into the
// actuator results; the decisive force is that of the valve's own plug.
void ZeigeAntriebsErgebnisse(positions::Position& pos, TAntriebsRechnung& r);
// The decisive force lies below the permissible stem force; else the user
// is told and the result is false.
bool PruefeAntriebskraft(TAntriebsRechnung& r);
// The user is told when the extending force exceeds the permissible stem
// force.
void PruefeKraftUeberschreitung(const TAntriebsRechnung& r);

// The whole actuator command: the required forces, then the choice of the
// actuator (or the check of the entered one) and its results. False when a
// step stopped it before the choice.
bool Antriebberechnen(positions::Position& pos, TAntriebsRechnung& r);

// Result `index` of the actuator results (0-4 the first result table's
// rows, 5-9 the second's) from its calculation unit (kN, bar) into the
// display unit the position keeps for it; the reserves and the friction
// share have none and stay.
double AntriebsergebnisAnzeigewert(positions::Position& pos, int index, double wert);

// The micro-valve defaults of the actuator command: a micro valve, or a
// valve of Kvs below 0.1 after the user agreed, gets the small travel,
// stem, seat bore and diaphragm area; the user is told when one of them
// changed. Sets the record's Mikroventil and MikroVorgaben.
void MikroventilVorgaben(positions::Position& pos);

// The actuator command on the record: the take-over modes of a grid-based
// valve (`kompatibel`), the micro-valve defaults, then the sizing and the
// choice of the actuator. The actuator results are current when the
// sizing got through its checks; the valve results keep the state they
// had. `seitenZeigen` runs where a window turns to the actuator pages.
// True when the actuator results are current.
bool AntriebAuslegen(positions::Position& pos, TAntriebsRechnung& r, bool kompatibel,
                     const std::function<void()>& seitenZeigen = {});

// The two ends of a range text "a ... b": the text before the last " ."
// and the text after the last ". "; empty where there is none.
QString BereichsAnfangText(const QString& text);
QString BereichsEndeText(const QString& text);

// ---- Choosing the actuator ------------------------------------------------

// The bench ranges (bar) the maker offers for a diaphragm area (in its
// display unit) at the valve's travel, for a spring that extends the stem
// (table PSTELLA) or retracts it (PSTELLE), in trial order. The long-travel
// 1400 cm2 size and the 1000 cm2 size of type "QWK" have keys of their own.
void FederbereichsListe(positions::Position& pos, const TAntriebsRechnung& r, QStringList& anfaenge,
                        QStringList& enden, const QString& typ, double flaeche);

// The supply (bar) holds the bench end plus what the air must add (at
// least 0.2 bar), with a percent of tolerance. With `melden` a failing
// check is reported.
bool PruefeZuluftdruck(positions::Position& pos, const TAntriebsRechnung& r, bool melden, double federEnde,
                       double zuluft);

// The bench start lies within a percent of the required spring pressure.
bool FederAnfangPasst(const TAntriebsRechnung& r);

// The supply for the bench end: the end plus what the air must add, at
// least 0.2 bar, in the supply's display unit into the record.
void SetzeZuluftVorgabe(positions::Position& pos, TAntriebsRechnung& r);

// A bench pressure (bar) or diaphragm area (cm2) shown in US units: the
// maker's rounded psi or square-inch value of a listed size replaces it.
// False (value untouched) for any other value or unit.
bool FederdruckUS(double& wert, const positions::Position& pos);
bool MembranflaecheUS(double& wert, const positions::Position& pos);

// The diaphragm areas (cm2, as the table writes them) of an actuator type
// whose rated travel lies within a percent of the valve's, in table order.
void MembranflaechenListe(positions::Position& pos, const TAntriebsRechnung& r, const QString& typ,
                          QStringList& flaechen);

// The smallest diaphragm area (cm2) the valve admits: the user's setting,
// 350 for large or high-pressure valves and series "25", 120 for series
// "PQJK", 60 for a micro valve.
double MindestMembranflaeche(const positions::Position& pos);

// The first bench range of the area (display unit) that holds the valve:
// for a spring that extends the stem, its start reaches the required spring
// pressure; for one that retracts it, the retracting reserve exceeds 1. The
// supply must hold the bench end (6 bar while none is given). Start and end
// come out in the bench display unit.
bool WaehleFederbereich(positions::Position& pos, TAntriebsRechnung& r, double& anfang, double& ende,
                        const QString& typ, double flaeche);

// The first admissible area of the type, smallest first, that has a
// fitting bench range (area in its display unit, range as above). No area
// of the type at this travel sets `keineFlaechen`.
bool PasseAntriebstypAn(positions::Position& pos, TAntriebsRechnung& r, const QString& typ, double& flaeche,
                        bool& keineFlaechen, double& anfang, double& ende);

// The bench range holds its end above its start; else the user is told.
bool PruefeFederbereich(positions::Position& pos);
// The actuator in the record (area, bench range, supply) calculated once
// more; its results shown, weak reserves reported.
void BerechneUndZeigeAntrieb(positions::Position& pos, TAntriebsRechnung& r);
// The entered actuator: a bench range proposed for its area, then checked.
void PruefeEigenenAntrieb(positions::Position& pos, TAntriebsRechnung& r);
// The first type of the maker's list, in its trial order, whose area and
// bench range hold the valve; type, area and bench range proposed under the
// take-over option; then checked as the entered actuator is.
void WaehleAntriebstyp(positions::Position& pos, TAntriebsRechnung& r);
// A type the maker's list does not know is checked as entered; otherwise a
// type is chosen.
void WaehleAntriebAutomatisch(positions::Position& pos, TAntriebsRechnung& r);

} // namespace valves
