// New positions from the template folder through the main window's
// "New from template" (Ctrl+T): the picker it fills, a template opened under
// a position name of its own, and its first entry, an empty position.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "editors/vorlagenauswahl.h"
#include "editors/widgets.h"
#include "shell/startablauf.h"
#include "sprache/sprache_tabellen.h"
#include "support/testdateien.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

class Vorlagenbefehl : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        ordner_ = shell::Ordner().Vorlagenverzeichnis;
        ASSERT_TRUE(QDir().mkpath(ordner_));
        dialogVorher_ = editors::SetzeSpeicherDialog([this](const editors::SpeicherAnfrage& a) {
            angeboten_ << a.dateiname;
            return std::optional<editors::SpeicherAntwort>(editors::SpeicherAntwort{a.dateiname, 1});
        });
        main_->show();
        aktiv();
    }
    void TearDown() override
    {
        editors::Vorlagenauswahl().hide();
        HauptfensterFixture::TearDown();
        editors::SetzeSpeicherDialog(dialogVorher_);
    }

    // Ctrl+T, then `handeln` on the picker once it is shown and active; a
    // picker left open fails the test instead of hanging it.
    void strgT(const std::function<void(editors::Tvorlagenauswahl&)>& handeln)
    {
        aktiv();
        editors::Tvorlagenauswahl& picker = editors::Vorlagenauswahl();
        QObject lauf;
        bool gezeigt = false;
        QTimer::singleShot(0, &lauf, [&] {
            gezeigt = picker.isVisible();
            picker.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&picker));
            handeln(picker);
            QTimer::singleShot(0, &lauf, [&picker] {
                if (picker.isVisible()) {
                    ADD_FAILURE() << "the picker stayed open";
                    picker.reject();
                }
            });
        });
        QTest::keyClick(main_.get(), Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(gezeigt);
    }
    // The main window in front again, as after a dialog closed.
    void aktiv()
    {
        main_->activateWindow();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    static void tasten(std::initializer_list<Qt::Key> keys)
    {
        for (Qt::Key k : keys)
            QTest::keyClick(QApplication::focusWidget(), k);
    }
    void vorlage(const char* gebaut, const QString& name)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/") + gebaut, QDir(ordner_).filePath(name)));
    }
    QString positionsname(int n) const { return QDir(dir_.path()).filePath(QStringLiteral("pos%1.pos").arg(n)); }

    QString ordner_;
    QStringList angeboten_;
    editors::SpeicherDialog dialogVorher_;
};

// The names of the folder's "*.vor" files, whatever the case of the
// extension, sorted with regard to case, after the empty position; nothing
// else of the folder.
TEST_F(Vorlagenbefehl, ThePickerListsTheTemplatesSortedAfterTheEmptyPosition)
{
    const QString leer = main_->Sprache().text(1145);
    ASSERT_EQ(leer, "(leere Position)");
    struct Fall {
        QStringList dateien;
        QStringList eintraege;
    };
    const Fall faelle[] = {
        {{}, {leer}},
        {{"b.vor", "Wasser.VOR", "A.vor", "a.vor", "notiz.txt", "alt.vor.bak", "d.vor/", "vor"},
         {leer, "A", "Wasser", "a", "b"}},
    };
    int n = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.dateien.join(' ').toStdString());
        shell::Ordner().Vorlagenverzeichnis = dir_.filePath(QStringLiteral("vorlagen%1").arg(++n));
        const QDir ordner(shell::Ordner().Vorlagenverzeichnis);
        ASSERT_TRUE(QDir().mkpath(ordner.path()));
        for (const QString& d : fall.dateien) {
            if (d.endsWith(u'/')) {
                ASSERT_TRUE(ordner.mkdir(d.chopped(1)));
                continue;
            }
            QFile f(ordner.filePath(d));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QStringList gezeigt;
        strgT([&](editors::Tvorlagenauswahl& p) {
            for (int i = 0; i < p.vorlagenlistbox->count(); ++i)
                gezeigt << p.vorlagenlistbox->item(i)->text();
            tasten({Qt::Key_Down, Qt::Key_Escape});
        });
        EXPECT_EQ(gezeigt, fall.eintraege);
        // Cancel makes nothing.
        EXPECT_TRUE(main_->Positionsfenster().isEmpty());
    }
    EXPECT_EQ(antworten_->count(), 0);
}

