// The project exchange over real files: rows exported into dBase tables and
// Excel workbooks (read back by other readers), records of dBase, Excel
// and Access files imported as rows, with the value groups, similar texts,
// the question and its learned groups, and the log.
#include "positions/austausch.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/biff.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediennamen.h"
#include "positions/programmlisten.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "positions/zuordnung.h"
#include "sprache/sprache_tabellen.h"
#include "support/werkzeug.h"
#include "support/projekttabelle_erzeugen.h"
#include "support/referenzdatenbank.h"
#include "support/sprachtexte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <deque>
#include <map>

// Lists compare as their lines, so a failure shows the texts.
std::string Text(const QStringList& l)
{
    return l.join(QStringLiteral("\n")).toStdString() + " (" + std::to_string(l.size()) + " lines)";
}
std::string Text(const QString& s)
{
    return s.toStdString();
}
#define EXPECT_LISTE(a, b) EXPECT_EQ(Text(a), Text(b))

namespace {

using positions::AustauschDienste;
using positions::AustauschLauf;
using positions::TTabTabelle;
using Zeile = std::vector<std::pair<QString, QString>>;

const QString kTauschdateien = QStringLiteral(TARVIK_SOURCE_DIR "/tests/platform/");

// The tables another reader sees in a file: per table (sheet) its name,
// then its rows with the cells joined by "|" (dBase: the field names
// first). Empty when python3 with dbfread and xlrd is missing.
QStringList MitPython(const QString& pfad)
{
    static const char* skript = R"(
import json, sys
p = sys.argv[1]
out = []
if p.lower().endswith('.dbf'):
    import dbfread
    t = dbfread.DBF(p, encoding='cp1252')
    rows = ['|'.join(t.field_names)]
    for r in t:
        rows.append('|'.join('' if v is None else str(v) for v in r.values()))
    out.append(['dbf', rows])
else:
    import xlrd
    b = xlrd.open_workbook(p)
    for s in b.sheets():
        rows = []
        for r in range(s.nrows):
            rows.append('|'.join(c.value if c.ctype == 1 else ('' if c.ctype in (0, 6) else repr(c.value)) for c in s.row(r)))
        out.append([s.name, rows])
print(json.dumps(out))
)";
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QString::fromLatin1(skript), pfad});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            continue;
        QStringList zeilen;
        for (const QJsonValue& t : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
            zeilen << u'#' + t.toArray()[0].toString();
            for (const QJsonValue& r : t.toArray()[1].toArray())
                zeilen << r.toString();
        }
        return zeilen;
    }
    return {};
}

class Austausch : public ::testing::Test {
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
        ASSERT_TRUE(dir.isValid());
        sprache_ = testsupport::SprachtexteLaden(QStringLiteral("Tarv2e1.spr"), &listen_);
        ASSERT_TRUE(sprache_);
        fields::SetDecimalSeparator(u'.');
        altesVerzeichnis_ = QDir::currentPath();
        QDir::setCurrent(dir.path());
        vorlagen = dir.filePath(QStringLiteral("vor"));
        QDir().mkpath(vorlagen);
        platform::BiffLeereVorlageSchreiben(QDir(vorlagen).filePath(QStringLiteral("exp.xls")));
    }

    void TearDown() override
    {
        QDir::setCurrent(altesVerzeichnis_);
    }

    QString pfad(const QString& name) const { return dir.filePath(name); }

    // A mapping file of these lines.
    QString Zuordnung(const QString& name, const QStringList& zeilen) const
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(zeilen.join(QStringLiteral("\r\n"))));
        return f.fileName();
    }

    static void Fuellen(TTabTabelle& t, const std::vector<Zeile>& zeilen)
    {
        for (const Zeile& z : zeilen) {
            t.Zeilen().append(QString());
            t.GeheZuZeile(t.Count() - 1);
            for (const auto& [k, v] : z)
                t.SchreibeWert(k, v);
        }
        t.GeheZuZeile(0);
    }

    // The cells of `schluessel` in the rows from line 2 on.
    static QStringList Spalte(TTabTabelle& t, const QString& schluessel)
    {
        QStringList werte;
        const int aktuell = t.AktuellerIndex();
        for (int i = 2; i < t.Count(); ++i) {
            t.GeheZuZeile(i);
            werte << t.LeseWert(schluessel);
        }
        t.GeheZuZeile(aktuell);
        return werte;
    }

    // A dBase table of text columns with these records (an empty value
    // stays blank).
    void DbfSchreiben(const QString& name, const QStringList& spalten, const std::vector<QStringList>& saetze,
                      int breite = 30)
    {
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false, QStringLiteral("dBase IV;DATABASE=") + dir.path());
        QStringList def;
        for (const QString& s : spalten)
            def << s + QStringLiteral(" TEXT(%1)").arg(breite);
        db->Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(name, def.join(u',')), platform::DAOEmptyParam);
        auto rs = db->OpenRecordset(name, platform::dbOpenDynaset, platform::DAOEmptyParam);
        for (const QStringList& s : saetze) {
            rs->AddNew();
            for (int i = 0; i < spalten.size(); ++i)
                if (!s.value(i).isEmpty())
                    rs->SetCollect(platform::Variant(spalten[i]), platform::Variant(s[i]));
            rs->Update();
        }
        db->Close();
    }

    AustauschDienste Dienste()
    {
        AustauschDienste d;
        d.listeFragen = [this](const QStringList& l) {
            gefragt.push_back(l);
            if (antworten.empty())
                return 9;
            const int a = antworten.front();
            antworten.pop_front();
            return a;
        };
        d.tabelleWaehlen = [this](const QStringList& l) {
            tabellen.push_back(l);
            return tabellenwahl;
        };
        d.fortschritt = [this](int wert, int maximum) { fortschritt = {wert, maximum}; };
        return d;
    }

    // The column `spalte` of every record of an exchange file's table, in
    // the table's own order, as the database layer reads it.
    static QStringList Werte(const QString& datei, const QString& tabelle, const QString& spalte)
    {
        const QFileInfo info(datei);
        const bool dbase = info.suffix().compare(u"dbf", Qt::CaseInsensitive) == 0;
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                  dbase ? QStringLiteral("dBase IV;DATABASE=") + info.absolutePath()
                                                        : QStringLiteral("Excel 5.0;DATABASE=") + datei);
        auto rs = db->OpenRecordset(dbase ? info.fileName() : tabelle, platform::dbOpenSnapshot, platform::DAOEmptyParam);
        QStringList werte;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const platform::Variant v = rs->GetCollect(platform::Variant(spalte));
            werte << (v.isNull() ? QString() : fields::VariantText(v));
        }
        rs->Close();
        db->Close();
        return werte;
    }

    // What a database-error box closed with its close command leaves behind,
    // whichever command of the session showed it: the abort flag set.
    // The widths of the text columns of a dBase file, in table order.
    static QList<int> Breiten(const QString& datei)
    {
        const QFileInfo info(datei);
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                  QStringLiteral("dBase IV;DATABASE=") + info.absolutePath());
        auto rs = db->OpenRecordset(info.fileName(), platform::dbOpenSnapshot, platform::DAOEmptyParam);
        QList<int> breiten;
        platform::DAOFields& felder = rs->GetFields();
        for (int i = 0; i < felder.GetCount(); ++i)
            breiten << felder.GetItem(platform::Variant(i))->GetSize();
        rs->Close();
        db->Close();
        return breiten;
    }

    // A database-error box closed with its window close command; true when
    // the report says the user asks to stop.
    bool FehlerboxGeschlossen()
    {
        boxen.push(platform::ModalResult::Close);
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                  QStringLiteral("dBase IV;DATABASE=") + dir.path());
        bool aufhoeren = false;
        try {
            db->OpenRecordset(QStringLiteral("fehlt"), platform::dbOpenDynaset, platform::DAOEmptyParam);
        } catch (const platform::EDAOError&) {
            aufhoeren = fields::DAOFehlerMelden();
        }
        db->Close();
        return aufhoeren;
    }

    QStringList Log() const
    {
        QFile f(pfad(QStringLiteral("impexp.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no log>")};
        QString text = platform::fromCp1252(f.readAll());
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    QStringList Boxen() const
    {
        QStringList t;
        for (const auto& r : boxen.requests())
            t << r.text;
        return t;
    }

    QTemporaryDir dir;
    QString vorlagen;
    platform::ScriptedAnswerer boxen;
    std::vector<QStringList> gefragt;
    std::deque<int> antworten;
    std::vector<QStringList> tabellen;
    int tabellenwahl = 0; // the chooser's result: 10 + the table's index, below 10 closed
    std::pair<int, int> fortschritt{-1, -1};
    positions::ProgrammListen listen_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
    QString altesVerzeichnis_;
};

// The mapping of the export tests: line 4 names the sort column, line 5 the
// row key; a list column with its text, a protocol column, a group and a
// computed column.
const QStringList kExport{
    QStringLiteral("Ventile"),
    QStringLiteral("!Titel==TITEL"),
    QStringLiteral("header\\state_index==ZUSTAND"),
    QStringLiteral("header\\item_no==REV"),
    QStringLiteral("header\\tag_no==TAG"),
    QStringLiteral("valve_2\\leakage_v==LECK"),
    QStringLiteral("_PROvalve_2\\bonnet==BONNET"),
    QStringLiteral("valve_1\\charact_v==KL=KENN"),
    QStringLiteral("_PRO==STYLE"),
    QStringLiteral("[KENN]"),
    QStringLiteral("LIN=linear"),
    QStringLiteral("GLP=equal percentage"),
    QStringLiteral("process\\q_1==MENGE"), // after a group line: an entry of the group
};

const std::vector<Zeile> kZeilen{
    {{"!Titel", "Pumpe"}, {"header\\state_index", "2"}, {"header\\item_no", "1"}, {"header\\tag_no", "FV-1"},
     {"valve_2\\leakage_v", "IV-S1"}, {"valve_2\\bonnet", "Isoteil"}, {"valve_1\\charact_v", "lin"},
     {"header\\valvet_index", "1"}, {"process\\q_1", "12"}},
    {{"!Titel", "Kessel"}, {"header\\state_index", "0"}, {"header\\item_no", "1"}, {"header\\tag_no", "FV-2"},
     {"valve_2\\leakage_v", "A"}, {"valve_2\\bonnet", "standard"}, {"valve_1\\charact_v", "az"},
     {"header\\valvet_index", "99"}},
};

// The same rows into a new dBase table and a new workbook, read back by
// other readers; then imported again into a new project, where every
// translation runs the other way.
TEST_F(Austausch, ExportToNewFilesAndImportBack)
{
    const QString zuordnung = Zuordnung(QStringLiteral("ventile.exp"), kExport);
    const struct {
        const char* datei;
        QStringList erwartet;
    } faelle[] = {
        {"ventile.dbf",
         {"#dbf", "TITEL|ZUSTAND|REV|TAG|LECK|BONNET|KL|STYLE", "Pumpe|gas|1|FV-1|IV-S1|EXT|LIN|AV",
          "Kessel|liquid|1|FV-2|Rate A|STD|on/off|"}},
        {"ventile.xls",
         {"#Ventile", "TITEL|ZUSTAND|REV|TAG|LECK|BONNET|KL|STYLE", "Pumpe|gas|1|FV-1|IV-S1|EXT|LIN|AV",
          "Kessel|liquid|1|FV-2|Rate A|STD|on/off|"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        TTabTabelle t;
        Fuellen(t, kZeilen);
        const QString ziel = pfad(QLatin1String(f.datei));
        const AustauschLauf lauf = positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
        EXPECT_FALSE(lauf.abgebrochen);
        EXPECT_EQ(lauf.zeilen, 2);
        EXPECT_LISTE(Boxen(), QStringList{});
        EXPECT_EQ(fortschritt.second, t.Count() + 50);
        const QStringList gelesen = MitPython(ziel);
        if (gelesen.isEmpty())
            TARVIK_WERKZEUG_FEHLT("python3 with dbfread and xlrd is not installed");
        EXPECT_LISTE(gelesen, f.erwartet);

        // Back into a new project: the exchange texts become stored texts
        // again, the list's text beside its identifier.
        const QString rueck = Zuordnung(QStringLiteral("ventile.imp"), kExport);
        TTabTabelle neu;
        const AustauschLauf import = positions::ProjektImportieren(neu, rueck, ziel, Dienste());
        EXPECT_FALSE(import.abgebrochen);
        EXPECT_EQ(import.zeilen, 2);
        EXPECT_EQ(neu.AktuellerIndex(), 0);
        for (const char* k : {"!Titel", "header\\state_index", "header\\tag_no", "valve_2\\leakage_v",
                              "valve_2\\bonnet", "valve_1\\charact_v"}) {
            SCOPED_TRACE(k);
            TTabTabelle& alt = t;
            EXPECT_LISTE(Spalte(neu, QLatin1String(k)), Spalte(alt, QLatin1String(k)));
        }
        EXPECT_LISTE(Spalte(neu, QStringLiteral("valve_2\\leakage")), (QStringList{"IV-S1", "Rate A"}));
        // Taking the state of matter reset the units that depend on it.
        EXPECT_LISTE(Spalte(neu, QStringLiteral("limits\\maxw_ui")), (QStringList{"2", "0"}));
        EXPECT_LISTE(import.protokoll, QStringList{});
    }
    // The workbook is the template's copy: its empty sheet is gone.
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("ventile~.xls"))));
}

