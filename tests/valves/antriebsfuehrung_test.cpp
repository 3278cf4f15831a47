// What the actuator command does around the sizing on a record without a
// window: the results in the display units of the position's unit system,
// the micro-valve defaults, and the result state it leaves.
#include "valves/antriebsauslegung.h"

#include "auswahl_fixture.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "valves/quelbolibrary.h"

namespace {

using platform::ModalResult;
using positions::Tabelle;

class Antriebsfuehrung : public testsupport::AuswahlTest {
public:
    // The water globe valve of the sizing's own tests: DN 25 PN 16, flow to
    // open, unbalanced, seat bore 20 mm, stem 12 mm, travel 20 mm; cases at
    // 10 and 8 bar(a).
    void Wasserventil()
    {
        Betriebsfall(1, 20, 10);
        Betriebsfall(2, 15, 8);
        WasserDurchgangsventil();
        pos->Uebernahmemodi[10] = 2;
        pos->Uebernahmemodi[11] = 2;
        fields::Optionen().Kategoriemodus[0] = 2;
    }
};

// Each result in its own display unit: forces in kN or lbf, pressures in
// bar or psi, as the unit system lists them; the reserves and the friction
// share have no unit.
TEST_F(Antriebsfuehrung, ResultValuesInTheirDisplayUnits)
{
    constexpr double lbf = 1 / 0.0044483;
    constexpr double psi = 14.5038;
    struct Fall {
        const char* name;
        bool us;
        int index, einheit;
        double wert, anzeige;
    };
    const Fall faelle[] = {
        {"SI force in kN", false, 0, 0, 1.5, 1.5},
        {"SI system, balanced force in lbf", false, 1, 1, 1, lbf},
        {"US stem force in lbf", true, 2, 0, 2, 2 * lbf},
        {"US system, largest differential pressure in bar", true, 3, 1, 3, 3},
        {"US spring pressure in psi", true, 4, 0, 1, psi},
        {"US air pressure in psi", true, 5, 0, 2, 2 * psi},
        {"US extending force in lbf", true, 6, 0, 1, lbf},
        {"a reserve has no unit", true, 7, 0, 1.3, 1.3},
        {"nor the friction share", true, 8, 0, 0.4, 0.4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->SetzeEinheitensystem(f.us ? QStringLiteral("US") : QStringLiteral("SI"));
        for (int* ui : {&pos->freq_wo_ui, &pos->freq_w_ui, &pos->fmax_ui, &pos->dpmax_ui, &pos->ps0req_ui,
                        &pos->dps_ui, &pos->fa_ui})
            *ui = f.einheit;
        EXPECT_NEAR(valves::AntriebsergebnisAnzeigewert(*pos, f.index, f.wert), f.anzeige, 1e-3 * f.anzeige);
    }
}

// The required forces the sizing computed in kN reach the first result
// table and the file's results in the position's force unit.
TEST_F(Antriebsfuehrung, RequiredForcesShownInPoundsForce)
{
    pos->SetzeEinheitensystem(QStringLiteral("US"));
    pos->Dateidaten.balanced_v = QStringLiteral("ohne");
    valves::TAntriebsRechnung r;
    r.StellkraftUnentlastet = 1;
    r.StellkraftEntlastet = 0.5;
    r.ZulStangenkraft = 10;
    valves::ZeigeAntriebsErgebnisse(*pos, r);
    const double lbf = 1 / 0.0044483;
    const double erwartet[] = {lbf, 0.5 * lbf, 10 * lbf};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pos->Dateidaten.antriebErgebnis[std::size_t(i)], erwartet[i], 1e-6);
        EXPECT_EQ(Zelle(Tabelle::Ergebnis4, i), fields::FormatiereZweiDezimal(erwartet[i]));
    }
    // The decisive force stays in kN for the checks.
    EXPECT_DOUBLE_EQ(r.StellkraftMassgebend, 1);
}

