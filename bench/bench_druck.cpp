// Printing one calculation sheet: drawn onto the recording surface (what a
// print job does first), and the recorded sheet played into a PDF file the
// way the print job does it (A4 printer at high resolution, full page). The
// position is a record with no window: a water case of the grid globe valve
// entered as the position window enters it, sized on the record by the real
// calculation library; texts are numbered stand-ins of the usual length.
#include "printing/druck.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/emf.h"
#include "platform/settings.h"
#include "positions/gitter.h"
#include "valves/dimensionierung.h"
#include "valves/rechenzellen.h"
#include "valves/quelbolibrary.h"
#include "valves/ventilposition.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTemporaryDir>

#include "rechenumgebung.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using positions::Tabelle;

QString Nr(const char* vorsilbe, int n)
{
    return QLatin1String(vorsilbe) + QString::number(n);
}

// The reference database, the calculation library and the media beside the
// program (the build puts them into its bin folder), opened once.
bool Umgebung(QString& fehler)
{
    static int argc = 1;
    static char name[] = "bench_druck";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Printing works with fonts (the sheet measures its texts, the PDF
    // paints them), and Qt's font database needs a QGuiApplication; no
    // widget is made.
    static QGuiApplication app(argc, argv);
    static bool bereit = false;
    if (bereit)
        return true;
    if (!benchsupport::RechenumgebungOeffnen(fehler))
        return false;
    // The valve kinds are found by their codes.
    for (std::size_t i = 0; i < fields::Codelisten.Texte.size() && i < fields::Codelisten.Kennungen.size(); ++i)
        fields::Codelisten.Texte[i] = fields::Codelisten.Kennungen[i];
    fields::FeldPropLaden();
    fields::SetzeDbTextQuellen([](int n) { return Nr("T", n); }, [](int n) { return Nr("M", n) + u' '; },
                               [] { return QStringLiteral("en"); });
    fields::Textgruppen g;
    g.Datenblatt = [](int n) { return Nr("B", n); };
    g.Ergebnis = [](int n) { return Nr("E", n); };
    g.Auswahl = [](int n) { return Nr("A", n); };
    g.Meldung = [](int n) { return Nr("M", n); };
    g.Info = [](int n) { return Nr("I", n); };
    g.Druck = [](int n) { return Nr("D", n); };
    g.DruckDialog = [](int n) { return Nr("G", n); };
    g.Flashing = [](int n) { return Nr("F", n); };
    g.Sprache = [](int n) { return Nr("S", n); };
    g.Version = QStringLiteral("V9");
    fields::SetzeTextgruppen(g);
    printing::SetzeKurzTexte([](int n) { return Nr("K", n); });
    printing::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
    printing::Druckauswahl() = {};
    bereit = true;
    return true;
}

// A position record with its valve object: the grid globe valve, DN 50
// PN 16 Kvs 10 in a DN 50 pipe, water 10 m3/h from 10 to 5 bar at 20
// degrees, entered in the order the position window takes it, then sized.
class Satz {
public:
    Satz()
    {
        pos.SetzeDatenbank(QStringLiteral("Frei"));
        pos.SetzeRechenstandard(QStringLiteral("DIN IEC"));
        pos.PosNr = QStringLiteral("P1");
        pos.MessNr = QStringLiteral("TAG1");
    }
    Satz(const Satz&) = delete;
    Satz& operator=(const Satz&) = delete;

    bool Dimensionieren(QString& fehler)
    {
        // The globe valve's entry among the offered valve kinds, and the
        // valve object the factory builds for it.
        pos.VentilartIndex = -1;
        for (int i = 0; i < int(positions::AngeboteneVentilartCodes().size()) && pos.VentilartIndex < 0; ++i) {
            pos.VentilartIndex = i;
            if (positions::KopfTexte(pos).Bauform != u"durchgang")
                pos.VentilartIndex = -1;
        }
        if (pos.VentilartIndex < 0) {
            fehler = QStringLiteral("no globe valve among the valve kinds");
            return false;
        }
        pos.VentilObjektErzeugen();
        if (!pos.Ventil) {
            fehler = QStringLiteral("no valve object for the globe valve");
            return false;
        }
        pos.Change();
        pos.Mediumname = QStringLiteral("Wasser");
        pos.MediumNr = 0;
        pos.SetzeZustand(0);
        struct Eintrag {
            Tabelle tabelle;
            int zeile;
            QString text;
        };
        const Eintrag eintraege[] = {
            {Tabelle::Ventil1, 2, QStringLiteral("50")}, {Tabelle::Ventil1, 3, QStringLiteral("16")},
            {Tabelle::Ventil1, 6, QStringLiteral("10")}, {Tabelle::Ventil1, 5, QStringLiteral("lin")},
            {Tabelle::Rohr, 2, QStringLiteral("50")},    {Tabelle::Rohr, 3, QStringLiteral("50")},
            {Tabelle::Rohr, 6, QStringLiteral("54.5")},  {Tabelle::Rohr, 7, QStringLiteral("2.9")},
        };
        for (const Eintrag& e : eintraege)
            positions::SetzeZelle(pos.Tab(e.tabelle), 1, e.zeile, e.text);
        // The codes beside the cells, as the sheets' exits set them.
        positions::Dateiwerte& w = pos.Dateidaten;
        w.dn_v = w.dn1_v = w.dn2_v = QStringLiteral("50");
        w.pn_v = QStringLiteral("16");
        w.kvs_v = QStringLiteral("10");
        w.charact_v = QStringLiteral("lin");
        pos.Zellen().RohrDi = 54.5;
        pos.Zellen().RohrWs = 2.9;
        const double fall[] = {10, 10, 5, 20};
        fields::FallWerte* werte[] = {&pos.q, &pos.p1, &pos.p2, &pos.t1};
        for (int r = 0; r < 4; ++r) {
            positions::SetzeZelle(pos.Tab(Tabelle::Prozess), 1, r + 1, QString::number(fall[r]));
            (*werte[r])[1] = fall[r];
        }
        pos.Change();
        const valves::DimensionierungsErgebnis ergebnis = valves::Dimensioniere(pos);
        if (ergebnis.Fall(1) != valves::FallAusgang::Berechnet || !pos.VentilErgebnisseAktuell()
            || positions::Zelle(pos.Tab(Tabelle::Ergebnis1), 1, 0).isEmpty()) {
            fehler = QStringLiteral("the position was not sized");
            // What the sizing said last says why.
            if (!antworten.requests().empty())
                for (const auto& a : antworten.requests()) fehler += QStringLiteral(" / ") + a.text;
            return false;
        }
        return true;
    }

    valves::TVentilPosition pos;
    // A question of the sizing is answered No and recorded, as in a batch.
    platform::BatchAnswerer antworten;
};

void Abbrechen(benchmark::State& state, const QString& fehler)
{
    // The message is kept until the report is written.
    static std::string text;
    text = fehler.toStdString();
    state.SkipWithError(text.c_str());
}

// Device pixels per 0.1 mm, as the print job computes them.
double PixelProEinheit(QPagedPaintDevice& drucker)
{
    const QPageLayout layout = drucker.pageLayout();
    return layout.fullRectPixels(drucker.logicalDpiX()).width() / layout.fullRect(QPageLayout::Millimeter).width()
           / 10.0;
}

void BM_BerechnungsblattAufnehmen(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        Abbrechen(state, fehler);
        return;
    }
    Satz satz;
    if (!satz.Dimensionieren(fehler)) {
        Abbrechen(state, fehler);
        return;
    }
    std::size_t eintraege = 0;
    for (auto _ : state) {
        platform::TAufnahmeFlaeche a;
        printing::DruckeBerechnungsblatt(satz.pos, printing::Druckauswahl(), a, true);
        eintraege = a.eintraege.size();
        benchmark::DoNotOptimize(eintraege);
    }
    state.counters["eintraege"] = double(eintraege);
}
BENCHMARK(BM_BerechnungsblattAufnehmen)->Unit(benchmark::kMicrosecond);

