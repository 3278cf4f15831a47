// The project window offscreen: rows read into the window's record and
// written back, navigation, copies, a row that cannot be read, saving with
// its backup and autosave.
#include "posdatei_support.h"

#include "sheets/projektform.h"

#include "platform/cp1252.h"
#include "positions/projekttabelle.h"
#include "support/projekttabelle_erzeugen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using platform::ModalResult;
using sheets::TProjektForm;

namespace {

class ProjektFormTest : public posdateitest::PosDateiTest {
protected:
    void SetUp() override
    {
        PosDateiTest::SetUp();
        uhrVorher = TProjektForm::SetzeUhr([this] { return jetzt; });
        speicherVorher = editors::SetzeSpeicherDialog([this](const editors::SpeicherAnfrage&) {
            ++speicherDialoge;
            return std::optional<editors::SpeicherAntwort>();
        });
    }
    void TearDown() override
    {
        for (TProjektForm* p : fenster) {
            p->Satz().Gespeichert = true;
            p->ProjektGespeichert = true;
            delete p;
        }
        TProjektForm::SetzeUhr(uhrVorher);
        TProjektForm::SetzeSchreiber({});
        TProjektForm::SetzeStatuszeile({});
        TProjektForm::SetzeVorlagenordner({});
        editors::SetzeSpeicherDialog(speicherVorher);
        PosDateiTest::TearDown();
    }

    TProjektForm& projekt()
    {
        auto* p = new TProjektForm;
        p->resize(1000, 640);
        p->show();
        fields::SetzeAktivePosition(&p->Satz());
        QApplication::setActiveWindow(p);
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        p->Projektdatei = tmp.filePath(QStringLiteral("Projekt.spt"));
        fenster.push_back(p);
        return *p;
    }

    static void zeileAusDatei(positions::TTabTabelle& t, const QString& datei, const QString& titel)
    {
        EXPECT_TRUE(testsupport::ZeileAusPositionsdatei(t, datei, titel)) << datei.toStdString();
    }
    // A table of two position rows, A and B.
    void zweiZeilen(TProjektForm& p)
    {
        zeileAusDatei(*p.Tabelle, fixture("wasser_din_iec.pos"), QStringLiteral("A"));
        zeileAusDatei(*p.Tabelle, fixture("dampf_kordan_schwester.pos"), QStringLiteral("B"));
        p.Tabelle->GeheZuZeile(1);
        p.GotoNummer(1);
        p.ProjektChange(); // as the import of the rows does
    }
    // Line `n`, with the cell that holds the write's date and time emptied.
    static QString ohneDatum(positions::TTabTabelle& t, int n)
    {
        t.GeheZuZeile(n);
        t.SchreibeWert(QStringLiteral("RevisionDate"), QString());
        t.GeheZuZeile(n);
        return t.Zeilen().at(n);
    }
    void tippeMessNr(TProjektForm& p, const QString& text)
    {
        p.messedit->setFocus();
        p.messedit->selectAll();
        QTest::keyClicks(p.messedit, text);
        p.posedit->setFocus();
    }

    qint64 jetzt = 0;
    int speicherDialoge = 0;
    std::vector<TProjektForm*> fenster;
    TProjektForm::Uhr uhrVorher;
    editors::SpeicherDialog speicherVorher;
};

TEST_F(ProjektFormTest, RowShownAfterAnotherWritesBackAsInAFreshWindow)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.GotoNummer(2);
    ASSERT_TRUE(p.Panel1->isHidden()) << p.Panel1Text->text().toStdString();
    tippeMessNr(p, QStringLiteral("FIC-1"));
    EXPECT_FALSE(p.Satz().Gespeichert);
    EXPECT_FALSE(p.IstGespeichert());
    p.goNextClick(); // A goes back into its line, B is read
    ASSERT_EQ(p.AktuellerIndex(), 3);
    ASSERT_TRUE(p.Panel1->isHidden());
    EXPECT_TRUE(p.Satz().Gespeichert);
    EXPECT_FALSE(p.ProjektGespeichert);
    EXPECT_EQ(p.messedit->text(), p.Satz().MessNr);
    p.Speichern();
    const QString datei = tmp.filePath(QStringLiteral("zwei.spt"));
    ASSERT_EQ(p.Tabelle->SpeichernInDatei(datei), QString());

    TProjektForm& frisch = projekt();
    ASSERT_EQ(frisch.Tabelle->LadenAusDatei(datei), QString());
    frisch.GotoNummer(3);
    ASSERT_TRUE(frisch.Panel1->isHidden());
    frisch.Speichern();
    EXPECT_EQ(ohneDatum(*frisch.Tabelle, 3).toStdString(), ohneDatum(*p.Tabelle, 3).toStdString());