// A micro valve, or a valve of Kvs below 0.1 once the user agreed, gets the
// small travel, stem and seat and at most 120 cm2 of diaphragm; a micro
// valve keeps a larger diaphragm while the valve and actuator option never
// takes proposals.
TEST_F(Antriebsfuehrung, MicroValveDefaults)
{
    struct Fall {
        const char* name;
        const char* gehaeuse;
        const char* typ;
        const char* kvs;
        int option;
        double flaeche;
        ModalResult antwort;
        bool gefragt, vorgaben, gemeldet;
        double hub, schaft, sitz, danachFlaeche;
    };
    const Fall faelle[] = {
        {"Kvs 0.05, No: nothing changes", "durchgang", "", "0.05", 2, 350, ModalResult::No, true, false, false, 20,
         12, 20, 350},
        {"Kvs 0.05, Yes: 7.5 mm travel, 4 mm stem, 3 mm seat, 120 cm2", "durchgang", "", "0.05", 0, 350,
         ModalResult::Yes, true, true, true, 7.5, 4, 3, 120},
        {"Kvs 0.005: 2 mm seat", "durchgang", "", "0.005", 0, 0, ModalResult::Yes, true, true, true, 7.5, 4, 2, 0},
        {"Kvs exactly 0.1: no defaults", "durchgang", "", "0.1", 2, 350, ModalResult::Yes, false, false, false, 20,
         12, 20, 350},
        {"micro valve, option 0: keeps 350 cm2", "mikro", "", "1", 0, 350, ModalResult::Yes, false, true, false,
         20, 12, 20, 350},
        {"micro valve, option 1: 120 cm2 and a notice", "mikro", "", "1", 1, 350, ModalResult::Yes, false, true,
         true, 20, 12, 20, 120},
        {"a PQZA type is a micro valve; 100 cm2 stays", "durchgang", "PQZA 1", "1", 2, 100, ModalResult::Yes, false,
         true, false, 20, 12, 20, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->Gehaeuseform = QLatin1String(f.gehaeuse);
        pos->Dateidaten.type_v = QLatin1String(f.typ);
        auto& z = pos->Zellen();
        z.KvsText = QLatin1String(f.kvs);
        z.Hub = 20;
        z.Sitz = 20;
        pos->Dateidaten.sd = 12;
        pos->Dateidaten.membranflaeche = f.flaeche;
        fields::Optionen().Kategoriemodus[0] = f.option;
        platform::ScriptedAnswerer antworten({f.antwort}, ModalResult::OK);
        valves::MikroventilVorgaben(*pos);
        QStringList texte;
        for (const auto& m : antworten.requests())
            texte << m.text;
        QStringList erwartet;
        if (f.gefragt)
            erwartet << QStringLiteral("M586 M587 M588 ");
        if (f.gemeldet)
            erwartet << QStringLiteral("M589 M590 M591 M592 M593 M594 ");
        EXPECT_EQ(texte, erwartet);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].helpContext, 11250);
        }
        EXPECT_EQ(pos->MikroVorgaben, f.vorgaben);
        EXPECT_DOUBLE_EQ(z.Hub, f.hub);
        EXPECT_DOUBLE_EQ(pos->Dateidaten.sd, f.schaft);
        EXPECT_DOUBLE_EQ(z.Sitz, f.sitz);
        EXPECT_DOUBLE_EQ(pos->Dateidaten.membranflaeche, f.danachFlaeche);
        if (f.hub != 20) {
            EXPECT_EQ(Zelle(Tabelle::Ventil1, 9), fields::CompactFloatText(f.hub));
            EXPECT_EQ(Zelle(Tabelle::Ventil1, 10), fields::CompactFloatText(f.sitz));
            EXPECT_EQ(Zelle(Tabelle::Ventil2, 0), fields::CompactFloatText(f.schaft));
        }
        if (f.danachFlaeche != f.flaeche) {
            EXPECT_EQ(Zelle(Tabelle::Antrieb, 5), fields::FloatToDisplayText(f.danachFlaeche));
        }
    }
}

// The command leaves the actuator results current when the sizing got
// through its checks, grey when a check stopped it; the valve results keep
// the state they had either way.
TEST_F(Antriebsfuehrung, ResultStateAfterTheCommand)
{
    QString fehler;
    ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
        << fehler.toStdString();
    struct Fall {
        const char* name;
        bool ventilAktuell, ventildatenFehlen;
        bool aktuell;
    };
    const Fall faelle[] = {
        {"sized, valve results current", true, false, true},
        {"sized, valve results stale", false, false, true},
        {"valve data missing, valve results current", true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Tabellenzeilen("ATYP", {"'P1','1'"});
        Tabellenzeilen("AMEM", {"'P1',20,120"});
        Tabellenzeilen("PSTELLA", {"120,20,0.6,3,'1'"});
        Wasserventil();
        if (f.ventildatenFehlen)
            SetzeZelle(Tabelle::Ventil2, 5, QString());
        if (f.ventilAktuell)
            pos->MarkValveResultsCurrent();
        else
            pos->MarkResultsOutdated();
        pos->MarkActuatorResultsCurrent();
        int seiten = 0;
        valves::TAntriebsRechnung r;
        EXPECT_EQ(valves::AntriebAuslegen(*pos, r, false, [&seiten] { ++seiten; }), f.aktuell);
        EXPECT_EQ(seiten, 1);
        EXPECT_EQ(pos->AntriebErgebnisseAktuell(), f.aktuell);
        EXPECT_EQ(pos->VentilErgebnisseAktuell(), f.ventilAktuell);
        if (f.aktuell) {
            EXPECT_EQ(pos->Dateidaten.antriebTyp_v, QStringLiteral("P1"));
        }
    }
}

} // namespace
