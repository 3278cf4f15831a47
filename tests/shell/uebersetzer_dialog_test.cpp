// The translation editor over a folder of two small language files, driven
// through its grid and commands offscreen, every box scripted.
#include "shell/uebersetzer.h"

#include "shell/uebersetzer_liste.h"
#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>

using namespace shell;
using platform::ModalResult;

namespace {

// Counts the calls to the beep hook the fixture installs.
int beeps = 0;

QStringList sprachliste(const QString& name, const QString& praefix, int zeilen)
{
    QStringList l{QStringLiteral("3.53"), name};
    for (int i = 2; i < zeilen; ++i)
        l << praefix + QString::number(i);
    l[30] = QStringLiteral("§§§");
    l[40].clear();
    l[300] = QStringLiteral("[#Lists]");
    return l;
}

class UebersetzerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The English file has 1100 lines and the German one 1205, so the editor must pad the
        // shorter one.
        QStringList en = sprachliste(QStringLiteral("English"), QStringLiteral("E"), 1100);
        en[10] = QStringLiteral("Valve");
        en[11] = QStringLiteral("open");
        en[301] = QStringLiteral("alpha,beta,gamma");
        en[1050].clear();
        QStringList de = sprachliste(QStringLiteral("Deutsch"), QStringLiteral("D"), 1205);
        de[10] = QStringLiteral("Ventil");
        de[11] = QStringLiteral("offen");
        de[12] = QStringLiteral("Ventil offen");
        de[20] = QStringLiteral("Durchfluss");
        sprache::SprachDateiSpeichern(de, dir.filePath(QStringLiteral("Tarv2de.SPR")));
        sprache::SprachDateiSpeichern(en, dir.filePath(QStringLiteral("Tarv2e1.spr")));
        // Medien.spr and notes.txt lie in the same folder, but the editor lists only the two Tarv2
        // files, as the size check below shows.
        sprache::SprachDateiSpeichern(en, dir.filePath(QStringLiteral("Medien.spr")));
        QFile andere(dir.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(andere.open(QIODevice::WriteOnly));

        UebersetzerUmgebung u;
        u.sprachOrdner = dir.path();
        // The program's language is English, so the English file is the one being edited and edits
        // elsewhere ask first.
        u.aktuelleSprache = [] { return QStringLiteral("English"); };
        // Every list that the test command hands over is recorded here.
        u.testen = [this](const QStringList& l) { getestet.push_back(l); };
        t = new TTranslator(u);
        t->show();
        ASSERT_EQ(t->Sprachdateien().size(), 2);
        beeps = 0;
        platform::setBeep([] { ++beeps; });
        // The question prompt is replaced for the whole test. Each call is recorded as
        // title|question|default and answered from the queue; an empty optional, like a cancel, is
        // returned once the queue is empty. The previous prompt is kept so TearDown can restore
        // it.
        vorher = SetzeUebersetzerFrage([this](const QString& titel, const QString& frage, const QString& vorgabe) {
            fragen << titel + QLatin1Char('|') + frage + QLatin1Char('|') + vorgabe;
            if (antworten.empty())
                return std::optional<QString>();
            auto a = antworten.front();
            antworten.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        fields::SetzeDbTextQuellen({}, {}, {});
        SetzeUebersetzerFrage(vorher);
        platform::setBeep(nullptr);
        // The dialog is closed with every box answered No, so changed files do not keep it open.
        // QPointer is null if the dialog was already deleted.
        if (t) {
            platform::ScriptedAnswerer nein({}, ModalResult::No);
            t->close();
        }
        delete t.data();
    }

    // Bearbeitungssprache gives the English file's index. The German index is the other of the
    // two, 0 or 1.
    int en() const { return t->Bearbeitungssprache(); }
    int de() const { return 1 - en(); }
    QStringList gelesen(const QString& name) const
    {
        QStringList l;
        sprache::SprachDateiLaden(l, dir.filePath(name));
        return l;
    }

    QTemporaryDir dir;
    QPointer<TTranslator> t;
    std::deque<std::optional<QString>> antworten;
    QStringList fragen;
    std::vector<QStringList> getestet;
    UebersetzerFrage vorher;
};

TEST_F(UebersetzerDialog, LaedtJedeSprdateiUndGleichtDieLaengenAn)
{
    // "med" files only on request; the name's case does not matter.
    EXPECT_EQ(QFileInfo(t->Sprachdateien()[en()]).fileName(), QStringLiteral("Tarv2e1.spr"));
    EXPECT_EQ(QFileInfo(t->Sprachdateien()[de()]).fileName(), QStringLiteral("Tarv2de.SPR"));
    // One column per line of the longer file, 1205, and one row per language file.
    EXPECT_EQ(t->gitter()->model()->columnCount(), 1205);
    EXPECT_EQ(t->gitter()->model()->rowCount(), 2);
    // The line holding "[#Lists]" is taken as the start of the list lines.
    EXPECT_EQ(t->Listenzeile(), 300);
    EXPECT_EQ(t->findChild<QLabel*>(QStringLiteral("SPrachLabel"))->text(), QStringLiteral("Edit Language: English"));
    t->findChild<QCheckBox*>(QStringLiteral("ShowMed"))->setChecked(true);
    EXPECT_EQ(t->Sprachdateien().size(), 3);
}

// Editing a cell through the grid's editor, then saving under each
// extension: the shorter file is written with every line of the longer.
TEST_F(UebersetzerDialog, BearbeitenUndSpeichern)
{
    // Database texts come back as "T" plus their number, so the checks can name each message by
    // its number.
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
    struct Fall {
        std::optional<QString> endung;
        QString datei;
        bool sperre; // a folder stands where the file would go
    };
    // A cancelled extension question (nullopt) still writes Tarv2e1.spr, as the checks show. The
    // last case puts a folder where Tarv2e1.txt would be written.
    const Fall faelle[] = {{QStringLiteral(".spr"), QStringLiteral("Tarv2e1.spr"), false},
                           {std::nullopt, QStringLiteral("Tarv2e1.spr"), false},
                           {QStringLiteral(".txt"), QStringLiteral("Tarv2e1.txt"), false},
                           {QStringLiteral(".txt"), QStringLiteral("Tarv2e1.txt"), true}};
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.endung.value_or(QStringLiteral("(cancelled)")).toStdString());
        const QString neu = QStringLiteral("Größe %1").arg(++nr);
        if (f.sperre) {
            QFile::remove(dir.filePath(f.datei));
            ASSERT_TRUE(QDir(dir.path()).mkdir(f.datei));
        }
        t->Reload();
        QTableView* g = t->gitter();
        g->setFocus();
        t->waehle(en(), 7);
        g->edit(g->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(neu); // the key simulator types ASCII only
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the edit through a queued call, so the events must be processed
        // before the list is checked.
        QCoreApplication::processEvents(); // the delegate commits queued
        EXPECT_EQ(t->Sprachlisten()[en()][7], neu);
        EXPECT_TRUE(t->DateiGeaendert()[en()]);
        EXPECT_FALSE(t->DateiGeaendert()[de()]);

        antworten = {f.endung};
        platform::ScriptedAnswerer boxen;
        // Button1Click asks for the extension with the default ".spr", then writes the edited
        // file.
        t->Button1Click();
        // The question and every box in the session's language.
        EXPECT_EQ(fragen.last(), QStringLiteral("T1379|T1380|.spr"));
        if (f.sperre) {
            ASSERT_EQ(boxen.count(), 1);
            // A write that fails is reported with text 1265 and the path. The file then stays
            // marked as changed.
            EXPECT_EQ(boxen.requests()[0].text, QStringLiteral("T1265") + dir.filePath(f.datei));
            EXPECT_TRUE(t->DateiGeaendert()[en()]);
            continue;
        }
        // One confirmation names the file written.
        ASSERT_EQ(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].kind, platform::MsgKind::Information);
        EXPECT_EQ(boxen.requests()[0].text, QStringLiteral("T1381\n") + QDir::toNativeSeparators(dir.filePath(f.datei)));
        EXPECT_FALSE(t->DateiGeaendert()[en()]);
        const QStringList l = gelesen(f.datei);
        EXPECT_EQ(l, t->Sprachlisten()[en()]);
        // The saved English file has all 1205 lines of the German one, not its own 1100.
        EXPECT_EQ(l.size(), 1205);
        EXPECT_EQ(l[7], neu);
    }
}

