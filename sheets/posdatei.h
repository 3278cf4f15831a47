#pragma once
// What the window layer shows of reading a position file. The reading and
// writing themselves are the record's (positions/posdatei.h): a window reads
// and writes through the same calls as a record without one, and the rules
// those calls keep are there.

#include "positions/posdatei.h"

namespace sheets {

// Shows what reading a position file reported: the error, with the help page
// of its kind, when the file did not read; else the warning of a file cut
// off. True when the file read.
bool LadeErgebnisMelden(const positions::LadeErgebnis& ergebnis);

} // namespace sheets