    // A's edit is in its row.
    p.Tabelle->GeheZuZeile(2);
    EXPECT_EQ(p.Tabelle->LeseWert(QStringLiteral("header\\tag_no")), QStringLiteral("FIC-1"));
}

// An empty row added while another row is shown holds nothing of that row:
// it is the empty row a window showing no row adds.
TEST_F(ProjektFormTest, AnEmptyRowAddedAfterAShownRowIsEmpty)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.GotoNummer(2);
    ASSERT_TRUE(p.ZeigtPosition());
    ASSERT_FALSE(p.Satz().MessNr.isEmpty());
    p.leereDatei();
    ASSERT_EQ(p.AktuellerIndex(), 4);
    EXPECT_TRUE(p.Satz().MessNr.isEmpty());

    // The two tables have their own columns: the cells are compared by key.
    TProjektForm& frisch = projekt();
    frisch.leereDatei();
    ASSERT_EQ(frisch.AktuellerIndex(), 2);
    positions::TTabTabelle &a = *p.Tabelle, &b = *frisch.Tabelle;
    a.GeheZuZeile(4);
    b.GeheZuZeile(2);
    QStringList anders;
    for (const QString& key : a.Kennungen().Zellen() + b.Kennungen().Zellen())
        if (key != u"RevisionDate" && a.LeseWert(key) != b.LeseWert(key))
            anders << key + u'=' + a.LeseWert(key) + u'/' + b.LeseWert(key);
    EXPECT_TRUE(anders.isEmpty()) << anders.join(u' ').toStdString();
}

TEST_F(ProjektFormTest, CaptionCountsRowsAndCopyPrefixesItsNumber)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.GotoNummer(2);
    EXPECT_TRUE(p.windowTitle().endsWith(QStringLiteral("  1/2"))) << p.windowTitle().toStdString();
    p.useFirstLastClick(3); // a copy of A, the current row
    ASSERT_EQ(p.Tabelle->Count(), 5);
    EXPECT_EQ(p.AktuellerIndex(), 4);
    EXPECT_TRUE(p.windowTitle().endsWith(QStringLiteral("  3/3"))) << p.windowTitle().toStdString();
    EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("3_A"));
    QStringList a = positions::SptZellenLesen(p.Tabelle->Zeilen().at(2));
    QStringList kopie = positions::SptZellenLesen(p.Tabelle->Zeilen().at(4));
    EXPECT_EQ(kopie.takeFirst(), QStringLiteral("3_A"));
    a.removeFirst();
    EXPECT_EQ(kopie, a);
    p.useFirstLastClick(2); // the last row
    EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("4_3_A"));
    p.goPriorClick();
    EXPECT_TRUE(p.windowTitle().endsWith(QStringLiteral("  3/4"))) << p.windowTitle().toStdString();
    p.goFirstClick();
    EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("A"));
}

TEST_F(ProjektFormTest, ImportedFilesBecomeRowsTitledByTheirNames)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.GotoNummer(2);
    const QString x = datei(QStringLiteral("x.pos"), lies(fixture("wasser_din_iec.pos")));
    const QString y = datei(QStringLiteral("y.pos"), "[program]\r\nfileformat_version=3.5\r\n[header]\r\n"
                                                     "tag_no=Y=1\r\nleer=\r\ndraussen\r\n[neu\r\nk=v\r\n");
    const auto vorher = editors::SetzeOeffnenDialog([&](const editors::OeffnenAnfrage&) {
        return std::optional<editors::OeffnenAntwort>(editors::OeffnenAntwort{{x, y}, 1});
    });
    p.ffnen1Click();
    editors::SetzeOeffnenDialog(vorher);
    ASSERT_EQ(p.Tabelle->Count(), 6);
    EXPECT_EQ(p.AktuellerIndex(), 4);
    EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("x_POS"));
    EXPECT_TRUE(p.Panel1->isHidden());
    // Every key of x with a value, under section and key.
    platform::IniFile ini;
    ini.SetText(platform::fromCp1252(lies(x)));
    int werte = 0;
    for (const QString& abschnitt : ini.ReadSections())
        for (const QString& key : ini.ReadSection(abschnitt))
            if (const QString w = ini.ReadString(abschnitt, key, QString()); !w.isEmpty()) {
                ++werte;
                EXPECT_EQ(p.Tabelle->LeseWert(abschnitt + QLatin1Char('\\') + key), w) << key.toStdString();
            }
    EXPECT_GT(werte, 50);
    p.goNextClick();
    EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("y_POS"));
    EXPECT_EQ(p.Tabelle->LeseWert(u"header\\tag_no"), QStringLiteral("Y=1"));
    EXPECT_EQ(p.Tabelle->Kennungen().IndexOf(u"header\\leer"), -1);
    EXPECT_EQ(p.Tabelle->LeseWert(u"neu\\k"), QStringLiteral("v"));
    EXPECT_FALSE(p.ProjektGespeichert);
}

