#include "fuzz/ziele.h"

#include "platform/cp1252.h"
#include "positions/projekttabelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvikfuzz {

namespace {

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A line as the table file stores it: a line break inside a cell becomes a
// blank (CR LF one blank), so that the file keeps its rows.
QString alsDateizeile(const QString& zeile)
{
    QString aus;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c != u'\r' && c != u'\n') {
            aus += c;
            continue;
        }
        aus += u' ';
        if (c == u'\r' && i + 1 < zeile.size() && zeile[i + 1] == u'\n')
            ++i;
    }
    return aus;
}

} // namespace

int fuzzDirektLaden(const std::uint8_t* data, std::size_t size)
{
    const QString text = platform::fromCp1252(QByteArrayView(data, qsizetype(size)));

    // A table with a row of its own, then a new line for the file's text.
    positions::TTabTabelle t;
    t.Zeilen().append(QStringLiteral("A_POS"));
    t.GeheZuZeile(2);
    t.SchreibeWert(QStringLiteral("header\\tag_no"), QStringLiteral("A-1"));
    t.SchreibeWert(QStringLiteral("process\\q_1"), QStringLiteral("12,5"));
    t.Zeilen().append(QStringLiteral("fuzz_POS"));
    t.GeheZuZeile(3);
    const QStringList vorher = t.Zeilen();
    positions::PositionsTextInZeile(t.AktuelleZeile(), text);
    pruefe(t.LeseWert(u"!Titel") == QLatin1String("fuzz_POS"), "the row keeps its title");

    // The same text again changes no cell: every key it sets is already set.
    const QStringList kennungen = t.Kennungen().Zellen();
    const QStringList zellen = t.AktuelleZeile().Zellen();
    positions::PositionsTextInZeile(t.AktuelleZeile(), text);
    pruefe(t.Kennungen().Zellen() == kennungen && t.AktuelleZeile().Zellen() == zellen, "a second read changes nothing");

    // The table keeps every row through its file: saved, it loads the lines
    // it wrote; saved again, the same bytes.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    const QString gespeichert = dir.filePath(QStringLiteral("direkt.spt"));
    pruefe(t.SpeichernInDatei(gespeichert).isEmpty(), "the table saves");
    pruefe(t.Count() == vorher.size() && t.Zeilen()[0] == vorher[0] && t.Zeilen()[2] == vorher[2],
           "no other row changes");
    positions::TTabTabelle wieder;
    pruefe(wieder.LadenAusDatei(gespeichert).isEmpty(), "the saved table loads");
    pruefe(wieder.Count() == t.Count(), "the saved table has its rows");
    for (int z = 0; z < t.Count(); ++z)
        pruefe(wieder.Zeilen()[z] == alsDateizeile(t.Zeilen()[z]), "a saved line loads as written");
    wieder.GeheZuZeile(2);
    pruefe(wieder.LeseWert(u"header\\tag_no") == QLatin1String("A-1"), "the other row reads back");
    const QString nochmal = dir.filePath(QStringLiteral("nochmal.spt"));
    pruefe(wieder.SpeichernInDatei(nochmal).isEmpty(), "the loaded table saves");
    pruefe(inhalt(nochmal) == inhalt(gespeichert), "the second save is byte-identical");
    return 0;
}

} // namespace tarvikfuzz
