// What a chosen standard valve takes into its record besides size, rating
// and Kvs: travel, seat bore and stem diameter from their tables, packing,
// leakage class, bonnet and the pipe data, each under the run's take-over
// mode of its item.
#include "valves/uebernahme.h"

#include "auswahl_fixture.h"

#include "valves/kompatibelcodes.h"

#include "fields/zahltexte.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>

namespace {

using platform::ModalResult;
using positions::Tabelle;
using Routine = void (*)(positions::Position&);

// Fixture for the take-over routines. It builds on AuswahlTest, whose pos, Zelle, SetzeZelle,
// NeuePosition, Betriebsfall, Tabellenzeilen and boxen the tests use, and adds the reference rows
// and the valve's file data that the routines read.
class Uebernahme : public testsupport::AuswahlTest {
public:
    // The reference rows the travel, seat and stem cases read; a case may
    // replace one table.
    static void Standardtabellen()
    {
        // HUB rows hold series, Kvs and travel. The kVQA cases expect values from the '1100' rows,
        // and the kVQB case expects the '2200' row. For example, Kvs 25 lies between 10 and 40 and
        // takes travel 30, the first row whose Kvs is not below it.
        Tabellenzeilen("HUB", {"'1100',10,15", "'1100',40,30", "'1100',160,60", "'2200',10,99"});
        // SB1 rows hold trim, Kvs and seat bore. The high-pressure cases (PN above 40, 50 bar
        // without PN, or the kVQB series) expect values only from the VQB rows, and the other
        // cases expect values from the VQA rows.
        Tabellenzeilen("SB1", {"'VQA',1,8", "'VQA',4,16", "'VQA',16,32", "'VQA',63,63", "'VQB',1,9", "'VQB',4,18",
                        "'VQB',16,36"});
        // KD rows hold series, DN and stem diameter. For DN 80 the last smaller DN is 50, so the
        // next row, DN 100, gives 16. For DN 15 no row is smaller, so the second row gives 12.
        Tabellenzeilen("KD", {"'1100',15,10", "'1100',50,12", "'1100',100,16", "'1100',200,20", "'2200',50,14"});
    }
    // Sets only what the routines read here: the series number, the file's PN, Kvs and DN as
    // texts, and the micro flag. An empty pn stands for a valve without a rating.
    void Ventil(int baureihe, const char* pn, const char* kvs, const char* dn, bool mikro = false)
    {
        pos->Zellen().BaureiheNr = baureihe;
        pos->Dateidaten.pn_v = QLatin1String(pn);
        pos->Dateidaten.kvs_v = QLatin1String(kvs);
        pos->Dateidaten.dn_v = QLatin1String(dn);
        pos->Mikroventil = mikro;
    }
};

// Checks each row-selection rule of the travel, seat and stem routines against the tables above,
// one case per edge.
TEST_F(Uebernahme, TravelSeatAndStemFromTheirTables)
{
    // A case may name one table and give rows that replace it after the standard rows are loaded.
    // A null tabelle keeps all three standard tables.
    struct Fall {
        const char* name;
        Routine routine;
        int baureihe;
        const char* pn;
        // Read only in the cases with an empty pn: 50 bar selects the high-pressure trim and 40
        // bar does not.
        double druck; // highest inlet pressure, bar(a)
        bool mikro;
        const char* kvs;
        const char* dn;
        // With "", the row stays empty, and the held value must equal ParseFloatText of "".
        const char* erwartet; // "": nothing proposed
        const char* tabelle = nullptr;
        std::vector<QString> zeilen = {};
    };
    // The routines are held as plain function pointers so that the loop can compare them to find
    // the row and value each one writes.
    const Routine hub = valves::UebernehmeHub, sitz = valves::UebernehmeSitz, kd = valves::UebernehmeKd;
    const int vqa = valves::kVQA, vqb = valves::kVQB;
    // The micro-valve cases expect 7.5, 10 and 4, which no standard row holds. Below Kvs 0.3 the
    // micro valve falls back to the standard trim's rows. The large-seat case above Kvs 2999
    // expects 500, which its replaced rows do not hold. At Kvs 2600 the row after 2500 (450)
    // stays.
    const Fall faelle[] = {
        {"travel: the first row not below the Kvs", hub, vqa, "16", 0, false, "10", "50", "15"},
        {"travel between two rows", hub, vqa, "16", 0, false, "25", "50", "30"},
        {"travel beyond the table: the last row", hub, vqa, "16", 0, false, "400", "50", "60"},
        {"travel of the other series", hub, vqb, "16", 0, false, "5", "50", "99"},
        {"travel of a micro valve", hub, vqa, "16", 0, true, "0.05", "15", "7.5"},
        {"travel of a series without rows", hub, 3300, "16", 0, false, "10", "50", ""},
        {"seat at the smallest Kvs: the second row", sitz, vqa, "16", 0, false, "1", "50", "16"},
        {"seat below the smallest Kvs: the second row", sitz, vqa, "16", 0, false, "0.5", "50", "16"},
        {"seat: the row after the last smaller Kvs", sitz, vqa, "16", 0, false, "10", "50", "32"},
        {"seat at the largest Kvs", sitz, vqa, "16", 0, false, "63", "50", "63"},
        {"seat beyond the table: the second-to-last row", sitz, vqa, "16", 0, false, "100", "50", "32"},
        {"seat above PN 40: the high-pressure trim", sitz, vqa, "63", 0, false, "10", "50", "36"},
        {"seat without PN: by the highest inlet pressure", sitz, vqa, "", 50, false, "10", "50", "36"},
        {"seat without PN at 40 bar", sitz, vqa, "", 40, false, "10", "50", "32"},
        {"seat of the high-pressure series at PN 16", sitz, vqb, "16", 0, false, "10", "50", "36"},
        {"micro valve above Kvs 0.5", sitz, vqa, "63", 0, true, "0.6", "15", "10"},
        {"micro valve, Kvs 0.3 to 0.5", sitz, vqa, "63", 0, true, "0.4", "15", "4"},
        {"micro valve, smaller Kvs: the standard trim's rows", sitz, vqa, "63", 0, true, "0.2", "15", "16"},
        {"seat without rows of its trim", sitz, vqa, "16", 0, false, "10", "50", "", "SB1", {"'VQB',4,18"}},
        {"seat of a single row", sitz, vqa, "16", 0, false, "100", "50", "16", "SB1", {"'VQA',4,16"}},
        {"large seat above Kvs 2999: 500", sitz, vqa, "16", 0, false, "3000", "400", "500", "SB1",
         {"'VQA',1000,250", "'VQA',2500,400", "'VQA',4000,450"}},
        {"large seat at a smaller Kvs stays", sitz, vqa, "16", 0, false, "2600", "400", "450", "SB1",
         {"'VQA',1000,250", "'VQA',2500,400", "'VQA',4000,450"}},
        {"stem: the row after the last smaller DN", kd, vqa, "16", 0, false, "10", "50", "12"},
        {"stem between two rows", kd, vqa, "16", 0, false, "10", "80", "16"},
        {"stem of the smallest DN: the second row", kd, vqa, "16", 0, false, "10", "15", "12"},
        {"stem beyond the table: the second-to-last row", kd, vqa, "16", 0, false, "10", "300", "16"},
        {"stem of a micro valve", kd, vqa, "16", 0, true, "0.05", "15", "4"},
        {"stem of a series without rows", kd, 3300, "16", 0, false, "10", "50", ""},
        {"stem of a single row", kd, vqa, "16", 0, false, "10", "300", "12", "KD", {"'1100',50,12"}},
    };
    // Each case reloads the standard tables first, because a previous case may have replaced one.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Standardtabellen();
        // The replacement comes after Standardtabellen, so it overwrites only the named table.
        if (f.tabelle)
            Tabellenzeilen(f.tabelle, f.zeilen);
        // A fresh position per case keeps earlier cells, held values and modes from leaking into
        // the next case.
        NeuePosition();
        Ventil(f.baureihe, f.pn, f.kvs, f.dn, f.mikro);
        // Operating case 1 at 20 degC, at the case's pressure. Only the pressure matters to these
        // routines.
        Betriebsfall(1, 20, f.druck);
        f.routine(*pos);
        // Picks where the called routine writes its result: travel goes to row 9 of Ventil1 and
        // Hub, seat to row 10 and Sitz, and stem to row 0 of Ventil2 and Dateidaten.sd.
        const auto [tab, zeile, wert] =
            f.routine == hub    ? std::tuple{Tabelle::Ventil1, 9, pos->Zellen().Hub}
            : f.routine == sitz ? std::tuple{Tabelle::Ventil1, 10, pos->Zellen().Sitz}
                                : std::tuple{Tabelle::Ventil2, 0, pos->Dateidaten.sd};
        // The shown text and the held number are both checked, so a row and its value cannot drift
        // apart.
        EXPECT_EQ(Zelle(tab, zeile), QLatin1String(f.erwartet));
        EXPECT_EQ(wert, fields::ParseFloatText(QLatin1String(f.erwartet)));
    }
    // No case here may raise a message box: empty rows take the proposal without asking.
    EXPECT_EQ(boxen.count(), 0);
}

