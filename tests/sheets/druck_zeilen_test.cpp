// The printed rows of sized positions in the real German texts, each label
// against the value it stands for: a table from label to the position's
// source of that value, so that a label beside another row's value fails,
// and no two texts of one line may overlap.
#include "support/druck_fixture.h"

#include "fields/zahltexte.h"
#include "platform/druckflaeche.h"

#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

using namespace sheets;
using platform::TAufnahmeFlaeche;

namespace {

using Eintrag = TAufnahmeFlaeche::Eintrag;

// The texts of a page by line (y), top line first, each line left to right.
std::map<int, std::vector<const Eintrag*>, std::greater<>> Zeilen(const TAufnahmeFlaeche& a)
{
    std::map<int, std::vector<const Eintrag*>, std::greater<>> z;
    for (const Eintrag& e : a.eintraege)
        if (e.art == TAufnahmeFlaeche::Art::Text && !e.text.trimmed().isEmpty())
            z[e.punkte[0].y()].push_back(&e);
    for (auto& [y, texte] : z)
        std::sort(texte.begin(), texte.end(),
                  [](const Eintrag* l, const Eintrag* r) { return l->punkte[0].x() < r->punkte[0].x(); });
    return z;
}

// The page line by line on stdout when DRUCK_ZEILEN_AUSGEBEN is set.
void Ausgeben(const TAufnahmeFlaeche& a)
{
    if (qEnvironmentVariableIsEmpty("DRUCK_ZEILEN_AUSGEBEN"))
        return;
    for (const auto& [y, texte] : Zeilen(a)) {
        std::printf("%6d:", y);
        for (const Eintrag* e : texte)
            std::printf("  [%d] %s", e->punkte[0].x(), qPrintable(e->text));
        std::printf("\n");
    }
}

// No text of a line reaches into the next one (lines at or below `bisY`
// left out).
void KeineUeberdeckung(const TAufnahmeFlaeche& a, int bisY = std::numeric_limits<int>::min())
{
    for (const auto& [y, texte] : Zeilen(a))
        for (std::size_t i = 0; i + 1 < texte.size() && y > bisY; ++i) {
            const Eintrag& l = *texte[i];
            const Eintrag& r = *texte[i + 1];
            const int ende = l.punkte[0].x() + platform::TextBreiteLogisch(l.schrift, l.text);
            EXPECT_LT(ende, r.punkte[0].x())
                << "at y " << y << ": \"" << l.text.toStdString() << "\" runs into \"" << r.text.toStdString() << "\"";
        }
}

// One row of the table: its label and the text each operating case shows
// (empty: none).
struct Soll {
    QString label;
    std::function<QString(int fall)> wert;
};

// Checks every line with a text at `labelX`: its label must be in the
// table and the texts at the case columns `spalten` must be the table's
// values. Lines at or below `bisY` are left out.
void PruefeZeilen(const TAufnahmeFlaeche& a, int labelX, const std::array<int, 3>& spalten,
                  const std::vector<Soll>& tabelle, int bisY = std::numeric_limits<int>::min())
{
    int geprueft = 0;
    for (const auto& [y, texte] : Zeilen(a)) {
        if (y <= bisY)
            continue;
        const Eintrag* label = nullptr;
        for (const Eintrag* e : texte)
            if (e->punkte[0].x() == labelX)
                label = e;
        if (!label)
            continue;
        const auto soll = std::find_if(tabelle.begin(), tabelle.end(),
                                       [&](const Soll& s) { return s.label == label->text; });
        if (soll == tabelle.end()) {
            ADD_FAILURE() << "line \"" << label->text.toStdString() << "\" at y " << y << " is not in the table";
            continue;
        }
        ++geprueft;
        for (int c = 1; c <= 3; ++c) {
            QString ist;
            for (const Eintrag* e : texte)
                if (e->punkte[0].x() == spalten[std::size_t(c - 1)])
                    ist = e->text;
            EXPECT_EQ(ist, soll->wert(c)) << "\"" << label->text.toStdString() << "\", case " << c;
        }
    }
    EXPECT_GT(geprueft, 3);
}

class DruckZeilenTest : public GroessenDruckFixture {
protected:
    using Wert = std::function<QString(int)>;

    bool Berechnet(int c) const { return !editors::Zelle(form->ergebnis1grid, c, 0).isEmpty(); }
    Wert Gitter(const editors::TGitter* g, int r) const
    {
        return [g, r](int c) { return editors::Zelle(g, c, r); };
    }
    // A value of the position's results in the sheets' number formats.
    Wert Zwei(const fields::FallWerte& w) const
    {
        return [this, &w](int c) { return Berechnet(c) ? fields::FormatiereZweiDezimal(w[c]) : QString(); };
    }
    Wert Grob(const fields::FallWerte& w) const
    {
        return [this, &w](int c) { return Berechnet(c) ? fields::FormatiereGrob(w[c]) : QString(); };
    }
    static Wert Leer()
    {
        return [](int) { return QString(); };
    }

