// The project table view's grid, offscreen through its widgets: it shows a
// table loaded from a file, and what a user types, pastes, fills or sorts
// ends in the table's cells.
#include "sheets/vgitter.h"

#include "fields/comboBok_widgets.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "positions/programmlisten.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "sprache/sprache_tabellen.h"
#include "support/sprachtexte.h"
#include "support/referenzdatenbank.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

int piepser = 0;
void zaehlePiepser() { ++piepser; }

class VGitterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
        fields::BuildUnitTables();
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        sprache_ = testsupport::SprachtexteLaden(QStringLiteral("Tarv2e1.spr"), &listen_);
        ASSERT_TRUE(sprache_);
        ASSERT_EQ(tabelle_.LadenAusDatei(QStringLiteral(TARVIK_SOURCE_DIR
                                                        "/tests/positions/fixtures/projekt_vier_zeilen.spt")),
                  QString());
        tabelle_.GeheZuZeile(2);
        piepser = 0;
        platform::setBeep(&zaehlePiepser);
    }

    void TearDown() override { platform::setBeep(nullptr); }

    void zeigen(const std::vector<positions::AnsichtsEintrag>& spalten)
    {
        ansicht_.Aufbauen(spalten);
        gitter_.resize(600, 300);
        gitter_.Zeigen(&ansicht_, tabelle_.AktuellerIndex() - 2);
        gitter_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gitter_));
    }

    QString zelle(int linie, const char* key) const
    {
        return positions::SptZellenLesen(tabelle_.Zeilen().value(linie)).value(tabelle_.Kennungen().IndexOf(QString::fromLatin1(key)));
    }

    void waehle(int oben, int links, int unten, int rechts)
    {
        gitter_.setCurrentIndex(gitter_.model()->index(oben, links));
        gitter_.selectionModel()->select(QItemSelection(gitter_.model()->index(oben, links),
                                                        gitter_.model()->index(unten, rechts)),
                                         QItemSelectionModel::ClearAndSelect);
    }

    // A right click at `pos` of `w`, press, menu and release as a mouse
    // gives them: the texts of the menu it opens (none: empty). The entry
    // `waehle` is then chosen, `danach` running once its work has started.
    QStringList rechtsklick(QWidget* w, QPoint pos, const QString& waehle = {}, std::function<void()> danach = {})
    {
        QStringList texte;
        QTimer::singleShot(0, [&] {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menue)
                return;
            QAction* gewaehlt = nullptr;
            for (QAction* a : menue->actions()) {
                if (a->isSeparator())
                    continue;
                texte << a->text();
                if (a->text() == waehle)
                    gewaehlt = a;
            }
            menue->close();
            if (!gewaehlt)
                return;
            if (danach)
                QTimer::singleShot(0, danach);
            gewaehlt->trigger();
        });
        QTest::mousePress(w, Qt::RightButton, {}, pos);
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
        QApplication::sendEvent(w, &e);
        QTest::mouseRelease(w, Qt::RightButton, {}, pos);
        QCoreApplication::processEvents();
        return texte;
    }

    QPoint kopfMitte(QHeaderView* kopf, int spalte) const
    {
        return {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2};
    }
    QPoint zellMitte(int zeile, int spalte) const
    {
        return gitter_.visualRect(gitter_.model()->index(zeile, spalte)).center();
    }

    positions::ProgrammListen listen_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
    positions::TTabTabelle tabelle_;
    positions::TProjektAnsicht ansicht_{tabelle_};
    sheets::VGitter gitter_;
};

