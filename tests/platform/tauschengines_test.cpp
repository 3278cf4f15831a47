// Workbooks and Access files opened through the DAO wrappers, as the
// project exchange opens them.
#include "platform/biff.h"
#include "platform/dao.h"
#include "support/qstring_ausgabe.h"
#include "dao_zeile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace platform;

namespace {

const QString kSource = QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/");

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Tausch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine = CreateDefaultEngine();
    }

    // A fixture copied into the temporary folder.
    QString copy(const QString& from, const QString& name)
    {
        const QString to = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(kSource + from, to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

    std::unique_ptr<DAODatabase> open(const QString& connect)
    {
        return engine->OpenDatabase(QString(), false, false, connect);
    }

    // The table's column names, then its rows, columns joined by '|'
    // ("<null>" for Null).
    static QStringList rows(DAODatabase& db, const QString& query)
    {
        auto rs = db.OpenRecordset(query, dbOpenDynaset, DAOEmptyParam);
        const int n = rs->GetFields().GetCount();
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << rs->GetFields().GetItem(Variant(i))->GetName();
        QStringList out{names.join(u'|')};
        while (!rs->GetEOF()) {
            QStringList cells;
            for (int i = 0; i < n; ++i) {
                const Variant v = rs->GetCollect(Variant(i));
                cells << (v.isNull() ? QStringLiteral("<null>")
                                     : v.isNumber() ? BiffZahlText(v.toDouble()) : v.text());
            }
            out << cells.join(u'|');
            rs->MoveNext();
        }
        return out;
    }

    static QStringList tables(DAODatabase& db)
    {
        QStringList out;
        auto& defs = db.GetTableDefs();
        for (int i = 0; i < defs.GetCount(); ++i)
            out << defs.GetItem(Variant(i))->GetName();
        return out;
    }

    QStringList errors()
    {
        QStringList out;
        auto& e = engine->GetErrors();
        for (int i = 0; i < e.GetCount(); ++i)
            out << e.GetItem(Variant(i))->GetDescription();
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<DAOLocalEngine> engine;
};

using testsupport::addRow;

// The engine's error number of the failure the action raises, 0 for none.
int failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EDAOError& e) {
        return e.code() & 0xFFFF;
    }
    return 0;
}

