// The standard valve on a small position window offscreen: its pages, its
// calculation inputs and the pipe fields' reactions.

#include "seiten_fenster.h"

#include "valves/kompatibelcodes.h"

#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "platform/inifile.h"

#include <QApplication>

#include <cmath>
#include <memory>
#include <utility>

namespace valves {
namespace {

using testfenster::Fenster;

class StdVentil : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testfenster::ReferenzdatenLaden();
        fields::BuildUnitTables();
        if (!fields::DatenModul) {
            try {
                fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
                datenmodulErzeugt = true;
            } catch (const std::exception&) {
                // the pipe test reports a missing pipe table itself
            }
        }
    }
    static void TearDownTestSuite()
    {
        // The pipe tables go again: a selection in a later test completes
        // the pipe data only where that test loads them.
        if (std::exchange(datenmodulErzeugt, false))
            fields::DatenModulFreigeben();
        testfenster::ReferenzdatenFreigeben();
    }
    static inline bool datenmodulErzeugt = false;

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fenster = std::make_unique<Fenster>();
        fenster->zellen.Katalog = QStringLiteral("Frei");
        fenster->Ventilbauart = QStringLiteral("STD");
        ventil = new TSTDVentil(*fenster);
        fenster->Ventil.reset(ventil);
        ventil->Erstellen();
    }

    std::unique_ptr<Fenster> fenster;
    TSTDVentil* ventil = nullptr;
};

