#pragma once
// The actuator data sheet of the standard design: the actuator's limits
// (highest inlet pressure, lowest outlet pressure, highest inlet
// temperature), its type and fail-safe action, the diaphragm area (offered
// for the valve's rated travel), the bench range and the supply pressure.
// Every edit here, unit changes included, makes only the actuator results
// stale: the valve's sizing does not read these values.

#include "editors/editorbasis.h"

#include <array>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {

class TGitter;

class Tantdaform : public TEditorBasis {
    Q_OBJECT
public:
    Tantdaform(TPositionsfenster& form, QWidget* owner);

    // Components (objectName = member name), in the order of the grid rows.
    QLabel *p1maxl = nullptr, *p2minl = nullptr, *t1maxl = nullptr, *antrtl = nullptr, *sicherheitsstl = nullptr,
           *membranl = nullptr, *stelldrbrl = nullptr, *zuluftl = nullptr, *Label7 = nullptr;
    QComboBox *p1maxecbox = nullptr, *p2minecbox = nullptr, *t1maxecbox = nullptr, *membranaecbox = nullptr,
              *stelldrbrecbox = nullptr, *zuluftecbox = nullptr;
    QLineEdit *p1maxedit = nullptr, *p2minedit = nullptr, *t1maxedit = nullptr, *stelldrbraedit = nullptr,
              *stelldrbreedit = nullptr, *zuluftedit = nullptr;
    QComboBox *atypcbox = nullptr, *sichstcbox = nullptr, *membranacbox = nullptr;
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;
    QFrame *Bevel1 = nullptr, *Bevel2 = nullptr;

    // The diaphragm areas of the position's actuator type at the valve's
    // travel, in the area unit of the position, as the combo offers them.
    void setzmembranliste();
    // Puts the keyboard into `feld`, now or when the sheet becomes active,
    // and back into it whenever the sheet is shown again.
    void Fokussiere(QWidget* feld);

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    void showEvent(QShowEvent* event) override;

private:
    // The pieces of the constructor, after the widgets are made in focus
    // order.
    void anordnen(QGridLayout* g);
    void fuellen(const TGitter* grid);
    void verdrahten();

    void verlassen(QWidget* w);
    void membranVerlassen();
    void sicherheitsstellungGewechselt();
    void membranGewechselt();
    void einheitGewechselt(QComboBox* combo, int index);
    void flaecheneinheitGewechselt(int index);
    void federUndZuluftLeeren();
    // The edits of a unit combo for the active cases 1 to 3 (nulls for any
    // other control).
    std::array<QLineEdit*, 3> editsVon(const QWidget* einheit) const;
    // The grid row of a control (its unit combo counts for its row); -1.
    int zeileVon(const QWidget* w) const;
    QWidget* zeilenControl(int zeile) const;

    bool aufbau_ = true;
    QWidget* letzterFokus_ = nullptr;
};

// Offers the sheet to the position window (EditorArt::Antrieb).
void RegistriereAntriebsblatt();

} // namespace editors
