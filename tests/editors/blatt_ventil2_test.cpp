// The second valve sheet driven offscreen through its widgets, and the short
// number texts of its friction factors.
#include "editors/blatt_ventil2.h"
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/numtext.h"
#include "positions/posformat.h"
#include "support/positionsfenster_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace sheets;
using platform::ModalResult;

namespace {

class Ventilblatt2Test : public testsupport::PositionsfensterTest {
protected:
    // Builds the code lists from scratch and replaces the global fields::Codelisten with them, so
    // every test starts on these lists only. The lambda appends one list to five parallel
    // containers (Namen, Anzahl, Kennungen, Texte, Protokoll), keeping them the same length; index
    // i in each belongs to the same list. A combo shows the texts and stores the matching
    // identifier: choosing "other" stores "anders", choosing "Graphite" stores "graphit".
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        fields::TCodelisten l;
        auto liste = [&l](const char* name, QStringList kennungen, QStringList texte) {
            l.Namen << QLatin1String(name);
            l.Anzahl.push_back(int(kennungen.size()));
            l.Kennungen.push_back(kennungen);
            l.Texte.push_back(texte);
            l.Protokoll.push_back({});
        };
        liste("", {}, {});
        liste("BAUFV", {}, {}); // asked by the position window
        liste("STOPFB", {"ptfe", "graphit"}, {"PTFE", "Graphite"});
        liste("DICHTK", {"metallisch", "eingeschl.", "weichd.", "anders"}, {"metal", "enclosed", "soft", "other"});
        liste("DRENTL", {"ohne", "mit"}, {"none", "balanced"});
        liste("LECKKL", {"IV", "V"}, {"IV", "V"});
        liste("OTEIL", {"norm", "verl"}, {"standard", "extended"});
        fields::Codelisten = l;
        // The sheet kind has to be registered before oeffne() asks for EditorArt::VentilStd2.
        editors::RegistriereVentilblatt2();
        NeuePosition({.datenbank = "Frei", .bauart = "STD"});
        // Fills column 1 of the table, rows 0 to 6. A list text may carry its friction factor in
        // parentheses ("PTFE (3.2)"). A row without parentheses ("none") has no factor. "XX" is in
        // no list, and row 6 is a free material text.
        SetzeSpalte(positions::Tabelle::Ventil2, 1,
                    {"12", "PTFE (3.2)", "metal (2.0)", "none", "XX", "standard", "4301 / 304"});
        // The stored friction factors match the cell texts: 3.2 for packing, 2.0 for sealing edge,
        // and 0 for the balancing row, which shows no factor. Opening therefore finds nothing to
        // change.
        editors::Dateiwerte(*form).reibung = {3.2, 2.0, 0};
    }
    editors::Tvendaformstd2* oeffne() { return OeffneBlatt<editors::Tvendaformstd2>(editors::EditorArt::VentilStd2); }
    // Types into an edit as the user does (its change handler runs).
    static void tippe(QLineEdit* e, const QString& text)
    {
        // Focus first, so the edit's change and leave handling run as they do for a user.
        e->setFocus();
        // With all text selected, typed keys replace the old value instead of appending to it.
        e->selectAll();
        // keyClicks with an empty string would type nothing, so a Delete on the full selection is
        // what clears the edit.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // Picks an item by its shown text. The ASSERT returns only from this helper when the text is
    // missing, and the test then fails.
    static void waehle(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        // setCurrentIndex alone does not emit activated, which is the signal a user's choice
        // raises, so it is emitted by hand to run the sheet's handler.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

TEST_F(Ventilblatt2Test, OpenAndCloseUntouchedKeepsThePositionSavedAndCurrent)
{
    // Marks the position as saved with current results, so any change the sheet makes shows up as
    // a flip of these flags.
    ErgebnisseAktuellUndGespeichert();
    editors::Tvendaformstd2* s = oeffne();
    ASSERT_NE(s, nullptr);
    // The cells come apart into list texts and friction factors.
    EXPECT_EQ(s->stopfbuchsecbox->currentText(), QStringLiteral("PTFE"));
    EXPECT_EQ(s->stopfbuchsecbox->currentIndex(), 0);
    EXPECT_EQ(s->reibf1edit->text(), QStringLiteral("3.2"));
    EXPECT_EQ(s->reibf2edit->text(), QStringLiteral("2.0"));
    EXPECT_TRUE(s->reibf3edit->text().isEmpty());
    // A text that is not in its list is shown as typed.
    EXPECT_EQ(s->leckageklcbox->currentIndex(), -1);
    EXPECT_EQ(s->leckageklcbox->currentText(), QStringLiteral("XX"));
    EXPECT_EQ(s->InnenteileCBox->currentIndex(), 3);
    // Focus passes through an edit and two combos without typing; leaving them must not count as a
    // change.
    for (QWidget* w : {static_cast<QWidget*>(s->kdedit), static_cast<QWidget*>(s->reibf1edit),
                       static_cast<QWidget*>(s->dichtkantecbox)})
        w->setFocus();
    // Deaktivieren returns true when the sheet may close, and it writes its values back to the
    // table as it closes.
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 1), QStringLiteral("PTFE (3.2)"));
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 2), QStringLiteral("metal (2.0)"));
    // The leakage text that matched no list item is written back as it was shown.
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 4), QStringLiteral("XX"));
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(Ventilblatt2Test, EmptiedFrictionWritesTheListTextAlone)
{
    ErgebnisseAktuellUndGespeichert();
    editors::Tvendaformstd2* s = oeffne();
    ASSERT_NE(s, nullptr);
    // Emptying factor 1 drops the parentheses from the cell. It also counts as a change, so the
    // position becomes unsaved and its results stale.
    tippe(s->reibf1edit, {});
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 1), QStringLiteral("PTFE"));
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
}

