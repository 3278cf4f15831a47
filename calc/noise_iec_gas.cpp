#include "calc/noise_iec_gas.h"

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/noise_bands.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc::noise {

namespace {

constexpr double kR = 8314.41;          // universal gas constant, J/(kmol K)
constexpr double kLuftSchall = 343.0;   // speed of sound in air, m/s

struct Frequenzen {
    double fr;  // ring frequency
    double fo;  // internal coincidence frequency
    double fg;  // coincidence frequency

    // (fo/fr)^(2/3), taken by the transmission loss below fo: computed at
    // its first use and kept, since the valve and the outlet noise both ask.
    double foDurchFrHoch23() const
    {
        if (!foDurchFrHoch23Da_) {
            foDurchFrHoch23_ = fpm::pow(fo / fr, 2.0 / 3.0);
            foDurchFrHoch23Da_ = true;
        }
        return foDurchFrHoch23_;
    }

private:
    mutable double foDurchFrHoch23_ = 0.0;
    mutable bool foDurchFrHoch23Da_ = false;
};

// Transmission loss of the pipe wall at the peak frequency f (Hz); ts in m.
double Transmissionsverlust(double f, const Frequenzen& fq, double c2, double ts, double rho2)
{
    double Gx, Gy;
    if (f < fq.fo) {
        Gx = fq.foDurchFrHoch23() * fpm::pow(f / fq.fo, 4.0);
        Gy = (fq.fo < fq.fg) ? fq.fo / fq.fg : 1.0;
    } else {
        Gx = (f < fq.fr) ? fpm::pow(f / fq.fr, 2.0 / 3.0) : 1.0;
        Gy = (f < fq.fg) ? f / fq.fg : 1.0;
    }
    const double q = c2 / (ts * f);
    return 10.0 * fpm::log10(7.6e-7 * q * q * Gx / (rho2 * c2 / (415.0 * Gy) + 1.0));
}

// Level increase by the Mach number in the outlet pipe.
double Machglied(double M2, double grenze)
{
    return 16.0 * fpm::log10(1.0 / (1.0 - std::min(M2, grenze)));
}

// The same at the two caps the method uses: at or above its cap the term is
// a constant, computed once by the same expression.
double MachgliedBis03(double M2)
{
    static const double kappe = Machglied(0.3, 0.3);
    return M2 >= 0.3 ? kappe : Machglied(M2, 0.3);
}

double MachgliedBis08(double M2)
{
    static const double kappe = Machglied(0.8, 0.8);
    return M2 >= 0.8 ? kappe : Machglied(M2, 0.8);
}

// 10^-4 of the acoustic efficiency, the only exponent the method passes.
double SchallwirkungsgradB4(double M, double c, double d)
{
    static const double zehnHochB = fpm::pow(10.0, -4.0);
    return zehnHochB * fpm::pow(M, c) * d;
}

} // namespace

double Schallwirkungsgrad(double M, double b, double c, double d)
{
    return fpm::pow(10.0, b) * fpm::pow(M, c) * d;
}

double Schallleistungspegel(double W)
{
    return 10.0 * fpm::log10(W * 1e12);
}

int GeraeuschGasIEC(const IecGasEingabe& e, const IecGasZellen& z)
{
    const double FL = (e.FP != 0.0 && e.FP <= 1.0) ? e.FLP / e.FP : e.FLP;
    const double FL2 = FL * FL;
    const double D = e.DN / 1000.0;
    const double Di = e.Di / 1000.0;
    const double ts = e.ts / 1000.0;
    const double W = e.W / 3600.0;
    const double kappa = e.kappa;
    const double p1 = e.p1;
    const double p2 = e.p2;

    const double ZN = (e.ZN == 0.0) ? 1.0 : e.ZN;
    const double molmasse = e.rhoN * ZN * kR * e.TN / (e.pN * 1e5);

    const double Dj = 0.0049 * e.Fd * fpm::sqrt(FL * e.Kv);

    const double ex = kappa / (kappa - 1.0);
    const double pvc = p1 - (p1 - p2) / FL2;
    const double pvcc = p1 * fpm::pow(2.0 / (kappa + 1.0), ex);
    const double p2C = p1 - FL2 * (p1 - pvcc);
    const double alpha = pvcc / p2C;
    const double p2B = (p1 / alpha) * fpm::pow(1.0 / kappa, ex);
    const double p2CE = p1 / (22.0 * alpha);

    int bereich;
    double eta, Wa, fp;
    double Mvc = 1.0;
    double cvc = 0.0;
    if (p2 >= p2C) {
        bereich = 1;
        const double stau = 2.0 * ex * (p1 * 1e5 / e.rho1);
        const double dehnung = fpm::pow(pvc / p1, 1.0 / ex);  // (pvc/p1)^(1/ex), taken twice
        const double Uvc = fpm::sqrt(stau * (1.0 - dehnung));
        const double Tvc = e.T1 * dehnung;
        cvc = fpm::sqrt(kappa * kR * Tvc / molmasse);
        Mvc = Uvc / cvc;
        eta = SchallwirkungsgradB4(Mvc, 3.6, 1.0);
        const double Wm = W * Uvc * Uvc / 2.0;
        Wa = eta * Wm * FL2;
        fp = 0.2 * Uvc / Dj;
    } else {
        const double Tvcc = 2.0 * e.T1 / (kappa + 1.0);
        const double cvcc = fpm::sqrt(kappa * kR * Tvcc / molmasse);
        const double Wm = W * cvcc * cvcc / 2.0;
        if (p2 >= pvcc)
            bereich = 2;
        else if (p2 >= p2B)
            bereich = 3;
        else if (p2 >= p2CE)
            bereich = 4;
        else
            bereich = 5;
        const double quotient = (bereich == 5) ? 22.0 : p1 / (alpha * p2);
        const double Mj = fpm::sqrt((2.0 / (kappa - 1.0)) * (fpm::pow(quotient, 1.0 / ex) - 1.0));
        if (bereich <= 3) {
            eta = SchallwirkungsgradB4(Mj, 6.6 * FL2, 1.0);
            Wa = eta * Wm;
            if (bereich == 2)
                Wa *= (p1 - p2) / (p1 - pvcc);
            fp = 0.2 * Mj * cvcc / Dj;
        } else {
            eta = SchallwirkungsgradB4(fpm::sqrt(2.0), 6.6 * FL2, Mj * Mj / 2.0);
            Wa = eta * Wm;
            fp = 0.28 * cvcc / (Dj * fpm::sqrt(Mj * Mj - 1.0));
        }
    }
    double Lw = Schallleistungspegel(Wa);
    const double etaDb = 10.0 * fpm::log10(eta);

    // Internal level; a butterfly valve radiates more into the pipe.
    double Lpi = 10.0 * fpm::log10(8e8 * Wa * e.rho2 * e.c2 / (Di * Di));
    const bool klappe = e.ventilart == ventilart::Klappe
                        || (e.ventilart == ventilart::Keine && e.hubArt == ventilart::Klappe);
    if (klappe) {
        Lw -= 3.0;
        Lpi += 3.0;
    } else {
        Lw -= 6.0;
    }

    Frequenzen fq;
    fq.fr = e.cs / (kPi * Di);
    fq.fo = (fq.fr / 4.0) * (e.c2 / kLuftSchall);
    fq.fg = fpm::sqrt(3.0) * kLuftSchall * kLuftSchall / (kPi * ts * e.cs);
    const double TL = Transmissionsverlust(fp, fq, e.c2, ts, e.rho2);

    const double M2 = 4.0 * W / (kPi * Di * Di * e.rho2 * e.c2);
    const double Lg = MachgliedBis03(M2);
    const double LpW = 5.0 + Lpi + Lg + TL;
    const double X = RohrTermWert(RohrTerm::AbstandGas, Di, ts, 0.0, 0.0,
                                  [&] { return 10.0 * fpm::log10((Di + 2.0 * ts + 2.0) / (Di + 2.0 * ts)); });
    const double umfang =
        RohrTermWert(RohrTerm::UmfangGas, Di, 0.0, 0.0, 0.0, [&] { return 10.0 * fpm::log10(2.0 * kPi * (Di + 2.0)); });

    const double LpAe1m = LpW - X;

    *z.bereich = bereich;
    *z.Lw = Lw;
    *z.etaDb = etaDb;
    *z.LpW = LpW;
    *z.LpAe1m = LpAe1m;
    *z.LpAe1mDi = LpAe1m + umfang;
    *z.fp = fp;
    *z.Mvc = std::min(Mvc, 1.0);
    if (z.cvc)
        *z.cvc = cvc;

    // Noise of the valve outlet, only at a high Mach number in the pipe.
    if (M2 > 0.3) {
        const double M0 = std::min(M2 * Di * Di / (9.3e-7 * e.DN * e.DN), 0.99);
        const double U0 = M0 * e.c2;
        const double WmR = (e.DNR > e.DN) ? (W * U0 * U0 / 2.0) * (fpm::pow(1.0 - D * D / (Di * Di), 2.0) + 0.2)
                                          : 0.1 * W * U0 * U0;
        const double fpR = (e.DNR == e.DN) ? 0.2 * U0 / Di : 0.2 * U0 / D;
        const double WaR = 1e-3 * M0 * M0 * M0 * WmR;
        const double LpiR = 10.0 * fpm::log10(3.2e9 * WaR * e.rho2 * e.c2 / (Di * Di));
        const double TLR = Transmissionsverlust(fpR, fq, e.c2, ts, e.rho2);
        const double LpR = 5.0 + LpiR + MachgliedBis08(M2) + TLR - X;

        // Combined with the valve's own values: a result cell may be shared
        // with another and no longer hold them.
        *z.LpAe1m = Energiesumme(LpAe1m, LpR);
        *z.Lw = Energiesumme(Lw, Schallleistungspegel(WaR));
        *z.LpAe1mDi = Energiesumme(LpAe1m + umfang, LpR + umfang);
    }
    return 0;
}

} // namespace calc::noise
