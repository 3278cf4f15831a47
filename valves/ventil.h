#pragma once
// The valve object of a position and its data-sheet columns. Every position
// window owns one valve object, the root of its field-object tree; its class
// decides which data sheets the position shows and how its values reach the
// calculation. ErzeugeVentilObjekt is the only place that builds one, and
// it picks the class through one table by design index.
//
// The valve family talks to its position through TVentilFenster, which the
// position record (TVentilPosition, valves/ventilposition.h) answers from
// itself, passing what is to be shown on to its views (valves/ sits below
// the window's folder).

#include "fields/felder.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <type_traits>

namespace fields {
struct Laufkontext;
}
namespace positions {
class Position;
struct Rechenzellen;
enum class Tabelle;
} // namespace positions

class QFont;
class QPainter;
class QPalette;
class QRect;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace platform {
class IniFile;
class TDruckflaeche;
struct DruckSchrift;
}

namespace fields {
class TPositionsModell;
class TPFeldComboVary;
class TDNFeld;
class TPNFeld;
class TKvsFeld;
}

namespace positions {
struct Rechenzellen;
}

namespace valves {

using positions::Rechenzellen;

class TSpalteAC;

// The parts of the position window that the valve pages show or hide.
enum class Fensterteil {
    Einsatzbereich,         // the application-range combo and its label
    Ventil2Sperre,          // the panel over valve page 2
    AntriebSperre,          // the panel over the actuator page
    Ventil2Gitter,          // the grid of valve page 2
    AntriebGitter,          // the actuator grid
    AntriebsergebnisGitter, // both actuator result grids
    AntriebsergebnisSperre, // the panel over the actuator results
    Datenseiten,            // the valve, pipe and actuator grids' pages and their buttons
};

// The page control the data-sheet columns put their pages on. The window
// makes it from its widget (the widget library), which installs how columns
// build their pages; a position with no window has none.
class Seitenbindung {
public:
    Seitenbindung() = default;
    Seitenbindung(QTabWidget* seiten); // implicit: a page control converts to its binding
    explicit operator bool() const { return !objekt_.isNull(); }
    QTabWidget* data() const;
    QTabWidget* operator->() const { return data(); }

private:
    QPointer<QObject> objekt_;
};

// What the valve family asks of its position window: the position record
// it works on, and named operations for what the window shows. The view
// operations have empty defaults, so that a position without a window (a
// batch run) and a window which does not show a part yet still build their
// valve.
class TVentilFenster {
public:
    virtual ~TVentilFenster() = default;

    virtual positions::Position& Position() = 0;

    // Design index (TForm1.BauformIndex) and catalog field (TForm1.Katalog).
    virtual int& BauformIndexWert() = 0;
    virtual QString KatalogWert() const = 0;
    // The INI object of the read in progress (null when none).
    virtual platform::IniFile* IniObjektWert() const = 0;
    // TForm1.GrenzGeschwFluessig, m/s.
    virtual void SetzeGrenzGeschwFluessig(double mProS) = 0;

    // Keeps the position's values in the scratch project table across a
    // class change.
    virtual void SicherePositionInTabelle() {}
    // UpdateVelocityLimit and UpdateKvsSafetyFactor after a valve was built.
    virtual void GrenzwerteAktualisieren() {}

    // ---- Grid-based valve (TKompatibel), the window's widgets ----
    // Hides or shows the right-hand page of field columns.
    virtual void RechteSeiteZeigen(bool) {}
    // Unit indexes from the position snapshot (a missing key gives 0).
    virtual void KompatibelEinheitenLesen() {}
    // Refills the actuator-kind combo and selects its first entry.
    virtual void AntriebsartenFuellen() {}
    // Lays out the valve grids and the result captions for the design.
    virtual void VentilGridsBeschriften() {}
    // The actuator kind chosen becomes the position's: its code and its
    // design (the valve lays out the page for it).
    virtual void AntriebsartGewechselt() {}
    // Reads the grids into the calculation inputs (codes and unit
    // conversions).
    virtual void KompatibelDllWerteSetzen() {}
    // Writes the pipe and actuator sections through the position writer.
    virtual void KompatibelSpeichern() {}
    // The position window's actuator sizing.
    virtual void AntriebBerechnen() {}

