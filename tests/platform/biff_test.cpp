// Excel workbooks as tables: round trips in both versions, the version
// limits, the backup, our files read by another reader, other writers'
// files read by ours, the value records other writers use, damaged files.
#include "platform/biff.h"
#include "support/werkzeug.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using platform::BiffBlatt;
using platform::BiffFehler;
using platform::BiffGekuerzt;
using platform::BiffMappe;
using platform::BiffVersion;
using platform::BiffZelle;

// Shorthands for the cells in the tables below: T builds a text cell, Z a number cell, and L is a
// default-constructed cell that stands in a gap within a row.
BiffZelle T(const QString& t)
{
    return BiffZelle::Text(t);
}
BiffZelle Z(double d)
{
    return BiffZelle::Zahl(d);
}
const BiffZelle L;

// Renders a workbook as one string so that a failed comparison shows the differing cell: the
// version, then each sheet name in brackets, then each row on its own indented line. For example,
// the row {L, L, T("C1")} becomes " _|_|'C1|".
std::string Zeigen(const BiffMappe& m)
{
    std::string s = m.version == BiffVersion::Biff8 ? "BIFF8" : "BIFF5";
    for (const BiffBlatt& b : m.blaetter) {
        s += "\n[" + b.name.toStdString() + "]";
        for (const auto& reihe : b.zeilen) {
            s += "\n ";
            // An empty cell prints as "_", a number as '#' followed by the cell's text field, and
            // a text with a leading apostrophe. Every cell ends in '|', so trailing empty cells
            // still count.
            for (const BiffZelle& z : reihe)
                s += z.art == BiffZelle::Art::Leer ? std::string("_|")
                     : z.art == BiffZelle::Art::Zahl ? "#" + z.text.toStdString() + "|"
                                                       : "'" + z.text.toStdString() + "|";
        }
    }
    return s;
}

// The workbook every round trip and the other reader start from.
BiffMappe Beispiel(BiffVersion v)
{
    // Covers a text outside Latin-1, an empty row, a row that starts with empty cells, extreme
    // doubles (1e20, the smallest denormal, 0.30000000000000004) and an empty text. It also has a
    // sheet with no rows and a sheet whose only cell sits in the third column.
    BiffMappe m;
    m.version = v;
    m.blaetter.push_back({QStringLiteral("Werte"),
                          {{T("Tag"), T("Menge"), T("Text")},
                           {T("FV-101"), Z(12.5), T(QStringLiteral("Kühlwasser € „Dampf“"))},
                           {},
                           {L, Z(0.1), L, Z(-3)},
                           {Z(1e20), Z(123456789.125), Z(5e-324), Z(0.30000000000000004), T(QString())}}});
    m.blaetter.push_back({QStringLiteral("Leer"), {}});
    m.blaetter.push_back({QStringLiteral("Drittes Blatt"), {{L, L, T("C1")}}});
    return m;
}

TEST(Biff, NumbersAreTheirShortestTextWithPoint)
{
    const struct {
        double zahl;
        const char* text;
    } faelle[] = {{0.1, "0.1"}, {3, "3"}, {-0.5, "-0.5"}, {1e20, "1e+20"}, {123456789.125, "123456789.125"},
                  {0.30000000000000004, "0.30000000000000004"}, {5e-324, "5e-324"}, {-0.0, "-0"}};
    // Each pair is checked both ways: the text is what BiffZahlText gives, and strtod turns it
    // back into the exact double, so no digits are lost.
    for (const auto& f : faelle) {
        EXPECT_EQ(platform::BiffZahlText(f.zahl).toStdString(), f.text);
        EXPECT_EQ(std::strtod(f.text, nullptr), f.zahl);
    }
}

