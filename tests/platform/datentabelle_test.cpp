#include "platform/datentabelle.h"

#include <QStringList>

#include <gtest/gtest.h>

using platform::DatenTabelle;
using platform::DatenTabelleFehler;
using platform::FeldTyp;
using platform::FilterText;
using platform::Variant;

namespace {

// A few rows shaped like the characteristic and pipe tables.
DatenTabelle kennlinien()
{
    DatenTabelle t;
    t.SetzeFelder({{"TYP", FeldTyp::String, 20},
                   {"KVs", FeldTyp::Float, 0},
                   {"KL", FeldTyp::String, 2},
                   {"ST", FeldTyp::SmallInt, 0},
                   {"Hub", FeldTyp::Float, 0},
                   {"Kv50", FeldTyp::Float, 0}});
    const char* rows[][6] = {
        {"PQJE", "100", "%", "0", "40", "1"},  {"PQJE", "100", "%", "0", "30", "2"},
        {"PQJE", "100", "L", "0", "40", "3"},  {"PQJE", "100", "%", "2", "40", "4"},
        {"PQJE", "6.3", "%", "0", "20", "5"},  {"PQXA", "6.3", "L", "0", "90", "6"},
        {"O'Brien", "1", "%", "0", "15", "7"}, {"PQJF", "", "N", "0", "", "8"},
    };
    for (const auto& r : rows) {
        std::vector<Variant> v;
        for (const char* c : r)
            v.push_back(*c ? Variant(c) : Variant::null());
        t.AppendRecord(v);
    }
    return t;
}

std::vector<int> treffer(DatenTabelle& t, const QString& filter)
{
    t.SetFilter(filter);
    t.SetFiltered(true);
    std::vector<int> out;
    for (t.First(); !t.Eof(); t.Next())
        out.push_back(int(t.FieldValue("Kv50").toDouble()));
    return out;
}

} // namespace

