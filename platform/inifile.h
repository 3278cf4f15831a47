#pragma once
// INI files with the semantics of the Windows profile functions that the
// program's files rely on:
//  - section and key names compare without regard to case (also beyond
//    ASCII: "Datenübernahme" equals "DATENÜBERNAHME");
//  - names are kept exactly as written otherwise: no blanks are trimmed, so
//    "Menue1 " (with its trailing blank) is a key of its own;
//  - of two equal keys in a section the first wins, on reading and on
//    writing (a write updates the first); of two equal sections the first;
//  - a missing key gives the caller's default, an existing empty one the
//    empty text;
//  - sections, keys, comments and blank lines keep their order when the file
//    is written; new keys go to the end of their section, new sections to
//    the end of the file;
//  - the file is CP1252 text with CR LF line ends (LF alone is read too).
// Values are kept as written (no trimming, no quote removal). A line break
// inside a name or value would split the entry and could smuggle further
// keys into the file, so line breaks are written as blanks; a lone CR in a
// section or key name of a file read is taken as a blank as well, so that
// every name read can be named in a lookup.
//
// Three ways to use it:
//  - IniFile() : in memory only (SetText/Text); nothing is ever written;
//  - IniFile(path, Mode::WriteThrough): every write is saved at once, as the
//    Windows profile functions do (Delphi's TIniFile);
//  - IniFile(path, Mode::Buffered): writes stay in memory until UpdateFile()
//    (Delphi's TMemIniFile).
// A file that cannot be saved raises IniFileError (write-through writes and
// UpdateFile), and so does saving over an existing file that could not be
// read; a file that does not exist reads as empty.
//
// The six value operations and the three listings of sections and keys are
// virtual: objects that offer other stores as INI files (a project-table
// row, the position writer) override them, and the integer and Boolean
// operations of this class go through ReadString and WriteString.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

// A view of `s` without the blanks and tabs around it, as the file's names
// and values are compared.
QStringView ohneRandLeerSicht(QStringView s);

class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    enum class Mode { WriteThrough, Buffered };

    IniFile();
    explicit IniFile(const QString& fileName, Mode mode = Mode::WriteThrough);
    virtual ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& FileName() const { return fileName_; }
    Mode mode() const { return mode_; }
    // Empty when the file was read or does not exist; otherwise why an
    // existing file could not be read (the object is then empty).
    const QString& LoadError() const { return loadError_; }

    // The Windows rule for reading profile files: section names, key names
    // and values are taken without the blanks around them ("q_1 = 5"
    // reads as key "q_1", value "5"). A line break inside a value (a lone
    // CR, the only one a line can hold) then reads as the blank it is
    // written as, before the blanks around are dropped, so that a value
    // read, written and read again stays the same. Off by default; it
    // changes lookups and read values only, never what is written.
    void SetTrimBlanks(bool on) { trimBlanks_ = on; }
    bool TrimBlanks() const { return trimBlanks_; }

    virtual QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // What ReadString of this class gives, whatever a class derived from it
    // makes of ReadString: for readers that know they hold this class
    // itself and name many entries (no string needed for the names).
    QString ReadStringDirect(QStringView section, QStringView key, const QString& defaultValue) const;
    // The same, but a value as it stands in the text read is handed out
    // without a copy (QString::fromRawData): the string is only good while
    // the object lives and is not changed, for a reader that parses it at
    // once and keeps nothing of it.
    QString PeekString(QStringView section, QStringView key, const QString& defaultValue) const;
    virtual void WriteString(const QString& section, const QString& key, const QString& value);
    // Decimal, or hexadecimal as "0x..", "x.." or "$.." (up to 32 bits); optional
    // sign and leading blanks. Anything else, an empty value or a number out
    // of the 32-bit range gives the default.
    virtual int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    virtual void WriteInteger(const QString& section, const QString& key, int value);
    // An integer, any value but 0 meaning true; "1"/"0" when written.
    virtual bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    virtual void WriteBool(const QString& section, const QString& key, bool value);

    // Key names of a section in file order, each once.
    virtual QStringList ReadSection(const QString& section) const;
    // Section names in file order, each once.
    virtual QStringList ReadSections() const;
    // "key=value" of every key of a section, each key once with the value a
    // read gives.
    virtual QStringList ReadSectionValues(const QString& section) const;
    // As Delphi's: a section exists when it holds at least one key.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Removes every section of that name with its keys.
    void EraseSection(const QString& section);
    // Removes the first entry of the key.
    void DeleteKey(const QString& section, const QString& key);
    // Saves the file now (any mode). Does nothing without a file name.
    void UpdateFile();

    // The whole content as it would be saved (CR LF line ends); replacing it
    // does not save.
    QString Text() const;
    void SetText(const QString& text);

    // The integer reading rule of ReadInteger, for other INI-like stores.
    static bool ParseInteger(const QString& text, int& value);
    // Whether two names are equal as this class compares section and key
    // names (without regard to case, blanks included).
    static bool SameName(QStringView a, QStringView b);

