// The valve object's block on the calculation sheet: the grid-based
// valve's, drawn from the position's valve, pipe and actuator tables, and
// the sheet services the field-object valves draw theirs with.
#include "printing/druck.h"

#include "printing/druck_einheiten.h"

#include "fields/einheiten.h"
#include "fields/textgruppen.h"
#include "platform/druckflaeche.h"
#include "positions/gitter.h"
#include "positions/position.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

namespace sheets {

using fields::Text;
using fields::Texte;

namespace {

using positions::Position;
using positions::Tabelle;

// The blocks' captions stand one entry further on in the printed-sheet
// texts than their numbers say: entry 41 heads the valve data, 86 names the
// maker's standard and 94 labels the tag on the same sheet, and the
// language files carry the blocks' own captions after them.
QString caption(int n)
{
    return Text(Texte().Druck, n + 1);
}

// "[" unit "]" from the SI list `si` or the US list after it.
QString inKlammern(const Position& f, int si, int index)
{
    const int l = f.Einheitensystem == u"SI" ? si : si + 1;
    const QStringList& liste = fields::UnitLists.at(std::size_t(l));
    return QLatin1Char('[') + (index >= 0 && index < liste.size() ? liste[index] : QString()) + QLatin1Char(']');
}

// The grid-based valve's block.
void kompatibelDaten(const Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& c, int x, int& y)
{
    auto at = [&](int dx, int o, const QString& text) { c.TextOut(x + dx, -y - o, text); };
    // A label and its value: the value stays between the label's end and
    // `bis` (the next column or the rule).
    auto paar = [&](int lx, int vx, int bis, int o, const QString& label, const QString& wert) {
        at(lx, o, label);
        druckzeilen::WertPassend(c, x + lx + c.TextBreite(label), x + vx, x + bis, -y - o, wert);
    };
    // A value alone within its column.
    auto wertIn = [&](int vx, int bis, int o, const QString& wert) {
        druckzeilen::Passend(c, x + vx, -y - o, wert, bis - vx);
    };
    const positions::Gitter& ventil1 = pos.Tab(Tabelle::Ventil1);
    const positions::Gitter& ventil2 = pos.Tab(Tabelle::Ventil2);
    auto v1 = [&](int spalte, int zeile) { return Zelle(ventil1, spalte, zeile); };
    auto v2 = [&](int spalte, int zeile) { return Zelle(ventil2, spalte, zeile); };
    const QString& bauart = pos.Ventilbauart;
    const bool standard = bauart == u"STD";
    const valves::Rechenzellen& z = pos.Zellen();

    // Rows 1405 and 1445: size and rating (left half).
    auto nennwerte = [&] {
        at(250, 1405, caption(42));
        at(640, 1405, caption(43));
        at(760, 1405, druckzeilen::GroessenEinheit(pos.dn_ui, {v1(1, 2)}));
        at(940, 1405, v1(1, 2));
        at(250, 1445, caption(44));
        at(640, 1445, caption(pos.pn_ui != 0 ? 46 : 45));
        at(940, 1445, v1(1, 3));
    };

    if (pos.Katalog == u"Frei") {
        const positions::Kopftexte kopf = positions::KopfTexte(pos);
        if (standard) {
            at(250, 1325, kopf.BauformCaption);
            at(940, 1325, kopf.Bauform);
            paar(1250, 1640, 1910, 1325, v1(0, 0), v1(1, 0));
            at(250, 1365, caption(41));
            at(640, 1365, v1(0, 6));
            wertIn(940, 1240, 1365, v1(1, 6));
            paar(1250, 1640, 1910, 1365, v1(0, 1), v1(1, 1));
            nennwerte();
            paar(1250, 1640, 1910, 1405, caption(51), v1(1, 4));
            paar(1250, 1640, 1910, 1445, caption(52), v1(1, 5));
            at(250, 1485, caption(47));
            at(640, 1485, caption(48));
            at(760, 1485, inKlammern(pos, 36, pos.travel_ui));
            wertIn(940, 1240, 1485, v1(1, 9));
            paar(1250, 1640, 1910, 1485, caption(53), v1(1, 7));
            at(250, 1525, caption(49));
            at(640, 1525, caption(50));
            at(760, 1525, inKlammern(pos, 36, pos.sb_ui));
            wertIn(940, 1240, 1525, v1(1, 10));
            paar(1250, 1640, 1910, 1525, caption(54), v1(1, 8));
            y += 80;
        } else if (bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM") {
            const bool rohf = bauart == u"ROHF";
            at(250, 1325, kopf.BauformCaption);
            at(940, 1325, kopf.Bauform);
            at(1250, 1325, kopf.AntriebsbauformCaption);
            at(1640, 1325, kopf.Antriebsbauform);
            y += 40;
            at(250, 1325, v1(0, 0));
            at(940, 1325, v1(1, 0));
            at(1250, 1325, v1(0, 1));
            at(1640, 1325, v1(1, 1));
            int k = rohf || bauart == u"R7450" ? 1 : 0;
            at(250, 1365, caption(41));
            at(640, 1365, v1(0, 5 + k));
            at(940, 1365, v1(1, 5 + k));
            nennwerte();
            y += 80;
            at(1250, 1285, caption(51));
            at(1640, 1285, v1(1, 4));
            if (rohf || bauart == u"R7450") {
                at(1250, 1325, caption(52));
                at(1640, 1325, v1(1, 5));
            }
            if (rohf) {
                at(1250, 1365, KurzText(63));
                at(1640, 1365, v1(1, 6 + k));
                k += 1;
            }
            const QString dp = inKlammern(pos, 23, z.dpmin_ui);
            if (z.Ausfallart == u"hilfsg") {
                k += 1;
                at(250, 1405, caption(96));
                at(640, 1405, KurzText(64));
                at(760, 1405, dp);
                at(940, 1405, v1(1, 6 + k));
                y += 40;
                k += 1;
            }
            if (z.AntriebBauform == u"roh_volumen") {
                at(250, 1405, caption(97));
                at(640, 1405, KurzText(65));
                at(760, 1405, dp);
                at(940, 1405, v1(1, 7 + k));
                y += 40;
            }
            y -= 80;
        }
        if (!standard) {
            y -= 40;
        } else {
            // The second valve grid: plug, packing, sealing, balancing.
            at(250, 1485, caption(86));
            at(640, 1485, KurzText(40));
            at(760, 1485, inKlammern(pos, 36, pos.kd_ui));
            wertIn(940, 1240, 1485, v2(1, 0));
            paar(1250, 1640, 1910, 1485, caption(89), v2(1, 3));
            at(250, 1525, Text(Texte().Sprache, 997));
            wertIn(640, 1240, 1525, v2(1, 6));
            paar(1250, 1640, 1910, 1525, caption(90), v2(1, 4));
            at(250, 1565, caption(87));
            wertIn(640, 1240, 1565, v2(1, 1));
            paar(1250, 1640, 1910, 1565, caption(91), v2(1, 5));
            at(250, 1605, caption(88));
            wertIn(640, 1240, 1605, v2(1, 2));
            y += 120;
        }
    }

    // Pipe, always.
    const positions::Gitter& rohrTabelle = pos.Tab(Tabelle::Rohr);
    auto rohr = [&](int zeile) { return Zelle(rohrTabelle, 1, zeile); };
    c.Linie(x + 210, -y - 1550, x + 1910, -y - 1550);
    SchriftFettGross(c.Font);
    at(210, 1580, caption(55));
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    c.Font.Hoehe = 29;
    paar(440, 650, 820, 1588, caption(56), rohr(1));
    paar(830, 1110, 1250, 1588, caption(57), rohr(0));
    at(1260, 1588, QStringLiteral("D1"));
    at(1310, 1588, druckzeilen::GroessenEinheit(pos.dn1_ui, {rohr(2)}));
    wertIn(1390, 1480, 1588, rohr(2));
    at(1490, 1588, QStringLiteral("D2"));
    at(1540, 1588, druckzeilen::GroessenEinheit(pos.dn2_ui, {rohr(3)}));
    wertIn(1620, 1910, 1588, rohr(3));
    at(440, 1620, KurzText(23));
    at(490, 1620, inKlammern(pos, 32, pos.cr_ui));
    wertIn(570, 820, 1620, rohr(4));
    at(830, 1620, KurzText(24));
    at(880, 1620, inKlammern(pos, 15, pos.rhor_ui));
    wertIn(980, 1250, 1620, rohr(5));
    at(1260, 1620, KurzText(25));
    at(1310, 1620, inKlammern(pos, 36, pos.di_ui));
    wertIn(1390, 1480, 1620, rohr(6));
    at(1490, 1620, KurzText(26));
    at(1540, 1620, inKlammern(pos, 36, pos.ws_ui));
    wertIn(1620, 1910, 1620, rohr(7));
    y -= 40;
    c.Linie(x + 210, -y - 1725, x + 1910, -y - 1725);

    // Actuator of the standard design, when the print dialog asks for it.
    if (!standard || !auswahl.antriebsdaten)
        return;
    const positions::Gitter& antrieb = pos.Tab(Tabelle::Antrieb);
    auto a = [&](int spalte, int zeile) { return Zelle(antrieb, spalte, zeile); };
    y += 490;
    c.Font.Fett = true;
    c.Font.Hoehe = 39;
    at(210, 1265, caption(67));
    c.Font.Hoehe = 34;
    at(250, 1325, a(0, 3));
    wertIn(940, 1140, 1325, a(1, 3));
    paar(1150, 1500, 1910, 1325, a(0, 4), a(1, 4));
    at(250, 1365, caption(68));
    at(640, 1365, caption(69));
    at(760, 1365, inKlammern(pos, 44, pos.diapha_ui));
    at(940, 1365, a(1, 5));
    at(1150, 1365, caption(70));
    at(1500, 1365, caption(71));
    at(1620, 1365, inKlammern(pos, 23, pos.benchra_ui));
    wertIn(1730, 1910, 1365, a(1, 6));
    at(1150, 1405, KurzText(51));
    at(1500, 1405, caption(74));
    at(1620, 1405, inKlammern(pos, 23, pos.supply_ui));
    wertIn(1820, 1910, 1405, a(1, 7));
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    c.Font.Hoehe = 29;
    at(250, 1445, QStringLiteral("(") + caption(94));
    at(430, 1445, KurzText(44));
    at(530, 1445, inKlammern(pos, 21, pos.p1max_ui));
    at(630, 1445, a(1, 0));
    at(730, 1445, KurzText(45));
    at(830, 1445, inKlammern(pos, 21, pos.p2min_ui));
    at(930, 1445, a(1, 1));
    at(1030, 1445, KurzText(46));
    at(1130, 1445, inKlammern(pos, 27, pos.t1max_ui));
    at(1230, 1445, a(1, 2) + QStringLiteral(")"));
    int x0 = x, textIndex = 6;
    DruckeAntriebsergebnisse(pos, c, y, x0, textIndex);
}

// What the sheet lends the valve object's block, over the record and the
// print choices.
class BlattDienste final : public valves::TDruckDienste {
public:
    BlattDienste(const Position& pos, const DruckAuswahl& auswahl)
        : pos_(pos), auswahl_(auswahl)
    {
    }

    QString BauformBeschriftung() const override { return positions::KopfTexte(pos_).BauformCaption; }
    QString BauformText() const override { return positions::KopfTexte(pos_).Bauform; }
    void SchriftFettGross(DruckSchrift& font) const override { sheets::SchriftFettGross(font); }
    QString DruckText(int n) const override { return caption(n); }
    bool Antriebsdaten() const override { return auswahl_.antriebsdaten; }
    void Antriebsergebnisse(TDruckflaeche& canvas, int x0, int& y, int textIndex) const override
    {
        DruckeAntriebsergebnisse(pos_, canvas, y, x0, textIndex);
    }
    void KompatibelDaten(TDruckflaeche& canvas, int x0, int& y) const override
    {
        kompatibelDaten(pos_, auswahl_, canvas, x0, y);
    }

private:
    const Position& pos_;
    const DruckAuswahl& auswahl_;
};

} // namespace

void DruckeVentilblock(const Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& canvas, int x0, int& y)
{
    if (auto* ventil = dynamic_cast<valves::TVentil*>(pos.Ventil.get()))
        ventil->VentilDatenDruck(BlattDienste(pos, auswahl), canvas, x0, y);
}

} // namespace sheets
