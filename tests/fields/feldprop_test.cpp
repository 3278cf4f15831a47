/*
 * Checks the field-property rows and code lists that the reference-database loaders place in the
 * globals FeldPropListe, NieImmerListe and Codelisten against the constants in the program's own
 * headers and against the FeldProp CSV. It also covers the lookups and sorts built on those lists.
 * GebauteDb opens the shipped database and loads both tables before each test. EigeneDb builds a
 * small database so that row limits and gaps can be exercised. Both fixtures point the settings
 * store at a temporary directory, end DAO access in TearDown and then clear the settings folder. A
 * ScriptedAnswerer counts the message boxes each step requests.
 */
#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/settings.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

using namespace fields;
using platform::Variant;

namespace {

// Reads a source file under TARVIK_SOURCE_DIR. If it cannot be opened, a failure is recorded and
// the text comes back empty, so the pattern loops that scan it find nothing.
QString quelltext(const char* datei)
{
    QFile f(QStringLiteral(TARVIK_SOURCE_DIR "/") + datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
    return QString::fromUtf8(f.readAll());
}

// The built reference database, opened read-only as a second attempt would.
class GebauteDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSettingsStoreFolder(dir.filePath("config"));
        // Opening and loading must request no message box, as the count check at the end of SetUp
        // requires.
        platform::ScriptedAnswerer keineBoxen;
        DatenbankOeffnen(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"));
        ASSERT_TRUE(Referenzdatenbank);
        // FeldPropLaden and NIdentsLaden need Referenzdatenbank to be set, which the assertion
        // above ensures.
        FeldPropLaden();
        NIdentsLaden();
        ASSERT_EQ(keineBoxen.count(), 0);
    }
    void TearDown() override
    {
        ZugriffDAOEnde();
        platform::SetSettingsStoreFolder(QString());
    }
    QTemporaryDir dir;
};

// A database of its own with the two tables, for the limits.
class EigeneDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSettingsStoreFolder(dir.filePath("config"));
        auto engine = platform::CreateDefaultEngine();
        auto db = engine->CreateDatabase(dir.filePath("t.mdb"), "", platform::DAOEmptyParam);
        // The columns follow the table layout the loaders read; NIdents values are later inserted
        // positionally in this order.
        db->Execute("CREATE TABLE FeldProp (Nummer INTEGER, Schluessel TEXT(80), Name TEXT(40), Art TEXT(40), "
                    "Liste TEXT(255), ListenRef INTEGER, Beschriftung INTEGER, Namenstext INTEGER, Einheit TEXT(20), "
                    "Hinweis INTEGER, Hilfe INTEGER, Flags INTEGER)",
                    platform::DAOEmptyParam);
        db->Execute("CREATE TABLE NIdents (TextIndex INTEGER, ListName TEXT(255), Identifier MEMO, protab MEMO, "
                    "dll MEMO, Anzahl INTEGER)",
                    platform::DAOEmptyParam);
        // The 330 inserts run in one transaction.
        db->Execute("BEGIN", platform::DAOEmptyParam);
        // Writes ten rows more than the 320 the loader keeps. Row i gets key a\k<i> and Flags i,
        // and the text 'x' goes into the integer column ListenRef.
        for (int i = 0; i < 330; ++i)
            db->Execute(QStringLiteral("INSERT INTO FeldProp (Nummer, Schluessel, ListenRef, Flags) VALUES (%1, 'a\\k%1', "
                                       "'x', %1)")
                            .arg(i),
                        platform::DAOEmptyParam);
        db->Execute("COMMIT", platform::DAOEmptyParam);
        this->db = std::move(db);
        this->engine = std::move(engine);
    }
    void TearDown() override
    {
        // The database is released before its engine, and both are released before ZugriffDAOEnde.
        db.reset();
        engine.reset();
        ZugriffDAOEnde();
        platform::SetSettingsStoreFolder(QString());
    }
    void nidents(const char* werte)
    {
        // Takes one parenthesised value list, for example "(2, 'ZWEI', 'x', 'X', '', 3)".
        db->Execute(QStringLiteral("INSERT INTO NIdents VALUES %1").arg(werte), platform::DAOEmptyParam);
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::DAOLocalEngine> engine;
    std::unique_ptr<platform::DAODatabase> db;
};

} // namespace

