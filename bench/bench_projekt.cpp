// A project of a thousand rows, each the water fixture of the tests (three
// cases with results) with its own title, tag and flow, and the steps a
// user's work on it takes, each measured on its own:
//   Laden           the .spt file read into a table;
//   Oeffnen         the file read, a project window made and its first row
//                   shown (GotoNummer(2)), as the main window opens a project;
//   AnsichtTexte    the default columns of the table view built and the shown
//                   texts of every row computed;
//   AnsichtGitter   the same, filled into the view's grid widget;
//   Zeilensicht     every row made current, with and without its INI view
//                   and a few reads through it;
//   Blaettern       one project window stepping from the first row to the
//                   last (goNextClick), each row read into the window;
//   ZeileLesen      every row read into a record of its own;
//   F2              every record, fresh from its row, sized with no window;
//   Zurueckschreiben every record written back into its row;
//   Durchgang       the whole pass, row -> record -> F2 -> row, for every row;
//   Autosave        the table written to a file;
//   Speichern       the same as a save does it: the cells the file cannot
//                   hold looked for first, then the table written;
//   Satzweise       the project as a batch works on it: the file read, every
//                   row read into a record of its own, sized by F2 and F3
//                   and written back, the table written to a file; no
//                   window, and no record lives longer than its row's turn.
// The goal: opening, the view and the pass together well under 2 s. The
// per-row figures are the counter "pro_Zeile" (seconds per row).
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "positions/programmlisten.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "sheets/projektform.h"
#include "sheets/vgitter.h"
#include "sprache/sprache_tabellen.h"
#include "valves/antriebsauslegung.h"
#include "valves/dimensionierung.h"
#include "valves/drucktemp.h"
#include "valves/ventilposition.h"

#include "tests/support/projekttabelle_erzeugen.h"

#include <QApplication>
#include <QTemporaryDir>

#include "englisch.h"
#include "posfixture.h"
#include "rechenumgebung.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kZeilen = 1000;

struct Umgebung {
    QTemporaryDir ordner;
    QString datei; // the generated project
    std::unique_ptr<sprache::SprachTabellen> sprache;
    positions::ProgrammListen listen;
    QString fehler;
};

// Installs the language's text groups as the shell does, for the groups a
// position window and its valve pages read.
void TextgruppenSetzen(const sprache::SprachTabellen& t)
{
    auto gruppe = [&t](const sprache::TextGruppe& g) { return [&g](int n) { return g[n]; }; };
    fields::Textgruppen g;
    g.Datenblatt = gruppe(t.DatenblattTexte);
    g.Ergebnis = gruppe(t.ErgebnisTexte);
    g.Auswahl = gruppe(t.AuswahlTexte);
    g.Vorlagen = gruppe(t.VorlagenTexte);
    g.Datei = gruppe(t.DateiTexte);
    g.Meldung = gruppe(t.MeldungsTexte);
    g.Status = gruppe(t.StatusTexte);
    g.Positionsfenster = gruppe(t.PositionsfensterTexte);
    g.Info = gruppe(t.InfoTexte);
    g.Druck = gruppe(t.DruckTexte);
    g.DruckDialog = gruppe(t.DruckDialogTexte);
    g.BlattDruck = gruppe(t.BlattDruckTexte);
    g.Flashing = gruppe(t.FlashingTexte);
    g.Seiteneinrichtung = gruppe(t.SeiteneinrichtungTexte);
    g.Sicherheitsfaktor = gruppe(t.SicherheitsfaktorTexte);
    g.Grenzwert = gruppe(t.GrenzwertTexte);
    g.Sprache = [&t](int n) { return t.text(n); };
    g.OK = t.OKText;
    g.Abbrechen = t.AbbrechenText;
    g.Hilfe = t.HilfeText;
    g.Version = QLatin1String(sprache::kProgrammVersion);
    g.Zeichensatz = t.Charset;
    fields::SetzeTextgruppen(std::move(g));
}

// The program's surroundings (reference database, calculation library,
// media, field properties, the English language file with its lists) and
// the generated project, made once.
Umgebung& umgebung()
{
    static int argc = 1;
    static char name[] = "bench_projekt";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static Umgebung u;
    static bool bereit = false;
    if (bereit)
        return u;
    bereit = true;
    if (!benchsupport::RechenumgebungOeffnen(u.fehler))
        return u;
    if (!benchsupport::EnglischLaden(u.sprache, u.listen, u.fehler))
        return u;
    TextgruppenSetzen(*u.sprache);
    u.datei = u.ordner.filePath(QStringLiteral("tausend.spt"));
    u.fehler = testsupport::ProjekttabelleErzeugen(benchsupport::kPositionFixture, u.datei, kZeilen);
    return u;
}

