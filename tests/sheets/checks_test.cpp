// The plausibility checks of the sizing in the real position window
// offscreen: which cases each drops and names, the questions with scripted
// answers, and what they write into the window's grids; the unit indexes a
// rebuilt valve takes from the position snapshot; the velocity limit that
// follows the state of matter.
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "valves/checks.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"
#include "valves/dimensionierung.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <utility>

using namespace sheets;
using platform::ModalResult;

namespace {

class Form1Checks : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
        medienVorher = medien::AktuelleMedienOrdner();
        const QString bin = QStringLiteral(TARVIK_BIN_DIR);
        medien::SetzeMedienOrdner({bin, QString(), bin + QStringLiteral("/spr")});
    }
    static void TearDownTestSuite()
    {
        medien::SetzeMedienOrdner(medienVorher);
    }
    static inline medien::MedienOrdner medienVorher;

    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        fields::SetzeDbTextQuellen(
            [](int n) { return n == 1013 ? QStringLiteral("T1013 %s?") : QStringLiteral("T%1").arg(n); },
            [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("en"); });
        fields::Optionen().Kategoriemodus[4] = 2; // medium data always computed
        NeuePosition({.zustand = 0, .datenbank = "Frei"});
    }

    void Dampf()
    {
        Zustand(1);
        form->Satz().Mediumname = QStringLiteral("Steam");
        form->Satz().MediumNr = 1;
    }
    // p1 in bar(a), t1 in °C as the process sheet stores them ("" empty).
    void Fall(int c, double p1, const QString& t1)
    {
        form->Satz().p1[c] = p1;
        editors::SetzeZelle(form->prodagrid, c, 2, fields::FloatToDisplayText(p1));
        form->Satz().t1[c] = t1.isEmpty() ? 0 : t1.toDouble();
        editors::SetzeZelle(form->prodagrid, c, 4, t1);
    }
    int Meldungen(const QString& anfang, std::size_t ab = 0) const
    {
        int n = 0;
        const auto& r = antworten.requests();
        for (std::size_t i = ab; i < r.size(); ++i)
            n += r[i].text.startsWith(anfang);
        return n;
    }
};

// Steam at 10 bar(a) saturates at 179.88 °C (453.03 K).
TEST_F(Form1Checks, SaturationTemperatureWithinItsTolerance)
{
    struct Fall_ {
        const char* name;
        int zustand;
        double p1;
        const char* t1;
        bool unter;
    };
    const Fall_ faelle[] = {
        {"below", 1, 10, "150", true},
        {"empty t1", 1, 10, "", true},
        {"above", 1, 10, "181", false},
        {"within 0.01 %", 1, 10, "179.85", false},
        {"p1 0", 1, 0, "150", false},
        {"liquid", 0, 10, "150", false},
    };
    for (const Fall_& f : faelle) {
        SCOPED_TRACE(f.name);
        Dampf();
        Zustand(f.zustand);
        Fall(1, f.p1, QLatin1String(f.t1));
        EXPECT_EQ(form->PruefeDampfTemperatur(1), f.unter);
        if (f.zustand == 1 && f.p1 != 0) {
            EXPECT_NEAR(form->Satz().ts[1], 453.03, 0.02);
        }
    }
}

// Before the first pass: steam below saturation is raised (and the case
// stays), a liquid whose vapour pressure is above p1 drops out.
TEST_F(Form1Checks, CasePrecheckByState)
{
    Dampf();
    Fall(1, 10, QStringLiteral("150"));
    Fall(2, 10, QStringLiteral("200"));
    EXPECT_TRUE(valves::PruefeFallVor(form->Satz(), *form, 1));
    EXPECT_TRUE(valves::PruefeFallVor(form->Satz(), *form, 2));
    EXPECT_EQ(Meldungen(QStringLiteral("M218 1M219 M67 M68 ")), 1);
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_NEAR(form->Satz().t1[1], 179.88, 0.02);
    EXPECT_EQ(editors::Zelle(form->prodagrid, 1, 4), fields::FormatiereZweiDezimal(form->Satz().t1[1]));
    EXPECT_FALSE(editors::Zelle(form->meddagrid, 1, 1).isEmpty()); // the medium data follow
    EXPECT_EQ(form->Satz().t1[2], 200);

    Zustand(0);
    form->Satz().Mediumname = QStringLiteral("Wasser");
    form->Satz().MediumNr = 0;
    Fall(1, 10, QStringLiteral("20"));
    form->Satz().pv[1] = 10.21;
    form->Satz().pv[2] = 10.2;
    Fall(2, 10, QStringLiteral("20"));
    const std::size_t vorher = antworten.requests().size();
    EXPECT_FALSE(valves::PruefeFallVor(form->Satz(), *form, 1));
    EXPECT_TRUE(valves::PruefeFallVor(form->Satz(), *form, 2));
    EXPECT_EQ(Meldungen(QStringLiteral("M218 1M219 M70 "), vorher), 1);
    EXPECT_EQ(antworten.requests().size(), vorher + 1);

    Zustand(2);
    EXPECT_TRUE(valves::PruefeFallVor(form->Satz(), *form, 1));
}