TEST(Biff, RoundTripKeepsCellsSheetsAndVersion)
{
    BiffMappe unicode;
    unicode.version = BiffVersion::Biff8;
    // The cell text holds a character outside the Basic Multilingual Plane, so it needs a
    // surrogate pair.
    unicode.blaetter.push_back({QStringLiteral("Ωmega 漢字"), {{T(QStringLiteral("Δp 漢字 😀")), T("x")}}});
    // Many distinct texts, wide and narrow, so the shared strings run over
    // several continuation records, split inside a text.
    BiffMappe viele;
    viele.version = BiffVersion::Biff8;
    viele.blaetter.push_back({QStringLiteral("Viele"), {}});
    // Only rows whose index divides by 3 end in Ω, which Latin-1 lacks, so wide and narrow texts
    // alternate. Each text appears twice in its row.
    for (int i = 0; i < 3000; ++i) {
        const QString t = QStringLiteral("Zeile %1 ").arg(i).repeated(3) + (i % 3 ? QStringLiteral("ä") : QStringLiteral("Ω"));
        viele.blaetter[0].zeilen.push_back({T(t), Z(i), T(t)});
    }
    const BiffMappe faelle[] = {Beispiel(BiffVersion::Biff5), Beispiel(BiffVersion::Biff8), unicode, viele};

    // One path serves every case; each write replaces the file written for the previous case.
    const QTemporaryDir dir;
    for (const BiffMappe& m : faelle) {
        SCOPED_TRACE(Zeigen(m).substr(0, 200));
        const QString pfad = dir.filePath(QStringLiteral("rund.xls"));
        EXPECT_TRUE(platform::BiffDateiSchreiben(pfad, m).empty());
        const BiffMappe gelesen = platform::BiffDateiLesen(pfad);
        // The Zeigen strings give a readable difference; the equality that follows also covers
        // members that Zeigen does not print.
        EXPECT_EQ(Zeigen(gelesen), Zeigen(m));
        EXPECT_EQ(gelesen, m);
    }
}

// The stream's bytes as the writer lays them out (record order, the
// dimensions, the first sheet's window selected, the shared strings, the
// sheet offsets), so that reordering the writer cannot change a saved file
// unnoticed.
TEST(Biff, StreamBytesStayAsWritten)
{
    const std::pair<BiffVersion, const char*> faelle[] = {
        {BiffVersion::Biff5, "ab36010ef85beed76702f8627761eb63fb2dbe97d6fe9f4edff88cf27c66984a"},
        {BiffVersion::Biff8, "aae63b9acd5cf0deb6bfedc9a251cd4b44079a87c41daa1f7129e251bc49aea5"},
    };
    // Each digest fixes the whole stream written from Beispiel in that version. Any change in
    // record order or content changes the digest.
    for (const auto& [version, soll] : faelle) {
        const QByteArray strom = platform::BiffStromSchreiben(Beispiel(version));
        EXPECT_EQ(QCryptographicHash::hash(strom, QCryptographicHash::Sha256).toHex().toStdString(), soll)
            << (version == BiffVersion::Biff8 ? "BIFF8" : "BIFF5");
    }
}

TEST(Biff, Excel5TextsOutsideTheCodePageBecomeQuestionMarks)
{
    // The version is left at its default, which reads back as Biff5. € and ä survive, but Ω
    // becomes '?' both in the sheet name and in the cell.
    BiffMappe m;
    m.blaetter.push_back({QStringLiteral("Blatt Ω"), {{T(QStringLiteral("€ ä Ω"))}}});
    const BiffMappe gelesen = platform::BiffStromLesen(platform::BiffStromSchreiben(m));
    EXPECT_EQ(gelesen.version, BiffVersion::Biff5);
    EXPECT_EQ(gelesen.blaetter[0].name, QStringLiteral("Blatt ?"));
    EXPECT_EQ(gelesen.blaetter[0].zeilen[0][0], T(QStringLiteral("€ ä ?")));
}

