#pragma once
// The basic equations of the industrial formulation IAPWS-IF97 for water and
// steam, regions 1 to 4 and the boundary B23, without range checks.
//
// Pressures in bar absolute, temperatures in K, densities in kg/m3, specific
// volumes in m3/kg, enthalpies in kJ/kg, speeds of sound in m/s. Region 1 and
// 2 are functions of (p, T); region 3 is a function of (rho, T).
// The range-checked functions the program uses are in fluids/water.h.
//
// Every property of a point comes from the same few derivatives of the
// region's dimensionless Gibbs or Helmholtz function. A point is therefore
// evaluated once (Region1At, Region2At, Region3Isotherm::at) and its
// properties are taken from it; the functions of (p, T) or (rho, T) below
// are the same thing for a single property.

namespace fluids::if97 {

inline constexpr double kGasConstant = 461.526;      // J/(kg K)
inline constexpr double kCriticalTemperature = 647.096; // K
inline constexpr double kCriticalPressure = 220.64;  // bar
inline constexpr double kCriticalDensity = 322.0;    // kg/m3

// Region 1, compressed liquid: the Gibbs function's derivatives with respect
// to pi and tau at one point.
struct Region1Point {
    double p, T, pi, tau;
    double gPi, gPiPi, gTau, gTauTau, gPiTau;
};
Region1Point Region1At(double p, double T);
double Volume(const Region1Point& g);
double Enthalpy(const Region1Point& g);
double SoundSpeed(const Region1Point& g);

// Region 2, vapour: the derivatives of the residual part of the Gibbs
// function, and the tau derivatives of its ideal-gas part (its pi
// derivatives, those of ln pi, are taken in closed form).
struct Region2Point {
    double p, T, pi, tau;
    double gPi, gPiPi, gTau, gTauTau, gPiTau;
    double idealTau, idealTauTau;
};
Region2Point Region2At(double p, double T);
double Volume(const Region2Point& g);
double Enthalpy(const Region2Point& g);
double SoundSpeed(const Region2Point& g);

// Region 3, near-critical: the Helmholtz function's derivatives with respect
// to delta and tau at one point.
struct Region3Point {
    double rho, T, delta, tau;
    double fDelta, fDeltaDelta, fTau, fTauTau, fDeltaTau;
};
double Pressure(const Region3Point& f);
double Enthalpy(const Region3Point& f);
double SoundSpeed(const Region3Point& f);

// The derivatives of the region-3 Helmholtz function with respect to delta
// that the density iteration needs.
struct Region3DeltaDerivatives {
    double phiDelta;
    double phiDeltaDelta;
};

// Region 3 along one isotherm. The sums over the table of each power of delta
// depend on the temperature only; taken once, they leave a polynomial in
// delta for every step of a density iteration, and a point at the density it
// finds needs no second pass over the table.
class Region3Isotherm {
public:
    Region3Isotherm() = default;
    explicit Region3Isotherm(double T);

    double temperature() const { return T_; }
    Region3DeltaDerivatives deltaDerivatives(double delta) const;
    Region3Point at(double rho) const;

private:
    static constexpr int kPowers = 12; // delta^0 to delta^11
    // Left unset by the default constructor (a placeholder to assign to).
    double T_;
    double tau_;
    // Per power I of delta: the sums of n tau^J, n J tau^J, n J (J-1) tau^J.
    double sum_[kPowers];
    double sumJ_[kPowers];
    double sumJJ_[kPowers];
    // Coefficients of phi_delta and phi_deltadelta as polynomials in delta,
    // without the logarithmic term.
    double delta1_[kPowers - 1];
    double delta2_[kPowers - 2];
};

// Single properties at a point.
double Region1Volume(double p, double T);
double Region1Enthalpy(double p, double T);
double Region1SoundSpeed(double p, double T);
double Region2Volume(double p, double T);
double Region2Enthalpy(double p, double T);
double Region2SoundSpeed(double p, double T);
double Region3Pressure(double rho, double T);
double Region3Enthalpy(double rho, double T);
double Region3SoundSpeed(double rho, double T);

// Region 4: the saturation equation and its inverse.
double Region4Pressure(double T);
double Region4Temperature(double p);

// Boundary between regions 2 and 3 as a pressure.
double B23Equation(double T);

} // namespace fluids::if97
