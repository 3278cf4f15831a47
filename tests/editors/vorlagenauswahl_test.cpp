// The template picker driven offscreen through its widgets and keys.
#include "editors/vorlagenauswahl.h"

#include "fields/textgruppen.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace editors;

namespace {

class Vorlagenauswahl : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::Textgruppen t;
        t.Datei = [](int n) { return QStringLiteral("F%1").arg(n); };
        t.Vorlagen = [](int n) { return QStringLiteral("V%1").arg(n); };
        t.OK = QStringLiteral("Ok");
        t.Abbrechen = QStringLiteral("Abbruch");
        t.Hilfe = QStringLiteral("Hilfe");
        fields::SetzeTextgruppen(std::move(t));
        picker.SetzeEintraege({"(leer)", "Dampf", "Luft", "Wasser"});
    }
    void TearDown() override
    {
        picker.hide();
        fields::SetzeTextgruppen({});
    }

    // Runs the picker as its callers do and acts on it once it is shown.
    bool ausfuehren(const std::function<void()>& handeln)
    {
        // The timers die with the run that set them.
        QObject lauf;
        QTimer::singleShot(0, &lauf, [this, handeln, &lauf] {
            EXPECT_TRUE(picker.isVisible());
            picker.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&picker));
            handeln();
            // A picker that is still open fails the test instead of hanging it.
            QTimer::singleShot(0, &lauf, [this] {
                if (picker.isVisible()) {
                    ADD_FAILURE() << "the picker stayed open";
                    picker.reject();
                }
            });
        });
        return picker.execute();
    }
    void taste(int key)
    {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);
        QTest::keyClick(fokus, Qt::Key(key));
    }

    platform::ScriptedAnswerer antworten;
    editors::Tvorlagenauswahl& picker = editors::Vorlagenauswahl();
};

TEST_F(Vorlagenauswahl, ShowsItsTextsAndTheEntriesItWasGiven)
{
    ausfuehren([this] {
        EXPECT_EQ(picker.windowTitle(), "F16");
        EXPECT_EQ(picker.okbtn->text(), "Ok");
        EXPECT_EQ(picker.CancelBtn->text(), "Abbruch");
        EXPECT_EQ(picker.HelpBtn->text(), "Hilfe");
        ASSERT_EQ(picker.vorlagenlistbox->count(), 4);
        EXPECT_EQ(picker.vorlagenlistbox->item(3)->text(), "Wasser");
        EXPECT_TRUE(picker.vorlagenlistbox->selectedItems().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), picker.vorlagenlistbox);
        picker.CancelBtn->click();
    });
    EXPECT_EQ(antworten.count(), 0);
}

// The keys a user takes: the first arrow chooses the first entry, Enter is
// OK, Escape cancels; the chosen index stays readable after the picker
// closed (after Cancel too, where no caller looks at it).
TEST_F(Vorlagenauswahl, KeyboardChoosesConfirmsAndCancels)
{
    struct Fall {
        std::vector<int> tasten;
        bool ok;
        int index;
    };
    const Fall faelle[] = {
        {{Qt::Key_Down, Qt::Key_Return}, true, 0},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, true, 2},
        {{Qt::Key_Down, Qt::Key_End, Qt::Key_Return}, true, 3},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter}, true, 0},
        {{Qt::Key_Escape}, false, -1},
        {{Qt::Key_Down, Qt::Key_Escape}, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.tasten));
        picker.SetzeEintraege({"(leer)", "Dampf", "Luft", "Wasser"});
        EXPECT_EQ(ausfuehren([&] {
                      for (int k : f.tasten)
                          taste(k);
                  }),
                  f.ok);
        EXPECT_EQ(picker.Index(), f.index);
    }
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(Vorlagenauswahl, OkWithoutAChoiceIsRefusedAndThePickerStays)
{
    antworten.push(platform::ModalResult::OK);
    antworten.push(platform::ModalResult::OK);
    const bool ok = ausfuehren([this] {
        picker.okbtn->click();
        EXPECT_TRUE(picker.isVisible());
        taste(Qt::Key_Return);
        EXPECT_TRUE(picker.isVisible());
        // Then a choice: a double click on an entry is OK on it.
        QListWidgetItem* luft = picker.vorlagenlistbox->item(2);
        const QPoint mitte = picker.vorlagenlistbox->visualItemRect(luft).center();
        QTest::mouseClick(picker.vorlagenlistbox->viewport(), Qt::LeftButton, {}, mitte);
        QTest::mouseDClick(picker.vorlagenlistbox->viewport(), Qt::LeftButton, {}, mitte);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(picker.Index(), 2);
    ASSERT_EQ(antworten.count(), 2);
    for (const platform::MessageRequest& r : antworten.requests()) {
        EXPECT_EQ(r.text, fields::Text(fields::Texte().Vorlagen, 10, 11));
        EXPECT_EQ(r.kind, platform::MsgKind::Error);
        EXPECT_EQ(r.buttons, unsigned(platform::mbOK));
    }
}

} // namespace