// The default columns over the four rows: the first column stays in place
// over the grid, the current row is marked.
TEST_F(VGitterTest, ShowsTheTableWithAFixedFirstColumn)
{
    zeigen({});
    ASSERT_EQ(gitter_.model()->columnCount(), ansicht_.Spaltenzahl());
    ASSERT_EQ(gitter_.model()->rowCount(), 4);
    EXPECT_EQ(gitter_.Text(3, 0), "TV-9");
    EXPECT_EQ(gitter_.model()->headerData(0, Qt::Vertical).toString(), ">");
    EXPECT_EQ(gitter_.model()->headerData(1, Qt::Vertical).toString(), "");
    QTableView* fest = gitter_.Festspalte();
    EXPECT_TRUE(fest->isVisible());
    EXPECT_FALSE(fest->isColumnHidden(0));
    EXPECT_TRUE(fest->isColumnHidden(1));
    gitter_.horizontalScrollBar()->setValue(gitter_.horizontalScrollBar()->maximum());
    EXPECT_GT(gitter_.horizontalScrollBar()->maximum(), 0) << "the columns are wider than the grid";
    EXPECT_EQ(fest->geometry().left(), gitter_.verticalHeader()->width() + gitter_.frameWidth());
    EXPECT_EQ(fest->width(), gitter_.columnWidth(0));

    // The current row is drawn on the colour of fixed cells.
    gitter_.horizontalScrollBar()->setValue(0);
    gitter_.clearSelection();
    const QImage bild = gitter_.viewport()->grab().toImage();
    const auto farbe = [&](int zeile) {
        const QRect r = gitter_.visualRect(gitter_.model()->index(zeile, 1));
        return bild.pixelColor(r.right() - 3, r.top() + 2);
    };
    EXPECT_EQ(farbe(0), gitter_.palette().button().color());
    EXPECT_EQ(farbe(1), gitter_.palette().base().color());
}

