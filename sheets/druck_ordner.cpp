// Printing every position file of the search folder: each file is opened
// into a window of its own, printed unless its results are stale, and that
// window freed again. Stale positions are listed afterwards.
#include "sheets/druck_ordner.h"

#include "printing/druck.h"
#include "printing/projektdruckinfo.h"
#include "editors/dienste.h"
#include "sheets/druck_auftrag.h"
#include "sheets/form1.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

#include <exception>

namespace sheets {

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
    return !f.VentilErgebnisseAktuell() || (f.Ventilbauart == u"STD" && !f.AntriebErgebnisseAktuell());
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

void OrdnerPositionenDrucken()
{
    const OrdnerDruckHaken& h = Haken();
    if (!h.PositionLaden || !h.Positionsfenster || !h.FensterFreigeben)
        return;
    const QString ordner = h.Suchverzeichnis ? h.Suchverzeichnis() : QString();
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
    QStringList uebersprungen;
    // The print dialog comes with the first position printed; its choice
    // holds for the rest (a stale first file does not take it away).
    bool dialogGezeigt = false;
    TForm1* gemacht = nullptr;
    try {
        for (int i = 0; i < namen.size(); ++i) {
            const QList<TForm1*> vorher = h.Positionsfenster();
            h.PositionLaden(dir.filePath(namen[i]), true);
            gemacht = nullptr;
            for (TForm1* f : h.Positionsfenster())
                if (!vorher.contains(f))
                    gemacht = f;
            // No window made (five are open; the load said so): the user's
            // windows are neither printed nor freed, and neither would a
            // further file get one.
            if (!gemacht)
                break;
            if (Veraltet(*gemacht))
                uebersprungen << namen[i];
            else {
                if (h.Drucken)
                    h.Drucken(*gemacht, dialogGezeigt);
                else
                    PositionDrucken(*gemacht, dialogGezeigt);
                dialogGezeigt = true;
            }
            TForm1* frei = gemacht;
            gemacht = nullptr;
            h.FensterFreigeben(frei);
            fortschritt(100 * (i + 1));
        }
    } catch (const std::exception& e) {
        // Ends the loop; the position's own window goes with it.
        if (gemacht)
            h.FensterFreigeben(gemacht);
        platform::restoreCursors();
        platform::messageDlg(QString::fromLocal8Bit(e.what()), platform::MsgKind::Error, platform::mbOK, 0);
    }

    fortschritt(0);
    if (h.Statustext)
        h.Statustext(Text(Texte().Status, 2) + Text(Texte().Status, 3));
    if (!uebersprungen.isEmpty()) {
        TProjektDruckInfo info(QApplication::activeWindow());
        info.PosListBox->addItems(uebersprungen);
        info.exec();
        info.PosListBox->clear();
    }
    if (h.PositionsBefehleFreigeben)
        h.PositionsBefehleFreigeben();
}

} // namespace sheets
