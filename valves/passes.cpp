/*
 * Feeds one operating case through the external valve calculation library in four passes: V sizes
 * without a valve, D is the outlet-pressure run from a given Kv, A sizes with the chosen valve,
 * and N is the after-calculation with noise and flow results. Each pass converts the position's
 * inputs into calculation units in the Rechenzellen and fills an Argumente record. Its slots hold
 * integer values, integer pointers, double values or double pointers, and the library writes its
 * results back through those pointers into per-case cells. A or N reuse the medium code that a V
 * or D pass set before them. A failed pass marks its case stale. FuelleBerechnungsSatz and
 * RufeVentilBerechnungMitSatz flatten the same slots into one double array and call the library
 * from it.
 */
#include "valves/passes.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fluids/medconstdata.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medien/mediumposition.h"
#include "fluids/medium_engine.h"
#include "fluids/medium_lib.h"
#include "fluids/water.h"
#include "platform/dialogs.h"
#include "platform/fpguard.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"


#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace valves {

// The slots of the library's arguments by name.
using namespace Param;

namespace detail {

namespace {
// Slots passed as pointers to 32-bit integers. The next list holds slots passed as integer values
// and the third slots passed as double values. Every other slot below Anzahl is a pointer to
// double.
constexpr int kGanzzahlZeiger[] = {Reynoldsbereich, Stroemungszustand, Kennlinie, Status, StroemungsbereichIEC};
constexpr int kGanzzahlWerte[] = {Mediumkennung, Baureihe, Stroemungsteiler, Ventilart, Isolierung, XFzVorgabe,
                                  FTC, DrehGeraeuschStufe, DrehKennlinienArt, PegelImAbstand, Rechenart};
constexpr int kDoubleWerte[] = {T1, P1, Dichte1, Realgasfaktor, Isentropenexponent, KinViskositaet,
                                Dampfdruck, KritischerDruck, Mediumtyp, Normtemperatur, Normdichte,
                                Realgasfaktor2, Normdruck, Sicherheitsfaktor, Kvs, WandSchallgeschwindigkeit,
                                WandDichte, RohrInnendurchmesser, Wanddicke, ElementKennzahl, Isolierwert,
                                Abstand, Dampfanteil2, Dampfvolumen2};

// The series number the calls without a chosen valve hand over; the
// library does not read it.
constexpr std::int32_t kVorpassBaureihe = 1100;

template <std::size_t N>
bool enthaelt(const int (&liste)[N], int n)
{
    for (int k : liste)
        if (k == n)
            return true;
    return false;
}
} // namespace

bool IstGanzzahlZeiger(int n) { return enthaelt(kGanzzahlZeiger, n); }
bool IstGanzzahlWert(int n) { return enthaelt(kGanzzahlWerte, n); }
bool IstZeiger(int n)
{
    // Also true for the integer-pointer slots; both callers test IstGanzzahlZeiger first, so those
    // slots still get integer pointers.
    return n >= 0 && n < static_cast<int>(Anzahl) && !IstGanzzahlWert(n) && !enthaelt(kDoubleWerte, n);
}

// Each pointer slot starts at its own scratch cell in kratzI or kratzD, so a slot that no pass
// binds still gives the library valid memory. A pass can also hand a plain input by presetting its
// scratch cell.
Argumente::Argumente()
{
    for (int k = 0; k < static_cast<int>(Anzahl); ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (IstGanzzahlZeiger(k))
            this->i[i] = &kratzI[i];
        else if (IstZeiger(k))
            d[i] = &kratzD[i];
    }
}

void Rufen(const Argumente& a)
{
    const auto fn = QuelboLibrary::instance().ventilBerechnung();
    // The exception reaches rechnen, which marks the case stale, or RufeVentilBerechnungMitSatz,
    // which returns false.
    if (!fn)
        throw std::runtime_error("the calculation library is not loaded");
    const auto& g = a.ganz;
    const auto& w = a.wert;
    const auto& d = a.d;
    const auto& i = a.i;
    platform::FpGuard guard;
    // The kind letter at each index must match the three lists: g for integer values, i for
    // integer pointers, w for double values and d for double pointers. The five i and eleven g
    // arguments equal the lists' sizes, so a list change needs the same change here.
    fn(g[0], g[1], g[2], g[3], i[4], i[5], g[6], i[7], i[8], d[9], d[10], d[11], w[12], w[13], d[14], d[15], d[16],
       w[17], w[18], w[19], w[20], w[21], w[22], w[23], w[24], w[25], w[26], w[27], w[28], d[29], w[30], d[31],
       d[32], d[33], d[34], d[35], d[36], d[37], d[38], d[39], d[40], d[41], d[42], d[43], d[44], d[45], d[46],
       d[47], d[48], d[49], d[50], d[51], d[52], d[53], d[54], d[55], d[56], w[57], w[58], w[59], w[60], d[61],
       d[62], d[63], d[64], d[65], d[66], d[67], d[68], d[69], d[70], d[71], d[72], d[73], d[74], g[75], g[76],
       g[77], g[78], d[79], w[80], d[81], w[82], d[83], d[84], g[85], w[86], d[87], d[88], d[89], d[90], d[91],
       d[92], d[93], d[94], d[95], d[96], d[97], i[98], d[99], d[100], g[101], d[102], d[103], d[104], d[105],
       d[106], w[107], w[108], d[109], d[110], d[111], d[112], d[113], d[114], d[115], d[116], d[117]);
}

std::int32_t MediumCodeVonZustand(int zustand)
{
    // The state becomes the library's medium code: 0 gives 10, steam 1 gives 30 and gas 2 gives
    // 20. Any other state throws, and rechnen turns that into a failed pass.
    switch (zustand) {
    case 0:
        return 10;
    case 1:
        return 30;
    case 2:
        return 20;
    default:
        throw std::runtime_error("the position has no state of matter");
    }
}

// Outputs are pointers into z and pos.Modell, so both must outlive the call; rechnen keeps them
// alive for it.
void GemeinsameArgumente(Argumente& a, medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    const fields::TPositionsModell& m = pos.Modell;
    a.ganz[Mediumkennung] = z.RechenMediumCode;
    a.ganz[Ventilart] = z.VentilArtCode;
    a.d[VolumenstromFluessig] = &z.RechenQ;
    // Normvolumenstrom gets a copy of the flow in its scratch cell, so a library write there does
    // not reach RechenQ. Pass D binds it to RechenQ itself.
    a.kratzD[Normvolumenstrom] = z.RechenQ;
    a.d[Massenstrom] = &z.RechenQ2;
    a.wert[T1] = z.RechenT1;
    a.wert[P1] = z.RechenP1;
    a.d[P2] = &z.RechenP2;
    a.wert[Dichte1] = z.RechenDichte;
    a.wert[Realgasfaktor] = m.z[fall];
    a.wert[Isentropenexponent] = pos.kappa[fall];
    a.wert[KinViskositaet] = z.RechenNy;
    a.wert[Dampfdruck] = z.RechenPv;
    a.wert[KritischerDruck] = z.RechenPc;
    a.wert[Mediumtyp] = z.RechenZustand;
    // Normal temperature and pressure are fixed, 273.15 and 1.013, for every pass and case.
    a.wert[Normtemperatur] = 273.15;
    a.wert[Normdichte] = z.RechenDichte;
    a.wert[Realgasfaktor2] = m.z[fall];
    a.wert[Normdruck] = 1.013;
    a.wert[Sicherheitsfaktor] = z.Sicherheitsfaktor;
    a.d[Kv] = &z.KvErf[fall];
    a.d[NennweiteErforderlich] = &z.DnErf[fall];
    a.d[Geschwindigkeitsgrenze] = &z.RechenGrenzGeschw;
    a.d[Schallgeschwindigkeit] = &pos.Modell.Schallgeschw[fall];
    a.d[Dichte2] = &z.RechenDichte2;
    a.i[StroemungsbereichIEC] = &z.Ergebnis98[fall];
    a.d[Spitzenfrequenz] = &z.Ergebnis99[fall];
    a.d[Wirkungsgradpegel] = &z.Ergebnis100[fall];
    a.d[Konvergenzquotient] = &z.Konvergenzquotient;
    a.d[DeltaL] = &z.Ergebnis105[fall];
    a.wert[Dampfanteil2] = z.RechenXd2;
    a.wert[Dampfvolumen2] = z.RechenDichteAustritt;
}

// Without a valve, the series, PN 100, ZFaktor 0.5, Fd 1 and wall values 5100, 7800, 10 and 2 are
// fixed and independent of the position's pipe.
void OhneVentilArgumente(Argumente& a)
{
    a.ganz[Baureihe] = kVorpassBaureihe;
    a.kratzD[Nenndruck] = 100.0;
    a.kratzD[ZFaktor] = 0.5;
    a.kratzD[Fd] = 1.0;
    a.wert[WandSchallgeschwindigkeit] = 5100.0;
    a.wert[WandDichte] = 7800.0;
    a.wert[RohrInnendurchmesser] = 10.0;
    a.wert[Wanddicke] = 2.0;
    // The library takes the Reynolds cell's entry value for the expansion
    // factor of its first step, and with Kvs <= 0.1 an entry of 0 selects
    // the micro-flow form, which gives a gas Kv some 9 % too small at
    // x = 0.4. The library writes the true number back.
    a.kratzD[Reynoldszahl] = kReynoldsVorgabe;
}

void FehlerMelden(int fall)
{
    // Cursors are restored first so the modal error box is usable.
    platform::restoreCursors();
    platform::messageDlg(VentilBerechnungFehlertext(fall), platform::MsgKind::Error, platform::mbOK, 1);
}

} // namespace detail

