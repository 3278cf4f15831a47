/*
 * Checks the data module against a program folder that is built fresh for each test under a
 * temporary directory. The tests cover loading the reference files, copying container files into
 * dat.mdb with umkopieren2, and copying database tables out into container files with umkopieren1.
 * Each copy direction returns a report with one line per skipped item. The tests pin which items
 * are skipped and check that valid ones arrive with their field types, sizes and nulls. Before
 * each test the fixture redirects the settings store. After each test it releases the global
 * DatenModul, ends DAO access and clears the settings folder.
 */
#include "platform/datendatei.h"
#include "fields/datenmodul.h"
#include "fields/referenzdb.h"
#include "platform/settings.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace fields;
using platform::DAOEmptyParam;
using platform::Variant;

namespace {

// Folder given at build time through TARVIK_BIN_DIR; its db/db4 subfolder supplies the reference
// files that the tests copy into the temporary program folder.
const QString kBin = QStringLiteral(TARVIK_BIN_DIR);

// A program folder of its own under a temporary folder.
class Programmordner : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must run before anything reads or writes settings, so whatever is stored lands inside
        // the temporary folder.
        platform::SetSettingsStoreFolder(dir.filePath("config"));
        // mkpath creates prog, DB and db4 in one call; the tests copy and write into db4 without
        // creating it themselves.
        ASSERT_TRUE(QDir().mkpath(db4()));
    }
    void TearDown() override
    {
        // The module, the DAO engine and the settings folder are process-wide, so each is reset
        // here to keep the next test independent.
        DatenModulFreigeben();
        ZugriffDAOEnde();
        platform::SetSettingsStoreFolder(QString());
    }
    // The module is handed prog(); the tests expect it to read and write its data under
    // prog/DB/db4.
    QString db4() const { return dir.filePath("prog/DB/db4"); }
    QString prog() const { return dir.filePath("prog"); }

    // Three fields (a String of size 10, a Float named by feld, a Boolean) and two records, the
    // second with a null Float, so a copy can be checked for size, value and null. Passing a name
    // with ']' gives a field that cannot become a column.
    static platform::DatenTabelle kleineTabelle(const QString& feld = "Wert")
    {
        platform::DatenTabelle t;
        t.SetzeFelder({{"Name", platform::FeldTyp::String, 10}, {feld, platform::FeldTyp::Float, 0}, {"Ja", platform::FeldTyp::Boolean, 0}});
        t.AppendRecord({"eins", 1.5, true});
        t.AppendRecord({"zwei", Variant::null(), false});
        return t;
    }

    // tabelle goes to OpenRecordset as given, so a name with a blank must come bracketed, as "[
    // Ziel]" below.
    int zeilen(platform::DAODatabase& db, const QString& tabelle)
    {
        return db.OpenRecordset(tabelle, platform::dbOpenSnapshot, DAOEmptyParam)->GetRecordCount();
    }

    // Removed with its contents when the fixture is destroyed, after TearDown has run.
    QTemporaryDir dir;
};

} // namespace

TEST_F(Programmordner, AMissingCharacteristicFileDoesNotKeepThePipeTableEmpty)
{
    // "db" written in another case: program files are found regardless
    ASSERT_TRUE(QFile::copy(kBin + "/db/db4/dnspe", db4() + "/DNSPE"));
    // Records every message box; a count of 0 below shows the absent file is reported only through
    // the exception.
    platform::ScriptedAnswerer boxen;
    try {
        DatenModulErzeugen(prog());
        // Reached only when DatenModulErzeugen returns without throwing.
        ADD_FAILURE() << "no failure reported";
    } catch (const DatenModulFehler& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("spezk"));
    }
    // The global module stays set after the failure: the pipe table is loaded, while the
    // characteristic table is left inactive and read-only.
    ASSERT_TRUE(DatenModul);
    EXPECT_GT(DatenModul->RohrDat.ZeilenAnzahl(), 100);
    EXPECT_FALSE(DatenModul->KLData.Active());
    EXPECT_TRUE(DatenModul->KLData.ReadOnly);
    EXPECT_EQ(boxen.count(), 0);
}

