// The engine on the media data the build ships beside the program
// (bin/db/db4/memin.dac, memdq.dac, memdc.dac and bin/spr/Med*.spr): a
// medium selected by its number and computed by its installed procedure, as
// the position window does it, must give published property values; every
// medium an old position file can name must compute; the medium names of
// both languages must build the same lists.
#include "fields/referenzdb.h"
#include "fluids/medconstdata.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_db.h"
#include "fluids/medium_engine.h"
#include "fluids/estimation.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sprache/sprache.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {


const QString kProgramm = QStringLiteral(TARVIK_BIN_DIR);

// The program folder of the build, the language folder beside it, an empty
// template folder and settings of its own (so the default medium list is
// used); the program's texts in the language under test.
class EchteDaten : public ::testing::Test {
protected:
    // The record the tests select media into.
    fluids::MedConstData medium;
    void SetUp() override
    {
        ASSERT_TRUE(vorlagen.isValid());
        platform::SetSettingsStoreFolder(vorlagen.path() + QStringLiteral("/settings"));
        medien::SetzeMedienOrdner({kProgramm, vorlagen.path(), kProgramm + QStringLiteral("/spr")});
        TexteLaden(QStringLiteral("Tarv2e1.spr"));
    }
    void TearDown() override
    {
        platform::SetSettingsStoreFolder({});
        fields::SetzeDbTextQuellen({}, {}, {});
    }
    void TexteLaden(const QString& datei)
    {
        texte.clear();
        sprache::SprachDateiLaden(texte, kProgramm + QStringLiteral("/spr/") + datei);
        ASSERT_GT(texte.size(), 1100) << datei.toStdString();
        fields::SetzeDbTextQuellen([this](int n) { return texte.value(n); }, [this](int n) { return texte.value(n); },
                                   [] { return QStringLiteral("en"); });
    }
    // Selects the medium and computes it at T (K), p1 and p2 (bar) on the
    // selected record, as the position window does.
    void Rechnen(const char* name, int nummer, double T, double p1, double p2)
    {
        medien::SelectMediumIfChanged(medium, QString::fromUtf8(name), nummer);
        medium.T = T;
        medium.P1 = p1;
        medium.P2 = p2;
        medien::MedCalcProc(medium);
    }

    QTemporaryDir vorlagen;
    QStringList texte;
};

TEST_F(EchteDaten, TheBuildWritesTheMediaFilesTheEngineLooksForFirst)
{
    // The reader takes "memdq.dac" before a bare "memdq"; the build writes
    // the former, so the fall-back never decides what is read.
    for (const char* datei : {"db/db4/memin.dac", "db/db4/memdq.dac", "db/db4/memdc.dac"})
        EXPECT_FALSE(medien::DateiOhneFall(kProgramm, QString::fromLatin1(datei)).isEmpty()) << datei;
    for (const char* datei : {"db/db4/memdq", "db/db4/memdc"})
        EXPECT_TRUE(medien::DateiOhneFall(kProgramm, QString::fromLatin1(datei)).isEmpty()) << datei;
}

TEST_F(EchteDaten, PropertiesMatchPublishedValues)
{
    enum class Groesse { Pv, Rho1, Eta };
    const struct {
        const char* was;
        const char* quelle;
        const char* name;
        int nummer;
        double T, p1, p2;
        Groesse groesse;
        double referenz;
        double toleranz; // relative
    } faelle[] = {
        {"propane pv 300 K", "NIST Chemistry WebBook, saturation properties: 9.974 bar", "Propan", 400, 300, 20, 15,
         Groesse::Pv, 9.98, 0.02},
        {"propane liquid 300 K 20 bar", "NIST Chemistry WebBook, saturated liquid at 300 K: 489 kg/m3", "Propan", 400,
         300, 20, 15, Groesse::Rho1, 490, 0.03},
        {"ammonia pv 300 K", "NIST Chemistry WebBook, saturation properties: 10.617 bar", "Ammoniak", 404, 300, 20, 15,
         Groesse::Pv, 10.6, 0.02},
        {"nitrogen 300 K 10 bar", "NIST Chemistry WebBook, isothermal properties: 11.24 kg/m3", "Stickstoff", 403, 300,
         10, 5, Groesse::Rho1, 11.2, 0.01},
        {"methane viscosity 300 K 1 bar", "NIST Chemistry WebBook, isothermal properties: 11.21 uPa s", "Methan", 406,
         300, 1, 0.5, Groesse::Eta, 0.0112, 0.05},
        {"benzene liquid viscosity 298 K", "CRC Handbook, viscosity of liquids: 0.604 mPa s at 25 C", "Benzol", 402,
         298.15, 1, 0.5, Groesse::Eta, 0.60, 0.08},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.was) + " (" + f.quelle + ")");
        platform::ScriptedAnswerer antworten;
        Rechnen(f.name, f.nummer, f.T, f.p1, f.p2);
        ASSERT_EQ(medium.MedCalcProc, &fluids::CalcDBMedium);
        const double wert = f.groesse == Groesse::Pv ? medium.Pv
                            : f.groesse == Groesse::Rho1 ? medium.Rho1
                                                         : medium.Eta;
        EXPECT_NEAR(wert / f.referenz, 1.0, f.toleranz) << wert;
        EXPECT_EQ(antworten.count(), 0);
    }
}

