#include "fluids/medien/bibliothek.h"

#include "fluids/medien/intern.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medium_lib.h"
#include "platform/dynlib.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace medien {

namespace {

struct Bibliothek {
    std::optional<QString> ordner; // found (possibly empty) once
    QString suffix = QStringLiteral(".*");
    platform::DynLib lib;
    fluids::LibFunktionen funktionen;
};

Bibliothek& bib()
{
    static Bibliothek b;
    return b;
}

// The first symbolic link to a folder in `ordner` whose name begins with
// `anfang` (compared without regard to case), as the folder it points to.
QString ersterOrdnerLink(const QString& ordner, const QString& anfang)
{
    if (ordner.isEmpty())
        return {};
    const QFileInfoList eintraege =
        QDir(ordner).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
    for (const QFileInfo& fi : eintraege) {
        if (!fi.isSymLink() || !fi.fileName().startsWith(anfang, Qt::CaseInsensitive))
            continue;
        const QFileInfo ziel(fi.canonicalFilePath());
        if (!fi.canonicalFilePath().isEmpty() && ziel.isDir())
            return ziel.absoluteFilePath();
    }
    return {};
}

bool nachladen(fluids::MedConstData& d)
{
    return LoadMediumDll(d).isEmpty() && fluids::GeladeneLibFunktionen();
}

} // namespace

namespace intern {
void BibliothekVergessen()
{
    fluids::SetzeLibFunktionen(nullptr);
    Bibliothek& b = bib();
    b.lib.unload();
    b.funktionen = {};
    b.ordner.reset();
    b.suffix = QStringLiteral(".*");
}
} // namespace intern

QString FindLibraryFolder()
{
    Bibliothek& b = bib();
    if (!b.ordner || b.ordner->isEmpty()) {
        const MedienOrdner o = AktuelleMedienOrdner();
        QString ordner = ersterOrdnerLink(DateiOhneFall(o.programm, QStringLiteral("db/MediaData")), {});
        if (ordner.isEmpty())
            ordner = ersterOrdnerLink(DateiOhneFall(o.vorlagen, QStringLiteral("MediaData")), QStringLiteral("e"));
        b.ordner = ordner;
    }
    return *b.ordner;
}

QString LibrarySuffix()
{
    return bib().suffix;
}

void ListLibraryMedia(MediumListe& liste)
{
    const QString ordner = FindLibraryFolder();
    if (ordner.isEmpty())
        return;
    Bibliothek& b = bib();
    b.suffix = QStringLiteral(".*");
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : dateien) {
        const QString datei = fi.fileName();
        const qsizetype punkt = datei.lastIndexOf(u'.');
        if (punkt <= 0 || !datei.mid(punkt).startsWith(QStringLiteral(".so"), Qt::CaseInsensitive))
            continue;
        QString name = datei.left(punkt);
        if (name.endsWith(u's')) {
            b.suffix = QStringLiteral("s.*");
            name.chop(1);
        }
        if (name == u"aga" || name == u"1-buten")
            continue;
        liste.Add(name, kBibliothekNummer);
    }
}

QString LoadMediumDll(fluids::MedConstData& d)
{
    fluids::SetzeLibNachlader(&nachladen);
    const QString ordner = FindLibraryFolder();
    if (ordner.isEmpty())
        return QStringLiteral("no fluid-property library folder");
    const QString name = QString::fromStdString(d.Name);
    if (!IstReinerDateiname(name))
        return QStringLiteral("\"%1\" is no medium file name").arg(name);

    // The first file named name + suffix, the suffix's "*" standing for any
    // extension.
    Bibliothek& b = bib();
    const QString stamm = name + b.suffix.chopped(1); // "name." or "names."
    QString datei;
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : dateien) {
        if (fi.fileName().startsWith(stamm)) {
            datei = fi.absoluteFilePath();
            break;
        }
    }
    if (datei.isEmpty())
        return {};

    fluids::SetzeLibFunktionen(nullptr);
    b.funktionen = {};
    if (!b.lib.load(datei.toStdString()))
        return datei + QStringLiteral(": ") + QString::fromStdString(b.lib.error());

    void* adressen[14] = {};
    for (int i = 0; i < 14; ++i) {
        adressen[i] = b.lib.symbol(fluids::kLibExporte[i].name);
        if (!adressen[i] && fluids::kLibExporte[i].erforderlich) {
            b.lib.unload();
            return datei + QStringLiteral(": missing export ") + QLatin1StringView(fluids::kLibExporte[i].name);
        }
    }
    fluids::LibFunktionen& f = b.funktionen;
    f.PCRIT = reinterpret_cast<fluids::LibFunktion1>(adressen[0]);
    f.TCRIT = reinterpret_cast<fluids::LibFunktion1>(adressen[1]);
    f.DCRIT = reinterpret_cast<fluids::LibFunktion1>(adressen[2]);
    f.DVOT = adressen[3];
    f.DLOT = adressen[4];
    f.PSATOT = reinterpret_cast<fluids::LibFunktion1>(adressen[5]);
    f.TSATOP = reinterpret_cast<fluids::LibFunktion1>(adressen[6]);
    f.VISOTP = reinterpret_cast<fluids::LibFunktion2>(adressen[7]);
    f.HOTP = reinterpret_cast<fluids::LibFunktion2>(adressen[8]);
    f.WOTP = reinterpret_cast<fluids::LibFunktion2>(adressen[9]);
    f.DOTP = reinterpret_cast<fluids::LibFunktion2>(adressen[10]);
    f.POTD = adressen[11];
    f.CPOTP = reinterpret_cast<fluids::LibFunktion2>(adressen[12]);
    f.CVOTP = reinterpret_cast<fluids::LibFunktion2>(adressen[13]);
    fluids::SetzeLibFunktionen(&f, d.Name);
    if (!fluids::LibKonstantenSetzen(d, f)) {
        fluids::SetzeLibFunktionen(nullptr);
        b.lib.unload();
        return datei + QStringLiteral(": the library gives no critical constants");
    }
    return {};
}

} // namespace medien
