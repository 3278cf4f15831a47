// The process data sheet (and, where both behave alike, the medium data
// sheet) driven through its widgets offscreen.
#include "editors/blatt_medium.h"
#include "editors/blatt_prozess.h"
#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "positions/gitter.h"
#include "support/positionsfenster_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace sheets;
using platform::ModalResult;

namespace {

class ProzessblattTest : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        editors::RegistriereProzessblatt();
        editors::RegistriereMediumblatt();
        fields::Optionen().Datenuebernahme = true;
        NeuePosition({.zustand = 0});
    }

    template <class T = QLineEdit>
    T* w(editors::TEditorBasis* s, const char* name)
    {
        T* x = s->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    }
    // Types into an edit as the user does and leaves it with `taste`.
    void tippe(editors::TEditorBasis* s, const char* name, const QString& text, Qt::Key taste = Qt::Key_Tab)
    {
        QLineEdit* e = w(s, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, taste);
        // The exit of a field left by Tab runs once the focus change is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QString text(editors::TEditorBasis* s, const char* name) { return w(s, name)->text(); }
    // Whether message entry `eintrag` opened one of the messages shown
    // since the `ab`-th.
    bool gemeldet(int eintrag, int ab = 0) const
    {
        const auto& r = antworten.requests();
        for (std::size_t i = std::size_t(ab); i < r.size(); ++i)
            if (r[i].text.startsWith(QStringLiteral("M%1 ").arg(eintrag)))
                return true;
        return false;
    }
};

struct BlattFall {
    editors::EditorArt art;
    const char* edit;
    editors::TGitter* TForm1::*gitter;
};
const BlattFall kBlaetter[] = {
    {editors::EditorArt::Prozess, "qedit1", &TForm1::prodagrid},
    {editors::EditorArt::Medium, "dichteedit1", &TForm1::meddagrid},
};

