#include "platform/daosql.h"

#include "platform/dao.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace platform {

namespace {

// Copies a '...' literal or a [...] name starting at i; returns the index
// after it (the end of the text when it is not closed).
qsizetype copyQuoted(const QString& s, qsizetype i, QChar close, QString& out)
{
    out += s[i];
    ++i;
    while (i < s.size()) {
        out += s[i];
        if (s[i] == close) {
            // '' inside a string literal is one quote, not the end
            if (close == u'\'' && i + 1 < s.size() && s[i + 1] == u'\'') {
                out += s[i + 1];
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

QString convertDoubleQuotedLiterals(const QString& s)
{
    QString out;
    out.reserve(s.size() + 8);
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\'') {
            i = copyQuoted(s, i, u'\'', out);
        } else if (c == u'[') {
            i = copyQuoted(s, i, u']', out);
        } else if (c == u'"') {
            QString content;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < s.size()) {
                if (s[j] == u'"') {
                    if (j + 1 < s.size() && s[j + 1] == u'"') {
                        content += u'"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                content += s[j];
                ++j;
            }
            if (!closed) {
                // leave an unterminated literal to the engine's syntax check
                out += s.mid(i);
                return out;
            }
            content.replace(u'\'', QStringLiteral("''"));
            out += u'\'' + content + u'\'';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Splits at the commas that are not inside parentheses, literals or names.
QStringList splitTopLevel(const QString& s)
{
    QStringList parts;
    QString cur;
    int depth = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\'') {
            i = copyQuoted(s, i, u'\'', cur);
            continue;
        }
        if (c == u'[') {
            i = copyQuoted(s, i, u']', cur);
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
        ++i;
    }
    parts << cur;
    return parts;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The word (letters, digits, "_") that starts at i, upper-cased; empty when
// none starts there or i is inside a word.
QString wordAt(const QString& s, qsizetype i)
{
    if (i > 0 && isWordChar(s[i - 1]))
        return {};
    qsizetype j = i;
    while (j < s.size() && isWordChar(s[j]))
        ++j;
    return s.mid(i, j - i).toUpper();
}

// Jet runs the tables of a comma join in the order the FROM list names
// them, and its rows come in that order; SQLite's planner may put another
// table outside. A CROSS JOIN keeps SQLite to the written order, so every
// top-level comma of a FROM list (of the statement and of each subquery)
// becomes one.
QString crossJoins(const QString& s)
{
    static const QStringList endOfFrom = {"WHERE", "GROUP", "ORDER", "HAVING", "UNION",
                                          "LIMIT", "EXCEPT", "INTERSECT", "WINDOW"};
    QString out;
    out.reserve(s.size() + 16);
    std::vector<bool> inFrom{false}; // per parenthesis depth
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\'') {
            i = copyQuoted(s, i, u'\'', out);
            continue;
        }
        if (c == u'[') {
            i = copyQuoted(s, i, u']', out);
            continue;
        }
        if (c == u'(') {
            inFrom.push_back(false);
        } else if (c == u')') {
            if (inFrom.size() > 1)
                inFrom.pop_back();
        } else if (c == u',' && inFrom.back()) {
            while (out.endsWith(u' '))
                out.chop(1);
            out += QStringLiteral(" CROSS JOIN ");
            ++i;
            while (i < s.size() && s[i] == u' ')
                ++i;
            continue;
        } else if (isWordChar(c)) {
            const QString word = wordAt(s, i);
            if (!word.isEmpty()) {
                if (word == u"FROM")
                    inFrom.back() = true;
                else if (endOfFrom.contains(word))
                    inFrom.back() = false;
                out += s.mid(i, word.size());
                i += word.size();
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString translateColumnType(const QString& word, const QString& sizePart, bool& textType)
{
    const QString w = word.toUpper();
    textType = false;
    static const QStringList sizedText = {"TEXT", "CHAR", "VARCHAR", "CHARACTER", "STRING", "NVARCHAR", "NCHAR", "ALPHANUMERIC"};
    if (sizedText.contains(w)) {
        textType = true;
        return QStringLiteral("TEXT") + (sizePart.isEmpty() ? QStringLiteral("(255)") : sizePart);
    }
    if (w == "MEMO" || w == "LONGTEXT" || w == "LONGCHAR" || w == "NOTE" || w == "NTEXT") {
        textType = true;
        return QStringLiteral("TEXT");
    }
    if (w == "YESNO" || w == "BIT" || w == "LOGICAL" || w == "LOGICAL1" || w == "BOOLEAN")
        return QStringLiteral("YESNO");
    if (w == "BYTE" || w == "TINYINT" || w == "INTEGER1")
        return QStringLiteral("BYTE");
    if (w == "SHORT" || w == "SMALLINT" || w == "INTEGER2")
        return QStringLiteral("SMALLINT");
    if (w == "LONG" || w == "INT" || w == "INTEGER" || w == "INTEGER4" || w == "COUNTER" || w == "AUTOINCREMENT")
        return QStringLiteral("INTEGER");
    if (w == "SINGLE" || w == "FLOAT4" || w == "IEEESINGLE" || w == "REAL")
        return QStringLiteral("REAL");
    if (w == "DOUBLE" || w == "FLOAT" || w == "FLOAT8" || w == "IEEEDOUBLE" || w == "NUMBER" || w == "NUMERIC")
        return QStringLiteral("DOUBLE");
    if (w == "CURRENCY" || w == "MONEY")
        return QStringLiteral("CURRENCY");
    if (w == "DATETIME" || w == "DATE" || w == "TIME" || w == "TIMESTAMP")
        return QStringLiteral("DATETIME");
    if (w == "LONGBINARY" || w == "OLEOBJECT" || w == "GENERAL" || w == "IMAGE" || w == "BINARY" || w == "VARBINARY")
        return QStringLiteral("BLOB");
    return word + sizePart;
}

QString translateColumnDefinition(const QString& def)
{
    static const QRegularExpression head(
        R"(^(\s*)(\[[^\]]*\]|`[^`]*`|'(?:[^']|'')*'|[^\s(]+)(\s+)([A-Za-z_][A-Za-z0-9_]*)(\s*\(\s*\d+(?:\s*,\s*\d+)?\s*\))?(.*)$)",
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression constraint(R"(^\s*(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\b)",
                                               QRegularExpression::CaseInsensitiveOption);
    if (constraint.match(def).hasMatch())
        return def;
    const auto m = head.match(def);
    if (!m.hasMatch())
        return def;
    bool textType = false;
    QString sizePart = m.captured(5);
    sizePart.remove(u' ');
    QString type = translateColumnType(m.captured(4), sizePart, textType);
    QString rest = m.captured(6);
    if (textType && !rest.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive))
        type += QStringLiteral(" COLLATE NOCASE");
    return m.captured(1) + m.captured(2) + m.captured(3) + type + rest;
}

QString translateCreateTable(const QString& sql)
{
    static const QRegularExpression create(R"(^(\s*CREATE\s+TABLE\s+(?:\[[^\]]*\]|`[^`]*`|'(?:[^']|'')*'|[^\s(]+)\s*)\((.*)\)(\s*;?\s*)$)",
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const auto m = create.match(sql);
    if (!m.hasMatch())
        return sql;
    QStringList columns = splitTopLevel(m.captured(2));
    for (QString& c : columns)
        c = translateColumnDefinition(c);
    return m.captured(1) + u'(' + columns.join(u',') + u')' + m.captured(3);
}

QString translateAddColumn(const QString& sql)
{
    static const QRegularExpression alter(
        R"(^(\s*ALTER\s+TABLE\s+(?:\[[^\]]*\]|`[^`]*`|[^\s(]+)\s+ADD\s+(?:COLUMN\s+)?)(.*)$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = alter.match(sql);
    if (!m.hasMatch())
        return sql;
    QString def = m.captured(2);
    bool semicolon = def.trimmed().endsWith(u';');
    if (semicolon)
        def = def.trimmed().chopped(1);
    QString prefix = m.captured(1);
    if (!prefix.contains(QStringLiteral("COLUMN"), Qt::CaseInsensitive))
        prefix += QStringLiteral("COLUMN ");
    return prefix + translateColumnDefinition(def);
}

} // namespace

QString JetSqlToSqlite(const QString& jetSql)
{
    QString sql = convertDoubleQuotedLiterals(jetSql);
    static const QRegularExpression isCreate(R"(^\s*CREATE\s+TABLE\b)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isAlter(R"(^\s*ALTER\s+TABLE\b)", QRegularExpression::CaseInsensitiveOption);
    if (isCreate.match(sql).hasMatch())
        return translateCreateTable(sql);
    if (isAlter.match(sql).hasMatch())
        return translateAddColumn(sql);
    return crossJoins(sql);
}

JetColumnType JetColumnTypeOf(const QString& declaredType)
{
    static const QRegularExpression re(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?)");
    const auto m = re.match(declaredType);
    if (!m.hasMatch())
        return {dbMemo, 0, false};
    const QString w = m.captured(1).toUpper();
    const bool hasSize = !m.captured(2).isEmpty();
    const int size = m.captured(2).toInt();
    if (w == "YESNO" || w == "BIT" || w == "BOOLEAN" || w == "LOGICAL")
        return {dbBoolean, 1, true};
    if (w == "TEXT" || w == "CHAR" || w == "VARCHAR" || w == "CHARACTER" || w == "NVARCHAR" || w == "NCHAR")
        return hasSize ? JetColumnType{dbText, size, false} : JetColumnType{dbMemo, 0, false};
    if (w == "MEMO" || w == "LONGTEXT" || w == "CLOB")
        return {dbMemo, 0, false};
    if (w == "BYTE" || w == "TINYINT")
        return {dbByte, 1, false};
    if (w == "SMALLINT" || w == "SHORT")
        return {dbInteger, 2, false};
    if (w == "INTEGER" || w == "INT" || w == "LONG" || w == "COUNTER" || w == "WORD" || w == "BIGINT")
        return {dbLong, 4, false};
    if (w == "CURRENCY")
        return {dbCurrency, 8, false};
    if (w == "SINGLE" || w == "REAL")
        return {dbSingle, 4, false};
    if (w == "DOUBLE" || w == "FLOAT" || w == "NUMERIC" || w == "NUMBER")
        return {dbDouble, 8, false};
    if (w == "DATETIME" || w == "DATE")
        return {dbDate, 8, false};
    if (w == "BLOB" || w == "LONGBINARY" || w == "BINARY")
        return {dbLongBinary, 0, false};
    // SQLite's own affinity rules for anything else
    if (w.contains("INT"))
        return {dbLong, 4, false};
    if (w.contains("CHAR") || w.contains("CLOB") || w.contains("TEXT"))
        return {dbMemo, 0, false};
    if (w.contains("BLOB"))
        return {dbLongBinary, 0, false};
    return {dbDouble, 8, false};
}

JetConversion JetConvertValue(const JetColumnType& type, const Variant& v, Variant& out)
{
    const int t = type.daoType;
    if (v.isEmpty() || v.isNull() || v.kind() == Variant::Kind::Error) {
        out = Variant::null();
        return JetConversion::Done;
    }
    switch (t) {
    case dbBoolean:
        if (v.kind() == Variant::Kind::Text) {
            const QString s = v.text().trimmed();
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (ok)
                out = Variant(d != 0.0);
            else if (s.compare("true", Qt::CaseInsensitive) == 0 || s.compare("yes", Qt::CaseInsensitive) == 0)
                out = Variant(true);
            else if (s.compare("false", Qt::CaseInsensitive) == 0 || s.compare("no", Qt::CaseInsensitive) == 0)
                out = Variant(false);
            else
                return JetConversion::WrongType;
            return JetConversion::Done;
        }
        if (!v.isNumber() && v.kind() != Variant::Kind::Boolean)
            return JetConversion::WrongType;
        out = Variant(v.toBool());
        return JetConversion::Done;
    case dbText:
    case dbMemo: {
        QString s;
        switch (v.kind()) {
        case Variant::Kind::Text: s = v.text(); break;
        case Variant::Kind::Integer: s = QString::number(v.toInt()); break;
        case Variant::Kind::Double: s = QString::number(v.toDouble(), 'g', 15); break;
        case Variant::Kind::Boolean: s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False"); break;
        default: return JetConversion::WrongType;
        }
        if (t == dbText && type.size > 0 && s.size() > type.size)
            return JetConversion::TooLong;
        out = Variant(s);
        return JetConversion::Done;
    }
    case dbBinary:
    case dbLongBinary:
        if (v.kind() == Variant::Kind::Bytes)
            out = v;
        else if (v.kind() == Variant::Kind::Text)
            out = Variant(v.text().toUtf8());
        else
            return JetConversion::WrongType;
        return JetConversion::Done;
    default: break;
    }
    const bool whole = t == dbByte || t == dbInteger || t == dbLong;
    double d = 0;
    if (v.kind() == Variant::Kind::Text) {
        bool ok = false;
        d = v.text().trimmed().toDouble(&ok);
        if (!ok)
            return JetConversion::WrongType;
    } else if (v.kind() == Variant::Kind::Boolean) {
        d = v.toBool() ? -1.0 : 0.0; // Jet's True
    } else if (v.kind() == Variant::Kind::Integer && t != dbSingle && t != dbDouble && t != dbCurrency &&
               t != dbDate) {
        out = v;
        return JetConversion::Done;
    } else if (v.isNumber()) {
        d = v.toDouble();
    } else {
        return JetConversion::WrongType;
    }
    out = whole ? Variant(Variant(d).toInt()) : Variant(d);
    return JetConversion::Done;
}

QString JetTypeName(int daoType, int size)
{
    switch (daoType) {
    case dbBoolean: return QStringLiteral("YESNO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("INTEGER");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbBinary: return QStringLiteral("BINARY");
    case dbText: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case dbLongBinary: return QStringLiteral("LONGBINARY");
    case dbMemo: return QStringLiteral("MEMO");
    default: return QStringLiteral("MEMO");
    }
}

QString JetQuotedName(const QString& name)
{
    if (name.isEmpty() || name.contains(u']') || name.contains(u'\n') || name.contains(u'\r') ||
        name.contains(QChar(0)))
        return {};
    return u'[' + name + u']';
}

} // namespace platform
