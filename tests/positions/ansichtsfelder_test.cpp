// The project-table view's columns: a stored cell shown and taken back gives
// the stored cell again, a shown text without a stored form is flagged, and
// the side values (medium number, friction value, state follow-ups) land
// where the row keeps them.
#include "positions/ansichtsfelder.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "fluids/medien/mediennamen.h"
#include "platform/dialogs.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"
#include "support/sprachtexte.h"
#include "support/referenzdatenbank.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

using positions::TDummyPos;

// The table's columns in the cases below.
const QStringList kSpalten{
    QStringLiteral("header\\tag_no"),       // 0
    QStringLiteral("header\\state_index"),  // 1
    QStringLiteral("header\\medium"),       // 2
    QStringLiteral("header\\med_index"),    // 3
    QStringLiteral("results_1\\flow_"),     // 4
    QStringLiteral("valve_1\\bodymat"),     // 5
    QStringLiteral("valve_2\\sealing"),     // 6
    QStringLiteral("valve_2\\f2"),          // 7
    QStringLiteral("valve_2\\bonnet"),      // 8
    QStringLiteral("pipe\\rhor_ui"),        // 9
    QStringLiteral("process\\q_ui"),        // 10
    QStringLiteral("medium\\rho_ui"),       // 11
    QStringLiteral("results_1\\kv_v"),      // 12
    QStringLiteral("results_1\\kv_"),       // 13
};

// Fixture for every test below: the suite-wide tables are built once, and each test starts on the
// English lists with no language recorded as loaded and with fresh medium lists. The language
// column's list sources are reset afterwards.
class Ansichtsfelder : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so all cases share the reference database,
    // field properties and unit tables; text() and unit() read the code and unit lists filled here
    // and by Sprache.
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
        fields::BuildUnitTables();
    }

    // Loads a language's lists into the program's code lists; the medium
    // names are a fixture of two.
    void Sprache(const char* datei)
    {
        // The returned language tables are owned by sprache_, and the program lists are filled
        // into listen_; the language-cell test later reloads into the same two objects.
        sprache_ = testsupport::SprachtexteLaden(QLatin1String(datei), &listen_);
        ASSERT_TRUE(sprache_);
        medien::Mediennamen = {QStringLiteral("Propane"), QStringLiteral("Ethane")};
        // Cleared first so that repeated calls, such as one per language file in the cited-texts
        // test, do not pile up entries. Propane is then added with number 400, which the "medium
        // by name number" case expects in its companion column.
        medien::Mediumliste.Clear();
        medien::Mediumliste.Add(QStringLiteral("Propane"), 400);
        medien::AddBasicMedia(medien::Mediumliste);
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        // Reloaded for every test because a test may switch code lists to another language, and
        // later cases compare against the English texts.
        Sprache("Tarv2e1.spr");
        // With no language recorded, a language cell's first code always loads its file; the
        // "once" test relies on this to see both files loaded.
        positions::GeladeneSprache.clear();
    }

    // The loader lambdas capture a test's local list or the fixture by reference, so they are
    // replaced with empty ones before those captures go out of scope.
    void TearDown() override { positions::SetzeSprachlistenQuellen({}, {}); }

    // QList::value gives an empty string for an index past the list's end; the first test asserts
    // against that so a missing entry cannot pass as an empty cell.
    static QString text(int liste, int i) { return fields::Codelisten.Texte.at(std::size_t(liste)).value(i); }
    static QString unit(int liste, int i) { return fields::UnitLists.at(std::size_t(liste)).value(i); }

    positions::ProgrammListen listen_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
};

using Fabrik = std::function<fields::TPosFeld*(TDummyPos&)>;

