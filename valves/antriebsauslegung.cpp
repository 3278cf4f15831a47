/*
 * Sizes a control valve's pneumatic actuator and proposes a type, diaphragm, bench range and
 * supply pressure for it. Antriebberechnen takes over the process pressures and temperature into
 * the actuator table, checks the inputs and fills a TAntriebsRechnung with 0/1 flags and values
 * converted into the base unit system. It then calls the calculation library's actuator function,
 * whose outputs land directly in that record, and shows the forces. WaehleAntriebAutomatisch
 * searches the ATYP, AMEM and PSTELLA/PSTELLE tables for an actuator, or checks the user's own
 * one. The stored file values, the table cells and the record are shared by all steps, so each
 * step relies on the ones before it having run.
 */
#include "valves/antriebsauslegung.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/fpguard.h"
#include "positions/position.h"
#include "valves/komplettierung.h"
#include "valves/kompatibelcodes.h"
#include "valves/drucktemp.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/uebernahme.h"
#include "valves/vorderauswahl.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace valves {

namespace {

using positions::Tabelle;

// Items of the run's take-over modes for the actuator's pressures.
constexpr int kItemP1max = 10;
// Indices into pos.Uebernahmemodi; each entry holds 0, 1 or 2, and druckUebernehmen rewrites it to
// 2 or 0 after every decision.
constexpr int kItemP2min = 11;

// The placeholder actuator the required forces are computed with.
constexpr double kPlatzhalterFlaeche = 1.0;     // cm2
// A 1 cm2 diaphragm with a 1 to 2 bar bench is passed wherever only the required forces and the
// required spring pressure are wanted rather than a real actuator's reserves.
constexpr double kPlatzhalterFederAnfang = 1.0; // bar
constexpr double kPlatzhalterFederEnde = 2.0;   // bar

// A row counts as filled when column 1 holds anything but whitespace; the text is not parsed, so
// "0" counts as filled.
bool gefuellt(const positions::Position& pos, Tabelle t, int zeile)
{
    return !positions::Zelle(pos.Tab(t), 1, zeile).trimmed().isEmpty();
}

// wert is a by-value parameter that ConvertUnit changes in place, so the caller's variable stays
// untouched; the final 1 goes to ConvertUnit's last parameter, where UebernehmeP1max passes its
// case number instead.
double umgerechnet(positions::Position& pos, const char* groesse, double wert, const fields::TUnitTable& tabelle,
                   int von, int nach)
{
    fields::ConvertUnit(pos, QLatin1String(groesse), wert, tabelle, von, nach, 1);
    return wert;
}

// Message entries von..bis, numbered as the language file stores them.
void melde(int von, int bis, platform::MsgKind art = platform::MsgKind::Information, int hilfe = 0)
{
    platform::restoreCursors();
    // The help button is only added when a help context is given; 0 means none.
    platform::messageDlg(fields::Meldungen(von, bis), art, platform::mbOK | (hilfe ? platform::mbHelp : 0u), hilfe);
}

// The pressure rule of p1max and p2min: taken at once with mode 2 or
// nothing stored; asked with mode 1 or when `ueberschreitet` (the new value
// lies beyond the stored one in the direction that matters) and the two
// differ; otherwise kept. The item's mode records the outcome.
bool druckUebernehmen(int& modus, double alt, double neu, bool ueberschreitet, int von, int bis)
{
    bool nehmen = false;
    // A stored 0 counts as nothing stored, so a real stored value of exactly 0 is always
    // overwritten without a question.
    if (modus == 2 || alt == 0)
        nehmen = true;
    else if (modus == 1 || ueberschreitet)
        nehmen = alt == neu || FrageNimmtVorschlag(Frage(von, bis, 0));
    // Declining resets mode 1 to 0, so the next run asks only when the value moves the critical
    // way; taking sets 2, so later runs take at once. Example: mode 1, stored 10, new 8, answer
    // yes: taken and mode becomes 2.
    modus = nehmen ? 2 : 0;
    return nehmen;
}

} // namespace

// Takes the largest inlet pressure of the three operating cases p1[1..3] as the actuator's p1max,
// converted from the p1 unit into the p1max unit. Example: p1[1..3] = 4, 5, 6 gives case 2 first,
// then case 3 because 6 > 5.
void UebernehmeP1max(positions::Position& pos)
{
    // Case 2 wins a tie with case 1; case 3 only when strictly larger.
    int fall = pos.p1[2] >= pos.p1[1] ? 2 : 1;
    if (pos.p1[3] > pos.p1[fall])
        fall = 3;
    double neu = pos.p1[fall];
    fields::ConvertUnit(pos, QStringLiteral("p"), neu, fields::UnitTablePressure, pos.p1_ui, pos.p1max_ui, fall);
    // A zero result, as when all three cases are empty, leaves the stored value and the cell
    // alone.
    if (neu == 0)
        return;
    double& alt = pos.Dateidaten.p1max;
    // In mode 0 the question (messages 353..356) comes only when the new maximum is higher than
    // the stored one.
    if (druckUebernehmen(pos.Uebernahmemodi[kItemP1max], alt, neu, neu > alt, 353, 356)) {
        alt = neu;
        // Row 0 of the actuator table mirrors the stored p1max; PruefeAntriebsProzessdaten checks
        // that row.
        positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 0, fields::CompactFloatText(neu));
    }
}

// p2min is always the atmospheric pressure, converted from the base unit system into the p2min
// unit; in mode 0 a value lower than the stored one is the one asked about.
void UebernehmeP2min(positions::Position& pos)
{
    const double neu = umgerechnet(pos, "p", fields::AtmosphaerischerDruck(), fields::UnitTablePressure,
                                   pos.Einheitenoffset, pos.p2min_ui);
    if (neu == 0)
        return;
    double& alt = pos.Dateidaten.p2min;
    if (druckUebernehmen(pos.Uebernahmemodi[kItemP2min], alt, neu, neu < alt, 357, 360)) {
        alt = neu;
        // Row 1 of the actuator table holds p2min.
        positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 1, fields::FormatiereSignifikant(neu));
    }
}

