#pragma once
// The position window: one MDI child showing one position record with its
// three operating cases (it holds the record with its valve object,
// valves::TVentilPosition, as one of the record's views, and writes each
// edit back into it). The grids show the record's summary tables, where the
// sheets and the sizing write (an empty cell is "not entered"); a result
// grid's font colour shows the record's result state
// (VentilErgebnisseAktuell, AntriebErgebnisseAktuell: black current, grey
// stale).
//
// One class, its code spread over files by concern: form1_lifecycle.cpp
// (creation, change marking, setters, save and close), form1_widgets.cpp
// (the window's components), form1_editing.cpp (header fields, combos,
// summary grids, editor dispatch), form1_medium.cpp (medium driver and
// result state), form1_captions.cpp (kind combos, medium list),
// form1_relabel.cpp (relabelling after a language change), form1_f2.cpp
// (the valve sizing with the window as its view), form1_ventil.cpp (the
// window as the valve object's window) and posdatei_lesen.cpp (showing
// what a position file read put into the record). What the editors ask of
// the window is its interface TPositionsfenster (editors/positionsfenster.h,
// with the grids, notebooks and the position edit); the shared data-sheet
// routines and the editor base are editors/routinen.h and
// editors/editorbasis.h.

#include "editors/positionsfenster.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace fields {
class TComboBok;
}

namespace editors {
class TGitter;
class TTabNotebook;
class TSeitenKnopf;
} // namespace editors

namespace sheets {

class TForm1 : public editors::TPositionsfenster {
    Q_OBJECT
public:
    // `lauf` is the run state the window starts in: its creator may build it
    // as a position being prepared, so that building it asks nothing.
    explicit TForm1(QWidget* parent = nullptr, const fields::Laufkontext& lauf = {});
    ~TForm1() override;

    // ---- Virtual operations, in their slot order ---------------------
    // A position file could not be read: reports it and releases the window.
    virtual void LadeFehler();
    // Relabels after a language change (empty here).
    virtual void Beschriften();
    // Saves under the current name (untitled: asks for one). True when the
    // position is saved afterwards.
    virtual bool NSpeichern();
    // Saves under a name chosen in the save dialog. True when saved.
    virtual bool SpeichernUnter();
    virtual void Ausdrucken();
    virtual void FormDrucken();
    void setfilename(const QString& name) override;

    // ---- Change notifications ----------------------------------------
    // (All results stale, the position unsaved: the record's Change().)
    // Unsaved only (a unit change, the position and tag numbers).
    void Changeohnegrau() override;
    // Actuator results stale, unsaved.
    void antChange() override;

    // ---- What the window shows of its record (valves::TPositionsAnsicht) --
    void ZeigeErgebnisseVeraltet() override;
    void ZeigeAntriebsergebnisseVeraltet() override;
    void ZeigeVentilergebnisseAktuell() override;
    void ZeigeAntriebsergebnisseAktuell() override;
    void ZeigeGespeichert(bool gespeichert) override;
    void ZeigeSicherheitsfaktor(double wert) override;
    void ZeigeAustrittsgeschwindigkeit(double wert) override;
    void ZeigeKopf() override;
    void ZeigeGelesen() override;
    void ZeigeAntriebsbefehl(bool frei) override;
    void ZeigeZustand(bool flussGeleert) override;
    std::optional<bool> FlussImBlatt() const override;
    void ZeigeRechenstandard(const QString& standard) override;
    void ZeigeKatalog(const QString& katalog) override;
    void ZeigeVentilarten() override;
    void ZeigeAntriebsarten() override;
    void ZeigeRechteSeite(bool zeigen) override;
    void ZeigeTeil(valves::Fensterteil teil, bool an) override;
    void VersetzeKopf(int versatz) override;
    void ZeigeErsteVentilseite() override;
    void GibAntriebsseitenFrei(bool an) override;
    void VerlasseAntriebsseiten() override;
    void PasseGitterEin(positions::Tabelle t, int zeilenhoehe) override;
    void FuelleAntriebsarten() override;
    void BieteAntriebsartAn(const QString& text) override;
    valves::Seitenbindung RechteSeitenbindung() override;
    QWidget* OeffneKatalogEditor(valves::TSpalteAC& spalte) override;
    // The grid-based valve's actuator command.
    void BerechneAntrieb() override { antriebberechnen(); }
    // Whether a position just read puts the keyboard focus on its item
    // number; a window whose user works elsewhere (a project's table view)
    // keeps the focus there.
    virtual bool GelesenNimmtFokus() const { return true; }
    // (The unit system: TPositionsModell::SetzeEinheitensystem.)

