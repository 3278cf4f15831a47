// The run from its start to its end as the main window goes through it: the
// files of the command line, the usage log, the installation number, the
// plant-engineering tool's positions at the end and its call mode.
#include "hauptfenster_fixture.h"

#include "shell/startablauf.h"
#include "sprache/sprache_tabellen.h"
#include "support/testdateien.h"

#include "editors/dienste.h"
#include "positions/projekttabelle.h"

#include <QAction>
#include <QProgressBar>
#include <QMdiArea>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

namespace {

class Programmlauf : public HauptfensterFixture {
protected:
    void TearDown() override
    {
        for (const auto& [name, wert] : umgebung_) {
            if (wert)
                qputenv(name.constData(), *wert);
            else
                qunsetenv(name.constData());
        }
        HauptfensterFixture::TearDown();
    }

    // The program ends and starts again, with `argumente` on its command line.
    void neuStarten(const QStringList& argumente)
    {
        for (sheets::TForm1* f : main_->Positionsfenster())
            f->Satz().Gespeichert = true;
        main_->close();
        main_ = std::make_unique<TMainForm>();
        shell::HauptfensterStarten(*main_, benutzerordner());
        shell::ZweiteStarthaelfte(*main_, argumente);
        fields::Optionen().ProjekttabelleErzeugen = false;
        fields::Optionen().VentildatentabelleErzeugen = false;
    }
    // A position fixture copied into the test's folder `unter`.
    QString kopie(const char* fixture, const QString& unter)
    {
        EXPECT_TRUE(QDir().mkpath(dir_.filePath(unter)));
        const QString ziel = dir_.filePath(unter + "/" + fixture);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture, ziel));
        QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return ziel;
    }
    // A copy of a position file as the plant-engineering tool hands it
    // over (empty when the file has no program section).
    QString werkzeugKopie(const QString& datei)
    {
        QByteArray inhalt = testsupport::Dateiinhalt(datei);
        const qsizetype programm = inhalt.indexOf("[program]\r\n");
        if (programm < 0)
            return {};
        inhalt.insert(programm + 11, "called_by=aucoplan\r\n");
        const QString werkzeug = dir_.filePath("werkzeug.pos");
        QFile f(werkzeug);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            return {};
        return werkzeug;
    }
    // Sets an environment variable for the test.
    void umgebung(const char* name, const char* wert)
    {
        if (!umgebung_.count(name))
            umgebung_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, wert);
    }
    QStringList titel() const
    {
        QStringList t;
        for (sheets::TForm1* f : main_->Positionsfenster())
            t << f->Satz().Dateiname;
        return t;
    }

    std::map<QByteArray, std::optional<QByteArray>> umgebung_;
};

// A name without a folder is looked for in the search folder, which the
// start makes the current folder; with the setting GuideBDE the process
// keeps its own, where the name is then not found and is reported.
TEST_F(Programmlauf, ANameWithoutFolderIsFoundInTheSearchFolder)
{
    const QString datei = kopie("wasser_din_iec.pos", "positionen");
    const QString such = QFileInfo(datei).absolutePath();
    platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", such);
    for (const char* guide : {"", "ja"}) {
        SCOPED_TRACE(guide);
        platform::WriteSettingString("Verzeichnisse", "GuideBDE", guide);
        ASSERT_TRUE(QDir::setCurrent(dir_.path())); // started from another folder
        antworten_.reset(); // the one before goes first, taking its answerer with it
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        neuStarten({"tarvik", "wasser_din_iec.pos"});
        if (*guide == 0) {
            EXPECT_EQ(QDir::currentPath(), such);
            EXPECT_EQ(titel(), QStringList{datei});
            EXPECT_EQ(antworten_->count(), 0);
        } else {
            EXPECT_EQ(QDir::currentPath(), dir_.path());
            EXPECT_TRUE(titel().isEmpty());
            ASSERT_EQ(antworten_->count(), 1);
            EXPECT_EQ(antworten_->requests()[0].helpContext, 13200);
            EXPECT_TRUE(antworten_->requests()[0].text.contains("wasser_din_iec.pos"));
        }
    }
}