void UebernehmeT1max(positions::Position& pos)
{
    bool irgendeiner = false;
    // Reports in degC and sets irgendeiner only when some case gives a temperature; without any,
    // the stored t1max stays.
    const double celsius = HoleMaxEintrittsTemperatur(pos, &irgendeiner);
    if (!irgendeiner)
        return;
    const double neu =
        umgerechnet(pos, "t", celsius, fields::UnitTableTemperature, pos.Einheitenoffset, pos.t1max_ui);
    // Uses the valve and actuator option instead of an item's take-over mode, and never writes it
    // back.
    const int modus = fields::Optionen().Kategoriemodus[0];
    double& alt = pos.Dateidaten.t1max;
    bool nehmen = false;
    if (modus == 2 || alt == 0)
        nehmen = true;
    else if (modus == 1 || neu > alt) {
        // A new value within a percent of the stored one is not worth a
        // question: the stored one stays. The band lies around the stored
        // value whatever its sign (below 0 degC, 0.99 times is the upper end).
        const double unten = std::min(0.99 * alt, 1.01 * alt);
        const double oben = std::max(0.99 * alt, 1.01 * alt);
        // Example: stored 100, new 100.5 gives the band 99..101, so nothing changes and nothing is
        // asked; stored -10 gives -10.1..-9.9.
        nehmen = (neu < unten || neu > oben) && FrageNimmtVorschlag(Frage(361, 364, 0));
    }
    if (nehmen) {
        alt = neu;
        // The compact form writes every negative number as an exponent; a
        // temperature below zero reads as its amount with a minus sign.
        positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 2,
                              neu < 0 ? u'-' + fields::CompactFloatText(-neu) : fields::CompactFloatText(neu));
    }
}

// Rows 0..2 are p1max, p2min and t1max as the three take-over functions write them, and all three
// must be filled. A partly filled set warns; a fully empty one fails without a message.
bool PruefeAntriebsProzessdaten(positions::Position& pos)
{
    int n = 0;
    for (int zeile = 0; zeile <= 2; ++zeile)
        n += gefuellt(pos, Tabelle::Antrieb, zeile) ? 1 : 0;
    if (n == 3)
        return true;
    if (n > 0)
        melde(279, 282);
    return false;
}

// The first empty row of either valve table shows error 283..286 with help context 13700 and
// stops; Ventil1 rows 9 and 10 and Ventil2 row 0 hold travel, seat and sd, which
// MikroventilVorgaben fills.
bool PruefeVentildatenFuerAntrieb(positions::Position& pos)
{
    for (int zeile : {2, 3, 6, 8, 9, 10})
        if (!gefuellt(pos, Tabelle::Ventil1, zeile)) {
            melde(283, 286, platform::MsgKind::Error, 13700);
            return false;
        }
    for (int zeile : {0, 1, 2, 3, 5})
        if (!gefuellt(pos, Tabelle::Ventil2, zeile)) {
            melde(283, 286, platform::MsgKind::Error, 13700);
            return false;
        }
    return true;
}

// Only an empty row 4 gets the default: the stored code becomes "ausfahrend" and the cell shows
// that code's text from the SICHST list.
void SetzeSicherheitsstellungVorgabe(positions::Position& pos)
{
    if (gefuellt(pos, Tabelle::Antrieb, 4))
        return;
    pos.Dateidaten.failsafe_v = QStringLiteral("ausfahrend");
    QString text;
    fields::TextOfCode(QLatin1String(fields::Codeliste::SICHST), pos.Dateidaten.failsafe_v, text);
    positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 4, text);
}

void SetzeAntriebsKennungen(positions::Position& pos, TAntriebsRechnung& r)
{
    const positions::Dateiwerte& w = pos.Dateidaten;
    // The library takes ints: any fdirection_v other than "FTC" is 0, and any balanced_v other
    // than "ohne", an empty one included, counts as balanced.
    r.FTC = w.fdirection_v == u"FTC" ? 1 : 0;
    r.MitBalg = w.bonnet_v == u"Balgteil" ? 1 : 0;
    r.Ausfahrend = w.failsafe_v == u"ausfahrend" ? 1 : 0;
    r.Entlastet = w.balanced_v != u"ohne" ? 1 : 0;
    // The series must be set before the bellows lookup, which goes by BaureiheNr.
    SetzeBaureiheVorgabe(pos);
    positions::Rechenzellen& z = pos.Zellen();
    // The travel goes to the bellows lookup in the base system, the same unit as r.Hub.
    const double hub = umgerechnet(pos, "dn", z.Hub, fields::UnitTableMmInch, z.travel_ui, pos.Einheitenoffset);
    const BalgWerte balg = SetzeBalgVorgabe(pos.Mikroventil, z.BaureiheNr, PNText(pos), DNText(pos), hub);
    r.Balgflaeche = balg.Flaeche;
    r.Balgkraft = balg.Kraft;
}

// Converts each stored input from its display unit into the base system (Einheitenoffset) the
// library works in; both bench ends share the benchra unit, and the three friction coefficients
// are copied unchanged.
void SetzeAntriebsDllWerte(positions::Position& pos, TAntriebsRechnung& r)
{
    const positions::Dateiwerte& w = pos.Dateidaten;
    positions::Rechenzellen& z = pos.Zellen();
    const int basis = pos.Einheitenoffset;
    r.P1max = umgerechnet(pos, "p", w.p1max, fields::UnitTablePressure, pos.p1max_ui, basis);
    r.P2min = umgerechnet(pos, "p", w.p2min, fields::UnitTablePressure, pos.p2min_ui, basis);
    r.T1max = umgerechnet(pos, "t", w.t1max, fields::UnitTableTemperature, pos.t1max_ui, basis);
    r.Hub = umgerechnet(pos, "dn", z.Hub, fields::UnitTableMmInch, z.travel_ui, basis);
    r.Sitz = umgerechnet(pos, "dn", z.Sitz, fields::UnitTableMmInch, z.sb_ui, basis);
    r.Kd = umgerechnet(pos, "dn", w.sd, fields::UnitTableMmInch, pos.kd_ui, basis);
    r.Membranflaeche = umgerechnet(pos, "a", w.membranflaeche, fields::UnitTableArea, pos.diapha_ui, basis);
    r.FederAnfang = umgerechnet(pos, "p", w.benchras, fields::UnitTableDp, pos.benchra_ui, basis);
    r.FederEnde = umgerechnet(pos, "p", w.benchrae, fields::UnitTableDp, pos.benchra_ui, basis);
    r.Zuluftdruck = umgerechnet(pos, "p", w.supply, fields::UnitTableDp, pos.supply_ui, basis);
    r.Stopfbuchsreibwert = w.reibung[0];
    r.Sitzkraftbeiwert = w.reibung[1];
    r.Entlastungsreibwert = w.reibung[2];
    // RechenEntlastungsreibwert is passed by pointer, so the library may change it; it starts from
    // the stored friction and BerechneAntriebBeideVarianten sets it per variant.
    r.RechenEntlastungsreibwert = r.Entlastungsreibwert;
}

