/*
 * Picks the program's language code for a fresh installation from the system language, and puts
 * loaded language tables into the message dialogs and the invalid-number message.
 */
#include "shell/sprachstart.h"

#include "fields/numtext.h"
#include "platform/dialogs.h"
#include "sprache/sprache_tabellen.h"

namespace shell {

QString SprachcodeDesSystems(QLocale::Language language)
{
    // Several system languages share a code: Arabic gets "fr", Catalan gets "sp", Greek gets "de",
    // and the group led by English gets "e1".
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
    case QLocale::Korean: return QStringLiteral("e1");
    // Every other language (Norwegian, Portuguese, Romanian, Russian,
    // Croatian, Slovak, Albanian, Swedish among them) starts in German.
    default: return QStringLiteral("de");
    }
}

void SpracheAnwenden(const sprache::SprachTabellen& t)
{
    platform::setDialogTexts(t.Dialoge);
    // An empty message in the tables keeps the text already set rather than blanking it.
    if (!t.Meldungen.MeldungFalscheZahl.isEmpty())
        fields::MeldungFalscheZahl = t.Meldungen.MeldungFalscheZahl;
}

} // namespace shell
