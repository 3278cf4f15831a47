#pragma once
// Field objects: every value of a position that a data sheet shows is held by
// a field object that knows its field number, its position key, its value as
// text and as a number in the base unit, its unit or caption companion, the
// control that currently edits it, and whether a proposal of the program may
// overwrite it.
//
// Field objects form an ownership tree rooted in the position's valve object;
// one walk, TBasisFeld::MacheAlle, applies an operation to the whole tree
// (load, save, relabel, fill the calculation input, refresh the takeover
// protection).
//
// A field is bound to a real Qt control (an edit, a combo box, a label, or a
// cell of a grid) through a Steuerbindung, so that the same field logic runs
// in the popup editor and in a headless test. The control's Tag is kept as
// the widget's dynamic property "Tag" (a grid cell keeps it in its item).

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QTableWidget;
class QWidget;

namespace platform {
class IniFile;
}

namespace fields {

class TPositionsModell;
class TPosFeld;

// The operations applied to a whole tree.
enum class FeldOperation { BeschriftenSelbst, LadenSelbst, HoleVentAntImmerChange, SetzeDllWerte, SpeichernSelbst };

// Flags of a field object: the static bits come from the field property
// table, the run-time bits are set by the field logic.
namespace feldflag {
inline constexpr std::uint16_t EinheitNichtUmordnen = 0x0002; // unit list kept in the US order
inline constexpr std::uint16_t TextUndIndex = 0x0004;         // text under the key, index under key + "_v"
inline constexpr std::uint16_t Einheitenspalte = 0x0008;
inline constexpr std::uint16_t JeFall = 0x0010;
inline constexpr std::uint16_t Gruppenende = 0x0020;
inline constexpr std::uint16_t NurLesen = 0x0040;
inline constexpr std::uint16_t Numerisch = 0x0080;
inline constexpr std::uint16_t Geschuetzt = 0x0100;   // the user's own value: proposals must not replace it
inline constexpr std::uint16_t NichtInListe = 0x0200; // the text is none of the list's entries
inline constexpr std::uint16_t Fragen = 0x0800;       // a proposal replaces it only after the user agrees
inline constexpr std::uint16_t Zustandsliste = 0x1000;
inline constexpr std::uint16_t Zusatzspalte = 0x2000;
inline constexpr std::uint16_t Codeliste = 0x4000;    // the list is a code list, not the field's own
} // namespace feldflag


class SteuerZugriff;

// The binding of a field to the control that edits it. The binding itself
// knows no widget: the widget library (fields_widgets) makes bindings from
// widgets and installs how they are read and written. A field of a record
// with no window has an empty binding, and every operation on it does
// nothing.
class Steuerbindung {
public:
    Steuerbindung() = default;
    // An edit, a combo box or a label (other widgets read and write nothing).
    Steuerbindung(QWidget* control); // implicit: a control converts to its binding
    // A cell of a grid.
    Steuerbindung(QTableWidget* grid, int row, int column);

    explicit operator bool() const;
    bool operator==(const Steuerbindung& other) const;

    QWidget* widget() const; // the control, or the grid of a cell
    QComboBox* combo() const;

    QString text() const;
    void setText(const QString& text) const;
    int tag() const;
    void setTag(int tag) const;
    bool hasFocus() const;

    // A drop-down list (a combo box, not a cell): its selected entry, the
    // entry showing `text` exactly, and its filling.
    bool istListe() const;
    int gewaehlterEintrag() const;
    int eintragMitText(const QString& text) const;
    // Replaces the entries without signalling; `gewaehlt` selects one
    // (kAuswahlLassen: as the box chooses after filling).
    static constexpr int kAuswahlLassen = -2;
    void listeFuellen(const QStringList& eintraege, int gewaehlt) const;
    // Empties the list, signalling the change.
    void listeLeeren() const;
    void setzeBearbeitbar(bool bearbeitbar) const;
    // Backspace clears a list's selection (instead of nothing).
    void setzeLoeschtaste(bool an) const;
    // Back to the normal colours after the focus colours.
    void farbeZuruecksetzen() const;
    // Repaints the protection mark the popup editor draws beside the control.
    void schutzmarkeNeuZeichnen() const;

