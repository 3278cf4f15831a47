// The Position menu and the flashing command follow the position window in
// front: its standard and catalog are checked, the noise standard names the
// part of its state of matter, the flashing command is offered while one of
// its cases flashes; a standard chosen there drops the valve factors of the
// old one.
#include "hauptfenster_fixture.h"

#include "editors/flashing.h"
#include "editors/widgets.h"
#include "fields/zahltexte.h"
#include "valves/katalog.h"
#include "valves/rechenzellen.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <string>

namespace {

class Positionsmenue : public HauptfensterFixture {
protected:
    void TearDown() override
    {
        HauptfensterFixture::TearDown();
        valves::KatalogSchliessen();
    }
    QAction* a(const char* name) const { return main_->aktion(QString::fromLatin1(name)); }
    // A click on the window's title bar, as a user brings it to the front.
    void nachVorn(sheets::TForm1* f)
    {
        auto* rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        QTest::mouseClick(rahmen, Qt::LeftButton, {}, QPoint(rahmen->width() / 2, 6));
        QApplication::processEvents();
        ASSERT_EQ(main_->AktivesFenster(), f);
    }
    // The checked items of a submenu of the Position menu.
    std::string angehakt(const char* menue) const
    {
        QStringList namen;
        auto* m = main_->findChild<QMenu*>(QLatin1String(menue));
        EXPECT_NE(m, nullptr) << menue;
        for (const QAction* x : m ? m->actions() : QList<QAction*>())
            if (x->isChecked())
                namen << x->objectName();
        return namen.join(u',').toStdString();
    }
    // A position file of the test fixtures opened as Open does.
    sheets::TForm1* oeffne(const char* fixture, const QString& name)
    {
        const QString datei = dir_.filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture, datei));
        QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(main_->LoadPositionFile(datei, false));
        return main_->AktivesFenster();
    }
};

TEST_F(Positionsmenue, StandardCatalogNoisePartAndFlashingFollowTheWindowInFront)
{
    sheets::TForm1* wasser = NeuePosition();
    ASSERT_NE(wasser, nullptr);
    ASSERT_EQ(wasser->Satz().Zustand, 0);
    // Case 1 flashes: the vapour pressure lies between outlet and inlet
    // pressure.
    wasser->Satz().p1[1] = 10;
    wasser->Satz().p2[1] = 2;
    wasser->Satz().pv[1] = 6;
    ASSERT_TRUE(editors::IsFlashing(*wasser, 1));
    a("VDMA2442219791")->trigger();

    sheets::TForm1* gas = NeuePosition();
    ASSERT_NE(gas, nullptr);
    ASSERT_NE(gas, wasser);
    gas->zustandcbox->setCurrentIndex(2);
    emit gas->zustandcbox->activated(2);
    ASSERT_EQ(gas->Satz().Zustand, 2);
    a("DINIEC534T831")->trigger();
    a("KORDAN1")->trigger();
    ASSERT_EQ(gas->Satz().Katalog, QStringLiteral("KORDAN"));

    struct Fall {
        sheets::TForm1* fenster;
        const char* standard;
        const char* katalog;
        const char* teil;   // of the noise standard
        const char* anderer;
        bool flashing;
    };
    const Fall faelle[] = {{wasser, "VDMA2442219791", "FreieEingabe1", "8-4", "8-3", true},
                           {gas, "DINIEC534T831", "KORDAN1", "8-3", "8-4", false},
                           {wasser, "VDMA2442219791", "FreieEingabe1", "8-4", "8-3", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.standard);
        nachVorn(f.fenster);
        EXPECT_EQ(angehakt("BerechnungsStandard1"), f.standard);
        EXPECT_EQ(angehakt("Datenbank1"), f.katalog);
        const QAction* iec = a("DINIEC534T831");
        EXPECT_TRUE(iec->text().endsWith(QLatin1String(f.teil))) << iec->text().toStdString();
        EXPECT_TRUE(iec->statusTip().contains(QLatin1String(f.teil))) << iec->statusTip().toStdString();
        EXPECT_FALSE(iec->statusTip().contains(QLatin1String(f.anderer))) << iec->statusTip().toStdString();
        EXPECT_EQ(a("FlashingDaten1")->isEnabled(), f.flashing);
        EXPECT_EQ(a("SpeedButton13")->isEnabled(), f.flashing);
    }
    // A language switch relabels the item; the part stays the position's.
    ASSERT_TRUE(main_->SetzeSprache(QStringLiteral("e1")));
    EXPECT_EQ(a("DINIEC534T831")->text(), QStringLiteral("&DIN IEC 534 part 8-4"));
}

// Air sized after "DIN IEC" with FL 0.9 and xT 0.7 entered for case 1, in
// two windows. "VDMA 89" chosen for one of them drops its entered factors
// (the grids no longer show them), and its next F2 sizes with the valve's
// own; the other window keeps its own.
TEST_F(Positionsmenue, AStandardChosenDropsTheValveFactorsOfTheOld)
{
    RechenbibliothekLaden();
    main_->show();
    QApplication::setActiveWindow(main_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    sheets::TForm1* andere = oeffne("luft_fall2_verworfen.pos", QStringLiteral("andere.pos"));
    sheets::TForm1* f = oeffne("luft_fall2_verworfen.pos", QStringLiteral("luft.pos"));
    ASSERT_TRUE(f && andere && f != andere);
    ASSERT_EQ(f->Satz().Rechenstandard, QStringLiteral("DIN IEC"));
    ASSERT_DOUBLE_EQ(f->Satz().Zellen().FaktorFL[1], 0.9);
    ASSERT_DOUBLE_EQ(f->Satz().Zellen().FaktorXtKc[1], 0.7);

    a("VDMA2442219891")->trigger();
    ASSERT_EQ(f->Satz().Rechenstandard, QStringLiteral("VDMA 89"));
    EXPECT_EQ(angehakt("BerechnungsStandard1"), "VDMA2442219891");
    valves::Rechenzellen& z = f->Satz().Zellen();
    for (const auto& [anzeige, kopie] : z.FaktorPaare())
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ((*anzeige)[c], 0.0) << c;
    EXPECT_DOUBLE_EQ(andere->Satz().Zellen().FaktorFL[1], 0.9);

    {
        // Every question of the sizing answered Yes: an entered value is
        // kept, so only a value still entered could be sized with.
        platform::ScriptedAnswerer ja{{}, platform::ModalResult::Yes};
        QTest::keyClick(main_.get(), Qt::Key_F2);
    }
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell());
    // The factors shown are the library's for this valve, not those typed
    // under the old standard.
    EXPECT_NE(z.FallFL[1], 0.9);
    EXPECT_NE(z.FallXT[1], 0.7);
    EXPECT_EQ(editors::Zelle(f->ergebnis2grid, 1, 2), fields::FormatiereZweiDezimal(z.FallFL[1]));
    EXPECT_EQ(editors::Zelle(f->ergebnis2grid, 1, 3), fields::FormatiereZweiDezimal(z.FallXT[1]));
    EXPECT_DOUBLE_EQ(andere->Satz().Zellen().FaktorFL[1], 0.9);
}

} // namespace
