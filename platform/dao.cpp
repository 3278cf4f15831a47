#include "platform/dao.h"

#include "platform/daoengine.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------------------
// Engine objects: what each wrapper holds. Whatever reaches SQLite goes
// through the database's Connection.
namespace dao_detail {

class Node {
public:
    virtual ~Node() = default;
};

class EngineNode : public Node {
public:
    std::shared_ptr<EngineState> state = std::make_shared<EngineState>();
};

class ErrorNode : public Node {
public:
    explicit ErrorNode(ErrorInfo i) : info(std::move(i)) {}
    ErrorInfo info;
};

class ErrorsNode : public Node {
public:
    explicit ErrorsNode(std::shared_ptr<EngineState> s) : state(std::move(s)) {}
    std::shared_ptr<EngineState> state;
};

class DatabaseNode : public Node {
public:
    explicit DatabaseNode(std::shared_ptr<Connection> c) : conn(std::move(c)) {}
    std::shared_ptr<Connection> conn;
};

class TableDefsNode : public Node {
public:
    explicit TableDefsNode(std::shared_ptr<Connection> c) : conn(std::move(c)) {}
    std::shared_ptr<Connection> conn;
};

class TableDefNode : public Node {
public:
    std::shared_ptr<Connection> conn;
    QString name;
    bool exists = false;                 // appended to the database
    std::vector<FieldDefinition> pending; // fields of a table not yet appended

    std::vector<FieldDefinition> fields() { return exists ? conn->columnsOf(name) : pending; }
};

class RecordsetNode : public Node {
public:
    enum class Mode { None, Edit, Add };

    std::shared_ptr<Connection> conn;
    RecordsetData data;
    size_t pos = 0;
    Mode mode = Mode::None;
    std::vector<Variant> buffer; // the record being edited or added
    std::vector<bool> touched;
    bool noMatch = false;
    bool closed = false;

    EngineState& state() { return conn->state(); }
    bool updatable() const { return !data.table.isEmpty(); }

    void checkOpen()
    {
        if (closed)
            fail(state(), jetObjectInvalid);
    }

    void checkCurrent()
    {
        checkOpen();
        if (pos >= data.rows.size())
            fail(state(), jetNoCurrentRecord);
    }

    int columnOf(const Variant& item)
    {
        const auto& cols = data.cols;
        if (item.isNumber()) {
            const auto i = item.toInt();
            if (i >= 0 && i < std::int64_t(cols.size()))
                return int(i);
        } else if (item.kind() == Variant::Kind::Text) {
            for (size_t i = 0; i < cols.size(); ++i) {
                if (cols[i].name.compare(item.text(), Qt::CaseInsensitive) == 0)
                    return int(i);
            }
        }
        fail(state(), jetItemNotFound);
    }

    void setValue(int col, const Variant& value)
    {
        checkOpen();
        if (mode == Mode::None)
            fail(state(), jetUpdateWithoutEdit);
        Variant stored;
        switch (JetConvertValue(data.cols[size_t(col)].type, value, stored)) {
        case JetConversion::Done: break;
        case JetConversion::WrongType: fail(state(), jetConversion, QStringLiteral("Data type conversion error."));
        case JetConversion::TooLong:
            fail(state(), jetFieldTooSmall,
                 QStringLiteral("The field is too small to accept the amount of data you attempted to add."));
        }
        buffer[size_t(col)] = stored;
        touched[size_t(col)] = true;
    }