// Lengths reach their rows in the rows' units.
TEST_F(Uebernahme, LengthsInTheUnitOfTheirRow)
{
    // Same rows as the first test with Kvs 10 and DN 50, so the millimetre proposals are 15, 32
    // and 12.
    Standardtabellen();
    Ventil(valves::kVQA, "16", "10", "50");
    // A unit index of 1 selects inches for travel, seat bore and stem alike.
    pos->travel_ui = pos->sb_ui = pos->kd_ui = 1; // inch
    valves::UebernehmeHub(*pos);
    valves::UebernehmeSitz(*pos);
    valves::UebernehmeKd(*pos);
    // The proposal is converted, not rescaled in the table: 15 mm / 25.4 gives about 0.591 in.
    EXPECT_NEAR(pos->Zellen().Hub, 15 / 25.4, 1e-3);
    // The row shows the held inch value through the same compact formatting that the file keeps.
    EXPECT_EQ(Zelle(Tabelle::Ventil1, 9), fields::CompactFloatText(pos->Zellen().Hub));
    // 32 mm / 25.4 gives about 1.260 in, and the stem's 12 mm gives about 0.472 in.
    EXPECT_NEAR(pos->Zellen().Sitz, 32 / 25.4, 1e-3);
    EXPECT_NEAR(pos->Dateidaten.sd, 12 / 25.4, 1e-3);
}

