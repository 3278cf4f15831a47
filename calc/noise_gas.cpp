#include "calc/noise_gas.h"

#include "calc/coefficients.h"
#include "calc/constants.h"
#include "calc/flow_equations.h"
#include "calc/fpmath.h"
#include "calc/noise_bands.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc::noise {

namespace {

double q(double kappa)
{
    return 0.122 * kappa + 0.31;
}

// Form 2 lets b rise towards small pressure ratios so that it reaches b1 at
// x = 0.05 (and stays there below).
double bKleineDruckverhaeltnisse(double x, double b)
{
    const double b1 = 0.8 * (1.5 + 0.61 * b);
    if (x < 0.05)
        return b1;
    const double E = fpm::log10(b / b1) / fpm::log10(0.25);
    return b * fpm::pow(0.2 / x, E);
}

// Speed of sound in the jet at the exponent n (as a Mach number, at most 1).
double SchallgeschwindigkeitLokal(double kappa, double p, double rho, double M)
{
    return fpm::sqrt(100000.0 * kappa * p / rho / (1.0 + 0.5 * (kappa - 1.0) * std::min(M, 1.0)));
}

// --- special trims ----------------------------------------------------------

// One trim variant: its exponent n (from its own xTP) and its level.
struct Variante {
    double n = 0;
    double xTP = 0;
    double L = 0;
};

// n and xTP of a variant whose valve coefficients give xTv.
Variante variantenExponent(const GasEingabe& e, double xTv)
{
    Variante v;
    const double Fp = RohrgeometrieFaktor(e.Kv, e.DN, e.D1, e.D2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                          RohrgeometrieEinfach);
    v.xTP = XTPFaktor(e.DN, e.D1, e.Kv, xTv, Fp);
    v.n = Druckverhaeltnisexponent(e.x, e.kappa, v.xTP, e.Y);
    return v;
}

double variantenPegel(double a, double b, double n)
{
    return 10.0 * (a + (b + 1.0) * fpm::log10(n));
}

// b of the selected variant, so that 10 (a + (b + 1) lg ns) gives its level;
// the efficiency level follows from it.
double gewaehlteVariante(const GasZellen& z, double Ls, double ns)
{
    const double a = *z.a;
    *z.b = (Ls - 10.0 * a) / (10.0 * fpm::log10(ns)) - 1.0;
    return 10.0 * (a + *z.b * fpm::log10(ns));
}

double SonderbauartHubventil(const GasEingabe& e, const GasZellen& z, double n)
{
    const int code = e.teilerCode;
    const double R = (e.Kvs == 0.0) ? 100.0 : 100.0 * e.Kv / e.Kvs;
    double R0 = 0.0;
    if (code >= 1 && code <= 3)
        R0 = 0.8 * R;
    else if (code >= 4 && code <= 7)
        R0 = 0.75 * R;

    double kvNenn = e.KvNenn;
    auto variante = [&](int v, double oeffnung) {
        double FL = 0.0, Fst = 1.0, xT = 0.0;
        FLundXT(FL, Fst, kvNenn, xT, e.FTC, 0, v, 0, 2, oeffnung, e.DN, e.Kv, e.Kvs, 0.0, e.dS);
        Variante var = variantenExponent(e, xT);
        double a = *z.a, b = *z.b;
        KoeffizientenHubventil(e.x, v, e.form, e.DN, e.dS, e.Kv, a, b);
        var.L = variantenPegel(a, b, var.n);
        return var;
    };
    const Variante v0 = variante(0, R0);
    const Variante v1 = variante(1, R0 / 0.9);
    const Variante v3 = variante(3, R0 / 0.9);  // the codes 2 and 3 are one trim
    const Variante v4 = variante(4, 4.0 / 3.0 * R0);
    const Variante v6 = variante(6, 4.0 / 3.0 * R0);  // the codes 5 and 6 are one trim
    const Variante v9 = variante(9, 1.25 * R0);

    double L0 = v0.L, L1 = v1.L, L23 = v3.L, L4 = v4.L, L56 = v6.L, L9 = v9.L;
    L1 = std::min(L1, L0);
    L4 = std::min(L4, L0);
    L23 = std::min(L23, L0);
    L56 = std::min(L56, L0);
    L1 = std::max(L1, L23);
    const double D = std::max({L9, L4, L56});
    L9 = std::max(L9, L56);
    L1 = std::max(L1, D);
    L1 = std::max(L1, L9);
    L23 = std::max(L23, L9);

    switch (code) {
    case 1:
        return gewaehlteVariante(z, L1, v3.n);
    case 2:
    case 3:
        return gewaehlteVariante(z, L23, v3.n);
    case 4:
        return gewaehlteVariante(z, L4, v6.n);
    case 5:
    case 6:
        return gewaehlteVariante(z, L56, v6.n);
    case 9:
        return gewaehlteVariante(z, L9, v9.n);
    default:
        return Pegelformel(n, *z.a, *z.b);
    }
}

double SonderbauartKlappe(const GasEingabe& e, const GasZellen& z)
{
    double kvNenn = e.KvNenn;
    double a = *z.a, b = *z.b;
    auto variante = [&](int v) {
        double FL = 0.0, Fst = 1.0, xT = 0.0;
        FLundXT(FL, Fst, kvNenn, xT, e.FTC, 0, 0, v, 5, 0.0, e.DN, e.Kv, 0.0, 0.0, 0.0);
        Variante var = variantenExponent(e, xT);
        // The disc of curve kind 1 starts from the a of the standard disc.
        KoeffizientenKlappeSegment(e.x, v, var.xTP, e.Kv, e.DN, a, b, e.form);
        var.L = variantenPegel(a, b, var.n);
        return var;
    };
    const Variante v0 = variante(0);
    const Variante v1 = variante(1);
    return gewaehlteVariante(z, std::min(v0.L, v1.L), v1.n);
}

double SonderbauartDrehkegel(const GasEingabe& e, const GasZellen& z)
{
    const double R = (e.Kvs == 0.0) ? 100.0 : 100.0 * e.Kv / e.Kvs;
    const double R0 = R * e.Fst;
    double kvNenn = e.KvNenn;  // a value set by the plain plug carries into the element
    auto variante = [&](int stufe, double oeffnung) {
        double FL = 0.0, Fst = 1.0, xT = 0.0;
        FLundXT(FL, Fst, kvNenn, xT, e.FTC, stufe, 0, 0, 3, oeffnung, e.DN, e.Kv, e.Kv / oeffnung,
                e.elementKennzahl, e.dS);
        Variante var = variantenExponent(e, xT);
        double a = *z.a, b = *z.b;
        KoeffizientenDrehkegel(stufe, e.elementKennzahl, e.x, e.dS, e.DN, e.Kv, a, b, e.form);
        var.L = variantenPegel(a, b, var.n);
        return var;
    };
    const Variante v0 = variante(0, R0);
    const Variante v1 = variante(1, R);
    return gewaehlteVariante(z, std::min(v0.L, v1.L), v1.n);
}

// --- expansion into a wider outlet pipe ---------------------------------------

// Adds the noise of the jet that leaves the valve outlet into the wider
// pipe to the efficiency level and the spectrum.
void ErweiterungsGeraeusch(const GasEingabe& e, double M12, double n, double& Leta, double LWm,
                           double (&S)[10])
{
    const double Wkg = e.W / 3600.0;
    const double P = (M12 <= 1.0) ? 0.5 * Wkg * e.c * e.c * M12 : 0.5 * Wkg * e.c * e.c;
    const double M1 = fpm::sqrt(M12);
    const double Le = std::min(10.0 * fpm::log10(0.004 * M1 * M1 * M1 * P) + 120.0,
                               10.0 * (-3.0 + 1.5 * fpm::log10(n)) + LWm);
    double tau, St;
    if (M12 < 1.0) {
        tau = e.DN / (1000.0 * e.c * M1);
        St = 0.2;
    } else {
        tau = e.Di * e.e2 / (1000.0 * e.c * M1);
        St = 0.2 * M1;
    }
    double Lei[10];
    for (int i = 0; i < 10; ++i) {
        const double g = kBandMitte[i] * tau / St;
        Lei[i] = (g <= 1.0) ? Le - 10.0 * fpm::log10(1.0 + 1.0 / (g * g)) - 2.0
                            : Le - 10.0 * fpm::log10(1.0 + g) - 2.0;
    }
    if (e.ventilart == ventilart::Keine) {
        // A repeat pass brings a level that already holds the expansion.
        double summe = 0.0;
        for (int i = kErstesSummenband; i <= kLetztesSummenband; ++i)
            summe += fpm::pow(10.0, (Lei[i] - Le) / 10.0);
        Leta = 10.0 * fpm::log10(fpm::pow(10.0, Leta / 10.0) - fpm::pow(10.0, (Le - LWm) / 10.0) * summe);
    }
    for (int i = 0; i < 10; ++i)
        S[i] = 10.0 * fpm::log10(fpm::pow(10.0, (Leta + S[i] + LWm) / 10.0) + fpm::pow(10.0, Lei[i] / 10.0)) - LWm;
    Leta = SummenpegelSummenbaender(S);
    for (double& v : S)
        v -= Leta;
}

} // namespace

