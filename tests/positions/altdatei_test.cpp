// The line-based legacy position text: the writer's layout and numbers, the
// reader's Pascal line rules on damaged and foreign files, and the round
// trip of the files our writer makes.
#include "positions/altdatei.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fluids/medien/mediennamen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"
#include "support/testdateien.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

using positions::Position;
using positions::Tabelle;

const QString kFixtures = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/");

// Lines of each block with its separator, heading and closing empty line,
// then the tail.
constexpr int kBlockZeilen[] = {7, 10, 19, 19, 10, 30, 18, 25, 21, 27, 18, 15, 13, 7, 7, 6, 105, 2};

// The 0-based line of line `n` (from 1) of block `block` (from 1; 18 is the
// tail).
int zeile(int block, int n)
{
    // Adds up the lengths of the blocks before `block` and then adds the offset of `n`. For
    // example, zeile(2, 5) gives 7 + 5 − 1 = 11. The first 17 entries add up to 357, so the tail's
    // two lines are 357 and 358, and the whole file has 359 lines.
    int anfang = 0;
    for (int b = 1; b < block; ++b)
        anfang += kBlockZeilen[b - 1];
    return anfang + n - 1;
}

QStringList zeilenVon(const QByteArray& bytes)
{
    // The writer ends every line with CRLF, so splitting leaves one empty element after the last
    // CRLF. That element is dropped so the list holds exactly the file's lines, 359 for a full
    // file.
    QStringList z = platform::fromCp1252(bytes).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

QByteArray bytesVon(const QStringList& zeilen)
{
    // This reverses zeilenVon. It joins with CRLF and adds the final CRLF back, so a list read
    // from a CRLF file turns back into the same bytes. The cases that edit a line rely on this, so
    // only the edited line differs.
    return platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The fixture swaps the global text sources and code lists the writer and reader use, and puts
// them back after each test. Tests therefore see fixed, predictable texts and do not depend on the
// program's language files.
class AltDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each text group returns its letter and the number asked for. Expected lines such as
        // "P1", "D1" or "DD19" therefore show which group and which text number the writer used at
        // that place.
        fields::Textgruppen t;
        t.Positionsfenster = [](int n) { return QStringLiteral("P%1").arg(n); };
        t.Flashing = [](int n) { return QStringLiteral("F%1").arg(n); };
        t.Datenblatt = [](int n) { return QStringLiteral("D%1").arg(n); };
        t.Ergebnis = [](int n) { return QStringLiteral("E%1").arg(n); };
        t.DruckDialog = [](int n) { return QStringLiteral("DD%1").arg(n); };
        t.Seiteneinrichtung = [](int n) { return QStringLiteral("S%1").arg(n); };
        t.Grenzwert = [](int n) { return QStringLiteral("G%1").arg(n); };
        fields::SetzeTextgruppen(t);
        fields::SetzeDbTextQuellen(
            [](int n) {
                if (n == 29)
                    return QStringLiteral("&Einstellungen");
                if (n == 1203)
                    return QStringLiteral("Ventilart \"%s\" unbekannt");
                return QString();
            },
            [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("de"); });

        // The program-wide code lists are kept here so TearDown can restore them. Otherwise the
        // replacement below would leak into later tests.
        gespeicherteListen = fields::Codelisten;
        fields::TCodelisten listen;
        listen.Namen = {QString(), QString(), QString(), QStringLiteral("BAUFV")};
        listen.Anzahl.assign(4, 0);
        listen.Anzahl[3] = 11;
        listen.Texte.assign(4, QStringList());
        listen.Kennungen.assign(4, QStringList());
        listen.Protokoll.assign(4, QStringList());
        listen.Texte[3] = {"Durchgangsventil", "Eckventil",  "Dreiwegeventil", "Druckregler",
                           "Mengenregler",     "Regler 3",   "Regler 4",       "Mikroventil",
                           "Drehkegel",        "Klappe",     "Kugelsegment"};
        fields::Codelisten = listen;
        fields::BuildUnitTables();
        fields::Optionen().Quellsprache = QStringLiteral("de");
    }
    // Empty text groups and empty text sources take the place of the lambdas installed in SetUp,
    // so no test's texts outlive it.
    void TearDown() override
    {
        fields::Codelisten = gespeicherteListen;
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
    }

    // Holds the code lists as they were before SetUp, so TearDown can put them back.
    fields::TCodelisten gespeicherteListen;
};

