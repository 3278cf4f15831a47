#pragma once
// The display texts of the code lists, of the field lists and of the unit
// lists that a language file gives (its "[#Lists]" section, text 971 and the
// "[CHARS]" replacement characters).
//
// The lists themselves belong to the field and unit tables; the loader
// reaches them through SprachListenZiele, which those tables implement.

#include <QString>
#include <QStringList>

#include <vector>

namespace sprache {

class SprachTabellen;

// The lists a language load fills.
class SprachListenZiele {
public:
    virtual ~SprachListenZiele() = default;

    // Code lists 0 .. codeListCount() - 1 (`Codelisten`).
    virtual int codeListCount() const = 0;
    virtual void setCodeListTexts(int list, const QStringList& texts) = 0;
    // The display texts of the named code list (FillCodeListTexts).
    virtual QStringList codeListTexts(const QString& name) = 0;
    // Refills the pressure unit lists with their built-in texts.
    virtual void fillPressureUnitLists() = 0;
    // Binds code list 2 to the medium selection list and the language's
    // medium names.
    virtual void bindMediumList() = 0;
    // The four pressure unit lists that carry the gauge and absolute marks
    // (SI and US order, each with and without the entry "delta").
    virtual std::vector<QStringList*> markedPressureUnitLists() = 0;
    // Every display-unit list (`UnitLists`).
    virtual std::vector<QStringList*> unitLists() = 0;

    // Field property rows (`TFeldProp`): own-list source and display list.
    virtual int fieldCount() const = 0;
    virtual QString fieldListSource(int row) const = 0;
    virtual void setFieldList(int row, const QStringList& texts) = 0;

    // Every code-list display list and every field display list
    // (TrimListTexts).
    virtual std::vector<QStringList*> displayLists() = 0;

    // The current user-interface language code (`TMainForm.GetSprache`).
    virtual QString languageCode() const = 0;
};

// The field row whose display list is a fixed list of trim materials.
inline constexpr int kMaterialFeldZeile = 154;

// A comma list read as the platform's string lists read one: items end at a
// comma or a blank, an item in double quotes may hold both (two double
// quotes stand for one), an empty item between two commas stays. A U+0000
// ends the text.
QStringList commaListe(const QString& text);

// LoadListsFromLanguage over the language text `texte`: fills the code lists
// from the "[#Lists]" section (list 2 excepted), rebuilds the pressure unit
// lists with the language's gauge and absolute marks from text 971, replaces
// the unit characters (ReplaceUnitCharacters, with the characters of
// `tabellen`) and fills every field list. Throws std::runtime_error when the
// text has no "[#Lists]" line.
void LoadListsFromLanguage(const QStringList& texte, SprachTabellen& tabellen,
                           SprachListenZiele& ziele);

// The index of the "[#Lists]" line, -1 when there is none.
int listenZeile(const QStringList& texte);

// FillFieldListFromLanguage: the display texts that an own-list source gives.
QStringList FillFieldListFromLanguage(const QStringList& texte, const QString& reference,
                                      SprachListenZiele& ziele);

// Replaces the unit characters of every unit list: for each of the three
// positions whose character differs, the first occurrence of the current
// character in every item becomes the new one; then the new characters are
// the current ones. Nothing happens with two characters or fewer.
void ReplaceUnitCharacters(std::vector<QStringList*> lists, QString& current, const QString& neue);

// Trailing blanks off every item of every display list.
void TrimListTexts(SprachListenZiele& ziele);

} // namespace sprache
