// The two dBase tables written beside a saved position: rows by the answer
// to the revision question, the values a row takes from the record, the
// tables' layouts, the template, and the exports after saving as a list
// that never fails the save.
#include "valves/dbfexport.h"

#include "support/werkzeug.h"
#include "support/fixture_textgruppen.h"
#include "support/referenzdatenbank.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/gitter.h"
#include "positions/posdatei.h"
#include "positions/rechenzellen.h"
#include "valves/ventilposition.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/kennungen_als_texte.h"
#include "support/testdateien.h"
#include "support/qstring_ausgabe.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using platform::Variant;
using Zeile = std::map<QString, QString>;

// A python3 that has dbfread, empty when none has.
QString pythonMitDbfread()
{
    for (const char* kandidat : {"/usr/bin/python3", "python3"}) {
        QProcess p;
        p.start(QString::fromUtf8(kandidat), {"-c", "import dbfread"});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return QString::fromUtf8(kandidat);
    }
    return {};
}

QByteArray hash(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray("<missing>");
}

class DbfExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
        fields::BuildUnitTables();
    }
    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("de"); });
        fields::SetzeTextgruppen(testsupport::FixtureTextgruppen());
        fields::Optionen().Sprache = QStringLiteral("de");
        platform::WriteSettingString("Verzeichnisse", "Vorlagen-Verzeichnis", tmp.filePath("vor"));
        frageEinrichten();
    }
    // The question answers from `antworten` (Cancel when none is left).
    void frageEinrichten()
    {
        valves::SetzeRevAltFrage([this](const QString& titel) {
            fragen << titel;
            if (antworten.empty())
                return 2;
            const int a = antworten.front();
            antworten.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        valves::SetzeRevAltFrage({});
        platform::WriteSettingString("Verzeichnisse", "Vorlagen-Verzeichnis", QString());
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        fields::Optionen().ProjekttabelleErzeugen = false;
        fields::Optionen().VentildatentabelleErzeugen = false;
    }

    // A fixture read into a record whose file is `name` in the test folder.
    std::unique_ptr<valves::TVentilPosition> lade(const char* datei, const QString& name = "p.pos")
    {
        auto p = std::make_unique<valves::TVentilPosition>();
        const auto e = positions::PositionDateiLaden(*p, testsupport::Positionsfixture(datei));
        EXPECT_TRUE(e.geladen) << e.meldung.toStdString();
        p->Dateiname = tmp.filePath(name);
        return p;
    }

    // Every row of a table, column names in capitals, Null as "".
    std::vector<Zeile> zeilen(const QString& tabelle, const QString& ordner = QString())
    {
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                  "dBase IV;DATABASE=" + (ordner.isEmpty() ? tmp.path() : ordner));
        auto rs = db->OpenRecordset(tabelle, platform::dbOpenDynaset, platform::DAOEmptyParam);
        const int n = rs->GetFields().GetCount();
        std::vector<Zeile> out;
        while (!rs->GetEOF()) {
            Zeile z;
            for (int i = 0; i < n; ++i)
                z[rs->GetFields().GetItem(Variant(i))->GetName().toUpper()] = rs->GetCollect(Variant(i)).text();
            out.push_back(z);
            rs->MoveNext();
        }
        return out;
    }

    void tabelleAnlegen(const QString& sql, const QStringList& zeile = {}, const QString& ordner = QString())
    {
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                  "dBase IV;DATABASE=" + (ordner.isEmpty() ? tmp.path() : ordner));
        db->Execute(sql, platform::DAOEmptyParam);
        if (zeile.isEmpty())
            return;
        const QString name = sql.section(u' ', 2, 2);
        auto rs = db->OpenRecordset(name, platform::dbOpenDynaset, platform::DAOEmptyParam);
        rs->AddNew();
        for (int i = 0; i + 1 < zeile.size(); i += 2)
            rs->SetCollect(Variant(zeile[i]), Variant(zeile[i + 1]));
        rs->Update();
    }

    QString datei(const char* name) { return tmp.filePath(QLatin1String(name)); }

    QTemporaryDir tmp;
    platform::ScriptedAnswerer boxen{{}, platform::ModalResult::OK};
    std::deque<int> antworten;
    QStringList fragen;
};