// The one take-over rule, on the rated travel (15 mm proposed): an empty row
// takes, "always" takes, "never" keeps, "after a message" asks only when the
// value differs and keeps the answer for the rest of the run.
TEST_F(Uebernahme, TheTakeOverRuleAsksOnlyWhenItMayAndTheAnswerHolds)
{
    // Mode codes as the cases use them: 0 never, 1 after a message, 2 always, -1 a field without a
    // choice. modusDanach shows how an answer rewrites the item's mode.
    struct Fall {
        const char* name;
        int modus;
        const char* zelle; // what the row shows, with that value held
        ModalResult antwort;
        bool gefragt;
        bool genommen;
        int modusDanach;
        int fragenNachher; // after a second pass with another value
    };
    // Yes stores 0 and keeps the value, No stores 2 and takes it, and a closed box stores 0. After
    // that, the second pass with 25 asks only where the mode is still 1.
    const Fall faelle[] = {
        {"never keeps", 0, "20", ModalResult::OK, false, false, 0, 0},
        {"a field without a choice keeps", -1, "20", ModalResult::OK, false, false, -1, 0},
        {"always takes", 2, "20", ModalResult::OK, false, true, 2, 0},
        {"an empty row takes whatever the mode", 0, "", ModalResult::OK, false, true, 2, 0},
        {"after a message, the same value: no question", 1, "15", ModalResult::OK, false, false, 1, 1},
        {"after a message, Yes keeps", 1, "20", ModalResult::Yes, true, false, 0, 1},
        {"after a message, No takes", 1, "20", ModalResult::No, true, true, 2, 1},
        {"after a message, a closed box keeps", 1, "20", ModalResult::Close, true, false, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Standardtabellen();
        NeuePosition();
        Ventil(valves::kVQA, "16", "10", "50");
        // Item 4 is the travel's take-over mode, the same index the rounding test uses for travel.
        pos->Uebernahmemodi[4] = f.modus;
        SetzeZelle(Tabelle::Ventil1, 9, QLatin1String(f.zelle));
        // The held travel matches what the row shows, so "the same value" is judged on equal
        // numbers.
        pos->Zellen().Hub = fields::ParseFloatText(QLatin1String(f.zelle));
        // Records every message request. The first question gets the case's answer, and count()
        // and requests() read the requests back.
        platform::ScriptedAnswerer antworten({f.antwort}, ModalResult::OK);
        valves::UebernehmeHub(*pos);
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            const platform::MessageRequest& r = antworten.requests()[0];
            // The question text is the three message ids joined by the test's text source, each
            // followed by a space.
            EXPECT_EQ(r.text, QStringLiteral("M241 M242 M243 "));
            EXPECT_EQ(r.kind, platform::MsgKind::Confirmation);
            EXPECT_EQ(r.buttons, platform::mbYes | platform::mbNo | platform::mbHelp);
            EXPECT_EQ(r.helpContext, 11700);
        }
        // A taken proposal shows as "15"; otherwise the row keeps the text it had.
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 9), f.genommen ? QStringLiteral("15") : QLatin1String(f.zelle));
        EXPECT_EQ(pos->Uebernahmemodi[4], f.modusDanach);
        // The run's next pass with another value: an answer holds.
        SetzeZelle(Tabelle::Ventil1, 9, QStringLiteral("25"));
        pos->Zellen().Hub = 25;
        valves::UebernehmeHub(*pos);
        EXPECT_EQ(antworten.count(), f.fragenNachher);
    }
}