TEST(DatenTabelle, FiltersOfTheCharacteristicAndPipeLookups)
{
    DatenTabelle t = kennlinien();
    struct Case {
        QString filter;
        std::vector<int> rows;
    } cases[] = {
        {"TYP='PQJE' AND KVs=100 AND KL='%'", {1, 2, 4}},
        {"TYP='PQJE' AND KVs=100 AND KL='%' AND Hub=30", {2}},
        {"TYP='PQJE' AND KVs=100 AND KL='%' AND ST=2", {4}},
        {"TYP='PQXA' AND KVs=6.3 AND KL='L'", {6}},
        {"(typ='PQJE') and (kvs<=6.3)", {5}},
        {"(KVs>=100) OR (TYP='PQXA')", {1, 2, 3, 4, 6}},
        {"NOT (KL='%') AND KVs>0", {3, 6}},
        {"TYP<>'PQJE' AND Hub>10", {6, 7}},
        // a Null fails every comparison
        {"KVs<>1", {1, 2, 3, 4, 5, 6}},
        {"", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(treffer(t, c.filter), c.rows) << c.filter.toStdString();
}

TEST(DatenTabelle, QuotedUserTextStaysALiteral)
{
    DatenTabelle t = kennlinien();
    EXPECT_EQ(FilterText("O'Brien"), "'O''Brien'");
    EXPECT_EQ(treffer(t, "TYP=" + FilterText("O'Brien")), (std::vector<int>{7}));
    // an attempt to widen the filter stays one text that matches nothing
    EXPECT_TRUE(treffer(t, "TYP=" + FilterText("x') OR (TYP<>'")).empty());
    EXPECT_TRUE(treffer(t, "(TYP=" + FilterText("PQJE' OR 'a'='a") + ")").empty());
}

TEST(DatenTabelle, BadFiltersFailAndKeepThePreviousOne)
{
    DatenTabelle t = kennlinien();
    ASSERT_EQ(treffer(t, "KL='L'"), (std::vector<int>{3, 6}));
    const QString falsch[] = {
        "TYP=PQJE",          // a bare word is a field name, and there is none
        "TYP='PQJE",         // literal not closed
        "(KVs=100",          // parenthesis not closed
        "KVs=100 AND",       // comparison missing
        "TYP='PQJE' KL='%'", // operator missing
        "KVs='viel'",        // number against a text that is none
    };
    for (const QString& f : falsch) {
        EXPECT_THROW(t.SetFilter(f), DatenTabelleFehler) << f.toStdString();
        EXPECT_EQ(t.Filter(), "KL='L'");
        EXPECT_EQ(t.RecordCount(), 2);
    }
}

TEST(DatenTabelle, NestingIsLimitedAndLongChainsStayFlat)
{
    // Found by fuzzing: every "(" and NOT took one more level of recursion,
    // and some 50 000 of them overflowed the stack.
    DatenTabelle t = kennlinien();
    const auto geschachtelt = [](int n, const QString& auf, const QString& zu) {
        return auf.repeated(n) + QStringLiteral("KL='L'") + zu.repeated(n);
    };
    EXPECT_EQ(treffer(t, geschachtelt(200, "(", ")")), (std::vector<int>{3, 6}));
    EXPECT_EQ(treffer(t, geschachtelt(200, "NOT ", "")), (std::vector<int>{3, 6})); // an even count
    for (const QString& f : {geschachtelt(201, "(", ")"), geschachtelt(201, "NOT ", ""),
                             geschachtelt(101, "NOT (", ")") + " OR KL='%'", QString(50000, u'(')}) {
        try {
            t.SetFilter(f);
            ADD_FAILURE() << "accepted " << f.left(20).toStdString();
        } catch (const DatenTabelleFehler& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("nested deeper than 200")) << e.what();
        }
        EXPECT_EQ(t.Filter(), geschachtelt(200, "NOT ", ""));
    }
    // A long chain is no nesting: it is read, checked, evaluated and
    // released without a level per operand.
    QStringList oder;
    for (int i = 0; i < 100000; ++i)
        oder << QStringLiteral("Kv50=%1").arg(i % 2 ? 3 : 100);
    EXPECT_EQ(treffer(t, oder.join(" OR ")), (std::vector<int>{3}));
    EXPECT_EQ(treffer(t, QStringLiteral("KL='L' AND ").repeated(100000) + "KVs=6.3"), (std::vector<int>{6}));
}

TEST(DatenTabelle, ReadsAndLocatesRows)
{
    DatenTabelle t = kennlinien();
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 8);
    EXPECT_TRUE(t.Locate("typ", Variant("PQXA")));
    EXPECT_EQ(t.FieldValue("Hub").toDouble(), 90);
    EXPECT_FALSE(t.Locate("TYP", Variant("ZZZ")));
    EXPECT_EQ(t.FieldValue("TYP").text(), "PQXA");
    EXPECT_THROW(t.FieldValue("Fehlt"), DatenTabelleFehler);
    EXPECT_THROW(t.AppendRecord({Variant("x")}), DatenTabelleFehler);
    EXPECT_THROW(t.AppendRecord({"PQJE", "viel", "%", "0", "1", "1"}), DatenTabelleFehler);
    EXPECT_THROW(t.SetzeFelder({{"A", FeldTyp::String, 1}, {"a", FeldTyp::Integer, 0}}), DatenTabelleFehler);
    t.SetFilter("TYP='none'");
    t.SetFiltered(true);
    EXPECT_TRUE(t.Eof());
    EXPECT_THROW(t.FieldValue("TYP"), DatenTabelleFehler);
}

// A key of several fields, as the price table is searched: every field must
// match, in the rows of the current view.
TEST(DatenTabelle, LocatesOnSeveralFields)
{
    DatenTabelle t = kennlinien();
    t.SetFiltered(false);
    struct Fall {
        const char* felder;
        std::vector<Variant> werte;
        int kv50; // the row found by its Kv50, 0: none
    } faelle[] = {
        {"TYP;KL", {"PQJE", "L"}, 3},
        {"typ; ST", {"PQJE", 2}, 4},
        {"TYP;KL;Hub", {"PQJE", "%", 30}, 2},
        {"TYP;KL", {"PQXA", "%"}, 0},
        {"TYP;Hub", {"PQJF", 0}, 0}, // Null matches nothing
        {"KL", {"N"}, 8},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.felder);
        t.First();
        EXPECT_EQ(t.Locate(f.felder, f.werte), f.kv50 != 0);
        EXPECT_EQ(t.FieldValue("Kv50").toInt(), f.kv50 ? f.kv50 : 1) << "a miss leaves the cursor";
    }
    EXPECT_THROW(t.Locate("TYP;KL", std::vector<Variant>{"PQJE"}), DatenTabelleFehler);
    EXPECT_THROW(t.Locate("TYP;Fehlt", std::vector<Variant>{"PQJE", 1}), DatenTabelleFehler);
    t.SetFilter("KL='%'");
    t.SetFiltered(true);
    EXPECT_FALSE(t.Locate("TYP;KL", std::vector<Variant>{"PQJE", "L"})) << "the filtered view only";
}
