// The valve and actuator pages as a user meets them in the real main
// window, typed key by key, with the real calculation library and real
// message boxes: another valve kind picked in the header after a sizing,
// the regulators' page, and the actuator sheet opened on the row a message
// of F3 is about.
#include "benutzerweg_fixture.h"

#include "../support/echte_boxen.h"

#include "editors/editorbasis.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "positions/posformat.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>

namespace {

using positions::Tabelle;
using editors::EditorArt;
using editors::TEditorBasis;
using sheets::TForm1;

class Ventilseiten : public BenutzerwegFixture {
protected:
    void SetUp() override
    {
        kategoriemodus_ = fields::Optionen().Kategoriemodus;
        BenutzerwegFixture::SetUp();
    }
    void TearDown() override
    {
        fields::Optionen().Kategoriemodus = kategoriemodus_;
        BenutzerwegFixture::TearDown();
    }

    static QString Z(const TForm1& f, Tabelle t, int zeile) { return positions::Zelle(f.Satz().Tab(t), 1, zeile); }

    // Water at 20 degC, 7 m3/h from 10 to 5 bar(a), typed into the process
    // sheet of case 1 (the template's medium is water).
    void Prozessdaten(TForm1& f)
    {
        f.TabbedNotebook1->setCurrentWidget(f.prodagrid);
        TEditorBasis* blatt = doppelklick(f.prodagrid, 1, 1, EditorArt::Prozess);
        ASSERT_TRUE(blatt);
        EchteBoxen boxen({}, platform::ModalResult::Yes);
        for (const auto& [name, text] :
             {std::pair{"qedit1", "7"}, {"p1edit1", "10"}, {"p2edit1", "5"}, {"t1edit1", "20"}}) {
            if (!TEditorBasis::Offen(EditorArt::Prozess))
                blatt = doppelklick(f.prodagrid, 1, 1, EditorArt::Prozess);
            ASSERT_TRUE(blatt);
            auto* e = blatt->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_TRUE(e) << name;
            klick(e);
            tippe(QLatin1String(text));
        }
        if (TEditorBasis* offen = TEditorBasis::Offen(EditorArt::Prozess))
            QTest::mouseClick(offen->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
        ASSERT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    }

    // The valve kind one step down (or up) in the header's combo, by key.
    void NaechsteVentilart(TForm1& f, Qt::Key taste = Qt::Key_Down)
    {
        f.TabbedNotebook1->setCurrentIndex(0);
        aktivieren(f.window());
        f.ventilbauformcbox->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.ventilbauformcbox, taste);
        ruhe();
    }

    std::array<int, 5> kategoriemodus_{};
};

// F2, another grid-based valve kind, F2 again: the second sizing takes the
// pipe for the valve it chooses and gets its results, and between the two
// no code or value of the first valve stays behind a cell that the change
// emptied (the next sizing would take it for the user's).
TEST_F(Ventilseiten, AnotherGridKindSizesAgainFromWhatItShows)
{
    TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Satz().Gehaeuseform, u"durchgang");
    Prozessdaten(*f);
    EchteBoxen boxen({}, platform::ModalResult::Yes);
    befehl(Qt::Key_F2);
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(u" / ").toStdString();
    const QString dn = Z(*f, Tabelle::Ventil1, 2);
    ASSERT_FALSE(dn.isEmpty());
    ASSERT_FALSE(Z(*f, Tabelle::Rohr, 2).isEmpty());
    befehl(Qt::Key_F3);
    ASSERT_TRUE(f->Satz().AntriebErgebnisseAktuell()) << boxen.texte().join(u" / ").toStdString();

