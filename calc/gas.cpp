#include "calc/gas.h"

#include "calc/coefficients.h"
#include "calc/constants.h"
#include "calc/densities.h"
#include "calc/flow_equations.h"
#include "calc/fpmath.h"
#include "calc/liquid.h"
#include "calc/noise_bands.h"
#include "calc/sizing_state.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc {

namespace {

constexpr int kMaxRunden = 200;

bool ausserhalbBand(double q) { return q < 0.98 || q > 1.02; }
bool ausserhalbEngemBand(double q) { return q > 1.00002 || q < 0.99998; }

// The ratio used in the Kv equation: the limit when the flow chokes.
double xWirksam(double x, double grenze, double Fgamma)
{
    return grenze * Fgamma <= x ? grenze : x;
}

} // namespace

double SchallgeschwindigkeitBerechnen(double p_bar, double rho_kgm3, double kappa)
{
    return fpm::sqrt(100000.0 * p_bar * kappa / rho_kgm3);
}

double GeschwindigkeitGas(double W_kgh, double rho_kgm3, double d_mm)
{
    return W_kgh / 3600.0 / rho_kgm3 / ((d_mm / 1000.0) * (d_mm / 1000.0)) / (kPi / 4.0);
}

void GasZustandswerte(Auslegung& a, int rechenart)
{
    VentilParams& p = a.p;
    if (a.klasse == KlasseGas) {
        // A gas is sized from its norm density, whatever the caller's inlet
        // density; the outlet at inlet temperature and Z = 1.
        p.Dichte1 = GasdichteAusNormdichte(p.P1, p.Realgasfaktor, p.T1, p.Normdichte, p.Normtemperatur, p.Normdruck);
        *p.Dichte2 = GasdichteAusNormdichte(*p.P2, 1.0, p.T1, p.Normdichte, p.Normtemperatur, p.Normdruck);
        if (rechenart == RechenartKv) {
            *p.Massenstrom = p.Normdichte * *p.Normvolumenstrom;
            *p.VolumenstromFluessig = *p.Massenstrom / p.Dichte1;
        }
    } else if (a.klasse == KlasseDampf) {
        p.Normdichte = 0.5 * (*p.Dichte2 / *p.P2 + p.Dichte1 / p.P1) * p.T1 / p.Normtemperatur;
        if (rechenart == RechenartKv) {
            *p.Normvolumenstrom = *p.Massenstrom / p.Normdichte;
            *p.VolumenstromFluessig = *p.Massenstrom / p.Dichte1;
        }
    }
}

void KvAuslegungGas(Auslegung& a)
{
    VentilParams& p = a.p;
    const double W = *p.Massenstrom;  // kg/h
    const double rho1 = p.Dichte1;
    const double d = *p.Nennweite;
    const double D1 = *p.D1;
    const double D2 = *p.D2;
    const double p1 = p.P1;
    const double p2 = *p.P2;
    const double FL = *p.FL;
    const double xT = a.xT;

    const double Q1 = W / rho1;  // operating volume flow at the inlet, m3/h
    *p.Konvergenzquotient = 0.0;
    *p.Reynoldsbereich = Turbulent;
    const double x = (p1 - p2) / p1;
    ExpansionsSchritt(a, KlasseGas, x, *p.Reynoldszahl);
    *p.Fp = 1.0;
    *p.FR = 1.0;
    a.xTP = xT;
    a.FLP = FL;
    double xs = xWirksam(x, xT, a.Fgamma);
    double Kv = KvGas(W, rho1, xs, 1.0, 1.0, a.Y, p1);
    const ReynoldsErgebnis re = ReynoldsSchritt(a, Q1, Kv);

    if (re.Rev <= 10000.0) {
        // Laminar or transitional: the flow range takes the place of the
        // class in the expansion factor; xs stays (Fgamma has not changed).
        *p.Kv = 0.0;
        *p.Fp = 1.0;
        *p.FR = 1.0;
        a.xTP = xT;
        a.FLP = FL;
        ExpansionsSchritt(a, re.bereich, xs, re.Rev);
        Kv = KvGas(W, rho1, xs, 1.0, 1.0, a.Y, p1);
        double FR = ReynoldsSchritt(a, Q1, Kv).FR;
        Kv = KvGas(W, rho1, xs, 1.0, FR, a.Y, p1);
        for (int runde = 0; runde < kMaxRunden && ausserhalbBand(*p.Konvergenzquotient); ++runde) {
            *p.Kv = Kv;
            FR = ReynoldsSchritt(a, Q1, Kv).FR;
            Kv = KvGas(W, rho1, xs, 1.0, FR, a.Y, p1);
            *p.Konvergenzquotient = *p.Kv / Kv;
        }
    } else {
        *p.Konvergenzquotient = 1.0;
        if (!(d == D1 && d == D2)) {
            *p.Fp = RohrgeometrieFaktor(Kv, d, D1, D2, p1, p2, RohrgeometrieGas, a.Fgamma, xT, a.Y,
                                        RohrgeometrieVerblockung);
            *p.Kv = Kv / *p.Fp;
            a.xTP = XTPFaktor(d, D1, *p.Kv, xT, *p.Fp);
            a.FLP = FLPFaktor(*p.Kv, d, D1, D2, FL);
            *p.FR = 1.0;
            xs = xWirksam(x, a.xTP, a.Fgamma);
            Kv = KvGas(W, rho1, xs, *p.Fp, 1.0, a.Y, p1);  // Y as before
        }
    }
    *p.Kv = Kv;
}

