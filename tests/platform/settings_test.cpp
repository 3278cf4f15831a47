#include "platform/settings.h"

#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace fields;

namespace {

// Every test works in its own folder; the user's real configuration is never
// touched.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPath = SettingsIniPath;
        SetSettingsStoreFolder(dir.filePath("config"));
    }
    void TearDown() override
    {
        SettingsIniPath = savedPath;
        SetSettingsStoreFolder(QString());
    }
    void useRegistry() { SettingsIniPath = kRegistryStore; }
    void useIni(const QString& name)
    {
        SettingsIniPath = dir.filePath(name);
        QFile f(SettingsIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString storeText() const
    {
        QFile f(SettingsStoreFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // What a write would change: the bytes, the time and the file itself
    // (a replaced file is another inode).
    struct FileState {
        QByteArray bytes;
        timespec modified{};
        ino_t inode = 0;
        bool operator==(const FileState& o) const
        {
            return bytes == o.bytes && modified.tv_sec == o.modified.tv_sec
                   && modified.tv_nsec == o.modified.tv_nsec && inode == o.inode;
        }
    };
    static FileState stateOf(const QString& file)
    {
        FileState s;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            s.bytes = f.readAll();
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
            s.modified = st.st_mtim;
            s.inode = st.st_ino;
        }
        return s;
    }

    // Another program writes key "b" of section "B" into the file.
    static void otherProgramWrites(bool registry, const QString& file)
    {
        if (registry) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("[Software\\KORDAN\\OLMA4\\B]\ns b=from B\n");
        } else {
            platform::IniFile other(file, platform::IniFile::Mode::WriteThrough);
            other.WriteString("B", "b", "from B");
        }
    }

    QTemporaryDir dir;
    QString savedPath;
};

TEST_F(SettingsTest, StoreLivesInTheConfigFolderGiven)
{
    EXPECT_EQ(SettingsStoreFile(), dir.filePath("config") + "/KORDAN/OLMA4.store");
}

// Both back ends: values round-trip, keys compare without regard to case,
// "Menue1 " (with its blank), "Menue1" and "Menue10" are three keys.
TEST_F(SettingsTest, RoundTripOnBothBackEnds)
{
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        if (registry)
            useRegistry();
        else
            useIni("roundtrip.ini");
        WriteSettingString("Sprachen", "Menue1 ", "DE");
        WriteSettingString("Sprachen", "Menue10", "FR");
        WriteSettingString("Eigenschaften", "Datenübernahme", "x");
        WriteSettingInteger("Farben", "Hauptfenster", -5);
        WriteSettingBool("Meldungen", "QVertauschung", false);
        WriteSettingString("Verzeichnisse", "Suchverzeichnis", "/home/\u042E\u0440\u0438\u0439/Pos");

        EXPECT_EQ(ReadSettingString("sprachen", "MENUE1 ", "-"), "DE");
        EXPECT_EQ(ReadSettingString("Sprachen", "Menue10", "-"), "FR");
        EXPECT_EQ(ReadSettingString("Sprachen", "Menue1", "-"), "-");
        EXPECT_EQ(ReadSettingString("Eigenschaften", "DATENÜBERNAHME", "-"), "x");
        EXPECT_EQ(ReadSettingInteger("Farben", "Hauptfenster", 0), -5);
        EXPECT_FALSE(ReadSettingBool("Meldungen", "QVertauschung", true));
        if (registry) { // the INI file is Windows text, which has no Cyrillic
            EXPECT_EQ(ReadSettingString("Verzeichnisse", "Suchverzeichnis", ""), "/home/\u042E\u0440\u0438\u0439/Pos");
        }
    }
}

