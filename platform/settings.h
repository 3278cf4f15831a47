#pragma once
// The settings store: every user setting is read and written as (section,
// key, value) through the six functions below, either in the per-user store
// (the program's registry) or in the INI file named with the option -i.
//
// Per-user store: a typed store file, <config folder>/KORDAN/OLMA4.store,
// holding keys named like the registry's (Software\KORDAN\OLMA4\ + section)
// with string and integer values; Booleans are integers 0/1. It keeps the
// registry's read rules: an empty string value reads as the default and a
// value of another type reads as the default.
//
// INI back end: an existing empty entry reads as the empty text (numbers:
// the default); Booleans as "1"/"0".
//
// Both back ends parse their file once and serve reads from it until the
// file on disk changes; a read never writes anything. Every write takes the
// lock file <file>.lock beside the store or INI file, reads the file again,
// changes the one key and replaces the file atomically, so two running
// programs do not undo each other's changes. A file that exists but cannot be
// read is never written over.
//
// Reads never fail: every problem gives the default. A write that cannot be
// stored raises SettingsWriteError, for both back ends.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace platform {

// "__registry" for the per-user store, otherwise the path of the INI file
// (any length). Set once at start.
extern QString SettingsIniPath;
inline constexpr const char* kRegistryStore = "__registry";

// The registry path below which the sections live.
inline constexpr const char* kRegistryRoot = "\\Software\\KORDAN\\OLMA4\\";

class SettingsWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString ReadSettingString(const QString& section, const QString& key, const QString& defaultValue);
bool ReadSettingBool(const QString& section, const QString& key, bool defaultValue);
int ReadSettingInteger(const QString& section, const QString& key, int defaultValue);
void WriteSettingString(const QString& section, const QString& key, const QString& value);
void WriteSettingBool(const QString& section, const QString& key, bool value);
void WriteSettingInteger(const QString& section, const QString& key, int value);
// The same for a command of the user: a store that cannot be written is
// reported in an error box and the command goes on. False when the value
// was not stored (a command writing several keys stops there, so that one
// box says it).
bool SchreibeEinstellungText(const QString& section, const QString& key, const QString& value);
bool SchreibeEinstellungBool(const QString& section, const QString& key, bool value);
bool SchreibeEinstellungZahl(const QString& section, const QString& key, int value);

// A command that writes many keys at once (a settings dialog's OK) shows one
// box for all that failed: while one of these lives, the writes above keep
// their failures instead of showing a box each; Melden, or the end of the
// collector, shows one error box: `kopf`, the keys ("section/key") not
// stored, and each distinct cause once. A collector made while another
// lives adds to the outer one.
class EinstellungsfehlerSammler {
public:
    explicit EinstellungsfehlerSammler(QString kopf);
    ~EinstellungsfehlerSammler();
    EinstellungsfehlerSammler(const EinstellungsfehlerSammler&) = delete;
    EinstellungsfehlerSammler& operator=(const EinstellungsfehlerSammler&) = delete;

    // Shows the box when a write failed; the collection is then empty.
    void Melden();

private:
    QString kopf_;
    bool aeusserer_ = false;
};

// The folder that holds the per-user store's KORDAN folder: by default the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). Tests and
// special installations set another one; an empty folder restores the
// default.
void SetSettingsStoreFolder(const QString& folder);
QString SettingsStoreFile();

// The settings the program knows, with their defaults.
enum class SettingType { String, Boolean, Integer };

struct SettingEntry {
    const char* section; // UTF-8
    const char* key;     // UTF-8, exactly as stored ("Menue1 " has its blank)
    SettingType type;
    const char* defaultValue; // as text; Booleans "1"/"0"
    // The default is worked out by the reader at run time (the language
    // folder, the last medium); defaultValue is then only a fallback.
    bool computedDefault;
    // Written but never read.
    bool writeOnly;
    const char* meaning;
};

// Every fixed key. The project window's column views ("ProjektAnsicht" and a
// number in section Projekt, strings, default empty) are numbered and are
// not listed.
const std::vector<SettingEntry>& SettingsTable();

// The entry of a section and key (compared without regard to case), or
// nullptr.
const SettingEntry* FindSetting(const QString& section, const QString& key);

// Reads a setting with the default of its entry.
QString ReadSettingString(const SettingEntry& entry);
bool ReadSettingBool(const SettingEntry& entry);
int ReadSettingInteger(const SettingEntry& entry);

} // namespace platform
