#pragma once
// Makes every data sheet and popup known to the position windows: each
// registers its factory by kind, and the columns' popup editor installs
// itself in the valve layer (a registration done by a static object would
// be dropped by the linker from a static library). Called once at start.

namespace editors {

void DatenblaetterRegistrieren();

} // namespace editors
