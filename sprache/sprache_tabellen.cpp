#include "sprache/sprache_tabellen.h"

#include "sprache/sprache.h"
#include "sprache/sprache_listen.h"

#include "platform/dialogs.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace sprache {

// Written together with the language files in use: it places every message
// on one line of its own with its continuation entries empty, and lands each
// text group on the lines the program reads by number.
const std::string_view LeseZiffern =
    "00102121202160212120212120206002000202000202021200"
    "00101010105120202020202020201010101000201010212121"
    "20000000000000000000000000000000000000202020200000"
    "20202020202000202020212000000000000000000000000000"
    "00000000000000000000000001100000000000000000000000"
    "00000000000000000000000000000000000000000000000000"
    "00000000000000000000000001100000000000232210000212"
    "22222222333011041222112112222224223300222223100122"
    "43222232220031012010042431122222222322333242133322"
    "25321322310333342222311433522215003211733333222202"
    "12104435446010022137143363225401000000000000000000"
    "00000000000000000000000000000000100000000000000000"
    "00000000000000013031600001100101110001000000000000"
    "00000000000000100000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000110000"
    "00000000112101100100101000000000000000010001000001"
    "00021010101000010100000000000000002000010010010001"
    "12111000000000000000101111010101010101010000100000"
    "00000111111041111111111111111111111110000000000040"
    ;

