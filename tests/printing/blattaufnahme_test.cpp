// Every drawing call of the calculation sheet and the extra sheet, for a
// row of position files, compared call by call with the recordings kept in
// tests/printing/aufnahmen/: the text, its point, the font, pen and brush
// it was drawn with, each line and picture. The sheets are tables of rows
// drawn by loops; a slip in a row's column, offset, condition or font shows
// here as the first call that differs. Texts are numbered stand-ins ("D41"
// is printed-sheet label 41), so a change of the language files leaves the
// recordings alone.
//
// A deliberate change of a sheet is recorded anew with
// TARVIK_AUFNAHMEN_SCHREIBEN=1 set (the files are written into the source
// tree); read the diff before committing it.
#include "printing/druck.h"

#include "support/rechenumgebung.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/settings.h"
#include "positions/posdatei.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include <QDir>
#include <QFile>
#include <QPicture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::TAufnahmeFlaeche;

QString farbe(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// The recording as text: a state line whenever the font or the pen and
// brush differ from the last one written, then one line per call.
QStringList alsText(const TAufnahmeFlaeche& a)
{
    QStringList zeilen;
    QString schrift, stift;
    for (const TAufnahmeFlaeche::Eintrag& e : a.eintraege) {
        const platform::DruckSchrift& s = e.schrift;
        const QString neueSchrift = QStringLiteral("  Schrift %1 %2%3%4 zs=%5 %6")
                                        .arg(s.Name)
                                        .arg(s.Hoehe)
                                        .arg(s.Fett ? QStringLiteral(" fett") : QString())
                                        .arg(s.Kursiv ? QStringLiteral(" kursiv") : QString())
                                        .arg(s.Zeichensatz)
                                        .arg(farbe(s.Farbe));
        const QString neuerStift = QStringLiteral("  Stift %1 %2%3 Pinsel %4%5")
                                       .arg(e.stiftbreite)
                                       .arg(farbe(e.stiftfarbe))
                                       .arg(e.stiftLeer ? QStringLiteral(" leer") : QString())
                                       .arg(farbe(e.pinselfarbe))
                                       .arg(e.pinselLeer ? QStringLiteral(" leer") : QString());
        if (neueSchrift != schrift)
            zeilen << (schrift = neueSchrift);
        if (neuerStift != stift)
            zeilen << (stift = neuerStift);
        QStringList punkte;
        for (const QPoint& p : e.punkte)
            punkte << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        QString z;
        switch (e.art) {
        case TAufnahmeFlaeche::Art::Text:
            z = QStringLiteral("Text ") + punkte.join(u' ') + QStringLiteral(" \"") + e.text + u'"';
            break;
        case TAufnahmeFlaeche::Art::Linie: z = QStringLiteral("Linie ") + punkte.join(u' '); break;
        case TAufnahmeFlaeche::Art::Rechteck: z = QStringLiteral("Rechteck ") + punkte.join(u' '); break;
        case TAufnahmeFlaeche::Art::Polygon: z = QStringLiteral("Polygon ") + punkte.join(u' '); break;
        case TAufnahmeFlaeche::Art::Polyline: z = QStringLiteral("Polyline ") + punkte.join(u' '); break;
        case TAufnahmeFlaeche::Art::Bild:
            // Its place and size; its pixels are antialiased by Qt's raster
            // engine and are no part of a sheet's layout.
            z = QStringLiteral("Bild %1 %2x%3").arg(punkte.join(u' ')).arg(e.bild.width()).arg(e.bild.height());
            break;
        case TAufnahmeFlaeche::Art::Vektorbild:
            z = QStringLiteral("Vektorbild %1 %2 Bytes")
                    .arg(punkte.join(u' '))
                    .arg(e.vektorbild ? e.vektorbild->size() : 0);
            break;
        case TAufnahmeFlaeche::Art::Pfad:
            z = QStringLiteral("Pfad %1 Elemente").arg(e.pfad.elementCount());
            break;
        case TAufnahmeFlaeche::Art::Bildabbildung:
            z = QStringLiteral("Bildabbildung %1x%2").arg(e.bild.width()).arg(e.bild.height());
            break;
        case TAufnahmeFlaeche::Art::Seite: z = QStringLiteral("Seite"); break;
        }
        zeilen << z;
    }
    return zeilen;
}

// A position to draw: a fixture file, what the test changes after reading
// it (a standard or a catalog the files do not have), and the print choices.
struct Aufnahme {
    const char* name;
    const char* fixture;
    std::function<void(positions::Position&)> aendern;
    bool antriebsdaten = true;
    bool kavitationshinweis = true;
};

const Aufnahme kAufnahmen[] = {
    // Liquid after IEC, a flashing case, the grid globe valve with actuator.
    {"wasser", "wasser_din_iec.pos", {}},
    // The same after the program's own standard, without the actuator data
    // and with the flow-state notes of the quiet states left out.
    {"wasser_kordan", "wasser_din_iec.pos", [](positions::Position& p) { p.Rechenstandard = QStringLiteral("KORDAN"); },
     false, false},
    // A catalog valve prints only the pipe and actuator rows of the grids.
    {"wasser_katalog", "wasser_din_iec.pos", [](positions::Position& p) { p.Katalog = QStringLiteral("Katalog"); }},
    // Gas after the 1989 method, US units, actuator results.
    {"erdgas", "erdgas_us_komma.pos", {}},
    {"erdgas_din", "erdgas_us_komma.pos", [](positions::Position& p) { p.Rechenstandard = QStringLiteral("DIN IEC"); }},
    {"erdgas_vdma79", "erdgas_us_komma.pos",
     [](positions::Position& p) { p.Rechenstandard = QStringLiteral("VDMA 79"); }},
    // Steam after the program's own standard, stale results, sibling data.
    {"dampf", "dampf_kordan_schwester.pos", {}},
    // Gas without results.
    {"luft", "luft_fall2_verworfen.pos", {}},
    // The butterfly valve draws its own block from its fields.
    {"klappe", "klappe_wasser.pos", {}},
    // Regulators: flow regulator on auxiliary energy, pressure regulators
    // with the volume-flow actuator and acting directly.
    // The design comes from the valve kind's text, which a run without a
    // language lacks, so the test names it.
    // The mode and the actuator design are what sizing leaves.
    {"mengenregler", "mengenregler_hilfsg.pos",
     [](positions::Position& p) {
         p.Ventilbauart = QStringLiteral("ROHF");
         p.Zellen().Ausfallart = QStringLiteral("hilfsg");
     }},
    {"druckregler_hilfsg", "druckregler_rest_hilfsg.pos",
     [](positions::Position& p) {
         p.Ventilbauart = QStringLiteral("ROHM");
         p.Zellen().Ausfallart = QStringLiteral("hilfsg");
         p.Zellen().AntriebBauform = QStringLiteral("roh_volumen");
     }},
    {"druckregler_direkt", "druckregler_direkt.pos",
     [](positions::Position& p) { p.Ventilbauart = QStringLiteral("ROHM"); }},
    {"regler_r7450", "druckregler_direkt.pos", [](positions::Position& p) { p.Ventilbauart = QStringLiteral("R7450"); }},
};

class Blattaufnahme : public testsupport::RechenumgebungTest {
protected:
    static void SetUpTestSuite()
    {
        RechenumgebungTest::SetUpTestSuite();
        fields::FeldPropLaden();
    }

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        einheit = fields::Optionen().Einheit;
        fields::Optionen().Einheit = QStringLiteral("SI");
        platform::SetSettingsStoreFolder(tmp.filePath(QStringLiteral("settings")));
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("DB%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1").arg(n); }, [] { return QStringLiteral("en"); });
        fields::Textgruppen t;
        auto gruppe = [](const char* vor) {
            const QString v = QString::fromLatin1(vor);
            return [v](int n) { return v + QString::number(n); };
        };
        t.Datenblatt = gruppe("T");
        t.Ergebnis = gruppe("E");
        t.Auswahl = gruppe("A");
        t.Meldung = gruppe("M");
        t.Info = gruppe("I");
        t.Druck = gruppe("D");
        t.DruckDialog = gruppe("DD");
        t.BlattDruck = gruppe("B");
        t.Flashing = gruppe("F");
        t.Sprache = gruppe("L");
        t.Version = QStringLiteral("V9");
        t.Zeichensatz = 1;
        fields::SetzeTextgruppen(t);
        printing::SetzeKurzTexte([](int n) { return QStringLiteral("K%1").arg(n); });
        printing::SetzeDruckDatum([] { return QStringLiteral("03.04.2025"); });
        printing::Druckauswahl() = {};
        printing::SchwesterBilder() = {};
    }
    void TearDown() override
    {
        fields::Optionen().Einheit = einheit;
        printing::SetzeKurzTexte({});
        printing::SetzeDruckDatum({});
        printing::Druckauswahl() = {};
        printing::SchwesterBilder() = {};
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        platform::SetSettingsStoreFolder({});
    }

    // Both sheets of the position as text.
    static QStringList Zeichnen(const Aufnahme& a)
    {
        valves::TVentilPosition pos;
        {
            platform::BatchAnswerer antworten;
            const auto gelesen = positions::PositionDateiLaden(
                pos, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(a.fixture));
            EXPECT_TRUE(gelesen.geladen) << gelesen.meldung.toStdString();
        }
        pos.PosNr = QStringLiteral("10.2");
        if (a.aendern)
            a.aendern(pos);
        printing::DruckAuswahl auswahl;
        auswahl.antriebsdaten = a.antriebsdaten;
        auswahl.kavitationshinweis = a.kavitationshinweis;

        QStringList zeilen{QStringLiteral("== Berechnungsblatt")};
        TAufnahmeFlaeche berechnung;
        printing::SchwesterStatusAktualisieren(pos);
        printing::DruckeBerechnungsblatt(pos, auswahl, berechnung, true);
        zeilen << alsText(berechnung);
        zeilen << QStringLiteral("== Zusatzblatt");
        TAufnahmeFlaeche zusatz;
        printing::DruckeZusatzblatt(pos, zusatz);
        zeilen << alsText(zusatz);
        return zeilen;
    }

    QTemporaryDir tmp;
    QString einheit;
};

