// The valve and actuator pages of the position window for each design code.
#include "valves/seiten.h"

#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "fields/einheiten.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"

#include <QTabWidget>
#include <QTableWidget>

#include <initializer_list>
#include <utility>

namespace valves {

namespace {

// The actuator command stays off until the actuator sizing of the
// field-object and catalog valves exists; this is the one place that
// enables it for them.
constexpr bool kAntriebsbefehlFuerDesigns = false;

// Unit lists: SI list, US list (fields/einheiten.cpp).
constexpr std::pair<int, int> kLaenge{36, 37};
constexpr std::pair<int, int> kDruckdifferenz{23, 24};
constexpr std::pair<int, int> kDruck{21, 22};
constexpr std::pair<int, int> kKraft{46, 47};

template <class W>
W* finde(TVentilFenster& f, const char* name)
{
    QWidget* w = f.FensterWidget();
    return w ? w->findChild<W*>(QLatin1String(name)) : nullptr;
}

QTableWidget* grid(TVentilFenster& f, const char* name)
{
    return finde<QTableWidget>(f, name);
}

void zeigen(TVentilFenster& f, const char* name, bool an)
{
    if (QWidget* w = finde<QWidget>(f, name))
        w->setVisible(an);
}

QString einheit(const SeitenKontext& k, std::pair<int, int> liste, int index)
{
    const QStringList& l = fields::UnitLists.at(std::size_t(k.US ? liste.second : liste.first));
    return index >= 0 && index < l.size() ? l.at(index).trimmed() : QString();
}

QString mitEinheit(const QString& text, const QString& e)
{
    return text + QStringLiteral(" [") + e + u']';
}

class Beschrifter {
public:
    Beschrifter(TVentilFenster& f, QTableWidget* g)
        : f_(f)
        , g_(g)
    {
    }
    explicit operator bool() const { return g_ != nullptr; }
    QString D(int n) const { return f_.DatenblattText(n + 1); }
    QString R(int n) const { return f_.ErgebnisText(n + 1); }
    // Shows the grid with `zeilen` rows and their height.
    void Zeilen(int zeilen) const
    {
        g_->setRowCount(zeilen);
        g_->setFixedHeight(zeilen * kSeitenZeilenhoehe + 4);
        g_->show();
    }
    void MehrZeilen(int dazu) const { Zeilen(g_->rowCount() + dazu); }
    void Text(int zeile, const QString& t) const
    {
        if (zeile < 0 || zeile >= g_->rowCount())
            return;
        if (QTableWidgetItem* item = g_->item(zeile, 0))
            item->setText(t);
        else
            g_->setItem(zeile, 0, new QTableWidgetItem(t));
    }
    int ZeilenAnzahl() const { return g_->rowCount(); }

private:
    TVentilFenster& f_;
    QTableWidget* g_;
};

void spalteLeeren(QTableWidget* g, std::initializer_list<int> spalten, int bisZeile)
{
    if (!g)
        return;
    const int zeilen = bisZeile < 0 ? g->rowCount() : std::min(bisZeile + 1, g->rowCount());
    for (int s : spalten)
        for (int z = 0; z < zeilen; ++z)
            if (QTableWidgetItem* item = g->item(z, s))
                item->setText(QString());
}

bool istRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"HLKM" || bauart == u"R7450";
}

void setzeTops(TVentilFenster& f, int versatz)
{
    static const std::pair<const char*, int> kTops[] = {
        {"posedit", 18},           {"posnrl", 22},           {"MediumCBox", 18},    {"mediuml", 22},
        {"messedit", 42},          {"messnrl", 46},          {"zustandcbox", 42},   {"zustandl", 46},
        {"ventilbauformcbox", 72}, {"ventilbauforml", 76},   {"antriebbauformcbox", 96},
        {"antriebbauforml", 100},  {"einsatzbercbox", 120},  {"einsatzberl", 124},
    };
    for (const auto& [name, top] : kTops)
        if (QWidget* w = finde<QWidget>(f, name))
            w->move(w->x(), top + versatz);
}

} // namespace

SeitenKontext KontextVon(TVentilFenster& fenster)
{
    SeitenKontext k;
    fields::TPositionsModell& pos = fenster.Position();
    k.Ventilbauart = pos.Ventilbauart;
    k.US = pos.Einheitensystem == u"US";
    k.DNEinheit = pos.dn_ui;
    k.KvsEinheit = pos.kvs_ui;
    if (const Rechenzellen* z = fenster.ZellenDerPosition()) {
        k.Katalog = z->Katalog;
        k.AntriebBauform = z->AntriebBauform;
        k.Ausfallart = z->Ausfallart;
        k.HubEinheit = z->travel_ui;
        k.SitzEinheit = z->sb_ui;
        k.DpEinheit = z->dpmin_ui;
    } else {
        k.Katalog = fenster.KatalogWert();
    }
    k.Antriebsbauart = AntriebsbauartVon(k.AntriebBauform);
    return k;
}

