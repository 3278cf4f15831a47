// The selection of a field-object valve from the reference tables, between
// two sizing passes: nominal size, pressure rating with a body material
// rated for the operating temperature, Kvs and pipe sizes, and for the
// standard valve seat bore, travel, plug diameter and the trim defaults.
// Every value is proposed through its field's program setter, so a value
// the user made his own stays.
#include "valves/drucktemp.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "positions/position.h"

#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/felder_quellen.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace valves {

using namespace fields;

namespace {

// Kv per mm² of nominal size a valve of each type passes fully open (by the
// list index of the valve-type field); a type's Kvs above this times DN²
// needs a larger size. Without a type the selection assumes the largest.
constexpr double kKvJeDN2[] = {0.0167, 0.0167, 0.016,  0.0719, 0.05334, 0.0382, 0.0889,
                               0.0385, 0.056,  0.041,  0.0383, 0.0383,  0.0889};
constexpr double kKvJeDN2OhneTyp = 0.09;

// The warning when no body material holds the pressure at the temperature:
// this prefix, then the material field's name. The prefix is the same in
// every language.
constexpr const char* kPruefePN = "Check PN/";

// Packing: index 0 (PTFE) up to this temperature, index 1 (graphite) up to
// the next; above that the packing stays as chosen.
constexpr double kPackung0BisGradC = 220;
constexpr double kPackung1BisGradC = 350;

// Pipe-wall defaults of the standard steel pipe: sound speed (m/s) and
// density (kg/m³).
constexpr double kStahlSchallgeschw = 5100;
constexpr double kStahlDichte = 7800;

int einheit(const TPosFeld* f)
{
    return f && f->Begleitfeld ? f->Begleitfeld->ListenIndex : 0;
}

QString listenabfrage(TPosFeld* f)
{
    QString sql;
    if (f && f->Listenabfrage)
        f->Listenabfrage(f, sql);
    return sql;
}

// The part of a list query from its first `wort` on, at most `laenge`
// characters (the word compared as written); without the word, from the
// start.
QString abWort(const QString& sql, const QString& wort, int laenge)
{
    const qsizetype i = sql.indexOf(wort);
    return sql.mid(i < 0 ? 0 : i, laenge);
}

QString zahlText(double x)
{
    return FormatiereSQLZahl(x);
}

// A text column compared with a key in the query's own quoting.
QString gleich(const char* spalte, const QString& text)
{
    return QStringLiteral("(%1=\"").arg(QLatin1String(spalte)) + text + QStringLiteral("\")");
}

double alsZahl(const platform::Variant& v)
{
    return v.isNumber() ? v.toDouble() : ParseFloatText(VariantText(v));
}

// The first value of the query's first row; none when there is no row or
// the value is Null.
std::optional<double> einzelwert(const QString& sql)
{
    platform::Variant v;
    HoleEinzelwert(sql, 0, v);
    if (v.isEmpty() || v.isNull())
        return std::nullopt;
    return alsZahl(v);
}

// Where `t` lies among the rising temperatures of the rating columns: the
// column i at or above it and the fraction (t - t[i]) / (t[i] - t[i-1]),
// from -1 to 0, back towards column i-1. None when t lies outside the
// columns. At or below the first column there is nothing to interpolate
// with: a temperature equal to it is rated by that column alone (fraction
// 0), a lower one lies outside.
struct Spaltenlage {
    int spalte = 0;
    double anteil = 0;
};
std::optional<Spaltenlage> spaltenlage(const std::vector<double>& temp, double t)
{
    const int n = int(temp.size());
    if (n == 0)
        return std::nullopt;
    int i = 0;
    if (t >= 0) {
        while (i < n - 1 && temp[std::size_t(i)] < t)
            ++i;
        if (temp[std::size_t(i)] < t)
            return std::nullopt;
        if (i == 0)
            return temp[0] == t ? std::optional<Spaltenlage>(Spaltenlage{0, 0}) : std::nullopt;
    } else {
        i = n - 1;
        while (i > 0 && !(temp[std::size_t(i)] < t))
            --i;
        if (temp[std::size_t(i)] > t)
            return std::nullopt;
        ++i;
        if (i >= n) // the whole table below t
            return std::nullopt;
    }
    const double ti = temp[std::size_t(i)];
    return Spaltenlage{i, (t - ti) / (ti - temp[std::size_t(i - 1)])};
}

// The value of field `index` of the current record for a rating.
double rating(platform::DAORecordset& rs, int index)
{
    QString text;
    FeldTextLesen(rs, index, text);
    return ZahlOderSperrwert(text);
}

} // namespace

