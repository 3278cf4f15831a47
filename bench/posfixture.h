#pragma once
// The position the file benchmarks read: the water fixture of the tests,
// three cases with results.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace benchsupport {

inline const QString kPositionFixture =
    QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos");

inline QByteArray PositionFixtureBytes()
{
    QFile f(kPositionFixture);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace benchsupport
