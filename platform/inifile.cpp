#include "platform/inifile.h"

#include "platform/cp1252.h"
#include "platform/vierzeichen.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Names are mostly ASCII and compared and hashed four units a word; the
// hash packs units one by one into the same lanes where a word cannot be
// folded at once.
using vierzeichen::fourUnits;
using vierzeichen::kLanes;
using vierzeichen::kNotAscii;

// Folds the letters A-Z of a word whose lanes are all below 0x80.
std::uint64_t foldAscii(std::uint64_t w)
{
    const std::uint64_t abA = (w + 0x3F * kLanes) & (0x80 * kLanes); // lane >= 'A'
    const std::uint64_t abZ1 = (w + 0x25 * kLanes) & (0x80 * kLanes); // lane > 'Z'
    return w | ((abA & ~abZ1) >> 2);
}

// Case folding keeps the length, so names of different lengths differ
// without a look at their characters. ASCII letters fold to their lower
// case; from the first other pair of different characters on, Qt's
// comparison decides.
bool sameName(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const std::uint64_t u = fourUnits(x + i);
        const std::uint64_t v = fourUnits(y + i);
        if (u == v)
            continue;
        if ((u | v) & kNotAscii)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (foldAscii(u) != foldAscii(v))
            return false;
    }
    for (; i < n; ++i) {
        char16_t c = x[i];
        char16_t d = y[i];
        if (c == d)
            continue;
        if (c >= 0x80 || d >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (c >= u'A' && c <= u'Z')
            c += 0x20;
        if (d >= u'A' && d <= u'Z')
            d += 0x20;
        if (c != d)
            return false;
    }
    return true;
}

// Equal to the letter: four units a step, without a call for names of a
// few letters.
bool sameText(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        if (fourUnits(x + i) != fourUnits(y + i))
            return false;
    for (; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}


// The hash the name indexes file a name under: over the name without the
// blanks around it, each UTF-16 unit folded as the case-insensitive
// comparison folds it (a low surrogate together with its high one; its low
// 16 bits count), so that names that compare equal, with or without those
// blanks, hash equal. Line breaks count as the blanks that names are stored
// with (see oneLine), so a name asked for hashes as its stored form;
// `lineBreak` tells whether it held one. The folded units are taken four to
// a word; a word of ASCII without control characters is folded at once.
std::uint32_t nameHash(QStringView name, bool* lineBreak = nullptr)
{
    const char16_t* a = name.utf16();
    const char16_t* e = a + name.size();
    bool umbruch = false;
    auto rand = [&umbruch](char16_t c) {
        if (c == u'\r' || c == u'\n') {
            umbruch = true;
            return true;
        }
        return c == u' ' || c == u'\t';
    };
    while (a < e && *a <= u' ' && rand(*a))
        ++a;
    while (e > a && e[-1] <= u' ' && rand(e[-1]))
        --e;

    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ std::uint64_t(e - a);
    auto mix = [&h](std::uint64_t w) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    const char16_t* p = a;
    for (; e - p >= 4; p += 4) {
        const std::uint64_t w = fourUnits(p);
        if (!vierzeichen::druckbaresAscii(w))
            break;
        mix(foldAscii(w));
    }
    if (p < e && e - p < 4) {
        // The last units as the low lanes of a word, the others zero: put
        // together in registers (a copy of a few bytes read back as a
        // word would wait for the copy to reach memory).
        std::uint64_t w = 0;
        switch (e - p) {
        case 3: w |= std::uint64_t(p[2]) << 32; [[fallthrough]];
        case 2: w |= std::uint64_t(p[1]) << 16; [[fallthrough]];
        default: w |= std::uint64_t(p[0]);
        }
        const std::uint64_t lanes = ~std::uint64_t(0) >> (16 * (4 - (e - p)));
        if (!(w & kNotAscii) && ((w + 0x60 * kLanes) & (0x80 * kLanes) & lanes) == (0x80 * kLanes & lanes)) {
            mix(foldAscii(w));
            p = e;
        }
    }
    std::uint64_t w = 0;
    int lane = 0;
    for (char16_t last = p > a ? p[-1] : 0; p < e; ++p) {
        char16_t c = *p;
        char32_t folded;
        if (c < 0x80) {
            if (c == u'\r' || c == u'\n') {
                umbruch = true;
                c = u' ';
            }
            folded = c >= u'A' && c <= u'Z' ? char32_t(c + 0x20) : char32_t(c);
        } else if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(last)) {
            folded = QChar::toCaseFolded(QChar::surrogateToUcs4(last, c));
        } else {
            folded = QChar::toCaseFolded(char32_t(c));
        }
        last = *p;
        w |= std::uint64_t(folded & 0xFFFF) << (16 * lane);
        if (++lane == 4) {
            mix(w);
            w = 0;
            lane = 0;
        }
    }
    if (lane != 0)
        mix(w);
    if (lineBreak)
        *lineBreak = umbruch;
    h *= 0xC4CEB9FE1A85EC53ull;
    return std::uint32_t(h >> 32);
}

