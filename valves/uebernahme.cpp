/*
 * Proposes valve and pipe data for a position and writes each proposal into the position's grids
 * and file data. The proposals cover pipe defaults and steel wall properties, pipe sizes and
 * dimensions, travel, seat bore, plug diameter, packing, leakage class and bonnet, taken from
 * reference tables or fixed rules. Every proposal that may overwrite an entry goes through
 * Uebernehmen, which keeps a mode per item in pos.Uebernahmemodi: an empty cell takes the
 * proposal, mode 1 asks the user when the value differs, and the answer replaces mode 1. Lengths
 * are looked up in mm and converted to each field's display unit before they are compared with
 * what is held. Reference rows are cached per table, selector and decimal sign.
 */
#include "valves/uebernahme.h"

#include "valves/druckstufen.h"
#include "valves/drucktemp.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "positions/position.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace valves {

namespace {

using positions::Tabelle;

// Inches per millimetre, as every inch text of the program.
constexpr double kMmZollFaktor = 0.03937;

// Column 1 of a table row, where the grids keep the entered value.
QString zelle(const positions::Position& pos, Tabelle t, int zeile)
{
    return positions::Zelle(pos.Tab(t), 1, zeile);
}

// A length in mm in the display unit `ui` of the mm/inch lists.
double ausMm(positions::Position& pos, double mm, int ui)
{
    // Converts `mm` in place from the unit at the position's unit offset to `ui`, then returns it.
    fields::ConvertUnit(pos, QStringLiteral("dn"), mm, fields::UnitTableMmInch, pos.Einheitenoffset, ui, 1);
    return mm;
}

// Two values are the same to the user when they show alike.
bool gleich(double a, double b)
{
    // Comparing compact texts as well as numbers keeps a value that differs only past the shown
    // digits from counting as changed, so no question is asked for it.
    return a == b || fields::CompactFloatText(a) == fields::CompactFloatText(b);
}

// The display text of a code, or the code itself when the list has none.
QString codeText(const char* liste, const QString& code)
{
    // TextOfCode leaves `text` empty when the list has no entry, and then the raw code is
    // returned.
    QString text;
    if (!code.isEmpty())
        fields::TextOfCode(QLatin1String(liste), code, text);
    return text.isEmpty() ? code : text;
}

// The rows of a reference table whose column A (trimmed) is `wert`: columns
// B (the key) and C (the value) as numbers, sorted by the key.
struct Reihe {
    // Parallel vectors: werte[i] belongs to schluessel[i], and both are sorted by key.
    std::vector<double> schluessel, werte;
};
Reihe reiheLesen(const char* tabelle, const char* a, const char* b, const char* c, const QString& wert)
{
    // All rows of the table are loaded and then filtered here. `leer` only fills the third list
    // that SortParallelListsNumeric takes.
    QStringList la, lb, lc;
    fields::DreiSpaltenLaden(QLatin1String(tabelle), QLatin1String(a), QLatin1String(b), QLatin1String(c), la, lb, lc);
    QStringList schluessel, werte, leer;
    for (qsizetype i = 0; i < la.size(); ++i)
        if (la[i].trimmed() == wert) {
            schluessel << lb[i];
            werte << lc[i];
            leer << QString();
        }
    // The keys are still texts here, so they are sorted numerically rather than alphabetically
    // before being parsed.
    fields::SortParallelListsNumeric(schluessel, werte, leer);
    Reihe r;
    for (qsizetype i = 0; i < schluessel.size(); ++i) {
        r.schluessel.push_back(fields::ParseFloatText(schluessel[i]));
        r.werte.push_back(fields::ParseFloatText(werte[i]));
    }
    return r;
}

// Every sizing asks for the same few rows: they are kept while the
// reference database stays as it was, per decimal sign (the texts and their
// reading follow it).
Reihe reihe(const char* tabelle, const char* a, const char* b, const char* c, const QString& wert)
{
    using Quelle = std::array<std::string_view, 4>; // table and columns A, B, C
    // Static, so the cache lives for the whole run. Each key holds the column names, the selector
    // value and the decimal sign, so a change of the decimal sign reads the rows again.
    static fields::ReferenzMerker<std::tuple<Quelle, QString, QChar>, Reihe> gemerkt;
    return gemerkt.Holen({Quelle{tabelle, a, b, c}, wert, fields::DecimalSeparator()},
                         [&] { return reiheLesen(tabelle, a, b, c, wert); });
}

// The row after the last one whose key lies below `wert` (the second row
// when none does); past the end, the second-to-last. A table of one row
// gives that row, an empty one none.
std::optional<double> nachLetzterDarunter(const Reihe& r, double wert)
{
    // Example with keys 1, 2, 5 and 8: for 3 the last key below is 2 (k=1), giving werte[2]. For
    // 0.5 no key is below, so k stays 0 and werte[1] is returned. For 10, k=3 and k+1 is past the
    // end, so werte[n-2] = werte[2] is returned.
    const int n = int(r.schluessel.size());
    if (n == 0)
        return std::nullopt;
    if (n == 1)
        return r.werte[0];
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (r.schluessel[std::size_t(i)] < wert)
            k = i;
    // Both k+1 and n-2 are valid indices here because n is at least 2.
    return r.werte[std::size_t(k + 1 < n ? k + 1 : n - 2)];
}

// The text a pipe size cell shows for a DN: the DN itself in DIN sizes,
// else its ANSI size text, or the DN in inches.
QString rohrDnText(const QString& dn, int einheit)
{
    // A size unit of 0 is the DIN list.
    if (einheit == 0)
        return dn;
    QString text;
    fields::SqlTextOfCode(QStringLiteral("DNANSI"), QStringLiteral("DN"), dn, text);
    // Example: DN 50 with no DNANSI entry gives 50 × 0.03937 = 1.9685 in the display format,
    // followed by an inch mark.
    return text.isEmpty() ? fields::FloatToDisplayText(fields::ParseFloatText(dn) * kMmZollFaktor) + u'"' : text;
}

// The rating of the valve as the pipe table names it ("PN 16",
// "Class 300"); empty without one.
QString rating(const positions::Position& pos)
{
    // A non-zero pn_ui means the rating is an ANSI class, taken from the valve table's rating
    // cell.
    if (pos.pn_ui != 0) {
        const QString klasse = zelle(pos, Tabelle::Ventil1, 3).trimmed();
        return klasse.isEmpty() ? QString() : QStringLiteral("Class ") + klasse;
    }
    const QString pn = PNText(pos).trimmed();
    return pn.isEmpty() ? QString() : QStringLiteral("PN ") + pn;
}

// The value is within 0.999 to 1.0001 of the one held.
bool nahe(double neu, double gehalten)
{
    // A held value of zero never counts as near, so a first lookup is always offered. Example:
    // 99.95 against 100 gives 0.9995, which is near; 100.02 gives 1.0002, which is not.
    if (gehalten == 0)
        return false;
    const double q = neu / gehalten;
    return q >= 0.999 && q <= 1.0001;
}

// Only trailing blanks are cut; leading ones stay.
QString ohneEndblanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

Uebernahmefrage Frage(int von, int bis, int hilfe)
{
    // The help button is offered only with a non-zero help context.
    return {fields::Meldungen(von, bis), platform::mbYes | platform::mbNo | (hilfe ? platform::mbHelp : 0u), hilfe};
}

bool Uebernehmen(positions::Position& pos, int item, bool zelleLeer, bool verschieden, const Uebernahmefrage& frage)
{
    // Modes: 0 refuses the proposal, 1 asks when the value differs, 2 takes it. Because `modus` is
    // a reference, an empty cell or an answer changes the stored mode, and later calls for the
    // item no longer ask.
    int& modus = pos.Uebernahmemodi[std::size_t(item)];
    if (zelleLeer)
        modus = 2;
    if (modus == 1 && verschieden)
        modus = FrageNimmtVorschlag(frage) ? 2 : 0;
    return modus == 2;
}

bool FrageNimmtVorschlag(const Uebernahmefrage& frage)
{
    // restoreCursors is called first so the dialog does not show under a busy cursor.
    platform::restoreCursors();
    // The proposal counts as taken when the dialog returns No.
    return platform::messageDlg(frage.text, platform::MsgKind::Confirmation, frage.knoepfe, frage.hilfe)
           == platform::ModalResult::No;
}

QString DNText(const positions::Position& pos)
{
    // File data wins over the grid cell, which serves only when no code is stored.
    return pos.Dateidaten.dn_v.isEmpty() ? zelle(pos, Tabelle::Ventil1, 2) : pos.Dateidaten.dn_v;
}

QString PNText(const positions::Position& pos)
{
    return pos.Dateidaten.pn_v.isEmpty() ? zelle(pos, Tabelle::Ventil1, 3) : pos.Dateidaten.pn_v;
}

std::optional<QString> StandardRating(const positions::Position& pos)
{
    const QString pn = PNText(pos).trimmed();
    if (pn.isEmpty())
        return std::nullopt;
    // Non-numeric, infinite, zero and negative ratings give no standard rating.
    const double wert = fields::ParseFloatText(pn);
    if (!std::isfinite(wert) || wert <= 0)
        return std::nullopt;
    const bool ansi = pos.pn_ui != 0;
    // The rating is rounded up before the stage is looked up, so 15.5 is looked up as 16.
    const int stufe = StufeAbPN(int(std::lround(std::ceil(wert))), ansi);
    if (stufe < 0)
        return std::nullopt;
    // The result names the stage's nominal value, not the entered number.
    return (ansi ? QStringLiteral("CLASS ") : QStringLiteral("PN ")) + QString::number(StufenNennwert(stufe, ansi));
}

QString KvsText(const positions::Position& pos)
{
    return pos.Dateidaten.kvs_v.isEmpty() ? pos.Zellen().KvsText : pos.Dateidaten.kvs_v;
}

Sitzdichtung SitzdichtungVon(const QString& code)
{
    // Both the short and the long spelling of each code are accepted. Any unknown code, including
    // an empty one, maps to Andere.
    if (code == u"metallisch")
        return Sitzdichtung::Metallisch;
    if (code == u"weichd." || code == u"weichdichtend")
        return Sitzdichtung::Weich;
    if (code == u"eingeschl." || code == u"eingeschliffen")
        return Sitzdichtung::Eingeschliffen;
    return Sitzdichtung::Andere;
}

// ---- Pipe data ----------------------------------------------------------------

void UebernehmeRohrdaten(positions::Position& pos)
{
    positions::Gitter& r = pos.Tab(Tabelle::Rohr);
    Rechenzellen& z = pos.Zellen();
    positions::Dateiwerte& w = pos.Dateidaten;
    const QString standardRohr = fields::Text(fields::Texte().Auswahl, 29);
    // Filling the insulation row also resets both insulation indices to 0, so they match the
    // default text.
    if (r.Zelle(1, 0).isEmpty()) {
        r.SetzeZelle(1, 0, fields::Text(fields::Texte().Auswahl, 30));
        pos.Isolierung = 0;
        z.RechenIso = 0;
    }
    if (r.Zelle(1, 1).isEmpty()) {
        r.SetzeZelle(1, 1, standardRohr);
        pos.Rohrtyp = 0;
    }

    // The listed steel pipe: its wall's sound speed and density.
    const bool stahlrohr = ohneEndblanks(r.Zelle(1, 1)) == ohneEndblanks(standardRohr);
    if (stahlrohr) {
        if (r.Zelle(1, 4).isEmpty()) {
            // Converted from m/s to the sound-speed unit; the held value and the cell get the same
            // number.
            double cr = 5100; // m/s
            fields::ConvertUnit(pos, QStringLiteral("vschall"), cr, fields::UnitTableVelocity, pos.Einheitenoffset,
                                pos.cr_ui, 1);
            z.RohrCr = cr;
            r.SetzeZelle(1, 4, fields::CompactFloatText(cr));
        }
        if (r.Zelle(1, 5).isEmpty()) {
            double rho = 7800; // kg/m3
            fields::ConvertUnit(pos, QStringLiteral("dichteohneextra"), rho, fields::UnitTableDensity,
                                pos.Einheitenoffset, pos.rhor_ui, 1);
            z.RohrRhoWand = rho;
            r.SetzeZelle(1, 5, fields::CompactFloatText(rho));
        }
    }

    // Inlet and outlet size follow the valve's; a size that already is the
    // valve's stays as entered.
    const QString dn = DNText(pos);
    // With no stored code and a size unit of 0, the cell text itself serves as the stored size. A
    // size whose number already equals the valve's DN is left as it is, so "50" against "50.0"
    // asks nothing.
    const auto groesse = [&](int item, int zeile, QString& code, int einheit, const Uebernahmefrage& frage) {
        const QString gespeichert = code.isEmpty() && einheit == 0 ? r.Zelle(1, zeile) : code;
        if (dn.isEmpty() || GleicheZahl(gespeichert, dn))
            return;
        if (Uebernehmen(pos, item, r.Zelle(1, zeile).isEmpty(), true, frage)) {
            code = dn;
            r.SetzeZelle(1, zeile, rohrDnText(dn, einheit));
        }
    };
    groesse(6, 2, w.dn1_v, pos.dn1_ui, Frage(315, 317, 11500));
    groesse(7, 3, w.dn2_v, pos.dn2_ui, Frage(318, 320, 11550));

    // Inner diameter and wall thickness of the outlet size: by the schedule,
    // which the user may give up for the valve's rating.
    const QString dn2 = fields::DezimalPunkt(w.dn2_v.isEmpty() && pos.dn2_ui == 0 ? r.Zelle(1, 3) : w.dn2_v);
    const QString ansi = r.Zelle(1, 3);
    const QString nachRating = rating(pos);
    bool scheduleWeg = false;
    // The schedule question is asked only for the listed steel pipe or pipe type 0. Item 19 asks
    // whether to drop the schedule when its dimensions differ from those of the valve's rating.
    if (stahlrohr || pos.Rohrtyp == 0) {
        double diS = 0, sS = 0, diR = 0, sR = 0;
        fields::RohrMasseHolen(diS, sS, w.schedule.isEmpty() ? nachRating : w.schedule, dn2, ansi);
        fields::RohrMasseHolen(diR, sR, nachRating, dn2, ansi);
        // A schedule lookup that finds nothing (a product of 0) asks nothing.
        if (diS * sS > 0 && (diS != diR || sS != sR)) {
            Uebernahmefrage frage{fields::MitArgumenten(fields::DbSprachText(1013), {fields::DbSprachText(240) + QStringLiteral("/Schedule")}),
                                  platform::mbYes | platform::mbNo | platform::mbHelp, 484805};
            scheduleWeg = Uebernehmen(pos, 19, w.schedule.isEmpty(), true, frage);
        }
    }
    double di = 0, s = 0;
    // The lookup uses the rating when the schedule was given up or none is stored.
    const QString standard = scheduleWeg || w.schedule.isEmpty() ? nachRating : w.schedule;
    fields::RohrMasseHolen(di, s, standard, dn2, ansi);
    di = ausMm(pos, di, pos.di_ui);
    s = ausMm(pos, s, pos.ws_ui);
    const QString zelleDi = r.Zelle(1, 6), zelleS = r.Zelle(1, 7);
    // Nothing happens when the new dimensions are within the nahe ratio of the held ones, or when
    // the cells already show them.
    if ((nahe(di, z.RohrDi) && nahe(s, z.RohrWs))
        || (zelleDi == fields::FloatToDisplayText(di) && zelleS == fields::FloatToDisplayText(s)))
        return;
    // Cells that match only in compact text take the new values without asking.
    const bool nehmen = (zelleDi == fields::CompactFloatText(di) && zelleS == fields::CompactFloatText(s))
                        || Uebernehmen(pos, 8, zelleDi.isEmpty(), true, Frage(321, 326, 11600));
    if (!nehmen)
        return;
    // A lookup that found no pipe (di or s is 0) reports the error instead of writing zeros.
    if (di * s > 0) {
        z.RohrDi = di;
        z.RohrWs = s;
        r.SetzeZelle(1, 6, fields::FloatToDisplayText(di));
        r.SetzeZelle(1, 7, fields::FloatToDisplayText(s));
        // The schedule is cleared only once its replacement has been written.
        if (scheduleWeg)
            w.schedule.clear();
    } else {
        platform::restoreCursors();
        // The size and the schedule or rating it was looked up with; where
        // one of them is missing, the message says which instead of showing
        // an empty part.
        const QString groesse = ansi.trimmed();
        QString text;
        if (!groesse.isEmpty() && !standard.isEmpty())
            text = fields::MitArgumenten(fields::DbSprachText(1118), {standard + QStringLiteral("/DN ") + groesse});
        else if (!standard.isEmpty())
            text = fields::MitArgumenten(fields::DbSprachText(1307), {standard});
        else if (!groesse.isEmpty())
            text = fields::MitArgumenten(fields::DbSprachText(1308), {groesse});
        else
            text = fields::DbSprachText(1309);
        platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0);
    }
}

