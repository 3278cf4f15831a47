#pragma once
// A language file of the build loaded beside the installed one, its
// language and message texts installed as the program's
// (`fields::DbSprachText`, `fields::DbMeldungsText`).

#include "fields/referenzdb.h"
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

} // namespace testsupport
