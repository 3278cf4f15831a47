// The diagrams of a position: the characteristic chart from a record and a
// small characteristic table, the table's filter, the operating points, the
// rating curves over a small rating file, the analysis sweep with a counting
// calculation, and the window driven through its widgets.

#include "printing/diagrammbau_widgets.h"
#include "shell/diagramme.h"

#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/optionen.h"
#include "platform/cp1252.h"
#include "platform/datentabelle.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"
#include "support/positionsfenster_fixture.h"
#include "support/ventilarten.h"
#include "valves/drucktemp.h"
#include "valves/kompatibelcodes.h"

#include <QAbstractSeries>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLegendMarker>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QCheckBox>
#include <QLabel>
#include <QValueAxis>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace shell {
using namespace sheets;
namespace {

using positions::Tabelle;

// Group 1090 keeps a "%s" slot that the chart fills, so a title such as "L1090 2.00%" shows what
// was put into it; any other number n reads "L" plus n.
fields::Textgruppen Gruppen()
{
    fields::Textgruppen g = NummerierteTextgruppen();
    g.Sprache = [](int n) { return n == 1090 ? QStringLiteral("L1090 %s") : QStringLiteral("L%1").arg(n); };
    return g;
}

// Returns the first series with this name, cast to an XY series; null when there is none or it is
// not an XY series.
QXYSeries* Reihe(QChart* c, const QString& name)
{
    for (QAbstractSeries* s : c->series())
        if (s->name() == name)
            return qobject_cast<QXYSeries*>(s);
    return nullptr;
}

// Returns the chart's first axis of that orientation as a value axis, or null when there is none.
QValueAxis* Achse(QChart* c, Qt::Orientation o)
{
    return qobject_cast<QValueAxis*>(c->axes(o).value(0));
}

// The chart the window's tools act on, as the copy tool shows it: each
// chart gets a title of its own for the moment of the copy, and the one the
// copy names is the current one (null: none).
QChart* KopierteTafel(TDiagramme& d)
{
    // The three charts in the window's order: the characteristic, the pressure–temperature and the
    // analysis chart.
    const std::array<QChart*, 3> tafeln{d.Chart1, d.ChartTP, d.Chart2};
    std::array<QString, 3> titel;
    for (std::size_t i = 0; i < tafeln.size(); ++i) {
        titel[i] = tafeln[i]->title();
        // A unique title per chart makes the copied SVG name the one it drew, since the SVG
        // carries the title as text.
        tafeln[i]->setTitle(QStringLiteral("Tafel-%1-aktuell").arg(i));
    }
    // Clearing first keeps an earlier copy from being taken for this one; with no mime data the
    // SVG is empty and the result is null.
    QGuiApplication::clipboard()->clear();
    d.CopyTo->trigger();
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    const QByteArray svg = m ? m->data(QStringLiteral("image/svg+xml")) : QByteArray();
    QChart* kopiert = nullptr;
    for (std::size_t i = 0; i < tafeln.size(); ++i) {
        if (svg.contains(QStringLiteral("<title>Tafel-%1-aktuell</title>").arg(i).toUtf8()))
            kopiert = tafeln[i];
        // Titles are put back in the same loop, so callers still see their own titles; a test that
        // sets a title and later checks it depends on this.
        tafeln[i]->setTitle(titel[i]);
    }
    return kopiert;
}

// A characteristic table with the fields the chart reads.
void KennlinienTabelle(platform::DatenTabelle& t)
{
    // The six fixed fields plus Kv0 to Kv120 in steps of 10 (13 fields) make 19, the field count
    // that the filter test expects.
    std::vector<platform::FeldDefinition> felder{{QStringLiteral("TYP"), platform::FeldTyp::String, 20},
                                               {QStringLiteral("KVs"), platform::FeldTyp::Float, 0},
                                               {QStringLiteral("KL"), platform::FeldTyp::String, 2},
                                               {QStringLiteral("Hub"), platform::FeldTyp::Float, 0},
                                               {QStringLiteral("ST"), platform::FeldTyp::Float, 0},
                                               {QStringLiteral("Kv5"), platform::FeldTyp::Float, 0}};
    for (int h = 0; h <= 120; h += 10)
        felder.push_back({"Kv" + QString::number(h), platform::FeldTyp::Float, 0});
    t.SetzeFelder(felder);
    // Values follow the field order; ST is always 0, and Kv110 and Kv120 stay 0 because travel
    // above 100 gets no value.
    auto zeile = [&t](const char* typ, double kvs, const char* kl, double hub, double kv5) {
        std::vector<platform::Variant> w{QString::fromLatin1(typ), kvs, QString::fromLatin1(kl), hub, 0.0, kv5};
        for (int h = 0; h <= 120; h += 10)
            w.emplace_back(h <= 100 ? 0.5 + h * 0.4 : 0.0); // 0.5 at 0, 4.5 at 10 ... 40.5 at 100
        t.AppendRecord(w);
    };
    // Three rows: PQJF with Hub 0 and a Kv5 of 1.5, and two butterfly rows with Hub 60 and Hub 0
    // and no Kv5.
    zeile("PQJF", 40, "%", 0, 1.5);
    zeile("Klappe", 40, "%", 60, 0);
    zeile("Klappe0", 40, "%", 0, 0);
}

class DiagrammbauTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Saves the run options; TearDown writes them back, so changes made by a case don't reach
        // the next test.
        optionen_ = fields::Optionen();
        testsupport::NummerierteUmgebung(tmp.filePath(QStringLiteral("settings")));
        fields::SetzeTextgruppen(Gruppen());
        KennlinienTabelle(kl);
        pos.Ventilbauart = QStringLiteral("STD");
        pos.Dateidaten.kvs_v = QStringLiteral("40");
        pos.Dateidaten.charact_v = QStringLiteral("glp");
        // Cell (0,6) is the one the Cv cases overwrite with "Cv", and cell (1,6) then holds the Cv
        // value; here the cell holds something else, so charts show Kv with the "L283" axis.
        pos.Tab(Tabelle::Ventil1).SetzeGroesse(2, 12);
        pos.Tab(Tabelle::Ventil1).SetzeZelle(0, 6, QStringLiteral("D32"));
        // Rows 1 to 3 of this table stand for the cases; a case counts as having results only when
        // column 0 of its row holds a heading.
        pos.Tab(Tabelle::Ergebnis2).SetzeGroesse(4, 8);
        // A fresh chart for each test, owned by the fixture.
        chart.reset(printing::ErzeugeDiagramm());
    }
    void TearDown() override { fields::Optionen() = optionen_; }

    QTemporaryDir tmp;
    fields::Laufoptionen optionen_;
    // The valve kinds by design; design 10, entry 4 of the default order,
    // reads "Exz".
    testsupport::VentilartenListe arten{{QStringLiteral("V0"), QStringLiteral("V1"), QStringLiteral("V2"),
                                         QStringLiteral("V3"), QStringLiteral("V4"), QStringLiteral("V5"),
                                         QStringLiteral("V6"), QStringLiteral("V7"), QStringLiteral("V8"),
                                         QStringLiteral("V9"), QStringLiteral("Exz")}};
    platform::DatenTabelle kl;
    positions::Position pos;
    std::unique_ptr<QChart> chart;
};

