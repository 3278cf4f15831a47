#pragma once
// The hourglass while sheets print: a question takes it away while it waits
// for the user (aus) and gives it back (an); it goes with the scope. A
// program without a GUI application has no cursor to change.

#include <QCursor>
#include <QGuiApplication>

namespace printing {

class Sanduhr {
public:
    Sanduhr() { an(); }
    ~Sanduhr() { aus(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
    void an()
    {
        if (!m_an && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_an = true;
    }
    void aus()
    {
        if (m_an && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
        m_an = false;
    }

private:
    bool m_an = false;
};

} // namespace printing