TEST(Biff, LimitsOfEachVersion)
{
    const struct {
        BiffVersion version;
        int zeilen;
        int spalten;
        int textLaenge;
        int gespeichert; // characters kept; -1: refused
    } faelle[] = {
        {BiffVersion::Biff5, 16384, 256, 255, 255},
        {BiffVersion::Biff5, 1, 1, 256, 255},
        {BiffVersion::Biff5, 1, 1, 1000, 255},
        {BiffVersion::Biff8, 16385, 256, 256, 256},
        {BiffVersion::Biff8, 1, 1, 32768, 32767},
        {BiffVersion::Biff5, 16385, 1, 1, -1},
        {BiffVersion::Biff5, 1, 257, 1, -1},
        {BiffVersion::Biff8, 65537, 1, 1, -1},
        {BiffVersion::Biff8, 1, 257, 1, -1},
    };
    // The cases run up to each version's limits: Biff5 texts are cut to 255 characters and Biff8
    // texts to 32767. Biff5 refuses 16385 rows, Biff8 refuses 65537 rows, and both refuse 257
    // columns.
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.version) << " " << f.zeilen << "x" << f.spalten << " text " << f.textLaenge);
        BiffMappe m;
        m.version = f.version;
        m.blaetter.push_back({QStringLiteral("Grenze"), {}});
        auto& zeilen = m.blaetter[0].zeilen;
        // Only the last row is filled: every column holds 7 except the last, which holds the long
        // text. The rows before it stay empty.
        zeilen.resize(size_t(f.zeilen));
        zeilen.back().assign(size_t(f.spalten), Z(7));
        zeilen.back().back() = T(QString(f.textLaenge, QLatin1Char('x')));
        std::vector<BiffGekuerzt> gekuerzt;
        // A refused workbook must throw, and there is nothing to read back.
        if (f.gespeichert < 0) {
            EXPECT_THROW(platform::BiffStromSchreiben(m, &gekuerzt), BiffFehler);
            continue;
        }
        const BiffMappe gelesen = platform::BiffStromLesen(platform::BiffStromSchreiben(m, &gekuerzt));
        ASSERT_EQ(gelesen.blaetter[0].zeilen.size(), size_t(f.zeilen));
        const auto& letzte = gelesen.blaetter[0].zeilen.back();
        ASSERT_EQ(letzte.size(), size_t(f.spalten));
        EXPECT_EQ(letzte.back().text.size(), f.gespeichert);
        // With more than one column, the number next to the cut text must come back unchanged.
        if (f.spalten > 1) {
            EXPECT_EQ(letzte[size_t(f.spalten) - 2], Z(7));
        }
        // A report is expected only when a text was cut. It names the sheet, the zero-based row
        // and column, and the original length; for example, Biff5 with one cell and 1000
        // characters gives {"Grenze", 0, 0, 1000}.
        const std::vector<BiffGekuerzt> erwartet =
            f.gespeichert < f.textLaenge
                ? std::vector<BiffGekuerzt>{{QStringLiteral("Grenze"), f.zeilen - 1, f.spalten - 1, f.textLaenge}}
                : std::vector<BiffGekuerzt>{};
        EXPECT_EQ(gekuerzt, erwartet);
    }
}

TEST(Biff, RefusesSheetNamesAndNumbersItCannotWrite)
{
    // The cases are no sheet at all, an empty name, a 32-character name, two names that differ
    // only in case, two names that collapse into one, and an infinite or NaN number.
    const std::vector<BiffBlatt> faelle[] = {
        {},
        {{QString(), {}}},
        {{QString(32, QLatin1Char('n')), {}}},
        {{QStringLiteral("Blatt"), {}}, {QStringLiteral("BLATT"), {}}},
        {{QStringLiteral("Ω"), {}}, {QStringLiteral("Ψ"), {}}}, // one name in Excel 5.0's code page
        {{QStringLiteral("Blatt"), {{Z(INFINITY)}}}},
        {{QStringLiteral("Blatt"), {{Z(NAN)}}}},
    };
    for (const auto& blaetter : faelle) {
        BiffMappe m;
        m.blaetter = blaetter;
        // The sheet count in the message tells the failing case apart.
        EXPECT_THROW(platform::BiffStromSchreiben(m), BiffFehler) << blaetter.size();
    }
}

TEST(Biff, RewriteKeepsTheOldFileAsBackupAndTheTemplateIsOneEmptySheet)
{
    const QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("exp.xls"));
    const QString sicherung = dir.filePath(QStringLiteral("exp~.xls"));
    // The template written to a new path reads back as one empty sheet named Table1.
    platform::BiffLeereVorlageSchreiben(pfad);
    BiffMappe vorlage;
    vorlage.blaetter.push_back({QStringLiteral("Table1"), {}});
    EXPECT_EQ(platform::BiffDateiLesen(pfad), vorlage);
    // Writing the template again over an existing file leaves no backup.
    platform::BiffLeereVorlageSchreiben(pfad);
    EXPECT_FALSE(QFile::exists(sicherung));

    const BiffMappe neu = Beispiel(BiffVersion::Biff5);
    // The first real write moves the previous content to exp~.xls, so the backup holds the
    // template and the file holds the new workbook.
    platform::BiffDateiSchreiben(pfad, neu);
    EXPECT_EQ(platform::BiffDateiLesen(sicherung), vorlage);
    EXPECT_EQ(platform::BiffDateiLesen(pfad), neu);
    // The second rewrite replaces the backup with the content just overwritten, so only one
    // generation is kept.
    platform::BiffDateiSchreiben(pfad, vorlage);
    EXPECT_EQ(platform::BiffDateiLesen(sicherung), neu);
    EXPECT_EQ(platform::BiffDateiLesen(pfad), vorlage);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";

    // A workbook that cannot be written leaves both files as they were.
    BiffMappe falsch = neu;
    // A row of 300 columns is past the 256-column limit, so the write must throw before either
    // file changes.
    falsch.blaetter[0].zeilen[0].assign(300, Z(1));
    EXPECT_THROW(platform::BiffDateiSchreiben(pfad, falsch), BiffFehler);
    EXPECT_EQ(platform::BiffDateiLesen(pfad), vorlage);
    EXPECT_EQ(platform::BiffDateiLesen(sicherung), neu);
}

