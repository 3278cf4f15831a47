#pragma once
// Reading an outside file whole, up to a cap, without taking the cap's
// memory for a file that is far smaller.

#include <QByteArray>

class QIODevice;

namespace platform {

// What `geraet` (open for reading) holds from where it stands, but at most
// `grenze` + 1 bytes: one more than the cap, so that the caller sees a file
// that is too large. The buffer starts at the size the device reports and
// grows with what is read, so a small file takes the memory of its size
// (a read of the cap at once holds the whole cap for every file), and a
// device that reports none (a pipe, a file that grows) still stops at the
// cap. A read error ends the reading; the device's error state tells it.
// The bytes go straight into the returned array: a file opened unbuffered
// is not copied through a buffer of its own.
QByteArray BegrenztLesen(QIODevice& geraet, qint64 grenze);

} // namespace platform