// A second export with revision updates the records of the same keys and
// writes only what changed (an equal text in other letter case stays as it
// is, a computed column that computes nothing keeps its cell); without
// revision every row adds a record.
TEST_F(Austausch, RevisionUpdatesRecordsByTheirKey)
{
    const QString zuordnung = Zuordnung(QStringLiteral("r.exp"), {
        QStringLiteral("Ventile"),
        QStringLiteral("!Titel==TITEL"),
        QStringLiteral("process\\q_1==MENGE"),
        QStringLiteral("header\\item_no==REV"),
        QStringLiteral("header\\tag_no==TAG"),
        QStringLiteral("_PRO==STANDARDS"),
    });
    for (const char* datei : {"r.dbf", "r.xls"}) {
        SCOPED_TRACE(datei);
        const QString ziel = pfad(QLatin1String(datei));
        TTabTabelle t;
        Fuellen(t, {{{"!Titel", "Pumpe"}, {"process\\q_1", "10"}, {"header\\tag_no", "FV-1"},
                     {"preferences_additional\\maxw", "5"}},
                    {{"!Titel", "Kessel"}, {"process\\q_1", "20"}, {"header\\tag_no", "FV-2"}}});
        positions::ProjektExportieren(t, zuordnung, ziel, true, vorlagen, Dienste());
        const auto aendern = [&t](int linie, const char* k, const char* v) {
            t.GeheZuZeile(linie);
            t.SchreibeWert(QLatin1String(k), QLatin1String(v));
            t.GeheZuZeile(0);
        };
        aendern(2, "!Titel", "PUMPE");
        aendern(2, "process\\q_1", "12");
        aendern(2, "preferences_additional\\maxw", "");
        positions::ProjektExportieren(t, zuordnung, ziel, true, vorlagen, Dienste());
        const QStringList gelesen = MitPython(ziel);
        if (gelesen.isEmpty())
            TARVIK_WERKZEUG_FEHLT("python3 with dbfread and xlrd is not installed");
        // A new table holds the flow as a number.
        EXPECT_LISTE(gelesen.mid(1), (QStringList{"TITEL|MENGE|REV|TAG|STANDARDS", "Pumpe|12.0||FV-1|Check!(DRUX)",
                                                 "Kessel|20.0||FV-2|"}));

        positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
        EXPECT_EQ(MitPython(ziel).size(), 2 + 4);
    }
    EXPECT_LISTE(Boxen(), QStringList{});
}

// The computed columns, one row per case, two mapping lines feeding one
// column (a later empty value keeps the earlier one), and a text longer than
// a new dBase table's columns are wide by default, which widens its column.
TEST_F(Austausch, ComputedColumns)
{
    const QString zuordnung = Zuordnung(QStringLiteral("b.exp"), {
        QStringLiteral("B"), QStringLiteral("!Titel==NAME"), QStringLiteral("header\\item_no==NAME"),
        QStringLiteral("_PRO==STYLE"), QStringLiteral("_PRO==KVCALC"), QStringLiteral("_PRO==KVS"),
        QStringLiteral("_PRO==CV"), QStringLiteral("_PRO==STANDARDS"), QStringLiteral("_PRO==PROTECTION"),
        QStringLiteral("_PRO==PLUG_SEAT"), QStringLiteral("_PRO==SPL"), QStringLiteral("_PRO==UNKNOWN"),
    });
    TTabTabelle t;
    Fuellen(t, {
        {{"!Titel", "a"}, {"header\\valvet_index", "1"}, {"results_1\\kv_1_v", "0"}, {"results_1\\kv_2_v", "0"},
         {"results_1\\kv_3_v", "0"}, {"valve_1\\kvs_ui", "1"}, {"valve_1\\kvs", "2.5"}, {"valve_1\\kvs_v", "2.9"},
         {"valve_2\\innermat_v", "3"}, {"valve_2\\innermat", "Y"}, {"valve_1\\seatmat", "X"},
         {"results_1\\SPL_1", "70.4"}, {"results_1\\SPL_2", "81.6 dB"}},
        {{"!Titel", "b"}, {"header\\item_no", "c"}, {"header\\valvet_index", "99"}, {"results_1\\kv_1_v", "1.5"},
         {"results_1\\kv_2_v", "12"}, {"results_1\\kv_3_v", "0.25"}, {"valve_1\\kvs_ui", "0"}, {"valve_1\\kvs", "40"},
         {"preferences_additional\\maxw", "5"}, {"valve_1\\plugmat", "P"}, {"valve_1\\seatmat", "S"},
         {"valve_2\\innermat", "Y"}},
        {{"!Titel", "Kesselspeisewasser 21"}, {"header\\valvet_index", "x"}, {"valve_2\\innermat_v", "13"}, {"valve_2\\innermat", "St6"},
         {"Pellomar\\DRUX_Version", "2"}},
    });
    const QString ziel = pfad(QStringLiteral("b.dbf"));
    const AustauschLauf lauf = positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
    EXPECT_EQ(lauf.zeilen, 3);
    EXPECT_LISTE(lauf.protokoll, QStringList{});
    const QStringList gelesen = MitPython(ziel);
    if (gelesen.isEmpty())
        TARVIK_WERKZEUG_FEHLT("python3 with dbfread is not installed");
    EXPECT_LISTE(gelesen, (QStringList{"#dbf", "NAME|STYLE|KVCALC|KVS|CV|STANDARDS|PROTECTION|PLUG_SEAT|SPL|UNKNOWN",
                                    "a|AV||2.9|2.5|||XY|82|",
                                    "c||0.250 - 12.0|40||Check!(DRUX)|Y|P SY|0|",
                                    "Kesselspeisewasser 21|SS||||Check!(DRUX)|St6|St6|0|"}));
}