void Abbrechen(benchmark::State& state, const QString& fehler)
{
    // The message is kept until the report is written.
    static std::string text;
    text = fehler.toStdString();
    state.SkipWithError(text.c_str());
}

// The table of the generated project; null (and the run skipped) when
// the surroundings are missing.
std::unique_ptr<positions::TTabTabelle> tabelle(benchmark::State& state)
{
    Umgebung& u = umgebung();
    if (!u.fehler.isEmpty()) {
        Abbrechen(state, u.fehler);
        return nullptr;
    }
    auto t = std::make_unique<positions::TTabTabelle>();
    if (const QString f = t->LadenAusDatei(u.datei); !f.isEmpty()) {
        Abbrechen(state, f);
        return nullptr;
    }
    return t;
}

void proZeile(benchmark::State& state)
{
    state.counters["pro_Zeile"] =
        benchmark::Counter(kZeilen, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A row read into a record of its own, as every pass over rows does.
// Closes a project window without its close questions: nothing of it is
// unsaved.
void schliessen(std::unique_ptr<sheets::TProjektForm>& p)
{
    p->Satz().Gespeichert = true;
    p->ProjektGespeichert = true;
    fields::SetzeAktivePosition(nullptr);
    p.reset();
}

std::unique_ptr<valves::TVentilPosition> gelesen(positions::TTabTabelle& t, int zeile)
{
    t.GeheZuZeile(zeile);
    auto p = std::make_unique<valves::TVentilPosition>();
    if (!positions::ZeileInPosition(t, *p))
        return nullptr;
    return p;
}

// ---- the file -------------------------------------------------------------

void BM_Laden(benchmark::State& state)
{
    if (!tabelle(state))
        return;
    const QString datei = umgebung().datei;
    for (auto _ : state) {
        positions::TTabTabelle t;
        if (!t.LadenAusDatei(datei).isEmpty()) {
            state.SkipWithError("not loaded");
            return;
        }
        benchmark::DoNotOptimize(t.Count());
    }
}

void BM_Autosave(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    const QString ziel = umgebung().ordner.filePath(QStringLiteral("tausend#.spt"));
    for (auto _ : state)
        if (!t->SpeichernInDatei(ziel).isEmpty()) {
            state.SkipWithError("not written");
            return;
        }
}

// As the project window saves: the cells the file's code page cannot hold
// looked for first (they are named before the file is written), then the
// table written.
void BM_Speichern(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    const QString ziel = umgebung().ordner.filePath(QStringLiteral("tausend.spt"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->Zeichenverluste().size());
        if (!t->SpeichernInDatei(ziel).isEmpty()) {
            state.SkipWithError("not written");
            return;
        }
    }
}

// ---- the window -----------------------------------------------------------

// As the main window opens a project: the table read first, then a new
// window that shows the first row. Closing the window is not measured.
void BM_Oeffnen(benchmark::State& state)
{
    if (!tabelle(state))
        return;
    const QString datei = umgebung().datei;
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::No);
    for (auto _ : state) {
        auto t = std::make_unique<positions::TTabTabelle>();
        if (!t->LadenAusDatei(datei).isEmpty()) {
            state.SkipWithError("not loaded");
            return;
        }
        std::unique_ptr<sheets::TProjektForm> p;
        {
            fields::Laufkontext lauf;
            lauf.WirdGeladen = true;
            p = std::make_unique<sheets::TProjektForm>(nullptr, lauf);
            fields::SetzeAktivePosition(&p->Satz());
            p->resize(1000, 640);
            p->show();
            p->Satz().Lauf.WirdGeladen = false;
        }
        p->Satz().Unbenannt = false;
        p->Projektdatei = datei;
        p->Tabelle = std::move(t);
        p->GotoNummer(2);
        state.PauseTiming();
        const bool gezeigt = !p->Verdeckt() && p->AktuellerIndex() == 2;
        schliessen(p);
        state.ResumeTiming();
        if (!gezeigt) {
            state.SkipWithError("the first row was not shown");
            return;
        }
    }
    if (antworten.count() > 0)
        state.SkipWithError("opening asked a question");
}

// The user steps through the rows in one window: each step reads the next
// row into the window's record. Making the window is not measured.
void BM_Blaettern(benchmark::State& state)
{
    if (!tabelle(state))
        return;
    platform::ScriptedAnswerer antworten({}, platform::ModalResult::No);
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<sheets::TProjektForm>();
        fields::SetzeAktivePosition(&p->Satz());
        p->resize(1000, 640);
        p->show();
        p->Satz().Unbenannt = false;
        p->Projektdatei = umgebung().datei;
        if (!p->Tabelle->LadenAusDatei(umgebung().datei).isEmpty()) {
            state.SkipWithError("not loaded");
            return;
        }
        p->GotoNummer(2);
        state.ResumeTiming();
        while (p->AktuellerIndex() + 1 < p->Tabelle->Count())
            p->goNextClick();
        state.PauseTiming();
        const bool amEnde = !p->Verdeckt() && p->AktuellerIndex() == p->Tabelle->Count() - 1;
        schliessen(p);
        state.ResumeTiming();
        if (!amEnde) {
            state.SkipWithError("the last row was not shown");
            return;
        }
    }
    if (antworten.count() > 0)
        state.SkipWithError("stepping asked a question");
    proZeile(state);
}

