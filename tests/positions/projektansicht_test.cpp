// The project table view without a grid: the columns it builds over a
// table, edits going back into the table's cells, paste, fill and the sort
// order of its rows.
#include "positions/projektansicht.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "positions/ansichtsfelder.h"
#include "positions/programmlisten.h"
#include "positions/projekttabelle.h"
#include "support/projekttabelle_erzeugen.h"
#include "sprache/sprache_tabellen.h"
#include "support/sprachtexte.h"
#include "support/referenzdatenbank.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using positions::AnsichtsEintrag;
using positions::Auswahl;
using positions::TProjektAnsicht;
using positions::Zelleintrag;

const QString kFixture = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/projekt_vier_zeilen.spt");

class Projektansicht : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
        fields::BuildUnitTables();
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        sprache_ = testsupport::SprachtexteLaden(QStringLiteral("Tarv2e1.spr"), &listen_);
        ASSERT_TRUE(sprache_);
        ASSERT_EQ(tabelle_.LadenAusDatei(kFixture), QString());
        tabelle_.GeheZuZeile(2);
    }

    int spalteVon(const char* key) const { return tabelle_.Kennungen().IndexOf(QString::fromLatin1(key)); }
    QString zelle(int zeile, const char* key) const
    {
        return positions::SptZellenLesen(tabelle_.Zeilen().value(zeile)).value(spalteVon(key));
    }

    positions::ProgrammListen listen_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
    positions::TTabTabelle tabelle_;
};

// A new view shows the eight default columns; keys the table lacks become
// table columns, and two columns on one key are both read-only.
TEST_F(Projektansicht, DefaultColumnsAddMissingKeys)
{
    const int vorher = tabelle_.Kennungen().Count();
    TProjektAnsicht ansicht(tabelle_);
    ansicht.Aufbauen({});
    QStringList schluessel;
    for (int i = 0; i < ansicht.Spaltenzahl(); ++i)
        schluessel << ansicht.Spalte(i).schluessel;
    EXPECT_EQ(schluessel.mid(0, 4), (QStringList{"header\\tag_no", "header\\state_index", "header\\medium",
                                                 "header\\item_no"}));
    EXPECT_TRUE(schluessel.contains("results_1\\kv_ui"));
    EXPECT_TRUE(schluessel.contains("results_1\\kv_3"));
    EXPECT_EQ(spalteVon("header\\tag_no"), 3) << "an existing key keeps its column";
    EXPECT_GT(tabelle_.Kennungen().Count(), vorher);
    EXPECT_GE(spalteVon("header\\med_index"), 0) << "the medium's companion";
    for (int i = 0; i < ansicht.Spaltenzahl(); ++i) {
        EXPECT_EQ(ansicht.Spalte(i).spalte, spalteVon(ansicht.Spalte(i).schluessel.toLatin1().constData()));
        EXPECT_FALSE(ansicht.Spalte(i).nurLesen) << i;
    }
    EXPECT_EQ(ansicht.Zeilenzahl(), 4);
    EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(1)).value(0), "PV-7");

    ansicht.Aufbauen({{21, {}}, {0, "header\\TAG_NO"}, {0, "header\\comment"}});
    ASSERT_EQ(ansicht.Spaltenzahl(), 3);
    EXPECT_TRUE(ansicht.Spalte(0).nurLesen);
    EXPECT_TRUE(ansicht.Spalte(1).nurLesen);
    EXPECT_FALSE(ansicht.Spalte(2).nurLesen);
    EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(3)).value(2), "Stufe 1\tStufe 2");
}

