#include "editors/felddialog.h"

#include "editors/routinen.h"

#include "platform/dialogs_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace editors {

bool TFeldDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* feld = qobject_cast<QWidget*>(watched)) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const bool zurueck = nichtVerlassen_ == feld && NurFensterwechsel(static_cast<QFocusEvent*>(event));
            nichtVerlassen_ = nullptr;
            if (!zurueck)
                FeldBetreten(feld);
            break;
        }
        case QEvent::FocusOut: {
            const auto* fokus = static_cast<QFocusEvent*>(event);
            nichtVerlassen_ = NurFensterwechsel(fokus) ? feld : nullptr;
            FeldVerlassenBeiFokusverlust(feld, fokus);
            break;
        }
        case QEvent::KeyPress:
            if (FeldTaste(feld, static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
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
    const Qt::FocusReason grund = event->reason();
    return grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
}

} // namespace editors
