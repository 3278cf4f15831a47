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

namespace detail {

namespace {
constexpr int kGanzzahlZeiger[] = {4, 5, 7, 8, 98};
constexpr int kGanzzahlWerte[] = {0, 1, 2, 3, 6, 75, 76, 77, 78, 85, 101};
constexpr int kDoubleWerte[] = {12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                30, 57, 58, 59, 60, 80, 82, 86, 107, 108};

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
bool IstZeiger(int n) { return n >= 0 && n < 118 && !IstGanzzahlWert(n) && !enthaelt(kDoubleWerte, n); }

Argumente::Argumente()
{
    for (int k = 0; k < 118; ++k) {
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
    if (!fn)
        throw std::runtime_error("the calculation library is not loaded");
    const auto& g = a.ganz;
    const auto& w = a.wert;
    const auto& d = a.d;
    const auto& i = a.i;
    platform::FpGuard guard;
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

void FehlerMelden(int fall)
{
    platform::restoreCursors();
    platform::messageDlg(VentilBerechnungFehlertext(fall), platform::MsgKind::Error, platform::mbOK, 1);
}

} // namespace detail

namespace {

using detail::Argumente;
using fields::ConvertUnit;

// The series number the passes without a chosen valve hand over; the
// library does not read it.
constexpr std::int32_t kVorpassBaureihe = 1100;

// The passes without a valve Kvs (Kvs 0.0) seed the Reynolds cell with
// detail::kReynoldsVorgabe: the library takes the cell's entry value for the
// expansion factor of its first step, and with Kvs <= 0.1 an entry of 0
// selects the micro-flow form, which gives a gas Kv some 9 % too small at
// x = 0.4. The library writes the true number back.
using detail::kReynoldsVorgabe;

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
    ConvertUnit(m, QString::fromLatin1(groesse), wert, tabelle, von, nach, fall);
    return wert;
}

// The steam check: when the entered specific volume agrees with the
// engine's density at p1 within 1 %, the library gets the engine's inlet
// and outlet densities directly.
void dampfPruefung(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    fields::TPositionsModell& m = pos.Modell;
    medien::SelectMediumIfChanged(pos.Mediumname, pos.MediumNr);
    try {
        fluids::MedConstData& d = medien::MedKonst;
        d.T = z.RechenT1;
        d.P1 = z.RechenP1;
        d.P2 = z.RechenP2;
        d.Zustand = static_cast<std::uint8_t>(m.Zustand + 1);
        if (d.MedCalcProc) {
            platform::FpGuard guard;
            medien::MedCalcProc(d);
        }
        const double eingabe = umgerechnet(m, "", z.RechenDichte, fields::UnitTableVolumeSteam, m.Einheitenoffset,
                                           m.Einheitenoffset + 1, fall);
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

// The arguments of the four passes, parameter by parameter.
void fuellen(Argumente& a, Pass pass, medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    fields::TPositionsModell& m = pos.Modell;
    const bool V = pass == Pass::V, D = pass == Pass::D, A = pass == Pass::A, N = pass == Pass::N;
    const bool auswahl = A || N;
    auto& g = a.ganz;
    auto& w = a.wert;
    auto& d = a.d;
    auto& i = a.i;

    g[0] = z.RechenMediumCode;
    g[1] = auswahl ? z.BaureiheNr : kVorpassBaureihe;
    g[2] = D ? 0 : z.GeraeuschCode;
    g[3] = N ? -z.VentilArtCode : z.VentilArtCode;
    if (A)
        i[5] = &z.Stroemungszustand[fall];
    if (N)
        i[5] = i[8];
    g[6] = D ? 0 : z.RechenIso;
    if (auswahl)
        i[7] = &z.KennlinieCode;
    d[9] = &z.RechenQ;
    if (D)
        d[10] = &z.RechenQ;
    else
        a.kratzD[10] = z.RechenQ;
    d[11] = &z.RechenQ2;
    w[12] = z.RechenT1;
    w[13] = z.RechenP1;
    d[14] = &z.RechenP2;
    if (N)
        d[15] = d[16] = &z.FallX[fall];
    w[17] = z.RechenDichte;
    w[18] = m.z[fall];
    w[19] = pos.kappa[fall];
    w[20] = z.RechenNy;
    w[21] = z.RechenPv;
    w[22] = z.RechenPc;
    w[23] = z.RechenZustand;
    w[24] = 273.15;
    w[25] = z.RechenDichte;
    w[26] = m.z[fall];
    w[27] = 1.013;
    w[28] = z.Sicherheitsfaktor;
    d[29] = D ? &z.KvVorgabe : &z.KvErf[fall];
    w[30] = auswahl ? fields::ParseFloatText(z.KvsText) : 0.0;
    if (N)
        d[31] = &z.FallFR[fall];
    if (!V)
        d[33] = &z.Nennweite;
    d[34] = &z.DnErf[fall];
    if (auswahl) {
        d[35] = &z.RechenPN;
        d[36] = &z.HubRel[fall];
        d[37] = &z.RechenSitz;
        d[40] = &z.FallXFz[fall];
        d[41] = &z.FallFL[fall];
        d[42] = &z.FallXT[fall];
        d[43] = &z.FallFd[fall];
        d[55] = &z.RechenD1;
        d[56] = &z.RechenD2;
        w[57] = z.RechenCr;
        w[58] = z.RechenRhoWand;
        w[59] = z.RechenDi;
        w[60] = z.RechenWs;
        d[61] = d[63] = &z.Ergebnis61[fall];
        d[62] = d[64] = &z.Ergebnis62[fall];
        g[76] = z.FTC;
        g[77] = z.DrehGeraeuschStufe;
        g[78] = z.DrehKennlinienArt;
        d[103] = &z.FallFp[fall];
    } else {
        a.kratzD[35] = 100.0;
        a.kratzD[39] = 0.5;
        a.kratzD[43] = 1.0;
        w[57] = 5100.0;
        w[58] = 7800.0;
        w[59] = 10.0;
        w[60] = 2.0;
        a.kratzD[109] = kReynoldsVorgabe;
    }
    if (N) {
        d[44] = &z.Austrittsgeschw[fall];
        d[47] = d[48] = d[54] = &z.FallSchallpegel[fall];
        d[49] = &z.Ergebnis49[fall];
        d[50] = &z.Ergebnis50[fall];
        d[51] = &z.Ergebnis51[fall];
        d[52] = &z.Ergebnis52[fall];
        d[53] = &z.Ergebnis53[fall];
        auto& ra = z.ReiheA[fall];
        auto& rb = z.ReiheB[fall];
        for (int k = 0; k < 5; ++k) {
            d[static_cast<std::size_t>(65 + k)] = &ra[static_cast<std::size_t>(4 + k)];
            d[static_cast<std::size_t>(70 + k)] = &rb[static_cast<std::size_t>(4 + k)];
        }
        for (int k = 0; k < 4; ++k) {
            d[static_cast<std::size_t>(87 + k)] = &ra[static_cast<std::size_t>(k)];
            d[static_cast<std::size_t>(92 + k)] = &rb[static_cast<std::size_t>(k)];
        }
        d[91] = &ra[9];
        d[96] = &rb[9];
        d[104] = &z.Ergebnis104[fall];
        d[109] = &z.FallReynoldszahl[fall];
        d[110] = &z.FallExpansionsfaktor[fall];
    }
    d[45] = &z.RechenGrenzGeschw;
    d[46] = &m.Schallgeschw[fall];
    w[80] = 0.0;
    w[82] = D ? 0.0 : 100.0;
    d[83] = &z.RechenDichte2;
    i[98] = &z.Ergebnis98[fall];
    d[99] = &z.Ergebnis99[fall];
    d[100] = &z.Ergebnis100[fall];
    g[101] = D ? 2 : 0;
    d[102] = &z.Konvergenzquotient;
    d[105] = &z.Ergebnis105[fall];
    w[107] = z.RechenXd2;
    w[108] = z.RechenDichteAustritt;
    if (D) {
        for (int k = 111; k <= 117; ++k)
            d[static_cast<std::size_t>(k)] = &a.kratzD[111];
    } else {
        fields::FallWerte* e[] = {&z.Ergebnis111, &z.Ergebnis112, &z.Ergebnis113, &z.Ergebnis114,
                                  &z.Ergebnis115, &z.Ergebnis116, &z.Ergebnis117};
        for (int k = 0; k < 7; ++k)
            d[static_cast<std::size_t>(111 + k)] = &(*e[k])[fall];
    }
}

// One pass: inputs, arguments, the call. False when anything raised.
bool rechnen(Pass pass, medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    try {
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
        z.SetzeVeraltet(fall, true);
        return false;
    }
}

} // namespace

QString VentilBerechnungFehlertext(int fall)
{
    const int erster = 34 + 3 * (fall - 1);
    return fields::Meldungen(erster, erster + 2).left(80);
}

double FluessigSchallgeschwindigkeit(const QString& mediumname, int mediumNr, double t, double p)
{
    double w = -1;
    switch (fluids::QuelleVonNummer(mediumNr)) {
    case fluids::MediumQuelle::Wasser:
        w = fluids::WaterSoundSpeed(p, t);
        break;
    case fluids::MediumQuelle::Bibliothek: {
        medien::SelectMediumIfChanged(mediumname, mediumNr);
        const fluids::LibFunktionen* f = fluids::GeladeneLibFunktionen();
        if (medien::MedKonst.MedCalcProc == &fluids::CalcDllMedium && f && f->WOTP) {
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
    const int ziel = m.Einheitenoffset;
    const int zustand = m.Zustand;

    z.RechenQ = umgerechnet(m, "q", m.q[c], flussTabelle(zustand), m.q_ui, ziel, c);
    z.RechenT1 = umgerechnet(m, "t", m.t1[c], fields::UnitTableTemperature, m.t1_ui, ziel + 2, c);
    z.RechenP1 = umgerechnet(m, "p", m.p1[c], fields::UnitTablePressure, m.p1_ui, ziel, c);
    if (z.AntriebBauform == QLatin1String("roh_volumen"))
        z.RechenP1 -= umgerechnet(m, "p", z.DpMin, fields::UnitTableDp, z.dpmin_ui, ziel, c);
    z.RechenP2 = umgerechnet(m, "p2", m.p2[c], fields::UnitTablePressure, m.p2_ui, ziel, c);
    z.RechenDichte = umgerechnet(m, "dichte", m.rho[c], dichteTabelle(zustand), m.rho_ui, ziel, c);
    z.RechenDichte2 = z.RechenDichte;
    z.RechenQ2 = z.RechenQ;

    if (zustand == 1 && pos.MediumNr >= 0)
        dampfPruefung(pos, z, c);

    z.RechenNy = pos.ny[c] > 0 ? umgerechnet(m, "ny", pos.ny[c], fields::UnitTableViscosity, pos.ny_ui, ziel, c)
                               : 1e-5;
    z.RechenPv = umgerechnet(m, "p", pos.pv[c], fields::UnitTablePressure, pos.pv_ui, ziel, c);
    if (z.RechenPv == z.RechenP1)
        z.RechenP1 += 0.0001;
    z.RechenPc = umgerechnet(m, "p", pos.pc[c], fields::UnitTablePressure, pos.pc_ui, ziel, c);
    z.RechenDichteAustritt = pos.dichteAustritt[c];
    if (z.RechenDichteAustritt != 0)
        z.RechenDichteAustritt = umgerechnet(m, "dichteausd", z.RechenDichteAustritt, fields::UnitTableVolumeSteam,
                                             pos.dichteAustritt_ui, ziel, c);
    z.RechenXd2 = pos.xd2[c] / 100;
    if (!(pos.kappa[c] > 1.0))
        pos.kappa[c] = 1.001;

    // The liquid noise methods read the speed of sound in the liquid from
    // this cell; the library writes it only for gases and vapour.
    if (zustand == 0)
        m.Schallgeschw[c] = FluessigSchallgeschwindigkeit(pos.Mediumname, pos.MediumNr, z.RechenT1, z.RechenP1);
}

void SetzeRohrEingaben(medien::TMediumPosition& pos, Rechenzellen& z, int c)
{
    SetzeMediumEingaben(pos, z, c);
    fields::TPositionsModell& m = pos.Modell;
    const int ziel = m.Einheitenoffset;
    z.RechenCr = umgerechnet(m, "rhor", z.RohrCr, fields::UnitTableVelocity, z.cr_ui, ziel, 1);
    z.RechenRhoWand = umgerechnet(m, "dichteohneextra", z.RohrRhoWand, fields::UnitTableDensity, z.rhor_ui, ziel, 1);
    z.RechenDi = umgerechnet(m, "dn", z.RohrDi, fields::UnitTableMmInch, z.di_ui, ziel, 1);
    z.RechenWs = umgerechnet(m, "dn", z.RohrWs, fields::UnitTableMmInch, z.ws_ui, ziel, 1);
    z.RechenHub = umgerechnet(m, "dn", z.Hub, fields::UnitTableMmInch, z.travel_ui, ziel, c);
    z.RechenSitz = umgerechnet(m, "dn", z.Sitz, fields::UnitTableMmInch, z.sb_ui, ziel, c);
}

bool RechneFallVor(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    z.SetzeVeraltet(fall, false);
    if (rechnen(Pass::V, pos, z, fall))
        return true;
    FehlerMelden(fall);
    return false;
}

AuswahlErgebnis RechneFallMitAuswahl(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    if (!rechnen(Pass::A, pos, z, fall)) {
        if (z.FallFp[fall] < 0)
            return AuswahlErgebnis::FpNegativ;
        FehlerMelden(fall);
        return AuswahlErgebnis::Fehlgeschlagen;
    }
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
    s.fill(0.0);
    s[0] = z.RechenMediumCode;
    s[1] = z.BaureiheNr;
    s[2] = z.GeraeuschCode;
    s[3] = z.VentilArtCode;
    s[6] = z.RechenIso;
    std::memcpy(&s[7], &z.KennlinieCode, sizeof z.KennlinieCode);
    s[9] = s[10] = z.RechenQ;
    s[11] = z.RechenQ2;
    s[12] = z.RechenT1;
    s[13] = z.RechenP1;
    s[14] = z.RechenP2;
    s[15] = s[16] = z.FallX[c];
    s[17] = s[25] = z.RechenDichte;
    s[18] = s[26] = m.z[c];
    s[19] = pos.kappa[c];
    s[20] = z.RechenNy;
    s[21] = z.RechenPv;
    s[22] = z.RechenPc;
    s[23] = z.RechenZustand;
    s[24] = 273.15;
    s[27] = 1.013;
    s[28] = z.Sicherheitsfaktor;
    s[29] = z.KvErf[c];
    s[30] = fields::ParseFloatText(z.KvsText);
    s[31] = z.FallFR[c];
    s[33] = z.Nennweite;
    s[34] = z.DnErf[c];
    s[35] = z.RechenPN;
    s[37] = z.RechenSitz;
    s[40] = z.FallXFz[c];
    s[41] = z.FallFL[c];
    s[42] = z.FallXT[c];
    s[43] = z.FallFd[c];
    s[44] = z.Austrittsgeschw[c];
    s[45] = z.RechenGrenzGeschw;
    s[46] = m.Schallgeschw[c];
    s[47] = s[48] = s[54] = z.FallSchallpegel[c];
    s[49] = z.Ergebnis49[c];
    s[50] = z.Ergebnis50[c];
    s[51] = z.Ergebnis51[c];
    s[52] = z.Ergebnis52[c];
    s[53] = z.Ergebnis53[c];
    s[55] = z.RechenD1;
    s[56] = z.RechenD2;
    s[57] = z.RechenCr;
    s[58] = z.RechenRhoWand;
    s[59] = z.RechenDi;
    s[60] = z.RechenWs;
    s[61] = s[63] = z.Ergebnis61[c];
    s[62] = s[64] = z.Ergebnis62[c];
    const auto& ra = z.ReiheA[c];
    const auto& rb = z.ReiheB[c];
    for (std::size_t k = 0; k < 5; ++k) {
        s[65 + k] = ra[4 + k];
        s[70 + k] = rb[4 + k];
    }
    for (std::size_t k = 0; k < 4; ++k) {
        s[87 + k] = ra[k];
        s[92 + k] = rb[k];
    }
    s[91] = ra[9];
    s[96] = rb[9];
    s[76] = z.FTC;
    s[77] = z.DrehGeraeuschStufe;
    s[78] = z.DrehKennlinienArt;
    s[82] = 100.0;
    s[83] = z.RechenDichte2;
    s[99] = z.Ergebnis99[c];
    s[100] = z.Ergebnis100[c];
    s[102] = z.Konvergenzquotient;
    s[103] = z.FallFp[c];
    s[104] = z.Ergebnis104[c];
    s[105] = z.Ergebnis105[c];
    s[107] = z.RechenXd2;
    s[108] = z.RechenDichteAustritt;
    s[109] = z.FallReynoldszahl[c];
    s[110] = z.FallExpansionsfaktor[c];
    const fields::FallWerte* e[] = {&z.Ergebnis111, &z.Ergebnis112, &z.Ergebnis113, &z.Ergebnis114,
                                    &z.Ergebnis115, &z.Ergebnis116, &z.Ergebnis117};
    for (std::size_t k = 0; k < 7; ++k)
        s[111 + k] = (*e[k])[c];
}

namespace {
std::int32_t gerundet(double v)
{
    if (!(v > std::numeric_limits<std::int32_t>::min()) || !(v < std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(std::lround(v));
}
} // namespace

bool RufeVentilBerechnungMitSatz(TVentilBerechnungSatz& s)
{
    Argumente a;
    for (int k = 0; k < 118; ++k) {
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
    for (int k : {4, 5, 7, 8, 98}) {
        const auto i = static_cast<std::size_t>(k);
        std::memcpy(&s[i], &a.kratzI[i], sizeof(std::int32_t));
    }
    return ok;
}

} // namespace valves
