#pragma once
// What a benchmark that sizes needs beside the program (the build puts it
// into its bin folder): the calculation environment as every program
// without windows opens it. The caller makes the application object first;
// settings go to a folder of their own, and no box waits for an answer.

#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "valves/rechenumgebung.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace benchsupport {

inline bool RechenumgebungOeffnen(QString& fehler)
{
    static QTemporaryDir einstellungen;
    platform::SetSettingsStoreFolder(einstellungen.path());
    platform::ScriptedAnswerer keineBoxen;
    fehler = valves::RechenumgebungOeffnen(QCoreApplication::applicationDirPath());
    return fehler.isEmpty();
}

} // namespace benchsupport