void SetzeVentilmassEinheitenVorgabe(SeitenKontext& k)
{
    for (int* e : {&k.HubEinheit, &k.SitzEinheit, &k.SchaftEinheit})
        if (*e == -1)
            *e = 0;
}

void RichteKopfEin(TVentilFenster& fenster)
{
    zeigen(fenster, "einsatzbercbox", false);
    zeigen(fenster, "einsatzberl", false);
    setzeTops(fenster, 0);
}

void BeschrifteVentilGrids(TVentilFenster& fenster, SeitenKontext& k)
{
    const bool frei = k.Katalog == u"Frei";
    const Beschrifter v1(fenster, grid(fenster, "venda1grid"));
    if (k.Ventilbauart == u"ZVQ" && k.Katalog == QLatin1String(kKatalogKordan)) {
        SetzeVentilmassEinheitenVorgabe(k);
        zeigen(fenster, "ventil2panel", false);
        zeigen(fenster, "antpanel", false);
        fenster.AntriebsbefehlFreigeben(kAntriebsbefehlFuerDesigns);
        if (!v1)
            return;
        v1.Zeilen(11);
        const int d[] = {3, 9, 2, 16, 15, 7, 8, 10, 6, 4, 5};
        for (int z = 0; z < 11; ++z)
            v1.Text(z, v1.D(d[z]));
    } else if (k.Ventilbauart == u"STD" && frei) {
        SetzeVentilmassEinheitenVorgabe(k);
        RichteKopfEin(fenster);
        zeigen(fenster, "ventil2panel", false);
        zeigen(fenster, "antpanel", false);
        fenster.AntriebsbefehlFreigeben(kAntriebsbefehlFuerDesigns);
        if (v1) {
            v1.Zeilen(11);
            v1.Text(0, v1.D(3));
            v1.Text(1, v1.D(9));
            v1.Text(2, v1.D(k.DNEinheit == 0 ? 27 : 28));
            v1.Text(3, v1.D(k.PNEinheit == 0 ? 29 : 30));
            v1.Text(4, v1.D(7));
            v1.Text(5, v1.D(8));
            v1.Text(6, v1.D(k.KvsEinheit == 0 ? 31 : 32));
            v1.Text(7, v1.D(6));
            v1.Text(8, v1.D(5));
            v1.Text(9, mitEinheit(v1.D(38), einheit(k, kLaenge, k.HubEinheit)));
            v1.Text(10, mitEinheit(v1.D(39), einheit(k, kLaenge, k.SitzEinheit)));
        }
        const Beschrifter v2(fenster, grid(fenster, "venda2grid"));
        if (v2) {
            v2.Zeilen(7);
            const QString schaft = einheit(k, kLaenge, k.SchaftEinheit);
            // US captions carry the unit without the blank.
            v2.Text(0, k.US ? v2.D(40) + u'[' + schaft + u']' : mitEinheit(v2.D(40), schaft));
            const int d[] = {41, 42, 60, 43, 59};
            for (int z = 0; z < 5; ++z)
                v2.Text(z + 1, v2.D(d[z]));
            v2.Text(6, fields::DbSprachText(1000));
        }
    } else if (istRegler(k.Ventilbauart) && frei) {
        RichteRohrVentilGridEin(fenster, k);
    }
}

void RichteRohrVentilGridEin(TVentilFenster& fenster, const SeitenKontext& k)
{
    setzeTops(fenster, -10);
    zeigen(fenster, "einsatzbercbox", true);
    zeigen(fenster, "einsatzberl", true);
    if (auto* nb = finde<QTabWidget>(fenster, "TabbedNotebook2"); nb && nb->currentIndex() == 1)
        nb->setCurrentIndex(0);
    zeigen(fenster, "venda2grid", false);
    zeigen(fenster, "ventil2panel", true);
    const Beschrifter v1(fenster, grid(fenster, "venda1grid"));
    if (!v1)
        return;
    const bool klein = k.Ventilbauart == u"ROHM" || k.Ventilbauart == u"HLKM";
    v1.Zeilen(klein ? 7 : 8);
    v1.Text(0, v1.D(3));
    v1.Text(1, v1.D(9));
    static const int kDN[] = {27, 28, 61, 62};
    v1.Text(2, v1.D(k.DNEinheit >= 0 && k.DNEinheit <= 3 ? kDN[k.DNEinheit] : 27));
    v1.Text(3, v1.D(k.PNEinheit == 0 ? 29 : 30));
    v1.Text(4, v1.D(7));
    const int kv = k.KvsEinheit == 0 ? 31 : 32;
    if (klein) {
        v1.Text(5, v1.D(kv));
        v1.Text(6, v1.D(63));
    } else {
        v1.Text(5, v1.D(8));
        v1.Text(6, v1.D(kv));
        v1.Text(7, v1.D(63));
    }
    if (k.Ventilbauart == u"ROHF") {
        v1.MehrZeilen(1);
        v1.Text(v1.ZeilenAnzahl() - 1, v1.D(66));
        if (k.Ausfallart == u"hilfsg") {
            v1.MehrZeilen(1);
            v1.Text(v1.ZeilenAnzahl() - 1, mitEinheit(v1.D(64), einheit(k, kDruckdifferenz, k.DpEinheit)));
        }
    } else {
        // R7450, ROHM and HLKM drop the last row.
        v1.MehrZeilen(-1);
    }
    if (k.AntriebBauform == u"roh_volumen") {
        v1.MehrZeilen(1);
        v1.Text(v1.ZeilenAnzahl() - 1, mitEinheit(v1.D(65), einheit(k, kDruckdifferenz, k.DpEinheit)));
    }
}

