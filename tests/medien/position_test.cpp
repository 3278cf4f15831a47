// Storing the computed properties into an operating case: the nudges onto
// the right side of the saturation line, the questions and reports, and the
// rule that only values above 0 are stored.
#include "medien_fixture.h"

#include "fields/einheiten.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medien/mediumposition.h"

#include <deque>

namespace {

using platform::ModalResult;

// What the stand-in property procedure gives, and what it was asked.
struct Vorgabe {
    double pv = 0, ts1 = 0, z = 0.9, eta = 1.5, rho = 800, pc = 40, tc = 0;
    double rhoDampf2 = 0, xd2 = 0; // the flashing outlet
    int aufrufe = 0;
    double letzterP1 = 0, letzteT = 0;
} vorgabe;

void stellvertreter(fluids::MedConstData& d)
{
    ++vorgabe.aufrufe;
    vorgabe.letzterP1 = d.P1;
    vorgabe.letzteT = d.T;
    d.Pv = vorgabe.pv;
    d.Zustand = vorgabe.pv > 0 ? (vorgabe.pv <= d.P1 ? 1 : 2) : 3;
    d.Ts1 = vorgabe.ts1;
    d.Rho1 = vorgabe.rho;
    d.Pc = vorgabe.pc;
    d.Tc = vorgabe.tc;
    d.Eta = vorgabe.eta;
    d.Z = vorgabe.z;
    d.Kappa = 1.3;
    d.RhoDampf2 = vorgabe.rhoDampf2;
    d.Xd2 = vorgabe.xd2;
}

class Position : public medien::TMediumPosition {
public:
    Position() : medien::TMediumPosition(modell)
    {
        modell.Zustand = 0;
        modell.t1_ui = 2; // K
        modell.rho_ui = 0;
        ny_ui = 1;
        for (int c = 1; c <= 3; ++c) {
            modell.p1[c] = 10;
            modell.p2[c] = 5;
            modell.t1[c] = 300;
            ny[c] = 7.5;
        }
        MediumAusDatenbank = {true, true, true};
    }
    void SetzeZustand(int z) override
    {
        zustaende.push_back(z);
        medien::TMediumPosition::SetzeZustand(z);
    }
    fields::TPositionsModell modell;
    std::vector<int> zustaende;
};

class MediumPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::BuildUnitTables();
        medientest::TexteInstallieren();
        vorgabe = Vorgabe{};
    }
    // ReadOperatingCase and WriteMediumResults for case `fall` as the driver
    // runs them.
    void rechnen(int fall)
    {
        d = fluids::MedConstData{};
        d.MedCalcProc = &stellvertreter;
        medien::ReadOperatingCase(pos, fall, d);
        medien::MedCalcProc(d);
        pos.MediumAusDatenbank[std::size_t(fall - 1)] = true;
        medien::WriteMediumResults(pos, fall, d);
    }
    Position pos;
    fluids::MedConstData d;
};

TEST_F(MediumPositionTest, ReadsTheCaseInCalculationUnits)
{
    pos.modell.t1[2] = 26.85;
    pos.modell.t1_ui = 0; // degC
    pos.modell.p1[2] = 7;
    pos.Mediumname = QStringLiteral("Propan");
    pos.MediumNr = 400;
    pos.modell.Zustand = 2;
    fluids::MedConstData r;
    medien::ReadOperatingCase(pos, 2, r);
    EXPECT_NEAR(r.T, 300.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.P1, 7);
    EXPECT_DOUBLE_EQ(r.P2, 5);
    EXPECT_EQ(r.Name, "Propan");
    EXPECT_EQ(r.MediumNummer, 400);
    EXPECT_EQ(r.Zustand, 3);
}

// Liquid at p1 = 10 bar: the vapour pressure just above p1 moves p1, further
// above it contradicts the entry.
TEST_F(MediumPositionTest, LiquidNearTheVapourPressure)
{
    struct Fall {
        double pv;
        int fall;
        double p1Fall1; // 0: case 1 empty
        std::deque<ModalResult> antworten;
        int text;        // entry shown, 0 none
        int zustandNeu;  // state set, -1 none
        double rechenP1; // p1 of the last computation
    };
    const Fall faelle[] = {
        {10.1, 1, 10, {}, 1101, -1, 1.0001 * 10.1},
        {10.0, 1, 10, {}, 0, -1, 1.0001 * 10.0}, // a rise of 0.01 %: no message
        {10.3, 1, 10, {ModalResult::Yes}, 1102, 1, 10},
        {10.3, 1, 10, {ModalResult::Cancel}, 1102, -1, 10},
        {10.3, 2, 10, {}, 1103, -1, 10},
        {10.3, 2, 0, {ModalResult::Yes}, 1102, 1, 10},
        {9.0, 1, 10, {}, 0, -1, 10},
    };
    for (const Fall& f : faelle) {
        SetUp();
        pos.modell.Zustand = 0;
        pos.zustaende.clear();
        pos.modell.p1[1] = f.p1Fall1;
        vorgabe.pv = f.pv;
        platform::ScriptedAnswerer antworten(f.antworten);
        rechnen(f.fall);
        const std::string was = "pv " + std::to_string(f.pv) + " case " + std::to_string(f.fall);
        if (f.text) {
            ASSERT_EQ(antworten.count(), 1) << was;
            EXPECT_EQ(medientest::AnzahlText(antworten, f.text), 1) << was;
        } else {
            EXPECT_EQ(antworten.count(), 0) << was;
        }
        EXPECT_EQ(pos.zustaende, f.zustandNeu < 0 ? std::vector<int>{} : std::vector<int>{f.zustandNeu}) << was;
        EXPECT_NEAR(vorgabe.letzterP1, f.rechenP1, 1e-12) << was;
        EXPECT_EQ(pos.modell.p1[f.fall], 10) << was; // the entry never moves
    }
}