// Builds a factory for field kind T. The context's field number is set before construction so the
// constructor sees it. The constructor is chosen at compile time: T(&k) when T takes a TPosFeld*
// alone and not (TBasisFeld*, int), otherwise T(&k, feldnummer). Each call returns a new field.
template <class T>
Fabrik art(int feldnummer)
{
    return [feldnummer](TDummyPos& k) -> fields::TPosFeld* {
        k.SetzeFeldnummer(feldnummer);
        if constexpr (std::is_constructible_v<T, fields::TPosFeld*> &&
                      !std::is_constructible_v<T, fields::TBasisFeld*, int>)
            return new T(&k);
        else
            return new T(&k, feldnummer);
    };
}

// One cell of one row: stored -> shown (with its companion), shown -> stored
// gives the row back unchanged.
TEST_F(Ansichtsfelder, StoredTextComesBackThroughTheView)
{
    // One round-trip case. zustand and us set the row's state and unit system, and spalte is the
    // cell under test. begleitspalte is the companion column, or -1 for none; begleitwert is
    // written there only when it is not -1.
    struct Fall {
        const char* name;
        Fabrik fabrik;
        int zustand;
        bool us;
        int spalte;
        int begleitspalte;
        QString gespeichert;
        // A function rather than a value so the expected text is read from the code lists when
        // compared, after this test's language lists are in place.
        std::function<QString()> gezeigt;
        QString begleitwert = {};
    };
    // Stored and shown forms can differ. The identifier "3" of list-by-identifier shows entry 2 of
    // list 15. The protocol text "Isoteil" shows as "EXT". Unknown values ("X-99", "Brine") show
    // as stored, and an unknown medium has companion -1.
    const Fall faelle[] = {
        {"free column", [](TDummyPos& k) { return new TDummyPos(&k); }, 0, false, 0, -1, "FIC-101",
         [] { return QStringLiteral("FIC-101"); }},
        {"list by index", art<positions::TPViewListe>(64), 0, false, 4, -1, "3", [] { return text(24, 3); }},
        {"state liquid", art<positions::TPFeldflgada>(20), 0, false, 1, -1, "0", [] { return text(22, 0); }},
        {"state vapour", art<positions::TPFeldflgada>(20), 1, false, 1, -1, "1", [] { return text(22, 1); }},
        {"state gas", art<positions::TPFeldflgada>(20), 2, true, 1, -1, "2", [] { return text(22, 2); }},
        {"list by identifier", art<positions::TPViewListeIdent>(128), 0, false, 5, -1, "3",
         [] { return text(15, 2); }},
        {"list by identifier, unknown", art<positions::TPViewListeIdent>(128), 0, false, 5, -1, "X-99",
         [] { return QStringLiteral("X-99"); }},
        {"medium by name number", art<positions::TPViewListeIdent>(17), 0, false, 2, 3, "Propane",
         [] { return QStringLiteral("Propane"); }, "400"},
        {"basic medium", art<positions::TPViewListeIdent>(17), 1, false, 2, 3, medien::Mediumliste[0].name,
         [] { return medien::Mediumliste[0].name; }, "0"},
        {"medium the program does not know", art<positions::TPViewListeIdent>(17), 0, false, 2, 3, "Brine",
         [] { return QStringLiteral("Brine"); }, "-1"},
        {"protocol text", art<positions::TPViewListeProt>(144), 0, false, 8, -1, "Isoteil",
         [] { return QStringLiteral("EXT"); }},
        {"friction without value", art<positions::TPViewListeReib>(152), 0, false, 6, -1, "PTFE",
         [] { return text(6, 3); }},
        {"unit, SI row", art<positions::TPViewEinheit>(44), 0, false, 9, -1, "0", [] { return unit(15, 0); }},
        {"unit, US row", art<positions::TPViewEinheit>(44), 0, true, 9, -1, "0", [] { return unit(15, 1); }},
        {"unit kept in order, US row", art<positions::TPViewNoSiAnsi>(44), 0, true, 9, -1, "0",
         [] { return unit(15, 0); }},
        {"unit empty", art<positions::TPViewEinheit>(44), 0, true, 9, -1, "", [] { return QString(); }},
        {"flow of a liquid, SI", art<positions::TPViewZustand>(54), 0, false, 10, -1, "1", [] { return unit(0, 1); }},
        {"flow of a vapour, US", art<positions::TPViewZustand>(54), 1, true, 10, -1, "2", [] { return unit(4, 2); }},
        {"flow of a gas, US", art<positions::TPViewZustand>(54), 2, true, 10, -1, "1", [] { return unit(5, 1); }},
        {"density of a gas, SI", art<positions::TPViewZustand>(31), 2, false, 11, -1, "1", [] { return unit(11, 1); }},
        {"density of a vapour, US", art<positions::TPViewZustand>(31), 1, true, 11, -1, "0", [] { return unit(14, 0); }},
    };
    // Each case builds its own row, keys and context, so one case's writes never reach the next.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList kennungen = kSpalten;
        // The default row: each entry sits in the column of the same index in kSpalten; only the
        // cell under test and its companion are overwritten.
        QStringList zeile{"FIC-101", "1", "Propane", "400", "3", "3", "PTFE", "", "Isoteil", "0", "1", "0", "", ""};
        zeile[f.spalte] = f.gespeichert;
        if (f.begleitspalte >= 0)
            zeile[f.begleitspalte] = f.begleitwert;
        TDummyPos kontext;
        kontext.SetzeZeile(&zeile, &kennungen);
        kontext.SetzeZustand(f.zustand, f.us);
        fields::TPosFeld* feld = f.fabrik(kontext);
        // Snapshot of the whole row, companion included, so the check after the round trip also
        // catches stray writes to other cells.
        const QStringList vorher = zeile;

        // Cleared before showing, so the flag seen afterwards comes only from this show and take.
        kontext.Umwandlung.fehler = false;
        const QString gezeigt = positions::ZelleZeigen(*feld, zeile, f.spalte, f.begleitspalte);
        // Fails when the expected text is empty but the stored one is not, which would mean a
        // missing language entry; "unit empty" has both empty and passes.
        ASSERT_FALSE(f.gezeigt().isEmpty() && !f.gespeichert.isEmpty()) << "language list entry is empty";
        EXPECT_EQ(gezeigt, f.gezeigt());
        positions::ZelleUebernehmen(*feld, gezeigt, zeile, f.spalte, f.begleitspalte);
        EXPECT_EQ(zeile, vorher);
        // Only the unknown identifier "X-99" is flagged. It still comes back unchanged, while
        // "Brine" and the protocol text are not flagged.
        EXPECT_EQ(kontext.Umwandlung.fehler, gezeigt == u"X-99");
        // kSpalten already has valve_2\f2 in column 7, so no field adds a key here, unlike the
        // friction test's two-column table.
        EXPECT_EQ(kennungen, kSpalten) << "no column key added";
    }
}

