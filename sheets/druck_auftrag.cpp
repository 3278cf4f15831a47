// The position window's print command, and what the printed sheets still
// ask of the window.

#include "sheets/druck_auftrag.h"

#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "sheets/form1.h"

#include <QFileInfo>
#include <QPointer>

namespace sheets {

namespace {

QString titelFuer(const TForm1& form)
{
    const QWidget* fenster = form.window();
    const QString haupt = fenster != &form ? fenster->windowTitle() : QString();
    return haupt + QStringLiteral(" (") + QFileInfo(form.Dateiname).fileName() + QStringLiteral(")");
}

} // namespace

void PositionDrucken(TForm1& form, bool direct)
{
    if (!direct && !Druckendialog().DruckDialogZeigen(form))
        return;
    const DruckerWahl wahl = Druckerwahl();
    // Printing without the dialog (the folder's further positions) writes
    // each position's PDF beside it instead of over the chosen file.
    const QString pdfDatei = !direct && !wahl.PdfDatei.isEmpty() ? wahl.PdfDatei : PdfDateiFuer(form);
    SchwesterStatusAktualisieren(form);
    DruckePosition(form, Druckauswahl(), wahl, titelFuer(form), pdfDatei);
}

std::function<void()> DruckbefehlVon(TForm1& form)
{
    return [fenster = QPointer<TForm1>(&form)] {
        if (fenster)
            PositionDrucken(*fenster, false);
    };
}

} // namespace sheets
