#pragma once
// The dialog for the Kvs safety factor of the active position: modal, one
// instance for the whole run, and it refuses OK until the entry passes.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {
class TPositionsfenster;
} // namespace editors

namespace shell {


class TSFDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSFDialog(QWidget* parent = nullptr);

    // The activation: texts of the installed language (fields::Texte()), the
    // position's factor shown, focus on the edit.
    void Vorbereiten(editors::TPositionsfenster& form);
    double Wert() const { return wert_; }

    QLabel* sfLabel1 = nullptr;
    QLineEdit* sfedit = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    void done(int r) override;

private:
    bool pruefen(editors::TPositionsfenster& form);

    QPointer<editors::TPositionsfenster> form_;
    double wert_ = 0;
    // The position's input-error flag was set by this dialog's own parse.
    bool eigenerFehler_ = false;
};

// The dialog of the run (created on first use).
TSFDialog& SFDialog();
// Shows the dialog modally for `form`; true when the factor was set.
bool ZeigeSicherheitsfaktor(editors::TPositionsfenster& form);

} // namespace shell