// Calls the library with r's inputs and the given diaphragm and bench range; most outputs go
// straight into r through pointers, even when the value is later found unusable. Returns false
// only when an exception ends the call.
bool RufeAntriebssteuerung(positions::Position& pos, TAntriebsRechnung& r, bool entlastet, double membranflaeche,
                           double federAnfang, double federEnde)
{
    (void)pos;
    // The moving parts as a steel cylinder of seat bore and travel.
    const double masse = r.Sitz * r.Sitz * std::numbers::pi / 4 * r.Hub * 7800 * 1e-9;
    double stellkraft = 0;
    double zeiten[4] = {};
    try {
        const auto fn = QuelboLibrary::instance().antriebssteuerung();
        // An unloaded library goes down the same report-and-return path as any std::exception
        // thrown within the try.
        if (!fn)
            throw std::runtime_error("the calculation library is not loaded");
        platform::FpGuard guard;
        fn(r.FTC, entlastet ? 1 : 0, r.MitBalg, 0, 0, r.Ausfahrend, r.Sitz, r.Kd, r.Hub, masse, &r.Balgflaeche,
           &r.Balgkraft, r.P1max, r.P2min, r.T1max, membranflaeche, federAnfang, federEnde, r.Zuluftdruck,
           r.Stopfbuchsreibwert, r.Sitzkraftbeiwert, &r.RechenEntlastungsreibwert, &stellkraft, &r.ZulStangenkraft,
           &r.EinfahrKraft, &r.AusfahrKraft, &r.FederdruckBedarf, &r.LuftdruckBedarf, &r.MaxDifferenzdruck,
           &r.ReserveEinfahren, &r.ReserveAusfahren, &r.Reibungsanteil, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &zeiten[0],
           &zeiten[1], &zeiten[2], &zeiten[3], 0.0);
    } catch (const std::exception&) {
        // Within a type search only the first failure is shown, since the first sets
        // SucheFehlerGemeldet; outside a search every failure is shown and the flag is cleared.
        if (!(r.SucheLaeuft && r.SucheFehlerGemeldet)) {
            platform::restoreCursors();
            platform::messageDlg(fields::Meldungen(287, 289), platform::MsgKind::Error, platform::mbOK);
        }
        r.SucheFehlerGemeldet = r.SucheLaeuft;
        return false;
    }
    (entlastet ? r.StellkraftEntlastet : r.StellkraftUnentlastet) = stellkraft;
    return true;
}

bool BerechneAntriebBeideVarianten(positions::Position& pos, TAntriebsRechnung& r)
{
    // A failed first call stops here: its data would fail the second one
    // too, and one report is enough.
    constexpr double A = kPlatzhalterFlaeche, X2 = kPlatzhalterFederAnfang, X3 = kPlatzhalterFederEnde;
    // The valve's own variant is computed last so that its outputs stay in r. An unbalanced
    // valve's balanced variant uses a series friction of 3.0 for kVQB, 1.0 for kVQA and 1.6
    // otherwise; a balanced valve's uses the stored friction.
    if (pos.Dateidaten.balanced_v == u"ohne") {
        const int reihe = pos.Zellen().BaureiheNr;
        r.RechenEntlastungsreibwert = reihe == kVQB ? 3.0 : reihe == kVQA ? 1.0 : 1.6;
        if (!RufeAntriebssteuerung(pos, r, true, A, X2, X3))
            return false;
        r.RechenEntlastungsreibwert = 0;
        return RufeAntriebssteuerung(pos, r, false, A, X2, X3);
    }
    r.RechenEntlastungsreibwert = 0;
    if (!RufeAntriebssteuerung(pos, r, false, A, X2, X3))
        return false;
    r.RechenEntlastungsreibwert = r.Entlastungsreibwert;
    return RufeAntriebssteuerung(pos, r, true, A, X2, X3);
}

// Rows 0..2 of result table 4 and antriebErgebnis[0..2] get the unbalanced force, the balanced
// force and the permitted stem force in their display units; the deciding force follows balanced_v
// in base units.
void ZeigeAntriebsErgebnisse(positions::Position& pos, TAntriebsRechnung& r)
{
    positions::Gitter& g = pos.Tab(Tabelle::Ergebnis4);
    auto& e = pos.Dateidaten.antriebErgebnis;
    const double werte[] = {r.StellkraftUnentlastet, r.StellkraftEntlastet, r.ZulStangenkraft};
    for (int i = 0; i < 3; ++i) {
        e[std::size_t(i)] = AntriebsergebnisAnzeigewert(pos, i, werte[i]);
        positions::SetzeZelle(g, 1, i, fields::FormatiereZweiDezimal(e[std::size_t(i)]));
    }
    r.StellkraftMassgebend =
        pos.Dateidaten.balanced_v != u"ohne" ? r.StellkraftEntlastet : r.StellkraftUnentlastet;
}

bool PruefeAntriebskraft(TAntriebsRechnung& r)
{
    // An equal force already fails; the result only decides the message, which Antriebberechnen
    // does not act on.
    if (r.StellkraftMassgebend < r.ZulStangenkraft)
        return true;
    melde(290, 294, platform::MsgKind::Information, 15000);
    return false;
}

void PruefeKraftUeberschreitung(const TAntriebsRechnung& r)
{
    // Uses the extending force of the last library call, which at this point is the automatic
    // choice's final calculation.
    if (r.AusfahrKraft > r.ZulStangenkraft)
        melde(399, 402);
}