TEST_F(DiagrammbauTest, CharacteristicCurveByValve)
{
    struct Fall {
        const char* name;
        std::function<void(positions::Position&)> setze;
        bool theoretisch;
        int punkte;            // points of the curve, -1: no curve at all
        QPointF erster, probe; // the first point and one more (x < 0: not checked)
        double kvsLinie;
        const char* titel;
        const char* links;
    };
    // The Cv factor of the "Cv shown" case: 46.8 entered for Kvs 40 scales each point by 1.17, so
    // the first point 0.8 becomes 0.936.
    const double cv = 46.8 / 40;
    const Fall faelle[] = {
        {"equal percentage", [](auto&) {}, true, 121, {0, 0.8}, {100, 40}, 40, "L1090 2.00%", "L283"},
        {"linear follows its formula", [](auto& p) { p.Dateidaten.charact_v = "lin"; }, true, 121, {0, 0.8},
         {120, 47.84}, 40, "L1090 linear", "L283"},
        {"other code", [](auto& p) { p.Dateidaten.charact_v = "x"; }, true, 121, {0, 0.8}, {-1, 0}, 40, "L1090 ",
         "L283"},
        {"az draws nothing", [](auto& p) { p.Dateidaten.charact_v = "az"; }, true, -1, {}, {}, 0, "", "L283"},
        {"no Kvs draws nothing", [](auto& p) { p.Dateidaten.kvs_v = ""; }, true, -1, {}, {}, 0, "", "L283"},
        {"PQJE above DN 50 starts at Kvs/30",
         [](auto& p) {
             p.Dateidaten.type_v = "QJE 1";
             p.Zellen().Nennweite = 65;
         },
         true, 121, {0, 40.0 / 30}, {100, 40}, 40, "L1090 3.33%", "L283"},
        {"Cv shown",
         [](auto& p) {
             p.kvs_ui = 1;
             p.Tab(Tabelle::Ventil1).SetzeZelle(1, 6, "46.8");
             p.Tab(Tabelle::Ventil1).SetzeZelle(0, 6, "Cv");
         },
         true, 121, {0, 0.8 * cv}, {100, 40 * cv}, 46.8, "L1090 2.00%", "L284"},
        {"Cv below Kvs takes the fixed factor",
         [](auto& p) {
             p.kvs_ui = 1;
             p.Tab(Tabelle::Ventil1).SetzeZelle(0, 6, "Cv");
             p.Tab(Tabelle::Ventil1).SetzeZelle(1, 6, "20");
         },
         true, 121, {0, 0.8 * fields::KvCvFaktor}, {-1, 0}, 40 * fields::KvCvFaktor, "L1090 2.00%", "L284"},
        {"Cv equal to Kvs is still Cv",
         [](auto& p) {
             p.kvs_ui = 1;
             p.Tab(Tabelle::Ventil1).SetzeZelle(0, 6, "Cv");
             p.Tab(Tabelle::Ventil1).SetzeZelle(1, 6, "40");
         },
         true, 121, {0, 0.8}, {100, 40}, 40, "L1090 2.00%", "L284"},
        {"measured with Kv5", [](auto& p) { p.Dateidaten.type_v = "QJF 3"; }, false, 12, {0, 0.5}, {5, 1.5}, 40,
         "L1085 L254 PQJF", "L283"},
        {"theoretical mode ignores the table", [](auto& p) { p.Dateidaten.type_v = "QJF 3"; }, true, 121, {0, 0.8},
         {-1, 0}, 40, "L1090 2.00%", "L283"},
        {"butterfly Hub 60",
         [](auto& p) {
             p.Dateidaten.type_v = "Klappe";
             p.BauformIndex = 9;
         },
         false, 11, {0, 0.5}, {100.0 / 6, 4.5}, 40, "L1085 L254 Klappe", "L283"},
        {"butterfly Hub 0",
         [](auto& p) {
             p.Dateidaten.type_v = "Klappe0";
             p.BauformIndex = 9;
         },
         false, 11, {0, 0.5}, {100.0 / 9, 4.5}, 40, "L1085 L254 Klappe0", "L283"},
        {"eccentric plug without limit", [](auto& p) { p.BauformIndex = 10; p.VentilartIndex = 4; }, true, 103,
         {0.5, 0}, {-1, 0}, 40, "L1085 L254 Exz", "L283"},
    };
    // Each case starts from a new position that copies only what SetUp set, so one case's changes
    // cannot reach the next.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        positions::Position p;
        p.Ventilbauart = pos.Ventilbauart;
        p.Dateidaten = pos.Dateidaten;
        p.Tab(Tabelle::Ventil1) = pos.Tab(Tabelle::Ventil1);
        p.Tab(Tabelle::Ergebnis2) = pos.Tab(Tabelle::Ergebnis2);
        f.setze(p);
        // The characteristic table is passed in; theoretical mode draws the curve from the
        // formula, as the ignored QJF row shows.
        printing::CharacteristicChart(p, chart.get(), &kl, f.theoretisch);
        EXPECT_EQ(Achse(chart.get(), Qt::Vertical)->titleText(), QLatin1String(f.links));
        // Drawing must leave the characteristic table unfiltered, whatever filter the chart used.
        EXPECT_FALSE(kl.Filtered());
        EXPECT_TRUE(kl.Filter().isEmpty());
        QXYSeries* kurve = Reihe(chart.get(), QStringLiteral("Kennlinie"));
        // A case that draws nothing leaves no series at all, not even the Kvs line.
        if (f.punkte < 0) {
            EXPECT_TRUE(chart->series().isEmpty());
            continue;
        }
        ASSERT_NE(kurve, nullptr);
        EXPECT_EQ(kurve->count(), f.punkte);
        EXPECT_NEAR(kurve->at(0).x(), f.erster.x(), 1e-9);
        EXPECT_NEAR(kurve->at(0).y(), f.erster.y(), 1e-9);
        // The probe is found by its x value, because its index depends on how the curve spaces its
        // points; for example, equal percentage reaches Kvs 40 at travel 100 and linear reaches
        // 0.8 + 39.2 × 1.2 = 47.84 at travel 120.
        if (f.probe.x() >= 0) {
            bool gefunden = false;
            for (const QPointF& q : kurve->points())
                if (std::abs(q.x() - f.probe.x()) < 1e-6) {
                    EXPECT_NEAR(q.y(), f.probe.y(), 1e-6);
                    gefunden = true;
                }
            EXPECT_TRUE(gefunden) << f.probe.x();
        }
        // 121 theoretical points cover travel 0 to 120 in steps of 1, first point Kvs/50 (0.8 for
        // 40, shown as 2.00%); measured butterfly points place row travel 10 at 10/60 × 100 for
        // Hub 60 and at 10/90 × 100 for Hub 0.
        if (f.theoretisch) { // measured travel may be stretched beyond
            for (const QPointF& q : kurve->points())
                EXPECT_TRUE(q.x() >= 0 && q.x() <= 120) << q.x();
        }
        QXYSeries* kvs = Reihe(chart.get(), QStringLiteral("Kvs"));
        ASSERT_NE(kvs, nullptr);
        // The Kvs line always spans 0 to 110 at the shown Kvs, 46.8 when Cv is shown and 40 ×
        // KvCvFaktor when the Cv lies below Kvs.
        EXPECT_EQ(kvs->points(), (QList<QPointF>{{0, f.kvsLinie}, {110, f.kvsLinie}}));
        EXPECT_EQ(chart->title(), QLatin1String(f.titel));
    }
}

