#pragma once
// Flashing: a liquid whose vapour pressure lies above the outlet pressure
// but not clearly above the inlet pressure partly evaporates in the valve.
// Such an operating case needs the vapour quality at the outlet xd2 (%) and
// an outlet density, which the medium data fill with the saturated vapour's
// at p2; the sizing driver asks for them here before it sizes, and the
// flashing data popup lets the user edit them.

#include "editors/felddialog.h"

#include <QPointer>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {

class TPositionsfenster;

// True when case `fall` (1 to 3) of a liquid position flashes:
// p2 < pv <= p1 + min(5 % of p1, 0.2 bar), all in bar absolute.
bool IsFlashing(TPositionsfenster& form, int fall);

// Enables the flashing command when a case flashes and clears xd2 and the
// outlet density of every case that does not.
void UpdateFlashingMenu(TPositionsfenster& form);
// Only the enabling of UpdateFlashingMenu: the position readers take it, so
// that a file read and saved again keeps the values it holds. That holds
// only for a record without a window (a batch, a folder print): a window
// runs the whole UpdateFlashingMenu each time it becomes the active one, so
// once it was activated a case that does not flash has lost them.
void FlashingBefehlAktualisieren(TPositionsfenster& form);
// The main window's flashing command (menu item and speed button), and its
// enabling.
void SetzeFlashingBefehl(std::function<void(bool frei)> befehl);
void FlashingBefehlFreigeben(bool frei);

// Computes xd2 and the outlet density of case `fall` from the calculation
// library (water and steam). Throws std::runtime_error when the library is
// not loaded; a floating-point fault reaches the caller.
void ComputeFlashingData(TPositionsfenster& form, int fall);

class Tflashdaten : public TFeldDialog {
    Q_OBJECT
public:
    Tflashdaten();

    // Fills the popup from the position and shows it modally; its texts are
    // the installed language's (Texte()).
    int Zeigen(TPositionsfenster& form);

    QLabel *xd2l = nullptr, *dichteausdl = nullptr, *betriebsfalll = nullptr, *l1 = nullptr, *l2 = nullptr,
           *l3 = nullptr;
    QLineEdit *xd2edit1 = nullptr, *xd2edit2 = nullptr, *xd2edit3 = nullptr;
    QLineEdit *dichteausdedit1 = nullptr, *dichteausdedit2 = nullptr, *dichteausdedit3 = nullptr;
    QComboBox* dichteausdecbox = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    bool Eingabefehler() const { return fehler_; }

    void done(int r) override;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* w) override;
    bool FeldTaste(QWidget* w, int key) override;

private:
    QLineEdit* xd2Edit(int fall) const;
    QLineEdit* dichteEdit(int fall) const;
    void einheitGewechselt(int index);
    void beschrifteDichte();

    QPointer<TPositionsfenster> form_;
    bool fehler_ = false;
    bool meldet_ = false;
};

// The popup, created on first use and kept for the run.
Tflashdaten& Flashdaten();

} // namespace editors
