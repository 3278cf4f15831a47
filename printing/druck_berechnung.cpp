// The calculation sheet: page header, process, medium, flashing and results
// blocks, the valve object's own block, and the sibling program's pages that
// take the sheet's place when the position carries sibling data. Everything
// is drawn in 0.1 mm with y up; a row at Y+k goes to y = -(Y+k). X0 and Y
// are the running origin the blocks hand on to each other.
#include "printing/druck.h"

#include "printing/druck_einheiten.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/druckflaeche.h"
#include "positions/gitter.h"
#include "positions/position.h"
#include "positions/posformat.h"
#include "valves/dimensionierung.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace printing {

using fields::Text;
using fields::Texte;
using fields::Textgruppe;

namespace {

using positions::Position;
using positions::Tabelle;

// "*" while the noise level carries the pipe-insulation note, else blank;
// blank again at the start of every calculation sheet.
QChar Fussnotenzeichen = QLatin1Char(' ');
// The cavitation notes of operating cases 1 to 3 as KavitationsHinweise
// left them for the results block.
std::array<QString, 3> KavitationsHinweisTexte;

std::function<QString(int)>& kurzTexte()
{
    static std::function<QString(int)> t;
    return t;
}

QString druck(int n)
{
    return Text(Texte().Druck, n);
}
QString ergebnis(int n)
{
    return Text(Texte().Ergebnis, n);
}

// The symbols of the actuator results. The result texts of the same
// quantities are the result grids' long captions, which would run under the
// unit column, so the languages carry the printed symbols on lines of their
// own.
enum class AntriebSymbol {
    Stellkraft = 1205, // required force of either plug
    Spindelkraft,      // permissible stem force
    Differenzdruck,    // max. differential pressure
    Federdruck,        // required spring pressure
    Luftdruck,         // required air pressure
    Ausfahrkraft,      // extending force
    Reserve,           // reserve factor
    ReserveEinfahrend, // reserve retracting
};
QString antriebSymbol(AntriebSymbol s)
{
    return Text(Texte().Sprache, static_cast<int>(s));
}

// A text in the row at offset `zeile` (drawn at y = -zeile).
void schreibe(TDruckflaeche& c, int x, int zeile, const QString& text)
{
    c.TextOut(x, -zeile, text);
}

void linie(TDruckflaeche& c, int x1, int x2, int zeile)
{
    c.Linie(x1, -zeile, x2, -zeile);
}

void schrift(TDruckflaeche& c, int hoehe, bool fett, bool kursiv)
{
    c.Font.Hoehe = hoehe;
    c.Font.Fett = fett;
    c.Font.Kursiv = kursiv;
}

using druckzeilen::Einheit;
using druckzeilen::Klammer;
using druckzeilen::Liste;

constexpr int kWertX[] = {1040, 1290, 1540};

// The room of the table columns: label, symbol, unit and the case values
// each end a gap before the next column, the last one at the rule.
constexpr int kSpalteLuft = 10;
int bisSpalte(int x)
{
    for (int naechste : {640, 760, 1040, 1290, 1540, 1910})
        if (naechste > x)
            return naechste - x - kSpalteLuft;
    return 0;
}

// The three case values of a table row.
QStringList groessen(const positions::Gitter& grid, int zeile)
{
    return {positions::Zelle(grid, 1, zeile), positions::Zelle(grid, 2, zeile), positions::Zelle(grid, 3, zeile)};
}

// A text of the table columns within its column.
void spalte(TDruckflaeche& c, int x0, int x, int zeile, const QString& text)
{
    druckzeilen::Passend(c, x0 + x, -zeile, text, bisSpalte(x));
}

// Label, symbol, unit and the three case values of one table row.
void tabellenzeile(TDruckflaeche& c, int x0, int zeile, const QString& label, const QString& symbol,
                   const QString& einheitText, const positions::Gitter& grid, int gridZeile)
{
    spalte(c, x0, 250, zeile, label);
    spalte(c, x0, 640, zeile, symbol);
    spalte(c, x0, 760, zeile, einheitText);
    for (int fall = 1; fall <= 3; ++fall)
        spalte(c, x0, kWertX[fall - 1], zeile, positions::Zelle(grid, fall, gridZeile));
}

// A row of the case table at offset `o` below the running Y: label,
// symbol and unit, then the case values of row `gridZeile` of the block's
// grid. A row whose condition does not hold is left out.
struct Tabellenzeile {
    int o;
    QString label, symbol, einheit;
    int gridZeile;
    bool wenn = true;
};

void tabellenzeilen(TDruckflaeche& c, int x0, int y, const positions::Gitter& grid,
                    std::initializer_list<Tabellenzeile> zeilen)
{
    for (const Tabellenzeile& z : zeilen)
        if (z.wenn)
            tabellenzeile(c, x0, y + z.o, z.label, z.symbol, z.einheit, grid, z.gridZeile);
}

// The symbol of a result row from its grid caption: the grids caption a
// row with its name and symbol ("Druckverhältnis xF"), the sheet has the
// name in its label column already.
QString symbolVon(const QString& caption)
{
    QString s = caption.trimmed();
    if (s.endsWith(u']')) {
        const qsizetype klammer = s.lastIndexOf(u'[');
        if (klammer > 0)
            s = s.left(klammer).trimmed();
    }
    const qsizetype blank = s.lastIndexOf(u' ');
    return blank < 0 ? s : s.mid(blank + 1);
}

bool istRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

// The standard's name after the noise label.
QString standardName(const Position& f)
{
    const QString& s = f.Rechenstandard;
    if (s == u"KORDAN")
        return druck(86);
    if (s == u"VDMA 79")
        return QStringLiteral("(VDMA 24422 1979)");
    if (s == u"VDMA 89")
        return QStringLiteral("(VDMA 24422 1989)");
    if (s == u"DIN IEC")
        return f.Zustand == 0 ? QStringLiteral("(EN 534 8-4)") : QStringLiteral("(EN 534 8-3)");
    return {};
}

// The pipe of the position is insulated: for a valve with a pipe column
// (the field-object valves, the catalog valve) its insulation field, for
// the grid valve its pipe sheet's insulation.
bool rohrIsoliert(const Position& f)
{
    const valves::TVentil* v = valves::VentilVon(f);
    if (const fields::TPosFeld* iso = v ? v->Datenfeld(valves::Ventilfeld::Iso) : nullptr)
        return iso->ListenIndex != 0;
    return v && v->DatenInGittern() && f.Isolierung != 0;
}

// The margins in cm as whole 0.1 mm, rounded half away from zero as the
// fixed-point text does; a margin beyond any paper counts as none.
int randInEinheiten(double cm)
{
    if (!std::isfinite(cm) || std::fabs(cm) > 1000.0)
        return 0;
    return static_cast<int>(std::lround(cm * 100.0));
}

// One sibling page: the cached picture, or one the sibling program puts on
// the clipboard. False when there is neither: nothing is drawn then.
bool schwesterSeite(TDruckflaeche& canvas, std::optional<QImage>& cache, const QString& befehl, bool freeAfter)
{
    if (cache && !cache->isNull()) {
        DruckeBitmapSeite(canvas, *cache);
        return true;
    }
    if (DorvasseDruckBefehl(befehl)) {
        QImage bild;
        if (const QClipboard* ablage = QGuiApplication::clipboard())
            bild = ablage->image();
        if (!bild.isNull()) {
            cache = bild;
            DruckeBitmapSeite(canvas, bild);
            if (freeAfter)
                cache.reset();
            return true;
        }
    }
    return false;
}

// Why a sibling page could not be printed.
enum class SchwesterGrund {
    KeineSeite = 1311,        // the sibling program gave no page
    KeineEigenenDaten = 1312, // and the row has nothing of its own to print
};

// The page in place of a sibling page that could not be had: the sibling's
// heading at the origin, then, from the margins on, why the page holds no
// more, folded to the width of the sheet's rules. A page that only named
// the tag would look like a printing fault.
void schwesterErsatz(TDruckflaeche& canvas, const QString& titel, std::initializer_list<SchwesterGrund> gruende,
                     int x0, int y)
{
    canvas.TextOut(0, 0, titel);
    canvas.Font.Zeichensatz = Texte().Zeichensatz;
    canvas.Font.Name = QStringLiteral("Arial");
    schrift(canvas, 34, false, false);
    constexpr int kBreite = 1700, kZeile = 45;
    int zeile = y + 150;
    for (SchwesterGrund g : gruende) {
        QString rest = Text(Texte().Sprache, static_cast<int>(g)).simplified();
        while (!rest.isEmpty()) {
            // As many words as fit; a single word wider than the line stands alone.
            qsizetype ende = rest.size();
            while (canvas.TextBreite(rest.left(ende)) > kBreite) {
                const qsizetype blank = rest.lastIndexOf(u' ', ende - 1);
                if (blank <= 0)
                    break;
                ende = blank;
            }
            schreibe(canvas, x0 + 210, zeile, rest.left(ende));
            rest = rest.mid(ende).trimmed();
            zeile += kZeile;
        }
    }
}

// Whether the record holds enough of its own for this program's sheet to
// stand in for the sibling's: a state of matter and an operating case with
// flow and inlet pressure.
bool eigenesBlattDruckbar(const Position& f)
{
    if (f.Zustand < 0 || f.Zustand > 2)
        return false;
    const positions::Gitter& prozess = f.Tab(Tabelle::Prozess);
    for (int fall = 1; fall <= 3; ++fall)
        if (!positions::Zelle(prozess, fall, 1).trimmed().isEmpty()
            && !positions::Zelle(prozess, fall, 2).trimmed().isEmpty())
            return true;
    return false;
}

// The process block: flow, pressures and inlet temperature of the cases.
void prozessBlock(const Position& pos, TDruckflaeche& canvas, int x0, int& y)
{
    schrift(canvas, 39, true, false);
    schreibe(canvas, x0 + 210, y + 300, druck(5));
    schrift(canvas, 34, false, false);
    for (int fall = 1; fall <= 3; ++fall)
        schreibe(canvas, x0 + kWertX[fall - 1], y + 300, druck(5 + fall));
    y -= 30;
    const int zustand = pos.Zustand;
    const bool si = pos.Einheitensystem == u"SI";
    // The flow's symbol and unit follow the state of matter; without one
    // the row has neither.
    const bool mitZustand = zustand >= 0 && zustand <= 2;
    // An outlet pressure given as a drop prints as the drop.
    const bool druckabfall = pos.p2_ui == 4;
    tabellenzeilen(
        canvas, x0, y, pos.Tab(Tabelle::Prozess),
        {
            {390, druck(9), mitZustand ? Einheit(6 + zustand, pos.q_ui) : QString(),
             mitZustand ? Klammer(Einheit((si ? 0 : 3) + zustand, pos.q_ui)) : QString(), 1},
            {430, druck(10), QStringLiteral("p1"), Klammer(Einheit(Liste(pos, 21), pos.p1_ui)), 2},
            {470, druck(99), QStringLiteral("dp"),
             Klammer(fields::OhneDruckzeichen(Einheit(Liste(pos, 25), pos.p1_ui))), 3, druckabfall},
            {470, druck(11), QStringLiteral("p2"), Klammer(Einheit(Liste(pos, 25), pos.p2_ui)), 3, !druckabfall},
            {510, druck(12), QStringLiteral("t1"), Klammer(Einheit(Liste(pos, 27), pos.t1_ui)), 4},
        });
}

// The medium block: the rows of the state of matter, none without one.
void mediumBlock(const Position& pos, TDruckflaeche& canvas, int x0, int& y)
{
    const bool fluessig = pos.Zustand == 0, dampf = pos.Zustand == 1, gas = pos.Zustand == 2;
    const QString viskSymbol = Einheit(31, pos.ny_ui);
    const QString viskEinheit = Klammer(Einheit(Liste(pos, 29), pos.ny_ui));
    const druckzeilen::Dichtezeile dichte = druckzeilen::DichteZeile(pos);
    tabellenzeilen(canvas, x0, y, pos.Tab(Tabelle::Medium),
                   {
                       {570, dichte.label, dichte.symbol, dichte.einheit, 1, fluessig || dampf || gas},
                       {610, druck(17), QStringLiteral("pv"), Klammer(Einheit(Liste(pos, 21), pos.pv_ui)), 2,
                        fluessig},
                       {650, druck(18), QStringLiteral("pc"), Klammer(Einheit(Liste(pos, 21), pos.pc_ui)), 3,
                        fluessig},
                       {610, druck(20), QStringLiteral("gamma"), QString(), 2, dampf || gas},
                       {650, druck(21), QStringLiteral("Z"), QString(), 3, gas},
                       {690, druck(19), viskSymbol, viskEinheit, 4, fluessig || gas},
                       {650, druck(19), viskSymbol, viskEinheit, 3, dampf},
                   });
    if (fluessig || gas)
        y += 50;
    else if (dampf)
        y += 10;
}

// The flashing block: vapour fraction and outlet density of the cases that
// flash, only when one does.
void flashingBlock(const Position& pos, TDruckflaeche& canvas, int x0, int& y)
{
    std::array<bool, 3> flasht{};
    for (int fall = 1; fall <= 3; ++fall)
        // The unit conversion inside takes the record by reference, but only
        // reads it.
        flasht[std::size_t(fall - 1)] = valves::Flasht(const_cast<positions::Position&>(pos), fall);
    if (!flasht[0] && !flasht[1] && !flasht[2])
        return;
    const int ui = pos.dichteAustritt_ui;
    QString symbol = Einheit(18, ui);
    symbol.chop(1);
    // The second row holds the saturated vapour's density or volume at p2
    // (the medium data fill it so), named by what its unit is, a volume
    // or a density, wherever that unit stands in the list.
    const bool volumen = symbol.startsWith(u'v');
    druckzeilen::Passend(canvas, x0 + 250, -(y + 680), druck(64), bisSpalte(250));
    druckzeilen::Passend(canvas, x0 + 250, -(y + 720), druck(volumen ? 65 : 66), bisSpalte(250));
    schreibe(canvas, x0 + 640, y + 680, Text(Texte().Flashing, 2));
    schreibe(canvas, x0 + 640, y + 720, symbol + Text(Texte().Flashing, 4) + QStringLiteral("''"));
    schreibe(canvas, x0 + 760, y + 680, Text(Texte().Flashing, 3));
    schreibe(canvas, x0 + 760, y + 720, Klammer(Einheit(Liste(pos, 13), ui)));
    // As the medium data show computed values on screen.
    for (int fall = 1; fall <= 3; ++fall) {
        if (!flasht[std::size_t(fall - 1)])
            continue;
        schreibe(canvas, x0 + kWertX[fall - 1], y + 680, fields::FormatiereSignifikant(pos.xd2[fall]));
        schreibe(canvas, x0 + kWertX[fall - 1], y + 720, fields::FormatiereSignifikant(pos.dichteAustritt[fall]));
    }
    y += 80;
}

} // namespace

