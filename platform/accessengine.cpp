#include "platform/accessengine.h"

#include "platform/dao.h"
#include "platform/mdblesen.h"


namespace platform::dao_detail {

AccessConnection::AccessConnection(std::shared_ptr<EngineState> state, QString file)
    : Connection(std::move(state)), file_(std::move(file))
{
}

std::shared_ptr<AccessConnection> AccessConnection::open(std::shared_ptr<EngineState> state, const QString& file)
{
    return std::make_shared<AccessConnection>(std::move(state), file);
}

void AccessConnection::checkOpen()
{
    if (!open_)
        fail(*state_, jetObjectInvalid);
}

void AccessConnection::close()
{
    open_ = false;
}

void AccessConnection::refuse()
{
    checkOpen();
    fail(*state_, jetReadOnly,
         QStringLiteral("Cannot update. The Access file '%1' is opened for reading only.").arg(file_));
}

QStringList AccessConnection::tableNames()
{
    checkOpen();
    try {
        return MdbTabellenLesen(file_);
    } catch (const MdbLeseFehler& e) {
        fail(*state_, MdbLeseFehler::kNummer, e.text());
    }
}

QString AccessConnection::findTable(const QString& name, bool /*mayBeQuery*/)
{
    QString wanted = name.trimmed();
    if (wanted.startsWith(u'[') && wanted.endsWith(u']'))
        wanted = wanted.mid(1, wanted.size() - 2);
    for (const QString& t : tableNames())
        if (t.compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

RecordsetData AccessConnection::load(const QString& table)
{
    const QString name = findTable(table);
    if (name.isEmpty())
        fail(*state_, jetNoInputTable, QStringLiteral("Could not find the input table or query '%1'.").arg(table));
    MdbTabelle t;
    try {
        t = MdbTabelleLesen(file_, name);
    } catch (const MdbLeseFehler& e) {
        fail(*state_, MdbLeseFehler::kNummer, e.text());
    }
    RecordsetData rs;
    for (const QString& c : t.spalten)
        rs.cols.push_back({c, JetColumnType{dbText, 255, false}});
    std::int64_t id = 0;
    for (const auto& row : t.zeilen) {
        std::vector<Variant> values;
        for (const auto& v : row)
            values.push_back(v ? Variant(*v) : Variant::null());
        rs.rows.push_back(std::move(values));
        rs.rowids.push_back(id++);
    }
    return rs;
}

RecordsetData AccessConnection::openRecordset(const QString& name, int type)
{
    checkOpen();
    const RecordsetSource q = parseRecordsetSource(*state_, name, type);
    // an Access table is read in its own order
    if (!q.order.isEmpty())
        fail(*state_, jetSyntax, QStringLiteral("Syntax error in query '%1'.").arg(name));
    RecordsetData rs = load(q.table);
    // no table named: the wrappers refuse AddNew and Edit on it
    rs.table.clear();
    rs.sql = name;
    return rs;
}

std::vector<FieldDefinition> AccessConnection::columnsOf(const QString& table)
{
    checkOpen();
    std::vector<FieldDefinition> out;
    for (const ColumnInfo& c : load(table).cols)
        out.push_back({c.name, c.type.daoType, c.type.size});
    return out;
}

void AccessConnection::execute(const QString& /*jetSql*/)
{
    refuse();
}

void AccessConnection::createTable(const QString& /*table*/, const std::vector<FieldDefinition>& /*fields*/)
{
    refuse();
}

void AccessConnection::addColumn(const QString& /*table*/, const FieldDefinition& /*field*/)
{
    refuse();
}

void AccessConnection::dropTable(const QString& /*table*/)
{
    refuse();
}

void AccessConnection::dropColumn(const QString& /*table*/, const QString& /*column*/)
{
    refuse();
}

std::int64_t AccessConnection::insertRow(const QString& /*table*/, const QStringList& /*columns*/,
                                         const std::vector<Variant>& /*values*/)
{
    refuse();
}

void AccessConnection::updateRow(const QString& /*table*/, std::int64_t /*rowid*/, const QStringList& /*columns*/,
                                 std::vector<Variant> /*values*/)
{
    refuse();
}

std::vector<Variant> AccessConnection::readRow(const QString& /*table*/, std::int64_t /*rowid*/,
                                               const std::vector<ColumnInfo>& /*cols*/)
{
    // only reached after a row was written, which this engine refuses
    fail(*state_, jetInvalidOperation);
}

std::optional<size_t> AccessConnection::firstMatchInTable(const QString& /*table*/,
                                                          const std::vector<std::int64_t>& /*rowids*/,
                                                          const QString& /*criteria*/)
{
    // recordsets of this engine name no table (see openRecordset)
    fail(*state_, jetInvalidOperation);
}

std::optional<size_t> AccessConnection::firstMatchInQuery(const QString& sql, size_t rowCount,
                                                          const QString& criteria)
{
    return firstMatch(*state_, openRecordset(sql, dbOpenSnapshot), rowCount, criteria,
                      [](const Variant& v) { return v.text(); });
}

} // namespace platform::dao_detail
