// Roads a user walks under a real window manager (Xvfb and openbox, started
// by tools/mit-fenstermanager.sh): which window is in front, which holds the
// keyboard, and where the next keys land after a question or an error box
// are the manager's to decide here, not the test's. Keys are typed into
// whatever holds the focus, as a person types without looking.
#include "fensterverwalter.h"

#include "shell/benutzerweg_fixture.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "editors/medien.h"
#include "editors/widgets.h"
#include "fields/einheiten.h"
#include "fields/optionen.h"
#include "positions/position.h"
#include "fields/comboBok_widgets.h"
#include "printing/druckdialog_widgets.h"
#include "support/werkzeug.h"
#include "support/wasserventil.h"
#include "support/pdftext.h"
#include "fluids/medien/mediennamen.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextStream>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

using editors::EditorArt;
using editors::TEditorBasis;

class Fensterverwaltung : public BenutzerwegFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run through tools/mit-fenstermanager.sh";
        BenutzerwegFixture::SetUp();
    }

    // Types `text` and then `taste` into whatever window and field hold the
    // keyboard now.
    static void tippeBlind(const QString& text, Qt::Key taste = Qt::Key_Tab)
    {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            w = QApplication::activeWindow();
        ASSERT_TRUE(w) << "no window holds the keyboard";
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, taste);
        ruhe();
    }
    // A click on the main window's frame: the sheet in front loses the
    // activation (and commits).
    void hauptfensterKlicken()
    {
        main_->activateWindow();
        ASSERT_TRUE(fenster::WartetBisVorn(main_.get()));
        // The manager names the window active before Qt has handled the
        // activation, and a sheet commits on being left only after that: on
        // a loaded machine the 20 ms of a pause are not always enough.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == main_.get(); }, 5000));
        ruhe();
    }
    // The process sheet of a new position, opened by a double-click on its grid.
    TEditorBasis* prozessblatt(sheets::TForm1* f)
    {
        f->TabbedNotebook1->setCurrentWidget(f->prodagrid);
        TEditorBasis* blatt = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
        EXPECT_TRUE(blatt && fenster::WartetBisVorn(blatt));
        return blatt;
    }
    static QLineEdit* feld(QWidget* blatt, const char* name)
    {
        auto* e = blatt->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(e) << name;
        return e;
    }
    // Ctrl+S in the main window into `datei`; the file's text.
    QString speichern(const QString& datei)
    {
        const auto vorher = editors::SetzeSpeicherDialog(
            [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
        befehl(Qt::Key_S, Qt::ControlModifier);
        editors::SetzeSpeicherDialog(vorher);
        QFile file(datei);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll());
    }
    // Ctrl+O of `datei`.
    void oeffnen(const QString& datei)
    {
        const auto vorher = editors::SetzeOeffnenDialog(
            [&datei](const editors::OeffnenAnfrage&) { return editors::OeffnenAntwort{{datei}, 1}; });
        befehl(Qt::Key_O, Qt::ControlModifier);
        editors::SetzeOeffnenDialog(vorher);
        ruhe();
    }
    // A copy of a position fixture with `aendern` applied to its lines.
    QString fixtureKopie(const char* name, const std::function<void(QStringList&)>& aendern)
    {
        QFile quelle(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QString::fromLatin1(name));
        EXPECT_TRUE(quelle.open(QIODevice::ReadOnly));
        QStringList zeilen = QString::fromLatin1(quelle.readAll()).split(QStringLiteral("\r\n"));
        aendern(zeilen);
        const QString ziel = dir_.filePath(QString::fromLatin1(name));
        QFile file(ziel);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(zeilen.join(QStringLiteral("\r\n")).toLatin1());
        return ziel;
    }
    // Every box was seen in front of the main window, active, with the keys.
    static void boxenVorn(const fenster::Boxen& boxen)
    {
        for (const auto& g : boxen.gesehen()) {
            SCOPED_TRACE(g.text.toStdString());
            EXPECT_TRUE(g.vorn);
            EXPECT_TRUE(g.ueberHaupt);
            EXPECT_TRUE(g.tasten);
        }
    }
};

// "Mediumsdaten aus den Prozessdaten berechnen?" asked when p1 of case 2 is
// left, answered Yes and No: the sheet stays in front of the main window with
// the keyboard in its next field, what is typed next lands there, and a save
// after a click on the main window holds every typed value.
TEST_F(Fensterverwaltung, TheProcessSheetStaysInFrontAfterTheMediumQuestion)
{
    for (const auto antwort : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(antwort == QMessageBox::Yes ? "yes" : "no");
        sheets::TForm1* f = neuePosition();
        ASSERT_TRUE(f);
        QPointer<TEditorBasis> blatt = prozessblatt(f);
        ASSERT_TRUE(blatt);
        fenster::Boxen boxen(main_.get(), {}, antwort);
        for (auto [name, text] : {std::pair{"qedit1", "37"}, {"p1edit1", "8.5"}, {"p2edit1", "3.2"}, {"t1edit1", "65"}}) {
            klick(feld(blatt, name));
            tippe(QString::fromLatin1(text));
        }
        ASSERT_EQ(boxen.anzahl(), 0);
        klick(feld(blatt, "p1edit2"));
        tippe(QStringLiteral("9"));
        ASSERT_EQ(boxen.anzahl(), 1);
        EXPECT_TRUE(boxen.gesehen()[0].text.contains(QStringLiteral("Mediumsdaten"))) << boxen.gesehen()[0].text.toStdString();
        boxenVorn(boxen);

        // After the answer: the sheet in front, the keys in its next field.
        ASSERT_TRUE(blatt);
        EXPECT_TRUE(fenster::WartetBisVorn(blatt));
        EXPECT_TRUE(fenster::LiegtUeber(blatt, main_.get()));
        QWidget* weiter = QApplication::focusWidget();
        ASSERT_TRUE(weiter);
        EXPECT_EQ(weiter->window(), blatt.data());
        auto* naechstes = qobject_cast<QLineEdit*>(weiter);
        ASSERT_TRUE(naechstes) << weiter->objectName().toStdString();
        const QString name = naechstes->objectName();
        tippeBlind(QStringLiteral("4.5"));
        EXPECT_EQ(naechstes->text(), QStringLiteral("4.5"));

        // The user goes back to the main window and saves.
        hauptfensterKlicken();
        EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
        EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 1), QStringLiteral("37"));
        EXPECT_EQ(editors::Zelle(f->prodagrid, 2, 2), QStringLiteral("9"));
        const QString text = speichern(dir_.filePath(QStringLiteral("frage.pos")));
        for (const char* zeile : {"q_1=37", "p1_1=8.5", "p2_1=3.2", "t1_1=65", "p1_2=9"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(zeile))) << zeile;
        // "p2edit2" is stored as p2_2.
        const QString schluessel = name.section(QStringLiteral("edit"), 0, 0) + u'_' + name.right(1) + QStringLiteral("=4.5");
        EXPECT_TRUE(text.contains(schluessel)) << schluessel.toStdString();
        f->Satz().Gespeichert = true;
        if (QWidget* sub = f->parentWidget())
            sub->close();
        ruhe();
    }
}

