#include "calc/cavitation.h"

#include "calc/fpmath.h"
#include "calc/valve_kinds.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace calc {

namespace {

// Lower limits of XFz for the globe kinds 1, 2 and 6.
double untergrenzen(double XFz, double z)
{
    if (XFz < z && z <= 0.25)
        XFz = z;
    if (XFz < 0.2)
        XFz = 0.2;
    return XFz;
}

// z of the globe kinds 1 and 2: the caller's index when in (0, 1], else
// the fit over Kvs; at least 0.2, rounded down to a multiple of 0.05.
double zHubventil(double ZFaktor, double Kvs)
{
    double z = (ZFaktor > 0.0 && ZFaktor <= 1.0) ? ZFaktor : fpm::pow(0.3 / (Kvs + 0.6), 0.25);
    if (z < 0.2)
        z = 0.2;
    return 0.05 * std::floor(20.0 * z);
}

// z of the eccentric rotary plug valve by nominal size and seat bore s'.
double zDrehkegel(double DN, double s)
{
    struct Zeile { double dnBis, zAb, tAb, zUnter, t2, z2, t3, z3, t4, z4; };
    // zAb applies for s' >= tAb; tAb < 0 marks the rows without that column.
    static const Zeile kZeilen[] = {
        {40, 0.5, 25, 0.3, 16, 0.34, 14, 0.39, 10, 0.43},
        {50, 0.5, 40, 0.3, 21.5, 0.34, 18.5, 0.39, 16, 0.43},
        {80, 0.5, 50, 0.25, 29.5, 0.3, 25.5, 0.34, 21, 0.38},
        {100, 0.4, 80, 0.2, 50, 0.25, 44, 0.3, 37, 0.35},
        {150, 0.35, 100, 0.2, 60, 0.25, 53, 0.3, 45, 0.35},
        {200, 0.3, 150, 0.2, 86, 0.25, 73, 0.3, 62, 0.35},
        {250, 0.25, 200, 0.2, 106, 0.22, 88, 0.24, 73, 0.26},
        {300, 0, -1, 0.2, 146, 0.22, 126, 0.24, 102, 0.26},
        {400, 0, -1, 0.2, 163, 0.22, 133, 0.24, 116, 0.26},
        {1e300, 0, -1, 0.18, 225, 0.19, 184, 0.2, 160, 0.21},
    };
    const Zeile* r = &kZeilen[std::size(kZeilen) - 1];
    for (const Zeile& kandidat : kZeilen) {
        if (DN < kandidat.dnBis) {
            r = &kandidat;
            break;
        }
    }
    double z = (r->tAb >= 0 && s >= r->tAb) ? r->zAb : r->zUnter;
    if (s <= r->t2) z = r->z2;
    if (s <= r->t3) z = r->z3;
    if (s <= r->t4) z = r->z4;
    return z;
}

struct Kavitationsfit { double z, a, b, e; };

// z, a, b, e of the self-operated kinds 10 to 12 by rated Kvs and seat.
Kavitationsfit fitRegler(int k, double Kvs, double s)
{
    Kavitationsfit f{0.35, 1.2933, 0.03, 0.2};
    double kvs = Kvs;
    double sitz = s;
    if (Kvs == 3.6 || Kvs == 5.7 || Kvs == 7.2) {
        kvs = Kvs == 3.6 ? 4.0 : (Kvs == 5.7 ? 6.3 : 8.0);
        sitz = 20.0;
    } else if (Kvs == 10.0 && (k == 10 || k == 11)) {
        kvs = 12.5;
        sitz = 30.0;
    }
    auto ist = [&](double kv, double sb) { return kvs == kv && sitz == sb; };

    if (k == 10) {
        if (ist(1.0, 8)) f = {0.58, 1.2, 0.03, 0.35};
        else if (ist(2.5, 12)) f.z = 0.54;
        else if (ist(4.0, 20)) f.z = 0.46;
        else if (ist(6.3, 20)) f.z = 0.46;
        else if (ist(8.0, 20)) f.z = 0.42;
        else if (ist(12.5, 30)) f.z = 0.5;
        else if (ist(16, 40)) f.z = 0.36;
    } else if (k == 11) {
        if (ist(1.0, 8)) f = {0.58, 1.2, 0.03, 0.35};
        else if (ist(2.5, 12)) f.z = 0.54;
        else if (ist(4.0, 20)) { f.z = 0.44; f.e = 0.35; }
        else if (ist(6.3, 20)) f = {0.4, 1.0, 0.03, 0.33};
        else if (ist(8.0, 20)) f.z = 0.39;
        else if (ist(12.5, 30)) f.z = 0.47;
        else if (ist(16, 40)) { f.z = 0.44; f.e = 0.35; }
        else if (ist(20, 40)) f = {0.46, 1.6, 0.03, 0.36};
    } else if (k == 12) {
        if (ist(8.0, 20)) f.z = 0.5;
    }
    return f;
}

} // namespace

int StroemungszustandBestimmen(int k, double p1_bar, double p2_bar, double r, double L, double pv_bar,
                               double FLP, double Fp)
{
    const double dp = p1_bar - p2_bar;
    int code = KeineKavitation;
    if (pv_bar >= 0.0) {
        if (r >= 1.0) {
            code = Verdampfung;
        } else {
            const double q = (Fp >= 0.0 && Fp <= 1.0) ? FLP / Fp : FLP;
            const double V = std::max(q * q * q, L);
            if (r >= L)
                code = BeginnendeKavitation;
            if (ventilart::folgtHubventilRegel(k)) {
                const double grenze = std::max(0.7, L);
                if (dp > 25.0) {
                    if (r >= grenze)
                        code = Kavitation;
                } else if (dp > 15.0) {
                    if (r >= grenze)
                        code = KavitationMittelDruck;
                }
            } else if (k == ventilart::Drehkegel || k == ventilart::Segmentkugel) {
                if (dp > 10.0 && r >= std::max(0.4, L))
                    code = Kavitation;
            } else if (k == ventilart::Klappe) {
                if (dp > 5.0 && r >= std::max(0.25, L))
                    code = Kavitation;
            } else {
                if (r >= V)
                    code = Kavitation;
                if (q * q < r)
                    code = VerblockteFluessigkeit;
            }
        }
    }
    if (pv_bar == -1.0)
        return r > L ? VerblocktesGas : code;
    return code;
}

