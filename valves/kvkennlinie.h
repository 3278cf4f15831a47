#pragma once
// The measured Kv curve of the chosen valve and the relative travel of an
// operating case worked out from its required Kv: from the curve when the
// characteristic table (the data module's KLData, file "db/db4/spezk") has
// one, else from the fixed characteristic of series VQA above DN 50, and for
// butterfly valves from the opening angle. The sizing driver loads the curve
// once after its selection loop and then asks for the travel of each active
// case, keeping the curve for that one run; the diagrams window uses the
// same two routines.

#include <QString>

#include <vector>

namespace platform {
class DatenTabelle;
} // namespace platform
namespace positions {
class Position;
}

namespace valves {

// What the two routines read of the position and its valve.
struct KennlinienPosition {
    bool EinFallAktiv = false;   // any operating case is active
    int BauformIndex = 0;        // 8 segmented ball valve, 9 butterfly valve
    QString Ventilbauart;        // design code
    QString KennlinieText;       // "glp", "lin", "az", ...
    QString Typtext;             // valve type text
    int BaureiheNr = 0;          // series number
    QString KvsText;             // Kvs of the chosen valve, either decimal sign
    double Hub = 0;              // rated travel
    QString StroemungsteilerText;
    double Nennweite = 0;        // DN passed to the calculation
    bool TheoretischeKennlinie = false; // the run's theoretical-characteristic mode
    // The valve object's fields: Kvs, the list index of its characteristic
    // field, and a butterfly valve's opening angle.
    double VentilKvs = 0;
    int KennlinienIndex = 0;
    double Oeffnungswinkel = 0;
};

// What the routines read, taken from a position with a case active, its
// valve object and the run's theoretical-characteristic mode.
KennlinienPosition KennlinienPositionVon(const positions::Position& pos);

// Kv at 0 %, 5 %, 10 %, 20 % ... 120 % travel; 0 ends the curve (the 15th
// point is always 0). Empty: no curve. `Skala` (0: none) scales the travel
// of a segmented ball valve to its rated opening.
struct TKvKennlinie {
    std::vector<double> Punkte;
    double Skala = 0;
};

// The filter of the characteristic table for the position, "" when its
// design has no measured curves; `typ` becomes the type it looks for.
// Every text reaches the filter as a quoted literal; numbers are written
// with ".".
QString KennlinienFilter(const KennlinienPosition& position, QString& typ);

// Fills `kennlinie` from the first row of `tabelle` that the position's
// filter finds; returns "(" type ")" when a row was found, else "". A
// filter the table rejects leaves the curve empty. The table's filter is
// off and empty afterwards.
QString LadeKvKennlinie(platform::DatenTabelle& tabelle, const KennlinienPosition& position, TKvKennlinie& kennlinie);

// The relative travel (%) of a case with the required Kv; `hub` is the
// library's relative travel of the case. -1 stands for "below the curve".
double BerechneHubAusKv(const KennlinienPosition& position, const TKvKennlinie& kennlinie, double hub, double kv);

} // namespace valves
