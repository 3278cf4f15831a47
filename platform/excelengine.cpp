/*
 * Presents a workbook of BIFF sheets as tables behind the connection interface. Each sheet is a
 * table whose first row gives the column names, unless the connect string says HDR=no. Each data
 * row's id is its row number in the sheet. open either reads the file or, when the file is missing
 * but its folder exists, starts an in-memory Excel 5.0 book with one empty sheet. Edits change
 * only the in-memory book; close writes it once, and only if something changed. load infers column
 * types from the cells, while readRow and writeCells locate cells by matching names against the
 * current header row or against F-numbers.
 */
#include "platform/excelengine.h"

#include "platform/biff.h"
#include "platform/dao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace platform::dao_detail {

namespace {

// Excel's longest sheet name; createTable refuses any name longer than this.
constexpr int kMaxSheetName = 31;

// A number cell gives its number as BiffZahlText formats it; every other cell gives its stored
// text.
QString cellText(const BiffZelle& z)
{
    return z.art == BiffZelle::Art::Zahl ? BiffZahlText(z.zahl) : z.text;
}

// The columns' names: the header's texts (with HDR), else F1, F2, ... A write
// asks for these alone, so it never converts the rows' values (it would for
// every record of an export otherwise).
QStringList columnNames(const BiffBlatt& sheet, bool header)
{
    size_t width = 0;
    for (const auto& row : sheet.zeilen)
        width = std::max(width, row.size());
    QStringList names;
    for (size_t c = 0; c < width; ++c) {
        QString name;
        // A header name is used only when the first row reaches this column and the trimmed cell
        // is not blank; otherwise the column is numbered from one, so column index 2 becomes "F3".
        if (header && !sheet.zeilen.empty() && c < sheet.zeilen[0].size())
            name = cellText(sheet.zeilen[0][c]).trimmed();
        names << (name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name);
    }
    return names;
}

// The text form used for sorting, matching and writing text cells. Doubles go through
// BiffZahlText, so a compared number reads as its number cell does. Null and other kinds give an
// empty string.
QString valueText(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Text: return v.text();
    case Variant::Kind::Integer: return QString::number(v.toInt());
    case Variant::Kind::Double: return BiffZahlText(v.toDouble());
    case Variant::Kind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return {};
    }
}

// A row of no cells also counts as empty; load skips such rows, so they get no row id.
bool emptyRow(const std::vector<BiffZelle>& row)
{
    for (const BiffZelle& z : row)
        if (z.art != BiffZelle::Art::Leer)
            return false;
    return true;
}

} // namespace

struct ExcelConnection::Workbook {
    BiffMappe mappe;
    // The column types of the sheets this connection made, by sheet name:
    // a sheet without data yet says nothing of its columns, so a number
    // column made for numbers takes them as numbers until the workbook is
    // closed (read again, its number cells say it).
    std::map<QString, std::vector<JetColumnType>> declared;
};

ExcelConnection::ExcelConnection(std::shared_ptr<EngineState> state, QString file)
    : Connection(std::move(state)), file_(std::move(file)), book_(std::make_unique<Workbook>())
{
}

// A workbook changed and never closed is not written: only Close commits.
ExcelConnection::~ExcelConnection() = default;

