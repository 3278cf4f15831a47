/*
 * Tests the settings functions on two back ends. One is a store file below a configurable config
 * folder, chosen by setting SettingsIniPath to kRegistryStore. The other is an INI file named by
 * SettingsIniPath. The fixture points both globals into a temporary folder and restores them
 * afterwards, since they are process-wide state shared by every test. The tests cover round trips,
 * keys that ignore case but keep blanks, the type rules each back end applies on reads, and that
 * reads never create or touch a file. They also check that each write reads the file again under a
 * lock file beside it so concurrent writers keep each other's keys, that failed writes throw
 * SettingsWriteError, that an unreadable store is never replaced, and the table of known settings.
 */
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

using namespace platform;

namespace {

// Every test works in its own folder; the user's real configuration is never
// touched.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // savedPath keeps the global path for TearDown. The store folder is redirected to
        // <dir>/config, which need not exist yet.
        ASSERT_TRUE(dir.isValid());
        savedPath = platform::SettingsIniPath;
        platform::SetSettingsStoreFolder(dir.filePath("config"));
    }
    void TearDown() override
    {
        // Undoes both global changes SetUp made, because they outlive the fixture and would leak
        // into the next test.
        platform::SettingsIniPath = savedPath;
        platform::SetSettingsStoreFolder(QString());
    }
    // Using kRegistryStore as the path selects the store back end instead of an INI file.
    void useRegistry() { platform::SettingsIniPath = platform::kRegistryStore; }
    void useIni(const QString& name)
    {
        // Opening WriteOnly creates an empty file, so the INI back end starts from an existing but
        // empty file. ReadsWriteNothing instead sets the path without creating anything.
        platform::SettingsIniPath = dir.filePath(name);
        QFile f(platform::SettingsIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString storeText() const
    {
        // Returns the whole store file as UTF-8, or an empty string when it cannot be opened, for
        // example before the first write.
        QFile f(platform::SettingsStoreFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // What a write would change: the bytes, the time and the file itself
    // (a replaced file is another inode).
    struct FileState {
        QByteArray bytes;
        timespec modified{};
        ino_t inode = 0;
        // The times are compared to the nanosecond, so a rewrite within the same second still
        // counts as a change. A replaced file shows up through the inode even when its bytes are
        // the same.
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
        // If stat fails, the time and inode stay zero and the bytes stay empty, so two missing
        // files compare equal.
        if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
            s.modified = st.st_mtim;
            s.inode = st.st_ino;
        }
        return s;
    }

    // Another program writes key "b" of section "B" into the file.
    static void otherProgramWrites(bool registry, const QString& file)
    {
        // The registry case appends raw text in the store's format, and the INI case writes
        // through a separate IniFile in WriteThrough mode. Neither path goes through the settings
        // functions or their lock, so those functions can see the key only by reading the file
        // again.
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
    // The store file is the folder given in SetUp plus a fixed relative name. The path is computed
    // even though nothing has been written.
    EXPECT_EQ(platform::SettingsStoreFile(), dir.filePath("config") + "/KORDAN/OLMA4.store");
}

// Both back ends: values round-trip, keys compare without regard to case,
// "Menue1 " (with its blank), "Menue1" and "Menue10" are three keys.
TEST_F(SettingsTest, RoundTripOnBothBackEnds)
{
    // The registry pass runs first, and the two back ends write to different files. The INI pass
    // therefore starts from the empty file useIni created.
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        if (registry)
            useRegistry();
        else
            useIni("roundtrip.ini");
        // The trailing blank belongs to the key. "MENUE1 " in other letter case finds it below,
        // while "Menue1" without the blank gets the default.
        platform::WriteSettingString("Sprachen", "Menue1 ", "DE");
        platform::WriteSettingString("Sprachen", "Menue10", "FR");
        platform::WriteSettingString("Eigenschaften", "Datenübernahme", "x");
        platform::WriteSettingInteger("Farben", "Hauptfenster", -5);
        platform::WriteSettingBool("Meldungen", "QVertauschung", false);
        platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", "/home/\u042E\u0440\u0438\u0439/Pos");

        EXPECT_EQ(platform::ReadSettingString("sprachen", "MENUE1 ", "-"), "DE");
        EXPECT_EQ(platform::ReadSettingString("Sprachen", "Menue10", "-"), "FR");
        EXPECT_EQ(platform::ReadSettingString("Sprachen", "Menue1", "-"), "-");
        EXPECT_EQ(platform::ReadSettingString("Eigenschaften", "DATENÜBERNAHME", "-"), "x");
        EXPECT_EQ(platform::ReadSettingInteger("Farben", "Hauptfenster", 0), -5);
        EXPECT_FALSE(platform::ReadSettingBool("Meldungen", "QVertauschung", true));
        if (registry) { // the INI file is Windows text, which has no Cyrillic
            EXPECT_EQ(platform::ReadSettingString("Verzeichnisse", "Suchverzeichnis", ""), "/home/\u042E\u0440\u0438\u0439/Pos");
        }
    }
}

TEST_F(SettingsTest, RegistryReadRules)
{
    useRegistry();
    // On the INI back end an empty entry reads back as empty text instead (see
    // IniReadRulesAndLongPath).
    platform::WriteSettingString("Sprachen", "Sprachdatei", "");
    platform::WriteSettingString("Meldungen", "Austrittsgeschwindigkeit", "1");
    platform::WriteSettingInteger("Eigenschaften", "Einheit", 7);

    // Empty strings and values of another type read as the default.
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "dflt"), "dflt");
    // "1" was stored as a string, so Boolean reads give whatever default is passed, first true and
    // then false, and the integer read gives 9.
    EXPECT_TRUE(platform::ReadSettingBool("Meldungen", "Austrittsgeschwindigkeit", true));
    EXPECT_FALSE(platform::ReadSettingBool("Meldungen", "Austrittsgeschwindigkeit", false));
    EXPECT_EQ(platform::ReadSettingInteger("Meldungen", "Austrittsgeschwindigkeit", 9), 9);
    EXPECT_EQ(platform::ReadSettingString("Eigenschaften", "Einheit", "SI"), "SI");
    EXPECT_EQ(platform::ReadSettingInteger("Eigenschaften", "Einheit", 0), 7);
    // A Boolean is stored as the integer 0/1.
    platform::WriteSettingBool("Projekt", "Projekttabelle erzeugen", true);
    // The default 5 is ignored because true was stored as the integer 1.
    EXPECT_EQ(platform::ReadSettingInteger("Projekt", "Projekttabelle erzeugen", 5), 1);
    // A value changes its type when written with another.
    platform::WriteSettingString("Projekt", "Projekttabelle erzeugen", "ja");
    EXPECT_EQ(platform::ReadSettingString("Projekt", "Projekttabelle erzeugen", "-"), "ja");
    // After the string write, the Boolean read gets its default: the earlier integer 1 is gone,
    // not converted.
    EXPECT_FALSE(platform::ReadSettingBool("Projekt", "Projekttabelle erzeugen", false));
}

