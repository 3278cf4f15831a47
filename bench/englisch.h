#pragma once
// The English language file of the build (its bin folder) loaded as the
// program loads it, its texts installed where the layers below the windows
// read them: what a benchmark over project tables needs to show and convert
// cells as a user reads them.

#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace benchsupport {

inline bool EnglischLaden(std::unique_ptr<sprache::SprachTabellen>& sprache, positions::ProgrammListen& listen,
                          QString& fehler)
{
    const QString bin = QCoreApplication::applicationDirPath();
    platform::ScriptedAnswerer keineBoxen;
    sprache = std::make_unique<sprache::SprachTabellen>();
    if (sprache->LoadLanguageFile(bin + QStringLiteral("/spr"), QStringLiteral("Tarv2e1.spr"), &listen)) {
        fehler = QStringLiteral("language file not loaded");
        return false;
    }
    const sprache::SprachTabellen* t = sprache.get();
    fields::SetzeDbTextQuellen([t](int n) { return t->text(n); }, [t](int n) { return t->MeldungsTexte[n]; },
                               [] { return QStringLiteral("en"); });
    return true;
}

} // namespace benchsupport