double Druckverhaeltnisexponent(double x, double kappa, double xTP, double Y)
{
    const double qq = q(kappa);
    const double E = (kappa / (kappa - 1.0)) * 0.442 * xTP * Y / (qq * qq);
    const double n = fpm::log10(1.0 - x) / fpm::log10(fpm::pow(2.0 / (kappa + 1.0), E));
    const double grenze = (kappa <= 1.0) ? 200.9999999999998 : (kappa + 1.0) / (kappa - 1.0);
    return std::min(n, grenze);
}

namespace {

// The flow level with lg n given: the caller has it already.
double stroemungspegelGasLg(double W, double p1, double rho1, double kappa, double lgN)
{
    return 10.0 * (lgN + fpm::log10(W) + fpm::log10(p1 / rho1) + fpm::log10(kappa / (kappa + 1.0))) + 134.4;
}

} // namespace

double StroemungspegelGas(double W, double p1, double rho1, double kappa, double n)
{
    return stroemungspegelGasLg(W, p1, rho1, kappa, fpm::log10(n));
}

void KoeffizientenHubventil(double x, int code, int form, double DN, double dS, double Kv, double& a,
                            double& b)
{
    const double r = dS / DN;
    const double k = Kv / (dS * dS);
    const double lk = fpm::log10(k);
    const double rs = std::min(r, 0.8);

    const double a0 = (k > 0.006) ? (2.2894 * lk + 5.8898) * rs - 4.3
                                  : (2.2894 * rs - 0.3434) * fpm::log10(0.006) + 0.3434 * lk + 5.8898 * rs - 4.3;
    const double t = 0.3434 * lk;
    double a1 = t - 3.4 + 0.005 * (DN - dS);
    const double a4 = t - 4.55;
    double a2 = 0.0, a9 = 0.0, b2 = 0.0, b9 = 0.0;
    if (r > 0.0) {
        a2 = t - 4.1;
        a9 = t - 4.3;
        if (r >= 0.5) {
            a2 += 1.4 * (r - 0.5);
            a9 += 1.4 * (r - 0.5);
        }
        b2 = 0.75;
        b9 = 0.5;
    }
    a1 = std::min(a1, a0);
    a2 = std::min(a2, a0);
    a9 = std::min(a9, a0);
    const double m4 = std::min(a4, a0);
    a1 = std::max(a1, m4);
    a2 = std::max(a2, a9);
    a1 = std::max(a1, a2);

    switch (code) {
    case 0:
        a = a0;
        b = 1.5;
        if (form == 2 && x < 0.2) {
            if (x < 0.05) {
                b = 3.132;
            } else {
                const double E = fpm::log10(1.5 / 3.132) / fpm::log10(0.25);
                b = 1.5 * fpm::pow(0.2 / x, E);
            }
            b = std::min(b, 2.5);
        }
        break;
    case 1:
        a = a1;
        b = 0.75;
        break;
    case 2:
    case 3:
        a = a2;
        b = b2;
        break;
    case 4:
        a = m4;
        b = 0.25;
        break;
    case 5:
    case 6:
        a = (r > 0.0) ? std::min(a4, a0) : std::min(0.0, a0);
        b = (r > 0.0) ? 0.25 : 0.0;
        break;
    case 7:
    case 8:
        a = (r > 0.0) ? std::min(t - 5.25, a0) : std::min(0.0, a0);
        b = (r > 0.0) ? 0.25 : 0.0;
        break;
    case 9:
        a = a9;
        b = b9;
        break;
    default:
        break;
    }
    if (a > -3.0)
        a = -3.0;
}