TEST_F(SettingsTest, RegistryReadRules)
{
    useRegistry();
    WriteSettingString("Sprachen", "Sprachdatei", "");
    WriteSettingString("Meldungen", "Austrittsgeschwindigkeit", "1");
    WriteSettingInteger("Eigenschaften", "Einheit", 7);

    // Empty strings and values of another type read as the default.
    EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "dflt"), "dflt");
    EXPECT_TRUE(ReadSettingBool("Meldungen", "Austrittsgeschwindigkeit", true));
    EXPECT_FALSE(ReadSettingBool("Meldungen", "Austrittsgeschwindigkeit", false));
    EXPECT_EQ(ReadSettingInteger("Meldungen", "Austrittsgeschwindigkeit", 9), 9);
    EXPECT_EQ(ReadSettingString("Eigenschaften", "Einheit", "SI"), "SI");
    EXPECT_EQ(ReadSettingInteger("Eigenschaften", "Einheit", 0), 7);
    // A Boolean is stored as the integer 0/1.
    WriteSettingBool("Projekt", "Projekttabelle erzeugen", true);
    EXPECT_EQ(ReadSettingInteger("Projekt", "Projekttabelle erzeugen", 5), 1);
    // A value changes its type when written with another.
    WriteSettingString("Projekt", "Projekttabelle erzeugen", "ja");
    EXPECT_EQ(ReadSettingString("Projekt", "Projekttabelle erzeugen", "-"), "ja");
    EXPECT_FALSE(ReadSettingBool("Projekt", "Projekttabelle erzeugen", false));
}

TEST_F(SettingsTest, NeverWrittenSectionReadsDefaults)
{
    useRegistry();
    EXPECT_EQ(ReadSettingInteger("Farben", "Hauptfenster", 16744044), 16744044);
    EXPECT_TRUE(ReadSettingBool("Farben", "fehlt", true));
    EXPECT_EQ(ReadSettingString("Farben", "fehlt", "d"), "d");
    WriteSettingString("Farben", "x", "1");
    EXPECT_EQ(storeText().count("[Software\\KORDAN\\OLMA4\\Farben]"), 1);
}

// Reading never writes: not an empty section, not a fresh file, and an
// existing file keeps its bytes, its time and its identity.
TEST_F(SettingsTest, ReadsWriteNothing)
{
    auto readAFew = [] {
        ReadSettingString("Sprachen", "Sprachdatei", "d");
        ReadSettingInteger("Farben", "Hauptfenster", 1);
        ReadSettingBool("Nie geschrieben", "x", true);
    };
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        if (registry)
            useRegistry();
        else
            SettingsIniPath = dir.filePath("fresh.ini");
        const QString file = registry ? SettingsStoreFile() : SettingsIniPath;

        readAFew();
        EXPECT_FALSE(QFileInfo::exists(file));
        if (registry) {
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("config")));
        }

        WriteSettingString("Sprachen", "Sprachdatei", "de");
        const FileState before = stateOf(file);
        readAFew();
        EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "-"), "de");
        EXPECT_TRUE(stateOf(file) == before);
        EXPECT_FALSE(QFileInfo::exists(file + ".lock"));
    }
}

// Two programs on one store: each write reads the file again under the lock,
// so a key the other program wrote in between is kept, however the first
// program holds the file in memory.
TEST_F(SettingsTest, TwoProgramsWritingInTurnKeepEachOthersKeys)
{
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        if (registry)
            useRegistry();
        else
            useIni("shared.ini");
        const QString file = registry ? SettingsStoreFile() : SettingsIniPath;
        WriteSettingString("A", "a1", "from A");
        EXPECT_EQ(ReadSettingString("A", "a1", "-"), "from A");
        otherProgramWrites(registry, file);
        WriteSettingString("A", "a2", "from A");

        EXPECT_EQ(ReadSettingString("A", "a1", "-"), "from A");
        EXPECT_EQ(ReadSettingString("B", "b", "-"), "from B");
        EXPECT_EQ(ReadSettingString("A", "a2", "-"), "from A");
        if (!registry) {
            const platform::IniFile onDisk(file);
            EXPECT_EQ(onDisk.ReadSections(), QStringList({"A", "B"}));
            EXPECT_EQ(onDisk.ReadSection("A"), QStringList({"a1", "a2"}));
        }
    }
}