    // The calculation sheet's rows above the valve data.
    std::vector<Soll> Berechnungsblatt() const
    {
        const valves::Rechenzellen& z = form->Satz().Zellen();
        const editors::TGitter* p = form->prodagrid;
        const editors::TGitter* m = form->meddagrid;
        const editors::TGitter* e1 = form->ergebnis1grid;
        const editors::TGitter* e2 = form->ergebnis2grid;
        const bool fluessig = form->Satz().Zustand == 0;
        // With the print option every case has its flow state as a note
        // but those in the states 1, 6 and 7.
        const Wert hinweis = [this, &z, e1](int c) {
            const int code = z.Stroemungszustand[c];
            return Berechnet(c) && code != 1 && code != 6 && code != 7 ? editors::Zelle(e1, c, 4) : QString();
        };
        return {
            {"Durchfluss", Gitter(p, 1)},
            {"Eingangsdruck p1", Gitter(p, 2)},
            {"Ausgangsdruck p2", Gitter(p, 3)},
            {"Eintrittstemperatur t1", Gitter(p, 4)},
            {"Dichte", Gitter(m, 1)},
            {"Normdichte", Gitter(m, 1)},
            {"Dampfdruck", Gitter(m, 2)},
            {"Kritischer Druck", Gitter(m, 3)},
            {"Isentropenexponent", Gitter(m, 2)},
            {"Realgasfaktor Z", Gitter(m, 3)},
            {"Dynamische Viskosität", Gitter(m, 4)},
            {"Kv erforderlich", Gitter(e1, 0)},
            {"Erforderliche Nennweite", Gitter(e1, 1)},
            {"Austrittsgeschwindigkeit", Gitter(e1, 2)},
            {"Pegel KORDAN-Standard", Gitter(e1, 3)},
            {"Pegel (VDMA 24422 1989)", Gitter(e1, 3)},
            {"Pegel (VDMA 24422 1979)", Gitter(e1, 3)},
            {fluessig ? "Pegel (EN 534 8-4)" : "Pegel (EN 534 8-3)", Gitter(e1, 3)},
            {"Hinweis", hinweis},
            {"Relativer Hub", Gitter(e2, 0)},
            {"Differenzdruckverhältnis", Zwei(z.FallX)},
            {"Druckrückgewinnungsfaktor", Gitter(e2, 2)},
            {"Druckverhältnisfaktor xT", Gitter(e2, 3)},
            {"Kavitationskoeffizient xFmr", Gitter(e2, 3)},
            {"Ventilformfaktor", Gitter(e2, 4)},
            {"Kavitationskoeffizient xFz", Zwei(z.FaktorZy)},
            {"Wirkungsgrad-Niveau", Zwei(z.SchallTerm1)},
            {"Wirkungsgrad-Steigung", Zwei(z.SchallTerm2)},
            {"Pegelkorrektur", Zwei(z.SchallDelta)},
        };
    }

