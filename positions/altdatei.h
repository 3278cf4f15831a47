#pragma once
// The oldest position files: a plain text of 359 lines in 17 blocks and a
// two-line tail, one value per line and no keys, so a value is known only
// by its line. Files without version keys land here.
//
// Reading follows the rules of the Pascal text files it was written for
// (lines end with CR LF, LF or a lone CR): a text line gives its first 40
// characters; a number read passes over blanks, control characters and
// line ends, takes one token (at most 32 characters for an integer, 64 for
// a real) and passes over the rest of its line, so an empty line where a
// number stands shifts every later value; past the end of the file every
// read gives an empty text or 0. A token that is no number fails the read.
//
// Writing refuses pressure units the format cannot store (as format 2.5),
// then writes the whole text into a temporary file and renames it over the
// old one: a failure leaves the old file, the position unsaved and no
// export.

#include <QString>

class QByteArray;

namespace positions {

class Position;

// The format version a position read from such a file keeps: every later
// save asks again which format to write.
inline constexpr char kAltDateiversion[] = "2.0-2.4";

struct AltLadeErgebnis {
    bool geladen = false;
    // No such file: nothing was read; the caller sets up a new position
    // and saves it under that name.
    bool dateiFehlt = false;
    QString meldung; // why not, for the load-error message box
};

// Whether a text without version keys is such a file: it opens with the
// first block's separator line and the second block begins with its own, as
// every writer of the format wrote them. The reader alone takes any text
// (past the end every read gives an empty text or 0), so an empty file, an
// INI file without version keys or stray bytes would read as an empty
// position; whoever chooses the reader for a file asks this first.
bool IstAltText(QStringView text);

// Reads the file `datei` into a fresh record; the format version is left
// as the caller set it (kAltDateiversion). A read that fails (a number
// line without a number, a file that cannot be read, more than 16 MiB)
// gives the load-error message with the file name. A valve-kind text the
// position does not offer takes the first kind and is named in a warning
// (through the message-dialog service).
AltLadeErgebnis AltPositionDateiLaden(Position& position, const QString& datei);
// The same over the file's bytes (`datei` names it in messages).
AltLadeErgebnis AltPositionTextLaden(Position& position, const QByteArray& bytes, const QString& datei);

// True when the position holds a pressure unit the format cannot store.
bool AltFormatVerweigert(const Position& position);

struct AltSpeicherErgebnis {
    bool geschrieben = false;
    // Refused for its pressure units: nothing written, `meldung` the
    // message of the refusal.
    bool verweigert = false;
    QString meldung;
};
// Writes the position into `datei`, marks it saved and runs the exports
// after saving; refuses or fails as said above.
AltSpeicherErgebnis AltPositionDateiSpeichern(Position& position, const QString& datei);
// The file's bytes (CP1252, CR LF) as the writer writes them; the refusal
// is not checked here.
QByteArray AltPositionText(const Position& position);

// A real as the format writes it: 23 characters, a blank or "-", one digit,
// ".", 14 digits, "E", the exponent's sign and four digits, rounded to 15
// significant digits (1.2 is " 1.20000000000000E+0000").
QString AltZahlText(double wert);

// Whether the read of a gas named "Luft" with its viscosity in a kinematic
// unit converts the viscosity (DichteUmrechnen).
bool LuftViskositaetUmrechnen(const Position& position);
// The viscosity of air read in a kinematic unit, from normal to operating
// density: per case with viscosity and density, nu *= rhoN / rhoB; the new
// value shown in the medium table.
void DichteUmrechnen(Position& position);

} // namespace positions
