// User media: the file reader and writer, the tables built from the rows,
// the bracket search and the interpolated properties.
#include "medien_fixture.h"

#include "fluids/medien/benutzermedien.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_engine.h"
#include "fluids/medium_user.h"

#include <cmath>
#include <random>

namespace {

using fluids::BenutzerZeile;
using fluids::FindBracket;
using fluids::MedConstData;

TEST(FindBracket, Modes)
{
    const std::vector<double> xs{1, 2, 3, 4};
    const std::vector<double> ys{10, 0, 30, 40};
    struct Fall {
        int mode;
        double x;
        int lo, hi;
    };
    const Fall faelle[] = {
        {0, 2.5, 0, 2},  {2, 2.5, 0, 2},   // the row without y is skipped
        {0, 1, 0, 2},    {0, 3.5, 2, 3},
        {0, 0.5, -1, -1}, {2, 0.5, 0, 2}, // below the table
        {0, 5, -1, -1},  {2, 5, 2, 3},     // above the table
    };
    for (const Fall& f : faelle) {
        const auto [lo, hi] = FindBracket(xs, ys, f.mode, f.x);
        EXPECT_EQ(lo, f.lo) << "mode " << f.mode << " x " << f.x;
        if (f.lo >= 0) {
            EXPECT_EQ(hi, f.hi) << "mode " << f.mode << " x " << f.x;
        }
    }
    EXPECT_EQ(FindBracket(xs, {0, 0, 0, 0}, 2, 2).first, -1);
    EXPECT_EQ(FindBracket(xs, {0, 5, 0, 0}, 2, 2).first, -1); // one valid row
    EXPECT_EQ(FindBracket({}, {}, 2, 2).first, -1);
    EXPECT_EQ(fluids::BracketModus(0), fluids::kNurInnen);
    EXPECT_EQ(fluids::BracketModus(1), fluids::kExtrapolieren);
    EXPECT_EQ(fluids::BracketModus(2), fluids::kExtrapolieren);
}

TEST(BenutzerTabellen, DropsLiquidRowsBelowTheVapourPressureAndTakesSaturationFromGasRows)
{
    MedConstData d;
    fluids::BenutzerTabellenAufbauen(d, {
        {260, 3, 1, 7, 480, 0.2, 0, 20},    // below the vapour pressure seen: dropped
        {250, 20, 1, 5, 500, 0.25, 0, 10},
        {280, 0, 2, 9, 20, 0.01, 1.2, 300}, // gas with a new vapour pressure: saturation point
        {290, 10, 1, 8, 450, 0.15, 0, 40},  // not above the maximum: no saturation value
        {-5, 1, 1, 1, 1, 1, 1, 1},          // no temperature: skipped
    });
    EXPECT_EQ(d.FlT, (std::vector<double>{250, 280, 290}));
    EXPECT_EQ(d.FlPv, (std::vector<double>{5, 9, 0}));
    EXPECT_EQ(d.FlP, (std::vector<double>{20, 0, 10}));
    EXPECT_EQ(d.FlRho, (std::vector<double>{500, 0, 450}));
    EXPECT_EQ(d.GasT, (std::vector<double>{280}));
    EXPECT_EQ(d.GasP, (std::vector<double>{1.013}));
    EXPECT_EQ(d.MedCalcProc, &fluids::CalcUserMedium);
}

// A user medium: saturation points 250 K/2 bar, 300 K/10 bar, 350 K/30 bar
// from liquid rows, gas rows at 1 bar.
const char* const kDatei = R"(<?xml version="1.0"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS/>
<PARAMS %1/></METADATA><ROWDATA>
<ROW T="250" P="0" Phase="1" Pv="2" Rho="600" DynVisc="0.4" H="100"/>
<ROW T="300" P="0" Phase="1" Pv="10" Rho="550" DynVisc="0.2" H="200"/>
<ROW T="350" P="0" Phase="1" Pv="30" Rho="450" DynVisc="0.1" H="320"/>
<ROW T="400" P="1" Phase="2" Rho="1.4" Gamma="1.1" DynVisc="0.01" H="700"/>
<ROW T="500" P="1" Phase="2" Rho="1.1" Gamma="1.08" DynVisc="0.012" H="800"/>
</ROWDATA></DATAPACKET>)";

