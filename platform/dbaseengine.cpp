/*
 * Implements the dBase connection as a series of short file sessions. Each call that reads or
 * writes rows finds the table file in the folder, checks its header with checkedColumns, opens it
 * through shapelib with the hooks below, and closes it before returning. Reads go through load or
 * readRow, which turn each record's fixed-width bytes into Variants using the Column layout;
 * writes go through writeRow, which maps column names to shapelib's typed write calls. The
 * thread-local hookPath is the one piece of shared state and must be set right before each
 * shapelib open or create. Because no file stays open between calls, close only clears a flag that
 * checkOpen tests.
 */
#include "platform/dbaseengine.h"

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace platform::dao_detail {

namespace {

// A character column holds at most this many bytes; createTable caps every declared text width
// here, so a TEXT(300) column becomes 254 wide.
constexpr int kMaxTextWidth = 254;
// A number column (a table definition's dbDouble field): dBase IV's widest
// N field, with ten decimals; values up to nine digits before the point.
constexpr int kNumberWidth = 20;
constexpr int kNumberDecimals = 10;
// The file keeps ten characters of a column name, so createTable skips longer names instead of
// cutting them.
constexpr int kMaxNameLength = 10;
constexpr unsigned char kLanguageAnsi = 0x57;

// shapelib opens "<base>.dbf" or "<base>.DBF" and looks for a "<base>.cpg"
// beside it. Its file hooks carry no context, so the path of the one table
// this thread works on is handed over here: a table file keeps its own
// name (any letter case of ".dbf"), and no code page file is read or
// written (the language byte says CP1252).
thread_local QByteArray hookPath;

// Ignores the file name that shapelib built, apart from its suffix, and opens hookPath instead.
// This keeps the file's own letter case. Any other name, such as the ".cpg" lookup, gets a null
// handle, so no code page file is ever read.
SAFile hookOpen(const char* filename, const char* access)
{
    const QByteArray name(filename);
    if (!name.toLower().endsWith(".dbf"))
        return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(hookPath.constData(), access));
}

// Drops shapelib's error messages; failures show up instead as the null handles and failed write
// calls that the callers check.
void hookError(const char*) {}

// Built once per process, since static initialisation runs only once; every shapelib open and
// create in this file passes these hooks.
SAHooks& hooks()
{
    static SAHooks h = [] {
        SAHooks r;
        SASetupDefaultHooks(&r);
        r.FOpen = hookOpen;
        r.Error = hookError;
        return r;
    }();
    return h;
}

// An open table file, closed (and its header written, when it was opened
// for writing) at the end of the scope.
class DbfFile {
public:
    // hookPath must be set before DBFOpenLL, because hookOpen reads it during the open. A failed
    // open leaves h_ null, which callers catch through sameColumns or an explicit check.
    DbfFile(const QString& path, bool write)
    {
        hookPath = QFile::encodeName(path);
        h_ = DBFOpenLL(hookPath.constData(), write ? "rb+" : "rb", &hooks());
    }
    // Takes ownership of a handle from DBFCreateLL, so the destructor's DBFClose writes the new
    // header.
    explicit DbfFile(DBFHandle h) : h_(h) {}
    ~DbfFile()
    {
        if (h_)
            DBFClose(h_);
    }
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;
    DBFHandle get() const { return h_; }

private:
    DBFHandle h_ = nullptr;
};

// One column as the header describes it; offset is its first byte within a record. Byte 0 of a
// record is the deletion flag, so the first column starts at 1.
struct Column {
    QString name;
    char type;
    int width;
    int decimals;
    int offset;
};

// Marked noreturn because fail does not return; callers rely on this to stop before touching a bad
// file.
[[noreturn]] void damaged(EngineState& st, const QString& path)
{
    fail(st, jetUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

// Reads a little-endian value through unsigned bytes, so a byte of 0x80 or more does not
// sign-extend into the higher bits.
quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

int le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return int(u[0]) | int(u[1]) << 8;
}

// The columns of a table file, read from its header as shapelib will read
// them, after checking what shapelib takes on trust: a header that holds its
// field descriptors and lies within the file, a record long enough for
// every column (shapelib reads each by the widths alone), and a record
// count the file's size can hold.
std::vector<Column> checkedColumns(EngineState& st, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(st, jetCannotOpenFile, QStringLiteral("Could not open '%1'.").arg(path));
    const qint64 size = f.size();
    const QByteArray head = f.read(32);
    if (head.size() < 32)
        damaged(st, path);
    // dBase header layout: record count at byte 4, header length at byte 8, record length at byte
    // 10. For example, with size 1000, headerLength 97 and recordLength 30, at most (1000-97)/30 =
    // 30 records are allowed.
    const qint64 records = le32(head.constData() + 4);
    const int headerLength = le16(head.constData() + 8);
    const int recordLength = le16(head.constData() + 10);
    if (headerLength < 33 || headerLength > size || recordLength < 1 ||
        records > (size - headerLength) / recordLength)
        damaged(st, path);
    // The rest of the header holds 32-byte field descriptors; a short read means the file ends
    // inside its own header.
    const QByteArray desc = f.read(headerLength - 32);
    if (desc.size() != headerLength - 32)
        damaged(st, path);
    std::vector<Column> cols;
    int offset = 1;
    for (int i = 0; i + 32 <= desc.size(); i += 32) {
        const char* d = desc.constData() + i;
        // A 0x0D byte ends the descriptor list in dBase. Any bytes after it, and any tail shorter
        // than 32 bytes, are not read as columns.
        if (static_cast<unsigned char>(d[0]) == 0x0D)
            break;
        Column c;
        // The name: up to 11 bytes, ended early by a NUL.
        const char* const nameEnde = std::find(d, d + 11, '\0');
        c.name = fromCp1252(QByteArrayView(d, nameEnde - d)).trimmed();
        c.type = d[11];
        const int lo = static_cast<unsigned char>(d[16]);
        const int hi = static_cast<unsigned char>(d[17]);
        // N and F columns keep width and decimals in separate bytes. Other types use both bytes as
        // one width, so lo 4 and hi 1 give 260.
        if (c.type == 'N' || c.type == 'F') {
            c.width = lo;
            c.decimals = hi;
        } else {
            c.width = lo + 256 * hi;
            c.decimals = 0;
        }
        // Columns follow each other with no gaps. Widths 10 and 20 give offsets 1 and 11, and
        // their end at 31 must not pass recordLength.
        c.offset = offset;
        offset += c.width;
        if (offset > recordLength)
            damaged(st, path);
        cols.push_back(std::move(c));
    }
    return cols;
}

// shapelib saw the columns as the check did: the same widths, so that no
// access of its own reaches past a record.
bool sameColumns(DBFHandle h, const std::vector<Column>& cols)
{
    // A null handle counts as a mismatch, so a failed open is reported as a damaged file. Only
    // widths are compared, not names or types.
    if (!h || DBFGetFieldCount(h) != int(cols.size()))
        return false;
    for (size_t i = 0; i < cols.size(); ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h, int(i), name, &width, &decimals);
        if (width != cols[i].width)
            return false;
    }
    return true;
}

// A whole-number N or F column under ten digits fits 32 bits and reads as dbLong, so N(9,0) is
// dbLong. N(10,0), and any column with decimals such as the N(20,10) that createTable writes, is
// dbDouble.
JetColumnType columnType(const Column& c)
{
    switch (c.type) {
    case 'N':
    case 'F':
        if (c.decimals == 0 && c.width < 10)
            return {dbLong, 4, false};
        return {dbDouble, 8, false};
    case 'L': return {dbBoolean, 1, true};
    default: return {dbText, c.width, false};
    }
}

// One stored value as the recordset shows it: without pad blanks, a blank
// value as Null.
Variant cellValue(const Column& c, const char* record)
{
    // Character, memo and date columns keep leading blanks and lose only trailing blanks and NULs;
    // every other type is trimmed on both sides below.
    QByteArray raw(record + c.offset, c.width);
    while (!raw.isEmpty() && (raw.back() == ' ' || raw.back() == '\0'))
        raw.chop(1);
    if (c.type == 'C' || c.type == 'M' || c.type == 'D') {
        if (raw.isEmpty())
            return Variant::null();
        return Variant(fromCp1252(raw));
    }
    raw = raw.trimmed();
    if (raw.isEmpty())
        return Variant::null();
    if (c.type == 'L') {
        // Only the first character decides: T, t, Y or y is true and F, f, N or n is false.
        // Anything else, such as '?', reads as Null.
        switch (raw[0]) {
        case 'T': case 't': case 'Y': case 'y': return Variant(true);
        case 'F': case 'f': case 'N': case 'n': return Variant(false);
        default: return Variant::null();
        }
    }
    if (c.type == 'N' || c.type == 'F') {
        bool ok = false;
        // The column's own type decides how the text is parsed, so "42" in an N(5,0) column
        // becomes an integer and in an N(20,10) column a double. Text that does not parse, or a
        // non-finite double, becomes Null.
        if (columnType(c).daoType == dbLong) {
            const qlonglong i = raw.toLongLong(&ok);
            return ok ? Variant(std::int64_t(i)) : Variant::null();
        }
        const double d = raw.toDouble(&ok);
        return ok && std::isfinite(d) ? Variant(d) : Variant::null();
    }
    return Variant(fromCp1252(raw));
}

// Text that sortRows, firstMatch and writeRow use for a value. Doubles get 15 significant digits,
// so 0.1 stays "0.1". Null, Empty and other kinds give an empty string.
QString valueText(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Text: return v.text();
    case Variant::Kind::Integer: return QString::number(v.toInt());
    case Variant::Kind::Double: return QString::number(v.toDouble(), 'g', 15);
    case Variant::Kind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return {};
    }
}

