// Printing a position: the questions before the sheets, the job frame and
// the documents it makes, written as PDFs.
#include "druck_fixture.h"

#include "sheets/druckdialog.h"

#include "platform/druckflaeche.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>

#include <stdexcept>

using namespace sheets;
using platform::ModalResult;

namespace {

class DruckAuftrag : public DruckFixture {
protected:
    static void blatt(TDruckflaeche& c) { c.TextOut(100, -100, QStringLiteral("Blatt")); }
    static void zweiSeiten(TDruckflaeche& c)
    {
        blatt(c);
        c.NeueSeite();
        blatt(c);
    }
    static void kaputt(TDruckflaeche& c)
    {
        blatt(c);
        throw std::runtime_error("sheet failed");
    }
    QString pdf() const { return tmp.filePath(QStringLiteral("lauf.pdf")); }
};

TEST_F(DruckAuftrag, PdfCollectsTheSheetsOfARunAndAFailingSheetLeavesNoPage)
{
    {
        DruckerWahl wahl;
        wahl.Pdf = true;
        TDruckauftrag auftrag(wahl, QStringLiteral("Titel"), pdf());
        EXPECT_TRUE(auftrag.Blatt(blatt));
        EXPECT_FALSE(auftrag.Blatt(kaputt));
        EXPECT_TRUE(auftrag.Blatt(zweiSeiten));
        EXPECT_EQ(auftrag.Seiten(), 3);
    }
    EXPECT_EQ(dokumente, 1);
    EXPECT_EQ(Seiten(pdf()), 3);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M583M584M585"));
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
}

TEST_F(DruckAuftrag, PaperPrintsOneDocumentPerSheetWithTheCopies)
{
    DruckerWahl wahl;
    wahl.Pdf = false;
    wahl.Kopien = 2;
    int kopien = 0;
    SetzeDruckerFabrik([&](const DruckerWahl& w, const QString&) {
        ++dokumente;
        kopien = w.Kopien;
        auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(tmp.filePath(QStringLiteral("papier%1.pdf").arg(dokumente)));
        return p;
    });
    TDruckauftrag auftrag(wahl, QStringLiteral("Titel"), pdf());
    EXPECT_FALSE(auftrag.Blatt(kaputt));
    EXPECT_EQ(dokumente, 0) << "a failing sheet begins no document";
    EXPECT_TRUE(auftrag.Blatt(blatt));
    EXPECT_TRUE(auftrag.Blatt(zweiSeiten));
    EXPECT_EQ(dokumente, 2);
    EXPECT_EQ(kopien, 2);
    EXPECT_EQ(Seiten(tmp.filePath(QStringLiteral("papier1.pdf"))), 1);
    EXPECT_EQ(Seiten(tmp.filePath(QStringLiteral("papier2.pdf"))), 2);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(DruckAuftrag, UnwritablePdfIsReportedOnce)
{
    DruckerWahl wahl;
    wahl.Pdf = true;
    TDruckauftrag auftrag(wahl, QStringLiteral("Titel"), tmp.filePath(QStringLiteral("fehlt/ordner/x.pdf")));
    EXPECT_FALSE(auftrag.Blatt(blatt));
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(auftrag.Seiten(), 0);
}

// The stale-result questions decide which sheets print (no dialog: Direct).
TEST_F(DruckAuftrag, StaleResultsAskBeforePrinting)
{
    struct Fall {
        const char* name;
        bool ventil, antrieb;
        const char* bauart;
        bool antriebsdaten, zusatz;
        std::deque<ModalResult> antworten;
        std::vector<QString> meldungen;
        int seiten; // -1: no file
    };
    const QString frageVentil = QStringLiteral("M220M221M222M223M224");
    const QString frageAntrieb = QStringLiteral("M394M395M396M397M398");
    const QString abgelehnt = QStringLiteral("M275M276M277M278");
    const Fall faelle[] = {
        {"current", true, true, "STD", true, false, {}, {}, 1},
        {"valve stale, no", false, true, "STD", true, false, {ModalResult::No}, {frageVentil}, -1},
        {"valve stale, yes", false, true, "STD", true, false, {ModalResult::Yes}, {frageVentil}, 1},
        {"actuator stale, no", true, false, "STD", true, false, {ModalResult::No}, {frageAntrieb}, -1},
        {"actuator stale, not ticked", true, false, "STD", false, false, {}, {}, 1},
        {"actuator stale, other design", true, false, "ROHM", true, false, {}, {}, 1},
        {"both stale, yes yes", false, false, "STD", true, false, {ModalResult::Yes, ModalResult::Yes},
         {frageVentil, frageAntrieb}, 1},
        {"extra sheet refused", false, true, "STD", true, true, {ModalResult::Yes}, {frageVentil, abgelehnt}, 1},
        {"extra sheet printed", true, true, "STD", true, true, {}, {}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = tmp.filePath(QStringLiteral("pos1.pdf"));
        QFile::remove(datei);
        Ergebnisse(f.ventil, f.antrieb);
        form->Ventilbauart = QString::fromLatin1(f.bauart);
        Druckauswahl().antriebsdaten = f.antriebsdaten;
        Druckauswahl().kordanzusatzblatt = f.zusatz;
        platform::ScriptedAnswerer skript(f.antworten, ModalResult::OK);
        PositionDrucken(*form, true);
        std::vector<QString> gefragt;
        for (const auto& r : skript.requests())
            gefragt.push_back(r.text);
        EXPECT_EQ(gefragt, f.meldungen);
        EXPECT_EQ(Seiten(datei), f.seiten);
    }
}

TEST_F(DruckAuftrag, DialogCancelPrintsNothingAndOkPrintsIntoTheChosenFileWithTheTitle)
{
    Ergebnisse(true, true);
    QMainWindow haupt;
    haupt.setWindowTitle(QStringLiteral("Hauptfenster"));
    form->setParent(&haupt);
    haupt.setCentralWidget(form);
    haupt.show();

    int gezeigt = 0;
    auto alt = Tdruckendialog::SetzeAntwort([&](Tdruckendialog&) { return ++gezeigt > 1; });
    PositionDrucken(*form, false);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(dokumente, 0);

    const QString gewaehlt = tmp.filePath(QStringLiteral("gewaehlt.pdf"));
    Tdruckendialog::SetzeAntwort([&](Tdruckendialog& d) {
        EXPECT_TRUE(d.PdfGewaehlt());
        d.pdfdateiedit->setText(gewaehlt);
        return true;
    });
    PositionDrucken(*form, false);
    Tdruckendialog::SetzeAntwort(std::move(alt));
    EXPECT_EQ(Seiten(gewaehlt), 1);
    EXPECT_EQ(Druckerwahl().PdfDatei, gewaehlt);
    // Qt writes the title as UTF-16 big-endian text.
    QFile f(gewaehlt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    auto utf16 = [](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return b;
    };
    EXPECT_TRUE(inhalt.contains(utf16(QStringLiteral("Hauptfenster"))));
    EXPECT_TRUE(inhalt.contains(utf16(QStringLiteral("pos1.pos"))));
    form->setParent(nullptr);
}

} // namespace
