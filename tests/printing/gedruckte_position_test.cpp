// A position read, sized (F2) and its actuator chosen (F3) without a window,
// then printed as a user prints it: the calculation sheet and the two form
// sheets into one PDF, read back with pdftotext. The printed pages hold the
// values the position's sheets show, the flow-state note of the results,
// and no two texts of a sheet overlap or run past its rules, in both
// languages and both unit systems.
#include "printing/druck.h"
#include "printing/projektdruck.h"

#include "support/rechenumgebung.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/cp1252.h"
#include "platform/druckflaeche.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "positions/gitter.h"
#include "positions/posdatei.h"
#include "positions/programmlisten.h"
#include "positions/projekttabelle.h"
#include "sprache/sprache_tabellen.h"
#include "valves/antriebsauslegung.h"
#include "valves/dimensionierung.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include <QFile>
#include <functional>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/pdftext.h"
#include "support/sprachtexte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using platform::TAufnahmeFlaeche;
using positions::Tabelle;

// The position fixtures: a liquid and a gas, each with its actuator data.
constexpr const char* kWasser = "wasser_din_iec.pos";
constexpr const char* kErdgas = "erdgas_us_komma.pos";

class GedrucktePosition : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        fields::FeldPropLaden();
    }
    static void TearDownTestSuite() { testsupport::Rechenumgebung::Schliessen(); }

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        platform::SetSettingsStoreFolder(tmp.filePath(QStringLiteral("settings")));
        printing::SetzeDruckDatum([] { return QStringLiteral("03.04.2025"); });
        printing::Druckauswahl() = {};
        einheit = fields::Optionen().Einheit;
    }
    void TearDown() override
    {
        pos.reset();
        fields::Optionen().Einheit = einheit;
        printing::SetzeDruckDatum({});
        printing::Druckauswahl() = {};
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        platform::SetSettingsStoreFolder({});
    }

    // Loads a language file of the build and installs its texts as the
    // program does.
    void Sprache(const char* datei)
    {
        platform::ScriptedAnswerer keineBoxen;
        auto t = std::make_unique<sprache::SprachTabellen>();
        const QString code = QLatin1String(datei).contains(QLatin1String("de")) ? QStringLiteral("de")
                                                                               : QStringLiteral("en");
        // The code lists, field lists and unit lists in that language, as
        // the program fills them: the flow states are a field's list.
        listen.ladeSprache = code;
        ASSERT_FALSE(t->LoadLanguageFile(QStringLiteral(TARVIK_BIN_DIR "/spr"), QLatin1String(datei), &listen))
            << "language file not built";
        const sprache::SprachTabellen* s = t.get();
        testsupport::TextgruppenInstallieren(*s, QStringLiteral("4.70"));
        fields::SetzeDbTextQuellen([s](int n) { return s->text(n); }, [s](int n) { return s->MeldungsTexte[n]; },
                                   [code] { return code; });
        sprache = std::move(t);
    }

    // The fixture read as a user opens it (its unit system replaced by
    // `einheiten`), sized by F2 and, where it has a globe valve with
    // actuator data, its actuator chosen by F3; every question answered as
    // a batch answers it.
    // `aendern` changes the file's text before it is read.
    void Dimensioniert(const char* fixture, const char* einheiten, const char* standard = nullptr,
                       const std::function<void(QByteArray&)>& aendern = {})
    {
        QFile quelle(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(fixture));
        ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
        QByteArray text = quelle.readAll();
        if (aendern)
            aendern(text);
        text.replace("unit_std=SI", "unit_std=").replace("unit_std=US", "unit_std=");
        text.replace("unit_std=", QByteArray("unit_std=") + einheiten);
        if (standard)
            text.replace("calc_std=DIN IEC", QByteArray("calc_std=") + standard);
        const QString datei = tmp.filePath(QLatin1String(fixture));
        QFile ziel(datei);
        ASSERT_TRUE(ziel.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ziel.write(text);
        ziel.close();

        fields::Optionen().Einheit = QLatin1String(einheiten);
        pos = std::make_unique<valves::TVentilPosition>();
        platform::BatchAnswerer antworten;
        ASSERT_TRUE(positions::PositionDateiLaden(*pos, datei).geladen);
        pos->PosNr = QStringLiteral("10.2");
        valves::Dimensioniere(*pos);
        ASSERT_TRUE(pos->VentilErgebnisseAktuell());
        if (!pos->Tab(Tabelle::Antrieb).Zelle(1, 5).isEmpty()) {
            valves::TAntriebsRechnung r;
            valves::AntriebAuslegen(*pos, r, true);
        }
    }

    // The text of the PDF's pages `von` to `bis`, blanks run together.
    // With `zeilen`, the words in the page's rows, so that a row's label,
    // symbol, unit and values follow each other.
    static QString PdfText(const QString& pdf, int von, int bis, bool zeilen = false)
    {
        QProcess p;
        QStringList argumente{QStringLiteral("-f"), QString::number(von), QStringLiteral("-l"), QString::number(bis),
                              QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")};
        if (zeilen)
            argumente.prepend(QStringLiteral("-layout"));
        p.start(QStringLiteral("pdftotext"), argumente);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // The values column of a sheet's table, as the window shows it.
    QStringList Werte(Tabelle t) const
    {
        QStringList w;
        const positions::Gitter& g = pos->Tab(t);
        for (int r = 0; r < g.Zeilen(); ++r) {
            const QString z = g.Zelle(1, r).simplified();
            if (!z.isEmpty())
                w << z;
        }
        return w;
    }

    QTemporaryDir tmp;
    positions::ProgrammListen listen;
    std::unique_ptr<sprache::SprachTabellen> sprache;
    std::unique_ptr<valves::TVentilPosition> pos;
    QString einheit;
};

// What a form sheet's row holds for the position: its value cell, and for
// the actuator's quantities the unit after it.
struct Formzeile {
    const char* name;
    Tabelle tabelle;
    int zeile;
    bool isa, iec;
};
const Formzeile kFormzeilen[] = {
    {"nominal size", Tabelle::Ventil1, 2, true, true},    {"rating", Tabelle::Ventil1, 3, true, true},
    {"body material", Tabelle::Ventil1, 4, true, true},   {"noise reduction", Tabelle::Ventil1, 5, true, true},
    {"Kvs", Tabelle::Ventil1, 6, true, true},             {"characteristic", Tabelle::Ventil1, 7, true, false},
    {"flow direction", Tabelle::Ventil1, 8, true, false}, {"packing", Tabelle::Ventil2, 1, true, true},
    {"balancing", Tabelle::Ventil2, 3, true, true},       {"leakage class", Tabelle::Ventil2, 4, true, true},
    {"bonnet", Tabelle::Ventil2, 5, true, false},         {"insulation", Tabelle::Rohr, 0, true, true},
    {"pipe", Tabelle::Rohr, 1, true, false},              {"inlet pipe", Tabelle::Rohr, 2, true, true},
    {"outlet pipe", Tabelle::Rohr, 3, true, true},        {"actuator type", Tabelle::Antrieb, 3, true, true},
    {"fail-safe action", Tabelle::Antrieb, 4, true, true}, {"diaphragm", Tabelle::Antrieb, 5, true, false},
    {"bench range", Tabelle::Antrieb, 6, true, true},     {"supply", Tabelle::Antrieb, 7, true, true},
};

TEST_F(GedrucktePosition, PrintedPagesHoldWhatTheSheetsShowAndTheFlowStateNote)
{
    struct Fall {
        const char* fixture;
        const char* sprache;
    };
    for (const Fall& f : {Fall{kWasser, "Tarv2de.spr"}, Fall{kErdgas, "Tarv2e1.spr"}}) {
        SCOPED_TRACE(std::string(f.fixture) + " " + f.sprache);
        Sprache(f.sprache);
        Dimensioniert(f.fixture, "SI");
        if (HasFatalFailure())
            return;
        printing::DruckAuswahl auswahl;
        auswahl.isablatt = auswahl.DINIECBLATT = true;
        printing::DruckerWahl wahl;
        wahl.Pdf = true;
        const QString pdf = tmp.filePath(QStringLiteral("druck.pdf"));
        QFile::remove(pdf);
        {
            platform::ScriptedAnswerer keineBoxen;
            printing::DruckePosition(*pos, auswahl, wahl, QStringLiteral("Tarvik"), pdf);
            EXPECT_EQ(keineBoxen.count(), 0);
        }
        const QString blatt = PdfText(pdf, 1, 1), isa = PdfText(pdf, 2, 2), iec = PdfText(pdf, 3, 3);

        // The calculation sheet holds every value of the valve, pipe and
        // actuator sheets, and the flow state of each sized case.
        for (Tabelle t : {Tabelle::Ventil1, Tabelle::Ventil2, Tabelle::Rohr, Tabelle::Antrieb})
            for (const QString& w : Werte(t))
                EXPECT_TRUE(blatt.contains(w)) << "calculation sheet lacks " << w.toStdString();
        // The flow-state note (the box is ticked): every state but 1, 6
        // and 7.
        int notiert = 0;
        for (int c = 1; c <= 3; ++c) {
            const QString zustand = pos->Tab(Tabelle::Ergebnis1).Zelle(c, 4);
            if (zustand.isEmpty())
                continue;
            const int code = pos->Zellen().Stroemungszustand[c];
            const bool ohne = code == 1 || code == 6 || code == 7;
            notiert += ohne ? 0 : 1;
            EXPECT_EQ(blatt.contains(zustand), !ohne) << "case " << c << " (" << code << "): " << zustand.toStdString();
        }
        EXPECT_GT(notiert, 0);
        // The program line of the page header, version apart from its label.
        EXPECT_TRUE(blatt.contains(QStringLiteral(" 4.70"))) << blatt.left(300).toStdString();

        // The forms hold the rows they have.
        for (const Formzeile& z : kFormzeilen) {
            const QString w = pos->Tab(z.tabelle).Zelle(1, z.zeile).simplified();
            if (w.isEmpty() || w == u"-")
                continue;
            if (z.isa) {
                EXPECT_TRUE(isa.contains(w)) << "ISA form lacks " << z.name << " " << w.toStdString();
            }
            if (z.iec) {
                EXPECT_TRUE(iec.contains(w)) << "IEC form lacks " << z.name << " " << w.toStdString();
            }
        }
    }
}

// Text boxes of a recorded sheet: no two overlap and none runs past the
// right end of the sheet's rules.
struct Kasten {
    QRect r;
    QString text;
};
std::vector<Kasten> Kaesten(const TAufnahmeFlaeche& a)
{
    std::vector<Kasten> k;
    for (const auto& e : a.eintraege) {
        if (e.art != TAufnahmeFlaeche::Art::Text)
            continue;
        const QString ohneEnde = QString(e.text).remove(QRegularExpression(QStringLiteral("\\s+$")));
        const QString sichtbar = ohneEnde.trimmed();
        if (sichtbar.isEmpty())
            continue;
        const int vorne = platform::TextBreiteLogisch(e.schrift, ohneEnde.left(ohneEnde.size() - sichtbar.size()));
        const int breite = platform::TextBreiteLogisch(e.schrift, sichtbar);
        const QPoint p = e.punkte[0];
        // y up: the cell hangs below its top-left point.
        k.push_back({QRect(p.x() + vorne, p.y() - e.schrift.Hoehe, breite, e.schrift.Hoehe), sichtbar});
    }
    return k;
}

int RechtesLinienende(const TAufnahmeFlaeche& a)
{
    int x = 0;
    for (const auto& e : a.eintraege)
        if (e.art == TAufnahmeFlaeche::Art::Linie || e.art == TAufnahmeFlaeche::Art::Rechteck)
            for (const QPoint& p : e.punkte)
                x = std::max(x, p.x());
    return x;
}

QStringList Ueberschneidungen(const TAufnahmeFlaeche& a)
{
    QStringList fehler;
    const std::vector<Kasten> k = Kaesten(a);
    const int rand = RechtesLinienende(a);
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (rand > 0 && k[i].r.right() > rand)
            fehler << QStringLiteral("\"%1\" runs past the rule (%2 > %3)").arg(k[i].text).arg(k[i].r.right()).arg(rand);
        for (std::size_t j = i + 1; j < k.size(); ++j)
            if (k[i].r.intersects(k[j].r))
                fehler << QStringLiteral("\"%1\" overlaps \"%2\"").arg(k[i].text, k[j].text);
    }
    return fehler;
}

TEST_F(GedrucktePosition, NoTextsOverlapOnAnySheetInEitherLanguageOrUnitSystem)
{
    struct Fall {
        const char* fixture;
        const char* einheiten;
    };
    const Fall faelle[] = {{kWasser, "SI"}, {kWasser, "US"}, {kErdgas, "SI"}, {kErdgas, "US"}};
    for (const char* datei : {"Tarv2de.spr", "Tarv2e1.spr"}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(datei) + " " + f.fixture + " " + f.einheiten);
            Sprache(datei);
            Dimensioniert(f.fixture, f.einheiten);
            if (HasFatalFailure())
                return;
            printing::DruckAuswahl auswahl;
            struct Blatt {
                const char* name;
                std::function<void(TAufnahmeFlaeche&)> zeichne;
            };
            const Blatt blaetter[] = {
                {"calculation sheet", [&](TAufnahmeFlaeche& a) { printing::DruckeBerechnungsblatt(*pos, auswahl, a, true); }},
                {"extra sheet", [&](TAufnahmeFlaeche& a) { printing::DruckeZusatzblatt(*pos, a); }},
                {"ISA form", [&](TAufnahmeFlaeche& a) { printing::DruckeEmfVorlage(*pos, a, QStringLiteral("ISABLATT")); }},
                {"IEC form", [&](TAufnahmeFlaeche& a) { printing::DruckeEmfVorlage(*pos, a, QStringLiteral("IECBLATT")); }},
            };
            for (const Blatt& b : blaetter) {
                TAufnahmeFlaeche a;
                b.zeichne(a);
                ASSERT_FALSE(a.Texte().isEmpty()) << b.name;
                EXPECT_EQ(Ueberschneidungen(a).join(QStringLiteral("\n")).toStdString(), "") << b.name;
                if (b.name == std::string("calculation sheet")) {
                    // The symbol column of the case tables (rows with a
                    // value of case 1) holds symbols, not the labels again.
                    const int x0 = printing::DruckX0(*pos);
                    std::set<int> fallzeilen;
                    for (const auto& e : a.eintraege)
                        if (e.art == TAufnahmeFlaeche::Art::Text && e.punkte[0].x() == x0 + 1040)
                            fallzeilen.insert(e.punkte[0].y());
                    for (const auto& e : a.eintraege) {
                        if (e.art == TAufnahmeFlaeche::Art::Text && e.punkte[0].x() == x0 + 640
                            && fallzeilen.count(e.punkte[0].y())) {
                            EXPECT_FALSE(e.text.trimmed().contains(u' ')) << e.text.toStdString();
                        }
                    }
                }
            }
        }
    }
}


