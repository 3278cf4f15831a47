// The medium data sheet driven through its widgets offscreen: rows by
// state, the computed-data flags, the Enter walk on to the next case and to
// the valve sizing.
#include "editors/blatt_medium.h"
#include "editors/blatt_prozess.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "editors/widgets.h"

#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "support/positionsfenster_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sheets;
using platform::ModalResult;

namespace {

class MediumblattTest : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        editors::RegistriereProzessblatt();
        editors::RegistriereMediumblatt();
        NeuePosition({.zustand = 0});
    }
    template <class T = QLineEdit>
    T* w(editors::TEditorBasis* s, const QString& name)
    {
        T* x = s->findChild<T*>(name);
        EXPECT_NE(x, nullptr) << name.toStdString();
        return x;
    }
    void tippe(editors::TEditorBasis* s, const QString& name, const QString& text, Qt::Key taste)
    {
        QLineEdit* e = w(s, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, taste);
    }
};

TEST_F(MediumblattTest, RowsFollowTheStateOfMatter)
{
    struct Fall {
        int zustand;
        QStringList zeilen; // labels shown, top to bottom
        int dichteEinheiten;
        bool molmasse; // the density combo offers g/mol
    };
    const Fall faelle[] = {
        {0, {"dichtelabel", "pvlabel", "pclabel", "nylabel"}, 4, false},
        {1, {"dichtelabel", "kappalabel", "nylabel"}, 4, false}, // list of 5 without its fifth
        {2, {"dichtelabel", "kappalabel", "zlabel", "nylabel"}, 8, true},
    };
    const QStringList alle = {"dichtelabel", "pvlabel", "kappalabel", "pclabel", "zlabel", "nylabel"};
    for (const Fall& f : faelle) {
        Zustand(f.zustand);
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Medium);
        ASSERT_TRUE(s);
        std::vector<QLabel*> gezeigt;
        for (const QString& n : alle)
            if (QLabel* l = w<QLabel>(s, n); l->isVisible())
                gezeigt.push_back(l);
        std::sort(gezeigt.begin(), gezeigt.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        QStringList namen;
        for (QLabel* l : gezeigt)
            namen << l->objectName();
        EXPECT_EQ(namen, f.zeilen) << f.zustand;
        auto* c = w<QComboBox>(s, "dichteecbox");
        EXPECT_EQ(c->count(), f.dichteEinheiten) << f.zustand;
        EXPECT_EQ(c->findText(QStringLiteral("g/mol")) >= 0, f.molmasse) << f.zustand;
        EXPECT_EQ(w(s, "kappaedit2")->isVisible(), f.zustand != 0);
        EXPECT_EQ(w(s, "zedit3")->isVisible(), f.zustand == 2);
        s->Deaktivieren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(s);
    }
}

// A computation while the sheet is open shows in it at once; else the
// sheet's close would write its old (here empty) texts over the results.
TEST_F(MediumblattTest, ComputedDataReachAnOpenSheetAndOutliveItsClose)
{
    form->Satz().Mediumname = QStringLiteral("Water");
    form->Satz().MediumNr = 0;
    form->Satz().p1[1] = 10;
    form->Satz().t1[1] = 20;
    form->Satz().setgespeichert(true);
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Medium);
    ASSERT_TRUE(s);
    EXPECT_TRUE(w(s, "dichteedit1")->text().isEmpty());

    form->ComputeMediumProperties(nullptr, 1, false, 0, true);
    ASSERT_NEAR(form->Satz().rho[1], 998.2, 0.5);
    const QString dichte = editors::Zelle(form->meddagrid, 1, 1);
    const QString pv = editors::Zelle(form->meddagrid, 1, 2);
    EXPECT_EQ(dichte, fields::FormatiereSignifikant(form->Satz().rho[1]));
    EXPECT_EQ(w(s, "dichteedit1")->text(), dichte);
    EXPECT_EQ(w(s, "pvedit1")->text(), pv);
    EXPECT_TRUE(w(s, "dichteedit2")->text().isEmpty());
    // Showing the results is no edit: the computed flags stay as computed.
    const auto flags = form->Satz().MediumAusDatenbank;

    s->Deaktivieren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s);
    EXPECT_EQ(editors::Zelle(form->meddagrid, 1, 1), dichte);
    EXPECT_EQ(editors::Zelle(form->meddagrid, 1, 2), pv);
    EXPECT_EQ(form->Satz().MediumAusDatenbank, flags);
}