    // ---- Drivers ------------------------------------------------------
    // F2: commits an open sheet of the position, then sizes the valve for
    // every complete operating case (form1_f2.cpp).
    void ventilberechnen() override;
    // F3: commits an open sheet of the position, then sizes and chooses
    // the actuator on the record (valves::AntriebAuslegen) and shows the
    // actuator pages.
    void antriebberechnen();

    // ---- What the sizing shows (valves::TDimensionierungsAnsicht) ------
    void WarteCursor() override;
    void CursorZurueck() override;
    void PfeilCursor() override;
    void CursorWiederherstellen() override;
    QWidget* Meldungsfenster() override { return this; }
    void MediumblattAktualisieren(int fall) override;
    void FlashingBefehl(bool frei) override;
    void FlashingdatenZeigen() override;
    bool ProzessblattT1(int fall, QString& text) override;
    void ProzessblattT1Setzen(int fall, const QString& text) override;
    QWidget* Prozessblattfenster() override;
    void SchwesterPanelVerbergen() override;
    void ErgebnisseitenZeigen() override;

    // ---- Plausibility checks of the sizing (form1_f2.cpp) --------------
    // Self-operated volume regulators: vapour and gas drop every case; a
    // liquid case whose outlet pressure is not above the minimum
    // differential pressure drops out.
    void PruefeMindestDifferenzdruck();
    // Vapour: the case's saturation temperature from the medium engine
    // (ts); true when the inlet temperature lies below it.
    bool PruefeDampfTemperatur(int fall);
    // Offers to raise the filled inlet temperatures below saturation to the
    // saturation temperature (after the state became vapour).
    void HebeDampfTemperaturenAn();

    // ---- The valve pages ---------------------------------------------------
    // The frame grows to what its grids need now: their whole texts, or
    // with `nurMindestens` captions whole and values of up to ten digits.
    void RahmenWachsenLassen(bool nurMindestens);
    // The grid that shows a table.
    editors::TGitter* GitterVon(positions::Tabelle t) const;

    // ---- Medium driver and result state ------------------------------
    // Brings the medium data of case `fall` up to date from the medium
    // engine (see form1_medium.cpp for the permission rule).
    void ComputeMediumProperties(QWidget* control, int fall, bool fragen, int modus, bool blattAktualisieren) override;

    // ---- Captions, kind combos, relabelling ---------------------------
    void FillValveKindCombo();
    // The record loads the actuator kinds of its valve kind; the combo
    // shows them (ZeigeAntriebsarten).
    void FillActuatorKindCombo() { Satz().AntriebsartenLaden(); }
    void RelabelMediumNames();
    // Refills MediumCBox from the medium selection list (objects: numbers).
    void FuelleMediumCBox();