TEST(Exzenter, CurveBentByTheLargestKvOfTheBody)
{
    // For DN 50: 2500 × 0.026196 × π / 4 / 0.51961524227 gives about 98.99; for DN 30 the same
    // formula gives about 35.6, below 1.02 × 40, so 1.0201 × 40 = 40.804 is taken instead.
    const double kvmax = printing::ExzenterKvmax(50, 40);
    EXPECT_NEAR(kvmax, 50 * 50 * 0.026196 * M_PI / 4 / 0.51961524227, 1e-9);
    EXPECT_NEAR(printing::ExzenterKvmax(30, 40), 1.0201 * 40, 1e-9); // below 1.02 Kvs
    // The angle at t % of Kvs: 0.5 at 0, 62.67875 at 50 and 99.92 at 100.
    auto winkel = [](double t) { return (((-2.525e-6 * t + 6e-4) * t - 0.0508) * t + 2.5992) * t + 0.5; };
    const std::vector<QPointF> ohne = printing::ExzenterKennlinie(40, 0);
    ASSERT_EQ(ohne.size(), 103u);
    // Entry i stands for i % of Kvs, so entry 50 carries Kv 20 at the angle for 50.
    EXPECT_EQ(ohne[50], QPointF(winkel(50), 20));
    const std::vector<QPointF> mit = printing::ExzenterKennlinie(40, kvmax);
    const double r = 40 / kvmax;
    // With a body limit the percentage is bent to t × sqrt((1 − r²) / (1 − (r t)²)), r =
    // Kvs/Kvmax; for DN 50, r ≈ 0.404 and 50 % becomes about 46.7 %, so the angle falls to about
    // 60.19.
    EXPECT_NEAR(mit[50].x(), winkel(50 * std::sqrt((1 - r * r) / (1 - std::pow(r * 0.5, 2)))), 1e-9);
    EXPECT_LT(mit[50].x(), ohne[50].x()); // the body opens less far for half of Kvs
    // Near Kvmax the angle runs past 120 degrees: those openings are left out.
    const std::vector<QPointF> eng = printing::ExzenterKennlinie(40, printing::ExzenterKvmax(30, 40));
    // With Kvmax 40.804, r is about 0.98 and the bent percentage grows fast past the top of the
    // curve; angles beyond 120 are dropped, so fewer than 103 points remain.
    EXPECT_LT(eng.size(), 103u);
    for (const QPointF& p : eng)
        EXPECT_TRUE(p.x() >= 0 && p.x() <= 120);
}

// Points of the eccentric plug's curve for Kvs 40, worked by hand from the
// angle polynomial: without a body limit, and with that of DN 50
// (Kvmax = 50^2 x 0.026196 x pi / 4 / 0.51961524227 = 98.988).
TEST(Exzenter, WorkedPoints)
{
    EXPECT_NEAR(printing::ExzenterKvmax(50, 40), 98.98810030320877, 1e-9);
    EXPECT_NEAR(printing::ExzenterKvmax(30, 40), 40.804, 1e-9);
    struct Fall {
        double kvmax;
        int w;             // % of Kvs
        double winkel, kv; // the point drawn
    };
    const std::vector<QPointF> ohne = printing::ExzenterKennlinie(40, 0);
    const std::vector<QPointF> mit = printing::ExzenterKennlinie(40, printing::ExzenterKvmax(50, 40));
    for (const Fall& f : {Fall{0, 0, 0.5, 0}, Fall{0, 50, 62.67875, 20}, Fall{0, 100, 99.92, 40},
                          Fall{98.98810030320877, 50, 60.19167208884838, 20}, Fall{98.98810030320877, 100, 99.92, 40}}) {
        SCOPED_TRACE(testing::Message() << f.kvmax << " " << f.w);
        // Index w picks the point at w % of Kvs; at 100 % the bend factor is 1, so both curves
        // meet at 99.92.
        const QPointF p = (f.kvmax > 0 ? mit : ohne).at(std::size_t(f.w));
        EXPECT_NEAR(p.x(), f.winkel, 1e-9);
        EXPECT_NEAR(p.y(), f.kv, 1e-12);
    }
}