TEST_F(SettingsTest, NeverWrittenSectionReadsDefaults)
{
    useRegistry();
    EXPECT_EQ(platform::ReadSettingInteger("Farben", "Hauptfenster", 16744044), 16744044);
    EXPECT_TRUE(platform::ReadSettingBool("Farben", "fehlt", true));
    EXPECT_EQ(platform::ReadSettingString("Farben", "fehlt", "d"), "d");
    platform::WriteSettingString("Farben", "x", "1");
    // Exactly one header for Farben after the write: the reads of that section before it added
    // none of their own.
    EXPECT_EQ(storeText().count("[Software\\KORDAN\\OLMA4\\Farben]"), 1);
}

// Reading never writes: not an empty section, not a fresh file, and an
// existing file keeps its bytes, its time and its identity.
TEST_F(SettingsTest, ReadsWriteNothing)
{
    auto readAFew = [] {
        platform::ReadSettingString("Sprachen", "Sprachdatei", "d");
        platform::ReadSettingInteger("Farben", "Hauptfenster", 1);
        platform::ReadSettingBool("Nie geschrieben", "x", true);
    };
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        if (registry)
            useRegistry();
        else
            platform::SettingsIniPath = dir.filePath("fresh.ini");
        // The INI pass does not create its file first, so the file's absence after the reads
        // really shows that reading created nothing.
        const QString file = registry ? platform::SettingsStoreFile() : platform::SettingsIniPath;

        readAFew();
        EXPECT_FALSE(QFileInfo::exists(file));
        if (registry) {
            // Reads on the registry back end create not even the config folder.
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("config")));
        }

        platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
        // After one write the file exists. Its bytes, time and inode are recorded before the
        // further reads.
        const FileState before = stateOf(file);
        readAFew();
        EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "-"), "de");
        // A read that rewrote or replaced the file, even with identical bytes, would change the
        // time or the inode.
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
        const QString file = registry ? platform::SettingsStoreFile() : platform::SettingsIniPath;
        // The read after the first write gives the program a chance to hold the file in memory
        // before the other program changes it on disk. If the a2 write then saved that memory
        // copy, B/b would be lost.
        platform::WriteSettingString("A", "a1", "from A");
        EXPECT_EQ(platform::ReadSettingString("A", "a1", "-"), "from A");
        otherProgramWrites(registry, file);
        platform::WriteSettingString("A", "a2", "from A");

        EXPECT_EQ(platform::ReadSettingString("A", "a1", "-"), "from A");
        EXPECT_EQ(platform::ReadSettingString("B", "b", "-"), "from B");
        EXPECT_EQ(platform::ReadSettingString("A", "a2", "-"), "from A");
        if (!registry) {
            const platform::IniFile onDisk(file);
            EXPECT_EQ(onDisk.ReadSections(), QStringList({"A", "B"}));
            // a2 joins the existing A section, placed before B, rather than starting a new section
            // after B.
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
        platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
        const QString file = registry ? platform::SettingsStoreFile() : platform::SettingsIniPath;

        // The lock file beside the store or INI file is the one the settings writes use.
        // tryLock(0) takes it at once on this thread, acting as the other program.
        QLockFile other(file + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        // The writer thread must block on the held lock. The 300 ms pause gives it time to write
        // if it ignored the lock.
        std::thread writer([] { platform::WriteSettingString("Sprachen", "Charset", "204"); });
        QThread::msleep(300);
        // Checked before the other program writes and the lock is released, so a write that
        // skipped the lock shows up here.
        const bool writtenUnderTheLock = stateOf(file).bytes.contains("204");
        // Written while the lock is still held, so the waiting write must read the file after the
        // unlock and keep this key.
        otherProgramWrites(registry, file);
        other.unlock();
        // join comes before the checks because the blocked write finishes only after the unlock.
        writer.join();
        EXPECT_FALSE(writtenUnderTheLock);
        EXPECT_EQ(platform::ReadSettingString("Sprachen", "Charset", "-"), "204");
        EXPECT_EQ(platform::ReadSettingString("B", "b", "-"), "from B");
        EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "-"), "de");
    }
}