namespace {

using detail::Argumente;
using fields::ConvertUnit;

const fields::TUnitTable& flussTabelle(int zustand)
{
    switch (zustand) {
    case 0:
        return fields::UnitTableFlowLiquid;
    case 1:
        return fields::UnitTableFlowSteam;
    case 2:
        return fields::UnitTableFlowGas;
    default:
        throw std::runtime_error("the position has no state of matter");
    }
}

const fields::TUnitTable& dichteTabelle(int zustand)
{
    switch (zustand) {
    case 0:
        return fields::UnitTableDensityLiquid;
    case 1:
        // Steam density comes from the steam volume table, the same table dampfPruefung converts
        // with.
        return fields::UnitTableVolumeSteam;
    case 2:
        return fields::UnitTableDensityGas;
    default:
        throw std::runtime_error("the position has no state of matter");
    }
}

double umgerechnet(fields::TPositionsModell& m, const char* groesse, double wert, const fields::TUnitTable& tabelle,
                   int von, int nach, int fall)
{
    // ConvertUnit changes the local copy in place; the caller's cell changes only through the
    // returned value.
    ConvertUnit(m, QString::fromLatin1(groesse), wert, tabelle, von, nach, fall);
    return wert;
}

// The steam check: when the entered specific volume agrees with the
// engine's density at p1 within 1 %, the library gets the engine's inlet
// and outlet densities directly.
void dampfPruefung(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    fields::TPositionsModell& m = pos.Modell;
    fluids::MedConstData& d = z.Medium;
    medien::SelectMediumIfChanged(d, pos.Mediumname, pos.MediumNr);
    try {
        d.T = z.RechenT1;
        d.P1 = z.RechenP1;
        d.P2 = z.RechenP2;
        // The engine gets the state plus one; steam 1 becomes 2.
        d.Zustand = static_cast<std::uint8_t>(m.Zustand + 1);
        if (d.MedCalcProc) {
            platform::FpGuard guard;
            medien::MedCalcProc(d);
        }
        // The density cell is converted within the steam volume table from the calculation unit to
        // the next one before it is compared with Rho1.
        const double eingabe = umgerechnet(m, "", z.RechenDichte, fields::UnitTableVolumeSteam, m.Einheitenoffset,
                                           m.Einheitenoffset + 1, fall);
        // Example: Rho1 = 10.05 against an entry of 10.0 is 0.5 % off, so the engine's densities
        // replace the inputs and the volume flow cell becomes 0.
        if (d.Rho2 > 0 && eingabe > 0 && std::abs(d.Rho1 - eingabe) / eingabe < 0.01) {
            z.RechenDichte2 = d.Rho2;
            z.RechenQ = 0;
            z.RechenDichte = d.Rho1;
        }
    } catch (const std::exception&) {
        // The inputs stay as converted.
    }
}

using detail::FehlerMelden;
using detail::MediumCodeVonZustand;

enum class Pass { V, D, A, N };

// The slots of the two passes with the chosen valve: its series,
// characteristic, Kvs and dimensions, the cells of its valve factors, the
// pipe wall in calculation units, the rotary codes and the piping geometry
// factor.
void mitVentil(Argumente& a, Rechenzellen& z, int fall)
{
    // Series, characteristic, Kvs, size and valve factors come from the cells; the results land in
    // the per-case arrays of fall.
    a.ganz[Baureihe] = z.BaureiheNr;
    a.i[Kennlinie] = &z.KennlinieCode;
    a.wert[Kvs] = fields::ParseFloatText(z.KvsText);
    a.d[Nennweite] = &z.Nennweite;
    a.d[Nenndruck] = &z.RechenPN;
    a.d[HubRelativ] = &z.HubRel[fall];
    a.d[Sitzbohrung] = &z.RechenSitz;
    a.d[XFz] = &z.FallXFz[fall];
    a.d[FL] = &z.FallFL[fall];
    a.d[XT] = &z.FallXT[fall];
    a.d[Fd] = &z.FallFd[fall];
    a.d[D1] = &z.RechenD1;
    a.d[D2] = &z.RechenD2;
    a.wert[WandSchallgeschwindigkeit] = z.RechenCr;
    a.wert[WandDichte] = z.RechenRhoWand;
    a.wert[RohrInnendurchmesser] = z.RechenDi;
    a.wert[Wanddicke] = z.RechenWs;
    // The liquid and gas slot of each efficiency share one cell.
    a.d[EtaAFluessig] = a.d[EtaAGas] = &z.Ergebnis61[fall];
    a.d[EtaBFluessig] = a.d[EtaBGas] = &z.Ergebnis62[fall];
    a.ganz[FTC] = z.FTC;
    a.ganz[DrehGeraeuschStufe] = z.DrehGeraeuschStufe;
    a.ganz[DrehKennlinienArt] = z.DrehKennlinienArt;
    a.d[Fp] = &z.FallFp[fall];
}

// The slots the three sizing passes (mode 0) share beyond the common ones:
// flow divider, pipe insulation and the cells of the liquid noise results.
// The outlet-pressure run passes none of these.
void mitGeraeusch(Argumente& a, Rechenzellen& z, int fall)
{
    a.ganz[Stroemungsteiler] = z.GeraeuschCode;
    a.ganz[Isolierung] = z.RechenIso;
    a.wert[Isolierwert] = 100.0;
    fields::FallWerte* e[] = {&z.Ergebnis111, &z.Ergebnis112, &z.Ergebnis113, &z.Ergebnis114,
                              &z.Ergebnis115, &z.Ergebnis116, &z.Ergebnis117};
    // The seven liquid IEC results occupy consecutive slots from IECFluessig.
    for (std::size_t k = 0; k < 7; ++k)
        a.d[IECFluessig + k] = &(*e[k])[fall];
}

// The arguments of the four passes: the common ones, then each pass's own.
void fuellen(Argumente& a, Pass pass, medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    detail::GemeinsameArgumente(a, pos, z, fall);
    switch (pass) {
    case Pass::V:
        detail::OhneVentilArgumente(a);
        mitGeraeusch(a, z, fall);
        break;
    case Pass::D: {
        detail::OhneVentilArgumente(a);
        // Pass D binds the flow to RechenQ and Kv to KvVorgabe, so the flow worked out from the Kv
        // lands in the cells.
        a.d[Normvolumenstrom] = &z.RechenQ;
        a.d[Kv] = &z.KvVorgabe;
        a.d[Nennweite] = &z.Nennweite;
        a.ganz[Rechenart] = 2;
        // The flow from the Kvs (mode 1) runs the library's sizing pass,
        // which takes the Kvs as the safety factor times the given Kv, the
        // relative Kv from the two and Fd by the valve kind. The outlet
        // pressure takes the same, so that FL, Fd and FR, and with them
        // the p2 of a viscous liquid, agree with the flow they came from:
        // left to itself it would take Kvs = Kv, a relative Kv of 100 and
        // the Fd of 1.0 it is handed.
        const double kvs = z.Sicherheitsfaktor * z.KvVorgabe;
        a.wert[Kvs] = kvs;
        if (kvs > 0)
            a.kratzD[KvRelativ] = 100.0 * z.KvVorgabe / kvs;
        a.kratzD[Fd] = 0.0;
        // All seven liquid IEC slots share one scratch cell, so this pass's noise results never
        // reach the cells.
        for (std::size_t k = 0; k < 7; ++k)
            a.d[IECFluessig + k] = &a.kratzD[IECFluessig];
        break;
    }
    case Pass::A:
        mitVentil(a, z, fall);
        mitGeraeusch(a, z, fall);
        a.i[Stroemungszustand] = &z.Stroemungszustand[fall];
        break;
    case Pass::N: {
        mitVentil(a, z, fall);
        mitGeraeusch(a, z, fall);
        // Pass N hands the valve-kind code negated; 12 becomes -12.
        a.ganz[Ventilart] = -z.VentilArtCode;
        // The flow-state slot shares Status's scratch cell, so pass N leaves the Stroemungszustand
        // that pass A wrote untouched.
        a.i[Stroemungszustand] = a.i[Status];
        a.d[DruckverhaeltnisXF] = a.d[DruckverhaeltnisX] = &z.FallX[fall];
        a.d[FR] = &z.FallFR[fall];
        a.d[Austrittsgeschwindigkeit] = &z.Austrittsgeschw[fall];
        a.d[LpVDMA79] = a.d[LpAe1m] = a.d[LpAe1mIEC] = &z.FallSchallpegel[fall];
        a.d[LWi] = &z.Ergebnis49[fall];
        a.d[LWA] = &z.Ergebnis50[fall];
        a.d[LpWandIEC] = &z.Ergebnis51[fall];
        a.d[LwIEC] = &z.Ergebnis52[fall];
        a.d[LpAe1mDiIEC] = &z.Ergebnis53[fall];
        auto& ra = z.ReiheA[fall];
        auto& rb = z.ReiheB[fall];
        // Each row's ten entries go out in two runs of slots: entries 4 to 8 from ReiheA4, entries
        // 0 to 3 from ReiheA0, and entry 9 separately.
        for (std::size_t k = 0; k < 5; ++k) {
            a.d[ReiheA4 + k] = &ra[4 + k];
            a.d[ReiheB4 + k] = &rb[4 + k];
        }
        for (std::size_t k = 0; k < 4; ++k) {
            a.d[ReiheA0 + k] = &ra[k];
            a.d[ReiheB0 + k] = &rb[k];
        }
        a.d[ReiheA9] = &ra[9];
        a.d[ReiheB9] = &rb[9];
        a.d[GeschwMach] = &z.Ergebnis104[fall];
        a.d[Reynoldszahl] = &z.FallReynoldszahl[fall];
        a.d[Expansionsfaktor] = &z.FallExpansionsfaktor[fall];
        break;
    }
    }
}

// One pass: inputs, arguments, the call. False when anything raised.
bool rechnen(Pass pass, medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    try {
        // Pass D converts the pipe inputs, which include the medium inputs. Only V and D set the
        // medium code, so A and N use the one an earlier V left.
        if (pass == Pass::D)
            SetzeRohrEingaben(pos, z, fall);
        else
            SetzeMediumEingaben(pos, z, fall);
        if (pass == Pass::V || pass == Pass::D)
            z.RechenMediumCode = MediumCodeVonZustand(pos.Modell.Zustand);
        Argumente a;
        fuellen(a, pass, pos, z, fall);
        detail::Rufen(a);
        return true;
    } catch (...) {
        // Cells that the library wrote before a failure stay as written; RechneFallMitAuswahl
        // reads FallFp from them.
        z.SetzeVeraltet(fall, true);
        return false;
    }
}

} // namespace

