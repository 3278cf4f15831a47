#include "calc/travel.h"

#include "calc/coefficients.h"
#include "calc/fpmath.h"
#include "calc/travel_curves.h"
#include "calc/valve_kinds.h"

#include <iterator>

namespace calc {

namespace {

const double kKlappenWinkel[10] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
const double kSegmentkugelWinkel[11] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90};

// Kv at the grid angles of the segmented ball valves, from the product data.
// Both characteristics of a band end at the same Kv at 90 degrees.
const KvKurvenBand kSegmentkugelGleichprozentig[] = {
    {51, {0.9, 1.0, 2.2, 3.0, 6.9, 14, 24, 38, 55, 88, 138}},
    {81, {2.1, 2.2, 4.3, 10, 20, 40, 71, 112, 160, 251, 398}},
    {101, {2.8, 3.0, 6.9, 16, 34, 66, 112, 177, 264, 407, 649}},
    {151, {5.9, 6.1, 13, 30, 66, 130, 221, 355, 528, 813, 1298}},
    {201, {9.5, 10, 20, 50, 101, 203, 342, 545, 813, 1263, 1990}},
    {251, {15, 16, 30, 71, 151, 303, 502, 813, 1211, 1860, 2941}},
};
const KvKurvenBand kSegmentkugelLinear[] = {
    {51, {1.4, 1.6, 3.0, 8.2, 17, 29, 42, 66, 96, 126, 138}},
    {81, {4.0, 4.3, 8.2, 22, 50, 80, 121, 182, 272, 363, 398}},
    {101, {5.8, 6.1, 13, 35, 80, 130, 199, 298, 441, 588, 649}},
    {151, {12.7, 13, 25, 71, 156, 260, 398, 597, 882, 1185, 1298}},
    {201, {19.5, 20, 40, 112, 242, 407, 606, 908, 1349, 1817, 1990}},
    {251, {29, 30, 61, 164, 363, 606, 908, 1367, 2007, 2682, 2941}},
};

// The band of the table that holds DN, or nullptr above the last band.
const KvKurvenBand* bandFuer(const KvKurvenTabelle& t, double DN)
{
    for (std::size_t i = 0; i < t.anzahl; ++i) {
        if (DN <= t.baender[i].dnBis_mm)
            return &t.baender[i];
    }
    return nullptr;
}

// Angle at Kv on the curve of the band that holds DN, by linear
// interpolation between the grid points: the first point k >= 1 whose Kv
// reaches the given one and the point before it. A Kv below the first point
// extrapolates below the first angle. 91 degrees when no band holds DN or
// no point reaches Kv.
double winkelAusKurve(const KvKurvenTabelle& t, double DN, const double* winkel, int punkte, double Kv)
{
    const KvKurvenBand* band = bandFuer(t, DN);
    if (!band)
        return KlappeAusserhalbKurve;
    const double* kv = band->kv;
    for (int k = 1; k < punkte; ++k) {
        if (Kv <= kv[k])
            return winkel[k - 1] + (Kv - kv[k - 1]) * (winkel[k] - winkel[k - 1]) / (kv[k] - kv[k - 1]);
    }
    return KlappeAusserhalbKurve;
}

void hubHubventil(int& Kennlinie, double& R, double& HubRelativ, double Kvs, double u)
{
    if (R == 0.0)
        R = 50.0;
    if (Kvs <= 0.1) {
        // Micro-flow trims: the rangeability follows from the Kvs.
        R = 203.89 * fpm::pow(Kvs, 0.5524);
        if (R <= 4.0)
            R = 4.0;
        else if (R >= 50.0)
            R = 50.0;
    }
    if (Kvs <= 0.0063)
        Kennlinie = 1;

    const double phi = u / 100.0;
    const double phi0 = 1.0 / R;
    if (phi < phi0) {
        HubRelativ = HubUnterRegelbereich;
        return;
    }
    switch (Kennlinie) {
    case 1:
        HubRelativ = 100.0 * (phi - phi0) / (1.0 - phi0);
        break;
    case 2:
        HubRelativ = 100.0 * fpm::log(R * phi) / fpm::log(R);
        break;
    case 3: {
        const double q = 1.0 / (R * phi);
        HubRelativ = 100.0 * (1.0 - q * q) / (1.0 - phi0 * phi0);
        break;
    }
    default:
        break;  // the travel stays as it was
    }
}

void hubDrehkegel(double& R, double& HubRelativ, int DrehGeraeuschStufe, double DN, double Kvs, double u,
                  double ElementKennzahl)
{
    double phiStrich = u;
    if (DrehGeraeuschStufe != 0) {
        // With a noise-reduction element in series the plug passes less of
        // the flow coefficient than the pair.
        const double phi = u / 100.0;
        const double Kv = Kvs * u / 100.0;
        const double KvE = KvDrosselelement(DN, ElementKennzahl);
        const double q = (Kv / KvE) * (Kv / KvE);
        phiStrich = 100.0 * fpm::sqrt((phi * phi - q) / (1.0 - q));
    }
    R = 200.0;
    if (u >= 100.0) {
        HubRelativ = u;
        return;
    }
    const double p = phiStrich;
    HubRelativ = 0.5 + 2.5992 * p - 0.0508 * p * p + 0.0006 * p * p * p - 2.525e-6 * p * p * p * p;
}

void hubSegmentkugel(int Kennlinie, double& R, double& HubRelativ, int DrehKennlinienArt, double DN, double Kvs,
                     double u)
{
    const double phi = u / 100.0;
    if (DrehKennlinienArt != 21) {
        R = 50.0;
        if (Kennlinie == 1)
            HubRelativ = (phi - 0.02) * 102.04081632653062;  // 100 / 0.98, no lower limit
        else if (Kennlinie == 2)
            HubRelativ = 100.0 * fpm::log(50.0 * phi) / fpm::log(50.0);
        return;
    }
    R = 100.0;
    // Percent of the 90-degree travel; 91 degrees marks "beyond the table".
    constexpr double kProzentJeGrad = 1.1111111111111112;
    HubRelativ = winkelAusKurve(SegmentkugelKurven(Kennlinie), DN, kSegmentkugelWinkel, 11, Kvs * u / 100.0)
                 * kProzentJeGrad;
}

} // namespace

