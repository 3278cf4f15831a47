// The position window's part of reading a position: the record reads, the
// window shows what it read.
#include "sheets/posdatei.h"

#include "editors/flashing.h"
#include "sheets/form1.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "valves/faelle.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QLineEdit>

namespace sheets {

// ---- the window's hooks of the reader ----------------------------------------

void TForm1::ZeigeKopf()
{
    zustandcbox->setCurrentIndex(ZustandIndex);
    if (VentilartIndex < ventilbauformcbox->count())
        ventilbauformcbox->setCurrentIndex(VentilartIndex);
    antriebbauformcbox->setCurrentIndex(AntriebsartIndex);
    einsatzbercbox->setCurrentIndex(EinsatzbereichIndex);
    MediumCBox->setEditText(Mediumname);
    posedit->setText(PosNr);
    messedit->setText(MessNr);
}

void TForm1::ZeigeGelesen()
{
    // The flashing command follows the pressures read.
    FlashingBefehlAktualisieren(*this);
    DomDRUXPanel->setVisible(SchwesterStatus != 0);
    for (TTabNotebook* seiten : {TabbedNotebook1, TabbedNotebook2, TabbedNotebook3}) {
        seiten->show();
        seiten->setCurrentIndex(0);
    }
    if (GelesenNimmtFokus())
        posedit->setFocus();
    EnableMediumCalculation(*this, true);
}

void TForm1::VentilObjektErzeugen()
{
    if (ErzeugeVentilObjekt)
        ErzeugeVentilObjekt(*this);
}

} // namespace sheets
