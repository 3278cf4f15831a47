#include "fuzz/ziele.h"

#include "platform/cp1252.h"
#include "positions/zuordnung.h"

#include <QByteArray>

namespace tarvikfuzz {

int fuzzZuordnung(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    for (const bool protab : {false, true}) {
        const auto r = positions::ZuordnungLesen(bytes, protab);
        if (!r.zuordnung) {
            pruefe(r.fehler.zeile >= 0, "an error names a line or the file");
            continue;
        }
        const positions::Zuordnung& z = *r.zuordnung;
        pruefe(!z.zeilen.isEmpty(), "a read file has a line");
        pruefe(z.exportierbar == (z.zeilen.size() > 5), "export needs more than five lines");
        for (const auto& s : z.spalten) {
            pruefe(s.zeile >= 2 && s.zeile <= z.zeilen.size(), "a column names its line");
            pruefe(s.gruppe.isEmpty() || z.Gruppe(s.gruppe) >= 0, "a column's group exists");
        }
        for (const auto& g : z.gruppen)
            pruefe(g.fremdwerte.size() == g.programmwerte.size(), "one program value per exchange value");

        // The lines written again read to the same mapping: a replaced
        // protab line stays replaced. Every line is written with its end, as
        // a file is: an empty last line (a group with no name) would be lost
        // without one. (The replacements may lengthen a file past the size
        // cap; then there is nothing to compare.)
        QByteArray neu;
        for (const QString& zeile : z.zeilen)
            neu += platform::toCp1252(zeile) + "\n";
        if (neu.size() <= positions::kZuordnungBytesMax) {
            const auto wieder = positions::ZuordnungLesen(neu, protab);
            pruefe(wieder.zuordnung && *wieder.zuordnung == z, "the lines read back to the same mapping");
        }

        for (const QString& zeile : z.zeilen) {
            const QString normal = positions::NurBuchstaben(zeile);
            pruefe(positions::NurBuchstaben(normal) == normal, "the normal form is its own");
        }
    }
    return 0;
}

} // namespace tarvikfuzz