double ZahlOderSperrwert(const QString& text)
{
    const QChar sep = DecimalSeparator();
    double x = 0;
    if (!TextToFloat(text, sep, x) && !TextToFloat(text, sep == u',' ? QChar(u'.') : QChar(u','), x))
        return -9e9;
    return x == 0 ? -9e9 : x;
}

void TVentilKern::KernKVS(TPosFeld*, QString& sql)
{
    sql = einheit(KVs) == 1 ? QStringLiteral("SELECT DISTINCT CVS FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND ")
                            : QStringLiteral("SELECT DISTINCT KVS FROM KVS_HUB b WHERE ");
    if (!VTyp.isEmpty()) {
        if (sql.contains(u"KVSDIN"))
            sql += gleich("Feld1", VTyp) + QStringLiteral(" AND ");
        sql += gleich("VTYP", VTyp);
    } else {
        sql += QStringLiteral(" TRUE");
    }
    if (DN && DN->Wert != 0)
        sql += QStringLiteral(" AND (DN=") + zahlText(DN->Wert) + u')';
}

void TVentilKern::PN_Werkstoff(TPosFeld*, const QString& tabelle, QString& werkstoff, double& pn,
                               const QString& bedingung)
{
    werkstoff.clear();
    pn = 0;
    positions::Position& pos = Fenster().Position();
    // Cold service is rated at its coldest case.
    double t = HoleMaxEintrittsTemperatur(pos);
    if (!(t > 20))
        t = HoleMinEintrittsTemperatur(pos);
    try {
        // The temperatures of the rating columns; the columns after the last
        // one are Null.
        std::vector<double> temperaturen;
        {
            auto rs = RecordsetOeffnen(QStringLiteral("SELECT * FROM ") + tabelle +
                                       QStringLiteral(" WHERE WERKSTOFF = 'TEMPERATUR'"));
            if (!rs->GetEOF()) {
                const int n = rs->GetFields().GetCount();
                for (int i = 2; i < n; ++i) {
                    QString text;
                    if (!FeldTextLesen(*rs, i, text) || text.isEmpty())
                        break;
                    temperaturen.push_back(ParseFloatText(text));
                }
            }
            rs->Close();
        }
        const std::optional<Spaltenlage> lage = spaltenlage(temperaturen, t);
        if (!lage)
            return;
        const int i = lage->spalte;
        const double f = lage->anteil;
        auto rs = RecordsetOeffnen(QStringLiteral("SELECT * FROM ") + tabelle + u' ' + bedingung);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const double ri = rating(*rs, i + 2);
            // Straight between the two columns; a rating of the first column
            // alone when the temperature is that column's.
            const double beiT = i == 0 ? ri : ri * (f + 1) - rating(*rs, i + 1) * f;
            if (beiT < PNDruck)
                continue;
            pn = alsZahl(rs->GetCollect(platform::Variant(QStringLiteral("PN"))));
            werkstoff = VariantText(rs->GetCollect(platform::Variant(QStringLiteral("WERKSTOFF"))));
            break;
        }
        rs->Close();
    } catch (const platform::EDAOError&) {
        werkstoff.clear();
        pn = 0;
        platform::messageDlg(Meldungen(130, 132) + tabelle + DbMeldungsText(134), platform::MsgKind::Error,
                             platform::mbOK, 0);
    } catch (const VariantFehler&) {
        werkstoff.clear();
        pn = 0;
    }
}