// A row in inches shows the proposal rounded, and the file keeps it as
// shown: a value read back that shows as the proposal does is no change, so
// "after a message" asks nothing and keeps it.
TEST_F(Uebernahme, AValueThatShowsAsTheProposalIsNoChange)
{
    // Each case pairs a routine with the row it writes and the take-over item that governs it.
    struct Fall {
        const char* name;
        Routine routine;
        Tabelle tab;
        int zeile;
        int item;
        double mm; // the table's proposal
    };
    // The items: travel 4, seat bore 3, stem 5. The millimetre proposals are those of Kvs 10 and
    // DN 50 in the standard rows.
    const Fall faelle[] = {
        {"travel", valves::UebernehmeHub, Tabelle::Ventil1, 9, 4, 15},
        {"seat bore", valves::UebernehmeSitz, Tabelle::Ventil1, 10, 3, 32},
        {"stem", valves::UebernehmeKd, Tabelle::Ventil2, 0, 5, 12},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Standardtabellen();
        NeuePosition();
        Ventil(valves::kVQA, "16", "10", "50");
        pos->travel_ui = pos->sb_ui = pos->kd_ui = 1; // inch
        // For example, 15 / 25.4 = 0.59055... shows rounded, and reading the shown text back gives
        // a number slightly off the exact quotient.
        const QString gezeigt = fields::CompactFloatText(f.mm / 25.4);
        const double gelesen = fields::ParseFloatText(gezeigt);
        // Guards the premise: if the text round-tripped exactly, the case would not test rounding
        // at all.
        ASSERT_NE(gelesen, f.mm / 25.4);
        SetzeZelle(f.tab, f.zeile, gezeigt);
        (f.routine == valves::UebernehmeKd ? pos->Dateidaten.sd
         : f.zeile == 9                    ? pos->Zellen().Hub
                                           : pos->Zellen().Sitz) = gelesen;
        // Mode 1 would ask on any real difference, and a No answer would take the proposal.
        pos->Uebernahmemodi[std::size_t(f.item)] = 1;
        platform::ScriptedAnswerer antworten({ModalResult::No});
        f.routine(*pos);
        // No question was asked, because the held value shows the same as the proposal.
        EXPECT_EQ(antworten.count(), 0);
        EXPECT_EQ(Zelle(f.tab, f.zeile), gezeigt);
        // The mode stays at 1, because no answer rewrote it.
        EXPECT_EQ(pos->Uebernahmemodi[std::size_t(f.item)], 1);
    }
}

// The leakage class follows from the balancing and the seat sealing. With the "eingeschl." sealing
// it also depends on the size: DN 100 gives IV-S1, and DN 80 gives IV-S2.
TEST_F(Uebernahme, LeakageClassByBalancingAndSeat)
{
    struct Fall {
        const char* entlastung;
        const char* dichtung;
        const char* dn;
        const char* klasse;
    };
    // Graphite balancing gives III, and PTFE or empty balancing gives IV whatever the seat. Only
    // "ohne" lets the sealing choose: VI for the soft-seat names, and IV for metallic or PTFE.
    const Fall faelle[] = {
        {"ohne", "metallisch", "80", "IV"},      {"ohne", "weichd.", "80", "VI"},
        {"ohne", "weichdichtend", "80", "VI"},   {"ohne", "eingeschl.", "100", "IV-S1"},
        {"ohne", "eingeschl.", "80", "IV-S2"},   {"ohne", "eingeschliffen", "80", "IV-S2"},
        {"ohne", "PTFE", "80", "IV"},            {"PTFE", "weichd.", "80", "IV"},
        {"Graphit", "eingeschl.", "80", "III"},  {"", "weichd.", "80", "IV"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.entlastung) + " " + f.dichtung + " DN " + f.dn);
        NeuePosition();
        pos->Dateidaten.balanced_v = QLatin1String(f.entlastung);
        pos->Dateidaten.sealing_v = QLatin1String(f.dichtung);
        pos->Dateidaten.dn_v = QLatin1String(f.dn);
        // The class goes both to the file field and, prefixed with "t:", to row 4 of Ventil2.
        valves::SetzeLeckklasse(*pos);
        EXPECT_EQ(pos->Dateidaten.leakage_v, QLatin1String(f.klasse));
        EXPECT_EQ(Zelle(Tabelle::Ventil2, 4), QStringLiteral("t:") + QLatin1String(f.klasse));
    }
    // A class entered is kept by "never", asked about after a message.
    NeuePosition();
    // A soft seat without balancing proposes VI, while the row already holds IV.
    pos->Dateidaten.balanced_v = QStringLiteral("ohne");
    pos->Dateidaten.sealing_v = QStringLiteral("weichd.");
    pos->Dateidaten.leakage_v = QStringLiteral("IV");
    SetzeZelle(Tabelle::Ventil2, 4, QStringLiteral("t:IV"));
    // Item 14 is the leakage class's mode. With 1, a differing class must be asked about.
    pos->Uebernahmemodi[14] = 1;
    platform::ScriptedAnswerer antworten({ModalResult::No});
    valves::SetzeLeckklasse(*pos);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M272 M273 M274 "));
    EXPECT_EQ(antworten.requests()[0].helpContext, 11850);
    // The No answer takes the proposal VI, the same class the first loop gives for this
    // combination.
    EXPECT_EQ(pos->Dateidaten.leakage_v, QStringLiteral("VI"));
}

