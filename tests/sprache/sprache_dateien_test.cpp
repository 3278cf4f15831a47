// The two stored forms of a language file, their byte encoding by character
// set, file look-up and the small text helpers.
#include "sprache_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace sprache;

namespace {

// Records a failed open as a non-fatal failure and still returns, so the caller compares an empty
// array and the message names the path that failed.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// On a failed open the ASSERT leaves only this helper and the test goes on; the QFile closes when
// it leaves scope, so the bytes are on disk before the caller loads the file.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Besides the listed charsets, -204 gets the page of 204, and 77, which has no row of its own,
// falls back to windows-1252 as 0 and 1 do.
TEST(SprachCharset, CodePagesOfTheCharsets)
{
    struct Fall {
        int charset;
        const char* codePage;
    } faelle[] = {
        {0, "windows-1252"},   {1, "windows-1252"},   {204, "windows-1251"}, {186, "windows-1257"},
        {238, "windows-1250"}, {161, "windows-1253"}, {162, "windows-1254"}, {177, "windows-1255"},
        {178, "windows-1256"}, {222, "windows-874"},  {128, "Shift_JIS"},    {134, "GBK"},
        {-204, "windows-1251"}, {77, "windows-1252"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(sprache::codePageOfCharset(f.charset), QLatin1String(f.codePage)) << f.charset;
}

// Decoding and encoding use the same code page, so the Cyrillic word goes back to its own bytes.
TEST(SprachCharset, BytesDecodeAndEncodeInTheCodePageOfTheCharset)
{
    // Cyrillic "Клапан" in CP1251, Baltic "Vārsts" in CP1257, German in CP1252.
    const QByteArray cyr("\xca\xeb\xe0\xef\xe0\xed");
    EXPECT_EQ(sprache::decodeCharset(cyr, 204), QStringLiteral("\u041a\u043b\u0430\u043f\u0430\u043d"));
    EXPECT_EQ(sprache::encodeCharset(QStringLiteral("\u041a\u043b\u0430\u043f\u0430\u043d"), 204), cyr);
    EXPECT_EQ(sprache::decodeCharset(QByteArray("V\xe2rsts"), 186), QStringLiteral("V\u0101rsts"));
    EXPECT_EQ(sprache::decodeCharset(QByteArray("Geh\xe4use \xb0\xb2\xb3"), 0), QStringLiteral("Geh\u00e4use \u00b0\u00b2\u00b3"));
    // A character the code page lacks is written as '?'.
    EXPECT_EQ(sprache::encodeCharset(QStringLiteral("a\u041ab"), 0), QByteArray("a?b"));
    // Each missing character becomes one '?', so the two characters give two bytes.
    EXPECT_EQ(sprache::encodeCharset(QStringLiteral("\u00e4\u041a"), 204), QByteArray("?\xca"));
}

TEST(SprachCharset, CharsLineIsFoundWithoutRegardToCase)
{
    // A missing chars line gives 0 and sets the line to -1, while a chars line whose value is not
    // a number gives -1, as "[CHARS]=abc" shows.
    int line = 0;
    EXPECT_EQ(sprache::charsSectionValue({"3.53", "x", "a", "[chars]=204", "°23"}, &line), 204);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(sprache::charsSectionValue({"3.53", "x", "[CHARS]=abc"}), -1);
    EXPECT_EQ(sprache::charsSectionValue({"[CHARS]=204", "x"}, &line), 0); // never line 0
    EXPECT_EQ(line, -1);
}

TEST(SprachDatei, LinesSplitAtCrLfCrOrLf)
{
    // A line break is CR LF, a lone CR or a lone LF.
    EXPECT_EQ(sprache::splitTextLines("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(sprache::splitTextLines("a\r\n"), QStringList({"a"}));
    EXPECT_EQ(sprache::splitTextLines("a\r\n\r\n"), QStringList({"a", ""}));
    // LF followed by CR is two breaks, so an empty line stands between "a" and "b".
    EXPECT_EQ(sprache::splitTextLines("a\n\rb"), QStringList({"a", "", "b"}));
    // A final break adds no empty line, and empty input gives no lines at all.
    EXPECT_EQ(sprache::splitTextLines(""), QStringList());
}

TEST(SprachDatei, CompressedFormHasTheMarkedHeadAndOneZlibStream)
{
    QTemporaryDir dir;
    const QStringList text{"3.53", "Deutsch", "Gr\u00fc\u00dfe", "[CHARS]=0", "\u00b0\u00b2\u00b3"};
    const QString path = sprachtest::write(dir.path(), "Tarv2de.spr", text, true);
    const QByteArray bytes = readAll(path);
    // With "Deutsch" the head holds the 5-byte marker, the name with its CR (8 bytes) and 11 zero
    // bytes, 24 in all, so the zlib stream starts at byte 24.
    EXPECT_EQ(bytes.left(sprache::kSprachKopfLaenge), QByteArray("WWJD\rDeutsch\r", 13) + QByteArray(11, '\0'));
    // zlib header of the maximum compression level
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 0xDA);
    QStringList back;
    // Loading recognises the compressed form by its head and gives back all five lines, the ones
    // outside ASCII included.
    sprache::SprachDateiLaden(back, path);
    EXPECT_EQ(back, text);

    // The plain form is the text itself in CP1252 with CR LF.
    const QString plain = sprachtest::write(dir.path(), "plain.spr", text);
    EXPECT_EQ(readAll(plain), QByteArray("3.53\r\nDeutsch\r\nGr\xfc\xdf" "e\r\n[CHARS]=0\r\n\xb0\xb2\xb3\r\n"));
}

TEST(SprachDatei, HeadIsCutTo24BytesForLongNames)
{
    QTemporaryDir dir;
    struct Fall {
        QString name;
        QByteArray head;
    } faelle[] = {
        {QString(18, 'n'), QByteArray("WWJD\r") + QByteArray(18, 'n') + "\r"},
        {QString(19, 'n'), QByteArray("WWJD\r") + QByteArray(19, 'n')},
        {QString(25, 'n'), QByteArray("WWJD\r") + QByteArray(19, 'n')},
    };
    // The name field holds 19 bytes after the marker. An 18-character name still gets its CR (5 +
    // 18 + 1 = 24), a 19-character name fills the head with no CR, and a 25-character name is cut
    // to 19 in the head, yet loading still returns it whole.
    for (const auto& f : faelle) {
        QStringList text = sprachtest::synthText(f.name);
        const QString path = sprachtest::write(dir.path(), "Tarv2xx.spr", text, true);
        const QByteArray bytes = readAll(path);
        EXPECT_EQ(bytes.left(24), f.head) << f.name.size();
        QStringList back;
        sprache::SprachDateiLaden(back, path);
        EXPECT_EQ(back, text);
    }
}

TEST(SprachDatei, CyrillicFileRoundTripsInItsCodePage)
{
    QTemporaryDir dir;
    const QStringList text{"3.53", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439", "\u041a\u043b\u0430\u043f\u0430\u043d",
                           "[CHARS]=204", "\u00b023"};
    // With [CHARS]=204 both forms are written in windows-1251; in the compressed form the head's
    // name field, bytes 5 to 12, is in that code page too.
    for (bool compressed : {false, true}) {
        const QString path = sprachtest::write(dir.path(), "Tarv2ru.spr", text, compressed);
        if (!compressed)
            EXPECT_TRUE(readAll(path).contains("\xca\xeb\xe0\xef\xe0\xed\r\n"));
        else
            EXPECT_EQ(readAll(path).mid(5, 8), QByteArray("\xd0\xf3\xf1\xf1\xea\xe8\xe9\r"));
        QStringList back;
        sprache::SprachDateiLaden(back, path);
        EXPECT_EQ(back, text) << compressed;
    }
}

// Each case is written as raw bytes, loaded, rebuilt with sprachTextBytes and then saved and
// loaded again. A non-ASCII byte before or after the digits makes the value -1, while blanks, a
// tab and a minus sign are accepted.
TEST(SprachDatei, CharsValueIsReadAlikeInEveryCodePage)
{
    // Found by fuzzing: "[CHARS]=134" followed by 0xA0 (a blank in CP1252,
    // no character in GBK) was read in GBK and written back in CP1252. Only
    // ASCII counts now, so reader and writer agree and load-and-save gives
    // the file back byte for byte.
    struct Fall {
        QByteArray chars;
        int charset;
    } faelle[] = {
        {"[CHARS]=134\xA0", -1},
        {"[CHARS]=128\xA0", -1},
        {"[CHARS]=204\x85", -1},
        {"[CHARS]=\xA0" "204", -1},
        {"[CHARS]=204", 204},
        {"[chars]= 134 \t", 134},
        {"[CHARS]=-204", -204},
    };
    QTemporaryDir dir;
    for (const Fall& f : faelle) {
        // The lines around the chars line hold bytes above 0x7F, so reading or writing them in
        // another code page would break the byte-for-byte comparison.
        const QByteArray bytes = "3.53\r\nX\r\n\xC4\xE3\xBA\xC3\r\n" + f.chars + "\r\n\xC4\xE3\r\n";
        const QString path = dir.filePath("t.spr");
        writeBytes(path, bytes);
        QStringList list;
        sprache::SprachDateiLaden(list, path);
        EXPECT_EQ(sprache::charsSectionValue(list), f.charset) << f.chars.constData();
        EXPECT_EQ(sprache::sprachTextBytes(list), bytes) << f.chars.constData();
        sprache::SprachDateiSpeichern(list, path);
        QStringList back;
        sprache::SprachDateiLaden(back, path);
        EXPECT_EQ(back, list) << f.chars.constData();
    }
}

TEST(SprachDatei, UnknownHeadLeavesTheListAndDamageIsReported)
{
    QTemporaryDir dir;
    const QString fremd = dir.filePath("fremd.spr");
    // A head without the marker throws nothing and leaves the list as it was.
    writeBytes(fremd, "MZ\x90\0 not a language file");
    QStringList list{"kept"};
    sprache::SprachDateiLaden(list, fremd);
    EXPECT_EQ(list, QStringList({"kept"}));

    const QString kaputt = dir.filePath("kaputt.spr");
    // The 7 marker-and-name bytes plus 17 zero bytes make a full 24-byte head, so only the stream
    // after it is bad.
    writeBytes(kaputt, QByteArray("WWJD\rX\r") + QByteArray(17, '\0') + "garbage, no zlib");
    EXPECT_THROW(sprache::SprachDateiLaden(list, kaputt), sprache::SprachDateiFehler);

    // A stream cut short is damaged as well.
    const QString ganz = sprachtest::write(dir.path(), "ganz.spr", sprachtest::synthText("X"), true);
    const QString kurz = dir.filePath("kurz.spr");
    writeBytes(kurz, readAll(ganz).left(200));
    EXPECT_THROW(sprache::SprachDateiLaden(list, kurz), sprache::SprachDateiFehler);

    // A file that does not exist throws the same error as a damaged one.
    EXPECT_THROW(sprache::SprachDateiLaden(list, dir.filePath("fehlt.spr")), sprache::SprachDateiFehler);
}

TEST(SprachDatei, FilesAreFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    sprachtest::write(dir.path(), "Tarv2e1.spr", {"3.53", "English"});
    // Names match in any case, and the result is the name as it is stored on disk.
    EXPECT_EQ(findFileNoCase(dir.path(), "TARV2E1.SPR"), dir.filePath("Tarv2e1.spr"));
    EXPECT_EQ(findFileNoCase(dir.path(), "tarv2e1.spr"), dir.filePath("Tarv2e1.spr"));
    EXPECT_TRUE(findFileNoCase(dir.path(), "Tarv2de.spr").isEmpty());
    // A name with a path part finds nothing, even when the path leads back to the same file.
    EXPECT_TRUE(findFileNoCase(dir.path(), "../" + QFileInfo(dir.path()).fileName() + "/Tarv2e1.spr").isEmpty());
}

TEST(SprachDatei, FileNamesOnlyFromTheProgramsLanguageCodes)
{
    const QStringList codes{"de", "e1", "fr"};
    // The code is matched in any case, and the name is built with the list's spelling, so "DE"
    // gives "TARV2de.SPR".
    EXPECT_EQ(sprache::languageFileNameOfCode("DE", codes), QStringLiteral("TARV2de.SPR"));
    EXPECT_EQ(sprache::languageFileNameOfCode("e1", codes), QStringLiteral("TARV2e1.SPR"));
    for (const char* fremd : {"", "pl", "../..", "de/", "d", "e1.spr"})
        EXPECT_TRUE(sprache::languageFileNameOfCode(fremd, codes).isEmpty()) << fremd;
    // "./" is refused even when it is in the list of codes.
    EXPECT_TRUE(sprache::languageFileNameOfCode("./", {"./"}).isEmpty());
}

TEST(SprachHelfer, StripPressureMark)
{
    struct Fall {
        const char* in;
        const char* out;
    } faelle[] = {
        {"bar(\xc3\xbc)", "bar"}, {"psi(g)", "psi"}, {"kg/cm\xc2\xb2(a)", "kg/cm\xc2\xb2"},
        {"(a)", "(a"}, {"mmWS12345(a)", "mm"}, {"kPa", "kP"}, {"b(a)", "b"},
    };
    // The cases fix the results both for units with a parenthesised mark and for short or
    // digit-filled inputs that end otherwise.
    for (const auto& f : faelle)
        EXPECT_EQ(sprache::StripPressureMark(QString::fromUtf8(f.in)), QString::fromUtf8(f.out)) << f.in;
}

TEST(SprachHelfer, MarkSymbolLetter)
{
    struct Fall {
        const char* in;
        const char* out;
    } faelle[] = {
        {"z", "xFz"},
        {"zeta", "xFzeta"},
        {"Cavitation coefficient z", "Cavitation coefficient xFz"},
        {"Koeffizient Z", "Koeffizient xFz"},
        {"a z and Z", "a xFz and xFz"},
        {"a z and z", "a xFz and z"},
        {"no symbol", "no symbol"},
    };
    // "z" and "Z" are both marked as xFz, but in "a z and z" only the first z changes, while in "a
    // z and Z" both do.
    for (const auto& f : faelle)
        EXPECT_EQ(sprache::MarkSymbolLetter(f.in), QString::fromUtf8(f.out)) << f.in;
}

TEST(SprachHelfer, CommaListsReadAsThePlatformReadsThem)
{
    struct Fall {
        const char* in;
        QStringList out;
    } faelle[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a, b", {"a", "b"}},
        {"Schedule 10", {"Schedule", "10"}},
        {"\"Schedule 10\",STD", {"Schedule 10", "STD"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"", {}},
        {"  a  ", {"a"}},
    };
    // Commas and blanks both split unquoted text, and blanks around an item are dropped. Quotes
    // keep the blanks inside them, a doubled quote gives one quote, and a trailing comma adds an
    // empty item.
    for (const auto& f : faelle)
        EXPECT_EQ(sprache::commaListe(f.in), f.out) << f.in;

    // Found by fuzzing: a U+0000 held the reader in place for ever. It ends
    // the text, as it ends the platform's strings.
    struct NullFall {
        QByteArray in;
        QStringList out;
    } mitNull[] = {
        {QByteArray("a,\0b", 4), {"a", ""}},
        {QByteArray("\0", 1), {}},
        {QByteArray("\"x\0y\",z", 7), {"x"}},
        {QByteArray(" \0 ", 3), {}},
    };
    // A U+0000 ends the text, so "a,\0b" gives "a" and an empty item, and a quoted item cut by it
    // keeps only "x".
    for (const auto& f : mitNull)
        EXPECT_EQ(sprache::commaListe(QString::fromLatin1(f.in)), f.out) << f.in.toHex().constData();
}
