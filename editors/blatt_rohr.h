#pragma once
// The pipe data sheet: insulation, pipe type and schedule, the nominal sizes
// of the inlet and outlet pipe in DIN or ANSI designation, and the wall's
// sound speed, density, inner diameter and thickness. One set per position
// (no operating cases); the noise calculation reads it.

#include "editors/editorbasis.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {

class Trohrdaform : public TEditorBasis {
    Q_OBJECT
public:
    Trohrdaform(TPositionsfenster& form, QWidget* owner);

    QComboBox *rohrisocbox = nullptr, *rohrtypcbox = nullptr, *ScheduleCBox = nullptr;
    QComboBox *dnr1ecbox = nullptr, *dnr1cbox = nullptr, *dnr2ecbox = nullptr, *dnr2cbox = nullptr;
    QComboBox *vsecbox = nullptr, *rhorecbox = nullptr, *diecbox = nullptr, *wsecbox = nullptr;
    QLineEdit *vsedit = nullptr, *rhoredit = nullptr, *diedit = nullptr, *wsedit = nullptr;
    QLabel *isolationl = nullptr, *rohrtypl = nullptr, *schedulel = nullptr, *crl = nullptr, *rhorl = nullptr,
           *dil = nullptr, *sl = nullptr;
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;

    // Inner diameter and wall thickness from the pipe table for the outlet
    // size and schedule (listed pipe type only); with `leerenWennFehlt` a
    // size the table lacks empties both.
    void SDIUpdate(bool leerenWennFehlt);

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    bool IstKnopf(QWidget* w) const override;
    void showEvent(QShowEvent* event) override;

private:
    void verlassen(QWidget* w);
    void rohrtypGewaehlt();
    void normGewechselt(bool auslass, int index);
    void groesseVerlassen(bool auslass);
    void einheitGewechselt(QComboBox* combo, int index);
    QLineEdit* editVon(QComboBox* einheit) const;

    bool aufbau_ = true;
    bool auslassGetippt_ = false;
    QWidget* letzterFokus_ = nullptr;
};

// Offers the sheet to the position window (EditorArt::Rohr).
void RegistriereRohrblatt();

} // namespace editors
