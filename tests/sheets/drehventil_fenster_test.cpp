// A rotary valve chosen in the position window's design combo: the window
// builds it, leaves the actuator pages and switches the actuator command
// off.

#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "fields/felder_db.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "printing/diagrammbau_widgets.h"
#include "valves/drehventil.h"

#include <QChart>
#include <QComboBox>
#include <QXYSeries>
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

// A rotary valve keeps its Kvs, type and characteristic in its own fields:
// its characteristic chart finds its row of the built characteristic table
// by the type key of its selection tables and its Kvs (a segmented ball
// valve also by its characteristic), and draws it with the travel scaled to
// the rated opening of 90 degrees (x 100/90). The expected points are the
// table's rows.
TEST_F(DrehventilFenster, ARotaryValveChartsItsMeasuredCurve)
{
    platform::DatenTabelle kennlinien;
    ASSERT_NO_THROW(
        platform::DatenDateiLaden(kennlinien, QStringLiteral(TARVIK_BIN_DIR) + QStringLiteral("/db/db4/spezk")));
    struct Fall {
        const char* art;
        int kennlinie; // list index of the characteristic field (1: linear)
        const char* filter;
        double kv50, kv100; // Kv at 50 % and 100 % travel, drawn at 55.56 and 111.11
    };
    const Fall faelle[] = {
        {"klappe", 0, "TYP='PQXDD' AND KVs=160", 41.33, 160},
        {"segmentkugel", 0, "TYP='PQXA' AND KVs=160 AND KL='%'", 13.83, 156.8},
        {"segmentkugel", 1, "TYP='PQXA' AND KVs=160 AND KL='L'", 73.76, 156.8},
    };
    sheets::TForm1& f = NeuePosition({.zustand = 0, .datenbank = "Frei"});
    f.FillValveKindCombo();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.filter);
        const int i = f.ventilbauformcbox->findText(QLatin1String(fall.art));
        ASSERT_GE(i, 0);
        if (f.ventilbauformcbox->currentIndex() != i) {
            f.ventilbauformcbox->setCurrentIndex(i);
            f.ventilbauformcboxChange();
            ASSERT_NE(dynamic_cast<valves::TDrehVentil*>(f.Satz().Ventil.get()), nullptr);
            // No Kvs yet: nothing to look for.
            EXPECT_TRUE(printing::KennlinienDiagrammFilter(f.Satz()).Filter.isEmpty());
        }
        auto* v = dynamic_cast<valves::TDrehVentil*>(f.Satz().Ventil.get());
        ASSERT_NE(v, nullptr);
        v->KVs->Setz(160);
        v->KL->ListenIndex = fall.kennlinie;

        const printing::KennlinienSuche suche = printing::KennlinienDiagrammFilter(f.Satz());
        EXPECT_EQ(suche.Filter, QLatin1String(fall.filter));
        std::unique_ptr<QChart> chart(printing::ErzeugeDiagramm());
        printing::CharacteristicChart(f.Satz(), chart.get(), &kennlinien, false);
        QXYSeries* kurve = nullptr;
        QXYSeries* kvs = nullptr;
        for (QAbstractSeries* s : chart->series()) {
            if (s->name() == u"Kennlinie")
                kurve = qobject_cast<QXYSeries*>(s);
            if (s->name() == u"Kvs")
                kvs = qobject_cast<QXYSeries*>(s);
        }
        ASSERT_NE(kurve, nullptr);
        // Travel 0, 5 and 10 to 100 % (110 and 120 end the rows).
        ASSERT_EQ(kurve->count(), 12);
        EXPECT_NEAR(kurve->at(6).x(), 55.5556, 1e-4);
        EXPECT_NEAR(kurve->at(6).y(), fall.kv50, 1e-9);
        EXPECT_NEAR(kurve->at(11).x(), 111.1111, 1e-4);
        EXPECT_NEAR(kurve->at(11).y(), fall.kv100, 1e-9);
        ASSERT_NE(kvs, nullptr);
        EXPECT_EQ(kvs->points(), (QList<QPointF>{{0, 160}, {110, 160}}));
        EXPECT_TRUE(chart->title().endsWith(QString::fromLatin1(fall.filter).section(u'\'', 1, 1))) << chart->title().toStdString();
        EXPECT_FALSE(kennlinien.Filtered());
    }
}

} // namespace
