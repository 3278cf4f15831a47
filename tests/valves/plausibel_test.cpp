// F2 on a case whose process values no sizing can take: the message names
// the case and the cause, instead of the bare "the calculation failed" the
// library's refusal would give; the other cases are sized as before. Water
// at a point outside the range of its formulation gets no medium data. F2
// on a position without process data says so and changes nothing; the
// medium data reach an open medium sheet only when the call asks for it.
#include "auswahl_fixture.h"

#include "fields/zahltexte.h"
#include "valves/dimensionierung.h"
#include "valves/passes.h"

#include "support/rechenumgebung.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalResult;
using positions::Tabelle;
using valves::FallAusgang;

class Plausibel : public testsupport::AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        Codelistentexte(); // the environment loaded the lists again
        // Texts by number, with the case where a text takes one.
        fields::SetzeDbTextQuellen([](int n) { return QString::fromLatin1(n == 1316 ? "T%1 (%s) %s" : "T%1 (%s)").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("en"); });
    }
    void TearDown() override
    {
        testsupport::Rechenumgebung::Schliessen();
        AuswahlTest::TearDown();
    }

    // A water globe valve DN 25, Kvs 10, on its pipe; cases 1 to 3 at
    // 10 m3/h, 10 bar(a) to 5 bar(a), 20 degC with the medium data typed in.
    void Wasserventil()
    {
        pos->Gehaeuseform = QStringLiteral("durchgang");
        pos->Mediumname = QStringLiteral("Wasser");
        pos->MediumNr = 0;
        pos->Zustand = 0;
        pos->Rechenstandard = QStringLiteral("DIN IEC");
        ASSERT_TRUE(valves::ErzeugeVentilObjekt(*pos));
        const char* ventil[] = {"", "", "25", "16", "EN-JL1040", "t:-", "10", "t:glp", "t:FTO", "20", "2"};
        for (int r = 0; r < 11; ++r)
            SetzeZelle(Tabelle::Ventil1, r, QLatin1String(ventil[r]));
        positions::Dateiwerte& w = pos->Dateidaten;
        w.noisred_v = QStringLiteral("-");
        w.charact_v = QStringLiteral("glp");
        w.fdirection_v = QStringLiteral("FTO");
        const char* rohr[] = {"-", "steel", "25", "25", "5100", "7800", "28.5", "2.6"};
        for (int r = 0; r < 8; ++r)
            SetzeZelle(Tabelle::Rohr, r, QLatin1String(rohr[r]));
        for (int c = 1; c <= 3; ++c) {
            Prozess(c, 1, pos->q, 10);
            Prozess(c, 2, pos->p1, 10);
            Prozess(c, 3, pos->p2, 5);
            Prozess(c, 4, pos->t1, 20);
            Medium(c, 1, pos->rho, 998.2);
            Medium(c, 2, pos->pv, 0.0234);
            Medium(c, 3, pos->pc, 220.64);
            Medium(c, 4, pos->ny, 1.0);
        }
    }
    void Prozess(int c, int zeile, fields::FallWerte& werte, double wert)
    {
        positions::SetzeZelle(pos->Tab(Tabelle::Prozess), c, zeile, fields::FloatToDisplayText(wert));
        werte[c] = wert;
    }
    void Medium(int c, int zeile, fields::FallWerte& werte, double wert)
    {
        positions::SetzeZelle(pos->Tab(Tabelle::Medium), c, zeile, fields::FloatToDisplayText(wert));
        werte[c] = wert;
    }
};

