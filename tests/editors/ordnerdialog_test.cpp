// The folder chooser and its new-folder dialog, driven offscreen through
// their widgets and keys.
#include "editors/dienste.h"
#include "editors/ordnerdialog.h"

#include "fields/textgruppen.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace editors;

namespace {

class Ordnerdialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fields::Textgruppen t;
        t.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
        t.Meldung = [](int n) { return QStringLiteral("M%1").arg(n); };
        t.OK = QStringLiteral("Ok");
        t.Abbrechen = QStringLiteral("Abbruch");
        t.Hilfe = QStringLiteral("Hilfe");
        fields::SetzeTextgruppen(std::move(t));
    }
    void TearDown() override { fields::SetzeTextgruppen({}); }

    // Acts on `fenster` once it is shown (in the modal loop of whoever
    // shows it); a dialog still open after a second is closed as a failure.
    void wennSichtbar(QWidget* fenster, std::function<void()> handeln, int versuche = 1000)
    {
        QTimer::singleShot(1, &lauf, [this, fenster, handeln, versuche] {
            if (!fenster->isVisible()) {
                if (versuche > 0)
                    wennSichtbar(fenster, handeln, versuche - 1);
                else
                    ADD_FAILURE() << "not shown: " << fenster->objectName().toStdString();
                return;
            }
            // The chooser's own activation may still be on its way.
            for (int i = 0; i < 100 && QApplication::activeWindow() != fenster; ++i) {
                fenster->activateWindow();
                QTest::qWait(1);
            }
            EXPECT_EQ(QApplication::activeWindow(), fenster);
            handeln();
        });
    }
    void taste(QWidget* fenster, int key)
    {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus && fokus->window() == fenster);
        QTest::keyClick(fokus, Qt::Key(key));
    }
    void notfalls(QDialog* d)
    {
        QTimer::singleShot(0, &lauf, [d] {
            if (d->isVisible()) {
                ADD_FAILURE() << d->objectName().toStdString() << " stayed open";
                d->reject();
            }
        });
    }

    QTemporaryDir dir;
    QObject lauf;
    platform::ScriptedAnswerer antworten;
    editors::TDirDialog& waehler = editors::DirDialog();
};

