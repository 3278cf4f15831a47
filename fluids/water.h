#pragma once
// Water and steam after IAPWS-IF97 (regions 1 to 4 and B23) with the
// IAPS 1985 viscosity, as the medium engine uses them.
//
// Pressures in bar absolute, temperatures in K. None of these functions
// raises: a value that is not available comes back as -1 (densities, speed
// of sound, viscosity, saturation functions, isentropic exponent), -9e99
// (WaterEnthalpy, SatLiquidEnthalpy), -9999 (SatVapourEnthalpy) or -2
// (Region3Density when its iteration fails). A floating-point fault inside
// one of them gives the same value.

namespace fluids {

struct MedConstData;

inline constexpr double kNotAvailable = -1.0;
inline constexpr double kWaterEnthalpyNotAvailable = -9e99;
inline constexpr double kSatVapourEnthalpyNotAvailable = -9999.0;
inline constexpr double kRegion3DensityFailed = -2.0;

// The first three are computed together and kept for the last point (and
// floating-point environment) a thread asked for: the three of one point
// cost one computation.
double WaterDensity(double p, double T);     // kg/m3
double WaterEnthalpy(double p, double T);    // kJ/kg
double WaterSoundSpeed(double p, double T);  // m/s
double WaterViscosity(double p, double T);   // Pa s
double WaterKappa(double p, double T);       // isentropic exponent

double SaturationPressure(double T);         // bar
double SaturationTemperature(double p);      // K
double B23Pressure(double T);                // bar

double SatLiquidDensity(double p);           // kg/m3
double SatVapourDensity(double p);           // kg/m3
double SatLiquidEnthalpy(double p);          // kJ/kg
double SatVapourEnthalpy(double p);          // kJ/kg

double Region3Density(double p, double T);   // kg/m3

// The properties of one point (p, T) computed together: under one
// floating-point guard, from one evaluation of the region's equation and, in
// region 3, one density iteration. Each member is what the function of the
// same name returns, its not-available value included.
struct WaterState {
    double density;    // WaterDensity
    double enthalpy;   // WaterEnthalpy
    double soundSpeed; // WaterSoundSpeed
    double viscosity;  // WaterViscosity
    double kappa;      // WaterKappa
};
WaterState WaterStateAt(double p, double T);

// IAPS 1985 viscosity from density and temperature, in Pa s; no critical
// enhancement. Beneath WaterViscosity.
double IapsViscosity(double rho, double T);

// Whether a point lies inside the range the formulation here covers
// (regions 1 to 4: 0 < p <= 1000 bar, 273.15 K <= T <= 1073.15 K). The
// functions above give "not available" for most properties outside it, but
// not for all (the vapour pressure depends on T alone); a caller that shows
// the properties of a point asks here first.
bool WaterInRange(double p, double T);
// That range's ends: the pressure in bar(a), the temperatures in K.
inline constexpr double kWasserDruckHoechstens = 1000.0;
inline constexpr double kWasserTemperaturMindestens = 273.15;
inline constexpr double kWasserTemperaturHoechstens = 1073.15;

// The property procedure of water and steam (medium numbers 0, 1, 419, 439
// and 904).
void CalcWater(MedConstData& d);

} // namespace fluids
