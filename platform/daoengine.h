#pragma once
// The engines behind the DAO-shaped wrappers of platform/dao.h. A database
// is a Connection; which engine serves it is told by the connect string:
// "dBase IV;DATABASE=folder" opens a folder of dBase tables
// (platform/dbaseengine.h), "Excel 5.0;DATABASE=file" a workbook
// (platform/excelengine.h), no driver a SQLite file (platform/sqliteengine.h)
// or, when its header says Jet, an Access file for reading
// (platform/accessengine.h); other table drivers are refused as Jet refuses
// one that is not installed.
//
// A failure is recorded in the engine's error collection (EngineState) and
// thrown as EngineFailure; the wrapper operation that called turns it into
// EDAOError. Every engine call runs inside an EngineFpScope.

#include "platform/daosql.h"
#include "platform/daovariant.h"

#include <QString>
#include <QStringList>

#include <cfenv>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::dao_detail {

struct ErrorInfo {
    int number;
    QString description;
};

// What all objects of one engine share: the messages of the last failure.
struct EngineState {
    std::vector<ErrorInfo> errors;
};

// A failing engine call with its COM-style result code.
struct EngineFailure {
    std::int32_t code;
};

// The result code of an operation called on an object that does not have it.
inline constexpr std::int32_t kNoInterface = std::int32_t(0x80004002u);

// Jet's error numbers for the failures this engine reports.
enum JetError {
    jetReserved = 3000,
    jetTableExists = 3010,
    jetUpdateWithoutEdit = 3020,
    jetNoCurrentRecord = 3021,
    jetDuplicate = 3022,
    jetFileNotFound = 3024,
    jetInvalidPath = 3044,
    jetReadOnly = 3027,
    jetBadPassword = 3031,
    jetFileInUse = 3045,
    jetCannotOpenFile = 3051,
    jetTooFewParameters = 3061,
    jetSelectInExecute = 3065,
    jetSyntax = 3075,
    jetNoInputTable = 3078,
    jetInvalidName = 3125,
    jetInvalidStatement = 3129,
    jetCharsAfterStatement = 3142,
    jetFieldTooSmall = 3163,
    jetNoIsam = 3170,
    jetDatabaseExists = 3204,
    jetInvalidOperation = 3219,
    jetNoFieldDefined = 3264,
    jetItemNotFound = 3265,
    jetUnrecognizedFormat = 3343,
    jetObjectInvalid = 3420,
    jetConversion = 3421,
};

std::int32_t hresultOf(int jetNumber);

// Replaces the engine's error collection by this one error and throws.
[[noreturn]] void fail(EngineState& st, int number, const QString& text);
// The same with Jet's own text, for the errors that name nothing in particular.
[[noreturn]] void fail(EngineState& st, int number);

// While it lives, the engine's own floating-point environment is in force:
// every trap masked, as the engine left it at the end of its previous
// scope. The environment that was in force before is back when it ends,
// also by an exception. Scopes may nest.
class EngineFpScope {
public:
    EngineFpScope();
    ~EngineFpScope();
    EngineFpScope(const EngineFpScope&) = delete;
    EngineFpScope& operator=(const EngineFpScope&) = delete;

private:
    std::fenv_t outer_;
};

// How many statements the connections of this process have prepared (a
// statement a connection keeps and runs again counts once).
std::uint64_t preparedStatementCount();

// SQLite is there in a version the engine can use (3.23 or later: TRUE and
// FALSE as keywords). Call it inside an EngineFpScope.
bool EngineAvailable();

// The parts of a connect or locale string: the driver before the first
// ';', then key=value pairs. All after "DATABASE=" is the path, so a ';' in
// a folder or file name adds no option.
struct ConnectString {
    QString driver;
    QString password;
    QString database;
    bool hasPassword = false;
};
ConnectString parseConnect(const QString& text);

// A column as a table definition declares it.
struct FieldDefinition {
    QString name;
    int type; // dbText, dbLong, ... (platform/dao.h)
    int size;
};

// The one statement the file engines (dBase, Excel) execute:
// "CREATE TABLE t (c TEXT(n), ...)", names bare or in brackets, a text
// column without a size 255 wide. Anything else fails through `st`.
struct CreateTableStatement {
    QString table;
    std::vector<FieldDefinition> fields;
};
CreateTableStatement parseCreateTable(EngineState& st, const QString& jetSql);

// The name of a name in brackets or bare, as the statements above write them.
QString unbracketed(const QString& bracketed, const QString& bare);

// What the file engines open a recordset on: a table name (bare or in
// brackets) or "SELECT * FROM t [ORDER BY c [ASC|DESC]]". Anything else
// fails with a syntax error, a query asked for as a table-type recordset
// fails too (both through `st`).
struct RecordsetSource {
    QString table;
    QString order; // empty: the table's own order
    bool descending = false;
};
RecordsetSource parseRecordsetSource(EngineState& st, const QString& name, int type);

// A column of a recordset.
struct ColumnInfo {
    QString name;
    JetColumnType type;
};

struct RecordsetData;

