#include "fluids/medium_user.h"

#include "calc/fpmath.h"
#include "fluids/estimation.h"
#include "platform/fpguard.h"

#include <algorithm>

namespace fluids {

namespace {

constexpr double R = kGasConstantMolar;
constexpr double kFehler = -9999.0;

using Tabelle = std::vector<double>;

struct Klammer {
    int lo = -1, hi = -1;
    bool gefunden() const { return lo >= 0; }
};

Klammer klammer(const Tabelle& xs, const Tabelle& ys, int mode, double x)
{
    const auto [lo, hi] = FindBracket(xs, ys, mode, x);
    return {lo, hi};
}

double linear(double xl, double yl, double xh, double yh, double x)
{
    return yl + (x - xl) / (xh - xl) * (yh - yl);
}

// ln y linear in 1/T (saturation pressure, viscosity).
double logInvers(double tl, double yl, double th, double yh, double T)
{
    return yl * fpm::exp(fpm::log(yh / yl) * (1 / T - 1 / tl) / (1 / th - 1 / tl));
}

double linearIn(const Tabelle& xs, const Tabelle& ys, int mode, double x)
{
    const Klammer k = klammer(xs, ys, mode, x);
    if (!k.gefunden())
        return -1;
    return linear(xs[std::size_t(k.lo)], ys[std::size_t(k.lo)], xs[std::size_t(k.hi)], ys[std::size_t(k.hi)], x);
}

double logInversIn(const Tabelle& ts, const Tabelle& ys, int mode, double T)
{
    const Klammer k = klammer(ts, ys, mode, T);
    if (!k.gefunden())
        return -1;
    return logInvers(ts[std::size_t(k.lo)], ys[std::size_t(k.lo)], ts[std::size_t(k.hi)], ys[std::size_t(k.hi)], T);
}

// The saturation temperature at p over the saturation points, and the two
// rows it came from.
double saettigungsTemperatur(const MedConstData& d, int mode, double p, Klammer& k)
{
    k = klammer(d.FlPv, d.FlPv, mode, p);
    if (!k.gefunden())
        return -1;
    const double tl = d.FlT[std::size_t(k.lo)], th = d.FlT[std::size_t(k.hi)];
    const double pl = d.FlPv[std::size_t(k.lo)], ph = d.FlPv[std::size_t(k.hi)];
    return tl / (fpm::log(p / pl) / fpm::log(ph / pl) * (tl / th - 1) + 1);
}

// Liquid enthalpy at T; reduced to saturation through the rows' density and
// vapour pressure where both rows have them (then `pv` and `rho` carry the
// state from saturation to the pressure; pass pv = p for the saturated
// liquid).
double fluessigEnthalpie(const MedConstData& d, int mode, double T, bool reduzieren, double p, double pv,
                         double rho)
{
    const Klammer k = klammer(d.FlT, d.FlH, mode, T);
    if (!k.gefunden())
        return kFehler;
    const std::size_t lo = std::size_t(k.lo), hi = std::size_t(k.hi);
    if (reduzieren && d.FlRho[lo] > 0 && d.FlRho[hi] > 0 && d.FlPv[lo] > 0 && d.FlPv[hi] > 0) {
        const double hl = d.FlH[lo] - (d.FlP[lo] - d.FlPv[lo]) / d.FlRho[lo] * 100;
        const double hh = d.FlH[hi] - (d.FlP[hi] - d.FlPv[hi]) / d.FlRho[hi] * 100;
        const double hs = linear(d.FlT[lo], hl, d.FlT[hi], hh, T);
        return p == pv ? hs : hs + (p - pv) / rho * 100;
    }
    return linear(d.FlT[lo], d.FlH[lo], d.FlT[hi], d.FlH[hi], T);
}

// One step that may fault: the fault gives `ersatz` for this step only.
template <class F>
double schritt(F&& f, double ersatz)
{
    return platform::guardedValue(std::forward<F>(f), ersatz);
}

} // namespace

int BracketModus(int approx)
{
    return approx == kApproxInterpolation ? kNurInnen : kExtrapolieren;
}

std::pair<int, int> FindBracket(const std::vector<double>& xs, const std::vector<double>& ys, int mode, double x)
{
    const int n = int(std::min(xs.size(), ys.size()));
    int lo = 0;
    while (lo < n && ys[std::size_t(lo)] == 0)
        ++lo;
    if (lo >= n)
        return {-1, -1};
    int vorher = -1;
    int hi = lo + 1;
    while (hi < n && (x > xs[std::size_t(hi)] || ys[std::size_t(hi)] == 0)) {
        if (ys[std::size_t(hi)] > 0) {
            vorher = lo;
            lo = hi;
        }
        ++hi;
    }
    if (hi >= n) {
        if (mode != kExtrapolieren || vorher < 0)
            return {-1, -1};
        hi = lo;
        lo = vorher;
    }
    if (mode != kExtrapolieren && x < xs[std::size_t(lo)])
        return {-1, -1};
    if (lo == hi)
        return {-1, -1};
    return {lo, hi};
}

void BenutzerTabellenAufbauen(MedConstData& d, std::vector<BenutzerZeile> zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const BenutzerZeile& a, const BenutzerZeile& b) {
        return a.T < b.T || (a.T == b.T && a.P < b.P);
    });
    for (Tabelle* t : {&d.FlT, &d.FlP, &d.FlRho, &d.FlEta, &d.FlH, &d.FlPv, &d.GasT, &d.GasP, &d.GasRho,
                       &d.GasGamma, &d.GasEta, &d.GasH})
        t->clear();

    std::size_t n = 0; // kept liquid entries
    auto setzen = [&](double T, double P, double rho, double eta, double h, double pv) {
        for (Tabelle* t : {&d.FlT, &d.FlP, &d.FlRho, &d.FlEta, &d.FlH, &d.FlPv})
            if (t->size() <= n)
                t->resize(n + 1, 0.0);
        d.FlT[n] = T;
        d.FlP[n] = P;
        d.FlRho[n] = rho;
        d.FlEta[n] = eta;
        d.FlH[n] = h;
        d.FlPv[n] = pv;
    };

    double pvMax = 0;
    for (const BenutzerZeile& z : zeilen) {
        if (!(z.T > 0))
            continue;
        double p = z.P;
        if (p == 0)
            p = z.Phase == 1 ? z.Pv : 1.013;
        if (z.Phase == 1) {
            double pv = 0;
            if (z.Pv > pvMax) {
                pv = z.Pv;
                pvMax = z.Pv;
            }
            setzen(z.T, p, z.Rho, z.DynVisc, z.H, pv);
            // A liquid row below the vapour pressure seen so far is no liquid
            // state: the next entry takes its place.
            if (p == 0 || p >= pvMax)
                ++n;
        } else {
            if (z.Pv > pvMax) {
                setzen(z.T, 0, 0, 0, 0, z.Pv);
                ++n;
                pvMax = z.Pv;
            }
            d.GasT.push_back(z.T);
            d.GasP.push_back(p);
            d.GasRho.push_back(z.Rho);
            d.GasGamma.push_back(z.Gamma);
            d.GasEta.push_back(z.DynVisc);
            d.GasH.push_back(z.H);
        }
    }
    for (Tabelle* t : {&d.FlT, &d.FlP, &d.FlRho, &d.FlEta, &d.FlH, &d.FlPv}) {
        t->resize(n);
        t->shrink_to_fit();
    }
    d.MedCalcProc = &CalcUserMedium;
}