bool RohrdatenVollstaendig(const positions::Position& pos)
{
    // Rows 0 to 7 are the pipe's fields. The first empty one stops the check with one error
    // message.
    for (int zeile = 0; zeile <= 7; ++zeile)
        if (zelle(pos, Tabelle::Rohr, zeile).isEmpty()) {
            platform::restoreCursors();
            platform::messageDlg(fields::Meldungen(207, 208), platform::MsgKind::Error, platform::mbOK, 0);
            return false;
        }
    return true;
}

// ---- Travel, seat bore, stem diameter --------------------------------------

void UebernehmeHub(positions::Position& pos)
{
    Rechenzellen& z = pos.Zellen();
    // Micro valves always propose 7.5 mm.
    double hub = 7.5;
    if (!pos.Mikroventil) {
        const QString reihe_ = QString::number(z.BaureiheNr);
        const Reihe t = reihe("HUB", "TYP", "KVS", "HUB", reihe_);
        // A series without HUB rows leaves travel untouched.
        if (t.werte.empty())
            return;
        const double kvs = fields::ParseFloatText(KvsText(pos));
        // Travel comes from the first row whose Kvs is at least the valve's; beyond the table the
        // last row is used. Example: keys 1, 4 and 10 with Kvs 5 select the row of 10.
        const auto i = std::find_if(t.schluessel.begin(), t.schluessel.end(), [kvs](double k) { return k >= kvs; });
        hub = i == t.schluessel.end() ? t.werte.back() : t.werte[std::size_t(i - t.schluessel.begin())];
    }
    hub = ausMm(pos, hub, pos.travel_ui);
    positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    if (Uebernehmen(pos, 4, v1.Zelle(1, 9).isEmpty(), !gleich(z.Hub, hub), Frage(241, 243, 11700))) {
        z.Hub = hub;
        v1.SetzeZelle(1, 9, fields::CompactFloatText(hub));
    }
}

