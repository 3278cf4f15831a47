#include "positions/enefile.h"

#include "platform/cp1252.h"

#include <QSaveFile>

namespace positions {

namespace {

// A line break inside a name or value would split the line and could add
// keys of its own: it is written as a blank, as the INI class does.
QString einzeilig(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

bool darstellbar(const QString& text)
{
    for (char32_t c : text.toUcs4())
        if (platform::unicodeToCp1252(c) < 0)
            return false;
    return true;
}

} // namespace

TEneFile::TEneFile(const QString& fileName) : IniFile(fileName, OhneLaden{}) {}

TEneFile::Abschnitt& TEneFile::abschnitt(const QString& name)
{
    for (Abschnitt& a : abschnitte_)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return a;
    abschnitte_.push_back({einzeilig(name), {}});
    return abschnitte_.back();
}

void TEneFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QString zeile = einzeilig(ident) + u'=' + einzeilig(value);
    Abschnitt& a = abschnitt(section);
    if (!darstellbar(zeile))
        nichtDarstellbar_ << a.name + u'\\' + ident;
    a.zeilen << zeile;
}

void TEneFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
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
    QStringList zeilen;
    for (const Abschnitt& a : abschnitte_) {
        zeilen << u'[' + a.name + u']';
        zeilen << a.zeilen;
    }
    QString text;
    for (const QString& z : zeilen)
        text += z + QLatin1String("\r\n");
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

void TEneFile::Commit()
{
    QSaveFile datei(FileName());
    if (!datei.open(QIODevice::WriteOnly) || datei.write(platform::toCp1252(Inhalt())) < 0 || !datei.commit())
        throw platform::IniFileError(
            QStringLiteral("Unable to write %1: %2").arg(FileName(), datei.errorString()).toStdString());
}

QStringList TEneFile::NichtDarstellbar() const
{
    return nichtDarstellbar_;
}

} // namespace positions