    // Writes the edited or added record through to its table.
    void update()
    {
        checkOpen();
        if (mode == Mode::None)
            fail(state(), jetUpdateWithoutEdit);
        QStringList names;
        std::vector<Variant> values;
        for (size_t i = 0; i < data.cols.size(); ++i) {
            if (touched[i]) {
                names << data.cols[i].name;
                values.push_back(buffer[i]);
            }
        }
        if (mode == Mode::Add) {
            // the new row comes after all the query gave
            data.readTo(SIZE_MAX);
            const std::int64_t id = conn->insertRow(data.table, names, values);
            data.rows.push_back(conn->readRow(data.table, id, data.cols));
            data.rowids.push_back(id);
        } else {
            conn->updateRow(data.table, data.rowids[pos], names, std::move(values));
            data.rows[pos] = conn->readRow(data.table, data.rowids[pos], data.cols);
        }
        mode = Mode::None;
    }
};

class FieldNode : public Node {
public:
    FieldDefinition def;
    std::shared_ptr<RecordsetNode> rs; // a field of a recordset, or null
    int column = -1;
};

class FieldsNode : public Node {
public:
    std::shared_ptr<RecordsetNode> rs; // the fields of a recordset
    std::shared_ptr<TableDefNode> td;  // or those of a table definition
};

} // namespace dao_detail

// ---------------------------------------------------------------------------
// The call frame of every wrapper operation.
namespace {

using namespace dao_detail;

// The engine call runs in the engine's floating-point environment; an
// engine failure becomes EDAOError once the program's environment is back;
// any other exception passes unchanged.
template <class F>
auto daoCall(const char* operation, F&& f) -> decltype(f())
{
    std::int32_t code = 0;
    try {
        EngineFpScope fp;
        return f();
    } catch (const EngineFailure& e) {
        code = e.code;
    }
    throw EDAOError(QString::fromLatin1(operation), code);
}

// The call frame of the operations that only read or move within what an
// open recordset already holds: its position, its row count, a value
// copied as it is, a column found by number or by name. They run no engine
// code and no floating-point instruction (integer and text compares,
// copies), so neither environment can reach the other and they are left
// without the switch, which would cost more than the operation. Whatever
// converts a number or reaches SQLite takes daoCall, as readRows does.
template <class F>
auto readCall(const char* operation, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const EngineFailure& e) {
        throw EDAOError(QString::fromLatin1(operation), e.code);
    }
}

// Makes row `index` of the recordset (SIZE_MAX: every row) one it holds,
// when the engine hands its rows over as it moves on: the engine reads
// them in its own environment. Switching environments costs as much as
// reading a few dozen values, so narrow rows come a few at a time.
void readRows(const char* operation, RecordsetNode& rs, size_t index)
{
    constexpr size_t kValuesAtOnce = 32;
    if (!rs.data.holds(index))
        daoCall(operation, [&] { rs.data.readTo(index, kValuesAtOnce / std::max<size_t>(rs.data.cols.size(), 1)); });
}

template <class N>
N& nodeOf(const DAOBase& wrapper)
{
    auto* n = dynamic_cast<N*>(wrapper.Interface().get());
    if (!n)
        throw EngineFailure{kNoInterface};
    return *n;
}

template <class N>
std::shared_ptr<N> sharedNodeOf(const DAOBase& wrapper)
{
    auto n = std::dynamic_pointer_cast<N>(wrapper.Interface());
    if (!n)
        throw EngineFailure{kNoInterface};
    return n;
}

// A cached getter: the first call makes the collection, its owner keeps it,
// and every later call hands out the same one.
template <class C, class F>
C& cachedCollection(std::unique_ptr<C>& slot, const char* operation, DAOBase* owner, F&& makeNode)
{
    if (!slot)
        slot = std::make_unique<C>(daoCall(operation, std::forward<F>(makeNode)), owner);
    return *slot;
}

// The open recordset a wrapper holds.
RecordsetNode& liveRecordset(const DAOBase& wrapper)
{
    auto& rs = nodeOf<RecordsetNode>(wrapper);
    rs.checkOpen();
    return rs;
}

} // namespace

const Variant DAOEmptyParam = Variant::error(0x80020004u);

EDAOError::EDAOError(const QString& operation, std::int32_t code)
    : std::runtime_error((operation + QStringLiteral(" failed")).toStdString()), code_(code)
{
}

// ---------------------------------------------------------------------------
// Wrappers. Taking and dropping a reference to an engine object is a plain
// copy; only a database's connection reaches SQLite when it goes, and it
// guards that call itself.

DAOBase::DAOBase(std::shared_ptr<Node> iface, DAOBase* parent) : iface_(std::move(iface)), parent_(parent) {}

