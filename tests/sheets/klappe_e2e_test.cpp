// A butterfly valve sized end to end in the real position window offscreen:
// the design chosen in the design combo, the free catalog, water in two
// operating cases, F2 with scripted answers through the real calculation
// library and the built reference tables. The valve it proposes is checked
// against the tables by hand, and the actuator command stays off.
#include "support/kennungen_als_texte.h"
#include "support/positionsfenster_fixture.h"
#include "support/rechenumgebung.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "valves/drehventil.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

using namespace sheets;

namespace {

class KlappeE2E : public testsupport::PositionsfensterTest {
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
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
        // The lists show their entries by the language file's texts: here
        // by their identifiers (the design combo offers "klappe").
        kennungen_.emplace();
    }

    // What the process sheet stores as it closes: the cell text and the
    // case's value; then the change.
    void Tippe(int fall, int zeile, double wert)
    {
        editors::SetzeZelle(form->prodagrid, fall, zeile, fields::FloatToDisplayText(wert));
        fields::FallWerte* werte[] = {nullptr, &form->Satz().q, &form->Satz().p1, &form->Satz().p2, &form->Satz().t1};
        (*werte[zeile])[fall] = wert;
        form->Satz().Change();
    }
    double Zahl(editors::TGitter* g, int c, int r) const { return fields::ParseFloatText(editors::Zelle(g, c, r)); }
    // The identifiers stand for the code lists' display texts.
    std::optional<testsupport::KennungenAlsTexte> kennungen_;
};