bool Antriebberechnen(positions::Position& pos, TAntriebsRechnung& r)
{
    UebernehmeP1max(pos);
    UebernehmeT1max(pos);
    UebernehmeP2min(pos);
    const bool prozess = PruefeAntriebsProzessdaten(pos);
    // The valve data are only checked, and their message only shown, when the process data are
    // complete.
    const bool ventil = prozess && PruefeVentildatenFuerAntrieb(pos);
    // The friction defaults follow the series, which a position read from
    // its file has not had before F2 set it: the valve's default series
    // first, so that F3 sizes such a position as it does after F2.
    SetzeBaureiheVorgabe(pos);
    SetzeReibwerteVorgabe(pos);
    if (!ventil)
        return false;
    SetzeSicherheitsstellungVorgabe(pos);
    SetzeAntriebsKennungen(pos, r);
    SetzeAntriebsDllWerte(pos, r);
    // On false the results stay outdated, since AntriebAuslegen marks them current only on true.
    if (!BerechneAntriebBeideVarianten(pos, r))
        return false;
    ZeigeAntriebsErgebnisse(pos, r);
    // The automatic choice runs even after a too high force; the check only informs.
    PruefeAntriebskraft(r);
    WaehleAntriebAutomatisch(pos, r);
    PruefeKraftUeberschreitung(r);
    return true;
}

namespace {

// A metric value and the maker's US counterpart for it.
struct Abbildung {
    double si, us;
};

// The maker's bench pressures, bar to psi.
constexpr Abbildung kFederdruckPsi[] = {
    {0.2, 3},   {0.3, 4},   {0.4, 6},   {0.5, 7},  {0.6, 9},   {0.7, 10},  {0.8, 12},  {0.9, 13},  {1, 15},
    {1.1, 16},  {1.2, 18},  {1.3, 19},  {1.4, 20}, {1.5, 22},  {1.6, 23},  {1.7, 25},  {1.8, 26},  {2, 30},
    {2.1, 30},  {2.2, 32},  {2.3, 34},  {2.35, 34}, {2.4, 35}, {2.45, 35}, {2.5, 36},  {2.6, 36},  {2.7, 39},
    {2.8, 41},  {2.9, 42},  {3, 44},    {3.1, 45}, {3.2, 46},  {3.3, 50},  {3.6, 54},  {3.8, 55},
};
// The maker's diaphragm sizes, cm2 to square inches.
constexpr Abbildung kMembranflaecheZoll[] = {{120, 18.6}, {240, 37.2}, {350, 54.3},  {355, 55},
                                             {700, 108},  {1400, 217}, {2800, 434}, {5600, 868}};

// A value of a list shown in US units: offset 0 with the second unit, or
// the US system's offset with its first.
bool usEinheit(const positions::Position& pos, int einheit)
{
    // Any other offset or unit index is not US, and the maker's tables are then not used.
    return (pos.Einheitenoffset == 0 && einheit == 1) || (pos.Einheitenoffset == -10 && einheit == 0);
}

// Compares display texts, so 2.35 matches only 2.35 and not 2.3. The first hit replaces wert, e.g.
// 0.2 bar becomes 3 psi; a miss leaves wert unchanged.
template <std::size_t N>
bool abbilden(double& wert, const Abbildung (&tabelle)[N])
{
    // The sizes are compared as they are shown.
    const QString text = fields::FloatToDisplayText(wert);
    for (const Abbildung& a : tabelle)
        if (fields::FloatToDisplayText(a.si) == text) {
            wert = a.us;
            return true;
        }
    return false;
}

// True strictly inside plus or minus 1 %, e.g. 59.4 < wert < 60.6 for bezug 60; a zero or negative
// bezug never matches.
bool streng(double wert, double bezug) { return wert > 0.99 * bezug && wert < 1.01 * bezug; }

} // namespace

// Collects the maker's bench ranges for this diaphragm and r.Hub in FOLGE order, from PSTELLA for
// an extending and PSTELLE for a retracting failsafe; the diaphragm is given in its display unit.
void FederbereichsListe(positions::Position& pos, const TAntriebsRechnung& r, QStringList& anfaenge,
                        QStringList& enden, const QString& typ, double flaeche)
{
    anfaenge.clear();
    enden.clear();
    double cm2 = umgerechnet(pos, "a", flaeche, fields::UnitTableArea, pos.diapha_ui, pos.Einheitenoffset);
    // Some sizes are stored under special keys: an area between 1400.1 and 1400.2 cm2 looks for
    // 140000, and a rounded 1000 cm2 of type QWK for 100077.
    if (cm2 > 1400.1 && cm2 < 1400.2)
        cm2 = 140000;
    else if (std::round(cm2) == 1000 && typ == u"QWK")
        cm2 = 100077;
    const QString tabelle = r.Ausfahrend ? QStringLiteral("PSTELLA") : QStringLiteral("PSTELLE");
    QStringList flaechen, hube, p0, p100, folge, folge2;
    fields::VierSpaltenLaden(tabelle, QStringLiteral("MEMBRANA"), QStringLiteral("HUB"), QStringLiteral("PSTELL0"),
                             QStringLiteral("PSTELL100"), flaechen, hube, p0, p100);
    fields::ZweiSpaltenLaden(tabelle, QStringLiteral("FOLGE"), QStringLiteral("FOLGE"), folge, folge2);
    struct Zeile {
        QString folge, anfang, ende;
    };
    std::vector<Zeile> zeilen;
    // Rows run to the shorter of the area and FOLGE columns; hube, p0 and p100 are indexed
    // alongside them.
    for (qsizetype i = 0; i < flaechen.size() && i < folge.size(); ++i)
        if (streng(fields::ParseFloatText(flaechen[i]), cm2) && streng(fields::ParseFloatText(hube[i]), r.Hub))
            zeilen.push_back({folge[i], p0[i], p100[i]});
    // FOLGE is compared as text, so "10" sorts before "9"; equal keys keep table order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.folge < b.folge; });
    for (const Zeile& z : zeilen) {
        anfaenge << z.anfang;
        enden << z.ende;
    }
}

bool PruefeZuluftdruck(positions::Position& pos, const TAntriebsRechnung& r, bool melden, double federEnde,
                       double zuluft)
{
    const int basis = pos.Einheitenoffset;
    const double ende = umgerechnet(pos, "p", federEnde, fields::UnitTableDp, pos.benchra_ui, basis);
    const double versorgung = umgerechnet(pos, "p", zuluft, fields::UnitTableDp, pos.supply_ui, basis);
    // The bench end and the air the actuator needs above it, at least 0.2 bar.
    const double bedarf = ende + std::max(r.LuftdruckBedarf, 0.2);
    if (1.01 * versorgung >= bedarf)
        return true;
    if (melden) {
        platform::restoreCursors();
        QString text = fields::Meldungen(334, 335);
        // Only a retracting actuator's message names a supply, converted back into the supply's
        // display unit.
        if (!r.Ausfahrend) {
            // The supply named is one the check takes.
            const double noetig = umgerechnet(pos, "dp100", bedarf, fields::UnitTableDp, basis, pos.supply_ui);
            text += fields::Meldungen(350, 351) + fields::FormatiereZweiDezimal(noetig) + u' ' +
                    fields::UnitLists.at(pos.Einheitensystem == u"SI" ? 23 : 24).value(pos.supply_ui) + fields::Meldungen(352, 352);
        }
        platform::messageDlg(text, platform::MsgKind::Information, platform::mbOK);
    }
    return false;
}

