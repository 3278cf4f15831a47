// Printing every position file of the search folder: each file is read into
// a record of its own, printed unless its results are stale, and dropped
// again; no window is made for it. Stale positions are listed afterwards.
#include "sheets/druck_ordner.h"

#include "printing/druck.h"
#include "printing/projektdruckinfo_widgets.h"
#include "editors/dienste.h"
#include "sheets/druck_auftrag.h"
#include "sheets/posdatei.h"
#include "valves/ventilposition.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <exception>

namespace sheets {

using fields::Text;
using fields::Texte;

namespace {

OrdnerDruckHaken& Haken()
{
    static OrdnerDruckHaken h;
    return h;
}

QString Dd(int von, int bis)
{
    return Text(Texte().DruckDialog, von, bis);
}

bool Veraltet(const positions::Position& f)
{
    return !f.VentilErgebnisseAktuell() || printing::AntriebsergebnisseVeraltet(f);
}

} // namespace

void SetzeOrdnerDruckHaken(OrdnerDruckHaken haken)
{
    Haken() = std::move(haken);
}

const OrdnerDruckHaken& OrdnerDruck()
{
    return Haken();
}

namespace {

// Reads the file into the record as opening it in batch use does: a file
// gone since the listing stays an empty position, a file that does not read
// is reported and not printed, a file cut off is read with a warning.
// False when the file did not read.
bool dateiLesen(positions::Position& satz, const QString& datei)
{
    satz.Dateiname = datei;
    if (!QFileInfo::exists(datei))
        return true;
    return LadeErgebnisMelden(positions::PositionDateiLaden(satz, datei));
}

} // namespace

void OrdnerPositionenDrucken()
{
    const OrdnerDruckHaken& h = Haken();
    if (!h.Suchverzeichnis)
        return;
    const QString ordner = h.Suchverzeichnis();
    const QDir dir(ordner);
    const QStringList namen =
        dir.entryList({QStringLiteral("*.pos")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    if (namen.isEmpty()) {
        platform::messageDlg(Dd(30, 33), platform::MsgKind::Error, platform::mbOK, 15045);
        return;
    }
    const QString frage = u'(' + ordner + u')' + u'\n' + Dd(34, 35) + QString::number(namen.size()) + u' ' + Dd(36, 42);
    if (platform::messageDlg(frage, platform::MsgKind::Confirmation, platform::mbYesNo | platform::mbHelp, 15040)
        != platform::ModalResult::Yes)
        return;

    auto fortschritt = [&h](int wert) {
        if (h.Fortschritt)
            h.Fortschritt(wert);
    };
    if (h.FortschrittMaximum)
        h.FortschrittMaximum(100 * int(namen.size()));
    const QString titel = h.Titel ? h.Titel() : QString();
    QStringList uebersprungen;
    // The print dialog comes with the first position printed, and only
    // there; its choice holds for the rest (a stale first file does not
    // take it away). Cancelling it leaves that position out: the others
    // print without asking, where the dialog would have opened.
    // Every position printed goes into the one run: the one the dialog
    // opened, or after a cancelled dialog the one the next position opens;
    // on paper one document per sheet, into a PDF one file.
    bool gefragt = false;
    std::unique_ptr<printing::TDruckauftrag> auftrag;
    try {
        for (int i = 0; i < namen.size(); ++i) {
            valves::TVentilPosition satz;
            if (!dateiLesen(satz, dir.filePath(namen[i])) || Veraltet(satz))
                uebersprungen << namen[i];
            else {
                if (h.Drucken)
                    h.Drucken(satz, gefragt);
                else
                    PositionDrucken(satz, titel, gefragt, auftrag);
                gefragt = true;
            }
            fortschritt(100 * (i + 1));
        }
    } catch (const std::exception& e) {
        // Ends the loop.
        platform::restoreCursors();
        platform::messageDlg(QString::fromLocal8Bit(e.what()), platform::MsgKind::Error, platform::mbOK, 0);
    }
    // The PDF is written as the run ends, before the list of what it left
    // out.
    auftrag.reset();

    fortschritt(0);
    if (h.Statustext)
        h.Statustext(Text(Texte().Status, 2) + Text(Texte().Status, 3));
    if (!uebersprungen.isEmpty()) {
        printing::TProjektDruckInfo info(QApplication::activeWindow());
        info.PosListBox->addItems(uebersprungen);
        info.exec();
        info.PosListBox->clear();
    }
    if (h.PositionsBefehleFreigeben)
        h.PositionsBefehleFreigeben();
}

} // namespace sheets
