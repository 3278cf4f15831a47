// The main window opens position files and saves them again: a fixture read
// into a new window, edited and saved with Ctrl+S, a file of an unknown
// version left unread in an untitled window, files that cannot be read
// leaving no window, and a cut-off file opened with a warning.
#include "hauptfenster_fixture.h"

#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "sheets/projektform.h"
#include "positions/posdatei.h"
#include "positions/projekttabelle.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"
#include "fields/felder_db.h"
#include "valves/drehventil.h"
#include "support/testdateien.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The started main window, shown and active so that its shortcuts work;
// every save dialog is recorded and cancelled unless a test says otherwise.
class Oeffnen : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        dialogVorher_ = editors::SetzeSpeicherDialog([this](const editors::SpeicherAnfrage&) {
            ++speicherDialoge_;
            return std::optional<editors::SpeicherAntwort>();
        });
        oeffnenVorher_ = editors::SetzeOeffnenDialog([this](const editors::OeffnenAnfrage& a) {
            anfragen_.push_back(a);
            return wahl_;
        });
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    void TearDown() override
    {
        HauptfensterFixture::TearDown();
        editors::SetzeSpeicherDialog(dialogVorher_);
        editors::SetzeOeffnenDialog(oeffnenVorher_);
    }

    QString kopie(const char* fixture)
    {
        const QString ziel = dir_.filePath(QString::fromLatin1(fixture));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture, ziel));
        QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return ziel;
    }
    // Ctrl+O with the files and filter the scripted dialog answers.
    void strgO(const QStringList& dateien, int filter = 1)
    {
        wahl_ = editors::OeffnenAntwort{dateien, filter};
        QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    }
    QString gespanz() const { return main_->indikator(QStringLiteral("gespanz"))->text(); }
    void strgS() { QTest::keyClick(main_.get(), Qt::Key_S, Qt::ControlModifier); }

    editors::SpeicherDialog dialogVorher_;
    int speicherDialoge_ = 0;
    editors::OeffnenDialog oeffnenVorher_;
    std::vector<editors::OeffnenAnfrage> anfragen_;
    std::optional<editors::OeffnenAntwort> wahl_;
};

TEST_F(Oeffnen, OpenShowsTheFileAndAnEditMarksItUnsaved)
{
    QDir(dir_.path()).mkdir("pos");
    const QString pfad = dir_.filePath("pos/wasser_din_iec.pos");
    ASSERT_TRUE(QFile::rename(kopie("wasser_din_iec.pos"), pfad));
    strgO({pfad});
    // The dialog as the language words it: positions (with project
    // tables), project tables, templates, any file.
    ASSERT_EQ(anfragen_.size(), 1u);
    EXPECT_EQ(anfragen_[0].titel, "Position öffnen");
    EXPECT_EQ(anfragen_[0].filter,
              QStringList({"Positionsdateien (*.pos *.spt)", "Projekttabellen (*.spt)", "Vorlagen (*.vor)",
                           "Alle Dateien (*.*)"}));
    EXPECT_EQ(anfragen_[0].ordner, dir_.path());
    EXPECT_FALSE(EinFensterLaedt());
    EXPECT_EQ(antworten_->count(), 0);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Satz().Dateiname, pfad);
    // The folder of a chosen position is the next search folder.
    EXPECT_EQ(shell::Ordner().Suchverzeichnis, dir_.filePath("pos"));
    // Its third case flashes: the flashing command is offered.
    EXPECT_TRUE(main_->aktion("FlashingDaten1")->isEnabled());

    // The grids show the file: flows and the last case's temperature, the
    // valve's nominal size and Kvs.
    EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 1), "12");
    EXPECT_EQ(editors::Zelle(f->prodagrid, 3, 1), "20");
    EXPECT_EQ(editors::Zelle(f->prodagrid, 3, 4), "150");
    EXPECT_EQ(editors::Zelle(f->venda1grid, 1, 2), "DN 25");
    EXPECT_EQ(editors::Zelle(f->venda1grid, 1, 6), "10");
    EXPECT_EQ(f->messedit->text(), "FV-101");
    EXPECT_EQ(gespanz(), main_->Sprache().GespeichertText);

    // The tag number typed into its edit: unsaved.
    f->messedit->setFocus();
    f->messedit->selectAll();
    QTest::keyClicks(f->messedit, "FV-202");
    EXPECT_FALSE(f->Satz().Gespeichert);
    EXPECT_EQ(gespanz(), main_->Sprache().UngespeichertText);
}

