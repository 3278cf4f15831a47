#include "positions/projekttabelle.h"

#include "support/fixture_textgruppen.h"
#include "support/projekttabelle_erzeugen.h"
#include "support/referenzdatenbank.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "support/testdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using positions::SPTZeileTIniFile;
using positions::TTabTabelle;

// ASSERT_* in a void helper returns only from the helper, so a failed write is recorded but the
// calling test goes on to read whatever the file holds.
void schreibe(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// TARVIK_SOURCE_DIR is a string literal from the build, so the fixture path is joined at compile
// time.
QString fixture(const char* name)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name);
}

// A table with the rows given as lines, row 2 current.
void fuelle(TTabTabelle& t, const QStringList& kennungen, const QStringList& zeilen)
{
    t.Kennungen().SetzeZeilenText(positions::SptZeilenText(kennungen));
    for (const QString& z : zeilen)
        t.Zeilen().append(z);
    // Going to row 2 also leaves Geaendert false, as the callers check right after.
    t.GeheZuZeile(2);
}

// The two numbered text sources turn n into "T<n>" and "M<n> ", so a message built from text
// numbers reads as those numbers, for example "M139 M140 M141". TearDown clears the sources again
// so no other suite sees them.
class Projekttabelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("de"); });
    }
    void TearDown() override { fields::SetzeDbTextQuellen({}, {}, {}); }
    // Each test gets its own temporary directory, which QTemporaryDir removes when the fixture
    // object is destroyed.
    QTemporaryDir tmp;
};

TEST_F(Projekttabelle, CellsOfALineReadAndWritten)
{
    struct Fall {
        const char* name;
        QString zeile;
        QStringList zellen;
    };
    // Reading example: "  \x01x  \t \x02y" skips the two blanks and \x01 to give "x  " with its
    // trailing blanks. After the TAB it skips " \x02" to give "y".
    const Fall lesen[] = {
        {"two TABs give an empty cell", "a\t\tb", {"a", "", "b"}},
        {"a TAB at the end gives no further cell", "a\t", {"a"}},
        {"an empty line gives no cell", "", {}},
        {"a TAB first gives an empty first cell", "\tb", {"", "b"}},
        {"leading blanks and controls are skipped, trailing blanks stay", QStringLiteral("  \x01x  \t \x02y"),
         {"x  ", "y"}},
        {"quoted: doubled quotes give one, TAB and line break inside",
         QStringLiteral("\"a\"\"b\"\t\"c\td\"\t\"e\r\nf\""), {"a\"b", "c\td", "e\r\nf"}},
        {"quoted without its closing quote runs to the end", "\"offen\tx", {"offen\tx"}},
        {"text after a closing quote is a cell of its own", "\"ab\"cd\te", {"ab", "cd", "e"}},
        {"a control character ends an unquoted cell", QStringLiteral("ab\x03" "cd"), {"ab", "cd"}},
        {"a NUL ends the line", QStringLiteral("a\tb") + QChar(0) + QStringLiteral("\tc"), {"a", "b"}},
        {"characters of 128 and above are text", QStringLiteral(u"\u00e4\u20ac\u00a0x\ty"), {QStringLiteral(u"\u00e4\u20ac\u00a0x"), "y"}},
    };
    for (const Fall& f : lesen) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(positions::SptZellenLesen(f.zeile), f.zellen);
    }

    // Quotes are added only for a TAB, a line break or a quote in the cell. One empty cell writes
    // an empty line, which reads back as no cell at all.
    const Fall schreiben[] = {
        {"plain cells joined by TAB", "a\t\tb", {"a", "", "b"}},
        {"a cell with a TAB is quoted", "\"a\tb\"\tc", {"a\tb", "c"}},
        {"a cell with a line break is quoted", "\"a\r\nb\"", {"a\r\nb"}},
        {"a quote is doubled inside quotes", "\"x\"\"y\"", {"x\"y"}},
        {"one empty cell is an empty line", "", {""}},
        {"blanks alone need no quotes", " a ", {" a "}},
    };
    for (const Fall& f : schreiben) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(positions::SptZeilenText(f.zellen), f.zeile);
    }
    // What needs quotes comes back unchanged; leading blanks of a cell that
    // needs none do not.
    for (const QStringList& zellen : {QStringList{"a\tb", "x\"y", "e\r\nf", "", "z"}, QStringList{"\"", "  b "}}) {
        const QStringList zurueck = positions::SptZellenLesen(positions::SptZeilenText(zellen));
        if (zellen.front() == u"\"")
            EXPECT_EQ(zurueck, (QStringList{"\"", "b "}));
        else
            EXPECT_EQ(zurueck, zellen);
    }
}

