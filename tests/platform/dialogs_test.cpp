/*
 * Tests messageDlg in two ways. In the first, an answerer object takes over for its own scope: a
 * scripted answerer hands out queued answers and then a default one, a batch answerer picks an
 * answer from the buttons offered, and a recorder sees every request, whoever answers it. When an
 * answerer's scope ends, the previous one answers again. The other tests install no answerer, so a
 * real QMessageBox comes up, and a zero-delay timer presses its buttons. They check which result
 * each button gives, that Help leaves the box open, what closing the box gives, and that language
 * texts replace the captions.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using platform::ModalResult;

TEST(Dialogs, ScriptedAnswererAnswersInOrderAndRecords)
{
    // The queued answers are used in order, No and then Cancel. Once they run out, the last
    // argument, Yes, answers the third call.
    platform::ScriptedAnswerer script({ModalResult::No, ModalResult::Cancel}, ModalResult::Yes);
    EXPECT_EQ(platform::messageDlg("first", platform::MsgKind::Confirmation, platform::mbYesNo, 0x332C),
              ModalResult::No);
    EXPECT_EQ(platform::messageDlg("second", platform::MsgKind::Error, platform::mbOKCancel), ModalResult::Cancel);
    EXPECT_EQ(platform::messageDlg("third", platform::MsgKind::Warning, platform::mbYesNo), ModalResult::Yes);
    // The call answered by the default counts as well, so three calls were recorded, not two.
    ASSERT_EQ(script.count(), 3);
    // Each request keeps the arguments it was called with: its text, help context, buttons and
    // kind.
    EXPECT_EQ(script.requests()[0].text, "first");
    EXPECT_EQ(script.requests()[0].helpContext, 0x332C);
    EXPECT_EQ(script.requests()[0].buttons, platform::mbYesNo);
    EXPECT_EQ(script.requests()[1].kind, platform::MsgKind::Error);
}

TEST(Dialogs, NestedScriptsRestoreThePreviousAnswerer)
{
    // The outer answerer has no queue, so it answers each call with Retry.
    platform::ScriptedAnswerer outer({}, ModalResult::Retry);
    {
        // While the inner answerer is in scope it replaces the outer one. Its destructor brings
        // the outer one back.
        platform::ScriptedAnswerer inner({}, ModalResult::Abort);
        // The answer is Abort, so the inner answerer handled this call.
        EXPECT_EQ(platform::messageDlg("x", platform::MsgKind::Error, platform::mbAbortRetryIgnore), ModalResult::Abort);
    }
    EXPECT_EQ(platform::messageDlg("y", platform::MsgKind::Error, platform::mbAbortRetryIgnore), ModalResult::Retry);
    // Only "y" reached the outer answerer, because "x" was answered by the inner one.
    EXPECT_EQ(outer.count(), 1);
}

// Batch work declines every question and acknowledges every notice, and
// a recorder sees every message whoever answers it.
TEST(Dialogs, BatchAnswererDeclinesQuestionsAndRecordersSeeAll)
{
    using namespace platform;
    // A set of buttons and the answer that batch work must give for it.
    struct Fall {
        unsigned knoepfe;
        ModalResult antwort;
    };
    // Going by the rows: NoToAll is given when it is offered, otherwise No. OK comes before
    // Cancel. Ignore is chosen from Abort, Retry and Ignore. So mbYesNoCancel gives No, not
    // Cancel.
    const Fall faelle[] = {
        {mbYes | mbNo | mbNoToAll | mbYesToAll, ModalResult::NoToAll},
        {mbYesNo | mbHelp, ModalResult::No},
        {mbYesNoCancel, ModalResult::No},
        {mbOK | mbHelp, ModalResult::OK},
        {mbOKCancel, ModalResult::OK},
        {mbAbortRetryIgnore, ModalResult::Ignore},
    };
    ScriptedAnswerer aussen({}, ModalResult::Retry);
    // The recorder is made after the outer answerer and before the batch answerer. It counts the
    // six batch questions plus the later "z", which makes seven.
    MessageRecorder protokoll;
    {
        BatchAnswerer batch;
        for (const Fall& f : faelle)
            EXPECT_EQ(messageDlg("q", MsgKind::Confirmation, f.knoepfe), f.antwort) << f.knoepfe;
        // The batch answerer keeps its own record of the six calls it answered.
        EXPECT_EQ(batch.requests().size(), std::size(faelle));
    }
    // Once the batch answerer's scope ends, the scripted outer answerer answers again.
    EXPECT_EQ(messageDlg("z", MsgKind::Error, mbAbortRetryIgnore), ModalResult::Retry);
    EXPECT_EQ(aussen.count(), 1);
    EXPECT_EQ(protokoll.requests().size(), std::size(faelle) + 1);
}

namespace {

// Presses a button of the message box as soon as it is up.
void pressWhenShown(std::function<void(QMessageBox*)> press)
{
    // A zero-delay timer fires only once messageDlg's modal loop runs. The lambda then processes
    // events up to 100 times, waiting for a QMessageBox to become the active modal widget, and
    // presses a button once.
    QTimer::singleShot(0, [press] {
        for (int i = 0; i < 100; ++i) {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                press(box);
                return;
            }
            QApplication::processEvents();
        }
    });
}

} // namespace

TEST(Dialogs, RealBoxReturnsTheButtonPressed)
{
    pressWhenShown([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(platform::messageDlg("Overwrite?", platform::MsgKind::Confirmation, platform::mbYesNoCancel),
              ModalResult::No);
}

TEST(Dialogs, HelpButtonKeepsTheBoxOpenAndCallsHelp)
{
    int shownContext = 0;
    // The handler keeps the context only when the command is 1, and stores -1 otherwise. So the
    // check below tests the command and the context together.
    platform::setHelpHandler([&](int command, int ctx) { shownContext = command == 1 ? ctx : -1; });
    pressWhenShown([](QMessageBox* box) {
        // Clicking Help calls the help handler with the box's help context.
        box->button(QMessageBox::Help)->click();
        // OK is clicked from a later timer, after Help has been handled. A result of OK therefore
        // shows that the box stayed open after Help.
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
    });
    EXPECT_EQ(platform::messageDlg("Invalid number", platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 0x332C),
              ModalResult::OK);
    EXPECT_EQ(shownContext, 0x332C);
    platform::setHelpHandler(nullptr);
}

TEST(Dialogs, ClosingABoxWithoutCancelGivesClose)
{
    // With only OK offered, closing the window gives Close.
    pressWhenShown([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(platform::messageDlg("Database error", platform::MsgKind::Error, platform::mbOK), ModalResult::Close);
    // With Cancel offered, closing the window gives Cancel.
    pressWhenShown([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(platform::messageDlg("Go on?", platform::MsgKind::Confirmation, platform::mbOKCancel), ModalResult::Cancel);
}

TEST(Dialogs, LanguageTextsReplaceTitlesAndButtons)
{
    platform::DialogTexts texts;
    texts.error = "Fehler";
    texts.yes = "&Ja";
    texts.no = "&Nein";
    // The dialog texts are global, so they are reset right after the box has been answered.
    platform::setDialogTexts(texts);
    QString title, yes, no, cancel;
    pressWhenShown([&](QMessageBox* box) {
        title = box->windowTitle();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        cancel = box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(platform::messageDlg("?", platform::MsgKind::Error, platform::mbYesNoCancel), ModalResult::Yes);
    platform::setDialogTexts({});
    EXPECT_EQ(title, "Fehler");
    EXPECT_EQ(yes, "&Ja");
    EXPECT_EQ(no, "&Nein");
    EXPECT_FALSE(cancel.isEmpty()); // no language text: Qt's own caption
}