    NaechsteVentilart(*f);
    ASSERT_EQ(f->Satz().Gehaeuseform, u"eck");
    ASSERT_EQ(f->Satz().Ventilbauart, u"STD");
    const positions::Dateiwerte& w = f->Satz().Dateidaten;
    // Each value the record keeps beside a cell, with the cell it stands for.
    const std::tuple<Tabelle, int, bool> beiZelle[] = {
        {Tabelle::Ventil1, 2, !w.dn_v.isEmpty()},         {Tabelle::Ventil1, 3, !w.pn_v.isEmpty()},
        {Tabelle::Ventil1, 5, !w.noisred_v.isEmpty()},    {Tabelle::Ventil1, 6, !w.kvs_v.isEmpty()},
        {Tabelle::Ventil1, 7, !w.charact_v.isEmpty()},    {Tabelle::Ventil1, 8, !w.fdirection_v.isEmpty()},
        {Tabelle::Ventil2, 3, !w.balanced_v.isEmpty()},   {Tabelle::Rohr, 2, !w.dn1_v.isEmpty()},
        {Tabelle::Rohr, 3, !w.dn2_v.isEmpty()},           {Tabelle::Antrieb, 0, w.p1max != 0},
        {Tabelle::Antrieb, 1, w.p2min != 0},              {Tabelle::Antrieb, 2, w.t1max != 0},
        {Tabelle::Antrieb, 3, !w.antriebTyp_v.isEmpty()}, {Tabelle::Antrieb, 4, !w.failsafe_v.isEmpty()},
        {Tabelle::Antrieb, 5, w.membranflaeche != 0},     {Tabelle::Antrieb, 6, w.benchras != 0 || w.benchrae != 0},
        {Tabelle::Antrieb, 7, w.supply != 0},
    };
    for (const auto& [t, zeile, wert] : beiZelle)
        EXPECT_FALSE(wert && Z(*f, t, zeile).isEmpty()) << "table " << int(t) << " row " << zeile;

    const int vorher = boxen.anzahl();
    befehl(Qt::Key_F2);
    EXPECT_EQ(boxen.anzahl(), vorher) << boxen.texte().mid(vorher).join(u" / ").toStdString();
    EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(Z(*f, Tabelle::Ventil1, 2), dn);
    EXPECT_FALSE(Z(*f, Tabelle::Ergebnis1, 0).isEmpty());
    EXPECT_FALSE(Z(*f, Tabelle::Rohr, 2).isEmpty());
    EXPECT_FALSE(Z(*f, Tabelle::Rohr, 3).isEmpty());
}

// A regulator picked by key: its header stands 10 pixels higher with the
// application area, valve page 2 and the actuator pages are off with F3;
// the globe valve picked back has them all again.
TEST_F(Ventilseiten, ARegulatorPickedByKeyLaysOutItsPage)
{
    TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    QAction* f3 = main_->aktion(QStringLiteral("Antriebberechnen1"));
    const int oben = f->posedit->geometry().top();
    ASSERT_TRUE(f3->isEnabled());
    for (int i = 0; i < 10 && f->Satz().Ventilbauart != u"ROHM"; ++i)
        NaechsteVentilart(*f);
    ASSERT_EQ(f->Satz().Ventilbauart, u"ROHM");
    EXPECT_EQ(f->posedit->geometry().top(), oben - 10);
    EXPECT_TRUE(f->einsatzbercbox->isVisible());
    for (int seite : {1, 3})
        EXPECT_FALSE(f->TabbedNotebook2->isTabEnabled(seite)) << seite;
    EXPECT_FALSE(f->TabbedNotebook3->isTabEnabled(3));
    EXPECT_FALSE(f3->isEnabled());

    for (int i = 0; i < 10 && f->Satz().Gehaeuseform != u"durchgang"; ++i)
        NaechsteVentilart(*f, Qt::Key_Up);
    ASSERT_EQ(f->Satz().Gehaeuseform, u"durchgang");
    EXPECT_EQ(f->posedit->geometry().top(), oben);
    EXPECT_FALSE(f->einsatzbercbox->isVisible());
    for (int seite : {1, 3})
        EXPECT_TRUE(f->TabbedNotebook2->isTabEnabled(seite)) << seite;
    EXPECT_TRUE(f->TabbedNotebook3->isTabEnabled(3));
    EXPECT_TRUE(f3->isEnabled());
}