namespace {

void benutzerBerechnen(MedConstData& d)
{
    const int mode = BracketModus(d.Approx);
    Klammer k;

    if (d.Tc <= 0 && d.Pc > 0)
        d.Tc = schritt([&] { return saettigungsTemperatur(d, mode, d.Pc, k); }, -1);

    if (d.Tc > 0 && d.T > d.Tc) {
        d.Pv = -1;
        d.Zustand = 3;
    } else {
        d.Pv = schritt([&] { return logInversIn(d.FlT, d.FlPv, mode, d.T); }, -1);
        d.Zustand = d.P1 < d.Pv ? 2 : (d.Pv > -1 ? 1 : 0);
    }

    if (d.Pc > 0 && d.P1 > d.Pc)
        d.Ts1 = -1;
    else
        d.Ts1 = schritt([&] { return saettigungsTemperatur(d, mode, d.P1, k); }, -1);

    if (d.Zustand == 1) {
        d.Rho1 = schritt([&] { return linearIn(d.FlT, d.FlRho, mode, d.T); }, -1);
        d.Eta = schritt([&] { return logInversIn(d.FlT, d.FlEta, mode, d.T); }, -1);
        d.H = schritt([&] { return fluessigEnthalpie(d, mode, d.T, true, d.P1, d.Pv, d.Rho1); }, kFehler);
        d.HFl2 = kFehler;
        d.HDampf2 = kFehler;
        d.Rho2 = -1;
        if (d.Pv > -1 && d.P2 <= d.Pv && d.Pv <= d.P1) {
            Klammer s;
            d.Ts2 = schritt([&] { return saettigungsTemperatur(d, mode, d.P2, s); }, -1);
            if (d.Ts2 > 0) {
                // 100 T dp/dT along the saturation line, bar to kJ/kg.
                const double K = schritt(
                    [&] {
                        const std::size_t lo = std::size_t(s.lo), hi = std::size_t(s.hi);
                        return -100 * d.P2 * fpm::log(d.FlPv[hi] / d.FlPv[lo]) /
                               (1 / d.FlT[hi] - 1 / d.FlT[lo]) / d.Ts2;
                    },
                    -1);
                d.HFl2 = schritt([&] { return fluessigEnthalpie(d, mode, d.Ts2, d.M > 0, d.P2, d.P2, 0); },
                                 kFehler);
                d.Rho2 = schritt([&] { return linearIn(d.FlT, d.FlRho, mode, d.Ts2); }, -1);
                // Ideal gas; without a molar mass there is none.
                d.RhoDampf2 = d.M > 0 ? d.P2 * 1e5 * d.M / 1000 / R / d.Ts2 : -1;
                d.HDampf2 = d.RhoDampf2 > 0 && d.Rho2 > 0 && d.HFl2 > kFehler
                                ? schritt([&] { return (1 / d.RhoDampf2 - 1 / d.Rho2) * K + d.HFl2; }, kFehler)
                                : kFehler;
                if (d.HFl2 > kFehler && d.HDampf2 > kFehler && d.H - d.HFl2 > 0 && K > 0)
                    d.Xd2 = schritt([&] { return (d.H - d.HFl2) / (d.HDampf2 - d.HFl2) * 100; }, -1);
                else
                    d.Xd2 = -1;
            }
        }
    } else {
        d.Rho1 = schritt(
            [&] {
                const Klammer g = klammer(d.GasT, d.GasRho, mode, d.T);
                if (!g.gefunden() || !(d.M > 0))
                    return -1.0;
                const std::size_t lo = std::size_t(g.lo), hi = std::size_t(g.hi);
                auto z = [&](std::size_t i) { return d.GasP[i] * 1e5 * d.M / 1000 / (d.GasRho[i] * R * d.GasT[i]); };
                const double zT = linear(d.GasT[lo], z(lo), d.GasT[hi], z(hi), d.T);
                const double pT = linear(d.GasT[lo], d.GasP[lo], d.GasT[hi], d.GasP[hi], d.T);
                const double z1 = d.P1 / pT * (zT - 1) + 1;
                return d.P1 * 1e5 * d.M / 1000 / (d.T * z1 * R);
            },
            -1);
        d.Eta = schritt([&] { return logInversIn(d.GasT, d.GasEta, mode, d.T); }, -1);
        d.Kappa = schritt([&] { return linearIn(d.GasT, d.GasGamma, mode, d.T); }, -1);
    }

    d.Z = d.Rho1 > 0 && d.M > 0 ? schritt([&] { return d.P1 * 1e5 * d.M / (1000 * d.Rho1 * R * d.T); }, -1) : -1;
}

} // namespace

void CalcUserMedium(MedConstData& d)
{
    // Each step ends its own faults; the guard catches what lies between.
    try {
        platform::FpGuard guard;
        benutzerBerechnen(d);
    } catch (const platform::FloatingPointFault&) {
        d.Rho1 = -1;
    }
}

} // namespace fluids