// A file's name is its row's title whatever characters it holds: a quote
// or a tab in it neither splits the row's cells nor loses a character.
TEST_F(ProjektFormTest, ImportedFileNamesStayWholeAsRowTitles)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.GotoNummer(2);
    const QStringList namen{QStringLiteral("schlicht"), QStringLiteral("\"Kessel\" 2"), QStringLiteral("a\tb"),
                            QStringLiteral("c \"d\"")};
    QStringList dateien;
    for (const QString& n : namen)
        dateien << datei(n + QStringLiteral(".pos"), lies(fixture("wasser_din_iec.pos")));
    const auto vorher = editors::SetzeOeffnenDialog([&](const editors::OeffnenAnfrage&) {
        return std::optional<editors::OeffnenAntwort>(editors::OeffnenAntwort{dateien, 1});
    });
    p.ffnen1Click();
    editors::SetzeOeffnenDialog(vorher);
    ASSERT_EQ(p.Tabelle->Count(), 4 + namen.size());
    const QStringList schlicht = positions::SptZellenLesen(p.Tabelle->Zeilen().at(4)).mid(1);
    for (int i = 0; i < namen.size(); ++i) {
        SCOPED_TRACE(namen[i].toStdString());
        p.GotoNummer(4 + i);
        const std::string titel = (namen[i] + QStringLiteral("_POS")).toStdString();
        EXPECT_EQ(p.Satz().Dateiname.toStdString(), titel);
        const QStringList zellen = positions::SptZellenLesen(p.Tabelle->Zeilen().at(4 + i));
        EXPECT_EQ(zellen.value(0).toStdString(), titel);
        EXPECT_EQ(zellen.mid(1).join(u'|').toStdString(), schlicht.join(u'|').toStdString());
    }
}

TEST_F(ProjektFormTest, DeleteAndUndoAskAndDropTheRowsChanges)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.useFirstLastClick(1); // rows A, B, 3_A
    const QStringList zeilen = p.Tabelle->Zeilen();
    struct Fall {
        const char* was;
        int zeile;
        ModalResult antwort;
        int danach;         // the row shown afterwards
        int zeilenDanach;   // lines of the table
        const char* titel;  // of the row shown
    };
    const Fall faelle[] = {
        {"undo, No", 3, ModalResult::No, 3, 5, "B"},
        {"undo, Yes", 3, ModalResult::Yes, 3, 5, "B"},
        {"delete, No", 3, ModalResult::No, 3, 5, "B"},
        {"delete the middle row", 3, ModalResult::Yes, 3, 4, "3_A"},
        {"delete the last row", 4, ModalResult::Yes, 3, 4, "B"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        p.Tabelle->Zeilen() = zeilen;
        p.Tabelle->Geaendert = false;
        p.GotoNummer(f.zeile);
        tippeMessNr(p, QStringLiteral("NEU"));
        platform::ScriptedAnswerer boxen({f.antwort});
        const bool loeschen = QByteArray(f.was).startsWith("delete");
        if (loeschen)
            p.doDeleteClick();
        else
            p.DoUndoClick();
        // (Reading a row without the reference data shows boxes of its own.)
        ASSERT_GE(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].helpContext, loeschen ? 484803 : 484804);
        EXPECT_EQ(p.AktuellerIndex(), f.danach);
        EXPECT_EQ(p.Tabelle->Count(), f.zeilenDanach);
        EXPECT_EQ(p.Satz().Dateiname, QLatin1String(f.titel));
        EXPECT_EQ(p.Satz().Gespeichert, f.antwort == ModalResult::Yes);
        if (f.antwort == ModalResult::Yes) {
            // The edit went nowhere.
            EXPECT_NE(p.messedit->text(), QStringLiteral("NEU"));
            for (const QString& zeile : p.Tabelle->Zeilen())
                EXPECT_FALSE(zeile.contains(QStringLiteral("NEU")));
        }
        p.Satz().setgespeichert(true);
    }
}

