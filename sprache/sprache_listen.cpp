#include "sprache/sprache_listen.h"

#include "fields/innenteile.h"
#include "sprache/sprache_tabellen.h"

#include <stdexcept>

namespace sprache {

namespace {

bool istLeerzeichen(QChar c)
{
    // U+0000 is left out because commaListe ends the text there.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// A whole decimal integer, as the platform reads one (optional sign, blanks
// around it not allowed).
bool alsZahl(const QString& s, int& n)
{
    bool ok = false;
    n = s.toInt(&ok);
    return ok;
}

// Replaces every occurrence in every item of every list.
void ersetzeAlle(std::vector<QStringList*>& lists, const QString& from, const QString& to)
{
    for (QStringList* l : lists)
        for (QString& item : *l)
            item.replace(from, to);
}

// The first parenthesised part of `t` ("(" up to the next ")"), or empty.
QString klammerteil(const QString& t)
{
    // "bar (abs) (g)" gives "(abs)"; a "(" with no ")" after it gives empty.
    const qsizetype a = t.indexOf(QLatin1Char('('));
    if (a < 0)
        return {};
    const qsizetype b = t.indexOf(QLatin1Char(')'), a);
    if (b < 0)
        return {};
    return t.mid(a, b - a + 1);
}

} // namespace

QStringList commaListe(const QString& text)
{
    QStringList out;
    // The platform reads the text as a zero-ended string: a U+0000 ends it.
    // (Read on, it would be neither part of an item nor a separator, and
    // the reader would stand on it for ever.)
    const qsizetype null = text.indexOf(QChar(0));
    const qsizetype n = null < 0 ? text.size() : null;
    qsizetype p = 0;
    while (p < n && istLeerzeichen(text[p]))
        ++p;
    // Items are separated by commas and blanks. Quoted items may hold commas and blanks, with ""
    // standing for one quote; an unclosed quote runs to the end. An empty text gives an empty
    // list.
    while (p < n) {
        QString s;
        if (text[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (text[p] == QLatin1Char('"')) {
                    if (p + 1 < n && text[p + 1] == QLatin1Char('"')) {
                        s += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p++];
            }
        } else {
            const qsizetype start = p;
            // Unquoted items also end at a blank, so "a b" yields two items, "a" and "b".
            while (p < n && text[p].unicode() > 32 && text[p] != QLatin1Char(','))
                ++p;
            s = text.mid(start, p - start);
        }
        out.append(s);
        while (p < n && istLeerzeichen(text[p]))
            ++p;
        if (p < n && text[p] == QLatin1Char(',')) {
            // A trailing comma adds one empty item, so "a," gives "a", "". Between two commas, the
            // item loop adds the empty item itself: "a,,b" gives "a", "", "b".
            if (p + 1 == n)
                out.append(QString());
            do
                ++p;
            while (p < n && istLeerzeichen(text[p]));
        }
    }
    return out;
}

int listenZeile(const QStringList& texte)
{
    // An exact, case-sensitive match of the whole line; -1 when it is missing.
    return static_cast<int>(texte.indexOf(QStringLiteral("[#Lists]")));
}

QStringList FillFieldListFromLanguage(const QStringList& texte, const QString& reference,
                                      SprachListenZiele& ziele)
{
    auto textNr = [&](int n) { return (n >= 0 && n < texte.size()) ? texte[n] : QString(); };
    // A missing "]" takes the rest of the reference as the list name.
    if (reference.startsWith(QLatin1Char('['))) {
        const qsizetype end = reference.indexOf(QLatin1Char(']'));
        return ziele.codeListTexts(reference.mid(1, end < 0 ? -1 : end - 1));
    }
    int n = 0;
    // A whole number names a text line, which is itself parsed as a comma list.
    if (alsZahl(reference, n))
        return commaListe(textNr(n));
    // In a mixed reference such as "12,foo", each numeric item is replaced by its whole text line,
    // giving texte[12] and "foo". Lines out of range give empty items.
    QStringList items = commaListe(reference);
    for (QString& item : items)
        if (alsZahl(item, n))
            item = textNr(n);
    return items;
}

void ReplaceUnitCharacters(std::vector<QStringList*> lists, QString& current, const QString& neue)
{
    // Fewer than three new characters change nothing, and the check keeps neue[i] valid for i < 3.
    if (neue.size() <= 2)
        return;
    // For each of the first three positions where the characters differ, only the first occurrence
    // of the old character in each item is replaced. With current "abc" and neue "xbc", the first
    // 'a' of each item becomes 'x'.
    for (qsizetype i = 0; i < 3; ++i) {
        const QChar alt = i < current.size() ? current[i] : QChar();
        if (alt.isNull() || neue[i] == alt)
            continue;
        for (QStringList* l : lists)
            for (QString& item : *l) {
                const qsizetype p = item.indexOf(alt);
                if (p >= 0)
                    item[p] = neue[i];
            }
    }
    // The new characters become current, so a later call compares against them.
    current = neue;
}

void LoadListsFromLanguage(const QStringList& texte, SprachTabellen& tabellen,
                           SprachListenZiele& ziele)
{
    const int s = listenZeile(texte);
    if (s < 0)
        throw std::runtime_error("language text without [#Lists]");
    const int listen = ziele.codeListCount();
    for (int i = 0; i < listen; ++i) {
        // List index 2 is not filled here, nor is any list whose line lies past the text's end.
        if (i == 2 || s + i >= texte.size())
            continue;
        ziele.setCodeListTexts(i, commaListe(texte[s + i]));
    }

    // The pressure-unit steps run only when there are more than two code lists.
    if (listen > 2) {
        ziele.fillPressureUnitLists();
        ziele.bindMediumList();
        auto marked = ziele.markedPressureUnitLists();
        QString t = 971 < texte.size() ? texte[971] : QString();
        const QString abs = klammerteil(t);
        if (abs != QLatin1String("(a)") && abs.size() >= 3 && abs.size() <= 7)
            ersetzeAlle(marked, QStringLiteral("(a)"), abs);
        if (!abs.isEmpty())
            t.replace(t.indexOf(abs), abs.size(), QStringLiteral("xxx"));
        const QString gauge = klammerteil(t);
        // The second part replaces "(ü)" and also "(g)" under the same length rule.
        if (gauge != QStringLiteral("(\u00fc)") && gauge.size() >= 3 && gauge.size() <= 7) {
            ersetzeAlle(marked, QStringLiteral("(\u00fc)"), gauge);
            if (gauge != QLatin1String("(g)"))
                ersetzeAlle(marked, QStringLiteral("(g)"), gauge);
        }
        ReplaceUnitCharacters(ziele.unitLists(), tabellen.Ersatzzeichen, tabellen.ErsatzzeichenDatei);
    }

    const int felder = ziele.fieldCount();
    for (int row = 0; row < felder; ++row) {
        // The list in the material row comes from InnenteilWerkstoffe for the language code, not
        // from the text.
        if (row == kMaterialFeldZeile)
            ziele.setFieldList(row, fields::InnenteilWerkstoffe(ziele.languageCode()));
        else
            ziele.setFieldList(row, FillFieldListFromLanguage(texte, ziele.fieldListSource(row), ziele));
    }
}

void TrimListTexts(SprachListenZiele& ziele)
{
    for (QStringList* l : ziele.displayLists())
        for (QString& item : *l) {
            qsizetype end = item.size();
            // Only U+0020 is stripped; tabs and other blanks stay.
            while (end > 0 && item[end - 1] == QLatin1Char(' '))
                --end;
            item.truncate(end);
        }
}

} // namespace sprache