// True when the bench start of the last SetzeAntriebsDllWerte lies within 1 % of the required
// spring pressure of the last library call.
bool FederAnfangPasst(const TAntriebsRechnung& r) { return streng(r.FederAnfang, r.FederdruckBedarf); }

// The same demand as PruefeZuluftdruck without tolerance, from r.FederEnde in the base system, so
// SetzeAntriebsDllWerte and a library call must come first; e.g. bench end 2.0 and demand 0.5 give
// 2.5 bar.
void SetzeZuluftVorgabe(positions::Position& pos, TAntriebsRechnung& r)
{
    const double bar = r.FederEnde + std::max(r.LuftdruckBedarf, 0.2);
    const double wert = umgerechnet(pos, "p", bar, fields::UnitTableDp, pos.Einheitenoffset, pos.supply_ui);
    pos.Dateidaten.supply = wert;
    positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 7, fields::FormatiereZweiDezimal(wert));
}

// Only a US bench unit with a listed value maps; on false wert is unchanged.
bool FederdruckUS(double& wert, const positions::Position& pos)
{
    return usEinheit(pos, pos.benchra_ui) && abbilden(wert, kFederdruckPsi);
}

// Only a US diaphragm unit with a listed size maps; on false wert is unchanged.
bool MembranflaecheUS(double& wert, const positions::Position& pos)
{
    return usEinheit(pos, pos.diapha_ui) && abbilden(wert, kMembranflaecheZoll);
}

// Lists, as table text, the AMEM sizes of typ whose travel lies within 1 % of r.Hub in the base
// system.
void MembranflaechenListe(positions::Position& pos, const TAntriebsRechnung& r, const QString& typ,
                          QStringList& flaechen)
{
    (void)pos;
    flaechen.clear();
    QStringList typen, hube, membranen;
    fields::DreiSpaltenLaden(QStringLiteral("AMEM"), QStringLiteral("TYP"), QStringLiteral("HUB"),
                             QStringLiteral("MEMBRAN"), typen, hube, membranen);
    for (qsizetype i = 0; i < typen.size(); ++i)
        if (typen[i] == typ && streng(fields::ParseFloatText(hube[i]), r.Hub))
            flaechen << membranen[i];
}

// Later rules win: a micro valve gets 60 even with PQJK or a high PN, and PQJK gets 120 even with
// PN above 50. Example: PN 63, no PQJK, not micro gives 350.
double MindestMembranflaeche(const positions::Position& pos)
{
    double mindest = fields::Optionen().MinAntriebsflaeche;
    const QString typ = pos.Dateidaten.type_v;
    if (fields::ParseFloatText(PNText(pos)) > 50 || fields::ParseFloatText(DNText(pos)) > 250 ||
        fields::ParseFloatText(KvsText(pos)) > 630 || typ.contains(u"25"))
        mindest = 350;
    if (typ.contains(u"PQJK"))
        mindest = 120;
    if (pos.Mikroventil)
        mindest = 60;
    return mindest;
}

// Returns the first listed range for this type and diaphragm that the supply reaches and that
// gives enough force; anfang and ende come back in the bench unit or as the maker's psi values.
bool WaehleFederbereich(positions::Position& pos, TAntriebsRechnung& r, double& anfang, double& ende,
                        const QString& typ, double flaeche)
{
    const int basis = pos.Einheitenoffset;
    double zuluft = pos.Dateidaten.supply;
    // Without a stored supply, 6 bar in the base system is assumed, converted into the supply
    // unit.
    if (zuluft == 0)
        zuluft = umgerechnet(pos, "p", 6.0, fields::UnitTableDp, basis, pos.supply_ui);
    const double cm2 = umgerechnet(pos, "a", flaeche, fields::UnitTableArea, pos.diapha_ui, basis);
    // The call with the placeholder bench sets FederdruckBedarf for this diaphragm; the later
    // calls overwrite the other outputs.
    if (!RufeAntriebssteuerung(pos, r, r.Entlastet != 0, cm2, kPlatzhalterFederAnfang, kPlatzhalterFederEnde))
        return false;
    const double bedarf = r.FederdruckBedarf;
    QStringList anfaenge, enden;
    FederbereichsListe(pos, r, anfaenge, enden, typ, flaeche);
    for (qsizetype i = 0; i < anfaenge.size(); ++i) {
        const double x2 = fields::ParseFloatText(anfaenge[i]);
        const double x3 = fields::ParseFloatText(enden[i]);
        // Table values are in the base system; PruefeZuluftdruck expects display units and
        // converts back.
        const double endeAnzeige = umgerechnet(pos, "p", x3, fields::UnitTableDp, basis, pos.benchra_ui);
        if (!PruefeZuluftdruck(pos, r, false, endeAnzeige, zuluft))
            continue;
        // Extending: the bench start must reach the required spring pressure. Retracting: a
        // library call with the range must leave an instroke reserve above 1.0.
        const bool passt = r.Ausfahrend ? x2 >= bedarf
                                        : RufeAntriebssteuerung(pos, r, r.Entlastet != 0, cm2, x2, x3) &&
                                              r.ReserveEinfahren > 1.0;
        if (!passt)
            continue;
        anfang = x2;
        ende = x3;
        // Each end is mapped to psi where the maker's table has it, else converted into the bench
        // unit.
        for (double* w : {&anfang, &ende})
            if (!FederdruckUS(*w, pos))
                *w = umgerechnet(pos, "p", *w, fields::UnitTableDp, basis, pos.benchra_ui);
        return true;
    }
    return false;
}

