// Printing a project's rows: each row read into a record of its own and
// printed into one PDF, the questions about stale results answered once
// for the rows after, no position window made; and the print dialog's
// margins and header data going into every row.
#include "posdatei_support.h"
#include "support/werkzeug.h"
#include "support/referenzdatenbank.h"

#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "printing/projektdruck.h"
#include "printing/projektdruck_widgets.h"
#include "sheets/projektform.h"

#include "fields/codelisten.h"
#include "fields/textgruppen.h"
#include "platform/cp1252.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "valves/ventilposition.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPrintDialog>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::ModalResult;

namespace {

// What poppler's `tool` prints (empty when it did not run).
QString poppler(const QString& tool, const QStringList& argumente)
{
    QProcess p;
    p.start(tool, argumente);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the questions about stale results from a script (then No) and
// records them and the refusals of the extra sheet; any other box gets OK.
class Druckfragen {
public:
    explicit Druckfragen(std::deque<ModalResult> script) : script_(std::move(script))
    {
        vorher_ = platform::setMessageAnswerer([this](const platform::MessageRequest& r) {
            if (!r.text.startsWith(QLatin1String("M220")) && !r.text.startsWith(QLatin1String("M394"))
                && !r.text.startsWith(QLatin1String("M275")))
                return ModalResult::OK;
            texte << r.text;
            knoepfe << r.buttons;
            if (r.text.startsWith(QLatin1String("M275")))
                return ModalResult::OK;
            if (script_.empty())
                return ModalResult::No;
            const ModalResult a = script_.front();
            script_.pop_front();
            return a;
        });
    }
    ~Druckfragen() { platform::setMessageAnswerer(std::move(vorher_)); }
    QStringList texte;
    QList<unsigned> knoepfe;

private:
    std::deque<ModalResult> script_;
    platform::MessageAnswerer vorher_;
};

class ProjektDruck : public posdateitest::PosDateiTest {
protected:
    // The rows' valves are built as the program builds them: their design
    // (whether they have an actuator to ask about) comes from the
    // reference database.
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    }
    static void TearDownTestSuite() { platform::SetSettingsStoreFolder(QString()); }

    void SetUp() override
    {
        PosDateiTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            TARVIK_WERKZEUG_FEHLT("pdfinfo (poppler-utils) is missing");
        fields::Textgruppen t = fields::Texte();
        t.Meldung = [](int n) { return QStringLiteral("M%1").arg(n); };
        t.Druck = [](int n) { return QStringLiteral("D%1").arg(n); };
        t.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
        fields::SetzeTextgruppen(t);
        // The reference messages as the print group gives them.
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, t.Meldung,
                                   [] { return QStringLiteral("de"); });
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};
        printing::Druckerwahl().Pdf = true;
        fabrikVorher = printing::SetzeDruckerFabrik([](const printing::DruckerWahl&, const QString& pdfDatei) {
            auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setOutputFileName(pdfDatei);
            return p;
        });
        // Every row's record, and what the test sees while it is printed.
        hakenVorher = printing::SetzeProjektZeilenHaken([this](int zeile, const valves::TVentilPosition& satz) {
            gedruckt << zeile;
            // The window in front stays what it was: a row is no window.
            EXPECT_EQ(fields::AktivePosition(), aktivVorher) << "row " << zeile << " was made the active position";
            EXPECT_EQ(dynamic_cast<const QWidget*>(&satz), nullptr);
            EXPECT_EQ(fenster(), fensterVorher) << "a position window was made for row " << zeile;
            if (beiZeile)
                beiZeile(satz);
        });
        fensterVorher = fenster();
        aktivVorher = fields::AktivePosition();
    }
    void TearDown() override
    {
        printing::SetzeDruckerFabrik(std::move(fabrikVorher));
        printing::SetzeProjektZeilenHaken(std::move(hakenVorher));
        printing::Tdruckendialog::SetzeAntwort({});
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};
        PosDateiTest::TearDown();
    }

    // The position windows there are.
    static int fenster()
    {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += qobject_cast<sheets::TForm1*>(w) != nullptr;
        return n;
    }

    // A row as the import makes it from the position fixture, with its tag
    // and its results current or stale; `ohne` names a key left out.
    static void zeile(positions::TTabTabelle& t, const QString& tag, bool aktuell, const QString& ohne = {},
                      bool antriebAktuell = true)
    {
        QFile f(fixture("wasser_din_iec.pos"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        platform::IniFile ini;
        ini.SetText(platform::fromCp1252(f.readAll()));
        t.Zeilen().append(tag);
        t.GeheZuZeile(t.Count() - 1);
        for (const QString& abschnitt : ini.ReadSections())
            for (const QString& key : ini.ReadSection(abschnitt)) {
                const QString spalte = abschnitt + QLatin1Char('\\') + key;
                const QString wert = ini.ReadString(abschnitt, key, QString());
                if (!wert.isEmpty() && spalte != ohne)
                    t.SchreibeWert(spalte, wert);
            }
        t.SchreibeWert(QStringLiteral("header\\tag_no"), tag);
        t.SchreibeWert(QStringLiteral("program\\valve_cal"), aktuell ? QStringLiteral("1") : QStringLiteral("0"));
        t.SchreibeWert(QStringLiteral("program\\actuator_cal"),
                       antriebAktuell ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Rows A (current), B and C (both stale: the valve results, or with
    // `antrieb` only the actuator's); line 2, row A, is current.
    void dreiZeilen(positions::TTabTabelle& t, bool antrieb = false)
    {
        zeile(t, QStringLiteral("FV-A"), true);
        zeile(t, QStringLiteral("FV-B"), antrieb, {}, !antrieb);
        zeile(t, QStringLiteral("FV-C"), antrieb, {}, !antrieb);
        t.GeheZuZeile(2);
    }

    static int seiten(const QString& pdf)
    {
        const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
        const qsizetype i = info.indexOf(QLatin1String("Pages:"));
        return i < 0 ? -1 : info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }
    static QString titel(const QString& pdf)
    {
        const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
        const qsizetype i = info.indexOf(QLatin1String("Title:"));
        return i < 0 ? QString() : info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    QString pdf() const { return tmp.filePath(QStringLiteral("projekt.pdf")); }

    QList<int> gedruckt;
    std::function<void(const valves::TVentilPosition&)> beiZeile;
    int fensterVorher = 0;
    const fields::TPositionsModell* aktivVorher = nullptr;
    printing::DruckerFabrik fabrikVorher;
    printing::ProjektZeilenHaken hakenVorher;
};

TEST_F(ProjektDruck, StaleRowsAreAskedAboutOnceForTheRowsAfter)
{
    struct Fall {
        const char* name;
        std::vector<ModalResult> antworten;
        bool zusatz;
        bool antrieb; // the actuator results are the stale ones
        int seiten; // -1: nothing printed
        QStringList meldungen;
    };
    const QString frage = QStringLiteral("M220M221M222M223M224");
    const QString keinZusatz = QStringLiteral("M275M276M277M278");
    const QString antrieb = QStringLiteral("M394M395M396M397M398");
    const Fall faelle[] = {
        {"yes to all", {ModalResult::YesToAll}, false, false, 3, {frage}},
        {"no to all", {ModalResult::NoToAll}, false, false, 1, {frage}},
        {"cancel", {ModalResult::Cancel}, false, false, -1, {frage}},
        {"yes, then no", {ModalResult::Yes, ModalResult::No}, false, false, 2, {frage, frage}},
        // The extra sheet only for the row with current results.
        {"extra sheet", {ModalResult::YesToAll}, true, false, 4, {frage, keinZusatz, keinZusatz}},
        {"actuator: no to all", {ModalResult::NoToAll}, false, true, 1, {antrieb}},
        {"actuator: no, then yes", {ModalResult::No, ModalResult::Yes}, false, true, 2, {antrieb, antrieb}},
        {"actuator: cancel", {ModalResult::Cancel}, false, true, -1, {antrieb}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(pdf());
        gedruckt.clear();
        positions::TTabTabelle t;
        dreiZeilen(t, f.antrieb);
        const QStringList zeilen = t.Zeilen();
        printing::DruckAuswahl auswahl;
        auswahl.kordanzusatzblatt = f.zusatz;
        Druckfragen boxen({f.antworten.begin(), f.antworten.end()});
        const int n = printing::ProjektZeilenDrucken(t, 1, 3, auswahl, printing::Druckerwahl(), QStringLiteral("P"), pdf());
        if (f.seiten < 0) {
            EXPECT_EQ(n, 0);
            EXPECT_FALSE(QFile::exists(pdf()));
        } else {
            EXPECT_EQ(n, f.seiten);
            EXPECT_EQ(seiten(pdf()), f.seiten);
        }
        EXPECT_EQ(boxen.texte, f.meldungen);
        EXPECT_EQ(boxen.knoepfe.value(0), platform::mbYes | platform::mbNo | platform::mbCancel
                                              | platform::mbNoToAll | platform::mbYesToAll);
        // Printing leaves the rows and the current one as they were.
        EXPECT_EQ(t.AktuellerIndex(), 2);
        EXPECT_EQ(t.Zeilen(), zeilen);
    }
}

TEST_F(ProjektDruck, RowThatCannotBeReadPrintsALineNamingIt)
{
    positions::TTabTabelle t;
    zeile(t, QStringLiteral("FV-A"), true);
    zeile(t, QStringLiteral("FV-X"), true);
    t.SchreibeWert(QStringLiteral("program\\fileformat_version"), QStringLiteral("9.9"));
    t.SchreibeWert(QStringLiteral("header\\item_no"), QStringLiteral("77"));
    zeile(t, QStringLiteral("FV-C"), true);
    t.GeheZuZeile(1);
    Druckfragen boxen({});
    EXPECT_EQ(printing::ProjektZeilenDrucken(t, 1, 3, {}, printing::Druckerwahl(), QStringLiteral("P"), pdf()), 3);
    EXPECT_EQ(gedruckt, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(boxen.texte.isEmpty());
    ASSERT_EQ(seiten(pdf()), 3);
    const QString seite2 = poppler(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                    pdf(), QStringLiteral("-")})
                               .simplified();
    EXPECT_EQ(seite2, QStringLiteral("D93 77 D94 FV-X"));
    EXPECT_EQ(t.AktuellerIndex(), 1);
}

class ProjektFensterDruck : public ProjektDruck {
protected:
    sheets::TProjektForm& projekt()
    {
        auto* p = new sheets::TProjektForm;
        p->resize(1000, 640);
        p->show();
        fields::SetzeAktivePosition(&p->Satz());
        QApplication::setActiveWindow(p);
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        p->Projektdatei = tmp.filePath(QStringLiteral("Projekt.spt"));
        dreiZeilen(*p->Tabelle);
        p->Tabelle->GeheZuZeile(1);
        p->GotoNummer(3); // row 2, FV-B
        fenster_.reset(p);
        fensterVorher = fenster();
        aktivVorher = &p->Satz();
        return *p;
    }
    void TearDown() override
    {
        if (fenster_) {
            fenster_->Satz().Gespeichert = true;
            fenster_->ProjektGespeichert = true;
        }
        fenster_.reset();
        ProjektDruck::TearDown();
    }
    std::unique_ptr<sheets::TProjektForm> fenster_;
};

// The print command of the project window offers the rows as pages from
// the shown one; the rows print from their lines, the shown row's edit
// written back first, and the window keeps its record and row throughout.
TEST_F(ProjektFensterDruck, PrintCommandPrintsTheChosenRowsPastTheWindow)
{
    sheets::TProjektForm& p = projekt();
    ASSERT_TRUE(p.Panel1->isHidden());
    p.messedit->setFocus();
    p.messedit->selectAll();
    QTest::keyClicks(p.messedit, QStringLiteral("FV-B2"));
    p.posedit->setFocus();
    ASSERT_FALSE(p.Satz().Gespeichert);
    const QString fensterTitel = p.windowTitle();
    bool gefragt = false;
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        gefragt = true;
        QPrintDialog& q = *d.Dialog();
        EXPECT_TRUE(q.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_EQ(q.printRange(), QAbstractPrintDialog::PageRange);
        EXPECT_FALSE(q.testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_EQ(q.fromPage(), 2);
        EXPECT_EQ(q.toPage(), 2);
        EXPECT_EQ(q.minPage(), 1);
        EXPECT_EQ(q.maxPage(), 3);
        q.setFromTo(2, 3);
        return true;
    });
    beiZeile = [&](const valves::TVentilPosition&) {
        EXPECT_EQ(p.Satz().MessNr, QStringLiteral("FV-B2"));
        EXPECT_EQ(p.windowTitle(), fensterTitel);
    };
    Druckfragen boxen({ModalResult::YesToAll});
    p.Ausdrucken();
    EXPECT_EQ(boxen.texte.size(), 1);
    ASSERT_TRUE(gefragt);
    EXPECT_EQ(gedruckt, (QList<int>{2, 3}));
    const QString datei = tmp.filePath(QStringLiteral("Projekt.pdf"));
    EXPECT_EQ(seiten(datei), 2);
    EXPECT_EQ(titel(datei), p.Projektdatei + QStringLiteral("(2_3)"));
    EXPECT_EQ(p.AktuellerIndex(), 3);
    EXPECT_TRUE(p.Satz().Gespeichert);
    EXPECT_EQ(p.Tabelle->LeseWert(u"header\\tag_no"), QStringLiteral("FV-B2"));
    // The dialog is a single position's again.
    EXPECT_FALSE(printing::Druckendialog().Bereich.Seitenzahlen);
    EXPECT_EQ(printing::Druckendialog().Bereich.art, printing::Tdruckendialog::Druckbereich::Art::Alle);
}

// With the view's selection the dialog offers it; the range follows the
// choice, and only a part of the rows names itself in the title.
TEST_F(ProjektFensterDruck, RangeFollowsTheDialogsChoice)
{
    sheets::TProjektForm& p = projekt();
    struct Fall {
        const char* name;
        QAbstractPrintDialog::PrintRange bereich;
        QList<int> zeilen;
        QString titel;
    };
    const Fall faelle[] = {
        {"all", QAbstractPrintDialog::AllPages, {1, 2, 3}, QString()},
        {"selection", QAbstractPrintDialog::Selection, {2, 3}, QStringLiteral("(2_3)")},
        {"pages", QAbstractPrintDialog::PageRange, {1}, QStringLiteral("(1_1)")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gedruckt.clear();
        printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
            QPrintDialog& q = *d.Dialog();
            EXPECT_TRUE(q.testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_EQ(q.fromPage(), 2);
            EXPECT_EQ(q.toPage(), 3);
            q.setFromTo(1, 1);
            q.setPrintRange(f.bereich);
            return true;
        });
        Druckfragen boxen({ModalResult::YesToAll});
        printing::ProjektDruckFenster ansicht;
        ansicht.Auswahl = std::pair{2, 3};
        printing::Projdrucken(p.Satz(), *p.Tabelle, p.Projektdatei, p.AktuellerIndex(), ansicht);
        EXPECT_EQ(gedruckt, f.zeilen);
        EXPECT_EQ(titel(tmp.filePath(QStringLiteral("Projekt.pdf"))), p.Projektdatei + f.titel);
    }
}

// The header data and margins chosen in the print dialog go into every row
// of the table but the shown one, whose record holds them; a column the
// table lacks stays missing.
TEST_F(ProjektDruck, PrintDataGoIntoEveryOtherRow)
{
    struct Fall {
        int art;
        void (*setzen)(positions::Position&);
        void (*pruefen)(const positions::Position&);
    };
    const Fall faelle[] = {
        {4,
         [](positions::Position& p) {
             p.Angebotsnr = QStringLiteral("AN-9");
             p.Projektnr = QStringLiteral("PR-9");
             p.Kunde = QStringLiteral("Werk Ost");
             p.BearbeitetVon = QStringLiteral("K. Lenz");
         },
         [](const positions::Position& p) {
             EXPECT_EQ(p.Angebotsnr, QStringLiteral("AN-9"));
             EXPECT_EQ(p.Projektnr, QStringLiteral("PR-9"));
             EXPECT_EQ(p.Kunde, QString()) << "no customer column";
             EXPECT_EQ(p.BearbeitetVon, QStringLiteral("K. Lenz"));
         }},
        {0,
         [](positions::Position& p) {
             p.top_ui = 1;
             p.left_ui = 1;
             p.RandOben = 2.5;
             p.RandLinks = 0.75;
         },
         [](const positions::Position& p) {
             EXPECT_EQ(p.top_ui, 1);
             EXPECT_EQ(p.left_ui, 1);
             EXPECT_EQ(p.RandOben, 2.5);
             EXPECT_EQ(p.RandLinks, 0.75);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        positions::TTabTabelle t;
        for (const char* tag : {"A", "B", "C", "D"})
            zeile(t, QLatin1String(tag), true, QStringLiteral("p_header\\customer"));
        t.GeheZuZeile(3);
        const QString gezeigt = t.Zeilen().at(3);
        valves::TVentilPosition quelle;
        f.setzen(quelle);
        EXPECT_TRUE(printing::KopiereDruckdatenInZeilen(f.art, quelle, t));
        EXPECT_EQ(t.Kennungen().IndexOf(u"p_header\\customer"), -1);
        EXPECT_EQ(t.Zeilen().at(3), gezeigt);
        for (int z : {2, 4, 5}) {
            SCOPED_TRACE(z);
            t.GeheZuZeile(z);
            valves::TVentilPosition zurueck;
            ASSERT_TRUE(positions::ZeileInPosition(t, zurueck));
            f.pruefen(zurueck);
        }
        // A second copy of the same finds nothing to change.
        t.GeheZuZeile(3);
        EXPECT_FALSE(printing::KopiereDruckdatenInZeilen(f.art, quelle, t));
    }
}

// The header data dialog opened from the project's print dialog writes into
// the other rows on OK, and the project learns of it.
TEST_F(ProjektFensterDruck, HeaderDataFromThePrintDialogReachTheRows)
{
    sheets::TProjektForm& p = projekt();
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        QTimer::singleShot(0, [] {
            printing::Tdruckkopfdatendialog& k = printing::Druckkopfdatendialog();
            k.kundeedit->setText(QStringLiteral("Werk Ost"));
            k.accept();
        });
        d.kopfdabtnClick();
        return false;
    });
    p.setpgespeichert(true);
    p.Projdrucken();
    EXPECT_FALSE(p.ProjektGespeichert);
    EXPECT_EQ(p.Satz().Kunde, QStringLiteral("Werk Ost"));
    for (int z : {2, 3, 4}) {
        p.Tabelle->GeheZuZeile(z);
        // The shown row holds the record's value once it went back.
        if (z != 3) {
            EXPECT_EQ(p.Tabelle->LeseWert(u"p_header\\customer"), QStringLiteral("Werk Ost")) << z;
        }
    }
    p.Tabelle->GeheZuZeile(3);
    EXPECT_TRUE(gedruckt.isEmpty());
    // Outside a project's print the dialogs reach no rows.
    p.Tabelle->GeheZuZeile(2);
    p.Tabelle->SchreibeWert(QStringLiteral("p_header\\customer"), QStringLiteral("alt"));
    p.Tabelle->GeheZuZeile(3);
    printing::KopiereDruckdatenInZeilen(4, p.Satz());
    p.Tabelle->GeheZuZeile(2);
    EXPECT_EQ(p.Tabelle->LeseWert(u"p_header\\customer"), QStringLiteral("alt"));
}

} // namespace
