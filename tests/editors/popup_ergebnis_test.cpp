// The main-results popup driven offscreen through its widgets.
#include "editors/popup_ergebnis.h"
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "editors/widgets.h"

#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "valves/rechenzellen.h"
#include "support/positionsfenster_fixture.h"
#include "valves/dimensionierung.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace sheets;
using platform::ModalResult;

namespace {

// Fixture for the main-results popup. It builds a position window with a new position in state 0,
// fills cases 1 and 2 and leaves case 3 empty, marks the results current and saved, and then shows
// the popup as a child of the form.
class Ergebnis1Test : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        NeuePosition();
        form->Satz().Zustand = 0;
        valves::Rechenzellen& z = form->Satz().Zellen();
        // Cases 1 and 2 computed, case 3 empty.
        z.KvErf[1] = 12.3;
        z.KvErf[2] = 4;
        z.DnErf[1] = 100;
        z.DnErf[2] = 50;
        z.Austrittsgeschw[1] = 3;
        z.Austrittsgeschw[2] = 1.5;
        // For each computed case, KvErgebnisEintragen writes the case into the grid. The exit
        // velocity is then set by hand in row 2 of column c, so the grid is indexed as (case,
        // row).
        for (int c = 1; c <= 2; ++c) {
            valves::KvErgebnisEintragen(form->Satz(), c);
            editors::SetzeZelle(form->ergebnis1grid, c, 2, fields::FormatiereSignifikant(z.Austrittsgeschw[c]));
        }
        form->Satz().CaptionValveResultGrid();
        // Starting out current and saved lets each test tell whether the popup alone cleared
        // Gespeichert or made the results stale.
        ErgebnisseAktuellUndGespeichert();
        popup = new editors::Tergebnis1form(*form, form);
        popup->show();
    }
    void TearDown() override
    {
        delete popup;
        PositionsfensterTest::TearDown();
    }
    // zeile is the popup's result row (0 Kv, 1 DN, 2 exit velocity, as the tests below read them)
    // and fall is the case column, 1 to 3.
    QString text(int zeile, int fall) const { return popup->edits[std::size_t(zeile)][std::size_t(fall)]->text(); }

    // QPointer turns null once the popup is deleted elsewhere, so TearDown's delete does nothing
    // in that case.
    QPointer<editors::Tergebnis1form> popup;
};

TEST_F(Ergebnis1Test, OpenAndCloseUntouchedKeepsThePositionSavedAndCurrent)
{
    EXPECT_EQ(text(0, 1), QStringLiteral("12.3"));
    EXPECT_EQ(text(0, 3), QString());
    // Closing an untouched popup is allowed and changes nothing. The main grid's Kv cell of case
    // 1, at (1, 0), keeps the text it was given.
    EXPECT_TRUE(popup->Deaktivieren());
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 0), QStringLiteral("12.3"));
}

