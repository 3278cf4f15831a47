// Loading a language: the fill order, the completion of missing texts, the
// character set, the lists and the failures, on synthetic files whose line n
// reads "T<n>".
#include "sprache_fixture.h"

#include "fields/innenteile.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include <zlib.h>

using namespace sprache;
using sprachtest::synthText;

namespace {

// Each test gets a fresh temporary folder holding a synthetic English file, which non-English
// loads need as a fallback, plus empty tables and a scripted answerer that records message
// requests.
class SprachLaden : public ::testing::Test {
protected:
    QTemporaryDir dir;
    sprache::SprachTabellen t;
    platform::ScriptedAnswerer answers;

    void SetUp() override { sprachtest::write(dir.path(), sprache::kEnglischeSprachdatei, synthText("English")); }

    // LoadLanguageFile returns false on success and true after reporting an error, so good loads
    // are asserted false.
    bool laden(const QString& name, sprache::SprachListenZiele* listen = nullptr)
    {
        return t.LoadLanguageFile(dir.path(), name, listen);
    }
    // Expected filler of line n; for example T(338) is "T338".
    QString T(int n) { return QStringLiteral("T%1").arg(n); }
};

} // namespace

// The digit table must keep its length, its range of 0 to 7 and its sum; 654 equals the total of
// the empty column in the fill table below (1 + 132 + 2 + 2 + 407 + … + 24 + 4).
TEST_F(SprachLaden, DigitStringHasTheStatedStatistics)
{
    ASSERT_EQ(sprache::LeseZiffern.size(), 950u);
    EXPECT_EQ(std::count(sprache::LeseZiffern.begin(), sprache::LeseZiffern.end(), '0'), 614);
    int sum = 0;
    for (char c : sprache::LeseZiffern) {
        ASSERT_TRUE(c >= '0' && c <= '7');
        sum += c - '0';
    }
    EXPECT_EQ(sum, 654);
    // after line 2 one, after 338 two, after 339 three, after 475 three
    EXPECT_EQ(sprache::LeseZiffern[2], '1');
    // Digit 2 at index 338 agrees with MeldungsTexte, where T338 is entry 1, entries 2 and 3 are
    // empty and T339 is entry 4.
    EXPECT_EQ(sprache::LeseZiffern[338], '2');
    EXPECT_EQ(sprache::LeseZiffern[339], '3');
    EXPECT_EQ(sprache::LeseZiffern[475], '3');
}

TEST_F(SprachLaden, FillOrderLandsEveryStepOnItsLines)
{
    sprachtest::write(dir.path(), "Tarv2de.spr", synthText("Deutsch"));
    ASSERT_FALSE(laden("Tarv2de.spr"));
    // step: first line, last line, reads, empty texts
    struct Schritt {
        int first, last, reads, empty;
    };
    const std::map<int, Schritt> tabelle{
        {1, {2, 2, 2, 1}},       {2, {3, 172, 302, 132}},  {3, {173, 189, 17, 0}},   {4, {190, 191, 2, 0}},
        {5, {192, 194, 3, 0}},   {6, {195, 208, 14, 0}},   {7, {209, 273, 67, 2}},   {8, {274, 322, 49, 0}},
        {9, {323, 326, 6, 2}},   {10, {327, 334, 8, 0}},   {11, {335, 335, 1, 0}},   {12, {336, 337, 2, 0}},
        {13, {338, 529, 599, 407}}, {14, {530, 531, 3, 1}}, {15, {532, 571, 40, 0}}, {16, {572, 584, 14, 1}},
        {17, {585, 592, 8, 0}},  {18, {593, 635, 63, 20}}, {19, {636, 732, 99, 2}},  {20, {733, 738, 6, 0}},
        {21, {739, 743, 5, 0}},  {22, {744, 834, 116, 25}}, {23, {835, 849, 19, 4}}, {24, {850, 854, 11, 6}},
        {25, {855, 858, 4, 0}},  {26, {859, 862, 4, 0}},   {27, {863, 863, 1, 0}},   {28, {864, 870, 8, 1}},
        {29, {871, 874, 7, 3}},  {30, {875, 894, 29, 9}},  {31, {895, 912, 28, 10}}, {32, {913, 945, 57, 24}},
        {33, {946, 952, 11, 4}},
    };
    std::map<int, Schritt> gelesen;
    // A read with zeile below zero is an entry filled without a line; only real lines move first
    // and last.
    for (const sprache::FuellLesung& r : t.Fuellprotokoll) {
        // A step starts with first 9999 and last -1, so its first real line sets both.
        auto [it, neu] = gelesen.try_emplace(r.schritt, Schritt{9999, -1, 0, 0});
        Schritt& s = it->second;
        ++s.reads;
        if (r.zeile < 0) {
            ++s.empty;
        } else {
            s.first = std::min(s.first, r.zeile);
            s.last = std::max(s.last, r.zeile);
        }
    }
    for (const auto& [nr, soll] : tabelle) {
        // operator[] inserts a zeroed step for a step that was never logged, so a missing step
        // fails all four checks instead of being skipped.
        const Schritt& ist = gelesen[nr];
        EXPECT_EQ(ist.first, soll.first) << "step " << nr;
        EXPECT_EQ(ist.last, soll.last) << "step " << nr;
        EXPECT_EQ(ist.reads, soll.reads) << "step " << nr;
        EXPECT_EQ(ist.empty, soll.empty) << "step " << nr;
    }
}

