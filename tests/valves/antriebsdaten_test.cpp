// The actuator rows of the built reference database (types, diaphragm areas,
// bench ranges) as the actuator choice reads them, and the choice on them
// through the real calculation library.
#include "valves/antriebsauslegung.h"

#include "auswahl_fixture.h"

#include "fields/numtext.h"
#include "fields/optionen.h"
#include "valves/quelbolibrary.h"

#include <map>
#include <utility>

namespace {

using positions::Tabelle;

class Antriebsdaten : public testsupport::AuswahlTest {
public:
    struct Bankzeile {
        QString flaeche, hub, anfang, ende, folge;
    };

    // The rows of a bench-range table, read as the choice reads them.
    static std::vector<Bankzeile> Bankzeilen(const char* tabelle)
    {
        QStringList flaechen, hube, anfaenge, enden, folge, folge2;
        fields::VierSpaltenLaden(QLatin1String(tabelle), QStringLiteral("MEMBRANA"), QStringLiteral("HUB"),
                                 QStringLiteral("PSTELL0"), QStringLiteral("PSTELL100"), flaechen, hube, anfaenge,
                                 enden);
        fields::ZweiSpaltenLaden(QLatin1String(tabelle), QStringLiteral("FOLGE"), QStringLiteral("FOLGE"), folge,
                                 folge2);
        std::vector<Bankzeile> zeilen;
        for (qsizetype i = 0; i < flaechen.size(); ++i)
            zeilen.push_back({flaechen[i], hube[i], anfaenge[i], enden[i], folge.value(i)});
        return zeilen;
    }

    // A trial-order column sorts as text: its text order must be its
    // numeric order, and no two entries may tie.
    static void TextfolgeIstZahlfolge(const QStringList& folge, const std::string& wo)
    {
        for (qsizetype i = 0; i < folge.size(); ++i)
            for (qsizetype j = 0; j < folge.size(); ++j)
                if (i != j) {
                    EXPECT_NE(folge[i], folge[j]) << wo;
                    EXPECT_EQ(folge[i] < folge[j],
                              fields::ParseFloatText(folge[i]) < fields::ParseFloatText(folge[j]))
                        << wo << ": " << folge[i].toStdString() << " against " << folge[j].toStdString();
                }
    }

    static void EchteBibliothek()
    {
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
    }

