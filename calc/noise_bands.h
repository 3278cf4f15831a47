#pragma once
// The small kit that every noise method shares: the ten octave bands and the
// library's A-weighting, level formulas, pipe-wall helpers and corrections,
// the overall level at a distance and the Mach number at the outlet of a
// valve that is narrower than its outlet pipe. All pure functions.
//
// Units: frequencies in Hz, diameters and wall thicknesses in mm unless a
// function says otherwise, sound speeds in m/s, densities in kg/m3, levels
// in dB.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace calc::noise {

// Centre frequencies of the octave bands 31.5 Hz .. 16 kHz (index 0..9).
inline constexpr double kBandMitte[10] = {31.5, 63.0, 125.0, 250.0, 500.0,
                                          1000.0, 2000.0, 4000.0, 8000.0, 16000.0};
// The library's own A-weighting per band (not the published curve).
inline constexpr double kAGewicht[10] = {-40.0, -28.0, -18.0, -6.5, -3.2,
                                         0.0, 1.2, 1.0, -1.2, -5.0};
// Overall levels "over 500 Hz to 8 kHz" sum the bands 4..8, both included.
inline constexpr int kErstesSummenband = 4;
inline constexpr int kLetztesSummenband = 8;

void Oktavbaender(double (&f)[10]);
void AGewichte(double (&f)[10], double (&aw)[10]);

// lg(0.002 f) of band i's centre frequency f (the spectrum shape of
// several methods), computed once by the same function as at every call.
double LgBandFrequenz(int i);
// 10 (b + c lg a).
double Pegelformel(double a, double b, double c);
// Ring frequency of a pipe in Hz: cs / (pi D), D in mm.
double Ringfrequenz(double cs, double D);
// Jet diameter in m from FL (a) and Kv (b): 2 * 0.005^0.25 * sqrt(a b / (3600 pi)).
double Strahlmass(double a, double b);
// Level addition in dB by nominal size DN (mm); every caller passes a = 0.
double NennweitenZuschlag(double a, double DN);
// Default wall thickness in mm of a pipe of nominal size DN (mm).
double Wanddicke(double DN);
// Correction in dB of the pipe transmission loss in band k for pipe code
// 1 or 2 (other codes: 0), inside diameter Di and wall s in mm, insulation
// value x (normally 100).
double BandkorrekturRohr(int k, int rohrCode, double Di, double s, double x);
// Transmission loss per band of the pipe wall for a pipe length L (mm):
// ring frequency from cs and Di, wall cs, rhoS, s; medium sound speed c;
// rhoA is used when x >= 1, rhoB when x < 1; pipe code and insulation y
// select the band corrections.
void RohrdaempfungSpektrum(double L, double Di, double x, double cs, double rhoS, double s,
                           double c, double rhoA, double rhoB, int rohrCode, double y,
                           double (&out)[10]);
// Per-band terms that depend on one property of the pipe alone, which the
// program sizes over and over:
//   WandGas:       lg((0.2 fr / f)^3 + 5 f / fr)  (the maker's gas method)
//   WandFluessig:  lg((f / fr)^1.5 + fr / f)       (IEC liquid)
//   Grenzfrequenz: lg(fc / f)                      (the maker's gas spectrum)
// fr is the ring frequency (wall sound speed, inside diameter), fc the
// cut-off frequency of the medium in the pipe. Each thread keeps the terms
// of the last key of each kind, keyed on the key's bits. On a miss a band's
// term is computed when that band asks for it, by the same expression as
// without the store, so a fault happens where it would have happened. Only
// finite terms are kept, and only the bands that were asked (for one key
// always the same): for these expressions a finite result raised no
// exception that a guard traps, so a kept term served inside a guard is
// what computing it there gives.
enum class RohrGlied { WandGas, WandFluessig, Grenzfrequenz };
class RohrBandGlieder {
public:
    RohrBandGlieder(RohrGlied art, double schluessel);
    ~RohrBandGlieder();
    RohrBandGlieder(const RohrBandGlieder&) = delete;
    RohrBandGlieder& operator=(const RohrBandGlieder&) = delete;
    // The term of band i (0..9).
    double operator()(int i);