TEST_F(ProzessblattTest, OpeningAndClosingUntouchedChangesNothing)
{
    for (const BlattFall& b : kBlaetter) {
        editors::SetzeZelle(form->prodagrid, 1, 1, QStringLiteral("12.5"));
        editors::SetzeZelle(form->prodagrid, 2, 2, QStringLiteral("10"));
        editors::SetzeZelle(form->meddagrid, 1, 1, QStringLiteral("998"));
        editors::SetzeZelle(form->meddagrid, 3, 4, QStringLiteral("1.01"));
        ErgebnisseAktuellUndGespeichert();
        QPointer<editors::TEditorBasis> s = OeffneBlatt(b.art);
        ASSERT_TRUE(s);
        w<QLineEdit>(s, b.edit)->setFocus();
        QTest::mouseClick(w<QPushButton>(s, "okbtn"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(s) << int(b.art);
        EXPECT_TRUE(form->Satz().Gespeichert) << int(b.art);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell()) << int(b.art);
        EXPECT_EQ(editors::Zelle(form->prodagrid, 1, 1), QStringLiteral("12.5"));
        EXPECT_EQ(editors::Zelle(form->meddagrid, 3, 4), QStringLiteral("1.01"));
        EXPECT_EQ(antworten.count(), 0);
    }
}

TEST_F(ProzessblattTest, UnreadableNumberKeepsTheSheetOpenUntilCorrected)
{
    for (const BlattFall& b : kBlaetter) {
        QPointer<editors::TEditorBasis> s = OeffneBlatt(b.art);
        ASSERT_TRUE(s);
        QLineEdit* e = w(s, b.edit);
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("1x2"));
        const int vorher = antworten.count();
        QTest::mouseClick(w<QPushButton>(s, "okbtn"), Qt::LeftButton);
        EXPECT_TRUE(s->close() == false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(s);
        EXPECT_TRUE(gemeldet(64));
        EXPECT_GE(antworten.count() - vorher, 1);
        EXPECT_TRUE(form->Satz().Eingabefehler);
        EXPECT_EQ(s->focusWidget(), e);

        e->setText(QStringLiteral("12"));
        QTest::mouseClick(w<QPushButton>(s, "okbtn"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(s);
        EXPECT_FALSE(form->Satz().Eingabefehler);
        EXPECT_EQ(editors::Zelle(form->*b.gitter, 1, 1), QStringLiteral("12"));
    }
}

// A popup over the field (its context menu, a list) or a switch to another
// window and back neither leaves the field nor enters it anew: what was
// typed before is still taken (or refused) when the sheet closes.
TEST_F(ProzessblattTest, APopupOverTheFieldKeepsWhatWasTyped)
{
    const struct {
        Qt::FocusReason grund;
        const char* getippt;
        bool fehler;
    } faelle[] = {
        {Qt::PopupFocusReason, "12", false},
        {Qt::ActiveWindowFocusReason, "12", false},
        {Qt::PopupFocusReason, "1x2", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.grund) << " " << f.getippt);
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
        ASSERT_TRUE(s);
        QLineEdit* e = w(s, "qedit1");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(f.getippt));
        for (QEvent::Type art : {QEvent::FocusOut, QEvent::FocusIn}) {
            QFocusEvent ereignis(art, f.grund);
            QCoreApplication::sendEvent(e, &ereignis);
        }
        const int vorher = antworten.count();
        QTest::mouseClick(w<QPushButton>(s, "okbtn"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gemeldet(64, vorher), f.fehler);
        if (f.fehler) {
            ASSERT_TRUE(s);
            e->setText(QStringLiteral("12"));
            QTest::mouseClick(w<QPushButton>(s, "okbtn"), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(s);
        EXPECT_EQ(editors::Zelle(form->prodagrid, 1, 1), QStringLiteral("12"));
        editors::SetzeZelle(form->prodagrid, 1, 1, QString());
        form->Satz().Eingabefehler = false;
    }
}

// Another window taking the activation commits the sheet once Qt has handed
// the activation over, not while it tells the windows of it (a box shown
// there runs its loop inside the hand-over): the field's error box comes
// after, and the sheet stays for the correction. Back in the sheet before
// the loop ran, the user has not left it: nothing is committed.
TEST_F(ProzessblattTest, LeavingTheSheetCommitsOnceTheActivationChangeIsDone)
{
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    QLineEdit* e = w(s, "qedit1");
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("1x2"));
    ASSERT_EQ(QApplication::activeWindow(), s.data());

    QApplication::setActiveWindow(form);
    EXPECT_EQ(antworten.count(), 0) << "no box inside the activation change";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_TRUE(gemeldet(64));
    ASSERT_TRUE(s);
    EXPECT_TRUE(form->Satz().Eingabefehler);

    e->setText(QStringLiteral("12"));
    form->Satz().Eingabefehler = false;
    QApplication::setActiveWindow(s);
    QApplication::setActiveWindow(form);
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(s) << "back in the sheet: nothing left";
    EXPECT_EQ(editors::Zelle(form->prodagrid, 1, 1), QString());
    EXPECT_EQ(antworten.count(), 1);
}

TEST_F(ProzessblattTest, P1ExitRunsItsChecksInOrderAndStopsAtTheFirstReport)
{
    struct Fall {
        const char* name;
        QString pv1, p2;       // medium pv and p2 of case 1 before typing
        int meldung;           // expected message entry, 0 none
        bool fehler;           // input-error flag afterwards
        bool kopiert;          // p1 copied into the empty cases 2 and 3
    };
    const Fall faelle[] = {
        {"plausible", {}, QStringLiteral("1"), 0, false, true},
        {"vapour pressure above p1", QStringLiteral("10"), QStringLiteral("1"), 218, false, false},
        {"p1 below p2", {}, QStringLiteral("8"), 69, true, false},
        {"p1 equal to p2", {}, QStringLiteral("5"), 0, false, true},
    };
    for (const Fall& f : faelle) {
        form->Satz().Eingabefehler = false;
        form->Satz().p1.fill(0);
        form->Satz().pv.fill(0);
        form->Satz().pv[1] = f.pv1.toDouble();
        for (int k = 1; k <= 3; ++k)
            for (int r = 1; r <= 4; ++r)
                editors::SetzeZelle(form->prodagrid, k, r, QString());
        editors::SetzeZelle(form->prodagrid, 1, 3, f.p2);
        form->Satz().p2[1] = f.p2.toDouble();
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
        ASSERT_TRUE(s);
        const int vorher = antworten.count();
        // Tab leaves for case 2's edit: the pair of case 1 is left.
        tippe(s, "p1edit1", QStringLiteral("5"));
        EXPECT_EQ(antworten.count() - vorher, f.meldung ? 1 : 0) << f.name;
        if (f.meldung) {
            EXPECT_TRUE(gemeldet(f.meldung, vorher)) << f.name;
        }
        EXPECT_EQ(form->Satz().Eingabefehler, f.fehler) << f.name;
        EXPECT_EQ(text(s, "p1edit3"), f.kopiert ? QStringLiteral("5") : QString()) << f.name;
        form->Satz().Eingabefehler = false;
        delete s.data();
    }
}

TEST_F(ProzessblattTest, P1BelowP2WhileStillOnThePairWaitsThenBlocksClosingWithItsMessage)
{
    editors::SetzeZelle(form->prodagrid, 1, 3, QStringLiteral("8"));
    form->Satz().p2[1] = 8;
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    tippe(s, "p1edit1", QStringLiteral("5"), Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), w(s, "p2edit1"));
    EXPECT_TRUE(form->Satz().Eingabefehler);
    EXPECT_EQ(antworten.count(), 0);
    EXPECT_FALSE(s->close());
    EXPECT_TRUE(gemeldet(69));
    EXPECT_EQ(s->focusWidget(), w(s, "p1edit1"));
}

TEST_F(ProzessblattTest, CaseOneP1IsCopiedAndRefreshesTheMediumOfEqualCases)
{
    form->Satz().Mediumname = QStringLiteral("Water");
    form->Satz().MediumNr = 0;
    fields::Optionen().Kategoriemodus[4] = 2;
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    tippe(s, "t1edit3", QStringLiteral("80"));
    tippe(s, "t1edit1", QStringLiteral("20"));
    EXPECT_EQ(text(s, "t1edit2"), QStringLiteral("20"));
    EXPECT_EQ(text(s, "t1edit3"), QStringLiteral("80"));
    tippe(s, "p1edit1", QStringLiteral("10"), Qt::Key_Return);
    EXPECT_EQ(text(s, "p1edit2"), QStringLiteral("10"));
    EXPECT_EQ(text(s, "p1edit3"), QStringLiteral("10"));
    // Cases 1 and 2 (p1 and t1 as case 1) are computed; case 3 is not.
    EXPECT_NEAR(fields::ParseFloatText(editors::Zelle(form->meddagrid, 1, 1)), 998.5, 1.0);
    EXPECT_EQ(editors::Zelle(form->meddagrid, 2, 1), editors::Zelle(form->meddagrid, 1, 1));
    EXPECT_EQ(editors::Zelle(form->meddagrid, 3, 1), QString());
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(ProzessblattTest, P1UnitChangeKeepsAnAbsoluteP2GivenAsADifference)
{
    form->Satz().p2_ui = 4; // delta
    editors::SetzeZelle(form->prodagrid, 1, 2, QStringLiteral("10"));
    editors::SetzeZelle(form->prodagrid, 1, 3, QStringLiteral("2"));
    form->Satz().p1[1] = 10;
    form->Satz().p2[1] = 2;
    ErgebnisseAktuellUndGespeichert();
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    auto* c = w<QComboBox>(s, "p1ecbox");
    c->setFocus();
    c->setCurrentIndex(2); // psi(a)
    const double psi = 14.5038;
    EXPECT_NEAR(fields::ParseFloatText(text(s, "p1edit1")), 10 * psi, 0.01);
    // Absolute p2 stays 8 bar(a): the difference is 2 bar in psi.
    EXPECT_NEAR(fields::ParseFloatText(text(s, "p2edit1")), 2 * psi, 0.01);
    EXPECT_NEAR(form->Satz().p2[1], 2 * psi, 0.01);
    EXPECT_EQ(form->Satz().p1_ui, 2);
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell()); // a unit is no new input
}

// A unit change converts every case that has what the conversion needs and
// reports the others, whose numbers stay and count in the new unit from then
// on. The unit the position keeps, the combo, the sheet's caption and the
// values agree when each message comes (every conversion is written before
// the first one) and after the commit, where the grid's caption names the
// unit too. Each message is answered by a box that takes the activation, as
// a real one does; the sheet stays open under it.
TEST_F(ProzessblattTest, UnitChangeConvertsEveryCaseItCanAndTheCaptionNamesTheUnit)
{
    // p1 5 bar(a) and t1 20 °C in every case; the gas ratio to the normal
    // state (p1 * 273 / 1.013 / T1 / Z).
    const double normVerhaeltnis = 5.0 * 273.0 / 1.013 / 293.15;
    const auto druckUndTemperatur = [](TForm1& f, int k) {
        editors::SetzeZelle(f.prodagrid, k, 2, QStringLiteral("5"));
        editors::SetzeZelle(f.prodagrid, k, 4, QStringLiteral("20"));
        f.Satz().p1[k] = 5;
        f.Satz().t1[k] = 20;
    };
    const auto dichte = [](TForm1& f, int k, double rho) {
        editors::SetzeZelle(f.meddagrid, k, 1, fields::FloatToDisplayText(rho));
        f.Satz().rho[k] = rho;
    };
    struct Paar {
        const char* name;
        editors::EditorArt art;
        const char* system;
        int zustand;
        const char* combo;
        const char* label;
        int gitterZeile;     // the row of the summary grid whose caption names the unit
        int valves::TVentilPosition::*ui;     // the unit index the position keeps
        fields::FallWerte valves::TVentilPosition::*werte; // and the values
        int alt, neu;
        const char* edit;    // its three edits hold "100"
        std::size_t liste;   // unit list of the combo
        std::size_t labels;  // caption list of the row
        // Case k set up with or without what its conversion needs.
        std::function<void(TForm1&, int, bool)> daten;
        double wert;         // 100 in the old unit, in the new one
        int meldung;         // first message entry of case 1; cases 2, 3 follow by `schritt`
        int schritt;
    };
    const Paar paare[] = {
        {"liquid m3/h -> kg/h", editors::EditorArt::Prozess, "SI", 0, "qecbox", "qlabel", 1, &valves::TVentilPosition::q_ui, &valves::TVentilPosition::q, 0, 1, "qedit", 0,
         6, [&](TForm1& f, int k, bool da) { if (da) dichte(f, k, 1000); }, 100000, 43, 3},
        {"liquid kg/h -> m3/h", editors::EditorArt::Prozess, "SI", 0, "qecbox", "qlabel", 1, &valves::TVentilPosition::q_ui, &valves::TVentilPosition::q, 1, 0, "qedit", 0,
         6, [&](TForm1& f, int k, bool da) { if (da) dichte(f, k, 1000); }, 0.1, 43, 3},
        {"liquid gpm -> lb/hr (US)", editors::EditorArt::Prozess, "US", 0, "qecbox", "qlabel", 1, &valves::TVentilPosition::q_ui, &valves::TVentilPosition::q, 0, 1,
         "qedit", 3, 6, [&](TForm1& f, int k, bool da) { if (da) dichte(f, k, 62.4); },
         100 * 0.2271178741766977 * 62.4 * 35.31, 43, 3},
        {"vapour kg/h -> m3/h", editors::EditorArt::Prozess, "SI", 1, "qecbox", "qlabel", 1, &valves::TVentilPosition::q_ui, &valves::TVentilPosition::q, 0, 1, "qedit", 1,
         7, [&](TForm1& f, int k, bool da) { if (da) dichte(f, k, 0.2); }, 20, 43, 3},
        {"gas m3/h(N) -> m3/h", editors::EditorArt::Prozess, "SI", 2, "qecbox", "qlabel", 1, &valves::TVentilPosition::q_ui, &valves::TVentilPosition::q, 0, 1, "qedit", 2,
         8,
         [&](TForm1& f, int k, bool da) {
             druckUndTemperatur(f, k);
             if (da)
                 dichte(f, k, 1.2);
         },
         100 / normVerhaeltnis, 106, 3},
        {"gas density kg/m3(N) -> kg/m3", editors::EditorArt::Medium, "SI", 2, "dichteecbox", "dichtelabel", 1,
         &valves::TVentilPosition::rho_ui, &valves::TVentilPosition::rho, 0, 1, "dichteedit", 11, 19,
         [&](TForm1& f, int k, bool da) {
             druckUndTemperatur(f, k);
             if (da) {
                 editors::SetzeZelle(f.meddagrid, k, 3, QStringLiteral("0.98"));
                 f.Satz().z[k] = 0.98;
             }
         },
         100 * normVerhaeltnis / 0.98, 52, 4},
        {"liquid viscosity mm2/s -> mPas", editors::EditorArt::Medium, "SI", 0, "nyecbox", "nylabel", 4, &valves::TVentilPosition::ny_ui, &valves::TVentilPosition::ny,
         0, 1, "nyedit", 29, 31, [&](TForm1& f, int k, bool da) { if (da) dichte(f, k, 800); }, 80, 43, 3},
    };
    using Da = std::array<bool, 3>;
    const Da muster[] = {{true, true, true}, {false, false, false}, {true, true, false}, {false, true, false}};
    // Leaving a case-1 field would copy it into empty cases.
    fields::Optionen().Datenuebernahme = false;

    for (const Paar& p : paare)
        for (const Da& da : muster) {
            SCOPED_TRACE(std::string(p.name) + ", data in cases " + std::to_string(da[0]) + std::to_string(da[1])
                         + std::to_string(da[2]));
            form->Satz().SetzeEinheitensystem(QLatin1String(p.system));
            Zustand(p.zustand);
            form->Satz().q_ui = form->Satz().rho_ui = form->Satz().ny_ui = 0;
            form->Satz().*p.ui = p.alt;
            form->Satz().CaptionProcessGrid();
            for (editors::TGitter* g : {form->prodagrid, form->meddagrid})
                for (int k = 1; k <= 3; ++k)
                    for (int r = 1; r <= 4; ++r)
                        SetzeZelle(g, k, r, QString());
            for (fields::FallWerte* v : {&form->Satz().q, &form->Satz().p1, &form->Satz().t1, &form->Satz().rho, &form->Satz().z, &form->Satz().ny})
                v->fill(0);
            for (int k = 1; k <= 3; ++k) {
                p.daten(*form, k, da[std::size_t(k - 1)]);
                editors::SetzeZelle(p.art == editors::EditorArt::Prozess ? form->prodagrid : form->meddagrid, k, p.gitterZeile,
                           QStringLiteral("100"));
                (form->Satz().*p.werte)[k] = 100;
            }
            QPointer<editors::TEditorBasis> s = OeffneBlatt(p.art);
            ASSERT_TRUE(s);
            auto* c = w<QComboBox>(s, p.combo);
            const QString einheit = fields::UnitLists[p.liste].value(p.neu);
            const QString beschriftung = fields::UnitLists[p.labels].value(p.neu);
            const auto erwartet = [&](int k) {
                return da[std::size_t(k - 1)] ? fields::FloatToDisplayText(p.wert) : QStringLiteral("100");
            };
            const auto editName = [&](int k) { return std::string(p.edit) + std::to_string(k); };
            const auto stimmt = [&](const char* wann) {
                SCOPED_TRACE(wann);
                EXPECT_EQ(form->Satz().*p.ui, p.neu);
                EXPECT_EQ(c->currentIndex(), p.neu);
                EXPECT_EQ(w<QLabel>(s, p.label)->text(), beschriftung);
                for (int k = 1; k <= 3; ++k) {
                    const QString t = text(s, editName(k).c_str());
                    EXPECT_NEAR(fields::ParseFloatText(t) / fields::ParseFloatText(erwartet(k)), 1.0, 1e-5)
                        << k << ": " << t.toStdString();
                }
            };

            // The position window's grid hears of every cell the commit
            // writes (its caption names the new unit): none while a message
            // is up, the sheet has not been left.
            positions::Gitter& tabelle =
                (p.art == editors::EditorArt::Prozess ? form->prodagrid : form->meddagrid)->Tabelle();
            int geschrieben = 0;
            struct Abo {
                positions::Gitter& t;
                int n;
                ~Abo() { t.Abbestellen(n); }
            };
            const Abo abo{tabelle, tabelle.Abonnieren([&geschrieben](int, int) { ++geschrieben; })};

            // Each box takes the activation from the sheet and gives it back.
            std::vector<int> gemeldeteFaelle;
            QWidget box;
            const platform::MessageAnswerer vorher =
                platform::setMessageAnswerer([&](const platform::MessageRequest& r) {
                    for (int k = 1; k <= 3; ++k)
                        if (r.text.startsWith(QStringLiteral("M%1 ").arg(p.meldung + p.schritt * (k - 1))))
                            gemeldeteFaelle.push_back(k);
                    box.show();
                    box.activateWindow();
                    (void)QTest::qWaitForWindowActive(&box);
                    box.hide();
                    if (!s || !s->isVisible()) {
                        ADD_FAILURE() << "the sheet closed under its message";
                        return ModalResult::OK;
                    }
                    EXPECT_EQ(geschrieben, 0);
                    stimmt("while a message is up");
                    s->activateWindow();
                    (void)QTest::qWaitForWindowActive(s);
                    return ModalResult::OK;
                });
            c->setFocus();
            c->setCurrentIndex(p.neu);
            platform::setMessageAnswerer(vorher);
            ASSERT_TRUE(s && s->isVisible());

            std::vector<int> ohneDaten;
            for (int k = 1; k <= 3; ++k)
                if (!da[std::size_t(k - 1)])
                    ohneDaten.push_back(k);
            EXPECT_EQ(gemeldeteFaelle, ohneDaten);
            stimmt("after the change");

            EXPECT_TRUE(s->Deaktivieren());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(form->Satz().*p.ui, p.neu);
            editors::TGitter* g = p.art == editors::EditorArt::Prozess ? form->prodagrid : form->meddagrid;
            EXPECT_TRUE(Zelle(g, 0, p.gitterZeile).contains(u'[' + einheit + u']'))
                << Zelle(g, 0, p.gitterZeile).toStdString();
            for (int k = 1; k <= 3; ++k) {
                EXPECT_NEAR(fields::ParseFloatText(Zelle(g, k, p.gitterZeile)) / fields::ParseFloatText(erwartet(k)),
                            1.0, 1e-5)
                    << k;
                EXPECT_NEAR((form->Satz().*p.werte)[k] / fields::ParseFloatText(erwartet(k)), 1.0, 1e-5) << k;
            }
        }
}

TEST_F(ProzessblattTest, HeadThreeDroppedOnHeadOneCopiesCaseThree)
{
    for (int r = 1; r <= 4; ++r)
        editors::SetzeZelle(form->prodagrid, 3, r, QString::number(r * 10 + 5));
    editors::SetzeZelle(form->prodagrid, 3, 2, QStringLiteral("9"));
    editors::SetzeZelle(form->prodagrid, 3, 3, QStringLiteral("3"));
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    QLabel* kopf1 = w<QLabel>(s, "Label1");
    QMimeData daten;
    daten.setData(QString::fromLatin1(editors::kFallSpalteMime), "3");
    const QPointF p(kopf1->width() / 2.0, kopf1->height() / 2.0);
    QDragEnterEvent enter(p.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(kopf1, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(kopf1, &drop);
    EXPECT_EQ(text(s, "qedit1"), QStringLiteral("15"));
    EXPECT_EQ(text(s, "p1edit1"), QStringLiteral("9"));
    EXPECT_EQ(text(s, "p2edit1"), QStringLiteral("3"));
    EXPECT_EQ(text(s, "t1edit1"), QStringLiteral("45"));
    // The case-1 exits ran: the values are read and copied on.
    EXPECT_EQ(form->Satz().q[1], 15);
    EXPECT_EQ(form->Satz().t1[1], 45);
    EXPECT_EQ(text(s, "qedit2"), QStringLiteral("15"));
    // A head is not dropped on itself.
    QMimeData selbst;
    selbst.setData(QString::fromLatin1(editors::kFallSpalteMime), "1");
    QDragEnterEvent selbstEnter(p.toPoint(), Qt::CopyAction, &selbst, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(kopf1, &selbstEnter);
    EXPECT_FALSE(selbstEnter.isAccepted());
}

// Keys typed into whatever field holds the focus, as a user types without
// looking: a field the keyboard walks into (Tab, Shift+Tab, Enter) offers its
// whole text to be typed over, also when the exit of the field before it has
// just copied case 1 into it.
TEST_F(ProzessblattTest, KeysTypedThroughTheCasesReplaceWhatWasThere)
{
    struct Weg {
        const char* name;
        const char* p1Fall1; // in the grid before the sheet opens
        const char* start;
        std::vector<std::pair<const char*, Qt::Key>> tasten; // text, then key
        std::vector<std::pair<const char*, const char*>> erwartet;
    };
    const Weg wege[] = {
        {"tab after the copy", "", "qedit1", {{"50", Qt::Key_Tab}, {"30", Qt::Key_Tab}, {"20", Qt::Key_Tab}},
         {{"qedit1", "50"}, {"qedit2", "30"}, {"qedit3", "20"}}},
        {"tab after the copy of p1", "", "p1edit1", {{"12", Qt::Key_Tab}, {"13", Qt::Key_Tab}},
         {{"p1edit1", "12"}, {"p1edit2", "13"}, {"p1edit3", "12"}}},
        {"enter onto a filled field", "4", "qedit1", {{"5", Qt::Key_Return}, {"9", Qt::Key_Tab}},
         {{"qedit1", "5"}, {"p1edit1", "9"}}},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 4; ++r)
                editors::SetzeZelle(form->prodagrid, c, r, QString());
        form->Satz().q.fill(0);
        form->Satz().p1.fill(0);
        editors::SetzeZelle(form->prodagrid, 1, 2, QString::fromLatin1(weg.p1Fall1));
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
        ASSERT_TRUE(s);
        w(s, weg.start)->setFocus();
        for (const auto& [tippen, taste] : weg.tasten) {
            QWidget* fokus = s->focusWidget();
            ASSERT_TRUE(fokus);
            QTest::keyClicks(fokus, QString::fromLatin1(tippen));
            QTest::keyClick(s->focusWidget(), taste);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
        for (const auto& [name, wert] : weg.erwartet)
            EXPECT_EQ(text(s, name), QString::fromLatin1(wert)) << name;
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProzessblattTest, EnterWalksTheCaseAndOnToTheMediumSheet)
{
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    tippe(s, "qedit2", QStringLiteral("4"), Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), w(s, "p1edit2"));
    tippe(s, "p1edit2", QStringLiteral("6"), Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), w(s, "p2edit2"));
    tippe(s, "p2edit2", QStringLiteral("2"), Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), w(s, "t1edit2"));
    tippe(s, "t1edit2", QStringLiteral("30"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s);
    EXPECT_EQ(editors::Zelle(form->prodagrid, 2, 4), QStringLiteral("30"));
    editors::TEditorBasis* m = editors::TEditorBasis::Offen(editors::EditorArt::Medium);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(form->meddagrid->currentColumn(), 2);
    EXPECT_EQ(m->focusWidget(), m->findChild<QLineEdit*>(QStringLiteral("dichteedit2")));
}

} // namespace

namespace {

TEST_F(ProzessblattTest, AnEditDroppedOnAnotherGivesItsTextAndRunsItsExit)
{
    editors::SetzeZelle(form->prodagrid, 3, 4, QStringLiteral("55"));
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    auto lassen = [&](const char* von, const char* nach) {
        QLineEdit* ziel = w(s, nach);
        QMimeData daten;
        daten.setText(QStringLiteral("ignored"));
        daten.setData(QString::fromLatin1(editors::kFallFeldMime), QByteArray(von));
        const QPoint p(ziel->width() / 2, ziel->height() / 2);
        QDragEnterEvent enter(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(p), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &drop);
        return true;
    };
    EXPECT_TRUE(lassen("t1edit3", "t1edit1"));
    EXPECT_EQ(text(s, "t1edit1"), QStringLiteral("55"));
    EXPECT_EQ(form->Satz().t1[1], 55);                             // read by the exit
    EXPECT_EQ(text(s, "t1edit2"), QStringLiteral("55"));    // and copied on
    EXPECT_FALSE(lassen("t1edit1", "t1edit1"));
    EXPECT_FALSE(lassen("keinfeld", "t1edit2"));
}

} // namespace

namespace {

// Steam below saturation: an empty t1 gets the saturation temperature
// silently, an entered one is raised with a message.
TEST_F(ProzessblattTest, SteamInletTemperatureIsRaisedToSaturation)
{
    form->Satz().Lauf.WirdGeladen = true;
    form->Satz().SetzeZustand(1);
    form->Satz().Lauf.WirdGeladen = false;
    form->Satz().Mediumname = QStringLiteral("Steam");
    form->Satz().MediumNr = 1;
    fields::Optionen().Kategoriemodus[4] = 2;
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
    ASSERT_TRUE(s);
    const int vorher = antworten.count();
    tippe(s, "p1edit1", QStringLiteral("10"), Qt::Key_Return); // bar(a)
    EXPECT_EQ(antworten.count(), vorher);
    EXPECT_NEAR(fields::ParseFloatText(text(s, "t1edit1")), 179.88, 0.02);

    tippe(s, "t1edit1", QStringLiteral("150"));
    EXPECT_TRUE(gemeldet(218, vorher));
    EXPECT_NEAR(form->Satz().t1[1], 179.88, 0.02);
    EXPECT_EQ(text(s, "t1edit1"), text(s, "t1edit2"));
    // Above saturation nothing is said or changed.
    const int danach = antworten.count();
    tippe(s, "t1edit1", QStringLiteral("250"));
    EXPECT_EQ(antworten.count(), danach);
    EXPECT_EQ(form->Satz().t1[1], 250);
}

// A change of state while the process sheet is open (a check of one of its
// fields may make one): the flow typed into the sheet and not yet committed
// counts, the sheet's unit combo offers the new state's units on the unit
// the position keeps, a flow whose unit the new state lacks is emptied in
// the sheet too, and the sheet's write-back keeps that unit.
TEST_F(ProzessblattTest, StateChangeUnderTheOpenSheetKeepsItsFlowUnit)
{
    struct Fall {
        int alt, qui;
        const char* fluss; // typed into qedit1
        int neu, erwartetQui;
        bool geleert;
    };
    const Fall faelle[] = {
        {0, 1, "5", 2, 2, false}, // liquid kg/h -> gas kg/h
        {2, 0, "5", 0, 0, true},  // gas m3/h(N) -> liquid: no such unit
        {1, 2, "", 0, 0, false},  // no flow: the first unit
    };
    const std::size_t system = form->Satz().Einheitensystem == u"SI" ? 0 : 3;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.alt) + "->" + std::to_string(f.neu));
        Zustand(f.alt);
        form->Satz().q_ui = f.qui;
        for (int k = 1; k <= 3; ++k)
            editors::SetzeZelle(form->prodagrid, k, 1, QString());
        form->Satz().q.fill(0);
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
        ASSERT_TRUE(s);
        QLineEdit* q1 = w(s, "qedit1");
        q1->setFocus();
        QTest::keyClicks(q1, QLatin1String(f.fluss));

        form->Satz().SetzeZustand(f.neu);
        EXPECT_EQ(form->Satz().q_ui, f.erwartetQui);
        auto* c = w<QComboBox>(s, "qecbox");
        QStringList angeboten;
        for (int i = 0; i < c->count(); ++i)
            angeboten << c->itemText(i);
        EXPECT_EQ(angeboten, fields::UnitLists[system + std::size_t(f.neu)]);
        EXPECT_EQ(c->currentIndex(), f.erwartetQui);
        EXPECT_EQ(w<QLabel>(s, "qlabel")->text(), fields::UnitLists[6 + std::size_t(f.neu)].value(f.erwartetQui));
        EXPECT_EQ(q1->text(), f.geleert ? QString() : QLatin1String(f.fluss));

        EXPECT_TRUE(s->Deaktivieren());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form->Satz().q_ui, f.erwartetQui);
        EXPECT_EQ(editors::Zelle(form->prodagrid, 1, 1), f.geleert ? QString() : QLatin1String(f.fluss));
    }
}

