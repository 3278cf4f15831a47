#include "fuzz/ziele.h"

#include "editors/hilfe.h"

#include <QByteArray>

namespace tarvikfuzz {

int fuzzHilfeKarte(const std::uint8_t* data, std::size_t size)
{
    const editors::HilfeKarte karte = editors::HilfeKarteLesen(QByteArrayView(data, qsizetype(size)));
    pruefe(karte.ziele.size() <= std::min(size, std::size_t(editors::kHilfeKarteBytesMax)) / 7 + 1,
           "no more rows than the bytes can hold");
    QByteArray wieder = "context,page,anchor\n";
    for (const auto& [kontext, ziel] : karte.ziele) {
        pruefe(kontext >= 0, "no negative context");
        pruefe(!ziel.seite.contains(QLatin1Char('/')) && !ziel.seite.contains(QLatin1Char('\\')) &&
                   ziel.seite.endsWith(QLatin1String(".html")),
               "a page is a file name of the language folder");
        wieder += QByteArray::number(kontext) + ',' + ziel.seite.toLatin1() + ',' + ziel.anker.toLatin1() + '\n';
    }
    // What was taken, written as a map, reads back whole and the same.
    const editors::HilfeKarte nochmal = editors::HilfeKarteLesen(wieder);
    pruefe(nochmal.fehler.isEmpty() && nochmal.ziele.size() == karte.ziele.size(), "the taken rows read back");
    for (const auto& [kontext, ziel] : nochmal.ziele) {
        const auto it = karte.ziele.find(kontext);
        pruefe(it != karte.ziele.end() && it->second.seite == ziel.seite && it->second.anker == ziel.anker,
               "the same targets");
    }
    return 0;
}

} // namespace tarvikfuzz
