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
    g.SetzeBeobachter([&gemeldet](int s, int z) { gemeldet.emplace_back(s, z); });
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

} // namespace