// The export's way: a workbook that is not there yet, a sheet made by
// CREATE TABLE, rows added and one edited with column names in any case;
// written at Close as a new Excel 5.0 workbook that reads back through the
// engine by either form of the sheet's name.
TEST_F(Tausch, ExcelSheetMadeFilledAndReadBack)
{
    const QString file = dir.filePath("export.xls");
    const QString connect = QStringLiteral("Excel 5.0;DATABASE=") + file;
    {
        auto db = open(connect);
        db->Execute("CREATE TABLE [Ventile] (TAG TEXT(20), [Medium] TEXT(30), Menge TEXT(10))", DAOEmptyParam);
        EXPECT_EQ(failure([&] { db->Execute("CREATE TABLE Ventile (A TEXT(5))", DAOEmptyParam); }), 3010);
        auto rs = db->OpenRecordset("Ventile", dbOpenDynaset, DAOEmptyParam);
        addRow(*rs, {"tag", "MEDIUM", "menge"}, {"FV-101", QStringLiteral("Kühlwasser"), "12.5"});
        addRow(*rs, {"Tag", "Menge"}, {"FV-102", "3"});
        rs->MoveFirst();
        rs->Edit();
        rs->SetCollect(Variant("medium"), Variant("Dampf"));
        rs->Update();
        EXPECT_EQ(rs->GetCollect(Variant("MEDIUM")).text(), "Dampf");
        EXPECT_FALSE(QFile::exists(file)); // nothing written before Close
        db->Close();
    }
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(BiffDateiLesen(file).version, BiffVersion::Biff5);
    EXPECT_FALSE(QFile::exists(dir.filePath("export~.xls")));

    auto db = open(connect);
    EXPECT_EQ(tables(*db), (QStringList{"Table1", "Ventile"}));
    const QStringList expected{"TAG|Medium|Menge", "FV-101|Dampf|12.5", "FV-102|<null>|3"};
    for (const char* query : {"Ventile", "[Ventile$]", "SELECT * FROM [ventile$]"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(rows(*db, query), expected);
    }
    auto rs = db->OpenRecordset("Ventile", dbOpenDynaset, DAOEmptyParam);
    rs->FindFirst("[TAG] = \"fv-102\"");
    ASSERT_FALSE(rs->GetNoMatch());
    EXPECT_EQ(rs->GetCollect(Variant("menge")).text(), "3");
}

// Workbooks of another writer read through the engine, with and without
// the header row; an edit keeps the file's version and leaves the old file
// as the backup.
TEST_F(Tausch, ExcelWorkbooksOfAnotherWriter)
{
    const struct {
        const char* file;
        BiffVersion version;
    } files[] = {{"fremd_biff5.xls", BiffVersion::Biff5}, {"fremd_biff8.xls", BiffVersion::Biff8}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QString file = copy(QStringLiteral("fixtures/") + QLatin1String(f.file), QLatin1String(f.file));
        const QByteArray before = bytesOf(file);
        {
            auto db = open(QStringLiteral("Excel 5.0;HDR=no;IMEX=1;DATABASE=") + file);
            EXPECT_EQ(tables(*db), (QStringList{"Werte.csv", "Zweites.csv"}));
            EXPECT_EQ(rows(*db, "[Zweites.csv$]"), (QStringList{"F1|F2", "A|B", "1|x"}));
            db->Close();
        }
        EXPECT_EQ(bytesOf(file), before); // read only: not written again
        auto db = open(QStringLiteral("Excel 5.0;DATABASE=") + file);
        EXPECT_EQ(rows(*db, "[Werte.csv$]"),
                  (QStringList{"Tag|Menge|Text", QStringLiteral("FV-101|12.5|Kühlwasser"), "FV-102|-3|Dampf, 10 bar",
                               QStringLiteral("PV 7|0.1|€ Preis"), "<null>|1e+20|<null>"}));
        auto rs = db->OpenRecordset("Werte.csv", dbOpenDynaset, DAOEmptyParam);
        EXPECT_EQ(rs->GetFields().GetItem(Variant("menge"))->GetType(), dbDouble);
        rs->Edit();
        rs->SetCollect(Variant("TEXT"), Variant("neu"));
        rs->Update();
        db->Close();
        const BiffMappe after = BiffDateiLesen(file);
        EXPECT_EQ(after.version, f.version);
        EXPECT_EQ(after.blaetter[0].zeilen[1][2], BiffZelle::Text("neu"));
        EXPECT_EQ(bytesOf(dir.filePath(QFileInfo(file).completeBaseName() + "~.xls")), before);
    }
}

// A query sorts a sheet by a column as a dBase table is sorted (Null
// first, numbers by value, text without regard to case), and an edit of a
// record found in the sorted rows goes to that record's own row.
TEST_F(Tausch, ExcelQuerySortsByAColumn)
{
    const QString file = copy("fixtures/fremd_biff5.xls", "sortiert.xls");
    auto db = open(QStringLiteral("Excel 5.0;DATABASE=") + file);
    const QString sortiert = QStringLiteral("SELECT * FROM [Werte.csv$] ORDER BY [menge] DESC");
    EXPECT_EQ(rows(*db, sortiert).mid(1),
              (QStringList{"<null>|1e+20|<null>", QStringLiteral("FV-101|12.5|Kühlwasser"),
                           QStringLiteral("PV 7|0.1|€ Preis"), "FV-102|-3|Dampf, 10 bar"}));
    EXPECT_EQ(rows(*db, "SELECT * FROM [Werte.csv] ORDER BY Tag").mid(1).join(u','),
              QStringLiteral("<null>|1e+20|<null>,FV-101|12.5|Kühlwasser,FV-102|-3|Dampf, 10 bar,PV 7|0.1|€ Preis"));
    EXPECT_EQ(failure([&] { db->OpenRecordset("SELECT * FROM [Werte.csv$] ORDER BY [Preis]", dbOpenDynaset,
                                              DAOEmptyParam); }),
              3061);
    auto rs = db->OpenRecordset(sortiert, dbOpenDynaset, DAOEmptyParam);
    rs->FindFirst("[Tag] = \"PV 7\"");
    ASSERT_FALSE(rs->GetNoMatch());
    rs->Edit();
    rs->SetCollect(Variant("Text"), Variant("neu"));
    rs->Update();
    db->Close();
    EXPECT_EQ(BiffDateiLesen(file).blaetter[0].zeilen[3][2], BiffZelle::Text("neu"));
}

// A text column of a sheet holds what an Excel 5.0 cell holds: a longer
// text is refused as too big for the field when it is set, so nothing is
// cut when the workbook is written and Close lists no cut cell.
TEST_F(Tausch, ExcelTextLongerThanACellIsRefused)
{
    const QString file = dir.filePath("lang.xls");
    auto db = open(QStringLiteral("Excel 5.0;DATABASE=") + file);
    db->Execute("CREATE TABLE T (A TEXT(255), B TEXT(255))", DAOEmptyParam);
    auto rs = db->OpenRecordset("T", dbOpenDynaset, DAOEmptyParam);
    rs->AddNew();
    EXPECT_EQ(failure([&] { rs->SetCollect(Variant("B"), Variant(QString(256, u'x'))); }), 3163);
    rs->SetCollect(Variant("B"), Variant(QString(255, u'x')));
    rs->Update();
    db->Close();
    EXPECT_EQ(errors(), QStringList{});
    EXPECT_EQ(BiffDateiLesen(file).blaetter[1].zeilen[1][1].text, QString(255, u'x'));
}

TEST_F(Tausch, ExcelFailures)
{
    const QString good = copy("fixtures/fremd_biff5.xls", "gut.xls");
    const QString damaged = dir.filePath("kaputt.xls");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook at all");
    }
    const QString connect = QStringLiteral("Excel 5.0;DATABASE=") + good;
    const struct {
        const char* what;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"damaged file", [&] { open(QStringLiteral("Excel 5.0;DATABASE=") + damaged); }, 3343},
        {"folder missing", [&] { open(QStringLiteral("Excel 5.0;DATABASE=") + dir.filePath("x/y.xls")); }, 3024},
        {"no such sheet", [&] { open(connect)->OpenRecordset("Dritte", dbOpenDynaset, DAOEmptyParam); }, 3078},
        {"no such field",
         [&] {
             auto db = open(connect);
             auto rs = db->OpenRecordset("Werte.csv", dbOpenDynaset, DAOEmptyParam);
             rs->AddNew();
             rs->SetCollect(Variant("Preis"), Variant("1"));
         },
         3265},
        {"bad sheet name", [&] { open(connect)->Execute("CREATE TABLE [a:b] (X TEXT(5))", DAOEmptyParam); }, 3125},
        {"other statement", [&] { open(connect)->Execute("DELETE FROM [Werte.csv$]", DAOEmptyParam); }, 3129},
        {"read only",
         [&] {
             auto db = engine->OpenDatabase(QString(), false, true, connect);
             db->Execute("CREATE TABLE N (X TEXT(5))", DAOEmptyParam);
         },
         3027},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failure(c.action), c.number);
    }
}