// Case-insensitive, like the header's field names; if two columns differ only in case, the first
// one wins.
int indexOf(const std::vector<Column>& cols, const QString& name)
{
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

// rows holds only records that are not deleted, and rowids gives each row's record number in the
// file. With record 1 deleted, rowids is {0, 2}.
struct DbaseConnection::Table {
    QString name;
    QString path;
    std::vector<Column> cols;
    std::vector<std::vector<Variant>> rows;
    std::vector<std::int64_t> rowids;
};

DbaseConnection::DbaseConnection(std::shared_ptr<EngineState> state, QString folder)
    : Connection(std::move(state)), folder_(std::move(folder))
{
}

std::shared_ptr<DbaseConnection> DbaseConnection::open(std::shared_ptr<EngineState> state, const QString& folder,
                                                       const Variant& readOnly)
{
    // The connection opens no file now, so each table file is checked only when it is used.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        fail(*state, jetInvalidPath, QStringLiteral("'%1' is not a valid path.").arg(folder));
    auto c = std::make_shared<DbaseConnection>(state, folder);
    // A Boolean is taken as it is and a nonzero number means read-only. Every other kind, Empty or
    // text included, leaves the connection writable.
    c->readOnly_ = readOnly.kind() == Variant::Kind::Boolean ? readOnly.toBool()
                                                             : (readOnly.isNumber() && readOnly.toInt() != 0);
    return c;
}

void DbaseConnection::checkOpen()
{
    if (!open_)
        fail(*state_, jetObjectInvalid);
}

void DbaseConnection::close()
{
    // No file stays open between calls, so closing only makes checkOpen reject later calls.
    open_ = false;
}

QStringList DbaseConnection::tableNames()
{
    checkOpen();
    QStringList names;
    // Sorted by name; completeBaseName keeps inner dots, so "a.b.dbf" lists as "a.b".
    const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.suffix().compare("dbf", Qt::CaseInsensitive) == 0)
            names << f.completeBaseName();
    return names;
}

