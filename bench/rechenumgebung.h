#pragma once
// What a benchmark that sizes needs beside the program (the build puts it
// into its bin folder): the reference database with its code lists, the
// unit tables, the calculation library and the media. The caller makes the
// application object first; settings go to a folder of their own.

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/referenzdb.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "valves/quelbolibrary.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace benchsupport {

inline bool RechenumgebungOeffnen(QString& fehler)
{
    static QTemporaryDir einstellungen;
    const QString bin = QCoreApplication::applicationDirPath();
    fields::SetSettingsStoreFolder(einstellungen.path());
    if (!fields::DAOEngine)
        fields::ZugriffDAOStart();
    {
        platform::ScriptedAnswerer keineBoxen;
        fields::DatenbankOeffnen(bin + QStringLiteral("/spr/db1.mdb"));
    }
    if (!fields::Referenzdatenbank) {
        fehler = QStringLiteral("reference database not opened");
        return false;
    }
    fields::NIdentsLaden();
    fields::BuildUnitTables();
    if (!valves::QuelboLibrary::instance().load(bin, &fehler))
        return false;
    medien::SetzeMedienOrdner({bin, QString(), bin + QStringLiteral("/spr")});
    return true;
}

} // namespace benchsupport
