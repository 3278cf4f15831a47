// The specification text file: its exact bytes for the cases that move or
// change lines, and the export after saving a position file.
#include "posdatei_support.h"

#include "positions/spezexport.h"

#include "positions/posformat.h"
#include "positions/spezdatei.h"
#include "support/referenzdatenbank.h"
#include "valves/rechenzellen.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using posdateitest::Fenster;

// Fixture for the specification file tests; the decimal sign, the option that creates the file and
// the list of export hooks are process-wide, so TearDown puts all three back before the base
// fixture tears down.
class Spezdatei : public posdateitest::PosDateiTest {
protected:
    // The reference database is opened once for the whole suite, not per test.
    static void SetUpTestSuite() { testsupport::ReferenzdatenbankOeffnen(); }
    void TearDown() override
    {
        fields::SetDecimalSeparator(u'.');
        fields::Optionen().SpezifikationsdateiErzeugen = false;
        // Restores the hook list copied into hookVorher, since SpezifikationsExportEinrichten in
        // the export test adds to the shared list.
        positions::ExporteNachSpeichern() = hookVorher;
        PosDateiTest::TearDown();
    }

    // A globe valve with an actuator, every unit the first of its list.
    static void fuellen(Fenster& f)
    {
        positions::Dateiwerte& w = editors::Dateiwerte(f);
        f.Satz().PosNr = QStringLiteral("P1");
        f.Satz().MessNr = QStringLiteral("FV-101");
        f.Satz().Mediumname = QStringLiteral("Wasser");
        f.Satz().Gehaeuseform = QStringLiteral("durchgang");
        w.type_v = QStringLiteral("3241");
        w.fdirection_v = QStringLiteral("FTC");
        // These valve grid cells give the lines "DN 50", "PN 16" and "1.0619" at indexes 6 to 8 of
        // kGrundzeilen.
        editors::SetzeZelle(f.venda1grid, 1, 2, QStringLiteral("50"));
        editors::SetzeZelle(f.venda1grid, 0, 3, QStringLiteral("PN"));
        editors::SetzeZelle(f.venda1grid, 1, 3, QStringLiteral("16"));
        editors::SetzeZelle(f.venda1grid, 1, 4, QStringLiteral("1.0619"));
        w.sealing_v = QStringLiteral("weichd.");
        w.balanced_v = QStringLiteral("Graphit");
        w.kvs_v = QStringLiteral("6.3");
        w.noisred_v = QStringLiteral("ohne");
        w.packing_v = QStringLiteral("PTFE-V");
        w.bonnet_v = QStringLiteral("Isoteil");
        w.leakage_v = QStringLiteral("IV");
        w.failsafe_v = QStringLiteral("einfahrend");
        valves::Rechenzellen& z = f.Satz().Zellen();
        // Line 17 takes the highest level: case 2 here.
        z.FallSchallpegel[1] = 70;
        // The 82.4 appears in the file as the integer "82" at index 16.
        z.FallSchallpegel[2] = 82.4;
        z.FallSchallpegel[3] = 75;
        // Line 18 ignores case 2: its temperature cell is empty.
        editors::SetzeZelle(f.prodagrid, 1, 4, QStringLiteral("120"));
        // Only rows 1 and 3 have a temperature cell, so t1[2] = 300 is skipped and the line shows
        // the larger of 120 and 95.
        editors::SetzeZelle(f.prodagrid, 3, 4, QStringLiteral("95"));
        f.Satz().t1[1] = 120;
        f.Satz().t1[2] = 300;
        f.Satz().t1[3] = 95;
        // Written with fixed decimals: 8.46 becomes "8.5", benchras 0.2 becomes "0.20", benchrae 1
        // becomes "1.00", supply 0.005 becomes "0.00500" and Hub 15 becomes "15.00".
        w.t1max = 8.46;
        w.membranflaeche = 355;
        w.benchras = 0.2;
        w.benchrae = 1;
        w.supply = 0.005;
        z.Hub = 15;
        w.p1max = 0;
    }

    // Copied when the fixture is constructed, before the test body can add hooks.
    std::vector<positions::ExportFunktion> hookVorher = positions::ExporteNachSpeichern();
};