// A liquid's vapour pressure may lie above p1 by 5 % of p1, at most by
// 0.2 bar, both in bar(a) (a gauge p1 counts with the atmosphere's 1.013
// bar): a case beyond that drops with its message. The limits worked by
// hand: 2 bar(a) -> 2.1; 3 bar(a) -> 3.15; 1 bar(g) = 2.013 bar(a) ->
// 2.11365; 4 bar(a) -> 4.2 (both rules give 0.2 there).
TEST_F(Form1Checks, VapourPressureLimitAboveTheInletPressure)
{
    struct Fall_ {
        double p1;
        int p1Ui; // 0 bar(a), 1 bar(g)
        double pv; // bar(a)
        bool faellt;
    };
    const Fall_ faelle[] = {
        {2, 0, 2.09, false}, {2, 0, 2.11, true},  {3, 0, 3.14, false}, {3, 0, 3.16, true},
        {1, 1, 2.11, false}, {1, 1, 2.12, true},  {4, 0, 4.19, false}, {4, 0, 4.21, true},
    };
    Zustand(0);
    for (const Fall_& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.p1 << (f.p1Ui ? " bar(g), pv " : " bar(a), pv ") << f.pv);
        form->Satz().p1_ui = f.p1Ui;
        form->Satz().pv_ui = 0;
        Fall(1, f.p1, QStringLiteral("20"));
        form->Satz().pv[1] = f.pv;
        const std::size_t vorher = antworten.requests().size();
        EXPECT_EQ(valves::Dampfdruckfehler(form->Satz(), 1, *form), f.faellt);
        EXPECT_EQ(Meldungen(QStringLiteral("M218 1M219 "), vorher), f.faellt ? 1 : 0);
    }
}

// When the state becomes vapour the filled cases below saturation are
// offered for raising, in one question naming them.
TEST_F(Form1Checks, RaisingSteamTemperaturesOnTheStateChange)
{
    for (ModalResult antwort : {ModalResult::Cancel, ModalResult::OK}) {
        SCOPED_TRACE(int(antwort));
        Zustand(0);
        form->Satz().Mediumname = QStringLiteral("Wasser");
        form->Satz().MediumNr = 0;
        Fall(1, 10, QStringLiteral("150"));
        Fall(2, 10, QStringLiteral("200"));
        Fall(3, 2, QStringLiteral("100"));
        platform::ScriptedAnswerer skript({antwort}, ModalResult::OK);
        form->Satz().SetzeZustand(1); // water becomes steam
        int fragen = 0;
        for (const auto& r : skript.requests())
            if (r.text.startsWith(QStringLiteral("M215 "))) {
                ++fragen;
                EXPECT_EQ(r.text, QStringLiteral("M215 1+3M216 M217 "));
                EXPECT_EQ(r.helpContext, 13150);
            }
        EXPECT_EQ(fragen, 1);
        const bool ok = antwort == ModalResult::OK;
        EXPECT_EQ(editors::Zelle(form->prodagrid, 1, 4), ok ? fields::FormatiereZweiDezimal(form->Satz().t1[1]) : QStringLiteral("150"));
        EXPECT_NEAR(form->Satz().t1[1], ok ? 179.88 : 150, 0.02);
        EXPECT_NEAR(form->Satz().t1[3], ok ? 120.21 : 100, 0.02);
        EXPECT_EQ(form->Satz().t1[2], 200);
        EXPECT_EQ(editors::Zelle(form->prodagrid, 2, 4), QStringLiteral("200"));
    }
}