TEST_F(GebauteDb, EveryFieldNumberTheProgramNamesHasItsRow)
{
    const QString h = quelltext("fields/feldnummern.h");
    static const QRegularExpression konstante(R"(inline constexpr int (k\w+) = (\d+);)");
    int anzahl = 0;
    for (auto it = konstante.globalMatch(h); it.hasNext();) {
        const auto m = it.next();
        const int nr = m.captured(2).toInt();
        ++anzahl;
        // Every constant must index an existing row. Number 0 is counted, but its row is not
        // checked further.
        ASSERT_LT(nr, int(FeldPropListe.size())) << m.captured(1).toStdString();
        const TFeldProp& p = FeldPropListe[size_t(nr)];
        if (nr == 0)
            continue;
        EXPECT_TRUE(p.Schluessel.contains(u'\\')) << m.captured(1).toStdString();
        EXPECT_GT(p.Beschriftung, 0) << m.captured(1).toStdString();
        // Only references from 1 to 29 are treated as code-list numbers. Larger ones, such as 1000
        // plus a unit list, are skipped here.
        if (p.Listenbezug >= 1 && p.Listenbezug <= 29) {
            EXPECT_LT(p.Listenbezug, Codelisten.Namen.size()) << m.captured(1).toStdString();
        }
    }
    // The minimum count keeps an empty or unmatched header from passing silently.
    EXPECT_GE(anzahl, 60);
    EXPECT_EQ(NieImmerListe.size(), FeldPropListe.size());
    EXPECT_TRUE(std::all_of(NieImmerListe.begin(), NieImmerListe.end(), [](TNieImmer n) { return n == nix; }));

    // a few rows whose numbers and texts the program hard-wires
    EXPECT_EQ(FeldPropListe[148].Schluessel, "valve_2\\sd;valve_2\\kd_ui");
    EXPECT_EQ(FeldPropListe[157].Schluessel.section(u';', 0, 0), "valve_2\\sd");
    EXPECT_EQ(FeldPropListe[142].Listenbezug, kListeVTYP);
    EXPECT_EQ(FeldPropListe[64].Eigenlistenquelle, "[STROEMUNG]");
    EXPECT_EQ(FeldPropListe[130].Flags, kFlagNumerisch | kFlagEinheitSpalte | kFlagNoSiAnsi);
    EXPECT_TRUE(FeldPropListe[1].Schluessel.isEmpty());
}

TEST_F(GebauteDb, EveryCodeListTheProgramNamesHasItsRow)
{
    const QString h = quelltext("fields/codelisten.h");
    static const QRegularExpression nummer(R"(inline constexpr int kListe(\w+) = (\d+);)");
    static const QRegularExpression name(R"re(inline constexpr const char\* (\w+) = "(\w+)";)re");
    int n = 0;
    // The increment runs once per match, so n counts the kListe constants.
    for (auto it = nummer.globalMatch(h); it.hasNext(); ++n) {
        const auto m = it.next();
        const int nr = m.captured(2).toInt();
        ASSERT_LT(nr, Codelisten.Namen.size()) << m.captured(1).toStdString();
        // The name after kListe must equal the name loaded for that number, for example kListeKL
        // names list "KL".
        EXPECT_EQ(Codelisten.Namen[nr], m.captured(1));
        // MEDIUM is the one list allowed to load with no entries.
        if (m.captured(1) != "MEDIUM") {
            EXPECT_GT(Codelisten.Anzahl[size_t(nr)], 0) << m.captured(1).toStdString();
        }
        // The count, codes and protocol entries of a list must have the same length.
        EXPECT_EQ(Codelisten.Anzahl[size_t(nr)], Codelisten.Kennungen[size_t(nr)].size());
        EXPECT_EQ(Codelisten.Protokoll[size_t(nr)].size(), Codelisten.Kennungen[size_t(nr)].size());
    }
    EXPECT_EQ(n, 24);
    for (auto it = name.globalMatch(h); it.hasNext();) {
        const auto m = it.next();
        EXPECT_GT(Codelisten.Nummer(m.captured(2)), 0) << m.captured(2).toStdString();
    }
    // codes the program compares against
    EXPECT_TRUE(Codelisten.Kennungen[kListeDICHTK].contains("weichd."));
    EXPECT_EQ(Codelisten.Kennungen[kListeBAUFV].size(), 11);
    EXPECT_EQ(Codelisten.Kennungen[kListeBAUFV][7], "mikro");
    EXPECT_EQ(Codelisten.Kennungen[kListeST].size(), 21);
    EXPECT_EQ(Codelisten.Kennungen[kListeLECKKL].size(), 14);
    EXPECT_EQ(Codelisten.Kennungen[0].size(), 65);
    EXPECT_EQ(Codelisten.Kennungen[0].last(), "64");
    EXPECT_EQ(Codelisten.Texte.size(), Codelisten.Kennungen.size());
}

