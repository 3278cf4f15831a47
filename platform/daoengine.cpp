/*
 * Holds what the engines share: Jet error numbers turned into COM-style codes and recorded before
 * throwing, a per-thread floating-point environment for engine code, connect-string parsing, and
 * the choice of engine for a database. It also holds small parsers and row helpers that the dBase
 * and Excel engines use for CREATE TABLE, recordset sources, FindFirst and ORDER BY. Each failure
 * path goes through fail, which first replaces EngineState's error list and then throws
 * EngineFailure. A wrapper that catches the failure therefore finds the engine's message already
 * waiting in the error collection.
 */
#include "platform/daoengine.h"

#include "platform/accessengine.h"
#include "platform/dao.h"
#include "platform/dbaseengine.h"
#include "platform/excelengine.h"
#include "platform/mdblesen.h"
#include "platform/sqliteengine.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform::dao_detail {

std::int32_t hresultOf(int jetNumber)
{
    // The Jet number fills the low bits under a fixed prefix: jetNoCurrentRecord 3021 (0xBCD)
    // gives 0x800A0BCD, a negative int32.
    return std::int32_t(0x800A0000u | unsigned(jetNumber));
}

void fail(EngineState& st, int number, const QString& text)
{
    // Assigning replaces the collection, so only the latest failure's message is kept.
    st.errors = {{number, text}};
    throw EngineFailure{hresultOf(number)};
}

void fail(EngineState& st, int number)
{
    QString text;
    switch (number) {
    case jetNoCurrentRecord: text = QStringLiteral("No current record."); break;
    case jetUpdateWithoutEdit: text = QStringLiteral("Update or CancelUpdate without AddNew or Edit."); break;
    case jetReadOnly: text = QStringLiteral("Cannot update. Database or object is read-only."); break;
    case jetInvalidOperation: text = QStringLiteral("Invalid operation."); break;
    case jetItemNotFound: text = QStringLiteral("Item not found in this collection."); break;
    case jetObjectInvalid: text = QStringLiteral("Object invalid or no longer set."); break;
    // A number not listed here is recorded with an empty description.
    default: break;
    }
    fail(st, number, text);
}

// ---------------------------------------------------------------------------
// Floating-point environment. The engine's starts as the default one (no
// trap enabled) and keeps whatever the engine leaves in it, for its next
// scope; the program's is saved by each scope for itself, so that scopes
// can nest.
namespace {

std::fenv_t& engineEnvironment()
{
    // The lambda runs once per thread. It saves the caller's environment, installs the default one
    // to capture it, and puts the caller's back, so initialising leaves the program's environment
    // as it was.
    thread_local std::fenv_t env = [] {
        std::fenv_t outer;
        std::fenv_t e;
        std::fegetenv(&outer);
        std::fesetenv(FE_DFL_ENV);
        std::fegetenv(&e);
        std::fesetenv(&outer);
        return e;
    }();
    return env;
}

} // namespace

EngineFpScope::EngineFpScope()
{
    std::fenv_t& engine = engineEnvironment();
    // The program's environment must be saved before the engine's is installed, or it would be
    // lost.
    std::fegetenv(&outer_);
    std::fesetenv(&engine);
}

EngineFpScope::~EngineFpScope()
{
    // Whatever the engine left (raised flags included) is stored for its next scope before the
    // program's environment returns. Running in a destructor, this also happens when an exception
    // leaves the scope.
    std::fegetenv(&engineEnvironment());
    std::fesetenv(&outer_);
}

ConnectString parseConnect(const QString& text)
{
    ConnectString c;
    const int semi = int(text.indexOf(u';'));
    // Text with no ';' is all driver, e.g. "dBase IV" gives driver "dBase IV" and no options.
    c.driver = (semi < 0 ? text : text.left(semi)).trimmed();
    QString rest = semi < 0 ? QString() : text.mid(semi + 1);
    while (!rest.isEmpty()) {
        const int end = int(rest.indexOf(u';'));
        const QString part = end < 0 ? rest : rest.left(end);
        const int eq = int(part.indexOf(u'='));
        // A part without '=' gets an empty key, matches neither key and is skipped.
        const QString key = eq < 0 ? QString() : part.left(eq).trimmed();
        if (key.compare("DATABASE", Qt::CaseInsensitive) == 0) {
            // a path may hold ';': the rest of the string is the path
            c.database = rest.mid(eq + 1);
            break;
        }
        if (key.compare("pwd", Qt::CaseInsensitive) == 0) {
            // The password is kept untrimmed; a later pwd replaces an earlier one.
            c.password = part.mid(eq + 1);
            c.hasPassword = true;
        }
        rest = end < 0 ? QString() : rest.mid(end + 1);
    }
    return c;
}

