// The valve and actuator pages of the position window for each design code.
#include "valves/seiten.h"
#include "valves/ventillisten.h"

#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "positions/position.h"

#include "fields/einheiten.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"


#include <initializer_list>
#include <utility>

namespace valves {

namespace {

// Unit lists: SI list, US list (fields/einheiten.cpp).
constexpr std::pair<int, int> kLaenge{36, 37};
// Each pair holds the index of the SI unit list first and of the US list second; einheit picks one
// of the two by the context's unit system.
constexpr std::pair<int, int> kDruckdifferenz{23, 24};
constexpr std::pair<int, int> kDruck{21, 22};
constexpr std::pair<int, int> kTemperatur{27, 28};
constexpr std::pair<int, int> kFlaeche{44, 45};
constexpr std::pair<int, int> kKraft{46, 47};

// Takes entry `index` of the SI or US list, trimmed. An index outside the list, such as an unset
// -1, yields an empty unit, so the caption then ends in " []".
QString einheit(const SeitenKontext& k, std::pair<int, int> liste, int index)
{
    const QStringList& l = fields::UnitLists.at(std::size_t(k.US ? liste.second : liste.first));
    return index >= 0 && index < l.size() ? l.at(index).trimmed() : QString();
}

// Caption "A" with unit "mm" gives "A [mm]".
QString mitEinheit(const QString& text, const QString& e)
{
    return text + QStringLiteral(" [") + e + u']';
}

// Binds one table of the position record to the window, so a page step can size the table and
// write captions into its column 0. It holds references only, so it must not outlive the window or
// the record's table.
class Beschrifter {
public:
    Beschrifter(TVentilFenster& f, positions::Tabelle t)
        : f_(f)
        , t_(t)
        , g_(f.Position().Tab(t))
    {
    }
    // Caption numbers are zero-based here and one-based in the window: D(3) reads data caption 4.
    QString D(int n) const { return f_.DatenblattText(n + 1); }
    QString R(int n) const { return f_.ErgebnisText(n + 1); }
    // Shows the grid with `zeilen` rows and their height.
    void Zeilen(int zeilen) const
    {
        // The record's row count is set first, so the window fits the grid's height to the new
        // count.
        g_.SetzeZeilen(zeilen);
        f_.GitterEinpassen(t_, kSeitenZeilenhoehe);
    }
    // Resizes relative to the current count: with 9 rows, -1 leaves 8 and drops the last row.
    void MehrZeilen(int dazu) const { Zeilen(g_.Zeilen() + dazu); }
    // Captions go into column 0. Column 1 holds the values, which the Loesche steps blank.
    void Text(int zeile, const QString& t) const { g_.SetzeZelle(0, zeile, t); }
    int ZeilenAnzahl() const { return g_.Zeilen(); }

private:
    TVentilFenster& f_;
    positions::Tabelle t_;
    positions::Gitter& g_;
};

// Blanks the given columns in rows 0 to bisZeile, capped at the table's row count; a negative
// bisZeile clears every row. With 10 rows, bisZeile 4 clears rows 0-4 and bisZeile 20 clears all
// 10.
void spalteLeeren(positions::Gitter& g, std::initializer_list<int> spalten, int bisZeile)
{
    const int zeilen = bisZeile < 0 ? g.Zeilen() : std::min(bisZeile + 1, g.Zeilen());
    for (int s : spalten)
        for (int z = 0; z < zeilen; ++z)
            g.SetzeZelle(s, z, QString());
}

// The designs that get the regulators' page and that drop the volume actuator's row again in
// BeschrifteAntriebGrids.
bool istRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"HLKM" || bauart == u"R7450";
}

// Actuator designs that switch the actuator pages and the actuator command off, and that block the
// command in AntriebsbefehlFuerDesign.
bool reglerAntrieb(const QString& antriebsbauart)
{
    return antriebsbauart == u"ROHA" || antriebsbauart == u"R7450A" || antriebsbauart == u"HLKMA";
}

// Each of the travel, seat-bore and stem units that is unset (-1) becomes
// the first of its list, in the record and in the context.
void setzeVentilmassEinheitenVorgabe(TVentilFenster& fenster, SeitenKontext& k)
{
    positions::Position& p = fenster.Position();
    // Both the context and the record are set, so the captions written next and the saved record
    // use the same unit.
    for (int* e : {&k.HubEinheit, &k.SitzEinheit, &k.SchaftEinheit, &p.travel_ui, &p.sb_ui, &p.kd_ui})
        if (*e == -1)
            *e = 0;
}

} // namespace