namespace {

// The pressure the body must hold, the highest inlet pressure of the cases
// in bar, and the pressure rating and body material for it: the first
// rating row, among the ratings the type offers and the materials the
// valve allows, that holds the pressure at the temperature.
void WaehleDruckstufe(TVentilKern& k, positions::Position& pos)
{
    int hoechsterFall = 1;
    for (int fall = 2; fall <= 3; ++fall)
        if (pos.p1[fall] > pos.p1[hoechsterFall])
            hoechsterFall = fall;
    double druck = pos.p1[hoechsterFall];
    ConvertUnit(pos, QStringLiteral("p"), druck, UnitTablePressure, pos.p1_ui, pos.Einheitenoffset, hoechsterFall);
    k.PNDruck = druck;

    const QString pnListe = listenabfrage(k.PN);
    const qsizetype und = pnListe.indexOf(u"AND");
    const QString typBedingung = und < 0 ? QString() : pnListe.mid(und, 99);
    const QString tabelle = einheit(k.PN) != 0 ? QStringLiteral("DRTEANSI") : QStringLiteral("DRTEDIN");
    QStringList werkstoffe;
    const QStringList* kennungen = k.Werkstoff->Kennungsliste;
    for (int i : k.Werkstoff->Indexliste)
        if (kennungen && i >= 0 && i < kennungen->size())
            werkstoffe << u'"' + kennungen->at(i) + u'"';
    QString werkstoff;
    double pn = 0;
    // No material allowed: nothing can be rated (and the list would make no
    // query).
    if (!werkstoffe.isEmpty())
        k.PN_Werkstoff(k.Werkstoff, tabelle, werkstoff, pn,
                       QStringLiteral(",NPNTYP WHERE (PN = PNVAL) ") + typBedingung +
                           QStringLiteral(" AND (Werkstoff in (") + werkstoffe.join(u',') + QStringLiteral(") )"));
    if (pn != 0) {
        k.PN->Setz(pn);
        k.Werkstoff->SetzIndex(kennungen ? int(kennungen->indexOf(werkstoff)) : -1);
    } else {
        // Unless the user's own PN stands, the cases wait until the data
        // are fixed; the PN shown stays.
        const double wert = k.PN->Wert;
        const QString text = k.PN->Text;
        k.PN->Setz(0);
        if (k.PN->Wert == 0) {
            k.PN->Wert = wert;
            k.PN->Text = text;
            platform::messageDlg(QLatin1String(kPruefePN) +
                                     quellen::sprachText(quellen::feldEigenschaften(k.Werkstoff->Feldnummer).namenstext),
                                 platform::MsgKind::Warning, platform::mbOK, 0);
            pos.FallAktiv.fill(false);
        }
    }
}

// Kvs: the smallest the size offers for the required Kvs; else the smallest
// size at or above the one needed that offers it; else the required Kvs
// itself.
void WaehleKvs(TVentilKern& k, positions::Position& pos, Rechenzellen& z, double kvMax, double dnMin)
{
    const double kvsNoetig = kvMax * pos.Sicherheitsfaktor;
    const QString kvsGrenze = QStringLiteral(" AND (b.KVS>=") + zahlText(kvsNoetig) + u')';
    auto vonTeil = [](const QString& liste) {
        return liste.isEmpty() ? QStringLiteral("FROM KVSDIN b WHERE TRUE") : abWort(liste, QStringLiteral("FROM"), 999);
    };
    if (const auto kvs = einzelwert(QStringLiteral("SELECT b.KVS ") + vonTeil(listenabfrage(k.KVs)) + kvsGrenze)) {
        k.KVs->Setz(*kvs);
    } else {
        const double gewaehlt = k.DN->Wert;
        k.DN->Wert = 0;
        const QString ohneDN = listenabfrage(k.KVs);
        k.DN->Wert = gewaehlt;
        platform::Variant groessererKvs, groesse;
        HoleWerte(QStringLiteral("SELECT b.KVS,DN ") + vonTeil(ohneDN) + kvsGrenze + QStringLiteral("AND(DN>=") +
                      zahlText(dnMin) + QStringLiteral(") ORDER BY DN"),
                  {&groessererKvs, &groesse});
        if (!groessererKvs.isEmpty() && !groessererKvs.isNull()) {
            k.KVs->Setz(alsZahl(groessererKvs));
            k.DN->Setz(groesse.isEmpty() || groesse.isNull() ? 0 : alsZahl(groesse));
        } else {
            k.KVs->Setz(kvsNoetig);
        }
    }
    z.KvsText = FeldZahlText(k.KVs->Wert);
    pos.Uebernahmemodi[2] = (k.KVs->Feldflags & feldflag::Geschuetzt) ? 0 : 2;
}

} // namespace

