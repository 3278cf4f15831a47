// The media window offscreen through its widgets, over a counting engine:
// the operating point and its computations, the curves, OK and Cancel, the
// pages a showing picks, and the user-medium editor with its file.
#include "editors/medien.h"
#include "sheets/form1.h"
#include "editors/medien_rechnung.h"

#include "fields/comboBok_widgets.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fluids/medien/benutzermedien.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediumauswahl.h"
#include "positions/gitter.h"
#include "support/positionsfenster_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <gtest/gtest.h>

#include <cmath>

using namespace sheets;

namespace {

int aufrufe = 0;

// A medium of its own: vapour pressure 0.01 bar per K above 200 K,
// critical point 500 K and 50 bar.
void zaehlMedium(fluids::MedConstData& d)
{
    ++aufrufe;
    d.Tc = 500;
    d.Pc = 50;
    d.M = 18;
    d.Pv = d.T > 200 ? 0.01 * (d.T - 200) : -1;
    d.Zustand = d.T > d.Tc ? 3 : (d.P1 >= d.Pv ? 1 : 2);
    d.Rho1 = 1000 - d.T;
    d.Eta = 1;
    d.Kappa = 1.3;
    d.H = d.T;
    d.Ts1 = 100 * d.P1 + 200;
}

// The counting medium in the window's record, as if it had been selected.
void zaehlMediumWaehlen()
{
    fluids::MedConstData& d = editors::TMedien::Instanz().Medium();
    d = {};
    d.Name = "Zaehl";
    d.MediumNummer = 5000;
    d.MedCalcProc = &zaehlMedium;
    d.Ladestand = medien::Medienstand();
}

QString zelle(QTableWidget* t, int r, int c)
{
    const QTableWidgetItem* i = t->item(r, c);
    return i ? i->text() : QString();
}

class MedienTest : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        ordnerVorher_ = medien::AktuelleMedienOrdner();
        namenVorher_ = medien::Mediennamen;
        vorlagen = tmp.filePath(QStringLiteral("vorlagen"));
        QDir().mkpath(vorlagen);
        QDir().mkpath(tmp.filePath(QStringLiteral("programm")));
        medien::SetzeMedienOrdner({tmp.filePath(QStringLiteral("programm")), vorlagen, QString()});
        NeuePosition({.zustand = 0});
        form->Satz().Mediumname = QStringLiteral("Zaehl");
        form->Satz().MediumNr = 5000;
        w = &editors::TMedien::Instanz();
        zaehlMediumWaehlen();
        w->hide();
        w->DonTClear->setChecked(false);
        w->ShowPoints->setChecked(false);
        w->PageControl1->setCurrentIndex(0);
        geoeffnet_.clear();
        editors::TMedien::OrdnerOeffnen = [this](const QUrl& u) {
            geoeffnet_ << u.toLocalFile();
            return true;
        };
        editors::TMedien::MediumComboErneuern = [this](editors::TPositionsfenster&) { ++comboErneuert; };
        form->Satz().Gespeichert = true;
    }
    void TearDown() override
    {
        w->hide();
        w->PageControl1->setCurrentIndex(0);
        editors::TMedien::MediumComboErneuern = nullptr;
        medien::SetzeMedienOrdner(ordnerVorher_);
        medien::Mediennamen = namenVorher_;
        w->Medium() = {};
        PositionsfensterTest::TearDown();
    }
    // Shows the window for the position and waits for its activation.
    void zeigen()
    {
        w->Zeigen(*form);
        QApplication::setActiveWindow(w);
    }
    QString userDatei(const QString& name) const { return QDir(vorlagen).filePath(QStringLiteral("MediaData/") + name); }

    editors::TMedien* w = nullptr;
    QString vorlagen;
    int comboErneuert = 0;
    QStringList geoeffnet_;
    medien::MedienOrdner ordnerVorher_;
    QStringList namenVorher_;
};

TEST_F(MedienTest, EditsComputeOnceAndCaseOneKeepsItsInletPressure)
{
    form->Satz().t1[2] = 20;
    form->Satz().p1[2] = 10;
    form->Satz().p2[2] = 4;
    zeigen();

    // A case pick fills the three edits with one computation.
    int vorher = aufrufe;
    w->BetriebsfallGruppe->button(2)->click();
    EXPECT_EQ(aufrufe - vorher, 1);
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("20"));
    EXPECT_EQ(w->Edit2->text(), QStringLiteral("10"));
    EXPECT_EQ(w->Edit3->text(), QStringLiteral("4"));
    EXPECT_EQ(w->BetriebsfallGruppe->checkedId(), 2);

    // Typing deselects the case and computes at once.
    vorher = aufrufe;
    QTest::keyClick(w->Edit1, Qt::Key_5);
    EXPECT_EQ(aufrufe - vorher, 1);
    EXPECT_EQ(w->BetriebsfallGruppe->checkedId(), -1);
    EXPECT_DOUBLE_EQ(w->Medium().T, 205 + 273.15);

    // An outlet pressure given as a difference refers to the typed inlet
    // pressure; the position's own case 1 stays and stays saved, also when
    // the conversion fails.
    struct Auslass {
        int einheit;
        double p2;
    };
    for (const Auslass a : {Auslass{4, 10}, Auslass{99, 0}}) { // "delta"; no such unit
        form->Satz().p1[1] = 99;
        form->Satz().p2_ui = a.einheit;
        w->Edit2->setText(QStringLiteral("12"));
        w->Edit3->setText(QStringLiteral("2"));
        EXPECT_DOUBLE_EQ(w->Medium().P1, 12);
        EXPECT_DOUBLE_EQ(w->Medium().P2, a.p2) << a.einheit;
        EXPECT_EQ(form->Satz().p1[1], 99);
        EXPECT_TRUE(form->Satz().Gespeichert);
        w->Edit3->clear();
    }
    form->Satz().p2_ui = 4;
    w->Edit3->setText(QStringLiteral("2"));

    // The column shows the computed state; "+" starts the next one.
    EXPECT_EQ(zelle(w->StringGrid1, 4, 2), QStringLiteral("12"));
    EXPECT_EQ(zelle(w->StringGrid1, 14, 2), QStringLiteral("50"));
    w->PlusGrid->click();
    EXPECT_EQ(w->StringGrid1->columnCount(), 4);
    EXPECT_EQ(zelle(w->StringGrid1, 4, 3), QStringLiteral("12"));
    w->ClearGrid->click();
    EXPECT_EQ(w->StringGrid1->columnCount(), 3);
}