struct Export {
    const char* tabelle;
    void (*schreiben)(positions::Position&);
    const char* nummer; // the column of the position number
    const char* titel;  // the question's caption
    bool revisionSetztAlternativeZurueck;
};
const Export kExporte[] = {
    {"protab", valves::ProtabSchreiben, "ITEM", "M532 ", true},
    {"valvedat", valves::ValvedatSchreiben, "POSITION", "M533 M534 ", false},
};

// Saving the same tag again asks; an alternative adds a row numbered by the
// rows of the tag, a revision rewrites the first row of the tag and raises
// its revision, Cancel writes nothing.
TEST_F(DbfExport, RowsOfATagFollowTheAnswer)
{
    for (const Export& e : kExporte) {
        SCOPED_TRACE(e.tabelle);
        const QString pfad = datei(e.tabelle) + ".dbf";
        QFile::remove(pfad);
        fragen.clear();
        auto p = lade("wasser_din_iec.pos");
        // REVISION|ALTERNATIV|number per row
        auto stand = [&] {
            QStringList s;
            for (const Zeile& z : zeilen(e.tabelle))
                s << z.at("REVISION") + u'|' + z.at("ALTERNATIV") + u'|' + z.at(e.nummer);
            return s;
        };
        p->PosNr = "A";
        e.schreiben(*p);
        EXPECT_EQ(stand(), QStringList({"1|1|A"}));
        EXPECT_TRUE(fragen.isEmpty());

        antworten = {1};
        p->PosNr = "B";
        e.schreiben(*p);
        antworten = {1};
        p->PosNr = "C";
        e.schreiben(*p);
        EXPECT_EQ(stand(), QStringList({"1|1|A", "1|2|B", "1|3|C"}));
        EXPECT_EQ(fragen, QStringList({e.titel, e.titel}));

        // Another tag's row before them is passed over.
        {
            auto q = lade("wasser_din_iec.pos");
            q->MessNr = "FV-999";
            q->PosNr = "X";
            e.schreiben(*q);
        }
        // The first row of the tag, its alternative made 5 by hand.
        {
            auto db = fields::DAOEngine->OpenDatabase(QString(), false, false, "dBase IV;DATABASE=" + tmp.path());
            auto rs = db->OpenRecordset(e.tabelle, platform::dbOpenDynaset, platform::DAOEmptyParam);
            rs->Edit();
            rs->SetCollect(Variant("ALTERNATIV"), Variant("5"));
            rs->Update();
        }
        antworten = {0};
        p->PosNr = "D";
        e.schreiben(*p);
        const QString alternative = e.revisionSetztAlternativeZurueck ? "1" : "5";
        EXPECT_EQ(stand(), QStringList({"2|" + alternative + "|D", "1|2|B", "1|3|C", "1|1|X"}));

        const QByteArray vorher = hash(pfad);
        antworten = {2};
        p->PosNr = "E";
        e.schreiben(*p);
        EXPECT_EQ(hash(pfad), vorher);
        EXPECT_EQ(boxen.count(), 0) << boxen.requests()[0].text.toStdString();
    }
}

// A tag longer than the key column is found again by its stored part: a
// revision, not a second row. Without an installed question nothing is
// written.
TEST_F(DbfExport, LongTagIsFoundAgainAndNoQuestionMeansCancel)
{
    for (const Export& e : kExporte) {
        SCOPED_TRACE(e.tabelle);
        auto p = lade("wasser_din_iec.pos");
        p->MessNr = QString(31, u'T');
        e.schreiben(*p);
        antworten = {0};
        e.schreiben(*p);
        const auto z = zeilen(e.tabelle);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].at("REVISION"), "2");
        EXPECT_TRUE(QString(31, u'T').startsWith(z[0].at(e.tabelle == QLatin1String("protab") ? "TAG" : "MESSTELLE")));

        valves::SetzeRevAltFrage({});
        const QByteArray vorher = hash(datei(e.tabelle) + ".dbf");
        e.schreiben(*p);
        EXPECT_EQ(hash(datei(e.tabelle) + ".dbf"), vorher);
        frageEinrichten();
    }
}