// ---- Shared captions -------------------------------------------------------

namespace druckzeilen {

QString Einheit(int liste, int index)
{
    if (liste < 0 || liste >= fields::kUnitListCount)
        return {};
    const QStringList& l = fields::UnitLists.at(std::size_t(liste));
    return index >= 0 && index < l.size() ? l[index] : QString();
}

int Liste(const Position& f, int si)
{
    return f.Einheitensystem == u"SI" ? si : si + 1;
}

QString Klammer(const QString& einheitText)
{
    return QLatin1Char('[') + einheitText + QLatin1Char(']');
}

QString GroessenEinheit(int art, const QStringList& werte)
{
    bool zoll = false, metrisch = false;
    for (const QString& w : werte) {
        const QString t = w.trimmed();
        zoll = zoll || t.endsWith(u'"');
        metrisch = metrisch || t.startsWith(u"DN", Qt::CaseInsensitive);
    }
    // Values of both forms, or of neither, leave it to the kind.
    const bool inZoll = zoll == metrisch ? art != 0 : zoll;
    return inZoll ? QStringLiteral("[\"]") : QStringLiteral("[mm]");
}

Dichtezeile DichteZeile(const Position& pos)
{
    Dichtezeile z;
    switch (pos.Zustand) {
    case 0:
        z.symbol = Einheit(17, pos.rho_ui);
        z.label = druck(z.symbol.startsWith(u'v') ? 13 : 14);
        z.einheit = Klammer(Einheit(Liste(pos, 9), pos.rho_ui));
        break;
    case 1:
        z.symbol = Einheit(18, pos.rho_ui);
        z.label = druck(z.symbol.startsWith(u'v') ? 13 : 14);
        z.einheit = Klammer(Einheit(Liste(pos, 13), pos.rho_ui));
        break;
    case 2:
        z.symbol = Einheit(Liste(pos, 19), pos.rho_ui);
        if (z.symbol.startsWith(u'v'))
            z.label = druck(13);
        else if (z.symbol.startsWith(u'M'))
            z.label = druck(15);
        else if (z.symbol.startsWith(u"rhon"))
            z.label = druck(16);
        else if (z.symbol.startsWith(u"rho"))
            z.label = druck(14);
        z.einheit = Klammer(Einheit(Liste(pos, 11), pos.rho_ui));
        break;
    default:
        break;
    }
    return z;
}

void Passend(TDruckflaeche& c, int x, int y, const QString& text, int breite)
{
    const int hoehe = c.Font.Hoehe;
    // Not below a face that still reads on paper.
    constexpr int kKleinste = 18;
    while (c.Font.Hoehe > kKleinste && c.TextBreite(text.trimmed()) > breite)
        --c.Font.Hoehe;
    c.TextOut(x, y, text);
    c.Font.Hoehe = hoehe;
}

void WertPassend(TDruckflaeche& c, int labelEnde, int x, int rechts, int y, const QString& text)
{
    constexpr int kAbstand = 15;
    const int breite = c.TextBreite(text.trimmed());
    if (x + breite > rechts)
        x = std::max(labelEnde + kAbstand, rechts - breite);
    Passend(c, x, y, text, rechts - x);
}

void Zeichne(TDruckflaeche& c, int x, int y, std::initializer_list<Zeile> zeilen)
{
    for (const Zeile& z : zeilen) {
        if (!z.wenn)
            continue;
        const int zy = -y - z.o;
        for (const Feld& f : z.felder) {
            if (f.wertX) {
                c.TextOut(x + f.x, zy, f.text);
                WertPassend(c, x + f.x + c.TextBreite(f.text), x + f.wertX, x + f.bis, zy, f.wert);
            } else if (f.bis) {
                Passend(c, x + f.x, zy, f.text, f.bis - f.x);
            } else {
                c.TextOut(x + f.x, zy, f.text);
            }
        }
    }
}

} // namespace druckzeilen