// Tries the type's sizes at or above the minimum from smallest up and returns the first that
// WaehleFederbereich accepts, in the diaphragm unit with its range. keineFlaechen is true when no
// size was left to try.
bool PasseAntriebstypAn(positions::Position& pos, TAntriebsRechnung& r, const QString& typ, double& flaeche,
                        bool& keineFlaechen, double& anfang, double& ende)
{
    QStringList texte;
    MembranflaechenListe(pos, r, typ, texte);
    const double mindest = MindestMembranflaeche(pos);
    std::vector<double> flaechen;
    for (const QString& t : texte) {
        const double a = fields::ParseFloatText(t);
        if (a >= mindest)
            flaechen.push_back(a);
    }
    std::stable_sort(flaechen.begin(), flaechen.end());
    // The 1400 cm2 size comes for 60 and for 120 mm travel (1400.6 and
    // 1400.12); by number the long one would come first, but the short one
    // is tried first.
    const auto kurz = std::find(flaechen.begin(), flaechen.end(), 1400.6);
    const auto lang = std::find(flaechen.begin(), flaechen.end(), 1400.12);
    if (kurz != flaechen.end() && lang != flaechen.end())
        std::iter_swap(kurz, lang);
    // Set before any try, so the caller learns of missing sizes apart from failed ranges.
    keineFlaechen = flaechen.empty();
    for (double a : flaechen) {
        const double anzeige = umgerechnet(pos, "a", a, fields::UnitTableArea, pos.Einheitenoffset, pos.diapha_ui);
        if (WaehleFederbereich(pos, r, anfang, ende, typ, anzeige)) {
            flaeche = anzeige;
            return true;
        }
    }
    return false;
}

namespace {

// A proposal of the actuator choice: an empty stored value is always
// replaced; otherwise the valve and actuator option decides (2 takes, 1
// asks when the values differ and No takes, 0 keeps).
bool vorschlagNehmen(bool leer, bool verschieden, int von, int bis, int hilfe)
{
    if (leer)
        return true;
    const int modus = fields::Optionen().Kategoriemodus[0];
    if (modus == 2)
        return true;
    if (modus != 1 || !verschieden)
        return false;
    return FrageNimmtVorschlag(Frage(von, bis, hilfe));
}

// Row 6 shows both ends joined by " ... "; BereichsAnfangText and BereichsEndeText split such a
// text back.
void zeigeFederbereich(positions::Position& pos)
{
    positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 6,
                          fields::FloatToDisplayText(pos.Dateidaten.benchras) + QStringLiteral(" ... ") +
                              fields::FloatToDisplayText(pos.Dateidaten.benchrae));
}

// Converts a base value into the result's display unit, writes it to the row and stores it as
// antriebErgebnis[ergebnis]; row and result index are separate numbers.
void zeige(positions::Position& pos, Tabelle t, int zeile, double wert, int ergebnis)
{
    const double anzeige = AntriebsergebnisAnzeigewert(pos, ergebnis, wert);
    positions::SetzeZelle(pos.Tab(t), 1, zeile, fields::FormatiereZweiDezimal(anzeige));
    pos.Dateidaten.antriebErgebnis[std::size_t(ergebnis)] = anzeige;
}

QString typText(const QString& typ)
{
    QString text;
    fields::TextOfCode(QLatin1String(fields::Codeliste::ATYP), typ, text);
    // Falls back to the code itself when the ATYP list has no text for it.
    return text.isEmpty() ? typ : text;
}

} // namespace

bool PruefeFederbereich(positions::Position& pos)
{
    // The end must be strictly above the start; equal ends, both 0 included, fail with messages
    // 336..339.
    if (pos.Dateidaten.benchrae > pos.Dateidaten.benchras)
        return true;
    melde(336, 339);
    return false;
}

// Computes with the stored actuator and shows results 3 and 5..9; a failed call shows nothing new
// and gives no reserve messages.
void BerechneUndZeigeAntrieb(positions::Position& pos, TAntriebsRechnung& r)
{
    SetzeAntriebsDllWerte(pos, r);
    if (!RufeAntriebssteuerung(pos, r, r.Entlastet != 0, r.Membranflaeche, r.FederAnfang, r.FederEnde))
        return;
    zeige(pos, Tabelle::Ergebnis4, 3, r.MaxDifferenzdruck, 3);
    zeige(pos, Tabelle::Ergebnis5, 0, r.LuftdruckBedarf, 5);
    zeige(pos, Tabelle::Ergebnis5, 1, r.AusfahrKraft, 6);
    zeige(pos, Tabelle::Ergebnis5, 2, r.ReserveAusfahren, 7);
    zeige(pos, Tabelle::Ergebnis5, 3, r.Reibungsanteil, 8);
    // The instroke reserve applies only to a retracting failsafe; otherwise the row shows a dash
    // and antriebErgebnis[9] is not written.
    if (r.Ausfahrend)
        positions::SetzeZelle(pos.Tab(Tabelle::Ergebnis5), 1, 4, QStringLiteral(" -"));
    else
        zeige(pos, Tabelle::Ergebnis5, 4, r.ReserveEinfahren, 9);
    // Each reserve below 1.0 gets its own message, so both may appear.
    if (r.ReserveAusfahren < 1.0)
        melde(340, 342);
    if (!r.Ausfahrend && r.ReserveEinfahren < 1.0)
        melde(343, 345);
}

namespace {

// Rows of the actuator table the user is sent to after a message.
constexpr int kZeileMembranflaeche = 5, kZeileFederbereich = 6, kZeileZuluft = 7;

// A negative KorrekturZeile means none yet; only the first row is kept, so the user is sent to the
// earliest problem of the run.
void korrigieren(TAntriebsRechnung& r, int zeile, bool federende = false)
{
    if (r.KorrekturZeile < 0) {
        r.KorrekturZeile = zeile;
        r.KorrekturFederende = federende;
    }
}

// The chosen actuator: a supply default where none is given, the
// calculation with it, and the checks of bench range and supply.
void mitGewaehltemAntriebRechnen(positions::Position& pos, TAntriebsRechnung& r)
{
    positions::Dateiwerte& w = pos.Dateidaten;
    // SetzeZuluftVorgabe reads r.FederEnde, so r is refreshed from the stored values first.
    if (w.supply == 0) {
        SetzeAntriebsDllWerte(pos, r);
        SetzeZuluftVorgabe(pos, r);
    }
    BerechneUndZeigeAntrieb(pos, r);
    // Both checks run even when the first fails, and the supply check shows its own message.
    if (!PruefeFederbereich(pos))
        korrigieren(r, kZeileFederbereich, true);
    if (!PruefeZuluftdruck(pos, r, true, w.benchrae, w.supply))
        korrigieren(r, kZeileZuluft);
}

} // namespace

