#pragma once
// The medium data sheet: density, vapour and critical pressure, isentropic
// exponent, compressibility and viscosity of the three operating cases, the
// rows chosen by the state of matter.

namespace editors {

class TPositionsfenster;

// Shows case `fall` of the position's medium grid in the position's open
// medium data sheet (nothing when none is open).
void MediumblattAktualisieren(TPositionsfenster& form, int fall);

// Registers the medium data sheet's factory (EditorArt::Medium).
void RegistriereMediumblatt();

} // namespace editors