// A position read from a file was never saved under a name by this run, so
// Ctrl+S asks for one, offering the file's own name; taking it and agreeing
// to replace the file saves there.
TEST_F(Oeffnen, CtrlSSavesAnOpenedFileUnderTheNameTheDialogOffers)
{
    // As the options stand by default: the dBase tables come with the save.
    fields::Optionen().ProjekttabelleErzeugen = true;
    fields::Optionen().VentildatentabelleErzeugen = true;
    const QString pfad = kopie("wasser_din_iec.pos");
    ASSERT_TRUE(main_->LoadPositionFile(pfad, false));
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    f->messedit->setFocus();
    f->messedit->selectAll();
    QTest::keyClicks(f->messedit, "FV-202");
    EXPECT_EQ(gespanz(), main_->Sprache().UngespeichertText);

    QString angeboten;
    editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage& a) {
        ++speicherDialoge_;
        angeboten = a.dateiname;
        return std::optional<editors::SpeicherAntwort>(editors::SpeicherAntwort{a.dateiname, 1});
    });
    antworten_->push(platform::ModalResult::Yes); // replace the existing file
    strgS();
    EXPECT_EQ(speicherDialoge_, 1);
    EXPECT_EQ(angeboten, pfad);
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(f->Satz().Gespeichert);
    EXPECT_EQ(gespanz(), main_->Sprache().GespeichertText);
    const QByteArray gespeichert = testsupport::Dateiinhalt(pfad);
    EXPECT_TRUE(gespeichert.contains("\r\ntag_no=FV-202\r\n"));
    EXPECT_TRUE(gespeichert.contains("\r\nq_3=20\r\n"));
    for (const char* tabelle : {"protab.dbf", "valvedat.dbf"})
        EXPECT_TRUE(testsupport::Dateiinhalt(dir_.filePath(tabelle)).contains("FV-202")) << tabelle;
}

// A position file that cannot be written is reported in the interface's
// language, the system's reason after the file's name; the position stays
// unsaved.
TEST_F(Oeffnen, AFileThatCannotBeWrittenIsReportedInTheInterfacesLanguage)
{
    ASSERT_TRUE(main_->LoadPositionFile(kopie("wasser_din_iec.pos"), false));
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const QString ziel = dir_.filePath("fehlt/x.pos"); // no such folder
    editors::SetzeSpeicherDialog([&ziel](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{ziel, 1}; });
    const std::pair<const char*, QString> faelle[] = {{"de", " kann nicht geschrieben werden: "},
                                                      {"e1", " cannot be written: "}};
    for (const auto& [code, worte] : faelle) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(main_->SetzeSprache(QString::fromLatin1(code)));
        f->Satz().setgespeichert(false);
        const int vorher = antworten_->count();
        EXPECT_FALSE(f->SpeichernUnter());
        ASSERT_EQ(antworten_->count(), vorher + 1);
        const platform::MessageRequest& m = antworten_->requests().back();
        EXPECT_TRUE(m.text.startsWith(ziel + worte)) << m.text.toStdString();
        EXPECT_GT(m.text.size(), (ziel + worte).size()); // the reason
        EXPECT_EQ(m.kind, platform::MsgKind::Error);
        EXPECT_FALSE(f->Satz().Gespeichert);
    }
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(Oeffnen, SixthWindowRefusedClearsTheLoadingFlag)
{
    const QString pfad = kopie("wasser_din_iec.pos");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(main_->LoadPositionFile(pfad, true));
    EXPECT_EQ(antworten_->count(), 0);
    // The sixth is refused with its message, and loading is over.
    EXPECT_FALSE(main_->LoadPositionFile(pfad, true));
    EXPECT_EQ(antworten_->count(), 1);
    EXPECT_EQ(main_->Positionsfenster().size(), 5);
    EXPECT_FALSE(EinFensterLaedt());
}

