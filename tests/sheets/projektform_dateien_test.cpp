// The project window's position files offscreen: a row written out as the
// text of a position file and read back into a row, and the save dialog's
// filters that write the shown row or every row as position files.
#include "posdatei_support.h"

#include "sheets/projektform.h"

#include "platform/cp1252.h"
#include "positions/posdatei.h"
#include "positions/projekttabelle.h"
#include "support/projekttabelle_erzeugen.h"
#include "valves/ventilposition.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using platform::ModalResult;
using platform::MsgKind;
using sheets::TProjektForm;

namespace {

class ProjektDateienTest : public posdateitest::PosDateiTest {
protected:
    void SetUp() override
    {
        PosDateiTest::SetUp();
        auto texte = testsupport::FixtureTextgruppen();
        texte.Datei = [](int n) {
            switch (n) {
            case 1: return QStringLiteral("Save project as");
            case 8: return QStringLiteral("Position files (*.pos)|*.pos   ");
            case 11: return QStringLiteral("|All files (*.*)|*.*");
            case 12: return QStringLiteral("|Templates (*.vor)|*.vor");
            case 18: return QStringLiteral("|Position files format 2.5 (*.pos)|*.pos");
            default: return QString();
            }
        };
        fields::SetzeTextgruppen(texte);
        speicherVorher = editors::SetzeSpeicherDialog([this](const editors::SpeicherAnfrage& a) {
            anfrage = a;
            return antwort;
        });
    }
    void TearDown() override
    {
        for (TProjektForm* p : fenster) {
            p->Satz().Gespeichert = true;
            p->ProjektGespeichert = true;
            delete p;
        }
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
    // Rows A (tag "FV-101") and B (tag "TV 3"), A shown, the project unsaved.
    void zweiZeilen(TProjektForm& p)
    {
        zeileAusDatei(*p.Tabelle, fixture("wasser_din_iec.pos"), QStringLiteral("A"));
        zeileAusDatei(*p.Tabelle, fixture("dampf_kordan_schwester.pos"), QStringLiteral("B"));
        p.Tabelle->GeheZuZeile(1);
        p.GotoNummer(2);
        p.ProjektChange(); // as the import of the rows does
        ASSERT_TRUE(p.Panel1->isHidden()) << p.Panel1Text->text().toStdString();
    }
    void tippeMessNr(TProjektForm& p, const QString& text)
    {
        p.messedit->setFocus();
        p.messedit->selectAll();
        QTest::keyClicks(p.messedit, text);
        p.posedit->setFocus();
    }
    // Every file below `ordner`, relative to it, sorted.
    static QStringList dateienUnter(const QString& ordner)
    {
        QStringList liste;
        QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            liste << QDir(ordner).relativeFilePath(it.next());
        liste.sort();
        return liste;
    }

    editors::SpeicherAnfrage anfrage;
    std::optional<editors::SpeicherAntwort> antwort;
    std::vector<TProjektForm*> fenster;
    editors::SpeicherDialog speicherVorher;
};

TEST_F(ProjektDateienTest, RowTextHasEverySectionInItsOrderAndKeysInColumnOrder)
{
    TProjektForm& p = projekt();
    positions::TTabTabelle& t = *p.Tabelle;
    t.Zeilen().append(QStringLiteral("R"));
    t.GeheZuZeile(2);
    const struct {
        const char* spalte;
        const char* wert;
    } zellen[] = {
        {"valve_1\\b", "B"},       {"process\\a", "A"},        {"valve_1\\c", "C"},
        {"RevisionDate", "heute"}, {"\\x", "X"},               {"Extra\\k", "K=1"},
        {"VALVE_1\\d", "1\r\n2"},  {"extra\\[k", "[v]"},       {"header\\q", "q "},
    };
    for (const auto& z : zellen)
        t.SchreibeWert(QString::fromUtf8(z.spalte), QString::fromUtf8(z.wert));
    t.SchreibeWert(QStringLiteral("header\\") + QString(120, QLatin1Char('k')), QStringLiteral("L"));
    p.GotoNumA(2);
    // A column beyond the row's last cell.
    t.Kennungen().Anhaengen(QStringLiteral("pipe\\leer"));
    ASSERT_GT(t.Kennungen().Count(), t.AktuelleZeile().Count());

    const QString datei = tmp.filePath(QStringLiteral("zeile.pos"));
    ASSERT_EQ(p.DirektSpeichern(datei), QString());
    const QByteArray erwartet = "[program]\r\n[preferences]\r\n[header]\r\nq=q \r\n" + QByteArray(99, 'k')
                                + "=L\r\n[process]\r\na=A\r\n[medium]\r\n[flashing]\r\n"
                                  "[valve_1]\r\nb=B\r\nc=C\r\nd=1 2\r\n[valve_2]\r\nflange_form=\r\n[pipe]\r\nleer=\r\n"
                                  "[actuator]\r\nmanual=\r\n[results_1]\r\n[results_2]\r\n[results_3]\r\n"
                                  "[results_4]\r\n[p_header]\r\n[p_borders]\r\n[limits]\r\n[sdp_printout]\r\n"
                                  "[Extra]\r\nk=K=1\r\n[k=[v]\r\n";
    EXPECT_EQ(lies(datei).toStdString(), erwartet.toStdString());
}

TEST_F(ProjektDateienTest, RowTextTakesTheEditsAndReadsBackIntoAnotherRow)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    p.Tabelle->SchreibeWert(QStringLiteral("header\\[key"), QStringLiteral("v"));
    p.Tabelle->SchreibeWert(QStringLiteral("header\\zz"), QStringLiteral("w"));
    p.setpgespeichert(true);
    tippeMessNr(p, QStringLiteral("NEU"));
    ASSERT_FALSE(p.Satz().Gespeichert);