TEST_F(ProjektFormTest, TagsBecomeBareFileNames)
{
    const struct {
        const char* tag;
        const char* name;
    } faelle[] = {
        {"FIC 101", "FIC 101"}, {"../x", "_x"},   {"a/b", "a_b"},     {"a\\b", "a_b"}, {"", "pos7"},
        {".x", "x"},            {"  ..", "pos7"}, {"FIC:1", "FIC_1"}, {"a*?\"<>|\tb", "a_______b"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TProjektForm::DateinameAusTag(QString::fromUtf8(f.tag), 7), QString::fromUtf8(f.name)) << f.tag;
    EXPECT_EQ(TProjektForm::DateinameAusTag(QString(300, QLatin1Char('T')), 2), QString(100, QLatin1Char('T')));
}

TEST_F(ProjektFormTest, EveryRowAsAPositionFileWithoutShowingIt)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.useFirstLastClick(1); // a copy of A: the same tag
    p.GotoNummer(3);
    tippeMessNr(p, QStringLiteral("../B"));
    const QString shown = p.messedit->text();
    const QString ordner = tmp.filePath(QStringLiteral("P"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_EQ(p.SaveProjektAlt(ordner), QString());
    QDir p2(ordner + QLatin1Char('~'));
    p.Tabelle->GeheZuZeile(2);
    const QString tagA = p.Tabelle->LeseWert(u"header\\tag_no");
    QStringList erwartet{QStringLiteral("_B.pos"), tagA + QStringLiteral(".pos"), tagA + QStringLiteral("(1).pos")};
    erwartet.sort();
    QStringList dateien = p2.entryList(QDir::Files);
    dateien.sort();
    EXPECT_EQ(dateien, erwartet);
    EXPECT_TRUE(QDir(ordner).isEmpty());
    // The window still shows its row, saved into its line.
    p.Tabelle->GeheZuZeile(3);
    EXPECT_EQ(p.AktuellerIndex(), 3);
    EXPECT_EQ(p.messedit->text(), shown);
    EXPECT_TRUE(p.Satz().Gespeichert);
    EXPECT_EQ(p.Tabelle->LeseWert(u"header\\tag_no"), QStringLiteral("../B"));
    // A written row reads back as the row's tag.
    platform::IniFile ini;
    ini.SetText(platform::fromCp1252(lies(p2.filePath(QStringLiteral("_B.pos")))));
    EXPECT_EQ(ini.ReadString(QStringLiteral("header"), QStringLiteral("tag_no"), QString()), QStringLiteral("../B"));
}

// Save As with "All files (*.*)" chosen after the name, which Qt's dialog
// turns into "neu.*": the row is written, but never under that name.
TEST_F(ProjektFormTest, SaveAsAllFilesWritesNoNameWithAPattern)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    const QString ordner = tmp.filePath(QStringLiteral("alle"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    editors::SetzeSpeicherDialog([&ordner](const editors::SpeicherAnfrage&) {
        return std::optional<editors::SpeicherAntwort>(
            editors::SpeicherAntwort{QDir(ordner).filePath(QStringLiteral("neu.*")), 5});
    });
    platform::ScriptedAnswerer boxen;
    p.ProjektSaveTo(tmp.filePath(QStringLiteral("p.spt")));
    const QStringList dateien = QDir(ordner).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1) << dateien.join(u' ').toStdString();
    EXPECT_FALSE(dateien[0].contains(u'*') || dateien[0].contains(u'?')) << dateien[0].toStdString();
    EXPECT_TRUE(dateien[0].startsWith(QStringLiteral("neu."))) << dateien[0].toStdString();
}

TEST_F(ProjektFormTest, RowThatCannotBeReadIsCoveredAndTheWindowStays)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.Tabelle->GeheZuZeile(3);
    p.Tabelle->SchreibeWert(QStringLiteral("program\\fileformat_version"), QStringLiteral("9.9"));
    p.Tabelle->GeheZuZeile(1);
    const QString vorher = p.Tabelle->Zeilen().at(3);
    platform::ScriptedAnswerer boxen;
    p.GotoNummer(3);
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.requests()[0].helpContext, 13050);
    EXPECT_TRUE(boxen.requests()[0].text.endsWith(QStringLiteral("B")));
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.Panel1->isHidden());
    EXPECT_EQ(p.Panel1Text->text(), boxen.requests()[0].text);
    p.Speichern(); // nothing of the window goes over the row
    p.goPriorClick();
    EXPECT_EQ(p.Tabelle->Zeilen().at(3), vorher);
    EXPECT_TRUE(p.Panel1->isHidden());
    EXPECT_TRUE(p.Panel1Text->text().isEmpty());
}

TEST_F(ProjektFormTest, SavingKeepsThePreviousFileAsBackup)
{
    TProjektForm& p = projekt();
    p.Satz().Unbenannt = false;
    ASSERT_TRUE(p.NSpeichern()); // a new project: its two lines
    EXPECT_EQ(lies(p.Projektdatei).count("\r\n"), 2);
    const QByteArray leer = lies(p.Projektdatei);
    zweiZeilen(p);
    p.GotoNummer(2);
    EXPECT_FALSE(p.IstGespeichert());
    ASSERT_TRUE(p.NSpeichern());
    EXPECT_TRUE(p.IstGespeichert());
    const QByteArray zwei = lies(p.Projektdatei);
    EXPECT_EQ(zwei.count("\r\n"), 4);
    EXPECT_EQ(lies(tmp.filePath(QStringLiteral("Projekt~.spt"))), leer);
    tippeMessNr(p, QStringLiteral("X"));
    ASSERT_TRUE(p.NSpeichern());
    EXPECT_TRUE(lies(p.Projektdatei).contains("\tX\t")); // the row's edit went into the file
    EXPECT_EQ(lies(tmp.filePath(QStringLiteral("Projekt~.spt"))), zwei);
    EXPECT_EQ(speicherDialoge, 0);
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.neu")}, QDir::Files), QStringList());
}

