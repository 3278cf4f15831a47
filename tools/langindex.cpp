// Build tool for the language files.
//   langindex pack <plain file> <compressed file>
//       writes the language file in the compressed form the program ships,
//       through the program's own reader and writer;
//   langindex index <folder> <index.md>
//       writes the reviewer's index of Tarv2e1.spr and Tarv2de.spr.

#include "sprache/sprache.h"
#include "sprache/sprache_index.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: langindex pack <plain> <compressed> | langindex index <folder> <index.md>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString a = QString::fromLocal8Bit(argv[2]);
    const QString b = QString::fromLocal8Bit(argv[3]);
    try {
        if (mode == QLatin1String("pack")) {
            QStringList lines;
            sprache::SprachDateiLaden(lines, a);
            if (lines.isEmpty() || lines[0] != QLatin1String(sprache::kSprachVersion)) {
                std::fprintf(stderr, "langindex: %s is not a language file\n", argv[2]);
                return 1;
            }
            sprache::SprachDateiSpeichern(lines, b);
            return 0;
        }
        if (mode == QLatin1String("index")) {
            QStringList en, de;
            sprache::SprachDateiLaden(en, QDir(a).filePath(QStringLiteral("Tarv2e1.spr")));
            sprache::SprachDateiLaden(de, QDir(a).filePath(QStringLiteral("Tarv2de.spr")));
            QFile f(b);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                std::fprintf(stderr, "langindex: cannot write %s\n", argv[3]);
                return 1;
            }
            f.write(sprache::buildLanguageIndex(en, de).toUtf8());
            return 0;
        }
    } catch (const sprache::SprachDateiFehler& e) {
        std::fprintf(stderr, "langindex: %s\n", e.what());
        return 1;
    }
    return usage();
}
