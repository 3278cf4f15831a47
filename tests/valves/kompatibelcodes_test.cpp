// Calculation codes of the grid-based valves, the default series and the
// bellows defaults.

#include "valves/kompatibelcodes.h"

#include "fields/einheiten.h"
#include "fields/positionmodel.h"

#include <gtest/gtest.h>

namespace valves {
namespace {

class KompatibelCodesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fields::BuildUnitTables(); }

    KompatibelCodes Rechne(int zustand, const KompatibelTexte& t, KompatibelCodes c = {})
    {
        position.Zustand = zustand;
        SetzeKompatibelDllWerte(position, t, c);
        return c;
    }

    static KompatibelTexte Std()
    {
        KompatibelTexte t;
        t.Ventilbauart = QStringLiteral("STD");
        t.KennlinieText = QStringLiteral("glp");
        t.DNText = QStringLiteral("80");
        t.PNText = QStringLiteral("40");
        t.RohrDN1Text = QStringLiteral("100");
        t.RohrDN2Text = QStringLiteral("125");
        t.KvsText = QStringLiteral("63");
        t.StroemungsteilerText = QStringLiteral("-");
        t.BaureiheNr = kVQA;
        return t;
    }

    fields::TPositionsModell position;
};

TEST_F(KompatibelCodesTest, MediumCodeByStateAndStandard)
{
    struct Fall {
        int zustand;
        const char* standard;
        int code;
    };
    const Fall faelle[] = {
        {0, "", 10},         {0, "VDMA 79", 11}, {0, "VDMA 89", 12}, {0, "KORDAN", 13}, {0, "DIN IEC", 14},
        {1, "", 30},         {1, "VDMA 79", 31}, {1, "VDMA 89", 32}, {1, "KORDAN", 33}, {1, "DIN IEC", 34},
        {2, "", 20},         {2, "VDMA 79", 21}, {2, "VDMA 89", 22}, {2, "KORDAN", 23}, {2, "DIN IEC", 24},
    };
    for (const auto& f : faelle) {
        for (const char* bauart : {"STD", "ROHM"}) {
            KompatibelTexte t = Std();
            t.Ventilbauart = QString::fromLatin1(bauart);
            t.Rechenstandard = QString::fromLatin1(f.standard);
            EXPECT_EQ(Rechne(f.zustand, t).RechenMediumCode, f.code) << bauart << " " << f.zustand << f.standard;
        }
    }
    // No state of matter keeps the code and the state code of the last pass.
    KompatibelCodes vorher;
    vorher.RechenMediumCode = 23;
    vorher.RechenZustand = 2.0;
    const KompatibelCodes c = Rechne(-1, Std(), vorher);
    EXPECT_EQ(c.RechenMediumCode, 23);
    EXPECT_EQ(c.RechenZustand, 2.0);
}

TEST_F(KompatibelCodesTest, StateCodeAndCharacteristic)
{
    EXPECT_EQ(Rechne(0, Std()).RechenZustand, 1.0);
    EXPECT_EQ(Rechne(1, Std()).RechenZustand, 3.0);
    EXPECT_EQ(Rechne(2, Std()).RechenZustand, 2.0);
    for (auto [text, code] : {std::pair{"lin", 1}, {"glp", 2}, {"az", 2}, {"mglp", 0}, {"", 0}}) {
        KompatibelTexte t = Std();
        t.KennlinieText = QString::fromLatin1(text);
        EXPECT_EQ(Rechne(0, t).KennlinieCode, code) << text;
        t.Ventilbauart = QStringLiteral("HLKM"); // the regulators are always equal percentage
        EXPECT_EQ(Rechne(0, t).KennlinieCode, 2) << text;
    }
}

