#pragma once
// Sizing a position (F2) on the record: the medium properties of each
// case, the active cases and their checks, the passes and the selection
// loop, the results into the cells and tables, and the checks after the
// loop. What a window shows beside the record (cursor, open sheets, pages,
// the flashing popup) goes through TDimensionierungsAnsicht, whose
// operations do nothing by default; questions and notices go through the
// message service (platform/dialogs.h), so that a batch run answers them
// by policy.

#include "platform/dialogs.h"
#include "valves/checks.h"

#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace positions {
class Position;
}

namespace valves {

class TVentilPosition;

// What the sizing asks of a window that shows the position.
class TDimensionierungsAnsicht {
public:
    virtual ~TDimensionierungsAnsicht() = default;

    // The wait cursor on; every override cursor off; the arrow cursor for
    // a message and the previous cursor back.
    virtual void WarteCursor() {}
    virtual void CursorZurueck() {}
    virtual void PfeilCursor() {}
    virtual void CursorWiederherstellen() {}
    // The window a box belongs to (null: none).
    virtual QWidget* Meldungsfenster() { return nullptr; }
    // An open medium sheet of the position takes the case's new values.
    virtual void MediumblattAktualisieren(int /*fall*/) {}
    // Enables or disables the flashing command.
    virtual void FlashingBefehl(bool /*frei*/) {}
    // The flashing data popup over the position, modal.
    virtual void FlashingdatenZeigen() {}
    // An open process sheet of the position: the text of the case's inlet
    // temperature (true when one is open), and the new text written into
    // it (empty cases take case 1's); the window its boxes belong to.
    virtual bool ProzessblattT1(int /*fall*/, QString& /*text*/) { return false; }
    virtual void ProzessblattT1Setzen(int /*fall*/, const QString& /*text*/) {}
    virtual QWidget* Prozessblattfenster() { return Meldungsfenster(); }
    // The sibling program's panel hides.
    virtual void SchwesterPanelVerbergen() {}
    // After a run with a result: the valve data page, its first row current.
    virtual void ErgebnisseitenZeigen() {}
};

// The view of a position without a window.
TDimensionierungsAnsicht& OhneAnsicht();

// A result or medium value as cell text: empty for 0 and (unless
// `negativErlaubt`) for negative values, else about three significant
// digits.
void ValueCellText(bool negativErlaubt, QString& text, double wert);

// ---- The medium and the checks before the passes ----------------------

// Brings the medium data of case `fall` up to date from the medium engine.
// With `fragen` an existing medium column is kept or replaced by the
// take-over mode of the medium data (asking when it says so, once per
// position); `modus` > 0 only takes the saturation temperature into ts.
// Water or steam at a point outside the range of its formulation gets no
// properties: the case's medium data are emptied and the user is told
// (false).
bool MediumEigenschaften(TVentilPosition& pos, TDimensionierungsAnsicht& ansicht, int fall, bool fragen, int modus,
                         bool blattAktualisieren);

// True when every medium cell of case `spalte` is empty.
bool MediumspalteLeer(const positions::Position& pos, int spalte);
// Completeness of a case column of the process table (mode 0: rows 1-4,
// 1: rows 2-4, 2: rows 1, 2, 4) and of the medium table; incomplete columns
// are reported with `melden`.
bool ProzessdatenVollstaendig(const positions::Position& pos, int modus, int spalte, bool melden, bool& spalteLeer,
                              TDimensionierungsAnsicht& ansicht);
bool MediumdatenVollstaendig(const positions::Position& pos, int spalte, bool melden,
                             TDimensionierungsAnsicht& ansicht);

// A liquid's vapour pressure above p1 + min(5 % p1, 0.2 bar): reported, true.
bool Dampfdruckfehler(positions::Position& pos, int fall, TDimensionierungsAnsicht& ansicht);
// Vapour: the case's saturation temperature into ts; true when the inlet
// temperature lies below it.
bool DampfUnterSaettigung(TVentilPosition& pos, int fall, TDimensionierungsAnsicht& ansicht);
// Steam, or a vapour case without an inlet temperature: an inlet
// temperature below saturation is raised to it and the medium data follow.
// True when the user was told (steam with an entered t1).
bool DampfSaettigungPruefen(TVentilPosition& pos, int fall, TDimensionierungsAnsicht& ansicht);

// Flashing: p2 < pv <= p1 + min(5 % of p1, 0.2 bar), all in bar absolute.
bool Flasht(positions::Position& pos, int fall);
// Clears xd2 and the outlet density of every case that does not flash;
// true when one flashes.
bool FlashingAktualisieren(positions::Position& pos);
// xd2 and the outlet density of a case from the calculation library.
void FlashingdatenBerechnen(positions::Position& pos, int fall);
// Missing flashing data of the flagged cases are computed and shown; a
// flashing case keeps its flag only with both values given.
void PruefeFlashing(positions::Position& pos, TDimensionierungsAnsicht& ansicht, FallFlags& aktiv);

// ---- Results into the cells and tables --------------------------------

// Result table 1 rows 0 and 1: the required Kv (Cv when the record shows
// Cv) and DN (inch likewise).
void KvErgebnisEintragen(positions::Position& pos, int fall);
// Valve factors and noise values, each shown cell exchanged with its
// calculated copy.
void Ergebnisse23Eintragen(positions::Position& pos, int fall);
// Result table 1 rows 2 to 4 and result table 2 rows 0 and 1.
void FallErgebnisseEintragen(positions::Position& pos, int fall);
// The noise values, W1 to W13 and the actuator results of a sized case
// for the position file and the extra sheet.
void SchallwerteUebernehmen(positions::Position& pos, int fall);

// ---- The sizing --------------------------------------------------------

// The check of one case before the first pass (vapour: saturation, liquid:
// vapour pressure); false drops the case.
bool PruefeFallVor(TVentilPosition& pos, TDimensionierungsAnsicht& ansicht, int fall);
// Self-operated volume regulators: vapour and gas drop every case; a
// liquid case whose outlet pressure is not above the minimum differential
// pressure drops out (FallAktiv).
void PruefeMindestDifferenzdruck(TVentilPosition& pos, TDimensionierungsAnsicht& ansicht);
// Trim material for cavitating cases of the standard design.
void InnenteilWerkstoffWaehlen(TVentilPosition& pos, TDimensionierungsAnsicht& ansicht);

// How a case left the run.
enum class FallAusgang {
    Berechnet,             // sized, results current
    NichtEingegeben,       // no process data
    Unvollstaendig,        // process or medium data incomplete
    Mediumfehler,          // the medium engine raised
    Flashing,              // flashing data missing
    Mindestdifferenzdruck, // outlet pressure not above the minimum differential pressure
    Vorpruefung,           // vapour pressure (liquid) check
    Rechenfehler,          // a pass or a step around it failed
    Nachpruefung,          // a check after the loop (viscosity, auxiliary pressure)
    Unplausibel,           // a process value no sizing can take (named in the message)
};

struct DimensionierungsErgebnis {
    std::array<FallAusgang, 3> faelle{FallAusgang::NichtEingegeben, FallAusgang::NichtEingegeben,
                                      FallAusgang::NichtEingegeben};
    // Every message and question of the run, in order.
    std::vector<platform::MessageRequest> meldungen;
    FallAusgang Fall(int fall) const { return faelle[std::size_t(fall - 1)]; }
};

// The most turns the selection loop of one sizing run makes: each restart
// takes a nominal size larger than the last, so no more than the sizes the
// reference data know (the rows of NDNTyp; at least 1).
int AuswahlDurchlaeufeHoechstens();

// Sizes the valve of the position for every complete operating case.
DimensionierungsErgebnis Dimensioniere(TVentilPosition& pos, TDimensionierungsAnsicht& ansicht = OhneAnsicht());

} // namespace valves
