#pragma once
// The hourglass for the length of a scope, and its pause while a question
// is open (the user sees an arrow over the dialog).

#include <QGuiApplication>

namespace shell {

class Sanduhr {
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

class OhneSanduhr {
public:
    OhneSanduhr() : aktiv_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (aktiv_)
            QGuiApplication::restoreOverrideCursor();
    }
    ~OhneSanduhr()
    {
        if (aktiv_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    OhneSanduhr(const OhneSanduhr&) = delete;
    OhneSanduhr& operator=(const OhneSanduhr&) = delete;

private:
    bool aktiv_;
};

} // namespace shell