void BeschrifteAntriebGrids(TVentilFenster& fenster, const SeitenKontext& k, const QString& vorherigeBauform)
{
    const bool frei = k.Katalog == u"Frei";
    if (k.Antriebsbauart == u"PNEU" && frei) {
        if (QTableWidget* a = grid(fenster, "antdagrid")) {
            // Its captions come with the actuator data sheet.
            Beschrifter(fenster, a).Zeilen(8);
        }
        zeigen(fenster, "antpanel", false);
        BeschrifteAntriebsErgebnisGrids(fenster, k);
    } else if ((k.Antriebsbauart == u"ROHA" || k.Antriebsbauart == u"R7450A" || k.Antriebsbauart == u"HLKMA") &&
               frei) {
        if (auto* nb = finde<QTabWidget>(fenster, "TabbedNotebook2")) {
            nb->setTabEnabled(1, false);
            nb->setTabEnabled(3, false);
        }
        if (auto* nb = finde<QTabWidget>(fenster, "TabbedNotebook3"))
            nb->setTabEnabled(3, false);
        zeigen(fenster, "antdagrid", false);
        zeigen(fenster, "antpanel", true);
        fenster.AntriebsbefehlFreigeben(false);
        zeigen(fenster, "ergebnis4grid", false);
        zeigen(fenster, "ergebnis5grid", false);
        zeigen(fenster, "ergebnis4panel", true);
    }
    const bool jetzt = k.AntriebBauform == u"roh_volumen";
    const bool vorher = vorherigeBauform == u"roh_volumen";
    const Beschrifter v1(fenster, grid(fenster, "venda1grid"));
    if (!v1 || jetzt == vorher)
        return;
    if (jetzt) {
        v1.MehrZeilen(1);
        v1.Text(v1.ZeilenAnzahl() - 1, mitEinheit(v1.D(65), einheit(k, kDruckdifferenz, k.DpEinheit)));
    } else if (istRegler(k.Ventilbauart)) {
        v1.MehrZeilen(-1);
    }
}

void BeschrifteAntriebsErgebnisGrids(TVentilFenster& fenster, const SeitenKontext& k)
{
    const QString kraft = einheit(k, kKraft, k.KraftEinheit);
    const QString dp = einheit(k, kDruckdifferenz, k.DpEinheit);
    const QString druck = einheit(k, kDruck, k.DruckEinheit);
    if (const Beschrifter e4(fenster, grid(fenster, "ergebnis4grid")); e4) {
        e4.Zeilen(5);
        e4.Text(0, mitEinheit(e4.R(33), kraft));
        e4.Text(1, mitEinheit(e4.R(34), kraft));
        e4.Text(2, mitEinheit(e4.R(35), kraft));
        e4.Text(3, mitEinheit(e4.R(36), dp));
        e4.Text(4, mitEinheit(e4.R(37), druck));
    }
    zeigen(fenster, "ergebnis4panel", false);
    if (const Beschrifter e5(fenster, grid(fenster, "ergebnis5grid")); e5) {
        e5.Zeilen(5);
        e5.Text(0, mitEinheit(e5.R(38), druck));
        e5.Text(1, mitEinheit(e5.R(39), kraft));
        e5.Text(2, e5.R(40));
        e5.Text(3, e5.R(41) + QStringLiteral(" [%]"));
        e5.Text(4, e5.R(42));
    }
}

void LoescheVentildaten(TVentilFenster& fenster)
{
    spalteLeeren(grid(fenster, "venda1grid"), {1}, -1);
    spalteLeeren(grid(fenster, "venda2grid"), {1}, -1);
}

void LoescheRohrdaten(TVentilFenster& fenster)
{
    spalteLeeren(grid(fenster, "rohrdagrid"), {1}, -1);
}

void LoescheAntriebsdaten(TVentilFenster& fenster)
{
    spalteLeeren(grid(fenster, "antdagrid"), {1}, -1);
}

void LoescheAntriebsErgebnisse(TVentilFenster& fenster)
{
    spalteLeeren(grid(fenster, "ergebnis4grid"), {1}, 4);
    spalteLeeren(grid(fenster, "ergebnis5grid"), {1}, 4);
}

void LoescheErgebnisGrids(TVentilFenster& fenster)
{
    for (const char* name : {"ergebnis1grid", "ergebnis2grid", "ergebnis3grid"})
        spalteLeeren(grid(fenster, name), {1, 2, 3}, 4);
}

} // namespace valves
