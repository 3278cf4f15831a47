#pragma once
// What the position file format 3.5 fixes without a window: the version
// keys and which reader a version takes, the key tables of the noise
// printout and of the third result section, the sibling program's raw text
// and the values of a position that only the file keeps (codes, friction,
// actuator and noise printout values).

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace positions {

inline constexpr char kDateiformat[] = "3.5";
inline constexpr char kProgrammversion[] = "4.70";
// Larger files are no position files: refused before they are read.
inline constexpr qint64 kMaxDateigroesse = 16 * 1024 * 1024;

// The reader a file takes by its version keys.
enum class Leser {
    Pos35,     // this format (also "3.06" files of any version)
    Pos25,     // format 2.5
    Altformat, // the line-based legacy text ("2.0-2.4" files)
    Unbekannt, // no reader: the unrecognised-version message
};
// `dateiversion` is the fileformat_version, or the older version key, or
// "2.0-2.4" when the file has neither; a project-table row reads legacy
// rows through its INI view with this format's reader.
Leser LeserFuerVersion(const QString& dateiversion, const QString& programmversion, bool projektzeile);

// What the older INI format 2.5 does otherwise than this one, as data: the
// writer and the reader of both walk the same keys and ask these rules.
struct Formatregeln {
    const char* dateiformat;   // program\fileformat_version as written
    bool aufgerufenVon;        // program\called_by is written
    // The six pressure unit keys hold the older three-entry numbering (a
    // position whose units have none is refused); reading converts them
    // back and the position goes on in this format.
    bool druckEinheitenAlt;
    // The writer marks the position saved (and runs the exports of a file)
    // whether or not its caller asks for that step.
    bool stetsNachSpeichern;
    bool ergebnisseLoeschen; // reading zeroes the per-case results before it reads them
    bool luftUmrechnen;      // reading converts the kinematic viscosity of air
};
inline constexpr char kDateiformat25[] = "2.5";
// The rules a reader takes: format 2.5 for Leser::Pos25, this format for
// every other (the 3.5 reader also reads project rows of legacy texts).
const Formatregeln& RegelnFuer(Leser leser);

// The older numbering of a pressure unit position: 0 -> 0, 2 -> 1, 4 -> 2
// (4, the pressure drop, is offered for the outlet pressure only). Only
// these three have one; callers check with HatEinheitIndexAlt first.
int EinheitIndexAlt(int einheit);
bool HatEinheitIndexAlt(int einheit, bool auslassdruck);
// A pressure unit read in the older numbering: 1 -> 2 and 2 -> 4, except in
// files of the program versions that already stored current positions
// ("3.01", "3.02", "3.05", "3.06"); any other value stays.
int VersionAnpassen(const QString& programmversion, int einheit);

// The noise printout: the fourteen per-case stems and the ten octave bands.
inline constexpr int kSchallStaemme = 14;
inline constexpr std::array<const char*, kSchallStaemme> kSchallStamm{
    "fp",      "fr",      "rev",    "uvc_mavc", "etaa",     "regimet",   "peakf",
    "x",       "slpi89",  "slpa1m89", "sdpadin", "slpidin", "slpa1mdin", "yexp"};
inline constexpr int kRegimetIndex = 5;
inline constexpr int kXIndex = 7;
inline constexpr int kBaender = 10;
inline constexpr std::array<int, kBaender> kBand{31, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
// The per-case values W1 to W13 of the noise sheet, kept after the bands.
inline constexpr int kWWerte = 13;

// The shared value a noise result key of the third result section feeds.
enum class Ergebnis3Wert { Zy, Term1, Term2, Delta };
struct Ergebnis3Schluessel {
    const char* stamm; // "zy", "f1", ... (the key is stamm + "_" + case)
    int zeile;         // row of ergebnis3grid
    Ergebnis3Wert wert;
};
// The keys of results_3 for a state of matter and calculation standard, in
// file order within a case; none without a state.
std::vector<Ergebnis3Schluessel> Ergebnis3Schluesselliste(int zustand, const QString& rechenstandard);

// The sibling program's sections of a file's text: from the first line
// that is the header "[Pellomar]" or "[preferences_additional]" (any
// letter case, blanks around allowed) to the end; empty when there is none.
QString SchwesterTextSuchen(const QString& dateitext);

// The values of a position that live only in its file and its data
// sheets' calculation inputs.
struct Dateiwerte {
    // Stored codes behind the valve sheets' texts (keys *_v).
    QString series_v, type_v, dn_v, pn_v, bodymat_v, noisred_v, kvs_v, charact_v, fdirection_v;
    QString packing_v, sealing_v, balanced_v, leakage_v, bonnet_v, innermat_v;
    // The third valve code of the line-based legacy text, which no INI
    // format has a key for: kept so that the text is written back with it.
    QString zusatzcode_v;
    bool sorAct = true; // actuator choice of the "ROHF" pipe sheet
    double sd = 0;      // venda2grid row 0 (unit kd_ui)
    std::array<double, 3> reibung{}; // f1 .. f3 of the second valve sheet
    // Pipe.
    QString schedule, dn1_v, dn2_v;
    // Actuator sheet.
    double p1max = 0, p2min = 0, t1max = 0, membranflaeche = 0, benchras = 0, benchrae = 0, supply = 0;
    QString antriebTyp_v, failsafe_v;
    // Actuator results: ergebnis4grid rows 0-4, then ergebnis5grid rows 0-4.
    std::array<double, 10> antriebErgebnis{};
    // Noise printout per case (index case - 1).
    std::array<std::array<double, kSchallStaemme>, 3> schall{};
    std::array<std::array<double, 3>, kBaender> lwi{}, lwa{};
    std::array<std::array<double, 3>, kWWerte> w{};
};

} // namespace positions