// protab's layout is told by its first marker column; an old layout shows
// the information box and fills its own columns; a table without a marker
// is not written at all.
TEST_F(DbfExport, ProtabLayouts)
{
    struct Fall {
        const char* was;
        const char* sql;
        QStringList zeile; // a row there before
        bool geschrieben;
        std::map<QString, QString> erwartet;
    };
    const Fall faelle[] = {
        {"2.41",
         "CREATE TABLE protab (ITEM TEXT(10), REVISION TEXT(3), ALTERNATIV TEXT(3), TAG TEXT(20), BLANK1 TEXT(5), "
         "STYLE TEXT(5), TYPE TEXT(10), KVS_CV TEXT(10), PACKING TEXT(3), NP_UNIT TEXT(5), KVS TEXT(5))",
         {},
         true,
         {{"ITEM", "10"}, {"TAG", "FV-101"}, {"STYLE", "SS"}, {"KVS_CV", "10"}, {"PACKING", "P"},
          {"NP_UNIT", ""}, {"KVS", ""}, {"REVISION", "1"}}},
        {"2.4",
         "CREATE TABLE protab (BLATT TEXT(10), REVISION TEXT(3), ALTERNATIV TEXT(3), MESSTELLE TEXT(20), "
         "KVSWERT TEXT(10), STOPFBUCHS TEXT(10), TAG TEXT(5))",
         {},
         true,
         {{"BLATT", "10"}, {"MESSTELLE", "FV-101"}, {"KVSWERT", "10"}, {"ALTERNATIV", "1"}, {"TAG", ""}}},
        {"no marker, empty", "CREATE TABLE protab (TAG TEXT(20), REVISION TEXT(3))", {}, false, {}},
        {"no marker, a row", "CREATE TABLE protab (TAG TEXT(20), REVISION TEXT(3))", {"TAG", "FV-101"}, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(datei("protab.dbf"));
        tabelleAnlegen(QLatin1String(f.sql), f.zeile);
        const QByteArray vorher = hash(datei("protab.dbf"));
        const int boxenVorher = boxen.count();
        auto p = lade("wasser_din_iec.pos");
        valves::ProtabSchreiben(*p);
        ASSERT_EQ(boxen.count(), boxenVorher + 1);
        EXPECT_TRUE(boxen.requests().back().text.startsWith("M515 M516 M517 M518 M519  M520"))
            << boxen.requests().back().text.toStdString();
        if (!f.geschrieben) {
            EXPECT_EQ(hash(datei("protab.dbf")), vorher);
            continue;
        }
        const auto z = zeilen("protab");
        ASSERT_EQ(z.size(), 1u);
        for (const auto& [spalte, wert] : f.erwartet)
            EXPECT_EQ(z[0].at(spalte), wert) << spalte.toStdString();
    }
}

// A new table: the template when there is one (a read-only template gives a
// writable copy), else the layout of this program, with its header as a
// dBase IV reader expects it and readable by another program.
TEST_F(DbfExport, NewTablesFromTemplateOrCreated)
{
    struct Fall {
        const char* tabelle;
        void (*schreiben)(positions::Position&);
        int spalten;
        int satzlaenge;
        const char* spalte;
        const char* wert;
    };
    for (const Fall& f : {Fall{"protab", valves::ProtabSchreiben, 50, 752, "TAG", "FV-101"},
                          Fall{"valvedat", valves::ValvedatSchreiben, 165, 1760, "MESSTELLE", "FV-101"}}) {
        SCOPED_TRACE(f.tabelle);
        auto p = lade("wasser_din_iec.pos");
        f.schreiben(*p);
        QFile d(datei(f.tabelle) + ".dbf");
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const QByteArray kopf = d.read(32);
        d.close();
        EXPECT_EQ(quint8(kopf[0]), 0x03);
        EXPECT_EQ(quint8(kopf[29]), 0x57);
        EXPECT_EQ(quint8(kopf[8]) | quint8(kopf[9]) << 8, 32 + 32 * f.spalten + 1);
        EXPECT_EQ(quint8(kopf[10]) | quint8(kopf[11]) << 8, f.satzlaenge);

        const QString python = pythonMitDbfread();
        if (python.isEmpty())
            TARVIK_WERKZEUG_FEHLT("python3 with dbfread is not installed");
        QProcess py;
        py.start(python, {"-c",
                          "import sys, dbfread\n"
                          "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
                          "r = next(iter(t))\n"
                          "print(len(t.field_names), r[sys.argv[2]])\n",
                          d.fileName(), QLatin1String(f.spalte)});
        ASSERT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
                  QString::number(f.spalten) + u' ' + QLatin1String(f.wert));
    }

    // The template: a table with a column of its own, read-only.
    ASSERT_TRUE(QDir(tmp.path()).mkpath("vor"));
    tabelleAnlegen("CREATE TABLE protab (TAG TEXT(20), NP_UNIT TEXT(5), REVISION TEXT(3), EIGENE TEXT(5))", {},
                   tmp.filePath("vor"));
    const QString vorlage = tmp.filePath("vor/protab.vbf");
    ASSERT_TRUE(QFile::rename(tmp.filePath("vor/protab.dbf"), vorlage));
    QFile::setPermissions(vorlage, QFileDevice::ReadOwner);
    QFile::remove(datei("protab.dbf"));
    auto p = lade("wasser_din_iec.pos");
    valves::ProtabSchreiben(*p);
    const auto z = zeilen("protab");
    ASSERT_EQ(z.size(), 1u);
    EXPECT_TRUE(z[0].count("EIGENE"));
    EXPECT_EQ(z[0].at("NP_UNIT"), positions::Zelle(p->Tab(positions::Tabelle::Ventil1), 0, 3));
    EXPECT_TRUE(QFileInfo(datei("protab.dbf")).isWritable());
    EXPECT_EQ(boxen.count(), 0);
}

