#include "calc/liquid.h"

#include "calc/coefficients.h"
#include "calc/constants.h"
#include "calc/flow_equations.h"
#include "calc/fpmath.h"
#include "calc/sizing_state.h"

namespace calc {

namespace {

constexpr int kMaxRunden = 200;

double sqr(double v) { return v * v; }

bool ausserhalbBand(double q) { return q < 0.98 || q > 1.02; }

// Differential pressure (bar) at which the liquid chokes.
double dpVerblockt(double p1, double FF, double pv, double FLdurchFp)
{
    return (p1 - FF * pv) * sqr(FLdurchFp);
}

// Steps 1 to 3 of the pressure solves: Fp, FLP, Reynolds factor and the
// choked differential pressure (bar) for Kv C and mass flow W.
double druckLoesungVorbereiten(Auslegung& a, double C, double W)
{
    VentilParams& p = a.p;
    const double d = *p.Nennweite;
    *p.Fp = RohrgeometrieFaktor(C, d, *p.D1, *p.D2, p.P1, *p.P2, p.Dampfdruck, a.FF, *p.FL, 1.0,
                                RohrgeometrieEinfach);
    a.FLP = FLPFaktor(C, d, *p.D1, *p.D2, *p.FL);
    ReynoldsSchritt(a, W / p.Dichte1, C);
    *p.Expansionsfaktor = 1.0;
    a.Y = 1.0;
    a.FF = FFFaktor(p.Dampfdruck, p.KritischerDruck);
    return dpVerblockt(p.P1, a.FF, p.Dampfdruck, a.FLP / *p.Fp);
}

} // namespace

void GrenzgeschwindigkeitFluessig(double p2_bar, double pv_bar, double& w_ms)
{
    if (p2_bar <= pv_bar) {
        w_ms = 60.0;
        return;
    }
    const double v = fpm::sqrt(20.0 * (p2_bar - pv_bar));
    if (w_ms <= 0.0 || v < w_ms) {
        w_ms = v;
        if (v < 2.0)
            w_ms = 2.0;
    }
    if (w_ms > 10.0)
        w_ms = 10.0;
}

double NennweiteAusGeschwindigkeit(double W_kgh, double rho2_kgm3, double w_ms, double p2_bar, double pv_bar,
                                   double rho1_kgm3)
{
    double d = 1000.0 * fpm::sqrt(4.0 * W_kgh / rho2_kgm3 / (3600.0 * kPi * w_ms));
    if (p2_bar <= pv_bar) {
        // A flashing outlet: still no more than 5 m/s for the liquid itself.
        const double d5 = 1000.0 * fpm::sqrt(4.0 * W_kgh / rho1_kgm3 / (3600.0 * kPi * 5.0));
        if (d5 > d)
            d = d5;
    }
    return d;
}

void NennweitenVorbelegen(double dreq_mm, double& Nennweite, double& D1, double& D2,
                          double& RohrInnendurchmesser, double& Sitzbohrung)
{
    if (Nennweite > 0.0 && D1 == 0.0 && D2 == 0.0) {
        D1 = Nennweite;
        D2 = Nennweite;
    }
    if (Nennweite <= 0.0)
        Nennweite = dreq_mm;
    // A pipe left empty is as wide as the valve, as in the pressure solves:
    // the required size in its place would assume a reducer nobody entered,
    // or, narrower than the valve, drop the other pipe's reducer.
    if (D1 <= 0.0)
        D1 = Nennweite;
    if (D2 <= 0.0)
        D2 = Nennweite;
    if (RohrInnendurchmesser <= 0.0)
        RohrInnendurchmesser = D2;
    if (Sitzbohrung <= 0.0)
        Sitzbohrung = Nennweite;
}

double AustrittsgeschwindigkeitFluessig(double W_kgh, double rho2_kgm3, double d_mm)
{
    return W_kgh / 3600.0 / (kPi / 4.0) / sqr(d_mm / 1000.0) / rho2_kgm3;
}

void KvAuslegungFluessig(Auslegung& a)
{
    VentilParams& p = a.p;
    const double Q = *p.VolumenstromFluessig;  // m3/h
    const double rho = p.Dichte1;
    const double d = *p.Nennweite;
    const double D1 = *p.D1;
    const double D2 = *p.D2;
    const double p1 = p.P1;
    const double p2 = *p.P2;
    const double pv = p.Dampfdruck;
    const double FL = *p.FL;

    const double dp = p1 - p2;
    *p.Konvergenzquotient = 0.0;
    a.FF = FFFaktor(pv, p.KritischerDruck);
    double dpmax = dpVerblockt(p1, a.FF, pv, FL);
    *p.Fp = 1.0;
    *p.FR = 1.0;
    a.FLP = FL;
    double dps = dpmax <= dp ? dpmax : dp;
    double Kv = KvFluessig(Q, rho, dps, 1.0, 1.0);
    const ReynoldsErgebnis re = ReynoldsSchritt(a, Q, Kv);

    if (re.Rev <= 10000.0) {
        // Laminar or transitional: iterate Kv with the Reynolds factor.
        *p.Kv = 0.0;
        *p.Fp = 1.0;
        *p.FR = 1.0;
        a.FLP = FL;
        double FR = ReynoldsSchritt(a, Q, Kv).FR;  // Kv still the one with FR = 1
        Kv = KvFluessig(Q, rho, dps, 1.0, FR);
        *p.Konvergenzquotient = 0.0;
        for (int runde = 0; runde < kMaxRunden && ausserhalbBand(*p.Konvergenzquotient); ++runde) {
            *p.Kv = Kv;
            FR = ReynoldsSchritt(a, Q, Kv).FR;
            Kv = KvFluessig(Q, rho, dps, 1.0, FR);
            *p.Konvergenzquotient = *p.Kv / Kv;
        }
        *p.Kv = Kv;
        return;
    }

    *p.Konvergenzquotient = 1.0;
    if (d == D1 && d == D2) {
        *p.Kv = Kv;  // FR stays as the Reynolds step left it
        return;
    }
    // Turbulent with reducers: piping factor of the choked-flow form.
    *p.Fp = RohrgeometrieFaktor(Kv, d, D1, D2, p1, p2, pv, a.FF, FL, 1.0, RohrgeometrieVerblockung);
    *p.Kv = Kv / *p.Fp;
    a.FLP = FLPFaktor(*p.Kv, d, D1, D2, FL);
    dpmax = dpVerblockt(p1, a.FF, pv, a.FLP / *p.Fp);
    *p.FR = 1.0;
    dps = dpmax <= dp ? dpmax : dp;
    *p.Kv = KvFluessig(Q, rho, dps, *p.Fp, 1.0);
}

void DurchflussAuslegungFluessig(Auslegung& a)
{
    VentilParams& p = a.p;
    const double C = *p.Kv;
    const double rho = p.Dichte1;
    const double d = *p.Nennweite;
    const double p1 = p.P1;
    const double pv = p.Dampfdruck;
    const double FL = *p.FL;

    *p.Konvergenzquotient = 0.0;
    *p.Fp = RohrgeometrieFaktor(C, d, *p.D1, *p.D2, p1, *p.P2, pv, a.FF, FL, 1.0, RohrgeometrieEinfach);
    a.FLP = FLPFaktor(C, d, *p.D1, *p.D2, FL);
    const double dp = p1 - *p.P2;
    a.FF = FFFaktor(pv, p.KritischerDruck);
    *p.FR = 1.0;
    const double dpmax = dpVerblockt(p1, a.FF, pv, a.FLP / *p.Fp);
    double dps;
    if (dpmax <= dp) {
        a.FLP = FL;
        dps = dpmax;
    } else {
        dps = dp;
    }
    double Q = DurchflussFluessig(rho, dps, *p.Fp, 1.0, C);
    const ReynoldsErgebnis re = ReynoldsSchritt(a, Q, C);

    if (re.Rev < 10000.0) {
        *p.VolumenstromFluessig = 0.0;
        *p.Fp = 1.0;
        *p.FR = 1.0;
        a.FLP = FL;
        Q = DurchflussFluessig(rho, dps, 1.0, 1.0, C);
        double FR = ReynoldsSchritt(a, Q, C).FR;
        Q = DurchflussFluessig(rho, dps, 1.0, FR, C);
        for (int runde = 0; runde < kMaxRunden && ausserhalbBand(*p.Konvergenzquotient); ++runde) {
            *p.VolumenstromFluessig = Q;
            FR = ReynoldsSchritt(a, Q, C).FR;
            Q = DurchflussFluessig(rho, dps, 1.0, FR, C);
            *p.Konvergenzquotient = *p.VolumenstromFluessig / Q;
        }
    } else {
        *p.Konvergenzquotient = 1.0;
    }
    *p.VolumenstromFluessig = Q;
}

void AusgangsdruckFluessig(Auslegung& a)
{
    VentilParams& p = a.p;
    const double W = *p.Massenstrom;
    const double C = *p.Kv;
    const double p1 = p.P1;
    const double pv = p.Dampfdruck;
    const double dpmax = druckLoesungVorbereiten(a, C, W);
    *p.P2 = P2AusDurchfluss(C, W, p1, p.Dichte1, *p.Fp, *p.FR, 1.0);
    *p.DruckverhaeltnisX = (p1 - *p.P2) / (p1 - pv);
    if (p1 - *p.P2 > dpmax)
        *p.P2 = p1;  // this Kv cannot pass the flow: the valve chokes
}

void EingangsdruckFluessig(Auslegung& a)
{
    VentilParams& p = a.p;
    const double W = *p.Massenstrom;
    const double C = *p.Kv;
    druckLoesungVorbereiten(a, C, W);
    const double p2 = *p.P2;
    p.P1 = P1AusDurchfluss(C, W, p2, p.Dichte1, *p.Fp, *p.FR, 1.0);
    *p.DruckverhaeltnisX = (p.P1 - p2) / (p.P1 - p.Dampfdruck);
}

void FluessigDurchgang(Auslegung& a, int rechenart)
{
    VentilParams& p = a.p;
    p.Normdichte = p.Dichte1;
    GrenzgeschwindigkeitFluessig(*p.P2, p.Dampfdruck, a.zulGeschwindigkeit);
    if (rechenart == RechenartKv) {
        *p.Massenstrom = *p.VolumenstromFluessig * p.Dichte1;
        *p.Normvolumenstrom = *p.VolumenstromFluessig;
        *p.NennweiteErforderlich = NennweiteAusGeschwindigkeit(*p.Massenstrom, *p.Dichte2, a.zulGeschwindigkeit,
                                                               *p.P2, p.Dampfdruck, p.Dichte1);
        NennweitenVorbelegen(*p.NennweiteErforderlich, *p.Nennweite, *p.D1, *p.D2, p.RohrInnendurchmesser,
                             *p.Sitzbohrung);
    }
    FLundXT(*p.FL, a.Fst, *p.KvNenn, a.xT, p.FTC, p.DrehGeraeuschStufe, p.Stroemungsteiler, p.DrehKennlinienArt,
            p.Ventilart, *p.KvRelativ, *p.Nennweite, *p.Kv, p.Kvs, p.ElementKennzahl, *p.Sitzbohrung);
    FdBestimmen(*p.Fd, p.Ventilart, p.FTC, *p.KvRelativ, *p.Kv, *p.Sitzbohrung, *p.FL);
    if (rechenart == RechenartKv) {
        KvAuslegungFluessig(a);
    } else if (rechenart == RechenartDurchfluss) {
        DurchflussAuslegungFluessig(a);
        *p.Massenstrom = *p.VolumenstromFluessig * p.Dichte1;
        *p.Normvolumenstrom = *p.VolumenstromFluessig;
    }
    *p.Austrittsgeschwindigkeit = AustrittsgeschwindigkeitFluessig(*p.Massenstrom, *p.Dichte2, *p.Nennweite);
}

} // namespace calc
