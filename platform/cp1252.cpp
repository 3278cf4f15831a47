#include "platform/cp1252.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// 0x80 to 0x9F. The undefined bytes keep their own number.
constexpr char16_t kHighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char kReplacement = '?';

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; returns the code point and advances
// `pos`, or returns -1 and advances by one byte for a malformed sequence.
long decodeUtf8(std::string_view s, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return -1;
    }
    if (pos + len > s.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return -1;
    }
    pos += len;
    return static_cast<long>(cp);
}

char encodeOrReplace(char32_t cp)
{
    const int b = unicodeToCp1252(cp);
    return b < 0 ? kReplacement : static_cast<char>(b);
}

} // namespace

char16_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRow[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighControlRow[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

QString fromCp1252(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString(0, Qt::Uninitialized);
    // Latin-1 but for the row 0x80-0x9F: decoded as Latin-1 at once, then
    // that row mended where it stands, found eight bytes a step (most texts
    // hold few bytes above 0x7F, if any).
    QString out = QString::fromLatin1(bytes.data(), bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QChar* dst = nullptr;
    const auto mend = [&](qsizetype i) {
        if (p[i] >= 0x80 && p[i] <= 0x9F) {
            if (!dst)
                dst = out.data();
            dst[i] = QChar(kHighControlRow[p[i] - 0x80]);
        }
    };
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (w & 0x8080808080808080ull)
            for (qsizetype k = i; k < i + 8; ++k)
                mend(k);
    }
    for (; i < n; ++i)
        mend(i);
    return out;
}

QByteArray toCp1252(QStringView text)
{
    // One byte per UTF-16 unit at most, written in place: every file save
    // encodes its whole text here.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* ziel = out.data();
    const char16_t* p = text.utf16();
    const char16_t* const ende = p + text.size();
    for (; p < ende; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            *ziel++ = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && p + 1 < ende && QChar::isLowSurrogate(p[1])) {
            // One replacement per character, not per UTF-16 unit.
            *ziel++ = kReplacement;
            ++p;
        } else {
            *ziel++ = encodeOrReplace(c);
        }
    }
    out.truncate(ziel - out.constData());
    return out;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const long cp = decodeUtf8(utf8, pos);
        out += cp < 0 ? kReplacement : encodeOrReplace(static_cast<char32_t>(cp));
    }
    return out;
}

} // namespace platform