// ---- Services ----------------------------------------------------------

void SetzeKurzTexte(std::function<QString(int)> texte)
{
    kurzTexte() = std::move(texte);
}

QString KurzText(int n)
{
    if (kurzTexte())
        return kurzTexte()(n);
    // No language carries the short symbols of the printed valve blocks, so
    // the program brings its own, written as the sheet's other symbols are.
    switch (n) {
    case 23: return QStringLiteral("c");     // wall sound speed
    case 24: return QStringLiteral("rho");   // wall density
    case 25: return QStringLiteral("di");    // inner diameter
    case 26: return QStringLiteral("s");     // wall thickness
    case 40: return QStringLiteral("kd");    // plug-stem diameter of the grid valve
    case 41: return QStringLiteral("dK");    // plug diameter of a field-object valve
    case 44: return QStringLiteral("p1max");
    case 45: return QStringLiteral("p2min");
    case 46: return QStringLiteral("t1max");
    // The supply row of the actuator data has its symbol in the symbol
    // column already; entry 51 stands in its caption column, so it is the
    // supply field's name.
    case 51: return Text(Texte().Sprache, 1158);
    case 63: return QStringLiteral("pw");    // effective pressure of a flow regulator
    case 64: return QStringLiteral("dpmin"); // minimum differential pressure
    case 65: return QStringLiteral("dp");    // differential pressure of a volume-flow regulator
    default: return {};
    }
}

