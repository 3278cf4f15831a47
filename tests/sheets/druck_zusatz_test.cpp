// The extra sheet recorded on the recording surface with numbered fake
// texts ("B n" for the sheet's group, "L n" for language lines): which rows,
// spectra and A-weighting table each standard and state prints, the value
// columns, and the empty column of a case without results.
#include "editors/dienste.h"
#include "printing/druck.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "positions/posformat.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

using namespace sheets;
using platform::TAufnahmeFlaeche;

namespace {

// Columns with the margins 1.2 / 2.0 cm: X0 = -10.
constexpr int X0 = -10, J = X0 + 210, K = J + 40, M = J + 526, S = J + 742;
// The three value columns, 250 apart: with X0 = -10, J is 200, so cases 1, 2 and 3 stand at x
// 1222, 1472 and 1722.
constexpr std::array<int, 3> kSpalte{J + 1022, J + 1272, J + 1522};

// Each test prints onto a fresh recording surface and finds texts by exact content and position,
// so the fixture swaps every text group for numbered placeholders and fixes the print date and
// margins.
class ZusatzblattTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::BuildUnitTables();
        fields::Textgruppen g;
        // Sheet texts print as "B" and their number, except text 25, which keeps a real standard
        // name.
        g.BlattDruck = [](int n) { return n == 25 ? QStringLiteral("IEC 60534-8-3") : QStringLiteral("B%1").arg(n); };
        g.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
        g.Druck = [](int n) { return QStringLiteral("D%1").arg(n); };
        g.DruckDialog = [](int n) { return QStringLiteral("DD%1").arg(n); };
        g.Info = [](int n) { return QStringLiteral("I%1").arg(n); };
        // SetzeTextgruppen installs these groups for all printing code until TearDown resets them.
        fields::SetzeTextgruppen(g);
        // A fixed date keeps the printed sheet independent of the day the test runs.
        printing::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
        form = new TForm1;
        form->Satz().RandOben = 1.2;
        form->Satz().RandLinks = 2.0;
        // Cases 1 and 3 have results, case 2 none.
        editors::SetzeZelle(form->ergebnis1grid, 1, 0, QStringLiteral("4.47"));
        // Case 2's cell in row 0 stays empty, so the printer treats that case as having no results
        // and leaves its column blank.
        editors::SetzeZelle(form->ergebnis1grid, 3, 0, QStringLiteral("5.1"));
        positions::Dateiwerte& d = editors::Dateiwerte(*form);
        // Every value encodes its indices, so a printed number shows where it came from:
        // schall[c][k] = 100 (c + 1) + k, lwi[b][c] = 40 + 10 c + b, lwa[b][c] = 20 + 10 c + b and
        // w[n][c] = 1000 (c + 1) + n + 1. For example, W1 of case 3 is 3001 and lwi of band 5 in
        // case 1 is 45.
        for (std::size_t c = 0; c < 3; ++c) {
            for (std::size_t k = 0; k < positions::kSchallStaemme; ++k)
                d.schall[c][k] = 100.0 * double(c + 1) + double(k);
            for (std::size_t b = 0; b < positions::kBaender; ++b) {
                d.lwi[b][c] = 40.0 + 10.0 * double(c) + double(b);
                d.lwa[b][c] = 20.0 + 10.0 * double(c) + double(b);
            }
            for (std::size_t n = 0; n < positions::kWWerte; ++n)
                d.w[n][c] = 1000.0 * double(c + 1) + double(n + 1);
        }
        // The flow regime of cases 1 and 3 is overwritten with the small integers 3 and 4, which
        // the gas IEC sheet prints as "3" and "4".
        d.schall[0][positions::kRegimetIndex] = 3;
        d.schall[2][positions::kRegimetIndex] = 4;
        // Case 1's x gets four decimals so that the check sees it cut to two.
        d.schall[0][positions::kXIndex] = 0.4567;
        d.w[12][0] = 0; // W13: case 1 has no Mach value
    }
    void TearDown() override
    {
        form->Satz().Gespeichert = true;
        delete form;
        // Resetting the text groups and the date provider keeps later tests from seeing the
        // placeholders.
        fields::SetzeTextgruppen({});
        printing::SetzeDruckDatum({});
    }

    // Sets the state and the standard, then prints onto an emptied surface, so that entries from
    // an earlier print in the same test cannot be found.
    void Drucken(int zustand, const char* standard)
    {
        form->Satz().Zustand = zustand;
        form->Satz().Rechenstandard = QLatin1String(standard);
        // Text and Werte return pointers into this vector, and they are not valid after the next
        // Drucken.
        blatt = {};
        printing::DruckeZusatzblatt(form->Satz(), blatt);
    }

    // -100000 stands for any column. The first matching text entry is returned, or null when the
    // text was not printed.
    const TAufnahmeFlaeche::Eintrag* Text(const QString& text, int x = -100000) const
    {
        for (const auto& e : blatt.eintraege)
            if (e.art == TAufnahmeFlaeche::Art::Text && e.text == text && (x == -100000 || e.punkte[0].x() == x))
                return &e;
        return nullptr;
    }
    int Anzahl(const QString& text) const
    {
        int n = 0;
        for (const auto& e : blatt.eintraege)
            n += e.art == TAufnahmeFlaeche::Art::Text && e.text == text;
        return n;
    }
    // The value columns of the row whose symbol (or label) stands at x.
    std::optional<std::array<QString, 3>> Werte(const QString& text, int x = M) const
    {
        // A row exists only when its symbol or label stands at x; the default M is J + 526, or
        // 726.
        const auto* e = Text(text, x);
        if (!e)
            return std::nullopt;
        std::array<QString, 3> w;
        // Only a text at exactly (column, row y) counts. A column with nothing printed stays an
        // empty QString, so a blank case column is QString() and nullopt means the row is missing.
        for (const auto& f : blatt.eintraege)
            for (std::size_t c = 0; c < 3; ++c)
                if (f.art == TAufnahmeFlaeche::Art::Text && f.punkte[0] == QPoint(kSpalte[c], e->punkte[0].y()))
                    w[c] = f.text;
        return w;
    }
    static QString Grob(double v) { return fields::FormatiereGrob(v); }

    TForm1* form = nullptr;
    TAufnahmeFlaeche blatt;
    // Any dialog that printing raises is answered with OK; there are no scripted answers.
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
};

