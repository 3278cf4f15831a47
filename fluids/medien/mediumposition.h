#pragma once
// The hand-over between a position's operating cases and the medium record.
//
// TMediumPosition is what the engine needs of a position beyond the
// position model: the medium, the per-case medium values with their display
// units, the per-case flags "medium data came from the engine", and the
// state-of-matter setter (the position window overrides it to rebuild what
// depends on the state). The model supplies the unit system, the state of
// matter, p1, p2, t1, the density and Z of each case and their units.

#include "fields/positionmodel.h"

#include <QString>

#include <array>

namespace fluids {
struct MedConstData;
}

namespace medien {

class TMediumPosition {
public:
    explicit TMediumPosition(fields::TPositionsModell& modell) : Modell(modell) {}
    virtual ~TMediumPosition() = default;
    TMediumPosition(const TMediumPosition&) = delete;
    TMediumPosition& operator=(const TMediumPosition&) = delete;

    fields::TPositionsModell& Modell;
    QString Mediumname;
    int MediumNr = -1;

    // Per case (1 to 3), in their display units: vapour pressure, critical
    // pressure, viscosity, isentropic exponent, saturation temperature (K),
    // vapour fraction after flashing (%) and the outlet vapour density.
    fields::FallWerte pv, pc, ny, kappa, ts, xd2, dichteAustritt;
    int pv_ui = 0;
    int pc_ui = 0;
    int ny_ui = 0;
    int dichteAustritt_ui = 0;

    // The case's medium data came from the engine (index case - 1).
    std::array<bool, 3> MediumAusDatenbank{};

    // Sets the state of matter: 0 liquid, 1 vapour, 2 gas.
    virtual void SetzeZustand(int zustand) { Modell.Zustand = zustand; }
};

// Copies case c (1 to 3) into the record: P1 and P2 in bar absolute, T in K
// (converted from the case's display units), the medium name and number, and
// the state of matter + 1. A conversion that cannot be made raises
// fields::EinheitenFehler.
void ReadOperatingCase(TMediumPosition& position, int fall, fluids::MedConstData& d);

// Checks the computed state against the position's state of matter, nudges
// the record's inlet pressure or temperature onto the right side of the
// saturation line (with a message) or asks to change the state of matter,
// recomputing after either, then stores the properties into case c in its
// display units. Only values above 0 are stored; any other value leaves
// the entry and clears the case's MediumAusDatenbank flag. The position's
// p1 and t1 are never changed.
void WriteMediumResults(TMediumPosition& position, int fall, fluids::MedConstData& d);

} // namespace medien
