// The calculation sheet of a record with no window: the flashing rows
// follow the record's own flashing check (a liquid whose vapour pressure
// lies above the outlet pressure and at most a little above the inlet); the
// flow-state notes follow the print choice, the valve design and the code.
#include "support/druck_basis.h"

#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "platform/druckflaeche.h"
#include "positions/rechenzellen.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using namespace printing;

namespace {

class Berechnungsblatt : public DruckBasis {
protected:
    void SetUp() override
    {
        DruckBasis::SetUp();
        pos.SetzeEinheitensystem(QStringLiteral("SI"));
        pos.Zustand = 0;
        pos.Rechenstandard = QStringLiteral("DIN IEC");
        pos.Ventilbauart = QStringLiteral("STD");
        pos.Katalog = QStringLiteral("Frei");
        pos.dichteAustritt_ui = 1;
        for (int fall = 1; fall <= 3; ++fall) {
            pos.xd2[fall] = xd2[std::size_t(fall - 1)];
            pos.dichteAustritt[fall] = dichte[std::size_t(fall - 1)];
        }
        pos.Ventil = std::make_unique<valves::TKompatibel>(pos);
    }

    Satz pos;
    const std::array<double, 3> xd2{12.5, 37.25, 61.75};
    const std::array<double, 3> dichte{901.5, 855.25, 777.75};
};

TEST_F(Berechnungsblatt, FlashingRowsFollowTheRecordsFlashingCheck)
{
    const int spalteX[] = {1040, 1290, 1540};
    struct Fall {
        const char* name;
        std::array<bool, 3> flasht; // per case: vapour pressure between p2 and p1
    };
    const Fall faelle[] = {
        {"no case flashes", {false, false, false}},
        {"case 2 flashes", {false, true, false}},
        {"cases 1 and 3 flash", {true, false, true}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (int fall = 1; fall <= 3; ++fall) {
            pos.p1[fall] = 10;
            pos.p2[fall] = 5;
            pos.pv[fall] = f.flasht[std::size_t(fall - 1)] ? 7 : 1;
        }

        platform::TAufnahmeFlaeche blatt;
        printing::DruckeBerechnungsblatt(pos, printing::DruckAuswahl{}, blatt, true);
        const bool block = f.flasht[0] || f.flasht[1] || f.flasht[2];
        EXPECT_EQ(blatt.FindeText(QStringLiteral("D64")) != nullptr, block);
        EXPECT_EQ(blatt.FindeText(QStringLiteral("F2")) != nullptr, block);
        const int x0 = printing::DruckX0(pos);
        for (int fall = 1; fall <= 3; ++fall) {
            SCOPED_TRACE(fall);
            const bool zeile = block && f.flasht[std::size_t(fall - 1)];
            for (const double wert : {xd2[std::size_t(fall - 1)], dichte[std::size_t(fall - 1)]}) {
                // In the sheets' format of computed values.
                const auto* e = blatt.FindeText(fields::FormatiereSignifikant(wert));
                ASSERT_EQ(e != nullptr, zeile) << wert;
                if (e) {
                    EXPECT_EQ(e->punkte[0].x(), x0 + spalteX[fall - 1]);
                }
            }
        }
        if (block) {
            // The value rows stand below their labels: xd2 first, the
            // outlet density 4 mm further down.
            const auto* label = blatt.FindeText(QStringLiteral("D64"));
            const auto* dichteLabel = blatt.FindeText(QStringLiteral("D66"));
            ASSERT_TRUE(label && dichteLabel);
            EXPECT_EQ(label->punkte[0].y() - dichteLabel->punkte[0].y(), 40);
        }
    }
}

// The pressure-ratio row is labelled xT for gases and steam and xFz for
// liquids by the record's state, whatever the row's caption reads in the
// language of the day.
TEST_F(Berechnungsblatt, PressureRatioLabelFollowsTheStateOfMatter)
{
    struct Fall {
        int zustand;
        const char* label;
        const char* anderes;
    };
    for (const Fall& f : {Fall{0, "D34", "D33"}, Fall{1, "D33", "D34"}, Fall{2, "D33", "D34"}}) {
        SCOPED_TRACE(f.zustand);
        pos.Zustand = f.zustand;
        pos.BeschrifteErgebnis2Grid();
        pos.MarkValveResultsCurrent();
        platform::TAufnahmeFlaeche blatt;
        printing::DruckeBerechnungsblatt(pos, printing::DruckAuswahl{}, blatt, true);
        EXPECT_NE(blatt.FindeText(QLatin1String(f.label)), nullptr);
        EXPECT_EQ(blatt.FindeText(QLatin1String(f.anderes)), nullptr);
    }
}

// Which flow states keep their note on the sheet: with the print dialog's
// cavitation box ticked, and always for the rotary valves, every state but
// 1, 6 and 7; without it only flashing (4) and choked gas flow (5). The
// self-operated regulators drop the note that says there is nothing to note.
TEST_F(Berechnungsblatt, CavitationNotesFollowTheBoxTheDesignAndTheFlowState)
{
    struct Code {
        int code;
        bool mitHaken, ohneHaken; // the note is printed
    };
    const Code codes[] = {{0, true, false}, {1, false, false}, {2, true, false}, {3, true, false},
                          {4, true, true},  {5, true, true},   {6, false, false}, {7, false, false}};
    struct Art {
        const char* name;
        int bauformIndex;
        const char* bauart;
        const char* hinweis;
        bool immer;     // noted as with the box, ticked or not
        bool nieDruck;  // the regulators' no-note text
    };
    const Art arten[] = {
        {"globe valve", 0, "STD", "cav", false, false},
        {"segmented ball valve", 8, "STD", "cav", true, false},
        {"butterfly valve", 9, "STD", "cav", true, false},
        {"eccentric rotary plug", 10, "STD", "cav", true, false},
        {"pressure regulator, no-note text", 0, "ROHM", "E31", false, true},
        {"pressure regulator, a note", 0, "ROHM", "cav", false, false},
    };
    pos.MarkValveResultsCurrent();
    for (const Art& art : arten)
        for (const bool haken : {true, false})
            for (const Code& c : codes) {
                SCOPED_TRACE(testing::Message() << art.name << (haken ? ", box ticked" : ", box not ticked")
                                                << ", code " << c.code);
                pos.BauformIndex = art.bauformIndex;
                pos.Ventilbauart = QLatin1String(art.bauart);
                positions::SetzeZelle(pos.Tab(positions::Tabelle::Ergebnis1), 2, 4, QLatin1String(art.hinweis));
                pos.Zellen().Stroemungszustand[2] = c.code;
                printing::DruckAuswahl auswahl;
                auswahl.kavitationshinweis = haken;
                const bool erwartet = !art.nieDruck && ((haken || art.immer) ? c.mitHaken : c.ohneHaken);

                EXPECT_EQ(printing::KavitationsHinweise(pos, auswahl), erwartet);
                // On the sheet: the note row with its label, or neither.
                platform::TAufnahmeFlaeche blatt;
                printing::DruckeBerechnungsblatt(pos, auswahl, blatt, true);
                EXPECT_EQ(blatt.FindeText(QLatin1String(art.hinweis)) != nullptr, erwartet);
                EXPECT_EQ(blatt.FindeText(QStringLiteral("D27")) != nullptr, erwartet);
            }
}

// A regulator's valve rows print the values of the rows its grid holds
// them in: the required differential pressure of a pilot-operated "ROHF"
// and the actuating pressure of a volume-flow actuator, which follows the
// rows the design shows before it (no noise-reduction row on "ROHM", no
// mode-of-operation rows on "R7450").
TEST_F(Berechnungsblatt, RegulatorRowsPrintTheirOwnGridRows)
{
    struct Fall {
        const char *bauart, *ausfallart, *antrieb;
        int differenzdruck, wirkdruck; // grid rows, -1: no such row
    };
    const Fall faelle[] = {
        {"ROHM", "", "roh_volumen", -1, 6},       {"HLKM", "", "roh_volumen", -1, 6},
        {"R7450", "", "roh_volumen", -1, 7},      {"ROHF", "direkt", "roh_volumen", -1, 9},
        {"ROHF", "hilfsg", "roh_druck", 9, -1},   {"ROHF", "hilfsg", "roh_volumen", 9, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bauart << " " << f.ausfallart << " " << f.antrieb);
        pos.Ventilbauart = QLatin1String(f.bauart);
        pos.Zellen().Ausfallart = QLatin1String(f.ausfallart);
        pos.Zellen().AntriebBauform = QLatin1String(f.antrieb);
        // The grid as its layout gives it, each value naming its row.
        positions::Gitter& ventil = pos.Tab(positions::Tabelle::Ventil1);
        ventil.SetzeGroesse(2, std::max(f.differenzdruck, f.wirkdruck) + 1);
        for (int zeile = 0; zeile < ventil.Zeilen(); ++zeile)
            positions::SetzeZelle(ventil, 1, zeile, QStringLiteral("zeile%1").arg(zeile));

        platform::TAufnahmeFlaeche blatt;
        printing::DruckeBerechnungsblatt(pos, printing::DruckAuswahl{}, blatt, true);
        const int x0 = printing::DruckX0(pos);
        // Label (captions 96 and 97) and value on one line.
        for (const auto& [zeile, label] : {std::pair{f.differenzdruck, "D97"}, std::pair{f.wirkdruck, "D98"}}) {
            SCOPED_TRACE(label);
            const auto* l = blatt.FindeText(QLatin1String(label));
            ASSERT_EQ(l != nullptr, zeile >= 0);
            if (!l)
                continue;
            const auto* wert = blatt.FindeText(QStringLiteral("zeile%1").arg(zeile));
            ASSERT_NE(wert, nullptr);
            EXPECT_EQ(wert->punkte[0], QPoint(x0 + 940, l->punkte[0].y()));
        }
    }
}

} // namespace
