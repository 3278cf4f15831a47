#include "platform/begrenztlesen.h"

#include <QIODevice>

#include <algorithm>

namespace platform {

QByteArray BegrenztLesen(QIODevice& geraet, qint64 grenze)
{
    const qint64 obergrenze = std::max<qint64>(grenze, 0) + 1;
    // Pieces for a device whose size is unknown or wrong; the buffer at
    // least doubles, so a large file is read in few steps.
    constexpr qint64 kStueck = qint64(1) << 16;
    // One byte more than the device reports: a read that fills it finds a
    // file that grew since.
    const qint64 anfang = geraet.isSequential() ? kStueck : std::max<qint64>(geraet.size() - geraet.pos(), 0) + 1;
    QByteArray bytes(qsizetype(std::min(obergrenze, anfang)), Qt::Uninitialized);
    qint64 gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen >= obergrenze)
                break;
            bytes.resize(qsizetype(std::min(obergrenze, std::max(2 * gelesen, gelesen + kStueck))));
        }
        const qint64 n = geraet.read(bytes.data() + gelesen, bytes.size() - gelesen);
        if (n <= 0)
            break;
        gelesen += n;
    }
    bytes.truncate(qsizetype(gelesen));
    if (bytes.capacity() - bytes.size() > kStueck)
        bytes.squeeze();
    return bytes;
}

} // namespace platform
