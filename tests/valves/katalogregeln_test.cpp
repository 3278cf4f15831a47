// The rule engine on a fixture type built in place, and on the shipped
// catalog: what the editor is told after each user action, the drop-down
// lists with their marks, and that every shipped option can be chosen.
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "valves/katalog.h"
#include "valves/katalogregeln.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using valves::MarkierteOption;
using valves::TRegelIFS;
using valves::Tifs;

struct Ruf {
    int merkmal, option;
    QStringList texte;
    int code;
    bool operator==(const Ruf&) const = default;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& o, const Ruf& r)
{
    return o << "(" << r.merkmal << ", " << r.option << ", [" << r.texte.join(u',').toStdString() << "], " << r.code
             << ")";
}

// Features (option: rule id):
//   0 Größe      klein G001, mittel G002 (no rule line), groß G003
//   1 Werkstoff  Guss W001, Stahl W002
//   2 Druck      PN16 P001, PN40 P002
//   3 Dichtung   weich D001 (no rule line), hart D002, Balg D003
//   4 Zubehör    Heizmantel H001, Kühlrippen H002
Tifs fixture()
{
    Tifs t;
    t.Typ = QStringLiteral("FIX");
    t.Merkmale = {"Größe", "Werkstoff", "Druck", "Dichtung", "Zubehör"};
    t.Texte = {{"klein", "mittel", "groß"}, {"Guss", "Stahl"}, {"PN16", "PN40"}, {"weich", "hart", "Balg"},
               {"Heizmantel", "Kühlrippen"}};
    t.Codes = {{"1", "2", "3"}, {"G", "S"}, {"16", "40"}, {"W", "H", "B"}, {"0", "1"}};
    t.RegelIds = {{"G001", "G002", "G003"}, {"W001", "W002"}, {"P001", "P002"}, {"D001", "D002", "D003"},
                  {"H001", "H002"}};
    t.Regeln = {"W001 P002 G003", "G003 W001", "P002 W001", "P001 D002", "D002 P001", "G001 W002",
                "W002 G001 G002", "H001 D003", "H002 D003",      "D003 H001 H002"};
    t.Auswahl.assign(5, -1);
    t.Strich.assign(5, 0);
    t.CodeReihenfolge = {0, 1, 2, 3, 4};
    t.PreisMerkmal.assign(6, 0);
    return t;
}

struct Aktion {
    int merkmal;
    const char* text; // nullptr: the user clears the feature
};

