#pragma once
// The three small modal dialogs of the project exchange: the question
// whether a position already in a dBase table is written as a revision or
// an alternative, the chooser of a table when the named one is missing, and
// the question which list entry an imported value stands for. Each is made
// once for the run and reused.

#include <QDialog>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

// Answers of the revision question.
enum RevAltAntwort { kRevision = 0, kAlternative = 1, kRevAltAbbruch = 2 };

class Tvdatform : public QDialog {
    Q_OBJECT
public:
    explicit Tvdatform(QWidget* parent = nullptr);

    // Texts of the installed language; the answer preset to Cancel, so that
    // Esc and the close box answer Cancel.
    void Vorbereiten(const QString& caption);
    int Wahl() const { return wahl_; }

    QFrame* feld = nullptr;
    QLabel* Text1 = nullptr;
    QPushButton *revBtn = nullptr, *altBtn = nullptr, *cancelBtn = nullptr, *HelpBtn = nullptr;

private:
    int wahl_ = kRevAltAbbruch;
};

// The dialog of the run (created on first use).
Tvdatform& vdatform();
// Shows the revision question with `caption` as its title, modally:
// 0 revision, 1 alternative, 2 cancel.
int RevAltFrage(const QString& caption);

// The table chooser: a click on a table (or Enter on the current one) ends
// the dialog with 10 + its index; Esc or the close box end it below 10.
class TImpExpTabFrag : public QDialog {
    Q_OBJECT
public:
    explicit TImpExpTabFrag(QWidget* parent = nullptr);
    void Vorbereiten(const QStringList& tabellen);

    QListWidget* ListBox1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

TImpExpTabFrag& ImpExpTabFrag();
// Shows the table chooser modally over `tabellen` and returns its result:
// 10 + the chosen table's index, below 10 when it was closed without one.
int TabelleWaehlen(const QStringList& tabellen);

// The list question: the value asked about is the list's first entry. A
// click on an entry, or Ok, ends it with 10 + the entry's index (Ok without
// a selection: 9); "Weiter" with -2; Esc or the close box below 9.
class TMListFrag : public QDialog {
    Q_OBJECT
public:
    explicit TMListFrag(QWidget* parent = nullptr);
    // `eintraege` begins with the value asked about.
    void Vorbereiten(const QStringList& eintraege);

    QListWidget* ListBox1 = nullptr;
    QPushButton *Ok = nullptr, *Weiter = nullptr;

private:
    void okWahl();
};

TMListFrag& MListFrag();
// Shows the list question modally over `eintraege` (the value first) and
// returns its result as above.
int ListeFragen(const QStringList& eintraege);

} // namespace shell
