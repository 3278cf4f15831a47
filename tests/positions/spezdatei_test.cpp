// The name of the specification text file beside its position file.
#include "positions/spezdatei.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(SpezifikationsDateiname, DropsTheExtensionOnly)
{
    EXPECT_EQ(positions::SpezifikationsDateiname(QStringLiteral("/x/a.pos")), QStringLiteral("/x/a"));
    EXPECT_EQ(positions::SpezifikationsDateiname(QStringLiteral("/x.d/a.b.POS")), QStringLiteral("/x.d/a.b"));
    EXPECT_EQ(positions::SpezifikationsDateiname(QStringLiteral("/x.d/a")), QStringLiteral("/x.d/a"));
}

} // namespace
