// A project as a user works it in the running program: position files
// opened as rows, the tool bar's row buttons and keys, rows from templates,
// the table view beside the sheets, and the project commands of the file
// menu.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "sheets/projektform.h"
#include "sheets/vgitter.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <optional>

namespace {

class Projekt : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        oeffnenVorher_ = sheets::SetzeOeffnenDialog([this](const sheets::OeffnenAnfrage& a) {
            anfrage_ = a;
            return wahl_;
        });
        ordnerVorher_ = sheets::SetzeOrdnerDialog([this](const QString&) { return ordnerWahl_; });
        positions::ViewSpalten().clear();
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    void TearDown() override
    {
        for (sheets::TForm1* f : main_ ? main_->Positionsfenster() : QList<sheets::TForm1*>())
            if (auto* p = qobject_cast<sheets::TProjektForm*>(f))
                p->ProjektGespeichert = true;
        HauptfensterFixture::TearDown();
        sheets::SetzeOeffnenDialog(oeffnenVorher_);
        sheets::SetzeOrdnerDialog(ordnerVorher_);
        fields::Optionen().Projektdateimodus = false;
        positions::ViewSpalten().clear();
    }

    QString kopie(const char* fixture, const QString& name = {})
    {
        const QString ziel = dir_.filePath(name.isEmpty() ? QString::fromLatin1(fixture) : name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture, ziel));
        QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return ziel;
    }
    // Two position files opened at once: one project of two rows.
    sheets::TProjektForm& zweiZeilen()
    {
        wahl_ = sheets::OeffnenAntwort{{kopie("wasser_din_iec.pos"), kopie("erdgas_us_komma.pos")}, 1};
        QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
        auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    QString titel(sheets::TProjektForm& p) { return p.Tabelle->LeseWert(QStringLiteral("!Titel")); }
    QAction* aktion(const char* name) { return main_->findChild<QAction*>(QString::fromLatin1(name)); }

    std::optional<sheets::OeffnenAntwort> wahl_;
    sheets::OeffnenAnfrage anfrage_; // the last open dialog asked for
    std::optional<QString> ordnerWahl_;
    sheets::OeffnenDialog oeffnenVorher_;
    sheets::OrdnerDialog ordnerVorher_;
};

