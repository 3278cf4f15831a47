#pragma once
// The files a test reads: their bytes, and the fixtures' folder.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// The file's bytes; "<missing>" where it cannot be opened, so that a file
// that was not written never equals an expected content, an empty one
// included.
inline QByteArray Dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A position file of the fixtures.
inline QString Positionsfixture(const char* name)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name);
}

} // namespace testsupport