// Checks the user's own actuator: without a diaphragm it stops and marks row 5. Otherwise it
// proposes a bench start, for retracting also a bench end of 1 bar, and then computes with them.
void PruefeEigenenAntrieb(positions::Position& pos, TAntriebsRechnung& r)
{
    positions::Dateiwerte& w = pos.Dateidaten;
    const int basis = pos.Einheitenoffset;
    if (w.membranflaeche == 0) {
        melde(300, 303, platform::MsgKind::Information, 15300);
        korrigieren(r, kZeileMembranflaeche);
        return;
    }
    SetzeAntriebsDllWerte(pos, r);
    if (!RufeAntriebssteuerung(pos, r, r.Entlastet != 0, r.Membranflaeche, kPlatzhalterFederAnfang,
                               kPlatzhalterFederEnde))
        return;
    zeige(pos, Tabelle::Ergebnis4, 4, r.FederdruckBedarf, 4);
    // An extending actuator's start is the required spring pressure; a retracting one starts at
    // 0.2 bar.
    const double anfang = r.Ausfahrend ? r.FederdruckBedarf : 0.2;
    if (vorschlagNehmen(w.benchras == 0, !FederAnfangPasst(r), 308, 311, 15200)) {
        w.benchras = umgerechnet(pos, "p", anfang, fields::UnitTableDp, basis, pos.benchra_ui);
        zeigeFederbereich(pos);
    }
    if (!r.Ausfahrend) {
        // 1 bar in the base system, converted into the bench unit; no question when the stored end
        // already equals it.
        const double eins = umgerechnet(pos, "p", 1.0, fields::UnitTableDp, basis, pos.benchra_ui);
        if (vorschlagNehmen(w.benchrae == 0, w.benchrae != eins, 346, 349, 0)) {
            w.benchrae = eins;
            zeigeFederbereich(pos);
        }
    }
    // Checked after the proposals, so only an end still empty after them stops the run.
    if (w.benchrae == 0) {
        melde(304, 307, platform::MsgKind::Information, 15400);
        korrigieren(r, kZeileFederbereich);
        return;
    }
    mitGewaehltemAntriebRechnen(pos, r);
}

// Searches the ATYP types in FOLGE order for the first whose diaphragm and range fit, then offers
// type, diaphragm and range one by one and computes with the result. Each failure shows its
// message and falls back to PruefeEigenenAntrieb.
void WaehleAntriebstyp(positions::Position& pos, TAntriebsRechnung& r)
{
    positions::Dateiwerte& w = pos.Dateidaten;
    QStringList typen, folge;
    fields::ZweiSpaltenLaden(QStringLiteral("ATYP"), QStringLiteral("TYP"), QStringLiteral("FOLGE"), typen, folge);
    std::vector<qsizetype> ordnung(std::size_t(typen.size()));
    for (qsizetype i = 0; i < typen.size(); ++i)
        ordnung[std::size_t(i)] = i;
    // FOLGE is compared as text; equal keys keep table order.
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](qsizetype a, qsizetype b) { return folge[a] < folge[b]; });

    double flaeche = 0, anfang = 0, ende = 0;
    bool keine = false, alleOhne = true;
    QString gefunden;
    // Marks the search so that library errors inside it are reported once.
    r.SucheLaeuft = true;
    r.SucheFehlerGemeldet = false;
    for (qsizetype i : ordnung) {
        const bool passt = PasseAntriebstypAn(pos, r, typen[i], flaeche, keine, anfang, ende);
        // alleOhne stays true only when every tried type lacked sizes; the loop stops at the first
        // fit, so later types do not count.
        alleOhne = alleOhne && keine;
        if (passt) {
            gefunden = typen[i];
            break;
        }
    }
    r.SucheLaeuft = false;
    if (gefunden.isEmpty()) {
        if (alleOhne)
            melde(386, 389, platform::MsgKind::Information, 15700);
        else
            melde(374, 376, platform::MsgKind::Information, 15100);
        PruefeEigenenAntrieb(pos, r);
        return;
    }
    if (vorschlagNehmen(w.antriebTyp_v.isEmpty(), w.antriebTyp_v != gefunden, 377, 379, 15500)) {
        w.antriebTyp_v = gefunden;
        positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 3, typText(gefunden));
    }
    // Runs again with the stored type, which stays the user's one when the proposal was declined;
    // this also refreshes flaeche, anfang and ende for it.
    if (!PasseAntriebstypAn(pos, r, w.antriebTyp_v, flaeche, keine, anfang, ende)) {
        if (keine)
            melde(386, 389, platform::MsgKind::Information, 15700);
        else
            melde(365, 368, platform::MsgKind::Information, 15900);
        PruefeEigenenAntrieb(pos, r);
        return;
    }
    // flaeche is in the diaphragm unit, the same unit as the stored value.
    if (vorschlagNehmen(w.membranflaeche == 0, w.membranflaeche != flaeche, 380, 382, 15600)) {
        w.membranflaeche = flaeche;
        positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 5, fields::FloatToDisplayText(flaeche));
        // The 1400 cm2 sizes show their designation, not the table's number.
        positions::NormiereAntriebsgroesse(pos.Tab(Tabelle::Antrieb));
    }
    // r is filled again because the diaphragm may have changed; the placeholder call refreshes the
    // shown required spring pressure.
    SetzeAntriebsDllWerte(pos, r);
    if (RufeAntriebssteuerung(pos, r, r.Entlastet != 0, r.Membranflaeche, kPlatzhalterFederAnfang,
                              kPlatzhalterFederEnde))
        zeige(pos, Tabelle::Ergebnis4, 4, r.FederdruckBedarf, 4);
    // Uses the stored diaphragm, which differs from the found one when the proposal was declined.
    if (!WaehleFederbereich(pos, r, anfang, ende, w.antriebTyp_v, w.membranflaeche)) {
        melde(369, 373, platform::MsgKind::Information, 16000);
        PruefeEigenenAntrieb(pos, r);
        return;
    }
    // Only both ends 0 count as empty; one filled end leads to the option's question.
    const bool leer = w.benchras == 0 && w.benchrae == 0;
    if (vorschlagNehmen(leer, w.benchras != anfang || w.benchrae != ende, 383, 385, 15200)) {
        w.benchras = anfang;
        w.benchrae = ende;
        zeigeFederbereich(pos);
    }
    mitGewaehltemAntriebRechnen(pos, r);
}

