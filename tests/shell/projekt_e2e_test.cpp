// A project as a user works it in the running program: position files
// opened as rows, the tool bar's row buttons and keys, rows from templates,
// the table view beside the sheets, and the project commands of the file
// menu.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "editors/widgets.h"
#include "fields/zahltexte.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "sheets/projektform.h"
#include "sheets/vgitter.h"
#include "shell/startablauf.h"
#include "sprache/sprache_tabellen.h"
#include "support/hilfeseiten.h"
#include "support/testdateien.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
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
        oeffnenVorher_ = editors::SetzeOeffnenDialog([this](const editors::OeffnenAnfrage& a) {
            anfrage_ = a;
            return wahl_;
        });
        ordnerVorher_ = editors::SetzeOrdnerDialog([this](const QString&) { return ordnerWahl_; });
        speicherVorher_ = editors::SetzeSpeicherDialog([this](const editors::SpeicherAnfrage&) { return speicherWahl_; });
        spezVorher_ = fields::Optionen().SpezifikationsdateiErzeugen;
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
        editors::SetzeOeffnenDialog(oeffnenVorher_);
        editors::SetzeOrdnerDialog(ordnerVorher_);
        editors::SetzeSpeicherDialog(speicherVorher_);
        fields::Optionen().SpezifikationsdateiErzeugen = spezVorher_;
        fields::Optionen().Projektdateimodus = false;
        positions::ViewSpalten().clear();
    }

    QString kopie(const char* fixture, const QString& name = {})
    {
        const QString ziel = dir_.filePath(name.isEmpty() ? QString::fromLatin1(fixture) : name);
        QFile::remove(ziel); // a test that opens it twice gets it anew
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture, ziel));
        QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return ziel;
    }
    // Two position files opened at once: one project of two rows.
    sheets::TProjektForm& zweiZeilen()
    {
        wahl_ = editors::OeffnenAntwort{{kopie("wasser_din_iec.pos"), kopie("erdgas_us_komma.pos")}, 1};
        QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
        auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // A view column by its key; -1 when the view has none.
    static int ansichtsspalte(sheets::TProjektForm& p, const char* key)
    {
        for (int c = 0; c < p.Ansicht->Spaltenzahl(); ++c)
            if (p.Ansicht->Spalte(c).schluessel == QLatin1String(key))
                return c;
        return -1;
    }
    // A cell of a row's line as the table keeps it.
    static QString zelle(sheets::TProjektForm& p, int linie, const char* key)
    {
        if (linie == p.AktuellerIndex())
            return p.Tabelle->LeseWert(QString::fromLatin1(key));
        return positions::SptZellenLesen(p.Tabelle->Zeilen().value(linie))
            .value(p.Tabelle->Kennungen().IndexOf(QString::fromLatin1(key)));
    }
    // A left click on a cell of the view where a user sees it.
    static void klickAufZelle(sheets::TProjektForm& p, int zeile, int spalte)
    {
        const QRect r = p.Gitter->visualRect(p.Gitter->model()->index(zeile, spalte));
        ASSERT_TRUE(p.Gitter->viewport()->rect().contains(r.center())) << "cell out of sight";
        QTest::mouseClick(p.Gitter->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    // A key as a user presses it: to whatever holds the focus.
    static void taste(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, mod);
        QApplication::processEvents();
    }
    static bool imGitter(sheets::TProjektForm& p)
    {
        QWidget* w = QApplication::focusWidget();
        return w && (w == p.Gitter || p.Gitter->isAncestorOf(w));
    }
    QString titel(sheets::TProjektForm& p) { return p.Tabelle->LeseWert(QStringLiteral("!Titel")); }
    QAction* aktion(const char* name) { return main_->findChild<QAction*>(QString::fromLatin1(name)); }

    // Keys typed into a field one by one, letters beyond ASCII too.
    static void tippe(QLineEdit* feld, const QString& text)
    {
        feld->setFocus();
        feld->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The page the help window shows ("(none)" when it is closed).
    static QString hilfeSeite()
    {
        return testsupport::HilfeGezeigt(editors::HelpService::Instanz());
    }

    std::optional<editors::OeffnenAntwort> wahl_;
    editors::OeffnenAnfrage anfrage_; // the last open dialog asked for
    std::optional<QString> ordnerWahl_;
    std::optional<editors::SpeicherAntwort> speicherWahl_;
    editors::OeffnenDialog oeffnenVorher_;
    editors::OrdnerDialog ordnerVorher_;
    editors::SpeicherDialog speicherVorher_;
    bool spezVorher_ = false;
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
    EXPECT_TRUE(aktion("Schlieen1")->isEnabled());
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
    EXPECT_EQ(p.Satz().Dateiversion, QStringLiteral("3.5"));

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
    const QString mess = p.Satz().MessNr;
    p.GotoNummer(5);
    EXPECT_EQ(p.Satz().MessNr, mess);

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
    EXPECT_EQ(p.Gitter->Text(0, tag), p.Satz().MessNr);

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
    EXPECT_EQ(p.Gitter->Text(1, tag), p.Satz().MessNr);
    // The first row kept what the view wrote into it.
    p.GotoNummer(2);
    EXPECT_EQ(p.Satz().MessNr, QStringLiteral("PIC-8"));

    QTest::mouseClick(p.View, Qt::LeftButton);
    EXPECT_FALSE(p.Gitter->isVisible());
}

// The table view as a spreadsheet: a click into another row's cell keeps
// the keys in the view, Ctrl+C and Ctrl+V work on its cells and the arrow
// keys walk its rows; the sheets' item number takes nothing of it. Undoing
// a row's changes shows the row as it was again.
TEST_F(Projekt, TheViewKeepsTheKeysAndShowsAnUndoneRow)
{
    wahl_ = editors::OeffnenAntwort{
        {kopie("wasser_din_iec.pos"), kopie("erdgas_us_komma.pos"), kopie("luft_fall2_verworfen.pos")}, 1};
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    auto* fenster = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(fenster, nullptr);
    sheets::TProjektForm& p = *fenster;
    ASSERT_EQ(p.Tabelle->Count(), 5);
    p.resize(1000, 700);
    QTest::mouseClick(p.View, Qt::LeftButton);
    ASSERT_TRUE(p.Gitter->isVisible());
    const int posnr = ansichtsspalte(p, "header\\item_no");
    const int mess = ansichtsspalte(p, "header\\tag_no");
    ASSERT_GT(posnr, 0);
    ASSERT_GE(mess, 0);
    // Something copied before, elsewhere.
    QGuiApplication::clipboard()->setText(QStringLiteral("14.9"));

    klickAufZelle(p, 1, posnr);
    EXPECT_EQ(p.AktuellerIndex(), 3);
    EXPECT_TRUE(imGitter(p)) << "focus on " << QApplication::focusWidget()->objectName().toStdString();
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("20"));
    taste(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p.posedit->text(), QStringLiteral("20"));
    EXPECT_EQ(p.Gitter->Text(1, posnr), QStringLiteral("20"));
    taste(Qt::Key_Down);
    EXPECT_EQ(p.AktuellerIndex(), 4);
    EXPECT_EQ(p.Gitter->currentIndex().row(), 2);
    EXPECT_TRUE(imGitter(p));
    const QStringList nummern{"10", "20", "30"};
    for (int linie : {2, 3, 4})
        EXPECT_EQ(zelle(p, linie, "header\\item_no"), nummern[linie - 2]) << linie;
    EXPECT_EQ(p.posedit->text(), QStringLiteral("30"));

    // A changed tag in the view, then Undo: the view shows the row's own
    // tag again, as the sheet does.
    const QString vorher = p.Gitter->Text(2, mess);
    p.Gitter->setCurrentIndex(p.Gitter->model()->index(2, mess));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, p.Gitter);
    QTest::keyClicks(editor, QStringLiteral("-9"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(p.Gitter->Text(2, mess), QStringLiteral("X-9"));
    ASSERT_EQ(p.messedit->text(), QStringLiteral("X-9"));
    ASSERT_TRUE(p.DoUndo->isEnabled());
    antworten_->push(platform::ModalResult::Yes);
    QTest::mouseClick(p.DoUndo, Qt::LeftButton);
    EXPECT_EQ(p.messedit->text(), vorher);
    EXPECT_EQ(p.Gitter->Text(2, mess), vorher);

    // Deleting the middle row: the view shows the two rows left.
    klickAufZelle(p, 1, posnr);
    antworten_->push(platform::ModalResult::Yes);
    QTest::mouseClick(p.doDelete, Qt::LeftButton);
    ASSERT_EQ(p.Tabelle->Count(), 4);
    ASSERT_EQ(p.Gitter->model()->rowCount(), 2);
    EXPECT_EQ(p.Gitter->Text(0, posnr), QStringLiteral("10"));
    EXPECT_EQ(p.Gitter->Text(1, posnr), QStringLiteral("30"));
}

// Each row of the view shows its body material, Kv and flow state as its
// sheets show them once the position is labelled in the program's language
// (as a switch of the language does), in German and in English.
TEST_F(Projekt, TheViewShowsARowAsItsSheetsDo)
{
    sheets::TProjektForm& p = zweiZeilen();
    QTest::mouseClick(p.View, Qt::LeftButton);
    const int material = ansichtsspalte(p, "valve_1\\bodymat_v");
    const int kv = ansichtsspalte(p, "results_1\\kv_1");
    const int zustand = ansichtsspalte(p, "results_1\\flow_1");
    ASSERT_GE(material, 0);
    ASSERT_GE(kv, 0);
    ASSERT_GE(zustand, 0);
    using T = positions::Tabelle;
    for (int linie : {3, 2}) {
        p.GotoNummer(linie);
        const int zeile = linie - 2;
        for (const char* sprache : {"e1", "de"}) {
            SCOPED_TRACE(std::string(sprache) + " row " + std::to_string(linie));
            ASSERT_TRUE(main_->SetzeSprache(QLatin1String(sprache)));
            EXPECT_EQ(p.Gitter->Text(zeile, material), p.Satz().Tab(T::Ventil1).Zelle(1, 4));
            EXPECT_EQ(p.Gitter->Text(zeile, zustand), p.Satz().Tab(T::Ergebnis1).Zelle(1, 4));
            EXPECT_EQ(p.Gitter->Text(zeile, kv), fields::GleicheDezimalzeichenAn(p.Satz().Tab(T::Ergebnis1).Zelle(1, 0)));
        }
    }
}

// A row shows one flow-state text however the user reached it: the text of
// its stored code in the program's language (the file's own "turbulent" of
// cases 1 and 2 is not what their code 1 says), as a position window reading
// the same file shows it, and that text is what goes back into the row.
TEST_F(Projekt, ARowShowsItsFlowStateByItsCodeHoweverItIsReached)
{
    sheets::TProjektForm& p = zweiZeilen();
    auto zustaende = [](sheets::TForm1& f) {
        QStringList texte;
        for (int c = 1; c <= 3; ++c)
            texte << editors::Zelle(f.ergebnis1grid, c, 4);
        return texte;
    };
    // Codes 1, 1, 4 of the fixture's liquid.
    const QStringList erwartet{QStringLiteral("beginnende Kavitation"), QStringLiteral("beginnende Kavitation"),
                               QStringLiteral("Flashing")};
    ASSERT_EQ(p.AktuellerIndex(), 2);
    EXPECT_EQ(zustaende(p), erwartet) << "opened";

    QTest::keyClick(&p, Qt::Key_PageDown, Qt::AltModifier);
    QTest::keyClick(&p, Qt::Key_PageUp, Qt::AltModifier);
    ASSERT_EQ(p.AktuellerIndex(), 2);
    EXPECT_EQ(zustaende(p), erwartet) << "stepped to";

    // A changed tag makes the row go back into its line when it is left.
    tippe(p.messedit, QStringLiteral("FV 7"));
    p.posedit->setFocus();
    ASSERT_FALSE(p.Satz().Gespeichert);
    QTest::keyClick(&p, Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(zelle(p, 2, "header\\tag_no"), QStringLiteral("FV 7"));
    EXPECT_EQ(zelle(p, 2, "results_1\\flow_1"), erwartet[0]) << "written back";
    EXPECT_EQ(zelle(p, 2, "results_1\\flow_3"), erwartet[2]) << "written back";
    QTest::keyClick(&p, Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(zustaende(p), erwartet) << "written back and read again";

    wahl_ = editors::OeffnenAntwort{{kopie("wasser_din_iec.pos", QStringLiteral("einzeln.pos"))}, 1};
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    sheets::TForm1* einzeln = main_->AktivesFenster();
    ASSERT_NE(einzeln, nullptr);
    ASSERT_NE(einzeln, &p);
    EXPECT_EQ(zustaende(*einzeln), erwartet) << "a position window";
    // The row and the window show every summary cell alike.
    for (int t = 0; t < positions::kTabellen; ++t) {
        const positions::Gitter& zeile = p.Satz().Tab(positions::Tabelle(t));
        const positions::Gitter& fenster = einzeln->Satz().Tab(positions::Tabelle(t));
        ASSERT_EQ(zeile.Zeilen(), fenster.Zeilen()) << "table " << t;
        for (int r = 0; r < zeile.Zeilen(); ++r)
            for (int c = 0; c < zeile.Spalten(); ++c)
                EXPECT_EQ(zeile.Zelle(c, r), fenster.Zelle(c, r)) << "table " << t << " cell " << c << "," << r;
    }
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
    // A project without rows is a window all the same: Close closes it.
    EXPECT_TRUE(aktion("Schlieen1")->isEnabled());
    EXPECT_FALSE(aktion("ventilberechnen1")->isEnabled());

    positions::TTabTabelle t;
    const QString spt = QDir(ordner).filePath("anlage.spt");
    ASSERT_TRUE(t.SpeichernInDatei(spt).isEmpty());
    wahl_ = editors::OeffnenAntwort{{spt}, 1};
    aktion("Projektffnen1")->trigger();
    EXPECT_EQ(anfrage_.titel, QStringLiteral("Projekt öffnen")); // the command, not "Position öffnen"
    ASSERT_EQ(main_->Positionsfenster().size(), 2);
    auto* offen = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->Projektdatei, spt);

    // Both saved: closed by the menu without a question.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(aktion("Schlieen1")->isEnabled()) << i;
        aktion("Schlieen1")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(main_->Positionsfenster().isEmpty());
    EXPECT_EQ(antworten_->count(), 0);
    EXPECT_FALSE(aktion("Schlieen1")->isEnabled());
}

// Rows that carry the sibling program's results (read from their cells),
// one sized again with F2, one with F3: the sibling's results go with the
// row, so the row written back holds no sibling cells, and reading it again
// (as the project print does for every row) shows the new sizing instead of
// the sibling's pages.
TEST_F(Projekt, SizingARowDropsTheSiblingsResultsFromTheRow)
{
    RechenbibliothekLaden();
    wahl_ = editors::OeffnenAntwort{{kopie("dampf_kordan_schwester.pos"),
                                    kopie("dampf_kordan_schwester.pos", QStringLiteral("zweite.pos")),
                                    kopie("wasser_din_iec.pos")},
                                   1};
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(p, nullptr);
    for (const auto& [zeile, taste] : {std::pair{2, Qt::Key_F2}, std::pair{3, Qt::Key_F3}}) {
        SCOPED_TRACE(zeile);
        ASSERT_EQ(p->AktuellerIndex(), zeile);
        ASSERT_EQ(p->Satz().SchwesterStatus, 1);
        ASSERT_FALSE(zelle(*p, zeile, "Pellomar\\DRUX_Version").isEmpty());

        QTest::keyClick(main_.get(), taste);
        EXPECT_EQ(p->Satz().SchwesterStatus, -1);
        // On to the next row: this one is written back.
        QTest::keyClick(p, Qt::Key_PageDown, Qt::AltModifier);
        ASSERT_EQ(p->AktuellerIndex(), zeile + 1);
        EXPECT_TRUE(zelle(*p, zeile, "Pellomar\\DRUX_Version").isEmpty());
        EXPECT_TRUE(zelle(*p, zeile, "preferences_additional\\maxw").isEmpty());
        QTest::keyClick(p, Qt::Key_PageUp, Qt::AltModifier);
        ASSERT_EQ(p->AktuellerIndex(), zeile);
        EXPECT_EQ(p->Satz().SchwesterStatus, 0);
        QTest::keyClick(p, Qt::Key_PageDown, Qt::AltModifier);
    }
}


// The project window's "project tool" item starts the tool as the main
// menu does: without the tool's file the user is told which file is missing
// (the item had stayed greyed, with no command behind it).
TEST_F(Projekt, TheProjectToolItemOfTheProjectWindowStartsTheTool)
{
    sheets::TProjektForm& p = zweiZeilen();
    ASSERT_TRUE(p.projtools1->isEnabled());
    platform::ScriptedAnswerer boxen({}, platform::ModalResult::OK);
    p.projtools1->trigger();
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.requests()[0].helpContext, 15035);
    EXPECT_TRUE(boxen.requests()[0].text.contains(QLatin1String(shell::kProjekttoolDatei)))
        << boxen.requests()[0].text.toStdString();
}

// The file dialogs of positions and projects as the user meets them: each
// has a Help button, and F1 in it shows its own topic, not the contents.
TEST_F(Projekt, TheFileDialogsShowTheirOwnHelp)
{
    sheets::TProjektForm& p = zweiZeilen();
    editors::SetzeOeffnenDialog({});
    editors::SetzeSpeicherDialog({});
    struct Weg {
        const char* was;
        std::function<void()> befehl;
        const char* seite;
    };
    const Weg wege[] = {
        {"open positions", [&] { QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier); },
         "projects.html#dateimenue"},
        {"import rows", [&] { p.ffnen1->trigger(); }, "projects.html#dateimenue"},
        {"save the project as", [&] { aktion("FileSaveAsItem")->trigger(); }, "projects.html#projekte"},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.was);
        bool gesehen = false;
        QString knopf, nachF1, nachKnopf;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            gesehen = true;
            auto* knoepfe = d->findChild<QDialogButtonBox*>();
            QPushButton* hilfe = knoepfe ? knoepfe->button(QDialogButtonBox::Help) : nullptr;
            // Where the dialog has the keys: its file name.
            QWidget* fokus = d->focusWidget();
            QTest::keyClick(fokus ? fokus : d, Qt::Key_F1);
            nachF1 = hilfeSeite();
            editors::HelpService::Instanz()->CloseHtmlHelp();
            if (hilfe && hilfe->isVisible()) {
                knopf = hilfe->text();
                QTest::mouseClick(hilfe, Qt::LeftButton);
                nachKnopf = hilfeSeite();
                editors::HelpService::Instanz()->CloseHtmlHelp();
            }
            d->reject();
        });
        w.befehl();
        ASSERT_TRUE(gesehen);
        EXPECT_EQ(nachF1, QLatin1String(w.seite));
        EXPECT_EQ(knopf, fields::HilfeText());
        EXPECT_EQ(nachKnopf, QLatin1String(w.seite));
    }
    EXPECT_EQ(antworten_->count(), 0);
}