// Volume regulators: vapour and gas cannot be sized; a liquid's minimum
// differential pressure is the default unless the user keeps an entered
// one; cases whose outlet pressure is not above it drop out.
TEST_F(Form1Checks, MinimumDifferentialPressureOfAVolumeRegulator)
{
    struct Fall_ {
        const char* name;
        int zustand;
        const char* zeile; // the last valve row before
        double dpMin;
        int modus;
        ModalResult antwort;
        int fragen;
        double dpDanach;
        std::array<bool, 3> aktiv;
    };
    // Outlet pressures: case 1 0.3 bar(a), case 2 0.6, case 3 not active.
    const Fall_ faelle[] = {
        {"gas", 2, "", 0, 2, ModalResult::OK, 0, 0, {false, false, false}},
        {"empty row: default", 0, "", 0.5, 0, ModalResult::OK, 0, 0.2, {true, true, false}},
        {"never", 0, "0.5", 0.5, 0, ModalResult::OK, 0, 0.5, {false, true, false}},
        {"ask, Yes keeps", 0, "0.5", 0.5, 1, ModalResult::Yes, 1, 0.5, {false, true, false}},
        {"ask, No replaces", 0, "0.5", 0.5, 1, ModalResult::No, 1, 0.2, {true, true, false}},
        {"ask, already the default", 0, "0.2", 0.2, 1, ModalResult::No, 0, 0.2, {true, true, false}},
        {"always", 0, "0.5", 0.5, 2, ModalResult::OK, 0, 0.2, {true, true, false}},
    };
    for (const Fall_& f : faelle) {
        SCOPED_TRACE(f.name);
        Zustand(f.zustand);
        form->Satz().Ventilbauart = QStringLiteral("ROHM");
        valves::Rechenzellen& z = form->Satz().Zellen();
        z.AntriebBauform = QStringLiteral("roh_volumen");
        z.dpmin_ui = 0;
        z.DpMin = f.dpMin;
        const int letzte = form->venda1grid->rowCount() - 1;
        editors::SetzeZelle(form->venda1grid, 1, letzte, QLatin1String(f.zeile));
        form->Satz().Uebernahmemodi[16] = f.modus;
        form->Satz().p2[1] = 0.3;
        form->Satz().p2[2] = 0.6;
        form->Satz().p2[3] = 0.1;
        form->Satz().FallAktiv = {true, true, false};
        platform::ScriptedAnswerer skript({f.antwort}, ModalResult::OK);
        form->PruefeMindestDifferenzdruck();
        EXPECT_EQ(form->Satz().FallAktiv, f.aktiv);
        int fragen = 0, gemeldet = 0;
        for (const auto& r : skript.requests()) {
            fragen += r.text == QStringLiteral("M564 M565 M566 M567 ");
            gemeldet += r.text.startsWith(QStringLiteral("M500 "));
        }
        EXPECT_EQ(fragen, f.fragen);
        if (f.zustand != 0) {
            ASSERT_EQ(skript.count(), 1);
            EXPECT_EQ(skript.requests()[0].text, QStringLiteral("T1007"));
            continue;
        }
        EXPECT_DOUBLE_EQ(z.DpMin, f.dpDanach);
        EXPECT_EQ(editors::Zelle(form->venda1grid, 1, letzte),
                  f.dpDanach == f.dpMin && *f.zeile ? QLatin1String(f.zeile) : fields::FormatiereZweiDezimal(f.dpDanach));
        EXPECT_EQ(gemeldet, f.aktiv[0] ? 0 : 1);
    }
    // Another actuator kind: nothing.
    form->Satz().Zellen().AntriebBauform = QStringLiteral("roh_druck");
    form->Satz().FallAktiv = {true, true, true};
    platform::ScriptedAnswerer skript;
    form->PruefeMindestDifferenzdruck();
    EXPECT_EQ(form->Satz().FallAktiv, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(skript.count(), 0);
}

// The trim material of the standard design by the cases' flow states.
TEST_F(Form1Checks, TrimMaterialForCavitatingCases)
{
    struct Fall_ {
        const char* name;
        const char* zeile;     // venda2grid row 6 before
        const char* werkstoff; // Innenteilwerkstoff before
        int zustand1;          // flow state of case 1
        int modus;
        ModalResult antwort;
        const char* danach;
        int fragen;
        int zustandDanach;
    };
    const Fall_ faelle[] = {
        {"empty, cavitating", "", "", 6, 0, ModalResult::OK, "15", 0, 6},
        {"empty, not cavitating", "", "", 2, 0, ModalResult::OK, "9", 0, 2},
        // A material shown without an index stays as it is.
        {"entered text kept", "Hastelloy", "", 2, 1, ModalResult::OK, "", 0, 2},
        {"ask, No takes the proposal", "4401 / 316", "5", 6, 1, ModalResult::No, "15", 1, 6},
        {"ask, Yes keeps", "4401 / 316", "5", 6, 1, ModalResult::Yes, "5", 1, 2},
        {"never", "4401 / 316", "5", 6, 0, ModalResult::OK, "5", 0, 2},
        {"hard enough already", "Stellite 6B", "19", 6, 1, ModalResult::OK, "19", 0, 6},
    };
    for (const Fall_& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().Ventilbauart = QStringLiteral("STD");
        form->Satz().FallAktiv = {true, false, false};
        valves::Rechenzellen& z = form->Satz().Zellen();
        z.Stroemungszustand[1] = f.zustand1;
        z.Sitz = 10;
        form->venda2grid->setRowCount(7);
        editors::SetzeZelle(form->venda2grid, 1, 6, QLatin1String(f.zeile));
        form->Satz().Innenteilwerkstoff = QLatin1String(f.werkstoff);
        form->Satz().Uebernahmemodi[18] = f.modus;
        platform::ScriptedAnswerer skript({f.antwort}, ModalResult::OK);
        valves::InnenteilWerkstoffWaehlen(form->Satz(), *form);
        EXPECT_EQ(form->Satz().Innenteilwerkstoff, QLatin1String(f.danach));
        EXPECT_EQ(skript.count(), f.fragen);
        if (f.fragen) {
            EXPECT_EQ(skript.requests()[0].text, QStringLiteral("T1013 T997?"));
        }
        const QString zeile = editors::Zelle(form->venda2grid, 1, 6);
        if (QLatin1String(f.danach) != QLatin1String(f.werkstoff)) {
            EXPECT_NE(zeile, QLatin1String(f.zeile));
            EXPECT_FALSE(zeile.isEmpty());
        } else
            EXPECT_EQ(zeile, QLatin1String(f.zeile));
        EXPECT_EQ(z.Stroemungszustand[1], f.zustandDanach);
    }
}

// A rebuilt grid valve takes its unit indexes from the snapshot the window
// left in the scratch table before the rebuild; a key missing there gives 0.
TEST_F(Form1Checks, RebuiltValveKeepsTheUnitsOfTheSnapshot)
{
    platform::IniFile snapshot;
    form->Satz().Lauf.Zwischenspeicher = &snapshot;
    form->FillValveKindCombo();
    const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
    ASSERT_GE(i, 0);
    form->ventilbauformcbox->setCurrentIndex(i);
    form->ventilbauformcboxChange();
    ASSERT_NE(form->Satz().Ventil, nullptr);
    form->Satz().travel_ui = 1;
    form->Satz().di_ui = 1;
    form->Satz().p1max_ui = 1;
    form->Satz().supply_ui = 2;
    form->ventilbauformcboxChange(); // the same kind, rebuilt
    EXPECT_EQ(form->Satz().travel_ui, 1);
    EXPECT_EQ(form->Satz().di_ui, 1);
    EXPECT_EQ(form->Satz().p1max_ui, 1);
    EXPECT_EQ(form->Satz().supply_ui, 2);

    // Read straight from a snapshot: missing and unreadable keys give 0.
    snapshot.SetText(QStringLiteral("[valve_1]\r\ndn_ui=1\r\nkvs_ui=x\r\n[actuator]\r\nsupply_ui=3\r\n"));
    form->Satz().kvs_ui = form->Satz().sb_ui = 1;
    form->Satz().KompatibelEinheitenLesen();
    EXPECT_EQ(form->Satz().dn_ui, 1);
    EXPECT_EQ(form->Satz().kvs_ui, 0);
    EXPECT_EQ(form->Satz().sb_ui, 0);
    EXPECT_EQ(form->Satz().supply_ui, 3);
    // No snapshot and no file: the window keeps its indexes.
    form->Satz().Lauf.Zwischenspeicher = nullptr;
    form->Satz().sb_ui = 1;
    form->Satz().KompatibelEinheitenLesen();
    EXPECT_EQ(form->Satz().sb_ui, 1);
}

// A valve kind picked while the valve is being built builds no second
// valve: the box that the new valve's velocity limit raises (a pressure
// regulator's 3 m/s after the globe valve's 5) runs its own event loop, and
// a pick of the kind combo that reaches the window then is ignored, so the
// valve under construction is not freed under its own steps. The pick is
// sent from the box here; a pick after the building is taken.
TEST_F(Form1Checks, AKindPickedWhileTheValveIsBuiltBuildsNoSecondValve)
{
    form->FillValveKindCombo();
    const int durchgang = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
    const int regler = form->ventilbauformcbox->findText(QStringLiteral("druckregler"));
    ASSERT_GE(durchgang, 0);
    ASSERT_GE(regler, 0);
    form->ventilbauformcbox->setCurrentIndex(durchgang);
    emit form->ventilbauformcbox->activated(durchgang);
    ASSERT_NE(form->Satz().Ventil, nullptr);
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 5);

    // Counts the valves built; one asked for while another is built is only
    // counted, so that the test survives the fault it shows.
    static int gebaut, imBau, verschachtelt;
    gebaut = imBau = verschachtelt = 0;
    form->Satz().Ventilbauer = [](valves::TVentilPosition& f) {
        ++gebaut;
        if (imBau > 0) {
            ++verschachtelt;
            return;
        }
        ++imBau;
        valves::ErzeugeVentilObjekt(f);
        --imBau;
    };
    const bool meldung = std::exchange(fields::Optionen().AustrittsgeschwMeldung, true);
    int gemeldet = 0;
    const auto vorher = platform::setMessageAnswerer([&](const platform::MessageRequest& m) {
        if (m.text.startsWith(QStringLiteral("M424 "))) {
            ++gemeldet;
            emit form->ventilbauformcbox->activated(durchgang);
        }
        return ModalResult::OK;
    });
    form->ventilbauformcbox->setCurrentIndex(regler);
    emit form->ventilbauformcbox->activated(regler);
    platform::setMessageAnswerer(vorher);
    fields::Optionen().AustrittsgeschwMeldung = meldung;

    EXPECT_EQ(gemeldet, 1);
    EXPECT_EQ(verschachtelt, 0);
    EXPECT_EQ(gebaut, 1);
    ASSERT_NE(form->Satz().Ventil, nullptr);
    EXPECT_EQ(form->Satz().Ventilbauart, QStringLiteral("ROHM"));
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 3);
    EXPECT_FALSE(form->Satz().VentilImAufbau);
    // Built, the valve takes the next pick.
    form->ventilbauformcbox->setCurrentIndex(durchgang);
    emit form->ventilbauformcbox->activated(durchgang);
    EXPECT_EQ(gebaut, 2);
    EXPECT_EQ(form->Satz().Ventilbauart, QStringLiteral("STD"));
}

