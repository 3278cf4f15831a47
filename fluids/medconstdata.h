#pragma once
// The medium record: the selected medium's constants, its property procedure
// and the properties that procedure computes for one operating point.
//
// Its owner keeps it while it computes with the medium (a position's
// calculation cells, the media window); selecting a medium resets it to a
// default-constructed record (everything 0 or empty) and installs the
// medium's procedure. Values a procedure cannot give are -1 (enthalpies
// -9999 or below); consumers take only values above 0.

#include <cstdint>
#include <string>
#include <vector>

namespace fluids {

using TArrODub = std::vector<double>;

struct MedConstData;
using MedCalcProcType = void (*)(MedConstData&);

struct MedConstData {
    MedCalcProcType MedCalcProc = nullptr;
    // 0 not determined, 1 liquid, 2 vapour, 3 supercritical
    std::uint8_t Zustand = 0;
    double T = 0;         // K
    double P1 = 0;        // bar absolute
    double P2 = 0;        // bar absolute
    double Rho2 = 0;      // kg/m3 at T, P2 (with flashing: saturated liquid at P2)
    double Rho1 = 0;      // kg/m3 at T, P1
    double RhoDampf2 = 0; // saturated vapour at P2, kg/m3
    double Ts2 = 0;       // saturation temperature at P2, K
    double Pv = 0;        // vapour pressure at T, bar
    double Ts1 = 0;       // saturation temperature at P1, K
    double Eta = 0;       // dynamic viscosity, mPa s
    double Kappa = 0;     // isentropic exponent
    double Z = 0;         // compressibility factor at T, P1
    double H = 0;         // specific enthalpy at T, P1, kJ/kg
    double HFl2 = 0;      // saturated liquid enthalpy at P2, kJ/kg
    double HDampf2 = 0;   // saturated vapour enthalpy at P2, kJ/kg
    double Xd2 = 0;       // vapour mass fraction after flashing to P2, percent
    std::int32_t MediumNummer = 0;
    std::int32_t Approx = 0; // extrapolation mode of a user medium
    // The state of the media files the record was loaded under (counted by
    // the selection); a later write of a medium's file makes it stale.
    std::uint64_t Ladestand = 0;
    std::string Name;
    std::string Formel; // chemical formula, empty when none is given
    double Pc = 0;      // bar
    double Tc = 0;      // K
    double Zc = 0;
    double Vc = 0;      // m3/mol
    double M = 0;       // g/mol
    double Omega = 0;
    double Tm = 0;      // melting temperature, K
    double Tb = 0;      // normal boiling temperature, K
    double Dipol = 0;   // debye
    // Liquid and saturation table of a user medium.
    TArrODub FlT, FlP, FlRho, FlEta, FlH, FlPv;
    // Gas table of a user medium.
    TArrODub GasT, GasP, GasRho, GasGamma, GasEta, GasH;
    // Fitted functions of a database medium.
    TArrODub FktPv, FktRho, FktEta, FktCp;
};

} // namespace fluids
