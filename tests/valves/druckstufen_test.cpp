// Pressure stages of the DIN and ANSI rating sets.

#include "valves/druckstufen.h"

#include <gtest/gtest.h>

namespace valves {
namespace {

// A PN text names a stage only when its PN is one of the set; a PN between
// two stages, below the first or above the last is none.
TEST(Druckstufen, StageOfAPNText)
{
    struct Fall {
        const char* text;
        int din;
        int ansi;
    };
    const Fall faelle[] = {
        {"10", 0, 0},    {"16", 1, -1},   {"20", -1, 1},   {"25", 2, 2},     {" 40 ", 3, -1}, {"50", -1, 3},
        {"110", -1, 4},  {"150", -1, 5},  {"260", -1, 6},  {"400", 9, -1},   {"420", -1, 7},  {"6", -1, -1},
        {"0", -1, -1},   {"-5", -1, -1},  {"11", -1, -1},  {"401", -1, -1},  {"abc", -1, -1}, {"", -1, -1},
        {"40.0", -1, -1}, {"PN 40", -1, -1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(StufeZuPN(QString::fromLatin1(f.text), false), f.din) << f.text;
        EXPECT_EQ(StufeZuPN(QString::fromLatin1(f.text), true), f.ansi) << f.text;
    }
}

// A stage text is a whole nominal value or a whole stage text of the set;
// a part of one ("5", "6", "0") or anything else is none.
TEST(Druckstufen, StageOfAStageText)
{
    struct Fall {
        const char* text;
        int din;
        int ansi;
    };
    const Fall faelle[] = {
        {"10", 0, -1},       {"16", 1, -1},     {"100", 5, -1},      {"400", 9, -1},   {"PN 16", 1, -1},
        {"pn16", 1, -1},     {" 63 ", 4, -1},   {"125", -1, 0},      {"150", -1, 1},   {"Class 150", -1, 1},
        {"CLASS 2500", -1, 7}, {"2500", -1, 7}, {"250", 7, 2},       {"5", -1, -1},    {"6", -1, -1},
        {"0", -1, -1},       {"1", -1, -1},     {"", -1, -1},        {"PN", -1, -1},   {"Class 16", -1, -1},
        {"PN 150", -1, -1},  {"1500 ", -1, 6},  {"16 16", -1, -1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(StufeAusText(QString::fromLatin1(f.text), false), f.din) << f.text;
        EXPECT_EQ(StufeAusText(QString::fromLatin1(f.text), true), f.ansi) << f.text;
    }
}

TEST(Druckstufen, ValuesAndTextsOfAStage)
{
    const int din[] = {10, 16, 25, 40, 63, 100, 160, 250, 320, 400};
    const int ansi[] = {125, 150, 250, 300, 600, 900, 1500, 2500};
    const int ansiPN[] = {10, 20, 25, 50, 110, 150, 260, 420};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(StufenNennwert(i, false), din[i]);
        EXPECT_EQ(StufenPN(i, false), din[i]);
        EXPECT_EQ(StufenText(i, false), QStringLiteral("PN %1").arg(din[i]));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(StufenNennwert(i, true), ansi[i]);
        EXPECT_EQ(StufenPN(i, true), ansiPN[i]);
        EXPECT_EQ(StufenText(i, true), QStringLiteral("Class %1").arg(ansi[i]));
    }
    for (const bool a : {false, true})
        for (int i : {-1, Stufenzahl(a), Stufenzahl(a) + 1}) {
            EXPECT_EQ(StufenNennwert(i, a), 0) << i;
            EXPECT_EQ(StufenPN(i, a), 0) << i;
            EXPECT_TRUE(StufenText(i, a).isEmpty()) << i;
        }
    // The round trips a data sheet and the material choice make: the stage
    // of a stage's PN and of its nominal value and text is that stage.
    for (const bool a : {false, true})
        for (int i = 0; i < Stufenzahl(a); ++i) {
            EXPECT_EQ(StufeZuPN(QString::number(StufenPN(i, a)), a), i);
            EXPECT_EQ(StufeAusText(QString::number(StufenNennwert(i, a)), a), i);
            EXPECT_EQ(StufeAusText(StufenText(i, a), a), i);
        }
}

// The standard stage at or above a PN (the pipe dimensions of a PN that is
// no stage).
TEST(Druckstufen, StandardStageAtOrAboveAPN)
{
    struct Fall {
        int pn;
        int din;
        int ansi;
    };
    const Fall faelle[] = {{-5, 0, 0}, {6, 0, 0},   {10, 0, 0},   {11, 1, 1},   {20, 2, 1},
                           {38, 3, 3}, {50, 4, 3},  {400, 9, 7},  {420, -1, 7}, {421, -1, -1}};
    for (const auto& f : faelle) {
        EXPECT_EQ(StufeAbPN(f.pn, false), f.din) << f.pn;
        EXPECT_EQ(StufeAbPN(f.pn, true), f.ansi) << f.pn;
    }
}

} // namespace
} // namespace valves