void DurchflussAuslegungGas(Auslegung& a)
{
    VentilParams& p = a.p;
    const double C = *p.Kv;
    const double rho1 = p.Dichte1;
    const double d = *p.Nennweite;
    const double p1 = p.P1;
    const double FL = *p.FL;
    const double xT = a.xT;

    const double x = (p1 - *p.P2) / p1;
    *p.Konvergenzquotient = 0.0;
    *p.Reynoldsbereich = Turbulent;
    *p.Fp = RohrgeometrieFaktor(C, d, *p.D1, *p.D2, p1, *p.P2, RohrgeometrieGas, a.Fgamma, xT, a.Y,
                                RohrgeometrieEinfach);
    a.xTP = XTPFaktor(d, *p.D1, C, xT, *p.Fp);
    a.FLP = FLPFaktor(C, d, *p.D1, *p.D2, FL);
    ExpansionsSchritt(a, KlasseGas, x, *p.Reynoldszahl);
    *p.FR = 1.0;
    double xs = xWirksam(x, a.xTP, a.Fgamma);
    double W = MassenstromGas(rho1, xs, *p.Fp, 1.0, C, a.Y, p1);
    *p.Normvolumenstrom = W / p.Normdichte;
    const ReynoldsErgebnis re = ReynoldsSchritt(a, *p.Normvolumenstrom, C);

    if (re.Rev < 10000.0) {
        xs = xWirksam(x, xT, a.Fgamma);
        *p.Massenstrom = 0.0;
        *p.Fp = 1.0;
        *p.FR = 1.0;
        a.xTP = xT;
        a.FLP = FL;
        ExpansionsSchritt(a, re.bereich, xs, re.Rev);
        W = MassenstromGas(rho1, xs, 1.0, 1.0, C, a.Y, p1);
        *p.Normvolumenstrom = W / p.Normdichte;
        ReynoldsSchritt(a, *p.Normvolumenstrom, C);  // the cells only: the loop takes its own FR
        for (int runde = 0; runde < kMaxRunden && ausserhalbBand(*p.Konvergenzquotient); ++runde) {
            *p.Massenstrom = W;
            *p.Normvolumenstrom = W / p.Normdichte;
            const double FR = ReynoldsSchritt(a, *p.Normvolumenstrom, C).FR;
            W = MassenstromGas(rho1, xs, 1.0, FR, C, a.Y, p1);
            *p.Konvergenzquotient = *p.Massenstrom / W;
        }
    } else {
        *p.Konvergenzquotient = 1.0;
    }
    *p.Massenstrom = W;
    *p.Normvolumenstrom = W / p.Normdichte;
}

void AusgangsdruckGas(Auslegung& a)
{
    VentilParams& p = a.p;
    const double W = *p.Massenstrom;
    const double C = *p.Kv;
    const double d = *p.Nennweite;
    const double p1 = p.P1;
    const double rho1 = p.Dichte1;

    *p.Fp = RohrgeometrieFaktor(C, d, *p.D1, *p.D2, p1, *p.P2, RohrgeometrieGas, a.Fgamma, a.xT, a.Y,
                                RohrgeometrieEinfach);
    a.FLP = FLPFaktor(C, d, *p.D1, *p.D2, *p.FL);
    const ReynoldsErgebnis re = ReynoldsSchritt(a, W / rho1, C);
    *p.Konvergenzquotient = 0.0;
    int runden = 0;
    *p.Expansionsfaktor = 1.0;
    a.Y = 1.0;
    double pAus = p1;
    a.xTP = XTPFaktor(d, *p.D1, C, a.xT, *p.Fp);
    const double dpGrenze = p1 * a.xTP * p.Isentropenexponent / 1.4;  // choked beyond this, bar

    while (ausserhalbEngemBand(*p.Konvergenzquotient) && runden < kMaxRunden && p1 - pAus < dpGrenze) {
        ++runden;
        *p.P2 = pAus;
        const double x = (p1 - pAus) / p1;
        *p.DruckverhaeltnisX = x;
        ExpansionsSchritt(a, re.bereich, x, re.Rev);
        const double pNeu = P2AusDurchfluss(C, W, p1, rho1, *p.Fp, *p.FR, a.Y);
        if (p1 - pNeu > dpGrenze) {
            pAus = pNeu;
            break;
        }
        *p.Konvergenzquotient = *p.P2 / pNeu;
        pAus = pNeu;
    }
    *p.P2 = pAus;
    if (p1 - *p.P2 > dpGrenze || runden >= kMaxRunden)
        *p.P2 = p1;
}