// The calculation sheet of a butterfly valve, whose block the valve draws
// from its own fields, and of a globe valve, printed to a PDF and read back:
// no two words on the page overlap and none passes the right margin (the
// end of the sheet's rules, 170 mm right of the left margin), in both
// languages and both unit systems.
TEST_F(GedrucktePosition, ThePrintedValveBlocksKeepTheirWordsApartAndWithinTheMargin)
{
    constexpr double kPunktProMm = 72.0 / 25.4;
    constexpr double kToleranz = 0.5; // points
    for (const char* fixture : {kWasser, "klappe_wasser.pos"})
        for (const char* datei : {"Tarv2de.spr", "Tarv2e1.spr"})
            for (const char* einheiten : {"SI", "US"}) {
                SCOPED_TRACE(std::string(fixture) + " " + datei + " " + einheiten);
                Sprache(datei);
                Dimensioniert(fixture, einheiten);
                if (HasFatalFailure())
                    return;
                printing::DruckerWahl wahl;
                wahl.Pdf = true;
                const QString pdf = tmp.filePath(QStringLiteral("blatt.pdf"));
                QFile::remove(pdf);
                {
                    platform::ScriptedAnswerer keineBoxen;
                    printing::DruckePosition(*pos, printing::DruckAuswahl{}, wahl, QStringLiteral("Tarvik"), pdf);
                    EXPECT_EQ(keineBoxen.count(), 0);
                }
                const std::vector<testsupport::PdfWort> w = testsupport::PdfWoerter(pdf, 1);
                ASSERT_GT(w.size(), 100u);
                const double rand = (pos->RandLinks * 10 + 170) * kPunktProMm;
                QStringList fehler;
                for (std::size_t i = 0; i < w.size(); ++i) {
                    if (w[i].x2 > rand + kToleranz)
                        fehler << QStringLiteral("\"%1\" passes the margin").arg(w[i].text);
                    for (std::size_t j = i + 1; j < w.size(); ++j) {
                        const double dx = std::min(w[i].x2, w[j].x2) - std::max(w[i].x1, w[j].x1);
                        const double dy = std::min(w[i].y2, w[j].y2) - std::max(w[i].y1, w[j].y1);
                        if (dx > kToleranz && dy > kToleranz)
                            fehler << QStringLiteral("\"%1\" overlaps \"%2\"").arg(w[i].text, w[j].text);
                    }
                }
                EXPECT_EQ(fehler.join(u'\n').toStdString(), "");
            }
}

