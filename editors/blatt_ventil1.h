#pragma once
// The first valve sheet of the standard design: series, type, nominal size
// (DN or inch), nominal pressure (PN or Class), body material,
// noise-reduction element, Kvs (or Cv), characteristic, flow direction,
// travel and seat bore. Codes and numbers reach the position as each field
// is left; the texts reach the summary grid when the sheet closes.

#include "editors/editorbasis.h"

#include "valves/drucktemp.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fields {
class TComboBok;
}

namespace sheets {

// Registers the sheet's factory for EditorArt::VentilStd1.
void RegistriereVentilblatt1();

// ---- The rating marks of the PN and material combos (both valve sheets) ----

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

class Tvendaformstd1 : public TEditorBasis {
    Q_OBJECT
public:
    Tvendaformstd1(TPositionsfenster& form, QWidget* owner);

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
    QComboBox* klcbox = nullptr;
    QComboBox* flrcbox = nullptr;
    QLineEdit* hubedit = nullptr;
    QComboBox* hubecbox = nullptr;
    QLineEdit* sbedit = nullptr;
    QComboBox* sbecbox = nullptr;
    QLabel *baureihel = nullptr, *typl = nullptr, *werkstoffl = nullptr, *stroemungsteilerl = nullptr,
           *kennliniel = nullptr, *fliessrichtl = nullptr, *hubl = nullptr, *sbl = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The control of a summary row (0 to 10).
    QWidget* ZeilenControl(int zeile) const;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    void showEvent(QShowEvent* event) override;

private:
    void baue();
    void fuelle();
    void dnPruefen();
    void pnPruefen();
    void kvsPruefen();
    void codeSpeichern(QComboBox* combo);
    void standardGewechselt(QComboBox* standard);
    void pnStandardGewechselt();
    void einheitGewechselt(QComboBox* combo, int index);

    valves::EintragListe werkstoffe_;
    QStringList pnListe_;
    int standardBeimEintritt_ = 0;
};

} // namespace sheets