// The property table speaks the position's unit system: a US position
// reads its pressures in psi(a), an SI one in bar(a).
TEST_F(MedienTest, TheTablesValuesAreInThePositionsUnitSystem)
{
    struct Fall {
        const char* system;
        const char* druck, *dichte, *viskositaet; // the captions
        const char* p1, *pc; // the typed inlet pressure and the medium's 50 bar(a)
        const char* rho;     // the medium's 706.85 kg/m³ at 20 degC
    };
    for (const Fall& f : {Fall{"SI", "bar(a)", "kg/m³", "mPas", "6.8948", "50", "706.85"},
                          Fall{"US", "psi(a)", "lb/ft³", "cP", "100", "725.19", "44.129"}}) {
        SCOPED_TRACE(f.system);
        form->Satz().SetzeEinheitensystem(QString::fromLatin1(f.system));
        form->Satz().p1_ui = form->Satz().p2_ui = form->Satz().pc_ui = form->Satz().pv_ui = 0;
        form->Satz().t1_ui = 0;
        zeigen();
        w->Edit1->setText(QString::fromLatin1(std::string_view(f.system) == "US" ? "68" : "20"));
        w->Edit2->setText(QString::fromLatin1(f.p1));
        w->Edit3->setText(QString::fromLatin1(f.p1));
        for (int zeile : {4, 7, 14, 19})
            EXPECT_EQ(zelle(w->StringGrid1, zeile, 1), QString::fromLatin1(f.druck)) << zeile;
        for (int zeile : {6, 15, 20, 22})
            EXPECT_EQ(zelle(w->StringGrid1, zeile, 1), QString::fromUtf8(f.dichte)) << zeile;
        EXPECT_EQ(zelle(w->StringGrid1, 9, 1), QString::fromLatin1(f.viskositaet));
        EXPECT_EQ(zelle(w->StringGrid1, 23, 1), QStringLiteral("kJ/kg"));
        EXPECT_EQ(zelle(w->StringGrid1, 4, 2), QString::fromLatin1(f.p1));
        EXPECT_EQ(zelle(w->StringGrid1, 19, 2), QString::fromLatin1(f.p1));
        EXPECT_EQ(zelle(w->StringGrid1, 14, 2), QString::fromLatin1(f.pc));
        EXPECT_EQ(zelle(w->StringGrid1, 6, 2), QString::fromLatin1(f.rho));
        EXPECT_EQ(zelle(w->StringGrid1, 9, 2), QStringLiteral("1")) << "mPa s and cP are the same number";
        EXPECT_NEAR(w->Medium().P1, 6.8948, 1e-4) << "the medium computes in bar(a)";
        EXPECT_NEAR(w->Medium().Rho1, 706.85, 0.01) << "and in kg/m³";
        w->hide();
    }
    form->Satz().SetzeEinheitensystem(QStringLiteral("SI"));
}

// The temperature row shows the typed temperature as typed: a computed value
// in K goes back into the display unit without the rounding a typed value
// gets first (which made 0 degF into -0.0004 degF).
TEST_F(MedienTest, TheTemperatureRowShowsTheTypedTemperature)
{
    struct Fall {
        const char* system;
        int t1_ui;
        const char* getippt;
    };
    const Fall faelle[] = {
        {"US", 0, "0"}, {"US", 0, "100"}, {"US", 0, "-40"}, {"US", 1, "20"},
        {"SI", 0, "20"}, {"SI", 1, "0"},  {"SI", 2, "300"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.system) + " " + std::to_string(f.t1_ui) + " " + f.getippt);
        form->Satz().SetzeEinheitensystem(QString::fromLatin1(f.system));
        form->Satz().t1_ui = f.t1_ui;
        form->Satz().p1_ui = form->Satz().p2_ui = 0;
        zeigen();
        w->Edit2->setText(QStringLiteral("10"));
        w->Edit3->setText(QStringLiteral("5"));
        w->Edit1->setText(QString::fromLatin1(f.getippt));
        EXPECT_EQ(zelle(w->StringGrid1, 3, 2), QString::fromLatin1(f.getippt));
        w->hide();
    }
    form->Satz().SetzeEinheitensystem(QStringLiteral("SI"));
    form->Satz().t1_ui = 0;
}

TEST(MedienRechnung, CurveRange)
{
    struct Fall {
        double T, Tc, von, bis;
    };
    const Fall faelle[] = {
        {300, 0, 0, 305},    // no critical temperature: 0 K to 5 K above T
        {300, 400, 200, 600}, // Tc / 2 and 1.5 Tc
        {100, 600, 95, 900},  // 250 K above T: lowered to T - 5
        {2, 10, 1, 15},       // lowered below 0: 1 K
        {700, 400, 200, 705}, // 1.5 Tc below T: T + 5
        {300, -1, 1, 305},
    };
    for (const Fall& f : faelle) {
        const editors::Kurvenbereich b = editors::KurvenbereichVon(f.T, f.Tc);
        EXPECT_DOUBLE_EQ(b.von, f.von) << f.T << " " << f.Tc;
        EXPECT_DOUBLE_EQ(b.bis, f.bis) << f.T << " " << f.Tc;
    }
}

