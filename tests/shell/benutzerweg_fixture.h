#pragma once
// The main window as a user drives it: the program's own start, a new
// position by Ctrl+N, sheets opened by double-click, values typed key by key
// with Tab and Enter into whatever has the keyboard focus, and real message
// boxes (tests/support/echte_boxen.h) that take the activation.

#include "hauptfenster_fixture.h"

#include "editors/widgets.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "valves/quelbolibrary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

class BenutzerwegFixture : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
        ASSERT_TRUE(QDir(dir_.path()).mkpath("vor"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"), dir_.filePath("vor/standard.vor")));
        main_->resize(1024, 768);
        main_->show();
        aktivieren(main_.get());
    }

    static void aktivieren(QWidget* w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        // Not qWaitForWindowActive: a window transient for the active main
        // window counts as active before it is.
        (void)QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
        ASSERT_EQ(QApplication::activeWindow(), w);
    }
    // Lets the event loop run as it does between two keystrokes of a user
    // (posted events, deferred deletes, timers).
    static void ruhe() { QTest::qWait(20); }

    // A command key of the main window (the window is activated first, as a
    // user's click on it does).
    void befehl(Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        aktivieren(main_.get());
        QTest::keyClick(main_.get(), taste, mod);
        ruhe();
    }
    // Ctrl+N in the main window.
    sheets::TForm1* neuePosition()
    {
        befehl(Qt::Key_N, Qt::ControlModifier);
        return main_->AktivesFenster();
    }
    // Double-click on a cell of a summary grid: its sheet opens.
    static editors::TEditorBasis* doppelklick(editors::TGitter* grid, int spalte, int zeile, editors::EditorArt art)
    {
        // The window in front before the click: under a window manager the
        // activation arrives late, and a sheet that opened before it would
        // lose the activation to its own grid's window and close.
        grid->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(grid->window());
        const QRect r = grid->visualRect(grid->model()->index(zeile, spalte));
        // A double-click is a click and a second press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        ruhe();
        editors::TEditorBasis* e = editors::TEditorBasis::Offen(art);
        if (e && QApplication::activeWindow() != e) {
            // Window managers give a new window the activation; offscreen
            // does not always.
            e->activateWindow();
            const QPointer<editors::TEditorBasis> offen(e);
            (void)QTest::qWaitFor([&offen] { return !offen || QApplication::activeWindow() == offen; });
            e = offen.data();
        }
        return e;
    }
    // A click into a field of a sheet, as a user does before typing.
    static void klick(QWidget* feld)
    {
        if (QApplication::activeWindow() != feld->window())
            aktivieren(feld->window());
        QTest::mouseClick(feld, Qt::LeftButton);
        if (QApplication::focusWidget() != feld)
            feld->setFocus(Qt::MouseFocusReason);
    }
    // Types into the focused widget, replacing its text, then presses `taste`.
    static void tippe(const QString& text, Qt::Key taste = Qt::Key_Tab)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(QApplication::focusWidget(), taste);
        ruhe();
    }
};