void EingangsdruckGas(Auslegung& a)
{
    VentilParams& p = a.p;
    const double W = *p.Massenstrom;
    const double C = *p.Kv;
    const double d = *p.Nennweite;
    const double p2 = *p.P2;
    const double rho2 = *p.Dichte2;

    *p.Fp = RohrgeometrieFaktor(C, d, *p.D1, *p.D2, p.P1, p2, RohrgeometrieGas, a.Fgamma, a.xT, a.Y,
                                RohrgeometrieEinfach);
    a.FLP = FLPFaktor(C, d, *p.D1, *p.D2, *p.FL);
    *p.Konvergenzquotient = 0.0;
    int runden = 0;
    *p.Expansionsfaktor = 1.0;
    a.Y = 1.0;
    double pEin = p2;
    a.xTP = XTPFaktor(d, *p.D1, C, a.xT, *p.Fp);
    const double mu = p.Dichte1 * p.KinViskositaet;  // dynamic viscosity, kept constant

    while (ausserhalbEngemBand(*p.Konvergenzquotient) && runden < kMaxRunden) {
        p.P1 = pEin;
        const double rho = pEin * rho2 / p2;  // isothermal from the outlet state
        p.Dichte1 = rho;
        ++runden;
        const ReynoldsErgebnis re = ReynoldsSchritt(a, W / rho, C, mu / rho);
        const double x = (pEin - p2) / pEin;
        *p.DruckverhaeltnisX = x;
        ExpansionsSchritt(a, re.bereich, x, re.Rev);
        const double pNeu = P1AusDurchfluss(C, W, p2, rho, *p.Fp, *p.FR, a.Y);
        *p.Konvergenzquotient = pEin / pNeu;
        pEin = pNeu;
    }
    p.P1 = pEin;
    if (runden >= kMaxRunden)
        p.P1 = p2;
}

void GasDurchgang(Auslegung& a, int rechenart)
{
    VentilParams& p = a.p;
    const double kappa = p.Isentropenexponent;
    GasZustandswerte(a, rechenart);

    a.schall = SchallgeschwindigkeitBerechnen(*p.P2, *p.Dichte2, kappa);
    *p.Schallgeschwindigkeit = a.schall;
    if (a.machGrenze <= 0.0 || a.machGrenze > 0.3)
        a.machGrenze = 0.3;
    a.zulGeschwindigkeit = a.schall * a.machGrenze;

    *p.NennweiteErforderlich =
        NennweiteAusGeschwindigkeit(*p.Massenstrom, *p.Dichte2, a.zulGeschwindigkeit, *p.P2, 0.0, 0.0);
    NennweitenVorbelegen(*p.NennweiteErforderlich, *p.Nennweite, *p.D1, *p.D2, p.RohrInnendurchmesser,
                         *p.Sitzbohrung);

    if (p.Ventilart == ventilart::Drehkegel) {
        // xT of the fully open size, for the noise of the rotary plug valve.
        FLundXT(*p.FL, a.Fst, *p.KvNenn, *p.XTVoll, p.FTC, p.DrehGeraeuschStufe, p.Stroemungsteiler,
                p.DrehKennlinienArt, p.Ventilart, *p.KvRelativ, *p.Nennweite, 0.039 * *p.Nennweite * *p.Nennweite,
                p.Kvs, p.ElementKennzahl, *p.Sitzbohrung);
    }
    FLundXT(*p.FL, a.Fst, *p.KvNenn, a.xT, p.FTC, p.DrehGeraeuschStufe, p.Stroemungsteiler, p.DrehKennlinienArt,
            p.Ventilart, *p.KvRelativ, *p.Nennweite, *p.Kv, p.Kvs, p.ElementKennzahl, *p.Sitzbohrung);
    FdBestimmen(*p.Fd, p.Ventilart, p.FTC, *p.KvRelativ, *p.Kv, *p.Sitzbohrung, *p.FL);

    if (rechenart == RechenartKv)
        KvAuslegungGas(a);
    else if (rechenart == RechenartDurchfluss)
        DurchflussAuslegungGas(a);

    // Velocities and Mach numbers at the outlet.
    const double d = *p.Nennweite;
    const double D2 = *p.D2;
    const double W = *p.Massenstrom;
    const double rho2 = *p.Dichte2;
    const double c = a.schall;
    if (d < D2) {
        a.machRohr = std::min(1.0, GeschwindigkeitGas(W, rho2, D2) / c);
        const double M0 = GeschwindigkeitGas(W, rho2, d) / c;
        const noise::MachErweiterung m = noise::MachAustrittErweiterung(d, p.RohrInnendurchmesser, kappa, a.machRohr, M0);
        a.machAustritt = m.M;
        a.e2 = m.e2;
        *p.Austrittsgeschwindigkeit = m.M * c;
    } else {
        const double w = GeschwindigkeitGas(W, rho2, d);
        *p.Austrittsgeschwindigkeit = w;
        a.machAustritt = std::min(1.0, w / c);
        a.machRohr = a.machAustritt;
        a.e2 = 0.0;
    }
}

} // namespace calc