TEST(RegelMaschine, ReportsEachUserAction)
{
    const QStringList leer;
    struct Fall {
        const char* name;
        std::vector<Aktion> aktionen;
        std::vector<Ruf> rufe; // of the last action
        std::vector<int> auswahl;
        std::vector<int> wirksam;
    } faelle[] = {
        {"only option left, propagated backwards over passes",
         {{3, "hart"}},
         {{2, 0, {"PN40"}, 0}, {1, 0, {"Stahl"}, 0}, {0, -1, leer, 0}, {3, -999, leer, 9}, {4, -1, leer, 0}},
         {-1, -1, -1, 1, -1},
         {-1, 1, 1, 1, -1}},
        {"clash replaced by the only remaining option",
         {{2, "PN16"}, {3, "hart"}},
         {{2, 0, {"PN40"}, 8}, {1, 0, {"Stahl"}, 0}, {0, -1, leer, 0}, {3, -999, leer, 9}, {4, -1, leer, 0}},
         {-1, -1, -1, 1, -1},
         {-1, 1, 1, 1, -1}},
        {"clash left without selection",
         {{0, "klein"}, {1, "Stahl"}},
         {{0, -1, leer, 8}, {1, -999, leer, 9}, {2, -1, leer, 0}, {3, -1, leer, 0}, {4, -1, leer, 0}},
         {-1, 1, -1, -1, -1},
         {-1, 1, -1, -1, -1}},
        {"no option left",
         {{3, "Balg"}},
         {{4, -1, leer, 7}, {0, -1, leer, 0}, {1, -1, leer, 0}, {2, -1, leer, 0}, {3, -999, leer, 9}},
         {-1, -1, -1, 2, -1},
         {-1, -1, -1, 2, -2}},
        // Stahl's rule names mittel, but mittel has no rule line of its own.
        {"a selection without rule line never clashes",
         {{0, "mittel"}, {1, "Stahl"}},
         {{0, -999, leer, 9}, {1, -999, leer, 9}, {2, -1, leer, 0}, {3, -1, leer, 0}, {4, -1, leer, 0}},
         {1, 1, -1, -1, -1},
         {1, 1, -1, -1, -1}},
        {"clearing recomputes the others",
         {{3, "hart"}, {3, nullptr}},
         {{0, -1, leer, 0}, {1, -1, leer, 0}, {2, -1, leer, 0}, {3, -1, leer, 0}, {4, -1, leer, 0}, {3, -1, leer, 0}},
         {-1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tifs t = fixture();
        std::vector<Ruf> rufe;
        TRegelIFS e(t, [&](int m, int o, const QStringList& texte, int code) { rufe.push_back({m, o, texte, code}); });
        for (const Aktion& a : f.aktionen) {
            rufe.clear();
            if (a.text)
                e.SetzeWert(a.merkmal, QString::fromUtf8(a.text));
            else
                e.MerkmalZuruecksetzen(a.merkmal);
        }
        EXPECT_EQ(rufe, f.rufe);
        EXPECT_EQ(t.Auswahl, f.auswahl) << "the engine writes the entry's own selection";
        EXPECT_EQ(e.Wirksam(), f.wirksam);
    }
}

// A feature's drop-down: the filtered list first, the same feature again
// gives every option with its mark, then filtered again; the feature's own
// selection does not narrow its list, and nothing is reported meanwhile.
TEST(RegelMaschine, DropDownFilteredThenFull)
{
    Tifs t = fixture();
    int rufe = 0;
    TRegelIFS e(t, [&](int, int, const QStringList&, int) { ++rufe; });
    e.SetzeWert(2, QStringLiteral("PN16"));
    e.SetzeWert(3, QStringLiteral("weich"));
    rufe = 0;
    const std::vector<MarkierteOption> voll = {{"weich", 0}, {"hart", 8}, {"Balg", 4}};
    const std::vector<MarkierteOption> gefiltert = {{"weich", 0}};
    QStringList ids;
    std::vector<MarkierteOption> texte;
    EXPECT_EQ(e.ErlaubteOptionen(true, 3, ids, texte), 0);
    EXPECT_EQ(texte, gefiltert);
    EXPECT_EQ(ids, QStringList{"D001"});
    EXPECT_EQ(e.OffenesMerkmal(), 3);
    EXPECT_EQ(e.ErlaubteOptionen(true, 3, ids, texte), -1);
    EXPECT_EQ(texte, voll);
    EXPECT_EQ(e.OffenesMerkmal(), -1);
    EXPECT_EQ(e.ErlaubteOptionen(true, 3, ids, texte), 0);
    EXPECT_EQ(texte, gefiltert);
    // Another feature in between starts the pair again.
    EXPECT_EQ(e.ErlaubteOptionen(true, 1, ids, texte), 0);
    EXPECT_EQ(e.ErlaubteOptionen(true, 3, ids, texte), 0);
    EXPECT_EQ(texte, gefiltert);
    EXPECT_EQ(rufe, 0);
    EXPECT_EQ(t.Auswahl, (std::vector<int>{-1, -1, 0, 0, -1}));
    EXPECT_EQ(e.ErlaubteOptionen(true, -1, ids, texte), -1);
}

// Rule ids that lie inside one another: an option's rule is the first line
// that begins with its id, and a rule names an option wherever its id
// occurs. So "A1" takes the line of "A12", and a rule naming "A12" names
// "A1" too (the shipped catalog's ids are a letter and three digits).
TEST(RegelMaschine, PrefixIdsArePinned)
{
    Tifs t;
    t.Typ = QStringLiteral("PIN");
    t.Merkmale = {"eins", "zwei"};
    t.Texte = {{"A1", "A12"}, {"B1", "B2"}};
    t.Codes = {{"1", "2"}, {"1", "2"}};
    t.RegelIds = {{"A1", "A12"}, {"B1", "B2"}};
    t.Regeln = {"A12 B1", "B2 A12"};
    t.Auswahl.assign(2, -1);
    std::vector<Ruf> rufe;
    TRegelIFS e(t, [&](int m, int o, const QStringList& texte, int code) { rufe.push_back({m, o, texte, code}); });
    e.SetzeWert(0, QStringLiteral("A1"));
    EXPECT_EQ(rufe, (std::vector<Ruf>{{1, 0, {"B1"}, 0}, {0, -999, {}, 9}}));
    QStringList ids;
    std::vector<MarkierteOption> texte;
    e.ErlaubteOptionen(true, 0, ids, texte);
    e.ErlaubteOptionen(true, 0, ids, texte);
    EXPECT_EQ(texte, (std::vector<MarkierteOption>{{"A1", 8}, {"A12", 8}}));
}

// The shipped catalog: every option of every type can be chosen on its own
// without leaving another feature empty or dropping anything.
TEST(RegelMaschine, EveryShippedOptionCanBeChosen)
{
    QFile f(QStringLiteral(TARVIK_BIN_DIR "/db/ac/catalog"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    platform::DatenTabelle katalog = platform::TabelleAusPaket(daten.constData(), daten.size());
    QStringList typen;
    for (katalog.First(); !katalog.Eof(); katalog.Next())
        typen << katalog.FieldValue(QStringLiteral("Typ")).text();
    EXPECT_EQ(typen, (QStringList{"PQJE", "PQJF", "QWA", "QWL", "ZSP"}));
    valves::KatalogUebernehmen(std::move(katalog), QStringLiteral("catalog"));
    platform::ScriptedAnswerer antworten;
    int optionen = 0;
    for (const QString& typ : typen) {
        Tifs leer;
        leer.LadeTyp(typ);
        ASSERT_GT(leer.MerkmalAnzahl(), 1) << typ.toStdString();
        for (int m = 0; m < leer.MerkmalAnzahl(); ++m) {
            for (const QString& text : leer.Texte[size_t(m)]) {
                SCOPED_TRACE((typ + u' ' + text).toStdString());
                Tifs t;
                t.LadeTyp(typ);
                std::vector<Ruf> rufe;
                TRegelIFS e(t, [&](int mm, int o, const QStringList& tx, int code) { rufe.push_back({mm, o, tx, code}); });
                e.SetzeWert(m, text);
                EXPECT_EQ(t.Texte[size_t(m)].value(t.Auswahl[size_t(m)]), text);
                for (const Ruf& r : rufe)
                    EXPECT_TRUE(r.code == 0 || r.code == 9) << r;
                ++optionen;
            }
        }
    }
    EXPECT_GT(optionen, 50);
    EXPECT_EQ(antworten.count(), 0);
    valves::KatalogSchliessen();
}

} // namespace