// readOnly is taken as is when it is a Boolean, is true for a nonzero number, and is false for
// anything else.
std::shared_ptr<ExcelConnection> ExcelConnection::open(std::shared_ptr<EngineState> state, const QString& file,
                                                       const QString& connect, const Variant& readOnly)
{
    if (file.isEmpty())
        fail(*state, jetInvalidPath, QStringLiteral("'%1' is not a valid path.").arg(file));
    auto c = std::make_shared<ExcelConnection>(state, file);
    c->readOnly_ = readOnly.kind() == Variant::Kind::Boolean ? readOnly.toBool()
                                                             : (readOnly.isNumber() && readOnly.toInt() != 0);
    // Matches HDR=no only as a whole ;-separated item with optional spaces, in any case, e.g.
    // "Excel 5.0;HDR=No;".
    static const QRegularExpression noHeader(R"((^|;)\s*HDR\s*=\s*no\s*(;|$))",
                                             QRegularExpression::CaseInsensitiveOption);
    // Only the text before DATABASE= is searched, so a path that happens to contain ";HDR=no" does
    // not turn the header off.
    const int db = int(connect.indexOf(QStringLiteral("DATABASE="), 0, Qt::CaseInsensitive));
    c->header_ = !noHeader.match(db < 0 ? connect : connect.left(db)).hasMatch();
    const QFileInfo info(file);
    if (info.exists()) {
        if (!info.isFile())
            fail(*state, jetInvalidPath, QStringLiteral("'%1' is not a valid path.").arg(file));
        try {
            c->book_->mappe = BiffDateiLesen(file);
        } catch (const BiffFehler& e) {
            fail(*state, jetUnrecognizedFormat,
                 QStringLiteral("External table is not in the expected format: '%1' (%2).")
                     .arg(file, QString::fromUtf8(e.what())));
        }
    } else {
        // A new file needs a writable connection and an existing folder; the new book is marked
        // changed, so close writes it even if nothing is added.
        if (c->readOnly_ || !info.absoluteDir().exists())
            fail(*state, jetFileNotFound, QStringLiteral("Could not find file '%1'.").arg(file));
        // as the empty template: Excel 5.0 with one empty sheet
        c->book_->mappe.version = BiffVersion::Biff5;
        c->book_->mappe.blaetter.push_back({QStringLiteral("Table1"), {}});
        c->changed_ = true;
    }
    return c;
}

void ExcelConnection::checkOpen()
{
    if (!open_)
        fail(*state_, jetObjectInvalid);
}

// The connection is marked closed before the write, so after a failed write a second close fails
// in checkOpen instead of writing again.
void ExcelConnection::close()
{
    checkOpen();
    open_ = false;
    if (!changed_)
        return;
    std::vector<BiffGekuerzt> cut;
    try {
        cut = BiffDateiSchreiben(file_, book_->mappe);
    } catch (const BiffFehler& e) {
        fail(*state_, jetCannotOpenFile,
             QStringLiteral("Could not write '%1' (%2).").arg(file_, QString::fromUtf8(e.what())));
    }
    changed_ = false;
    // the workbook is written; what had to be cut is left for the caller
    // to read in the error collection
    state_->errors.clear();
    for (const BiffGekuerzt& g : cut)
        state_->errors.push_back(
            {jetFieldTooSmall, QStringLiteral("Text in sheet '%1', row %2, column %3 cut from %4 characters.")
                                   .arg(g.blatt)
                                   .arg(g.zeile + 1)
                                   .arg(g.spalte + 1)
                                   .arg(g.laenge)});
}

QStringList ExcelConnection::tableNames()
{
    checkOpen();
    QStringList names;
    for (const BiffBlatt& b : book_->mappe.blaetter)
        names << b.name;
    return names;
}