// Shown texts that have no stored form are flagged; what is stored for them
// depends on the kind.
TEST_F(Ansichtsfelder, ShownTextWithoutStoredFormIsFlagged)
{
    struct Fall {
        const char* name;
        Fabrik fabrik;
        const char* gezeigt;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {"list by index", art<positions::TPViewListe>(64), "nonsense", ""},
        {"list by index, a number beyond the list", art<positions::TPViewListe>(64), "99", ""},
        {"state", art<positions::TPFeldflgada>(20), "plasma", ""},
        {"list by identifier", art<positions::TPViewListeIdent>(128), "nonsense", "nonsense"},
        {"protocol text", art<positions::TPViewListeProt>(144), "Isoteil", "Isoteil"},
        {"friction", art<positions::TPViewListeReib>(152), "zzz (2)", "zzz (2)"},
        {"unit", art<positions::TPViewEinheit>(44), "furlong", ""},
        {"flow unit", art<positions::TPViewZustand>(54), "furlong", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList kennungen = kSpalten;
        // A row of empty cells, one per column, so the fields have cells to read.
        QStringList zeile(kSpalten.size());
        TDummyPos kontext;
        kontext.SetzeZeile(&zeile, &kennungen);
        // State 1 with SI units; the last check proves that a failed state take leaves this 1 in
        // place.
        kontext.SetzeZustand(1, false);
        fields::TPosFeld* feld = f.fabrik(kontext);
        kontext.Umwandlung.fehler = false;
        kontext.Umwandlung.zustandsFolgen = {};
        // Preset to "old" so each case shows that the field overwrote it: with "" for index lists,
        // states and units, or with the shown text itself for identifier, protocol and friction
        // lists.
        QString gespeichert = QStringLiteral("old");
        feld->ViewToSPTText(QString::fromUtf8(f.gezeigt), gespeichert);
        EXPECT_TRUE(kontext.Umwandlung.fehler);
        EXPECT_EQ(gespeichert, QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(kontext.ListenIndex, 1) << "an unknown state keeps the row's state";
        // A failed take sets no follow-up; the first of the five slots stays empty.
        EXPECT_TRUE(kontext.Umwandlung.zustandsFolgen[0].isEmpty());
    }
}

// Taking a state sets the row's state and the five follow-ups of the units
// that depend on it; a later flow column reads the row in that state.
TEST_F(Ansichtsfelder, StateOfMatterSetsFollowUps)
{
    for (int zustand : {0, 1, 2}) {
        SCOPED_TRACE(zustand);
        QStringList kennungen = kSpalten;
        QStringList zeile(kSpalten.size());
        TDummyPos kontext;
        kontext.SetzeZeile(&zeile, &kennungen);
        // The start state always differs from the target: liquid starts from gas (2), vapour and
        // gas start from liquid (0), so each take is a real change.
        kontext.SetzeZustand(zustand == 0 ? 2 : 0, true);
        auto* state = art<positions::TPFeldflgada>(20)(kontext);
        auto* flow = art<positions::TPViewZustand>(54)(kontext);

        positions::ZelleUebernehmen(*state, text(22, zustand), zeile, 1);
        EXPECT_EQ(zeile[1], QString::number(zustand));
        EXPECT_EQ(kontext.ListenIndex, zustand);
        // The third and fourth follow-ups carry "2" for vapour or gas and "0" for a liquid; the
        // other three are always "=0".
        const QString v = zustand > 0 ? QStringLiteral("2") : QStringLiteral("0");
        EXPECT_EQ(kontext.Umwandlung.zustandsFolgen,
                  (std::array<QString, 5>{"process\\q_ui=0", "medium\\rho_ui=0", "limits\\maxw_ui=" + v,
                                          "results_1\\w_ui=" + v, "limits\\maxw=0"}));
        // The flow column then reads the row in the new state with US units: stored "0" in column
        // 10 shows entry 0 of unit list 3 + state, so liquid 3, vapour 4, gas 5.
        EXPECT_EQ(positions::ZelleZeigen(*flow, QStringList{"", "", "", "", "", "", "", "", "", "", "0"}, 10),
                  unit(3 + zustand, 0));
    }
}

// A friction entry with a value in parentheses: the identifier of the last
// entry that begins with the name, the value in the partner column (added
// to the table when it has none), and the name with the value as side
// value.
TEST_F(Ansichtsfelder, FrictionValueGoesToPartnerColumn)
{
    struct Fall {
        const char* name;
        QString gezeigt;
        const char* partner;
        QString zusatz;
    };
    // Entry 3 of list 6; every case takes it back to the identifier "PTFE".
    const QString ptfe = text(6, 3);
    // A decimal comma becomes a point, and a missing closing parenthesis or an extra space is
    // accepted. "(0)" counts as no value, so the partner stays empty and the side value is the
    // bare name. The first two letters of the name alone also reach "PTFE".
    const Fall faelle[] = {
        {"value", ptfe + " (2.5)", "2.5", ptfe + " (2.5)"},
        {"value without closing parenthesis, decimal comma", ptfe + "  (2,5", "2.5", ptfe + " (2.5)"},
        {"prefix of the entry", ptfe.left(2) + " (12)", "12", ptfe.left(2) + " (12)"},
        {"zero is no value", ptfe + " (0)", "", ptfe},
        {"no value", ptfe, "", ptfe},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Only two keys and two cells, so the table has no partner column until the friction field
        // is built.
        QStringList kennungen{QStringLiteral("header\\tag_no"), QStringLiteral("valve_2\\sealing")};
        QStringList zeile{QStringLiteral("A"), QString()};
        TDummyPos kontext;
        kontext.SetzeZeile(&zeile, &kennungen);
        auto* reib = dynamic_cast<positions::TPViewListeReib*>(art<positions::TPViewListeReib>(152)(kontext));
        // Building the field appended valve_2\f2 as a third key and made it the partner column
        // (2).
        ASSERT_EQ(kennungen.size(), 3);
        EXPECT_EQ(kennungen[2], QStringLiteral("valve_2\\f2"));
        EXPECT_EQ(reib->Partnerspalte(), 2);

        kontext.Umwandlung.fehler = false;
        positions::ZelleUebernehmen(*reib, f.gezeigt, zeile, 1);
        EXPECT_FALSE(kontext.Umwandlung.fehler);
        EXPECT_EQ(zeile[1], QStringLiteral("PTFE"));
        // value(2) yields an empty string if the row got no third cell, so the no-value cases
        // compare equal whether or not the cell was added.
        EXPECT_EQ(zeile.value(2), QString::fromUtf8(f.partner));
        EXPECT_EQ(kontext.Umwandlung.zusatzwert, f.zusatz);
        // Shown again, the value follows the name.
        const QString wieder = positions::ZelleZeigen(*reib, zeile, 1);
        // The name is followed by " (value)" only when the partner cell holds one; for "2,5" this
        // gives "… (2.5)".
        EXPECT_EQ(wieder, *f.partner ? ptfe + " (" + f.partner + ")" : ptfe);
    }
}

// An extra-text column shows the row's extra text; taking it back hands the
// text on and stores no value of its own.
TEST_F(Ansichtsfelder, ExtraTextColumn)
{
    QStringList kennungen = kSpalten;
    QStringList zeile(kSpalten.size());
    zeile[12] = QStringLiteral("12.5");
    zeile[13] = QStringLiteral("approx. 12");
    TDummyPos kontext;
    kontext.SetzeZeile(&zeile, &kennungen);
    auto* feld = dynamic_cast<positions::TPFeldVaryExtra*>(art<positions::TPFeldVaryExtra>(66)(kontext));
    // Column 13 holds the extra text, so it is shown in place of column 12's "12.5".
    feld->Zusatzspalte = 13;
    EXPECT_EQ(positions::ZelleZeigen(*feld, zeile, 12, 13), QStringLiteral("approx. 12"));
    // 40 lies past the row's 14 cells, so nothing is shown.
    feld->Zusatzspalte = 40;
    EXPECT_EQ(positions::ZelleZeigen(*feld, zeile, 12, 13), QString());

    // The taken text becomes the side value and is written to column 13, while column 12, the
    // field's own cell, is emptied.
    positions::ZelleUebernehmen(*feld, QStringLiteral("about 13"), zeile, 12, 13);
    EXPECT_EQ(kontext.Umwandlung.zusatzwert, QStringLiteral("about 13"));
    EXPECT_EQ(zeile[13], QStringLiteral("about 13"));
    EXPECT_EQ(zeile[12], QString());
    EXPECT_FALSE(kontext.Umwandlung.fehler);
}

// The language column: a known code loads that language's lists once; the
// stored text is always "yy".
TEST_F(Ansichtsfelder, LanguageColumnLoadsKnownLanguageOnce)
{
    QStringList geladen;
    // The first function lists the program's language codes; the second records each file name it
    // is asked to load instead of loading it.
    positions::SetzeSprachlistenQuellen([] { return QStringList{QStringLiteral("e1"), QStringLiteral("de")}; },
                                        [&geladen](const QString& datei) { geladen << datei; });
    QStringList kennungen = kSpalten;
    QStringList zeile(kSpalten.size());
    TDummyPos kontext;
    kontext.SetzeZeile(&zeile, &kennungen);
    auto* feld = art<positions::TPFeldSprach>(60)(kontext);

    EXPECT_EQ(positions::ZelleZeigen(*feld, QStringList{"de"}, 0), QStringLiteral("de"));
    // The second "de" loads nothing because "de" is already the loaded language; the stored text
    // is "yy" for all three.
    for (const char* code : {"de", "de", "e1"}) {
        QString gespeichert;
        feld->ViewToSPTText(QString::fromUtf8(code), gespeichert);
        EXPECT_EQ(gespeichert, QStringLiteral("yy"));
    }
    EXPECT_FALSE(kontext.Umwandlung.fehler);
    // File names are "TARV2" + code + ".SPR", in load order.
    EXPECT_EQ(geladen, (QStringList{"TARV2de.SPR", "TARV2e1.SPR"}));
    EXPECT_EQ(positions::GeladeneSprache, QStringLiteral("e1"));
}

// Every text and field row the view cites is there in both language files:
// the captions of the view's fields, their code lists (an entry for every
// identifier) and the basic media.
TEST_F(Ansichtsfelder, CitedTextsAndRowsAreNonEmptyInBothLanguages)
{
    // Field numbers whose captions and code lists the view uses.
    const int felder[] = {17, 20, 21, 22, 31, 44, 51, 54, 60, 64, 66, 128, 142, 143, 144, 145, 146, 147, 150, 152};
    for (const char* datei : {"Tarv2e1.spr", "Tarv2de.spr"}) {
        SCOPED_TRACE(datei);
        Sprache(datei);
        for (int n : felder) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, static_cast<int>(fields::FeldPropListe.size()));
            const fields::TFeldProp& p = fields::FeldPropListe[std::size_t(n)];
            EXPECT_FALSE(p.Schluessel.isEmpty());
            // The caption text is used when set, otherwise the name text; either must be
            // non-blank.
            EXPECT_FALSE(sprache_->text(p.Beschriftung != 0 ? p.Beschriftung : p.Namenstext).trimmed().isEmpty());
            const int l = p.Listenbezug;
            // List references outside 1..29 are skipped, and so is the medium list, whose names
            // come from the fixture rather than the language file.
            if (l < 1 || l > 29 || l == fields::kListeMEDIUM)
                continue;
            const QStringList& texte = fields::Codelisten.Texte.at(std::size_t(l));
            const QStringList& kennungen = fields::Codelisten.Kennungen.at(std::size_t(l));
            ASSERT_FALSE(kennungen.isEmpty());
            // A list may hold more texts than identifiers, but never fewer.
            ASSERT_GE(texte.size(), kennungen.size());
            for (int i = 0; i < kennungen.size(); ++i)
                EXPECT_FALSE(texte[i].trimmed().isEmpty() || texte[i] == u"??") << "list " << l << " entry " << i;
        }
        // The basic media's texts, which the overview above names among the cited rows.
        for (int n : {532, 533, 534})
            EXPECT_FALSE(sprache_->text(n).trimmed().isEmpty()) << n;
        // The project window's captions, hints and questions.
        for (int n : {135, 136, 137, 149, 153, 154, 513, 514, 903, 947, 949, 972, 973, 974, 975, 976, 977, 978, 979,
                      980, 981, 982, 983, 984, 985, 986, 987, 988, 989, 990, 991, 992, 993, 994, 995, 1008, 1028, 1029,
                      1030, 1031, 1032, 1203, 1204, 1213, 1214, 1215, 1216, 1217, 1218, 1219})
            EXPECT_FALSE(sprache_->text(n).trimmed().isEmpty()) << n;
        for (int l : {15, 21}) // the unit lists of density and pressure
            EXPECT_FALSE(fields::UnitLists[std::size_t(l)].isEmpty());
    }
}

} // namespace

