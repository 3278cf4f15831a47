#pragma once
// Reading Access (Jet) files for the project import. Access files are read,
// never written: the reader program tarvik-mdbread (tools/mdbread.cpp),
// beside the program, does the reading in a process of its own, so that a
// damaged file that makes it fault, loop or pour out text is stopped at a
// time limit and an output cap and ends as one clear error, with no partial
// result.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

// A Jet file announces itself in bytes 4 to 19 of its header
// ("Standard Jet DB" or "Standard ACE DB" and a zero byte).
bool IstJetKopf(QByteArrayView kopf);
// The file's first bytes as above; false when it cannot be read.
bool IstJetDatei(const QString& pfad);

// One table as read: its column names and rows; a value without content
// is Null (std::nullopt), which an empty text is not. Every row has one
// value per column.
struct MdbTabelle {
    QStringList spalten;
    std::vector<std::vector<std::optional<QString>>> zeilen;
};

// The reader's output (see platform/mdbformat.h) as a table list or a
// table; std::nullopt when it is malformed: not UTF-8, a line not ended,
// an unknown escape, an empty or Null name, a row with another number of
// fields than the table has columns.
std::optional<QStringList> MdbTabellenlisteAusText(QByteArrayView ausgabe);
std::optional<MdbTabelle> MdbTabelleAusText(QByteArrayView ausgabe);

// Any failure of a read: the engine's error for a file it does not
// recognise (Jet's number 3343), with the file's path in its text.
class MdbLeseFehler : public std::runtime_error {
public:
    explicit MdbLeseFehler(const QString& pfad);
    static constexpr std::int32_t kNummer = 3343;
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct MdbLeseOptionen {
    // Empty: tarvik-mdbread beside the running program.
    QString programm;
    int zeitgrenzeMs = 10000;
    qint64 ausgabeGrenze = qint64(64) << 20;
};

// The user tables of the file (no system tables), in the file's order.
// Throws MdbLeseFehler.
QStringList MdbTabellenLesen(const QString& pfad, const MdbLeseOptionen& optionen = {});
// One table, its name compared without regard to case. Throws
// MdbLeseFehler, also when the file has no such table.
MdbTabelle MdbTabelleLesen(const QString& pfad, const QString& tabelle, const MdbLeseOptionen& optionen = {});

} // namespace platform
