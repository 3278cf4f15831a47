#include "fuzz/ziele.h"

#include "platform/datendatei.h"
#include "platform/datentabelle.h"

namespace tarvikfuzz {

namespace {

// A table that was read writes a packet that reads back to the same packet.
void rundweg(const platform::DatenTabelle& t)
{
    const QByteArray p = platform::TabellenPaket(t);
    const platform::DatenTabelle wieder = platform::TabelleAusPaket(p.constData(), p.size());
    pruefe(platform::TabellenPaket(wieder) == p, "a written packet reads back to itself");
}

} // namespace

int fuzzDatenDatei(const std::uint8_t* data, std::size_t size)
{
    const char* d = reinterpret_cast<const char*>(data);
    try {
        rundweg(platform::TabelleAusPaket(d, qsizetype(size)));
    } catch (const platform::DatenDateiFehler&) {
    }
    try {
        platform::DatenTabelle t = platform::TabelleAusContainer(QByteArray(d, qsizetype(size)), QStringLiteral("fuzz"));
        rundweg(t);
        // The program filters what it loads.
        try {
            t.SetFilter(QStringLiteral("(DN=50) and (schedule<>'')"));
            t.SetFiltered(true);
        } catch (const platform::DatenTabelleFehler&) {
        }
    } catch (const platform::DatenDateiFehler&) {
    }
    return 0;
}

} // namespace tarvikfuzz
