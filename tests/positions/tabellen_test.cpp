// Helpers over the summary tables of a position record.
#include "positions/position.h"

#include <gtest/gtest.h>

namespace {

TEST(Tabellen, MediumdatenLeer)
{
    positions::Gitter medium(4, 5);
    medium.SetzeZelle(1, 0, QStringLiteral("Fall 1")); // captions do not count
    medium.SetzeZelle(0, 3, QStringLiteral("rho"));
    medium.SetzeZelle(2, 2, QString());
    EXPECT_TRUE(positions::MediumdatenLeer(medium));
    medium.SetzeZelle(3, 4, QStringLiteral("998"));
    EXPECT_FALSE(positions::MediumdatenLeer(medium));
}

TEST(Tabellen, NormiereAntriebsgroesse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1400.60", "1400-60"},   {"1400,6", "1400-60"},   {"1400.6", "1400-60"},   {"1400,120", "1400-120"},
        {"1400.12", "1400-120"},  {"1400-60", "1400-60"},  {"2800.60", "2800.60"}, {"1400.6 ", "1400.6 "},
        {"1400.600", "1400.600"}, {"", ""},
    };
    positions::Gitter antrieb(2, 7);
    for (auto [vorher, nachher] : cases) {
        antrieb.SetzeZelle(1, 5, QString::fromLatin1(vorher));
        positions::NormiereAntriebsgroesse(antrieb);
        EXPECT_EQ(antrieb.Zelle(1, 5), QString::fromLatin1(nachher)) << vorher;
    }
}

// A table keeps its cells through a size change inside both sizes, tells
// its view of every change, and compares by size and cells.
TEST(Tabellen, GitterGroesseUndBeobachter)
{
    positions::Gitter g(2, 3);
    std::vector<std::pair<int, int>> gemeldet;
    g.Abonnieren([&gemeldet](int s, int z) { gemeldet.emplace_back(s, z); });
    g.SetzeZelle(1, 2, QStringLiteral("x"));
    g.SetzeZelle(1, 2, QStringLiteral("x")); // unchanged: no report
    g.SetzeZelle(5, 5, QStringLiteral("outside"));
    EXPECT_EQ(g.Zelle(5, 5), QString());
    g.SetzeZeilen(5);
    EXPECT_EQ(g.Zelle(1, 2), QStringLiteral("x"));
    g.SetzeZeilen(2);
    EXPECT_EQ(g.Zelle(1, 2), QString());
    const std::vector<std::pair<int, int>> soll{{1, 2}, {-1, -1}, {-1, -1}};
    EXPECT_EQ(gemeldet, soll);
    positions::Gitter h(2, 2);
    EXPECT_EQ(g, h);
    h.SetzeZelle(0, 0, QStringLiteral("a"));
    EXPECT_NE(g, h);
}

// Any number of views watch one table: each hears of every change in the
// order they subscribed, one that unsubscribed hears nothing more, also when
// it unsubscribes while being told.
TEST(Tabellen, GitterMehrereBeobachter)
{
    using Meldungen = std::vector<std::pair<int, int>>;
    positions::Gitter g(2, 2);
    Meldungen a, b, c;
    std::vector<char> reihe;
    const int aboA = g.Abonnieren([&](int s, int z) {
        a.emplace_back(s, z);
        reihe.push_back('a');
    });
    const int aboB = g.Abonnieren([&](int s, int z) {
        b.emplace_back(s, z);
        reihe.push_back('b');
    });
    EXPECT_NE(aboA, aboB);
    EXPECT_EQ(g.Beobachterzahl(), 2);
    g.SetzeZelle(1, 1, QStringLiteral("x"));
    EXPECT_EQ(a, (Meldungen{{1, 1}}));
    EXPECT_EQ(b, (Meldungen{{1, 1}}));
    EXPECT_EQ(reihe, (std::vector<char>{'a', 'b'}));

    g.Abbestellen(aboA);
    g.Abbestellen(aboA); // twice, or an unknown number: nothing
    g.Abbestellen(0);
    g.SetzeZelle(0, 1, QStringLiteral("y"));
    EXPECT_EQ(a, (Meldungen{{1, 1}}));
    EXPECT_EQ(b, (Meldungen{{1, 1}, {0, 1}}));
    EXPECT_EQ(g.Beobachterzahl(), 1);

    // A view that unsubscribes itself (and another) while being told.
    int aboC = 0;
    aboC = g.Abonnieren([&](int s, int z) {
        c.emplace_back(s, z);
        g.Abbestellen(aboC);
        g.Abbestellen(aboB);
    });
    g.SetzeZelle(0, 0, QStringLiteral("z"));
    EXPECT_EQ(c, (Meldungen{{0, 0}}));
    EXPECT_EQ(b.back(), std::make_pair(0, 0));
    g.SetzeZelle(0, 0, QStringLiteral("w"));
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(g.Beobachterzahl(), 0);
}

// A copy or a moved table is one nobody watches yet; assigning to a watched
// table keeps its views and tells them of the whole.
TEST(Tabellen, GitterKopieOhneBeobachter)
{
    using Meldungen = std::vector<std::pair<int, int>>;
    positions::Gitter g(2, 2);
    Meldungen d, e;
    g.Abonnieren([&d](int s, int z) { d.emplace_back(s, z); });
    positions::Gitter kopie(g);
    kopie.Abonnieren([&e](int s, int z) { e.emplace_back(s, z); });
    kopie.SetzeZelle(1, 0, QStringLiteral("k"));
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(e, (Meldungen{{1, 0}}));
    g = kopie;
    EXPECT_EQ(g.Zelle(1, 0), QStringLiteral("k"));
    EXPECT_EQ(d, (Meldungen{{-1, -1}}));
    EXPECT_EQ(e, (Meldungen{{1, 0}}));
    // A table moved elsewhere takes none of its views with it.
    positions::Gitter verschoben(std::move(kopie));
    verschoben.SetzeZelle(0, 0, QStringLiteral("v"));
    EXPECT_EQ(verschoben.Zelle(1, 0), QStringLiteral("k"));
    EXPECT_EQ(e, (Meldungen{{1, 0}}));
}

} // namespace