QString VentilBerechnungFehlertext(int fall)
{
    // Each case has three message numbers from 34 upward; case 1 uses 34 to 36 and case 2 uses 37
    // to 39. The text is cut to 80 characters.
    const int erster = 34 + 3 * (fall - 1);
    return fields::Meldungen(erster, erster + 2).left(80);
}

double FluessigSchallgeschwindigkeit(fluids::MedConstData& medium, const QString& mediumname, int mediumNr, double t,
                                     double p)
{
    double w = -1;
    // Water uses its own formula. A library medium uses WOTP only when its calculation procedure
    // is CalcDllMedium. Any other source, failure, non-finite result or value of 0 or less gives
    // kFluessigSchallgeschwVorgabe.
    switch (fluids::QuelleVonNummer(mediumNr)) {
    case fluids::MediumQuelle::Wasser:
        w = fluids::WaterSoundSpeed(p, t);
        break;
    case fluids::MediumQuelle::Bibliothek: {
        medien::SelectMediumIfChanged(medium, mediumname, mediumNr);
        const fluids::LibFunktionen* f =
            medium.MedCalcProc == &fluids::CalcDllMedium ? fluids::LibFunktionenFuer(medium) : nullptr;
        if (f && f->WOTP) {
            w = platform::guardedValue(
                [&] {
                    double tt = t;
                    double pp = p / 10; // MPa
                    return f->WOTP(&tt, &pp);
                },
                -1.0);
        }
        break;
    }
    default:
        break;
    }
    return std::isfinite(w) && w > 0 ? w : kFluessigSchallgeschwVorgabe;
}

