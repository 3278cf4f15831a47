#pragma once
// The configuration editor of a catalog component: one combo per feature
// (row 0 the type), kept consistent by the rule engine, the state of each
// feature as a mark beside its caption and the price below. Every opening
// builds a new window and a new engine over the component's entry; the
// choices stay in the entry.

#include "editors/editorbasis.h"

#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace valves {
class TRegelIFS;
class TSpalteAC;
}

namespace editors {

class TAC_EditFenster : public TEditorBasis {
    Q_OBJECT
public:
    TAC_EditFenster(TPositionsfenster& form, valves::TSpalteAC& spalte, QWidget* owner);
    ~TAC_EditFenster() override;

    // Builds the labels and combos from the column's entry.
    void FormUpdate();
    // The rule engine's report for a feature.
    void ComboWert(int merkmal, int option, const QStringList& texte, int code);

    // Combo handlers (the combo's "Tag" property is its row).
    void CCChange(QComboBox* combo);
    void DropDown(QComboBox* combo);
    void DropDownAll(QComboBox* combo);
    void okBClick();
    void helpBClick();
    void PreisClick();

    valves::TSpalteAC* Spalte() const { return spalte_; }
    // The combo of row i (0: the type).
    QComboBox* Combo(int zeile) const;
    int ComboAnzahl() const { return int(combos_.size()); }
    // A row's feature state (0, 7, 8, 9) as the engine last reported it.
    static int Zustandscode(const QComboBox* combo);
    QLabel* PreisLabel() const { return Preis; }
    // The combo that takes the focus (and a typed key) at opening.
    QWidget* Startfeld() const;
    bool OffenFlag() const { return offen_; }
    // The component page's topic, else the catalog's.
    int Hilfekontext() const override;

protected:
    bool Verlassen() const override;
    void FeldBetreten(QWidget* feld) override;
    void FeldVerlassen(QWidget* feld) override;
    bool FeldTaste(QWidget* feld, int key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spalteVerloren();
    void konfigurationGeaendert();
    void preiseZeigen(bool klammern);
    void zeilenbreitenRichten();
    void FormPaint();

    valves::TSpalteAC* spalte_;
    std::unique_ptr<valves::TRegelIFS> regeln_;
    std::vector<QComboBox*> combos_;
    std::vector<QLabel*> labels_;
    bool offen_ = false;
    int startzeile_ = 1;

    QWidget* Panel1 = nullptr;
    QLabel* Preis = nullptr;
    QPushButton* okB = nullptr;
    QPushButton* helpB = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* panelhoch = nullptr;
    QWidget* PanelLabel = nullptr;
    QWidget* PaintBox1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* PanelCombos = nullptr;
};

// Opens the editor over a component column of the position (closing the one
// open) and gives the combo that has its focus.
QWidget* KatalogEditorOeffnen(TPositionsfenster& form, valves::TSpalteAC& spalte);

// The state marks 7, 8 and 9 beside a feature's caption (empty for any
// other code).
const QPixmap& Zustandsbild(int code);

} // namespace editors
