// Printing every position file of the search folder, over a stand-in of the
// main window's hooks: which files print (and with which dialog), which are
// listed as stale or unread, and that no position window is made for them
// (the stale list's printed document is tested in tests/printing).
#include "shell/diagramme.h"
#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "sheets/druck_ordner.h"
#include "printing/projektdruckinfo_widgets.h"
#include "posdatei_support.h"
#include "support/druckinfo.h"
#include "support/pdf_wahl.h"
#include "support/pdftext.h"
#include "support/referenzdatenbank.h"

#include "fields/codelisten.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

using namespace posdateitest;
using platform::ModalResult;
using sheets::TForm1;
using printing::TProjektDruckInfo;

namespace {

class OrdnerDruckTest : public PosDateiTest {
protected:
    // The records' valves are built as the program builds them: their
    // design comes from the reference database.
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    }
    static void TearDownTestSuite() { platform::SetSettingsStoreFolder(QString()); }

    void SetUp() override
    {
        PosDateiTest::SetUp();
        fields::Textgruppen g = fields::Texte();
        g.DruckDialog = [](int n) { return QStringLiteral("DD%1").arg(n); };
        g.Status = [](int n) { return QStringLiteral("S%1").arg(n); };
        g.Meldung = [](int n) { return QStringLiteral("M%1").arg(n); };
        g.OK = QStringLiteral("OK");
        g.Hilfe = QStringLiteral("Hilfe");
        fields::SetzeTextgruppen(g);
        printing::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
        ordner = tmp.filePath(QStringLiteral("suche"));
        QDir().mkpath(ordner);

        sheets::OrdnerDruckHaken h;
        h.Suchverzeichnis = [this] { return ordner; };
        h.Titel = [] { return QStringLiteral("Haupt"); };
        h.FortschrittMaximum = [this](int m) { maximum = m; };
        h.Fortschritt = [this](int w) { fortschritt << w; };
        h.Statustext = [this](const QString& t) { status = t; };
        h.PositionsBefehleFreigeben = [this] { ++freigaben; };
        h.Drucken = [this](positions::Position& satz, bool direct) {
            // The record printed knows its file; the window in front stays
            // the user's.
            EXPECT_EQ(fields::AktivePosition(), &form->Satz());
            EXPECT_EQ(satz.Dateiname, QDir(ordner).filePath(satz.PosNr));
            gedruckt.emplace_back(satz.PosNr, direct);
            return true;
        };
        sheets::SetzeOrdnerDruckHaken(std::move(h));
    }
    void TearDown() override
    {
        sheets::SetzeOrdnerDruckHaken({});
        printing::SetzeDruckDatum({});
        PosDateiTest::TearDown();
    }

    // A position file in the search folder, its results current or stale.
    void Position(const char* name, bool aktuell)
    {
        form->Satz().PosNr = QString::fromLatin1(name);
        form->Satz().Zustand = 0;
        form->Satz().Katalog = QStringLiteral("Frei");
        if (!form->Satz().Ventil)
            BaueVentil(form->Satz());
        if (aktuell) {
            form->Satz().MarkValveResultsCurrent();
            form->Satz().MarkActuatorResultsCurrent();
        } else
            form->Satz().MarkResultsOutdated();
        ASSERT_TRUE(positions::PositionDateiSpeichern(form->Satz(), QDir(ordner).filePath(QLatin1String(name))).isEmpty());
        form->Satz().MarkResultsOutdated(); // the user's own window is stale: never printed
    }
    // The folder print through the real print dialog and printer, each PDF
    // printer writing the file the dialog names; `antwort` answers the
    // dialog (false: Escape). `systemDrucker`: the program's own printers,
    // none chosen yet, in place of PDF printers. The messages of the run.
    std::vector<platform::MessageRequest> PdfLauf(std::function<bool(printing::Tdruckendialog&)> antwort,
                                                  bool systemDrucker = false)
    {
        auto alt = printing::SetzeDruckerFabrik(
            systemDrucker ? printing::DruckerFabrik()
                          : [](const printing::DruckerWahl&, const QString& datei) -> std::unique_ptr<QPagedPaintDevice> {
                                auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
                                p->setOutputFormat(QPrinter::PdfFormat);
                                p->setOutputFileName(datei);
                                return p;
                            });
        auto antwortVorher = printing::Tdruckendialog::SetzeAntwort(std::move(antwort));
        sheets::OrdnerDruckHaken h = sheets::OrdnerDruck();
        h.Drucken = nullptr;
        sheets::SetzeOrdnerDruckHaken(std::move(h));
        printing::Druckerwahl().Pdf = !systemDrucker;
        platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
        Lauf();
        printing::Tdruckendialog::SetzeAntwort(std::move(antwortVorher));
        printing::SetzeDruckerFabrik(std::move(alt));
        printing::Druckerwahl() = {};
        printing::Druckauswahl() = {}; // the sheets an answer ticked
        return ja.requests();
    }
    // Runs the folder print; the stale list (when shown) is read and closed.
    void Lauf()
    {
        const auto liste = testsupport::DruckInfoBestaetigen([&](TProjektDruckInfo& d) {
            titel = d.windowTitle();
            gelistet = testsupport::DruckInfoListe(d);
        });
        sheets::OrdnerPositionenDrucken();
    }

