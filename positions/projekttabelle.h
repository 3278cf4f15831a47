#pragma once
// Project tables: one position per row, one column per position key
// ("section\ident", the keys of a position file). The table is kept as the
// lines of its file (".spt": CP1252 text, CR LF line ends):
//   line 0  "!HeaderInfo" TAB "spt354"
//   line 1  the column identifiers joined by TAB, the first "!Titel"
//   line 2… one row per position, the cell under "!Titel" its row title.
// The current row is a parsed copy of its line; it goes back into the line
// (and the identifiers into line 1) when another row is made current or the
// table is saved. Through SPTZeileTIniFile the current row is an INI object,
// so a project row is read and written by the same code as a position file.
//
// Cells of a line (rows and identifiers alike):
//  - written in double quotes, inner quotes doubled, when they hold a
//    character below 32 or a double quote; as they are otherwise; joined by
//    one TAB, none after the last; a row of one empty cell is an empty line;
//  - read: blanks and control characters other than TAB are skipped before
//    and after a cell (an unquoted cell loses its leading blanks, keeps its
//    trailing ones), a quoted cell runs to its closing quote, any other to
//    the next character below 32; a TAB ends a cell, two TABs give an empty
//    cell, a TAB at the end of the line no further cell. A NUL ends the line.
// A column whose identifier is missing, or a row shorter than the
// identifiers, reads as an empty cell.

#include "platform/inifile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace positions {

class TTabTabelle;

// The first entry of `liste` equal to `text` without regard to case, or -1.
int IndexOhneFall(const QStringList& liste, const QString& text);
// The column of `schluessel` in the identifiers `kennungen`, appended when
// new; -1 for an empty key.
int KennungAnlegen(QStringList& kennungen, const QString& schluessel);

// The cells of one line by the read rule, and the line of cells by the
// write rule.
QStringList SptZellenLesen(QStringView zeile);
QString SptZeilenText(const QStringList& zellen);

// One row of cells, or the column identifiers.
class TTabStrings {
public:
    TTabStrings() = default;
    virtual ~TTabStrings() = default;
    TTabStrings(const TTabStrings&) = delete;
    TTabStrings& operator=(const TTabStrings&) = delete;

    int Count() const { return int(zellen_.size()); }
    const QStringList& Zellen() const { return zellen_; }

    QString ZeilenText() const { return SptZeilenText(zellen_); }
    // Clears the row and fills it from `text`; one change for the whole.
    void SetzeZeilenText(QStringView text);
    // Cell i; empty outside the row.
    QString Zelle(int i) const { return i >= 0 && i < zellen_.size() ? zellen_[i] : QString(); }
    // Nothing for i < 0; beyond the row, an empty value changes nothing and
    // any other pads the row with empty cells first.
    void SetzeZelle(int i, const QString& wert);
    // The same; a cell that already holds the text (not empty) keeps its
    // string and only counts as changed.
    void SetzeZelle(int i, QStringView wert);
    void Anhaengen(const QString& wert);
    // The first cell equal to `text` without regard to case, or -1. The
    // cells are found through a hash of their case-folded text, built on
    // the first search.
    int IndexOf(QStringView text) const;

    // IndexOf of the parts joined, without a string made for the key while
    // it is ASCII: a row is read and written by hundreds of keys.
    int IndexOf(std::initializer_list<QStringView> teile) const;
    // Counts every change of the cells.
    unsigned Stand() const { return stand_; }
    // Cell i itself; null outside the row.
    const QString* ZelleBei(int i) const { return i >= 0 && i < zellen_.size() ? &zellen_[i] : nullptr; }

protected:
    // Every change of the cells ends here.
    virtual void Aenderung() {}

private:
    void setze(QStringList zellen);
    void indexBauen() const;
    QStringList zellen_;
    mutable QHash<QString, int> index_;
    mutable bool indexGueltig_ = false;
    unsigned stand_ = 0;
};

// The current row of a table: every change marks the table changed.
class TZweiteZeile : public TTabStrings {
public:
    explicit TZweiteZeile(TTabTabelle& tabelle) : spt(tabelle) {}
    TTabTabelle& spt;

    // The cell of column `key` ("section\ident", without regard to case);
    // empty when the column is unknown or the row shorter.
    QString LeseWert(QStringView key) const;
    // The cell of column `key`, appending `key` to the identifiers when it
    // is new and padding the row up to the column.
    void SchreibeWert(const QString& key, const QString& wert);
    // The same for the key of the parts joined.
    void SchreibeWert(std::initializer_list<QStringView> key, const QString& wert);
    void SchreibeWert(std::initializer_list<QStringView> key, QStringView wert);

protected:
    void Aenderung() override;

private:
    // The column of `key`, appended to the identifiers when new, the row
    // padded up to it.
    int spalteAnlegen(std::initializer_list<QStringView> key);
};

class SPTZeileTIniFile;

class TTabTabelle {
public:
    // Two lines, the current row the header ("!HeaderInfo", "spt354") at
    // line 0 and the identifiers "!Titel", "valve_2\flange_form",
    // "actuator\manual", not yet written back (Geaendert).
    TTabTabelle();
    ~TTabTabelle();
    TTabTabelle(const TTabTabelle&) = delete;
    TTabTabelle& operator=(const TTabTabelle&) = delete;

    // The current row differs from its line.
    bool Geaendert = true;