DAOBase::DAOBase(CopyTag, const DAOBase& other) : iface_(other.iface_), parent_(other.parent_) {}

DAOBase::~DAOBase() = default;

int DAOCollection::GetCount()
{
    return daoCall("DAOCollection.GetCount", [&]() -> int {
        Node* iface = Interface().get();
        if (auto* e = dynamic_cast<ErrorsNode*>(iface))
            return int(e->state->errors.size());
        if (auto* t = dynamic_cast<TableDefsNode*>(iface))
            return int(t->conn->tableNames().size());
        if (auto* f = dynamic_cast<FieldsNode*>(iface)) {
            if (f->rs) {
                f->rs->checkOpen();
                return int(f->rs->data.cols.size());
            }
            return int(f->td->fields().size());
        }
        throw EngineFailure{kNoInterface};
    });
}

void DAODynaCollection::Append(DAOBase& object)
{
    daoCall("DAODynaCollection.Append", [&] {
        if (auto* t = dynamic_cast<TableDefsNode*>(Interface().get())) {
            auto& td = nodeOf<TableDefNode>(object);
            if (td.exists)
                fail(t->conn->state(), jetInvalidOperation);
            if (td.pending.empty())
                fail(t->conn->state(), jetNoFieldDefined,
                     QStringLiteral("No field defined--cannot append TableDef or Index."));
            t->conn->createTable(td.name, td.pending);
            td.conn = t->conn;
            td.exists = true;
            td.pending.clear();
            return;
        }
        auto& fs = nodeOf<FieldsNode>(*this);
        auto& f = nodeOf<FieldNode>(object);
        if (!fs.td || f.rs)
            throw EngineFailure{kNoInterface};
        if (fs.td->exists)
            fs.td->conn->addColumn(fs.td->name, f.def);
        else
            fs.td->pending.push_back(f.def);
    });
}

void DAODynaCollection::Delete(const QString& name)
{
    daoCall("DAODynaCollection.Delete", [&] {
        if (auto* t = dynamic_cast<TableDefsNode*>(Interface().get())) {
            const QString table = t->conn->findTable(name);
            if (table.isEmpty())
                fail(t->conn->state(), jetItemNotFound);
            t->conn->dropTable(table);
            return;
        }
        auto& fs = nodeOf<FieldsNode>(*this);
        if (!fs.td)
            throw EngineFailure{kNoInterface};
        if (fs.td->exists) {
            fs.td->conn->dropColumn(fs.td->name, name);
            return;
        }
        auto& p = fs.td->pending;
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
                p.erase(it);
                return;
            }
        }
    });
}

QString DAOError::GetDescription()
{
    return daoCall("DAOError.GetDescription", [&] { return nodeOf<ErrorNode>(*this).info.description; });
}

std::unique_ptr<DAOError> DAOErrors::GetItem(const Variant& index)
{
    auto node = daoCall("DAOErrors.GetItem", [&] {
        auto& e = nodeOf<ErrorsNode>(*this);
        const auto i = index.toInt();
        if (!index.isNumber() || i < 0 || i >= std::int64_t(e.state->errors.size()))
            throw EngineFailure{hresultOf(jetItemNotFound)};
        return std::make_shared<ErrorNode>(e.state->errors[size_t(i)]);
    });
    return std::make_unique<DAOError>(std::move(node), this);
}

DAODBEngine::~DAODBEngine() = default;

DAOErrors& DAODBEngine::GetErrors()
{
    return cachedCollection(errors_, "DAODBEngine.GetErrors", this,
                            [&] { return std::make_shared<ErrorsNode>(nodeOf<EngineNode>(*this).state); });
}

std::unique_ptr<DAODatabase> DAODBEngine::OpenDatabase(const QString& name, const Variant& options,
                                                       const Variant& readOnly, const Variant& connect)
{
    auto node = daoCall("DAODBEngine.OpenDatabase", [&] {
        return std::make_shared<DatabaseNode>(
            Connection::open(nodeOf<EngineNode>(*this).state, name, options, readOnly, connect));
    });
    return std::make_unique<DAODatabase>(std::move(node), this);
}

