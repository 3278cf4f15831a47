#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/settings.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace fields;
using platform::ModalResult;
using platform::Variant;

namespace {

const QString kGebaut = QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb");

// A copy of the built reference database, opened as the program opens it,
// with a settings store of its own.
class ReferenzDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(kGebaut)) << "the build makes " << kGebaut.toStdString();
        platform::SetSettingsStoreFolder(dir.filePath("config"));
        pfad = dir.filePath("spr/db1.mdb");
        QDir().mkpath(dir.filePath("spr"));
        ASSERT_TRUE(QFile::copy(kGebaut, pfad));
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void TearDown() override
    {
        ZugriffDAOEnde();
        DatenModulFreigeben();
        platform::SetSettingsStoreFolder(QString());
    }

    void oeffnen()
    {
        platform::ScriptedAnswerer keineBoxen;
        DatenbankOeffnen(pfad);
        ASSERT_TRUE(Referenzdatenbank);
        ASSERT_EQ(keineBoxen.count(), 0);
    }

    void ausfuehren(const char* sql) { Referenzdatenbank->Execute(QString::fromUtf8(sql), platform::DAOEmptyParam); }

    QTemporaryDir dir;
    QString pfad;
};

} // namespace

TEST_F(ReferenzDb, OpensReadWriteReadOnlyAndThroughATemporaryCopy)
{
    // read-write: the password comes from the settings, default value
    oeffnen();
    EXPECT_TRUE(TempDatenbankDatei.isEmpty());
    ZugriffDAOEnde();

    // another program holds the file exclusively: both direct attempts fail,
    // the copy opens; it lies in the temporary folder, not in the working one
    auto engine = platform::CreateDefaultEngine();
    auto sperre = engine->OpenDatabase(pfad, Variant(true), Variant(false), Variant(";pwd=" + DatenbankPasswort()));
    {
        platform::ScriptedAnswerer boxen;
        DatenbankOeffnen(pfad);
        EXPECT_EQ(boxen.count(), 0);
    }
    ASSERT_TRUE(Referenzdatenbank);
    const QString kopie = TempDatenbankDatei;
    ASSERT_FALSE(kopie.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(kopie));
    EXPECT_EQ(QFileInfo(kopie).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QStringList namen;
    ZweiSpaltenLaden("NIdents", "TextIndex", "ListName", namen, namen);
    EXPECT_FALSE(namen.isEmpty());
    ZugriffDAOEnde();
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_TRUE(TempDatenbankDatei.isEmpty());
    sperre.reset();

    // read-only file: the second attempt opens it, read-only
    QFile::setPermissions(pfad, QFileDevice::ReadOwner);
    oeffnen();
    EXPECT_TRUE(TempDatenbankDatei.isEmpty());
    EXPECT_THROW(Referenzdatenbank->Execute("DELETE FROM NIdents", platform::DAOEmptyParam), platform::EDAOError);
}

TEST_F(ReferenzDb, MissingDatabaseAndWrongPassword)
{
    {
        platform::ScriptedAnswerer boxen;
        DatenbankOeffnen(dir.filePath("spr/fehlt.mdb"));
        ASSERT_EQ(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].text,
                  "Database missing - " + QDir::toNativeSeparators(QFileInfo(dir.filePath("spr/fehlt.mdb")).absoluteFilePath()));
        EXPECT_EQ(boxen.requests()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(boxen.requests()[0].buttons, platform::mbOK);
    }
    EXPECT_FALSE(Referenzdatenbank);
    EXPECT_TRUE(TempDatenbankDatei.isEmpty());
    // without a database the readers return quietly
    QStringList liste{"bleibt"};
    Variant wert(5);
    platform::ScriptedAnswerer still;
    SpalteLaden("SELECT * FROM NIdents", liste, 0);
    HoleEinzelwert("SELECT 1", 0, wert);
    EXPECT_EQ(liste, QStringList{"bleibt"});
    EXPECT_EQ(wert, Variant(5));
    EXPECT_EQ(still.count(), 0);
    EXPECT_THROW(RecordsetOeffnen("SELECT 1"), platform::EDAOError);

    // the password is a setting: a wrong one fails all three attempts
    platform::WriteSettingString(kPasswortAbschnitt, kPasswortSchluessel, "falsch");
    platform::ScriptedAnswerer boxen;
    DatenbankOeffnen(pfad);
    EXPECT_FALSE(Referenzdatenbank);
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_TRUE(boxen.requests()[0].text.contains("> Not a valid password."));
}

TEST_F(ReferenzDb, ErrorBoxesOneByOneAndTheAbortFlag)
{
    oeffnen();
    // an import loop that reports each row's database error and stops when
    // the report says so; the user closes the third box with the window's
    // close command
    platform::ScriptedAnswerer antworten({ModalResult::OK, ModalResult::OK, ModalResult::Close});
    int zeilen = 0;
    bool abbruch = false;
    for (; zeilen < 10 && !abbruch; ++zeilen) {
        try {
            RecordsetOeffnen("SELECT Wert FROM Fehlt");
        } catch (const platform::EDAOError&) {
            abbruch = DAOFehlerMelden();
        }
    }
    EXPECT_EQ(zeilen, 3);
    EXPECT_TRUE(abbruch);
    ASSERT_EQ(antworten.count(), 3);
    const auto& r = antworten.requests()[0];
    EXPECT_EQ(r.text, "Database access: Error\n> no such table: Fehlt");
    EXPECT_EQ(r.kind, platform::MsgKind::Error);
    EXPECT_EQ(r.buttons, platform::mbOK);
    EXPECT_EQ(r.helpContext, 0);
}

TEST_F(ReferenzDb, ReadersAndTheirNullRules)
{
    oeffnen();
    ausfuehren("CREATE TABLE Probe (Code DOUBLE, TEXT TEXT(20), Folge TEXT(5), Wert DOUBLE)");
    ausfuehren("INSERT INTO Probe VALUES (10, \"zehn\", \"b\", 1.5)");
    ausfuehren("INSERT INTO Probe VALUES (9, NULL, \"a\", NULL)");
    ausfuehren("INSERT INTO Probe VALUES (9.5, \"neunhalb\", NULL, 3)");
    ausfuehren("INSERT INTO Probe VALUES (9, \"neun\", \"c\", 4)");
    platform::ScriptedAnswerer keineBoxen;

    QStringList a{"alt"}, b;
    SpalteLaden("SELECT TEXT FROM Probe", a, 0);
    EXPECT_EQ(a, (QStringList{"alt", "zehn", "??", "neunhalb", "neun"}));

    // parallel lists stay parallel: a Null gives an empty text
    QStringList c1, c2, c3;
    DreiSpaltenLaden("Probe", "Code", "TEXT", "Folge", c1, c2, c3);
    EXPECT_EQ(c1, (QStringList{"10", "9", "9.5", "9"}));
    EXPECT_EQ(c2, (QStringList{"zehn", "", "neunhalb", "neun"}));
    EXPECT_EQ(c3, (QStringList{"b", "a", "", "c"}));

    // numbers in the user's decimal sign
    {
        DecimalSeparatorScope komma(u',');
        QStringList codes, texte;
        SpalteMitTextLaden("Probe", "Code", codes, texte);
        EXPECT_EQ(codes[2], "9,5");
    }

    // sorted by the code's number; equal codes keep their table order
    QStringList sortiert{"wird ersetzt"};
    ListeSortiertLaden("Probe", "Code", sortiert);
    EXPECT_EQ(sortiert, (QStringList{"", "neun", "neunhalb", "zehn"}));

    Variant w(7);
    HoleEinzelwert("SELECT Wert FROM Probe WHERE Code=10", 0, w);
    EXPECT_EQ(w, Variant(1.5));
    HoleEinzelwert("SELECT Wert FROM Probe WHERE TEXT IS NULL", 0, w);
    EXPECT_TRUE(w.isEmpty());
    w = Variant(7);
    HoleEinzelwert("SELECT Wert FROM Probe WHERE Code=99", 0, w);
    EXPECT_TRUE(w.isEmpty());

    Variant x(1), y(2), z(3);
    HoleWerte("SELECT Wert, Folge FROM Probe WHERE Code=9", {&x, &y, &z});
    EXPECT_TRUE(x.isNull()); // a Null stays Null
    EXPECT_EQ(y.text(), "a");
    EXPECT_TRUE(z.isEmpty()); // no such column

    QStringList erster{"x"};
    ErstenDatensatzLesen("SELECT * FROM Probe WHERE Code=9", erster, 1);
    EXPECT_EQ(erster, (QStringList{"x", "", "a", ""}));
    ErstenDatensatzLesen("SELECT * FROM Probe", erster, 4);
    ErstenDatensatzLesen("SELECT * FROM Probe WHERE Code<0", erster, 0);
    EXPECT_EQ(erster.size(), 4);
    EXPECT_EQ(keineBoxen.count(), 0);

    // a failing query shows its errors and leaves the value as passed
    w = Variant(7);
    HoleEinzelwert("SELECT Wert FROM Probe WHERE", 0, w);
    EXPECT_EQ(w, Variant(7));
    EXPECT_EQ(keineBoxen.count(), 1);

    // a column the table lacks: the error is shown, and the record whose
    // first column was read goes into no list, so the lists stay paired
    QStringList p1{"alt"}, p2{"alt"};
    ZweiSpaltenLaden("Probe", "Code", "Fehlt", p1, p2);
    EXPECT_EQ(keineBoxen.count(), 2);
    EXPECT_EQ(p1, QStringList());
    EXPECT_EQ(p2, QStringList());
}

// A table read whole is kept, and read again once anything it came from
// changed: a row written through the database or by another program,
// another database file, the decimal sign; within a ReferenzLesung the
// first look holds.
TEST_F(ReferenzDb, KeptTablesFollowTheirDatabaseAndFile)
{
    oeffnen();
    ausfuehren("CREATE TABLE Probe (Code DOUBLE, TEXT TEXT(20))");
    ausfuehren("INSERT INTO Probe VALUES (10, \"zehn\")");
    ausfuehren("INSERT INTO Probe VALUES (9.5, \"neunhalb\")");
    platform::ScriptedAnswerer keineBoxen;
    const auto gelesen = [] {
        QStringList codes{"alt"}, texte;
        ZweiSpaltenLaden("Probe", "Code", "TEXT", codes, texte);
        return codes.join(u'|') + u'/' + texte.join(u'|');
    };
    const auto abgefragt = [] {
        QStringList liste{"alt"};
        SpalteLaden("SELECT TEXT, Code FROM Probe ORDER BY Code", liste, 0);
        SpalteLaden("SELECT TEXT, Code FROM Probe ORDER BY Code", liste, 1);
        return liste.join(u'|');
    };
    EXPECT_EQ(gelesen(), "10|9.5/zehn|neunhalb");
    EXPECT_EQ(gelesen(), "10|9.5/zehn|neunhalb");
    EXPECT_EQ(abgefragt(), "alt|neunhalb|zehn|9.5|10");
    EXPECT_EQ(abgefragt(), "alt|neunhalb|zehn|9.5|10");

    ausfuehren("UPDATE Probe SET TEXT = \"ZEHN\" WHERE Code = 10");
    EXPECT_EQ(gelesen(), "10|9.5/ZEHN|neunhalb");
    EXPECT_EQ(abgefragt(), "alt|neunhalb|ZEHN|9.5|10");
    {
        DecimalSeparatorScope komma(u',');
        EXPECT_EQ(gelesen(), "10|9,5/ZEHN|neunhalb");
        EXPECT_EQ(abgefragt(), "alt|neunhalb|ZEHN|9,5|10");
    }
    EXPECT_EQ(gelesen(), "10|9.5/ZEHN|neunhalb");

    // Another program writes the file (a connection of its own).
    {
        auto andere = DAOEngine->OpenDatabase(pfad, Variant(false), Variant(false),
                                              Variant(QStringLiteral(";pwd=") + DatenbankPasswort()));
        andere->Execute(QStringLiteral("INSERT INTO Probe VALUES (11, \"elf\")"), platform::DAOEmptyParam);
        andere->Close();
    }
    EXPECT_EQ(gelesen(), "10|9.5|11/ZEHN|neunhalb|elf");
    EXPECT_EQ(abgefragt(), "alt|neunhalb|ZEHN|elf|9.5|10|11");

    // Another database file: a copy of this one, then this one changed.
    const QString zweite = dir.filePath("spr/zweite.mdb");
    ASSERT_TRUE(QFile::copy(pfad, zweite));
    ausfuehren("DELETE FROM Probe WHERE Code = 11");
    EXPECT_EQ(gelesen(), "10|9.5/ZEHN|neunhalb");
    DatenbankOeffnen(zweite);
    ASSERT_TRUE(Referenzdatenbank);
    EXPECT_EQ(gelesen(), "10|9.5|11/ZEHN|neunhalb|elf");

    // Within a reading the first look holds; the next reading looks again.
    {
        ReferenzLesung lesung;
        EXPECT_EQ(gelesen(), "10|9.5|11/ZEHN|neunhalb|elf");
        ausfuehren("DELETE FROM Probe WHERE Code = 9.5");
        EXPECT_EQ(gelesen(), "10|9.5|11/ZEHN|neunhalb|elf");
    }
    {
        ReferenzLesung lesung;
        EXPECT_EQ(gelesen(), "10|11/ZEHN|elf");
    }
    EXPECT_EQ(keineBoxen.count(), 0);

    // A failing read is not kept: it shows its error every time.
    ausfuehren("DROP TABLE Probe");
    QStringList a{"alt"}, b;
    ZweiSpaltenLaden("Probe", "Code", "TEXT", a, b);
    ZweiSpaltenLaden("Probe", "Code", "TEXT", a, b);
    EXPECT_EQ(a, QStringList{"alt"});
    EXPECT_EQ(keineBoxen.count(), 2);
}

TEST_F(ReferenzDb, TextAndCodeLookUpsKeepTheUserTextALiteral)
{
    oeffnen();
    ausfuehren("CREATE TABLE DNANSI_T (DN DOUBLE, TEXT TEXT(20))");
    ausfuehren("INSERT INTO DNANSI_T VALUES (50, '2\"')");
    ausfuehren("INSERT INTO DNANSI_T VALUES (8, 'O''Ring')");
    platform::ScriptedAnswerer keineBoxen;
    QString r;
    SqlCodeOfText("DNANSI_T", "DN", "2\"", r);
    EXPECT_EQ(r, "50");
    SqlCodeOfText("DNANSI_T", "DN", "O'Ring", r);
    EXPECT_EQ(r, "8");
    SqlCodeOfText("DNANSI_T", "DN", "x' OR TEXT<>'", r);
    EXPECT_EQ(r, "");
    SqlTextOfCode("DNANSI_T", "DN", "50", r);
    EXPECT_EQ(r, "2\"");
    SqlTextOfCode("DNANSI_T", "DN", "", r);
    EXPECT_EQ(r, "");
    EXPECT_EQ(keineBoxen.count(), 0);
}

TEST(ReferenzDbText, NumberTextHelpers)
{
    struct Case {
        const char* in;
        const char* punkt;
        const char* ziffern;
    } cases[] = {
        {"12,5", "12.5", "125"}, {"1,2,3", "1.2,3", "123"}, {"Class 300", "Class 300", "300"},
        {"PN 6,3", "PN 6.3", "63"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        QString text = c.in;
        EXPECT_EQ(DezimalPunkt(text), c.punkt);
        EXPECT_EQ(text, c.in);
        EXPECT_EQ(NurZiffern(text), c.ziffern);
    }
    EXPECT_EQ(SqlText("O'Neil"), "'O''Neil'");
    EXPECT_THROW(VariantText(Variant::null()), VariantFehler);
    EXPECT_EQ(VariantText(Variant()), "");
    EXPECT_EQ(VariantText(Variant(true)), "True");
    EXPECT_EQ(VariantText(Variant(0.1 + 0.2)), "0.3");
}

// Messages of several entries: von..bis inclusive and in order, from the
// installed message table; an empty range or a table not installed joins
// nothing.
TEST(ReferenzDbText, MessageEntriesJoined)
{
    const TextQuelle nummern = [](int n) { return QStringLiteral("<%1>").arg(n); };
    struct Case {
        int von, bis;
        const char* text;
    } cases[] = {{5, 7, "<5><6><7>"}, {9, 9, "<9>"}, {4, 3, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Eintraege(nummern, c.von, c.bis), c.text);
        EXPECT_EQ(Eintraege(TextQuelle(), c.von, c.bis), "");
    }
    SetzeDbTextQuellen({}, nummern, {});
    EXPECT_EQ(Meldungen(129, 131), "<129><130><131>");
    SetzeDbTextQuellen({}, {}, {});
    EXPECT_EQ(Meldungen(129, 131), DbMeldungsText(129) + DbMeldungsText(130) + DbMeldungsText(131));
    EXPECT_FALSE(Meldungen(129, 131).isEmpty());
}

// --- pipe table -------------------------------------------------------------------

namespace {

class Rohrtabelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScriptedAnswerer keineBoxen;
        // the built containers, as the program finds them
        EXPECT_NO_THROW(DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR)));
        EXPECT_EQ(keineBoxen.count(), 0);
        ASSERT_TRUE(DatenModul);
        ASSERT_GT(DatenModul->RohrDat.ZeilenAnzahl(), 100);
    }
    void TearDown() override
    {
        SetzeAktivesRatingQuelle({});
        DatenModulFreigeben();
    }
};

} // namespace

