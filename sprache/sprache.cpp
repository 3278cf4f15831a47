/*
 * Reads and writes language files in their two stored forms and converts between their bytes and
 * Unicode lines. Loading reads at most one byte past a 64 MiB limit and tells the form by the
 * first four bytes. For the compressed form it inflates the zlib stream behind the fixed-size
 * head. The bytes are then split into lines and read as CP1252 to find the [CHARS] value; when
 * that names another code page, the raw lines are decoded again with it. Saving encodes every line
 * in the character set of the text's own [CHARS] line, ends each with CR LF, and writes through
 * QSaveFile, deflated behind a head in the compressed form. A process-wide folder of the user's
 * own files is searched before the language folder, and two small label-text helpers follow.
 */
#include "sprache/sprache.h"

#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace sprache {

namespace {

// Font character set numbers of the Windows API and their ANSI code pages.
struct CharsetCodePage {
    int charset;
    const char* codePage;
};

// codePageOfCharset looks numbers up here; any number not listed maps to CP1252.
constexpr CharsetCodePage kCharsetCodePages[] = {
    {0, "windows-1252"},   // ANSI
    {128, "Shift_JIS"},    // Japanese, code page 932
    {129, "windows-949"},  // Hangeul
    {134, "GBK"},          // simplified Chinese, code page 936
    {136, "Big5"},         // traditional Chinese, code page 950
    {161, "windows-1253"}, // Greek
    {162, "windows-1254"}, // Turkish
    {163, "windows-1258"}, // Vietnamese
    {177, "windows-1255"}, // Hebrew
    {178, "windows-1256"}, // Arabic
    {186, "windows-1257"}, // Baltic
    {204, "windows-1251"}, // Cyrillic
    {222, "windows-874"},  // Thai
    {238, "windows-1250"}, // Central European
    {255, "IBM437"},       // OEM
};

// Serves both as the fall-back name and as the test for the direct CP1252 conversion path.
constexpr char kCp1252[] = "windows-1252";

// The format stores no length of the compressed text, so the inflated text
// (and a plain file) has a stated limit, far above any language file (the
// program's own are some 30 kB); more is a damaged file.
constexpr qsizetype kHoechstTextBytes = qsizetype(64) << 20;

QString damaged(const QString& path)
{
    return QStringLiteral("Damaged language file ") + path;
}

// Only space and tab count as blanks around the [CHARS] value.
bool asciiBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Equal letters without regard to ASCII case; nothing else folds.
bool sameAscii(QStringView a, QLatin1StringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        // b holds Latin-1 characters; going through unsigned char keeps bytes above 127 from
        // turning negative before the comparison.
        const char y = b[i].toLatin1();
        // Only A–Z fold, so "[chars]" matches "[CHARS]", while non-ASCII letters must match
        // exactly.
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(x) != lower(char16_t(static_cast<unsigned char>(y))))
            return false;
    }
    return true;
}

bool isCp1252(int charset)
{
    // Compares code page names, so 0 counts as CP1252, and so does every number without an entry
    // of its own, such as 1 or the "not a number" value -1.
    return codePageOfCharset(charset) == QLatin1String(kCp1252);
}

// The raw lines of a text in bytes, split as splitTextLines splits text.
template <typename Text, typename Line>
void splitLines(const Text& text, std::vector<Line>& out)
{
    // A CR LF pair is one break, and a lone CR or LF is also one. "a\r\nb\n" gives "a", "b", while
    // "a\r\rb" gives "a", "", "b". Works on QByteArray and QString alike, since both index and
    // compare with char.
    const auto n = text.size();
    decltype(text.size()) start = 0;
    decltype(text.size()) i = 0;
    while (i < n) {
        const auto c = text[i];
        if (c == '\r' || c == '\n') {
            out.emplace_back(text.mid(start, i - start));
            ++i;
            if (c == '\r' && i < n && text[i] == '\n')
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        out.emplace_back(text.mid(start));
}

QStringList decodeLines(const QByteArray& bytes)
{
    std::vector<QByteArray> raw;
    splitLines(bytes, raw);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(raw.size()));
    for (const auto& r : raw)
        lines.append(platform::fromCp1252(r));
    const int charset = charsSectionValue(lines);
    if (!isCp1252(charset)) {
        // raw and lines come from the same split, so index i is valid in both.
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i] = decodeCharset(raw[static_cast<std::size_t>(i)], charset);
    }
    return lines;
}