TEST(MedienRechnung, TableCells)
{
    const editors::TemperaturAnzeige celsius = [](double k) { return k - 273.15; };
    struct Fall {
        int zeile;
        double wert;
        const char* text;
    };
    const Fall faelle[] = {
        {3, 300, "26.85"},   {3, 0, ""},         {8, -1, ""},      {13, 647.096, "373.95"}, {21, 373.15, "100"},
        {23, -9999, ""},     {24, -5.5, "-5.5"}, {25, 0, "0"},     {6, 0, ""},              {6, 123.456, "123.46"},
        {26, -1, ""},        {11, 0.98765, "0.98765"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(editors::FormatTableCell(f.zeile, f.wert, celsius), QString::fromLatin1(f.text)) << f.zeile << " " << f.wert;

    fluids::MedConstData d;
    d.M = 18;
    for (double vc : {0.0, -1.0})
        EXPECT_EQ(editors::Tabellenwert((d.Vc = vc, d), 15), 0) << vc;
    d.Vc = 0.000056;
    EXPECT_NEAR(editors::Tabellenwert(d, 15), 321.43, 0.01);
}

// The labels "liquid" and "vapour" of the vapour-pressure chart stand at
// 0.7 and 0.82 of the critical temperature in K, shown in the display unit:
// for nitrogen (126.2 K, 33.9 bar) at -184.81 and -169.67 degC, left of its
// critical point at -146.95 degC, and not at 0.7 of -146.95.
TEST(MedienRechnung, TheStateLabelsStandBelowTheCriticalTemperature)
{
    fluids::MedConstData d;
    d.MedCalcProc = &zaehlMedium;
    d.T = 100;
    d.P1 = 10;
    d.P2 = 5;
    d.Tc = 126.2;
    d.Pc = 33.9;
    struct Fall {
        const char* einheit;
        editors::TemperaturAnzeige anzeige;
        double fluessig, dampf;
    };
    const Fall faelle[] = {
        {"K", nullptr, 88.34, 103.484},
        {"degC", [](double k) { return k - 273.15; }, -184.81, -169.666},
        {"degF", [](double k) { return k * 1.8 - 459.67; }, -300.658, -273.3988},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.einheit);
        const editors::Medienkurven k = editors::KurvenRechnen(d, f.anzeige);
        ASSERT_EQ(k.textPunkte.size(), 2);
        EXPECT_NEAR(k.textPunkte[0].x(), f.fluessig, 1e-9);
        EXPECT_NEAR(k.textPunkte[1].x(), f.dampf, 1e-9);
        EXPECT_DOUBLE_EQ(k.textPunkte[0].y(), 16.95);
        EXPECT_NEAR(k.textPunkte[1].y(), 5.09178, 1e-12);
        EXPECT_LT(k.textPunkte[1].x(), k.kritischerPunkt.x());
    }
    d.Pc = 0;
    EXPECT_TRUE(editors::KurvenRechnen(d, nullptr).textPunkte.isEmpty());
}

TEST(MedienRechnung, CurvesSplitAtTheVapourPressure)
{
    fluids::MedConstData d;
    d.MedCalcProc = &zaehlMedium;
    d.T = 300;
    d.P1 = 1;
    d.P2 = 0.5;
    d.Tc = 500;
    d.Pc = 50;
    d.Ts1 = 300;
    const editors::Medienkurven k = editors::KurvenRechnen(d, nullptr);
    // 250 K to 750 K in 2.5 K steps; liquid while p1 >= pv (up to 300 K).
    EXPECT_EQ(k.linien[6].size(), 21); // liquid density
    EXPECT_EQ(k.linien[0].size(), 21);
    EXPECT_EQ(k.linien[2].size(), 21);
    EXPECT_EQ(k.linien[7].size(), 180); // vapour density
    EXPECT_EQ(k.linien[4].size(), 180); // isentropic exponent: vapour side only
    EXPECT_DOUBLE_EQ(k.linien[6].last().x(), 300);
    EXPECT_DOUBLE_EQ(k.linien[7].first().x(), 302.5);
    EXPECT_EQ(k.linien[5].size(), 201);
    // The area follows the vapour pressure, then the critical point and
    // up to 1000.
    ASSERT_EQ(k.flaeche.size(), 204);
    EXPECT_EQ(k.flaeche[201], QPointF(500, 50));
    EXPECT_EQ(k.flaeche[202], QPointF(500, 1000));
    EXPECT_EQ(k.flaeche[203], QPointF(1000, 1000));
    EXPECT_TRUE(k.kritisch);
    EXPECT_EQ(k.betriebspunkt, QPointF(300, 1));
    EXPECT_DOUBLE_EQ(k.ts, 300);
    // The record handed in is left as it came.
    EXPECT_DOUBLE_EQ(d.T, 300);

    // For a US position pressures are in psi(a) and densities in lb/ft³;
    // temperatures, viscosities and enthalpies are what they were.
    fields::BuildUnitTables();
    const editors::Medienkurven us = editors::KurvenRechnen(d, nullptr, true);
    const double psi = fields::UnitTablePressure[10].FromBase(1), lbft3 = fields::UnitTableDensity[10].FromBase(1);
    EXPECT_NEAR(psi, 14.5038, 1e-4);
    EXPECT_NEAR(lbft3, 0.06243, 1e-5);
    const std::pair<int, double> faktoren[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, psi}, {6, lbft3}, {7, lbft3}};
    for (const auto& [kurve, faktor] : faktoren) {
        SCOPED_TRACE(kurve);
        const QList<QPointF>& si = k.linien[std::size_t(kurve)];
        ASSERT_EQ(us.linien[std::size_t(kurve)].size(), si.size());
        for (qsizetype i = 0; i < si.size(); i += 20) {
            EXPECT_DOUBLE_EQ(us.linien[std::size_t(kurve)][i].x(), si[i].x());
            EXPECT_NEAR(us.linien[std::size_t(kurve)][i].y(), si[i].y() * faktor, 1e-9 * std::abs(si[i].y()) + 1e-12);
        }
    }
    ASSERT_EQ(us.flaeche.size(), k.flaeche.size());
    EXPECT_NEAR(us.flaeche[201].y(), 50 * psi, 1e-9);
    EXPECT_NEAR(us.flaeche[203].y(), 1000 * psi, 1e-9);
    EXPECT_NEAR(us.kritischerPunkt.y(), 50 * psi, 1e-9);
    EXPECT_NEAR(us.betriebspunkt.y(), psi, 1e-9);
    EXPECT_NEAR(us.pc, 50 * psi, 1e-9);
}