// A liquid position with a little of everything, as a user leaves it
// after sizing: the source of the fixture alt_wasser.pos.
void beispiel(Position& p)
{
    p.Katalog = QStringLiteral("Frei");
    p.Rechenstandard = QStringLiteral("VDMA 89");
    p.Sicherheitsfaktor = 1.2;
    p.PosNr = QStringLiteral("100");
    p.MessNr = QStringLiteral("FIC 4711");
    p.Mediumname = QStringLiteral("Wasser");
    p.Zustand = 0;
    p.ZustandIndex = 0;
    p.VentilartIndex = 1;
    p.q_ui = 0;
    p.p1_ui = 2; // psi(a): stored as 1
    p.p2_ui = 4; // a drop: stored as 2
    p.t1_ui = 0;
    // Rows are cases 1 to 3, and their four entries go into rows 1 to 4 of a column. Row 0 is left
    // alone because it holds the case captions. The third case stays empty.
    const char* prozess[3][4] = {{"100", "10", "4", "80"}, {"60", "10", "3", "150"}, {"", "", "", ""}};
    const char* medium[3][4] = {{"971.8", "0.4736", "221.2", "0.365"}, {"917", "4.76", "221.2", "0.2"},
                                {"", "", "", ""}};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r) {
            p.Tab(Tabelle::Prozess).SetzeZelle(c, r, QLatin1String(prozess[c - 1][r - 1]));
            p.Tab(Tabelle::Medium).SetzeZelle(c, r, QLatin1String(medium[c - 1][r - 1]));
        }
    p.xd2[2] = 0.0612;
    p.dichteAustritt[2] = 6.18;
    // Rows 0 to 10 of column 1 of the first valve table. Travel "30" and seat "60" sit at the last
    // two rows.
    const char* ventil1[] = {"", "", "50", "16", "1.0619", "", "40", "gleichprozentig", "schliessend", "30", "60"};
    for (int r = 0; r <= 10; ++r)
        p.Tab(Tabelle::Ventil1).SetzeZelle(1, r, QLatin1String(ventil1[r]));
    positions::Dateiwerte& w = p.Dateidaten;
    w.series_v = QStringLiteral("3241");
    w.type_v = QStringLiteral("t1");
    w.dn_v = QStringLiteral("50");
    w.pn_v = QStringLiteral("16");
    w.bodymat_v = QStringLiteral("3");
    w.kvs_v = QStringLiteral("40");
    w.charact_v = QStringLiteral("gl");
    w.fdirection_v = QStringLiteral("fto");
    p.KegelArt = QStringLiteral("pb");
    p.Tab(Tabelle::Ventil2).SetzeZelle(1, 0, QStringLiteral("10"));
    w.packing_v = QStringLiteral("ptfe");
    w.reibung = {0.1, 0.05, 0};
    p.Tab(Tabelle::Rohr).SetzeZelle(1, 2, QStringLiteral("50"));
    p.Tab(Tabelle::Rohr).SetzeZelle(1, 5, QStringLiteral("7850"));
    // The pipe wall density is set both as cell text and as the calculation value. The round trip
    // checks that 7850 comes back in RohrRhoWand.
    p.Zellen().RohrRhoWand = 7850;
    w.dn1_v = QStringLiteral("50");
    p.Tab(Tabelle::Antrieb).SetzeZelle(1, 5, QStringLiteral("2800-60"));
    w.membranflaeche = 2800;
    w.benchras = 0.2;
    w.benchrae = 1;
    p.kv_ui = 0;
    p.Tab(Tabelle::Ergebnis1).SetzeZelle(1, 0, QStringLiteral("31.4"));
    // A level written as "<70" is read back as the number 70, as the round trip checks in
    // FallSchallpegel[1].
    p.Tab(Tabelle::Ergebnis1).SetzeZelle(1, 3, QStringLiteral("<70"));
    p.Zellen().KvErf[1] = 31.4;
    p.Zellen().DnErf[1] = 47.25;
    p.Zellen().Stroemungszustand[1] = 4;
    p.Tab(Tabelle::Ergebnis2).SetzeZelle(1, 0, QStringLiteral("1 : 1.5"));
    // The third results table is resized to four rows, so rows 0 to 3 of column 1 can hold "1.5"
    // to "4.5".
    p.Tab(Tabelle::Ergebnis3).SetzeGroesse(4, 4);
    for (int r = 0; r <= 3; ++r)
        p.Tab(Tabelle::Ergebnis3).SetzeZelle(1, r, QString::number(r + 1) + QStringLiteral(".5"));
    // The leading space is part of the text. The DIN IEC reading case checks that it survives.
    p.Tab(Tabelle::Ergebnis5).SetzeZelle(1, 4, QStringLiteral(" -"));
    p.Angebotsnr = QStringLiteral("A-17");
    p.Kunde = QStringLiteral("Stadtwerke Süd");
    p.MaxSchalldruckpegel = 85;
    p.MaxAustrittsgeschwindigkeit = 6;
    w.schall[0][0] = -1.5e-7;
    w.schall[0][5] = 3; // regimet
    w.lwa[9][2] = 123456789.0123456789;
    // After reading the file back, the round trip expects the valve results to be current and the
    // actuator results not to be.
    p.MarkValveResultsCurrent();
}

