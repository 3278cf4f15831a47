// F2 keeps the noise values of each sized case beside the result grids:
// the values the position file's noise printout holds, W1 to W13 as the
// grids show them, and a save writes them.
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/posformat.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sheets;
using platform::ModalResult;

namespace {

class SchallwerteTest : public testsupport::PositionsfensterTest {
protected:
    // Runs once for the whole suite. It opens the reference database and makes the texts of list
    // kListeBAUFV equal to its identifiers. It then loads the library from TARVIK_BIN_DIR, and a
    // failed load reports the loader's message.
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
    }
    void SetUp() override
    {
        // The suite setup opens the database without checking the result. Each test therefore
        // checks it here, before the base class builds a window.
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
        fields::Optionen().Kategoriemodus[2] = 0; // entered valve factors are kept
        NeuePosition({.datenbank = "Frei"});
    }

    // Writes the value's display text into the cell, then copies the number into the record's own
    // field. Only process-grid rows 1–4 (q, p1, p2, t1) and result-grid-2 rows 2–4 (FaktorFL,
    // FaktorXtKc, FaktorFd) are copied. Any other cell gets text only. For example,
    // Tippe(prodagrid, 1, 3, 5) sets p2[1] = 5.
    void Tippe(editors::TGitter* grid, int spalte, int zeile, double wert)
    {
        SetzeZelle(grid, spalte, zeile, fields::FloatToDisplayText(wert));
        valves::Rechenzellen& z = form->Satz().Zellen();
        if (grid == form->prodagrid && zeile >= 1 && zeile <= 4) {
            // Slot 0 is null so the row number indexes the array directly. The range check above
            // keeps the null slot from being used.
            fields::FallWerte* werte[] = {nullptr, &form->Satz().q, &form->Satz().p1, &form->Satz().p2, &form->Satz().t1};
            (*werte[zeile])[spalte] = wert;
        } else if (grid == form->ergebnis2grid && zeile >= 2 && zeile <= 4) {
            fields::FallWerte* werte[] = {nullptr, nullptr, &z.FaktorFL, &z.FaktorXtKc, &z.FaktorFd};
            (*werte[zeile])[spalte] = wert;
        }
        // Change clears the current valve and actuator results and the saved flag, so the next
        // sizing recomputes from the typed values.
        form->Satz().Change();
    }
    // A globe valve DN 50, Kvs 10, in a DN 50 pipe (inner diameter and wall
    // entered), one case.
    void Position(int medium, const char* name, int zustand, const char* standard, double q, double p1, double p2)
    {
        form->Satz().Mediumname = QLatin1String(name);
        form->Satz().MediumNr = medium;
        form->Satz().SetzeZustand(zustand);
        form->Satz().q_ui = 0;
        form->Satz().SetzeRechenstandard(QLatin1String(standard));
        // The valve-kind combo is refilled after the state and the standard are set. "durchgang"
        // is then chosen and its change handler run as a user's choice would run it.
        form->FillValveKindCombo();
        const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
        ASSERT_GE(i, 0);
        form->ventilbauformcbox->setCurrentIndex(i);
        form->ventilbauformcboxChange();
        Tippe(form->venda1grid, 1, 2, 50);
        Tippe(form->venda1grid, 1, 3, 16);
        editors::SetzeZelle(form->venda1grid, 1, 5, QStringLiteral("lin"));
        Tippe(form->venda1grid, 1, 6, 10);
        Tippe(form->rohrdagrid, 1, 2, 50);
        Tippe(form->rohrdagrid, 1, 3, 50);
        Tippe(form->rohrdagrid, 1, 6, 54.5);
        Tippe(form->rohrdagrid, 1, 7, 2.9);
        Tippe(form->prodagrid, 1, 1, q);
        Tippe(form->prodagrid, 1, 2, p1);
        Tippe(form->prodagrid, 1, 3, p2);
        Tippe(form->prodagrid, 1, 4, 20);
        // Through Tippe's row mapping, row 2 sets FaktorFL = 0.9 and row 3 sets FaktorXtKc = 0.7
        // for case 1.
        Tippe(form->ergebnis2grid, 1, 2, 0.9);
        Tippe(form->ergebnis2grid, 1, 3, 0.7);
    }
    // Finds the name's index in kSchallStamm and returns case 1's noise value at that index. An
    // unknown name records a test failure and returns 0, so the case goes on.
    double Schall(const char* stamm) const
    {
        const auto& s = editors::Dateiwerte(*form).schall[0];
        for (std::size_t k = 0; k < positions::kSchallStamm.size(); ++k)
            if (QLatin1String(stamm) == QLatin1String(positions::kSchallStamm[k]))
                return s[k];
        ADD_FAILURE() << stamm;
        return 0;
    }
    // n counts from 1 and reads case 1, so W(9) reads w[8][0].
    double W(int n) const { return editors::Dateiwerte(*form).w[std::size_t(n - 1)][0]; }
};

