#pragma once
// User media: a table of measured or calculated states, interpolated.
//
// The record's liquid table (FlT, FlP, FlRho, FlEta, FlH, FlPv) holds the
// liquid rows and the saturation points, its gas table (GasT, GasP, GasRho,
// GasGamma, GasEta, GasH) the other rows. A table entry of 0 stands for no
// value and is skipped by every interpolation.

#include "fluids/medconstdata.h"

#include <utility>
#include <vector>

namespace fluids {

// One row of a user medium's file; 0 where the file gives no value.
struct BenutzerZeile {
    double T = 0;   // K
    double P = 0;   // bar absolute
    int Phase = 0;  // 1 liquid, anything else vapour or gas
    double Pv = 0;  // bar
    double Rho = 0; // kg/m3
    double DynVisc = 0; // mPa s
    double Gamma = 0;
    double H = 0;   // kJ/kg
};

// The item of the editor's mode group stored as Approx: 0 interpolates only
// inside the tables, 1 and 2 also extrapolate beyond their ends.
inline constexpr int kApproxInterpolation = 0;
inline constexpr int kApproxExtrapolation = 1;
inline constexpr int kApproxApproximation = 2;

// FindBracket modes: 0 inside the table only, 2 with linear extrapolation
// from the two nearest valid rows.
inline constexpr int kNurInnen = 0;
inline constexpr int kExtrapolieren = 2;
int BracketModus(int approx);

// The two rows to interpolate between at x; a row is valid when its y is not
// 0. {-1, -1} when there are none.
std::pair<int, int> FindBracket(const std::vector<double>& xs, const std::vector<double>& ys, int mode, double x);

// Fills the two tables of the record from the file's rows (in any order) and
// installs CalcUserMedium; the constants are set by the loader.
void BenutzerTabellenAufbauen(MedConstData& d, std::vector<BenutzerZeile> zeilen);

// The property procedure of user media.
void CalcUserMedium(MedConstData& d);

} // namespace fluids
