#include "platform/dao.h"
#include "platform/dialogs.h"
#include "platform/fpguard.h"
#include "support/werkzeug.h"
#include "support/qstring_ausgabe.h"
#include "dao_zeile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cfenv>
#include <functional>
#include <xmmintrin.h>

using namespace platform;

namespace {

int beeps = 0;
void countBeep()
{
    ++beeps;
}

QString fixture(const char* name)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/fixtures/") + QString::fromUtf8(name);
}

// A folder opened as a dBase database.
class DbaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine = CreateDefaultEngine();
        db = open();
        beeps = 0;
        setBeep(countBeep);
    }
    void TearDown() override { setBeep(nullptr); }

    std::unique_ptr<DAODatabase> open()
    {
        return engine->OpenDatabase(QString(), false, false, QStringLiteral("dBase IV;DATABASE=") + dir.path());
    }

    QString lastEngineError()
    {
        auto& errors = engine->GetErrors();
        return errors.GetCount() ? errors.GetItem(Variant(0))->GetDescription() : QString();
    }

    // Rows of a table as text ("<null>" for Null), columns joined by '|'.
    QStringList rows(const QString& query)
    {
        auto rs = db->OpenRecordset(query, dbOpenDynaset, DAOEmptyParam);
        const int n = rs->GetFields().GetCount();
        QStringList out;
        while (!rs->GetEOF()) {
            QStringList cells;
            for (int i = 0; i < n; ++i) {
                const Variant v = rs->GetCollect(Variant(i));
                cells << (v.isNull() ? QStringLiteral("<null>")
                                     : v.isNumber() ? QString::number(v.toInt()) : v.text());
            }
            out << cells.join(u'|');
            rs->MoveNext();
        }
        return out;
    }

    QByteArray fileBytes(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::unique_ptr<DAOLocalEngine> engine;
    std::unique_ptr<DAODatabase> db;
};

using testsupport::addRow;