protected:
    // For stores that only carry the file's name and produce the file
    // themselves: nothing is read, and this class never writes it.
    struct OhneLaden {};
    IniFile(const QString& fileName, OhneLaden);

private:
    // The key and value of an entry and a raw line that were read (not
    // written) are no strings of their own but point into text_
    // (QString::fromRawData), which lives as long as they do; whatever
    // hands one out copies it (inText tells).
    struct Line {
        bool isEntry = false;
        // entry: no other entry of the section has an equal name, not even
        // with the blanks around left out
        bool unique = false;
        bool umbruch = false; // entry read: its value holds a line break (a lone CR)
        QString key;   // entry: name as written
        QString value; // entry: value; otherwise the raw line
    };
    // Where the last lookup landed: readers mostly ask for the same section
    // again and for the entry after the last one, and a name that is unique
    // and equal to the one asked for (to the letter) needs no search. Only
    // ever a guess that is checked, so lookups in several threads may
    // overwrite each other's.
    class Hint {
    public:
        explicit Hint(std::size_t start = 0) : v_(start) {}
        Hint(const Hint& o) noexcept : v_(o.get()) {}
        Hint& operator=(const Hint& o) noexcept
        {
            set(o.get());
            return *this;
        }
        std::size_t get() const noexcept { return v_.load(std::memory_order_relaxed); }
        void set(std::size_t v) const noexcept { v_.store(v, std::memory_order_relaxed); }

    private:
        mutable std::atomic<std::size_t> v_;
    };
    // Names (of the sections, of a section's entries) by a hash of their
    // case-folded form without the blanks around: open addressing with
    // linear probing, filled in file order, so that of two equal names the
    // one earlier in the file comes first on a probe (the first wins). A
    // slot holds the hash and the place of the name plus one (0: empty).
    class NameIndex {
    public:
        void clear() { slots_.clear(); count_ = 0; }
        // Room for `count` names without growing (on an empty index).
        void reserve(std::size_t count);
        // `place` must be later in the file than every place added before.
        void add(std::uint32_t hash, std::size_t place);
        // The same, and on the way the first place of that hash for which
        // `same(place)` holds, or -1.
        template <class Same>
        std::ptrdiff_t add(std::uint32_t hash, std::size_t place, Same same);
        // The first place of that hash for which `same(place)` holds, or -1.
        template <class Same>
        std::ptrdiff_t find(std::uint32_t hash, Same same) const;

    private:
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t place = 0;
        };
        void grow();
        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };
    struct Section {
        QString name; // as written; one read points into text_ as a key does
        std::vector<Line> lines;
        NameIndex keys; // the entries of `lines`
        bool unique = false; // as Line::unique, among the sections
        Hint lastEntry{std::size_t(-1)};
    };

    const Section* findSection(QStringView name) const;
    Section* findSection(QStringView name);
    const Line* findEntry(const Section& s, QStringView key) const;
    static void indexKeys(Section& s);
    static void indexKey(Section& s, std::size_t line);
    void indexSections();
    void indexSection(std::size_t section);
    bool inText(const QString& s) const;
    void changed();
    void load();

    QString fileName_;
    Mode mode_ = Mode::Buffered;
    QString loadError_;
    bool trimBlanks_ = false;
    QString text_; // the text last set, which read lines point into (shared, never changed)
    std::vector<Line> prelude_; // lines before the first section
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
    Hint lastSection_;
};

} // namespace platform
