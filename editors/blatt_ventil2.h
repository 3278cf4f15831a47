#pragma once
// The second valve sheet of the standard design: plug-stem diameter Kd,
// packing, sealing edge, pressure balancing, leakage class, bonnet and trim
// material, with the friction factors f1 (packing), f2 (seat) and f3
// (balancing) that the actuator sizing uses; and the two short number
// texts those friction factors are shown in.

#include "editors/editorbasis.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {

// Registers the sheet's factory for EditorArt::VentilStd2.
void RegistriereVentilblatt2();

class Tvendaformstd2 : public TEditorBasis {
    Q_OBJECT
public:
    Tvendaformstd2(TPositionsfenster& form, QWidget* owner);

    // Components (objectName = member name).
    QLineEdit* kdedit = nullptr;
    QComboBox* kdecbox = nullptr;
    QComboBox* stopfbuchsecbox = nullptr;
    QComboBox* dichtkantecbox = nullptr;
    QComboBox* drentlcbox = nullptr;
    QComboBox* leckageklcbox = nullptr;
    QComboBox* oberteilcbox = nullptr;
    QComboBox* InnenteileCBox = nullptr;
    QLineEdit* reibf1edit = nullptr;
    QLineEdit* reibf2edit = nullptr;
    QLineEdit* reibf3edit = nullptr;
    QLabel *kdl = nullptr, *stopfbuchsel = nullptr, *dichtkantel = nullptr, *drentll = nullptr,
           *leckagekll = nullptr, *oberteill = nullptr, *Innenteilel = nullptr, *f1l = nullptr, *f2l = nullptr,
           *f3l = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The control of a summary row (0 to 6).
    QWidget* ZeilenControl(int zeile) const;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    void showEvent(QShowEvent* event) override;

private:
    void baue();
    void fuelle();
    void codeSpeichern(QComboBox* combo);
    void reibungPruefen(int i);
    void kdEinheitGewechselt(int index);
    void dichtkanteGewechselt();

    // Set while an exit check brings the sheet to the front for its message.
    bool meldet_ = false;
};

} // namespace editors
