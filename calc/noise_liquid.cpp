#include "calc/noise_liquid.h"

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/noise_bands.h"
#include "calc/noise_vdma79.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc::noise {

namespace {

constexpr double kRohrlaenge = 3000.0;  // length of the radiating pipe, mm

// The reference water flow that calibrates the maker's method.
constexpr double kRefP1 = 10.0;     // bar
constexpr double kRefPv = 0.05;     // bar
constexpr double kRefRho = 1000.0;  // kg/m3
constexpr double kRefC = 1200.0;    // m/s
constexpr double kRefFL = 0.9;
constexpr double kRefPc = 221.0;    // bar

double FLohneFittings(double FLP, double FP)
{
    return (FP > 0.0 && FP <= 1.0) ? FLP / FP : FLP;
}

// Level rise of a flashing flow.
double Verdampfungsglied(double xF, double p1, double pv, double FF, double FL)
{
    return 15.0 * fpm::log10(xF) + 5.0 - 10.0 * fpm::log10((p1 - FF * pv) * FL * FL / (p1 - pv));
}

// Continuity correction of the cavitation level against the outlet pressure.
double Kavitationskorrektur(double p2, double pv, double Z)
{
    return 5.0 * fpm::log10(1.0 - fpm::pow(pv / p2, 7.0 / 27.0) + Z) + 10.0 * fpm::log10(p2 - pv + Z);
}

// Shape of the cavitation term of the efficiency between incipient
// cavitation and flashing.
double Kavitationsform(double xF, double xFz)
{
    return fpm::pow(1.0 - xF, 0.8) * fpm::pow(xFz, 0.0625) / fpm::pow(xF, xFz)
           * fpm::log10((1.001 - xF) / (1.0 - xFz));
}

double summeSummenbaender(const double (&v)[10], const double (&w)[10], const double (&x)[10])
{
    double S = 0.0;
    for (int i = kErstesSummenband; i <= kLetztesSummenband; ++i)
        S += fpm::pow(10.0, (v[i] + w[i] + x[i]) / 10.0);
    return S;
}

} // namespace

void SpektrumabzugFluessig(double (&v)[10])
{
    for (int i = 0; i < 10; ++i)
        v[i] = 10.0 * LgBandFrequenz(i) + 2.9;
}

Stroemungspegel StroemungspegelFluessig(double W, double p1, double p2, double rho, double FLP,
                                        double FF, double pv, double FP)
{
    const double FL = FLohneFittings(FLP, FP);
    const double dp = p1 - p2;
    const double X = p1 - FF * pv;
    Stroemungspegel erg;
    if (X * FL * FL > dp) {
        erg.LWm = 10.0 * (fpm::log10(dp) + fpm::log10(W) - fpm::log10(rho) - 2.0 * fpm::log10(FL)) + 134.4;
        erg.Uvc = fpm::sqrt(2e5 * dp / rho) / FL;
    } else {
        erg.LWm = 10.0 * (fpm::log10(X) + fpm::log10(W) - fpm::log10(rho)) + 134.4;
        erg.Uvc = fpm::sqrt(2e5 * X / rho) / FL;
    }
    return erg;
}

void WirkungsgradKoeffizienten(int k, double xFz, double& a, double& b)
{
    if (a == 0.0 || k != ventilart::Keine) {
        a = -6.53 - 1.83 * xFz;
        b = 0.3;
    }
}

double AbstandsmassLinie(double L, double D)
{
    return -10.0 * fpm::log10(kPi * (L / 1000.0) * (D / 1000.0 + 2.0));
}

double Strahlleistung(double rho, double dj, double U)
{
    return 0.5 * rho * (kPi / 4.0) * dj * dj * U * U * U;
}

Strahl Strahlzustand(double p1, double x, double FL, double FF, double pv, double rho, double dj)
{
    Strahl s;
    s.p2 = p1 - (p1 - pv) * x;
    const double dp = p1 - s.p2;
    const double X = p1 - FF * pv;
    s.U = (X * FL * FL <= dp) ? fpm::sqrt(2e5 * X / rho) : fpm::sqrt(2e5 * dp / rho) / FL;
    s.P = Strahlleistung(rho, dj, s.U);
    return s;
}

double Kavitationszahl(double p2, double pv, double rho, double U)
{
    return std::max((p2 - pv) * 1e5 / (0.5 * rho * U * U), 0.001);
}

void Spektralform(double q, double B, double C, double (&v)[10])
{
    double S = 0.0;
    for (int i = 0; i < 10; ++i) {
        const double qf = q * kBandMitte[i];
        v[i] = -10.0 * fpm::log10(fpm::pow(qf, -C) / C + fpm::pow(qf, B) / B);
        if (i >= kErstesSummenband && i <= kLetztesSummenband)
            S += fpm::pow(10.0, v[i] / 10.0);
    }
    const double norm = 10.0 * fpm::log10(S);
    for (double& w : v)
        w -= norm;
}

