// The valve's block on the printed calculation sheet. The grid-based valve
// leaves it to the sheet, which reads the position's tables; the
// field-object valves print their own columns in the grid valve's layout:
// valve fields in rows of name, symbol, unit and value with pairs of name
// and value beside them, the pipe in two rows of symbols, the actuator in
// two halves; every text within its column and the rule. Coordinates in
// 0.1 mm with y up; rows are 40 apart.
#include "valves/ventil.h"

#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/felder_quellen.h"
#include "fields/feldnummern.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/druckflaeche.h"


#include <algorithm>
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

// A companion that names the value's form (DIN or ANSI size, PN or class,
// Kvs or Cv), not a unit: the sheet prints no unit for it.
bool formStattEinheit(const TPosFeld* feld)
{
    return feld && (feld->Feldflags & fields::feldflag::EinheitNichtUmordnen) != 0;
}

// The unit part of a field's companion, "[mm]"; none for a form.
QString einheitVon(TPosFeld* feld)
{
    return !feld || formStattEinheit(feld) ? QString() : abKlammer(begleittext(feld));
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

// A text of a row, `x` from the block's left edge, kept within its column:
// `bis` is where the next column starts, and the text ends a little before
// it. With a value column `wertX`, a label whose value `wert` stands there,
// between the label's end and the column's end.
struct Text {
    int x;
    QString text;
    int bis;
    int wertX = 0;
    QString wert{};
};
struct Zeile {
    int y;
    std::vector<Text> texte;
};

// The room between two columns.
constexpr int kLuft = 10;
// The right end of the block: the sheet's rule.
constexpr int kRechts = 1910;

void zeichne(const TDruckDienste& f, TDruckflaeche& c, int x, const std::vector<Zeile>& zeilen)
{
    for (const Zeile& z : zeilen)
        for (const Text& t : z.texte) {
            if (t.wertX) {
                f.TextIn(c, x + t.x, z.y, t.text, t.wertX - t.x - kLuft);
                const int labelEnde = x + t.x + std::min(c.TextBreite(t.text.trimmed()), t.wertX - t.x - kLuft);
                f.WertIn(c, labelEnde, x + t.wertX, x + t.bis - kLuft, z.y, t.wert);
            } else {
                f.TextIn(c, x + t.x, z.y, t.text, t.bis - t.x - kLuft);
            }
        }
}

// Name, symbol, unit and value in the columns of the grid valve's rows.
Zeile vierSpalten(int y, const QString& name, const QString& symbol, const QString& einheit, const QString& wert)
{
    return {y, {{250, name, 640}, {640, symbol, 760}, {760, einheit, 940}, {940, wert, 1240 + kLuft}}};
}

// The symbol the sheet prints for a valve field, as the grid valve's rows
// have it: size, rating or class, travel, seat and plug by their sheet
// symbols (field 148 is the plug's own diameter, not the grid valve's
// stem); any other field its companion's caption, unless that only repeats
// the field's name.
QString symbol(const TDruckDienste& f, TPosFeld* feld)
{
    switch (feld->Feldnummer) {
    case fields::feld::kDN: return f.DruckText(43);
    case fields::feld::kPN:
        return f.DruckText(feld->Begleitfeld && feld->Begleitfeld->ListenIndex > 0 ? 46 : 45);
    case fields::feld::kHub: return f.DruckText(48);
    case fields::feld::kSb: return f.DruckText(50);
    case fields::feld::kKd:
    case fields::feld::kKdKugel: return f.KurzText(41);
    default: break;
    }
    const QString caption = vorKlammer(begleittext(feld)).trimmed();
    if (caption.isEmpty() || caption.compare(name(feld).trimmed(), Qt::CaseInsensitive) == 0) {
        if (!formStattEinheit(feld))
            return {};
        // The form is the symbol: "Kvs" or "Cv" beside the flow coefficient.
        QString form = abKlammer(begleittext(feld)).trimmed();
        if (form.startsWith(u'[') && form.endsWith(u']'))
            form = form.mid(1, form.size() - 2);
        return form;
    }
    return caption;
}

// The pipe in the grid valve's two rows: type and insulation by the
// sheet's labels, the two sizes and the wall's sound speed, density, inner
// diameter and thickness by their symbols, each with its unit.
void rohrZeilen(const TDruckDienste& f, TDruckflaeche& c, int x, int y, const TVentilKern& v)
{
    auto wert = [](TPosFeld* feld) { return anzeige(feld, 1); };
    auto einheit = [](TPosFeld* feld) { return einheitVon(feld); };
    const int y1 = -y - 1588;
    zeichne(f, c, x,
            {
                {y1,
                 {{440, f.DruckText(56), 820 + kLuft, 650, wert(v.RohrTyp)},
                  {830, f.DruckText(57), 1250 + kLuft, 1110, wert(v.Iso)},
                  {1260, QStringLiteral("D1"), 1310},
                  {1310, einheit(v.D1), 1390},
                  {1390, wert(v.D1), 1490},
                  {1490, QStringLiteral("D2"), 1540},
                  {1540, einheit(v.D2), 1620},
                  {1620, wert(v.D2), kRechts + kLuft}}},
                {y1 - 32,
                 {{440, f.KurzText(23), 490},
                  {490, einheit(v.cr), 570},
                  {570, wert(v.cr), 830},
                  {830, f.KurzText(24), 880},
                  {880, einheit(v.Rho), 980},
                  {980, wert(v.Rho), 1260},
                  {1260, f.KurzText(25), 1310},
                  {1310, einheit(v.di), 1390},
                  {1390, wert(v.di), 1490},
                  {1490, f.KurzText(26), 1540},
                  {1540, einheit(v.ws), 1620},
                  {1620, wert(v.ws), kRechts + kLuft}}},
            });
}

// A pressure unit in brackets without its gauge or absolute mark, as the
// grid valve's actuator rows give the bench range and the supply: "[bar]".
QString ohneDruckzeichen(const QString& einheit)
{
    if (!einheit.startsWith(u'[') || !einheit.endsWith(u']'))
        return einheit;
    return u'[' + fields::OhneDruckzeichen(einheit.mid(1, einheit.size() - 2)) + u']';
}

// The actuator in the grid valve's rows: type and fail-safe action,
// diaphragm and bench range, supply, each by its name, with the symbols of
// the last three; below them the limits the actuator was chosen for, by
// their symbols, in the small face. The column holds p1max, p2min and
// t1max first, then type, fail-safe action, diaphragm, bench range and
// supply in that order.
void antriebZeilen(const TDruckDienste& f, TDruckflaeche& c, int x, int y, const fields::TBasisFeld& antrieb)
{
    const std::vector<TPosFeld*> felder = felderVon(antrieb);
    auto feld = [&felder](std::size_t i) { return i < felder.size() ? felder[i] : nullptr; };
    auto n = [&feld](std::size_t i) { return feld(i) ? name(feld(i)) : QString(); };
    auto w = [&feld](std::size_t i) { return anzeige(feld(i), 1); };
    auto e = [&feld](std::size_t i) { return feld(i) ? abKlammer(begleittext(feld(i))) : QString(); };
    zeichne(f, c, x,
            {
                {-y - 1325, {{250, n(3), 940}, {940, w(3), 1150}, {1150, n(4), kRechts + kLuft, 1500, w(4)}}},
                {-y - 1365,
                 {{250, n(5), 640},
                  {640, fields::DbSprachText(703), 760},
                  {760, e(5), 940},
                  {940, w(5), 1150},
                  {1150, n(6), 1500},
                  {1500, fields::DbSprachText(705), 1620},
                  {1620, ohneDruckzeichen(e(6)), 1730},
                  {1730, w(6), kRechts + kLuft}}},
                {-y - 1405,
                 {{1150, n(7), 1500},
                  {1500, fields::DbSprachText(708), 1620},
                  {1620, ohneDruckzeichen(e(7)), 1820},
                  {1820, w(7), kRechts + kLuft}}},
            });
    normal(c, 29);
    zeichne(f, c, x,
            {{-y - 1445,
              {{250, QStringLiteral("(") + f.DruckText(94), 430},
               {430, f.KurzText(44), 530},
               {530, e(0), 630},
               {630, w(0), 730},
               {730, f.KurzText(45), 830},
               {830, e(1), 930},
               {930, w(1), 1030},
               {1030, f.KurzText(46), 1130},
               {1130, e(2), 1230},
               {1230, w(2) + QStringLiteral(")"), 1330}}}});
}

// Whether a field shows a value: the bench range by its two ends (it
// shows " ... " between them when both are empty).
bool gefuellt(TPosFeld* feld)
{
    if (auto* bereich = dynamic_cast<fields::TPFeldBench*>(feld))
        return gefuellt(bereich->Zweitfeld) || gefuellt(bereich->Drittfeld);
    return feld && !anzeige(feld, 1).trimmed().isEmpty();
}

// Whether any field of the actuator column shows a value.
bool antriebEingetragen(const fields::TBasisFeld& antrieb)
{
    const std::vector<TPosFeld*> felder = felderVon(antrieb);
    return std::any_of(felder.begin(), felder.end(), gefuellt);
}

} // namespace