void KoeffizientenKlappeSegment(double x, int drehKennlinienArt, double xTP, double Kv, double DN,
                                double& a, double& b, int form)
{
    const int j = drehKennlinienArt;
    if (j == 0 || j == 2 || j == 20 || j == 21)
        a = -3.0 - 30.0 * Kv / (DN * DN);
    else if (j == 1)
        a = std::max(a - 0.6, -4.2);
    if (a > -3.0)
        a = -3.0;
    b = std::max(3.0 * (xTP - 0.25), 0.001);
    if (form == 2 && x < 0.2)
        b = bKleineDruckverhaeltnisse(x, b);
}

void KoeffizientenDrehkegel(int stufe, double elementKennzahl, double x, double dS, double DN, double Kv,
                            double& a, double& b, int form)
{
    switch (stufe) {
    case 0:
        a = std::min(47.0 * Kv / (dS * dS) - 4.3, -3.6);
        b = (x >= 0.2) ? 1.5 : (x >= 0.05) ? 0.75 : 1.932;
        break;
    case 2:
    case 16:
        a = -4.8;
        b = 0.75;
        break;
    case 3:
        a = -4.9;
        b = 0.75;
        break;
    case 4:
    case 17:
        a = -5.0;
        b = 0.75;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        a = -4.4;
        b = 1.0;
        break;
    case 11:
    case 12:
        a = -5.0;
        b = 0.7;
        break;
    case 13:
        a = -4.6;
        b = 0.75;
        break;
    case 14:
    case 15:
        a = -4.3;
        b = 0.75;
        break;
    default:
        a = -4.2 - 5.0 * elementKennzahl * Kv / (DN * DN);
        b = 0.75;
        break;
    }
    if (form == 2 && x < 0.2)
        b = bKleineDruckverhaeltnisse(x, b);
}

