// F2 as a user drives it through the real main window, typed key by key,
// with real message boxes: the travel a butterfly valve shows on its own
// rated opening angle, and the factors a second F2 shows once a larger flow
// has chosen another valve.
#include "benutzerweg_fixture.h"

#include "../support/echte_boxen.h"

#include "editors/dienste.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "valves/drehventil.h"
#include "valves/rechenzellen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <initializer_list>
#include <utility>

namespace {

using platform::ModalResult;
using editors::EditorArt;
using editors::TEditorBasis;

class DimensionierungE2E : public BenutzerwegFixture {
protected:
    // Ctrl+O on a copy of a position fixture.
    sheets::TForm1* oeffne(const char* name)
    {
        const QString datei = dir_.filePath(QLatin1String(name));
        QFile::remove(datei);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name),
                                datei));
        QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto vorher = editors::SetzeOeffnenDialog(
            [&datei](const editors::OeffnenAnfrage&) { return editors::OeffnenAntwort{{datei}, 1}; });
        befehl(Qt::Key_O, Qt::ControlModifier);
        editors::SetzeOeffnenDialog(vorher);
        return main_->AktivesFenster();
    }

    // Water from Ctrl+N: the medium chosen in its list, case 1 typed on the
    // process sheet (a new position copies it into cases 2 and 3).
    sheets::TForm1* wasser(const char* q)
    {
        sheets::TForm1* f = neuePosition();
        if (!f)
            return nullptr;
        const int i = f->MediumCBox->findText(QStringLiteral("Wasser"));
        EXPECT_GE(i, 0);
        f->MediumCBox->setCurrentIndex(i);
        emit f->MediumCBox->activated(i);
        ruhe();
        fall1(*f, {{"qedit1", q}, {"p1edit1", "10"}, {"p2edit1", "5"}, {"t1edit1", "20"}});
        return f;
    }

    // Values typed into case 1 of the process sheet, Enter after each.
    void fall1(sheets::TForm1& f, std::initializer_list<std::pair<const char*, const char*>> werte)
    {
        f.TabbedNotebook1->setCurrentWidget(f.prodagrid);
        TEditorBasis* p = doppelklick(f.prodagrid, 1, 1, EditorArt::Prozess);
        ASSERT_TRUE(p);
        for (auto [name, text] : werte) {
            auto* e = p->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(e) << name;
            klick(e);
            tippe(QString::fromLatin1(text), Qt::Key_Return);
        }
        // Enter in t1 goes on to the medium sheet; its OK closes it.
        if (TEditorBasis* med = TEditorBasis::Offen(EditorArt::Medium))
            QTest::mouseClick(med->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        if (TEditorBasis* offen = TEditorBasis::Offen(EditorArt::Prozess))
            QTest::mouseClick(offen->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
    }

    // The results of case 1 that follow the valve: its factors and noise
    // values as their grids show them.
    static QStringList faktoren(const sheets::TForm1& f)
    {
        QStringList z;
        for (int r = 2; r <= 4; ++r)
            z << editors::Zelle(f.ergebnis2grid, 1, r);
        for (int r = 0; r < f.ergebnis3grid->rowCount(); ++r)
            z << editors::Zelle(f.ergebnis3grid, 1, r);
        return z;
    }
};

// A butterfly valve sized by F2 (DN 100, Kvs 160, rated for 90 degrees
// by its table), then rated for 70 degrees: the angle typed into its travel
// row on the valve page, F2 again, and each case shows 90/70 of the travel
// it showed (the library gives the same opening angle for the same Kv and
// size; the valve data are taken as proposed, the user's take-over setting
// "always", and with no table row for 70 degrees the Kvs becomes the one
// required).
TEST_F(DimensionierungE2E, AButterflyValveShowsItsTravelOnItsRatedOpeningAngle)
{
    main_->SetUebernahmemodus(4, 2);
    EchteBoxen boxen({}, ModalResult::Yes);
    sheets::TForm1* f = oeffne("klappe_auswahl.pos");
    ASSERT_TRUE(f);
    auto* klappe = dynamic_cast<valves::TKlappe*>(f->Satz().Ventil.get());
    ASSERT_TRUE(klappe && klappe->Hub);
    auto hubNachF2 = [&](int fall) {
        befehl(Qt::Key_F2);
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(klappe->DN->Wert, 100);
        return fields::ParseFloatText(editors::Zelle(f->ergebnis2grid, fall, 0));
    };
    const std::array<double, 2> bei90{hubNachF2(1), hubNachF2(2)};
    ASSERT_EQ(klappe->KVs->Wert, 160);
    ASSERT_EQ(klappe->Hub->AnzeigeText(0), QStringLiteral("90"));

    // The valve page, the travel row clicked, Enter: the column's editor
    // opens on its field; the angle typed over it, OK.
    auto* spalte = dynamic_cast<valves::TSpalte*>(klappe->Hub->Owner());
    ASSERT_TRUE(spalte && spalte->Tabelle());
    QTableWidget* gitter = spalte->Tabelle();
    int zeile = -1;
    for (int r = 0; r < gitter->rowCount(); ++r)
        if (spalte->ObjektIn(1, r).feld == klappe->Hub)
            zeile = r;
    ASSERT_GE(zeile, 0);
    f->RechteSeite->setCurrentWidget(spalte->Seite);
    aktivieren(f->window());
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {},
                      gitter->visualRect(gitter->model()->index(zeile, 1)).center());
    QTest::keyClick(gitter, Qt::Key_Return);
    ruhe();
    QWidget* feld = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(feld));
    QWidget* editor = feld->window();
    ASSERT_NE(editor, f->window());
    tippe(QStringLiteral("70"));
    auto* ok = editor->findChild<QPushButton*>(QStringLiteral("okB"));
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    ruhe();
    ASSERT_EQ(klappe->Hub->AnzeigeText(0), QStringLiteral("70"));

    for (int fall = 1; fall <= 2; ++fall) {
        const double bei70 = hubNachF2(fall);
        ASSERT_GT(bei90[std::size_t(fall - 1)], 0);
        // Both shown with four significant digits.
        EXPECT_NEAR(bei70 / bei90[std::size_t(fall - 1)], 90.0 / 70.0, 0.002)
            << fall << ": " << bei70 << " against " << bei90[std::size_t(fall - 1)];
    }
    EXPECT_EQ(klappe->Hub->AnzeigeText(0), QStringLiteral("70"));
}