    QObject* objekt() const { return objekt_.data(); }
    int zeile() const { return row_; }
    int spalte() const { return column_; }

private:
    QPointer<QObject> objekt_;
    int row_ = -1;
    int column_ = -1;
};

// How bound controls are read and written; the widget library installs its
// one instance when it makes the first binding from a widget.
class SteuerZugriff {
public:
    virtual QString text(const Steuerbindung& b) const = 0;
    virtual void setText(const Steuerbindung& b, const QString& text) const = 0;
    virtual int tag(const Steuerbindung& b) const = 0;
    virtual void setTag(const Steuerbindung& b, int tag) const = 0;
    virtual bool hasFocus(const Steuerbindung& b) const = 0;
    virtual bool istListe(const Steuerbindung& b) const = 0;
    virtual int gewaehlterEintrag(const Steuerbindung& b) const = 0;
    virtual int eintragMitText(const Steuerbindung& b, const QString& text) const = 0;
    virtual void listeFuellen(const Steuerbindung& b, const QStringList& eintraege, int gewaehlt) const = 0;
    virtual void listeLeeren(const Steuerbindung& b) const = 0;
    virtual void setzeBearbeitbar(const Steuerbindung& b, bool bearbeitbar) const = 0;
    virtual void setzeLoeschtaste(const Steuerbindung& b, bool an) const = 0;
    virtual void farbeZuruecksetzen(const Steuerbindung& b) const = 0;
    virtual void schutzmarkeNeuZeichnen(const Steuerbindung& b) const = 0;
    // Repaints a data-sheet column's grid.
    virtual void gitterNeuZeichnen(QObject* gitter) const = 0;

protected:
    ~SteuerZugriff() = default;
};
const SteuerZugriff* Steuerzugriff();
void SetzeSteuerzugriff(const SteuerZugriff* zugriff);

class TBasisFeld {
public:
    // A field owned by another field (or by a column, or by no one).
    explicit TBasisFeld(TBasisFeld* owner = nullptr);
    // The root of a position's tree: owned by the position.
    explicit TBasisFeld(TPositionsModell* position);
    // Frees the owned components, the last first.
    virtual ~TBasisFeld();
    TBasisFeld(const TBasisFeld&) = delete;
    TBasisFeld& operator=(const TBasisFeld&) = delete;

    TBasisFeld* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TBasisFeld* Components(int i) const { return components_.at(static_cast<std::size_t>(i)); }
    // Moves this object in its owner's component order to directly after
    // `vorgaenger`, another component of the same owner. False, nothing
    // moved, without an owner or when `vorgaenger` is no other component
    // of it.
    bool EinfuegenNach(const TBasisFeld* vorgaenger);

    // The position the tree belongs to (null for a tree without one).
    TPositionsModell* Hook = nullptr;
    int Tag = 0;
    // False for a part that only shows values another part of the tree
    // writes: the save passes it and its components by, so that no key is
    // written twice.
    bool Speichern = true;

    virtual void BeschriftenSelbst() {}
    virtual void testl() {}
    virtual void LadenSelbst() {}
    virtual void HoleVentAntImmerChange() {}
    virtual void SetzeDllWerte() {}
    virtual void SpeichernSelbst() {}

    // The operation on this object, then on every owned component in order
    // (depth first, parent before children).
    void MacheAlle(FeldOperation operation);
    // BeschriftenSelbst and testl on this object, then Beschriften on every
    // owned component.
    void Beschriften();

private:
    TBasisFeld* owner_ = nullptr;
    std::vector<TBasisFeld*> components_;
};

// What the field objects ask of the data-sheet column that owns them; the
// column class derives from it.
class TSpalteBasis : public TBasisFeld {
public:
    using TBasisFeld::TBasisFeld;

    // The popup editor shows this column.
    bool EditorOffen = false;
    // The grid of the column's tab (not owned).
    QPointer<QObject> Gitter;