void SetzeMediumEingaben(medien::TMediumPosition& pos, Rechenzellen& z, int c)
{
    fields::TPositionsModell& m = pos.Modell;
    // Inputs go from each field's entry unit to the calculation unit at Einheitenoffset;
    // temperature uses the offset plus 2.
    const int ziel = m.Einheitenoffset;
    const int zustand = m.Zustand;

    z.RechenQ = umgerechnet(m, "q", m.q[c], flussTabelle(zustand), m.q_ui, ziel, c);
    z.RechenT1 = umgerechnet(m, "t", m.t1[c], fields::UnitTableTemperature, m.t1_ui, ziel + 2, c);
    z.RechenP1 = umgerechnet(m, "p", m.p1[c], fields::UnitTablePressure, m.p1_ui, ziel, c);
    // For actuator design roh_volumen, p1 loses the minimum differential pressure: 10 and 0.5 give
    // 9.5. The vapour-pressure test below sees the reduced p1.
    if (z.AntriebBauform == QLatin1String("roh_volumen"))
        z.RechenP1 -= umgerechnet(m, "p", z.DpMin, fields::UnitTableDp, z.dpmin_ui, ziel, c);
    z.RechenP2 = umgerechnet(m, "p2", m.p2[c], fields::UnitTablePressure, m.p2_ui, ziel, c);
    z.RechenDichte = umgerechnet(m, "dichte", m.rho[c], dichteTabelle(zustand), m.rho_ui, ziel, c);
    // The outlet density and mass flow start as copies, before the steam check may replace the
    // densities.
    z.RechenDichte2 = z.RechenDichte;
    z.RechenQ2 = z.RechenQ;

    if (zustand == 1 && pos.MediumNr >= 0)
        dampfPruefung(pos, z, c);

    // A viscosity of 0 or less becomes 1e-5 in calculation units.
    z.RechenNy = pos.ny[c] > 0 ? umgerechnet(m, "ny", pos.ny[c], fields::UnitTableViscosity, pos.ny_ui, ziel, c)
                               : 1e-5;
    z.RechenPv = umgerechnet(m, "p", pos.pv[c], fields::UnitTablePressure, pos.pv_ui, ziel, c);
    // Only exact equality is caught; p1 moves up by 0.0001.
    if (z.RechenPv == z.RechenP1)
        z.RechenP1 += 0.0001;
    z.RechenPc = umgerechnet(m, "p", pos.pc[c], fields::UnitTablePressure, pos.pc_ui, ziel, c);
    z.RechenDichteAustritt = pos.dichteAustritt[c];
    // An outlet density of 0 stays 0 without conversion.
    if (z.RechenDichteAustritt != 0)
        z.RechenDichteAustritt = umgerechnet(m, "dichteausd", z.RechenDichteAustritt, fields::UnitTableVolumeSteam,
                                             pos.dichteAustritt_ui, ziel, c);
    // Example: 20 becomes 0.2.
    z.RechenXd2 = pos.xd2[c] / 100;
    // A kappa of 1 or less, or NaN, becomes 1.001 and is written back into the position.
    if (!(pos.kappa[c] > 1.0))
        pos.kappa[c] = 1.001;

    // The liquid noise methods read the speed of sound in the liquid from
    // this cell; the library writes it only for gases and vapour.
    if (zustand == 0)
        m.Schallgeschw[c] = FluessigSchallgeschwindigkeit(z.Medium, pos.Mediumname, pos.MediumNr, z.RechenT1,
                                                              z.RechenP1);
}

