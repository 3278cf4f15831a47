#pragma once
// The code lists: selection lists whose entries are stored by identifier
// and shown in the user's language. Table NIdents of the reference database
// holds one row per list (its number, its name, the identifiers, the
// protocol texts used by the project-table exports, the declared number of
// entries); the display texts come from the language file.
//
// NIdents columns by position: 0 TextIndex (list number), 1 ListName (a
// comma list whose first item is the name), 2 Identifier (comma list),
// 3 protab (comma list), 4 dll (not read), 5 Anzahl (declared number of
// entries). Rows come in ascending TextIndex from 1 without gaps, below 100.
// List 0 is built in (identifiers "0" to "64"); list 2 is the medium list,
// which the language loader binds to the medium names.

#include <QString>
#include <QStringList>

#include <vector>

namespace fields {

inline constexpr int kCodelistenMax = 100;

// The lists the program names. The number of each is fixed by its row in
// NIdents; the project-table export and the DN/PN list queries use some by
// number.
inline constexpr int kListeISO = 1;       // pipe insulation
inline constexpr int kListeMEDIUM = 2;    // media (bound to the medium names)
inline constexpr int kListeBAUFV = 3;     // valve kinds, index = design index 0..10
inline constexpr int kListeBAUFA = 4;     // actuator kinds
inline constexpr int kListeDRENTL = 5;    // pressure balancing
inline constexpr int kListeDICHTK = 6;    // seat sealing (protab SEALING)
inline constexpr int kListeLECKKL = 7;    // leakage class
inline constexpr int kListeFLR = 8;       // flow direction (protab FLOW_DIR)
inline constexpr int kListeKL = 9;        // characteristic (protab CHARACTER)
inline constexpr int kListeATYP = 10;     // actuator types
inline constexpr int kListeOTEIL = 11;    // bonnet (protab BONNET)
inline constexpr int kListeSICHST = 12;   // fail-safe action (protab FAIL_S_P)
inline constexpr int kListeST = 13;       // noise reduction (protab NOIS_RED)
inline constexpr int kListeSTOPFB = 14;   // packing (protab PACKING)
inline constexpr int kListeWERKS = 15;    // body materials
inline constexpr int kListeVTYP = 16;     // valve types: "t" + identifier flag columns of NDNTyp, NPNTyp
inline constexpr int kListeKLTYP = 17;    // butterfly types
inline constexpr int kListeLAGER = 18;    // butterfly bearing
inline constexpr int kListeFLANSCH = 19;  // flange connection of rotary valves
inline constexpr int kListeTRIMW = 20;    // seat and plug materials of rotary plug valves
inline constexpr int kListeRTYP = 21;     // pipe type
inline constexpr int kListeZUSTAND = 22;  // state of matter
inline constexpr int kListeEINHEIT = 23;  // unit system
inline constexpr int kListeSTROEMUNG = 24;// flow state codes 0 to 10

// Names by which code looks lists up.
namespace Codeliste {
inline constexpr const char* ATYP = "ATYP";
inline constexpr const char* BAUFA = "BAUFA";
inline constexpr const char* BAUFV = "BAUFV";
inline constexpr const char* DICHTK = "DICHTK";
inline constexpr const char* DRENTL = "DRENTL";
inline constexpr const char* FLR = "FLR";
inline constexpr const char* KL = "KL";
inline constexpr const char* LECKKL = "LECKKL";
inline constexpr const char* OTEIL = "OTEIL";
inline constexpr const char* SICHST = "SICHST";
inline constexpr const char* ST = "ST";
inline constexpr const char* STOPFB = "STOPFB";
inline constexpr const char* WERKS = "WERKS";
} // namespace Codeliste

struct TCodelisten {
    QStringList Namen;                  // by list number; entry 0 is empty
    std::vector<int> Anzahl;            // declared number of entries, by list number
    std::vector<QStringList> Texte;     // display texts (language loader)
    std::vector<QStringList> Kennungen; // identifiers
    std::vector<QStringList> Protokoll; // protocol texts

    // The number of the named list (names compare without regard to case),
    // -1 when there is none.
    int Nummer(const QString& name) const;
};

extern TCodelisten Codelisten;

// Loads table NIdents into Codelisten. A row out of order (a TextIndex
// that is not the next number, or 100 and above) or an unreadable
// TextIndex ends the reading of rows; the first is shown as an error. A
// database error is reported (DAOFehlerMelden); the lists keep what was
// read. List 0 is built in either way.
void NIdentsLaden();

// Clears `strings` and fills it with the display texts of the named list,
// first padding them with "??" to the declared number of entries. Unknown
// name: an error message (message entries 129, 130, 131, the name, the
// language code, 133), `strings` stays empty.
void FillCodeListTexts(const QString& name, QStringList& strings);

// Identifier to display text: the text at the identifier's position, the
// identifier in parentheses when the list has no text there, empty when
// the list has no such identifier or the list is unknown (then with the
// message of FillCodeListTexts).
void TextOfCode(const QString& listName, const QString& code, QString& text);
// Display text to identifier, the mirror image (its unknown-list message
// ends with message entry 134).
void CodeOfText(const QString& listName, const QString& text, QString& code);

// The same for lists kept in tables of the reference database (columns
// TEXT and a code column): the text or code enters the query as an SQL
// string literal with its single quotes doubled. Empty input or no row
// gives an empty result.
void SqlCodeOfText(const QString& table, const QString& column, const QString& text, QString& value);
void SqlTextOfCode(const QString& table, const QString& column, const QString& code, QString& text);

// A comma text as the program's string lists read one: items separated by
// commas or blanks, an item in double quotes may hold both ("" inside is one
// quote); a comma at the very end adds an empty item; a NUL ends the text.
// KommaText writes one
// that reads back the same (an item quoted when it is empty or holds a
// blank, comma or quote).
QStringList KommaListe(const QString& text);
QString KommaText(const QStringList& eintraege);

// Sort three parallel lists by list A, by its numeric value (ParseFloatText)
// or as text (with regard to case); equal keys keep their order. Lists B
// and C must be at least as long as A; on any failure an error message
// (entries 536-538, or 539-541) and the lists stay as they were.
void SortParallelListsNumeric(QStringList& a, QStringList& b, QStringList& c);
void SortParallelListsAlpha(QStringList& a, QStringList& b, QStringList& c);

} // namespace fields