    virtual void GitterNeuZeichnen();
};

// What the field objects and the small helpers ask of the valve object; the
// valve classes derive from it.
class TVentilBasis : public TBasisFeld {
public:
    using TBasisFeld::TBasisFeld;

    // The valve-type field (its list index picks the valve type of the size
    // and rating lists); null when the valve has none.
    TPosFeld* VentilTyp = nullptr;

    // After a field was committed: let the valve react, then refresh its
    // columns.
    virtual void NachLaden() {}
    virtual void SpaltenAktualisieren() {}
    // Adapts the valve object to the chosen actuator kind.
    virtual void AntBaufC() {}
};

class TPosFeld : public TBasisFeld {
public:
    // `feldnummer` 0 takes the owner's Tag; the properties of that field
    // number are then read from the field property table.
    explicit TPosFeld(TBasisFeld* owner, int feldnummer = 0);
    ~TPosFeld() override;

    QString Text;
    int ListenIndex = 0;
    int Kennung = 0;
    std::uint8_t Steuerart = 0;
    const QStringList* Anzeigeliste = nullptr;
    const QStringList* Kennungsliste = nullptr;
    bool SIAbweichend = false;
    int Beschriftungsnummer = 0;
    TPosFeld* Begleitfeld = nullptr; // owned as a component
    double Wert = 0;
    Steuerbindung Steuerelement;
    int Feldnummer = 0;
    std::uint16_t Feldflags = 0;
    std::vector<int> Indexliste;
    std::function<void(TPosFeld*)> Aenderungsmeldung;
    std::function<void(TPosFeld*, QString& sql)> Listenabfrage;
    QString Schluessel;
    std::vector<std::function<void(TPosFeld*)>> Zuhoerer;

    void HoleVentAntImmerChange() override;

    virtual void FeldChange();
    virtual void StarteInitControl(const Steuerbindung& control);
    virtual void ZeigeWert();
    virtual QString AnzeigeText(int mode);
    virtual void UnitChange(int unit);
    virtual void SPTTextToView(const QString& stored, QString& shown);
    virtual void ViewToSPTText(const QString& shown, QString& stored);
    virtual void WertNachText();
    virtual double TextNachWert();

    // One entry of the position's INI source: the key plus a suffix by
    // variant (-2 none, -1 "_ui", 0 "_v", n >= 1 the number n). Empty when
    // the entry is missing or there is no INI source.
    QString LeseWert(int variant) const;
    void SchreibeWert(const QString& text, int variant);

    void MerkeEingabe();
    bool DarfUeberschreiben();
    void AenderungMelden();
    void NachEingabe();

    // The takeover entry (TNieImmer) of the field number; nix when the
    // number has none.
    int NieImmer() const;
    // The column that owns this field (or owns the field that owns it).
    TSpalteBasis* Spalte() const;

protected:
    // LeseWert from another INI source (empty when `ini` is null).
    QString LeseWertAus(const platform::IniFile* ini, int variant) const;
    // The protection after user input: an entry makes the value the user's
    // own (when the field takes part in the takeover), no entry drops the
    // protection.
    void SchuetzeEingabe(bool eingegeben);
    // Repaints the grid of the owning column, when a column owns the field.
    void GitterNeuZeichnen() const;
    // True while the owning column's popup editor is open.
    bool EditorOffen() const;
};

// Commits the field of a popup-editor control when the control is left:
// the single exit handler of every editor control. `control` may be empty
// (a commit while typing). `editiert` is the editor's "the current control
// changed" flag: an edit or editable combo whose text differs from the
// field's sets it; the field commits only when it is set, and clears it.
void FeldVerlassen(TPosFeld* field, const Steuerbindung& control, bool& editiert);

// The position of `value` in `array`, -1 when absent.
int SucheIndex(const std::vector<int>& array, int value);

// Program write of a list index (see TPFeldListe::SetzIndex).
void SetzIndex(TPosFeld* field, int index);

// ---- List, text and number fields ----

class TPFeldListe : public TPosFeld {
public:
    explicit TPFeldListe(TBasisFeld* owner, int feldnummer = 0);

