/*
 * Keeps the program's settings either in a per-user typed text store or in an INI file, chosen on
 * every call by SettingsIniPath. Reads are served from one parsed copy per file, kept in a cache
 * and checked against a stat stamp. Each write takes a lock beside the file, reads it again,
 * changes one value, saves it and then puts what it saved into the cache. A table of known
 * settings supplies section, key, type and default text for the entry overloads. The Schreibe*
 * wrappers turn write failures into an error box, or into a list that the outermost living
 * EinstellungsfehlerSammler reports once.
 */
#include "platform/settings.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <exception>
#include <memory>
#include <utility>

#include <sys/stat.h>

namespace platform {

// Starts as kRegistryStore, which selects the per-user store; any other non-empty value is taken
// as the path of an INI file.
QString SettingsIniPath = QString::fromLatin1(kRegistryStore);

namespace {

// A function-local static, so it is set up on first use; empty means the standard configuration
// location is used.
QString& storeFolderOverride()
{
    static QString folder;
    return folder;
}

// Checked on every read and write, so changing SettingsIniPath switches the back end for the very
// next call.
bool useRegistry()
{
    // An empty path would be an INI file without a name, whose writes go
    // nowhere; it means the per-user store as well.
    return SettingsIniPath.isEmpty() || SettingsIniPath == QLatin1String(kRegistryStore);
}

// The section is appended with no separator added, so any separator between root and section has
// to come from the end of kRegistryRoot.
QString registryPath(const QString& section)
{
    // Stored without the leading backslash, as a path below the user's root.
    return QString::fromLatin1(kRegistryRoot).mid(1) + section;
}

// ---- per-user typed store -------------------------------------------------
//
// A small UTF-8 text file:
//   # Tarvik settings store 1
//   [Software\KORDAN\OLMA4\Farben]
//   d Hauptfenster=16744044
//   s Einheit=SI
// "s" marks a string value, "d" a 32-bit integer (the registry's DWORD).
// Characters that would break a line ('%', line breaks, '=' in names, ']' in
// key paths) are written as %XX. Lines the reader does not understand are
// skipped.

enum class ValueType : char { String = 's', Dword = 'd' };

// The type decides which field counts: a Dword is saved from number, a String from text. A loaded
// Dword keeps its digits in text as well.
struct StoredValue {
    QString name;
    ValueType type;
    QString text;
    int number = 0;
};

struct StoredKey {
    QString path;
    std::vector<StoredValue> values;
};

// Each '%', CR, LF and any character listed in special becomes '%' plus its UTF-16 code in
// upper-case hex, padded to at least two digits; for example '=' becomes %3D and '%' becomes %25.
QString escape(const QString& s, QStringView special)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == u'%' || c == u'\r' || c == u'\n' || special.contains(c))
            out += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            out += c;
    }
    return out;
}

