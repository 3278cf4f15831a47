// The valve's block on the printed calculation sheet. The grid-based valve
// leaves it to the sheet, which reads the position's tables; the
// field-object valves print their own columns: valve fields in two column
// pairs, the pipe fields in four groups, the actuator fields in two halves.
// Coordinates in 0.1 mm with y up; rows are 40 apart.
#include "valves/ventil.h"

#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/felder_quellen.h"
#include "fields/referenzdb.h"
#include "platform/druckflaeche.h"


#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace valves {

using fields::TPosFeld;
using platform::TDruckflaeche;

namespace {

// What a field or companion shows; a value its list cannot show reads as
// the error text, as in the data-sheet grid.
QString anzeige(TPosFeld* feld, int modus)
{
    if (!feld)
        return {};
    try {
        return feld->AnzeigeText(modus);
    } catch (const std::exception&) {
        return fields::DbSprachText(856);
    }
}

// The field's name text (not its caption).
QString name(const TPosFeld* feld)
{
    try {
        return fields::DbSprachText(fields::quellen::feldEigenschaften(feld->Feldnummer).namenstext);
    } catch (const std::out_of_range&) {
        return {};
    }
}

// A companion text "caption [unit]" split at its "[".
QString vorKlammer(const QString& text)
{
    const qsizetype p = text.indexOf(u'[');
    return p < 0 ? text : text.left(p);
}
QString abKlammer(const QString& text)
{
    const qsizetype p = text.indexOf(u'[');
    return p < 0 ? QString() : text.mid(p);
}

QString begleittext(TPosFeld* feld)
{
    return anzeige(feld->Begleitfeld, 0);
}

std::vector<TPosFeld*> felderVon(const fields::TBasisFeld& spalte, int ab = 0)
{
    std::vector<TPosFeld*> felder;
    for (int i = ab; i < spalte.ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TPosFeld*>(spalte.Components(i)))
            felder.push_back(f);
    return felder;
}

void normal(TDruckflaeche& c, int hoehe)
{
    c.Font.Fett = false;
    c.Font.Kursiv = false;
    c.Font.Hoehe = hoehe;
}

// A row of the block: its texts at columns from the block's left edge, all
// at the row's y.
struct Zeile {
    int y;
    std::vector<std::pair<int, QString>> texte;
};

// Name, middle text (caption or symbol), unit and value in the four columns
// of a half; the right half is 900 further on.
Zeile vierSpalten(int y, int dx, const QString& name, const QString& mitte, const QString& einheit, const QString& wert)
{
    return {y, {{250 + dx, name}, {640 + dx, mitte}, {760 + dx, einheit}, {940 + dx, wert}}};
}

void zeichne(TDruckflaeche& c, int x, const std::vector<Zeile>& zeilen)
{
    for (const Zeile& z : zeilen)
        for (const auto& [spalte, text] : z.texte)
            c.TextOut(x + spalte, z.y, text);
}

// Pipe: type and insulation by their names, then the sizes and wall values
// by their companions; two entries to a column group of caption, unit and
// value, four groups.
void rohrZeilen(TDruckflaeche& c, int x, int y, fields::TPFeldCombo* rohrTyp, fields::TPFeldCombo* iso,
                const fields::TBasisFeld& rohr)
{
    struct Gruppe {
        int caption, einheit, wert;
    };
    static constexpr Gruppe kGruppen[] = {{440, 490, 720}, {950, 1000, 1100}, {1250, 1300, 1400}, {1550, 1600, 1700}};
    struct Rohreintrag {
        QString caption, einheit, wert;
    };
    std::vector<Rohreintrag> eintraege;
    for (TPosFeld* feld : {static_cast<TPosFeld*>(rohrTyp), static_cast<TPosFeld*>(iso)})
        if (feld)
            eintraege.push_back({name(feld), QString(), anzeige(feld, 1)});
    for (TPosFeld* feld : felderVon(rohr, 3)) {
        const QString begleit = begleittext(feld);
        eintraege.push_back({vorKlammer(begleit), abKlammer(begleit), anzeige(feld, 1)});
    }
    const int y1 = -y - 1588;
    std::vector<Zeile> zeilen;
    for (std::size_t k = 0; k < eintraege.size() && k / 2 < std::size(kGruppen); ++k) {
        const Gruppe& g = kGruppen[k / 2];
        zeilen.push_back({y1 - int(k % 2) * 32,
                          {{g.caption, eintraege[k].caption}, {g.einheit, eintraege[k].einheit}, {g.wert, eintraege[k].wert}}});
    }
    zeichne(c, x, zeilen);
}

// The actuator's fields from the fourth on, two to a row from `y2` down, and
// below them the limits row (p1max, p2min, t1max) in the small face. A rotary
// actuator shows the values of its first and third fields in the middle
// column and no middle texts.
void antriebZeilen(TDruckflaeche& c, int x, int y2, const fields::TBasisFeld& antrieb, bool dreh)
{
    std::vector<Zeile> zeilen;
    int q = 0;
    int letzteZeile = -1;
    for (TPosFeld* feld : felderVon(antrieb, 3)) {
        QString mitte;
        if (q == 4) {
            // The left half of row 2 stays empty.
            q = 5;
            mitte = fields::DbSprachText(708);
        } else if (q >= 2) {
            mitte = fields::DbSprachText(2 * q + 699);
        }
        QString wert = anzeige(feld, 1);
        if (dreh) {
            mitte = (q == 0 || q == 2) ? wert : QString();
            if (q == 0 || q == 2)
                wert.clear();
        } else if (q == 1) {
            mitte = wert;
            wert.clear();
        }
        const int zeile = q / 2;
        zeilen.push_back(
            vierSpalten(y2 - zeile * 40, q % 2 ? 900 : 0, name(feld), mitte, abKlammer(begleittext(feld)), wert));
        letzteZeile = zeile;
        ++q;
    }
    zeichne(c, x, zeilen);

    normal(c, 29);
    Zeile grenzen{y2 - (letzteZeile + 1) * 40, {}};
    const std::vector<TPosFeld*> felder = felderVon(antrieb);
    for (std::size_t j = 0; j < 3 && j < felder.size(); ++j) {
        const QString begleit = begleittext(felder[j]);
        const int dx = 350 * int(j);
        grenzen.texte.push_back({430 + dx, vorKlammer(begleit)});
        grenzen.texte.push_back({530 + dx, abKlammer(begleit)});
        grenzen.texte.push_back({630 + dx, anzeige(felder[j], 1) + (j == 2 ? QStringLiteral(")") : QString())});
    }
    zeichne(c, x, {grenzen});
}

} // namespace

