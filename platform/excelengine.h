#pragma once
// The Excel engine behind the DAO-shaped wrappers of platform/dao.h:
// "Excel 5.0;[HDR=no;]DATABASE=file.xls". The workbook (platform/biff.h) is
// read whole when the database opens and written anew, atomically and with
// a "~" backup, when it closes after a change; a file that is not there
// yet is a new Excel 5.0 workbook holding the empty sheet "Table1".
//
// Tables are the worksheets, named with or without a trailing "$". The
// first row names the columns (an empty name reads as "F<n>"); with
// HDR=no every row is data and the columns are F1..Fn. A column whose data
// cells are all numbers reads as Double, any other as Text; an empty cell
// reads as Null, and rows with no value at all are passed over. CREATE
// TABLE (or a table definition appended) adds a sheet with its header row;
// while the connection is open, that sheet's columns have the types they
// were made with (a number type a Double column, whose values are written
// as number cells; any other a text column). Deleting a table definition
// removes its sheet, though never the workbook's last. Queries: a table
// name, or "SELECT * FROM [t]" with "ORDER BY [c] [DESC]"; FindFirst takes
// "[c] = "text"".
//
// Texts longer than an Excel 5.0 cell holds (255 characters) are cut when
// the workbook is written; Close then succeeds and leaves one entry per cut
// cell (Jet's "field too small", 3163) in the engine's error collection.

#include "platform/daoengine.h"

namespace platform::dao_detail {

class ExcelConnection final : public Connection {
public:
    // connect: the whole connect string (for its HDR option).
    static std::shared_ptr<ExcelConnection> open(std::shared_ptr<EngineState> state, const QString& file,
                                                 const QString& connect, const Variant& readOnly);
    ExcelConnection(std::shared_ptr<EngineState> state, QString file);
    ~ExcelConnection() override;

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
    struct Workbook;
    int sheetIndex(const QString& table);
    RecordsetData load(const QString& table);
    void writeCells(const QString& table, std::int64_t rowid, const QStringList& columns,
                    const std::vector<Variant>& values);
    void checkWritable();

    QString file_;
    std::unique_ptr<Workbook> book_;
    bool open_ = true;
    bool readOnly_ = false;
    bool header_ = true;
    bool changed_ = false;
};

} // namespace platform::dao_detail
