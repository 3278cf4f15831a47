#pragma once
// What a field number means is data: one row per field number in table
// FeldProp of the reference database (row position = field number), loaded
// at start into FeldPropListe; beside it one take-over choice per field
// number (NieImmerListe). The field numbers the program uses are named in
// fields/feldnummern.h.
//
// Columns of FeldProp by position: 0 the field number (not read), 1 the key
// ("section\ident", optionally ";" and the key of the unit entry), 2 and 3
// name and kind of the field (not read), 4 the own-list source, 5 the list
// reference (1 to 29 a code list, 1001 and above unit list value - 1000,
// anything else the own list), 6 caption text, 7 name text, 8 the unit
// quantity (not read), 9 hint text (0 none), 10 help context, 11 flags.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace fields {

// The most rows FeldProp may hold (field numbers 0 to 319).
inline constexpr int kFeldPropMaxZeilen = 320;

// Static flags of a field property (the low 16 bits are copied into every
// field object).
inline constexpr std::int32_t kFlagNoSiAnsi = 0x0002;     // unit list not reordered in US units
inline constexpr std::int32_t kFlagWertUndText = 0x0004;  // text under the key, index under key + "_v"
inline constexpr std::int32_t kFlagEinheitSpalte = 0x0008;// a unit column in the project view
inline constexpr std::int32_t kFlagProFall = 0x0010;      // one entry per operating case
inline constexpr std::int32_t kFlagGruppeEnde = 0x0020;   // closes a framed group in the popup editor
inline constexpr std::int32_t kFlagNurLesen = 0x0040;     // read-only
inline constexpr std::int32_t kFlagNumerisch = 0x0080;    // numeric: the editor filters keys
inline constexpr std::int32_t kFlagZustand = 0x1000;      // unit list depends on the state of matter
inline constexpr std::int32_t kFlagZusatzText = 0x2000;   // an extra text column

struct TFeldProp {
    QString Schluessel;         // column 1
    QString Eigenlistenquelle;  // column 4
    QStringList Eigenliste;     // filled by the language loader
    std::int32_t Listenbezug = 0;  // column 5
    std::int32_t Beschriftung = 0; // column 6
    std::int32_t Namenstext = 0;   // column 7
    std::int32_t Hinweistext = 0;  // column 9
    std::int32_t Hilfekontext = 0; // column 10
    std::int32_t Flags = 0;        // column 11
};

// Take-over choice of a field (see the field objects): never, after a
// message, always, or the mode of one of five categories.
enum TNieImmer : std::uint8_t {
    nix = 0,
    nieNie = 1,
    nachMeldung = 2,
    immerimmer = 3,
    wieVuA = 4,
    wiesVent = 5,
    wieFakt = 6,
    wieRohr = 7,
    wieMed = 8,
};

extern std::vector<TFeldProp> FeldPropListe;
extern std::vector<TNieImmer> NieImmerListe;

// The properties of field number `n`, null for 0 and past the table.
const TFeldProp* FeldPropVon(int n);
// The field's key up to its first ";" (without its unit entry); empty for
// a number without properties.
QString FeldSchluessel(int n);
// The key of the unit that goes with a field's value: the part of its key
// after the ";", else the value's key followed by "_ui".
QString EinheitSchluessel(const TFeldProp& p);

// Loads table FeldProp: one record per row in table order, a column that
// cannot be read gives an empty text or 0; NieImmerListe gets the same
// length, all `nix`. A table of more than 320 rows is an error: the first
// 320 rows are kept and a message says so. A database error is reported
// (DAOFehlerMelden) and ends loading with the rows read so far. Without a
// reference database both lists end up empty.
void FeldPropLaden();

} // namespace fields
