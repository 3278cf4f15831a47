// The names the position file reader and writer put together for their
// sections and keys, as the file spells them.
#include "positions/posdatei_intern.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using positions::posdatei::FallName;
using positions::posdatei::Name;
using positions::posdatei::NummerFallName;

TEST(PosDateiNamen, SpelledAsTheFileHasThem)
{
    struct Fall {
        QString name;
        const char* erwartet;
    };
    // Longer than the room on the stack, then added to.
    const char* lang = "a_key_far_longer_than_any_the_file_format_knows_of";
    const Fall faelle[] = {
        {FallName("q", 1).Text(), "q_1"},
        {FallName("kv", 3, "_v").Text(), "kv_3_v"},
        {NummerFallName("lwi", 16000, 2).Text(), "lwi16000_2"},
        {(Name("n") << -7 << u'|' << INT_MIN << u'|' << 0).Text(), "n-7|-2147483648|0"},
        {(Name(lang) << u'_' << 12).Text(), "a_key_far_longer_than_any_the_file_format_knows_of_12"},
        {Name("").Text(), ""},
        {(Name("a_name_of_forty_six_letters_short_of_its_room_") << 12345).Text(), "a_name_of_forty_six_letters_short_of_its_room_12345"}, // a number across the end of the room
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.name, QLatin1String(f.erwartet));
}

} // namespace
