// The import and export commands of the main window: their submenus from
// the template folder, an import into a new project window and an export
// of the active project, with the file dialogs scripted.

#include "hauptfenster_fixture.h"

#include "shell/austauschdialoge.h"
#include "editors/dienste.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dao.h"
#include "positions/austausch.h"
#include "positions/gitter.h"
#include "positions/projekttabelle.h"
#include "sheets/projektform.h"
#include "valves/katalog.h"
#include "valves/katalogventil.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <deque>

namespace {

QStringList titel(const QMenu* m)
{
    QStringList t;
    for (const QAction* a : m->actions())
        t << a->text();
    return t;
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class AustauschBefehle : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        vor_ = dir_.filePath("vor");
        ASSERT_TRUE(QDir().mkpath(vor_));
        tabellen_ = dir_.filePath("tabellen");
        ASSERT_TRUE(QDir().mkpath(tabellen_));
        // The log of a run goes into the current folder.
        vorherOrdner_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        oeffnenVorher_ = editors::SetzeOeffnenDialog([this](const editors::OeffnenAnfrage& a) {
            oeffnenFilter_ = a.filter;
            return oeffnenAntwort_;
        });
        speichernVorher_ = editors::SetzeSpeicherDialog([this](const editors::SpeicherAnfrage& a) {
            speichernOrdner_ = a.ordner;
            speichernFilter_ = a.filter;
            return speichernAntwort_;
        });
    }
    void TearDown() override
    {
        editors::SetzeOeffnenDialog(oeffnenVorher_);
        editors::SetzeSpeicherDialog(speichernVorher_);
        QDir::setCurrent(vorherOrdner_);
        HauptfensterFixture::TearDown();
    }

    QMenu* menue(const char* name) { return main_->findChild<QMenu*>(QString::fromLatin1(name)); }

    void menueNeu()
    {
        main_->ImportMenueAufbauen();
        main_->ExportMenueAufbauen();
    }