void SchriftFettGross(DruckSchrift& font)
{
    font.Hoehe = 39;
    font.Fett = true;
    font.Kursiv = false;
}

int DruckX0(const Position& pos)
{
    return randInEinheiten(pos.RandLinks) - 210;
}

int DruckY0(const Position& pos)
{
    return randInEinheiten(pos.RandOben) - 50;
}

QImage KordanpunktLogo()
{
    static const QImage logo = [] {
        // A bold ring around a dot, our mark for the page header.
        QImage bild(180, 180, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 70, 140), 16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(18, 18, 144, 144));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 40, 30));
        p.drawEllipse(QRectF(66, 66, 48, 48));
        p.end();
        return bild;
    }();
    return logo;
}

// ---- Sibling pages -------------------------------------------------------

void DruckeBitmapSeite(TDruckflaeche& canvas, const QImage& bild)
{
    if (bild.isNull() || bild.width() <= 0)
        return;
    const double s = 2100.0 / bild.width();
    canvas.BildStrecken(10, 10, 20, 20, bild);
    canvas.BildStrecken(0, 0, 2100, -static_cast<int>(std::lround(bild.height() * s)), bild);
}

void DruckeSchwesterSeite2(TDruckflaeche& canvas, bool freeAfter)
{
    if (!schwesterSeite(canvas, SchwesterBilder().Bild2, QStringLiteral("p2"), freeAfter)) {
        // No record here: the default margins place the reason.
        schwesterErsatz(canvas, QStringLiteral("Dorvasse Data page 2"), {SchwesterGrund::KeineSeite},
                        randInEinheiten(Position::kRandLinksVorgabe) - 210,
                        randInEinheiten(Position::kRandObenVorgabe) - 50);
    }
}