std::unique_ptr<DAODatabase> DAODBEngine::CreateDatabase(const QString& name, const QString& locale,
                                                         const Variant& /*option: one database format only*/)
{
    auto node = daoCall("DAODBEngine.CreateDatabase", [&] {
        return std::make_shared<DatabaseNode>(Connection::create(nodeOf<EngineNode>(*this).state, name, locale));
    });
    return std::make_unique<DAODatabase>(std::move(node), this);
}

std::uint64_t DAOPreparedStatementCount()
{
    return dao_detail::preparedStatementCount();
}

std::unique_ptr<DAOLocalEngine> CreateDefaultEngine()
{
    bool available = false;
    {
        EngineFpScope fp;
        available = EngineAvailable();
    }
    if (!available)
        throw EDAOError(QStringLiteral("DAO.CreateEngineFactory"), 0);
    return std::make_unique<DAOLocalEngine>(std::make_shared<EngineNode>(), nullptr);
}

QString DAOField::GetName()
{
    return daoCall("DAOField.GetName", [&] { return nodeOf<FieldNode>(*this).def.name; });
}

std::int32_t DAOField::GetSize()
{
    return daoCall("DAOField.GetSize", [&] { return std::int32_t(nodeOf<FieldNode>(*this).def.size); });
}

int DAOField::GetType()
{
    return daoCall("DAOField.GetType", [&] { return nodeOf<FieldNode>(*this).def.type; });
}

void DAOField::SetValue(const Variant& value)
{
    daoCall("DAOField.SetValue", [&] {
        auto& f = nodeOf<FieldNode>(*this);
        if (!f.rs)
            throw EngineFailure{hresultOf(jetInvalidOperation)};
        f.rs->setValue(f.column, value);
    });
}

std::unique_ptr<DAOField> DAOFields::GetItem(const Variant& index)
{
    auto node = daoCall("DAOFields.GetItem", [&] {
        auto& fs = nodeOf<FieldsNode>(*this);
        auto f = std::make_shared<FieldNode>();
        if (fs.rs) {
            const int c = fs.rs->columnOf(index);
            const ColumnInfo& col = fs.rs->data.cols[size_t(c)];
            f->rs = fs.rs;
            f->column = c;
            f->def = {col.name, col.type.daoType, col.type.size};
            return f;
        }
        const auto defs = fs.td->fields();
        if (index.isNumber()) {
            const auto i = index.toInt();
            if (i >= 0 && i < std::int64_t(defs.size())) {
                f->def = defs[size_t(i)];
                return f;
            }
        } else {
            for (const auto& d : defs) {
                if (d.name.compare(index.text(), Qt::CaseInsensitive) == 0) {
                    f->def = d;
                    return f;
                }
            }
        }
        fail(fs.td->conn->state(), jetItemNotFound);
    });
    return std::make_unique<DAOField>(std::move(node), this);
}

DAOTableDef::~DAOTableDef() = default;

QString DAOTableDef::GetName()
{
    return daoCall("DAOTableDef.GetName", [&] { return nodeOf<TableDefNode>(*this).name; });
}

DAOFields& DAOTableDef::GetFields()
{
    return cachedCollection(fields_, "DAOTableDef.GetFields", this, [&] {
        auto f = std::make_shared<FieldsNode>();
        f->td = sharedNodeOf<TableDefNode>(*this);
        return f;
    });
}

std::unique_ptr<DAOField> DAOTableDef::CreateField(const Variant& name, const Variant& type, const Variant& size)
{
    auto node = daoCall("DAOTableDef.CreateField", [&] {
        (void)nodeOf<TableDefNode>(*this);
        auto f = std::make_shared<FieldNode>();
        f->def.name = name.text();
        f->def.type = type.isNumber() ? int(type.toInt()) : dbText;
        f->def.size = size.isNumber() ? int(size.toInt()) : (f->def.type == dbText ? 255 : 0);
        return f;
    });
    return std::make_unique<DAOField>(std::move(node), this);
}