TEST_F(Programmordner, ContainersIntoTheDatabaseSkippingWhatDoesNotFit)
{
    auto engine = platform::CreateDefaultEngine();
    // Close releases the new empty database before the module opens it.
    engine->CreateDatabase(db4() + "/dat.mdb", "", DAOEmptyParam)->Close();
    ASSERT_TRUE(QFile::copy(kBin + "/db/db4/spezk", db4() + "/spezk"));
    platform::DatenTabelle t = kleineTabelle();
    // A blank in a file name is accepted. A ']' in a file or field name cannot be written as a
    // table or column, and 400 bytes of 0x01 under a .dac name are not a readable data file.
    platform::DatenDateiSpeichern(t, db4() + "/mit blank");
    DatenDateiSpeichern(t, db4() + "/a]b");
    platform::DatenTabelle schlecht = kleineTabelle("We]rt");
    platform::DatenDateiSpeichern(schlecht, db4() + "/feldname");
    QFile text(db4() + "/memin.dac");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(400, '\x01'));
    text.close();

    TDatenModul modul(prog());
    const QStringList bericht = modul.umkopieren2();
    // Only the three unusable files are reported; spezk and "mit blank" produce no line.
    ASSERT_EQ(bericht.size(), 3) << bericht.join('\n').toStdString();
    EXPECT_TRUE(bericht[0].startsWith("a]b: skipped, the name cannot be a table name"));
    EXPECT_TRUE(bericht[1].startsWith("feldname: skipped, the field name 'We]rt'"));
    EXPECT_TRUE(bericht[2].startsWith("memin.dac: skipped, no data file"));

    // Opened non-exclusive and read-only, in the order of the DAO OpenDatabase arguments.
    auto db = engine->OpenDatabase(db4() + "/dat.mdb", false, true, "");
    platform::DatenTabelle spezk;
    platform::DatenDateiLaden(spezk, kBin + "/db/db4/spezk");
    EXPECT_EQ(zeilen(*db, "spezk"), spezk.ZeilenAnzahl());
    auto rs = db->OpenRecordset("SELECT * FROM [mit blank]", platform::dbOpenSnapshot, DAOEmptyParam);
    EXPECT_EQ(rs->GetFields().GetItem("Name")->GetSize(), 10);
    EXPECT_EQ(rs->GetCollect("Wert"), Variant(1.5));
    EXPECT_EQ(rs->GetCollect("Ja"), Variant(true));
    rs->MoveNext();
    EXPECT_TRUE(rs->GetCollect("Wert").isNull());
    db->Close();

    // a second run replaces the tables instead of adding rows
    EXPECT_EQ(modul.umkopieren2().size(), 3);
    // Two rows after two runs means the second run replaced the table rather than appending to it.
    auto db2 = engine->OpenDatabase(db4() + "/dat.mdb", false, true, "");
    EXPECT_EQ(zeilen(*db2, "mit blank"), 2);

    // the creation handler shows what was skipped, once
    platform::ScriptedAnswerer boxen;
    // Although creation throws, the skipped files appear in one Information box, and KLData
    // already holds every spezk row.
    EXPECT_THROW(modul.DataModuleCreate(), DatenModulFehler); // no dnspe here
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.requests()[0].kind, platform::MsgKind::Information);
    EXPECT_TRUE(boxen.requests()[0].text.contains("memin.dac"));
    EXPECT_EQ(modul.KLData.ZeilenAnzahl(), spezk.ZeilenAnzahl());
}

