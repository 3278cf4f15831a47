#include "platform/anwendung.h"

#include "platform/dialogs.h"

#include <QEvent>

#include <exception>

namespace platform {

namespace {
TAnwendung* instanz = nullptr;
}

TAnwendung::TAnwendung(int& argc, char** argv)
    : QApplication(argc, argv)
{
    instanz = this;
    setInteractiveDialog(&showMessageBox);
    setBeep(&QApplication::beep);
}

int TAnwendung::Ereignistiefe()
{
    return instanz ? instanz->tiefe_ : 0;
}

int TAnwendung::ZurueckgehalteneFreigaben()
{
    return instanz ? static_cast<int>(instanz->zurueckgehalten_.size()) : 0;
}

bool TAnwendung::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete && tiefe_ > 0) {
        // Some handler further up may still use the object: post it again
        // once that handler has returned.
        zurueckgehalten_.emplace_back(receiver);
        return true;
    }
    ++tiefe_;
    struct Zurueck {
        TAnwendung& a;
        ~Zurueck()
        {
            if (--a.tiefe_ > 0 || a.zurueckgehalten_.empty())
                return;
            std::vector<QPointer<QObject>> freigaben;
            freigaben.swap(a.zurueckgehalten_);
            for (const QPointer<QObject>& o : freigaben)
                if (o)
                    o->deleteLater();
        }
    } zurueck{*this};
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        restoreCursors();
        messageDlg(QString::fromUtf8(e.what()), MsgKind::Error, mbOK);
    } catch (...) {
        restoreCursors();
        messageDlg(unexpectedErrorText(), MsgKind::Error, mbOK);
    }
    return true;
}

} // namespace platform
