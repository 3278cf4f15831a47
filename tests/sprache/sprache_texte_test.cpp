// The authored English and German language files: complete, loadable in
// both forms, with a text for every number the program reads, and the index
// beside them up to date.
#include "sprache_fixture.h"

#include "sprache/sprache_index.h"

#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <utility>

using namespace sprache;

namespace {

// Authored language sources in the source tree; TARVIK_SOURCE_DIR is supplied by the build.
const QString kQuellen = QStringLiteral(TARVIK_SOURCE_DIR "/data/lang");
const char* const kDateien[] = {"Tarv2e1.spr", "Tarv2de.spr"};

// Raw lines of a source file as SprachDateiLaden reads them, before any completion from the
// English file.
QStringList roh(const QString& name)
{
    QStringList l;
    sprache::SprachDateiLaden(l, QDir(kQuellen).filePath(name));
    return l;
}

// Inclusive range of line or entry numbers: both von and bis are checked.
struct Bereich {
    int von, bis;
};

// Lines the program reads by number.
const Bereich kZeilen[] = {
    {85, 86}, {135, 137}, {149, 149}, {153, 154}, {185, 185}, {200, 201}, {203, 203}, {206, 207}, {209, 209},
    {216, 216}, {240, 240}, {243, 244}, {254, 254}, {283, 284}, {292, 292}, {301, 301}, {324, 324}, {513, 514},
    {532, 537}, {590, 590}, {600, 602}, {628, 628}, {638, 638}, {648, 649}, {651, 655}, {667, 667}, {670, 670},
    {697, 697}, {701, 701}, {703, 703}, {705, 705}, {708, 708}, {785, 786}, {821, 821}, {855, 863}, {873, 873},
    {897, 904}, {906, 910}, {918, 918}, {947, 947}, {949, 950}, {954, 959}, {971, 995}, {997, 997}, {1000, 1000},
    {1002, 1003}, {1007, 1013}, {1015, 1016}, {1022, 1023}, {1028, 1033}, {1060, 1060}, {1079, 1090},
    {1092, 1118}, {1121, 1140}, {1145, 1146},
};

// The first entry of every message the program shows.
const int kMeldungen[] = {
    1,   8,   14,  16,  17,  18,  19,  25,  28,  31,  34,  37,  40,  43,  46,  49,  52,  56,  60,  64,  67,  69,
    70,  75,  77,  80,  83,  86,  88,  90,  93,  95,  106, 109, 112, 115, 130, 134, 135, 155, 157, 158, 161, 167,
    192, 201, 202, 203, 207, 209, 210, 215, 216, 218, 219, 220, 225, 228, 233, 241, 244, 250, 253, 269, 272, 275,
    279, 283, 287, 290, 300, 304, 308, 315, 318, 321, 327, 331, 334, 336, 340, 343, 346, 350, 352, 353, 357, 361,
    365, 369, 374, 377, 380, 383, 386, 394, 399, 403, 407, 413, 416, 424, 430, 431, 432, 441, 443, 471, 474, 477,
    480, 483, 484, 487, 489, 492, 494, 495, 500, 505, 509, 515, 520, 525, 532, 533, 535, 536, 537, 540, 543, 545,
    549, 557, 559, 564, 568, 572, 579, 583, 586, 589, 595,
};

// Pairs a pointer to a TextGruppe member with a name for failure messages and the entry ranges
// that must be non-empty; (a.*gruppe)[n] reads entry n.
struct GruppenEintraege {
    const sprache::TextGruppe sprache::SprachTabellen::*gruppe;
    const char* name;
    std::vector<Bereich> eintraege;
};

// Entries not listed here, such as DatenblattTexte 18 to 20, may be empty.
const GruppenEintraege kGruppen[] = {
    {&sprache::SprachTabellen::PositionsfensterTexte, "PositionsfensterTexte", {{1, 14}}},
    {&sprache::SprachTabellen::DatenblattTexte, "DatenblattTexte", {{1, 17}, {21, 67}}},
    {&sprache::SprachTabellen::ErgebnisTexte, "ErgebnisTexte", {{1, 49}}},
    {&sprache::SprachTabellen::StatusTexte, "StatusTexte", {{1, 3}}},
    {&sprache::SprachTabellen::SeiteneinrichtungTexte, "SeiteneinrichtungTexte", {{1, 8}}},
    {&sprache::SprachTabellen::SicherheitsfaktorTexte, "SicherheitsfaktorTexte", {{1, 2}}},
    {&sprache::SprachTabellen::AuswahlTexte, "AuswahlTexte", {{1, 40}}},
    {&sprache::SprachTabellen::VerzeichnisTexte, "VerzeichnisTexte", {{6, 7}}},
    {&sprache::SprachTabellen::InfoTexte, "InfoTexte", {{1, 8}}},
    {&sprache::SprachTabellen::DruckDialogTexte, "DruckDialogTexte",
     {{1, 23}, {25, 25}, {29, 30}, {34, 34}, {36, 36}, {46, 47}, {49, 49}, {51, 53}, {55, 56}, {58, 58}, {60, 60},
      {62, 63}}},
    {&sprache::SprachTabellen::DruckTexte, "DruckTexte", {{1, 2}, {4, 30}, {32, 99}}},
    {&sprache::SprachTabellen::FlashingTexte, "FlashingTexte", {{1, 6}}},
    {&sprache::SprachTabellen::GrenzwertTexte, "GrenzwertTexte", {{1, 5}}},
    {&sprache::SprachTabellen::BlattDruckTexte, "BlattDruckTexte",
     {{1, 1}, {13, 17}, {19, 19}, {21, 21}, {24, 24}, {26, 27}, {29, 29}, {31, 33}, {35, 37}, {39, 40}, {42, 58},
      {60, 63}, {65, 70}, {72, 75}, {78, 78}, {80, 81}, {83, 84}, {86, 87}, {89, 93}, {95, 96}, {98, 114}}},
    {&sprache::SprachTabellen::DateiTexte, "DateiTexte", {{1, 2}, {8, 8}, {11, 12}, {16, 18}}},
    {&sprache::SprachTabellen::VorlagenTexte, "VorlagenTexte", {{3, 3}, {10, 10}}},
    {&sprache::SprachTabellen::UebernahmeTexte, "UebernahmeTexte", {{24, 24}}},
    {&sprache::SprachTabellen::SuchTexte, "SuchTexte", {{1, 3}, {8, 11}}},
};

// Parameterized by file name, so each test runs once for every entry of kDateien.
class SprachTexte : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST(SprachTexteDateien, EveryLineTheFillReadsHasAnEnglishText)
{
    const QStringList en = roh("Tarv2e1.spr");
    ASSERT_EQ(en.value(0), QLatin1String(sprache::kSprachVersion));
    for (int n = 2; n <= 952; ++n)
        EXPECT_FALSE(en.value(n).isEmpty()) << "English line " << n << " is empty";
    // The German file may leave texts from 900 on to the English one, none below.
    const QStringList de = roh("Tarv2de.spr");
    for (int n = 2; n < 900; ++n)
        EXPECT_FALSE(de.value(n).isEmpty()) << "German line " << n << " is empty";
}

// The results grid names the nominal size's unit as the unit lists and
// every other caption do ("inch", never a translation of it).
TEST(SprachTexteDateien, TheResultsSizeCaptionsNameTheListsUnits)
{
    for (const char* datei : kDateien) {
        SCOPED_TRACE(datei);
        const QStringList l = roh(QString::fromLatin1(datei));
        EXPECT_TRUE(l.value(285).endsWith(QStringLiteral(" [mm]"))) << l.value(285).toStdString();
        EXPECT_TRUE(l.value(286).endsWith(QStringLiteral(" [inch]"))) << l.value(286).toStdString();
    }
}

TEST(SprachTexteDateien, IndexBesideTheSourcesIsUpToDate)
{
    // The comparison is exact text, so any change to either source means regenerating INDEX.md.
    QFile f(QDir(kQuellen).filePath("INDEX.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()) == sprache::buildLanguageIndex(roh("Tarv2e1.spr"), roh("Tarv2de.spr")))
        << "data/lang/INDEX.md is out of date: build the target langindex_update";
}

TEST(SprachTexteDateien, BuildShipsTheCompressedFormOfTheSources)
{
    // The built compressed files sit under spr in the binary folder; when they are absent the test
    // is skipped.
    const QString spr = QStringLiteral(TARVIK_BIN_DIR "/spr");
    if (!QFileInfo::exists(QDir(spr).filePath("Tarv2e1.spr")))
        GTEST_SKIP() << "the build target langfiles has not run";
    QTemporaryDir dir;
    for (const char* name : kDateien) {
        // Compressing the source again must give exactly the built bytes, so the compressed form
        // depends only on the lines.
        const QString eigen = sprachtest::write(dir.path(), name, roh(name), true);
        QFile a(eigen), b(QDir(spr).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        const QByteArray gebaut = b.readAll();
        EXPECT_EQ(a.readAll(), gebaut) << name;
        // Compressed files start with this fixed prefix, the same one the damaged-file cases write
        // by hand.
        EXPECT_TRUE(gebaut.startsWith("WWJD\r")) << name;
    }
}

TEST_P(SprachTexte, LoadsFromPlainAndCompressedAlikeWithEveryUsedText)
{
    // Both files are written plain into one folder and compressed into another, so the English
    // fallback exists in each form.
    const QString name = QString::fromLatin1(GetParam());
    QTemporaryDir plain, packed;
    for (const char* d : kDateien) {
        sprachtest::write(plain.path(), d, roh(d));
        sprachtest::write(packed.path(), d, roh(d), true);
    }
    platform::ScriptedAnswerer answers;
    sprachtest::Listen listenA, listenB;
    sprache::SprachTabellen a, b;
    // The plain copy loads by its upper-case name and the compressed one by the given name; both
    // must give equal tables and code lists and request no message.
    ASSERT_FALSE(a.LoadLanguageFile(plain.path(), name.toUpper(), &listenA));
    ASSERT_FALSE(b.LoadLanguageFile(packed.path(), name, &listenB));
    EXPECT_EQ(answers.count(), 0);
    EXPECT_EQ(sprachtest::abbild(a), sprachtest::abbild(b));
    EXPECT_EQ(listenA.code, listenB.code);

    // After completion, every line, message entry and group entry listed above must be non-empty.
    for (const Bereich& r : kZeilen)
        for (int n = r.von; n <= r.bis; ++n)
            EXPECT_FALSE(a.text(n).isEmpty()) << "text " << n;
    for (int n : kMeldungen)
        EXPECT_FALSE(a.MeldungsTexte[n].isEmpty()) << "message entry " << n;
    for (const auto& g : kGruppen)
        for (const Bereich& r : g.eintraege)
            for (int n = r.von; n <= r.bis; ++n)
                EXPECT_FALSE((a.*g.gruppe)[n].isEmpty()) << g.name << " " << n;
    // Message entry 599 stays empty in both languages, as it does in the synthetic fill.
    EXPECT_TRUE(a.MeldungsTexte[599].isEmpty());
    for (const QString* s : {&a.GespeichertText, &a.UngespeichertText, &a.OKText, &a.AbbrechenText,
                             &a.HilfeText, &a.SprachFolgeText, &a.KatalogHerstellerText, &a.KatalogFreiText})
        EXPECT_FALSE(s->isEmpty());
    // Each main-window entry needs at least a hint or a caption.
    for (const auto& e : a.Hauptfenster.eintraege)
        EXPECT_FALSE(e.hint.isEmpty() && e.caption.isEmpty()) << e.objectName.toStdString();

    // Every code list the section holds, list 2 excepted, has texts.
    for (std::size_t i = 0; i < listenA.code.size(); ++i)
        EXPECT_EQ(listenA.code[i].isEmpty(), i == 2) << "code list " << i;
    // The printed-sheet labels built at load.
    EXPECT_TRUE(a.text(1122).endsWith(" @ p1"));
    // These labels follow the same rules as in the synthetic tests, with "xFmr" in place of the kc
    // terms.
    EXPECT_TRUE(a.text(1129).endsWith("p1"));
    EXPECT_EQ(a.text(292), "xFmr");
    EXPECT_TRUE(a.text(667).contains("xFmr"));
    // The authored files keep the standard character set, 0.
    EXPECT_EQ(a.Charset, 0);
}

INSTANTIATE_TEST_SUITE_P(BeideSprachen, SprachTexte, ::testing::ValuesIn(kDateien));

TEST(SprachTexteDateien, SwitchingLanguageChangesTheMessages)
{
    QTemporaryDir dir;
    // Both compressed files go into one folder, so the same tables and lists can be reloaded with
    // another language.
    for (const char* d : kDateien)
        sprachtest::write(dir.path(), d, roh(d), true);
    platform::ScriptedAnswerer answers;
    sprachtest::Listen listen;
    sprache::SprachTabellen t;
    ASSERT_FALSE(t.LoadLanguageFile(dir.path(), "TARV2e1.SPR", &listen));
    const QString en = t.Meldungen.VentilBerechnungFehlertext[0];
    const QStringList enKl = listen.code[9];
    EXPECT_TRUE(en.contains("operating case 1")) << en.toStdString();
    EXPECT_EQ(listen.marked[1][1], "psi(g)");
    EXPECT_EQ(listen.marked[0][1], "bar(g)"); // English marks gauge pressure with (g)

    // The second load must overwrite the messages, code list 9 and the main-window captions rather
    // than keep the English ones.
    ASSERT_FALSE(t.LoadLanguageFile(dir.path(), "TARV2de.SPR", &listen));
    EXPECT_NE(t.Meldungen.VentilBerechnungFehlertext[0], en);
    EXPECT_TRUE(t.Meldungen.VentilBerechnungFehlertext[0].contains("Betriebsfall 1"));
    EXPECT_NE(listen.code[9], enKl);
    EXPECT_EQ(t.Hauptfenster.eintrag("FileNewItem")->caption, "&Neue Position");
    // The German material list keeps its "WN" names.
    EXPECT_TRUE(t.text(1060).startsWith("\"WN"));
    EXPECT_EQ(answers.count(), 0);
}

TEST(SprachTexteDateien, CodeListsMatchTheReferenceTable)
{
    // The display texts of code list i stand parallel to the identifiers of
    // row i of NIdents; a list of another length shows "??" or loses entries.
    QFile csv(QStringLiteral(TARVIK_SOURCE_DIR "/data/refdb/NIdents.csv"));
    // Without the CSV the test is skipped rather than failed.
    if (!csv.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no NIdents source";
    std::map<int, int> anzahl;
    // Lines are split on newline and trimmed; blank lines, comment lines and the header are
    // skipped.
    for (const QByteArray& raw : csv.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("TextIndex"))
            continue;
        QStringList cells;
        QString cell;
        bool quoted = false;
        // A quote toggles quoted mode and is dropped, and commas inside quotes stay in the cell,
        // so a,"b,c",d gives the three cells a, b,c and d.
        for (QChar c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                cells << std::exchange(cell, QString());
            else
                cell += c;
        }
        // The last cell has no trailing comma, so it is appended after the loop.
        cells << cell;
        ASSERT_GE(cells.size(), 6) << line.toStdString();
        // Column 0 is the list number and column 5 the expected item count; a repeated number
        // keeps its last row.
        anzahl[cells[0].toInt()] = cells[5].toInt();
    }
    for (const char* d : kDateien) {
        const QStringList text = roh(d);
        // listenZeile finds the lists header, which must lie past 952 so the lists do not overlap
        // the fill range.
        const int s = sprache::listenZeile(text);
        ASSERT_GE(s, 953) << d;
        for (const auto& [nr, n] : anzahl) {
            // List 2 is bound at load rather than read from the file, so its line is not checked.
            if (nr == 2)
                continue;
            EXPECT_EQ(sprache::commaListe(text.value(s + nr)).size(), n) << d << " code list " << nr;
        }
    }
}

TEST(SprachTexteDateien, FieldTextsOfTheReferenceTableExist)
{
    // Caption, name and hint text numbers and numeric own-list sources of
    // the field table are lines of the language files.
    QFile csv(QStringLiteral(TARVIK_SOURCE_DIR "/data/refdb/FeldProp.csv"));
    if (!csv.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no FeldProp source";
    std::vector<std::pair<int, int>> nummern; // field, text
    for (const QByteArray& raw : csv.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("Nummer"))
            continue;
        // The row is split on plain commas, and rows with fewer than 12 cells are skipped.
        const QStringList cells = line.split(',');
        if (cells.size() < 12)
            continue; // a key with a comma would need real CSV; none has one
        // Columns 4, 6, 7 and 9 hold text numbers; a non-numeric, zero or negative cell names no
        // line.
        for (int c : {4, 6, 7, 9}) {
            bool ok = false;
            const int n = cells[c].toInt(&ok);
            if (ok && n > 0)
                nummern.emplace_back(cells[0].toInt(), n);
        }
    }
    // An empty result means no row was parsed, so the test fails instead of passing with nothing
    // checked.
    ASSERT_FALSE(nummern.empty());
    for (const char* d : kDateien) {
        const QStringList text = roh(d);
        for (const auto& [feld, n] : nummern)
            EXPECT_FALSE(text.value(n).isEmpty()) << d << " field " << feld << " text " << n;
    }
}