TEST_F(MedienTest, ChartsKeepReplaceAndShade)
{
    form->Satz().t1[1] = 20;
    form->Satz().p1[1] = 1;
    form->Satz().p2[1] = 0.5;
    zeigen();
    w->PageControl1->setCurrentWidget(w->Kurven);
    auto kurven = [&](int chart) {
        int n = 0;
        for (QAbstractSeries* s : w->Chart[std::size_t(chart)]->chart()->series())
            n += s->type() == QAbstractSeries::SeriesTypeLine || s->type() == QAbstractSeries::SeriesTypeScatter;
        return n;
    };
    EXPECT_EQ(kurven(0), 1);
    EXPECT_EQ(w->Chart[5]->chart()->series().size(), 4); // curve, area, critical and operating point
    QAbstractSeries* erste = w->Chart[0]->chart()->series().first();
    QCoreApplication::processEvents(); // the charts lay out their plot areas
    EXPECT_TRUE(w->Chart5Flaeche->isVisible());
    EXPECT_GT(w->Chart5Flaeche->rect().width(), 0);

    // A new point replaces the curve in its series.
    w->Edit1->setText(QStringLiteral("30"));
    EXPECT_EQ(kurven(0), 1);
    EXPECT_EQ(w->Chart[0]->chart()->series().first(), erste);

    // Kept curves: one series more each time; the shading needs one series.
    w->DonTClear->setChecked(true);
    w->Edit1->setText(QStringLiteral("40"));
    w->Edit1->setText(QStringLiteral("50"));
    EXPECT_EQ(kurven(0), 3);
    EXPECT_EQ(kurven(4), 3);
    EXPECT_EQ(w->Chart[5]->chart()->series().size(), 6);
    EXPECT_FALSE(w->Chart5Flaeche->isVisible());
    w->DonTClear->setChecked(false);
    EXPECT_EQ(kurven(0), 1);
    EXPECT_TRUE(w->Chart5Flaeche->isVisible());

    // Points instead of lines.
    w->ShowPoints->setChecked(true);
    ASSERT_EQ(kurven(0), 1);
    EXPECT_EQ(w->Chart[0]->chart()->series().last()->type(), QAbstractSeries::SeriesTypeScatter);
    EXPECT_GT(static_cast<QXYSeries*>(w->Chart[0]->chart()->series().last())->count(), 0);
}

// The counting medium without a viscosity: the viscosity charts stay empty.
void ohneViskositaet(fluids::MedConstData& d)
{
    zaehlMedium(d);
    d.Eta = 0;
}

// A chart without a curve shows no numbers on its axes; a chart with one
// scales to enclose it.
TEST_F(MedienTest, EmptyChartsShowNoScale)
{
    form->Satz().t1[1] = 20;
    form->Satz().p1[1] = 1;
    form->Satz().p2[1] = 0.5;
    w->Medium().MedCalcProc = &ohneViskositaet;
    zeigen();
    w->PageControl1->setCurrentWidget(w->Kurven);
    const auto achsen = [&](int chart) { return w->Chart[std::size_t(chart)]->chart()->axes(); };
    for (int chart : {0, 1})
        for (QAbstractAxis* a : achsen(chart))
            EXPECT_FALSE(a->labelsVisible()) << chart;
    for (int chart : {2, 5, 6}) {
        SCOPED_TRACE(chart);
        for (QAbstractAxis* a : achsen(chart))
            EXPECT_TRUE(a->labelsVisible());
        double hoechster = 0;
        for (QAbstractSeries* s : w->Chart[std::size_t(chart)]->chart()->series())
            if (s->type() == QAbstractSeries::SeriesTypeLine)
                for (const QPointF& p : static_cast<QXYSeries*>(s)->points())
                    hoechster = std::max(hoechster, p.y());
        const auto* y = qobject_cast<QValueAxis*>(w->Chart[std::size_t(chart)]->chart()->axes(Qt::Vertical).first());
        ASSERT_TRUE(y);
        EXPECT_GE(y->max(), hoechster);
        // The labels are round numbers: a step of 1, 2 or 5 times a power
        // of ten, not a fraction of the data's span.
        const double schritt = (y->max() - y->min()) / (y->tickCount() - 1);
        const double mantisse = schritt / std::pow(10.0, std::floor(std::log10(schritt)));
        EXPECT_TRUE(std::abs(mantisse - 1) < 1e-9 || std::abs(mantisse - 2) < 1e-9 || std::abs(mantisse - 5) < 1e-9
                    || std::abs(mantisse - 10) < 1e-9)
            << y->min() << " .. " << y->max() << " in " << y->tickCount() << " ticks";
    }
    // The viscosity back: its charts show their scale again.
    w->Medium().MedCalcProc = &zaehlMedium;
    w->Edit1->setText(QStringLiteral("25"));
    for (QAbstractAxis* a : achsen(0))
        EXPECT_TRUE(a->labelsVisible());
}

// The label under the medium combo names the fitted functions of a
// database medium; another medium has none, and the label is empty.
TEST_F(MedienTest, TheFittedFunctionsAreNamedForADatabaseMediumOnly)
{
    QDir().mkpath(QDir(vorlagen).filePath(QStringLiteral("MediaData")));
    ASSERT_TRUE(medien::BenutzerMediumSchreiben(userDatei(QStringLiteral("Eigen.XML")), {}));
    zeigen();
    w->Label2->setText(QStringLiteral(" 50 40"));
    w->Edit1->setText(QStringLiteral("25")); // the database medium stays
    EXPECT_EQ(w->Label2->text(), QStringLiteral(" 50 40"));
    platform::ScriptedAnswerer boxen;
    w->usermedien->clear();
    w->usermedien->addItem(QStringLiteral("Eigen"), medien::kBenutzerMediumNummer);
    emit w->usermedien->activated(0);
    EXPECT_EQ(w->MedName->text(), QStringLiteral("Eigen"));
    EXPECT_TRUE(w->Label2->text().isEmpty());
}

