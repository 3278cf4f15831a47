#pragma once
// The project exchange: the rows of a project table written into a table of
// another tool (dBase IV, Excel 5.0) and the records of such a table (or of
// an Access file, read only) read into new rows, as a mapping file says.
// Everything works on the project table's cells through field objects with
// the row as their context, never on a position window; what must ask the
// user comes in through AustauschDienste, so a batch or a test answers it.

#include <QString>
#include <QStringList>

#include <functional>

namespace positions {

class TTabTabelle;

struct AustauschDienste {
    // The named table is missing: the chooser over `tabellen`, 10 + k for
    // table k, anything below 10 when it was closed without a choice.
    std::function<int(const QStringList& tabellen)> tabelleWaehlen;
    // The list question over `eintraege` (the value asked about first):
    // 10 + k for entry k, 9 for Ok without a choice, -2 for "Weiter",
    // anything else below 10 when closed.
    std::function<int(const QStringList& eintraege)> listeFragen;
    // Progress of the run: value and maximum. May be empty.
    std::function<void(int wert, int maximum)> fortschritt;
    // Where the log goes when the exchange file's folder takes none: the
    // user's settings folder. May be empty.
    QString protokollordner;
};

struct AustauschLauf {
    bool abgebrochen = false; // the abort flag was set (by a box, a failure or the user)
    int zeilen = 0;           // rows exported, or records imported as rows
    QStringList protokoll;    // the log's lines as written to impexp.log
    QString protokollDatei;   // where the log went; empty when it could not be written
};

// Writes rows 2.. of `tabelle` into `zieldatei` by `zuordnungsdatei`.
// `revision`: a row whose key is already in the exchange table updates that
// record instead of adding one. The caller writes a changed current row
// back into the table first. `vorlagenordner` holds exp.xls and the dBase
// templates.
AustauschLauf ProjektExportieren(TTabTabelle& tabelle, const QString& zuordnungsdatei, const QString& zieldatei,
                                 bool revision, const QString& vorlagenordner, const AustauschDienste& dienste);

// Appends one row per record of `quelldatei` to `tabelle` by
// `zuordnungsdatei` and leaves line 0 current. Each row starts from
// "standard.vor" of `vorlagenordner` (when there is one) with the mapping's
// defaults over it. A unit text that matches no unit of the row's list
// leaves that unit's values out of the row; the rows concerned are shown
// to the user when the run ends.
AustauschLauf ProjektImportieren(TTabTabelle& tabelle, const QString& zuordnungsdatei, const QString& quelldatei,
                                 const AustauschDienste& dienste, const QString& vorlagenordner = QString());

// What an import does before its first record so that list texts compare
// as the user reads them (the program's language loaded into the language
// column, trailing blanks trimmed off the list texts): installed at start.
void SetzeImportVorbereitung(std::function<void()> vorbereitung);

} // namespace positions
