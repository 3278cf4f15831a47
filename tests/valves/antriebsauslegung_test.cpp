// Sizing the actuator of a water globe valve on its record: the worst-case
// process data taken over under their modes, the required forces of both
// plug variants through the real calculation library, and the checks that
// stop the sizing.
#include "valves/antriebsauslegung.h"

#include "auswahl_fixture.h"

#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "valves/quelbolibrary.h"

namespace {

using platform::ModalResult;
using positions::Tabelle;

class Antriebsauslegung : public testsupport::AuswahlTest {
public:
    QString Antriebszelle(int zeile) const { return positions::Zelle(pos->Tab(Tabelle::Antrieb), 1, zeile); }

    // Water, DN 25 PN 16, flow to open, unbalanced, standard bonnet, seat
    // bore 20 mm, stem 12 mm, travel 20 mm, packing 3.2 N/mm, metal seat
    // 2.0 N/mm; cases at 10 bar(a) and 20 degC; every value in its first
    // unit (bar(a), degC, mm).
    void Wasserventil()
    {
        ASSERT_EQ(pos->Einheitenoffset, 0);
        Betriebsfall(1, 20, 10);
        Betriebsfall(2, 15, 8);
        WasserDurchgangsventil();
        pos->Zellen().BaureiheNr = 0;
    }

    static void EchteBibliothek()
    {
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
    }
};

// The highest inlet pressure of the cases against a stored p1max under the
// item's mode: taken at once (mode 2, nothing stored), asked when the mode
// says so or the new value is larger, kept otherwise; the mode records the
// outcome.
TEST_F(Antriebsauslegung, P1maxTakeOverByMode)
{
    struct Fall {
        const char* name;
        int modus;
        double gespeichert;
        double p1, p2, p3;
        ModalResult antwort;
        bool gefragt;
        double danach;
        int modusDanach;
    };
    const Fall faelle[] = {
        {"no pressure in any case: untouched", 1, 7, 0, 0, 0, ModalResult::No, false, 7, 1},
        {"mode 2 takes the largest quietly", 2, 7, 9, 12, 11, ModalResult::Yes, false, 12, 2},
        {"nothing stored is taken quietly", 0, 0, 9, 12, 11, ModalResult::Yes, false, 12, 2},
        {"mode 0, larger: asked, No takes", 0, 10, 12, 12, 5, ModalResult::No, true, 12, 2},
        {"mode 0, larger: asked, Yes keeps", 0, 10, 12, 5, 5, ModalResult::Yes, true, 10, 0},
        {"mode 0, smaller: kept quietly", 0, 10, 8, 5, 5, ModalResult::No, false, 10, 0},
        {"mode 1, equal: taken without a question", 1, 12, 12, 5, 5, ModalResult::Yes, false, 12, 2},
        {"case 3 only when strictly larger", 1, 0, 3, 4, 4, ModalResult::Yes, false, 4, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->p1[1] = f.p1;
        pos->p1[2] = f.p2;
        pos->p1[3] = f.p3;
        pos->Dateidaten.p1max = f.gespeichert;
        pos->Uebernahmemodi[10] = f.modus;
        platform::ScriptedAnswerer antworten({f.antwort});
        valves::UebernehmeP1max(*pos);
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M353 M354 M355 M356 "));
        }
        EXPECT_DOUBLE_EQ(pos->Dateidaten.p1max, f.danach);
        EXPECT_EQ(pos->Uebernahmemodi[10], f.modusDanach);
        if (f.modusDanach == 2 && f.gespeichert != f.danach) {
            EXPECT_EQ(Antriebszelle(0), fields::CompactFloatText(f.danach));
        }
    }
}

// p2min proposes the atmospheric pressure; a question comes with mode 1 or
// when the proposal is smaller than what is stored.
TEST_F(Antriebsauslegung, P2minProposesTheAtmosphere)
{
    const double atm = fields::AtmosphaerischerDruck();
    struct Fall {
        const char* name;
        int modus;
        double gespeichert;
        bool gefragt;
        double danach;
    };
    const Fall faelle[] = {
        {"nothing stored", 0, 0, false, atm},
        {"stored above the atmosphere: asked, No takes", 0, 2, true, atm},
        {"stored below the atmosphere: kept", 0, 0.5, false, 0.5},
        {"mode 1 asks whatever is stored", 1, 0.5, true, atm},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->Dateidaten.p2min = f.gespeichert;
        pos->Uebernahmemodi[11] = f.modus;
        platform::ScriptedAnswerer antworten({ModalResult::No});
        valves::UebernehmeP2min(*pos);
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M357 M358 M359 M360 "));
        }
        EXPECT_DOUBLE_EQ(pos->Dateidaten.p2min, f.danach);
    }
}