    QString ordner;
    QStringList gelistet;
    QString titel, status;
    std::vector<std::pair<QString, bool>> gedruckt;
    int maximum = 0, freigaben = 0;
    QList<int> fortschritt;
};

TEST_F(OrdnerDruckTest, CurrentFilesPrintStaleOnesAreListed)
{
    Position("c.pos", true);
    Position("B.pos", false);
    Position("a.pos", true);
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();

    // (The loads answer questions of their own after the first.)
    ASSERT_GE(ja.count(), 1);
    EXPECT_EQ(ja.requests()[0].text, QStringLiteral("(") + ordner + QStringLiteral(")\nDD34DD353 DD36DD37DD38DD39DD40DD41DD42"));
    EXPECT_EQ(ja.requests()[0].helpContext, 15040);
    // The dialog with the first print only, in the names' order.
    ASSERT_EQ(gedruckt.size(), 2u);
    EXPECT_EQ(gedruckt[0], std::make_pair(QStringLiteral("a.pos"), false));
    EXPECT_EQ(gedruckt[1], std::make_pair(QStringLiteral("c.pos"), true));
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("B.pos")});
    EXPECT_EQ(titel, QStringLiteral("DD23DD24"));
    // The user's position is active again.
    EXPECT_EQ(fields::AktivePosition(), &form->Satz());
    EXPECT_EQ(maximum, 300);
    EXPECT_EQ(fortschritt, (QList<int>{100, 200, 300, 0}));
    EXPECT_EQ(status, QStringLiteral("S2S3"));
    EXPECT_EQ(freigaben, 1);
}

TEST_F(OrdnerDruckTest, AStaleFirstFileLeavesTheDialogToTheFirstPrinted)
{
    Position("a.pos", false);
    Position("b.pos", true);
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt[0], std::make_pair(QStringLiteral("b.pos"), false));
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("a.pos")});
}

// A file that does not read is reported as opening it in batch use reports
// it, is listed with the stale ones, and the files after it still print.
TEST_F(OrdnerDruckTest, AFileThatDoesNotReadIsReportedAndListed)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int hilfe;
    };
    const Fall faelle[] = {
        {"no position file", QByteArray("\x00\xff\x01 kein Text\r\n", 15), 13050},
        {"version without a reader", QByteArray("[program]\r\nfileformat_version=9.9\r\n"), 15030},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gedruckt.clear();
        gelistet.clear();
        Position("a.pos", true);
        Position("c.pos", true);
        QFile b(QDir(ordner).filePath(QStringLiteral("b.pos")));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write(f.inhalt);
        b.close();
        platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
        Lauf();
        ASSERT_EQ(gedruckt.size(), 2u);
        EXPECT_EQ(gedruckt[0], std::make_pair(QStringLiteral("a.pos"), false));
        EXPECT_EQ(gedruckt[1], std::make_pair(QStringLiteral("c.pos"), true));
        EXPECT_EQ(gelistet, QStringList{QStringLiteral("b.pos")});
        int fehler = 0;
        for (const auto& r : ja.requests())
            if (r.kind == platform::MsgKind::Error) {
                ++fehler;
                EXPECT_EQ(r.helpContext, f.hilfe) << r.text.toStdString();
            }
        EXPECT_EQ(fehler, 1);
        EXPECT_EQ(fields::AktivePosition(), &form->Satz());
    }
}