// The packing follows from the series and the temperature of operating case 1, and it sets the
// friction too. A packing already entered in row 1 blocks any proposal.
TEST_F(Uebernahme, PackingBySeriesAndTemperature)
{
    struct Fall {
        const char* name;
        int baureihe;
        double t1;
        const char* zelle;
        const char* packung; // "" for none set
        double reibung;
    };
    // On kVQB, graphite is proposed only from above 220 up to 350 degC inclusive, and 220 or 360
    // degC gives PTFE. Another series gets nothing, so its friction stays 0.
    const Fall faelle[] = {
        {"standard series", valves::kVQA, 300, "", "PTFE", 1.6},
        {"high-pressure series, hot", valves::kVQB, 300, "", "Graphit", 10.0},
        {"high-pressure series at 350 degC", valves::kVQB, 350, "", "Graphit", 10.0},
        {"high-pressure series at 220 degC", valves::kVQB, 220, "", "PTFE", 3.2},
        {"high-pressure series above 350 degC", valves::kVQB, 360, "", "PTFE", 3.2},
        {"another series", 3300, 20, "", "", 0},
        {"a packing entered", valves::kVQA, 20, "t:Graphit (8)", "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->Zellen().BaureiheNr = f.baureihe;
        Betriebsfall(1, f.t1, 10);
        SetzeZelle(Tabelle::Ventil2, 1, QLatin1String(f.zelle));
        // Reads the packing row first: "t:Graphit (8)" counts as entered, and neither packing_v
        // nor the row is touched.
        valves::SetzePackungVorgabe(*pos);
        EXPECT_EQ(pos->Dateidaten.packing_v, QLatin1String(f.packung));
        EXPECT_DOUBLE_EQ(pos->Dateidaten.reibung[0], f.reibung);
        // A proposal shows as "t:" plus the packing and its friction, for example "t:PTFE (1.6)".
        // Without a proposal, the row keeps the case's text.
        const QString zelle = *f.packung ? QStringLiteral("t:%1 (%2)").arg(QLatin1String(f.packung),
                                                                             fields::KurzZahlText(f.reibung))
                                         : QLatin1String(f.zelle);
        EXPECT_EQ(Zelle(Tabelle::Ventil2, 1), zelle);
    }
}

// The bonnet for hot (above 220 degC on the standard series, 350 on the
// others) or cold service (below -10 degC): an extension bonnet; back to the
// standard one only by the item's mode, asked at most once a run.
TEST_F(Uebernahme, BonnetByTemperatureAskedOncePerRun)
{
    // The bonnet depends on both temperature extremes, the series, the packing and the bonnet
    // already held. Going back from the extension bonnet follows item 17's mode.
    struct Fall {
        const char* name;
        int baureihe;
        double tmax, tmin;
        const char* vorher; // "" empty row
        const char* packung;
        int modus;
        ModalResult antwort;
        const char* nachher;
        bool gefragt;
    };
    const int vqa = valves::kVQA, vqb = valves::kVQB;
    // With PTFE the standard series turns hot at 230 degC and kVQB does not. With graphite, 240
    // degC on the standard series keeps the standard bonnet, and 360 degC on kVQB does not. Cold
    // service always gives the extension bonnet.
    const Fall faelle[] = {
        {"empty, normal service", vqa, 100, 100, "", "PTFE", 0, ModalResult::OK, "standard", false},
        {"empty, hot on the standard series", vqa, 230, 230, "", "PTFE", 0, ModalResult::OK, "Isoteil", false},
        {"empty, 230 degC on the other series", vqb, 230, 230, "", "PTFE", 0, ModalResult::OK, "standard", false},
        {"empty, cold", vqb, 20, -20, "", "PTFE", 0, ModalResult::OK, "Isoteil", false},
        {"standard, hot with PTFE", vqb, 360, 360, "standard", "PTFE", 0, ModalResult::OK, "Isoteil", false},
        {"standard, 240 degC with graphite", vqa, 240, 240, "standard", "Graphit", 0, ModalResult::OK, "standard",
         false},
        {"standard, 360 degC with graphite", vqb, 360, 360, "standard", "Graphit", 0, ModalResult::OK, "Isoteil",
         false},
        {"standard, cold with graphite", vqa, 20, -20, "standard", "Graphit", 0, ModalResult::OK, "Isoteil", false},
        {"extension, normal service, always", vqa, 100, 100, "Isoteil", "PTFE", 2, ModalResult::OK, "standard",
         false},
        {"extension, normal service, never", vqa, 100, 100, "Isoteil", "PTFE", 0, ModalResult::OK, "Isoteil", false},
        {"extension, normal service, No", vqa, 100, 100, "Isoteil", "PTFE", 1, ModalResult::No, "standard", true},
        {"extension, normal service, Yes", vqa, 100, 100, "Isoteil", "PTFE", 1, ModalResult::Yes, "Isoteil", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->Zellen().BaureiheNr = f.baureihe;
        // Case 1 carries the highest and case 2 the lowest temperature, so both limits are
        // checked.
        Betriebsfall(1, f.tmax, 10);
        Betriebsfall(2, f.tmin, 10);
        pos->Dateidaten.packing_v = QLatin1String(f.packung);
        pos->Dateidaten.bonnet_v = QLatin1String(f.vorher);
        // The row mirrors bonnet_v with the "t:" prefix, or stays empty when nothing is held.
        SetzeZelle(Tabelle::Ventil2, 5, *f.vorher ? QStringLiteral("t:") + QLatin1String(f.vorher) : QString());
        // Item 17 is the bonnet's mode. Only the return from the extension bonnet is subject to
        // it.
        pos->Uebernahmemodi[17] = f.modus;
        // Two answers are scripted, yet at most one question may be recorded: the second pass must
        // find the first pass's result and ask again at no point.
        platform::ScriptedAnswerer antworten({f.antwort, f.antwort});
        // Two passes of one run: the second finds what the first left.
        valves::SetzeOberteil(*pos);
        valves::SetzeOberteil(*pos);
        EXPECT_EQ(Zelle(Tabelle::Ventil2, 5), QStringLiteral("t:") + QLatin1String(f.nachher));
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M595 M596 M597 M598 M599 "));
            EXPECT_EQ(antworten.requests()[0].buttons, platform::mbYes | platform::mbNo);
        }
    }
}

// The pipe data of the chosen valve (DN 50, PN 16) from the built pipe
// table: EN 10220 DN 50 at PN 16 is 54.5 x 2.9 mm, ASME schedule XS 49.22 x
// 5.54 mm.
class Rohrdaten : public Uebernahme {
protected:
    // Each test builds the pipe tables anew, so the diameters come from the real table and not
    // from earlier tests.
    void SetUp() override
    {
        Uebernahme::SetUp();
        fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
        // Texts with their argument, to see what was filled in.
        fields::SetzeDbTextQuellen(
            [](int n) {
                // Only the texts 1013, 1118, 1307 and 1308 carry a "<%s>" slot, so the messages
                // show the argument filled in. The other texts show just their id.
                return n == 1013 || n == 1118 || n == 1307 || n == 1308 ? QStringLiteral("T%1 <%s>").arg(n)
                                                                         : QStringLiteral("T%1").arg(n);
            },
            [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("en"); });
    }
    // The pipe tables are freed before the base fixture tears down, in reverse order of SetUp.
    void TearDown() override
    {
        fields::DatenModulFreigeben();
        Uebernahme::TearDown();
    }

public:
    // DN 50, PN 16, Kvs 40 on the standard series. Ventil1 row 3 is set to "16" alongside the
    // file's PN.
    void Ventil50()
    {
        Ventil(valves::kVQA, "16", "40", "50");
        SetzeZelle(Tabelle::Ventil1, 3, QStringLiteral("16"));
    }
    // Reads the eight pipe rows as shown text, in order.
    QStringList Zeilen() const
    {
        QStringList z;
        for (int r = 0; r < 8; ++r)
            z << Zelle(Tabelle::Rohr, r);
        return z;
    }
};

// With an empty pipe, every row is filled from the valve. Only the size's display changes with the
// size unit, while the file keeps "50" for both ends.
TEST_F(Rohrdaten, AnEmptyPipeTakesTheValveSizeAndItsDimensions)
{
    struct Fall {
        const char* name;
        int dnEinheit;
        const char* dn;
    };
    for (const Fall& f : {Fall{"DIN sizes", 0, "50"}, Fall{"ANSI sizes", 1, "2\""}}) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Ventil50();
        // Unit 1 shows the size as 2" but stores it as 50. Both ends use the same unit.
        pos->dn1_ui = pos->dn2_ui = f.dnEinheit;
        // Non-zero insulation and pipe type before the call show that an empty pipe resets both to
        // 0.
        pos->Isolierung = 2;
        pos->Rohrtyp = 3;
        valves::UebernehmeRohrdaten(*pos);
        EXPECT_EQ(Zeilen(), (QStringList{"A30", "A29", QLatin1String(f.dn), QLatin1String(f.dn), "5100", "7800",
                                         "54.5", "2.9"}));
        EXPECT_EQ(pos->Isolierung, 0);
        EXPECT_EQ(pos->Rohrtyp, 0);
        EXPECT_EQ(pos->Dateidaten.dn1_v, QStringLiteral("50"));
        EXPECT_EQ(pos->Dateidaten.dn2_v, QStringLiteral("50"));
        // The held values must match the rows: 5100 from row 4, and 54.5 x 2.9 from rows 6 and 7.
        EXPECT_DOUBLE_EQ(pos->Zellen().RohrCr, 5100);
        EXPECT_DOUBLE_EQ(pos->Zellen().RohrDi, 54.5);
        EXPECT_DOUBLE_EQ(pos->Zellen().RohrWs, 2.9);
        // After a full take-over the pipe data count as complete.
        EXPECT_TRUE(valves::RohrdatenVollstaendig(*pos));
    }
    EXPECT_EQ(boxen.count(), 0);
}

