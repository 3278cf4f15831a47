// What reading a position tells the main window: the steps of its progress
// bar, and the plant-engineering tool's call, for a file and a project row
// alike.
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "positions/lesedienste.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the steps and calls while it lives.
struct Lesespur {
    std::vector<int> schritte;
    int gerufen = 0;
    Lesespur()
    {
        positions::SetzeFortschrittsschritt([this](int n) { schritte.push_back(n); });
        positions::SetzeAnlagenplanungsruf([this] { ++gerufen; });
    }
    ~Lesespur()
    {
        positions::SetzeFortschrittsschritt({});
        positions::SetzeAnlagenplanungsruf({});
    }
    Lesespur(const Lesespur&) = delete;
    Lesespur& operator=(const Lesespur&) = delete;
};

// The valve data step the bar: the standard design by one once the codes of
// valve_1 are in and by three once its travel and seat are, the pipe design
// by one; a design whose valve writes its own keys steps nothing here.
TEST(Lesedienste, ValveDataStepTheProgressBarByDesign)
{
    const struct {
        const char* bauart;
        const char* katalog;
        std::vector<int> schritte;
    } faelle[] = {
        {"STD", "Frei", {1, 3}},
        {"ROHF", "Frei", {1}},
        {"HLKM", "KORDAN", {1}},
        {"STD", "KORDAN", {}},
        {"ZVQ", "Frei", {}},
    };
    platform::IniFile ini;
    ini.SetText(QStringLiteral("[valve_1]\r\ndn=50\r\ndn_v=50\r\ntravel=20\r\n[valve_2]\r\nsd=10\r\n"));
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.bauart) + " " + fall.katalog);
        positions::Position p;
        p.Ventilbauart = QLatin1String(fall.bauart);
        p.Katalog = QLatin1String(fall.katalog);
        Lesespur spur;
        positions::VentilDatenLesen(p, ini);
        EXPECT_EQ(spur.schritte, fall.schritte);
    }
}

// A position file and a project row are read alike: the bar steps by two
// once the version is known and by two more before a reader runs; a file or
// row that asks for the plant-engineering call mode calls it, whether its
// version has a reader or not.
TEST(Lesedienste, FilesAndRowsStepTheBarAndCallThePlantTool)
{
    const struct {
        const char* was;
        const char* programm; // the keys of [program]
        std::vector<int> anfang; // the first steps
        bool gerufen;
    } faelle[] = {
        {"format 3.5", "fileformat_version=3.5\r\n", {2, 2}, false},
        {"format 3.5, called by the tool", "fileformat_version=3.5\r\ncalled_by=aucoplan\r\n", {2, 2}, true},
        {"format 3.5, the tool's flag", "fileformat_version=3.5\r\naucoplan=1\r\n", {2, 2}, true},
        {"format 3.5, another caller", "fileformat_version=3.5\r\ncalled_by=PRODOK_Verilan\r\n", {2, 2}, false},
        {"no reader, called by the tool", "fileformat_version=3.6\r\ncalled_by=aucoplan\r\n", {2}, true},
    };
    // Without the reference data the readers show boxes of their own.
    platform::ScriptedAnswerer boxen{{}, platform::ModalResult::OK};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString text = QStringLiteral("[program]\r\n") + QLatin1String(fall.programm)
                             + QStringLiteral("[header]\r\ntag_no=FV-1\r\n");
        {
            SCOPED_TRACE("file");
            positions::Position p;
            Lesespur spur;
            const positions::LadeErgebnis e = positions::PositionTextLaden(p, text.toLatin1(), QStringLiteral("x.pos"));
            EXPECT_EQ(e.aucoplan, fall.gerufen);
            EXPECT_EQ(spur.gerufen, fall.gerufen ? 1 : 0);
            ASSERT_GE(spur.schritte.size(), fall.anfang.size());
            EXPECT_EQ(std::vector<int>(spur.schritte.begin(), spur.schritte.begin() + long(fall.anfang.size())),
                      fall.anfang);
            if (fall.anfang.size() == 1) {
                EXPECT_EQ(spur.schritte.size(), 1u) << "no reader ran";
            }
        }
        {
            SCOPED_TRACE("project row");
            positions::TTabTabelle t;
            t.Zeilen() << QString() << QString() << QStringLiteral("A");
            t.GeheZuZeile(2);
            positions::PositionsTextInZeile(t.AktuelleZeile(), text);
            positions::Position p;
            Lesespur spur;
            positions::ZeileInPosition(t, p);
            EXPECT_EQ(spur.gerufen, fall.gerufen ? 1 : 0);
            ASSERT_GE(spur.schritte.size(), fall.anfang.size());
            EXPECT_EQ(std::vector<int>(spur.schritte.begin(), spur.schritte.begin() + long(fall.anfang.size())),
                      fall.anfang);
        }
    }
}

} // namespace
