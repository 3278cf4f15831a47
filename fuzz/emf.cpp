#include "fuzz/ziele.h"

#include "platform/druckflaeche.h"
#include "platform/emf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace tarvikfuzz {

namespace {

void sorgeFuerAnwendung()
{
    if (QCoreApplication::instance())
        return;
    // Fonts need an application; the libFuzzer program has none of its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_emf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace

int fuzzEmf(const std::uint8_t* data, std::size_t size)
{
    sorgeFuerAnwendung();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString fehler;
    const std::optional<platform::TEmf> emf = platform::EmfLesen(bytes, &fehler);
    if (!emf) {
        pruefe(!fehler.isEmpty(), "a refused metafile says why");
        return 0;
    }
    const QRect seite(QPoint(0, 0), QPoint(2100, -2820));

    // Collecting only: one text and one rectangle per text record.
    QStringList texte;
    QVector<QRect> rechtecke;
    platform::PlayEmfText(nullptr, &*emf, seite, &texte, nullptr, &rechtecke);
    pruefe(texte.size() == emf->Textdatensaetze() && rechtecke.size() == emf->Textdatensaetze(),
           "every text record is collected once");

    // Drawn with replacements (an empty one, a longer one, one beyond
    // the records): the wide text records draw, in order, their
    // replacement or else their stored text, the empty ones nothing (ANSI
    // text records may draw between them).
    const QStringList ersatz = {QString(), QStringLiteral("a replacement longer than most stored texts"),
                                QStringLiteral("x")};
    platform::TAufnahmeFlaeche a;
    platform::PlayEmfText(&a, &*emf, seite, nullptr, &ersatz, nullptr);
    const QStringList gezeichnet = a.Texte();
    qsizetype i = 0;
    for (qsizetype n = 0; n < texte.size(); ++n) {
        const QString erwartet = n < ersatz.size() && !ersatz[n].isEmpty() ? ersatz[n] : texte[n];
        if (erwartet.isEmpty())
            continue;
        while (i < gezeichnet.size() && gezeichnet[i] != erwartet)
            ++i;
        pruefe(i < gezeichnet.size(), "every text record draws its replacement or its own text");
        ++i;
    }

    // And through the QPainter back end, small.
    QImage bild(105, 141, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    platform::TMalerFlaeche f(p, 0.05, 0.05);
    platform::PlayEmfText(&f, &*emf, seite, nullptr, &ersatz, nullptr);
    return 0;
}

} // namespace tarvikfuzz
