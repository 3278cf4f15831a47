/*
 * Holds the program's code lists, which NIdentsLaden loads from the NIdents table into the global
 * Codelisten. List n sits at index n of the parallel vectors Kennungen, Texte, Protokoll and
 * Anzahl, with its name at Namen[n], and Nummer finds it by name without regard to case.
 * TextOfCode and CodeOfText map an entry by its position between the identifier and text lists,
 * and FillCodeListTexts pads a list's texts up to its count. KommaListe and KommaText read and
 * write the quoted comma lists that the table fields hold. The SQL helpers fetch single values,
 * and the sort functions reorder three parallel lists together.
 */
#include "fields/codelisten.h"

#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

using platform::Variant;

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fields {

// NIdentsLaden replaces this whole; FillCodeListTexts also writes into its Texte.
TCodelisten Codelisten;

namespace {


// Field i as an int: a numeric value is taken directly, and text is taken when it parses after
// trimming (" 12 " gives 12). A DAO error or any other kind gives false; unparsable text still
// overwrites zahl, with 0.
bool leseZahl(platform::DAORecordset& rs, int i, int& zahl)
{
    try {
        const Variant v = rs.GetCollect(Variant(i));
        if (v.isNumber()) {
            zahl = int(v.toInt());
            return true;
        }
        if (v.kind() == Variant::Kind::Text) {
            bool ok = false;
            zahl = v.text().trimmed().toInt(&ok);
            return ok;
        }
    } catch (const platform::EDAOError&) {
    }
    return false;
}

// Reports a list name that was not found; `schluss` picks the closing message text, 133 for text
// lookups and 134 for code lookups.
void unbekannteListe(const QString& name, int schluss)
{
    const QString text = Meldungen(129, 131) + u' ' + name + u' ' + DbSprachcode() + u' ' + DbMeldungsText(schluss);
    platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0);
}

// The first value of the query as text; empty when there is none or it is
// no text.
QString einzelText(const QString& sql)
{
    Variant v;
    HoleEinzelwert(sql, 0, v);
    try {
        return VariantText(v);
    } catch (const VariantFehler&) {
        return {};
    }
}

// A linear search where the first match wins, so duplicates in a list resolve to the earliest
// position.
int indexOhneGross(const QStringList& liste, const QString& wert)
{
    for (int i = 0; i < liste.size(); ++i) {
        if (liste[i].compare(wert, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Insertion sort of a, with b and c following every move. Each entry goes before the first already
// placed entry it precedes, so equal entries keep their order. Only the first a.size() entries of
// b and c are kept. If either is shorter, out_of_range is raised before any change, and message
// `meldung` is shown with all three lists left as they were.
template <class Vorher>
void sortiere(QStringList& a, QStringList& b, QStringList& c, Vorher&& vorher, int meldung)
{
    if (a.isEmpty())
        return;
    try {
        if (b.size() < a.size() || c.size() < a.size())
            throw std::out_of_range("parallel lists of different length");
        // The new lists start from each list's first entry; the rest are inserted one at a time,
        // which takes O(n²) comparisons.
        QStringList na{a[0]}, nb{b[0]}, nc{c[0]};
        for (int k = 1; k < a.size(); ++k) {
            int i = 0;
            while (i < na.size() && !vorher(a[k], na[i]))
                ++i;
            na.insert(i, a[k]);
            nb.insert(i, b[k]);
            nc.insert(i, c[k]);
        }
        a = std::move(na);
        b = std::move(nb);
        c = std::move(nc);
    } catch (const std::exception&) {
        platform::messageDlg(Meldungen(meldung, meldung + 2), platform::MsgKind::Error, platform::mbOK, 0);
    }
}

using Listen = std::vector<QStringList> TCodelisten::*;

// TextOfCode and CodeOfText: `wert` looked up (without regard to case) in
// list `von` of the named code list gives the entry at its position in list
// `nach`, `wert` in parentheses when `nach` has none there. `ergebnis` is
// emptied first and stays empty when the list has no such entry or is
// unknown (then shown, the message ending with entry `schluss`).
void uebersetze(const QString& listName, const QString& wert, Listen von, Listen nach, int schluss, QString& ergebnis)
{
    ergebnis.clear();
    const int n = Codelisten.Nummer(listName);
    // n also indexes `nach`; NIdentsLaden gives Kennungen and Texte the same length, so this check
    // bounds both.
    if (n < 0 || size_t(n) >= (Codelisten.*von).size()) {
        unbekannteListe(listName, schluss);
        return;
    }
    const int i = indexOhneGross((Codelisten.*von)[size_t(n)], wert);
    if (i < 0)
        return;
    const QStringList& ziel = (Codelisten.*nach)[size_t(n)];
    // Example: with Kennungen [a, b] and Texte [A], TextOfCode of "B" finds position 1, which is
    // past the one text, and gives "(B)".
    ergebnis = i < ziel.size() ? ziel[i] : u'(' + wert + u')';
}

} // namespace

// Items are separated by commas, and blanks (codes 1 to 32) around them are dropped. A quoted item
// keeps its blanks and commas, and "" inside it stands for one quote. An unquoted item also ends
// at a blank, so `a b` gives a and b. Example: `"a""b", c,` gives a"b, c and an empty item. Empty
// text gives an empty list.
QStringList KommaListe(const QString& s)
{
    QStringList out;
    const auto leer = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; };
    qsizetype p = 0;
    // A NUL ends the text, as it ends the string a list reads: past it no
    // rule below would move on, and each round would add an empty item.
    const qsizetype nul = s.indexOf(QChar(u'\0'));
    const qsizetype n = nul < 0 ? s.size() : nul;
    while (p < n && leer(s[p]))
        ++p;
    while (p < n) {
        QString item;
        if (s[p] == u'"') {
            ++p;
            while (p < n) {
                if (s[p] == u'"') {
                    if (p + 1 < n && s[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += s[p++];
            }
        } else {
            const qsizetype a = p;
            while (p < n && s[p].unicode() > ' ' && s[p] != u',')
                ++p;
            item = s.mid(a, p - a);
        }
        out << item;
        while (p < n && leer(s[p]))
            ++p;
        if (p < n && s[p] == u',') {
            // Between two commas the next round reads an empty item, because an unquoted item
            // stops at once at a comma; only a comma that ends the text needs this extra item.
            if (p + 1 == n)
                out << QString();
            do
                ++p;
            while (p < n && leer(s[p]));
        }
    }
    return out;
}

// The reverse of KommaListe. An entry is quoted, with its quotes doubled, when it is empty or
// holds a blank, a control character, a comma or a quote, so that KommaListe reads it as one item.
// Example: [a, "", x y] gives a,"","x y".
QString KommaText(const QStringList& eintraege)
{
    QStringList teile;
    for (const QString& e : eintraege) {
        const bool zitieren = e.isEmpty() || std::any_of(e.begin(), e.end(), [](QChar c) {
                                  return c.unicode() <= ' ' || c == u',' || c == u'"';
                              });
        teile << (zitieren ? u'"' + QString(e).replace(u'"', QStringLiteral("\"\"")) + u'"' : e);
    }
    return teile.join(u',');
}

// The position in Namen, which is also the list's index in the parallel vectors; -1 when the name
// is unknown.
int TCodelisten::Nummer(const QString& name) const
{
    return indexOhneGross(Namen, name);
}

// Reads into a fresh set and replaces Codelisten with it only at the end. Namen starts with one
// entry for list 0, so each record's expected number is the current size of Namen: records must
// run 1, 2, 3 ... below kCodelistenMax.
void NIdentsLaden()
{
    TCodelisten neu;
    neu.Namen << QString();
    neu.Anzahl.assign(kCodelistenMax, 0);
    neu.Kennungen.assign(kCodelistenMax, QStringList());
    neu.Protokoll.assign(kCodelistenMax, QStringList());
    int letzte = 0;
    // Fields read: 0 is the list number, 1 the name (the first item of its comma list), 2 the
    // identifiers, 3 the protocol list and 5 the count.
    DatensaetzeLesen(QStringLiteral("NIdents"), [&](platform::DAORecordset& rs) {
        int n = 0;
        // A record without a readable number is refused like a mis-numbered one, but without a
        // message.
        if (!leseZahl(rs, 0, n))
            return false;
        const int erwartet = int(neu.Namen.size());
        if (n != erwartet || n >= kCodelistenMax) {
            platform::messageDlg(
                QStringLiteral("The code-list table NIdents holds the list number %1 where list number %2 "
                               "was expected (the lists must be numbered 1, 2, 3 ... and stay below %3). "
                               "The lists from there on are not loaded.")
                    .arg(n)
                    .arg(erwartet)
                    .arg(kCodelistenMax),
                platform::MsgKind::Error, platform::mbOK);
            return false;
        }
        QString t;
        neu.Namen << (FeldTextLesen(rs, 1, t) ? KommaListe(t).value(0) : QString());
        neu.Kennungen[size_t(n)] = FeldTextLesen(rs, 2, t) ? KommaListe(t) : QStringList();
        neu.Protokoll[size_t(n)] = FeldTextLesen(rs, 3, t) ? KommaListe(t) : QStringList();
        int anzahl = 0;
        // Without a readable count, the list counts its identifiers.
        neu.Anzahl[size_t(n)] = leseZahl(rs, 5, anzahl) ? anzahl : int(neu.Kennungen[size_t(n)].size());
        letzte = n;
        return true;
    });
    // Trims the vectors to lists 0 through the last one loaded; when no list was loaded, they keep
    // list 0 only.
    const size_t laenge = size_t(letzte) + 1;
    neu.Anzahl.resize(laenge);
    neu.Kennungen.resize(laenge);
    neu.Protokoll.resize(laenge);
    neu.Texte.assign(laenge, QStringList());
    QStringList null;
    // List 0 is fixed: identifiers 0 to 64 (65 entries) and no protocol. Its Anzahl stays 0,
    // because no record can carry number 0.
    for (int i = 0; i <= 64; ++i)
        null << QString::number(i);
    neu.Kennungen[0] = null;
    neu.Protokoll[0].clear();
    Codelisten = std::move(neu);
}

void FillCodeListTexts(const QString& name, QStringList& strings)
{
    strings.clear();
    const int n = Codelisten.Nummer(name);
    if (n < 0 || size_t(n) >= Codelisten.Texte.size()) {
        unbekannteListe(name, 133);
        return;
    }
    QStringList& texte = Codelisten.Texte[size_t(n)];
    const int anzahl = size_t(n) < Codelisten.Anzahl.size() ? Codelisten.Anzahl[size_t(n)] : 0;
    while (texte.size() < anzahl)
        texte << QStringLiteral("??");
    strings = texte.mid(0, anzahl);
}

void TextOfCode(const QString& listName, const QString& code, QString& text)
{
    uebersetze(listName, code, &TCodelisten::Kennungen, &TCodelisten::Texte, 133, text);
}

void CodeOfText(const QString& listName, const QString& text, QString& code)
{
    uebersetze(listName, text, &TCodelisten::Texte, &TCodelisten::Kennungen, 134, code);
}

// The first value where TEXT equals `text`. Empty text runs no query, and whatever einzelText
// cannot turn into text gives an empty result.
void SqlCodeOfText(const QString& table, const QString& column, const QString& text, QString& value)
{
    value.clear();
    if (text.isEmpty())
        return;
    value = einzelText(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                       QStringLiteral(" WHERE TEXT=") + SqlText(text));
}

// The reverse lookup, TEXT by `column`, under the same rules.
void SqlTextOfCode(const QString& table, const QString& column, const QString& code, QString& text)
{
    text.clear();
    if (code.isEmpty())
        return;
    text = einzelText(QStringLiteral("SELECT TEXT FROM ") + table + QStringLiteral(" WHERE ") + column +
                      QStringLiteral("=") + SqlText(code));
}

// Sorts a, b and c ascending by the numbers that ParseFloatText reads from a. Example: [10, 9, 10]
// gives the order 1, 0, 2, that is 9 and then both 10s in their old order. A NaN is never less
// than anything, so it lands after every entry placed before it, and later entries pass over it.
// Lists of unequal length are handled as in sortiere, with message 536.
void SortParallelListsNumeric(QStringList& a, QStringList& b, QStringList& c)
{
    if (a.isEmpty())
        return;
    try {
        if (b.size() < a.size() || c.size() < a.size())
            throw std::out_of_range("parallel lists of different length");
        // Each text read once; the same insertion as sortiere, over the
        // numbers and the places, so that equal and unordered numbers
        // (NaN) land where they always did.
        std::vector<double> zahl(std::size_t(a.size()));
        for (qsizetype k = 0; k < a.size(); ++k)
            zahl[std::size_t(k)] = ParseFloatText(a[k]);
        // folge holds positions in a, in their new order; the three lists are rebuilt from it
        // once.
        std::vector<qsizetype> folge{0};
        folge.reserve(zahl.size());
        for (qsizetype k = 1; k < a.size(); ++k) {
            std::size_t i = 0;
            while (i < folge.size() && !(zahl[std::size_t(k)] < zahl[std::size_t(folge[i])]))
                ++i;
            folge.insert(folge.begin() + std::ptrdiff_t(i), k);
        }
        QStringList na, nb, nc;
        na.reserve(a.size());
        nb.reserve(a.size());
        nc.reserve(a.size());
        for (qsizetype k : folge) {
            na.append(a[k]);
            nb.append(b[k]);
            nc.append(c[k]);
        }
        a = std::move(na);
        b = std::move(nb);
        c = std::move(nc);
    } catch (const std::exception&) {
        platform::messageDlg(Meldungen(536, 538), platform::MsgKind::Error, platform::mbOK, 0);
    }
}

// Case-sensitive order by code unit, so "B" comes before "a"; lists of unequal length give message
// 539.
void SortParallelListsAlpha(QStringList& a, QStringList& b, QStringList& c)
{
    sortiere(
        a, b, c, [](const QString& x, const QString& y) { return QString::compare(x, y, Qt::CaseSensitive) < 0; },
        539);
}

} // namespace fields