    const QString datei = tmp.filePath(QStringLiteral("zeile.pos"));
    ASSERT_EQ(p.DirektSpeichern(datei), QString());
    // The edit is in the row and the file; the project knows it changed.
    EXPECT_TRUE(p.Satz().Gespeichert);
    EXPECT_FALSE(p.IstGespeichert());
    EXPECT_EQ(p.Tabelle->LeseWert(u"header\\tag_no"), QStringLiteral("NEU"));
    EXPECT_TRUE(lies(datei).contains("\r\ntag_no=NEU\r\n"));

    // Into a row of another table: the same cells under every "section\key".
    positions::TTabTabelle andere;
    andere.Zeilen().append(QStringLiteral("alt"));
    andere.GeheZuZeile(2);
    const int zeilenVorher = p.Tabelle->Count();
    ASSERT_EQ(p.DirektLaden(datei, QStringLiteral("speci"), andere.AktuelleZeile()), QString());
    EXPECT_EQ(p.Tabelle->Count(), zeilenVorher);
    EXPECT_EQ(andere.Count(), 3);
    EXPECT_EQ(andere.LeseWert(u"!Titel"), QStringLiteral("alt"));
    const QStringList& kennungen = p.Tabelle->Kennungen().Zellen();
    int werte = 0;
    for (int i = 0; i < kennungen.size(); ++i) {
        const QString& k = kennungen[i];
        if (k.indexOf(QLatin1Char('\\')) < 1)
            continue;
        const QString wert = p.Tabelle->AktuelleZeile().Zelle(i);
        werte += !wert.isEmpty();
        EXPECT_EQ(andere.LeseWert(k), wert) << k.toStdString();
    }
    EXPECT_GT(werte, 50);
    EXPECT_EQ(andere.LeseWert(u"header\\[key"), QStringLiteral("v"));
    EXPECT_EQ(andere.LeseWert(u"header\\zz"), QStringLiteral("w"));
}

TEST_F(ProjektDateienTest, FailuresLeaveNoFileAndNoCell)
{
    TProjektForm& p = projekt();
    zweiZeilen(p);
    const QString sperre = datei(QStringLiteral("sperre"), "a file, not a folder");
    const QString ziel = sperre + QStringLiteral("/zeile.pos");
    EXPECT_FALSE(p.DirektSpeichern(ziel).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("sperre")});

    const QString zeileVorher = p.Tabelle->AktuelleZeile().ZeilenText();
    const QString fehler = p.DirektLaden(tmp.filePath(QStringLiteral("fehlt.pos")), QString(), p.Tabelle->AktuelleZeile());
    EXPECT_TRUE(fehler.endsWith(QStringLiteral("fehlt.pos"))) << fehler.toStdString();
    EXPECT_EQ(p.Tabelle->AktuelleZeile().ZeilenText(), zeileVorher);
}