TEST_F(DiagrammbauTest, FilterText)
{
    struct Fall {
        const char* name;
        std::function<void(positions::Position&)> setze;
        const char* typ;
        const char* filter;
    };
    const Fall faelle[] = {
        {"PQJE 100 at travel 30",
         [](auto& p) {
             p.Dateidaten.type_v = "QJE";
             p.Dateidaten.kvs_v = "100";
             p.Tab(Tabelle::Ventil1).SetzeZelle(1, 9, "30");
         },
         "PQJE", "TYP='PQJE' AND KVs=100 AND KL='%' AND Hub=30"},
        {"PQJE 100 at travel 20",
         [](auto& p) {
             p.Dateidaten.type_v = "QJE";
             p.Dateidaten.kvs_v = "100";
             p.Tab(Tabelle::Ventil1).SetzeZelle(1, 9, "20");
         },
         "PQJE", "TYP='PQJE' AND KVs=100 AND KL='%'"},
        {"ST I", [](auto& p) { p.Dateidaten.type_v = "QJM"; p.Dateidaten.noisred_v = "I"; }, "PQJM STI",
         "TYP='PQJM' AND KVs=40 AND KL='%' AND ST=1"},
        {"ST II linear",
         [](auto& p) {
             p.Dateidaten.type_v = "QJH";
             p.Dateidaten.noisred_v = "II";
             p.Dateidaten.charact_v = "lin";
         },
         "PQJH STII", "TYP='PQJH' AND KVs=40 AND KL='L' AND ST=2"},
        {"ST III other code",
         [](auto& p) {
             p.Dateidaten.type_v = "QJF";
             p.Dateidaten.noisred_v = "III";
             p.Dateidaten.charact_v = "x";
         },
         "PQJF STIII", "TYP='PQJF' AND KVs=40 AND KL='N' AND ST=3"},
        {"PQXA by its type text, equal percentage", [](auto& p) { p.Dateidaten.type_v = "PQXA"; p.BauformIndex = 8; },
         "PQXA", "TYP='PQXA' AND KVs=40 AND KL='%'"},
        {"PQXA linear",
         [](auto& p) {
             p.Dateidaten.type_v = "PQXA";
             p.BauformIndex = 8;
             p.Dateidaten.charact_v = "lin";
         },
         "PQXA", "TYP='PQXA' AND KVs=40 AND KL='L'"},
        {"decimal comma", [](auto& p) { p.Dateidaten.kvs_v = "6,3"; p.Dateidaten.type_v = "QJF"; }, "PQJF",
         "TYP='PQJF' AND KVs=6.3 AND KL='%'"},
        {"VQA default", [](auto& p) { p.Zellen().BaureiheNr = valves::kVQA; }, "PQJE",
         "TYP='PQJE' AND KVs=40 AND KL='%'"},
        {"other series default", [](auto&) {}, "PQJF", "TYP='PQJF' AND KVs=40 AND KL='%'"},
        {"design combo text", [](auto& p) { p.BauformIndex = 10; p.VentilartIndex = 4; }, "Exz",
         "TYP='Exz' AND KVs=40 AND KL='%'"},
        {"a quote stays inside the literal", [](auto& p) { p.Dateidaten.type_v = "A'B"; }, "A'B",
         "TYP='A''B' AND KVs=40 AND KL='%'"},
        {"az", [](auto& p) { p.Dateidaten.charact_v = "az"; }, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        positions::Position p;
        p.Dateidaten = pos.Dateidaten;
        p.Tab(Tabelle::Ventil1) = pos.Tab(Tabelle::Ventil1);
        f.setze(p);
        const printing::KennlinienSuche s = printing::KennlinienDiagrammFilter(p);
        EXPECT_EQ(s.Typ, QLatin1String(f.typ));
        EXPECT_EQ(s.Filter, QLatin1String(f.filter));
        // The table takes every filter (a quote included) and is open after.
        const printing::KennlinienZeilen z = printing::KennlinienTabelleAbfragen(kl, s.Filter);
        EXPECT_FALSE(kl.Filtered());
        EXPECT_EQ(kl.RecordCount(), 3);
        EXPECT_EQ(z.Felder.size(), 19);
    }
    // A filter the table refuses gives no rows and leaves it open.
    EXPECT_TRUE(printing::KennlinienTabelleAbfragen(kl, QStringLiteral("NICHTDA='x'")).Zeilen.empty());
    EXPECT_FALSE(kl.Filtered());
    EXPECT_EQ(printing::KennlinienTabelleAbfragen(kl, QStringLiteral("TYP='PQJF'")).Zeilen.size(), 1u);
}

TEST_F(DiagrammbauTest, OperatingPointsOfCasesWithResults)
{
    // Case 1 has a heading and Kv, case 2 has no heading, and case 3 has Kv 0; only case 1 gets a
    // point.
    auto& z = pos.Zellen();
    pos.Tab(Tabelle::Ergebnis2).SetzeZelle(1, 0, QStringLiteral("Fall 1"));
    pos.Tab(Tabelle::Ergebnis2).SetzeZelle(3, 0, QStringLiteral("Fall 3"));
    z.HubRel[1] = 55;
    z.KvErf[1] = 12;
    z.HubRel[2] = 60; // no heading: no result
    z.KvErf[2] = 20;
    z.HubRel[3] = 70; // no Kv
    z.KvErf[3] = 0;
    // Cv 50 for Kvs 40 gives the factor 1.25, so required Kv 12 is drawn at 15.
    pos.kvs_ui = 1;
    pos.Tab(Tabelle::Ventil1).SetzeZelle(0, 6, QStringLiteral("Cv"));
    pos.Tab(Tabelle::Ventil1).SetzeZelle(1, 6, QStringLiteral("50"));
    // No table here: the theoretical curve needs none, and the operating points come from the
    // position alone.
    printing::CharacteristicChart(pos, chart.get(), nullptr, true);
    QXYSeries* p1 = Reihe(chart.get(), QStringLiteral("(1)"));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->points(), QList<QPointF>{QPointF(55, 12 * 1.25)});
    EXPECT_TRUE(p1->pointLabelsVisible());
    EXPECT_EQ(p1->pointLabelsFormat(), QStringLiteral("(1)"));
    EXPECT_EQ(Reihe(chart.get(), QStringLiteral("(2)")), nullptr);
    EXPECT_EQ(Reihe(chart.get(), QStringLiteral("(3)")), nullptr);
    EXPECT_EQ(Achse(chart.get(), Qt::Horizontal)->minorTickCount(), 4);
}

// ---- Ratings over a small rating file ----

QByteArray Tabellenbytes(std::initializer_list<std::pair<double, std::vector<double>>> zeilen)
{
    // Each row is the temperature, then 10 stage values; each value is stored as tenths in a
    // signed 16-bit little-endian word and missing stages are 0, so 19.8 becomes 198 and −10
    // becomes −100.
    QByteArray b;
    const auto wort = [&b](double x) {
        const auto w = quint16(qint16(std::lround(x * 10)));
        b.append(char(w & 0xFF));
        b.append(char(w >> 8));
    };
    for (const auto& [t, p] : zeilen) {
        wort(t);
        for (std::size_t s = 0; s < 10; ++s)
            wort(s < p.size() ? p[s] : 0);
    }
    return b;
}

QByteArray Namen(const QStringList& l)
{
    // Names in code page 1252, each ended by CR LF.
    QByteArray b;
    for (const QString& n : l)
        b += platform::toCp1252(n) + "\r\n";
    return b;
}

class DruckTempTest : public DiagrammbauTest {
protected:
    void SetUp() override
    {
        DiagrammbauTest::SetUp();
        // DruckTemp is global: the loaded state is saved here and written back in TearDown.
        alt_ = valves::DruckTemp();
        valves::DruckTemp().Laden({
            Namen({"WN 1.0619"}),
            QByteArray(1, 0),
            Namen({"GP240GH"}),
            QByteArray(1, 0),
            Namen({"A216 WCC"}),
            QByteArray(1, 1),
            Namen({"WCC"}),
            QByteArray(1, 0),
            // stages 0, 1 and 3 rated; 2 never
            Tabellenbytes({{-10, {10, 16, 0, 40}}, {100, {9, 14, 0, 37}}, {400, {6, 9, 0, 24}}}),
            Tabellenbytes({{-29, {19.8}}, {100, {17.7}}}),
        });
        // Both rating tables must load, or the cases below have nothing to draw.
        ASSERT_EQ(valves::DruckTemp().Tabellen().size(), 2u);
    }
    void TearDown() override
    {
        valves::DruckTemp() = alt_;
        DiagrammbauTest::TearDown();
    }
    valves::TDruckTemp alt_;
};

