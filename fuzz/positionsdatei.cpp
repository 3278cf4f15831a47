#include "fuzz/ziele.h"

#include "fields/optionen.h"
#include "positions/altdatei.h"
#include "positions/posdatei.h"
#include "positions/posformat.h"
#include "valves/ventilposition.h"

#include "platform/begrenztlesen.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tarvikfuzz {

namespace {

// The file's bytes (a null array when it cannot be read), read without a
// buffer or hash of their own: the target compares several files per input.
QByteArray inhaltVon(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return platform::BegrenztLesen(f, positions::kMaxDateigroesse);
}

void sorgeFuerAnwendung()
{
    if (QApplication::instance())
        return;
    // The libFuzzer program has no application of its own; the position
    // model's field tree still needs one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_positionsdatei";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace

int fuzzPositionsdatei(const std::uint8_t* data, std::size_t size)
{
    sorgeFuerAnwendung();
    // Every save waits for the disk; in memory it does not.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    const QString pfad = dir.filePath(QStringLiteral("fuzz.pos"));
    {
        QFile f(pfad);
        pruefe(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered), "temporary file");
        pruefe(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "temporary file written");
    }
    const QByteArray vorher(reinterpret_cast<const char*>(data), qsizetype(size));
    // Boxes (code lists without reference data) are answered at once.
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);

    auto form = std::make_unique<valves::TVentilPosition>();
    const positions::LadeErgebnis ergebnis = positions::PositionDateiLaden(*form, pfad);
    pruefe(!form->Lauf.WirdGeladen && !form->Lauf.LeseModus, "the loading and read flags are cleared");
    pruefe(ergebnis.geladen || !ergebnis.meldung.isEmpty(), "loaded, or a message that says why not");
    pruefe(inhaltVon(pfad) == vorher, "reading leaves the file unchanged");

    if (ergebnis.geladen) {
        const bool altformat = form->Dateiversion == QLatin1String(positions::kAltDateiversion);
        // What was loaded saves, the saved file loads again, complete, and
        // saves to the same bytes.
        const QString zurueck = dir.filePath(QStringLiteral("zurueck.pos"));
        pruefe(positions::PositionDateiSpeichern(*form, zurueck).isEmpty(), "a loaded position saves");
        auto wieder = std::make_unique<valves::TVentilPosition>();
        const positions::LadeErgebnis zweites = positions::PositionDateiLaden(*wieder, zurueck);
        pruefe(zweites.geladen, "a saved position loads");
        pruefe(zweites.fehlendeAbschnitte.isEmpty(), "a saved position is complete");
        pruefe(!wieder->Lauf.WirdGeladen, "the loading flag is cleared");
        const QString nochmal = dir.filePath(QStringLiteral("nochmal.pos"));
        pruefe(positions::PositionDateiSpeichern(*wieder, nochmal).isEmpty(), "a saved position saves again");
        if (altformat && inhaltVon(nochmal) != inhaltVon(zurueck)) {
            // The older format keeps a nominal size's code on a line of its
            // own and may leave it empty beside the size; this format's
            // reader completes such a code from the size. After that one
            // step the file is what it stays.
            auto dritte = std::make_unique<valves::TVentilPosition>();
            pruefe(positions::PositionDateiLaden(*dritte, nochmal).geladen, "a saved position loads");
            const QString wieder3 = dir.filePath(QStringLiteral("dritte.pos"));
            pruefe(positions::PositionDateiSpeichern(*dritte, wieder3).isEmpty(), "a saved position saves again");
            pruefe(inhaltVon(wieder3) == inhaltVon(nochmal), "the second save re-saves byte-identical");
        } else {
            pruefe(inhaltVon(nochmal) == inhaltVon(zurueck), "the first save re-saves byte-identical");
        }

        // The older format: written and read again, or refused with nothing
        // written.
        const QString alt = dir.filePath(QStringLiteral("alt.pos"));
        QFile::remove(alt);
        const positions::SpeicherErgebnis e25 =
            positions::PositionDateiSpeichern(*wieder, alt, positions::Leser::Pos25);
        pruefe(e25.geschrieben != e25.verweigert, "written in format 2.5, or refused");
        pruefe(e25.geschrieben || !QFile::exists(alt), "a refused write writes nothing");
        if (e25.geschrieben) {
            auto dritte = std::make_unique<valves::TVentilPosition>();
            const positions::LadeErgebnis gelesen = positions::PositionDateiLaden(*dritte, alt);
            pruefe(gelesen.geladen, "a position saved in format 2.5 loads");
            pruefe(dritte->Dateiversion == QLatin1String(positions::kDateiformat), "and goes on in format 3.5");
            pruefe(!dritte->Lauf.WirdGeladen, "the loading flag is cleared");
        }
    }
    return 0;
}

} // namespace tarvikfuzz