TEST_F(SprachLaden, TellingEntriesOfTheFill)
{
    sprachtest::write(dir.path(), "Tarv2de.spr", synthText("Deutsch"));
    ASSERT_FALSE(laden("Tarv2de.spr"));
    // The spot checks sit at group edges and next to inserted empties: message 536 still reads
    // T514, while entries 599 and 600 are empty.
    const sprache::TextGruppe& m = t.MeldungsTexte;
    EXPECT_EQ(m[1], T(338));
    EXPECT_TRUE(m[2].isEmpty());
    EXPECT_TRUE(m[3].isEmpty());
    EXPECT_EQ(m[4], T(339));
    EXPECT_EQ(m[403], T(475));
    EXPECT_EQ(m[535], T(513));
    EXPECT_EQ(m[536], T(514));
    EXPECT_TRUE(m[599].isEmpty());
    EXPECT_TRUE(m[600].isEmpty());
    EXPECT_EQ(t.SuchTexte[11], T(952));
    EXPECT_EQ(t.Hauptfenster.caption, T(2));
    EXPECT_EQ(t.PositionsfensterTexte[1], T(195));
    EXPECT_EQ(t.ErgebnisTexte[49], T(322));
    EXPECT_EQ(t.AuswahlTexte[40], T(571));
    EXPECT_EQ(t.DruckTexte[14], T(648));
    EXPECT_EQ(t.DruckTexte[68], T(701));
    EXPECT_EQ(t.BlattDruckTexte[54], T(785));
    EXPECT_EQ(t.BlattDruckTexte[101], T(821));
    EXPECT_EQ(t.DruckDialogTexte[8], T(600));
    EXPECT_EQ(t.UebernahmeTexte[24], T(912));
    EXPECT_EQ(t.OKText, T(192));
    EXPECT_EQ(t.KatalogFreiText, T(337));
    EXPECT_EQ(t.Dialoge.error, T(856));
    EXPECT_EQ(t.Dialoge.help, T(863));
    EXPECT_EQ(t.Dialoge.noToAll, T(902));
    EXPECT_EQ(t.Dialoge.yesToAll, T(904));
    // the message strings are the one line of each message
    EXPECT_EQ(t.Meldungen.SchliessenAbfrage, T(338));
    EXPECT_EQ(t.Meldungen.VentilBerechnungFehlertext[2], t.MeldungsTexte[40]);
    EXPECT_EQ(t.Meldungen.MeldungFalscheZahl, t.MeldungsTexte[64]);
    EXPECT_EQ(t.Sprachcode, QString::fromUtf8(sprache::kSprachcodePlatzhalter));
}

