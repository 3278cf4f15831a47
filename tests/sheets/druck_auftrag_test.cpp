// Printing a position window: the questions before the sheets and the
// print dialog in front of them, written as PDFs (the job frame itself is
// tested in tests/printing).
#include "support/druck_fixture.h"
#include "support/pdf_wahl.h"

#include "printing/druckdialog_widgets.h"
#include "sheets/druck_auftrag.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>

using namespace sheets;
using platform::ModalResult;

namespace {

using DruckAuftrag = DruckFixture;

// The stale-result questions decide which sheets print (no dialog: Direct).
TEST_F(DruckAuftrag, StaleResultsAskBeforePrinting)
{
    // One row of the table: which results are current, the valve design, whether F3 is on, the two
    // print-selection ticks, the scripted answers in order, the question texts expected in order,
    // and the page count of the written PDF.
    struct Fall {
        const char* name;
        bool ventil, antrieb;
        const char* bauart;
        bool antriebBerechenbar; // F3 is on for the valve (off for a rotary valve)
        bool antriebsdaten, zusatz;
        std::deque<ModalResult> antworten;
        std::vector<QString> meldungen;
        int seiten; // -1: no file
    };
    // Each question is compared as its whole text, so these strings must match the message texts
    // exactly and in their order.
    const QString frageVentil = QStringLiteral("M220M221M222M223M224");
    const QString frageAntrieb = QStringLiteral("M394M395M396M397M398");
    const QString abgelehnt = QStringLiteral("M275M276M277M278");
    const Fall faelle[] = {
        {"current", true, true, "STD", true, true, false, {}, {}, 1},
        {"valve stale, no", false, true, "STD", true, true, false, {ModalResult::No}, {frageVentil}, -1},
        {"valve stale, yes", false, true, "STD", true, true, false, {ModalResult::Yes}, {frageVentil}, 1},
        {"actuator stale, no", true, false, "STD", true, true, false, {ModalResult::No}, {frageAntrieb}, -1},
        {"actuator stale, not ticked", true, false, "STD", true, false, false, {}, {}, 1},
        {"actuator stale, other design", true, false, "ROHM", true, true, false, {}, {}, 1},
        {"actuator stale, not sized here", true, false, "STD", false, true, false, {}, {}, 1},
        {"both stale, yes yes", false, false, "STD", true, true, false, {ModalResult::Yes, ModalResult::Yes},
         {frageVentil, frageAntrieb}, 1},
        {"extra sheet refused", false, true, "STD", true, true, true, {ModalResult::Yes}, {frageVentil, abgelehnt},
         1},
        {"extra sheet printed", true, true, "STD", true, true, true, {}, {}, 2},
    };
    // The same file serves every case, so it is removed first; otherwise a case that prints
    // nothing would count the pages of the previous case's file.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = tmp.filePath(QStringLiteral("pos1.pdf"));
        QFile::remove(datei);
        // Sets whether the valve and the actuator results count as current, as the case names
        // them.
        Ergebnisse(f.ventil, f.antrieb);
        form->Satz().Ventilbauart = QString::fromLatin1(f.bauart);
        form->Satz().AntriebBerechenbar = f.antriebBerechenbar;
        printing::Druckauswahl().antriebsdaten = f.antriebsdaten;
        printing::Druckauswahl().kordanzusatzblatt = f.zusatz;
        // The answers are given in order; any question beyond them is answered OK, which is how
        // the refusal of the extra sheet passes.
        platform::ScriptedAnswerer skript(f.antworten, ModalResult::OK);
        // True prints directly, with no print dialog.
        PositionDrucken(*form, true);
        std::vector<QString> gefragt;
        for (const auto& r : skript.requests())
            gefragt.push_back(r.text);
        EXPECT_EQ(gefragt, f.meldungen);
        // A missing file gives -1, so the cases answered No also prove that nothing was written.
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
    // The hook returns true to print; the first call makes gezeigt 1, and 1 > 1 is false, so this
    // first print is cancelled. The previous hook comes back and is restored after the second
    // print.
    auto alt = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog&) { return ++gezeigt > 1; });
    PositionDrucken(*form, false);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(dokumente, 0);

    const QString gewaehlt = tmp.filePath(QStringLiteral("gewaehlt.pdf"));
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        // The dialog arrives with its printer already set to PDF output.
        EXPECT_EQ(d.Drucker()->outputFormat(), QPrinter::PdfFormat);
        testsupport::PdfWaehlen(d, gewaehlt);
        return true;
    });
    PositionDrucken(*form, false);
    printing::Tdruckendialog::SetzeAntwort(std::move(alt));
    EXPECT_EQ(Seiten(gewaehlt), 1);
    // The chosen file stays in the printer choice for the next print.
    EXPECT_EQ(printing::Druckerwahl().PdfDatei, gewaehlt);
    // Qt writes the title as UTF-16 big-endian text.
    QFile f(gewaehlt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // Encodes each UTF-16 code unit high byte first; for example, 'H' (0x0048) gives the bytes
    // 0x00 0x48.
    auto utf16 = [](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return b;
    };
    // The PDF title carries the main window's title and the position's file name.
    EXPECT_TRUE(inhalt.contains(utf16(QStringLiteral("Hauptfenster"))));
    EXPECT_TRUE(inhalt.contains(utf16(QStringLiteral("pos1.pos"))));
    // Detaching the window keeps haupt, which is destroyed at the end of the test along with its
    // children, from deleting the fixture's window.
    form->setParent(nullptr);
}

} // namespace