// ---- the view -------------------------------------------------------------

void BM_AnsichtTexte(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    t->GeheZuZeile(2);
    qsizetype zeichen = 0;
    for (auto _ : state) {
        positions::TProjektAnsicht ansicht(*t);
        ansicht.Aufbauen(positions::StandardAnsicht());
        zeichen = 0;
        for (int r = 0; r < ansicht.Zeilenzahl(); ++r)
            for (const QString& s : ansicht.Zeigen(ansicht.Zellen(r)))
                zeichen += s.size();
        benchmark::DoNotOptimize(zeichen);
    }
    state.counters["Zeichen"] = double(zeichen);
    proZeile(state);
}

void BM_AnsichtGitter(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    t->GeheZuZeile(2);
    sheets::VGitter gitter;
    gitter.resize(1000, 400);
    gitter.show();
    for (auto _ : state) {
        positions::TProjektAnsicht ansicht(*t);
        ansicht.Aufbauen(positions::StandardAnsicht());
        gitter.Zeigen(&ansicht, 0);
        benchmark::DoNotOptimize(gitter.Text(kZeilen - 1, 0));
        state.PauseTiming();
        gitter.Zeigen(nullptr, -1); // the view ends before the grid
        state.ResumeTiming();
    }
    proZeile(state);
}

// ---- rows ----------------------------------------------------------------

// Arg 0: every row made current; arg 1: and its INI view made and read.
void BM_Zeilensicht(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    const bool sicht = state.range(0) != 0;
    for (auto _ : state) {
        for (int r = 2; r < t->Count(); ++r) {
            t->GeheZuZeile(r);
            if (!sicht)
                continue;
            const auto ini = t->NeueIniSicht();
            ini->SetTrimBlanks(true);
            benchmark::DoNotOptimize(ini->ReadString(QStringLiteral("program"), QStringLiteral("fileformat_version"), {}));
            benchmark::DoNotOptimize(ini->ReadString(QStringLiteral("header"), QStringLiteral("tag_no"), {}));
            benchmark::DoNotOptimize(ini->ReadString(QStringLiteral("process"), QStringLiteral("q_1"), {}));
            benchmark::DoNotOptimize(ini->ReadString(QStringLiteral("results_1"), QStringLiteral("kv_3"), {}));
            benchmark::DoNotOptimize(ini->ReadInteger(QStringLiteral("header"), QStringLiteral("state_index"), 0));
        }
    }
    proZeile(state);
}

void BM_ZeileLesen(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    platform::BatchAnswerer antworten;
    for (auto _ : state)
        for (int r = 2; r < t->Count(); ++r)
            if (!gelesen(*t, r)) {
                state.SkipWithError("a row was not read");
                return;
            }
    proZeile(state);
}

// Every row read into a record before the measurement.
std::vector<std::unique_ptr<valves::TVentilPosition>> alleGelesen(benchmark::State& state, positions::TTabTabelle& t)
{
    std::vector<std::unique_ptr<valves::TVentilPosition>> saetze;
    for (int r = 2; r < t.Count(); ++r) {
        saetze.push_back(gelesen(t, r));
        if (!saetze.back()) {
            state.SkipWithError("a row was not read");
            return {};
        }
    }
    return saetze;
}

