// The valve and actuator pages of the position window as the user picks a
// valve kind or an actuator kind in the header's combos: the rows and
// captions of the valve grids, the regulators' header 10 pixels higher
// with its application area, the first valve page, the actuator pages off
// for a regulator's own actuator, and the previous valve's data cleared
// together with the codes kept beside its cells. Captions read "D<n>" /
// "R<n>" for the caption numbers the pages cite.

#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include "editors/widgets.h"
#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "fields/textgruppen.h"
#include "positions/posformat.h"
#include "valves/katalog.h"
#include "valves/katalogventil.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>

#include <gtest/gtest.h>

namespace {

using positions::Tabelle;

class Ventilseiten : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
    }
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        // The kind combos offer the kinds by their identifiers.
        for (int liste : {fields::kListeBAUFV, fields::kListeBAUFA})
            fields::Codelisten.Texte[std::size_t(liste)] = fields::Codelisten.Kennungen[std::size_t(liste)];
        // Caption D n is stored at entry n + 1.
        fields::Textgruppen g = NummerierteTextgruppen();
        g.Datenblatt = [](int e) { return QStringLiteral("D%1").arg(e - 1); };
        g.Ergebnis = [](int e) { return QStringLiteral("R%1").arg(e - 1); };
        fields::SetzeTextgruppen(g);
        NeuePosition({.zustand = 0, .datenbank = "Frei"});
        form->FillValveKindCombo();
    }

    // The valve kind picked in the design combo.
    void Ventilart(const char* art)
    {
        const int i = form->ventilbauformcbox->findText(QLatin1String(art));
        ASSERT_GE(i, 0) << art;
        form->ventilbauformcbox->setCurrentIndex(i);
        emit form->ventilbauformcbox->activated(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // The actuator kind picked in its combo.
    void Antriebsart(const char* art)
    {
        const int i = int(form->Satz().AntriebsbauformCodes.indexOf(QLatin1String(art)));
        ASSERT_GE(i, 0) << art;
        form->antriebbauformcbox->setCurrentIndex(i);
        emit form->antriebbauformcbox->activated(i);
    }
    QStringList Beschriftungen(Tabelle t) const
    {
        QStringList l;
        const positions::Gitter& g = form->Satz().Tab(t);
        for (int z = 0; z < g.Zeilen(); ++z)
            l << g.Zelle(0, z);
        return l;
    }
    bool AntriebsseitenAn() const
    {
        const bool an = form->TabbedNotebook2->isTabEnabled(3);
        EXPECT_EQ(form->TabbedNotebook2->isTabEnabled(1), an);
        EXPECT_EQ(form->TabbedNotebook3->isTabEnabled(3), an);
        EXPECT_TRUE(form->TabbedNotebook2->isTabEnabled(2));
        return an;
    }
};

// Each design lays out its page; a regulator's header is 10 pixels higher
// and shows the application area, its valve page 2 gives way to the first,
// and the pages of the pneumatic actuator are off while its own actuator is
// chosen; the globe valve after it has them all back.
TEST_F(Ventilseiten, EachDesignLaysOutItsPage)
{
    struct Fall {
        const char* art;
        bool us;
        int dn, pn, kvs;
        QStringList v1;
    };
    const Fall faelle[] = {
        {"durchgang", false, 0, 0, 0,
         {"D3", "D9", "D27", "D29", "D7", "D8", "D31", "D6", "D5", "D38 [mm]", "D39 [mm]"}},
        {"druckregler", false, 0, 1, 0, {"D3", "D9", "D27", "D30", "D7", "D31"}},
        // Its first actuator kind is the volume regulator's: one row more.
        {"mengenregler", true, 3, 0, 0, {"D3", "D9", "D62", "D29", "D7", "D8", "D31", "D63", "D66", "D65 [psi]"}},
        {"durchgang", true, 1, 1, 1,
         {"D3", "D9", "D28", "D30", "D7", "D8", "D32", "D6", "D5", "D38 [inch]", "D39 [inch]"}},
        {"kompakt", false, 1, 0, 0, {"D3", "D9", "D28", "D29", "D7", "D8", "D31"}},
        {"hlk", false, 0, 0, 1, {"D3", "D9", "D27", "D29", "D7", "D32"}},
    };
    std::optional<int> kopfOben; // posedit's top in the globe valve's header
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        form->Satz().SetzeEinheitensystem(QLatin1String(f.us ? "US" : "SI"));
        form->Satz().dn_ui = f.dn;
        form->Satz().pn_ui = f.pn;
        form->Satz().kvs_ui = f.kvs;
        form->Satz().travel_ui = form->Satz().sb_ui = form->Satz().kd_ui = -1;
        form->TabbedNotebook2->setCurrentIndex(1);
        Ventilart(f.art);

        const bool regler = form->Satz().Ventilbauart != u"STD";
        EXPECT_EQ(Beschriftungen(Tabelle::Ventil1), f.v1);
        EXPECT_EQ(form->venda1grid->isHidden(), false);
        EXPECT_EQ(form->einsatzbercbox->isHidden(), !regler);
        EXPECT_EQ(form->ventil2panel->isHidden(), !regler);
        EXPECT_EQ(form->venda2grid->isHidden(), regler);
        EXPECT_EQ(form->TabbedNotebook2->currentIndex(), regler ? 0 : 1);
        EXPECT_EQ(AntriebsseitenAn(), !regler);
        EXPECT_EQ(form->Satz().AntriebBerechenbar, !regler);
        const int oben = form->posedit->geometry().top();
        if (!regler) {
            if (kopfOben) {
                EXPECT_EQ(oben, *kopfOben);
            }
            kopfOben = oben;
            // Unset length units became mm or inch; in US units the stem's
            // caption carries "[" without the blank.
            EXPECT_EQ(form->Satz().travel_ui, 0);
            EXPECT_EQ(form->Satz().kd_ui, 0);
            EXPECT_EQ(Beschriftungen(Tabelle::Ventil2),
                      (QStringList{f.us ? "D40[inch]" : "D40 [mm]", "D41", "D42", "D60", "D43", "D59", "T1000"}));
        } else {
            ASSERT_TRUE(kopfOben);
            EXPECT_EQ(oben, *kopfOben - 10);
        }
    }
}

