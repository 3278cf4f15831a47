#pragma once
// Constants shared by the computing code. Literals only: most of calc/
// includes this header.

#include <numbers>

namespace calc {

inline constexpr double kPi = std::numbers::pi;

// N6 of the gas flow equation in the library's units (Kv in m3/h, W in
// kg/h, p in bar, rho in kg/m3): sqrt(1000). Written out because a square
// root is no constant expression; the literal is the correctly rounded
// value, the same double as the root computed at run time.
inline constexpr double kN6 = 31.622776601683793;

// Reference density of the liquid flow equations, kg/m3: the relative
// density is rho / 1000, not rho over water at 15 C (999.1 kg/m3), so a
// liquid Kv comes out smaller by sqrt(999.1 / 1000) than with the latter.
inline constexpr double kDichteReferenz = 1000.0;

// 0 C in kelvin.
inline constexpr double kNullGradCelsius_K = 273.15;

// The library's own norm state, where it does not take the caller's:
// 0 C and 1.0132 bar. The atmosphere around an actuator is taken at the
// same pressure.
inline constexpr double kNormtemperatur_K = kNullGradCelsius_K;
inline constexpr double kNormdruck_bar = 1.0132;
inline constexpr double kNormdruck_Pa = 101320.0;
// Density of air at the norm state, kg/m3.
inline constexpr double kNormdichteLuft = 1.293;

} // namespace calc