// The cells xlrd reads: sheets of rows of null, text or number.
QString MitXlrd(const QString& pfad, int* biffVersion)
{
    // For each cell, xlrd types 0 and 6 become null, text and number (1 and 2) pass their value
    // through, and any other type is printed with repr. The output is one JSON array holding the
    // BIFF version and the sheets.
    static const char* skript = R"(
import json, sys, xlrd
b = xlrd.open_workbook(sys.argv[1])
def zelle(c):
    return None if c.ctype in (0, 6) else (c.value if c.ctype in (1, 2) else repr(c.value))
print(json.dumps([b.biff_version, [[s.name, [[zelle(c) for c in s.row(r)] for r in range(s.nrows)]] for s in b.sheets()]]))
)";
    // The fixed interpreter path is tried first, then python3 from PATH. A process that cannot
    // start, runs past 60 seconds or exits with a nonzero code moves on to the next candidate.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QString::fromLatin1(skript), pfad});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            continue;
        const QJsonArray a = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        *biffVersion = a[0].toInt();
        // Only the sheets go back as compact JSON, while the version goes out through the pointer.
        // An empty result means neither interpreter ran the script.
        return QString::fromUtf8(QJsonDocument(a[1].toArray()).toJson(QJsonDocument::Compact));
    }
    return QString();
}

// The same shape from our side; xlrd fills every row to the widest.
QString AlsJson(const BiffMappe& m)
{
    // In the sheet Werte of Beispiel the widest row has five cells. The three-cell header
    // therefore gains two nulls, and the empty row becomes five nulls, matching what xlrd reports.
    QJsonArray blaetter;
    for (const BiffBlatt& b : m.blaetter) {
        size_t breite = 0;
        for (const auto& r : b.zeilen)
            breite = std::max(breite, r.size());
        QJsonArray zeilen;
        for (const auto& r : b.zeilen) {
            QJsonArray zeile;
            for (size_t c = 0; c < breite; ++c) {
                const BiffZelle z = c < r.size() ? r[c] : BiffZelle();
                zeile.append(z.art == BiffZelle::Art::Leer ? QJsonValue()
                             : z.art == BiffZelle::Art::Zahl ? QJsonValue(z.zahl)
                                                               : QJsonValue(z.text));
            }
            // Both sides are serialised by QJsonDocument in compact form, so equal cells give
            // byte-equal strings.
            zeilen.append(zeile);
        }
        blaetter.append(QJsonArray{b.name, zeilen});
    }
    return QString::fromUtf8(QJsonDocument(blaetter).toJson(QJsonDocument::Compact));
}

TEST(Biff, AnotherReaderSeesTheSameCells)
{
    const QTemporaryDir dir;
    const struct {
        BiffVersion version;
        int xlrdVersion;
    } faelle[] = {{BiffVersion::Biff5, 50}, {BiffVersion::Biff8, 80}};
    for (const auto& f : faelle) {
        BiffMappe m = Beispiel(f.version);
        // The Biff8 case adds a row to the third sheet with a wide text and a 600-character text,
        // which the Biff5 case could not store.
        if (f.version == BiffVersion::Biff8)
            m.blaetter[2].zeilen.push_back({T(QStringLiteral("Ω 漢字")), T(QString(600, QLatin1Char('y')))});
        const QString pfad = dir.filePath(QStringLiteral("fuer_xlrd.xls"));
        platform::BiffDateiSchreiben(pfad, m);
        int version = 0;
        const QString xlrd = MitXlrd(pfad, &version);
        // Without python3 and xlrd, the case ends through TARVIK_WERKZEUG_FEHLT instead of failing
        // on an empty comparison.
        if (xlrd.isEmpty())
            TARVIK_WERKZEUG_FEHLT("python3 with xlrd is not installed");
        // xlrd reports the two versions as 50 and 80.
        EXPECT_EQ(version, f.xlrdVersion);
        EXPECT_EQ(xlrd.toStdString(), AlsJson(m).toStdString());
    }
}