TEST_F(StdVentil, PagesInOrder)
{
    QTabWidget* seiten = fenster->rechteSeite;
    EXPECT_FALSE(seiten->isHidden());
    ASSERT_EQ(seiten->count(), 4);
    const char* titel[] = {"T209", "T243", "T210", "T244"};
    const int zeilen[] = {11, 6, 9, 8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seiten->tabText(i), QLatin1String(titel[i])) << i;
        EXPECT_TRUE(seiten->isTabVisible(i));
        const auto g = seiten->widget(i)->findChildren<QTableWidget*>();
        ASSERT_EQ(g.size(), 1);
        EXPECT_EQ(g[0]->rowCount(), zeilen[i]) << i;
    }
    // Valve fields 12 to 17 on the second valve page.
    auto* zweite = dynamic_cast<TSpalte*>(ventil->Components(1));
    ASSERT_NE(zweite, nullptr);
    const int nummern[] = {148, 150, 152, 143, 149, 144};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(zweite->ObjektIn(1, i).feld->Feldnummer, nummern[i]) << i;
    EXPECT_EQ(ventil->Kd->Owner(), zweite);
    EXPECT_EQ(ventil->Components(2), ventil->Rohr);
    EXPECT_EQ(ventil->Components(3), ventil->Antrieb);
    // Narrowed lists, the schedule field's own key and caption, the bench.
    EXPECT_EQ(ventil->Werkstoff->Indexliste,
              (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(ventil->Iso->Indexliste, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ventil->Schedl->Schluessel, u"pipe\\schedule");
    EXPECT_EQ(ventil->Schedl->Begleitfeld->AnzeigeText(0), u"T85");
    EXPECT_EQ(ventil->StellDruckB->Steuerart, 7);
    EXPECT_EQ(ventil->Stopfb->Steuerart, 6);
    EXPECT_EQ(ventil->MembranF->ListenIndex, -1);
    // The actuator result grids are laid out.
    EXPECT_EQ(fenster->Tabelle("ergebnis4grid").Zeilen(), 5);
}

TEST_F(StdVentil, CalculationInputs)
{
    struct Fall {
        const char* name;
        int zustand;
        const char* standard;
        double kvs;
        const char* kegel;
        int baureihe, geraeusch, kl, flr;
        double maxw;
        int maxw_ui;
        // expected
        int mediumCode;
        double zustandCode;
        int ventilArt, geraeuschCode, kennlinie, ftc;
        double grenz;
    };
    const Fall faelle[] = {
        {"liquid ft/s to m/s", 0, "VDMA 79", 1.0, "pb", 0, 1, 0, 1, 10.0, 1, 11, 1.0, 1, 0, 2, 1, 3.048},
        {"gas keeps Mach", 2, "VDMA 89", 1.0, "vp", 0, 1, 1, 2, 0.3, 2, 22, 2.0, 2, 0, 1, 0, 0.3},
        {"micro Kvs", 0, "DIN IEC", 0.063, "pb", 0, 0, 2, 3, 5.0, 0, 14, 1.0, 7, 0, 2, 1, 5.0},
        {"DIN IEC vapour", 1, "DIN IEC", 4.0, "", kVQA, 3, 3, 0, 0.2, 2, 34, 3.0, 2, 6, 0, 0, 0.2},
        {"VQB noise", 2, "", 4.0, "", kVQB, 3, -1, -1, 0.2, 2, 20, 2.0, 2, 7, 0, 0, 0.2},
        {"VQB rounds up", 2, "", 4.0, "", kVQB, 2, 0, 0, 0.2, 2, 20, 2.0, 2, 5, 2, 0, 0.2},
        {"state -1 keeps", -1, "DIN IEC", 4.0, "", 0, 0, 0, 0, 0.2, 2, 99, 9.0, 2, 0, 2, 0, 0.2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechenzellen& z = fenster->zellen;
        z.RechenMediumCode = 99;
        z.RechenZustand = 9.0;
        z.GeraeuschCode = 5;
        z.Rechenstandard = QLatin1String(f.standard);
        z.BaureiheNr = f.baureihe;
        z.MaxAustrittsgeschwindigkeit = f.maxw;
        z.maxw_ui = f.maxw_ui;
        fenster->Zustand = f.zustand;
        fenster->kegelArt = QLatin1String(f.kegel);
        ventil->KVs->Wert = f.kvs;
        ventil->Geraeuschminderung->ListenIndex = f.geraeusch;
        ventil->KL->ListenIndex = f.kl;
        ventil->FLR->ListenIndex = f.flr;
        ventil->DN->Wert = 80;
        ventil->Hub->Text = QStringLiteral("30");
        ventil->Sb->Text = QStringLiteral("65");
        ventil->di->Text = QStringLiteral("82.5");
        ventil->Iso->ListenIndex = 2;

        ventil->MacheAlle(fields::FeldOperation::SetzeDllWerte);

        EXPECT_EQ(z.RechenMediumCode, f.mediumCode);
        EXPECT_EQ(z.RechenZustand, f.zustandCode);
        EXPECT_EQ(z.VentilArtCode, f.ventilArt);
        EXPECT_EQ(z.GeraeuschCode, f.geraeuschCode);
        EXPECT_EQ(z.KennlinieCode, f.kennlinie);
        EXPECT_EQ(z.FTC, f.ftc);
        EXPECT_NEAR(z.RechenGrenzGeschw, f.grenz, 0.01); // the table's ft/s is 1/3.28 m/s
        EXPECT_EQ(z.Nennweite, 80);
        EXPECT_EQ(z.RechenHub, 30);
        EXPECT_EQ(z.RechenSitz, 65);
        EXPECT_EQ(z.RechenDi, 82.5);
        EXPECT_EQ(z.RechenIso, 2);
        EXPECT_EQ(z.DrehGeraeuschStufe, 0);
        EXPECT_TRUE(z.KennlinieText.isEmpty());
        EXPECT_EQ(fields::ParseFloatText(z.KvsText), f.kvs);
    }
}

// The file keeps the schedule as its index in the fixed name list of the
// format (the schedules, then the PN ratings), whatever the pipe table
// holds: a file's index reads as that name and a name saves as its index.
TEST_F(StdVentil, StoredScheduleIndexNamesTheFormatsSchedule)
{
    const struct {
        const char* index;
        const char* name;
    } faelle[] = {
        {"0", "Schedule 10"}, {"2", "Schedule 10S"}, {"9", "Schedule 5S"}, {"12", "Schedule 40S"},
        {"16", "XXS"},        {"17", "PN 10"},       {"20", "PN 40"},      {"26", "PN 400"},
    };
    platform::IniFile ini;
    fenster->IniQuelle = &ini;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.index);
        ini.WriteString(QStringLiteral("pipe"), QStringLiteral("schedule"), QLatin1String(f.index));
        ventil->Schedl->LadenSelbst();
        EXPECT_EQ(ventil->Schedl->AnzeigeText(0).toStdString(), f.name);
        ini.WriteString(QStringLiteral("pipe"), QStringLiteral("schedule"), QString());
        ventil->Schedl->SpeichernSelbst();
        EXPECT_EQ(ini.ReadString(QStringLiteral("pipe"), QStringLiteral("schedule"), QString()).toStdString(), f.index);
    }
    fenster->IniQuelle = nullptr;
}