class BenutzerMedium : public ::testing::Test {
protected:
    // The record the tests select media into.
    fluids::MedConstData medium;
    void SetUp() override { medientest::TexteInstallieren(); }
    // Writes the file with these parameters into the template folder and
    // selects it.
    MedConstData& laden(const QString& parameter, const QString& name = QStringLiteral("stoff"),
                        const char* datei = kDatei)
    {
        medientest::DateiSchreiben(db.ordner.vorlagen + QStringLiteral("/MediaData/") + name + QStringLiteral(".Xml"),
                                   QString::fromLatin1(datei).arg(parameter).toUtf8());
        medien::SelectMedium(medium, name, 90001);
        return medium;
    }
    MedConstData& rechnen(double T, double p1, double p2)
    {
        MedConstData& d = medium;
        d.T = T;
        d.P1 = p1;
        d.P2 = p2;
        medien::MedCalcProc(d);
        return d;
    }
    medientest::DatenbankOrdner db;
    platform::ScriptedAnswerer antworten;
};

TEST_F(BenutzerMedium, LoadsConstantsAndInterpolatesTheLiquid)
{
    MedConstData& d = laden(R"(Tc="420" Pc="40" Zc="0.27" Mmol="58.1" acentric="0.2" Formel="C4H10" Approx="0")");
    ASSERT_EQ(d.MedCalcProc, &fluids::CalcUserMedium);
    EXPECT_DOUBLE_EQ(d.Tc, 420);
    EXPECT_DOUBLE_EQ(d.Omega, 0.2);
    EXPECT_DOUBLE_EQ(d.M, 58.1);
    EXPECT_EQ(d.Formel, "C4H10");
    rechnen(275, 20, 15);
    EXPECT_EQ(d.Zustand, 1);
    // ln p linear in 1/T between the rows 250 K and 300 K
    const double pv = 2 * std::exp(std::log(5.0) * (1 / 275.0 - 1 / 250.0) / (1 / 300.0 - 1 / 250.0));
    EXPECT_NEAR(d.Pv, pv, 1e-9);
    EXPECT_NEAR(d.Rho1, 575, 1e-9);
    EXPECT_NEAR(d.Ts1, 300 / (std::log(2.0) / std::log(3.0) * (300 / 350.0 - 1) + 1), 1e-9);
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(BenutzerMedium, FlashingUsesClapeyronWithTheIdealGas)
{
    MedConstData& d = laden(R"(Tc="420" Pc="40" Mmol="58.1")");
    rechnen(320, 20, 10);
    EXPECT_NEAR(d.Ts2, 300, 1e-9);
    EXPECT_NEAR(d.RhoDampf2, 10e5 * 58.1e-3 / 8.31451 / 300, 1e-9);
    EXPECT_GT(d.HDampf2, d.HFl2);
    EXPECT_GT(d.Xd2, 0);
    EXPECT_LT(d.Xd2, 100);
}

// Liquid rows above their vapour pressure (so that the enthalpy is reduced
// to saturation and back), gas rows at 1 bar from 300 K.
const char* const kWerteDatei = R"(<?xml version="1.0"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS/>
<PARAMS %1/></METADATA><ROWDATA>
<ROW T="250" P="5" Phase="1" Pv="2" Rho="600" DynVisc="0.4" H="100"/>
<ROW T="300" P="20" Phase="1" Pv="10" Rho="550" DynVisc="0.2" H="200"/>
<ROW T="350" P="40" Phase="1" Pv="30" Rho="450" DynVisc="0.1" H="320"/>
<ROW T="300" P="1" Phase="2" Rho="2.5" Gamma="1.12" DynVisc="0.008" H="650"/>
<ROW T="400" P="1" Phase="2" Rho="1.4" Gamma="1.1" DynVisc="0.01" H="700"/>
<ROW T="500" P="1" Phase="2" Rho="1.1" Gamma="1.08" DynVisc="0.012" H="800"/>
</ROWDATA></DATAPACKET>)";