// The volume regulator's actuator adds the row of its actuating pressure
// to the valve grid; another kind takes exactly that row away again.
TEST_F(Ventilseiten, VolumeActuatorAddsItsRow)
{
    Ventilart("druckregler");
    Antriebsart("roh_druck");
    const QStringList ohne = Beschriftungen(Tabelle::Ventil1);
    Antriebsart("roh_volumen");
    EXPECT_EQ(Beschriftungen(Tabelle::Ventil1), ohne + QStringList{"D65 [bar]"});
    EXPECT_FALSE(AntriebsseitenAn());
    Antriebsart("roh_temp");
    EXPECT_EQ(Beschriftungen(Tabelle::Ventil1), ohne);
}

// Every row of the actuator grid and of both result grids names the unit
// its value is shown in; bench range, supply and the result pressures are
// gauge pressures.
TEST_F(Ventilseiten, ActuatorCaptionsNameEachValuesUnit)
{
    struct Fall {
        const char* name;
        bool us;
        int einheit;
        QStringList antrieb, ergebnis4, ergebnis5;
    };
    const Fall faelle[] = {
        {"SI",
         false,
         0,
         {"D44 [bar(a)]", "D45 [bar(a)]", "D46 [°C]", "D47", "D49", "D48 [cm²]", "D50 [bar]", "D51 [bar]"},
         {"R33 [kN]", "R34 [kN]", "R35 [kN]", "R36 [bar]", "R37 [bar]"},
         {"R38 [bar]", "R39 [kN]", "R40", "R41 [%]", "R42"}},
        {"US",
         true,
         0,
         {"D44 [psi(a)]", "D45 [psi(a)]", "D46 [°F]", "D47", "D49", "D48 [in²]", "D50 [psi]", "D51 [psi]"},
         {"R33 [lbf]", "R34 [lbf]", "R35 [lbf]", "R36 [psi]", "R37 [psi]"},
         {"R38 [psi]", "R39 [lbf]", "R40", "R41 [%]", "R42"}},
        {"SI with the second unit of each list",
         false,
         1,
         {"D44 [bar(ü)]", "D45 [bar(ü)]", "D46 [°F]", "D47", "D49", "D48 [in²]", "D50 [psi]", "D51 [psi]"},
         {"R33 [lbf]", "R34 [lbf]", "R35 [lbf]", "R36 [psi]", "R37 [psi]"},
         {"R38 [psi]", "R39 [lbf]", "R40", "R41 [%]", "R42"}},
    };
    Ventilart("durchgang");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().SetzeEinheitensystem(QLatin1String(f.us ? "US" : "SI"));
        for (int* ui : {&form->Satz().p1max_ui, &form->Satz().p2min_ui, &form->Satz().t1max_ui, &form->Satz().diapha_ui, &form->Satz().benchra_ui,
                        &form->Satz().supply_ui, &form->Satz().freq_wo_ui, &form->Satz().freq_w_ui, &form->Satz().fmax_ui, &form->Satz().dpmax_ui,
                        &form->Satz().ps0req_ui, &form->Satz().dps_ui, &form->Satz().fa_ui})
            *ui = f.einheit;
        Antriebsart("pneumatisch");
        EXPECT_EQ(Beschriftungen(Tabelle::Antrieb), f.antrieb);
        EXPECT_EQ(Beschriftungen(Tabelle::Ergebnis4), f.ergebnis4);
        EXPECT_EQ(Beschriftungen(Tabelle::Ergebnis5), f.ergebnis5);
        EXPECT_FALSE(form->antdagrid->isHidden());
        EXPECT_TRUE(form->antpanel->isHidden());
        EXPECT_TRUE(form->ergebnis4panel->isHidden());
    }
}