// The lines of fuellen(); the cases below change single lines.
const QList<QByteArray> kGrundzeilen = {
    "\"\"", "\"P1\"", "\"FV-101\"", "\"TYP 3241\"", "1", "2", "\"DN 50\"", "\"PN 16\"", "\"1.0619\"",
    "1", "1", "6.3", "\"ohne\"", "\"PTFE-V\"", "0", "1", "82", "120", "8.5", "355", "1",
    "0.20", "1.00", "0.00500", "15.00", "0", "\"Wasser\"", "\"IV\"", "\"6.3/7.3\""};

// Every line, the last included, ends in CRLF; an empty list gives an empty array.
QByteArray alsDatei(const QList<QByteArray>& zeilen)
{
    QByteArray b;
    for (const QByteArray& z : zeilen)
        b += z + "\r\n";
    return b;
}

TEST_F(Spezdatei, BytesPerCase)
{
    struct Fall {
        const char* name;
        std::function<void(Fenster&)> aendern;
        std::function<void(QList<QByteArray>&)> erwartet;
    };
    // Each case changes the window after fuellen() and edits a copy of kGrundzeilen to the bytes
    // it expects.
    const Fall faelle[] = {
        {"globe valve", [](Fenster&) {}, [](QList<QByteArray>&) {}},
        {"rotary kind: no body style and flow direction, Kvs two lines up",
         [](Fenster& f) { f.Satz().Gehaeuseform = QStringLiteral("drehkegel"); },
         [](QList<QByteArray>& z) { z.remove(4, 2); }},
        {"angle valve with an unknown flow direction: body style only",
         [](Fenster& f) {
             f.Satz().Gehaeuseform = QStringLiteral("eck");
             editors::Dateiwerte(f).fdirection_v = QStringLiteral("beide");
         },
         [](QList<QByteArray>& z) {
             // Body style becomes 2; the unknown flow direction drops the line at index 5.
             z[4] = "2";
             z.remove(5);
         }},
        {"inch sign dropped from the nominal size",
         [](Fenster& f) { editors::SetzeZelle(f.venda1grid, 1, 2, QStringLiteral("2\"")); },
         [](QList<QByteArray>& z) { z[6] = "\"DN 2\""; }},
        {"inner quotes keep the quoting",
         [](Fenster& f) { f.Satz().PosNr = QStringLiteral("P\"1\" ä"); },
         [](QList<QByteArray>& z) { z[1] = "\"P'1' \xe4\""; }},
        {"empty Kvs: 0 and 0/0",
         [](Fenster& f) { editors::Dateiwerte(f).kvs_v.clear(); },
         [](QList<QByteArray>& z) {
             // An empty Kvs writes 0 at index 11 and "0/0" in place of "6.3/7.3" at index 28.
             z[11] = "0";
             z[28] = "\"0/0\"";
         }},
        {"unknown sealing and balancing codes: no lines",
         [](Fenster& f) {
             editors::Dateiwerte(f).sealing_v = QStringLiteral("?");
             editors::Dateiwerte(f).balanced_v.clear();
         },
         [](QList<QByteArray>& z) { z.remove(9, 2); }},
        {"the decimal-sign option \",\" leaves the points",
         [](Fenster&) { fields::SetDecimalSeparator(u','); }, [](QList<QByteArray>&) {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frisch();
        // Each case resets the sign to '.' before filling, so the ',' set by the last case does
        // not carry into a later one.
        fields::SetDecimalSeparator(u'.');
        fuellen(*form);
        fall.aendern(*form);
        QList<QByteArray> zeilen = kGrundzeilen;
        fall.erwartet(zeilen);
        // Taken after the change, so in the last case it is ',' and shows that SpezDateiSchreiben
        // leaves the user's sign as it found it.
        const QChar zeichen = fields::DecimalSeparator();
        const QString pfad = tmp.filePath(QStringLiteral("spez"));
        positions::SpezDateiSchreiben(form->Satz(), pfad);
        EXPECT_EQ(lies(pfad), alsDatei(zeilen));
        // The user's decimal sign is back afterwards.
        EXPECT_EQ(fields::DecimalSeparator(), zeichen);
    }
}

TEST_F(Spezdatei, UnitsConvertIntoTheFirstUnitOfEachList)
{
    // Bench range and supply use the pressure-difference list, the maximum
    // inlet pressure the pressure list.
    fuellen(*form);
    form->Satz().benchra_ui = 1;
    form->Satz().supply_ui = 1;
    form->Satz().p1max_ui = 1;
    form->Satz().travel_ui = 1;
    positions::Spezifikation s = positions::SpezifikationsWerte(form->Satz());
    // Converts v from the unit at index von into the table's base unit, then into the unit at
    // index 0.
    auto erwartet = [](const fields::TUnitTable& t, int von, double v) { return t[0].FromBase(t[von].ToBase(v)); };
    EXPECT_DOUBLE_EQ(s.federbereichAnfang, erwartet(fields::UnitTableDp, 1, 0.2));
    EXPECT_DOUBLE_EQ(s.zuluftdruck, erwartet(fields::UnitTableDp, 1, 0.005));
    EXPECT_DOUBLE_EQ(s.hub, erwartet(fields::UnitTableMmInch, 1, 15));
    // Guards against a conversion that changes nothing.
    EXPECT_NE(s.federbereichAnfang, 0.2);
    EXPECT_NE(s.hub, 15.0);
    // Worked by hand: psi into bar (1 bar = 14.5038 psi), inch into mm.
    EXPECT_NEAR(s.federbereichAnfang, 0.0137895, 1e-7);
    EXPECT_NEAR(s.zuluftdruck, 0.000344737, 1e-9);
    EXPECT_NEAR(s.hub, 381.0, 1e-9);
    // In US units index 0 is the first unit of the US list; the file still
    // takes the first unit of the SI list.
    form->Satz().SetzeEinheitensystem(QStringLiteral("US"));
    s = positions::SpezifikationsWerte(form->Satz());
    // After the switch the value is read as the unit at index 10 of the temperature table and
    // still converted into index 0.
    EXPECT_DOUBLE_EQ(s.t1max, erwartet(fields::UnitTableTemperature, 10, 8.46));
    EXPECT_NEAR(s.t1max, -13.07778, 1e-5); // (8.46 - 32) / 1.8 degC
    EXPECT_NE(s.t1max, 8.46);
}

TEST_F(Spezdatei, ExportAfterSavingAPosFileOnly)
{
    // Adds the hook that writes the specification after a save; TearDown restores the previous
    // list.
    positions::SpezifikationsExportEinrichten();
    fields::Optionen().SpezifikationsdateiErzeugen = true;
    fuellen(*form);
    auto speichern = [&](const QString& name) {
        const QString pfad = tmp.filePath(name);
        form->setfilename(pfad);
        return positions::PositionDateiSpeichern(form->Satz(), pfad);
    };
    EXPECT_EQ(speichern(QStringLiteral("a.pos")), QString());
    // The specification is written next to the position file, under its name without the
    // extension: a.pos gives a.
    EXPECT_EQ(lies(tmp.filePath(QStringLiteral("a"))), alsDatei(kGrundzeilen));
    EXPECT_EQ(speichern(QStringLiteral("b.vor")), QString());
    // A .vor file gives no specification file even with the option on.
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("b"))));
    fields::Optionen().SpezifikationsdateiErzeugen = false;
    // With the option off a .pos save writes no specification.
    EXPECT_EQ(speichern(QStringLiteral("c.pos")), QString());
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("c"))));

    // A specification that cannot be written is reported in a box of its
    // own; the position file itself is saved.
    fields::Optionen().SpezifikationsdateiErzeugen = true;
    // A directory named d stands where d.pos's specification would go, so writing it fails.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("d")));
    // Records the message boxes shown while it lives, so the count below covers only the d.pos
    // save.
    platform::ScriptedAnswerer boxen;
    EXPECT_EQ(speichern(QStringLiteral("d.pos")), QString());
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_TRUE(boxen.requests()[0].text.contains(tmp.filePath(QStringLiteral("d"))));
    // In the words of the loaded language ("%s cannot be written: %s").
    EXPECT_TRUE(boxen.requests()[0].text.contains(QStringLiteral("T1313"))) << boxen.requests()[0].text.toStdString();
    EXPECT_EQ(boxen.requests()[0].kind, platform::MsgKind::Error);
    // The failed specification does not undo the position file's save.
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("d.pos"))));
    // The record still counts as saved after the failure.
    EXPECT_TRUE(form->Satz().Gespeichert);
}

} // namespace
