// Writes the program's templates: the standard template, a new empty
// position as the program prepares it (water, SI, the maker's standard, free
// entry, the first valve kind), and one template per common medium: the same
// new position with the medium chosen as a user chooses it in the position
// window. Each is saved by the program's own position-file writer.
//
//   buildvorlage <program folder> <out folder>
//
// The program folder must hold what the preparation reads: the calculation
// library, the German language and medium-name files and the reference
// database in "spr", opened as every program without windows opens them. No
// window is started: the position is a record with its valve object. Runs
// without a display; any message box is answered OK and printed, and then
// the build fails.

#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fluids/medien/mediennamen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/posdatei.h"
#include "valves/faelle.h"
#include "valves/rechenzellen.h"
#include "valves/rechenumgebung.h"
#include "valves/neueposition.h"
#include "valves/ventilposition.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

// A template: its file and the medium chosen in it (-1: the new position's
// own, water). Steam and air carry their state; natural gas is sized as
// methane, the gas it mostly is (pipeline gas is well over 80 % methane by
// volume), whose properties the media database computes.
struct Vorlage {
    const char* datei;
    int medium;
    int zustand; // 0 liquid, 1 vapour, 2 gas
};
constexpr int kMethan = 406;
constexpr Vorlage kVorlagen[] = {
    {"standard.vor", -1, 0}, {"Wasser.vor", -1, 0}, {"Dampf.vor", 1, 1}, {"Erdgas.vor", kMethan, 2},
    {"Luft.vor", 2, 2},
};

// The state of matter as the position window changes it for a position
// with no entries (the record's own consequences and the state's velocity
// limit). The window tells the user that the limit changed; a template has
// no one to tell, so the batch policy takes that notice.
void zustandWechseln(valves::TVentilPosition& p, int zustand)
{
    platform::BatchAnswerer hinweis;
    p.SetzeZustand(zustand);
}

// The medium chosen in the medium combo and, where the medium does not bring
// its state, the state chosen after it.
void mediumWaehlen(valves::TVentilPosition& p, const Vorlage& v)
{
    p.MediumAntwort = 0;
    p.MediumAusDatenbank.fill(false);
    p.MediumNr = v.medium;
    p.Mediumname = medien::MediumDisplayName(v.medium, QString());
    if (v.medium <= 2)
        zustandWechseln(p, v.medium);
    p.Change();
    // Leaving the combo with another medium empties the medium data.
    p.LoescheMediumsdaten();
    p.CaptionMediumGrid();
    if (p.Zustand != v.zustand) {
        p.MediumAntwort = 0;
        zustandWechseln(p, v.zustand);
        p.Change();
    }
}

QString vorlageSchreiben(const Vorlage& v, const QString& ordner)
{
    valves::TVentilPosition position;
    valves::NeuePositionVorbelegen(position);
    if (v.medium >= 0)
        mediumWaehlen(position, v);
    const QString fehler =
        positions::PositionDateiSpeichern(position, QDir(ordner).filePath(QString::fromLatin1(v.datei)));
    return fehler;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: buildvorlage <program folder> <out folder>\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    // A settings store of its own: nothing of the building user's settings
    // reaches the template.
    platform::SetSettingsStoreFolder(ordner.filePath(QStringLiteral("einstellungen")));
    platform::ScriptedAnswerer antworten;

    QString fehler;
    try {
        // The template's texts are the maker's German ones, whatever language
        // the building machine has.
        const QString programm = QString::fromLocal8Bit(argv[1]);
        fehler = valves::RechenumgebungOeffnen(programm, QStringLiteral("de"), programm + QStringLiteral("/vor"));
        // Nor does the building machine's locale choose the decimal sign.
        fields::Optionen().Dezimalzeichen = u'.';
        fields::SetDecimalSeparator(fields::Optionen().Dezimalzeichen);
        const QString ziel = QString::fromLocal8Bit(argv[2]);
        if (fehler.isEmpty() && !QDir().mkpath(ziel))
            fehler = QStringLiteral("cannot create ") + ziel;
        for (const Vorlage& v : kVorlagen) {
            if (!fehler.isEmpty() || antworten.count() != 0)
                break;
            fehler = vorlageSchreiben(v, ziel);
        }
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    for (const platform::MessageRequest& r : antworten.requests())
        std::fprintf(stderr, "buildvorlage: %s\n", qPrintable(r.text));
    if (!fehler.isEmpty())
        std::fprintf(stderr, "buildvorlage: %s\n", qPrintable(fehler));
    return antworten.count() == 0 && fehler.isEmpty() ? 0 : 1;
}
