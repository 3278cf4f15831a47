#pragma once
// The SQLite engine behind the DAO-shaped wrappers of platform/dao.h: one
// connection per database file, statements prepared from the Jet SQL the
// program writes (translated by platform/daosql.h), and Jet's error numbers
// and texts for whatever fails. Only this engine talks to SQLite.
//
// A failure is recorded in the engine's error collection (EngineState) and
// thrown as EngineFailure; the wrapper operation that called turns it into
// EDAOError. Every SQLite call runs inside an EngineFpScope.

#include "platform/daosql.h"
#include "platform/daovariant.h"

#include <QString>
#include <QStringList>

#include <cfenv>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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
    jetUpdateWithoutEdit = 3020,
    jetNoCurrentRecord = 3021,
    jetDuplicate = 3022,
    jetFileNotFound = 3024,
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

// A column as a table definition declares it.
struct FieldDefinition {
    QString name;
    int type; // dbText, dbLong, ... (platform/dao.h)
    int size;
};

// A column of a recordset.
struct ColumnInfo {
    QString name;
    JetColumnType type;
};

// What a recordset reads when it opens: all its rows. When they are the
// rows of one table and may be written back, table names it and rowids
// holds the row id of each row.
struct RecordsetData {
    std::vector<ColumnInfo> cols;
    std::vector<std::vector<Variant>> rows;
    std::vector<std::int64_t> rowids;
    QString table;
    QString sql; // the query as SQLite runs it
};

// One open database file. Every operation expects to run inside an
// EngineFpScope (the wrappers' call frame); failures go to the engine's
// error collection and are thrown as EngineFailure.
class Connection {
public:
    // Options: true opens exclusively. Connect: ";pwd=..." for a database
    // with a password; a table driver ("dBase IV;...") is refused.
    static std::shared_ptr<Connection> open(std::shared_ptr<EngineState> state, const QString& name,
                                            const Variant& options, const Variant& readOnly, const Variant& connect);
    // Locale: may carry ";pwd=..." for the new database.
    static std::shared_ptr<Connection> create(std::shared_ptr<EngineState> state, const QString& name,
                                              const QString& locale);
    Connection(std::shared_ptr<EngineState> state, QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    EngineState& state() { return *state_; }
    // Fails with "object invalid" once the connection is closed.
    void checkOpen();
    void close();

    // Runs one Jet statement that gives no rows.
    void execute(const QString& jetSql);
    // Name: a table name or a Jet query; type: dbOpenTable, dbOpenDynaset or
    // dbOpenSnapshot.
    RecordsetData openRecordset(const QString& name, int type);

    // The user tables in the order they were created, read from the
    // catalogue.
    QStringList tableNames();
    // The table of that name as stored (any letter case), or empty. Looked
    // up in the names the catalogue last gave, read again after anything
    // this connection ran may have changed the schema, once the file shows
    // a change by another connection, and for a name not found unless
    // mayBeQuery (the text of a query tried as a table name first).
    QString findTable(const QString& name, bool mayBeQuery = false);
    std::vector<FieldDefinition> columnsOf(const QString& table);
    void createTable(const QString& table, const std::vector<FieldDefinition>& fields);
    void addColumn(const QString& table, const FieldDefinition& field);
    void dropTable(const QString& table);
    void dropColumn(const QString& table, const QString& column);

    // Rows of a table by row id; values of the columns named.
    std::vector<Variant> readRow(const QString& table, std::int64_t rowid, const std::vector<ColumnInfo>& cols);
    std::int64_t insertRow(const QString& table, const QStringList& columns, const std::vector<Variant>& values);
    void updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                   std::vector<Variant> values);

    // The position of the first row that meets the Jet criteria: among the
    // rows of a table, given by row id, or among the first rowCount rows of
    // a query, which runs again and gives its rows in the same order.
    std::optional<size_t> firstMatchInTable(const QString& table, const std::vector<std::int64_t>& rowids,
                                            const QString& criteria);
    std::optional<size_t> firstMatchInQuery(const QString& sql, size_t rowCount, const QString& criteria);

private:
    class Statement;
    // A statement the connection keeps for its SQL text; busy while a call
    // runs it.
    struct KeptStatement {
        sqlite3_stmt* st = nullptr;
        bool busy = false;
        std::uint64_t lastUse = 0;
    };
    // As many statements as a sizing run asks for, with room to spare.
    static constexpr std::size_t kKeptStatements = 256;

    [[noreturn]] void sqliteFail(int rc);
    void prepare(const QString& sql, Statement& stmt);
    void runToEnd(Statement& stmt);
    void exec(const QString& sql, const std::vector<Variant>& params = {});
    QString quoted(const QString& name);
    QStringList readTableNames();

    std::shared_ptr<EngineState> state_;
    QString path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::unordered_map<QString, KeptStatement> kept_;
    std::uint64_t useClock_ = 0;
    // The table names as the catalogue last gave them and the file's data
    // version when it did (empty: read them again).
    std::optional<QStringList> tables_;
    unsigned tablesVersion_ = 0;
    std::optional<unsigned> dataVersion();
};

} // namespace platform::dao_detail
