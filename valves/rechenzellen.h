#pragma once
// The calculation cells belong to the position record; the valve code names
// them as its own.

#include "positions/rechenzellen.h"

namespace valves {
using positions::FallGanzzahlen;
using positions::FallReihen;
using positions::Rechenzellen;
} // namespace valves