// A file named twice, in two spellings, opens one window.
TEST_F(Programmlauf, AFileNamedTwiceOpensOneWindow)
{
    const QString datei = kopie("wasser_din_iec.pos", "positionen");
    ASSERT_TRUE(QFile::link(datei, dir_.filePath("verweis.pos")));
    platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", dir_.path());
    neuStarten({"tarvik", "positionen/wasser_din_iec.pos", "-f", dir_.filePath("verweis.pos")});
    EXPECT_EQ(titel(), QStringList{datei});
    EXPECT_EQ(antworten_->count(), 0);
}

// An installation with a usage log gets a line "Lunt", the user and the
// start time at each start, and the user, the start and the end time at the
// end; the user is USER, and "_" and NWUSERNAME when that differs. Without
// the log nothing is written.
TEST_F(Programmlauf, TheUsageLogGetsAStartAndAnEndLine)
{
    const QString log = dir_.filePath("source/ind.db");
    const struct {
        const char* nw;
        const char* benutzer;
    } faelle[] = {{"anna", "anna"}, {"netz", "anna_netz"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nw);
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("source")));
        QFile(log).remove();
        {
            QFile neu(log);
            ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
            neu.write("alt\r\n");
        }
        umgebung("USER", "anna");
        umgebung("NWUSERNAME", f.nw);
        neuStarten({"tarvik"});
        const QString start = QString::fromUtf8(testsupport::Dateiinhalt(log));
        const QRegularExpression startZeile(QStringLiteral("^alt\\r\\nLunt(%1 (.+))\\r\\n$").arg(f.benutzer));
        const QRegularExpressionMatch s = startZeile.match(start);
        ASSERT_TRUE(s.hasMatch()) << start.toStdString();
        main_->close();
        const QString ende = QString::fromUtf8(testsupport::Dateiinhalt(log));
        ASSERT_TRUE(ende.startsWith(start + s.captured(1) + " ")) << ende.toStdString();
        EXPECT_TRUE(ende.endsWith("\r\n"));
        EXPECT_GT(ende.size(), start.size() + s.captured(1).size() + 3);
    }
    QFile(log).remove();
    neuStarten({"tarvik"});
    main_->close();
    EXPECT_FALSE(QFile::exists(log));
}

// The installation number is drawn once (11 to 432002 in steps of 9) and
// kept; a setting that is no number counts as 0 and stays.
TEST_F(Programmlauf, TheInstallationNumberIsDrawnOnceAndKept)
{
    // The fixture's start found none.
    bool zahl = false;
    const int gezogen = platform::ReadSettingString("Eigenschaften", "wieExp", "").toInt(&zahl);
    ASSERT_TRUE(zahl);
    EXPECT_GE(gezogen, 11);
    EXPECT_LE(gezogen, 432002);
    EXPECT_EQ((gezogen - 11) % 9, 0);
    neuStarten({"tarvik"});
    EXPECT_EQ(shell::InstallationsnummerLaden(), gezogen);
    for (const auto& [wert, nummer] : std::vector<std::pair<QString, int>>{{"1441", 1441}, {"abc", 0}}) {
        platform::WriteSettingString("Eigenschaften", "wieExp", wert);
        EXPECT_EQ(shell::InstallationsnummerLaden(), nummer);
        EXPECT_EQ(platform::ReadSettingString("Eigenschaften", "wieExp", ""), wert);
    }
}

// At the end a position the project tool handed over ("PRODOK_Verilan") is
// saved under its name without a question; only the other unsaved ones
// ask, and their Cancel keeps the program running without that position.
TEST_F(Programmlauf, ThePlantToolsPositionsSaveWithoutAQuestionAtTheEnd)
{
    for (bool andere : {false, true}) {
        SCOPED_TRACE(andere);
        neuStarten({"tarvik"});
        sheets::TForm1* werkzeug = NeuePosition();
        ASSERT_TRUE(werkzeug);
        const QString datei = dir_.filePath(QString("werkzeug%1.pos").arg(andere));
        werkzeug->setfilename(datei);
        werkzeug->Satz().Unbenannt = false;
        werkzeug->Satz().AufgerufenVon = QStringLiteral("PRODOK_Verilan");
        werkzeug->Satz().setgespeichert(false);
        if (andere)
            NeuePosition()->Satz().setgespeichert(false);
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>(std::deque{platform::ModalResult::Cancel});
        EXPECT_EQ(main_->close(), !andere);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QFile::exists(datei));
        EXPECT_EQ(antworten_->count(), andere ? 1 : 0);
        if (andere) {
            EXPECT_EQ(antworten_->requests()[0].text, main_->Sprache().Meldungen.SchliessenAbfrage);
            ASSERT_EQ(main_->Positionsfenster().size(), 1);
            EXPECT_NE(main_->Positionsfenster()[0]->Satz().AufgerufenVon, QStringLiteral("PRODOK_Verilan"));
        }
    }
}

