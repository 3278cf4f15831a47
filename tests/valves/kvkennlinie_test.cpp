// The measured Kv curve from the built characteristic table and the travel
// worked out from it.

#include "valves/kvkennlinie.h"

#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "valves/kompatibelcodes.h"

#include <gtest/gtest.h>

namespace valves {
namespace {

// Fixture that loads the spezk characteristic table once and shares it with every test in this
// suite.
class KvKennlinieSpezk : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so each test reads the same loaded table
    // rather than reloading the file.
    static void SetUpTestSuite()
    {
        tabelle = new platform::DatenTabelle;
        platform::DatenDateiLaden(*tabelle, QStringLiteral(TARVIK_BIN_DIR "/db/db4/spezk"));
    }
    // Frees the shared table after the suite's last test and clears the pointer so it does not
    // dangle.
    static void TearDownTestSuite()
    {
        delete tabelle;
        tabelle = nullptr;
    }

    // Baseline position: an active case, design STD, characteristic "glp", series VQA, travel 20,
    // and a Kvs written with a comma, "6,3". The final check in RatedTravel30OnlyForPQJE100 shows
    // that it filters as TYP='PQJE' AND KVs='6.3' AND KL='%'.
    static KennlinienPosition Std()
    {
        KennlinienPosition p;
        p.EinFallAktiv = true;
        p.Ventilbauart = QStringLiteral("STD");
        p.KennlinieText = QStringLiteral("glp");
        p.KvsText = QStringLiteral("6,3");
        p.BaureiheNr = kVQA;
        p.Hub = 20;
        return p;
    }