TEST_F(MediumblattTest, TypingInCaseTwoClearsOnlyItsComputedFlag)
{
    for (int k = 1; k <= 3; ++k)
        editors::SetzeZelle(form->meddagrid, k, 1, QStringLiteral("998"));
    form->Satz().MediumAusDatenbank = {true, true, true};
    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Medium);
    ASSERT_TRUE(s);
    EXPECT_EQ(form->Satz().MediumAusDatenbank, (std::array<bool, 3>{true, true, true}));
    tippe(s, QStringLiteral("dichteedit2"), QStringLiteral("990"), Qt::Key_Tab);
    EXPECT_EQ(form->Satz().MediumAusDatenbank, (std::array<bool, 3>{true, false, true}));
    EXPECT_FALSE(form->Satz().Gespeichert);
    s->Deaktivieren();
    EXPECT_EQ(editors::Zelle(form->meddagrid, 2, 1), QStringLiteral("990"));
}

TEST_F(MediumblattTest, EnterWalksTheRowsOfTheStateAndOnToTheNextCase)
{
    struct Fall {
        int zustand;
        QStringList weg; // case-1 edits Enter passes through
    };
    const Fall faelle[] = {
        {0, {"dichteedit1", "pvedit1", "pcedit1", "nyedit1"}},
        {1, {"dichteedit1", "kappaedit1", "nyedit1"}},
        {2, {"dichteedit1", "kappaedit1", "zedit1", "nyedit1"}},
    };
    for (const Fall& f : faelle) {
        Zustand(f.zustand);
        QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Medium);
        ASSERT_TRUE(s);
        w(s, f.weg.front())->setFocus();
        for (int i = 0; i + 1 < f.weg.size(); ++i) {
            QTest::keyClick(w(s, f.weg[i]), Qt::Key_Return);
            EXPECT_EQ(s->focusWidget(), w(s, f.weg[i + 1])) << f.zustand << " " << i;
        }
        tippe(s, QStringLiteral("nyedit1"), QStringLiteral("1.5"), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(s) << f.zustand;
        EXPECT_EQ(editors::Zelle(form->meddagrid, 1, f.zustand == 1 ? 3 : 4), QStringLiteral("1.5")) << f.zustand;
        editors::TEditorBasis* p = editors::TEditorBasis::Offen(editors::EditorArt::Prozess);
        ASSERT_NE(p, nullptr) << f.zustand;
        EXPECT_EQ(p->focusWidget(), p->findChild<QLineEdit*>(QStringLiteral("qedit2")));
        p->Deaktivieren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Enter in case 3's viscosity sizes the valve and opens the valve sheet;
// an unreadable viscosity stays with its message.
TEST_F(MediumblattTest, EnterInTheLastViscositySizesAndOpensTheValveSheet)
{
    form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
    form->Satz().Ventilbauart = QStringLiteral("STD");
    int geoeffnet = 0;
    bool mediumNochOffen = true;
    editors::RegistriereEditor(editors::EditorArt::VentilStd1, [&](editors::TPositionsfenster& f, QWidget* owner) -> editors::TEditorBasis* {
        ++geoeffnet;
        const auto offen = editors::TEditorBasis::OffeneVon(&f);
        mediumNochOffen = std::find(offen.begin(), offen.end(), editors::TEditorBasis::Offen(editors::EditorArt::Medium))
                          != offen.end();
        return new editors::TEditorBasis(f, editors::EditorArt::VentilStd1, owner);
    });
    editors::SetzeZelle(form->ergebnis1grid, 1, 0, QStringLiteral("stale"));

    QPointer<editors::TEditorBasis> s = OeffneBlatt(editors::EditorArt::Medium);
    ASSERT_TRUE(s);
    const int vorher = antworten.count();
    tippe(s, QStringLiteral("nyedit3"), QStringLiteral("zwei"), Qt::Key_Return);
    EXPECT_EQ(antworten.count() - vorher, 1);
    EXPECT_TRUE(form->Satz().Eingabefehler);
    EXPECT_EQ(s->focusWidget(), w(s, "nyedit3"));
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 0), QStringLiteral("stale"));

    tippe(s, QStringLiteral("nyedit3"), QStringLiteral("2"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s);
    EXPECT_EQ(editors::Zelle(form->meddagrid, 3, 4), QStringLiteral("2"));
    // F2 ran: with no process data entered, it says so and leaves the
    // results as they were.
    ASSERT_EQ(antworten.count() - vorher, 2);
    EXPECT_EQ(antworten.requests().back().text, fields::Meldungen(77, 79));
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 0), QStringLiteral("stale"));
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_FALSE(mediumNochOffen);
    EXPECT_EQ(form->venda1grid->currentRow(), 0);
    EXPECT_EQ(form->venda1grid->currentColumn(), 1);
}

} // namespace
