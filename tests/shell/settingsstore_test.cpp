#include "platform/settings.h"
#include "platform/dialogs.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TEST(SettingsStoreChoice, OptionIChoosesTheIniFile)
{
    const struct {
        QStringList args;
        QString expected;
    } cases[] = {
        {{"tarvik"}, "__registry"},
        {{"tarvik", "pos1.pos"}, "__registry"},
        {{"tarvik", "-i", "/a/very/long/folder/name/well/over/thirty/characters/settings.ini"},
         "/a/very/long/folder/name/well/over/thirty/characters/settings.ini"},
        {{"tarvik", "x.pos", "-i", "s.ini", "y.pos"}, "s.ini"},
        {{"tarvik", "-i"}, "__registry"}, // no file after the option
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(shell::IniDateiErmitteln(c.args), c.expected);
    }
}

TEST(SettingsStoreChoice, MissingIniFileIsReportedAndKeptAsStore)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.ini");
    platform::ScriptedAnswerer answers;
    shell::SettingsStoreWaehlen({"tarvik", "-i", missing});
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.requests()[0].text, missing + " not found");
    EXPECT_EQ(answers.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(fields::SettingsIniPath, missing);

    const QString present = dir.filePath("present.ini");
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Sprachen]\r\nSprachdatei=de\r\n");
    f.close();
    shell::SettingsStoreWaehlen({"tarvik", "-i", present});
    EXPECT_EQ(answers.count(), 1);
    EXPECT_EQ(fields::ReadSettingString("Sprachen", "Sprachdatei", ""), "de");

    shell::SettingsStoreWaehlen({"tarvik"});
    EXPECT_EQ(fields::SettingsIniPath, "__registry");
}

TEST(SettingsStoreChoice, FolderNamedWithIIsReportedAsAFolder)
{
    QTemporaryDir dir;
    fields::SetSettingsStoreFolder(dir.filePath("config"));
    const QString folder = dir.filePath("settings.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    platform::ScriptedAnswerer answers;
    shell::SettingsStoreWaehlen({"tarvik", "-i", folder});
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.requests()[0].text, folder + " is a folder, not a settings file");
    EXPECT_EQ(answers.requests()[0].kind, platform::MsgKind::Error);
    // Start-up goes on with that store: reads give their defaults, writes
    // fail clearly, the folder is left alone.
    EXPECT_EQ(fields::SettingsIniPath, folder);
    EXPECT_EQ(fields::ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");
    EXPECT_THROW(fields::WriteSettingString("Sprachen", "Sprachdatei", "de"), fields::SettingsWriteError);
    EXPECT_TRUE(QFileInfo(folder).isDir());

    shell::SettingsStoreWaehlen({"tarvik"});
    fields::SetSettingsStoreFolder(QString());
}