TEST_F(ProjektFormTest, AFailedWriteKeepsTheFileAndItsBackupAndAsksForAName)
{
    TProjektForm& p = projekt();
    p.Satz().Unbenannt = false;
    zweiZeilen(p);
    ASSERT_TRUE(p.NSpeichern());
    p.GotoNummer(2);
    ASSERT_TRUE(p.NSpeichern());
    const QByteArray alt = lies(p.Projektdatei);
    const QByteArray sicherung = lies(tmp.filePath(QStringLiteral("Projekt~.spt")));
    tippeMessNr(p, QStringLiteral("Y"));
    TProjektForm::SetzeSchreiber([](positions::TTabTabelle&, const QString&) { return QStringLiteral("disk full"); });
    EXPECT_FALSE(p.NSpeichern());
    EXPECT_EQ(speicherDialoge, 1);
    EXPECT_EQ(lies(p.Projektdatei), alt);
    EXPECT_EQ(lies(tmp.filePath(QStringLiteral("Projekt~.spt"))), sicherung);
    EXPECT_FALSE(p.IstGespeichert());
}

TEST_F(ProjektFormTest, AutosaveOnARowLoadOnlyAfterFourMinutesUnsaved)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    const QString raute = tmp.filePath(QStringLiteral("Projekt#.spt"));
    struct Fall {
        qint64 jetzt;
        bool aendern;
        bool gesichert;
    };
    for (const Fall& f : {Fall{TProjektForm::kSicherungsabstand + 1, false, false},
                          Fall{TProjektForm::kSicherungsabstand, true, false},
                          Fall{TProjektForm::kSicherungsabstand + 1, true, true}}) {
        SCOPED_TRACE(f.jetzt);
        QFile::remove(raute);
        p.GotoNummer(2);
        p.setpgespeichert(true);
        if (f.aendern)
            tippeMessNr(p, QStringLiteral("Z"));
        jetzt = f.jetzt;
        p.GotoNummer(3);
        EXPECT_EQ(QFileInfo::exists(raute), f.gesichert);
    }
    EXPECT_EQ(p.Sicherungsdatei, raute);
    EXPECT_EQ(p.LetzteSicherung, TProjektForm::kSicherungsabstand + 1);
    // A save removes it.
    p.Satz().Unbenannt = false;
    ASSERT_TRUE(p.NSpeichern());
    EXPECT_FALSE(QFileInfo::exists(raute));
    // Going to a new empty row checks too.
    jetzt = 2 * TProjektForm::kSicherungsabstand + 2;
    p.leereDatei();
    EXPECT_TRUE(QFileInfo::exists(raute));
    EXPECT_EQ(p.LetzteSicherung, jetzt);
}

// The program's own clock is the system's tick count: a project made in a
// run that has been going for a while has its last autosave long behind it,
// so the first row load while unsaved saves at once, and the next only four
// minutes later.
TEST_F(ProjektFormTest, TheFirstUnsavedRowLoadAutosavesAtOnce)
{
    QElapsedTimer uhr;
    uhr.start();
    if (uhr.msecsSinceReference() <= TProjektForm::kSicherungsabstand)
        GTEST_SKIP() << "the machine started less than four minutes ago";
    TProjektForm::SetzeUhr({});
    TProjektForm& p = projekt();
    zweiZeilen(p);
    const QString raute = tmp.filePath(QStringLiteral("Projekt#.spt"));
    QFile::remove(raute);
    ASSERT_FALSE(p.ProjektGespeichert);
    p.GotoNummer(2);
    EXPECT_TRUE(QFileInfo::exists(raute));
    EXPECT_EQ(p.Sicherungsdatei, raute);
    EXPECT_GT(p.LetzteSicherung, TProjektForm::kSicherungsabstand);
    QFile::remove(raute);
    p.GotoNummer(3);
    EXPECT_FALSE(QFileInfo::exists(raute));
}