namespace {

// A code that is not one of the program's languages is flagged and loads
// nothing: a text of the table never becomes a file name.
TEST_F(Ansichtsfelder, LanguageColumnLoadsOnlyListedLanguages)
{
    QStringList geladen;
    positions::SetzeSprachlistenQuellen([] { return QStringList{QStringLiteral("e1"), QStringLiteral("de")}; },
                                        [&geladen](const QString& datei) { geladen << datei; });
    QStringList kennungen = kSpalten;
    QStringList zeile(kSpalten.size());
    TDummyPos kontext;
    kontext.SetzeZeile(&zeile, &kennungen);
    auto* feld = art<positions::TPFeldSprach>(60)(kontext);

    // Path-like texts, an unlisted code, an empty code and an upper-case code; only "DE" matches a
    // listed code.
    for (const char* code : {"/../../etc/x", "..\\x", "fr", "", "DE"}) {
        SCOPED_TRACE(code);
        kontext.Umwandlung.fehler = false;
        QString gespeichert;
        feld->ViewToSPTText(QString::fromUtf8(code), gespeichert);
        EXPECT_EQ(gespeichert, QStringLiteral("yy"));
        // Every code but "DE" is flagged, and each still stores "yy".
        EXPECT_EQ(kontext.Umwandlung.fehler, std::string_view(code) != "DE");
    }
    // "DE" is the listed "de", loaded by the list's spelling.
    EXPECT_EQ(geladen, QStringList{QStringLiteral("TARV2de.SPR")});
    EXPECT_EQ(positions::GeladeneSprache, QStringLiteral("de"));
}

} // namespace