// Several files: each position in its own window, a project table refused
// with its message; the window limit ends the list with one message.
TEST_F(Oeffnen, SeveralPositionFilesBecomeRowsOfOneProjectAndTablesOpenUpToFive)
{
    const QString a = kopie("wasser_din_iec.pos");
    const QString b = kopie("erdgas_us_komma.pos");
    const QString leer = dir_.filePath("leer.spt");
    QFile(leer).open(QIODevice::WriteOnly);
    strgO({a, leer, b}, 4);
    // The two positions are rows of one new project, shown on the first;
    // the empty table is no project and says so.
    ASSERT_EQ(main_->Positionsfenster().size(), 1);
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Tabelle->Count(), 4);
    EXPECT_EQ(p->AktuellerIndex(), 2);
    EXPECT_EQ(p->Tabelle->LeseWert(QStringLiteral("!Titel")), QStringLiteral("wasser_din_iec_POS"));
    EXPECT_TRUE(p->Panel1->isHidden());
    EXPECT_FALSE(p->Satz().MessNr.isEmpty());
    EXPECT_FALSE(p->IstGespeichert());
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(antworten_->requests()[0].text.contains(leer));
    EXPECT_EQ(shell::Ordner().Suchverzeichnis, dir_.path()); // filter 4 keeps it
    EXPECT_FALSE(EinFensterLaedt());

    // Project tables each in a window of their own, up to five windows.
    p->setpgespeichert(true);
    QStringList tabellen;
    for (int i = 0; i < 6; ++i) {
        tabellen << dir_.filePath(QStringLiteral("t%1.spt").arg(i));
        positions::TTabTabelle t;
        ASSERT_TRUE(t.SpeichernInDatei(tabellen.last()).isEmpty());
    }
    strgO(tabellen, 2);
    EXPECT_EQ(main_->Positionsfenster().size(), 5);
    ASSERT_EQ(antworten_->count(), 2); // the sixth window refused, no seventh asked
    EXPECT_FALSE(EinFensterLaedt());

    // Cancelled: nothing opens.
    const int vorher = antworten_->count();
    wahl_.reset();
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(main_->Positionsfenster().size(), 5);
    EXPECT_EQ(antworten_->count(), vorher);
}

TEST_F(Oeffnen, UnknownVersionLeavesAnEmptyUntitledWindow)
{
    const QString pfad = dir_.filePath("neu.pos");
    const QByteArray text = "[program]\r\nfileformat_version=3.6\r\nprogram_version=4.70\r\n[header]\r\ntag_no=X\r\n";
    {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(text);
    }
    EXPECT_FALSE(main_->LoadPositionFile(pfad, false));
    EXPECT_FALSE(EinFensterLaedt());
    ASSERT_EQ(antworten_->count(), 1);
    QString erwartet;
    for (int n : {579, 580, 581, 582})
        erwartet += fields::DbMeldungsText(n);
    ASSERT_FALSE(erwartet.trimmed().isEmpty());
    EXPECT_EQ(antworten_->requests()[0].text, erwartet);

    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Satz().Unbenannt);
    EXPECT_TRUE(f->messedit->text().isEmpty());
    // Save asks for a name; cancelled, the unread file stays as it was.
    f->Satz().Gespeichert = false;
    strgS();
    EXPECT_EQ(speicherDialoge_, 1);
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), text);
}