// No window is made, so the five-window limit of opening files no longer
// stops the print; the open windows are neither printed nor closed.
TEST_F(OrdnerDruckTest, FiveOpenWindowsNeitherStopItNorArePrinted)
{
    Position("a.pos", true);
    Position("b.pos", true);
    std::vector<std::unique_ptr<Fenster>> offen;
    for (int i = 0; i < 4; ++i) {
        offen.emplace_back(neu());
        offen.back()->Satz().MarkValveResultsCurrent();
        offen.back()->Satz().MarkActuatorResultsCurrent();
    }
    fields::SetzeAktivePosition(&form->Satz());
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();
    ASSERT_EQ(gedruckt.size(), 2u);
    EXPECT_EQ(gedruckt[0].first, QStringLiteral("a.pos"));
    EXPECT_EQ(gedruckt[1].first, QStringLiteral("b.pos"));
    for (const auto& f : offen)
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(fields::AktivePosition(), &form->Satz());
    EXPECT_EQ(freigaben, 1);
}

TEST_F(OrdnerDruckTest, EmptyFolderOrNoToTheQuestionLoadsNothing)
{
    {
        platform::ScriptedAnswerer antwort{{}, ModalResult::OK};
        QFile(QDir(ordner).filePath(QStringLiteral("notiz.txt"))).open(QIODevice::WriteOnly);
        Lauf();
        ASSERT_EQ(antwort.count(), 1);
        EXPECT_EQ(antwort.requests()[0].text, QStringLiteral("DD30DD31DD32DD33"));
        EXPECT_EQ(antwort.requests()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(antwort.requests()[0].helpContext, 15045);
    }
    Position("a.pos", true);
    platform::ScriptedAnswerer nein{{ModalResult::No}, ModalResult::OK};
    Lauf();
    EXPECT_EQ(nein.count(), 1);
    EXPECT_TRUE(gedruckt.empty());
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(freigaben, 0);
}

// Without a print hook each record goes through the print command: the
// first into the file its dialog chose, the rest beside their position
// files, every job named after the main window and the file.
TEST_F(OrdnerDruckTest, TheRecordsPrintThroughThePrintCommandNamedAfterTheMainWindow)
{
    Position("a.pos", true);
    Position("b.pos", true);
    const QString gewaehlt = tmp.filePath(QStringLiteral("gewaehlt.pdf"));
    int dialoge = 0;
    PdfLauf([&](printing::Tdruckendialog& d) {
        ++dialoge;
        testsupport::PdfWaehlen(d, gewaehlt);
        return true;
    });

    EXPECT_EQ(dialoge, 1);
    // Qt writes the title as UTF-16 big-endian text.
    auto utf16 = [](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return b;
    };
    // One PDF, titled after the first position printed into it.
    QFile f(gewaehlt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // (PDF strings escape the parentheses between the two.)
    EXPECT_TRUE(inhalt.contains(utf16(QStringLiteral("Haupt"))));
    EXPECT_TRUE(inhalt.contains(utf16(QStringLiteral("a.pos"))));
    EXPECT_EQ(fields::AktivePosition(), &form->Satz());
}

// The dialog's choice holds for every position of the folder: a PDF file
// chosen there gets all their sheets, in the folder's order, and no
// position writes a PDF of its own beside its file.
TEST_F(OrdnerDruckTest, EveryPositionGoesIntoThePdfChosen)
{
    for (const char* name : {"c.pos", "a.pos", "b.pos"})
        Position(name, true);
    const QString gewaehlt = tmp.filePath(QStringLiteral("ordner.pdf"));
    PdfLauf([&](printing::Tdruckendialog& d) {
        d.kordanzusatzblatt->setChecked(true); // two sheets a position
        testsupport::PdfWaehlen(d, gewaehlt);
        return true;
    });

    const QStringList seiten = testsupport::PdfSeiten(gewaehlt);
    ASSERT_EQ(seiten.size(), 6);
    const char* folge[] = {"a.pos", "a.pos", "b.pos", "b.pos", "c.pos", "c.pos"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(seiten[i].contains(QLatin1String(folge[i]))) << i << ": " << seiten[i].left(300).toStdString();
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QLatin1String(name)))) << name;
    EXPECT_TRUE(gelistet.isEmpty());
}

