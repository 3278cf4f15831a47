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
inline std::unique_ptr<shell::SprachTabellen> SprachtexteLaden(const QString& datei,
                                                               shell::SprachListenZiele* listen = nullptr)
{
    platform::ScriptedAnswerer keineBoxen;
    auto tabellen = std::make_unique<shell::SprachTabellen>();
    if (tabellen->LoadLanguageFile(QStringLiteral(TARVIK_BIN_DIR "/spr"), datei, listen))
        return nullptr;
    const shell::SprachTabellen* t = tabellen.get();
    fields::SetzeDbTextQuellen([t](int n) { return t->text(n); }, [t](int n) { return t->MeldungsTexte[n]; },
                               [] { return QStringLiteral("en"); });
    return tabellen;
}

// The text groups of `t` installed as the program installs a language's;
// `t` must outlive the texts. `version` stands as the program's version.
inline void TextgruppenInstallieren(const shell::SprachTabellen& t, const QString& version = {})
{
    const shell::SprachTabellen* s = &t;
    auto gruppe = [s](shell::TextGruppe shell::SprachTabellen::*g) { return [s, g](int n) { return (s->*g)[n]; }; };
    fields::Textgruppen g;
    g.Datenblatt = gruppe(&shell::SprachTabellen::DatenblattTexte);
    g.Ergebnis = gruppe(&shell::SprachTabellen::ErgebnisTexte);
    g.Auswahl = gruppe(&shell::SprachTabellen::AuswahlTexte);
    g.Meldung = gruppe(&shell::SprachTabellen::MeldungsTexte);
    g.Info = gruppe(&shell::SprachTabellen::InfoTexte);
    g.Druck = gruppe(&shell::SprachTabellen::DruckTexte);
    g.DruckDialog = gruppe(&shell::SprachTabellen::DruckDialogTexte);
    g.BlattDruck = gruppe(&shell::SprachTabellen::BlattDruckTexte);
    g.Flashing = gruppe(&shell::SprachTabellen::FlashingTexte);
    g.Sprache = [s](int n) { return s->text(n); };
    g.Version = version;
    g.Zeichensatz = s->Charset;
    fields::SetzeTextgruppen(std::move(g));
}

} // namespace testsupport