void SetzeRohrEingaben(medien::TMediumPosition& pos, Rechenzellen& z, int c)
{
    SetzeMediumEingaben(pos, z, c);
    fields::TPositionsModell& m = pos.Modell;
    const int ziel = m.Einheitenoffset;
    // Wall values are converted with case 1 whatever c is; travel and seat use the case.
    z.RechenCr = umgerechnet(m, "rhor", z.RohrCr, fields::UnitTableVelocity, z.cr_ui, ziel, 1);
    z.RechenRhoWand = umgerechnet(m, "dichteohneextra", z.RohrRhoWand, fields::UnitTableDensity, z.rhor_ui, ziel, 1);
    z.RechenDi = umgerechnet(m, "dn", z.RohrDi, fields::UnitTableMmInch, z.di_ui, ziel, 1);
    z.RechenWs = umgerechnet(m, "dn", z.RohrWs, fields::UnitTableMmInch, z.ws_ui, ziel, 1);
    z.RechenHub = umgerechnet(m, "dn", z.Hub, fields::UnitTableMmInch, z.travel_ui, ziel, c);
    z.RechenSitz = umgerechnet(m, "dn", z.Sitz, fields::UnitTableMmInch, z.sb_ui, ziel, c);
}

bool RechneFallVor(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    // The stale flag is cleared first; a failing pass sets it again.
    z.SetzeVeraltet(fall, false);
    if (rechnen(Pass::V, pos, z, fall))
        return true;
    FehlerMelden(fall);
    return false;
}

