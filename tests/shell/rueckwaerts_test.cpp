// F5 and F6 in the real main window: the flow, or the outlet pressure, of
// every complete case of the active position from its valve's Kvs, as the
// recalculation gives it on the same position; without a position neither
// command acts.
#include "hauptfenster_fixture.h"

#include "fields/felder.h"
#include "fields/zahltexte.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "valves/dimensionierung.h"
#include "valves/faelle.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <array>

namespace {

class Rueckwaerts : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        RechenbibliothekLaden();
        main_->show();
        aktivieren();
    }

    void aktivieren()
    {
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }

    // The water fixture (Kvs 10, three cases) opened and sized.
    sheets::TForm1* bemessen()
    {
        const int vorher = static_cast<int>(main_->mdiArea()->subWindowList().size());
        EXPECT_TRUE(main_->LoadPositionFile(
            QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"), false));
        sheets::TForm1* f = main_->AktivesFenster();
        EXPECT_EQ(main_->mdiArea()->subWindowList().size(), vorher + 1);
        if (!f)
            return nullptr;
        // The file shows the catalog's "DN 25", which gives the library no
        // size; a size typed as a number does.
        editors::SetzeZelle(f->venda1grid, 1, 2, QStringLiteral("25"));
        main_->aktion(QStringLiteral("ventilberechnen1"))->trigger();
        EXPECT_TRUE(f && f->Satz().VentilErgebnisseAktuell());
        return f;
    }

    // The recalculation called directly on a position, with what the
    // window offers it.
    static void direkt(sheets::TForm1& f, int modus)
    {
        valves::NachrechnenDienste d;
        d.SetzeDllWerte = [&f] { f.Satz().Ventil->MacheAlle(fields::FeldOperation::SetzeDllWerte); };
        d.Vollstaendig = [&f](int fall, int m) {
            bool leer = false;
            return valves::ProzessdatenVollstaendig(f.Satz(), m, fall, true, leer, f)
                   && valves::MediumdatenVollstaendig(f.Satz(), fall, true, f);
        };
        d.Zelle = [&f](int fall, int zeile, const QString& text) {
            editors::SetzeZelle(f.prodagrid, fall, zeile, text);
        };
        valves::RecalculateFlowOrDeltaP(f.Satz(), f.Satz().Zellen(), modus, d);
    }

    void schliessen(sheets::TForm1* f)
    {
        f->Satz().setgespeichert(true);
        f->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QAction* a(const char* name) const { return main_->aktion(QString::fromLatin1(name)); }
};

TEST_F(Rueckwaerts, FlowAndOutletPressureFromTheKvs)
{
    struct Fall {
        const char* name;
        int modus;          // 1 flow, 2 outlet pressure
        Qt::Key taste;      // the key, or
        const char* befehl; // the menu item
    };
    const Fall faelle[] = {
        {"F5", 1, Qt::Key_F5, nullptr},
        {"flow from the menu", 1, Qt::Key_unknown, "Durchflu1"},
        {"F6", 2, Qt::Key_F6, nullptr},
        {"outlet pressure from the menu", 2, Qt::Key_unknown, "deltap1"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        sheets::TForm1* befehl = bemessen();
        sheets::TForm1* vergleich = bemessen();
        ASSERT_TRUE(befehl && vergleich);
        const std::array<double, 4> q = {0, befehl->Satz().q[1], befehl->Satz().q[2], befehl->Satz().q[3]};
        const std::array<double, 4> p2 = {0, befehl->Satz().p2[1], befehl->Satz().p2[2], befehl->Satz().p2[3]};
        const int vorher = antworten_->count();
        direkt(*vergleich, fall.modus);
        const int meldungen = antworten_->count() - vorher;

        main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(befehl->parentWidget()));
        ASSERT_EQ(main_->AktivesFenster(), befehl);
        befehl->Satz().setgespeichert(true);
        aktivieren();
        ASSERT_TRUE(a(fall.modus == 1 ? "Durchflu1" : "deltap1")->isEnabled());
        if (fall.befehl)
            a(fall.befehl)->trigger();
        else
            QTest::keyClick(main_.get(), fall.taste);
        EXPECT_EQ(antworten_->count() - vorher, 2 * meldungen);

        bool geaendert = false;
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(befehl->Satz().q[c], vergleich->Satz().q[c]);
            EXPECT_EQ(befehl->Satz().p2[c], vergleich->Satz().p2[c]);
            const int zeile = fall.modus == 1 ? 1 : 3;
            EXPECT_EQ(editors::Zelle(befehl->prodagrid, c, zeile), editors::Zelle(vergleich->prodagrid, c, zeile));
            // The other value stays as entered.
            if (fall.modus == 1) {
                EXPECT_EQ(befehl->Satz().p2[c], p2[std::size_t(c)]);
                geaendert = geaendert || befehl->Satz().q[c] != q[std::size_t(c)];
            } else {
                EXPECT_EQ(befehl->Satz().q[c], q[std::size_t(c)]);
                geaendert = geaendert || befehl->Satz().p2[c] != p2[std::size_t(c)];
            }
        }
        EXPECT_TRUE(geaendert);
        EXPECT_FALSE(befehl->Satz().VentilErgebnisseAktuell());
        EXPECT_FALSE(befehl->Satz().Gespeichert);
        schliessen(befehl);
        schliessen(vergleich);
    }
}

TEST_F(Rueckwaerts, NothingWithoutAPosition)
{
    for (const char* name : {"Durchflu1", "deltap1"})
        EXPECT_FALSE(a(name)->isEnabled()) << name;
    sheets::TForm1* f = bemessen();
    ASSERT_TRUE(f);
    for (const char* name : {"Durchflu1", "deltap1"})
        EXPECT_TRUE(a(name)->isEnabled()) << name;
    schliessen(f);
    ASSERT_TRUE(main_->Positionsfenster().isEmpty());
    for (const char* name : {"Durchflu1", "deltap1"})
        EXPECT_FALSE(a(name)->isEnabled()) << name;
    const int vorher = antworten_->count();
    aktivieren();
    QTest::keyClick(main_.get(), Qt::Key_F5);
    QTest::keyClick(main_.get(), Qt::Key_F6);
    EXPECT_EQ(antworten_->count(), vorher);
}

} // namespace