TEST_F(ProjektFormTest, ANewItemNumberRenamesAPositionFileButNeverAProjectRow)
{
    // A position window is a file named after its item number; a project
    // row is no file: its title and the project's name stay, and nothing
    // is asked.
    struct Fall {
        bool projekt;
        const char* vorher; // the item number the window had
        int fragen;
        bool umbenannt;
    };
    const Fall faelle[] = {
        {false, "7", 1, true}, {false, "", 0, true}, {true, "7", 0, false}, {true, "", 0, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.projekt ? "project row" : "position window") + ", number '" + f.vorher + "'");
        sheets::TForm1* w = nullptr;
        if (f.projekt) {
            TProjektForm& p = projekt();
            zweiZeilen(p);
            p.GotoNummer(2);
            w = &p;
        } else {
            frisch();
            form->resize(1000, 640);
            form->show();
            QApplication::setActiveWindow(form);
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            form->setfilename(tmp.filePath(QStringLiteral("alt.pos")));
            w = form;
        }
        w->Satz().PosNr = QString::fromLatin1(f.vorher);
        w->posedit->setText(w->Satz().PosNr);
        const QString nameVorher = w->Satz().Dateiname;
        const QString titelVorher = w->windowTitle();
        platform::ScriptedAnswerer boxen({ModalResult::Yes});
        w->posedit->setFocus();
        w->posedit->selectAll();
        QTest::keyClicks(w->posedit, QStringLiteral("42"));
        w->messedit->setFocus();
        QCoreApplication::processEvents(); // the exit runs after the focus change
        EXPECT_EQ(w->Satz().PosNr, QStringLiteral("42"));
        EXPECT_EQ(boxen.count(), f.fragen);
        if (f.umbenannt) {
            EXPECT_EQ(QFileInfo(w->Satz().Dateiname).fileName(), QStringLiteral("42.pos"));
        } else {
            EXPECT_EQ(w->Satz().Dateiname, nameVorher);
            EXPECT_EQ(w->windowTitle(), titelVorher);
        }
    }
}

TEST_F(ProjektFormTest, ClosingWritesTheRowBackAndAsksAboutTheProject)
{
    struct Fall {
        ModalResult antwort;
        bool schliesst;
        bool projektGespeichert;
    };
    for (const Fall& f : {Fall{ModalResult::Cancel, false, false}, Fall{ModalResult::No, true, true}}) {
        TProjektForm& p = projekt();
        zweiZeilen(p);
        p.GotoNummer(2);
        tippeMessNr(p, QStringLiteral("Q"));
        platform::ScriptedAnswerer boxen({f.antwort});
        EXPECT_EQ(p.close(), f.schliesst);
        EXPECT_EQ(boxen.count(), 1);
        EXPECT_TRUE(p.Satz().Gespeichert);
        EXPECT_EQ(p.ProjektGespeichert, f.projektGespeichert);
        p.Tabelle->GeheZuZeile(2);
        EXPECT_EQ(p.Tabelle->LeseWert(QStringLiteral("header\\tag_no")), QStringLiteral("Q"));
    }
}

// A copy with no row to copy from (the table has none, or none is shown)
// is a new row as the project menu's "New" makes it: here, without a
// standard template, an empty one after saying so.
TEST_F(ProjektFormTest, ACopyWithoutARowToCopyIsANewRow)
{
    struct Fall {
        const char* was;
        bool zeilen;
        int tag;
    };
    const Fall faelle[] = {
        {"first, no rows", false, 1},
        {"last, no rows", false, 2},
        {"this, no rows", false, 3},
        {"this, none shown", true, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TProjektForm& p = projekt();
        if (f.zeilen)
            zweiZeilen(p);
        ASSERT_EQ(p.AktuellerIndex(), f.zeilen ? 1 : 0);
        const int vorher = p.Tabelle->Count();
        platform::ScriptedAnswerer boxen;
        p.useFirstLastClick(f.tag);
        EXPECT_EQ(p.Tabelle->Count(), vorher + 1);
        EXPECT_EQ(p.AktuellerIndex(), vorher);
        EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("leere Datei"));
        EXPECT_TRUE(p.ZeigtPosition());
        ASSERT_GE(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].helpContext, 15020);
    }
}