// The outlet-velocity limit follows the state of matter, and the checks
// read what the window shows.
TEST_F(Form1Checks, VelocityLimitFollowsTheState)
{
    form->FillValveKindCombo();
    form->ventilbauformcbox->setCurrentIndex(form->ventilbauformcbox->findText(QStringLiteral("durchgang")));
    form->ventilbauformcboxChange(); // the valve's liquid limit, 5 m/s
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 5);
    const bool meldung = fields::Optionen().AustrittsgeschwMeldung;
    fields::Optionen().AustrittsgeschwMeldung = true;
    struct Schritt {
        int zustand;
        double grenze;
        int einheit;
    };
    for (const Schritt& s : {Schritt{2, 0.3, 2}, Schritt{1, 0.3, 2}, Schritt{0, 5, 0}}) {
        SCOPED_TRACE(s.zustand);
        platform::ScriptedAnswerer skript;
        form->Satz().SetzeZustand(s.zustand);
        EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, s.grenze);
        EXPECT_EQ(form->Satz().maxw_ui, s.einheit);
        // Told only when it changed (gas to vapour keeps 0.3).
        int gesagt = 0;
        for (const auto& r : skript.requests())
            gesagt += r.text.startsWith(QStringLiteral("M424 "));
        EXPECT_EQ(gesagt, s.zustand == 1 ? 0 : 1);
    }
    // Liquid, 6 m/s against the 5 m/s shown.
    form->Satz().Zellen().Austrittsgeschw[1] = 6;
    form->Satz().Zellen().Stroemungszustand[1] = 0;
    platform::ScriptedAnswerer skript;
    EXPECT_EQ(valves::PruefeAustrittsgeschwindigkeit(form->Satz(), form->Satz().Zellen(), {true, false, false}),
              (valves::FallFlags{true, false, false}));
    form->Satz().MaxAustrittsgeschwindigkeit = 7; // as the limits popup stores it
    EXPECT_EQ(valves::PruefeAustrittsgeschwindigkeit(form->Satz(), form->Satz().Zellen(), {true, false, false}),
              (valves::FallFlags{false, false, false}));
    fields::Optionen().AustrittsgeschwMeldung = meldung;
}

} // namespace