// A record's trim code, trim text and seat bore (in unit `sb_ui`, 0 mm,
// 1 inch), no case sized.
std::function<void(valves::TVentilPosition&)> schutz(const char* code, const char* trim, double sitz, int sb_ui)
{
    return [=](valves::TVentilPosition& p) {
        p.Dateidaten.innermat_v = QLatin1String(code);
        positions::SetzeZelle(p.Tab(positions::Tabelle::Ventil2), 1, 6, QLatin1String(trim));
        p.Zellen().Sitz = sitz;
        p.sb_ui = sb_ui;
        p.FallAktiv = {};
    };
}

// What a protab row takes from the record.
TEST_F(DbfExport, ProtabValuesFromTheRecord)
{
    struct Fall {
        const char* was;
        std::function<void(valves::TVentilPosition&)> aendern;
        const char* spalte;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"sibling state 1", [](auto& p) { p.SchwesterStatus = 1; }, "STANDARDS", "!Check!(DRUX)"},
        {"sibling state 0", [](auto& p) { p.SchwesterStatus = 0; }, "STANDARDS", ""},
        {"sibling state -1", [](auto& p) { p.SchwesterStatus = -1; }, "STANDARDS", ""},
        {"Cv from the table", [](auto& p) { p.Dateidaten.kvs_v = "10"; }, "CV", "12"},
        // 7.77 x 1.156..., about three significant digits
        {"Cv computed", [](auto& p) { p.Dateidaten.kvs_v = "7.77"; }, "CV", "8.98"},
        {"levels below 30",
         [](auto& p) {
             auto& l = p.Zellen().FallSchallpegel;
             l[1] = 25, l[2] = 28, l[3] = 29;
         },
         "SPL", "<30"},
        {"Kv range", [](auto&) {}, "KVCALC", "3.15 - 9.92"},
        {"packing", [](auto& p) { p.Dateidaten.packing_v = "Graphit"; }, "PACKING", "G"},
        {"bonnet unknown stays", [](auto& p) { p.Dateidaten.bonnet_v = "Sonder"; }, "BONNET", "Sonder"},
        {"trim that is no number",
         [](auto& p) {
             p.Dateidaten.innermat_v = "x";
             positions::SetzeZelle(p.Tab(positions::Tabelle::Ventil2), 1, 6, "1.4571");
         },
         "PROTECTION", "1.4571"},
        {"trim code 20 over a large seat, choked case",
         [](auto& p) {
             p.Dateidaten.innermat_v = "20";
             p.Zellen().Sitz = 30;
             p.FallAktiv = {false, true, false};
             p.Zellen().Stroemungszustand[2] = 6;
         },
         "PROTECTION", "?"},
        // The trim rule by code and seat bore (in mm, 0.15" = 3.81 mm,
        // 0.16" = 4.064 mm), with no case choked.
        {"trim code 19", schutz("19", "1.4571", 30, 0), "PROTECTION", "1.4571"},
        {"trim code 13", schutz("13", "1.4571", 30, 0), "PROTECTION", "1.4571"},
        {"trim code 12", schutz("12", "1.4571", 1, 0), "PROTECTION", ""},
        {"trim code 20, seat 4 mm", schutz("20", "1.4571", 4.0, 0), "PROTECTION", "1.4571"},
        {"trim code 20, seat 0.15 inch", schutz("20", "1.4571", 0.15, 1), "PROTECTION", "1.4571"},
        {"trim code 20, seat 0.16 inch", schutz("20", "1.4571", 0.16, 1), "PROTECTION", ""},
        {"stellite trim", schutz("5", "1.4571 stellitiert", 30, 0), "PROTECTION", " c"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(datei("protab.dbf"));
        auto p = lade("wasser_din_iec.pos");
        ASSERT_TRUE(dynamic_cast<valves::TKompatibel*>(p->Ventil.get()));
        f.aendern(*p);
        valves::ProtabSchreiben(*p);
        const auto z = zeilen("protab");
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].at(f.spalte), f.erwartet);
    }

    // A valve of field objects writes its fields, with the protab codes of
    // their lists, and neither pressure balancing nor shut-off.
    // The lists' identifiers stand for their display texts.
    const testsupport::KennungenAlsTexte kennungen;
    QFile::remove(datei("protab.dbf"));
    auto p = lade("klappe_wasser.pos");
    ASSERT_TRUE(p->Ventil);
    ASSERT_FALSE(dynamic_cast<valves::TKompatibel*>(p->Ventil.get()));
    positions::SetzeZelle(p->Tab(positions::Tabelle::Ergebnis4), 1, 3, "9");
    p->Dateidaten.balanced_v = "PTFE";
    valves::ProtabSchreiben(*p);
    const auto z = zeilen("protab");
    ASSERT_EQ(z.size(), 1u);
    const std::map<QString, QString> erwartet = {
        {"TAG", "FV-40"},     {"STYLE", "BF"},    {"DN", "150"},     {"PN", "16"}, {"PACKING", "PTFE"},
        {"SEALING", "SOFT"}, {"PRESSUREB", ""},   {"SHUTOFF", ""},   {"PROTECTION", ""}, {"TYPE", "PQXDD"}};
    for (const auto& [spalte, wert] : erwartet)
        EXPECT_EQ(z[0].at(spalte), wert) << spalte.toStdString();
}