    // ---- What the window shows ----
    virtual void TeilZeigen(Fensterteil, bool) {}
    // Moves the header's controls by `versatz` pixels from their places
    // (the regulators' header is 10 pixels higher).
    virtual void KopfVersetzen(int /*versatz*/) {}
    // Shows the first valve page when the second one is shown.
    virtual void ErsteVentilseiteZeigen() {}
    // Switches the pages of a pneumatic actuator (valve page 2, the actuator
    // page and the actuator results) on or off.
    virtual void AntriebsseitenFreigeben(bool /*an*/) {}
    // A notebook that shows one of those pages (valve page 2, the actuator
    // page, the actuator results) goes to its first page.
    virtual void AntriebsseitenVerlassen() {}
    // The grid of a table gets the height of its rows at `zeilenhoehe` and
    // shows.
    virtual void GitterEinpassen(positions::Tabelle, int /*zeilenhoehe*/) {}
    // The actuator-kind combo offers `text` alone and selects it.
    virtual void AntriebsartAnbieten(const QString& /*text*/) {}

    // ---- Field-object valves ----
    // The right-hand page control that receives the column pages.
    virtual Seitenbindung RechteSeiteWidget() { return {}; }
    // The calculation cells the valve writes its inputs into (null: none).
    virtual Rechenzellen* ZellenDerPosition() { return nullptr; }
    // The plug-kind text (TForm1.KegelArt: "pb", "vp", ...).
    virtual QString KegelArtText() const { return {}; }
    // Clears the position's results (ClearPositionResults).
    virtual void PositionsergebnisseLoeschen() {}
    // Captions of the second result grid.
    virtual void Ergebnis2GridBeschriften() {}
    // Enables or disables the main window's actuator command and sets the
    // position's actuator-calculation flag with it.
    virtual void AntriebsbefehlFreigeben(bool) {}
    // Entry n (from 1) of the language's data captions and result captions
    // (DatenblattTexte, ErgebnisTexte); empty when not installed.
    virtual QString DatenblattText(int) const { return {}; }
    virtual QString ErgebnisText(int) const { return {}; }

    // ---- Catalog valve ----
    // Opens the configuration editor over a component column (a new one
    // each time, replacing the one open) and gives the control that has
    // its focus, so that a typed key can follow; null without a window.
    virtual QWidget* KatalogEditorOeffnen(TSpalteAC& /*spalte*/) { return nullptr; }
};

// What the printed calculation sheet lends the valve object's block: the
// header texts of the valve design, the sheet's heading font, its labels,
// the print choices, the actuator-results block, and the grid-based
// valve's block, which the sheet draws from the position's tables. The
// sheet implements it over the position record, so a position prints with
// or without its window.
class TDruckDienste {
public:
    virtual ~TDruckDienste() = default;

    // The valve-design choice's caption and text ("" while none is chosen).
    virtual QString BauformBeschriftung() const = 0;
    virtual QString BauformText() const = 0;
    // The bold heading font.
    virtual void SchriftFettGross(platform::DruckSchrift& font) const = 0;
    // Entry n (from 1) of the printed-sheet labels.
    virtual QString DruckText(int n) const = 0;
    // Entry n of the short symbols of the printed valve blocks.
    virtual QString KurzText(int n) const = 0;
    // A text at (x, y) kept within `breite` of its column: one too wide is
    // drawn in a smaller face.
    virtual void TextIn(platform::TDruckflaeche& canvas, int x, int y, const QString& text, int breite) const = 0;
    // A value in the column at `x` beside its label, which ends at
    // `labelEnde`: one too wide for the room up to `rechts` moves left
    // towards the label, then is drawn smaller.
    virtual void WertIn(platform::TDruckflaeche& canvas, int labelEnde, int x, int rechts, int y,
                        const QString& text) const = 0;
    // Whether the print choices ask for the actuator data.
    virtual bool Antriebsdaten() const = 0;
    // Whether the position's actuator is sized (its results current).
    virtual bool AntriebAusgelegt() const = 0;
    // The actuator-results block (moves y only).
    virtual void Antriebsergebnisse(platform::TDruckflaeche& canvas, int x0, int& y, int textIndex) const = 0;
    // The grid-based valve's block: valve, pipe and actuator rows from the
    // position's tables; moves y.
    virtual void KompatibelDaten(platform::TDruckflaeche& canvas, int x0, int& y) const = 0;
};

// A data-sheet column: a page of the right-hand page control holding a
// two-column grid (captions or unit fields left, values right) that the
// column draws from its fields. It owns its fields: field i is component i.
// A double click, Enter or a typed character opens the popup editor over it
// (when one is installed, see TSpaltenEditor).
class TSpalte : public fields::TSpalteBasis {
public:
    explicit TSpalte(fields::TBasisFeld* owner);
    ~TSpalte() override;

