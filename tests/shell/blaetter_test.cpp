// The data sheets and dialogs in the real main window, German loaded: their
// buttons and texts come from the language, and a water case typed through
// the process and medium sheets is sized by Enter.
#include "hauptfenster_fixture.h"

#include "fields/referenzdb.h"

#include "fields/numtext.h"
#include "platform/dialogs.h"
#include "shell/dialog_grenzwerte.h"
#include "shell/dialog_sicherheitsfaktor.h"
#include "editors/blatt_rohr.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "shell/mainform.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

using editors::EditorArt;
using editors::TEditorBasis;

class Blaetter : public HauptfensterFixture {
protected:
    // The open sheet of a kind, made the active window.
    static TEditorBasis* aktiv(EditorArt art)
    {
        TEditorBasis* e = TEditorBasis::Offen(art);
        if (e && QApplication::activeWindow() != e) {
            e->activateWindow();
            // Not qWaitForWindowActive: a window transient for the active
            // main window counts as active before it is.
            EXPECT_TRUE(QTest::qWaitFor([e] { return QApplication::activeWindow() == e; }));
        }
        return e;
    }
    static void schliessen(TEditorBasis* e)
    {
        e->Deaktivieren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    static T* kind(QWidget* w, const char* name)
    {
        T* x = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(x) << name;
        return x;
    }
};

TEST_F(Blaetter, SheetsAndDialogsTakeTheLanguagesButtonsAndTexts)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    auto pruefen = [&](const char* sprache) {
        SCOPED_TRACE(sprache);
        const sprache::SprachTabellen& t = main_->Sprache();
        ASSERT_FALSE(t.HilfeText.isEmpty());
        for (EditorArt art : {EditorArt::Prozess, EditorArt::Medium, EditorArt::Rohr, EditorArt::VentilStd1,
                              EditorArt::VentilStd2, EditorArt::Ergebnis1, EditorArt::Ergebnis2,
                              EditorArt::Ergebnis3}) {
            f->OeffneEditor(art);
            QPointer<TEditorBasis> e = TEditorBasis::Offen(art);
            ASSERT_TRUE(e) << int(art);
            EXPECT_EQ(kind<QPushButton>(e, "okbtn")->text(), t.OKText) << int(art);
            EXPECT_EQ(kind<QPushButton>(e, "HelpBtn")->text(), t.HilfeText) << int(art);
            if (art == EditorArt::Rohr) {
                // Insulation and pipe type, captioned like the grid's rows.
                EXPECT_EQ(kind<QLabel>(e, "isolationl")->text(), t.DatenblattTexte[21]);
                EXPECT_EQ(kind<QLabel>(e, "rohrtypl")->text(), t.DatenblattTexte[34]);
                EXPECT_FALSE(t.DatenblattTexte[34].isEmpty());
            }
            schliessen(e);
            EXPECT_FALSE(e) << int(art);
        }

        shell::TSFDialog& sf = shell::SFDialog();
        sf.Vorbereiten(*f);
        EXPECT_EQ(sf.windowTitle(), t.SicherheitsfaktorTexte[1]);
        EXPECT_FALSE(sf.windowTitle().isEmpty());
        EXPECT_EQ(sf.sfLabel1->text(), t.SicherheitsfaktorTexte[2] + t.SicherheitsfaktorTexte[3]);
        EXPECT_EQ(sf.OKBtn->text(), t.OKText);
        EXPECT_EQ(sf.CancelBtn->text(), t.AbbrechenText);
        EXPECT_EQ(sf.HelpBtn->text(), t.HilfeText);

        shell::TGrenzwerte& g = shell::GrenzwerteDialog();
        g.Vorbereiten(*f, false);
        EXPECT_EQ(g.windowTitle(), t.GrenzwertTexte[1]);
        EXPECT_FALSE(g.windowTitle().isEmpty());
        EXPECT_EQ(g.maxsdpl->text(), t.GrenzwertTexte[2]);

        editors::Tflashdaten& fl = editors::Flashdaten();
        QString titel, betriebsfall;
        QTimer::singleShot(0, [&] {
            titel = fl.windowTitle();
            betriebsfall = fl.betriebsfalll->text();
            fl.done(0);
        });
        fl.Zeigen(*f);
        EXPECT_EQ(titel, t.FlashingTexte[1]);
        EXPECT_FALSE(titel.isEmpty());
        EXPECT_EQ(betriebsfall, t.PositionsfensterTexte[9]);
    };
    pruefen("de");
    const QString hilfeDe = main_->Sprache().HilfeText;
    const QString titelDe = shell::SFDialog().windowTitle();
    // A language switch reaches the next opening.
    ASSERT_TRUE(main_->SetzeSprache("e1"));
    EXPECT_NE(main_->Sprache().HilfeText, hilfeDe);
    pruefen("e1");
    EXPECT_NE(shell::SFDialog().windowTitle(), titelDe);
    EXPECT_EQ(antworten_->count(), 0);
}

