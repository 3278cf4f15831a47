#include "calc/noise_bands.h"

#include "calc/constants.h"
#include "calc/fpmath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace calc::noise {

namespace {

// Outside-diameter classes of the band corrections 1 and 2 (mm).
constexpr double kDurchmesserKlasse[21] = {15,  20,  25,  32,  40,  50,  65,  80,  100, 125, 150,
                                           200, 250, 300, 400, 500, 600, 700, 800, 900, 1000};
constexpr double kKorrekturA[21] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -2, -3, -5, -6, -6, -7, -8, -7, -6, -5, -4, -3};
constexpr double kKorrekturB[21] = {0, -1, -2, -3, -4, -5, -6, -6, -7, -7, -7, -5, -3, -2, 0, 1, 2, 3, 4, 5, 6};
// Constant of the fitted correction of the bands 3..9.
constexpr double kKorrekturC[7] = {-14.513, -8.513, -1.513, 7.487, 16.487, 22.487, 28.487};
// Fixed corrections of pipe code 2, bands 3..8.
constexpr double kKorrekturCode2[10] = {0.0, 0.0, 0.0, 2.0, 3.0, 5.0, 7.0, 7.0, 8.0, 0.0};

// The nearest class entry by midpoints, never above index 19.
int durchmesserKlasse(double Do)
{
    int klasse = 0;
    for (int i = 1; i < 20; ++i) {
        const double mitte = std::floor((kDurchmesserKlasse[i] + kDurchmesserKlasse[i - 1]) / 2.0);
        if (!(kDurchmesserKlasse[i - 1] < Do && mitte < Do))
            break;
        klasse = i;
    }
    return klasse;
}

} // namespace

void Oktavbaender(double (&f)[10])
{
    std::copy(std::begin(kBandMitte), std::end(kBandMitte), f);
}

void AGewichte(double (&f)[10], double (&aw)[10])
{
    Oktavbaender(f);
    std::copy(std::begin(kAGewicht), std::end(kAGewicht), aw);
}

double Pegelformel(double a, double b, double c)
{
    return 10.0 * (b + c * fpm::log10(a));
}

double Ringfrequenz(double cs, double D)
{
    return cs / (kPi * D) * 1000.0;
}

double Strahlmass(double a, double b)
{
    static const double vierteWurzel = fpm::pow(0.005, 0.25);
    return 2.0 * vierteWurzel * fpm::sqrt(a * b / (3600.0 * kPi));
}

double LgBandFrequenz(int i)
{
    struct Tafel {
        double lg[10];
        Tafel()
        {
            for (int k = 0; k < 10; ++k)
                lg[k] = fpm::log10(0.002 * kBandMitte[k]);
        }
    };
    static const Tafel tafel;
    return tafel.lg[i];
}

double NennweitenZuschlag(double a, double DN)
{
    // With a = 0 the quotient is unbounded: X is larger than every
    // threshold, and the result is the plain step by nominal size.
    const bool unbegrenzt = (a == 0.0);
    const double X = unbegrenzt ? 0.0 : 10.0 * fpm::log10((0.012 * a + 39.53) / a);
    auto groesser = [&](double schwelle) { return unbegrenzt || X > schwelle; };
    if (DN > 400.0 && groesser(2.5))
        return 2.5;
    if (DN > 300.0 && groesser(2.0))
        return 2.0;
    if (DN > 200.0 && groesser(1.0))
        return 1.0;
    if (DN > 150.0)
        return unbegrenzt ? 0.5 : std::min(X, 0.5);
    return unbegrenzt ? 0.0 : std::min(X, 0.0);
}

double Wanddicke(double DN)
{
    const double n = (std::ceil(DN) - DN > 0.5) ? std::floor(DN) : std::ceil(DN);
    struct Stufe {
        double bis, dicke;
    };
    static constexpr Stufe kStufen[] = {{15, 2.0},  {20, 2.3},  {25, 2.6},  {32, 2.6},  {40, 2.6},
                                        {50, 2.9},  {65, 2.9},  {80, 3.2},  {100, 3.6}, {125, 4.0},
                                        {150, 4.5}, {200, 6.3}, {250, 7.1}, {300, 8.0}, {350, 8.8},
                                        {400, 11.0}};
    for (const Stufe& st : kStufen)
        if (n <= st.bis)
            return st.dicke;
    return 14.2;
}

