#pragma once
// Medium names in the user's language and the medium lists built from them.
//
// The medium-name file "Med" + language code + ".spr" in the language folder
// (found without regard to case, the user's own copy first, as every
// language file; "MedE1.spr" is the English master, used
// when the language has none and completing the others) is a language file:
// line 0 the version, line 1 the language name, from line 2 on one medium
// name per line, line 2 being medium number 400; an empty line is a gap.

#include <QString>
#include <QStringList>

#include <vector>

namespace medien {

// A list of names, each with its medium number, sorted (without regard to
// case, duplicates kept) while `sortiert` is on.
class MediumListe {
public:
    struct Eintrag {
        QString name;
        int nummer = 0;
    };
    bool sortiert = false;

    void Clear() { eintraege_.clear(); }
    // Sorted: at its place, after equal names; otherwise at the end.
    void Add(const QString& name, int nummer);
    void Insert(int index, const QString& name, int nummer);
    void EntferneNummer(int nummer);
    int Count() const { return int(eintraege_.size()); }
    const Eintrag& operator[](int i) const { return eintraege_[std::size_t(i)]; }
    QStringList Namen() const;
    // Index of the first entry with this number, or -1.
    int IndexVonNummer(int nummer) const;

private:
    std::vector<Eintrag> eintraege_;
};

// Medium names: entry j is medium number 400 + j (empty: no name).
extern QStringList Mediennamen;
// The list behind the position's medium combo.
extern MediumListe Mediumliste;
// The recently used medium numbers, newest first, each followed by a comma.
extern QString MedLastUsed;

inline constexpr int kLetzteMedienHoechstens = 46;
inline constexpr int kKeinMediumNummer = 89000; // "...": opens the media window

// Medium names of old position files (index 3 to 49 with a German name)
// and the current numbers: the 46 media Aceton .. Xylol alphabetically,
// then water, steam and air.
struct AlterMediumName {
    const char* name;
    int nummer;
};
extern const AlterMediumName kAlteMediumNamen[49];

// The number of an old medium name (trimmed, compared without regard to
// case); false when the table has no such name.
bool MediumIdOfOldName(const QString& name, int& nummer);

// The default of MedLastUsed: the first 46 numbers of the old-name table in
// reverse order, each followed by a comma.
QString StandardLetzteMedien();

// Loads the medium names of the language and rebuilds Mediumliste: the
// library media, the recently used media and the user media sorted, then
// water, steam and air on top and "..." last. A failure shows
// "Mediumdatabase Error (mednames)" and leaves the lists as far as they got.
void LoadMediumNames(const QString& code);

// Puts a medium (3 to 19999) first in MedLastUsed (at most 46 numbers) and
// stores it in the settings; a medium not yet listed is also inserted into
// Mediumliste before its last entry.
void RememberMediumUsed(int nummer, const QString& name);

// The name to show for a medium stored with this number and name.
QString MediumDisplayName(int nummer, const QString& name);

// 1 to 15: the position of the code's first two letters (without regard to
// case) in the language-code table `codes`; -1 when absent.
int LanguageIndexOfCode(const QString& code, const QStringList& codes);

// Water, steam and air (SprachTexte 532 to 534) at positions 0 to 2 with the
// numbers 0 to 2.
void AddBasicMedia(MediumListe& liste);

} // namespace medien