QByteArray inflateStream(const QByteArray& in, const QString& path)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        throw SprachDateiFehler(("Cannot read " + path).toStdString());
    QByteArray out;
    // The buffer starts at four times the input, at least 64 bytes and at most the limit, and
    // doubles whenever it is full. A 10 kB input starts with 40 kB, then 80 kB, and so on. A full
    // buffer at the limit counts as damage.
    out.resize(std::min(std::max<qsizetype>(in.size() * 4, 64), kHoechstTextBytes));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    while (true) {
        if (zs.total_out >= static_cast<uLong>(out.size())) {
            if (out.size() >= kHoechstTextBytes) {
                inflateEnd(&zs);
                throw SprachDateiFehler(damaged(path).toStdString());
            }
            out.resize(std::min(out.size() * 2, kHoechstTextBytes));
        }
        // Set anew on each pass because the resize above may move the buffer.
        zs.next_out = reinterpret_cast<Bytef*>(out.data()) + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - static_cast<qsizetype>(zs.total_out));
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            break;
        // Z_OK with all input used and output room left means the stream ended early and no
        // further call can progress; any other code is an error.
        if (rc != Z_OK || (zs.avail_in == 0 && zs.avail_out != 0)) {
            inflateEnd(&zs);
            throw SprachDateiFehler(damaged(path).toStdString());
        }
    }
    // Trims to the bytes produced. Input bytes after the stream's end are ignored.
    out.resize(static_cast<qsizetype>(zs.total_out));
    inflateEnd(&zs);
    return out;
}

QByteArray deflateStream(const QByteArray& in)
{
    // compressBound gives the worst-case size, so one compress2 call suffices; size then receives
    // the actual length of the zlib stream that inflateStream reads.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(in.constData()), static_cast<uLong>(in.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw SprachDateiFehler("Cannot compress the language text");
    out.resize(static_cast<qsizetype>(size));
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw SprachDateiFehler(("Cannot write " + path).toStdString());
}

} // namespace

QString codePageOfCharset(int charset)
{
    // A negative number stands for its absolute value, so -204 gives windows-1251.
    const int c = charset < 0 ? -charset : charset;
    for (const auto& e : kCharsetCodePages)
        if (e.charset == c)
            return QString::fromLatin1(e.codePage);
    return QString::fromLatin1(kCp1252);
}

QString decodeCharset(QByteArrayView bytes, int charset)
{
    if (isCp1252(charset))
        return platform::fromCp1252(bytes);
    QStringDecoder decoder(codePageOfCharset(charset).toLatin1().constData());
    // Code page names the decoder does not know fall back to CP1252.
    if (!decoder.isValid())
        return platform::fromCp1252(bytes);
    return decoder.decode(bytes);
}

QByteArray encodeCharset(QStringView text, int charset)
{
    if (isCp1252(charset))
        return platform::toCp1252(text);
    const QByteArray name = codePageOfCharset(charset).toLatin1();
    QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return platform::toCp1252(text);
    // The whole text is tried first; the slow per-character pass runs only when some character
    // failed.
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError())
        return whole;
    // Characters without a byte in the code page become '?', as the
    // Windows conversion writes them.
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one character. A high surrogate at the very end goes
        // alone.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        // A fresh encoder for each character keeps one failure's error flag from marking the
        // characters after it.
        QStringEncoder one(name.constData(), QStringConverter::Flag::Stateless);
        const QByteArray b = one.encode(text.mid(i, len));
        out += (one.hasError() || b.isEmpty()) ? QByteArray("?") : b;
        i += len - 1;
    }
    return out;
}

int charsSectionValue(const QStringList& lines, int* line)
{
    if (line)
        *line = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // Without "=" the whole line is the name part, so a bare "[CHARS]" line also matches.
        if (!sameAscii(QStringView(l).left(eq < 0 ? l.size() : eq), QLatin1StringView("[CHARS]")))
            continue;
        if (line)
            *line = static_cast<int>(i);
        // A bare "[CHARS]" gives 0, as no line would, but *line still receives its index.
        if (eq < 0)
            return 0;
        // ASCII only: blanks, a sign and digits read alike in every code
        // page, anything else makes the value no number.
        QStringView v = QStringView(l).mid(eq + 1);
        while (!v.isEmpty() && asciiBlank(v.front()))
            v = v.mid(1);
        while (!v.isEmpty() && asciiBlank(v.back()))
            v.chop(1);
        bool ok = !v.isEmpty();
        for (qsizetype k = 0; ok && k < v.size(); ++k)
            ok = (v[k] >= u'0' && v[k] <= u'9') || (k == 0 && (v[k] == u'+' || v[k] == u'-'));
        const int n = ok ? v.toInt(&ok) : 0;
        return ok ? n : -1;
    }
    return 0;
}

QStringList splitTextLines(const QString& text)
{
    std::vector<QString> raw;
    splitLines(text, raw);
    return QStringList(raw.begin(), raw.end());
}

bool SprachTextAusBytes(QStringList& list, const QByteArray& bytes, const QString& path)
{
    // Checked before anything else so an oversized input is neither inflated nor split.
    if (bytes.size() > kHoechstTextBytes)
        throw SprachDateiFehler(damaged(path).toStdString());
    const QByteArray mark = bytes.left(4);
    if (mark == kSprachKopfMarke) {
        // The head is always 24 bytes whatever name it holds, so inflation starts at byte 24; the
        // name in the head is not read back.
        list = decodeLines(inflateStream(bytes.mid(kSprachKopfLaenge), path));
        return true;
    }
    if (mark == kSprachVersion) {
        list = decodeLines(bytes);
        return true;
    }
    // SprachDateiLaden ignores this result, so a file with an unknown head loads as nothing,
    // leaving the list unchanged.
    return false;
}