TEST_F(MedienTest, OkGivesTheMediumCancelAndDeactivationDoNot)
{
    medien::Mediennamen = {QStringLiteral("Propan")};
    {
        QDir().mkpath(QDir(vorlagen).filePath(QStringLiteral("MediaData")));
        medien::BenutzerMediumDatei d;
        d.parameter = {{QStringLiteral("Tc"), QStringLiteral("500")}};
        ASSERT_TRUE(medien::BenutzerMediumSchreiben(userDatei(QStringLiteral("Eigen.XML")), d));
    }
    struct Fall {
        const char* name;
        int nummer;
        bool benutzer;
    };
    const Fall faelle[] = {{"Propan", 400, false}, {"T532", 0, false}, {"Eigen", 90001, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().Mediumname = QStringLiteral("Zaehl");
        form->Satz().MediumNr = 5000;
        form->Satz().Gespeichert = true;
        comboErneuert = 0;
        zeigen();
        fields::TComboBok* box = f.benutzer ? w->usermedien : w->MediumBox;
        if (f.benutzer)
            w->usermedien->VorDemAufklappen();
        const int i = box->findText(QString::fromLatin1(f.name));
        ASSERT_GE(i, 0);
        box->setCurrentIndex(i);
        emit box->activated(i);
        EXPECT_EQ(w->MedName->text(), QString::fromLatin1(f.name));
        EXPECT_EQ(w->Panel14->text(), QString::number(f.nummer));
        w->OkB->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(form->Satz().Mediumname, QString::fromLatin1(f.name));
        EXPECT_EQ(form->Satz().MediumNr, f.nummer);
        EXPECT_FALSE(form->Satz().Gespeichert);
        EXPECT_EQ(comboErneuert, 1);
        zaehlMediumWaehlen();
    }

    // Cancel and a deactivation close without a change.
    for (int weg = 0; weg < 2; ++weg) {
        form->Satz().Mediumname = QStringLiteral("Zaehl");
        form->Satz().MediumNr = 5000;
        form->Satz().Gespeichert = true;
        zeigen();
        emit w->MediumBox->activated(0);
        if (weg == 0) {
            w->Cancelb->click();
        } else {
            form->activateWindow();
            QApplication::setActiveWindow(form);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(w->isVisible()) << weg;
        EXPECT_EQ(form->Satz().MediumNr, 5000) << weg;
        EXPECT_TRUE(form->Satz().Gespeichert) << weg;
        zaehlMediumWaehlen();
    }
}

// The window outlives the positions it shows: when its position goes, it
// closes, and the next showing binds it to another position, whose OK
// commits again.
TEST_F(MedienTest, APositionThatGoesClosesTheWindowAndTheNextShowingBindsAnother)
{
    auto* andere = new sheets::TForm1;
    andere->Satz().Mediumname = QStringLiteral("Zaehl");
    andere->Satz().MediumNr = 5000;
    w->Zeigen(*andere);
    ASSERT_TRUE(w->isVisible());
    andere->Satz().Gespeichert = true; // no close question
    delete andere;
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Position(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(editors::TMedien::Vorhanden(), w);

    zeigen();
    EXPECT_EQ(w->Position(), form);
    emit w->MediumBox->activated(0);
    w->OkB->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(form->Satz().MediumNr, w->MediumBox->itemData(0).toInt());
    EXPECT_EQ(comboErneuert, 1);
}

TEST_F(MedienTest, TheComboOffersEveryNamedMediumUnderTheBasicOnes)
{
    medien::Mediennamen = {QStringLiteral("Propan"), QString(), QStringLiteral("butan")};
    QDir().mkpath(QDir(vorlagen).filePath(QStringLiteral("MediaData")));
    ASSERT_TRUE(medien::BenutzerMediumSchreiben(userDatei(QStringLiteral("Eigen.XML")), {}));
    zeigen();
    QStringList namen;
    QList<int> nummern;
    for (int i = 0; i < w->MediumBox->count(); ++i) {
        namen << w->MediumBox->itemText(i);
        nummern << w->MediumBox->itemData(i).toInt();
    }
    EXPECT_EQ(namen, (QStringList{"T532", "T533", "T534", "butan", "Eigen", "Propan"}));
    EXPECT_EQ(nummern, (QList<int>{0, 1, 2, 402, 90001, 400}));
}

// Each showing binds the window to the active position, whichever page it
// opens on: the edits hold that position's chosen case as the position
// shows it (4 as typed, not the 3.99993 a unit conversion left in the
// value), and the user-media combo names that position's user medium or
// none. Nothing stays of the US position shown before.
TEST_F(MedienTest, ShowingTakesThePointAndUserMediumOfThePositionShown)
{
    QDir().mkpath(QDir(vorlagen).filePath(QStringLiteral("MediaData")));
    ASSERT_TRUE(medien::BenutzerMediumSchreiben(userDatei(QStringLiteral("Eigen.XML")), {}));
    struct Fall {
        QWidget* editors::TMedien::*seite; // open when the window is shown
        const char* medium;                // the SI position's
        int nummer;
        const char* benutzermedium;        // the combo names
    };
    const Fall faelle[] = {
        {&editors::TMedien::TabSheet4, "Zaehl", 5000, ""},
        {&editors::TMedien::Kurven, "Zaehl", 5000, ""},
        {&editors::TMedien::TabSheet5, "Zaehl", 5000, ""},
        {&editors::TMedien::TabSheet5, "Eigen", 90001, "Eigen"},
    };
    auto fall1 = [](sheets::TForm1& f, double t1, double p1, double p2, const char* p2Text) {
        f.Satz().t1[1] = t1;
        f.Satz().p1[1] = p1;
        f.Satz().p2[1] = p2;
        positions::SetzeZelle(f.Satz().Tab(positions::Tabelle::Prozess), 1, 4, fields::FloatToDisplayText(t1));
        positions::SetzeZelle(f.Satz().Tab(positions::Tabelle::Prozess), 1, 2, fields::FloatToDisplayText(p1));
        positions::SetzeZelle(f.Satz().Tab(positions::Tabelle::Prozess), 1, 3, QString::fromLatin1(p2Text));
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.nummer) + " " + (w->*f.seite)->objectName().toStdString());
        // A US position on a user medium, its point in °F and psi(a).
        auto* us = new sheets::TForm1;
        us->Satz().SetzeEinheitensystem(QStringLiteral("US"));
        us->Satz().Mediumname = QStringLiteral("Eigen");
        us->Satz().MediumNr = 90001;
        fall1(*us, 100, 150, 60, "60");
        w->Zeigen(*us);
        w->PageControl1->setCurrentWidget(w->TabSheet5);
        w->usermedien->VorDemAufklappen();
        w->usermedien->setCurrentIndex(w->usermedien->findText(QStringLiteral("Eigen")));
        ASSERT_EQ(w->usermedien->currentText(), QStringLiteral("Eigen"));
        w->hide();
        us->Satz().Gespeichert = true;
        delete us;

        form->Satz().SetzeEinheitensystem(QStringLiteral("SI"));
        form->Satz().Mediumname = QString::fromLatin1(f.medium);
        form->Satz().MediumNr = f.nummer;
        fall1(*form, 20, 10, 3.99993, "4");
        w->PageControl1->setCurrentWidget(w->*f.seite);
        zeigen();
        EXPECT_EQ(w->BetriebsfallGruppe->checkedId(), 1);
        EXPECT_EQ(w->Edit1->text(), QStringLiteral("20"));
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("10"));
        EXPECT_EQ(w->Edit3->text(), QStringLiteral("4"));
        EXPECT_EQ(w->usermedien->currentText(), QString::fromLatin1(f.benutzermedium));
        w->hide();
    }
}