TEST_F(SchallwerteTest, F2KeepsTheNoiseValuesAsTheGridsShowThemAndASaveWritesThem)
{
    struct Fall {
        const char* name;
        int medium;
        const char* medname;
        int zustand;
        const char* standard;
        double q, p1, p2;
    };
    // State 0 is liquid and state 2 is gas. Each medium is sized once under each standard.
    const Fall faelle[] = {
        {"water IEC", 0, "Wasser", 0, "DIN IEC", 10, 10, 5},
        {"air IEC", 2, "Luft", 2, "DIN IEC", 500, 6, 4},
        {"water own method", 0, "Wasser", 0, "KORDAN", 10, 10, 5},
        {"air own method", 2, "Luft", 2, "KORDAN", 500, 6, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Values of an earlier sizing of case 2, which is now empty.
        editors::Dateiwerte(*form) = {};
        editors::Dateiwerte(*form).schall[1].fill(7);
        editors::Dateiwerte(*form).lwi[5][1] = 7;
        Position(f.medium, f.medname, f.zustand, f.standard, f.q, f.p1, f.p2);
        form->ventilberechnen();
        // These ASSERTs stop the case if sizing left no current results, since every later check
        // compares against the result grids.
        ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
        ASSERT_FALSE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty());
        const valves::Rechenzellen& z = form->Satz().Zellen();

        // Valve and pipe DN 50: no fittings.
        EXPECT_DOUBLE_EQ(Schall("fp"), 1.0);
        EXPECT_GT(Schall("x"), 0.3);
        EXPECT_EQ(fields::FormatiereZweiDezimal(Schall("x")), editors::Zelle(form->ergebnis2grid, 1, 1));
        EXPECT_GT(Schall("rev"), 1000);
        EXPECT_GT(Schall("fr"), 0);
        // yexp is checked only outside the liquid state.
        if (f.zustand != 0) {
            EXPECT_GT(Schall("yexp"), 0.5);
        }
        // Both spectra are filled and loud in the middle bands.
        EXPECT_GT(editors::Dateiwerte(*form).lwi[5][0], 40);
        EXPECT_GT(editors::Dateiwerte(*form).lwa[5][0], 0);
        EXPECT_NE(Schall("etaa"), 0);

        // Each W row as its result grid shows it.
        const QString pegel = editors::Zelle(form->ergebnis1grid, 1, 3);
        EXPECT_EQ(fields::FormatiereSchallpegel(W(9)), pegel);
        EXPECT_EQ(fields::FormatiereSchallpegel(W(6)), pegel);
        const bool iec = QLatin1String(f.standard) == QLatin1String("DIN IEC");
        // The liquid and gas branches read different rows of result grid 3. For example, W10 is
        // compared with row 1 for liquid under the own method, but with row 0 for gas.
        if (f.zustand == 0) {
            EXPECT_EQ(fields::FormatiereZweiDezimal(W(1)), editors::Zelle(form->ergebnis3grid, 1, 0));
            if (iec) {
                EXPECT_GT(W(3), W(6)); // Lpi inside the pipe above the level outside
                EXPECT_GT(W(7), 0);    // fp,turb
            } else {
                EXPECT_EQ(fields::FormatiereZweiDezimal(W(10)), editors::Zelle(form->ergebnis3grid, 1, 1));
                EXPECT_EQ(fields::FormatiereZweiDezimal(W(11)), editors::Zelle(form->ergebnis3grid, 1, 2));
            }
        } else if (iec) {
            EXPECT_GE(Schall("regimet"), 1);
            EXPECT_GT(Schall("peakf"), 0);
            EXPECT_GT(W(13), 0); // the Mach value is printed
        } else {
            EXPECT_EQ(fields::FormatiereZweiDezimal(W(10)), editors::Zelle(form->ergebnis3grid, 1, 0));
            EXPECT_EQ(fields::FormatiereZweiDezimal(W(11)), editors::Zelle(form->ergebnis3grid, 1, 1));
            EXPECT_GT(Schall("slpi89"), 0);
            // Exact equality: the stored value must be case 1's sound level unchanged, not a
            // rounded copy.
            EXPECT_EQ(Schall("slpa1m89"), z.FallSchallpegel[1]);
        }

        // The save writes them under the noise printout's keys.
        const QString datei = tmp.filePath(QStringLiteral("schall.pos"));
        // An empty return means the save reported no error.
        ASSERT_TRUE(PositionDateiSpeichern(form->Satz(), datei).isEmpty());
        QFile in(datei);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(in.readAll());
        // The file uses CRLF line ends, and fp = 1.0 is written as "1".
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nfp_1=1\r\n"))) << text.toStdString();
        // Finds "\r\n<key>=" at or after the "[sdp_printout]" header and returns the text up to
        // the next '\r'. The start skips 2 characters for CRLF, the key, and 1 for '='. For
        // example, with key x_1 and a match at i, the value starts at i + 6. A key that is not
        // found gives an empty string.
        auto wert = [&text](const QString& key) {
            const qsizetype i =
                text.indexOf(QStringLiteral("\r\n") + key + u'=', text.indexOf(QStringLiteral("[sdp_printout]")));
            if (i < 0)
                return QString();
            const qsizetype von = i + 3 + key.size();
            return text.mid(von, text.indexOf(u'\r', von) - von);
        };
        EXPECT_NEAR(fields::ParseFloatText(wert(QStringLiteral("x_1"))), Schall("x"), 1e-5);
        EXPECT_GT(fields::ParseFloatText(wert(QStringLiteral("lwi1000_1"))), 40);
        EXPECT_GT(fields::ParseFloatText(wert(QStringLiteral("w9_1"))), 0);
        EXPECT_EQ(fields::ParseFloatText(wert(QStringLiteral("fp_2"))), 0); // case 2 not entered
        EXPECT_EQ(fields::ParseFloatText(wert(QStringLiteral("lwi1000_2"))), 0);
        // The next case, and the end of the test, start from a record marked saved.
        form->Satz().setgespeichert(true);
    }
}

} // namespace