TEST_F(DruckTempTest, TableByCodeOrName)
{
    struct Fall {
        const char* code;
        bool ansi;
        const char* name;
        int tabelle;
    };
    const Fall faelle[] = {
        {"300", false, "", 70}, {"230", false, "", 0},   {"376", false, "", 146}, {"61", true, "", 1},
        {"60", true, "", 0},    {"123", true, "", 63},   {"61", false, "gp240gh", 0}, {"300", true, "WCC", 1},
        {"", false, "unbekannt", -1},
    };
    // A given name decides the table over the code: "gp240gh" finds table 0 whatever the case of
    // the name, and "WCC" gives 1 even with code 300; an unknown name with no code gives −1.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.code) + (f.ansi ? " ANSI " : " DIN ") + f.name);
        valves::DruckTemp().SetzeDruckTempNorm(f.ansi);
        QString name = QLatin1String(f.name);
        EXPECT_EQ(printing::DruckTempTabelle(QLatin1String(f.code), f.ansi, name), f.tabelle);
    }
}

TEST_F(DruckTempTest, CurvesDesignAndRequiredPoint)
{
    valves::TDruckTemp& dt = valves::DruckTemp();
    dt.SetzeDruckTempNorm(false);
    dt.RahmenTemperatur = 100;
    dt.RahmenStufe = 1;
    dt.RahmenDruck = 11;
    // The design point is stage 1 at 100 °C, read from the 100 row as 14; stage 2 has only zeros
    // and gets no line.
    printing::DruTempGrafik(chart.get(), 0, QStringLiteral("WN 1.0619"));
    EXPECT_EQ(chart->title(), QStringLiteral("WN 1.0619"));
    const QStringList stufen = dt.StufenTexte();
    QStringList linien;
    for (QAbstractSeries* s : chart->series())
        if (s->type() == QAbstractSeries::SeriesTypeLine)
            linien << s->name();
    EXPECT_EQ(linien, (QStringList{stufen[0], stufen[1], stufen[3]}));
    EXPECT_EQ(Reihe(chart.get(), stufen[1])->points(),
              (QList<QPointF>{{-10, 16}, {100, 14}, {400, 9}}));
    auto* auslegung = qobject_cast<QScatterSeries*>(Reihe(chart.get(), QStringLiteral("L1089")));
    ASSERT_NE(auslegung, nullptr);
    EXPECT_EQ(auslegung->points(), QList<QPointF>{QPointF(100, 14)});
    EXPECT_EQ(auslegung->markerShape(), QScatterSeries::MarkerShapeTriangle);
    EXPECT_TRUE(auslegung->pointLabelsVisible());
    QXYSeries* bedarf = Reihe(chart.get(), QStringLiteral("p"));
    ASSERT_NE(bedarf, nullptr);
    // The required point is the absolute 11 bar less atmospheric pressure, drawn with a light
    // marker and kept out of the legend.
    EXPECT_NEAR(bedarf->at(0).y(), 11 - fields::AtmosphaerischerDruck(), 1e-9);
    EXPECT_FALSE(bedarf->lightMarker().isNull());
    EXPECT_FALSE(chart->legend()->markers(bedarf).value(0)->isVisible());

    // Beyond the loaded tables, or none: the title alone.
    for (int tabelle : {2, 70, -1}) {
        // Table 0 is drawn first so the chart had content; tables 2, 70 and −1 lie outside the two
        // loaded, and only the new title may stand.
        printing::DruTempGrafik(chart.get(), 0, QStringLiteral("x"));
        printing::DruTempGrafik(chart.get(), tabelle, QStringLiteral("T") + QString::number(tabelle));
        EXPECT_EQ(chart->title(), QStringLiteral("T") + QString::number(tabelle));
    }
}

// ---- Analysis ----

TEST(AnalyseNamen, SlotsAndUnits)
{
    // 121 slots, each name unique, and a unit list of the same length.
    const QStringList& n = printing::AnalyseNamen();
    ASSERT_EQ(n.size(), 121);
    ASSERT_EQ(printing::AnalyseEinheiten().size(), 121);
    const std::pair<int, const char*> erwartet[] = {
        {0, "berechnungsart"}, {4, "strzust"}, {8, "fehlerflag"}, {9, "q"},        {13, "p1"},
        {14, "p2"},            {16, "x"},      {17, "dichte"},    {19, "kappa"},   {23, "testzustand"},
        {29, "kv"},            {36, "hubrelativ"}, {41, "fl"},    {42, "xt"},      {103, "fp"},
        {117, "xFzp1"},        {118, "pvc"},   {119, "Tvc"},      {120, "Ts"},
    };
    for (const auto& [i, name] : erwartet)
        EXPECT_EQ(n[i], QLatin1String(name)) << i;
    QStringList einmal = n;
    EXPECT_EQ(einmal.removeDuplicates(), 0);
    EXPECT_EQ(printing::AnalyseEinheiten()[13], QStringLiteral("bar"));

    struct Fall {
        const char* zeile;
        int x;
        std::vector<int> y;
    };
    // An empty line, or one with no known name, gives travel (36) as x and kv, p2 and pvc as y; a
    // single name is y over travel; with several names the first is x; "Q" and "KV" match in any
    // case, spaces are skipped and unknown names are dropped.
    const Fall faelle[] = {
        {"", 36, {29, 14, 118}},       {"pvc", 36, {118}},      {"Q,p2,p1,pvc", 9, {14, 13, 118}},
        {"KV", 36, {29}},              {"q, nix, p2", 9, {14}}, {"nix", 36, {29, 14, 118}},
    };
    for (const Fall& f : faelle) {
        const printing::AnalyseAchsen a = printing::AnalyseZeileLesen(QLatin1String(f.zeile));
        EXPECT_EQ(a.x, f.x) << f.zeile;
        EXPECT_EQ(a.y, f.y) << f.zeile;
    }
}

// A calculation whose Kv is the flow over the root of the pressure drop.
struct Rechnung {
    int aufrufe = 0;
    printing::AnalyseDienste dienste()
    {
        printing::AnalyseDienste d;
        d.Rechne = [this](std::array<double, printing::kAnalyseSlots>& s) {
            ++aufrufe;
            // With no pressure drop the calculation fails; otherwise Kv is q/√Δp and travel
            // repeats Kv.
            if (s[13] <= s[14])
                return false;
            s[29] = s[9] / std::sqrt(s[13] - s[14]);
            s[103] = s[9] > 95 ? -1 : 1; // fp negative above a flow of 95
            s[36] = s[29];
            return true;
        };
        // Travel is ten times Kv, which the first sweep uses to cut points above 140.
        d.HubAusKv = [](double hub, double) { return hub * 10; };
        d.Zufall = [] { return 1.0; };
        return d;
    }
};

printing::AnalyseFall Fall(int nummer, double q, double p1, double p2, double kv = 0)
{
    // Slots filled: q 9, p1 13, p2 14, density 17, state 23 (1 liquid, 2 gas in AnalyseAbleiten),
    // and FL 41.
    printing::AnalyseFall f;
    f.Nummer = nummer;
    f.Satz[9] = q;
    f.Satz[13] = p1;
    f.Satz[14] = p2;
    f.Satz[17] = 1000;
    f.Satz[23] = 1;
    f.Satz[41] = 0.9;
    f.Kv = kv;
    return f;
}

