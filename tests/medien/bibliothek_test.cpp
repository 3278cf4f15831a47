// Media of the external fluid-property library: the folder behind the link,
// the listing, the load with every export checked, and the properties.
#include "medien_fixture.h"

#include "fluids/medien/bibliothek.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_engine.h"
#include "fluids/medium_lib.h"

#include <cmath>

namespace {


class Bibliothek : public ::testing::Test {
protected:
    // The record the tests select media into.
    fluids::MedConstData medium;
    void SetUp() override
    {
        medientest::TexteInstallieren();
        QDir().mkpath(programm.path() + QStringLiteral("/db/MediaData"));
        ordner.programm = programm.path();
        ordner.vorlagen = programm.path() + QStringLiteral("/vorlagen");
        ordner.sprache = programm.path();
        // The link to the library folder; a plain folder and a link to a
        // file before it in name order do not count.
        QDir().mkpath(programm.path() + QStringLiteral("/db/MediaData/a_folder"));
        QFile::link(QStringLiteral(MEDIEN_IDEALGAS), programm.path() + QStringLiteral("/db/MediaData/b_file"));
        QFile::link(libs.path(), programm.path() + QStringLiteral("/db/MediaData/c_lib"));
        medien::SetzeMedienOrdner(ordner);
    }
    void TearDown() override { medien::SetzeMedienOrdner(ordner); } // releases the library
    void kopieren(const char* von, const QString& name)
    {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(von), libs.path() + u'/' + name));
    }
    QTemporaryDir programm, libs;
    medien::MedienOrdner ordner;
};

TEST_F(Bibliothek, ListsSharedLibrariesAndKeepsTheSRule)
{
    kopieren(MEDIEN_IDEALGAS, QStringLiteral("methanes.so"));
    kopieren(MEDIEN_IDEALGAS, QStringLiteral("propane.so"));
    kopieren(MEDIEN_IDEALGAS, QStringLiteral("aga.so"));
    medientest::DateiSchreiben(libs.path() + QStringLiteral("/readme.txt"), "x");
    EXPECT_EQ(QFileInfo(medien::FindLibraryFolder()).canonicalFilePath(), QFileInfo(libs.path()).canonicalFilePath());
    medien::MediumListe liste;
    medien::ListLibraryMedia(liste);
    EXPECT_EQ(liste.Namen(), (QStringList{QStringLiteral("methane"), QStringLiteral("propane")}));
    EXPECT_EQ(liste[0].nummer, 90000);
    EXPECT_EQ(medien::LibrarySuffix(), QStringLiteral("s.*"));

    platform::ScriptedAnswerer antworten;
    medien::SelectMedium(medium, QStringLiteral("methane"), 90000);
    EXPECT_EQ(medium.MedCalcProc, &fluids::CalcDllMedium);
    medien::SelectMedium(medium, QStringLiteral("propane"), 90000); // now searched as "propanes.*"
    EXPECT_EQ(medium.MedCalcProc, &fluids::CalcNothing);
    EXPECT_EQ(medientest::AnzahlText(antworten, 1100), 1);
}

TEST_F(Bibliothek, ConstantsAtLoadAndIdealGasProperties)
{
    kopieren(MEDIEN_IDEALGAS, QStringLiteral("methane.so"));
    const QString vorher = QDir::currentPath();
    platform::ScriptedAnswerer antworten;
    medien::SelectMedium(medium, QStringLiteral("methane"), 89500);
    EXPECT_EQ(QDir::currentPath(), vorher);
    ASSERT_EQ(medium.MedCalcProc, &fluids::CalcDllMedium);
    EXPECT_EQ(antworten.count(), 0);
    EXPECT_DOUBLE_EQ(medium.Tc, 190.56);
    EXPECT_DOUBLE_EQ(medium.Pc, 45.99);
    EXPECT_DOUBLE_EQ(medium.M, 16.043);
    EXPECT_NEAR(medium.Vc, 16.043 / 162.66 / 1000, 1e-15);
    EXPECT_NEAR(medium.Zc, medium.Vc * 45.99e5 / (190.56 * 8.31451), 1e-12);

    medium.T = 300;
    medium.P1 = 10;
    medium.P2 = 5;
    medium.Ts2 = 7; // untouched without flashing
    medium.Xd2 = 8;
    medium.RhoDampf2 = 9;
    medien::MedCalcProc(medium);
    EXPECT_EQ(medium.Zustand, 3);
    EXPECT_EQ(medium.Pv, -1);
    EXPECT_NEAR(medium.Rho1, 10e5 * 16.043e-3 / 8.31451 / 300, 1e-9);
    EXPECT_NEAR(medium.Z, 1, 1e-9);
    EXPECT_NEAR(medium.Kappa, 1.3, 1e-9);
    EXPECT_NEAR(medium.Eta, 0.011, 1e-12);
    EXPECT_EQ(medium.HDampf2, -9999);
    EXPECT_EQ(medium.Ts2, 7);
    EXPECT_EQ(medium.Xd2, 8);
    EXPECT_EQ(medium.RhoDampf2, 9);

    // Below Tc with the inlet above the vapour pressure: liquid, and
    // flashing to an outlet below it.
    medium.T = 150;
    medium.P1 = 20;
    medium.P2 = 5;
    medien::MedCalcProc(medium);
    const double pv = 45.99 * std::exp(5.9 * (1 - 190.56 / 150));
    EXPECT_NEAR(medium.Pv, pv, 1e-9);
    EXPECT_EQ(medium.Zustand, 1);
    EXPECT_NEAR(medium.Ts2, 190.56 / (1 - std::log(0.5 / 4.599) / 5.9), 1e-9);

    // A result that is no number: the library failed.
    medium.T = 6000;
    medien::MedCalcProc(medium);
    EXPECT_EQ(medium.Rho1, -9999);
}

