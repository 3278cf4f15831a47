#pragma once
// Excel workbooks (.xls) of the Excel 5.0 (BIFF5) and Excel 97 (BIFF8)
// kinds, held as tables: each worksheet a name and rows of cells, each cell
// empty, a text or a number. Only values travel: formats, formulas (their
// last value is kept), charts and everything else a workbook holds are not
// read and not written.
//
// The reader survives any bytes: a damaged file raises BiffFehler, never
// more than kBiffMaxDateigroesse bytes are read and never more than
// kBiffMaxZellen cells (empty ones padding a row counted) are held.
// The writer writes the whole workbook anew.

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace platform {

// A file that cannot be read or written as a workbook; the text says what
// is wrong.
class BiffFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BiffVersion { Biff5, Biff8 };

inline constexpr qint64 kBiffMaxDateigroesse = 64 * 1024 * 1024;
inline constexpr qint64 kBiffMaxZellen = 4'000'000;

struct BiffZelle {
    enum class Art { Leer, Text, Zahl };
    Art art = Art::Leer;
    // A text cell's text; a number's shortest text with "." that reads back
    // to the same double ("0.1", "-3", "1e+300").
    QString text;
    double zahl = 0;

    static BiffZelle Text(const QString& text);
    static BiffZelle Zahl(double zahl);
    bool operator==(const BiffZelle&) const = default;
};

struct BiffBlatt {
    QString name;
    // zeilen[r][c]; a row holds its cells up to the last one that is not
    // empty, so rows differ in length and may be empty.
    std::vector<std::vector<BiffZelle>> zeilen;
    bool operator==(const BiffBlatt&) const = default;
};

struct BiffMappe {
    BiffVersion version = BiffVersion::Biff5; // a new workbook is Excel 5.0
    std::vector<BiffBlatt> blaetter;
    bool operator==(const BiffMappe&) const = default;
};

// A text the writer had to cut to the version's cell limit.
struct BiffGekuerzt {
    QString blatt;
    int zeile = 0;
    int spalte = 0;
    int laenge = 0; // characters before the cut
    bool operator==(const BiffGekuerzt&) const = default;
};

// The shortest text with "." that reads back to the same double.
QString BiffZahlText(double zahl);

// Reading: the file, the same bytes in memory (the compound-document
// container), or the workbook stream taken out of it. Worksheets only, in
// the order of the workbook; Booleans as the numbers 1 and 0, error values
// as empty cells. Texts of an Excel 5.0 file are in its code page (CP1252
// when it names none).
BiffMappe BiffDateiLesen(const QString& pfad);
BiffMappe BiffBytesLesen(QByteArrayView datei);
BiffMappe BiffStromLesen(QByteArrayView strom);

// Writing: the workbook stream of `mappe` in its version (the limits of
// that version apply: Excel 5.0 16,384 rows, 256 columns, 255 characters a
// text; Excel 97 65,536 rows, 256 columns, 32,767 characters). Longer texts
// are cut and listed in `gekuerzt`; too many rows or columns, a sheet name
// empty, longer than 31 characters or given twice, or a number that is not
// finite raise BiffFehler.
QByteArray BiffStromSchreiben(const BiffMappe& mappe, std::vector<BiffGekuerzt>* gekuerzt = nullptr);
// The whole file: built in memory first, then written to a temporary file
// beside the target and renamed over it, so the target is either the old
// file or the new one. An existing target is kept as "name~.xls" first.
// Returns the texts that were cut.
std::vector<BiffGekuerzt> BiffDateiSchreiben(const QString& pfad, const BiffMappe& mappe);

// The empty workbook new exports start from: one empty worksheet "Table1",
// Excel 5.0. Written without a backup of what was there.
void BiffLeereVorlageSchreiben(const QString& pfad);

} // namespace platform
