#pragma once
// DruckBasis: numbered fake texts ("M220", "DD4", ...), the print choices
// at their start values and printers that write PDFs into a folder of the
// test's own; no window. Satz: a position record that never had a window,
// with what its valve object asks of it and nothing shown.

#include "printing/druck.h"

#include "fields/einheiten.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/position.h"
#include "valves/ventil.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DruckBasis : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        fields::BuildUnitTables();
        fields::Optionen().Einheit = QStringLiteral("SI");
        platform::SetSettingsStoreFolder(tmp.filePath(QStringLiteral("settings")));
        fields::Textgruppen t;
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
        fields::SetzeTextgruppen(t);
        // The messages of the reference texts, as the language gives them.
        fields::SetzeDbTextQuellen({}, gruppe("M"), {});
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};
        printing::Druckerwahl().Pdf = true;
        alteFabrik = printing::SetzeDruckerFabrik([this](const printing::DruckerWahl& w, const QString& pdfDatei) {
            ++dokumente;
            auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(QPageSize::A4));
            // Paper documents each get a file of their own to be counted.
            p->setOutputFileName(w.Pdf ? pdfDatei : tmp.filePath(QStringLiteral("papier%1.pdf").arg(dokumente)));
            return p;
        });
    }
    void TearDown() override
    {
        printing::SetzeDruckerFabrik(std::move(alteFabrik));
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
        platform::SetSettingsStoreFolder({});
    }

    // Pages of a PDF file (-1 when it does not exist).
    static int Seiten(const QString& datei)
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        return static_cast<int>(QString::fromLatin1(f.readAll()).count(seite));
    }

    QTemporaryDir tmp;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    printing::DruckerFabrik alteFabrik;
    int dokumente = 0;
};

class Satz : public positions::Position, public valves::TVentilFenster {
public:
    ~Satz() override { Ventil.reset(); }
    positions::Position& Position() override { return *this; }
    int& BauformIndexWert() override { return BauformIndex; }
    QString KatalogWert() const override { return Katalog; }
    platform::IniFile* IniObjektWert() const override { return IniObjekt; }
    void SetzeGrenzGeschwFluessig(double) override {}
};
