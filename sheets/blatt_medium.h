#pragma once
// The medium data sheet: density, vapour and critical pressure, isentropic
// exponent, compressibility and viscosity of the three operating cases, the
// rows chosen by the state of matter.

namespace sheets {

// Registers the medium data sheet's factory (EditorArt::Medium).
void RegistriereMediumblatt();

} // namespace sheets
