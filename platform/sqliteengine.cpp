#include "platform/sqliteengine.h"

#include "platform/dao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <set>
#include <utility>

namespace platform::dao_detail {

bool EngineAvailable()
{
    // Page caches take their pages one by one as they need them, not a
    // block of twenty at once: the transient tables of a query (an IN
    // list, an index built for a join) would otherwise take and give back
    // a block larger than the C library keeps, on every run of the query.
    // Only possible before SQLite starts; once started it stays as it is.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)configured;
    return sqlite3_initialize() == SQLITE_OK && sqlite3_libversion_number() >= 3023000;
}

// ---------------------------------------------------------------------------
// Values and connect strings.
namespace {

constexpr const char* kInfoTable = "MSysDatabase";

bool isGiven(const Variant& v)
{
    return v.kind() != Variant::Kind::Empty && v.kind() != Variant::Kind::Error;
}

bool truthOf(const Variant& v)
{
    if (v.kind() == Variant::Kind::Text) {
        const QString t = v.text().trimmed();
        return t.compare("true", Qt::CaseInsensitive) == 0 || t == "-1" || t == "1";
    }
    return isGiven(v) && v.toBool();
}

void bindValue(sqlite3_stmt* st, int index, const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Boolean: sqlite3_bind_int(st, index, v.toBool() ? 1 : 0); break;
    case Variant::Kind::Integer: sqlite3_bind_int64(st, index, v.toInt()); break;
    case Variant::Kind::Double: sqlite3_bind_double(st, index, v.toDouble()); break;
    case Variant::Kind::Text: {
        const QByteArray u = v.text().toUtf8();
        sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    case Variant::Kind::Bytes: {
        const QByteArray b = v.bytes();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite3_bind_null(st, index); break;
    }
}

Variant readValue(sqlite3_stmt* st, int col, bool boolean)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: {
        const std::int64_t i = sqlite3_column_int64(st, col);
        return boolean ? Variant(i != 0) : Variant(i);
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, col);
        return boolean ? Variant(d != 0.0) : Variant(d);
    }
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return Variant(QString::fromUtf8(p, sqlite3_column_bytes(st, col)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
        return Variant(QByteArray(p, sqlite3_column_bytes(st, col)));
    }
    default: return Variant::null();
    }
}

JetColumnType declaredTypeOf(sqlite3_stmt* st, int col, JetColumnType computed)
{
    const char* decl = sqlite3_column_decltype(st, col);
    return decl ? JetColumnTypeOf(QString::fromUtf8(decl)) : computed;
}

QString passwordDigest(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// ---------------------------------------------------------------------------
// Connection.

namespace {

// Statements prepared by every connection of the process.
std::atomic<std::uint64_t> preparedTotal{0};

} // namespace

std::uint64_t preparedStatementCount()
{
    return preparedTotal.load();
}

// A statement of one call: its own, finalized at the end, or one the
// connection keeps, handed back reset with its parameters cleared.
class SqliteConnection::Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { release(); }
    // Takes over the statement of `other`, which is left with none.
    void takeFrom(Statement& other)
    {
        release();
        st = std::exchange(other.st, nullptr);
        kept = std::exchange(other.kept, nullptr);
    }
    void release()
    {
        if (kept) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            kept->busy = false;
        } else {
            sqlite3_finalize(st);
        }
        st = nullptr;
        kept = nullptr;
    }
    sqlite3_stmt* st = nullptr;
    KeptStatement* kept = nullptr;
};

namespace {

// The values of the statement's current row from column `first` on, of
// the columns `cols` describes.
std::vector<Variant> rowValues(sqlite3_stmt* st, int first, const std::vector<ColumnInfo>& cols)
{
    std::vector<Variant> row;
    row.reserve(cols.size());
    for (size_t i = 0; i < cols.size(); ++i)
        row.push_back(readValue(st, first + int(i), cols[i].type.boolean));
    return row;
}

} // namespace

