#pragma once
// The valve calculation passes: one operating case of a position turned
// into one call of the calculation library's VentilBerechnung, with what
// comes back stored in the position's cells.
//
// Each pass converts the case's process values into calculation units
// (SetzeMediumEingaben), fills the library's 118 arguments from the cells
// (shared cells by address, the rest scratch cells of the call that are
// dropped afterwards) and calls the library through the bound export inside
// a floating-point guard. A fault inside the call, or an input the
// conversion cannot make, is reported with the case's error text; what the
// library wrote before a fault stays in the cells and the case is marked
// stale (Rechenzellen::FallVeraltet).
//
// The valve object writes its own inputs into the cells before each pass;
// the passes read them from there.

#include <array>
#include <cstdint>

class QString;

namespace medien {
class TMediumPosition;
}

namespace positions {
struct Rechenzellen;
}

namespace valves {

using positions::Rechenzellen;

// The case's process values in calculation units: flow, temperature (K),
// pressures, densities, viscosity (1e-5 when none is entered), vapour and
// critical pressure, outlet density and steam fraction; the steam check for
// vapour; a kappa of 1.0 or less becomes 1.001 in the position; a liquid
// case gets its speed of sound in Schallgeschw[fall]. Raises
// fields::EinheitenFehler where a conversion cannot be made.
void SetzeMediumEingaben(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);
// SetzeMediumEingaben, then the pipe wall, pipe and valve dimensions.
void SetzeRohrEingaben(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

// The speed of sound a liquid case passes to the noise methods: IAPWS-IF97
// for water, the fluid-property library's value for a library medium, else
// 1400 m/s. T in K, p in bar absolute.
double FluessigSchallgeschwindigkeit(const QString& mediumname, int mediumNr, double t, double p);
inline constexpr double kFluessigSchallgeschwVorgabe = 1400.0;

// The first sizing pass of a case, before a valve is chosen.
bool RechneFallVor(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

// The sizing pass inside the selection loop. A fault of a case whose piping
// geometry factor is negative afterwards is no success but keeps the case in
// the loop: it is shown nothing now, and the driver reports a case that
// ends the run that way.
enum class AuswahlErgebnis { Berechnet, Fehlgeschlagen, FpNegativ };
AuswahlErgebnis RechneFallMitAuswahl(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

// The closing pass of a turn of the selection loop (noise, velocity and
// spectrum values).
bool RechneFallNach(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

// The outlet pressure that KvVorgabe produces, into RechenP2.
bool RechneDifferenzdruckFall(medien::TMediumPosition& position, Rechenzellen& zellen, int fall);

// The argument record of the diagrams: slot k holds parameter k. Integer
// parameters are held as doubles; the characteristic code (slot 7) holds the
// integer in its first four bytes.
using TVentilBerechnungSatz = std::array<double, 118>;

// Fills the record from the cells as they are (no conversion).
void FuelleBerechnungsSatz(const medien::TMediumPosition& position, const Rechenzellen& zellen, int fall,
                           TVentilBerechnungSatz& satz);
// Calls the library with every argument from the record; the library writes
// into the record's slots. False, without a message, when the call failed.
bool RufeVentilBerechnungMitSatz(TVentilBerechnungSatz& satz);

// The case's error text of a failed library call.
QString VentilBerechnungFehlertext(int fall);

namespace detail {
// The 118 arguments of one call: values by number, pointers into the cells
// or into the call's own scratch cells (all 0 unless set).
struct Argumente {
    std::array<std::int32_t, 118> ganz{};
    std::array<double, 118> wert{};
    std::array<double*, 118> d{};
    std::array<std::int32_t*, 118> i{};
    std::array<double, 118> kratzD{};
    std::array<std::int32_t, 118> kratzI{};
    Argumente();
    Argumente(const Argumente&) = delete;
    Argumente& operator=(const Argumente&) = delete;
};
// True for the parameters passed as int32_t* (4, 5, 7, 8, 98).
bool IstGanzzahlZeiger(int nummer);
// True for every pointer parameter.
bool IstZeiger(int nummer);
// True for the integer value parameters.
bool IstGanzzahlWert(int nummer);
// Calls the bound export (std::runtime_error when the library is not
// loaded); a fault inside leaves as an exception.
void Rufen(const Argumente& a);
// 10 liquid, 30 vapour, 20 gas (std::runtime_error without a state).
std::int32_t MediumCodeVonZustand(int zustand);
// The cursor back to the default and the case's error text.
void FehlerMelden(int fall);
// Turbulent entry value of the Reynolds cell for calls without a valve Kvs.
inline constexpr double kReynoldsVorgabe = 1.0e6;
} // namespace detail

} // namespace valves