// What a valvedat row takes from the record: units of the unit system with
// "^3" for a superscript three, the medium columns of the state (none, the
// density neither, without a state), the noise columns of the calculation
// standard.
TEST_F(DbfExport, ValvedatValuesFromTheRecord)
{
    struct Fall {
        const char* datei;
        std::map<QString, QString> erwartet;
        QStringList leer;
        bool ohneZustand = false;
    };
    const Fall faelle[] = {
        {"erdgas_us_komma.pos",
         {{"DICHTEEINH", "lb/ft^3(N)"}, {"EDRUCKEINH", "psi(g)"}},
         {"DAMPFDR1", "KRITDRUCK1", "DMPFDREINH"}},
        {"dampf_kordan_schwester.pos",
         {{"DICHTEEINH", "m^3/kg"}, {"EDRUCKEINH", "bar(ü)"}},
         {"DAMPFDR1", "DAMPFDR2", "KRITDRUCK1", "REALGASF1", "DMPFDREINH", "Z_WERT1", "LF_LG1"}},
        {"wasser_din_iec.pos",
         {{"DFREINH", "m^3/h"}, {"NWDNEINH", "D28"}, {"KVSEINH", "D32"}},
         {"Z_WERT1", "NIVEAUEX1", "NEIGEX1", "LF_LG1", "ISENTROP1", "REALGASF1", "ISENTREINH", "REALGEINH"}},
        {"wasser_din_iec.pos",
         {{"EDRUCKEINH", "bar(ü)"}},
         {"DICHTE1", "DICHTE2", "DICHTE3", "DICHTEEINH", "DFREINH", "AUSTRGEINH", "DAMPFDR1", "VISKOSIT1"},
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + (f.ohneZustand ? ", no state of matter" : ""));
        QFile::remove(datei("valvedat.dbf"));
        auto p = lade(f.datei);
        p->rho_ui = 0;
        p->q_ui = 0;
        p->p1_ui = 1;
        if (f.ohneZustand) {
            // The medium table keeps its cells; the record names no state.
            ASSERT_FALSE(positions::Zelle(p->Tab(positions::Tabelle::Medium), 1, 1).isEmpty());
            p->Zustand = -1;
        }
        valves::ValvedatSchreiben(*p);
        const auto z = zeilen("valvedat");
        ASSERT_EQ(z.size(), 1u);
        for (const auto& [spalte, wert] : f.erwartet)
            EXPECT_EQ(z[0].at(spalte), wert) << spalte.toStdString();
        for (const QString& spalte : f.leer)
            EXPECT_EQ(z[0].at(spalte), QString()) << spalte.toStdString();
        const positions::Gitter& medium = p->Tab(positions::Tabelle::Medium);
        if (p->Zustand == 1) {
            EXPECT_EQ(z[0].at("ISENTROP2"), positions::Zelle(medium, 2, 2));
            EXPECT_EQ(z[0].at("VISKOSIT1"), positions::Zelle(medium, 1, 3));
            EXPECT_EQ(z[0].at("NIVEAUEX1"), positions::Zelle(p->Tab(positions::Tabelle::Ergebnis3), 1, 0));
        }
        if (!f.ohneZustand) {
            EXPECT_EQ(z[0].at("DICHTE3"), positions::Zelle(medium, 3, 1));
        }
    }
    EXPECT_EQ(boxen.count(), 0);
}

