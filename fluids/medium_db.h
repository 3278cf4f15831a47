#pragma once
// Database media: fitted temperature functions of the media database and the
// property procedure built on them and on the estimation methods.
//
// A function row (TArrODub) holds 15 doubles: 0 lower limit Tmin (K), 1
// upper limit Tmax (K), 2 equation code, 3 to 14 the coefficients c1 to c12.
// A vapour-pressure row keeps in elements 13 and 14 the factors that make
// the estimates below Tmin and above Tmax meet the fit.
//
// Every function here runs inside its own floating-point guard; a fault
// gives the value noted (-1, -9999, or Rho1 = -1 for the procedure).

#include "fluids/medconstdata.h"

#include <string>

namespace fluids {

inline constexpr int kFktTmin = 0;
inline constexpr int kFktTmax = 1;
inline constexpr int kFktCode = 2;
inline constexpr int kFktC1 = 3; // c_k is element kFktC1 + k - 1
inline constexpr int kFktLaenge = 15;
inline constexpr int kFktStetigUnten = 13; // vapour pressure: factor below Tmin
inline constexpr int kFktStetigOben = 14;  // vapour pressure: factor above Tmax

// The value of a function row at T: vapour pressure in bar, viscosity in
// mPa s, density in kg/m3, heat capacity in J/(mol K) (mode 0) or enthalpy
// in J/mol (mode 1, code 40 only). -1 when the row is empty, T <= 0,
// T < Tmin or T > Tmax, or the code gives nothing; -9999 after an
// arithmetic fault. The medium's constants come from `d`.
double EvaluateFitFunction(const TArrODub& row, const MedConstData& d, int mode, double T);

// The vapour pressure of a fitted row, continued below Tmin by Riedel (or
// Ambrose-Walton without Tb) and above Tmax up to Tc by Ambrose-Walton, each
// scaled to meet the fit; -1 outside.
double DBVapourPressure(const TArrODub& row, const MedConstData& d, double T);

// The medium's vapour pressure: its fitted row, else Ambrose-Walton below
// Tc; -1 above Tc.
double VapourPressureAt(const MedConstData& d, double T);

// The saturation temperature at p (bar) by secant steps in ln p over 1/T,
// started from the critical point and the record's (T, Pv); -1 above Pc,
// below 1e-9 bar or without convergence in 99 steps.
double SaturationTemperatureAt(const MedConstData& d, double p);

// Ideal-gas enthalpy relative to 298.15 K, J/mol: from the heat-capacity row,
// else from the formula's atoms; -9999 when neither gives one.
double IdealGasEnthalpy(const MedConstData& d, double T);

// The property procedure of database media and air.
void CalcDBMedium(MedConstData& d);

// The columns of a substance row that the engine reads.
struct DBStoffWerte {
    double M = 0;      // F1, g/mol
    double Pc = 0;     // F2, bar
    double Zc = 0;     // F3
    double Tc = 0;     // F4, K
    double Tb = 0;     // F5, K
    double Tm = 0;     // F6, K
    double Omega = 0;  // F7
    double Dipol = 0;  // F8, debye
    double RhoRef = 0; // F11, liquid density at TRef, kg/m3
    double TRef = 0;   // F12, K
    double VcCm3 = 0;  // F14, cm3/mol
    std::string Formel;
};

// Fills the record from a substance row and its function rows (empty when
// absent) and installs CalcDBMedium: the constants with Zc or Vc derived
// from each other, the limits of the viscosity and heat-capacity rows, the
// continuity factors of the vapour-pressure row and the liquid-density row
// from the reference density.
void DBMediumEinrichten(MedConstData& d, const DBStoffWerte& s, TArrODub pv, TArrODub eta, TArrODub cp);

// Air's built-in constants and heat-capacity row; installs CalcDBMedium.
void LuftEinrichten(MedConstData& d);

} // namespace fluids