// The rows of a recordset its engine has not handed over yet, in their
// order (the SQLite engine reads a query's rows as the recordset moves on).
class PendingRows {
public:
    virtual ~PendingRows() = default;
    // Appends the next row, and its row id when the recordset keeps them,
    // to `data`; false once there is none. A failure of the engine on the
    // way is thrown here, and again on every later call. Up to `ahead`
    // rows after it may come along; a failure on one of them is kept for
    // the call that reaches it.
    virtual bool next(RecordsetData& data, size_t ahead) = 0;
};

// What a recordset reads: its rows, all of them when it opens unless the
// engine hands the rest over later (pending). When they are the rows of one
// table and may be written back, table names it and rowids holds the row
// id of each row.
struct RecordsetData {
    std::vector<ColumnInfo> cols;
    std::vector<std::vector<Variant>> rows;
    std::vector<std::int64_t> rowids;
    QString table;
    QString sql; // the query as the engine runs it
    std::unique_ptr<PendingRows> pending; // null once every row is here

    // Takes rows over until row `index` is here or there are no more
    // (SIZE_MAX: all of them), and up to `ahead` rows after it. Engine
    // code: inside an EngineFpScope.
    void readTo(size_t index, size_t ahead = 0)
    {
        while (pending && rows.size() <= index) {
            if (!pending->next(*this, ahead))
                pending.reset();
        }
    }
    // Row `index` is here without asking the engine.
    bool holds(size_t index) const { return !pending || rows.size() > index; }
};

// FindFirst on rows already read, for the file engines: the criterion
// [c] = "text" (a doubled quote standing for one) or 'text'; the first of
// the first `rowCount` rows whose column, written by `text`, equals the
// criterion's text without regard to case; nothing when none does.
using ValueText = QString (*)(const Variant&);
std::optional<size_t> firstMatch(EngineState& st, const RecordsetData& data, size_t rowCount, const QString& criteria,
                                 ValueText text);

// The rows (and their row ids) of a file engine's recordset in the order
// its source asks for, nothing to do when it names none: by that column,
// Null first, numbers by value, other values by `text` without regard to
// case, equal rows in their own order. A column the rows lack fails as
// Jet does (through `st`).
void sortRows(EngineState& st, RecordsetData& data, const RecordsetSource& q, ValueText text);

// One open database. Every operation expects to run inside an
// EngineFpScope (the wrappers' call frame); failures go to the engine's
// error collection and are thrown as EngineFailure.
class Connection {
public:
    // Options: true opens exclusively. Connect: ";pwd=..." for a SQLite
    // database with a password (an Access file by its header),
    // "dBase IV;DATABASE=folder" for a folder of dBase tables, "Excel
    // 5.0;[HDR=no;]DATABASE=file" for a workbook; any other driver is refused.
    static std::shared_ptr<Connection> open(std::shared_ptr<EngineState> state, const QString& name,
                                            const Variant& options, const Variant& readOnly, const Variant& connect);
    // A new SQLite database. Locale: may carry ";pwd=..." for it.
    static std::shared_ptr<Connection> create(std::shared_ptr<EngineState> state, const QString& name,
                                              const QString& locale);
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    EngineState& state() { return *state_; }
    // Fails with "object invalid" once the connection is closed.
    virtual void checkOpen() = 0;
    virtual void close() = 0;

    // Runs one Jet statement that gives no rows.
    virtual void execute(const QString& jetSql) = 0;
    // Name: a table name or a Jet query; type: dbOpenTable, dbOpenDynaset or
    // dbOpenSnapshot.
    virtual RecordsetData openRecordset(const QString& name, int type) = 0;

    // The user tables.
    virtual QStringList tableNames() = 0;
    // The table of that name as stored (any letter case), or empty;
    // mayBeQuery: the name may be the text of a query tried as a table name.
    virtual QString findTable(const QString& name, bool mayBeQuery = false) = 0;
    virtual std::vector<FieldDefinition> columnsOf(const QString& table) = 0;
    virtual void createTable(const QString& table, const std::vector<FieldDefinition>& fields) = 0;
    virtual void addColumn(const QString& table, const FieldDefinition& field) = 0;
    virtual void dropTable(const QString& table) = 0;
    virtual void dropColumn(const QString& table, const QString& column) = 0;

    // Rows of a table by row id; values of the columns named.
    virtual std::vector<Variant> readRow(const QString& table, std::int64_t rowid,
                                         const std::vector<ColumnInfo>& cols) = 0;
    virtual std::int64_t insertRow(const QString& table, const QStringList& columns,
                                   const std::vector<Variant>& values) = 0;
    virtual void updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                           std::vector<Variant> values) = 0;

    // The position of the first row that meets the Jet criteria: among the
    // rows of a table, given by row id, or among the first rowCount rows of
    // a query (RecordsetData::sql), which runs again and gives its rows in
    // the same order.
    virtual std::optional<size_t> firstMatchInTable(const QString& table, const std::vector<std::int64_t>& rowids,
                                                    const QString& criteria) = 0;
    virtual std::optional<size_t> firstMatchInQuery(const QString& sql, size_t rowCount, const QString& criteria) = 0;

protected:
    explicit Connection(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}
    std::shared_ptr<EngineState> state_;
};

} // namespace platform::dao_detail