// Returns the name as it is spelt on disk, which is the exact form that pathOf requires. It
// returns empty when no file matches, case ignored. mayBeQuery is not used.
QString DbaseConnection::findTable(const QString& name, bool /*mayBeQuery*/)
{
    QString wanted = name.trimmed();
    if (wanted.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        wanted.chop(4);
    for (const QString& t : tableNames())
        if (t.compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

// Unlike findTable, this compares with regard to case, so callers pass a name already resolved by
// findTable.
QString DbaseConnection::pathOf(const QString& table) const
{
    const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.suffix().compare("dbf", Qt::CaseInsensitive) == 0 && f.completeBaseName() == table)
            return f.filePath();
    fail(*state_, jetNoInputTable, QStringLiteral("Could not find the input table or query '%1'.").arg(table));
}

DbaseConnection::Table DbaseConnection::load(const QString& table)
{
    Table t;
    t.name = findTable(table);
    if (t.name.isEmpty())
        fail(*state_, jetNoInputTable, QStringLiteral("Could not find the input table or query '%1'.").arg(table));
    t.path = pathOf(t.name);
    // The header is checked before shapelib opens the file, and sameColumns then confirms that
    // shapelib read the same widths. Only after both do record reads start.
    t.cols = checkedColumns(*state_, t.path);
    DbfFile f(t.path, false);
    if (!sameColumns(f.get(), t.cols))
        damaged(*state_, t.path);
    const int n = DBFGetRecordCount(f.get());
    for (int i = 0; i < n; ++i) {
        const char* record = DBFReadTuple(f.get(), i);
        if (!record)
            damaged(*state_, t.path);
        // '*' in the flag byte marks a deleted record in dBase. It is skipped, but its number is
        // still used up, so rowids can have gaps.
        if (record[0] == '*')
            continue;
        std::vector<Variant> row;
        row.reserve(t.cols.size());
        for (const Column& c : t.cols)
            row.push_back(cellValue(c, record));
        t.rows.push_back(std::move(row));
        t.rowids.push_back(i);
    }
    return t;
}

// Reads only the header; no record is loaded and shapelib is not involved.
std::vector<FieldDefinition> DbaseConnection::columnsOf(const QString& table)
{
    checkOpen();
    const QString name = findTable(table);
    if (name.isEmpty())
        fail(*state_, jetNoInputTable, QStringLiteral("Could not find the input table or query '%1'.").arg(table));
    std::vector<FieldDefinition> out;
    for (const Column& c : checkedColumns(*state_, pathOf(name))) {
        const JetColumnType t = columnType(c);
        out.push_back({c.name, t.daoType, t.size});
    }
    return out;
}

RecordsetData DbaseConnection::openRecordset(const QString& name, int type)
{
    checkOpen();
    const RecordsetSource q = parseRecordsetSource(*state_, name, type);
    Table t = load(q.table);
    RecordsetData rs;
    for (const Column& c : t.cols)
        rs.cols.push_back({c.name, columnType(c)});
    rs.rows = std::move(t.rows);
    rs.rowids = std::move(t.rowids);
    // Sorting moves rows and rowids together, so each row keeps its record number.
    sortRows(*state_, rs, q, valueText);
    // Only a recordset that is not a snapshot, on a writable connection, carries the table name;
    // otherwise rs.table stays empty.
    if (type != dbOpenSnapshot && !readOnly_)
        rs.table = t.name;
    rs.sql = name;
    return rs;
}

void DbaseConnection::execute(const QString& jetSql)
{
    checkOpen();
    // Only CREATE TABLE statements are run; parseCreateTable reports anything else.
    const CreateTableStatement c = parseCreateTable(*state_, jetSql);
    createTable(c.table, c.fields);
}

void DbaseConnection::createTable(const QString& table, const std::vector<FieldDefinition>& fields)
{
    checkOpen();
    if (readOnly_)
        fail(*state_, jetReadOnly);
    // Rejecting separators and NUL keeps the new file inside the folder.
    if (table.isEmpty() || table.contains(u'/') || table.contains(u'\\') || table.contains(QChar(0)))
        fail(*state_, jetInvalidName, QStringLiteral("'%1' is not a valid name.").arg(table));
    QString base = table;
    if (base.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        base.chop(4);
    if (!findTable(base).isEmpty())
        fail(*state_, jetTableExists, QStringLiteral("Table '%1' already exists.").arg(base));
    std::vector<FieldDefinition> kept;
    for (const FieldDefinition& f : fields) {
        // Any field that is neither text nor double fails the whole call, before a file exists.
        if (f.type != dbText && f.type != dbDouble)
            fail(*state_, jetInvalidOperation);
        // the file holds ten characters of a name; a longer one would be
        // cut and could meet another column's name
        if (f.name.isEmpty() || f.name.size() > kMaxNameLength) {
            beep();
            continue;
        }
        kept.push_back(f);
        // dBase keeps column names in capitals
        kept.back().name = f.name.toUpper();
    }
    if (kept.empty())
        fail(*state_, jetNoFieldDefined, QStringLiteral("No field defined--cannot append TableDef or Index."));
    // This name is found again later because findTable ignores the suffix's case.
    const QString path = QDir(folder_).filePath(base + QStringLiteral(".dbf"));
    // hookOpen reads hookPath while DBFCreateLL opens the new file.
    hookPath = QFile::encodeName(path);
    DBFHandle h = DBFCreateLL(hookPath.constData(), "LDID/87", &hooks());
    if (!h)
        fail(*state_, jetCannotOpenFile, QStringLiteral("Could not create '%1'.").arg(path));
    bool ok = true;
    {
        DbfFile f(h);
        for (const FieldDefinition& d : kept) {
            if (d.type == dbDouble) {
                ok = ok && DBFAddField(h, toCp1252(d.name).constData(), FTDouble, kNumberWidth, kNumberDecimals) >= 0;
                continue;
            }
            // A declared size of 0 means the widest column: size 0 gives 254, size 40 gives 40.
            const int width = d.size > 0 ? std::min(d.size, kMaxTextWidth) : kMaxTextWidth;
            ok = ok && DBFAddField(h, toCp1252(d.name).constData(), FTString, width, 0) >= 0;
        }
        const QDate today = QDate::currentDate();
        DBFSetLastModifiedDate(h, today.year() - 1900, today.month(), today.day());
    }
    if (!ok) {
        QFile::remove(path);
        fail(*state_, jetReserved, QStringLiteral("Could not create the columns of '%1'.").arg(path));
    }
}

void DbaseConnection::addColumn(const QString& /*table*/, const FieldDefinition& /*field*/)
{
    fail(*state_, jetInvalidOperation);
}

void DbaseConnection::dropColumn(const QString& /*table*/, const QString& /*column*/)
{
    fail(*state_, jetInvalidOperation);
}

void DbaseConnection::dropTable(const QString& table)
{
    checkOpen();
    if (readOnly_)
        fail(*state_, jetReadOnly);
    // QFile::remove fails when the file cannot be deleted, for example while another process holds
    // it; that is reported as "in use".
    if (!QFile::remove(pathOf(table)))
        fail(*state_, jetFileInUse, QStringLiteral("Could not delete table '%1'.").arg(table));
}

std::vector<Variant> DbaseConnection::readRow(const QString& table, std::int64_t rowid,
                                              const std::vector<ColumnInfo>& cols)
{
    checkOpen();
    const QString path = pathOf(table);
    const std::vector<Column> columns = checkedColumns(*state_, path);
    DbfFile f(path, false);
    if (!sameColumns(f.get(), columns))
        damaged(*state_, path);
    // Checked before DBFReadTuple, which is given only record numbers the file holds.
    if (rowid < 0 || rowid >= DBFGetRecordCount(f.get()))
        fail(*state_, jetNoCurrentRecord);
    const char* record = DBFReadTuple(f.get(), int(rowid));
    if (!record)
        damaged(*state_, path);
    std::vector<Variant> row;
    // The caller's columns are matched by name, so a column the file no longer has reads as Null
    // instead of failing.
    for (const ColumnInfo& c : cols) {
        const int i = indexOf(columns, c.name);
        row.push_back(i < 0 ? Variant::null() : cellValue(columns[size_t(i)], record));
    }
    return row;
}

int DbaseConnection::writeRow(const QString& table, std::int64_t rowid, const QStringList& names,
                              const std::vector<Variant>& values)
{
    checkOpen();
    if (readOnly_)
        fail(*state_, jetReadOnly);
    const QString path = pathOf(table);
    const std::vector<Column> columns = checkedColumns(*state_, path);
    DbfFile f(path, true);
    DBFHandle h = f.get();
    if (!h)
        fail(*state_, jetCannotOpenFile,
             QStringLiteral("The database engine cannot open the file '%1' for writing.").arg(path));
    // A file with no columns cannot take the Null write that creates an empty new record below.
    if (!sameColumns(h, columns) || columns.empty())
        damaged(*state_, path);
    // A rowid at or past the end is rejected; only a negative rowid appends.
    if (rowid >= DBFGetRecordCount(h))
        fail(*state_, jetNoCurrentRecord);
    // Appending uses the current record count, so a file of 5 records gets the new record as
    // number 5.
    const int record = rowid < 0 ? DBFGetRecordCount(h) : int(rowid);
    bool ok = true;
    // A new record with no value set still has to exist; an edited one
    // with nothing set stays as it is.
    if (names.isEmpty() && rowid < 0)
        ok = DBFWriteNULLAttribute(h, record, 0) != 0;
    // Each write is placed before "&& ok", so the later columns are still written after one write
    // fails; the error is raised only after the header date is set.
    for (int k = 0; k < names.size(); ++k) {
        const int i = indexOf(columns, names[k]);
        if (i < 0)
            fail(*state_, jetItemNotFound);
        const Column& c = columns[size_t(i)];
        const Variant& v = values[size_t(k)];
        if (v.isNull() || v.isEmpty())
            ok = DBFWriteNULLAttribute(h, record, i) && ok;
        else if (c.type == 'L')
            ok = DBFWriteLogicalAttribute(h, record, i, v.toBool() ? 'T' : 'F') && ok;
        else if ((c.type == 'N' || c.type == 'F') && v.isNumber())
            ok = DBFWriteDoubleAttribute(h, record, i, v.toDouble()) && ok;
        else
            ok = DBFWriteStringAttribute(h, record, i, toCp1252(valueText(v)).constData()) && ok;
    }
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(h, today.year() - 1900, today.month(), today.day());
    if (!ok)
        fail(*state_, jetReserved, QStringLiteral("Could not write a record of '%1'.").arg(path));
    return record;
}

std::int64_t DbaseConnection::insertRow(const QString& table, const QStringList& columns,
                                        const std::vector<Variant>& values)
{
    return writeRow(table, -1, columns, values);
}

void DbaseConnection::updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                                std::vector<Variant> values)
{
    // A negative rowid would make writeRow append, so an update requires an existing record
    // number.
    if (rowid < 0)
        fail(*state_, jetNoCurrentRecord);
    writeRow(table, rowid, columns, values);
}

std::optional<size_t> DbaseConnection::firstMatchInTable(const QString& table,
                                                         const std::vector<std::int64_t>& rowids,
                                                         const QString& criteria)
{
    checkOpen();
    // The file is read again, so the search sees current values, not the ones from when the
    // recordset was opened.
    const Table t = load(table);
    std::unordered_map<std::int64_t, size_t> where;
    for (size_t i = 0; i < t.rowids.size(); ++i)
        where[t.rowids[i]] = i;
    RecordsetData data;
    for (const Column& c : t.cols)
        data.cols.push_back({c.name, columnType(c)});
    // the recordset's rows in its own order; a row deleted meanwhile stays
    // empty and matches nothing
    for (std::int64_t id : rowids) {
        const auto it = where.find(id);
        data.rows.push_back(it == where.end() ? std::vector<Variant>(t.cols.size(), Variant::null())
                                              : t.rows[it->second]);
    }
    return firstMatch(*state_, data, data.rows.size(), criteria, valueText);
}

std::optional<size_t> DbaseConnection::firstMatchInQuery(const QString& sql, size_t rowCount,
                                                         const QString& criteria)
{
    // The query is run again as a snapshot; rowCount limits the search to the rows the caller's
    // recordset holds.
    return firstMatch(*state_, openRecordset(sql, dbOpenSnapshot), rowCount, criteria, valueText);
}

} // namespace platform::dao_detail