// p2 typed above p1 and left with Tab: the error box is in front with the
// keys; after OK the sheet is in front again with the keyboard in the field
// to correct, and the corrected value typed there clears the error.
TEST_F(Fensterverwaltung, AfterTheErrorBoxTheNextKeysLandInTheFieldToCorrect)
{
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    QPointer<TEditorBasis> blatt = prozessblatt(f);
    ASSERT_TRUE(blatt);
    fenster::Boxen boxen(main_.get(), {});
    klick(feld(blatt, "p1edit1"));
    tippe(QStringLiteral("40"));
    klick(feld(blatt, "p2edit1"));
    tippe(QStringLiteral("45"));
    ASSERT_EQ(boxen.anzahl(), 1);
    boxenVorn(boxen);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(fenster::WartetBisVorn(blatt));
    EXPECT_TRUE(fenster::LiegtUeber(blatt, main_.get()));
    EXPECT_TRUE(f->Satz().Eingabefehler);
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_TRUE(fokus);
    EXPECT_EQ(fokus, feld(blatt, "p1edit1")) << fokus->objectName().toStdString();
    tippeBlind(QStringLiteral("50"));
    EXPECT_FALSE(f->Satz().Eingabefehler);
    EXPECT_EQ(feld(blatt, "p1edit1")->text(), QStringLiteral("50"));
    hauptfensterKlicken();
    EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 2), QStringLiteral("50"));
    EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 3), QStringLiteral("45"));
    EXPECT_EQ(boxen.anzahl(), 1);
}

// kg/h chosen for Q while case 3 has no density: the box that says so is in
// front with the keys; after OK the sheet is in front again with the focus,
// and when it is left the grid's caption names the unit the position keeps.
TEST_F(Fensterverwaltung, AUnitChangeRefusedForOneCaseLeavesTheSheetInFront)
{
    const QString datei = fixtureKopie("wasser_din_iec.pos", [](QStringList& z) {
        // Case 3 without medium data.
        z.erase(std::remove_if(z.begin(), z.end(),
                               [](const QString& zeile) {
                                   for (const char* s : {"rho_3=", "pv_3=", "pc_3=", "ny_3=", "meddadbact_3="})
                                       if (zeile.startsWith(QString::fromLatin1(s)))
                                           return true;
                                   return false;
                               }),
                z.end());
    });
    oeffnen(datei);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(editors::Zelle(f->meddagrid, 3, 1).isEmpty()) << editors::Zelle(f->meddagrid, 3, 1).toStdString();
    QPointer<TEditorBasis> blatt = prozessblatt(f);
    ASSERT_TRUE(blatt);
    auto* qe = blatt->findChild<QComboBox*>(QStringLiteral("qecbox"));
    ASSERT_TRUE(qe);
    QStringList einheiten;
    for (int i = 0; i < qe->count(); ++i)
        einheiten << qe->itemText(i);
    const int kgh = einheiten.indexOf(QStringLiteral("kg/h"));
    ASSERT_GE(kgh, 0) << einheiten.join(u' ').toStdString();

    fenster::Boxen boxen(main_.get(), {});
    // Into the unit combo from the flow field by Page Down.
    klick(feld(blatt, "qedit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    ASSERT_EQ(QApplication::focusWidget(), qe);
    const int schritte = kgh - qe->currentIndex();
    for (int i = 0; i < std::abs(schritte); ++i)
        QTest::keyClick(QApplication::focusWidget(), schritte > 0 ? Qt::Key_Down : Qt::Key_Up);
    ruhe();
    ASSERT_GE(boxen.anzahl(), 1);
    EXPECT_TRUE(boxen.gesehen()[0].text.contains(QStringLiteral("Fall 3"))) << boxen.gesehen()[0].text.toStdString();
    boxenVorn(boxen);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(fenster::WartetBisVorn(blatt));
    EXPECT_TRUE(fenster::LiegtUeber(blatt, main_.get()));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->window(), blatt.data());

    hauptfensterKlicken();
    EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    ASSERT_GE(f->Satz().q_ui, 0);
    ASSERT_LT(f->Satz().q_ui, einheiten.size());
    const QString beschriftung = editors::Zelle(f->prodagrid, 0, 1);
    EXPECT_TRUE(beschriftung.contains(u'[' + einheiten[f->Satz().q_ui] + u']'))
        << beschriftung.toStdString() << " / q_ui " << f->Satz().q_ui;
    f->Satz().Gespeichert = true;
}

// A water position's inlet temperature or pressure typed beyond the water
// formulation's range and left with Tab: the box that says so is in front
// with the keys; after OK the sheet is in front again and the next key
// lands in the field the Tab went to.
TEST_F(Fensterverwaltung, AfterTheWaterRangeBoxTheNextKeyLandsInTheSheet)
{
    const QString datei = fixtureKopie("wasser_din_iec.pos", [](QStringList&) {});
    oeffnen(datei);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    for (const auto& [name, wert] : {std::pair{"t1edit1", "950"}, {"p1edit2", "1200"}}) {
        SCOPED_TRACE(name);
        QPointer<TEditorBasis> blatt = prozessblatt(f);
        ASSERT_TRUE(blatt);
        // The medium question of the first change is answered Yes.
        fenster::Boxen boxen(main_.get(), {QMessageBox::Yes}, QMessageBox::No);
        klick(feld(blatt, name));
        tippe(QString::fromLatin1(wert));
        ASSERT_GE(boxen.anzahl(), 1);
        EXPECT_TRUE(boxen.gesehen().back().text.contains(QStringLiteral("IAPWS"))) << boxen.gesehen().back().text.toStdString();
        boxenVorn(boxen);

        ASSERT_TRUE(blatt);
        EXPECT_TRUE(fenster::WartetBisVorn(blatt));
        QWidget* weiter = QApplication::focusWidget();
        ASSERT_TRUE(weiter);
        EXPECT_EQ(weiter->window(), blatt.data()) << weiter->objectName().toStdString();
        auto* naechstes = qobject_cast<QLineEdit*>(weiter);
        ASSERT_TRUE(naechstes) << weiter->objectName().toStdString();
        EXPECT_NE(naechstes->objectName(), QString::fromLatin1(name));
        tippeBlind(QStringLiteral("4"), Qt::Key_End);
        EXPECT_EQ(naechstes->text(), QStringLiteral("4"));
        // Taken back, so that leaving the sheet changes nothing more.
        QTest::keyClick(naechstes, Qt::Key_Z, Qt::ControlModifier);
        hauptfensterKlicken();
        EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    }
    f->Satz().Gespeichert = true;
}

// A position file cut inside its results: the warning is in front of the
// main window with the keys, and after OK the position window is active.
TEST_F(Fensterverwaltung, TheWarningOfATruncatedFileIsInFrontAndGivesTheKeysBack)
{
    const QString datei = fixtureKopie("wasser_din_iec.pos", [](QStringList& z) {
        const int i = int(z.indexOf(QStringLiteral("[results_2]")));
        ASSERT_GE(i, 0);
        z = z.mid(0, i + 4);
    });
    fenster::Boxen boxen(main_.get(), {});
    oeffnen(datei);
    ASSERT_GE(boxen.anzahl(), 1);
    boxenVorn(boxen);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_TRUE(fenster::WartetBisVorn(main_.get()));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->window(), main_.get());
    f->Satz().Gespeichert = true;
}

} // namespace

