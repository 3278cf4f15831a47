// The database list fields against the reference database the build makes
// from data/refdb.
#include "felder_testdaten.h"

#include "fields/felder_db.h"
#include "platform/settings.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace feldtest;

namespace {

// Field numbers of the rows the fixture adds. kDN and kRohrDN are separate rows that both read DN
// lists, one keyed under valve_1 and one under pipe.
enum : int { kDN = 130, kPN = 136, kRohrDN = 41 };

// Extends FelderTest with numeric rows for DN, PN, Kvs and pipe DN, a code list of valve type
// identifiers, and a valve type field that the list queries read.
struct DbFelderTest : FelderTest {
    // Runs once per suite. The settings folder is set before the database is opened, so the open
    // reads its setting from there. The DAO engine is started, and the database opened, only if an
    // earlier suite has not done so already, so suites share one connection.
    static void SetUpTestSuite()
    {
        // The password setting is read from a store of the test's own.
        static QTemporaryDir einstellungen;
        platform::SetSettingsStoreFolder(einstellungen.path());
        if (!DAOEngine)
            ZugriffDAOStart();
        if (!Referenzdatenbank)
            DatenbankOeffnen(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"));
    }

    void SetUp() override
    {
        // ASSERT stops each test at once when the suite could not open the database, before any
        // rows are added.
        ASSERT_TRUE(Referenzdatenbank) << "reference database not built";
        FelderTest::SetUp();
        zeile(kDN, u"valve_1\\dn", 1000 + 40, 0, 30, kFlagNumerisch);
        zeile(kPN, u"valve_1\\pn", 1000 + 42, 0, 31, kFlagNumerisch);
        zeile(kKvs, u"valve_1\\kvs", 0, 0, 32, kFlagNumerisch);
        // The Kvs companion uses this list, so index 0 is Kvs and index 1 is Cv; the tests enter
        // Cv texts under index 1.
        FeldPropListe[kKvs].Eigenliste = {u"Kvs"_s, u"Cv"_s};
        zeile(kRohrDN, u"pipe\\dn1", 1000 + 40, 0, 33, kFlagNumerisch);
        // Valve type identifiers by index. Tests use index 3 (PQXA) for the lists, 12 for a plain
        // identifier, and 13 for one with a dot and a space, which VentilTypFuerListen rejects.
        Codelisten.Kennungen[kListeVTYP] = {u"PQJE"_s, u"PQJF"_s, u"PQJM"_s, u"PQXA"_s, u"PQXDD"_s, u"WG35B"_s,
                                            u"PQXE"_s, u"WG31A"_s, u"PQJC"_s, u"MXF88"_s, u"YQX"_s, u"YQXW"_s,
                                            u"WG31E"_s, u"YQ.X Pundora"_s};
        // The valve type field starts with no list index, so the lists fall back to
        // pos.Gehaeuseform until a test sets one.
        typ = new TPosFeld(spalte, kEdit);
        typ->ListenIndex = -1;
        ventil->VentilTyp = typ;
        pos.Gehaeuseform = u"durchgang"_s;
    }

    // A field of kind T with its unit companion in unit `einheit`.
    template <class T>
    T* dbFeld(int nummer, int einheit)
    {
        // Creates the field with feld<T> and attaches a TPFeldEinheit companion. Its ListenIndex
        // chooses the unit the conversions use, and tests reach it later through Begleitfeld.
        T* f = feld<T>(nummer);
        auto* e = new TPFeldEinheit(f);
        e->ListenIndex = einheit;
        return f;
    }

    // Clears the settings folder once the suite ends, so later suites no longer read from this
    // suite's temporary folder.
    static void TearDownTestSuite() { platform::SetSettingsStoreFolder(QString()); }

    // Collects the combo's item texts in order, so a whole list can be compared in one check.
    static QStringList items(const QComboBox& box)
    {
        QStringList l;
        for (int i = 0; i < box.count(); ++i)
            l << box.itemText(i);
        return l;
    }

    // Set in SetUp as ventil->VentilTyp; tests change its ListenIndex to choose the valve type the
    // queries use.
    TPosFeld* typ = nullptr;
};

// ---- Lists ----

TEST_F(DbFelderTest, SizeListOfTheValveType)
{
    typ->ListenIndex = 3; // PQXA: DN 15 to 150
    auto* dn = dbFeld<TDNFeld>(kDN, 0);
    QComboBox box;
    // Binding fills the combo from the query for the current unit and makes it editable, so a size
    // outside the list can still be typed.
    dn->StarteInitControl(&box);
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(items(box), (QStringList{u"15"_s, u"20"_s, u"25"_s, u"32"_s, u"40"_s, u"50"_s, u"65"_s, u"80"_s,
                                       u"100"_s, u"125"_s, u"150"_s}));
    // UnitChange(1) refills the same bound combo in the second unit, where the list runs in inch
    // texts from 1/2" to 6".
    dn->UnitChange(1);
    EXPECT_EQ(items(box).first(), u"1/2\""_s);
    EXPECT_EQ(items(box).last(), u"6\""_s);

    // Without a type index the valve kind decides: butterfly valves from DN 50.
    typ->ListenIndex = -1;
    pos.Gehaeuseform = u"klappe"_s;
    // UnitChange(0) refills the combo in the first unit. With no type index, the kind klappe
    // selects the range from 50 to 600.
    dn->UnitChange(0);
    EXPECT_EQ(items(box).first(), u"50"_s);
    EXPECT_EQ(items(box).last(), u"600"_s);
}

TEST_F(DbFelderTest, RatingListOfTheValveType)
{
    typ->ListenIndex = 3; // PQXA
    auto* pn = dbFeld<TPNFeld>(kPN, 0);
    QComboBox box;
    pn->StarteInitControl(&box);
    // For PQXA, unit 0 offers four PN stages, while unit 1 offers only the classes 150 and 300.
    EXPECT_EQ(items(box), (QStringList{u"10"_s, u"16"_s, u"25"_s, u"40"_s}));
    pn->UnitChange(1);
    EXPECT_EQ(items(box), (QStringList{u"150"_s, u"300"_s}));
}

TEST_F(DbFelderTest, KvsListFromTheValvesQuery)
{
    auto* kvs = dbFeld<TKvsFeld>(kKvs, 0);
    // The query is given directly instead of being built from the type, so the 31 rows and item 19
    // being 6.3 come straight from the KVSDIN table for PQXA.
    kvs->Listenabfrage = [](TPosFeld*, QString& sql) { sql = u"SELECT TEXT FROM KVSDIN WHERE Feld1=\"PQXA\""_s; };
    QComboBox box;
    kvs->StarteInitControl(&box);
    EXPECT_EQ(box.count(), 31);
    EXPECT_EQ(box.itemText(19), u"6.3"_s);
}

// A valve type that is no plain identifier never reaches the SQL text: the
// list stays empty and no database error is shown.
TEST_F(DbFelderTest, ValveTypeMustBeAPlainIdentifier)
{
    // Records every message box; the count checked at the end shows that no database error was
    // raised for the rejected kinds.
    platform::ScriptedAnswerer antworten;
    auto* dn = dbFeld<TDNFeld>(kDN, 0);
    QComboBox box;
    // Three kinds that are no plain identifier: one with SQL operators, one with a space, and an
    // empty string.
    for (const QString& kind : {u"x = TRUE) OR (1"_s, u"kla ppe"_s, QString()}) {
        pos.Gehaeuseform = kind;
        // sql is preset, so the check proves DNListe clears it rather than leaving it as it was.
        QString sql = u"old"_s;
        dn->DNListe(dn, sql);
        EXPECT_TRUE(sql.isEmpty()) << kind.toStdString();
        dn->StarteInitControl(&box);
        EXPECT_EQ(box.count(), 0);
    }
    // Index 13 holds a dot and a space, so VentilTypFuerListen returns an empty type; index 12 is
    // letters and digits only and passes as it is.
    typ->ListenIndex = 13; // "YQ.X Pundora"
    EXPECT_EQ(VentilTypFuerListen(*dn), QString());
    typ->ListenIndex = 12;
    EXPECT_EQ(VentilTypFuerListen(*dn), u"WG31E"_s);
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(DbFelderTest, TypedTextNotInTheListIsMarkedOnBinding)
{
    typ->ListenIndex = 3;
    // The PQXA list has no 33, so binding keeps the typed text as the combo's current text and
    // sets NichtInListe on the field.
    auto* dn = dbFeld<TDNFeld>(kDN, 0);
    dn->Text = u"33"_s;
    QComboBox box;
    dn->StarteInitControl(&box);
    EXPECT_EQ(box.currentText(), u"33"_s);
    EXPECT_TRUE(dn->Feldflags & feldflag::NichtInListe);
}

TEST_F(DbFelderTest, PipeSizeQuery)
{
    // The pipe DN query reads the DNSi column under companion index 0 and DNAnsi under index 1,
    // with no filter on the valve type.
    auto* rohr = dbFeld<TDNFeld>(kRohrDN, 0);
    QString sql;
    RohrDNString(rohr, sql);
    EXPECT_EQ(sql, u"SELECT DNSi FROM NDNTyp"_s);
    rohr->Begleitfeld->ListenIndex = 1;
    RohrDNString(rohr, sql);
    EXPECT_EQ(sql, u"SELECT DNAnsi FROM NDNTyp"_s);
}

// ---- Values and texts ----

TEST_F(DbFelderTest, NominalSizeBetweenTextAndValue)
{
    auto* dn = dbFeld<TDNFeld>(kDN, 1);
    struct Case {
        const char* text;
        double mm;
    };
    // Worked cases: 3" is found in the table and gives 80, a bare 3 gives 3 × 25.4 = 76.2, and 2,5
    // gives 2.5 × 25.4 = 63.5.
    const Case cases[] = {
        {"3\"", 80},        // a listed ANSI size
        {"1 1/2\"", 40},
        {"3", 76.2},        // not in the table: inch times 25.4
        {"2,5", 63.5},      // either decimal sign
        {"", 0},
    };
    for (const Case& c : cases) {
        dn->Text = QString::fromUtf8(c.text);
        dn->SetMValue();
        EXPECT_NEAR(dn->Wert, c.mm, 1e-9) << c.text;
    }
    // Back to text: 80 has a table row and gives 3". 90 has none and gives 90 / 25.4 = 3.5433 to
    // four decimals. Zero and negative values give an empty text.
    const std::pair<double, const char*> texte[] = {{80, "3\""}, {90, "3.5433"}, {0, ""}, {-5, ""}};
    for (auto [mm, text] : texte) {
        dn->Wert = mm;
        dn->WertNachText();
        EXPECT_EQ(dn->Text, QString::fromUtf8(text)) << mm;
    }
    // Under companion index 0 the value is written as it stands, so 65 gives 65.
    dn->Begleitfeld->ListenIndex = 0;
    dn->Wert = 65;
    dn->WertNachText();
    EXPECT_EQ(dn->Text, u"65"_s);
}

TEST_F(DbFelderTest, RatingBetweenClassAndPN)
{
    auto* pn = dbFeld<TPNFeld>(kPN, 1);
    // Class 300 gives PN 50 and 2500 gives 420 from the table. 400 has no row, so it gives 400 / 6
    // ≈ 66.67.
    const std::pair<const char*, double> cases[] = {{"300", 50}, {"2500", 420}, {"400", 400 / 6.0}, {"", 0}};
    for (auto [text, wert] : cases) {
        pn->Text = QString::fromLatin1(text);
        pn->SetMValue();
        EXPECT_NEAR(pn->Wert, wert, 1e-9) << text;
    }
    // 16 has no row, so it is shown as 16 × 6 = 96.
    const std::pair<double, const char*> texte[] = {{50, "300"}, {110, "600"}, {16, "96"}, {0, ""}};
    for (auto [wert, text] : texte) {
        pn->Wert = wert;
        pn->WertNachText();
        EXPECT_EQ(pn->Text, QString::fromLatin1(text)) << wert;
    }
}

// Every rated class stands for its PN both ways, Class 125 and 250 too,
// which the table lacks: their stage, not class / 6 (PN 20.83 is no stage).
TEST_F(DbFelderTest, EveryRatedClassKeepsItsStageBothWays)
{
    auto* pn = dbFeld<TPNFeld>(kPN, 1);
    const std::pair<const char*, double> stufen[] = {{"125", 10},  {"150", 20},  {"250", 25},   {"300", 50},
                                                     {"600", 110}, {"900", 150}, {"1500", 260}, {"2500", 420}};
    for (auto [klasse, wert] : stufen) {
        pn->Text = QString::fromLatin1(klasse);
        pn->SetMValue();
        EXPECT_EQ(pn->Wert, wert) << klasse;
        // The text is cleared first, so WertNachText must rebuild the class from Wert alone.
        pn->Text.clear();
        pn->WertNachText();
        EXPECT_EQ(pn->Text, QString::fromLatin1(klasse)) << wert;
    }
}

TEST_F(DbFelderTest, SwitchingPNToClassClearsTextAndValue)
{
    auto* pn = dbFeld<TPNFeld>(kPN, 0);
    pn->Text = u"40"_s;
    pn->SetMValue();
    EXPECT_EQ(pn->Wert, 40);
    // Switching a PN field to classes clears both Wert and Text rather than converting them, and
    // the companion's index follows the switch.
    pn->UnitChange(1);
    EXPECT_EQ(pn->Wert, 0);
    EXPECT_EQ(pn->Text, QString());
    EXPECT_EQ(pn->Begleitfeld->ListenIndex, 1);
}

TEST_F(DbFelderTest, FlowCoefficientBetweenCvAndKvs)
{
    auto* kvs = dbFeld<TKvsFeld>(kKvs, 1);
    // 7.3 and 7,3 both match the Cv text of the row for Kvs 6.3. 8 has no row, so it is divided by
    // 1.1560693641618498, giving about 6.92. Empty and non-numeric texts give 0.
    const std::pair<const char*, double> cases[] = {
        {"7.3", 6.3}, {"7,3", 6.3}, {"8", 8 / 1.1560693641618498}, {"", 0}, {"abc", 0}};
    for (auto [text, wert] : cases) {
        kvs->Text = QString::fromLatin1(text);
        kvs->SetMValue();
        EXPECT_NEAR(kvs->Wert, wert, 1e-12) << text;
    }
    kvs->Wert = 6.3;
    kvs->WertNachText();
    EXPECT_EQ(kvs->Text, u"7.3"_s);
    kvs->Wert = 7;
    kvs->WertNachText();
    EXPECT_EQ(kvs->Text, u"8.09"_s); // no row: 7 x 1.156...

    // Under companion index 0, Kvs is shown directly with two decimals, 7 as 7.00, and zero shows
    // as an empty text.
    kvs->Begleitfeld->ListenIndex = 0;
    kvs->Wert = 7;
    kvs->WertNachText();
    EXPECT_EQ(kvs->Text, u"7.00"_s);
    kvs->Wert = 0;
    kvs->WertNachText();
    EXPECT_EQ(kvs->Text, QString());

    // The user's decimal sign: the list text is shown with it, the SQL keeps ".".
    SetDecimalSeparator(u',');
    kvs->Wert = 6.3;
    kvs->WertNachText();
    EXPECT_EQ(kvs->Text, u"6,3"_s);
    kvs->Text = u"0,63"_s;
    kvs->SetMValue();
    // Input written with the comma separator reads back as 0.63.
    EXPECT_DOUBLE_EQ(kvs->Wert, 0.63);
}

TEST_F(DbFelderTest, StoredAsValueAndText)
{
    // dn is stored with both its text and its dn_v value, but pn only as text, so the two loads
    // take different paths.
    ini.SetText(u"[valve_1]\r\ndn=3\"\r\ndn_v=80\r\npn=300\r\n"_s);
    auto* dn = dbFeld<TDNFeld>(kDN, 1);
    auto* pn = dbFeld<TPNFeld>(kPN, 1);
    dn->LadenSelbst();
    EXPECT_EQ(dn->Wert, 80);
    EXPECT_EQ(dn->Text, u"3\""_s);
    pn->LadenSelbst(); // no value stored: taken from the text
    EXPECT_EQ(pn->Wert, 50);

    SetDecimalSeparator(u',');
    dn->Wert = 76.2;
    dn->Text = u"3"_s;
    // The ini is emptied first, so the checks show that SpeichernSelbst writes both the text and
    // the value entries itself.
    ini.SetText(QString());
    dn->SpeichernSelbst();
    EXPECT_EQ(ini.ReadString(u"valve_1"_s, u"dn_v"_s, {}), u"76,2"_s);
    EXPECT_EQ(ini.ReadString(u"valve_1"_s, u"dn"_s, {}), u"3"_s);
    dn->Wert = 0;
    // The reload parses the comma-written 76,2 in dn_v back to 76.2.
    dn->LadenSelbst();
    EXPECT_DOUBLE_EQ(dn->Wert, 76.2);
}

TEST_F(DbFelderTest, ProgramWriteAndUserInput)
{
    // Under nieNie the committed user input becomes protected, and that protection is what makes
    // the later Setz leave the value alone.
    NieImmerListe[kDN] = nieNie;
    auto* dn = dbFeld<TDNFeld>(kDN, 1);
    // A program write of 80 is shown through the table as 3".
    dn->Setz(80);
    EXPECT_EQ(dn->Text, u"3\""_s);

    QComboBox box;
    dn->StarteInitControl(&box);
    box.setEditText(u"4\""_s);
    FeldVerlassen(dn, &box, editiert); // a combo commits when its text differs
    // The typed 4" is found in the table as 100.
    EXPECT_EQ(dn->Wert, 100);
    EXPECT_TRUE(dn->Feldflags & feldflag::Geschuetzt);
    dn->Setz(150); // the user's own value stays
    EXPECT_EQ(dn->Wert, 100);
}

} // namespace
