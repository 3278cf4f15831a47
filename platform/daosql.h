#pragma once
// Jet SQL as the program writes it, turned into SQL that SQLite runs with
// the same meaning. Everything the two dialects do differently is handled
// here, and only here:
//  - Jet takes "text" as a string literal, SQLite as a name: every
//    double-quoted literal becomes a single-quoted one ("" inside it is one
//    double quote, a single quote inside it is doubled). Names that need
//    quoting are written [like this] in Jet and in SQLite alike.
//  - Jet compares text without regard to case: text columns created through
//    the engine get COLLATE NOCASE.
//  - Jet column types in CREATE TABLE: TEXT(n), CHAR(n), VARCHAR(n), MEMO,
//    LONGTEXT, YESNO, BIT, LOGICAL, BYTE, SHORT, SMALLINT, LONG, INTEGER,
//    COUNTER, AUTOINCREMENT, WORD, SINGLE, DOUBLE, FLOAT, REAL, CURRENCY,
//    DATETIME, DATE, LONGBINARY, OLEOBJECT, BINARY. The declared type is kept
//    where SQLite's type affinity agrees (so the engine can tell a Yes/No
//    column or the width of a text column later); MEMO and LONGTEXT become
//    TEXT, the binary types BLOB, COUNTER and AUTOINCREMENT INTEGER.
//  - Jet runs a comma join ("FROM a, b") in the order of the FROM list and
//    gives its rows in that order; SQLite may run another table outside.
//    Each comma of a FROM list becomes CROSS JOIN, which SQLite runs in the
//    written order, so a query that takes "the first row" gets Jet's.
// What both dialects share passes unchanged: TRUE and FALSE (1 and 0 in
// SQLite; the engine stores Yes/No values as 1 and 0), names in any letter
// case, [bracketed] names, single-quoted literals, comparisons, joins,
// DISTINCT, MIN and MAX, ORDER BY.
// Values written into a column convert as Jet converts them (JetConvertValue).

#include "platform/daovariant.h"

#include <QString>

namespace platform {

QString JetSqlToSqlite(const QString& jetSql);

// How a declared column type reads back: the DAO field type and size.
struct JetColumnType {
    int daoType;  // dbText, dbLong, ... (platform/dao.h)
    int size;     // characters of a text column, bytes of the others, 0 for memo and binary
    bool boolean; // a Yes/No column: integers read as Booleans
};
JetColumnType JetColumnTypeOf(const QString& declaredType);

// A value assigned to a column of that type, as the column stores it: text
// that reads as the type converts (numbers, "True"/"Yes"/"False"/"No" for
// Yes/No), numbers and Booleans become text in a text column, whole-number
// columns round; Empty, Null and an omitted argument store Null. Out is set
// only when the conversion is Done.
enum class JetConversion { Done, WrongType, TooLong };
JetConversion JetConvertValue(const JetColumnType& type, const Variant& value, Variant& out);

// The Jet column type of a DAO field type (for new tables).
QString JetTypeName(int daoType, int size);

// [name] for a table or column name; empty when the name cannot be written
// as one (empty, or holding ']' or a line break).
QString JetQuotedName(const QString& name);

} // namespace platform
