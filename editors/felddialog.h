#pragma once
// The key and focus dispatch that every data sheet, result popup and small
// dialog of the position shares: the widgets a dialog watches (its fields)
// report focus in, focus out and keys to a few hooks. A sheet overrides only
// what it does differently; the data sheets and popups take it through
// TEditorBasis, which adds the commit-once and close rules.

#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <deque>

class QFocusEvent;
class QShowEvent;

namespace editors {

class TFeldDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // The window the dialog stands over: its parent's window, else the
    // window the user is in (the main window when none is active).
    virtual QWidget* Besitzer() const;
    // Before the window is mapped it becomes transient for Besitzer(), so
    // that a window manager keeps it above that window (also when a box
    // shown from it closes and the manager activates the window below).
    void showEvent(QShowEvent* event) override;

    // Focus in, focus out and key presses of the watched fields go to the
    // hooks below; every event goes on to QDialog unless a key was handled.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A field took the focus: its focus colours. The focus coming back to
    // a field that lost it only to a popup or another window is no entry
    // (the field was not left): what the field remembers of its entry, its
    // text or its combo's index, stays as it was before the user typed.
    virtual void FeldBetreten(QWidget* feld);
    // A field lost the focus. Unless the focus went with the window's
    // activation or into a popup list (the window's own business), an edit
    // gets its colours back and the field's exit runs.
    virtual void FeldVerlassenBeiFokusverlust(QWidget* feld, const QFocusEvent* event);
    // The exit handler of a field (parses its text).
    virtual void FeldVerlassen(QWidget* feld) { Q_UNUSED(feld); }
    // A key pressed in a field; true when the sheet handled it, and then
    // neither the field nor the dialog sees it.
    virtual bool FeldTaste(QWidget* feld, int key);

    // True when a focus-out only means that the window lost its activation
    // or that a popup list opened: the field has not been left.
    static bool NurFensterwechsel(const QFocusEvent* event);
    static bool NurFensterwechsel(Qt::FocusReason grund);

    // Runs now the field exits (and the entries after them) that wait for
    // the focus change to be over; a commit, OK or close takes them first.
    // Returns the field an exit kept the user in (it refused the text and
    // has said so), null when none did.
    QWidget* AusstehendeFeldwechsel();
    // False while the fields' hooks must not run (what they work on has
    // gone); their focus events are then passed over.
    virtual bool FelderAktiv() const { return true; }

private:
    // A field's exit may show a box; a box opened inside the focus change
    // would take the activation while Qt is still moving the focus, and the
    // click that moved it would go on (open the list under the mouse) once
    // the box has closed. So a field the user leaves by Tab or click gets
    // its exit, and the next field its entry, once the change is over, in
    // the order they came.
    struct Fokuswechsel {
        QPointer<QWidget> feld;
        QEvent::Type art;
        Qt::FocusReason grund;
    };
    // A focus-out that Qt makes on the user's Tab, click or mnemonic.
    static bool VomBenutzerVerlassen(Qt::FocusReason grund);
    // A focus move by Tab, Shift+Tab or a mnemonic.
    static bool VonTastatur(Qt::FocusReason grund);
    void vormerken(QWidget* feld, QEvent::Type art, Qt::FocusReason grund);
    void fokusereignis(QWidget* feld, QEvent::Type art, Qt::FocusReason grund);

    // The field that lost the focus only to a popup or another window.
    QPointer<QWidget> nichtVerlassen_;
    std::deque<Fokuswechsel> ausstehend_;
    // A hook is running: the focus moves it makes (back to a field to
    // correct) are its own and handled at once, as it expects.
    int hookLaeuft_ = 0;
    // The field whose entry ran last.
    QPointer<QWidget> eingetreten_;
    // A field's Enter is being handled: the field it walks on to is
    // entered by the keyboard.
    bool enterLaeuft_ = false;
};

} // namespace editors