// Both ways of making a table give the same file: character columns, the
// long name left out with a beep, a header a dBase IV reader takes; rows
// added and edited read back without pad blanks, blank as Null, CP1252.
TEST_F(DbaseFixture, TablesMadeEitherWayHoldWhatIsWritten)
{
    const std::function<void()> makers[] = {
        [&] {
            db->Execute("CREATE TABLE protab (ITEM TEXT(15), [ALTERNATIVE] TEXT(15), Tag TEXT(15), REMARK CHAR(5))",
                        DAOEmptyParam);
        },
        [&] {
            auto td = db->CreateTableDef(Variant("protab"), DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
            for (const auto& [name, size] : {std::pair{"ITEM", 15}, {"ALTERNATIVE", 15}, {"Tag", 15}, {"REMARK", 5}}) {
                auto f = td->CreateField(Variant(name), Variant(dbText), Variant(size));
                td->GetFields().Append(*f);
            }
            db->GetTableDefs().Append(*td);
        },
    };
    for (size_t k = 0; k < std::size(makers); ++k) {
        SCOPED_TRACE(k);
        beeps = 0;
        makers[k]();
        EXPECT_EQ(beeps, 1);
        const QByteArray head = fileBytes("protab.dbf");
        ASSERT_GE(head.size(), 32);
        EXPECT_EQ(quint8(head[0]), 0x03);
        EXPECT_EQ(quint8(head[29]), 0x57);
        EXPECT_EQ(quint8(head[8]) | quint8(head[9]) << 8, 32 + 3 * 32 + 1);
        EXPECT_EQ(quint8(head[10]) | quint8(head[11]) << 8, 1 + 15 + 15 + 5);
        EXPECT_FALSE(QFile::exists(dir.filePath("protab.cpg")));

        auto& defs = db->GetTableDefs();
        ASSERT_EQ(defs.GetCount(), 1);
        auto td = defs.GetItem(Variant("PROTAB"));
        EXPECT_EQ(td->GetName(), "protab");
        QStringList names;
        for (int i = 0; i < td->GetFields().GetCount(); ++i) {
            auto f = td->GetFields().GetItem(Variant(i));
            names << f->GetName() + u':' + QString::number(f->GetSize()) + u':' + QString::number(f->GetType());
        }
        EXPECT_EQ(names, QStringList({"ITEM:15:10", "TAG:15:10", "REMARK:5:10"}));

        {
            auto rs = db->OpenRecordset("protab", dbOpenDynaset, DAOEmptyParam);
            addRow(*rs, {"item", "TAG", "remark"}, {"1", QString::fromUtf8("Ä-€ 7 "), ""});
            addRow(*rs, {"ITEM", "tag"}, {"2", "B"});
            EXPECT_EQ(rs->GetRecordCount(), 2);
            rs->MoveFirst();
            rs->MoveNext();
            rs->Edit();
            rs->SetCollect(Variant("TAG"), Variant("C"));
            rs->SetCollect(Variant("Remark"), Variant(42));
            EXPECT_EQ(rs->GetCollect(Variant("tag")).text(), "C");
            rs->Update();
            // an edit that sets nothing leaves the record as it was
            rs->MoveFirst();
            rs->Edit();
            rs->Update();
            // a record is written at Update, not before
            rs->AddNew();
            rs->SetCollect(Variant("ITEM"), Variant("3"));
        }
        EXPECT_EQ(rows("protab"), QStringList({QString::fromUtf8("1|Ä-€ 7|<null>"), "2|C|42"}));
        QFile::remove(dir.filePath("protab.dbf"));
    }
}

// A table written by another program: its deleted record is passed over,
// blank values are Null, CP1252 text, numbers as numbers; queries sort and
// FindFirst finds by the criterion's text, a doubled quote standing for one.
TEST_F(DbaseFixture, ForeignTableReadsQueriesAndFinds)
{
    ASSERT_TRUE(QFile::copy(fixture("fremd.dbf"), dir.filePath("FREMD.DBF")));
    EXPECT_EQ(rows("fremd"), QStringList({QString::fromUtf8("FV-101|Ölpumpe 5€|3"), "FV-102|<null>|7",
                                          QString::fromUtf8("fv-\"104\"|Rücklauf|<null>")}));
    EXPECT_EQ(rows("SELECT * FROM [Fremd.dbf] ORDER BY [tag] DESC").join(u','),
              QString::fromUtf8("FV-102|<null>|7,FV-101|Ölpumpe 5€|3,fv-\"104\"|Rücklauf|<null>"));
    EXPECT_EQ(rows("SELECT * FROM fremd ORDER BY MENGE").value(0), QString::fromUtf8("fv-\"104\"|Rücklauf|<null>"));

    struct Case {
        const char* query;
        const char* criterion;
        int found; // record position, -1 for no match
    };
    const Case cases[] = {
        {"fremd", R"([TAG] = "FV-102")", 1},
        {"fremd", R"([tag] = "FV-""104""")", 2},
        {"fremd", R"(TAG = "fv-101")", 0},
        {"fremd", R"([BEMERKUNG] = "")", -1},
        {"SELECT * FROM [fremd] ORDER BY [TAG] DESC", R"([TAG] = "FV-101")", 1},
        {"fremd", R"([TAG] = "FV-103")", -1},
    };
    for (const auto& c : cases) {
        for (const int type : {dbOpenDynaset, dbOpenSnapshot}) {
            SCOPED_TRACE(std::string(c.criterion) + " type " + std::to_string(type));
            auto rs = db->OpenRecordset(c.query, type, DAOEmptyParam);
            rs->MoveLast();
            rs->FindFirst(c.criterion);
            EXPECT_EQ(rs->GetNoMatch(), c.found < 0);
            if (c.found >= 0) {
                const QString tag = rs->GetCollect(Variant("TAG")).text();
                rs->MoveFirst();
                for (int i = 0; i < c.found; ++i)
                    rs->MoveNext();
                EXPECT_EQ(rs->GetCollect(Variant("TAG")).text(), tag);
            }
        }
    }
    // an edit keeps the other values and the deleted record in their places;
    // the engine runs with the program's traps set and leaves them set
    {
        FpGuard guard;
        // the guard arms the SSE control word (fegetexcept reads the x87 one)
        const auto armedTraps = [] { return static_cast<int>(~(_mm_getcsr() >> 7) & FE_ALL_EXCEPT); };
        const int traps = armedTraps();
        ASSERT_NE(traps, 0);
        auto rs = db->OpenRecordset("fremd", dbOpenDynaset, DAOEmptyParam);
        rs->FindFirst(R"([TAG] = "FV-""104""")");
        rs->Edit();
        rs->SetCollect(Variant("MENGE"), Variant("12"));
        rs->Update();
        EXPECT_EQ(armedTraps(), traps);
    }
    EXPECT_EQ(rows("fremd").value(2), QString::fromUtf8("fv-\"104\"|Rücklauf|12"));
    EXPECT_EQ(fileBytes("FREMD.DBF").count(QString::fromUtf8("gelöscht").toLatin1()), 1);
}

// What fails reaches the caller as the wrapper's error with the engine's
// text in the error collection, where the database error box reads it; a
// text too long for its column fails so that the caller can cut it to the
// field's size and store it again.
TEST_F(DbaseFixture, FailuresReachTheErrorCollection)
{
    db->Execute("CREATE TABLE t (TAG TEXT(5))", DAOEmptyParam);
    auto rs = db->OpenRecordset("t", dbOpenDynaset, DAOEmptyParam);
    rs->AddNew();
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* error;
        const char* text;
    };
    const QString missing = dir.filePath("fehlt");
    const Case cases[] = {
        {"unknown column", [&] { rs->SetCollect(Variant("TAGS"), Variant("x")); }, "DAORecordset.SetCollect failed",
         "Item not found"},
        {"text too long", [&] { rs->SetCollect(Variant("tag"), Variant("123456")); }, "DAORecordset.SetCollect failed",
         "field is too small"},
        {"missing table", [&] { db->OpenRecordset("u", dbOpenDynaset, DAOEmptyParam); },
         "DAODatabase.OpenRecordset failed", "input table"},
        {"other query", [&] { db->OpenRecordset("SELECT TAG FROM t", dbOpenDynaset, DAOEmptyParam); },
         "DAODatabase.OpenRecordset failed", "Syntax error"},
        {"criterion", [&] { rs->FindFirst("TAG LIKE \"a*\""); }, "DAORecordset.FindFirst failed", "Syntax error"},
        {"table exists", [&] { db->Execute("CREATE TABLE [T] (A TEXT(3))", DAOEmptyParam); },
         "DAODatabase.Execute failed", "already exists"},
        {"other column type", [&] { db->Execute("CREATE TABLE n (A DOUBLE)", DAOEmptyParam); },
         "DAODatabase.Execute failed", "Syntax error in field definition"},
        {"missing folder",
         [&] { engine->OpenDatabase(QString(), false, false, QStringLiteral("dBase IV;DATABASE=") + missing); },
         "DAODBEngine.OpenDatabase failed", "not a valid path"},
        {"driver not installed",
         [&] { engine->OpenDatabase(QString(), false, false, QStringLiteral("Paradox 3.X;DATABASE=") + missing); },
         "DAODBEngine.OpenDatabase failed", "installable ISAM"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EDAOError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.name;
            EXPECT_TRUE(lastEngineError().contains(c.text)) << c.name << ": " << lastEngineError().toStdString();
        }
    }
    // the caller's cut: the field's size, then the value stored through it
    auto field = rs->GetFields().GetItem(Variant("TAG"));
    EXPECT_EQ(field->GetSize(), 5);
    field->SetValue(Variant(QStringLiteral("123456").left(field->GetSize())));
    rs->Update();
    EXPECT_EQ(rows("t"), QStringList({"12345"}));
    // a ';' in the folder's name is part of the path
    QDir(dir.path()).mkdir("a;b=c");
    auto other = engine->OpenDatabase(QString(), false, false,
                                      QStringLiteral("dBase IV;DATABASE=") + dir.filePath("a;b=c"));
    other->Execute("CREATE TABLE x (A TEXT(2))", DAOEmptyParam);
    EXPECT_TRUE(QFile::exists(dir.filePath("a;b=c/x.dbf")));
}