// What a field takes at entry and what it refuses with which message. A
// value the entry has no rule against (a negative p2, a flow of 0) is taken
// as typed: F2 names it. Water at a point outside the range of its
// formulation gets no medium data and a message saying so.
TEST_F(ProzessblattTest, EntryChecksOfTheProcessAndMediumFields)
{
    struct Fall {
        const char* name;
        editors::EditorArt art;
        const char* feld;
        const char* wert;
        const char* meldung; // the start of the message, null: taken without one
    };
    const Fall faelle[] = {
        {"unreadable p1", editors::EditorArt::Prozess, "p1edit1", "1x2", "M64 "},
        {"p2 above p1", editors::EditorArt::Prozess, "p2edit1", "12", "M69 "},
        {"p2 equal to p1", editors::EditorArt::Prozess, "p2edit1", "10.01", nullptr},
        {"p2 -5 bar(a)", editors::EditorArt::Prozess, "p2edit1", "-5", nullptr},
        {"flow 0", editors::EditorArt::Prozess, "qedit1", "0", nullptr},
        {"p1 99999 bar(a), water", editors::EditorArt::Prozess, "p1edit1", "99999", "T1298"},
        {"t1 -300 degC, water", editors::EditorArt::Prozess, "t1edit1", "-300", "T1298"},
        {"p1 200 bar(a), water", editors::EditorArt::Prozess, "p1edit1", "200", nullptr},
        {"vapour pressure above p1", editors::EditorArt::Medium, "pvedit1", "10.5", "M218 "},
    };
    form->Satz().Mediumname = QStringLiteral("Wasser");
    form->Satz().MediumNr = 0;
    fields::Optionen().Kategoriemodus[4] = 2; // medium data always computed
    fields::Optionen().Datenuebernahme = false; // case 1 alone
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Case 1 at 10 bar(a) to 5 bar(a), 20 degC, with its water data.
        const char* prozess[] = {"10", "10", "5", "20"};
        for (int r = 1; r <= 4; ++r)
            editors::SetzeZelle(form->prodagrid, 1, r, QLatin1String(prozess[r - 1]));
        form->Satz().q[1] = 10;
        form->Satz().p1[1] = 10;
        form->Satz().p2[1] = 5;
        form->Satz().t1[1] = 20;
        form->Satz().p1_ui = form->Satz().p2_ui = form->Satz().t1_ui = form->Satz().pv_ui = 0;
        form->Satz().Eingabefehler = false;
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Prozess);
        ASSERT_TRUE(s);
        tippe(s, "p1edit1", QStringLiteral("10.01")); // the medium data of the point
        if (f.art != editors::EditorArt::Prozess) {
            ASSERT_TRUE(s->Deaktivieren());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            s = OeffneBlatt(f.art);
            ASSERT_TRUE(s);
        }
        ASSERT_GT(form->Satz().rho[1], 990);
        const int vorher = antworten.count();
        tippe(s, f.feld, QLatin1String(f.wert));
        QStringList neu;
        for (std::size_t i = std::size_t(vorher); i < antworten.requests().size(); ++i)
            neu << antworten.requests()[i].text;
        if (f.meldung) {
            ASSERT_EQ(neu.size(), 1) << neu.join(QStringLiteral(" / ")).toStdString();
            EXPECT_TRUE(neu.front().startsWith(QLatin1String(f.meldung))) << neu.front().toStdString();
        } else {
            EXPECT_TRUE(neu.isEmpty()) << neu.join(QStringLiteral(" / ")).toStdString();
            EXPECT_FALSE(form->Satz().Eingabefehler);
            EXPECT_EQ(text(s, f.feld), QLatin1String(f.wert));
        }
        if (QLatin1String(f.meldung ? f.meldung : "") == QLatin1String("T1298")) {
            // Nothing of the formulation stays for that point.
            EXPECT_EQ(form->Satz().rho[1], 0);
            EXPECT_EQ(form->Satz().pv[1], 0);
            EXPECT_TRUE(editors::Zelle(form->meddagrid, 1, 1).isEmpty());
            EXPECT_TRUE(editors::Zelle(form->meddagrid, 1, 2).isEmpty());
        }
        form->Satz().Eingabefehler = false;
        s->Deaktivieren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (s) {
            s->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
