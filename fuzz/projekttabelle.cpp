#include "fuzz/ziele.h"

#include "platform/cp1252.h"
#include "positions/projekttabelle.h"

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

    // The bytes as one row: what is written reads back as the same cells.
    const QStringList zellen = positions::SptZellenLesen(platform::fromCp1252(bytes));
    const QString text = positions::SptZeilenText(zellen);
    pruefe(gleicheZellen(positions::SptZellenLesen(text), zellen), "a row written reads back");

    // The bytes as a file: loaded, or refused with the table unchanged.
    static QTemporaryDir dir;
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
    for (int z = 2; z < std::min(t.Count(), 34); ++z) {
        t.GeheZuZeile(z);
        const QStringList abschnitte = sicht->ReadSections();
        for (const QString& a : abschnitte.mid(0, 8))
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
