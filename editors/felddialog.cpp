#include "editors/felddialog.h"

#include "editors/routinen.h"

#include "platform/dialogs_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace editors {

bool TFeldDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* feld = qobject_cast<QWidget*>(watched);
    if (feld && FelderAktiv()) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const bool zurueck = nichtVerlassen_ == feld && NurFensterwechsel(static_cast<QFocusEvent*>(event));
            nichtVerlassen_ = nullptr;
            if (zurueck)
                break;
            if (hookLaeuft_ == 0 && !ausstehend_.empty())
                vormerken(feld, QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
            else
                fokusereignis(feld, QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
            break;
        }
        case QEvent::FocusOut: {
            const auto* fokus = static_cast<QFocusEvent*>(event);
            nichtVerlassen_ = NurFensterwechsel(fokus) ? feld : nullptr;
            if (hookLaeuft_ == 0 && (!ausstehend_.empty() || VomBenutzerVerlassen(fokus->reason()))) {
                vormerken(feld, QEvent::FocusOut, fokus->reason());
            } else {
                // A hook moved the focus away from a field that was to be
                // entered after it: as in a focus change that a handler
                // turns back, that field is left without being entered.
                std::erase_if(ausstehend_, [feld](const Fokuswechsel& w) {
                    return w.feld == feld && w.art == QEvent::FocusIn;
                });
                fokusereignis(feld, QEvent::FocusOut, fokus->reason());
            }
            break;
        }
        case QEvent::KeyPress: {
            // Keys typed ahead come after the exits of the fields left
            // before them; a key for a field an exit has taken the user
            // out of goes nowhere.
            if (hookLaeuft_ == 0 && !ausstehend_.empty()) {
                const QPointer<QWidget> ziel(feld);
                QWidget* zurueck = AusstehendeFeldwechsel();
                if (!ziel || (zurueck && zurueck != ziel))
                    return true;
            }
            const int taste = static_cast<QKeyEvent*>(event)->key();
            const QScopedValueRollback<bool> enter(enterLaeuft_, taste == Qt::Key_Return || taste == Qt::Key_Enter);
            if (FeldTaste(feld, taste))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFeldDialog::vormerken(QWidget* feld, QEvent::Type art, Qt::FocusReason grund)
{
    const bool erster = ausstehend_.empty();
    ausstehend_.push_back({feld, art, grund});
    if (erster)
        QMetaObject::invokeMethod(this, [this] { AusstehendeFeldwechsel(); }, Qt::QueuedConnection);
}

void TFeldDialog::fokusereignis(QWidget* feld, QEvent::Type art, Qt::FocusReason grund)
{
    const QPointer<TFeldDialog> selbst(this);
    ++hookLaeuft_;
    if (art == QEvent::FocusIn) {
        eingetreten_ = feld;
        const QPointer<QWidget> betreten(feld);
        FeldBetreten(feld);
        // An edit the keyboard walks into offers its whole text to be typed
        // over, as Qt selects it on Tab; the exit before it may have
        // written that text (a case copied into the empty ones) after Qt's
        // selection, so it is selected here, once the exit has run.
        auto* edit = selbst ? qobject_cast<QLineEdit*>(betreten.data()) : nullptr;
        if (edit && edit->hasFocus() && (VonTastatur(grund) || enterLaeuft_))
            edit->selectAll();
    } else {
        const QFocusEvent e(art, grund);
        FeldVerlassenBeiFokusverlust(feld, &e);
    }
    if (selbst)
        --hookLaeuft_;
}

QWidget* TFeldDialog::AusstehendeFeldwechsel()
{
    QPointer<QWidget> zurueck;
    const QPointer<TFeldDialog> selbst(this);
    while (selbst && !ausstehend_.empty()) {
        const Fokuswechsel w = ausstehend_.front();
        ausstehend_.pop_front();
        if (!w.feld || !FelderAktiv())
            continue;
        if (w.art == QEvent::FocusIn) {
            fokusereignis(w.feld, w.art, w.grund);
            continue;
        }
        eingetreten_ = nullptr;
        fokusereignis(w.feld, w.art, w.grund);
        // An exit that keeps the user in the field (it refused the text)
        // undoes the change: what followed it is dropped, as Qt drops the
        // entry of a field a focus-out handler has moved the focus from, and
        // the field is entered again unless the exit's own move did that.
        if (selbst && w.feld && !NurFensterwechsel(w.grund) && w.feld->window()->focusWidget() == w.feld) {
            ausstehend_.clear();
            zurueck = w.feld;
            if (eingetreten_ != w.feld)
                fokusereignis(w.feld, QEvent::FocusIn, Qt::OtherFocusReason);
        }
    }
    return zurueck;
}

QWidget* TFeldDialog::Besitzer() const
{
    return platform::besitzerFenster(parentWidget());
}

void TFeldDialog::showEvent(QShowEvent* event)
{
    platform::transientFuer(this, Besitzer());
    QDialog::showEvent(event);
}

void TFeldDialog::FeldBetreten(QWidget* feld)
{
    SetzeFokusfarben(feld, true);
}

void TFeldDialog::FeldVerlassenBeiFokusverlust(QWidget* feld, const QFocusEvent* event)
{
    if (NurFensterwechsel(event))
        return;
    if (qobject_cast<QLineEdit*>(feld))
        SetzeFokusfarben(feld, false);
    FeldVerlassen(feld);
}

bool TFeldDialog::FeldTaste(QWidget* feld, int key)
{
    Q_UNUSED(feld);
    Q_UNUSED(key);
    return false;
}

bool TFeldDialog::NurFensterwechsel(const QFocusEvent* event)
{
    return NurFensterwechsel(event->reason());
}

bool TFeldDialog::VomBenutzerVerlassen(Qt::FocusReason grund)
{
    // Qt's own moves on a key or click. A move the program makes (Enter
    // walking on, an exit putting the user back) runs the exit inside it,
    // as the code making it expects.
    return grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::MouseFocusReason
        || grund == Qt::ShortcutFocusReason;
}

bool TFeldDialog::VonTastatur(Qt::FocusReason grund)
{
    return grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::ShortcutFocusReason;
}

bool TFeldDialog::NurFensterwechsel(Qt::FocusReason grund)
{
    return grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
}

} // namespace editors
