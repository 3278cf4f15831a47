#include "fuzz/ziele.h"

#include "sprache/sprache.h"

#include <QByteArray>

#include <zlib.h>

namespace tarvikfuzz {

namespace {

const QString kName = QStringLiteral("fuzz.spr");

void lesen(const QByteArray& bytes)
{
    QStringList list;
    try {
        if (!sprache::SprachTextAusBytes(list, bytes, kName))
            return;
    } catch (const sprache::SprachDateiFehler&) {
        return;
    }
    // Saved in either form, the text reads back in the character set it
    // was read in, with as many lines. (A text whose line 0 is no version
    // has no head of its own in the plain form.)
    if (list.isEmpty() || !list.front().startsWith(QLatin1String(sprache::kSprachVersion)))
        return;
    const int charset = sprache::charsSectionValue(list);
    const QByteArray plain = sprache::sprachTextBytes(list);
    const QByteArray packed = [&] {
        QByteArray text = plain;
        uLongf n = compressBound(uLong(text.size()));
        QByteArray out(qsizetype(n), '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(text.constData()),
                  uLong(text.size()), 1);
        out.resize(qsizetype(n));
        return sprache::sprachKopf(list) + out;
    }();
    for (const QByteArray& b : {plain, packed}) {
        QStringList back;
        pruefe(sprache::SprachTextAusBytes(back, b, kName), "a saved text has a known head");
        pruefe(sprache::charsSectionValue(back) == charset, "read back in the same character set");
        pruefe(back.size() == list.size(), "read back with as many lines");
    }
}

} // namespace

int fuzzSprachDatei(const std::uint8_t* data, std::size_t size)
{
    lesen(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

int fuzzSprachDateiGepackt(const std::uint8_t* data, std::size_t size)
{
    uLongf n = compressBound(uLong(size));
    QByteArray strom(qsizetype(n), '\0');
    compress2(reinterpret_cast<Bytef*>(strom.data()), &n, data, uLong(size), 1);
    strom.resize(qsizetype(n));
    QByteArray kopf("WWJD\rFuzz\r");
    kopf.append(sprache::kSprachKopfLaenge - kopf.size(), '\0');
    lesen(kopf + strom);
    return 0;
}

} // namespace tarvikfuzz
