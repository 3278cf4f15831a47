#include "valves/rechenumgebung.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediennamen.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_listen.h"
#include "sprache/sprache_tabellen.h"
#include "valves/drucktemp.h"
#include "valves/quelbolibrary.h"

#include <exception>
#include <memory>

namespace valves {

namespace {

// The language a windowless run loaded: its texts stay reachable through
// the text sources for the rest of the run, as the main window's do.
struct Laufsprache {
    sprache::SprachTabellen tabellen;
    positions::ProgrammListen listen;
};

std::unique_ptr<Laufsprache>& laufsprache()
{
    static std::unique_ptr<Laufsprache> sprache;
    return sprache;
}

// As the main window loads the language it is set to: the file, then the
// program's texts, list texts and medium names from it.
QString spracheLaden(const QString& sprOrdner, const QString& code)
{
    auto neu = std::make_unique<Laufsprache>();
    fields::Optionen().Sprache = code;
    neu->listen.ladeSprache = code;
    const bool fehler = neu->tabellen.LoadLanguageFile(sprOrdner, QStringLiteral("Tarv2") + code + QStringLiteral(".spr"),
                                                       &neu->listen);
    neu->listen.ladeSprache.clear();
    if (fehler)
        return QStringLiteral("the language file of \"") + code + QStringLiteral("\" could not be loaded from ") +
               sprOrdner;
    neu->tabellen.Sprachcode = code;
    laufsprache() = std::move(neu);
    sprache::SprachTabellen* t = &laufsprache()->tabellen;
    fields::SetzeDbTextQuellen([t](int n) { return t->text(n); }, [t](int n) { return t->MeldungsTexte[n]; },
                               [] { return fields::Optionen().Sprache; });
    medien::LoadMediumNames(code);
    laufsprache()->listen.bindMediumList();
    return {};
}

} // namespace

void ReferenzdatenOeffnen(const QString& sprOrdner, sprache::SprachTabellen* sprache, sprache::SprachListenZiele* listen,
                          OffeneDatenbank offene, const Fehlermelder& melden)
{
    fields::BuildUnitTables();
    if (!fields::Referenzdatenbank || offene == OffeneDatenbank::Ersetzen) {
        try {
            if (!fields::DAOEngine)
                fields::ZugriffDAOStart();
            fields::DatenbankOeffnen(sprOrdner + QStringLiteral("/db1.mdb"));
        } catch (const std::exception& e) {
            melden(QString::fromUtf8(e.what()));
        }
    }
    fields::FeldPropLaden();
    fields::NIdentsLaden();
    if (!sprache || !listen)
        return;
    // The unit lists were built after the language was read: their
    // characters are the built-in ones again.
    sprache->Ersatzzeichen = QStringLiteral("\u00b0\u00b2\u00b3");
    try {
        sprache::LoadListsFromLanguage(sprache->SprachTexte, *sprache, *listen);
    } catch (const std::exception&) {
        melden(QStringLiteral("Error in File: ") + sprache->SprachTexte.value(1));
    }
    listen->bindMediumList();
}

QString RechenumgebungOeffnen(const QString& programmordner, const QString& sprache, const QString& vorlagenordner)
{
    QString fehler;
    if (!QuelboLibrary::instance().load(programmordner, &fehler))
        return fehler.isEmpty() ? QStringLiteral("calculation library not loaded") : fehler;
    const QString spr = programmordner + QStringLiteral("/spr");
    medien::SetzeMedienOrdner({programmordner, vorlagenordner, spr});
    if (!sprache.isEmpty()) {
        fehler = spracheLaden(spr, sprache);
        if (!fehler.isEmpty())
            return fehler;
    }
    Laufsprache* s = sprache.isEmpty() ? nullptr : laufsprache().get();
    ReferenzdatenOeffnen(spr, s ? &s->tabellen : nullptr, s ? &s->listen : nullptr, OffeneDatenbank::Behalten,
                         [&fehler](const QString& text) {
                             if (fehler.isEmpty())
                                 fehler = text;
                         });
    if (!fields::Referenzdatenbank && fehler.isEmpty())
        fehler = QStringLiteral("no reference database in ") + spr;
    // The ratings of the body materials, before any position opens.
    LadeDruckTempTabellen(programmordner);
    return fehler;
}

} // namespace valves
