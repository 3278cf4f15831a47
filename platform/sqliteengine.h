#pragma once
// The SQLite engine behind the DAO-shaped wrappers of platform/dao.h: one
// connection per database file, statements prepared from the Jet SQL the
// program writes (translated by platform/daosql.h), and Jet's error numbers
// and texts for whatever fails. Only this engine talks to SQLite.

#include "platform/daoengine.h"

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao_detail {

// One open SQLite database file.
class SqliteConnection final : public Connection {
public:
    // Connect: ";pwd=..." for a database with a password.
    static std::shared_ptr<SqliteConnection> open(std::shared_ptr<EngineState> state, const QString& name,
                                                  const Variant& options, const Variant& readOnly,
                                                  const ConnectString& connect);
    // Locale: may carry ";pwd=..." for the new database.
    static std::shared_ptr<SqliteConnection> create(std::shared_ptr<EngineState> state, const QString& name,
                                                    const QString& locale);
    SqliteConnection(std::shared_ptr<EngineState> state, QString path);
    ~SqliteConnection() override;

    // Fails with "object invalid" once the connection is closed.
    void checkOpen() override;
    void close() override;

    // Runs one Jet statement that gives no rows.
    void execute(const QString& jetSql) override;
    // Name: a table name or a Jet query; type: dbOpenTable, dbOpenDynaset or
    // dbOpenSnapshot. The first row is read at once, the others as the
    // recordset asks for them (RecordsetData::pending), all of them at once
    // when a column has no declared type (its type is that of its values).
    // They are the rows the query gave when it opened: before any other
    // statement runs on a connection of the process, every query still
    // open is read to its end.
    // Outside a transaction, the result of a query that gives the same rows
    // for the same data (no clock, no random numbers) is read to its end
    // and kept: the same name and type open on the kept rows as long as
    // the file's change counter, which every committed write of any
    // connection moves, is the one they were read at and this connection
    // has run nothing else; a file in WAL mode keeps no results.
    RecordsetData openRecordset(const QString& name, int type) override;

    // The user tables in the order they were created, read from the
    // catalogue.
    QStringList tableNames() override;
    // The table of that name as stored (any letter case), or empty. Looked
    // up in the names the catalogue last gave, read again after anything
    // this connection ran may have changed the schema, once the file shows
    // a change by another connection, and for a name not found unless
    // mayBeQuery (the text of a query tried as a table name first).
    QString findTable(const QString& name, bool mayBeQuery = false) override;
    std::vector<FieldDefinition> columnsOf(const QString& table) override;
    void createTable(const QString& table, const std::vector<FieldDefinition>& fields) override;
    void addColumn(const QString& table, const FieldDefinition& field) override;
    void dropTable(const QString& table) override;
    void dropColumn(const QString& table, const QString& column) override;

    // Rows of a table by row id; values of the columns named.
    std::vector<Variant> readRow(const QString& table, std::int64_t rowid, const std::vector<ColumnInfo>& cols) override;
    std::int64_t insertRow(const QString& table, const QStringList& columns, const std::vector<Variant>& values) override;
    void updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                   std::vector<Variant> values) override;

    // The position of the first row that meets the Jet criteria: among the
    // rows of a table, given by row id, or among the first rowCount rows of
    // a query, which runs again and gives its rows in the same order.
    std::optional<size_t> firstMatchInTable(const QString& table, const std::vector<std::int64_t>& rowids,
                                            const QString& criteria) override;
    std::optional<size_t> firstMatchInQuery(const QString& sql, size_t rowCount, const QString& criteria) override;

private:
    class Statement;
    class RowReader;
    // A statement the connection keeps for its SQL text; busy while a call
    // runs it.
    struct KeptStatement {
        sqlite3_stmt* st = nullptr;
        bool busy = false;
        std::uint64_t lastUse = 0;
    };
    // As many statements as a sizing run asks for, with room to spare.
    static constexpr std::size_t kKeptStatements = 256;

    // Jet's number and text for a failing SQLite call.
    ErrorInfo sqliteError(int rc);
    [[noreturn]] void sqliteFail(int rc);
    // Every recordset of the process still reading a query reads the rest
    // of it now and leaves the file: called before anything else runs on
    // any connection.
    static void finishReads();
    void prepare(const QString& sql, Statement& stmt);
    void runToEnd(Statement& stmt);
    void exec(const QString& sql, const std::vector<Variant>& params = {});
    QString quoted(const QString& name);
    QStringList readTableNames();

    // The results of queries read to their end, kept while the file shows
    // no change (see openRecordset).
    struct KeptResult {
        std::shared_ptr<const RecordsetData> data;
        std::size_t values = 0;
    };
    static constexpr std::size_t kKeptResultValues = 200000;
    static constexpr std::size_t kKeptResultValuesEach = 20000;
    std::optional<std::uint32_t> fileChangeCounter();
    void forgetResults();
    RecordsetData servedFrom(const std::shared_ptr<const RecordsetData>& kept);
    std::unordered_map<QString, KeptResult> results_;
    std::size_t resultValues_ = 0;
    std::uint32_t resultsCounter_ = 0; // the file's change counter the results were read at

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
