#include "valves/neueposition.h"

#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "fluids/medien/mediennamen.h"
#include "positions/einheitenvorgabe.h"
#include "valves/ventilposition.h"

namespace valves {

void NeuePositionVorbelegen(TVentilPosition& p)
{
    fields::WirdGeladen laden(p);
    p.Dateiversion = QStringLiteral("3.5");
    // The first entry of the medium list under the number 0, as the medium
    // combo's first item.
    p.MediumNr = 0;
    p.Mediumname = medien::Mediumliste.Count() > 0 ? medien::Mediumliste[0].name : QString();
    p.SetzeEinheitensystem(fields::Optionen().Einheit);
    p.SetzeZustand(0);
    p.EinsatzbereichIndex = -1;
    p.MaxSchalldruckpegel = positions::Position::kSchallpegelgrenzeVorgabe;
    positions::EinheitenVorbelegen(p);
    p.SetzeDatenbank(QStringLiteral("Frei"));
    // The first offered valve kind; its valve object decides the design.
    p.VentilartIndex = 0;
    p.KopfZeigen();
    p.VentilObjektErzeugen();
    p.Change();
    // The actuator kinds of that valve kind, the first one chosen (the list
    // is never empty).
    p.AntriebsartenLaden();
    p.AntriebsartIndex = p.AntriebsbauformCodes.isEmpty() ? -1 : 0;
    p.KopfZeigen();
    // The actuator pages of the chosen kind, captioned in the position's
    // unit system.
    fields::RufeAntBaufC(p);
    // The outlet-velocity limit and the Kvs safety factor of that valve's
    // design (quietly: the position is being prepared).
    p.GrenzwerteAktualisieren();
    p.SetzeRechenstandard(QStringLiteral("KORDAN"));
    p.RandOben = positions::Position::kRandObenVorgabe;
    p.RandLinks = positions::Position::kRandLinksVorgabe;
    p.MediumAusDatenbank = {false, false, false};
}

} // namespace valves
