#pragma once
// The data-file container: one in-memory table (platform/datentabelle.h) per
// file, as a binary table packet, deflated as one zlib stream at the
// highest level, with marked and masked header words.
//
// Table packet (all numbers little-endian):
//   bytes 0-3   "TKDP"                      packet mark
//   bytes 4-5   1                           format version
//   bytes 6-7   0                           reserved
//   byte  8     0x1A                        end-of-text mark
//   byte  9     option bits, bit 0 set: texts are UTF-8 (kept by the
//               container as stored)
//   uint32 number of fields; per field: uint16 byte length and the UTF-8
//   name, uint8 field type (FeldTyp), uint32 size
//   uint32 number of rows; per row and field: uint8 1 (value) or 0 (Null),
//   then the value: texts as uint32 byte length and UTF-8; whole numbers
//   as int64; floating numbers (also currency, BCD, dates as days since
//   1899-12-30) as IEEE double; Booleans as one byte; binary values as
//   uint32 length and the bytes
//   nothing after the last row.
//
// Container file, made from the packet:
//   1. packet words 0 and 1 := the markers kPaketMarke0, kPaketMarke1;
//      words 2 and 3 := random numbers 0..65534 drawn anew for every file;
//      the low byte of word 4 := kPaketFlagge (its high byte keeps the
//      packet's option bits);
//   2. the whole packet deflated as one zlib stream at level 9;
//   3. stream word 0 (the zlib header) := kStromMarke; words 1 to 4 XOR
//      kStromMaske[0..3];
//   4. the file holds that, nothing before or after it.
// The reader undoes step 3 (zlib header 0x78 0xDA), inflates, and puts the
// packet's own fixed bytes back over bytes 0 to 8 without looking at the
// markers or the random words. A container is readable only with the values
// it was written with.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace platform {

class DatenTabelle;
struct FeldDefinition;

inline constexpr std::uint16_t kPaketMarke0 = 0xA7D3;
inline constexpr std::uint16_t kPaketMarke1 = 0x5E19;
inline constexpr std::uint8_t kPaketFlagge = 0xC4;
inline constexpr std::uint16_t kStromMarke = 0x3F8B;
inline constexpr std::array<std::uint16_t, 4> kStromMaske = {0x6A2D, 0xB915, 0x27E4, 0xD05C};

// A file that cannot be read or written as a container; the text names the
// file and what is wrong with it.
class DatenDateiFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the table's fields and rows with those of the container file;
// on failure the table is left as it was. The filter text and the filter
// switch of the table stay; its change logging is off afterwards.
void DatenDateiLaden(DatenTabelle& tabelle, const QString& dateiName);

// Writes the table (all rows, the filter not applied) as a container file,
// created or replaced.
void DatenDateiSpeichern(DatenTabelle& tabelle, const QString& dateiName);

// The table of a container's bytes, as DatenDateiLaden reads it; the name
// is for the messages. A damaged container raises DatenDateiFehler.
DatenTabelle TabelleAusContainer(QByteArray inhalt, const QString& dateiName);

// The table packet on its own (used by the container and by tests).
QByteArray TabellenPaket(const DatenTabelle& tabelle);
// Reads a packet into a new table; `daten` is read in place, not copied.
// A packet that breaks the layout raises DatenDateiFehler.
DatenTabelle TabelleAusPaket(const char* daten, qsizetype laenge);

// The Jet SQL column type for a field definition: "TEXT(20)", "SMALLINT",
// "INTEGER", "WORD", "YESNO", "FLOAT", "CURRENCY", "DATETIME", "LONGBINARY"
// or "MEMO".
QString JetFeldTyp(const FeldDefinition& feld);

} // namespace platform
