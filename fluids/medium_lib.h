#pragma once
// Media of an external fluid-property library: one shared library per fluid,
// each exporting the same functions of temperature T (K), pressure P (MPa)
// and density D (kg/m3), every argument passed by pointer, every result a
// double.

#include <string>

namespace fluids {

struct MedConstData;

using LibFunktion1 = double (*)(double*);
using LibFunktion2 = double (*)(double*, double*);

// The exports the engine binds. DVOT, DLOT, POTD, CPOTP and CVOTP are bound
// when present but never called; PSATOT may be missing (the medium is then
// taken as supercritical); every other one is required.
struct LibFunktionen {
    LibFunktion1 PCRIT = nullptr;  // critical pressure, MPa (one dummy argument)
    LibFunktion1 TCRIT = nullptr;  // critical temperature, K
    LibFunktion1 DCRIT = nullptr;  // critical density, kg/m3
    void* DVOT = nullptr;
    void* DLOT = nullptr;
    LibFunktion1 PSATOT = nullptr; // saturation pressure at T, MPa
    LibFunktion1 TSATOP = nullptr; // saturation temperature at P, K
    LibFunktion2 VISOTP = nullptr; // dynamic viscosity, Pa s
    LibFunktion2 HOTP = nullptr;   // specific enthalpy, kJ/kg
    LibFunktion2 WOTP = nullptr;   // speed of sound, m/s
    LibFunktion2 DOTP = nullptr;   // density, kg/m3
    void* POTD = nullptr;
    LibFunktion2 CPOTP = nullptr;
    LibFunktion2 CVOTP = nullptr;
};

// The export names in the order above, and whether each is required.
struct LibExport {
    const char* name;
    bool erforderlich;
};
inline constexpr LibExport kLibExporte[14] = {
    {"PCRIT", true}, {"TCRIT", true},   {"DCRIT", true}, {"DVOT", false}, {"DLOT", false},
    {"PSATOT", false}, {"TSATOP", true}, {"VISOTP", true}, {"HOTP", true}, {"WOTP", true},
    {"DOTP", true},  {"POTD", false},  {"CPOTP", false}, {"CVOTP", false},
};

// The functions of the loaded library (nullptr: none loaded) and the medium
// they belong to, set by the loader; not owned. Functions installed without
// a medium's name serve every record.
void SetzeLibFunktionen(const LibFunktionen* funktionen, const std::string& medium = {});
const LibFunktionen* GeladeneLibFunktionen();
// What CalcDllMedium calls when no library, or another medium's, is loaded:
// the loader, which installs the functions of the record's medium and
// returns whether it succeeded.
using LibNachlader = bool (*)(MedConstData&);
void SetzeLibNachlader(LibNachlader lader);
// The functions of the record's medium: the loaded ones when they are its,
// else loaded again through the loader; nullptr when that fails. Records of
// two library media computed in turn each get their own library's values.
const LibFunktionen* LibFunktionenFuer(MedConstData& d);

// The constants from the loaded library: Tc, Pc, M (from the ideal gas at
// 3 Tc and 1 Pa, rounded to 3 decimals), Vc and Zc; installs CalcDllMedium.
// False when a value faults or is not finite.
bool LibKonstantenSetzen(MedConstData& d, const LibFunktionen& f);

// The property procedure of library media. A fault or an exception inside
// the library, or a result that is not a number, sets Rho1 := -9999.
void CalcDllMedium(MedConstData& d);

} // namespace fluids