// Copies what the page steps read into one snapshot. It does not follow later changes to the
// record, so a context built before a Loesche step still holds the old units.
SeitenKontext KontextVon(TVentilFenster& fenster)
{
    SeitenKontext k;
    fields::TPositionsModell& pos = fenster.Position();
    k.Ventilbauart = pos.Ventilbauart;
    k.US = pos.Einheitensystem == u"US";
    k.DNEinheit = pos.dn_ui;
    k.KvsEinheit = pos.kvs_ui;
    // The catalog the position shows (the calculation cells take it only
    // when a calculation starts).
    k.Katalog = fenster.KatalogWert();
    // Without calculation cells, the actuator kind, the fail action and the two regulator pressure
    // units keep their defaults: empty text and 0.
    if (const Rechenzellen* z = fenster.ZellenDerPosition()) {
        k.AntriebBauform = z->AntriebBauform;
        k.Ausfallart = z->Ausfallart;
        k.DpEinheit = z->dpmin_ui;
        k.MinDpEinheit = z->hilfsdruck_ui;
    }
    // Runs after the cells are read, because the actuator design is derived from the actuator kind
    // taken from them.
    k.Antriebsbauart = AntriebsbauartVon(k.AntriebBauform);
    const TVentil* ventil = VentilVon(pos);
    // A position with no valve object counts as not rotary.
    k.Drehventil = ventil && ventil->IstDrehventil();
    const positions::Position& p = fenster.Position();
    k.PNEinheit = p.pn_ui;
    k.HubEinheit = p.travel_ui;
    k.SitzEinheit = p.sb_ui;
    k.SchaftEinheit = p.kd_ui;
    k.P1maxEinheit = p.p1max_ui;
    k.P2minEinheit = p.p2min_ui;
    k.T1maxEinheit = p.t1max_ui;
    k.FlaecheEinheit = p.diapha_ui;
    k.FederEinheit = p.benchra_ui;
    k.ZuluftEinheit = p.supply_ui;
    k.KraftUnentlastetEinheit = p.freq_wo_ui;
    k.KraftEntlastetEinheit = p.freq_w_ui;
    k.ZulKraftEinheit = p.fmax_ui;
    k.AusfahrKraftEinheit = p.fa_ui;
    k.DpMaxEinheit = p.dpmax_ui;
    k.FederdruckEinheit = p.ps0req_ui;
    k.LuftdruckEinheit = p.dps_ui;
    return k;
}

// Examples: STD in the free catalog with a rotary valve gives false; ZVQ of the maker catalog with
// a PNEU actuator gives true, and with ROHA it gives false.
bool AntriebsbefehlFuerDesign(const SeitenKontext& k)
{
    const bool design = (k.Ventilbauart == u"ZVQ" && k.Katalog == QLatin1String(kKatalogKordan))
                        || (k.Ventilbauart == u"STD" && k.Katalog == u"Frei" && !k.Drehventil);
    return design && !reglerAntrieb(k.Antriebsbauart);
}

void RichteKopfEin(TVentilFenster& fenster)
{
    // Hides the application area and sets the header offset back to 0, which undoes the -10 of the
    // regulators' page.
    fenster.TeilZeigen(Fensterteil::Einsatzbereich, false);
    fenster.KopfVersetzen(0);
}