TEST_F(StdVentil, OutletSizeRefreshesSchedulesAndPipeDimensions)
{
    ASSERT_TRUE(fields::DatenModul && fields::DatenModul->RohrDat.ZeilenAnzahl() > 0) << "pipe table not built";
    auto setzeD2 = [&](double dn) {
        ventil->D2->Wert = dn;
        ventil->D2->Text = fields::FeldZahlText(dn);
        ventil->D2->NachEingabe(); // the user's change
    };
    auto namen = [&] {
        QStringList l;
        for (int i : ventil->Schedl->Indexliste)
            l << ventil->Schedl->Anzeigeliste->at(i);
        return l;
    };
    auto schedule = [&](const QString& name) {
        ventil->Schedl->ListenIndex = int(ventil->Schedl->Anzeigeliste->indexOf(name));
        ASSERT_GE(ventil->Schedl->ListenIndex, 0) << name.toStdString();
    };

    // No schedule yet: the offer follows the size, the dimensions stay.
    ventil->PN->Wert = 40;
    setzeD2(100);
    const QStringList bei100 = namen();
    ASSERT_FALSE(bei100.isEmpty());
    EXPECT_EQ(bei100.first(), u"PN 10"); // PN ratings first with the PN unit
    EXPECT_TRUE(ventil->di->Text.isEmpty());

    // A chosen schedule: a size change also sets inner diameter and wall.
    const QString sch = bei100.contains(u"Schedule 40") ? QStringLiteral("Schedule 40") : bei100.last();
    schedule(sch);
    setzeD2(150);
    double d = 0, s = 0;
    ASSERT_TRUE(fields::RohrMasseHolen(d, s, sch, QStringLiteral("150"), QStringLiteral("150")));
    EXPECT_NEAR(ventil->di->Wert, d, 1e-9);
    EXPECT_NEAR(ventil->ws->Wert, s, 1e-9);
    EXPECT_GT(d, 100);

    // A stored schedule index the list does not hold counts as none.
    ventil->Schedl->ListenIndex = 9999;
    ventil->PN->Wert = 0;
    const double diVorher = ventil->di->Wert;
    EXPECT_NO_THROW(setzeD2(150));
    EXPECT_EQ(ventil->di->Wert, diVorher);

    // No schedule and PN 0: nothing; no schedule and PN 40: the PN 40 row.
    ventil->Schedl->ListenIndex = -1;
    ventil->Schedl->Text.clear();
    ventil->di->Wert = 1;
    ventil->di->Text = QStringLiteral("1");
    ventil->PN->Wert = 0;
    ventil->SetzDi_s();
    EXPECT_EQ(ventil->di->Text, u"1");
    ventil->PN->Wert = 38; // the next standard rating up is PN 40
    ventil->SetzDi_s();
    ASSERT_TRUE(fields::RohrMasseHolen(d, s, QStringLiteral("PN 40"), QStringLiteral("150"), QString()));
    EXPECT_NEAR(ventil->di->Wert, d, 1e-9);

    // With the PN shown as a class, the PN of Class 300 (50 in the lists)
    // takes the wall of Class 300, not of the class above.
    ASSERT_NE(ventil->PN->Begleitfeld, nullptr);
    ventil->PN->Begleitfeld->ListenIndex = 1;
    ventil->PN->Wert = 50;
    ventil->SetzDi_s();
    double d600 = 0, s600 = 0;
    ASSERT_TRUE(fields::RohrMasseHolen(d, s, QStringLiteral("CLASS 300"), QStringLiteral("150"), QString()));
    ASSERT_TRUE(fields::RohrMasseHolen(d600, s600, QStringLiteral("CLASS 600"), QStringLiteral("150"), QString()));
    ASSERT_NE(s, s600);
    EXPECT_NEAR(ventil->ws->Wert, s, 1e-9);
    ventil->PN->Begleitfeld->ListenIndex = 0;
}

} // namespace
} // namespace valves