namespace {

// One key pressed on the X display, then the program handles it.
void xTaste(const char* taste)
{
    ASSERT_TRUE(fenster::XTaste(taste));
    QTest::qWait(150);
}

// The keys that crashed the program: a number typed into Pos.-Nr. of an
// opened file, the Position menu opened by its mnemonic, then closed again.
// The menu taking the focus is no leaving of the field: the rename question
// comes once, when the field is really left.
TEST_F(Fensterverwaltung, AMenuOverAnEditedPositionNumberAsksNothingUntilTheFieldIsLeft)
{
    const QString datei = fixtureKopie("wasser_din_iec.pos", [](QStringList&) {});
    fenster::Boxen boxen(main_.get(), {}, QMessageBox::No);
    oeffnen(datei);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const int vorher = boxen.anzahl();
    f->TabbedNotebook1->setCurrentIndex(0);
    QTest::mouseClick(f->posedit, Qt::LeftButton);
    ruhe();
    ASSERT_EQ(QApplication::focusWidget(), f->posedit);

    // Real key presses through the X server, as the keyboard sends them:
    // the menu bar's mnemonic is the window system's business.
    for (const char* taste : {"ctrl+a", "7", "alt+p"})
        xTaste(taste);
    EXPECT_TRUE(QApplication::activePopupWidget()) << "Alt+P opens the Position menu";
    xTaste("Escape");
    xTaste("Escape");
    EXPECT_EQ(boxen.anzahl(), vorher) << "no question while the menu had the keys: "
                                      << (boxen.anzahl() ? boxen.gesehen().back().text.toStdString() : "");

    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ruhe();
    ASSERT_EQ(boxen.anzahl(), vorher + 1) << "leaving the field asks once";
    EXPECT_TRUE(boxen.gesehen().back().text.contains(QStringLiteral("7.pos")));
    EXPECT_EQ(f->Satz().PosNr, QStringLiteral("7"));
    f->Satz().Gespeichert = true;
}

// A letter typed into a number field of a sheet, then a click (the X
// server's) on the row's unit list or on OK: the box that refuses the text
// comes once, after the click has moved the focus, and it ends what the
// click began. No list stays open to convert the refused text, the unit
// stays, the sheet stays open, and the keys are back in the field.
TEST_F(Fensterverwaltung, AClickAwayFromARefusedNumberEndsAtItsBox)
{
    struct Fall {
        const char* name;
        editors::TGitter* sheets::TForm1::*gitter;
        EditorArt art;
        const char* edit;
        const char* ziel; // the control clicked
    };
    const Fall faelle[] = {
        {"process sheet, unit list", &sheets::TForm1::prodagrid, EditorArt::Prozess, "p1edit1", "p1ecbox"},
        {"process sheet, OK", &sheets::TForm1::prodagrid, EditorArt::Prozess, "p1edit1", "okbtn"},
        {"medium sheet, unit list", &sheets::TForm1::meddagrid, EditorArt::Medium, "dichteedit1", "dichteecbox"},
    };
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster::Boxen boxen(main_.get(), {});
        f->TabbedNotebook1->setCurrentWidget(f->*fall.gitter);
        QPointer<TEditorBasis> blatt = doppelklick(f->*fall.gitter, 1, 1, fall.art);
        ASSERT_TRUE(blatt && fenster::WartetBisVorn(blatt));
        QLineEdit* edit = feld(blatt, fall.edit);
        QComboBox* einheit = blatt->findChild<QComboBox*>(
            QString::fromLatin1(fall.edit).chopped(5) + QStringLiteral("ecbox"));
        ASSERT_TRUE(edit && einheit);
        const int index = einheit->currentIndex();
        klick(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        ASSERT_EQ(boxen.anzahl(), 0);
        auto* ziel = blatt->findChild<QWidget*>(QString::fromLatin1(fall.ziel));
        ASSERT_TRUE(ziel);
        ASSERT_TRUE(fenster::XKlick(ziel->mapToGlobal(ziel->rect().center())));
        ASSERT_TRUE(QTest::qWaitFor([&boxen] { return boxen.anzahl() > 0; }, 3000));
        QTest::qWait(300);
        EXPECT_EQ(boxen.anzahl(), 1);
        boxenVorn(boxen);
        EXPECT_FALSE(QApplication::activePopupWidget()) << "a list left open after the box";
        while (QApplication::activePopupWidget())
            xTaste("Escape");
        ASSERT_TRUE(blatt) << "the sheet stays open";
        EXPECT_TRUE(fenster::WartetBisVorn(blatt));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("abc"));
        EXPECT_EQ(einheit->currentIndex(), index);
        EXPECT_TRUE(f->Satz().Eingabefehler);
        // Corrected, the sheet commits and closes as usual.
        tippeBlind(QStringLiteral("5"));
        EXPECT_FALSE(f->Satz().Eingabefehler);
        hauptfensterKlicken();
        EXPECT_FALSE(TEditorBasis::Offen(fall.art));
        EXPECT_EQ(boxen.anzahl(), 1);
    }
    f->Satz().Gespeichert = true;
}