TEST(Biff, ReadsWorkbooksOfAnotherWriter)
{
    // Both written from the same two tables (see fixtures/README).
    BiffMappe erwartet;
    // The sheet names keep the .csv ending of the tables they were made from. The last row starts
    // with an empty cell.
    erwartet.blaetter.push_back({QStringLiteral("Werte.csv"),
                                 {{T("Tag"), T("Menge"), T("Text")},
                                  {T("FV-101"), Z(12.5), T(QStringLiteral("Kühlwasser"))},
                                  {T("FV-102"), Z(-3), T("Dampf, 10 bar")},
                                  {T("PV 7"), Z(0.1), T(QStringLiteral("€ Preis"))},
                                  {L, Z(1e20)}}});
    erwartet.blaetter.push_back({QStringLiteral("Zweites.csv"), {{T("A"), T("B")}, {Z(1), T("x")}}});
    const struct {
        const char* datei;
        BiffVersion version;
    } faelle[] = {{"fremd_biff5.xls", BiffVersion::Biff5}, {"fremd_biff8.xls", BiffVersion::Biff8}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        // The expected workbook is shared by both fixtures, and only its version changes per case.
        erwartet.version = f.version;
        const BiffMappe m = platform::BiffDateiLesen(QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/fixtures/") + QLatin1String(f.datei));
        EXPECT_EQ(Zeigen(m), Zeigen(erwartet));
    }
}

// A stream made record by record: the globals with one sheet, then the
// sheet with the given cell records.
QByteArray Satz(quint16 id, const QByteArray& daten)
{
    // A record is a 16-bit identifier and a 16-bit length, each with the low byte first, followed
    // by the data. The length is taken from the data's size.
    QByteArray b;
    b.append(char(id & 0xFF)).append(char(id >> 8)).append(char(daten.size() & 0xFF)).append(char(daten.size() >> 8));
    return b + daten;
}
QByteArray Hex(const char* h)
{
    return QByteArray::fromHex(h);
}
// Builds the smallest stream the reader accepts: globals made of an opening 0x0809 record, the
// extra records, one 0x0085 sheet record and a closing 0x000A, then one sheet that wraps the given
// cells in its own 0x0809 and 0x000A.
QByteArray HandStrom(bool biff8, const QByteArray& globaleExtra, const QByteArray& zellen)
{
    const QByteArray bof = biff8 ? Hex("0006 0500 bb0d cc07 00000000 06000000") : Hex("0005 0500 bb0d cc07");
    const QByteArray bofBlatt = biff8 ? Hex("0006 1000 bb0d cc07 00000000 06000000") : Hex("0005 1000 bb0d cc07");
    // The name bytes give the one-character sheet name S in each version's layout, which the test
    // reads back.
    const QByteArray name = biff8 ? Hex("01 00 53") : Hex("01 53");
    QByteArray globale = Satz(0x0809, bof) + globaleExtra;
    // The first four data bytes of the 0x0085 record start four bytes past the globals written so
    // far, just after its header.
    const qsizetype verweis = globale.size() + 4;
    globale += Satz(0x0085, Hex("00000000 00 00") + name) + Satz(0x000A, {});
    // The sheet starts right after the globals' closing record, so their full size is its offset.
    // The four bytes are patched with the low byte first once the size is known.
    const quint32 pos = quint32(globale.size());
    for (int k = 0; k < 4; ++k)
        globale[verweis + k] = char((pos >> (8 * k)) & 0xFF);
    return globale + Satz(0x0809, bofBlatt) + zellen + Satz(0x000A, {});
}

TEST(Biff, ValueRecordsOfOtherWriters)
{
    const QByteArray rc = Hex("0000 0000 0f00"); // row 0, column 0, format 15
    const struct {
        bool biff8;
        QByteArray globale;
        QByteArray zellen;
        std::vector<BiffZelle> erwartet; // row 0
    } faelle[] = {
        {true, {}, Satz(0x027E, rc + Hex("ee010000")), {Z(123)}},     // integer
        {true, {}, Satz(0x027E, rc + Hex("e7c00000")), {Z(123.45)}},  // integer / 100
        {true, {}, Satz(0x027E, rc + Hex("0000e03f")), {Z(0.5)}},     // high half of a double
        {true, {}, Satz(0x027E, rc + Hex("faffffff")), {Z(-2)}},      // negative integer
        {true, {}, Satz(0x00BD, Hex("0000 0100 0f00 0a000000 0f00 0000f03f 0200")), {L, Z(2), Z(1)}},
        {true, {}, Satz(0x0205, rc + Hex("0100")), {Z(1)}},           // TRUE
        {true, {}, Satz(0x0205, rc + Hex("0701")), {}},               // #DIV/0!
        {true, {}, Satz(0x0006, rc + Hex("0000000000000440 0000 00000000") + Hex("0000")), {Z(2.5)}},
        {true, {}, Satz(0x0006, rc + Hex("0000000000 00ffff 0000 00000000")) + Satz(0x04BC, Hex("00")) +
                       Satz(0x0207, Hex("0300 01 a9034200b103")), {T(QStringLiteral("ΩBα"))}},
        {false, {}, Satz(0x0006, rc + Hex("0000000000 00ffff 0000 00000000")) + Satz(0x0207, Hex("0200 e4df")),
         {T(QStringLiteral("äß"))}},
        {true, {}, Satz(0x0006, rc + Hex("0100010000 00ffff 0000 00000000")), {Z(1)}},  // Boolean result
        {true, {}, Satz(0x0006, rc + Hex("0300000000 00ffff 0000 00000000")), {T(QString())}},
        {true, {}, Satz(0x0204, rc + Hex("0200 01 a9034100")), {T(QStringLiteral("ΩA"))}},
        {false, {}, Satz(0x00D6, rc + Hex("0300 414243 00")), {T("ABC")}},
        {true, {}, Satz(0x00D6, rc + Hex("0300 00 414243 0000")), {T("ABC")}},
        {false, Satz(0x0042, Hex("e304")), Satz(0x0204, rc + Hex("0200 c0e9")), {T(QStringLiteral("Ай"))}},
        // Shared strings: rich text and extra bytes skipped, a text that
        // goes on in a continuation record narrow after starting wide.
        {true,
         Satz(0x00FC, Hex("03000000 03000000 0100 08 0100 41 00000000 0100 04 02000000 42 ffff 0400 01 4300 4400")) +
             Satz(0x003C, Hex("00 4546")),
         Satz(0x00FD, rc + Hex("00000000")) + Satz(0x00FD, Hex("0000 0100 0f00 02000000")) +
             Satz(0x00FD, Hex("0000 0200 0f00 01000000")),
         {T("A"), T("CDEF"), T("B")}},
        // An embedded chart's records are not the sheet's.
        {true, {}, Satz(0x0809, Hex("0006 2000 bb0d cc07 00000000 06000000")) + Satz(0x0203, rc + Hex("000000000000f03f")) +
                       Satz(0x000A, {}) + Satz(0x0203, Hex("0000 0100 0f00 0000000000000040")),
         {L, Z(2)}},
    };
    // Each case is read as a stream without the compound file around it, and only row 0 of the
    // single sheet S is compared.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zellen.toHex().toStdString());
        const BiffMappe m = platform::BiffStromLesen(HandStrom(f.biff8, f.globale, f.zellen));
        ASSERT_EQ(m.blaetter.size(), 1u);
        EXPECT_EQ(m.blaetter[0].name, QStringLiteral("S"));
        // A sheet that comes back without rows compares as an empty row; this is what the error
        // value case expects.
        const std::vector<BiffZelle> zeile = m.blaetter[0].zeilen.empty() ? std::vector<BiffZelle>{} : m.blaetter[0].zeilen[0];
        // Both rows are rendered inside the same one-sheet Biff8 workbook, so only the cells can
        // differ.
        EXPECT_EQ(Zeigen({BiffVersion::Biff8, {{QStringLiteral("S"), {zeile}}}}),
                  Zeigen({BiffVersion::Biff8, {{QStringLiteral("S"), {f.erwartet}}}}));
    }
}

