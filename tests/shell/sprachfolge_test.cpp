// The language order of the real main window through its dialog: codes,
// menu captions and the dialog's list move together and the order is kept
// for the next start.
#include "hauptfenster_fixture.h"

#include "shell/sprachfolge.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// Builds on the main window fixture with four languages in a known order and the order dialog
// already open and shown.
class Sprachfolge : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        // Two more languages: the menu reads only the head of a file.
        for (const auto& [code, name] : {std::pair{"fr", "Fran\xe7" "ais"}, std::pair{"nl", "Nederlands"}}) {
            // Each extra file holds only a version line and an "&"-marked caption, enough for the
            // menu to list it.
            QFile f(dir_.filePath(QStringLiteral("spr/Tarv2%1.spr").arg(code)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("3.53\r\n&") + name + "\r\n");
        }
        // The stored places two to four name E1, FR and NL, so the rebuilt menu reads de, e1, fr,
        // nl, as the test first asserts.
        platform::WriteSettingString("Sprachen", "Menue2 ", "E1");
        platform::WriteSettingString("Sprachen", "Menue3 ", "FR");
        platform::WriteSettingString("Sprachen", "Menue4 ", "NL");
        main_->SprachMenueAufbauen();
        main_->SprachFolgeZeigen();
        // The dialog is looked up as a child of the main window, so it must be parented there by
        // the call before.
        dialog = main_->findChild<shell::TSPRFolgeDialog*>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    QStringList captions()
    {
        QStringList c;
        // Hidden actions are skipped so the captions line up with the dialog's rows.
        for (QAction* a : main_->findChild<QMenu*>("Sprach1")->actions())
            if (a->isVisible())
                c << a->text();
        return c;
    }
    QStringList liste()
    {
        QStringList l;
        for (int i = 0; i < dialog->sprbox->count(); ++i)
            l << dialog->sprbox->item(i)->text();
        return l;
    }

    shell::TSPRFolgeDialog* dialog = nullptr;
};

TEST_F(Sprachfolge, MovesCodesCaptionsAndListTogether)
{
    ASSERT_EQ(main_->SprachCodes(), (QStringList{"de", "e1", "fr", "nl"}));
    EXPECT_EQ(dialog->windowTitle(), "Sprachreihenfolge");
    EXPECT_EQ(liste(), (QStringList{"Deutsch", "English", "Français", "Nederlands"}));
    EXPECT_EQ(dialog->sprbox->currentRow(), 0);

    // Cases run in turn on one shared order: each starts from where the last one left it.
    const struct {
        const char* fall;
        int zeile;
        std::function<void(shell::TSPRFolgeDialog&)> bewegen;
        QStringList codes;
        int danach;
    } faelle[] = {
        {"first up", 0, [](auto& d) { d.BitBtn2->click(); }, {"de", "e1", "fr", "nl"}, 0},
        {"last down", 3, [](auto& d) { d.BitBtn1->click(); }, {"de", "e1", "fr", "nl"}, 3},
        {"third up", 2, [](auto& d) { d.BitBtn2->click(); }, {"de", "fr", "e1", "nl"}, 1},
        {"second down by keys", 1, [](auto& d) { QTest::keyClick(d.sprbox, Qt::Key_Down, Qt::ControlModifier); },
         {"de", "e1", "fr", "nl"}, 2},
        {"first down", 0, [](auto& d) { d.BitBtn1->click(); }, {"e1", "de", "fr", "nl"}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        dialog->sprbox->setCurrentRow(f.zeile);
        f.bewegen(*dialog);
        EXPECT_EQ(main_->SprachCodes(), f.codes);
        QStringList namen;
        for (const QString& c : f.codes)
            namen << (c == "de" ? "Deutsch" : c == "e1" ? "English" : c == "fr" ? "Français" : "Nederlands");
        EXPECT_EQ(liste(), namen);
        QStringList menue = captions();
        // Mnemonic ampersands are dropped before comparing with the plain names.
        for (QString& m : menue)
            m.remove('&');
        EXPECT_EQ(menue, namen);
        EXPECT_EQ(dialog->sprbox->currentRow(), f.danach);
    }
    dialog->OKBtn->click();
    EXPECT_FALSE(dialog->isVisible());

    // A menu item still sets its own language.
    main_->findChild<QMenu*>("Sprach1")->actions().at(0)->trigger();
    EXPECT_EQ(main_->GetSprache(), "e1");
    // The next start keeps the order.
    EXPECT_EQ(shell::SprachMenueAufbauen(dir_.filePath("spr")).codes, (QStringList{"e1", "de", "fr", "nl"}));
    EXPECT_EQ(antworten_->count(), 0);
}

} // namespace