// A template opens as a new position named after the running position
// counter in the search folder; Save writes that file and leaves the
// template as it was. The speed button opens the same picker.
TEST_F(Vorlagenbefehl, ATemplateOpensUnderAPositionNameAndSaveNeverWritesIt)
{
    vorlage("Dampf.vor", "Dampf.VOR");
    vorlage("Luft.vor", "Luft.vor");
    const QString pfad = QDir(ordner_).filePath("Dampf.VOR");
    const QByteArray vorher = testsupport::Dateiinhalt(pfad);
    ASSERT_TRUE(main_->aktion("Vorlagenauswahl1")->isEnabled());
    strgT([](editors::Tvorlagenauswahl&) { tasten({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); });
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Satz().Dateiname, positionsname(main_->Fensterzaehler()));
    EXPECT_EQ(f->Satz().Mediumname, "Wasserdampf");
    EXPECT_EQ(f->Satz().Zustand, 1);
    EXPECT_EQ(f->Satz().Einheitensystem, "SI");
    EXPECT_FALSE(EinFensterLaedt());

    aktiv();
    f->messedit->setFocus();
    QTest::keyClicks(f->messedit, "PIC-7");
    QTest::keyClick(main_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(angeboten_, QStringList{positionsname(main_->Fensterzaehler())});
    EXPECT_TRUE(f->Satz().Gespeichert);
    EXPECT_TRUE(testsupport::Dateiinhalt(positionsname(main_->Fensterzaehler())).contains("tag_no=PIC-7"));
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), vorher);

    // The speed button beside "new" runs the command.
    QWidget* knopf = main_->findChild<QToolBar*>("SpeedBar")->widgetForAction(main_->aktion("SpeedButton14"));
    ASSERT_TRUE(knopf);
    QStringList gezeigt;
    QObject lauf;
    QTimer::singleShot(0, &lauf, [&gezeigt] {
        editors::Tvorlagenauswahl& p = editors::Vorlagenauswahl();
        for (int i = 0; i < p.vorlagenlistbox->count(); ++i)
            gezeigt << p.vorlagenlistbox->item(i)->text();
        p.reject();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(gezeigt, QStringList({main_->Sprache().text(1145), "Dampf", "Luft"}));
}

// The first entry makes an empty position: the defaults, a position name,
// saved, every page at its first tab and the cursor in the item number.
// With five positions open it makes none and leaves the others as they are.
TEST_F(Vorlagenbefehl, TheFirstEntryIsAnEmptyPosition)
{
    vorlage("Luft.vor", "Luft.vor");
    strgT([](editors::Tvorlagenauswahl&) { tasten({Qt::Key_Down, Qt::Key_Return}); });
    EXPECT_EQ(antworten_->count(), 0);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Satz().Mediumname, "Wasser");
    EXPECT_EQ(f->Satz().Zustand, 0);
    EXPECT_EQ(f->Satz().Dateiname, positionsname(main_->Fensterzaehler()));
    EXPECT_TRUE(f->Satz().Gespeichert);
    EXPECT_EQ(main_->indikator("gespanz")->text(), main_->Sprache().GespeichertText);
    for (QTabWidget* seiten : {f->TabbedNotebook1, f->TabbedNotebook2, f->TabbedNotebook3})
        EXPECT_EQ(seiten->currentIndex(), 0) << seiten->objectName().toStdString();
    EXPECT_EQ(main_->focusWidget(), f->posedit);
    EXPECT_FALSE(EinFensterLaedt());

    for (int i = 2; i <= 5; ++i)
        ASSERT_TRUE(main_->NewEmptyPosition());
    const QList<sheets::TForm1*> offen = main_->Positionsfenster();
    ASSERT_EQ(offen.size(), 5);
    offen[1]->Satz().setgespeichert(false);
    strgT([](editors::Tvorlagenauswahl&) { tasten({Qt::Key_Down, Qt::Key_Return}); });
    EXPECT_EQ(main_->Positionsfenster(), offen);
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_EQ(antworten_->requests()[0].text, main_->Sprache().MeldungsTexte.verbunden(403, 406));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(offen[i]->Satz().Gespeichert, i != 1) << i;
    EXPECT_FALSE(EinFensterLaedt());
}

} // namespace
