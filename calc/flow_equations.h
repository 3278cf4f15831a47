#pragma once
// Flow equations and correction factors of control-valve sizing, in the
// library's units: Kv in m3/h, pressures in bar absolute, volume flow in
// m3/h, mass flow in kg/h, density in kg/m3, kinematic viscosity in mm2/s,
// diameters in mm. Constants of that unit system: 0.0016 (N2), 70700 (N4),
// 0.0018 (N5), sqrt(1000) (N6) and the reference density 1000 kg/m3.
//
// Where these formulas differ from IEC 60534-2-1 (the caps of C/d2 in the
// Reynolds factor, the threshold 0.0137, the piping factor variant that
// looks at choked flow) they are the ones the program has always used.
//
// Every function is pure. None guards its arithmetic: a zero density,
// pressure drop or viscosity divides by zero, a negative Kv or FL has no
// square root, and under a caller with floating-point traps enabled the
// fault leaves the function as an exception.

namespace calc {

// Liquid: required Kv (m3/h) for Q (m3/h), rho (kg/m3), dp (bar).
double KvFluessig(double Q_m3h, double rho_kgm3, double dp_bar, double Fp, double FR);
// Liquid: volume flow (m3/h) that Kv C passes at dp (bar).
double DurchflussFluessig(double rho_kgm3, double dp_bar, double Fp, double FR, double C_m3h);
// Gas and steam: required Kv (m3/h) for W (kg/h) at the ratio x = dp/p1.
double KvGas(double W_kgh, double rho1_kgm3, double x, double Fp, double FR, double Y, double p1_bar);
// Gas and steam: mass flow (kg/h) that Kv C passes at the ratio x.
double MassenstromGas(double rho1_kgm3, double x, double Fp, double FR, double C_m3h, double Y,
                      double p1_bar);
// Outlet pressure (bar) for W (kg/h) through Kv C: p1 - (W/(C Fp FR Y))^2/(1000 rho).
// Liquids pass Y = 1; gases rho = rho1 (so that x p1 = dp).
double P2AusDurchfluss(double C_m3h, double W_kgh, double p1_bar, double rho_kgm3, double Fp, double FR,
                       double Y);
// Inlet pressure (bar) for W (kg/h) through Kv C: p2 + (W/(C Fp FR Y))^2/(1000 rho).
double P1AusDurchfluss(double C_m3h, double W_kgh, double p2_bar, double rho_kgm3, double Fp, double FR,
                       double Y);

// Liquid critical pressure ratio factor FF = 0.96 - 0.28 sqrt(pv/pc).
double FFFaktor(double pv_bar, double pc_bar);

// Loss and Bernoulli coefficients of the reducers from the valve size d and
// the pipe diameters D1 (inlet) and D2 (outlet), all in mm.
struct Formstuecke {
    double zeta1 = 0;   // 0.5 (1 - (d/D1)^2)^2
    double zeta2 = 0;   // 1.0 (1 - (d/D2)^2)^2
    double zetaB1 = 0;  // 1 - (d/D1)^4
    double zetaB2 = 0;  // 1 - (d/D2)^4
    double summe() const { return zeta1 + zeta2 + zetaB1 - zetaB2; }
};
Formstuecke FormstueckBeiwerte(double d_mm, double D1_mm, double D2_mm);

// Variants of the piping geometry factor.
enum RohrgeometrieVariante : int {
    RohrgeometrieEinfach = 0,     // 1/sqrt(1 + A), the plain factor
    RohrgeometrieVerblockung = 1, // the turbulent form that looks at choked flow
};

// Passed for the vapour pressure to RohrgeometrieFaktor, it selects the
// gas form of the choked variant.
inline constexpr double RohrgeometrieGas = -1.0;

// Piping geometry factor Fp of the valve between reducers, pressures in bar.
// Liquids pass their vapour pressure pv, FF and FL (Y is not read); gases
// pass RohrgeometrieGas in place of pv, Fgamma in place of FF, xT in place
// of FL, and Y. Only the variant RohrgeometrieVerblockung reads the
// pressures and factors. Gives -1.0 where that form has no real value.
double RohrgeometrieFaktor(double C_m3h, double d_mm, double D1_mm, double D2_mm, double p1_bar, double p2_bar,
                           double pvOderGas_bar, double FFOderFgamma, double FLOderXT, double Y, int variante);

// Liquid pressure recovery factor with attached fittings, FLP.
double FLPFaktor(double C_m3h, double d_mm, double D1_mm, double D2_mm, double FL);

// Pressure differential ratio factor with attached fittings, xTP.
double XTPFaktor(double d_mm, double D1_mm, double C_m3h, double xT, double Fp);

// Flow range from the Reynolds factor.
enum Reynoldsbereich : int { Laminar = 0, Uebergang = 1, Turbulent = 2 };

struct ReynoldsErgebnis {
    double Rev = 0;    // valve Reynolds number
    double FR = 1;     // Reynolds-number factor
    int bereich = Turbulent;
};

// Valve Reynolds number Rev for Q (m3/h) through Kv C with viscosity nu (mm2/s).
double ReynoldsZahl(double d_mm, double Q_m3h, double C_m3h, double nu_mm2s, double Fd, double FL);
// n of the laminar factor from C/d2, with the cap of C/d2 by valve kind.
double ReynoldsN(int Ventilart, double d_mm, double C_m3h);
// FR and flow range from Rev and n; Kvs <= 0.1 m3/h marks a micro-flow valve.
ReynoldsErgebnis ReynoldsFaktorAusZahl(double Rev, double n, double FL, double Kvs_m3h);

// Rev, FR and the flow range. Rev goes into the cell Reynoldszahl before
// anything else is computed, so that it stays there when a later step of
// the factor faults.
ReynoldsErgebnis ReynoldsFaktor(int Ventilart, double d_mm, double Q_m3h, double C_m3h, double Kvs_m3h,
                                double nu_mm2s, double Fd, double FL, double& Reynoldszahl);

// Expansion factor Y and ratio of specific heats factor Fgamma = kappa/1.4.
// klasse: 2 for the gas form; the iterations pass the flow range in its
// place. Fgamma is written only where the gas or micro-flow form is used.
void ExpansionsfaktorBerechnen(int klasse, double x, double xT, double kappa, double Kvs_m3h, double Rev,
                               double& Fgamma, double& Y);

} // namespace calc
