#pragma once
// A position window of its own, offscreen, for the tests of the window, its
// data sheets and F2: unit tables, language and message texts that name
// their number ("T12", "M64 ", numbered text groups), a settings folder of
// the test's own and a scripted answerer for every box. The steps build the
// position a test needs:
//
//     NeuePosition({.zustand = 0, .datenbank = "Frei", .bauart = "STD"});
//     Setze(positions::Tabelle::Ventil1, 1, 2, "50");
//     auto* blatt = OeffneBlatt<editors::Tvendaformstd1>(editors::EditorArt::VentilStd1);
//
// Once the test is over, the globals a set-up or a test changes are as
// before (run options, takeover modes, code lists, data module, sheet
// factories, the wrong-number message); text sources, text groups, the
// settings folder and the active position are reset; sheets left open are
// committed and closed.

#include "support/nummerierte_textgruppen.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <type_traits>

namespace testsupport {

// What a new position is set to before the test goes on; a null entry stays
// as a new window has it.
struct Positionsvorgabe {
    int zustand = -1;                     // state of matter, set as a position file sets it
    const char* datenbank = nullptr;      // valve catalogue ("Frei")
    const char* bauart = nullptr;         // valve design ("STD")
    const char* rechenstandard = nullptr; // ("DIN IEC")
};

class PositionsfensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        optionen_ = fields::Optionen();
        kategoriemodus_ = fields::Optionen().Kategoriemodus;
        codelisten_ = fields::Codelisten;
        datenModul_ = fields::DatenModul;
        meldungFalscheZahl_ = fields::MeldungFalscheZahl;
        for (std::size_t i = 0; i < kEditorArten.size(); ++i) {
            const editors::EditorFabrik* f = editors::EditorFabrikVon(kEditorArten[i]);
            fabriken_[i] = f ? *f : editors::EditorFabrik();
        }

        NummerierteUmgebung(tmp.filePath(QStringLiteral("settings")));
    }

    void TearDown() override
    {
        // A check leaves the hourglass for the driver that called it.
        platform::restoreCursors();
        if (form) {
            for (editors::TEditorBasis* e : editors::TEditorBasis::OffeneVon(form)) {
                form->Satz().Eingabefehler = false;
                if (!e->Deaktivieren())
                    delete e;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            form->Satz().Gespeichert = true; // no close question
            delete form;
            form = nullptr;
        }
        fields::SetzeAktivePosition(nullptr);

        for (std::size_t i = 0; i < kEditorArten.size(); ++i)
            editors::RegistriereEditor(kEditorArten[i], fabriken_[i]);
        fields::Optionen() = optionen_;
        fields::Optionen().Kategoriemodus = kategoriemodus_;
        fields::Codelisten = codelisten_;
        fields::DatenModul = datenModul_;
        fields::MeldungFalscheZahl = meldungFalscheZahl_;
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
        platform::SetSettingsStoreFolder(QString());
    }

    // A new position window, shown and active, set as `v` says.
    sheets::TForm1& NeuePosition(const Positionsvorgabe& v = {})
    {
        form = new sheets::TForm1;
        form->resize(1000, 640);
        form->show();
        fields::SetzeAktivePosition(&form->Satz());
        if (v.datenbank)
            form->Satz().SetzeDatenbank(QLatin1String(v.datenbank));
        if (v.zustand >= 0)
            Zustand(v.zustand);
        if (v.bauart)
            form->Satz().Ventilbauart = QLatin1String(v.bauart);
        if (v.rechenstandard)
            form->Satz().SetzeRechenstandard(QLatin1String(v.rechenstandard));
        return *form;
    }

    // The state of matter as a position file sets it: no questions, no
    // recalculation; then the medium grid takes the state's rows.
    void Zustand(int zustand)
    {
        form->Satz().Lauf.WirdGeladen = true;
        form->Satz().SetzeZustand(zustand);
        form->Satz().Lauf.WirdGeladen = false;
        form->Satz().CaptionMediumGrid();
    }

    // Opens the sheet of a kind as its grid's button does and makes it the
    // active window, so that leaving a field runs its check. Null when the
    // position offers no such sheet or none is registered.
    editors::TEditorBasis* OeffneBlatt(editors::EditorArt art)
    {
        form->OeffneEditor(art);
        editors::TEditorBasis* s = editors::TEditorBasis::Offen(art);
        if (s) {
            s->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        }
        return s;
    }
    template <class Blatt>
    Blatt* OeffneBlatt(editors::EditorArt art)
    {
        return dynamic_cast<Blatt*>(OeffneBlatt(art));
    }

    // A cell of one of the position's tables, as a data sheet's close
    // leaves it (the window's grid shows it at once).
    void Setze(positions::Tabelle tabelle, int spalte, int zeile, const QString& text)
    {
        form->Satz().Tab(tabelle).SetzeZelle(spalte, zeile, text);
    }
    // The table gets as many rows as `texte` has, column `spalte` these texts.
    void SetzeSpalte(positions::Tabelle tabelle, int spalte, const QStringList& texte)
    {
        positions::Gitter& g = form->Satz().Tab(tabelle);
        g.SetzeZeilen(int(texte.size()));
        for (int r = 0; r < texte.size(); ++r)
            g.SetzeZelle(spalte, r, texte[r]);
    }

    // Results computed and the position saved, as after F2 and a save.
    void ErgebnisseAktuellUndGespeichert()
    {
        form->Satz().MarkValveResultsCurrent();
        form->Satz().setgespeichert(true);
    }

    QTemporaryDir tmp;
    sheets::TForm1* form = nullptr;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};

private:
    static constexpr std::array kEditorArten = {
        editors::EditorArt::Prozess,    editors::EditorArt::Medium,    editors::EditorArt::VentilStd1,
        editors::EditorArt::VentilRoh1, editors::EditorArt::VentilStd2, editors::EditorArt::Rohr,
        editors::EditorArt::Antrieb,    editors::EditorArt::Ergebnis1, editors::EditorArt::Ergebnis2,
        editors::EditorArt::Ergebnis3};

    fields::Laufoptionen optionen_;
    std::array<int, 5> kategoriemodus_{};
    fields::TCodelisten codelisten_;
    fields::TDatenModul* datenModul_ = nullptr;
    QString meldungFalscheZahl_;
    std::array<editors::EditorFabrik, kEditorArten.size()> fabriken_;
};

} // namespace testsupport