    // The shipped LISTE mapping and the templates it names, in the
    // template folder, and the menus that offer them.
    void listeBereitstellen()
    {
        for (const char* m : {"LISTE.exp", "LISTE.imp"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/data/austausch/") + m, QDir(vor_).filePath(m)));
        for (const char* v : {"exp.xls", "standard.vor"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/") + v, QDir(vor_).filePath(v)));
        menueNeu();
    }

    // A dBase table "liste" of two positions in the tables folder, with a
    // column for every column of the mapping, empty where it has no value
    // (without MEDIUM and PN when `ohne` is set).
    QString listeAnlegen(bool ohne = false)
    {
        auto db = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                  QStringLiteral("dBase IV;DATABASE=") + tabellen_);
        db->Execute(ohne ? QStringLiteral("CREATE TABLE liste (ITEM TEXT(10), TAG TEXT(30), DN TEXT(10))")
                         : QStringLiteral("CREATE TABLE liste (ITEM TEXT(10), TAG TEXT(30), DN TEXT(10), "
                                          "MEDIUM TEXT(30), PN TEXT(10))"),
                    platform::DAOEmptyParam);
        auto rs = db->OpenRecordset(QStringLiteral("liste"), platform::Variant(platform::dbOpenDynaset),
                                    platform::DAOEmptyParam);
        const QList<QStringList> zeilen{{"10", "FIC-100", "50"}, {"20", "PIC-200", "80"}};
        for (const QStringList& z : zeilen) {
            rs->AddNew();
            rs->SetCollect(platform::Variant(QStringLiteral("ITEM")), platform::Variant(z[0]));
            rs->SetCollect(platform::Variant(QStringLiteral("TAG")), platform::Variant(z[1]));
            rs->SetCollect(platform::Variant(QStringLiteral("DN")), platform::Variant(z[2]));
            rs->Update();
        }
        rs->Close();
        db->Close();
        return QDir(tabellen_).filePath("liste.dbf");
    }

    // The mapping both ways: item and tag, the tag as the row key (line 5).
    void zuordnungAnlegen(const QString& name)
    {
        schreibeDatei(QDir(vor_).filePath(name), "liste\r\n"
                                                 "valve_1\\dn==DN\r\n"
                                                 "header\\medium==MEDIUM\r\n"
                                                 "header\\item_no==ITEM\r\n"
                                                 "header\\tag_no==TAG\r\n"
                                                 "valve_1\\pn==PN\r\n");
    }

    QAction* eintrag(const char* menueName, const QString& text)
    {
        for (QAction* a : menue(menueName)->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // The main window shown and active, as a user's desktop has it.
    void zeigen()
    {
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }

    // The log a run left in `ordner` says it was stopped.
    static bool abgebrochen(const QString& ordner)
    {
        QFile f(QDir(ordner).filePath("impexp.log"));
        return !f.open(QIODevice::ReadOnly) || f.readAll().contains("###USER CANCEL");
    }

    sheets::TProjektForm* importieren()
    {
        const QString quelle = listeAnlegen();
        zuordnungAnlegen("Liste.imp");
        menueNeu();
        oeffnenAntwort_ = editors::OeffnenAntwort{{quelle}, 1};
        QAction* a = eintrag("Import1", "Liste");
        EXPECT_NE(a, nullptr);
        if (!a)
            return nullptr;
        a->trigger();
        return qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    }

    QString vor_, tabellen_, vorherOrdner_;
    QStringList oeffnenFilter_, speichernFilter_;
    QString speichernOrdner_;
    std::optional<editors::OeffnenAntwort> oeffnenAntwort_;
    std::optional<editors::SpeicherAntwort> speichernAntwort_;
    editors::OeffnenDialog oeffnenVorher_;
    editors::SpeicherDialog speichernVorher_;
};

TEST_F(AustauschBefehle, SubmenusListTheMappingFilesOfTheTemplateFolder)
{
    menueNeu();
    EXPECT_FALSE(menue("Import1")->menuAction()->isEnabled()) << "no mapping file: nothing to choose";
    EXPECT_FALSE(menue("Export1")->menuAction()->isEnabled());

    for (const char* name : {"b.imp", "A.imp", "Liste.exp", "notiz.txt"})
        schreibeDatei(QDir(vor_).filePath(name), "x\r\n");
    menueNeu();
    EXPECT_EQ(titel(menue("Import1")), (QStringList{"A", "b"}));
    EXPECT_EQ(titel(menue("Export1")), (QStringList{"Liste"}));
    EXPECT_EQ(eintrag("Import1", "A")->statusTip(), QDir::toNativeSeparators(QDir(vor_).filePath("A.imp")));
    EXPECT_TRUE(menue("Import1")->menuAction()->isEnabled());
    EXPECT_FALSE(menue("Export1")->menuAction()->isEnabled()) << "export works on a project window only";
}

// A mapping whose name says NE100, in capitals, is for the plant tool's XML
// files: its import and export dialogs offer XML files; any other mapping
// offers the tables (an export no Access file, which is never written).
TEST_F(AustauschBefehle, AnNE100MappingOffersXmlFiles)
{
    const QStringList xml{"*.XML (*.XML)", "*.* (*)"};
    const struct {
        const char* name;
        QStringList importFilter, exportFilter;
    } faelle[] = {
        {"NE100_anlage", xml, xml},
        {"liste", {"*.dbf;*.xls;*.mdb (*.dbf *.xls *.mdb)"}, {"*.dbf (*.dbf)", "*.xls (*.xls)"}},
        {"ne100_klein", {"*.dbf;*.xls;*.mdb (*.dbf *.xls *.mdb)"}, {"*.dbf (*.dbf)", "*.xls (*.xls)"}},
    };
    for (const auto& f : faelle)
        for (const char* endung : {".imp", ".exp"})
            schreibeDatei(QDir(vor_).filePath(QString::fromLatin1(f.name) + endung), "liste\r\n");
    ASSERT_TRUE(main_->NeuesLeeresProjekt()); // export works on a project window
    menueNeu();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnenFilter_.clear();
        speichernFilter_.clear();
        oeffnenAntwort_.reset();
        speichernAntwort_.reset();
        eintrag("Import1", f.name)->trigger();
        eintrag("Export1", f.name)->trigger();
        EXPECT_EQ(oeffnenFilter_, f.importFilter);
        EXPECT_EQ(speichernFilter_, f.exportFilter);
    }
    EXPECT_EQ(antworten_->count(), 0);
}

TEST_F(AustauschBefehle, ImportFillsOneNewProjectWindowWithoutAWindowPerRow)
{
    sheets::TProjektForm* p = importieren();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(main_->Positionsfenster().size(), 1) << "the rows are read without position windows";
    EXPECT_EQ(oeffnenFilter_, QStringList{"*.dbf;*.xls;*.mdb (*.dbf *.xls *.mdb)"});
    ASSERT_EQ(p->Tabelle->Count(), 4);
    EXPECT_EQ(p->Projektdatei, QDir(tabellen_).filePath("liste.spt"));
    EXPECT_EQ(p->AktuellerIndex(), 2);
    EXPECT_EQ(p->Satz().MessNr, "FIC-100");
    EXPECT_EQ(p->Tabelle->LeseWert(u"header\\tag_no"), "FIC-100");
    EXPECT_FALSE(p->ProjektGespeichert) << "the imported rows are not on disk yet";
    EXPECT_FALSE(abgebrochen(tabellen_));
    EXPECT_EQ(antworten_->count(), 0);
    // The log goes beside the table read, not into the current folder.
    EXPECT_TRUE(QFile::exists(QDir(tabellen_).filePath("impexp.log")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("impexp.log")));
}

TEST_F(AustauschBefehle, AnImportThatEndsBeforeItsFirstRowClosesItsWindow)
{
    // A workbook that is none: the database error is shown and the run ends.
    const QString kaputt = QDir(tabellen_).filePath("kaputt.xls");
    schreibeDatei(kaputt, "not a workbook at all");
    zuordnungAnlegen("Liste.imp");
    menueNeu();
    oeffnenAntwort_ = editors::OeffnenAntwort{{kaputt}, 1};
    eintrag("Import1", "Liste")->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main_->Positionsfenster().isEmpty());
    EXPECT_EQ(antworten_->count(), 1) << "the database error";
    EXPECT_TRUE(abgebrochen(tabellen_));
    // The next run is not stopped by this one.
    sheets::TProjektForm* p = importieren();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Tabelle->Count(), 4);
    EXPECT_FALSE(abgebrochen(tabellen_));
    EXPECT_EQ(antworten_->count(), 1);
}

// A table that lacks columns of the mapping (MEDIUM and PN): before a row
// is read the user is told which, and decides. No imports nothing and
// opens no window; Yes imports the rest. The log names them either way.
TEST_F(AustauschBefehle, AnImportNamesTheMappingsMissingColumnsFirst)
{
    const QString quelle = listeAnlegen(true);
    zuordnungAnlegen("Liste.imp");
    menueNeu();
    const struct {
        platform::ModalResult antwort;
        bool fenster;
    } faelle[] = {{platform::ModalResult::No, false}, {platform::ModalResult::Yes, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fenster ? "Yes" : "No");
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>(std::deque<platform::ModalResult>{f.antwort});
        oeffnenAntwort_ = editors::OeffnenAntwort{{quelle}, 1};
        eintrag("Import1", "Liste")->trigger();
        ASSERT_EQ(antworten_->count(), 1);
        const platform::MessageRequest& frage = antworten_->requests()[0];
        EXPECT_EQ(frage.kind, platform::MsgKind::Warning);
        EXPECT_EQ(frage.buttons, platform::mbYesNo);
        EXPECT_TRUE(frage.text.contains(QStringLiteral("Liste.imp: MEDIUM, PN."))) << frage.text.toStdString();
        auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
        EXPECT_EQ(p != nullptr, f.fenster);
        if (p) {
            EXPECT_EQ(p->Tabelle->Count(), 4);
        }
        QFile log(QDir(tabellen_).filePath("impexp.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        EXPECT_TRUE(text.contains("###MISSING COLUMNS MEDIUM PN\r\n")) << text.toStdString();
        EXPECT_EQ(text.contains("###USER CANCEL"), !f.fenster);
    }
}

// The mapping names a table the folder does not hold: the user closes the
// table chooser with Esc, and the first table of the list is imported.
TEST_F(AustauschBefehle, ClosingTheTableChooserImportsTheFirstTable)
{
    listeAnlegen();
    schreibeDatei(QDir(vor_).filePath("Fehlt.imp"), "fehlt\r\nheader\\tag_no==TAG\r\n");
    menueNeu();
    oeffnenAntwort_ = editors::OeffnenAntwort{{QDir(tabellen_).filePath("fehlt.dbf")}, 1};
    QStringList angeboten;
    QTimer::singleShot(0, [&angeboten] {
        shell::TImpExpTabFrag& d = shell::ImpExpTabFrag();
        if (!d.isVisible())
            return;
        for (int i = 0; i < d.ListBox1->count(); ++i)
            angeboten << d.ListBox1->item(i)->text();
        d.activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
    });
    eintrag("Import1", "Fehlt")->trigger();
    EXPECT_FALSE(shell::ImpExpTabFrag().isVisible());
    EXPECT_EQ(angeboten.join(u'|').toStdString(), "liste");
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(p, nullptr) << "the first table was imported";
    ASSERT_EQ(p->Tabelle->Count(), 4);
    EXPECT_EQ(p->Satz().MessNr, "FIC-100");
    EXPECT_EQ(antworten_->count(), 0);
}

TEST_F(AustauschBefehle, ExportWritesTheShownRowsEditFirst)
{
    zuordnungAnlegen("Liste.exp");
    sheets::TProjektForm* p = importieren();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(zeigen());
    EXPECT_TRUE(menue("Export1")->menuAction()->isEnabled()) << "a project showing a row is active";
    // An edit of the shown row that was not yet written into the table.
    p->messedit->setFocus();
    p->messedit->selectAll();
    QTest::keyClicks(p->messedit, "FIC-101");
    ASSERT_FALSE(p->Satz().Gespeichert);

    const QString ziel = QDir(dir_.path()).filePath("aus.dbf");
    speichernAntwort_ = editors::SpeicherAntwort{ziel, 1};
    eintrag("Export1", "Liste")->trigger();
    EXPECT_EQ(speichernOrdner_, tabellen_) << "the dialog starts beside the project's table";
    // Access files are read, never written: the dialog does not offer them.
    EXPECT_EQ(speichernFilter_.join(u'|').toStdString(), "*.dbf (*.dbf)|*.xls (*.xls)");
    ASSERT_TRUE(QFile::exists(ziel));

    auto db = fields::DAOEngine->OpenDatabase(QString(), false, false, QStringLiteral("dBase IV;DATABASE=") + dir_.path());
    auto rs = db->OpenRecordset(QStringLiteral("aus"), platform::Variant(platform::dbOpenDynaset),
                                platform::DAOEmptyParam);
    QStringList tags;
    for (; !rs->GetEOF(); rs->MoveNext())
        tags << rs->GetCollect(platform::Variant(QStringLiteral("TAG"))).text();
    EXPECT_EQ(tags, (QStringList{"FIC-101", "PIC-200"}));
    EXPECT_EQ(main_->Positionsfenster().size(), 1);
    EXPECT_FALSE(abgebrochen(dir_.path()));
    // A word when it is done, and where the rows went.
    ASSERT_EQ(antworten_->count(), 1);
    const QString fertig = antworten_->requests()[0].text;
    EXPECT_TRUE(fertig.startsWith(QStringLiteral("2 ")) && fertig.contains(QDir::toNativeSeparators(ziel)))
        << fertig.toStdString();
    antworten_.reset();
    antworten_ = std::make_unique<platform::ScriptedAnswerer>();

    NeuePosition();
    EXPECT_FALSE(menue("Export1")->menuAction()->isEnabled()) << "a position window is active";
}

// The shown row of a project in format 2.5 whose pressure unit that format
// cannot store: the export says so before it writes the rows the table
// holds.
TEST_F(AustauschBefehle, ExportReportsAShownRowTheOlderFormatRefuses)
{
    zuordnungAnlegen("Liste.exp");
    sheets::TProjektForm* p = importieren();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(zeigen());
    p->Satz().Dateiversion = QStringLiteral("2.5");
    p->Satz().p1_ui = 1; // bar(g): format 2.5 has no index for it
    p->messedit->setFocus();
    p->messedit->selectAll();
    QTest::keyClicks(p->messedit, "FIC-101");
    ASSERT_FALSE(p->Satz().Gespeichert);

    const QString ziel = QDir(dir_.path()).filePath("aus.dbf");
    speichernAntwort_ = editors::SpeicherAntwort{ziel, 1};
    eintrag("Export1", "Liste")->trigger();
    ASSERT_EQ(antworten_->count(), 2);
    const platform::MessageRequest& verweigert = antworten_->requests()[0];
    EXPECT_EQ(verweigert.helpContext, 15030);
    EXPECT_EQ(verweigert.kind, platform::MsgKind::Error);
    EXPECT_EQ(verweigert.text, fields::Meldungen(572, 578));
    EXPECT_FALSE(p->Satz().Gespeichert) << "the edit is still only in the window";
    auto db = fields::DAOEngine->OpenDatabase(QString(), false, false, QStringLiteral("dBase IV;DATABASE=") + dir_.path());
    auto rs = db->OpenRecordset(QStringLiteral("aus"), platform::Variant(platform::dbOpenDynaset),
                                platform::DAOEmptyParam);
    QStringList tags;
    for (; !rs->GetEOF(); rs->MoveNext())
        tags << rs->GetCollect(platform::Variant(QStringLiteral("TAG"))).text();
    EXPECT_EQ(tags, (QStringList{"FIC-100", "PIC-200"}));
    p->Satz().p1_ui = 0;
}

// Rows that went out through the shipped list and came back show their
// valve when opened: each row's valve sheet has its captions and the type,
// size, rating, Kvs and body material that were exported, a catalog valve
// as a free one.
TEST_F(AustauschBefehle, ImportedRowsShowTheExportedValveSheet)
{
    ASSERT_NO_FATAL_FAILURE(listeBereitstellen());
    using Zeile = std::vector<std::pair<const char*, const char*>>;
    const std::vector<Zeile> zeilen{
        {{"header\\tag_no", "FV-1"}, {"header\\medium", "Wasser"}, {"header\\state_index", "0"},
         {"preferences\\unit_std", "SI"}, {"process\\q_ui", "0"}, {"process\\q_1", "12.5"},
         {"valve_1\\type", "PQJF"}, {"valve_1\\dn", "80"}, {"valve_1\\pn", "16"}, {"valve_1\\kvs", "63"},
         {"valve_1\\bodymat", "1.4408"}},
        // A catalog valve keeps its data in its article code, not in the
        // valve sheet's keys.
        {{"header\\tag_no", "FV-40"}, {"header\\medium", "Wasser"}, {"header\\state_index", "0"},
         {"preferences\\unit_std", "SI"}, {"preferences\\database", "KORDAN"}, {"process\\q_ui", "0"},
         {"process\\q_1", "20"}, {"config\\valve", "PQJE-050253GP-FL"}},
    };
    // The valve sheet's rows of the exported keys.
    const std::pair<const char*, int> zeilenDerWerte[] = {
        {"valve_1\\type", 1}, {"valve_1\\dn", 2}, {"valve_1\\pn", 3}, {"valve_1\\bodymat", 4}, {"valve_1\\kvs", 6}};
    for (const char* datei : {"aus.dbf", "aus.xls"}) {
        SCOPED_TRACE(datei);
        positions::TTabTabelle t;
        for (const Zeile& z : zeilen) {
            t.Zeilen().append(QString());
            t.GeheZuZeile(t.Count() - 1);
            for (const auto& [k, v] : z)
                t.SchreibeWert(QLatin1String(k), QLatin1String(v));
        }
        t.GeheZuZeile(0);
        const QString ziel = QDir(tabellen_).filePath(QLatin1String(datei));
        ASSERT_EQ(positions::ProjektExportieren(t, QDir(vor_).filePath("LISTE.exp"), ziel, false, vor_, {}).zeilen, 2);

        oeffnenAntwort_ = editors::OeffnenAntwort{{ziel}, 1};
        eintrag("Import1", "LISTE")->trigger();
        auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Tabelle->Count(), 2 + int(zeilen.size()));
        for (int i = 0; i < int(zeilen.size()); ++i) {
            SCOPED_TRACE(i);
            p->GotoNummer(2 + i);
            if (auto* katalog = dynamic_cast<valves::TAC_Ventil*>(p->Satz().Ventil.get())) {
                ASSERT_EQ(i, 1);
                ASSERT_GE(katalog->KomponentenAnzahl(), 1);
                ASSERT_NE(katalog->Eintrag(0), nullptr);
                EXPECT_EQ(katalog->Eintrag(0)->ArtikelCode(), QStringLiteral("PQJE-050253GP-FL"));
                EXPECT_EQ(katalog->KatalogVentildaten().dn, QStringLiteral("50"));
                EXPECT_EQ(katalog->KatalogVentildaten().pn, QStringLiteral("25"));
                continue;
            }
            ASSERT_EQ(i, 0) << "the catalog row came back as a free entry";
            const positions::Gitter& g = p->Satz().Tab(positions::Tabelle::Ventil1);
            QStringList beschriftung, werte, erwartet;
            for (int r = 0; r < g.Zeilen(); ++r)
                beschriftung << (positions::Zelle(g, 0, r).isEmpty() ? QStringLiteral("<empty>") : QStringLiteral("ok"));
            for (const auto& [k, r] : zeilenDerWerte) {
                werte << positions::Zelle(g, 1, r);
                for (const auto& [zk, zv] : zeilen[size_t(i)])
                    if (QLatin1String(zk) == QLatin1String(k))
                        erwartet << QLatin1String(zv);
            }
            EXPECT_EQ(beschriftung, QStringList(std::max(g.Zeilen(), 7), QStringLiteral("ok")));
            EXPECT_EQ(werte, erwartet);
        }
        EXPECT_EQ(antworten_->count(), 0);
    }
}

// A gas and a steam row (the steam row in US units) out through the
// shipped list and back into a new project: each imported row names its
// state in words beside the index and takes the state's and the unit
// system's choices as a position typed anew does (outlet velocity and its
// limit in Mach, the limit of the state, Cv in US units), and the saved
// project keeps them.
TEST_F(AustauschBefehle, AnImportedRowTakesWhatItsStateAndUnitsImply)
{
    ASSERT_NO_FATAL_FAILURE(listeBereitstellen());
    struct Fall {
        const char *tag, *medium, *zustand, *einheiten, *wort;
        int kv_ui;
    };
    const Fall faelle[] = {
        {"FV-GAS", "Erdgas", "2", "SI", "gasförmig", 0},
        {"FV-DAMPF", "Dampf", "1", "US", "dampfförmig", 1},
    };
    positions::TTabTabelle t;
    for (const Fall& f : faelle) {
        t.Zeilen().append(QString());
        t.GeheZuZeile(t.Count() - 1);
        t.SchreibeWert(QStringLiteral("header\\tag_no"), QLatin1String(f.tag));
        t.SchreibeWert(QStringLiteral("header\\medium"), QLatin1String(f.medium));
        t.SchreibeWert(QStringLiteral("header\\state_index"), QLatin1String(f.zustand));
        t.SchreibeWert(QStringLiteral("preferences\\unit_std"), QLatin1String(f.einheiten));
        t.SchreibeWert(QStringLiteral("process\\q_ui"), QStringLiteral("0"));
        t.SchreibeWert(QStringLiteral("process\\q_1"), QStringLiteral("100"));
    }
    t.GeheZuZeile(0);
    const QString ziel = QDir(tabellen_).filePath(QStringLiteral("aus.xls"));
    ASSERT_EQ(positions::ProjektExportieren(t, QDir(vor_).filePath("LISTE.exp"), ziel, false, vor_, {}).zeilen, 2);

    oeffnenAntwort_ = editors::OeffnenAntwort{{ziel}, 1};
    eintrag("Import1", "LISTE")->trigger();
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Tabelle->Count(), 4);
    const QString gespeichert = dir_.filePath(QStringLiteral("import.spt"));
    p->ProjektSave(gespeichert);
    positions::TTabTabelle wieder;
    ASSERT_EQ(wieder.LadenAusDatei(gespeichert), QString());
    for (int i = 0; i < 2; ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.tag);
        wieder.GeheZuZeile(2 + i);
        EXPECT_EQ(wieder.LeseWert(QStringLiteral("header\\state_index")), QLatin1String(f.zustand));
        EXPECT_EQ(wieder.LeseWert(QStringLiteral("header\\state")), QString::fromUtf8(f.wort));
        EXPECT_EQ(wieder.LeseWert(QStringLiteral("limits\\maxw_ui")), QStringLiteral("2"));
        EXPECT_EQ(wieder.LeseWert(QStringLiteral("results_1\\w_ui")), QStringLiteral("2"));
        EXPECT_EQ(wieder.LeseWert(QStringLiteral("results_1\\kv_ui")), QString::number(f.kv_ui));

        p->GotoNummer(2 + i);
        const positions::Position& pos = p->Satz();
        EXPECT_EQ(pos.Zustand, QString::fromLatin1(f.zustand).toInt());
        EXPECT_EQ(pos.maxw_ui, 2);
        EXPECT_EQ(pos.w_ui, 2);
        EXPECT_DOUBLE_EQ(pos.MaxAustrittsgeschwindigkeit, 0.3);
        EXPECT_EQ(pos.ErgebnisInCv(), f.kv_ui == 1);
        EXPECT_EQ(positions::Zelle(pos.Tab(positions::Tabelle::Ergebnis1), 0, 0),
                  fields::Text(fields::Texte().Ergebnis, f.kv_ui == 1 ? 11 : 10));
    }
    EXPECT_EQ(antworten_->count(), 0);
}

// US rows of each state out through the shipped list and back: each
// record read from its row keeps the velocity limit of its own unit system
// (the template's is a number in SI units) and its rating's stage (Class
// 125, which no list offers, stands for PN 10, not 125 / 6).
TEST_F(AustauschBefehle, AUsRowKeepsItsLimitAndRatedClassThroughTheList)
{
    ASSERT_NO_FATAL_FAILURE(listeBereitstellen());
    struct Fall {
        const char *tag, *medium, *zustand, *maxw;
        int maxw_ui;
        double grenze;
    };
    // As a new US position of each state has them: 5 m/s as ft/s shows
    // them, Mach 0.3.
    const Fall faelle[] = {
        {"FV-XYL", "Xylol", "0", "16.4", 0, 16.4},
        {"FV-GAS", "Erdgas", "2", "0.3", 2, 0.3},
        {"FV-DAMPF", "Dampf", "1", "0.3", 2, 0.3},
    };
    positions::TTabTabelle t;
    for (const Fall& f : faelle) {
        t.Zeilen().append(QString());
        t.GeheZuZeile(t.Count() - 1);
        const std::pair<const char*, const char*> zellen[] = {
            {"header\\tag_no", f.tag}, {"header\\medium", f.medium}, {"header\\state_index", f.zustand},
            {"preferences\\unit_std", "US"}, {"preferences\\database", "Frei"}, {"process\\q_ui", "0"},
            {"process\\q_1", "60"}, {"valve_1\\type", "3241"}, {"valve_1\\pn", "125"}, {"valve_1\\pn_v", "10"},
            {"valve_1\\pn_ui", "1"}, {"valve_1\\bodymat", "A126 B"}, {"limits\\maxw", f.maxw},
            {"limits\\maxw_ui", f.maxw_ui ? "2" : "0"}};
        for (const auto& [k, v] : zellen)
            t.SchreibeWert(QLatin1String(k), QLatin1String(v));
    }
    t.GeheZuZeile(0);
    for (const char* datei : {"us.dbf", "us.xls"}) {
        SCOPED_TRACE(datei);
        const QString ziel = QDir(tabellen_).filePath(QLatin1String(datei));
        ASSERT_EQ(positions::ProjektExportieren(t, QDir(vor_).filePath("LISTE.exp"), ziel, false, vor_, {}).zeilen, 3);
        oeffnenAntwort_ = editors::OeffnenAntwort{{ziel}, 1};
        eintrag("Import1", "LISTE")->trigger();
        auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Tabelle->Count(), 5);
        for (int i = 0; i < 3; ++i) {
            const Fall& f = faelle[i];
            SCOPED_TRACE(f.tag);
            p->GotoNummer(2 + i);
            const positions::Position& pos = p->Satz();
            EXPECT_EQ(pos.Einheitensystem, QStringLiteral("US"));
            EXPECT_EQ(pos.maxw_ui, f.maxw_ui);
            EXPECT_NEAR(pos.MaxAustrittsgeschwindigkeit, f.grenze, 1e-9);
            EXPECT_EQ(pos.pn_ui, 1);
            EXPECT_EQ(pos.Dateidaten.pn_v, QStringLiteral("10"));
        }
        EXPECT_EQ(antworten_->count(), 0);
    }
}

} // namespace