// Strips brackets and a trailing $, so "[Sheet1$]" looks up "Sheet1" case-insensitively. It
// returns the sheet's own spelling, or an empty string when no sheet matches.
QString ExcelConnection::findTable(const QString& name, bool /*mayBeQuery*/)
{
    QString wanted = name.trimmed();
    if (wanted.startsWith(u'[') && wanted.endsWith(u']'))
        wanted = wanted.mid(1, wanted.size() - 2);
    if (wanted.endsWith(u'$'))
        wanted.chop(1);
    for (const BiffBlatt& b : book_->mappe.blaetter)
        if (b.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return b.name;
    return {};
}

// Gives the sheet's position in the book, or reports jetNoInputTable for a name findTable cannot
// resolve.
int ExcelConnection::sheetIndex(const QString& table)
{
    checkOpen();
    const QString name = findTable(table);
    auto& sheets = book_->mappe.blaetter;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (!name.isEmpty() && sheets[i].name == name)
            return int(i);
    fail(*state_, jetNoInputTable, QStringLiteral("Could not find the input table or query '%1'.").arg(table));
}

void ExcelConnection::checkWritable()
{
    checkOpen();
    if (readOnly_)
        fail(*state_, jetReadOnly);
}

// The sheet as a table: its columns with their types and its data rows,
// each row's id its row number in the sheet.
RecordsetData ExcelConnection::load(const QString& table)
{
    const BiffBlatt& sheet = book_->mappe.blaetter[size_t(sheetIndex(table))];
    RecordsetData rs;
    rs.table = sheet.name;
    // With a header, row 0 holds names and data starts at row 1.
    const size_t first = header_ ? 1 : 0;
    size_t width = 0;
    for (const auto& row : sheet.zeilen)
        width = std::max(width, row.size());
    // A column becomes Double only if it has at least one value and all its non-empty cells are
    // numbers. A column holding 3, a blank and 7 is Double; one holding 3 and "x" is Text of 255.
    std::vector<bool> numeric(width, true);
    std::vector<bool> anyValue(width, false);
    for (size_t r = first; r < sheet.zeilen.size(); ++r)
        for (size_t c = 0; c < sheet.zeilen[r].size(); ++c) {
            const BiffZelle& z = sheet.zeilen[r][c];
            if (z.art == BiffZelle::Art::Leer)
                continue;
            anyValue[c] = true;
            numeric[c] = numeric[c] && z.art == BiffZelle::Art::Zahl;
        }
    const QStringList names = columnNames(sheet, header_);
    // Types recorded by createTable replace the inferred ones for the columns they cover, so a new
    // number column reads as Double before any number is in it.
    const auto made = book_->declared.find(sheet.name);
    for (size_t c = 0; c < width; ++c) {
        const QString& name = names[int(c)];
        JetColumnType type =
            anyValue[c] && numeric[c] ? JetColumnType{dbDouble, 8, false} : JetColumnType{dbText, 255, false};
        if (made != book_->declared.end() && c < made->second.size())
            type = made->second[c];
        rs.cols.push_back({name, type});
    }
    // Empty rows are skipped, so ids can have gaps: data in sheet rows 1 and 3 gives ids 1 and 3.
    for (size_t r = first; r < sheet.zeilen.size(); ++r) {
        if (emptyRow(sheet.zeilen[r]))
            continue;
        std::vector<ColumnInfo> all = rs.cols;
        rs.rows.push_back(readRow(sheet.name, std::int64_t(r), all));
        rs.rowids.push_back(std::int64_t(r));
    }
    return rs;
}

std::vector<FieldDefinition> ExcelConnection::columnsOf(const QString& table)
{
    std::vector<FieldDefinition> out;
    for (const ColumnInfo& c : load(table).cols)
        out.push_back({c.name, c.type.daoType, c.type.size});
    return out;
}

RecordsetData ExcelConnection::openRecordset(const QString& name, int type)
{
    checkOpen();
    const RecordsetSource q = parseRecordsetSource(*state_, name, type);
    RecordsetData rs = load(q.table);
    // each row keeps its row id, so an edit of a sorted record writes its
    // own row of the sheet
    sortRows(*state_, rs, q, valueText);
    // Snapshots and read-only connections come back with no table name, leaving the result nothing
    // to write back to.
    if (type == dbOpenSnapshot || readOnly_)
        rs.table.clear();
    rs.sql = name;
    return rs;
}

void ExcelConnection::execute(const QString& jetSql)
{
    checkOpen();
    const CreateTableStatement c = parseCreateTable(*state_, jetSql);
    createTable(c.table, c.fields);
}

void ExcelConnection::createTable(const QString& table, const std::vector<FieldDefinition>& fields)
{
    checkWritable();
    QString name = table.trimmed();
    if (name.endsWith(u'$'))
        name.chop(1);
    static const QRegularExpression bad(R"([\[\]:*?/\\])");
    if (name.isEmpty() || name.size() > kMaxSheetName || name.contains(bad))
        fail(*state_, jetInvalidName, QStringLiteral("'%1' is not a valid name.").arg(table));
    if (!findTable(name).isEmpty())
        fail(*state_, jetTableExists, QStringLiteral("Table '%1' already exists.").arg(name));
    if (fields.empty())
        fail(*state_, jetNoFieldDefined, QStringLiteral("No field defined--cannot append TableDef or Index."));
    BiffBlatt sheet{name, {}};
    std::vector<BiffZelle> head;
    std::vector<JetColumnType> types;
    for (const FieldDefinition& f : fields) {
        // Field names are compared case-insensitively with those already taken, so "ID" after "id"
        // is a duplicate.
        for (const BiffZelle& z : head)
            if (z.text.compare(f.name, Qt::CaseInsensitive) == 0)
                fail(*state_, jetDuplicate, QStringLiteral("Field '%1' already exists.").arg(f.name));
        head.push_back(BiffZelle::Text(f.name));
        // a cell holds a number or a text: every number type is a Double
        // column, every other a text column
        const bool number = f.type == dbByte || f.type == dbInteger || f.type == dbLong || f.type == dbSingle ||
                            f.type == dbDouble || f.type == dbCurrency;
        types.push_back(number ? JetColumnType{dbDouble, 8, false} : JetColumnType{dbText, 255, false});
    }
    // The new sheet's only row holds the field names, whatever header_ says.
    sheet.zeilen.push_back(std::move(head));
    book_->declared[name] = std::move(types);
    book_->mappe.blaetter.push_back(std::move(sheet));
    changed_ = true;
}

void ExcelConnection::addColumn(const QString& /*table*/, const FieldDefinition& /*field*/)
{
    fail(*state_, jetInvalidOperation);
}

// A sheet goes as a whole; a workbook keeps at least one.
void ExcelConnection::dropTable(const QString& table)
{
    // The last remaining sheet cannot be dropped. The recorded types are erased first, while
    // sheets[i] still names the sheet.
    checkWritable();
    auto& sheets = book_->mappe.blaetter;
    const int i = sheetIndex(table);
    if (sheets.size() < 2)
        fail(*state_, jetInvalidOperation);
    book_->declared.erase(sheets[size_t(i)].name);
    sheets.erase(sheets.begin() + i);
    changed_ = true;
}

void ExcelConnection::dropColumn(const QString& /*table*/, const QString& /*column*/)
{
    fail(*state_, jetInvalidOperation);
}

std::vector<Variant> ExcelConnection::readRow(const QString& table, std::int64_t rowid,
                                              const std::vector<ColumnInfo>& cols)
{
    // Any row within the sheet is accepted here, including the header row 0.
    const BiffBlatt& sheet = book_->mappe.blaetter[size_t(sheetIndex(table))];
    if (rowid < 0 || size_t(rowid) >= sheet.zeilen.size())
        fail(*state_, jetNoCurrentRecord);
    // the column names as the sheet gives them now
    const std::vector<BiffZelle> none;
    // With the header off, head is empty and only F-names can resolve.
    const auto& head = header_ && !sheet.zeilen.empty() ? sheet.zeilen[0] : none;
    const auto& row = sheet.zeilen[size_t(rowid)];
    std::vector<Variant> out;
    for (const ColumnInfo& c : cols) {
        int index = -1;
        for (size_t i = 0; i < head.size() && index < 0; ++i)
            if (cellText(head[i]).trimmed().compare(c.name, Qt::CaseInsensitive) == 0)
                index = int(i);
        // F-names match columnNames: "F3" maps to index 2 when the header has fewer than three
        // cells or its third cell is blank.
        if (index < 0 && c.name.startsWith(u'F', Qt::CaseInsensitive)) {
            bool ok = false;
            const int n = c.name.mid(1).toInt(&ok);
            if (ok && n >= 1 && (size_t(n) > head.size() || cellText(head[size_t(n) - 1]).trimmed().isEmpty()))
                index = n - 1;
        }
        // A column that cannot be found, lies past the row's end, or falls on an empty cell reads
        // as Null.
        if (index < 0 || size_t(index) >= row.size() || row[size_t(index)].art == BiffZelle::Art::Leer) {
            out.push_back(Variant::null());
            continue;
        }
        const BiffZelle& z = row[size_t(index)];
        // Text columns take number cells as their text; a Double column holding a text cell reads
        // as Null.
        if (c.type.daoType == dbText)
            out.push_back(Variant(cellText(z)));
        else if (z.art == BiffZelle::Art::Zahl)
            out.push_back(Variant(z.zahl));
        else
            out.push_back(Variant::null());
    }
    return out;
}

void ExcelConnection::writeCells(const QString& table, std::int64_t rowid, const QStringList& columns,
                                 const std::vector<Variant>& values)
{
    BiffBlatt& sheet = book_->mappe.blaetter[size_t(sheetIndex(table))];
    // Columns resolve by the same names load reports; an unknown name fails with jetItemNotFound.
    const QStringList names = columnNames(sheet, header_);
    std::vector<int> where;
    for (const QString& name : columns) {
        int index = -1;
        for (int i = 0; i < names.size() && index < 0; ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            fail(*state_, jetItemNotFound);
        where.push_back(index);
    }
    // Infinite and NaN numbers are refused here, after name lookup but before any cell changes, so
    // a failed write leaves the sheet as it was.
    for (const Variant& v : values)
        if (v.isNumber() && !std::isfinite(v.toDouble()))
            fail(*state_, jetConversion, QStringLiteral("Data type conversion error."));
    // A negative rowid appends a row. Under a header, an empty sheet gets row id 1, and row 0 is
    // left as an empty row.
    if (rowid < 0) {
        // a header-only sheet takes its first data row below the header
        rowid = std::int64_t(std::max<size_t>(sheet.zeilen.size(), header_ ? 1 : 0));
        sheet.zeilen.resize(size_t(rowid) + 1);
    }
    auto& row = sheet.zeilen[size_t(rowid)];
    for (size_t k = 0; k < where.size(); ++k) {
        const Variant& v = values[k];
        BiffZelle z;
        // Numbers become number cells and other values become text via valueText; Null and Empty
        // leave the default-constructed cell.
        if (v.isNumber())
            z = BiffZelle::Zahl(v.toDouble());
        else if (!v.isNull() && !v.isEmpty())
            z = BiffZelle::Text(valueText(v));
        if (row.size() <= size_t(where[k]))
            row.resize(size_t(where[k]) + 1);
        row[size_t(where[k])] = z;
    }
    // Trailing empty cells are trimmed so that clearing a row's last value shortens the row.
    while (!row.empty() && row.back().art == BiffZelle::Art::Leer)
        row.pop_back();
    changed_ = true;
}

std::int64_t ExcelConnection::insertRow(const QString& table, const QStringList& columns,
                                        const std::vector<Variant>& values)
{
    checkWritable();
    const BiffBlatt& sheet = book_->mappe.blaetter[size_t(sheetIndex(table))];
    // Computed the same way writeCells picks its append row, so the returned id is the row just
    // written.
    const std::int64_t id = std::int64_t(std::max<size_t>(sheet.zeilen.size(), header_ ? 1 : 0));
    writeCells(table, -1, columns, values);
    return id;
}

void ExcelConnection::updateRow(const QString& table, std::int64_t rowid, const QStringList& columns,
                                std::vector<Variant> values)
{
    checkWritable();
    const BiffBlatt& sheet = book_->mappe.blaetter[size_t(sheetIndex(table))];
    // The header row and rows past the sheet's end cannot be updated.
    if (rowid < (header_ ? 1 : 0) || size_t(rowid) >= sheet.zeilen.size())
        fail(*state_, jetNoCurrentRecord);
    writeCells(table, rowid, columns, values);
}

std::optional<size_t> ExcelConnection::firstMatchInTable(const QString& table, const std::vector<std::int64_t>& rowids,
                                                         const QString& criteria)
{
    // Rows are gathered in the caller's id order. An id that load no longer returns, such as a row
    // now empty, gets a row of Nulls so positions still line up with rowids.
    RecordsetData data = load(table);
    RecordsetData picked;
    picked.cols = data.cols;
    for (std::int64_t id : rowids) {
        const auto it = std::find(data.rowids.begin(), data.rowids.end(), id);
        picked.rows.push_back(it == data.rowids.end()
                                  ? std::vector<Variant>(data.cols.size(), Variant::null())
                                  : data.rows[size_t(it - data.rowids.begin())]);
    }
    return firstMatch(*state_, picked, picked.rows.size(), criteria, valueText);
}

std::optional<size_t> ExcelConnection::firstMatchInQuery(const QString& sql, size_t rowCount, const QString& criteria)
{
    // The query is reopened as a snapshot, and its rows are searched against the criteria.
    return firstMatch(*state_, openRecordset(sql, dbOpenSnapshot), rowCount, criteria, valueText);
}

} // namespace platform::dao_detail