TEST_F(Ventilblatt2Test, FrictionChecks)
{
    // In each case one factor field gets one input. An accepted value is shown in short number
    // text: 2.54 is kept in full but shown as "2.5", and 150 is shown as "1.5E2". Zero is refused
    // for factors 1 and 2 but accepted as "0.0" for factor 3. An empty input is accepted for
    // factor 3, and a negative input is refused for both fields it is tried on.
    struct Fall {
        int feld; // 1 to 3
        const char* eingabe;
        bool fehler;
        int meldung; // first message entry, 0 none, 64 unreadable
        const char* text; // the edit afterwards (no error)
        double wert;
    };
    const Fall faelle[] = {
        {1, "2.54", false, 0, "2.5", 2.54},
        {1, "0", true, 250, "", 0},
        {2, "-1", true, 250, "", 0},
        {2, "150", false, 0, "1.5E2", 150},
        {3, "0", false, 0, "0.0", 0},
        {3, "", false, 0, "", 0},
        {3, "-0.5", true, 253, "", 0},
        {1, "abc", true, 64, "", 0},
    };
    // Each case opens the sheet anew. The answerer is created after opening, so it counts only the
    // messages raised by the typing.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        editors::Tvendaformstd2* s = oeffne();
        ASSERT_NE(s, nullptr);
        platform::ScriptedAnswerer meldungen;
        // Maps feld 1, 2 and 3 to the three factor edits.
        QLineEdit* e = f.feld == 1 ? s->reibf1edit : f.feld == 2 ? s->reibf2edit : s->reibf3edit;
        tippe(e, QLatin1String(f.eingabe));
        EXPECT_EQ(s->Deaktivieren(), !f.fehler);
        EXPECT_EQ(form->Satz().Eingabefehler, f.fehler);
        if (f.fehler) {
            ASSERT_EQ(meldungen.count(), 1);
            // Entry 64 is compared with the library's unreadable-number text. The other entries
            // are compared with their "M<n> " prefix, for example "M250 ".
            const QString erwartet = f.meldung == 64 ? fields::MeldungFalscheZahl
                                                     : QStringLiteral("M%1 ").arg(f.meldung);
            EXPECT_TRUE(meldungen.requests()[0].text.startsWith(erwartet)) << meldungen.requests()[0].text.toStdString();
            // Corrected, the sheet closes.
            tippe(e, QStringLiteral("1"));
            EXPECT_TRUE(s->Deaktivieren());
            EXPECT_FALSE(form->Satz().Eingabefehler);
        } else {
            EXPECT_EQ(meldungen.count(), 0);
            EXPECT_EQ(e->text(), QLatin1String(f.text));
            // The stored factor sits at index feld - 1, so field 3 reads reibung[2].
            EXPECT_DOUBLE_EQ(editors::Dateiwerte(*form).reibung[std::size_t(f.feld - 1)], f.wert);
        }
    }
}

