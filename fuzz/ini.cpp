#include "fuzz/ziele.h"

#include "platform/cp1252.h"
#include "platform/inifile.h"

namespace tarvikfuzz {

int fuzzIni(const std::uint8_t* data, std::size_t size)
{
    using platform::IniFile;
    IniFile ini;
    ini.SetText(platform::fromCp1252(QByteArrayView(data, qsizetype(size))));
    const QStringList sections = ini.ReadSections();
    for (const QString& s : sections) {
        const QStringList keys = ini.ReadSection(s);
        const QStringList values = ini.ReadSectionValues(s);
        pruefe(keys.size() == values.size(), "one value per key");
        pruefe(ini.SectionExists(s) == !keys.isEmpty(), "a section exists when it has keys");
        for (const QString& k : keys) {
            pruefe(ini.ValueExists(s, k), "a listed key exists");
            const QString v = ini.ReadString(s, k, QStringLiteral("\u0001"));
            pruefe(values.contains(k + u'=' + v), "listed value is the value read");
            int n = 0;
            (void)IniFile::ParseInteger(v, n);
            (void)ini.ReadBool(s, k, false);
        }
    }

    // What is saved reads back to itself.
    const QString text = ini.Text();
    IniFile again;
    again.SetText(text);
    pruefe(again.Text() == text, "saved text parses to itself");
    pruefe(again.ReadSections() == sections, "sections survive a save");

    // A write under names taken from the input reads back, line breaks as
    // blanks.
    const QString s = sections.isEmpty() ? QStringLiteral("neu") : sections.front();
    const QStringList keys = ini.ReadSection(s);
    const QString k = keys.isEmpty() ? QStringLiteral("k\r\n") : keys.back();
    QString wert = text.left(40);
    ini.WriteString(s, k, wert);
    wert.replace(u'\r', u' ');
    wert.replace(u'\n', u' ');
    pruefe(ini.ReadString(s, k, QString()) == wert, "a written value reads back");
    ini.DeleteKey(s, k);
    ini.EraseSection(s);
    pruefe(!ini.SectionExists(s), "an erased section is gone");
    return 0;
}

} // namespace tarvikfuzz
