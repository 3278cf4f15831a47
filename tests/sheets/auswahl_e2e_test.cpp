// F2 in the real position window offscreen on a globe valve of the free
// catalog whose valve and pipe pages are empty: the selection chooses the
// valve and the window's grids show everything it takes, with the built
// reference data, ratings and pipe table.
#include "sheets/form1.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "support/kennungen_als_texte.h"
#include "support/positionsfenster_fixture.h"
#include "support/rechenumgebung.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::ModalResult;
using editors::TGitter;

class AuswahlE2E : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
    static void TearDownTestSuite() { testsupport::Rechenumgebung::Schliessen(); }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
        // The program makes the data module (pipes, curves) at start.
        eigenesDatenmodul_ = fields::DatenModul == nullptr;
        if (eigenesDatenmodul_)
            fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
        // Every code list shows its identifiers.
        kennungen_.emplace();
        NeuePosition({.datenbank = "Frei", .rechenstandard = "DIN IEC"});
    }
    void TearDown() override
    {
        // The base puts back the data module it found (none), so the one
        // made here is freed through its own pointer after the window went.
        fields::TDatenModul* modul = fields::DatenModul;
        PositionsfensterTest::TearDown();
        if (eigenesDatenmodul_) {
            fields::DatenModul = modul;
            fields::DatenModulFreigeben();
        }
    }

    // What the grid shows in the value column; the record holds the same.
    static QString Z(TGitter* g, int zeile)
    {
        const QString gezeigt = g->model()->index(zeile, 1).data(Qt::DisplayRole).toString();
        EXPECT_EQ(gezeigt, editors::Zelle(g, 1, zeile)) << "row " << zeile;
        return gezeigt;
    }

private:
    bool eigenesDatenmodul_ = false;
    // The identifiers stand for the code lists' display texts.
    std::optional<testsupport::KennungenAlsTexte> kennungen_;
};

// Water, 10 m3/h from 10 to 5 bar(a) at 20 degC (Kv 4.468): with the Kvs
// safety factor 1.1 of the globe valve the Kvs list gives 6.3, which the
// travel table puts at 15 mm and the seat table at a 20 mm seat; the
// standard series (PN 16) takes PTFE packing at 1.6, a metal seat, no
// balancing, leakage class IV and the standard bonnet; the ratings give
// grey cast iron at PN 16; the pipe takes the valve's size, the listed steel
// pipe and the EN 10220 dimensions of that size at PN 16.
TEST_F(AuswahlE2E, F2FillsTheEmptyValveAndPipePagesOfAWaterGlobeValve)
{
    form->Satz().Mediumname = QStringLiteral("Wasser");
    form->Satz().MediumNr = 0;
    form->Satz().SetzeZustand(0);
    form->Satz().q_ui = 0;
    form->FillValveKindCombo();
    const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
    ASSERT_GE(i, 0);
    form->ventilbauformcbox->setCurrentIndex(i);
    form->ventilbauformcboxChange();
    ASSERT_TRUE(dynamic_cast<valves::TKompatibel*>(form->Satz().Ventil.get()));
    const double fall[] = {10, 10, 5, 20};
    fields::FallWerte* werte[] = {&form->Satz().q, &form->Satz().p1, &form->Satz().p2, &form->Satz().t1};
    for (int r = 1; r <= 4; ++r) {
        editors::SetzeZelle(form->prodagrid, 1, r, fields::FloatToDisplayText(fall[r - 1]));
        (*werte[r - 1])[1] = fall[r - 1];
    }
    form->Satz().Change();

    platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
    form->ventilberechnen();
    for (const auto& r : antworten.requests())
        EXPECT_NE(r.kind, platform::MsgKind::Error) << r.text.toStdString();
    ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_NEAR(form->Satz().Zellen().KvErf[1], 4.468, 0.045);

    // The nominal size: the smallest of the list not below the size the
    // sizing asked for (about 26.6 mm), large enough for the Kvs
    // (0.01667 DN^2 + 0.4).
    TGitter* v1 = form->venda1grid;
    const double dn = fields::ParseFloatText(Z(v1, 2));
    EXPECT_EQ(dn, 32);
    EXPECT_GE(dn, form->Satz().Zellen().DnErf[1]);
    EXPECT_EQ(form->Satz().Dateidaten.dn_v, QStringLiteral("32"));
    EXPECT_EQ(Z(v1, 3), QStringLiteral("16"));
    EXPECT_EQ(Z(v1, 4), QStringLiteral("EN-JL1040"));
    EXPECT_EQ(Z(v1, 5), QStringLiteral("-"));
    EXPECT_EQ(Z(v1, 6), QStringLiteral("6.3"));
    EXPECT_LE(6.3, 0.01667 * dn * dn + 0.4);
    EXPECT_EQ(Z(v1, 7), QStringLiteral("glp"));
    EXPECT_EQ(Z(v1, 8), QStringLiteral("FTO"));
    EXPECT_EQ(Z(v1, 9), QStringLiteral("15"));
    EXPECT_EQ(Z(v1, 10), QStringLiteral("20"));
    EXPECT_EQ(form->Satz().Zellen().BaureiheNr, 1100);

    TGitter* v2 = form->venda2grid;
    EXPECT_EQ(Z(v2, 0), QStringLiteral("12")); // stem of DN 32 to 50
    EXPECT_EQ(Z(v2, 1), QStringLiteral("PTFE (") + fields::KurzZahlText(1.6) + u')');
    EXPECT_EQ(Z(v2, 2), QStringLiteral("metallisch (") + fields::KurzZahlText(2.0) + u')');
    EXPECT_EQ(Z(v2, 3), QStringLiteral("ohne (") + fields::KurzZahlTextPositiv(0) + u')');
    EXPECT_EQ(Z(v2, 4), QStringLiteral("IV"));
    EXPECT_EQ(Z(v2, 5), QStringLiteral("standard"));

    // DN 32 (42.4 mm outside) at PN 16: 2.6 mm wall.
    TGitter* rohr = form->rohrdagrid;
    const QStringList zeilen{"A30", "A29", "32", "32", "5100", "7800", "37.2", "2.6"};
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(Z(rohr, r), zeilen[r]) << "pipe row " << r;
    EXPECT_DOUBLE_EQ(form->Satz().Zellen().RohrDi, 37.2);
}

} // namespace
