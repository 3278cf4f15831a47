// Commands of the main window as a user meets them: the window menu's list
// of the open windows, the file dialogs' templates filter and the folder
// chooser of the project commands.
#include "hauptfenster_fixture.h"

#include "editors/hilfe.h"
#include "editors/ordnerdialog.h"
#include "editors/viewoptions.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "sheets/projektform.h"
#include "sheets/form1.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

class Hauptbefehle : public HauptfensterFixture {
protected:
    // The window menu's list as it shows: caption and check mark of each
    // entry below the arrangement commands.
    static std::vector<std::pair<QString, bool>> liste(const QMenu& menue)
    {
        std::vector<std::pair<QString, bool>> l;
        bool darunter = false;
        for (const QAction* a : menue.actions()) {
            if (a->isSeparator()) {
                darunter = true;
                continue;
            }
            if (darunter && a->isVisible())
                l.emplace_back(a->text(), a->isChecked());
        }
        return l;
    }
    // Runs `dialog` on the modal dialog the command shows, then closes it.
    template <class Dialog>
    static void imDialog(const std::function<void()>& befehl, const std::function<void(Dialog&)>& dialog)
    {
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (d) {
                gesehen = true;
                dialog(*d);
                d->reject();
            }
        });
        befehl();
        EXPECT_TRUE(gesehen);
    }
};

// Two positions open: the menu lists both by their titles, the active one
// checked, and a digit brings the other to the front.
TEST_F(Hauptbefehle, TheWindowMenuListsTheOpenWindowsWithTheActiveOneChecked)
{
    sheets::TForm1* erste = NeuePosition();
    ASSERT_TRUE(erste);
    QTest::keyClick(main_.get(), Qt::Key_N, Qt::ControlModifier);
    sheets::TForm1* zweite = main_->AktivesFenster();
    ASSERT_TRUE(zweite);
    ASSERT_NE(erste, zweite);
    auto* menue = main_->findChild<QMenu*>(QStringLiteral("WindowMenu"));
    ASSERT_TRUE(menue);
    // Alt and the menu's letter open it; Escape closes it, and a second one
    // leaves the menu bar.
    auto oeffnen = [&] {
        QApplication::setActiveWindow(main_.get());
        QTest::keyClick(main_.get(), Qt::Key_F, Qt::AltModifier);
        return QTest::qWaitFor([&] { return menue->isVisible(); });
    };
    auto schliessen = [&] {
        QTest::keyClick(menue, Qt::Key_Escape);
        QTest::keyClick(main_->menuBar(), Qt::Key_Escape);
        return QTest::qWaitFor([&] { return !menue->isVisible(); });
    };

    using Eintrag = std::pair<QString, bool>;
    auto zeigt = [&](bool ersteVorn) {
        return std::vector<Eintrag>{{"&1 " + erste->windowTitle(), ersteVorn},
                                    {"&2 " + zweite->windowTitle(), !ersteVorn}};
    };
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(liste(*menue), zeigt(false));
    // The first one's digit brings it to the front.
    QTest::keyClick(menue, Qt::Key_1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menue->isVisible(); }));
    EXPECT_EQ(main_->AktivesFenster(), erste);
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(liste(*menue), zeigt(true));
    ASSERT_TRUE(schliessen());

    // Without windows the menu lists none.
    for (sheets::TForm1* f : main_->Positionsfenster())
        f->Satz().Gespeichert = true;
    main_->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_TRUE(oeffnen());
    EXPECT_TRUE(liste(*menue).empty());
    EXPECT_TRUE(schliessen());
}

// The templates filter of the open and the save dialog shows the template
// folder; the first filter again shows the folder the dialog showed before.
TEST_F(Hauptbefehle, TheTemplatesFilterMovesTheFileDialogsToTheTemplateFolderAndBack)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    const QString vorlagen = QDir(shell::Ordner().Vorlagenverzeichnis).absolutePath();
    const QString suche = QDir(shell::Ordner().Suchverzeichnis).absolutePath();
    ASSERT_NE(vorlagen, suche);
    const std::pair<const char*, std::function<void()>> dialoge[] = {
        {"open", [&] { QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier); }},
        {"save as", [&] { main_->aktion(QStringLiteral("FileSaveAsItem"))->trigger(); }},
    };
    for (const auto& [name, befehl] : dialoge) {
        SCOPED_TRACE(name);
        std::vector<QString> ordner;
        imDialog<QFileDialog>(befehl, [&](QFileDialog& d) {
            auto* filter = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_TRUE(filter);
            ASSERT_GE(filter->count(), 3);
            filter->setFocus();
            ordner.push_back(d.directory().absolutePath());
            // Down to the third filter (the templates), then up to the first.
            for (Qt::Key taste : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
                QTest::keyClick(filter, taste);
                ordner.push_back(d.directory().absolutePath());
            }
        });
        EXPECT_EQ(ordner, (std::vector<QString>{suche, suche, vorlagen, suche, suche}));
    }
}