QString aufnahmeDatei(const char* ordner, const char* name)
{
    return QLatin1String(ordner) + QStringLiteral("/aufnahmen/") + QLatin1String(name) + QStringLiteral(".txt");
}

TEST_F(Blattaufnahme, SheetsDrawExactlyTheRecordedCalls)
{
    const bool schreiben = qEnvironmentVariableIsSet("TARVIK_AUFNAHMEN_SCHREIBEN");
    for (const Aufnahme& a : kAufnahmen) {
        SCOPED_TRACE(a.name);
        const QStringList jetzt = Zeichnen(a);
        const QString gespeichert = aufnahmeDatei(TARVIK_SOURCE_DIR "/tests/printing", a.name);
        if (schreiben) {
            QDir().mkpath(QFileInfo(gespeichert).path());
            QFile f(gespeichert);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write((jetzt.join(u'\n') + u'\n').toUtf8());
            continue;
        }
        QFile f(gespeichert);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << gespeichert.toStdString() << " missing";
        QStringList erwartet = QString::fromUtf8(f.readAll()).split(u'\n');
        if (!erwartet.isEmpty() && erwartet.last().isEmpty())
            erwartet.removeLast();
        if (jetzt == erwartet)
            continue;
        // The drawing as it is now beside the build, for a diff.
        const QString neu = aufnahmeDatei(TARVIK_BINARY_DIR "/tests/printing", a.name);
        QDir().mkpath(QFileInfo(neu).path());
        QFile n(neu);
        if (n.open(QIODevice::WriteOnly | QIODevice::Truncate))
            n.write((jetzt.join(u'\n') + u'\n').toUtf8());
        qsizetype i = 0;
        while (i < jetzt.size() && i < erwartet.size() && jetzt[i] == erwartet[i])
            ++i;
        ADD_FAILURE() << "first difference in line " << i + 1 << "\n  recorded: "
                      << (i < erwartet.size() ? erwartet[i].toStdString() : "<end>")
                      << "\n  drawn:    " << (i < jetzt.size() ? jetzt[i].toStdString() : "<end>")
                      << "\n  all drawn calls: " << neu.toStdString();
    }
}

} // namespace
