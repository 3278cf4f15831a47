#include "fluids/if97.h"

#include "calc/fpmath.h"

#include <span>

// Coefficients and exponents of the Revised Release on the IAPWS Industrial
// Formulation 1997 for the Thermodynamic Properties of Water and Steam
// (IAPWS R7-97), each table as printed there.

namespace fluids::if97 {

namespace {

struct TermIJ {
    int I;
    int J;
    double n;
};

struct TermJ {
    int J;
    double n;
};

// IAPWS-IF97 Table 2: region 1, dimensionless Gibbs free energy, eq. (7).
constexpr TermIJ kRegion1[] = {
    {0, -2, 0.14632971213167},      {0, -1, -0.84548187169114},
    {0, 0, -0.37563603672040e1},    {0, 1, 0.33855169168385e1},
    {0, 2, -0.95791963387872},      {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},   {0, 5, 0.81214629983568e-3},
    {1, -9, 0.28319080123804e-3},   {1, -7, -0.60706301565874e-3},
    {1, -1, -0.18990068218419e-1},  {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},   {1, 3, -0.52838357969930e-4},
    {2, -3, -0.47184321073267e-3},  {2, 0, -0.30001780793026e-3},
    {2, 1, 0.47661393906987e-4},    {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15}, {3, -4, -0.31679644845054e-4},
    {3, 0, -0.28270797985312e-5},   {3, 6, -0.85205128120103e-9},
    {4, -5, -0.22425281908000e-5},  {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12}, {5, -8, -0.40516996860117e-6},
    {8, -11, -0.12734301741641e-8}, {8, -6, -0.17424871230634e-9},
    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},  {30, -39, -0.11947622640071e-22},
    {31, -40, 0.18228094581404e-23},  {32, -41, -0.93537087292458e-25},
};

// IAPWS-IF97 Table 10: region 2, ideal-gas part of the dimensionless Gibbs
// free energy, eq. (16).
constexpr TermJ kRegion2Ideal[] = {
    {0, -0.96927686500217e1}, {1, 0.10086655968018e2},  {-5, -0.56087911283020e-2},
    {-4, 0.71452738081455e-1}, {-3, -0.40710498223928}, {-2, 0.14240819171444e1},
    {-1, -0.43839511319450e1}, {2, -0.28408632460772},  {3, 0.21268463753307e-1},
};

// IAPWS-IF97 Table 11: region 2, residual part of the dimensionless Gibbs
// free energy, eq. (17).
constexpr TermIJ kRegion2Residual[] = {
    {1, 0, -0.17731742473213e-2},   {1, 1, -0.17834862292358e-1},
    {1, 2, -0.45996013696365e-1},   {1, 3, -0.57581259083432e-1},
    {1, 6, -0.50325278727930e-1},   {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},   {2, 4, -0.39392777243355e-2},
    {2, 7, -0.43797295650573e-1},   {2, 36, -0.26674547914087e-4},
    {3, 0, 0.20481737692309e-7},    {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},   {3, 6, -0.15033924542148e-2},
    {3, 35, -0.40668253562649e-1},  {4, 1, -0.78847309559367e-9},
    {4, 2, 0.12790717852285e-7},    {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},    {6, 3, -0.16714766451061e-10},
    {6, 16, -0.21171472321355e-2},  {6, 35, -0.23895741934104e2},
    {7, 0, -0.59059564324270e-17},  {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1},  {8, 8, 0.11256211360459e-10},
    {8, 36, -0.82311340897998e1},   {9, 13, 0.19809712802088e-7},
    {10, 4, 0.10406965210174e-18},  {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10},
    {16, 50, 0.10693031879409},     {18, 57, -0.33662250574171},
    {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25},
    {22, 53, 0.37826947613457e-5},  {23, 39, -0.12768608934681e-14},
    {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
};

// IAPWS-IF97 Table 30: region 3, dimensionless Helmholtz free energy,
// eq. (28). The first coefficient belongs to the logarithmic term.
constexpr double kRegion3LogTerm = 0.10658070028513e1;
constexpr TermIJ kRegion3[] = {
    {0, 0, -0.15732845290239e2},  {0, 1, 0.20944396974307e2},
    {0, 2, -0.76867707878716e1},  {0, 7, 0.26185947787954e1},
    {0, 10, -0.28080781148620e1}, {0, 12, 0.12053369696517e1},
    {0, 23, -0.84566812812502e-2}, {1, 2, -0.12654315477714e1},
    {1, 6, -0.11524407806681e1},  {1, 15, 0.88521043984318},
    {1, 17, -0.64207765181607},   {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},    {2, 6, 0.48972281541877e1},
    {2, 7, -0.30502617256965e1},  {2, 22, 0.39420536879154e-1},
    {2, 26, 0.12558408424308},    {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460e1},   {3, 4, -0.20189915023570e1},
    {3, 16, -0.82147637173963e-2}, {3, 26, -0.47596035734923},
    {4, 0, 0.43984074473500e-1},  {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},     {4, 26, 0.70522450087967},
    {5, 1, 0.10770512626332},     {5, 3, -0.32913623258954},
    {5, 26, -0.50871062041158},   {6, 0, -0.22175400873096e-1},
    {6, 2, 0.94260751665092e-1},  {6, 26, 0.16436278447961},
    {7, 2, -0.13503372241348e-1}, {8, 26, -0.14834345352472e-1},
    {9, 2, 0.57922953628084e-3},  {9, 26, 0.32308904703711e-2},
    {10, 0, 0.80964802996215e-4}, {10, 1, -0.16557679795037e-3},
    {11, 26, -0.44923899061815e-4},
};

// IAPWS-IF97 Table 34: region 4, coefficients n1 to n10 of the saturation
// equation, eq. (29) to (31).
constexpr double kRegion4[10] = {
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
    0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
    -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
    0.65017534844798e3,
};

// IAPWS-IF97 Table 1: coefficients n1 to n3 of the B23 equation, eq. (5).
constexpr double kB23[3] = {
    0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
};

// Reducing quantities of the regions.
constexpr double kRegion1Pressure = 165.3; // bar (16.53 MPa)
constexpr double kRegion1Temperature = 1386.0;
constexpr double kRegion2Pressure = 10.0; // bar (1 MPa)
constexpr double kRegion2Temperature = 540.0;

// Enthalpies in kJ/kg use R in kJ/(kg K); pressures in Pa from bar.
constexpr double kRkJ = kGasConstant / 1000.0;
constexpr double kPaPerBar = 1e5;

constexpr int maxI(std::span<const TermIJ> terms)
{
    int m = 0;
    for (const TermIJ& t : terms)
        m = t.I > m ? t.I : m;
    return m;
}

template <class Terms>
constexpr int minJ(const Terms& terms)
{
    int m = 0;
    for (const auto& t : terms)
        m = t.J < m ? t.J : m;
    return m;
}

template <class Terms>
constexpr int maxJ(const Terms& terms)
{
    int m = 0;
    for (const auto& t : terms)
        m = t.J > m ? t.J : m;
    return m;
}

// A set of exponents from Min to Max, Min <= 0 <= Max: the powers a table
// reads.
template <int Min, int Max>
struct Exponents {
    bool used[Max - Min + 1] = {};

    constexpr void add(int k) { used[k - Min] = true; }
    constexpr bool has(int k) const { return used[k - Min]; }

    // With every exponent the products below take on the way to another.
    constexpr Exponents withSteps() const
    {
        Exponents all = *this;
        for (int k = Max; k >= 2; --k) {
            if (all.has(k)) {
                all.add(k / 2);
                all.add(k - k / 2);
            }
        }
        for (int k = Min; k <= -2; ++k) {
            if (all.has(k)) {
                all.add(k / 2);
                all.add(k - k / 2);
            }
        }
        return all;
    }
};

// The powers of x a table reads. Each is the product of two smaller ones, so
// the products do not wait on one another in one long chain; those the table
// does not read are not computed.
template <int Min, int Max, Exponents<Min, Max> Used>
class Powers {
public:
    explicit Powers(double x)
    {
        constexpr Exponents<Min, Max> kAll = Used.withSteps();
        positive_[0] = 1.0;
        if constexpr (Max >= 1)
            positive_[1] = x;
#pragma GCC unroll 64
        for (int k = 2; k <= Max; ++k) {
            if (kAll.has(k))
                positive_[k] = positive_[k / 2] * positive_[k - k / 2];
        }
        if constexpr (Min < 0) {
            negative_[0] = 1.0;
            negative_[1] = 1.0 / x;
#pragma GCC unroll 64
            for (int k = 2; k <= -Min; ++k) {
                if (kAll.has(-k))
                    negative_[k] = negative_[k / 2] * negative_[k - k / 2];
            }
        }
    }

    double operator[](int k) const { return k < 0 ? negative_[-k] : positive_[k]; }

private:
    double positive_[Max + 1];
    double negative_[Min < 0 ? 1 - Min : 1];
};

template <const auto& Terms>
constexpr auto powersOfY()
{
    Exponents<minJ(Terms), maxJ(Terms)> e;
    for (const auto& t : Terms)
        e.add(t.J);
    return e;
}

// A sum over I takes x^I, x^(I-1) and x^(I-2) for its derivatives.
template <const auto& Terms>
constexpr auto powersOfX()
{
    Exponents<0, maxI(Terms)> e;
    for (const auto& t : Terms) {
        for (int k = t.I - 2; k <= t.I; ++k) {
            if (k >= 0)
                e.add(k);
        }
    }
    return e;
}

template <const auto& Terms>
using XPowers = Powers<0, maxI(Terms), powersOfX<Terms>()>;
template <const auto& Terms>
using YPowers = Powers<minJ(Terms), maxJ(Terms), powersOfY<Terms>()>;

// First and second partial derivatives with respect to two variables x, y.
struct Derivatives {
    double x, xx, y, yy, xy;
};

// The partial derivatives of sum n x^I y^J over a coefficient table sorted
// by I. The terms of one I share their powers of x; the y derivatives are
// summed as n J y^J and n J (J-1) y^J and taken times 1/y once at the end.
// Unrolled over the table, every exponent and coefficient is a constant.
template <const auto& Terms, class XPowers, class YPowers>
Derivatives termDerivatives(const XPowers& xp, const YPowers& yp, double inverseY)
{
    constexpr std::size_t kCount = std::size(Terms);
    Derivatives d{};
    double sum = 0, sumJ = 0, sumJJ = 0;
#pragma GCC unroll 64
    for (std::size_t k = 0; k < kCount; ++k) {
        const TermIJ& t = Terms[k];
        // Zero weights are skipped: without fast math the compiler may not.
        const double term = t.n * yp[t.J];
        sum += term;
        if (t.J != 0)
            sumJ += double(t.J) * term;
        if (t.J != 0 && t.J != 1)
            sumJJ += double(t.J * (t.J - 1)) * term;
        if (k + 1 < kCount && Terms[k + 1].I == t.I)
            continue;
        const int I = t.I;
        const double xI = xp[I];
        d.y += xI * sumJ;
        d.yy += xI * sumJJ;
        if (I >= 1) {
            const double xI1 = double(I) * xp[I - 1];
            d.x += xI1 * sum;
            d.xy += xI1 * sumJ;
        }
        if (I >= 2)
            d.xx += double(I * (I - 1)) * xp[I - 2] * sum;
        sum = sumJ = sumJJ = 0;
    }
    d.y *= inverseY;
    d.yy *= inverseY * inverseY;
    d.xy *= inverseY;
    return d;
}

} // namespace

Region1Point Region1At(double p, double T)
{
    const double pi = p / kRegion1Pressure;
    const double tau = kRegion1Temperature / T;
    // gamma is a sum in (7.1 - pi): its pi derivatives of odd order change sign.
    const double x = 7.1 - pi;
    const double y = tau - 1.222;
    const YPowers<kRegion1> yp(y);
    const Derivatives d = termDerivatives<kRegion1>(XPowers<kRegion1>(x), yp, yp[-1]);
    return {p, T, pi, tau, -d.x, d.xx, d.y, d.yy, -d.xy};
}

double Volume(const Region1Point& g)
{
    return g.pi * g.gPi * kGasConstant * g.T / (g.p * kPaPerBar);
}

double Enthalpy(const Region1Point& g)
{
    return g.tau * g.gTau * kRkJ * g.T;
}

double SoundSpeed(const Region1Point& g)
{
    const double x = g.gPi - g.tau * g.gPiTau;
    const double w2 = kGasConstant * g.T * g.gPi * g.gPi
        / (x * x / (g.tau * g.tau * g.gTauTau) - g.gPiPi);
    return fpm::sqrt(w2);
}

Region2Point Region2At(double p, double T)
{
    const double pi = p / kRegion2Pressure;
    const double tau = kRegion2Temperature / T;
    const double y = tau - 0.5;
    const Derivatives r = termDerivatives<kRegion2Residual>(
        XPowers<kRegion2Residual>(pi), YPowers<kRegion2Residual>(y), 1.0 / y);

    const YPowers<kRegion2Ideal> tp(tau);
    double idealJ = 0, idealJJ = 0;
#pragma GCC unroll 16
    for (const TermJ& t : kRegion2Ideal) {
        const double term = t.n * tp[t.J];
        if (t.J != 0)
            idealJ += double(t.J) * term;
        if (t.J != 0 && t.J != 1)
            idealJJ += double(t.J * (t.J - 1)) * term;
    }
    const double inverseTau = tp[-1];
    return {p, T, pi, tau, r.x, r.xx, r.y, r.yy, r.xy, idealJ * inverseTau,
        idealJJ * (inverseTau * inverseTau)};
}

double Volume(const Region2Point& g)
{
    return kGasConstant * g.T / (g.p * kPaPerBar) * (1.0 + g.pi * g.gPi);
}

double Enthalpy(const Region2Point& g)
{
    return kRkJ * g.T * g.tau * (g.idealTau + g.gTau);
}

double SoundSpeed(const Region2Point& g)
{
    const double piGPi = g.pi * g.gPi;
    const double num = 1.0 + 2.0 * piGPi + piGPi * piGPi;
    const double x = 1.0 + piGPi - g.tau * g.pi * g.gPiTau;
    const double den = (1.0 - g.pi * g.pi * g.gPiPi)
        + x * x / (g.tau * g.tau * (g.idealTauTau + g.gTauTau));
    return fpm::sqrt(kGasConstant * g.T * num / den);
}

Region3Isotherm::Region3Isotherm(double T)
    : T_(T), tau_(kCriticalTemperature / T)
{
    static_assert(maxI(kRegion3) + 1 == kPowers);
    const YPowers<kRegion3> tp(tau_);
    for (int I = 0; I < kPowers; ++I)
        sum_[I] = sumJ_[I] = sumJJ_[I] = 0;
#pragma GCC unroll 64
    for (const TermIJ& t : kRegion3) {
        const double term = t.n * tp[t.J];
        sum_[t.I] += term;
        if (t.J != 0)
            sumJ_[t.I] += double(t.J) * term;
        if (t.J != 0 && t.J != 1)
            sumJJ_[t.I] += double(t.J * (t.J - 1)) * term;
    }
    for (int I = 1; I < kPowers; ++I)
        delta1_[I - 1] = I * sum_[I];
    for (int I = 2; I < kPowers; ++I)
        delta2_[I - 2] = I * (I - 1) * sum_[I];
}

Region3DeltaDerivatives Region3Isotherm::deltaDerivatives(double delta) const
{
    // Horner in delta; the logarithmic term n1 ln(delta) is added apart.
    double d1 = delta1_[kPowers - 2];
    for (int k = kPowers - 3; k >= 0; --k)
        d1 = d1 * delta + delta1_[k];
    double d2 = delta2_[kPowers - 3];
    for (int k = kPowers - 4; k >= 0; --k)
        d2 = d2 * delta + delta2_[k];
    return {kRegion3LogTerm / delta + d1, -kRegion3LogTerm / (delta * delta) + d2};
}

Region3Point Region3Isotherm::at(double rho) const
{
    const double delta = rho / kCriticalDensity;
    const Region3DeltaDerivatives dd = deltaDerivatives(delta);
    double fTau = sumJ_[kPowers - 1];
    double fTauTau = sumJJ_[kPowers - 1];
    double fDeltaTau = (kPowers - 1) * sumJ_[kPowers - 1];
    for (int I = kPowers - 2; I >= 0; --I) {
        fTau = fTau * delta + sumJ_[I];
        fTauTau = fTauTau * delta + sumJJ_[I];
        if (I >= 1)
            fDeltaTau = fDeltaTau * delta + I * sumJ_[I];
    }
    return {rho, T_, delta, tau_, dd.phiDelta, dd.phiDeltaDelta, fTau / tau_,
        fTauTau / (tau_ * tau_), fDeltaTau / tau_};
}

double Pressure(const Region3Point& f)
{
    return f.rho * kGasConstant * f.T * f.delta * f.fDelta / kPaPerBar;
}

double Enthalpy(const Region3Point& f)
{
    return kRkJ * f.T * (f.tau * f.fTau + f.delta * f.fDelta);
}

double SoundSpeed(const Region3Point& f)
{
    const double x = f.delta * f.fDelta - f.delta * f.tau * f.fDeltaTau;
    const double w2 = kGasConstant * f.T
        * (2.0 * f.delta * f.fDelta + f.delta * f.delta * f.fDeltaDelta
            - x * x / (f.tau * f.tau * f.fTauTau));
    return fpm::sqrt(w2);
}

double Region1Volume(double p, double T) { return Volume(Region1At(p, T)); }
double Region1Enthalpy(double p, double T) { return Enthalpy(Region1At(p, T)); }
double Region1SoundSpeed(double p, double T) { return SoundSpeed(Region1At(p, T)); }
double Region2Volume(double p, double T) { return Volume(Region2At(p, T)); }
double Region2Enthalpy(double p, double T) { return Enthalpy(Region2At(p, T)); }
double Region2SoundSpeed(double p, double T) { return SoundSpeed(Region2At(p, T)); }
double Region3Pressure(double rho, double T) { return Pressure(Region3Isotherm(T).at(rho)); }
double Region3Enthalpy(double rho, double T) { return Enthalpy(Region3Isotherm(T).at(rho)); }
double Region3SoundSpeed(double rho, double T) { return SoundSpeed(Region3Isotherm(T).at(rho)); }

double Region4Pressure(double T)
{
    const double* n = kRegion4;
    const double theta = T + n[8] / (T - n[9]);
    const double A = theta * theta + n[0] * theta + n[1];
    const double B = n[2] * theta * theta + n[3] * theta + n[4];
    const double C = n[5] * theta * theta + n[6] * theta + n[7];
    const double x = 2.0 * C / (-B + fpm::sqrt(B * B - 4.0 * A * C));
    return x * x * x * x * 10.0; // MPa to bar
}

double Region4Temperature(double p)
{
    const double* n = kRegion4;
    const double beta = fpm::sqrt(fpm::sqrt(p / 10.0));
    const double E = beta * beta + n[2] * beta + n[5];
    const double F = n[0] * beta * beta + n[3] * beta + n[6];
    const double G = n[1] * beta * beta + n[4] * beta + n[7];
    const double D = 2.0 * G / (-F - fpm::sqrt(F * F - 4.0 * E * G));
    const double s = n[9] + D;
    return (s - fpm::sqrt(s * s - 4.0 * (n[8] + n[9] * D))) / 2.0;
}

double B23Equation(double T)
{
    return (kB23[0] + kB23[1] * T + kB23[2] * T * T) * 10.0; // MPa to bar
}

} // namespace fluids::if97