namespace {

// A German row imported into the English program: its language cell loads
// the German lists, so its list cells convert; the program's own texts stay
// English.
TEST_F(Ansichtsfelder, LanguageCellLoadsThatLanguagesLists)
{
    // This loader really loads the named file from the build's spr directory into the fixture's
    // language tables and program lists.
    positions::SetzeSprachlistenQuellen(
        [] { return QStringList{QStringLiteral("e1"), QStringLiteral("de")}; },
        [this](const QString& datei) {
            // A platform::ScriptedAnswerer from platform/dialogs lives only for the load call.
            platform::ScriptedAnswerer keineBoxen;
            positions::SprachlistenLaden(QStringLiteral(TARVIK_BIN_DIR "/spr"), datei, *sprache_, listen_);
        });
    QStringList kennungen = kSpalten;
    QStringList zeile(kSpalten.size());
    TDummyPos kontext;
    kontext.SetzeZeile(&zeile, &kennungen);
    auto* sprache = art<positions::TPFeldSprach>(60)(kontext);
    auto* zustand = art<positions::TPFeldflgada>(20)(kontext);
    // The English vapour text and program text 1, captured before any language cell is taken.
    const QString englisch = text(22, 1);
    const QString programmname = sprache_->text(1);

    QString gespeichert;
    sprache->ViewToSPTText(QStringLiteral("de"), gespeichert);
    // After "de" is taken, list 22 holds the German texts, so the same entry differs from the
    // English one.
    const QString deutsch = text(22, 1);
    EXPECT_NE(deutsch, englisch);
    EXPECT_FALSE(deutsch.isEmpty());
    // The German vapour text converts to the stored state "1" without a flag.
    positions::ZelleUebernehmen(*zustand, deutsch, zeile, 1);
    EXPECT_EQ(zeile[1], QStringLiteral("1"));
    EXPECT_FALSE(kontext.Umwandlung.fehler);
    // Program text 1 is unchanged: loading row lists does not replace the program's own texts.
    EXPECT_EQ(sprache_->text(1), programmname);

    sprache->ViewToSPTText(QStringLiteral("e1"), gespeichert);
    // Taking "e1" loads the English lists again and restores entry 1 of list 22.
    EXPECT_EQ(text(22, 1), englisch);
}

} // namespace
