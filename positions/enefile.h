#pragma once
// The INI object every position file is written through. It collects the
// sections and their lines in memory in the order they were first written
// and produces the whole file at once in Commit(): a fixed layout, an older
// file replaced completely, and a block of raw text (the sibling program's
// sections) that follows the last section unchanged after one empty line.
//
// Nothing reaches the disk before Commit(); an object that is never
// committed leaves no file, and a failed commit leaves the old file as it
// was (written to a temporary file, then renamed). Reads give the default:
// the object is never read.

#include "platform/inifile.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace positions {

// What the user reads when a position file cannot be written: the file and
// the system's reason, in the words of the loaded language.
QString SchreibfehlerText(const QString& datei, const QString& grund);

class TEneFile : public platform::IniFile {
public:
    explicit TEneFile(const QString& fileName);

    // Section names compare without regard to case and keep the spelling of
    // their first write; lines are only ever appended, never merged.
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    void WriteInteger(const QString& section, const QString& ident, int value) override;
    // On the section "preferences_additional" (exactly so spelled) the ident
    // is the raw text and no line is written.
    void WriteBool(const QString& section, const QString& ident, bool value) override;
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const override;
    // WriteString with views of the names and the value (no strings made
    // for them), for writers that know they hold this class itself.
    void Zeile(QStringView section, QStringView ident, QStringView value);
    // The same with the section's name in Latin-1 (a literal of the writer).
    void Zeile(const char* section, QStringView ident, QStringView value);
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const override;
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const override;

    QString Rohtext;

    // The file's text as Commit() writes it, line ends CR LF.
    QString Inhalt() const;
    // Writes the file (CP1252); raises platform::IniFileError when it cannot,
    // its text SchreibfehlerText's.
    void Commit();

    // "section\ident" of every line whose text the Windows code page cannot
    // hold: the file stores "?" for those characters.
    QStringList NichtDarstellbar() const;

    // The sections in the order first written, and the idents of the lines
    // of `section` (each what stands before its first '='), in the order
    // written: what a file read back would show of them.
    QStringList Abschnitte() const;
    QStringList Schluessel(QStringView section) const;

private:
    // The lines of all sections, "ident=value" each with its CR LF, in the
    // order written: a run of lines of one section after the other, the
    // runs of a section chained.
    static constexpr std::size_t kKeiner = std::size_t(-1);
    struct Lauf {
        std::size_t abschnitt, anfang, ende;
        std::size_t naechster = kKeiner; // the section's next run
    };
    struct Abschnitt {
        QString name;
        std::size_t erster = kKeiner, letzter = kKeiner; // its runs
    };
    std::size_t abschnitt(QStringView name);
    void anhaengen(std::size_t abschnitt, QStringView ident, QStringView value);

    std::vector<Abschnitt> abschnitte_;
    // Each line is written in place into room made for its longest form;
    // `belegt_` says how much of the buffer the lines fill.
    std::unique_ptr<char16_t[]> zeilen_;
    std::size_t platz_ = 0, belegt_ = 0;
    std::vector<Lauf> laeufe_;
    std::size_t letzter_ = 0; // the section written last
    bool umbrochen_ = false;  // a section's name had a line break
    QStringList nichtDarstellbar_;
};

} // namespace positions
