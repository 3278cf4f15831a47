// Printing a position with no window: a file read, sized by F2, its actuator
// chosen by F3 and printed to a PDF by Qt's own PDF writer, in a program
// that links neither Qt Widgets nor Qt Charts. What the widget layer adds
// (the system's printers, the chart of the diagram sheet) is absent here.
#include "printing/druck.h"

#include "support/werkzeug.h"
#include "support/pdftext.h"
#include "support/rechenumgebung.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/textgruppen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/settings.h"
#include "positions/gitter.h"
#include "positions/posdatei.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"
#include "valves/antriebsauslegung.h"
#include "valves/dimensionierung.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/sprachtexte.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using positions::Tabelle;

class DruckOhneFenster : public testsupport::RechenumgebungTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        platform::SetSettingsStoreFolder(tmp.filePath(QStringLiteral("settings")));
        fields::FeldPropLaden();
        Englisch();
        if (HasFatalFailure())
            return;
        printing::SetzeDruckDatum([] { return QStringLiteral("03.04.2025"); });
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};

        // F2 and F3 as a batch runs them: every question answered No.
        pos = std::make_unique<valves::TVentilPosition>();
        platform::BatchAnswerer antworten;
        ASSERT_TRUE(positions::PositionDateiLaden(
                        *pos, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"))
                        .geladen);
        valves::Dimensioniere(*pos);
        ASSERT_TRUE(pos->VentilErgebnisseAktuell());
        valves::TAntriebsRechnung r;
        ASSERT_TRUE(valves::AntriebAuslegen(*pos, r, true));
        ASSERT_TRUE(pos->AntriebErgebnisseAktuell());
    }
    void TearDown() override
    {
        pos.reset();
        printing::SetzeDruckDatum({});
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
        platform::SetSettingsStoreFolder({});
    }

    // The English language file of the build, its texts and lists installed
    // as the program installs them: the flow states are a field's list.
    void Englisch()
    {
        listen.ladeSprache = QStringLiteral("en");
        sprache = testsupport::SprachtexteLaden(QStringLiteral("Tarv2e1.spr"), &listen);
        ASSERT_TRUE(sprache) << "language file not built";
        testsupport::TextgruppenInstallieren(*sprache);
    }

    QTemporaryDir tmp;
    positions::ProgrammListen listen;
    std::unique_ptr<sprache::SprachTabellen> sprache;
    std::unique_ptr<valves::TVentilPosition> pos;
};

TEST_F(DruckOhneFenster, PdfHoldsKvFlowStateAndActuatorAndLeavesTheDiagramOut)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        TARVIK_WERKZEUG_FEHLT("pdftotext is not installed");
    printing::DruckAuswahl auswahl;
    auswahl.KordangrafikBlatt = true; // ticked, yet there is no chart to draw
    printing::DruckerWahl wahl;
    wahl.Pdf = true;
    const QString pdf = tmp.filePath(QStringLiteral("position.pdf"));
    {
        platform::ScriptedAnswerer keineBoxen;
        printing::DruckePosition(*pos, auswahl, wahl, QStringLiteral("Tarvik"), pdf);
        EXPECT_EQ(keineBoxen.count(), 0) << "a current position prints without a question or an error";
    }
    const QString text = testsupport::PdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "no readable PDF written";

    const positions::Gitter& ergebnis = pos->Tab(Tabelle::Ergebnis1);
    const QString kv = ergebnis.Zelle(1, 0).simplified();
    ASSERT_FALSE(kv.isEmpty());
    EXPECT_TRUE(text.contains(kv)) << "no Kv " << kv.toStdString();
    // Case 3 flashes: its flow state is printed.
    ASSERT_NE(pos->Zellen().Stroemungszustand[3], 0);
    const QString zustand = ergebnis.Zelle(3, 4).simplified();
    ASSERT_FALSE(zustand.isEmpty());
    EXPECT_TRUE(text.contains(zustand)) << "no flow state " << zustand.toStdString();
    const QString antrieb = pos->Tab(Tabelle::Antrieb).Zelle(1, 3).simplified();
    ASSERT_FALSE(antrieb.isEmpty());
    EXPECT_TRUE(text.contains(antrieb)) << "no actuator " << antrieb.toStdString();

    // The diagram sheet is left out whole: not even its header is drawn.
    platform::TAufnahmeFlaeche diagramm;
    EXPECT_FALSE(printing::DruckeDiagrammblatt(*pos, diagramm));
    EXPECT_TRUE(diagramm.eintraege.empty());
}

TEST_F(DruckOhneFenster, PaperWithoutAPrintSystemIsAnErrorNotACrash)
{
    printing::DruckerWahl wahl;
    wahl.Pdf = false;
    platform::ScriptedAnswerer antworten;
    printing::TDruckauftrag auftrag(wahl, QStringLiteral("Tarvik"), QString());
    EXPECT_FALSE(auftrag.Blatt([this](platform::TDruckflaeche& c) {
        printing::DruckeBerechnungsblatt(*pos, printing::Druckauswahl(), c, true);
    }));
    EXPECT_EQ(auftrag.Seiten(), 0);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
}

} // namespace