// The keys that crashed the program: a valve sheet left by F1 with a letter
// in its number field, the error box's Help, the help window closed by the
// window manager and the box by Escape. The help window outlives the box and
// takes keys while the box runs; the sheet keeps the field to correct.
TEST_F(Fensterverwaltung, TheHelpWindowOfAnErrorBoxOutlivesTheBox)
{
    const QString datei = fixtureKopie("wasser_din_iec.pos", [](QStringList&) {});
    oeffnen(datei);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const auto art = f->Satz().Ventilbauart == u"STD" ? EditorArt::VentilStd1 : EditorArt::VentilRoh1;
    f->TabbedNotebook2->setCurrentWidget(f->venda1grid);
    // The row of the travel, a number.
    QPointer<TEditorBasis> blatt = doppelklick(f->venda1grid, 1, 9, art);
    ASSERT_TRUE(blatt && fenster::WartetBisVorn(blatt));
    QPointer<QLineEdit> feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(feld && feld->window() == blatt);
    auto* hilfe = editors::HelpService::Instanz();
    ASSERT_TRUE(hilfe);
    const auto vorher = platform::setMessageAnswerer({}); // real boxes, answered by the keys below

    QPointer<QMessageBox> box;
    QString boxText, hilfeSeite, danach;
    bool boxLiefDabei = false;
    auto seite = [hilfe] {
        auto* b = hilfe->Fenster() ? hilfe->Fenster()->findChild<QTextBrowser*>(QStringLiteral("HilfeBrowser")) : nullptr;
        return b ? b->source().fileName() + u'#' + b->source().fragment() : QString();
    };
    auto hilfeVorn = [hilfe] { return hilfe->Fenster() && fenster::IstVorn(hilfe->Fenster()); };
    fenster::Tastenfolge folge({
        {"the sheet", [] { return true; }, [] {
             for (const char* taste : {"ctrl+a", "x", "F1"})
                 fenster::XTaste(taste);
         }},
        {"the error box in front",
         [&box] {
             box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             return box && fenster::IstVorn(box);
         },
         [&] {
             boxText = box->text();
             fenster::XTaste("alt+h");
         }},
        {"the help window in front", hilfeVorn,
         [&] {
             hilfeSeite = seite();
             boxLiefDabei = QApplication::activeModalWidget() == box;
             // Back to the page F1 showed, by the keyboard.
             fenster::XTaste("alt+Left");
         }},
        {"the help window's previous page", [&] { return seite() != hilfeSeite; },
         [&] {
             danach = seite();
             fenster::XTaste("alt+F4");
         }},
        {"the box in front again", [&box] { return box && fenster::IstVorn(box); }, [] { fenster::XTaste("Escape"); }},
        {"the box gone", [] { return !QApplication::activeModalWidget(); }, {}},
    });
    const bool gelaufen = folge.Abwarten();
    platform::setMessageAnswerer(vorher);
    ASSERT_TRUE(gelaufen) << folge.Fehler().toStdString();
    EXPECT_TRUE(boxText.contains(QStringLiteral("keine gültige Zahl"))) << boxText.toStdString();
    EXPECT_EQ(hilfeSeite, QStringLiteral("process.html#zahlen"));
    EXPECT_TRUE(boxLiefDabei);
    EXPECT_FALSE(danach.startsWith(QStringLiteral("process.html"))) << danach.toStdString();
    ASSERT_TRUE(hilfe->Fenster()) << "the help window is the run's, not the box's";
    EXPECT_FALSE(hilfe->Fenster()->isVisible());

    // The sheet keeps the field with its error and the keys in it.
    ASSERT_TRUE(blatt && feld);
    EXPECT_TRUE(fenster::WartetBisVorn(blatt));
    EXPECT_EQ(QApplication::focusWidget(), feld.data());
    EXPECT_TRUE(f->Satz().Eingabefehler);
    tippeBlind(QStringLiteral("2"));
    EXPECT_FALSE(f->Satz().Eingabefehler);
    hauptfensterKlicken();
    EXPECT_FALSE(TEditorBasis::Offen(art));
    f->Satz().Gespeichert = true;
}