// Table files from outside with a damaged header are refused with a clear
// error before anything reads their records.
TEST_F(DbaseFixture, DamagedHeadersAreRefused)
{
    QFile src(fixture("fremd.dbf"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray good = src.readAll();
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
    };
    const Case cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }},
        {"record length 0", [](QByteArray& b) { b[10] = 0, b[11] = 0; }},
        {"huge record count", [](QByteArray& b) { b[4] = b[5] = b[6] = char(0xff), b[7] = 0x7f; }},
        {"header past the end", [](QByteArray& b) { b[8] = char(0xff), b[9] = char(0xff); }},
        {"header without descriptors", [](QByteArray& b) { b[8] = 32, b[9] = 0; }},
        {"column past the record", [](QByteArray& b) { b[32 + 16] = char(200); }},
        {"wide number column", [](QByteArray& b) { b[96 + 16] = char(250); }},
        {"text column over 255 wide", [](QByteArray& b) { b[32 + 17] = 1; }},
        {"records cut off", [](QByteArray& b) { b.truncate(200); }},
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        QFile f(dir.filePath("kaputt.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_THROW(db->OpenRecordset("kaputt", dbOpenDynaset, DAOEmptyParam), EDAOError) << c.name;
        EXPECT_TRUE(lastEngineError().contains("Unrecognized database format")) << c.name;
    }
}

// A table of ours reads in another program's reader, with the same texts.
TEST_F(DbaseFixture, OurTableReadsInAnotherReader)
{
    QString python;
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        QProcess p;
        p.start(QString::fromUtf8(candidate), {"-c", "import dbfread"});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            python = QString::fromUtf8(candidate);
            break;
        }
    }
    if (python.isEmpty())
        TARVIK_WERKZEUG_FEHLT("python3 with dbfread is not installed");
    db->Execute("CREATE TABLE valvedat (TAG TEXT(12), BEMERKUNG TEXT(20))", DAOEmptyParam);
    {
        auto rs = db->OpenRecordset("valvedat", dbOpenDynaset, DAOEmptyParam);
        addRow(*rs, {"TAG", "BEMERKUNG"}, {"FV-1", QString::fromUtf8("Kühler 5€")});
        addRow(*rs, {"TAG"}, {"FV-2"});
    }
    QProcess p;
    p.start(python, {"-c", "import sys, dbfread\n"
                           "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
                           "print(t.header.dbversion, t.header.language_driver)\n"
                           "for r in t: print('|'.join(str(v) for v in r.values()))\n",
                     dir.filePath("valvedat.dbf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"3 87", QString::fromUtf8("FV-1|Kühler 5€"), "FV-2|"}));
}

} // namespace
