// The plausibility checks: which cases each names and drops, the question
// about entered valve factors once per run, and the Mach limit taken with
// each case's own speed of sound.
#include "passes_fixture.h"

#include "fields/felder.h"
#include "fields/optionen.h"
#include "valves/checks.h"

namespace {

using namespace passestest;
using platform::ModalResult;
using valves::FallFlags;

class Checks : public PassesTest {
protected:
    QString text(int k = 0) const { return antworten->requests()[std::size_t(k)].text; }
};

TEST_F(Checks, OutletVelocityPerCaseSonicSpeed)
{
    // Two gas cases of different sonic speed under a limit of 0.3 Mach:
    // 300 m/s gives 90 m/s, 500 m/s gives 150 m/s.
    m.Zustand = 2;
    m.Schallgeschw[1] = 300;
    m.Schallgeschw[2] = 500;
    m.Schallgeschw[3] = 500;
    z.MaxAustrittsgeschwindigkeit = 0.3;
    z.Austrittsgeschw[1] = 100;
    z.Austrittsgeschw[2] = 100;
    z.Austrittsgeschw[3] = 70;
    z.Stroemungszustand[3] = 4; // 60 m/s instead of the limit
    const FallFlags liste = valves::PruefeAustrittsgeschwindigkeit(pos, z, {true, true, true});
    EXPECT_EQ(liste, (FallFlags{true, false, true}));
    ASSERT_EQ(antworten->count(), 1);
    EXPECT_EQ(text(), QStringLiteral("M495M496M497M498M499  ( 1  3 )"));
    EXPECT_EQ(antworten->requests()[0].helpContext, 15075);

    // Liquid: the limit in its own unit, no sonic speed involved; an
    // inactive case is not looked at.
    NeueAntworten();
    m.Zustand = 0;
    z.MaxAustrittsgeschwindigkeit = 5;
    z.Austrittsgeschw[1] = 6;
    z.Austrittsgeschw[2] = 4;
    z.Stroemungszustand[3] = 0;
    EXPECT_EQ(valves::PruefeAustrittsgeschwindigkeit(pos, z, {true, true, false}), (FallFlags{true, false, false}));
    EXPECT_EQ(antworten->count(), 1);
}

TEST_F(Checks, SoundLevelAndTravelLists)
{
    z.MaxSchalldruckpegel = 85;
    z.FallSchallpegel[1] = 85;
    z.FallSchallpegel[2] = 85.1;
    z.FallSchallpegel[3] = 90;
    EXPECT_EQ(valves::PruefeSchallpegelGrenze(z, {true, true, false}), (FallFlags{false, true, false}));
    ASSERT_EQ(antworten->count(), 1);
    EXPECT_EQ(text(), QStringLiteral("M233M234M235M236  ( 2 )"));

    NeueAntworten();
    z.HubRel[1] = 101;
    z.HubRel[2] = -1;
    z.HubRel[3] = -1.5;
    valves::MeldeHubGrenzen(z, {true, true, true});
    ASSERT_EQ(antworten->count(), 2);
    EXPECT_EQ(text(0), QStringLiteral("M331M332M333  ( 1 )"));
    EXPECT_EQ(text(1), QStringLiteral("-M559M560M561M562M563  ( 2 )"));

    NeueAntworten();
    z.HubRel[2] = 50;
    valves::MeldeHubGrenzen(z, {false, true, true});
    EXPECT_EQ(antworten->count(), 0);
}

TEST_F(Checks, AuxiliaryPressureDropsCases)
{
    m.Ventilbauart = QStringLiteral("ROHM");
    z.Ausfallart = QStringLiteral("hilfsg");
    z.Hilfsdruck = 6;
    m.p2[1] = 7;
    m.p2[2] = 5.9;
    m.p2[3] = 5;
    FallFlags aktiv{true, true, false};
    valves::PruefeHilfsdruck(pos, z, aktiv);
    EXPECT_EQ(aktiv, (FallFlags{true, false, false}));
    ASSERT_EQ(antworten->count(), 1);
    EXPECT_EQ(text(), QStringLiteral("M509M510M511M512M513M514  ( 2 )"));
    EXPECT_EQ(antworten->requests()[0].kind, platform::MsgKind::Error);

    // A volume regulator loses its minimum differential pressure first.
    NeueAntworten();
    z.AntriebBauform = QStringLiteral("roh_volumen");
    z.DpMin = 1.5;
    aktiv = {true, true, true};
    valves::PruefeHilfsdruck(pos, z, aktiv);
    EXPECT_EQ(aktiv, (FallFlags{false, false, false}));

    // Another failsafe action: no check.
    NeueAntworten();
    z.Ausfallart = QStringLiteral("feder");
    aktiv = {true, true, true};
    valves::PruefeHilfsdruck(pos, z, aktiv);
    EXPECT_EQ(antworten->count(), 0);
}

TEST_F(Checks, MinimumDifferentialPressureOfVolumeRegulators)
{
    // Which designs and actuator kinds the check applies to.
    struct Gilt {
        const char* bauart;
        const char* katalog;
        const char* antrieb;
        bool gilt;
    };
    for (const Gilt& g : {Gilt{"ROHF", "Frei", "roh_volumen", true}, Gilt{"HLKM", "KORDAN", "roh_volumen", true},
                          Gilt{"R7450", "Frei", "roh_volumen", true}, Gilt{"R7450", "KORDAN", "roh_volumen", false},
                          Gilt{"ROHM", "Frei", "roh_druck", false}, Gilt{"STD", "Frei", "roh_volumen", false}}) {
        m.Ventilbauart = QLatin1String(g.bauart);
        z.Katalog = QLatin1String(g.katalog);
        z.AntriebBauform = QLatin1String(g.antrieb);
        EXPECT_EQ(valves::MindestDifferenzdruckGilt(pos, z), g.gilt) << g.bauart << ' ' << g.katalog << ' ' << g.antrieb;
    }

    // Cases whose outlet pressure is not above it drop out and are named in
    // one message; an inactive case is not looked at.
    m.Ventilbauart = QStringLiteral("ROHM");
    z.AntriebBauform = QStringLiteral("roh_volumen");
    z.DpMin = 0.2;
    m.p2[1] = 0.2;  // equal: not above
    m.p2[2] = 0.21;
    m.p2[3] = 0.1;
    FallFlags aktiv{true, true, false};
    valves::PruefeMindestDifferenzdruckFaelle(pos, z, aktiv);
    EXPECT_EQ(aktiv, (FallFlags{false, true, false}));
    ASSERT_EQ(antworten->count(), 1);
    EXPECT_EQ(text(), QStringLiteral("M500M501M502M503M504 M505M506M507M508  ( 1 )"));
    EXPECT_EQ(antworten->requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(antworten->requests()[0].helpContext, 15080);

    NeueAntworten();
    aktiv = {false, true, false};
    valves::PruefeMindestDifferenzdruckFaelle(pos, z, aktiv);
    EXPECT_EQ(aktiv, (FallFlags{false, true, false}));
    EXPECT_EQ(antworten->count(), 0);
}

// The outlet pressure is compared in its own unit made absolute: into the
// inlet pressure's unit (a "delta" entry taken from p1), then into bar(a).
// psi(a) is the third unit of the SI list and bar(a) of the US list; a
// route through that unit would read one as the other.
TEST_F(Checks, MinimumDifferentialPressureTakesTheOutletPressureInItsUnit)
{
    struct Fall {
        const char* name;
        const char* system;
        int p1Einheit, p2Einheit, dpEinheit;
        double p1, p2;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"SI, p2 2.9 psi(a), just below 0.2 bar", "SI", 0, 2, 0, 10, 2.9, false},
        {"SI, p2 0.3 bar in psi(a)", "SI", 0, 2, 0, 10, 4.3511, true},
        {"SI, p2 as a drop of 9.85 bar", "SI", 0, 4, 0, 10, 9.85, false},
        {"SI, p2 as a drop of 9.7 bar", "SI", 0, 4, 0, 10, 9.7, true},
        {"US, p1 in psi(a), p2 0.3 bar(a)", "US", 0, 2, 1, 145, 0.3, true},
        {"US, p1 in psi(a), p2 0.15 bar(a)", "US", 0, 2, 1, 145, 0.15, false},
    };
    m.Ventilbauart = QStringLiteral("ROHM");
    z.AntriebBauform = QStringLiteral("roh_volumen");
    z.DpMin = 0.2;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeueAntworten();
        m.SetzeEinheitensystem(QLatin1String(f.system));
        m.p1_ui = f.p1Einheit;
        m.p2_ui = f.p2Einheit;
        z.dpmin_ui = f.dpEinheit; // bar in either list
        m.p1[1] = f.p1;
        m.p2[1] = f.p2;
        FallFlags aktiv{true, false, false};
        valves::PruefeMindestDifferenzdruckFaelle(pos, z, aktiv);
        EXPECT_EQ(aktiv[0], f.bleibt);
        EXPECT_EQ(antworten->count(), f.bleibt ? 0 : 1);
    }
    m.SetzeEinheitensystem(QStringLiteral("SI"));
}

