// The flow unit a position keeps when its state changes: the index in the
// old state's unit list translated into the new one's.
#include "positions/position.h"

#include <gtest/gtest.h>

namespace {

TEST(Flusseinheit, TranslationTable)
{
    EXPECT_EQ(positions::UebersetzeFlusseinheit(0, 2, 0), 1);
    EXPECT_EQ(positions::UebersetzeFlusseinheit(2, 0, 0), -1);
    EXPECT_EQ(positions::UebersetzeFlusseinheit(1, 0, 0), 1);
    EXPECT_EQ(positions::UebersetzeFlusseinheit(2, 1, 2), 0); // gas kg/h -> vapour kg/h
}

} // namespace