TEST_F(Projekttabelle, NewTableSavedAtOnce)
{
    TTabTabelle t;
    EXPECT_TRUE(t.Geaendert);
    const QString pfad = tmp.filePath(QStringLiteral("neu.spt"));
    ASSERT_EQ(t.SpeichernInDatei(pfad), QString());
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), QByteArray("!HeaderInfo\tspt354\r\n!Titel\tvalve_2\\flange_form\tactuator\\manual\r\n"));
    EXPECT_FALSE(t.Geaendert);
}

TEST_F(Projekttabelle, RowsColumnsAndWriteBack)
{
    TTabTabelle t;
    // Lines after this: 0 header, 1 "!Titel\theader\\tag_no\tprocess\\q_1", 2 "P1\tFV-1\t10"
    // (current), 3 "P2\tFV-2".
    fuelle(t, {"!Titel", "header\\tag_no", "process\\q_1"}, {"P1\tFV-1\t10", "P2\tFV-2"});
    EXPECT_FALSE(t.Geaendert);

    // Keys compare without regard to case, also beyond ASCII.
    EXPECT_EQ(t.LeseWert(u"HEADER\\Tag_No"), "FV-1");
    t.SchreibeWert(QStringLiteral(u"Header\\\u00dcbersicht"), "j");
    EXPECT_EQ(t.LeseWert(u"header\\\u00fcBERSICHT"), "j");
    EXPECT_EQ(t.Kennungen().Count(), 4) << "a new key is a new column";
    EXPECT_TRUE(t.Geaendert);
    EXPECT_EQ(t.Zeilen()[1], "!Titel\theader\\tag_no\tprocess\\q_1") << "line 1 waits for the write-back";

    t.GeheZuZeile(3);
    EXPECT_EQ(t.Zeilen()[2], QStringLiteral(u"P1\tFV-1\t10\tj"));
    EXPECT_EQ(t.Zeilen()[1], QStringLiteral(u"!Titel\theader\\tag_no\tprocess\\q_1\tHeader\\\u00dcbersicht"));
    EXPECT_FALSE(t.Geaendert);
    // The earlier, shorter row reads empty in the new column and beyond.
    EXPECT_EQ(t.LeseWert(u"process\\q_1"), "");
    EXPECT_EQ(t.LeseWert(QStringLiteral(u"header\\\u00dcbersicht")), "");
    EXPECT_EQ(t.LeseWert(u"no\\such"), "");

    // Going to a row without a change writes nothing back.
    t.Zeilen()[3] = QStringLiteral("P2\tFV-2b");
    t.GeheZuZeile(2);
    EXPECT_EQ(t.Zeilen()[3], "P2\tFV-2b");

    // A line that does not exist: an error, nothing changed.
    t.SchreibeWert(QStringLiteral("header\\tag_no"), "FV-X");
    EXPECT_THROW(t.GeheZuZeile(4), std::out_of_range);
    EXPECT_THROW(t.GeheZuZeile(-1), std::out_of_range);
    EXPECT_EQ(t.AktuellerIndex(), 2);
    EXPECT_TRUE(t.Geaendert);
    EXPECT_EQ(t.LeseWert(u"header\\tag_no"), "FV-X");
    EXPECT_EQ(t.Zeilen()[2], QStringLiteral(u"P1\tFV-1\t10\tj"));
}

