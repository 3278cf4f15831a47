/*
 * Finds the measured Kv curve of a position's chosen valve and turns a required Kv into relative
 * travel. KennlinienPositionVon copies what the routines need from the position, its calculation
 * cells and its valve object. KennlinienFilter builds the characteristic table's filter from
 * design, type text, Kvs and characteristic. LadeKvKennlinie applies that filter, reads the first
 * row into a 15-point curve, and clears the filter again through FilterAus. BerechneHubAusKv
 * interpolates on that curve, or falls back to the VQA formula or the butterfly angle, so the
 * curve must be loaded before travel is asked for.
 */
#include "valves/kvkennlinie.h"

#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "platform/datentabelle.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"
#include "valves/kompatibelcodes.h"
#include "valves/ventil.h"

#include <array>
#include <cmath>

namespace valves {

KennlinienPosition KennlinienPositionVon(const positions::Position& pos)
{
    const positions::Rechenzellen& z = pos.Zellen();
    KennlinienPosition kp;
    // Set without a check, because the record is built only for a position with an active case;
    // LadeKvKennlinie returns nothing when this is false.
    kp.EinFallAktiv = true;
    kp.BauformIndex = pos.BauformIndex;
    kp.Ventilbauart = pos.Ventilbauart;
    kp.KennlinieText = z.KennlinieText;
    kp.Typtext = pos.Dateidaten.type_v;
    kp.BaureiheNr = z.BaureiheNr;
    kp.KvsText = z.KvsText;
    kp.Hub = z.Hub;
    kp.StroemungsteilerText = pos.Dateidaten.noisred_v;
    kp.Nennweite = z.Nennweite;
    kp.TheoretischeKennlinie = fields::Optionen().TheoretischeKennlinie;
    // The valve object's own fields where it has them; a valve of the
    // grids has only its Kvs code.
    const TVentil* ventil = VentilVon(pos);
    auto feldVon = [ventil](Ventilfeld welches) -> fields::TPosFeld* {
        return ventil ? ventil->Datenfeld(welches) : nullptr;
    };
    const fields::TPosFeld* kvs = feldVon(Ventilfeld::KVs);
    // Without a valve object or its KVs field, the Kvs text of the cells is parsed instead, with
    // either decimal sign.
    kp.VentilKvs = kvs ? kvs->Wert : fields::ParseFloatText(z.KvsText);
    if (const fields::TPosFeld* kl = feldVon(Ventilfeld::KL))
        kp.KennlinienIndex = kl->ListenIndex;
    // A rotary valve's travel field holds its rated opening angle.
    if (fields::TPosFeld* hub = feldVon(Ventilfeld::Hub); pos.BauformIndex == 9 && hub)
        kp.Oeffnungswinkel = fields::ParseFloatText(hub->AnzeigeText(0));
    return kp;
}

namespace {

// Kv0 and Kv5 fill indices 0 and 1, and Kv10 to Kv120 fill indices 2 to 13; index 14 is never read
// from the table and stays 0.
constexpr int kPunkte = 15;

// The Kv fields of the table for 10, 20 ... 120 % travel.
constexpr std::array<const char*, 12> kKvFelder{"Kv10", "Kv20", "Kv30", "Kv40",  "Kv50",  "Kv60",
                                                "Kv70", "Kv80", "Kv90", "Kv100", "Kv110", "Kv120"};

// Travel (%) of curve point i: 0, 5, 10, 20, ... 120.
double PunktHub(int i)
{
    if (i == 0)
        return 0;
    if (i == 1)
        return 5;
    // Examples: i = 2 gives 10 and i = 13 gives 120.
    return 10.0 * (i - 1);
}

QString StdTyp(const KennlinienPosition& p)
{
    // QJE is tested first, so a type text with several codes takes the earliest of this order;
    // "…QJM…" gives "PQJM".
    for (const char* t : {"QJE", "QJF", "QJM", "QJH"})
        if (p.Typtext.contains(QLatin1String(t)))
            return u'P' + QLatin1String(t);
    // A type text with none of the four codes gives "0". An empty text picks by series: VQA gives
    // PQJE, any other series gives PQJF.
    if (!p.Typtext.isEmpty())
        return QStringLiteral("0");
    return p.BaureiheNr == kVQA ? QStringLiteral("PQJE") : QStringLiteral("PQJF");
}

// A Kvs text as the table's filter reads it: "." as decimal sign, quoted.
QString KvsLiteral(const QString& kvsText)
{
    QString t = kvsText.trimmed();
    // Example: " 6,3 " becomes 6.3 before FilterText quotes it.
    t.replace(u',', u'.');
    return platform::FilterText(t);
}

// Closes the table's filter when the loader is done, also on a failure.
class FilterAus {
public:
    explicit FilterAus(platform::DatenTabelle& t) : t_(t) {}
    ~FilterAus()
    {
        // Any exception is swallowed here, because one leaving a destructor would end the program,
        // above all during unwinding.
        try {
            t_.SetFiltered(false);
            t_.SetFilter(QString());
        } catch (...) {
        }
    }
    FilterAus(const FilterAus&) = delete;
    FilterAus& operator=(const FilterAus&) = delete;

private:
    platform::DatenTabelle& t_;
};

} // namespace

QString KennlinienFilter(const KennlinienPosition& p, QString& typ)
{
    typ.clear();
    // A segmented ball valve always uses type PQXA, whatever its design or the theoretical mode.
    // Its Kvs comes from the valve object with 15 significant digits and ".". KL is 'L' when the
    // characteristic field's list index is nonzero, else '%'.
    if (p.BauformIndex == 8) {
        typ = QStringLiteral("PQXA");
        return "TYP=" + platform::FilterText(typ) + " AND KVs=" + fields::FloatToGeneralText(p.VentilKvs, 15, u'.') +
               " AND KL=" + (p.KennlinienIndex != 0 ? QStringLiteral("'L'") : QStringLiteral("'%'"));
    }
    // No measured curve for designs other than STD, for characteristic "az", or when the run asks
    // for the theoretical characteristic.
    if (p.Ventilbauart != u"STD" || p.KennlinieText == u"az" || p.TheoretischeKennlinie)
        return {};
    typ = StdTyp(p);
    QString filter = "TYP=" + platform::FilterText(typ) + " AND KVs=" + KvsLiteral(p.KvsText) + " AND KL=";
    if (p.KennlinieText == u"glp")
        filter += QStringLiteral("'%'");
    else if (p.KennlinieText == u"lin")
        filter += QStringLiteral("'L'");
    else
        filter += QStringLiteral("'N'");
    // Only PQJE with Kvs text "100" and travel 30 also filters on travel.
    if (typ == u"PQJE" && p.KvsText.trimmed() == u"100" && p.Hub == 30)
        filter += QStringLiteral(" AND Hub=30");
    const QString& st = p.StroemungsteilerText;
    // A flow divider I, II or III adds " ST" plus its text to the returned type and filters ST on
    // its character count; "III" gives ST=3.
    if (st == u"I" || st == u"II" || st == u"III") {
        typ += " ST" + st;
        filter += " AND ST=" + QString::number(st.size());
    }
    return filter;
}

QString LadeKvKennlinie(platform::DatenTabelle& tabelle, const KennlinienPosition& p, TKvKennlinie& k)
{
    k.Punkte.clear();
    k.Skala = 0;
    if (!p.EinFallAktiv)
        return {};
    QString typ;
    const QString filter = KennlinienFilter(p, typ);
    if (filter.isEmpty())
        return {};
    // Built before SetFilter, so every return below, including the throwing paths, leaves the
    // table unfiltered with an empty filter.
    FilterAus aus(tabelle);
    try {
        tabelle.SetFilter(filter);
        tabelle.SetFiltered(true);
    } catch (const platform::DatenTabelleFehler&) {
        return {};
    }
    // No matching row leaves Punkte empty, which BerechneHubAusKv reads as "no curve".
    if (tabelle.RecordCount() < 1)
        return {};
    tabelle.First();
    // The vector is sized only once a row exists, so a non-empty curve always has kPunkte entries.
    k.Punkte.assign(kPunkte, 0.0);
    try {
        k.Punkte[0] = tabelle.FieldValue(QStringLiteral("Kv0")).toDouble();
        k.Punkte[1] = tabelle.FieldValue(QStringLiteral("Kv5")).toDouble();
        for (std::size_t i = 0; i < kKvFelder.size(); ++i)
            k.Punkte[i + 2] = tabelle.FieldValue(QLatin1String(kKvFelder[i])).toDouble();
        if (p.BauformIndex == 8) {
            const double hub = tabelle.FieldValue(QStringLiteral("Hub")).toDouble();
            // The scale is 100 divided by the table's travel; 60 gives 1.667. A missing or zero
            // travel uses 90.
            k.Skala = hub > 0 ? 100.0 / hub : 100.0 / 90.0;
        }
    } catch (const platform::DatenTabelleFehler&) {
        // A table without some of the fields: the points read so far stand.
    }
    return "(" + typ + ")";
}

double BerechneHubAusKv(const KennlinienPosition& p, const TKvKennlinie& k, double hub, double kv)
{
    // For a butterfly valve the library's travel counts as an angle, so 45 of a 90 opening gives
    // 50, and anything above 90 gives 101. The Kv ratio then overrides this: below 0.02 gives -1,
    // and above 1 gives 100 times the ratio.
    if (p.BauformIndex == 9) {
        const double winkel = p.Oeffnungswinkel > 0 ? p.Oeffnungswinkel : 90.0;
        hub = hub > 90.0 ? 101.0 : hub / winkel * 100.0;
        // Without a Kvs there is no ratio to judge the travel by.
        if (p.VentilKvs > 0) {
            const double r = kv / p.VentilKvs;
            if (r < 0.02)
                hub = -1.0;
            else if (r > 1.0)
                hub = 100.0 * r;
        }
    }
    // A loaded curve overrides the butterfly result and the VQA formula.
    if (k.Punkte.size() == kPunkte) {
        const auto& a = k.Punkte;
        if (kv <= a[0])
            return -1.0;
        int i = 0;
        // The search stops at the first upper point that is at least kv, at the first zero, or at
        // index 13. A kv beyond Kv120 is extrapolated along the last segment.
        while (i + 1 < kPunkte - 1 && kv > a[i + 1] && a[i + 1] > 0)
            ++i;
        // The upper point is 0 here, so the curve ended; travel then grows in proportion to kv
        // from point i. When i is 0, the curve is empty after Kv0 and the travel is 0.
        if (a[i + 1] <= 0)
            hub = i == 0 ? 0.0 : PunktHub(i) * kv / a[i];
        else
            hub = PunktHub(i + 1) - (a[i + 1] - kv) / (a[i + 1] - a[i]) * (PunktHub(i + 1) - PunktHub(i));
        if (k.Skala != 0)
            hub *= k.Skala;
        return hub;
    }
    // Series VQA above DN 50 without a curve uses fixed formulas. For glp, kv = Kvs gives 100 and
    // kv = Kvs/30 gives 0. For lin the same two ratios give 100 and 0. Any negative result becomes
    // -1, including the library travel for other characteristics. A Kvs of 0 or less returns the
    // travel unchanged.
    if (p.Nennweite > 50 && p.BaureiheNr == kVQA) {
        const double kvs = fields::ParseFloatText(p.KvsText);
        if (kvs <= 0)
            return hub;
        if (p.KennlinieText == u"glp") {
            const double v = 30.0 * kv / kvs;
            hub = v > 0 ? 100.0 * std::log(v) / std::log(30.0) : -1.0;
        } else if (p.KennlinieText == u"lin") {
            hub = 100.0 * (kv / kvs - 1.0 / 30.0) / (29.0 / 30.0);
        }
        if (hub < 0)
            hub = -1.0;
    }
    return hub;
}

} // namespace valves