TEST_F(ProjektDateienTest, SaveAsFiltersWriteTheShownRowOrEveryRow)
{
    struct Fall {
        const char* was;
        int filter;
        const char* name;         // chosen, below the case's folder
        const char* version;      // of the shown row; null: as read
        bool hpaGauge;            // inlet pressure in a unit format 2.5 lacks
        QStringList dateien;      // afterwards, below the case's folder
        const char* format;       // fileformat_version of the first file
        int hilfe;                // of the one box shown; -1: none
        MsgKind art;
        bool projektGespeichert;  // the answer, and the "#" file gone
    };
    const QString rohr = QStringLiteral("rohr"); // a file where a folder is needed
    const Fall faelle[] = {
        {"position file", 2, "x.abc", nullptr, false, {"x.pos"}, "3.5", -1, MsgKind::Information, false},
        {"format 2.5 row", 2, "x", "2.5", false, {"x.pos"}, "2.5", -1, MsgKind::Information, false},
        {"refused by 2.5", 2, "x", "2.5", true, {}, nullptr, 15030, MsgKind::Error, false},
        {"template", 3, "x.pos", nullptr, false, {"x.vor"}, "3.5", -1, MsgKind::Information, false},
        {"by name", 4, "x.txt", nullptr, false, {"x.txt"}, "3.5", -1, MsgKind::Information, false},
        {"other version", 5, "y", "2.0", false, {"y"}, "3.5", 15015, MsgKind::Confirmation, false},
        {"every row", 6, "P.lnk", nullptr, false, {"P/FV-101.pos", "P/TV 3.pos"}, "3.5", -1,
         MsgKind::Information, false},
        {"write fails", 2, "rohr/x", nullptr, false, {"rohr"}, nullptr, 0, MsgKind::Error, false},
        {"project", 1, "neu.pos", nullptr, false, {"neu.spt"}, nullptr, -1, MsgKind::Information, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString ordner = tmp.filePath(QString::fromUtf8(f.was));
        ASSERT_TRUE(QDir().mkpath(ordner));
        if (QByteArray(f.name).startsWith("rohr"))
            datei(QString::fromUtf8(f.was) + u'/' + rohr, "x");
        TProjektForm& p = projekt();
        zweiZeilen(p);
        p.Sicherungsdatei = tmp.filePath(QStringLiteral("Projekt#.spt"));
        QFile::remove(p.Sicherungsdatei);
        if (f.version)
            p.Satz().Dateiversion = QString::fromUtf8(f.version);
        if (f.hpaGauge)
            p.Satz().p1_ui = 1;
        antwort = editors::SpeicherAntwort{ordner + u'/' + QString::fromUtf8(f.name), f.filter};

        std::vector<platform::MessageRequest> gezeigt;
        {
            platform::ScriptedAnswerer boxen;
            EXPECT_EQ(p.ProjektSaveTo(p.Projektdatei), f.projektGespeichert);
            // Reading rows without the reference data shows boxes of its
            // own; the save's name the file or have a help page.
            for (const auto& r : boxen.requests())
                if (r.text.contains(ordner) || r.helpContext == 15015 || r.helpContext == 15030)
                    gezeigt.push_back(r);
        }
        EXPECT_EQ(dateienUnter(ordner), f.dateien);
        if (f.format) {
            const QString erste = QDir(ordner).filePath(f.dateien.constFirst());
            platform::IniFile ini;
            ini.SetText(platform::fromCp1252(lies(erste)));
            EXPECT_EQ(ini.ReadString(QStringLiteral("program"), QStringLiteral("fileformat_version"), QString()),
                      QLatin1String(f.format));
            // The position reader takes it, with the row's tag.
            valves::TVentilPosition gelesen;
            const positions::LadeErgebnis e = positions::PositionDateiLaden(gelesen, erste);
            EXPECT_TRUE(e.geladen) << e.meldung.toStdString();
            EXPECT_EQ(gelesen.MessNr, f.filter == 6 ? QStringLiteral("FV-101") : p.Satz().MessNr);
        }
        // Only a save of the project itself is one; the others first put
        // the rows into the autosave file.
        EXPECT_EQ(QFileInfo::exists(tmp.filePath(QStringLiteral("Projekt#.spt"))), !f.projektGespeichert);
        EXPECT_EQ(p.ProjektGespeichert, f.projektGespeichert);
        if (f.hilfe < 0) {
            EXPECT_TRUE(gezeigt.empty()) << gezeigt.front().text.toStdString();
        } else {
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_EQ(gezeigt[0].helpContext, f.hilfe);
            EXPECT_EQ(gezeigt[0].kind, f.art);
            if (f.hilfe == 0) {
                EXPECT_TRUE(gezeigt[0].text.contains(QStringLiteral("x.pos"))) << gezeigt[0].text.toStdString();
            }
        }
    }

    // What the dialog was offered.
    EXPECT_EQ(anfrage.titel, QStringLiteral("Save project as"));
    EXPECT_EQ(anfrage.filter, (QStringList{QStringLiteral("T1028 (*.spt)"), QStringLiteral("Position files (*.pos)"),
                                           QStringLiteral("Templates (*.vor)"),
                                           QStringLiteral("Position files format 2.5 (*.pos)"),
                                           QStringLiteral("All files (*.*)"), QStringLiteral("T1213 (*)")}));
    EXPECT_EQ(anfrage.indizes, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(anfrage.hilfekontext, 741200);
}

// Save As over an existing file asks first, as the position window does: No
// writes nothing (not the autosave, not the row); Yes replaces the file.
// The folder of every row replaces nothing (an existing one gets a "~"), so
// it asks nothing.
TEST_F(ProjektDateienTest, SaveAsAsksBeforeReplacingAFile)
{
    struct Fall {
        const char* was;
        int filter;
        const char* name;      // chosen; the file (a folder when it ends in "/") exists
        const char* datei;     // what the choice writes
        ModalResult antwort;   // to the question, if one comes
        bool frage;
        bool geschrieben;      // the file written
    };
    const Fall faelle[] = {
        {"project, No", 1, "p.spt", "p.spt", ModalResult::No, true, false},
        {"project, Yes", 1, "p.spt", "p.spt", ModalResult::Yes, true, true},
        {"project named without extension", 1, "p", "p.spt", ModalResult::No, true, false},
        {"position file, No", 2, "p.pos", "p.pos", ModalResult::No, true, false},
        {"position file, Yes", 2, "p.pos", "p.pos", ModalResult::Yes, true, true},
        {"template, No", 3, "p.vor", "p.vor", ModalResult::No, true, false},
        {"by name, No", 4, "p.txt", "p.txt", ModalResult::No, true, false},
        {"every row, folder exists", 6, "P/", "P~/FV-9.pos", ModalResult::No, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString ordner = tmp.filePath(QString::fromUtf8(f.was));
        ASSERT_TRUE(QDir().mkpath(ordner));
        const QString name = QString::fromUtf8(f.name);
        const QString vorhanden = QDir(ordner).filePath(name.endsWith(u'/') ? name.chopped(1) : QString(f.datei));
        if (name.endsWith(u'/'))
            ASSERT_TRUE(QDir().mkpath(vorhanden));
        else
            datei(QDir(tmp.path()).relativeFilePath(vorhanden), "alt");
        const QString ziel = QDir(ordner).filePath(QString::fromUtf8(f.datei));
        TProjektForm& p = projekt();
        zweiZeilen(p);
        p.Sicherungsdatei = tmp.filePath(QStringLiteral("Projekt#.spt"));
        QFile::remove(p.Sicherungsdatei);
        tippeMessNr(p, QStringLiteral("FV-9"));
        antwort = editors::SpeicherAntwort{QDir(ordner).filePath(name.endsWith(u'/') ? name.chopped(1) : name),
                                           f.filter};
        platform::ScriptedAnswerer boxen({f.antwort});
        p.ProjektSaveTo(p.Projektdatei);
        std::vector<platform::MessageRequest> fragen;
        for (const auto& r : boxen.requests())
            if (r.helpContext == 741200)
                fragen.push_back(r);
        ASSERT_EQ(fragen.size(), f.frage ? 1u : 0u);
        if (f.frage) {
            EXPECT_EQ(fragen[0].kind, MsgKind::Confirmation);
            EXPECT_EQ(fragen[0].buttons, unsigned(platform::mbYesNo));
            EXPECT_TRUE(fragen[0].text.contains(ziel)) << fragen[0].text.toStdString();
        }
        EXPECT_EQ(lies(ziel) != "alt", f.geschrieben) << lies(ziel).left(40).toStdString();
        if (!f.geschrieben) {
            // Nothing of the answer No went anywhere.
            EXPECT_FALSE(QFileInfo::exists(p.Sicherungsdatei));
            EXPECT_FALSE(p.Satz().Gespeichert);
            EXPECT_FALSE(p.ProjektGespeichert);
        }
    }
}

namespace {
QStringList& exportierteDateien()
{
    static QStringList namen;
    return namen;
}
void exportierteDateiMerken(positions::Position& position)
{
    exportierteDateien() << position.Dateiname;
}
} // namespace

// Every row as a position file in a folder: the exports after saving run
// on each row's record under its file's name (the exports go by that
// name); what a file could not hold of its row is named in one warning; a
// row that format 2.5 refuses ends the run with the refusal and its help; a
// row of a version that is neither 3.5 nor 2.5 gets the note a single row's
// save shows.
TEST_F(ProjektDateienTest, EveryRowAsAFileExportsItAndSaysWhatItCouldNotWrite)
{
    // The program's exports come back however the test ends.
    struct ExporteZurueck {
        std::vector<positions::ExportFunktion> vorher = positions::ExporteNachSpeichern();
        ~ExporteZurueck() { positions::ExporteNachSpeichern() = vorher; }
    } zurueck;
    positions::ExporteNachSpeichern() = {exportierteDateiMerken};
    struct Fall {
        const char* was;
        std::vector<std::pair<const char*, const char*>> zeileB; // cells of row B
        QStringList dateien;
        int hilfe;     // of the one box; -1: none
        MsgKind art;
        const char* text; // in the box
    };
    const Fall faelle[] = {
        {"customer beyond the code page", {{"p_header\\customer", "Łódź"}}, {"FV-101.pos", "TV 3.pos"}, 0,
         MsgKind::Warning, "TV 3.pos: p_header\\customer"},
        {"a format 2.5 row with a pressure unit it lacks",
         {{"program\\fileformat_version", "2.5"}, {"program\\program_version", "3.06"}, {"process\\p1_ui", "1"}},
         {"FV-101.pos"}, 15030, MsgKind::Error, ""},
        {"a row of another version, written as 3.5 after the note",
         {{"program\\fileformat_version", "2.0-2.4"}}, {"FV-101.pos", "TV 3.pos"}, 15015, MsgKind::Confirmation,
         "M483 "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TProjektForm& p = projekt();
        zweiZeilen(p);
        positions::TTabTabelle& t = *p.Tabelle;
        t.GeheZuZeile(3);
        for (const auto& [key, wert] : f.zeileB)
            t.SchreibeWert(QString::fromUtf8(key), QString::fromUtf8(wert));
        t.GeheZuZeile(2);
        const QString ordner = tmp.filePath(QString::fromUtf8(f.was));
        exportierteDateien().clear();
        platform::ScriptedAnswerer boxen;
        p.SaveProjektAlt(ordner);
        QStringList dateien;
        for (const QString& d : f.dateien)
            dateien << QDir(ordner).filePath(d);
        EXPECT_EQ(dateienUnter(ordner), f.dateien);
        EXPECT_EQ(exportierteDateien(), dateien);
        // (Reading rows without the reference data shows error boxes of
        // its own: the save's box is the one with its help, or the warning.)
        std::vector<platform::MessageRequest> gezeigt;
        for (const auto& r : boxen.requests())
            if (f.hilfe > 0 ? r.helpContext == f.hilfe : r.kind == MsgKind::Warning)
                gezeigt.push_back(r);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0].kind, f.art);
        EXPECT_EQ(gezeigt[0].helpContext, f.hilfe);
        EXPECT_TRUE(gezeigt[0].text.contains(QString::fromUtf8(f.text))) << gezeigt[0].text.toStdString();
        if (f.hilfe > 0) {
            EXPECT_EQ(gezeigt[0].buttons, unsigned(platform::mbOK | platform::mbHelp));
        }
    }
}

} // namespace