TEST(Biff, MemoryStaysBounded)
{
    // One number far down each of many sheets: the empty rows before it
    // count as held cells.
    const auto strom = [](int blaetter) {
        QByteArray globale = Satz(0x0809, Hex("0006 0500 bb0d cc07 00000000 06000000"));
        std::vector<qsizetype> verweise;
        for (int i = 0; i < blaetter; ++i) {
            // The position of each sheet record's offset bytes is noted while the globals grow.
            // The offsets are patched later, when each sheet's start is known.
            verweise.push_back(globale.size() + 4);
            globale += Satz(0x0085, Hex("00000000 00 00 02 00 53") + QByteArray(1, char('A' + i % 26)));
        }
        globale += Satz(0x000A, {});
        QByteArray s = globale;
        for (int i = 0; i < blaetter; ++i) {
            // Each sheet's offset is the stream size before its opening 0x0809 record is appended.
            const quint32 pos = quint32(s.size());
            for (int k = 0; k < 4; ++k)
                s[verweise[size_t(i)] + k] = char((pos >> (8 * k)) & 0xFF);
            s += Satz(0x0809, Hex("0006 1000 bb0d cc07 00000000 06000000")) +
                 Satz(0x0203, Hex("ffff 0000 0f00 000000000000f03f")) + Satz(0x000A, {});
        }
        return s;
    };
    const struct {
        int blaetter;
        bool gelesen;
    } faelle[] = {{2, true}, {62, false}, {500, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.blaetter);
        if (f.gelesen) {
            const BiffMappe m = platform::BiffStromLesen(strom(f.blaetter));
            ASSERT_EQ(m.blaetter.size(), size_t(f.blaetter));
            // The number lands in the last of the 65536 rows, with all rows before it empty.
            EXPECT_EQ(m.blaetter.back().zeilen.size(), 65536u);
            EXPECT_EQ(m.blaetter.back().zeilen.back(), std::vector<BiffZelle>{Z(1)});
        } else {
            EXPECT_THROW(platform::BiffStromLesen(strom(f.blaetter)), BiffFehler);
        }
    }

    // A file over the size limit is refused before it is read.
    const QTemporaryDir dir;
    QFile gross(dir.filePath(QStringLiteral("gross.xls")));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    // The file only needs the right size, so it is resized to one byte past the limit without any
    // content being written.
    ASSERT_TRUE(gross.resize(platform::kBiffMaxDateigroesse + 1));
    gross.close();
    EXPECT_THROW(platform::BiffDateiLesen(gross.fileName()), BiffFehler);
}

