// Every fuzz target's body over every file of its corpus: the seeds and
// each crasher the fuzzers found (crash-*) must pass through without a
// fault, in every normal build.
#include "fuzz/ziele.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class FuzzReplay : public ::testing::TestWithParam<tarvikfuzz::Ziel> {};

TEST_P(FuzzReplay, EveryCorpusFilePasses)
{
    const tarvikfuzz::Ziel ziel = GetParam();
    const QDir dir(QStringLiteral(TARVIK_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(ziel.name));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << dir.path().toStdString();
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ziel.koerper(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ziele, FuzzReplay, ::testing::ValuesIn(tarvikfuzz::kZiele),
                         [](const ::testing::TestParamInfo<tarvikfuzz::Ziel>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