// An open sheet of a position window that goes (the window closed while
// the sheet stays open) goes with it once the event loop is back; until
// then it is hidden and its fields run nothing, even when the focus lands
// in one: their entry works on the window that is gone.
TEST_F(Ergebnis1Test, ASheetWhoseWindowIsGoneRunsNothingUntilItGoes)
{
    delete popup;
    // Without a parent, deleting the form does not delete the popup directly. Its removal comes
    // only from the deferred deletion delivered further down.
    popup = new editors::Tergebnis1form(*form, nullptr); // owned as the program owns it
    popup->show();
    QApplication::setActiveWindow(popup);
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
    popup->kvlcbox->setFocus();
    ASSERT_TRUE(popup->kvlcbox->hasFocus());
    popup->edits[0][1]->setFocus();

    form->Satz().Gespeichert = true; // no close question
    delete form;
    form = nullptr;
    ASSERT_TRUE(popup);
    // The form is gone, and the popup is hidden but still alive, because its deletion is only
    // posted.
    EXPECT_FALSE(popup->isVisible());
    // Focus events still reach its fields before it goes.
    QFocusEvent hinein(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(popup->kvlcbox, &hinein);
    QFocusEvent hinaus(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(popup->kvlcbox, &hinaus);
    // Delivering the pending DeferredDelete events is what destroys the popup, so the QPointer
    // then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popup);
}

TEST_F(Ergebnis1Test, DisplaySwitchesRewriteFilledCasesAndMarkOnlyUnsaved)
{
    // Index 1 shows Cv, computed as Kv times KvCvFaktor. The empty case 3 stays empty instead of
    // showing a converted zero.
    popup->kvlcbox->setCurrentIndex(1);
    EXPECT_EQ(text(0, 1), fields::FormatiereSignifikant(12.3 * fields::KvCvFaktor));
    EXPECT_EQ(text(0, 3), QString());
    popup->kvlcbox->setCurrentIndex(0);
    EXPECT_EQ(text(0, 1), QStringLiteral("12.3"));

    popup->dnerlcbox->setCurrentIndex(1);
    EXPECT_EQ(text(1, 1), QStringLiteral("3.94\""));
    EXPECT_EQ(text(1, 3), QString());

    // Unlike the other two switches, the velocity switch converts the stored Austrittsgeschw of
    // case 1 itself, not only its text.
    popup->v2ecbox->setCurrentIndex(1); // ft/s
    const double fuss = fields::UnitTableVelocity[1].FromBase(3);
    EXPECT_DOUBLE_EQ(form->Satz().Zellen().Austrittsgeschw[1], fuss);
    EXPECT_EQ(text(2, 1), fields::FormatiereSignifikant(fuss));
    EXPECT_EQ(text(2, 3), QString());

    // Display switches clear Gespeichert but leave the valve results current. The chosen units
    // reach dnreq_ui and w_ui when the popup is closed.
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_TRUE(popup->Deaktivieren());
    EXPECT_EQ(form->Satz().dnreq_ui, 1);
    EXPECT_EQ(form->Satz().w_ui, 1);
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 0, 1), QStringLiteral("E13"));
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 1), QStringLiteral("3.94\""));
}

// The same switches against values worked by hand: Cv = Kv / 0.865, inch =
// mm x 0.03937, ft/s = m/s x 3.28 (the velocity table's factor), each in
// three significant digits.
TEST_F(Ergebnis1Test, DisplaySwitchesShowHandWorkedValues)
{
    // Each entry switches one combo to index 1 and names the expected texts of cases 1 and 2. For
    // example, 12.3 / 0.865 = 14.22 gives "14.2", 4 / 0.865 = 4.624 gives "4.62", 100 x 0.03937 =
    // 3.937 gives "3.94\"", and 1.5 x 3.28 = 4.92.
    struct Fall {
        const char* name;
        QComboBox* combo;
        int zeile;
        const char* fall1;
        const char* fall2;
    };
    const Fall faelle[] = {
        {"Kv 12.3 and 4 as Cv", popup->kvlcbox, 0, "14.2", "4.62"},
        {"100 and 50 mm in inch", popup->dnerlcbox, 1, "3.94\"", "1.97\""},
        {"3 and 1.5 m/s in ft/s", popup->v2ecbox, 2, "9.84", "4.92"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.combo->setCurrentIndex(1);
        EXPECT_EQ(text(f.zeile, 1), QLatin1String(f.fall1));
        EXPECT_EQ(text(f.zeile, 2), QLatin1String(f.fall2));
        EXPECT_EQ(text(f.zeile, 3), QString());
    }
}

} // namespace

namespace {

// Fixture for the factor and noise popups. It uses state 1 and the standard "VDMA 89", and
// registers the result popups so that OeffneEditor can open them from the form's grids.
class FaktorGeraeuschTest : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        NeuePosition();
        form->Satz().Zustand = 1;
        form->Satz().Rechenstandard = QStringLiteral("VDMA 89");
        editors::RegistriereErgebnispopups();
        ErgebnisseAktuellUndGespeichert();
    }
    void TearDown() override
    {
        // Deletes whichever result popups are still open, then delivers the deferred deletions
        // before the base fixture tears the form down.
        for (editors::EditorArt a : {editors::EditorArt::Ergebnis1, editors::EditorArt::Ergebnis2, editors::EditorArt::Ergebnis3})
            delete editors::TEditorBasis::Offen(a);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PositionsfensterTest::TearDown();
    }
    // Selects row 2 of the factor grid in column fall and opens the factor editor there. Returns
    // the open Ergebnis2 editor, or null if none opened.
    editors::Tergebnis2form* faktoren(int fall)
    {
        form->ergebnis2grid->setCurrentCell(2, fall);
        form->OeffneEditor(editors::EditorArt::Ergebnis2);
        return static_cast<editors::Tergebnis2form*>(editors::TEditorBasis::Offen(editors::EditorArt::Ergebnis2));
    }
};

