#pragma once
// The state of one run over one position record: whether it is being read
// or prepared, which takeover category its next walk refreshes, the
// snapshot its rebuilt valve object takes its values from, and whether a
// language switch only relabels it. Each record carries its own, so that
// reading, sizing or relabelling one record leaves every other as it was.

#include <cstdint>

namespace platform {
class IniFile;
}

namespace fields {

struct Laufkontext {
    // True while the position is read or prepared: its setters, its valve
    // model and the readers then skip user questions, snapshots,
    // recalculations and change marking.
    bool WirdGeladen = false;
    // True while a position file or a project is read into it (the
    // position readers and the project window's creation hold it with the
    // scoped LeseModus of positionmodel.h): its new unit fields then do not
    // take their unit from the snapshot.
    bool LeseModus = false;
    // When not 0, a walk with HoleVentAntImmerChange refreshes only the
    // fields of this category (4 to 8); the status indicators set it before
    // their walk, the valve constructor and the sizing driver reset it to 0.
    std::uint8_t Uebernahmekategorie = 0;
    // The snapshot of the position taken before its valve object is
    // rebuilt, as an INI view of one row (a cell is read as
    // ReadString(section, ident)); set by whoever keeps the scratch row (the
    // main window for its windows), null when there is none. Not owned.
    platform::IniFile* Zwischenspeicher = nullptr;
    // Set while a language switch relabels the position: the valve factory
    // then only relabels.
    bool NurBeschriften = false;
};

} // namespace fields