void TurbulenzSpektrum(double St, double dj, double U, double (&v)[10])
{
    Spektralform(5.0 * St * dj / U, 4.0, 1.0, v);
}

void KavitationsSpektrum(double St, double dj, double U, double G, double p2, double pv,
                         double rho, double V, double (&v)[10])
{
    const double sigma = Kavitationszahl(p2, pv, rho, U);
    const double q = (St * dj / U) * G * (V / sigma) * (V / sigma);
    Spektralform(q, 1.5, 1.5, v);
}

int GeraeuschFluessigVDMA89(const FluessigEingabe& e, const FluessigZellen& z)
{
    double Di = e.Di, s = e.s, cs = e.cs, rhoS = e.rhoS;
    if (Di <= 0.0)
        Di = fpm::sqrt(33.333333333333336 * e.Kv);
    if (s <= 0.0)
        s = 0.024 * Di + 2.0;
    if (cs <= 0.0)
        cs = 5100.0;
    if (rhoS <= 0.0)
        rhoS = 7800.0;

    double a = *z.a, b = *z.b;
    WirkungsgradKoeffizienten(e.ventilart, e.xFz, a, b);
    *z.a = a;
    *z.b = b;
    const double Leta = 10.0 * (b * fpm::log10(e.xF / e.xFz) + a);

    const Stroemungspegel sp = StroemungspegelFluessig(e.W, e.p1, e.p2, e.rho, e.FLP, e.FF, e.pv, e.FP);
    *z.geschw = sp.Uvc;

    // A repeat pass (kind 0) keeps the correction of the first pass.
    const bool neu = e.ventilart != ventilart::Keine;
    double dL = *z.dL;
    double Lkav = 0.0;
    if (e.xF <= e.xFz) {
        if (neu)
            dL = 0.0;
    } else if (e.xF <= 1.0) {
        Lkav = -120.0 * Kavitationsform(e.xF, e.xFz);
        if (neu)
            dL = 0.0;
    } else if (neu) {
        dL = Verdampfungsglied(std::min(e.xF, 50.0), e.p1, e.pv, e.FF, e.FL);
    }

    const double LWi = Leta + dL + sp.LWm + Lkav;
    *z.LWi = LWi;
    *z.etaDb = LWi - sp.LWm;
    *z.dL = dL;

    double abzug[10], TL[10];
    SpektrumabzugFluessig(abzug);
    RohrdaempfungSpektrum(kRohrlaenge, Di, e.xF, cs, rhoS, s, e.c, e.rho, e.rho2, e.rohrCode, e.y, TL);
    for (int i = 0; i < 10; ++i) {
        z.A[i] = LWi - abzug[i];
        z.B[i] = z.A[i] + kAGewicht[i] + TL[i];
    }
    *z.LWA = SummenpegelSummenbaender(z.B);
    *z.LpAe1m = *z.LWA + AbstandsmassLinie(kRohrlaenge, Di);

    if (e.flag == 1)
        *z.pegelAbstand = GesamtpegelAbstand(0, e.rho, e.c, Di, e.T1, e.r, z.A, z.B);
    return 0;
}

