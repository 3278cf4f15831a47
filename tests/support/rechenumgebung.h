#pragma once
// Tests that size: the build's reference database, its calculation library,
// the ratings of its body materials and its media (water and air from the
// media database, whatever folders an earlier test left set). `Oeffnen` returns an error text, empty when all is
// there; `Schliessen` puts the media folders back.

#include "support/referenzdatenbank.h"

#include "fluids/medien/medienordner.h"
#include "valves/drucktemp.h"
#include "valves/quelbolibrary.h"

namespace testsupport {

class Rechenumgebung {
public:
    static QString Oeffnen()
    {
        ReferenzdatenbankOeffnen();
        QString fehler;
        if (!valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            return fehler.isEmpty() ? QStringLiteral("calculation library not loaded") : fehler;
        // As the program loads them at start, before any position.
        valves::LadeDruckTempTabellen(QStringLiteral(TARVIK_BIN_DIR));
        vorher() = medien::AktuelleMedienOrdner();
        const QString bin = QStringLiteral(TARVIK_BIN_DIR);
        medien::SetzeMedienOrdner({bin, QString(), bin + QStringLiteral("/spr")});
        return {};
    }
    static void Schliessen() { medien::SetzeMedienOrdner(vorher()); }

private:
    static medien::MedienOrdner& vorher()
    {
        static medien::MedienOrdner ordner;
        return ordner;
    }
};

} // namespace testsupport