// The rest of a query's rows after the first, read as the recordset moves
// on. Until the query has given its last row the reader holds its
// statement, and with it the file's shared lock; before anything else runs
// on a connection, finishReads makes every reader take the rest of its rows
// into a store of its own and let the statement go, so that a recordset
// gives the rows its query gave when it opened, whatever runs meanwhile.
// A failure of SQLite on the way reaches the recordset when it comes to
// that row.
class SqliteConnection::RowReader final : public PendingRows {
public:
    RowReader(SqliteConnection& conn, Statement& running, bool rowids, std::vector<ColumnInfo> cols)
        : conn_(&conn), state_(conn.state_), rowids_(rowids), cols_(std::move(cols))
    {
        stmt_.takeFrom(running);
        open().push_back(this);
    }
    ~RowReader() override
    {
        if (running()) {
            // reached from a wrapper's destructor, outside any call frame
            EngineFpScope fp;
            release();
        }
    }

    bool next(RecordsetData& data, size_t ahead) override
    {
        if (!stored_.empty()) {
            // read already: all of them at once
            std::move(stored_.begin(), stored_.end(), std::back_inserter(data.rows));
            data.rowids.insert(data.rowids.end(), storedIds_.begin(), storedIds_.end());
            stored_.clear();
            storedIds_.clear();
            return true;
        }
        if (error_)
            fail(*state_, error_->number, error_->description);
        if (!running())
            return false;
        switch (step()) {
        case SQLITE_ROW: break;
        case SQLITE_DONE: return false;
        default: fail(*state_, error_->number, error_->description);
        }
        take(data.rows, data.rowids);
        for (size_t i = 0; i < ahead && running() && step() == SQLITE_ROW; ++i)
            take(data.rows, data.rowids);
        return true;
    }

    // Reads the rest of the rows into the reader's own store.
    void finish()
    {
        while (running() && step() == SQLITE_ROW)
            take(stored_, storedIds_);
    }

    // The readers whose statement runs.
    static std::vector<RowReader*>& open()
    {
        static std::vector<RowReader*> readers;
        return readers;
    }

private:
    bool running() const { return stmt_.st != nullptr; }

    // One step of the query; at its end, or when it fails, the statement
    // is let go (a failure kept for the recordset).
    int step()
    {
        const int rc = sqlite3_step(stmt_.st);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                error_ = conn_->sqliteError(rc);
            release();
        }
        return rc;
    }

    // The statement's current row.
    void take(std::vector<std::vector<Variant>>& rows, std::vector<std::int64_t>& ids)
    {
        rows.push_back(rowValues(stmt_.st, rowids_ ? 1 : 0, cols_));
        if (rowids_)
            ids.push_back(sqlite3_column_int64(stmt_.st, 0));
    }

    void release()
    {
        stmt_.release();
        auto& readers = open();
        readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
    }

    SqliteConnection* conn_; // only while the statement runs
    std::shared_ptr<EngineState> state_;
    Statement stmt_;
    bool rowids_;
    std::vector<ColumnInfo> cols_;
    std::vector<std::vector<Variant>> stored_;
    std::vector<std::int64_t> storedIds_;
    std::optional<ErrorInfo> error_;
};

namespace {

// The rows after the first of a result the connection keeps, handed over
// as the recordset moves on.
class KeptRows final : public PendingRows {
public:
    KeptRows(std::shared_ptr<const RecordsetData> kept, size_t from) : kept_(std::move(kept)), next_(from) {}
    bool next(RecordsetData& data, size_t ahead) override
    {
        const size_t n = kept_->rows.size();
        if (next_ >= n)
            return false;
        const size_t end = std::min(n, next_ + 1 + std::min(ahead, n));
        data.rows.insert(data.rows.end(), kept_->rows.begin() + std::ptrdiff_t(next_),
                         kept_->rows.begin() + std::ptrdiff_t(end));
        if (!kept_->rowids.empty())
            data.rowids.insert(data.rowids.end(), kept_->rowids.begin() + std::ptrdiff_t(next_),
                               kept_->rowids.begin() + std::ptrdiff_t(end));
        next_ = end;
        return true;
    }

private:
    std::shared_ptr<const RecordsetData> kept_;
    size_t next_;
};

// A query whose rows may differ from one run to the next on the same data:
// the clock, random numbers, the connection's own counters.
bool givesChangingRows(const QString& sql)
{
    static const QRegularExpression changing(
        R"(\b(?:(?:random\w*|date|time|datetime|julianday|strftime|unixepoch|changes|total_changes|)"
        R"(last_insert_rowid|sqlite_\w+|load_extension)\s*\(|current_(?:date|time|timestamp)\b))",
        QRegularExpression::CaseInsensitiveOption);
    return changing.match(sql).hasMatch();
}

} // namespace