double BandkorrekturRohr(int k, int rohrCode, double Di, double s, double x)
{
    if (rohrCode == 2)
        return (k >= 0 && k <= 9) ? kKorrekturCode2[k] : 0.0;
    if (rohrCode != 1)
        return 0.0;

    const double Do = Di + 2.0 * s;
    double V = 0.0;
    if (k == 0)
        V = kKorrekturA[0];
    else if (k == 1)
        V = kKorrekturA[durchmesserKlasse(Do)];
    else if (k == 2)
        V = kKorrekturB[durchmesserKlasse(Do)];
    else if (k >= 3 && k <= 9)
        V = kKorrekturC[k - 3] - 0.02217 * Do + 1.611 * fpm::sqrt(Do);
    if (x != 100.0)
        V += 10.0 * fpm::log10(x / 100.0);
    return V;
}

struct RohrBandGlieder::Speicher {
    std::uint64_t schluessel = 0;
    bool gueltig = false;
    unsigned baender = 0; // the bands kept, one bit each
    double glied[10] = {};
};

namespace {

RohrBandGlieder::Speicher& speicher(RohrGlied art)
{
    thread_local RohrBandGlieder::Speicher wandGas, wandFluessig, grenzfrequenz;
    switch (art) {
    case RohrGlied::WandGas: return wandGas;
    case RohrGlied::WandFluessig: return wandFluessig;
    case RohrGlied::Grenzfrequenz: break;
    }
    return grenzfrequenz;
}

} // namespace

RohrTermSpeicher& rohrTermSpeicher(RohrTerm art)
{
    thread_local RohrTermSpeicher speicher[6];
    return speicher[static_cast<int>(art)];
}

RohrBandGlieder::RohrBandGlieder(RohrGlied art, double schluessel)
    : s_(speicher(art)), art_(art), schluessel_(schluessel),
      treffer_(s_.gueltig && s_.schluessel == std::bit_cast<std::uint64_t>(schluessel))
{
    if (!treffer_)
        s_.gueltig = false;
}

RohrBandGlieder::~RohrBandGlieder()
{
    if (treffer_ || erledigt_ == 0)
        return;
    for (int i = 0; i < 10; ++i)
        if ((erledigt_ & (1u << i)) && !std::isfinite(s_.glied[i]))
            return;
    s_.schluessel = std::bit_cast<std::uint64_t>(schluessel_);
    s_.baender = erledigt_;
    s_.gueltig = true;
}

double RohrBandGlieder::berechnen(int i) const
{
    const double f = kBandMitte[i];
    switch (art_) {
    case RohrGlied::WandGas: {
        const double fr = schluessel_;
        return fpm::log10(fpm::pow(0.2 * fr / f, 3.0) + 5.0 * f / fr);
    }
    case RohrGlied::WandFluessig: {
        const double fr = schluessel_;
        return fpm::log10(fpm::pow(f / fr, 1.5) + fr / f);
    }
    case RohrGlied::Grenzfrequenz: break;
    }
    const double fc = schluessel_;
    return fpm::log10(fc / f);
}

double RohrBandGlieder::operator()(int i)
{
    const unsigned band = 1u << i;
    if (treffer_)
        return (s_.baender & band) ? s_.glied[i] : berechnen(i);
    const double g = berechnen(i);
    s_.glied[i] = g;
    erledigt_ |= band;
    return g;
}

void RohrdaempfungSpektrum(double L, double Di, double x, double cs, double rhoS, double s,
                           double c, double rhoA, double rhoB, int rohrCode, double y,
                           double (&out)[10])
{
    const double fr = Ringfrequenz(cs, Di);
    const double rho = (x < 1.0) ? rhoB : rhoA;
    for (int k = 0; k < 10; ++k) {
        const double f = kBandMitte[k];
        const double T = 10.0 * (fpm::log10(cs * rhoS * s / (c * rho * Di)) + 1.0)
                         + 20.0 * fpm::log10(fpm::pow(f / fr, 1.5) + fr / f);
        out[k] = 10.0 * fpm::log10(4.0 * L / Di) - (T + (8.685 * L / Di) * fpm::pow(10.0, -T / 10.0));
        if (rohrCode == 1 || rohrCode == 2)
            out[k] -= BandkorrekturRohr(k, rohrCode, Di, s, y);
    }
}