// Access files are read by the reader program, with either connect string
// the exchange gives them; every change is refused and the file stays as
// it was.
TEST_F(Tausch, AccessFilesReadAndNeverWritten)
{
    const QStringList ventile{"TAG|MEDIUM|DN|KVS", "FV-101|Wasser|50|40",
                              QStringLiteral("PV\t7\n2|Öl \\ Gas|<null>|2.5"), "|<null>|0|<null>"};
    for (const char* name : {"jet3.mdb", "jet4.mdb"}) {
        SCOPED_TRACE(name);
        const QString file = copy(QStringLiteral("mdb/") + QLatin1String(name), QLatin1String(name));
        const QByteArray before = bytesOf(file);
        for (const QString& connect : {QStringLiteral(";DATABASE=") + file, QString()}) {
            auto db = connect.isEmpty() ? engine->OpenDatabase(file, false, false, QString()) : open(connect);
            EXPECT_EQ(tables(*db), QStringList{"Ventile"});
            EXPECT_EQ(rows(*db, "SELECT * FROM [ventile]"), ventile);
        }
        auto db = open(QStringLiteral(";DATABASE=") + file);
        const struct {
            const char* what;
            std::function<void()> action;
        } writes[] = {
            {"AddNew", [&] { db->OpenRecordset("Ventile", dbOpenDynaset, DAOEmptyParam)->AddNew(); }},
            {"Edit", [&] { db->OpenRecordset("Ventile", dbOpenDynaset, DAOEmptyParam)->Edit(); }},
            {"CREATE TABLE", [&] { db->Execute("CREATE TABLE Neu (A TEXT(5))", DAOEmptyParam); }},
            {"INSERT", [&] { db->Execute("INSERT INTO Ventile (Tag) VALUES ('x')", DAOEmptyParam); }},
            {"table definition",
             [&] {
                 auto td = db->CreateTableDef(Variant("Neu"), DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
                 td->GetFields().Append(*td->CreateField(Variant("A"), Variant(dbText), Variant(5)));
                 db->GetTableDefs().Append(*td);
             }},
        };
        for (const auto& w : writes) {
            SCOPED_TRACE(w.what);
            EXPECT_EQ(failure(w.action), 3027);
        }
        db->Close();
        EXPECT_EQ(bytesOf(file), before);
    }
}

// A SQLite database named like an Access file still opens as SQLite, and a
// file with a Jet header that the reader cannot read fails as damaged.
TEST_F(Tausch, AFileIsJetOnlyByItsHeader)
{
    const QString file = dir.filePath("db1.mdb");
    engine->CreateDatabase(file, ";LANGID=0x0409;CP=1252;COUNTRY=0", DAOEmptyParam)->Close();
    {
        auto db = open(QStringLiteral(";DATABASE=") + file);
        db->Execute("CREATE TABLE T (A TEXT(5))", DAOEmptyParam);
        addRow(*db->OpenRecordset("T", dbOpenDynaset, DAOEmptyParam), {"A"}, {"ja"});
        EXPECT_EQ(rows(*db, "T"), (QStringList{"A", "ja"}));
    }
    QByteArray jet = bytesOf(kSource + "mdb/jet4.mdb").left(2048);
    const QString cut = dir.filePath("abgeschnitten.mdb");
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jet);
    f.close();
    auto db = open(QStringLiteral(";DATABASE=") + cut);
    EXPECT_EQ(failure([&] { tables(*db); }), 3343);
}

} // namespace