TEST_F(GebauteDb, LookUpsInTheCodeLists)
{
    // Texts are replaced in the global lists, so the later lookups see these values.
    Codelisten.Texte[kListeKL] = {"gleichprozentig", "linear"};
    Codelisten.Texte[kListeFLR] = {"FTO-Text", "FTC-Text", "a", "b"};
    platform::ScriptedAnswerer boxen;
    QStringList texte{"alt"};
    FillCodeListTexts("kl", texte);
    EXPECT_EQ(texte, (QStringList{"gleichprozentig", "linear", "??", "??"}));
    QString t;
    // "ftc" finds the code stored as "FTC", so codes match regardless of case.
    TextOfCode("FLR", "ftc", t);
    EXPECT_EQ(t, "FTC-Text");
    TextOfCode("KL", "az", t);
    EXPECT_EQ(t, "??"); // padded above
    Codelisten.Texte[kListeKL] = {"gleichprozentig"};
    TextOfCode("KL", "lin", t);
    // A known code with no text comes back in parentheses, while an unknown code gives an empty
    // text.
    EXPECT_EQ(t, "(lin)");
    TextOfCode("KL", "gibtsnicht", t);
    EXPECT_EQ(t, "");
    QString c = "alt";
    CodeOfText("FLR", "FTC-Text", c);
    EXPECT_EQ(c, "FTC");
    CodeOfText("FLR", "unbekannt", c);
    EXPECT_EQ(c, "");
    EXPECT_EQ(boxen.count(), 0);

    // An unknown list name empties the target and requests a message. CodeOfText requests a second
    // one of kind Error, giving two in all.
    FillCodeListTexts("NICHTDA", texte);
    EXPECT_TRUE(texte.isEmpty());
    CodeOfText("NICHTDA", "x", c);
    ASSERT_EQ(boxen.count(), 2);
    EXPECT_EQ(boxen.requests()[0].text, DbMeldungsText(129) + DbMeldungsText(130) + DbMeldungsText(131) +
                                            " NICHTDA en " + DbMeldungsText(133));
    EXPECT_TRUE(boxen.requests()[1].text.endsWith(DbMeldungsText(134)));
    EXPECT_EQ(boxen.requests()[1].kind, platform::MsgKind::Error);
}

TEST(Codelisten, SortsKeepEqualKeysInOrder)
{
    platform::ScriptedAnswerer boxen;
    QStringList a{"10", "9", "9.5", "9", "abc"}, b{"zehn", "neun-1", "neunhalb", "neun-2", "null"}, c{"1", "2", "3", "4", "5"};
    SortParallelListsNumeric(a, b, c);
    // Non-numeric "abc" sorts first. The two "9" keep their order, and the parallel lists move
    // with them.
    EXPECT_EQ(a, (QStringList{"abc", "9", "9", "9.5", "10"}));
    EXPECT_EQ(b, (QStringList{"null", "neun-1", "neun-2", "neunhalb", "zehn"}));
    EXPECT_EQ(c, (QStringList{"5", "2", "4", "3", "1"}));

    QStringList x{"b", "B", "a", "b"}, y{"1", "2", "3", "4"}, z{"", "", "", ""};
    SortParallelListsAlpha(x, y, z);
    // The order is case-sensitive, so "B" comes before "a". Equal "b" keep their input order, as y
    // shows with 1 before 4.
    EXPECT_EQ(x, (QStringList{"B", "a", "b", "b"}));
    EXPECT_EQ(y, (QStringList{"2", "3", "1", "4"}));
    EXPECT_EQ(boxen.count(), 0);

    // a parallel list that is too short: message, nothing changes
    QStringList p{"2", "1"}, q{"x"}, r{"", ""};
    SortParallelListsNumeric(p, q, r);
    EXPECT_EQ(p, (QStringList{"2", "1"}));
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.requests()[0].text, DbMeldungsText(536) + DbMeldungsText(537) + DbMeldungsText(538));
    QStringList leer, l2, l3;
    // Empty lists are left alone without a message, so the count stays at 1.
    SortParallelListsAlpha(leer, l2, l3);
    EXPECT_EQ(boxen.count(), 1);
}