// ---- The sheet -------------------------------------------------------------

bool SchwesterSeite2(const Position& pos)
{
    // The noise reductions whose sibling printout has a second page.
    static const QStringList mitSeite2{QStringLiteral("STIp2"), QStringLiteral("STIIIp2"), QStringLiteral("NDr"),
                                       QStringLiteral("SPKp2Dr")};
    return pos.SchwesterStatus == 2 || (pos.SchwesterStatus >= 1 && mitSeite2.contains(pos.Dateidaten.noisred_v));
}

void SchwesterStatusAktualisieren(Position& pos)
{
    if (SchwesterSeite2(pos))
        pos.SchwesterStatus = 2;
}

void DruckeBerechnungsblatt(const Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& canvas, bool freeAfter)
{
    if (pos.SchwesterStatus >= 1) {
        if (schwesterSeite(canvas, SchwesterBilder().Bild1, QStringLiteral("p1"), freeAfter))
            return;
        // Without the sibling's page the row prints as this program's own
        // sheet; a row with nothing of its own to show says so.
        if (!eigenesBlattDruckbar(pos)) {
            schwesterErsatz(canvas, QStringLiteral("Dorvasse Data   Tag:") + pos.MessNr,
                            {SchwesterGrund::KeineSeite, SchwesterGrund::KeineEigenenDaten}, DruckX0(pos),
                            DruckY0(pos));
            return;
        }
    }

    Fussnotenzeichen = QLatin1Char(' ');
    canvas.TextOut(0, 0, QString());
    canvas.Font.Zeichensatz = Texte().Zeichensatz;
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Hoehe = 39;
    int x0 = DruckX0(pos);
    int y = DruckY0(pos);
    int textIndex = 0;

    DruckeSeitenkopf(pos, canvas, y, x0, textIndex);
    textIndex = 1;

    prozessBlock(pos, canvas, x0, y);
    mediumBlock(pos, canvas, x0, y);
    flashingBlock(pos, canvas, x0, y);

    linie(canvas, x0 + 210, x0 + 1910, y + 705);

    if (pos.VentilErgebnisseAktuell()) {
        DruckeErgebnisblock(pos, auswahl, canvas, y, x0, textIndex);
    } else {
        // The block's space is given back; the text base moves on as if
        // it had printed.
        y -= 520;
        textIndex += 1;
    }

    schrift(canvas, 39, true, false);
    schreibe(canvas, x0 + 210, y + 1265, druck(41));
    schrift(canvas, 34, true, true);
    DruckeVentilblock(pos, auswahl, canvas, x0, y);

    if (Fussnotenzeichen == u'*') {
        schrift(canvas, 29, false, false);
        schreibe(canvas, x0 + 250, y + 1730, QStringLiteral("*") + Text(Texte().Sprache, 1033));
    }
}

