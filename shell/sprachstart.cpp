#include "shell/sprachstart.h"

#include "fields/numtext.h"
#include "platform/settings.h"
#include "platform/dialogs.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"

#include <QDir>

namespace shell {

QStringList SprachcodesImOrdner(const QString& folder)
{
    QStringList codes;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.spr")}, QDir::Files, QDir::NoSort);
    for (const QString& name : names) {
        // "Tarv2" + two characters + ".spr", the prefix compared with case.
        if (name.size() == 11 && name.startsWith(QLatin1String("Tarv2")) && name.endsWith(QLatin1String(".spr"),
                                                                                      Qt::CaseInsensitive))
            codes << name.mid(5, 2);
    }
    return codes;
}

QString SprachcodeDesSystems(QLocale::Language language)
{
    switch (language) {
    case QLocale::Arabic:
    case QLocale::French: return QStringLiteral("fr");
    case QLocale::Catalan:
    case QLocale::Spanish: return QStringLiteral("sp");
    case QLocale::German:
    case QLocale::Greek: return QStringLiteral("de");
    case QLocale::Hungarian: return QStringLiteral("un");
    case QLocale::Dutch: return QStringLiteral("nl");
    case QLocale::Polish: return QStringLiteral("pl");
    case QLocale::English:
    case QLocale::Bulgarian:
    case QLocale::Chinese:
    case QLocale::Czech:
    case QLocale::Danish:
    case QLocale::Finnish:
    case QLocale::Hebrew:
    case QLocale::Icelandic:
    case QLocale::Italian:
    case QLocale::Japanese:
    case QLocale::Korean:
    case QLocale::NorwegianBokmal:
    case QLocale::Portuguese:
    case QLocale::Romanian:
    case QLocale::Russian:
    case QLocale::Croatian:
    case QLocale::Slovak:
    case QLocale::Albanian:
    case QLocale::Swedish: return QStringLiteral("e1");
    default: return QStringLiteral("de");
    }
}

void SpracheAnwenden(const SprachTabellen& t)
{
    platform::setDialogTexts(t.Dialoge);
    if (!t.Meldungen.MeldungFalscheZahl.isEmpty())
        fields::MeldungFalscheZahl = t.Meldungen.MeldungFalscheZahl;
}

bool SpracheBeimStartLaden(SprachTabellen& tabellen, const QString& folder, QLocale::Language systemSprache)
{
    QString code = fields::ReadSettingString(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"), QString());
    if (code.isEmpty())
        code = SprachcodeDesSystems(systemSprache);

    const QString datei = languageFileNameOfCode(code, SprachcodesImOrdner(folder));
    if (datei.isEmpty()) {
        // The setting names a language that has no file here; the name is
        // shown, never opened.
        const QString name = QStringLiteral("TARV2") + code.left(2).toUpper() + QStringLiteral(".SPR");
        platform::messageDlg(QStringLiteral("Sprachdatei (") + name + QStringLiteral(") nicht gefunden! Language-File (") +
                                 name + QStringLiteral(") not found!"),
                             platform::MsgKind::Error, platform::mbOK);
        return false;
    }
    if (tabellen.LoadLanguageFile(folder, datei))
        return false;
    SpracheAnwenden(tabellen);
    tabellen.Sprachcode = code;
    try {
        fields::WriteSettingString(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"), code);
    } catch (const fields::SettingsWriteError& e) {
        platform::messageDlg(QString::fromUtf8(e.what()), platform::MsgKind::Error, platform::mbOK);
    }
    return true;
}

} // namespace shell
