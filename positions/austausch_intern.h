#pragma once
// The engine behind ProjektExportieren and ProjektImportieren: one object
// per run, over the project table, the exchange database and the mapping.
// Its operations are split over austausch.cpp (mapping, tables, binding,
// log), austausch_export.cpp (one row out) and austausch_import.cpp (one
// record in, translations and the question).

#include "positions/austausch.h"
#include "positions/zuordnung.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

namespace fields {
class TPosFeld;
}
namespace platform {
class DAODatabase;
class DAORecordset;
} // namespace platform

namespace positions {

class TDummyPos;
class TTabTabelle;

// Where a file goes by its extension.
enum class Austauschart { Dbase, Excel, Access, Xml };
Austauschart AustauschartVon(const QString& datei);

// One mapping column bound to a column of the exchange table.
struct Austauschspalte {
    QString name;                     // the exchange column as the mapping names it
    fields::TPosFeld* feld = nullptr; // owned by the context field
    int ziel = -1;                    // index of the exchange column (Zielspalten)
    int gruppe = -1;                  // value group, -1 none
    QString schluessel;               // project-table key, empty for a computed column
    int tabspalte = -1;               // project-table column, -1 none
    int textspalte = -1;              // the text column of a "_v" key, -1 none
    bool nichtFragen = false;         // "Weiter" was answered for this column
    bool zahl = false;                // a number: exported as one where it reads as one
    // A unit column: the keys of the values its unit belongs to. A unit
    // text the import cannot match leaves these values out of the row.
    bool einheit = false;
    QStringList werteSchluessel;
    // The code key ("_v") of a text key whose field keeps both: taken from
    // the imported text, so that the code does not stay the template's.
    QString codeSchluessel;
    fields::TPosFeld* codefeld = nullptr; // converts the text to its code; owned by the context field
};

// A unit text an import could not match, or a value an export had to cut
// to its exchange column: which row, which column, what text.
struct Zellhinweis {
    int zeile = 0;
    QString titel;
    QString spalte;
    QString text;
};

class TImportExport {
public:
    TImportExport(TTabTabelle& tabelle, const AustauschDienste& dienste);
    ~TImportExport();
    TImportExport(const TImportExport&) = delete;
    TImportExport& operator=(const TImportExport&) = delete;

    AustauschLauf Exportieren(const QString& zuordnungsdatei, const QString& zieldatei, bool revision,
                              const QString& vorlagenordner);
    AustauschLauf Importieren(const QString& zuordnungsdatei, const QString& quelldatei,
                              const QString& vorlagenordner);

private:
    // austausch.cpp
    bool ZuordnungLaden(const QString& datei, bool protab);
    void Fortschritt(int schritt);
    bool Oeffnen(const QString& connect);
    void TesteOderNeuExp(const QString& vorlagenordner);
    // The mapping's columns once more against the columns the exchange
    // table was made with: a column it could not take is dropped.
    void ZieleNeuBinden();
    // Import: the mapping's exchange columns the table lacks are named to
    // the user, who may stop; false when the run is to stop.
    bool FehlendeSpaltenFragen(const QString& zuordnungsdatei);
    bool ExcelMappeAnlegen(const QString& vorlagenordner);
    void holeDatensatzundNamen();
    bool DatensatzTabelleName(int typ);
    QStringList Feldnamen();
    void CodesAufbauen();
    int Code(const QString& schluessel) const;
    bool IstZahl(int code, bool protokoll) const;
    void fillSpalten();
    void NochMehrSpalten(int code, const QString& schluessel, bool protokoll, int gruppe, const QString& name);
    int Kennung(const QString& schluessel); // the column of a key, appended when new
    int KennungOhneAnlegen(const QString& schluessel) const;
    QString Wert(const QString& schluessel) const; // the cell of the current row
    void ZelleSetzen(int spalte, const QString& wert);
    void KontextSetzen();
    void KennungenZurueck();
    void Notizen(int zeilennummer, const QString& notizen);
    AustauschLauf Beenden();

