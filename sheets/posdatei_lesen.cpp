// The position window's part of reading a position: the record reads, the
// window shows what it read.
#include "sheets/posdatei.h"

#include "editors/flashing.h"
#include "sheets/form1.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "platform/dialogs.h"
#include "valves/faelle.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QLineEdit>

namespace sheets {

bool LadeErgebnisMelden(const positions::LadeErgebnis& ergebnis)
{
    if (!ergebnis.geladen) {
        // A failed read with an empty message shows no box but still returns false; a version with
        // no reader gets help page 15030, any other failure 13050.
        if (!ergebnis.meldung.isEmpty())
            platform::messageDlg(ergebnis.meldung, platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                                 ergebnis.versionOhneLeser ? 15030 : 13050);
        return false;
    }
    // The warning of a cut-off file does not change the result: the file still counts as read.
    if (!ergebnis.warnung.isEmpty())
        platform::messageDlg(ergebnis.warnung, platform::MsgKind::Warning, platform::mbOK);
    return true;
}

// ---- the window's hooks of the reader ----------------------------------------

void TForm1::ZeigeKopf()
{
    zustandcbox->setCurrentIndex(Satz().ZustandIndex);
    // The valve type is set only when the box holds that many entries; an index past the end
    // leaves the box's choice as it was.
    if (Satz().VentilartIndex < ventilbauformcbox->count())
        ventilbauformcbox->setCurrentIndex(Satz().VentilartIndex);
    antriebbauformcbox->setCurrentIndex(Satz().AntriebsartIndex);
    einsatzbercbox->setCurrentIndex(Satz().EinsatzbereichIndex);
    MediumCBox->setEditText(Satz().Mediumname);
    posedit->setText(Satz().PosNr);
    messedit->setText(Satz().MessNr);
}

void TForm1::ZeigeGelesen()
{
    // The flashing command follows the pressures read.
    editors::FlashingBefehlAktualisieren(*this);
    DomDRUXPanel->setVisible(Satz().SchwesterStatus != 0);
    // Each of the three notebooks is shown and turned back to its first page, so a read opens on
    // the first sheet.
    for (editors::TTabNotebook* seiten : {TabbedNotebook1, TabbedNotebook2, TabbedNotebook3}) {
        seiten->show();
        seiten->setCurrentIndex(0);
    }
    if (GelesenNimmtFokus())
        posedit->setFocus();
    // Medium calculation is switched on last, once the flashing command, panels and pages are set.
    editors::EnableMediumCalculation(*this, true);
}

} // namespace sheets