// The printer made, its painter begun, the recording played and the file
// written when the painter ends.
void BM_BerechnungsblattPdf(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        Abbrechen(state, fehler);
        return;
    }
    platform::TAufnahmeFlaeche aufnahme;
    {
        Satz satz;
        if (!satz.Dimensionieren(fehler)) {
            Abbrechen(state, fehler);
            return;
        }
        printing::DruckeBerechnungsblatt(satz.pos, printing::Druckauswahl(), aufnahme, true);
    }
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("blatt.pdf"));
    printing::DruckerWahl wahl;
    wahl.Pdf = true;
    for (auto _ : state) {
        std::unique_ptr<QPagedPaintDevice> drucker = printing::NeuerDrucker(wahl, datei);
        printing::DruckerEinrichten(*drucker, QStringLiteral("blatt"), 1);
        QPainter maler;
        if (!maler.begin(drucker.get())) {
            state.SkipWithError("PDF printer did not start");
            return;
        }
        platform::TMalerFlaeche flaeche(maler, PixelProEinheit(*drucker), PixelProEinheit(*drucker));
        aufnahme.AbspielenAuf(flaeche);
        maler.end();
    }
    state.counters["bytes"] = double(QFileInfo(datei).size());
}
BENCHMARK(BM_BerechnungsblattPdf)->Unit(benchmark::kMillisecond);

// A template sheet: the built ISA form read from its file, checked, and
// played onto the recording surface, as the template print does it.
void BM_EmfVorlageSpielen(benchmark::State& state)
{
    const QString pfad = QStringLiteral(TARVIK_BIN_DIR "/vor/ISABLATT.emf");
    std::size_t eintraege = 0;
    for (auto _ : state) {
        QString fehler;
        const std::optional<platform::TEmf> emf = platform::EmfLadeDatei(pfad, &fehler);
        if (!emf) {
            Abbrechen(state, fehler);
            return;
        }
        platform::TAufnahmeFlaeche a;
        platform::PlayEmfText(&a, &*emf, QRect(QPoint(0, 0), QPoint(2100, -2820)), nullptr, nullptr, nullptr);
        eintraege = a.eintraege.size();
        benchmark::DoNotOptimize(eintraege);
    }
    state.counters["eintraege"] = double(eintraege);
}
BENCHMARK(BM_EmfVorlageSpielen)->Unit(benchmark::kMicrosecond);

} // namespace
