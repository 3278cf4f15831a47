#include "fluids/medien/medienordner.h"

#include "fields/datenmodul.h"
#include "fields/referenzdb.h"
#include "platform/settings.h"
#include "fluids/medien/intern.h"
#include "platform/dateisuche.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>

namespace medien {

namespace {
std::optional<MedienOrdner> gesetzt;
}

MedienOrdner AktuelleMedienOrdner()
{
    if (gesetzt)
        return *gesetzt;
    MedienOrdner o;
    o.programm = fields::DatenModul ? fields::DatenModul->Programmordner() : QCoreApplication::applicationDirPath();
    o.vorlagen = platform::ReadSettingString(QStringLiteral("Verzeichnisse"), QStringLiteral("Vorlagen-Verzeichnis"), {});
    o.sprache = o.programm + QStringLiteral("/spr");
    return o;
}

void SetzeMedienOrdner(const MedienOrdner& ordner)
{
    gesetzt = ordner;
    intern::DatenbankVergessen();
    intern::BibliothekVergessen();
}

QString DateiOhneFall(const QString& basis, const QString& relativ)
{
    if (basis.isEmpty())
        return {};
    QString pfad = basis;
    const QStringList teile = QString(relativ).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        pfad = platform::findEntryNoCase(pfad, teil, QDir::AllEntries | QDir::Hidden | QDir::System);
        if (pfad.isEmpty())
            return {};
    }
    return pfad;
}

bool IstReinerDateiname(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.');
}

namespace intern {

QString Text(int nummer, const QString& arg)
{
    const QString vorlage = fields::DbSprachText(nummer);
    QString ergebnis;
    ergebnis.reserve(vorlage.size() + arg.size());
    bool eingesetzt = false;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage[i] == u'%' && i + 1 < vorlage.size()) {
            const QChar n = vorlage[i + 1];
            if (n == u'%') {
                ergebnis += u'%';
                ++i;
                continue;
            }
            if (n == u's' && !eingesetzt) {
                ergebnis += arg;
                eingesetzt = true;
                ++i;
                continue;
            }
        }
        ergebnis += vorlage[i];
    }
    return ergebnis;
}

} // namespace intern

} // namespace medien