// A '%' counts only when two characters follow it and they parse as hex; otherwise it is kept
// literally. For example "a%3Db" gives "a=b", while "50%" stays "50%".
QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'%' && i + 2 < s.size()) {
            bool ok = false;
            const uint code = QStringView(s).mid(i + 1, 2).toUInt(&ok, 16);
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Key paths, value names and table lookups all compare this way, so "einheit" and "Einheit" are
// the same setting.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Holds the keys in file order, each path unique without regard to case, and each value name
// unique within its key.
class Store {
public:
    // False when an existing store cannot be read; the store is then empty
    // and must not be saved over the file.
    bool load(const QString& fileName)
    {
        QFile file(fileName);
        // A missing file counts as a valid empty store, so the first write creates it.
        if (!file.exists())
            return true;
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(file.readAll());
        if (file.error() != QFileDevice::NoError)
            return false;
        StoredKey* current = nullptr;
        // Splitting on '\n' and then dropping a trailing '\r' accepts files with either line
        // ending.
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            // A header opens its key, or reopens an earlier one through createKey, so repeated
            // headers that differ only in case are merged into the first.
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = &createKey(unescape(line.mid(1, line.size() - 2).toString()));
                continue;
            }
            // A value line is a type character, a blank, then name=text. Lines before any header,
            // too short, or of another shape fall out here, and so does the "#" heading line,
            // which has no key yet.
            if (!current || line.size() < 3 || line[1] != u' ')
                continue;
            // The search starts after the type and blank and stops at the first '='. Names have
            // '=' escaped on save, so this is the separator, while the text after it may hold
            // further '=' characters.
            const qsizetype eq = line.indexOf(u'=', 2);
            if (eq < 0)
                continue;
            StoredValue v;
            v.name = unescape(line.mid(2, eq - 2).toString());
            v.text = unescape(line.mid(eq + 1).toString());
            if (line[0] == u's') {
                v.type = ValueType::String;
            } else if (line[0] == u'd') {
                v.type = ValueType::Dword;
                bool ok = false;
                // For example "d Hauptfenster=16744044" gives the number 16744044, while "d X=abc"
                // does not parse and the line is dropped.
                v.number = v.text.toInt(&ok);
                if (!ok)
                    continue;
            } else {
                continue;
            }
            // When a name repeats in the same key, the first one read wins and later ones are
            // ignored.
            if (!findValue(*current, v.name))
                current->values.push_back(std::move(v));
        }
        return true;
    }

    // Writes the heading, then every key and its values in memory order. QSaveFile replaces the
    // file only on commit, so a failed write leaves the old file in place and throws
    // SettingsWriteError with the device's error text.
    void save(const QString& fileName) const
    {
        QString text = QStringLiteral("# Tarvik settings store 1\n");
        for (const StoredKey& k : keys_) {
            text += u'[' + escape(k.path, u"]") + QStringLiteral("]\n");
            for (const StoredValue& v : k.values) {
                // The enum's underlying character ('s' or 'd') is written as the type mark. A
                // Dword is written from number, so its old text is not used.
                text += QChar(static_cast<char16_t>(v.type)) + QStringLiteral(" ") + escape(v.name, u"=")
                        + u'=' + escape(v.type == ValueType::Dword ? QString::number(v.number) : v.text, u"")
                        + u'\n';
            }
        }
        const QByteArray bytes = text.toUtf8();
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            throw SettingsWriteError(QStringLiteral("Unable to write the settings to %1: %2")
                                         .arg(fileName, file.errorString())
                                         .toStdString());
        }
    }

    // Reuses the const search; the const_cast only restores constness that the non-const this
    // already had.
    StoredKey* findKey(const QString& path)
    {
        return const_cast<StoredKey*>(static_cast<const Store*>(this)->findKey(path));
    }
    const StoredKey* findKey(const QString& path) const
    {
        for (const StoredKey& k : keys_) {
            if (sameName(k.path, path))
                return &k;
        }
        return nullptr;
    }

    // Returns the existing key with that name, compared without regard to case, or appends a new
    // empty one. An append can move keys_, so a reference obtained earlier is only good until the
    // next append.
    StoredKey& createKey(const QString& path)
    {
        if (StoredKey* k = findKey(path))
            return *k;
        keys_.push_back(StoredKey{path, {}});
        return keys_.back();
    }

    static StoredValue* findValue(StoredKey& key, const QString& name)
    {
        return const_cast<StoredValue*>(findValue(static_cast<const StoredKey&>(key), name));
    }
    static const StoredValue* findValue(const StoredKey& key, const QString& name)
    {
        for (const StoredValue& v : key.values) {
            if (sameName(v.name, name))
                return &v;
        }
        return nullptr;
    }

private:
    // Kept in file order and unique by case-insensitive path; save writes the keys back in this
    // order.
    std::vector<StoredKey> keys_;
};

// ---- one parsed copy per file, shared by the calls ---------------------------
//
// Reads are served from the parsed file, which is parsed again only when the
// file on disk is another one (path, inode, size or time differ): the start
// reads dozens of settings, and a large INI file would otherwise be parsed for
// every one of them. Writes never trust that copy: under the lock they read
// the file again, change it and replace it, so a key another program wrote
// meanwhile survives.

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // Every field has to match, nanoseconds included. A file replaced by a rename gets a new
    // inode, so the change is seen even when size and times look the same. Two missing files
    // compare equal, since both stamps are all zero.
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
               && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
               && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// A failed stat leaves exists false and every field zero. st_mtim and st_ctim are the POSIX