TEST(AnalyseLauf, SweepsByCases)
{
    {
        SCOPED_TRACE("one case: 100 steps up to 1.2 Q, travel above 140 dropped");
        Rechnung r;
        const printing::AnalyseErgebnis e = AnalyseLauf({Fall(1, 50, 10, 6)}, r.dienste());
        // 101 calls for steps 0 to 100 up to 1.2 × 50 = 60, one step being 0.6; Kv = q/2 and
        // travel 5q stays at or below 140 up to q = 28, so the last kept step is 46 × 0.6 = 27.6.
        EXPECT_EQ(r.aufrufe, 101);
        // Kv = q/2, travel = 10 Kv = 5 q: above 140 from q > 28; points up to 28.
        ASSERT_FALSE(e.Punkte.empty());
        for (const printing::AnalysePunkt& p : e.Punkte)
            EXPECT_LE(p[36], 140);
        EXPECT_NEAR(e.Punkte.back()[9], 27.6, 1e-9);
        EXPECT_FALSE(e.KvFixiert);
        // pvc of a liquid: p1 - (p1 - p2) / FL².
        EXPECT_NEAR(e.Punkte.front()[118], 10 - 4 / 0.81, 1e-9);
    }
    {
        SCOPED_TRACE("two cases: p = a + bQ², skipped where p2 > p1, sorted by flow");
        Rechnung r;
        r.dienste();
        printing::AnalyseDienste d = r.dienste();
        d.HubAusKv = [](double hub, double) { return hub; };
        // Sorted by flow, the sweep runs 10 to 20 with p through both cases as a + bQ²: b = −2/300
        // and a ≈ 12.667, so step 50 at q 15 gives p1 ≈ 11.167.
        const printing::AnalyseErgebnis e = AnalyseLauf({Fall(2, 20, 10, 4), Fall(1, 10, 12, 10)}, d);
        ASSERT_EQ(e.Punkte.size(), 101u);
        EXPECT_NEAR(e.Punkte.front()[9], 10, 1e-9);
        EXPECT_NEAR(e.Punkte.back()[9], 20, 1e-9);
        const double q = 15;
        const double b1 = (10 - 12) / (400.0 - 100), a1 = 12 - b1 * 100;
        EXPECT_NEAR(e.Punkte[50][13], a1 + b1 * q * q, 1e-9);
        // The second case's p2 of 12 lies above its p1 of 10, so the crossing steps are skipped.
        const printing::AnalyseErgebnis kreuz = AnalyseLauf({Fall(1, 10, 10, 2), Fall(2, 20, 10, 12)}, d);
        EXPECT_LT(kreuz.Punkte.size(), 101u); // the crossing part has p2 > p1
        const printing::AnalyseErgebnis tief = AnalyseLauf({Fall(1, 10, 10, 0.01), Fall(2, 20, 10, 0.01)}, d);
        EXPECT_TRUE(tief.Punkte.empty()); // p2 below 0.02
    }
    {
        SCOPED_TRACE("equal flows: Kv held by repeating the call");
        Rechnung r;
        printing::AnalyseDienste d = r.dienste();
        d.HubAusKv = [](double hub, double) { return hub; };
        // Both cases have flow 30 and Kv 10, so Kv is held at 10 and each step's flow is searched
        // until Kv comes within 1e-4 of it; at the last step the drop is 14 − 5 = 9 and the flow
        // is 10 × 3 = 30.
        const printing::AnalyseErgebnis e = AnalyseLauf({Fall(1, 30, 10, 6, 10), Fall(2, 30, 14, 5, 10)}, d);
        EXPECT_TRUE(e.KvFixiert);
        EXPECT_EQ(e.FixKv, 10);
        ASSERT_EQ(e.Punkte.size(), 101u);
        for (const printing::AnalysePunkt& p : e.Punkte) {
            EXPECT_GT(10 / p[29], 0.9999);
            EXPECT_LT(10 / p[29], 1.0001);
        }
        EXPECT_NEAR(e.Punkte.back()[13], 14, 1e-9);
        EXPECT_NEAR(e.Punkte.back()[14], 5, 1e-9);
        // The flow that gives Kv 10 at 9 bar drop.
        EXPECT_NEAR(e.Punkte.back()[9], 30, 0.01);
    }
    {
        SCOPED_TRACE("a Kv never reached, a failing call, no density: dropped");
        printing::AnalyseDienste d;
        int aufrufe = 0;
        // Kv stays at 1 and never reaches 10: each of the 101 steps tries 21 times, then drops the
        // point.
        d.Rechne = [&](std::array<double, printing::kAnalyseSlots>& s) {
            ++aufrufe;
            s[29] = 1; // never moves
            return true;
        };
        d.HubAusKv = [](double h, double) { return h; };
        d.Zufall = [] { return -1.0; };
        EXPECT_TRUE(printing::AnalyseLauf({Fall(1, 30, 10, 6, 10), Fall(2, 30, 14, 5, 10)}, d).Punkte.empty());
        EXPECT_EQ(aufrufe, 101 * 21);
        d.Rechne = [](std::array<double, printing::kAnalyseSlots>&) { return false; };
        EXPECT_TRUE(printing::AnalyseLauf({Fall(1, 30, 10, 6)}, d).Punkte.empty());
        printing::AnalyseFall ohne = Fall(1, 30, 10, 6);
        // A density of 0 drops the case before any call.
        ohne.Satz[17] = 0;
        Rechnung r;
        EXPECT_TRUE(printing::AnalyseLauf({ohne}, r.dienste()).Punkte.empty());
        EXPECT_EQ(r.aufrufe, 0);
    }
}

TEST(AnalyseWertebereich, ConstantsGetARange)
{
    struct Fall {
        double min, max, von, bis;
    };
    // Equal bounds are widened to a range of width 1 or 2; for example 2000 becomes 1999 to 2001
    // while 1500, 3 and −5 gain 1 upward; unequal bounds pass through unchanged.
    for (const Fall& f : {Fall{2000, 2000, 1999, 2001}, Fall{1500, 1500, 1500, 1501}, Fall{3, 3, 3, 4},
                          Fall{1, 2000, 1, 2000}, Fall{-5, -5, -5, -4}}) {
        const auto [von, bis] = printing::AnalyseWertebereich(f.min, f.max);
        EXPECT_EQ(von, f.von) << f.min;
        EXPECT_EQ(bis, f.bis) << f.min;
    }
}

