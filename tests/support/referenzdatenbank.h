#pragma once
// Tests that read the built reference database: a settings store of their
// own (the database password is a setting), the engine started, db1 opened
// once per test program (no box may wait for an answer) and the code lists
// loaded. Programs that size open the whole calculation environment instead
// (support/rechenumgebung.h).

#include "fields/codelisten.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QTemporaryDir>

namespace testsupport {

// The settings store of the test program: a folder of its own, made once.
inline void EinstellungenFuerTests()
{
    static QTemporaryDir einstellungen;
    platform::SetSettingsStoreFolder(einstellungen.path());
}

inline void ReferenzdatenbankOeffnen()
{
    EinstellungenFuerTests();
    if (!fields::DAOEngine)
        fields::ZugriffDAOStart();
    if (!fields::Referenzdatenbank) {
        platform::ScriptedAnswerer keineBoxen;
        fields::DatenbankOeffnen(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"));
    }
    fields::NIdentsLaden();
}

} // namespace testsupport
