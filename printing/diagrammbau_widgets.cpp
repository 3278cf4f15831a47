#include "printing/diagrammbau_widgets.h"

#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/datentabelle.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"
#include "valves/drucktemp.h"
#include "valves/kompatibelcodes.h"
#include "valves/kvkennlinie.h"
#include "valves/ventil.h"

#include <QChart>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace printing {

using positions::Tabelle;

namespace {

QString Sprache(int n)
{
    return fields::Text(fields::Texte().Sprache, n);
}

// The Kvs a curve is drawn for when the valve has none.
constexpr double kKvsStandard = 100.0;

QValueAxis* Achse(QChart* chart, Qt::Alignment seite)
{
    const auto achsen = chart->axes(seite == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    return achsen.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(achsen.first());
}

void Anhaengen(QChart* chart, QAbstractSeries* s)
{
    chart->addSeries(s);
    if (auto* x = Achse(chart, Qt::AlignBottom))
        s->attachAxis(x);
    if (auto* y = Achse(chart, Qt::AlignLeft))
        s->attachAxis(y);
}

// Both axes fit what the series hold (the chart has no automatic range of
// its own once series were added one by one).
void AchsenEinpassen(QChart* chart)
{
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool erster = true;
    for (QAbstractSeries* s : chart->series())
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            for (const QPointF& p : xy->points()) {
                if (erster) {
                    xmin = xmax = p.x();
                    ymin = ymax = p.y();
                    erster = false;
                }
                xmin = std::min(xmin, p.x());
                xmax = std::max(xmax, p.x());
                ymin = std::min(ymin, p.y());
                ymax = std::max(ymax, p.y());
            }
    if (erster)
        return;
    if (xmax == xmin)
        xmax = xmin + 1;
    if (ymax == ymin)
        ymax = ymin + 1;
    if (auto* x = Achse(chart, Qt::AlignBottom)) {
        x->setRange(xmin, xmax);
        x->applyNiceNumbers();
    }
    if (auto* y = Achse(chart, Qt::AlignLeft)) {
        y->setRange(ymin, ymax);
        y->applyNiceNumbers();
    }
}

void Leeren(QChart* chart)
{
    chart->removeAllSeries();
    chart->setTitle(QString());
}

QString Kennlinie(const positions::Position& pos)
{
    return pos.Dateidaten.charact_v.trimmed();
}

// The numeric text of the filter: a decimal point, no grouping.
QString FilterZahl(double wert)
{
    return fields::FloatToGeneralText(wert, 15, u'.');
}

// A labelled point: Qt Charts labels a whole series, so each label is a
// series of one point.
QScatterSeries* Markenpunkt(QChart* chart, QPointF p, const QString& text, QScatterSeries::MarkerShape form)
{
    auto* s = new QScatterSeries;
    s->setName(text);
    s->setMarkerShape(form);
    s->setMarkerSize(8);
    s->append(p);
    s->setPointLabelsFormat(text);
    s->setPointLabelsVisible(true);
    s->setPointLabelsClipping(false);
    Anhaengen(chart, s);
    return s;
}

} // namespace

QChart* ErzeugeDiagramm()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%g"));
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.6g"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
}

namespace {

// The field-object valves (the rotary valves) keep Kvs, type and
// characteristic in their own fields, not in the valve page's codes: the
// table holds their curves under the type key of their selection tables,
// by Kvs, and a segmented ball valve's also by its characteristic.
bool FeldventilSuche(const positions::Position& pos, KennlinienSuche& k)
{
    const auto* ventil = dynamic_cast<const valves::TVentilKern*>(valves::VentilVon(pos));
    fields::TPosFeld* kvsFeld = ventil ? ventil->Datenfeld(valves::Ventilfeld::KVs) : nullptr;
    if (!kvsFeld)
        return false;
    if (kvsFeld->AnzeigeText(0).trimmed().isEmpty() || Kennlinie(pos) == u"az")
        return true;
    k.Kvs = kvsFeld->Wert;
    // The segmented ball valve's curve is the one its sizing reads.
    if (pos.BauformIndex == 8) {
        k.Filter = valves::KennlinienFilter(valves::KennlinienPositionVon(pos), k.Typ);
        return true;
    }
    // The butterfly valve goes by its selection tables' type key; the
    // eccentric plug's names its flow direction and seal, not a type, so it
    // goes by its type text or its design's name.
    if (pos.BauformIndex == 9)
        k.Typ = ventil->VTyp;
    if (k.Typ.isEmpty())
        k.Typ = pos.Dateidaten.type_v;
    if (k.Typ.isEmpty() && pos.BauformIndex == 10)
        k.Typ = positions::KopfTexte(pos).Bauform;
    k.Filter = "TYP=" + platform::FilterText(k.Typ) + " AND KVs=" + FilterZahl(k.Kvs);
    return true;
}

} // namespace

