#pragma once
// The run options that the main window owns and every position, sheet and
// valve reads: one value each for the whole run. The main window loads them
// at start, writes them to the settings when the user changes them and
// keeps its indicators in step; the code below the main window only reads
// them here.

#include <QChar>
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace fields {

struct Laufoptionen {
    QChar Dezimalzeichen = u','; // "," or "."
    QString Einheit = QStringLiteral("SI"); // unit system, "SI" or "US"
    bool Datenuebernahme = false;
    bool ProjekttabelleErzeugen = false;
    bool SpezifikationsdateiErzeugen = false;
    bool VentildatentabelleErzeugen = false;
    bool KvsFaktorMeldung = true;
    bool AustrittsgeschwMeldung = true;
    QString Sprache; // language code, e.g. "de" or "E1"

    // The language in which the coded texts of the open positions were
    // written: the language before the last switch, or the one a position
    // reader found in its file.
    QString Quellsprache;
    // Warn when the cases are ordered differently by flow and by pressure.
    bool QVertauschung = true;
    // Code-list indexes (list BAUFV) of the valve kinds in the order the
    // valve-kind combo offers them.
    std::vector<int> Ventilbauformfolge{0, 1, 2, 9, 10, 8, 7, 3, 4, 5, 6};
    // The medium engine's "calculate like water" mark.
    QChar WieWasserZeichen = u'.';
    // Colours as 0x00BBGGRR values: the focused input's background and text,
    // and the main window.
    int FocusColor = 14733263;
    int FocusTextColor = 0;
    int Hauptfensterfarbe = 16744044;
    double SpecificGravity = 1.0;
    double MinAntriebsflaeche = 120.0; // cm²
    // The takeover modes of the five categories wieVuA .. wieMed (TNieImmer
    // 4 to 8; index entry - 4): 0 never, 1 after a message, 2 always. The
    // field objects act on them when a walk refreshes a position's values.
    std::array<int, 5> Kategoriemodus{};

    // The codes typed into the further-settings dialog that switch hidden
    // run modes, and the users who see the diagrams' analysis page; all are
    // settings with built-in defaults.
    QString UebersetzerCode, DirektschreibCode, KennlinienCode, UpdateCode;
    QStringList Analysebenutzer;
    // The hidden run modes: all off at start, switched on for one run only.
    bool Direktschreibrecht = false;
    bool TheoretischeKennlinie = false;
    bool Projektdateimodus = false;
};

Laufoptionen& Optionen();

// The colours of the focused input (FocusColor, FocusTextColor: Windows
// colour values, red in the low byte).
QColor Fokushintergrund();
QColor Fokustext();

// (The Kv-to-Cv factor is KvCvFaktor in fields/felder_db.h.)

} // namespace fields
