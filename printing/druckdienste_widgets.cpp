// What printing takes from Qt's print system and the charts: a program that
// links printing_widgets has them from its start, so every print through
// the windows draws the diagram sheet and reaches the system's printers.
#include "printing/druck.h"

#include "printing/diagrammbau_widgets.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {
namespace {

std::unique_ptr<QPagedPaintDevice> systemDrucker(const DruckerWahl& wahl, const QString& pdfDatei)
{
    std::unique_ptr<QPrinter> p;
    if (wahl.Pdf) {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdfDatei);
        // The sheets are laid out on A4.
        p->setPageSize(QPageSize(QPageSize::A4));
    } else {
        const QPrinterInfo info =
            wahl.Drucker.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(wahl.Drucker);
        p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return p;
}

void einrichten(QPagedPaintDevice& geraet, const QString& titel, int kopien)
{
    if (auto* p = dynamic_cast<QPrinter*>(&geraet)) {
        p->setDocName(titel);
        p->setFullPage(true); // the sheets measure from the paper's corner
        p->setCopyCount(kopien);
    }
}

// The chart as the window draws it, on white without a frame.
bool diagramm(const positions::Position& pos, QPainter& maler, const QRectF& rahmen)
{
    // A chart is a graphics item: a run without the widget application
    // (a command-line tool) has none.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QGraphicsScene szene;
    QChart* chart = ErzeugeDiagramm();
    szene.addItem(chart); // the scene owns it
    CharacteristicChart(pos, chart);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setGeometry(rahmen);
    if (chart->layout())
        chart->layout()->activate();
    szene.render(&maler, rahmen, rahmen);
    return true;
}

const bool eingerichtet = [] {
    SetzeDruckdienste({systemDrucker, einrichten, diagramm});
    return true;
}();

} // namespace
} // namespace printing

// Named by the link options of printing_widgets, so that every program
// linking it keeps this file, and with it the services above.
extern "C" const bool tarvik_druckdienste_widgets = printing::eingerichtet;