// Water, liquid, SI, "DIN IEC", no valve data entered:
//  - case 1: 100 m3/h from 14 to 13 bar(a) at 20 C (IAPWS-IF97: rho 998.8
//    kg/m3): Kv = Q sqrt(rho / 1000 / dp) = 100 sqrt(0.9988) = 99.94;
//  - case 2: 40 m3/h from 15 to 14 bar(a) at 150 C (rho 917.6 kg/m3, pv
//    4.76 bar): Kv = 40 sqrt(0.9176) = 38.32.
// Neither chokes (FL^2 (p1 - FF pv) is several bar with FL about 0.8).
// The selection, from the built tables:
//  - required DN: the outlet velocity the butterfly allows, 4 m/s (below
//    sqrt(20 (p2 - pv))), d = sqrt(4 Q / (pi w)) = 94.0 mm for case 1; the
//    estimate from Kv without a valve type, sqrt(99.94 / 0.09) = 33 mm, is
//    smaller: DN 100, the first size NDNTyp offers butterflies from 94.0;
//  - no valve type and DN 100 to 400: butterfly key PQXDD;
//  - Kvs: the first PQXDD row of DN 100 in KVS_HUB (63, 100, 160, 250, 400)
//    not below 1.1 x 99.94 = 109.9: 160, with its travel of 90;
//  - PN and body material: the highest p1, 15 bar, at the hottest inlet,
//    150 C (a column of DRTEDIN): PN 10 rates at most 10 bar; of the PN 16
//    rows in stored order "1" and "11" rate 14.4, "2" 15.5: PN 16, material
//    "2" (list index 1);
//  - seat bore = DN, pipes DN 100 (of the data module's pipe table, as the
//    program loads it at start: 114.3 x 3.6 mm, inner diameter 107.1 mm);
//    outlet velocity of case 1 in DN 100: 100 / 3600 / (pi 0.05^2) = 3.54
//    m/s, of case 2 1.41 m/s.
TEST_F(KlappeE2E, F2SizesTheButterflyFromItsTablesWithTheActuatorCommandOff)
{
    struct Datenmodul {
        Datenmodul()
        {
            try {
                fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
            } catch (const std::exception&) {
                // checked below
            }
        }
        ~Datenmodul() { fields::DatenModulFreigeben(); }
    } datenmodul;
    ASSERT_TRUE(fields::DatenModul && fields::DatenModul->RohrDat.RecordCount() > 0) << "pipe data not built";
    TForm1& f = NeuePosition({.zustand = 0, .datenbank = "Frei", .rechenstandard = "DIN IEC"});
    f.Satz().Mediumname = QStringLiteral("Wasser");
    f.Satz().MediumNr = 0;
    f.Satz().q_ui = 0; // m3/h
    QSignalSpy f3(&f, &TForm1::antriebBerechnenFreigeben);
    QSignalSpy extra(&f, &TForm1::speedExtraFreigeben);
    f.FillValveKindCombo();
    const int i = f.ventilbauformcbox->findText(QStringLiteral("klappe"));
    ASSERT_GE(i, 0);
    f.ventilbauformcbox->setCurrentIndex(i);
    f.ventilbauformcboxChange();
    auto* v = dynamic_cast<valves::TKlappe*>(f.Satz().Ventil.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(f.Satz().BauformIndex, 9);
    const double faelle[][4] = {{100, 14, 13, 20}, {40, 15, 14, 150}};
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 4; ++r)
            Tippe(c, r, faelle[c - 1][r - 1]);

    // Sized twice: a second F2 proposes the same valve again.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE("F2 number " + std::to_string(lauf));
        platform::ScriptedAnswerer skript{{}, platform::ModalResult::OK};
        f.ventilberechnen();
        for (const auto& m : skript.requests())
            EXPECT_NE(m.kind, platform::MsgKind::Error) << m.text.toStdString();

        const valves::Rechenzellen& z = f.Satz().Zellen();
        EXPECT_NEAR(z.KvErf[1] / 99.94, 1.0, 0.005) << z.KvErf[1];
        EXPECT_NEAR(z.KvErf[2] / 38.32, 1.0, 0.005) << z.KvErf[2];
        EXPECT_EQ(v->VTyp, QStringLiteral("PQXDD"));
        EXPECT_EQ(v->TypIndex, 0);
        EXPECT_EQ(v->DN->Wert, 100);
        EXPECT_EQ(v->DN->AnzeigeText(0), QStringLiteral("100"));
        EXPECT_EQ(v->PN->Wert, 16);
        EXPECT_EQ(v->PN->AnzeigeText(0), QStringLiteral("16"));
        EXPECT_EQ(v->Werkstoff->ListenIndex, 1);
        EXPECT_EQ(v->Werkstoff->AnzeigeText(0), QStringLiteral("2"));
        EXPECT_EQ(v->KVs->Wert, 160);
        EXPECT_EQ(v->KVs->AnzeigeText(0), QStringLiteral("160"));
        EXPECT_EQ(z.KvsText, QStringLiteral("160"));
        EXPECT_EQ(v->Hub->Wert, 90);
        EXPECT_EQ(v->Sb->Wert, 100);
        EXPECT_EQ(v->D1->Wert, 100);
        EXPECT_EQ(v->D2->Wert, 100);
        EXPECT_EQ(v->di->Wert, 107.1);
        EXPECT_EQ(v->ws->Wert, 3.6);

        // The results, current (drawn in black).
        EXPECT_TRUE(f.Satz().VentilErgebnisseAktuell());
        EXPECT_EQ(editors::Zelle(f.ergebnis1grid, 1, 0), fields::FormatiereSignifikant(z.KvErf[1]));
        EXPECT_EQ(editors::Zelle(f.ergebnis1grid, 2, 0), fields::FormatiereSignifikant(z.KvErf[2]));
        EXPECT_NEAR(Zahl(f.ergebnis1grid, 1, 1), 94.0, 0.05);
        EXPECT_NEAR(Zahl(f.ergebnis1grid, 1, 2), 3.54, 0.005);
        EXPECT_NEAR(Zahl(f.ergebnis1grid, 2, 2), 1.41, 0.005);
        EXPECT_FALSE(editors::Zelle(f.ergebnis2grid, 1, 0).isEmpty()); // travel
    }

    // The actuator is not sized here: the command stays off, also when the
    // window is activated again, and with the valve results current nothing
    // waits for actuator results.
    EXPECT_FALSE(f.Satz().AntriebBerechenbar);
    ASSERT_FALSE(f3.isEmpty());
    EXPECT_FALSE(f3.last().at(0).toBool());
    f.FormActivate();
    EXPECT_FALSE(f3.last().at(0).toBool());
    ASSERT_FALSE(extra.isEmpty());
    EXPECT_TRUE(extra.last().at(0).toBool());
}

} // namespace