// Liquid at 20 C and 5 bar when the medium is liquid at 20 C and 1 bar,
// else gas at 20 C and 1 bar; the gas density is near the ideal gas's.
TEST_F(EchteDaten, EveryMediumOfOldPositionFilesComputesADensity)
{
    platform::ScriptedAnswerer antworten; // none expected
    int gerechnet = 0;
    for (const medien::AlterMediumName& a : medien::kAlteMediumNamen) {
        if (a.nummer < 0)
            continue; // Benzin has no medium
        SCOPED_TRACE(std::string(a.name) + " " + std::to_string(a.nummer));
        medien::SelectMedium(medium, QString::fromUtf8(a.name), a.nummer);
        ASSERT_NE(medium.MedCalcProc, &fluids::CalcNothing);
        Rechnen(a.name, a.nummer, 293.15, 1, 0.9);
        if (medium.Zustand == 1) {
            Rechnen(a.name, a.nummer, 293.15, 5, 4);
            EXPECT_EQ(medium.Zustand, 1);
            EXPECT_GT(medium.Rho1, 400);
            EXPECT_LT(medium.Rho1, 1700);
            // A viscosity the estimates cannot give is -1, never below 0.
            EXPECT_TRUE(medium.Eta > 0 || medium.Eta == -1) << medium.Eta;
        } else {
            EXPECT_TRUE(medium.Zustand == 2 || medium.Zustand == 3) << int(medium.Zustand);
            ASSERT_GT(medium.M, 0);
            const double ideal = 1e5 * medium.M / 1000 / (fluids::kGasConstantMolar * 293.15);
            EXPECT_NEAR(medium.Rho1 / ideal, 1.0, 0.05) << medium.Rho1;
        }
        ++gerechnet;
    }
    EXPECT_EQ(gerechnet, 48);
    EXPECT_EQ(antworten.count(), 0);
}