// A position the plant-engineering tool handed over switches off New, Open,
// Save and Save As and shows the tool's button, for the rest of the run:
// another window in front or another language brings none of them back.
TEST_F(Programmlauf, ThePlantToolsCallSwitchesOffNewOpenAndSaveForTheRun)
{
    const QString datei = kopie("wasser_din_iec.pos", "positionen");
    const QString werkzeug = werkzeugKopie(datei);
    ASSERT_FALSE(werkzeug.isEmpty());
    const char* aus[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                         "FileNewItem",  "FileSaveItem", "FileSaveAsItem", "FileOpenItem"};
    ASSERT_TRUE(main_->LoadPositionFile(datei, false));
    EXPECT_FALSE(main_->aktion("aucobutton")->isVisible());
    for (const char* name : aus)
        EXPECT_TRUE(main_->aktion(name)->isEnabled()) << name;

    ASSERT_TRUE(main_->LoadPositionFile(werkzeug, false));
    const std::function<void()> schritte[] = {
        [] {},
        [this] { main_->mdiArea()->activatePreviousSubWindow(); },
        [this] { ASSERT_TRUE(main_->SetzeSprache("e1")); },
    };
    for (const auto& schritt : schritte) {
        schritt();
        EXPECT_TRUE(main_->aktion("aucobutton")->isVisible());
        for (const char* name : aus)
            EXPECT_FALSE(main_->aktion(name)->isEnabled()) << name;
    }
    EXPECT_EQ(antworten_->count(), 0);
}

// The open command asks with its help context. Several files chosen become
// the rows of one new project while the status line shows the reading, and
// a row the plant-engineering tool handed over switches its mode on when it
// is read, as the file opened alone does.
TEST_F(Programmlauf, SeveralFilesOpenAsRowsAndAToolsRowCallsItsMode)
{
    const QString datei = kopie("wasser_din_iec.pos", "positionen");
    const QString werkzeug = werkzeugKopie(datei);
    ASSERT_FALSE(werkzeug.isEmpty());
    auto* panel = main_->findChild<QWidget*>(QStringLiteral("StatusPanel"));
    auto* balken = main_->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_TRUE(panel && balken);
    bool gewaehlt = false;
    std::vector<bool> panelBeiSchritt;
    const QMetaObject::Connection schritt = QObject::connect(balken, &QProgressBar::valueChanged, balken, [&] {
        if (gewaehlt)
            panelBeiSchritt.push_back(!panel->isHidden());
    });
    std::optional<editors::OeffnenAnfrage> gefragt;
    const auto vorher = editors::SetzeOeffnenDialog([&](const editors::OeffnenAnfrage& a) {
        gefragt = a;
        gewaehlt = true;
        return std::optional(editors::OeffnenAntwort{{datei, werkzeug}, 1});
    });
    main_->OpenPositionFiles();
    editors::SetzeOeffnenDialog(vorher);
    QObject::disconnect(schritt);

    ASSERT_TRUE(gefragt);
    EXPECT_EQ(gefragt->hilfekontext, 1100);
    auto* projekt = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_TRUE(projekt);
    EXPECT_EQ(projekt->Tabelle->Count(), 4);
    ASSERT_FALSE(panelBeiSchritt.empty());
    EXPECT_EQ(std::count(panelBeiSchritt.begin(), panelBeiSchritt.end(), false), 0)
        << "a step of the reading with the status line hidden";
    EXPECT_TRUE(panel->isHidden()) << "read";
    // The first row is the plain file: nothing of the tool yet.
    EXPECT_FALSE(main_->aktion("aucobutton")->isVisible());
    EXPECT_TRUE(main_->aktion("FileOpenItem")->isEnabled());
    projekt->GotoNummer(3);
    EXPECT_TRUE(main_->aktion("aucobutton")->isVisible());
    for (const char* name : {"SpeedButton1", "SpeedButton2", "FileNewItem", "FileOpenItem"})
        EXPECT_FALSE(main_->aktion(name)->isEnabled()) << name;
    projekt->ProjektGespeichert = true;
}

} // namespace
