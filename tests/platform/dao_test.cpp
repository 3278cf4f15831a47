#include "platform/dao.h"
#include "platform/daosql.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cfenv>
#include <cmath>
#include <functional>
#include <xmmintrin.h>

using namespace platform;

namespace {

// The exceptions that trap, as FE_ flags: the guard arms them in the SSE
// control word (fegetexcept reads the x87 one, which the guard leaves alone).
int armedTraps()
{
    return static_cast<int>(~(_mm_getcsr() >> 7) & FE_ALL_EXCEPT);
}

// A fresh database with a few reference tables shaped like the program's,
// written through the engine itself in Jet SQL.
class DaoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine = CreateDefaultEngine();
        path = dir.filePath("ref.mdb");
        db = engine->CreateDatabase(path, ";LANGID=0x0409;CP=1252;COUNTRY=0;pwd=geheim", DAOEmptyParam);
        const char* ddl[] = {
            "CREATE TABLE NDNTyp (DN DOUBLE, DNSI DOUBLE, DNANSI TEXT(10), tPQJE YESNO, tPQXA YESNO)",
            "CREATE TABLE KVS_HUB (VTYP TEXT(30), KVS DOUBLE, DN DOUBLE, HUB DOUBLE)",
            "CREATE TABLE KVSDIN (KVS DOUBLE, CVS DOUBLE, TEXT TEXT(20), Feld1 TEXT(20))",
            "CREATE TABLE DN_KD_STELLV (VTYP TEXT(30), DN DOUBLE, KD DOUBLE)",
            "CREATE TABLE NPNTyp (PNVAL DOUBLE, PNsi DOUBLE, CLASS INTEGER, tPQJE YESNO)",
            "CREATE TABLE DRTEDIN (WERKSTOFF TEXT(30), PN DOUBLE, R01 DOUBLE, R02 DOUBLE)",
            "CREATE TABLE Notiz (Schluessel TEXT(8), Text MEMO, Anzahl INTEGER)",
        };
        for (const char* s : ddl)
            db->Execute(s, DAOEmptyParam);
        const char* rows[] = {
            "INSERT INTO NDNTyp VALUES (25, 25, '1\"', TRUE, FALSE)",
            "INSERT INTO NDNTyp VALUES (50, 50, '2\"', TRUE, TRUE)",
            "INSERT INTO NDNTyp VALUES (80, 80, '3\"', FALSE, TRUE)",
            "INSERT INTO KVS_HUB VALUES (\"YQ.X PundoraFTC\", 16, 50, 30)",
            "INSERT INTO KVS_HUB VALUES (\"YQ.X PundoraFTC\", 6.3, 50, 20)",
            "INSERT INTO KVS_HUB VALUES ('PQXA', 40, 80, 90)",
            "INSERT INTO KVSDIN VALUES (6.3, 7.3, '6.3', 'VQA')",
            "INSERT INTO KVSDIN VALUES (16, 18.5, '16', 'VQA')",
            "INSERT INTO KVSDIN VALUES (40, 46, '40', 'VQB')",
            "INSERT INTO DN_KD_STELLV VALUES ('PQXA', 80, 22)",
            "INSERT INTO DN_KD_STELLV VALUES ('PQXA', 100, 28)",
            "INSERT INTO NPNTyp VALUES (16, 16, 0, TRUE)",
            "INSERT INTO NPNTyp VALUES (50, 0, 300, TRUE)",
            "INSERT INTO DRTEDIN VALUES ('TEMPERATUR', NULL, 20, 200)",
            "INSERT INTO DRTEDIN VALUES ('1', 16, 16, 12.8)",
            "INSERT INTO DRTEDIN VALUES ('3', 50, 50, 40)",
            "INSERT INTO DRTEDIN VALUES ('7', 50, 50, 45)",
        };
        for (const char* s : rows)
            db->Execute(s, DAOEmptyParam);
    }

    // The values of one column of a query, in order.
    std::vector<Variant> column(const QString& sql, int field = 0)
    {
        std::vector<Variant> out;
        auto rs = db->OpenRecordset(sql, dbOpenDynaset, DAOEmptyParam);
        while (!rs->GetEOF()) {
            out.push_back(rs->GetCollect(field));
            rs->MoveNext();
        }
        rs->Close();
        return out;
    }

    QString lastEngineError()
    {
        auto& errs = engine->GetErrors();
        return errs.GetCount() > 0 ? errs.GetItem(0)->GetDescription() : QString();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DAOLocalEngine> engine;
    std::unique_ptr<DAODatabase> db;
};

std::vector<double> numbers(const std::vector<Variant>& v)
{
    std::vector<double> out;
    for (const auto& x : v)
        out.push_back(x.toDouble());
    return out;
}

} // namespace

