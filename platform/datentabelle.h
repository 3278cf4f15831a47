#pragma once
// The in-memory table that stands in for the client datasets: typed field
// definitions, rows of values, a filter expression and a cursor over the
// rows that pass it. The data-file containers (platform/datendatei.h) store
// one such table each.
//
// Filter expressions, as the program writes them:
//   (DN=50) and (schedule<>'')
//   TYP='PQXA' AND KVs=6.3 AND KL='%' AND Hub=30 AND ST=2
//   (ANSI='1 1/2') AND (Class>=300)
// - field names in any letter case, [in brackets] when they hold blanks;
// - text literals in single quotes, a quote inside doubled ('O''Brien');
// - numbers with "." as decimal sign, whatever the user's decimal sign;
// - TRUE and FALSE; = <> < > <= >=; AND, OR, NOT and parentheses, in any
//   letter case, NOT binding tighter than AND, AND tighter than OR;
//   parentheses and NOTs nest at most 200 levels deep.
// Text compares with regard to case, as the client datasets do; a number
// compares with a text by reading the text as a number. A field without a
// value (Null) fails every comparison. A bare word that is no field of the
// table is an error, not a text ("TYP=PQJE" fails; write "TYP='PQJE'",
// see FilterText). Wildcards are not special: '%' and '*' are plain
// characters.

#include "platform/daovariant.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

// The field types of the client datasets (Delphi's TFieldType, the ones
// that the tables use or that the conversions must name).
enum class FeldTyp : unsigned char {
    Unknown = 0,
    String = 1,
    SmallInt = 2,
    Integer = 3,
    Word = 4,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    Bcd = 8,
    Date = 9,
    Time = 10,
    DateTime = 11,
    Bytes = 12,
    VarBytes = 13,
    AutoInc = 14,
    Blob = 15,
    Memo = 16,
    Graphic = 17,
    FmtMemo = 18,
    WideString = 19,
    LargeInt = 20,
};

struct FeldDefinition {
    QString Name;
    FeldTyp Typ = FeldTyp::String;
    int Groesse = 0; // characters of a string field; 0 for the others
};

// What kind of value a field type holds.
enum class WertArt { Text, Ganzzahl, Zahl, Wahrheitswert, Bytes };
WertArt WertArtVon(FeldTyp typ);

class DatenTabelleFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text literal of a filter expression: 'text' with each quote doubled,
// so that a user's text can never end the literal early.
QString FilterText(const QString& text);

class DatenTabelle {
public:
    DatenTabelle();
    ~DatenTabelle();
    DatenTabelle(DatenTabelle&&) noexcept;
    DatenTabelle& operator=(DatenTabelle&&) noexcept;
    DatenTabelle(const DatenTabelle&) = delete;
    DatenTabelle& operator=(const DatenTabelle&) = delete;

    // Structure. Setting the fields empties the table; names must be
    // distinct (without regard to case) and not empty.
    void SetzeFelder(std::vector<FeldDefinition> felder);
    const std::vector<FeldDefinition>& FieldDefs() const { return felder_; }
    int FieldCount() const { return int(felder_.size()); }
    // Position of the field, -1 when the table has none of that name.
    int FeldIndex(const QString& name) const;

    // Appends a row, one value per field; each value is converted to the
    // field's type (a text that is no number for a number field is an
    // error); Empty and Null become Null.
    void AppendRecord(const std::vector<platform::Variant>& werte);
    // All rows, the filter not applied.
    int ZeilenAnzahl() const { return int(zeilen_.size()); }
    const std::vector<platform::Variant>& Zeile(int i) const { return zeilen_[size_t(i)]; }

    // Open means: the table has fields (a loaded or built table).
    bool Active() const { return !felder_.empty(); }
    // Empties fields and rows; the filter text stays.
    void Close();

    bool ReadOnly = false;
    // Kept for the loaders that switch it off; the table keeps no change
    // log.
    bool LogChanges = false;

    // Filter. A text that does not parse raises DatenTabelleFehler and
    // leaves the previous filter in force; so does a filter that names a
    // field the table does not have or compares values that cannot be
    // compared, when it is switched on.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return filterText_; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return filtered_; }

    // Cursor over the rows that pass the filter (all rows when filtering
    // is off), in table order. Setting the filter or switching it moves
    // the cursor to the first row; appended rows join the view at its end.
    void First();
    void Next();
    bool Eof() const;
    int RecordCount() const { return int(sicht_.size()); }

    // Values of the current row; no current row or no such field raises
    // DatenTabelleFehler.
    platform::Variant FieldValue(const QString& name) const;
    platform::Variant FieldValue(int index) const;

    // Moves to the first row of the current view whose field equals the
    // value (texts compared with regard to case); false, cursor unchanged,
    // when none does.
    bool Locate(const QString& feld, const platform::Variant& wert);
    // The same over several fields: `felder` lists them separated by ";"
    // ("PART_NO;doppelte"), `werte` holds one value per field, and the row
    // must match every one. A count that differs or an unknown field
    // raises DatenTabelleFehler.
    bool Locate(const QString& felder, const std::vector<platform::Variant>& werte);

    struct Ausdruck;

private:
    void sichtAufbauen();

    std::vector<FeldDefinition> felder_;
    std::vector<std::vector<platform::Variant>> zeilen_;
    QString filterText_;
    std::shared_ptr<const Ausdruck> filter_;
    bool filtered_ = false;
    std::vector<int> sicht_;
    size_t pos_ = 0;
};

} // namespace platform