// The maker's catalog: its ZVQ design shows one valve grid with the
// catalog's rows; its standard design the standard valve's rows, where the
// catalog valve keeps its valve data. Both as the language's relabelling
// lays the page out again.
TEST_F(Ventilseiten, MakerCatalogPages)
{
    valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
    struct Fall {
        const char* bauart;
        QStringList v1;
    };
    const Fall faelle[] = {
        {"ZVQ", {"D3", "D9", "D2", "D16", "D15", "D7", "D8", "D10", "D6", "D4", "D5"}},
        {"STD", {"D3", "D9", "D27", "D29", "D7", "D8", "D31", "D6", "D5", "D38 [mm]", "D39 [mm]"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bauart);
        form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
        form->Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
        ASSERT_NE(dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get()), nullptr);
        // (The shipped catalog has no valve of the catalog's own design.)
        form->Satz().Ventilbauart = QLatin1String(f.bauart);
        positions::Gitter& v1 = form->Satz().Tab(Tabelle::Ventil1);
        v1.SetzeZeilen(4);
        v1.SetzeZelle(0, 0, QStringLiteral("x"));
        form->Satz().AntriebBerechenbar = false;
        sheets::RelabelPositionWindow(*form);
        EXPECT_EQ(Beschriftungen(Tabelle::Ventil1), f.v1);
        EXPECT_TRUE(form->ventil2panel->isHidden());
        EXPECT_TRUE(form->antpanel->isHidden());
        // The actuator is sized for the catalog's own design only.
        EXPECT_EQ(form->Satz().AntriebBerechenbar, QLatin1String(f.bauart) == u"ZVQ");
    }
    valves::KatalogSchliessen();
    valves::SetzeKatalogProgrammordner(QString());
}