// A database-error box closed before a run, by whatever command showed it,
// stops neither the next export nor the next import.
TEST_F(Austausch, AnErrorBoxClosedBeforeARunStopsNothing)
{
    const QString zuordnung = Zuordnung(QStringLiteral("v.exp"), kExport);
    for (const char* datei : {"v.dbf", "v.xls"}) {
        SCOPED_TRACE(datei);
        const QString ziel = pfad(QLatin1String(datei));
        TTabTabelle t;
        Fuellen(t, kZeilen);
        ASSERT_TRUE(FehlerboxGeschlossen());
        const AustauschLauf aus = positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
        EXPECT_FALSE(aus.abgebrochen);
        EXPECT_EQ(aus.zeilen, 2);
        EXPECT_LISTE(Werte(ziel, QStringLiteral("Ventile"), QStringLiteral("TAG")), (QStringList{"FV-1", "FV-2"}));

        ASSERT_TRUE(FehlerboxGeschlossen());
        TTabTabelle neu;
        const AustauschLauf ein = positions::ProjektImportieren(neu, zuordnung, ziel, Dienste());
        EXPECT_FALSE(ein.abgebrochen);
        EXPECT_EQ(ein.zeilen, 2);
        EXPECT_LISTE(Spalte(neu, QStringLiteral("header\\tag_no")), (QStringList{"FV-1", "FV-2"}));
    }
}

// A revision updates the newest record of its key: the exchange table is
// read by the mapping's sort column (line 4), highest first, in a workbook
// as in a dBase table.
TEST_F(Austausch, RevisionUpdatesTheNewestRecordOfItsKey)
{
    const QString zuordnung = Zuordnung(QStringLiteral("s.exp"), {
        QStringLiteral("Ventile"), QStringLiteral("!Titel==TITEL"), QStringLiteral("process\\q_1==MENGE"),
        QStringLiteral("header\\item_no==REV"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("valve_1\\dn==DN")});
    for (const char* datei : {"s.dbf", "s.xls"}) {
        SCOPED_TRACE(datei);
        const QString ziel = pfad(QLatin1String(datei));
        TTabTabelle zwei;
        Fuellen(zwei, {{{"!Titel", "erste"}, {"header\\item_no", "1"}, {"header\\tag_no", "FV-1"}},
                       {{"!Titel", "zweite"}, {"header\\item_no", "2"}, {"header\\tag_no", "FV-1"}}});
        ASSERT_EQ(positions::ProjektExportieren(zwei, zuordnung, ziel, false, vorlagen, Dienste()).zeilen, 2);
        TTabTabelle neu;
        Fuellen(neu, {{{"!Titel", "neu"}, {"header\\item_no", "2"}, {"header\\tag_no", "FV-1"}}});
        ASSERT_EQ(positions::ProjektExportieren(neu, zuordnung, ziel, true, vorlagen, Dienste()).zeilen, 1);
        EXPECT_LISTE(Werte(ziel, QStringLiteral("Ventile"), QStringLiteral("TITEL")), (QStringList{"erste", "neu"}));
    }
    EXPECT_LISTE(Boxen(), QStringList{});
}

// What ends an export before a file is touched, and the XML target that
// transfers nothing but leaves its log.
TEST_F(Austausch, ExportsThatWriteNothing)
{
    const QString kurz = Zuordnung(QStringLiteral("kurz.exp"), kExport.mid(0, 5));
    const QString voll = Zuordnung(QStringLiteral("voll.exp"), kExport);
    const struct {
        const char* was;
        QString zuordnung;
        const char* ziel;
        bool abgebrochen;
        int boxen;
    } faelle[] = {
        {"five lines", kurz, "k.dbf", false, 0},
        {"Access file", voll, "neu.mdb", true, 1},
        {"other extension", voll, "neu.txt", true, 1},
        {"XML file", voll, "neu.xml", false, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const int vorher = boxen.count();
        QFile::remove(pfad(QStringLiteral("impexp.log")));
        TTabTabelle t;
        Fuellen(t, kZeilen);
        const AustauschLauf lauf =
            positions::ProjektExportieren(t, f.zuordnung, pfad(QLatin1String(f.ziel)), false, vorlagen, Dienste());
        EXPECT_EQ(lauf.abgebrochen, f.abgebrochen);
        EXPECT_EQ(lauf.zeilen, 0);
        EXPECT_FALSE(QFile::exists(pfad(QLatin1String(f.ziel))));
        ASSERT_EQ(boxen.count() - vorher, f.boxen);
        if (f.boxen) {
            EXPECT_TRUE(boxen.requests().back().text.contains(QLatin1String(".dbf")) &&
                        boxen.requests().back().text.contains(QLatin1String(".xls")));
        }
        EXPECT_LISTE(lauf.protokollDatei, pfad(QStringLiteral("impexp.log")));
        EXPECT_LISTE(Log(), f.abgebrochen ? QStringList{"###USER CANCEL"} : QStringList{""});
    }
    EXPECT_LISTE(QDir(dir.path()).entryList({"*.dbf", "*.mdb", "*.xml", "*.txt"}, QDir::Files), QStringList{});
}

// One record per case: the group both ways, "$" taken raw, texts alike by
// their letters and digits (and not when two entries read alike), the
// protocol column, a state of matter with its follow-ups; the notes of each
// row in the log.
TEST_F(Austausch, ImportTranslatesAndNotes)
{
    DbfSchreiben(QStringLiteral("quelle"), {"TAG", "KL", "LECK", "BONNET", "ZUSTAND"},
                 {
                     {"raw", "$xyz"},
                     {"group", "LIN"},
                     {"group alike", "pn-16"},
                     {"list alike", "", "rate-a"},
                     {"not alike", "PN 4"},
                     {"two alike", "pn25"},
                     {"protocol", "", "", "EXT"},
                     {"state", "", "", "", "gas"},
                 });
    const QString zuordnung = Zuordnung(QStringLiteral("q.imp"), {
        QStringLiteral("quelle"),
        QStringLiteral("header\\tag_no==TAG"),
        QStringLiteral("valve_1\\charact_v==KL=KENN"),
        QStringLiteral("valve_2\\leakage_v=VI=LECK"),
        QStringLiteral("_PROvalve_2\\bonnet==BONNET"),
        QStringLiteral("header\\state_index==ZUSTAND"),
        QStringLiteral("pipe\\type=stahl=NICHTDA"),
        QStringLiteral("[KENN]"),
        QStringLiteral("LIN=linear"),
        QStringLiteral("PN 16=linear"),
        QStringLiteral("PN 40=equal percentage"),
        QStringLiteral("PN 25=linear"),
        QStringLiteral("PN-25=on/off"),
    });
    // The preparation runs once before the first record.
    int vorbereitet = 0;
    positions::SetzeImportVorbereitung([&vorbereitet] { ++vorbereitet; });
    // The column the table lacks is named first; the user goes on.
    boxen.push(platform::ModalResult::Yes);
    TTabTabelle t;
    const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, pfad(QStringLiteral("quelle.dbf")), Dienste());
    EXPECT_LISTE(Boxen(), QStringList{"The table to import lacks these columns of the mapping file q.imp: NICHTDA. Their "
                                      "values cannot be imported; the new rows keep their defaults there. Import all "
                                      "the same?"});
    positions::SetzeImportVorbereitung({});
    EXPECT_EQ(vorbereitet, 1);
    EXPECT_FALSE(lauf.abgebrochen);
    ASSERT_EQ(lauf.zeilen, 8);
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\tag_no")),
              (QStringList{"raw", "group", "group alike", "list alike", "not alike", "two alike", "protocol", "state"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_1\\charact_v")),
              (QStringList{"xyz", "lin", "lin", "", "PN 4", "pn25", "", ""}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_1\\charact")),
              (QStringList{"xyz", "linear", "linear", "", "PN 4", "pn25", "", ""}));
    // The default of a column the file lacks is still written.
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_2\\leakage_v")), (QStringList{"VI", "VI", "VI", "A", "VI", "VI", "VI", "VI"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("pipe\\type")).value(0), QStringLiteral("stahl"));
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_2\\bonnet")).value(6), QStringLiteral("Isoteil"));
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\state_index")).value(7), QStringLiteral("2"));
    EXPECT_LISTE(Spalte(t, QStringLiteral("process\\q_ui")).value(7), QStringLiteral("0"));
    EXPECT_LISTE(Spalte(t, QStringLiteral("limits\\maxw_ui")).value(7), QStringLiteral("2"));
    EXPECT_LISTE(lauf.protokoll, (QStringList{"", "[3]    SIM_KL pn-16_?_linear", "[4]    SIM_LECK rate-a_?_Rate A",
                                           "[5]    No_asking_KL=PN 4", "[6]    No_asking_KL=pn25",
                                           "###MISSING COLUMNS NICHTDA"}));
    EXPECT_LISTE(Log(), lauf.protokoll);
    EXPECT_EQ(gefragt.size(), 0u);
}

// Ask mode: an unmatched value is asked; the choice is learned as group
// "auto0" so the next record with that value is not asked; "Weiter" stops
// the questions of its own column only; the mapping with what was learned
// goes into the log.
TEST_F(Austausch, AskModeLearnsGroups)
{
    DbfSchreiben(QStringLiteral("frage"), {"TAG", "LECK", "FLR"},
                 {{"1", "foo", "sideways"}, {"2", "foo", "upward"}, {"3", "bar", ""}});
    const QStringList mapping{
        QStringLiteral("frage=?"),
        QStringLiteral("header\\tag_no==TAG"),
        QStringLiteral("valve_2\\leakage_v==LECK"),
        QStringLiteral("valve_1\\fdirection_v==FLR"),
    };
    const QString zuordnung = Zuordnung(QStringLiteral("f.imp"), mapping);
    // foo: the fourth entry (the value is the first), sideways: Weiter,
    // bar: Ok without a choice.
    antworten = {13, -2, 9};
    TTabTabelle t;
    const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, pfad(QStringLiteral("frage.dbf")), Dienste());
    ASSERT_EQ(gefragt.size(), 3u);
    EXPECT_EQ(gefragt[0].value(0), "foo");
    EXPECT_EQ(gefragt[0].value(3), "IV-S1");
    EXPECT_EQ(gefragt[1].value(0), "sideways");
    EXPECT_EQ(gefragt[2].value(0), "bar");
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_2\\leakage_v")), (QStringList{"IV-S1", "IV-S1", "bar"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_1\\fdirection_v")), (QStringList{"sideways", "upward", ""}));
    EXPECT_LISTE(lauf.protokoll, (QStringList{"frage=?", "header\\tag_no==TAG", "valve_2\\leakage_v==LECK=auto0",
                                           "valve_1\\fdirection_v==FLR", "[auto0]", "foo=$IV-S1=IV-S1"}));
    EXPECT_LISTE(Log(), lauf.protokoll);
}

