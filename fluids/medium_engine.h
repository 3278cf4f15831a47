#pragma once
// The parts of the medium engine that do not depend on where a medium's data
// come from: the empty property procedure, which source serves a medium
// number, and the observer that the media window installs to see what the
// loaders and procedures report about the selected medium.

#include <string>

namespace fluids {

struct MedConstData;

// The empty property procedure: leaves every property as it is (0 after a
// selection).
void CalcNothing(MedConstData& d);

enum class MediumQuelle {
    Wasser,     // water and steam: 0, 1, 419, 439, 904
    Luft,       // 2
    Datenbank,  // every other number below 10000 (only 400 and up can be found)
    Bibliothek, // external fluid-property library: 89001 to 90000
    Benutzer,   // user medium: 90001 to 90008
    Keine,      // no source (10000 to 89000, 90009 and up)
};

// The source that serves a medium number, tested in the selection's order.
MediumQuelle QuelleVonNummer(int nummer);

// Reports meant for the media window. The callbacks never run inside a
// floating-point guard, so an implementation may touch widgets.
class MediumBeobachter {
public:
    virtual ~MediumBeobachter() = default;
    // The property numbers of the fitted functions a database medium brought
    // (" 52 30 40"); empty when the selection starts.
    virtual void FunktionenGeladen(const std::string& text) { (void)text; }
    // The flashing values of a database medium disagree with Clapeyron's
    // heat of vaporisation: the check text with the ratio.
    virtual void FlashdatenPruefen(const std::string& text) { (void)text; }
};

// Installs the observer (nullptr: none); not owned.
void SetzeMediumBeobachter(MediumBeobachter* beobachter);
MediumBeobachter* AktuellerMediumBeobachter();

} // namespace fluids