TEST_F(FaktorGeraeuschTest, FlOfCaseOneFillsEmptyCasesAndMarksResultsStale)
{
    // With Datenuebernahme on, a factor typed for case 1 is copied into the empty cases only. Case
    // 3 is filled beforehand in both the grid and the cells, so it keeps 0.7.
    fields::Optionen().Datenuebernahme = true;
    editors::SetzeZelle(form->ergebnis2grid, 3, 2, QStringLiteral("0.7"));
    form->Satz().Zellen().FaktorFL[3] = 0.7;
    editors::Tergebnis2form* p = faktoren(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->focusWidget(), p->edits[2][1]);
    p->edits[2][1]->setText(QStringLiteral("0.9"));
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to make the
    // popup treat the text as typed.
    emit p->edits[2][1]->textEdited(p->edits[2][1]->text());
    ASSERT_TRUE(p->Deaktivieren());
    const valves::Rechenzellen& z = form->Satz().Zellen();
    EXPECT_DOUBLE_EQ(z.FaktorFL[1], 0.9);
    EXPECT_DOUBLE_EQ(z.FaktorFL[2], 0.9);
    EXPECT_DOUBLE_EQ(z.FaktorFL[3], 0.7); // filled: kept
    EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 2, 2), QStringLiteral("0.9"));
    // A changed factor makes the valve results stale and the position unsaved.
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_FALSE(form->Satz().Gespeichert);
}