KennlinienSuche KennlinienDiagrammFilter(const positions::Position& pos)
{
    KennlinienSuche k;
    if (FeldventilSuche(pos, k))
        return k;
    const QString kvsText = pos.Dateidaten.kvs_v.trimmed();
    const QString kl = Kennlinie(pos);
    if (kvsText.isEmpty() || kl == u"az")
        return k;
    // The catalog valve keeps its valve data in the valve page as the grid
    // valve does, and is looked for as that one is.
    const QString& typtext = pos.Dateidaten.type_v;
    for (const char* t : {"QJE", "QJF", "QJM", "QJH"})
        if (typtext.contains(QLatin1String(t))) {
            k.Typ = u'P' + QLatin1String(t);
            break;
        }
    if (k.Typ.isEmpty())
        k.Typ = typtext;
    if (k.Typ.isEmpty() && pos.BauformIndex == 10)
        k.Typ = positions::KopfTexte(pos).Bauform;
    if (k.Typ.isEmpty())
        k.Typ = pos.Zellen().BaureiheNr == valves::kVQA ? QStringLiteral("PQJE") : QStringLiteral("PQJF");
    const double kvs = fields::ParseFloatText(kvsText);
    k.Kvs = kvs;
    const QString typ = k.Typ;
    k.Filter = "TYP=" + platform::FilterText(typ) + " AND KVs=" + FilterZahl(kvs) + " AND KL=" +
               (kl == u"glp" ? QStringLiteral("'%'") : kl == u"lin" ? QStringLiteral("'L'") : QStringLiteral("'N'"));
    if (typ == u"PQJE" && kvsText == u"100" &&
        fields::ParseFloatText(pos.Tab(Tabelle::Ventil1).Zelle(1, 9).trimmed()) == 30.0)
        k.Filter += QStringLiteral(" AND Hub=30");
    const QString st = pos.Dateidaten.noisred_v.trimmed();
    if (st == u"I" || st == u"II" || st == u"III") {
        k.Typ += " ST" + st;
        k.Filter += " AND ST=" + QString::number(st.size());
    }
    return k;
}

double KennlinienSkala(const positions::Position& pos)
{
    // The Kvs row shows Kvs or Cv as the record's flow-coefficient standard
    // says; in Cv the curve takes the row's ratio to the Kvs.
    if (pos.kvs_ui == 0)
        return 1.0;
    const positions::Gitter& v = pos.Tab(Tabelle::Ventil1);
    const double kvs = fields::ParseFloatText(pos.Dateidaten.kvs_v);
    const double cv = fields::ParseFloatText(v.Zelle(1, 6));
    const double s = kvs != 0 ? cv / kvs : 0.0;
    return kvs == 0 || s < 1 ? fields::KvCvFaktor : s;
}

KennlinienZeilen KennlinienTabelleAbfragen(platform::DatenTabelle& t, const QString& filter)
{
    KennlinienZeilen z;
    for (const auto& f : t.FieldDefs())
        z.Felder << f.Name;
    struct Aus {
        platform::DatenTabelle& t;
        ~Aus()
        {
            try {
                t.SetFiltered(false);
                t.SetFilter(QString());
            } catch (...) {
            }
        }
    } aus{t};
    try {
        t.SetFiltered(false);
        t.SetFilter(filter);
        t.SetFiltered(true);
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList zeile;
            for (int i = 0; i < t.FieldCount(); ++i) {
                const platform::Variant v = t.FieldValue(i);
                if (v.isNumber())
                    zeile << fields::FloatToGeneralText(v.toDouble(), 15, u'.');
                else
                    zeile << v.text();
            }
            z.Zeilen.push_back(zeile);
        }
    } catch (const platform::DatenTabelleFehler&) {
        z.Zeilen.clear();
    }
    return z;
}

