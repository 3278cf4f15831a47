/*
 * Tests build a language text with synthText, put it on disk in plain or compressed form with
 * write, and load it through SprachTabellen::LoadLanguageFile, optionally passing a Listen object
 * that receives the code, unit and field lists. Listen keeps every list in plain vectors and
 * records the two hook calls, so a test can read back what the loader wrote and check that
 * fillPressureUnitLists and bindMediumList ran. abbild flattens all tables of one load into a
 * single ordered list, so two loads compare with one equality check.
 */
#pragma once
// Shared pieces of the language tests: synthetic language files whose line n
// reads "T<n>", a stand-in for the code, unit and field lists, and a dump of
// every table for comparing two loads.

#include "sprache/sprache.h"
#include "sprache/sprache_listen.h"
#include "sprache/sprache_tabellen.h"

#include <QDir>
#include <QStringList>

#include <vector>

namespace sprachtest {

inline constexpr int kListen = 1050;

// A complete language text: "T<n>" on every line up to 1200 except the
// lines the loader builds, the lists section at 1050 (list i reads
// "L<i>a,L<i>b") and the character-set lines after 1200.
inline QStringList synthText(const QString& name, int listCount = 21)
{
    QStringList l;
    for (int n = 0; n <= 1202; ++n)
        l << QStringLiteral("T%1").arg(n);
    // The version line must equal kSprachVersion; the failure test shows a file starting with
    // another version is rejected.
    l[0] = QString::fromLatin1(sprache::kSprachVersion);
    l[1] = name;
    for (int n : {1121, 1122, 1123, 1127, 1129})
        l[n].clear();
    l[kListen] = QStringLiteral("[#Lists]");
    for (int i = 1; i < listCount; ++i)
        l[kListen + i] = QStringLiteral("L%1a,L%1b").arg(i);
    for (int n = kListen + listCount; n < 1079; ++n)
        l[n].clear();
    // The CHARS line gives the character set number, and the next line gives the replacement
    // characters in the standard order degree, square, cube; tests change both to swap unit
    // characters.
    l[1201] = QStringLiteral("[CHARS]=0");
    l[1202] = QStringLiteral("\u00b0\u00b2\u00b3");
    return l;
}

// Saves through SprachDateiSpeichern when compressed, otherwise through SprachDateiSpeichernText,
// and returns the full path so callers can read the bytes back.
inline QString write(const QString& folder, const QString& name, const QStringList& lines, bool compressed = false)
{
    const QString path = QDir(folder).filePath(name);
    if (compressed)
        sprache::SprachDateiSpeichern(lines, path);
    else
        sprache::SprachDateiSpeichernText(lines, path);
    return path;
}

// Code lists, unit lists and field rows as the field tables would hold them.
class Listen : public sprache::SprachListenZiele {
public:
    // 25 code lists, filled by index through setCodeListTexts; the tests expect index 2 to stay
    // empty because that list is bound rather than read.
    std::vector<QStringList> code = std::vector<QStringList>(25);
    // Unit lists holding the standard degree, square and cube characters, which a CHARS section
    // rewrites and an English load restores.
    std::vector<QStringList> units{
        {QStringLiteral("m\u00b3/h"), QStringLiteral("kg/h")},
        {QStringLiteral("m\u00b2"), QStringLiteral("m\u00b2/s\u00b2")},
        {QStringLiteral("\u00b0C"), QStringLiteral("K")},
    };
    std::vector<QStringList> marked{
        {QStringLiteral("bar(a)"), QStringLiteral("bar(\u00fc)")},
        {QStringLiteral("psi(a)"), QStringLiteral("psi(g)")},
        {QStringLiteral("bar(a)"), QStringLiteral("delta bar")},
        {QStringLiteral("psi(g)"), QStringLiteral("delta psi")},
    };
    // For each of the 160 field rows: the list source the loader parses (a bracketed list name, a
    // line number or a comma list) and the list it sets; both start empty.
    std::vector<QString> sources = std::vector<QString>(160);
    std::vector<QStringList> fields = std::vector<QStringList>(160);
    // Language code the loader reads through languageCode.
    QString sprache = QStringLiteral("e1");
    // These record the two hook calls, so tests can check that each ran.
    int pressureRefills = 0;
    bool mediumBound = false;

