#pragma once
// The two dBase IV tables kept beside a saved position file (".pos") for
// other tools: the project table protab.dbf, one summary row per tag, and
// the valve data table valvedat.dbf, one wide row per tag with every value
// as the position shows it. Both are only written; they are read back only
// to find the rows of the position's tag. A tag already in a table asks the
// revision question (revise the first row of the tag, add an alternative, or
// write nothing).
//
// A row takes its values from the record (its tables, the codes only the
// file keeps, its unit indexes) and, for the project table of a valve that
// is not grid-based, from the valve's field objects.

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class DAODatabase;
class DAORecordset;
class Variant;
} // namespace platform

namespace positions {
class Position;
}

namespace valves {

// The revision question: 0 revise, 1 add an alternative, 2 cancel. The
// shell installs the dialog; without one every question answers cancel.
using RevAltFrageFunktion = std::function<int(const QString& caption)>;
void SetzeRevAltFrage(RevAltFrageFunktion frage);

// One export's hold on its table: the folder opened as a dBase database and
// the table's recordset. Closed by DaoSchliessen or when it goes.
struct DbfSitzung {
    DbfSitzung();
    ~DbfSitzung();
    DbfSitzung(const DbfSitzung&) = delete;
    DbfSitzung& operator=(const DbfSitzung&) = delete;

    QString ordner;  // the folder, with its trailing slash
    QString tabelle; // "protab" or "valvedat"
    std::unique_ptr<platform::DAODatabase> datenbank;
    std::unique_ptr<platform::DAORecordset> satz;
};

// Opens `sitzung.ordner` as a dBase database; false (and no message) when
// it cannot.
bool DaoOeffnen(DbfSitzung& sitzung);
// Sets `spalte` of the current record to `wert`. When the table refuses it
// (a text longer than the column), the text cut to the column's width is
// stored instead; a column the table does not have is left out silently.
void DaoFeldSetzen(platform::DAORecordset& satz, const QString& spalte, const platform::Variant& wert);
// Closes recordset and database; never throws.
void DaoSchliessen(DbfSitzung& sitzung);

// The statements that create the tables in the layout this program writes
// (every column CHAR): protab's 50 columns, valvedat's 165.
QString ProtabTabelleAnlegenSql();
QString ValvedatTabelleAnlegenSql();

// The layout of a protab table, told by its first marker column: "2.5",
// "2.41", "2.4", or empty when it has none.
QString ProtabLayout(platform::DAORecordset& satz);

// The exports of one position, each reporting its own failures. The
// position's file (Dateiname) names the folder of the table.
void ProtabSchreiben(positions::Position& position);
void ValvedatSchreiben(positions::Position& position);

// Fill the current record of `satz` (new or edited) with the position's row.
void ProtabZeileVersion(positions::Position& position, platform::DAORecordset& satz, const QString& layout);
void ProtabZeile25(positions::Position& position, platform::DAORecordset& satz);
void ProtabZeileVentil(positions::Position& position, platform::DAORecordset& satz);
void ProtabZeile2_41(positions::Position& position, platform::DAORecordset& satz);
void ProtabZeile24(positions::Position& position, platform::DAORecordset& satz);
// Every column but REVISION and ALTERNATIV.
void ValvedatZeile(positions::Position& position, platform::DAORecordset& satz);

// The exports after saving as they run: each only for a ".pos" file and
// while its option is on.
void ProtabExport(positions::Position& position);
void ValvedatExport(positions::Position& position);
// Adds both to the exports after saving (after the specification file).
void DbfExporteEinrichten();

} // namespace valves