    // The current row itself; callers read and write its cells.
    TZweiteZeile& AktuelleZeile() { return *zeile_; }
    const TZweiteZeile& AktuelleZeile() const { return *zeile_; }
    TTabStrings& Kennungen() { return *kennungen_; }
    const TTabStrings& Kennungen() const { return *kennungen_; }
    int AktuellerIndex() const { return index_; }

    // The lines as they stand in the file. Callers append lines before they
    // go to a new row; a line that is the current row is written over at
    // the next write-back while Geaendert is set.
    QStringList& Zeilen() { return zeilen_; }
    const QStringList& Zeilen() const { return zeilen_; }
    int Count() const { return int(zeilen_.size()); }

    // A new INI view of the current row; the table must outlive it.
    std::unique_ptr<SPTZeileTIniFile> NeueIniSicht();

    // Writes the current row back when it changed (its line and line 1),
    // then makes line `index` the current row. Throws std::out_of_range,
    // with nothing changed, when there is no such line.
    void GeheZuZeile(int index);

    // A cell whose text the Windows code page cannot hold: line `zeile`,
    // under the identifier `kennung` (for lines 0 and 1: the cell itself).
    struct Zeichenverlust {
        int zeile = 0;
        QString kennung;
        bool operator==(const Zeichenverlust&) const = default;
    };
    // Commits the current row and writes every line (CP1252, each ended by
    // CR LF) to a temporary file that then replaces `datei`. Characters the
    // code page cannot hold are stored as "?" and reported in `verluste`;
    // a line break inside a cell is stored as a blank (the line would split
    // otherwise). Empty on success, else the reason (the old file stays).
    QString SpeichernInDatei(const QString& datei, std::vector<Zeichenverlust>* verluste = nullptr);
    // The cells that SpeichernInDatei would store with "?", by the lines as
    // they stand (a current row not yet written back counts as its line).
    std::vector<Zeichenverlust> Zeichenverluste() const;

    // The files this reads: at most this many bytes.
    static constexpr qint64 kMaxDateigroesse = qint64(64) * 1024 * 1024;
    // Reads `datei` into a new table and takes it over only when it is one:
    // at least two lines, no NUL, at most kMaxDateigroesse bytes. Then line
    // 0 is the current row, unchanged, and line 1 gives the identifiers.
    // Empty on success, else the message for the user; the table then stays
    // as it was.
    QString LadenAusDatei(const QString& datei);

    QString LeseWert(QStringView key) const { return zeile_->LeseWert(key); }
    void SchreibeWert(const QString& key, const QString& wert) { zeile_->SchreibeWert(key, wert); }

private:
    QStringList zeilen_;
    std::unique_ptr<TZweiteZeile> zeile_;
    std::unique_ptr<TTabStrings> kennungen_;
    int index_ = 0;
    // Line 1 as last made from the identifiers at their change count
    // `kennungenStand_` (the identifiers count from 1): while the line is
    // that string and the count holds, making it again gives the same text.
    QString kennungenZeile_;
    unsigned kennungenStand_ = 0;
};

// The current row of a table as an INI object: every key is
// section + "\" + ident, a column of the table. Only the operations below
// are the row's; the others of the INI class (SectionExists, EraseSection,
// Text, ...) see an empty in-memory file and must not be needed by a
// reader or writer of rows. With TrimBlanks the names asked for and the
// values read are taken without the blanks around them, as a position file
// is read.
class SPTZeileTIniFile : public platform::IniFile {
public:
    explicit SPTZeileTIniFile(TTabTabelle& tabelle) : Tabelle(tabelle) {}
    TTabTabelle& Tabelle;

    // The cell; the default when it is empty.
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const override;
    // A new key becomes a new column.
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    // The cell as an integer; the default when it is empty or no integer.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const override;
    void WriteInteger(const QString& section, const QString& ident, int value) override;
    // The default when the cell is empty, else whether it holds a "1".
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const override;
    void WriteBool(const QString& section, const QString& ident, bool value) override;
    // The idents of every identifier that begins with section + "\"
    // (without regard to case), in identifier order: the part after the
    // first "\".
    QStringList ReadSection(const QString& section) const override;
    // The part before the first "\" of every identifier that has one, each
    // once (without regard to case), in identifier order.
    QStringList ReadSections() const override;
    // The bare cells of the current row under the identifiers ReadSection
    // names, in the same order (no "ident=" before them; empty beyond the
    // row).
    QStringList ReadSectionValues(const QString& section) const override;

    // ReadString with an empty default and WriteString, on views of the
    // names: the position reader and writer ask a row through these.
    QString Wert(QStringView section, QStringView ident) const;
    void SchreibeWert(QStringView section, QStringView ident, const QString& value);
    void SchreibeWert(QStringView section, QStringView ident, QStringView value);

private:
    QString zelle(QStringView section, QStringView ident) const;
};

// A position file's text into a row: the section starts empty; a line
// with "=" whose value (after the first "=") is not empty sets the cell
// "section\key" (a new column when unknown); a line without "=" that begins
// with "[" sets the section to the text up to "]" (to the end of the line
// when there is none); every other line is skipped. Lines end at LF, a CR
// before it is dropped; the text ends at its first NUL.
void PositionsTextInZeile(TZweiteZeile& zeile, QStringView text);

} // namespace positions
