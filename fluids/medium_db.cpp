#include "fluids/medium_db.h"

#include "calc/fpmath.h"
#include "fluids/estimation.h"
#include "fluids/medium_engine.h"
#include "platform/fpguard.h"

#include <cmath>
#include <cstdio>

namespace fluids {

namespace {

constexpr double R = kGasConstantMolar;
constexpr double kFehler = -9999.0;
// The exponential overflows just above this exponent.
constexpr double kExpGrenze = 709.0;

double koeff(const TArrODub& row, int k)
{
    const std::size_t i = std::size_t(kFktC1 + k - 1);
    return i < row.size() ? row[i] : 0.0;
}

// Codes 50 to 54 are stored for 20 to 24.
int gleichung(double code)
{
    const int c = int(code);
    return c >= 50 && c <= 54 ? c - 30 : c;
}

double auswerten(const TArrODub& row, const MedConstData& d, int mode, double T)
{
    if (row.size() < std::size_t(kFktC1) || T <= 0 || T < row[kFktTmin] || T > row[kFktTmax])
        return -1;
    auto c = [&](int k) { return koeff(row, k); };
    switch (gleichung(row[kFktCode])) {
    case -1:
        return AmbroseWalton(d.Omega, d.Pc, d.Tc, T);
    case -2:
        return RiedelVapourPressure(d.Tb, d.Pc, d.Tc, T);
    case 20:
        return fpm::exp(c(1) + c(2) / (T + c(3)) + c(4) * T + c(5) * fpm::log(T) + c(6) * fpm::pow(T, c(7)));
    case 21: {
        double p = 0.5 * d.Pc;
        const double fest = c(1) + c(2) / T + c(3) * fpm::log(T);
        for (int schritt = 1; schritt <= 100; ++schritt) {
            const double e = fest + c(4) * p / (T * T);
            if (e >= kExpGrenze)
                return -1;
            const double neu = fpm::exp(e);
            if (std::fabs(neu - p) <= 1e-6)
                return schritt >= 100 ? -1 : neu;
            p = neu;
        }
        return -1;
    }
    case 22: {
        const double tc = c(5) > 0 ? c(5) : d.Tc;
        const double pc = c(6) > 0 ? c(6) : d.Pc;
        if (tc <= 0)
            return -1;
        const double tau = 1 - T / tc;
        if (tau < 0)
            return -1;
        const double t3 = tau * tau * tau;
        return pc * fpm::exp((c(1) * tau + c(2) * fpm::pow(tau, 1.5) + c(3) * t3 + c(4) * t3 * t3) / (1 - tau));
    }
    case 25: {
        const double r = T < c(2) ? 0 : (T - c(2)) / (d.Tc - c(2));
        const double x = c(3) * (1 - r * r);
        double v = 0;
        if (d.Tc > 0 && (d.Vc > 0 || d.Pc > 0))
            v = CostaldVolume(d.Vc, d.Omega, d.Pc, d.Tc, T);
        return v > 0 ? d.M / 1000 / v * (1 + x) : -1;
    }
    case 30: {
        const double e = c(2) * (1 / T - 1 / c(3)) * 2.302585092994046;
        if (e >= kExpGrenze)
            return -1;
        return fpm::exp(e);
    }
    case 40: {
        const double t = T / 1000;
        if (mode == 1)
            return (c(1) * t + c(2) * t * t / 2 + c(3) * t * t * t / 3 + c(4) * t * t * t * t / 4 - c(5) / t + c(6) -
                    c(8)) * 1000;
        return c(1) + c(2) * t + c(3) * t * t + c(4) * t * t * t + c(5) / (t * t);
    }
    case 100:
    case 101:
        return (c(1) + c(2) * T + c(3) * T * T) * 0.001;
    case 413: {
        const double theta = T - 273.15;
        double s = 0;
        for (int k = 10; k >= 1; --k)
            s = s * theta + c(k);
        return fpm::pow(10.0, s);
    }
    case 2222: {
        // Pairs (y, x) in elements 2i - 1 and 2i for i = 2 to 7, x descending.
        auto y = [&](int i) { return row.size() > std::size_t(2 * i - 1) ? row[std::size_t(2 * i - 1)] : 0.0; };
        auto x = [&](int i) { return row.size() > std::size_t(2 * i) ? row[std::size_t(2 * i)] : 0.0; };
        for (int i = 6; i >= 2; --i) {
            if (x(i) >= T && T >= x(i + 1)) {
                if (x(i) == x(i + 1))
                    return y(i);
                return y(i) + (T - x(i)) / (x(i + 1) - x(i)) * (y(i + 1) - y(i));
            }
        }
        return -1;
    }
    default:
        return -1;
    }
}

double evaluate(const TArrODub& row, const MedConstData& d, int mode, double T)
{
    return platform::guardedValue([&] { return auswerten(row, d, mode, T); }, kFehler);
}

double dbDampfdruck(const TArrODub& row, const MedConstData& d, double T)
{
    const double r = evaluate(row, d, 0, T);
    if (r != -1)
        return r;
    if (T > d.Tc)
        return -1;
    if (T < row[kFktTmin]) {
        const double c = d.Tb > 0 ? RiedelVapourPressure(d.Tb, d.Pc, d.Tc, T) : AmbroseWalton(d.Omega, d.Pc, d.Tc, T);
        if (c > 0 && row[kFktStetigUnten] > 0)
            return c * row[kFktStetigUnten];
        return -1;
    }
    const double tmax = row[kFktTmax];
    if (T > tmax) {
        const double c = AmbroseWalton(d.Omega, d.Pc, d.Tc, T);
        if (c > 0 && row[kFktStetigOben] > 0)
            return c * (row[kFktStetigOben] * (T - d.Tc) - (T - tmax)) / (tmax - d.Tc);
    }
    return -1;
}

double dampfdruck(const MedConstData& d, double T)
{
    if (d.FktPv.size() >= std::size_t(kFktLaenge))
        return dbDampfdruck(d.FktPv, d, T);
    if (T > d.Tc)
        return -1;
    return AmbroseWalton(d.Omega, d.Pc, d.Tc, T);
}

double saettigung(const MedConstData& d, double p)
{
    if (p > d.Pc || p < 1e-9)
        return -1;
    double p1 = d.Pc, T1 = d.Tc;
    double p2 = d.Pv, T2 = d.T;
    if (d.Pc == d.Pv || d.Pv <= 0 || (d.Tc - d.T) / (d.Pc - d.Pv) <= 0) {
        T2 = 0.8 * d.Tc;
        p2 = dampfdruck(d, T2);
        if (p2 <= 0)
            return -1;
    }
    for (int schritt = 1; schritt <= 100; ++schritt) {
        const double t = T2 / (fpm::log(p / p2) / fpm::log(p1 / p2) * (T2 / T1 - 1) + 1);
        const double pn = dampfdruck(d, t);
        if (std::fabs(p - pn) <= 1e-6)
            return schritt >= 100 ? -1 : t;
        if (pn < 0)
            return -1;
        if (std::fabs(p1 - p) > std::fabs(p2 - p)) {
            p1 = pn;
            T1 = t;
        } else {
            p2 = pn;
            T2 = t;
        }
    }
    return -1;
}

double idealgas(const MedConstData& d, double T)
{
    if (!d.FktCp.empty()) {
        const double a = evaluate(d.FktCp, d, 1, T);
        if (a != -1)
            return a - evaluate(d.FktCp, d, 1, 298.15);
    }
    const double h = IdealGasEnthalpyByAtoms(d.Formel, T);
    if (h == kFehler)
        return kFehler;
    const double h0 = IdealGasEnthalpyByAtoms(d.Formel, 298.15);
    if (h0 == kFehler)
        return kFehler;
    return h - h0;
}

// Returns the Clapeyron check ratio when the flashing values disagree by
// more than 10 %, else 0.
double berechnen(MedConstData& d)
{
    double pruefung = 0;
    if (!(d.T > 0 && d.Pc > 0))
        return pruefung;
    const double vStern = d.Zc * d.Tc * R / d.Pc / 1e5;

    d.Pv = dampfdruck(d, d.T);
    if (d.Pv > 0)
        d.Zustand = d.Pv <= d.P1 ? 1 : 2;
    else if (d.T > d.Tc)
        d.Zustand = 3;
    else
        return pruefung;

    d.Ts1 = saettigung(d, d.P1);
    const bool fluessig = d.Zustand == 1;
    double d1;
    if (fluessig) {
        double vs = 0;
        const double dichte = d.FktRho.empty() ? -1 : evaluate(d.FktRho, d, 0, d.T);
        if (dichte > 0)
            vs = d.M / 1000 / dichte;
        else
            vs = CostaldVolume(vStern, d.Omega, d.Pc, d.Tc, d.T);
        const double v1 = AaltoKeskinenVolume(d.Omega, d.Pv, d.P1, vs, d.Pc, d.Tc, d.T);
        d.Rho1 = v1 > 0 ? d.M / v1 / 1000 : v1;
        const double v2 = AaltoKeskinenVolume(d.Omega, d.Pv, d.P2, vs, d.Pc, d.Tc, d.T);
        d.Rho2 = v2 > 0 ? d.M / v2 / 1000 : v2;
        d.Eta = d.FktEta.empty() ? -1 : evaluate(d.FktEta, d, 0, d.T);
        if (!(d.Eta > 0))
            d.Eta = LiquidViscosity(d.M, d.Rho1, 0, d.Tm, d.Omega, vStern, d.Pc, d.Tc, d.T);
        // Przezdziecki-Sridhar's E falls below 0 for some media (nitrogen
        // dioxide): a viscosity at or below 0 is none.
        if (d.Eta > 0)
            d.Eta = LiquidViscosityPressureCorrection(d.Eta, d.Pv, d.P1, d.Omega, d.Pc, d.Tc, d.T);
        else
            d.Eta = -1;
        d1 = PREnthalpyDeparture(true, d.Omega, d.Pc, d.Tc, d.T, d.P1);
    } else {
        d1 = PREnthalpyDeparture(false, d.Omega, d.Pc, d.Tc, d.T, d.P1);
        d.Rho1 = PRDensity(false, d.Omega, d.Pc, d.Tc, d.T, d.P1) * d.M / 1000;
        d.Rho2 = PRDensity(false, d.Omega, d.Pc, d.Tc, d.T, d.P2) * d.M / 1000;
        d.Z = d.Rho1 > 0 ? d.P1 * 1e5 * d.M / (1000 * d.Rho1 * R * d.T) : -1;
        d.Eta = LucasGasViscosity(d.P1, d.Dipol, vStern, d.M, d.Pc, d.Tc, d.T);
    }

    double faktor = -1;
    const double diff = PRHeatCapacityDifference(fluessig, d.Omega, d.Pc, d.Tc, d.T, d.P1, faktor);
    d.Kappa = -1;
    if (diff > 0) {
        const double cpRes = (PREnthalpyDeparture(fluessig, d.Omega, d.Pc, d.Tc, d.T + 1e-4, d.P1) -
                              PREnthalpyDeparture(fluessig, d.Omega, d.Pc, d.Tc, d.T, d.P1)) / 1e-4;
        const double cpId = (idealgas(d, d.T + 1e-4) - idealgas(d, d.T)) / 1e-4;
        if (cpId != 0 && cpRes != 0 && d.Rho1 > 0 && d.P1 > 0)
            d.Kappa = faktor / (1 - diff / (cpId + cpRes));
    }

    double dFl = kFehler, dDampf = kFehler;
    if (d.Pv > -1 && d.P2 <= d.Pv && d.Pv <= d.P1) {
        d.Ts2 = saettigung(d, d.P2);
        if (d.Ts2 > 0 && d.Ts2 <= d.T) {
            dFl = PREnthalpyDeparture(true, d.Omega, d.Pc, d.Tc, d.Ts2, d.P2);
            dDampf = PREnthalpyDeparture(false, d.Omega, d.Pc, d.Tc, d.Ts2, d.P2);
            const double dichte = d.FktRho.empty() ? -1 : evaluate(d.FktRho, d, 0, d.Ts2);
            d.Rho2 = dichte > 0 ? dichte : d.M / CostaldVolume(vStern, d.Omega, d.Pc, d.Tc, d.Ts2) / 1000;
            d.RhoDampf2 = SRKDensity(false, d.Omega, d.Pc, d.Tc, d.Ts2, d.P2) * d.M / 1000;
        }
    }

    const double hTs2 = d.Ts2 > 0 ? idealgas(d, d.Ts2) : kFehler;
    if (dFl != kFehler && dDampf - dFl > 0 && hTs2 != kFehler) {
        const double dh = dDampf - dFl;
        const double pa = dampfdruck(d, d.Ts2 + 1e-4);
        if (pa > 0) {
            const double dhClapeyron = (pa - dampfdruck(d, d.Ts2)) * 1e5 / 1e-4 * d.Ts2 *
                                       (1 / d.RhoDampf2 - 1 / d.Rho2) * d.M / 1000;
            if (dh > 0 && std::fabs(1 - dhClapeyron / dh) > 0.1)
                pruefung = dhClapeyron / dh;
        }
        d.Xd2 = (d1 + idealgas(d, d.T) - dFl - hTs2) / dh * 100;
        d.HFl2 = (dFl + hTs2) / d.M;
        d.HDampf2 = (dDampf + hTs2) / d.M;
    } else {
        d.Xd2 = -1;
        d.HFl2 = kFehler;
        d.HDampf2 = kFehler;
    }

    const double hid = idealgas(d, d.T);
    d.H = d1 != kFehler && hid != kFehler ? (d1 + hid) / d.M : kFehler;
    return pruefung;
}

} // namespace

double EvaluateFitFunction(const TArrODub& row, const MedConstData& d, int mode, double T)
{
    return evaluate(row, d, mode, T);
}

double DBVapourPressure(const TArrODub& row, const MedConstData& d, double T)
{
    if (row.size() < std::size_t(kFktLaenge))
        return -1;
    return platform::guardedValue([&] { return dbDampfdruck(row, d, T); }, -1.0);
}

double VapourPressureAt(const MedConstData& d, double T)
{
    return platform::guardedValue([&] { return dampfdruck(d, T); }, -1.0);
}

double SaturationTemperatureAt(const MedConstData& d, double p)
{
    return platform::guardedValue([&] { return saettigung(d, p); }, -1.0);
}

double IdealGasEnthalpy(const MedConstData& d, double T)
{
    return platform::guardedValue([&] { return idealgas(d, T); }, kFehler);
}

void CalcDBMedium(MedConstData& d)
{
    double pruefung = 0;
    try {
        platform::FpGuard guard;
        pruefung = berechnen(d);
    } catch (const platform::FloatingPointFault&) {
        d.Rho1 = -1;
        return;
    }
    if (pruefung != 0) {
        if (MediumBeobachter* b = AktuellerMediumBeobachter()) {
            char zahl[32];
            std::snprintf(zahl, sizeof zahl, "%.4g", pruefung);
            b->FlashdatenPruefen(std::string("CalcError: Please check Flashdata ") + zahl);
        }
    }
}

void DBMediumEinrichten(MedConstData& d, const DBStoffWerte& s, TArrODub pv, TArrODub eta, TArrODub cp)
{
    auto zeile = [](TArrODub& r) {
        if (!r.empty())
            r.resize(std::size_t(kFktLaenge), 0.0);
    };
    zeile(pv);
    zeile(eta);
    zeile(cp);
    d.FktPv = std::move(pv);
    d.FktEta = std::move(eta);
    d.FktCp = std::move(cp);
    d.FktRho.clear();
    d.MedCalcProc = &CalcDBMedium;
    d.Tc = s.Tc;
    d.Pc = s.Pc;
    d.Vc = s.VcCm3 * 1e-6;
    d.M = s.M;
    d.Zc = s.Zc;
    d.Omega = s.Omega;
    d.Tm = s.Tm;
    d.Tb = s.Tb;
    d.Dipol = s.Dipol;
    d.Formel = s.Formel;

    // The derived constants and the continuity factors compute inside one
    // guard; a fault leaves what was set before and no density row.
    try {
        platform::FpGuard guard;
        if (d.Zc == 0 && d.Tc > 0)
            d.Zc = d.Vc * d.Pc * 1e5 / d.Tc / R;
        if (d.Pc > 0 && d.Vc == 0)
            d.Vc = d.Zc * d.Tc * R / d.Pc / 1e5;

        if (!d.FktCp.empty()) {
            d.FktCp[kFktTmin] = 0;
            d.FktCp[kFktTmax] = 1000;
        }
        if (!d.FktEta.empty()) {
            d.FktEta[kFktTmax] = d.Tc;
            d.FktEta[kFktTmin] = d.Tm > 0 && d.Tm < d.FktEta[kFktTmin] ? d.Tm : 1;
        }
        if (!d.FktPv.empty()) {
            TArrODub& f = d.FktPv;
            f[kFktStetigUnten] = 1;
            f[kFktStetigOben] = 1;
            const double tmin = f[kFktTmin], tmax = f[kFktTmax];
            const double unten = evaluate(f, d, 0, tmin);
            if (unten > 0) {
                const double n = platform::guardedValue([&] { return dbDampfdruck(f, d, tmin - 1e-10); }, -1.0);
                if (n > 0)
                    f[kFktStetigUnten] = unten / n;
            }
            const double oben = evaluate(f, d, 0, tmax);
            if (oben > 0) {
                const double n = platform::guardedValue([&] { return dbDampfdruck(f, d, tmax + 1e-10); }, -1.0);
                if (n > 0)
                    f[kFktStetigOben] = oben / n;
            }
        }
        if (s.TRef > 0 && d.Tc > 0 && d.Vc + d.Pc > 0) {
            const double v = CostaldVolume(d.Vc, d.Omega, d.Pc, d.Tc, s.TRef);
            const double rhoC = v > 0 ? d.M / v / 1000 : 0;
            if (rhoC > 0 && s.RhoRef / rhoC > 0)
                d.FktRho = {0, d.Tc, 25, 0, s.TRef, s.RhoRef / rhoC - 1, 0, 0, 0, 0};
        }
    } catch (const platform::FloatingPointFault&) {
        d.FktRho.clear();
    }
}

void LuftEinrichten(MedConstData& d)
{
    d.MedCalcProc = &CalcDBMedium;
    d.Tc = 132.52;
    d.Pc = 37.66;
    d.M = 28.963;
    d.Zc = 0.288;
    d.Vc = d.Zc * d.Tc * R / d.Pc / 1e5;
    d.Omega = 0.07;
    d.Tm = 60.15;
    d.Tb = 80.85;
    d.Dipol = 0;
    d.FktCp = {50, 1000, 40, 30.018, -8.5446, 21.052, -9.4275, 0, 0, 0, 0, 0, 0, 0, 0};
}

} // namespace fluids