TEST_F(Projekt, RowButtonsAndKeysWalkTheRowsAndThePositionCommandsFollow)
{
    sheets::TProjektForm& p = zweiZeilen();
    ASSERT_EQ(p.Tabelle->Count(), 4);
    EXPECT_TRUE(p.windowTitle().endsWith(QStringLiteral("  1/2")));
    EXPECT_FALSE(p.goPrior->isEnabled());
    EXPECT_TRUE(p.goNext->isEnabled());
    EXPECT_TRUE(aktion("ventilberechnen1")->isEnabled());

    QTest::keyClick(&p, Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(p.AktuellerIndex(), 3);
    EXPECT_EQ(titel(p), QStringLiteral("erdgas_us_komma_POS"));
    EXPECT_TRUE(p.windowTitle().endsWith(QStringLiteral("  2/2")));
    EXPECT_FALSE(p.goNext->isEnabled());
    EXPECT_FALSE(p.goLast->isEnabled());
    EXPECT_TRUE(p.goFirst->isEnabled());
    QTest::mouseClick(p.goFirst, Qt::LeftButton);
    EXPECT_EQ(p.AktuellerIndex(), 2);

    // Deleting both rows leaves no position: the sheets are covered and the
    // position commands go off, the window's own stay.
    antworten_->push(platform::ModalResult::Yes);
    antworten_->push(platform::ModalResult::Yes);
    QTest::mouseClick(p.doDelete, Qt::LeftButton);
    QTest::mouseClick(p.doDelete, Qt::LeftButton);
    EXPECT_EQ(p.Tabelle->Count(), 2);
    EXPECT_FALSE(p.Panel1->isHidden());
    EXPECT_FALSE(p.doDelete->isEnabled());
    EXPECT_FALSE(aktion("ventilberechnen1")->isEnabled());
    EXPECT_TRUE(aktion("WindowTileItem")->isEnabled());
}

TEST_F(Projekt, RowsFromTemplatesCopiesAndEmptyPositions)
{
    sheets::TProjektForm& p = zweiZeilen();
    const QString vor = shell::Ordner().Vorlagenverzeichnis;
    ASSERT_TRUE(QDir().mkpath(vor));
    QFile::remove(QDir(vor).filePath("standard.vor"));

    // Without a standard template the first new row says so and is empty.
    antworten_->push(platform::ModalResult::OK);
    QTest::mouseClick(p.newPos, Qt::LeftButton);
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_EQ(p.Tabelle->Count(), 5);
    EXPECT_EQ(titel(p), QStringLiteral("leere Datei"));
    EXPECT_TRUE(p.Panel1->isHidden());
    EXPECT_EQ(p.Dateiversion, QStringLiteral("3.5"));

    // The templates of the folder join the menu in name order after its
    // four fixed items; "standard" becomes the default of the button.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"),
                            QDir(vor).filePath("standard.vor")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_komma.pos"),
                            QDir(vor).filePath("Gas.vor")));
    QFile kaputt(QDir(vor).filePath("kaputt.vor"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Positionstext\r\n");
    kaputt.close();
    p.PopupVorlagePopup();
    QStringList namen;
    for (QAction* a : p.PopupVorlage->actions().mid(4))
        namen << a->text();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Gas"), QStringLiteral("kaputt"), QStringLiteral("standard")}));
    ASSERT_NE(p.PopupVorlage->defaultAction(), nullptr);
    EXPECT_EQ(p.PopupVorlage->defaultAction()->text(), QStringLiteral("standard"));

    QTest::mouseClick(p.newPos, Qt::LeftButton);
    EXPECT_EQ(p.Tabelle->Count(), 6);
    EXPECT_EQ(titel(p), QStringLiteral("pos5_pos")); // named by the lines before it
    p.GotoNummer(2);
    const QString mess = p.MessNr;
    p.GotoNummer(5);
    EXPECT_EQ(p.MessNr, mess);

    // A template that cannot be read leaves no row behind.
    const int vorher = antworten_->count();
    p.VorlageClick(p.PopupVorlage->actions().at(5));
    EXPECT_EQ(antworten_->count(), vorher + 1);
    EXPECT_EQ(p.Tabelle->Count(), 6);

    // Gone from the folder, gone from the menu at its next pop-up.
    QFile::remove(QDir(vor).filePath("Gas.vor"));
    p.PopupVorlagePopup();
    EXPECT_EQ(p.PopupVorlage->actions().size(), 6);

    // "Use this": a copy of the shown row, its title prefixed.
    p.GotoNummer(3);
    p.useThis->trigger();
    EXPECT_EQ(p.Tabelle->Count(), 7);
    EXPECT_EQ(titel(p), QStringLiteral("5_erdgas_us_komma_POS"));
}

TEST_F(Projekt, TheViewShowsEveryRowAndEditsGoBothWays)
{
    sheets::TProjektForm& p = zweiZeilen();
    QTest::mouseClick(p.View, Qt::LeftButton);
    ASSERT_TRUE(p.Gitter->isVisible());
    ASSERT_EQ(p.Gitter->model()->rowCount(), 2);
    // Eight fields; those with a value per case or a unit show more columns.
    ASSERT_GE(p.Gitter->model()->columnCount(), int(positions::StandardAnsicht().size()));
    // The tag column of the default view.
    int tag = -1;
    for (int c = 0; c < p.Ansicht->Spaltenzahl(); ++c)
        if (p.Ansicht->Spalte(c).schluessel == QLatin1String("header\\tag_no"))
            tag = c;
    ASSERT_GE(tag, 0);
    EXPECT_EQ(p.Gitter->Text(0, tag), p.MessNr);

    // Typed into the sheet: the view's row shows it before the row is left.
    p.messedit->setFocus();
    p.messedit->selectAll();
    QTest::keyClicks(p.messedit, QStringLiteral("FIC-7"));
    p.posedit->setFocus();
    EXPECT_EQ(p.Gitter->Text(0, tag), QStringLiteral("FIC-7"));

    // Typed into the view's cell of the shown row: the sheet shows it.
    p.Gitter->setFocus();
    p.Gitter->setCurrentIndex(p.Gitter->model()->index(0, tag));
    // (F2 sizes the position, as everywhere: a cell is edited by typing.)
    QTest::keyClick(p.Gitter, 'P');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, p.Gitter);
    QTest::keyClicks(editor, QStringLiteral("IC-8"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor commits once the key is done
    EXPECT_EQ(QApplication::focusWidget(), p.Gitter);
    EXPECT_EQ(p.messedit->text(), QStringLiteral("PIC-8"));
    EXPECT_FALSE(p.IstGespeichert());

    // A click into the other row moves the project there.
    p.Gitter->setCurrentIndex(p.Gitter->model()->index(1, tag));
    EXPECT_EQ(p.AktuellerIndex(), 3);
    EXPECT_EQ(p.Gitter->Text(1, tag), p.MessNr);
    // The first row kept what the view wrote into it.
    p.GotoNummer(2);
    EXPECT_EQ(p.MessNr, QStringLiteral("PIC-8"));

    QTest::mouseClick(p.View, Qt::LeftButton);
    EXPECT_FALSE(p.Gitter->isVisible());
}

TEST_F(Projekt, ProjectCommandsChooseTheSearchFolderOrOpenTables)
{
    const QString ordner = dir_.filePath("projekte");
    ASSERT_TRUE(QDir().mkpath(ordner));
    ordnerWahl_ = ordner;
    aktion("Projekterstellen1")->trigger();
    EXPECT_EQ(shell::Ordner().Suchverzeichnis, ordner);
    EXPECT_TRUE(main_->Positionsfenster().isEmpty());

    // With project files the same commands make and open project tables.
    fields::Optionen().Projektdateimodus = true;
    aktion("Projekterstellen1")->trigger();
    ASSERT_EQ(main_->Positionsfenster().size(), 1);
    auto* neu = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(QFileInfo(neu->Projektdatei).fileName().startsWith(QStringLiteral("Project")));

    positions::TTabTabelle t;
    const QString spt = QDir(ordner).filePath("anlage.spt");
    ASSERT_TRUE(t.SpeichernInDatei(spt).isEmpty());
    wahl_ = sheets::OeffnenAntwort{{spt}, 1};
    aktion("Projektffnen1")->trigger();
    EXPECT_EQ(anfrage_.titel, QStringLiteral("Projekt öffnen")); // the command, not "Position öffnen"
    ASSERT_EQ(main_->Positionsfenster().size(), 2);
    auto* offen = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->Projektdatei, spt);
}

} // namespace