TEST_F(KompatibelCodesTest, MicroValveAtKvsEdges)
{
    struct Fall {
        const char* kvs;
        const char* kegel;
        bool mikro;
        int code;
    };
    const Fall faelle[] = {
        {"0.1", "", false, 2},    {"0,0999", "", false, 7}, {"0.0999", "", false, 7}, {"0", "", false, 2},
        {"", "", false, 2},       {"63", "pb", false, 1},   {"63", "vp", false, 2},   {"63", "pb", true, 7},
        {"-0.05", "", false, 2},
    };
    for (const auto& f : faelle) {
        KompatibelTexte t = Std();
        t.KvsText = QString::fromLatin1(f.kvs);
        t.KegelArt = QString::fromLatin1(f.kegel);
        t.Mikroventil = f.mikro;
        EXPECT_EQ(Rechne(0, t).VentilArtCode, f.code) << f.kvs << " " << f.kegel << " " << f.mikro;
    }
}

TEST_F(KompatibelCodesTest, DividerTextsBySeries)
{
    struct Fall {
        const char* bauart;
        int reihe;
        const char* teiler;
        int code; // -1: the code passed in (77) stays
    };
    const Fall faelle[] = {
        {"STD", kVQA, "-", 0},   {"STD", kVQA, "I", 2},    {"STD", kVQA, "II", 9},   {"STD", kVQA, "III", 4},
        {"STD", kVQB, "-", 0},   {"STD", kVQB, "I", 2},    {"STD", kVQB, "II", 9},   {"STD", kVQB, "III", 5},
        {"STD", kVQA, "R1", -1}, {"STD", kVQA, "", -1},    {"STD", kVQA, "iii", -1}, {"STD", 0, "III", -1},
        {"STD", 3300, "I", -1},  {"ROHF", kVQB, "III", 4}, {"ROHM", 0, "III", 4},    {"R7450", 0, "II", 9},
        {"ROHM", kVQA, "x", -1},
    };
    for (const auto& f : faelle) {
        KompatibelTexte t = Std();
        t.Ventilbauart = QString::fromLatin1(f.bauart);
        t.BaureiheNr = f.reihe;
        t.StroemungsteilerText = QString::fromLatin1(f.teiler);
        KompatibelCodes c;
        c.GeraeuschCode = 77;
        EXPECT_EQ(Rechne(0, t, c).GeraeuschCode, f.code < 0 ? 77 : f.code)
            << f.bauart << " " << f.reihe << " " << f.teiler;
    }
}

TEST_F(KompatibelCodesTest, SizesDirectionAndVelocityLimit)
{
    KompatibelTexte t = Std();
    t.DNText = QStringLiteral("65");
    t.PNText = QStringLiteral("16");
    t.RohrDN1Text = QStringLiteral("80,5");
    t.RohrDN2Text = QStringLiteral("x");
    t.FlussrichtungText = QStringLiteral("FTC");
    t.MaxAustrittsgeschwindigkeit = 10; // ft/s (index 1 of the SI list)
    t.GeschwEinheit = 1;
    KompatibelCodes c = Rechne(0, t);
    EXPECT_EQ(c.RechenDN, 65);
    EXPECT_EQ(c.RechenPN, 16);
    EXPECT_DOUBLE_EQ(c.RechenD1, 80.5);
    EXPECT_EQ(c.RechenD2, 0);
    EXPECT_EQ(c.FTC, 1);
    EXPECT_NEAR(c.RechenGrenzGeschw, 3.0488, 1e-4); // the library reckons in m/s

    position.SetzeEinheitensystem(QStringLiteral("US"));
    t.GeschwEinheit = 0; // ft/s is first in the US list
    EXPECT_NEAR(Rechne(0, t).RechenGrenzGeschw, 3.0488, 1e-4);
    position.SetzeEinheitensystem(QStringLiteral("SI"));

    // Vapour and gas pass the Mach number unconverted.
    t.MaxAustrittsgeschwindigkeit = 0.3;
    t.GeschwEinheit = 2;
    EXPECT_EQ(Rechne(2, t).RechenGrenzGeschw, 0.3);
    EXPECT_EQ(Rechne(1, t).RechenGrenzGeschw, 0.3);

    t.FlussrichtungText = QStringLiteral("FTC-W");
    EXPECT_EQ(Rechne(1, t).FTC, 0);
}