TEST_F(SettingsTest, StoreKeepsAwkwardNamesAndValues)
{
    useRegistry();
    const QString name = "a=b %41]";
    // The value holds =, %, a CR LF and a line that looks like a section header. The name holds =,
    // % and ]. All must round-trip without forming a new section or key.
    const QString value = "x=1\r\n[Software\\KORDAN\\OLMA4\\Farben]\n%0A 50%";
    platform::WriteSettingString("sec]tion", name, value);
    platform::WriteSettingString("sec]tion", " blank ", "v");
    EXPECT_EQ(platform::ReadSettingString("sec]tion", name, "-"), value);
    EXPECT_EQ(platform::ReadSettingString("sec]tion", " blank ", "-"), "v");
    // Blanks around a name are kept, so " blank " and "blank" are two keys.
    EXPECT_EQ(platform::ReadSettingString("sec]tion", "blank", "-"), "-");
    // The section-header text inside the value created no Farben section, so Hauptfenster still
    // reads its default.
    EXPECT_EQ(platform::ReadSettingInteger("Farben", "Hauptfenster", 3), 3);
}

TEST_F(SettingsTest, IniReadRulesAndLongPath)
{
    // Far beyond the old 30 characters.
    const QString sub = dir.filePath("a folder with a rather long name/and another one");
    ASSERT_TRUE(QDir().mkpath(sub));
    platform::SettingsIniPath = sub + "/settings of the valve sizing program.ini";
    ASSERT_GT(platform::SettingsIniPath.size(), 30);
    {
        QFile f(platform::SettingsIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written by hand with CR LF line ends, as the file would look if another program had
        // written it.
        f.write("[Sprachen]\r\nSprachdatei=\r\n[Farben]\r\nHauptfenster=\r\nTextfarbe=abc\r\n"
                "[Meldungen]\r\nQVertauschung=yes\r\nAustrittsgeschwindigkeit=0\r\n");
    }
    // Empty entries: empty text, default numbers; text where a number is
    // expected: the default.
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "dflt"), "");
    // An empty entry gives the integer default, even though the string read above gave empty text
    // for its empty entry.
    EXPECT_EQ(platform::ReadSettingInteger("Farben", "Hauptfenster", 16744044), 16744044);
    EXPECT_EQ(platform::ReadSettingInteger("Farben", "Textfarbe", 4), 4);
    EXPECT_FALSE(platform::ReadSettingBool("Meldungen", "QVertauschung", false));
    // "0" reads as false although the default passed is true.
    EXPECT_FALSE(platform::ReadSettingBool("Meldungen", "Austrittsgeschwindigkeit", true));

    platform::WriteSettingBool("Meldungen", "QVertauschung", true);
    platform::WriteSettingInteger("Farben", "Textfarbe", 255);
    // Read back with IniFile directly: a Boolean is stored as "1" and an integer as decimal text.
    const platform::IniFile ini(platform::SettingsIniPath);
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
    // The config folder would have to lie below a plain file, so no folder can be created and
    // every write must throw.
    platform::SetSettingsStoreFolder(dir.filePath("plainfile/config"));
    EXPECT_THROW(platform::WriteSettingString("Sprachen", "Sprachdatei", "x"), platform::SettingsWriteError);
    EXPECT_THROW(platform::WriteSettingBool("Projekt", "Projekttabelle erzeugen", true), platform::SettingsWriteError);
    EXPECT_THROW(platform::WriteSettingInteger("Farben", "Textfarbe", 1), platform::SettingsWriteError);
    // Reads still give the default.
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");

    // INI: a file in a folder that does not exist.
    platform::SettingsIniPath = dir.filePath("missing/settings.ini");
    // The INI file's folder is missing, and the write throws rather than succeeding.
    EXPECT_THROW(platform::WriteSettingString("Sprachen", "Sprachdatei", "x"), platform::SettingsWriteError);
    EXPECT_THROW(platform::WriteSettingBool("Meldungen", "QVertauschung", true), platform::SettingsWriteError);
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");
}

