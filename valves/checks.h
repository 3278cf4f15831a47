#pragma once
// The decisions behind the sizing results: the exchange of entered and
// calculated valve factors, the liquid zy check, and the plausibility checks
// that inform the user about, or drop, operating cases. Each check names the
// cases it concerns in its message; the result grids themselves are the
// position window's.

#include <QString>

#include <array>

namespace medien {
class TMediumPosition;
}

namespace positions {
struct Rechenzellen;
}

namespace valves {

using positions::Rechenzellen;

using FallFlags = std::array<bool, 3>;

// "  ( 1  3 )": the case list of the messages.
QString FallListe(const FallFlags& faelle);

// Entered valve factors that differ from the calculated ones: by the
// valve-factor take-over mode, kept (0), cleared (2) or, with mode 1,
// cleared when the user says No; the question comes once per sizing run
// (`antwort` holds it; the driver sets it to 0 at the start of its loop).
// A factor counts as entered when it is not 0 and no longer shows as a run
// calculated it (Rechenzellen::FaktorGezeigt). What a run calculated and
// showed (kc of a liquid, zy of the IEC method, a value a popup only parsed
// back included) is no entry: it is cleared first, so that the values the
// library gives the valve chosen now are shown, and sizing again never asks
// about it.
void GleicheVentilfaktorenAb(Rechenzellen& zellen, int& antwort);

// Liquid: a zy above FL^2 is dropped, with a message naming the case.
void BegrenzeErgebnis3Wert(const medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

// Regulators with an auxiliary-pressure failsafe: cases whose outlet
// pressure (less the minimum differential pressure of a volume regulator)
// is below the auxiliary pressure are dropped and listed.
void PruefeHilfsdruck(medien::TMediumPosition& position, const Rechenzellen& zellen, FallFlags& aktiv);

// Self-operated volume regulators ("roh_volumen"): the designs and
// actuator kind that the minimum differential pressure applies to.
bool MindestDifferenzdruckGilt(const medien::TMediumPosition& position, const Rechenzellen& zellen);
// Liquid cases whose outlet pressure is not above the minimum differential
// pressure (DpMin, unit dpmin_ui) are dropped and listed in one message.
void PruefeMindestDifferenzdruckFaelle(medien::TMediumPosition& position, const Rechenzellen& zellen,
                                       FallFlags& aktiv);

// Flagged cases whose outlet velocity exceeds the limit (60 m/s in flow
// state 4); a Mach limit is taken with each case's own speed of sound.
FallFlags PruefeAustrittsgeschwindigkeit(medien::TMediumPosition& position, const Rechenzellen& zellen,
                                         const FallFlags& aktiv);

// Flagged cases whose sound pressure level exceeds the limit.
FallFlags PruefeSchallpegelGrenze(const Rechenzellen& zellen, const FallFlags& aktiv);

// Flagged cases at or beyond 101 % travel, then those at -1 (below the
// smallest controllable Kv); a case is reported once.
void MeldeHubGrenzen(const Rechenzellen& zellen, const FallFlags& aktiv);

} // namespace valves
