// F3 in a position window of the free catalog's globe valve, offscreen:
// what the window shows when the sizing stops before the library, and the
// micro-valve question asked from the window.
#include "sheets/form1.h"
#include "editors/blatt_antrieb.h"
#include "editors/editorbasis.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "support/kennungen_als_texte.h"
#include "support/positionsfenster_fixture.h"
#include "support/rechenumgebung.h"
#include "support/wasserventil.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

using platform::ModalResult;
using positions::Tabelle;

class AntriebFenster : public testsupport::PositionsfensterTest {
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
        editors::RegistriereAntriebsblatt();
        // Every code list shows its identifiers.
        kennungen_.emplace();
        NeuePosition({.zustand = 0, .datenbank = "Frei"});
        form->FillValveKindCombo();
        const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
        ASSERT_GE(i, 0);
        form->ventilbauformcbox->setCurrentIndex(i);
        form->ventilbauformcboxChange();
        ASSERT_TRUE(dynamic_cast<valves::TKompatibel*>(form->Satz().Ventil.get()));
    }
    // The identifiers stand for the code lists' display texts.
    std::optional<testsupport::KennungenAlsTexte> kennungen_;
};

// Only the highest inlet pressure given: the user is told, the actuator
// page and sheet wait on its first row, the actuator results stay grey and
// the valve results keep their state.
TEST_F(AntriebFenster, PartlyGivenProcessDataWaitOnTheFirstActuatorRow)
{
    form->show();
    editors::SetzeZelle(form->antdagrid, 1, 0, QStringLiteral("10"));
    form->Satz().Dateidaten.p1max = 10;
    form->Satz().MarkValveResultsCurrent();
    form->Satz().MarkActuatorResultsCurrent();
    form->TabbedNotebook2->ZeigeSeite(0);
    platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
    auto* ventil = dynamic_cast<valves::TVentil*>(form->Satz().Ventil.get());
    ventil->Antriebberechnen();
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M279 M280 M281 M282 "));
    EXPECT_EQ(form->TabbedNotebook2->currentIndex(), 3);
    EXPECT_EQ(form->TabbedNotebook3->currentIndex(), 3);
    EXPECT_EQ(form->antdagrid->currentRow(), 0);
    EXPECT_EQ(form->antdagrid->currentColumn(), 1);
    // The actuator sheet waits for the missing values.
    editors::TEditorBasis* blatt = editors::TEditorBasis::Offen(editors::EditorArt::Antrieb);
    ASSERT_TRUE(blatt);
    EXPECT_EQ(&blatt->Form(), form);
    EXPECT_FALSE(form->Satz().AntriebErgebnisseAktuell());
    EXPECT_FALSE(form->Satz().AntriebErgebnisseAktuell());
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
}

// An entered actuator whose bench range ends below its start: the user is
// told, and the actuator page and sheet wait on the bench-range row, the
// sheet in the edit of the range's end.
TEST_F(AntriebFenster, BenchRangeEndingBelowItsStartWaitsOnItsRow)
{
    form->show();
    positions::Position& p = form->Satz();
    // The water globe valve DN 25 PN 16 of the actuator tests, at 10 and
    // 8 bar(a), 20 and 15 degC.
    testsupport::WasserDurchgangsventil(p);
    positions::Dateiwerte& w = p.Dateidaten;
    for (auto [c, t1, p1] : {std::tuple{1, 20.0, 10.0}, std::tuple{2, 15.0, 8.0}}) {
        positions::SetzeZelle(p.Tab(Tabelle::Prozess), c, 2, fields::FloatToDisplayText(p1));
        positions::SetzeZelle(p.Tab(Tabelle::Prozess), c, 4, fields::FloatToDisplayText(t1));
        p.p1[c] = p1;
        p.t1[c] = t1;
    }
    // A type of its own, with its area and a bench range of 2 ... 1 bar.
    testsupport::AntriebMitVerkehrtemFederbereich(w);
    const auto modi = fields::Optionen().Kategoriemodus;
    fields::Optionen().Kategoriemodus.fill(0); // entered values stay
    form->TabbedNotebook2->ZeigeSeite(0);
    platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
    form->antriebberechnen();
    fields::Optionen().Kategoriemodus = modi;
    QStringList texte;
    for (const platform::MessageRequest& r : antworten.requests())
        texte << r.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("M336 M337 M338 M339 "))) << texte.join(" / ").toStdString();
    EXPECT_EQ(form->TabbedNotebook2->currentIndex(), 3);
    EXPECT_EQ(form->antdagrid->currentRow(), 6);
    EXPECT_EQ(form->antdagrid->currentColumn(), 1);
    editors::TEditorBasis* blatt = editors::TEditorBasis::Offen(editors::EditorArt::Antrieb);
    ASSERT_TRUE(blatt);
    EXPECT_EQ(&blatt->Form(), form);
    auto* antdaform = qobject_cast<editors::Tantdaform*>(blatt);
    ASSERT_TRUE(antdaform);
    EXPECT_EQ(antdaform->focusWidget(), static_cast<QWidget*>(antdaform->stelldrbreedit));
}

// A valve of Kvs 0.05 that is no micro valve: answered No, the valve's
// travel and seat stay as they were.
TEST_F(AntriebFenster, SmallKvsAsksBeforeTheMicroValveDefaults)
{
    editors::SetzeZelle(form->venda1grid, 1, 9, QStringLiteral("20"));
    form->Satz().Zellen().Hub = 20;
    form->Satz().Zellen().KvsText = QStringLiteral("0.05");
    platform::ScriptedAnswerer antworten{{ModalResult::No}, ModalResult::OK};
    form->antriebberechnen();
    ASSERT_GE(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M586 M587 M588 "));
    EXPECT_EQ(form->Satz().Zellen().Hub, 20);
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 9), QStringLiteral("20"));
    EXPECT_FALSE(form->Satz().MikroVorgaben);
}

} // namespace
