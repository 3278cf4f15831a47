#include "valves/vorderauswahl.h"

#include "fields/felder.h"
#include "fields/felder_quellen.h"
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "positions/position.h"

namespace valves {

static_assert(kUebernahmeFelder.size() == std::tuple_size_v<decltype(positions::Position::Uebernahmemodi)>);

int Uebernahmemodus(int feldnummer)
{
    const int wahl = fields::quellen::nieImmer(feldnummer);
    if (wahl >= fields::wieVuA && wahl <= fields::wieMed)
        return fields::Optionen().Kategoriemodus[wahl - fields::wieVuA];
    return (wahl & 0x7F) - 1;
}

void VorDerAuswahl(positions::Position& pos)
{
    for (std::size_t i = 0; i < kUebernahmeFelder.size(); ++i)
        pos.Uebernahmemodi[i] = Uebernahmemodus(kUebernahmeFelder[i]);
}

} // namespace valves
