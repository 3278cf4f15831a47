// Writes the program's standard template: a new empty position as the main
// window prepares it (water, SI, the maker's standard, free entry, the first
// valve kind), saved by the program's own position-file writer.
//
//   buildvorlage <program folder> <out.vor>
//
// The program folder must hold what a start reads (language files, the
// reference database). Runs without a display; any message box the start
// would show is answered OK and printed, and then the build fails.

#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: buildvorlage <program folder> <out.vor>\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    fields::SetSettingsStoreFolder(ordner.filePath(QStringLiteral("einstellungen")));
    // The template's texts are the maker's German ones, whatever language
    // the building machine has.
    fields::WriteSettingString(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"), QStringLiteral("de"));
    platform::ScriptedAnswerer antworten;

    TMainForm hauptfenster;
    shell::HauptfensterStarten(hauptfenster, {QString::fromLocal8Bit(argv[1]), ordner.path(), QString()});
    shell::ZweiteStarthaelfte(hauptfenster, {});
    QString fehler;
    if (antworten.count() == 0 && hauptfenster.NewEmptyPosition()) {
        if (sheets::TForm1* f = hauptfenster.AktivesFenster())
            fehler = sheets::PositionDateiSpeichern(*f, QString::fromLocal8Bit(argv[2]));
        else
            fehler = QStringLiteral("no position window");
    }
    for (const platform::MessageRequest& r : antworten.requests())
        std::fprintf(stderr, "buildvorlage: %s\n", qPrintable(r.text));
    if (!fehler.isEmpty())
        std::fprintf(stderr, "buildvorlage: %s\n", qPrintable(fehler));
    return antworten.count() == 0 && fehler.isEmpty() ? 0 : 1;
}