TEST_F(MedienTest, ShowingPicksThePage)
{
    struct Fall {
        QWidget* editors::TMedien::*vorher;
        int nummer;
        QWidget* editors::TMedien::*danach;
    };
    const Fall faelle[] = {
        {&editors::TMedien::TabSheet5, 5000, &editors::TMedien::Kurven},     // a medium number leaves the editor
        {&editors::TMedien::TabSheet4, -1, &editors::TMedien::TabSheet5},    // no number: the editor
        {&editors::TMedien::TabSheet5, 90001, &editors::TMedien::TabSheet5}, // a user medium stays in the editor
        {&editors::TMedien::TabSheet4, 5000, &editors::TMedien::TabSheet4},
    };
    for (const Fall& f : faelle) {
        w->hide();
        w->PageControl1->setCurrentWidget(w->*f.vorher);
        form->Satz().MediumNr = f.nummer;
        zeigen();
        EXPECT_EQ(w->PageControl1->currentWidget(), w->*f.danach) << f.nummer;
    }
}

TEST(MedienRechnung, PasteFillsRowsBelowTheTable)
{
    auto tabelle = [](std::initializer_list<QStringList> daten) {
        editors::Tabellenzellen z = {QStringList(3, QStringLiteral("k")), QStringList(3, QStringLiteral("e"))};
        for (const QStringList& d : daten)
            z.push_back(d);
        return z;
    };
    struct Fall {
        const char* name;
        editors::Tabellenzellen vorher;
        QString text;
        int zeilen;
        editors::Tabellenzellen danach;
    };
    const Fall faelle[] = {
        {"three lines below the rows",
         tabelle({{"1", "2", "3"}, {"", "", ""}}),
         QStringLiteral("4\t5\t6\r\n7\t8\t9\n10\t11\t12\n"),
         3,
         tabelle({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}, {"", "", ""}})},
        {"empty parts keep their cells",
         tabelle({{"", "", ""}, {"", "", "x"}}),
         QStringLiteral("1\t\t3"),
         1,
         tabelle({{"", "", ""}, {"", "", "x"}, {"1", "", "3"}, {"", "", ""}})},
        {"every code up to 13 separates, a long line is cut",
         tabelle({{"", "", ""}}),
         QString::fromLatin1("a\x01" "b\x0b" "c\td\te"),
         1,
         tabelle({{"a", "b", "c"}, {"", "", ""}})},
        {"an empty table starts at row 2, a row in between keeps its cells",
         tabelle({{"", "", ""}, {"", "", ""}, {"", "", ""}}),
         QStringLiteral("1\r\r2"),
         3,
         tabelle({{"1", "", ""}, {"", "", ""}, {"2", "", ""}, {"", "", ""}})},
    };
    for (const Fall& f : faelle) {
        editors::Tabellenzellen z = f.vorher;
        EXPECT_EQ(editors::TabelleEinfuegen(z, 3, f.text), f.zeilen) << f.name;
        EXPECT_EQ(z, f.danach) << f.name;
    }
}

TEST(MedienRechnung, SafeFileNames)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Wasser_USER", "Wasser_USER"}, {"../etc/passwd", "_._etc_passwd"}, {"a\\b", "a_b"},
        {".versteckt", "_versteckt"},   {"tab\there", "tab_here"},          {"", ""}};
    for (const auto& [name, sicher] : faelle)
        EXPECT_EQ(editors::SichererMediumDateiname(QString::fromLatin1(name)), QString::fromLatin1(sicher)) << name;
}

class MedienEditorTest : public MedienTest {
protected:
    void SetUp() override
    {
        MedienTest::SetUp();
        form->Satz().MediumNr = 0;
        form->Satz().Mediumname = QStringLiteral("Wasser");
        zeigen();
        w->PageControl1->setCurrentWidget(w->TabSheet5);
    }
    void setze(int r, const QStringList& zellen)
    {
        while (w->UserGrid->rowCount() <= r + 1)
            w->UserGrid->insertRow(w->UserGrid->rowCount());
        for (int c = 0; c < zellen.size(); ++c)
            w->UserGrid->setItem(r, c, new QTableWidgetItem(zellen[c]));
    }
    void konstante(int r, const QString& text) { w->ConstUserGrid->setItem(r, 1, new QTableWidgetItem(text)); }
    medien::BenutzerMediumDatei lesen(const QString& datei)
    {
        medien::BenutzerMediumDatei d;
        EXPECT_TRUE(medien::BenutzerMediumLesen(userDatei(datei), d));
        return d;
    }
};

TEST_F(MedienEditorTest, WaterSavesAsUserTableThatLoadsAsUserMedium)
{
    EXPECT_EQ(w->Dateipfad(), userDatei(QStringLiteral("Wasser_USER.XML")));
    EXPECT_FALSE(QDir(vorlagen).exists(QStringLiteral("MediaData"))); // made on saving
    setze(2, {"26.85", "10", "T535", "0.5", "990", "1", "", "100"});
    ASSERT_TRUE(w->Geaendert());
    w->PageControl1->setCurrentWidget(w->TabSheet4); // leaving the tab saves
    EXPECT_FALSE(w->Geaendert());
    const medien::BenutzerMediumDatei d = lesen(QStringLiteral("Wasser_USER.XML"));
    ASSERT_EQ(d.zeilen.size(), 1u);
    EXPECT_NEAR(d.zeilen[0].T, 300, 1e-9);

    fluids::MedConstData geladen;
    medien::SelectMedium(geladen, QStringLiteral("Wasser_USER"), medien::kBenutzerMediumNummer);
    EXPECT_EQ(geladen.FlT.size(), 1u);
}