TEST_F(Rohrtabelle, SchedulesOfANominalSize)
{
    const QStringList pn = {"PN 10", "PN 16", "PN 25", "PN 40", "PN 63", "PN 100", "PN 160", "PN 250", "PN 320", "PN 400"};
    QStringList din, ansi, leer;
    SchedulesLaden(din, "50", "", 0);
    SchedulesLaden(ansi, "50", "", 1);
    SchedulesLaden(leer, "0", "", 0);
    EXPECT_EQ(din.mid(0, 10), pn);
    EXPECT_EQ(ansi.mid(ansi.size() - 10), pn);
    EXPECT_EQ(leer, din); // DN 0 lists the schedules of DN 50
    const QStringList schedules = din.mid(10);
    EXPECT_EQ(schedules, (QStringList{"Schedule 10S", "Schedule 160", "Schedule 40", "Schedule 40S", "Schedule 5S",
                                      "Schedule 80", "Schedule 80S", "STD", "XS", "XXS"}));
    // a size the DN column does not know, found by its inch size
    QStringList perZoll;
    SchedulesLaden(perZoll, "50.8", "2\"", 1);
    EXPECT_EQ(perZoll, ansi);
    // a DN that is no number puts nothing into the filter
    QStringList nichts{"x"};
    SchedulesLaden(nichts, "50) or (DN>0", "", 0);
    EXPECT_EQ(nichts, QStringList{"x"});
}