// Two windows transient for each other: Qt's xcb input then walks that
// circle on the next mouse press and never returns. Named as "a over b"
// for the failure.
QString transientKreis()
{
    const QList<QWindow*> alle = QGuiApplication::allWindows();
    for (QWindow* start : alle) {
        QList<QWindow*> weg{start};
        for (QWindow* w = start->transientParent(); w; w = w->transientParent()) {
            if (weg.contains(w)) {
                QStringList namen;
                for (QWindow* x : weg)
                    namen << (x->objectName().isEmpty() ? x->title() : x->objectName());
                return namen.join(QStringLiteral(" over "));
            }
            weg << w;
            if (weg.size() > alle.size())
                break;
        }
    }
    return {};
}

// A box's Help shows the help window; a second box raised while the help
// window is in front (while the first box still runs, or after it went)
// has Help pressed too. No two windows may then stand on each other, and a
// mouse press on the main window is handled: the program goes on.
TEST_F(Fensterverwaltung, BoxesAndTheHelpWindowNeverStandOnEachOther)
{
    auto* hilfe = editors::HelpService::Instanz();
    ASSERT_TRUE(hilfe);
    const auto vorher = platform::setMessageAnswerer({}); // real boxes, answered by the keys below
    for (const bool ersteBleibt : {true, false}) {
        SCOPED_TRACE(ersteBleibt ? "the first box still runs" : "the first box went");
        aktivieren(main_.get());
        QPointer<QMessageBox> boxA, boxB;
        QString kreis;
        bool geklickt = false;
        auto box = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
        auto hilfeVorn = [hilfe] { return hilfe->Fenster() && fenster::IstVorn(hilfe->Fenster()); };
        auto zweiteBox = [] {
            QTimer::singleShot(0, [] {
                platform::messageDlg(QStringLiteral("B"), platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                                     15160);
            });
        };
        std::vector<fenster::Tastenfolge::Schritt> schritte{
            {"box A in front", [&] { boxA = box(); return boxA && fenster::IstVorn(boxA); },
             [] { fenster::XTaste("alt+h"); }},
            {"the help window in front over box A", hilfeVorn,
             [&] {
                 if (ersteBleibt)
                     zweiteBox();
                 else
                     boxA->reject();
             }},
        };
        if (!ersteBleibt)
            schritte.push_back({"box A gone, the help window in front",
                                [&] { return !boxA && hilfeVorn(); }, zweiteBox});
        schritte.push_back({"box B in front", [&] {
                                boxB = box();
                                return boxB && boxB != boxA && fenster::IstVorn(boxB);
                            },
                            [] { fenster::XTaste("alt+h"); }});
        schritte.push_back({"the help window in front over box B", hilfeVorn, [&] {
                                kreis = transientKreis();
                                // Only without a circle: with one the press would hang the test.
                                if (kreis.isEmpty())
                                    geklickt = fenster::XKlick(main_->mapToGlobal(main_->rect().center()));
                            }});
        // The press was handled when the program goes on to the next step.
        schritte.push_back({"the program after the press", [] { return true; }, [&] {
                                if (boxB)
                                    boxB->reject();
                            }});
        schritte.push_back({"box B gone", [&] { return !boxB; }, [&] {
                                if (boxA)
                                    boxA->reject();
                            }});
        schritte.push_back({"every box gone", [] { return !QApplication::activeModalWidget(); }, {}});
        fenster::Tastenfolge folge(std::move(schritte));
        QTimer::singleShot(0, [] {
            platform::messageDlg(QStringLiteral("A"), platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 15160);
        });
        const bool gelaufen = folge.Abwarten();
        EXPECT_TRUE(gelaufen) << folge.Fehler().toStdString();
        EXPECT_TRUE(kreis.isEmpty()) << kreis.toStdString();
        EXPECT_TRUE(geklickt);
        EXPECT_TRUE(transientKreis().isEmpty());
        if (hilfe->Fenster())
            hilfe->Fenster()->close();
        ruhe();
    }
    platform::setMessageAnswerer(vorher);
}

// Alt+E, S, Return by a US user: S opens the language menu (whose first
// entry Return then takes), never the SI units; the units stay US in the
// window and in the settings.
TEST_F(Fensterverwaltung, AltESOpensTheLanguageMenuAndLeavesTheUnits)
{
    main_->aktion(QStringLiteral("USEinheiten1"))->trigger();
    ASSERT_EQ(platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("Einheit"), QString()),
              QStringLiteral("US"));
    const QString sprache = main_->GetSprache();
    QMenu* sprachen = main_->aktion(QStringLiteral("Sprach1"))->menu();
    ASSERT_TRUE(sprachen);
    QSignalSpy geoeffnet(sprachen, &QMenu::aboutToShow);
    ASSERT_TRUE(fenster::WartetBisVorn(main_.get()));
    QMenu* einstellungen = main_->aktion(QStringLiteral("Optionen1"))->menu();
    fenster::Tastenfolge folge({
        {"the main window", [] { return true; }, [] { fenster::XTaste("alt+e"); }},
        {"the settings menu", [einstellungen] { return QApplication::activePopupWidget() == einstellungen; },
         [] { fenster::XTaste("s"); }},
        {"the key taken", [] { return true; }, [] { fenster::XTaste("Return"); }},
        {"Return taken", [] { return true; }, [] { QTest::qWait(200); }},
    });
    const bool gelaufen = folge.Abwarten();
    while (QWidget* offen = QApplication::activePopupWidget())
        offen->close();
    ASSERT_TRUE(gelaufen) << folge.Fehler().toStdString();
    EXPECT_EQ(geoeffnet.count(), 1);
    EXPECT_EQ(platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("Einheit"), QString()),
              QStringLiteral("US"));
    EXPECT_TRUE(main_->aktion(QStringLiteral("USEinheiten1"))->isChecked());
    EXPECT_EQ(main_->GetSprache(), sprache);
}