TEST_F(Checks, EnteredValveFactorsAskedOncePerRun)
{
    struct Fall { const char* name; int modus; ModalResult antwort; int fragen; bool geloescht; };
    const Fall faelle[] = {
        {"never", 0, ModalResult::Yes, 0, false},
        {"always", 2, ModalResult::Yes, 0, true},
        {"ask, Yes keeps", 1, ModalResult::Yes, 1, false},
        {"ask, No clears", 1, ModalResult::No, 1, true},
    };
    const int alt = fields::Optionen().Kategoriemodus[2];
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fields::Optionen().Kategoriemodus[2] = f.modus;
        NeueAntworten({f.antwort});
        int antwort = 0; // the driver's reset at the start of its loop
        for (int runde = 0; runde < 3; ++runde) {
            z.FaktorFL[2] = 0.8;
            z.FallFL[2] = 0.9;
            valves::GleicheVentilfaktorenAb(z, antwort);
        }
        EXPECT_EQ(antworten->count(), f.fragen);
        EXPECT_EQ(z.FaktorFL[2], f.geloescht ? 0 : 0.8);
    }
    // Equal to the calculated values: nothing to ask.
    fields::Optionen().Kategoriemodus[2] = 1;
    NeueAntworten();
    int antwort = 0;
    z.FaktorFL[2] = 0.9;
    valves::GleicheVentilfaktorenAb(z, antwort);
    EXPECT_EQ(antworten->count(), 0);
    fields::Optionen().Kategoriemodus[2] = alt;
}