// Entered pipe rows are compared with what the valve and table propose, each group under its own
// item mode.
TEST_F(Rohrdaten, WhatTheUserEnteredStaysUnlessTheModesSayOtherwise)
{
    struct Fall {
        const char* name;
        std::function<void(Rohrdaten&)> vorher;
        std::array<int, 3> modi; // items 6/7 (sizes), 8 (diameters), 19 (schedule)
        std::vector<ModalResult> antworten;
        QStringList zeilen;
        const char* schedule;
        std::vector<int> fragen; // help contexts in order
    };
    // Fills all eight rows and sets both file sizes to 50 and the schedule. It also holds RohrDi
    // and RohrWs as rows 6 and 7 parse, so by default the held diameters equal the shown ones.
    const auto rohr = [](std::array<const char*, 8> z, const char* schedule = "", int dnEinheit = 0) {
        return [=](Rohrdaten& t) {
            for (int r = 0; r < 8; ++r)
                t.SetzeZelle(Tabelle::Rohr, r, QLatin1String(z[std::size_t(r)]));
            t.pos->dn1_ui = t.pos->dn2_ui = dnEinheit;
            t.pos->Dateidaten.dn1_v = t.pos->Dateidaten.dn2_v = QStringLiteral("50");
            t.pos->Dateidaten.schedule = QLatin1String(schedule);
            valves::Rechenzellen& z_ = t.pos->Zellen();
            z_.RohrDi = fields::ParseFloatText(QLatin1String(z[6]));
            z_.RohrWs = fields::ParseFloatText(QLatin1String(z[7]));
        };
    };
    const Fall faelle[] = {
        {"a pipe size equal to the valve's stays as typed, even always",
         rohr({"i", "r", "2 in", "2 in", "1", "1", "54.5", "2.9"}, "", 1), {2, 2, 2}, {},
         {"i", "r", "2 in", "2 in", "1", "1", "54.5", "2.9"}, "", {}},
        {"another pipe size, after a message: Yes keeps it",
         [&](Rohrdaten& t) {
             // Both file sizes become 65, so they differ from the valve's 50, and the two size
             // items are each asked about.
             rohr({"i", "r", "65", "65", "1", "1", "54.5", "2.9"})(t);
             t.pos->Dateidaten.dn1_v = t.pos->Dateidaten.dn2_v = QStringLiteral("65");
         },
         {1, 0, 0}, {ModalResult::Yes, ModalResult::No}, {"i", "r", "65", "50", "1", "1", "54.5", "2.9"}, "",
         {11500, 11550}},
        {"diameters within 0.999 to 1.0001 of the held ones stay",
         [&](Rohrdaten& t) {
             rohr({"i", "r", "50", "50", "1", "1", "54.53", "2.9"})(t);
             // 54.5 × 1.0005 = 54.527. The proposal of 54.5 is 0.9995 of it, inside the window, so
             // 54.53 stays even under "always".
             t.pos->Zellen().RohrDi = 54.5 * 1.0005;
         },
         {2, 2, 2}, {}, {"i", "r", "50", "50", "1", "1", "54.53", "2.9"}, "", {}},
        {"diameters 1.0001 times the held ones stay",
         [&](Rohrdaten& t) {
             rohr({"i", "r", "50", "50", "1", "1", "54.49", "2.9"})(t);
             // The proposal is 1.00009 times the held 54.4951, below 1.0001, so the row stays.
             t.pos->Zellen().RohrDi = 54.5 / 1.00009;
         },
         {2, 2, 2}, {}, {"i", "r", "50", "50", "1", "1", "54.49", "2.9"}, "", {}},
        {"diameters 1.0002 times the held ones are taken always",
         [&](Rohrdaten& t) {
             rohr({"i", "r", "50", "50", "1", "1", "54.49", "2.9"})(t);
             // At a ratio of 1.0002 the proposal is outside the window, so "always" takes 54.5.
             t.pos->Zellen().RohrDi = 54.5 / 1.0002;
         },
         {2, 2, 2}, {}, {"i", "r", "50", "50", "1", "1", "54.5", "2.9"}, "", {}},
        {"diameters further off are taken always",
         [&](Rohrdaten& t) {
             rohr({"i", "r", "50", "50", "1", "1", "54.7", "2.9"})(t);
         },
         {2, 2, 2}, {}, {"i", "r", "50", "50", "1", "1", "54.5", "2.9"}, "", {}},
        {"diameters after a message: No takes them", rohr({"i", "r", "50", "50", "1", "1", "60", "3"}), {0, 1, 0},
         {ModalResult::No}, {"i", "r", "50", "50", "1", "1", "54.5", "2.9"}, "", {11600}},
        {"schedule dropped with the diameters taken", rohr({"i", "r", "50", "50", "1", "1", "1", "1"}, "XS"),
         {0, 2, 2}, {}, {"i", "r", "50", "50", "1", "1", "54.5", "2.9"}, "", {}},
        {"schedule kept while the diameters stay", rohr({"i", "r", "50", "50", "1", "1", "1", "1"}, "XS"),
         {0, 0, 2}, {}, {"i", "r", "50", "50", "1", "1", "1", "1"}, "XS", {}},
        {"schedule kept: its diameters, taken always", rohr({"i", "r", "50", "50", "1", "1", "1", "1"}, "XS"),
         {0, 2, 0}, {}, {"i", "r", "50", "50", "1", "1", "49.22", "5.54"}, "XS", {}},
        {"schedule after a message: No drops it", rohr({"i", "r", "50", "50", "1", "1", "1", "1"}, "XS"),
         {0, 2, 1}, {ModalResult::No}, {"i", "r", "50", "50", "1", "1", "54.5", "2.9"}, "", {484805}},
    };
    // Each case starts from a fresh position with the DN 50 valve, then applies its own rows
    // before setting the modes.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Ventil50();
        f.vorher(*this);
        // Items 6 and 7 share one mode in these cases. The "65" case shows them asked separately:
        // Yes keeps row 2 and No takes row 3.
        pos->Uebernahmemodi[6] = pos->Uebernahmemodi[7] = f.modi[0];
        pos->Uebernahmemodi[8] = f.modi[1];
        pos->Uebernahmemodi[19] = f.modi[2];
        // Answers are given in the order the questions come. The help contexts in fragen pin that
        // order.
        platform::ScriptedAnswerer antworten({f.antworten.begin(), f.antworten.end()}, ModalResult::OK);
        valves::UebernehmeRohrdaten(*pos);
        EXPECT_EQ(Zeilen(), f.zeilen);
        EXPECT_EQ(pos->Dateidaten.schedule, QLatin1String(f.schedule));
        std::vector<int> fragen;
        for (const auto& r : antworten.requests())
            fragen.push_back(r.helpContext);
        EXPECT_EQ(fragen, f.fragen);
        // Only the schedule question's text is checked, to see the slot filled with the two parts
        // it names.
        if (f.fragen == std::vector<int>{484805}) {
            EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("T1013 <T240/Schedule>"));
        }
    }
}