// Every value inside the tables, worked by hand from the interpolation
// forms (a short script outside the program), M 58.1 g/mol, Tc 420 K:
// - liquid at 275 K, 25 bar: rows 250/300 K reduced to saturation,
//   hs = 99.5 .. 198.18, H = hs(275) + (25 - Pv) / 575 * 100;
// - flashing from 320 K, 28 bar to 6 bar: Ts2 between the saturation
//   points 2 and 10 bar, K = 100 T dp/dT at Ts2, HDampf2 by Clapeyron with
//   the ideal gas, Xd2 from the liquid enthalpy at 320 K;
// - vapour below Tc (state 2) at 320 K, 8 bar and gas above Tc at 450 K,
//   2 bar: Z of the two gas rows, linear in T, taken from 1 bar to P1.
TEST_F(BenutzerMedium, LiquidFlashingAndGasValuesWorkedByHand)
{
    using W = std::pair<double MedConstData::*, double>;
    struct Fall {
        const char* name;
        double T, P1, P2;
        int zustand;
        std::vector<W> werte;
    };
    const Fall faelle[] = {
        {"liquid, no flashing", 275, 25, 15, 1,
         {{&MedConstData::Pv, 4.81156505052}, {&MedConstData::Rho1, 575}, {&MedConstData::Eta, 0.274070196944},
          {&MedConstData::H, 152.351941256}, {&MedConstData::Ts1, 340.579777198}, {&MedConstData::HFl2, -9999},
          {&MedConstData::HDampf2, -9999}, {&MedConstData::Rho2, -1}}},
        {"liquid flashing", 320, 28, 6, 1,
         {{&MedConstData::Pv, 16.1711367214}, {&MedConstData::Rho1, 510}, {&MedConstData::Eta, 0.147682614594},
          {&MedConstData::H, 248.339586977}, {&MedConstData::Ts1, 346.374611363}, {&MedConstData::Ts2, 282.09308072},
          {&MedConstData::HFl2, 162.840071131}, {&MedConstData::Rho2, 567.90691928},
          {&MedConstData::RhoDampf2, 14.8627197562}, {&MedConstData::HDampf2, 499.280901155},
          {&MedConstData::Xd2, 25.4129428464}}},
        {"vapour below Tc", 320, 8, 4, 2,
         {{&MedConstData::Pv, 16.1711367214}, {&MedConstData::Rho1, 18.2083790719},
          {&MedConstData::Eta, 0.00845897010752}, {&MedConstData::Kappa, 1.116}, {&MedConstData::Z, 0.959418735039}}},
        {"gas above Tc", 450, 2, 1, 3,
         {{&MedConstData::Pv, -1}, {&MedConstData::Rho1, 2.0454660765}, {&MedConstData::Eta, 0.0110659723604},
          {&MedConstData::Kappa, 1.09}, {&MedConstData::Z, 1.51832475559}}},
    };
    laden(R"(Tc="420" Pc="40" Mmol="58.1")", QStringLiteral("werte"), kWerteDatei);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const MedConstData& d = rechnen(f.T, f.P1, f.P2);
        EXPECT_EQ(d.Zustand, f.zustand);
        for (std::size_t i = 0; i < f.werte.size(); ++i) {
            const auto [feld, wert] = f.werte[i];
            EXPECT_NEAR(d.*feld, wert, 1e-9 * std::fabs(wert)) << "value " << i;
        }
    }
}

TEST_F(BenutzerMedium, WithoutMolarMassTheValuesNeedingItAreMinusOne)
{
    MedConstData& d = laden(R"(Tc="420" Pc="40")");
    EXPECT_EQ(d.M, -1);
    rechnen(320, 20, 10); // flashing
    EXPECT_EQ(d.RhoDampf2, -1);
    EXPECT_EQ(d.HDampf2, -9999);
    EXPECT_EQ(d.Xd2, -1);
    EXPECT_EQ(d.Z, -1);
    rechnen(450, 1, 0.5); // gas
    EXPECT_EQ(d.Rho1, -1);
    EXPECT_EQ(d.Z, -1);
    EXPECT_NEAR(d.Kappa, 1.09, 1e-9);
}

TEST_F(BenutzerMedium, CriticalPointRules)
{
    MedConstData& d = laden(R"(Pc="30" Mmol="58.1")"); // no Tc: from Pc
    rechnen(300, 20, 15);
    EXPECT_NEAR(d.Tc, 350, 1e-9);
    rechnen(360, 40, 15); // above Tc, above Pc
    EXPECT_EQ(d.Zustand, 3);
    EXPECT_EQ(d.Pv, -1);
    EXPECT_EQ(d.Ts1, -1);
    rechnen(450, 1, 0.5);
    // Z of the gas rows interpolated to 450 K; at the rows' own pressure.
    const double z = (1e5 * 58.1e-3 / (1.4 * 8.31451 * 400) + 1e5 * 58.1e-3 / (1.1 * 8.31451 * 500)) / 2;
    EXPECT_NEAR(d.Rho1, 1e5 * 58.1e-3 / (450 * z * 8.31451), 1e-9);
    EXPECT_NEAR(d.Z, z, 1e-9);
}