// "POS - Project" in the project's Save As: every row a position file in a
// new folder, and beside them what saving a position exports when the
// options ask for it: the specification files and both dBase tables.
TEST_F(Projekt, SavingEveryRowAsAPositionFileExportsEachRow)
{
    zweiZeilen();
    fields::Optionen().SpezifikationsdateiErzeugen = true;
    fields::Optionen().ProjekttabelleErzeugen = true;
    fields::Optionen().VentildatentabelleErzeugen = true;
    const QString ordner = dir_.filePath("Anlage");
    speicherWahl_ = editors::SpeicherAntwort{ordner + QStringLiteral(".lnk"), 6};
    aktion("FileSaveAsItem")->trigger();
    QStringList dateien = QDir(ordner).entryList(QDir::Files);
    dateien.sort();
    EXPECT_EQ(dateien, (QStringList{"FV-101", "FV-101.pos", "PCV-7", "PCV-7.pos", "protab.dbf", "valvedat.dbf"}));
    for (const char* tabelle : {"protab.dbf", "valvedat.dbf"})
        for (const char* tag : {"FV-101", "PCV-7"})
            EXPECT_TRUE(testsupport::Dateiinhalt(QDir(ordner).filePath(tabelle)).contains(tag)) << tabelle << " " << tag;
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
}