void DruckeSeitenkopf(const Position& position, TDruckflaeche& canvas, int& y, int& x0, int& textIndex)
{
    canvas.BildStrecken(x0 + 1700, -(y + 60), x0 + 1880, -(y + 240), KordanpunktLogo());

    schrift(canvas, 22, false, true);
    // The version caption of the info window stands beside its label there;
    // on one line it needs a blank of its own.
    QString version = Text(Texte().Info, 3);
    if (!version.isEmpty() && !Texte().Version.isEmpty() && !version.endsWith(u' ')
        && !Texte().Version.startsWith(u' '))
        version += QLatin1Char(' ');
    // Right of the logo, and never past the rule.
    const QString programm = Text(Texte().Info, 2) + QLatin1Char(' ') + version + Texte().Version;
    schreibe(canvas, std::min(x0 + 1675, x0 + 1910 - canvas.TextBreite(programm)), y + 244, programm);

    schrift(canvas, 39, false, false);
    const Textgruppe& dialog = Texte().DruckDialog;
    y += 50;
    schreibe(canvas, x0 + 210, y, Text(dialog, 15));
    schreibe(canvas, x0 + 540, y, position.Angebotsnr);
    schreibe(canvas, x0 + 870, y, Text(dialog, 17));
    schreibe(canvas, x0 + 1050, y, position.Kunde);
    y += 40;
    schreibe(canvas, x0 + 210, y, Text(dialog, 16));
    schreibe(canvas, x0 + 350, y, position.Projektnr);
    schreibe(canvas, x0 + 870, y, druck(textIndex + 1));
    schreibe(canvas, x0 + 1000, y, DruckDatumText());
    schreibe(canvas, x0 + 1190, y, Text(dialog, 18));
    schreibe(canvas, x0 + 1470, y, position.BearbeitetVon);
    y -= 85;
    canvas.Stiftbreite = 2;
    linie(canvas, x0 + 210, x0 + 1630, y + 150);
    y += 5;

    // Position line: in columns while the numbers fit, else one text.
    const QString pos = druck(93), mess = druck(94);
    const QString messZusammen = mess + QLatin1Char(' ') + position.MessNr;
    if (canvas.TextBreite(position.PosNr) <= 330 && canvas.TextBreite(messZusammen) <= 810) {
        schreibe(canvas, x0 + 210, y + 170, pos);
        schreibe(canvas, x0 + 530, y + 170, position.PosNr);
        if (canvas.TextBreite(position.MessNr) <= 290) {
            schreibe(canvas, x0 + 870, y + 170, mess);
            schreibe(canvas, x0 + 1380, y + 170, position.MessNr);
        } else {
            schreibe(canvas, x0 + 870, y + 170, messZusammen);
        }
    } else {
        schreibe(canvas, x0 + 210, y + 170,
                 pos + QLatin1Char(' ') + position.PosNr + QStringLiteral("  ") + messZusammen);
    }

    // Medium line.
    const QString label = druck(textIndex + 2);
    const positions::Kopftexte kopf = positions::KopfTexte(position);
    const QString& medium = kopf.Medium;
    const QString& zustand = kopf.Zustand;
    const QString zustandLabel = Text(Texte().Sprache, 638);
    if (canvas.TextBreite(medium) <= 337) {
        schreibe(canvas, x0 + 210, y + 210, label);
        schreibe(canvas, x0 + 530, y + 210, medium);
        schreibe(canvas, x0 + 870, y + 210, zustandLabel);
        schreibe(canvas, x0 + 1380, y + 210, zustand);
    } else {
        schreibe(canvas, x0 + 210, y + 210,
                 label + QLatin1Char(' ') + medium + QStringLiteral("   ") + zustandLabel + QLatin1Char(' ') + zustand);
    }

    y += 5;
    linie(canvas, x0 + 210, x0 + 1910, y + 270);
    y += 5;
}

