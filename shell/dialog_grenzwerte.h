#pragma once
// The dialog for the two limits of the active position that the sizing
// checks its results against: the sound pressure level in dB(A) and the
// outlet velocity (a velocity for liquids, a Mach number for vapour and
// gas). Modal, one instance for the whole run; an unreadable entry keeps
// it open.

#include "editors/felddialog.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {
class TPositionsfenster;
} // namespace editors

namespace shell {


class TGrenzwerte : public editors::TFeldDialog {
    Q_OBJECT
public:
    explicit TGrenzwerte(QWidget* parent = nullptr);

    // The activation for `form` (texts: the installed language's group
    // GrenzwertTexte, fields::Texte()); with `geschwindigkeit` the velocity edit
    // takes the focus, else the sound-level edit.
    void Vorbereiten(editors::TPositionsfenster& form, bool geschwindigkeit);
    bool Fehler() const { return fehler_; }

    QLabel *maxsdpl = nullptr, *maxv2l = nullptr;
    QLineEdit *maxsdpedit = nullptr, *maxv2edit = nullptr;
    QComboBox* maxv2ecbox = nullptr;
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;

    void done(int r) override;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassen(QWidget* w) override;
    bool FeldTaste(QWidget* w, int key) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void einheitGewechselt(int index);

    QPointer<editors::TPositionsfenster> form_;
    bool fehler_ = false;
    // The user typed in an edit or chose another unit since the opening.
    bool geaendert_ = false;
    bool aufbau_ = false;
};

TGrenzwerte& GrenzwerteDialog();
// Shows the dialog modally for `form` (the menu: sound level first; the
// velocity indicator: `geschwindigkeit`).
void ZeigeGrenzwerte(editors::TPositionsfenster& form, bool geschwindigkeit = false);

} // namespace shell