    int codeListCount() const override { return static_cast<int>(code.size()); }
    void setCodeListTexts(int list, const QStringList& texts) override { code[static_cast<std::size_t>(list)] = texts; }
    QStringList codeListTexts(const QString& name) override
    {
        // Only the name KL resolves, to code list 9; any other name yields an empty list.
        return name == QLatin1String("KL") ? code[9] : QStringList{};
    }
    void fillPressureUnitLists() override { ++pressureRefills; }
    void bindMediumList() override { mediumBound = true; }
    std::vector<QStringList*> markedPressureUnitLists() override { return pointers(marked); }
    std::vector<QStringList*> unitLists() override { return pointers(units); }
    int fieldCount() const override { return static_cast<int>(fields.size()); }
    QString fieldListSource(int row) const override { return sources[static_cast<std::size_t>(row)]; }
    void setFieldList(int row, const QStringList& texts) override { fields[static_cast<std::size_t>(row)] = texts; }
    // Code lists first, then the field rows, all as pointers into this object, so the caller edits
    // them in place.
    std::vector<QStringList*> displayLists() override
    {
        auto p = pointers(code);
        for (auto* f : pointers(fields))
            p.push_back(f);
        return p;
    }
    QString languageCode() const override { return sprache; }

private:
    // The pointers point into v, so they stay valid only until v is resized or destroyed.
    static std::vector<QStringList*> pointers(std::vector<QStringList>& v)
    {
        std::vector<QStringList*> p;
        for (auto& l : v)
            p.push_back(&l);
        return p;
    }
};

// Text groups are 1-based: entries 1 to size() are collected, and index 0 is never read.
inline QStringList gruppe(const sprache::TextGruppe& g)
{
    QStringList l;
    for (int n = 1; n <= g.size(); ++n)
        l << g[n];
    return l;
}

// Every table a load fills, as one list of texts.
inline QStringList abbild(const sprache::SprachTabellen& t)
{
    // Raw texts come first, then the groups in a fixed order, the single texts, the main-window
    // entries, four message strings, the character set and the replacement characters, so any
    // difference between two loads changes the list.
    QStringList a = t.SprachTexte;
    for (const sprache::TextGruppe* g :
         {&t.MeldungsTexte, &t.PositionsfensterTexte, &t.DatenblattTexte, &t.ErgebnisTexte, &t.StatusTexte,
          &t.SeiteneinrichtungTexte, &t.AuswahlTexte, &t.SicherheitsfaktorTexte, &t.VerzeichnisTexte,
          &t.InfoTexte, &t.DruckDialogTexte, &t.DruckTexte, &t.FlashingTexte, &t.GrenzwertTexte,
          &t.BlattDruckTexte, &t.DateiTexte, &t.VorlagenTexte, &t.UebernahmeTexte, &t.EinstellungenTexte,
          &t.SuchTexte})
        a += gruppe(*g);
    a << t.SprachFolgeText << t.GespeichertText << t.UngespeichertText << t.OKText << t.AbbrechenText
      << t.HilfeText << t.KatalogHerstellerText << t.KatalogFreiText << t.Hauptfenster.caption;
    for (const auto& e : t.Hauptfenster.eintraege)
        a << e.objectName << e.caption << e.hint;
    const auto& m = t.Meldungen;
    a << m.SchliessenAbfrage << m.VentilBerechnungFehlertext[0] << m.Dampfdruck << m.MediumBerechnungUnvollstaendig;
    a << QString::number(t.Charset) << t.Ersatzzeichen;
    return a;
}

} // namespace sprachtest
