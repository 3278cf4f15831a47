// The print job of a position record, with no window: the frame and the
// documents it makes, written as PDFs, and a record filled in as a reader
// fills it, with a grid-based valve object over it, printed by the job.
#include "support/druck_basis.h"
#include "support/ventilarten.h"

#include "fields/textgruppen.h"
#include "platform/druckflaeche.h"
#include "positions/gitter.h"

#include <QProcess>

#include <stdexcept>

using namespace printing;

namespace {

class DruckAuftrag : public DruckBasis {
protected:
    // Draws one text on the current page and starts no new page, so a run of this sheet adds
    // exactly one page.
    static void blatt(TDruckflaeche& c) { c.TextOut(100, -100, QStringLiteral("Blatt")); }
    // Two pages from one sheet: together with blatt and a failed kaputt, a run totals 1 + 0 + 2 =
    // 3 pages.
    static void zweiSeiten(TDruckflaeche& c)
    {
        blatt(c);
        c.NeueSeite();
        blatt(c);
    }
    // Draws a page and then throws. The job is expected to report false and to keep nothing it
    // drew.
    static void kaputt(TDruckflaeche& c)
    {
        blatt(c);
        throw std::runtime_error("sheet failed");
    }
    // The run's PDF lies in the fixture's temporary folder, so every test starts without it.
    QString pdf() const { return tmp.filePath(QStringLiteral("lauf.pdf")); }
};

// The text of a PDF, by poppler's pdftotext.
QString pdfText(const QString& pdf)
{
    // Runs pdftotext with "-" as its output, so the text comes back on standard output. "-layout"
    // keeps the columns of a line together.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If the tool cannot start or does not end within 30 s, the text is empty, and every contains
    // check below fails with the empty text printed.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(DruckAuftrag, PdfCollectsTheSheetsOfARunAndAFailingSheetLeavesNoPage)
{
    {
        printing::DruckerWahl wahl;
        wahl.Pdf = true;
        printing::TDruckauftrag auftrag(wahl, QStringLiteral("Titel"), pdf());
        EXPECT_TRUE(auftrag.Blatt(blatt));
        EXPECT_FALSE(auftrag.Blatt(kaputt));
        EXPECT_TRUE(auftrag.Blatt(zweiSeiten));
        // 1 page from blatt, 0 from the throwing kaputt and 2 from zweiSeiten.
        EXPECT_EQ(auftrag.Seiten(), 3);
    }
    EXPECT_EQ(dokumente, 1);
    EXPECT_EQ(Seiten(pdf()), 3);
    ASSERT_EQ(antworten.count(), 1);
    // The failing sheet gives exactly one error message; its text is compared as a whole.
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M583M584M585"));
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
}

TEST_F(DruckAuftrag, PaperPrintsOneDocumentPerSheetWithTheCopies)
{
    printing::DruckerWahl wahl;
    wahl.Pdf = false;
    wahl.Kopien = 2;
    int kopien = 0;
    // Stands in for the real printer. It counts documents, keeps the copies it is asked for and
    // writes each document to its own papierN.pdf, so the pages of each can be counted.
    printing::SetzeDruckerFabrik([&](const printing::DruckerWahl& w, const QString&) {
        ++dokumente;
        kopien = w.Kopien;
        auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(tmp.filePath(QStringLiteral("papier%1.pdf").arg(dokumente)));
        return p;
    });
    printing::TDruckauftrag auftrag(wahl, QStringLiteral("Titel"), pdf());
    EXPECT_FALSE(auftrag.Blatt(kaputt));
    // On paper each sheet is its own document, and that document begins only once the sheet has
    // drawn without failing.
    EXPECT_EQ(dokumente, 0) << "a failing sheet begins no document";
    EXPECT_TRUE(auftrag.Blatt(blatt));
    EXPECT_TRUE(auftrag.Blatt(zweiSeiten));
    EXPECT_EQ(dokumente, 2);
    EXPECT_EQ(kopien, 2);
    EXPECT_EQ(Seiten(tmp.filePath(QStringLiteral("papier1.pdf"))), 1);
    EXPECT_EQ(Seiten(tmp.filePath(QStringLiteral("papier2.pdf"))), 2);
    // The PDF path passed to the job is not written when paper is chosen.
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(DruckAuftrag, UnwritablePdfIsReportedOnce)
{
    printing::DruckerWahl wahl;
    wahl.Pdf = true;
    // A file in folders that do not exist cannot be opened, so the first sheet fails, one message
    // is shown and no page is counted.
    printing::TDruckauftrag auftrag(wahl, QStringLiteral("Titel"), tmp.filePath(QStringLiteral("fehlt/ordner/x.pdf")));
    EXPECT_FALSE(auftrag.Blatt(blatt));
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(auftrag.Seiten(), 0);
}

// A record that never had a window prints what its reader would have filled
// in: header, tables and the valve object's block.
TEST_F(DruckAuftrag, ARecordPrintsItsHeaderTablesAndValveBlockToPdf)
{
    Satz pos;
    pos.PosNr = QStringLiteral("PV-17");
    pos.MessNr = QStringLiteral("FIC-204");
    pos.Kunde = QStringLiteral("Nordwerk");
    pos.Dateiname = tmp.filePath(QStringLiteral("ohne.pos"));
    pos.SetzeEinheitensystem(QStringLiteral("SI"));
    pos.Zustand = 2;
    // The header's texts come from the record's choices and the language.
    const fields::Textgruppen alteTexte = fields::Texte();
    // Puts the old texts back when the test leaves, even on an early ASSERT return. alteTexte is
    // declared first, so it is destroyed after this guard and the reference stays valid.
    struct Zurueck {
        const fields::Textgruppen& texte;
        ~Zurueck() { fields::SetzeTextgruppen(texte); }
    } zurueck{alteTexte};
    fields::Textgruppen texte = alteTexte;
    // Only text 6 of the choices and text 10 of the position window have fixed words, and the PDF
    // is searched for those words. Every other number prints as a placeholder.
    texte.Auswahl = [](int n) { return n == 6 ? QStringLiteral("Gasphase") : QStringLiteral("A%1").arg(n); };
    texte.Positionsfenster = [](int n) { return n == 10 ? QStringLiteral("Bauformtext") : QStringLiteral("P%1").arg(n); };
    fields::SetzeTextgruppen(texte);
    const testsupport::VentilartenListe arten({QStringLiteral("Durchgang"), QStringLiteral("Eckventil")});
    pos.Mediumname = QStringLiteral("Stickstoffgemisch");
    pos.ZustandIndex = 2;
    pos.Rechenstandard = QStringLiteral("DIN IEC");
    pos.Ventilbauart = QStringLiteral("STD");
    pos.Katalog = QStringLiteral("Frei");
    // Index 1 picks the second entry of the list above, so "Eckventil" must appear in the print.
    pos.VentilartIndex = 1;
    using T = positions::Tabelle;
    const struct {
        T tabelle;
        int spalte, zeile;
        const char* text;
    } zellen[] = {
        {T::Prozess, 1, 1, "1234.5"},  {T::Prozess, 1, 2, "6.5"}, {T::Prozess, 1, 3, "4.25"},
        {T::Prozess, 2, 1, "987.25"},  {T::Medium, 1, 1, "1.165"}, {T::Ergebnis1, 1, 0, "17.75"},
        {T::Ventil1, 1, 2, "DN65"},   {T::Rohr, 1, 1, "Edelstahlrohr"},
    };
    // Each entry writes one text into one cell (table, column, row) of the record's grids.
    for (const auto& z : zellen)
        positions::SetzeZelle(pos.Tab(z.tabelle), z.spalte, z.zeile, QLatin1String(z.text));
    pos.MarkValveResultsCurrent();
    // The valve object is made only after the cells are filled and the results are marked current,
    // over the filled record.
    pos.Ventil = std::make_unique<valves::TKompatibel>(pos);

    printing::DruckAuswahl auswahl;
    // With the actuator data left out, the print of this record is expected to fit on one page.
    auswahl.antriebsdaten = false;
    printing::DruckerWahl wahl;
    wahl.Pdf = true;
    const QString pdf = tmp.filePath(QStringLiteral("ohne.pdf"));
    printing::DruckePosition(pos, auswahl, wahl, QStringLiteral("ohne"), pdf);

    EXPECT_EQ(Seiten(pdf), 1);
    const QString text = pdfText(pdf);
    // Each value must appear in the PDF's text. A failure prints the value and the whole text.
    for (const char* wert : {"PV-17", "FIC-204", "Nordwerk", "Stickstoffgemisch", "Gasphase", "1234.5", "987.25",
                             "4.25", "1.165", "17.75", "Bauformtext", "Eckventil", "DN65", "Edelstahlrohr"})
        EXPECT_TRUE(text.contains(QLatin1String(wert))) << wert << "\n" << text.toStdString();
}

} // namespace
