#pragma once
// Printing a position: the sheets, the print jobs and the state the print
// dialog leaves for them. The sheet routines draw on any TDruckflaeche and
// never know whether it is paper, a PDF, the preview or the page-setup box.

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class TDruckflaeche;
struct DruckSchrift;
}

namespace sheets {

class TForm1;
using platform::DruckSchrift;
using platform::TDruckflaeche;

// What the print dialog has ticked; the sheets and jobs read it. The
// dialog owns the widgets and writes this when it closes with OK.
struct DruckAuswahl {
    bool Kordanberchnungsblatt = true;
    bool kordanzusatzblatt = false;
    bool KordangrafikBlatt = false;
    bool isablatt = false;
    bool DINIECBLATT = false;
    bool kavitationshinweis = true;
    bool antriebsdaten = true;
    int Kopien = 1;
};
DruckAuswahl& Druckauswahl();

// Sibling program's pages cached by the preview (null images when not
// fetched), and the hook that asks the sibling program to put page "p1" or
// "p2" on the clipboard (true when it did; no sibling program answers false).
struct Schwesterseiten {
    std::optional<QImage> Bild1, Bild2;
};
Schwesterseiten& SchwesterBilder();
using DruckBefehl = std::function<bool(const QString& befehl)>;
void SetzeDorvasseDruckBefehl(DruckBefehl befehl);
bool DorvasseDruckBefehl(const QString& befehl);

// The day printed in the page header; tests fix it.
void SetzeDruckDatum(std::function<QString()> heute);
QString DruckDatumText();

// ---- Calculation sheet ----
void DruckeBerechnungsblatt(TForm1& form, TDruckflaeche& canvas, bool freeAfter);
void DruckeSchwesterSeite2(TForm1& form, TDruckflaeche& canvas, bool freeAfter);
void DruckeBitmapSeite(TDruckflaeche& canvas, const QImage& bild);
void DruckeSeitenkopf(TForm1& form, TDruckflaeche& canvas, int& y, int& x0, int& textIndex);
void DruckeErgebnisblock(TForm1& form, TDruckflaeche& canvas, int& y, int& x0, int& textIndex);
bool KavitationsHinweise(TForm1& form);
// Services the valve objects' printed blocks use.
void SchriftFettGross(DruckSchrift& font);
void DruckeAntriebsergebnisse(TForm1& form, TDruckflaeche& canvas, int& y, int& x0, int& textIndex);
// X0 and the starting Y from the position's margins.
int DruckX0(const TForm1& form);
int DruckY0(const TForm1& form);

// ---- Further sheets ----
void DruckeZusatzblatt(TForm1& form, TDruckflaeche& canvas);
bool DruckeDiagrammblatt(TForm1& form, TDruckflaeche& canvas);
bool DruckeEmfVorlage(TForm1& form, TDruckflaeche& canvas, const QString& name);

// ---- Jobs ----
void PositionDrucken(TForm1& form, bool direct);
void OrdnerPositionenDrucken();

} // namespace sheets