    // The tab page (not owned; hidden, for reuse, when the column goes) and
    // the page control (set by the creator).
    QPointer<QWidget> Seite;
    Seitenbindung Seiten;
    // Caption text number of the page.
    int Beschriftung = 0;
    // The grid must be rebuilt.
    bool NeuAufbauen = false;

    // Sets the caption and creates the column's fields.
    virtual void CreateAlleFelder() {}
    // Puts field i in row i: column 1 the field, column 0 its companion.
    virtual void FelderInsGitter();
    // Rebuilds when marked, else refreshes the controls of the open editor.
    virtual void Aktualisieren();
    // Rows of the grid: one per field here.
    virtual int GitterZeilen() const { return ComponentCount(); }
    void BeschriftenSelbst() override;
    // The tab caption: the text of Beschriftung.
    virtual QString Reitertext() const;

    // Takes a hidden page of the page control (or a new one) with its grid,
    // fills and sizes the grid and shows the tab.
    void Aufbauen();
    // Opens the popup editor on this column (the one editor of the run);
    // does nothing while no editor is installed.
    virtual void EditorOeffnen();
    // The grid of the page (null before Aufbauen).
    QTableWidget* Tabelle() const;

    // Creates a field of class F with field number `feldnummer` in this
    // column and its companion of class B (a caption or unit companion, or
    // none when B is void); the field's Kennung becomes `kennung`.
    template <class F, class B = void>
    F* NeuesFeld(int feldnummer, int kennung = 0)
    {
        Tag = feldnummer;
        auto* feld = new F(this, feldnummer);
        feld->Kennung = kennung;
        if constexpr (!std::is_void_v<B>)
            feld->Begleitfeld = new B(feld);
        NeuAufbauen = true;
        return feld;
    }

    // The object of a grid cell: a field (or companion) of this column, or
    // a language text number (1 to 2999) for a fixed caption; an object
    // that is no longer in the column reads as none.
    struct Zellobjekt {
        fields::TPosFeld* feld = nullptr;
        int textnummer = 0;
    };
    Zellobjekt ObjektIn(int spalte, int zeile) const;
    // True when `feld` is one of this column's objects (a field, its
    // companion or one of its parts), compared by address only.
    bool Enthaelt(const fields::TBasisFeld* feld) const;
    // Puts a language text number in a cell (a fixed caption).
    void SetzeText(int spalte, int zeile, int textnummer);

    // Draws one cell (the grid's delegate calls it).
    void ZelleZeichnen(QPainter& painter, int spalte, int zeile, const QRect& rect, bool ausgewaehlt);
    // The face a cell text is drawn in: the grid's font, or "Arial Narrow"
    // (condensed) when the text is wider than the cell.
    static QFont ZellSchrift(const QFont& basis, const QString& text, int zellbreite);
    // A cell's ground in the grid's colours (selected, caption or plain),
    // the pen set for its text and the painting clipped to the cell.
    static void ZellGrundMalen(QPainter& painter, const QPalette& pal, const QRect& rect, bool ausgewaehlt,
                               bool fest);