// The change counter in the file's header, read without a lock: every
// write transaction committed to a file in rollback-journal mode, by any
// connection of any process, moves it, and its writer writes the header
// page before any other. None inside a transaction of this connection,
// for a file in WAL mode (whose header does not follow the commits) and
// when the header cannot be read.
std::optional<std::uint32_t> SqliteConnection::fileChangeCounter()
{
    if (!sqlite3_get_autocommit(db_))
        return std::nullopt;
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return std::nullopt;
    unsigned char h[10];
    if (f->pMethods->xRead(f, h, int(sizeof h), 18) != SQLITE_OK)
        return std::nullopt;
    // bytes 18 and 19: the file format for writing and reading, 1 for the
    // rollback journal; 24 to 27: the counter, big-endian
    if (h[0] != 1 || h[1] != 1)
        return std::nullopt;
    return std::uint32_t(h[6]) << 24 | std::uint32_t(h[7]) << 16 | std::uint32_t(h[8]) << 8 | std::uint32_t(h[9]);
}

void SqliteConnection::forgetResults()
{
    results_.clear();
    resultValues_ = 0;
}

// A recordset on a kept result: its first row now, the others as it moves.
RecordsetData SqliteConnection::servedFrom(const std::shared_ptr<const RecordsetData>& kept)
{
    RecordsetData rs;
    rs.cols = kept->cols;
    rs.table = kept->table;
    rs.sql = kept->sql;
    if (!kept->rows.empty()) {
        rs.rows.push_back(kept->rows.front());
        if (!kept->rowids.empty())
            rs.rowids.push_back(kept->rowids.front());
        if (kept->rows.size() > 1)
            rs.pending = std::make_unique<KeptRows>(kept, 1);
    }
    return rs;
}

void SqliteConnection::finishReads()
{
    auto& readers = RowReader::open();
    while (!readers.empty())
        readers.back()->finish();
}

SqliteConnection::SqliteConnection(std::shared_ptr<EngineState> state, QString path)
    : Connection(std::move(state)), path_(std::move(path))
{
}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::close()
{
    if (!db_)
        return;
    // also reached from a wrapper's destructor, outside any call frame
    EngineFpScope fp;
    finishReads();
    for (auto& [sql, k] : kept_)
        sqlite3_finalize(k.st);
    kept_.clear();
    tables_.reset();
    forgetResults();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteConnection::checkOpen()
{
    if (!db_)
        fail(*state_, jetObjectInvalid);
}

void SqliteConnection::sqliteFail(int rc)
{
    const ErrorInfo e = sqliteError(rc);
    fail(*state_, e.number, e.description);
}

ErrorInfo SqliteConnection::sqliteError(int rc)
{
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    int number = jetReserved;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: number = jetFileInUse; break;
    case SQLITE_READONLY: number = jetReadOnly; break;
    case SQLITE_CONSTRAINT: number = jetDuplicate; break;
    case SQLITE_NOTADB: number = jetUnrecognizedFormat; break;
    case SQLITE_CANTOPEN: number = jetFileNotFound; break;
    default:
        if (msg.contains("no such table"))
            number = jetNoInputTable;
        else if (msg.contains("no such column"))
            number = jetTooFewParameters;
        else if (msg.contains("syntax error") || msg.contains("unrecognized token") || msg.contains("incomplete input"))
            number = jetSyntax;
    }
    return {number, msg};
}

