#include "editors/blaetter.h"

#include "editors/blatt_antrieb.h"
#include "editors/blatt_medium.h"
#include "editors/blatt_prozess.h"
#include "editors/blatt_rohr.h"
#include "editors/blatt_ventil1.h"
#include "editors/blatt_ventil2.h"
#include "editors/blatt_ventilfrei.h"
#include "editors/editierfenster.h"
#include "editors/popup_ergebnis.h"

namespace editors {

void DatenblaetterRegistrieren()
{
    RegistriereProzessblatt();
    RegistriereMediumblatt();
    RegistriereRohrblatt();
    RegistriereAntriebsblatt();
    RegistriereVentilblatt1();
    RegistriereVentilblatt2();
    RegistriereVentilblattRoh1();
    RegistriereErgebnispopups();
    RegistriereSpaltenEditor();
}

} // namespace editors