// For each way and each back end the test writes a value and then spoils the file. Reads must give
// defaults and a write must throw and leave the spoilt entry as it was. After mending, the first
// value is back and the key of the failed write is absent.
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
             // The real store is renamed aside so mend can put it back unchanged.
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
             // The link is followed on open; per the case name, its bytes fail to read.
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
        // The superuser can read a file whatever its permission bits, so that case is skipped when
        // the effective user id is 0.
        if (geteuid() == 0 && std::string_view(way.name) == "no read permission")
            continue;
        for (const bool registry : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (registry ? ", registry" : ", ini"));
            if (registry)
                useRegistry();
            else
                useIni("locked.ini");
            platform::WriteSettingString("Sprachen", "Sprachdatei", "TARV2de.spr");
            const QString file = registry ? platform::SettingsStoreFile() : platform::SettingsIniPath;
            way.spoil(file);
            // The kind of entry (folder or link) is recorded before the failed write, to be
            // compared afterwards.
            const QFileInfo spoilt(file);

            EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "d"), "d");
            EXPECT_EQ(platform::ReadSettingString("Neu", "x", "d"), "d");
            EXPECT_THROW(platform::WriteSettingString("Sprachen", "Charset", "no"), platform::SettingsWriteError);
            const QFileInfo after(file);
            // The failed write must not have replaced the folder or the link with a regular file.
            EXPECT_EQ(after.isDir(), spoilt.isDir());
            EXPECT_EQ(after.isSymLink(), spoilt.isSymLink());

            way.mend(file);
            EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", "d"), "TARV2de.spr");
            // Charset reads its default after mending, so the failed write left nothing in the
            // real file.
            EXPECT_EQ(platform::ReadSettingString("Sprachen", "Charset", "d"), "d");
        }
    }
}