// Prepares one statement; anything but blanks after it is refused, as Jet
// runs exactly one statement per call. A text prepared before is taken from
// the statements the connection keeps (unless a call up the stack is still
// running it); a new one is kept in place of the one least recently used.
void SqliteConnection::prepare(const QString& sql, Statement& stmt)
{
    checkOpen();
    finishReads();
    ++useClock_;
    if (const auto it = kept_.find(sql); it != kept_.end() && !it->second.busy) {
        it->second.busy = true;
        it->second.lastUse = useClock_;
        stmt.st = it->second.st;
        stmt.kept = &it->second;
        return;
    }
    const QByteArray u = sql.toUtf8();
    const char* tail = nullptr;
    ++preparedTotal;
    const int rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &stmt.st, &tail);
    if (rc != SQLITE_OK)
        sqliteFail(rc);
    if (!stmt.st)
        fail(*state_, jetInvalidStatement,
             QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."));
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            fail(*state_, jetCharsAfterStatement, QStringLiteral("Characters found after end of SQL statement."));
    }
    if (kept_.count(sql))
        return;
    if (kept_.size() >= kKeptStatements) {
        auto oldest = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (!it->second.busy && (oldest == kept_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == kept_.end())
            return;
        sqlite3_finalize(oldest->second.st);
        kept_.erase(oldest);
    }
    KeptStatement& k = kept_[sql];
    k = {stmt.st, true, useClock_};
    stmt.kept = &k;
}

// Runs a prepared statement to its end; rows it gives are passed over.
void SqliteConnection::runToEnd(Statement& stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        sqliteFail(rc);
}

void SqliteConnection::exec(const QString& sql, const std::vector<Variant>& params)
{
    // whatever a statement of ours writes may change the schema (or undo a
    // change, as a ROLLBACK does): the table names are read again, the
    // results kept are dropped
    tables_.reset();
    forgetResults();
    Statement s;
    prepare(sql, s);
    for (size_t i = 0; i < params.size(); ++i)
        bindValue(s.st, int(i + 1), params[i]);
    runToEnd(s);
}