    // Grid key handlers: a typed character opens the editor and goes to its
    // active control; Enter opens the editor.
    void TasteGedrueckt(const QString& zeichen);
    void TasteUnten(int taste);

    // Owns the grid's delegate and connections; freed with the column.
    QPointer<QObject> Verbindung;

private:
    // The object of each cell, by row: column 0 and 1. A field's address,
    // or a text number up to kHoechsteTextnummer; 0 for none.
    std::vector<std::array<quintptr, 2>> zellen_;
};

class TSpaltenEditor;

// What the widget library does for a column on a page control: builds and
// hides its page and grid, captions its tab and refreshes the open editor's
// controls. Installed with the first Seitenbindung made from a widget.
class SpaltenAnsicht {
public:
    virtual void Aufbauen(TSpalte& spalte) const = 0;
    virtual void Abbauen(TSpalte& spalte) const = 0;
    virtual void Beschriften(TSpalte& spalte) const = 0;
    virtual void SteuerelementeAuffrischen(TSpalte& spalte, TSpaltenEditor& editor) const = 0;

protected:
    ~SpaltenAnsicht() = default;
};
void SetzeSpaltenAnsicht(const SpaltenAnsicht* ansicht);

// The popup editor over a column, as the column sees it. The editor is a
// window of the editor layer above this one, which installs it at start
// (SetzeSpaltenEditor); with none installed a column opens no editor.
class TSpaltenEditor {
public:
    // The column shown, or null once it went.
    virtual TSpalte* Spalte() const = 0;
    // The column goes away: the editor only closes.
    virtual void SpalteVerloren() = 0;
    // Builds (or rebuilds) the controls from the column.
    virtual void FormUpdate() = 0;
    // The control that got the focus when the editor was built.
    virtual QWidget* AktivesSteuerelement() const = 0;
    // The editor's window.
    virtual QWidget* Fenster() = 0;

protected:
    ~TSpaltenEditor() = default;
};

// What the editor layer installs: the open editor of the run, and the
// opener. `oeffnen` opens the editor over a column; an editor open over
// another column commits and closes first, or stays (a help or message
// window is over it) and none opens.
struct SpaltenEditorHaken {
    TSpaltenEditor* (*offen)() = nullptr;
    void (*oeffnen)(TSpalte& spalte) = nullptr;
};
// Installs the editor (an empty hook removes it).
void SetzeSpaltenEditor(SpaltenEditorHaken haken);
// The open editor when it shows `spalte`, else null.
TSpaltenEditor* EditorUeber(const TSpalte& spalte);

// Frees the field when set (leaving the pointer null) and marks its column
// for rebuilding.
template <class F>
void FeldEntfernen(F*& feld)
{
    if (!feld)
        return;
    if (auto* spalte = dynamic_cast<TSpalte*>(feld->Owner()))
        spalte->NeuAufbauen = true;
    delete feld;
    feld = nullptr;
}

// The valve column (caption 209; a further valve column 243).
class TVentil1 : public TSpalte {
public:
    using TSpalte::TSpalte;
    static constexpr int kBeschriftung = 209;
    static constexpr int kBeschriftungWeitere = 243;
    // A column takes fields while it holds this many or fewer.
    static constexpr int kFelderJeSpalte = 10;

    void CreateAlleFelder() override;

    // Creates the field in this column while it holds ten or fewer fields,
    // else in the next valve column of the valve (created right after this
    // one, caption 243, when there is none): eleven fields a column.
    template <class F, class B = void>
    F* Dazu12(int feldnummer, int kennung = 0)
    {
        return NaechsteFreieSpalte()->template NeuesFeld<F, B>(feldnummer, kennung);
    }