// Creating a project may need a new folder; opening one takes an existing
// folder, so its chooser offers no new folder. Each names the folder it
// asks for; the chooser keeps its own title for everyone else.
TEST_F(Hauptbefehle, OpenProjectChoosesAFolderWithoutNewFolder)
{
    const struct {
        const char* befehl;
        bool neuerOrdner;
        int titel; // the language's text
    } faelle[] = {
        {"Projekterstellen1", true, 583}, // "Choose the folder for the new project"
        {"Projektffnen1", false, 582},    // "Choose the folder of the project"
    };
    const QString eigenerTitel = main_->Sprache().text(572); // "Choose folder"
    ASSERT_FALSE(eigenerTitel.isEmpty());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        imDialog<editors::TDirDialog>([&] { main_->aktion(QString::fromLatin1(f.befehl))->trigger(); },
                                     [&](editors::TDirDialog& d) {
                                         EXPECT_EQ(d.SpeedButton1->isVisible(), f.neuerOrdner);
                                         EXPECT_TRUE(d.OKBtn->isVisible());
                                         EXPECT_FALSE(main_->Sprache().text(f.titel).isEmpty());
                                         EXPECT_EQ(d.windowTitle(), main_->Sprache().text(f.titel));
                                     });
    }
    QString ordner = QDir::tempPath();
    imDialog<editors::TDirDialog>([&] { editors::VerzeichnisWaehlen(ordner); },
                                 [&](editors::TDirDialog& d) { EXPECT_EQ(d.windowTitle(), eigenerTitel); });
    EXPECT_EQ(antworten_->count(), 0);
}

// The view options of a project's table view, from the project's menu: the
// labels of the lists and of the view, and a Help button that shows the
// projects' topic.
TEST_F(Hauptbefehle, TheViewOptionsShowTheirLabelsAndHelp)
{
    fields::Optionen().Projektdateimodus = true;
    main_->aktion(QStringLiteral("Projekterstellen1"))->trigger();
    fields::Optionen().Projektdateimodus = false;
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_TRUE(p);
    std::vector<std::pair<int, int>> hilfe;
    platform::setHelpHandler([&](int befehl, int daten) { hilfe.emplace_back(befehl, daten); });
    imDialog<editors::TViewOptions>([&] { p->AnsichtOpt->trigger(); }, [&](editors::TViewOptions& d) {
        for (const auto& [name, text] : {std::pair{"LabAnsicht", 995}, {"LabVerfue", 994}, {"LabBeschriftung", 993}}) {
            auto* l = d.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_TRUE(l) << name;
            EXPECT_EQ(l->text(), fields::DbSprachText(text)) << name;
            EXPECT_TRUE(l->isVisible()) << name;
        }
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabVerfue"))->buddy(), d.VerfBox);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabBeschriftung"))->buddy(), d.ViewListBox);
        auto* knopf = d.findChild<QPushButton*>(QStringLiteral("HelpBtn"));
        ASSERT_TRUE(knopf);
        EXPECT_EQ(knopf->text(), fields::HilfeText());
        QTest::mouseClick(knopf, Qt::LeftButton);
    });
    platform::setHelpHandler([](int befehl, int daten) { editors::HelpService::Instanz()->HelpCommand(befehl, daten); });
    EXPECT_EQ(hilfe, (std::vector<std::pair<int, int>>{{editors::kHilfeThema, 15185}}));
    const auto ziel = editors::HelpService::Instanz()->Karte().ziele.find(15185);
    ASSERT_NE(ziel, editors::HelpService::Instanz()->Karte().ziele.end());
    EXPECT_EQ(ziel->second.seite, "projects.html");
    p->ProjektGespeichert = true;
}

} // namespace