QString SqliteConnection::quoted(const QString& name)
{
    const QString q = JetQuotedName(name);
    if (q.isEmpty())
        fail(*state_, jetInvalidName, QStringLiteral("'%1' is not a valid name.").arg(name));
    return q;
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(std::shared_ptr<EngineState> state, const QString& name,
                                             const Variant& options, const Variant& readOnly,
                                                         const ConnectString& cs)
{
    finishReads();
    const QString path = name.isEmpty() ? cs.database : name;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        fail(*state, jetFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    auto c = std::make_shared<SqliteConnection>(state, path);
    c->readOnly_ = truthOf(readOnly);
    const auto notWritable = [&] {
        fail(*state, jetCannotOpenFile,
             QStringLiteral("The database engine cannot open the file '%1' for writing. It is read-only or you "
                            "do not have permission to change it.")
                 .arg(path));
    };
    // A file without any write permission is read-only as a file with the
    // read-only attribute is, also for a user who could write it anyway.
    constexpr auto kWritable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!c->readOnly_ && !(QFile::permissions(path) & kWritable))
        notWritable();
    const int flags = c->readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db_, flags, nullptr);
    if (rc != SQLITE_OK)
        c->sqliteFail(rc);
    sqlite3_extended_result_codes(c->db_, 1);
    // Reading the schema proves that the file is a database and that no
    // other connection holds it exclusively.
    {
        Statement s;
        const QByteArray probe("SELECT count(*) FROM sqlite_master");
        int prc = sqlite3_prepare_v2(c->db_, probe.constData(), int(probe.size()), &s.st, nullptr);
        if (prc == SQLITE_OK)
            prc = sqlite3_step(s.st);
        if (prc != SQLITE_ROW) {
            switch (prc & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                fail(*state, jetUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                fail(*state, jetFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
            default: c->sqliteFail(prc);
            }
        }
    }
    if (!c->readOnly_ && sqlite3_db_readonly(c->db_, "main") == 1)
        notWritable();
    // The password, when the database has one.
    {
        Statement s;
        const QByteArray q =
            QStringLiteral("SELECT Wert FROM %1 WHERE Eigenschaft='pwd'").arg(QLatin1String(kInfoTable)).toUtf8();
        if (sqlite3_prepare_v2(c->db_, q.constData(), int(q.size()), &s.st, nullptr) == SQLITE_OK &&
            sqlite3_step(s.st) == SQLITE_ROW) {
            const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
            if (!cs.hasPassword || passwordDigest(cs.password) != stored)
                fail(*state, jetBadPassword, QStringLiteral("Not a valid password."));
        }
    }
    if (truthOf(options) && !c->readOnly_) {
        // opened exclusively: no other connection may use the file meanwhile
        c->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        c->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        c->exec(QStringLiteral("COMMIT"));
    }
    return c;
}

std::shared_ptr<SqliteConnection> SqliteConnection::create(std::shared_ptr<EngineState> state, const QString& name,
                                               const QString& locale)
{
    finishReads();
    if (name.isEmpty())
        fail(*state, jetFileNotFound, QStringLiteral("Could not find file ''."));
    if (QFileInfo::exists(name))
        fail(*state, jetDatabaseExists, QStringLiteral("Database already exists."));
    const ConnectString cs = parseConnect(locale);
    auto c = std::make_shared<SqliteConnection>(state, name);
    const int rc = sqlite3_open_v2(QFile::encodeName(name).constData(), &c->db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        c->sqliteFail(rc);
    sqlite3_extended_result_codes(c->db_, 1);
    const QLatin1String info(kInfoTable);
    c->exec(QStringLiteral("CREATE TABLE %1 (Eigenschaft TEXT(64) COLLATE NOCASE, Wert TEXT(255))").arg(info));
    c->exec(QStringLiteral("INSERT INTO %1 VALUES ('format', 'jet-sqlite 1')").arg(info));
    if (cs.hasPassword && !cs.password.isEmpty())
        c->exec(QStringLiteral("INSERT INTO %1 VALUES ('pwd', ?)").arg(info), {Variant(passwordDigest(cs.password))});
    return c;
}

void SqliteConnection::execute(const QString& jetSql)
{
    tables_.reset();
    forgetResults();
    Statement s;
    prepare(JetSqlToSqlite(jetSql), s);
    if (sqlite3_stmt_readonly(s.st) && sqlite3_column_count(s.st) > 0)
        fail(*state_, jetSelectInExecute, QStringLiteral("Cannot execute a select query."));
    runToEnd(s);
}

RecordsetData SqliteConnection::openRecordset(const QString& name, int type)
{
    checkOpen();
    // read before the query runs: a commit after it shows as a change
    const std::optional<std::uint32_t> counter = fileChangeCounter();
    const QString key = QString::number(type) + u'|' + name;
    if (counter) {
        if (*counter != resultsCounter_) {
            forgetResults();
            resultsCounter_ = *counter;
        } else if (const auto it = results_.find(key); it != results_.end()) {
            return servedFrom(it->second.data);
        }
    }
    RecordsetData rs;
    static const QRegularExpression bareName(R"(^\s*(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*$)");
    static const QRegularExpression selectAll(
        R"(^\s*SELECT\s+\*\s+(FROM\s+(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))(?:\s+(?:WHERE|ORDER\s+BY)\b.*)?)\s*;?\s*$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QString tableName;
    QString fromPart;
    const auto bare = bareName.match(name);
    QString found = bare.hasMatch() ? findTable(bare.captured(1) + bare.captured(2)) : QString();
    if (found.isEmpty() && !bare.hasMatch())
        found = findTable(name.trimmed(), true);
    if (!found.isEmpty()) {
        tableName = found;
        fromPart = QStringLiteral("FROM %1").arg(quoted(found));
        rs.sql = QStringLiteral("SELECT * ") + fromPart;
    } else if (bare.hasMatch() && bare.captured(1).isEmpty()) {
        // a plain name that is no table: let SQLite say so
        rs.sql = QStringLiteral("SELECT * FROM %1").arg(quoted(bare.captured(2)));
    } else {
        rs.sql = JetSqlToSqlite(name);
        if (type != dbOpenSnapshot) {
            const auto m = selectAll.match(rs.sql);
            if (m.hasMatch()) {
                tableName = findTable(m.captured(2) + m.captured(3));
                fromPart = m.captured(1);
            }
        }
    }
    if (type == dbOpenTable && tableName.isEmpty())
        fail(*state_, jetInvalidOperation);
    const bool updatable = !tableName.isEmpty() && type != dbOpenSnapshot && !readOnly_;
    if (updatable)
        rs.table = tableName;

    Statement s;
    const QString run = updatable ? QStringLiteral("SELECT _rowid_, * ") + fromPart : rs.sql;
    const bool keep = counter && !givesChangingRows(run);
    prepare(run, s);
    if (sqlite3_stmt_readonly(s.st) == 0 || sqlite3_column_count(s.st) == 0)
        fail(*state_, jetInvalidOperation);
    const int first = updatable ? 1 : 0;
    // The columns as the first step finds them: a kept statement whose
    // tables another connection made anew is prepared again by that step.
    int rc = sqlite3_step(s.st);
    const int n = sqlite3_column_count(s.st);
    for (int i = first; i < n; ++i)
        rs.cols.push_back({QString::fromUtf8(sqlite3_column_name(s.st, i)), declaredTypeOf(s.st, i, {0, 0, false})});
    const bool allDeclared =
        std::all_of(rs.cols.begin(), rs.cols.end(), [](const ColumnInfo& c) { return c.type.daoType != 0; });
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st)) {
        rs.rows.push_back(rowValues(s.st, first, rs.cols));
        if (updatable)
            rs.rowids.push_back(sqlite3_column_int64(s.st, 0));
        if (allDeclared && !keep) {
            // the other rows as the recordset moves on
            rs.pending = std::make_unique<RowReader>(*this, s, updatable, rs.cols);
            return rs;
        }
    }
    if (rc != SQLITE_DONE)
        sqliteFail(rc);
    // computed columns: the type of their values
    for (size_t i = 0; i < rs.cols.size(); ++i) {
        auto& c = rs.cols[i];
        if (c.type.daoType != 0)
            continue;
        c.type = {dbText, 255, false};
        for (const auto& row : rs.rows) {
            const auto k = row[i].kind();
            if (k == Variant::Kind::Integer)
                c.type = {dbLong, 4, false};
            else if (k == Variant::Kind::Double)
                c.type = {dbDouble, 8, false};
            else if (k == Variant::Kind::Bytes)
                c.type = {dbLongBinary, 0, false};
            if (k != Variant::Kind::Null)
                break;
        }
    }
    const size_t values = rs.rows.size() * std::max<size_t>(rs.cols.size(), 1);
    if (!keep || values > kKeptResultValuesEach)
        return rs;
    if (resultValues_ + values > kKeptResultValues)
        forgetResults();
    auto kept = std::make_shared<const RecordsetData>(std::move(rs));
    results_[key] = {kept, values};
    resultValues_ += values;
    return servedFrom(kept);
}

QStringList SqliteConnection::readTableNames()
{
    Statement s;
    prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' "
                           "ESCAPE '!' AND name <> '%1' ORDER BY rowid")
                .arg(QLatin1String(kInfoTable)),
            s);
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
    if (rc != SQLITE_DONE)
        sqliteFail(rc);
    return names;
}

