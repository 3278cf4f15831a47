#pragma once
// The part both first valve sheets share, the standard design's and the
// self-operated regulators': the rows series, type, nominal size with its
// standard, nominal pressure with its standard, body material, noise
// reduction and Kvs with its standard, the OK and help buttons, and what
// those rows do. Each sheet adds its own rows and says which lists its sizes
// and Kvs values come from. The rating marks of the PN and material combos
// live here too.

#include "editors/editorbasis.h"

#include "valves/drucktemp.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fields {
class TComboBok;
}

namespace editors {

class TZeilenbau;

// ---- The rating marks of the PN and material combos ----

// The PN combo was entered: the rating set of the PN standard (`ansi`) and
// the context of the position with the two combos' texts; each PN entry
// keeps whether it holds for the material (Qt::UserRole: 1 or 0), and the
// unrated ones are drawn grey.
void PNEintraegeMarkieren(TPositionsfenster& form, bool ansi, fields::TComboBok* pn, const QComboBox* werkstoff);
// The material combo was entered. With `liste` empty: it becomes `texte`
// with each entry's table index + 1, the combo's items the entries rated
// in the context. Otherwise only the context is set again (no material).
void WerkstoffeMarkieren(TPositionsfenster& form, bool ansi, fields::TComboBok* werkstoff, const QComboBox* pn,
                         valves::EintragListe& liste, const QStringList& texte);
// The combo's items become `liste` with its marks (Qt::UserRole); the shown
// text stays.
void SetzeEintraege(QComboBox* combo, const valves::EintragListe& liste);
// The owner-draw of both combos and the material combo's search list and
// drop-down: an unrated stage grey, a material not rated in the context
// grey ($C0C0C0 in the combo, $A4A0A0 in the search list); the drop-down
// offers `liste` (every material) again.
void RatingAnzeigeEinrichten(fields::TComboBok* pn, fields::TComboBok* werkstoff,
                             const valves::EintragListe& liste);

class TVentilblattKopf : public TEditorBasis {
    Q_OBJECT
public:
    // Components (objectName = member name).
    QLineEdit* baureiheedit = nullptr;
    QLineEdit* typedit = nullptr;
    QComboBox* dnlcbox = nullptr;
    QComboBox* dncbox = nullptr;
    QComboBox* pnlcbox = nullptr;
    fields::TComboBok* pncbox = nullptr;
    fields::TComboBok* werkstoffcbox = nullptr;
    QComboBox* stcbox = nullptr;
    QComboBox* kvslcbox = nullptr;
    QComboBox* kvscbox = nullptr;
    QLabel *baureihel = nullptr, *typl = nullptr, *werkstoffl = nullptr, *stroemungsteilerl = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The control of a summary row; null where the sheet shows none.
    virtual QWidget* ZeilenControl(int zeile) const = 0;

protected:
    // A Cv value without a table entry becomes a Kvs value by this factor.
    static constexpr double kCvZuKvs = 0.865;

    TVentilblattKopf(TPositionsfenster& form, EditorArt art, QWidget* owner);

    // The shared rows, the sheet's first seven.
    void KopfzeilenBauen(TZeilenbau& z);
    // The OK and help buttons (the sheet places them) and the rating marks.
    void KnoepfeBauen(TZeilenbau& z);
    // User changes only (filling the sheet changes nothing): series and type
    // mark the position changed, the values of the shared rows its results
    // stale; the standards switch their lists; OK closes.
    void KopfVerbinden();
    // A value combo whose choice or typed text makes the results stale.
    void WertAendertErgebnisse(QComboBox* combo);
    // Captions of the shared rows and buttons; the PN and Kvs standards with
    // the position's choice (the size standard is the sheet's).
    void KopfBeschriften();
    // The shared rows' values from the valve grid, once the lists are filled
    // (series to body material).
    void KopfwerteZeigen();
    // The list of sizes (`dn`) or of Kvs values in the standard chosen now.
    virtual QString Listenname(bool dn) const = 0;
    // A size or Kvs standard was chosen: the position takes it and the value
    // moves to the new list (back to the standard on entry when the user
    // declines).
    void standardGewechselt(QComboBox* standard);
    // The PN or material combo was entered: its list filled where it is
    // empty, its entries marked by the ratings (PNEintraegeMarkieren,
    // WerkstoffeMarkieren). A message of the ratings neither commits nor
    // closes the sheet.
    void RatingsMarkieren(QComboBox* combo);
    // The sheet's PN list into the PN combo while the combo has none.
    virtual void PNListeFuellen() = 0;
    // The sheet's materials, in order (asked while none are marked).
    virtual QStringList WerkstoffTexte() = 0;
    // After a switch of the PN standard: a material chosen for one rating set
    // never survives it.
    void RatingsVerwerfen();
    // PageDown from a value to its standard, Enter from a standard to its
    // value; false for any other key or control.
    bool KopfTaste(QWidget* w, int key);
    // The exits of series, type and PN; false for another control.
    bool KopfVerlassen(QWidget* fokus);
    // Column 1 of the first `zeilen` rows of the valve grid from the rows'
    // controls, and the row of the focused control current.
    void ZeilenZurueckschreiben(int zeilen);
    void FokuszeileSetzen(int zeilen);
    // The row current in the valve grid takes the focus.
    void showEvent(QShowEvent* event) override;

    valves::EintragListe werkstoffe_;
    int standardBeimEintritt_ = 0;
};

} // namespace editors