bool KavitationsHinweise(const Position& pos, const DruckAuswahl& auswahl)
{
    const valves::Rechenzellen& z = pos.Zellen();
    const bool alleHinweise = auswahl.kavitationshinweis || (pos.BauformIndex >= 8 && pos.BauformIndex <= 10);
    const bool regler = istRegler(pos.Ventilbauart);
    const QString ohneHinweis = ergebnis(31);
    bool irgendeiner = false;
    for (int fall = 1; fall <= 3; ++fall) {
        QString& hinweis = KavitationsHinweisTexte[std::size_t(fall - 1)];
        hinweis = Zelle(pos.Tab(Tabelle::Ergebnis1), fall, 4);
        // With every note asked for (and always for the rotary valves) a
        // case goes without one only in the states 1, 6 and 7; otherwise
        // only flashing (4) and choked gas flow (5) are noted.
        const int code = z.Stroemungszustand[fall];
        const bool ohne = alleHinweise ? (code == 1 || code == 6 || code == 7) : !(code == 4 || code == 5);
        if (ohne)
            hinweis.clear();
        if (regler && hinweis == ohneHinweis)
            hinweis.clear();
        irgendeiner = irgendeiner || !hinweis.isEmpty();
    }
    return irgendeiner;
}

void DruckeErgebnisblock(const Position& pos, const DruckAuswahl& auswahl, TDruckflaeche& canvas, int& y, int& x0,
                         int& textIndex)
{
    const int t = textIndex;
    const int zustand = pos.Zustand;
    const QString& standard = pos.Rechenstandard;

    schrift(canvas, 39, true, false);
    schreibe(canvas, x0 + 210, y + 735, druck(t + 22));
    canvas.Font.Hoehe = 34;
    y += 5;

    // Valve results.
    const positions::Gitter& e1 = pos.Tab(Tabelle::Ergebnis1);
    schrift(canvas, 34, true, true);
    // The label names the coefficient the row shows: "Cv required" beside
    // Cv values.
    QString kvLabel = druck(t + 23);
    if (pos.ErgebnisInCv() && !ergebnis(10).isEmpty())
        kvLabel.replace(ergebnis(10), ergebnis(11));
    tabellenzeile(canvas, x0, y + 790, kvLabel, Zelle(e1, 0, 0), QString(), e1, 0);
    schrift(canvas, 34, false, false);
    tabellenzeile(canvas, x0, y + 830, druck(t + 24), druck(t + 27),
                  druckzeilen::GroessenEinheit(pos.dnreq_ui, groessen(e1, 1)), e1, 1);
    const int wListe = zustand == 0 ? Liste(pos, 32) : Liste(pos, 34);
    tabellenzeile(canvas, x0, y + 870, druck(t + 25), QStringLiteral("w"), Klammer(Einheit(wListe, pos.w_ui)), e1, 2);
    Fussnotenzeichen = rohrIsoliert(pos) ? QLatin1Char('*') : QLatin1Char(' ');
    schrift(canvas, 34, true, true);
    tabellenzeile(canvas, x0, y + 910, druck(22) + standardName(pos), QStringLiteral("LA") + Fussnotenzeichen,
                  QStringLiteral("[dB(A)]"), e1, 3);
    schrift(canvas, 34, false, false);
    if (KavitationsHinweise(pos, auswahl)) {
        schreibe(canvas, x0 + 250, y + 950, druck(t + 26));
        for (int fall = 1; fall <= 3; ++fall)
            spalte(canvas, x0, kWertX[fall - 1], y + 950, KavitationsHinweisTexte[std::size_t(fall - 1)]);
    } else {
        y -= 40;
    }

    // Valve factors.
    const positions::Gitter& e2 = pos.Tab(Tabelle::Ergebnis2);
    if (istRegler(pos.Ventilbauart))
        tabellenzeile(canvas, x0, y + 1010, druck(96), ergebnis(49), QString(), e2, 0);
    else
        tabellenzeile(canvas, x0, y + 1010, druck(t + 28), druck(t + 35), QStringLiteral("[%]"), e2, 0);
    tabellenzeile(canvas, x0, y + 1050, druck(t + 29) + druck(t + 30), symbolVon(Zelle(e2, 0, 1)), QString(), e2, 1);
    textIndex = t + 1;
    tabellenzeile(canvas, x0, y + 1090, druck(t + 31), symbolVon(Zelle(e2, 0, 2)), QString(), e2, 2);
    tabellenzeile(canvas, x0, y + 1130, druck(pos.ZeigtXT() ? t + 32 : t + 33), symbolVon(Zelle(e2, 0, 3)),
                  QString(), e2, 3);
    tabellenzeile(canvas, x0, y + 1170, druck(t + 34), symbolVon(Zelle(e2, 0, 4)), QString(), e2, 4);

    // Noise rows.
    const positions::Gitter& e3 = pos.Tab(Tabelle::Ergebnis3);
    auto laerm = [&](int zeile, const QString& label, int gridZeile) {
        tabellenzeile(canvas, x0, zeile, label, symbolVon(Zelle(e3, 0, gridZeile)), QString(), e3, gridZeile);
    };
    const bool vdma89 = standard == u"VDMA 89" || standard == u"KORDAN";
    if (zustand == 1 || zustand == 2) {
        if (standard == u"VDMA 79" || standard == u"DIN IEC") {
            laerm(y + 1210, druck(t + 39), 0);
            y += 40;
        } else if (vdma89) {
            laerm(y + 1210, druck(t + 37), 0);
            laerm(y + 1250, druck(t + 38), 1);
            y += 80;
        }
    } else if (zustand == 0) {
        laerm(y + 1210, Text(Texte().Sprache, 1121), 0);
        if (vdma89) {
            laerm(y + 1250, druck(t + 37), 1);
            laerm(y + 1290, druck(t + 38), 2);
            laerm(y + 1330, druck(t + 39), 3);
            y += 160;
        } else if (standard == u"DIN IEC") {
            y += 40;
        } else {
            laerm(y + 1250, druck(t + 39), 1);
            y += 80;
        }
    }

    linie(canvas, x0 + 210, x0 + 1910, y + 1235);
}

