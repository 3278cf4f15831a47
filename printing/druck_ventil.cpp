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
#include "valves/ventillisten.h"

namespace printing {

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

using druckzeilen::Feld;
using druckzeilen::In;
using druckzeilen::Paar;
using druckzeilen::Zeichne;

// The pair of the right half of the valve rows.
Feld rechts(const QString& label, const QString& wert)
{
    return Paar(1250, 1640, 1910, label, wert);
}

// The valve grids of the grid-based valve as the block prints them.
class Ventilgitter {
public:
    explicit Ventilgitter(const Position& pos)
        : pos_(pos), v1_(pos.Tab(Tabelle::Ventil1)), v2_(pos.Tab(Tabelle::Ventil2))
    {
    }
    QString v1(int spalte, int zeile) const { return Zelle(v1_, spalte, zeile); }
    QString v2(int spalte, int zeile) const { return Zelle(v2_, spalte, zeile); }

    // Size and rating, the left half of rows 1405 and 1445.
    void Nennwerte(TDruckflaeche& c, int x, int y) const
    {
        Zeichne(c, x, y,
                {
                    {1405,
                     {{250, caption(42)},
                      {640, caption(43)},
                      {760, druckzeilen::GroessenEinheit(pos_.dn_ui, {v1(1, 2)})},
                      {940, v1(1, 2)}}},
                    {1445, {{250, caption(44)}, {640, caption(pos_.pn_ui != 0 ? 46 : 45)}, {940, v1(1, 3)}}},
                });
    }

    // The standard design: design, valve type, Kvs, size and rating, travel
    // and seat, and beside them the first grid's named rows.
    void Standard(TDruckflaeche& c, int x, int y) const
    {
        const positions::Kopftexte kopf = positions::KopfTexte(pos_);
        Zeichne(c, x, y,
                {
                    {1325, {{250, kopf.BauformCaption}, {940, kopf.Bauform}, rechts(v1(0, 0), v1(1, 0))}},
                    {1365, {{250, caption(41)}, {640, v1(0, 6)}, In(940, 1240, v1(1, 6)), rechts(v1(0, 1), v1(1, 1))}},
                });
        Nennwerte(c, x, y);
        Zeichne(c, x, y,
                {
                    {1405, {rechts(caption(51), v1(1, 4))}},
                    {1445, {rechts(caption(52), v1(1, 5))}},
                    {1485,
                     {{250, caption(47)},
                      {640, caption(48)},
                      {760, inKlammern(pos_, 36, pos_.travel_ui)},
                      In(940, 1240, v1(1, 9)),
                      rechts(caption(53), v1(1, 7))}},
                    {1525,
                     {{250, caption(49)},
                      {640, caption(50)},
                      {760, inKlammern(pos_, 36, pos_.sb_ui)},
                      In(940, 1240, v1(1, 10)),
                      rechts(caption(54), v1(1, 8))}},
                });
    }

    // The second valve grid: plug, packing, sealing, balancing.
    void Innenteile(TDruckflaeche& c, int x, int y) const
    {
        Zeichne(c, x, y,
                {
                    {1485,
                     {{250, caption(86)},
                      {640, KurzText(40)},
                      {760, inKlammern(pos_, 36, pos_.kd_ui)},
                      In(940, 1240, v2(1, 0)),
                      rechts(caption(89), v2(1, 3))}},
                    {1525, {{250, Text(Texte().Sprache, 997)}, In(640, 1240, v2(1, 6)), rechts(caption(90), v2(1, 4))}},
                    {1565, {{250, caption(87)}, In(640, 1240, v2(1, 1)), rechts(caption(91), v2(1, 5))}},
                    {1605, {{250, caption(88)}, In(640, 1240, v2(1, 2))}},
                });
    }