KvKurvenTabelle SegmentkugelKurven(int Kennlinie)
{
    if (Kennlinie == 2)
        return {kSegmentkugelGleichprozentig, std::size(kSegmentkugelGleichprozentig)};
    if (Kennlinie == 1)
        return {kSegmentkugelLinear, std::size(kSegmentkugelLinear)};
    return {nullptr, 0};
}

int KlappenOeffnungswinkel(int typIndex, double Kv, double DN_mm, double& Winkel)
{
    Winkel = winkelAusKurve(KlappenKurven(typIndex), DN_mm, kKlappenWinkel, 10, Kv);
    return 0;
}

int HubBestimmen(int& Kennlinie, double& Stellverhaeltnis, double& HubRelativ, int Ventilart, int hubArt,
                 int DrehKennlinienArt, int DrehGeraeuschStufe, double DN_mm, double Kvs, double u,
                 double ElementKennzahl)
{
    const int k = hubArt != 0 ? hubArt : Ventilart;
    if (ventilart::folgtHubventilRegel(k)) {
        hubHubventil(Kennlinie, Stellverhaeltnis, HubRelativ, Kvs, u);
    } else if (k == ventilart::Drehkegel) {
        hubDrehkegel(Stellverhaeltnis, HubRelativ, DrehGeraeuschStufe, DN_mm, Kvs, u, ElementKennzahl);
    } else if (k == ventilart::Segmentkugel) {
        hubSegmentkugel(Kennlinie, Stellverhaeltnis, HubRelativ, DrehKennlinienArt, DN_mm, Kvs, u);
    } else if (k == ventilart::Klappe) {
        KlappenOeffnungswinkel(DrehKennlinienArt, Kvs * u / 100.0, DN_mm, HubRelativ);
    } else {
        HubRelativ = HubOhneRegel;
    }
    return 0;
}

} // namespace calc
