#include "platform/begrenztlesen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr qint64 kGrenze = 16 * 1024 * 1024;

// A file of every size around the cap reads whole up to one byte past the
// cap, from where the file stands, and holds no more memory than it read:
// a reader that reserves the cap for a small file takes 16 MiB per file.
TEST(BegrenztLesen, ReadsUpToOnePastTheCapInMemoryOfItsSize)
{
    struct Fall {
        qint64 groesse, ab, grenze, erwartet;
    };
    const Fall faelle[] = {
        {0, 0, kGrenze, 0},       {1, 0, kGrenze, 1},          {4600, 0, kGrenze, 4600},
        {4600, 100, kGrenze, 4500}, {100000, 0, 100000, 100000}, {100001, 0, 100000, 100001},
        {300000, 0, 100000, 100001}, {10, 0, 0, 1},
    };
    QTemporaryDir dir;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.groesse << " bytes from " << f.ab << ", cap " << f.grenze);
        QByteArray inhalt(f.groesse, '\0');
        for (qint64 i = 0; i < f.groesse; ++i)
            inhalt[i] = char('a' + i % 26);
        const QString pfad = dir.filePath(QStringLiteral("f"));
        {
            QFile w(pfad);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(w.write(inhalt), f.groesse);
        }
        for (const QIODevice::OpenMode art :
             {QIODevice::OpenMode(QIODevice::ReadOnly), QIODevice::ReadOnly | QIODevice::Unbuffered}) {
            QFile r(pfad);
            ASSERT_TRUE(r.open(art));
            ASSERT_TRUE(r.seek(f.ab));
            const QByteArray gelesen = platform::BegrenztLesen(r, f.grenze);
            EXPECT_EQ(gelesen, inhalt.mid(f.ab, f.erwartet));
            EXPECT_LE(gelesen.capacity(), gelesen.size() + 64 * 1024);
        }
    }
}

// A device without an end or a size stops one byte past the cap.
TEST(BegrenztLesen, EndlessDeviceStopsPastTheCap)
{
    QFile null(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(null.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    for (const qint64 grenze : {qint64(0), qint64(1000), qint64(300000)})
        EXPECT_EQ(platform::BegrenztLesen(null, grenze), QByteArray(grenze + 1, '\0')) << grenze;
}

} // namespace
