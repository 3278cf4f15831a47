/*
 * Keeps a table in memory: field definitions, rows of Variants that are converted to each field's
 * value kind when appended, a view (sicht_) listing the indices of the rows that pass the filter,
 * and a cursor pos_ into that view. A filter text is parsed once by a recursive-descent Parser
 * into an Ausdruck tree, and auswerten then evaluates that tree row by row, with vergleiche doing
 * each comparison. SetzeFelder has to come before AppendRecord. SetFilter and SetFiltered rebuild
 * the whole view, reset the cursor and put the previous filter back if the rebuild throws.
 * Navigation and Locate only see rows in the view.
 */
#include "platform/datentabelle.h"

#include <QStringList>

#include <cmath>

using platform::Variant;

namespace platform {

// Chooses the kind of value stored for a field type; any type not listed here is stored as Text.
WertArt WertArtVon(FeldTyp typ)
{
    switch (typ) {
    case FeldTyp::SmallInt:
    case FeldTyp::Integer:
    case FeldTyp::Word:
    case FeldTyp::AutoInc:
    case FeldTyp::LargeInt: return WertArt::Ganzzahl;
    case FeldTyp::Float:
    case FeldTyp::Currency:
    case FeldTyp::Bcd:
    case FeldTyp::Date:
    case FeldTyp::Time:
    case FeldTyp::DateTime: return WertArt::Zahl;
    case FeldTyp::Boolean: return WertArt::Wahrheitswert;
    case FeldTyp::Bytes:
    case FeldTyp::VarBytes:
    case FeldTyp::Blob:
    case FeldTyp::Graphic: return WertArt::Bytes;
    default: return WertArt::Text;
    }
}

// Builds a filter literal that the Parser's text branch reads back unchanged, by doubling inner
// quotes: O'Brien becomes 'O''Brien'.
QString FilterText(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// ---------------------------------------------------------------------------
// Filter expressions: parsed once when set, evaluated row by row.

namespace {

// Either a field name that is looked up again for every row (istFeld), or a constant fixed at
// parse time in wert.
struct Operand {
    bool istFeld = false;
    QString feld;
    Variant wert;
};

enum class Vergleichsart { Gleich, Ungleich, Kleiner, Groesser, KleinerGleich, GroesserGleich };

} // namespace

// Which members are used depends on art: Und, Oder and Nicht use teile, and Vergleich uses op with
// a and b.
struct DatenTabelle::Ausdruck {
    enum class Art { Und, Oder, Nicht, Vergleich };
    Art art = Art::Vergleich;
    // AND and OR hold all their operands side by side, so that a long
    // chain makes a wide tree, not a deep one; NOT holds one.
    std::vector<std::shared_ptr<const Ausdruck>> teile;
    Vergleichsart op = Vergleichsart::Gleich;
    Operand a, b;
};

namespace {

using Ausdruck = DatenTabelle::Ausdruck;
using AusdruckPtr = std::shared_ptr<const Ausdruck>;

// Parentheses and NOTs nest at most this deep; the parser, the evaluation
// and the release of a filter each recurse once per level.
constexpr int kHoechstTiefe = 200;

// pos is the index of the token's first character; error messages show it counted from 1.
struct Token {
    enum class Art { Name, Text, Zahl, Auf, Zu, Op, Und, Oder, Nicht, Wahr, Falsch, Minus, Ende };
    Art art = Art::Ende;
    QString text;
    double zahl = 0;
    Vergleichsart op = Vergleichsart::Gleich;
    qsizetype pos = 0;
};

// Grammar: oder := und {OR und}; und := faktor {AND faktor}; faktor := NOT faktor | ( oder ) |
// operand op operand. AND therefore binds tighter than OR. t_ is the single lookahead token and p_
// the index just past it. The constructor reads the first token.
class Parser {
public:
    explicit Parser(const QString& s) : s_(s) { weiter(); }

    // The whole text must be used up, so "[a]=1 [b]=2" fails at the position of [b].
    AusdruckPtr parse()
    {
        AusdruckPtr e = oder();
        if (t_.art != Token::Art::Ende)
            fehler(QStringLiteral("unexpected text"));
        return e;
    }

private:
    [[noreturn]] void fehler(const QString& was) const
    {
        throw DatenTabelleFehler(QStringLiteral("Filter expression '%1': %2 at position %3")
                                     .arg(s_, was)
                                     .arg(t_.pos + 1)
                                     .toStdString());
    }

    // Skips whitespace from p_ and reads one token. At the end of the text it leaves Ende with pos
    // equal to the length and p_ unchanged after that, so calling it again stays at Ende.
    void weiter()
    {
        qsizetype i = p_;
        while (i < s_.size() && s_[i].isSpace())
            ++i;
        t_ = Token{};
        t_.pos = i;
        if (i >= s_.size()) {
            p_ = i;
            return;
        }
        const QChar c = s_[i];
        if (c == u'(') {
            t_.art = Token::Art::Auf;
            p_ = i + 1;
        } else if (c == u')') {
            t_.art = Token::Art::Zu;
            p_ = i + 1;
        } else if (c == u'-') {
            t_.art = Token::Art::Minus;
            p_ = i + 1;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            t_.art = Token::Art::Op;
            // At the end of the text n is a null QChar, which matches none of the two-character
            // operators.
            const QChar n = i + 1 < s_.size() ? s_[i + 1] : QChar();
            p_ = i + 1;
            if (c == u'=') {
                t_.op = Vergleichsart::Gleich;
            } else if (c == u'<' && n == u'>') {
                t_.op = Vergleichsart::Ungleich;
                p_ = i + 2;
            } else if (c == u'<' && n == u'=') {
                t_.op = Vergleichsart::KleinerGleich;
                p_ = i + 2;
            } else if (c == u'>' && n == u'=') {
                t_.op = Vergleichsart::GroesserGleich;
                p_ = i + 2;
            } else {
                // A lone < or > consumes one character; "<>" has already been handled above.
                t_.op = c == u'<' ? Vergleichsart::Kleiner : Vergleichsart::Groesser;
            }
        } else if (c == u'\'') {
            // Inside a literal a doubled quote stands for one quote, so 'it''s' yields it's; p_
            // ends up just past the closing quote.
            QString text;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= s_.size())
                    fehler(QStringLiteral("text literal not closed"));
                if (s_[j] == u'\'') {
                    if (j + 1 < s_.size() && s_[j + 1] == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s_[j++];
            }
            t_.art = Token::Art::Text;
            t_.text = text;
            p_ = j + 1;
        } else if (c == u'[') {
            // A bracketed name may hold any character except ']', spaces included, and there is no
            // escape for ']'.
            const qsizetype e = s_.indexOf(u']', i + 1);
            if (e < 0)
                fehler(QStringLiteral("field name not closed"));
            t_.art = Token::Art::Name;
            t_.text = s_.mid(i + 1, e - i - 1);
            p_ = e + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < s_.size() && s_[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < s_.size() && s_[j].isDigit())
                ++j;
            if (j < s_.size() && s_[j] == u'.') {
                ++j;
                while (j < s_.size() && s_[j].isDigit())
                    ++j;
            }
            // The exponent is only taken when a digit follows, so in "1e" the 'e' is left behind
            // and starts a name token.
            if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-'))
                    ++k;
                if (k < s_.size() && s_[k].isDigit()) {
                    while (k < s_.size() && s_[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            bool ok = false;
            t_.zahl = s_.mid(i, j - i).toDouble(&ok);
            if (!ok)
                fehler(QStringLiteral("number not readable"));
            t_.art = Token::Art::Zahl;
            p_ = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == u'_'))
                ++j;
            const QString w = s_.mid(i, j - i);
            t_.text = w;
            const QString u = w.toUpper();
            if (u == "AND")
                t_.art = Token::Art::Und;
            else if (u == "OR")
                t_.art = Token::Art::Oder;
            else if (u == "NOT")
                t_.art = Token::Art::Nicht;
            else if (u == "TRUE")
                t_.art = Token::Art::Wahr;
            else if (u == "FALSE")
                t_.art = Token::Art::Falsch;
            else
                t_.art = Token::Art::Name;
            p_ = j;
        } else {
            fehler(QStringLiteral("unexpected character '%1'").arg(c));
        }
    }

    // A single part is returned without a wrapper; a chain a OR b OR c becomes one node with three
    // parts.
    AusdruckPtr oder()
    {
        AusdruckPtr l = und();
        if (t_.art != Token::Art::Oder)
            return l;
        auto e = std::make_shared<Ausdruck>();
        e->art = Ausdruck::Art::Oder;
        e->teile.push_back(l);
        while (t_.art == Token::Art::Oder) {
            weiter();
            e->teile.push_back(und());
        }
        return e;
    }

    // Works the same way as oder, one level lower, with faktor as its parts.
    AusdruckPtr und()
    {
        AusdruckPtr l = faktor();
        if (t_.art != Token::Art::Und)
            return l;
        auto e = std::make_shared<Ausdruck>();
        e->art = Ausdruck::Art::Und;
        e->teile.push_back(l);
        while (t_.art == Token::Art::Und) {
            weiter();
            e->teile.push_back(faktor());
        }
        return e;
    }

    // One level deeper for the life of the object.
    struct Ebene {
        // Only NOT and parentheses count toward kHoechstTiefe. AND and OR chains are flattened and
        // do not add depth.
        explicit Ebene(Parser& p) : p_(p)
        {
            if (++p_.tiefe_ > kHoechstTiefe)
                p_.fehler(QStringLiteral("parentheses and NOT nested deeper than %1 levels").arg(kHoechstTiefe));
        }
        ~Ebene() { --p_.tiefe_; }
        Ebene(const Ebene&) = delete;
        Ebene& operator=(const Ebene&) = delete;
        Parser& p_;
    };

    // "NOT NOT [a]=1" uses two levels; NOT applies to a single factor, so "NOT [a]=1 AND [b]=2"
    // negates only the first comparison.
    AusdruckPtr faktor()
    {
        if (t_.art == Token::Art::Nicht) {
            Ebene ebene(*this);
            weiter();
            auto e = std::make_shared<Ausdruck>();
            e->art = Ausdruck::Art::Nicht;
            e->teile.push_back(faktor());
            return e;
        }
        if (t_.art == Token::Art::Auf) {
            Ebene ebene(*this);
            weiter();
            AusdruckPtr e = oder();
            if (t_.art != Token::Art::Zu)
                fehler(QStringLiteral("')' expected"));
            weiter();
            return e;
        }
        // Both sides are operands, so field against field and constant against constant (1=1) are
        // both accepted.
        auto e = std::make_shared<Ausdruck>();
        e->a = operand();
        if (t_.art != Token::Art::Op)
            fehler(QStringLiteral("comparison expected"));
        e->op = t_.op;
        weiter();
        e->b = operand();
        return e;
    }

    // A minus is accepted only before a number literal: "- 5" works because whitespace is skipped,
    // while "-[a]" is rejected.
    Operand operand()
    {
        Operand o;
        switch (t_.art) {
        case Token::Art::Name:
            o.istFeld = true;
            o.feld = t_.text;
            break;
        case Token::Art::Text: o.wert = Variant(t_.text); break;
        case Token::Art::Zahl: o.wert = Variant(t_.zahl); break;
        case Token::Art::Wahr: o.wert = Variant(true); break;
        case Token::Art::Falsch: o.wert = Variant(false); break;
        case Token::Art::Minus:
            weiter();
            if (t_.art != Token::Art::Zahl)
                fehler(QStringLiteral("number expected"));
            o.wert = Variant(-t_.zahl);
            break;
        default: fehler(QStringLiteral("field or value expected"));
        }
        weiter();
        return o;
    }

    // Only a reference to the filter text is kept, so that text must outlive the parser;
    // SetFilter's argument does.
    const QString& s_;
    qsizetype p_ = 0;
    Token t_;
    int tiefe_ = 0;
};

bool alsZahl(const Variant& v, double& d)
{
    if (v.isNumber() || v.kind() == Variant::Kind::Boolean) {
        d = v.toDouble();
        return true;
    }
    if (v.kind() == Variant::Kind::Text) {
        bool ok = false;
        d = v.text().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

// A Null or empty value on either side gives false for every operator, Ungleich included, so NOT
// ([a]=1) is true for a Null a. Two texts compare case-sensitively by QString::compare, so '10' <
// '9'. Any other pair is compared as numbers: text '10' against 9 gives 10 > 9, and text 'abc'
// against a number throws.
bool vergleiche(const Variant& a, Vergleichsart op, const Variant& b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty())
        return false;
    int r = 0;
    if (a.kind() == Variant::Kind::Text && b.kind() == Variant::Kind::Text) {
        r = QString::compare(a.text(), b.text(), Qt::CaseSensitive);
    } else {
        double x = 0, y = 0;
        if (!alsZahl(a, x) || !alsZahl(b, y))
            throw DatenTabelleFehler("Filter expression: values of different types cannot be compared");
        r = x < y ? -1 : (x > y ? 1 : 0);
    }
    switch (op) {
    case Vergleichsart::Gleich: return r == 0;
    case Vergleichsart::Ungleich: return r != 0;
    case Vergleichsart::Kleiner: return r < 0;
    case Vergleichsart::Groesser: return r > 0;
    case Vergleichsart::KleinerGleich: return r <= 0;
    case Vergleichsart::GroesserGleich: return r >= 0;
    }
    return false;
}

} // namespace

namespace {

// The field is looked up by name, case-insensitively, on every call; the returned index points
// into zeile, which holds one value per field.
Variant operandWert(const Operand& o, const DatenTabelle& t, const std::vector<Variant>& zeile)
{
    if (!o.istFeld)
        return o.wert;
    const int i = t.FeldIndex(o.feld);
    if (i < 0)
        throw DatenTabelleFehler(QStringLiteral("Filter expression: field '%1' not found").arg(o.feld).toStdString());
    return zeile[size_t(i)];
}

// AND and OR stop at the first part that decides the result, so an error in a later part only
// throws for rows that reach it. A Nicht node always has exactly one part, as built by faktor.
bool auswerten(const Ausdruck& e, const DatenTabelle& t, const std::vector<Variant>& zeile)
{
    switch (e.art) {
    case Ausdruck::Art::Und:
        for (const AusdruckPtr& teil : e.teile) {
            if (!auswerten(*teil, t, zeile))
                return false;
        }
        return true;
    case Ausdruck::Art::Oder:
        for (const AusdruckPtr& teil : e.teile) {
            if (auswerten(*teil, t, zeile))
                return true;
        }
        return false;
    case Ausdruck::Art::Nicht: return !auswerten(*e.teile.front(), t, zeile);
    case Ausdruck::Art::Vergleich:
        return vergleiche(operandWert(e.a, t, zeile), e.op, operandWert(e.b, t, zeile));
    }
    return false;
}

// Field names of an expression, so that a filter naming an unknown field
// fails also on an empty table.
void pruefeFelder(const Ausdruck& e, const DatenTabelle& t)
{
    // The walk goes through all parts and then both operands; non-comparison nodes keep default
    // operands with istFeld false, so they pass.
    for (const AusdruckPtr& teil : e.teile)
        pruefeFelder(*teil, t);
    for (const Operand* o : {&e.a, &e.b}) {
        if (o->istFeld && t.FeldIndex(o->feld) < 0)
            throw DatenTabelleFehler(
                QStringLiteral("Filter expression: field '%1' not found").arg(o->feld).toStdString());
    }
}

// Null and empty values become Null for every field kind. In a text field, a double is written
// with 15 significant digits, so 0.1+0.2 is stored as "0.3".
Variant umwandeln(const FeldDefinition& f, const Variant& v)
{
    if (v.isEmpty() || v.isNull())
        return Variant::null();
    const auto fehler = [&]() -> Variant {
        throw DatenTabelleFehler(QStringLiteral("Value does not fit field '%1'").arg(f.Name).toStdString());
    };
    switch (WertArtVon(f.Typ)) {
    case WertArt::Text:
        switch (v.kind()) {
        case Variant::Kind::Text: return v;
        case Variant::Kind::Integer: return Variant(QString::number(v.toInt()));
        case Variant::Kind::Double: return Variant(QString::number(v.toDouble(), 'g', 15));
        case Variant::Kind::Boolean: return Variant(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        default: return fehler();
        }
    case WertArt::Ganzzahl: {
        if (v.kind() == Variant::Kind::Integer || v.kind() == Variant::Kind::Boolean)
            return Variant(v.toInt());
        // Everything else is rounded half away from zero: 2.5 becomes 3, -2.5 becomes -3, and the
        // text "7.4" becomes 7; infinities and NaN are rejected.
        double d = 0;
        if (!alsZahl(v, d) || !std::isfinite(d))
            return fehler();
        return Variant(std::int64_t(std::llround(d)));
    }
    case WertArt::Zahl: {
        double d = 0;
        if (!alsZahl(v, d))
            return fehler();
        return Variant(d);
    }
    // Text "true" or "false" in any case is taken as is; other values go through alsZahl, so "0"
    // gives false, "2" gives true and "yes" is rejected.
    case WertArt::Wahrheitswert: {
        if (v.kind() == Variant::Kind::Text) {
            const QString t = v.text().trimmed();
            if (t.compare("true", Qt::CaseInsensitive) == 0)
                return Variant(true);
            if (t.compare("false", Qt::CaseInsensitive) == 0)
                return Variant(false);
        }
        double d = 0;
        if (!alsZahl(v, d))
            return fehler();
        return Variant(d != 0.0);
    }
    case WertArt::Bytes:
        if (v.kind() == Variant::Kind::Bytes)
            return v;
        if (v.kind() == Variant::Kind::Text)
            return Variant(v.text().toUtf8());
        return fehler();
    }
    return fehler();
}

} // namespace

DatenTabelle::DatenTabelle() = default;
DatenTabelle::~DatenTabelle() = default;
DatenTabelle::DatenTabelle(DatenTabelle&&) noexcept = default;
DatenTabelle& DatenTabelle::operator=(DatenTabelle&&) noexcept = default;

// Names are checked for being non-empty and for case-insensitive uniqueness before any member
// changes, so a failure leaves the table as it was. On success rows, view and cursor are cleared,
// while the filter text and switch stay.
void DatenTabelle::SetzeFelder(std::vector<FeldDefinition> felder)
{
    for (size_t i = 0; i < felder.size(); ++i) {
        if (felder[i].Name.isEmpty())
            throw DatenTabelleFehler("A field of the table has no name");
        for (size_t j = 0; j < i; ++j) {
            if (felder[j].Name.compare(felder[i].Name, Qt::CaseInsensitive) == 0)
                throw DatenTabelleFehler(
                    QStringLiteral("The table has two fields named '%1'").arg(felder[i].Name).toStdString());
        }
    }
    felder_ = std::move(felder);
    zeilen_.clear();
    sicht_.clear();
    pos_ = 0;
}

// Linear, case-insensitive search for the first match; returns -1 when no field has that name.
int DatenTabelle::FeldIndex(const QString& name) const
{
    for (size_t i = 0; i < felder_.size(); ++i) {
        if (felder_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Every value is converted before anything is stored, so a failed conversion leaves the table
// unchanged. The filter runs on the converted row before the push, so an evaluation error adds
// nothing either. The row always goes into zeilen_, but into the view only if it passes; the
// cursor does not move.
void DatenTabelle::AppendRecord(const std::vector<Variant>& werte)
{
    if (werte.size() != felder_.size())
        throw DatenTabelleFehler(QStringLiteral("A row needs %1 values, not %2")
                                     .arg(felder_.size())
                                     .arg(werte.size())
                                     .toStdString());
    std::vector<Variant> zeile;
    zeile.reserve(werte.size());
    for (size_t i = 0; i < werte.size(); ++i)
        zeile.push_back(umwandeln(felder_[i], werte[i]));
    const bool passt = !filtered_ || !filter_ || auswerten(*filter_, *this, zeile);
    zeilen_.push_back(std::move(zeile));
    if (passt)
        sicht_.push_back(int(zeilen_.size() - 1));
}

// Fields, rows, view and cursor are cleared; the filter text and the filter switch stay as they
// are.
void DatenTabelle::Close()
{
    felder_.clear();
    zeilen_.clear();
    sicht_.clear();
    pos_ = 0;
}

// When Active() holds, the field names are checked first, so an unknown field fails even when
// there are no rows to evaluate. The view is rebuilt from scratch and the cursor goes back to its
// first row.
void DatenTabelle::sichtAufbauen()
{
    std::vector<int> neu;
    if (filtered_ && filter_) {
        if (Active())
            pruefeFelder(*filter_, *this);
        for (size_t i = 0; i < zeilen_.size(); ++i) {
            if (auswerten(*filter_, *this, zeilen_[i]))
                neu.push_back(int(i));
        }
    } else {
        neu.resize(zeilen_.size());
        for (size_t i = 0; i < zeilen_.size(); ++i)
            neu[i] = int(i);
    }
    sicht_ = std::move(neu);
    pos_ = 0;
}

// A blank or whitespace-only text clears the filter. A parse error throws before any member
// changes. If the rebuild throws, the old text and tree are put back and the view is rebuilt with
// them before the error is passed on.
void DatenTabelle::SetFilter(const QString& filter)
{
    std::shared_ptr<const Ausdruck> neu;
    if (!filter.trimmed().isEmpty())
        neu = Parser(filter).parse();
    QString alterText = filterText_;
    auto alt = filter_;
    filterText_ = filter;
    filter_ = neu;
    try {
        sichtAufbauen();
    } catch (...) {
        filterText_ = alterText;
        filter_ = alt;
        sichtAufbauen();
        throw;
    }
}

// If the rebuild with the new switch throws, the old switch is put back, the view rebuilt and the
// error passed on.
void DatenTabelle::SetFiltered(bool filtered)
{
    const bool alt = filtered_;
    filtered_ = filtered;
    try {
        sichtAufbauen();
    } catch (...) {
        filtered_ = alt;
        sichtAufbauen();
        throw;
    }
}

void DatenTabelle::First()
{
    pos_ = 0;
}

// Next stops at sicht_.size(), which Eof reports; more calls keep the cursor there.
void DatenTabelle::Next()
{
    if (pos_ < sicht_.size())
        ++pos_;
}

bool DatenTabelle::Eof() const
{
    return pos_ >= sicht_.size();
}

// pos_ indexes the view; sicht_ maps it to the row in zeilen_.
Variant DatenTabelle::FieldValue(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DatenTabelleFehler(QStringLiteral("Field %1 not found").arg(index).toStdString());
    if (Eof())
        throw DatenTabelleFehler("No current record");
    return zeilen_[size_t(sicht_[pos_])][size_t(index)];
}

Variant DatenTabelle::FieldValue(const QString& name) const
{
    const int i = FeldIndex(name);
    if (i < 0)
        throw DatenTabelleFehler(QStringLiteral("Field '%1' not found").arg(name).toStdString());
    return FieldValue(i);
}

// Finds the first match in view order and moves the cursor there; on no match the cursor stays.
// Matching uses vergleiche, so Null never matches, text '5' matches the number 5, and mismatched
// kinds throw.
bool DatenTabelle::Locate(const QString& feld, const Variant& wert)
{
    const int i = FeldIndex(feld);
    if (i < 0)
        throw DatenTabelleFehler(QStringLiteral("Field '%1' not found").arg(feld).toStdString());
    for (size_t k = 0; k < sicht_.size(); ++k) {
        if (vergleiche(zeilen_[size_t(sicht_[k])][size_t(i)], Vergleichsart::Gleich, wert)) {
            pos_ = k;
            return true;
        }
    }
    return false;
}

bool DatenTabelle::Locate(const QString& felder, const std::vector<Variant>& werte)
{
    // Names are separated by ';' and trimmed, as in "Name; Ort" with two values. An empty string
    // gives one empty name, which no field has, so it throws.
    const QStringList namen = felder.split(u';');
    if (size_t(namen.size()) != werte.size())
        throw DatenTabelleFehler(
            QStringLiteral("Locate: %1 fields, %2 values").arg(namen.size()).arg(werte.size()).toStdString());
    std::vector<int> spalten;
    for (const QString& n : namen) {
        const int i = FeldIndex(n.trimmed());
        if (i < 0)
            throw DatenTabelleFehler(QStringLiteral("Field '%1' not found").arg(n).toStdString());
        spalten.push_back(i);
    }
    for (size_t k = 0; k < sicht_.size(); ++k) {
        const auto& zeile = zeilen_[size_t(sicht_[k])];
        bool alle = true;
        // The comparison of a row stops at its first column that is not equal.
        for (size_t s = 0; s < spalten.size() && alle; ++s)
            alle = vergleiche(zeile[size_t(spalten[s])], Vergleichsart::Gleich, werte[s]);
        if (alle) {
            pos_ = k;
            return true;
        }
    }
    return false;
}

} // namespace platform