    void LadenSelbst() override;
    void SpeichernSelbst() override;
    void FeldChange() override;
    void StarteInitControl(const Steuerbindung& control) override;
    void ZeigeWert() override {}
    QString AnzeigeText(int mode) override;

    void FuelleListe();
    // Program write of a list index: asks DarfUeberschreiben, always ends
    // with AenderungMelden.
    void SetzIndex(int index);
    // Narrows the entries the list offers (Indexliste) to `indizes`, in
    // that order, for a valve class that allows fewer. The list never
    // grows: it keeps as many entries as it had or as `indizes` names,
    // whichever is fewer. The chosen index stays as it is.
    void SetzeErlaubteIndizes(const std::vector<int>& indizes);
};

class TPFeldCombo : public TPFeldListe {
public:
    explicit TPFeldCombo(TBasisFeld* owner, int feldnummer = 0);

    void FeldChange() override;
    void StarteInitControl(const Steuerbindung& control) override;
};

class TPFeldNumerisch;

class TMitReib : public TPFeldCombo {
public:
    using TPFeldCombo::TPFeldCombo;

    // The friction value shown in parentheses (owned when created with this
    // field as owner).
    TPFeldNumerisch* Zweitfeld = nullptr;

    QString AnzeigeText(int mode) override;
};

class TPFeldLabel : public TPosFeld {
public:
    // Becomes the caption companion of `feld`.
    explicit TPFeldLabel(TPosFeld* feld);

    virtual void Vorbereiten() {}
    QString AnzeigeText(int mode) override;
};

class TPFeldEdit : public TPosFeld {
public:
    using TPosFeld::TPosFeld;

    void LadenSelbst() override;
    void SpeichernSelbst() override;
    void FeldChange() override;
    void StarteInitControl(const Steuerbindung& control) override;
};

class TPFeldNumerisch : public TPFeldEdit {
public:
    explicit TPFeldNumerisch(TBasisFeld* owner, int feldnummer = 0);

    // Program write of a proposal in the base unit. A relative change below
    // 1e-4 is ignored (a proposal of 0 always counts as a change).
    virtual void Setz(double x);
};

class TPFeldBench : public TPFeldNumerisch {
public:
    using TPFeldNumerisch::TPFeldNumerisch;

    TPosFeld* Zweitfeld = nullptr; // right-hand part
    TPosFeld* Drittfeld = nullptr; // left-hand part

    void ZeigeWert() override;
    QString AnzeigeText(int mode) override;
    void UnitChange(int) override {}
};

// ---- Unit fields ----

class TPFeldEinheit : public TPosFeld {
public:
    // The unit companion of `feld`.
    explicit TPFeldEinheit(TPosFeld* feld);

    double Faktor = 0;

    virtual void EinheitenVorbereiten();
    // kind -1: x from the current unit into the base unit; kind k >= 0: x
    // from the base unit into unit k.
    virtual double Umrechnen(int kind, double x);

    void LadenSelbst() override;
    void SpeichernSelbst() override;
    void HoleVentAntImmerChange() override {}
    void FeldChange() override;
    void StarteInitControl(const Steuerbindung& control) override;
    QString AnzeigeText(int mode) override;
};

class TPFeldNoSiAnsi : public TPFeldEinheit {
public:
    using TPFeldEinheit::TPFeldEinheit;
};

class TPFeldZustand : public TPFeldNoSiAnsi {
public:
    using TPFeldNoSiAnsi::TPFeldNoSiAnsi;
};

// bar(a), bar(ü), psi(a), psi(g) with the current atmospheric pressure.
class TUnitBara : public TPFeldEinheit {
public:
    using TPFeldEinheit::TPFeldEinheit;
    double Umrechnen(int kind, double x) override;
};

// °C, °F, K.
class TUnitCFK : public TPFeldEinheit {
public:
    using TPFeldEinheit::TPFeldEinheit;
    double Umrechnen(int kind, double x) override;
};

// Text of a field in the general format with 5 significant digits, the
// program's decimal sign.
QString FeldZahlText(double x);

} // namespace fields
