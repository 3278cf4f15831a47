#include "calc/noise_iec_liquid.h"

#include "calc/constants.h"
#include "calc/fpmath.h"
#include "calc/noise_bands.h"
#include "calc/valve_kinds.h"

#include <algorithm>

namespace calc::noise {

namespace {

// Transmission loss of the pipe wall at frequency f, from its value at the
// ring frequency fr.
double Transmissionsverlust(double TLfr, double fr, double f)
{
    return TLfr - 20.0 * fpm::log10(fpm::pow(f / fr, 1.5) + fr / f);
}

} // namespace

int GeraeuschFluessigIEC(const IecFluessigEingabe& e, const IecFluessigZellen& z)
{
    *z.fpTurb = 0.0;
    *z.fpKav = 0.0;

    const double p1 = e.p1 * 1e5;
    const double p2 = e.p2 * 1e5;
    const double pv = e.pv * 1e5;
    const double W = e.W / 3600.0;
    const double Di = e.Di / 1000.0;
    const double ts = e.ts / 1000.0;
    const double DN = e.DN / 1000.0;
    const double dS = e.dS / 1000.0;
    const double xF = e.xF;

    const double FL = (e.FP > 0.0 && e.FP <= 1.0) ? e.FLP / e.FP : e.FLP;
    const double dpc = std::min(xF * (p1 - pv), FL * FL * (p1 - pv));

    // Incipient cavitation moves with the inlet pressure (reference 10 bar).
    double xFzp1 = e.xFz * fpm::pow(10.0 / e.p1, 0.125);
    xFzp1 = std::min(xFzp1, 1.2 * e.xFz);
    xFzp1 = std::min(xFzp1, 0.9);
    if (e.xFz > 0.9)
        xFzp1 = e.xFz;
    *z.xFzp1 = xFzp1;

    const double Dj = 0.0049 * e.Fd * fpm::sqrt(FL * e.Kv);
    const double Uvc = fpm::sqrt(2.0 * dpc / e.rhoL) / FL;
    *z.Uvc = Uvc;
    const double Wm = W * (Uvc * FL) * (Uvc * FL) / 2.0;

    const bool klappe = e.ventilart == ventilart::Klappe
                        || (e.ventilart == ventilart::Keine && e.hubArt == ventilart::Klappe);
    const double rw = klappe ? 0.5 : 0.25;

    const double etaTurb = 1e-4 * Uvc / e.cL;
    // At xF = 1 the outlet is at the vapour pressure: the flow flashes and
    // the cavitation term (with 1 - xF in a denominator) does not apply.
    const bool kavitiert = xFzp1 < xF && xF < 1.0;
    double etaKav = 0.0;
    if (kavitiert) {
        etaKav = 0.32 * etaTurb * fpm::sqrt((p1 - p2) / (dpc * xFzp1)) * fpm::exp(5.0 * xFzp1)
                 * fpm::pow((1.0 - xFzp1) / (1.0 - xF), 0.5) * fpm::pow(xF / xFzp1, 5.0)
                 * fpm::pow(xF - xFzp1, 1.5);
    }
    const double etaTot = etaTurb + etaKav;
    *z.etaDb = 10.0 * fpm::log10(etaTot);

    const double Lpi = 10.0 * fpm::log10(3.2e9 * etaTot * rw * Wm * e.rhoL * e.cL / (Di * Di));
    *z.Lpi = Lpi;

    const double fpTurb = 0.036 * fpm::pow(e.Fd, 0.75) * FL * FL * e.Kv
                          / (fpm::pow(xFzp1, 1.5) * DN * dS * fpm::pow(p1 - pv, 0.57)) * Uvc / Dj;
    *z.fpTurb = fpTurb;
    const double fpKav = 6.0 * fpTurb * fpm::pow((1.0 - xF) / (1.0 - xFzp1), 2.0) * fpm::pow(xFzp1 / xF, 2.5);
    *z.fpKav = fpKav;

    const double fr = e.cs / (kPi * Di);
    const double TLfr = RohrTermWert(RohrTerm::LeitwertFluessig, e.cs, e.rhoS, ts, Di, [&] {
        return -10.0 - 10.0 * fpm::log10(e.cs * e.rhoS * ts / (443.5 * Di));
    });

    double dL = 0.0;
    if (kavitiert) {
        double r = etaKav / etaTot;
        const double X = 2.5e2 * fpm::pow(fpKav, 1.5) / (fpTurb * fpTurb);
        if (xF < xFzp1 + 0.1 && r < 1.0 / X)
            r = 1.0 / X;
        dL = 10.0 * fpm::log10(X * r);
    }
    const double Dd = RohrTermWert(RohrTerm::AbstandFluessig, Di, ts, 0.0, 0.0, [&] {
        return -10.0 * fpm::log10((Di + 2.0 * ts + 2.0) / (Di + 2.0 * ts));
    });
    *z.LpAe1m = Lpi + Transmissionsverlust(TLfr, fr, fpTurb) + dL + Dd;

    RohrBandGlieder wandGlied(RohrGlied::WandFluessig, fr);
    for (int i = 0; i < 10; ++i) {
        const double f = kBandMitte[i];
        const double gt = f / fpTurb;
        const double dLturb = -10.0 * fpm::log10(0.25 * gt * gt * gt + 1.0 / gt) - 3.1;
        double a = Lpi + dLturb;
        if (kavitiert) {
            const double gc = f / fpKav;
            const double dLkav = -10.0 * fpm::log10(0.25 * fpm::pow(gc, 1.5) + fpm::pow(gc, -1.5)) - 3.5;
            a = Lpi + 10.0 * fpm::log10((etaKav / etaTot) * fpm::pow(10.0, dLkav / 10.0)
                                        + (etaTurb / etaTot) * fpm::pow(10.0, dLturb / 10.0));
        }
        z.A[i] = a;
        z.B[i] = a + (TLfr - 20.0 * wandGlied(i)) + Dd;
    }

    double summeA = 0.0, summeB = 0.0;
    for (int i = kErstesSummenband; i <= kLetztesSummenband; ++i) {
        summeA += fpm::pow(10.0, z.A[i] / 10.0);
        summeB += fpm::pow(10.0, z.B[i] / 10.0);
    }
    *z.summeA = 10.0 * fpm::log10(summeA);
    *z.summeB = 10.0 * fpm::log10(summeB);
    return 0;
}

} // namespace calc::noise