// The printer set-up from the File menu (opened by its mnemonic, the item
// clicked) and from the speed bar, in German and English: Qt's print dialog
// as the set-up comes up in front of the main window with the keys,
// captioned as the command; its Properties bring the page set-up of the
// printer in front of it, without margins; the orientation clicked there,
// Return, and OK clicked, the next PDF print has it.
TEST_F(Fensterverwaltung, ThePrinterSetUpComesUpInFrontAndTheNextPrintHasItsPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        TARVIK_WERKZEUG_FEHLT("pdfinfo (poppler-utils) is missing");
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    struct Fall {
        const char* sprache;
        const char* menue; // the File menu's mnemonic; none: the speed button
        const char* titel;
        const char* ausrichtung; // the radio button clicked in the dialog
        bool quer;
    };
    const Fall faelle[] = {
        {"de", "alt+d", "Druckereinrichtung", "landscape", true},
        {"de", nullptr, "Druckereinrichtung", "portrait", false},
        {"e1", "alt+f", "Printer setup", "landscape", true},
        {"e1", nullptr, "Printer setup", "portrait", false},
    };
    const QString pdf = dir_.filePath(QStringLiteral("einrichtung.pdf"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.sprache) + (fall.menue ? " menu" : " speed bar"));
        ASSERT_TRUE(main_->SetzeSprache(QLatin1String(fall.sprache)));
        aktivieren(main_.get());
        ASSERT_TRUE(fenster::WartetBisVorn(main_.get()));
        QAction* befehl = main_->aktion(QStringLiteral("FilePrintSetupItem"));
        QPointer<QPrintDialog> dialog;
        QPointer<QWidget> einrichtung;
        QString titel;
        bool vorn = false, ueberHaupt = false, tasten = false, raender = true;
        auto klickAuf = [](const QWidget* w, const QRect& r) { fenster::XKlick(w->mapToGlobal(r.center())); };
        std::vector<fenster::Tastenfolge::Schritt> schritte;
        if (fall.menue) {
            schritte.push_back({"the main window", [] { return true; }, [&] { fenster::XTaste(fall.menue); }});
            schritte.push_back({"the File menu open",
                                [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                                [&] {
                                    auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                                    klickAuf(menue, menue->actionGeometry(befehl));
                                }});
        } else {
            schritte.push_back({"the main window", [] { return true; }, [&] {
                                    auto* leiste = main_->findChild<QToolBar*>(QStringLiteral("SpeedBar"));
                                    QWidget* knopf = leiste->widgetForAction(main_->aktion(QStringLiteral("SpeedButton6")));
                                    klickAuf(knopf, knopf->rect());
                                }});
        }
        schritte.push_back({"the printer set-up in front",
                            [&] {
                                dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                                return dialog && fenster::IstVorn(dialog);
                            },
                            [&] {
                                titel = dialog->windowTitle();
                                vorn = true;
                                ueberHaupt = fenster::LiegtUeber(dialog, main_.get());
                                tasten = QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
                                if (auto* eigenschaften = dialog->findChild<QPushButton*>(QStringLiteral("properties")))
                                    klickAuf(eigenschaften, eigenschaften->rect());
                            }});
        schritte.push_back({"the page set-up in front of it",
                            [&] {
                                einrichtung = QApplication::activeModalWidget();
                                return einrichtung && einrichtung != dialog && fenster::IstVorn(einrichtung)
                                       && fenster::LiegtUeber(einrichtung, dialog);
                            },
                            [&] {
                                // The margins are the page setup's, not offered here.
                                auto* rand = einrichtung->findChild<QWidget*>(QStringLiteral("topMargin"));
                                raender = rand && rand->isVisibleTo(einrichtung);
                                // On its round button: a radio button takes a click
                                // on its button and text only, not on the room after.
                                auto* knopf = einrichtung->findChild<QRadioButton*>(QLatin1String(fall.ausrichtung));
                                if (knopf)
                                    klickAuf(knopf, QRect(0, 0, knopf->height(), knopf->height()));
                            }});
        schritte.push_back({"the orientation clicked",
                            [&] {
                                auto* knopf = einrichtung ? einrichtung->findChild<QRadioButton*>(QLatin1String(fall.ausrichtung))
                                                          : nullptr;
                                return knopf && knopf->isChecked();
                            },
                            [] { fenster::XTaste("Return"); }});
        schritte.push_back({"the set-up in front again",
                            [&] { return dialog && QApplication::activeModalWidget() == dialog && fenster::IstVorn(dialog); },
                            [&] {
                                // (Return would press Properties again, which has the focus.)
                                auto* knoepfe = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
                                for (QAbstractButton* k : knoepfe ? knoepfe->buttons() : QList<QAbstractButton*>{})
                                    if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole)
                                        klickAuf(k, k->rect());
                            }});
        schritte.push_back({"the set-up closed", [] { return !QApplication::activeModalWidget(); }, {}});
        fenster::Tastenfolge folge(std::move(schritte));
        ASSERT_TRUE(folge.Abwarten()) << folge.Fehler().toStdString();
        EXPECT_EQ(titel, QLatin1String(fall.titel));
        EXPECT_TRUE(vorn);
        EXPECT_TRUE(ueberHaupt);
        EXPECT_TRUE(tasten);
        EXPECT_FALSE(raender);

        QFile::remove(pdf);
        {
            const PdfDruckdialog dialog(pdf);
            platform::ScriptedAnswerer ja({}, platform::ModalResult::Yes); // stale results: print anyway
            main_->aktion(QStringLiteral("FilePrintItem"))->trigger();
        }
        const QSizeF seite = testsupport::PdfSeitengroesse(pdf);
        ASSERT_FALSE(seite.isEmpty());
        EXPECT_EQ(seite.width() > seite.height(), fall.quer) << seite.width() << " x " << seite.height();
    }
    f->Satz().Gespeichert = true;
}