void SprachDateiLaden(QStringList& list, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SprachDateiFehler(("Cannot open " + path).toStdString());
    // One byte past the limit tells a file that is too large without
    // reading it whole; read in pieces, as a buffer of the limit's size
    // would cost that much for every file.
    QByteArray all;
    // Reads in 64 KiB pieces on the stack.
    char stueck[64 * 1024];
    // Each read is bounded so the total never passes limit + 1. A file of limit + 5 bytes stops at
    // limit + 1, and SprachTextAusBytes then throws.
    while (all.size() <= kHoechstTextBytes) {
        const qint64 n = f.read(stueck, std::min<qint64>(sizeof stueck, kHoechstTextBytes + 1 - all.size()));
        if (n < 0)
            throw SprachDateiFehler(("Cannot read " + path).toStdString());
        if (n == 0)
            break;
        all.append(stueck, qsizetype(n));
    }
    SprachTextAusBytes(list, all, path);
}

QByteArray sprachTextBytes(const QStringList& list)
{
    // A text with an unreadable [CHARS] value (-1) maps to number 1, which has no entry, and is
    // written in CP1252.
    const int charset = charsSectionValue(list);
    QByteArray out;
    for (const QString& l : list) {
        out += encodeCharset(l, charset);
        // The last line is followed by CR LF too; the splitter adds no empty line for it on
        // reading.
        out += "\r\n";
    }
    return out;
}

QByteArray sprachKopf(const QStringList& list)
{
    QByteArray head(kSprachKopfMarke);
    head += '\r';
    if (list.size() > 1)
        head += encodeCharset(list[1], charsSectionValue(list));
    head += '\r';
    // "English" gives 4 + 1 + 7 + 1 = 13 bytes followed by 11 zero bytes. A long name is cut at 24
    // bytes, which can drop the closing CR. A list of one line gives mark, CR, CR.
    head = head.left(kSprachKopfLaenge);
    head.append(kSprachKopfLaenge - head.size(), '\0');
    return head;
}

void SprachDateiSpeichern(const QStringList& list, const QString& path)
{
    writeFile(path, sprachKopf(list) + deflateStream(sprachTextBytes(list)));
}

void SprachDateiSpeichernText(const QStringList& list, const QString& path)
{
    writeFile(path, sprachTextBytes(list));
}

namespace {

QString& eigeneSprachdateien()
{
    // A function-local static, created on first use and shared by the whole process.
    static QString ordner;
    return ordner;
}

} // namespace

void SetzeEigeneSprachdateien(const QString& ordner)
{
    eigeneSprachdateien() = ordner;
}

const QString& EigeneSprachdateien()
{
    return eigeneSprachdateien();
}

QString findLanguageFile(const QString& folder, const QString& name)
{
    // The user's folder is searched only when one is set; otherwise only the language folder
    // counts.
    if (!eigeneSprachdateien().isEmpty())
        if (QString eigene = findFileNoCase(eigeneSprachdateien(), name); !eigene.isEmpty())
            return eigene;
    return findFileNoCase(folder, name);
}

QString languageFileNameOfCode(const QString& code, const QStringList& codes)
{
    if (code.isEmpty())
        return {};
    for (const QString& c : codes) {
        if (c.compare(code, Qt::CaseInsensitive) != 0)
            continue;
        // The list's spelling is refused when it holds a path separator or U+0000, so the result
        // stays a bare file name.
        if (c.contains(QLatin1Char('/')) || c.contains(QLatin1Char('\\')) || c.contains(QChar(0)))
            return {};
        // Code "e1" matching list entry "E1" gives "TARV2E1.SPR".
        return QLatin1String("TARV2") + c + QLatin1String(".SPR");
    }
    return {};
}

QString StripPressureMark(const QString& unitText)
{
    // "bar(g)" has "(" at index 3, so p = 4 and the result is "bar". A "(" at index 0 (p = 1) or
    // past index 6, or no "(" at all, gives the first two characters.
    const qsizetype p = unitText.indexOf(QLatin1Char('(')) + 1; // 1-based, 0 = none
    if (p >= 2 && p <= 7)
        return unitText.left(p - 1);
    return unitText.left(2);
}

QString MarkSymbolLetter(const QString& text)
{
    // "zeta" gives "xFzeta".
    if (text.startsWith(QLatin1Char('z')))
        return QLatin1String("xF") + text;
    QString t = text;
    qsizetype p = t.indexOf(QLatin1String(" z"));
    // "a zb Zc" first becomes "a xFzb Zc" and then "a xFzb xFzc"; the " Z" replacement writes a
    // lowercase z.
    if (p >= 0)
        t.replace(p, 2, QLatin1String(" xFz"));
    p = t.indexOf(QLatin1String(" Z"));
    if (p >= 0)
        t.replace(p, 2, QLatin1String(" xFz"));
    return t;
}

} // namespace sprache