// t1max follows the valve and actuator option; a value within a percent of
// the stored one is not asked about and the stored one stays, below 0 degC
// too. A value taken shows as a number, a negative one with its sign.
TEST_F(Antriebsauslegung, T1maxWithinAPercentStays)
{
    struct Fall {
        const char* name;
        int option;
        double gespeichert, t1;
        bool gefragt;
        double danach;
        const char* zelle;
    };
    const Fall faelle[] = {
        {"option 1, 100.5 against 100: stays", 1, 100, 100.5, false, 100, ""},
        {"option 1, 120 against 100: asked, No takes", 1, 100, 120, true, 120, "120"},
        {"option 0, smaller: stays quietly", 0, 100, 80, false, 100, ""},
        {"option 2: taken quietly", 2, 100, 80, false, 80, "80"},
        {"option 1, -10 against -10: stays", 1, -10, -10, false, -10, ""},
        {"option 1, -10.05 against -10: stays", 1, -10, -10.05, false, -10, ""},
        {"option 1, -20 against -10: asked, No takes", 1, -10, -20, true, -20, "-20"},
        {"option 2, -10: taken quietly", 2, 5, -10, false, -10, "-10"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Betriebsfall(1, f.t1, 5);
        pos->Dateidaten.t1max = f.gespeichert;
        fields::Optionen().Kategoriemodus[0] = f.option;
        platform::ScriptedAnswerer antworten({ModalResult::No});
        valves::UebernehmeT1max(*pos);
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M361 M362 M363 M364 "));
        }
        EXPECT_DOUBLE_EQ(pos->Dateidaten.t1max, f.danach);
        EXPECT_EQ(Antriebszelle(2), QLatin1String(f.zelle));
    }
}

// No inlet temperature in any case: nothing is taken.
TEST_F(Antriebsauslegung, T1maxWithoutTemperaturesUntouched)
{
    pos->Dateidaten.t1max = 0;
    fields::Optionen().Kategoriemodus[0] = 2;
    valves::UebernehmeT1max(*pos);
    EXPECT_EQ(pos->Dateidaten.t1max, 0);
    EXPECT_TRUE(Antriebszelle(2).isEmpty());
}

// The actuator's process data: all three or none given pass quietly (none
// stops the sizing); some of them stop it with a notice.
TEST_F(Antriebsauslegung, ProcessDataPartlyGivenStopsWithANotice)
{
    platform::ScriptedAnswerer antworten;
    EXPECT_FALSE(valves::PruefeAntriebsProzessdaten(*pos));
    EXPECT_EQ(antworten.count(), 0);
    SetzeZelle(Tabelle::Antrieb, 0, QStringLiteral("10"));
    EXPECT_FALSE(valves::PruefeAntriebsProzessdaten(*pos));
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M279 M280 M281 M282 "));
    SetzeZelle(Tabelle::Antrieb, 1, QStringLiteral("1"));
    SetzeZelle(Tabelle::Antrieb, 2, QStringLiteral("20"));
    EXPECT_TRUE(valves::PruefeAntriebsProzessdaten(*pos));
    EXPECT_EQ(antworten.count(), 1);
}