// A new water position sized for 10 m³/h, then for 100 m³/h: the second F2
// chooses a larger valve and shows its factors, the same as a new position
// sized for 100 m³/h at once. Valve, secondary valve and pipe data are
// taken as proposed (the user's take-over setting "always"); the valve
// factors keep the setting "ask", and what the first F2 showed was
// calculated, not entered: the factors are not asked about (a Yes would
// keep them).
TEST_F(DimensionierungE2E, ASecondF2ShowsTheFactorsOfTheValveALargerFlowChose)
{
    for (int kategorie : {4, 5, 7})
        main_->SetUebernahmemodus(kategorie, 2);
    main_->SetUebernahmemodus(6, 1);
    EchteBoxen boxen({}, ModalResult::Yes);
    sheets::TForm1* f = wasser("10");
    ASSERT_TRUE(f);
    befehl(Qt::Key_F2);
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    const QString kvsVorher = f->Satz().Zellen().KvsText;
    const QStringList faktorenVorher = faktoren(*f);

    fall1(*f, {{"qedit1", "100"}});
    const int boxenVorher = boxen.anzahl();
    befehl(Qt::Key_F2);
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    EXPECT_NE(f->Satz().Zellen().KvsText, kvsVorher);
    for (int i = boxenVorher; i < boxen.anzahl(); ++i)
        EXPECT_FALSE(boxen.texte()[i].contains(QStringLiteral("Ventilfaktoren"))) << boxen.texte()[i].toStdString();

    sheets::TForm1* g = wasser("100");
    ASSERT_TRUE(g && g != f);
    befehl(Qt::Key_F2);
    ASSERT_TRUE(g->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Satz().Zellen().KvsText, g->Satz().Zellen().KvsText);
    EXPECT_EQ(faktoren(*f), faktoren(*g)) << "first F2: " << faktorenVorher.join(u' ').toStdString();
}


// A butterfly valve whose file holds no Kvs unit, sized with the user's
// take-over setting "after a message" for valve data: F2 asks before it
// replaces the Kvs and sizes every case (the question had been built from
// the missing unit and ended each case's sizing as failed).
TEST_F(DimensionierungE2E, AKvsWithoutItsUnitIsAskedAboutAndSized)
{
    main_->SetUebernahmemodus(4, 1);
    EchteBoxen boxen({}, ModalResult::Yes);
    sheets::TForm1* f = oeffne("klappe_wasser.pos");
    ASSERT_TRUE(f);
    befehl(Qt::Key_F2);
    EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    for (const QString& t : boxen.texte())
        EXPECT_FALSE(t.contains(QStringLiteral("fehlgeschlagen"))) << t.toStdString();
}

} // namespace