// Save As onto a project file that exists asks first, as a position's does:
// No leaves the file and the project as they were, Yes replaces the file.
TEST_F(Projekt, SaveAsOntoAnExistingProjectAsksFirst)
{
    sheets::TProjektForm& p = zweiZeilen();
    const QString alt = dir_.filePath("alt.spt");
    const QByteArray vorher = "!HeaderInfo\tspt354\r\n!Titel\r\n";
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vorher);
    }
    speicherWahl_ = editors::SpeicherAntwort{alt, 1};
    for (platform::ModalResult antwort : {platform::ModalResult::No, platform::ModalResult::Yes}) {
        const bool ja = antwort == platform::ModalResult::Yes;
        SCOPED_TRACE(ja ? "Yes" : "No");
        const int boxen = antworten_->count();
        antworten_->push(antwort);
        aktion("FileSaveAsItem")->trigger();
        ASSERT_EQ(antworten_->count(), boxen + 1);
        const platform::MessageRequest& frage = antworten_->requests().back();
        EXPECT_EQ(frage.helpContext, 741200);
        EXPECT_TRUE(frage.text.contains(alt)) << frage.text.toStdString();
        EXPECT_EQ(testsupport::Dateiinhalt(alt) == vorher, !ja);
        EXPECT_EQ(p.Projektdatei == alt, ja);
        EXPECT_EQ(main_->IstGespeichert(&p), ja);
    }
    EXPECT_TRUE(testsupport::Dateiinhalt(alt).contains("\tFV-101\t"));
}