std::shared_ptr<Connection> Connection::open(std::shared_ptr<EngineState> state, const QString& name,
                                             const Variant& options, const Variant& readOnly, const Variant& connect)
{
    // A connect argument that is not text counts as no driver, so the file is opened as SQLite or
    // as Access.
    const ConnectString cs = parseConnect(connect.kind() == Variant::Kind::Text ? connect.text() : QString());
    // A non-empty name wins over DATABASE= in the connect string.
    const QString path = name.isEmpty() ? cs.database : name;
    if (cs.driver.isEmpty()) {
        // an Access file is told by its header, not by its name
        if (IstJetDatei(path))
            return AccessConnection::open(std::move(state), path);
        return SqliteConnection::open(std::move(state), name, options, readOnly, cs);
    }
    if (cs.driver.compare("dBase IV", Qt::CaseInsensitive) == 0)
        return DbaseConnection::open(std::move(state), path, readOnly);
    if (cs.driver.compare("Excel 5.0", Qt::CaseInsensitive) == 0)
        return ExcelConnection::open(std::move(state), path, connect.text(), readOnly);
    // fail never returns, so no return statement follows.
    fail(*state, jetNoIsam, QStringLiteral("Could not find installable ISAM."));
}

std::shared_ptr<Connection> Connection::create(std::shared_ptr<EngineState> state, const QString& name,
                                               const QString& locale)
{
    return SqliteConnection::create(std::move(state), name, locale);
}

QString unbracketed(const QString& bracketed, const QString& bare)
{
    // The bracketed capture wins when non-empty; the patterns require at least one character
    // inside brackets.
    return bracketed.isEmpty() ? bare : bracketed;
}

RecordsetSource parseRecordsetSource(EngineState& st, const QString& name, int type)
{
    static const QRegularExpression bare(R"(^\s*(?:\[([^\]]+)\]|([^\s\[\]]+))\s*$)");
    static const QRegularExpression select(
        R"(^\s*SELECT\s+\*\s+FROM\s+(?:\[([^\]]+)\]|([^\s\[\]]+))(?:\s+ORDER\s+BY\s+(?:\[([^\]]+)\]|([^\s\[\]]+))(?:\s+(ASC|DESC))?)?\s*;?\s*$)",
        QRegularExpression::CaseInsensitiveOption);
    RecordsetSource q;
    // A lone name such as "[My Table]" or "Orders" is tried first, so a table name never reaches
    // the dbOpenTable check below.
    if (const auto b = bare.match(name); b.hasMatch()) {
        q.table = unbracketed(b.captured(1), b.captured(2));
        return q;
    }
    const auto m = select.match(name);
    if (!m.hasMatch())
        fail(st, jetSyntax, QStringLiteral("Syntax error in query '%1'.").arg(name));
    // Syntax is checked before type: a malformed query fails as a syntax error even when a
    // table-type recordset was asked for.
    if (type == dbOpenTable)
        fail(st, jetInvalidOperation);
    q.table = unbracketed(m.captured(1), m.captured(2));
    q.order = unbracketed(m.captured(3), m.captured(4));
    // No direction, or ASC, sorts ascending.
    q.descending = m.captured(5).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    return q;
}

