#pragma once
// Printing every position file of the search folder: what the loop takes
// from the main window above the sheets. Each file is read into a record of
// its own; no window is made.
// The shell installs the hooks when its main window is made; tests install
// their own. Without a search folder the command does nothing.

#include <QString>

#include <functional>

namespace positions {
class Position;
}

namespace sheets {

struct OrdnerDruckHaken {
    std::function<QString()> Suchverzeichnis;
    // The main window's title, which names the print jobs.
    std::function<QString()> Titel;
    std::function<void(int maximum)> FortschrittMaximum;
    std::function<void(int wert)> Fortschritt;
    std::function<void(const QString& text)> Statustext;
    // PositionsBefehleFreigeben with the number of open windows.
    std::function<void()> PositionsBefehleFreigeben;
    // Prints one record (its print dialog unless `direct`); empty:
    // PositionDrucken (sheets/druck_auftrag.h).
    std::function<void(positions::Position& satz, bool direct)> Drucken;
};
void SetzeOrdnerDruckHaken(OrdnerDruckHaken haken);
// The main window's command: reads and prints every position file of the
// search folder.
void OrdnerPositionenDrucken();
const OrdnerDruckHaken& OrdnerDruck();

} // namespace sheets