// The language words the file filters as "name|patterns" pairs; the dialogs
// get them in the platform's form, so that the save dialog lists the other
// positions of its folder. A folder that no longer exists (or a documents
// folder the system names but never made) gives way to the user's home.
TEST_F(Oeffnen, FileDialogsGetPlatformFiltersAndAFolderThatExists)
{
    const QString pfad = kopie("wasser_din_iec.pos");
    ASSERT_TRUE(main_->LoadPositionFile(pfad, false));
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    std::vector<editors::SpeicherAnfrage> speichern;
    editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage& a) {
        speichern.push_back(a);
        return std::optional<editors::SpeicherAntwort>();
    });
    main_->aktion("FileSaveAsItem")->trigger();
    ASSERT_EQ(speichern.size(), 1u);
    EXPECT_EQ(speichern[0].titel, "Position speichern unter");
    EXPECT_EQ(speichern[0].hilfekontext, 1200); // its Help button and F1
    EXPECT_EQ(speichern[0].filter.join(" / ").toStdString(),
              "Positionsdateien (*.pos) / Positionsdateien Format 2.5 (*.pos) / Vorlagen (*.vor) / Alle Dateien (*.*)");
    EXPECT_EQ(speichern[0].indizes, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(speichern[0].ordner, dir_.path());
    EXPECT_EQ(speichern[0].dateiname, pfad);

    // The position's folder and the search folder are gone.
    const QString weg = dir_.filePath("weg");
    f->setfilename(weg + "/x.pos");
    shell::Ordner().Suchverzeichnis = weg;
    main_->aktion("FileSaveAsItem")->trigger();
    ASSERT_EQ(speichern.size(), 2u);
    EXPECT_EQ(speichern[1].ordner.toStdString(), QDir::homePath().toStdString());
    EXPECT_EQ(speichern[1].dateiname.toStdString(), "x.pos");
    wahl_.reset();
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(anfragen_.size(), 1u);
    EXPECT_EQ(anfragen_[0].ordner.toStdString(), QDir::homePath().toStdString());

    // At start: a search folder that is gone and no documents folder.
    platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", weg);
    shell::OrdnerFestlegen(dir_.path(), dir_.filePath("Dokumente"), QString());
    EXPECT_EQ(shell::Ordner().Suchverzeichnis.toStdString(), QDir::homePath().toStdString());
    EXPECT_EQ(antworten_->count(), 0);
}

// A file that cannot be read reports the load error with its name and
// leaves no window behind, from the open dialog as from the command line;
// only an explicit version without a reader keeps its (empty) window. Six
// failed opens in a row do not use up the five windows.
TEST_F(Oeffnen, FilesThatCannotBeReadLeaveNoWindow)
{
    QByteArray zufall(2000, '\0');
    QRandomGenerator zahlen(4711);
    for (char& c : zufall)
        c = char(zahlen.bounded(256));
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool fensterBleibt;
    };
    const Fall faelle[] = {
        {"zufall.pos", zufall, false},
        {"leer.pos", QByteArray(), false},
        {"ohne_version.pos", "[header]\r\nitem_no=7\r\n", false},
        {"version_36.pos", "[program]\r\nfileformat_version=3.6\r\n[header]\r\nitem_no=7\r\n", true},
    };
    QString unbekannt;
    for (int n : {579, 580, 581, 582})
        unbekannt += fields::DbMeldungsText(n);
    for (const bool dialog : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (dialog ? " from the dialog" : " from the command line"));
            const QString pfad = dir_.filePath(QString::fromLatin1(f.name));
            {
                QFile d(pfad);
                ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
                d.write(f.inhalt);
            }
            const int vorher = antworten_->count();
            if (dialog)
                strgO({pfad});
            else
                shell::NamenOeffnen(pfad, main_->Sprache(), [&](const QString& d) { main_->LoadPositionFile(d, false); });
            QCoreApplication::processEvents();
            EXPECT_FALSE(EinFensterLaedt());
            ASSERT_EQ(antworten_->count(), vorher + 1);
            const platform::MessageRequest box = antworten_->requests().back();
            EXPECT_EQ(box.kind, platform::MsgKind::Error);
            if (f.fensterBleibt) {
                EXPECT_EQ(box.text.toStdString(), unbekannt.toStdString());
                ASSERT_EQ(main_->Positionsfenster().size(), 1);
                EXPECT_TRUE(main_->Positionsfenster().front()->Satz().Unbenannt);
                main_->Positionsfenster().front()->Satz().Gespeichert = true;
                main_->mdiArea()->closeAllSubWindows();
                QCoreApplication::processEvents();
            } else {
                EXPECT_EQ(box.text.toStdString(),
                          (fields::DbMeldungsText(86) + fields::DbMeldungsText(87) + pfad).toStdString());
                EXPECT_EQ(box.helpContext, 13050);
            }
            EXPECT_EQ(main_->Positionsfenster().size(), 0);
            EXPECT_EQ(testsupport::Dateiinhalt(pfad), f.inhalt); // never written
        }
    }

    // Six failed opens in a row, then a good file still opens.
    for (int i = 0; i < 6; ++i)
        main_->LoadPositionFile(dir_.filePath("leer.pos"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(main_->Positionsfenster().size(), 0);
    const int vorher = antworten_->count();
    strgO({kopie("wasser_din_iec.pos")});
    EXPECT_EQ(antworten_->count(), vorher);
    ASSERT_EQ(main_->Positionsfenster().size(), 1);
    EXPECT_EQ(main_->AktivesFenster()->messedit->text(), "FV-101");
}

// A file cut off after its first half opens with a warning that names the
// sections it lacks, and counts as unsaved; a whole file opens silently.
TEST_F(Oeffnen, CutOffFileOpensWithAWarningAndUnsaved)
{
    const QString ganz = kopie("wasser_din_iec.pos");
    const QByteArray bytes = testsupport::Dateiinhalt(ganz);
    const QString halb = dir_.filePath("halb.pos");
    const QByteArray erste = bytes.left(bytes.lastIndexOf("\r\n", bytes.size() / 2) + 2);
    {
        QFile d(halb);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(erste);
    }
    ASSERT_TRUE(main_->LoadPositionFile(halb, false));
    ASSERT_EQ(antworten_->count(), 1);
    const platform::MessageRequest box = antworten_->requests().back();
    EXPECT_EQ(box.kind, platform::MsgKind::Warning);
    for (const char* sektion : {"limits", "sdp_printout"})
        EXPECT_TRUE(box.text.contains(QLatin1String(sektion))) << sektion << ": " << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(halb));
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Satz().Gespeichert);
    EXPECT_EQ(gespanz(), main_->Sprache().UngespeichertText);
    EXPECT_EQ(f->messedit->text(), "FV-101");
    EXPECT_EQ(testsupport::Dateiinhalt(halb), erste);

    ASSERT_TRUE(main_->LoadPositionFile(ganz, false));
    EXPECT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(main_->AktivesFenster()->Satz().Gespeichert);
    EXPECT_EQ(gespanz(), main_->Sprache().GespeichertText);
}

