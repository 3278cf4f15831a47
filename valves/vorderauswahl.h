#pragma once
// The take-over modes of a sizing run: for each item a chosen valve may
// bring into the position, whether it replaces what is there (0 never,
// 1 after a message, 2 always). They follow from each field's take-over
// choice and the main window's five category modes, and are settled once
// per run of a grid-based valve, before any step reads them.

#include <array>

namespace positions {
class Position;
}

namespace valves {

// The field number of each item of Position::Uebernahmemodi, in item order:
// DN, PN, Kvs, seat bore, travel, plug diameter, inlet and outlet pipe,
// inner diameter, wall density, p1max, p2min, t1max, supply, leakage
// class, auxiliary pressure, minimum differential pressure, bonnet,
// butterfly type (whose mode also decides the trim material), pipe type,
// and a last item without a field.
inline constexpr std::array<int, 21> kUebernahmeFelder = {130, 136, 133, 138, 141, 148, 41, 42, 40, 44, 7,
                                                          8,   10,  9,   149, 134, 137, 144, 158, 46, 0};

// The take-over mode of a field number: a category choice gives that
// category's current mode, a field's own choice its mode (never 0, after a
// message 1, always 2), and a field that takes no part -1.
int Uebernahmemodus(int feldnummer);

// Fills the record's take-over modes of the run (Uebernahmemodi).
void VorDerAuswahl(positions::Position& pos);

} // namespace valves