AuswahlErgebnis RechneFallMitAuswahl(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    if (!rechnen(Pass::A, pos, z, fall)) {
        // A negative Fp after a failure returns FpNegativ without a message, leaving that case to
        // the caller.
        if (z.FallFp[fall] < 0)
            return AuswahlErgebnis::FpNegativ;
        FehlerMelden(fall);
        return AuswahlErgebnis::Fehlgeschlagen;
    }
    // For valve-kind codes 10 to 16 the seat bore the library wrote goes back into the entry unit
    // in z.Sitz.
    if (z.VentilArtCode >= 10 && z.VentilArtCode <= 16) {
        fields::TPositionsModell& m = pos.Modell;
        try {
            z.Sitz = umgerechnet(m, "dn", z.RechenSitz, fields::UnitTableMmInch, m.Einheitenoffset, z.sb_ui, fall);
        } catch (const std::exception&) {
            // A length conversion needs nothing that could be missing.
        }
    }
    return AuswahlErgebnis::Berechnet;
}

bool RechneFallNach(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    if (rechnen(Pass::N, pos, z, fall))
        return true;
    FehlerMelden(fall);
    return false;
}

bool RechneDifferenzdruckFall(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    if (rechnen(Pass::D, pos, z, fall))
        return true;
    FehlerMelden(fall);
    return false;
}