// Records of Access files (either kind) and of another program's workbook,
// whose first row names the columns; a table missing from the file is
// chosen by the user, and closing the chooser takes the first table.
TEST_F(Austausch, ImportFromAccessAndExcel)
{
    const QString zuordnung = Zuordnung(QStringLiteral("a.imp"), {
        QStringLiteral("Ventile"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("header\\medium==MEDIUM"),
        QStringLiteral("valve_1\\kvs==KVS")});
    for (const char* datei : {"jet3.mdb", "jet4.mdb"}) {
        SCOPED_TRACE(datei);
        const QString kopie = pfad(QLatin1String(datei));
        ASSERT_TRUE(QFile::copy(kTauschdateien + QStringLiteral("mdb/") + QLatin1String(datei), kopie));
        TTabTabelle t;
        const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, kopie, Dienste());
        EXPECT_FALSE(lauf.abgebrochen);
        EXPECT_LISTE(Spalte(t, QStringLiteral("header\\tag_no")), (QStringList{"FV-101", "PV\t7\n2", ""}));
        EXPECT_LISTE(Spalte(t, QStringLiteral("header\\medium")), (QStringList{"Wasser", QStringLiteral("Öl \\ Gas"), ""}));
        EXPECT_LISTE(Spalte(t, QStringLiteral("valve_1\\kvs")), (QStringList{"40", "2.5", ""}));
    }

    const QString werte = Zuordnung(QStringLiteral("w.imp"), {
        QStringLiteral("Werte.csv"), QStringLiteral("header\\tag_no==Tag"), QStringLiteral("process\\q_1==Menge")});
    const QString fremd = pfad(QStringLiteral("fremd.xls"));
    ASSERT_TRUE(QFile::copy(kTauschdateien + QStringLiteral("fixtures/fremd_biff5.xls"), fremd));
    TTabTabelle t;
    positions::ProjektImportieren(t, werte, fremd, Dienste());
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\tag_no")), (QStringList{"FV-101", "FV-102", "PV 7", ""}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("process\\q_1")), (QStringList{"12.5", "-3", "0.1", "1e+20"}));

    const QString fehlt = Zuordnung(QStringLiteral("x.imp"), {QStringLiteral("Nirgends"), QStringLiteral("header\\tag_no==A"),
                                                            QStringLiteral("process\\q_1==Menge")});
    const struct {
        const char* was;
        int wahl; // the chooser's result
        QStringList tags, mengen;
        const char* fehlend; // the column of the mapping the chosen table lacks
    } faelle[] = {
        {"second chosen", 11, {"1"}, {""}, "x.imp: Menge."},
        {"chooser closed", 0, {"", "", "", ""}, {"12.5", "-3", "0.1", "1e+20"}, "x.imp: A."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        tabellenwahl = f.wahl;
        const int vorher = boxen.count();
        boxen.push(platform::ModalResult::Yes);
        TTabTabelle gewaehlt;
        const AustauschLauf lauf = positions::ProjektImportieren(gewaehlt, fehlt, fremd, Dienste());
        ASSERT_EQ(boxen.count(), vorher + 1);
        EXPECT_TRUE(Boxen().back().contains(QLatin1String(f.fehlend))) << Text(Boxen().back());
        EXPECT_FALSE(lauf.abgebrochen);
        EXPECT_EQ(lauf.zeilen, f.tags.size());
        EXPECT_LISTE(tabellen.back(), (QStringList{"Werte.csv", "Zweites.csv"}));
        EXPECT_LISTE(Spalte(gewaehlt, QStringLiteral("header\\tag_no")), f.tags);
        EXPECT_LISTE(Spalte(gewaehlt, QStringLiteral("process\\q_1")), f.mengen);
    }
}

// A state of matter the project view took into one of its rows reaches no
// later import: the imported rows are the same whatever the view converted
// before (the state resets the units that depend on it in its own row only).
TEST_F(Austausch, AStateTakenInTheViewReachesNoImport)
{
    DbfSchreiben(QStringLiteral("tags"), {"TAG"}, {{"FV-1"}, {"FV-2"}});
    const QString zuordnung =
        Zuordnung(QStringLiteral("t.imp"), {QStringLiteral("tags"), QStringLiteral("header\\tag_no==TAG")});
    const auto importiert = [&] {
        TTabTabelle t;
        const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, pfad(QStringLiteral("tags.dbf")), Dienste());
        EXPECT_EQ(lauf.zeilen, 2);
        return t.Zeilen();
    };
    const QStringList vorher = importiert();

    TTabTabelle projekt;
    Fuellen(projekt, kZeilen);
    positions::TProjektAnsicht ansicht(projekt);
    ansicht.Aufbauen({positions::AnsichtsEintrag{fields::feld::kZustand, {}}});
    QStringList zellen = ansicht.Zellen(0);
    QStringList gezeigt = ansicht.Zeigen(zellen);
    const QString fluessig = fields::Codelisten.Texte.at(22).value(0);
    ASSERT_FALSE(fluessig.isEmpty());
    ASSERT_NE(gezeigt.value(0), fluessig);
    gezeigt[0] = fluessig;
    positions::VGitterAuslesen(ansicht, zellen, gezeigt, {true}, false);
    ASSERT_EQ(zellen.value(ansicht.Spalte(0).spalte), QStringLiteral("0"));

    EXPECT_LISTE(importiert(), vorher);
}