// A size the pipe table lacks: no dimensions, the user is told the size
// and the schedule or rating it was looked up with; where the size or the
// rating is missing the message says which, never an empty part; and the
// incomplete pipe data are reported.
TEST_F(Rohrdaten, NoDimensionsForTheSize)
{
    // DN 37 is not in the pipe table, and an empty DN looks up nothing. The message names whatever
    // is known: a schedule takes the place of the rating.
    struct Fall {
        const char* pn;
        const char* schedule;
        const char* dn;
        const char* text;
    };
    // With both size and rating missing, the text has no slot at all (T1309), so no empty part is
    // shown.
    for (const Fall& f : {Fall{"16", "", "37", "T1118 <PN 16/DN 37>"}, Fall{"16", "XS", "37", "T1118 <XS/DN 37>"},
                          Fall{"", "", "37", "T1308 <37>"}, Fall{"16", "", "", "T1307 <PN 16>"},
                          Fall{"", "XS", "", "T1307 <XS>"}, Fall{"", "", "", "T1309"}}) {
        SCOPED_TRACE(f.text);
        NeuePosition();
        Ventil(valves::kVQA, f.pn, "40", f.dn);
        pos->Dateidaten.schedule = QLatin1String(f.schedule);
        // No answers are scripted. Both messages are only informing, and they are recorded in
        // order.
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        valves::UebernehmeRohrdaten(*pos);
        EXPECT_FALSE(valves::RohrdatenVollstaendig(*pos));
        // Two messages: first the error about the size, then the notice of incomplete pipe data.
        ASSERT_EQ(antworten.count(), 2);
        EXPECT_EQ(antworten.requests()[0].text, QLatin1String(f.text));
        EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(antworten.requests()[1].text, QStringLiteral("M207 M208 "));
        // No inner diameter is written when the lookup fails.
        EXPECT_TRUE(Zelle(Tabelle::Rohr, 6).isEmpty());
    }
}

} // namespace