// Under VDMA 79 the third result table shows a liquid's zy and Delta LF in
// rows 0 and 1 (a vapour's or gas's Delta LG in row 0): the level columns
// take them from there.
TEST_F(DbfExport, ValvedatNoiseColumnsOfVdma79)
{
    struct Fall {
        const char* datei;
        std::map<QString, QString> erwartet;
    };
    const Fall faelle[] = {
        {"wasser_din_iec.pos", {{"Z_WERT1", "0.41"}, {"LF_LG1", "3.50"}, {"LF_LG3", "3.52"}, {"NIVEAUEX1", ""}}},
        {"erdgas_us_komma.pos", {{"Z_WERT1", ""}, {"LF_LG1", "0.41"}, {"LF_LG3", "0.43"}, {"NEIGEX1", ""}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        QFile::remove(datei("valvedat.dbf"));
        auto p = lade(f.datei);
        p->Rechenstandard = QStringLiteral("VDMA 79");
        p->BeschrifteErgebnis3Grid();
        positions::Gitter& e3 = p->Tab(positions::Tabelle::Ergebnis3);
        for (int c = 1; c <= 3; ++c)
            for (int r = 0; r < e3.Zeilen(); ++r)
                e3.SetzeZelle(c, r, QString::number(r == 0 ? 0.4 + 0.01 * c : 3.49 + 0.01 * c, 'f', 2));
        valves::ValvedatSchreiben(*p);
        const auto z = zeilen("valvedat");
        ASSERT_EQ(z.size(), 1u);
        for (const auto& [spalte, wert] : f.erwartet)
            EXPECT_EQ(z[0].at(spalte), wert) << spalte.toStdString();
    }
    EXPECT_EQ(boxen.count(), 0);
}

// A record without a state of matter is not a liquid's: the level columns
// of its standard take the third result table as a gas's would.
TEST_F(DbfExport, ValvedatNoiseColumnsWithoutAState)
{
    struct Fall {
        const char* standard;
        std::map<QString, QString> erwartet;
    };
    const Fall faelle[] = {
        {"KORDAN", {{"NIVEAUEX1", "c1r0"}, {"NIVEAUEX3", "c3r0"}, {"NEIGEX2", "c2r1"}, {"Z_WERT1", ""}, {"LF_LG1", ""}}},
        {"VDMA 89", {{"NIVEAUEX2", "c2r0"}, {"NEIGEX3", "c3r1"}, {"LF_LG1", ""}}},
        {"VDMA 79", {{"LF_LG1", "c1r0"}, {"LF_LG3", "c3r0"}, {"NIVEAUEX1", ""}, {"Z_WERT1", ""}}},
        {"DIN IEC", {{"NIVEAUEX1", ""}, {"NEIGEX1", ""}, {"LF_LG1", ""}, {"Z_WERT1", ""}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.standard);
        QFile::remove(datei("valvedat.dbf"));
        auto p = lade("erdgas_us_komma.pos");
        p->Rechenstandard = QLatin1String(f.standard);
        p->BeschrifteErgebnis3Grid();
        positions::Gitter& e3 = p->Tab(positions::Tabelle::Ergebnis3);
        ASSERT_GE(e3.Zeilen(), 1);
        for (int c = 1; c <= 3; ++c)
            for (int r = 0; r < e3.Zeilen(); ++r)
                e3.SetzeZelle(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        p->Zustand = -1;
        valves::ValvedatSchreiben(*p);
        const auto z = zeilen("valvedat");
        ASSERT_EQ(z.size(), 1u);
        for (const auto& [spalte, wert] : f.erwartet)
            EXPECT_EQ(z[0].at(spalte), wert) << spalte.toStdString();
    }
    EXPECT_EQ(boxen.count(), 0);
}

// A unit text with two superscript threes: the column gets "^3" for the
// first only.
TEST_F(DbfExport, ValvedatUnitGetsOnlyItsFirstSuperscriptThreeAsCaret)
{
    auto p = lade("wasser_din_iec.pos");
    ASSERT_EQ(p->Einheitensystem, QStringLiteral("SI"));
    QString& einheit = fields::UnitLists[15][p->rhor_ui];
    const QString vorher = einheit;
    einheit = QStringLiteral("m\u00B3/m\u00B3");
    valves::ValvedatSchreiben(*p);
    einheit = vorher;
    const auto z = zeilen("valvedat");
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].at("DICHTREINH"), QStringLiteral("m^3/m\u00B3"));
}

// The required nominal sizes are in mm or inches by the record's choice,
// whatever the unit system: the unit column beside them names what they
// are, in an SI and a US row alike.
TEST_F(DbfExport, ValvedatRequiredSizeUnitNamesTheUnitOfItsValues)
{
    for (const char* fixture : {"wasser_din_iec.pos", "erdgas_us_komma.pos"}) {
        for (const int zoll : {0, 1}) {
            SCOPED_TRACE(std::string(fixture) + (zoll ? ", inch" : ", mm"));
            QFile::remove(datei("valvedat.dbf"));
            auto p = lade(fixture);
            p->dnreq_ui = zoll;
            // The cells as the sizing writes them for that choice.
            const double mm[] = {0, 50, 40, 25};
            positions::Gitter& e1 = p->Tab(positions::Tabelle::Ergebnis1);
            for (int c = 1; c <= 3; ++c)
                e1.SetzeZelle(c, 1, zoll ? fields::FormatiereSignifikant(mm[c] * 0.03937) + u'"'
                                         : fields::FormatiereSignifikant(mm[c]));
            valves::ValvedatSchreiben(*p);
            const auto z = zeilen("valvedat");
            ASSERT_EQ(z.size(), 1u);
            EXPECT_EQ(z[0].at("NENNWEITE1").endsWith(u'"'), zoll == 1);
            EXPECT_EQ(z[0].at("NENNWEINH"), zoll ? QStringLiteral("inch") : QStringLiteral("mm"));
        }
    }
}

int folgeExporte = 0;
void wirft(positions::Position&)
{
    throw std::runtime_error("export broke");
}
void zaehlt(positions::Position&)
{
    ++folgeExporte;
}

// An export that fails is reported and the save stays done; the exports
// after it still run.
TEST_F(DbfExport, AFailingExportLeavesTheSaveAndTheOthers)
{
    const auto vorher = positions::ExporteNachSpeichern();
    positions::ExporteNachSpeichern().clear();
    valves::DbfExporteEinrichten();
    valves::DbfExporteEinrichten();
    ASSERT_EQ(positions::ExporteNachSpeichern().size(), 2u);
    positions::ExporteNachSpeichern().insert(positions::ExporteNachSpeichern().begin() + 1, wirft);
    positions::ExportNachSpeichernAnmelden(zaehlt);
    fields::Optionen().ProjekttabelleErzeugen = true;
    fields::Optionen().VentildatentabelleErzeugen = true;
    folgeExporte = 0;

    // protab.dbf is a folder: the table cannot be opened.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("protab.dbf"));
    auto p = lade("wasser_din_iec.pos");
    p->setgespeichert(false);
    EXPECT_EQ(positions::PositionDateiSpeichern(*p, p->Dateiname), QString());
    EXPECT_TRUE(p->Gespeichert);
    EXPECT_EQ(zeilen("valvedat").size(), 1u);
    EXPECT_EQ(folgeExporte, 1);
    ASSERT_GE(boxen.count(), 2);
    EXPECT_EQ(boxen.requests().back().text, "export broke");

    // Not a position file: nothing is exported.
    QFile::remove(datei("valvedat.dbf"));
    p->Dateiname = datei("q.vor");
    EXPECT_EQ(positions::PositionDateiSpeichern(*p, p->Dateiname), QString());
    EXPECT_FALSE(QFile::exists(datei("valvedat.dbf")));
    positions::ExporteNachSpeichern() = vorher;
}

} // namespace