// Blanks and tabs around a name or value, as the Windows profile reader
// drops them.
QString ohneRandLeer(const QString& s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (e > a && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return a == 0 && e == s.size() ? s : s.mid(a, e - a);
}

bool hasLineBreak(QStringView s)
{
    for (const QChar c : s)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

// Line breaks inside a name or value would split the entry on disk.
QString oneLine(const QString& s)
{
    if (!hasLineBreak(s))
        return s;
    QString out = s;
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

bool isBlank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// True the first time a name is seen (without regard to case); a set keeps
// long sections from taking quadratic time.
bool firstOfName(QSet<QString>& seen, const QString& name)
{
    const qsizetype before = seen.size();
    seen.insert(name.toCaseFolded());
    return seen.size() != before;
}

} // namespace

QStringView ohneRandLeerSicht(QStringView s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (e > a && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.sliced(a, e - a);
}

IniFile::IniFile() = default;

IniFile::IniFile(const QString& fileName, Mode mode)
    : fileName_(fileName), mode_(mode)
{
    load();
}

IniFile::IniFile(const QString& fileName, OhneLaden) : fileName_(fileName), mode_(Mode::Buffered) {}

IniFile::~IniFile() = default;

void IniFile::load()
{
    if (fileName_.isEmpty())
        return;
    QFile file(fileName_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        loadError_ = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        loadError_ = file.errorString();
        return;
    }
    SetText(fromCp1252(bytes));
}

namespace {

// Blanks as QChar::isSpace has them, the ASCII ones without a call.
bool leer(char16_t c)
{
    return c < 0x80 ? (c == u' ' || (c >= u'\t' && c <= u'\r')) : QChar::isSpace(c);
}

// Marks the lanes of `w` that hold `c` (and perhaps lanes above a marked
// one, the subtraction's borrow): a lane holds `c` exactly when it is 0
// after the XOR, so a word without marks holds no `c`.
std::uint64_t lanesGleich(std::uint64_t w, char16_t c)
{
    const std::uint64_t x = w ^ (std::uint64_t(c) * kLanes);
    return (x - kLanes) & ~x & (0x8000 * kLanes);
}

// The first LF in [p, e), or e, and how many CRs come before it: four
// units a word, since most of a line is its value. From the first word
// with an LF or CR in it (a line's CR LF mostly), unit by unit.
const char16_t* zeilenende(const char16_t* p, const char16_t* e, int& crs)
{
    for (; e - p >= 4; p += 4) {
        const std::uint64_t w = fourUnits(p);
        if (lanesGleich(w, u'\n') | lanesGleich(w, u'\r'))
            break;
    }
    for (; p < e && *p != u'\n'; ++p)
        crs += *p == u'\r';
    return p;
}

// What one line of a text read is: where it starts and ends (without its
// CR LF), where its first '=' stands, and whether it is a section header.
struct Zeilenstueck {
    qsizetype anfang = 0, ende = 0;
    qsizetype eq = -1;   // where the line's first '=' stands, or -1
    qsizetype name = -1; // a section header: where its name starts, else -1
    qsizetype namensende = 0;
    bool kommentar = false; // the first character apart from white space is ';'
    bool umbruch = false;   // an entry's value holds a CR
    bool keyUmbruch = false; // an entry's key holds a CR
};

// The lines of a text: one walk over its characters (lines are short, and
// a search call per line costs more than the line).
void zerlegen(const char16_t* z, qsizetype n, std::vector<Zeilenstueck>& stuecke)
{
    const char16_t* const e = z + n;
    for (const char16_t* p = z; p < e;) {
        Zeilenstueck st;
        st.anfang = p - z;
        // What the line holds apart from white space starts at `lead` (LF
        // is white space too, but ends the line).
        int keyCrs = 0;
        const char16_t* lead = p;
        for (; lead < e && *lead != u'\n' && leer(*lead); ++lead)
            keyCrs += *lead == u'\r';
        // The first '=' or LF: four units a step while none of them, nor a
        // CR, is among them.
        const char16_t* q = lead;
        for (; e - q >= 4; q += 4) {
            const std::uint64_t w = fourUnits(q);
            if (lanesGleich(w, u'=') | lanesGleich(w, u'\n') | lanesGleich(w, u'\r'))
                break;
        }
        for (; q < e && *q != u'\n' && *q != u'='; ++q)
            keyCrs += *q == u'\r';
        st.keyUmbruch = keyCrs > 0;
        int crs = 0;
        if (q < e && *q == u'=') {
            st.eq = q - z;
            q = zeilenende(q + 1, e, crs);
        }
        const char16_t* ende = q;
        if (ende > p && ende[-1] == u'\r') {
            --ende;
            --crs;
        }
        st.umbruch = crs > 0;
        st.ende = ende - z;
        if (lead < ende) {
            if (*lead == u'[') {
                const char16_t* close = std::find(lead + 1, ende, u']');
                if (close != ende) {
                    st.name = lead + 1 - z;
                    st.namensende = close - z;
                }
            } else if (*lead == u';')
                st.kommentar = true;
        }
        stuecke.push_back(st);
        p = q + 1;
    }
}

} // namespace

void IniFile::SetText(const QString& text)
{
    prelude_.clear();
    sections_.clear();
    // Names and raw lines read point into the text instead of taking a
    // string each (see Line); the object holds the text (shares it, as Qt
    // strings are shared) for as long as they do.
    text_ = text;
    const char16_t* const z = reinterpret_cast<const char16_t*>(text_.constData());
    const qsizetype n = text_.size();
    auto sicht = [z](qsizetype anfang, qsizetype ende) {
        return QString::fromRawData(reinterpret_cast<const QChar*>(z + anfang), ende - anfang);
    };

    // Lines are the pieces between LFs, an empty last piece (the text ends
    // with its line end) none. They are cut first, so that each section
    // gets its room at once; the pieces' list is kept for the next text.
    thread_local std::vector<Zeilenstueck> stuecke;
    stuecke.clear();
    zerlegen(z, n, stuecke);
    std::size_t abschnitte = 0;
    for (const Zeilenstueck& st : stuecke)
        abschnitte += st.name >= 0;
    sections_.reserve(abschnitte);

    std::size_t i = 0;
    for (; i < stuecke.size() && stuecke[i].name < 0; ++i)
        prelude_.push_back(Line{false, false, false, QString(), sicht(stuecke[i].anfang, stuecke[i].ende)});
    while (i < stuecke.size()) {
        const Zeilenstueck& kopf = stuecke[i++];
        std::size_t bis = i;
        while (bis < stuecke.size() && stuecke[bis].name < 0)
            ++bis;
        // A lone CR inside a name would make it one that no lookup can
        // name (lookups turn line breaks into blanks).
        const QStringView name(z + kopf.name, kopf.namensende - kopf.name);
        Section& s = sections_.emplace_back(Section{hasLineBreak(name) ? oneLine(name.toString())
                                                                       : sicht(kopf.name, kopf.namensende),
                                                    {}, {}, false, Hint(std::size_t(-1))});
        s.lines.reserve(bis - i);
        s.keys.reserve(bis - i);
        for (; i < bis; ++i) {
            const Zeilenstueck& st = stuecke[i];
            if (st.eq < 0 || st.kommentar) {
                s.lines.push_back(Line{false, false, false, QString(), sicht(st.anfang, st.ende)});
                continue;
            }
            const QStringView key(z + st.anfang, st.eq - st.anfang);
            s.lines.push_back(Line{true, false, st.umbruch,
                                   st.keyUmbruch ? oneLine(key.toString()) : sicht(st.anfang, st.eq),
                                   sicht(st.eq + 1, st.ende)});
            indexKey(s, s.lines.size() - 1);
        }
    }
    indexSections();
    // A long text's pieces are not kept.
    if (stuecke.capacity() > 4096)
        std::vector<Zeilenstueck>().swap(stuecke);
}

template <class Same>
std::ptrdiff_t IniFile::NameIndex::add(std::uint32_t hash, std::size_t place, Same same)
{
    if ((count_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::ptrdiff_t erste = -1;
    std::size_t i = hash & mask;
    for (; slots_[i].place != 0; i = (i + 1) & mask) {
        if (erste < 0 && slots_[i].hash == hash && same(slots_[i].place - 1))
            erste = std::ptrdiff_t(slots_[i].place - 1);
    }
    slots_[i] = Slot{hash, std::uint32_t(place + 1)};
    ++count_;
    return erste;
}

template <class Same>
std::ptrdiff_t IniFile::NameIndex::find(std::uint32_t hash, Same same) const
{
    if (slots_.empty())
        return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].place != 0; i = (i + 1) & mask) {
        if (slots_[i].hash == hash && same(slots_[i].place - 1))
            return std::ptrdiff_t(slots_[i].place - 1);
    }
    return -1;
}

void IniFile::NameIndex::add(std::uint32_t hash, std::size_t place)
{
    add(hash, place, [](std::size_t) { return false; });
}

void IniFile::NameIndex::reserve(std::size_t count)
{
    if (count_ != 0)
        return;
    std::size_t size = 8;
    while (size < count * 2)
        size *= 2;
    if (size > slots_.size())
        slots_.assign(size, Slot{});
}

void IniFile::NameIndex::grow()
{
    std::vector<Slot> alt;
    alt.reserve(count_);
    for (const Slot& s : slots_)
        if (s.place != 0)
            alt.push_back(s);
    // Added again in file order, so that the first of equal names stays
    // first on its probe.
    std::sort(alt.begin(), alt.end(), [](const Slot& a, const Slot& b) { return a.place < b.place; });
    slots_.assign(std::max<std::size_t>(8, slots_.size() * 2), Slot{});
    count_ = 0;
    for (const Slot& s : alt)
        add(s.hash, s.place - 1);
}

namespace {

// Files place `at` in `index` under the hash of `name(at)`: it is unique
// unless a name filed before equals it with the blanks around left out,
// which then is not unique either.
template <class Index, class Name, class Unique>
void file(Index& index, std::size_t at, Name name, Unique unique)
{
    // The hash drops the blanks around by itself (a name stored has no line
    // break); the name without them is only needed for an equal hash.
    const QStringView roh = name(at);
    const std::ptrdiff_t gleich = index.add(nameHash(roh), at, [&](std::size_t frueher) {
        return sameName(ohneRandLeerSicht(name(frueher)), ohneRandLeerSicht(roh));
    });
    unique(at) = gleich < 0;
    if (gleich >= 0)
        unique(std::size_t(gleich)) = false;
}

} // namespace

void IniFile::indexKey(Section& s, std::size_t line)
{
    file(
        s.keys, line, [&s](std::size_t at) -> const QString& { return s.lines[at].key; },
        [&s](std::size_t at) -> bool& { return s.lines[at].unique; });
}

void IniFile::indexKeys(Section& s)
{
    s.keys.clear();
    s.keys.reserve(std::size_t(std::count_if(s.lines.begin(), s.lines.end(), [](const Line& l) { return l.isEntry; })));
    for (std::size_t i = 0; i < s.lines.size(); ++i)
        if (s.lines[i].isEntry)
            indexKey(s, i);
}

void IniFile::indexSection(std::size_t section)
{
    file(
        sectionIndex_, section, [this](std::size_t at) -> const QString& { return sections_[at].name; },
        [this](std::size_t at) -> bool& { return sections_[at].unique; });
}

void IniFile::indexSections()
{
    sectionIndex_.clear();
    sectionIndex_.reserve(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i)
        indexSection(i);
}

QString IniFile::Text() const
{
    qsizetype laenge = 0;
    auto miss = [&laenge](const Line& l) { laenge += (l.isEntry ? l.key.size() + 1 : 0) + l.value.size() + 2; };
    for (const Line& l : prelude_)
        miss(l);
    for (const Section& s : sections_) {
        laenge += s.name.size() + 4;
        for (const Line& l : s.lines)
            miss(l);
    }
    QString out;
    out.reserve(laenge);
    auto put = [&out](const Line& l) {
        if (l.isEntry) {
            out += l.key;
            out += u'=';
        }
        out += l.value;
        out += QLatin1String("\r\n");
    };
    for (const Line& l : prelude_)
        put(l);
    for (const Section& s : sections_) {
        out += u'[';
        out += s.name;
        out += QLatin1String("]\r\n");
        for (const Line& l : s.lines)
            put(l);
    }
    return out;
}

const IniFile::Section* IniFile::findSection(QStringView name) const
{
    const std::size_t vorher = lastSection_.get();
    if (vorher < sections_.size() && sections_[vorher].unique && sameText(sections_[vorher].name, name))
        return &sections_[vorher];
    bool umbruch = false;
    const std::uint32_t hash = nameHash(name, &umbruch);
    const QString einzeilig = umbruch ? oneLine(name.toString()) : QString();
    const QStringView ganz = umbruch ? QStringView(einzeilig) : QStringView(name);
    const QStringView n = trimBlanks_ ? ohneRandLeerSicht(ganz) : ganz;
    const std::ptrdiff_t i = sectionIndex_.find(hash, [&](std::size_t at) {
        const QString& s = sections_[at].name;
        return sameName(trimBlanks_ ? ohneRandLeerSicht(s) : QStringView(s), n);
    });
    if (i < 0)
        return nullptr;
    lastSection_.set(std::size_t(i));
    return &sections_[std::size_t(i)];
}

IniFile::Section* IniFile::findSection(QStringView name)
{
    return const_cast<Section*>(static_cast<const IniFile*>(this)->findSection(name));
}

const IniFile::Line* IniFile::findEntry(const Section& s, QStringView key) const
{
    // Mostly the entry after the one found last.
    const std::size_t naechste = s.lastEntry.get() + 1;
    if (naechste < s.lines.size()) {
        const Line& l = s.lines[naechste];
        if (l.isEntry && l.unique && sameText(l.key, key)) {
            s.lastEntry.set(naechste);
            return &l;
        }
    }
    bool umbruch = false;
    const std::uint32_t hash = nameHash(key, &umbruch);
    const QString einzeilig = umbruch ? oneLine(key.toString()) : QString();
    const QStringView ganz = umbruch ? QStringView(einzeilig) : QStringView(key);
    const QStringView k = trimBlanks_ ? ohneRandLeerSicht(ganz) : ganz;
    const std::ptrdiff_t i = s.keys.find(hash, [&](std::size_t at) {
        const QString& name = s.lines[at].key;
        return sameName(trimBlanks_ ? ohneRandLeerSicht(name) : QStringView(name), k);
    });
    if (i < 0)
        return nullptr;
    s.lastEntry.set(std::size_t(i));
    return &s.lines[std::size_t(i)];
}

void IniFile::changed()
{
    if (mode_ == Mode::WriteThrough)
        UpdateFile();
}

void IniFile::UpdateFile()
{
    if (fileName_.isEmpty())
        return;
    if (!loadError_.isEmpty()) {
        // Saving would replace content that was never read.
        throw IniFileError(QStringLiteral("Unable to write to %1: it could not be read (%2)")
                               .arg(fileName_, loadError_)
                               .toStdString());
    }
    QSaveFile file(fileName_);
    // A folder that allows no new files still lets an existing file be
    // rewritten in place, as the Windows profile functions do.
    file.setDirectWriteFallback(true);
    const QByteArray bytes = toCp1252(Text());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw IniFileError(QStringLiteral("Unable to write to %1: %2")
                               .arg(fileName_, file.errorString())
                               .toStdString());
    }
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return ReadStringDirect(section, key, defaultValue);
}

QString IniFile::ReadStringDirect(QStringView section, QStringView key, const QString& defaultValue) const
{
    QString wert = PeekString(section, key, defaultValue);
    if (inText(wert))
        wert = QString(wert.constData(), wert.size());
    return wert;
}

QString IniFile::PeekString(QStringView section, QStringView key, const QString& defaultValue) const
{
    const Section* s = findSection(section);
    if (!s)
        return defaultValue;
    const Line* l = findEntry(*s, key);
    if (!l)
        return defaultValue;
    return trimBlanks_ ? ohneRandLeer(l->umbruch ? oneLine(l->value) : l->value) : l->value;
}

bool IniFile::inText(const QString& s) const
{
    const auto p = reinterpret_cast<std::uintptr_t>(s.constData());
    const auto anfang = reinterpret_cast<std::uintptr_t>(text_.constData());
    return p >= anfang && p <= anfang + std::uintptr_t(text_.size()) * sizeof(QChar);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        std::vector<Line>& tail = sections_.empty() ? prelude_ : sections_.back().lines;
        const bool empty = prelude_.empty() && sections_.empty();
        if (!empty && (tail.empty() || tail.back().isEntry || !isBlank(tail.back().value)))
            tail.push_back(Line{});
        sections_.push_back(Section{oneLine(section), {}, {}, false, Hint(std::size_t(-1))});
        indexSection(sections_.size() - 1);
        s = &sections_.back();
    }
    if (Line* l = const_cast<Line*>(findEntry(*s, key))) {
        l->value = oneLine(value);
        l->umbruch = false;
    } else {
        // After the last entry or comment, before the blank lines that
        // separate the section from the next. Only lines that are no
        // entries move, so the index of the entries stays as it is.
        std::size_t at = s->lines.size();
        while (at > 0 && !s->lines[at - 1].isEntry && isBlank(s->lines[at - 1].value))
            --at;
        s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                        Line{true, false, false, oneLine(key), oneLine(value)});
        indexKey(*s, at);
    }
    changed();
}

