// OK in the limits dialog and in the actuator sheet, opened as the user
// opens them from the main window over a sized position (F2 and F3 run):
// closed without a change they leave the results current and the saved
// state as it was, saved or not; a change makes the results it concerns
// stale and the position unsaved.
#include "hauptfenster_fixture.h"

#include "editors/blatt_antrieb.h"
#include "shell/dialog_grenzwerte.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "fields/numtext.h"
#include "valves/quelbolibrary.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using sheets::TForm1;

class OkOhneAenderung : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        RechenbibliothekLaden();
    }

    // A new water globe valve of the free catalog, 7 m³/h from 10 to 5
    // bar(a) at 20 °C, its valve and actuator sized.
    TForm1* Ausgelegt()
    {
        TForm1* f = NeuePosition();
        if (!f)
            return nullptr;
        const int i = f->MediumCBox->findText(QStringLiteral("Wasser"));
        EXPECT_GE(i, 0);
        f->MediumCBox->setCurrentIndex(i);
        emit f->MediumCBox->activated(i);
        const double fall[] = {7, 10, 5, 20};
        fields::FallWerte* werte[] = {&f->Satz().q, &f->Satz().p1, &f->Satz().p2, &f->Satz().t1};
        for (int r = 1; r <= 4; ++r) {
            editors::SetzeZelle(f->prodagrid, 1, r, fields::FloatToDisplayText(fall[r - 1]));
            (*werte[r - 1])[1] = fall[r - 1];
        }
        f->Satz().Change();
        main_->aktion(QStringLiteral("ventilberechnen1"))->trigger();
        QTest::keyClick(main_.get(), Qt::Key_F3);
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
        EXPECT_TRUE(f->Satz().AntriebErgebnisseAktuell());
        return f;
    }

public:
    // Types `text` at the end of `edit` as a user does; nothing when null.
    static void tippen(QLineEdit* edit, const char* text)
    {
        if (!text)
            return;
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QLatin1String(text));
    }

    // The limits dialog from its menu item: `text` typed into the sound
    // level, then OK.
    void Grenzwerte(TForm1&, const char* text)
    {
        bool offen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<shell::TGrenzwerte*>(QApplication::activeModalWidget());
            if (!d)
                return;
            offen = true;
            tippen(d->maxsdpedit, text);
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
        });
        main_->aktion(QStringLiteral("Grenzwerte1"))->trigger();
        EXPECT_TRUE(offen);
    }

    // The actuator sheet from a double-click on the actuator grid's t1 max
    // row: `text` typed there, then OK.
    void Antriebsblatt(TForm1& f, const char* text)
    {
        f.antdagrid->setCurrentCell(2, 1);
        emit f.antdagrid->cellDoubleClicked(2, 1);
        auto* blatt = dynamic_cast<editors::Tantdaform*>(editors::TEditorBasis::Offen(editors::EditorArt::Antrieb));
        ASSERT_TRUE(blatt);
        // On a desktop the sheet holds the keys, its field of the row focused.
        blatt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(blatt));
        ASSERT_EQ(blatt->focusWidget(), blatt->t1maxedit);
        tippen(blatt->t1maxedit, text);
        blatt->okbtn->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editors::TEditorBasis::Offen(editors::EditorArt::Antrieb));
    }
};

TEST_F(OkOhneAenderung, MarksStaleAndUnsavedOnlyWhatTheUserChanged)
{
    using Oeffnen = void (OkOhneAenderung::*)(TForm1&, const char*);
    struct Fall {
        const char* name;
        Oeffnen oeffnen;
        const char* getippt; // null: OK at once
        bool ventilGrau, antriebGrau;
    };
    const Fall faelle[] = {
        {"limits, no change", &OkOhneAenderung::Grenzwerte, nullptr, false, false},
        {"limits, sound level typed", &OkOhneAenderung::Grenzwerte, "1", true, true},
        {"actuator sheet, no change", &OkOhneAenderung::Antriebsblatt, nullptr, false, false},
        {"actuator sheet, t1 max typed", &OkOhneAenderung::Antriebsblatt, "1", false, true},
    };
    for (const Fall& fall : faelle)
        for (bool gespeichert : {false, true}) {
            SCOPED_TRACE(std::string(fall.name) + (gespeichert ? ", saved before" : ", unsaved after F2"));
            TForm1* f = Ausgelegt();
            ASSERT_TRUE(f);
            if (gespeichert)
                f->Satz().setgespeichert(true);
            const int vorher = antworten_->count();
            (this->*fall.oeffnen)(*f, fall.getippt);
            EXPECT_EQ(antworten_->count(), vorher);
            const bool geaendert = fall.getippt != nullptr;
            EXPECT_EQ(f->Satz().Gespeichert, gespeichert && !geaendert);
            EXPECT_EQ(f->Satz().VentilErgebnisseAktuell(), !fall.ventilGrau);
            EXPECT_EQ(f->Satz().AntriebErgebnisseAktuell(), !fall.antriebGrau);
            f->Satz().Gespeichert = true;
            f->parentWidget()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

} // namespace