TEST_F(MedienEditorTest, SaveTable)
{
    form->Satz().p1_ui = 1; // bar(g)
    form->Satz().ny_ui = 0; // mm²/s
    const QString ich = qEnvironmentVariable("USER");
    {
        QDir().mkpath(QDir(vorlagen).filePath(QStringLiteral("MediaData")));
        medien::BenutzerMediumDatei alt;
        alt.parameter = {{QStringLiteral("USER"), QStringLiteral("zoe,adam,zoe")}};
        ASSERT_TRUE(medien::BenutzerMediumSchreiben(userDatei(QStringLiteral("Wasser_USER.XML")), alt));
    }
    w->PageControl1->setCurrentWidget(w->TabSheet4);
    w->PageControl1->setCurrentWidget(w->TabSheet5);
    konstante(0, QStringLiteral("abc"));
    konstante(1, QStringLiteral("220"));
    konstante(3, QStringLiteral("18.015"));
    w->RadioUserTypGruppe->button(2)->click();
    setze(2, {"0", "1", "T5xx", "", "1000", "2", "", "0"});   // 0 °C, 1 bar(g), liquid, kinematic × rho
    setze(3, {"100", "", "vapour", "1.5", "", "3", "1.3", "-9999"}); // no density: no viscosity
    setze(4, {"x", "", "", "", "", "", "", ""});              // no temperature
    ASSERT_TRUE(w->saveButtonClick());

    const medien::BenutzerMediumDatei d = lesen(QStringLiteral("Wasser_USER.XML"));
    EXPECT_EQ(d.Parameter(QStringLiteral("Tc")), QString());
    EXPECT_EQ(d.Parameter(QStringLiteral("Pc")), QStringLiteral("220"));
    EXPECT_EQ(d.Parameter(QStringLiteral("Mmol")), QStringLiteral("18.015"));
    EXPECT_EQ(d.Parameter(QStringLiteral("Approx")), QStringLiteral("2"));
    QStringList nutzer = {QStringLiteral("adam"), QStringLiteral("zoe")};
    if (!ich.isEmpty())
        nutzer << ich;
    nutzer.sort();
    nutzer.removeDuplicates();
    EXPECT_EQ(d.Parameter(QStringLiteral("USER")), nutzer.join(u','));
    ASSERT_EQ(d.zeilen.size(), 3u);
    const fluids::BenutzerZeile& a = d.zeilen[0];
    EXPECT_NEAR(a.T, 273.15, 1e-9);
    EXPECT_NEAR(a.P, 1 + fields::AtmosphaerischerDruck(), 1e-9);
    EXPECT_EQ(a.Phase, 1);
    EXPECT_NEAR(a.DynVisc, 2, 1e-9);
    EXPECT_EQ(a.H, 0);
    const fluids::BenutzerZeile& b = d.zeilen[1];
    EXPECT_NEAR(b.T, 373.15, 1e-9);
    EXPECT_EQ(b.Phase, 0);
    EXPECT_NEAR(b.Pv, 1.5, 1e-9);
    EXPECT_EQ(b.DynVisc, 0);
    EXPECT_NEAR(b.Gamma, 1.3, 1e-9);
    EXPECT_EQ(b.H, 0);
    EXPECT_EQ(d.zeilen[2].T, 0);
}

// What the file holds in K, bar(a) and mPa s shows again in the units the
// position chose, a kinematic viscosity through the row's density.
TEST_F(MedienEditorTest, ASavedTableShowsAgainInThePositionsUnits)
{
    form->Satz().p1_ui = 1; // bar(g)
    form->Satz().ny_ui = 0; // mm²/s
    konstante(0, QStringLiteral("374"));
    konstante(1, QStringLiteral("220"));
    setze(2, {"20", "5", "T535", "0.02", "998", "1", "", "84"});
    setze(3, {"-10", "1", "", "", "", "", "1.3", "0"});
    w->PageControl1->setCurrentWidget(w->TabSheet4); // saves
    ASSERT_TRUE(QFile::exists(userDatei(QStringLiteral("Wasser_USER.XML"))));
    w->PageControl1->setCurrentWidget(w->TabSheet5); // reads it again
    const QStringList zeilen[] = {{"20", "5", "T535", "0.02", "998", "1", "", "84"},
                                  {"-10", "1", "", "", "", "", "1.3", ""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(zelle(w->UserGrid, r + 2, c), zeilen[r][c]) << r << " " << c;
    EXPECT_EQ(zelle(w->ConstUserGrid, 0, 1), QStringLiteral("374"));
    EXPECT_EQ(zelle(w->ConstUserGrid, 1, 1), QStringLiteral("220"));
    EXPECT_EQ(w->UserGrid->rowCount(), 5);
}

TEST_F(MedienEditorTest, SavesOnLeavingClosingAndOpeningTheFolder)
{
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"tab", [&] { w->PageControl1->setCurrentWidget(w->Kurven); }},
        {"close", [&] { w->Cancelb->click(); }},
        {"folder", [&] { w->OpenFolder->click(); }},
    };
    for (const auto& [name, weg] : wege) {
        SCOPED_TRACE(name);
        QFile::remove(userDatei(QStringLiteral("Wasser_USER.XML")));
        if (!w->isVisible())
            zeigen();
        w->PageControl1->setCurrentWidget(w->TabSheet5);
        setze(2, {"20", "1"});
        weg();
        EXPECT_FALSE(w->Geaendert());
        EXPECT_TRUE(QFile::exists(userDatei(QStringLiteral("Wasser_USER.XML"))));
    }
    EXPECT_EQ(geoeffnet_, QStringList{QDir(vorlagen).filePath(QStringLiteral("MediaData"))});
}

// Every way out closes the window, also while the position holds an input
// error (the window edits none of the position's fields), and the window
// stays the one of the run; Escape leaves the changed table unsaved.
TEST_F(MedienEditorTest, EveryWayOutClosesTheWindowOfTheRun)
{
    struct Weg {
        const char* name;
        std::function<void()> tun;
        bool gespeichert;
    };
    const Weg wege[] = {
        {"Cancel", [&] { w->Cancelb->click(); }, true},
        {"deactivation",
         [&] {
             form->activateWindow();
             QApplication::setActiveWindow(form);
             QCoreApplication::processEvents();
         },
         true},
        {"Escape", [&] { QTest::keyClick(w, Qt::Key_Escape); }, false},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        QFile::remove(userDatei(QStringLiteral("Wasser_USER.XML")));
        if (!w->isVisible())
            zeigen();
        w->PageControl1->setCurrentWidget(w->TabSheet5);
        setze(2, {"20", "1"});
        form->Satz().Eingabefehler = true;
        weg.tun();
        form->Satz().Eingabefehler = false;
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(QFile::exists(userDatei(QStringLiteral("Wasser_USER.XML"))), weg.gespeichert);
        EXPECT_EQ(w->Geaendert(), !weg.gespeichert);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(editors::TMedien::Vorhanden(), w);
    }
}

