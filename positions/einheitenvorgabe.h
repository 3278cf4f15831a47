#pragma once
// The unit choices a position starts with in its unit system.

namespace positions {

class Position;

// The unit choices of the position's unit system (Einheitensystem): those
// whose lists name the metric unit first and the US one second (nominal
// sizes, ratings, Kvs, Kv) and the viscosity; then the captions of the
// process and medium tables. A new position takes them, and so does a
// position read from a template of the other unit system.
void EinheitenVorbelegen(Position& position);

} // namespace positions