TEST_F(KompatibelCodesTest, SelfOperatedDesigns)
{
    struct Fall {
        const char* bauart;
        const char* antrieb;
        const char* kvs;
        int code; // -1: the code passed in (77) stays
    };
    const Fall faelle[] = {
        {"ROHM", "roh_druck", "4", 10},   {"ROHM", "roh_temp", "4", 10},   {"ROHM", "roh_diffdruck", "4", 10},
        {"ROHM", "roh_volumen", "4", 11}, {"ROHM", "pneumatisch", "4", -1}, {"ROHF", "roh_druck", "4", 13},
        {"ROHF", "roh_druck", "0.09", 7}, {"ROHF", "roh_temp", "0.09", 13}, {"R7450", "", "4", 1},
        {"HLKM", "hand", "4", 1},
    };
    for (const auto& f : faelle) {
        KompatibelTexte t = Std();
        t.Ventilbauart = QString::fromLatin1(f.bauart);
        t.AntriebBauform = QString::fromLatin1(f.antrieb);
        t.KvsText = QString::fromLatin1(f.kvs);
        t.FlussrichtungText = QStringLiteral("FTC");
        KompatibelCodes c;
        c.VentilArtCode = 77;
        c.EinheitHub = c.EinheitSitz = c.KdEinheit = 1;
        c.DrehGeraeuschStufe = c.DrehKennlinienArt = 5;
        c = Rechne(0, t, c);
        EXPECT_EQ(c.VentilArtCode, f.code < 0 ? 77 : f.code) << f.bauart << " " << f.antrieb;
        EXPECT_EQ(c.FTC, 0);
        EXPECT_EQ(c.EinheitHub + c.EinheitSitz + c.KdEinheit, 0);
        EXPECT_EQ(c.DrehGeraeuschStufe + c.DrehKennlinienArt, 0);
        EXPECT_EQ(c.RechenDN, 80);
    }
}

TEST_F(KompatibelCodesTest, OtherDesignsOnlyClearTheRotaryCodes)
{
    for (const char* bauart : {"ZVQ", "", "std"}) {
        KompatibelTexte t = Std();
        t.Ventilbauart = QString::fromLatin1(bauart);
        KompatibelCodes c;
        c.RechenMediumCode = 5;
        c.VentilArtCode = 6;
        c.RechenDN = 7;
        c.EinheitHub = 1;
        c.DrehGeraeuschStufe = c.DrehKennlinienArt = 3;
        c = Rechne(0, t, c);
        EXPECT_EQ(c.RechenMediumCode, 5) << bauart;
        EXPECT_EQ(c.VentilArtCode, 6);
        EXPECT_EQ(c.RechenDN, 7);
        EXPECT_EQ(c.EinheitHub, 1);
        EXPECT_EQ(c.DrehGeraeuschStufe + c.DrehKennlinienArt, 0);
    }
}