// A legacy line text (no version keys) opens into a position window that
// shows what it holds and keeps the legacy version, so that a save asks
// which format to write.
TEST_F(Oeffnen, LegacyTextOpensIntoAPositionWindow)
{
    const QString pfad = kopie("alt_wasser.pos");
    const QByteArray vorher = testsupport::Dateiinhalt(pfad);
    ASSERT_TRUE(main_->LoadPositionFile(pfad, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(antworten_->count(), 0);
    EXPECT_FALSE(EinFensterLaedt());
    ASSERT_EQ(main_->Positionsfenster().size(), 1);
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Satz().Dateiname, pfad);
    EXPECT_EQ(f->Satz().Dateiversion, "2.0-2.4");
    EXPECT_EQ(f->posedit->text(), "100");
    EXPECT_EQ(f->messedit->text(), "FIC 4711");
    EXPECT_EQ(f->MediumCBox->currentText(), "Wasser");
    EXPECT_EQ(f->ventilbauformcbox->currentIndex(), 1);
    EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 1), "100");
    EXPECT_EQ(editors::Zelle(f->prodagrid, 2, 4), "150");
    EXPECT_TRUE(f->Satz().Gespeichert);
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), vorher);
}

// A butterfly valve shows one valve panel, its own columns, chosen in a new
// window as opened from its file; the grid-based valve chosen again brings
// its grids' pages back.
TEST_F(Oeffnen, AButterflyShowsOnlyItsOwnValvePanel)
{
    auto waehle = [](sheets::TForm1& f, const QString& art) {
        const int i = f.ventilbauformcbox->findText(art);
        ASSERT_GE(i, 0) << art.toStdString();
        f.ventilbauformcbox->setCurrentIndex(i);
        emit f.ventilbauformcbox->activated(i);
    };
    // Which panel shows the valve: the columns of the butterfly, or the
    // grids' pages with their buttons.
    auto spalten = [](const sheets::TForm1& f) {
        const bool gitter = f.TabbedNotebook2->isVisible();
        for (const QWidget* knopf : std::initializer_list<const QWidget*>{f.ventd1l, f.ventd2l, f.rohrdl, f.antdal})
            EXPECT_EQ(knopf->isVisible(), gitter) << knopf->objectName().toStdString();
        const bool seiten = f.RechteSeite->isVisible();
        EXPECT_NE(gitter, seiten) << "valve shown " << (gitter ? "twice" : "nowhere");
        return seiten;
    };
    sheets::TForm1* neu = NeuePosition();
    ASSERT_TRUE(neu);
    EXPECT_FALSE(spalten(*neu));
    waehle(*neu, QStringLiteral("Stellklappe"));
    ASSERT_TRUE(dynamic_cast<valves::TKlappe*>(neu->Satz().Ventil.get()));
    EXPECT_TRUE(spalten(*neu));

    const QString datei = dir_.filePath(QStringLiteral("klappe.pos"));
    ASSERT_TRUE(positions::PositionDateiSpeichern(neu->Satz(), datei).isEmpty());
    neu->Satz().setgespeichert(true);
    ASSERT_TRUE(main_->LoadPositionFile(datei, false));
    sheets::TForm1* geoeffnet = main_->AktivesFenster();
    ASSERT_TRUE(geoeffnet && geoeffnet != neu);
    EXPECT_TRUE(spalten(*geoeffnet));

    waehle(*geoeffnet, QStringLiteral("Durchgangsventil"));
    EXPECT_FALSE(spalten(*geoeffnet));
    geoeffnet->Satz().setgespeichert(true);
}