TEST_F(SprachLaden, MainWindowItemsAndShortHints)
{
    sprachtest::write(dir.path(), "Tarv2de.spr", synthText("Deutsch"));
    ASSERT_FALSE(laden("Tarv2de.spr"));
    const sprache::HauptfensterTexte& h = t.Hauptfenster;
    // eintrag returns null for an unknown name; this assertion guards the dereferences below.
    ASSERT_TRUE(h.eintrag("FileNewItem"));
    EXPECT_EQ(h.eintrag("FileNewItem")->caption, T(3));
    EXPECT_EQ(h.eintrag("FileNewItem")->hint, T(4));
    // A speed button's hint joins its own short text and the menu item's hint with "|": T173, then
    // "|", then T4.
    EXPECT_EQ(h.eintrag("SpeedButton1")->hint, T(173) + "|" + T(4));
    // Main-window texts also come from lines past 952, such as 1009, 1079, 1080 and 1140.
    EXPECT_EQ(h.eintrag("Import1")->caption, T(1009));
    EXPECT_EQ(h.eintrag("Export1")->hint, T(1012));
    EXPECT_EQ(h.eintrag("Diagrammenu")->hint, T(1080));
    EXPECT_EQ(h.eintrag("SpeedButton8")->hint, T(1079));
    EXPECT_EQ(h.eintrag("Update1")->caption, T(1140));
    // The help menu caption carries a leading backspace character.
    EXPECT_EQ(h.eintrag("HelpMenu")->caption, QChar('\b') + T(161));
    EXPECT_EQ(h.eintrag("Projekterfassung1")->caption, T(137));
    EXPECT_EQ(h.eintrag("Projekttoolverzeichnis")->hint, T(154));
    // Here the second part of the hint is another entry's hint rather than a fixed line, so the
    // two must agree after the load.
    EXPECT_EQ(h.eintrag("SpeedButton10")->hint, T(184) + "|" + h.eintrag("HelpContentsItem")->hint);
    EXPECT_EQ(h.eintrag("meddarechs")->hint, T(188) + "|" + h.eintrag("Mediumsdatenberechnen1")->hint);
    EXPECT_EQ(h.kommaText, T(32));
    EXPECT_EQ(h.usText, T(39));
    EXPECT_EQ(h.uebernahmeModi[2], T(50));
}

