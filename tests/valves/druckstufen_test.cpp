// Pressure stages of the DIN and ANSI rating sets.

#include "valves/druckstufen.h"

#include <gtest/gtest.h>

namespace valves {
namespace {

TEST(Druckstufen, StageOfAPNText)
{
    struct Fall {
        const char* text;
        int din;
        int ansi;
    };
    const Fall faelle[] = {
        {"10", 0, 0},   {"0", 0, 0},    {"-5", 0, 0},  {"11", 1, 1},   {"40", 3, 3},  {" 63 ", 4, 4},
        {"64", 5, 5},   {"250", 7, 7},  {"251", 8, 7}, {"320", 8, 7},  {"400", 9, 7}, {"401", -1, -1},
        {"abc", -1, -1}, {"", -1, -1},  {"40.0", -1, -1}, {"PN 40", -1, -1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(StufeZuPN(QString::fromLatin1(f.text), false), f.din) << f.text;
        EXPECT_EQ(StufeZuPN(QString::fromLatin1(f.text), true), f.ansi) << f.text;
    }
}

TEST(Druckstufen, NominalValueOfAStage)
{
    const int din[] = {10, 16, 25, 40, 63, 100, 160, 250, 320, 400};
    const int ansi[] = {125, 150, 250, 300, 600, 900, 1500, 2500};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(StufenNennwert(i, false), din[i]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(StufenNennwert(i, true), ansi[i]);
    for (int i : {-1, 10, 11})
        EXPECT_EQ(StufenNennwert(i, false), 0) << i;
    for (int i : {-1, 8, 9})
        EXPECT_EQ(StufenNennwert(i, true), 0) << i;
    // The round trip a data sheet makes: the stage of a nominal PN is the PN's own.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(StufeZuPN(QString::number(StufenNennwert(i, false)), false), i);
}

} // namespace
} // namespace valves
