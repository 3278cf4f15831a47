// The media window from the main window: the speed button and the medium
// combo's "..." open it for the active position.
#include "hauptfenster_fixture.h"

#include "editors/medien.h"
#include "fields/comboBok_widgets.h"
#include "fluids/medien/mediennamen.h"
#include "sheets/form1.h"
#include "shell/mainform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

class Medienfenster : public HauptfensterFixture {};

TEST_F(Medienfenster, SpeedButtonAndDotsOpenItForTheActivePosition)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"SpeedButton8", [&] {
             QAction* a = main_->aktion(QStringLiteral("SpeedButton8"));
             ASSERT_TRUE(a->isEnabled());
             a->trigger();
         }},
        {"...", [&] {
             f->FuelleMediumCBox();
             fields::TComboBok* c = f->MediumCBox;
             ASSERT_EQ(c->itemData(c->count() - 1).toInt(), medien::kKeinMediumNummer);
             c->setCurrentIndex(c->count() - 1);
             f->MediumCBoxChange();
         }},
    };
    for (const auto& [name, weg] : wege) {
        SCOPED_TRACE(name);
        if (sheets::TMedien* m = sheets::TMedien::Vorhanden())
            m->hide();
        weg();
        sheets::TMedien* m = sheets::TMedien::Vorhanden();
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(m->Position(), f);
        m->hide();
    }
    EXPECT_EQ(antworten_->count(), 0);

    // OK gives the chosen medium to the position and its combo.
    main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
    sheets::TMedien* m = sheets::TMedien::Vorhanden();
    ASSERT_TRUE(m);
    f->setgespeichert(true);
    ASSERT_EQ(m->MediumBox->itemData(0).toInt(), 0);
    emit m->MediumBox->activated(0);
    m->OkB->click();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(f->MediumNr, 0);
    EXPECT_EQ(f->MediumCBox->currentText(), m->MediumBox->itemText(0));
    EXPECT_FALSE(f->Gespeichert);
}

// F4 in the media window takes the cases into the user table; the main
// window's F4 (medium data of the position) must not make it ambiguous.
TEST_F(Medienfenster, F4InTheWindowIsItsOwn)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    main_->show();
    main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
    sheets::TMedien* m = sheets::TMedien::Vorhanden();
    ASSERT_TRUE(m);
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    QSignalSpy eigenes(m->GetData, &QAction::triggered);
    QSignalSpy haupt(main_->aktion(QStringLiteral("Mediumsdatenberechnen1")), &QAction::triggered);
    m->UserGrid->setFocus();
    QTest::keyClick(m->UserGrid, Qt::Key_F4);
    EXPECT_EQ(eigenes.count(), 1);
    EXPECT_EQ(haupt.count(), 0);
    m->hide();
}

} // namespace
