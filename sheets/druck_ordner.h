#pragma once
// Printing every position file of the search folder: what the loop takes
// from the main window above the sheets.
// The shell installs the hooks when its main window is made; tests install
// their own. Without a loader the command does nothing.

#include <QList>
#include <QString>

#include <functional>

namespace sheets {

class TForm1;

struct OrdnerDruckHaken {
    std::function<QString()> Suchverzeichnis;
    // The open position windows: a load that makes none (five open) is
    // told apart from one that made a window by comparing the lists.
    std::function<QList<TForm1*>()> Positionsfenster;
    // The main window's LoadPositionFile(datei, quiet).
    std::function<bool(const QString& datei, bool quiet)> PositionLaden;
    // Closes and frees a window the loop made (no close question).
    std::function<void(TForm1* fenster)> FensterFreigeben;
    std::function<void(int maximum)> FortschrittMaximum;
    std::function<void(int wert)> Fortschritt;
    std::function<void(const QString& text)> Statustext;
    // PositionsBefehleFreigeben with the number of open windows.
    std::function<void()> PositionsBefehleFreigeben;
    // Prints one position; empty: PositionDrucken (sheets/druck_auftrag.h).
    std::function<void(TForm1& form, bool direct)> Drucken;
};
void SetzeOrdnerDruckHaken(OrdnerDruckHaken haken);
// The main window's command: loads and prints every position file of the
// search folder through the hooks.
void OrdnerPositionenDrucken();
const OrdnerDruckHaken& OrdnerDruck();

} // namespace sheets
