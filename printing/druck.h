#pragma once
// Printing a position record: the sheets, the print job and the state the
// print dialog leaves for them. The sheet routines draw a position record
// (with or without its window) on any TDruckflaeche and never know whether
// it is paper, a PDF, the preview or the page-setup box. Nothing here knows
// the window: the print dialogs and the preview are in
// printing/druckdialog_widgets.h and printing/druckvorschau_widgets.h, the
// window's print commands in sheets/druck_auftrag.h and
// sheets/druck_ordner.h.

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace platform {
class TDruckflaeche;
struct DruckSchrift;
}

namespace positions {
class Position;
}

namespace printing {

using platform::DruckSchrift;
using platform::TDruckflaeche;

// What the print dialog has ticked; the window's jobs hand it to the sheets.
// The dialog owns the widgets and writes this when it closes with OK.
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
// With sibling data the sibling program's first page takes the sheet's
// place. When the sibling program gives no page, the row prints as this
// sheet when it holds a state of matter and a case with flow and inlet
// pressure; otherwise the page names the tag and says why it holds nothing
// else (the sibling's page 2 likewise says why it is empty).
void DruckeBerechnungsblatt(const positions::Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& canvas,
                            bool freeAfter);
// Whether the sibling data bring a second page: status 2, or sibling data
// whose noise reduction has one. SchwesterStatusAktualisieren gives such a
// position status 2 (the jobs do before they print).
bool SchwesterSeite2(const positions::Position& pos);
void SchwesterStatusAktualisieren(positions::Position& pos);
void DruckeSchwesterSeite2(TDruckflaeche& canvas, bool freeAfter);
void DruckeBitmapSeite(TDruckflaeche& canvas, const QImage& bild);
void DruckeSeitenkopf(const positions::Position& pos, TDruckflaeche& canvas, int& y, int& x0, int& textIndex);
void DruckeErgebnisblock(const positions::Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& canvas, int& y,
                         int& x0, int& textIndex);
bool KavitationsHinweise(const positions::Position& pos, const DruckAuswahl& auswahl);
// The valve object's block: the field-object valves draw their own with
// the sheet's services, the grid-based valve's comes from the position's
// tables.
void DruckeVentilblock(const positions::Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& canvas, int x0,
                       int& y);
// Services the valve objects' printed blocks use.
void SchriftFettGross(DruckSchrift& font);
void DruckeAntriebsergebnisse(const positions::Position& pos, TDruckflaeche& canvas, int& y, int& x0,
                              int& textIndex);
// X0 and the starting Y from the position's margins.
int DruckX0(const positions::Position& pos);
int DruckY0(const positions::Position& pos);
// The program's logo in the page header ("kordanpunkt").
QImage KordanpunktLogo();
// The short symbols of the printed valve blocks (KurzTexte, entries from
// 1). No language file carries them, so the program has its own; tests
// may install numbered ones.
void SetzeKurzTexte(std::function<QString(int)> texte);
QString KurzText(int n);

// ---- Further sheets ----
void DruckeZusatzblatt(const positions::Position& pos, TDruckflaeche& canvas);
// The diagram sheet: the page header and the valve's characteristic. False,
// and nothing drawn, without current results, for a regulator or sibling
// data, or when no chart can be drawn (see Druckdienste::diagramm).
bool DruckeDiagrammblatt(const positions::Position& pos, TDruckflaeche& canvas);
// Plays the template `name` onto the page with its keys filled in.
bool DruckeEmfVorlage(const positions::Position& pos, TDruckflaeche& canvas, const QString& name);
// The replacement texts of a template whose text records hold `texte` (in
// record order): a key in braces gives the language line ("{L643}") or the
// position's value it names ("{q:2}" case 2 of a case row, "{q}" its unit,
// "{q:name}" its caption, "{messnr}"), a blank where there is nothing to
// show; any other text gets an empty entry and is drawn as stored.
QStringList EmfVorlagenErsatz(const positions::Position& pos, const QStringList& texte);
// Whether DruckeEmfVorlage finds the template `name` (without ".emf"): in
// the template folder, else in the program's "vor" folder, either without
// regard to case.
bool EmfVorlageVorhanden(const QString& name);

// ---- Jobs ----
// The printer the print dialog chose. Paper printers get `Kopien` as their
// copy count; a PDF is one file and ignores it. The paper and its
// orientation come from the printer set-up (DruckerEinrichtung in
// printing/druckdialog_widgets.h); until the user chose there, a printer
// keeps its own paper and a PDF is A4, upright.
struct DruckerWahl {
    QString Drucker; // the printer's name; empty: the system's default printer
    bool Pdf = false;
    QString PdfDatei; // chosen in the dialog; empty: the position's name with ".pdf"
    int Kopien = 1;
    QPageSize Papier; // invalid: not chosen
    QPageLayout::Orientation Ausrichtung = QPageLayout::Portrait;
};
DruckerWahl& Druckerwahl();
// Makes the printer of a document (`pdfDatei` is the output file when the
// choice is a PDF): a QPrinter or a QPdfWriter. Tests install one that
// writes PDFs into a folder of their own; empty: the printers of
// Druckdienste. Returns the previous factory.
using DruckerFabrik =
    std::function<std::unique_ptr<QPagedPaintDevice>(const DruckerWahl& wahl, const QString& pdfDatei)>;
DruckerFabrik SetzeDruckerFabrik(DruckerFabrik fabrik);
// Null when there is no such printer. The printer has the paper and
// orientation of `wahl` when the printer set-up chose them.
std::unique_ptr<QPagedPaintDevice> NeuerDrucker(const DruckerWahl& wahl, const QString& pdfDatei);
// Readies a new printer for a document: its title, the page's corner as
// the origin the sheets measure from, and (paper) the copies.
void DruckerEinrichten(QPagedPaintDevice& drucker, const QString& titel, int kopien);

// What printing takes from Qt's print system and its charts, both of which
// bring Qt Widgets: printing_widgets installs them when its program starts.
// Without them (a program without widgets) a PDF is written by QPdfWriter,
// paper has no printer, and the diagram sheet is left out.
struct Druckdienste {
    // The system's printers (a QPrinter for paper and PDF).
    DruckerFabrik drucker;
    // Readies a printer the factory made that is no QPdfWriter.
    std::function<void(QPagedPaintDevice& drucker, const QString& titel, int kopien)> einrichten;
    // Draws the position's characteristic into `rahmen`; false when it
    // cannot (no widget application).
    std::function<bool(const positions::Position& pos, QPainter& maler, const QRectF& rahmen)> diagramm;
};
// Returns the services installed before.
Druckdienste SetzeDruckdienste(Druckdienste dienste);

// Whether printing the actuator data of a position asks first: a standard
// design whose actuator the program sizes (F3 is on for it) and whose
// actuator results are stale. A rotary valve's actuator is never sized, so
// its results can never be current and nothing is asked.
bool AntriebsergebnisseVeraltet(const positions::Position& pos);

// Prints the sheets `auswahl` ticks of a position, `auswahl.Kopien` times,
// on the printer of `wahl` (`titel` names a paper document, `pdfDatei` is
// the PDF). Asks before a calculation sheet with stale results and leaves
// out the extra sheet without current ones.
void DruckePosition(const positions::Position& pos, const DruckAuswahl& auswahl, const DruckerWahl& wahl,
                    const QString& titel, const QString& pdfDatei);
// The same into a run already open: its sheets follow those printed
// before, into the same PDF (the positions of a folder print).
class TDruckauftrag;
void DruckePosition(const positions::Position& pos, const DruckAuswahl& auswahl, TDruckauftrag& auftrag);

// The frame of the print jobs of one printing run. A sheet is recorded
// first and reaches the printer only when it drew without an error, so a
// failing sheet leaves no half page: its error is shown (MeldungsTexte 583
// to 585) and the next sheet still prints. Into a PDF every sheet of the
// run goes as the next page of one file (written when the run ends); on
// paper each sheet is a document of its own.
class TDruckauftrag {
public:
    TDruckauftrag(const DruckerWahl& wahl, QString titel, QString pdfDatei);
    ~TDruckauftrag();
    TDruckauftrag(const TDruckauftrag&) = delete;
    TDruckauftrag& operator=(const TDruckauftrag&) = delete;

    // Prints one sheet (NeueSeite inside it starts the sheet's next page);
    // false when it failed.
    bool Blatt(const std::function<void(TDruckflaeche&)>& zeichne);
    // Pages that reached the printer so far.
    int Seiten() const;
    // Names the paper documents of the sheets that follow (a PDF keeps the
    // title it was opened with).
    void SetzeTitel(const QString& titel);

private:
    struct Daten;
    std::unique_ptr<Daten> d;
};

} // namespace printing