    // The extra sheet's rows.
    std::vector<Soll> Zusatzblatt() const
    {
        const valves::Rechenzellen& z = form->Satz().Zellen();
        const bool fluessig = form->Satz().Zustand == 0;
        const bool iec = form->Satz().Rechenstandard == u"DIN IEC";
        return {
            {"Rohrleitungsgeometriefaktor", Grob(z.FallFp)},
            {"Reynoldszahlfaktor", Grob(z.FallFR)},
            {"Ventil-Reynoldszahl", Grob(z.FallReynoldszahl)},
            {"Expansionsfaktor", Grob(z.FallExpansionsfaktor)},
            {"Differenzdruckverhältnis", Zwei(z.FallX)},
            {"Kavitationskoeffizient xFz", Zwei(fluessig ? z.FaktorZy : z.FallXFz)},
            {"Kavitationskoeffizient xFz @ p1", Zwei(z.Ergebnis117)},
            {"Kavitationskoeffizient xFz @ p_ref", Grob(z.FallXFz)},
            {"Innerer Schalldruckpegel", Grob(z.Ergebnis113)},
            {"Innerer Pegel 500 Hz bis 8 kHz", Grob(z.Ergebnis114)},
            {"Äußerer Pegel 500 Hz bis 8 kHz", Grob(z.Ergebnis112)},
            {"Äußerer Schalldruckpegel", Grob(z.FallSchallpegel)},
            {"Akustischer Wirkungsgrad", Grob(z.Ergebnis100)},
            {"Spitzenfrequenz (turbulent)", Grob(z.Ergebnis115)},
            {"Spitzenfrequenz (Kavitation)", Grob(z.Ergebnis116)},
            {"Innerer Schallleistungspegel", Grob(iec ? z.Ergebnis52 : z.Ergebnis49)},
            {"Schalldruckpegel in 1 m Abstand", Grob(z.FallSchallpegel)},
            {"A-bewerteter Schallpegel", Grob(z.FallSchallpegel)},
            {"Pegel an der Rohrwand", Grob(z.Ergebnis51)},
            {"Geschw. im engsten Querschnitt", Grob(z.Ergebnis104)},
            {"Machzahl im engsten Querschnitt",
             [this, &z](int c) { return z.Ergebnis104[c] != 0 ? Grob(z.Ergebnis104)(c) : QString(); }},
            {"Strömungsbereich",
             [this, &z](int c) { return Berechnet(c) ? QString::number(z.Ergebnis98[c]) : QString(); }},
            {"Spitzenfrequenz", Grob(z.Ergebnis99)},
            {"Wirkungsgrad-Niveau", Grob(z.SchallTerm1)},
            {"Wirkungsgrad-Steigung", Grob(z.SchallTerm2)},
            {"Schallleistung", Grob(z.Ergebnis50)},
            {"Oktavspektren", Leer()},
            {"Inneres Oktavspektrum", Leer()},
            {"Äußeres Oktavspektrum", Leer()},
            {"Inneres Oktavspektrum nach IEC 60534-8-4", Leer()},
            {"Äußeres Oktavspektrum nach IEC 60534-8-4", Leer()},
            {"A-Bewertung der Oktavbänder", Leer()},
            {"Mittenfrequenz", Leer()},
            {"A-Bewertung", Leer()},
        };
    }
};

// Water and air sized by each standard, two operating cases with results
// and an empty third; printed in German on a machine without a locale of
// its own, as the program's date column meets it there.
TEST_F(DruckZeilenTest, EveryRowShowsTheValueItsLabelNamesAndNoTextsOverlap)
{
    struct CLocale {
        QLocale vorher;
        CLocale() { QLocale::setDefault(QLocale::c()); }
        ~CLocale() { QLocale::setDefault(vorher); }
    } cLocale;
    struct Beispiel {
        const char* name;
        int medium;
        const char* medname;
        int zustand;
        const char* standard;
        Fall f1, f2;
    };
    const Beispiel beispiele[] = {
        {"water, own method", 0, "Wasser", 0, "KORDAN", {10, 10, 5}, {14, 12, 3}},
        {"air, 1989", 2, "Luft", 2, "VDMA 89", {500, 6, 4}, {700, 8, 3}},
        {"water, IEC", 0, "Wasser", 0, "DIN IEC", {10, 10, 5}, {14, 12, 3}},
        {"air, IEC", 2, "Luft", 2, "DIN IEC", {500, 6, 4}, {700, 8, 3}},
        {"water, 1979", 0, "Wasser", 0, "VDMA 79", {10, 10, 5}, {14, 12, 3}},
    };
    // Label, symbol, unit and values of the calculation sheet; the extra
    // sheet's columns (X0 = -10).
    constexpr int kLabel = -10 + 250;
    constexpr std::array<int, 3> kBerechnung{-10 + 1040, -10 + 1290, -10 + 1540};
    constexpr std::array<int, 3> kZusatz{-10 + 210 + 1022, -10 + 210 + 1272, -10 + 210 + 1522};
    for (const Beispiel& b : beispiele) {
        SCOPED_TRACE(b.name);
        Dimensioniere(b.medium, b.medname, b.zustand, b.standard, b.f1, b.f2);
        TAufnahmeFlaeche a;
        printing::DruckeBerechnungsblatt(form->Satz(), printing::Druckauswahl(), a, true);
        Ausgeben(a);
        const TAufnahmeFlaeche::Eintrag* ventil = a.FindeText(QStringLiteral("Ventildaten"));
        ASSERT_NE(ventil, nullptr);
        PruefeZeilen(a, kLabel, kBerechnung, Berechnungsblatt(), ventil->punkte[0].y());
        KeineUeberdeckung(a, ventil->punkte[0].y());

        TAufnahmeFlaeche z;
        printing::DruckeZusatzblatt(form->Satz(), z);
        Ausgeben(z);
        PruefeZeilen(z, kLabel, kZusatz, Zusatzblatt());
        KeineUeberdeckung(z);
    }
}

} // namespace