// The offset of the n-th record with the given number in a stream.
qsizetype SatzStelle(const QByteArray& s, quint16 id, int n = 0)
{
    // Walks the record headers from the start, skipping four bytes plus each length. n counts how
    // many matching records to pass over, and -1 comes back when none is left or the stream ends
    // inside a header.
    for (qsizetype p = 0; p + 4 <= s.size();) {
        const quint16 i = quint16(quint8(s[p]) | quint8(s[p + 1]) << 8);
        const quint16 l = quint16(quint8(s[p + 2]) | quint8(s[p + 3]) << 8);
        // n is decremented only on a matching identifier, so records with other identifiers never
        // use up the count.
        if (i == id && n-- == 0)
            return p;
        p += 4 + l;
    }
    return -1;
}

TEST(Biff, DamagedFilesRaiseTheError)
{
    BiffMappe m = Beispiel(BiffVersion::Biff8);
    // 600 distinct long texts in the second sheet push the shared strings past one record, which
    // the following assertion checks.
    for (int i = 0; i < 600; ++i)
        m.blaetter[1].zeilen.push_back({T(QStringLiteral("langer Text Nummer %1").arg(i))});
    const QByteArray strom = platform::BiffStromSchreiben(m);
    const QByteArray strom5 = platform::BiffStromSchreiben(Beispiel(BiffVersion::Biff5));
    ASSERT_GT(SatzStelle(strom, 0x003C), 0) << "the shared strings need a continuation";
    const QTemporaryDir dir;
    platform::BiffDateiSchreiben(dir.filePath(QStringLiteral("gut.xls")), m);
    QFile f(dir.filePath(QStringLiteral("gut.xls")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datei = f.readAll();
    // The undamaged file must read back whole, so every throw below comes from its damage alone.
    ASSERT_EQ(platform::BiffBytesLesen(datei), m);

    // Writes a 16-bit value with the low byte first, as the records store it.
    const auto setze16 = [](QByteArray& s, qsizetype p, quint16 v) {
        s[p] = char(v & 0xFF);
        s[p + 1] = char(v >> 8);
    };
    // Cases marked ganzeDatei damage the whole compound file and are read by BiffBytesLesen; the
    // others damage the bare stream read by BiffStromLesen.
    const struct {
        const char* fall;
        bool ganzeDatei;
        std::function<void(QByteArray&)> schaden;
    } faelle[] = {
        {"stream cut in half", false, [](QByteArray& s) { s.truncate(s.size() / 2); }},
        {"stream cut before the last end record", false, [](QByteArray& s) { s.chop(4); }},
        {"empty stream", false, [](QByteArray& s) { s.clear(); }},
        {"record longer than the stream", false, [&](QByteArray& s) { setze16(s, SatzStelle(s, 0x00FD) + 2, 0xFFF0); }},
        {"shared string index out of range", false, [](QByteArray& s) { s[SatzStelle(s, 0x00FD) + 13] = char(0x7F); }},
        {"continuation missing", false, [](QByteArray& s) {
             // Removes the whole continuation record, header and data, so the shared strings end
             // too early.
             const qsizetype p = SatzStelle(s, 0x003C);
             s.remove(p, 4 + (quint8(s[p + 2]) | quint8(s[p + 3]) << 8));
         }},
        {"continuation renamed", false, [&](QByteArray& s) { setze16(s, SatzStelle(s, 0x003C), 0x0001); }},
        {"label shorter than its text", false, [&](QByteArray& s) {
             const qsizetype p = SatzStelle(s, 0x00FD);
             setze16(s, p, 0x0204); // a label whose count runs past the record
             setze16(s, p + 4 + 6, 0x7000);
         }},
        {"sheet offset past the end", false, [](QByteArray& s) { s[SatzStelle(s, 0x0085) + 7] = char(0x7F); }},
        {"two sheets at one offset", false, [](QByteArray& s) {
             // The second sheet record gets the first one's offset bytes, so both sheets point to
             // one place.
             const qsizetype a = SatzStelle(s, 0x0085), b = SatzStelle(s, 0x0085, 1);
             for (int k = 0; k < 4; ++k)
                 s[b + 4 + k] = s[a + 4 + k];
         }},
        {"sheet offset not at a header", false, [](QByteArray& s) { s[SatzStelle(s, 0x0085) + 4] = char(s[SatzStelle(s, 0x0085) + 4] + 4); }},
        {"cell beyond column 256", false, [](QByteArray& s) { s[SatzStelle(s, 0x00FD) + 7] = char(0x01); }},
        {"number record too short", false, [&](QByteArray& s) { setze16(s, SatzStelle(s, 0x0203) + 2, 8); }},
        {"number not finite", false, [](QByteArray& s) { s[SatzStelle(s, 0x0203) + 17] = char(0x7F); s[SatzStelle(s, 0x0203) + 16] = char(0xF0); }},
        {"not a workbook version", false, [](QByteArray& s) { s[5] = char(0x07); }},
        {"protected by a password", false, [](QByteArray& s) { s.insert(SatzStelle(s, 0x0042), Satz(0x002F, Hex("0000"))); }},
        {"file cut", true, [](QByteArray& d) { d.truncate(d.size() - 2000); }},
        {"file cut to its header", true, [](QByteArray& d) { d.truncate(512); }},
        {"not a compound document", true, [](QByteArray& d) { d = QByteArray(4096, 'x'); }},
        {"empty file", true, [](QByteArray& d) { d.clear(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Each case damages a fresh copy, so no damage carries over to the next case.
        QByteArray bytes = f.ganzeDatei ? datei : strom;
        f.schaden(bytes);
        if (f.ganzeDatei) {
            EXPECT_THROW(platform::BiffBytesLesen(bytes), BiffFehler);
        } else {
            EXPECT_THROW(platform::BiffStromLesen(bytes), BiffFehler);
        }
    }
    // The Excel 5.0 stream: a label whose count runs past its record.
    QByteArray s5 = strom5;
    // In the Biff5 stream, the count of the first 0x0204 record is raised to 256 so that it runs
    // past the record.
    setze16(s5, SatzStelle(s5, 0x0204) + 4 + 6, 0x0100);
    EXPECT_THROW(platform::BiffStromLesen(s5), BiffFehler);
    // A path with no file also raises BiffFehler.
    EXPECT_THROW(platform::BiffDateiLesen(dir.filePath(QStringLiteral("fehlt.xls"))), BiffFehler);
}

} // namespace