std::unique_ptr<DAOTableDef> DAOTableDefs::GetItem(const Variant& index)
{
    auto node = daoCall("DAOTableDefs.GetItem", [&] {
        auto& t = nodeOf<TableDefsNode>(*this);
        QString found;
        if (index.isNumber()) {
            const QStringList names = t.conn->tableNames();
            const auto i = index.toInt();
            if (i >= 0 && i < names.size())
                found = names[int(i)];
        } else {
            found = t.conn->findTable(index.text());
        }
        if (found.isEmpty())
            fail(t.conn->state(), jetItemNotFound);
        auto td = std::make_shared<TableDefNode>();
        td->conn = t.conn;
        td->name = found;
        td->exists = true;
        return td;
    });
    return std::make_unique<DAOTableDef>(std::move(node), this);
}

DAODatabase::~DAODatabase() = default;

DAOTableDefs& DAODatabase::GetTableDefs()
{
    return cachedCollection(tableDefs_, "DAODatabase.GetTableDefs", this, [&] {
        auto& db = nodeOf<DatabaseNode>(*this);
        db.conn->checkOpen();
        return std::make_shared<TableDefsNode>(db.conn);
    });
}

void DAODatabase::Close()
{
    daoCall("DAODatabase.Close", [&] {
        auto& db = nodeOf<DatabaseNode>(*this);
        db.conn->checkOpen();
        db.conn->close();
    });
}

void DAODatabase::Execute(const QString& query, const Variant& /*options: none changes a statement here*/)
{
    daoCall("DAODatabase.Execute", [&] { nodeOf<DatabaseNode>(*this).conn->execute(query); });
}

std::unique_ptr<DAORecordset> DAODatabase::OpenRecordset(const QString& name, const Variant& type,
                                                         const Variant& /*options*/)
{
    auto node = daoCall("DAODatabase.OpenRecordset", [&] {
        auto rs = std::make_shared<RecordsetNode>();
        rs->conn = nodeOf<DatabaseNode>(*this).conn;
        rs->data = rs->conn->openRecordset(name, type.isNumber() ? int(type.toInt()) : dbOpenDynaset);
        return rs;
    });
    return std::make_unique<DAORecordset>(std::move(node), this);
}

std::unique_ptr<DAOTableDef> DAODatabase::CreateTableDef(const Variant& name, const Variant& /*attributes*/,
                                                         const Variant& /*sourceTableName*/,
                                                         const Variant& /*connect: no linked tables*/)
{
    auto node = daoCall("DAODatabase.CreateTableDef", [&] {
        auto td = std::make_shared<TableDefNode>();
        td->conn = nodeOf<DatabaseNode>(*this).conn;
        td->conn->checkOpen();
        td->name = name.text();
        return td;
    });
    return std::make_unique<DAOTableDef>(std::move(node), this);
}

DAORecordset::~DAORecordset() = default;

bool DAORecordset::GetEOF()
{
    return readCall("DAORecordset.GetEOF", [&] {
        auto& rs = liveRecordset(*this);
        readRows("DAORecordset.GetEOF", rs, rs.pos);
        return rs.pos >= rs.data.rows.size();
    });
}

bool DAORecordset::GetNoMatch()
{
    return readCall("DAORecordset.GetNoMatch", [&] { return liveRecordset(*this).noMatch; });
}

std::int32_t DAORecordset::GetRecordCount()
{
    return readCall("DAORecordset.GetRecordCount", [&] {
        auto& rs = liveRecordset(*this);
        readRows("DAORecordset.GetRecordCount", rs, SIZE_MAX);
        return std::int32_t(rs.data.rows.size());
    });
}

DAOFields& DAORecordset::GetFields()
{
    return cachedCollection(fields_, "DAORecordset.GetFields", this, [&] {
        auto f = std::make_shared<FieldsNode>();
        f->rs = sharedNodeOf<RecordsetNode>(*this);
        f->rs->checkOpen();
        return f;
    });
}

