// Stroking times of the pneumatic actuator.
//
// The constants 0.7 and 3.0 of the flow terms enter as written; 2.1 is
// their product and 1.1 is 2.1 - 1. No range is checked: a negative root
// or an artanh argument of 1 or more is a floating-point fault of the call.

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/stroking.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace calc {

namespace {

constexpr double p0 = kNormdruck_bar;            // atmospheric pressure, bar
constexpr double kAtmosphaerePa = kNormdruck_Pa; // the same in Pa
constexpr double kLuftTemperatur = 293.15;       // K
constexpr double kGaskonstanteLuft = 287.1;      // J/(kg K)
constexpr double kKritisch = 0.3;                // critical pressure ratio of the split

double at(double x)
{
    return AreaTangensWurzel(x);
}

// One actuator size of the maker's range: dead volume at 3.0 bar and the
// travel it is rated for.
struct TTotvolumenZeile {
    double A;      // cm2
    double V;      // litres
    double Hub;    // mm
};

constexpr TTotvolumenZeile kTotvolumen[] = {
    {80.0, 0.1269 + 0.00118 * 3.0, 15.0},
    {240.0, 0.3855 + 0.0125 * 3.0, 15.0},
    {350.0, 0.616 + 0.024 * 3.0, 15.0},
    {700.0, 2.448 + 0.072 * 3.0, 30.0},
    {1400.0, 5.7386 + 0.1519 * 3.0, 60.0},
    {2100.0, 12.0, 120.0},
    {2800.0, 20.0, 120.0},
};

struct TStuetzpunkt {
    double A, V;
};

constexpr TStuetzpunkt kTotvolumenKurve[] = {
    {0.0, 0.0},     {80.0, 0.13044}, {240.0, 0.423}, {350.0, 0.688},
    {700.0, 2.664}, {2100.0, 12.0},  {2800.0, 20.0},
};

} // namespace

double AreaTangensWurzel(double x)
{
    const double w = fpm::sqrt(x);
    return 0.5 * fpm::log((1.0 + w) / (1.0 - w));
}

double Leitungsleistung(double d, double l)
{
    if (!(d > 0.0 && l > 0.0))
        return 0.0;
    const double lg = fpm::log10(16.666666666666668 * d + 1.74);
    const double lambda = 1.0 / ((2.0 * lg) * (2.0 * lg));
    const double dm = d * 0.001;
    return 3600.0 * kPi / 4.0 * fpm::sqrt(200000.0 / 1000.0)
        * fpm::sqrt(dm * dm * dm * dm * dm / (lambda * l * 0.001));
}

double Reihenleistung(double Q, double Ql)
{
    if (Ql <= 0.0)
        return Q;
    const double verhaeltnis = Q / Ql;
    const double leistung = Q / fpm::sqrt(verhaeltnis * verhaeltnis + 1.0);
    return leistung < 0.0 ? 0.0 : leistung;
}

double Totvolumen(double A, double s, int k)
{
    // The listed sizes carry their own volume, grown when the actuator
    // strokes less than its rated travel. At exactly 2800 cm2 the listed
    // 20.0 l meets the curve from below; the straight line takes over above.
    const double ganz = std::trunc(A);
    for (const TTotvolumenZeile& z : kTotvolumen) {
        if (ganz == z.A) {
            double V = z.V;
            if (s < z.Hub)
                V += (z.Hub - s) * A * 0.0001;
            return V * k;
        }
    }
    if (A >= 2800.0)
        return (0.0019118602 * A + 0.03368) * k;
    const TStuetzpunkt* unten = &kTotvolumenKurve[0];
    const TStuetzpunkt* oben = &kTotvolumenKurve[1];
    for (std::size_t i = 1; i < std::size(kTotvolumenKurve); ++i) {
        unten = &kTotvolumenKurve[i - 1];
        oben = &kTotvolumenKurve[i];
        if (A < oben->A)
            break;
    }
    return Interpoliere(unten->A, unten->V, oben->A, oben->V, A) * k;
}

double DruckBewegungsanfang(const TStellzeitEingaben& e, double A, int sigma)
{
    const TVentilKraefte& f = e.kraefte;
    const double last = e.sigmaA == 1 ? f.E - f.FB - f.G : -(f.E + f.FB - f.G);
    return e.X2 + 100.0 / A * last + sigma * 100.0 * f.D / A;
}

double DruckBewegungsende(const TStellzeitEingaben& e, double A, int sigma)
{
    const TVentilKraefte& f = e.kraefte;
    const double last = e.sigmaA == 1 ? f.E + f.FB - f.G : -(f.E - f.FB - f.G);
    return e.X3 + 100.0 / A * last + sigma * 100.0 * f.D / A;
}

TLuftgroessen Luftgroessen(const TStellzeitEingaben& e)
{
    TLuftgroessen l;
    l.P = e.ps + p0;
    l.A = e.Membranflaeche * e.k;
    l.s = e.Hub;
    l.V = Totvolumen(e.Membranflaeche, e.Hub, e.k);
    l.c = (e.X3 - e.X2) * l.A * 10000.0 / l.s;
    l.Z2 = 2.0 * l.A * l.A / (l.c * 1e8);

    const double pAFuellen = DruckBewegungsanfang(e, l.A, 1);
    const double pAEntlueften = DruckBewegungsanfang(e, l.A, -1);
    l.Z1Fuellen = (l.V - (pAFuellen + p0) * l.A * l.A / l.c) * 0.001;
    l.Z1Entlueften = (l.V - (pAEntlueften + p0) * l.A * l.A / l.c) * 0.001;

    l.G = e.Qf / 3600.0 * fpm::sqrt(kLuftTemperatur * kGaskonstanteLuft * 1000.0 * l.P / 1.0);
    l.K = e.Qv / 3600.0 * fpm::sqrt(kLuftTemperatur * kGaskonstanteLuft * 1000.0 / (1.0 * 10.0)) * 0.01;
    l.H = 1.0 / (100000.0 * 0.7 * l.P * 3.0);
    l.K1 = (kAtmosphaerePa * l.Z2 - 1.1 * l.Z1Entlueften) / (1.1 * 1.1);
    l.K2 = ((kAtmosphaerePa * l.Z2 + l.Z1Entlueften) - l.K1) / 2.1;

    l.pa = pAFuellen + p0;
    l.pe = DruckBewegungsende(e, l.A, 1) + p0;
    l.qa = pAEntlueften + p0;
    l.qe = DruckBewegungsende(e, l.A, -1) + p0;
    return l;
}

double FuellzeitTotvolumen(const TLuftgroessen& l)
{
    const double P = l.P;
    const double pb = l.pa < kKritisch * P ? l.pa : kKritisch * P;
    return 2.0 * l.V / (fpm::sqrt(l.H) * l.G) * (at((1.0 - pb / P) / 2.1) - at((1.0 - l.pa / P) / 2.1)) * 0.001
        + (3.0 * l.V / l.G) * (fpm::sqrt(P - p0) - fpm::sqrt(P - pb)) / fpm::sqrt(10.0);
}

double FuellzeitHub(const TLuftgroessen& l)
{
    const double P = l.P;
    const double grenze = kKritisch * P;
    const double pm = l.pa > grenze ? l.pa : (l.pe < grenze ? l.pe : grenze);
    const double Z1 = l.Z1Fuellen;
    const double Z2 = l.Z2;
    const double G = l.G;
    return 3.0 * fpm::sqrt(1e5) * (1e5 * Z2 * P + Z1) / G * (fpm::sqrt(P - l.pa) - fpm::sqrt(P - pm))
        - fpm::sqrt(1e15) * (Z2 / G) * (fpm::pow(P - l.pa, 1.5) - fpm::pow(P - pm, 1.5))
        + 2.0 * (Z1 - 1.1 * 1e5 * Z2 * P) / (fpm::sqrt(l.H) * G)
            * (at((1.0 - pm / P) / 2.1) - at((1.0 - l.pe / P) / 2.1))
        + 2.0 * Z2 / (l.H * G) * fpm::sqrt(1e5) * (fpm::sqrt(P - pm) - fpm::sqrt(P - l.pe));
}

double FuellzeitNachlauf(const TLuftgroessen& l)
{
    const double P = l.P;
    const double Vg = l.V + l.A * l.s * 0.0001;
    const double pf = l.pe > kKritisch * P ? l.pe : kKritisch * P;
    return 2.0 * Vg / (fpm::sqrt(l.H) * l.G) * at((1.0 - pf / P) / 2.1) * 0.001
        + (3.0 * Vg / l.G) * (fpm::sqrt(P - l.pe) - fpm::sqrt(P - pf)) / fpm::sqrt(10.0);
}

double EntlueftzeitNachlauf(const TLuftgroessen& l)
{
    const double K = l.K;
    const double Vm = l.A * l.s * 1e-7 + l.V * 0.001; // m3
    const double grenze = p0 / kKritisch;
    const double pg = l.qe > grenze ? l.qe : grenze;
    return (0.7 * 6.0 * Vm) / (1.1 * K)
        * (at(1.0 - p0 / pg) - at(1.0 - p0 / l.qe)
           + (at((1.0 - p0 / l.qe) / 2.1) - at((1.0 - p0 / pg) / 2.1)) / fpm::sqrt(2.1))
        + (3.0 * Vm / K) * (at(1.0 - p0 / l.P) - at(1.0 - p0 / pg));
}

double EntlueftzeitHub(const TLuftgroessen& l)
{
    const double K = l.K;
    const double Z1 = l.Z1Entlueften;
    const double Z2 = l.Z2;
    const double grenze = p0 / kKritisch;
    const double qm = l.qa > grenze ? l.qa : (l.qe < grenze ? l.qe : grenze);
    const auto r = [](double q) { return fpm::sqrt((q - p0) * q); };
    return 2.0 * fpm::sqrt(2.1) * l.K1 / K * (at((1.0 - p0 / qm) / 2.1) - at((1.0 - p0 / l.qa) / 2.1))
        + 1e5 * 2.1 * Z2 / (1.1 * K) * (r(qm) - r(l.qa))
        + 2.1 * (l.K2 - l.K1) / K * (at(1.0 - p0 / qm) - at(1.0 - p0 / l.qa))
        + 1e5 * 3.0 * Z2 / (2.0 * K) * (r(l.qe) - r(qm))
        + 3.0 * (kAtmosphaerePa * Z2 + 2.0 * Z1) / (2.0 * K) * (at(1.0 - p0 / l.qe) - at(1.0 - p0 / qm));
}

double EntlueftzeitTotvolumen(const TLuftgroessen& l)
{
    const double K = l.K;
    const double grenze = p0 / kKritisch;
    const double qb = l.qa < grenze ? l.qa : grenze;
    return (0.7 * l.V * 0.006) / (1.1 * K) * (at(1.0 - p0 / qb) - at((1.0 - p0 / qb) / 2.1) / fpm::sqrt(2.1))
        + (l.V * 0.003 / K) * (at(1.0 - p0 / l.qa) - at(1.0 - p0 / qb));
}

TStellzeiten Stellzeiten(const TStellzeitEingaben& e)
{
    const TLuftgroessen l = Luftgroessen(e);
    const double phase1 = FuellzeitTotvolumen(l);
    const double phase2 = FuellzeitHub(l);
    const double phase3 = FuellzeitNachlauf(l);
    const double phase4 = EntlueftzeitNachlauf(l);
    const double phase5 = EntlueftzeitHub(l);
    const double phase6 = EntlueftzeitTotvolumen(l);

    TStellzeiten z;
    if (e.sigmaA == -1) {
        z.Stellzeit1 = phase2;
        z.Stellzeit2 = phase5;
        z.Stellzeit3 = phase2 + phase1;
        z.Stellzeit4 = phase6 + phase5;
    } else {
        z.Stellzeit1 = phase5;
        z.Stellzeit2 = phase2;
        z.Stellzeit3 = phase5 + phase4;
        z.Stellzeit4 = phase3 + phase2;
    }
    return z;
}

} // namespace calc
