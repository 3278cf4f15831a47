// What the valve classes read from the built reference data: the design
// codes of every valve and actuator kind, and what a standard series needs.

#include "valves/ventil.h"

#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/daovariant.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "support/referenzdatenbank.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace valves {
namespace {

class Referenzzeilen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
    }
    static void TearDownTestSuite() { platform::SetSettingsStoreFolder(QString()); }
    void SetUp() override { ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built"; }

    static QStringList Spalte(const QString& sql)
    {
        QStringList l;
        fields::SpalteLaden(sql, l, 0);
        return l;
    }
};

TEST_F(Referenzzeilen, EveryValveKindHasItsDesign)
{
    const QStringList& kinds = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    ASSERT_EQ(kinds.size(), 11);
    const char* erwartet[] = {"STD", "STD", "STD", "ROHM", "ROHF", "HLKM", "R7450", "STD", "STD", "STD", "STD"};
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(VentilbauartVon(kinds[i]), QLatin1String(erwartet[i])) << kinds[i].toStdString();
    EXPECT_EQ(VentilbauartVon(QStringLiteral("unbekannt")), QString());
    EXPECT_EQ(VentilbauartVon(QStringLiteral("x' OR '1'='1")), QString()); // a quote stays in the literal
}

TEST_F(Referenzzeilen, EveryActuatorDesignAndEveryValveKindsActuators)
{
    QStringList designs = Spalte(QStringLiteral("SELECT DISTINCT DATENBANK FROM BAUFA"));
    designs.sort();
    EXPECT_EQ(designs, (QStringList{"HLKMA", "PNEU", "R7450A", "ROHA"}));
    // One actuator kind, one design (the lookup goes by the kind alone).
    const QStringList arten = Spalte(QStringLiteral("SELECT DISTINCT BAUFORM FROM BAUFA"));
    for (const QString& art : arten)
        EXPECT_EQ(Spalte("SELECT DISTINCT DATENBANK FROM BAUFA WHERE BAUFORM=" + fields::SqlText(art)).size(), 1)
            << art.toStdString();
    EXPECT_EQ(AntriebsbauartVon(QStringLiteral("pneumatisch")), u"PNEU");
    EXPECT_EQ(AntriebsbauartVon(QStringLiteral("roh_volumen")), u"ROHA");
    // Every valve kind offers an actuator kind, each of a known design and
    // each in the actuator-kind code list (else the combo shows no text for
    // it and a file cannot store it).
    for (const QString& kind : fields::Codelisten.Kennungen[fields::kListeBAUFV]) {
        const QStringList angebot = Spalte("SELECT BAUFORM FROM BAUFA WHERE BAUFV=" + fields::SqlText(kind));
        EXPECT_FALSE(angebot.isEmpty()) << kind.toStdString();
        for (const QString& art : angebot)
            EXPECT_TRUE(fields::Codelisten.Kennungen[fields::kListeBAUFA].contains(art)) << art.toStdString();
    }
    EXPECT_TRUE(Spalte(QStringLiteral("SELECT BAUFORM FROM BAUFA WHERE BAUFV='durchgang'")).contains("pneumatisch"));
}

// What the standard valve's data sheets and selection hard-wire of the
// reference data.
TEST_F(Referenzzeilen, WhatAStandardSeriesNeedsExists)
{
    // The field-property rows of the fields the standard valve creates.
    const int felder[] = {139, 142, 130, 136, 128, 135, 133, 43, 46, 41, 42, 39, 44, 40, 45, 129, 132, 141, 138,
                          148, 150, 145, 152, 146, 143, 147, 149, 144, 7, 8, 10, 11, 6, 5, 2, 3, 4, 9};
    for (int nr : felder) {
        ASSERT_LT(nr, int(fields::FeldPropListe.size()));
        EXPECT_FALSE(fields::FeldPropListe[std::size_t(nr)].Schluessel.isEmpty()) << nr;
    }
    // The list indexes the classes name: body material 0-3 and 6-19,
    // insulation 0-2, characteristic 0-3.
    EXPECT_GE(fields::Codelisten.Kennungen[fields::kListeWERKS].size(), 20);
    EXPECT_GE(fields::Codelisten.Kennungen[fields::kListeISO].size(), 3);
    EXPECT_GE(fields::Codelisten.Kennungen[fields::kListeKL].size(), 4);
    // Sizes, ratings and Kvs of the standard series.
    for (const char* typ : {"PQJE", "PQJF", "PQJM"}) {
        const QString t = QLatin1String(typ);
        EXPECT_FALSE(Spalte("SELECT DN FROM NDNTyp WHERE t" + t).isEmpty()) << typ;
        EXPECT_FALSE(Spalte("SELECT PNVAL FROM NPNTyp WHERE t" + t).isEmpty()) << typ;
        EXPECT_FALSE(Spalte("SELECT KVS FROM KVSDIN WHERE Feld1=" + fields::SqlText(t)).isEmpty()) << typ;
    }
    // The two data files of the data module.
    for (const char* datei : {"dnspe", "spezk"}) {
        platform::DatenTabelle t;
        platform::DatenDateiLaden(t, QStringLiteral(TARVIK_BIN_DIR "/db/db4/") + QLatin1String(datei));
        EXPECT_GT(t.ZeilenAnzahl(), 0) << datei;
    }
}

} // namespace
} // namespace valves