TEST_F(Programmordner, DatabaseTablesIntoContainers)
{
    // Source databases are placed in db4/mdb; each table is expected beside them as a container
    // file named after the table.
    ASSERT_TRUE(QDir().mkpath(db4() + "/mdb"));
    auto engine = platform::CreateDefaultEngine();
    {
        auto db = engine->CreateDatabase(db4() + "/mdb/quelle.mdb", "", DAOEmptyParam);
        db->Execute("CREATE TABLE Rohre (DN DOUBLE, ANSI TEXT(8), PN INTEGER, Ja YESNO)", DAOEmptyParam);
        db->Execute("INSERT INTO Rohre VALUES (50, \"2\", 16, TRUE)", DAOEmptyParam);
        db->Execute("INSERT INTO Rohre VALUES (80, NULL, 40, FALSE)", DAOEmptyParam);
        // A table name holding "../" is reported, not used as a path: nothing may appear one
        // folder up, in db4.
        db->Execute("CREATE TABLE [../boese] (x INTEGER)", DAOEmptyParam);
    }
    TDatenModul modul(prog());
    const QStringList bericht = modul.umkopieren1();
    ASSERT_EQ(bericht.size(), 1);
    EXPECT_TRUE(bericht[0].contains("'../boese' skipped"));
    EXPECT_FALSE(QFile::exists(db4() + "/boese"));
    platform::DatenTabelle t;
    platform::DatenDateiLaden(t, db4() + "/mdb/Rohre");
    ASSERT_EQ(t.ZeilenAnzahl(), 2);
    // TEXT(8) becomes a String of size 8 and YESNO becomes a Boolean; the NULL text stays null and
    // the INTEGER keeps 40.
    EXPECT_EQ(t.FieldDefs()[1].Typ, platform::FeldTyp::String);
    EXPECT_EQ(t.FieldDefs()[1].Groesse, 8);
    EXPECT_EQ(t.FieldDefs()[3].Typ, platform::FeldTyp::Boolean);
    EXPECT_EQ(t.Zeile(0)[1], Variant("2"));
    EXPECT_TRUE(t.Zeile(1)[1].isNull());
    EXPECT_EQ(t.Zeile(1)[2], Variant(40));
}

// File and table names are names, never SQL text or paths of their own:
// a file whose name differs from a table only by a blank gets its own
// table, and a table named like a database does not replace that database.
TEST_F(Programmordner, NamesFromTheFilesStayNames)
{
    auto engine = platform::CreateDefaultEngine();
    {
        auto ziel = engine->CreateDatabase(db4() + "/dat.mdb", "", DAOEmptyParam);
        ziel->Execute("CREATE TABLE Ziel (Name TEXT(10), Wert DOUBLE, Ja YESNO)", DAOEmptyParam);
    }
    platform::DatenTabelle t = kleineTabelle();
    // The leading blank makes the file name differ from the existing table Ziel only by that
    // blank.
    platform::DatenDateiSpeichern(t, db4() + "/ Ziel");

    ASSERT_TRUE(QDir().mkpath(db4() + "/mdb"));
    {
        auto quelle = engine->CreateDatabase(db4() + "/mdb/quelle.mdb", "", DAOEmptyParam);
        quelle->Execute("CREATE TABLE Rohre (DN DOUBLE)", DAOEmptyParam);
        quelle->Execute("INSERT INTO Rohre VALUES (50)", DAOEmptyParam);
        // A table named like the source database file; written out as a container, it would take
        // the database's own path.
        quelle->Execute("CREATE TABLE [quelle.mdb] (x INTEGER)", DAOEmptyParam);
    }

    TDatenModul modul(prog());
    EXPECT_TRUE(modul.umkopieren2().isEmpty());
    auto db = engine->OpenDatabase(db4() + "/dat.mdb", false, true, "");
    // The file got its own table " Ziel" with both records, while Ziel kept 0 rows.
    EXPECT_EQ(zeilen(*db, "[ Ziel]"), 2);
    EXPECT_EQ(zeilen(*db, "Ziel"), 0);

    const QStringList bericht = modul.umkopieren1();
    ASSERT_EQ(bericht.size(), 1);
    EXPECT_TRUE(bericht[0].contains("'quelle.mdb' skipped"));
    EXPECT_TRUE(QFile::exists(db4() + "/mdb/Rohre"));
    auto quelle = engine->OpenDatabase(db4() + "/mdb/quelle.mdb", false, true, "");
    // The source database still has its one Rohre row, so the skipped table did not replace it.
    EXPECT_EQ(zeilen(*quelle, "Rohre"), 1);
}