// While another program holds the lock beside the file, a write waits for
// it, then reads what that program wrote and keeps it.
TEST_F(SettingsTest, WriteWaitsForTheLockOfAnotherProgram)
{
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        if (registry)
            useRegistry();
        else
            useIni("locked.ini");
        WriteSettingString("Sprachen", "Sprachdatei", "de");
        const QString file = registry ? SettingsStoreFile() : SettingsIniPath;

        QLockFile other(file + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        std::thread writer([] { WriteSettingString("Sprachen", "Charset", "204"); });
        QThread::msleep(300);
        const bool writtenUnderTheLock = stateOf(file).bytes.contains("204");
        otherProgramWrites(registry, file);
        other.unlock();
        writer.join();
        EXPECT_FALSE(writtenUnderTheLock);
        EXPECT_EQ(ReadSettingString("Sprachen", "Charset", "-"), "204");
        EXPECT_EQ(ReadSettingString("B", "b", "-"), "from B");
        EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "-"), "de");
    }
}

TEST_F(SettingsTest, StoreKeepsAwkwardNamesAndValues)
{
    useRegistry();
    const QString name = "a=b %41]";
    const QString value = "x=1\r\n[Software\\KORDAN\\OLMA4\\Farben]\n%0A 50%";
    WriteSettingString("sec]tion", name, value);
    WriteSettingString("sec]tion", " blank ", "v");
    EXPECT_EQ(ReadSettingString("sec]tion", name, "-"), value);
    EXPECT_EQ(ReadSettingString("sec]tion", " blank ", "-"), "v");
    EXPECT_EQ(ReadSettingString("sec]tion", "blank", "-"), "-");
    EXPECT_EQ(ReadSettingInteger("Farben", "Hauptfenster", 3), 3);
}

TEST_F(SettingsTest, IniReadRulesAndLongPath)
{
    // Far beyond the old 30 characters.
    const QString sub = dir.filePath("a folder with a rather long name/and another one");
    ASSERT_TRUE(QDir().mkpath(sub));
    SettingsIniPath = sub + "/settings of the valve sizing program.ini";
    ASSERT_GT(SettingsIniPath.size(), 30);
    {
        QFile f(SettingsIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sprachen]\r\nSprachdatei=\r\n[Farben]\r\nHauptfenster=\r\nTextfarbe=abc\r\n"
                "[Meldungen]\r\nQVertauschung=yes\r\nAustrittsgeschwindigkeit=0\r\n");
    }
    // Empty entries: empty text, default numbers; text where a number is
    // expected: the default.
    EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "dflt"), "");
    EXPECT_EQ(ReadSettingInteger("Farben", "Hauptfenster", 16744044), 16744044);
    EXPECT_EQ(ReadSettingInteger("Farben", "Textfarbe", 4), 4);
    EXPECT_FALSE(ReadSettingBool("Meldungen", "QVertauschung", false));
    EXPECT_FALSE(ReadSettingBool("Meldungen", "Austrittsgeschwindigkeit", true));

    WriteSettingBool("Meldungen", "QVertauschung", true);
    WriteSettingInteger("Farben", "Textfarbe", 255);
    const platform::IniFile ini(SettingsIniPath);
    EXPECT_EQ(ini.ReadString("Meldungen", "QVertauschung", "-"), "1");
    EXPECT_EQ(ini.ReadString("Farben", "Textfarbe", "-"), "255");
}

