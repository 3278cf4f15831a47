#pragma once
// The process data sheet (flow, p1, p2, t1 of the three operating cases)
// and the frame it shares with the medium data sheet: rows of one unit combo
// and three case edits, draggable column heads, focus colours, the exit of
// a field when it loses the focus and the keyboard walk.

#include "editors/editorbasis.h"

#include <QPoint>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fields {
class FallWerte;
struct TUnitTable;
}

namespace editors {

// Registers the process data sheet's factory (EditorArt::Prozess).
void RegistriereProzessblatt();

// The process sheet open over `form`, as a change of the state of matter
// sees it (the sheet's edits reach the grid only when it commits).
// Whether one of its flow edits holds a text; no value while none is open.
std::optional<bool> FlussImProzessblatt(const TPositionsfenster& form);
// The t1 edit of case `fall` (1-3) of the process sheet open over `form`;
// null while none is open.
QLineEdit* ProzessblattT1Edit(const TPositionsfenster& form, int fall);
// The open sheet follows the state the position has now: its flow edits
// emptied when `flussLeeren`, its flow-unit combo refilled with the state's
// units and on the position's q_ui, its flow caption the state's. Nothing
// while none is open.
void ProzessblattZustandZeigen(TPositionsfenster& form, bool flussLeeren);

// The MIME type of a case column dragged by its head; the data is the case
// number as text ("1" to "3").
inline constexpr const char* kFallSpalteMime = "application/x-tarvik-betriebsfall";

// The MIME type of a case edit dragged onto another; the data is the
// dragged edit's object name.
inline constexpr const char* kFallFeldMime = "application/x-tarvik-fallfeld";

class TFallBlatt : public TEditorBasis {
public:
    struct Zeile {
        QLabel* label = nullptr;
        QComboBox* combo = nullptr; // null: a row without unit
        std::array<QLineEdit*, 3> e{};
    };

    int Hilfekontext() const override { return hilfekontext_; }

protected:
    TFallBlatt(TPositionsfenster& form, EditorArt art, QWidget* owner);

    // Creates a row (label, optional combo, three edits) named as given;
    // `comboName` empty: no combo. The row is not placed yet.
    int NeueZeile(const QString& labelName, const QString& labelText, const QString& comboName,
                  const QString& editName);
    // Places the rows in this order under the heads; the others are hidden.
    void Anordnen(const std::vector<int>& sichtbar);
    // Fills a combo from a unit list and selects `index` without converting.
    void FuelleCombo(QComboBox* combo, const QStringList& eintraege, int index);

    // The exit of a case edit (number reading, checks, copying).
    virtual void EditVerlassen(int zeile, int fall) = 0;
    // A key in a case edit; true when handled.
    virtual bool EditTaste(int zeile, int fall, int key) = 0;
    // The text of a case edit changed by the user (or a check).
    virtual void EditGeaendert(int zeile, int fall) = 0;
    // A unit combo's new item index (the old one is `alt`).
    virtual void EinheitGewechselt(int zeile, int alt, int neu) = 0;
    // The summary grid and the grid row of an edit.
    virtual TGitter* Gitter() const = 0;
    virtual int GitterZeile(int zeile) const = 0;

    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    // Drags of whole case fields and case columns; the rest goes to the
    // hooks above.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Runs the exit of an edit now (Enter in a row without a next edit).
    void JetztVerlassen(int zeile, int fall);
    // Copies the case column `quelle` into `ziel`, running every exit.
    void KopiereFall(int quelle, int ziel);
    // The row and case of an edit, false when it is none of the rows'.
    bool FindeEdit(const QObject* o, int& zeile, int& fall) const;
    // Moves the focus to `ziel` without running the exit of the edit left
    // (it has just run).
    void FokusOhneVerlassen(QWidget* ziel);
    // Converts the filled edits of a row from unit `alt` to `neu` case by
    // case: a case with the data it needs (`moeglich(fall)`, none asked when
    // empty) is converted; one without keeps its number, which from then on
    // counts in the new unit, and is reported by `melden(fall)` once every
    // conversion is written. The combo stays on `neu`. A box shown from here
    // neither commits nor closes the sheet. Returns the cases reported.
    std::vector<int> UmrechnenJeFall(int zeile, const QString& groesse, const fields::TUnitTable& tabelle, int alt,
                                     int neu, fields::FallWerte& werte, const std::function<bool(int)>& moeglich,
                                     const std::function<void(int)>& melden);
    // Rows shown, in order.
    const std::vector<int>& Sichtbar() const { return sichtbar_; }

    std::vector<Zeile> zeilen_;
    std::vector<int> sichtbar_;
    std::array<QLabel*, 3> koepfe_{};
    QLabel* betriebsfl1 = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QGridLayout* raster_ = nullptr;
    // Programmatic fills and conversions do not count as edits.
    bool stumm_ = false;
    // The sheet's help context; the medium sheet's follows the medium.
    int hilfekontext_ = 0;
    // Set by the write-back: later focus-outs belong to the closing.
    bool geschlossen_ = false;
    // Set while the deactivation runs the focused field's exit.
    bool imSchliessen_ = false;

private:
    // The row of a unit combo, null when `o` is none of the rows' combos.
    const Zeile* comboZeile(const QObject* o) const;
    // Runs an exit; the focus moves it makes run no further exits.
    void verlassen(int zeile, int fall);
    // Drag and drop of a whole case edit.
    bool editZiehen(QLineEdit* e, QEvent* event, int zeile, int fall);
    // The case edit of the rows named `name` (a dragged edit's MIME data),
    // or null.
    QLineEdit* editNamens(const QString& name) const;

    std::vector<int> vorherIndex_;
    QLineEdit* schonVerlassen_ = nullptr;
    int imVerlassen_ = 0;

    int ziehVon_ = 0;
    QPoint ziehStart_;
    QLineEdit* ziehEdit_ = nullptr;
};

} // namespace editors