// Typing into a cell of another row: the table's line takes it; a
// read-only column beeps and opens no editor.
TEST_F(VGitterTest, TypedCellGoesIntoTheTable)
{
    zeigen({{21, {}}, {0, "header\\comment"}, {0, "header\\TAG_NO"}});
    int gewaehlt = -1;
    QObject::connect(&gitter_, &sheets::VGitter::ZeileGewaehlt, [&](int z) { gewaehlt = z; });
    gitter_.setFocus();
    gitter_.setCurrentIndex(gitter_.model()->index(2, 1));
    EXPECT_EQ(gewaehlt, 2);
    EXPECT_EQ(gitter_.model()->headerData(2, Qt::Vertical).toString(), ">");
    QTest::keyClick(&gitter_, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Ablauf");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits from a queued call
    EXPECT_EQ(zelle(4, "header\\comment"), "Ablauf");
    EXPECT_FALSE(gitter_.Bearbeitet(2, 1)) << "shown again from the table";

    gitter_.setCurrentIndex(gitter_.model()->index(2, 2));
    QTest::keyClick(&gitter_, Qt::Key_F2);
    EXPECT_EQ(piepser, 1);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "no editor";
}

// Paste over a selection of two rows and three columns, then fill: the
// cells of the table change, the read-only column and empty pieces stay.
TEST_F(VGitterTest, PasteAndFillWriteTheTable)
{
    zeigen({{0, "header\\comment"}, {21, {}}, {0, "header\\tag_no"}, {0, "process\\q_1"}});
    QGuiApplication::clipboard()->setText("a\t\tx\tq\r\nb\t\ty\r\nc\r\n");
    waehle(1, 0, 2, 3);
    gitter_.setFocus();
    QTest::keyClick(&gitter_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(zelle(3, "header\\comment"), "a");
    EXPECT_EQ(zelle(3, "header\\tag_no"), "PV-7");
    EXPECT_EQ(zelle(3, "process\\q_1"), "q");
    EXPECT_EQ(zelle(4, "header\\comment"), "b");
    EXPECT_EQ(zelle(5, "header\\comment"), "Stufe 1\tStufe 2") << "below the selection";

    waehle(0, 3, 1, 3);
    QTest::keyClick(&gitter_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12,5\r\nq");

    QStringList gefragt;
    gitter_.Eingabe = [&](const QString& titel, const QString& frage, const QString& vorgabe) -> std::optional<QString> {
        gefragt << titel << frage << vorgabe;
        return QStringLiteral("7");
    };
    waehle(2, 3, 3, 3);
    gitter_.Auffuellen();
    EXPECT_EQ(gefragt, (QStringList{"Fill", fields::DbSprachText(980), "?"}));
    EXPECT_EQ(zelle(4, "process\\q_1"), "7");
    EXPECT_EQ(zelle(5, "process\\q_1"), "7");
    EXPECT_EQ(zelle(3, "process\\q_1"), "q");
}

// Sorting "1,2,3..." by a column with negative numbers reorders the
// table's lines; the current row stays current on its new line.
TEST_F(VGitterTest, NumericSortReordersTheTable)
{
    zeigen({{21, {}}, {0, "process\\q_1"}});
    QGuiApplication::clipboard()->setText("-5\n3\n-10\n9");
    waehle(0, 1, 3, 1);
    gitter_.Einfuegen();
    gitter_.Sortieren(1, true);
    QStringList tags;
    for (int r = 0; r < 4; ++r)
        tags << gitter_.Text(r, 0);
    EXPECT_EQ(tags, (QStringList{"LV-3", "FV-101", "PV-7", "TV-9"}));
    EXPECT_EQ(tabelle_.AktuellerIndex(), 3);
    EXPECT_EQ(tabelle_.AktuelleZeile().LeseWert(u"header\\tag_no"), "FV-101");
    EXPECT_EQ(gitter_.model()->headerData(1, Qt::Vertical).toString(), ">");
    EXPECT_EQ(zelle(2, "process\\q_1"), "-10");
    EXPECT_EQ(zelle(3, "process\\q_1"), "-5") << "the current row was written back";
    EXPECT_EQ(zelle(5, "header\\comment"), "Stufe 1\tStufe 2");
}

// The search from a column header's menu: a chooser over the column's
// first row with the column's texts sorted; the text chosen makes its row
// the current one.
TEST_F(VGitterTest, SearchChoosesTheRowOfATag)
{
    zeigen({{0, "header\\comment"}, {0, "header\\tag_no"}, {0, "process\\q_1"}});
    int gewaehlt = -1;
    QObject::connect(&gitter_, &sheets::VGitter::ZeileGewaehlt, [&](int z) { gewaehlt = z; });
    QString titel;
    QStringList eintraege;
    QPoint ort;
    const auto waehleLv3 = [&] {
        auto* wahl = qobject_cast<fields::TInputModal*>(QApplication::activeModalWidget());
        ASSERT_TRUE(wahl) << "no chooser";
        titel = wahl->windowTitle();
        ort = wahl->pos();
        for (int i = 0; i < wahl->Suchbox()->count(); ++i)
            eintraege << wahl->Suchbox()->itemText(i);
        wahl->Suchbox()->setCurrentIndex(1);
        wahl->SuchboxCloseUp(wahl->Suchbox());
    };
    QHeaderView* kopf = gitter_.horizontalHeader();
    EXPECT_EQ(rechtsklick(kopf->viewport(), kopfMitte(kopf, 1), "Search", waehleLv3),
              (QStringList{"A .. Z", "1,2,3...", "Search"}));
    EXPECT_EQ(titel, "Search for");
    EXPECT_EQ(eintraege, (QStringList{"FV-101", "LV-3", "PV-7", "TV-9"}));
    EXPECT_EQ(ort, gitter_.viewport()->mapToGlobal(gitter_.visualRect(gitter_.model()->index(0, 1)).topLeft()));
    EXPECT_EQ(gewaehlt, 2);
    EXPECT_EQ(gitter_.currentIndex(), gitter_.model()->index(2, 1));
    EXPECT_EQ(gitter_.model()->headerData(2, Qt::Vertical).toString(), ">");
}

// Which menu a right click opens: on a header the sort menu, with the edit
// entries when the whole column is selected; on a selected cell the edit
// menu; on any other cell none. The right press keeps the selection.
TEST_F(VGitterTest, RightClickMenusFollowTheSelection)
{
    zeigen({{0, "header\\tag_no"}, {0, "process\\q_1"}, {0, "program\\valve_cal"}});
    const QStringList sortieren{"A .. Z", "1,2,3...", "Search"};
    const QStringList bearbeiten{"&Copy", "&Paste", "&Fill"};
    QHeaderView* kopf = gitter_.horizontalHeader();
    QTableView* fest = gitter_.Festspalte();
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, kopfMitte(kopf, 1)); // column 1 selected
    struct Fall {
        const char* name;
        QWidget* w;
        QPoint pos;
        QStringList menue;
    };
    const std::vector<Fall> faelle = {
        {"header of the selected column", kopf->viewport(), kopfMitte(kopf, 1), bearbeiten + sortieren},
        {"header of another column", kopf->viewport(), kopfMitte(kopf, 2), sortieren},
        {"header of the fixed column", fest->horizontalHeader()->viewport(), kopfMitte(fest->horizontalHeader(), 0),
         sortieren},
        {"selected cell", gitter_.viewport(), zellMitte(3, 1), bearbeiten},
        {"cell outside the selection", gitter_.viewport(), zellMitte(1, 2), {}},
        {"fixed column's cell outside", fest->viewport(),
         fest->visualRect(gitter_.model()->index(1, 0)).center(), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(rechtsklick(f.w, f.pos), f.menue);
        EXPECT_EQ(gitter_.AusgewaehlteZeilen(), (std::pair{0, 3}));
        EXPECT_TRUE(gitter_.selectionModel()->isColumnSelected(1, {}));
        EXPECT_FALSE(gitter_.selectionModel()->isColumnSelected(2, {}));
    }

    // An open editor: no menu.
    gitter_.setCurrentIndex(gitter_.model()->index(3, 1));
    gitter_.setFocus();
    QTest::keyClick(&gitter_, Qt::Key_F2);
    auto* editor = gitter_.viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible()) << "an editor is open";
    EXPECT_EQ(rechtsklick(kopf->viewport(), kopfMitte(kopf, 1)), QStringList());
}

// A press on a header selects the column and dragging over the headers
// extends it, without choosing another row; the corner selects every cell
// and a second press on it copies the captions too.
TEST_F(VGitterTest, HeaderAndCornerSelectForCopy)
{
    zeigen({{0, "header\\tag_no"}, {0, "process\\q_1"}, {0, "program\\valve_cal"}});
    gitter_.setCurrentIndex(gitter_.model()->index(2, 1));
    int gewaehlt = 0;
    QObject::connect(&gitter_, &sheets::VGitter::ZeileGewaehlt, [&](int) { ++gewaehlt; });
    const auto kopiert = [&] {
        gitter_.setFocus();
        QTest::keyClick(&gitter_, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    QHeaderView* kopf = gitter_.horizontalHeader();
    QHeaderView* festKopf = gitter_.Festspalte()->horizontalHeader();

    QTest::mouseClick(festKopf->viewport(), Qt::LeftButton, {}, kopfMitte(festKopf, 0));
    EXPECT_EQ(kopiert(), "FV-101\r\nPV-7\r\nLV-3\r\nTV-9");

    QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, kopfMitte(kopf, 1));
    QMouseEvent ziehen(QEvent::MouseMove, kopfMitte(kopf, 2), kopf->viewport()->mapToGlobal(kopfMitte(kopf, 2)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(kopf->viewport(), &ziehen);
    QTest::mouseRelease(kopf->viewport(), Qt::LeftButton, {}, kopfMitte(kopf, 2));
    EXPECT_EQ(kopiert(), "12,5\t1\r\n3.2\t0\r\n\t\r\n\t0");
    EXPECT_EQ(gitter_.AusgewaehlteZeilen(), (std::pair{0, 3}));
    EXPECT_EQ(gitter_.currentIndex().row(), 2);
    EXPECT_EQ(gewaehlt, 0) << "a header chooses no row";

    auto* ecke = gitter_.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(ecke);
    const QString zeilen = "FV-101\t12,5\t1\r\nPV-7\t3.2\t0\r\nLV-3\t\t\r\nTV-9\t\t0";
    QTest::mouseClick(ecke, Qt::LeftButton);
    EXPECT_EQ(kopiert(), zeilen);
    QTest::mouseClick(ecke, Qt::LeftButton);
    EXPECT_EQ(kopiert(), "header\\tag_no\tprocess\\q_1\tprogram\\valve_cal\r\n" + zeilen);
    gitter_.selectionModel()->select(gitter_.model()->index(0, 0), QItemSelectionModel::Deselect);
    gitter_.selectAll();
    EXPECT_EQ(kopiert(), zeilen) << "a new selection copies no captions";

    gitter_.clearSelection();
    EXPECT_EQ(gitter_.AusgewaehlteZeilen(), std::nullopt);
    waehle(1, 0, 2, 1);
    EXPECT_EQ(gitter_.AusgewaehlteZeilen(), (std::pair{1, 2}));
}

} // namespace