// `k` is not const because unset length units are defaulted in it before the captions read them.
void BeschrifteVentilGrids(TVentilFenster& fenster, SeitenKontext& k)
{
    const bool frei = k.Katalog == u"Frei";
    const Beschrifter v1(fenster, positions::Tabelle::Ventil1);
    // The maker catalog's ZVQ fills only the first valve grid. Its eleven captions come from the
    // table d in row order, with no units appended.
    if (k.Ventilbauart == u"ZVQ" && k.Katalog == QLatin1String(kKatalogKordan)) {
        setzeVentilmassEinheitenVorgabe(fenster, k);
        fenster.TeilZeigen(Fensterteil::Ventil2Sperre, false);
        fenster.TeilZeigen(Fensterteil::AntriebSperre, false);
        // With the panels gone, the pages they covered are on again.
        fenster.AntriebsseitenFreigeben(true);
        fenster.AntriebsbefehlFreigeben(AntriebsbefehlFuerDesign(k));
        v1.Zeilen(11);
        // Row z gets data caption d[z] + 1: row 0 gets caption 4 and row 3 gets caption 17.
        const int d[] = {3, 9, 2, 16, 15, 7, 8, 10, 6, 4, 5};
        for (int z = 0; z < 11; ++z)
            v1.Text(z, v1.D(d[z]));
    } else if (k.Ventilbauart == u"STD" && (frei || k.Katalog == QLatin1String(kKatalogKordan))) {
        // (The catalog valve of this design keeps its valve data in the
        // same rows.)
        setzeVentilmassEinheitenVorgabe(fenster, k);
        // Only this branch resets the header, so a page left by the regulators' layout gets its
        // normal header back here.
        RichteKopfEin(fenster);
        fenster.TeilZeigen(Fensterteil::Ventil2Sperre, false);
        fenster.TeilZeigen(Fensterteil::AntriebSperre, false);
        fenster.AntriebsseitenFreigeben(true);
        // A rotary valve lays out the same grids; its actuator command
        // stays off.
        fenster.AntriebsbefehlFreigeben(AntriebsbefehlFuerDesign(k));
        {
            v1.Zeilen(11);
            v1.Text(0, v1.D(3));
            v1.Text(1, v1.D(9));
            // Each unit selector picks between two captions: unit 0 takes D(27), and any other
            // value takes D(28).
            v1.Text(2, v1.D(k.DNEinheit == 0 ? 27 : 28));
            v1.Text(3, v1.D(k.PNEinheit == 0 ? 29 : 30));
            v1.Text(4, v1.D(7));
            v1.Text(5, v1.D(8));
            v1.Text(6, v1.D(k.KvsEinheit == 0 ? 31 : 32));
            v1.Text(7, v1.D(6));
            v1.Text(8, v1.D(5));
            // The length units were defaulted above, so an unset -1 cannot reach einheit here and
            // give an empty unit.
            v1.Text(9, mitEinheit(v1.D(38), einheit(k, kLaenge, k.HubEinheit)));
            v1.Text(10, mitEinheit(v1.D(39), einheit(k, kLaenge, k.SitzEinheit)));
        }
        {
            const Beschrifter v2(fenster, positions::Tabelle::Ventil2);
            v2.Zeilen(7);
            const QString schaft = einheit(k, kLaenge, k.SchaftEinheit);
            // US captions carry the unit without the blank.
            v2.Text(0, k.US ? v2.D(40) + u'[' + schaft + u']' : mitEinheit(v2.D(40), schaft));
            // Rows 1-5 take these captions in order. Row 6 takes language text 1000 straight from
            // the database, not from the window's captions.
            const int d[] = {41, 42, 60, 43, 59};
            for (int z = 0; z < 5; ++z)
                v2.Text(z + 1, v2.D(d[z]));
            v2.Text(6, fields::DbSprachText(1000));
        }
    } else if (istRegler(k.Ventilbauart) && frei) {
        // Regulator designs get their page only in the free catalog. Any other design or catalog
        // leaves the grids as they are.
        RichteRohrVentilGridEin(fenster, k);
    }
}

