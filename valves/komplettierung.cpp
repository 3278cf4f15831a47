#include "valves/komplettierung.h"

#include "valves/druckstufen.h"
#include "valves/drucktemp.h"
#include "valves/faelle.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"
#include "valves/uebernahme.h"
#include "valves/ventil.h"
#include "valves/ventillisten.h"
#include "valves/ventilposition.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "positions/position.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace valves {

namespace {

using positions::Tabelle;

constexpr double kMmZollFaktor = 0.03937;

// The text shown when neither a rating nor a material was given and no
// material holds the operating data.
constexpr int kTextKeinWerkstoff = 1143;

// The built-in body materials, searched from the first row: a number takes
// the name of its first row, so the last three rows are never reached.
// Number 4 is the stainless casting of the rating tables (WN 1.4581, rated
// alike, is one of its spellings there).
struct Werkstoff {
    int nummer;
    const char* name;
};
constexpr std::array<Werkstoff, 23> kWerkstoffe{{
    {3, "WN 1.0619"},  {8, "WN 1.0460"},  {7, "WN 1.4571"},   {4, "WN 1.4408"},  {1, "EN-JL1040"},
    {2, "EN-JS1049"},  {5, "WN 1.1138"},  {6, "WN 1.4308"},   {13, "WN 1.4404"}, {14, "WN 1.7357"},
    {15, "WN 1.7706"}, {20, "CC491K"},    {12, "A126 B"},     {9, "A216 WCC"},   {16, "A217 WC6"},
    {10, "A351 CF8M"}, {11, "FC 250"},    {17, "A352 LCB"},   {18, "A217 WC6"},  {19, "A351 CF8"},
    {1, "WN 0.6025"},  {2, "WN 0.7043"},  {9, "A216 WCB"},
}};

// The order in which the selection tries materials: cast iron first, then
// the steels, the stainless grades, the ANSI grades and bronze.
constexpr std::array<int, 17> kProbefolge{1, 2, 3, 5, 14, 15, 6, 4, 8, 7, 12, 9, 17, 18, 19, 10, 20};

QString codeText(const char* liste, const QString& code)
{
    QString text;
    if (!code.isEmpty())
        fields::TextOfCode(QLatin1String(liste), code, text);
    return text.isEmpty() ? code : text;
}

// "text (value)" as the friction rows show a part with its value.
QString mitWert(const char* liste, const QString& code, const QString& wert)
{
    return codeText(liste, code) + QStringLiteral(" (") + wert + u')';
}

// Names compare without blanks, letter case and a leading "WN".
QString schluessel(const QString& name)
{
    QString s = name.toLower();
    s.remove(u' ');
    if (s.startsWith(QStringLiteral("wn")))
        s.remove(0, 2);
    return s;
}

// A proposal from a list table (code column and TEXT): its smallest entry
// not below `mindestens`.
struct Vorschlag {
    QString code, text;
    bool gefunden = false;
};
// A list table's codes and texts sorted by the code's number, and the
// numbers.
struct Liste {
    QStringList codes, texte;
    std::vector<double> zahlen;
};
Liste listeLesen(const QString& tabelle, const QString& spalte)
{
    Liste l;
    QStringList leer;
    fields::SpalteMitTextLaden(tabelle, spalte, l.codes, l.texte);
    for (qsizetype i = 0; i < l.codes.size(); ++i)
        leer << QString();
    fields::SortParallelListsNumeric(l.codes, l.texte, leer);
    for (const QString& code : l.codes)
        l.zahlen.push_back(fields::ParseFloatText(code));
    return l;
}

// Every sizing asks for the same two lists: they are kept while the
// reference database stays as it was, per decimal sign (the codes' texts
// and their reading follow it).
Liste sortierteListe(const QString& tabelle, const QString& spalte)
{
    static fields::ReferenzMerker<std::tuple<QString, QString, QChar>, Liste> gemerkt;
    return gemerkt.Holen({tabelle, spalte, fields::DecimalSeparator()}, [&] { return listeLesen(tabelle, spalte); });
}

Vorschlag ausListe(const QString& tabelle, const QString& spalte, double mindestens)
{
    const Liste l = sortierteListe(tabelle, spalte);
    for (qsizetype i = 0; i < l.codes.size(); ++i)
        if (l.zahlen[std::size_t(i)] >= mindestens)
            return {l.codes[i], l.texte[i], true};
    return {};
}

// The nominal size from a list (item 0): the smallest listed size not below
// the required one; none listed: the required size itself, in inches when
// the row shows inch sizes.
void nennweite(positions::Position& pos, const QString& liste, bool zoll)
{
    Vorschlag v = ausListe(liste, QStringLiteral("DN"), pos.MinNennweite);
    if (!v.gefunden) {
        v.code = fields::FloatToDisplayText(pos.MinNennweite);
        v.text = zoll ? fields::FloatToDisplayText(pos.MinNennweite * kMmZollFaktor) + u'"' : v.code;
    }
    positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    if (Uebernehmen(pos, 0, v1.Zelle(1, 2).isEmpty(), !GleicheZahl(DNText(pos), v.code), Frage(31, 33, 11350))) {
        pos.Dateidaten.dn_v = v.code;
        v1.SetzeZelle(1, 2, v.text);
    }
}

// The Kvs from a list (item 2): the smallest listed Kvs not below the
// largest required Kv times the safety factor; none listed: that product
// times `sonst`.
void kvs(positions::Position& pos, const QString& liste, int zeile, double sonst)
{
    Rechenzellen& z = pos.Zellen();
    const bool cv = pos.kvs_ui != 0;
    const double noetig = z.MaxKv * pos.Sicherheitsfaktor;
    Vorschlag v = ausListe(liste, QStringLiteral("KVS"), noetig);
    if (!v.gefunden) {
        const double wert = noetig * sonst;
        v.code = fields::FloatToDisplayText(wert);
        v.text = fields::FormatiereSignifikant(cv ? wert * fields::KvCvFaktor : wert);
    }
    // The question names the coefficient the row shows: Cv beside Cv values.
    Uebernahmefrage frage = Frage(28, 30, 11450);
    const QString kvsName = fields::Text(fields::Texte().Datenblatt, 32);
    const QString cvName = fields::Text(fields::Texte().Datenblatt, 33);
    if (cv && !kvsName.isEmpty() && !cvName.isEmpty())
        frage.text.replace(kvsName, cvName);
    positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    if (Uebernehmen(pos, 2, v1.Zelle(1, zeile).isEmpty(), !GleicheZahl(KvsText(pos), v.code), frage)) {
        pos.Dateidaten.kvs_v = v.code;
        z.KvsText = v.code;
        v1.SetzeZelle(1, zeile, v.text);
    }
}

// An empty code gets its default, the row shows it.
void vorgabe(positions::Position& pos, QString& code, const char* liste, int zeile, const char* wert)
{
    if (!code.isEmpty())
        return;
    code = QLatin1String(wert);
    if (zeile >= 0)
        pos.Tab(Tabelle::Ventil1).SetzeZelle(1, zeile, codeText(liste, code));
}

int ersteZulaessigeStufe(TDruckTemp& r)
{
    for (int s = 0; s < kStufenDin; ++s)
        if (r.StufeZulaessig(s, r.RahmenWerkstoff))
            return s;
    return -1;
}

// `katalog`: the catalog valve, whose article code names size, rating and
// material; the rest is proposed as for a valve of free entry.
void standardventil(positions::Position& pos, bool katalog)
{
    Rechenzellen& z = pos.Zellen();
    positions::Dateiwerte& w = pos.Dateidaten;
    positions::Gitter& v2 = pos.Tab(Tabelle::Ventil2);

    if (!katalog) {
        nennweite(pos, pos.dn_ui == 0 ? QStringLiteral("DNDIN1") : QStringLiteral("DNANSI"), pos.dn_ui != 0);
        ChooseBodyMaterial(pos, fields::Codelisten.Kennungen.size() > std::size_t(fields::kListeWERKS)
                                    ? fields::Codelisten.Kennungen[std::size_t(fields::kListeWERKS)]
                                    : QStringList());
    }
    kvs(pos, pos.kvs_ui == 0 ? QStringLiteral("KVSDIN1") : QStringLiteral("KVSANSI"), 6, 1.0);

    // Series and plug kind.
    SetzeBaureiheVorgabe(pos);
    pos.KegelArt = fields::ParseFloatText(KvsText(pos)) > (z.BaureiheNr == kVQA ? 16 : 4) ? QStringLiteral("vp")
                                                                                        : QStringLiteral("pb");
    UebernehmeHub(pos);
    UebernehmeSitz(pos);
    vorgabe(pos, w.fdirection_v, fields::Codeliste::FLR, 8, "FTO");
    vorgabe(pos, w.noisred_v, fields::Codeliste::ST, 5, "-");
    vorgabe(pos, w.charact_v, fields::Codeliste::KL, 7, "glp");
    UebernehmeKd(pos);
    SetzePackungVorgabe(pos);
    if (v2.Zelle(1, 2).isEmpty()) {
        w.sealing_v = QStringLiteral("metallisch");
        w.reibung[1] = 2.0;
        v2.SetzeZelle(1, 2, mitWert(fields::Codeliste::DICHTK, w.sealing_v, fields::KurzZahlText(2.0)));
    }
    if (v2.Zelle(1, 3).isEmpty()) {
        w.balanced_v = QStringLiteral("ohne");
        w.reibung[2] = 0;
        v2.SetzeZelle(1, 3, mitWert(fields::Codeliste::DRENTL, w.balanced_v, fields::KurzZahlTextPositiv(0)));
    }
    // With the secondary valve data taken always or after a message, the
    // packing and balancing friction follow their parts again.
    if (fields::Optionen().Kategoriemodus[1] == 1 || fields::Optionen().Kategoriemodus[1] == 2) {
        w.reibung[0] = -w.reibung[0];
        w.reibung[2] = -w.reibung[2];
    }
    SetzeReibwerteVorgabe(pos);
    SetzeLeckklasse(pos);
    SetzeOberteil(pos);
    // No bellows area and force here: the actuator sizing alone reads them,
    // and it sets them from the series, PN, DN and travel before each of
    // its calls (SetzeAntriebsKennungen), so the record keeps none.
}

// The default auxiliary-energy pressure difference in bar by DN and
// application range (-1 none, 0 the first).
double hilfsdruckVorgabe(double dn, int einsatzbereich)
{
    if (einsatzbereich <= 0)
        return dn > 250 ? 0.5 : dn > 150 ? 0.8 : dn > 125 ? 1.0 : 1.2;
    return dn > 150 ? 0.6 : dn > 100 ? 0.5 : 0.4;
}

void regler(positions::Position& pos)
{
    Rechenzellen& z = pos.Zellen();
    positions::Dateiwerte& w = pos.Dateidaten;
    positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    const QString& bauart = pos.Ventilbauart;
    const ReglerZeilen rz = ReglerZeilenVon(bauart, z.Ausfallart, z.AntriebBauform);

    QString kvsListe;
    fields::KvsListName(pos, kvsListe);
    kvs(pos, kvsListe, rz.kvs, 1.0001);
    // A small regulator is sized at a DN no smaller than its Kvs.
    const double wert = fields::ParseFloatText(KvsText(pos));
    if (pos.MinNennweite < 80 && wert <= 80 && wert > pos.MinNennweite)
        pos.MinNennweite = wert;
    QString dnListe;
    DnListName(bauart, pos.dn_ui, dnListe);
    nennweite(pos, dnListe, pos.dn_ui == 1 || pos.dn_ui == 3);

    QString werkstoffListe;
    MaterialListName(bauart, pos.pn_ui, werkstoffListe);
    QStringList codes, folge;
    fields::ZweiSpaltenLaden(werkstoffListe, QStringLiteral("WERKS"), QStringLiteral("FOLGE"), codes, folge);
    ChooseBodyMaterial(pos, codes);

    if (bauart == u"ROHF" || bauart == u"R7450")
        vorgabe(pos, w.noisred_v, fields::Codeliste::ST, rz.stroemungsteiler, "-");
    if (bauart == u"ROHF") {
        const fields::Textgruppe& auswahl = fields::Texte().Auswahl;
        if (rz.wirkweise >= 0 && v1.Zelle(1, rz.wirkweise).isEmpty()) {
            z.Ausfallart = QStringLiteral("direkt");
            v1.SetzeZelle(1, rz.wirkweise, fields::Text(auswahl, 34));
        }
        if (rz.antrieb >= 0 && v1.Zelle(1, rz.antrieb).isEmpty()) {
            w.sorAct = true;
            v1.SetzeZelle(1, rz.antrieb, fields::Text(auswahl, 39));
        }
    }

    if (z.Ausfallart == u"hilfsg" && rz.mindp >= 0) {
        double druck = hilfsdruckVorgabe(fields::ParseFloatText(DNText(pos)), pos.EinsatzbereichIndex);
        const QStringList& einheiten = fields::UnitLists.at(pos.Einheitensystem == u"SI" ? 23 : 24);
        const int bar = std::max(0, int(einheiten.indexOf(QStringLiteral("bar"))));
        fields::ConvertUnit(pos, QStringLiteral("p"), druck, fields::UnitTableDp, bar, z.hilfsdruck_ui, 1);
        if (Uebernehmen(pos, 15, v1.Zelle(1, rz.mindp).isEmpty(),
                        fields::FormatiereZweiDezimal(z.Hilfsdruck) != fields::FormatiereZweiDezimal(druck),
                        Frage(568, 571, 0))) {
            z.Hilfsdruck = druck;
            v1.SetzeZelle(1, rz.mindp, fields::FormatiereZweiDezimal(druck));
        }
    }

    z.BaureiheNr = kVQA;
    SetzeVentilArtCode(pos);
    z.Sitz = 0;
    w.fdirection_v = QStringLiteral("FTO");
    w.charact_v = QStringLiteral("glp");
    // A regulator shows no travel or seat bore; their units become the
    // calculation's, mm (in US units the second of the length list).
    const QStringList& laengen = fields::UnitLists.at(pos.Einheitensystem == u"SI" ? 36 : 37);
    pos.travel_ui = pos.sb_ui = std::max(0, int(laengen.indexOf(QStringLiteral("mm"))));
}

} // namespace

