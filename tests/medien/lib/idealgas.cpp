// A fluid-property library as the external library offers it, for the
// tests: methane as an ideal gas with a simple vapour-pressure line.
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
} // namespace

extern "C" {

double PCRIT(double*) { return kPc; }
double TCRIT(double*) { return kTc; }
double DCRIT(double*) { return kDc; }
double DVOT(double*) { return 0; }
double DLOT(double*) { return 0; }
#ifndef MEDIEN_OHNE_PSATOT
double PSATOT(double* t) { return *t > kTc ? -1 : kPc * std::exp(kA * (1 - kTc / *t)); }
#endif
double TSATOP(double* p) { return *p > kPc || *p <= 0 ? -1 : kTc / (1 - std::log(*p / kPc) / kA); }
double VISOTP(double*, double*) { return 1.1e-5; }
#ifndef MEDIEN_OHNE_HOTP
double HOTP(double* t, double*) { return 2.2 * (*t - 298.15); }
#endif
double WOTP(double* t, double*) { return std::sqrt(kGamma * kR * *t / kM); }
// A temperature above 5000 K is beyond the library: it answers with a NaN.
double DOTP(double* t, double* p) { return *t > 5000 ? std::nan("") : *p * 1e6 * kM / (kR * *t); }
double POTD(double*, double*) { return 0; }
double CPOTP(double*, double*) { return 2.2; }
double CVOTP(double*, double*) { return 1.7; }
}