// A stored type missing from the ATYP list is the user's own actuator and is only checked; an
// empty or listed type starts the search.
void WaehleAntriebAutomatisch(positions::Position& pos, TAntriebsRechnung& r)
{
    QStringList typen, folge;
    fields::ZweiSpaltenLaden(QStringLiteral("ATYP"), QStringLiteral("TYP"), QStringLiteral("FOLGE"), typen, folge);
    const QString& typ = pos.Dateidaten.antriebTyp_v;
    if (!typ.isEmpty() && !typen.contains(typ))
        PruefeEigenenAntrieb(pos, r);
    else
        WaehleAntriebstyp(pos, r);
}

// Indices 0..2 and 6 are forces, 3..5 pressures; any other index is returned unconverted.
double AntriebsergebnisAnzeigewert(positions::Position& pos, int index, double wert)
{
    int einheit = 0;
    bool kraft = true;
    switch (index) {
    case 0: einheit = pos.freq_wo_ui; break;
    case 1: einheit = pos.freq_w_ui; break;
    case 2: einheit = pos.fmax_ui; break;
    case 3: einheit = pos.dpmax_ui; kraft = false; break;
    case 4: einheit = pos.ps0req_ui; kraft = false; break;
    case 5: einheit = pos.dps_ui; kraft = false; break;
    case 6: einheit = pos.fa_ui; break;
    default: return wert; // reserves and friction share
    }
    return kraft ? umgerechnet(pos, "f", wert, fields::UnitTableForce, pos.Einheitenoffset, einheit)
                 : umgerechnet(pos, "p", wert, fields::UnitTableDp, pos.Einheitenoffset, einheit);
}

// A micro valve has the micro body form or a PQZA type; a valve with 0 < Kvs < 0.1 is asked
// whether to use micro defaults. Accepted defaults set travel, sd and seat for a non-micro valve
// and cap the diaphragm at 120 cm2, with a message when anything changed.
void MikroventilVorgaben(positions::Position& pos)
{
    positions::Rechenzellen& z = pos.Zellen();
    positions::Dateiwerte& w = pos.Dateidaten;
    pos.Mikroventil = pos.Gehaeuseform == u"mikro" || pos.Dateidaten.type_v.contains(u"PQZA");
    const double kvs = fields::ParseFloatText(z.KvsText);
    pos.MikroVorgaben = false;
    if (!pos.Mikroventil && !(kvs > 0 && kvs < 0.1))
        return;
    // A valve that only has a micro valve's Kvs is asked first.
    if (!pos.Mikroventil) {
        platform::restoreCursors();
        const platform::ModalResult antwort =
            platform::messageDlg(fields::Meldungen(586, 588), platform::MsgKind::Confirmation,
                                 platform::mbYes | platform::mbNo | platform::mbHelp, 11250);
        if (antwort != platform::ModalResult::Yes)
            return;
    }
    pos.MikroVorgaben = true;
    bool geaendert = false;
    const int basis = pos.Einheitenoffset;
    auto setze = [&](double mm, double& wert, int einheit, Tabelle t, int zeile) {
        const double neu = umgerechnet(pos, "dn", mm, fields::UnitTableMmInch, basis, einheit);
        // Compared after conversion, so rewriting an equal value does not bring the message.
        geaendert = geaendert || neu != wert;
        wert = neu;
        positions::SetzeZelle(pos.Tab(t), 1, zeile, fields::CompactFloatText(neu));
    };
    if (!pos.Mikroventil) {
        setze(7.5, z.Hub, z.travel_ui, Tabelle::Ventil1, 9);
        setze(4.0, w.sd, pos.kd_ui, Tabelle::Ventil2, 0);
        // Seat by Kvs: below 0.009 gives 2 mm, e.g. 0.05 gives 3 mm.
        setze(kvs < 0.009 ? 2.0 : kvs < 0.3 ? 3.0 : kvs < 0.5 ? 4.0 : 10.0, z.Sitz, z.sb_ui, Tabelle::Ventil1, 10);
    }
    // A micro valve keeps a larger diaphragm the user chose while the valve
    // and actuator option never takes proposals.
    const double flaeche = umgerechnet(pos, "a", 120, fields::UnitTableArea, basis, pos.diapha_ui);
    if (w.membranflaeche > flaeche && (!pos.Mikroventil || fields::Optionen().Kategoriemodus[0] > 0)) {
        geaendert = true;
        w.membranflaeche = flaeche;
        positions::SetzeZelle(pos.Tab(Tabelle::Antrieb), 1, 5, fields::FloatToDisplayText(flaeche));
    }
    if (geaendert)
        melde(589, 594);
}

// Entry point of one sizing run: optional compatibility step, micro defaults, the caller's page
// switch, then the calculation; returns whether the actuator results are current.
bool AntriebAuslegen(positions::Position& pos, TAntriebsRechnung& r, bool kompatibel,
                     const std::function<void()>& seitenZeigen)
{
    // The actuator tables are read again and again in one run; nothing
    // writes them meanwhile.
    fields::ReferenzLesung lesung;
    // Read before MarkResultsOutdated, which would otherwise hide the valve results' state.
    const bool ventilAktuell = pos.VentilErgebnisseAktuell();
    if (kompatibel)
        VorDerAuswahl(pos);
    MikroventilVorgaben(pos);
    if (seitenZeigen)
        seitenZeigen();
    // All results are outdated first; only a complete calculation marks the actuator's current.
    pos.MarkResultsOutdated();
    const bool aktuell = Antriebberechnen(pos, r);
    if (aktuell)
        pos.MarkActuatorResultsCurrent();
    // Marking the actuator's results greyed the valve's as well.
    if (ventilAktuell)
        pos.MarkValveResultsCurrent();
    return aktuell;
}

// Text before the last " .", e.g. "0.2 ... 1" gives "0.2"; without it the result is empty.
QString BereichsAnfangText(const QString& text)
{
    const qsizetype i = text.lastIndexOf(QStringLiteral(" ."));
    return i < 0 ? QString() : text.left(i);
}

// Text after the last ". ", e.g. "0.2 ... 1" gives "1"; without it the result is empty.
QString BereichsEndeText(const QString& text)
{
    const qsizetype i = text.lastIndexOf(QStringLiteral(". "));
    return i < 0 ? QString() : text.mid(i + 2);
}

} // namespace valves