    // A packing, sealing or balancing field with its friction value (field
    // `reibnummer`, shown in parentheses and edited beside the list), by
    // Dazu12.
    fields::TMitReib* DazuReib(int feldnummer, int reibnummer);

private:
    TVentil1* NaechsteFreieSpalte();
};

// The actuator column (caption 244) and the pipe column (caption 210).
class TAntrieb : public TSpalte {
public:
    using TSpalte::TSpalte;
    static constexpr int kBeschriftung = 244;
    void CreateAlleFelder() override;
};

class TRohr : public TSpalte {
public:
    using TSpalte::TSpalte;
    static constexpr int kBeschriftung = 210;
    void CreateAlleFelder() override;
};

// The fields a valve is asked for by kind (TVentil::Datenfeld): those of
// the field-object valves that the sheets, exports and diagrams read.
enum class Ventilfeld {
    DN,
    PN,
    Werkstoff,
    Geraeuschminderung,
    KVs,
    Iso,
    SitzWerk,
    KegelWerk,
    InnenteileWerk,
    KL,
    FLR,
    Hub,
    Stopfb,
    Dichtk,
    Leckagekl,
    Oberteil,
    p1max,
    t1max,
    AntriebsTyp,
    SicherheitsSt,
    MembranF,
    StellDruckB,
};

// The abstract valve. Built only by ErzeugeVentilObjekt, which runs
// Erstellen once the object is in its place.
class TVentil : public fields::TVentilBasis {
public:
    explicit TVentil(TVentilFenster& fenster);

    TVentilFenster& Fenster() const { return fenster_; }
    // The run state of the valve's position.
    fields::Laufkontext& Lauf() const;

    // The valve's own operations beyond the tree walk (empty here).
    virtual void CreateSpaltenUsw() {}
    virtual void Auswahl() {}
    virtual void Antriebberechnen() {}
    // Prints the valve's data block on the calculation sheet at origin x0
    // (0.1 mm, rows at -(y + offset)) with the sheet's `dienste` and moves y
    // past it; none here.
    virtual void VentilDatenDruck(const TDruckDienste& /*dienste*/, platform::TDruckflaeche& /*canvas*/, int /*x0*/,
                                  int& /*y*/)
    {
    }

    // ---- What the valve's class answers, so that no caller needs to know it ----
    // Its data live in the position window's grids (the designs 0 to 7),
    // not in field objects of its own.
    virtual bool DatenInGittern() const { return false; }
    // A rotary valve: its travel field holds the rated opening angle.
    virtual bool IstDrehventil() const { return false; }
    // The catalog valve, whose columns are the components of an article.
    virtual bool IstKatalogventil() const { return false; }
    // Its limits p1max, p2min and t1max are fields of its own, not the
    // actuator sheet's values.
    virtual bool EigeneGrenzwerte() const { return false; }
    // The valve's field of that kind; null where it has none (not yet, or
    // never in its class).
    virtual fields::TPosFeld* Datenfeld(Ventilfeld) const { return nullptr; }

    // With an INI object: makes it the tree's source and lets every field
    // read its keys. Null does nothing.
    void LadeAusIni(platform::IniFile* ini);
    // Refreshes every column the valve owns (over a copy of the list, since
    // a refresh may change it).
    void SpaltenAktualisieren() override;

    // The constructor's steps after the object is the position's valve:
    // velocity limit 5 m/s, columns, reading, NachLaden, takeover refresh,
    // column refresh, limits, Tag 1. The position's VentilImAufbau is set
    // while they run.
    void Erstellen();

private:
    TVentilFenster& fenster_;
};

// The position's valve object (null when it has none).
TVentil* VentilVon(fields::TPositionsModell& pos);
const TVentil* VentilVon(const fields::TPositionsModell& pos);

// The actuator command follows the design and the actuator kind.
void AntriebsbefehlRichten(TVentilFenster& fenster);
// The grid-based valves' AntBaufC: the main progress bar steps by one, the
// actuator kind chosen becomes the position's, the actuator page and
// command follow it.
void AntriebsseiteRichten(TVentilFenster& fenster);

// The selection step of the grid-based valves: the chosen valve taken over,
// the pipe following its size.
void KompatibelAuswahl(positions::Position& pos);

// The grid-based valve of the designs 0 to 7: its data live in the position
// window's grids; each operation asks the window to do its part.
class TKompatibel : public TVentil {
public:
    using TVentil::TVentil;