void BM_F2(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    platform::BatchAnswerer antworten;
    std::vector<std::unique_ptr<valves::TVentilPosition>> saetze;
    // Each run sizes records fresh from their rows, as the pass does.
    for (auto _ : state) {
        state.PauseTiming();
        saetze = alleGelesen(state, *t);
        state.ResumeTiming();
        if (saetze.empty())
            return;
        for (auto& p : saetze) {
            benchmark::DoNotOptimize(valves::Dimensioniere(*p).faelle);
        }
    }
    for (auto& p : saetze)
        if (!p->VentilErgebnisseAktuell()) {
            state.SkipWithError("a row was not sized");
            return;
        }
    proZeile(state);
}

void BM_Zurueckschreiben(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    platform::BatchAnswerer antworten;
    auto saetze = alleGelesen(state, *t);
    if (saetze.empty())
        return;
    for (auto& p : saetze) {
        valves::Dimensioniere(*p);
    }
    const QString datum = positions::RevisionsDatumJetzt();
    for (auto _ : state)
        for (int r = 2; r < t->Count(); ++r) {
            t->GeheZuZeile(r);
            valves::TVentilPosition& p = *saetze[std::size_t(r - 2)];
            positions::PositionInZeile(*t, p, datum);
        }
    proZeile(state);
}

void BM_Durchgang(benchmark::State& state)
{
    auto t = tabelle(state);
    if (!t)
        return;
    platform::BatchAnswerer antworten;
    const QString datum = positions::RevisionsDatumJetzt();
    int bemessen = 0;
    for (auto _ : state) {
        bemessen = 0;
        for (int r = 2; r < t->Count(); ++r) {
            auto p = gelesen(*t, r);
            if (!p) {
                state.SkipWithError("a row was not read");
                return;
            }
            valves::Dimensioniere(*p);
            bemessen += p->VentilErgebnisseAktuell() ? 1 : 0;
            positions::PositionInZeile(*t, *p, datum);
        }
    }
    state.counters["bemessen"] = double(bemessen);
    proZeile(state);
}

void BM_Satzweise(benchmark::State& state)
{
    if (!tabelle(state))
        return;
    const QString datei = umgebung().datei;
    const QString ziel = umgebung().ordner.filePath(QStringLiteral("tausend_bemessen.spt"));
    platform::BatchAnswerer antworten;
    const QString datum = positions::RevisionsDatumJetzt();
    int bemessen = 0;
    int antriebe = 0;
    for (auto _ : state) {
        positions::TTabTabelle t;
        if (!t.LadenAusDatei(datei).isEmpty()) {
            state.SkipWithError("not loaded");
            return;
        }
        bemessen = 0;
        antriebe = 0;
        for (int r = 2; r < t.Count(); ++r) {
            t.GeheZuZeile(r);
            valves::TVentilPosition p;
            if (!positions::ZeileInPosition(t, p)) {
                state.SkipWithError("a row was not read");
                return;
            }
            valves::Dimensioniere(p);
            bemessen += p.VentilErgebnisseAktuell() ? 1 : 0;
            valves::TAntriebsRechnung rechnung;
            antriebe += valves::AntriebAuslegen(p, rechnung, true) ? 1 : 0;
            positions::PositionInZeile(t, p, datum);
        }
        if (!t.SpeichernInDatei(ziel).isEmpty()) {
            state.SkipWithError("not written");
            return;
        }
    }
    if (bemessen != kZeilen || antriebe != kZeilen)
        state.SkipWithError("a row was not sized");
    state.counters["bemessen"] = double(bemessen);
    state.counters["Antriebe"] = double(antriebe);
    proZeile(state);
}

} // namespace

// Median (and spread) of five runs each.
#define PROJEKT_BENCHMARK(name)                                                                                        \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)

PROJEKT_BENCHMARK(BM_Laden);
PROJEKT_BENCHMARK(BM_Oeffnen);
PROJEKT_BENCHMARK(BM_AnsichtTexte);
PROJEKT_BENCHMARK(BM_AnsichtGitter);
PROJEKT_BENCHMARK(BM_Zeilensicht)->Arg(0)->Arg(1);
PROJEKT_BENCHMARK(BM_ZeileLesen);
PROJEKT_BENCHMARK(BM_Blaettern)->Iterations(1);
PROJEKT_BENCHMARK(BM_F2);
PROJEKT_BENCHMARK(BM_Zurueckschreiben);
PROJEKT_BENCHMARK(BM_Durchgang);
PROJEKT_BENCHMARK(BM_Autosave);
PROJEKT_BENCHMARK(BM_Speichern);
PROJEKT_BENCHMARK(BM_Satzweise);