double PNDruck(positions::Position& pos)
{
    // bar(a) is the first unit of the pressure lists.
    double hoechster = 0;
    // Entries 1 to 3 of p1 are converted to the first unit of the pressure list. Starting from
    // entry 1 rather than from 0 lets all-negative values still give their highest.
    for (int c = 1; c <= 3; ++c) {
        double p = pos.p1[c];
        fields::ConvertUnit(pos, QStringLiteral("p"), p, fields::UnitTablePressure, pos.p1_ui, pos.Einheitenoffset, c);
        if (c == 1 || p > hoechster)
            hoechster = p;
    }
    return hoechster;
}

void UebernehmeSitz(positions::Position& pos)
{
    Rechenzellen& z = pos.Zellen();
    const QString pn = PNText(pos);
    // Without a rating text, the highest inlet pressure stands in for it.
    const double druck = pn.trimmed().isEmpty() ? PNDruck(pos) : fields::ParseFloatText(pn);
    // Above 40 the VQB seat table is used. Micro valves always use VQA, and series VQB always uses
    // its own table.
    QString typ = druck > 40 ? QStringLiteral("VQB") : QStringLiteral("VQA");
    if (pos.Mikroventil)
        typ = QStringLiteral("VQA");
    else if (z.BaureiheNr == kVQB)
        typ = QStringLiteral("VQB");
    const double kvs = fields::ParseFloatText(KvsText(pos));
    std::optional<double> sitz =
        nachLetzterDarunter(reihe("SB1", "TYP", "KVS", "SB", typ), kvs);
    // Micro valves override the table above Kvs 0.3 (4 mm) and above 0.5 (10 mm).
    if (pos.Mikroventil) {
        if (kvs > 0.5)
            sitz = 10.0;
        else if (kvs > 0.3)
            sitz = 4.0;
    }
    if (!sitz)
        return;
    // Example: a table seat of 400 with Kvs 3000 is raised to 500.
    if (*sitz > 300 && *sitz < 500 && kvs > 2999)
        sitz = 500.0;
    const double wert = ausMm(pos, *sitz, pos.sb_ui);
    positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    if (Uebernehmen(pos, 3, v1.Zelle(1, 10).isEmpty(), !gleich(z.Sitz, wert), Frage(244, 246, 11750))) {
        z.Sitz = wert;
        v1.SetzeZelle(1, 10, fields::CompactFloatText(wert));
    }
}

