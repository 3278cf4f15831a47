#include "fields/comboBok_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace fields;
using namespace Qt::Literals::StringLiterals;

namespace {

// A window with a search combo, its list box filled with matches, and a
// second control to leave the combo for.
struct SuchComboTest : ::testing::Test {
    void SetUp() override
    {
        fenster.resize(300, 300);
        box = new TComboBok(&fenster);
        box->setEditable(true);
        box->setGeometry(10, 10, 150, 24);
        anderes = new QLineEdit(&fenster);
        anderes->setGeometry(10, 250, 100, 24);
        liste = box->HoleListBox();
        liste->addItems({u"Wasser"_s, u"Wasserstoff"_s});
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        box->setFocus();
        box->setEditText(u"Was"_s);
        liste->show();
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
    }

    QWidget fenster;
    TComboBok* box = nullptr;
    QLineEdit* anderes = nullptr;
    QListWidget* liste = nullptr;
};

TEST_F(SuchComboTest, ListBoxSitsUnderTheComboAndIsMadeOnce)
{
    EXPECT_EQ(box->HoleListBox(), liste);
    EXPECT_EQ(liste->parentWidget(), &fenster);
    EXPECT_EQ(liste->geometry().top(), box->geometry().bottom() + 1);
    EXPECT_EQ(liste->x(), box->x());
    EXPECT_EQ(liste->width(), box->width());
}

TEST_F(SuchComboTest, DownMovesIntoTheListAndEnterComesBack)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(liste->hasFocus());
    liste->setCurrentRow(1);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->currentText(), u"Was"_s); // Enter changes nothing
}

TEST_F(SuchComboTest, ClickCopiesTheItem)
{
    const QRect r = liste->visualItemRect(liste->item(1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(box->currentText(), u"Wasserstoff"_s);
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(SuchComboTest, LeavingForAnotherControlHidesTheList)
{
    anderes->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(liste->isVisible());
}

TEST_F(SuchComboTest, DownWithoutAShownListIsTheCombosOwn)
{
    liste->hide();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_FALSE(liste->hasFocus());
}

struct InputModalTest : ::testing::Test {
    static TInputModal* neu(int tag)
    {
        auto* m = new TInputModal;
        m->Tag = tag;
        m->Suchbox()->addItems({u"P-101"_s, u"P-102"_s, u"P-103"_s, u"P-104"_s});
        return m;
    }
};

TEST_F(InputModalTest, PickingAnEntryEndsWithIndexPlusThreeAndFreesTheForm)
{
    QPointer<TInputModal> m = neu(0);
    EXPECT_EQ(m->Suchbox()->objectName(), u"Suchbox"_s);
    EXPECT_EQ(m->Suchbox()->size(), QSize(145, 21));
    QTimer::singleShot(0, m, [m] {
        m->Suchbox()->setCurrentIndex(2);
        m->SuchboxCloseUp(m->Suchbox()); // the user closed the drop-down on it
    });
    EXPECT_EQ(m->exec(), 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull());
}

// The user picks in the open drop-down, by key and by mouse: the result is
// the entry picked, not the one selected before.
TEST_F(InputModalTest, PickingInTheDropDownEndsWithThatEntry)
{
    for (const bool mitMaus : {false, true}) {
        QPointer<TInputModal> m = neu(0);
        m->Suchbox()->setCurrentIndex(0);
        QTimer::singleShot(0, m, [m, mitMaus] {
            QComboBox* box = m->Suchbox();
            box->showPopup();
            QAbstractItemView* ansicht = box->view();
            const QModelIndex dritter = box->model()->index(2, 0);
            if (mitMaus) {
                QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, ansicht->visualRect(dritter).center());
            } else {
                ansicht->setCurrentIndex(dritter);
                QTest::keyClick(ansicht, Qt::Key_Return);
            }
        });
        QTimer::singleShot(5000, m, [m] { m->reject(); }); // never block the run
        EXPECT_EQ(m->exec(), 5) << (mitMaus ? "mouse" : "key");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m.isNull());
    }
}

TEST_F(InputModalTest, WithTagOnlyEnterEndsAndClosingHides)
{
    QPointer<TInputModal> m = neu(1);
    QTimer::singleShot(0, m, [m] {
        m->Suchbox()->setCurrentIndex(1);
        m->SuchboxCloseUp(m->Suchbox()); // ignored
        EXPECT_TRUE(m->isVisible());
        QTest::keyClick(m->Suchbox()->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(m->exec(), 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(m.isNull()); // hidden, not freed
    EXPECT_FALSE(m->isVisible());
    delete m;
}

TEST_F(InputModalTest, NoSelectionGivesCancel)
{
    QPointer<TInputModal> m = neu(1);
    QTimer::singleShot(0, m, [m] {
        m->Suchbox()->setCurrentIndex(-1);
        m->SuchboxKeyPress(u'\r');
    });
    EXPECT_EQ(m->exec(), 2);
    delete m;
}

} // namespace