// The water globe valve, hand-checked: with 10 bar(a) before and 1.013
// bar(a) after the plug, the unbalanced plug needs seat load pi*20*2.0 N +
// packing pi*12*3.2 N + the net pressure force on plug and stem (282.3 N)
// + the weight of the moving parts (0.5 N) = 0.529 kN; the balanced plug
// (balancing friction 1.0 N/mm of series VQA, the default series of this
// DN 25 PN 16 valve) carries the pressure on the stem only (101.6 N) but
// adds pi*20*1.0 N of friction: 0.411 kN. The 12 mm stem (core 10.16 mm) at 20 degC carries
// pi/4*10.16^2*442/1.05 N = 34.13 kN.
TEST_F(Antriebsauslegung, RequiredForcesOfAnUnbalancedWaterGlobeValve)
{
    EchteBibliothek();
    Wasserventil();
    fields::Optionen().Kategoriemodus[0] = 2;
    pos->Uebernahmemodi[10] = 2;
    pos->Uebernahmemodi[11] = 2;
    valves::TAntriebsRechnung r;
    platform::ScriptedAnswerer antworten;
    ASSERT_TRUE(valves::Antriebberechnen(*pos, r));
    // The forces raise no message; this fixture's reference data hold no
    // actuator type, which the choice after them says, and then that no
    // area was entered.
    ASSERT_EQ(antworten.count(), 2);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M386 M387 M388 M389 "));
    EXPECT_EQ(antworten.requests()[1].text, QStringLiteral("M300 M301 M302 M303 "));

    EXPECT_DOUBLE_EQ(pos->Dateidaten.p1max, 10);
    EXPECT_DOUBLE_EQ(pos->Dateidaten.p2min, fields::AtmosphaerischerDruck());
    EXPECT_DOUBLE_EQ(pos->Dateidaten.t1max, 20);
    EXPECT_EQ(pos->Dateidaten.failsafe_v, QStringLiteral("ausfahrend"));
    EXPECT_EQ(Antriebszelle(4), QStringLiteral("t:ausfahrend"));
    EXPECT_EQ(r.Ausfahrend, 1);
    EXPECT_EQ(r.Entlastet, 0);

    EXPECT_NEAR(r.StellkraftUnentlastet, 0.52911, 1e-4);
    EXPECT_NEAR(r.StellkraftEntlastet, 0.41125, 1e-4);
    EXPECT_NEAR(r.ZulStangenkraft, 34.12796, 1e-4);
    EXPECT_DOUBLE_EQ(r.StellkraftMassgebend, r.StellkraftUnentlastet);
    // The valve's own variant ran last: no balancing friction is left.
    EXPECT_EQ(r.RechenEntlastungsreibwert, 0);
    const positions::Gitter& e4 = pos->Tab(Tabelle::Ergebnis4);
    EXPECT_EQ(positions::Zelle(e4, 1, 0), fields::FormatiereZweiDezimal(0.53));
    EXPECT_EQ(positions::Zelle(e4, 1, 1), fields::FormatiereZweiDezimal(0.41));
    EXPECT_EQ(positions::Zelle(e4, 1, 2), fields::FormatiereZweiDezimal(34.13));
}

// A required force not below what the stem may carry is reported and does
// not stop the sizing.
TEST_F(Antriebsauslegung, ForceAboveTheStemLimitIsReported)
{
    valves::TAntriebsRechnung r;
    r.StellkraftMassgebend = 34.2;
    r.ZulStangenkraft = 34.2;
    platform::ScriptedAnswerer antworten;
    EXPECT_FALSE(valves::PruefeAntriebskraft(r));
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M290 M291 M292 M293 M294 "));
    EXPECT_EQ(antworten.requests()[0].helpContext, 15000);
    r.StellkraftMassgebend = 34.1;
    EXPECT_TRUE(valves::PruefeAntriebskraft(r));
    EXPECT_EQ(antworten.count(), 1);
}

// Valve data the force model needs are missing: an error, and the library
// is not called.
TEST_F(Antriebsauslegung, MissingValveDataStopsBeforeTheLibrary)
{
    Wasserventil();
    SetzeZelle(Tabelle::Ventil2, 5, QString());
    fields::Optionen().Kategoriemodus[0] = 2;
    pos->Uebernahmemodi[10] = 2;
    pos->Uebernahmemodi[11] = 2;
    valves::TAntriebsRechnung r;
    platform::ScriptedAnswerer antworten;
    EXPECT_FALSE(valves::Antriebberechnen(*pos, r));
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M283 M284 M285 M286 "));
    EXPECT_EQ(antworten.requests()[0].helpContext, 13700);
    EXPECT_EQ(r.ZulStangenkraft, 0);
}

