#pragma once
// Small steps around the valve calculation of a position: the order check
// of the three operating cases, the single-case runs that compute the flow
// from the valve's Kvs or the outlet pressure, the reset of per-case
// results and medium data, the largest required Kv, and the two limits that
// follow from the valve design (outlet-velocity limit, Kvs safety factor).
//
// What the position window shows is written through the callbacks given;
// the values themselves go into the position and its cells.

#include <QString>

#include <array>
#include <functional>

namespace medien {
class TMediumPosition;
}

namespace positions {
struct Rechenzellen;
}

namespace valves {

using positions::Rechenzellen;

// A cell of the process grid: column = case 1 to 3, row 1 flow, row 3 outlet
// pressure.
using ProzessZelleSchreiben = std::function<void(int fall, int zeile, const QString& text)>;

// Warns when the active cases are ordered differently by falling flow and
// by rising pressure drop (only with all three active, and only while the
// setting Meldungen/QVertauschung is on). Yes gives the flows to the cases
// in the order of their pressure drops; Ignore switches the check off for
// good.
void CheckCaseOrder(medien::TMediumPosition& position, const std::array<bool, 3>& aktiv,
                    const ProzessZelleSchreiben& zelle);

// The flow that KvVorgabe passes (calculation mode 1) into RechenQ. False,
// with the case's error text, when the call failed.
bool RunValveCalculationCase(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

struct NachrechnenDienste {
    std::function<void()> SetzeDllWerte;                 // the valve object writes its inputs
    std::function<bool(int fall, int modus)> Vollstaendig; // process and medium data complete (with messages)
    ProzessZelleSchreiben Zelle;
};
// Mode 1: the flow of each complete case from the valve's Kvs; mode 2: its
// outlet pressure. A case whose call fails keeps its entry.
void RecalculateFlowOrDeltaP(medien::TMediumPosition& position, Rechenzellen& zellen, int modus,
                             const NachrechnenDienste& dienste);

// The shown valve factors and noise values of every case become 0, so that
// the calculated ones are shown next.
void LoescheFallErgebnisse(Rechenzellen& zellen);
// MaxKv := the largest required Kv (an earlier case wins a tie).
void SetzeMaxKv(Rechenzellen& zellen);

// What made the limits be looked at again; a changed limit's message gives
// it as the reason.
enum class Grenzwertanlass { Zustand, Bauart, Einsatzbereich };

// The outlet-velocity limit after a change of state, design or application
// area (`anlass`): 0.3 Mach for gas and vapour, the liquid limit in the
// velocity unit otherwise (for the self-operated designs by application
// area: -1 none, 0 the first entry). A change is reported unless a position
// is being loaded.
void UpdateVelocityLimit(medien::TMediumPosition& position, Rechenzellen& zellen, int alterZustand,
                         int alteEinheit, int einsatzbereich, Grenzwertanlass anlass);
// The Kvs safety factor of the design: 1.3 for ROHM and ROHF, else 1.1; a
// change, which only a new design makes, is reported unless a position is
// being loaded.
void UpdateKvsSafetyFactor(medien::TMediumPosition& position, Rechenzellen& zellen);

} // namespace valves
