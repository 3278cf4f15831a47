#include "fuzz/ziele.h"

#include "editors/medien_rechnung.h"

#include <QString>

namespace tarvikfuzz {

int fuzzEinfuegen(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    constexpr int spalten = 8;
    editors::Tabellenzellen zellen = {QStringList(spalten, QStringLiteral("head")), QStringList(spalten, QStringLiteral("unit")),
                                     QStringList{QStringLiteral("300"), QStringLiteral("5")}, QStringList(spalten, QString())};
    const editors::Tabellenzellen vorher = zellen;
    const int frei = editors::NaechsteFreieZeile(zellen);
    const int geschrieben = editors::TabelleEinfuegen(zellen, spalten, text);

    pruefe(geschrieben >= 0 && geschrieben <= editors::kEinfuegenZeilenHoechstens, "lines written within the bound");
    pruefe(zellen[0] == vorher[0] && zellen[1] == vorher[1], "the header rows stay");
    pruefe(zellen[2][0] == QStringLiteral("300") && zellen[2][1] == QStringLiteral("5"), "filled rows stay");
    for (const QStringList& z : zellen)
        pruefe(z.size() == spalten, "every row keeps its columns");
    pruefe(int(zellen.size()) <= std::max(int(vorher.size()), frei + geschrieben + 1), "the table grows by the lines");
    if (geschrieben > 0 && frei + geschrieben >= int(vorher.size()))
        for (const QString& c : zellen.back())
            pruefe(c.isEmpty(), "a table written to its end ends with an empty row");
    for (std::size_t r = std::size_t(frei); r < zellen.size(); ++r)
        for (const QString& c : zellen[r])
            for (QChar ch : c)
                pruefe(ch.unicode() > 13, "no separator inside a cell");
    return 0;
}

} // namespace tarvikfuzz