void RichteRohrVentilGridEin(TVentilFenster& fenster, const SeitenKontext& k)
{
    // RichteKopfEin sets the header offset back to 0.
    fenster.KopfVersetzen(-10);
    fenster.TeilZeigen(Fensterteil::Einsatzbereich, true);
    fenster.ErsteVentilseiteZeigen();
    fenster.TeilZeigen(Fensterteil::Ventil2Gitter, false);
    // The second valve grid is hidden and its lock is shown in its place.
    fenster.TeilZeigen(Fensterteil::Ventil2Sperre, true);
    const Beschrifter v1(fenster, positions::Tabelle::Ventil1);
    // The rows of the one regulator layout the record, its sheet and the
    // position file use.
    const ReglerZeilen rz = ReglerZeilenVon(k.Ventilbauart, k.Ausfallart, k.AntriebBauform);
    v1.Zeilen(rz.anzahl);
    v1.Text(0, v1.D(3));
    v1.Text(1, v1.D(9));
    static const int kDN[] = {27, 28, 61, 62};
    // DN units 0-3 select their own caption; any other value falls back to the caption of unit 0.
    v1.Text(2, v1.D(k.DNEinheit >= 0 && k.DNEinheit <= 3 ? kDN[k.DNEinheit] : 27));
    v1.Text(3, v1.D(k.PNEinheit == 0 ? 29 : 30));
    v1.Text(4, v1.D(7));
    // The rows that depend on the design come from rz. A negative row means the design has no such
    // row, and its caption is skipped.
    const std::pair<int, QString> zeilen[] = {
        {rz.stroemungsteiler, v1.D(8)},
        {rz.kvs, v1.D(k.KvsEinheit == 0 ? 31 : 32)},
        {rz.wirkweise, v1.D(63)},
        {rz.antrieb, v1.D(66)},
        {rz.mindp, mitEinheit(v1.D(64), einheit(k, kDruckdifferenz, k.MinDpEinheit))},
        {rz.wirkdruck, mitEinheit(v1.D(65), einheit(k, kDruckdifferenz, k.DpEinheit))},
    };
    for (const auto& [zeile, text] : zeilen)
        if (zeile >= 0)
            v1.Text(zeile, text);
}

// Two independent steps: first the actuator page is switched by actuator design, then the valve
// grid gains or loses the volume actuator's row, depending only on the change of actuator kind.
void BeschrifteAntriebGrids(TVentilFenster& fenster, const SeitenKontext& k, const QString& vorherigeBauform)
{
    const bool frei = k.Katalog == u"Frei";
    // Only PNEU and the regulator actuators in the free catalog change the pages. Any other
    // combination leaves their visibility as it was.
    if (k.Antriebsbauart == u"PNEU" && frei) {
        BeschrifteAntriebsGrid(fenster, k);
        fenster.TeilZeigen(Fensterteil::AntriebSperre, false);
        fenster.AntriebsseitenFreigeben(true);
        BeschrifteAntriebsErgebnisGrids(fenster, k);
    } else if (reglerAntrieb(k.Antriebsbauart) && frei) {
        fenster.AntriebsseitenFreigeben(false);
        fenster.TeilZeigen(Fensterteil::AntriebGitter, false);
        fenster.TeilZeigen(Fensterteil::AntriebSperre, true);
        fenster.AntriebsbefehlFreigeben(false);
        fenster.TeilZeigen(Fensterteil::AntriebsergebnisGitter, false);
        fenster.TeilZeigen(Fensterteil::AntriebsergebnisSperre, true);
    }
    const bool jetzt = k.AntriebBauform == u"roh_volumen";
    const bool vorher = vorherigeBauform == u"roh_volumen";
    const Beschrifter v1(fenster, positions::Tabelle::Ventil1);
    // An unchanged kind means the row is already there or already absent, so appending it again
    // would duplicate it.
    if (jetzt == vorher)
        return;
    if (jetzt) {
        v1.MehrZeilen(1);
        // The row is appended as the last row, after the rows the regulators' layout counted in
        // rz.anzahl.
        v1.Text(v1.ZeilenAnzahl() - 1, mitEinheit(v1.D(65), einheit(k, kDruckdifferenz, k.DpEinheit)));
    } else if (istRegler(k.Ventilbauart)) {
        // Drops the last row, which is where the volume row was appended. Non-regulator designs
        // keep their rows.
        v1.MehrZeilen(-1);
    }
}

