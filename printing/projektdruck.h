#pragma once
// Printing a range of a project's rows. Each row is read into a record of
// its own and its sheets are drawn from that record: no position window is
// made, and the window that shows the project keeps its row. The range is
// one document; every page but the first starts with a page break. The
// print dialog that chooses the range is in printing/projektdruck_widgets.h.

#include <QString>

#include <functional>

namespace positions {
class TTabTabelle;
}

namespace valves {
class TVentilPosition;
}

namespace printing {

struct DruckAuswahl;
struct DruckerWahl;

// Prints rows `von` to `bis` of the table (row r is line r + 1; the range
// is cut to the rows there are) with the sheets `auswahl` ticks, on the
// printer of `wahl` (`titel` names the document, `pdfDatei` is the PDF).
// Stale results are asked about once per row, and an answer "to all" holds
// for the rows after it; Cancel prints nothing. A row that cannot be read
// prints one line naming it; a row whose sheets fail is left out. The
// table's current row is the same afterwards. Returns the pages printed.
int ProjektZeilenDrucken(positions::TTabTabelle& tabelle, int von, int bis, const DruckAuswahl& auswahl,
                         const DruckerWahl& wahl, const QString& titel, const QString& pdfDatei);

// The document's title: the project file, and "(von_bis)" unless every row
// is printed.
QString ProjektDruckTitel(const QString& projektdatei, int von, int bis, bool alle);

// Called with every row's record (row number from 1) just before its sheets
// are drawn: tests see there that the rows pass without a window and leave
// the window in front as it was. Returns the previous hook.
using ProjektZeilenHaken = std::function<void(int zeile, const valves::TVentilPosition& satz)>;
ProjektZeilenHaken SetzeProjektZeilenHaken(ProjektZeilenHaken haken);

} // namespace printing