// A second liquid row at a temperature already seen has no saturation
// value of its own (0): the saturation temperatures are taken between the
// rows that have one, 250 K/2 bar and 300 K/10 bar (worked by hand).
const char* const kZweiDrueckeDatei = R"(<?xml version="1.0"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS/>
<PARAMS %1/></METADATA><ROWDATA>
<ROW T="250" P="5" Phase="1" Pv="2" Rho="600" DynVisc="0.4" H="100"/>
<ROW T="250" P="9" Phase="1" Pv="2" Rho="601" DynVisc="0.4" H="101"/>
<ROW T="300" P="20" Phase="1" Pv="10" Rho="550" DynVisc="0.2" H="200"/>
</ROWDATA></DATAPACKET>)";

TEST_F(BenutzerMedium, SaturationTemperatureSkipsRowsWithoutVapourPressure)
{
    MedConstData& d = laden(R"(Pc="8" Mmol="58.1")", QStringLiteral("zweidruecke"), kZweiDrueckeDatei);
    ASSERT_EQ(d.FlPv, (std::vector<double>{2, 0, 10}));
    rechnen(280, 5, 3);
    EXPECT_NEAR(d.Tc, 291.905638566709, 1e-9); // at Pc
    EXPECT_NEAR(d.Ts1, 276.208679334817, 1e-9);
    rechnen(280, 7, 5); // flashing to 5 bar
    EXPECT_NEAR(d.Ts2, 276.208679334817, 1e-9);
}

TEST_F(BenutzerMedium, ApproxZeroInterpolatesOnlyOneAndTwoExtrapolate)
{
    for (int approx : {0, 1, 2}) {
        MedConstData& d = laden(QStringLiteral(R"(Tc="420" Pc="40" Mmol="58.1" Approx="%1")").arg(approx));
        rechnen(360, 40, 35);
        if (approx == 0)
            EXPECT_EQ(d.Rho1, -1);
        else
            EXPECT_NEAR(d.Rho1, 450 - 10 * 2, 1e-9) << approx;
    }
}

// A file without a mode, or with one the window does not have, is shown
// with "Interpolation" checked and computes as that item: inside the tables
// only.
TEST_F(BenutzerMedium, MissingOrUnknownApproxInterpolatesOnly)
{
    for (const char* approx : {"", R"(Approx="3")", R"(Approx="-1")", R"(Approx="x")"}) {
        MedConstData& d = laden(QStringLiteral(R"(Tc="420" Pc="40" Mmol="58.1" %1)").arg(QLatin1StringView(approx)));
        EXPECT_EQ(d.Approx, fluids::kApproxInterpolation) << approx;
        rechnen(360, 40, 35);
        EXPECT_EQ(d.Rho1, -1) << approx;
    }
}

TEST_F(BenutzerMedium, FormulaUnderEitherKey)
{
    EXPECT_EQ(laden(R"(Formula="C3H8")").Formel, "C3H8");
    EXPECT_EQ(laden(R"(Formel="CH4" Formula="C3H8")").Formel, "CH4");
    EXPECT_EQ(laden(R"(Mmol="x")").M, -1); // no number
}

TEST_F(BenutzerMedium, NamesThatAreNoPlainFileNamesAreRejected)
{
    // A file that a path name would reach.
    medientest::DateiSchreiben(db.ordner.vorlagen + QStringLiteral("/x.XML"), QString::fromLatin1(kDatei).arg("").toUtf8());
    medientest::DateiSchreiben(db.ordner.vorlagen + QStringLiteral("/MediaData/a/b.XML"),
                               QString::fromLatin1(kDatei).arg("").toUtf8());
    for (const char* name : {"../x", "/tmp/x", "a/b", "a\\b", ".x", ""}) {
        platform::ScriptedAnswerer a;
        medien::SelectMedium(medium, QString::fromLatin1(name), 90001);
        EXPECT_EQ(medium.MedCalcProc, &fluids::CalcNothing) << name;
        EXPECT_EQ(medientest::AnzahlText(a, 1100), 1) << name;
    }
}

TEST_F(BenutzerMedium, ProgramFolderIsSearchedAfterTheTemplateFolder)
{
    medientest::DateiSchreiben(db.dir.path() + QStringLiteral("/DB/MediaData/prog.XML"),
                               QString::fromLatin1(kDatei).arg(R"(Tc="111")").toUtf8());
    medien::SelectMedium(medium, QStringLiteral("prog"), 90003);
    EXPECT_EQ(medium.Tc, 111);
}