void FuelleBerechnungsSatz(const medien::TMediumPosition& pos, const Rechenzellen& z, int c,
                           TVentilBerechnungSatz& s)
{
    const fields::TPositionsModell& m = pos.Modell;
    // Zeroed first, so slots this function does not write, such as Reynoldsbereich and Status, go
    // out as 0.
    s.fill(0.0);
    s[Mediumkennung] = z.RechenMediumCode;
    s[Baureihe] = z.BaureiheNr;
    s[Stroemungsteiler] = z.GeraeuschCode;
    s[Ventilart] = z.VentilArtCode;
    s[Isolierung] = z.RechenIso;
    // The characteristic code fills the first bytes of its double slot, the layout
    // RufeVentilBerechnungMitSatz reads back.
    std::memcpy(&s[Kennlinie], &z.KennlinieCode, sizeof z.KennlinieCode);
    s[VolumenstromFluessig] = s[Normvolumenstrom] = z.RechenQ;
    s[Massenstrom] = z.RechenQ2;
    s[T1] = z.RechenT1;
    s[P1] = z.RechenP1;
    s[P2] = z.RechenP2;
    s[DruckverhaeltnisXF] = s[DruckverhaeltnisX] = z.FallX[c];
    s[Dichte1] = s[Normdichte] = z.RechenDichte;
    s[Realgasfaktor] = s[Realgasfaktor2] = m.z[c];
    s[Isentropenexponent] = pos.kappa[c];
    s[KinViskositaet] = z.RechenNy;
    s[Dampfdruck] = z.RechenPv;
    s[KritischerDruck] = z.RechenPc;
    s[Mediumtyp] = z.RechenZustand;
    s[Normtemperatur] = 273.15;
    s[Normdruck] = 1.013;
    s[Sicherheitsfaktor] = z.Sicherheitsfaktor;
    s[Kv] = z.KvErf[c];
    s[Kvs] = fields::ParseFloatText(z.KvsText);
    s[FR] = z.FallFR[c];
    s[Nennweite] = z.Nennweite;
    s[NennweiteErforderlich] = z.DnErf[c];
    s[Nenndruck] = z.RechenPN;
    s[Sitzbohrung] = z.RechenSitz;
    s[XFz] = z.FallXFz[c];
    s[FL] = z.FallFL[c];
    s[XT] = z.FallXT[c];
    s[Fd] = z.FallFd[c];
    s[Austrittsgeschwindigkeit] = z.Austrittsgeschw[c];
    s[Geschwindigkeitsgrenze] = z.RechenGrenzGeschw;
    s[Schallgeschwindigkeit] = m.Schallgeschw[c];
    s[LpVDMA79] = s[LpAe1m] = s[LpAe1mIEC] = z.FallSchallpegel[c];
    s[LWi] = z.Ergebnis49[c];
    s[LWA] = z.Ergebnis50[c];
    s[LpWandIEC] = z.Ergebnis51[c];
    s[LwIEC] = z.Ergebnis52[c];
    s[LpAe1mDiIEC] = z.Ergebnis53[c];
    s[D1] = z.RechenD1;
    s[D2] = z.RechenD2;
    s[WandSchallgeschwindigkeit] = z.RechenCr;
    s[WandDichte] = z.RechenRhoWand;
    s[RohrInnendurchmesser] = z.RechenDi;
    s[Wanddicke] = z.RechenWs;
    s[EtaAFluessig] = s[EtaAGas] = z.Ergebnis61[c];
    s[EtaBFluessig] = s[EtaBGas] = z.Ergebnis62[c];
    const auto& ra = z.ReiheA[c];
    const auto& rb = z.ReiheB[c];
    for (std::size_t k = 0; k < 5; ++k) {
        s[ReiheA4 + k] = ra[4 + k];
        s[ReiheB4 + k] = rb[4 + k];
    }
    for (std::size_t k = 0; k < 4; ++k) {
        s[ReiheA0 + k] = ra[k];
        s[ReiheB0 + k] = rb[k];
    }
    s[ReiheA9] = ra[9];
    s[ReiheB9] = rb[9];
    s[FTC] = z.FTC;
    s[DrehGeraeuschStufe] = z.DrehGeraeuschStufe;
    s[DrehKennlinienArt] = z.DrehKennlinienArt;
    s[Isolierwert] = 100.0;
    s[Dichte2] = z.RechenDichte2;
    s[Spitzenfrequenz] = z.Ergebnis99[c];
    s[Wirkungsgradpegel] = z.Ergebnis100[c];
    s[Konvergenzquotient] = z.Konvergenzquotient;
    s[Fp] = z.FallFp[c];
    s[GeschwMach] = z.Ergebnis104[c];
    s[DeltaL] = z.Ergebnis105[c];
    s[Dampfanteil2] = z.RechenXd2;
    s[Dampfvolumen2] = z.RechenDichteAustritt;
    s[Reynoldszahl] = z.FallReynoldszahl[c];
    s[Expansionsfaktor] = z.FallExpansionsfaktor[c];
    const fields::FallWerte* e[] = {&z.Ergebnis111, &z.Ergebnis112, &z.Ergebnis113, &z.Ergebnis114,
                                    &z.Ergebnis115, &z.Ergebnis116, &z.Ergebnis117};
    for (std::size_t k = 0; k < 7; ++k)
        s[IECFluessig + k] = (*e[k])[c];
}