void CharacteristicChart(const positions::Position& pos, QChart* chart)
{
    CharacteristicChart(pos, chart, fields::DatenModul ? &fields::DatenModul->KLData : nullptr,
                        fields::Optionen().TheoretischeKennlinie);
}

void CharacteristicChart(const positions::Position& pos, QChart* chart, platform::DatenTabelle* kennlinien,
                         bool theoretisch)
{
    Leeren(chart);
    const double s = KennlinienSkala(pos);
    // Values shown in Cv name the axis so, whatever their ratio to Kvs.
    const bool cv = pos.kvs_ui != 0;
    if (auto* x = Achse(chart, Qt::AlignBottom))
        x->setTitleText(Sprache(1086));
    if (auto* y = Achse(chart, Qt::AlignLeft))
        y->setTitleText(Sprache(cv ? 284 : 283));

    const KennlinienSuche suche = KennlinienDiagrammFilter(pos);
    if (suche.Filter.isEmpty())
        return;
    const double kvsWert = suche.Kvs;

    auto* kurve = new QLineSeries;
    kurve->setName(QStringLiteral("Kennlinie"));
    // The measured curve: the first row the filter finds.
    KennlinienZeilen zeilen;
    if (kennlinien && !theoretisch)
        zeilen = KennlinienTabelleAbfragen(*kennlinien, suche.Filter);
    if (!zeilen.Zeilen.empty()) {
        const QStringList& r = zeilen.Zeilen.front();
        auto feld = [&](const QString& name, bool& da) {
            for (int i = 0; i < zeilen.Felder.size(); ++i)
                if (zeilen.Felder[i].compare(name, Qt::CaseInsensitive) == 0 && i < r.size() && !r[i].isEmpty()) {
                    da = true;
                    return fields::ParseFloatText(r[i]);
                }
            da = false;
            return 0.0;
        };
        bool da = false;
        double h = 1.0;
        if (pos.BauformIndex == 8 || pos.BauformIndex == 9) {
            const double hub = feld(QStringLiteral("Hub"), da);
            h = hub != 0 ? 100.0 / hub : 100.0 / 90.0;
        }
        const double kv5 = feld(QStringLiteral("Kv5"), da);
        for (int hub = 0; hub <= 120; hub += 10) {
            const double kv = feld("Kv" + QString::number(hub), da);
            if (da && kv > 0)
                kurve->append(hub * h, kv * s);
            if (hub == 0 && kv5 > 0)
                kurve->append(5 * h, kv5 * s);
        }
        chart->setTitle(Sprache(1085) + ' ' + Sprache(254) + ' ' + suche.Typ);
    } else if (pos.BauformIndex == 10) {
        const double kvs = kvsWert != 0 ? kvsWert : kKvsStandard;
        double dn = 0;
        bool geraeuschminderung = false;
        if (const valves::TVentil* ventil = valves::VentilVon(pos)) {
            fields::TPosFeld* dnFeld = ventil->Datenfeld(valves::Ventilfeld::DN);
            fields::TPosFeld* st = ventil->Datenfeld(valves::Ventilfeld::Geraeuschminderung);
            dn = dnFeld ? fields::ParseFloatText(dnFeld->AnzeigeText(0)) : 0.0;
            geraeuschminderung = st && st->ListenIndex >= 1;
        }
        for (const QPointF& p : ExzenterKennlinie(kvs, geraeuschminderung ? ExzenterKvmax(dn, kvs) : 0.0))
            kurve->append(p.x(), p.y() * s);
        chart->setTitle(Sprache(1085) + ' ' + Sprache(254) + ' ' + suche.Typ);
    } else {
        const double kvs = kvsWert != 0 ? kvsWert : kKvsStandard;
        const QString kl = Kennlinie(pos);
        const double kv0 = kvs / (suche.Typ.startsWith(QLatin1String("PQJE")) && pos.Zellen().Nennweite > 50 ? 30.0
                                                                                                             : 50.0);
        for (int h = 0; h <= 120; ++h) {
            const double kv = kl == u"glp" ? kv0 * std::pow(kvs / kv0, h / 100.0) : kv0 + (kvs - kv0) * h / 100.0;
            kurve->append(h, kv * s);
        }
        QString arg;
        if (kl == u"glp")
            arg = fields::FormatiereSignifikant(kv0 / kvs * 100) + '%';
        else if (kl == u"lin")
            arg = QStringLiteral("linear");
        chart->setTitle(QString(Sprache(1090)).replace(QLatin1String("%s"), arg));
    }
    Anhaengen(chart, kurve);

    // The operating points of the cases with a result.
    const positions::Gitter& e2 = pos.Tab(Tabelle::Ergebnis2);
    for (int c = 1; c <= 3; ++c) {
        const double hub = pos.Zellen().HubRel[c];
        const double kv = pos.Zellen().KvErf[c];
        if (!e2.Zelle(c, 0).isEmpty() && hub > 0 && kv > 0)
            Markenpunkt(chart, {hub, kv * s}, "(" + QString::number(c) + ")", QScatterSeries::MarkerShapeCircle);
    }

    auto* kvsLinie = new QLineSeries;
    kvsLinie->setName(QStringLiteral("Kvs"));
    kvsLinie->append(0, kvsWert * s);
    kvsLinie->append(110, kvsWert * s);
    Anhaengen(chart, kvsLinie);
    if (auto* x = Achse(chart, Qt::AlignBottom))
        x->setMinorTickCount(4);
    AchsenEinpassen(chart);
}

