// Printing one calculation sheet: drawn onto the recording surface (what a
// print job does first), and the recorded sheet played into a PDF file the
// way the print job does it (A4 printer at high resolution, full page). The
// position is a water case of the grid globe valve sized by the real
// calculation library; texts are numbered stand-ins of the usual length.
#include "sheets/dienste.h"
#include "printing/druck.h"
#include "sheets/form1.h"
#include "sheets/widgets.h"

#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/einheiten.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/settings.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

QString Nr(const char* vorsilbe, int n)
{
    return QLatin1String(vorsilbe) + QString::number(n);
}

// The reference database and the calculation library beside the program
// (the build puts both into its bin folder), opened once.
bool Umgebung(QString& fehler)
{
    static int argc = 1;
    static char name[] = "bench_druck";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static QTemporaryDir einstellungen;
    static bool bereit = false;
    if (bereit)
        return true;
    const QString bin = QCoreApplication::applicationDirPath();
    fields::SetSettingsStoreFolder(einstellungen.path());
    if (!fields::DAOEngine)
        fields::ZugriffDAOStart();
    {
        platform::ScriptedAnswerer keineBoxen;
        fields::DatenbankOeffnen(bin + QStringLiteral("/spr/db1.mdb"));
    }
    if (!fields::Referenzdatenbank) {
        fehler = QStringLiteral("reference database not opened");
        return false;
    }
    fields::NIdentsLaden();
    for (std::size_t i = 0; i < fields::Codelisten.Texte.size() && i < fields::Codelisten.Kennungen.size(); ++i)
        fields::Codelisten.Texte[i] = fields::Codelisten.Kennungen[i];
    fields::FeldPropLaden();
    fields::BuildUnitTables();
    if (!valves::QuelboLibrary::instance().load(bin, &fehler))
        return false;
    fields::SetzeDbTextQuellen([](int n) { return Nr("T", n); }, [](int n) { return Nr("M", n) + u' '; },
                               [] { return QStringLiteral("en"); });
    sheets::Textgruppen g;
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
    sheets::SetzeTextgruppen(g);
    sheets::SetzeKurzTexte([](int n) { return Nr("K", n); });
    sheets::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
    sheets::Druckauswahl() = {};
    bereit = true;
    return true;
}

// A shown position window with the grid globe valve, DN 50 PN 16 Kvs 10 in
// a DN 50 pipe, water 10 m3/h from 10 to 5 bar at 20 degrees, sized.
class Position {
public:
    Position()
    {
        form.resize(1000, 640);
        form.show();
        fields::SetzeAktivePosition(&form);
        form.SetzeDatenbank(QStringLiteral("Frei"));
        form.SetzeRechenstandard(QStringLiteral("DIN IEC"));
        form.PosNr = QStringLiteral("P1");
        form.MessNr = QStringLiteral("TAG1");
    }
    ~Position()
    {
        form.Gespeichert = true;
        fields::SetzeAktivePosition(nullptr);
    }
    Position(const Position&) = delete;
    Position& operator=(const Position&) = delete;

    bool Dimensionieren(QString& fehler)
    {
        form.FillValveKindCombo();
        const int i = form.ventilbauformcbox->findText(QStringLiteral("durchgang"));
        if (i < 0) {
            fehler = QStringLiteral("no globe valve in the valve-kind list");
            return false;
        }
        form.ventilbauformcbox->setCurrentIndex(i);
        form.ventilbauformcboxChange();
        form.Mediumname = QStringLiteral("Wasser");
        form.MediumNr = 0;
        form.SetzeZustand(0);
        const std::pair<sheets::TGitter*, std::array<double, 2>> zellen[] = {
            {form.venda1grid, {2, 50}}, {form.venda1grid, {3, 16}}, {form.venda1grid, {6, 10}},
            {form.rohrdagrid, {2, 50}}, {form.rohrdagrid, {3, 50}},
        };
        for (const auto& [grid, zw] : zellen)
            sheets::SetzeZelle(grid, 1, int(zw[0]), QString::number(zw[1]));
        sheets::SetzeZelle(form.venda1grid, 1, 5, QStringLiteral("lin"));
        const double fall[] = {10, 10, 5, 20};
        fields::FallWerte* werte[] = {&form.q, &form.p1, &form.p2, &form.t1};
        for (int r = 0; r < 4; ++r) {
            sheets::SetzeZelle(form.prodagrid, 1, r + 1, QString::number(fall[r]));
            (*werte[r])[1] = fall[r];
        }
        form.Change();
        form.ventilberechnen();
        if (!form.GridAktuell(form.ergebnis1grid) || sheets::Zelle(form.ergebnis1grid, 1, 0).isEmpty()) {
            fehler = QStringLiteral("the position was not sized");
            return false;
        }
        return true;
    }

    sheets::TForm1 form;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
};

void Abbrechen(benchmark::State& state, const QString& fehler)
{
    // The message is kept until the report is written.
    static std::string text;
    text = fehler.toStdString();
    state.SkipWithError(text.c_str());
}

// Device pixels per 0.1 mm, as the print job computes them.
double PixelProEinheit(QPrinter& drucker)
{
    const QPageLayout layout = drucker.pageLayout();
    return layout.fullRectPixels(drucker.resolution()).width() / layout.fullRect(QPageLayout::Millimeter).width()
           / 10.0;
}

void BM_BerechnungsblattAufnehmen(benchmark::State& state)
{
    QString fehler;
    if (!Umgebung(fehler)) {
        Abbrechen(state, fehler);
        return;
    }
    Position pos;
    if (!pos.Dimensionieren(fehler)) {
        Abbrechen(state, fehler);
        return;
    }
    std::size_t eintraege = 0;
    for (auto _ : state) {
        platform::TAufnahmeFlaeche a;
        sheets::DruckeBerechnungsblatt(pos.form, sheets::Druckauswahl(), a, true);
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
        Position pos;
        if (!pos.Dimensionieren(fehler)) {
            Abbrechen(state, fehler);
            return;
        }
        sheets::DruckeBerechnungsblatt(pos.form, sheets::Druckauswahl(), aufnahme, true);
    }
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("blatt.pdf"));
    sheets::DruckerWahl wahl;
    wahl.Pdf = true;
    for (auto _ : state) {
        std::unique_ptr<QPrinter> drucker = sheets::NeuerDrucker(wahl, datei);
        drucker->setFullPage(true);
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

} // namespace
