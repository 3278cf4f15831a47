#pragma once
// Access (Jet) files behind the DAO-shaped wrappers of platform/dao.h, for
// reading only: a file whose header says Jet (platform/mdblesen.h) opens
// with any connect string that names no other driver. Its tables are read
// by the reader program, each whole when a recordset opens; every value
// reads as text (Null stays Null). Queries: a table name or
// "SELECT * FROM [t]". Every change - a row added or edited, a table or
// column made or dropped, any statement executed - is refused before
// anything is read or written, so the file is never touched.

#include "platform/daoengine.h"

namespace platform::dao_detail {

class AccessConnection final : public Connection {
public:
    static std::shared_ptr<AccessConnection> open(std::shared_ptr<EngineState> state, const QString& file);
    AccessConnection(std::shared_ptr<EngineState> state, QString file);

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
    [[noreturn]] void refuse();
    RecordsetData load(const QString& table);

    QString file_;
    bool open_ = true;
};

} // namespace platform::dao_detail