void TKompatibel::VentilDatenDruck(const TDruckDienste& dienste, TDruckflaeche& canvas, int x0, int& y)
{
    dienste.KompatibelDaten(canvas, x0, y);
}

void TVentilKern::VentilDatenDruck(const TDruckDienste& f, TDruckflaeche& c, int x, int& y)
{

    // Block A: the design, then every field with a unit companion; block B:
    // the fields with a caption companion, filled in beside it.
    const int y0 = -y - 1325;
    std::vector<Zeile> zeilen{{y0, {{250, f.BauformBeschriftung()}, {940, f.BauformText()}}}};
    int links = 1;
    struct Eintrag {
        QString name, wert;
    };
    std::vector<Eintrag> blockB;
    for (int i = 0; i < ComponentCount(); ++i) {
        const auto* spalte = dynamic_cast<const TVentil1*>(Components(i));
        if (!spalte)
            continue;
        for (TPosFeld* feld : felderVon(*spalte)) {
            const bool beschriftet = dynamic_cast<fields::TPFeldLabel*>(feld->Begleitfeld) != nullptr;
            const bool drehhub = feld->Feldnummer == 156;
            if (beschriftet && !drehhub) {
                blockB.push_back({name(feld), anzeige(feld, 1)});
                continue;
            }
            const QString begleit = begleittext(feld);
            zeilen.push_back(vierSpalten(y0 - links * 40, 0, drehhub ? begleit : name(feld),
                                         drehhub ? QString() : vorKlammer(begleit), abKlammer(begleit),
                                         anzeige(feld, 1)));
            ++links;
        }
    }
    int rechts = 0;
    for (const Eintrag& e : blockB) {
        if (rechts < links)
            zeilen.push_back({y0 - rechts++ * 40, {{1250, e.name}, {1640, e.wert}}});
        else
            zeilen.push_back({y0 - links++ * 40, {{250, e.name}, {640, e.wert}}});
    }
    zeichne(c, x, zeilen);

    y += links * 40 - 200;
    c.Linie(x + 210, -y - 1550, x + 1910, -y - 1550);
    f.SchriftFettGross(c.Font);
    c.TextOut(x + 210, -y - 1580, fields::DbSprachText(86));
    normal(c, 29);
    if (Rohr)
        rohrZeilen(c, x, y, RohrTyp, Iso, *Rohr);

    y -= 40;
    c.Linie(x + 210, -y - 1725, x + 1910, -y - 1725);

    if (!Antrieb || !f.Antriebsdaten())
        return;
    const int yAlt = y;
    y += 490;
    c.Font.Fett = true;
    c.Font.Hoehe = 39;
    c.TextOut(x + 210, -y - 1265, fields::DbSprachText(701));
    c.Font.Hoehe = 34;

    // A rotary actuator (diaphragm field number 160 on) shows the values of
    // its first and third fields in the middle column and no middle texts.
    const fields::TPosFeld* membran = Datenfeld(Ventilfeld::MembranF);
    const bool dreh = membran && membran->Feldnummer >= 160;
    antriebZeilen(c, x, -yAlt - 1815, *Antrieb, dreh);
    c.TextOut(x + 250, -y - 1445, QStringLiteral("(") + f.DruckText(94));
    f.Antriebsergebnisse(c, x, y, 6);
}

} // namespace valves
