// The position window's print command, and what the printed sheets still
// ask of the window.

#include "sheets/druck_auftrag.h"

#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "sheets/form1.h"

#include <QFileInfo>
#include <QPointer>
#include <QPrinterInfo>

namespace sheets {

namespace {

QString hauptTitelVon(const TForm1& form)
{
    const QWidget* fenster = form.window();
    return fenster != &form ? fenster->windowTitle() : QString();
}

} // namespace

bool PositionDrucken(positions::Position& satz, const QString& hauptTitel, bool direct)
{
    std::unique_ptr<printing::TDruckauftrag> auftrag;
    return PositionDrucken(satz, hauptTitel, direct, auftrag);
}

bool PositionDrucken(positions::Position& satz, const QString& hauptTitel, bool direct,
                     std::unique_ptr<printing::TDruckauftrag>& auftrag)
{
    if (!direct && !printing::Druckendialog().DruckDialogZeigen(satz))
        return false;
    const QString titel =
        hauptTitel + QStringLiteral(" (") + QFileInfo(satz.Dateiname).fileName() + QStringLiteral(")");
    if (auftrag) {
        auftrag->SetzeTitel(titel);
    } else {
        printing::DruckerWahl wahl = printing::Druckerwahl();
        // Printed without the dialog, a position goes where the dialog would
        // have opened: with no printer installed that is a PDF file.
        if (direct && !wahl.Pdf && QPrinterInfo::availablePrinters().isEmpty())
            wahl.Pdf = true;
        // Printed without the dialog, a single position (no run open) goes
        // to its own PDF beside it.
        const QString pdfDatei = !direct && !wahl.PdfDatei.isEmpty() ? wahl.PdfDatei : printing::PdfDateiFuer(satz);
        auftrag = std::make_unique<printing::TDruckauftrag>(wahl, titel, pdfDatei);
    }
    printing::SchwesterStatusAktualisieren(satz);
    printing::DruckePosition(satz, printing::Druckauswahl(), *auftrag);
    return true;
}

void PositionDrucken(TForm1& form, bool direct)
{
    PositionDrucken(form.Satz(), hauptTitelVon(form), direct);
}

std::function<void()> DruckbefehlVon(TForm1& form)
{
    return [fenster = QPointer<TForm1>(&form)] {
        if (fenster)
            PositionDrucken(*fenster, false);
    };
}

} // namespace sheets