TEST_F(EigeneDb, TablesBeyondTheirLimitsAreCutWithAMessage)
{
    // The name is cut at its first comma. A NULL count is taken from the identifiers, which gives
    // 2 here.
    nidents("(1, 'EINS,ignoriert', 'a,b', 'A,B', '', NULL)");
    nidents("(2, 'ZWEI', 'x', 'X', '', 3)");
    nidents("(4, 'VIER', 'y', 'Y', '', 1)"); // gap: 3 is missing
    nidents("(5, 'FUENF', 'z', 'Z', '', 1)");
    platform::ScriptedAnswerer boxen;
    DatenbankOeffnen(dir.filePath("t.mdb"));
    ASSERT_TRUE(Referenzdatenbank);
    FeldPropLaden();
    // The 330 rows are cut to 320 with one message, and row 319 is the last one kept.
    EXPECT_EQ(FeldPropListe.size(), 320u);
    EXPECT_EQ(NieImmerListe.size(), 320u);
    EXPECT_EQ(FeldPropListe[319].Schluessel, "a\\k319");
    EXPECT_EQ(FeldPropListe[5].Listenbezug, 0); // unreadable number: 0
    EXPECT_EQ(FeldPropListe[5].Flags, 5);
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_TRUE(boxen.requests()[0].text.contains("more than 320 rows"));

    // Loading stops at the first gap, so lists 4 and 5 are dropped. ZWEI keeps its stated count of
    // 3 although it names only one identifier.
    NIdentsLaden();
    ASSERT_EQ(boxen.count(), 2);
    EXPECT_TRUE(boxen.requests()[1].text.contains("list number 4 where list number 3"));
    EXPECT_EQ(Codelisten.Namen, (QStringList{"", "EINS", "ZWEI"}));
    EXPECT_EQ(Codelisten.Anzahl, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Codelisten.Kennungen.size(), 3u);
    EXPECT_EQ(Codelisten.Protokoll[1], (QStringList{"A", "B"}));

    db->Execute("DELETE FROM NIdents WHERE TextIndex>2", platform::DAOEmptyParam);
    // The identifier text checks the parser: quoted fields keep their blank and comma, an empty
    // field stays empty, a leading blank is trimmed and a trailing comma adds an empty fifth
    // entry. The value 100 then makes a new gap and a third message.
    nidents("(3, 'DREI', '\"mit blank\",\"mit,komma\",, letzte,', '', '', 5)");
    nidents("(100, 'HUNDERT', 'h', '', '', 1)");
    NIdentsLaden();
    EXPECT_EQ(boxen.count(), 3);
    EXPECT_EQ(Codelisten.Kennungen[3], (QStringList{"mit blank", "mit,komma", "", "letzte", ""}));
    EXPECT_EQ(Codelisten.Namen.size(), 4);
}

// A field with a unit column takes its unit list (and the factor of its
// second unit) from its list reference; a reference that names no unit list
// of the field's quantity leaves its values unconverted.
TEST(FeldPropQuelle, UnitFieldsReferToAUnitListOfTheirQuantity)
{
    // Quantity code of the row -> the SI unit lists that may serve it.
    const std::map<QString, std::set<int>> listsOfQuantity = {
        {"p", {21, 23, 25}}, {"t", {27}}, {"a", {44}}, {"v", {32, 34}},
        {"dn", {36, 38, 40, 48}}, {"pn", {42}}, {"dichte", {9, 11, 13, 15}},
    };
    // Column 5 is the list reference, column 8 the quantity code and column 11 the flags.
    QFile file(QStringLiteral(TARVIK_SOURCE_DIR "/data/refdb/FeldProp.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines, '#' comments and the header row are skipped.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("Nummer,"))
            continue;
        const QStringList c = line.split(',');
        // At least 12 columns are required so that c[11] exists.
        ASSERT_GE(c.size(), 12) << line.toStdString();
        const int flags = c[11].toInt();
        if (!(flags & 0x8) || (flags & 0x1000) || !listsOfQuantity.count(c[8]))
            continue; // no unit column, units by state, or a list of its own (Kv/Cv)
        SCOPED_TRACE(line.toStdString());
        const int ref = c[5].toInt();
        // A unit list reference is 1000 plus the list number. For example "p" with 1023 means list
        // 23, which is in {21, 23, 25}.
        ASSERT_GE(ref, 1001);
        EXPECT_TRUE(listsOfQuantity.at(c[8]).count(ref - 1000)) << "list " << ref - 1000;
        ++checked;
    }
    // More than 15 checked rows shows that the filter above did not skip the whole table.
    EXPECT_GT(checked, 15);
}
