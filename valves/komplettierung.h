#pragma once
// Completing the valve the sizing chose for a grid-based position of the
// free catalog: nominal size, body material with its pressure rating, Kvs,
// series, plug kind, travel, seat, stem, trim defaults and friction values,
// each under the run's take-over modes (valves/uebernahme.h). Also the
// default friction values the actuator sizing reads, the body-material
// choice by pressure-temperature rating, the valve-kind code of the
// self-operated designs and the linear characteristic a small Kvs gets.
// Plain functions on the record; the position window shows what they write.

#include <QString>
#include <QStringList>

namespace positions {
class Position;
}

namespace valves {

// The name of a body material of code list WERKS by its number in the
// built-in material table; empty for a number the table lacks.
QString Werkstoffname(int nummer);

// The take-over of the chosen valve: the largest required Kv, then, for the
// free catalog, the data the design's selection implies (the standard valve
// "STD"; the self-operated designs "ROHF", "ROHM", "R7450", "HLKM"); for the
// catalog valve of the standard design what its article code leaves open
// (Kvs, series, plug, travel, seat, trim), never its size, rating and
// material.
void TakeOverSelectedValve(positions::Position& pos);

// Body material and pressure stage by rating: the current stage and
// material of the valve row when they hold the operating pressure at the
// operating temperature (and the material's mode is not "always"); else the
// first admissible material of the built-in trial order among `codes`
// (identifiers of code list WERKS), else the entered material at its first
// admissible stage. The result is taken under item 1 of the take-over
// modes; a material that no stage admits is reported at each call and the
// valve keeps its material and rating.
void ChooseBodyMaterial(positions::Position& pos, const QStringList& codes);

// The valve's default series (BaureiheVorgabe) from its PN, DN, Kvs and
// type text into the calculation cells.
void SetzeBaureiheVorgabe(positions::Position& pos);

// Default friction values of packing, seat sealing and balancing where none
// is given (a value <= 0 for packing and balancing, exactly 0 for the seat);
// a negative value becomes its magnitude. The defaults follow the series.
// Changed values are shown.
void SetzeReibwerteVorgabe(positions::Position& pos);

// The valve-kind code of the self-operated designs (kompatibelcodes.h) from
// the position's design, actuator kind and Kvs.
void SetzeVentilArtCode(positions::Position& pos);

// The sizing asked for a linear characteristic (code 1 or 3 back from the
// library): the grid valve's characteristic becomes "lin" and its row shows
// it.
void SetzeKennlinieLinear(positions::Position& pos);

} // namespace valves