    // ---- Editing --------------------------------------------------------
    // Opens the editor of a summary grid / page button (when the catalog,
    // design and standard allow it); opening alone changes nothing.
    void OeffneEditor(editors::EditorArt art) override;
    // The process page action: process page, prodagrid (1,1), its editor.
    void ProzessSeiteOeffnen();
    void MediumCBoxChange();
    // The combo's activation: a medium chosen from its list or by its keys
    // is taken at once; one the combo commits as its focus goes (its inline
    // completion matched an entry) is no choice (see the definition).
    void MediumCBoxAktiviert();
    void MediumCBoxEnter();
    void MediumCBoxExit();
    void zustandcboxChange();
    void ventilbauformcboxChange();
    void antriebbauformcboxChange();
    void einsatzbercboxChange();
    // A double click on the column pages (their tabs or a page's free
    // area): the active page's column opens its editor, as a double click
    // on its grid does.
    void ControlSeiteMouseDown();
    void poseditExit();
    void messeditExit();
    // A click on the item number's caption: the print preview of the
    // position, as the main window's preview command shows it.
    void posnrlClick();

    // ---- Life ---------------------------------------------------------
    // Activation: re-applies the window's settings so that the main
    // window's indicators and Position menu show them, offers the flashing
    // command while a case of it flashes and clears the flashing data of
    // the cases that do not.
    void FormActivate();
    // The close question; true when the window may close (and then it is
    // released by its container).
    virtual bool FormCloseQuery();
    // Nothing of the window is unsaved (what the saved indicator and the
    // main window's close question ask).
    virtual bool IstGespeichert() const { return Satz().Gespeichert; }
    // A position is shown (a project window between its rows shows none,
    // and the position commands are off).
    virtual bool ZeigtPosition() const { return true; }
    // The window is a position file of its own, named after its item
    // number (a project row is none: its name is the row's title).
    virtual bool HatEigeneDatei() const { return true; }
    // Takes the focus from the focused control and gives it back, so that
    // its exit handler stores its text.
    void CommitFocusedControl() override;
    // Writes the position into a file with the position-file writer;
    // false, with the writer's message shown, when it failed.
    virtual bool SpeichereDatei(const QString& dateiname, bool alsVorlage);
    // The file the window holds: the one it was read from or last saved to,
    // while the window still bears its name (empty: none; a new position's
    // name is only proposed). Opening that file again brings this window to
    // the front instead of reading it into a second one.
    QString GehalteneDatei() const;
    // The window was read from `datei`.
    void DateiGelesen(const QString& datei) { quelldatei_ = datei; }
    // The search folder of the run, which Save As with the position filter
    // writes to the settings (the main window installs it; empty: nothing
    // is written).
    static void SetzeSuchordner(std::function<QString()> suchordner);
    // Whether a window other than `fragender` holds `datei` (the main
    // window installs it; without it no other window holds anything).
    using DateiHalter = std::function<QWidget*(const QString& datei, const QWidget* fragender)>;
    static void SetzeDateiHalter(DateiHalter halter);
    // Brings a window the halter named to the front (the main window's way
    // of opening a file that is open).
    using NachVorn = std::function<void(QWidget* fenster)>;
    static void SetzeNachVorn(NachVorn nachVorn);

    // ---- Components (objectName = member name; the grids, notebooks and
    // posedit are TPositionsfenster's) -----------------------------------
    QFrame* PanelAlles = nullptr;
    QLineEdit* messedit = nullptr;
    fields::TComboBok* MediumCBox = nullptr;
    QComboBox* zustandcbox = nullptr;
    QComboBox* ventilbauformcbox = nullptr;
    QComboBox* antriebbauformcbox = nullptr;
    QComboBox* einsatzbercbox = nullptr;
    QLabel *posnrl = nullptr, *messnrl = nullptr, *mediuml = nullptr, *zustandl = nullptr,
           *ventilbauforml = nullptr, *antriebbauforml = nullptr, *einsatzberl = nullptr;
    editors::TSeitenKnopf *kopfdp = nullptr, *prozessdp = nullptr, *mediumsdp = nullptr, *ventd1l = nullptr,
                 *ventd2l = nullptr, *rohrdl = nullptr, *antdal = nullptr, *ergebnis1l = nullptr,
                 *ergebnis2l = nullptr, *ergebnis3l = nullptr, *ergebnis4l = nullptr;
    QFrame* antpanel = nullptr;
    QFrame* ergebnis3panel = nullptr;
    QFrame* ergebnis4panel = nullptr;
    QFrame* ventil2panel = nullptr; // blocks the valve-2 page while visible
    QTabWidget* RechteSeite = nullptr;
    // The valve, pipe and actuator grids' pages with their buttons: hidden
    // while the valve's own columns hold its data (a rotary valve).
    QWidget* Datenseiten = nullptr;
    QLabel* DomDRUXPanel = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;

