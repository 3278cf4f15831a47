#include "fuzz/ziele.h"

#include "fields/optionen.h"
#include "positions/altdatei.h"
#include "valves/ventilposition.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tarvikfuzz {

namespace {

void sorgeFuerAnwendung()
{
    if (QApplication::instance())
        return;
    // The libFuzzer program has no application of its own; the position
    // model's field tree still needs one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_altdatei";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int fuzzAltDatei(const std::uint8_t* data, std::size_t size)
{
    sorgeFuerAnwendung();
    static QTemporaryDir dir;
    // Boxes (code lists without reference data, an unknown valve kind) are
    // answered at once.
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::OK);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto form = std::make_unique<valves::TVentilPosition>();
    const positions::AltLadeErgebnis ergebnis = positions::AltPositionTextLaden(*form, bytes, QStringLiteral("f.pos"));
    pruefe(!form->Lauf.WirdGeladen && !form->Lauf.LeseModus, "the loading and read flags are cleared");
    pruefe(ergebnis.geladen || !ergebnis.meldung.isEmpty(), "loaded, or a message that says why not");
    if (!ergebnis.geladen)
        return 0;

    // What was loaded saves (or is refused for its pressure units, writing
    // nothing), the saved file loads again and saves to the same bytes.
    const QString zurueck = dir.filePath(QStringLiteral("zurueck.pos"));
    QFile::remove(zurueck);
    const positions::AltSpeicherErgebnis gespeichert = positions::AltPositionDateiSpeichern(*form, zurueck);
    if (gespeichert.verweigert) {
        pruefe(!QFile::exists(zurueck), "a refused save writes nothing");
        return 0;
    }
    pruefe(gespeichert.geschrieben, "a loaded position saves");
    const QByteArray erstes = inhalt(zurueck);
    pruefe(erstes.count('\n') == 359, "a saved position has 359 lines");

    auto wieder = std::make_unique<valves::TVentilPosition>();
    const positions::AltLadeErgebnis zweites = positions::AltPositionTextLaden(*wieder, erstes, zurueck);
    pruefe(zweites.geladen, "a saved position loads");
    pruefe(!wieder->Lauf.WirdGeladen, "the loading flag is cleared");
    // The air viscosity is converted on every read.
    if (!positions::LuftViskositaetUmrechnen(*wieder))
        pruefe(positions::AltPositionText(*wieder) == erstes, "the first save re-saves byte-identical");
    return 0;
}

} // namespace tarvikfuzz