// nanosecond timestamps.
FileStamp stampOf(const QString& fileName)
{
    FileStamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

// valid is cleared before a refill and set again only at its end, so if the parse throws, the next
// read tries again instead of using a half-filled copy.
template <class Parsed>
struct Cached {
    QString file;
    FileStamp stamp;
    bool valid = false;
    Parsed parsed;

    // The name is compared too, so pointing the store folder or SettingsIniPath at another file
    // forces a new parse.
    bool current(const QString& name) const { return valid && file == name && stampOf(name) == stamp; }
};

// The lock every writer takes beside the file it changes. Another program
// holding it makes the write wait a little, then fail; the lock of a
// program that died is taken over. A folder that allows no new files cannot
// hold a lock, for anybody: the file is then written without one.
class WriteLock {
public:
    // tryLock waits up to 5000 ms. The constructor returns when the lock is taken, or when the
    // failure is anything but LockFailedError; in that case the write goes ahead without a lock.
    // Only a lock held by another program throws.
    explicit WriteLock(const QString& fileName) : lock_(fileName + QStringLiteral(".lock"))
    {
        if (lock_.tryLock(5000) || lock_.error() != QLockFile::LockFailedError)
            return;
        throw SettingsWriteError(
            QStringLiteral("Unable to write the settings to %1: another program is writing them").arg(fileName)
                .toStdString());
    }

private:
    // Destroying the QLockFile releases the lock, so the lock is held for exactly the lifetime of
    // the WriteLock.
    QLockFile lock_;
};

Cached<Store>& storeCache()
{
    static Cached<Store> cache;
    return cache;
}

// Returns nullptr when no configuration folder can be found, and then every read gives its
// default.
const Store* readableStore()
{
    const QString file = SettingsStoreFile();
    if (file.isEmpty())
        return nullptr;
    Cached<Store>& c = storeCache();
    if (!c.current(file)) {
        c.valid = false;
        c.file = file;
        // The stamp is taken before reading, so a change made while the file is being read shows
        // as a stamp mismatch on the next call and causes a new parse.
        c.stamp = stampOf(file);
        c.parsed = Store();
        c.parsed.load(file); // unreadable: empty, every read gives the default
        c.valid = true;
    }
    return &c.parsed;
}

// The value of a section's key, or nullptr. Reading a section never creates
// it: a read leaves the file as it is.
const StoredValue* registryValue(const QString& section, const QString& name)
{
    const Store* store = readableStore();
    if (!store)
        return nullptr;
    const StoredKey* key = store->findKey(registryPath(section));
    return key ? Store::findValue(*key, name) : nullptr;
}

void writeRegistry(const QString& section, const QString& name, ValueType type, const QString& text, int number)
{
    const QString file = SettingsStoreFile();
    if (file.isEmpty())
        throw SettingsWriteError("Unable to write the settings: no configuration folder");
    // mkpath creates every missing folder of the chain and also succeeds when the folder already
    // exists.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        throw SettingsWriteError(
            QStringLiteral("Unable to write the settings to %1: cannot create the folder").arg(file).toStdString());
    }
    // The lock stays held until this function returns, covering the fresh load, the change and the
    // save.
    const WriteLock lock(file);
    Store store;
    if (!store.load(file)) {
        // Saving now would replace every setting the file holds.
        throw SettingsWriteError(
            QStringLiteral("Unable to write the settings to %1: the file cannot be read").arg(file).toStdString());
    }
    // Creates the section when it is absent. The name lookup ignores case, so writing "einheit"
    // updates an existing "Einheit" and keeps the spelling it was stored with.
    StoredKey& key = store.createKey(registryPath(section));
    StoredValue* v = Store::findValue(key, name);
    if (!v) {
        key.values.push_back(StoredValue{name, type, {}, 0});
        v = &key.values.back();
    }
    // The type is overwritten, so writing an integer to a name that held a string turns it into a
    // Dword.
    v->type = type;
    v->text = text;
    v->number = number;
    store.save(file);

    // Reached only when save did not throw. The cache takes the store just written, with a fresh
    // stamp, so the next read needs no new parse.
    Cached<Store>& c = storeCache();
    c.file = file;
    c.stamp = stampOf(file);
    c.parsed = std::move(store);
    c.valid = true;
}

// ---- INI back end -----------------------------------------------------------