// Another valve kind starts empty: no cell of the previous valve's valve,
// pipe, actuator and result pages stays, and no code or value the record
// keeps beside those cells either, so that nothing the pages no longer
// show is sized, saved or taken for the new valve's.
TEST_F(Ventilseiten, AnotherKindLeavesNothingOfThePreviousValve)
{
    Ventilart("durchgang");
    const std::pair<Tabelle, int> spalten[] = {
        {Tabelle::Ventil1, 1}, {Tabelle::Ventil2, 1}, {Tabelle::Rohr, 1},      {Tabelle::Antrieb, 1},
        {Tabelle::Ergebnis1, 3}, {Tabelle::Ergebnis2, 3}, {Tabelle::Ergebnis3, 3}, {Tabelle::Ergebnis4, 1},
        {Tabelle::Ergebnis5, 1},
    };
    std::vector<QStringList> beschriftungen;
    for (const auto& [t, bis] : spalten) {
        beschriftungen.push_back(Beschriftungen(t));
        for (int z = 0; z < form->Satz().Tab(t).Zeilen(); ++z)
            for (int s = 1; s <= bis; ++s)
                form->Satz().Tab(t).SetzeZelle(s, z, QStringLiteral("7"));
    }
    // What the valve, pipe and actuator sheets and a sizing leave beside
    // the cells.
    positions::Dateiwerte& w = form->Satz().Dateidaten;
    for (QString* code : {&w.series_v, &w.type_v, &w.dn_v, &w.pn_v, &w.bodymat_v, &w.noisred_v, &w.kvs_v,
                          &w.charact_v, &w.fdirection_v, &w.packing_v, &w.sealing_v, &w.balanced_v, &w.leakage_v,
                          &w.bonnet_v, &w.innermat_v, &w.schedule, &w.dn1_v, &w.dn2_v, &w.antriebTyp_v,
                          &w.failsafe_v})
        *code = QStringLiteral("7");
    for (double* wert : {&w.sd, &w.reibung[0], &w.reibung[1], &w.reibung[2], &w.p1max, &w.p2min, &w.t1max,
                         &w.membranflaeche, &w.benchras, &w.benchrae, &w.supply, &w.antriebErgebnis[0],
                         &w.antriebErgebnis[9]})
        *wert = 7;
    valves::Rechenzellen& z = form->Satz().Zellen();
    for (double* wert : {&z.Hub, &z.Sitz, &z.DpMin, &z.Hilfsdruck, &z.RohrCr, &z.RohrRhoWand, &z.RohrDi, &z.RohrWs})
        *wert = 7;
    z.Ausfallart = QStringLiteral("hilfsg");
    form->Satz().Dateidaten.type_v = QStringLiteral("7");
    form->Satz().Isolierung = form->Satz().Rohrtyp = 1;
    for (int* ui : {&form->Satz().p1max_ui, &form->Satz().p2min_ui, &form->Satz().t1max_ui, &form->Satz().diapha_ui, &form->Satz().benchra_ui,
                    &form->Satz().supply_ui})
        *ui = 1;

    Ventilart("eck");

    ASSERT_EQ(form->Satz().Ventilbauart, u"STD");
    for (std::size_t i = 0; i < std::size(spalten); ++i) {
        const auto& [t, bis] = spalten[i];
        SCOPED_TRACE(int(t));
        EXPECT_EQ(Beschriftungen(t), beschriftungen[i]);
        for (int r = 0; r < form->Satz().Tab(t).Zeilen(); ++r)
            for (int s = 1; s <= bis; ++s)
                EXPECT_TRUE(form->Satz().Tab(t).Zelle(s, r).isEmpty()) << s << ", " << r;
    }
    for (const QString* code : {&w.series_v, &w.type_v, &w.dn_v, &w.pn_v, &w.bodymat_v, &w.noisred_v, &w.kvs_v,
                                &w.charact_v, &w.fdirection_v, &w.packing_v, &w.sealing_v, &w.balanced_v,
                                &w.leakage_v, &w.bonnet_v, &w.innermat_v, &w.schedule, &w.dn1_v, &w.dn2_v,
                                &w.antriebTyp_v, &w.failsafe_v})
        EXPECT_TRUE(code->isEmpty()) << code->toStdString();
    for (double wert : {w.sd, w.reibung[0], w.reibung[1], w.reibung[2], w.p1max, w.p2min, w.t1max, w.membranflaeche,
                        w.benchras, w.benchrae, w.supply, w.antriebErgebnis[0], w.antriebErgebnis[9], z.Hub, z.Sitz,
                        z.DpMin, z.Hilfsdruck, z.RohrCr, z.RohrRhoWand, z.RohrDi, z.RohrWs})
        EXPECT_EQ(wert, 0);
    EXPECT_TRUE(z.Ausfallart.isEmpty());
    EXPECT_EQ(form->Satz().Isolierung + form->Satz().Rohrtyp, 0);
    for (int ui : {form->Satz().p1max_ui, form->Satz().p2min_ui, form->Satz().t1max_ui, form->Satz().diapha_ui, form->Satz().benchra_ui,
                   form->Satz().supply_ui})
        EXPECT_EQ(ui, 0);
}

} // namespace