TEST_F(SprachLaden, PlainAndCompressedCopyLoadToTheSameTablesAndRoundTrip)
{
    QTemporaryDir zweiter;
    sprachtest::write(dir.path(), "Tarv2de.spr", synthText("Deutsch"));
    ASSERT_FALSE(laden("Tarv2de.spr"));
    const QStringList plain = sprachtest::abbild(t);

    QStringList raw;
    // The raw lines of the plain file are rewritten compressed under another name, and loading
    // that copy must give the same abbild.
    sprache::SprachDateiLaden(raw, dir.filePath("Tarv2de.spr"));
    sprachtest::write(dir.path(), "Tarv2dz.spr", raw, true);
    sprache::SprachTabellen aus;
    ASSERT_FALSE(aus.LoadLanguageFile(dir.path(), "Tarv2dz.spr"));
    EXPECT_EQ(sprachtest::abbild(aus), plain);

    // Writing the loaded text and loading it again changes nothing, in both forms.
    for (bool compressed : {false, true}) {
        sprachtest::write(zweiter.path(), sprache::kEnglischeSprachdatei, synthText("English"), compressed);
        sprachtest::write(zweiter.path(), "Tarv2de.spr", raw, compressed);
        sprache::SprachTabellen wieder;
        // The upper-case name must still find the file written under a mixed-case name, in both
        // forms.
        ASSERT_FALSE(wieder.LoadLanguageFile(zweiter.path(), "TARV2DE.SPR"));
        EXPECT_EQ(sprachtest::abbild(wieder), plain) << compressed;
    }
    // None of these loads may request a message.
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(SprachLaden, MissingTextsAreCompleted)
{
    QStringList de = synthText("Deutsch");
    de[785] = "Kavitationskoeffizient z";
    de[786] = "xFz";
    de[670] = "zeta";
    de[292] = "kc";
    de[667] = "Koeffizient KC und kc";
    de[1122] = "eigener Text";
    de[899].clear();
    de[950].clear();
    de[1100].clear();
    de.erase(de.begin() + 1140, de.end()); // shorter than the English file
    sprachtest::write(dir.path(), "Tarv2de.spr", de);
    ASSERT_FALSE(laden("Tarv2de.spr"));

    EXPECT_EQ(t.text(1121), "xFzeta");
    EXPECT_EQ(t.text(1122), "eigener Text"); // filled only when empty
    EXPECT_EQ(t.text(1123), "Kavitationskoeffizient xFz @ p_ref");
    EXPECT_EQ(t.text(1127), "Kavitationskoeffizient xFz");
    EXPECT_EQ(t.text(1129), "xFzp1");
    EXPECT_EQ(t.text(292), "xFmr");
    EXPECT_EQ(t.text(667), "Koeffizient xFmr und xFmr");
    // English only from line 900 on
    EXPECT_TRUE(t.text(899).isEmpty());
    EXPECT_EQ(t.text(950), T(950));
    EXPECT_EQ(t.SuchTexte[9], T(950));
    EXPECT_EQ(t.text(1100), T(1100));
    EXPECT_EQ(t.text(1150), T(1150));
    // 1202 holds the English replacement characters, because the German list was cut.
    EXPECT_EQ(t.text(1202), QStringLiteral("\u00b0\u00b2\u00b3"));
    // the German file name has no "e1": 1023 keeps its own text
    EXPECT_EQ(t.text(1023), T(1023));
}

TEST_F(SprachLaden, EnglishFileCopiesText1022Into1023)
{
    ASSERT_FALSE(laden("TARV2e1.SPR"));
    EXPECT_EQ(t.text(1122), "T785 @ p1"); // the default when the line is empty
    EXPECT_EQ(t.text(1023), T(1022));
    EXPECT_EQ(t.text(950), T(950));
}

TEST_F(SprachLaden, TranslatorTestShowsTheNumbersOfMissingTexts)
{
    t.SprachTexte = synthText("Deutsch").mid(0, 1100);
    t.SprachTexte[900].clear();
    t.Uebersetzertest = true;
    sprachtest::write(dir.path(), "Tarv2de.spr", {"3.53", "file is not read"});
    ASSERT_FALSE(laden("Tarv2de.spr"));
    EXPECT_EQ(t.text(900), "<TEXT900>");
    EXPECT_EQ(t.text(1150), "<TEXT1150>");
    EXPECT_EQ(t.text(1), "Deutsch");
    EXPECT_EQ(t.SprachTexte.size(), 1201);
}

TEST_F(SprachLaden, CharsSectionChangesAndRestoresTheUnitCharacters)
{
    sprachtest::Listen listen;
    QStringList ru = synthText("Russisch");
    // The replacement line maps position by position onto the standard characters: the degree sign
    // stays, square becomes 2 and cube becomes 3.
    ru[1201] = "[CHARS]=204";
    ru[1202] = QStringLiteral("\u00b023");
    sprachtest::write(dir.path(), "Tarv2ru.spr", ru);
    ASSERT_FALSE(laden("Tarv2ru.spr", &listen));
    EXPECT_EQ(t.Charset, 204);
    EXPECT_EQ(listen.units[0], QStringList({"m3/h", "kg/h"}));
    EXPECT_EQ(listen.units[1], QStringList({"m2", "m2/s\u00b2"})); // the first occurrence in each item
    EXPECT_EQ(listen.units[2][0], QStringLiteral("\u00b0C"));

    // Loading English with CHARS 0 resets the charset and puts the standard characters back into
    // the same lists.
    ASSERT_FALSE(laden(sprache::kEnglischeSprachdatei, &listen));
    EXPECT_EQ(t.Charset, 0);
    EXPECT_EQ(listen.units[0], QStringList({"m\u00b3/h", "kg/h"}));
    EXPECT_EQ(listen.units[1], QStringList({"m\u00b2", "m\u00b2/s\u00b2"}));
}

TEST_F(SprachLaden, CharsetPersistsWhenTheFileHasNoCharsLine)
{
    sprachtest::Listen listen;
    QStringList ru = synthText("Russisch");
    ru[1201] = "[CHARS]=204";
    ru[1202] = QStringLiteral("\u00b023");
    sprachtest::write(dir.path(), "Tarv2ru.spr", ru);
    ASSERT_FALSE(laden("Tarv2ru.spr", &listen));
    ASSERT_EQ(t.Charset, 204);

    // Without a "[CHARS]" line the charset of the previous language stays;
    // only the unit characters fall back to the standard ones.
    QStringList pl = synthText("Polnisch");
    pl[1201] = "T1201";
    pl[1202] = "T1202";
    sprachtest::write(dir.path(), "Tarv2pl.spr", pl);
    ASSERT_FALSE(laden("Tarv2pl.spr", &listen));
    EXPECT_EQ(t.Charset, 204);
    EXPECT_EQ(t.Ersatzzeichen, QStringLiteral("\u00b0\u00b2\u00b3"));
    EXPECT_EQ(listen.units[0], QStringList({"m\u00b3/h", "kg/h"}));
}

TEST_F(SprachLaden, CodeListsFieldListsAndPressureMarks)
{
    sprachtest::Listen listen;
    // Three source forms are tested: a bracketed list name resolved through codeListTexts, a bare
    // line number, and a comma list that mixes literals, line numbers and quoted items.
    listen.sources[3] = "[KL]";
    listen.sources[4] = "1055";
    listen.sources[5] = "a,1056,\"x y\"";
    QStringList de = synthText("Deutsch");
    de[971] = "bar (abs) / bar (\u00fc)";
    de[1055] = "\"erster Text\",zweiter";
    // The blanks in list 9 show that the field list trims its items while code list 9 keeps them
    // until TrimListTexts.
    de[1059] = "gleichprozentig   ,linear";
    sprachtest::write(dir.path(), "Tarv2de.spr", de);
    ASSERT_FALSE(laden("Tarv2de.spr", &listen));

    // Code list 0 is the section header line itself.
    EXPECT_EQ(listen.code[0], QStringList({"[#Lists]"}));
    EXPECT_EQ(listen.code[1], QStringList({"L1a", "L1b"}));
    EXPECT_TRUE(listen.code[2].isEmpty()); // the medium list is bound, not read
    EXPECT_TRUE(listen.mediumBound);
    EXPECT_EQ(listen.pressureRefills, 1);
    EXPECT_EQ(listen.code[5], QStringList({"erster Text", "zweiter"}));
    EXPECT_EQ(listen.fields[3], QStringList({"gleichprozentig", "linear"}));
    EXPECT_EQ(listen.fields[4], QStringList({"erster Text", "zweiter"}));
    EXPECT_EQ(listen.fields[5], QStringList({"a", "L6a,L6b", "x y"}));
    EXPECT_EQ(listen.fields[sprache::kMaterialFeldZeile].size(), 23);

    EXPECT_EQ(listen.marked[0], QStringList({"bar(abs)", "bar(\u00fc)"}));
    EXPECT_EQ(listen.marked[1], QStringList({"psi(abs)", "psi(g)"}));

    // TrimListTexts then strips the blanks from code list 9 as well.
    TrimListTexts(listen);
    EXPECT_EQ(listen.code[9], QStringList({"gleichprozentig", "linear"}));
}

TEST_F(SprachLaden, GaugeMarkReplacesBothGaugeForms)
{
    sprachtest::Listen listen;
    QStringList de = synthText("Deutsch");
    // With "(rel)" as the gauge mark, both "bar(ü)" and "psi(g)" become "(rel)", while the
    // absolute mark "(a)" leaves those texts unchanged.
    de[971] = "bar (a) / bar (rel)";
    sprachtest::write(dir.path(), "Tarv2de.spr", de);
    ASSERT_FALSE(laden("Tarv2de.spr", &listen));
    EXPECT_EQ(listen.marked[0], QStringList({"bar(a)", "bar(rel)"}));
    EXPECT_EQ(listen.marked[1], QStringList({"psi(a)", "psi(rel)"}));
}

TEST_F(SprachLaden, MaterialListDependsOnTheLanguageCode)
{
    // Both lists have 23 entries, the same count the material field row holds after a load in the
    // list test; entry 9 differs, naming 316L in German and 316Ti in English.
    const QStringList de = fields::InnenteilWerkstoffe("de");
    const QStringList en = fields::InnenteilWerkstoffe("e1");
    ASSERT_EQ(de.size(), 23);
    ASSERT_EQ(en.size(), 23);
    EXPECT_EQ(de[9], "4571 / 316L");
    EXPECT_EQ(en[9], "4571 / 316Ti");
    EXPECT_EQ(en[15], "4571 / 316Ti stell.");
    EXPECT_EQ(de.last(), "Siliziumnitrid-Keramik");
    EXPECT_EQ(en.mid(20), QStringList({"Tungsten Carbide", "Zirconia-Ceramic", "Silicon Nitride-Ceramic"}));
}

TEST_F(SprachLaden, FailuresGiveTheirMessageNotACrash)
{
    // Each case names the file, its bytes, the exact message and the help context; a nonzero help
    // context must also add the help button.
    struct Fall {
        const char* name;
        QByteArray bytes; // empty: no file
        const char* message;
        int help;
    };
    // Replacing the lists header line turns an otherwise complete file into a file error.
    QStringList ohneListen = synthText("Deutsch");
    ohneListen[sprachtest::kListen] = "Lists";
    QStringList alt = synthText("Deutsch");
    // A version other than kSprachVersion gives the version message with help context 15090.
    alt[0] = "3.40";
    QTemporaryDir tmp;
    // Writes through the library and reads the bytes back, so cases can cut or wrap real
    // compressed data.
    auto bytesOf = [&](const QStringList& l, bool compressed) {
        const QString p = sprachtest::write(tmp.path(), "x.spr", l, compressed);
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    // Found by fuzzing: a small file that inflates far beyond any language
    // file (65 MiB, the limit is 64) took memory without end.
    QByteArray riesig = QByteArray("3.53\r\nRiesig\r\n") + QByteArray(65 << 20, 'x');
    // 65 << 20 is 68,157,440 bytes, one MiB over the limit; compressed at level 9, the payload
    // becomes a small file.
    uLongf n = compressBound(uLong(riesig.size()));
    QByteArray bombe(qsizetype(n), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(bombe.data()), &n, reinterpret_cast<const Bytef*>(riesig.constData()),
                        uLong(riesig.size()), 9),
              Z_OK);
    bombe.resize(qsizetype(n));
    // The large buffer is released once it has been compressed.
    riesig = QByteArray();
    // The cases are: no file, foreign bytes, an old version, corrupt compressed data, a compressed
    // file cut to 300 bytes, a missing lists header and the oversized payload; the version message
    // for Tarv2xx carries empty parentheses.
    const Fall faelle[] = {
        {"Tarv2pl.spr", {}, "Sprachdatei (Tarv2pl.spr) nicht gefunden! Language-File (Tarv2pl.spr) not found!", 0},
        {"Tarv2xx.spr", "PK\3\4 zip, not a language file",
         "The language file 'Tarv2xx.spr' () is not valid for version 4.70!", 15090},
        {"Tarv2al.spr", bytesOf(alt, true), "The language file 'Tarv2al.spr' (Deutsch) is not valid for version 4.70!",
         15090},
        {"Tarv2zz.spr", QByteArray("WWJD\rZ\r") + QByteArray(17, '\0') + "\x78\xda garbage", "Error in File: Tarv2zz.spr!", 0},
        {"Tarv2cut.spr", bytesOf(synthText("Deutsch"), true).left(300), "Error in File: Tarv2cut.spr!", 0},
        {"Tarv2nl.spr", bytesOf(ohneListen, true), "Error in File: Tarv2nl.spr!", 0},
        {"Tarv2bb.spr", QByteArray("WWJD\rRiesig\r") + QByteArray(12, '\0') + bombe, "Error in File: Tarv2bb.spr!", 0},
    };
    for (const auto& f : faelle) {
        // Empty bytes mean no file is written, which leads to the not-found message.
        if (!f.bytes.isEmpty()) {
            QFile out(dir.filePath(f.name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(f.bytes);
        }
        // A fresh answerer for each case, so the count covers only this load.
        platform::ScriptedAnswerer a;
        EXPECT_TRUE(laden(f.name)) << f.name;
        ASSERT_EQ(a.count(), 1) << f.name;
        EXPECT_EQ(a.requests()[0].text.toStdString(), f.message);
        EXPECT_EQ(a.requests()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(a.requests()[0].helpContext, f.help);
        EXPECT_EQ(a.requests()[0].buttons & platform::mbHelp, f.help ? unsigned(platform::mbHelp) : 0u);
    }
}

TEST_F(SprachLaden, ShortFileLoadsWithEmptyTexts)
{
    // Four lines suffice: texts missing below 900 stay empty, and lines from 900 onward come from
    // the English file.
    sprachtest::write(dir.path(), "Tarv2de.spr", {"3.53", "Deutsch", "Titel", "[#Lists]"});
    ASSERT_FALSE(laden("Tarv2de.spr"));
    EXPECT_EQ(t.Hauptfenster.caption, "Titel");
    // Below line 900 the file's own (missing) texts stay empty; from 900 on
    // the English ones stand in.
    EXPECT_TRUE(t.MeldungsTexte[1].isEmpty());
    EXPECT_EQ(t.SuchTexte[11], T(952));
}

TEST_F(SprachLaden, MissingEnglishFileIsAClearError)
{
    // Without the English file, a non-English load must report the English file as the one not
    // found.
    QFile::remove(dir.filePath(sprache::kEnglischeSprachdatei));
    sprachtest::write(dir.path(), "Tarv2de.spr", synthText("Deutsch"));
    platform::ScriptedAnswerer a;
    EXPECT_TRUE(laden("Tarv2de.spr"));
    ASSERT_EQ(a.count(), 1);
    EXPECT_EQ(a.requests()[0].text,
              "Sprachdatei (Tarv2e1.spr) nicht gefunden! Language-File (Tarv2e1.spr) not found!");
    // The English file itself needs no fall-back.
    sprachtest::write(dir.path(), sprache::kEnglischeSprachdatei, synthText("English"));
    // Loading the English file itself does not need the fallback.
    EXPECT_FALSE(laden(sprache::kEnglischeSprachdatei));
}

TEST_F(SprachLaden, DamagedEnglishFileIsNotReportedAsMissing)
{
    // An English file that is present but corrupt is reported as a file error naming it, not as
    // not found, and carries no help context.
    QFile en(dir.filePath(sprache::kEnglischeSprachdatei));
    ASSERT_TRUE(en.open(QIODevice::WriteOnly | QIODevice::Truncate));
    en.write(QByteArray("WWJD\rEnglish\r") + QByteArray(11, '\0') + "\x78\xda garbage");
    en.close();
    sprachtest::write(dir.path(), "Tarv2de.spr", synthText("Deutsch"));
    platform::ScriptedAnswerer a;
    EXPECT_TRUE(laden("Tarv2de.spr"));
    ASSERT_EQ(a.count(), 1);
    EXPECT_EQ(a.requests()[0].text, "Error in File: Tarv2e1.spr!");
    EXPECT_EQ(a.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(a.requests()[0].helpContext, 0);
}