double ExzenterKvmax(double dn, double kvs)
{
    double kvmax = dn * dn * 0.026196 * std::numbers::pi / 4.0 / 0.51961524227;
    if (kvmax > 0 && kvmax <= 1.02 * kvs)
        kvmax = 1.0201 * kvs;
    return kvmax;
}

std::vector<QPointF> ExzenterKennlinie(double kvs, double kvmax)
{
    std::vector<QPointF> punkte;
    const double r = kvmax > 0 ? kvs / kvmax : 0.0;
    for (int w = 0; w <= 102; ++w) {
        const double t = kvmax == 0 ? w : w * std::sqrt((1 - r * r) / (1 - std::pow(r * w / 100.0, 2)));
        const double winkel = (((-2.525e-6 * t + 6e-4) * t - 0.0508) * t + 2.5992) * t + 0.5;
        if (winkel >= 0 && winkel <= 120)
            punkte.emplace_back(winkel, w / 100.0 * kvs);
    }
    return punkte;
}

// ---- Ratings ----

int DruckTempTabelle(const QString& code, bool ansi, QString& name)
{
    bool zahl = false;
    const int n = code.trimmed().toInt(&zahl);
    if (zahl && ansi && n >= 60 && n <= 123)
        return n - 60;
    if (zahl && !ansi && n >= 230 && n <= 376)
        return n - 230;
    return valves::DruckTemp().NormiereWerkstoffName(name);
}

void DruTempGrafik(QChart* chart, int tabelle, const QString& titel)
{
    chart->setTitle(titel);
    valves::TDruckTemp& dt = valves::DruckTemp();
    if (tabelle < 0 || tabelle >= int(dt.Tabellen().size()))
        return;
    chart->removeAllSeries();
    dt.SetzeWerkstoffTabelle(tabelle);
    const valves::DruckTempTabelle& zeilen = dt.Tabellen()[std::size_t(tabelle)];
    const QStringList stufen = dt.StufenTexte();
    for (int i = 0; i < 10; ++i) {
        auto* s = new QLineSeries;
        for (const valves::TDruTempTab& z : zeilen)
            if (z.p[std::size_t(i)] > 0)
                s->append(z.t / 10.0, z.p[std::size_t(i)] / 10.0);
        if (s->count() == 0) {
            delete s;
            continue;
        }
        s->setName(i < stufen.size() ? stufen[i] : QString::number(i));
        Anhaengen(chart, s);
    }
    const double t = dt.RahmenTemperatur;
    const double p = dt.NenndruckBeiTemperatur(dt.RahmenStufe, tabelle, t);
    auto* auslegung = Markenpunkt(chart, {t, p}, fields::FormatiereSignifikant(p), QScatterSeries::MarkerShapeTriangle);
    auslegung->setName(Sprache(1089));

    auto* bedarf = new QScatterSeries;
    bedarf->setName(QStringLiteral("p"));
    bedarf->setColor(Qt::black);
    bedarf->setMarkerSize(6);
    QImage kreuz(12, 12, QImage::Format_ARGB32);
    kreuz.fill(Qt::transparent);
    {
        QPainter m(&kreuz);
        m.setPen(QPen(Qt::black, 2));
        m.drawLine(1, 1, 10, 10);
        m.drawLine(1, 10, 10, 1);
    }
    bedarf->setLightMarker(kreuz);
    bedarf->append(t, dt.RahmenDruck - fields::AtmosphaerischerDruck());
    Anhaengen(chart, bedarf);
    if (auto* leg = chart->legend())
        for (QLegendMarker* m : leg->markers(bedarf))
            m->setVisible(false);
    AchsenEinpassen(chart);
}

