#pragma once
// Selecting a medium: the medium a record names loaded into a record the
// caller owns (a position's calculation cells, the media window), with its
// property procedure installed.
//
// Calling order for one operating case: SelectMediumIfChanged,
// ReadOperatingCase, MedCalcProc, WriteMediumResults (mediumposition.h) on
// one record. Records of different media keep theirs side by side; the
// media of the external library share the one library loaded at a time,
// which a record's procedure loads again when another medium's is loaded.

#include "fluids/medconstdata.h"

#include <QString>

#include <cstdint>

namespace medien {

// Resets the record and selects the medium: water and steam, air, database,
// library or user medium by its number (the name selects the file of library
// and user media). Always leaves a procedure installed. When no source
// serves the medium, or its files are missing or damaged, the record keeps
// CalcNothing and SprachTexte entry 1100 is shown once (followed by what
// failed, when known); database numbers below 400 or without a database row
// select nothing without a message. Raises nothing.
void SelectMedium(fluids::MedConstData& d, const QString& name, int nummer);

// SelectMedium unless the record already holds exactly this name (with
// regard to case) and number, loaded since the media files last changed.
void SelectMediumIfChanged(fluids::MedConstData& d, const QString& name, int nummer);

// A medium's file was written (the media window saved a user medium):
// every record selects its medium anew at its next SelectMediumIfChanged.
void MedienGeaendert();
// The state of the media files a record loaded now is marked with
// (MedConstData::Ladestand).
std::uint64_t Medienstand();

// Runs the record's procedure (nothing when none is installed).
void MedCalcProc(fluids::MedConstData& d);

} // namespace medien