TEST_F(MediumPositionTest, RiseMessageShowsThePercentage)
{
    vorgabe.pv = 10.1;
    platform::ScriptedAnswerer antworten;
    rechnen(1);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("T1101[1.01%]"));
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Confirmation);
    EXPECT_EQ(antworten.requests()[0].buttons, unsigned(platform::mbOK));
}

TEST_F(MediumPositionTest, GasNearTheSaturationTemperature)
{
    struct Fall {
        double ts1;
        int fall;
        std::deque<ModalResult> antworten;
        int text;
        int zustandNeu;
        double rechenT;
    };
    const Fall faelle[] = {
        {300.5, 1, {}, 1104, -1, 300.5001},
        {300.005, 1, {}, 0, -1, 300.0051},
        {302, 1, {ModalResult::Yes}, 1102, 0, 300},
        {302, 3, {}, 1105, -1, 300},
        {299, 1, {}, 0, -1, 300},
    };
    for (const Fall& f : faelle) {
        SetUp();
        pos.modell.Zustand = 2;
        pos.zustaende.clear();
        vorgabe.pv = 20; // above p1: vapour
        vorgabe.ts1 = f.ts1;
        platform::ScriptedAnswerer antworten(f.antworten);
        rechnen(f.fall);
        const std::string was = "ts1 " + std::to_string(f.ts1);
        EXPECT_EQ(antworten.count(), f.text ? 1 : 0) << was;
        if (f.text) {
            EXPECT_EQ(medientest::AnzahlText(antworten, f.text), 1) << was;
        }
        EXPECT_EQ(pos.zustaende, f.zustandNeu < 0 ? std::vector<int>{} : std::vector<int>{f.zustandNeu}) << was;
        EXPECT_NEAR(vorgabe.letzteT, f.rechenT, 1e-9) << was;
        EXPECT_EQ(pos.modell.t1[f.fall], 300) << was;
    }
}

TEST_F(MediumPositionTest, GasCheckAboveTheCriticalPressure)
{
    pos.modell.Zustand = 2;
    vorgabe.pv = 20;
    vorgabe.ts1 = -1; // p1 above Pc
    vorgabe.pc = 8;
    vorgabe.tc = 310; // below Tc: a liquid
    platform::ScriptedAnswerer antworten({ModalResult::Cancel});
    rechnen(1);
    EXPECT_EQ(medientest::AnzahlText(antworten, 1102), 1);
}

TEST_F(MediumPositionTest, StoresOnlyValuesAboveZero)
{
    vorgabe.pv = 2;
    vorgabe.eta = -1;
    pos.modell.rho[1] = 1;
    platform::ScriptedAnswerer antworten;
    rechnen(1);
    EXPECT_DOUBLE_EQ(pos.modell.rho[1], 800);
    EXPECT_DOUBLE_EQ(pos.pv[1], 2);
    EXPECT_DOUBLE_EQ(pos.pc[1], 40);
    EXPECT_DOUBLE_EQ(pos.ny[1], 7.5); // kept
    EXPECT_FALSE(pos.MediumAusDatenbank[0]);

    vorgabe.eta = 1.5;
    rechnen(1);
    EXPECT_TRUE(pos.MediumAusDatenbank[0]);
    EXPECT_DOUBLE_EQ(pos.ny[1], 1.5);
}

