#include "fuzz/ziele.h"

#include "platform/mdbformat.h"
#include "platform/mdblesen.h"

#include <string>

namespace tarvikfuzz {

namespace {

std::string Feld(const std::optional<QString>& wert)
{
    if (!wert)
        return std::string(platform::mdbformat::kNull);
    return platform::mdbformat::FeldText(wert->toStdString());
}

std::string Zeile(const std::vector<std::optional<QString>>& felder)
{
    std::string z;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i)
            z += '\t';
        z += Feld(felder[i]);
    }
    return z + '\n';
}

} // namespace

int fuzzMdbAusgabe(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const std::string roh(reinterpret_cast<const char*>(data), size);

    // Each text has one written form, so what was read writes back to the
    // very bytes.
    if (const auto t = platform::MdbTabelleAusText(bytes)) {
        pruefe(!t->spalten.isEmpty(), "a table has columns");
        std::vector<std::optional<QString>> kopf(t->spalten.cbegin(), t->spalten.cend());
        std::string neu = Zeile(kopf);
        for (const auto& z : t->zeilen) {
            pruefe(z.size() == std::size_t(t->spalten.size()), "one value per column");
            neu += Zeile(z);
        }
        pruefe(neu == roh, "a table writes back to its bytes");
    }
    if (const auto namen = platform::MdbTabellenlisteAusText(bytes)) {
        std::string neu;
        for (const QString& n : *namen) {
            pruefe(!n.isEmpty(), "no empty table name");
            neu += Zeile({n});
        }
        pruefe(neu == roh, "a table list writes back to its bytes");
    }
    return 0;
}

} // namespace tarvikfuzz