TEST_F(FaktorGeraeuschTest, OpenAndCloseUntouchedAndAnUnreadableNumber)
{
    // Both kinds open on case 1: the factor popup at grid row 2, the noise popup at row 0. An
    // unreadable number makes Deaktivieren refuse with exactly one message and sets Eingabefehler.
    // Clearing the edit then lets the popup close, and it clears the error without touching saved
    // state.
    for (editors::EditorArt art : {editors::EditorArt::Ergebnis2, editors::EditorArt::Ergebnis3}) {
        SCOPED_TRACE(int(art));
        const bool faktor = art == editors::EditorArt::Ergebnis2;
        (faktor ? form->ergebnis2grid : form->ergebnis3grid)->setCurrentCell(faktor ? 2 : 0, 1);
        form->OeffneEditor(art);
        editors::TEditorBasis* p = editors::TEditorBasis::Offen(art);
        ASSERT_NE(p, nullptr);
        auto* edit = qobject_cast<QLineEdit*>(p->focusWidget());
        ASSERT_NE(edit, nullptr);
        const int vorher = antworten.count();
        edit->setText(QStringLiteral("0,x"));
        EXPECT_FALSE(p->Deaktivieren());
        ASSERT_EQ(antworten.count(), vorher + 1);
        EXPECT_EQ(antworten.requests().back().text, QStringLiteral("M64 "));
        EXPECT_TRUE(form->Satz().Eingabefehler);
        edit->setText(QString());
        EXPECT_TRUE(p->Deaktivieren());
        EXPECT_FALSE(form->Satz().Eingabefehler);
        EXPECT_TRUE(form->Satz().Gespeichert);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        // Delivers the pending deletions before the next kind is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FaktorGeraeuschTest, NoiseRowsByStateAndStandard)
{
    using G = editors::Tergebnis3form;
    // zeilen gives the row of zy, F1, F2 and delta LF in the popup, with -1 where that row is
    // absent. hilfe is the expected help number.
    struct Fall {
        int zustand;
        const char* standard;
        std::array<int, 4> zeilen; // zy, F1, F2, delta LF
        bool nurZy;
        int hilfe;
    };
    // For example, state 0 with "VDMA 79" keeps only zy at row 0 and delta LF at row 1, while
    // state 2 with "DIN IEC" shows none of the four rows.
    const Fall faelle[] = {
        {0, "KORDAN", {0, 1, 2, 3}, true, 8310},     {0, "VDMA 89", {0, 1, 2, 3}, false, 8320},
        {0, "DIN IEC", {0, 1, 2, 3}, false, 0},      {0, "VDMA 79", {0, -1, -1, 1}, false, 8330},
        {1, "VDMA 79", {-1, -1, -1, 0}, false, 8350}, {2, "VDMA 89", {-1, 0, 1, -1}, false, 8340},
        {1, "KORDAN", {-1, 0, 1, -1}, false, 8340},  {2, "DIN IEC", {-1, -1, -1, -1}, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.zustand) + f.standard);
        const editors::Geraeuschlayout l = editors::GeraeuschlayoutVon(f.zustand, QString::fromUtf8(f.standard));
        EXPECT_EQ(l.zeilen, f.zeilen);
        EXPECT_EQ(l.nurZy, f.nurZy);
        EXPECT_EQ(l.hilfe, f.hilfe);
    }
    // Vapour with "DIN IEC": an empty popup that writes nothing back.
    form->Satz().Rechenstandard = QStringLiteral("DIN IEC");
    editors::SetzeZelle(form->ergebnis3grid, 1, 0, QStringLiteral("keep"));
    auto* p = new editors::Tergebnis3form(*form, form);
    p->show();
    // Zy through DeltaLF span every result row, and the case-1 edit of each one is hidden.
    for (int k = G::Zy; k <= G::DeltaLF; ++k)
        EXPECT_TRUE(p->edits[std::size_t(k)][1]->isHidden());
    EXPECT_TRUE(p->Deaktivieren());
    EXPECT_EQ(editors::Zelle(form->ergebnis3grid, 1, 0), QStringLiteral("keep"));
}

// Enter moves through the popups in order: the factor popup of case 1, then the noise popup of
// case 1, then case 2, and so on. The 40-step cap makes a chain that never ends fail instead of
// hang.
TEST_F(FaktorGeraeuschTest, EnterWalksFactorsAndNoiseOfEveryCase)
{
    faktoren(1);
    QString weg;
    editors::TEditorBasis* zuletzt = nullptr;
    for (int schritt = 0; schritt < 40; ++schritt) {
        editors::TEditorBasis* offen = nullptr;
        // Of the form's open editors, this picks the one that is the open Ergebnis2 or Ergebnis3
        // popup. If both were open, the Ergebnis3 one would win because it is checked last.
        for (editors::EditorArt a : {editors::EditorArt::Ergebnis2, editors::EditorArt::Ergebnis3})
            for (editors::TEditorBasis* e : editors::TEditorBasis::OffeneVon(form))
                if (editors::TEditorBasis::Offen(a) == e)
                    offen = e;
        if (!offen)
            break;
        QWidget* fokus = offen->focusWidget();
        ASSERT_NE(fokus, nullptr);
        if (offen != zuletzt) {
            const QString name = fokus->objectName(); // fl1edit, f11edit, ...
            // Each popup is recorded once, as 'f' or 'n' plus the case digit. The digit is the
            // fifth character from the end of the focused edit's name: "fl1edit" has 7 characters,
            // and mid(2, 1) gives "1".
            weg += (editors::TEditorBasis::Offen(editors::EditorArt::Ergebnis2) == offen ? u'f' : u'n') + name.mid(name.size() - 5, 1) + u' ';
            zuletzt = offen;
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(fokus, &enter);
        // The popup that Enter closed is deleted here, so the next step finds only the one that
        // follows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(weg, QStringLiteral("f1 n1 f2 n2 f3 n3 "));
    // After the noise popup of case 3, no popup of the form remains open.
    EXPECT_TRUE(editors::TEditorBasis::OffeneVon(form).empty());
}

} // namespace
