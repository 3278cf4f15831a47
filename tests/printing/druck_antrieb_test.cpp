// The actuator data and actuator results blocks of the calculation sheet in
// the program's own languages: every row reads as caption, symbol, unit and
// value side by side, none running into the next column, and the supply row
// keeps its caption beside its symbol, unit and value.
#include "support/druck_basis.h"
#include "support/sprachtexte.h"

#include "platform/druckflaeche.h"
#include "positions/gitter.h"
#include "sprache/sprache_tabellen.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace printing;
using platform::TAufnahmeFlaeche;

namespace {

class Antriebsbloecke : public DruckBasis {
protected:
    // Loads a built language file and installs its text groups as the
    // program does.
    void Sprache(const char* datei)
    {
        platform::ScriptedAnswerer keineBoxen;
        auto t = std::make_unique<sprache::SprachTabellen>();
        ASSERT_FALSE(t->LoadLanguageFile(QStringLiteral(TARVIK_BIN_DIR "/spr"), QLatin1String(datei)))
            << "language file not built";
        testsupport::TextgruppenInstallieren(*t);
        sprache = std::move(t);
    }

    // The water globe valve of the actuator tests (DN 25 PN 16, water at 10
    // bar(a), flow to open) after F2 and F3: a QWA actuator with 120 cm2,
    // bench range 0.4 to 1.2 bar, supply 1.4 bar, and the forces, pressures
    // and factors F3 found for it.
    void WasserventilNachF3(const char* einheiten, const char* entlastung, const char* sicherheit)
    {
        pos.SetzeEinheitensystem(QLatin1String(einheiten));
        pos.Zustand = 0;
        pos.Rechenstandard = QStringLiteral("DIN IEC");
        pos.Ventilbauart = QStringLiteral("STD");
        pos.Katalog = QStringLiteral("Frei");
        pos.Dateidaten.balanced_v = QLatin1String(entlastung);
        pos.Dateidaten.failsafe_v = QLatin1String(sicherheit);
        const fields::Textgruppe& d = fields::Texte().Datenblatt;
        using T = positions::Tabelle;
        pos.Tab(T::Antrieb).SetzeZeilen(8);
        const struct {
            T tabelle;
            int spalte, zeile;
            QString text;
        } zellen[] = {
            {T::Antrieb, 1, 0, QStringLiteral("10")},     {T::Antrieb, 1, 1, QStringLiteral("1,013")},
            {T::Antrieb, 1, 2, QStringLiteral("20")},     {T::Antrieb, 0, 3, fields::Text(d, 48)},
            {T::Antrieb, 1, 3, QStringLiteral("QWA")},    {T::Antrieb, 0, 4, fields::Text(d, 50)},
            {T::Antrieb, 1, 4, QLatin1String(sicherheit)}, {T::Antrieb, 1, 5, QStringLiteral("120")},
            {T::Antrieb, 1, 6, QStringLiteral("0,4 ... 1,2")}, {T::Antrieb, 1, 7, QStringLiteral("1,4")},
            {T::Ergebnis4, 1, 0, QStringLiteral("0,53")}, {T::Ergebnis4, 1, 1, QStringLiteral("0,45")},
            {T::Ergebnis4, 1, 2, QStringLiteral("34,13")}, {T::Ergebnis4, 1, 3, QStringLiteral("16,52")},
            {T::Ergebnis4, 1, 4, QStringLiteral("0,33")}, {T::Ergebnis5, 1, 0, QStringLiteral("0,87")},
            {T::Ergebnis5, 1, 1, QStringLiteral("1,44")}, {T::Ergebnis5, 1, 2, QStringLiteral("2,72")},
            {T::Ergebnis5, 1, 3, QStringLiteral("0,61")}, {T::Ergebnis5, 1, 4, QStringLiteral("1,37")},
        };
        for (const auto& z : zellen)
            positions::SetzeZelle(pos.Tab(z.tabelle), z.spalte, z.zeile, z.text);
        pos.Ventil = std::make_unique<valves::TKompatibel>(pos);
        pos.MarkValveResultsCurrent();
        pos.MarkActuatorResultsCurrent();
    }

    void TearDown() override
    {
        DruckBasis::TearDown();
        sprache.reset();
    }