Variant DAORecordset::GetCollect(const Variant& item)
{
    const auto read = [&] {
        auto& rs = liveRecordset(*this);
        const size_t c = size_t(rs.columnOf(item));
        if (rs.mode != RecordsetNode::Mode::None)
            return rs.buffer[c];
        readRows("DAORecordset.GetCollect", rs, rs.pos);
        rs.checkCurrent();
        return rs.data.rows[rs.pos][c];
    };
    // a column given by a floating number is rounded to its index
    if (item.kind() == Variant::Kind::Double)
        return daoCall("DAORecordset.GetCollect", read);
    return readCall("DAORecordset.GetCollect", read);
}

void DAORecordset::SetCollect(const Variant& item, const Variant& value)
{
    daoCall("DAORecordset.SetCollect", [&] {
        auto& rs = liveRecordset(*this);
        rs.setValue(rs.columnOf(item), value);
    });
}

void DAORecordset::AddNew()
{
    daoCall("DAORecordset.AddNew", [&] {
        auto& rs = liveRecordset(*this);
        if (!rs.updatable())
            fail(rs.state(), jetReadOnly);
        rs.mode = RecordsetNode::Mode::Add;
        rs.buffer.assign(rs.data.cols.size(), Variant::null());
        rs.touched.assign(rs.data.cols.size(), false);
    });
}

void DAORecordset::Close()
{
    daoCall("DAORecordset.Close", [&] {
        auto& rs = liveRecordset(*this);
        rs.closed = true;
        rs.data.pending.reset();
        rs.data.rows.clear();
        rs.data.rowids.clear();
    });
}

void DAORecordset::Edit()
{
    daoCall("DAORecordset.Edit", [&] {
        auto& rs = nodeOf<RecordsetNode>(*this);
        rs.data.readTo(rs.pos);
        rs.checkCurrent();
        if (!rs.updatable())
            fail(rs.state(), jetReadOnly);
        rs.mode = RecordsetNode::Mode::Edit;
        rs.buffer = rs.data.rows[rs.pos];
        rs.touched.assign(rs.data.cols.size(), false);
    });
}

void DAORecordset::MoveFirst()
{
    readCall("DAORecordset.MoveFirst", [&] {
        auto& rs = liveRecordset(*this);
        readRows("DAORecordset.MoveFirst", rs, 0);
        if (rs.data.rows.empty())
            fail(rs.state(), jetNoCurrentRecord);
        rs.mode = RecordsetNode::Mode::None;
        rs.pos = 0;
    });
}

void DAORecordset::MoveLast()
{
    readCall("DAORecordset.MoveLast", [&] {
        auto& rs = liveRecordset(*this);
        readRows("DAORecordset.MoveLast", rs, SIZE_MAX);
        if (rs.data.rows.empty())
            fail(rs.state(), jetNoCurrentRecord);
        rs.mode = RecordsetNode::Mode::None;
        rs.pos = rs.data.rows.size() - 1;
    });
}

void DAORecordset::MoveNext()
{
    readCall("DAORecordset.MoveNext", [&] {
        auto& rs = nodeOf<RecordsetNode>(*this);
        readRows("DAORecordset.MoveNext", rs, rs.pos);
        rs.checkCurrent();
        rs.mode = RecordsetNode::Mode::None;
        ++rs.pos;
    });
}

void DAORecordset::Update()
{
    daoCall("DAORecordset.Update", [&] { nodeOf<RecordsetNode>(*this).update(); });
}

void DAORecordset::FindFirst(const QString& criteria)
{
    daoCall("DAORecordset.FindFirst", [&] {
        auto& rs = liveRecordset(*this);
        // the engine looks among all the rows of the recordset
        rs.data.readTo(SIZE_MAX);
        rs.noMatch = true;
        const std::optional<size_t> hit = rs.updatable()
                                              ? rs.conn->firstMatchInTable(rs.data.table, rs.data.rowids, criteria)
                                              : rs.conn->firstMatchInQuery(rs.data.sql, rs.data.rows.size(), criteria);
        if (hit) {
            rs.pos = *hit;
            rs.noMatch = false;
        }
    });
}

} // namespace platform
