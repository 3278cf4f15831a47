// The diagram sheet of a position record: the characteristic chart as one
// vector picture below the page header, where it is left out, and the
// chart's text in a printed PDF at the place of the chart.
#include "support/druck_basis.h"
#include "support/pdftext.h"

#include "platform/druckflaeche.h"
#include "printing/druck.h"

#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using namespace printing;

namespace {

class Diagrammblatt : public DruckBasis {
protected:
    void SetUp() override
    {
        DruckBasis::SetUp();
        pos.Ventilbauart = QStringLiteral("STD");
        pos.Dateidaten.kvs_v = QStringLiteral("40");
        pos.Dateidaten.charact_v = QStringLiteral("lin");
        pos.MarkValveResultsCurrent();
    }
    Satz pos;
};

TEST_F(Diagrammblatt, OneVectorPictureFullWidthBelowTheHeader)
{
    for (const double rand : {2.0, 2.5}) {
        pos.RandLinks = rand;
        platform::TAufnahmeFlaeche c;
        ASSERT_TRUE(printing::DruckeDiagrammblatt(pos, c));
        std::vector<const platform::TAufnahmeFlaeche::Eintrag*> bilder;
        for (const auto& e : c.eintraege)
            if (e.art == platform::TAufnahmeFlaeche::Art::Vektorbild)
                bilder.push_back(&e);
        ASSERT_EQ(bilder.size(), 1u);
        // Y as the page header leaves it.
        int x0 = printing::DruckX0(pos), y = printing::DruckY0(pos), textIndex = 0;
        platform::TAufnahmeFlaeche kopf;
        printing::DruckeSeitenkopf(pos, kopf, y, x0, textIndex);
        EXPECT_EQ(bilder[0]->punkte, (QVector<QPoint>{{x0 + 210, -(y + 300)}, {x0 + 1910, -(y + 1250 + 300)}}));
        EXPECT_EQ(bilder[0]->vektorbild->boundingRect(), QRect(0, 0, 680, 500));
        // The page header came first.
        EXPECT_TRUE(c.Texte().contains(QStringLiteral("I2 I3")));
    }
}

TEST_F(Diagrammblatt, LeftOutForStaleResultsRegulatorsAndSiblingData)
{
    struct Fall {
        const char* name;
        std::function<void(Satz&)> setze;
    };
    const Fall faelle[] = {
        {"stale results", [](Satz& p) { p.MarkResultsOutdated(); }},
        {"ROHF", [](Satz& p) { p.Ventilbauart = "ROHF"; }},
        {"ROHM", [](Satz& p) { p.Ventilbauart = "ROHM"; }},
        {"R7450", [](Satz& p) { p.Ventilbauart = "R7450"; }},
        {"HLKM", [](Satz& p) { p.Ventilbauart = "HLKM"; }},
        {"sibling data", [](Satz& p) { p.SchwesterStatus = 1; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Satz p;
        p.Ventilbauart = QStringLiteral("STD");
        p.Dateidaten = pos.Dateidaten;
        p.MarkValveResultsCurrent();
        f.setze(p);
        platform::TAufnahmeFlaeche c;
        EXPECT_FALSE(printing::DruckeDiagrammblatt(p, c));
        EXPECT_TRUE(c.eintraege.empty());
    }
}


TEST_F(Diagrammblatt, PdfPageHoldsTheChartTitleInsideTheChart)
{
    // On a fine device the picture must not grow by its resolution ratio.
    for (const auto aufloesung : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
        SCOPED_TRACE(aufloesung);
        auto alt = printing::SetzeDruckerFabrik([aufloesung](const printing::DruckerWahl&, const QString& datei) {
            auto p = std::make_unique<QPrinter>(aufloesung);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setOutputFileName(datei);
            return p;
        });
        printing::DruckAuswahl auswahl;
        auswahl.Kordanberchnungsblatt = false;
        auswahl.KordangrafikBlatt = true;
        printing::DruckerWahl wahl;
        wahl.Pdf = true;
        const QString pdf = tmp.filePath(QStringLiteral("diagramm%1.pdf").arg(int(aufloesung)));
        printing::DruckePosition(pos, auswahl, wahl, QStringLiteral("diagramm"), pdf);
        printing::SetzeDruckerFabrik(std::move(alt));
        ASSERT_EQ(Seiten(pdf), 1);
        const std::vector<testsupport::PdfWort> woerter = testsupport::PdfWoerter(pdf);
        const auto titel =
            std::find_if(woerter.begin(), woerter.end(), [](const testsupport::PdfWort& w) { return w.text == "L1090"; });
        ASSERT_NE(titel, woerter.end());
        // The chart spans 20 to 190 mm across and starts 39 mm down (x0 =
        // -10, Y after the header 90, in 0.1 mm): its title is centred in
        // it, near its top.
        const double mm = 72 / 25.4;
        const double mitte = (titel->x1 + titel->x2) / 2;
        EXPECT_NEAR(mitte, 105 * mm, 15 * mm);
        EXPECT_GT(titel->y1, 37 * mm);
        EXPECT_LT(titel->y2, 60 * mm);
        EXPECT_LT(titel->x2 - titel->x1, 30 * mm); // a title, not a poster
    }
}

// A position without a diagram sheet (a regulator) gets no empty page for
// it: the calculation sheet stands alone.
TEST_F(Diagrammblatt, NoPageForADiagramNotDrawn)
{
    auto alt = printing::SetzeDruckerFabrik([](const printing::DruckerWahl&, const QString& datei) {
        auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(datei);
        return p;
    });
    const QString regler = pos.Ventilbauart;
    pos.Ventilbauart = QStringLiteral("ROHF");
    printing::DruckAuswahl auswahl;
    auswahl.KordangrafikBlatt = true;
    printing::DruckerWahl wahl;
    wahl.Pdf = true;
    const QString pdf = tmp.filePath(QStringLiteral("regler.pdf"));
    printing::DruckePosition(pos, auswahl, wahl, QStringLiteral("regler"), pdf);
    printing::SetzeDruckerFabrik(std::move(alt));
    pos.Ventilbauart = regler;
    EXPECT_EQ(Seiten(pdf), 1);
}

} // namespace