// Line 1 is made from the identifiers at a write-back only when it could
// differ from the last one made; the row written back is read again only
// when its line would not give the same cells.
TEST_F(Projekttabelle, WriteBackFollowsEveryChange)
{
    TTabTabelle t;
    t.Zeilen()[1] = QStringLiteral("  !Titel\t\"s\\a\"");
    t.Zeilen() << QStringLiteral("P1\t1") << QStringLiteral("P2\t2");
    t.Kennungen().SetzeZeilenText(t.Zeilen()[1]);
    t.GeheZuZeile(2);
    t.SchreibeWert(QStringLiteral("s\\a"), "1b");
    t.GeheZuZeile(3);
    EXPECT_EQ(t.Zeilen()[1], "!Titel\ts\\a") << "made by the write rule at the first write-back";

    // A column added, or an identifier changed alone, shows at the next
    // write-back.
    t.SchreibeWert(QStringLiteral("s\\b"), "x");
    t.GeheZuZeile(2);
    EXPECT_EQ(t.Zeilen()[1], "!Titel\ts\\a\ts\\b");
    t.Kennungen().SetzeZelle(2, QStringLiteral("s\\c"));
    t.SchreibeWert(QStringLiteral("s\\a"), "1c");
    t.GeheZuZeile(3);
    EXPECT_EQ(t.Zeilen()[1], "!Titel\ts\\a\ts\\c");
    // A line 1 replaced by a caller is made again.
    t.Zeilen()[1] = QStringLiteral("anders");
    t.SchreibeWert(QStringLiteral("s\\a"), "2c");
    t.GeheZuZeile(2);
    EXPECT_EQ(t.Zeilen()[1], "!Titel\ts\\a\ts\\c");

    // The row written back in place holds what its line reads back as.
    struct Fall {
        const char* name;
        QString wert;
        QStringList zellen;
    };
    // Going to the current row 2 writes it back and leaves its cells as its new line reads. For
    // example, " \"w\"" holds quotes, so it is written quoted and comes back whole, while "  w "
    // is written bare and comes back as "w ".
    const Fall faelle[] = {
        {"a plain cell", "w", {"P1", "1c", "w"}},
        {"an unquoted cell loses its leading blanks", "  w ", {"P1", "1c", "w "}},
        {"an empty last cell is none", "", {"P1", "1c"}},
        {"a quoted cell comes back", " \"w\"", {"P1", "1c", " \"w\""}},
        {"a NUL ends the line", QStringLiteral("a") + QChar(0) + u'b', {"P1", "1c", "a"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        t.SchreibeWert(QStringLiteral("s\\c"), f.wert);
        t.GeheZuZeile(2);
        EXPECT_EQ(t.AktuelleZeile().Zellen(), f.zellen);
        EXPECT_FALSE(t.Geaendert);
    }
}

TEST_F(Projekttabelle, SetzeZelleBeyondTheRow)
{
    struct Fall {
        const char* name;
        int i;
        QString wert;
        QStringList danach;
        bool geaendert;
    };
    // A value beyond the row pads it with empty cells up to the index: index 4 on {"a","b"} gives
    // two empty cells and then "x". Writing the text a cell already holds still sets Geaendert.
    const Fall faelle[] = {
        {"a negative index changes nothing", -1, "x", {"a", "b"}, false},
        {"an empty value beyond the row changes nothing", 4, "", {"a", "b"}, false},
        {"a value beyond the row pads it", 4, "x", {"a", "b", "", "", "x"}, true},
        {"a cell in the row", 1, "", {"a", ""}, true},
        {"the text a cell holds counts as a change", 1, "b", {"a", "b"}, true},
    };
    // The QString and QStringView overloads of SetzeZelle must agree on every case.
    for (const bool sicht : {false, true})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            SCOPED_TRACE(sicht ? "as a view" : "as a string");
            TTabTabelle t;
            fuelle(t, {"!Titel", "s\\b"}, {"a\tb"});
            if (sicht)
                t.AktuelleZeile().SetzeZelle(f.i, QStringView(f.wert));
            else
                t.AktuelleZeile().SetzeZelle(f.i, f.wert);
            EXPECT_EQ(t.AktuelleZeile().Zellen(), f.danach);
            EXPECT_EQ(t.Geaendert, f.geaendert);
        }
}

TEST_F(Projekttabelle, RowViewOperations)
{
    TTabTabelle t;
    fuelle(t,
           {"!Titel", "valve_1\\a", "pipe\\b", "VALVE_1\\c", "valve_1x\\d", "valve_1\\sub\\e", "s\\bool", "s\\int"},
           {"T\t1\t2\t3\t4\t5\t10\t 12a", "U\t\t\t\t\t\t0\t-7"});
    // The view reads the current row, not a copy of one, so after GeheZuZeile(3) it reads the
    // second row.
    const std::unique_ptr<SPTZeileTIniFile> sicht = t.NeueIniSicht();
    EXPECT_TRUE(sicht->FileName().isEmpty());

    // The section is compared without regard to case and ends at the first backslash. "VALVE_1\\c"
    // and "valve_1\\sub\\e" count, "valve_1x\\d" does not.
    EXPECT_EQ(sicht->ReadSection("Valve_1"), (QStringList{"a", "c", "sub\\e"}));
    EXPECT_EQ(sicht->ReadSectionValues("valve_1"), (QStringList{"1", "3", "5"})) << "bare values";
    // Sections come in column order, each once, spelled as their first column has them.
    EXPECT_EQ(sicht->ReadSections(), (QStringList{"valve_1", "pipe", "valve_1x", "s"}));
    EXPECT_EQ(sicht->ReadString("s", "bool", "d"), "10");
    EXPECT_TRUE(sicht->ReadBool("s", "bool", false)) << "\"10\" holds a 1";
    // " 12a" is not a whole integer, so the default 5 is returned rather than 12.
    EXPECT_EQ(sicht->ReadInteger("s", "int", 5), 5) << "\"12a\" is no number";

    t.GeheZuZeile(3);
    EXPECT_EQ(sicht->ReadSectionValues("valve_1"), (QStringList{"", "", ""})) << "empty cells";
    EXPECT_EQ(sicht->ReadString("valve_1", "a", "d"), "d") << "an empty cell gives the default";
    EXPECT_FALSE(sicht->ReadBool("s", "bool", true)) << "\"0\"";
    EXPECT_TRUE(sicht->ReadBool("pipe", "b", true)) << "empty: the default";
    EXPECT_EQ(sicht->ReadInteger("s", "int", 5), -7);
    EXPECT_EQ(sicht->ReadInteger("pipe", "b", 5), 5);

    sicht->WriteBool("s", "bool", true);
    sicht->WriteInteger("s", "int", -42);
    sicht->WriteString("neu", "k", "v");
    // The new section's key became a ninth column, and the row is padded to reach it.
    EXPECT_EQ(t.AktuelleZeile().ZeilenText(), "U\t\t\t\t\t\t1\t-42\tv");
    EXPECT_EQ(t.Kennungen().Zellen().last(), "neu\\k");

    // With the file reader's blank rule, names asked for and values read
    // lose the blanks around them.
    sicht->WriteString("neu", "blank", " w ");
    EXPECT_EQ(sicht->ReadString(" neu ", "blank ", "d"), "d");
    sicht->SetTrimBlanks(true);
    EXPECT_EQ(sicht->ReadString(" neu ", "blank ", "d"), "w");
}

// A key that a position file would take for a section header is only a
// column of the table.
TEST_F(Projekttabelle, KeyStartingWithABracketSurvives)
{
    TTabTabelle t;
    t.Zeilen().append(QString());
    t.GeheZuZeile(2);
    auto sicht = t.NeueIniSicht();
    // Keys and values with brackets or "=" are only cells. The save and load must keep them
    // without taking them for section headers.
    sicht->WriteString("header", "[tag]", "a=b");
    sicht->WriteString("[notes", "x", "[c]");
    const QString pfad = tmp.filePath(QStringLiteral("klammer.spt"));
    ASSERT_EQ(t.SpeichernInDatei(pfad), QString());

    TTabTabelle wieder;
    ASSERT_EQ(wieder.LadenAusDatei(pfad), QString());
    wieder.GeheZuZeile(2);
    auto s = wieder.NeueIniSicht();
    EXPECT_EQ(s->ReadString("header", "[tag]", "d"), "a=b");
    EXPECT_EQ(s->ReadString("[notes", "x", "d"), "[c]");
    EXPECT_EQ(s->ReadSection("header"), QStringList{"[tag]"});
    // A new table's default columns "valve_2" and "actuator" come first, then the written sections
    // in order.
    EXPECT_EQ(s->ReadSections(), (QStringList{"valve_2", "actuator", "header", "[notes"}));
}

// A position file's text into a row of a new table: which keys become
// cells, and which columns the table gains for them.
TEST_F(Projekttabelle, PositionTextIntoARow)
{
    struct Fall {
        const char* name;
        QString text;
        QStringList neueSpalten;
        std::vector<std::pair<QString, QString>> zellen;
    };
    // Keys before any section get the empty section ("\\version"), and empty values add no column.
    // A key known in another case ("Flange_Form") fills the existing column.
    const std::vector<Fall> faelle = {
        {"key with value, CR LF", "[header]\r\ntag_no=FV-1\r\n", {"header\\tag_no"}, {{"header\\tag_no", "FV-1"}}},
        {"LF, value holding =", "[process]\nq_1=12,5\nnote=a=b", {"process\\q_1", "process\\note"},
         {{"process\\q_1", "12,5"}, {"process\\note", "a=b"}}},
        {"empty value skipped", "[header]\ntag_no=\ncomment=x\n", {"header\\comment"}, {{"header\\comment", "x"}}},
        {"lines without = skipped", "[header]\njust text\n;k=\n\nk=1", {"header\\k"}, {{"header\\k", "1"}}},
        {"before any section", "version=3.5\n[a]\nk=1", {"\\version", "a\\k"}, {{"\\version", "3.5"}, {"a\\k", "1"}}},
        {"key starting with [", "[header]\n[tag]=a=b\nk=1", {"header\\[tag]", "header\\k"},
         {{"header\\[tag]", "a=b"}, {"header\\k", "1"}}},
        {"section without ]", "[open\nk=1", {"open\\k"}, {{"open\\k", "1"}}},
        {"known column in other case", "[VALVE_2]\r\nFlange_Form=RF\r\n", {}, {{"valve_2\\flange_form", "RF"}}},
        {"NUL ends the text", QStringLiteral("[h]\na=1") + QChar(0) + QStringLiteral("x\nb=2"), {"h\\a"},
         {{"h\\a", "1"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TTabTabelle t;
        t.Zeilen().append(QStringLiteral("T"));
        t.GeheZuZeile(2);
        positions::PositionsTextInZeile(t.AktuelleZeile(), f.text);
        // Index 0 is "!Titel" and 1 and 2 are a new table's default keys, so mid(3) is just what
        // the text added.
        EXPECT_EQ(t.Kennungen().Zellen().mid(3), f.neueSpalten);
        for (const auto& [key, wert] : f.zellen)
            EXPECT_EQ(t.LeseWert(key), wert) << key.toStdString();
        EXPECT_EQ(t.LeseWert(u"!Titel"), "T");

        // The table keeps the row through its file.
        const QString pfad = tmp.filePath(QStringLiteral("text.spt"));
        ASSERT_EQ(t.SpeichernInDatei(pfad), QString());
        TTabTabelle wieder;
        ASSERT_EQ(wieder.LadenAusDatei(pfad), QString());
        EXPECT_EQ(wieder.Zeilen(), t.Zeilen());
    }
}

TEST_F(Projekttabelle, FixtureLoadsAndSavesByteIdentical)
{
    const QByteArray vorher = testsupport::Dateiinhalt(fixture("projekt_vier_zeilen.spt"));
    TTabTabelle t;
    ASSERT_EQ(t.LadenAusDatei(fixture("projekt_vier_zeilen.spt")), QString());
    EXPECT_EQ(t.Count(), 6);
    EXPECT_EQ(t.AktuellerIndex(), 0);
    EXPECT_FALSE(t.Geaendert);
    EXPECT_EQ(t.LeseWert(u"!Titel"), "!HeaderInfo");

    auto sicht = t.NeueIniSicht();
    t.GeheZuZeile(2);
    EXPECT_EQ(sicht->ReadString("header", "medium", ""), QStringLiteral(u"Wasser 80 \u00b0C"));
    EXPECT_EQ(sicht->ReadString("header", "comment", ""), QStringLiteral(u"Zulauf \"S\u00fcd\""));
    t.GeheZuZeile(3);
    EXPECT_EQ(sicht->ReadString("header", "comment", ""), QStringLiteral(u"Preis 10 \u20ac  "));
    t.GeheZuZeile(4);
    EXPECT_EQ(sicht->ReadString("header", "tag_no", ""), "LV-3");
    EXPECT_EQ(sicht->ReadString("process", "q_1", "d"), "d");
    t.GeheZuZeile(5);
    EXPECT_EQ(sicht->ReadString("header", "comment", ""), "Stufe 1\tStufe 2");

    // Every row and the identifiers written back by the write rule give the
    // same lines.
    for (int z = 2; z < t.Count(); ++z) {
        t.GeheZuZeile(z);
        t.Geaendert = true;
    }
    const QString pfad = tmp.filePath(QStringLiteral("zurueck.spt"));
    ASSERT_EQ(t.SpeichernInDatei(pfad), QString());
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), vorher);
}

TEST_F(Projekttabelle, TextOutsideTheCodePageIsNamedAtSaving)
{
    TTabTabelle t;
    t.Zeilen().append(QString());
    t.GeheZuZeile(2);
    t.SchreibeWert(QStringLiteral("!Titel"), QStringLiteral("P1"));
    t.SchreibeWert(QStringLiteral("header\\medium"), QStringLiteral(u"\u03a9-Gas \u20ac"));
    t.SchreibeWert(QStringLiteral(u"header\\\u0142"), QStringLiteral("x"));
    std::vector<TTabTabelle::Zeichenverlust> verluste;
    const QString pfad = tmp.filePath(QStringLiteral("verlust.spt"));
    ASSERT_EQ(t.SpeichernInDatei(pfad, &verluste), QString());
    const std::vector<TTabTabelle::Zeichenverlust> erwartet{{1, QStringLiteral(u"header\\\u0142")},
                                                           {2, QStringLiteral("header\\medium")}};
    EXPECT_EQ(verluste, erwartet);
    EXPECT_TRUE(testsupport::Dateiinhalt(pfad).endsWith("P1\t\t\t?-Gas \x80\tx\r\n")) << testsupport::Dateiinhalt(pfad).toStdString();
}

TEST_F(Projekttabelle, DamagedFileLeavesTheTableAsItWas)
{
    QByteArray gross("!HeaderInfo\tspt354\r\n!Titel\r\n");
    // The file is padded so it is exactly one byte over kMaxDateigroesse.
    gross.append(TTabTabelle::kMaxDateigroesse + 1 - gross.size(), 'x');
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {"one line", "!HeaderInfo\tspt354\r\n"},
        {"empty", ""},
        {"NUL bytes", QByteArray("!HeaderInfo\tspt354\r\n!Titel\tx\r\nP") + '\0' + QByteArray("y\r\n")},
        {"over 64 MiB", gross},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = tmp.filePath(QStringLiteral("kaputt.spt"));
        schreibe(pfad, f.bytes);
        TTabTabelle t;
        // The table is given a pending edit first, so each case can check that a failed load keeps
        // the lines, the current row, Geaendert and the unsaved "FV-2".
        fuelle(t, {"!Titel", "header\\tag_no"}, {"P1\tFV-1"});
        t.SchreibeWert(QStringLiteral("header\\tag_no"), "FV-2");
        const QStringList zeilen = t.Zeilen();
        QString meldung;
        ASSERT_NO_THROW(meldung = t.LadenAusDatei(pfad));
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("M139 M140 M141"))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(pfad));
        EXPECT_EQ(t.Zeilen(), zeilen);
        EXPECT_EQ(t.AktuellerIndex(), 2);
        EXPECT_TRUE(t.Geaendert);
        EXPECT_EQ(t.LeseWert(u"header\\tag_no"), "FV-2");
        EXPECT_EQ(t.Kennungen().Zellen(), (QStringList{"!Titel", "header\\tag_no"}));
    }
    TTabTabelle t;
    const QString fehlt = tmp.filePath(QStringLiteral("fehlt.spt"));
    const QString meldung = t.LadenAusDatei(fehlt);
    // A missing file gives other text numbers followed by the path. The new table keeps its two
    // lines.
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("M86 M87 ") + fehlt)) << meldung.toStdString();
    EXPECT_EQ(t.Count(), 2);
}

