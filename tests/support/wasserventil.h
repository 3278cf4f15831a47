#pragma once
// The water globe valve of the actuator tests, without its cases: DN 25
// PN 16, flow to open, unbalanced, standard bonnet, seat bore 20 mm, stem
// 12 mm, travel 20 mm, packing 3.2 N/mm, metal seat 2.0 N/mm; the sheet
// cells the force model asks for given.

#include "positions/position.h"
#include "valves/rechenzellen.h"

#include <QString>

namespace testsupport {

inline void WasserDurchgangsventil(positions::Position& p)
{
    using positions::Tabelle;
    for (int zeile : {2, 3, 6, 8, 9, 10})
        positions::SetzeZelle(p.Tab(Tabelle::Ventil1), 1, zeile, QStringLiteral("x"));
    for (int zeile : {0, 1, 2, 3, 5})
        positions::SetzeZelle(p.Tab(Tabelle::Ventil2), 1, zeile, QStringLiteral("x"));
    positions::Dateiwerte& w = p.Dateidaten;
    w.dn_v = QStringLiteral("25");
    w.pn_v = QStringLiteral("16");
    w.fdirection_v = QStringLiteral("FTO");
    w.balanced_v = QStringLiteral("ohne");
    w.bonnet_v = QStringLiteral("Standard");
    w.sd = 12;
    w.reibung = {3.2, 2.0, 0};
    p.Zellen().Hub = 20;
    p.Zellen().Sitz = 20;
}

// An actuator of its own type ("XYZ", extending, 350 cm2, supply 6 bar)
// whose bench range ends below its start: 2 ... 1 bar.
inline void AntriebMitVerkehrtemFederbereich(positions::Dateiwerte& w)
{
    w.antriebTyp_v = QStringLiteral("XYZ");
    w.failsafe_v = QStringLiteral("ausfahrend");
    w.membranflaeche = 350;
    w.benchras = 2;
    w.benchrae = 1;
    w.supply = 6;
}

} // namespace testsupport