std::optional<size_t> firstMatch(EngineState& st, const RecordsetData& data, size_t rowCount, const QString& criteria,
                                 ValueText text)
{
    static const QRegularExpression re(
        R"re(^\s*(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*=\s*(?:"((?:[^"]|"")*)"|'((?:[^']|'')*)')\s*$)re");
    const auto m = re.match(criteria);
    if (!m.hasMatch())
        fail(st, jetSyntax, QStringLiteral("Syntax error in expression '%1'.").arg(criteria));
    const QString column = unbracketed(m.captured(1), m.captured(2));
    // capturedStart tells which quote form matched, which also holds for an empty "" whose capture
    // is empty text.
    const QString gesucht = m.capturedStart(3) >= 0 ? m.captured(3).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                                    : m.captured(4).replace(QStringLiteral("''"), QStringLiteral("'"));
    int col = -1;
    // The loop does not stop, so among columns whose names differ only in case the last one is
    // used.
    for (size_t i = 0; i < data.cols.size(); ++i)
        if (data.cols[i].name.compare(column, Qt::CaseInsensitive) == 0)
            col = int(i);
    if (col < 0)
        fail(st, jetTooFewParameters, QStringLiteral("Too few parameters. Expected 1."));
    // Only rows already read are searched, up to rowCount; a Null value never matches.
    for (size_t r = 0; r < std::min(rowCount, data.rows.size()); ++r) {
        const Variant& v = data.rows[r][size_t(col)];
        if (!v.isNull() && text(v).compare(gesucht, Qt::CaseInsensitive) == 0)
            return r;
    }
    return std::nullopt;
}

void sortRows(EngineState& st, RecordsetData& data, const RecordsetSource& q, ValueText text)
{
    if (q.order.isEmpty())
        return;
    size_t col = data.cols.size();
    // The loop stops at the first column whose name matches; col left at cols.size() means none
    // was found.
    for (size_t i = 0; i < data.cols.size() && col == data.cols.size(); ++i)
        if (data.cols[i].name.compare(q.order, Qt::CaseInsensitive) == 0)
            col = i;
    if (col == data.cols.size())
        fail(st, jetTooFewParameters, QStringLiteral("Too few parameters. Expected 1."));
    const auto less = [text](const Variant& a, const Variant& b) {
        // Null sorts before any value, and two Nulls compare equal.
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        // Numbers compare by value only when both are numbers; a number against text compares as
        // text.
        if (a.isNumber() && b.isNumber())
            return a.toDouble() < b.toDouble();
        return text(a).compare(text(b), Qt::CaseInsensitive) < 0;
    };
    std::vector<size_t> order(data.rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps equal rows in their own order; descending swaps the arguments, so ties
    // stay in order there too.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const Variant& a = data.rows[x][col];
        const Variant& b = data.rows[y][col];
        return q.descending ? less(b, a) : less(a, b);
    });
    std::vector<std::vector<Variant>> rows;
    std::vector<std::int64_t> rowids;
    rows.reserve(order.size());
    for (size_t i : order) {
        rows.push_back(std::move(data.rows[i]));
        if (i < data.rowids.size())
            rowids.push_back(data.rowids[i]);
    }
    data.rows = std::move(rows);
    // Row ids are reordered together with the rows only when every row supplied one.
    if (rowids.size() == data.rows.size())
        data.rowids = std::move(rowids);
}

CreateTableStatement parseCreateTable(EngineState& st, const QString& jetSql)
{
    static const QRegularExpression create(
        R"(^\s*CREATE\s+TABLE\s+(?:\[([^\]]+)\]|([^\s\[\]\(]+))\s*\((.*)\)\s*;?\s*$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(
        R"(^\s*(?:\[([^\]]+)\]|([^\s\[\]]+))\s+(?:TEXT|CHAR|VARCHAR)\s*(?:\(\s*(\d{1,6})\s*\))?\s*$)",
        QRegularExpression::CaseInsensitiveOption);
    const auto m = create.match(jetSql);
    if (!m.hasMatch())
        fail(st, jetInvalidStatement,
             QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."));
    CreateTableStatement c;
    // Each comma-separated part must be "name TEXT|CHAR|VARCHAR[(n)]". Example: "CREATE TABLE [A
    // b] (x TEXT(20), y TEXT)" gives table "A b", x 20 wide, y 255.
    for (const QString& part : m.captured(3).split(u',')) {
        const auto f = column.match(part);
        if (!f.hasMatch())
            fail(st, jetSyntax, QStringLiteral("Syntax error in field definition."));
        c.fields.push_back({unbracketed(f.captured(1), f.captured(2)), dbText,
                            f.captured(3).isEmpty() ? 255 : f.captured(3).toInt()});
    }
    c.table = unbracketed(m.captured(1), m.captured(2));
    return c;
}

} // namespace platform::dao_detail