namespace {

// The English fall-back file is there and readable but is no language file
// of this version (no version line, or another version's).
class UngueltigeFallbackDatei : public SprachDateiFehler {
public:
    explicit UngueltigeFallbackDatei(QString sprachname)
        : SprachDateiFehler("invalid fall-back language file"), name(std::move(sprachname))
    {
    }
    QString name; // its second line, the language name
};

const QString kLeer;

QString cut(const QString& s, int capacity)
{
    return s.left(capacity);
}

// The main window's items in the order CaptionMainForm reads their texts.
enum class HfArt {
    Eintrag, // a menu item or indicator: caption reads, then hint reads
    Knopf,   // a speed button: the hint of the item before it
    Weg,     // texts read and dropped
    Komma,   // indicator texts for comma and point
    Einheit, // indicator texts for SI and US
    Modi,    // names of the three takeover modes
    Hilfe,   // the Help menu: a backspace before its caption aligns it right
};

struct HfSchritt {
    HfArt art;
    const char* name;
    int captionLesungen;
    int hintLesungen;
    int captionText; // > 0: the caption is this text instead of a read
    int hintText;    // > 0: the hint is this text instead of a read
};

constexpr HfSchritt kHauptfenster[] = {
    {HfArt::Eintrag, "FileNewItem", 1, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton1", 0, 0, 0, 0},
    {HfArt::Eintrag, "Vorlagenauswahl1", 2, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton14", 0, 0, 0, 0},
    {HfArt::Eintrag, "FileOpenItem", 2, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton2", 0, 0, 0, 0},
    {HfArt::Eintrag, "FileSaveItem", 1, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton3", 0, 0, 0, 0},
    {HfArt::Eintrag, "FileSaveAsItem", 2, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton4", 0, 0, 0, 0},
    {HfArt::Weg, nullptr, 4, 0, 0, 0},
    {HfArt::Eintrag, "Projekterstellen1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Projektffnen1", 2, 3, 0, 0},
    {HfArt::Eintrag, "Import1", 0, 0, 1009, 1011},
    {HfArt::Eintrag, "Export1", 0, 0, 1010, 1012},
    {HfArt::Eintrag, "Seiteeinrichten1", 2, 3, 0, 0},
    {HfArt::Eintrag, "Druckvorschau1", 1, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton12", 0, 0, 0, 0},
    {HfArt::Eintrag, "FilePrintItem", 2, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton5", 0, 0, 0, 0},
    {HfArt::Eintrag, "FilePrintSetupItem", 2, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton6", 0, 0, 0, 0},
    {HfArt::Eintrag, "Schlieen1", 1, 3, 0, 0},
    {HfArt::Eintrag, "FileExitItem", 1, 3, 0, 0},
    {HfArt::Weg, nullptr, 4, 0, 0, 0},
    {HfArt::Eintrag, "Optionen1", 1, 0, 0, 0},
    {HfArt::Eintrag, "Sprach1", 1, 3, 0, 0},
    {HfArt::Komma, nullptr, 2, 0, 0, 0},
    {HfArt::Eintrag, "SIEinheiten1", 1, 3, 0, 0},
    {HfArt::Eintrag, "USEinheiten1", 1, 3, 0, 0},
    {HfArt::Einheit, nullptr, 2, 0, 0, 0},
    {HfArt::Eintrag, "Datenbernahme1", 1, 3, 0, 0},
    {HfArt::Eintrag, "uebernahmeanz", 1, 3, 0, 0},
    {HfArt::Eintrag, "vorschlgebernehmen", 1, 3, 0, 0},
    {HfArt::Eintrag, "WeitereEinstellungen1", 2, 3, 0, 0},
    {HfArt::Modi, nullptr, 3, 0, 0, 0},
    {HfArt::Eintrag, "ventantanz", 1, 2, 0, 0},
    {HfArt::Eintrag, "venfaktanz", 1, 2, 0, 0},
    {HfArt::Eintrag, "rohrdaanz", 1, 2, 0, 0},
    {HfArt::Eintrag, "meddaanz", 1, 2, 0, 0},
    {HfArt::Eintrag, "sekventanz", 1, 2, 0, 0},
    {HfArt::Weg, nullptr, 4, 0, 0, 0},
    {HfArt::Eintrag, "SicherheitsFaktor1", 2, 3, 0, 0},
    {HfArt::Eintrag, "ventilberechnen1", 1, 3, 0, 0},
    {HfArt::Knopf, "ventilberechnungss", 0, 0, 0, 0},
    {HfArt::Eintrag, "Antriebberechnen1", 1, 3, 0, 0},
    {HfArt::Knopf, "antriebberechnungss", 0, 0, 0, 0},
    {HfArt::Eintrag, "Mediumsdatenberechnen1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Rckwrtsberechnung1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Durchflu1", 1, 3, 0, 0},
    {HfArt::Eintrag, "deltap1", 1, 3, 0, 0},
    {HfArt::Eintrag, "BerechnungsStandard1", 1, 3, 0, 0},
    {HfArt::Eintrag, "KORDANStandard1", 1, 2, 0, 0},
    {HfArt::Eintrag, "VDMA2442219791", 1, 2, 0, 0},
    {HfArt::Eintrag, "VDMA2442219891", 1, 2, 0, 0},
    {HfArt::Eintrag, "DINIEC534T831", 1, 2, 0, 0},
    {HfArt::Weg, nullptr, 2, 0, 0, 0},
    {HfArt::Eintrag, "Datenbank1", 1, 3, 0, 0},
    {HfArt::Eintrag, "KORDAN1", 1, 2, 0, 0},
    {HfArt::Eintrag, "FreieEingabe1", 1, 2, 0, 0},
    {HfArt::Eintrag, "DynAntriebsauslegung1", 1, 3, 0, 0},
    {HfArt::Eintrag, "weitereKopfdaten1", 2, 3, 0, 0},
    {HfArt::Eintrag, "FlashingDaten1", 2, 3, 0, 0},
    {HfArt::Eintrag, "Grenzwerte1", 2, 3, 0, 0},
    {HfArt::Eintrag, "Diagrammenu", 1, 0, 0, 1080},
    {HfArt::Weg, nullptr, 9, 0, 0, 0},
    {HfArt::Weg, nullptr, 9, 0, 0, 0},
    {HfArt::Weg, nullptr, 9, 0, 0, 0},
    {HfArt::Weg, nullptr, 8, 0, 0, 0},
    {HfArt::Eintrag, "Projekterfassung1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Projekttabelleerstellen1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Ventildatentabelleerstellen1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Spezifikationsdateierzeugen1", 1, 3, 0, 0},
    {HfArt::Weg, nullptr, 4, 0, 0, 0},
    {HfArt::Eintrag, "Projektdrucken1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Mestellensuche1", 1, 3, 0, 0},
    {HfArt::Eintrag, "Projekttoolverzeichnis", 1, 3, 0, 0},
    {HfArt::Eintrag, "WindowTileItem", 1, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton7", 0, 0, 0, 1080},
    {HfArt::Eintrag, "WindowCascadeItem", 1, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton8", 0, 0, 0, 1079},
    // The catalog toggle: the hint the settings once gave their catalog
    // switch, read past in the order above.
    {HfArt::Knopf, "kordanACbutton", 0, 0, 0, 129},
    {HfArt::Eintrag, "WindowArrangeItem", 1, 3, 0, 0},
    {HfArt::Hilfe, "HelpMenu", 1, 0, 0, 0},
    {HfArt::Weg, nullptr, 2, 0, 0, 0},
    {HfArt::Eintrag, "Update1", 0, 3, 1140, 0},
    {HfArt::Eintrag, "HelpContentsItem", 1, 3, 0, 0},
    {HfArt::Knopf, "SpeedButton10", 0, 0, 0, 0},
    {HfArt::Eintrag, "HelpSearchItem", 1, 3, 0, 0},
    {HfArt::Eintrag, "HelpHowToUseItem", 1, 3, 0, 0},
    {HfArt::Eintrag, "HelpAboutItem", 2, 3, 0, 0},
};

// The top menus whose titles the fill order reads and drops with the runs
// between items: their caption and hint by text number, so that they follow
// the language like every other item.
struct Menuetitel {
    const char* name;
    int captionText;
    int hintText;
};

constexpr Menuetitel kMenuetitel[] = {
    {"FileMenu", 102, 103},
    {"Position1", 104, 105},
    {"WindowMenu", 106, 107},
    {"Projekt1", 135, 136},
};

// The short hints of the speed buttons (nullptr: read and dropped) and the
// menu item whose long hint a button without one of its own takes.
struct KurzHinweis {
    const char* knopf;
    const char* menue;
};

constexpr KurzHinweis kKurzHinweise[] = {
    {"SpeedButton1", nullptr},
    {"SpeedButton14", nullptr},
    {"SpeedButton2", nullptr},
    {"SpeedButton3", nullptr},
    {"SpeedButton4", nullptr},
    {"SpeedButton12", nullptr},
    {"SpeedButton5", nullptr},
    {"SpeedButton6", nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"SpeedButton10", nullptr},
    {nullptr, nullptr},
    {"ventilberechnungss", nullptr},
    {"antriebberechnungss", nullptr},
    {"meddarechs", "Mediumsdatenberechnen1"},
    {"SpeedButton13", "FlashingDaten1"},
};

} // namespace

// --- TextGruppe -------------------------------------------------------------

const QString& TextGruppe::operator[](int n) const
{
    if (n < 1 || n > size())
        return kLeer;
    return texte_[static_cast<std::size_t>(n - 1)];
}

void TextGruppe::setze(int n, const QString& text)
{
    if (n >= 1 && n <= size())
        texte_[static_cast<std::size_t>(n - 1)] = text;
}

void TextGruppe::leeren()
{
    for (QString& t : texte_)
        t.clear();
}

QString TextGruppe::verbunden(int from, int to) const
{
    QString s;
    for (int n = from; n <= to; ++n)
        s += (*this)[n];
    return s;
}

// --- SprachLeser ------------------------------------------------------------

void SprachLeser::binde(const QStringList* texte, std::string_view ziffern)
{
    texte_ = texte;
    ziffern_ = ziffern;
    zeile_ = 2;
    ausstehend_ = 0;
}

QString SprachLeser::naechster(int* zeile)
{
    if (ausstehend_ > 0) {
        --ausstehend_;
        if (zeile)
            *zeile = -1;
        return {};
    }
    const int z = zeile_++;
    if (zeile)
        *zeile = z;
    // The digit at 1-based position z + 1 is the character at index z.
    const auto i = static_cast<std::size_t>(z);
    ausstehend_ = i < ziffern_.size() ? ziffern_[i] - '0' : 0;
    if (texte_ && z >= 0 && z < texte_->size())
        return (*texte_)[z];
    return {};
}

// --- HauptfensterTexte ------------------------------------------------------

const HauptfensterEintrag* HauptfensterTexte::eintrag(const QString& objectName) const
{
    for (const auto& e : eintraege)
        if (e.objectName == objectName)
            return &e;
    return nullptr;
}

// --- SprachTabellen ---------------------------------------------------------

SprachTabellen::SprachTabellen()
    : Ersatzzeichen(QStringLiteral("\u00b0\u00b2\u00b3")),
      ErsatzzeichenDatei(QStringLiteral("\u00b0\u00b2\u00b3"))
{
}

const QString& SprachTabellen::text(int n) const
{
    if (n < 0 || n >= SprachTexte.size())
        return kLeer;
    return SprachTexte[n];
}

void SprachTabellen::PutTextIfEmpty(int n, const QString& text)
{
    while (SprachTexte.size() <= n)
        SprachTexte.append(QString());
    if (SprachTexte[n].isEmpty())
        SprachTexte[n] = text;
}

void SprachTabellen::CompleteLanguageTexts(const QString& folder, const QString& fileName)
{
    if (Uebersetzertest) {
        for (int n = 0; n <= 1200; ++n) {
            const QString mark = QStringLiteral("<TEXT%1>").arg(n);
            if (n < SprachTexte.size()) {
                if (SprachTexte[n].isEmpty())
                    SprachTexte[n] = mark;
            } else {
                SprachTexte.append(mark);
            }
        }
        return;
    }

    // The liquid pressure-ratio symbol is printed in its own notation.
    const QString xFmr = QStringLiteral("xFmr");
    if (SprachTexte.size() > 667 && !SprachTexte[292].isEmpty())
        SprachTexte[667].replace(SprachTexte[292], xFmr, Qt::CaseInsensitive);
    if (SprachTexte.size() > 292)
        SprachTexte[292] = xFmr;

    PutTextIfEmpty(1121, MarkSymbolLetter(text(670)));
    PutTextIfEmpty(1122, MarkSymbolLetter(text(785)) + QStringLiteral(" @ p1"));
    PutTextIfEmpty(1127, MarkSymbolLetter(text(785)));
    PutTextIfEmpty(1129, text(786) + QStringLiteral("p1"));
    PutTextIfEmpty(1123, MarkSymbolLetter(text(785)) + QStringLiteral(" @ p_ref"));

    if (fileName == QLatin1String(kEnglischeSprachdatei))
        return;
    const QString path = findLanguageFile(folder, QLatin1String(kEnglischeSprachdatei));
    if (path.isEmpty())
        throw SprachDateiFehler(kEnglischeSprachdatei);
    // The language switch spells the English file "TARV2e1.SPR": it is then
    // the file just read, and its lines taken into themselves change nothing.
    if (fileName.compare(QLatin1String(kEnglischeSprachdatei), Qt::CaseInsensitive) == 0
        && findLanguageFile(folder, fileName) == path)
        return;
    QStringList englisch;
    SprachDateiLaden(englisch, path);
    // A file without a valid head reads as no lines at all; taking nothing
    // from it would leave every text from line 900 on silently empty.
    if (englisch.value(0) != QLatin1String(kSprachVersion))
        throw UngueltigeFallbackDatei(englisch.value(1));
    for (int i = 900; i < englisch.size(); ++i) {
        if (i < SprachTexte.size()) {
            if (SprachTexte[i].isEmpty() && !englisch[i].isEmpty())
                SprachTexte[i] = englisch[i];
        } else {
            SprachTexte.append(englisch[i]);
        }
    }
}

void SprachTabellen::ReadCharsSection()
{
    int zeile = -1;
    const int wert = charsSectionValue(SprachTexte, &zeile);
    // A file without the section keeps the charset of the language before.
    int charset = zeile >= 0 ? wert : Charset;
    const QString naechste = zeile >= 0 ? text(zeile + 1) : QString();
    ErsatzzeichenDatei = naechste.isEmpty() ? QStringLiteral("\u00b0\u00b2\u00b3") : naechste;
    if (charset == -1)
        charset = 0;
    // The program draws Unicode text in any font; the charset only chooses
    // the code page of the language's files, so the system's ANSI code page
    // and the font charset of the platform play no part here.
    Charset = charset;
}

namespace {

// One fill of the tables: every read takes the next text of the language
// file and lands in the fill log under the step it belongs to.
struct Fuellung {
    SprachTabellen& t;
    SprachLeser leser;
    int schritt = 0;

    explicit Fuellung(SprachTabellen& tabellen) : t(tabellen)
    {
        leser.binde(&t.SprachTexte, LeseZiffern);
    }
    QString lies(const QString& ziel, int eintrag)
    {
        int zeile = -1;
        QString text = leser.naechster(&zeile);
        t.Fuellprotokoll.push_back({schritt, ziel, eintrag, zeile});
        return text;
    }
    void gruppe(TextGruppe& g, const char* name, int lesungen)
    {
        g.leeren();
        for (int i = 1; i <= lesungen; ++i)
            g.setze(i, lies(QLatin1String(name), i));
    }
    QString einzeln(const char* name, int capacity)
    {
        return cut(lies(QLatin1String(name), 0), capacity);
    }
};

// A menu entry or help entry of the main window: its caption and hint are
// read line by line unless a numbered text stands in for them.
HauptfensterEintrag liesHfEintrag(Fuellung& f, const HfSchritt& s, const QString& name)
{
    HauptfensterEintrag e;
    e.objectName = name;
    for (int i = 1; i <= s.captionLesungen; ++i)
        e.caption += f.lies(name, i);
    if (s.captionText > 0)
        e.caption = f.t.text(s.captionText);
    if (s.art == HfArt::Hilfe)
        e.caption.prepend(QChar('\b'));
    for (int i = 1; i <= s.hintLesungen; ++i)
        e.hint += f.lies(name + QStringLiteral(".Hint"), i);
    if (s.hintText > 0)
        e.hint = f.t.text(s.hintText);
    return e;
}

// Step 2, CaptionMainForm: the main window's items in reading order, then the
// menu titles, which take their texts by number.
void fuelleHauptfenster(Fuellung& f)
{
    HauptfensterTexte& hf = f.t.Hauptfenster;
    hf.eintraege.clear();
    QString letzterHint;
    int wegNr = 0;
    for (const HfSchritt& s : kHauptfenster) {
        const QString name = s.name ? QString::fromLatin1(s.name) : QString();
        switch (s.art) {
        case HfArt::Eintrag:
        case HfArt::Hilfe: {
            HauptfensterEintrag e = liesHfEintrag(f, s, name);
            letzterHint = e.hint;
            hf.eintraege.push_back(e);
            break;
        }
        case HfArt::Knopf: {
            HauptfensterEintrag e;
            e.objectName = name;
            e.hint = s.hintText > 0 ? f.t.text(s.hintText) : letzterHint;
            hf.eintraege.push_back(e);
            break;
        }
        case HfArt::Weg: {
            const QString ziel = QStringLiteral("(dropped %1)").arg(++wegNr);
            for (int i = 1; i <= s.captionLesungen; ++i)
                f.lies(ziel, i);
            break;
        }
        case HfArt::Komma:
            hf.kommaText = cut(f.lies(QStringLiteral("dezimalanz"), 1), 23);
            hf.punktText = cut(f.lies(QStringLiteral("dezimalanz"), 2), 23);
            break;
        case HfArt::Einheit:
            hf.siText = cut(f.lies(QStringLiteral("einheitanz"), 1), 23);
            hf.usText = cut(f.lies(QStringLiteral("einheitanz"), 2), 23);
            break;
        case HfArt::Modi:
            for (int i = 0; i < 3; ++i)
                hf.uebernahmeModi[static_cast<std::size_t>(i)] = f.lies(QStringLiteral("Uebernahmemodi"), i + 1);
            break;
        }
    }

    for (const Menuetitel& m : kMenuetitel)
        hf.eintraege.push_back({QString::fromLatin1(m.name), f.t.text(m.captionText), f.t.text(m.hintText)});
}

// Step 3: the short hints of the speed buttons go in front of their long
// hints; a button the main window has no entry for borrows its menu's hint.
void fuelleKurzHinweise(Fuellung& f)
{
    HauptfensterTexte& hf = f.t.Hauptfenster;
    for (const KurzHinweis& k : kKurzHinweise) {
        const QString kurz = f.lies(k.knopf ? QString::fromLatin1(k.knopf) + QStringLiteral(".Kurz")
                                            : QStringLiteral("(dropped short hint)"),
                                    0);
        if (!k.knopf)
            continue;
        const QString name = QString::fromLatin1(k.knopf);
        auto it = std::find_if(hf.eintraege.begin(), hf.eintraege.end(),
                               [&](const HauptfensterEintrag& e) { return e.objectName == name; });
        if (it == hf.eintraege.end()) {
            HauptfensterEintrag e;
            e.objectName = name;
            if (const HauptfensterEintrag* m = hf.eintrag(QString::fromLatin1(k.menue)))
                e.hint = m->hint;
            hf.eintraege.push_back(e);
            it = std::prev(hf.eintraege.end());
        }
        it->hint = kurz + QLatin1Char('|') + it->hint;
    }
}

// Steps 4 to 33: the single texts, the numbered groups and the dialog
// buttons, with the sections this version no longer uses read and dropped.
void fuelleTexte(Fuellung& f)
{
    SprachTabellen& t = f.t;
    f.schritt = 4;
    t.GespeichertText = f.einzeln("GespeichertText", 23);
    t.UngespeichertText = f.einzeln("UngespeichertText", 23);
    f.schritt = 5;
    t.OKText = f.einzeln("OKText", 85);
    t.AbbrechenText = f.einzeln("AbbrechenText", 85);
    t.HilfeText = f.einzeln("HilfeText", 85);
    f.schritt = 6;
    f.gruppe(t.PositionsfensterTexte, "PositionsfensterTexte", 14);
    f.schritt = 7;
    f.gruppe(t.DatenblattTexte, "DatenblattTexte", 67);
    f.schritt = 8;
    f.gruppe(t.ErgebnisTexte, "ErgebnisTexte", 49);
    f.schritt = 9;
    f.gruppe(t.StatusTexte, "StatusTexte", 6);
    f.schritt = 10;
    f.gruppe(t.SeiteneinrichtungTexte, "SeiteneinrichtungTexte", 8);
    f.schritt = 11;
    t.SprachFolgeText = f.lies(QStringLiteral("SprachFolgeText"), 0);
    f.schritt = 12;
    t.KatalogHerstellerText = f.einzeln("KatalogHerstellerText", 85);
    t.KatalogFreiText = f.einzeln("KatalogFreiText", 85);
    f.schritt = 13;
    f.gruppe(t.MeldungsTexte, "MeldungsTexte", 599);
    f.schritt = 14;
    f.gruppe(t.SicherheitsfaktorTexte, "SicherheitsfaktorTexte", 3);
    f.schritt = 15;
    f.gruppe(t.AuswahlTexte, "AuswahlTexte", 40);
    f.schritt = 16;
    f.gruppe(t.VerzeichnisTexte, "VerzeichnisTexte", 14);
    f.schritt = 17;
    f.gruppe(t.InfoTexte, "InfoTexte", 8);
    f.schritt = 18;
    f.gruppe(t.DruckDialogTexte, "DruckDialogTexte", 63);
    f.schritt = 19;
    f.gruppe(t.DruckTexte, "DruckTexte", 99);
    f.schritt = 20;
    f.gruppe(t.FlashingTexte, "FlashingTexte", 6);
    f.schritt = 21;
    f.gruppe(t.GrenzwertTexte, "GrenzwertTexte", 5);
    f.schritt = 22;
    f.gruppe(t.BlattDruckTexte, "BlattDruckTexte", 116);
    f.schritt = 23;
    f.gruppe(t.DateiTexte, "DateiTexte", 19);
    f.schritt = 24;
    f.gruppe(t.VorlagenTexte, "VorlagenTexte", 11);
    f.schritt = 25;
    t.Dialoge.warning = f.lies(QStringLiteral("Dialog.Warning"), 0);
    t.Dialoge.error = f.lies(QStringLiteral("Dialog.Error"), 0);
    t.Dialoge.information = f.lies(QStringLiteral("Dialog.Information"), 0);
    t.Dialoge.confirmation = f.lies(QStringLiteral("Dialog.Confirmation"), 0);
    f.schritt = 26;
    t.Dialoge.yes = f.lies(QStringLiteral("Dialog.Yes"), 0);
    t.Dialoge.no = f.lies(QStringLiteral("Dialog.No"), 0);
    t.Dialoge.ok = f.lies(QStringLiteral("Dialog.OK"), 0);
    t.Dialoge.cancel = f.lies(QStringLiteral("Dialog.Cancel"), 0);
    f.schritt = 27;
    t.Dialoge.help = f.lies(QStringLiteral("Dialog.Help"), 0);
    const int weg[] = {8, 7, 29};
    for (int w = 0; w < 3; ++w) {
        f.schritt = 28 + w;
        for (int i = 1; i <= weg[w]; ++i)
            f.lies(QStringLiteral("(dropped)"), i);
    }
    f.schritt = 31;
    f.gruppe(t.UebernahmeTexte, "UebernahmeTexte", 28);
    f.schritt = 32;
    f.gruppe(t.EinstellungenTexte, "EinstellungenTexte", 57);
    f.schritt = 33;
    f.gruppe(t.SuchTexte, "SuchTexte", 11);
}

} // namespace

void SprachTabellen::FillInOrder()
{
    Fuellprotokoll.clear();
    Fuellung f(*this);

    // 1: the main window's caption.
    f.schritt = 1;
    {
        const QString a = f.lies(QStringLiteral("MainForm.Caption"), 1);
        Hauptfenster.caption = a + f.lies(QStringLiteral("MainForm.Caption"), 2);
    }
    f.schritt = 2;
    fuelleHauptfenster(f);
    f.schritt = 3;
    fuelleKurzHinweise(f);
    fuelleTexte(f);
}

void SprachTabellen::BuildMessageStrings()
{
    const TextGruppe& m = MeldungsTexte;
    auto j = [&](int from, int to, int capacity) { return cut(m.verbunden(from, to), capacity); };
    Meldungstexte& s = Meldungen;
    s.SchliessenAbfrage = j(1, 3, 85);
    s.FensterNeuFehler = j(8, 10, 85);
    s.FensterSchliessen1 = j(14, 15, 85);
    s.FensterSchliessen2 = j(16, 16, 85);
    for (int c = 0; c < 3; ++c) {
        const auto i = static_cast<std::size_t>(c);
        s.NummerGeaendert[i] = j(17 + c, 17 + c, 85);
        s.VentilBerechnungFehlertext[i] = j(34 + 3 * c, 36 + 3 * c, 80);
        s.DichteFehlt[i] = j(43 + 3 * c, 45 + 3 * c, 85);
        s.GasDichteEinheit[i] = j(52 + 4 * c, 55 + 4 * c, 85);
        s.DatenUnvollstaendig[i] = j(77 + 3 * c, 79 + 3 * c, 85);
    }
    s.MeldungFalscheZahl = j(64, 64, 85);
    s.Sattdampf = j(67, 68, 85);
    s.P1KleinerP2 = j(69, 69, 85);
    s.Dampfdruck = j(70, 74, 150);
    s.MediumBerechnenFrage = j(75, 76, 85);
    s.LadeFehler = j(86, 87, 85);
    s.SicherheitsfaktorZuLang = j(88, 89, 85);
    s.SicherheitsfaktorBereich = j(90, 92, 85);
    s.VerzeichnisFehlt = j(93, 94, 85);
    s.VerzeichnisNeuFehler = j(95, 96, 85);
    s.MediumBerechnungUnvollstaendig = j(115, 119, 100);
}

bool SprachTabellen::LoadLanguageFile(const QString& folder, const QString& fileName,
                                      SprachListenZiele* listen)
{
    using platform::messageDlg;
    using platform::MsgKind;
    auto nichtGefunden = [](const QString& name) {
        messageDlg(QStringLiteral("Sprachdatei (") + name + QStringLiteral(") nicht gefunden! Language-File (")
                       + name + QStringLiteral(") not found!"),
                   MsgKind::Error, platform::mbOK, 0);
    };
    auto dateiFehler = [](const QString& name) {
        messageDlg(QStringLiteral("Error in File: ") + name + QStringLiteral("!"), MsgKind::Error,
                   platform::mbOK, 0);
    };

    auto ungueltig = [](const QString& name, const QString& sprachname) {
        messageDlg(QStringLiteral("The language file '") + name + QStringLiteral("' (") + sprachname
                       + QStringLiteral(") is not valid for version ") + QLatin1String(kProgrammVersion)
                       + QStringLiteral("!"),
                   MsgKind::Error, platform::mbOK | platform::mbHelp, 15090);
    };

    if (!Uebersetzertest)
        SprachTexte.clear();

    const QString path = findLanguageFile(folder, fileName);
    if (path.isEmpty()) {
        nichtGefunden(fileName);
        return true;
    }
    try {
        if (!Uebersetzertest)
            SprachDateiLaden(SprachTexte, path);
    } catch (const SprachDateiFehler&) {
        dateiFehler(fileName);
        return true;
    }
    try {
        CompleteLanguageTexts(folder, fileName);
    } catch (const UngueltigeFallbackDatei& e) {
        ungueltig(QLatin1String(kEnglischeSprachdatei), e.name);
        return true;
    } catch (const SprachDateiFehler&) {
        // The English file fills the texts other languages lack; without it
        // no language is complete. One that is there but unreadable is not
        // reported as missing.
        const QString englisch = QLatin1String(kEnglischeSprachdatei);
        if (findLanguageFile(folder, englisch).isEmpty())
            nichtGefunden(englisch);
        else
            dateiFehler(englisch);
        return true;
    }
    if (text(0) != QLatin1String(kSprachVersion)) {
        ungueltig(fileName, text(1));
        return true;
    }
    try {
        ReadCharsSection();
        FillInOrder();
        Dialoge.noToAll = text(902);
        Dialoge.yesToAll = text(904);
        Dialoge.unexpectedError = text(1304);
        if (fileName.contains(QLatin1String("e1")))
            SprachTexte[1023] = text(1022);
        if (listen) {
            LoadListsFromLanguage(SprachTexte, *this, *listen);
        } else if (listenZeile(SprachTexte) < 0) {
            throw std::runtime_error("no lists section");
        }
        Sprachcode = QString::fromUtf8(kSprachcodePlatzhalter);
        BuildMessageStrings();
    } catch (const std::exception&) {
        dateiFehler(fileName);
        return true;
    }
    return false;
}

} // namespace sprache
