// Accelerator marks taken out of a caption for a hint.
#include "shell/mainform.h"

#include <gtest/gtest.h>

TEST(EntferneAmpersand, EachMarkGoesAndADoubledOneStays)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"&Datei && Ende", "Datei & Ende"},
        {"Med&ium&", "Medium"},
        {"&&&", "&"},
        {"&&&&", "&&"},
        {"ohne", "ohne"},
        {"", ""},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(shell::EntferneAmpersand(QString::fromUtf8(text)), QString::fromUtf8(erwartet)) << text;
}