    // The regulators: valve and actuator design side by side, their types,
    // Kvs, size and rating; beside them the set-point rows of the design;
    // below them the rows of a regulator on auxiliary energy and of a
    // volume-flow actuator, each pushing the block down by a row. Their
    // values stand in the rows the grid gives them (ReglerZeilenVon): the
    // actuating pressure follows the rows the design shows before it.
    void Regler(TDruckflaeche& c, int x, int& y) const
    {
        const QString& bauart = pos_.Ventilbauart;
        const bool rohf = bauart == u"ROHF";
        const bool mitSollwert = rohf || bauart == u"R7450";
        const positions::Kopftexte kopf = positions::KopfTexte(pos_);
        const valves::Rechenzellen& z = pos_.Zellen();
        const valves::ReglerZeilen zeilen = valves::ReglerZeilenVon(bauart, z.Ausfallart, z.AntriebBauform);
        auto zeile = [this](int r) { return r >= 0 ? v1(1, r) : QString(); };
        Zeichne(c, x, y,
                {{1325,
                  {{250, kopf.BauformCaption},
                   {940, kopf.Bauform},
                   {1250, kopf.AntriebsbauformCaption},
                   {1640, kopf.Antriebsbauform}}}});
        y += 40;
        // The Kvs row follows the set-point row where the design has one;
        // the rows below it follow the effective pressure of a flow regulator.
        const int k = mitSollwert ? 1 : 0;
        Zeichne(c, x, y,
                {
                    {1325, {{250, v1(0, 0)}, {940, v1(1, 0)}, {1250, v1(0, 1)}, {1640, v1(1, 1)}}},
                    {1365, {{250, caption(41)}, {640, v1(0, 5 + k)}, {940, v1(1, 5 + k)}}},
                });
        Nennwerte(c, x, y);
        y += 80;
        const QString dp = inKlammern(pos_, 23, z.dpmin_ui);
        const bool hilfsg = z.Ausfallart == u"hilfsg";
        const bool volumen = z.AntriebBauform == u"roh_volumen";
        Zeichne(c, x, y,
                {
                    {1285, {{1250, caption(51)}, {1640, v1(1, 4)}}},
                    {1325, {{1250, caption(52)}, {1640, v1(1, 5)}}, mitSollwert},
                    {1365, {{1250, KurzText(63)}, {1640, v1(1, 6 + k)}}, rohf},
                    {1405, {{250, caption(96)}, {640, KurzText(64)}, {760, dp}, {940, zeile(zeilen.mindp)}}, hilfsg},
                    {hilfsg ? 1445 : 1405,
                     {{250, caption(97)}, {640, KurzText(65)}, {760, dp}, {940, zeile(zeilen.wirkdruck)}},
                     volumen},
                });
        y += (hilfsg ? 40 : 0) + (volumen ? 40 : 0) - 80;
    }

private:
    const Position& pos_;
    const positions::Gitter& v1_;
    const positions::Gitter& v2_;
};

// The pipe: type, insulation, both sizes, then the wall's sound speed and
// density, inner diameter and wall thickness; always printed.
void rohrZeilen(const Position& pos, TDruckflaeche& c, int x, int& y)
{
    const positions::Gitter& rohrTabelle = pos.Tab(Tabelle::Rohr);
    auto rohr = [&](int zeile) { return Zelle(rohrTabelle, 1, zeile); };
    c.Linie(x + 210, -y - 1550, x + 1910, -y - 1550);
    SchriftFettGross(c.Font);
    c.TextOut(x + 210, -y - 1580, caption(55));
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    c.Font.Hoehe = 29;
    Zeichne(c, x, y,
            {
                {1588,
                 {Paar(440, 650, 820, caption(56), rohr(1)),
                  Paar(830, 1110, 1250, caption(57), rohr(0)),
                  {1260, QStringLiteral("D1")},
                  {1310, druckzeilen::GroessenEinheit(pos.dn1_ui, {rohr(2)})},
                  In(1390, 1480, rohr(2)),
                  {1490, QStringLiteral("D2")},
                  {1540, druckzeilen::GroessenEinheit(pos.dn2_ui, {rohr(3)})},
                  In(1620, 1910, rohr(3))}},
                {1620,
                 {{440, KurzText(23)},
                  {490, inKlammern(pos, 32, pos.cr_ui)},
                  In(570, 820, rohr(4)),
                  {830, KurzText(24)},
                  {880, inKlammern(pos, 15, pos.rhor_ui)},
                  In(980, 1250, rohr(5)),
                  {1260, KurzText(25)},
                  {1310, inKlammern(pos, 36, pos.di_ui)},
                  In(1390, 1480, rohr(6)),
                  {1490, KurzText(26)},
                  {1540, inKlammern(pos, 36, pos.ws_ui)},
                  In(1620, 1910, rohr(7))}},
            });
    y -= 40;
    c.Linie(x + 210, -y - 1725, x + 1910, -y - 1725);
}

// The actuator of the standard design: type and fail-safe action,
// diaphragm, bench range and supply, then the limits row, and the
// actuator results after them.
void antriebZeilen(const Position& pos, TDruckflaeche& c, int x, int& y)
{
    const positions::Gitter& antrieb = pos.Tab(Tabelle::Antrieb);
    auto a = [&](int spalte, int zeile) { return Zelle(antrieb, spalte, zeile); };
    y += 490;
    c.Font.Fett = true;
    c.Font.Hoehe = 39;
    c.TextOut(x + 210, -y - 1265, caption(67));
    c.Font.Hoehe = 34;
    Zeichne(c, x, y,
            {
                {1325, {{250, a(0, 3)}, In(940, 1140, a(1, 3)), Paar(1150, 1500, 1910, a(0, 4), a(1, 4))}},
                {1365,
                 {{250, caption(68)},
                  {640, caption(69)},
                  {760, inKlammern(pos, 44, pos.diapha_ui)},
                  {940, a(1, 5)},
                  {1150, caption(70)},
                  {1500, caption(71)},
                  {1620, inKlammern(pos, 23, pos.benchra_ui)},
                  In(1730, 1910, a(1, 6))}},
                {1405,
                 {{1150, KurzText(51)},
                  {1500, caption(74)},
                  {1620, inKlammern(pos, 23, pos.supply_ui)},
                  In(1820, 1910, a(1, 7))}},
            });
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    c.Font.Hoehe = 29;
    // The limits the actuator was chosen for, in brackets.
    Zeichne(c, x, y,
            {{1445,
              {{250, QStringLiteral("(") + caption(94)},
               {430, KurzText(44)},
               {530, inKlammern(pos, 21, pos.p1max_ui)},
               {630, a(1, 0)},
               {730, KurzText(45)},
               {830, inKlammern(pos, 21, pos.p2min_ui)},
               {930, a(1, 1)},
               {1030, KurzText(46)},
               {1130, inKlammern(pos, 27, pos.t1max_ui)},
               {1230, a(1, 2) + QStringLiteral(")")}}}});
    int x0 = x, textIndex = 6;
    DruckeAntriebsergebnisse(pos, c, y, x0, textIndex);
}

// Whether the actuator block has anything to print: a value in the
// actuator grid (the sizing fills it, or the user does), or current results.
bool antriebZuDrucken(const Position& pos)
{
    if (pos.AntriebErgebnisseAktuell())
        return true;
    const positions::Gitter& antrieb = pos.Tab(Tabelle::Antrieb);
    for (int zeile = 0; zeile < antrieb.Zeilen(); ++zeile)
        if (!Zelle(antrieb, 1, zeile).trimmed().isEmpty())
            return true;
    return false;
}

// The grid-based valve's block: the valve rows of the free catalog's
// designs and of the catalog valve of the standard design, the pipe, and
// the standard design's actuator when the print dialog asks for it and the
// actuator grid holds something to print.
void kompatibelDaten(const Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& c, int x, int& y)
{
    const QString& bauart = pos.Ventilbauart;
    const bool standard = bauart == u"STD";
    const valves::TVentil* ventil = valves::VentilVon(pos);
    if (pos.Katalog == u"Frei" || (standard && ventil && ventil->IstKatalogventil())) {
        const Ventilgitter gitter(pos);
        if (standard) {
            gitter.Standard(c, x, y);
            y += 80;
            gitter.Innenteile(c, x, y);
            y += 120;
        } else {
            if (bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM")
                gitter.Regler(c, x, y);
            y -= 40;
        }
    }
    rohrZeilen(pos, c, x, y);
    if (standard && auswahl.antriebsdaten && antriebZuDrucken(pos))
        antriebZeilen(pos, c, x, y);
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
    void SchriftFettGross(DruckSchrift& font) const override { printing::SchriftFettGross(font); }
    QString DruckText(int n) const override { return caption(n); }
    QString KurzText(int n) const override { return printing::KurzText(n); }
    void TextIn(TDruckflaeche& canvas, int x, int y, const QString& text, int breite) const override
    {
        druckzeilen::Passend(canvas, x, y, text, breite);
    }
    void WertIn(TDruckflaeche& canvas, int labelEnde, int x, int rechts, int y, const QString& text) const override
    {
        druckzeilen::WertPassend(canvas, labelEnde, x, rechts, y, text);
    }
    bool Antriebsdaten() const override { return auswahl_.antriebsdaten; }
    bool AntriebAusgelegt() const override { return pos_.AntriebErgebnisseAktuell(); }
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

} // namespace printing