QString Werkstoffname(int nummer)
{
    for (const Werkstoff& w : kWerkstoffe)
        if (w.nummer == nummer)
            return QLatin1String(w.name);
    return {};
}

void TakeOverSelectedValve(positions::Position& pos)
{
    SetzeMaxKv(pos.Zellen());
    const TVentil* ventil = VentilVon(pos);
    if (ventil && ventil->IstKatalogventil()) {
        if (pos.Ventilbauart == u"STD")
            standardventil(pos, true);
        return;
    }
    if (pos.Katalog != u"Frei")
        return;
    if (pos.Ventilbauart == u"STD")
        standardventil(pos, false);
    else if (IstRegler(pos.Ventilbauart))
        regler(pos);
}

void ChooseBodyMaterial(positions::Position& pos, const QStringList& codes)
{
    // A field without a take-over choice keeps like "never".
    const int wahl = std::max(0, pos.Uebernahmemodi[1]);
    const bool ansi = pos.pn_ui != 0;
    const positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    const QString zelleWerkstoff = v1.Zelle(1, 4);
    const QString zellePN = v1.Zelle(1, 3);

    TDruckTemp& r = DruckTemp();
    r.SetzeDruckTempNorm(ansi);
    r.SetzeDruckTempRahmen(pos, zelleWerkstoff, QString());
    int stufe = r.RahmenStufe;
    QString name = zelleWerkstoff;
    bool zulaessig = r.StufeZulaessig(stufe, r.RahmenWerkstoff);
    if (zulaessig && wahl != 2)
        return;

    if (wahl != 0 || r.RahmenWerkstoff < 0) {
        zulaessig = false;
        for (int nummer : kProbefolge) {
            if (!codes.contains(QString::number(nummer)))
                continue;
            const QString kandidat = Werkstoffname(nummer);
            r.WaehleWerkstoff(kandidat);
            if (r.RahmenWerkstoff < 0)
                continue;
            name = kandidat;
            if (stufe < 0 || wahl != 0)
                stufe = ersteZulaessigeStufe(r);
            if (r.StufeZulaessig(stufe, r.RahmenWerkstoff)) {
                zulaessig = true;
                break;
            }
        }
    }
    if (!zulaessig) {
        // The entered material at whatever stage admits it.
        if (!zelleWerkstoff.isEmpty()) {
            r.WaehleWerkstoff(zelleWerkstoff);
            name = zelleWerkstoff;
            stufe = -1;
        }
        if (r.RahmenWerkstoff >= 0) {
            stufe = ersteZulaessigeStufe(r);
            zulaessig = stufe >= 0;
        }
    }

    if (!zulaessig) {
        const QString text = zelleWerkstoff.isEmpty() && zellePN.isEmpty()
                                 ? fields::DbSprachText(kTextKeinWerkstoff)
                                 : fields::MitArgumenten(fields::DbSprachText(1117),
                                                 {zelleWerkstoff, v1.Zelle(0, 3) + u' ' + zellePN});
        platform::restoreCursors();
        platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0);
        return;
    }

    // PN 10 is never proposed: the DIN set starts at PN 16.
    if (!ansi && stufe == 0)
        stufe = 1;
    // "WN" (Werkstoffnummer) stays only where the language writes it.
    // The blank after it goes too: the readers drop it, so a name stored
    // with it would not save again as it was read.
    if (name.startsWith(QStringLiteral("WN")) && !fields::DbSprachText(1060).startsWith(QStringLiteral("\"WN")))
        name = name.mid(2).trimmed();
    const QString pnCode = QString::number(StufenPN(stufe, ansi));
    const QString pnText = QString::number(StufenNennwert(stufe, ansi));
    const bool gleicherWerkstoff = schluessel(zelleWerkstoff) == schluessel(name);
    const bool verschieden = (!zellePN.isEmpty() && zellePN.trimmed() != pnText) || !gleicherWerkstoff;
    const bool leer = zelleWerkstoff.isEmpty() || (zellePN.isEmpty() && gleicherWerkstoff);
    if (!verschieden && !leer)
        return;
    if (!Uebernehmen(pos, 1, leer, verschieden, Frage(25, 27, 11400)))
        return;
    positions::Gitter& ventil1 = pos.Tab(Tabelle::Ventil1);
    positions::Dateiwerte& w = pos.Dateidaten;
    w.pn_v = pnCode;
    ventil1.SetzeZelle(1, 3, pnText);
    QString code;
    fields::CodeOfText(QLatin1String(fields::Codeliste::WERKS), name, code);
    w.bodymat_v = code.isEmpty() ? name : code;
    ventil1.SetzeZelle(1, 4, name);
}