double ZuschlagKleineNennweite(double DN)
{
    if (DN > 150.0)
        return 0.0;
    // Below DN 50 the term is a constant, computed once by the same expression.
    static const double unter50 = 16.0 / fpm::pow(4.0, 0.36);
    if (DN < 50.0)
        return unter50;
    const double m = DN - 46.0;
    return 16.0 / fpm::pow(m, 0.36);
}

double StrahlFaktorGas(double Kv, double DN)
{
    return std::min(1.0, 0.75 * fpm::pow(Kv / (DN * DN), -0.7589) / fpm::pow(2.718282, 4.527973 + 0.009885322 * DN));
}

StrahlMach StrahlMachQuadrat(double p1, double p2, double alpha, double kappa)
{
    const double ex = (kappa - 1.0) / kappa;
    return {2.0 / (kappa - 1.0) * (fpm::pow(p1 / (p2 * alpha), ex) - 1.0),
            2.0 / (kappa - 1.0) * (fpm::pow(22.0, ex) - 1.0)};
}

void SpektrumGas(const GasEingabe& e, double n, double (&S)[10])
{
    if (e.form != 2) {
        for (int i = 0; i < 10; ++i)
            S[i] = 10.0 * LgBandFrequenz(i) - 14.9;
        return;
    }

    const double kappa = e.kappa;
    const double E = kappa / (kappa - 1.0);
    const double qq = q(kappa);
    const double xc = 1.0 - fpm::pow(2.0 / (kappa + 1.0), E * kappa * 0.442 * e.xTP * 0.7142857142857143 / (qq * qq));
    const double Fd = StrahlFaktorGas(e.Kv, e.DN);
    const double dj = Strahlmass(e.FL, e.Kv);
    const double cvc = SchallgeschwindigkeitLokal(kappa, e.p1, e.rho1, n);
    const double U = (e.x <= xc) ? cvc * fpm::sqrt(n) : cvc;
    const double tau = dj * Fd / U;

    const double k = 2.25 * qq * qq / e.xTP;
    const double alpha = fpm::pow(1.0 - xc, k - 1.0);
    const double x2 = std::max(1.0 - fpm::pow(1.0 - xc, k), xc);
    const double x4 = 1.0 - fpm::pow(1.0 / kappa, E) / alpha;
    const double x5 = 1.0 - 1.0 / (22.0 * alpha);

    // Strouhal number by the flow regimes of the jet.
    double St = 0.2;
    if (e.x > x2) {
        const StrahlMach m = StrahlMachQuadrat(e.p1, e.p2, alpha, kappa);
        if (e.x <= x4)
            St = 0.2 * fpm::sqrt(m.Mj2);
        else if (e.x <= x5)
            St = 0.28 / fpm::sqrt(m.Mj2 - 1.0);
        else
            St = 0.28 / fpm::sqrt(m.M52 - 1.0);
    }

    const double fp = St / tau;
    const double fc = 0.7 * 1.8 * e.c / (kPi * e.Di / 1000.0);
    RohrBandGlieder grenzGlied(RohrGlied::Grenzfrequenz, fc);
    for (int i = 0; i < 10; ++i) {
        const double f = kBandMitte[i];
        const double g = f / fp;
        double v = (g > 1.0) ? -10.0 * fpm::log10(1.0 + g) : -10.0 * fpm::log10(1.0 + 1.0 / (g * g));
        if (f <= fc)
            v += 20.0 * grenzGlied(i);
        S[i] = v;
    }
    const double norm = SummenpegelSummenbaender(S);
    for (double& v : S)
        v -= norm;
}