// Confirmed the chosen folder comes back; cancelled (button or Escape) the
// caller's stays. A start folder that does not exist opens the home folder.
// The arrow keys open a branch and walk it.
TEST_F(Ordnerdialog, ChoosesTheStartFolderOrKeepsTheCallersOnCancel)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("a/innen"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
    const struct {
        const char* name;
        QString start;
        std::function<void(editors::TDirDialog&)> handeln;
        bool gewaehlt;
        QString ergebnis;
    } faelle[] = {
        {"ok", dir.path(), [](editors::TDirDialog& d) { d.OKBtn->click(); }, true, dir.path()},
        {"enter", dir.path(), [this](editors::TDirDialog& d) { taste(&d, Qt::Key_Return); }, true, dir.path()},
        {"cancel", dir.path(), [](editors::TDirDialog& d) { d.CancelBtn->click(); }, false, dir.path()},
        {"escape", dir.filePath("fehlt"), [this](editors::TDirDialog& d) { taste(&d, Qt::Key_Escape); }, false,
         dir.filePath("fehlt")},
        {"missing", dir.filePath("fehlt"), [](editors::TDirDialog& d) { d.OKBtn->click(); }, true, QDir::homePath()},
        {"arrows",
         dir.path(),
         [this](editors::TDirDialog& d) {
             for (int k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                 taste(&d, k);
         },
         true, dir.filePath("b")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QString ordner = f.start;
        wennSichtbar(&waehler, [&] {
            EXPECT_EQ(waehler.windowTitle(), "L572");
            EXPECT_EQ(waehler.OKBtn->text(), "Ok");
            EXPECT_EQ(waehler.CancelBtn->text(), "Abbruch");
            EXPECT_EQ(waehler.SpeedButton1->text(), "L575");
            f.handeln(waehler);
            notfalls(&waehler);
        });
        EXPECT_EQ(editors::VerzeichnisWaehlen(ordner), f.gewaehlt);
        QCoreApplication::processEvents(); // the checks left behind
        EXPECT_EQ(QDir(ordner), QDir(f.ergebnis)) << ordner.toStdString();
    }
    EXPECT_EQ(antworten.count(), 0);
}

// The new-folder dialog makes a nested folder (a name relative to the
// chooser's folder or a full path) and the chooser takes it; a folder that
// cannot be made (below a file) is reported, the dialog stays and Cancel
// then leaves the chooser where it was.
TEST_F(Ordnerdialog, NewFolderMakesNestedFoldersAndRefusesWhatCannotBeMade)
{
    QFile datei(dir.filePath("datei"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const struct {
        const char* name;
        QString eingabe; // replaces the edit's text; empty: appended "a/b/c"
        bool angelegt;
        QString ergebnis;
    } faelle[] = {
        {"relative", QString(), true, dir.filePath("a/b/c")},
        {"relative name", QStringLiteral("x/y"), true, dir.filePath("x/y")},
        {"full path", dir.filePath("p/q/r"), true, dir.filePath("p/q/r")},
        {"below a file", dir.filePath("datei/unter"), false, dir.path()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const int meldungen = antworten.count();
        editors::TDirNeuDialog* neu = waehler.neuDialog();
        QString ordner = dir.path();
        wennSichtbar(&waehler, [&] {
            wennSichtbar(neu, [&] {
                EXPECT_EQ(neu->windowTitle(), "L577");
                EXPECT_EQ(neu->neuesl->text(), "L578");
                EXPECT_EQ(neu->diredit->text(), dir.path() + "/");
                EXPECT_EQ(QApplication::focusWidget(), neu->diredit);
                if (f.eingabe.isEmpty())
                    QTest::keyClicks(neu->diredit, "a/b/c");
                else
                    neu->diredit->setText(f.eingabe);
                taste(neu, Qt::Key_Return);
                if (!f.angelegt) {
                    EXPECT_TRUE(neu->isVisible());
                    EXPECT_EQ(antworten.count(), meldungen + 1);
                    EXPECT_EQ(QApplication::focusWidget(), neu->diredit);
                    // The window's close keeps it open on a folder that is
                    // not there, and closes it, as Cancel, on one that is.
                    neu->close();
                    EXPECT_TRUE(neu->isVisible());
                    neu->diredit->setText(dir.path());
                    neu->close();
                }
                EXPECT_FALSE(neu->isVisible());
                notfalls(neu);
                wennSichtbar(&waehler, [&] {
                    EXPECT_EQ(QDir(waehler.Ordner()), QDir(f.ergebnis));
                    waehler.OKBtn->click();
                    notfalls(&waehler);
                });
            });
            waehler.SpeedButton1->click();
        });
        EXPECT_TRUE(editors::VerzeichnisWaehlen(ordner));
        QCoreApplication::processEvents();
        EXPECT_EQ(QDir(ordner), QDir(f.ergebnis)) << ordner.toStdString();
        EXPECT_TRUE(QFileInfo(f.ergebnis).isDir());
    }
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, "M95M96");
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("datei/unter")));
}

// The chooser lists the folders as they are whenever it is shown and
// whenever a branch opens, by the arrow key too, even one that had no
// subfolders before: one made since (by any program) is there, one removed
// is not.
TEST_F(Ordnerdialog, FoldersMadeOrRemovedMeanwhileAreListed)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("a"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("leer"));
    auto kinder = [this] {
        QStringList namen;
        const QTreeWidgetItem* zweig = waehler.DirectoryListBox1->currentItem();
        for (int i = 0; zweig && i < zweig->childCount(); ++i)
            namen << zweig->child(i)->text(0);
        return namen;
    };
    auto pfeil = [this](Qt::Key k) { QTest::keyClick(waehler.DirectoryListBox1, k); };
    const struct {
        const char* name;
        const char* start;
        std::function<void()> vorher; // between the showings
        std::function<void()> darin;  // in the chooser, before the look
        QStringList gelistet;
    } faelle[] = {
        {"first showing, the folder opened", "", [] {}, [&] { pfeil(Qt::Key_Right); }, {"a", "leer"}},
        {"made before the next showing", "", [this] { ASSERT_TRUE(QDir(dir.path()).mkpath("c")); }, [] {},
         {"a", "c", "leer"}},
        {"made and removed while the branch was closed", "", [] {},
         [&] {
             pfeil(Qt::Key_Left);
             ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
             ASSERT_TRUE(QDir(dir.filePath("a")).removeRecursively());
             pfeil(Qt::Key_Right);
         },
         {"b", "c", "leer"}},
        {"made in a folder that had none", "leer", [] {},
         [&] {
             pfeil(Qt::Key_Right);
             ASSERT_TRUE(QDir(dir.path()).mkpath("leer/neu"));
             pfeil(Qt::Key_Right);
         },
         {"neu"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        QString ordner = dir.filePath(QLatin1String(f.start));
        QStringList gesehen;
        wennSichtbar(&waehler, [&] {
            f.darin();
            gesehen = kinder();
            waehler.OKBtn->click();
            notfalls(&waehler);
        });
        EXPECT_TRUE(editors::VerzeichnisWaehlen(ordner));
        QCoreApplication::processEvents();
        EXPECT_EQ(gesehen, f.gelistet);
    }
    EXPECT_EQ(antworten.count(), 0);
}

// Without a script the program's folder question is this chooser.
TEST_F(Ordnerdialog, FolderQuestionOfTheProgramUsesTheChooser)
{
    const editors::OrdnerDialog alt = editors::SetzeOrdnerDialog({});
    wennSichtbar(&waehler, [&] {
        EXPECT_EQ(QDir(waehler.Ordner()), QDir(dir.path()));
        waehler.OKBtn->click();
        notfalls(&waehler);
    });
    EXPECT_EQ(editors::FrageOrdner(nullptr, dir.path()), std::optional<QString>(dir.path()));
    editors::SetzeOrdnerDialog(alt);
}

} // namespace
