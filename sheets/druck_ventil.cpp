// The grid-based valve's block on the calculation sheet, drawn from the
// window's valve, pipe and actuator grids, and the sheet services the
// field-object valves reach through their window.
#include "sheets/druck.h"
#include "sheets/form1.h"

#include "sheets/dienste.h"
#include "sheets/widgets.h"

#include "fields/comboBok.h"
#include "fields/einheiten.h"
#include "platform/druckflaeche.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

namespace sheets {

namespace {

// The blocks' captions stand one entry further on in the printed-sheet
// texts than their numbers say: entry 41 heads the valve data, 86 names the
// maker's standard and 94 labels the tag on the same sheet, and the
// language files carry the blocks' own captions after them.
QString caption(int n)
{
    // A worked case: caption(55), the pipe heading, reads entry 56 of the printed-sheet texts.
    return Text(Texte().Druck, n + 1);
}

// "[" unit "]" from the SI list `si` or the US list after it.
QString inKlammern(const TForm1& f, int si, int index)
{
    // Any system other than "SI" takes the list after the SI one. With si 36 and index 2, an "SI"
    // window prints UnitLists[36][2] and any other window prints UnitLists[37][2].
    const int l = f.Einheitensystem == u"SI" ? si : si + 1;
    const QStringList& liste = fields::UnitLists.at(std::size_t(l));
    // An index outside the list prints an empty "[]" rather than failing.
    return QLatin1Char('[') + (index >= 0 && index < liste.size() ? liste[index] : QString()) + QLatin1Char(']');
}

QString mmOderZoll(int einheit)
{
    // Any nonzero unit prints the inch mark; only 0 prints millimetres.
    return einheit != 0 ? QStringLiteral("[\"]") : QStringLiteral("[mm]");
}

} // namespace

// Writes at fixed row offsets below the running y and advances y by reference, so the caller
// continues below what this block used. Each branch shifts y so that later fixed offsets land on
// the next free line.
void TForm1::KompatibelDatenDrucken(TDruckflaeche& c, int x, int& y)
{
    // Page rows grow downward as negative values: offset o at y prints at -(y+o). With y 0, row
    // 1325 prints at -1325; after y += 40 the same offset prints at -1365, one line lower.
    auto at = [&](int dx, int o, const QString& text) { c.TextOut(x + dx, -y - o, text); };
    auto v1 = [this](int spalte, int zeile) { return Zelle(venda1grid, spalte, zeile); };
    auto v2 = [this](int spalte, int zeile) { return Zelle(venda2grid, spalte, zeile); };
    const QString& bauart = Ventilbauart;
    const bool standard = bauart == u"STD";
    const valves::Rechenzellen& z = Zellen();

    // Rows 1405 and 1445: size and rating (left half).
    auto nennwerte = [&] {
        at(250, 1405, caption(42));
        at(640, 1405, caption(43));
        at(760, 1405, mmOderZoll(dn_ui));
        at(940, 1405, v1(1, 2));
        at(250, 1445, caption(44));
        // The rating caption is 46 for a nonzero pn_ui and 45 for 0.
        at(640, 1445, caption(pn_ui != 0 ? 46 : 45));
        at(940, 1445, v1(1, 3));
    };

    // Only catalog "Frei" prints the valve rows. Any other catalog goes straight to the pipe block
    // with y unchanged.
    if (Katalog == u"Frei") {
        if (standard) {
            at(250, 1325, ventilbauforml->text());
            at(940, 1325, ventilbauformcbox->currentText());
            at(1250, 1325, v1(0, 0));
            at(1640, 1325, v1(1, 0));
            at(250, 1365, caption(41));
            at(640, 1365, v1(0, 6));
            at(940, 1365, v1(1, 6));
            at(1250, 1365, v1(0, 1));
            at(1640, 1365, v1(1, 1));
            nennwerte();
            at(1250, 1405, caption(51));
            at(1640, 1405, v1(1, 4));
            at(1250, 1445, caption(52));
            at(1640, 1445, v1(1, 5));
            at(250, 1485, caption(47));
            at(640, 1485, caption(48));
            at(760, 1485, inKlammern(*this, 36, travel_ui));
            at(940, 1485, v1(1, 9));
            at(1250, 1485, caption(53));
            at(1640, 1485, v1(1, 7));
            at(250, 1525, caption(49));
            at(640, 1525, caption(50));
            at(760, 1525, inKlammern(*this, 36, sb_ui));
            at(940, 1525, v1(1, 10));
            at(1250, 1525, caption(54));
            at(1640, 1525, v1(1, 8));
            // Two lines are added, so offset 1485 of the second-grid block below falls at 1565,
            // under row 1525.
            y += 80;
        } else if (bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM") {
            const bool rohf = bauart == u"ROHF";
            at(250, 1325, ventilbauforml->text());
            at(940, 1325, ventilbauformcbox->currentText());
            at(1250, 1325, antriebbauforml->text());
            at(1640, 1325, antriebbauformcbox->currentText());
            // The kind labels hold row 1325. This shift puts the first grid's rows 0 and 1 on the
            // line beneath, at 1325 + 40.
            y += 40;
            at(250, 1325, v1(0, 0));
            at(940, 1325, v1(1, 0));
            at(1250, 1325, v1(0, 1));
            at(1640, 1325, v1(1, 1));
            // k is 1 for ROHF and R7450, which read their rated values from grid row 6 instead of
            // 5. Later optional rows add to it.
            int k = rohf || bauart == u"R7450" ? 1 : 0;
            at(250, 1365, caption(41));
            at(640, 1365, v1(0, 5 + k));
            at(940, 1365, v1(1, 5 + k));
            nennwerte();
            y += 80;
            // With 120 added since the start, offset 1285 lands level with the caption-41 row, so
            // the right column runs beside the left.
            at(1250, 1285, caption(51));
            at(1640, 1285, v1(1, 4));
            if (rohf || bauart == u"R7450") {
                at(1250, 1325, caption(52));
                at(1640, 1325, v1(1, 5));
            }
            // For ROHF the extra row takes grid row 6 + k, and k grows so that the rows below read
            // one further on.
            if (rohf) {
                at(1250, 1365, KurzText(63));
                at(1640, 1365, v1(1, 6 + k));
                k += 1;
            }
            const QString dp = inKlammern(*this, 23, z.dpmin_ui);
            // Around this row k rises twice. For ROHF (k 2) it reads grid row 9, and a volume row
            // after it reads row 11.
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
            // The branch nets +40, plus 40 for each optional row. For example, ROHF with "hilfsg"
            // ends 80 lower.
            y -= 80;
        }
        // Non-standard designs pull the pipe block 40 up. The standard design adds the second
        // grid's four lines, a net +200 with the rows above.
        if (!standard) {
            y -= 40;
        } else {
            // The second valve grid: plug, packing, sealing, balancing.
            at(250, 1485, caption(86));
            at(640, 1485, KurzText(40));
            at(760, 1485, inKlammern(*this, 36, kd_ui));
            at(940, 1485, v2(1, 0));
            at(1250, 1485, caption(89));
            at(1640, 1485, v2(1, 3));
            at(250, 1525, Text(Texte().Sprache, 997));
            at(640, 1525, v2(1, 6));
            at(1250, 1525, caption(90));
            at(1640, 1525, v2(1, 4));
            at(250, 1565, caption(87));
            at(640, 1565, v2(1, 1));
            at(1250, 1565, caption(91));
            at(1640, 1565, v2(1, 5));
            at(250, 1605, caption(88));
            at(640, 1605, v2(1, 2));
            y += 120;
        }
    }

    // Pipe, always.
    auto rohr = [this](int zeile) { return Zelle(rohrdagrid, 1, zeile); };
    c.Linie(x + 210, -y - 1550, x + 1910, -y - 1550);
    SchriftFettGross(c.Font);
    at(210, 1580, caption(55));
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    // The bold large heading font is reset to the small text size for the pipe values.
    c.Font.Hoehe = 29;
    at(440, 1588, caption(56));
    at(650, 1588, rohr(1));
    at(830, 1588, caption(57));
    at(1110, 1588, rohr(0));
    at(1260, 1588, QStringLiteral("D1"));
    at(1310, 1588, mmOderZoll(dn1_ui));
    at(1390, 1588, rohr(2));
    at(1490, 1588, QStringLiteral("D2"));
    at(1540, 1588, mmOderZoll(dn2_ui));
    at(1620, 1588, rohr(3));
    at(440, 1620, KurzText(23));
    at(490, 1620, inKlammern(*this, 32, cr_ui));
    at(570, 1620, rohr(4));
    at(830, 1620, KurzText(24));
    at(880, 1620, inKlammern(*this, 15, rhor_ui));
    at(980, 1620, rohr(5));
    at(1260, 1620, KurzText(25));
    at(1310, 1620, inKlammern(*this, 36, di_ui));
    at(1390, 1620, rohr(6));
    at(1490, 1620, KurzText(26));
    at(1540, 1620, inKlammern(*this, 36, ws_ui));
    at(1620, 1620, rohr(7));
    // The closing line at offset 1725 sits 40 higher than the offset says: under the second row of
    // pipe values.
    y -= 40;
    c.Linie(x + 210, -y - 1725, x + 1910, -y - 1725);

    // Actuator of the standard design, when the print dialog asks for it.
    if (!standard || !Druckauswahl().antriebsdaten)
        return;
    auto a = [this](int spalte, int zeile) { return Zelle(antdagrid, spalte, zeile); };
    // Puts the caption-67 heading at offset 1265 beyond the new y. That is 30 units under the pipe
    // block's closing line: 1715 against 1685 from the pipe block's y.
    y += 490;
    c.Font.Fett = true;
    c.Font.Hoehe = 39;
    at(210, 1265, caption(67));
    c.Font.Hoehe = 34;
    at(250, 1325, a(0, 3));
    at(940, 1325, a(1, 3));
    at(1150, 1325, a(0, 4));
    at(1500, 1325, a(1, 4));
    at(250, 1365, caption(68));
    at(640, 1365, caption(69));
    at(760, 1365, inKlammern(*this, 44, diapha_ui));
    at(940, 1365, a(1, 5));
    at(1150, 1365, caption(70));
    at(1500, 1365, caption(71));
    at(1620, 1365, inKlammern(*this, 23, benchra_ui));
    at(1730, 1365, a(1, 6));
    at(1150, 1405, KurzText(51));
    at(1500, 1405, caption(74));
    at(1620, 1405, inKlammern(*this, 23, supply_ui));
    at(1820, 1405, a(1, 7));
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    c.Font.Hoehe = 29;
    // The parenthesis opened here closes after the last value, at a(1, 2).
    at(250, 1445, QStringLiteral("(") + caption(94));
    at(430, 1445, KurzText(44));
    at(530, 1445, inKlammern(*this, 21, p1max_ui));
    at(630, 1445, a(1, 0));
    at(730, 1445, KurzText(45));
    at(830, 1445, inKlammern(*this, 21, p2min_ui));
    at(930, 1445, a(1, 1));
    at(1030, 1445, KurzText(46));
    at(1130, 1445, inKlammern(*this, 27, t1max_ui));
    at(1230, 1445, a(1, 2) + QStringLiteral(")"));
    int x0 = x, textIndex = 6;
    // The actuator results continue from the y these rows reached, and the caller's y follows them
    // through the reference.
    DruckeAntriebsergebnisse(*this, c, y, x0, textIndex);
}

void TForm1::SchriftFettGrossSetzen(DruckSchrift& font)
{
    SchriftFettGross(font);
}

// This takes x0 before y, while DruckeAntriebsergebnisse takes y before x0; the order is swapped
// here.
void TForm1::AntriebsergebnisseDrucken(TDruckflaeche& canvas, int x0, int& y, int textIndex)
{
    DruckeAntriebsergebnisse(*this, canvas, y, x0, textIndex);
}

QString TForm1::DruckText(int n) const
{
    // This reads the same shifted entry as caption: DruckText(41) gives entry 42.
    return caption(n);
}

bool TForm1::AntriebsdatenDrucken() const
{
    // The print dialog's actuator choice, which also gates the actuator rows in
    // KompatibelDatenDrucken.
    return Druckauswahl().antriebsdaten;
}

} // namespace sheets
