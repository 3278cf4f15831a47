// Writes the template of the project table, an empty protab table in the
// layout the program creates, as <out folder>/protab.vbf. It runs the
// program's own statement through the program's own dBase engine, so the
// template and a table made without one never differ.
//
//   buildprotabvorlage <out folder>

#include "platform/dao.h"
#include "valves/dbfexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: buildprotabvorlage <out folder>\n");
        return 2;
    }
    const QString aus = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir arbeit;
    if (!arbeit.isValid() || !QDir().mkpath(aus)) {
        std::fprintf(stderr, "buildprotabvorlage: no folder to write in\n");
        return 1;
    }
    try {
        auto engine = platform::CreateDefaultEngine();
        auto db = engine->OpenDatabase(QString(), false, false, QStringLiteral("dBase IV;DATABASE=") + arbeit.path());
        db->Execute(valves::ProtabTabelleAnlegenSql(), platform::DAOEmptyParam);
        db->Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "buildprotabvorlage: %s\n", e.what());
        return 1;
    }
    const QString ziel = QDir(aus).filePath(QStringLiteral("protab.vbf"));
    QFile::remove(ziel);
    if (!QFile::copy(arbeit.filePath(QStringLiteral("protab.dbf")), ziel)) {
        std::fprintf(stderr, "buildprotabvorlage: cannot write %s\n", qPrintable(ziel));
        return 1;
    }
    return 0;
}