// Imports that add no row: a table without records (reported), an XML file
// (nothing read, the log written), mappings that cannot serve.
TEST_F(Austausch, ImportsThatAddNoRow)
{
    DbfSchreiben(QStringLiteral("leer"), {"TAG"}, {});
    const QString gut = Zuordnung(QStringLiteral("leer.imp"), {QStringLiteral("leer"), QStringLiteral("header\\tag_no==TAG")});
    const QString eineZeile = Zuordnung(QStringLiteral("eins.imp"), {QStringLiteral("leer")});
    const QString leer = Zuordnung(QStringLiteral("nichts.imp"), {});
    QFile binaer(pfad(QStringLiteral("binaer.imp")));
    ASSERT_TRUE(binaer.open(QIODevice::WriteOnly));
    binaer.write(QByteArray("leer\r\nab\x01" "cd=x\r\n"));
    binaer.close();
    const struct {
        const char* was;
        QString zuordnung;
        const char* quelle;
        int boxen;
        const char* box; // a part of the message shown
        bool abgebrochen;
    } faelle[] = {
        {"no records", gut, "leer.dbf", 1, "", false},
        {"XML file", gut, "leer.xml", 0, "", false},
        {"one line", eineZeile, "leer.dbf", 1, "names no column", true},
        {"empty mapping", leer, "leer.dbf", 1, "is empty", true},
        {"control characters", binaer.fileName(), "leer.dbf", 1, "Line 2 of the mapping file", true},
        {"no mapping file", pfad(QStringLiteral("fehlt.imp")), "leer.dbf", 1, "cannot be opened", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const int vorher = boxen.count();
        TTabTabelle t;
        const AustauschLauf lauf = positions::ProjektImportieren(t, f.zuordnung, pfad(QLatin1String(f.quelle)), Dienste());
        EXPECT_EQ(lauf.zeilen, 0);
        EXPECT_EQ(t.Count(), 2);
        EXPECT_EQ(lauf.abgebrochen, f.abgebrochen);
        EXPECT_FALSE(lauf.protokollDatei.isEmpty());
        ASSERT_EQ(boxen.count() - vorher, f.boxen);
        if (f.boxen) {
            EXPECT_TRUE(boxen.requests().back().text.contains(QLatin1String(f.box))) << boxen.requests().back().text.toStdString();
        }
    }
}

} // namespace

