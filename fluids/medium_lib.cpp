#include "fluids/medium_lib.h"

#include "fluids/estimation.h"
#include "fluids/medconstdata.h"
#include "platform/fpguard.h"

#include <cmath>
#include <stdexcept>

namespace fluids {

namespace {

constexpr double R = kGasConstantMolar;
constexpr double kFehler = -9999.0;

const LibFunktionen* geladen = nullptr;
std::string geladenFuer; // the medium of the loaded library, empty: any
LibNachlader nachlader = nullptr;

// A library result that is no number counts as a failure of the library.
struct LibFehler : std::runtime_error {
    LibFehler() : std::runtime_error("library result is not a number") {}
};

double pruefen(double v)
{
    if (!std::isfinite(v))
        throw LibFehler();
    return v;
}

double ruf(LibFunktion1 f, double a)
{
    return pruefen(f(&a));
}

double ruf(LibFunktion2 f, double a, double b)
{
    return pruefen(f(&a, &b));
}

void berechnen(MedConstData& d, const LibFunktionen& f)
{
    const double p1 = d.P1 / 10; // MPa
    const double p2 = d.P2 / 10;

    if (f.PSATOT) {
        if (d.Tc > 0 && d.T > d.Tc) {
            d.Pv = -1;
            d.Zustand = 3;
        } else {
            d.Pv = ruf(f.PSATOT, d.T) * 10;
            if (d.Pv > 0)
                d.Zustand = d.Pv <= d.P1 ? 1 : 2;
        }
    } else {
        d.Pv = -1;
        d.Zustand = 3;
    }

    d.Rho1 = ruf(f.DOTP, d.T, p1);
    d.Ts1 = ruf(f.TSATOP, p1);
    d.Eta = ruf(f.VISOTP, d.T, p1) * 1000;
    const double w = ruf(f.WOTP, d.T, p1);
    d.Kappa = w > 0 && d.Rho1 > 0 && p1 > 0 ? d.Rho1 * w * w / p1 / 1e6 : -1;
    d.Z = d.Rho1 > 0 ? p1 * 1e6 * d.M / (d.Rho1 * R * 1000 * d.T) : -1;
    d.H = ruf(f.HOTP, d.T, p1);
    d.Rho2 = ruf(f.DOTP, d.T, p2);

    const double ts = ruf(f.TSATOP, p2);
    if (ts > 0) {
        d.HFl2 = ruf(f.HOTP, ts, 1.0000001 * p2); // liquid side
        if (d.Pv > -1 && d.P2 <= d.Pv && d.Pv <= d.P1) {
            d.Ts2 = ts;
            d.Rho2 = ruf(f.DOTP, ts, 1.0000001 * p2);
            const double tDampf = 1.0000001 * ts; // vapour side
            d.HDampf2 = ruf(f.HOTP, tDampf, p2);
            d.RhoDampf2 = ruf(f.DOTP, tDampf, p2);
            d.Xd2 = d.HFl2 > kFehler && d.HDampf2 - d.HFl2 > 0 ? (d.H - d.HFl2) / (d.HDampf2 - d.HFl2) * 100 : -1;
        } else {
            d.HDampf2 = kFehler;
        }
    } else {
        d.HFl2 = kFehler;
        d.HDampf2 = kFehler;
    }
}

} // namespace

void SetzeLibFunktionen(const LibFunktionen* funktionen, const std::string& medium)
{
    geladen = funktionen;
    geladenFuer = funktionen ? medium : std::string();
}

const LibFunktionen* GeladeneLibFunktionen()
{
    return geladen;
}

void SetzeLibNachlader(LibNachlader lader)
{
    nachlader = lader;
}

const LibFunktionen* LibFunktionenFuer(MedConstData& d)
{
    if (geladen && (geladenFuer.empty() || geladenFuer == d.Name))
        return geladen;
    if (!nachlader || !nachlader(d))
        return nullptr;
    return geladen;
}

bool LibKonstantenSetzen(MedConstData& d, const LibFunktionen& f)
{
    try {
        platform::FpGuard guard;
        double dummy = 0;
        const double tc = pruefen(f.TCRIT(&dummy));
        const double pc = pruefen(f.PCRIT(&dummy)) * 10;
        const double dc = pruefen(f.DCRIT(&dummy));
        const double t3 = 3 * tc;
        // The ideal gas at 1 Pa gives the molar mass.
        const double m = ruf(f.DOTP, t3, 1e-6) * R * t3 / (1e-6 * 1e6) * 1000;
        const double mGerundet = std::floor(m * 1000 + 0.5) / 1000;
        const double vc = pruefen(mGerundet / dc / 1000);
        const double zc = pruefen(vc * pc * 1e5 / (tc * R));
        d.Tc = tc;
        d.Pc = pc;
        d.M = mGerundet;
        d.Vc = vc;
        d.Zc = zc;
        d.MedCalcProc = &CalcDllMedium;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CalcDllMedium(MedConstData& d)
{
    const LibFunktionen* f = LibFunktionenFuer(d);
    if (!f)
        return;
    try {
        platform::FpGuard guard;
        berechnen(d, *f);
    } catch (...) {
        d.Rho1 = kFehler;
    }
}

} // namespace fluids
