#pragma once
// Tests that size: the calculation environment of the build's bin folder as
// every program without windows opens it (calculation library, unit tables,
// reference database and code numbers, the ratings of the body materials,
// the media of the media database), with a settings store of their own and
// no box waiting for an answer. No language is loaded: the texts a test set
// stay. `Oeffnen` returns an error text, empty when all is there;
// `Schliessen` puts the media folders back.

#include "support/referenzdatenbank.h"

#include "fluids/medien/medienordner.h"
#include "platform/settings.h"
#include "valves/rechenumgebung.h"

#include <gtest/gtest.h>

namespace testsupport {

class Rechenumgebung {
public:
    static QString Oeffnen()
    {
        EinstellungenFuerTests();
        vorher() = medien::AktuelleMedienOrdner();
        platform::ScriptedAnswerer keineBoxen;
        return valves::RechenumgebungOeffnen(QStringLiteral(TARVIK_BIN_DIR));
    }
    static void Schliessen() { medien::SetzeMedienOrdner(vorher()); }

private:
    static medien::MedienOrdner& vorher()
    {
        static medien::MedienOrdner ordner;
        return ordner;
    }
};

// A test suite that sizes: the environment opened once before its first
// test, the media folders and the settings store given back after its last.
class RechenumgebungTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString fehler = Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
    static void TearDownTestSuite()
    {
        Rechenumgebung::Schliessen();
        platform::SetSettingsStoreFolder(QString());
    }
};

} // namespace testsupport