TEST_F(Plausibel, AnImplausibleCaseIsNamedWithItsCauseAndTheOthersAreSized)
{
    struct Fall {
        const char* name;
        std::function<void()> fall2; // what case 2 gets instead
        int text;                              // the message naming case 2, 0: sized
        FallAusgang ausgang;
    };
    const Fall faelle[] = {
        {"as typed", [] {}, 0, FallAusgang::Berechnet},
        // A typing error far beyond any plant, named with its row.
        {"Q 1e308", [this] { Prozess(2, 1, pos->q, 1e308); }, 1316, FallAusgang::Unplausibel},
        {"density -1e200", [this] { Medium(2, 1, pos->rho, -1e200); }, 1316, FallAusgang::Unplausibel},
        {"Q 0", [this] { Prozess(2, 1, pos->q, 0); }, 1293, FallAusgang::Unplausibel},
        {"Q -3", [this] { Prozess(2, 1, pos->q, -3); }, 1293, FallAusgang::Unplausibel},
        {"p1 0 bar(a)", [this] { Prozess(2, 2, pos->p1, 0); }, 1294, FallAusgang::Unplausibel},
        {"p2 -5 bar(a)", [this] { Prozess(2, 3, pos->p2, -5); }, 1295, FallAusgang::Unplausibel},
        {"p2 as a drop of 12 bar from 10 bar(a)",
         [this] {
             pos->p2_ui = 4;
             for (int c = 1; c <= 3; ++c)
                 Prozess(c, 3, pos->p2, c == 2 ? 12 : 5);
         },
         1295, FallAusgang::Unplausibel},
        {"p2 above p1", [this] { Prozess(2, 3, pos->p2, 12); }, 1296, FallAusgang::Unplausibel},
        {"t1 -300 degC", [this] { Prozess(2, 4, pos->t1, -300); }, 1297, FallAusgang::Unplausibel},
        // Without medium data of its own the case's data come from the
        // water formulation, which ends at 1000 bar.
        {"water at 99999 bar(a)",
         [this] {
             Prozess(2, 2, pos->p1, 99999);
             for (int r = 1; r <= 4; ++r)
                 positions::SetzeZelle(pos->Tab(Tabelle::Medium), 2, r, QString());
         },
         1298, FallAusgang::Mediumfehler},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Wasserventil();
        pos->CaptionProcessGrid();
        pos->CaptionMediumGrid();
        f.fall2();
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
        QStringList texte;
        for (const platform::MessageRequest& r : antworten.requests())
            texte << r.text;
        const std::string alle = texte.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet) << alle;
        EXPECT_EQ(e.Fall(3), FallAusgang::Berechnet) << alle;
        EXPECT_EQ(e.Fall(2), f.ausgang) << alle;
        EXPECT_GT(pos->Zellen().KvErf[1], 0);
        EXPECT_FALSE(texte.contains(valves::VentilBerechnungFehlertext(2))) << alle;
        if (f.text == 1316) {
            // The row's caption as the summary table shows it.
            const Tabelle t = f.name[0] == 'Q' ? Tabelle::Prozess : Tabelle::Medium;
            const QString zeile = positions::Zelle(pos->Tab(t), 0, 1).simplified();
            ASSERT_FALSE(zeile.isEmpty());
            EXPECT_TRUE(texte.contains(QStringLiteral("T1316 (2) ") + zeile)) << alle;
            EXPECT_EQ(pos->Zellen().KvErf[2], 0);
        } else if (f.text) {
            EXPECT_TRUE(texte.contains(QStringLiteral("T%1 (2)").arg(f.text))) << alle;
            EXPECT_EQ(pos->Zellen().KvErf[2], 0);
        } else {
            EXPECT_GT(pos->Zellen().KvErf[2], 0);
        }
        if (f.ausgang == FallAusgang::Mediumfehler) {
            // Nothing of the formulation is shown for that point.
            for (int r = 1; r <= 4; ++r)
                EXPECT_TRUE(positions::Zelle(pos->Tab(Tabelle::Medium), 2, r).isEmpty()) << r;
            EXPECT_EQ(pos->pv[2], 0);
            EXPECT_FALSE(pos->MediumAusDatenbank[1]);
        }
    }
}