TEST_F(Rohrtabelle, DiameterAndWallByRating)
{
    struct Case {
        const char* rating;
        const char* dn;
        const char* ansi;
        bool gefunden;
        double di, s;
    } cases[] = {
        {"PN 40", "50", "", true, 54.5, 2.9},        // EN 10220, first row with PN >= 40
        {"PN 63", "100", "", true, 100.1, 7.1},      // the PN 100 wall
        {"Class 300", "100", "", true, 102.26, 6.02},// STD
        {"CLASS 600", "200", "", true, 193.7, 12.7}, // XS
        {"Class 900", "50", "", true, 42.82, 8.74},  // the next heavier: Sch 160
        {"Schedule 40S", "80", "", true, 77.92, 5.49},
        {"sch 40s", "80", "", false, 0, 0},          // compares with SCH 40S, which no row holds
        {"Schedule 80", "80", "", true, 73.66, 7.62},
        {"XXS", "25", "", true, 15.22, 9.09},
        {"Schedule 40", "50.8", "2\"", true, 52.48, 3.91}, // by the inch size
        {"PN 400", "10", "", false, 0, 0},           // no such wall
        {"Schedule 40", "", "", false, 0, 0},        // no DN
        {"Schedule 40", "999", "", false, 0, 0},     // no row
        {"schedule ' or '1'='1", "50", "", false, 0, 0}, // the schedule text stays a literal
        {"Schedule 40", "50) OR (1=1", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        double di = -1, s = -1;
        EXPECT_EQ(RohrMasseHolen(di, s, c.rating, c.dn, c.ansi), c.gefunden) << c.rating << " DN " << c.dn;
        if (c.gefunden) {
            EXPECT_NEAR(di, c.di, 1e-9) << c.rating << " DN " << c.dn;
            EXPECT_NEAR(s, c.s, 1e-9) << c.rating << " DN " << c.dn;
        } else {
            EXPECT_EQ(di, -1);
            EXPECT_EQ(s, -1);
        }
    }
    // an empty rating takes the active position's; without one nothing
    double di = -1, s = -1;
    EXPECT_FALSE(RohrMasseHolen(di, s, "", "50", ""));
    SetzeAktivesRatingQuelle([] { return std::optional<QString>("PN 16"); });
    EXPECT_TRUE(RohrMasseHolen(di, s, "", "50", ""));
    EXPECT_DOUBLE_EQ(s, 2.9);
}

TEST_F(Rohrtabelle, CharacteristicCurvesByTheFiltersOfTheSizing)
{
    platform::DatenTabelle& k = DatenModul->KLData;
    const auto erste = [&](const QString& filter) {
        k.SetFilter(filter);
        k.SetFiltered(true);
        k.First();
        return k.Eof() ? Variant() : k.FieldValue("Hub");
    };
    EXPECT_EQ(erste("TYP='PQJE' AND KVs=100 AND KL='%'"), Variant(40.0));
    EXPECT_EQ(erste("TYP='PQJE' AND KVs=100 AND KL='%' AND Hub=30"), Variant(30.0));
    EXPECT_EQ(erste("TYP='PQJE' AND KVs=100 AND KL='L' AND ST=2"), Variant(40.0));
    EXPECT_EQ(erste("TYP='PQXA' AND KVs=63 AND KL='L'"), Variant(90.0));
    EXPECT_EQ(erste("TYP='PQJM' AND KVs=0.16 AND KL='%'"), Variant(15.0));
    EXPECT_TRUE(erste("TYP=" + platform::FilterText("PQJE' OR TYP<>'") + " AND KVs=100").isEmpty());
    // every curve rises from its 0 % point to its 100 % point, which lies
    // within the usual 10 % of the rated Kvs
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next()) {
        const double kv0 = k.FieldValue("Kv0").toDouble();
        const double kv100 = k.FieldValue("Kv100").toDouble();
        EXPECT_LT(kv0, kv100) << k.FieldValue("TYP").text().toStdString();
        EXPECT_NEAR(kv100 / k.FieldValue("KVs").toDouble(), 1.0, 0.1);
    }
}
