#include "calc/noise_vdma79.h"

#include "calc/fpmath.h"
#include "calc/noise_bands.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc::noise {

namespace {

enum class Stroemungsform { OhneKavitation, Kavitation, Verdampfung };

// The method knows three forms of flow. The flow states 1 to 3 and 6 all
// cavitate (6 is the cavitation limit of a globe valve at a medium pressure
// drop); a code the sizing does not give is judged by the pressure ratio, so
// that every call writes a level.
Stroemungsform stroemungsform(int zustand, double xF, double xFz)
{
    switch (zustand) {
    case 0:
        return Stroemungsform::OhneKavitation;
    case 1:
    case 2:
    case 3:
    case 6:
        return Stroemungsform::Kavitation;
    case 4:
        return Stroemungsform::Verdampfung;
    default:
        if (xF >= 1.0)
            return Stroemungsform::Verdampfung;
        return (xF >= xFz) ? Stroemungsform::Kavitation : Stroemungsform::OhneKavitation;
    }
}

} // namespace

double GrundpegelFluessig(double Kv, double p1, double pv, double rho)
{
    return 18.0 * fpm::log10(p1 - pv) + 10.0 * fpm::log10(Kv) - 5.0 * fpm::log10(rho) + 40.0;
}

double Druckverhaeltnisglied(double a, double b)
{
    return 18.0 * fpm::log10(a / b);
}

double KavitationsgliedVDMA79(double a, double b)
{
    return 292.0 * fpm::pow(a - b, 0.75) - (268.0 + 38.0 * b) * fpm::pow(a - b, 0.935);
}

double KlassenexponentVDMA79(int k, int teilerCode, int z1, int z2, double dS, double DN)
{
    if (ventilart::istHubventil(k)) {
        switch (teilerCode) {
        case 1:
            return (dS / DN + 1.0) / 2.0;
        case 2:
        case 3:
            return 1.0;
        case 4:
        case 5:
        case 6:
        case 9:
            return 1.2;
        default:
            return 0.0;
        }
    }
    if (k == ventilart::Drehkegel)
        return (z1 == 1) ? 1.0 : 0.0;
    if (k == ventilart::Klappe)
        return (z2 == 1) ? 0.6 : 0.0;
    return 0.0;
}

int GeraeuschFluessigVDMA79(const Vdma79FluessigEingabe& e, double* L, double* dL, double* KDN)
{
    *KDN = NennweitenZuschlag(e.zuschlagA, e.DN);
    const double kdn = *KDN;
    const double LF = GrundpegelFluessig(e.Kv, e.p1, e.pv, e.rho);
    const double L0 = LF + Druckverhaeltnisglied(1.0, e.xFz) + kdn;  // incipient cavitation
    const double LT = LF + kdn;
    const bool neu = e.ventilart != ventilart::Keine;

    switch (stroemungsform(e.zustand, e.xF, e.xFz)) {
    case Stroemungsform::OhneKavitation: {
        double l = LF + Druckverhaeltnisglied(e.xF, e.xFz) + kdn;
        if (neu)
            *dL = 0.0;
        l += *dL;
        *L = l;
        break;
    }
    case Stroemungsform::Kavitation: {
        double l = LF + KavitationsgliedVDMA79(e.xF, e.xFz) + kdn;
        if (!neu) {
            l += *dL;
            *L = l;
            break;
        }
        const double A = Druckverhaeltnisglied(e.xF, e.xFz);
        const double B = KavitationsgliedVDMA79(1.0, e.xFz);
        const double Z = fpm::pow(10.0, (A - B) / 15.0);
        const double Y = fpm::pow(e.pv / e.p2, 7.0 / 27.0);
        double d = 5.0 * fpm::log10(1.0 - Y + Z) + 10.0 * fpm::log10(e.p2 - e.pv + Z);
        if (d > 0.0)
            d = 0.0;
        l += d;
        // Keep the level curve continuous towards flashing and towards
        // incipient cavitation.
        const double mitte = (e.xFz + 1.0) / 2.0;
        if (d < 0.0 && l < L0 + 5.0 && e.xF > mitte) {
            d = L0 + 5.0 + d - l;
            l = L0 + 5.0;
        }
        if (d < 0.0 && l < LT && e.xF < mitte) {
            d = LT + d - l;
            l = LT;
        }
        *dL = d;
        *L = l;
        break;
    }
    case Stroemungsform::Verdampfung: {
        double l = L0 + 5.0;
        if (neu)
            *dL = 18.0 * fpm::log10(std::min(e.xF, 50.0)) + 5.0;
        l += *dL;
        *L = l;
        break;
    }
    }
    return 0;
}

int GeraeuschGasVDMA79(const Vdma79GasEingabe& e, double* L, double* X, double* dL, double* KDN)
{
    const double M = std::min((e.M1 + e.M2) / 2.0, 0.99);
    const double Lg = 16.0 * fpm::log10(1.0 / (1.0 - M));

    if (e.ventilart != ventilart::Keine) {
        *X = KlassenexponentVDMA79(e.ventilart, e.teilerCode, e.z1, e.z2, e.dS, e.DN);
        const double x = *X;
        if (e.teilerCode != 0 || e.z1 == 1 || e.z2 == 1)
            *dL = (x > 0.0) ? 20.0 * M * M - (20.0 * x * fpm::pow(e.x, 1.0 / x) + 1.8) + Lg : Lg;
        else
            *dL = Lg;
    }
    const double d = *dL;
    *KDN = NennweitenZuschlag(e.zuschlagA, e.DN);
    *L = 52.0 + 20.0 * fpm::log10(fpm::log10(e.p1 / e.p2)) + 14.0 * fpm::log10(e.Kv)
         - 5.0 * fpm::log10(e.rhoN) + 18.0 * fpm::log10(e.p1) + 5.0 * fpm::log10(e.T1) + d + *KDN;
    return 0;
}

} // namespace calc::noise