// The medium chosen with the arrow keys in the header's combo, then Tab,
// with the box about the new state's velocity limit taking the activation:
// the position keeps the medium the combo shows.
TEST_F(Fensterverwaltung, AMediumChosenWithTheArrowKeysIsTheOneThePositionKeeps)
{
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    fenster::Boxen boxen(main_.get(), {});
    klick(f->MediumCBox);
    const QString vorher = f->MediumCBox->currentText();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ruhe();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ruhe();
    const QString gezeigt = f->MediumCBox->currentText();
    ASSERT_NE(gezeigt, vorher);
    EXPECT_EQ(f->Satz().Mediumname, gezeigt) << boxen.anzahl();
    EXPECT_EQ(positions::KopfTexte(f->Satz()).Medium, gezeigt);
}

} // namespace

namespace {

// The media window as the run holds it: shown or not.
bool medienfensterOffen()
{
    const editors::TMedien* m = editors::TMedien::Vorhanden();
    return m && m->isVisible();
}

// "." typed into the medium combo, which its inline completion shows as
// "...", the media window's entry; then the focus goes away in one of the
// ways a user takes it. Losing the focus is no choice of "...": no media
// window, the position keeps what was typed, and what took the focus works
// (a menu opens). Choosing "..." from the list opens the media window once.
TEST_F(Fensterverwaltung, TheMediumComboLosingTheFocusOpensNoMediaWindow)
{
    struct Fall {
        const char* name;
        std::function<void(QWidget& anderes)> wegnehmen;
        bool menue; // a menu of the main window opens
    };
    const Fall faelle[] = {
        {"menu mnemonic Alt+P", [](QWidget&) { xTaste("alt+p"); }, true},
        {"mouse on a menu title",
         [this](QWidget&) {
             QMenuBar* leiste = main_->menuBar();
             const QList<QAction*> titel = leiste->actions();
             ASSERT_FALSE(titel.isEmpty());
             QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(titel.front()).center());
             QTest::qWait(150);
         },
         true},
        {"Tab", [](QWidget&) { xTaste("Tab"); }, false},
        {"another window",
         [](QWidget& anderes) {
             anderes.show();
             anderes.activateWindow();
             (void)fenster::WartetBisVorn(&anderes);
             QTest::qWait(50);
         },
         false},
    };
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    fenster::Boxen boxen(main_.get(), {});
    QSignalSpy medienfenster(f, &sheets::TForm1::mediumFensterOeffnen);
    QWidget anderes;
    anderes.setWindowTitle(QStringLiteral("another program"));
    anderes.resize(200, 100);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        anderes.hide();
        aktivieren(main_.get());
        klick(f->MediumCBox);
        ASSERT_TRUE(f->MediumCBox->lineEdit()->hasFocus());
        f->MediumCBox->lineEdit()->selectAll();
        xTaste("period");
        ASSERT_EQ(f->MediumCBox->currentText().left(1), QStringLiteral("."));
        fall.wegnehmen(anderes);
        if (fall.menue) {
            EXPECT_TRUE(QApplication::activePopupWidget()) << "the menu opens";
        }
        while (QApplication::activePopupWidget())
            xTaste("Escape");
        ruhe();
        EXPECT_EQ(medienfenster.count(), 0);
        EXPECT_FALSE(medienfensterOffen());
        EXPECT_EQ(f->Satz().Mediumname, QStringLiteral("."));
        EXPECT_EQ(f->Satz().MediumNr, -1);
        EXPECT_EQ(f->MediumCBox->currentText(), f->Satz().Mediumname);
    }
    anderes.hide();

    // "..." chosen from the list: the media window, once; the medium stays.
    aktivieren(main_.get());
    klick(f->MediumCBox);
    f->MediumCBox->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->MediumCBox->view()->isVisible(); }));
    QAbstractItemView* liste = f->MediumCBox->view();
    const QModelIndex punkte = liste->model()->index(f->MediumCBox->count() - 1, 0);
    ASSERT_EQ(punkte.data(Qt::UserRole).toInt(), medien::kKeinMediumNummer);
    liste->scrollTo(punkte);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(punkte).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return medienfensterOffen(); }));
    ruhe();
    EXPECT_EQ(medienfenster.count(), 1);
    EXPECT_EQ(f->Satz().MediumNr, -1);
    EXPECT_EQ(f->Satz().Mediumname, QStringLiteral("."));
    editors::TMedien::Vorhanden()->hide();
    f->Satz().Gespeichert = true;
}

} // namespace