// Every database medium that is liquid at 20 C and 1 bar has a viscosity:
// without one the sizing takes the flow for turbulent, and a viscous
// liquid's Kv comes out far too small. Where the CRC Handbook ("Viscosity
// of Liquids", mPa s at 25 C) gives a value, the engine's lies within 30 %.
TEST_F(EchteDaten, EveryLiquidDatabaseMediumHasAViscosity)
{
    const std::map<int, double> crc25 = {
        {402, 0.604}, {407, 0.413}, {409, 3.85}, {410, 0.550}, {417, 1.056}, {420, 0.300}, {421, 0.224},
        {430, 1.074}, {432, 0.183}, {433, 0.544}, {436, 0.560}, {437, 0.894}, {440, 0.581}, {441, 0.387},
        {443, 1.863}, {444, 0.695}, {445, 16.1}, {447, 0.508}, {448, 2.04}, {449, 0.631}, {450, 0.537},
        {451, 0.908}, {452, 0.405}, {455, 0.306}, {456, 0.224},
    };
    QFile index(kProgramm + QStringLiteral("/db/db4/memin.dac"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray worte = index.readAll();
    platform::ScriptedAnswerer antworten; // none expected
    std::set<int> fluessig;
    for (qsizetype i = 0; i + 1 < worte.size(); i += 2) {
        if ((quint8(worte[i]) | quint8(worte[i + 1])) == 0)
            continue;
        const int nummer = 400 + int(i / 2);
        SCOPED_TRACE(nummer);
        Rechnen("", nummer, 293.15, 1, 0.9);
        if (medium.Zustand != 1)
            continue;
        fluessig.insert(nummer);
        EXPECT_GT(medium.Eta, 0);
        const auto crc = crc25.find(nummer);
        if (crc == crc25.end())
            continue;
        Rechnen("", nummer, 298.15, 2, 1.5);
        ASSERT_EQ(medium.Zustand, 1);
        EXPECT_NEAR(medium.Eta / crc->second, 1.0, 0.3) << medium.Eta << " mPa s";
    }
    for (const auto& [nummer, wert] : crc25)
        EXPECT_TRUE(fluessig.count(nummer)) << nummer << " is not liquid at 20 C and 1 bar";
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(EchteDaten, OldNameLuftComputesAsAir)
{
    platform::ScriptedAnswerer antworten;
    Rechnen("Luft", 2, 300, 10, 5);
    const fluids::MedConstData luft = medium;
    Rechnen("Luft", 434, 300, 10, 5);
    ASSERT_EQ(medium.MedCalcProc, &fluids::CalcDBMedium);
    ASSERT_GT(luft.Rho1, 0);
    EXPECT_DOUBLE_EQ(medium.Rho1, luft.Rho1);
    EXPECT_DOUBLE_EQ(medium.Z, luft.Z);
    EXPECT_DOUBLE_EQ(medium.Eta, luft.Eta);
    EXPECT_DOUBLE_EQ(medium.Kappa, luft.Kappa);
    EXPECT_DOUBLE_EQ(medium.H, luft.H);
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(EchteDaten, BothLanguagesListTheSameMedia)
{
    struct Liste {
        std::vector<int> nummern;
        QStringList namen;
    };
    const auto laden = [](const QString& code) {
        platform::ScriptedAnswerer antworten;
        medien::LoadMediumNames(code);
        EXPECT_EQ(antworten.count(), 0) << code.toStdString();
        Liste l;
        for (int i = 0; i < medien::Mediumliste.Count(); ++i) {
            l.nummern.push_back(medien::Mediumliste[i].nummer);
            l.namen << medien::Mediumliste[i].name;
        }
        return l;
    };

    const Liste englisch = laden(QStringLiteral("E1"));
    const QStringList namenEnglisch = medien::Mediennamen;
    EXPECT_EQ(medien::MedLastUsed, medien::StandardLetzteMedien());
    // Water, steam and air on top, the 45 default media sorted, "..." last.
    ASSERT_EQ(englisch.nummern.size(), 3u + 45u + 1u);
    EXPECT_EQ(englisch.namen.mid(0, 3), (QStringList{QStringLiteral("Water"), QStringLiteral("Steam"),
                                                     QStringLiteral("Air")}));
    EXPECT_EQ(std::vector<int>(englisch.nummern.begin(), englisch.nummern.begin() + 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(englisch.namen.last(), QStringLiteral("..."));
    EXPECT_EQ(englisch.nummern.back(), medien::kKeinMediumNummer);
    std::vector<int> standard;
    for (int i = 0; i < 46; ++i)
        if (medien::kAlteMediumNamen[i].nummer > 0)
            standard.push_back(medien::kAlteMediumNamen[i].nummer);
    std::vector<int> mitte(englisch.nummern.begin() + 3, englisch.nummern.end() - 1);
    QStringList mittelNamen = englisch.namen.mid(3, 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(mittelNamen[i], namenEnglisch.value(mitte[std::size_t(i)] - 400)) << mitte[std::size_t(i)];
    QStringList sortiert = mittelNamen;
    sortiert.sort(Qt::CaseInsensitive);
    EXPECT_EQ(mittelNamen, sortiert);
    EXPECT_TRUE(mittelNamen.contains(QStringLiteral("Propane")));
    std::sort(mitte.begin(), mitte.end());
    std::sort(standard.begin(), standard.end());
    EXPECT_EQ(mitte, standard);

    TexteLaden(QStringLiteral("Tarv2de.spr"));
    const Liste deutsch = laden(QStringLiteral("de"));
    EXPECT_EQ(deutsch.namen.mid(0, 3), (QStringList{QStringLiteral("Wasser"), QStringLiteral("Wasserdampf"),
                                                    QStringLiteral("Luft")}));
    EXPECT_TRUE(deutsch.namen.contains(QStringLiteral("Propan")));
    std::vector<int> a = englisch.nummern, b = deutsch.nummern;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // Every number named in one language is named in the other.
    ASSERT_EQ(medien::Mediennamen.size(), namenEnglisch.size());
    for (qsizetype i = 0; i < namenEnglisch.size(); ++i)
        EXPECT_EQ(medien::Mediennamen[i].isEmpty(), namenEnglisch[i].isEmpty()) << 400 + i;
}

} // namespace