// What the writer writes where: line by line, the numbers in their 23
// characters, the pressure units in the older numbering, 359 lines.
TEST_F(AltDatei, WriterLayout)
{
    Position p;
    beispiel(p);
    const QStringList z = zeilenVon(positions::AltPositionText(p));
    // 359 is the sum of all entries of kBlockZeilen, tail included.
    ASSERT_EQ(z.size(), 359);
    const struct {
        int block, zeile;
        const char* text;
    } erwartet[] = {
        {1, 1, "__________________"},
        {1, 2, "Einstellungen"},
        {1, 5, " 1.20000000000000E+0000"},
        {1, 7, ""},
        {2, 2, "P1"},
        {2, 5, "-1"},
        {2, 7, "flüssig"},
        {2, 9, "Eckventil"},
        {3, 4, "1"},
        {3, 5, "2"},
        {3, 7, "100"},
        {3, 11, "60"},
        {6, 2, "D1"},
        {6, 21, ""}, // the code only the old program kept
        {6, 28, "pb"},
        {7, 15, " 1.00000000000000E-0001"},
        {10, 21, " 4.72500000000000E+0001"},
        {10, 22, "4"},
        {17, 2, "DD19"},
        {17, 3, "-1.50000000000000E-0007"},
        {17, 8, "3"},
        {17, 103, " 1.23456789012346E+0008"},
        {18, 1, "0"},
        {18, 2, "8421504"},
    };
    // A failing comparison reports block/line, so a shifted layout points to the first block that
    // moved.
    for (const auto& e : erwartet)
        EXPECT_EQ(z[zeile(e.block, e.zeile)], QString::fromUtf8(e.text)) << e.block << "/" << e.zeile;
}

// Block 2 line 5 holds the item the medium combo shows, not the medium's
// number: a medium by its number, a user medium by number and name, a
// typed name or a medium the list lacks -1.
TEST_F(AltDatei, MediumLineHoldsTheComboItem)
{
    // The medium list is global. The Zurueck guard copies the saved list back in its destructor,
    // so the list is restored even when an assertion leaves the test early.
    const medien::MediumListe gespeichert = medien::Mediumliste;
    struct Zurueck {
        const medien::MediumListe& liste;
        ~Zurueck() { medien::Mediumliste = liste; }
    } zurueck{gespeichert};
    medien::MediumListe& liste = medien::Mediumliste;
    liste.Clear();
    liste.sortiert = false;
    for (auto [name, nummer] : std::initializer_list<std::pair<const char*, int>>{
             {"Wasser", 0}, {"Wasserdampf", 1}, {"Luft", 2}, {"Aceton", 400}, {"Methan", 406},
             {"Eigenes A", 20001}, {"Eigenes B", 20001}})
        liste.Add(QString::fromUtf8(name), nummer);
    struct Fall {
        const char* name;
        int nummer;
        const char* zeile;
    };
    // Two items share number 20001. "Eigenes B" gives 6 because the name must match as well, not 5
    // as the first 20001 would. "Eigenes C" with the same number gives -1.
    const Fall faelle[] = {
        {"Wasser", 0, "0"},      {"Methan", 406, "4"},     {"Eigenes B", 20001, "6"},
        {"Eigenes C", 20001, "-1"}, {"Getippt", -1, "-1"}, {"Fehlt", 999, "-1"},
    };
    for (const Fall& f : faelle) {
        Position p;
        beispiel(p);
        p.Mediumname = QString::fromUtf8(f.name);
        p.MediumNr = f.nummer;
        const QStringList z = zeilenVon(positions::AltPositionText(p));
        EXPECT_EQ(z[zeile(2, 5)], QLatin1String(f.zeile)) << f.name;
        EXPECT_EQ(z[zeile(2, 6)], QString::fromUtf8(f.name));
    }
}

