#pragma once
// A language file of the build loaded beside the installed one, its
// language and message texts installed as the program's
// (`fields::DbSprachText`, `fields::DbMeldungsText`).

#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "sprache/sprache_tabellen.h"

#include <memory>

namespace testsupport {

// The loaded tables, which the installed texts read: keep them while the
// texts are in use. Null when the file did not load. `listen` receives the
// code-list texts.
inline std::unique_ptr<sprache::SprachTabellen> SprachtexteLaden(const QString& datei,
                                                               sprache::SprachListenZiele* listen = nullptr)
{
    platform::ScriptedAnswerer keineBoxen;
    auto tabellen = std::make_unique<sprache::SprachTabellen>();
    if (tabellen->LoadLanguageFile(QStringLiteral(TARVIK_BIN_DIR "/spr"), datei, listen))
        return nullptr;
    const sprache::SprachTabellen* t = tabellen.get();
    fields::SetzeDbTextQuellen([t](int n) { return t->text(n); }, [t](int n) { return t->MeldungsTexte[n]; },
                               [] { return QStringLiteral("en"); });
    return tabellen;
}

// The text groups of `t` installed as the program installs a language's;
// `t` must outlive the texts. `version` stands as the program's version.
inline void TextgruppenInstallieren(const sprache::SprachTabellen& t, const QString& version = {})
{
    const sprache::SprachTabellen* s = &t;
    auto gruppe = [s](sprache::TextGruppe sprache::SprachTabellen::*g) { return [s, g](int n) { return (s->*g)[n]; }; };
    fields::Textgruppen g;
    g.Datenblatt = gruppe(&sprache::SprachTabellen::DatenblattTexte);
    g.Ergebnis = gruppe(&sprache::SprachTabellen::ErgebnisTexte);
    g.Auswahl = gruppe(&sprache::SprachTabellen::AuswahlTexte);
    g.Meldung = gruppe(&sprache::SprachTabellen::MeldungsTexte);
    g.Info = gruppe(&sprache::SprachTabellen::InfoTexte);
    g.Druck = gruppe(&sprache::SprachTabellen::DruckTexte);
    g.DruckDialog = gruppe(&sprache::SprachTabellen::DruckDialogTexte);
    g.BlattDruck = gruppe(&sprache::SprachTabellen::BlattDruckTexte);
    g.Flashing = gruppe(&sprache::SprachTabellen::FlashingTexte);
    g.Sprache = [s](int n) { return s->text(n); };
    g.Version = version;
    g.Zeichensatz = s->Charset;
    fields::SetzeTextgruppen(std::move(g));
}

} // namespace testsupport