Cached<std::unique_ptr<platform::IniFile>>& iniCache()
{
    static Cached<std::unique_ptr<platform::IniFile>> cache;
    return cache;
}

// Follows the same pattern as readableStore, keyed on SettingsIniPath itself.
const platform::IniFile& readableIni()
{
    auto& c = iniCache();
    if (!c.current(SettingsIniPath)) {
        c.valid = false;
        c.file = SettingsIniPath;
        c.stamp = stampOf(SettingsIniPath);
        // A file that cannot be read comes back empty: every read gives the
        // default.
        c.parsed = std::make_unique<platform::IniFile>(SettingsIniPath, platform::IniFile::Mode::Buffered);
        c.valid = true;
    }
    return *c.parsed;
}

// Each write builds a fresh IniFile from disk under the lock, applies the one change through
// write, and saves it with UpdateFile. IniFileError is turned into SettingsWriteError, so callers
// handle one exception type. The cache is replaced only after a successful save.
template <class F>
void writeIni(F&& write)
{
    const QString file = SettingsIniPath;
    try {
        const WriteLock lock(file);
        // Saving over a file that could not be read fails in UpdateFile.
        auto ini = std::make_unique<platform::IniFile>(file, platform::IniFile::Mode::Buffered);
        write(*ini);
        ini->UpdateFile();
        auto& c = iniCache();
        c.file = file;
        c.stamp = stampOf(file);
        c.parsed = std::move(ini);
        c.valid = true;
    } catch (const platform::IniFileError& e) {
        throw SettingsWriteError(e.what());
    }
}

} // namespace

// Affects every later call. Because the cache is keyed by file name, the next read parses the file
// in the new folder.
void SetSettingsStoreFolder(const QString& folder)
{
    storeFolderOverride() = folder;
}

// With neither an override nor a standard location the result is empty: reads then give their
// defaults and writes throw.
QString SettingsStoreFile()
{
    QString folder = storeFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/KORDAN/OLMA4.store");
}

QString ReadSettingString(const QString& section, const QString& key, const QString& defaultValue)
{
    if (!useRegistry())
        return readableIni().ReadString(section, key, defaultValue);
    const StoredValue* v = registryValue(section, key);
    // An empty text counts as unset, so its default applies; a value stored as Dword under this
    // name also gives the default, with no conversion.
    if (!v || v->type != ValueType::String || v->text.isEmpty())
        return defaultValue;
    return v->text;
}

int ReadSettingInteger(const QString& section, const QString& key, int defaultValue)
{
    if (!useRegistry())
        return readableIni().ReadInteger(section, key, defaultValue);
    const StoredValue* v = registryValue(section, key);
    // A value stored as a string gives the default rather than being converted.
    if (!v || v->type != ValueType::Dword)
        return defaultValue;
    return v->number;
}

