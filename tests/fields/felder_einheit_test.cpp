#include "felder_testdaten.h"

#include "fields/zahltexte.h"
#include "platform/dialogs.h"

#include <QComboBox>

#include <cmath>

using namespace feldtest;

namespace {

TEST_F(FelderTest, UnitCompanionTakesItsKeyAndList)
{
    auto* druck = feld<TPFeldNumerisch>(kDruck);
    auto* bara = new TUnitBara(druck);
    EXPECT_EQ(druck->Begleitfeld, bara);
    EXPECT_EQ(bara->Feldnummer, kDruck);
    EXPECT_EQ(bara->Schluessel, u"actuator\\p1max_ui"_s);
    EXPECT_EQ(bara->Anzeigeliste, &UnitLists[21]);
    EXPECT_DOUBLE_EQ(bara->Faktor, 1 / 14.5038);
    EXPECT_EQ(bara->Steuerart, 2);
    EXPECT_TRUE(bara->Feldflags & feldflag::NurLesen);

    // The unit entry named after the key's ";".
    auto* temp = feld<TPFeldNumerisch>(kTemp);
    EXPECT_EQ(temp->Schluessel, u"actuator\\t1max"_s);
    auto* cfk = new TUnitCFK(temp);
    EXPECT_EQ(cfk->Schluessel, u"actuator\\tunit"_s);

    // A caption turns the unit into "caption [unit]".
    auto* dp = feld<TPFeldNumerisch>(kDp);
    auto* e = new TPFeldEinheit(dp);
    EXPECT_EQ(e->Steuerart, 5);
    e->ListenIndex = 1;
    EXPECT_EQ(e->AnzeigeText(0), u"Pressure drop [psi]"_s);
}

TEST_F(FelderTest, PressureCompanionAddsTheCurrentAtmosphericPressure)
{
    auto* bara = new TUnitBara(feld<TPFeldNumerisch>(kDruck));
    struct Case {
        int unit;
        double x;
        double bara;
    };
    const Case cases[] = {{0, 5, 5}, {1, 5, 6.013}, {2, 10, 10 / 14.5038}, {3, 10, 1.013 + 10 / 14.5038}};
    for (const Case& c : cases) {
        bara->ListenIndex = c.unit;
        EXPECT_DOUBLE_EQ(bara->Umrechnen(-1, c.x), c.bara) << c.unit;
        EXPECT_NEAR(bara->Umrechnen(c.unit, c.bara), c.x, 1e-12) << c.unit;
    }
    // A changed setting reaches the companion and the converter alike.
    SetzeAtmosphaerischenDruck(0.98);
    bara->ListenIndex = 3;
    EXPECT_DOUBLE_EQ(bara->Umrechnen(-1, 10), 0.98 + 10 / 14.5038);
    double v = 10;
    ConvertUnit(pos, u"p"_s, v, UnitTablePressure, 3, 0, 1);
    EXPECT_DOUBLE_EQ(v, bara->Umrechnen(-1, 10));
}

TEST_F(FelderTest, TemperatureCompanion)
{
    auto* cfk = new TUnitCFK(feld<TPFeldNumerisch>(kTemp));
    cfk->ListenIndex = 1;
    EXPECT_DOUBLE_EQ(cfk->Umrechnen(-1, 212), 100);
    cfk->ListenIndex = 2;
    EXPECT_DOUBLE_EQ(cfk->Umrechnen(-1, 273.15), 0);
    EXPECT_DOUBLE_EQ(cfk->Umrechnen(1, 100), 212);
    EXPECT_DOUBLE_EQ(cfk->Umrechnen(2, 0), 273.15);
    EXPECT_DOUBLE_EQ(cfk->Umrechnen(0, 37), 37);
}

TEST_F(FelderTest, UsSystemShowsTheSecondUnitFirst)
{
    pos.SetzeEinheitensystem(u"US"_s);
    auto* dp = feld<TPFeldNumerisch>(kMenge);
    auto* e = new TPFeldEinheit(dp);
    EXPECT_EQ(e->Indexliste, (std::vector<int>{1, 0}));
    EXPECT_EQ(e->ListenIndex, 1); // a new field starts in the system's first unit

    QComboBox box;
    e->StarteInitControl(&box);
    EXPECT_EQ(box.itemText(0), u"psi"_s);
    EXPECT_EQ(box.currentIndex(), 0);
    e->SpeichernSelbst();
    EXPECT_EQ(ini.ReadString(u"process"_s, u"q_ui"_s, {}), u"0"_s);
    e->ListenIndex = 0;
    e->LadenSelbst();
    EXPECT_EQ(e->ListenIndex, 1);

    // A three-unit list: 1, 0, 2. A list kept in order: unchanged.
    auto* t = new TUnitCFK(feld<TPFeldNumerisch>(kTemp));
    EXPECT_EQ(t->Indexliste, (std::vector<int>{1, 0, 2}));
    FeldPropListe[kDp].Flags |= kFlagNoSiAnsi;
    auto* fest = new TPFeldEinheit(feld<TPFeldNumerisch>(kDp));
    EXPECT_EQ(fest->Indexliste, (std::vector<int>{0, 1}));
}

// A companion whose list is no unit list has no second-unit factor: its
// second entry converts nothing instead of scaling by 1e11.
TEST_F(FelderTest, CompanionOfAnOwnListConvertsNothing)
{
    auto* norm = new TPFeldEinheit(feld<TPFeldNumerisch>(kNorm));
    EXPECT_EQ(norm->Anzeigeliste, &FeldPropListe[kNorm].Eigenliste);
    EXPECT_DOUBLE_EQ(norm->Faktor, 1.0);
    norm->ListenIndex = 1;
    EXPECT_DOUBLE_EQ(norm->Umrechnen(-1, 50), 50);
    EXPECT_DOUBLE_EQ(norm->Umrechnen(1, 50), 50);
}

TEST_F(FelderTest, UnitChangeConvertsTheShownValue)
{
    auto* dp = feld<TPFeldNumerisch>(kDp);
    auto* e = new TPFeldEinheit(dp);
    dp->Text = u"10"_s;
    const int vorher = spalte->neuGezeichnet;
    dp->UnitChange(1);
    EXPECT_EQ(dp->Text, u"145.04"_s);
    EXPECT_EQ(e->ListenIndex, 1);
    EXPECT_GT(spalte->neuGezeichnet, vorher);
    EXPECT_NEAR(dp->TextNachWert(), 10, 1e-3); // 5 digits shown

    // Through the companion's drop-down, as the editor does it.
    QComboBox box;
    e->StarteInitControl(&box);
    box.setCurrentIndex(0);
    e->FeldChange();
    EXPECT_EQ(dp->Text, u"10"_s);
    EXPECT_EQ(e->ListenIndex, 0);

    // The value in the base unit shown in the chosen unit.
    SetDecimalSeparator(u',');
    dp->Wert = 1;
    e->ListenIndex = 1;
    dp->WertNachText();
    EXPECT_EQ(dp->Text, u"14,504"_s);
}

TEST_F(FelderTest, NewCompanionTakesItsUnitFromTheSnapshot)
{
    platform::IniFile snapshot;
    snapshot.SetText(u"[limits]\r\ndp_ui=1\r\n[process]\r\nq_ui=7\r\n"_s);
    pos.Lauf.Zwischenspeicher = &snapshot;
    EXPECT_EQ((new TPFeldEinheit(feld<TPFeldNumerisch>(kDp)))->ListenIndex, 1);
    EXPECT_EQ((new TPFeldEinheit(feld<TPFeldNumerisch>(kMenge)))->ListenIndex, 0); // outside: the system's first
    pos.SetzeEinheitensystem(u"US"_s);
    EXPECT_EQ((new TPFeldEinheit(feld<TPFeldNumerisch>(kMenge)))->ListenIndex, 1);
    // While a file is read the unit comes from the file, never from the
    // snapshot: until the file names it the field is in its system's first
    // unit (a legacy text names none).
    pos.Lauf.LeseModus = true;
    pos.SetzeEinheitensystem(u"SI"_s);
    EXPECT_EQ((new TPFeldEinheit(feld<TPFeldNumerisch>(kDp)))->ListenIndex, 0);
    pos.SetzeEinheitensystem(u"US"_s);
    EXPECT_EQ((new TPFeldEinheit(feld<TPFeldNumerisch>(kDp)))->ListenIndex, 1);
}

// A file that keeps no unit for a field (or an empty one) reads as a new
// field starts: in the first unit of the position's system, shown and
// written back, not as a unit outside the list.
TEST_F(FelderTest, AFileWithoutTheUnitReadsAsANewFieldStarts)
{
    struct Fall {
        const char* name;
        const char* system;
        QString datei;
        int einheit;
    };
    const Fall faelle[] = {
        {"SI, no key", "SI", u"[limits]\r\ndp=3\r\n"_s, 0},
        {"SI, empty value", "SI", u"[limits]\r\ndp_ui=\r\n[actuator]\r\np1max_ui=\r\n"_s, 0},
        {"US, no key", "US", u"[limits]\r\ndp=3\r\n"_s, 1},
        {"US, no section", "US", QString(), 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pos.SetzeEinheitensystem(QString::fromLatin1(f.system));
        ini.SetText(f.datei);
        pos.Lauf.LeseModus = true;
        auto* dp = new TPFeldEinheit(feld<TPFeldNumerisch>(kDp));
        auto* druck = new TUnitBara(feld<TPFeldNumerisch>(kDruck));
        pos.Lauf.LeseModus = false;
        for (TPFeldEinheit* e : {dp, static_cast<TPFeldEinheit*>(druck)}) {
            e->ListenIndex = -1;
            e->LadenSelbst();
            EXPECT_EQ(e->ListenIndex, f.einheit) << e->Schluessel.toStdString();
            EXPECT_NO_THROW(e->AnzeigeText(0));
            e->SpeichernSelbst();
            EXPECT_EQ(ini.ReadString(e->Schluessel.section(u'\\', 0, 0), e->Schluessel.section(u'\\', 1), {}),
                      QString::number(SucheIndex(e->Indexliste, f.einheit)));
        }
    }
}

TEST_F(FelderTest, StoredUnitOutsideTheList)
{
    ini.SetText(u"[limits]\r\ndp_ui=5\r\n"_s);
    auto* dp = feld<TPFeldNumerisch>(kDp);
    auto* e = new TPFeldEinheit(dp);
    e->LadenSelbst();
    EXPECT_EQ(e->ListenIndex, -1);
    EXPECT_THROW(e->AnzeigeText(0), std::out_of_range); // the column shows its error text
    dp->Text = u"3"_s;
    EXPECT_DOUBLE_EQ(dp->TextNachWert(), 3); // taken as the base unit
    e->SpeichernSelbst();                    // beeps, writes nothing
    EXPECT_EQ(ini.ReadString(u"limits"_s, u"dp_ui"_s, {}), u"5"_s);
    e->HoleVentAntImmerChange(); // units take no part in the takeover
}

} // namespace

// Before a valve object is rebuilt the position is kept in the scratch row,
// and a unit field of the new object takes its unit from there.
TEST_F(FelderTest, PositionKeptInTheScratchRowCarriesUnitsToNewFields)
{
    EXPECT_THROW(SicherePositionInTabelle(pos), std::logic_error); // the position has none

    auto* dp = feld<TPFeldNumerisch>(kDp);
    auto* einheit = new TPFeldEinheit(dp);
    dp->Text = u"2"_s;
    einheit->ListenIndex = 1;

    platform::IniFile snapshot;
    snapshot.SetText(u"[old]\r\nstale=1\r\n"_s);
    pos.Lauf.Zwischenspeicher = &snapshot;
    SicherePositionInTabelle(pos);
    EXPECT_EQ(pos.IniQuelle, &ini); // the tree writes to its own source again
    EXPECT_EQ(snapshot.ReadString(u"old"_s, u"stale"_s, u"gone"_s), u"gone"_s);
    EXPECT_EQ(snapshot.ReadString(u"limits"_s, u"dp_ui"_s, {}), u"1"_s);
    EXPECT_EQ(ini.ReadString(u"limits"_s, u"dp_ui"_s, u"untouched"_s), u"untouched"_s);

    auto* neu = new TPFeldEinheit(feld<TPFeldNumerisch>(kDp));
    EXPECT_EQ(neu->ListenIndex, 1);
}