TEST_F(SettingsTest, FailedWritesAreReported)
{
    // Registry: the configuration folder lies below a plain file.
    useRegistry();
    {
        QFile f(dir.filePath("plainfile"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SetSettingsStoreFolder(dir.filePath("plainfile/config"));
    EXPECT_THROW(WriteSettingString("Sprachen", "Sprachdatei", "x"), SettingsWriteError);
    EXPECT_THROW(WriteSettingBool("Projekt", "Projekttabelle erzeugen", true), SettingsWriteError);
    EXPECT_THROW(WriteSettingInteger("Farben", "Textfarbe", 1), SettingsWriteError);
    // Reads still give the default.
    EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");

    // INI: a file in a folder that does not exist.
    SettingsIniPath = dir.filePath("missing/settings.ini");
    EXPECT_THROW(WriteSettingString("Sprachen", "Sprachdatei", "x"), SettingsWriteError);
    EXPECT_THROW(WriteSettingBool("Meldungen", "QVertauschung", true), SettingsWriteError);
    EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");
}

TEST_F(SettingsTest, UnreadableStoreIsNeverReplaced)
{
    // Ways a store can exist and still not be read. File permissions do not
    // bind the superuser; the other two do.
    const struct {
        const char* name;
        std::function<void(const QString& file)> spoil, mend;
    } ways[] = {
        {"a folder in its place",
         [](const QString& file) {
             ASSERT_TRUE(QFile::rename(file, file + ".saved"));
             ASSERT_TRUE(QDir().mkpath(file + "/inside"));
         },
         [](const QString& file) {
             ASSERT_TRUE(QDir(file).removeRecursively());
             ASSERT_TRUE(QFile::rename(file + ".saved", file));
         }},
        {"a link to bytes that fail to read",
         [](const QString& file) {
             ASSERT_TRUE(QFile::rename(file, file + ".saved"));
             ASSERT_TRUE(QFile::link("/proc/self/mem", file));
         },
         [](const QString& file) {
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(file + ".saved", file));
         }},
        {"no read permission",
         [](const QString& file) { QFile::setPermissions(file, QFileDevice::WriteOwner); },
         [](const QString& file) {
             QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         }},
    };
    for (const auto& way : ways) {
        if (geteuid() == 0 && std::string_view(way.name) == "no read permission")
            continue;
        for (const bool registry : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (registry ? ", registry" : ", ini"));
            if (registry)
                useRegistry();
            else
                useIni("locked.ini");
            WriteSettingString("Sprachen", "Sprachdatei", "TARV2de.spr");
            const QString file = registry ? SettingsStoreFile() : SettingsIniPath;
            way.spoil(file);
            const QFileInfo spoilt(file);

            EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");
            EXPECT_EQ(ReadSettingString("Neu", "x", "d"), "d");
            EXPECT_THROW(WriteSettingString("Sprachen", "Charset", "no"), SettingsWriteError);
            const QFileInfo after(file);
            EXPECT_EQ(after.isDir(), spoilt.isDir());
            EXPECT_EQ(after.isSymLink(), spoilt.isSymLink());

            way.mend(file);
            EXPECT_EQ(ReadSettingString("Sprachen", "Sprachdatei", "d"), "TARV2de.spr");
            EXPECT_EQ(ReadSettingString("Sprachen", "Charset", "d"), "d");
        }
    }
}

TEST_F(SettingsTest, TableOfKnownSettings)
{
    QSet<QString> seen;
    for (const SettingEntry& e : SettingsTable()) {
        const QString id = QString::fromUtf8(e.section).toLower() + '\\' + QString::fromUtf8(e.key).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        ASSERT_NE(e.meaning, nullptr);
        bool ok = true;
        const int number = QString::fromUtf8(e.defaultValue).toInt(&ok);
        if (e.type == SettingType::Boolean) {
            EXPECT_TRUE(ok && (number == 0 || number == 1)) << id.toStdString();
        }
        if (e.type == SettingType::Integer) {
            EXPECT_TRUE(ok) << id.toStdString();
        }
    }

    const SettingEntry* colour = FindSetting("FARBEN", "hauptfenster");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->type, SettingType::Integer);
    ASSERT_NE(FindSetting("Sprachen", "Menue1 "), nullptr);
    EXPECT_EQ(FindSetting("Sprachen", "Menue1"), nullptr);
    EXPECT_STREQ(FindSetting("Sprachen", "Menue2 ")->defaultValue, "EN");
    EXPECT_EQ(FindSetting("Eigenschaften", "Datenübernahme")->type, SettingType::Boolean);

    // Read by entry on a fresh store: the defaults.
    useRegistry();
    EXPECT_EQ(ReadSettingInteger(*colour), 16744044);
    EXPECT_EQ(ReadSettingInteger(*FindSetting("Farben", "Hintergrundfarbe")), 14733263);
    EXPECT_EQ(ReadSettingString(*FindSetting("Benutzereinstellungen", "BodyTypeOrder")), "ABCJKIHDEFG");
    EXPECT_EQ(ReadSettingString(*FindSetting("technische Variablen", "atmosphaerischer Druck")), "1.013");
    EXPECT_TRUE(ReadSettingBool(*FindSetting("Projekt", "Projekttabelle erzeugen")));
    EXPECT_FALSE(ReadSettingBool(*FindSetting("Projekt", "Spezifikationsdatei erzeugen")));
    WriteSettingInteger("Farben", "Hauptfenster", 123);
    EXPECT_EQ(ReadSettingInteger(*colour), 123);
}

} // namespace
