// A fluid-property library as the external library offers it, for the
// tests: methane as an ideal gas with a simple vapour-pressure line; below
// its critical temperature and above the vapour pressure it is a liquid of
// constant density, its enthalpy lower by a constant heat of evaporation.
// MEDIEN_OHNE_HOTP and MEDIEN_OHNE_PSATOT leave those exports out.
#include <cmath>

namespace {
constexpr double kTc = 190.56;   // K
constexpr double kPc = 4.599;    // MPa
constexpr double kDc = 162.66;   // kg/m3
constexpr double kM = 16.043e-3; // kg/mol
constexpr double kR = 8.31451;
constexpr double kGamma = 1.3;
constexpr double kA = 5.9; // ln(p/pc) = kA (1 - Tc/T)
constexpr double kDl = 420.0; // liquid density, kg/m3
constexpr double kL = 510.0;  // heat of evaporation, kJ/kg

double psat(double t) { return t > kTc ? -1 : kPc * std::exp(kA * (1 - kTc / t)); }
bool fluessig(double t, double p) { return t < kTc && p > psat(t); }
} // namespace

extern "C" {

double PCRIT(double*) { return kPc; }
double TCRIT(double*) { return kTc; }
double DCRIT(double*) { return kDc; }
double DVOT(double*) { return 0; }
double DLOT(double*) { return 0; }
#ifndef MEDIEN_OHNE_PSATOT
double PSATOT(double* t) { return psat(*t); }
#endif
double TSATOP(double* p) { return *p > kPc || *p <= 0 ? -1 : kTc / (1 - std::log(*p / kPc) / kA); }
double VISOTP(double*, double*) { return 1.1e-5; }
#ifndef MEDIEN_OHNE_HOTP
double HOTP(double* t, double* p) { return 2.2 * (*t - 298.15) - (fluessig(*t, *p) ? kL : 0); }
#endif
double WOTP(double* t, double*) { return std::sqrt(kGamma * kR * *t / kM); }
// A temperature above 5000 K is beyond the library: it answers with a NaN.
double DOTP(double* t, double* p)
{
    if (*t > 5000)
        return std::nan("");
    return fluessig(*t, *p) ? kDl : *p * 1e6 * kM / (kR * *t);
}
double POTD(double*, double*) { return 0; }
double CPOTP(double*, double*) { return 2.2; }
double CVOTP(double*, double*) { return 1.7; }
}