void UebernehmeKd(positions::Position& pos)
{
    // Micro valves propose 4 mm. Other series look the plug diameter up in the KD rows by DN.
    std::optional<double> kd = 4.0;
    if (!pos.Mikroventil) {
        const QString reihe_ = QString::number(pos.Zellen().BaureiheNr);
        kd = nachLetzterDarunter(reihe("KD", "BAUREIHE", "DN", "KD", reihe_),
                                 fields::ParseFloatText(DNText(pos)));
    }
    if (!kd)
        return;
    const double wert = ausMm(pos, *kd, pos.kd_ui);
    // The value is held in the file data, not in the calculation cells.
    double& sd = pos.Dateidaten.sd;
    positions::Gitter& v2 = pos.Tab(Tabelle::Ventil2);
    if (Uebernehmen(pos, 5, v2.Zelle(1, 0).isEmpty(), !gleich(sd, wert), Frage(269, 271, 11800))) {
        sd = wert;
        v2.SetzeZelle(1, 0, fields::CompactFloatText(wert));
    }
}

// ---- Packing, leakage class, bonnet -----------------------------------------

void SetzePackungVorgabe(positions::Position& pos)
{
    positions::Gitter& v2 = pos.Tab(Tabelle::Ventil2);
    // A packing that was entered is never replaced, and no question is asked.
    if (!v2.Zelle(1, 1).isEmpty())
        return;
    const int reihe_ = pos.Zellen().BaureiheNr;
    QString packung = QStringLiteral("PTFE");
    double reibung = 3.2;
    // Only series VQA and VQB get a default. VQB takes graphite with friction 10 for a highest
    // inlet temperature above 220 and up to 350.
    if (reihe_ == kVQA) {
        reibung = 1.6;
    } else if (reihe_ == kVQB) {
        const double t = HoleMaxEintrittsTemperatur(pos);
        if (t > 220 && t <= 350) {
            packung = QStringLiteral("Graphit");
            reibung = 10.0;
        }
    } else {
        return;
    }
    positions::Dateiwerte& w = pos.Dateidaten;
    w.packing_v = packung;
    w.reibung[0] = reibung;
    // The cell shows the packing text followed by its friction in brackets.
    v2.SetzeZelle(1, 1,
                  codeText(fields::Codeliste::STOPFB, packung) + QStringLiteral(" (") + fields::KurzZahlText(reibung)
                      + u')');
}