void TVentilKern::Auswahl()
{
    if (!DN || !PN || !KVs || !Werkstoff)
        return;
    TVentilFenster& fenster = Fenster();
    positions::Position& pos = fenster.Position();
    Rechenzellen* zellen = fenster.ZellenDerPosition();
    Rechenzellen& z = zellen ? *zellen : pos.Zellen();

    for (int k = 0; k < ComponentCount(); ++k)
        if (auto* spalte = dynamic_cast<TVentil1*>(Components(k)))
            spalte->GitterNeuZeichnen();
    pos.AenderungsTiefe = 0;
    pos.NurLeereFelder = false;

    // The size the largest required Kv needs at the type's Kv per DN².
    const double kvMax = std::max({z.KvErf[1], z.KvErf[2], z.KvErf[3]});
    const int typ = VentilTyp ? VentilTyp->ListenIndex : -1;
    const double c = typ >= 0 && typ < int(std::size(kKvJeDN2)) ? kKvJeDN2[typ] : kKvJeDN2OhneTyp;
    pos.KvsKoeffizient = c;
    const double schaetzung = kvMax > 0 ? std::sqrt(kvMax / c) : 0;
    if (schaetzung > pos.MinNennweite)
        pos.MinNennweite = schaetzung;
    const double dnMin = pos.MinNennweite;

    // Nominal size: the first the type offers from the smallest one needed.
    const QString dnListe = listenabfrage(DN);
    std::optional<double> dn;
    if (!dnListe.isEmpty())
        dn = einzelwert(QStringLiteral("SELECT DN ") + abWort(dnListe, QStringLiteral("FROM"), 999) +
                        QStringLiteral(" AND (DN>=") + zahlText(dnMin) + u')');
    DN->Setz(dn ? *dn : dnMin);

    WaehleDruckstufe(*this, pos);
    WaehleKvs(*this, pos, z, kvMax, dnMin);

    pos.NurLeereFelder = true;
    fields::SetzIndex(Iso, 0);
    fields::SetzIndex(RohrTyp, 0);
    pos.NurLeereFelder = false;

    if (D1)
        D1->Setz(DN->Wert);
    if (D2)
        D2->Setz(DN->Wert);
    SetzDi_s();

    if (RohrTyp && RohrTyp->ListenIndex == 0) {
        pos.NurLeereFelder = true;
        if (cr)
            cr->Setz(kStahlSchallgeschw);
        if (Rho)
            Rho->Setz(kStahlDichte);
        pos.NurLeereFelder = false;
    }
}

void TSTDVentil::Auswahl()
{
    TVentilKern::Auswahl();
    if (!DN || !KVs)
        return;
    positions::Position& pos = Fenster().Position();
    pos.NurLeereFelder = false;
    const int bauform = Fenster().BauformIndexWert();
    const QString typ = gleich("VTYP", VTyp);
    const QString kvs = zahlText(KVs->Wert);
    // Segmented ball and butterfly valves set their seat, the eccentric
    // rotary plug its travel, themselves.
    if (Sb && bauform != 8 && bauform != 9)
        Sb->Setz(einzelwert(QStringLiteral("SELECT MIN(SB) FROM SB WHERE ") + typ + QStringLiteral(" AND KVS>=") + kvs)
                     .value_or(0));
    if (Hub && bauform != 10)
        Hub->Setz(einzelwert(QStringLiteral("SELECT HUB FROM KVS_HUB WHERE ") + typ + QStringLiteral(" AND KVS>=") +
                             kvs + QStringLiteral(" ORDER BY KVS"))
                      .value_or(0));
    if (Kd)
        Kd->Setz(einzelwert(QStringLiteral("SELECT MIN(KD) FROM DN_KD_STELLV WHERE ") + typ + QStringLiteral(" AND DN>=") +
                            zahlText(DN->Wert))
                     .value_or(0));

    // Trim defaults, only where nothing is chosen yet.
    pos.NurLeereFelder = true;
    if (KL && !KL->Indexliste.empty())
        KL->SetzIndex(KL->Indexliste.front());
    fields::SetzIndex(Geraeuschminderung, 0);
    fields::SetzIndex(Dichtk, 0);
    if (bauform != 10 && FLR && !FLR->Indexliste.empty())
        FLR->SetzIndex(FLR->Indexliste.front());
    fields::SetzIndex(Leckagekl, 0);
    pos.NurLeereFelder = false;

    // The packing that holds the hottest case.
    if (Stopfb) {
        const double t = HoleMaxEintrittsTemperatur(pos);
        if (t <= kPackung0BisGradC)
            fields::SetzIndex(Stopfb, 0);
        else if (t <= kPackung1BisGradC)
            fields::SetzIndex(Stopfb, 1);
    }
}

} // namespace valves
