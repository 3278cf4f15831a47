// The exchange's small dialogs driven offscreen through their widgets, each
// shown modally as its caller shows it.
#include "shell/austauschdialoge.h"

#include "fields/referenzdb.h"
#include "support/sprachtexte.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace shell;

namespace {

using Handlung = std::function<void(QDialog&)>;

// Runs `zeigen` (which shows `d` modally) and does `handeln` once the dialog
// is up; a dialog still open afterwards fails the test instead of hanging it.
template <class Aufruf> auto imDialog(QDialog& d, const Handlung& handeln, Aufruf zeigen)
{
    // The timers below are bound to this object, so a check still pending when `zeigen` returns is
    // dropped along with it.
    QObject lauf;
    // A zero-delay timer fires only once control reaches an event loop, which here is the modal
    // loop that `zeigen` starts, so the dialog is already shown.
    QTimer::singleShot(0, &lauf, [&] {
        EXPECT_TRUE(d.isVisible());
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        handeln(d);
        // The second timer is queued behind the events that `handeln` caused, so it sees whether
        // the dialog has closed. `done(-99)` ends the modal loop so the test fails rather than
        // waits forever.
        QTimer::singleShot(0, &lauf, [&] {
            if (d.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d.done(-99);
            }
        });
    });
    // Both timers run inside this call; the dialog's answer is what the helper returns.
    return zeigen();
}

void taste(QDialog& d, Qt::Key k)
{
    // Keys go to the widget that has focus, just as a user's key press would; the dialog itself
    // takes them only when nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, k);
}
Handlung tasten(std::initializer_list<Qt::Key> keys)
{
    // The initializer list's storage does not outlive the call, so the keys are copied into a
    // vector that the lambda holds by value.
    std::vector<Qt::Key> v(keys);
    return [v](QDialog& d) {
        for (Qt::Key k : v)
            taste(d, k);
    };
}
Handlung klick(QPushButton* k)
{
    return [k](QDialog&) { QTest::mouseClick(k, Qt::LeftButton); };
}
Handlung zeileKlicken(QListWidget* l, int zeile)
{
    return [l, zeile](QDialog&) {
        // `visualItemRect` is in viewport coordinates, so the click goes to the viewport at the
        // centre of the row's rectangle.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(zeile)).center());
    };
}
const Handlung schliessen = [](QDialog& d) { d.close(); };

class AustauschdialogeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These text sources turn each text number into its caption, for example 525 into "M525",
        // so the asserts can see which text each caption came from.
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1").arg(n); },
                                   [] { return QStringLiteral("en"); });
    }
    // Clearing the sources keeps other tests from seeing this fixture's captions.
    void TearDown() override { fields::SetzeDbTextQuellen({}, {}, {}); }
};

TEST_F(AustauschdialogeTest, RevisionQuestionAnswersByMouseAndKeyboard)
{
    // The same dialog object is shown again for each case, so each case also shows that the
    // dialog's state is reset between showings.
    Tvdatform& d = vdatform();
    struct Fall {
        const char* was;
        Handlung handeln;
        int antwort;
    };
    // Each case runs on the one dialog after the one before it, so a close
    // after an Alternative shows that the answer is preset anew.
    const Fall faelle[] = {
        {"Revision clicked", klick(d.revBtn), kRevision},
        {"Alternative clicked", klick(d.altBtn), kAlternative},
        {"close box", schliessen, kRevAltAbbruch},
        {"Enter", tasten({Qt::Key_Return}), kRevision},
        {"Alternative clicked", klick(d.altBtn), kAlternative},
        {"Esc", tasten({Qt::Key_Escape}), kRevAltAbbruch},
        {"Tab to Alternative, Space", tasten({Qt::Key_Tab, Qt::Key_Space}), kAlternative},
        {"Tab twice to Cancel, Space", tasten({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}), kRevAltAbbruch},
        {"Cancel clicked", klick(d.cancelBtn), kRevAltAbbruch},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(imDialog(d, f.handeln, [] { return RevAltFrage(QStringLiteral("Titel")); }), f.antwort);
        // The stored choice has to agree with the returned one.
        EXPECT_EQ(d.Wahl(), f.antwort);
    }
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Titel"));
    // The question text is built from several texts, beginning with text 525 and ending with text
    // 531.
    EXPECT_TRUE(d.Text1->text().startsWith(QStringLiteral("M525")));
    EXPECT_TRUE(d.Text1->text().endsWith(QStringLiteral("M531")));
    EXPECT_EQ(d.revBtn->text(), QStringLiteral("M536"));
    EXPECT_EQ(d.altBtn->text(), QStringLiteral("M535"));
}