// The valve grid of a butterfly names what each row holds, the same for a
// butterfly opened from its file as for one the user just chose: the rows
// of a globe valve, but the opening angle where the globe valve has its
// travel in mm.
TEST_F(Oeffnen, AButterflysValveGridIsCaptionedOpenedAsChosen)
{
    auto zeilen = [](const sheets::TForm1& f) {
        QStringList texte;
        for (int r = 0; r < f.Satz().Tab(positions::Tabelle::Ventil1).Zeilen(); ++r)
            texte << editors::Zelle(f.venda1grid, 0, r);
        return texte;
    };
    ASSERT_TRUE(main_->LoadPositionFile(kopie("klappe_wasser.pos"), false));
    QCoreApplication::processEvents();
    sheets::TForm1* geoeffnet = main_->AktivesFenster();
    ASSERT_TRUE(geoeffnet);
    const QStringList geoeffnetZeilen = zeilen(*geoeffnet);
    ASSERT_EQ(geoeffnetZeilen.size(), 11);
    EXPECT_EQ(geoeffnetZeilen[2].toStdString(), "DN (DIN)");
    EXPECT_EQ(geoeffnetZeilen[9].toStdString(), "Drehwinkel");
    EXPECT_EQ(editors::Zelle(geoeffnet->venda1grid, 1, 9), "90");

    sheets::TForm1* neu = NeuePosition();
    ASSERT_TRUE(neu);
    ASSERT_EQ(zeilen(*neu)[9].toStdString(), "Nennhub [mm]");
    const int klappe = neu->ventilbauformcbox->findText("Stellklappe");
    ASSERT_GE(klappe, 0);
    neu->ventilbauformcbox->setCurrentIndex(klappe);
    emit neu->ventilbauformcbox->activated(klappe);
    EXPECT_EQ(zeilen(*neu).join(" | ").toStdString(), geoeffnetZeilen.join(" | ").toStdString());
}