void DruckTempDiagramm(positions::Position& pos, QChart* chart)
{
    if (auto* x = Achse(chart, Qt::AlignBottom))
        x->setTitleText(Sprache(1087) + "/°C");
    if (auto* y = Achse(chart, Qt::AlignLeft))
        y->setTitleText(Sprache(1088) + "/bar");
    valves::TDruckTemp& dt = valves::DruckTemp();
    dt.SetzeDruckTempNorm(pos.pn_ui == 1);
    QString name;
    const valves::TVentil* ventil = valves::VentilVon(pos);
    if (ventil && ventil->DatenInGittern())
        name = pos.Tab(Tabelle::Ventil1).Zelle(1, 4).trimmed();
    else if (fields::TPosFeld* werkstoff = ventil ? ventil->Datenfeld(valves::Ventilfeld::Werkstoff) : nullptr)
        name = werkstoff->AnzeigeText(0).trimmed();
    const int tabelle = DruckTempTabelle(pos.Dateidaten.bodymat_v, pos.pn_ui == 1, name);
    dt.SetzeDruckTempRahmen(pos, name, QString());
    DruTempGrafik(chart, tabelle, name);
}

// ---- Analysis ----

namespace {

struct Slot {
    const char* name;
    const char* einheit;
};

// The slots of the calculation record in call order, then the derived
// values.
constexpr Slot kSlots[kAnalyseSlots + 3] = {
    {"berechnungsart", ""}, {"baureihe", ""}, {"stroemungsteiler", ""}, {"ventiltyp", ""},
    {"strzust", ""}, {"dfbegrenz", ""}, {"rohriso", ""}, {"linglp", ""}, {"fehlerflag", ""},
    {"q", "m3/h"}, {"qn", "m3/h"}, {"w", "kg/h"}, {"t1", "K"}, {"p1", "bar"}, {"p2", "bar"},
    {"xf", ""}, {"x", ""}, {"dichte", "kg/m3"}, {"z", ""}, {"kappa", ""}, {"ny", "mm2/s"},
    {"pv", "bar"}, {"pc", "bar"}, {"testzustand", ""}, {"tn", "K"}, {"rhon", "kg/m3"}, {"z2", ""},
    {"pnorm", "bar"}, {"sicherheit", ""}, {"kv", "m3/h"}, {"kvs", "m3/h"}, {"fr", ""},
    {"kvrelativ", "%"}, {"dn", "mm"}, {"dnerf", "mm"}, {"pn", ""}, {"hubrelativ", "%"},
    {"sitz", "mm"}, {"stellverh", ""}, {"zfaktor", ""}, {"xfz", ""}, {"fl", ""}, {"xt", ""},
    {"fd", ""}, {"uvc", "m/s"}, {"ugrenz", "m/s"}, {"c", "m/s"}, {"lpvdma79", "dB(A)"},
    {"lpae1m", "dB(A)"}, {"lwi", "dB"}, {"lwa", "dB(A)"}, {"lpwandiec", "dB"}, {"lwiec", "dB"},
    {"lpae1mdi", "dB(A)"}, {"lpae1miec", "dB(A)"}, {"d1", "mm"}, {"d2", "mm"}, {"cwand", "m/s"},
    {"rhowand", "kg/m3"}, {"di", "mm"}, {"ws", "mm"}, {"etaafl", ""}, {"etabfl", ""},
    {"etaagas", ""}, {"etabgas", ""}, {"ra4", ""}, {"ra5", ""}, {"ra6", ""}, {"ra7", ""},
    {"ra8", ""}, {"rb4", ""}, {"rb5", ""}, {"rb6", ""}, {"rb7", ""}, {"rb8", ""},
    {"xfzvorgabe", ""}, {"ftc", ""}, {"drehstufe", ""}, {"drehkennlinie", ""}, {"kvnenn", "m3/h"},
    {"elementkennzahl", ""}, {"xtvoll", ""}, {"isolierwert", ""}, {"dichte2", "kg/m3"},
    {"klassenexp", ""}, {"pegelimabstand", ""}, {"abstand", "m"}, {"ra0", ""}, {"ra1", ""},
    {"ra2", ""}, {"ra3", ""}, {"ra9", ""}, {"rb0", ""}, {"rb1", ""}, {"rb2", ""}, {"rb3", ""},
    {"rb9", ""}, {"lpabstand", "dB(A)"}, {"regime", ""}, {"fpeak", "Hz"}, {"etapegel", ""},
    {"rechenart", ""}, {"konvergenz", ""}, {"fp", ""}, {"machwert", ""}, {"deltal", "dB"},
    {"kdn", ""}, {"xd2", ""}, {"v2", "m3/kg"}, {"re", ""}, {"y", ""}, {"lpiiec", "dB"},
    {"lwiiec", "dB"}, {"lpaeiec", "dB(A)"}, {"fpturb", "Hz"}, {"fpcav", "Hz"}, {"etaiec", ""},
    {"xFzp1", ""}, {"pvc", "bar"}, {"Tvc", "K"}, {"Ts", "K"},
};

enum : int {
    kStrzust = 4,
    kDfbegrenz = 5,
    kQ = 9,
    kQn = 10,
    kW = 11,
    kT1 = 12,
    kP1 = 13,
    kP2 = 14,
    kX = 16,
    kDichte = 17,
    kKappa = 19,
    kTestzustand = 23,
    kKv = 29,
    kHub = 36,
    kFl = 41,
    kXt = 42,
    kFp = 103,
    kPvc = kAnalyseSlots,
    kTvc = kAnalyseSlots + 1,
};

double Fluss(const std::array<double, kAnalyseSlots>& s)
{
    return s[kQ] != 0 ? s[kQ] : s[kQn] != 0 ? s[kQn] : s[kW];
}

void FluesseMal(std::array<double, kAnalyseSlots>& s, double f)
{
    s[kQ] *= f;
    s[kQn] *= f;
    s[kW] *= f;
}

} // namespace