TEST_F(AustauschdialogeTest, TableChooserGivesTenPlusTheChosenIndexAndLessWhenClosed)
{
    TImpExpTabFrag& d = ImpExpTabFrag();
    const QStringList tabellen{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    struct Fall {
        const char* was;
        Handlung handeln;
        int ergebnis;
    };
    // A chosen row gives 10 plus its index: the third row (index 2) gives 12, and Down from the
    // preset first row gives 11. Esc and the close box give 0.
    const Fall faelle[] = {
        {"third clicked", zeileKlicken(d.ListBox1, 2), 12},
        {"Enter on the first", tasten({Qt::Key_Return}), 10},
        {"Down, Enter", tasten({Qt::Key_Down, Qt::Key_Return}), 11},
        {"Esc", tasten({Qt::Key_Escape}), 0},
        {"close box", schliessen, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(imDialog(d, f.handeln, [&] { return TabelleWaehlen(tabellen); }), f.ergebnis);
    }
    // The title comes from text 1016 alone, and the list holds one row for each table name.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("T1016"));
    EXPECT_EQ(d.ListBox1->count(), 3);
}

TEST_F(AustauschdialogeTest, ListQuestionGivesTenPlusChoiceNineWithoutOneAndMinusTwoForWeiter)
{
    TMListFrag& d = MListFrag();
    const QStringList eintraege{QStringLiteral("PN 16"), QStringLiteral("PN 10"), QStringLiteral("PN 40")};
    struct Fall {
        const char* was;
        Handlung handeln;
        int ergebnis;
    };
    // Ok or Enter with no row chosen gives 9, and Weiter gives -2. Two Tabs from the list reach
    // Weiter.
    const Fall faelle[] = {
        {"third clicked", zeileKlicken(d.ListBox1, 2), 12},
        {"first clicked", zeileKlicken(d.ListBox1, 0), 10},
        {"Ok without a choice", klick(d.Ok), 9},
        {"Enter without a choice", tasten({Qt::Key_Return}), 9},
        {"Down, Enter", tasten({Qt::Key_Down, Qt::Key_Return}), 11},
        {"Weiter clicked", klick(d.Weiter), -2},
        {"Tab twice to Weiter, Space", tasten({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}), -2},
        {"Esc", tasten({Qt::Key_Escape}), 0},
        {"close box", schliessen, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(imDialog(d, f.handeln, [&] { return ListeFragen(eintraege); }), f.ergebnis);
    }
    // The title is text 324 followed directly by the first entry, with no separator.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("T324PN 16"));
    EXPECT_EQ(d.Weiter->text(), QStringLiteral("T1220"));
    EXPECT_EQ(d.ListBox1->item(0)->text(), QStringLiteral("PN 16"));
}

// The title names the value asked about: the window is wide enough for the
// whole title in the bold font a window manager draws it in, and goes back
// to its own width for a short one.
TEST_F(AustauschdialogeTest, ListQuestionIsWideEnoughForItsTitle)
{
    TMListFrag& d = MListFrag();
    for (const char* wert : {"PN 16", "In Bearbeitung: WN 0.6025 / EN-GJL-250 oder EN-JL1040 (Grauguss)", "x"}) {
        SCOPED_TRACE(wert);
        // The handler ends the dialog with its own width as the result, so `breite` is the width
        // while it was shown.
        const int breite = imDialog(d, [](QDialog& dlg) { dlg.done(dlg.width()); },
                                    [&] { return ListeFragen({QString::fromUtf8(wert), QStringLiteral("PN 40")}); });
        QFont fett = d.font();
        fett.setBold(true);
        // Window managers draw titles in bold, so the width is checked against the bold font's
        // advance for the title.
        EXPECT_GT(breite, QFontMetrics(fett).horizontalAdvance(d.windowTitle()));
        EXPECT_GE(breite, 233);
        // Only titles shorter than 10 characters, here "PN 16" and "x", must fall back below 400
        // pixels.
        if (QString::fromUtf8(wert).size() < 10) {
            EXPECT_LT(breite, 400);
        }
    }
}

TEST(AustauschdialogeSprachen, EveryCaptionHasTextInBothLanguages)
{
    for (const char* datei : {"Tarv2e1.spr", "Tarv2de.spr"}) {
        SCOPED_TRACE(datei);
        // Each real language file is loaded in turn, so every caption checked below comes from
        // that file.
        auto sprache = testsupport::SprachtexteLaden(QLatin1String(datei));
        ASSERT_TRUE(sprache);
        Tvdatform& v = vdatform();
        // `Vorbereiten` fills the captions without showing the dialogs, which is enough to read
        // their texts.
        v.Vorbereiten(QStringLiteral("x"));
        TImpExpTabFrag& t = ImpExpTabFrag();
        t.Vorbereiten({});
        TMListFrag& m = MListFrag();
        m.Vorbereiten({});
        for (const QString& s : {v.Text1->text(), v.revBtn->text(), v.altBtn->text(), v.cancelBtn->text(),
                                 v.HelpBtn->text(), t.windowTitle(), m.windowTitle(), m.Ok->text(),
                                 m.Weiter->text()})
            EXPECT_FALSE(s.trimmed().isEmpty());
        // The sources are cleared after each language so the next file starts from none.
        fields::SetzeDbTextQuellen({}, {}, {});
    }
}

} // namespace
