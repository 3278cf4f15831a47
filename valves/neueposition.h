#pragma once
// A new position as the program prepares it, with or without a window.

namespace valves {

class TVentilPosition;

// Prepares a freshly built position with the run's defaults: format 3.5,
// the first medium of the selection list (water), the run's unit system and
// its unit choices, liquid, no application range, the sound level limit,
// the free catalog with the first offered valve kind and its valve object,
// the first actuator kind of that valve kind, the outlet-velocity limit and
// Kvs safety factor of its design, the maker's calculation standard and the
// page margins. It counts as being loaded meanwhile (its Lauf.WirdGeladen),
// so nothing asks, takes snapshots or recalculates, and the limits change
// without a notice.
//
// What needs the run: the medium list (medien::Mediumliste), the code
// lists with the language's texts, the reference database (valve and
// actuator kinds), the run options (unit system, valve-kind order).
//
// A view sees the header's choices through KopfZeigen and the setters it
// overrides; what only a window has (the flashing command, the medium
// combo's selection) its owner sets afterwards.
void NeuePositionVorbelegen(TVentilPosition& position);

} // namespace valves
