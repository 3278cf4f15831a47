#include "fuzz/ziele.h"

#include "platform/cp1252.h"

#include <cstring>
#include <string>

namespace tarvikfuzz {

int fuzzCp1252(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString text = platform::fromCp1252(bytes);
    pruefe(text.size() == bytes.size(), "one character per byte");
    pruefe(platform::toCp1252(text) == bytes, "bytes come back unchanged");
    const std::string_view roh(reinterpret_cast<const char*>(data), size);
    pruefe(platform::utf8ToCp1252(platform::cp1252ToUtf8(roh)) == roh, "bytes come back through UTF-8");

    // The same bytes as UTF-16 units (lone surrogates included) and as
    // UTF-8 of any validity: characters outside the code page become '?'.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    const QByteArray enc = platform::toCp1252(units);
    pruefe(enc.size() <= units.size(), "no more bytes than units");
    const std::string aus = platform::utf8ToCp1252(roh);
    pruefe(aus.size() <= size, "no more bytes than UTF-8 bytes");
    return 0;
}

} // namespace tarvikfuzz
