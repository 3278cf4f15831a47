#include "fuzz/ziele.h"

#include "platform/cp1252.h"
#include "positions/projekttabelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace tarvikfuzz {

namespace {

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a row of `zellen` reads back as: a cell written without quotes loses
// its leading blanks.
QStringList gelesen(QStringList zellen)
{
    for (QString& z : zellen) {
        const bool inAnfuehrung =
            std::any_of(z.begin(), z.end(), [](QChar c) { return c.unicode() < 32 || c == u'"'; });
        if (!inAnfuehrung) {
            qsizetype a = 0;
            while (a < z.size() && z[a] == u' ')
                ++a;
            z.remove(0, a);
        }
    }
    return zellen;
}

// Equal as rows: a missing cell reads as an empty one.
bool gleicheZellen(const QStringList& a, const QStringList& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a.value(i) != b.value(i))
            return false;
    return true;
}

} // namespace

int fuzzProjekttabelle(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));

    // The bytes as one row: what is written reads back as the same cells,
    // but for the leading blanks of a cell that needs no quotes.
    const QStringList zellen = positions::SptZellenLesen(platform::fromCp1252(bytes));
    const QString text = positions::SptZeilenText(zellen);
    pruefe(gleicheZellen(positions::SptZellenLesen(text), gelesen(zellen)), "a row written reads back");

    // The bytes as a file: loaded, or refused with the table unchanged. A
    // save waits for the disk; in memory it does not, and the fuzzer runs
    // a hundred times as many inputs.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    const QString pfad = dir.filePath(QStringLiteral("fuzz.spt"));
    {
        QFile f(pfad);
        pruefe(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "temporary file");
        f.write(bytes.data(), bytes.size());
    }
    positions::TTabTabelle t;
    const QStringList vorher = t.Zeilen();
    const QString meldung = t.LadenAusDatei(pfad);
    pruefe(inhalt(pfad) == bytes, "loading leaves the file unchanged");
    if (!meldung.isEmpty()) {
        pruefe(t.Zeilen() == vorher && t.Geaendert && t.AktuellerIndex() == 0, "a refused file changes nothing");
        return 0;
    }
    pruefe(t.Count() >= 2 && !t.Geaendert && t.AktuellerIndex() == 0, "a loaded table starts at its header");

    // Every row (the first few) through the row view: a value written reads
    // back, the listings agree with each other.
    auto sicht = t.NeueIniSicht();
    for (int z = 2; z < std::min(t.Count(), 18); ++z) {
        t.GeheZuZeile(z);
        const QStringList abschnitte = sicht->ReadSections();
        for (const QString& a : abschnitte.mid(0, 4))
            pruefe(sicht->ReadSection(a).size() == sicht->ReadSectionValues(a).size(), "one value per ident");
        sicht->WriteString(QStringLiteral("fuzz"), QStringLiteral("zeile"), QString::number(z));
        pruefe(sicht->ReadInteger(QStringLiteral("fuzz"), QStringLiteral("zeile"), -1) == z, "a value reads back");
    }

    // Saved and loaded again: the same lines; saved again: the same bytes.
    const QString gespeichert = dir.filePath(QStringLiteral("gespeichert.spt"));
    pruefe(t.SpeichernInDatei(gespeichert).isEmpty(), "a loaded table saves");
    positions::TTabTabelle wieder;
    pruefe(wieder.LadenAusDatei(gespeichert).isEmpty(), "a saved table loads");
    pruefe(wieder.Zeilen() == t.Zeilen(), "a saved table loads the same lines");
    const QString nochmal = dir.filePath(QStringLiteral("nochmal.spt"));
    pruefe(wieder.SpeichernInDatei(nochmal).isEmpty(), "a saved table saves again");
    pruefe(inhalt(nochmal) == inhalt(gespeichert), "the second save is byte-identical");
    return 0;
}

} // namespace tarvikfuzz
