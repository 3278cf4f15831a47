#pragma once
// The mapping file of the project exchange (.imp / .exp): which exchange
// table, which project-table key goes to which exchange column, and the
// value groups that translate between exchange values and program values.
// Read by a pure function from the file's bytes (CP1252; CR LF, LF or a lone
// CR end a line, a last line end adds no line), so that the exchange binds
// field objects and opens tables from plain data.
//
// A field of a text is its n-th part when split at "=" (from 1; a missing
// part is empty). Line 1: field 1 the exchange table, field 2 "?" asks for
// unmatched values on import. Lines from 2 on up to the first line without
// "=" are column lines "key=default=column=group"; a line without "=" starts
// a group (its name is the line without its first and last character), and
// every later line with "=" is an entry of the group last started:
// "exchange value=program value".

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace positions {

// One column line.
struct ZuordnungsSpalte {
    int zeile = 0;          // line number in the file, from 1
    QString schluessel;     // project-table key; a protocol key without its prefix
    bool protokoll = false; // the key began with "_": converted with protocol texts
    QString vorgabe;        // written into every new imported row
    QString zielspalte;     // exchange column
    QString gruppe;         // value group by name, empty for none
    // A protocol line whose key is only the prefix: the export computes the
    // value from the exchange column's name.
    bool berechnet() const { return protokoll && schluessel.isEmpty(); }
    bool operator==(const ZuordnungsSpalte&) const = default;
};

// A value group: exchange values and, at the same index, program values. A
// program value that begins with "$" is project-table text taken unchanged.
struct Wertgruppe {
    QString name;
    QStringList fremdwerte;
    QStringList programmwerte;
    bool operator==(const Wertgruppe&) const = default;
};

struct Zuordnung {
    QStringList zeilen; // every line as read (after the protab replacements)
    QString tabelle;    // field 1 of line 1
    bool fragemodus = false;
    std::vector<ZuordnungsSpalte> spalten; // in file order
    // Groups named by column lines come first, in the order the columns name
    // them, then those started by their own line; names compare without case.
    std::vector<Wertgruppe> gruppen;
    // Export only: it needs more than five lines; line 4's field 3 is the
    // sort column, line 5's field 1 the project key of a row and its field 3
    // the exchange key column.
    bool exportierbar = false;
    QString sortierspalte;
    QString zeilenschluessel;
    QString zielschluessel;

    // Index of the group by name (without case), -1 for none or an empty name.
    int Gruppe(const QString& name) const;
    bool operator==(const Zuordnung&) const = default;
};

enum class ZuordnungsFehlerArt {
    Leer,          // no line at all
    ZuGross,       // more bytes than a mapping file can sensibly hold
    ZeileZuLang,   // one line longer than kZuordnungZeileMax bytes
    Steuerzeichen, // a control character (not a tab) inside a line: not a text file
};

struct ZuordnungsFehler {
    int zeile = 0; // from 1; 0 for the whole file
    ZuordnungsFehlerArt art = ZuordnungsFehlerArt::Leer;
};

inline constexpr qsizetype kZuordnungBytesMax = 1 << 20;
inline constexpr qsizetype kZuordnungZeileMax = 4096;

struct ZuordnungGelesen {
    std::optional<Zuordnung> zuordnung; // set when read
    ZuordnungsFehler fehler;            // else why not
};

// Reads a mapping file. protabErsetzen: the export's mapping of the protab
// table, whose short lines ("==FLANGE", ...) name their keys only here; they
// are replaced before the lines are read.
ZuordnungGelesen ZuordnungLesen(QByteArrayView bytes, bool protabErsetzen = false);

// The normal form two texts are compared in when an imported value matches
// no list entry exactly: letters (umlauts too) and digits, lower-cased;
// blanks and signs dropped. "pn-16" and "PN 16" are alike, "PN 40" is not.
QString NurBuchstaben(const QString& text);

} // namespace positions