namespace {

// The shipped mappings both ways, through a dBase table and a workbook:
// a liquid in SI units, a gas in US units whose flow is in m³/h(N), steam
// in kg/h and a catalog valve (its catalog and article code). What comes
// back is what the import's mapping reads of what went out: the state and
// unit system, the flow unit's index in the row's own list, the flow values
// and the valve's keys. Each imported row starts from the standard template, so it has the
// template's calculation standard and the codes of its valve's texts.
TEST_F(Austausch, ShippedListRoundTripKeepsUnitsAndValve)
{
    const QString daten = QStringLiteral(TARVIK_SOURCE_DIR "/data/austausch/");
    const QString vorlagenBin = QStringLiteral(TARVIK_BIN_DIR "/vor");
    ASSERT_TRUE(QFile::copy(vorlagenBin + QStringLiteral("/standard.vor"), QDir(vorlagen).filePath("standard.vor")));
    const std::vector<Zeile> zeilen{
        {{"header\\item_no", "10"}, {"header\\tag_no", "FV-1"}, {"preferences\\database", "Frei"}, {"header\\medium", "Wasser"},
         {"header\\state_index", "0"}, {"preferences\\unit_std", "SI"}, {"process\\q_ui", "0"},
         {"process\\q_1", "12.5"}, {"process\\q_2", "8"}, {"valve_1\\type", "PQJE"}, {"valve_1\\dn", "50"},
         {"valve_1\\pn", "16"}, {"valve_1\\kvs", "40"}, {"valve_1\\dn_ui", "0"}, {"valve_1\\pn_ui", "0"},
         {"valve_1\\kvs_ui", "0"}},
        {{"header\\item_no", "20"}, {"header\\tag_no", "PCV-7"}, {"preferences\\database", "Frei"}, {"header\\medium", "Erdgas"},
         {"header\\state_index", "2"}, {"preferences\\unit_std", "US"}, {"process\\q_ui", "3"},
         {"process\\q_1", "3400"}, {"process\\q_2", "2600"}, {"valve_1\\type", "3241"}, {"valve_1\\dn", "2\""},
         {"valve_1\\pn", "300"}, {"valve_1\\kvs", "46"}, {"valve_1\\dn_ui", "1"}, {"valve_1\\pn_ui", "1"},
         {"valve_1\\kvs_ui", "1"}},
        {{"header\\item_no", "30"}, {"header\\tag_no", "TV-3"}, {"preferences\\database", "Frei"}, {"header\\medium", "Wasserdampf"},
         {"header\\state_index", "1"}, {"preferences\\unit_std", "SI"}, {"process\\q_ui", "0"},
         {"process\\q_1", "2500"}, {"valve_1\\type", "PQJF"}, {"valve_1\\dn", "80"}, {"valve_1\\pn", "40"},
         {"valve_1\\kvs", "63"}, {"valve_1\\dn_ui", "0"}, {"valve_1\\pn_ui", "0"}, {"valve_1\\kvs_ui", "0"}},
        {{"header\\item_no", "40"}, {"header\\tag_no", "FV-40"}, {"header\\medium", "Wasser"},
         {"header\\state_index", "0"}, {"preferences\\unit_std", "SI"}, {"preferences\\database", "KORDAN"},
         {"process\\q_ui", "0"}, {"process\\q_1", "20"}, {"config\\valve", "PQJE-050253GP-FL"},
         {"valve_1\\dn_ui", "0"}, {"valve_1\\pn_ui", "0"}, {"valve_1\\kvs_ui", "0"}},
    };
    const struct {
        const char* aus;
        const char* ein;
        std::vector<const char*> schluessel; // what the import's mapping reads of the export
    } paare[] = {
        {"LISTE.exp", "LISTE.imp",
         {"header\\item_no", "header\\tag_no", "header\\medium", "header\\state_index", "preferences\\unit_std",
          "process\\q_ui", "process\\q_1", "process\\q_2", "valve_1\\type", "valve_1\\dn", "valve_1\\pn",
          "valve_1\\kvs", "valve_1\\bodymat", "valve_1\\dn_ui", "valve_1\\pn_ui", "valve_1\\kvs_ui",
          "preferences\\database", "config\\valve"}},
        // The asking import takes the body material's text by its code.
        {"LISTE.exp", "FRAGEN.imp", {"header\\item_no", "header\\tag_no", "header\\medium", "valve_1\\bodymat"}},
    };
    for (const auto& paar : paare)
        for (const char* datei : {"liste.dbf", "liste.xls"}) {
            SCOPED_TRACE(std::string(paar.aus) + " " + paar.ein + " " + datei);
            TTabTabelle t;
            Fuellen(t, zeilen);
            const QString ziel = pfad(QLatin1String(datei));
            const AustauschLauf aus = positions::ProjektExportieren(t, daten + QLatin1String(paar.aus), ziel, false,
                                                                    vorlagen, Dienste());
            ASSERT_EQ(aus.zeilen, 4);
            // The asking import names two columns the list does not have;
            // the user goes on.
            const bool fragen = QLatin1String(paar.ein) == QLatin1String("FRAGEN.imp");
            if (fragen)
                boxen.push(platform::ModalResult::Yes);
            const int vorher = boxen.count();
            TTabTabelle neu;
            const AustauschLauf ein =
                positions::ProjektImportieren(neu, daten + QLatin1String(paar.ein), ziel, Dienste(), vorlagen);
            ASSERT_EQ(boxen.count(), vorher + (fragen ? 1 : 0));
            if (fragen) {
                EXPECT_TRUE(Boxen().back().contains(QStringLiteral("FRAGEN.imp: CHARACTER, FAILSAFE."))) << Text(Boxen().back());
            }
            EXPECT_FALSE(ein.abgebrochen);
            ASSERT_EQ(ein.zeilen, 4);
            for (const char* k : paar.schluessel) {
                SCOPED_TRACE(k);
                EXPECT_LISTE(Spalte(neu, QLatin1String(k)), Spalte(t, QLatin1String(k)));
            }
            // From the template: the standard and the valve's codes beside
            // its texts.
            EXPECT_LISTE(Spalte(neu, QStringLiteral("preferences\\calc_std")),
                         (QStringList{"KORDAN", "KORDAN", "KORDAN", "KORDAN"}));
            EXPECT_LISTE(Spalte(neu, QStringLiteral("header\\med_index")).value(1).isEmpty() ? QStringLiteral("empty")
                                                                                              : QStringLiteral("set"),
                         QStringLiteral("set"));
            if (QLatin1String(paar.ein) == QLatin1String("LISTE.imp")) {
                EXPECT_LISTE(ein.protokoll, QStringList{});
                EXPECT_LISTE(Spalte(neu, QStringLiteral("valve_1\\type_v")),
                             (QStringList{"PQJE", "3241", "PQJF", ""}));
            }
            QFile::remove(ziel);
        }
}

// A unit text the row's list does not hold: the row keeps no values in
// that unit (none taken in a unit it was not given in), and the user is
// told which row and which text, besides the log.
TEST_F(Austausch, UnknownUnitLeavesTheRowUnsizedAndSaysSo)
{
    DbfSchreiben(QStringLiteral("einheit"), {"TAG", "STATE", "UNITS", "Q_UNIT", "Q1"},
                 {{"FV-1", "G", "US", "m³/h(N)", "3400"}, {"FV-2", "G", "US", "furlong/h", "3400"}});
    const QString zuordnung = Zuordnung(QStringLiteral("e.imp"), {
        QStringLiteral("einheit"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("process\\q_ui==Q_UNIT"),
        QStringLiteral("process\\q_1==Q1"), QStringLiteral("preferences\\unit_std==UNITS"),
        QStringLiteral("header\\state_index==STATE=Zustand"), QStringLiteral("[Zustand]"), QStringLiteral("G=$2")});
    TTabTabelle t;
    const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, pfad(QStringLiteral("einheit.dbf")), Dienste());
    ASSERT_EQ(lauf.zeilen, 2);
    // The second row's flow unit is the first of its state's list, as the
    // state of matter taken before it leaves it; no flow is taken.
    EXPECT_LISTE(Spalte(t, QStringLiteral("process\\q_ui")), (QStringList{"3", "0"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("process\\q_1")), (QStringList{"3400", ""}));
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_TRUE(Boxen().value(0).contains(QStringLiteral("Row 2 (FV-2): Q_UNIT \"furlong/h\""))) << Text(Boxen());
}

// A state of matter taken in its stored form ("$2" of a group) brings its
// word and its follow-ups as a converted one does, and a unit system its
// choices of form (a DN_UNIT column read after it still sets its own).
TEST_F(Austausch, ImportedStateAndUnitSystemBringWhatTheyImply)
{
    DbfSchreiben(QStringLiteral("zustand"), {"TAG", "STATE", "UNITS", "DN_UNIT"},
                 {{"FV-1", "G", "SI", ""}, {"FV-2", "V", "US", ""}, {"FV-3", "V", "US", "DIN"}});
    const QString zuordnung = Zuordnung(QStringLiteral("z.imp"), {
        QStringLiteral("zustand"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("valve_1\\dn_ui==DN_UNIT"),
        QStringLiteral("preferences\\unit_std==UNITS"), QStringLiteral("header\\state_index==STATE=Zustand"),
        QStringLiteral("[Zustand]"), QStringLiteral("G=$2"), QStringLiteral("V=$1")});
    TTabTabelle t;
    const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, pfad(QStringLiteral("zustand.dbf")), Dienste());
    ASSERT_EQ(lauf.zeilen, 3);
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\state_index")), (QStringList{"2", "1", "1"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\state")),
                 (QStringList{QString::fromUtf8("gasförmig"), QString::fromUtf8("dampfförmig"),
                              QString::fromUtf8("dampfförmig")}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("limits\\maxw_ui")), (QStringList{"2", "2", "2"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("results_1\\w_ui")), (QStringList{"2", "2", "2"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("limits\\maxw")), (QStringList{"0", "0", "0"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("results_1\\kv_ui")), (QStringList{"0", "1", "1"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_1\\kvs_ui")), (QStringList{"0", "1", "1"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("valve_1\\dn_ui")), (QStringList{"0", "1", "0"}));
    EXPECT_EQ(boxen.count(), 0);
}

// Another program reads the exported numbers as numbers: a new dBase
// table gets number columns for them, a new sheet number cells; texts
// stay texts.
TEST_F(Austausch, ExportedNumbersAreNumbersForOtherReaders)
{
    const QString zuordnung = Zuordnung(QStringLiteral("z.exp"), {
        QStringLiteral("Zahlen"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("process\\q_1==Q1"),
        QStringLiteral("process\\q_2==Q2"), QStringLiteral("header\\item_no==ITEM"), QStringLiteral("valve_1\\dn==DN")});
    static const char* skript = R"(
import sys
p = sys.argv[1]
if p.endswith('.dbf'):
    import dbfread
    rows = [[r['TAG'], r['Q1'], r['Q2'], r['DN']] for r in dbfread.DBF(p, encoding='cp1252')]
else:
    import xlrd
    s = xlrd.open_workbook(p).sheet_by_name('Zahlen')
    rows = [[s.cell_value(r, 0), s.cell_value(r, 1), s.cell_value(r, 2), s.cell_value(r, 4)] for r in range(1, s.nrows)]
print(';'.join('|'.join(type(v).__name__ + ':' + str(v) for v in r) for r in rows))
)";
    for (const char* datei : {"z.dbf", "z.xls"}) {
        SCOPED_TRACE(datei);
        TTabTabelle t;
        Fuellen(t, {{{"header\\tag_no", "FV-1"}, {"process\\q_1", "12.5"}, {"process\\q_2", "1,5"}, {"valve_1\\dn", "2\""}}});
        const QString ziel = pfad(QLatin1String(datei));
        ASSERT_EQ(positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste()).zeilen, 1);
        QString gelesen;
        for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess p;
            p.start(python, {QStringLiteral("-c"), QString::fromLatin1(skript), ziel});
            if (p.waitForFinished(60000) && p.exitCode() == 0) {
                gelesen = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
                break;
            }
        }
        if (gelesen.isEmpty())
            TARVIK_WERKZEUG_FEHLT("python3 with dbfread and xlrd is not installed");
        EXPECT_EQ(gelesen.toStdString(), "str:FV-1|float:12.5|float:1.5|str:2\"");
    }
}


// A mapping line names a "_v" key in other letters than the field table:
// the column is bound all the same, and its author is told by the box the
// binding shows for it. A plain key in other letters is no such case.
TEST_F(Austausch, AValueKeySpelledOtherwiseIsNamed)
{
    const struct {
        const char* zeile;
        const char* box; // empty: none
        const char* wert; // what the exchange file gets
    } faelle[] = {
        {"valve_1\\charact_v==KL", "", "linear"},
        {"VALVE_1\\Charact_V==KL", "VauFeldFehler! valve_1\\charact_v VALVE_1\\Charact_V", "linear"},
        {"VALVE_1\\CHARACT==KL", "", "lin"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const QString zuordnung = Zuordnung(QStringLiteral("v.exp"), {
            QStringLiteral("V"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("!Titel==TITEL"),
            QStringLiteral("header\\item_no==ITEM"), QStringLiteral("header\\tag_no==TAG"), QLatin1String(f.zeile)});
        TTabTabelle t;
        Fuellen(t, {{{"header\\tag_no", "FV-1"}, {"valve_1\\charact_v", "lin"}, {"valve_1\\charact", "lin"}}});
        const int vorher = boxen.count();
        const QString ziel = pfad(QStringLiteral("v.dbf"));
        QFile::remove(ziel);
        const AustauschLauf lauf = positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
        EXPECT_EQ(lauf.zeilen, 1);
        const QStringList gezeigt = Boxen().mid(vorher);
        EXPECT_LISTE(gezeigt, *f.box ? QStringList{QLatin1String(f.box)} : QStringList{});
        if (*f.box) {
            EXPECT_EQ(boxen.requests().back().kind, platform::MsgKind::Error);
            EXPECT_EQ(boxen.requests().back().buttons, unsigned(platform::mbOK));
        }
        EXPECT_LISTE(Werte(ziel, QString(), QStringLiteral("KL")), QStringList{QLatin1String(f.wert)});
    }
}

// A text longer than its exchange column is never lost: a new dBase table
// makes the column as wide as its longest value (up to the 254 characters
// a dBase text holds); a table that exists keeps its widths, and what does
// not fit is cut to the column, noted in the row's log line and named to
// the user with its row, tag and column.
TEST_F(Austausch, LongTextsAreKeptOrCutAndNamed)
{
    const QString lang = QString(300, u'x');
    const std::vector<Zeile> zeilen{
        {{"header\\tag_no", "FV-40"}, {"valve_1\\bodymat", "WN 0.6025 / EN-GJL-250"},
         {"valve_1\\fdirection", "in Öffnungsrichtung, Wellenseite"}},
        {{"header\\tag_no", "FV-41"}, {"valve_1\\bodymat", "A216 WCC"}, {"valve_1\\fdirection", "FTO"}},
    };
    const QStringList mapping{QStringLiteral("liste"), QStringLiteral("header\\tag_no==TAG"),
                              QStringLiteral("valve_1\\bodymat==BODY_MAT"),
                              QStringLiteral("valve_1\\fdirection==FLOW_DIR")};
    const QString zuordnung = Zuordnung(QStringLiteral("l.exp"), mapping + QStringList{QStringLiteral("!x==X"),
                                                                                      QStringLiteral("!y==Y")});
    const struct {
        const char* was;
        int vorhanden;            // an existing table of text columns this wide; 0 none
        QString langerWert;       // the first row's flow direction, when not its own
        QList<int> breiten;       // TAG, BODY_MAT, FLOW_DIR as the file holds them
        QStringList koerper, richtung;
        QStringList log;
        QStringList box;
    } faelle[] = {
        {"new table", 0, {}, {20, 22, 32},
         {"WN 0.6025 / EN-GJL-250", "A216 WCC"}, {"in Öffnungsrichtung, Wellenseite", "FTO"}, {}, {}},
        {"existing table", 20, {}, {20, 20, 20},
         {"WN 0.6025 / EN-GJL-2", "A216 WCC"}, {"in Öffnungsrichtung,", "FTO"},
         {"", "[1]    CUT_BODY_MAT CUT_FLOW_DIR"},
         {"These values were longer than their column of the exchange table and were cut to its width (the "
          "log names them too):\n"
          "Row 1 (FV-40): BODY_MAT \"WN 0.6025 / EN-GJL-250\"\n"
          "Row 1 (FV-40): FLOW_DIR \"in Öffnungsrichtung, Wellenseite\""}},
        {"new table, a value past what dBase holds", 0, lang, {20, 22, 254},
         {"WN 0.6025 / EN-GJL-250", "A216 WCC"}, {lang.left(254), "FTO"},
         {"", "[1]    CUT_FLOW_DIR"}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString ziel = pfad(QStringLiteral("liste.dbf"));
        QFile::remove(ziel);
        if (f.vorhanden) {
            DbfSchreiben(QStringLiteral("liste"), {"TAG", "BODY_MAT", "FLOW_DIR"}, {}, f.vorhanden);
        }
        TTabTabelle t;
        std::vector<Zeile> z = zeilen;
        if (!f.langerWert.isEmpty())
            z[0][2].second = f.langerWert;
        Fuellen(t, z);
        const int vorher = boxen.count();
        const AustauschLauf lauf = positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
        EXPECT_EQ(lauf.zeilen, 2);
        EXPECT_LISTE(Werte(ziel, QString(), QStringLiteral("BODY_MAT")), f.koerper);
        EXPECT_LISTE(Werte(ziel, QString(), QStringLiteral("FLOW_DIR")), f.richtung);
        EXPECT_EQ(Breiten(ziel).mid(0, 3), f.breiten);
        EXPECT_LISTE(lauf.protokoll, f.log);
        EXPECT_LISTE(Log(), f.log.isEmpty() ? QStringList{QString()} : f.log);
        QStringList box = Boxen().mid(vorher);
        if (!f.langerWert.isEmpty()) {
            // The row and column are named; the whole value stands in it.
            ASSERT_EQ(box.size(), 1);
            EXPECT_TRUE(box[0].contains(QStringLiteral("Row 1 (FV-40): FLOW_DIR \"xxx"))) << Text(box[0]);
            EXPECT_TRUE(box[0].contains(lang)) << Text(box[0]);
        } else {
            EXPECT_LISTE(box, f.box);
        }
    }
}

// The size, rating and flow-coefficient units are the position's choice of
// form whatever its unit system (the sizing reads "1" as ANSI, class, Cv):
// a US row says so in the exchange file, a US row in DIN sizes too, and the
// import reads the same choice back.
TEST_F(Austausch, UnitColumnsNameEachRowsOwnForm)
{
    const QString zuordnung = Zuordnung(QStringLiteral("e.exp"), {
        QStringLiteral("einheiten"), QStringLiteral("preferences\\unit_std==UNITS"),
        QStringLiteral("valve_1\\dn==DN"), QStringLiteral("header\\item_no==ITEM"), QStringLiteral("header\\tag_no==TAG"),
        QStringLiteral("valve_1\\dn_ui==DN_UNIT"), QStringLiteral("valve_1\\pn_ui==PN_UNIT"),
        QStringLiteral("valve_1\\kvs_ui==KVS_UNIT"), QStringLiteral("pipe\\dn1_ui==D1_UNIT"),
        QStringLiteral("process\\q_ui==Q_UNIT")});
    const auto zeile = [](const char* tag, const char* system, const char* form, const char* q) {
        return Zeile{{"header\\tag_no", tag}, {"preferences\\unit_std", system}, {"valve_1\\dn_ui", form},
                     {"valve_1\\pn_ui", form}, {"valve_1\\kvs_ui", form}, {"pipe\\dn1_ui", form},
                     {"process\\q_ui", q}};
    };
    const std::vector<Zeile> zeilen{zeile("SI-DIN", "SI", "0", "0"), zeile("US-ANSI", "US", "1", "0"),
                                    zeile("US-DIN", "US", "0", "0"), zeile("SI-ANSI", "SI", "1", "0")};
    TTabTabelle t;
    Fuellen(t, zeilen);
    const QString ziel = pfad(QStringLiteral("einheiten.dbf"));
    ASSERT_EQ(positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste()).zeilen, 4);
    const struct {
        const char* spalte;
        QStringList texte;
    } spalten[] = {
        {"DN_UNIT", {"DIN", "ANSI", "DIN", "ANSI"}},
        {"PN_UNIT", {"PN", "Class", "PN", "Class"}},
        {"KVS_UNIT", {"Kvs", "Cv", "Kvs", "Cv"}},
        {"D1_UNIT", {"DIN", "ANSI", "DIN", "ANSI"}},
        // a unit of the unit system's own order: a US row's first is US
        {"Q_UNIT", {QStringLiteral("m³/h"), "gpm", "gpm", QStringLiteral("m³/h")}},
    };
    for (const auto& s : spalten) {
        SCOPED_TRACE(s.spalte);
        EXPECT_LISTE(Werte(ziel, QString(), QLatin1String(s.spalte)), s.texte);
    }
    TTabTabelle neu;
    ASSERT_EQ(positions::ProjektImportieren(neu, zuordnung, ziel, Dienste()).zeilen, 4);
    for (const char* k : {"valve_1\\dn_ui", "valve_1\\pn_ui", "valve_1\\kvs_ui", "pipe\\dn1_ui", "process\\q_ui"}) {
        SCOPED_TRACE(k);
        EXPECT_LISTE(Spalte(neu, QLatin1String(k)), Spalte(t, QLatin1String(k)));
    }
    EXPECT_LISTE(Boxen(), QStringList{});
}

// An imported medium name gets the number the program knows it by: a
// medium of the database, a user medium whose file is in the template
// folder's media (also one made after the medium list was built), and
// none for a name the program does not know.
TEST_F(Austausch, ImportedMediaGetTheirNumbers)
{
    const medien::MedienOrdner alt = medien::AktuelleMedienOrdner();
    medien::SetzeMedienOrdner({QStringLiteral(TARVIK_BIN_DIR), vorlagen, QStringLiteral(TARVIK_BIN_DIR "/spr")});
    medien::LoadMediumNames(QStringLiteral("E1"));
    // The user medium is made once the list is built, as the media window
    // makes one while the program runs.
    ASSERT_TRUE(QDir(vorlagen).mkpath(QStringLiteral("MediaData")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/austausch/MediaData/Ethan-Gemisch.XML"),
                            QDir(vorlagen).filePath(QStringLiteral("MediaData/Ethan-Gemisch.XML"))));
    const int propan = medien::Mediennamen.indexOf(QStringLiteral("Propane"));
    DbfSchreiben(QStringLiteral("medien"), {"TAG", "MEDIUM"},
                 {{"db", "Propane"}, {"user", "Ethan-Gemisch"}, {"unknown", "Kein Medium"}});
    const QString zuordnung = Zuordnung(QStringLiteral("m.imp"), {
        QStringLiteral("medien"), QStringLiteral("header\\tag_no==TAG"), QStringLiteral("header\\medium==MEDIUM")});
    TTabTabelle t;
    const AustauschLauf lauf = positions::ProjektImportieren(t, zuordnung, pfad(QStringLiteral("medien.dbf")), Dienste());
    medien::SetzeMedienOrdner(alt);
    medien::Mediennamen.clear();
    medien::Mediumliste.Clear();
    ASSERT_EQ(lauf.zeilen, 3);
    ASSERT_GE(propan, 0) << "the English medium names hold Propane";
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\medium")), (QStringList{"Propane", "Ethan-Gemisch", "Kein Medium"}));
    EXPECT_LISTE(Spalte(t, QStringLiteral("header\\med_index")),
                 (QStringList{QString::number(400 + propan), "90001", "-1"}));
}


// A medium goes out under the name the program shows for the number the
// row keeps beside it, so it comes back with that number: water stored in
// German by a German run reads "Water" in an English one.
TEST_F(Austausch, ExportedMediaGoOutUnderTheirShownNames)
{
    const medien::MedienOrdner alt = medien::AktuelleMedienOrdner();
    medien::SetzeMedienOrdner({QStringLiteral(TARVIK_BIN_DIR), vorlagen, QStringLiteral(TARVIK_BIN_DIR "/spr")});
    medien::LoadMediumNames(QStringLiteral("E1"));
    const QString zuordnung = Zuordnung(QStringLiteral("m.exp"), {
        QStringLiteral("medien"), QStringLiteral("header\\medium==MEDIUM"), QStringLiteral("!Titel==TITEL"),
        QStringLiteral("header\\item_no==ITEM"), QStringLiteral("header\\tag_no==TAG"),
        QStringLiteral("process\\q_1==Q1")});
    TTabTabelle t;
    Fuellen(t, {{{"header\\tag_no", "FV-1"}, {"header\\medium", "Wasser"}, {"header\\med_index", "0"}},
                {{"header\\tag_no", "FV-2"}, {"header\\medium", "Propan"}, {"header\\med_index", "400"}}});
    const QString ziel = pfad(QStringLiteral("medien.dbf"));
    const AustauschLauf aus = positions::ProjektExportieren(t, zuordnung, ziel, false, vorlagen, Dienste());
    TTabTabelle zurueck;
    const AustauschLauf ein = positions::ProjektImportieren(zurueck, zuordnung, ziel, Dienste());
    const QStringList namen = Werte(ziel, QString(), QStringLiteral("MEDIUM"));
    medien::SetzeMedienOrdner(alt);
    medien::Mediennamen.clear();
    medien::Mediumliste.Clear();
    ASSERT_EQ(aus.zeilen, 2);
    ASSERT_EQ(ein.zeilen, 2);
    EXPECT_LISTE(namen, (QStringList{"Water", "Propane"}));
    EXPECT_LISTE(Spalte(zurueck, QStringLiteral("header\\med_index")), (QStringList{"0", "400"}));
}

// A project of real positions (the program's own files, in German): a
// globe valve in SI units with water, one in US units (NPS 8", class 600,
// Cv 460) with methane, a butterfly valve whose body material and flow
// direction are longer than a dBase column's 20 characters, an angle valve,
// a catalog valve and a user medium. It goes out through the shipped
// mappings into a new dBase table and a new workbook and comes back in;
// every cell the import's mapping writes is compared with the row it came
// from (numbers by value), with what each cell brings along (a medium its
// number, a text its code). What may differ is what the mapping does not
// carry:
// - both: the codes of size, rating and Kvs (`_v`): the list carries their
//   texts, from which the position's reader takes the codes;
// - LISTE: the unit keys of the catalog valve, which keeps none: the
//   imported row has the template's;
// - PROTAB (read back with its own mapping): the codes of the texts its
//   protocol columns carry, the flange (a column the mapping names for
//   exports only), the codes of actuator size and fail-safe action.
TEST_F(Austausch, ProjectRoundTripThroughTheShippedMappings)
{
    sprache_ = testsupport::SprachtexteLaden(QStringLiteral("Tarv2de.spr"), &listen_);
    ASSERT_TRUE(sprache_);
    const QString fixtures = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/austausch/");
    const medien::MedienOrdner alt = medien::AktuelleMedienOrdner();
    ASSERT_TRUE(QDir(vorlagen).mkpath(QStringLiteral("MediaData")));
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("MediaData/Ethan-Gemisch.XML"),
                            QDir(vorlagen).filePath(QStringLiteral("MediaData/Ethan-Gemisch.XML"))));
    medien::SetzeMedienOrdner({QStringLiteral(TARVIK_BIN_DIR), vorlagen, QStringLiteral(TARVIK_BIN_DIR "/spr")});
    medien::LoadMediumNames(QStringLiteral("de"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"), QDir(vorlagen).filePath("standard.vor")));

    TTabTabelle projekt;
    for (const char* datei : {"wasser_si.pos", "kugel_us.pos", "klappe_de.pos", "eck.pos", "katalog.pos",
                              "benutzermedium.pos"})
        ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(projekt, fixtures + QLatin1String(datei), QLatin1String(datei)));
    projekt.GeheZuZeile(0);
    const QStringList tags = Spalte(projekt, QStringLiteral("header\\tag_no"));
    ASSERT_EQ(tags, (QStringList{"FV-101", "PCV-7", "FV-40", "FV-103", "FV-104", "FIC-105"}));

    const QString daten = QStringLiteral(TARVIK_SOURCE_DIR "/data/austausch/");
    const QStringList codes{"valve_1\\dn_v", "valve_1\\pn_v", "valve_1\\kvs_v"};
    const struct {
        const char* aus;
        const char* ein;
        QStringList abweichend; // the keys whose cells may differ
        // cells of the exchange file: column, then one text per row
        std::vector<QStringList> datei;
    } paare[] = {
        {"LISTE.exp", "LISTE.imp", codes + QStringList{"valve_1\\dn_ui", "valve_1\\pn_ui", "valve_1\\kvs_ui"},
         {{"DN_UNIT", "DIN", "ANSI", "DIN", "DIN", "", "DIN"},
          {"PN_UNIT", "PN", "Class", "PN", "PN", "", "PN"},
          {"KVS_UNIT", "Kvs", "Cv", "Kvs", "Kvs", "", "Kvs"},
          {"BODY_MAT", "1.0619", "A216 WCC", "WN 0.6025 / EN-GJL-250", "1.0619", "", "1.0619"},
          {"VALVE_FORM", "durchgang", "durchgang", "klappe", "eck", "durchgang", "durchgang"},
          {"MEDIUM", "Wasser", "Methan", "Wasser", "Wasser", "Wasser", "Ethan-Gemisch"}}},
        {"PROTAB.exp", "PROTAB.exp",
         QStringList{"valve_1\\dn_v", "valve_1\\pn_v", "valve_2\\flange_form", "valve_2\\flange_form_v",
                     "valve_2\\packing_v", "valve_2\\sealing_v", "valve_2\\balanced_v", "valve_1\\charact_v",
                     "valve_1\\noisred_v", "valve_1\\fdirection_v", "valve_2\\bonnet_v", "actuator\\diapha_v",
                     "actuator\\failsafe_v"},
         // a protocol column converts a code kept as the text (the first
         // row's "FTO"); the sheets' texts go as they stand
         {{"FLOW_DIR", "FTO", "in Schließrichtung", "in Öffnungsrichtung, Wellenseite",
           "in Öffnungsrichtung", "", "in Öffnungsrichtung"},
          {"BODY_MAT", "1.0619", "A216 WCC", "WN 0.6025 / EN-GJL-250", "1.0619", "", "1.0619"},
          {"STYLE", "SS", "SS", "BV", "AV", "SS", "SS"}}},
    };
    const auto gleich = [](const QString& a, const QString& b) {
        double x = 0, y = 0;
        return a == b || (fields::TextToFloat(a, u'.', x) && fields::TextToFloat(b, u'.', y) && x == y);
    };
    for (const auto& paar : paare)
        for (const char* endung : {"dbf", "xls"}) {
            SCOPED_TRACE(std::string(paar.aus) + " " + endung);
            const QString ziel = pfad(QStringLiteral("runde.") + QLatin1String(endung));
            QFile::remove(ziel);
            const AustauschLauf aus =
                positions::ProjektExportieren(projekt, daten + QLatin1String(paar.aus), ziel, false, vorlagen, Dienste());
            ASSERT_EQ(aus.zeilen, 6);
            EXPECT_LISTE(aus.protokoll, QStringList{}) << "nothing was cut or refused";
            for (const QStringList& spalte : paar.datei) {
                SCOPED_TRACE(spalte[0].toStdString());
                EXPECT_LISTE(Werte(ziel, QFileInfo(QString::fromLatin1(paar.aus)).baseName() == u"LISTE"
                                             ? QStringLiteral("Liste") : QStringLiteral("protab"),
                                   spalte[0]),
                             spalte.mid(1));
            }
            TTabTabelle zurueck;
            const AustauschLauf ein =
                positions::ProjektImportieren(zurueck, daten + QLatin1String(paar.ein), ziel, Dienste(), vorlagen);
            ASSERT_EQ(ein.zeilen, 6);
            // The keys the import's mapping writes, with what each brings
            // along: a medium its number, a text its code, a code its text.
            QFile m(daten + QLatin1String(paar.ein));
            ASSERT_TRUE(m.open(QIODevice::ReadOnly));
            const auto z = positions::ZuordnungLesen(m.readAll());
            ASSERT_TRUE(z.zuordnung);
            QStringList schluessel;
            for (const auto& sp : z.zuordnung->spalten)
                if (!sp.schluessel.isEmpty()) {
                    schluessel << sp.schluessel;
                    if (sp.schluessel == u"header\\medium")
                        schluessel << QStringLiteral("header\\med_index");
                    else if (sp.schluessel.endsWith(u"_v"))
                        schluessel << sp.schluessel.chopped(2);
                    else
                        schluessel << sp.schluessel + QStringLiteral("_v");
                }
            schluessel.removeDuplicates();
            QStringList abweichend;
            for (const QString& k : schluessel) {
                const QStringList vorher = Spalte(projekt, k), nachher = Spalte(zurueck, k);
                for (int i = 0; i < vorher.size(); ++i)
                    if (!gleich(vorher[i], nachher.value(i)) && !paar.abweichend.contains(k))
                        abweichend << tags[i] + u' ' + k + QStringLiteral(": \"") + vorher[i] + QStringLiteral("\" -> \"") +
                                          nachher.value(i) + u'"';
            }
            EXPECT_LISTE(abweichend, QStringList{});
        }
    // The asking question was never needed, no box was shown.
    EXPECT_LISTE(Boxen(), QStringList{});
    medien::SetzeMedienOrdner(alt);
    medien::Mediennamen.clear();
    medien::Mediumliste.Clear();
}

} // namespace

