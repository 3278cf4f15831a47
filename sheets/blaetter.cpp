#include "sheets/blaetter.h"

#include "sheets/blatt_medium.h"
#include "sheets/blatt_prozess.h"
#include "sheets/blatt_rohr.h"
#include "sheets/blatt_ventil1.h"
#include "sheets/blatt_ventil2.h"
#include "sheets/blatt_ventilfrei.h"
#include "sheets/editierfenster.h"
#include "sheets/popup_ergebnis.h"

namespace sheets {

void DatenblaetterRegistrieren()
{
    RegistriereProzessblatt();
    RegistriereMediumblatt();
    RegistriereRohrblatt();
    RegistriereVentilblatt1();
    RegistriereVentilblatt2();
    RegistriereVentilblattRoh1();
    RegistriereErgebnispopups();
    RegistriereSpaltenEditor();
}

} // namespace sheets