    // Static so the table loaded by SetUpTestSuite outlives the individual tests.
    static platform::DatenTabelle* tabelle;
};

platform::DatenTabelle* KvKennlinieSpezk::tabelle = nullptr;

TEST_F(KvKennlinieSpezk, FilterFindsTheRowOfThePosition)
{
    // An empty typText means no curve is expected; kv0 is the expected first point, kv60 the point
    // at index 7, and skala the expected scale.
    struct Fall {
        const char* name;
        KennlinienPosition p;
        const char* typText; // "" when no curve
        double kv0;
        double kv60;
        double skala;
    };
    // Each case starts from Std() and changes only the fields its lambda sets, so a case differs
    // from the baseline in just those fields.
    auto std = [](auto aendern) {
        KennlinienPosition p = Std();
        aendern(p);
        return p;
    };
    const Fall faelle[] = {
        {"ball valve equal percentage",
         std([](auto& p) {
             // With BauformIndex 8 the rows come from PQXA and the scale becomes 100/90.
             // KennlinienIndex 0 or 1 chooses the equal-percentage or the linear row.
             p.BauformIndex = 8;
             p.Ventilbauart = QStringLiteral("ZVQ");
             p.VentilKvs = 63;
             p.KennlinienIndex = 0;
         }),
         "(PQXA)", 0.2521, 8.611, 100.0 / 90},
        {"ball valve linear", std([](auto& p) {
             p.BauformIndex = 8;
             p.VentilKvs = 63;
             p.KennlinienIndex = 1;
         }),
         "(PQXA)", 0.3151, 34.45, 100.0 / 90},
        {"type from the type text", std([](auto& p) { p.Typtext = QStringLiteral("VQB PQJF 6.3"); }), "(PQJF)",
         0.0756, 1.305, 0},
        {"type from series VQA", std([](auto&) {}), "(PQJE)", 0.0756, 1.305, 0},
        {"type from series VQB", std([](auto& p) { p.BaureiheNr = kVQB; }), "(PQJF)", 0.0756, 1.305, 0},
        {"linear", std([](auto& p) { p.KennlinieText = QStringLiteral("lin"); }), "(PQJE)", 0.21, 3.826, 0},
        {"other characteristic", std([](auto& p) { p.KennlinieText = QStringLiteral("mglp"); }), "(PQJE)", 0.126,
         4.86, 0},
        {"divider II", std([](auto& p) {
             p.Typtext = QStringLiteral("PQJF");
             p.KvsText = QStringLiteral("63");
             p.StroemungsteilerText = QStringLiteral("II");
         }),
         "(PQJF STII)", 0.756, 12.9, 0},
        {"divider III linear", std([](auto& p) {
             p.Typtext = QStringLiteral("PQJF");
             p.KvsText = QStringLiteral("63");
             p.KennlinieText = QStringLiteral("lin");
             p.StroemungsteilerText = QStringLiteral("III");
         }),
         "(PQJF STIII)", 2.1, 37.67, 0},
        {"type text of another type", std([](auto& p) { p.Typtext = QStringLiteral("ZX 12"); }), "", 0, 0, 0},
        {"a quote in the Kvs text", std([](auto& p) { p.KvsText = QStringLiteral("6'3"); }), "", 0, 0, 0},
        {"a filter word in the Kvs text", std([](auto& p) { p.KvsText = QStringLiteral("6.3 OR TRUE"); }), "", 0,
         0, 0},
        {"on/off", std([](auto& p) { p.KennlinieText = QStringLiteral("az"); }), "", 0, 0, 0},
        {"theoretical mode", std([](auto& p) { p.TheoretischeKennlinie = true; }), "", 0, 0, 0},
        {"regulator design", std([](auto& p) { p.Ventilbauart = QStringLiteral("ROHM"); }), "", 0, 0, 0},
        {"no active case", std([](auto& p) { p.EinFallAktiv = false; }), "", 0, 0, 0},
    };
    // Each run starts with leftover points {9, 9} and Skala 3. The checks then show that
    // LadeKvKennlinie replaces both, clearing the points and setting Skala to 0 when no curve is
    // found.
    for (const auto& f : faelle) {
        TKvKennlinie k;
        k.Punkte = {9, 9};
        k.Skala = 3;
        const QString typText = LadeKvKennlinie(*tabelle, f.p, k);
        EXPECT_EQ(typText, QString::fromLatin1(f.typText)) << f.name;
        // After every load the table must be unfiltered with an empty filter, so the next load
        // searches all rows.
        EXPECT_FALSE(tabelle->Filtered()) << f.name;
        EXPECT_TRUE(tabelle->Filter().isEmpty()) << f.name;
        EXPECT_DOUBLE_EQ(k.Skala, f.skala) << f.name;
        // Cases with no curve stop here, after checking that the stale points were cleared.
        if (*f.typText == 0) {
            EXPECT_TRUE(k.Punkte.empty()) << f.name;
            continue;
        }
        // A found curve has 15 points, and in these rows the last one is 0.
        ASSERT_EQ(k.Punkte.size(), 15u) << f.name;
        EXPECT_DOUBLE_EQ(k.Punkte[0], f.kv0) << f.name;
        EXPECT_DOUBLE_EQ(k.Punkte[7], f.kv60) << f.name;
        EXPECT_EQ(k.Punkte[14], 0) << f.name;
    }
    // Once all cases have run, the visible record count must still equal the full row count, which
    // shows that no filter was left behind.
    EXPECT_EQ(tabelle->RecordCount(), tabelle->ZeilenAnzahl());
}

// The Hub=30 clause is added only for type PQJE with Kvs 100 and travel 30. Travel 40, or type
// PQJF from the type text, leaves it out.
TEST_F(KvKennlinieSpezk, RatedTravel30OnlyForPQJE100)
{
    QString typ;
    KennlinienPosition p = Std();
    p.KvsText = QStringLiteral("100");
    p.Hub = 30;
    EXPECT_TRUE(KennlinienFilter(p, typ).endsWith(u" AND Hub=30"));
    TKvKennlinie k;
    EXPECT_EQ(LadeKvKennlinie(*tabelle, p, k), u"(PQJE)");
    // The row picked with travel 30 has 106.2 at index 13.
    EXPECT_DOUBLE_EQ(k.Punkte[13], 106.2);
    p.Hub = 40;
    EXPECT_FALSE(KennlinienFilter(p, typ).contains(u"Hub"));
    p.Hub = 30;
    p.Typtext = QStringLiteral("PQJF");
    EXPECT_FALSE(KennlinienFilter(p, typ).contains(u"Hub"));
    // Every text reaches the filter quoted, the Kvs with ".".
    EXPECT_EQ(KennlinienFilter(Std(), typ), u"TYP='PQJE' AND KVs='6.3' AND KL='%'");
}

TEST(BerechneHubAusKv, CurveEdges)
{
    TKvKennlinie k;
    // The last nonzero point, 40, sits at index 11, the 100 % point. The travel argument of 42
    // plays no part while a curve is given.
    k.Punkte = {1, 2, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 0, 0, 0}; // ends at 100 %
    const KennlinienPosition p;
    struct Fall {
        double kv;
        double hub;
    };
    // A Kv at or below the first point gives -1. From 1 to 2 the travel runs linearly over 5 %, so
    // 1.5 gives 2.5. Then 3, between 2 at 5 % and 4 at 10 %, gives 7.5. Past 40 the travel grows
    // in proportion: 50 gives 100 × 50/40 = 125.
    const Fall faelle[] = {
        {1, -1},    {0.5, -1},  {1.5, 2.5}, // between 0 and 5 %: over 5 % of travel
        {2, 5},     {3, 7.5},   {6, 15},   {40, 100}, {50, 125}, // beyond the last point: in proportion
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(BerechneHubAusKv(p, k, 42, f.kv), f.hub) << f.kv;

    // A full curve extrapolates from its 120 % point.
    k.Punkte = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0};
    // Index 13 holds 14 at 120 %, so a Kv of 28 gives 120 × 28/14 = 240.
    EXPECT_DOUBLE_EQ(BerechneHubAusKv(p, k, 42, 28), 240);

    // A segmented ball valve's travel is scaled to its rated opening.
    k.Punkte = {1, 2, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 0, 0, 0};
    k.Skala = 100.0 / 90.0;
    // A Kv of 40 reaches the 100 % point, which is then multiplied by Skala.
    EXPECT_DOUBLE_EQ(BerechneHubAusKv(p, k, 42, 40), 100 * 100.0 / 90.0);
}

TEST(BerechneHubAusKv, SeriesVQAWithoutCurve)
{
    const TKvKennlinie ohne;
    struct Fall {
        int reihe;
        double dn;
        const char* kl;
        double kv;
        double hub;
    };
    // Only VQA at DN 65 with glp or lin is reckoned. Worked: glp at Kv 50 gives 100 ln 15 / ln 30
    // ≈ 79.62; lin gives 100 × 14/29 ≈ 48.28. At Kv = Kvs/30 both give 0. Below that they give -1;
    // for glp, Kv 3 gives 30 × 3/100 = 0.9, which is below 1.
    const Fall faelle[] = {
        {kVQA, 50, "glp", 100, 42}, // DN 50 keeps the library's travel
        {kVQA, 65, "glp", 100, 100},  {kVQA, 65, "glp", 100.0 / 30, 0}, {kVQA, 65, "glp", 3, -1},
        {kVQA, 65, "glp", 0, -1},     {kVQA, 65, "lin", 100, 100},      {kVQA, 65, "lin", 100.0 / 30, 0},
        {kVQA, 65, "lin", 1, -1},     {kVQA, 65, "mglp", 50, 42},       {kVQB, 65, "glp", 50, 42},
        // Between the ends the two characteristics part (worked by hand from
        // 100 ln(30 Kv/Kvs) / ln 30 and 100 (Kv/Kvs - 1/30) / (29/30)).
        {kVQA, 65, "glp", 50, 79.62049529094938}, {kVQA, 65, "glp", 10, 32.30075074711545},
        {kVQA, 65, "lin", 50, 48.275862068965516}, {kVQA, 65, "lin", 10, 6.896551724137932},
    };
    for (const auto& f : faelle) {
        KennlinienPosition p;
        p.BaureiheNr = f.reihe;
        p.Nennweite = f.dn;
        p.KennlinieText = QString::fromLatin1(f.kl);
        // The Kvs of 100 comes from the text, since VentilKvs is left unset.
        p.KvsText = QStringLiteral("100");
        EXPECT_NEAR(BerechneHubAusKv(p, ohne, 42, f.kv), f.hub, 1e-12) << f.reihe << " " << f.dn << " " << f.kl;
    }
    KennlinienPosition p;
    p.BaureiheNr = kVQA;
    p.Nennweite = 65;
    p.KennlinieText = QStringLiteral("glp");
    // With no Kvs text the passed travel of 42 is returned unchanged.
    EXPECT_EQ(BerechneHubAusKv(p, ohne, 42, 5), 42); // no Kvs: nothing to reckon with
}

TEST(BerechneHubAusKv, ButterflyByOpeningAngle)
{
    const TKvKennlinie ohne;
    struct Fall {
        double winkel;
        double hub;
        double kv;
        double ergebnis;
    };
    // For the butterfly design (BauformIndex 9, VentilKvs 100), Kv 50 yields 50 both at angle 0
    // with travel 45 and at angle 60 with travel 30. Travel 95 yields 101. Kv 2, a Kv/Kvs of
    // exactly 0.02, yields 50, while 1.99 yields -1. Kv 150 yields 150, and Kv 100 yields 50.
    const Fall faelle[] = {
        {0, 45, 50, 50},    {60, 30, 50, 50},    {0, 95, 50, 101}, // beyond 90: 101
        {0, 45, 2, 50},     // Kv/Kvs exactly 0.02 keeps the angle's travel
        {0, 45, 1.99, -1},  {0, 45, 150, 150},   {0, 45, 100, 50},
    };
    for (const auto& f : faelle) {
        KennlinienPosition p;
        p.BauformIndex = 9;
        p.Oeffnungswinkel = f.winkel;
        p.VentilKvs = 100;
        EXPECT_DOUBLE_EQ(BerechneHubAusKv(p, ohne, f.hub, f.kv), f.ergebnis) << f.winkel << " " << f.hub << " " << f.kv;
    }
}

} // namespace
} // namespace valves