// The stores convert from the engine's units (kg/m3, bar(a), mPa s) into
// each field's display unit, in SI and US positions; numbers worked by hand:
// 800 kg/m3 = 49.9440 lb/ft3, 8 bar = 116.0304 psi, 1.5 mPa s at 800 kg/m3 =
// 1.875 mm2/s, a vapour outlet of 4 kg/m3 = 0.25 m3/kg = 0.24972 lb/ft3,
// 0.015 mPa s at 5 kg/m3 = 3 cSt, 5 kg/m3 = 0.2 m3/kg = 0.312110 lb/ft3 (the
// gas list's 16.02). The outlet's molar-mass unit (4) falls back to the
// first unit of the list.
TEST_F(MediumPositionTest, StoresConvertIntoTheDisplayUnits)
{
    struct Fall {
        const char* name;
        const char* system;
        int zustand;
        int rhoUi, pvUi, pcUi, nyUi, austrittUi;
        double rho, pv, pc, ny, austritt, austrittUiDanach, kappa, z, ts;
    };
    const Fall faelle[] = {
        {"SI liquid flashing", "SI", 0, 2, 2, 5, 0, 4, 49.9440002896752, 116.0304, 4, 1.875, 0.25, 0, 7, 8, 9},
        {"US liquid flashing", "US", 0, 0, 0, 2, 1, 1, 49.9440002896752, 116.0304, 40, 1.5, 0.24972000144837603, 1,
         7, 8, 9},
        {"SI vapour", "SI", 1, 0, 0, 0, 2, 0, 0.2, 6, 7, 3, 5, 0, 1.3, 0.9, 250},
        {"US gas", "US", 2, 1, 0, 0, 0, 0, 0.3121098626716604, 6, 7, 3, 5, 0, 1.3, 0.9, 250},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pos.modell.SetzeEinheitensystem(QString::fromLatin1(f.system));
        pos.modell.Zustand = f.zustand;
        pos.modell.t1_ui = 2; // K in either system
        // p1 10 and p2 5 bar(a): the first unit of the SI list, the third of the US list.
        pos.modell.p1_ui = pos.modell.p2_ui = f.system[0] == 'U' ? 2 : 0;
        pos.modell.rho_ui = f.rhoUi;
        pos.pv_ui = f.pvUi;
        pos.pc_ui = f.pcUi;
        pos.ny_ui = f.nyUi;
        pos.dichteAustritt_ui = f.austrittUi;
        for (int c = 1; c <= 3; ++c) {
            pos.pv[c] = 6;
            pos.pc[c] = 7;
            pos.dichteAustritt[c] = 5;
            pos.kappa[c] = 7;
            pos.modell.z[c] = 8;
            pos.ts[c] = 9;
            pos.xd2[c] = 0;
        }
        if (f.zustand == 0) {
            vorgabe.pv = 8; // between p2 5 and p1 10 bar: flashing
            vorgabe.rhoDampf2 = 4;
            vorgabe.xd2 = 12.5;
        } else {
            vorgabe.pv = 20; // above p1: vapour
            vorgabe.ts1 = 250;
            vorgabe.rho = 5;
            vorgabe.eta = 0.015;
        }
        platform::ScriptedAnswerer antworten;
        rechnen(1);
        EXPECT_EQ(antworten.count(), 0);
        EXPECT_TRUE(pos.MediumAusDatenbank[0]);
        EXPECT_NEAR(pos.modell.rho[1], f.rho, 1e-6 * f.rho);
        EXPECT_NEAR(pos.pv[1], f.pv, 1e-6 * f.pv);
        EXPECT_NEAR(pos.pc[1], f.pc, 1e-6 * f.pc);
        EXPECT_NEAR(pos.ny[1], f.ny, 1e-6 * f.ny);
        EXPECT_NEAR(pos.dichteAustritt[1], f.austritt, 1e-6 * f.austritt);
        EXPECT_EQ(pos.dichteAustritt_ui, f.austrittUiDanach);
        EXPECT_DOUBLE_EQ(pos.xd2[1], f.zustand == 0 ? 12.5 : 0);
        EXPECT_DOUBLE_EQ(pos.kappa[1], f.kappa);
        EXPECT_DOUBLE_EQ(pos.modell.z[1], f.z);
        EXPECT_DOUBLE_EQ(pos.ts[1], f.ts);
    }
}

TEST_F(MediumPositionTest, GasWithoutZStoresOne)
{
    pos.modell.Zustand = 2;
    pos.modell.rho_ui = 1; // kg/m3 of the gas list
    vorgabe.pv = 20;
    vorgabe.ts1 = 250;
    vorgabe.z = -1;
    platform::ScriptedAnswerer antworten;
    rechnen(1);
    EXPECT_DOUBLE_EQ(pos.modell.z[1], 1.0);
    EXPECT_DOUBLE_EQ(d.Z, 1.0);
    EXPECT_DOUBLE_EQ(pos.kappa[1], 1.3);
    EXPECT_DOUBLE_EQ(pos.ts[1], 250);
    EXPECT_TRUE(pos.MediumAusDatenbank[0]);
}

TEST_F(MediumPositionTest, NothingComputedStoresNothingAndClearsTheFlag)
{
    pos.modell.rho[1] = 900;
    fluids::MedConstData leer;
    leer.MedCalcProc = nullptr;
    medien::ReadOperatingCase(pos, 1, leer);
    pos.MediumAusDatenbank[0] = true;
    platform::ScriptedAnswerer antworten;
    medien::WriteMediumResults(pos, 1, leer);
    EXPECT_DOUBLE_EQ(pos.modell.rho[1], 900);
    EXPECT_FALSE(pos.MediumAusDatenbank[0]);
    EXPECT_EQ(antworten.count(), 0);
}

} // namespace
