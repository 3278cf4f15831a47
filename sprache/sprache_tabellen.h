#pragma once
// The text tables of the loaded language and the loader that fills them.
//
// Text n is line n of the loaded file (`SprachTexte`). Lines 2 to 952 are
// read one after the other into the window captions, the text groups and the
// message table `MeldungsTexte`; after line c the reader hands out as many
// empty texts as the digit at position c + 1 of `LeseZiffern` says, so most
// messages take one line and leave their continuation entries empty. The
// group entries and message entries count from 1.

#include "platform/dialogs.h"
#include <QString>
#include <QStringList>

#include <array>
#include <string_view>
#include <vector>

namespace sprache {

class SprachListenZiele;

// The number of empty texts the reader returns after each line: the digit at
// 1-based position c + 1 follows line c. 950 digits, 614 zeros, sum 654.
extern const std::string_view LeseZiffern;

// A text group: entries 1 to size(); entry 0 and entries beyond read empty.
class TextGruppe {
public:
    explicit TextGruppe(int size = 0) : texte_(static_cast<std::size_t>(size)) {}
    int size() const { return static_cast<int>(texte_.size()); }
    const QString& operator[](int n) const;
    void setze(int n, const QString& text);
    void leeren();
    // Entries from..to (1-based, inclusive) joined without separator.
    QString verbunden(int from, int to) const;

private:
    std::vector<QString> texte_;
};

// The sequential reader (NextLanguageText).
class SprachLeser {
public:
    // Binds the reader and sets it to line 2 with no empty texts pending.
    void binde(const QStringList* texte, std::string_view ziffern);
    // The next text; `zeile` receives the line it came from, -1 for an empty
    // text of the digit string.
    QString naechster(int* zeile = nullptr);

private:
    const QStringList* texte_ = nullptr;
    std::string_view ziffern_;
    int zeile_ = 2;
    int ausstehend_ = 0;
};

// One item of the main window with the texts the language gives it. A speed
// button's hint is "short hint|long hint" once the short hints are read.
struct HauptfensterEintrag {
    QString objectName;
    QString caption;
    QString hint;
};

// The main window's texts (CaptionMainForm and the short hints).
struct HauptfensterTexte {
    QString caption;
    std::vector<HauptfensterEintrag> eintraege;
    // Indicator texts, at most 23 characters each.
    QString kommaText, punktText, siText, usText;
    // Names of the takeover modes: never, after a message, always.
    std::array<QString, 3> uebernahmeModi;

    // The entry of the named item, or nullptr.
    const HauptfensterEintrag* eintrag(const QString& objectName) const;
};

// Titles and button captions of the message dialogs, as the dialog service
// takes them.
using DialogTexte = platform::DialogTexts;

// The message strings joined from message entries (BuildMessageStrings).
struct Meldungstexte {
    QString SchliessenAbfrage;                   // 1-3: close with unsaved windows
    QString FensterNeuFehler;                    // 8-10: new position window failed
    QString FensterSchliessen1, FensterSchliessen2; // 14-15, 16: around the window name
    std::array<QString, 3> NummerGeaendert;      // 17; 18; 19: position number changed
    std::array<QString, 3> VentilBerechnungFehlertext; // 34-36; 37-39; 40-42
    std::array<QString, 3> DichteFehlt;          // 43-45; 46-48; 49-51
    std::array<QString, 3> GasDichteEinheit;     // 52-55; 56-59; 60-63
    QString MeldungFalscheZahl;                  // 64
    QString Sattdampf;                           // 67-68
    QString P1KleinerP2;                         // 69
    QString Dampfdruck;                          // 70-74
    QString MediumBerechnenFrage;                // 75-76
    std::array<QString, 3> DatenUnvollstaendig;  // 77-79; 80-82; 83-85
    QString LadeFehler;                          // 86-87
    QString SicherheitsfaktorZuLang;             // 88-89
    QString SicherheitsfaktorBereich;            // 90-92
    QString VerzeichnisFehlt;                    // 93-94
    QString VerzeichnisNeuFehler;                // 95-96
    QString MediumBerechnungUnvollstaendig;      // 115-119
};

// One read of the fill order: the target it went to (a group's name or a
// main-window item), the entry within it (1-based, 0 for single texts) and
// the line it came from (-1 for an empty text).
struct FuellLesung {
    int schritt;
    QString ziel;
    int eintrag;
    int zeile;
};

// Everything the language gives the program; the main window owns one.
class SprachTabellen {
public:
    SprachTabellen();

