#include "positions/enefile.h"

#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/vierzeichen.h"

#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace positions {

namespace {

// "%s cannot be written: %s"
constexpr int kTextNichtGeschrieben = 1313;

// A line break inside a name or value would split the line and could add
// keys of its own: it is written as a blank (CR LF as one), as the INI class
// does. Writes at most text.size() characters from `ziel` on and returns
// the end; `alle` gathers the bits of every character written.
char16_t* einzeilig(char16_t* ziel, QStringView text, std::uint64_t& alle)
{
    const char16_t* p = text.utf16();
    const char16_t* const ende = p + text.size();
    // The common case, ASCII without control characters, four units a
    // step; from the first word that is not, unit by unit, breaks becoming
    // blanks.
    for (; ende - p >= 4; p += 4, ziel += 4) {
        const std::uint64_t w = platform::vierzeichen::fourUnits(p);
        if (!platform::vierzeichen::druckbaresAscii(w))
            break;
        std::memcpy(ziel, &w, sizeof w);
    }
    for (; p < ende; ++p) {
        if (*p == u'\r' || *p == u'\n') {
            *ziel++ = u' ';
            if (*p == u'\r' && p + 1 < ende && p[1] == u'\n')
                ++p;
        } else {
            alle |= *p;
            *ziel++ = *p;
        }
    }
    return ziel;
}

// Whether the Windows code page holds every character (a surrogate never).
bool darstellbar(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && platform::unicodeToCp1252(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace

TEneFile::TEneFile(const QString& fileName) : IniFile(fileName, OhneLaden{})
{
    // Room for a whole position (some 5000 characters) at once: the text
    // then grows without being copied again line by line.
    zeilen_ = std::make_unique_for_overwrite<char16_t[]>(platz_ = 8192);
}

std::size_t TEneFile::abschnitt(QStringView name)
{
    // While every section was named without a line break, each keeps the
    // name it was asked for and no two are equal: the one written last is
    // the one when it matches (lines come in runs of one section), to the
    // letter mostly.
    if (letzter_ < abschnitte_.size() && !umbrochen_) {
        const QString& n = abschnitte_[letzter_].name;
        if ((n.size() == name.size()
             && std::equal(name.begin(), name.end(), n.cbegin()))
            || platform::IniFile::SameName(n, name))
            return letzter_;
    }
    for (letzter_ = 0; letzter_ < abschnitte_.size(); ++letzter_)
        if (platform::IniFile::SameName(abschnitte_[letzter_].name, name))
            return letzter_;
    QString gespeichert(name.size(), Qt::Uninitialized);
    char16_t* anfang = reinterpret_cast<char16_t*>(gespeichert.data());
    std::uint64_t alle = 0;
    gespeichert.truncate(einzeilig(anfang, name, alle) - anfang);
    umbrochen_ = umbrochen_ || gespeichert != name;
    abschnitte_.push_back({gespeichert});
    return letzter_;
}

void TEneFile::Zeile(QStringView section, QStringView ident, QStringView value)
{
    anhaengen(abschnitt(section), ident, value);
}

void TEneFile::Zeile(const char* section, QStringView ident, QStringView value)
{
    // The section written last, when the name is its very letters; any
    // other the long way.
    if (letzter_ < abschnitte_.size() && !umbrochen_) {
        const QString& n = abschnitte_[letzter_].name;
        const char16_t* z = reinterpret_cast<const char16_t*>(n.constData());
        const char16_t* const e = z + n.size();
        const char* c = section;
        while (z < e && *c && char16_t(static_cast<unsigned char>(*c)) == *z) {
            ++z;
            ++c;
        }
        if (z == e && !*c) {
            anhaengen(letzter_, ident, value);
            return;
        }
    }
    const QString name = QString::fromLatin1(section);
    Zeile(QStringView(name), ident, value);
}

void TEneFile::anhaengen(std::size_t a, QStringView ident, QStringView value)
{
    // "ident=value" and its CR LF written in place: room for the longest
    // line, then what was written counted.
    const std::size_t anfang = belegt_;
    const std::size_t hoechstens = anfang + std::size_t(ident.size() + value.size()) + 3;
    if (hoechstens > platz_) {
        platz_ = std::max(hoechstens, 2 * platz_);
        auto neu = std::make_unique_for_overwrite<char16_t[]>(platz_);
        std::copy(zeilen_.get(), zeilen_.get() + belegt_, neu.get());
        zeilen_ = std::move(neu);
    }
    char16_t* const daten = zeilen_.get();
    char16_t* const beginn = daten + anfang;
    std::uint64_t alle = 0;
    char16_t* p = einzeilig(beginn, ident, alle);
    *p++ = u'=';
    p = einzeilig(p, value, alle);
    const QStringView geschrieben(beginn, p - beginn);
    *p++ = u'\r';
    *p++ = u'\n';
    belegt_ = std::size_t(p - daten);
    const std::size_t ende = belegt_;
    if (!laeufe_.empty() && laeufe_.back().abschnitt == a) {
        laeufe_.back().ende = ende;
    } else {
        laeufe_.push_back({a, anfang, ende});
        Abschnitt& ab = abschnitte_[a];
        (ab.letzter == kKeiner ? ab.erster : laeufe_[ab.letzter].naechster) = laeufe_.size() - 1;
        ab.letzter = laeufe_.size() - 1;
    }
    // ASCII always is (the words copied whole are).
    if ((alle & platform::vierzeichen::kNotAscii) && !darstellbar(geschrieben)) {
        QString feld = abschnitte_[a].name;
        feld += u'\\';
        feld += ident;
        nichtDarstellbar_ << feld;
    }
}

void TEneFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Zeile(section, ident, value);
}

void TEneFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    // The digits as QString::number writes them, without a string of their
    // own.
    char16_t ziffern[12];
    char16_t* ende = ziffern + 12;
    char16_t* p = ende;
    unsigned betrag = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--p = char16_t(u'0' + betrag % 10);
        betrag /= 10;
    } while (betrag != 0);
    if (value < 0)
        *--p = u'-';
    Zeile(section, ident, QStringView(p, ende - p));
}

void TEneFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    if (section == QLatin1String("preferences_additional")) {
        Rohtext = ident;
        return;
    }
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TEneFile::ReadString(const QString&, const QString&, const QString& defaultValue) const
{
    return defaultValue;
}

int TEneFile::ReadInteger(const QString&, const QString&, int defaultValue) const
{
    return defaultValue;
}

bool TEneFile::ReadBool(const QString&, const QString&, bool defaultValue) const
{
    return defaultValue;
}

QString TEneFile::Inhalt() const
{
    qsizetype laenge = qsizetype(belegt_) + (Rohtext.isEmpty() ? 0 : Rohtext.size() + 4);
    for (const Abschnitt& a : abschnitte_)
        laenge += a.name.size() + 4;
    QString text;
    text.reserve(laenge);
    for (const Abschnitt& a : abschnitte_) {
        text += u'[';
        text += a.name;
        text += QLatin1String("]\r\n");
        for (std::size_t l = a.erster; l != kKeiner; l = laeufe_[l].naechster)
            text += QStringView(zeilen_.get() + laeufe_[l].anfang, qsizetype(laeufe_[l].ende - laeufe_[l].anfang));
    }
    if (!Rohtext.isEmpty()) {
        // One empty line, then the raw text with every kind of line break
        // made CR LF.
        QString roh = Rohtext;
        roh.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        roh.replace(u'\r', u'\n');
        if (roh.endsWith(u'\n'))
            roh.chop(1);
        text += QLatin1String("\r\n");
        for (const QString& z : roh.split(u'\n'))
            text += z + QLatin1String("\r\n");
    }
    return text;
}

QString SchreibfehlerText(const QString& datei, const QString& grund)
{
    // "%s cannot be written: %s". The reason is the system's, which speaks
    // the interface's language too.
    QString muster = fields::DbSprachText(kTextNichtGeschrieben);
    if (muster.isEmpty())
        muster = QStringLiteral("%s cannot be written: %s");
    // A text without the places still names the file and the reason.
    if (!muster.contains(QLatin1String("%s")))
        return datei + QLatin1Char('\n') + muster + QLatin1Char(' ') + grund;
    return fields::MitArgumenten(muster, {datei, grund});
}

void TEneFile::Commit()
{
    QSaveFile datei(FileName());
    // One write of the whole text: a buffer of the file's own would only
    // copy it once more.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || datei.write(platform::toCp1252(Inhalt())) < 0 || !datei.commit())
        throw platform::IniFileError(SchreibfehlerText(FileName(), datei.errorString()).toStdString());
}

QStringList TEneFile::NichtDarstellbar() const
{
    return nichtDarstellbar_;
}

QStringList TEneFile::Abschnitte() const
{
    QStringList namen;
    namen.reserve(qsizetype(abschnitte_.size()));
    for (const Abschnitt& a : abschnitte_)
        namen << a.name;
    return namen;
}

QStringList TEneFile::Schluessel(QStringView section) const
{
    QStringList idents;
    for (const Abschnitt& a : abschnitte_) {
        if (!platform::IniFile::SameName(a.name, section))
            continue;
        for (std::size_t l = a.erster; l != kKeiner; l = laeufe_[l].naechster) {
            // The run's lines, each "ident=value" and its CR LF.
            const QStringView lauf(zeilen_.get() + laeufe_[l].anfang, qsizetype(laeufe_[l].ende - laeufe_[l].anfang));
            for (qsizetype anfang = 0; anfang < lauf.size();) {
                const qsizetype ende = lauf.indexOf(u'\n', anfang) + 1;
                idents << lauf.mid(anfang, lauf.indexOf(u'=', anfang) - anfang).toString();
                anfang = ende;
            }
        }
    }
    return idents;
}

} // namespace positions