TEST_F(ZusatzblattTest, RowsSpectraAndWeightingTablePerStandardAndState)
{
    // da lists texts that must be printed and nicht lists texts that must be absent. band31 and
    // band500 count the rows of the 31.5 Hz and 500 Hz bands over the spectra and the table.
    struct Fall {
        const char* name;
        int zustand;
        const char* standard;
        std::vector<QString> da, nicht;
        int band31, band500; // rows of the 31.5 Hz and 500 Hz bands
        bool zehnBaender;    // A-weighting table from 31.5 Hz
    };
    const QString iec83 = QStringLiteral("B24IEC 60534-8-3"), iec84 = QStringLiteral("B24IEC 60534-8-4");
    const Fall faelle[] = {
        {"gas VDMA 79",
         2,
         "VDMA 79",
         {"B42", "B44", "B46", "B53", "B35", "L1127", "B55", "B51"},
         {"B19B20", iec83, "B21B22B23", "B26", "B83", "B99", "L1124", "B39", "B48", "L1122"},
         0,
         0,
         false},
        {"liquid DIN IEC",
         0,
         "DIN IEC",
         {iec84, "L1122", "L1129", "L1123", "Lpi", "L1130", "L1131", "B98", "fp,turb", "fp,cav", "L821 (L1132)",
          "L821 (L301)", "B26", "L1133", "L1134", "B39"},
         {iec83, "B53", "B48", "B99", "B83", "L1127", "B27B28"},
         2,
         2,
         false},
        {"liquid KORDAN",
         0,
         "KORDAN",
         {"B21B22B23", "B83", "B86", "B80", "B67", "B62", "B65", "B72", "B48", "B26", "B27B28", "B29B30"},
         {"L1133", "B99", "B53", "B68", "B57"},
         2,
         2,
         true},
        {"gas VDMA 89",
         2,
         "VDMA 89",
         {"B19B20", "B83", "B86", "B80", "B68", "B57", "B60", "B72", "B51", "B27B28", "B29B30"},
         {"B48", "B67", "B62", "B99"},
         0,
         2,
         false},
        {"steam DIN IEC",
         1,
         "DIN IEC",
         {iec83, "B83", "B95", "B98", "B100", "B102", "B51", "B53"},
         {iec84, "B26", "L1124", "B86", "B80", "B72"},
         0,
         0,
         false},
    };
    // Each standard and state prints once more onto the emptied surface, with the same fill data.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Drucken(f.zustand, f.standard);
        for (const QString& t : f.da)
            EXPECT_NE(Text(t), nullptr) << t.toStdString();
        for (const QString& t : f.nicht)
            EXPECT_EQ(Text(t), nullptr) << t.toStdString();
        // B104 and B113 count the 31.5 Hz rows and B108 and B112 the 500 Hz rows. For example,
        // "gas VDMA 79" prints none and "liquid DIN IEC" prints two of each.
        EXPECT_EQ(Anzahl(QStringLiteral("B104")), f.band31);
        EXPECT_EQ(Anzahl(QStringLiteral("B108")), f.band500);
        EXPECT_EQ(Anzahl(QStringLiteral("B112")), f.band500);
        EXPECT_EQ(Anzahl(QStringLiteral("B113")), f.band31);

        // The title with its rule, the case captions over the columns.
        const auto* titel = Text(QStringLiteral("B1B2"), J);
        ASSERT_NE(titel, nullptr);
        // The title is bold at height 39. The later checks compare other rows against this: L1133
        // is bold and B26 has height 38.
        EXPECT_TRUE(titel->schrift.Fett);
        EXPECT_EQ(titel->schrift.Hoehe, 39);
        // The captions B14, B15 and B16 stand exactly over the value columns 1222, 1472 and 1722.
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NE(Text(QStringLiteral("B%1").arg(14 + c), kSpalte[c]), nullptr);

        // Flow rows: cases 1 and 3, column 2 empty.
        const auto fp = Werte(QStringLiteral("B42"));
        ASSERT_TRUE(fp);
        // By the fill rule, B42 shows schall[c][0]: 100 for case 1 and 300 for case 3. Case 2
        // shows nothing because it has no results.
        EXPECT_EQ((*fp)[0], Grob(100));
        EXPECT_EQ((*fp)[1], QString());
        EXPECT_EQ((*fp)[2], Grob(300));
        const auto* fpLabel = Text(QStringLiteral("B40B41"), K);
        ASSERT_NE(fpLabel, nullptr);
        EXPECT_NE(Text(QStringLiteral("B36")), nullptr);
        // The unit stands at S = J + 742, or 942.
        EXPECT_EQ(Text(QStringLiteral("B36"))->punkte[0].x(), S);
        // x and W1 with two decimals.
        const auto x = Werte(f.zustand == 0 ? QStringLiteral("B39") : QStringLiteral("B35"));
        ASSERT_TRUE(x);
        // Liquids show x in row B39 and the other states in row B35. Either way, case 1 shows
        // 0.4567 with two decimals.
        EXPECT_EQ((*x)[0], fields::FormatiereZweiDezimal(0.4567));
        // W1 is row L1129 only for a liquid after DIN IEC, otherwise row B55. Case 3's W1 is 1000
        // * 3 + 1 = 3001.
        const auto w1 = Werte(f.zustand == 0 && QLatin1String(f.standard) == QLatin1String("DIN IEC")
                                  ? QStringLiteral("L1129")
                                  : QStringLiteral("B55"));
        ASSERT_TRUE(w1);
        EXPECT_EQ((*w1)[2], fields::FormatiereZweiDezimal(3001));

        // A-weighting table.
        const int x31 = X0 + 495, x500 = f.zehnBaender ? X0 + 1075 : X0 + 540;
        // The 31.5 Hz column, its weight -41.0 and the 16000 Hz band appear only in the ten-band
        // table.
        EXPECT_EQ(Text(QStringLiteral("31.5"), x31) != nullptr, f.zehnBaender);
        EXPECT_EQ(Text(QStringLiteral("-41.0"), x31) != nullptr, f.zehnBaender);
        EXPECT_EQ(Text(QStringLiteral("16000")) != nullptr, f.zehnBaender);
        ASSERT_NE(Text(QStringLiteral("500"), x500), nullptr);
        ASSERT_NE(Text(QStringLiteral("-3.2"), x500), nullptr);
        // y falls down the page, so -50 puts the weight row 50 below the frequency row.
        EXPECT_EQ(Text(QStringLiteral("-3.2"), x500)->punkte[0].y() - Text(QStringLiteral("500"), x500)->punkte[0].y(),
                  -50);
        const auto& letzte = blatt.eintraege;
        bool tabellenlinie = false;
        // The table is bounded by a line of pen width 1 running from K to X0 + 1900, or 1890.
        for (const auto& e : letzte)
            tabellenlinie = tabellenlinie
                            || (e.art == TAufnahmeFlaeche::Art::Linie && e.stiftbreite == 1 && e.punkte[0].x() == K
                                && e.punkte[1].x() == X0 + 1900);
        EXPECT_TRUE(tabellenlinie);
    }
}

