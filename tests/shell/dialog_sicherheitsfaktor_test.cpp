// The safety-factor dialog driven offscreen through its widgets.
#include "shell/dialog_sicherheitsfaktor.h"
#include "editors/dienste.h"
#include "sheets/form1.h"

#include "fields/numtext.h"
#include "support/positionsfenster_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace sheets;
using namespace shell;
using platform::ModalResult;

namespace {

class SicherheitsfaktorTest : public testsupport::PositionsfensterTest {
protected:
    // The Sicherheitsfaktor texts come back as "S" plus their index, and the buttons get fixed
    // captions; the dialog is prepared and shown for a factor of 1.1 with results current and
    // saved.
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        fields::Textgruppen t;
        t.Sicherheitsfaktor = [](int n) { return QStringLiteral("S%1").arg(n); };
        t.OK = QStringLiteral("Ok");
        t.Abbrechen = QStringLiteral("Abbruch");
        t.Hilfe = QStringLiteral("Hilfe");
        SetzeTextgruppen(std::move(t));
        NeuePosition();
        form->Satz().Sicherheitsfaktor = 1.1;
        ErgebnisseAktuellUndGespeichert();
        dialog.Vorbereiten(*form);
        dialog.show();
    }
    void TearDown() override
    {
        dialog.hide();
        // Some tests set the position's Eingabefehler, so it is cleared before the base teardown.
        form->Satz().Eingabefehler = false;
        PositionsfensterTest::TearDown();
    }
    // Collects the texts of every message the fixture's answerer recorded, in order.
    std::vector<QString> meldungen() const
    {
        std::vector<QString> v;
        for (const auto& r : antworten.requests())
            v.push_back(r.text);
        return v;
    }

    TSFDialog& dialog = SFDialog();
};

TEST_F(SicherheitsfaktorTest, ShowsTheFactorAndItsTexts)
{
    EXPECT_EQ(dialog.sfedit->text(), QStringLiteral("1.1"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("S1"));
    // The label joins texts 2 and 3 with nothing between them.
    EXPECT_EQ(dialog.sfLabel1->text(), QStringLiteral("S2S3"));
    EXPECT_EQ(dialog.CancelBtn->text(), QStringLiteral("Abbruch"));
}

TEST_F(SicherheitsfaktorTest, CancelUntouchedChangesNothing)
{
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_DOUBLE_EQ(form->Satz().Sicherheitsfaktor, 1.1);
}

TEST_F(SicherheitsfaktorTest, OkChecksLengthAndRangeAndAlwaysMarksUnsaved)
{
    const QString zuLang = QStringLiteral("M88 M89 ");
    const QString bereich = QStringLiteral("M90 M91 M92 ");
    struct Fall {
        const char* eingabe;
        bool angenommen;
        std::vector<QString> meldungen;
    };
    // "12.5" draws both messages, so the length check and the range check run independently;
    // "1.25" fails only the first, "0" and "10" only the second.
    const Fall faelle[] = {
        {"1.3", true, {}},       {"1.25", false, {zuLang}}, {"0", false, {bereich}},
        {"10", false, {bereich}}, {"9.9", true, {}},        {"12.5", false, {zuLang, bereich}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // A local answerer per case, answering OK, so that only this case's messages are compared.
        platform::ScriptedAnswerer eigene{{}, ModalResult::OK};
        // The factor and the saved flag are reset and the dialog prepared again, so each case
        // starts from 1.1, saved.
        form->Satz().SetzeSicherheitsfaktor(1.1);
        form->Satz().setgespeichert(true);
        dialog.Vorbereiten(*form);
        dialog.show();
        QSignalSpy faktor(form, &TForm1::sicherheitsfaktorGeaendert);
        dialog.sfedit->setText(QString::fromUtf8(f.eingabe));
        dialog.OKBtn->click();
        std::vector<QString> gezeigt;
        for (const auto& r : eigene.requests())
            gezeigt.push_back(r.text);
        EXPECT_EQ(gezeigt, f.meldungen);
        EXPECT_EQ(dialog.isVisible(), !f.angenommen);
        // A rejected entry leaves the position unsaved as well.
        EXPECT_FALSE(form->Satz().Gespeichert);
        const double erwartet = f.angenommen ? fields::ParseFloatText(QString::fromUtf8(f.eingabe)) : 1.1;
        EXPECT_DOUBLE_EQ(form->Satz().Sicherheitsfaktor, erwartet);
        EXPECT_EQ(faktor.count(), f.angenommen ? 1 : 0);
        if (!f.angenommen) {
            // A rejected entry sends the focus back to the edit.
            EXPECT_EQ(dialog.focusWidget(), dialog.sfedit);
        }
        dialog.hide();
    }
}

TEST_F(SicherheitsfaktorTest, UnreadableEntryKeepsItOpenAndCancelUnlocksThePosition)
{
    dialog.sfedit->setText(QStringLiteral("1x"));
    dialog.OKBtn->click();
    EXPECT_EQ(meldungen(), std::vector<QString>{QStringLiteral("M64 ")});
    EXPECT_TRUE(dialog.isVisible());
    // Unlike the limits dialog, this one sets the position's own Eingabefehler.
    EXPECT_TRUE(form->Satz().Eingabefehler);
    EXPECT_FALSE(form->Satz().Gespeichert);
    // Giving up must not leave every sheet of the position locked.
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(form->Satz().Eingabefehler);
    EXPECT_DOUBLE_EQ(form->Satz().Sicherheitsfaktor, 1.1);
}

TEST_F(SicherheitsfaktorTest, CancelKeepsAnInputErrorOfAnotherSheet)
{
    // Set beforehand, as if another sheet had reported the error; Cancel must leave it set.
    form->Satz().Eingabefehler = true;
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(form->Satz().Eingabefehler);
}

} // namespace