TEST_F(MedienEditorTest, AFailedWriteIsReportedAndTheTableStaysChanged)
{
    // A file where the media folder should be.
    QFile sperre(QDir(vorlagen).filePath(QStringLiteral("MediaData")));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    setze(2, {"20", "1"});
    const int boxen = antworten.count();
    w->SaveUserDaten();
    ASSERT_EQ(antworten.count(), boxen + 1);
    EXPECT_TRUE(antworten.requests().back().text.startsWith(QStringLiteral("T1265") + userDatei(QStringLiteral("Wasser_USER.XML"))));
    EXPECT_TRUE(w->Geaendert());
}

TEST_F(MedienEditorTest, CopyCutAndPasteGoThroughTheClipboard)
{
    setze(2, {"1", "2"});
    setze(3, {"3", "4"});
    setze(4, {"5", "6"});
    w->UserGrid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
    w->MenuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4\n"));

    w->UserGrid->clearSelection();
    w->UserGrid->setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, 7), true);
    w->MenuCut->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3\t4\t\t\t\t\t\t\n"));
    EXPECT_EQ(zelle(w->UserGrid, 3, 0), QStringLiteral("5"));
    EXPECT_TRUE(w->Geaendert());

    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\n9\t10\n"));
    w->MenuPaste->trigger();
    EXPECT_EQ(zelle(w->UserGrid, 4, 0), QStringLiteral("7"));
    EXPECT_EQ(zelle(w->UserGrid, 5, 1), QStringLiteral("10"));
    EXPECT_EQ(zelle(w->UserGrid, 6, 0), QString());
}

TEST_F(MedienEditorTest, TheMouseEditsSelectsAndOpensTheMenu)
{
    setze(2, {"1", "2"});
    setze(3, {"3", "4"});
    QTableWidget* g = w->UserGrid;
    const int zeilen = g->rowCount();
    auto mitte = [&](int r, int c) { return g->visualRect(g->model()->index(r, c)).center(); };

    // A click on one cell edits it; a click in the last row adds a row.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(3, 1));
    QLineEdit* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    g->setCurrentCell(zeilen - 1, 0);
    EXPECT_EQ(g->rowCount(), zeilen + 1);

    // A double-click selects every data row and column.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(2, 0));
    const QList<QTableWidgetSelectionRange> b = g->selectedRanges();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].topRow(), 2);
    EXPECT_EQ(b[0].bottomRow(), g->rowCount() - 1);
    EXPECT_EQ(b[0].columnCount(), 8);

    // The right button opens the menu.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, mitte(2, 0));
    EXPECT_TRUE(w->CutPaste->isVisible());
    w->CutPaste->hide();
}

TEST_F(MedienEditorTest, CasesComeIntoTheTable)
{
    // Three equal liquid cases give one row.
    for (int fall = 1; fall <= 3; ++fall) {
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Prozess), fall, 4, QStringLiteral("20"));
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Prozess), fall, 2, QStringLiteral("5"));
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Medium), fall, 2, QStringLiteral("0.02"));
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Medium), fall, 3, QStringLiteral("220"));
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Medium), fall, 4, QStringLiteral("1"));
        form->Satz().rho[fall] = 998;
    }
    konstante(1, QStringLiteral("221"));
    w->GetData->trigger();
    EXPECT_EQ(zelle(w->UserGrid, 2, 0), QStringLiteral("20"));
    EXPECT_EQ(zelle(w->UserGrid, 2, 2), QStringLiteral("T535"));
    EXPECT_EQ(zelle(w->UserGrid, 2, 4), QStringLiteral("998"));
    EXPECT_EQ(zelle(w->UserGrid, 3, 0), QString());
    EXPECT_EQ(w->UserGrid->rowCount(), 4);
    EXPECT_TRUE(w->Geaendert());
    EXPECT_TRUE(w->ErrorLog->toPlainText().contains(QStringLiteral("PC? Case1  221<>220")));

    // A case that differs gets its own row; a density that cannot be
    // converted leaves its cell empty.
    positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Prozess), 2, 4, QStringLiteral("40"));
    form->Satz().rho[2] = 0;
    w->GetData->trigger();
    EXPECT_EQ(zelle(w->UserGrid, 3, 0), QStringLiteral("40"));
    EXPECT_EQ(zelle(w->UserGrid, 3, 4), QString());
    EXPECT_EQ(w->UserGrid->rowCount(), 5);
}

TEST_F(MedienEditorTest, AGasCaseChecksTheMolarMass)
{
    Zustand(2);
    form->Satz().rho_ui = 1; // kg/m³ at operating conditions
    for (int fall = 1; fall <= 3; ++fall) {
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Prozess), fall, 4, QString::number(20 * fall));
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Prozess), fall, 2, QStringLiteral("1"));
        positions::SetzeZelle(form->Satz().Tab(positions::Tabelle::Medium), fall, 2, QStringLiteral("1.4"));
        form->Satz().t1[fall] = 20 * fall;
        form->Satz().p1[fall] = 1;
        form->Satz().p2[fall] = 0.5;
        form->Satz().z[fall] = 1;
        form->Satz().rho[fall] = 1.2;
    }
    w->GetData->trigger();
    // The first case fills the empty constant, the others differ from it.
    const QTableWidgetItem* mmol = w->ConstUserGrid->item(3, 1);
    ASSERT_TRUE(mmol);
    EXPECT_FALSE(mmol->text().isEmpty());
    EXPECT_FALSE(w->ErrorLog->toPlainText().contains(QStringLiteral("Mmol? Case1 ")));
    EXPECT_TRUE(w->ErrorLog->toPlainText().contains(QStringLiteral("Mmol? Case2  ") + mmol->text() + u'<'));
    EXPECT_EQ(zelle(w->UserGrid, 2, 2), QString()); // no phase for a gas
    EXPECT_EQ(zelle(w->UserGrid, 2, 6), QStringLiteral("1.4"));
    EXPECT_EQ(w->UserGrid->rowCount(), 6);
}

} // namespace
