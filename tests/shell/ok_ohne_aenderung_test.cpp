// OK in the limits dialog and in the actuator sheet, opened as the user
// opens them from the main window over a sized position (F2 and F3 run):
// closed without a change they leave the results current and the saved
// state as it was, saved or not; a change makes the results it concerns
// stale and the position unsaved.
#include "hauptfenster_fixture.h"

#include "editors/blatt_antrieb.h"
#include "editors/blatt_ventil1.h"
#include "platform/inifile.h"
#include "positions/posdatei.h"
#include "shell/dialog_grenzwerte.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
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

// A US position whose valve the selection gave Class 125 (PN 10, cast
// iron, a class no list offers): the valve sheet opened on the rating's row
// and closed with OK without a change leaves the rating's code, the saved
// file keeps it, and F2 (menu and key, again and again) sizes without a
// word about the rating.
TEST_F(OkOhneAenderung, AUsRatedClassSurvivesTheValveSheetAndF2AlwaysSizes)
{
    main_->aktion(QStringLiteral("USEinheiten1"))->trigger();
    TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Satz().Einheitensystem, QStringLiteral("US"));
    const int i = f->MediumCBox->findText(QStringLiteral("Xylol"));
    ASSERT_GE(i, 0);
    f->MediumCBox->setCurrentIndex(i);
    emit f->MediumCBox->activated(i);
    // gpm, psi(a), psi(a), degF per case.
    const double faelle[3][4] = {{60, 150, 60, 100}, {25, 150, 100, 80}, {90, 120, 40, 150}};
    fields::FallWerte* werte[] = {&f->Satz().q, &f->Satz().p1, &f->Satz().p2, &f->Satz().t1};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r) {
            editors::SetzeZelle(f->prodagrid, c, r, fields::FloatToDisplayText(faelle[c - 1][r - 1]));
            (*werte[r - 1])[c] = faelle[c - 1][r - 1];
        }
    f->Satz().Change();
    main_->aktion(QStringLiteral("ventilberechnen1"))->trigger();
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell());
    const positions::Gitter& v1 = f->Satz().Tab(positions::Tabelle::Ventil1);
    ASSERT_EQ(positions::Zelle(v1, 1, 3), QStringLiteral("125"));
    ASSERT_EQ(f->Satz().Dateidaten.pn_v, QStringLiteral("10"));
    const int vorher = antworten_->count();

    f->venda1grid->setCurrentCell(3, 1);
    emit f->venda1grid->cellDoubleClicked(3, 1);
    auto* blatt = dynamic_cast<editors::Tvendaformstd1*>(editors::TEditorBasis::Offen(editors::EditorArt::VentilStd1));
    ASSERT_TRUE(blatt);
    blatt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(blatt));
    ASSERT_EQ(blatt->focusWidget(), blatt->pncbox);
    blatt->okbtn->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editors::TEditorBasis::Offen(editors::EditorArt::VentilStd1));
    EXPECT_EQ(f->Satz().Dateidaten.pn_v, QStringLiteral("10"));

    const QString datei = dir_.filePath(QStringLiteral("klasse125.pos"));
    ASSERT_EQ(positions::PositionDateiSpeichern(f->Satz(), datei), QString());
    platform::IniFile ini(datei);
    EXPECT_EQ(ini.ReadString(QStringLiteral("valve_1"), QStringLiteral("pn_v"), QString()), QStringLiteral("10"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("valve_1"), QStringLiteral("pn"), QString()), QStringLiteral("125"));

    for (const char* weg : {"menu", "key", "menu", "key"}) {
        SCOPED_TRACE(weg);
        f->Satz().MarkResultsOutdated();
        if (QLatin1String(weg) == u"menu")
            main_->aktion(QStringLiteral("ventilberechnen1"))->trigger();
        else
            QTest::keyClick(main_.get(), Qt::Key_F2);
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
        EXPECT_EQ(f->Satz().Dateidaten.pn_v, QStringLiteral("10"));
        EXPECT_EQ(positions::Zelle(v1, 1, 3), QStringLiteral("125"));
    }
    // The runs ask what every run of these cases asks (their order), and
    // nothing of the rating.
    const QString stufe = fields::DbSprachText(1149).section(QStringLiteral("%s"), 0, 0);
    ASSERT_FALSE(stufe.isEmpty());
    QStringList texte;
    for (int k = vorher; k < antworten_->count(); ++k)
        if (antworten_->requests()[std::size_t(k)].text.startsWith(stufe))
            texte << antworten_->requests()[std::size_t(k)].text;
    EXPECT_TRUE(texte.isEmpty()) << texte.join(u'\n').toStdString();
    f->Satz().Gespeichert = true;
}

} // namespace