// The bench ranges of an area at the valve's travel: area and travel each
// strictly within a percent, the table by the spring's action, ordered by
// the trial column as text; the long-travel 1400 cm2 size has its own key.
TEST_F(Antriebsauslegung, BenchRangesOfAnAreaInTrialOrder)
{
    Tabellenzeilen("PSTELLA", {"350,20,0.4,2,'2'", "350,20,0.2,1,'10'", "352,20,0.6,3,'3'", "350,30,0.8,2.4,'1'",
                               "353.6,20,9,9,'4'", "140000,60,1.5,3,'1'", "1400,60,2,4,'0'"});
    Tabellenzeilen("PSTELLE", {"350,20,0.2,1,'1'"});
    struct Fall {
        const char* name;
        int ausfahrend;
        double hub, flaeche;
        QStringList anfaenge, enden;
    };
    const Fall faelle[] = {
        {"spring extends: 350 and 352 at 20 mm, '10' before '2' before '3'", 1, 20, 350, {"0.2", "0.4", "0.6"},
         {"1", "2", "3"}},
        {"spring retracts: the other table", 0, 20, 350, {"0.2"}, {"1"}},
        {"no row at this travel", 1, 25, 350, {}, {}},
        {"the long-travel 1400 size", 1, 60, 1400.15, {"1.5"}, {"3"}},
        {"the short-travel 1400 size", 1, 60, 1400, {"2"}, {"4"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        valves::TAntriebsRechnung r;
        r.Ausfahrend = f.ausfahrend;
        r.Hub = f.hub;
        QStringList anfaenge, enden;
        valves::FederbereichsListe(*pos, r, anfaenge, enden, QStringLiteral("P1"), f.flaeche);
        QStringList a, e;
        for (const QString& t : anfaenge)
            a << fields::FloatToDisplayText(fields::ParseFloatText(t));
        for (const QString& t : enden)
            e << fields::FloatToDisplayText(fields::ParseFloatText(t));
        QStringList ea, ee;
        for (const QString& t : f.anfaenge)
            ea << fields::FloatToDisplayText(t.toDouble());
        for (const QString& t : f.enden)
            ee << fields::FloatToDisplayText(t.toDouble());
        EXPECT_EQ(a, ea);
        EXPECT_EQ(e, ee);
    }
}

// The supply holds the bench end plus the air's share (at least 0.2 bar)
// with a percent of tolerance; the default supply is exactly that.
TEST_F(Antriebsauslegung, SupplyHoldsBenchEndPlusTheAirsShare)
{
    struct Fall {
        const char* name;
        double luft, ende, zuluft;
        bool passt;
        double vorgabe;
    };
    const Fall faelle[] = {
        {"small air share counts as 0.2", 0.1, 2.0, 2.2, true, 2.2},
        {"just within the percent", 0.5, 2.0, 2.48, true, 2.5},
        {"below the percent", 0.5, 2.0, 2.47, false, 2.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        valves::TAntriebsRechnung r;
        r.LuftdruckBedarf = f.luft;
        r.FederEnde = f.ende;
        platform::ScriptedAnswerer antworten;
        EXPECT_EQ(valves::PruefeZuluftdruck(*pos, r, false, f.ende, f.zuluft), f.passt);
        EXPECT_EQ(antworten.count(), 0);
        valves::SetzeZuluftVorgabe(*pos, r);
        EXPECT_NEAR(pos->Dateidaten.supply, f.vorgabe, 1e-9);
        EXPECT_TRUE(valves::PruefeZuluftdruck(*pos, r, true, f.ende, pos->Dateidaten.supply));
    }
}

// Bench pressures and areas shown in US units take the maker's rounded
// values; other values and SI units stay.
TEST_F(Antriebsauslegung, MakersUsValuesOfBenchPressuresAndAreas)
{
    pos->benchra_ui = 1;
    pos->diapha_ui = 1;
    struct Fall {
        bool flaeche;
        double wert;
        bool abgebildet;
        double danach;
    };
    const Fall faelle[] = {{false, 0.2, true, 3},      {false, 1.0, true, 15},  {false, 2.35, true, 34},
                           {false, 1.9, false, 1.9},   {true, 350, true, 54.3}, {true, 1400, true, 217},
                           {true, 360, false, 360}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        double w = f.wert;
        EXPECT_EQ(f.flaeche ? valves::MembranflaecheUS(w, *pos) : valves::FederdruckUS(w, *pos), f.abgebildet);
        EXPECT_DOUBLE_EQ(w, f.danach);
    }
    pos->benchra_ui = 0;
    double w = 0.2;
    EXPECT_FALSE(valves::FederdruckUS(w, *pos));
    EXPECT_DOUBLE_EQ(w, 0.2);
}

// The water globe valve with a spring that extends the stem needs a bench
// start of 0.529 kN / A * 1.1: 0.485 bar on 120 cm2, 0.166 bar on 350 cm2.
// The smallest admissible area with such a range wins; a DN above 250 admits
// nothing below 350 cm2; areas at another travel do not count.
TEST_F(Antriebsauslegung, SmallestAreaWithAFittingBenchRange)
{
    EchteBibliothek();
    Tabellenzeilen("AMEM", {"'P1',20,350", "'P1',20,120", "'P1',30,240", "'P2',20,700"});
    Tabellenzeilen("PSTELLA", {"120,20,0.4,2,'1'", "120,20,0.6,3,'2'", "350,20,0.1,1,'1'", "350,20,0.2,1,'2'"});
    struct Fall {
        const char* name;
        const char* dn;
        const char* typ;
        bool passt, keineFlaechen;
        double flaeche, anfang, ende;
    };
    const Fall faelle[] = {
        {"120 cm2 with the range starting at 0.6 bar", "25", "P1", true, false, 120, 0.6, 3},
        {"DN 300: 350 cm2 with the range starting at 0.2 bar", "300", "P1", true, false, 350, 0.2, 1},
        {"no range for the only area of the type", "25", "P2", false, false, 0, 0, 0},
        {"a type without areas at this travel", "25", "P3", false, true, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Wasserventil();
        positions::Dateiwerte& w = pos->Dateidaten;
        w.dn_v = QLatin1String(f.dn);
        w.p1max = 10;
        w.p2min = 1.013;
        w.t1max = 20;
        w.failsafe_v = QStringLiteral("ausfahrend");
        valves::TAntriebsRechnung r;
        valves::SetzeAntriebsKennungen(*pos, r);
        valves::SetzeAntriebsDllWerte(*pos, r);
        double flaeche = 0, anfang = 0, ende = 0;
        bool keine = false;
        platform::ScriptedAnswerer antworten;
        EXPECT_EQ(valves::PasseAntriebstypAn(*pos, r, QLatin1String(f.typ), flaeche, keine, anfang, ende), f.passt);
        EXPECT_EQ(antworten.count(), 0);
        EXPECT_EQ(keine, f.keineFlaechen);
        EXPECT_DOUBLE_EQ(flaeche, f.flaeche);
        EXPECT_DOUBLE_EQ(anfang, f.anfang);
        EXPECT_DOUBLE_EQ(ende, f.ende);
    }
}

// The whole command on the water globe valve, spring extending the stem:
// type P2 (first in trial order) has no area at 20 mm, so P1 is chosen
// without a question (no type entered); its 120 cm2 needs a bench start of
// 0.485 bar, so the 0.6 ... 3 bar range; the supply becomes 3 + 0.2 bar. The
// spring delivers 120 * 0.6 / 100 = 0.72 kN against 0.529 kN needed.
// With option 0 an entered area stays and the bench search uses it.
TEST_F(Antriebsauslegung, AutomaticChoiceOfTypeAreaBenchRangeAndSupply)
{
    EchteBibliothek();
    struct Fall {
        const char* name;
        int option;
        double flaeche;
        double danachFlaeche, anfang, ende, zuluft;
    };
    const Fall faelle[] = {
        {"nothing entered", 2, 0, 120, 0.6, 3, 3.2},
        {"option 0 keeps an entered 350 cm2", 0, 350, 350, 0.2, 1, 1.2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Tabellenzeilen("ATYP", {"'P1','2'", "'P2','1'"});
        Tabellenzeilen("AMEM", {"'P1',20,350", "'P1',20,120", "'P2',30,240"});
        Tabellenzeilen("PSTELLA", {"120,20,0.4,2,'1'", "120,20,0.6,3,'2'", "350,20,0.2,1,'1'"});
        Wasserventil();
        fields::Optionen().Kategoriemodus[0] = f.option;
        pos->Uebernahmemodi[10] = 2;
        pos->Uebernahmemodi[11] = 2;
        pos->Dateidaten.membranflaeche = f.flaeche;
        valves::TAntriebsRechnung r;
        platform::ScriptedAnswerer antworten;
        ASSERT_TRUE(valves::Antriebberechnen(*pos, r));
        for (const auto& m : antworten.requests())
            ADD_FAILURE() << m.text.toStdString();
        const positions::Dateiwerte& w = pos->Dateidaten;
        EXPECT_EQ(w.antriebTyp_v, QStringLiteral("P1"));
        EXPECT_EQ(Antriebszelle(3), QStringLiteral("P1"));
        EXPECT_DOUBLE_EQ(w.membranflaeche, f.danachFlaeche);
        EXPECT_DOUBLE_EQ(w.benchras, f.anfang);
        EXPECT_DOUBLE_EQ(w.benchrae, f.ende);
        EXPECT_NEAR(w.supply, f.zuluft, 1e-9);
        EXPECT_EQ(Antriebszelle(6),
                  fields::FloatToDisplayText(f.anfang) + QStringLiteral(" ... ") + fields::FloatToDisplayText(f.ende));
        EXPECT_NEAR(r.AusfahrKraft, f.danachFlaeche * f.anfang / 100, 1e-9);
        EXPECT_NEAR(r.ReserveAusfahren, r.AusfahrKraft / r.StellkraftUnentlastet, 1e-9);
        const positions::Gitter& e5 = pos->Tab(Tabelle::Ergebnis5);
        EXPECT_EQ(positions::Zelle(e5, 1, 2), fields::FormatiereZweiDezimal(r.ReserveAusfahren));
        EXPECT_EQ(positions::Zelle(e5, 1, 4), QStringLiteral(" -"));
    }
}

// A type the maker's list does not know is checked as entered: without an
// area the user is told and nothing is chosen.
TEST_F(Antriebsauslegung, UnknownEnteredTypeIsCheckedNotChosen)
{
    EchteBibliothek();
    Tabellenzeilen("ATYP", {"'P1','1'"});
    Tabellenzeilen("AMEM", {"'P1',20,120"});
    Tabellenzeilen("PSTELLA", {"120,20,0.6,3,'1'"});
    Wasserventil();
    fields::Optionen().Kategoriemodus[0] = 2;
    pos->Uebernahmemodi[10] = 2;
    pos->Uebernahmemodi[11] = 2;
    pos->Dateidaten.antriebTyp_v = QStringLiteral("XYZ");
    valves::TAntriebsRechnung r;
    platform::ScriptedAnswerer antworten;
    ASSERT_TRUE(valves::Antriebberechnen(*pos, r));
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M300 M301 M302 M303 "));
    EXPECT_EQ(antworten.requests()[0].helpContext, 15300);
    EXPECT_EQ(pos->Dateidaten.antriebTyp_v, QStringLiteral("XYZ"));
    EXPECT_EQ(pos->Dateidaten.membranflaeche, 0);
    EXPECT_EQ(pos->Dateidaten.benchrae, 0);
}

// The checks of an entered actuator send the user to the row to mend, the
// first that failed: the area, the bench range (its end missing, or not
// above its start: then to the end itself), the supply that cannot hold the
// bench range.
TEST_F(Antriebsauslegung, EnteredActuatorNamesTheRowToMend)
{
    EchteBibliothek();
    struct Fall {
        const char* name;
        double flaeche, anfang, ende, zuluft;
        int zeile;
        bool federende;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"no area", 0, 0.2, 1.0, 6, 5, false, "M300 M301 M302 M303 "},
        {"no bench end", 350, 0.2, 0, 6, 6, false, "M304 M305 M306 M307 "},
        {"bench end not above its start", 350, 2.0, 1.0, 6, 6, true, "M336 M337 M338 M339 "},
        {"bench end not above its start, supply too low as well", 350, 2.0, 1.0, 0.5, 6, true,
         "M336 M337 M338 M339 "},
        {"supply below the bench end", 350, 0.2, 1.0, 0.5, 7, false, "M334 M335 "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Wasserventil();
        // Entered values stay; the process data are taken over.
        fields::Optionen().Kategoriemodus[0] = 0;
        pos->Uebernahmemodi.fill(2);
        positions::Dateiwerte& w = pos->Dateidaten;
        w.antriebTyp_v = QStringLiteral("XYZ");
        w.failsafe_v = QStringLiteral("ausfahrend");
        w.membranflaeche = f.flaeche;
        w.benchras = f.anfang;
        w.benchrae = f.ende;
        w.supply = f.zuluft;
        valves::TAntriebsRechnung r;
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        ASSERT_TRUE(valves::Antriebberechnen(*pos, r));
        QStringList texte;
        for (const platform::MessageRequest& m : antworten.requests())
            texte << m.text;
        EXPECT_TRUE(texte.contains(QLatin1String(f.meldung))) << texte.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(r.KorrekturZeile, f.zeile);
        EXPECT_EQ(r.KorrekturFederende, f.federende);
    }
}

// A stem diameter of 0 makes the balanced variant's call fail (it divides
// by the stem area). For an unbalanced valve that variant runs first: the
// failure is reported once and the sizing stops there, without the second
// call.
TEST_F(Antriebsauslegung, FailingFirstCallStopsTheSizing)
{
    EchteBibliothek();
    Wasserventil();
    pos->Dateidaten.sd = 0;
    fields::Optionen().Kategoriemodus[0] = 2;
    pos->Uebernahmemodi[10] = 2;
    pos->Uebernahmemodi[11] = 2;
    valves::TAntriebsRechnung r;
    platform::ScriptedAnswerer antworten;
    EXPECT_FALSE(valves::Antriebberechnen(*pos, r));
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M287 M288 M289 "));
    EXPECT_EQ(r.StellkraftUnentlastet, 0);
    EXPECT_TRUE(positions::Zelle(pos->Tab(Tabelle::Ergebnis4), 1, 0).isEmpty());
}

// Every call of the search fails (a balanced plug on a stem of 0 mm): one
// report for the whole search, then the search's own dead end.
TEST_F(Antriebsauslegung, FailingCallsInTheSearchReportedOnce)
{
    EchteBibliothek();
    Tabellenzeilen("ATYP", {"'P1','1'", "'P2','2'"});
    Tabellenzeilen("AMEM", {"'P1',20,120", "'P1',20,350", "'P2',20,700"});
    Wasserventil();
    positions::Dateiwerte& w = pos->Dateidaten;
    w.sd = 0;
    w.balanced_v = QStringLiteral("PTFE");
    w.p1max = 10;
    w.p2min = 1.013;
    w.t1max = 20;
    w.failsafe_v = QStringLiteral("ausfahrend");
    valves::TAntriebsRechnung r;
    valves::SetzeAntriebsKennungen(*pos, r);
    valves::SetzeAntriebsDllWerte(*pos, r);
    platform::ScriptedAnswerer antworten;
    valves::WaehleAntriebstyp(*pos, r);
    std::vector<std::string> texte;
    for (const auto& m : antworten.requests())
        texte.push_back(m.text.toStdString());
    EXPECT_EQ(texte, (std::vector<std::string>{"M287 M288 M289 ", "M374 M375 M376 ", "M300 M301 M302 M303 "}));
}

// A spring that retracts the stem must pull the plug off its seat against
// the friction and weight the extending spring had to push: packing
// pi*12*f N plus the moving parts' 0.5 N, no share of the unbalance (the
// flow to open already pushes the plug open). The spring pulls with
// 120 cm2 * start * 0.01 kN. With packing 3.2 N/mm (0.1212 kN to overcome)
// the 0.1 bar start gives 0.12 / 0.1212 = 0.991, just too little, and
// 0.2 bar gives 1.982. With packing 6.0 N/mm (0.2267 kN) 0.2 bar gives
// 1.059: enough, though below the start the spring-pressure need asks of
// an extending spring (0.2267 / 120 * 110 = 0.208 bar), which would have
// taken 0.4 bar. The search takes the ranges of the retracting table (the
// extending one would start at 0.6 bar) and the supply becomes the bench
// end plus the air's share (the whole closing load, 0.529 and 0.635 kN,
// over 120 cm2 with a tenth more: 0.485 and 0.582 bar). The air then
// pushes with that tenth more than it must (the supply is stored to six
// digits).
TEST_F(Antriebsauslegung, RetractingSpringChosenByItsReserve)
{
    EchteBibliothek();
    struct Fall {
        const char* name;
        double stopfbuchse;
        double anfang, ende, reserve, zuluft;
    };
    const Fall faelle[] = {
        {"packing 3.2 N/mm: 0.2 ... 1 bar", 3.2, 0.2, 1.0, 1.9815, 1.4850},
        {"packing 6.0 N/mm: 0.2 ... 1 bar by the reserve", 6.0, 0.2, 1.0, 1.0588, 1.5818},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Tabellenzeilen("ATYP", {"'P1','1'"});
        Tabellenzeilen("AMEM", {"'P1',20,120"});
        Tabellenzeilen("PSTELLA", {"120,20,0.6,3,'1'"});
        Tabellenzeilen("PSTELLE", {"120,20,0.1,1,'1'", "120,20,0.2,1,'2'", "120,20,0.4,2,'3'"});
        Wasserventil();
        positions::Dateiwerte& w = pos->Dateidaten;
        w.reibung[0] = f.stopfbuchse;
        w.failsafe_v = QStringLiteral("einfahrend");
        SetzeZelle(Tabelle::Antrieb, 4, QStringLiteral("t:einfahrend"));
        fields::Optionen().Kategoriemodus[0] = 2;
        pos->Uebernahmemodi[10] = 2;
        pos->Uebernahmemodi[11] = 2;
        valves::TAntriebsRechnung r;
        platform::ScriptedAnswerer antworten;
        ASSERT_TRUE(valves::Antriebberechnen(*pos, r));
        for (const auto& m : antworten.requests())
            ADD_FAILURE() << m.text.toStdString();
        EXPECT_EQ(r.Ausfahrend, 0);
        EXPECT_EQ(w.failsafe_v, QStringLiteral("einfahrend"));
        EXPECT_EQ(w.antriebTyp_v, QStringLiteral("P1"));
        EXPECT_DOUBLE_EQ(w.membranflaeche, 120);
        EXPECT_DOUBLE_EQ(w.benchras, f.anfang);
        EXPECT_DOUBLE_EQ(w.benchrae, f.ende);
        EXPECT_NEAR(w.supply, f.zuluft, 1e-3);
        EXPECT_NEAR(r.EinfahrKraft, 120 * f.anfang / 100, 1e-9);
        EXPECT_NEAR(r.ReserveEinfahren, f.reserve, 1e-4);
        EXPECT_NEAR(r.ReserveAusfahren, 1.1, 1e-4);
        const positions::Gitter& e5 = pos->Tab(Tabelle::Ergebnis5);
        EXPECT_EQ(positions::Zelle(e5, 1, 4), fields::FormatiereZweiDezimal(f.reserve));
        EXPECT_EQ(Antriebszelle(6),
                  fields::FloatToDisplayText(f.anfang) + QStringLiteral(" ... ") + fields::FloatToDisplayText(f.ende));
    }
}

TEST_F(Antriebsauslegung, RangeTextEnds)
{
    struct Fall {
        const char* text;
        const char* anfang;
        const char* ende;
    };
    const Fall faelle[] = {
        {"0.2 ... 1.0", "0.2", "1.0"}, {"0,4 ... 2,0", "0,4", "2,0"}, {"", "", ""}, {"1.5", "", ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(valves::BereichsAnfangText(QLatin1String(f.text)), QLatin1String(f.anfang));
        EXPECT_EQ(valves::BereichsEndeText(QLatin1String(f.text)), QLatin1String(f.ende));
    }
}

// Both 1400 cm2 sizes at a travel: the 60 mm one (1400.6) is tried before
// the 120 mm one (1400.12), though smaller by number; the latter's ranges
// are keyed 140000.
TEST_F(Antriebsauslegung, ShortTravel1400TriedBeforeLongTravel1400)
{
    EchteBibliothek();
    Tabellenzeilen("AMEM", {"'P1',20,'1400.12'", "'P1',20,'1400,6'"});
    Tabellenzeilen("PSTELLA", {"1400.6,20,0.2,1,'1'", "140000,20,0.4,2,'1'"});
    Wasserventil();
    positions::Dateiwerte& w = pos->Dateidaten;
    w.p1max = 10;
    w.p2min = 1.013;
    w.t1max = 20;
    w.failsafe_v = QStringLiteral("ausfahrend");
    valves::TAntriebsRechnung r;
    valves::SetzeAntriebsKennungen(*pos, r);
    valves::SetzeAntriebsDllWerte(*pos, r);
    double flaeche = 0, anfang = 0, ende = 0;
    bool keine = false;
    ASSERT_TRUE(valves::PasseAntriebstypAn(*pos, r, QStringLiteral("P1"), flaeche, keine, anfang, ende));
    EXPECT_DOUBLE_EQ(flaeche, 1400.6);
    EXPECT_DOUBLE_EQ(anfang, 0.2);
    Tabellenzeilen("AMEM", {"'P1',20,'1400.12'"});
    ASSERT_TRUE(valves::PasseAntriebstypAn(*pos, r, QStringLiteral("P1"), flaeche, keine, anfang, ende));
    EXPECT_DOUBLE_EQ(flaeche, 1400.12);
    EXPECT_DOUBLE_EQ(anfang, 0.4);
}

} // namespace
