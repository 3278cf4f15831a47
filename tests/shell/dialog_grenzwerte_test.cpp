// The limits dialog driven offscreen through its widgets.
#include "shell/dialog_grenzwerte.h"
#include "editors/dienste.h"
#include "sheets/form1.h"

#include "fields/numtext.h"
#include "support/positionsfenster_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace sheets;
using namespace shell;
using platform::ModalResult;

namespace {

class GrenzwerteTest : public testsupport::PositionsfensterTest {
protected:
    // Each test starts from a new position in state 0 with a sound pressure limit of 85 and a
    // velocity limit of 3, its results current and saved. The Grenzwert texts come back as "G"
    // plus their index, so a label such as "G3" shows which text the dialog used.
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        fields::Textgruppen t;
        t.Grenzwert = [](int n) { return QStringLiteral("G%1").arg(n); };
        SetzeTextgruppen(std::move(t));
        NeuePosition();
        form->Satz().Zustand = 0;
        form->Satz().MaxSchalldruckpegel = 85;
        form->Satz().MaxAustrittsgeschwindigkeit = 3;
        // Called after the limits are set, so any later change to saved or current comes from the
        // dialog alone.
        ErgebnisseAktuellUndGespeichert();
    }
    void TearDown() override
    {
        // The dialog is reached through a reference the fixture does not own, so it is hidden
        // before the base teardown runs.
        dialog.hide();
        PositionsfensterTest::TearDown();
    }
    void oeffnen(bool geschwindigkeit = false)
    {
        // Vorbereiten must run before show; the flag chooses which field takes the focus: the
        // velocity edit when true, the sound pressure edit otherwise.
        dialog.Vorbereiten(*form, geschwindigkeit);
        dialog.show();
    }

    TGrenzwerte& dialog = GrenzwerteDialog();
};

TEST_F(GrenzwerteTest, OpenAndCloseUntouchedKeepsThePositionSavedAndCurrent)
{
    // Both focus variants run on the same position, so the second pass also checks that the first
    // OK left it saved and current.
    for (bool geschwindigkeit : {false, true}) {
        oeffnen(geschwindigkeit);
        EXPECT_EQ(dialog.focusWidget(), geschwindigkeit ? dialog.maxv2edit : dialog.maxsdpedit);
        dialog.okbtn->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(form->Satz().Gespeichert);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 3);
    }
    // No message was requested in either pass.
    EXPECT_EQ(antworten.count(), 0);
}

// A sizing leaves the position unsaved with current results: looking at the
// limits and closing changes neither; a typed limit then greys them.
TEST_F(GrenzwerteTest, AfterASizingOnlyATypedLimitGreysTheResults)
{
    for (bool getippt : {false, true}) {
        SCOPED_TRACE(getippt ? "typed" : "untouched");
        // Restored on each pass, then marked unsaved, so both passes start from the state a sizing
        // leaves.
        ErgebnisseAktuellUndGespeichert();
        form->Satz().setgespeichert(false);
        oeffnen();
        if (getippt) {
            // Selecting all first makes the typed "80" replace 85 instead of being added to it.
            dialog.maxsdpedit->selectAll();
            QTest::keyClicks(dialog.maxsdpedit, QStringLiteral("80"));
        }
        dialog.okbtn->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(form->Satz().Gespeichert);
        EXPECT_EQ(form->Satz().VentilErgebnisseAktuell(), !getippt);
    }
}

TEST_F(GrenzwerteTest, UnreadableNumberKeepsItOpenUntilCorrected)
{
    oeffnen();
    dialog.maxsdpedit->setText(QStringLiteral("8o"));
    // setText does not emit textEdited, so the signal is sent by hand to make the dialog treat the
    // text as a user edit.
    emit dialog.maxsdpedit->textEdited(dialog.maxsdpedit->text());
    dialog.okbtn->click();
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M64 "));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Fehler());
    EXPECT_FALSE(form->Satz().Eingabefehler); // the dialog's own flag, not the sheets' lock
    // Corrected without a new textEdited; the later check of MaxSchalldruckpegel shows that OK
    // still reads 80.
    dialog.maxsdpedit->setText(QStringLiteral("80"));
    dialog.okbtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(form->Satz().MaxSchalldruckpegel, 80);
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
}

TEST_F(GrenzwerteTest, VelocityLimitByStateOfMatter)
{
    struct Fall {
        int zustand;
        bool einheitWaehlbar;
        const char* beschriftung;
    };
    // State 0 lets the user choose the unit; states 1 and 2 hide the unit list and append "
    // [Mach]" to the G3 label.
    for (const Fall& f : {Fall{0, true, "G3"}, {1, false, "G3  [Mach]"}, {2, false, "G3  [Mach]"}}) {
        SCOPED_TRACE(f.zustand);
        form->Satz().Zustand = f.zustand;
        oeffnen();
        EXPECT_EQ(dialog.maxv2ecbox->isVisible(), f.einheitWaehlbar);
        EXPECT_EQ(dialog.maxv2l->text(), QString::fromUtf8(f.beschriftung));
        // Hidden so that the next pass shows it again through oeffnen.
        dialog.hide();
    }
}

TEST_F(GrenzwerteTest, UnitChangeConvertsTheStoredLimit)
{
    oeffnen(true);
    ASSERT_EQ(dialog.maxv2ecbox->currentText(), QStringLiteral("m/s"));
    QSignalSpy anzeige(form, &TForm1::austrittsgeschwindigkeitGeaendert);
    dialog.maxv2ecbox->setCurrentIndex(1);
    EXPECT_EQ(dialog.maxv2ecbox->currentText(), QStringLiteral("ft/s"));
    // 3 m/s is about 9.84 ft/s, so the bounds catch a conversion in the wrong direction.
    const double fussProS = fields::UnitTableVelocity[1].FromBase(3);
    EXPECT_GT(fussProS, 9.8);
    EXPECT_LT(fussProS, 9.9);
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, fussProS);
    EXPECT_EQ(dialog.maxv2edit->text(), fields::FloatToDisplayText(fussProS));
    // maxw_ui keeps the index of the chosen unit, here 1 for ft/s.
    EXPECT_EQ(form->Satz().maxw_ui, 1);
    EXPECT_EQ(anzeige.count(), 1);
    EXPECT_FALSE(form->Satz().Gespeichert);
}

TEST_F(GrenzwerteTest, EnterWalksToTheVelocityAndCloses)
{
    oeffnen();
    dialog.activateWindow();
    // Enter in the sound pressure edit moves on to the velocity edit, and Enter there closes the
    // dialog; the comma in "4,5" is read as the decimal point.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.maxsdpedit, &enter);
    dialog.maxv2edit->setText(QStringLiteral("4,5"));
    QCoreApplication::sendEvent(dialog.maxv2edit, &enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 4.5);
}

} // namespace