    Satz pos;
    std::unique_ptr<sprache::SprachTabellen> sprache;
};

using Eintrag = TAufnahmeFlaeche::Eintrag;

int breite(const Eintrag& e)
{
    return platform::TextBreiteLogisch(e.schrift, e.text);
}

TEST_F(Antriebsbloecke, RowsReadSideBySideAndTheSupplyRowIsWhole)
{
    // Less than a millimetre between two texts of a row reads as one word.
    constexpr int kAbstand = 10;
    struct Fall {
        const char* name;
        const char* datei;
        const char* einheiten;
        const char* entlastung;
        const char* sicherheit; // retracting prints the fourth right-hand result
    };
    const Fall faelle[] = {
        {"English, SI, unbalanced, extending", "Tarv2e1.spr", "SI", "ohne", "ausfahrend"},
        {"German, SI, unbalanced, retracting", "Tarv2de.spr", "SI", "ohne", "einfahrend"},
        {"German, US, balanced, retracting", "Tarv2de.spr", "US", "PTFE", "einfahrend"},
        {"English, US, balanced, retracting", "Tarv2e1.spr", "US", "PTFE", "einfahrend"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Sprache(f.datei);
        if (HasFatalFailure())
            return;
        WasserventilNachF3(f.einheiten, f.entlastung, f.sicherheit);
        TAufnahmeFlaeche blatt;
        printing::DruckeBerechnungsblatt(pos, printing::DruckAuswahl{}, blatt, true);

        // The actuator blocks: everything from the actuator data heading on.
        const Eintrag* kopf = blatt.FindeText(fields::Text(fields::Texte().Druck, 68));
        ASSERT_NE(kopf, nullptr);
        ASSERT_NE(blatt.FindeText(fields::Text(fields::Texte().Druck, 76)), nullptr) << "no actuator results";
        std::map<int, std::vector<const Eintrag*>> zeilen;
        for (auto e = blatt.eintraege.begin() + (kopf - blatt.eintraege.data()); e != blatt.eintraege.end(); ++e)
            if (e->art == TAufnahmeFlaeche::Art::Text && !e->text.isEmpty())
                zeilen[e->punkte[0].y()].push_back(&*e);
        for (auto& [y, texte] : zeilen) {
            std::sort(texte.begin(), texte.end(),
                      [](const Eintrag* a, const Eintrag* b) { return a->punkte[0].x() < b->punkte[0].x(); });
            for (std::size_t i = 1; i < texte.size(); ++i) {
                const Eintrag& a = *texte[i - 1];
                const Eintrag& b = *texte[i];
                EXPECT_LE(a.punkte[0].x() + breite(a) + kAbstand, b.punkte[0].x())
                    << "\"" << a.text.toStdString() << "\" runs into \"" << b.text.toStdString() << "\" at y " << y;
            }
        }

        // Every result row has its symbol, in each half that prints.
        const Eintrag* ergebnisse = blatt.FindeText(fields::Text(fields::Texte().Druck, 76));
        const int x0 = printing::DruckX0(pos);
        int ergebniszeilen = 0;
        for (const auto& [y, texte] : zeilen) {
            if (y >= ergebnisse->punkte[0].y())
                continue;
            ++ergebniszeilen;
            auto bei = [&texte](int x) {
                return std::any_of(texte.begin(), texte.end(), [x](const Eintrag* e) { return e->punkte[0].x() == x; });
            };
            EXPECT_TRUE(bei(x0 + 640)) << "left symbol missing at y " << y;
            EXPECT_EQ(bei(x0 + 1500), bei(x0 + 1150)) << "right symbol missing at y " << y;
        }
        EXPECT_EQ(ergebniszeilen, 4);

        // The supply row: the caption the actuator sheet gives the supply,
        // then its symbol, unit and value, on the line of the value.
        const Eintrag* wert = blatt.FindeText(QStringLiteral("1,4"));
        ASSERT_NE(wert, nullptr);
        QStringList zeile;
        for (const Eintrag* e : zeilen[wert->punkte[0].y()])
            zeile << e->text;
        const QString einheit = f.einheiten == QLatin1String("SI") ? QStringLiteral("[bar]") : QStringLiteral("[psi]");
        const QStringList erwartet{fields::Text(fields::Texte().Datenblatt, 52),
                                   fields::Text(fields::Texte().Druck, 75), einheit, QStringLiteral("1,4")};
        EXPECT_EQ(zeile.join(u'|').toStdString(), erwartet.join(u'|').toStdString());
    }
}

} // namespace