// A new position, one water case typed into the process sheet (it is copied
// into the empty cases 2 and 3), Enter through every field of the process
// and medium sheets; Enter on the last viscosity sizes the valve and opens
// the valve sheet. The hand calculation (water 20 °C, 10 -> 5 bar, 10 m³/h,
// not choked, turbulent): Kv = 10 sqrt(0.9982 / 5) = 4.468.
TEST_F(Blaetter, WaterCaseTypedThroughTheSheetsIsSizedByEnter)
{
    // The program loads the calculation library at start; the fixture's
    // start leaves that out.
    QString fehler;
    ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
        << fehler.toStdString();
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    EXPECT_FALSE(main_->aktion("FlashingDaten1")->isEnabled());
    // The valve first: DN 50, PN 16, Kvs 10 typed into valve sheet 1.
    f->OeffneEditor(EditorArt::VentilStd1);
    TEditorBasis* v1 = aktiv(EditorArt::VentilStd1);
    ASSERT_TRUE(v1);
    for (auto [name, text] : {std::pair{"dncbox", "50"}, {"pncbox", "16"}, {"kvscbox", "10"}}) {
        auto* c = kind<QComboBox>(v1, name);
        c->setFocus();
        c->setEditText(QLatin1String(text));
        kind<QPushButton>(v1, "okbtn")->setFocus();
    }
    schliessen(v1);
    // The standard of the hand calculation, from the Position menu.
    main_->aktion("DINIEC534T831")->trigger();
    ASSERT_EQ(f->Satz().Rechenstandard, QStringLiteral("DIN IEC"));
    // FL 0.9 and xT 0.7 for every case, typed into the valve-factor popup.
    f->OeffneEditor(EditorArt::Ergebnis2);
    TEditorBasis* faktoren = aktiv(EditorArt::Ergebnis2);
    ASSERT_TRUE(faktoren);
    for (int c = 1; c <= 3; ++c)
        for (auto [stamm, text] : {std::pair{"fl%1edit", "0.9"}, {"xt%1edit", "0.7"}}) {
            auto* e = faktoren->findChild<QLineEdit*>(QString::fromLatin1(stamm).arg(c));
            ASSERT_TRUE(e) << stamm << c;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QLatin1String(text));
        }
    schliessen(faktoren);
    f->prodagrid->setCurrentCell(1, 1);
    f->OeffneEditor(EditorArt::Prozess);
    TEditorBasis* p = aktiv(EditorArt::Prozess);
    ASSERT_TRUE(p);
    for (auto [name, text] : {std::pair{"qedit1", "10"}, {"p1edit1", "10"}, {"p2edit1", "5"}, {"t1edit1", "20"}}) {
        auto* e = kind<QLineEdit>(p, name);
        ASSERT_EQ(p->focusWidget(), e) << name;
        QTest::keyClicks(e, QLatin1String(text));
        QTest::keyClick(e, Qt::Key_Return);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // On to the medium sheet, which shows water's computed data.
    TEditorBasis* m = aktiv(EditorArt::Medium);
    ASSERT_TRUE(m);
    EXPECT_NEAR(fields::ParseFloatText(kind<QLineEdit>(m, "dichteedit1")->text()), 998.2, 1.0);

    // Enter through the rest: medium case 1, then process and medium of
    // cases 2 and 3, up to the last viscosity.
    QWidget* fokus = nullptr;
    for (int schritt = 0; schritt < 40; ++schritt) {
        TEditorBasis* e = aktiv(TEditorBasis::Offen(EditorArt::Medium) ? EditorArt::Medium : EditorArt::Prozess);
        ASSERT_TRUE(e) << schritt;
        fokus = e->focusWidget();
        ASSERT_TRUE(fokus) << schritt;
        if (TEditorBasis::Offen(EditorArt::Medium) == e && fokus->objectName() == QLatin1String("nyedit3"))
            break;
        QTest::keyClick(fokus, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(fokus->objectName(), QLatin1String("nyedit3"));
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(editors::Zelle(f->prodagrid, c, 2), QStringLiteral("10")) << c;

    QTest::keyClick(fokus, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Medium));
    TEditorBasis* v = aktiv(EditorArt::VentilStd1);
    ASSERT_TRUE(v);
    EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
    for (int c = 1; c <= 3; ++c)
        EXPECT_NEAR(f->Satz().Zellen().KvErf[c] / 4.468, 1.0, 0.01) << c << ": " << f->Satz().Zellen().KvErf[c];
    for (const auto& r : antworten_->requests())
        EXPECT_NE(r.kind, platform::MsgKind::Error) << r.text.toStdString();
    // Not flashing (pv far below p2): the command stays off.
    EXPECT_FALSE(main_->aktion("FlashingDaten1")->isEnabled());
    schliessen(v);
}

} // namespace

