#include "positions/einheitenvorgabe.h"

#include "positions/position.h"

namespace positions {

void EinheitenVorbelegen(Position& p)
{
    const int index = p.Einheitensystem == u"SI" ? 0 : 1;
    p.dn_ui = p.pn_ui = p.kvs_ui = p.dn1_ui = p.dn2_ui = p.dnreq_ui = p.kv_ui = index;
    p.ny_ui = 1;
    p.CaptionProcessGrid();
    p.CaptionMediumGrid();
    // The first result table's captions name the Kv/Cv and mm/inch choice
    // its cells are written in.
    p.CaptionValveResultGrid();
}

} // namespace positions
