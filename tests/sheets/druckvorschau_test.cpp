// The print preview: page fitting and zoom, the pages the ticks show, its
// keys and its print button.
#include "support/druck_fixture.h"

#include "printing/druckdialog_widgets.h"
#include "printing/druckvorschau_widgets.h"
#include "sheets/druck_auftrag.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace sheets;

namespace {

// The fixture's TearDown clears the scripted dialog answer and the sibling images before the base
// fixture's teardown, so no test leaves them set for the next.
class Vorschau : public DruckFixture {
protected:
    void TearDown() override
    {
        printing::Tdruckendialog::SetzeAntwort({});
        printing::SchwesterBilder() = {};
        DruckFixture::TearDown();
    }
    // Runs `waehrend` inside the modal preview, then closes it.
    void Zeige(const std::function<void(printing::Tdruckvorschauachema&)>& waehrend)
    {
        // Druckvorschau() returns the same preview every time; the later checks read its state
        // after it has closed.
        printing::Tdruckvorschauachema& v = printing::Druckvorschau();
        // A zero-time timer runs once the modal preview's event loop is running. vorschauAufrufen
        // blocks until close(), and an ASSERT that fails inside waehrend only leaves the lambda,
        // so the preview is still closed.
        QTimer::singleShot(0, &v, [&v, waehrend] {
            waehrend(v);
            v.close();
        });
        v.vorschauAufrufen(form->Satz(), DruckbefehlVon(*form));
    }
    // Pages are numbered from 1: page 1 is Panel[0].
    static QWidget* panel(printing::Tdruckvorschauachema& v, int n) { return v.Panel[std::size_t(n - 1)]; }
};

TEST_F(Vorschau, FitsTheScrollBoxAndZooms)
{
    printing::Tdruckvorschauachema& v = printing::Druckvorschau();
    v.FormActivate(form->Satz());
    v.ScrollBox1->resize(1000, 552);
    v.ganzeSeiteanzeigen1Click();
    // In whole-page view the first page is 391 x 532 in a 1000 x 552 box.
    EXPECT_EQ(v.PaintBox[0]->size(), QSize(391, 532));
    // Each click enlarges by about a tenth, from 391 to 430, 473 and 520. Page 5 keeps the size of
    // page 1.
    for (int breite : {430, 473, 520}) {
        v.SpeedButton1->click();
        EXPECT_EQ(v.PaintBox[0]->width(), breite);
        EXPECT_EQ(v.PaintBox[4]->size(), v.PaintBox[0]->size());
    }
    // Zooming out steps back one stage, from 520 to 473.
    v.Verkleinern1Click();
    EXPECT_EQ(v.PaintBox[0]->width(), 473);
}

TEST_F(Vorschau, OnlyTickedPagesShowOneBelowTheOther)
{
    // The ticks and the sibling status chosen, with the pages expected to be visible.
    struct Fall {
        const char* name;
        bool berechnung, zusatz, grafik;
        int schwester;
        std::vector<int> seiten;
    };
    for (const Fall& f : {Fall{"diagram only", false, false, true, 0, {3}},
                          Fall{"calculation and extra", true, true, false, 0, {1, 2}},
                          Fall{"sibling page 2", true, false, false, 2, {1, 2}},
                          Fall{"calculation only", true, false, false, 0, {1}}}) {
        SCOPED_TRACE(f.name);
        printing::Druckauswahl().Kordanberchnungsblatt = f.berechnung;
        printing::Druckauswahl().kordanzusatzblatt = f.zusatz;
        printing::Druckauswahl().KordangrafikBlatt = f.grafik;
        form->Satz().SchwesterStatus = f.schwester;
        printing::Tdruckvorschauachema& v = printing::Druckvorschau();
        v.FormActivate(form->Satz());
        // y adds up the heights of the shown panels, so each shown page must start where the one
        // before it ends. Hidden pages take no room.
        int y = 0;
        for (int n = 1; n <= 5; ++n) {
            const bool gezeigt = std::find(f.seiten.begin(), f.seiten.end(), n) != f.seiten.end();
            EXPECT_EQ(panel(v, n)->isHidden(), !gezeigt) << n;
            if (gezeigt) {
                EXPECT_EQ(panel(v, n)->y(), y) << n;
                y += panel(v, n)->height();
            }
        }
    }
    // The sibling status goes back to 0, so later tests see no sibling page.
    form->Satz().SchwesterStatus = 0;
}

TEST_F(Vorschau, PagesDrawKeysScrollAndClosingDropsTheSiblingPages)
{
    printing::Druckauswahl().Kordanberchnungsblatt = true;
    printing::Druckauswahl().kordanzusatzblatt = true;
    // The keys scroll by the box's height less 20 wherever they are
    // typed: on the window, or in the scroll box a click gave the focus.
    struct Ziel {
        const char* name;
        QWidget* (*widget)(printing::Tdruckvorschauachema&);
    };
    for (const Ziel& ziel : {Ziel{"window", [](printing::Tdruckvorschauachema& v) -> QWidget* { return &v; }},
                             Ziel{"scroll box", [](printing::Tdruckvorschauachema& v) -> QWidget* {
                                      return v.ScrollBox1;
                                  }}}) {
        SCOPED_TRACE(ziel.name);
        // The sibling image is set before each showing; closing the preview must clear it.
        printing::SchwesterBilder().Bild1 = QImage(10, 10, QImage::Format_RGB32);
        int tinte = 0, unten = -1, zurueck = -1, schritt = 0;
        Zeige([&](printing::Tdruckvorschauachema& v) {
            // DD46 is text 46 of the placeholder print dialog group.
            EXPECT_EQ(v.windowTitle(), QStringLiteral("DD46"));
            // Ink here counts the pixels of page 1 darker than mid-grey, which shows that the page
            // was actually drawn.
            const QImage bild = v.PaintBox[0]->grab().toImage();
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    tinte += qGray(bild.pixel(x, y)) < 128;
            // Pages taller than one step, so that the step shows.
            for (int i = 0; i < 4; ++i)
                v.Vergrern1Click();
            // Four zoom steps make the content taller than the box, so a page step can move it.
            ASSERT_GT(v.ScrollBox1->verticalScrollBar()->maximum(), v.ScrollBox1->height());
            QTest::keyClick(ziel.widget(v), Qt::Key_PageDown);
            unten = v.ScrollBox1->verticalScrollBar()->value();
            QTest::keyClick(ziel.widget(v), Qt::Key_PageUp);
            zurueck = v.ScrollBox1->verticalScrollBar()->value();
            // The expected step is the box height less 20, capped at the scroll maximum.
            schritt = std::min(v.ScrollBox1->height() - 20, v.ScrollBox1->verticalScrollBar()->maximum());
        });
        EXPECT_GT(tinte, 0);
        EXPECT_GT(unten, 0);
        EXPECT_EQ(unten, schritt);
        EXPECT_EQ(zurueck, 0);
        EXPECT_FALSE(printing::SchwesterBilder().Bild1.has_value());
        EXPECT_FALSE(printing::Druckvorschau().isVisible());
    }
}

// Page 3 shows the characteristic chart of current results, below the
// header; stale results leave the chart's place blank.
TEST_F(Vorschau, DiagramPageDrawsTheChartOfCurrentResults)
{
    printing::Druckauswahl().Kordanberchnungsblatt = false;
    printing::Druckauswahl().KordangrafikBlatt = true;
    form->Satz().Ventilbauart = QStringLiteral("STD");
    form->Satz().Dateidaten.kvs_v = QStringLiteral("40");
    form->Satz().Dateidaten.charact_v = QStringLiteral("glp");
    for (const bool aktuell : {true, false}) {
        SCOPED_TRACE(aktuell);
        Ergebnisse(aktuell, true);
        int tinte = 0;
        Zeige([&](printing::Tdruckvorschauachema& v) {
            // Page 3 is PaintBox[2].
            const QImage bild = v.PaintBox[2]->grab().toImage();
            // The chart's place: 20-190 mm across, 40-160 mm down (of 210 x 282).
            const QRect ort(bild.width() * 20 / 210, bild.height() * 40 / 282, bild.width() * 170 / 210,
                            bild.height() * 120 / 282);
            for (int y = ort.top(); y <= ort.bottom(); ++y)
                for (int x = ort.left(); x <= ort.right(); ++x)
                    tinte += qGray(bild.pixel(x, y)) < 200;
        });
        // Current results must leave more than 200 marked pixels in the chart's place; stale
        // results must leave none.
        if (aktuell)
            EXPECT_GT(tinte, 200);
        else
            EXPECT_EQ(tinte, 0);
    }
}

TEST_F(Vorschau, PrintButtonPrintsOnlyWhenNotOpenedFromThePrintDialog)
{
    Ergebnisse(true, true);
    int dialoge = 0;
    bool vorschauOffen = true;
    // The first dialog opens the preview from within itself and queues a click on its print
    // button. Answering false prints nothing.
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        if (++dialoge == 1) {
            QTimer::singleShot(0, &printing::Druckvorschau(), [] { printing::Druckvorschau().SpeedButton3->click(); });
            d.vorschaubtnClick();
            vorschauOffen = printing::Druckvorschau().isVisible();
        }
        return false;
    });
    PositionDrucken(*form, false);
    EXPECT_EQ(dialoge, 1);
    // Opened from the dialog, the preview's print button only closes the preview. No second dialog
    // appears and no document is made.
    EXPECT_FALSE(vorschauOffen);
    EXPECT_EQ(dokumente, 0);

    // On its own the preview's print button goes through the print dialog.
    dialoge = 1;
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog&) {
        ++dialoge;
        return true;
    });
    Zeige([](printing::Tdruckvorschauachema& v) { v.SpeedButton3->click(); });
    EXPECT_EQ(dialoge, 2);
    // Answering true prints one page to pos1.pdf in the temporary folder.
    EXPECT_EQ(Seiten(tmp.filePath(QStringLiteral("pos1.pdf"))), 1);
}

} // namespace