// Stored as one line, a cell with a line break would split its row in two
// when the file is read again.
TEST_F(Projekttabelle, LineBreakInACellKeepsTheRowsOfTheFile)
{
    TTabTabelle t;
    t.Zeilen() << QString() << QString();
    t.GeheZuZeile(2);
    // CR LF, a lone LF and a lone CR each become one blank in the saved cell ("a b c d"), so the
    // file keeps four lines.
    t.SchreibeWert(QStringLiteral("header\\comment"), QStringLiteral("a\r\nb\nc\rd"));
    t.GeheZuZeile(3);
    t.SchreibeWert(QStringLiteral("header\\tag_no"), QStringLiteral("FV-2"));
    const QString pfad = tmp.filePath(QStringLiteral("umbruch.spt"));
    ASSERT_EQ(t.SpeichernInDatei(pfad), QString());

    TTabTabelle wieder;
    ASSERT_EQ(wieder.LadenAusDatei(pfad), QString());
    EXPECT_EQ(wieder.Count(), 4);
    wieder.GeheZuZeile(2);
    EXPECT_EQ(wieder.LeseWert(u"header\\comment"), "a b c d");
    wieder.GeheZuZeile(3);
    EXPECT_EQ(wieder.LeseWert(u"header\\tag_no"), "FV-2");
}

