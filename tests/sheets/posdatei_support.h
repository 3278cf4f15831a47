#pragma once
// A position window as the program will wire it for position files: the
// grid-based valve saves its sheets through the one writer, and the valve
// factory builds that valve for a design the test chooses.
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "valves/ventil.h"

#include "support/fixture_textgruppen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace posdateitest {

class Fenster : public sheets::TForm1 {};

// The design the fake factory gives (the real one asks the reference
// database).
inline QString& Bauart()
{
    static QString b = QStringLiteral("STD");
    return b;
}

inline void BaueVentil(valves::TVentilPosition& f)
{
    f.Ventilbauart = Bauart();
    if (f.IniObjekt)
        f.BauformIndex = f.IniObjekt->ReadInteger(QStringLiteral("header"), QStringLiteral("valvet_index"), 0);
    auto* v = new valves::TKompatibel(f);
    f.Ventil.reset(v);
    v->Erstellen();
}

class PosDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::BuildUnitTables();
        platform::SetSettingsStoreFolder(tmp.path() + QStringLiteral("/settings"));
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("de"); });
        fields::SetzeTextgruppen(testsupport::FixtureTextgruppen());
        fields::Optionen().Sprache = QStringLiteral("de");
        Bauart() = QStringLiteral("STD");
        form = neu();
    }
    void TearDown() override
    {
        delete form;
        platform::SetSettingsStoreFolder({});
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
    }
    Fenster* neu()
    {
        auto* f = new Fenster;
        f->Satz().Ventilbauer = bauer;
        f->Satz().Gespeichert = true;
        fields::SetzeAktivePosition(&f->Satz());
        return f;
    }
    void frisch()
    {
        delete form;
        form = neu();
    }
    QString datei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = tmp.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QString fixture(const char* name)
    {
        return QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name);
    }

    QTemporaryDir tmp;
    // Boxes (unknown code lists without the reference data) answer at once.
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    Fenster* form = nullptr;
    // What builds the valve of each window the fixture opens.
    void (*bauer)(valves::TVentilPosition&) = BaueVentil;
};

} // namespace posdateitest