namespace {
std::int32_t gerundet(double v)
{
    // A NaN or a value outside the 32-bit range gives 0. Otherwise lround rounds halves away from
    // zero, so 2.5 gives 3.
    if (!(v > std::numeric_limits<std::int32_t>::min()) || !(v < std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(std::lround(v));
}
} // namespace

bool RufeVentilBerechnungMitSatz(TVentilBerechnungSatz& s)
{
    Argumente a;
    for (int k = 0; k < static_cast<int>(Anzahl); ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (detail::IstGanzzahlWert(k))
            a.ganz[i] = gerundet(s[i]);
        else if (detail::IstGanzzahlZeiger(k))
            std::memcpy(&a.kratzI[i], &s[i], sizeof(std::int32_t)); // the integer in the slot's first bytes
        else if (detail::IstZeiger(k))
            a.d[i] = &s[i];
        else
            a.wert[i] = s[i];
    }
    bool ok = true;
    try {
        detail::Rufen(a);
    } catch (...) {
        ok = false;
    }
    // The integer results are copied back into their slots' first bytes even after a failure.
    for (std::size_t k : {Reynoldsbereich, Stroemungszustand, Kennlinie, Status, StroemungsbereichIEC})
        std::memcpy(&s[k], &a.kratzI[k], sizeof(std::int32_t));
    return ok;
}

} // namespace valves