void BeschrifteAntriebsGrid(TVentilFenster& fenster, const SeitenKontext& k)
{
    const Beschrifter a(fenster, positions::Tabelle::Antrieb);
    // Rows 0-1 use the pressure list, row 2 the temperature list and row 5 the area list, rows 6-7
    // the pressure-difference list, and rows 3-4 carry no unit.
    a.Zeilen(8);
    // The spring's bench range and the supply are gauge pressures, like
    // every pressure the actuator results give.
    a.Text(0, mitEinheit(a.D(44), einheit(k, kDruck, k.P1maxEinheit)));
    a.Text(1, mitEinheit(a.D(45), einheit(k, kDruck, k.P2minEinheit)));
    a.Text(2, mitEinheit(a.D(46), einheit(k, kTemperatur, k.T1maxEinheit)));
    a.Text(3, a.D(47));
    a.Text(4, a.D(49));
    a.Text(5, mitEinheit(a.D(48), einheit(k, kFlaeche, k.FlaecheEinheit)));
    a.Text(6, mitEinheit(a.D(50), einheit(k, kDruckdifferenz, k.FederEinheit)));
    a.Text(7, mitEinheit(a.D(51), einheit(k, kDruckdifferenz, k.ZuluftEinheit)));
}

void BeschrifteStellkraefte(TVentilFenster& fenster, const SeitenKontext& k, bool entlastet)
{
    // Rewrites only rows 0 and 1 and keeps the row count, so the grid must already have been sized
    // by BeschrifteAntriebsErgebnisGrids.
    const Beschrifter e4(fenster, positions::Tabelle::Ergebnis4);
    const QString ohne = mitEinheit(e4.R(33), einheit(k, kKraft, k.KraftUnentlastetEinheit));
    const QString mit = mitEinheit(e4.R(34), einheit(k, kKraft, k.KraftEntlastetEinheit));
    e4.Text(0, ohne);
    e4.Text(1, mit);
    // The record then marks the force of the plug kind the valve does not have.
    fenster.Position().StellkraefteKlammern(entlastet);
}

void BeschrifteAntriebsErgebnisGrids(TVentilFenster& fenster, const SeitenKontext& k)
{
    // The extending force's unit, used by the second result grid.
    const QString kraft = einheit(k, kKraft, k.AusfahrKraftEinheit);
    {
        const Beschrifter e4(fenster, positions::Tabelle::Ergebnis4);
        // Rows 0-2 use the force list and rows 3-4 the pressure-difference list.
        e4.Zeilen(5);
        e4.Text(0, mitEinheit(e4.R(33), einheit(k, kKraft, k.KraftUnentlastetEinheit)));
        e4.Text(1, mitEinheit(e4.R(34), einheit(k, kKraft, k.KraftEntlastetEinheit)));
        e4.Text(2, mitEinheit(e4.R(35), einheit(k, kKraft, k.ZulKraftEinheit)));
        e4.Text(3, mitEinheit(e4.R(36), einheit(k, kDruckdifferenz, k.DpMaxEinheit)));
        e4.Text(4, mitEinheit(e4.R(37), einheit(k, kDruckdifferenz, k.FederdruckEinheit)));
    }
    // The first result grid's lock comes off between the two grids.
    fenster.TeilZeigen(Fensterteil::AntriebsergebnisSperre, false);
    {
        const Beschrifter e5(fenster, positions::Tabelle::Ergebnis5);
        e5.Zeilen(5);
        e5.Text(0, mitEinheit(e5.R(38), einheit(k, kDruckdifferenz, k.LuftdruckEinheit)));
        e5.Text(1, mitEinheit(e5.R(39), kraft));
        e5.Text(2, e5.R(40));
        // Row 3 is always in percent, whatever the unit system; rows 2 and 4 carry no unit.
        e5.Text(3, e5.R(41) + QStringLiteral(" [%]"));
        e5.Text(4, e5.R(42));
    }
}