// Edits taken into a row: what they store, which follow-ups they reset and
// whether the row's results are cleared.
TEST_F(Projektansicht, EditedCellsGoIntoTheRow)
{
    TProjektAnsicht ansicht(tabelle_);
    ansicht.Aufbauen({{21, {}}, {20, {}}, {0, "process\\q_1"}, {0, "p_marg\\left"}, {0, "header\\comment"}});
    ASSERT_EQ(ansicht.Spaltenzahl(), 5);
    const QString gas = fields::Codelisten.Texte.at(22).value(2);
    const QString fluessig = fields::Codelisten.Texte.at(22).value(0);
    ASSERT_FALSE(gas.isEmpty());
    struct Fall {
        const char* name;
        int spalte;
        QString text;
        bool direkt;
        QStringList erwartet; // "key=value"
    };
    const Fall faelle[] = {
        {"tag number keeps the results", 0, "FV-102", false, {"header\\tag_no=FV-102", "program\\valve_cal=1"}},
        {"print margin keeps the results", 3, "12", false, {"p_marg\\left=12", "program\\valve_cal=1"}},
        {"a process value clears them", 2, "14", false,
         {"process\\q_1=14", "program\\valve_cal=0", "program\\actuator_cal=0"}},
        {"unless results may be written", 2, "14", true, {"process\\q_1=14", "program\\valve_cal=1"}},
        {"state 0 to 2 resets the dependent units", 1, gas, false,
         {"header\\state_index=2", "process\\q_ui=0", "medium\\rho_ui=0", "limits\\maxw_ui=2", "results_1\\w_ui=2",
          "limits\\maxw=0", "program\\valve_cal=0"}},
        {"the same state resets nothing", 1, fluessig, false, {"header\\state_index=0", "process\\q_ui=7"}},
        {"an unedited row stays", -1, {}, false, {"header\\tag_no=FV-101", "program\\valve_cal=1"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList zellen = positions::SptZellenLesen(
            u"FV-101\tB1\t0\tFV-101\tWasser\t12,5\t7\tx\t1\t0");
        std::vector<bool> bearbeitet(5, false);
        QStringList gezeigt = ansicht.Zeigen(zellen);
        if (f.spalte >= 0) {
            bearbeitet[std::size_t(f.spalte)] = true;
            gezeigt[f.spalte] = f.text;
        }
        positions::VGitterAuslesen(ansicht, zellen, gezeigt, bearbeitet, f.direkt);
        for (const QString& e : f.erwartet) {
            const QString key = e.section(u'=', 0, 0);
            const int i = tabelle_.Kennungen().IndexOf(key);
            ASSERT_GE(i, 0) << key.toStdString();
            EXPECT_EQ(zellen.value(i), e.section(u'=', 1)) << key.toStdString();
        }
    }
}

// Writing a row back: the current row's cells change (the table is marked
// changed), another row's line is rewritten; rows of neither move.
TEST_F(Projektansicht, RowWriteBackGoesToItsLine)
{
    TProjektAnsicht ansicht(tabelle_);
    ansicht.Aufbauen({{21, {}}});
    tabelle_.GeheZuZeile(3);
    const QStringList zeilen = tabelle_.Zeilen();
    ansicht.InsTabelle(2, {"LV-4"}, {true}, false);
    EXPECT_EQ(zelle(4, "header\\tag_no"), "LV-4");
    EXPECT_EQ(zelle(4, "program\\valve_cal"), "") << "a tag edit clears no results";
    EXPECT_EQ(tabelle_.Zeilen()[2], zeilen[2]);
    EXPECT_EQ(tabelle_.Zeilen()[5], zeilen[5]);

    tabelle_.Geaendert = false;
    ansicht.InsTabelle(1, {"PV-8"}, {true}, false);
    EXPECT_TRUE(tabelle_.Geaendert);
    EXPECT_EQ(tabelle_.AktuelleZeile().LeseWert(u"header\\tag_no"), "PV-8");
    tabelle_.GeheZuZeile(2);
    EXPECT_EQ(zelle(3, "header\\tag_no"), "PV-8");
    EXPECT_EQ(zelle(3, "header\\comment"), "Preis 10 \u20ac  ") << "other cells of the row stay";
}

TEST(ProjektansichtPaste, PasteAndFillStayInsideTheSelection)
{
    const std::vector<bool> nurLesen{false, true, false, false};
    struct Fall {
        const char* name;
        QString text;
        Auswahl a;
        std::vector<Zelleintrag> erwartet;
    };
    const Fall faelle[] = {
        {"three lines into two rows", "a\r\nb\r\nc\r\n", {0, 0, 1, 0}, {{0, 0, "a"}, {1, 0, "b"}}},
        {"an empty piece leaves its cell", "a\t\tc", {0, 2, 0, 4}, {{0, 2, "a"}, {0, 4, "c"}}},
        {"a read-only column is skipped", "x\ty\tz", {2, 0, 2, 2}, {{2, 0, "x"}, {2, 2, "z"}}},
        {"no piece beyond the right edge", "x\ty\tz", {0, 2, 0, 3}, {{0, 2, "x"}, {0, 3, "y"}}},
        {"every control character splits", "p\rq", {0, 2, 0, 3}, {{0, 2, "p"}}},
        {"lines split by LF alone", "p\nq", {0, 2, 1, 2}, {{0, 2, "p"}, {1, 2, "q"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(positions::Einfuegen(f.text, f.a, nurLesen), f.erwartet);
    }
    EXPECT_EQ(positions::Auffuellen("v", {3, 0, 4, 1}, nurLesen),
              (std::vector<Zelleintrag>{{3, 0, "v"}, {4, 0, "v"}}));
    const std::vector<QStringList> zeilen{{"a", "b", "c"}, {"d", "e", "f"}};
    EXPECT_EQ(positions::KopierText(zeilen, {"A", "B", "C"}, {0, 1, 1, 2}, false), "b\tc\r\ne\tf");
    EXPECT_EQ(positions::KopierText(zeilen, {"A", "B", "C"}, {0, 0, 1, 2}, true), "A\tB\tC\r\na\tb\tc\r\nd\te\tf");
}

// Sorting by shown texts: the numeric sort orders by value, negative
// numbers included, keeps the old order of ties and puts texts without a
// number last.
TEST(ProjektansichtSort, RowsInOrderOfTheirTexts)
{
    struct Fall {
        const char* name;
        QStringList texte;
        bool numerisch;
        std::vector<int> reihe;
    };
    const Fall faelle[] = {
        {"numbers with units", {"100", "10 bar", "9", "10"}, true, {2, 3, 1, 0}},
        {"negative numbers", {"-5", "3", "-10", "-0,5", "-10"}, true, {2, 4, 0, 3, 1}},
        {"decimals either sign", {"2.5", "2,25", "-2,5e1"}, true, {2, 1, 0}},
        {"texts after numbers, ties stay", {"b", "7", "a", "B", "", "7"}, true, {1, 5, 4, 2, 0, 3}},
        {"text order", {"b", "A", "a", "10", "9"}, false, {3, 4, 1, 2, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(positions::SortierteZeilen(f.texte, f.numerisch), f.reihe);
    }
}

TEST(ProjektansichtEinstellung, LongListIsStoredInPieces)
{
    std::vector<AnsichtsEintrag> e;
    // 400 entries "1234," are 1999 characters, plus one free column "x".
    for (int i = 0; i < 400; ++i)
        e.push_back({1234, QStringLiteral("ignored")});
    e.push_back({0, QStringLiteral("x")});
    const QStringList teile = positions::AnsichtsEinstellung(e);
    ASSERT_EQ(teile.size(), 4);
    EXPECT_EQ(teile[0].size(), 989);
    EXPECT_EQ(teile[1].size(), 989);
    EXPECT_EQ(teile[2].size(), 23);
    EXPECT_TRUE(teile[3].isEmpty());
    EXPECT_TRUE(teile.join(QString()).endsWith(",1234,x"));
    EXPECT_EQ(positions::AnsichtsEinstellung({{0, "a b"}}), (QStringList{"\"a b\"", ""}));
}

} // namespace

// The Kv column's unit shows what the sheets show for the same row: the
// record keeps Kv or Cv as such in either unit system.
TEST_F(Projektansicht, KvUnitColumnShowsTheRowsUnitInEitherSystem)
{
    positions::TTabTabelle t;
    const QString fixtures = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/");
    for (const char* datei : {"wasser_din_iec.pos", "erdgas_us_komma.pos"})
        ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(t, fixtures + QLatin1String(datei), QString::fromLatin1(datei)));
    t.GeheZuZeile(1);
    TProjektAnsicht ansicht(t);
    ansicht.Aufbauen({{66, {}}});
    ASSERT_EQ(ansicht.Spalte(0).schluessel, QStringLiteral("results_1\\kv_ui"));
    EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(0)).at(0), QStringLiteral("Kv")); // SI, kv_ui 0
    EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(1)).at(0), QStringLiteral("Cv")); // US, kv_ui 1

    // Typed back, the unit is stored as the record keeps it.
    QStringList zellen = ansicht.Zellen(1);
    QStringList gezeigt = ansicht.Zeigen(zellen);
    gezeigt[0] = QStringLiteral("Kv");
    std::vector<bool> bearbeitet(std::size_t(ansicht.Spaltenzahl()), false);
    bearbeitet[0] = true;
    positions::VGitterAuslesen(ansicht, zellen, gezeigt, bearbeitet, true);
    EXPECT_EQ(zellen.value(t.Kennungen().IndexOf(u"results_1\\kv_ui")), QStringLiteral("0"));
}

// A field with a unit gets its unit column before its value, also where
// the field table names no unit key: the unit then stands under the key
// followed by "_ui", as the rows store it, and shows each row's own unit.
TEST_F(Projektansicht, EveryUnitFieldBringsItsUnitColumn)
{
    positions::TTabTabelle t;
    const QString fixtures = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/");
    for (const char* datei : {"wasser_din_iec.pos", "erdgas_us_komma.pos"})
        ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(t, fixtures + QLatin1String(datei), QString::fromLatin1(datei)));
    t.GeheZuZeile(1);
    struct Fall {
        int feld;
        const char* einheit;
        const char* wert;
        const char* din; // the unit shown for the SI row (dn_ui, kvs_ui, di_ui 0)
        // and for the US row: dn_ui, kvs_ui 1 keep their choice; di_ui 0 is
        // the first unit of the US order (its di 3,068 is the inch bore of a
        // 3" pipe)
        const char* us;
    };
    const Fall faelle[] = {
        {130, "valve_1\\dn_ui", "valve_1\\dn", "DIN", "ANSI"},
        {133, "valve_1\\kvs_ui", "valve_1\\kvs", "Kvs", "Cv"},
        {40, "pipe\\di_ui", "pipe\\di", "mm", "inch"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        TProjektAnsicht ansicht(t);
        ansicht.Aufbauen({{f.feld, {}}});
        ASSERT_EQ(ansicht.Spaltenzahl(), 2);
        EXPECT_EQ(ansicht.Spalte(0).schluessel, QString::fromLatin1(f.einheit));
        EXPECT_EQ(ansicht.Spalte(1).schluessel, QString::fromLatin1(f.wert));
        EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(0)).value(0), QString::fromLatin1(f.din));
        EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(1)).value(0), QString::fromLatin1(f.us));
    }
}