QStringList SqliteConnection::tableNames()
{
    QStringList names = readTableNames();
    // the version of the file as this read saw it
    const std::optional<unsigned> version = dataVersion();
    tables_.reset();
    if (version) {
        tables_ = names;
        tablesVersion_ = *version;
    }
    return names;
}

// The change counter of the file, which moves with every change committed
// to it by this or any other connection (empty when the engine cannot tell).
std::optional<unsigned> SqliteConnection::dataVersion()
{
    unsigned v = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &v) != SQLITE_OK)
        return std::nullopt;
    return v;
}

QString SqliteConnection::findTable(const QString& name, bool mayBeQuery)
{
    checkOpen();
    const auto lookUp = [&name](const QStringList& names) {
        for (const QString& t : names) {
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        }
        return QString();
    };
    const bool known = tables_ && dataVersion() == tablesVersion_;
    QString found = lookUp(known ? *tables_ : tableNames());
    // Another connection's new table shows in the file's version only once
    // this connection has read again: a name not known is looked for in the
    // catalogue itself, unless it is most likely the text of a query (which
    // would cost the read on every query).
    if (found.isEmpty() && known && !mayBeQuery)
        found = lookUp(tableNames());
    return found;
}

std::vector<FieldDefinition> SqliteConnection::columnsOf(const QString& table)
{
    Statement s;
    prepare(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(quoted(table)), s);
    std::vector<FieldDefinition> out;
    for (int i = 0; i < sqlite3_column_count(s.st); ++i) {
        const JetColumnType t = declaredTypeOf(s.st, i, JetColumnTypeOf(QString()));
        out.push_back({QString::fromUtf8(sqlite3_column_name(s.st, i)), t.daoType, t.size});
    }
    return out;
}