void LoescheVentildaten(TVentilFenster& fenster)
{
    positions::Position& p = fenster.Position();
    // The captions in column 0 stay; every row's value column is blanked. Unlike the actuator's,
    // the valve's display units are not reset.
    spalteLeeren(p.Tab(positions::Tabelle::Ventil1), {1}, -1);
    spalteLeeren(p.Tab(positions::Tabelle::Ventil2), {1}, -1);
    positions::Dateiwerte& w = p.Dateidaten;
    for (QString* code : {&w.series_v, &w.type_v, &w.dn_v, &w.pn_v, &w.bodymat_v, &w.noisred_v, &w.kvs_v,
                          &w.charact_v, &w.fdirection_v, &w.packing_v, &w.sealing_v, &w.balanced_v, &w.leakage_v,
                          &w.bonnet_v, &w.innermat_v})
        code->clear();
    w.sd = 0;
    // The friction values are value-initialized.
    w.reibung = {};
    p.Innenteilwerkstoff.clear();
    Rechenzellen& z = p.Zellen();
    // Travel, seat bore and the regulators' two pressure differences go back to 0, together with
    // the fail action.
    z.Hub = z.Sitz = z.DpMin = z.Hilfsdruck = 0;
    z.Ausfallart.clear();
}

void LoescheRohrdaten(TVentilFenster& fenster)
{
    positions::Position& p = fenster.Position();
    spalteLeeren(p.Tab(positions::Tabelle::Rohr), {1}, -1);
    positions::Dateiwerte& w = p.Dateidaten;
    w.schedule.clear();
    w.dn1_v.clear();
    w.dn2_v.clear();
    Rechenzellen& z = p.Zellen();
    z.RohrCr = z.RohrRhoWand = z.RohrDi = z.RohrWs = 0;
    // Insulation and pipe kind go back to entry 0.
    p.Isolierung = p.Rohrtyp = 0;
}

void LoescheAntriebsdaten(TVentilFenster& fenster)
{
    positions::Position& p = fenster.Position();
    spalteLeeren(p.Tab(positions::Tabelle::Antrieb), {1}, -1);
    positions::Dateiwerte& w = p.Dateidaten;
    for (double* wert : {&w.p1max, &w.p2min, &w.t1max, &w.membranflaeche, &w.benchras, &w.benchrae, &w.supply})
        *wert = 0;
    w.antriebTyp_v.clear();
    w.failsafe_v.clear();
    // The actuator's display units go back to entry 0 of their lists.
    p.p1max_ui = p.p2min_ui = p.t1max_ui = p.diapha_ui = p.benchra_ui = p.supply_ui = 0;
}

void LoescheAntriebsErgebnisse(TVentilFenster& fenster)
{
    positions::Position& p = fenster.Position();
    // Only rows 0-4 are cleared, the five rows both result grids are given; a grid with fewer rows
    // is capped at its count.
    spalteLeeren(p.Tab(positions::Tabelle::Ergebnis4), {1}, 4);
    spalteLeeren(p.Tab(positions::Tabelle::Ergebnis5), {1}, 4);
    // The stored actuator results are value-initialized.
    p.Dateidaten.antriebErgebnis = {};
}

} // namespace valves