bool ReadSettingBool(const QString& section, const QString& key, bool defaultValue)
{
    if (!useRegistry())
        return readableIni().ReadBool(section, key, defaultValue);
    // The per-user store keeps booleans as Dwords. Any non-zero number reads as true, so a stored
    // 2 gives true.
    return ReadSettingInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void WriteSettingString(const QString& section, const QString& key, const QString& value)
{
    if (!useRegistry()) {
        writeIni([&](platform::IniFile& ini) { ini.WriteString(section, key, value); });
        return;
    }
    writeRegistry(section, key, ValueType::String, value, 0);
}

void WriteSettingInteger(const QString& section, const QString& key, int value)
{
    if (!useRegistry()) {
        writeIni([&](platform::IniFile& ini) { ini.WriteInteger(section, key, value); });
        return;
    }
    writeRegistry(section, key, ValueType::Dword, QString(), value);
}

void WriteSettingBool(const QString& section, const QString& key, bool value)
{
    if (!useRegistry()) {
        writeIni([&](platform::IniFile& ini) { ini.WriteBool(section, key, value); });
        return;
    }
    // Booleans are stored as 1 or 0 so that ReadSettingBool reads them back through the integer
    // path.
    writeRegistry(section, key, ValueType::Dword, QString(), value ? 1 : 0);
}

// ---- the known settings -------------------------------------------------------

const std::vector<SettingEntry>& SettingsTable()
{
    using T = SettingType;
    // Built once on first use. Defaults are kept as text: the entry overloads pass it on as it is
    // for strings and parse it with toInt for integers and booleans. The trailing blank in "Menue1
    // " to "Menue9 " is part of the key and is compared as written.
    static const std::vector<SettingEntry> table = {
        {"Verzeichnisse", "Suchverzeichnis", T::String, "", false, false,
         "folder of the file dialogs (empty: chosen at start)"},
        {"Verzeichnisse", "SPR-Verzeichnis", T::String, "", true, false,
         "language folder (default: the folder worked out at start)"},
        {"Verzeichnisse", "Vorlagen-Verzeichnis", T::String, "", false, false,
         "template folder (empty: a template folder is created and filled)"},
        {"Verzeichnisse", "GuideBDE", T::String, "", false, false, "read at start"},
        {"Sprachen", "Sprachdatei", T::String, "", false, false, "language file in use"},
        {"Sprachen", "Charset", T::String, "no", false, false, "character-set handling of the language"},
        {"Sprachen", "Translator", T::String, "", false, false, "translation mode (\"yes\")"},
        {"Sprachen", "Menue1 ", T::String, "DE", false, false, "language code of language menu item 1"},
        {"Sprachen", "Menue2 ", T::String, "EN", false, false, "language code of language menu item 2"},
        {"Sprachen", "Menue3 ", T::String, "", false, false, "language code of language menu item 3"},
        {"Sprachen", "Menue4 ", T::String, "", false, false, "language code of language menu item 4"},
        {"Sprachen", "Menue5 ", T::String, "", false, false, "language code of language menu item 5"},
        {"Sprachen", "Menue6 ", T::String, "", false, false, "language code of language menu item 6"},
        {"Sprachen", "Menue7 ", T::String, "", false, false, "language code of language menu item 7"},
        {"Sprachen", "Menue8 ", T::String, "", false, false, "language code of language menu item 8"},
        {"Sprachen", "Menue9 ", T::String, "", false, false, "language code of language menu item 9"},
        {"Sprachen", "Menue10", T::String, "", false, false, "language code of language menu item 10"},
        {"Sprachen", "Menue11", T::String, "", false, false, "language code of language menu item 11"},
        {"Sprachen", "Menue12", T::String, "", false, false, "language code of language menu item 12"},
        {"Sprachen", "Menue13", T::String, "", false, false, "language code of language menu item 13"},
        {"Sprachen", "Menue14", T::String, "", false, false, "language code of language menu item 14"},
        {"Sprachen", "Menue15", T::String, "", false, false, "language code of language menu item 15"},
        {"Sprachen", "direktschreibrecht", T::String, "", false, true, "written \"yes\" by the further settings"},
        {"Sprachen", "theoreticalcharacteristic", T::String, "", false, true,
         "written \"0\" by the further settings"},
        {"Eigenschaften", "Einheit", T::String, "SI", false, false, "unit system of new positions"},
        {"Eigenschaften", "Datenübernahme", T::Boolean, "1", false, false, "data takeover switched on"},
        {"Eigenschaften", "Ventil und Antrieb immer übernehmen", T::Integer, "1", false, false,
         "takeover mode of valve and actuator (0 never, 1 after a message, 2 always)"},
        {"Eigenschaften", "sekundäre Ventildaten immer übernehmen", T::Integer, "1", false, false,
         "takeover mode of the secondary valve data"},
        {"Eigenschaften", "Ventilfaktoren immer übernehmen", T::Integer, "1", false, false,
         "takeover mode of the valve factors"},
        {"Eigenschaften", "Rohrdaten immer übernehmen", T::Integer, "1", false, false,
         "takeover mode of the pipe data"},
        {"Eigenschaften", "Mediumsdaten immer übernehmen", T::Integer, "1", false, false,
         "takeover mode of the medium data"},
        {"Eigenschaften", "nieNie", T::String, "", false, false, "field numbers taken over never"},
        {"Eigenschaften", "nachMeldung", T::String, "", false, false, "field numbers taken over after a message"},
        {"Eigenschaften", "immerimmer", T::String, "", false, false, "field numbers always taken over"},
        {"Eigenschaften", "wieVuA", T::String, "", false, false, "field numbers following valve and actuator"},
        {"Eigenschaften", "wiesVent", T::String, "", false, false, "field numbers following secondary valve data"},
        {"Eigenschaften", "wieFakt", T::String, "", false, false, "field numbers following the valve factors"},
        {"Eigenschaften", "wieRohr", T::String, "", false, false, "field numbers following the pipe data"},
        {"Eigenschaften", "wieMed", T::String, "", false, false, "field numbers following the medium data"},
        {"Eigenschaften", "Dezimalseparator", T::String, "", false, false, "decimal separator chosen by the user"},
        {"Eigenschaften", "MedLastUsed", T::String, "", true, false, "last medium used"},
        {"Eigenschaften", "Katalog", T::String, "", false, false, "catalog data set"},
        {"Eigenschaften", "wieExp", T::String, "", false, false, "installation number (created when empty)"},
        {"Benutzereinstellungen", "BodyTypeOrder", T::String, "ABCJKIHDEFG", false, false,
         "order of the valve body types"},
        {"Benutzereinstellungen", "CalculateLikeWaterChar", T::String, ".", false, false,
         "marker of media calculated like water"},
        {"Benutzervorgaben", "min. Antriebsflaeche", T::String, "120", false, false,
         "smallest actuator area offered"},
        {"Benutzervorgaben", "update", T::Integer, "1", false, false, "day of the last update check"},
        {"Benutzervorgaben", "Update-Server", T::String, "", false, false,
         "host of the update page (empty: no update link and no reminder)"},
        {"Farben", "Hauptfenster", T::Integer, "16744044", false, false, "main window colour"},
        {"Farben", "Hintergrundfarbe", T::Integer, "14733263", false, false, "background of the focused input"},
        {"Farben", "Textfarbe", T::Integer, "0", false, false, "font colour of the focused input"},
        {"Meldungen", "Sicherheitsfaktor Kvs", T::Boolean, "1", false, false,
         "report automatic changes of the Kvs safety factor"},
        {"Meldungen", "Austrittsgeschwindigkeit", T::Boolean, "1", false, false,
         "report automatic changes of the maximum outlet velocity"},
        {"Meldungen", "QVertauschung", T::Boolean, "1", false, false,
         "warn about exchanged flows of the operating cases"},
        {"technische Variablen", "atmosphaerischer Druck", T::String, "1.013", false, false,
         "atmospheric pressure in bar"},
        {"technische Variablen", "Specific Gravity", T::String, "1", false, false,
         "correction factor for specific gravity"},
        {"technische Variablen", "Datenbankpasswort", T::String, "qimtola", false, false,
         "password of the reference database (it must match the one the database was built with)"},
        {"Codes", "Uebersetzer", T::String, "QUIVERMOSS71", false, false,
         "code that shows the translation editor in the help menu"},
        {"Codes", "Direktschreibrecht", T::String, " PLUMBOKETRIX", false, false,
         "code that grants the direct-write right for the run (the leading blank belongs to it)"},
        {"Codes", "TheoretischeKennlinie", T::String, "MUNGEL", false, false,
         "code that switches to the theoretical characteristic for the run"},
        {"Codes", "Update", T::String, "QUARNZ", false, false, "code that opens the update window"},
        {"Codes", "Projektdatei", T::String, "#1", false, false,
         "code typed as the atmospheric pressure that switches the project-file mode on for the run"},
        {"Codes", "Analysebenutzer1", T::String, "", false, false, "user name allowed the analysis diagrams"},
        {"Codes", "Analysebenutzer2", T::String, "", false, false, "user name allowed the analysis diagrams"},
        {"Codes", "Analysebenutzer3", T::String, "", false, false, "user name allowed the analysis diagrams"},
        {"Projekt", "Projekttabelle erzeugen", T::Boolean, "1", false, false,
         "write the project dBase table after saving"},
        {"Projekt", "Ventildatentabelle erzeugen", T::Boolean, "1", false, false,
         "write the valve-data dBase table after saving"},
        {"Projekt", "Spezifikationsdatei erzeugen", T::Boolean, "0", false, false,
         "write the specification text file after saving"},
        {"Projekt", "Projekttoolverzeichnis", T::String, "", false, false, "folder of the project tool"},
    };
    return table;
}

// Searches the table in order, matching section and key without regard to case; gives nullptr for
// a setting the table does not list.
const SettingEntry* FindSetting(const QString& section, const QString& key)
{
    for (const SettingEntry& e : SettingsTable()) {
        if (sameName(QString::fromUtf8(e.section), section) && sameName(QString::fromUtf8(e.key), key))
            return &e;
    }
    return nullptr;
}

QString ReadSettingString(const SettingEntry& entry)
{
    return ReadSettingString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                             QString::fromUtf8(entry.defaultValue));
}