// A project's rows that carry the sibling program's data, printed as a user
// prints the project: the sibling program gives no page here, so a row with
// process data of its own prints this program's sheet, and a row without
// them, or the sibling's second page, prints a page that says why it holds
// nothing more.
TEST_F(GedrucktePosition, SiblingRowsPrintTheirOwnSheetOrSayWhyTheyAreEmpty)
{
    Sprache("Tarv2e1.spr");
    if (HasFatalFailure())
        return;
    QFile quelle(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/dampf_kordan_schwester.pos"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    platform::IniFile ini;
    ini.SetText(platform::fromCp1252(quelle.readAll()));
    ASSERT_FALSE(ini.ReadString(QStringLiteral("Pellomar"), QStringLiteral("DRUX_Version"), {}).isEmpty());

    struct Zeile {
        const char* tag;
        bool prozessdaten;
        const char* laermminderung;
    };
    const Zeile zeilen[] = {{"TV 3", true, "-"}, {"TV 4", false, "-"}, {"TV 5", true, "NDr"}};
    positions::TTabTabelle tabelle;
    for (const Zeile& z : zeilen) {
        tabelle.Zeilen().append(QLatin1String(z.tag));
        tabelle.GeheZuZeile(tabelle.Count() - 1);
        for (const QString& abschnitt : ini.ReadSections())
            for (const QString& key : ini.ReadSection(abschnitt)) {
                const QString wert = ini.ReadString(abschnitt, key, QString());
                const bool prozess = abschnitt == u"process" && (key.startsWith(u"q_") || key.startsWith(u"p1_"));
                if (!wert.isEmpty() && (z.prozessdaten || !prozess))
                    tabelle.SchreibeWert(abschnitt + u'\\' + key, wert);
            }
        tabelle.SchreibeWert(QStringLiteral("header\\tag_no"), QLatin1String(z.tag));
        tabelle.SchreibeWert(QStringLiteral("valve_1\\noisred_v"), QLatin1String(z.laermminderung));
        tabelle.SchreibeWert(QStringLiteral("program\\valve_cal"), QStringLiteral("1"));
        tabelle.SchreibeWert(QStringLiteral("program\\actuator_cal"), QStringLiteral("1"));
    }
    tabelle.GeheZuZeile(2);

    printing::DruckerWahl wahl;
    wahl.Pdf = true;
    const QString pdf = tmp.filePath(QStringLiteral("projekt.pdf"));
    platform::ScriptedAnswerer keineBoxen;
    ASSERT_EQ(printing::ProjektZeilenDrucken(tabelle, 1, 3, printing::DruckAuswahl{}, wahl, QStringLiteral("P"), pdf), 4);
    EXPECT_EQ(keineBoxen.count(), 0);

    const QString keineSeite = fields::DbSprachText(1311).simplified();
    const QString keineDaten = fields::DbSprachText(1312).simplified();
    ASSERT_FALSE(keineSeite.isEmpty() || keineDaten.isEmpty());
    // The sheet of a row with its data: its tag, its three flows and no
    // word of the sibling program.
    for (int seite : {1, 3}) {
        SCOPED_TRACE(seite);
        const QString text = PdfText(pdf, seite, seite);
        for (const char* wert : {"2500", "1800", "3000", seite == 1 ? "TV 3" : "TV 5"})
            EXPECT_TRUE(text.contains(QLatin1String(wert))) << wert << ": " << text.left(400).toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Dorvasse"))) << text.left(400).toStdString();
    }
    // A row without process data, and the sibling's page 2: the reason.
    const QString leer = PdfText(pdf, 2, 2);
    EXPECT_TRUE(leer.contains(QLatin1String("Dorvasse Data Tag:TV 4"))) << leer.toStdString();
    EXPECT_TRUE(leer.contains(keineSeite)) << leer.toStdString();
    EXPECT_TRUE(leer.contains(keineDaten)) << leer.toStdString();
    const QString seite2 = PdfText(pdf, 4, 4);
    EXPECT_TRUE(seite2.contains(QLatin1String("Dorvasse Data page 2"))) << seite2.toStdString();
    EXPECT_TRUE(seite2.contains(keineSeite)) << seite2.toStdString();
}

// A US position printed as the user opened it (results from its file) and
// again after F2: every value of the calculation sheet stands beside the
// unit it is written in. The sizes show their own form: "2"" is inches
// whatever size kind the file left beside it.
TEST_F(GedrucktePosition, TheUsSheetsUnitCaptionsAgreeWithTheirValues)
{
    struct Paar {
        const char* was;
        int wertX, einheitX; // from X0
        const char* wert;    // case 1 as the sheet shows it
        const char* einheit;
    };
    const Paar paare[] = {
        {"flow", 1040, 760, "125000", "[m³/h(N)]"},
        {"inlet pressure", 1040, 760, "580", "[psi(g)]"},
        {"outlet pressure", 1040, 760, "420", "[psi(g)]"},
        {"inlet temperature (the position's own choice, the US list's second)", 1040, 760, "60", "[°C]"},
        {"density", 1040, 760, "0,0455", "[lb/ft³(N)]"},
        {"viscosity", 1040, 760, "0,00011", "[cSt]"},
        {"required size", 1040, 760, "2\"", "[\"]"},
        {"valve size", 940, 760, "2\"", "[\"]"},
        {"travel", 940, 760, "1,5", "[inch]"},
        {"inlet pipe", 1390, 1310, "3\"", "[\"]"},
        {"outlet pipe", 1620, 1540, "4\"", "[\"]"},
        {"inner diameter", 1390, 1310, "3,068", "[inch]"},
        {"wall thickness", 1620, 1540, "0,216", "[inch]"},
    };
    Sprache("Tarv2e1.spr");
    if (HasFatalFailure())
        return;
    fields::Optionen().Einheit = QStringLiteral("US");
    pos = std::make_unique<valves::TVentilPosition>();
    platform::BatchAnswerer antworten;
    ASSERT_TRUE(positions::PositionDateiLaden(
                    *pos, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(kErdgas))
                    .geladen);
    ASSERT_EQ(pos->Einheitensystem, QStringLiteral("US"));
    for (bool dimensioniert : {false, true}) {
        SCOPED_TRACE(dimensioniert ? "after F2" : "as read");
        if (dimensioniert)
            valves::Dimensioniere(*pos);
        ASSERT_TRUE(pos->VentilErgebnisseAktuell());
        TAufnahmeFlaeche a;
        printing::DruckeBerechnungsblatt(*pos, printing::DruckAuswahl{}, a, true);
        const int x0 = printing::DruckX0(*pos);
        auto text = [&](int x, int y) {
            for (const auto& e : a.eintraege)
                if (e.art == TAufnahmeFlaeche::Art::Text && e.punkte[0] == QPoint(x0 + x, y))
                    return e.text.trimmed();
            return QString();
        };
        for (const Paar& p : paare) {
            SCOPED_TRACE(p.was);
            // F2 sizes the required size anew, in the unit the position
            // shows it in.
            const bool neu = dimensioniert && std::string(p.was) == "required size";
            const QString wert = neu ? pos->Tab(Tabelle::Ergebnis1).Zelle(1, 1) : QString::fromUtf8(p.wert);
            std::optional<int> y;
            for (const auto& e : a.eintraege)
                if (e.art == TAufnahmeFlaeche::Art::Text && e.punkte[0].x() == x0 + p.wertX && e.text.trimmed() == wert)
                    y = e.punkte[0].y();
            ASSERT_TRUE(y) << wert.toStdString() << " not printed";
            const QString einheit = neu ? QString::fromUtf8(wert.endsWith(u'"') ? "[\"]" : "[mm]")
                                        : QString::fromUtf8(p.einheit);
            EXPECT_EQ(text(p.einheitX, *y).toStdString(), einheit.toStdString()) << "beside " << wert.toStdString();
        }
    }
}

// What the rows of a printed sheet name is what they hold, in the
// position's unit system: the grid valve's stem diameter, the flashing
// row's saturated vapour (in the sheets' number format), a butterfly's
// size, rating and Kvs by their form and without a unit, the actuator's
// supply in bar, "Cv required" beside Cv, and a US sheet's Uvc in ft/s.
TEST_F(GedrucktePosition, PrintedRowsNameWhatTheyHoldInThePositionsUnits)
{
    struct Fall {
        const char* fixture;
        const char* sprache;
        const char* einheiten;
        const char* standard;
        std::vector<const char*> enthalten, nicht;
        bool antriebAusgelegt = false; // the actuator's results taken as current
    };
    const Fall faelle[] = {
        {kWasser,
         "Tarv2e1.spr",
         "SI",
         nullptr,
         {"Stem diameter kd [mm] 10", "Sat. vapour volume v2'' [m³/kg] 3.24", "xd2 [%] 12.7"},
         {"Plug diameter", "dK", "3.24015", "12.6738"}},
        {kWasser, "Tarv2de.spr", "SI", nullptr, {"Spindeldurchmesser kd [mm]", "Sattdampfvolumen v2''"}, {"Kegeldurchmesser"}},
        {"klappe_wasser.pos",
         "Tarv2e1.spr",
         "SI",
         nullptr,
         {"Nominal size DN 150", "Pressure rating PN 10", "Kvs Kvs 160", "D1 150 D2 150"},
         {"[DIN]", "[PN]", "[Kvs]"}},
        {"klappe_wasser.pos", "Tarv2e1.spr", "US", nullptr, {"Kvs Cv 730"}, {"[DIN]", "[PN]", "[Cv]"}},
        // Its actuator's supply in bar as the grid valve's.
        {"klappe_wasser.pos",
         "Tarv2e1.spr",
         "SI",
         nullptr,
         {"Actuator data", "Supply pressure ps [bar] 6"},
         {"[bar(a)] 6"},
         true},
        {kErdgas, "Tarv2e1.spr", "US", nullptr, {"Cv required Cv"}, {"Kv required"}},
        {kWasser, "Tarv2e1.spr", "US", "KORDAN", {"Uvc [ft/s]"}, {"[m/s]"}},
        {kWasser, "Tarv2e1.spr", "SI", "KORDAN", {"Uvc [m/s]"}, {"[ft/s]"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fixture) + " " + f.sprache + " " + f.einheiten + " " + (f.standard ? f.standard : ""));
        Sprache(f.sprache);
        Dimensioniert(f.fixture, f.einheiten, f.standard);
        if (HasFatalFailure())
            return;
        // The flashing case's values as the medium data leave them, unrounded.
        pos->xd2[3] = 12.6738;
        pos->dichteAustritt[3] = 3.24015;
        if (f.antriebAusgelegt)
            pos->MarkActuatorResultsCurrent();
        printing::DruckAuswahl auswahl;
        auswahl.kordanzusatzblatt = true;
        printing::DruckerWahl wahl;
        wahl.Pdf = true;
        const QString pdf = tmp.filePath(QStringLiteral("zeilen.pdf"));
        QFile::remove(pdf);
        {
            platform::ScriptedAnswerer keineBoxen;
            printing::DruckePosition(*pos, auswahl, wahl, QStringLiteral("Tarvik"), pdf);
        }
        const QString text = PdfText(pdf, 1, 2, true);
        for (const char* t : f.enthalten)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << "lacks " << t << ": " << text.toStdString();
        for (const char* t : f.nicht)
            EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << "holds " << t << ": " << text.toStdString();
    }
}

// The actuator block prints what the user entered: a butterfly's actuator,
// which the program never sizes, with its type, diaphragm, bench range and
// supply and without results; a column or grid with nothing in it prints
// no block, though the print dialog asks for the actuator data.
TEST_F(GedrucktePosition, TheActuatorBlockPrintsWhatWasEnteredAndNothingWhenEmpty)
{
    // Every value of the section "actuator" taken out, the units kept.
    const auto ohneAntrieb = [](QByteArray& text) {
        QList<QByteArray> zeilen = text.split('\n');
        bool drin = false;
        for (QByteArray& z : zeilen) {
            const QByteArray t = z.trimmed();
            if (t.startsWith('['))
                drin = t == "[actuator]";
            else if (const qsizetype gleich = z.indexOf('='); drin && gleich > 0 && !z.left(gleich).endsWith("_ui"))
                z = z.left(gleich + 1) + (z.endsWith('\r') ? "\r" : "");
        }
        text = zeilen.join('\n');
    };
    struct Fall {
        const char* fixture;
        bool leer;
        std::vector<const char*> enthalten, nicht;
    };
    const Fall faelle[] = {
        {"klappe_wasser.pos", false, {"Actuator data", "Supply pressure ps [bar] 6", "350", "1.5"}, {}},
        {"klappe_wasser.pos", true, {}, {"Actuator data"}},
        {kWasser, true, {}, {"Actuator data"}},
    };
    Sprache("Tarv2e1.spr");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fixture) + (f.leer ? " without actuator" : ""));
        Dimensioniert(f.fixture, "SI", nullptr, f.leer ? std::function<void(QByteArray&)>(ohneAntrieb) : nullptr);
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(pos->AntriebErgebnisseAktuell());
        printing::DruckAuswahl auswahl;
        auswahl.antriebsdaten = true;
        printing::DruckerWahl wahl;
        wahl.Pdf = true;
        const QString pdf = tmp.filePath(QStringLiteral("antrieb.pdf"));
        QFile::remove(pdf);
        {
            // Stale actuator results: print anyway.
            platform::ScriptedAnswerer ja({}, platform::ModalResult::Yes);
            printing::DruckePosition(*pos, auswahl, wahl, QStringLiteral("Tarvik"), pdf);
        }
        const QString text = PdfText(pdf, 1, 1, true);
        ASSERT_TRUE(text.contains(QStringLiteral("Process data"))) << text.toStdString();
        for (const char* t : f.enthalten)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << "lacks " << t << ": " << text.toStdString();
        for (const char* t : f.nicht)
            EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << "holds " << t << ": " << text.toStdString();
    }
}

} // namespace