// Only an entry asks: a factor as the last run showed it, or its shown
// text read back by a popup, is none, whatever the calculation now gives;
// it is cleared, so that the new calculation shows. An entry asks and stays
// on Yes.
TEST_F(Checks, ShownValveFactorsAreNoEntry)
{
    struct Fall { const char* name; double anzeige; int fragen; double danach; };
    const int alt = fields::Optionen().Kategoriemodus[2];
    fields::Optionen().Kategoriemodus[2] = 1;
    for (const Fall& f : {Fall{"as shown", 0.962168, 0, 0}, Fall{"shown text read back", 0.96, 0, 0},
                          Fall{"entered", 0.8, 1, 0.8}}) {
        SCOPED_TRACE(f.name);
        NeueAntworten({ModalResult::Yes});
        z.FaktorFL[2] = 0.962168;
        z.MerkeGezeigteFaktoren(2);
        z.FaktorFL[2] = f.anzeige;
        z.FallFL[2] = 0.95;
        int antwort = 0;
        valves::GleicheVentilfaktorenAb(z, antwort);
        EXPECT_EQ(antworten->count(), f.fragen);
        EXPECT_EQ(z.FaktorFL[2], f.danach);
    }
    fields::Optionen().Kategoriemodus[2] = alt;
}

TEST_F(Checks, ZyAboveFlSquared)
{
    z.FaktorFL[2] = 0.9;
    z.FaktorZy[2] = 0.81;
    valves::BegrenzeErgebnis3Wert(pos, z, 2);
    EXPECT_EQ(z.FaktorZy[2], 0.81);
    EXPECT_EQ(antworten->count(), 0);
    z.FaktorZy[2] = 0.82;
    valves::BegrenzeErgebnis3Wert(pos, z, 2);
    EXPECT_EQ(z.FaktorZy[2], 0);
    ASSERT_EQ(antworten->count(), 1);
    EXPECT_EQ(text(), QStringLiteral("M2092M210M211"));
}

} // namespace
