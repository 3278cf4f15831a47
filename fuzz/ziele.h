#pragma once
// The fuzz targets' bodies: one ordinary function per reader of outside
// bytes. The libFuzzer programs (built with TARVIK_FUZZ=ON) are thin
// wrappers around them; the normal tests replay every body over its corpus
// (fuzz/corpus/<name>/), so every seed and every crasher found stays a test.
//
// A body returns 0. It catches the reader's own documented errors (a
// damaged input is allowed to fail, clearly); anything else, a broken
// round-trip property included, ends the process.

#include <cstddef>
#include <cstdint>

namespace tarvikfuzz {

// INI text: parse, every query, a write that must read back, and the saved
// text that must parse to itself.
int fuzzIni(const std::uint8_t* data, std::size_t size);
// CP1252 both ways: bytes must come back unchanged; UTF-16 units of any
// value encode without fault.
int fuzzCp1252(const std::uint8_t* data, std::size_t size);
// Number texts: strict and tolerant float reading, import numbers, the INI
// integer rule, and the number formats on what was read.
int fuzzNumText(const std::uint8_t* data, std::size_t size);
// A language file's bytes as they are (either stored form): the reader
// and, after a load, a save that must read back in the same character set.
int fuzzSprachDatei(const std::uint8_t* data, std::size_t size);
// The bytes as the text of a compressed language file (head and zlib
// stream made here), so that the decoding behind the inflate gets reached.
int fuzzSprachDateiGepackt(const std::uint8_t* data, std::size_t size);
// The full language load: the bytes as the chosen language's file with the
// project's English file beside it, into the text tables and the lists.
int fuzzSprachLaden(const std::uint8_t* data, std::size_t size);
// The bytes as a table packet and as a data container; a table read must
// write a packet that reads back to the same packet.
int fuzzDatenDatei(const std::uint8_t* data, std::size_t size);
// The bytes (UTF-8) as a filter expression on a small fixed table.
int fuzzFilter(const std::uint8_t* data, std::size_t size);
// The bytes as a user-medium file: read, written back, and the property
// procedure run over its table.
int fuzzBenutzerMedium(const std::uint8_t* data, std::size_t size);
// The bytes as a position file opened into a fresh position window: loaded
// or refused with a message, the file unchanged, the loading flag cleared;
// a loaded position saves and loads again, and that second load saves the
// same bytes as the first save.
int fuzzPositionsdatei(const std::uint8_t* data, std::size_t size);
// The bytes as an enhanced metafile: read or refused with a message; a
// read one collects one text and rectangle per text record and draws onto
// the recording and the QPainter surfaces, replacements in place.
int fuzzEmf(const std::uint8_t* data, std::size_t size);
// The bytes as the records of the pressure-temperature ratings (a count,
// then length-prefixed records) and as their data file: loaded with the
// damaged parts left out; every table then whole, every rating finite, the
// names found again, the sheets' list helpers run.
int fuzzDruckTemp(const std::uint8_t* data, std::size_t size);
// The bytes as a legacy line-based position text read into a fresh
// position: loaded or refused with a message, the loading flag cleared; a
// loaded position saves (or is refused for its pressure units, writing
// nothing), and the saved file loads and saves to the same bytes.
int fuzzAltDatei(const std::uint8_t* data, std::size_t size);
// The bytes as one project-table row (written, it reads back) and as a
// project-table file: loaded, or refused with a message and the table
// unchanged; a loaded table's rows go through the row view, and it saves,
// loads the same lines and saves the same bytes again.
int fuzzProjekttabelle(const std::uint8_t* data, std::size_t size);

// The bytes as a position file's text taken into a new row of a project
// table: the row keeps its title, a second read changes nothing, no other
// row changes; the table saves, loads the lines it wrote and saves the same
// bytes again.
int fuzzDirektLaden(const std::uint8_t* data, std::size_t size);

// The bytes as the output of the Access reader program, read as a table
// and as a table list: malformed output is refused; what is read has one
// value per column and writes back to the same bytes.
int fuzzMdbAusgabe(const std::uint8_t* data, std::size_t size);
// The bytes as a dBase table file in a folder opened as a database: the
// table opens or is refused with the engine's error, and every record of
// an opened one reads, each value by position and by its column's name.
int fuzzDbf(const std::uint8_t* data, std::size_t size);
// The bytes as an Excel workbook stream: read or refused with the reader's
// error; a read workbook writes in its version and reads back to one that
// writes the same bytes.
int fuzzBiffStrom(const std::uint8_t* data, std::size_t size);
// The same with the bytes as a whole workbook file, container and all.
int fuzzBiffDatei(const std::uint8_t* data, std::size_t size);
// The bytes as an exchange mapping file, plain and as protab's: read or
// refused with a line and a reason; what is read is consistent, and its
// lines written again read to the same mapping.
int fuzzZuordnung(const std::uint8_t* data, std::size_t size);
// The bytes as the news file: its lines, bounded by what was read.
int fuzzNeuigkeiten(const std::uint8_t* data, std::size_t size);
// The bytes as the list of users who have seen the news: keys without line
// ends, and the list as saved reads back to itself.
int fuzzGesehen(const std::uint8_t* data, std::size_t size);

// The bytes as the article-code catalog (a table packet): every type
// loaded, its code written and read, priced without a price table and
// configured through the rule engine; the entry stays consistent and the
// propagation within its bound.
int fuzzKatalog(const std::uint8_t* data, std::size_t size);
// The bytes (UTF-8) as an article code against a small catalog, as a
// position's "config" names it: loaded and read into a loaded type; the
// code the entry then writes reads back to the same selection.
int fuzzArtikelCode(const std::uint8_t* data, std::size_t size);
// The bytes as a price condition (first line) over codes (further lines).
int fuzzPreisBedingung(const std::uint8_t* data, std::size_t size);
// The bytes as the help map (context, page, anchor): read with the refused
// lines left out; every page a plain file name, and the rows taken read back
// the same when written as a map.
int fuzzHilfeKarte(const std::uint8_t* data, std::size_t size);

// The bytes (UTF-8) as a clipboard text pasted into the user-medium table:
// header and filled rows stay, every row keeps its columns, the table grows
// by the lines written and no cell holds a separator.
int fuzzEinfuegen(const std::uint8_t* data, std::size_t size);

using Koerper = int (*)(const std::uint8_t*, std::size_t);
struct Ziel {
    const char* name; // also the corpus folder's name
    Koerper koerper;
};
inline constexpr Ziel kZiele[] = {
    {"ini", fuzzIni},
    {"cp1252", fuzzCp1252},
    {"numtext", fuzzNumText},
    {"sprachdatei", fuzzSprachDatei},
    {"sprachdatei_gepackt", fuzzSprachDateiGepackt},
    {"sprachladen", fuzzSprachLaden},
    {"datendatei", fuzzDatenDatei},
    {"filter", fuzzFilter},
    {"benutzermedium", fuzzBenutzerMedium},
    {"positionsdatei", fuzzPositionsdatei},
    {"emf", fuzzEmf},
    {"drucktemp", fuzzDruckTemp},
    {"altdatei", fuzzAltDatei},
    {"projekttabelle", fuzzProjekttabelle},
    {"direktladen", fuzzDirektLaden},
    {"mdbausgabe", fuzzMdbAusgabe},
    {"dbf", fuzzDbf},
    {"biff_strom", fuzzBiffStrom},
    {"biff_datei", fuzzBiffDatei},
    {"zuordnung", fuzzZuordnung},
    {"neuigkeiten", fuzzNeuigkeiten},
    {"gesehen", fuzzGesehen},
    {"katalog", fuzzKatalog},
    {"artikelcode", fuzzArtikelCode},
    {"preisbedingung", fuzzPreisBedingung},
    {"einfuegen", fuzzEinfuegen},
    {"hilfekarte", fuzzHilfeKarte},
};

// Ends the process when a property does not hold, so that the fuzzer keeps
// the input and the replay test fails.
void pruefe(bool bedingung, const char* was);

} // namespace tarvikfuzz
