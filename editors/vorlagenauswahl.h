#pragma once
// The template picker: a list of names its caller fills, closed with OK only
// when an entry is chosen. One dialog for the whole run, shared by every
// command that starts something from a template.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace editors {

class Tvorlagenauswahl : public QDialog {
    Q_OBJECT
public:
    explicit Tvorlagenauswahl(QWidget* parent = nullptr);

    // The entries to offer, none of them chosen.
    void SetzeEintraege(const QStringList& eintraege);
    // Shows the picker modally; true when it closed with OK.
    bool execute();
    // The entry chosen when the picker closed (-1 for none), kept for the
    // caller until it is shown again.
    int Index() const { return index_; }

    QListWidget* vorlagenlistbox = nullptr;
    QPushButton *okbtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // OK without a chosen entry is refused with a message, and the picker
    // stays open.
    void done(int r) override;

protected:
    // The texts of the language installed now.
    void showEvent(QShowEvent* event) override;

private:
    int gewaehlt() const;

    int index_ = -1;
};

// The picker of the run (created on first use).
Tvorlagenauswahl& Vorlagenauswahl();

} // namespace editors
