#pragma once
// The program's application object. It frees windows only when no handler
// of the program is running any more.
//
// A modeless sheet commits and closes when it is deactivated, and a message
// box shown from one of the sheet's own handlers deactivates it: the close
// happens inside the box's event loop while the handler that opened the box
// is still on the stack. Qt would run a deferred delete posted there inside
// that same nested loop, freeing the window under the handler. Here every
// deferred delete that arrives while an event is being handled waits until
// the outermost event has returned to the event loop.
//
// What a handler throws ends that handler only: the event's dispatch
// catches it and shows it in an error box, and the program goes on with
// its windows, instead of ending with every open position lost.

#include <QApplication>
#include <QPointer>

#include <vector>

namespace platform {

class TAnwendung : public QApplication {
public:
    TAnwendung(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Events being handled right now, nested (0: back in the event loop or
    // in code that no event called).
    static int Ereignistiefe();
    // Deferred deletes held back until the current event returns.
    static int ZurueckgehalteneFreigaben();

private:
    int tiefe_ = 0;
    std::vector<QPointer<QObject>> zurueckgehalten_;
};

} // namespace platform