namespace {

// A new position by Ctrl+N over a maximised position whose Pos.-Nr. has
// the keys, after Settings > US units by the menu's keys: the new window is
// the one in front, its first field holds the keys, and a digit typed at
// once lands there, never in the old position. Four rounds, each over the
// window the round before made.
TEST_F(Fensterverwaltung, ANewPositionComesInFrontWithTheKeysInItsFirstField)
{
    const QString datei = fixtureKopie("dampf_kordan_schwester.pos", [](QStringList&) {});
    fenster::Boxen boxen(main_.get(), {});
    oeffnen(datei);
    QAction* us = main_->aktion(QStringLiteral("USEinheiten1"));
    ASSERT_TRUE(us);
    for (int versuch = 1; versuch <= 4; ++versuch) {
        SCOPED_TRACE(versuch);
        sheets::TForm1* alt = main_->AktivesFenster();
        ASSERT_TRUE(alt);
        // What the field shows: a number typed in the round before is still
        // in the field only, the record takes it when the field is left.
        const QString altNr = alt->posedit->text();
        qobject_cast<QMdiSubWindow*>(alt->parentWidget())->showMaximized();
        alt->TabbedNotebook1->setCurrentIndex(0);
        klick(alt->posedit);
        ruhe();
        ASSERT_EQ(QApplication::focusWidget(), alt->posedit);
        // Through the menu by its keys, then a new position and a digit as
        // fast as a user types them.
        xTaste("alt+e");
        xTaste("u");
        EXPECT_TRUE(us->isChecked());
        ASSERT_TRUE(fenster::XTaste("ctrl+n"));
        ASSERT_TRUE(fenster::XTaste("9"));
        ruhe();
        sheets::TForm1* neu = main_->AktivesFenster();
        ASSERT_TRUE(neu);
        EXPECT_NE(neu, alt);
        EXPECT_EQ(neu->parentWidget(), main_->mdiArea()->activeSubWindow());
        EXPECT_EQ(QApplication::focusWidget(), neu->posedit);
        EXPECT_EQ(neu->posedit->text(), QStringLiteral("9"));
        EXPECT_EQ(alt->posedit->text(), altNr);
        EXPECT_TRUE(fenster::IstVorn(main_.get()));
        neu->Satz().Gespeichert = true;
        alt->Satz().Gespeichert = true;
    }
}

// F3 on an entered actuator whose bench range ends below its start: after
// the box that says so the actuator sheet is in front with the keyboard in
// the edit of the range's end, and the end typed there blind is the one the
// position keeps.
TEST_F(Fensterverwaltung, AfterTheBenchRangeBoxTheKeysLandInItsEnd)
{
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Satz().Ventilbauart, QStringLiteral("STD"));
    positions::Position& p = f->Satz();
    // The water globe valve DN 25 PN 16 of the actuator tests at 10 bar(a)
    // and 20 degC, with an actuator of its own: 350 cm2, bench range 2 ... 1
    // bar, supply 6 bar.
    testsupport::WasserDurchgangsventil(p);
    positions::SetzeZelle(p.Tab(positions::Tabelle::Prozess), 1, 2, QStringLiteral("10"));
    positions::SetzeZelle(p.Tab(positions::Tabelle::Prozess), 1, 4, QStringLiteral("20"));
    p.p1[1] = 10;
    p.t1[1] = 20;
    positions::Dateiwerte& w = p.Dateidaten;
    testsupport::AntriebMitVerkehrtemFederbereich(w);
    const auto modi = fields::Optionen().Kategoriemodus;
    fields::Optionen().Kategoriemodus.fill(0); // entered values stay
    fenster::Boxen boxen(main_.get(), {});
    befehl(Qt::Key_F3);
    EXPECT_GE(boxen.anzahl(), 1);
    boxenVorn(boxen);
    QPointer<TEditorBasis> blatt = TEditorBasis::Offen(EditorArt::Antrieb);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(fenster::WartetBisVorn(blatt));
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_TRUE(fokus);
    EXPECT_EQ(fokus, feld(blatt, "stelldrbreedit")) << fokus->objectName().toStdString();
    tippeBlind(QStringLiteral("3"));
    EXPECT_EQ(feld(blatt, "stelldrbreedit")->text(), QStringLiteral("3"));
    hauptfensterKlicken();
    fields::Optionen().Kategoriemodus = modi;
    EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Antrieb));
    EXPECT_EQ(w.benchras, 2);
    EXPECT_EQ(w.benchrae, 3);
    f->Satz().Gespeichert = true;
}

} // namespace

namespace {

// Three flows typed through the cases by the keyboard, Tab between them: case
// 1's flow, copied into the empty cases as it is left, is typed over in
// case 2 as in case 3, not typed after.
// An indicator's hint takes the status line and hides the indicators, the
// one under the mouse with them: after a double click on one, the hint went
// only over another control with a hint. Once the mouse has left the status
// line the hint goes and the indicators are back.
TEST_F(Fensterverwaltung, AnIndicatorsHintGoesWhenTheMouseLeavesTheStatusLine)
{
    shell::TIndikator* i = main_->indikator(QStringLiteral("ventantanz"));
    ASSERT_TRUE(i);
    ASSERT_TRUE(i->isVisible());
    ASSERT_FALSE(i->statusTip().isEmpty());
    QStatusBar* sb = main_->statusBar();
    auto* mdi = main_->findChild<QMdiArea*>();
    ASSERT_TRUE(mdi);
    const auto modi = fields::Optionen().Kategoriemodus;
    ASSERT_TRUE(fenster::XMaus(i, i->rect().center(), 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sb->currentMessage().isEmpty(); }));
    EXPECT_FALSE(i->isVisible());
    ASSERT_TRUE(fenster::XMaus(mdi, mdi->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sb->currentMessage().isEmpty(); }));
    EXPECT_TRUE(i->isVisible());
    fields::Optionen().Kategoriemodus = modi;
}

TEST_F(Fensterverwaltung, FlowsTypedThroughTheCasesAreTheOnesTyped)
{
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    QPointer<TEditorBasis> blatt = prozessblatt(f);
    ASSERT_TRUE(blatt);
    ASSERT_EQ(QApplication::focusWidget(), feld(blatt, "qedit1"));
    for (const char* taste : {"5", "0", "Tab", "3", "0", "Tab", "2", "0", "Tab"})
        xTaste(taste);
    ruhe();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(feld(blatt, "qedit1")->text(), QStringLiteral("50"));
    EXPECT_EQ(feld(blatt, "qedit2")->text(), QStringLiteral("30"));
    EXPECT_EQ(feld(blatt, "qedit3")->text(), QStringLiteral("20"));
    hauptfensterKlicken();
    EXPECT_EQ(editors::Zelle(f->prodagrid, 2, 1), QStringLiteral("30"));
    f->Satz().Gespeichert = true;
}

} // namespace
