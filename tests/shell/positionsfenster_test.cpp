// The position window in the real main window, German loaded: at the size a
// new window gets, and maximized, every summary grid shows all its rows and
// its captions whole; a sheet opened from its grid takes the keyboard, and a
// data-sheet column opens its popup editor.
#include "hauptfenster_fixture.h"

#include "fields/feldnummern.h"
#include "editors/editierfenster.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "shell/mainform.h"
#include "valves/rechenzellen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <string>

namespace {

using editors::EditorArt;
using editors::TEditorBasis;
using sheets::TForm1;

// Fixture for the position window tests; it adds only a helper that brings a grid's page to the
// front before a grid is measured or clicked.
class Positionsfenster : public HauptfensterFixture {
protected:
    // The grid on its page, laid out as the user sees it.
    static void zeige(QTabWidget* notebook, editors::TGitter* grid)
    {
        // Walks from the grid up through its parents and makes each ancestor that is a page of
        // this notebook current, so a grid nested in an inner page is shown as well.
        for (QWidget* w = grid; w; w = w->parentWidget())
            if (notebook->indexOf(w) >= 0)
                notebook->setCurrentWidget(w);
        // Lets the page switch lay out the grid before the callers read its geometry.
        QCoreApplication::processEvents();
    }
};

TEST_F(Positionsfenster, GridsShowAllRowsAndWholeCaptions)
{
    TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    // The widest texts the results show: flow states of all three cases.
    for (int c = 1; c <= 3; ++c) {
        // Each case cell is seeded with "-", so the size check below passes only if the caption
        // call wrote a flow-state text longer than ten characters into row 4.
        f->Satz().Zellen().Stroemungszustand[c] = 1;
        editors::SetzeZelle(f->ergebnis1grid, c, 4, QStringLiteral("-"));
    }
    f->Satz().CaptionValveResultGrid();
    const QString zustand = editors::Zelle(f->ergebnis1grid, 1, 4);
    ASSERT_GT(zustand.size(), 10);

    struct Gitter {
        QTabWidget* notebook;
        editors::TGitter* grid;
    };
    const Gitter gitter[] = {{f->TabbedNotebook1, f->prodagrid},     {f->TabbedNotebook1, f->meddagrid},
                             {f->TabbedNotebook2, f->venda1grid},    {f->TabbedNotebook2, f->venda2grid},
                             {f->TabbedNotebook2, f->rohrdagrid},    {f->TabbedNotebook3, f->ergebnis1grid},
                             {f->TabbedNotebook3, f->ergebnis2grid}, {f->TabbedNotebook3, f->ergebnis3grid}};
    // The position form sits in an MDI frame; maximizing goes through that frame.
    auto* fenster = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(fenster);
    // The first pass checks the size a new window gets; the second maximizes, and nothing restores
    // the window afterwards.
    for (bool maximiert : {false, true}) {
        SCOPED_TRACE(maximiert ? "maximized" : "new window");
        if (maximiert)
            fenster->showMaximized();
        for (const Gitter& g : gitter) {
            SCOPED_TRACE(g.grid->objectName().toStdString());
            zeige(g.notebook, g.grid);
            ASSERT_TRUE(g.grid->isVisible());
            // A row counts as shown when its column-0 cell lies wholly inside the viewport, so no
            // row needs scrolling.
            const QRect sicht = g.grid->viewport()->rect();
            for (int r = 0; r < g.grid->rowCount(); ++r)
                EXPECT_TRUE(sicht.contains(g.grid->visualRect(g.grid->model()->index(r, 0)))) << "row " << r;
            const QFontMetrics fm = g.grid->fontMetrics();
            // The widest row caption, measured with the grid's own font, sets the least width
            // column 0 may have.
            int laengste = 0;
            for (int r = 0; r < g.grid->rowCount(); ++r)
                laengste = std::max(laengste, fm.horizontalAdvance(editors::Zelle(g.grid, 0, r)));
            EXPECT_GT(laengste, 0);
            EXPECT_GE(g.grid->columnWidth(0), laengste);
            // Every page name of the notebook is shown whole.
            const QTabBar* reiter = g.notebook->tabBar();
            for (int i = 0; i < reiter->count(); ++i)
                EXPECT_GE(reiter->tabRect(i).width(), reiter->fontMetrics().horizontalAdvance(reiter->tabText(i)))
                    << reiter->tabText(i).toStdString();
            // The last tab's right edge must lie within the notebook, so no tab is pushed out of
            // reach.
            EXPECT_LE(reiter->tabRect(reiter->count() - 1).right(), g.notebook->width()) << "last tab cut";
        }
        // A grid of fixed height stands at the top of its page.
        for (const editors::TGitter* g : {f->venda2grid, f->antdagrid, f->ergebnis3grid, f->ergebnis4grid,
                                         f->ergebnis5grid})
            EXPECT_LE(g->geometry().top(), 2) << g->objectName().toStdString();
        // Maximized there is room for the flow states as well.
        if (maximiert) {
            // Only when maximized must each of the three case columns be as wide as the flow-state
            // text read earlier.
            for (int c = 1; c <= 3; ++c)
                EXPECT_GE(f->ergebnis1grid->columnWidth(c),
                          f->ergebnis1grid->fontMetrics().horizontalAdvance(zustand))
                    << "case " << c;
        }
    }
}

TEST_F(Positionsfenster, SheetOpenedFromItsGridTakesTheKeyboard)
{
    TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    struct Weg {
        const char* name;
        // Member pointers let one table of routes reach different notebooks and grids on the same
        // form.
        editors::TTabNotebook* TForm1::*notebook;
        editors::TGitter* TForm1::*grid;
        EditorArt art;
        bool doppelklick;
        int zeile, fall;
        const char* ziel; // the control of that cell
    };
    const Weg wege[] = {
        {"process, double-click", &TForm1::TabbedNotebook1, &TForm1::prodagrid, EditorArt::Prozess, true, 2, 1,
         "p1edit1"},
        {"process, Enter", &TForm1::TabbedNotebook1, &TForm1::prodagrid, EditorArt::Prozess, false, 4, 3, "t1edit3"},
        {"valve, double-click", &TForm1::TabbedNotebook2, &TForm1::venda1grid, EditorArt::VentilStd1, true, 6, 1,
         "kvscbox"},
        {"valve, Enter", &TForm1::TabbedNotebook2, &TForm1::venda1grid, EditorArt::VentilStd1, false, 2, 1,
         "dncbox"},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        editors::TGitter* g = f->*w.grid;
        zeige(f->*w.notebook, g);
        // A double-click route first clicks the cell's centre, as a user does, and then
        // double-clicks there.
        if (w.doppelklick) {
            const QPoint p = g->visualRect(g->model()->index(w.zeile, w.fall)).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        } else {
            // The Enter route gives the grid the focus and the cell, and then presses Return.
            g->setFocus();
            g->setCurrentCell(w.zeile, w.fall);
            QTest::keyClick(g, Qt::Key_Return);
        }
        // A guarded pointer, because the sheet is deleted later in the loop.
        QPointer<TEditorBasis> e = TEditorBasis::Offen(w.art);
        ASSERT_TRUE(e);
        // The sheet is expected to become the active window; only then is the focused control
        // read.
        EXPECT_TRUE(QTest::qWaitFor([&e] { return QApplication::activeWindow() == e; }));
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);
        EXPECT_EQ(fokus->objectName().toStdString(), w.ziel);
        EXPECT_TRUE(e->isAncestorOf(fokus));
        // Closes the sheet, runs its deferred deletion and makes the main window active again, so
        // the next route starts from the same state.
        e->Deaktivieren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    // None of the four routes may raise a question or a message.
    EXPECT_EQ(antworten_->count(), 0);
}

TEST_F(Positionsfenster, AColumnOpensItsPopupEditorAfterTheStart)
{
    // The start installs the editor the valve layer's columns open.
    TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Satz().Ventil);
    // A column on the valve layer that shows on the right-hand pages, with one numeric field for
    // the stroke and its label, built before it is used.
    auto* s = new valves::TSpalte(f->Satz().Ventil.get());
    s->Seiten = f->RechteSeite;
    s->NeuesFeld<fields::TPFeldNumerisch, fields::TPFeldLabel>(fields::feld::kHub);
    s->Aufbauen();
    // A double-click on its table's first row opens the edit window, which must belong to this
    // column.
    emit s->Tabelle()->cellDoubleClicked(0, 1);
    QPointer<editors::TEditierFenster> e = editors::TEditierFenster::Offen();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Spalte(), s);
    // Deleting the column, with deferred deletions run, must also remove its edit window, which
    // the guarded pointer shows as null.
    delete s;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
}

} // namespace