void SetzeLeckklasse(positions::Position& pos)
{
    positions::Dateiwerte& w = pos.Dateidaten;
    QString klasse = QStringLiteral("IV");
    // Unbalanced valves take the class from the seat sealing, and graphite balanced valves take
    // III. Everything else keeps IV.
    if (w.balanced_v == u"ohne") {
        switch (SitzdichtungVon(w.sealing_v)) {
        case Sitzdichtung::Weich:
            klasse = QStringLiteral("VI");
            break;
        case Sitzdichtung::Eingeschliffen:
            // Lapped seats below DN 100 take IV-S2; larger ones take IV-S1.
            klasse = fields::ParseFloatText(DNText(pos)) < 100 ? QStringLiteral("IV-S2") : QStringLiteral("IV-S1");
            break;
        default:
            break;
        }
    } else if (w.balanced_v == u"Graphit") {
        klasse = QStringLiteral("III");
    }
    positions::Gitter& v2 = pos.Tab(Tabelle::Ventil2);
    if (Uebernehmen(pos, 14, v2.Zelle(1, 4).isEmpty(), w.leakage_v != klasse, Frage(272, 274, 11850))) {
        w.leakage_v = klasse;
        v2.SetzeZelle(1, 4, codeText(fields::Codeliste::LECKKL, klasse));
    }
}

