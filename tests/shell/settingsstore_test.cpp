// The settings store of the run, chosen from the command line as the start
// does before anything is read.
#include "platform/settings.h"
#include "platform/dialogs.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A folder with an INI file "s.ini" that names German, a folder
// "ordner.ini", and a per-user store of its own.
class SettingsStoreChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::SetSettingsStoreFolder(dir_.filePath("config"));
        QFile f(dir_.filePath("s.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sprachen]\r\nSprachdatei=de\r\n");
        f.close();
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("ordner.ini")));
    }
    void TearDown() override
    {
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
        platform::SetSettingsStoreFolder(QString());
    }
    // The arguments with "@" replaced by the test's folder.
    QStringList argumente(const QStringList& vorlage) const
    {
        QStringList a;
        for (const QString& s : vorlage)
            a << QString(s).replace(QLatin1Char('@'), dir_.path());
        return a;
    }
    static QString ungueltig(const QString& datei)
    {
        return QStringLiteral("Invalid Parameter: INI-File not found! (-i ") + datei + QLatin1Char(')');
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsStoreChoice, TheFirstIniFileThatExistsIsTheStoreAndEveryOtherIIsReported)
{
    const struct {
        QStringList args;
        QString store;      // "@..." a file of the folder
        QStringList gemeldet; // the names reported as not found
    } faelle[] = {
        {{"tarvik"}, "__registry", {}},
        {{"tarvik", "pos1.pos"}, "__registry", {}},
        {{"tarvik", "x.pos", "-i", "@/s.ini", "y.pos"}, "@/s.ini", {}},
        {{"tarvik", "-i"}, "__registry", {}}, // no name after the option
        {{"tarvik", "-i", "@/fehlt.ini"}, "__registry", {"@/fehlt.ini"}},
        {{"tarvik", "-i", "@/ordner.ini"}, "__registry", {"@/ordner.ini"}},
        {{"tarvik", "-i", "@/fehlt.ini", "a.pos", "-i", "@/s.ini"}, "@/s.ini", {"@/fehlt.ini"}},
        {{"tarvik", "-i", "@/fehlt.ini", "-i", "@/ordner.ini"}, "__registry", {"@/fehlt.ini", "@/ordner.ini"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        platform::ScriptedAnswerer antworten;
        shell::SettingsStoreWaehlen(argumente(f.args));
        EXPECT_EQ(platform::SettingsIniPath, argumente({f.store}).constFirst());
        ASSERT_EQ(antworten.count(), int(f.gemeldet.size()));
        for (qsizetype i = 0; i < f.gemeldet.size(); ++i) {
            EXPECT_EQ(antworten.requests()[i].text, ungueltig(argumente({f.gemeldet[i]}).constFirst()));
            EXPECT_EQ(antworten.requests()[i].kind, platform::MsgKind::Error);
            EXPECT_EQ(antworten.requests()[i].buttons, platform::mbOK);
        }
    }
}

// A name relative to the start folder is kept with that folder: the store
// stays the file it named when the process works elsewhere later.
TEST_F(SettingsStoreChoice, ARelativeNameKeepsTheFileItNamedAtTheStart)
{
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    platform::ScriptedAnswerer antworten;
    shell::SettingsStoreWaehlen({"tarvik", "-i", "s.ini"});
    ASSERT_TRUE(QDir::setCurrent(dir_.filePath("ordner.ini")));
    EXPECT_EQ(platform::SettingsIniPath, dir_.filePath("s.ini"));
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", ""), "de");
    platform::WriteSettingString("Sprachen", "Sprachdatei", "e1");
    QDir::setCurrent(vorher);
    EXPECT_EQ(antworten.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("ordner.ini/s.ini")));
    QFile f(dir_.filePath("s.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Sprachdatei=e1"));
}

// A name that is no file leaves the run with the user's own settings: what
// the run writes goes there, and nothing appears where the name points.
TEST_F(SettingsStoreChoice, WithoutAnIniFileTheRunReadsAndWritesTheUsersStore)
{
    platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
    platform::WriteSettingString("Sprachen", "Sprachdatei", "e1");
    for (const char* name : {"fehlt.ini", "ordner.ini"}) {
        SCOPED_TRACE(name);
        const QString pfad = dir_.filePath(QString::fromLatin1(name));
        const bool warOrdner = QFileInfo(pfad).isDir();
        platform::ScriptedAnswerer antworten;
        shell::SettingsStoreWaehlen({"tarvik", "-i", pfad});
        EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", ""), "e1");
        platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", dir_.path());
        EXPECT_EQ(platform::ReadSettingString("Verzeichnisse", "Suchverzeichnis", ""), dir_.path());
        EXPECT_EQ(QFileInfo::exists(pfad), warOrdner);
        EXPECT_EQ(QFileInfo(pfad).isDir(), warOrdner);
        EXPECT_TRUE(QDir(dir_.path()).entryList({"*.ini"}, QDir::Files).contains("s.ini"));
        EXPECT_EQ(QDir(dir_.path()).entryList({"*.ini"}, QDir::Files).size(), 1);
    }
}

// A file that is there but cannot be read stays the store: its name is
// reported, reads give the defaults and nothing is written over it.
TEST_F(SettingsStoreChoice, AnUnreadableIniFileIsReportedAndKept)
{
    // A link to bytes that fail to read binds every user, the superuser too.
    const QString pfad = dir_.filePath("gesperrt.ini");
    ASSERT_TRUE(QFile::link("/proc/self/mem", pfad));
    platform::ScriptedAnswerer antworten;
    shell::SettingsStoreWaehlen({"tarvik", "-i", pfad});
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, pfad + " not found");
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(platform::SettingsIniPath, pfad);
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");
    EXPECT_THROW(platform::WriteSettingString("Sprachen", "Sprachdatei", "de"), platform::SettingsWriteError);
    EXPECT_TRUE(QFileInfo(pfad).isSymLink());

    shell::SettingsStoreWaehlen({"tarvik", "-i", dir_.filePath("s.ini")});
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", ""), "de");
}

} // namespace
