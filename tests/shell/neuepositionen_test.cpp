// New and opened positions in the run's language and unit system: the user
// switches language or units from the menu and presses Ctrl+N (the standard
// template, written in German and SI) or opens a German file.
#include "hauptfenster_fixture.h"

#include "fields/comboBok_widgets.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using sheets::TForm1;
using editors::Zelle;

// Checks that new and opened positions follow the language and unit system chosen in the menu.
// SetUp copies the built standard template into the test folder's vor subfolder, then shows and
// activates the main window so that key clicks such as Ctrl+N reach it. Each test first switches
// the language or unit system through the menu actions, then creates a position with strgN or
// loads a file. It then compares captions, coded grid values and unit indexes against fixed
// English, German, SI or US expectations. englischBeschriftet also opens and closes the process
// sheet, so it must run while a position window is active.
class NeuePositionen : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        // An ASSERT inside the base SetUp only returns from that call, so a fatal failure there is
        // checked here and stops this SetUp too.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(dir_.path()).mkpath("vor"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"), dir_.filePath("vor/standard.vor")));
        // Showing is split into zeigen so the restart test can show and activate the main window
        // it builds anew.
        zeigen();
    }
    void zeigen()
    {
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    // The language chosen in the Settings menu.
    void spracheWaehlen(const char* code)
    {
        // Language menu actions are numbered from spr1 while SprachCodes is zero-based, so the
        // code at index 0 maps to spr1 and index 1 to spr2.
        const qsizetype i = main_->SprachCodes().indexOf(QLatin1String(code));
        ASSERT_GE(i, 0) << code;
        QAction* eintrag = main_->aktion(QStringLiteral("spr%1").arg(i + 1));
        ASSERT_TRUE(eintrag);
        eintrag->trigger();
        ASSERT_EQ(main_->GetSprache(), QLatin1String(code));
    }
    TForm1* strgN()
    {
        const qsizetype vorher = main_->Positionsfenster().size();
        QTest::keyClick(main_.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(main_->Positionsfenster().size(), vorher + 1);
        // gtest evaluates the streamed message only when the check fails, so requests()[0] is read
        // only when at least one message exists.
        EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
        // Relies on the window created by Ctrl+N becoming the active position window.
        return main_->AktivesFenster();
    }
    std::string menue(const char* name) const
    {
        QAction* a = main_->aktion(QLatin1String(name));
        return a ? a->text().toStdString() : "<none>";
    }

    // Every caption of a position window that has a text number, in English.
    static void englischBeschriftet(TForm1* f)
    {
        ASSERT_TRUE(f);
        // Each entry pairs a label for the failure message with a getter, so every caption is read
        // only when checked and after the language switch.
        const struct {
            const char* was;
            std::function<QString()> ist;
            std::string soll;
        } faelle[] = {
            {"kopfdp", [f] { return f->kopfdp->text(); }, "Header data"},
            {"prozessdp", [f] { return f->prozessdp->text(); }, "Process data"},
            {"ventd2l", [f] { return f->ventd2l->text(); }, "Valve data 2"},
            {"antdal", [f] { return f->antdal->text(); }, "Actuator"},
            {"ergebnis3l", [f] { return f->ergebnis3l->text(); }, "Noise"},
            {"posnrl", [f] { return f->posnrl->text(); }, "Item no."},
            {"ventilbauforml", [f] { return f->ventilbauforml->text(); }, "Valve design"},
            {"tabs 1", [f] { return f->TabbedNotebook1->tabText(0) + "/" + f->TabbedNotebook1->tabText(2); },
             "Header data/Medium data"},
            {"tabs 2", [f] { return f->TabbedNotebook2->tabText(1) + "/" + f->TabbedNotebook2->tabText(2); },
             "Valve data 2/Pipe data"},
            {"tabs 3", [f] { return f->TabbedNotebook3->tabText(0) + "/" + f->TabbedNotebook3->tabText(3); },
             "Valve results/Actuator results"},
            {"prodagrid corner", [f] { return Zelle(f->prodagrid, 0, 0); }, "Operating case"},
            {"rohrdagrid insulation", [f] { return Zelle(f->rohrdagrid, 0, 0); }, "Insulation"},
            {"zustandcbox", [f] { return f->zustandcbox->itemText(0); }, "liquid"},
            {"medium", [f] { return f->MediumCBox->currentText(); }, "Water"},
        };
        for (const auto& c : faelle)
            EXPECT_EQ(c.ist().toStdString(), c.soll) << c.was;
        // A data sheet is titled after its page.
        f->OeffneEditor(editors::EditorArt::Prozess);
        // QPointer lets the check see whether the sheet still exists, since Deaktivieren may
        // schedule its deletion.
        QPointer<editors::TEditorBasis> blatt = editors::TEditorBasis::Offen(editors::EditorArt::Prozess);
        ASSERT_TRUE(blatt);
        EXPECT_TRUE(blatt->windowTitle().startsWith("Process data  [")) << blatt->windowTitle().toStdString();
        blatt->Deaktivieren();
        // Processes pending deferred deletions so the closed sheet is gone before the next test
        // step opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(NeuePositionen, NewAndOpenedPositionsTakeTheLanguageChosenInTheMenu)
{
    // The menu titles go first.
    EXPECT_EQ(menue("FileMenu"), "&Datei");
    // The switch must come before Ctrl+N and the file load, because both positions are expected in
    // English.
    spracheWaehlen("e1");
    for (auto [name, titel] : {std::pair{"FileMenu", "&File"}, {"Position1", "&Position"},
                               {"Projekt1", "P&roject"}, {"WindowMenu", "&Window"}, {"HelpMenu", "&Help"}})
        EXPECT_EQ(menue(name), titel) << name;

    {
        SCOPED_TRACE("Ctrl+N");
        englischBeschriftet(strgN());
    }
    {
        SCOPED_TRACE("a German file");
        const QString pfad = dir_.filePath("wasser.pos");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"),
                                pfad));
        // The second argument is passed as false, the same way the medium data tests open their
        // generated position files.
        ASSERT_TRUE(main_->LoadPositionFile(pfad, false));
        TForm1* f = main_->AktivesFenster();
        englischBeschriftet(f);
        // Its coded values too, from the codes it stores.
        const struct {
            editors::TGitter* grid;
            int zeile;
            const char* soll;
        } codiert[] = {{f->venda1grid, 7, "equal percentage"},
                       {f->venda1grid, 8, "flow to open"},
                       {f->venda2grid, 2, "metal seated"}};
        for (const auto& c : codiert)
            EXPECT_TRUE(Zelle(c.grid, 1, c.zeile).startsWith(QLatin1String(c.soll)))
                << c.grid->objectName().toStdString() << " row " << c.zeile << ": "
                << Zelle(c.grid, 1, c.zeile).toStdString();
        // Relabelling a loaded German file in English must not mark it as changed.
        EXPECT_TRUE(f->Satz().Gespeichert);
    }
    // And back: the menu titles follow every switch.
    spracheWaehlen("de");
    EXPECT_EQ(menue("FileMenu"), "&Datei");
    EXPECT_EQ(menue("WindowMenu"), "&Fenster");
    // The active window is the loaded file's, so its tab caption shows the switch back to German
    // reaching an open position.
    EXPECT_EQ(main_->AktivesFenster()->TabbedNotebook1->tabText(0).toStdString(), "Kopfdaten");
    EXPECT_EQ(antworten_->count(), 0);
}

// A position open while the language changes shows its coded values in
// the new language, from the codes the valve sheet stored.
TEST_F(NeuePositionen, CodedValuesOfAnOpenPositionFollowTheSwitch)
{
    TForm1* f = strgN();
    ASSERT_TRUE(f);
    f->OeffneEditor(editors::EditorArt::VentilStd1);
    QPointer<editors::TEditorBasis> blatt = editors::TEditorBasis::Offen(editors::EditorArt::VentilStd1);
    ASSERT_TRUE(blatt);
    auto* kl = blatt->findChild<QComboBox*>(QStringLiteral("klcbox"));
    ASSERT_TRUE(kl);
    kl->setFocus();
    // The entry is looked up by its German text because the position was created while German was
    // loaded.
    const int glp = kl->findText(QStringLiteral("gleichprozentig"));
    ASSERT_GE(glp, 0);
    kl->setCurrentIndex(glp);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user choice, so the
    // signal is emitted by hand to make the sheet take the value.
    emit kl->activated(glp);
    blatt->Deaktivieren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the sheet closes, the grid must hold the German text before the switch is tested.
    ASSERT_EQ(Zelle(f->venda1grid, 1, 7), QStringLiteral("gleichprozentig"));
    spracheWaehlen("e1");
    EXPECT_EQ(Zelle(f->venda1grid, 1, 7), QStringLiteral("equal percentage"));
    spracheWaehlen("de");
    EXPECT_EQ(Zelle(f->venda1grid, 1, 7), QStringLiteral("gleichprozentig"));
}

TEST_F(NeuePositionen, AfterARestartInEnglishANewPositionIsEnglish)
{
    spracheWaehlen("e1");
    // The program ends and starts again with the settings it kept.
    main_->close();
    main_.reset();
    main_ = std::make_unique<TMainForm>();
    // The new window starts with the test folder as its first two folder entries and empty ones
    // for the rest, so it reads the settings the previous run left there.
    shell::HauptfensterStarten(*main_, {dir_.path(), dir_.path(), QString(), QString()});
    shell::ZweiteStarthaelfte(*main_, {"tarvik"});
    // The language comes only from the stored settings, since nothing was switched after the
    // restart.
    ASSERT_EQ(main_->GetSprache(), "e1");
    // The rebuilt window is hidden and inactive until shown, and Ctrl+N would not reach it
    // otherwise.
    zeigen();
    EXPECT_EQ(menue("FileMenu"), "&File");
    englischBeschriftet(strgN());
}

TEST_F(NeuePositionen, NewPositionTakesTheUnitSystemChosenInTheMenu)
{
    const struct {
        const char* befehl;
        const char* system;
        // Index 1 is expected for every listed unit field under US and 0 under SI.
        int index; // the unit indexes of nominal sizes, ratings, Kvs, Kv
        const char* durchfluss, *p1, *t1, *kv;
    } faelle[] = {
        {"USEinheiten1", "US", 1, " Q   [gpm]", " p1 [psi(a)]", " t1   [°F]", "Cv"},
        {"SIEinheiten1", "SI", 0, " Q   [m³/h]", " p1 [bar(a)]", " t1   [°C]", "Kv"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.system);
        // The unit command is triggered before Ctrl+N, so the new position takes that system while
        // being created.
        main_->aktion(QLatin1String(c.befehl))->trigger();
        TForm1* f = strgN();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Satz().Einheitensystem, c.system);
        for (int* ui : {&f->Satz().dn_ui, &f->Satz().pn_ui, &f->Satz().kvs_ui, &f->Satz().dn1_ui, &f->Satz().dn2_ui, &f->Satz().dnreq_ui, &f->Satz().kv_ui})
            EXPECT_EQ(*ui, c.index);
        // The ny unit index is 1 in both systems, unlike the other listed indexes.
        EXPECT_EQ(f->Satz().ny_ui, 1);
        // Column 0 of prodagrid holds the unit captions: row 1 is the flow, row 2 p1 and row 4 t1,
        // each with its unit in brackets.
        EXPECT_EQ(Zelle(f->prodagrid, 0, 1).toStdString(), c.durchfluss);
        EXPECT_EQ(Zelle(f->prodagrid, 0, 2).toStdString(), c.p1);
        EXPECT_EQ(Zelle(f->prodagrid, 0, 4).toStdString(), c.t1);
        EXPECT_TRUE(Zelle(f->ergebnis1grid, 0, 0).startsWith(c.kv)) << Zelle(f->ergebnis1grid, 0, 0).toStdString();
        // A fresh position converted to the chosen units must still count as saved.
        EXPECT_TRUE(f->Satz().Gespeichert);
    }
}

} // namespace