bool ReadSettingBool(const SettingEntry& entry)
{
    // A default of "1" gives true and "0" gives false; text that is not a number parses as 0 and
    // gives false.
    return ReadSettingBool(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                           QString::fromUtf8(entry.defaultValue).toInt() != 0);
}

int ReadSettingInteger(const SettingEntry& entry)
{
    return ReadSettingInteger(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                              QString::fromUtf8(entry.defaultValue).toInt());
}

namespace {

// The failures a collector keeps, and whether one lives.
struct Einstellungsfehler {
    // True while at least one collector lives; the outermost one resets it when it ends.
    bool sammeln = false;
    // One "section/key" entry per failed write; repeats are kept.
    QStringList schluessel;
    // Each distinct failure text, listed once however many writes it failed.
    QStringList gruende;
};

Einstellungsfehler& einstellungsfehler()
{
    static Einstellungsfehler f;
    return f;
}

// Returns whether the write succeeded. Only SettingsWriteError is caught; it is either collected
// or shown at once in a box, and any other exception passes on to the caller.
template <class F>
bool gemeldet(const QString& section, const QString& key, F schreiben)
{
    try {
        schreiben();
        return true;
    } catch (const SettingsWriteError& e) {
        const QString grund = QString::fromUtf8(e.what());
        Einstellungsfehler& f = einstellungsfehler();
        if (f.sammeln) {
            f.schluessel << section + u'/' + key;
            if (!f.gruende.contains(grund))
                f.gruende << grund;
            return false;
        }
        platform::messageDlg(grund, platform::MsgKind::Error, platform::mbOK);
        return false;
    }
}

} // namespace

