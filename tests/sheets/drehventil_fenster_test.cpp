// A rotary valve chosen in the position window's design combo: the window
// builds it, leaves the actuator pages and switches the actuator command
// off.

#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "valves/drehventil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class DrehventilFenster : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
    }
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        // The design combo offers the kinds by their texts: here their
        // identifiers.
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    }
};

TEST_F(DrehventilFenster, ChoosingARotaryValveLeavesTheActuatorPagesAndSwitchesF3Off)
{
    sheets::TForm1& f = NeuePosition({.zustand = 0, .datenbank = "Frei"});
    f.FillValveKindCombo();
    QSignalSpy f3(&f, &sheets::TForm1::antriebBerechnenFreigeben);
    struct Fall {
        const char* art;
        int seite2, seite3; // the notebooks' pages shown before
    };
    for (const Fall& fall : {Fall{"klappe", 3, 3}, Fall{"segmentkugel", 1, 2}, Fall{"drehkegel", 2, 3}}) {
        SCOPED_TRACE(fall.art);
        f.TabbedNotebook2->setCurrentIndex(fall.seite2);
        f.TabbedNotebook3->setCurrentIndex(fall.seite3);
        f3.clear();
        const int i = f.ventilbauformcbox->findText(QLatin1String(fall.art));
        ASSERT_GE(i, 0);
        f.ventilbauformcbox->setCurrentIndex(i);
        f.ventilbauformcboxChange();
        ASSERT_NE(dynamic_cast<valves::TDrehVentil*>(f.Satz().Ventil.get()), nullptr);
        // Valve page 2 and the actuator page give way; another page stays.
        EXPECT_EQ(f.TabbedNotebook2->currentIndex(), fall.seite2 == 2 ? 2 : 0);
        EXPECT_EQ(f.TabbedNotebook3->currentIndex(), fall.seite3 == 3 ? 0 : fall.seite3);
        EXPECT_FALSE(f.Satz().AntriebBerechenbar);
        ASSERT_FALSE(f3.isEmpty());
        EXPECT_EQ(f3.last().at(0).toBool(), false);
    }
}

// The header keeps one row per control whichever design lays it out: a
// rotary valve (no application area) and a regulator (with it) each leave
// every label beside its own control, none over another.
TEST_F(DrehventilFenster, TheHeaderRowsStayApartForEveryDesign)
{
    sheets::TForm1& f = NeuePosition({.zustand = 0, .datenbank = "Frei"});
    f.FillValveKindCombo();
    f.show();
    for (const char* art : {"klappe", "drehkegel"}) {
        SCOPED_TRACE(art);
        const int i = f.ventilbauformcbox->findText(QLatin1String(art));
        ASSERT_GE(i, 0);
        f.ventilbauformcbox->setCurrentIndex(i);
        f.ventilbauformcboxChange();
        QCoreApplication::processEvents();
        const std::pair<QWidget*, QWidget*> zeilen[] = {
            {f.posnrl, f.posedit},        {f.messnrl, f.messedit},
            {f.mediuml, static_cast<QWidget*>(f.MediumCBox)},    {f.zustandl, f.zustandcbox},
            {f.ventilbauforml, f.ventilbauformcbox}, {f.antriebbauforml, f.antriebbauformcbox},
        };
        for (std::size_t a = 0; a < std::size(zeilen); ++a) {
            const QRect la = zeilen[a].first->geometry();
            EXPECT_TRUE(la.intersects(QRect(0, zeilen[a].second->geometry().top(), 10000,
                                            zeilen[a].second->geometry().height())))
                << zeilen[a].first->objectName().toStdString() << " beside its control";
            for (std::size_t b = a + 1; b < std::size(zeilen); ++b)
                EXPECT_FALSE(la.intersects(zeilen[b].first->geometry()))
                    << zeilen[a].first->objectName().toStdString() << " over "
                    << zeilen[b].first->objectName().toStdString();
        }
    }
}

} // namespace
