#pragma once
// Printing a range of a project's rows after the print dialog: the dialog
// offers the rows as pages, and its page setup and header data go into
// every row. The rows print without a window (printing/projektdruck.h).

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace positions {
class Position;
class TTabTabelle;
}

namespace printing {

// What the print takes from the window that shows the project.
struct ProjektDruckFenster {
    // The rows (from, to) selected in the table view, when it is shown.
    std::optional<std::pair<int, int>> Auswahl;
    // Writes the shown record into its row when it changed.
    std::function<void()> ZeileSichern;
    // Tells the project that rows other than the shown one changed.
    std::function<void()> ProjektGeaendert;
};

// The print dialog for the rows of `tabelle`, offered as pages 1 to the
// last row and preset to the view's selection or else to the row of line
// `aktuellerIndex` (the one `gezeigt` holds, which the dialog works on);
// margins and header data chosen there also go into the other rows. On OK
// the shown record goes back into its row and the chosen rows print into
// one document titled after `projektdatei`. The dialog is then back to a
// single position's print (all pages, no page numbers).
void Projdrucken(positions::Position& gezeigt, positions::TTabTabelle& tabelle, const QString& projektdatei,
                 int aktuellerIndex, const ProjektDruckFenster& fenster = {});

} // namespace printing