// A position written into a project row and read back from it is the same
// record: it writes the same position file, and a second row written from
// it has the same text.
TEST_F(Projekttabelle, PositionRoundTripThroughARow)
{
    testsupport::ReferenzdatenbankOeffnen();
    ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
    fields::BuildUnitTables();
    fields::SetzeTextgruppen(testsupport::FixtureTextgruppen());
    fields::Optionen().Sprache = QStringLiteral("de");
    struct Zurueck {
        // The destructor clears the text groups when the test leaves, including through a failed
        // ASSERT.
        ~Zurueck() { fields::SetzeTextgruppen({}); }
    } zurueck;
    // No answer is scripted. The count checked at the end shows that no dialog was asked for
    // during a row's read or write.
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    struct Fall {
        const char* name;
        char16_t zeichen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.'}, Fall{"erdgas_us_komma.pos", u','}}) {
        SCOPED_TRACE(f.name);
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        // What the grid-based valve adds: its valve, pipe and actuator
        // sections from the record's tables.
        auto schreiben = [](positions::Position& p, platform::IniFile& ini) {
            positions::PositionSchreiben(p, ini, false);
            positions::VentilRohrAntriebSchreiben(p, ini);
        };
        positions::Position a;
        const positions::LadeErgebnis geladen = positions::PositionDateiLaden(a, fixture(f.name));
        ASSERT_TRUE(geladen.geladen) << geladen.meldung.toStdString();
        // The position written straight to a position file is the text the row's round trip must
        // reproduce.
        positions::TEneFile direkt{QString()};
        schreiben(a, direkt);

        TTabTabelle t;
        t.Zeilen() << QString() << QString();
        t.GeheZuZeile(2);
        const std::unique_ptr<SPTZeileTIniFile> sicht = t.NeueIniSicht();
        schreiben(a, *sicht);
        // Leaving and returning writes row 2 back and rereads it, so b reads the cells as the
        // saved line gives them.
        t.GeheZuZeile(3);
        t.GeheZuZeile(2);

        positions::Position b;
        // Reading with the file reader's blank rule makes the row read like a position file.
        sicht->SetTrimBlanks(true);
        // IniObjekt points at the view only while PositionLesen runs and is reset right after.
        b.IniObjekt = sicht.get();
        positions::PositionLesen(b, *sicht, nullptr);
        b.IniObjekt = nullptr;
        positions::TEneFile ueberZeile{QString()};
        schreiben(b, ueberZeile);
        EXPECT_EQ(ueberZeile.Inhalt(), direkt.Inhalt());

        t.GeheZuZeile(3);
        schreiben(b, *sicht);
        // Leaving row 3 writes it back, so its line can be compared with row 2's.
        t.GeheZuZeile(2);
        EXPECT_EQ(t.Zeilen()[3], t.Zeilen()[2]);
        EXPECT_GT(t.Kennungen().Count(), 300);
    }
    EXPECT_EQ(antworten.count(), 0u) << "a read or write of a row asked something";
}

} // namespace

namespace {

TEST_F(Projekttabelle, GeneratedTableOfAThousandRows)
{
    const QString pfad = tmp.filePath(QStringLiteral("tausend.spt"));
    ASSERT_EQ(testsupport::ProjekttabelleErzeugen(fixture("wasser_din_iec.pos"), pfad, 1000), QString());
    TTabTabelle t;
    ASSERT_EQ(t.LadenAusDatei(pfad), QString());
    // 1000 generated rows plus the header and the identifier line.
    EXPECT_EQ(t.Count(), 1002);
    t.GeheZuZeile(501);
    const auto sicht = t.NeueIniSicht();
    // Row 501 is the 500th generated row. Its tag and its "!Titel" cell both read FV-1500.
    EXPECT_EQ(sicht->ReadString("header", "tag_no", ""), "FV-1500");
    EXPECT_EQ(t.LeseWert(u"!Titel"), "FV-1500");
    EXPECT_EQ(sicht->ReadString("process", "q_ui", ""), "0");
}

} // namespace
