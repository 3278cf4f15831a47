#pragma once
// What the position window takes from the program shell above it: the text
// groups of the loaded language, the focus colours and the save dialog. The
// shell installs them at start and after every language switch; until then
// the texts are empty. (The shell sits above the sheets and cannot be
// included here.)

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sheets {

using Textgruppe = std::function<QString(int eintrag)>; // entries from 1

struct Textgruppen {
    Textgruppe Datenblatt;  // DatenblattTexte
    Textgruppe Ergebnis;    // ErgebnisTexte
    Textgruppe Auswahl;     // AuswahlTexte
    Textgruppe Vorlagen;    // VorlagenTexte
    Textgruppe Speichern;   // the save-dialog group (filters 1 to 4)
    Textgruppe Meldung;     // MeldungsTexte
    Textgruppe Status;      // StatusTexte
    Textgruppe Positionsfenster; // PositionsfensterTexte
    Textgruppe Info;        // InfoTexte
    Textgruppe Druck;       // DruckTexte (the printed sheet's labels)
    Textgruppe DruckDialog; // DruckDialogTexte
    Textgruppe BlattDruck;  // BlattDruckTexte (the extra sheet's labels)
    Textgruppe Flashing;    // FlashingTexte
    Textgruppe Seiteneinrichtung; // SeiteneinrichtungTexte
    Textgruppe Sprache;     // line n of SprachTexte
    // Button captions of every dialog (OKText, AbbrechenText, HilfeText),
    // the program's version text and the language's charset (-1: none).
    QString OK, Abbrechen, Hilfe, Version;
    int Zeichensatz = -1;
    // StripPressureMark of the language (a pressure unit without its gauge
    // or absolute mark); empty: the built-in rule.
    std::function<QString(const QString&)> OhneDruckzeichen;
    Textgruppe Sicherheitsfaktor; // SicherheitsfaktorTexte
    Textgruppe Grenzwert;         // GrenzwertTexte
};
void SetzeTextgruppen(Textgruppen gruppen);
const Textgruppen& Texte();
// Entry n of a group, empty when the group is not installed.
QString Text(const Textgruppe& gruppe, int n);
// The common button captions; "OK", "Cancel" and "Help" while no language
// is installed.
QString OKText();
QString AbbrechenText();
QString HilfeText();

// The file filters of a language text, "name|patterns|name|patterns" with
// patterns separated by ";" (a text may begin with "|" to continue
// another), in the file dialogs' form "name (patterns)". Every file dialog
// takes its filters through here.
QStringList DateiFilter(const QString& sprachText);

// The save dialog: title, filters, name, folder in; the chosen name and the
// filter index (1 to 4) out, nothing when cancelled. Tests install a script;
// empty: the platform's file dialog.
struct SpeicherAnfrage {
    QString titel;
    QStringList filter; // the filters offered
    QList<int> indizes; // the filter index of each (1 to 4)
    QString dateiname;
    QString ordner;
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
//
// The open dialog: title, filters ("name (patterns)"), folder in; the chosen
// files (several allowed, each must exist) and the filter index (from 1)
// out, nothing when cancelled. Tests install a script; empty: the
// platform's file dialog.
struct OeffnenAnfrage {
    QString titel;
    QStringList filter;
    QString ordner;
};
struct OeffnenAntwort {
    QStringList dateien;
    int filterIndex = 1;
};
using OeffnenDialog = std::function<std::optional<OeffnenAntwort>(const OeffnenAnfrage&)>;
OeffnenDialog SetzeOeffnenDialog(OeffnenDialog dialog);
std::optional<OeffnenAntwort> FrageOeffnen(const OeffnenAnfrage& anfrage);

} // namespace sheets