// A butterfly whose file keeps no Kvs unit shows its Kvs row on the valve
// page as one the user just chose does: the Kvs caption with the unit of
// the position's system, not the error text.
TEST_F(Oeffnen, AButterflyWithoutAStoredKvsUnitShowsTheKvsCaption)
{
    struct Fall {
        const char* system;
        const char* beschriftung;
    };
    for (const Fall& fall : {Fall{"SI", "Kvs [Kvs]"}, Fall{"US", "Kvs [Cv]"}}) {
        SCOPED_TRACE(fall.system);
        QByteArray text = testsupport::Dateiinhalt(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/klappe_auswahl.pos"));
        ASSERT_FALSE(text.contains("kvs_ui"));
        ASSERT_TRUE(text.contains("unit_std=SI"));
        text.replace("unit_std=SI", QByteArray("unit_std=") + fall.system);
        const QString datei = dir_.filePath(QStringLiteral("klappe_%1.pos").arg(QLatin1String(fall.system)));
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        ASSERT_TRUE(main_->LoadPositionFile(datei, false));
        QCoreApplication::processEvents();
        sheets::TForm1* f = main_->AktivesFenster();
        ASSERT_TRUE(f);
        auto* klappe = dynamic_cast<valves::TKlappe*>(f->Satz().Ventil.get());
        ASSERT_TRUE(klappe && klappe->KVs);
        auto* spalte = dynamic_cast<valves::TSpalte*>(klappe->KVs->Owner());
        ASSERT_TRUE(spalte && spalte->Tabelle());
        int zeile = -1;
        for (int r = 0; r < spalte->Tabelle()->rowCount(); ++r)
            if (spalte->ObjektIn(1, r).feld == klappe->KVs)
                zeile = r;
        ASSERT_GE(zeile, 0);
        // The caption cell draws what its object shows, or the error text
        // when that cannot be shown.
        fields::TPosFeld* beschriftung = spalte->ObjektIn(0, zeile).feld;
        ASSERT_TRUE(beschriftung);
        QString gezeigt;
        try {
            gezeigt = beschriftung->AnzeigeText(0);
        } catch (const std::exception&) {
            gezeigt = fields::DbSprachText(856);
        }
        EXPECT_EQ(gezeigt.toStdString(), fall.beschriftung);
        f->Satz().Gespeichert = true;
    }
}

} // namespace

namespace {

// Save As onto the file another window holds is treated as opening it
// again: that window comes to the front, the user is told, and nothing is
// written, so that no two windows hold one file and the older one's next
// save cannot write over the newer save. Onto the window's own file it
// asks to replace as ever.
TEST_F(Oeffnen, SaveAsOntoAFileAnotherWindowHoldsBringsThatWindowToTheFront)
{
    const QString gehalten = kopie("wasser_din_iec.pos");
    const QByteArray vorher = testsupport::Dateiinhalt(gehalten);
    ASSERT_TRUE(main_->PositionOeffnen(gehalten));
    sheets::TForm1* halter = main_->AktivesFenster();
    ASSERT_TRUE(halter);
    ASSERT_TRUE(main_->PositionOeffnen(kopie("erdgas_us_komma.pos")));
    sheets::TForm1* andere = main_->AktivesFenster();
    ASSERT_TRUE(andere && andere != halter);
    const QString andereDatei = andere->Satz().Dateiname;

    editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage&) {
        ++speicherDialoge_;
        return std::optional<editors::SpeicherAntwort>(editors::SpeicherAntwort{gehalten, 1});
    });
    EXPECT_FALSE(andere->SpeichernUnter());
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(antworten_->requests()[0].text.contains(gehalten)) << antworten_->requests()[0].text.toStdString();
    EXPECT_TRUE(antworten_->requests()[0].text.contains(QStringLiteral("anderen Fenster")))
        << antworten_->requests()[0].text.toStdString();
    EXPECT_EQ(main_->AktivesFenster(), halter);
    EXPECT_EQ(testsupport::Dateiinhalt(gehalten), vorher);
    EXPECT_EQ(andere->Satz().Dateiname, andereDatei);
    EXPECT_TRUE(andere->GehalteneDatei().isEmpty() || andere->GehalteneDatei() == andereDatei);

    // The holder's own Save As onto its file asks to replace it.
    antworten_->push(platform::ModalResult::No);
    EXPECT_FALSE(halter->SpeichernUnter());
    ASSERT_EQ(antworten_->count(), 2);
    EXPECT_FALSE(antworten_->requests()[1].text.contains(QStringLiteral("anderen Fenster")));
    EXPECT_EQ(testsupport::Dateiinhalt(gehalten), vorher);
}

} // namespace