TEST(DaoSql, TranslatesWhereJetAndSqliteDiffer)
{
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {R"(SELECT HUB FROM KVS_HUB WHERE (VTYP="YQ.X PundoraFTC") AND KVS>=10)",
         R"(SELECT HUB FROM KVS_HUB WHERE (VTYP='YQ.X PundoraFTC') AND KVS>=10)"},
        // a double quote inside a single-quoted literal stays; "" inside a
        // double-quoted one is one quote; a single quote inside it is doubled
        {R"(SELECT DN FROM NDNTyp WHERE DNANSI='2"')", R"(SELECT DN FROM NDNTyp WHERE DNANSI='2"')"},
        {R"(SELECT 1 WHERE x="a""b" AND y="O'Neil")", R"(SELECT 1 WHERE x='a"b' AND y='O''Neil')"},
        {R"(SELECT [my "col"] FROM t)", R"(SELECT [my "col"] FROM t)"},
        {"SELECT DNSi FROM NDNTyp a WHERE (tPQJE = TRUE )", "SELECT DNSi FROM NDNTyp a WHERE (tPQJE = TRUE )"},
        {"CREATE TABLE x (a TEXT(20), b MEMO, c YESNO, d LONG, e SINGLE, f LONGBINARY, g CURRENCY)",
         "CREATE TABLE x (a TEXT(20) COLLATE NOCASE, b TEXT COLLATE NOCASE, c YESNO, d INTEGER, e REAL, f BLOB, "
         "g CURRENCY)"},
        {"CREATE TABLE [a b] ( [c d] TEXT(5) NOT NULL, e WORD)",
         "CREATE TABLE [a b] ( [c d] TEXT(5) COLLATE NOCASE NOT NULL, e WORD)"},
        {"ALTER TABLE t ADD COLUMN n TEXT(8)", "ALTER TABLE t ADD COLUMN n TEXT(8) COLLATE NOCASE"},
        // a comma join runs in the order of its FROM list, also in a
        // subquery; commas elsewhere and inside literals stay
        {"SELECT * FROM DRTEDIN ,NPNTYP WHERE (PN = PNVAL)", "SELECT * FROM DRTEDIN CROSS JOIN NPNTYP WHERE (PN = PNVAL)"},
        {"SELECT b.KVS, DN FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND x IN (SELECT k FROM t1,t2) ORDER BY DN, b.KVS",
         "SELECT b.KVS, DN FROM KVS_HUB b CROSS JOIN KVSDIN a WHERE (a.KVS=b.KVS) AND x IN (SELECT k FROM t1 CROSS JOIN "
         "t2) ORDER BY DN, b.KVS"},
        {R"(select a, b from t where c="FROM x, y" and Fromage = 1)",
         R"(select a, b from t where c='FROM x, y' and Fromage = 1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetSqlToSqlite(c.jet), QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST_F(DaoFixture, QueriesOfTheProgramRunUnchanged)
{
    // list and selection queries as the valve fields and the selection write them
    EXPECT_EQ(numbers(column("SELECT DNSi FROM NDNTyp a WHERE (tPQJE = TRUE )")), (std::vector<double>{25, 50}));
    EXPECT_EQ(column("SELECT DNAnsi FROM NDNTyp WHERE DNSI=\"50\"")[0].text(), "2\"");
    EXPECT_EQ(column("SELECT DN FROM NDNTyp WHERE DNANSI='3\"'")[0].toDouble(), 80);
    EXPECT_EQ(numbers(column("SELECT DISTINCT CVS FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND "
                             "(Feld1=\"VQA\") AND (VTYP=\"YQ.X PundoraFTC\") AND (DN=50)")),
              (std::vector<double>{18.5, 7.3}));
    EXPECT_EQ(numbers(column("SELECT HUB FROM KVS_HUB WHERE (VTYP=\"YQ.X PundoraFTC\") AND KVS>=6.3 ORDER BY KVS")),
              (std::vector<double>{20, 30}));
    EXPECT_EQ(column("SELECT MIN(KD) FROM DN_KD_STELLV WHERE (VTYP=\"PQXA\") AND DN>=90")[0].toDouble(), 28);
    EXPECT_EQ(column("SELECT TEXT FROM KVSDIN WHERE KVS=6.3")[0].text(), "6.3");
    EXPECT_EQ(column("SELECT CLASS FROM NPNTyp WHERE CLASS<>0 AND PNVAL=\"50\"")[0].toInt(), 300);
    EXPECT_EQ(numbers(column("SELECT * FROM DRTEDIN ,NPNTYP WHERE (PN = PNVAL) AND (tPQJE = TRUE) AND "
                             "(Werkstoff in (\"1\",\"3\") )",
                             1)),
              (std::vector<double>{16, 50}));
    EXPECT_TRUE(column("SELECT DISTINCT KVS FROM KVSDIN b WHERE TRUE").size() == 3);
    // names and texts in any letter case, as Jet compares them
    EXPECT_EQ(numbers(column("select dnsi from ndntyp where TPQXA = true")), (std::vector<double>{50, 80}));
    EXPECT_EQ(column("SELECT KD FROM DN_KD_STELLV WHERE VTYP='pqxa'").size(), 2u);
}

// A query text sent again is not prepared again: the database keeps its
// statement and runs it anew, on the table as it is then.
TEST_F(DaoFixture, AQueryTextSentAgainIsNotPreparedAgain)
{
    const QString sql = QStringLiteral("SELECT KD FROM DN_KD_STELLV WHERE VTYP='PQXA'");
    EXPECT_EQ(numbers(column(sql)), (std::vector<double>{22, 28}));
    const std::uint64_t einmal = DAOPreparedStatementCount();
    EXPECT_EQ(numbers(column(sql)), (std::vector<double>{22, 28}));
    EXPECT_EQ(DAOPreparedStatementCount(), einmal);
    const QString neu = QStringLiteral("INSERT INTO DN_KD_STELLV VALUES ('PQXA', 125, 34)");
    db->Execute(neu, DAOEmptyParam);
    db->Execute(neu, DAOEmptyParam);
    EXPECT_EQ(numbers(column(sql)), (std::vector<double>{22, 28, 34, 34}));
    EXPECT_EQ(DAOPreparedStatementCount(), einmal + 1);
    // The table made anew under the kept statement.
    db->Execute("DROP TABLE DN_KD_STELLV", DAOEmptyParam);
    db->Execute("CREATE TABLE DN_KD_STELLV (KD DOUBLE, VTYP TEXT(30))", DAOEmptyParam);
    db->Execute("INSERT INTO DN_KD_STELLV VALUES (7, 'pqxa')", DAOEmptyParam);
    EXPECT_EQ(numbers(column(sql)), (std::vector<double>{7}));
}

TEST_F(DaoFixture, ValuesKeepTheirKinds)
{
    auto rs = db->OpenRecordset("SELECT * FROM NDNTyp WHERE DN=25", dbOpenDynaset, DAOEmptyParam);
    EXPECT_EQ(rs->GetCollect("DN").kind(), Variant::Kind::Double);
    EXPECT_EQ(rs->GetCollect("dnansi").kind(), Variant::Kind::Text);
    EXPECT_EQ(rs->GetCollect("tPQJE"), Variant(true));
    EXPECT_EQ(rs->GetCollect(4), Variant(false));
    auto rs2 = db->OpenRecordset("DRTEDIN", dbOpenDynaset, DAOEmptyParam);
    EXPECT_TRUE(rs2->GetCollect("PN").isNull());
    auto& fields = rs->GetFields();
    EXPECT_EQ(fields.GetCount(), 5);
    auto f = fields.GetItem("DNANSI");
    EXPECT_EQ(f->GetName(), "DNANSI");
    EXPECT_EQ(f->GetSize(), 10);
    EXPECT_EQ(f->GetType(), dbText);
    EXPECT_EQ(fields.GetItem(3)->GetType(), dbBoolean);
}

TEST_F(DaoFixture, ErrorTextNamesTheDeclaringClass)
{
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    std::unique_ptr<DAORecordset> closed = db->OpenRecordset("KVSDIN", dbOpenDynaset, DAOEmptyParam);
    DAOFields& closedFields = closed->GetFields();
    closed->Close();
    std::unique_ptr<DAORecordset> empty = db->OpenRecordset("SELECT * FROM KVSDIN WHERE KVS<0", dbOpenDynaset,
                                                            DAOEmptyParam);
    std::unique_ptr<DAOTableDef> noFields = db->CreateTableDef("Leer", DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
    const Case cases[] = {
        {"DAODatabase.OpenRecordset failed", [&] { db->OpenRecordset("SELECT * FROM Fehlt", dbOpenDynaset, DAOEmptyParam); }},
        {"DAODatabase.Execute failed", [&] { db->Execute("DROP TABLE Fehlt", DAOEmptyParam); }},
        {"DAOCollection.GetCount failed", [&] { closedFields.GetCount(); }},
        {"DAORecordset.MoveNext failed", [&] { empty->MoveNext(); }},
        {"DAORecordset.GetCollect failed", [&] { empty->GetCollect("KVS"); }},
        {"DAODynaCollection.Append failed", [&] { db->GetTableDefs().Append(*noFields); }},
        {"DAOTableDefs.GetItem failed", [&] { db->GetTableDefs().GetItem("Fehlt"); }},
        {"DAODBEngine.OpenDatabase failed",
         [&] { engine->OpenDatabase(dir.filePath("fehlt.mdb"), false, false, ";pwd=geheim"); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.text << ": no failure";
        } catch (const EDAOError& e) {
            EXPECT_STREQ(e.what(), c.text);
            EXPECT_LT(e.code(), 0) << c.text; // a COM failure code
            EXPECT_FALSE(lastEngineError().isEmpty()) << c.text;
        }
    }
}

TEST_F(DaoFixture, EngineErrorsStayUntilTheNextFailure)
{
    DAOErrors& errs = engine->GetErrors();
    EXPECT_EQ(&errs, &engine->GetErrors());
    EXPECT_THROW(db->OpenRecordset("SELECT * FROM Fehlt", dbOpenDynaset, DAOEmptyParam), EDAOError);
    ASSERT_EQ(errs.GetCount(), 1);
    EXPECT_TRUE(errs.GetItem(0)->GetDescription().contains("Fehlt"));
    db->OpenRecordset("KVSDIN", dbOpenDynaset, DAOEmptyParam); // success keeps them
    EXPECT_EQ(errs.GetCount(), 1);
    EXPECT_THROW(errs.GetItem(1), EDAOError);
}

TEST_F(DaoFixture, ReturnedWrappersBelongToTheCaller)
{
    auto a = db->OpenRecordset("SELECT KVS FROM KVSDIN ORDER BY KVS", dbOpenDynaset, DAOEmptyParam);
    auto b = db->OpenRecordset("SELECT KVS FROM KVSDIN ORDER BY KVS DESC", dbOpenDynaset, DAOEmptyParam);
    EXPECT_EQ(a->GetCollect(0).toDouble(), 6.3);
    EXPECT_EQ(b->GetCollect(0).toDouble(), 40);
    EXPECT_EQ(a->Parent(), db.get());
    // the engine object outlives a database wrapper freed before it
    auto item = db->GetTableDefs().GetItem(0);
    db.reset();
    EXPECT_EQ(item->GetName(), "NDNTyp");
}

TEST_F(DaoFixture, DynasetsWriteThroughAndSnapshotsRefuse)
{
    auto rs = db->OpenRecordset("SELECT * FROM Notiz", dbOpenDynaset, DAOEmptyParam);
    rs->AddNew();
    rs->SetCollect("Schluessel", "A-1");
    rs->SetCollect("Anzahl", "7"); // text converts to the column's type
    rs->Update();
    rs->AddNew();
    rs->SetCollect("Schluessel", "B'2");
    rs->Update();
    EXPECT_EQ(rs->GetRecordCount(), 2);
    // Jet's limits: too long for the column, wrong type
    rs->AddNew();
    EXPECT_THROW(rs->SetCollect("Schluessel", "123456789"), EDAOError);
    EXPECT_TRUE(lastEngineError().contains("too small"));
    EXPECT_THROW(rs->SetCollect("Anzahl", "sieben"), EDAOError);
    auto& f = rs->GetFields();
    f.GetItem("Schluessel")->SetValue("C");
    rs->Update();

    rs->FindFirst("Schluessel = \"B'2\"");
    ASSERT_FALSE(rs->GetNoMatch());
    rs->Edit();
    rs->SetCollect("Text", "geaendert");
    rs->Update();
    rs->FindFirst("Schluessel = 'kein'");
    EXPECT_TRUE(rs->GetNoMatch());

    auto check = db->OpenRecordset("SELECT Schluessel, Text, Anzahl FROM Notiz ORDER BY Schluessel", dbOpenSnapshot,
                                   DAOEmptyParam);
    std::vector<QString> keys;
    while (!check->GetEOF()) {
        keys.push_back(check->GetCollect(0).text());
        if (keys.back() == "A-1") {
            EXPECT_EQ(check->GetCollect("Anzahl"), Variant(7));
        }
        if (keys.back() == "B'2") {
            EXPECT_EQ(check->GetCollect("Text").text(), "geaendert");
        }
        check->MoveNext();
    }
    EXPECT_EQ(keys, (std::vector<QString>{"A-1", "B'2", "C"}));
    EXPECT_THROW(check->AddNew(), EDAOError);
    EXPECT_THROW(db->OpenRecordset("SELECT MIN(KD) FROM DN_KD_STELLV", dbOpenDynaset, DAOEmptyParam)->Edit(),
                 EDAOError);
}

TEST_F(DaoFixture, OneStatementPerCall)
{
    // a second statement smuggled in after the first is refused, not run
    EXPECT_THROW(db->Execute("DELETE FROM KVSDIN WHERE KVS=6.3; DROP TABLE NDNTyp", DAOEmptyParam), EDAOError);
    EXPECT_TRUE(lastEngineError().contains("after end of SQL statement"));
    EXPECT_EQ(column("SELECT * FROM KVSDIN").size(), 3u);
    EXPECT_THROW(db->Execute("SELECT * FROM KVSDIN", DAOEmptyParam), EDAOError);
}

TEST_F(DaoFixture, NewTablesThroughTableDefs)
{
    auto td = db->CreateTableDef("Export", DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
    auto f1 = td->CreateField("TAG", dbText, 20);
    auto f2 = td->CreateField("QTY", dbLong, DAOEmptyParam);
    td->GetFields().Append(*f1);
    td->GetFields().Append(*f2);
    DAOTableDefs& defs = db->GetTableDefs();
    const int before = defs.GetCount();
    defs.Append(*td);
    EXPECT_EQ(defs.GetCount(), before + 1);
    auto rs = db->OpenRecordset("export", dbOpenDynaset, DAOEmptyParam);
    EXPECT_EQ(rs->GetFields().GetItem("tag")->GetSize(), 20);
    defs.Delete("EXPORT");
    EXPECT_EQ(defs.GetCount(), before);
}

TEST_F(DaoFixture, OpeningChecksFileAccessAndPassword)
{
    db->Close();
    db.reset();
    struct Case {
        const char* name;
        QString file;
        bool readOnly;
        const char* connect;
        bool opens;
        const char* message;
    };
    QFile text(dir.filePath("text.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    const QString locked = dir.filePath("nurlesen.mdb");
    ASSERT_TRUE(QFile::copy(path, locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    const Case cases[] = {
        {"read-write", path, false, ";pwd=geheim", true, ""},
        {"wrong password", path, false, ";pwd=falsch", false, "Not a valid password."},
        {"no password", path, true, "", false, "Not a valid password."},
        {"read-only file, read-write", locked, false, ";pwd=geheim", false, "cannot open the file"},
        {"read-only file, read-only", locked, true, ";pwd=geheim", true, ""},
        {"missing file", dir.filePath("fehlt.mdb"), false, ";pwd=geheim", false, "Could not find file"},
        {"no database", text.fileName(), true, "", false, "Unrecognized database format"},
        {"other table driver", dir.path(), false, "Paradox 3.X;DATABASE=x", false, "installable ISAM"},
    };
    for (const auto& c : cases) {
        try {
            auto d = engine->OpenDatabase(c.file, false, c.readOnly, QString::fromUtf8(c.connect));
            EXPECT_TRUE(c.opens) << c.name;
            EXPECT_EQ(d->OpenRecordset("KVSDIN", dbOpenDynaset, DAOEmptyParam)->GetRecordCount(), 3) << c.name;
        } catch (const EDAOError& e) {
            EXPECT_FALSE(c.opens) << c.name;
            EXPECT_STREQ(e.what(), "DAODBEngine.OpenDatabase failed");
            EXPECT_TRUE(lastEngineError().contains(c.message)) << c.name << ": " << lastEngineError().toStdString();
        }
    }
}

TEST_F(DaoFixture, EngineRunsWithoutTrapsAndGivesTheProgramItsOwnBack)
{
    FpGuard guard;
    const int traps = armedTraps();
    ASSERT_NE(traps, 0);
    // SQLite's own overflow must not trap inside the engine
    auto rs = db->OpenRecordset("SELECT 1e308*10, 1.0/3", dbOpenSnapshot, DAOEmptyParam);
    EXPECT_TRUE(std::isinf(rs->GetCollect(0).toDouble()));
    EXPECT_EQ(armedTraps(), traps);
    EXPECT_THROW(db->OpenRecordset("SELECT * FROM Fehlt", dbOpenDynaset, DAOEmptyParam), EDAOError);
    EXPECT_EQ(armedTraps(), traps);
    // a database that fails to open is closed inside the failing call, one
    // freed with its wrapper outside any call
    EXPECT_THROW(engine->CreateDatabase(dir.filePath("fehlt/neu.mdb"), "", DAOEmptyParam), EDAOError);
    EXPECT_EQ(armedTraps(), traps);
    rs.reset();
    db.reset();
    EXPECT_EQ(armedTraps(), traps);
    EXPECT_TRUE(fpTrapsEnabled());
}

TEST(Dao, CopiedWrapperSharesTheEngineObject)
{
    auto engine = CreateDefaultEngine();
    DAODBEngine copy(DAOBase::Copy, *engine);
    EXPECT_EQ(copy.Interface(), engine->Interface());
    EXPECT_EQ(copy.Parent(), engine->Parent());
    EXPECT_EQ(copy.GetErrors().GetCount(), 0);
}

TEST_F(DaoFixture, TableNamesFollowEveryChangeOfTheSchema)
{
    // a second connection on the same file, as another program would hold
    auto other = engine->OpenDatabase(path, false, false, ";pwd=geheim");
    const auto found = [&](const char* name) {
        try {
            return db->OpenRecordset(name, dbOpenTable, DAOEmptyParam)->GetRecordCount() >= 0;
        } catch (const EDAOError&) {
            return false;
        }
    };
    ASSERT_TRUE(found("kvsdin")); // the names are known before the changes
    struct Step {
        const char* what;
        DAODatabase* by;
        const char* sql;
        const char* name;
        bool found;
    };
    const Step steps[] = {
        {"created", db.get(), "CREATE TABLE Neu (A INTEGER)", "NEU", true},
        {"renamed: old name", db.get(), "ALTER TABLE Neu RENAME TO Umbenannt", "neu", false},
        {"renamed: new name", nullptr, "", "umbenannt", true},
        {"dropped", db.get(), "DROP TABLE Umbenannt", "Umbenannt", false},
        {"created in a transaction", db.get(), "BEGIN TRANSACTION", "Kurz", false},
        {"created in a transaction", db.get(), "CREATE TABLE Kurz (A INTEGER)", "kurz", true},
        {"rolled back", db.get(), "ROLLBACK", "kurz", false},
        {"created by another connection", other.get(), "CREATE TABLE Fremd (A INTEGER)", "fremd", true},
        {"dropped by another connection", other.get(), "DROP TABLE KVSDIN", "KVSDIN", false},
        {"column added", db.get(), "ALTER TABLE Fremd ADD COLUMN B TEXT(5)", "Fremd", true},
    };
    for (const Step& s : steps) {
        if (s.by)
            s.by->Execute(QString::fromUtf8(s.sql), DAOEmptyParam);
        EXPECT_EQ(found(s.name), s.found) << s.what << ": " << s.name;
    }
    EXPECT_EQ(db->OpenRecordset("fremd", dbOpenDynaset, DAOEmptyParam)->GetFields().GetCount(), 2);

    // through the table definitions
    DAOTableDefs& defs = db->GetTableDefs();
    auto td = db->CreateTableDef("Export", DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
    auto f = td->CreateField("TAG", dbText, 20);
    td->GetFields().Append(*f);
    defs.Append(*td);
    EXPECT_TRUE(found("export"));
    EXPECT_EQ(defs.GetItem("EXPORT")->GetName(), "Export");
    defs.Delete("export");
    EXPECT_FALSE(found("Export"));
    EXPECT_THROW(defs.GetItem("Export"), EDAOError);
}

TEST_F(DaoFixture, ReadingARecordsetLeavesTheProgramsEnvironmentAsItWas)
{
    auto rs = db->OpenRecordset("SELECT KVS, TEXT FROM KVSDIN ORDER BY KVS", dbOpenSnapshot, DAOEmptyParam);
    FpGuard guard;
    const int traps = armedTraps();
    ASSERT_NE(traps, 0);
    std::feclearexcept(FE_ALL_EXCEPT);
    // every way a pass reads rows, and the failures on the way
    std::vector<double> kvs;
    QStringList texts;
    EXPECT_EQ(rs->GetRecordCount(), 3);
    for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
        kvs.push_back(rs->GetCollect(0).toDouble());
        texts << rs->GetCollect("text").text();
        EXPECT_EQ(rs->GetCollect(1.2).text(), texts.back()); // a column by a rounded number
    }
    EXPECT_EQ(kvs, (std::vector<double>{6.3, 16, 40}));
    EXPECT_EQ(texts, (QStringList{"6.3", "16", "40"}));
    EXPECT_THROW(rs->GetCollect(0), EDAOError);
    EXPECT_THROW(rs->MoveNext(), EDAOError);
    rs->MoveLast();
    EXPECT_THROW(rs->GetCollect("Fehlt"), EDAOError);
    EXPECT_FALSE(rs->GetNoMatch());
    rs->Close();
    EXPECT_THROW(rs->GetEOF(), EDAOError);
    EXPECT_EQ(armedTraps(), traps);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

// The queries of the tests below: read to their end and kept by the
// database, and read as the recordset moves on (the database keeps no
// result of a query that asks for its own counters).
const char* const kKeptAndReadAsItMoves[] = {
    "SELECT * FROM KVS_HUB",
    "SELECT HUB, KVS FROM KVS_HUB WHERE KVS > 0",
    "SELECT * FROM KVS_HUB WHERE changes() >= 0",
    "SELECT HUB, KVS FROM KVS_HUB WHERE KVS > 0 AND changes() >= 0",
};

// A query's rows after the first come as the recordset moves on. What
// runs on the file meanwhile, through this database or another one, and
// the database's closing change none of the rows the recordset gives: it
// gives those its query gave when it opened.
TEST_F(DaoFixture, ARecordsetGivesTheRowsItsQueryGaveWhenItOpened)
{
    auto other = engine->OpenDatabase(path, false, false, ";pwd=geheim");
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"rows changed through the same database",
         [&] {
             db->Execute("UPDATE KVS_HUB SET HUB = HUB + 1", DAOEmptyParam);
             db->Execute("DELETE FROM KVS_HUB WHERE KVS = 40", DAOEmptyParam);
             db->Execute("INSERT INTO KVS_HUB VALUES ('PQXA', 63, 100, 120)", DAOEmptyParam);
         }},
        {"a row changed through another database",
         [&] { other->Execute("UPDATE KVS_HUB SET HUB = 0 WHERE KVS = 40", DAOEmptyParam); }},
        {"a row added through a recordset", [&] {
             auto rs = db->OpenRecordset("KVS_HUB", dbOpenDynaset, DAOEmptyParam);
             rs->AddNew();
             rs->SetCollect("HUB", 5);
             rs->Update();
         }},
        {"the table made anew", [&] {
             db->Execute("DROP TABLE KVS_HUB", DAOEmptyParam);
             db->Execute("CREATE TABLE KVS_HUB (VTYP TEXT(30), KVS DOUBLE, DN DOUBLE, HUB DOUBLE)", DAOEmptyParam);
         }},
        {"the database closed", [&] { db->Close(); }},
    };
    for (const Case& c : cases) {
        for (const char* sql : kKeptAndReadAsItMoves) {
            db = engine->OpenDatabase(path, false, false, ";pwd=geheim");
            db->Execute("DELETE FROM KVS_HUB", DAOEmptyParam);
            for (const char* row : {"('A', 16, 50, 30)", "('B', 6.3, 50, 20)", "('C', 40, 80, 90)"})
                db->Execute(QStringLiteral("INSERT INTO KVS_HUB VALUES ") + row, DAOEmptyParam);
            auto rs = db->OpenRecordset(sql, dbOpenDynaset, DAOEmptyParam);
            std::vector<double> hubs{rs->GetCollect("HUB").toDouble()};
            try {
                c.meanwhile();
            } catch (const EDAOError& e) {
                ADD_FAILURE() << c.what << ": " << e.what() << " " << lastEngineError().toStdString();
            }
            for (rs->MoveNext(); !rs->GetEOF(); rs->MoveNext())
                hubs.push_back(rs->GetCollect("HUB").toDouble());
            EXPECT_EQ(hubs, (std::vector<double>{30, 20, 90})) << c.what << ": " << sql;
        }
    }
}

// What needs every row of a set not read to its end yet reads the rest
// first: the count, the last row, a search, a record added.
TEST_F(DaoFixture, CountMovesSearchAndNewRecordsReachRowsNotReadYet)
{
    struct Case {
        const char* what;
        std::function<double(DAORecordset&)> hub; // HUB of the row the call ends on
        double expected;
    };
    const Case cases[] = {
        {"count", [](DAORecordset& rs) { return double(rs.GetRecordCount()); }, 3},
        {"last", [](DAORecordset& rs) { rs.MoveLast(); return rs.GetCollect("HUB").toDouble(); }, 90},
        {"last, then first",
         [](DAORecordset& rs) {
             rs.MoveLast();
             rs.MoveFirst();
             return rs.GetCollect("HUB").toDouble();
         },
         30},
        {"search",
         [](DAORecordset& rs) {
             rs.FindFirst("KVS = 40");
             return rs.GetNoMatch() ? -1 : rs.GetCollect("HUB").toDouble();
         },
         90},
    };
    for (const int type : {dbOpenDynaset, dbOpenSnapshot}) {
        for (const char* sql : kKeptAndReadAsItMoves) {
            for (const Case& c : cases) {
                auto rs = db->OpenRecordset(sql, type, DAOEmptyParam);
                EXPECT_EQ(c.hub(*rs), c.expected) << c.what << ", type " << type << ": " << sql;
            }
        }
    }
    auto rs = db->OpenRecordset("KVS_HUB", dbOpenDynaset, DAOEmptyParam);
    rs->AddNew();
    rs->SetCollect("HUB", 5);
    rs->Update();
    std::vector<double> hubs;
    for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext())
        hubs.push_back(rs->GetCollect("HUB").toDouble());
    EXPECT_EQ(hubs, (std::vector<double>{30, 20, 90, 5}));
}

// SQLite failing on a later row of a query read as the recordset moves
// on: the recordset gives the rows before it and fails where it reaches
// that row, every time, also when the rest was read while another query
// ran. A query read to its end fails as it opens.
TEST_F(DaoFixture, AFailureOnALaterRowReachesTheRecordsetThere)
{
    db->Execute("INSERT INTO Notiz VALUES ('a', 'x', 1)", DAOEmptyParam);
    db->Execute("INSERT INTO Notiz VALUES ('b', 'y', 2)", DAOEmptyParam);
    db->Execute("INSERT INTO Notiz VALUES ('c', 'z', -9223372036854775808)", DAOEmptyParam);
    for (const bool otherQueryFirst : {false, true}) {
        EXPECT_THROW(db->OpenRecordset("SELECT Schluessel FROM Notiz WHERE abs(Anzahl) > 0", dbOpenSnapshot,
                                       DAOEmptyParam),
                     EDAOError);
        auto rs = db->OpenRecordset("SELECT Schluessel FROM Notiz WHERE abs(Anzahl) > 0 AND changes() >= 0",
                                    dbOpenSnapshot, DAOEmptyParam);
        EXPECT_EQ(rs->GetCollect(0).text(), "a");
        if (otherQueryFirst) {
            EXPECT_EQ(column("SELECT KVS FROM KVSDIN").size(), 3u);
        }
        rs->MoveNext();
        ASSERT_FALSE(rs->GetEOF());
        EXPECT_EQ(rs->GetCollect(0).text(), "b");
        rs->MoveNext();
        for (int i = 0; i < 2; ++i) {
            try {
                rs->GetEOF();
                ADD_FAILURE() << "no failure, other query first: " << otherQueryFirst;
            } catch (const EDAOError& e) {
                EXPECT_STREQ(e.what(), "DAORecordset.GetEOF failed");
                EXPECT_TRUE(lastEngineError().contains("integer overflow")) << lastEngineError().toStdString();
            }
        }
    }
}

// A query opened again on an unchanged file is served from the result the
// database kept; any change of the file in between, committed through this
// database, another one or a recordset, or made inside a transaction not
// committed yet, is in the rows of the next opening.
TEST_F(DaoFixture, AKeptResultGivesWayToEveryChangeOfTheFile)
{
    auto other = engine->OpenDatabase(path, false, false, ";pwd=geheim");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<double> hubs;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {30, 20, 90}},
        {"through this database", [&] { db->Execute("UPDATE KVS_HUB SET HUB = 21 WHERE KVS = 6.3", DAOEmptyParam); },
         {30, 21, 90}},
        {"through another database",
         [&] { other->Execute("UPDATE KVS_HUB SET HUB = 22 WHERE KVS = 6.3", DAOEmptyParam); }, {30, 22, 90}},
        {"through a recordset",
         [&] {
             auto rs = other->OpenRecordset("KVS_HUB", dbOpenDynaset, DAOEmptyParam);
             rs->AddNew();
             rs->SetCollect("HUB", 5);
             rs->SetCollect("KVS", 1);
             rs->Update();
         },
         {30, 20, 90, 5}},
        {"in a transaction not committed yet",
         [&] {
             db->Execute("BEGIN TRANSACTION", DAOEmptyParam);
             db->Execute("DELETE FROM KVS_HUB WHERE KVS = 40", DAOEmptyParam);
         },
         {30, 20}},
        {"the table made anew",
         [&] {
             other->Execute("DROP TABLE KVS_HUB", DAOEmptyParam);
             other->Execute("CREATE TABLE KVS_HUB (HUB DOUBLE, KVS DOUBLE)", DAOEmptyParam);
             other->Execute("INSERT INTO KVS_HUB VALUES (7, 1)", DAOEmptyParam);
         },
         {7}},
    };
    for (const Case& c : cases) {
        for (const char* sql : {"SELECT * FROM KVS_HUB", "SELECT HUB FROM KVS_HUB WHERE KVS > 0"}) {
            db = engine->OpenDatabase(path, false, false, ";pwd=geheim");
            db->Execute("DROP TABLE KVS_HUB", DAOEmptyParam);
            db->Execute("CREATE TABLE KVS_HUB (VTYP TEXT(30), KVS DOUBLE, DN DOUBLE, HUB DOUBLE)", DAOEmptyParam);
            for (const char* row : {"('A', 16, 50, 30)", "('B', 6.3, 50, 20)", "('C', 40, 80, 90)"})
                db->Execute(QStringLiteral("INSERT INTO KVS_HUB VALUES ") + row, DAOEmptyParam);
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1)
                    c.change();
                std::vector<double> hubs;
                auto rs = db->OpenRecordset(sql, dbOpenDynaset, DAOEmptyParam);
                for (; !rs->GetEOF(); rs->MoveNext())
                    hubs.push_back(rs->GetCollect("HUB").toDouble());
                EXPECT_EQ(hubs, (pass == 0 ? std::vector<double>{30, 20, 90} : c.hubs)) << c.what << ": " << sql;
                EXPECT_EQ(rs->GetRecordCount(), int(hubs.size())) << c.what << ": " << sql;
            }
            db->Close();
        }
    }
}
