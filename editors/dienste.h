#pragma once
// What the position window takes from the program shell above it: the text
// groups of the loaded language (kept in fields), the focus colours and the
// file dialogs. The shell installs them at start and after every language
// switch; until then the texts are empty. (The shell sits above the sheets
// and cannot be included here.)

#include "fields/textgruppen.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace editors {

// The text groups live below the windows (fields/textgruppen.h); the
// sheets name them as their own.
using fields::AbbrechenText;
using fields::HilfeText;
using fields::OKText;
using fields::SetzeTextgruppen;
using fields::Text;
using fields::Texte;
using fields::Textgruppe;
using fields::Textgruppen;

// The file filters of a language text, "name|patterns|name|patterns" with
// patterns separated by ";" (a text may begin with "|" to continue
// another), in the file dialogs' form "name (patterns)". Every file dialog
// takes its filters through here.
QStringList DateiFilter(const QString& sprachText);

// The save dialog: title, filters, name, folder in; the chosen name and the
// filter index (1 to 4) out, nothing when cancelled. Tests install a script;
// empty: the platform's file dialog. No name with "*" or "?" comes back,
// whoever answered: a suffix with a pattern (Qt's dialog puts the filter's
// "*" in place of the typed suffix when "All files (*.*)" is chosen after
// it) becomes the suffix of `dateiname`, else of the first filter that
// names one; a pattern left in the name itself answers as a cancel.
struct SpeicherAnfrage {
    QString titel;
    QStringList filter; // the filters offered
    QList<int> indizes; // the filter index of each (1 to 4)
    QString dateiname;
    QString ordner;
    int vorlagenFilter = 0; // the index of the templates filter (0: none)
    // The dialog asks before an existing file is chosen; otherwise the
    // window that saves asks itself.
    bool ueberschreibenFragen = false;
    // The dialog's help context (0: none): a Help button and F1 in the
    // dialog show its topic.
    int hilfekontext = 0;
};
struct SpeicherAntwort {
    QString dateiname;
    int filterIndex = 1;
};
using SpeicherDialog = std::function<std::optional<SpeicherAntwort>(const SpeicherAnfrage&)>;
SpeicherDialog SetzeSpeicherDialog(SpeicherDialog dialog);
std::optional<SpeicherAntwort> FrageSpeichername(const SpeicherAnfrage& anfrage);

// Both dialogs start in a folder that exists: a folder that is gone gives
// way to the user's home (the save dialog then proposes the bare name).
// Choosing the templates filter moves the dialog to the template folder;
// choosing another filter afterwards moves it back to the folder it showed.
//
// The open dialog: title, filters ("name (patterns)"), folder in; the chosen
// files (several allowed, each must exist) and the filter index (from 1)
// out, nothing when cancelled. Tests install a script; empty: the
// platform's file dialog.
struct OeffnenAnfrage {
    QString titel;
    QStringList filter;
    QString ordner;
    int vorlagenFilter = 0; // the index of the templates filter (0: none)
    // The dialog's help context (0: none): a Help button and F1 in the
    // dialog show its topic.
    int hilfekontext = 0;
};
struct OeffnenAntwort {
    QStringList dateien;
    int filterIndex = 1;
};
using OeffnenDialog = std::function<std::optional<OeffnenAntwort>(const OeffnenAnfrage&)>;
OeffnenDialog SetzeOeffnenDialog(OeffnenDialog dialog);
std::optional<OeffnenAntwort> FrageOeffnen(const OeffnenAnfrage& anfrage);

// The template folder of the run, which the file dialogs' templates filter
// shows (the shell installs it).
void SetzeDialogVorlagenordner(std::function<QString()> ordner);

// A folder chosen by the user, starting at `ordner`; none when cancelled.
// Without `neuerOrdner` the chooser offers no new folder; `titel` (empty:
// the chooser's own) names what the folder is for. Tests install a script;
// empty: the folder chooser (editors/ordnerdialog.h).
using OrdnerDialog = std::function<std::optional<QString>(const QString& ordner)>;
OrdnerDialog SetzeOrdnerDialog(OrdnerDialog dialog);
std::optional<QString> FrageOrdner(QWidget* fenster, const QString& ordner, bool neuerOrdner = true,
                                   const QString& titel = {});

// A line of text asked of the user over `fenster`, the given text
// proposed; none when the box is cancelled.
std::optional<QString> FrageText(QWidget* fenster, const QString& titel, const QString& frage,
                                 const QString& vorgabe);

} // namespace editors