// What a row shows does not hang on when or where the row was written: a
// number in the program's decimal sign whichever sign its cell holds, the
// body material by the name its sheet shows, the flow state by its code in
// the program's language (the text the row keeps may be stale or of
// another language). The row is the US gas fixture, "38,2" its Kv, the
// body material code 1.0619 (no entry of the list) named "A216 WCB", its
// flow state code 1 kept as "turbulent".
TEST_F(Projektansicht, ShownCellsFollowTheProgramsSignListsAndLanguage)
{
    struct Fall {
        const char* name;
        const char* sprache;
        QChar zeichen;
        const char* key;
        QStringList zellen; // "key=value" over the fixture's row
        QString erwartet;
    };
    const QString werks3 = QStringLiteral("1.0619 / GP240GH");
    const Fall faelle[] = {
        {"a comma number in a point program", "Tarv2e1.spr", u'.', "results_1\\kv_1", {}, "38.2"},
        {"a comma number in a comma program", "Tarv2e1.spr", u',', "results_1\\kv_1", {}, "38,2"},
        {"a point number in a comma program", "Tarv2de.spr", u',', "results_1\\kv_1", {"results_1\\kv_1=38.2"},
         "38,2"},
        {"a text that is no number stays", "Tarv2e1.spr", u'.', "results_1\\kv_1", {"results_1\\kv_1=<1,5"},
         "<1,5"},
        {"a material outside the list by its name", "Tarv2e1.spr", u'.', "valve_1\\bodymat_v", {}, "A216 WCB"},
        {"a material of the list by the list's text", "Tarv2e1.spr", u'.', "valve_1\\bodymat_v",
         {"valve_1\\bodymat_v=3", "valve_1\\bodymat=GP240GH"}, werks3},
        {"a material without a name by its code", "Tarv2e1.spr", u'.', "valve_1\\bodymat_v",
         {"valve_1\\bodymat="}, "1.0619"},
        {"the flow state by its code", "Tarv2e1.spr", u'.', "results_1\\flow_1", {}, "incipient cavitation"},
        {"the flow state in German", "Tarv2de.spr", u',', "results_1\\flow_1", {}, "beginnende Kavitation"},
        {"a German state in English", "Tarv2e1.spr", u'.', "results_1\\flow_1",
         {"results_1\\flow_1=Kavitation", "results_1\\flow_1_v=2"}, "cavitation"},
        {"a gas below choking", "Tarv2e1.spr", u'.', "results_1\\flow_1", {"results_1\\flow_1_v=0"}, "not choked"},
        {"a case without results", "Tarv2e1.spr", u'.', "results_1\\flow_3", {}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sprache_ = testsupport::SprachtexteLaden(QLatin1String(f.sprache), &listen_);
        ASSERT_TRUE(sprache_);
        fields::DecimalSeparatorScope zeichen(f.zeichen);
        positions::TTabTabelle t;
        ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(
            t, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_komma.pos"), "gas"));
        for (const QString& z : f.zellen)
            t.SchreibeWert(z.section(u'=', 0, 0), z.section(u'=', 1));
        t.GeheZuZeile(1);
        TProjektAnsicht ansicht(t);
        ansicht.Aufbauen({{66, {}}, {128, {}}, {64, {}}});
        int spalte = -1;
        for (int i = 0; i < ansicht.Spaltenzahl(); ++i)
            if (ansicht.Spalte(i).schluessel == QLatin1String(f.key))
                spalte = i;
        ASSERT_GE(spalte, 0) << f.key;
        EXPECT_EQ(ansicht.Zeigen(ansicht.Zellen(0)).value(spalte), f.erwartet);
    }

    // A state typed into the flow column takes its code along.
    positions::TTabTabelle t;
    ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(
        t, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_komma.pos"), "gas"));
    TProjektAnsicht ansicht(t);
    ansicht.Aufbauen({{64, {}}});
    QStringList zellen = ansicht.Zellen(0);
    positions::VGitterAuslesen(ansicht, zellen, {QStringLiteral("cavitation")}, {true}, false);
    EXPECT_EQ(zellen.value(t.Kennungen().IndexOf(u"results_1\\flow_1")), QStringLiteral("cavitation"));
    EXPECT_EQ(zellen.value(t.Kennungen().IndexOf(u"results_1\\flow_1_v")), QStringLiteral("2"));
}

// A list column takes only its list's texts: a number typed into the flow
// state or a word into the state of matter leaves the row as it was and is
// named with its column; a text of the list goes in as ever.
TEST_F(Projektansicht, AListColumnRefusesATextItsListLacks)
{
    sprache_ = testsupport::SprachtexteLaden(QLatin1String("Tarv2e1.spr"), &listen_);
    ASSERT_TRUE(sprache_);
    positions::TTabTabelle t;
    ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(
        t, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_komma.pos"), "gas"));
    TProjektAnsicht ansicht(t);
    ansicht.Aufbauen({{64, {}}, {20, {}}});
    ASSERT_EQ(ansicht.Spaltenzahl(), 4); // three cases' flow state, the state of matter
    struct Fall {
        const char* name;
        int spalte;
        QString text;
        bool genommen;
    };
    const QString fluessig = fields::Codelisten.Texte.at(22).value(0);
    const Fall faelle[] = {
        {"a number as a flow state", 0, QStringLiteral("3.4e38"), false},
        {"a word as a flow state", 2, QStringLiteral("somewhat choked"), false},
        {"a word as the state of matter", 3, QStringLiteral("plasma"), false},
        {"a flow state of the list", 0, QStringLiteral("cavitation"), true},
        {"a state of matter of the list", 3, fluessig, true},
        {"an emptied flow state", 1, QString(), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList zellen = ansicht.Zellen(0);
        const QStringList vorher = zellen;
        QStringList gezeigt = ansicht.Zeigen(zellen);
        ASSERT_NE(gezeigt[f.spalte], f.text);
        gezeigt[f.spalte] = f.text;
        std::vector<bool> bearbeitet(4, false);
        bearbeitet[std::size_t(f.spalte)] = true;
        const QStringList abgelehnt = positions::VGitterAuslesen(ansicht, zellen, gezeigt, bearbeitet, false);
        if (f.genommen) {
            EXPECT_TRUE(abgelehnt.isEmpty()) << abgelehnt.join(u'|').toStdString();
            EXPECT_NE(zellen, vorher);
        } else {
            EXPECT_EQ(abgelehnt, QStringList{ansicht.Spalte(f.spalte).ueberschrift + QStringLiteral(": ") + f.text});
            EXPECT_EQ(zellen, vorher);
        }
    }
}
