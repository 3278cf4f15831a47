// Access files through the reader program: the header check, the parser of
// the program's output, the real reader on a Jet 3 and a Jet 4 file
// (tests/platform/mdb, written by our own small writer there) and on files
// it must refuse, and the run of the program with its time limit and output
// cap through small stand-in readers that print canned output, fault or
// hang.
#include "platform/mdblesen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

using platform::MdbLeseFehler;
using platform::MdbLeseOptionen;
using platform::MdbTabelle;

namespace {

using Zeile = std::vector<std::optional<QString>>;
const std::optional<QString> Null = std::nullopt;

// Builds a 24-byte header: four fixed leading bytes, then exactly 16 bytes of the marker copied as
// they are (a trailing zero in the literal included), then four zero bytes. The header-check cases
// below cut or alter this layout to find where the check draws its line.
QByteArray JetKopf(const char marke[16])
{
    QByteArray k("\x00\x01\x00\x00", 4);
    k += QByteArray(marke, 16);
    k += QByteArray(4, '\0'); // version: Jet 3
    return k;
}

// Each header is judged twice, in memory by IstJetKopf and on disk by IstJetDatei, and both must
// give the same answer case by case. The cases show the rules. The fixed bytes plus the marker (20
// bytes) are enough and 19 bytes are not. The marker must end in a zero byte, keep its letter case
// and start at offset 4, not 0.
TEST(MdbLesen, TellsAJetFileByItsHeader)
{
    struct Fall {
        const char* was;
        QByteArray kopf;
        bool jet;
    };
    const std::vector<Fall> faelle = {
        {"Jet 3/4", JetKopf("Standard Jet DB\0"), true},
        {"ACE", JetKopf("Standard ACE DB\0"), true},
        {"just the marker, 20 bytes", JetKopf("Standard Jet DB\0").left(20), true},
        {"19 bytes", JetKopf("Standard Jet DB\0").left(19), false},
        {"no zero after the marker", JetKopf("Standard Jet DBX"), false},
        {"other letter case", JetKopf("standard jet db\0"), false},
        {"marker at offset 0", QByteArray("Standard Jet DB\0\0\0\0\0", 20), false},
        {"SQLite", QByteArray("SQLite format 3\0\x10\0\x01\x01", 20), false},
        {"empty", QByteArray(), false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(platform::IstJetKopf(f.kopf), f.jet);
        // Every case rewrites the same file. Truncate keeps the bytes of a longer earlier header
        // from staying behind a shorter one, such as the 24-byte case followed by the 19-byte
        // case.
        const QString pfad = dir.filePath(QStringLiteral("k.mdb"));
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(f.kopf);
        d.close();
        EXPECT_EQ(platform::IstJetDatei(pfad), f.jet);
    }
    // A file that does not exist reads as "not Jet" rather than raising an error.
    EXPECT_FALSE(platform::IstJetDatei(dir.filePath(QStringLiteral("missing.mdb"))));
    // The reference database is SQLite whatever its name says.
    EXPECT_FALSE(platform::IstJetDatei(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb")));
}

// The parsed format: the first line holds tab-separated column names and each later line is one
// row, every line ending in a line feed. A backslash before t, n, r or a backslash stands for tab,
// line feed, carriage return or backslash. A field that is just \N is Null. In the escapes case
// the field written as two backslashes then N decodes to the two-letter text \N, because the
// escaped backslash is taken first.
TEST(MdbLesen, ParsesTables)
{
    struct Fall {
        const char* was;
        QByteArray text;
        QStringList spalten;
        std::vector<Zeile> zeilen;
    };
    const std::vector<Fall> faelle = {
        {"escapes", QByteArray("A\tB\\\\C\na\\tb\\nc\\rd\\\\\t\\\\N\n"), {"A", "B\\C"}, {{"a\tb\nc\rd\\", "\\N"}}},
        {"Null is not empty", QByteArray("A\tB\tC\n\\N\t\t\\N\n\t\\N\t\n"), {"A", "B", "C"},
         {{Null, "", Null}, {"", Null, ""}}},
        {"one column, an empty text", QByteArray("A\n\n\\N\n"), {"A"}, {{""}, {Null}}},
        {"header only", QByteArray("Tag\tPN\n"), {"Tag", "PN"}, {}},
        {"UTF-8", QByteArray("Gr\xc3\xb6\xc3\x9f" "e\n\xe2\x82\xac 5\n"), {QString::fromUtf8("Größe")},
         {{QString::fromUtf8("€ 5")}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // MdbTabelleAusText gives nullopt for input it refuses rather than throwing, so each of
        // these well-formed cases must give a value.
        const std::optional<MdbTabelle> t = platform::MdbTabelleAusText(f.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->spalten, f.spalten);
        EXPECT_EQ(t->zeilen, f.zeilen);
    }
}

// Each table case must give nullopt: rows with the wrong field count, an unended last line, an
// unknown escape, a backslash before the line end or at the end of the data, \N mixed with other
// text, a raw carriage return, a Null or empty column name, and invalid or cut-off UTF-8.
TEST(MdbLesen, RefusesMalformedOutput)
{
    struct Fall {
        const char* was;
        QByteArray text;
    };
    const std::vector<Fall> tabellen = {
        {"nothing", QByteArray()},
        {"row too short", QByteArray("A\tB\n1\n")},
        {"row too long", QByteArray("A\tB\n1\t2\t3\n")},
        {"last line not ended", QByteArray("A\n1")},
        {"unknown escape", QByteArray("A\n\\x\n")},
        {"escaped line end", QByteArray("A\nx\\\n")},
        {"backslash at the end", QByteArray("A\n\\")},
        {"text after Null", QByteArray("A\n\\Nx\n")},
        {"Null after text", QByteArray("A\nx\\N\n")},
        {"raw carriage return", QByteArray("A\nx\ry\n")},
        {"Null column name", QByteArray("\\N\n1\n")},
        {"empty column name", QByteArray("A\t\n1\t2\n")},
        {"not UTF-8", QByteArray("A\n\xff\n")},
        {"cut UTF-8", QByteArray("A\n\xc3\n")},
    };
    for (const Fall& f : tabellen) {
        SCOPED_TRACE(f.was);
        EXPECT_FALSE(platform::MdbTabelleAusText(f.text));
    }

    // The table-name list has one escaped name per line and exactly one field per line. Empty
    // input is an empty list here, whereas the table parser refuses empty input.
    struct ListenFall {
        const char* was;
        QByteArray text;
        std::optional<QStringList> namen;
    };
    const std::vector<ListenFall> listen = {
        {"no tables", QByteArray(), QStringList{}},
        {"names", QByteArray("Projekt 1\nA\\tB\n"), QStringList{"Projekt 1", "A\tB"}},
        {"two fields", QByteArray("A\tB\n"), std::nullopt},
        {"empty name", QByteArray("A\n\n"), std::nullopt},
        {"Null name", QByteArray("\\N\n"), std::nullopt},
        {"not ended", QByteArray("A"), std::nullopt},
    };
    for (const ListenFall& f : listen) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(platform::MdbTabellenlisteAusText(f.text), f.namen);
    }
}

// Stand-in readers: shell scripts in a temporary folder.
class MdbLeser : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Writes a sh script with the given body after a shebang line, makes it owner-executable and
    // returns its path for MdbLeseOptionen::programm. EXPECT is used rather than ASSERT because
    // ASSERT cannot return from a function that has a result.
    QString Skript(const QString& name, const QByteArray& rumpf)
    {
        const QString pfad = dir_.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + rumpf + "\n");
        f.close();
        // Without the execute bit the path could not be started as a program, and every read
        // through it would fail.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return pfad;
    }

    QTemporaryDir dir_;
};

TEST_F(MdbLeser, ReadsWhatTheReaderPrints)
{
    // The stand-in shows the arguments it was given as a table.
    MdbLeseOptionen o;
    // With one argument the script prints a two-name list. With more arguments it prints a table
    // that echoes $1 and $2 and ends in a Null cell. So the list read passes only the file, and
    // the table read passes the file and then the table name.
    o.programm = Skript(QStringLiteral("leser"), "if [ $# = 1 ]; then printf 'Projekt\\nValves 2\\n'; exit 0; fi\n"
                                                 "printf 'Datei\\tTabelle\\tLeer\\n%s\\t%s\\t\\\\N\\n' \"$1\" \"$2\"");
    // The blank in the file name checks that the path reaches the program as one argument. Split
    // in two, the list read would see two arguments, get the three-column table and refuse it.
    const QString datei = dir_.filePath(QStringLiteral("alte Daten.mdb"));
    EXPECT_EQ(platform::MdbTabellenLesen(datei, o), (QStringList{"Projekt", "Valves 2"}));
    const MdbTabelle t = platform::MdbTabelleLesen(datei, QStringLiteral("Valves 2"), o);
    EXPECT_EQ(t.spalten, (QStringList{"Datei", "Tabelle", "Leer"}));
    EXPECT_EQ(t.zeilen, (std::vector<Zeile>{{datei, "Valves 2", Null}}));
}

// Every failure ends in MdbLeseFehler with the same message naming the file: non-zero exit, a
// signal, the time limit, output over the cap, malformed output or a missing program. No table is
// returned, even when good output came before the failure.
TEST_F(MdbLeser, AnyFailureIsTheDamagedFileErrorWithNoResult)
{
    struct Fall {
        const char* was;
        QByteArray rumpf;
        int zeitgrenzeMs;
        qint64 grenze;
    };
    // The hang cases use a 200 ms limit so the test ends quickly. exec makes sleep the process
    // itself, so ending that process ends the hang. Closing standard output first means the end of
    // output arrives long before the exit, and the time limit must still apply. The cap case
    // prints 300 × 2 = 600 bytes against a cap of 500.
    const std::vector<Fall> faelle = {
        {"non-zero exit after good output", "printf 'A\\n1\\n'; exit 1", 10000, 1 << 20},
        {"crash", "printf 'A\\n1\\n'; kill -SEGV $$", 10000, 1 << 20},
        {"hang", "exec sleep 60", 200, 1 << 20},
        {"hang after part of the table", "printf 'A\\n1\\n'; exec sleep 60", 200, 1 << 20},
        {"hang with its output closed", "exec >&-; exec sleep 60", 200, 1 << 20},
        {"output over the cap", "i=0; while [ $i -lt 300 ]; do printf 'x\\n'; i=$((i+1)); done", 10000, 500},
        {"malformed output", "printf 'A\\tB\\n1\\n'", 10000, 1 << 20},
    };
    const QString datei = dir_.filePath(QStringLiteral("d.mdb"));
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        MdbLeseOptionen o;
        // Each case gets its own numbered script, leser1, leser2 and so on, rather than rewriting
        // one file.
        o.programm = Skript(QStringLiteral("leser%1").arg(++n), f.rumpf);
        o.zeitgrenzeMs = f.zeitgrenzeMs;
        o.ausgabeGrenze = f.grenze;
        try {
            platform::MdbTabelleLesen(datei, QStringLiteral("T"), o);
            ADD_FAILURE() << "read";
        } catch (const MdbLeseFehler& e) {
            // text() holds the message with the file path filled in, and it is the same for every
            // kind of failure.
            EXPECT_EQ(e.text(), QStringLiteral("Unrecognized database format '%1'.").arg(datei));
        }
    }
    MdbLeseOptionen fehlt;
    // The list read throws as well when the program path does not exist.
    fehlt.programm = dir_.filePath(QStringLiteral("kein-leser"));
    EXPECT_THROW(platform::MdbTabellenLesen(datei, fehlt), MdbLeseFehler);
}

TEST_F(MdbLeser, TheCapLetsThroughWhatFits)
{
    // 300 lines of two bytes: refused at 599 bytes above, read at 600.
    MdbLeseOptionen o;
    o.programm = Skript(QStringLiteral("leser"), "i=0; while [ $i -lt 300 ]; do printf 'x\\n'; i=$((i+1)); done");
    o.ausgabeGrenze = 600;
    // Output exactly as long as ausgabeGrenze is accepted, so the cap is an inclusive maximum.
    EXPECT_EQ(platform::MdbTabellenLesen(QStringLiteral("d.mdb"), o).size(), 300);
    o.ausgabeGrenze = 599;
    EXPECT_THROW(platform::MdbTabellenLesen(QStringLiteral("d.mdb"), o), MdbLeseFehler);
}

TEST(MdbLesen, TheRealReaderReadsJet3AndJet4)
{
    // The expected rows check the escape round trip of tab, line feed and backslash, non-ASCII
    // text, Null kept apart from empty text, and numbers coming back as text such as "2.5".
    const std::vector<Zeile> zeilen = {
        {"FV-101", "Wasser", "50", "40"},
        {"PV\t7\n2", QString::fromUtf8("Öl \\ Gas"), Null, "2.5"},
        {"", Null, "0", Null},
    };
    // The reader beside the running program, as the program finds it.
    const MdbLeseOptionen o;
    for (const char* name : {"jet3.mdb", "jet4.mdb"}) {
        SCOPED_TRACE(name);
        const QString datei = QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/mdb/") + QLatin1String(name);
        EXPECT_TRUE(platform::IstJetDatei(datei));
        // System tables are left out, by their flags or their name.
        EXPECT_EQ(platform::MdbTabellenLesen(datei, o), QStringList{"Ventile"});
        // Table names match without regard to letter case, so "VENTILE" reads Ventile. A shortened
        // name ("Ventil") and a system table's name ("MSysACEs") are refused below.
        const MdbTabelle t = platform::MdbTabelleLesen(datei, QStringLiteral("VENTILE"), o);
        EXPECT_EQ(t.spalten, (QStringList{"TAG", "MEDIUM", "DN", "KVS"}));
        EXPECT_EQ(t.zeilen, zeilen);
        EXPECT_THROW(platform::MdbTabelleLesen(datei, QStringLiteral("Ventil"), o), MdbLeseFehler);
        EXPECT_THROW(platform::MdbTabelleLesen(datei, QStringLiteral("MSysACEs"), o), MdbLeseFehler);
    }
}

// The real reader must refuse, for both list and table reads, three kinds of file. The first is a
// SQLite file. The second has a valid Jet header followed by 8192 zero bytes, so it passes
// IstJetDatei but has no catalog. The third does not exist.
TEST_F(MdbLeser, TheRealReaderRefusesWhatIsNoJetFile)
{
    QFile leer(dir_.filePath(QStringLiteral("leer.mdb")));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.write(JetKopf("Standard Jet DB\0") + QByteArray(8192, '\0'));
    leer.close();
    const QStringList dateien = {
        QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"), // SQLite
        leer.fileName(),                                // a header and no catalog
        dir_.filePath(QStringLiteral("missing.mdb")),
    };
    MdbLeseOptionen o;
    // The path is set here explicitly, and the ASSERT makes sure the reader was built. Otherwise
    // the expected throws would pass only because the program is missing.
    o.programm = QStringLiteral(TARVIK_BIN_DIR "/tarvik-mdbread");
    ASSERT_TRUE(QFile::exists(o.programm));
    for (const QString& d : dateien) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_THROW(platform::MdbTabellenLesen(d, o), MdbLeseFehler);
        EXPECT_THROW(platform::MdbTabelleLesen(d, QStringLiteral("MSysObjects"), o), MdbLeseFehler);
    }
    // A Jet file cut off before the table's definition: the catalog still
    // names the table, reading it fails.
    QFile ganz(QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/mdb/jet4.mdb"));
    ASSERT_TRUE(ganz.open(QIODevice::ReadOnly));
    QFile halb(dir_.filePath(QStringLiteral("halb.mdb")));
    ASSERT_TRUE(halb.open(QIODevice::WriteOnly));
    // Only the first 16384 bytes (4 × 4096) are copied, which is enough for the list read to
    // succeed and too little for the table read.
    halb.write(ganz.read(4 * 4096));
    halb.close();
    EXPECT_EQ(platform::MdbTabellenLesen(halb.fileName(), o), QStringList{"Ventile"});
    EXPECT_THROW(platform::MdbTabelleLesen(halb.fileName(), QStringLiteral("Ventile"), o), MdbLeseFehler);
}

} // namespace
