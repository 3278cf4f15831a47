// The regulators' list tables of the built reference database: what the
// valve sheet of the self-operated designs and the valve selection rely on.
// Sizes and ratings name the same DN and PN as the general lists, every Kvs
// is one of the Kvs series with the Cv text the data sheet looks up, every
// material is a code of list WERKS.

#include "fields/codelisten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "support/referenzdatenbank.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace fields {
namespace {

class Reglerlisten : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ReferenzdatenbankOeffnen(); }
    static void TearDownTestSuite() { platform::SetSettingsStoreFolder(QString()); }
    void SetUp() override { ASSERT_TRUE(Referenzdatenbank) << "reference database not built"; }

    // Code -> TEXT of a list table.
    static QMap<QString, QString> liste(const QString& tabelle, const QString& spalte)
    {
        QStringList codes, texte;
        SpalteMitTextLaden(tabelle, spalte, codes, texte);
        QMap<QString, QString> m;
        for (int i = 0; i < codes.size() && i < texte.size(); ++i)
            m.insert(codes[i], texte[i]);
        return m;
    }
};

TEST_F(Reglerlisten, SizesRatingsAndKvsAreThoseOfTheGeneralLists)
{
    struct Fall {
        const char* tabelle;
        const char* spalte;
        const char* allgemein; // the general list whose rows these must be
        double min, max;       // code range
    };
    const Fall faelle[] = {
        {"DNRFDIN", "DN", "DNDIN1", 15, 250},   {"DNRFANSI", "DN", "DNANSI", 15, 250},
        {"DNR7DIN", "DN", "DNDIN1", 15, 250},   {"DNR7ANSI", "DN", "DNANSI", 15, 250},
        {"DNRMADIN", "DN", "DNDIN1", 15, 250},  {"DNRMAANS", "DN", "DNANSI", 15, 250},
        {"DNRMIDIN", "DN", "DNDIN1", 15, 50},   {"DNRMIANS", "DN", "DNANSI", 15, 50},
        {"PNRFDIN", "PN", "PNDIN1", 16, 40},    {"PNRFANSI", "PN", "PNANSI", 20, 50},
        {"PNRMDIN", "PN", "PNDIN1", 16, 40},    {"PNRMANSI", "PN", "PNANSI", 20, 50},
        {"KVSFDIN", "KVS", "KVSDIN1", 0.01, 1000}, {"KVSFANSI", "KVS", "KVSANSI", 0.01, 1000},
        {"KVSMDIN", "KVS", "KVSDIN1", 0.01, 1000}, {"KVSMANSI", "KVS", "KVSANSI", 0.01, 1000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const auto regler = liste(QLatin1String(f.tabelle), QLatin1String(f.spalte));
        const auto allgemein = liste(QLatin1String(f.allgemein), QLatin1String(f.spalte));
        ASSERT_GE(regler.size(), 2);
        for (auto it = regler.begin(); it != regler.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            // The data sheet looks a typed text up by TEXT (a Cv in KVSANSI).
            EXPECT_EQ(allgemein.value(it.key()), it.value());
            QString code;
            SqlCodeOfText(QLatin1String(f.allgemein), QLatin1String(f.spalte), it.value(), code);
            EXPECT_EQ(code, it.key());
            const double wert = ParseFloatText(it.key());
            EXPECT_GE(wert, f.min);
            EXPECT_LE(wert, f.max);
        }
    }
}

TEST_F(Reglerlisten, MaterialsAreCodesOfTheMaterialListInADistinctOrder)
{
    NIdentsLaden();
    const QStringList& kennungen = Codelisten.Kennungen[std::size_t(kListeWERKS)];
    for (const char* tabelle : {"WSRFDIN", "WSRFANSI", "WSRMDIN", "WSRMANSI"}) {
        SCOPED_TRACE(tabelle);
        QStringList codes, reihenfolge;
        ZweiSpaltenLaden(QLatin1String(tabelle), QStringLiteral("WERKS"), QStringLiteral("FOLGE"), codes, reihenfolge);
        ASSERT_GE(codes.size(), 2);
        for (const QString& c : codes)
            EXPECT_TRUE(kennungen.contains(c)) << c.toStdString();
        EXPECT_EQ(QSet<QString>(reihenfolge.begin(), reihenfolge.end()).size(), reihenfolge.size());
    }
    // The flow and HVAC regulators are offered in CC491K: it leads their lists.
    for (const char* tabelle : {"WSRMDIN", "WSRMANSI"}) {
        QStringList erster;
        SpalteLaden(QStringLiteral("SELECT WERKS FROM ") + QLatin1String(tabelle) + QStringLiteral(" ORDER BY FOLGE"),
                    erster, 0);
        ASSERT_FALSE(erster.isEmpty());
        EXPECT_EQ(erster.first(), QStringLiteral("20")) << tabelle;
    }
}

} // namespace
} // namespace fields
