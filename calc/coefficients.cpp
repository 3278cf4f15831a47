#include "calc/coefficients.h"

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/valve_kinds.h"

#include <algorithm>
#include <iterator>

namespace calc {

namespace {

// Globe-type kinds: FL from the relative Kv against the nominal Kv
// 0.016 DN2, corrected for a flow divider.
void flundXTHubventil(double& FL, double& Fst, double& KvNenn, double& xT, int FTC, int Stroemungsteiler,
                      double KvRelativ, double DN, double Kv)
{
    Fst = 1.0;
    double u = KvRelativ;
    switch (Stroemungsteiler) {
    case 1: case 2: case 3:  // divider I
        Fst = 0.9;
        u = std::min(u, 229.41);
        break;
    case 4: case 5: case 6: case 7:  // divider III
        Fst = 0.75;
        u = std::min(u, 151.18);
        break;
    case 9:  // divider II
        Fst = 0.8;
        u = std::min(u, 166.6);
        break;
    default:
        break;
    }

    double y = 100.0;  // percent of the nominal Kv
    if (Kv > 0.0 && DN > 0.0) {
        if (KvNenn == 0.0)
            KvNenn = 0.016 * DN * DN;
        y = 100.0 * Kv / KvNenn;
        if (Stroemungsteiler > 0)
            y = y / fpm::sqrt((Fst * Fst - 1.0) * (0.01 * u) * (0.01 * u) + 1.0);
        y = std::min(y, 130.0);
    }

    double c0 = 0, c1 = 0, c2 = 0;
    if (FTC == 0) {
        c0 = 0.9791952; c1 = -0.001614549; c2 = 0.0000081;
    } else if (FTC == 1) {
        c0 = 0.74; c1 = 0.0009;
    }
    FL = c0 + c1 * y + c2 * y * y;
    xT = 0.847 * FL * FL;
}

// xT of the eccentric rotary plug valve without an element: by nominal size
// and seat bore s' (t1 > t2 > t3; the narrowest bound that holds decides).
double xtDrehkegel(double DN, double s)
{
    struct Zeile { double dnBis, t1, t2, t3, xT0, xT1, xT2, xT3; };
    static const Zeile kZeilen[] = {
        {40, 16, 14, 10, 0.5, 0.6, 0.7, 0.75},
        {50, 21.5, 18.5, 16, 0.5, 0.6, 0.7, 0.75},
        {80, 29.5, 25.5, 21, 0.5, 0.6, 0.7, 0.75},
        {100, 50, 44, 37, 0.35, 0.5, 0.6, 0.65},
        {150, 60, 53, 45, 0.35, 0.5, 0.6, 0.65},
        {200, 86, 73, 62, 0.35, 0.5, 0.6, 0.65},
        {250, 106, 88, 73, 0.3, 0.35, 0.5, 0.55},
        {300, 146, 126, 102, 0.3, 0.35, 0.5, 0.55},
        {400, 163, 133, 116, 0.3, 0.35, 0.5, 0.55},
        {1e300, 225, 184, 160, 0.3, 0.35, 0.45, 0.5},
    };
    const Zeile* z = &kZeilen[std::size(kZeilen) - 1];
    for (const Zeile& kandidat : kZeilen) {
        if (DN < kandidat.dnBis) {
            z = &kandidat;
            break;
        }
    }
    if (s <= z->t3) return z->xT3;
    if (s <= z->t2) return z->xT2;
    if (s <= z->t1) return z->xT1;
    return z->xT0;
}

// xT of the eccentric rotary plug valve with a noise-reduction element.
double xtDrehkegelMitElement(int stufe, double DN)
{
    if (stufe >= 2 && stufe <= 4) return 0.83;
    if (stufe >= 5 && stufe <= 10) return 0.6;
    if (stufe == 11 || stufe == 12) return 0.88;
    if (stufe >= 13 && stufe <= 15) return 0.6;
    if (stufe == 16) return 0.7;
    if (stufe == 17) return 0.8;
    if (DN >= 200) return 0.5;
    if (DN >= 80) return 0.6;
    return 0.7;
}

void flundXTDrehkegel(double& FL, double& Fst, double& KvNenn, double& xT, int FTC, int DrehGeraeuschStufe,
                      double KvRelativ, double DN, double Kv, double Kvs, double ElementKennzahl, double s)
{
    Fst = 1.0;
    double y = 100.0;
    if (Kv != 0.0 && DN > 0.0) {
        if (KvNenn == 0.0)
            KvNenn = 0.03 * DN * DN;
        y = std::min(100.0 * Kv / KvNenn, 100.0);
        if (DrehGeraeuschStufe == 1 && ElementKennzahl != 0.0) {
            const double KvE = KvDrosselelement(DN, ElementKennzahl);
            const double F = 1.0 - (Kvs / KvE) * (Kvs / KvE);
            Fst = F > 0.0 ? fpm::sqrt(F) : 1.0;
        }
        y = y / fpm::sqrt((Fst * Fst - 1.0) * KvRelativ * KvRelativ * 0.0001 + 1.0);
        y = std::min(y, 130.0);
    }

    double c0 = 0, c1 = 0, c2 = 0;
    if (FTC == 0) {
        c0 = 0.95; c1 = -0.002159; c2 = 0.00001069;
    } else if (FTC == 1) {
        c0 = 0.95; c1 = -0.003032; c2 = 0.000001865;
    }
    const double FL0 = c0 + c1 * y + c2 * y * y;
    if (Kv > 0.0 && KvNenn > 0.0) {
        const double q = KvNenn * KvRelativ / Kv;
        FL = FL0 * fpm::sqrt(1.0 + (1.0 - Fst * Fst) * q * q * 0.0001 * (y / 100.0) * (y / 100.0));
    } else {
        FL = FL0;
    }
    FL = std::min(FL, 0.95);

    const double sStrich = s > 0.0 ? s : DN;
    xT = DrehGeraeuschStufe != 0 ? xtDrehkegelMitElement(DrehGeraeuschStufe, DN) : xtDrehkegel(DN, sStrich);
}

} // namespace

double KvDrosselelement(double DN_mm, double ElementKennzahl)
{
    return (kPi / 4.0) * DN_mm * DN_mm * 0.026196 / fpm::sqrt(0.27 * (ElementKennzahl + 1.0));
}

void FLundXT(double& FL, double& Fst, double& KvNenn, double& xT, int FTC, int DrehGeraeuschStufe,
             int Stroemungsteiler, int DrehKennlinienArt, int k, double KvRelativ, double DN_mm, double Kv,
             double Kvs, double ElementKennzahl, double s_mm)
{
    if (ventilart::istHubventil(k)) {
        flundXTHubventil(FL, Fst, KvNenn, xT, FTC, Stroemungsteiler, KvRelativ, DN_mm, Kv);
        return;
    }
    switch (k) {
    case ventilart::Drehkegel:
        flundXTDrehkegel(FL, Fst, KvNenn, xT, FTC, DrehGeraeuschStufe, KvRelativ, DN_mm, Kv, Kvs,
                         ElementKennzahl, s_mm);
        return;
    case ventilart::Segmentkugel:
        if (DN_mm <= 0.0) {
            FL = 0.6;
            xT = 0.3;
        } else {
            xT = std::min(1.0 / (1.0 + 50.0 * Kv / (DN_mm * DN_mm)), 0.75);
            FL = 1.08 * fpm::sqrt(xT);
        }
        return;
    case ventilart::Klappe:  // the type-1 fit may turn negative at large Kv/DN2
        if (DN_mm <= 0.0) {
            FL = 0.6;
            xT = 0.3;
        } else {
            xT = DrehKennlinienArt == 1 ? 0.55 - 5.9 * Kv / (DN_mm * DN_mm)
                                        : 1.0 / (1.0 + 75.0 * Kv / (DN_mm * DN_mm));
            xT = std::min(xT, 0.75);
            FL = 1.08 * fpm::sqrt(xT);
        }
        KvNenn = 0.0;
        return;
    case ventilart::Kleinstmengen:
        if (Kv != 0.0)
            KvNenn = 1.6;
        xT = 0.75;
        FL = 0.95;
        return;
    default:
        if (!(FL > 0.0 && FL <= 1.0))
            FL = 0.9;
        if (!(xT > 0.0 && xT <= 1.0))
            xT = 0.75;
        return;
    }
}

void FdBestimmen(double& Fd, int k, int FTC, double KvRelativ, double Kv, double s_mm, double FL)
{
    static const double kStuetzstellen[7] = {0, 10, 20, 40, 60, 80, 100};
    static const double kHubventilOeffnend[7] = {0.05, 0.10, 0.15, 0.25, 0.31, 0.39, 0.46};
    static const double kHubventilSchliessend[7] = {0.05, 0.20, 0.30, 0.50, 0.60, 0.80, 1.00};
    static const double kHubventil2[7] = {0.05, 0.29, 0.40, 0.42, 0.43, 0.45, 0.48};
    static const double kDrehkegel[7] = {0.05, 0.12, 0.18, 0.22, 0.30, 0.36, 0.42};
    static const double kSegmentkugel[7] = {0.55, 0.60, 0.65, 0.70, 0.75, 0.78, 0.80};
    static const double kKlappe[7] = {0.19, 0.26, 0.34, 0.42, 0.50, 0.53, 0.57};

    const double* werte = nullptr;
    if (k == ventilart::Hubventil || k == ventilart::HubventilWeitere)
        werte = FTC == 0 ? kHubventilOeffnend : kHubventilSchliessend;
    else if (k == ventilart::HubventilKegel2 || ventilart::istSelbsttaetig(k))
        werte = kHubventil2;
    else if (k == ventilart::Drehkegel)
        werte = kDrehkegel;
    else if (k == ventilart::Segmentkugel)
        werte = kSegmentkugel;
    else if (k == ventilart::Klappe)
        werte = kKlappe;

    if (werte) {
        const double u = std::clamp(KvRelativ, 0.0, 100.0);
        int i = 0;
        while (i < 6 && kStuetzstellen[i] < u)
            ++i;
        if (i == 0) {
            Fd = werte[0];
        } else {
            Fd = werte[i - 1]
                 + (u - kStuetzstellen[i - 1]) * (werte[i] - werte[i - 1])
                       / (kStuetzstellen[i] - kStuetzstellen[i - 1]);
        }
        return;
    }
    if (k == ventilart::Kleinstmengen) {
        // From the seat bore and the jet of the current Kv.
        if (s_mm != 0.0 && Kv != 0.0 && FL != 0.0)
            Fd = (1000.0 / s_mm) * fpm::sqrt(Kv * FL * fpm::sqrt(0.005) / (3600.0 * kPi));
        else
            Fd = 0.4;
        return;
    }
    if (!(Fd > 0.0 && Fd <= 1.0))
        Fd = 1.0;
}

void SitzbohrungBestimmen(int k, double DN_mm, double Kvs, double& Sitzbohrung_mm)
{
    Sitzbohrung_mm = DN_mm;
    if (Kvs <= 0.0)
        return;
    switch (k) {
    case ventilart::Hubventil: case ventilart::HubventilKegel2: case ventilart::HubventilWeitere:
        Sitzbohrung_mm = std::min(fpm::sqrt(62.5 * Kvs), DN_mm);
        break;
    case ventilart::Drehkegel:
        Sitzbohrung_mm = std::min(fpm::sqrt(500.0 / 29.0 * Kvs), DN_mm);
        break;
    case ventilart::Kleinstmengen: {
        double s = 2.0;
        if (Kvs >= 0.63) s = 10.0;
        else if (Kvs >= 0.4) s = 4.0;
        else if (Kvs >= 0.01) s = 3.0;
        Sitzbohrung_mm = std::min(s, DN_mm);
        break;
    }
    case 10: case 11:
        // The self-operated series have fixed seats for their rated Kvs values.
        if (Kvs == 1.0) Sitzbohrung_mm = 8.0;
        else if (Kvs == 2.5) Sitzbohrung_mm = 12.0;
        else if (Kvs == 3.6 || Kvs == 4.0 || Kvs == 6.3 || Kvs == 8.0) Sitzbohrung_mm = 20.0;
        else if (Kvs == 12.5) Sitzbohrung_mm = 30.0;
        else if (Kvs == 16.0 || Kvs == 20.0) Sitzbohrung_mm = 40.0;
        else Sitzbohrung_mm = fpm::sqrt(62.5 * Kvs);
        break;
    case 12: case 13: case 14: case 15: case 16: case 17:
        Sitzbohrung_mm = fpm::sqrt(62.5 * Kvs);
        break;
    default:
        break;  // the nominal size
    }
}

} // namespace calc