    // austausch_export.cpp
    void ExportSatzOeffnen();
    // Line `linie` of the project table as the row being transferred.
    void ExportZeileLaden(int linie);
    // The value a column exports from the row; false when it writes none.
    bool ExportWert(const Austauschspalte& s, QString& wert);
    // The longest value each exchange column takes from the rows, for the
    // widths of a new table.
    std::vector<int> LaengsteWerte();
    void SchreibZeile(int linie, bool revision);
    void ZielWertSetzen(const Austauschspalte& s, const QString& wert, QString& notizen);
    bool BerechneterWert(const QString& name, QString& wert) const;

    // austausch_import.cpp
    void VorlageLesen(const QString& vorlagenordner);
    void LesZeile();
    // One column of the record into the row; false when the run is to stop.
    bool SpalteLesen(Austauschspalte& s, QString& notizen,
                     std::vector<std::pair<const Austauschspalte*, QString>>& ohneEinheit);
    QString WertUebernehmen(Austauschspalte& s, const QString& wert, QString& roh);
    int AehnlichSuchen(const QStringList& liste, const QString& wert);
    QString FrageListe(const QString& wert, Austauschspalte& s);

    TTabTabelle& tabelle_;
    const AustauschDienste& dienste_;
    std::unique_ptr<TDummyPos> kontext_;
    QStringList zeile_;     // the row being transferred
    QStringList kennungen_; // the table's column keys, with those the run added
    QStringList vorgabe_;   // the defaults of an imported row
    std::vector<Austauschspalte> spalten_;
    QHash<QString, int> codes_; // a key (lower case) -> its field code (number, 0x1000 unit, 0x2000 "_v")
    std::vector<Wertgruppe> gruppen_;
    QStringList zuordnung_; // the mapping's lines, with the groups learned
    Zuordnung z_;
    std::unique_ptr<platform::DAODatabase> datenbank_;
    std::unique_ptr<platform::DAORecordset> satz_;
    QStringList zielspalten_;
    QStringList zahlspalten_; // columns this run made for numbers (upper case)
    std::vector<bool> geschrieben_; // exchange columns written in this row
    bool gesetzt_ = false;          // a cell of this row's record was set
    QString datei_;
    QString tabellenname_;
    QString zielSchluessel_;
    QString sortierspalte_;
    Austauschart art_ = Austauschart::Access;
    int zustandSpalte_ = -1;
    int einheitSpalte_ = -1;
    int schluesselSpalte_ = -1;
    bool fragemodus_ = false;
    // The run is to stop: a failure, or a database-error box of this run
    // closed with its window close command. A box another command showed
    // before the run stops nothing.
    bool abbruch_ = false;
    bool keinDAO_ = false;
    bool kopfzeileUeberspringen_ = false;
    bool neueMappe_ = false; // the export made the workbook
    QString protokoll_;
    std::vector<Zellhinweis> unbekannteEinheiten_;
    std::vector<Zellhinweis> gekuerzt_;   // export: values cut to their column
    std::vector<int> zielbreiten_;        // export: the characters a text column holds, 0 no limit
    QStringList fehlendeSpalten_;         // import: the mapping's columns the table lacks
    bool gebunden_ = false;               // the mapping's columns are bound
    int zeilennummer_ = 0;                // export: the row being written, as the log counts it
    int zeilen_ = 0;
    int fortschritt_ = 0;
    int fortschrittMax_ = 100;

    // The normal forms of a list searched by similarity, kept until the list
    // changes.
    struct Normalformen {
        QStringList liste;
        QHash<QString, int> index; // normal form -> entry, -2 when two entries share it
    };
    std::unordered_map<const QStringList*, Normalformen> normalformen_;
    // Import: the number of each medium name met in this run.
    QHash<QString, QString> mediumNummern_;
};

} // namespace positions