    void CreateSpaltenUsw() override;
    void BeschriftenSelbst() override;
    void AntBaufC() override;
    void SetzeDllWerte() override;
    void SpeichernSelbst() override;
    // Completes the chosen valve in the record (free catalog), sets the
    // largest admissible Kvs per DN (0.01667 DN^2) and proposes the pipe
    // data; incomplete pipe data end every case.
    void Auswahl() override;
    void Antriebberechnen() override;
    void VentilDatenDruck(const TDruckDienste& dienste, platform::TDruckflaeche& canvas, int x0, int& y) override;
    bool DatenInGittern() const override { return true; }
};

// The valve core with field-object columns, and the standard globe valve on
// it. The factory builds neither; the rotary valves derive from
// TSTDVentil. Their pages are tabs of the position window's right-hand page.
class TVentilKern : public TVentil {
public:
    using TVentil::TVentil;

    TVentil1* Ventil12 = nullptr;
    TRohr* Rohr = nullptr;
    TAntrieb* Antrieb = nullptr;

    // Valve column.
    fields::TPFeldEdit* Baureihe = nullptr;
    fields::TDNFeld* DN = nullptr;
    fields::TPNFeld* PN = nullptr;
    fields::TPFeldCombo* Werkstoff = nullptr;
    fields::TPFeldListe* Geraeuschminderung = nullptr;
    fields::TKvsFeld* KVs = nullptr;
    // Pipe column.
    fields::TPFeldCombo* Iso = nullptr;
    fields::TPFeldCombo* RohrTyp = nullptr;
    fields::TPFeldCombo* Schedl = nullptr;
    fields::TDNFeld* D1 = nullptr;
    fields::TDNFeld* D2 = nullptr;
    fields::TPFeldNumerisch* cr = nullptr;
    fields::TPFeldNumerisch* Rho = nullptr;
    fields::TPFeldNumerisch* di = nullptr;
    fields::TPFeldNumerisch* ws = nullptr;
    // Seat, plug and trim material: only the rotary valves fill them.
    fields::TPosFeld* SitzWerk = nullptr;
    fields::TPosFeld* KegelWerk = nullptr;
    fields::TPosFeld* InnenteileWerk = nullptr;

    // The valve-type key under which the selection tables (KVS_HUB, SB,
    // DN_KD_STELLV) hold this valve's Kvs, travel, seat and plug data; the
    // valve class sets it. Empty: the Kvs of every type, no seat, travel or
    // plug data.
    QString VTyp;
    // The pressure in bar the body must hold, as the last selection took it
    // (the highest inlet pressure of the cases).
    double PNDruck = 0;

    void CreateSpaltenUsw() override;
    void SetzeDllWerte() override;
    void BeschriftenSelbst() override;
    void AntBaufC() override;
    // Proposes DN, PN with a rated body material, Kvs and the pipe sizes
    // from the reference tables for the required Kv of the cases (sets the
    // position's Kv-per-DN² coefficient, raises its smallest DN to what the
    // Kv needs, and sets the Kvs item's take-over mode). When no material
    // holds the pressure at the temperature and the PN is not the user's
    // own: a warning, and no case is calculated.
    void Auswahl() override;
    // The list query of the KVs field (Kvs, or Cv by its unit) for VTyp and
    // the DN; the selection reuses its conditions. Rotary designs install
    // their own.
    void KernKVS(fields::TPosFeld* feld, QString& sql);
    // The first row of rating table `tabelle` (joined and filtered by
    // `bedingung`, in the table's order) whose rating at the operating
    // temperature reaches PNDruck: its material identifier and PN; none (or
    // the temperature outside the table): PN 0 and an empty name. A database
    // error is reported in one box and gives none.
    void PN_Werkstoff(fields::TPosFeld* werkstoffFeld, const QString& tabelle, QString& werkstoff, double& pn,
                      const QString& bedingung);
    // The field-object valves' block: valve fields in two column pairs,
    // the pipe fields, and the actuator fields when the valve has them.
    void VentilDatenDruck(const TDruckDienste& dienste, platform::TDruckflaeche& canvas, int x0, int& y) override;
    // The fields of the valve and pipe columns above.
    fields::TPosFeld* Datenfeld(Ventilfeld welches) const override;