// An actuator of the user's own type: F3 ends on a message about its area,
// its bench range or its supply; once the box is answered the actuator page
// shows the row the message is about and its sheet is open there, so that
// what the user types next is that value.
TEST_F(Ventilseiten, AMessageAboutTheEnteredActuatorOpensItsRow)
{
    struct Fall {
        const char* name;
        const char *flaeche, *anfang, *ende, *zuluft; // typed; "" left empty
        int meldung;                                  // first entry of the message
        int zeile;
        const char* feld;  // the sheet's field of the row
        const char* neu;   // typed there after the message
    };
    const Fall faelle[] = {
        {"no diaphragm area", "", "", "", "", 300, 5, "membranacbox", "700"},
        {"no bench range end", "350", "", "", "", 304, 6, "stelldrbraedit", "0.3"},
        {"supply below the bench range", "350", "0.4", "1.2", "1", 334, 7, "zuluftedit", "2.5"},
    };
    // The entered actuator stands: no proposal replaces a value given.
    fields::Optionen().Kategoriemodus[0] = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TForm1* f = neuePosition();
        ASSERT_TRUE(f);
        Prozessdaten(*f);
        {
            EchteBoxen boxen({}, platform::ModalResult::Yes);
            befehl(Qt::Key_F2);
        }
        ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell());

        // The actuator sheet, typed: the own type and what the case gives.
        QTest::mouseClick(f->antdal, Qt::LeftButton);
        TEditorBasis* blatt = doppelklick(f->antdagrid, 1, 3, EditorArt::Antrieb);
        ASSERT_TRUE(blatt);
        for (const auto& [name, text] : {std::pair{"atypcbox", "Eigen"}, {"membranacbox", fall.flaeche},
                                         {"stelldrbraedit", fall.anfang}, {"stelldrbreedit", fall.ende},
                                         {"zuluftedit", fall.zuluft}}) {
            if (!*text)
                continue;
            auto* feld = blatt->findChild<QWidget*>(QLatin1String(name));
            ASSERT_TRUE(feld) << name;
            klick(feld);
            tippe(QLatin1String(text));
        }
        QTest::mouseClick(blatt->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
        ASSERT_FALSE(TEditorBasis::Offen(EditorArt::Antrieb));
        ASSERT_EQ(f->Satz().Dateidaten.antriebTyp_v, u"Eigen");

        {
            EchteBoxen boxen;
            befehl(Qt::Key_F3);
            ASSERT_GE(boxen.anzahl(), 1);
            const QString meldung = fields::DbMeldungsText(fall.meldung).trimmed();
            EXPECT_TRUE(std::any_of(boxen.texte().begin(), boxen.texte().end(),
                                    [&](const QString& t) { return t.startsWith(meldung); }))
                << boxen.texte().join(u" / ").toStdString();
        }

        EXPECT_EQ(f->TabbedNotebook2->currentIndex(), 3);
        EXPECT_EQ(f->antdagrid->currentRow(), fall.zeile);
        blatt = TEditorBasis::Offen(EditorArt::Antrieb);
        ASSERT_TRUE(blatt);
        if (QApplication::activeWindow() != blatt)
            aktivieren(blatt);
        auto* feld = blatt->findChild<QWidget*>(QLatin1String(fall.feld));
        ASSERT_TRUE(feld);
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);
        EXPECT_TRUE(fokus == feld || feld->isAncestorOf(fokus)) << fokus->objectName().toStdString();
        tippe(QLatin1String(fall.neu));
        QTest::mouseClick(blatt->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
        EXPECT_TRUE(Z(*f, Tabelle::Antrieb, fall.zeile).contains(QLatin1String(fall.neu)))
            << Z(*f, Tabelle::Antrieb, fall.zeile).toStdString();
        f->Satz().setgespeichert(true);
        f->parentWidget()->close();
        ruhe();
    }
}

} // namespace
