#include "platform/inifile.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <cstdint>

namespace platform {

namespace {

// Case folding keeps the length, so names of different lengths differ
// without a look at their characters.
bool sameName(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// A view of `s` without the blanks and tabs around it.
QStringView ohneRandLeerSicht(QStringView s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (e > a && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.sliced(a, e - a);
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

// Line breaks inside a name or value would split the entry on disk.
QString oneLine(const QString& s)
{
    if (!s.contains(u'\r') && !s.contains(u'\n'))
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

void IniFile::SetText(const QString& text)
{
    prelude_.clear();
    sections_.clear();
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString lead = line.trimmed();
        if (lead.startsWith(u'[')) {
            const qsizetype close = lead.indexOf(u']');
            if (close > 0) {
                // A lone CR inside a name would make it one that no lookup
                // can name (lookups turn line breaks into blanks).
                sections_.push_back(Section{oneLine(lead.mid(1, close - 1)), {}});
                continue;
            }
        }
        Line l;
        const qsizetype eq = line.indexOf(u'=');
        if (!sections_.empty() && eq >= 0 && !lead.startsWith(u';')) {
            l.isEntry = true;
            l.key = oneLine(line.left(eq));
            l.value = line.mid(eq + 1);
        } else {
            l.value = line;
        }
        (sections_.empty() ? prelude_ : sections_.back().lines).push_back(std::move(l));
    }
}

QString IniFile::Text() const
{
    QString out;
    auto put = [&out](const Line& l) {
        if (l.isEntry)
            out += l.key + u'=' + l.value;
        else
            out += l.value;
        out += QLatin1String("\r\n");
    };
    for (const Line& l : prelude_)
        put(l);
    for (const Section& s : sections_) {
        out += u'[' + s.name + QLatin1String("]\r\n");
        for (const Line& l : s.lines)
            put(l);
    }
    return out;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const QString einzeilig = oneLine(name);
    const QStringView n = trimBlanks_ ? ohneRandLeerSicht(einzeilig) : QStringView(einzeilig);
    for (const Section& s : sections_) {
        if (sameName(trimBlanks_ ? ohneRandLeerSicht(s.name) : QStringView(s.name), n))
            return &s;
    }
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    return const_cast<Section*>(static_cast<const IniFile*>(this)->findSection(name));
}

const IniFile::Line* IniFile::findEntry(const Section& s, const QString& key) const
{
    const QString einzeilig = oneLine(key);
    const QStringView k = trimBlanks_ ? ohneRandLeerSicht(einzeilig) : QStringView(einzeilig);
    for (const Line& l : s.lines) {
        if (l.isEntry && sameName(trimBlanks_ ? ohneRandLeerSicht(l.key) : QStringView(l.key), k))
            return &l;
    }
    return nullptr;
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
    const Section* s = findSection(section);
    if (!s)
        return defaultValue;
    const Line* l = findEntry(*s, key);
    if (!l)
        return defaultValue;
    return trimBlanks_ ? ohneRandLeer(oneLine(l->value)) : l->value;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        std::vector<Line>& tail = sections_.empty() ? prelude_ : sections_.back().lines;
        const bool empty = prelude_.empty() && sections_.empty();
        if (!empty && (tail.empty() || tail.back().isEntry || !isBlank(tail.back().value)))
            tail.push_back(Line{});
        sections_.push_back(Section{oneLine(section), {}});
        s = &sections_.back();
    }
    if (Line* l = const_cast<Line*>(findEntry(*s, key))) {
        l->value = oneLine(value);
    } else {
        // After the last entry or comment, before the blank lines that
        // separate the section from the next.
        std::size_t at = s->lines.size();
        while (at > 0 && !s->lines[at - 1].isEntry && isBlank(s->lines[at - 1].value))
            --at;
        s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                        Line{true, oneLine(key), oneLine(value)});
    }
    changed();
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
            if (l.isEntry && firstOfName(seen, l.key))
                keys.append(l.key);
        }
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Section& s : sections_) {
        if (firstOfName(seen, s.name))
            names.append(s.name);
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
    return !ReadSection(section).isEmpty();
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
    if (sections_.size() != before)
        changed();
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
            changed();
            return;
        }
    }
}

} // namespace platform
