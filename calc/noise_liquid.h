#pragma once
// Liquid noise after VDMA 24422 (1989) and by the maker's own method. Both
// give the internal sound power, the band spectra inside (A) and outside the
// pipe, A-weighted (B), the A-weighted level 1 m from the pipe and the
// efficiency coefficients a, b of 10 lg eta = 10 (a + b lg(xF/xFz)).

namespace calc::noise {

// The band shape of the VDMA 89 spectrum: 10 lg(0.002 f) + 2.9 per band.
void SpektrumabzugFluessig(double (&v)[10]);

struct Stroemungspegel {
    double LWm;  // stream power level, dB re 1e-12 W
    double Uvc;  // velocity in the vena contracta, m/s
};
// Stream power level from the mass flow W (kg/h), pressures in bar and the
// density (kg/m3); FL = FLP/FP when 0 < FP <= 1.
Stroemungspegel StroemungspegelFluessig(double W, double p1, double p2, double rho, double FLP,
                                        double FF, double pv, double FP);
// a := -6.53 - 1.83 xFz and b := 0.3 unless a repeat pass (kind 0) passes
// coefficients with a != 0.
void WirkungsgradKoeffizienten(int k, double xFz, double& a, double& b);
// Distance term of a line source of length L (mm) around a pipe of D (mm).
double AbstandsmassLinie(double L, double D);

// Helpers of the maker's method.
// Jet power in W: 0.5 rho (pi/4) dj^2 U^3, dj in m.
double Strahlleistung(double rho, double dj, double U);
struct Strahl {
    double p2;  // outlet pressure, bar
    double U;   // jet velocity, m/s
    double P;   // jet power, W
};
Strahl Strahlzustand(double p1, double x, double FL, double FF, double pv, double rho, double dj);
// Cavitation number (p2 - pv) / (0.5 rho U^2), not below 0.001.
double Kavitationszahl(double p2, double pv, double rho, double U);
// Band shape normalised so that the bands 500 Hz .. 8 kHz sum to 0 dB.
void Spektralform(double q, double B, double C, double (&v)[10]);
void TurbulenzSpektrum(double St, double dj, double U, double (&v)[10]);
void KavitationsSpektrum(double St, double dj, double U, double G, double p2, double pv,
                         double rho, double V, double (&v)[10]);

// The caller's cells of the two methods.
struct FluessigZellen {
    double* a;           // efficiency coefficient a
    double* b;           // efficiency coefficient b
    double* dL;          // correction term, dB
    double* LpAe1m;      // A-weighted level 1 m from the pipe, dB(A)
    double* LWi;         // internal sound power level, dB
    double* LWA;         // A-weighted outside sound power 500 Hz .. 8 kHz, dB(A)
    double* etaDb;       // 10 lg eta, dB
    double* pegelAbstand; // overall level at distance r (flag 1 only), dB(A)
    double* geschw;      // VDMA 89: Uvc; own method: jet velocity Uj, m/s
    double* A;           // ten values
    double* B;           // ten values
};

struct FluessigEingabe {
    int ventilart = 0;    // VDMA 89: valve kind (0 on a repeat pass)
    int rohrCode = 0;     // pipe code of the band corrections
    int flag = 0;         // 1: overall level at distance r
    double T1 = 0;        // K
    double p1 = 0, p2 = 0, pv = 0;  // bar abs
    double rho = 0;       // inlet density, kg/m3
    double rho2 = 0;      // outlet density, kg/m3
    double c = 0;         // speed of sound in the liquid, m/s
    double xF = 0, xFz = 0;
    double FLP = 0, FF = 0, FP = 0;
    double FL = 0;        // VDMA 89: the valve's FL (flashing term)
    double Kv = 0;        // m3/h
    double W = 0;         // VDMA 89: mass flow, kg/h
    double Q = 0;         // own method: volume flow, m3/h
    double DN = 0;        // own method: nominal size, mm
    double cs = 0, rhoS = 0, Di = 0, s = 0;  // pipe wall: m/s, kg/m3, mm, mm
    double y = 0;         // insulation value
    double r = 0;         // distance for the overall level, m
};

// VDMA 89: reads a, b and dL from the cells (repeat pass), writes them back.
int GeraeuschFluessigVDMA89(const FluessigEingabe& e, const FluessigZellen& z);
// The maker's method: never reads a, b or dL.
int GeraeuschFluessigEigen(const FluessigEingabe& e, const FluessigZellen& z);

} // namespace calc::noise