// Escape in the print dialog leaves that position out (neither printed nor
// listed as stale, no error); the dialog is not asked again, and the others
// print on the printer the dialog would have opened on, into the one run the
// next position opens. With no printer installed and none chosen that is
// the PDF beside that position's file, as the dialog offered.
TEST_F(OrdnerDruckTest, ACancelledPrintDialogLeavesOnlyItsPositionOutAndTheRestPrintUnasked)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed: the print would go to it";
    Position("a.pos", true);
    Position("b.pos", true);
    Position("c.pos", true);
    int dialoge = 0;
    const std::vector<platform::MessageRequest> meldungen = PdfLauf(
        [&](printing::Tdruckendialog&) {
            ++dialoge;
            return false; // Escape
        },
        true);

    EXPECT_EQ(dialoge, 1);
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("a.pdf"))));
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("c.pdf"))));
    const QStringList seiten = testsupport::PdfSeiten(QDir(ordner).filePath(QStringLiteral("b.pdf")));
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[0].contains(QLatin1String("b.pos"))) << seiten[0].left(300).toStdString();
    EXPECT_TRUE(seiten[1].contains(QLatin1String("c.pos"))) << seiten[1].left(300).toStdString();
    for (const QString& seite : seiten)
        EXPECT_FALSE(seite.contains(QLatin1String("a.pos")));
    EXPECT_TRUE(gelistet.isEmpty());
    for (const auto& r : meldungen)
        EXPECT_NE(r.kind, platform::MsgKind::Error) << r.text.toStdString();
    EXPECT_EQ(status, QStringLiteral("S2S3"));
    EXPECT_EQ(freigaben, 1);
}

// Counts the windows of two kinds that come to life: each is built from
// child widgets, and every child announces itself to its parent.
class Fensterzaehler : public QObject {
public:
    Fensterzaehler() { qApp->installEventFilter(this); }
    ~Fensterzaehler() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded) {
            if (qobject_cast<shell::TDiagramme*>(o))
                diagramme.insert(o);
            if (qobject_cast<TForm1*>(o))
                positionen.insert(o);
        }
        return false;
    }
    QSet<QObject*> diagramme, positionen;
};

TEST_F(OrdnerDruckTest, DiagramSheetsOfEveryFileWithoutTheDiagramsWindow)
{
    fields::Textgruppen g = fields::Texte();
    g.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
    fields::SetzeTextgruppen(g);
    // The valve's sheet stores its codes once the valve is built (building
    // it starts empty).
    BaueVentil(form->Satz());
    form->Satz().Dateidaten.kvs_v = QStringLiteral("40");
    form->Satz().Dateidaten.charact_v = QStringLiteral("lin");
    Position("a.pos", true);
    Position("b.pos", true);
    QTemporaryDir pdfs;
    auto alt = printing::SetzeDruckerFabrik([](const printing::DruckerWahl&, const QString& datei) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(datei);
        return p;
    });
    // The position windows alive anywhere in the application.
    auto positionsfenster = [] {
        QSet<QObject*> da;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<TForm1*>(w))
                da.insert(w);
        return da;
    };
    // Windows other tests of the program left alive may be among them;
    // what counts is that the print adds none.
    const QSet<QObject*> vorher = positionsfenster();
    ASSERT_TRUE(vorher.contains(form));
    QList<QSet<QObject*>> beimDrucken;
    sheets::OrdnerDruckHaken h = sheets::OrdnerDruck();
    h.Drucken = [&](positions::Position& satz, bool) {
        beimDrucken << positionsfenster();
        printing::DruckAuswahl a;
        a.Kordanberchnungsblatt = false;
        a.KordangrafikBlatt = true;
        printing::DruckerWahl w;
        w.Pdf = true;
        printing::DruckePosition(satz, a, w, satz.PosNr, pdfs.filePath(satz.PosNr + ".pdf"));
        return true;
    };
    sheets::SetzeOrdnerDruckHaken(std::move(h));
    Fensterzaehler zaehler;
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();
    printing::SetzeDruckerFabrik(std::move(alt));

    EXPECT_TRUE(zaehler.diagramme.isEmpty());
    // Neither the reads nor the sheets make a position window.
    EXPECT_TRUE((zaehler.positionen - vorher).isEmpty());
    EXPECT_EQ(beimDrucken, (QList<QSet<QObject*>>{vorher, vorher}));
    EXPECT_EQ(positionsfenster(), vorher);
    for (const char* name : {"a.pos", "b.pos"}) {
        SCOPED_TRACE(name);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdfs.filePath(QLatin1String(name) + ".pdf"), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("L1086"))) << text.toStdString(); // the travel axis
    }
}

} // namespace