TEST(AnalyseAbleiten, VenaContracta)
{
    printing::AnalysePunkt gas{};
    gas[12] = 400;
    gas[13] = 10;
    gas[14] = 5;
    gas[19] = 1.4;
    gas[23] = 2;
    gas[42] = 0.7;
    printing::AnalyseAbleiten(gas);
    // Gas: pvc = p1 × (p2/p1)^(1/(1.897 xT)), here 10 × 0.5^0.753 ≈ 5.933; Tvc = T1 ×
    // (pvc/p1)^((κ−1)/κ) ≈ 344.58 K; with xT 0, both are 0.
    const double pvc = 10 * std::pow(0.5, 1 / (0.7 * 1.897));
    EXPECT_NEAR(gas[118], pvc, 1e-9);
    EXPECT_NEAR(gas[119], 400 * std::pow(pvc / 10, 0.4 / 1.4), 1e-9);
    gas[42] = 0;
    printing::AnalyseAbleiten(gas);
    EXPECT_EQ(gas[118], 0);
    EXPECT_EQ(gas[119], 0);
}

// The vena contracta of a liquid (p1 10, p2 6 bar, FL 0.9) and of a gas
// (p1 10, p2 5 bar, xT 0.7, T1 400 K, kappa 1.4), worked by hand.
TEST(AnalyseAbleiten, WorkedValues)
{
    struct Fall {
        const char* name;
        double testzustand, fl, xt;
        double p2, pvc, tvc;
    };
    // Liquid: pvc = 10 − 4/0.81 ≈ 5.0617 and Tvc stays 0; gas values as worked above.
    for (const Fall& f : {Fall{"liquid", 1, 0.9, 0, 6, 5.061728395061729, 0},
                          Fall{"gas", 2, 0, 0.7, 5, 5.933401210729477, 344.5796491285476}}) {
        SCOPED_TRACE(f.name);
        printing::AnalysePunkt p{};
        p[12] = 400; // t1
        p[13] = 10;  // p1
        p[14] = f.p2;
        p[19] = 1.4; // kappa
        p[23] = f.testzustand;
        p[41] = f.fl;
        p[42] = f.xt;
        printing::AnalyseAbleiten(p);
        EXPECT_NEAR(p[118], f.pvc, 1e-9);
        EXPECT_NEAR(p[119], f.tvc, 1e-9);
    }
}

// ---- The window ----

class DiagrammeFensterTest : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        fields::SetzeTextgruppen(Gruppen());
        // A new position of design STD with Kvs 40 and equal percentage; the news hook reads the
        // member flag, so each case can switch it.
        NeuePosition({.zustand = 0, .datenbank = "Frei", .bauart = "STD"});
        form->Satz().Dateidaten.kvs_v = QStringLiteral("40");
        form->Satz().Dateidaten.charact_v = QStringLiteral("glp");
        SetzeNeuigkeitenSichtbar([this] { return news; });
    }
    void TearDown() override
    {
        SetzeNeuigkeitenSichtbar({});
        // Closing and flushing deferred deletes clears the guarded pointer before the base fixture
        // tears down the form.
        if (fenster)
            fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PositionsfensterTest::TearDown();
    }
    TDiagramme& Oeffnen()
    {
        // The window frees itself on close, which the guarded pointer records by turning null.
        fenster = new TDiagramme(form, form);
        fenster->show();
        return *fenster;
    }
    bool news = false;
    QPointer<TDiagramme> fenster;
};

TEST_F(DiagrammeFensterTest, TabsAndTheirGates)
{
    qputenv("USER", "trainer");
    struct Fall {
        const char* name;
        const char* bauart;
        bool news;
        const char* benutzer;
        bool kennlinie, analyse;
    };
    const Fall faelle[] = {
        {"standard", "STD", false, "", true, false},
        {"regulator without characteristic", "ROHF", false, "", false, false},
        {"news alone", "STD", true, "", true, false},
        {"user alone", "STD", false, "TRAINER", true, false},
        {"news and user", "STD", true, "Trainer", true, true},
        {"news and another user", "STD", true, "jemand", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().Ventilbauart = QLatin1String(f.bauart);
        news = f.news;
        // The analysis tab needs news on and a user entry that matches USER regardless of case
        // ("Trainer" and "trainer"); either one alone, or another user, hides it, and the
        // regulator design hides the characteristic tab.
        fields::Optionen().Analysebenutzer = QStringList{QString(), QLatin1String(f.benutzer), QString()};
        TDiagramme& d = Oeffnen();
        EXPECT_EQ(d.PageControl1->isTabVisible(0), f.kennlinie);
        EXPECT_TRUE(d.PageControl1->isTabVisible(1));
        EXPECT_EQ(d.PageControl1->isTabVisible(2), f.analyse);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("L1081"));
        EXPECT_EQ(d.PageControl1->tabText(1), QStringLiteral("L1083"));
        d.close();
        // Deletes are flushed so each case starts with no window left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fenster.isNull()); // freed on close
    }
    // With the direct write right, Button3 shows and Panel5 stays hidden until the button is
    // clicked.
    fields::Optionen().Direktschreibrecht = true;
    TDiagramme& d = Oeffnen();
    EXPECT_TRUE(d.Button3->isVisible());
    EXPECT_FALSE(d.Panel5->isVisible());
    qunsetenv("USER");
}

TEST_F(DiagrammeFensterTest, EachTabIsBuiltOnceAndToolsActOnIt)
{
    TDiagramme& d = Oeffnen();
    EXPECT_EQ(KopierteTafel(d), d.Chart1);
    EXPECT_EQ(d.Chart1->title(), QStringLiteral("L1090 2.00%"));
    // A title set by hand survives switching tabs, so the chart is built only once.
    d.Chart1->setTitle(QStringLiteral("gemerkt"));
    d.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(KopierteTafel(d), d.ChartTP);
    EXPECT_EQ(qobject_cast<QValueAxis*>(d.ChartTP->axes(Qt::Horizontal).value(0))->titleText(),
              QStringLiteral("L1087/°C"));
    d.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(d.Chart1->title(), QStringLiteral("gemerkt")); // not rebuilt

    // Zoom in, out and back on the current chart.
    QCoreApplication::processEvents();
    auto* x = qobject_cast<QValueAxis*>(d.Chart1->axes(Qt::Horizontal).value(0));
    const double breite = x->max() - x->min();
    d.ToolButton8->trigger();
    // ToolButton8 narrows the range by 1.142857, ToolButton9 widens it by 1/0.8, and ToolButton4
    // puts back the first range.
    EXPECT_NEAR(x->max() - x->min(), breite / 1.142857, breite * 1e-3);
    d.ToolButton9->trigger();
    EXPECT_NEAR(x->max() - x->min(), breite / 1.142857 / 0.8, breite * 1e-3);
    d.ToolButton4->trigger();
    EXPECT_NEAR(x->max() - x->min(), breite, breite * 1e-6);
}

TEST_F(DiagrammeFensterTest, ClipboardHoldsPngAndSvg)
{
    TDiagramme& d = Oeffnen();
    QGuiApplication::clipboard()->clear();
    d.CopyTo->trigger();
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->hasFormat(QStringLiteral("image/png")));
    QImage png;
    ASSERT_TRUE(png.loadFromData(m->data(QStringLiteral("image/png")), "PNG"));
    // The PNG has the view's size in device pixels.
    EXPECT_EQ(png.size(), d.Chart1View->size() * d.Chart1View->devicePixelRatio());
    ASSERT_TRUE(m->hasFormat(QStringLiteral("image/svg+xml")));
    const QByteArray svg = m->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("L1090 2.00%")); // the chart's title as text
}