    // The cover Panel1 over the sheets while no position is shown (a project
    // window between its rows): shown and hidden here, and what the window
    // asks instead of the panel's visibility.
    void Verdecken(bool an);
    bool Verdeckt() const { return verdeckt_; }

    // The sibling button's rule: asks the main window through
    // speedExtraFreigeben.
    void speedExtraRegel();

signals:
    // The saved flag was set (the main window's indicator gespanz).
    void gespeichertGeaendert(bool gespeichert);
    // Indicator values of this window (kvsfanz, maxv2anz, rechstandardl,
    // databasel).
    void sicherheitsfaktorGeaendert(double wert);
    void austrittsgeschwindigkeitGeaendert(double wert);
    void rechenstandardGeaendert(const QString& standard);
    void katalogGeaendert(const QString& katalog);
    // The state of matter was set (noise-standard menu caption 8-3 / 8-4).
    void zustandGeaendert(int zustand);
    // The sibling hand-off button SpeedExtra.
    void speedExtraFreigeben(bool frei);
    // "..." chosen in the medium list: open the media window.
    void mediumFensterOeffnen();
    // The actuator command (antriebberechnungss, Antriebberechnen1).
    void antriebBerechnenFreigeben(bool frei);
    // Whether a position is shown changed (ZeigtPosition).
    void positionGezeigt(bool gezeigt);

protected:
    // The question whether the changes of `name` (the window's caption, a
    // project's file) are to be saved before the window closes: yes saves
    // through `speichern` (false: it failed or was cancelled), no drops them
    // through `verwerfen`, cancel keeps the window. True when the window may
    // close.
    bool SpeichernVorDemSchliessen(const QString& name, const std::function<bool()>& speichern,
                                   const std::function<void()>& verwerfen);
    // Before a save under a chosen name: true when `ziel` does not exist or
    // the user lets it be replaced (asked in the interface's language, with
    // the save dialog's help context).
    bool ErsetzenErlaubt(const QString& ziel, int hilfekontext);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Set where the cover and the pages' locks are shown or hidden, so that
    // saving and the page vetoes never read a widget's visibility.
    bool verdeckt_ = false;
    // Set while CommitFocusedControl leaves the focused field: its exit runs
    // at once, since a save or close reads what it commits.
    bool ausgangSofort_ = false;
    bool ventil2Gesperrt_ = false;
    bool antriebGesperrt_ = false;
    bool antriebsergebnisGesperrt_ = false;
    // The file the window was read from or last saved to (GehalteneDatei).
    QString quelldatei_;

    void baueKomponenten();
    void verbindeHandler();
    void fokusFarben(QWidget* w, bool an);
    void gridDoppelklick(editors::TGitter* grid);
    void seitenKnopfKlick(editors::TSeitenKnopf* knopf);
    void seitenKnopfDoppelklick(editors::TSeitenKnopf* knopf);
};

// Relabels an open position window for the loaded language: page buttons,
// labels, grid captions, combo items, medium name and (for catalog "Frei"
// and a language other than the one the position was written in) the coded
// cells. Selections, result state and saved flag stay. While a position is
// read (its Lauf.WirdGeladen) the valve object, the window's own
// relabelling and the indicators are left alone (form1_relabel.cpp).
void RelabelPositionWindow(TForm1& form);

// Keeps a window frame inside the area of the widget that holds it: a frame
// larger than the area shrinks to it, one reaching past its right or lower
// edge moves back in (never past the top left).
void ImBereichHalten(QWidget* rahmen);

} // namespace sheets