TEST(BenutzerDatei, ReaderSurvivesAnyBytes)
{
    QTemporaryDir dir;
    std::mt19937 zufall(13);
    const QByteArray anfang = QByteArray(kDatei).left(120);
    for (int i = 0; i < 60; ++i) {
        QByteArray b = i % 2 ? anfang : QByteArray();
        const int n = int(zufall() % 400);
        for (int k = 0; k < n; ++k)
            b.append(char(zufall()));
        const QString pfad = dir.path() + QStringLiteral("/f.xml");
        medientest::DateiSchreiben(pfad, b);
        medien::BenutzerMediumDatei datei;
        datei.parameter.append({QStringLiteral("keep"), QStringLiteral("1")});
        QString fehler;
        if (!medien::BenutzerMediumLesen(pfad, datei, &fehler)) {
            EXPECT_FALSE(fehler.isEmpty());
            EXPECT_EQ(datei.parameter.size(), 1); // unchanged
        }
    }
    medien::BenutzerMediumDatei datei;
    EXPECT_FALSE(medien::BenutzerMediumLesen(dir.path() + QStringLiteral("/missing.xml"), datei));
    medientest::DateiSchreiben(dir.path() + QStringLiteral("/other.xml"), "<html><ROW T=\"1\"/></html>");
    EXPECT_FALSE(medien::BenutzerMediumLesen(dir.path() + QStringLiteral("/other.xml"), datei));
}

TEST(BenutzerDatei, WriterRoundTripsAndReportsFailure)
{
    QTemporaryDir dir;
    medien::BenutzerMediumDatei datei;
    datei.parameter = {{QStringLiteral("Tc"), QStringLiteral("420.5")}, {QStringLiteral("Formula"), QStringLiteral("C4H10")},
                       {QStringLiteral("USER"), QStringLiteral("a,b<&\"")}};
    datei.zeilen = {{300, 10, 1, 5, 500, 0.2, 0, 123.456789012345}, {400, 1, 0, 0, 1.5, 0.01, 1.1, 700}};
    const QString pfad = dir.path() + QStringLiteral("/m.XML");
    QString fehler;
    ASSERT_TRUE(medien::BenutzerMediumSchreiben(pfad, datei, &fehler)) << fehler.toStdString();
    medien::BenutzerMediumDatei zurueck;
    ASSERT_TRUE(medien::BenutzerMediumLesen(pfad, zurueck, &fehler)) << fehler.toStdString();
    EXPECT_EQ(zurueck.parameter, datei.parameter);
    ASSERT_EQ(zurueck.zeilen.size(), 2u);
    EXPECT_EQ(zurueck.zeilen[0].H, 123.456789012345);
    EXPECT_EQ(zurueck.zeilen[0].Phase, 1);
    EXPECT_EQ(zurueck.zeilen[1].Gamma, 1.1);
    EXPECT_EQ(medien::ReadUserParam(zurueck, QStringLiteral("Tc")), 420.5);
    EXPECT_EQ(medien::ReadUserParam(zurueck, QStringLiteral("Pc")), -1);

    // Parameters given twice (in a second PARAMS element) are read once,
    // the first value, so the file written back is one a reader takes.
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(R"(<DATAPACKET><METADATA><PARAMS Tc="305" Pc="48"/></METADATA><ROWDATA>
<PARAMS Tc="1" Mmol="30"/><ROW T="250" P="0" Phase="1" Pv="13" Rho="470"/></ROWDATA></DATAPACKET>)");
    }
    ASSERT_TRUE(medien::BenutzerMediumLesen(pfad, zurueck, &fehler)) << fehler.toStdString();
    EXPECT_EQ(medien::ReadUserParam(zurueck, QStringLiteral("Tc")), 305);
    EXPECT_EQ(medien::ReadUserParam(zurueck, QStringLiteral("Mmol")), 30);
    ASSERT_TRUE(medien::BenutzerMediumSchreiben(pfad, zurueck, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(medien::BenutzerMediumLesen(pfad, zurueck, &fehler)) << fehler.toStdString();
    EXPECT_EQ(zurueck.parameter.size(), 3);

    // A folder that does not exist: failure, and an existing file stays.
    EXPECT_FALSE(medien::BenutzerMediumSchreiben(dir.path() + QStringLiteral("/no/such/m.XML"), datei, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    QFile(pfad).setPermissions(QFileDevice::ReadOwner);
    QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool geschrieben = medien::BenutzerMediumSchreiben(pfad, {}, &fehler);
    QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!geschrieben) { // (root may write anyway)
        ASSERT_TRUE(medien::BenutzerMediumLesen(pfad, zurueck));
        EXPECT_EQ(zurueck.zeilen.size(), 2u);
    }
}

} // namespace
