#include "calc/flow_equations.h"

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc {

namespace {

constexpr double kN2 = 0.0016;      // mm, Kv
constexpr double kN4 = 70700.0;     // m3/h, mm2/s, Kv
constexpr double kN5 = 0.0018;      // mm, Kv

// The gas form of the choked piping factor weights the pressure drop with
// (Y / Yv)^2, Yv = 2/3 being the expansion factor at choked flow (the
// smallest Y there is): the weight is 1 at the choking point x = Fgamma xT,
// which takes the place of the liquid's FL^2 (p1 - FF pv). 2.25 = 1 / Yv^2.
constexpr double kKehrwertYVerblocktQuadrat = 2.25;

double sqr(double v) { return v * v; }

// The pipes count as fittings only when both are at least as wide as the
// valve and not both equal to it.
bool ohneFormstuecke(double d, double D1, double D2)
{
    return (D1 == d && D2 == d) || D1 < d || D2 < d;
}

} // namespace

double KvFluessig(double Q_m3h, double rho_kgm3, double dp_bar, double Fp, double FR)
{
    return Q_m3h / (Fp * FR) * fpm::sqrt(rho_kgm3 / kDichteReferenz / dp_bar);
}

double DurchflussFluessig(double rho_kgm3, double dp_bar, double Fp, double FR, double C_m3h)
{
    return Fp * FR * C_m3h / fpm::sqrt(rho_kgm3 / kDichteReferenz / dp_bar);
}

double KvGas(double W_kgh, double rho1_kgm3, double x, double Fp, double FR, double Y, double p1_bar)
{
    return W_kgh / kN6 / (Fp * FR * Y) / fpm::sqrt(rho1_kgm3 * x * p1_bar);
}

double MassenstromGas(double rho1_kgm3, double x, double Fp, double FR, double C_m3h, double Y, double p1_bar)
{
    return fpm::sqrt(rho1_kgm3 * x * p1_bar) * kN6 * Fp * FR * C_m3h * Y;
}

double P2AusDurchfluss(double C_m3h, double W_kgh, double p1_bar, double rho_kgm3, double Fp, double FR, double Y)
{
    return p1_bar - sqr(W_kgh / (C_m3h * Fp * FR * Y)) / (1000.0 * rho_kgm3);
}

double P1AusDurchfluss(double C_m3h, double W_kgh, double p2_bar, double rho_kgm3, double Fp, double FR, double Y)
{
    return p2_bar + sqr(W_kgh / (C_m3h * Fp * FR * Y)) / (1000.0 * rho_kgm3);
}

double FFFaktor(double pv_bar, double pc_bar)
{
    return 0.96 - 0.28 * fpm::sqrt(pv_bar / pc_bar);
}

Formstuecke FormstueckBeiwerte(double d_mm, double D1_mm, double D2_mm)
{
    Formstuecke z;
    z.zeta1 = 0.5 * sqr(1.0 - sqr(d_mm / D1_mm));
    z.zeta2 = 1.0 * sqr(1.0 - sqr(d_mm / D2_mm));
    z.zetaB1 = 1.0 - sqr(sqr(d_mm / D1_mm));
    z.zetaB2 = 1.0 - sqr(sqr(d_mm / D2_mm));
    return z;
}

double RohrgeometrieFaktor(double C_m3h, double d_mm, double D1_mm, double D2_mm, double p1_bar, double p2_bar,
                           double pvOderGas_bar, double FFOderFgamma, double FLOderXT, double Y, int variante)
{
    if (ohneFormstuecke(d_mm, D1_mm, D2_mm) || C_m3h <= 0.0
        || (variante != RohrgeometrieEinfach && variante != RohrgeometrieVerblockung))
        return 1.0;

    const Formstuecke z = FormstueckBeiwerte(d_mm, D1_mm, D2_mm);
    const double cd2 = sqr(C_m3h / sqr(d_mm));
    const double A = z.summe() / kN2 * cd2;
    const double B = (z.zeta1 + z.zetaB1) / kN2 * cd2;

    if (variante == RohrgeometrieEinfach)
        return 1.0 / fpm::sqrt(1.0 + A);

    const bool gas = (pvOderGas_bar == RohrgeometrieGas);
    const double p1 = p1_bar;
    const double dp = p1_bar - p2_bar;
    double F;
    if (gas) {
        const double Fgamma = FFOderFgamma;
        const double xT = FLOderXT;
        const double K = kKehrwertYVerblocktQuadrat;
        const double X = xT * (p1 * Fgamma + (A / xT - B) * dp * Y * Y * K);
        if (dp < X)
            return A < 1.0 ? fpm::sqrt(1.0 - A) : -1.0;
        const double R = dp / Fgamma / p1;
        F = (1.0 - R * B * Y * Y * K) / ((A / xT - B) * R * Y * Y * K + 1.0);
    } else {
        const double pv = pvOderGas_bar;
        const double FF = FFOderFgamma;
        const double FL = FLOderXT;
        const double X = FL * FL * ((A / (FL * FL) - B) * dp + (p1 - pv * FF));
        if (dp < X)
            return A < 1.0 ? fpm::sqrt(1.0 - A) : -1.0;
        const double R = dp / (p1 - pv * FF);
        F = (1.0 - R * B) / ((A / (FL * FL) - B) * R + 1.0);
    }
    return F < 0.0 ? -1.0 : fpm::sqrt(F);
}

double FLPFaktor(double C_m3h, double d_mm, double D1_mm, double D2_mm, double FL)
{
    if (ohneFormstuecke(d_mm, D1_mm, D2_mm) || C_m3h <= 0.0)
        return FL;
    const Formstuecke z = FormstueckBeiwerte(d_mm, D1_mm, D2_mm);
    return FL / fpm::sqrt(1.0 + FL * FL / kN2 * (z.zeta1 + z.zetaB1) * sqr(C_m3h / sqr(d_mm)));
}

double XTPFaktor(double d_mm, double D1_mm, double C_m3h, double xT, double Fp)
{
    double K = 0.0;  // inlet coefficients zeta1 + zetaB1, from d and D1 only
    if (D1_mm > d_mm) {
        const double q = sqr(d_mm / D1_mm);
        K = 0.5 * sqr(1.0 - q) + (1.0 - q * q);
    }
    return (xT / (Fp * Fp)) / (1.0 + xT * K / kN5 * sqr(C_m3h / sqr(d_mm)));
}

double ReynoldsZahl(double d_mm, double Q_m3h, double C_m3h, double nu_mm2s, double Fd, double FL)
{
    return kN4 * Q_m3h * Fd / (fpm::sqrt(C_m3h * FL) * nu_mm2s)
           * fpm::pow(1.0 + C_m3h * C_m3h * FL * FL / (kN2 * sqr(sqr(d_mm))), 0.25);
}

double ReynoldsN(int Ventilart, double d_mm, double C_m3h)
{
    double r = C_m3h / sqr(d_mm);
    if (Ventilart != ventilart::Kleinstmengen) {
        double kappe;
        if (ventilart::folgtHubventilRegel(Ventilart))
            kappe = 0.0176;
        else if (Ventilart == ventilart::Drehkegel)
            kappe = 0.033;
        else if (Ventilart == ventilart::Segmentkugel || Ventilart == ventilart::Klappe)
            kappe = 0.044;
        else
            kappe = 0.0;  // 8, 9 and kinds above 17
        r = std::min(r, kappe);
    }
    double n = (r >= 0.0137) ? kN2 / (r * r) : 1.0 + 140.0 * fpm::pow(r, 2.0 / 3.0);
    if (n < 1.0)
        n = 1.0;
    return n;
}

ReynoldsErgebnis ReynoldsFaktorAusZahl(double Rev, double n, double FL, double Kvs_m3h)
{
    ReynoldsErgebnis e;
    e.Rev = Rev;
    const double laminar = 0.026 / FL * fpm::sqrt(n * Rev);
    if (Kvs_m3h <= 0.1) {
        // Micro-flow valve: one formula over every range.
        e.bereich = Rev >= 10000.0 ? Turbulent : (Rev <= 10.0 ? Laminar : Uebergang);
        e.FR = 1.0 / fpm::sqrt(1.0 + 1.0 / (laminar * laminar));
    } else if (Rev <= 10.0) {
        e.bereich = Laminar;
        e.FR = laminar;
    } else if (Rev >= 10000.0) {
        e.bereich = Turbulent;
        e.FR = 1.0;
    } else {
        e.bereich = Uebergang;
        e.FR = 1.0 + 0.33 * fpm::sqrt(FL) / fpm::pow(n, 0.25) * fpm::log10(Rev / 10000.0);
        if (e.FR > laminar)
            e.FR = laminar;
    }
    return e;
}

ReynoldsErgebnis ReynoldsFaktor(int Ventilart, double d_mm, double Q_m3h, double C_m3h, double Kvs_m3h,
                                double nu_mm2s, double Fd, double FL, double& Reynoldszahl)
{
    const double Rev = ReynoldsZahl(d_mm, Q_m3h, C_m3h, nu_mm2s, Fd, FL);
    Reynoldszahl = Rev;
    return ReynoldsFaktorAusZahl(Rev, ReynoldsN(Ventilart, d_mm, C_m3h), FL, Kvs_m3h);
}

void ExpansionsfaktorBerechnen(int klasse, double x, double xT, double kappa, double Kvs_m3h, double Rev,
                               double& Fgamma, double& Y)
{
    const double Fg = kappa / 1.4;
    auto gasform = [&] {
        double y = (x < Fg * xT) ? 1.0 - x / (3.0 * Fg * xT) : 2.0 / 3.0;
        return std::max(y, 2.0 / 3.0);
    };

    if (Kvs_m3h <= 0.1) {
        // Micro-flow valve: blend of the turbulent and the laminar form by Rev.
        Fgamma = Fg;
        const double Y1 = gasform();
        const double Y2 = fpm::sqrt(1.0 - 0.5 * x);
        if (Rev >= 10000.0)
            Y = Y1;
        else if (Rev <= 1000.0)
            Y = Y2;
        else
            Y = Y2 + (Y1 - Y2) * (Rev - 1000.0) / 9000.0;
    } else if (klasse == 2) {
        Fgamma = Fg;
        Y = gasform();
    } else {
        Y = fpm::sqrt(1.0 - 0.5 * x);
    }
    if (Y > 1.0)
        Y = 1.0;
}

} // namespace calc