TEST(BaureiheVorgabe, LimitsAndTypeText)
{
    struct Fall {
        const char *pn, *dn, *kvs, *typ;
        int reihe;
    };
    const Fall faelle[] = {
        {"63", "15", "1", "PQJE", kVQB},   // PN 63 gives VQB whatever the type text
        {"50", "250", "630", "PQJE", kVQA}, {"50.1", "15", "1", "", kVQB}, {"40", "251", "1", "", kVQB},
        {"40", "50", "631", "", kVQB},      {"40", "50", "40", "X22", kVQB}, {"40", "50", "40", "X2", kVQA},
        {"", "", "", "", kVQA},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(BaureiheVorgabe(f.pn, f.dn, f.kvs, f.typ), f.reihe) << f.pn << " " << f.dn << " " << f.kvs;
}

TEST(BalgVorgabe, TravelClasses)
{
    struct Fall {
        double hub;
        int letzter;
        int klasse;
    };
    const Fall faelle[] = {{0, 4, 0},  {7.5, 4, 0},  {7.6, 4, 1},  {15, 4, 1},  {15.01, 4, 2}, {60, 4, 3},
                           {120, 4, 4}, {500, 4, 4}, {500, 3, 3}, {-3, 4, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(HubKlasse(f.hub, f.letzter), f.klasse) << f.hub;
}

TEST(BalgVorgabe, RowsBySeriesAndPN)
{
    struct Fall {
        bool mikro;
        int reihe;
        double pn;
        double dn; // below 32: the rated travel picks the class
        double hub;
        double flaeche, kraft;
    };
    const Fall faelle[] = {
        {true, kVQA, 100, 15, 60, 84, 34},       {true, kVQB, 160, 15, 60, 90, 44},
        {false, kVQA, 400, 15, 7.5, 330, 94.5},  {false, kVQA, 16, 15, 30, 1030, 207.0},
        {false, kVQA, 16, 300, 500, 2030, 148.1}, // VQA ignores the DN; beyond the last class: the last
        {false, kVQB, 40, 15, 120, 2030, 252.3},  {false, kVQB, 40.5, 15, 7.5, 380, 263.0},
        {false, kVQB, 63, 15, 7.6, 330, 94.5},    {false, kVQB, 100, 15, 120, 1980, 456.9},
        {false, kVQB, 160, 15, 30, 984, 385.2},   {false, kVQB, 160, 15, 120, 2000, 463.0},
        {false, kVQB, 250, 15, 15, 362, 357.5},   {false, kVQB, 320, 15, 7.5, 397, 406.0},
        {false, 0, 16, 15, 15, 330, 94.5}, // any series other than VQA takes the VQB rows
    };
    for (const auto& f : faelle) {
        const BalgWerte b = BalgVorgabe(f.mikro, f.reihe, f.pn, f.dn, f.hub);
        EXPECT_EQ(b.Flaeche, f.flaeche) << f.reihe << " PN " << f.pn << " hub " << f.hub;
        EXPECT_EQ(b.Kraft, f.kraft) << f.reihe << " PN " << f.pn << " hub " << f.hub;
    }
    const BalgWerte t = SetzeBalgVorgabe(false, kVQB, QStringLiteral("100"), QStringLiteral("15"), 120);
    EXPECT_EQ(t.Flaeche, 1980);
}

// Every DN range of a series other than VQA has its own travel; the rated
// travel only counts below DN 32.
TEST(BalgVorgabe, TravelByNominalSize)
{
    struct Fall {
        double dn;
        double hub;
    };
    const Fall faelle[] = {{15, 7.5}, {31.9, 7.5}, {32, 15},  {49, 15},   {50, 30},   {124, 30},
                           {125, 60}, {249, 60},   {250, 120}, {400, 120}};
    for (const auto& f : faelle)
        EXPECT_EQ(BalgHub(kVQB, f.dn, 7.5), f.hub) << f.dn;
    EXPECT_EQ(BalgHub(kVQA, 400, 7.5), 7.5);

    // PN 40: classes 15, 30, 60, 120 mm give distinct rows of the table.
    EXPECT_EQ(BalgVorgabe(false, kVQB, 40, 40, 7.5).Flaeche, 330);
    EXPECT_EQ(BalgVorgabe(false, kVQB, 40, 80, 7.5).Flaeche, 1030);
    EXPECT_EQ(BalgVorgabe(false, kVQB, 40, 150, 7.5).Flaeche, 2030);
    EXPECT_EQ(BalgVorgabe(false, kVQB, 40, 300, 7.5).Kraft, 252.3);
    EXPECT_EQ(BalgVorgabe(false, kVQB, 100, 150, 7.5).Kraft, 450.5);
}

} // namespace
} // namespace valves
