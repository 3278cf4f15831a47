// Comma texts as the program's string lists read them.
#include "fields/codelisten.h"

#include <gtest/gtest.h>

namespace {

TEST(KommaListe, ReadsItemsAndStopsAtNul)
{
    struct Fall {
        QString text;
        QStringList liste;
    };
    const Fall faelle[] = {
        {QStringLiteral(" a, b c"), {"a", "b", "c"}},
        {QStringLiteral("\"x, y\",\"\"\"q\"\"\""), {"x, y", "\"q\""}},
        {QStringLiteral("a,"), {"a", ""}},
        {QStringLiteral("a,,b"), {"a", "", "b"}},
        // A NUL ends the text wherever it stands.
        {QStringLiteral("a,b") + QChar(0) + QStringLiteral(",c"), {"a", "b"}},
        {QStringLiteral("a") + QChar(0), {"a"}},
        {QChar(0) + QStringLiteral("a"), {}},
        {QStringLiteral("\"a") + QChar(0) + QStringLiteral("b\",c"), {"a"}},
        {QStringLiteral("a,") + QChar(0), {"a", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(fields::KommaListe(f.text), f.liste);
    }
}

} // namespace