double FreifeldPegel(int mode, double d1, double T, double Lw, double r, double l)
{
    double X = 0.0;
    if (mode == 1)
        X = 10.0 * fpm::log10((2.0 * r / l) * fpm::atan(l / (2.0 * r)) * kPi / 180.0);
    else if (mode == 2)
        X = 10.0 * fpm::log10(((r / l) * (r / l) + 0.25) / (r / l) * fpm::atan(l / (2.0 * r)) * kPi / 180.0);
    return Lw - 20.0 * fpm::log10(r) - 11.0
           + 10.0 * fpm::log10(0.423 * 0.0025 * d1 * fpm::sqrt(kNullGradCelsius_K / T)) + X;
}

double Abstrahlkorrektur(double rho0, double c0, double rho, double c, double D, double f)
{
    const double lambda = c0 / f;
    const double r = rho0 * c0 / (rho * c);
    const double q = (r + 1.0) * (r + 1.0);
    const double X = kPi * kPi * q * fpm::pow(1000.0 * D / lambda, 2.0);
    return 10.0 * fpm::log10((1.0 + 1.0 / X) * q / (4.0 * r));
}

double GesamtpegelAbstand(int flag, double rho, double c, double D, double T, double r,
                          const double* A, const double* B)
{
    const int von = (flag != 0) ? 0 : kErstesSummenband;
    const int bis = (flag != 0) ? 9 : kLetztesSummenband;
    double S = 0.0;
    for (int i = von; i <= bis; ++i) {
        const double Lc = Abstrahlkorrektur(kNormdichteLuft, 343.0, rho, c, D, kBandMitte[i]);
        S += fpm::pow(10.0, (A[i] - Lc) / 10.0) + fpm::pow(10.0, B[i] / 10.0);
    }
    return FreifeldPegel(0, 1.0, T, 10.0 * fpm::log10(S), r, 1.0);
}

double Energiesumme(double a, double b)
{
    return 10.0 * fpm::log10(fpm::pow(10.0, a / 10.0) + fpm::pow(10.0, b / 10.0));
}

double SummenpegelSummenbaender(const double* v)
{
    double S = 0.0;
    for (int i = kErstesSummenband; i <= kLetztesSummenband; ++i)
        S += fpm::pow(10.0, v[i] / 10.0);
    return 10.0 * fpm::log10(S);
}

MachErweiterung MachAustrittErweiterung(double DN, double Di, double kappa, double Mp, double M0)
{
    const double g = kappa - 1.0;
    const double e = ((kappa + 1.0) / 2.0) / (1.0 - kappa);
    // Flow function of the Mach number, proportional to the mass flux.
    auto F = [&](double M) { return fpm::sqrt(M * fpm::pow(1.0 + g * M * M / 2.0, e)); };

    const double r = Di / DN;
    const double A = F(Mp);
    const double B = A * r;

    // Subsonic search.
    double M = 0.0;
    for (int i = 1; i <= 220; ++i) {
        M = 0.005 * i + (Di > DN ? Mp : 0.0);
        if (M >= 1.0)
            break;
        const double q = F(M) / B;
        if (q > 0.99 && q < 1.01)
            break;
    }

    // Supersonic search behind a normal shock.
    double o = 0.0;
    bool ohneLoesung = false;
    if (M >= 1.0) {
        const double H = fpm::sqrt(fpm::pow(1.0 + g / 2.0, e));
        int i = 1;
        double Mt = 1.01;
        for (;;) {
            const double m2 = Mt * Mt - 1.0;
            const double R = fpm::sqrt((m2 * g + kappa + 1.0) / (m2 * 2.0 * kappa + kappa + 1.0));
            const double S = F(R);
            const double C = H * S * DN;
            const double T = F(Mt) * A * Di;
            o = A / S;
            M = Mt;
            if (o > 1.0)
                break;
            const double q = C / T;
            if (q > 0.99 && q < 1.01)
                break;
            if (i >= 400) {
                ohneLoesung = true;
                break;
            }
            ++i;
            Mt = 1.0 + 0.01 * i;
        }
    }

    MachErweiterung erg{M, 1.0};
    if (o > 1.0 || Mp > 1.0)
        erg.M = (DN < Di) ? M0 : Mp;
    else if (DN < Di && M0 > erg.M)
        erg.M = M0;
    if (ohneLoesung) {
        erg.M = r * r * Mp;
        erg.e2 = 0.0;
    }
    return erg;
}

} // namespace calc::noise