    // The schedules the pipe table offers for the outlet size become the
    // allowed entries of Schedl.
    void SetzSchedlList();
    // Outlet size changed: inner diameter and wall thickness (when a
    // schedule is chosen), then the schedules.
    void D2Anders(fields::TPosFeld* feld);
    // Inner diameter and wall thickness of the outlet size at the chosen
    // schedule (or at the standard rating of the PN).
    void SetzDi_s();

    // The schedule names Schedl shows (grows with the sizes asked).

private:
    QStringList schedulenamen_;
};

class TSTDVentil : public TVentilKern {
public:
    using TVentilKern::TVentilKern;

    fields::TPFeldListe* KL = nullptr;
    fields::TPFeldListe* FLR = nullptr;
    fields::TPFeldNumerisch* Hub = nullptr;
    fields::TPFeldNumerisch* Sb = nullptr;
    fields::TPFeldNumerisch* Kd = nullptr;
    fields::TMitReib* Stopfb = nullptr;
    fields::TMitReib* Dichtk = nullptr;
    fields::TMitReib* Druckentl = nullptr;
    fields::TPFeldCombo* Leckagekl = nullptr;
    fields::TPFeldCombo* Oberteil = nullptr;
    fields::TPFeldNumerisch* p1max = nullptr;
    fields::TPFeldNumerisch* p2min = nullptr;
    fields::TPFeldNumerisch* t1max = nullptr;
    fields::TPFeldCombo* AntriebsTyp = nullptr;
    fields::TPFeldListe* SicherheitsSt = nullptr;
    fields::TPFeldComboVary* MembranF = nullptr;
    fields::TPFeldBench* StellDruckB = nullptr;
    fields::TPFeldNumerisch* Zuluft = nullptr;

    void CreateSpaltenUsw() override;
    void SetzeDllWerte() override;
    // The core's selection, then seat bore, travel and plug diameter of
    // VTyp, the trim defaults where none is chosen, and the packing for the
    // hottest case.
    void Auswahl() override;
    // The standard valve sizes no actuator of its own.
    void Antriebberechnen() override;
    bool EigeneGrenzwerte() const override { return true; }
    // Its own fields above, then the core's.
    fields::TPosFeld* Datenfeld(Ventilfeld welches) const override;
};

// The number in `text`, or -9e9 when it is none or 0, so that an empty
// rating never qualifies.
double ZahlOderSperrwert(const QString& text);

// The characteristic code of a KL list index: 0 -> 2, 1 -> 1, 2 -> 2,
// 3 -> 0; none (or another index) -> 0.
int KennlinieCodeVonIndex(int index);

// ---- Factory ----

// The maker's catalog (TForm1.Katalog): every design becomes the catalog
// valve.
inline constexpr const char* kKatalogKordan = "KORDAN";

// One creator per design index 0 to 10, and one for the catalog valve.
using VentilErzeuger = std::function<TVentil*(TVentilFenster&)>;
inline constexpr int kBauformIndexMax = 10;
inline constexpr int kKatalogPlatz = kBauformIndexMax + 1;

// The class table: replaces the creator of a place (0 to 10, or
// kKatalogPlatz) and returns the one it held. An empty creator leaves the
// position without a valve.
VentilErzeuger RegistriereVentilklasse(int platz, VentilErzeuger erzeuger);

// Builds the valve object of the position window (see the .cpp for the
// steps); the result is also the position's Ventil. Null when the design
// index has no class.
TVentil* ErzeugeVentilObjekt(TVentilFenster& fenster);

// The design code of a valve kind (table Baufv) and of an actuator kind
// (table BAUFA): "" when the table has none.
QString VentilbauartVon(const QString& bauform);
QString AntriebsbauartVon(const QString& bauform);

} // namespace valves
