#pragma once
// The charts of a position record, built without a window: the valve's
// characteristic (Kv over travel with the operating points), the body
// material's pressure-temperature ratings and the analysis sweep of the
// valve calculation. The diagrams window shows them; the printed diagram
// sheet draws the characteristic from a record alone.

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QChart;

namespace platform {
class DatenTabelle;
} // namespace platform

namespace positions {
class Position;
}

namespace printing {

// A new chart as every diagram starts: legend hidden, no animation, the
// left axis' values with up to six decimals. The caller owns it (a chart
// view, a scene or the caller itself).
QChart* ErzeugeDiagramm();

// The type the characteristic table is searched for (also the chart's type
// label), the filter that finds the valve's row and the Kvs the chart is
// drawn for; the filter is empty when the position has no Kvs or its
// characteristic is "az". A rotary valve is looked for by the type key of
// its selection tables and its Kvs field, the grid and catalog valves by
// the codes of their valve page.
struct KennlinienSuche {
    QString Typ;
    QString Filter;
    double Kvs = 0;
};
KennlinienSuche KennlinienDiagrammFilter(const positions::Position& pos);

// The factor Kv values are multiplied by to be shown: 1, or the valve's
// Cv over Kvs when its data show Cv (the fixed Cv/Kv factor when that ratio
// is below 1 or there is no Kvs).
double KennlinienSkala(const positions::Position& pos);

// Fills `chart` with the valve characteristic of the position: the
// measured curve of `kennlinien` (null: none) when a row fits and
// `theoretisch` is off, else the theoretical curve; the operating points
// and the Kvs line. The table's filter is off afterwards.
void CharacteristicChart(const positions::Position& pos, QChart* chart, platform::DatenTabelle* kennlinien,
                         bool theoretisch);
// The same with the program's characteristic table and mode.
void CharacteristicChart(const positions::Position& pos, QChart* chart);

// The eccentric rotary plug valve's curve: (opening angle, Kv) for 0 to
// 102 % of Kvs, the angles beyond 0..120 left out. `kvmax` (0: none) is the
// largest Kv of the body, which bends the curve; ExzenterKvmax gives it for
// a size, at least 1.0201 Kvs.
double ExzenterKvmax(double dn, double kvs);
std::vector<QPointF> ExzenterKennlinie(double kvs, double kvmax);

// The rows of the characteristic table that `filter` finds, as texts, with
// the field names; the table's filter is off afterwards (also when the
// filter is refused: then no rows).
struct KennlinienZeilen {
    QStringList Felder;
    std::vector<QStringList> Zeilen;
};
KennlinienZeilen KennlinienTabelleAbfragen(platform::DatenTabelle& tabelle, const QString& filter);

// The rating table of a body material: material codes 230-376 of the DIN
// set and 60-123 of the ANSI set give their table directly, anything else
// goes by the name (negative: unknown).
int DruckTempTabelle(const QString& materialCode, bool ansi, QString& name);
// Fills `chart` with the rating curves of table `tabelle` (one series per
// stage that rates anything, named by the stage), the design point of the
// rating context and the needed pressure as a cross; a negative table or
// one beyond the loaded tables leaves only the title.
void DruTempGrafik(QChart* chart, int tabelle, const QString& titel);
// The rating tab of a position: the set by its PN unit, the material and
// its table, the context from the position, then DruTempGrafik.
void DruckTempDiagramm(positions::Position& pos, QChart* chart);

// ---- Analysis sweep ----

// The names of the analysis variables: the 118 slots of the calculation
// record in call order, then the derived "pvc", "Tvc", "Ts"; their units in
// the same order ("" none).
inline constexpr int kAnalyseSlots = 118;
const QStringList& AnalyseNamen();
const QStringList& AnalyseEinheiten();
// The slot of a name, case aside; -1 when unknown.
int AnalyseIndex(const QString& name);

// A line of the variable list read: the x variable and the y variables
// (indexes into AnalyseNamen). One name: y over the relative travel; none:
// the relative travel and the default set ("kv, p2, pvc").
struct AnalyseAchsen {
    int x = 36;
    std::vector<int> y;
};
AnalyseAchsen AnalyseZeileLesen(const QString& zeile);

// One operating case as the sweep takes it: the filled calculation record
// of the case and its Kv.
struct AnalyseFall {
    int Nummer = 1;
    std::array<double, kAnalyseSlots> Satz{};
    double Kv = 0;
};
// One computed point: the record after the call with the derived values.
using AnalysePunkt = std::array<double, kAnalyseSlots + 3>;
struct AnalyseErgebnis {
    std::vector<AnalysePunkt> Punkte;
    bool KvFixiert = false; // two cases of equal flow: the Kv is held
    double FixKv = 0;
};
// The library call and the travel of a Kv, injectable for tests and the
// benchmark; the jitter draws uniformly from [-1, 1].
struct AnalyseDienste {
    std::function<bool(std::array<double, kAnalyseSlots>&)> Rechne;
    std::function<double(double hub, double kv)> HubAusKv;
    std::function<double()> Zufall;
};
// The sweep over the cases (sorted by flow): one case up to 1.2 times its
// flow in 100 steps; pairs of different flow with p1 and p2 as a + bQ²;
// pairs of equal flow with the pressures varied and the Kv held.
AnalyseErgebnis AnalyseLauf(std::vector<AnalyseFall> faelle, const AnalyseDienste& dienste);
// The range of the analysis chart's value axis for the values' smallest
// and largest: a constant above 1500 gets value ± 1, any other constant a
// unit above it (an axis needs a range).
std::pair<double, double> AnalyseWertebereich(double min, double max);
// The derived values of a point (pvc, Tvc) from its slots.
void AnalyseAbleiten(AnalysePunkt& p);

} // namespace printing
