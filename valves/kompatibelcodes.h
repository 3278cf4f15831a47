#pragma once
// Calculation codes of the grid-based valves: what the texts of the valve
// grids become before every sizing pass, the default series and the bellows
// defaults that the actuator steps and the take-over of a chosen valve use.
//
// The functions work on plain values; the position window reads its grids
// into a KompatibelTexte and stores the KompatibelCodes back into its
// calculation inputs (the grid reading is the window's).

#include <QString>

namespace fields {
class TPositionsModell;
}

namespace valves {

// Series numbers (TForm1.BaureiheNr). The calculation library does not read
// them; the program compares them.
inline constexpr int kVQA = 1100;
inline constexpr int kVQB = 2200;

// The calculation-standard part of the medium code: "VDMA 79" 1, "VDMA 89"
// 2, the maker's standard ("KORDAN") 3, "DIN IEC" 4, anything else 0.
int StandardCode(const QString& rechenstandard);

// The medium code of a state of matter (0 liquid 10, 1 vapour 30, 2 gas 20)
// plus the standard code. False for any other state: the code stays.
bool MediumCode(int zustand, const QString& rechenstandard, int& code);

// Characteristic code: "lin" 1, "glp" and "az" 2, otherwise 0.
int KennlinieCode(const QString& kennlinieText);

// The flow-divider code of a divider text ("-", "I", "II", "III"):
// 0, 2, 9 and 4, or 5 for "III" when `dreiFuenf`. Any other text leaves the
// code as it was (returns false).
bool StroemungsteilerCode(const QString& teilerText, bool dreiFuenf, int& code);

// The valve-kind code of the self-operated and pipe designs, by design and
// actuator kind (code list BAUFA): "ROHM" 10 for roh_druck, roh_temp,
// roh_diffdruck and 11 for roh_volumen; "ROHF" 13, or 7 with roh_druck and
// a Kvs below 0.1; "R7450" and "HLKM" 1. Other combinations leave the code.
void SetzeVentilArtCode(const QString& ventilbauart, const QString& antriebBauform, double kvs, int& code);

// What the position window holds of a grid-based valve, as texts.
struct KompatibelTexte {
    QString Ventilbauart;       // design code
    QString Rechenstandard;     // calculation standard
    QString KennlinieText;      // characteristic identifier
    QString DNText, PNText;     // nominal size, rating
    QString RohrDN1Text, RohrDN2Text;
    QString StroemungsteilerText;
    QString KegelArt;           // plug kind ("pb", "vp")
    QString KvsText;
    QString FlussrichtungText;  // "FTO", "FTC", ...
    QString AntriebBauform;     // actuator kind identifier
    double MaxAustrittsgeschwindigkeit = 0; // outlet-velocity limit, liquid: display unit; else Mach
    int GeschwEinheit = 0;      // its unit index (maxw_ui)
    bool Mikroventil = false;
    int BaureiheNr = 0;
};

// The calculation inputs the codes fill. In-out: what a step does not set
// keeps the value passed in.
struct KompatibelCodes {
    int RechenMediumCode = 0;
    int KennlinieCode = 0;
    double RechenDN = 0, RechenPN = 0, RechenD1 = 0, RechenD2 = 0;
    int GeraeuschCode = 0; // flow-divider code
    int VentilArtCode = 0;
    int FTC = 0;
    double RechenGrenzGeschw = 0;
    double RechenZustand = 0;
    int DrehGeraeuschStufe = 0;
    int DrehKennlinienArt = 0;
    // Unit indexes of rated travel, seat bore and stem diameter (set to mm
    // by the self-operated designs).
    int EinheitHub = 0, EinheitSitz = 0, KdEinheit = 0;
};

// The grid-based valve's calculation inputs (SetzeDllWerte of TKompatibel
// and of the catalog valve). `position` gives the state of matter and the
// unit system for the velocity conversion. Designs other than "STD",
// "ROHF", "ROHM", "R7450" and "HLKM" only clear the two rotary codes.
void SetzeKompatibelDllWerte(fields::TPositionsModell& position, const KompatibelTexte& texte, KompatibelCodes& codes);

// Default series: VQB when PN > 50, DN > 250 or Kvs > 630; otherwise VQB when
// the type text contains the first two characters of VQB's number, else VQA.
int BaureiheVorgabe(const QString& pnText, const QString& dnText, const QString& kvsText, const QString& typtext);

// The travel class of the bellows rows: the smallest c >= 0 with
// 7.5 mm * 2^c >= travel, at most `letzterIndex`.
int HubKlasse(double hubMm, int letzterIndex);

// The travel (mm) that picks the bellows class. VQA: the rated travel. Any
// other series: by DN, DN >= 250 120 mm, >= 125 60 mm, >= 50 30 mm, >= 32
// 15 mm, smaller the rated travel (each DN range its own travel).
double BalgHub(int baureiheNr, double dn, double hubMm);

struct BalgWerte {
    double Flaeche = 0; // mm²
    double Kraft = 0;   // N
};

// Bellows area and force by micro valve, series, PN, DN and rated travel
// (mm): a micro valve 84 mm² / 34 N, 90 mm² / 44 N above PN 100; otherwise
// the row of the series and PN at the travel class.
BalgWerte BalgVorgabe(bool mikro, int baureiheNr, double pn, double dn, double hubMm);

// The same from the position's texts (PN and DN read as numbers).
BalgWerte SetzeBalgVorgabe(bool mikro, int baureiheNr, const QString& pnText, const QString& dnText, double hubMm);

} // namespace valves