void SetzeBaureiheVorgabe(positions::Position& pos)
{
    pos.Zellen().BaureiheNr = BaureiheVorgabe(PNText(pos), DNText(pos), KvsText(pos), pos.Dateidaten.type_v);
}

void SetzeReibwerteVorgabe(positions::Position& pos)
{
    positions::Dateiwerte& w = pos.Dateidaten;
    positions::Gitter& v2 = pos.Tab(Tabelle::Ventil2);
    const int reihe = pos.Zellen().BaureiheNr;

    double& packung = w.reibung[0];
    if (!(packung > 0)) {
        if (w.packing_v == u"PTFE")
            packung = 3.2;
        else if (w.packing_v == u"Graphit")
            packung = 10.0;
        else if (packung == 0)
            packung = 3.2;
        if (packung < 0)
            packung = -packung;
        else if (reihe == kVQA)
            packung /= 2;
        if (packung != 0)
            v2.SetzeZelle(1, 1, mitWert(fields::Codeliste::STOPFB, w.packing_v, fields::KurzZahlText(packung)));
    }

    double& sitz = w.reibung[1];
    if (sitz == 0) {
        switch (SitzdichtungVon(w.sealing_v)) {
        case Sitzdichtung::Metallisch:
            sitz = 2.0;
            break;
        case Sitzdichtung::Weich:
            sitz = 0.3;
            break;
        case Sitzdichtung::Eingeschliffen:
            sitz = 20.0;
            break;
        case Sitzdichtung::Andere:
            break;
        }
        if (sitz != 0)
            v2.SetzeZelle(1, 2, mitWert(fields::Codeliste::DICHTK, w.sealing_v, fields::KurzZahlText(sitz)));
    }

    double& entlastung = w.reibung[2];
    if (!(entlastung > 0)) {
        const bool vqb = reihe == kVQB;
        if (w.balanced_v == u"PTFE")
            entlastung = vqb ? 3.0 : 1.0;
        else if (w.balanced_v == u"Graphit")
            entlastung = vqb ? 10.0 : 3.0;
        if (entlastung < 0)
            entlastung = -entlastung;
        if (entlastung != 0)
            v2.SetzeZelle(1, 3,
                          mitWert(fields::Codeliste::DRENTL, w.balanced_v, fields::KurzZahlTextPositiv(entlastung)));
    }
}

void SetzeVentilArtCode(positions::Position& pos)
{
    Rechenzellen& z = pos.Zellen();
    SetzeVentilArtCode(pos.Ventilbauart, z.AntriebBauform, fields::ParseFloatText(KvsText(pos)), z.VentilArtCode);
}

void SetzeKennlinieLinear(positions::Position& pos)
{
    if (const TVentil* ventil = VentilVon(pos); !ventil || !ventil->DatenInGittern())
        return;
    pos.Dateidaten.charact_v = QStringLiteral("lin");
    pos.Zellen().KennlinieText = pos.Dateidaten.charact_v;
    // Only the standard valve has a characteristic row.
    if (pos.Ventilbauart == u"STD")
        pos.Tab(Tabelle::Ventil1).SetzeZelle(1, 7, codeText(fields::Codeliste::KL, pos.Dateidaten.charact_v));
}

} // namespace valves
