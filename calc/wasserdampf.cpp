// Closed-form water and steam fits in bar and kelvin, each one formula.
//
// Most pressure fits work in technical atmospheres: P = p * 1.019716213
// (kgf/cm2 per bar). The saturation-pressure fit yields technical
// atmospheres and goes back to bar with the exact reciprocal of that factor.

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/wasserdampf.h"

namespace calc {

namespace {

constexpr double kAtProBar = 1.019716213;         // technical atmospheres per bar
constexpr double kBarProAt = 0.9806649999787735;  // 1 / kAtProBar, as stored

constexpr double kKeinWert = -1.0;                // fit asked outside its range

// Coefficients of const + a*P + b*P^0.5 + c*P^0.25 + d*P^0.125 + e*P^0.0625.
struct Wurzelreihe {
    double c0, c1, c05, c025, c0125, c00625;
};

double werteAus(const Wurzelreihe& k, double P)
{
    const double w2 = fpm::sqrt(P);
    const double w4 = fpm::sqrt(w2);
    const double w8 = fpm::sqrt(w4);
    const double w16 = fpm::sqrt(w8);
    return k.c0 + k.c1 * P + k.c05 * w2 + k.c025 * w4 + k.c0125 * w8 + k.c00625 * w16;
}

double polynom4(double x, double c0, double c1, double c2, double c3, double c4)
{
    return c0 + c1 * x + c2 * x * x + c3 * x * x * x + c4 * x * x * x * x;
}

} // namespace

double Saettigungsdruck(double T)
{
    if (T >= 647.3)
        return 221.3;
    if (T < 373.15)
        return kBarProAt * polynom4(T, 64.475258, -0.89852641, 0.0047196872, -1.108422e-5, 9.8297564e-9);
    return kBarProAt * polynom4(T, 130.30966, -1.6835663, 0.0082119789, -1.7955293e-5, 1.4876346e-8);
}

double EnthalpieSiedewasser(double p)
{
    static constexpr Wurzelreihe kNieder{-532.04233, -19.6922, 165.97933, -380.13442, 1180.75104, 0.0};
    static constexpr Wurzelreihe kHoch{-380.17028, 2.22882, -12.35658, 179.64734, 627.68005, 0.0};
    if (p >= 214.0)
        return kKeinWert;
    const double P = p * kAtProBar;
    return werteAus(p <= 0.7 ? kNieder : kHoch, P);
}

double EnthalpieSattdampf(double p)
{
    static constexpr Wurzelreihe kNieder{2298.61101, -2.01258, -2.21571, -6.85229, 387.03206, 0.0};
    static constexpr Wurzelreihe kHoch{-40119.97042, -36.07171, 3370.05334, -34882.18962, 58243.21046,
                                       14678.64192};
    if (p >= 214.0)
        return kKeinWert;
    const double P = p * kAtProBar;
    return werteAus(p <= 34.138 ? kNieder : kHoch, P);
}

double DichteSiedewasser(double p)
{
    static constexpr Wurzelreihe kNieder{941.019, -1.33007, 21.1235, -234.43511, 232.56885, 0.0};
    static constexpr Wurzelreihe kHoch{-1841620.62065, -626.95527, 103704.59899, -1427677.82907,
                                       3026895.0398, 0.0};
    if (p <= 0.00623 || p > 221.3)
        return kKeinWert;
    const double P = p * kAtProBar;
    if (p <= 115.0)
        return werteAus(kNieder, P);
    if (p <= 214.0)
        return werteAus(kHoch, P);
    return 4946.56951 - 20.93631 * P;
}

double DichteSattdampf(double p)
{
    if (p <= 0.00623 || p > 221.3)
        return kKeinWert;
    const double P = p * kAtProBar;
    if (p <= 214.0)
        return polynom4(P, 0.19246861, 0.39740309, 0.0034647309, -3.4021069e-5, 1.3717826e-7);
    return 17.09566 * P - 3469.06033;
}

double ViskositaetWasser(double T)
{
    // Fifth-degree polynomials in T giving 0.1 micro-Pa s.
    static constexpr double kKalt[6] = {21737461.0, -323326.72, 1930.12, -5.7737545, 0.008648691,
                                        -5.1871349e-6};
    static constexpr double kWarm[6] = {476443.91, -4884.9933, 20.397229, -0.043045295, 4.5755123e-5,
                                        -1.9555686e-8};
    static constexpr double kHeiss[6] = {-130751.9, 990.90504, -2.7598895, 0.0033883507, -1.5536704e-6,
                                         0.0};
    const double* c = T <= 360.0 ? kKalt : (T <= 514.0 ? kWarm : kHeiss);
    double summe = 0.0;
    double potenz = 1.0;
    for (int i = 0; i < 6; ++i) {
        summe += c[i] * potenz;
        potenz *= T;
    }
    return 0.1 * summe;
}

double ViskositaetDampf(double T)
{
    return 0.1 * (9.24681 + 0.24209 * T + 0.000162101 * T * T);
}

double VolumenDampf(double T, double p)
{
    // Koch's equation of state of steam, tau = T / 100.
    const double tau = T / 100.0;
    return 0.004614 * T / p - 0.9172 / fpm::pow(tau, 2.82)
        - (1.444 / fpm::pow(tau, 14.0) + 4.556e11 / fpm::pow(tau, 31.6)) * p * p;
}

double DichteWasserEinfach(double t)
{
    return t > 0.0 ? 1000.0 - fpm::pow(0.095 * t, 1.7) : 1000.0;
}

double SaettigungstemperaturDampf(double p)
{
    if (p < 10.0)
        return 154.78 * fpm::pow(p, 0.25) + 1.3156 * p - 24.013 * fpm::sqrt(p) - 32.5;
    return 108.85 * fpm::pow(p, 0.25) + 0.062 * p - 3.683 * fpm::sqrt(p) - 2.58;
}

double KinViskositaetLuft(double T, double p)
{
    // A power law in T over the density of air at p and T, taken from its
    // normal density 1.293 kg/m3.
    return (fpm::pow(T, 0.75) / 3.8) / (kNormdichteLuft * (p / kNormdruck_bar) * (kNormtemperatur_K / T));
}

void DampfgehaltAusgang(double p1, double p2, double ps, double T1, double x1,
                        double& Mischdichte, double& Dampfgehalt, double& VolumenSattdampf2)
{
    if (ps < 0.0)
        ps = Saettigungsdruck(T1);

    const double dichteWasser2 = DichteSiedewasser(p2);
    const double dichteDampf2 = DichteSattdampf(p2);
    VolumenSattdampf2 = 1.0 / dichteDampf2;

    // Enthalpy at the inlet above saturated water at the outlet, over the
    // evaporation enthalpy at the outlet. The pressure term (p1 - ps) / rho'
    // comes in bar m3/kg; 1 bar m3/kg = 100 kJ/kg.
    const double druckEnthalpie = (p1 - ps) / DichteSiedewasser(ps) * 100.0;
    const double hWasserS = EnthalpieSiedewasser(ps);
    const double hWasser2 = EnthalpieSiedewasser(p2);
    const double x = (druckEnthalpie + hWasserS - hWasser2 + x1 * (EnthalpieSattdampf(ps) - hWasserS))
        / (EnthalpieSattdampf(p2) - hWasser2);

    const double xBegrenzt = x > 1.0 ? 1.0 : (x < 0.0 ? 0.0 : x);
    Dampfgehalt = xBegrenzt;
    Mischdichte = 1.0 / ((1.0 - xBegrenzt) / dichteWasser2 + xBegrenzt / dichteDampf2);
}

} // namespace calc