// Without a STANDARD template in the folder the standard template item
// makes a row as New does: standard.vor is missing, which a box says, and
// the row is empty. Choosing another item of the menu first changes nothing
// of that.
TEST_F(ProjektFormTest, TheStandardItemWithoutAStandardTemplateIsNewAfterAnyItem)
{
    const QString vorlagen = tmp.filePath(QStringLiteral("vor"));
    ASSERT_TRUE(QDir().mkpath(vorlagen));
    QFile::remove(vorlagen + QStringLiteral("/pumpe.vor"));
    ASSERT_TRUE(QFile::copy(fixture("wasser_din_iec.pos"), vorlagen + QStringLiteral("/pumpe.vor")));
    TProjektForm::SetzeVorlagenordner([vorlagen] { return vorlagen; });
    struct Fall {
        const char* was;
        std::function<QAction*(TProjektForm&)> zuerst;
        const char* titel; // of the row the first item made
    };
    const Fall faelle[] = {
        {"a template", [](TProjektForm& p) { return p.PopupVorlage->actions().at(4); }, "pos4_pos"},
        {"a copy of the first row", [](TProjektForm& p) { return p.useFirst; }, "3_A"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TProjektForm& p = projekt();
        zweiZeilen(p);
        p.PopupVorlagePopup();
        ASSERT_EQ(p.PopupVorlage->actions().size(), 5);
        ASSERT_EQ(p.VorlageTag, -1);
        platform::ScriptedAnswerer boxen;
        // The boxes saying that standard.vor is missing.
        const auto fehlt = [&boxen] {
            return std::count_if(boxen.requests().begin(), boxen.requests().end(),
                                 [](const auto& r) { return r.helpContext == 15020; });
        };
        f.zuerst(p)->trigger();
        EXPECT_EQ(p.Satz().Dateiname, QLatin1String(f.titel));
        EXPECT_EQ(fehlt(), 0);
        p.leereDateiItem->trigger();
        EXPECT_EQ(fehlt(), 1);
        EXPECT_EQ(p.Satz().Dateiname, QStringLiteral("leere Datei"));
        EXPECT_EQ(p.Tabelle->Count(), 6);
        EXPECT_EQ(p.VorlageTag, -1);
    }
}

// A copy is made of its row's cells: a title that holds a quote or a TAB
// (stored in quotes) is prefixed whole, and every other cell stays in its
// column.
TEST_F(ProjektFormTest, ACopyPrefixesTheTitleWhateverItHolds)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    const QStringList titel{QStringLiteral("A"), QStringLiteral("\"Kessel\" 2"), QStringLiteral("a\tb"),
                            QStringLiteral("x\""), QString()};
    for (const QString& t : titel) {
        SCOPED_TRACE(t.toStdString());
        p.GotoNummer(2);
        p.Tabelle->AktuelleZeile().SetzeZelle(0, t);
        p.GotoNummer(2); // the title goes into its line
        const QStringList quelle = positions::SptZellenLesen(p.Tabelle->Zeilen().at(2));
        ASSERT_EQ(quelle.value(0), t);
        p.useFirstLastClick(1);
        const int n = p.Tabelle->Count() - 1;
        ASSERT_EQ(p.AktuellerIndex(), n);
        const QStringList kopie = positions::SptZellenLesen(p.Tabelle->Zeilen().at(n));
        const QString erwartet = QString::number(n - 1) + QLatin1Char('_') + t;
        EXPECT_EQ(kopie.value(0), erwartet);
        EXPECT_EQ(kopie.mid(1), quelle.mid(1));
        EXPECT_EQ(p.Satz().Dateiname, erwartet);
        EXPECT_EQ(p.Satz().MessNr, p.Tabelle->LeseWert(u"header\\tag_no"));
    }
}

// A project whose last row is deleted differs from its file: it stays
// unsaved, so closing asks, and saving writes the table without its rows.
TEST_F(ProjektFormTest, DeletingTheLastRowLeavesTheProjectUnsaved)
{
    TProjektForm& p = projekt();
    p.Satz().Unbenannt = false;
    zweiZeilen(p);
    p.GotoNummer(2);
    ASSERT_TRUE(p.NSpeichern());
    ASSERT_TRUE(p.IstGespeichert());
    for (int zeilen : {3, 2}) {
        platform::ScriptedAnswerer boxen({ModalResult::Yes});
        p.doDeleteClick();
        ASSERT_EQ(p.Tabelle->Count(), zeilen);
        EXPECT_FALSE(p.IstGespeichert());
    }
    EXPECT_FALSE(p.ZeigtPosition());
    {
        platform::ScriptedAnswerer boxen({ModalResult::Cancel});
        EXPECT_FALSE(p.close());
        EXPECT_EQ(boxen.count(), 1);
    }
    ASSERT_TRUE(p.NSpeichern());
    EXPECT_TRUE(p.IstGespeichert());
    EXPECT_EQ(lies(p.Projektdatei).count("\r\n"), 2);
}

