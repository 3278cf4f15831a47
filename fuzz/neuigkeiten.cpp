#include "fuzz/ziele.h"

#include "shell/neuigkeiten.h"

#include <QByteArray>

namespace tarvikfuzz {

int fuzzNeuigkeiten(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QStringList zeilen = shell::NeuigkeitenLesen(bytes);
    const qsizetype gelesen = std::min(bytes.size(), shell::kNeuigkeitenBytesMax);
    pruefe(zeilen.size() <= gelesen + 1, "no more lines than line ends");
    qsizetype zeichen = 0;
    for (const QString& z : zeilen) {
        pruefe(!z.contains(QLatin1Char('\n')), "a line holds no line end");
        zeichen += z.size();
    }
    pruefe(zeichen <= gelesen, "no more characters than bytes read");
    return 0;
}

int fuzzGesehen(const std::uint8_t* data, std::size_t size)
{
    const QStringList schluessel = shell::GesehenLesen(QByteArrayView(data, qsizetype(size)));
    QByteArray wieder;
    for (const QString& s : schluessel) {
        pruefe(!s.isEmpty(), "no empty key");
        pruefe(!s.contains(QLatin1Char('\n')) && !s.endsWith(QLatin1Char('\r')), "a key holds no line end");
        wieder += s.toUtf8() + '\n';
    }
    // The list as it is saved reads back to itself.
    pruefe(shell::GesehenLesen(wieder) == schluessel, "the saved list reads back");
    return 0;
}

} // namespace tarvikfuzz
