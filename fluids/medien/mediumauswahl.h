#pragma once
// The selected medium: the one record of the run, its selection and the
// property procedure installed in it.
//
// Calling order for one operating case: SelectMediumIfChanged,
// ReadOperatingCase, MedCalcProc, WriteMediumResults (mediumposition.h). One
// record, one thread: a caller finishes that sequence before another part
// selects a medium.

#include "fluids/medconstdata.h"

#include <QString>

namespace medien {

// The record of the run.
extern fluids::MedConstData MedKonst;

// Resets the record and selects the medium: water and steam, air, database,
// library or user medium by its number (the name selects the file of library
// and user media). Always leaves a procedure installed. When no source
// serves the medium, or its files are missing or damaged, the record keeps
// CalcNothing and SprachTexte entry 1100 is shown once (followed by what
// failed, when known); database numbers below 400 or without a database row
// select nothing without a message. Raises nothing.
void SelectMedium(const QString& name, int nummer);

// SelectMedium unless the record already holds exactly this name (with
// regard to case) and number.
void SelectMediumIfChanged(const QString& name, int nummer);

// Runs the record's procedure (nothing when none is installed).
void MedCalcProc(fluids::MedConstData& d);

} // namespace medien
