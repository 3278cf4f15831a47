#pragma once
// Noise after VDMA 24422 (1979): the empirical A-weighted level of a control
// valve for liquids and for gases and steam, with its correction term and
// the level addition by nominal size.

namespace calc::noise {

// 18 lg(p1 - pv) + 10 lg Kv - 5 lg rho + 40 (bar, m3/h, kg/m3).
double GrundpegelFluessig(double Kv, double p1, double pv, double rho);
// 18 lg(a/b).
double Druckverhaeltnisglied(double a, double b);
// 292 (a - b)^0.75 - (268 + 38 b)(a - b)^0.935.
double KavitationsgliedVDMA79(double a, double b);
// Class exponent X of the gas method by valve kind k and trim codes.
double KlassenexponentVDMA79(int k, int teilerCode, int z1, int z2, double dS, double DN);

struct Vdma79FluessigEingabe {
    int ventilart = 0;      // valve kind (0 on a repeat pass)
    int zustand = 0;        // flow-state code of the sizing
    double Kv = 0;          // m3/h
    double p1 = 0, p2 = 0, pv = 0;  // bar abs
    double rho = 0;         // kg/m3
    double xF = 0;
    double zuschlagA = 0;   // first argument of the nominal-size addition (0.0)
    double DN = 0;          // mm
    double xFz = 0;
};

// Writes KDN, then L and dL (dL is read on a repeat pass). Returns 0.
int GeraeuschFluessigVDMA79(const Vdma79FluessigEingabe& e, double* L, double* dL, double* KDN);

struct Vdma79GasEingabe {
    int ventilart = 0;      // valve kind (0 on a repeat pass)
    int teilerCode = 0;     // flow-divider code
    int z1 = 0;             // noise-reduction element of a rotary plug valve
    int z2 = 0;             // curve kind of a rotary valve
    double p1 = 0, p2 = 0;  // bar abs
    double T1 = 0;          // K
    double x = 0;           // (p1 - p2)/p1
    double dS = 0;          // seat bore, mm
    double DN = 0;          // mm
    double zuschlagA = 0;   // first argument of the nominal-size addition (0.0)
    double rhoN = 0;        // norm density, kg/m3
    double Kv = 0;          // m3/h
    double M1 = 0, M2 = 0;  // Mach numbers at the valve outlet and in the pipe
};

// Writes X and dL (when it computes dL), KDN, then L. Returns 0.
int GeraeuschGasVDMA79(const Vdma79GasEingabe& e, double* L, double* X, double* dL, double* KDN);

} // namespace calc::noise