// A tag typed with a letter the project file's code page lacks: saving says
// which row's cell loses what before it writes the file, which then holds
// what the code page can.
TEST_F(Projekt, SavingAProjectNamesWhatItsFileCannotHold)
{
    sheets::TProjektForm& p = zweiZeilen();
    tippe(p.messedit, QStringLiteral("F\u0394-1"));
    p.posedit->setFocus();
    const QString datei = dir_.filePath("anlage.spt");
    speicherWahl_ = editors::SpeicherAntwort{datei, 1};
    QTest::keyClick(main_.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(antworten_->count(), 1);
    const platform::MessageRequest& warnung = antworten_->requests()[0];
    EXPECT_EQ(warnung.kind, platform::MsgKind::Warning);
    EXPECT_TRUE(warnung.text.split(u'\n').contains(
        QStringLiteral("wasser_din_iec_POS: header\\tag_no: \"F\u0394-1\" \u2192 \"F?-1\"")))
        << warnung.text.toStdString();
    EXPECT_TRUE(testsupport::Dateiinhalt(datei).contains("\tF?-1\t"));
    EXPECT_TRUE(main_->IstGespeichert(&p));
}

// A saved project made unsaved, once with a changed row shown and once with
// every row deleted (a table that still differs from its file: the
// indicator says unsaved). The file menu's Close closes the window either
// way, and its question names the project's file, not the caption that
// counts the rows.
TEST_F(Projekt, ClosingAnUnsavedProjectByTheMenuAsksByItsFileName)
{
    struct Fall {
        const char* name;
        int loeschen; // rows deleted; none: a changed tag
    };
    for (const Fall& f : {Fall{"a changed row", 0}, Fall{"every row deleted", 2}}) {
        SCOPED_TRACE(f.name);
        QPointer<sheets::TProjektForm> p = &zweiZeilen();
        speicherWahl_ = editors::SpeicherAntwort{dir_.filePath(QStringLiteral("%1.spt").arg(f.loeschen)), 1};
        aktion("FileSaveAsItem")->trigger();
        ASSERT_TRUE(main_->IstGespeichert(p));
        for (int i = 0; i < f.loeschen; ++i) {
            antworten_->push(platform::ModalResult::Yes);
            QTest::mouseClick(p->doDelete, Qt::LeftButton);
        }
        if (f.loeschen == 0) {
            tippe(p->messedit, QStringLiteral("FV 8"));
            p->posedit->setFocus();
        } else {
            ASSERT_EQ(p->Tabelle->Count(), 2);
            EXPECT_FALSE(main_->IstGespeichert(p));
            EXPECT_EQ(main_->indikator(QStringLiteral("gespanz"))->text(), main_->Sprache().UngespeichertText);
        }
        const QString frage = fields::Meldungen(14, 15) + p->Projektdatei + fields::DbMeldungsText(16);
        ASSERT_FALSE(p->windowTitle().isEmpty());
        ASSERT_FALSE(frage.contains(p->windowTitle()));

        QAction* schliessen = aktion("Schlieen1");
        ASSERT_TRUE(schliessen->isEnabled());
        const int vorher = antworten_->count();
        antworten_->push(platform::ModalResult::Cancel);
        schliessen->trigger();
        ASSERT_EQ(antworten_->count(), vorher + 1);
        EXPECT_EQ(antworten_->requests().back().text, frage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(p);
        EXPECT_TRUE(main_->Positionsfenster().contains(p.data()));

        antworten_->push(platform::ModalResult::No);
        schliessen->trigger();
        EXPECT_EQ(antworten_->count(), vorher + 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(p);
        EXPECT_TRUE(main_->Positionsfenster().isEmpty());
    }
}

} // namespace