int GeraeuschFluessigEigen(const FluessigEingabe& e, const FluessigZellen& z)
{
    const double FL = FLohneFittings(e.FLP, e.FP);
    const double xF = e.xF, xFz = e.xFz;

    double DN = e.DN, cs = e.cs, rhoS = e.rhoS, Di = e.Di;
    if (DN <= 0.0)
        DN = fpm::sqrt(33.333333333333336 * e.Kv);
    const double sRef = Wanddicke(DN);
    if (cs <= 0.0)
        cs = 5100.0;
    if (rhoS <= 0.0)
        rhoS = 7800.0;
    if (Di <= 0.0)
        Di = DN;

    // Strouhal factor and cavitation geometry factor of the valve.
    const double KvDN2 = e.Kv / (DN * DN);
    const double St = std::min(1.0, fpm::pow(KvDN2, -0.7589) * fpm::exp(-4.527973 - 0.009885322 * DN));
    const double G = 15.78419 * KvDN2;

    // The reference water flow through the same valve.
    const double FFr = 0.96 - 0.28 * fpm::sqrt(kRefPv / kRefPc);
    double TLr[10];
    RohrdaempfungSpektrum(kRohrlaenge, DN, 0.0, 5100.0, 7800.0, sRef, kRefC, kRefRho, kRefRho, 0, 0.0, TLr);
    const double djr = Strahlmass(kRefFL, e.Kv);
    const double LR = GrundpegelFluessig(e.Kv, kRefP1, kRefPv, kRefRho);
    const double D0 = 10.0 * fpm::log10(3.0 * kPi * (DN / 1000.0 + 2.0));

    // Turbulent calibration at incipient cavitation.
    Strahl ref = Strahlzustand(kRefP1, xFz, kRefFL, FFr, kRefPv, kRefRho, djr);
    double spektrum[10];
    TurbulenzSpektrum(St, djr, ref.U, spektrum);
    const double Kt = LR + D0 - 10.0 * fpm::log10(summeSummenbaender(spektrum, TLr, kAGewicht)) - 120.0
                      - 10.0 * fpm::log10(ref.P);

    const double xFe = std::min(xF, 1.0);
    ref = Strahlzustand(kRefP1, xFe, kRefFL, FFr, kRefPv, kRefRho, djr);
    const double V = fpm::sqrt(kRefC / ref.U);

    // Reference level of the cavitating flow, kept continuous.
    const double L0 = LR + Druckverhaeltnisglied(1.0, xFz) + 5.0;
    const double Z = fpm::pow(10.0, (Druckverhaeltnisglied(1.0, xFz) - KavitationsgliedVDMA79(1.0, xFz)) / 15.0);
    const bool kavitiert = xFz < xFe && xFe <= 1.0;
    double Lr = LR;
    double dLr = 0.0;
    if (kavitiert) {
        Lr = LR + KavitationsgliedVDMA79(xFe, xFz);
        dLr = Kavitationskorrektur(ref.p2, kRefPv, Z);
        if (dLr < 0.0) {
            Lr += dLr;
            if (Lr < L0) {
                if (xFe > (xFz + 1.0) / 2.0) {
                    dLr = L0 + dLr - Lr;
                    Lr = L0;
                } else {
                    dLr = LR + dLr - Lr;
                    Lr = LR;
                }
            }
        }
    }

    double Kc = 0.0;
    if (xF > xFz) {
        KavitationsSpektrum(St, djr, ref.U, G, ref.p2, kRefPv, kRefRho, V, spektrum);
        Kc = Lr + D0 - 10.0 * fpm::log10(summeSummenbaender(spektrum, TLr, kAGewicht)) - 120.0
             - 10.0 * fpm::log10(ref.P);
    }

    const double KtS = Kt + 3.0 * fpm::log10(xFe / xFz);
    *z.a = Kt / 10.0;
    *z.b = 0.3;

    // The actual jet.
    const double dj = Strahlmass(FL, e.Kv);
    const double Uj = e.Q / (3600.0 * (kPi / 4.0) * dj * dj);
    *z.geschw = Uj;
    const double P = Strahlleistung(e.rho, dj, Uj);

    if (kavitiert) {
        const double p2e = e.p1 - (e.p1 - e.pv) * xFe;
        const double Cs = Kavitationskorrektur(p2e, e.pv, Z);
        if (dLr < 0.0)
            Kc -= dLr;
        if (Cs < 0.0) {
            Kc += Cs;
            if (Kc < KtS && xFe > (xFz + 1.0) / 2.0)
                Kc = KtS;
        }
    }

    double TL[10], T[10], C[10];
    RohrdaempfungSpektrum(kRohrlaenge, Di, xF, cs, rhoS, e.s, e.c, e.rho, e.rho2, e.rohrCode, e.y, TL);
    TurbulenzSpektrum(St, dj, Uj, T);
    if (xF > xFz)
        KavitationsSpektrum(St, dj, Uj, G, e.p2, e.pv, e.rho, V, C);
    const double LP = 10.0 * fpm::log10(P);
    const double verdampfung = (xF > 1.0) ? Verdampfungsglied(std::min(xF, 50.0), e.p1, e.pv, e.FF, FL) : 0.0;
    for (int i = 0; i < 10; ++i) {
        const double Lt = LP + KtS + 120.0 + T[i];
        double a = Lt;
        if (kavitiert)
            a = std::max(Lt, LP + Kc + 120.0 + C[i]);
        if (xF > 1.0)
            a += verdampfung;
        z.A[i] = a;
        z.B[i] = a + TL[i] + kAGewicht[i];
    }

    *z.LWi = SummenpegelSummenbaender(z.A);
    *z.LWA = SummenpegelSummenbaender(z.B);
    *z.etaDb = *z.LWi - 10.0 * fpm::log10(P / 1e-12);
    *z.LpAe1m = *z.LWA + AbstandsmassLinie(kRohrlaenge, Di);

    double dL = 0.0;
    if (xFz < xFe && xFe < 1.0)
        dL = (*z.etaDb - KtS) + 180.0 * Kavitationsform(xFe, xFz);
    else if (xF >= 1.0)
        dL = Verdampfungsglied(xF, e.p1, e.pv, e.FF, FL);
    *z.dL = dL;

    if (e.flag == 1)
        *z.pegelAbstand = GesamtpegelAbstand(0, e.rho, e.c, Di, e.T1, e.r, z.A, z.B);
    return 0;
}

} // namespace calc::noise
