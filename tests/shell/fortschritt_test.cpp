// The main window's progress bar as the valve of a position steps it.
#include "hauptfenster_fixture.h"

#include "valves/ventil.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QProgressBar>

namespace {

using Fortschritt = HauptfensterFixture;

// Choosing an actuator kind for a grid-based valve steps the bar by one.
TEST_F(Fortschritt, ActuatorKindOfAGridValveStepsTheBarOnce)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const valves::TVentil* ventil = valves::VentilVon(f->Satz());
    ASSERT_TRUE(ventil && ventil->DatenInGittern());
    ASSERT_GE(f->antriebbauformcbox->count(), 2);
    auto* balken = main_->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_TRUE(balken);
    balken->setMaximum(100);
    balken->setValue(10);
    f->antriebbauformcbox->setCurrentIndex(1);
    emit f->antriebbauformcbox->activated(1);
    EXPECT_EQ(balken->value(), 11);
}

} // namespace