const QStringList& AnalyseNamen()
{
    static const QStringList namen = [] {
        QStringList l;
        for (const Slot& s : kSlots)
            l << QLatin1String(s.name);
        return l;
    }();
    return namen;
}

const QStringList& AnalyseEinheiten()
{
    static const QStringList einheiten = [] {
        QStringList l;
        for (const Slot& s : kSlots)
            l << QLatin1String(s.einheit);
        return l;
    }();
    return einheiten;
}

int AnalyseIndex(const QString& name)
{
    const QString n = name.trimmed();
    const QStringList& namen = AnalyseNamen();
    for (int i = 0; i < namen.size(); ++i)
        if (namen[i].compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

AnalyseAchsen AnalyseZeileLesen(const QString& zeile)
{
    std::vector<int> namen;
    for (const QString& teil : zeile.split(u','))
        if (const int i = AnalyseIndex(teil); i >= 0)
            namen.push_back(i);
    AnalyseAchsen a;
    if (namen.empty()) {
        a.y = {kKv, kP2, kPvc};
    } else if (namen.size() == 1) {
        a.y = namen;
    } else {
        a.x = namen.front();
        a.y.assign(namen.begin() + 1, namen.end());
    }
    return a;
}

std::pair<double, double> AnalyseWertebereich(double min, double max)
{
    if (max > 1500 && max == min)
        return {min - 1, max + 1};
    return {min, max == min ? min + 1 : max};
}

void AnalyseAbleiten(AnalysePunkt& p)
{
    p[kPvc] = 0;
    const double p1 = p[kP1], p2 = p[kP2];
    if (p[kTestzustand] == 1) {
        if (p[kFl] != 0)
            p[kPvc] = p1 - (p1 - p2) / (p[kFl] * p[kFl]);
        return;
    }
    p[kTvc] = 0;
    const double d = p[kXt] * 1.897;
    if (d > 0 && p1 > 0 && p2 > 0) {
        p[kPvc] = p1 * std::pow(p2 / p1, 1.0 / d);
        if (p[kKappa] > 0)
            p[kTvc] = p[kT1] * std::pow(p[kPvc] / p1, (p[kKappa] - 1) / p[kKappa]);
    }
}

AnalyseErgebnis AnalyseLauf(std::vector<AnalyseFall> faelle, const AnalyseDienste& d)
{
    AnalyseErgebnis erg;
    std::stable_sort(faelle.begin(), faelle.end(),
                     [](const AnalyseFall& a, const AnalyseFall& b) { return Fluss(a.Satz) < Fluss(b.Satz); });

    auto punkt = [&](std::array<double, kAnalyseSlots> s, double ziel) {
        if (!(s[kDichte] > 0))
            return;
        if (ziel > 0) {
            FluesseMal(s, 1.0 + 0.00005 * d.Zufall());
            bool getroffen = false;
            for (int i = 0; i < 21 && !getroffen; ++i) {
                if (!d.Rechne(s) || s[kKv] <= 0)
                    return;
                const double r = ziel / s[kKv];
                if (r > 0.9999 && r < 1.0001)
                    getroffen = true;
                else
                    FluesseMal(s, r);
            }
            if (!getroffen)
                return;
        } else if (!d.Rechne(s)) {
            return;
        }
        if (s[kFp] < 0)
            return;
        s[kStrzust] = std::round(s[kStrzust]);
        s[kDfbegrenz] = std::round(s[kDfbegrenz]);
        s[kHub] = d.HubAusKv(s[kHub], s[kKv]);
        if (s[kHub] > 140)
            return;
        AnalysePunkt p{};
        std::copy(s.begin(), s.end(), p.begin());
        AnalyseAbleiten(p);
        erg.Punkte.push_back(p);
    };

    if (faelle.size() == 1) {
        const auto& s0 = faelle.front().Satz;
        punkt(s0, 0);
        for (int i = 1; i <= 100; ++i) {
            auto s = s0;
            FluesseMal(s, 1.2 * i / 100.0);
            punkt(s, 0);
        }
        return erg;
    }
    for (std::size_t k = 0; k + 1 < faelle.size(); ++k) {
        const AnalyseFall& a = faelle[k];
        const AnalyseFall& b = faelle[k + 1];
        const double qa = Fluss(a.Satz), qb = Fluss(b.Satz);
        if (qa != qb) {
            // p = u + v Q² through both cases.
            const double nenner = qb * qb - qa * qa;
            const double v1 = (b.Satz[kP1] - a.Satz[kP1]) / nenner, u1 = a.Satz[kP1] - v1 * qa * qa;
            const double v2 = (b.Satz[kP2] - a.Satz[kP2]) / nenner, u2 = a.Satz[kP2] - v2 * qa * qa;
            for (int i = 0; i <= 100; ++i) {
                const double q = qa + (qb - qa) * i / 100.0;
                auto s = a.Satz;
                if (qa != 0)
                    FluesseMal(s, q / qa);
                s[kP1] = u1 + v1 * q * q;
                s[kP2] = u2 + v2 * q * q;
                if (s[kP2] < 0.02 || s[kP2] > s[kP1])
                    continue;
                punkt(s, 0);
            }
        } else {
            erg.KvFixiert = true;
            erg.FixKv = a.Kv;
            const double dpa = a.Satz[kP1] - a.Satz[kP2];
            for (int i = 0; i <= 100; ++i) {
                auto s = a.Satz;
                s[kP1] = a.Satz[kP1] + (b.Satz[kP1] - a.Satz[kP1]) * i / 100.0;
                s[kP2] = a.Satz[kP2] + (b.Satz[kP2] - a.Satz[kP2]) * i / 100.0;
                const double dp = s[kP1] - s[kP2];
                if (dpa > 0 && dp > 0)
                    FluesseMal(s, std::sqrt(dp / dpa));
                punkt(s, a.Kv);
            }
        }
    }
    return erg;
}

} // namespace printing