void TKompatibel::VentilDatenDruck(const TDruckDienste& dienste, TDruckflaeche& canvas, int x0, int& y)
{
    dienste.KompatibelDaten(canvas, x0, y);
}

void TVentilKern::VentilDatenDruck(const TDruckDienste& f, TDruckflaeche& c, int x, int& y)
{
    // Block A: the design, then every field with a unit companion, in the
    // grid valve's columns; block B: the fields with a caption companion,
    // pairs of name and value beside it, and below it once the right-hand
    // column is as long.
    const int y0 = -y - 1325;
    std::vector<Zeile> zeilen{{y0, {{250, f.BauformBeschriftung(), 640}, {940, f.BauformText(), 1240 + kLuft}}}};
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
            const bool drehhub = feld->Feldnummer == fields::feld::kHubDreh;
            if (beschriftet && !drehhub) {
                blockB.push_back({name(feld), anzeige(feld, 1)});
                continue;
            }
            // The opening angle is named by its caption and has no unit.
            zeilen.push_back(drehhub ? vierSpalten(y0 - links * 40, begleittext(feld), QString(), QString(),
                                                   anzeige(feld, 1))
                                     : vierSpalten(y0 - links * 40, name(feld), symbol(f, feld),
                                                   einheitVon(feld), anzeige(feld, 1)));
            ++links;
        }
    }
    int rechts = 0;
    for (const Eintrag& e : blockB) {
        if (rechts < links)
            zeilen.push_back({y0 - rechts++ * 40, {{1250, e.name, kRechts + kLuft, 1640, e.wert}}});
        else
            zeilen.push_back({y0 - links++ * 40, {{250, e.name, 1240 + kLuft, 640, e.wert}}});
    }
    zeichne(f, c, x, zeilen);

    y += links * 40 - 200;
    c.Linie(x + 210, -y - 1550, x + kRechts, -y - 1550);
    f.SchriftFettGross(c.Font);
    c.TextOut(x + 210, -y - 1580, fields::DbSprachText(86));
    normal(c, 29);
    if (Rohr)
        rohrZeilen(f, c, x, y, *this);

    y -= 40;
    c.Linie(x + 210, -y - 1725, x + kRechts, -y - 1725);

    // What the user entered for the actuator prints whether or not it was
    // sized (its results print only when current); a column with nothing in
    // it and no results would print its labels with empty values.
    if (!Antrieb || !f.Antriebsdaten() || (!antriebEingetragen(*Antrieb) && !f.AntriebAusgelegt()))
        return;
    y += 490;
    c.Font.Fett = true;
    c.Font.Hoehe = 39;
    c.TextOut(x + 210, -y - 1265, fields::DbSprachText(701));
    c.Font.Hoehe = 34;
    antriebZeilen(f, c, x, y, *Antrieb);
    f.Antriebsergebnisse(c, x, y, 6);
}

} // namespace valves