void XFzBestimmen(int k, double& ZFaktor, double s_mm, double DN_mm, double Kv, double Kvs, double u,
                  double FL, double& XFz)
{
    double x = XFz;
    switch (k) {
    case ventilart::Hubventil: {
        const double z = zHubventil(ZFaktor, Kvs);
        ZFaktor = z;
        x = untergrenzen(1.0 + (z - 1.0) * fpm::pow(0.012933 * u + 0.03, 0.3), z);
        break;
    }
    case ventilart::HubventilKegel2: {
        const double z = zHubventil(ZFaktor, Kvs);
        ZFaktor = z;
        const double e = Kvs < 40.0 ? 0.0998 : 0.2957;
        const double r = Kv / Kvs;
        const double rStrich = r <= 0.09 ? 0.12 : 1.3333333 * r;
        x = untergrenzen(z * fpm::pow(rStrich, -e), z);
        break;
    }
    case ventilart::Drehkegel: {
        const double s = s_mm > 0.0 ? s_mm : fpm::sqrt(500.0 / 29.0 * Kvs);
        double z = ZFaktor;
        if (!(z > 0.0 && z <= 1.0)) {
            z = zDrehkegel(DN_mm, s);
            ZFaktor = z;
        }
        if (s > 0.0 && Kv > 0.0) {
            const double r = Kv / (s * s);
            x = r <= 0.013 ? 1.0 - (1.0 - z) * (0.35 * fpm::log10(r) + 1.6) : 0.94 * z + 0.06;
        } else {
            x = z;
        }
        break;
    }
    case ventilart::Segmentkugel:
        if (DN_mm <= 0.0)
            x = 0.15;
        else if (DN_mm <= 80.0)
            x = -0.198 - 0.266 * fpm::log10(Kv / (DN_mm * DN_mm));
        else
            x = -0.1 - 0.15 * fpm::log10(Kv / (DN_mm * DN_mm));
        break;
    case ventilart::Klappe:
        x = DN_mm <= 0.0 ? 0.15 : -0.1 - 0.15 * fpm::log10(Kv / (DN_mm * DN_mm));
        break;
    case ventilart::HubventilWeitere: {
        const double s = s_mm > 0.0 ? s_mm : DN_mm;
        double z;
        if (s < 6) z = 0.8;
        else if (s < 12) z = 0.65;
        else if (s < 24) z = 0.6;
        else if (s < 48) z = 0.45;
        else if (s <= 50) z = 0.35;
        else if (s <= 100) z = 0.25;
        else z = 0.2;
        ZFaktor = z;
        const double y = Kv / (0.016 * s * s);
        if (z > 0.25)
            x = 1.0 + (z - 1.0) * fpm::pow(1.2933 * y + 0.03, 0.3);
        else
            x = 1.2 * (1.0 + (z - 1.0) * fpm::pow(1.2933 * y + 0.03, 0.27));
        x = untergrenzen(x, z);
        break;
    }
    case ventilart::Kleinstmengen: {
        double v;
        if (Kvs >= 2.5) v = 0.6;
        else if (Kvs >= 1.0) v = 0.7;
        else if (Kvs >= 0.63) v = 0.75;
        else if (Kvs >= 0.1) v = 0.8;
        else v = 0.9;
        x = v;
        ZFaktor = v;
        break;
    }
    // The self-operated kinds, ventilart::SelbsttaetigVon to SelbsttaetigBis.
    case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: {
        Kavitationsfit f;
        if (k <= 12) {
            f = fitRegler(k, Kvs, s_mm);
        } else {
            f = {0.25, 1.0, 0.25, 0.65};
            if (DN_mm <= 80.0) f.z = 0.41;
            else if (DN_mm <= 100.0) f.z = 0.35;
        }
        ZFaktor = f.z;
        x = 1.0 + (f.z - 1.0) * fpm::pow(f.a * std::min(u, 120.0) / 100.0 + f.b, f.e);
        break;
    }
    default:
        if (!(x >= 0.0 && x <= 1.0))
            x = 0.3;
        break;
    }

    // Cavitation cannot begin above the choked ratio.
    if (FL * FL < x)
        x = FL * FL;
    if (x > 1.0)
        x = 1.0;
    XFz = x;
}

void KavitationUndZustand(int klasse, int XFzVorgabe, int k, double s_mm, double DN_mm, double Kv, double Kvs,
                          double u, double FL, double xF, double x, double xTP, double pv_bar, double FLP,
                          double Fp, double p1_bar, double p2_bar, int& Zustand, double& ZFaktor,
                          double& XFz)
{
    if (klasse == 2 || klasse == 3) {
        Zustand = StroemungszustandBestimmen(k, p1_bar, p2_bar, x, xTP, -1.0, 1.0, 1.0);
    } else if (klasse == 1) {
        if (XFzVorgabe == 0)
            XFzBestimmen(k, ZFaktor, s_mm, DN_mm, Kv, Kvs, u, FL, XFz);
        else
            XFz = FL * FL;
        Zustand = StroemungszustandBestimmen(k, p1_bar, p2_bar, xF, XFz, pv_bar, FLP, Fp);
    }
}

} // namespace calc