void DruckeAntriebsergebnisse(const Position& pos, TDruckflaeche& canvas, int& y, int& x0, int& textIndex)
{
    const int t = textIndex;
    canvas.Font.Hoehe = 34;
    y += 40;
    linie(canvas, x0 + 210, x0 + 1910, y + 1470);
    const positions::Gitter& e4 = pos.Tab(Tabelle::Ergebnis4);
    const positions::Gitter& e5 = pos.Tab(Tabelle::Ergebnis5);
    if (!pos.AntriebsergebnisseGezeigt() || !pos.AntriebErgebnisseAktuell()) {
        y -= 255;
        return;
    }
    y -= 5;
    schrift(canvas, 39, true, false);
    schreibe(canvas, x0 + 210, y + 1505, druck(t + 70));
    schrift(canvas, 34, false, false);

    const positions::Dateiwerte& w = pos.Dateidaten;
    const bool ohneEntlastung = w.balanced_v == u"ohne";
    const int a = Liste(pos, 46), b = Liste(pos, 23);
    const int kraftEinheit = ohneEntlastung ? pos.freq_wo_ui : pos.freq_w_ui;
    // The right half of the last row only when the stem does not extend on
    // failure.
    const bool ausfahrend = w.failsafe_v == u"ausfahrend";

    struct Haelfte {
        QString label, symbol, einheitText, wert;
    };
    // Each text within its column, the last one within the rule.
    auto text = [&](int x, int bis, int z, const QString& t) {
        druckzeilen::Passend(canvas, x0 + x, -z, t, bis - x - kSpalteLuft);
    };
    auto zeile = [&](int z, const Haelfte& l, const Haelfte* r) {
        text(250, 640, z, l.label);
        text(640, 760, z, l.symbol);
        text(760, 940, z, l.einheitText);
        text(940, 1150, z, l.wert);
        if (!r)
            return;
        text(1150, 1500, z, r->label);
        text(1500, 1620, z, r->symbol);
        text(1620, 1820, z, r->einheitText);
        text(1820, 1910 + kSpalteLuft, z, r->wert);
    };
    using S = AntriebSymbol;
    const Haelfte r1{druck(t + 75), antriebSymbol(S::Luftdruck), Klammer(Einheit(b, pos.dps_ui)), Zelle(e5, 1, 0)};
    const Haelfte r2{druck(t + 76), antriebSymbol(S::Ausfahrkraft), Klammer(Einheit(a, pos.fa_ui)), Zelle(e5, 1, 1)};
    const Haelfte r3{druck(t + 77), antriebSymbol(S::Reserve), QString(), Zelle(e5, 1, 2)};
    const Haelfte r4{druck(t + 79), antriebSymbol(S::ReserveEinfahrend), QString(), Zelle(e5, 1, 4)};
    zeile(y + 1565,
          {druck(t + 71), antriebSymbol(S::Stellkraft), Klammer(Einheit(a, kraftEinheit)),
           Zelle(e4, 1, ohneEntlastung ? 0 : 1)},
          &r1);
    zeile(y + 1605,
          {druck(t + 72), antriebSymbol(S::Spindelkraft), Klammer(Einheit(a, pos.fmax_ui)), Zelle(e4, 1, 2)}, &r2);
    zeile(y + 1645,
          {druck(t + 73), antriebSymbol(S::Differenzdruck), Klammer(Einheit(b, pos.dpmax_ui)), Zelle(e4, 1, 3)},
          &r3);
    zeile(y + 1685,
          {druck(t + 74), antriebSymbol(S::Federdruck), Klammer(Einheit(b, pos.ps0req_ui)), Zelle(e4, 1, 4)},
          ausfahrend ? nullptr : &r4);
}

} // namespace printing