    QStringList SprachTexte;
    TextGruppe MeldungsTexte{600};
    TextGruppe PositionsfensterTexte{20};
    TextGruppe DatenblattTexte{80};
    TextGruppe ErgebnisTexte{60};
    TextGruppe StatusTexte{10};
    TextGruppe SeiteneinrichtungTexte{10};
    TextGruppe AuswahlTexte{40};
    TextGruppe SicherheitsfaktorTexte{10};
    TextGruppe VerzeichnisTexte{40};
    TextGruppe InfoTexte{10};
    TextGruppe DruckDialogTexte{80};
    TextGruppe DruckTexte{150};
    TextGruppe FlashingTexte{10};
    TextGruppe GrenzwertTexte{10};
    TextGruppe BlattDruckTexte{150};
    TextGruppe DateiTexte{20};
    TextGruppe VorlagenTexte{20};
    TextGruppe UebernahmeTexte{40};
    TextGruppe EinstellungenTexte{60};
    TextGruppe SuchTexte{20};

    QString SprachFolgeText;
    QString GespeichertText, UngespeichertText;       // at most 23 characters
    QString OKText, AbbrechenText, HilfeText;         // at most 85 characters
    QString KatalogHerstellerText, KatalogFreiText;   // at most 85 characters

    HauptfensterTexte Hauptfenster;
    DialogTexte Dialoge;
    Meldungstexte Meldungen;

    // The language's character set (0: ANSI) and the current replacement
    // characters of the unit texts (degree, superscript two, superscript three).
    int Charset = 0;
    QString Ersatzzeichen;
    // The replacement characters the loaded file asks for ("[CHARS]").
    QString ErsatzzeichenDatei;
    // Set while the translation editor tests an edited language: the load
    // then takes `SprachTexte` as it stands and shows missing texts' numbers.
    bool Uebersetzertest = false;
    // The language code after a load: a placeholder that no window has been
    // labelled in; the language switch stores the real code.
    QString Sprachcode;

    // Every read of the last fill, in order.
    std::vector<FuellLesung> Fuellprotokoll;

    // Text n (empty when the table has no line n).
    const QString& text(int n) const;

    // LoadLanguageFile: loads `fileName` from `folder` (the name compared
    // without regard to case), fills every table and builds the message
    // strings; failures are reported to the user through the message-dialog
    // service. Returns true when nothing usable was loaded (Failed). `listen`
    // receives the code-list texts; without it the lists section is only
    // checked.
    bool LoadLanguageFile(const QString& folder, const QString& fileName,
                          SprachListenZiele* listen = nullptr);

    // The steps of the load, callable on their own.
    void CompleteLanguageTexts(const QString& folder, const QString& fileName);
    void ReadCharsSection();
    void FillInOrder();
    void BuildMessageStrings();

    // PutTextIfEmpty: appends empty lines until line n exists, then puts
    // `text` there when the line is empty.
    void PutTextIfEmpty(int n, const QString& text);
};

// The program version the version check names (the splash window's version
// label).
inline constexpr char kProgrammVersion[] = "4.70";

// The placeholder language code a load leaves behind.
inline constexpr char kSprachcodePlatzhalter[] = "\xc3\xb6lk\xc3\xb6l"; // UTF-8 "ölköl"

} // namespace sprache
