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
#include <cstddef>
#include <cstdint>

class QString;

namespace fluids {
struct MedConstData;
}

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
// 1400 m/s. T in K, p in bar absolute. `medium` is the record the medium is
// selected into (a position's Rechenzellen::Medium).
double FluessigSchallgeschwindigkeit(fluids::MedConstData& medium, const QString& mediumname, int mediumNr, double t,
                                     double p);
inline constexpr double kFluessigSchallgeschwVorgabe = 1400.0;

// The parameters of the library's VentilBerechnung by name: each name's
// value is the parameter's number in call order, which is its slot in the
// arguments of a call and in TVentilBerechnungSatz. Parameters that only the
// noise methods read carry the library's names for them.
namespace Param {
enum Nr : std::size_t {
    Mediumkennung = 0, // 10 liquid, 20 gas, 30 vapour, plus the noise method
    Baureihe = 1,      // not read
    Stroemungsteiler = 2,
    Ventilart = 3, // negative: the repeat pass of a case
    Reynoldsbereich = 4,
    Stroemungszustand = 5,
    Isolierung = 6,
    Kennlinie = 7,
    Status = 8,
    VolumenstromFluessig = 9,
    Normvolumenstrom = 10,
    Massenstrom = 11,
    T1 = 12,
    P1 = 13,
    P2 = 14,
    DruckverhaeltnisXF = 15,
    DruckverhaeltnisX = 16,
    Dichte1 = 17,
    Realgasfaktor = 18,
    Isentropenexponent = 19,
    KinViskositaet = 20,
    Dampfdruck = 21,
    KritischerDruck = 22,
    Mediumtyp = 23,
    Normtemperatur = 24,
    Normdichte = 25,
    Realgasfaktor2 = 26,
    Normdruck = 27,
    Sicherheitsfaktor = 28,
    Kv = 29,
    Kvs = 30,
    FR = 31,
    KvRelativ = 32,
    Nennweite = 33,
    NennweiteErforderlich = 34,
    Nenndruck = 35,
    HubRelativ = 36,
    Sitzbohrung = 37,
    Stellverhaeltnis = 38,
    ZFaktor = 39,
    XFz = 40,
    FL = 41,
    XT = 42,
    Fd = 43,
    Austrittsgeschwindigkeit = 44,
    Geschwindigkeitsgrenze = 45,
    Schallgeschwindigkeit = 46,
    LpVDMA79 = 47,
    LpAe1m = 48,
    LWi = 49,
    LWA = 50,
    LpWandIEC = 51,
    LwIEC = 52,
    LpAe1mDiIEC = 53,
    LpAe1mIEC = 54,
    D1 = 55,
    D2 = 56,
    WandSchallgeschwindigkeit = 57,
    WandDichte = 58,
    RohrInnendurchmesser = 59,
    Wanddicke = 60,
    EtaAFluessig = 61,
    EtaBFluessig = 62,
    EtaAGas = 63,
    EtaBGas = 64,
    ReiheA4 = 65, // result array A, elements 4 to 8 in 65 to 69
    ReiheB4 = 70, // result array B, elements 4 to 8 in 70 to 74
    XFzVorgabe = 75,
    FTC = 76,
    DrehGeraeuschStufe = 77,
    DrehKennlinienArt = 78,
    KvNenn = 79,
    ElementKennzahl = 80,
    XTVoll = 81,
    Isolierwert = 82,
    Dichte2 = 83,
    KlassenExponent = 84,
    PegelImAbstand = 85,
    Abstand = 86,
    ReiheA0 = 87, // result array A, elements 0 to 3 in 87 to 90
    ReiheA9 = 91,
    ReiheB0 = 92, // result array B, elements 0 to 3 in 92 to 95
    ReiheB9 = 96,
    PegelAbstand = 97,
    StroemungsbereichIEC = 98,
    Spitzenfrequenz = 99,
    Wirkungsgradpegel = 100,
    Rechenart = 101, // 0 Kv, 1 flow, 2 outlet pressure, 3 inlet pressure
    Konvergenzquotient = 102,
    Fp = 103,
    GeschwMach = 104,
    DeltaL = 105,
    KDN = 106,
    Dampfanteil2 = 107,
    Dampfvolumen2 = 108,
    Reynoldszahl = 109,
    Expansionsfaktor = 110,
    IECFluessig = 111, // the seven results of the liquid noise method, 111 to 117
    Anzahl = 118
};
} // namespace Param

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
using TVentilBerechnungSatz = std::array<double, Param::Anzahl>;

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
    std::array<std::int32_t, Param::Anzahl> ganz{};
    std::array<double, Param::Anzahl> wert{};
    std::array<double*, Param::Anzahl> d{};
    std::array<std::int32_t*, Param::Anzahl> i{};
    std::array<double, Param::Anzahl> kratzD{};
    std::array<std::int32_t, Param::Anzahl> kratzI{};
    Argumente();
    Argumente(const Argumente&) = delete;
    Argumente& operator=(const Argumente&) = delete;
};
// What every call for a case passes alike: the medium code and valve kind,
// the case's process values in calculation units (flows into their cells,
// the norm flow as a scratch copy), the norm state, the safety factor, the
// required Kv and size of the case, the velocity limit, the sound speed,
// the outlet density, the case's noise cells 98 to 100 and 105, and the
// convergence quotient. A call adds its own slots after this.
void GemeinsameArgumente(Argumente& a, medien::TMediumPosition& position, Rechenzellen& zellen, int fall);
// What a call without a chosen valve (Kvs 0.0) passes: the series the
// library does not read, nominal pressure, cavitation index and Fd as
// scratch entries, a standard pipe wall, and a turbulent Reynolds entry.
void OhneVentilArgumente(Argumente& a);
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