// The limits a message names are given in the position's unit system: a US
// position reads psi(a) and degF, not bar(a) and degC. The pressure checks'
// texts hold their 0 themselves and take the unit alone.
TEST_F(Plausibel, TheLimitsNamedAreInThePositionsUnitSystem)
{
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1 (%s) [%s] [%s] [%s]").arg(n); },
                               [](int n) { return QStringLiteral("M%1 ").arg(n); },
                               [] { return QStringLiteral("en"); });
    struct Fall {
        const char* system;
        std::function<void()> fall2;
        const char* text;
    };
    const auto ohneMediumsdaten = [this] {
        Prozess(2, 2, pos->p1, 99999);
        for (int r = 1; r <= 4; ++r)
            positions::SetzeZelle(pos->Tab(Tabelle::Medium), 2, r, QString());
    };
    const Fall faelle[] = {
        {"SI", [this] { Prozess(2, 2, pos->p1, 0); }, "T1294 (2) [bar(a)] [%s] [%s]"},
        {"US", [this] { Prozess(2, 2, pos->p1, 0); }, "T1294 (2) [psi(a)] [%s] [%s]"},
        {"US", [this] { Prozess(2, 3, pos->p2, -5); }, "T1295 (2) [psi(a)] [%s] [%s]"},
        {"SI", ohneMediumsdaten, "T1298 (2) [1000 bar(a)] [0 \u00b0C] [800 \u00b0C]"},
        {"US", ohneMediumsdaten, "T1298 (2) [14503.8 psi(a)] [32 \u00b0F] [1472 \u00b0F]"},
    };
    for (const Fall& f : faelle) {
        const QString erwartet = QString::fromUtf8(f.text);
        SCOPED_TRACE(erwartet.toStdString());
        NeuePosition();
        Wasserventil();
        pos->SetzeEinheitensystem(QString::fromLatin1(f.system));
        f.fall2();
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        valves::Dimensioniere(*pos);
        QStringList texte;
        for (const platform::MessageRequest& r : antworten.requests())
            texte << r.text;
        EXPECT_TRUE(texte.contains(erwartet)) << texte.join(QStringLiteral(" / ")).toStdString();
    }
}

// F2 on a position without process data: the first case's incompleteness
// message, and the position as it was: saved, its results and their state,
// the sibling's data.
TEST_F(Plausibel, NothingEnteredIsSaidAndChangesNothing)
{
    pos->Mediumname = QStringLiteral("Wasser");
    pos->MediumNr = 0;
    pos->Zustand = 0;
    SetzeZelle(Tabelle::Ergebnis1, 0, QStringLiteral("12.5"));
    pos->Zellen().KvErf[1] = 12.5;
    pos->MarkValveResultsCurrent();
    pos->SchwesterStatus = 1;
    pos->setgespeichert(true);
    platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M77 M78 M79 "));
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(e.meldungen.size(), 1u);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(e.Fall(c), FallAusgang::NichtEingegeben);
    EXPECT_TRUE(pos->Gespeichert);
    EXPECT_EQ(Zelle(Tabelle::Ergebnis1, 0), QStringLiteral("12.5"));
    EXPECT_EQ(pos->Zellen().KvErf[1], 12.5);
    EXPECT_TRUE(pos->VentilErgebnisseAktuell());
    EXPECT_EQ(pos->SchwesterStatus, 1);

    // One case entered: sized, and the position unsaved as after any run.
    Wasserventil();
    for (int c = 2; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r)
            positions::SetzeZelle(pos->Tab(Tabelle::Prozess), c, r, QString());
    platform::ScriptedAnswerer weiter{{}, ModalResult::OK};
    EXPECT_EQ(valves::Dimensioniere(*pos).Fall(1), FallAusgang::Berechnet);
    EXPECT_FALSE(pos->Gespeichert);
}

// The medium data of a case reach an open medium sheet only when the call
// asks for it (the medium command); the medium table takes them either way,
// and so does it the emptied data of water outside its formulation.
TEST_F(Plausibel, MediumDataReachAnOpenSheetOnlyWhenAsked)
{
    struct Blatt : valves::TDimensionierungsAnsicht {
        std::vector<int> faelle;
        void MediumblattAktualisieren(int fall) override { faelle.push_back(fall); }
    };
    struct Fall {
        const char* name;
        bool blatt;
        double p1;
        bool werte;
    };
    const Fall faelle[] = {
        {"asked", true, 10, true},
        {"not asked", false, 10, true},
        {"asked, outside the formulation", true, 99999, false},
        {"not asked, outside the formulation", false, 99999, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Wasserventil();
        for (int r = 1; r <= 4; ++r)
            positions::SetzeZelle(pos->Tab(Tabelle::Medium), 1, r, QString());
        Prozess(1, 2, pos->p1, f.p1);
        Blatt blatt;
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        valves::MediumEigenschaften(*pos, blatt, 1, false, 0, f.blatt);
        EXPECT_EQ(blatt.faelle, f.blatt ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(positions::Zelle(pos->Tab(Tabelle::Medium), 1, 1).isEmpty(), !f.werte);
    }
}

} // namespace
