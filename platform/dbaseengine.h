#pragma once
// The dBase IV engine behind the DAO-shaped wrappers of platform/dao.h: a
// folder is the database, each "name.dbf" in it a table. Files are read and
// written through shapelib's DBF functions; only this engine talks to
// shapelib.
//
// Text is CP1252. A value reads without its pad blanks, and a blank value
// reads as Null; deleted records are passed over. New tables (CREATE TABLE
// with TEXT(n) columns, or a table definition appended) hold character
// columns, and number columns N(20,10) for a definition's dbDouble fields,
// and carry language driver 0x57 (ANSI). A column name longer than
// ten characters, which the file cannot hold, is skipped with a beep.
// Queries: a table name, or "SELECT * FROM [t]" with "ORDER BY [c] [DESC]";
// FindFirst takes "[c] = "text"". A record added or edited is written at
// Update.
//
// Files come from outside: the header of each is checked before shapelib
// reads it, so a damaged file fails with "unrecognized database format" and
// never makes it read past a record or ask for more memory than the file's
// own size.

#include "platform/daoengine.h"

namespace platform::dao_detail {

class DbaseConnection final : public Connection {
public:
    static std::shared_ptr<DbaseConnection> open(std::shared_ptr<EngineState> state, const QString& folder,
                                                 const Variant& readOnly);
    DbaseConnection(std::shared_ptr<EngineState> state, QString folder);

    void checkOpen() override;
    void close() override;
    void execute(const QString& jetSql) override;
    RecordsetData openRecordset(const QString& name, int type) override;
    QStringList tableNames() override;
    QString findTable(const QString& name, bool mayBeQuery = false) override;
    std::vector<FieldDefinition> columnsOf(const QString& table) override;
    void createTable(const QString& table, const std::vector<FieldDefinition>& fields) override;
    void addColumn(const QString& table, const FieldDefinition& field) override;
    void dropTable(const QString& table) override;
    void dropColumn(const QString& table, const QString& column) override;
    std::vector<Variant> readRow(const QString& table, std::int64_t rowid, const std::vector<ColumnInfo>& cols) override;
    std::int64_t insertRow(const QString& table, const QStringList& columns, const std::vector<Variant>& values) override;
    void updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                   std::vector<Variant> values) override;
    std::optional<size_t> firstMatchInTable(const QString& table, const std::vector<std::int64_t>& rowids,
                                            const QString& criteria) override;
    std::optional<size_t> firstMatchInQuery(const QString& sql, size_t rowCount, const QString& criteria) override;

private:
    struct Table;
    QString pathOf(const QString& table) const;
    Table load(const QString& table);
    // Writes a record (rowid < 0: a new one at the end) and returns its number.
    int writeRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                 const std::vector<Variant>& values);

    QString folder_;
    bool open_ = true;
    bool readOnly_ = false;
};

} // namespace platform::dao_detail