TEST_F(DiagrammeFensterTest, GridShowsTheFilteredRowsAndLeavesTheTableOpen)
{
    // The global data module is swapped for one holding the three-row table and put back at the
    // end.
    fields::TDatenModul* alt = fields::DatenModul;
    fields::TDatenModul modul(tmp.filePath(QStringLiteral("leer")));
    KennlinienTabelle(modul.KLData);
    fields::DatenModul = &modul;
    form->Satz().Dateidaten.type_v = QStringLiteral("QJF 3");
    fields::Optionen().Direktschreibrecht = true;
    TDiagramme& d = Oeffnen();
    // Type "QJF 3" selects the measured PQJF curve; the grid shows only its row, read-only, and
    // the table stays unfiltered, also after Button3.
    EXPECT_EQ(d.Chart1->title(), QStringLiteral("L1085 L254 PQJF"));
    EXPECT_EQ(d.DataSource1->rowCount(), 1);
    EXPECT_EQ(d.DataSource1->item(0, 0)->text(), QStringLiteral("PQJF"));
    EXPECT_EQ(d.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(modul.KLData.Filtered());
    EXPECT_EQ(modul.KLData.RecordCount(), 3);
    d.Button3->click();
    EXPECT_TRUE(d.Panel5->isVisible());
    EXPECT_EQ(d.DataSource1->rowCount(), 1);
    EXPECT_FALSE(modul.KLData.Filtered());
    d.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fields::DatenModul = alt;
}

TEST_F(DiagrammeFensterTest, AnalysisRunsOnlyWithoutSiblingData)
{
    qputenv("USER", "trainer");
    news = true;
    fields::Optionen().Analysebenutzer = QStringList{QStringLiteral("trainer")};
    // Sibling status 1 stops the sweep: the chart stays empty and so does the Kv label, even after
    // the caret moves.
    form->Satz().SchwesterStatus = 1;
    form->Satz().FallAktiv = {true, false, false};
    TDiagramme& d = Oeffnen();
    ASSERT_TRUE(d.PageControl1->isTabVisible(2));
    d.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(KopierteTafel(d), d.Chart2);
    EXPECT_TRUE(d.Chart2->series().isEmpty());
    // No sweep either when the caret moves to another line.
    QTest::keyClick(d.Memo1, Qt::Key_Down);
    EXPECT_TRUE(d.Chart2->series().isEmpty());
    EXPECT_TRUE(d.Label1->text().isEmpty());
    // The line list starts with the preset lines; the unit list has one entry per slot, 121.
    EXPECT_TRUE(d.Memo1->toPlainText().startsWith(QStringLiteral("berechnungsart\nQ,p2,p1,pvc\nq\npvc\nuvc\nTvc\nTs\n")));
    EXPECT_EQ(d.Memo2.size(), 121);
    qunsetenv("USER");
}

TEST_F(DiagrammeFensterTest, AnalysisVariablesFollowTheLineAtTheCaret)
{
    qputenv("USER", "trainer");
    news = true;
    fields::Optionen().Analysebenutzer = QStringList{QStringLiteral("trainer")};
    form->Satz().FallAktiv = {true, false, false};
    TDiagramme& d = Oeffnen();
    d.PageControl1->setCurrentIndex(2);
    auto titel = [&d](Qt::Orientation o) {
        return qobject_cast<QValueAxis*>(d.Chart2->axes(o).value(0))->titleText();
    };
    auto zeile = [&d](int n) {
        QTextCursor c(d.Memo1->document()->findBlockByNumber(n));
        d.Memo1->setTextCursor(c);
    };
    // A click on a line: the first name is x, the others y.
    zeile(1);
    QTest::mouseClick(d.Memo1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    zeile(1);
    QTest::mouseRelease(d.Memo1->viewport(), Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(titel(Qt::Horizontal), QStringLiteral("q / m3/h"));
    EXPECT_EQ(titel(Qt::Vertical), QStringLiteral("p2,p1,pvc / bar"));
    QStringList namen;
    for (QAbstractSeries* s : d.Chart2->series())
        if (s->type() == QAbstractSeries::SeriesTypeLine)
            namen << s->name();
    EXPECT_EQ(namen, (QStringList{"p2", "p1", "pvc"}));
    // Down to the line "q": a single name is y over the relative travel.
    QTest::keyClick(d.Memo1, Qt::Key_Down);
    EXPECT_EQ(titel(Qt::Horizontal), QStringLiteral("hubrelativ / %"));
    EXPECT_EQ(titel(Qt::Vertical), QStringLiteral("q / m3/h"));
    // Points: diamonds in place of lines.
    d.Punkte->click();
    ASSERT_FALSE(d.Chart2->series().isEmpty());
    auto* punkte = qobject_cast<QScatterSeries*>(d.Chart2->series().first());
    ASSERT_NE(punkte, nullptr);
    EXPECT_EQ(punkte->markerShape(), QScatterSeries::MarkerShapeRotatedRectangle);
    qunsetenv("USER");
}

// Two cases of one flow: the Kv is held and shown, the travel axis gives way
// to x; the cases stand on the chart labelled by number.
TEST_F(DiagrammeFensterTest, EqualFlowsHoldTheKv)
{
    qputenv("USER", "trainer");
    news = true;
    fields::Optionen().Analysebenutzer = QStringList{QStringLiteral("trainer")};
    form->Satz().Mediumname = QStringLiteral("Wasser");
    for (int c = 1; c <= 2; ++c) {
        form->Satz().q[c] = 30;
        // Case 1 has 10 to 6 bar, case 2 has 12 to 5 bar, both at flow 30 with Kv 10 required, so
        // the sweep holds Kv as in the equal-flows run.
        form->Satz().p1[c] = 10 + 2 * (c - 1);
        form->Satz().p2[c] = 6 - (c - 1);
        form->Satz().t1[c] = 20;
        form->Satz().rho[c] = 998.2;
        form->Satz().Tab(Tabelle::Prozess).SetzeZelle(c, 1, QStringLiteral("30"));
    }
    form->Satz().Zellen().KvErf[1] = 10;
    form->Satz().FallAktiv = {true, true, false};
    TDiagramme& d = Oeffnen();
    d.PageControl1->setCurrentIndex(2); // the caret stands on the first line
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Kv fixiert! Kv=10"));
    // "berechnungsart" alone: y over the travel, which gives way to x.
    EXPECT_EQ(qobject_cast<QValueAxis*>(d.Chart2->axes(Qt::Horizontal).value(0))->titleText(), QStringLiteral("x / "));
    EXPECT_NE(Reihe(d.Chart2, QStringLiteral("(1)")), nullptr);
    EXPECT_NE(Reihe(d.Chart2, QStringLiteral("(2)")), nullptr);
    qunsetenv("USER");
}

} // namespace
} // namespace shell