TEST(AltZahlText, TwentyThreeCharacters)
{
    // Each number has 23 characters: a space or minus sign, then 15 significant digits as
    // d.dddddddddddddd, then "E", a sign and four exponent digits. Negative zero is written as
    // plain zero.
    const std::pair<double, const char*> faelle[] = {
        {1.2, " 1.20000000000000E+0000"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {-0.5, "-5.00000000000000E-0001"},
        {9.9999999999999999, " 1.00000000000000E+0001"}, // rounds up into the next power
        {1.000000000000005, " 1.00000000000001E+0000"},  // half away from zero at the 15th digit
        {1e300, " 1.00000000000000E+0300"},
        {4.9e-324, " 4.94065645841247E-0324"},
    };
    for (auto [wert, text] : faelle) {
        EXPECT_EQ(positions::AltZahlText(wert), QLatin1String(text)) << wert;
        EXPECT_EQ(positions::AltZahlText(wert).size(), 23);
    }
}

// Our writer's file reads back into the same record and writes again byte
// for byte; the fixture is that file.
TEST_F(AltDatei, RoundTripOfOurFiles)
{
    Position p;
    beispiel(p);
    // The writer's output for the example must equal the stored fixture byte for byte, so any
    // change to the layout or to number formatting shows up here.
    const QByteArray geschrieben = positions::AltPositionText(p);
    EXPECT_EQ(geschrieben, testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_wasser.pos")));

    for (const QString& name : {QStringLiteral("alt_wasser.pos"), QStringLiteral("alt_erdgas_us.pos")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray datei = testsupport::Dateiinhalt(kFixtures + name);
        ASSERT_FALSE(datei.isEmpty());
        // Collects any message the reader would show instead of opening a dialog. The second read
        // below expects none.
        platform::ScriptedAnswerer antworten;
        Position q;
        const positions::AltLadeErgebnis e = positions::AltPositionTextLaden(q, datei, name);
        ASSERT_TRUE(e.geladen) << e.meldung.toStdString();
        EXPECT_FALSE(q.Lauf.WirdGeladen);
        EXPECT_TRUE(q.Gespeichert);
        EXPECT_EQ(positions::AltPositionText(q), datei);
    }

    platform::ScriptedAnswerer antworten;
    Position q;
    // Reading the freshly written bytes again checks that units, indices and texts come back as
    // the values set in beispiel.
    ASSERT_TRUE(positions::AltPositionTextLaden(q, geschrieben, QStringLiteral("x")).geladen);
    EXPECT_EQ(antworten.count(), 0);
    EXPECT_EQ(q.p1_ui, 2);
    EXPECT_EQ(q.p2_ui, 4);
    EXPECT_EQ(q.VentilartIndex, 1);
    EXPECT_EQ(q.Zustand, 0);
    EXPECT_EQ(q.Rechenstandard, u"VDMA 89");
    EXPECT_EQ(q.Dateidaten.series_v, u"3241");
    EXPECT_EQ(q.KegelArt, u"pb");
    EXPECT_EQ(q.Kunde, QStringLiteral("Stadtwerke Süd"));
    for (int t = 0; t < positions::kTabellen; ++t) {
        const positions::Gitter& a = p.Tab(Tabelle(t));
        const positions::Gitter& b = q.Tab(Tabelle(t));
        // Row 0 of the case tables holds the cases' captions.
        const int ab = Tabelle(t) == Tabelle::Prozess || Tabelle(t) == Tabelle::Medium ? 1 : 0;
        // Column 0 is left out of the comparison. Each cell of columns 1 and up must come back as
        // the text that was written.
        for (int c = 1; c < a.Spalten(); ++c)
            for (int r = ab; r < a.Zeilen(); ++r)
                EXPECT_EQ(a.Zelle(c, r), b.Zelle(c, r)) << "table " << t << " cell " << c << "/" << r;
    }
    // p1[2] is taken from the process table, case 2, row 2 ("10"). pv[1] is taken from the medium
    // table, case 1, row 2 ("0.4736").
    EXPECT_DOUBLE_EQ(q.p1[2], 10);
    EXPECT_DOUBLE_EQ(q.pv[1], 0.4736);
    // The "<70" cell gives 70, and the stored result cells make the valve results current.
    EXPECT_DOUBLE_EQ(q.Zellen().FallSchallpegel[1], 70);
    EXPECT_DOUBLE_EQ(q.Zellen().RohrRhoWand, 7850);
    EXPECT_DOUBLE_EQ(q.Dateidaten.reibung[1], 0.05);
    EXPECT_DOUBLE_EQ(q.Dateidaten.schall[0][0], -1.5e-7);
    EXPECT_TRUE(q.VentilErgebnisseAktuell());
    EXPECT_FALSE(q.AntriebErgebnisseAktuell());
}

// How a read ends on damaged, shortened and foreign files: each case a
// change to our writer's file (or a hand-made fixture) and what the record
// holds after it.
TEST_F(AltDatei, ReadingRules)
{
    const QStringList basis = zeilenVon(testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_wasser.pos")));
    ASSERT_EQ(basis.size(), 359);
    // Builds a file that differs from the fixture in exactly one line, addressed by block and line
    // number.
    auto ersetzt = [&basis](int block, int n, const QString& text) {
        QStringList z = basis;
        z[zeile(block, n)] = text;
        return bytesVon(z);
    };
    struct Fall {
        const char* name;
        QByteArray bytes;
        bool geladen;
        std::function<void(const Position&)> pruefe;
    };
    // "1" followed by 69 zeros is 70 characters. Only the first 64 are read, which leaves "1" and
    // 63 zeros, so the case expects 1e63.
    const QString nullen64 = QStringLiteral("1") + QString(69, u'0');
    const Fall faelle[] = {
        {"cut after block 16: missing lines read empty or 0, the tail's 0 marks results current",
         testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_bis_block16.pos")), true,
         [](const Position& p) {
             EXPECT_DOUBLE_EQ(p.MaxAustrittsgeschwindigkeit, 6);
             EXPECT_EQ(p.maxw_ui, 0);
             EXPECT_DOUBLE_EQ(p.Dateidaten.schall[0][0], 0);
             EXPECT_EQ(p.Dateidaten.schall[0][5], 0);
             EXPECT_TRUE(p.VentilErgebnisseAktuell());
             EXPECT_TRUE(p.AntriebErgebnisseAktuell());
         }},
        {"a 50-character text gives its first 40", testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_text50.pos")), true,
         [](const Position& p) {
             EXPECT_EQ(p.PosNr, QStringLiteral("1234567890123456789012345678901234567890"));
             EXPECT_EQ(p.MessNr, u"FIC 4711");
         }},
        // The shift reaches a real where a unit stands (block 4): the read
        // fails, with what was read before it shifted.
        {"a missing unit line: the next line's number is taken and every value shifts",
         testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_ohne_einheit.pos")), false,
         [](const Position& p) {
             // The unit lines are read one line early, so each field holds the value of its
             // neighbour. The read stops where a real number meets a unit line.
             EXPECT_EQ(p.q_ui, 1);
             EXPECT_EQ(p.p1_ui, 4);  // the outlet unit's 2, converted
             EXPECT_EQ(p.p2_ui, 0);  // the temperature unit
             EXPECT_EQ(p.t1_ui, 100); // the first flow
             EXPECT_EQ(p.Tab(Tabelle::Prozess).Zelle(1, 1), u"10");
         }},
        {"an INI file has no number where the safety factor stands",
         testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_ini.pos")), false, nullptr},
        {"a number and a word after it", ersetzt(3, 3, QStringLiteral(" 3 m3/h")), true,
         [](const Position& p) { EXPECT_EQ(p.q_ui, 3); }},
        {"no number where one stands", ersetzt(3, 3, QStringLiteral("x3")), false, nullptr},
        {"no integer where one stands", ersetzt(3, 3, QStringLiteral("3.5")), false, nullptr},
        {"an integer beyond 32 bits", ersetzt(3, 3, QStringLiteral("2147483648")), false, nullptr},
        {"an integer takes 32 characters of its token",
         ersetzt(3, 3, QString(32, u'0') + QStringLiteral("7")), true,
         [](const Position& p) { EXPECT_EQ(p.q_ui, 0); }},
        {"a real takes 64 characters of its token", ersetzt(1, 5, nullen64), true,
         [](const Position& p) { EXPECT_DOUBLE_EQ(p.Sicherheitsfaktor, 1e63); }},
        {"a real with a comma is no number", ersetzt(1, 5, QStringLiteral("1,2")), false, nullptr},
        {"pressure units in the older numbering", ersetzt(4, 4, QStringLiteral("1")), true,
         [](const Position& p) {
             EXPECT_EQ(p.pv_ui, 2);
             EXPECT_EQ(p.p2_ui, 4);
         }},
        {"the third valve code is kept and written back on its line", ersetzt(6, 21, QStringLiteral("BR 3")), true,
         [](const Position& p) {
             EXPECT_EQ(p.Dateidaten.series_v, u"3241");
             EXPECT_EQ(zeilenVon(positions::AltPositionText(p))[zeile(6, 21)], u"BR 3");
         }},
        {"a valve kind in other letter case", ersetzt(2, 9, QStringLiteral("DREIWEGEVENTIL")), true,
         [](const Position& p) { EXPECT_EQ(p.VentilartIndex, 2); }},
        {"Kv from a Cv text is divided back",
         [&] {
             QStringList z = basis;
             z[zeile(10, 3)] = QStringLiteral("1");
             z[zeile(10, 6)] = QStringLiteral("11.560693641618498");
             return bytesVon(z);
         }(),
         true, [](const Position& p) { EXPECT_NEAR(p.Zellen().KvErf[1], 10.0, 1e-12); }},
        {"a liquid under DIN IEC passes over the third results",
         [&] {
             QStringList z = basis;
             z[zeile(1, 4)] = QStringLiteral("DIN IEC");
             return bytesVon(z);
         }(),
         true,
         [](const Position& p) {
             // Under DIN IEC for a liquid, the third results block is skipped, so its cells stay
             // empty. The values checked after it show that the lines that follow are still read
             // at their own places.
             for (int r = 0; r < p.Tab(Tabelle::Ergebnis3).Zeilen(); ++r)
                 EXPECT_EQ(p.Tab(Tabelle::Ergebnis3).Zelle(1, r), QString()) << r;
             EXPECT_EQ(p.Tab(Tabelle::Ergebnis5).Zelle(1, 4), u" -");
             EXPECT_DOUBLE_EQ(p.Dateidaten.antriebErgebnis[9], 0);
             EXPECT_DOUBLE_EQ(p.MaxSchalldruckpegel, 85);
         }},
        {"LF line ends", platform::toCp1252(basis.join(u'\n')), true,
         [](const Position& p) {
             // LF line ends are read like CRLF: the same line values come back, and lwa[9][2]
             // arrives at its 15-digit written value.
             EXPECT_EQ(p.MessNr, u"FIC 4711");
             EXPECT_DOUBLE_EQ(p.Dateidaten.lwa[9][2], 123456789.012346);
             EXPECT_FALSE(p.AntriebErgebnisseAktuell());
         }},
        {"lone CR line ends", platform::toCp1252(basis.join(u'\r')), true,
         [](const Position& p) {
             EXPECT_EQ(p.MessNr, u"FIC 4711");
             EXPECT_DOUBLE_EQ(p.Dateidaten.lwa[9][2], 123456789.012346);
             EXPECT_FALSE(p.AntriebErgebnisseAktuell());
         }},
        {"an empty file", QByteArray(), true, [](const Position& p) { EXPECT_EQ(p.PosNr, QString()); }},
    };
    // Each case gets a new record and a new message collector, so one case's warnings or values
    // cannot reach the next.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer antworten;
        Position p;
        const positions::AltLadeErgebnis e = positions::AltPositionTextLaden(p, f.bytes, QStringLiteral("k.pos"));
        // The loading flag must be cleared even when the read fails.
        EXPECT_FALSE(p.Lauf.WirdGeladen);
        ASSERT_EQ(e.geladen, f.geladen) << e.meldung.toStdString();
        if (!f.geladen) {
            // A failed read reports texts 86 and 87 followed by the file name given to the reader.
            EXPECT_EQ(e.meldung, QStringLiteral("M86 M87 k.pos"));
        }
        if (f.pruefe)
            f.pruefe(p);
    }
}

// The calculation values the reader takes from the cells it read: travel
// and seat, the stem, the actuator's values and results, the valve results
// case by case, and Kc/xT and the noise terms, which the cases share (the
// last case that shows one gives it).
TEST_F(AltDatei, ValuesTakenFromTheCellsRead)
{
    QStringList z = zeilenVon(testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_wasser.pos")));
    ASSERT_EQ(z.size(), 359);
    const struct {
        int block, n;
        const char* text;
    } zellen[] = {
        {6, 17, "30"}, {6, 18, "60"}, // travel, seat
        {7, 4, "12.5"},               // stem diameter
        {9, 9, "6"}, {9, 16, "5.5"},  // maximum supply pressure, supply
        {10, 13, "2.5"}, {10, 14, "<80"}, // case 2: outlet velocity, sound level
        {11, 3, "->0"}, {11, 4, "0.3"}, {11, 5, "0.9"}, {11, 6, "0.7"}, {11, 7, "1"}, // case 1
        {11, 8, "0.45"}, {11, 11, ""}, // case 2: a travel, no Kc
        {11, 16, "0.65"},              // case 3: Kc
        {12, 3, "0.2"}, {12, 8, "1.1"}, {12, 14, "-3"}, // Zy of case 1, term 1 of case 2, delta of case 3
        {13, 3, "100"}, {13, 12, "7"}, // first and last actuator result
    };
    // The fixture's lines are overwritten at the listed cells before the text is read.
    for (const auto& c : zellen)
        z[zeile(c.block, c.n)] = QLatin1String(c.text);
    platform::ScriptedAnswerer antworten;
    Position p;
    ASSERT_TRUE(positions::AltPositionTextLaden(p, bytesVon(z), QStringLiteral("w.pos")).geladen);
    const positions::Rechenzellen& r = p.Zellen();
    const positions::Dateiwerte& w = p.Dateidaten;
    // Kc is shared between cases. Case 2's empty Kc line sets nothing and case 3's 0.65 is read
    // last, so cases 1 and 2 both show 0.65. The "->0" marker gives case 1 a relative travel of 0.
    const struct {
        const char* name;
        double ist, soll;
    } werte[] = {
        {"travel", r.Hub, 30},
        {"seat", r.Sitz, 60},
        {"stem", w.sd, 12.5},
        {"p1max", w.p1max, 6},
        {"supply", w.supply, 5.5},
        {"outlet velocity 2", r.Austrittsgeschw[2], 2.5},
        {"sound level 2", r.FallSchallpegel[2], 80},
        {"travel marker 1", r.HubRel[1], 0},
        {"relative travel 2", r.HubRel[2], 0.45},
        {"x 1", r.FallX[1], 0.3},
        {"FL 1", r.FaktorFL[1], 0.9},
        {"Fd 1", r.FaktorFd[1], 1},
        {"Kc 1", r.FaktorXtKc[1], 0.65},
        {"Kc 2", r.FaktorXtKc[2], 0.65},
        {"Zy 1", r.FaktorZy[1], 0.2},
        {"term 1, case 1", r.SchallTerm1[1], 1.1},
        {"term 2, case 3", r.SchallTerm2[3], 3.5},
        {"delta, case 1", r.SchallDelta[1], -3},
        {"actuator result 0", w.antriebErgebnis[0], 100},
        {"actuator result 9", w.antriebErgebnis[9], 7},
    };
    for (const auto& v : werte)
        EXPECT_DOUBLE_EQ(v.ist, v.soll) << v.name;
}

// A valve-kind text the position does not offer: the first kind, and a
// warning that names the text.
TEST_F(AltDatei, UnknownValveKindWarns)
{
    QStringList z = zeilenVon(testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_wasser.pos")));
    // "Kugelhahn" is not among the 11 valve kinds of list 3. The reader falls back to index 0 and
    // raises one warning built from text 1203 with %s filled in.
    z[zeile(2, 9)] = QStringLiteral("Kugelhahn");
    platform::ScriptedAnswerer antworten;
    Position p;
    ASSERT_TRUE(positions::AltPositionTextLaden(p, bytesVon(z), QStringLiteral("k.pos")).geladen);
    EXPECT_EQ(p.VentilartIndex, 0);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("Ventilart \"Kugelhahn\" unbekannt"));
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Warning);
}

// The air viscosity in a kinematic unit goes from normal to operating
// density for a gas named "Luft"; the medium number the record held before
// (2, air, from another position) decides nothing.
TEST_F(AltDatei, AirViscosityByName)
{
    const QByteArray gas = testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_erdgas_us.pos"));
    QStringList z = zeilenVon(gas);
    z[zeile(1, 6)] = QStringLiteral("SI");
    z[zeile(2, 6)] = QStringLiteral("Luft");
    const struct {
        const char* name;
        QByteArray bytes;
        bool umgerechnet;
    } faelle[] = {
        {"Luft", bytesVon(z), true},
        {"another gas after an air position", [&] {
             QStringList n = z;
             n[zeile(2, 6)] = QStringLiteral("Stickstoff");
             return bytesVon(n);
         }(), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer antworten;
        Position p;
        // A medium number 2 is left over from an earlier position. The second case shows that this
        // number alone does not cause the conversion.
        p.MediumNr = 2;
        ASSERT_TRUE(positions::AltPositionTextLaden(p, f.bytes, QStringLiteral("g.pos")).geladen);
        ASSERT_EQ(p.Zustand, 2);
        if (f.umgerechnet) {
            // 20 bar(a) at 15 °C: the operating density is about 19 times
            // the normal one.
            EXPECT_NEAR(p.ny[1], 14.2 / 19.0, 0.05);
            // The medium cell shows the converted value in the program's display format, not the
            // text read from the file.
            EXPECT_EQ(p.Tab(Tabelle::Medium).Zelle(1, 4), fields::FloatToDisplayText(p.ny[1]));
        } else {
            EXPECT_DOUBLE_EQ(p.ny[1], 14.2);
            EXPECT_EQ(p.Tab(Tabelle::Medium).Zelle(1, 4), u"14.2");
        }
    }
}

// Saving: a pressure unit without a place in the older lists refuses and
// leaves the file; a file that cannot be written leaves the position
// unsaved; a written file is the writer's text and marks the position saved.
TEST_F(AltDatei, SavingRefusesOrReplacesWhole)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("alt.pos"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // "old" marks the earlier file, so the test can tell a refused or failed save apart from a
        // written one.
        f.write("old");
    }
    Position p;
    beispiel(p);
    p.setgespeichert(false);
    // bar(g) has no place in the older unit lists. The save is refused with messages 572 and 578,
    // the file is left alone and the position stays unsaved.
    p.p1_ui = 1; // bar(g)
    positions::AltSpeicherErgebnis e = positions::AltPositionDateiSpeichern(p, pfad);
    EXPECT_TRUE(e.verweigert);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, fields::Meldungen(572, 578));
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), QByteArray("old"));
    EXPECT_FALSE(p.Gespeichert);

    p.p1_ui = 0;
    // The folder does not exist, so the write fails. This is not a refusal: a message is still
    // returned and the position stays unsaved.
    e = positions::AltPositionDateiSpeichern(p, dir.filePath(QStringLiteral("fehlt/alt.pos")));
    EXPECT_FALSE(e.geschrieben);
    EXPECT_FALSE(e.verweigert);
    EXPECT_FALSE(e.meldung.isEmpty());
    EXPECT_FALSE(p.Gespeichert);

    e = positions::AltPositionDateiSpeichern(p, pfad);
    EXPECT_TRUE(e.geschrieben) << e.meldung.toStdString();
    EXPECT_EQ(testsupport::Dateiinhalt(pfad), positions::AltPositionText(p));
    EXPECT_TRUE(p.Gespeichert);
    // After a successful save the folder holds only the target file, with no temporary or backup
    // file left next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.pos")});

    Position q;
    // Loading a path that does not exist is reported through dateiFehlt.
    EXPECT_TRUE(positions::AltPositionDateiLaden(q, dir.filePath(QStringLiteral("neu.pos"))).dateiFehlt);
}

// A file without version keys goes to this reader only when it begins as
// the format's files begin; an empty file, an INI file that lost its
// version keys, stray bytes or a first block alone stay a load error and
// leave the record as it was.
TEST_F(AltDatei, DispatchReadsOnlyWhatBeginsAsALegacyText)
{
    const QByteArray wasser = testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_wasser.pos"));
    ASSERT_FALSE(wasser.isEmpty());
    const QStringList basis = zeilenVon(wasser);
    // The fixed seed 4711 makes the random bytes the same on every run.
    QByteArray zufall(2000, '\0');
    QRandomGenerator zahlen(4711);
    for (char& c : zufall)
        c = char(zahlen.bounded(256));
    struct Fall {
        const char* name;
        QByteArray bytes;
        bool geladen;
        // Only the cases that load give an expected tag number and medium name.
        const char* messNr = nullptr;
        const char* medium = nullptr;
    };
    const Fall faelle[] = {
        {"our writer's liquid file", wasser, true, "FIC 4711", "Wasser"},
        {"our writer's gas file", testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_erdgas_us.pos")), true, "PCV-12", "Erdgas"},
        {"a hand-made file cut after block 16", testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_bis_block16.pos")), true,
         "FIC 4711", "Wasser"},
        {"LF line ends", platform::toCp1252(basis.join(u'\n')), true, "FIC 4711", "Wasser"},
        {"an empty file", QByteArray(), false},
        {"a two-line INI file", "[header]\r\nitem_no=7\r\n", false},
        {"an INI position file without version keys", testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_ini.pos")), false},
        {"random bytes", zufall, false},
        {"the first block alone", bytesVon(basis.mid(0, 7)), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer antworten;
        Position p;
        // A value set before the load shows whether a rejected file left the record untouched.
        p.PosNr = QStringLiteral("vorher");
        const positions::LadeErgebnis e = positions::PositionTextLaden(p, f.bytes, QStringLiteral("t.pos"));
        EXPECT_FALSE(p.Lauf.WirdGeladen);
        EXPECT_FALSE(e.versionOhneLeser);
        ASSERT_EQ(e.geladen, f.geladen) << e.meldung.toStdString();
        if (f.geladen) {
            EXPECT_EQ(p.MessNr, QLatin1String(f.messNr));
            EXPECT_EQ(p.Mediumname, QLatin1String(f.medium));
            // A loaded legacy text sets the record's file version to the format's own version
            // string.
            EXPECT_EQ(p.Dateiversion, QLatin1String(positions::kAltDateiversion));
            EXPECT_TRUE(p.Gespeichert);
            EXPECT_EQ(antworten.count(), 0);
        } else {
            EXPECT_EQ(e.meldung, QStringLiteral("M86 M87 t.pos"));
            EXPECT_EQ(p.PosNr, QStringLiteral("vorher"));
            // On a refused load, the file version stays "3.5", as this test expects of a new
            // Position.
            EXPECT_EQ(p.Dateiversion, QStringLiteral("3.5"));
            EXPECT_EQ(p.Mediumname, QString());
        }
    }

    // A legacy text whose read fails is the same load error.
    Position p;
    // This file passes the check of how it begins, but its read fails on the shifted unit lines.
    // It must produce the same load error as a file the dispatch refuses.
    const positions::LadeErgebnis e = positions::PositionTextLaden(
        p, testsupport::Dateiinhalt(kFixtures + QStringLiteral("alt_ohne_einheit.pos")), QStringLiteral("t.pos"));
    EXPECT_FALSE(e.geladen);
    EXPECT_EQ(e.meldung, QStringLiteral("M86 M87 t.pos"));
    EXPECT_FALSE(p.Lauf.WirdGeladen);
}

} // namespace