bool SchreibeEinstellungText(const QString& section, const QString& key, const QString& value)
{
    return gemeldet(section, key, [&] { WriteSettingString(section, key, value); });
}

bool SchreibeEinstellungBool(const QString& section, const QString& key, bool value)
{
    return gemeldet(section, key, [&] { WriteSettingBool(section, key, value); });
}

bool SchreibeEinstellungZahl(const QString& section, const QString& key, int value)
{
    return gemeldet(section, key, [&] { WriteSettingInteger(section, key, value); });
}

EinstellungsfehlerSammler::EinstellungsfehlerSammler(QString kopf)
    : kopf_(std::move(kopf))
{
    Einstellungsfehler& f = einstellungsfehler();
    // Only a collector made while none is active becomes the outer one; nested collectors add to
    // the same shared lists and report nothing themselves.
    aeusserer_ = !f.sammeln;
    f.sammeln = true;
}

EinstellungsfehlerSammler::~EinstellungsfehlerSammler()
{
    // An inner collector leaves the shared state alone, so the outer one still reports everything
    // gathered.
    if (!aeusserer_)
        return;
    // No box while an exception passes: whoever catches it reports.
    if (std::uncaught_exceptions() == 0)
        Melden();
    // Resets collecting and both lists, so later failures show a box again. Failures gathered
    // while an exception passed are dropped here without a report.
    einstellungsfehler() = {};
}

void EinstellungsfehlerSammler::Melden()
{
    Einstellungsfehler& f = einstellungsfehler();
    // Has no effect for an inner collector or when nothing failed. It can be called before the
    // destructor; clearing the lists afterwards stops the destructor from reporting the same
    // failures again.
    if (!aeusserer_ || f.schluessel.isEmpty())
        return;
    // The text is the heading line, one line per failed key, a blank line, then each distinct
    // reason on its own line.
    const QString text = kopf_ + u'\n' + f.schluessel.join(u'\n') + QStringLiteral("\n\n") + f.gruende.join(u'\n');
    f.schluessel.clear();
    f.gruende.clear();
    platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK);
}

} // namespace platform