int GeraeuschGasDampf(const GasEingabe& e, const GasZellen& z)
{
    const double n = Druckverhaeltnisexponent(e.x, e.kappa, e.xTP, e.Y);
    *z.wurzelN = (n < 1.0) ? fpm::sqrt(n) : 1.0;

    // Coefficients by valve kind; a repeat pass keeps those it brings.
    const int k = e.ventilart;
    double a = *z.a, b = *z.b;
    if (ventilart::istHubventilOderKleinstmengen(k)) {
        KoeffizientenHubventil(e.x, e.teilerCode, e.form, e.DN, e.dS, e.Kv, a, b);
    } else if (k == ventilart::Drehkegel) {
        KoeffizientenDrehkegel(e.drehGeraeuschStufe, e.elementKennzahl, e.x, e.dS, e.DN, e.Kv, a, b, e.form);
    } else if (k == ventilart::Segmentkugel || k == ventilart::Klappe) {
        KoeffizientenKlappeSegment(e.x, e.drehKennlinienArt, e.xTP, e.Kv, e.DN, a, b, e.form);
    } else {
        if (a >= 0.0)
            a = -3.0;
        if (b == 0.0)
            b = 0.8;
    }
    *z.a = a;
    *z.b = b;
    // lg n, taken by the efficiency level, the flow level and the expander.
    const double lgN = fpm::log10(n);
    double Leta = 10.0 * (*z.a + *z.b * lgN);  // Pegelformel(n, a, b)

    // Special trims replace the efficiency level.
    const bool hubventilTeiler =
        ventilart::istHubventil(k) && k != ventilart::HubventilWeitere && e.teilerCode != 0;
    if (hubventilTeiler)
        Leta = SonderbauartHubventil(e, z, n);
    else if (k == ventilart::Drehkegel && e.drehGeraeuschStufe == 1)
        Leta = SonderbauartDrehkegel(e, z);
    else if (k == ventilart::Klappe && e.drehKennlinienArt == 1)
        Leta = SonderbauartKlappe(e, z);

    double S[10];
    SpektrumGas(e, n, S);
    const double LWm = stroemungspegelGasLg(e.W, e.p1, e.rho1, e.kappa, lgN);

    if (e.form == 2 && e.DN < e.D2) {
        ErweiterungsGeraeusch(e, e.M1 * e.M1, n, Leta, LWm, S);
        if (n != 0.0)
            *z.b = (Leta - 10.0 * *z.a) / (10.0 * lgN);
    }

    *z.Leta = Leta;
    const double LWi = Leta + LWm;
    *z.LWi = LWi;

    const double M = std::min((e.M2 + e.M1) / 2.0, 0.99);
    const double Lg = 16.0 * fpm::log10(1.0 / (1.0 - M));

    const double fr = Ringfrequenz(e.cs, e.Di);
    const double T0 = 10.0 * (fpm::log10(e.cs * e.rhoS * e.s / (e.c * e.rho2 * e.Di)) + 1.0);
    const double kleinZuschlag = (e.form == 2) ? ZuschlagKleineNennweite(e.DN) : 0.0;
    const double abstrahl =
        RohrTermWert(RohrTerm::AbstrahlGas, e.Di, 0.0, 0.0, 0.0, [&] { return 10.0 * fpm::log10(8000.0 / e.Di); });
    RohrBandGlieder wandGlied(RohrGlied::WandGas, fr);
    for (int i = 0; i < 10; ++i) {
        double TL = 10.0 * wandGlied(i) + T0 - Lg + kleinZuschlag;
        if (e.rohrCode == 1 || e.rohrCode == 2)
            TL += BandkorrekturRohr(i, e.rohrCode, e.Di, e.s, e.y);
        z.A[i] = S[i] + LWi;
        z.B[i] = z.A[i] + kAGewicht[i] - TL + abstrahl;
    }

    *z.LWA = SummenpegelSummenbaender(z.B);
    *z.LpAe1m = *z.LWA - RohrTermWert(RohrTerm::UmfangEigenGas, e.Di, 0.0, 0.0, 0.0, [&] {
        return 10.0 * fpm::log10(2.0 * kPi * (e.Di / 1000.0 + 2.0));
    });

    if (e.flag == 1)
        *z.pegelAbstand = GesamtpegelAbstand(0, e.rho2, e.c, e.Di, e.T1, e.r, z.A, z.B);
    return 0;
}

} // namespace calc::noise
