/*
 * Sets up a shown position window for print tests. SetUp builds unit tables, selects SI units,
 * points the settings store into the temporary folder, installs numbered text groups and swaps in
 * a printer factory that makes A4 PDF printers. TearDown restores the previous factory and clears
 * the print choices, texts and settings folder. Seiten counts the pages of a written PDF.
 * Ergebnisse first marks all results outdated and then marks the chosen ones current, so the
 * previous state never carries over.
 */
#pragma once
// A shown position window with numbered fake texts ("M220", "DD4", ...),
// the print choices at their start values and printers that write PDFs into
// a folder of the test's own.

#include "sheets/dienste.h"
#include "sheets/druck.h"
#include "sheets/form1.h"

#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class DruckFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid temporary folder every path below would be unusable, so the test stops
        // here.
        ASSERT_TRUE(tmp.isValid());
        fields::BuildUnitTables();
        fields::Optionen().Einheit = QStringLiteral("SI");
        fields::SetSettingsStoreFolder(tmp.filePath(QStringLiteral("settings")));
        sheets::Textgruppen t;
        // gruppe("DD") returns a function that maps 4 to "DD4". The prefix is captured by value,
        // so the returned lambda stays valid after gruppe returns.
        auto gruppe = [](const char* vor) {
            const QString v = QString::fromLatin1(vor);
            return [v](int n) { return v + QString::number(n); };
        };
        t.Meldung = gruppe("M");
        t.DruckDialog = gruppe("DD");
        t.Druck = gruppe("D");
        t.Seiteneinrichtung = gruppe("S");
        t.Sprache = gruppe("L");
        t.Info = gruppe("I");
        t.Ergebnis = gruppe("E");
        t.Flashing = gruppe("F");
        t.BlattDruck = gruppe("B");
        t.Datenblatt = gruppe("T");
        t.OK = QStringLiteral("OKT");
        t.Abbrechen = QStringLiteral("AbbrT");
        t.Hilfe = QStringLiteral("HilfeT");
        sheets::SetzeTextgruppen(t);
        sheets::Druckauswahl() = {};
        sheets::Druckerwahl() = {};
        sheets::Druckerwahl().Pdf = true;
        // The replaced factory is kept so that TearDown can restore it. Each printer increments
        // dokumente before its file name is chosen, so the first paper document is papier1.pdf.
        alteFabrik = sheets::SetzeDruckerFabrik([this](const sheets::DruckerWahl& w, const QString& pdfDatei) {
            ++dokumente;
            auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(QPageSize::A4));
            // Paper documents each get a file of their own to be counted.
            p->setOutputFileName(w.Pdf ? pdfDatei : tmp.filePath(QStringLiteral("papier%1.pdf").arg(dokumente)));
            return p;
        });
        form = new sheets::TForm1;
        form->resize(900, 600);
        form->show();
        form->setfilename(tmp.filePath(QStringLiteral("pos1.pos")));
        fields::SetzeAktivePosition(form);
    }
    void TearDown() override
    {
        form->Gespeichert = true;
        // The active position is cleared before the window is deleted, so the global never points
        // at a freed form.
        fields::SetzeAktivePosition(nullptr);
        delete form;
        sheets::SetzeDruckerFabrik(std::move(alteFabrik));
        sheets::Druckauswahl() = {};
        sheets::Druckerwahl() = {};
        sheets::SetzeTextgruppen({});
        fields::SetSettingsStoreFolder({});
        fields::PositionWirdGeladen = false;
    }

    // Pages of a PDF file (-1 when it does not exist).
    static int Seiten(const QString& datei)
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // The lookahead skips "/Pages" and longer names, so only page objects count. For example,
        // one "/Type /Pages" and two "/Type /Page" give 2.
        static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        return static_cast<int>(QString::fromLatin1(f.readAll()).count(seite));
    }

    // Valve and actuator results current (black) or stale (grey).
    void Ergebnisse(bool ventil, bool antrieb)
    {
        // Ergebnisse(true, false) therefore leaves the actuator results stale even if they were
        // current before.
        form->MarkResultsOutdated();
        if (ventil)
            form->MarkValveResultsCurrent();
        if (antrieb)
            form->MarkActuatorResultsCurrent();
    }

    QTemporaryDir tmp;
    sheets::TForm1* form = nullptr;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    sheets::DruckerFabrik alteFabrik;
    int dokumente = 0;
};