TEST_F(SettingsTest, TableOfKnownSettings)
{
    QSet<QString> seen;
    for (const platform::SettingEntry& e : platform::SettingsTable()) {
        // The id joins the lowered section and key with a backslash, so two entries that differ
        // only in letter case count as duplicates.
        const QString id = QString::fromUtf8(e.section).toLower() + '\\' + QString::fromUtf8(e.key).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        ASSERT_NE(e.meaning, nullptr);
        bool ok = true;
        // Boolean defaults must parse as 0 or 1, and integer defaults must parse as a number.
        // String defaults are not checked.
        const int number = QString::fromUtf8(e.defaultValue).toInt(&ok);
        if (e.type == platform::SettingType::Boolean) {
            EXPECT_TRUE(ok && (number == 0 || number == 1)) << id.toStdString();
        }
        if (e.type == platform::SettingType::Integer) {
            EXPECT_TRUE(ok) << id.toStdString();
        }
    }

    // FindSetting ignores letter case, but "Menue1" without its trailing blank is not found.
    const platform::SettingEntry* colour = platform::FindSetting("FARBEN", "hauptfenster");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->type, platform::SettingType::Integer);
    ASSERT_NE(platform::FindSetting("Sprachen", "Menue1 "), nullptr);
    EXPECT_EQ(platform::FindSetting("Sprachen", "Menue1"), nullptr);
    EXPECT_STREQ(platform::FindSetting("Sprachen", "Menue2 ")->defaultValue, "EN");
    EXPECT_EQ(platform::FindSetting("Eigenschaften", "Datenübernahme")->type, platform::SettingType::Boolean);

    // Read by entry on a fresh store: the defaults.
    useRegistry();
    // On a fresh store, a read by entry gives the entry's default. After the write below, it gives
    // the stored 123.
    EXPECT_EQ(platform::ReadSettingInteger(*colour), 16744044);
    EXPECT_EQ(platform::ReadSettingInteger(*platform::FindSetting("Farben", "Hintergrundfarbe")), 14733263);
    EXPECT_EQ(platform::ReadSettingString(*platform::FindSetting("Benutzereinstellungen", "BodyTypeOrder")), "ABCJKIHDEFG");
    EXPECT_EQ(platform::ReadSettingString(*platform::FindSetting("technische Variablen", "atmosphaerischer Druck")), "1.013");
    EXPECT_TRUE(platform::ReadSettingBool(*platform::FindSetting("Projekt", "Projekttabelle erzeugen")));
    EXPECT_FALSE(platform::ReadSettingBool(*platform::FindSetting("Projekt", "Spezifikationsdatei erzeugen")));
    platform::WriteSettingInteger("Farben", "Hauptfenster", 123);
    EXPECT_EQ(platform::ReadSettingInteger(*colour), 123);
}

} // namespace