void SqliteConnection::createTable(const QString& table, const std::vector<FieldDefinition>& fields)
{
    QStringList columns;
    for (const auto& f : fields)
        columns << quoted(f.name) + u' ' + JetTypeName(f.type, f.size);
    exec(JetSqlToSqlite(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(QStringLiteral(", ")))));
}

void SqliteConnection::addColumn(const QString& table, const FieldDefinition& field)
{
    exec(JetSqlToSqlite(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                            .arg(quoted(table), quoted(field.name), JetTypeName(field.type, field.size))));
}

void SqliteConnection::dropTable(const QString& table)
{
    exec(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
}

void SqliteConnection::dropColumn(const QString& table, const QString& column)
{
    exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table), quoted(column)));
}

std::vector<Variant> SqliteConnection::readRow(const QString& table, std::int64_t rowid, const std::vector<ColumnInfo>& cols)
{
    Statement s;
    prepare(QStringLiteral("SELECT * FROM %1 WHERE _rowid_=?").arg(quoted(table)), s);
    sqlite3_bind_int64(s.st, 1, rowid);
    const int rc = sqlite3_step(s.st);
    if (rc != SQLITE_ROW)
        sqliteFail(rc == SQLITE_DONE ? SQLITE_ERROR : rc);
    std::vector<Variant> row;
    for (size_t i = 0; i < cols.size(); ++i)
        row.push_back(readValue(s.st, int(i), cols[i].type.boolean));
    return row;
}

std::int64_t SqliteConnection::insertRow(const QString& table, const QStringList& columns, const std::vector<Variant>& values)
{
    if (columns.isEmpty()) {
        exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table)));
    } else {
        QStringList names;
        QStringList marks;
        for (const QString& c : columns) {
            names << quoted(c);
            marks << QStringLiteral("?");
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(','), marks.join(',')),
             values);
    }
    return sqlite3_last_insert_rowid(db_);
}

void SqliteConnection::updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                           std::vector<Variant> values)
{
    if (columns.isEmpty())
        return;
    QStringList sets;
    for (const QString& c : columns)
        sets << quoted(c) + QStringLiteral("=?");
    values.emplace_back(rowid);
    exec(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?").arg(quoted(table), sets.join(',')), values);
}

std::optional<size_t> SqliteConnection::firstMatchInTable(const QString& table, const std::vector<std::int64_t>& rowids,
                                                    const QString& criteria)
{
    Statement s;
    prepare(QStringLiteral("SELECT _rowid_ FROM %1 WHERE (%2)").arg(quoted(table), JetSqlToSqlite(criteria)), s);
    std::set<std::int64_t> hits;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        hits.insert(sqlite3_column_int64(s.st, 0));
    if (rc != SQLITE_DONE)
        sqliteFail(rc);
    for (size_t i = 0; i < rowids.size(); ++i) {
        if (hits.count(rowids[i]))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> SqliteConnection::firstMatchInQuery(const QString& sql, size_t rowCount, const QString& criteria)
{
    Statement s;
    prepare(QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM (%2)").arg(JetSqlToSqlite(criteria), sql), s);
    size_t i = 0;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW && i < rowCount) {
        if (sqlite3_column_int(s.st, 0) != 0)
            return i;
        ++i;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        sqliteFail(rc);
    return std::nullopt;
}

} // namespace platform::dao_detail