void SetzeOberteil(positions::Position& pos)
{
    positions::Dateiwerte& w = pos.Dateidaten;
    positions::Gitter& v2 = pos.Tab(Tabelle::Ventil2);
    // Series VQA counts as hot above 220; the others count as hot above 350.
    const double grenze = pos.Zellen().BaureiheNr == kVQA ? 220 : 350;
    const double hoechste = HoleMaxEintrittsTemperatur(pos);
    const bool heiss = hoechste > grenze;
    const bool kalt = HoleMinEintrittsTemperatur(pos) < -10;
    int& modus = pos.Uebernahmemodi[17];
    QString& oberteil = w.bonnet_v;
    // An empty cell takes the proposal outright and sets the item's mode to 2.
    if (v2.Zelle(1, 5).isEmpty()) {
        modus = 2;
        oberteil = heiss || kalt ? QStringLiteral("Isoteil") : QStringLiteral("standard");
    } else if (oberteil == u"standard") {
        // A standard bonnet turns into Isoteil when the valve is cold, hotter than 350, or hot
        // without graphite packing. Example: VQA at 300 with graphite packing keeps the standard
        // bonnet.
        if ((heiss || kalt) && (kalt || hoechste > 350 || w.packing_v != u"Graphit"))
            oberteil = QStringLiteral("Isoteil");
    } else if (oberteil == u"Isoteil" && !heiss && !kalt) {
        // Asked once a run: the item keeps its answer as "never" after.
        bool standard = modus == 2;
        // With mode 2 the bonnet returns to standard without a question. Either way the mode
        // becomes 0, so the question comes only once.
        if (modus == 1)
            standard = FrageNimmtVorschlag(Frage(595, 599, 0));
        if (standard)
            oberteil = QStringLiteral("standard");
        modus = 0;
    }
    QString text;
    if (!oberteil.isEmpty())
        fields::TextOfCode(QLatin1String(fields::Codeliste::OTEIL), oberteil, text);
    // A code without list text leaves the cell as it was.
    if (!text.isEmpty())
        v2.SetzeZelle(1, 5, text);
}

bool GleicheZahl(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed())
        return true;
    double x = 0, y = 0;
    // Each text may use a point or a comma as its decimal sign, so "1,5" and "1.5" count as equal.
    // Texts that cannot be read count as different unless their trimmed texts match.
    const auto lesbar = [](const QString& t, double& v) {
        return fields::TextToFloat(t.trimmed(), u'.', v) || fields::TextToFloat(t.trimmed(), u',', v);
    };
    return lesbar(a, x) && lesbar(b, y) && x == y;
}

} // namespace valves