TEST_F(Ventilblatt2Test, SealingEdgePresetsAndClearedFactors)
{
    struct Fall {
        const char* text;
        const char* f2;
        double wert;
    };
    // Choosing one of these three sealing edges presets f2 in both the edit and the stored value:
    // metal gives 2.0, enclosed gives 20 and soft gives 0.3.
    const Fall faelle[] = {{"metal", "2.0", 2.0}, {"enclosed", "20", 20.0}, {"soft", "0.3", 0.3}};
    editors::Tvendaformstd2* s = oeffne();
    ASSERT_NE(s, nullptr);
    for (const Fall& f : faelle) {
        waehle(s->dichtkantecbox, QLatin1String(f.text));
        EXPECT_EQ(s->reibf2edit->text(), QLatin1String(f.f2)) << f.text;
        EXPECT_DOUBLE_EQ(editors::Dateiwerte(*form).reibung[1], f.wert) << f.text;
    }
    // Another sealing edge keeps f2; its code is stored.
    waehle(s->dichtkantecbox, QStringLiteral("other"));
    EXPECT_EQ(s->reibf2edit->text(), QStringLiteral("0.3"));
    EXPECT_EQ(editors::Dateiwerte(*form).sealing_v, QStringLiteral("anders"));
    // Another packing or balancing clears its factor.
    waehle(s->stopfbuchsecbox, QStringLiteral("Graphite"));
    EXPECT_TRUE(s->reibf1edit->text().isEmpty());
    EXPECT_EQ(editors::Dateiwerte(*form).reibung[0], 0.0);
    EXPECT_EQ(editors::Dateiwerte(*form).packing_v, QStringLiteral("graphit"));
    // The edit and the stored factor are both set directly, bypassing the edit's handler. The next
    // assertions then show that the balancing choice alone clears them.
    s->reibf3edit->setText(QStringLiteral("1.0"));
    editors::Dateiwerte(*form).reibung[2] = 1.0;
    waehle(s->drentlcbox, QStringLiteral("balanced"));
    EXPECT_TRUE(s->reibf3edit->text().isEmpty());
    EXPECT_EQ(editors::Dateiwerte(*form).reibung[2], 0.0);
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_TRUE(s->Deaktivieren());
    // On close the packing is written without parentheses, because its factor was cleared. The
    // sealing edge keeps the 0.3 that "soft" left in f2.
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 1), QStringLiteral("Graphite"));
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 2), QStringLiteral("other (0.3)"));
    EXPECT_EQ(editors::Zelle(form->venda2grid, 1, 3), QStringLiteral("balanced"));
}

TEST_F(Ventilblatt2Test, KdUnitChangeConvertsAndEnterWalksTheRows)
{
    editors::Tvendaformstd2* s = oeffne();
    ASSERT_NE(s, nullptr);
    // The stored value and the edit agree on 25.4 in unit 0 before the unit changes.
    editors::Dateiwerte(*form).sd = 25.4;
    s->kdedit->setText(QStringLiteral("25.4"));
    s->kdecbox->setFocus();
    // The conversion starts from the unit recorded in vorher, so it is set to 0 before switching
    // to unit 1. Here 25.4 in unit 0 becomes "1" in unit 1.
    form->Einheitenwahl().vorher = 0;
    s->kdecbox->setCurrentIndex(1);
    emit s->kdecbox->activated(1);
    EXPECT_EQ(s->kdedit->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Satz().kd_ui, 1);

    s->kdedit->setFocus();
    // Return moves through the rows in order, from the kd edit down to the trim material combo.
    QWidget* erwartet[] = {s->stopfbuchsecbox, s->dichtkantecbox, s->drentlcbox, s->leckageklcbox,
                           s->oberteilcbox, s->InnenteileCBox};
    QWidget* w = s->kdedit;
    for (QWidget* naechstes : erwartet) {
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(s->focusWidget(), naechstes) << naechstes->objectName().toStdString();
        w = naechstes;
    }
    // PageUp on the sealing edge combo jumps to its f2 edit, and Return there goes back to the
    // combo.
    QTest::keyClick(s->dichtkantecbox, Qt::Key_PageUp);
    EXPECT_EQ(s->focusWidget(), s->reibf2edit);
    QTest::keyClick(s->reibf2edit, Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), s->dichtkantecbox);
}

TEST_F(Ventilblatt2Test, TrimMaterialStoresItsItemIndex)
{
    struct Fall {
        const char* name;
        // The trim material is stored as the chosen item's index in text form, for example "3" for
        // the fourth item. A typed text or an emptied combo stores "-1".
        int eintrag; // item chosen; -1: the text typed
        const char* text;
        const char* code;
    };
    const Fall faelle[] = {
        {"first item", 0, "", "0"},
        {"fourth item", 3, "", "3"},
        {"typed text", -1, "Hastelloy C", "-1"},
        {"emptied", -1, "", "-1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        editors::Tvendaformstd2* s = oeffne();
        ASSERT_NE(s, nullptr);
        // A value that no case produces, so a store that never happened would be seen.
        form->Satz().Innenteilwerkstoff = QStringLiteral("x");
        s->InnenteileCBox->setFocus();
        if (f.eintrag >= 0)
            s->InnenteileCBox->setCurrentIndex(f.eintrag);
        else
            s->InnenteileCBox->setEditText(QLatin1String(f.text));
        // Leaving the combo posts the store as a queued call. Sending the posted MetaCall events
        // runs it before the check.
        s->kdedit->setFocus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_EQ(form->Satz().Innenteilwerkstoff, QLatin1String(f.code));
        EXPECT_TRUE(s->Deaktivieren());
    }
}

} // namespace
