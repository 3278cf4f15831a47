// The maker's catalog from the main window: its menu command and button
// switch the active position, and the catalog loader reports in the status
// line.
#include "hauptfenster_fixture.h"

#include "valves/katalog.h"
#include "valves/katalogventil.h"

#include <QAction>
#include <QLabel>

namespace {

TEST_F(HauptfensterFixture, CatalogCommandsSwitchTheValveAndTheLoaderReportsInTheStatusLine)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_NE(f, nullptr);
    auto* kordan = main_->findChild<QAction*>(QStringLiteral("KORDAN1"));
    auto* knopf = main_->findChild<QAction*>(QStringLiteral("kordanACbutton"));
    ASSERT_NE(kordan, nullptr);
    ASSERT_NE(knopf, nullptr);
    EXPECT_TRUE(kordan->isEnabled());
    EXPECT_TRUE(knopf->isEnabled());

    kordan->trigger();
    EXPECT_EQ(f->Satz().Katalog, "KORDAN");
    EXPECT_NE(dynamic_cast<valves::TAC_Ventil*>(f->Satz().Ventil.get()), nullptr);
    auto* status = main_->findChild<QLabel*>(QStringLiteral("StatusLabel"));
    ASSERT_NE(status, nullptr);
    QTRY_COMPARE(status->text(), QStringLiteral("Katalogtabellen geladen"));

    // The button goes back and forth.
    knopf->trigger();
    EXPECT_EQ(f->Satz().Katalog, "Frei");
    EXPECT_NE(dynamic_cast<valves::TKompatibel*>(f->Satz().Ventil.get()), nullptr);
    knopf->trigger();
    EXPECT_NE(dynamic_cast<valves::TAC_Ventil*>(f->Satz().Ventil.get()), nullptr);
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    valves::KatalogSchliessen();
}

} // namespace