    // A water globe valve of the free catalog, every value in its first unit
    // (bar(a), degC, mm), its data for the force model given, its actuator
    // process data taken from the one operating case.
    void Ventil(const char* dn, const char* pn, double sitz, double stange, double hub, double p1,
                const char* failsafe)
    {
        ASSERT_EQ(pos->Einheitenoffset, 0);
        Betriebsfall(1, 20, p1);
        for (int zeile : {2, 3, 6, 8, 9, 10})
            SetzeZelle(Tabelle::Ventil1, zeile, QStringLiteral("x"));
        for (int zeile : {0, 1, 2, 3, 5})
            SetzeZelle(Tabelle::Ventil2, zeile, QStringLiteral("x"));
        positions::Dateiwerte& w = pos->Dateidaten;
        w.dn_v = QLatin1String(dn);
        w.pn_v = QLatin1String(pn);
        w.fdirection_v = QStringLiteral("FTO");
        w.balanced_v = QStringLiteral("ohne");
        w.bonnet_v = QStringLiteral("Standard");
        w.failsafe_v = QLatin1String(failsafe);
        SetzeZelle(Tabelle::Antrieb, 4, QStringLiteral("t:") + w.failsafe_v);
        w.sd = stange;
        w.reibung = {3.2, 2.0, 0};
        pos->Zellen().Hub = hub;
        pos->Zellen().Sitz = sitz;
        pos->Zellen().BaureiheNr = 0;
        fields::Optionen().Kategoriemodus[0] = 2;
        pos->Uebernahmemodi[10] = 2;
        pos->Uebernahmemodi[11] = 2;
    }
};

// Each diaphragm a type offers at a travel finds bench ranges there, for a
// spring that extends the stem and for one that retracts it, through the
// keys the lookup substitutes (1400.12 and the QWK's 1000); and each row of
// the two tables is found by exactly one diaphragm, so no row is dead.
TEST_F(Antriebsdaten, EveryDiaphragmHasBenchRangesAtItsTravels)
{
    QStringList typen, hube, flaechen;
    fields::DreiSpaltenLaden(QStringLiteral("AMEM"), QStringLiteral("TYP"), QStringLiteral("HUB"),
                             QStringLiteral("MEMBRAN"), typen, hube, flaechen);
    ASSERT_FALSE(typen.isEmpty());
    for (int ausfahrend : {1, 0}) {
        const char* tabelle = ausfahrend ? "PSTELLA" : "PSTELLE";
        qsizetype gefunden = 0;
        for (qsizetype i = 0; i < typen.size(); ++i) {
            valves::TAntriebsRechnung r;
            r.Ausfahrend = ausfahrend;
            r.Hub = fields::ParseFloatText(hube[i]);
            QStringList anfaenge, enden;
            valves::FederbereichsListe(*pos, r, anfaenge, enden, typen[i], fields::ParseFloatText(flaechen[i]));
            EXPECT_FALSE(anfaenge.isEmpty()) << tabelle << ": " << typen[i].toStdString() << " "
                                             << flaechen[i].toStdString() << " cm2 at " << hube[i].toStdString();
            gefunden += anfaenge.size();
        }
        EXPECT_EQ(gefunden, qsizetype(Bankzeilen(tabelle).size())) << tabelle;
    }
}

// The US display maps every bench start and end to the maker's psi value,
// so each must be one it knows; a range ends above its start. The ranges of
// a spring that extends the stem reach a start of 2.4 bar; those of one
// that retracts it start low.
TEST_F(Antriebsdaten, EveryBenchValueHasItsPsiValue)
{
    pos->benchra_ui = 1;
    for (const char* tabelle : {"PSTELLA", "PSTELLE"}) {
        double hoechsterAnfang = 0;
        for (const Bankzeile& z : Bankzeilen(tabelle)) {
            const std::string wo = std::string(tabelle) + " " + z.flaeche.toStdString() + "/" + z.hub.toStdString() +
                                   ": " + z.anfang.toStdString() + " ... " + z.ende.toStdString();
            double anfang = fields::ParseFloatText(z.anfang), ende = fields::ParseFloatText(z.ende);
            EXPECT_LT(anfang, ende) << wo;
            hoechsterAnfang = std::max(hoechsterAnfang, anfang);
            EXPECT_TRUE(valves::FederdruckUS(anfang, *pos)) << wo;
            EXPECT_TRUE(valves::FederdruckUS(ende, *pos)) << wo;
        }
        if (tabelle == std::string("PSTELLA")) {
            EXPECT_DOUBLE_EQ(hoechsterAnfang, 2.4);
        } else {
            EXPECT_LE(hoechsterAnfang, 1.0);
        }
    }
}

// The choice sorts the trial orders as text: of the types, and of the
// ranges of one diaphragm at one travel.
TEST_F(Antriebsdaten, TrialOrderAsTextIsTheNumericOrder)
{
    QStringList typen, folge;
    fields::ZweiSpaltenLaden(QStringLiteral("ATYP"), QStringLiteral("TYP"), QStringLiteral("FOLGE"), typen, folge);
    EXPECT_EQ(typen, (QStringList{"QWA", "QWK", "QWL"}));
    TextfolgeIstZahlfolge(folge, "ATYP");
    for (const char* tabelle : {"PSTELLA", "PSTELLE"}) {
        std::map<std::pair<double, double>, QStringList> gruppen;
        for (const Bankzeile& z : Bankzeilen(tabelle))
            gruppen[{fields::ParseFloatText(z.flaeche), fields::ParseFloatText(z.hub)}] << z.folge;
        for (const auto& [schluessel, f] : gruppen)
            TextfolgeIstZahlfolge(f, std::string(tabelle) + " " + std::to_string(schluessel.first) + "/" +
                                         std::to_string(schluessel.second));
    }
}

// The actuator-type code list keeps its eight entries (the rotary types'
// indexes count in it), and every type of the choice is one of them, so
// the actuator table shows its text.
TEST_F(Antriebsdaten, ChoosableTypesAreInTheCodeList)
{
    const QStringList& kennungen = fields::Codelisten.Kennungen[fields::kListeATYP];
    EXPECT_EQ(kennungen.size(), 8);
    QStringList typen, folge;
    fields::ZweiSpaltenLaden(QStringLiteral("ATYP"), QStringLiteral("TYP"), QStringLiteral("FOLGE"), typen, folge);
    for (const QString& typ : typen)
        EXPECT_TRUE(kennungen.contains(typ)) << typ.toStdString();
}

// The choice on the authored rows through the real library, no type
// entered and every proposal taken; the first range in trial order whose
// start reaches the spring pressure the valve needs. The 48 mm seat at 17
// bar(a) needs 3.1 bar on 120 cm2 (more than any range starts at) and 1.54
// bar on 240 cm2. At 60 mm travel both 1400 cm2 sizes are offered and the
// 60 mm one is tried first; at 120 mm only the long-stroke one is, with the
// ranges of its own key. A valve that needs 19.7 kN at 30 mm travel is
// beyond the standard series (3.1 bar on its 700 cm2) and takes the compact
// series' 1000 cm2 at 2.17 bar. The actuator table shows the 1400 sizes by
// their designations.
TEST_F(Antriebsdaten, ChoiceOnTheAuthoredRows)
{
    EchteBibliothek();
    struct Fall {
        const char* name;
        const char* dn;
        double sitz, stange, hub, p1;
        const char* failsafe;
        const char* typ;
        double flaeche;
        const char* zelle;
        double anfang, ende;
    };
    const Fall faelle[] = {
        {"48 mm seat at 17 bar(a): 240 cm2", "50", 48, 16, 15, 17, "ausfahrend", "QWA", 240, "240", 1.6, 2.8},
        {"60 mm travel: the 60 mm 1400 cm2 size", "150", 100, 25, 60, 10, "ausfahrend", "QWA", 1400.6, "1400-60",
         0.8, 2.4},
        {"120 mm travel: the long-stroke 1400 cm2 size", "300", 200, 40, 120, 4, "ausfahrend", "QWA", 1400.12,
         "1400-120", 1.4, 2.3},
        {"spring retracting at 60 mm travel", "150", 100, 25, 60, 10, "einfahrend", "QWA", 1400.6, "1400-60", 0.2,
         1},
        {"beyond the standard series at 30 mm travel", "100", 100, 25, 30, 25, "ausfahrend", "QWK", 1000, "1000",
         2.4, 3.8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Ventil(f.dn, "40", f.sitz, f.stange, f.hub, f.p1, f.failsafe);
        valves::TAntriebsRechnung r;
        platform::ScriptedAnswerer antworten;
        ASSERT_TRUE(valves::Antriebberechnen(*pos, r));
        for (const auto& m : antworten.requests())
            ADD_FAILURE() << m.text.toStdString();
        const positions::Dateiwerte& w = pos->Dateidaten;
        EXPECT_EQ(w.antriebTyp_v, QLatin1String(f.typ));
        EXPECT_DOUBLE_EQ(w.membranflaeche, f.flaeche);
        EXPECT_EQ(Zelle(Tabelle::Antrieb, 5), QLatin1String(f.zelle));
        EXPECT_DOUBLE_EQ(w.benchras, f.anfang);
        EXPECT_DOUBLE_EQ(w.benchrae, f.ende);
        EXPECT_NEAR(w.supply, f.ende + std::max(r.LuftdruckBedarf, 0.2), 1e-4);
    }
}

} // namespace