// Texts the file's code page cannot hold are shown before anything is
// written; Cancel writes nothing.
TEST_F(UebersetzerDialog, UnsichereZeichenWerdenVorherGenannt)
{
    // The file's bytes before the save, to prove that Cancel left it untouched.
    const QByteArray vorher = [&] {
        QFile f(dir.filePath(QStringLiteral("Tarv2e1.spr")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Ω cannot be held by the file's code page, so it is listed by file name and line number
    // before anything is written.
    t->Setze(en(), 8, QStringLiteral("Ωmega"));
    antworten = {QStringLiteral(".spr")};
    {
        platform::ScriptedAnswerer boxen({ModalResult::Cancel});
        t->Button1Click();
        ASSERT_EQ(boxen.count(), 1);
        EXPECT_TRUE(boxen.requests()[0].text.contains(QStringLiteral("Tarv2e1.spr No. 8: Ωmega")));
    }
    QFile f(dir.filePath(QStringLiteral("Tarv2e1.spr")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
    EXPECT_TRUE(t->DateiGeaendert()[en()]);
}

// Editing another language than the one the program runs in asks; Cancel
// drops the edit until an editor opens again, All stops the questions.
TEST_F(UebersetzerDialog, WarnungBeimFremdenSprachfeld)
{
    // The three answers are, in order: Cancel for the first question, Yes for the second and All
    // for the third.
    platform::ScriptedAnswerer boxen({ModalResult::Cancel, ModalResult::Yes, ModalResult::All});
    t->EditorGeoeffnet();
    EXPECT_FALSE(t->Bearbeite(de(), 5, QStringLiteral("a")));
    // The question is asked once per editor opening. After Cancel, edits from that same opening
    // fail without a second question.
    EXPECT_FALSE(t->Bearbeite(de(), 5, QStringLiteral("b"))); // same opening: no second question
    EXPECT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.requests()[0].text, QStringLiteral("Edit Language is English!\r Change the Edit Language in "
                                                       "Main-(Corvane)Program!\r Edit ?"));
    EXPECT_EQ(boxen.requests()[0].buttons, platform::mbYes | platform::mbCancel | platform::mbAll);
    t->EditorGeoeffnet();
    EXPECT_TRUE(t->Bearbeite(de(), 5, QStringLiteral("c")));
    t->EditorGeoeffnet();
    // A new opening asks again after Yes. This question gets All.
    EXPECT_TRUE(t->Bearbeite(de(), 6, QStringLiteral("d"))); // Yes asks again next time
    t->EditorGeoeffnet();
    // After All, no later opening asks, so the box count stays at three.
    EXPECT_TRUE(t->Bearbeite(de(), 7, QStringLiteral("e")));
    EXPECT_TRUE(t->Bearbeite(en(), 7, QStringLiteral("f"))); // the edited language never asks
    EXPECT_EQ(boxen.count(), 3);
    EXPECT_EQ(t->Sprachlisten()[de()][5], QStringLiteral("c"));
}

TEST_F(UebersetzerDialog, UndoFasstEineStelleZusammen)
{
    t->Setze(en(), 5, QStringLiteral("a"));
    t->Setze(en(), 5, QStringLiteral("b"));
    t->Setze(de(), 5, QStringLiteral("c"));
    t->Setze(en(), 5, QStringLiteral("d"));
    ASSERT_EQ(t->undoAnzahl(), 3);
    t->Undo(0);
    EXPECT_EQ(t->Sprachlisten()[en()][5], QStringLiteral("E5"));
    t->Undo(0); // the German entry
    EXPECT_EQ(t->Sprachlisten()[de()][5], QStringLiteral("D5"));
}

TEST_F(UebersetzerDialog, ZeilenEinfuegenUndLoeschen)
{
    t->waehle(en(), 40); // empty in both
    t->Setze(en(), 40, QStringLiteral("x"));
    t->Copy2Empty1Click();
    EXPECT_EQ(t->Sprachlisten()[de()][40], QStringLiteral("x"));
    EXPECT_EQ(t->Sprachlisten()[de()][41], QStringLiteral("D41"));

    // A new word goes in before "§§§" everywhere, marked "@" outside the
    // edited language.
    antworten = {QStringLiteral("Pumpe")};
    t->NeuSpaltClick();
    // The question's default names the word's place, Word_29.
    EXPECT_TRUE(fragen.last().endsWith(QStringLiteral("|Word_29|")));
    EXPECT_EQ(t->Sprachlisten()[en()][29], QStringLiteral("Pumpe"));
    EXPECT_EQ(t->Sprachlisten()[de()][29], QStringLiteral("@Pumpe"));
    EXPECT_EQ(t->Sprachlisten()[de()][31], QStringLiteral("§§§"));
    EXPECT_EQ(t->aktuelleZeile(), 29);
    antworten = {QString()};
    t->NeuSpaltClick(); // an empty word adds nothing
    EXPECT_EQ(t->Sprachlisten()[en()].size(), 1206);

    t->waehle(de(), 5);
    t->delete1Click();
    EXPECT_EQ(t->Sprachlisten()[de()][5], QStringLiteral("D6"));
    // After a line is deleted, the German list is padded back to the length of the longest list.
    EXPECT_EQ(t->Sprachlisten()[de()].size(), 1206); // padded again
    t->InsertBlanc1Click();
    EXPECT_EQ(t->Sprachlisten()[de()][5], QString());
    EXPECT_EQ(t->Sprachlisten()[en()][5], QStringLiteral("E5"));
    t->Button3Click();
    EXPECT_EQ(t->Sprachlisten()[en()][5], QString());
    EXPECT_EQ(t->Sprachlisten()[en()][6], QStringLiteral("E5"));

}

TEST_F(UebersetzerDialog, AutoTransSetztAusBekanntenZeilenZusammen)
{
    struct Fall {
        QString text;
        QString deutsch;
    };
    const Fall faelle[] = {
        {QStringLiteral("Valve open"), QStringLiteral("@Ventil offen")},
        {QStringLiteral("nothing known"), QStringLiteral("@nothing known")},
        // the longest known phrase first, the text before it decomposed too
        {QStringLiteral("Flow (Valve open)"), QStringLiteral("@Durchfluss (Ventil offen)")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        if (f.text.startsWith(QLatin1String("Flow"))) {
            t->Setze(en(), 12, QStringLiteral("Valve open"));
            t->Setze(en(), 20, QStringLiteral("Flow"));
        }
        t->Setze(en(), 500, f.text);
        t->waehle(en(), 500);
        t->AutoTranslate1Click();
        EXPECT_EQ(t->Sprachlisten()[de()][500], f.deutsch);
    }
}

TEST_F(UebersetzerDialog, GoNextSpringtUndBeginntVorn)
{
    // Goto2 makes the jump go to the next empty line.
    t->findChild<QAction*>(QStringLiteral("Goto2"))->setChecked(true); // empty lines
    t->waehle(en(), 2);
    t->GoNextClick();
    EXPECT_EQ(t->aktuelleZeile(), 40);
    EXPECT_EQ(t->aktuelleDatei(), en());
    t->GoNextClick();
    EXPECT_EQ(t->aktuelleZeile(), 1050);
    t->GoNextClick(); // the padded lines after the English file's end
    EXPECT_EQ(t->aktuelleZeile(), 1100);
    t->waehle(en(), 1204);
    {
        platform::ScriptedAnswerer boxen({ModalResult::No});
        t->GoNextClick();
        ASSERT_EQ(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].text, QStringLiteral("Finished! Go to first field?"));
        // No keeps the current line at 1204, the last one.
        EXPECT_EQ(t->aktuelleZeile(), 1204);
    }
    platform::ScriptedAnswerer ja({ModalResult::Yes});
    t->GoNextClick();
    // Yes starts again from the front and lands on the first empty line, 40.
    EXPECT_EQ(t->aktuelleZeile(), 40);
}

TEST_F(UebersetzerDialog, SortiertUndSuchtNachText)
{
    auto* m = t->gitter()->model();
    t->waehle(en(), 11);
    // The argument is the file index plus one. 0, used below, ends the sorting.
    t->SortLangChange(en() + 1);
    EXPECT_EQ(t->aktuelleZeile(), 11); // the selected line stays shown
    QString vorher;
    for (int c = 2; c < m->columnCount(); ++c) {
        const QString text = m->index(en(), c).data().toString();
        // From column 2 on, the English texts are in order regardless of case.
        ASSERT_LE(vorher.compare(text, Qt::CaseInsensitive), 0) << c;
        vorher = text;
    }
    struct Fall {
        QString suche;
        int zeile;
    };
    for (const Fall& f : {Fall{"E5", 5}, Fall{"valve", 10}, Fall{"zzz", 30}, Fall{"open", 11}}) {
        t->Edit2Change(f.suche);
        EXPECT_EQ(t->aktuelleZeile(), f.zeile) << f.suche.toStdString();
        EXPECT_EQ(t->aktuelleDatei(), en());
    }
    // An edit while sorted reaches the line the column shows.
    EXPECT_TRUE(m->setData(t->gitter()->currentIndex(), QStringLiteral("shut")));
    EXPECT_EQ(t->Sprachlisten()[en()][11], QStringLiteral("shut"));
    t->SortLangChange(0);
    EXPECT_EQ(m->index(en(), 11).data().toString(), QStringLiteral("shut"));
    EXPECT_EQ(t->aktuelleZeile(), 11);
}

// Right presses outside the editor name the control's text; the editor
// shows the line that holds it.
TEST_F(UebersetzerDialog, SuchmodusFindetDenTextEinerKontrolle)
{
    QWidget fenster;
    auto* lay = new QVBoxLayout(&fenster);
    auto* label = new QLabel(QStringLiteral("E77"), &fenster);
    label->setObjectName(QStringLiteral("Etikett"));
    auto* teil = new QLabel(QStringLiteral("beta"), &fenster);
    auto* tabelle = new QTableWidget(2, 2, &fenster);
    tabelle->setObjectName(QStringLiteral("Tabelle"));
    tabelle->setItem(1, 1, new QTableWidgetItem(QStringLiteral("E123")));
    auto* feld = new QLineEdit(QStringLiteral("E88"), &fenster);
    lay->addWidget(label);
    lay->addWidget(teil);
    lay->addWidget(feld);
    lay->addWidget(tabelle);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

    // A right click with search mode off gives no beep.
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(beeps, 0); // search mode off
    t->findChild<QCheckBox*>(QStringLiteral("SearchMode"))->setChecked(true);
    QTest::mouseClick(label, Qt::LeftButton);
    // Left clicks and right clicks on the editor's own grid are ignored even with search mode on.
    QTest::mouseClick(t->gitter()->viewport(), Qt::RightButton);
    EXPECT_EQ(beeps, 0);

    auto* label2 = t->findChild<QLabel*>(QStringLiteral("Label2"));
    QTest::mousePress(label, Qt::RightButton);
    EXPECT_EQ(beeps, 1);
    // Label2 shows the object name, the class in parentheses and the control's text. Each found
    // control beeps once.
    EXPECT_EQ(label2->text(), QStringLiteral("Etikett(QLabel)E77"));
    EXPECT_EQ(t->aktuelleZeile(), 77);
    EXPECT_EQ(t->aktuelleDatei(), en());

    QTest::mousePress(teil, Qt::RightButton); // a part of a list line
    EXPECT_EQ(t->aktuelleZeile(), 301);
    QTest::mousePress(feld, Qt::RightButton);
    EXPECT_EQ(t->aktuelleZeile(), 88);

    const QRect zelle = tabelle->visualRect(tabelle->model()->index(1, 1));
    QTest::mousePress(tabelle->viewport(), Qt::RightButton, {}, zelle.center());
    EXPECT_EQ(label2->text(), QStringLiteral("Tabelle(QTableWidget)E123"));
    EXPECT_EQ(t->aktuelleZeile(), 123);
    // Four presses were found, so there were four beeps.
    EXPECT_EQ(beeps, 4);

    t->findChild<QCheckBox*>(QStringLiteral("SearchMode"))->setChecked(false);
    QTest::mousePress(label, Qt::RightButton);
    EXPECT_EQ(beeps, 4);
}

TEST_F(UebersetzerDialog, DoppelklickAufListenzeileOeffnetDenListenEditor)
{
    t->GitterDblClick(en(), 200);
    EXPECT_EQ(t->findChild<TListenEdit*>(), nullptr);
    EXPECT_NE(t->gitter()->indexWidget(t->gitter()->model()->index(en(), 200)), nullptr);
    t->GitterDblClick(en(), 301);
    auto* d = t->findChild<TListenEdit*>();
    ASSERT_TRUE(d);
    // The list editor shows the line's comma items in the English row, row 2, starting at column
    // 1: "beta" is in column 2.
    EXPECT_EQ(d->Gitter->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(d->Gitter->item(2, 0)->text(), QStringLiteral("English"));
    EXPECT_EQ(d->Gitter->item(2, 2)->text(), QStringLiteral("beta"));
    d->Gitter->setItem(2, 2, new QTableWidgetItem(QStringLiteral("delta")));
    // Without a database the row is not written (and said so); the texts
    // still come back.
    auto gesichert = std::move(fields::Referenzdatenbank);
    platform::ScriptedAnswerer boxen;
    d->OK->click();
    fields::Referenzdatenbank = std::move(gesichert);
    EXPECT_EQ(boxen.count(), 1);
    EXPECT_EQ(t->Sprachlisten()[en()][301], QStringLiteral("alpha,delta,gamma"));
    EXPECT_TRUE(t->DateiGeaendert()[en()]);
}

// The test load marks every empty line of the edited language.
TEST_F(UebersetzerDialog, TestLaedtDieBearbeiteteSprache)
{
    t->Setze(en(), 5, QStringLiteral("Changed"));
    // The test command hands the edited English list to the testen callback.
    t->TestClick();
    ASSERT_EQ(getestet.size(), 1u);
    sprache::SprachTabellen tabellen;
    tabellen.SprachTexte = getestet[0];
    tabellen.Uebersetzertest = true;
    platform::ScriptedAnswerer boxen;
    tabellen.CompleteLanguageTexts(dir.path(), QStringLiteral("Tarv2e1.spr"));
    EXPECT_EQ(tabellen.SprachTexte[5], QStringLiteral("Changed"));
    EXPECT_EQ(tabellen.SprachTexte[1130], QStringLiteral("<TEXT1130>"));
}

// Closing with changed files asks: Cancel stays, No drops, Yes saves and
// stays when a file could not be written.
TEST_F(UebersetzerDialog, SchliessenFragtNachGeaendertenDateien)
{
    t->Setze(en(), 5, QStringLiteral("neu"));
    {
        platform::ScriptedAnswerer boxen({ModalResult::Cancel});
        // Cancel on the Yes/No/Cancel question keeps the dialog open with its changes.
        EXPECT_FALSE(t->close());
        EXPECT_EQ(boxen.requests().at(0).buttons, platform::mbYesNoCancel);
    }
    {
        antworten = {QStringLiteral(".txt")};
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Tarv2e1.txt")));
        platform::ScriptedAnswerer boxen({ModalResult::Yes, ModalResult::OK});
        // Yes fails because a folder stands where Tarv2e1.txt would go. The dialog stays open
        // after the error box.
        EXPECT_FALSE(t->close());
        EXPECT_EQ(boxen.count(), 2); // the question and "Error writing"
    }
    {
        antworten = {QStringLiteral(".spr")};
        platform::ScriptedAnswerer boxen({ModalResult::Yes});
        // Yes with ".spr" writes the file and lets the dialog close.
        EXPECT_TRUE(t->close());
        EXPECT_EQ(gelesen(QStringLiteral("Tarv2e1.spr"))[5], QStringLiteral("neu"));
    }
}

} // namespace