TEST_F(ZusatzblattTest, ValuesOfTheStandardsOwnRows)
{
    // A liquid after IEC 60534-8-4: Lpi 80 below the row before it, the
    // bold level row, both spectra band by band.
    Drucken(0, "DIN IEC");
    const auto* w2 = Text(QStringLiteral("L1123"), K);
    const auto* lpi = Text(QStringLiteral("L1124"), K);
    ASSERT_TRUE(w2 && lpi);
    // As on the table, -80 means the Lpi row stands 80 below the W2 row.
    EXPECT_EQ(lpi->punkte[0].y() - w2->punkte[0].y(), -80);
    const auto* pegel = Text(QStringLiteral("B98"), M);
    ASSERT_NE(pegel, nullptr);
    EXPECT_TRUE(pegel->schrift.Fett);
    // 1006 is w[5] of case 1 by the fill rule.
    EXPECT_EQ((*Werte(QStringLiteral("B98")))[0], Grob(1006));
    EXPECT_FALSE(Text(QStringLiteral("fp,turb"))->schrift.Fett);
    // 3008 is w[7] of case 3.
    EXPECT_EQ((*Werte(QStringLiteral("fp,cav")))[2], Grob(3008));
    // Spectrum rows put their band label at J + 532, or 732, not at M.
    const auto* band = Text(QStringLiteral("B109"), J + 532);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ((*Werte(QStringLiteral("B109"), J + 532))[0], Grob(45)); // lwi 1000 Hz, case 1
    EXPECT_EQ(Text(QStringLiteral("L1133"), K)->schrift.Fett, true);

    // Gas after IEC: the regime as an integer, the Mach value only where
    // the case has one (W13).
    Drucken(2, "DIN IEC");
    // The regime is printed as a plain integer, not in the coarse number format.
    const auto regime = Werte(QStringLiteral("B100"));
    ASSERT_TRUE(regime);
    EXPECT_EQ((*regime)[0], QStringLiteral("3"));
    EXPECT_EQ((*regime)[2], QStringLiteral("4"));
    const auto mach = Werte(QStringLiteral("B51"));
    ASSERT_TRUE(mach);
    // Case 1's Mach value was set to 0 in SetUp, so its cell is empty. Case 3 shows 303, which is
    // schall[2][3] by the fill rule.
    EXPECT_EQ((*mach)[0], QString());
    EXPECT_EQ((*mach)[2], Grob(303));
    EXPECT_EQ((*Werte(QStringLiteral("B95")))[0], Grob(112)); // slpa1mdin
    EXPECT_EQ((*Werte(QStringLiteral("B98")))[2], Grob(3009)); // W9

    // The own method: W10 to W12 and the 1989 levels.
    Drucken(0, "KORDAN");
    // By the fill rule, rows B62 and B65 show 1010 and 1011 for case 1, and B72 shows 3012 for
    // case 3.
    EXPECT_EQ((*Werte(QStringLiteral("B62")))[0], Grob(1010));
    EXPECT_EQ((*Werte(QStringLiteral("B65")))[0], Grob(1011));
    EXPECT_EQ((*Werte(QStringLiteral("B72")))[2], Grob(3012));
    EXPECT_EQ((*Werte(QStringLiteral("B83")))[0], Grob(108)); // slpi89
    EXPECT_EQ((*Werte(QStringLiteral("B48")))[0], Grob(103)); // Uvc of a liquid, always
    const auto* lwa16000 = Text(QStringLiteral("B113"), J + 532);
    ASSERT_NE(lwa16000, nullptr);
    EXPECT_EQ(Text(QStringLiteral("B26"), K)->schrift.Hoehe, 38);
}

TEST_F(ZusatzblattTest, NoCaseWithResultsPrintsEmptyColumns)
{
    // With all three result cells cleared, no case counts as having results.
    for (int c = 1; c <= 3; ++c)
        editors::SetzeZelle(form->ergebnis1grid, c, 0, QString());
    Drucken(0, "KORDAN");
    // Every text in the first or third value column must start with "B", so only the captions may
    // stand there.
    for (const auto& e : blatt.eintraege)
        if (e.art == TAufnahmeFlaeche::Art::Text)
            for (int x : {kSpalte[0] + 0, kSpalte[2] + 0})
                if (e.punkte[0].x() == x) {
                    EXPECT_TRUE(e.text.startsWith(u'B')) << e.text.toStdString(); // only the captions
    EXPECT_NE(Text(QStringLiteral("B42")), nullptr);
                }
}

} // namespace