    struct Speicher;

private:
    double berechnen(int i) const;

    Speicher& s_;
    RohrGlied art_;
    double schluessel_;
    bool treffer_;
    unsigned erledigt_ = 0; // bands computed on a miss, one bit each
};

// Single terms of the pipe alone (its diameter, wall and wall material),
// kept per thread like the band terms above, one key per kind: the bits of
// the pipe values the term is computed from. On a miss the caller's
// expression is computed where the term is asked for, so a fault happens
// where it would have happened; only a finite term is kept, by the same
// reasoning as for the band terms.
//   LeitwertFluessig:  -10 - 10 lg(cs rhoS ts / (443.5 Di))  (IEC liquid)
//   AbstandFluessig:   -10 lg((Di + 2 ts + 2) / (Di + 2 ts))  (IEC liquid)
//   AbstandGas:         10 lg((Di + 2 ts + 2) / (Di + 2 ts))  (IEC gas)
//   UmfangGas:          10 lg(2 pi (Di + 2))                  (IEC gas)
//   AbstrahlGas:        10 lg(8000 / Di)                      (the maker's gas method)
//   UmfangEigenGas:     10 lg(2 pi (Di / 1000 + 2))           (the maker's gas method)
enum class RohrTerm { LeitwertFluessig, AbstandFluessig, AbstandGas, UmfangGas, AbstrahlGas, UmfangEigenGas };

struct RohrTermSpeicher {
    std::uint64_t schluessel[4] = {};
    bool gueltig = false;
    double wert = 0.0;
};
RohrTermSpeicher& rohrTermSpeicher(RohrTerm art);

// The term of kind art for the pipe values a..d (pass 0.0 for those the term
// does not take): kept, or f() computed and kept when finite.
template <class F>
double RohrTermWert(RohrTerm art, double a, double b, double c, double d, F&& f)
{
    RohrTermSpeicher& s = rohrTermSpeicher(art);
    const std::uint64_t k[4] = {std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b),
                                std::bit_cast<std::uint64_t>(c), std::bit_cast<std::uint64_t>(d)};
    if (s.gueltig && s.schluessel[0] == k[0] && s.schluessel[1] == k[1] && s.schluessel[2] == k[2]
        && s.schluessel[3] == k[3])
        return s.wert;
    const double w = f();
    s.gueltig = std::isfinite(w);
    if (s.gueltig) {
        std::copy(std::begin(k), std::end(k), std::begin(s.schluessel));
        s.wert = w;
    }
    return w;
}

// Sound pressure level at distance r (m) from a source of power Lw.
double FreifeldPegel(int mode, double d1, double T, double Lw, double r, double l);
// Radiation correction in dB between a medium (rho, c) in a pipe of
// diameter D (m) and the air (rho0, c0) at frequency f.
double Abstrahlkorrektur(double rho0, double c0, double rho, double c, double D, double f);
// Overall level at distance r (m) from the ten-band arrays A (inside) and
// B (outside); flag 0 sums the bands 500 Hz .. 8 kHz, any other all ten.
double GesamtpegelAbstand(int flag, double rho, double c, double D, double T, double r,
                          const double* A, const double* B);

// Energy sum 10 lg(10^(a/10) + 10^(b/10)).
double Energiesumme(double a, double b);
// 10 lg of the energy sum of the ten-band array v over the bands 500 Hz .. 8 kHz.
double SummenpegelSummenbaender(const double* v);

struct MachErweiterung {
    double M;   // corrected Mach number at the valve outlet
    double e2;  // 1.0, or 0.0 when the supersonic search found nothing
};
// Mach number at the outlet of a valve of size DN (mm) that opens into a
// pipe of inside diameter Di (mm): Mp the Mach number in the pipe, M0 the
// uncorrected Mach number at the valve outlet.
MachErweiterung MachAustrittErweiterung(double DN, double Di, double kappa, double Mp, double M0);

} // namespace calc::noise
