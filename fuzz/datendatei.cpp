#include "fuzz/ziele.h"

#include "platform/datendatei.h"
#include "platform/datentabelle.h"

namespace tarvikfuzz {

namespace {

// A table that was read writes a packet that reads back to the same packet.
void rundweg(const fields::DatenTabelle& t)
{
    const QByteArray p = fields::TabellenPaket(t);
    const fields::DatenTabelle wieder = fields::TabelleAusPaket(p.constData(), p.size());
    pruefe(fields::TabellenPaket(wieder) == p, "a written packet reads back to itself");
}

} // namespace

int fuzzDatenDatei(const std::uint8_t* data, std::size_t size)
{
    const char* d = reinterpret_cast<const char*>(data);
    try {
        rundweg(fields::TabelleAusPaket(d, qsizetype(size)));
    } catch (const fields::DatenDateiFehler&) {
    }
    try {
        fields::DatenTabelle t = fields::TabelleAusContainer(QByteArray(d, qsizetype(size)), QStringLiteral("fuzz"));
        rundweg(t);
        // The program filters what it loads.
        try {
            t.SetFilter(QStringLiteral("(DN=50) and (schedule<>'')"));
            t.SetFiltered(true);
        } catch (const fields::DatenTabelleFehler&) {
        }
    } catch (const fields::DatenDateiFehler&) {
    }
    return 0;
}

} // namespace tarvikfuzz