namespace {

// A sheet is a window of its own over the main window; the main window's
// command keys act from it: F2 in a field of any sheet commits the sheet and
// sizes the position (with nothing entered, it says that the first case is
// incomplete and leaves the position saved).
TEST_F(Blaetter, F2InASheetSizesAsInTheMainWindow)
{
    QString fehler;
    ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
        << fehler.toStdString();
    for (EditorArt art : {EditorArt::VentilStd1, EditorArt::Prozess}) {
        sheets::TForm1* f = NeuePosition();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->Satz().Gespeichert);
        f->OeffneEditor(art);
        TEditorBasis* e = aktiv(art);
        ASSERT_TRUE(e) << int(art);
        QWidget* feld = e->focusWidget();
        ASSERT_TRUE(feld) << int(art);
        QTest::keyClick(feld, Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(TEditorBasis::Offen(art)) << "F2 commits and closes the sheet, kind " << int(art);
        ASSERT_EQ(antworten_->count(), 1) << "F2 ran, kind " << int(art);
        EXPECT_EQ(antworten_->requests()[0].text, fields::Meldungen(77, 79));
        EXPECT_TRUE(f->Satz().Gespeichert);
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// The pipe sheet with an outlet size chosen and no schedule fills inner
// diameter and wall from the pipe table's first row for the size at the
// position's rating: PN 40 at DN 50 is 60.3 x 2.9 (EN 10220), Class 300
// (a PN of 50) at DN 100 is the STD wall of 4", a PN of 30 takes PN 40.
TEST_F(Blaetter, PipeSheetWithoutScheduleTakesThePositionsRating)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    struct Fall {
        int pnEinheit;
        const char* pn;
        const char* dn;
        const char* di;
        const char* s;
    } const faelle[] = {
        {0, "40", "50", "54.5", "2.9"},
        {0, "30", "50", "54.5", "2.9"},
        {1, "50", "100", "102.26", "6.02"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.pn);
        f->Satz().pn_ui = c.pnEinheit;
        f->Satz().dn2_ui = 0;
        f->Satz().Rohrtyp = 0;
        editors::Dateiwerte(*f).pn_v = QString::fromLatin1(c.pn);
        editors::Dateiwerte(*f).schedule.clear();
        // Nothing of the case before: the pipe rows start empty.
        editors::SetzeZelle(f->rohrdagrid, 1, 6, QString());
        editors::SetzeZelle(f->rohrdagrid, 1, 7, QString());
        f->Satz().Zellen().RohrDi = 0;
        f->Satz().Zellen().RohrWs = 0;
        f->OeffneEditor(EditorArt::Rohr);
        auto* blatt = qobject_cast<editors::Trohrdaform*>(aktiv(EditorArt::Rohr));
        ASSERT_TRUE(blatt);
        const int i = blatt->dnr2cbox->findText(QString::fromLatin1(c.dn));
        ASSERT_GE(i, 0) << c.dn;
        blatt->dnr2cbox->setCurrentIndex(i);
        emit blatt->dnr2cbox->activated(i);
        EXPECT_EQ(fields::ParseFloatText(blatt->diedit->text()), fields::ParseFloatText(c.di));
        EXPECT_EQ(fields::ParseFloatText(blatt->wsedit->text()), fields::ParseFloatText(c.s));
        schliessen(blatt);
    }
    EXPECT_EQ(antworten_->count(), 0);
}

} // namespace