bool IniFile::SameName(QStringView a, QStringView b)
{
    return sameName(a, b);
}

bool IniFile::ParseInteger(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;
    std::uint64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFull)
            return false;
    }
    if (hex) {
        // Hexadecimal covers the full 32 bits: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(v);
        value = static_cast<int>(negative ? 0u - bits : bits);
        return true;
    }
    if (v > (negative ? 2147483648ull : 2147483647ull))
        return false;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
    return true;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value = 0;
    return ParseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    QSet<QString> seen;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            // A string of its own: the name may point into the text.
            if (l.isEntry && firstOfName(seen, l.key))
                keys.append(QString(l.key.constData(), l.key.size()));
        }
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Section& s : sections_) {
        // A string of its own: the name may point into the text.
        if (firstOfName(seen, s.name))
            names.append(QString(s.name.constData(), s.name.size()));
    }
    return names;
}

QStringList IniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    QSet<QString> seen;
    if (const Section* s = findSection(section)) {
        // Straight from the lines: each key once, with the first value, as
        // a read gives it.
        for (const Line& l : s->lines) {
            if (l.isEntry && firstOfName(seen, l.key))
                out.append(l.key + u'=' + l.value);
        }
    }
    return out;
}

bool IniFile::SectionExists(const QString& section) const
{
    const Section* s = findSection(section);
    return s && std::any_of(s->lines.begin(), s->lines.end(), [](const Line& l) { return l.isEntry; });
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && findEntry(*s, key);
}

void IniFile::EraseSection(const QString& section)
{
    const QString n = oneLine(section);
    const auto before = sections_.size();
    std::erase_if(sections_, [&n](const Section& s) { return sameName(s.name, n); });
    if (sections_.size() != before) {
        indexSections();
        changed();
    }
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    const QString k = oneLine(key);
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (it->isEntry && sameName(it->key, k)) {
            s->lines.erase(it);
            indexKeys(*s);
            changed();
            return;
        }
    }
}

} // namespace platform
