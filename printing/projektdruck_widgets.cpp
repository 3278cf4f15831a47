// The print dialog over a project's rows.
#include "printing/projektdruck_widgets.h"

#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "printing/projektdruck.h"

#include "positions/projekttabelle.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace printing {

void Projdrucken(positions::Position& gezeigt, positions::TTabTabelle& tabelle, const QString& projektdatei,
                 int aktuellerIndex, const ProjektDruckFenster& fenster)
{
    Tdruckendialog& dialog = Druckendialog();
    using Bereich = Tdruckendialog::Druckbereich;
    Bereich& b = dialog.Bereich;
    const int letzte = std::max(1, tabelle.Count() - 2);
    b.Seitenzahlen = true;
    b.Erste = 1;
    b.Letzte = letzte;
    b.Auswahl = fenster.Auswahl.has_value();
    if (fenster.Auswahl) {
        b.Von = std::max(1, fenster.Auswahl->first);
        b.Bis = fenster.Auswahl->second;
    } else
        b.Von = b.Bis = aktuellerIndex - 1;
    const QFileInfo projekt(projektdatei);
    b.PdfDatei = projekt.dir().filePath(projekt.completeBaseName() + QStringLiteral(".pdf"));

    // While the dialog is up its page setup and header data reach the rows.
    DruckdatenZeilen vorher = SetzeDruckdatenZeilen({&tabelle, fenster.ProjektGeaendert});
    const bool ok = dialog.DruckDialogZeigen(gezeigt);
    SetzeDruckdatenZeilen(std::move(vorher));
    const Bereich gewaehlt = b;
    b = Bereich{};
    if (!ok)
        return;
    if (fenster.ZeileSichern)
        fenster.ZeileSichern();

    int von = 1, bis = letzte;
    switch (gewaehlt.art) {
    case Bereich::Art::Alle:
        break;
    case Bereich::Art::Auswahl:
        von = std::max(1, fenster.Auswahl->first);
        bis = fenster.Auswahl->second;
        break;
    case Bereich::Art::Seiten:
        von = gewaehlt.Von;
        bis = gewaehlt.Bis;
        break;
    }
    const DruckerWahl wahl = Druckerwahl();
    const QString pdfDatei = wahl.PdfDatei.isEmpty() ? gewaehlt.PdfDatei : wahl.PdfDatei;
    ProjektZeilenDrucken(tabelle, von, bis, Druckauswahl(), wahl,
                         ProjektDruckTitel(projektdatei, von, bis, gewaehlt.art == Bereich::Art::Alle), pdfDatei);
}

} // namespace printing