// The library's answers taken into the record, against numbers worked by
// hand from the test library's own formulas (a short script outside the
// program): ln(p/pc) = 5.9 (1 - Tc/T), a liquid of 420 kg/m3 whose enthalpy
// lies 510 kJ/kg below the gas's 2.2 (T - 298.15). The liquid side at the
// outlet is asked just above the saturation pressure, the vapour side just
// above the saturation temperature.
TEST_F(Bibliothek, FlashingValuesAndEnthalpyWorkedByHand)
{
    kopieren(MEDIEN_IDEALGAS, QStringLiteral("methane.so"));
    medien::SelectMedium(medium, QStringLiteral("methane"), 90000);
    ASSERT_EQ(medium.MedCalcProc, &fluids::CalcDllMedium);
    using fluids::MedConstData;
    using W = std::pair<double MedConstData::*, double>;
    struct Fall {
        const char* name;
        double T, P1, P2;
        std::vector<W> werte;
    };
    const Fall faelle[] = {
        // Ts2 = 190.56 / (1 - ln(0.5 / 4.599) / 5.9); Xd2 = 220 (150 - Ts2) / (510 + 2.2e-7 Ts2)
        {"liquid flashing", 150, 20, 5,
         {{&MedConstData::Pv, 9.3284043957}, {&MedConstData::H, -835.93}, {&MedConstData::Ts1, 166.991754377},
          {&MedConstData::Rho1, 420}, {&MedConstData::Ts2, 138.478375308}, {&MedConstData::HFl2, -861.277574322},
          {&MedConstData::Rho2, 420}, {&MedConstData::HDampf2, -351.277543857},
          {&MedConstData::RhoDampf2, 6.96685745666}, {&MedConstData::Xd2, 4.97011231533}}},
        // outlet above the vapour pressure: the liquid enthalpy at Ts(1.2 MPa),
        // the outlet density at T, no vapour side
        {"liquid without flashing", 150, 20, 12,
         {{&MedConstData::H, -835.93}, {&MedConstData::HFl2, -824.456557374}, {&MedConstData::Rho2, 420},
          {&MedConstData::HDampf2, -9999}}},
        // above the critical point: no saturation temperature at either side
        {"gas above the critical point", 300, 60, 50,
         {{&MedConstData::H, 4.07}, {&MedConstData::Ts1, -1}, {&MedConstData::Rho1, 38.5903679231},
          {&MedConstData::Rho2, 32.1586399359}, {&MedConstData::HFl2, -9999}, {&MedConstData::HDampf2, -9999}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        medium.T = f.T;
        medium.P1 = f.P1;
        medium.P2 = f.P2;
        medien::MedCalcProc(medium);
        for (std::size_t i = 0; i < f.werte.size(); ++i) {
            const auto [feld, wert] = f.werte[i];
            EXPECT_NEAR(medium.*feld, wert, 1e-9 * std::fabs(wert)) << "value " << i;
        }
    }
}

TEST_F(Bibliothek, WithoutPsatotEveryStateIsSupercritical)
{
    kopieren(MEDIEN_OHNE_PSATOT, QStringLiteral("methane.so"));
    medien::SelectMedium(medium, QStringLiteral("methane"), 90000);
    ASSERT_EQ(medium.MedCalcProc, &fluids::CalcDllMedium);
    medium.T = 150; // below Tc
    medium.P1 = 20;
    medium.P2 = 5;
    medien::MedCalcProc(medium);
    EXPECT_EQ(medium.Zustand, 3);
    EXPECT_EQ(medium.Pv, -1);
}

TEST_F(Bibliothek, MissingExportFailsTheLoadNamingIt)
{
    kopieren(MEDIEN_OHNE_HOTP, QStringLiteral("methane.so"));
    platform::ScriptedAnswerer antworten;
    medien::SelectMedium(medium, QStringLiteral("methane"), 90000);
    EXPECT_EQ(medium.MedCalcProc, &fluids::CalcNothing);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(medientest::AnzahlText(antworten, 1100), 1);
    EXPECT_TRUE(antworten.requests()[0].text.contains(QStringLiteral("HOTP")));
    EXPECT_EQ(fluids::GeladeneLibFunktionen(), nullptr);
}

TEST_F(Bibliothek, NoLinkNoFileAndAFileThatIsNoLibrary)
{
    medientest::DateiSchreiben(libs.path() + QStringLiteral("/broken.so"), "not a library");
    struct Fall {
        const char* name;
        bool mitText;
    };
    for (const Fall& f : {Fall{"missing", false}, Fall{"broken", true}, Fall{"../x", true}}) {
        platform::ScriptedAnswerer antworten;
        medien::SelectMedium(medium, QString::fromLatin1(f.name), 90000);
        EXPECT_EQ(medium.MedCalcProc, &fluids::CalcNothing) << f.name;
        ASSERT_EQ(antworten.count(), 1) << f.name;
        EXPECT_EQ(antworten.requests()[0].text.contains(u'\n'), f.mitText) << f.name;
    }
    QFile::remove(programm.path() + QStringLiteral("/db/MediaData/c_lib"));
    medien::SetzeMedienOrdner(ordner);
    EXPECT_EQ(medien::FindLibraryFolder(), QString());
    medien::MediumListe liste;
    medien::ListLibraryMedia(liste);
    EXPECT_EQ(liste.Count(), 0);
}

} // namespace
