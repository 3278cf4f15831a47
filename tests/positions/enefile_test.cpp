/*
 * Tests TEneFile, which keeps its sections and keys in memory and puts them on disk only at
 * Commit. The layout test runs each case's writes through a lambda on a fresh object, checks that
 * no file exists before Commit and that ReadString still returns its default, and then compares
 * the committed bytes exactly. The other tests check that keys whose values CP1252 cannot hold are
 * reported as section\key, and that a failed or missing Commit leaves the existing file as it was.
 */
#include "positions/enefile.h"
#include "support/testdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using positions::TEneFile;

TEST(EneFile, LayoutOfTheWrittenFile)
{
    struct Fall {
        const char* name;
        std::function<void(TEneFile&)> schreiben;
        QByteArray datei;
    };
    const Fall faelle[] = {
        {"sections in the order of first use, lines appended",
         [](TEneFile& f) {
             f.WriteString("A", "x", "1");
             f.WriteString("B", "y", "2");
             f.WriteString("A", "x", "3");
         },
         "[A]\r\nx=1\r\nx=3\r\n[B]\r\ny=2\r\n"},
        {"names differing in case share the first spelling",
         [](TEneFile& f) {
             f.WriteString("Valve_1", "kvs", "6.3");
             f.WriteString("VALVE_1", "dn", "50");
         },
         "[Valve_1]\r\nkvs=6.3\r\ndn=50\r\n"},
        {"integers and Booleans",
         [](TEneFile& f) {
             f.WriteInteger("p", "kvs_ui", -3);
             // INT_MIN is spelled as -2147483647 - 1 because the literal 2147483648 does not fit
             // in an int; it must come out as -2147483648.
             f.WriteInteger("p", "min", -2147483647 - 1);
             f.WriteInteger("p", "null", 0);
             f.WriteBool("p", "on", true);
             f.WriteBool("p", "off", false);
         },
         "[p]\r\nkvs_ui=-3\r\nmin=-2147483648\r\nnull=0\r\non=1\r\noff=0\r\n"},
        {"a section name with a line break finds the section written under its blank, not the other way",
         [](TEneFile& f) {
             // The first write stores the section as "a b". Later writes to "a b" and "A B" find
             // that section, but writing "a\nb" again does not match it and opens a second [a b].
             f.WriteString("a\nb", "x", "1");
             f.WriteString("a b", "y", "2");
             f.WriteString("a\nb", "z", "3");
             f.WriteString("A B", "w", "4");
         },
         "[a b]\r\nx=1\r\ny=2\r\nw=4\r\n[a b]\r\nz=3\r\n"},
        {"raw text after one empty line, its breaks made CR LF, no header of its own",
         [](TEneFile& f) {
             f.WriteString("sdp_printout", "w1_c", "0");
             // Under preferences_additional, this key is raw text placed after one empty line at
             // the end of the file. Its lone \n and \r become CR LF, and an existing \r\n stays a
             // single break.
             f.WriteBool("preferences_additional", "[Pellomar]\nDRUX_Version=2\r[x]\r\n", true);
             f.WriteString("preferences_additional", "k", "v");
         },
         "[sdp_printout]\r\nw1_c=0\r\n[preferences_additional]\r\nk=v\r\n\r\n[Pellomar]\r\nDRUX_Version=2\r\n[x]\r\n"},
        {"without raw text the file ends with the last key line",
         [](TEneFile& f) { f.WriteString("limits", "v", "5"); }, "[limits]\r\nv=5\r\n"},
        {"line breaks inside names and values become blanks",
         [](TEneFile& f) { f.WriteString("h", "tag\r\n[evil]", "a\nb=c"); }, "[h]\r\ntag [evil]=a b=c\r\n"},
        {"line breaks and tabs after whole words of plain characters",
         [](TEneFile& f) { f.WriteString("h", "longer_key\tx", "abcdefgh\r\nijklmnop\n"); },
         "[h]\r\nlonger_key\tx=abcdefgh ijklmnop \r\n"},
        {"Windows text: CP1252, characters the code page lacks as '?'",
         [](TEneFile& f) { f.WriteString("process", "state", QString::fromUtf8("flüssig \u03b1")); },
         "[process]\r\nstate=fl\xfcssig ?\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        const QString pfad = dir.filePath("a.pos");
        TEneFile ini(pfad);
        f.schreiben(ini);
        EXPECT_FALSE(QFile::exists(pfad)) << "nothing on disk before the commit";
        // In the first case A/x=1 has already been written, yet the default comes back, so
        // ReadString does not see writes that have not been committed.
        EXPECT_EQ(ini.ReadString("A", "x", "default"), "default");
        ini.Commit();
        EXPECT_EQ(testsupport::Dateiinhalt(pfad), f.datei);
    }
}

TEST(EneFile, FieldsTheCodePageCannotHoldAreNamed)
{
    TEneFile ini("unused.pos");
    ini.WriteString("header", "tag", QString::fromUtf8("Ventil \u2192 1"));
    ini.WriteString("header", "ok", QString::fromUtf8("€ 5"));
    // "Header" differs from "header" only in case, so the key is listed under the first spelling.
    // The "ok" value is absent from the list because € exists in CP1252.
    ini.WriteString("Header", "medium", QString::fromUtf8("\u6c34"));
    EXPECT_EQ(ini.NichtDarstellbar(), QStringList({"header\\tag", "header\\medium"}));
}

TEST(EneFile, FailedOrMissingCommitLeavesWhatWasThere)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("a.pos");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // A folder standing where the temporary file's folder would be: the
    // file cannot be produced (also as root).
    const QString gesperrt = dir.filePath("sub/a.pos");
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub/a.pos"));
    TEneFile ini(gesperrt);
    ini.WriteString("program", "version", "3.5");
    // The target path is a directory, so Commit throws platform::IniFileError and the directory is
    // left in place.
    EXPECT_THROW(ini.Commit(), platform::IniFileError);
    EXPECT_TRUE(QFileInfo(gesperrt).isDir());

    // An object that is never committed leaves the old file as it was.
    {
        // This object goes out of scope without Commit, so the "old" content checked below must
        // survive.
        TEneFile verworfen(pfad);
        verworfen.WriteString("program", "version", "3.5");
    }
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), "old");
}

} // namespace
