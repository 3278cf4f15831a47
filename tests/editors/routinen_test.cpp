// The routines the data sheets share: a file name tried without touching
// what exists, and a number text scaled in the program's decimal separator.
#include "editors/routinen.h"

#include "fields/numtext.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Plain names in the temporary folder are accepted. "12.3.~os", a name with a slash and ".." are
// refused, each with one message, which makes three in all. The existing "12.~os" is accepted with
// its content "keep" untouched, and the accepted new name "7.~os" leaves no file behind.
TEST(Routinen, TestFileNameCreatableNeverTouchesAnExistingFile)
{
    QTemporaryDir dir;
    platform::ScriptedAnswerer antworten;
    QFile vorhanden(dir.filePath(QStringLiteral("12.~os")));
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("keep");
    vorhanden.close();
    struct Fall {
        const char* name;
        bool ok;
    };
    for (const Fall& f : {Fall{"7.~os", true}, {"12.3.~os", false}, {"a/b.~os", false}, {"..", false},
                          {"12.~os", true}}) {
        EXPECT_EQ(editors::TestFileNameCreatable(QLatin1String(f.name), dir.path()), f.ok) << f.name;
    }
    EXPECT_EQ(antworten.count(), 3);
    ASSERT_TRUE(vorhanden.open(QIODevice::ReadOnly));
    EXPECT_EQ(vorhanden.readAll(), QByteArray("keep"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("7.~os"))));
}

TEST(Routinen, ScaleNumberText)
{
    // The decimal separator is program-wide state, so the old one is saved here and restored at
    // the end.
    const QChar alt = fields::DecimalSeparator();
    fields::SetDecimalSeparator(u'.');
    QString t = QStringLiteral("1,5");
    // "1,5" is read as 1.5 despite the '.' separator, and doubling it gives "3.00". An empty text
    // returns false.
    EXPECT_TRUE(editors::ScaleNumberText(t, 2));
    EXPECT_EQ(t, QStringLiteral("3.00"));
    QString leer;
    EXPECT_FALSE(editors::ScaleNumberText(leer, 2));
    fields::SetDecimalSeparator(alt);
}

} // namespace