// Characters the project file's code page cannot hold are named before the
// file is written, cell by cell (the row's title, the column, the text and
// what the file keeps of it), by Save and by Save As alike; the file then
// holds "?" for them.
TEST_F(ProjektFormTest, SavingNamesTheCellsThatLoseCharactersFirst)
{
    struct Fall {
        const char* was;
        bool unter;
    };
    for (const Fall& f : {Fall{"save", false}, Fall{"save as", true}}) {
        SCOPED_TRACE(f.was);
        TProjektForm& p = projekt();
        p.Projektdatei = tmp.filePath(QString::fromUtf8(f.was) + QStringLiteral(".spt"));
        p.Satz().Unbenannt = f.unter;
        zweiZeilen(p);
        p.GotoNummer(2);
        // Typed key by key, the Greek letter too.
        p.messedit->setFocus();
        p.messedit->selectAll();
        for (QChar c : QStringLiteral("T\u0394-1"))
            QTest::sendKeyEvent(QTest::Click, p.messedit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        p.posedit->setFocus();
        ASSERT_EQ(p.Satz().MessNr, QStringLiteral("T\u0394-1"));
        p.Satz().Kunde = QStringLiteral("Łódź");
        editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage&) {
            return std::optional<editors::SpeicherAntwort>(editors::SpeicherAntwort{p.Projektdatei, 1});
        });
        platform::ScriptedAnswerer boxen;
        int boxenBeimSchreiben = -1;
        TProjektForm::SetzeSchreiber([&](positions::TTabTabelle& t, const QString& datei) {
            boxenBeimSchreiben = boxen.count();
            return t.SpeichernInDatei(datei);
        });
        ASSERT_TRUE(p.NSpeichern());
        std::vector<platform::MessageRequest> warnungen;
        for (const auto& r : boxen.requests())
            if (r.kind == platform::MsgKind::Warning)
                warnungen.push_back(r);
        ASSERT_EQ(warnungen.size(), 1u);
        EXPECT_EQ(boxenBeimSchreiben, boxen.count()) << "named after the file was written";
        const QString& text = warnungen[0].text;
        for (const QString& zeile : {QStringLiteral("A: p_header\\customer: \"Łódź\" \u2192 \"?ód?\""),
                                     QStringLiteral("A: header\\tag_no: \"T\u0394-1\" \u2192 \"T?-1\"")})
            EXPECT_TRUE(text.split(u'\n').contains(zeile)) << text.toStdString();
        EXPECT_TRUE(lies(p.Projektdatei).contains("?\xf3" "d?")) << "the file keeps what the code page holds";
    }
}

// Rows read from files set the main window's status line as its own
// reading does: the bar at 0 (of 100 where a status text comes with it), a
// step per file imported, the panel shown while they are read; the window
// names each imported file while it reads it. The import's dialog has the
// open dialog's help.
TEST_F(ProjektFormTest, RowsFromFilesShowTheirProgressOnTheStatusLine)
{
    auto texte = testsupport::FixtureTextgruppen();
    texte.Status = [](int n) { return QStringLiteral("S%1").arg(n); };
    fields::SetzeTextgruppen(texte);
    const QString vorlagen = tmp.filePath(QStringLiteral("vor"));
    ASSERT_TRUE(QDir().mkpath(vorlagen));
    ASSERT_TRUE(QFile::copy(fixture("wasser_din_iec.pos"), vorlagen + QStringLiteral("/standard.vor")));
    TProjektForm::SetzeVorlagenordner([vorlagen] { return vorlagen; });
    const QString x = datei(QStringLiteral("x.pos"), lies(fixture("wasser_din_iec.pos")));
    const QString fehlt = tmp.filePath(QStringLiteral("fehlt.pos"));
    int hilfe = -1;
    // The program's open dialog comes back however the test ends.
    struct DialogZurueck {
        editors::OeffnenDialog vorher;
        ~DialogZurueck() { editors::SetzeOeffnenDialog(std::move(vorher)); }
    } zurueck{editors::SetzeOeffnenDialog([&](const editors::OeffnenAnfrage& a) {
        hilfe = a.hilfekontext;
        return std::optional<editors::OeffnenAntwort>(editors::OeffnenAntwort{{x, fehlt}, 1});
    })};
    TProjektForm& p = projekt();
    QStringList anzeige;
    TProjektForm::SetzeStatuszeile(
        {[&](int m) { anzeige << QStringLiteral("max %1").arg(m); },
         [&](int w) {
             anzeige << QStringLiteral("bar %1").arg(w)
                            + (w > 0 ? QLatin1Char(' ') + QFileInfo(p.Satz().Dateiname).fileName() : QString());
         },
         [&](const QString& t) { anzeige << QStringLiteral("text ") + t; },
         [&](bool sichtbar) { anzeige << QLatin1String(sichtbar ? "shown" : "hidden"); }});
    struct Fall {
        const char* was;
        std::function<void()> befehl;
        QStringList erwartet;
        const char* titel; // of the row shown afterwards
    };
    const Fall faelle[] = {
        {"import", [&] { p.ffnen1Click(); },
         {"max 100", "bar 0", "text S2S3", "shown", "bar 1 x.pos", "bar 2 fehlt.pos", "hidden"}, "x_POS"},
        {"new", [&] { p.Neu1Click(); }, {"max 100", "bar 0", "text S2S3", "shown", "hidden"}, "pos2_pos"},
        {"template",
         [&] {
             p.PopupVorlagePopup();
             p.VorlageClick(p.PopupVorlage->actions().last());
         },
         {"bar 0", "shown", "hidden"}, "pos4_pos"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        anzeige.clear();
        f.befehl();
        EXPECT_EQ(anzeige, f.erwartet);
        EXPECT_EQ(p.Satz().Dateiname, QLatin1String(f.titel));
    }
    EXPECT_EQ(hilfe, 1100);
}

} // namespace
