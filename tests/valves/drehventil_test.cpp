// The rotary valves on a position without a window: their columns and
// lists against the code lists, the field reactions, the defaults after the
// selection, the calculation codes, the actuator switch and their position
// files.

#include "valves/drehventil.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include "support/fixture_textgruppen.h"
#include "support/kennungen_als_texte.h"
#include "support/referenzdatenbank.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "positions/posdatei.h"
#include "support/testdateien.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace valves {
namespace {

using fields::TPosFeld;

// A position with a view that notes what its valve shows and hides.
class Drehposition : public TVentilPosition, private TPositionsAnsicht {
public:
    // Registers the position as its own view, so the valve's calls to show or hide window parts
    // and to leave the actuator pages land in the two members below instead of a window; the
    // private base keeps that interface out of the tests' reach.
    Drehposition() { AnsichtAnmelden(*this); }

    // Holds the last state per window part: a second call for the same part overwrites the first,
    // so the actuator test compares the final picture as a whole map.
    std::map<Fensterteil, bool> teile;
    // Counts the calls to VerlasseAntriebsseiten; the actuator test sets it to 0 first and then
    // expects exactly one call.
    int verlassen = 0;

private:
    // Only the latest state of each part is kept.
    void ZeigeTeil(Fensterteil teil, bool an) override { teile[teil] = an; }
    void VerlasseAntriebsseiten() override { ++verlassen; }
};

// The first line where two files differ, for the failure message.
std::string ersteAbweichung(const QByteArray& a, const QByteArray& b)
{
    // Splitting on '\n' alone leaves a '\r' at the end of each CRLF line, so it shows inside the
    // brackets of the message.
    const auto x = a.split('\n'), y = b.split('\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return "line " + std::to_string(i + 1) + ": expected [" + x.value(i).toStdString() + "] got [" +
                   y.value(i).toStdString() + "]";
    // Empty only when every line matches, which means the two arrays are equal.
    return {};
}

// The user's own value: proposals leave it.
void eigen(TPosFeld* f)
{
    // A field flagged Geschuetzt counts as the user's own; the cases below set or leave this flag
    // to see whether the selection or a reaction may override the field.
    f->Feldflags |= fields::feldflag::Geschuetzt;
}

// Picks a list entry by index and sets Text to a single blank alongside it. ASSERT_NE in a void
// helper returns from this helper only, so on a null field the calling test goes on and fails
// later at the same field.
void setzeListe(TPosFeld* f, int index, bool eigenerWert = true)
{
    ASSERT_NE(f, nullptr);
    // The index into the field's Indexliste order, not into the code list itself.
    f->ListenIndex = index;
    f->Text = QStringLiteral(" ");
    // With eigenerWert false the field stays open to proposals.
    if (eigenerWert)
        eigen(f);
}

// Writes the value and its display text from FeldZahlText together, so the two never disagree, and
// marks the number as the user's own.
void setzeZahl(TPosFeld* f, double wert)
{
    ASSERT_NE(f, nullptr);
    f->Wert = wert;
    f->Text = fields::FeldZahlText(wert);
    eigen(f);
}

// The fixture shares one private copy of the database across the suite; each test gets the
// identifier texts, the fixture text groups and the language "de", and gets a fresh answerer and
// temporary folder.
class Drehventile : public ::testing::Test {
protected:
    // Runs once for the suite. The built reference database, field properties and unit tables are
    // loaded first; the copy opened afterwards takes the database's place.
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        // The display texts come from the language file; here the
        // identifiers stand for them.
        kennungen_ = new testsupport::KennungenAlsTexte;
        fields::FeldPropLaden();
        fields::BuildUnitTables();

        // A copy of the built database whose Kvs rows are the tests' own.
        kopie_ = new QTemporaryDir;
        const QString pfad = kopie_->filePath(QStringLiteral("db1.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"), pfad));
        // Owner read and write, so the DELETE and INSERT below can change the copy.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Drops the handle to the built database before the copy is opened in its place.
        fields::Referenzdatenbank.reset();
        {
            // An answerer with no scripted answers, alive only around the open call, takes any box
            // the open raises.
            platform::ScriptedAnswerer keineBoxen;
            fields::DatenbankOeffnen(pfad);
        }
        ASSERT_TRUE(fields::Referenzdatenbank);
        // KVS_HUB keeps a single row, for PQJC; its 160 and 150 are the Kvs and DN met by the
        // reverse type search case of the key test.
        for (const char* sql : {"DELETE FROM KVS_HUB", "INSERT INTO KVS_HUB VALUES (\"PQJC\", 160, 150, 90)"})
            fields::Referenzdatenbank->Execute(QString::fromLatin1(sql), platform::DAOEmptyParam);
    }
    static void TearDownTestSuite()
    {
        // Dropped before the temporary folder that holds the file is deleted.
        fields::Referenzdatenbank.reset(); // the next suite opens the built one
        delete kennungen_;
        delete kopie_;
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        // Texts show their number: "T<n>", and "M<n>" with a trailing blank; the language source
        // always gives "de".
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("de"); });
        fields::SetzeTextgruppen(testsupport::FixtureTextgruppen());
        // std::exchange keeps the previous language, which TearDown puts back.
        spracheVorher_ = std::exchange(fields::Optionen().Sprache, QStringLiteral("de"));
    }
    // Leaves text sources, text groups and the language as they were, for the suites that run
    // after this one.
    void TearDown() override
    {
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        fields::Optionen().Sprache = spracheVorher_;
    }
    // The language before this test, set by SetUp.
    QString spracheVorher_;

    // A new position of the design, its valve built as the design combo
    // builds it.
    std::unique_ptr<Drehposition> position(int bauform)
    {
        // Each call builds an independent position, so the cases share no field state.
        auto p = std::make_unique<Drehposition>();
        p->Katalog = QStringLiteral("Frei");
        p->ZustandIndex = 0;
        p->Zustand = 0;
        // The design is found by its code in the offered list: VentilartIndex becomes that code's
        // position. The loop does not stop, so a code listed twice takes its later position; a
        // code not offered leaves the index as constructed.
        const std::vector<int> codes = positions::AngeboteneVentilartCodes();
        for (std::size_t k = 0; k < codes.size(); ++k)
            if (codes[k] == bauform)
                p->VentilartIndex = int(k);
        // Builds the valve object from the design and state set above.
        ErzeugeVentilObjekt(*p);
        return p;
    }
    // Throws instead of asserting because it returns a reference; googletest reports the uncaught
    // exception as a failure of the running test.
    static TDrehVentil& ventil(Drehposition& p)
    {
        auto* v = dynamic_cast<TDrehVentil*>(p.Ventil.get());
        if (!v)
            throw std::logic_error("no rotary valve");
        return *v;
    }

    // Answers OK to any box a test does not script, so a message during selection or loading does
    // not stop the run.
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    // A folder per test for the position files the tests write.
    QTemporaryDir tmp;

private:
    // Inline statics, so the suite's pointers need no definition outside the class.
    static inline testsupport::KennungenAlsTexte* kennungen_ = nullptr;
    static inline QTemporaryDir* kopie_ = nullptr;
};

// Lists the field numbers of a column's components in order, skipping components that are not
// TPosFeld; a null column gives an empty list.
std::vector<int> feldnummern(const fields::TBasisFeld* spalte)
{
    std::vector<int> n;
    for (int i = 0; spalte && i < spalte->ComponentCount(); ++i)
        if (auto* f = dynamic_cast<const TPosFeld*>(spalte->Components(i)))
            n.push_back(f->Feldnummer);
    return n;
}

// Per design (8, 9, 10), checks the design index, the type key VTyp, the liquid velocity limit,
// the four components with their field numbers, the actuator field order and the fields the rotary
// valves leave out.
TEST_F(Drehventile, ClassColumnsKeyAndVelocityLimitByDesign)
{
    using fields::feld::kAFlansch;
    // ventil1 and ventil2 are the field numbers of the two valve columns in display order.
    struct Fall {
        int bauform;
        const char* vtyp;
        double grenzGeschw;
        std::vector<int> ventil1, ventil2;
    };
    // Valve column 1 holds eleven fields, the rest goes on valve column 2.
    const Fall faelle[] = {
        {8, "PQXA", 4.0, {139, 142, 130, 136, 128, 133, 129, 132, 156, 138}, {157, 149, 159, 150, kAFlansch}},
        // The butterfly with no type has no noise reduction.
        {9, "PQXDD", 4.0, {139, 142, 130, 136, 128, 158, 133, 129, 132, 156}, {159, 150, 138, 149, kAFlansch, 161}},
        {10, "YQ.X PundoraFTC", 10.0, {139, 142, 130, 136, 128, 135, 133, 129, 132, 156, 138},
         {148, 149, 159, 150, 153, 155}},
    };
    // Each design is checked on its own new position.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bauform);
        auto p = position(f.bauform);
        TDrehVentil& v = ventil(*p);
        EXPECT_EQ(p->BauformIndex, f.bauform);
        EXPECT_EQ(ventil(*p).VTyp.toStdString(), f.vtyp);
        EXPECT_EQ(p->Zellen().GrenzGeschwFluessig, f.grenzGeschw);
        // Two valve columns, the pipe third, and one more component.
        ASSERT_EQ(v.ComponentCount(), 4);
        EXPECT_EQ(feldnummern(v.Components(0)), f.ventil1);
        EXPECT_EQ(feldnummern(v.Components(1)), f.ventil2);
        // The third component is the pipe column itself, compared by pointer.
        EXPECT_EQ(v.Components(2), v.Rohr);
        // The rotary actuator's diaphragm and bench range; supply pressure last.
        EXPECT_EQ(feldnummern(v.Antrieb), (std::vector<int>{7, 8, 10, 11, 6, 162, 163, 9}));
        // Seal and packing are plain lists; the standard bench range is gone.
        EXPECT_EQ(v.Dichtk->Zweitfeld, nullptr);
        EXPECT_EQ(v.Stopfb->Zweitfeld, nullptr);
        EXPECT_EQ(v.Dichtk->Steuerart, 1);
        EXPECT_EQ(v.StellDruckB, nullptr);
        EXPECT_EQ(v.StellDruckBDreh->Feldnummer, 163);
        // No diaphragm area is chosen on a new valve.
        EXPECT_EQ(v.MembranF->ListenIndex, -1);
        // Designs 8 and 10 store Kd under "valve_2\sd"; for design 9 either there is no Kd field
        // or its key is empty.
        EXPECT_EQ(v.Kd ? v.Kd->Schluessel : QString(), f.bauform == 9 ? QString() : QStringLiteral("valve_2\\sd"));
    }
}

// What the rotary valves (and the standard selection they run) hard-wire of
// the code lists: every allowed entry exists, and the entries they name
// mean what the code expects, so that a reordered list cannot silently
// change a valve.
TEST_F(Drehventile, HardWiredIndexesMatchTheCodeLists)
{
    using Feld = std::function<TPosFeld*(TDrehVentil&)>;
    // The list entries a field may offer, in the order offered, and the code list they index.
    struct Erlaubt {
        int bauform;
        const char* name;
        Feld feld;
        int liste;
        std::vector<int> indizes;
    };
    const Feld typ = [](TDrehVentil& v) { return v.VentilTyp; };
    const Feld dichtk = [](TDrehVentil& v) -> TPosFeld* { return v.Dichtk; };
    const Feld stopfb = [](TDrehVentil& v) -> TPosFeld* { return v.Stopfb; };
    const Feld leck = [](TDrehVentil& v) -> TPosFeld* { return v.Leckagekl; };
    const Feld flr = [](TDrehVentil& v) -> TPosFeld* { return v.FLR; };
    const Feld kl = [](TDrehVentil& v) -> TPosFeld* { return v.KL; };
    const Feld geraeusch = [](TDrehVentil& v) -> TPosFeld* { return v.Geraeuschminderung; };
    const Feld werkstoff = [](TDrehVentil& v) -> TPosFeld* { return v.Werkstoff; };
    const Feld sicherheit = [](TDrehVentil& v) -> TPosFeld* { return v.SicherheitsSt; };
    const Feld antrieb = [](TDrehVentil& v) -> TPosFeld* { return v.AntriebsTyp; };
    const Feld flansch = [](TDrehVentil& v) -> TPosFeld* { return v.AFlansch; };
    // The cast holds only for design 9, the only design this lambda and the one below are used
    // with in the table.
    const Feld klappeTyp = [](TDrehVentil& v) -> TPosFeld* { return static_cast<TKlappe&>(v).KlappeTyp; };
    const Feld lagerung = [](TDrehVentil& v) -> TPosFeld* { return static_cast<TKlappe&>(v).Lagerung; };
    // Entries 1 and 2 of the noise-reduction list are not offered; the material list skips 4 and
    // 5.
    const std::vector<int> orrinGeraeusch{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const std::vector<int> werkstoffe{0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    using namespace fields;
    // Each row ties a design and a field to the exact index order it offers.
    const Erlaubt erlaubt[] = {
        {8, "VentilTyp", typ, kListeVTYP, {3}},
        {8, "KL", kl, kListeKL, {0, 1}},
        {8, "FLR", flr, kListeFLR, {2, 3}},
        {8, "Stopfb", stopfb, kListeSTOPFB, {0, 1}},
        {8, "Leckagekl", leck, kListeLECKKL, {1, 0}},
        {8, "Dichtk", dichtk, kListeDICHTK, {2, 0}},
        {8, "AFlansch", flansch, kListeFLANSCH, {0, 1, 2, 3, 4}},
        {8, "SicherheitsSt", sicherheit, kListeSICHST, {2, 3, 4}},
        {8, "AntriebsTyp", antrieb, kListeATYP, {3, 4, 5, 6, 7}},
        {9, "VentilTyp", typ, kListeVTYP, {4, 5, 9, 8, 6, 12, 7}},
        {9, "KL", kl, kListeKL, {3}},
        {9, "Stopfb", stopfb, kListeSTOPFB, {0, 1, 3}},
        {9, "FLR", flr, kListeFLR, {2, 3}},
        {9, "KlappeTyp", klappeTyp, kListeKLTYP, {0, 1, 2, 8}},
        {9, "Dichtk", dichtk, kListeDICHTK, {0, 2, 3, 4, 5}},
        {9, "Leckagekl", leck, kListeLECKKL, {0, 1, 2, 3, 4, 5, 8}},
        {9, "Lagerung", lagerung, kListeLAGER, {0, 1, 2, 3}},
        {10, "VentilTyp", typ, kListeVTYP, {10, 11}},
        {10, "SitzWerk", [](TDrehVentil& v) { return v.SitzWerk; }, kListeTRIMW, {2}},
        {10, "KegelWerk", [](TDrehVentil& v) { return v.KegelWerk; }, kListeTRIMW, {3}},
        {10, "Stopfb", stopfb, kListeSTOPFB, {0, 1}},
        {10, "Dichtk", dichtk, kListeDICHTK, {0, 2}},
        {10, "Leckagekl", leck, kListeLECKKL, {6, 7}},
        {10, "FLR", flr, kListeFLR, {0, 1}},
        {10, "Geraeuschminderung", geraeusch, kListeST, orrinGeraeusch},
        {10, "Werkstoff", werkstoff, kListeWERKS, werkstoffe},
        {10, "KL", kl, kListeKL, {3}},
    };
    // One position per design, built before the loop, so every row of a design reads the same
    // valve.
    std::map<int, std::unique_ptr<Drehposition>> positionen;
    for (int b : {8, 9, 10})
        positionen[b] = position(b);
    for (const Erlaubt& e : erlaubt) {
        SCOPED_TRACE(std::to_string(e.bauform) + " " + e.name);
        TPosFeld* f = e.feld(ventil(*positionen[e.bauform]));
        ASSERT_NE(f, nullptr);
        // The order matters: EXPECT_EQ on the vectors fails on a reordered list even if its
        // entries are the same.
        EXPECT_EQ(f->Indexliste, e.indizes);
        // The field must point at the global code list's own vector, not at a copy.
        EXPECT_EQ(f->Kennungsliste, &Codelisten.Kennungen.at(std::size_t(e.liste)));
        // Every offered index must exist in its code list.
        for (int i : f->Indexliste)
            EXPECT_LT(i, Codelisten.Kennungen.at(std::size_t(e.liste)).size()) << i;
    }
    // The butterfly adds the low-noise disc to a plain butterfly.
    TDrehVentil& klappe = ventil(*positionen[9]);
    // Type 4, as the user's own; NachLaden rebuilds the valve, and the noise-reduction field then
    // offers only "-" and "LS".
    setzeListe(klappe.VentilTyp, 4);
    klappe.NachLaden();
    ASSERT_NE(klappe.Geraeuschminderung, nullptr);
    EXPECT_EQ(klappe.Geraeuschminderung->Indexliste, (std::vector<int>{0, 20}));

    // The entries named by index and what they must be.
    struct Bedeutung {
        int liste;
        int index;
        const char* kennung;
        const char* wozu;
    };
    // Names that the code picks by index, each with what the index is used for.
    const Bedeutung bedeutungen[] = {
        {kListeVTYP, 3, "PQXA", "segmented ball valve type"},
        {kListeVTYP, 10, "YQX", "rotary plug valve"},
        {kListeVTYP, 11, "YQXW", "rotary plug valve, soft seal"},
        {kListeDICHTK, 0, "metallisch", "metal seal: the selection's default, leakage IV-R"},
        {kListeDICHTK, 2, "weichd.", "the soft seal that only works flow to close"},
        {kListeDICHTK, 4, "EPDM", "seal of butterfly type WG31E"},
        {kListeDICHTK, 5, "FKM", "seal of butterfly type PQXDD"},
        {kListeFLR, 0, "FTO", "flow to open"},
        {kListeFLR, 1, "FTC", "flow to close (odd)"},
        {kListeFLR, 2, "FTO-W", "flow to open, shaft side"},
        {kListeFLR, 3, "FTC-W", "flow to close, shaft side (odd)"},
        {kListeLECKKL, 0, "IV", "metal-seated ball segment"},
        {kListeLECKKL, 1, "VI", "soft-seated ball segment"},
        {kListeLECKKL, 5, "V", "WG35B metal, WG31E"},
        {kListeLECKKL, 6, "IV-R", "metal-seated rotary plug"},
        {kListeLECKKL, 7, "VI-R", "soft-seated rotary plug"},
        {kListeLECKKL, 8, "A", "MXF88"},
        {kListeLECKKL, 9, "B", "PQXDD from DN 190, PQJC"},
        {kListeLECKKL, 13, "F", "triple-offset PQJC"},
        {kListeKLTYP, 1, "geraeuscharm", "the low-noise butterfly of the low-noise disc"},
        {kListeKLTYP, 2, "dreifachexz", "triple offset: PQXDL rows"},
        {kListeKLTYP, 5, "hochleistung", "default of WG31A, WG31E"},
        {kListeKLTYP, 8, "doppelexzmet", "default of WG35B, MXF88"},
        {kListeST, 0, "-", "no noise reduction"},
        {kListeST, 20, "LS", "the low-noise disc"},
        {kListeLAGER, 0, "standard", "bearing of most types"},
        {kListeLAGER, 2, "bronze", "bearing of WG35B, WG31A"},
        {kListeLAGER, 3, "keramik", "bearing of MXF88"},
        {kListeATYP, 3, "QDS", "first rotary actuator type"},
        {kListeATYP, 7, "QDH", "last rotary actuator type"},
        {kListeSICHST, 2, "oeffnend", "first rotary fail-safe position"},
        {kListeSICHST, 4, "verharrend", "last rotary fail-safe position"},
        {kListeKL, 3, "az", "the characteristic code 0 of list index 3"},
        {kListeSTOPFB, 0, "PTFE", "packing up to 220 degC"},
        {kListeSTOPFB, 1, "Graphit", "packing up to 350 degC"},
    };
    // QList::value gives an empty string past the end, so a list that is too short fails with an
    // empty identifier instead of stopping the run.
    for (const Bedeutung& b : bedeutungen)
        EXPECT_EQ(Codelisten.Kennungen.at(std::size_t(b.liste)).value(b.index).toStdString(), b.kennung)
            << "list " << b.liste << " index " << b.index << ": " << b.wozu;
    // The Kv-per-DN² coefficients of the selection cover the 13 types.
    EXPECT_EQ(Codelisten.Kennungen.at(kListeVTYP).size(), 13);

    // Each butterfly valve type reads the rows of its own key.
    for (int t : klappe.VentilTyp->Indexliste) {
        setzeListe(klappe.VentilTyp, t);
        setzeZahl(klappe.PN, 16);
        QString sql;
        klappe.KVs->Listenabfrage(klappe.KVs, sql);
        const QString kennung = Codelisten.Kennungen.at(kListeVTYP).at(t);
        EXPECT_TRUE(klappe.VTyp.startsWith(kennung, Qt::CaseInsensitive))
            << kennung.toStdString() << " reads " << klappe.VTyp.toStdString();
    }
}

// The rotary valves' keys, defaults and field reactions where they turn, each
// from a new valve.
TEST_F(Drehventile, KeysReactionsAndDefaults)
{
    // KvsListe builds the Kvs list query, Auswahl runs the selection, Wahl sends a user's choice
    // through the field's change callback, and Laden checks the state that the rebuild alone
    // leaves.
    enum Aktion { KvsListe, Auswahl, Wahl, Laden };
    enum class Gewaehlt { Keines, KlappeTyp, Geraeusch };
    // -99 marks an expectation not looked at, because -1 and -2 are values that a case may expect.
    constexpr int egal = -99;
    struct Fall {
        const char* name;
        int bauform;
        // The givens: -1 or 0 leaves the field as built.
        Aktion aktion;
        // given (-1, 0: none)
        int zustand = 0;
        int ventilTyp = -1;
        double dn = 0;
        double pn = 0;
        int pnEinheit = 0;
        double kvs = 0;
        int kvsEinheit = 0;
        double eigenerHub = 0;
        int dichtk = -1;
        bool dichtkEigen = false;
        int flr = -1;
        int klappeTyp = -1;
        int geraeusch = -1;
        int typIndex = -1;
        Gewaehlt gewaehlt = Gewaehlt::Keines;
        int wahl = -1;
        // expected (egal: not looked at)
        const char* vtyp = nullptr;
        const char* sql = nullptr;
        int typIndexNach = egal;
        int flrNach = egal;
        int dichtkNach = egal;
        int leckageNach = egal;
        // -1 is a real expectation here (no entry chosen), -2 means the field does not exist.
        int geraeuschNach = egal; // -2: no noise-reduction field
        int klappeTypNach = egal;
        int ventilTypNach = egal;
        // A double compared with the int egal: the -99 converts exactly.
        double sbNach = egal;
    };
    // Each case starts from a new valve of its design; only the fields it names are set.
    const Fall faelle[] = {
        {.name = "rotary plug flowing to open with the soft seal: no Kvs", .bauform = 10, .aktion = KvsListe,
         .dichtk = 2, .flr = 0, .vtyp = "x"},
        {.name = "rotary plug flowing to open, metal seal", .bauform = 10, .aktion = KvsListe, .dichtk = 0, .flr = 0,
         .vtyp = "YQ.X PundoraFTO"},
        {.name = "rotary plug flowing to close, soft seal", .bauform = 10, .aktion = KvsListe, .dichtk = 2, .flr = 1,
         .vtyp = "YQ.X PundoraFTCW"},
        {.name = "the user's soft seal forces flow to close", .bauform = 10, .aktion = Wahl, .dichtk = 0, .flr = 0,
         .gewaehlt = Gewaehlt::Keines, .wahl = 2, .vtyp = "YQ.X PundoraFTCW", .flrNach = 1},
        {.name = "butterfly, no type, DN 80: the PQXE rows", .bauform = 9, .aktion = KvsListe, .dn = 80,
         .vtyp = "PQXE", .sql = R"(SELECT DISTINCT KVS FROM KVS_HUB b WHERE (VTYP="PQXE") AND (DN=80))",
         .typIndexNach = 5},
        {.name = "butterfly, no type, DN 150: the rows of its butterfly type", .bauform = 9, .aktion = KvsListe,
         .dn = 150, .vtyp = "PQXDD", .typIndexNach = 0},
        {.name = "butterfly, no type, DN 150, low-noise", .bauform = 9, .aktion = KvsListe, .dn = 150,
         .klappeTyp = 1, .vtyp = "PQXDS", .typIndexNach = 1},
        {.name = "butterfly, no type, DN 500", .bauform = 9, .aktion = KvsListe, .dn = 500, .vtyp = "PQJC",
         .typIndexNach = 3},
        {.name = "butterfly, no type, a stored index stays", .bauform = 9, .aktion = KvsListe, .dn = 80,
         .typIndex = 6, .vtyp = "WG31a", .typIndexNach = 6},
        {.name = "MXF88 at PN 100", .bauform = 9, .aktion = KvsListe, .ventilTyp = 9, .dn = 200, .pn = 100,
         .vtyp = "MXF88PN100", .typIndexNach = 11},
        {.name = "MXF88 at class-rated PN 100", .bauform = 9, .aktion = KvsListe, .ventilTyp = 9, .dn = 200,
         .pn = 100, .pnEinheit = 1, .vtyp = "MXF88PN160", .typIndexNach = 12},
        {.name = "MXF88 at PN 25", .bauform = 9, .aktion = KvsListe, .ventilTyp = 9, .pn = 25, .vtyp = "MXF88PN25"},
        {.name = "MXF88 at PN 40", .bauform = 9, .aktion = KvsListe, .ventilTyp = 9, .pn = 40, .vtyp = "MXF88PN50"},
        {.name = "MXF88 at PN 63", .bauform = 9, .aktion = KvsListe, .ventilTyp = 9, .pn = 63,
         .vtyp = "MXF88PN100"},
        {.name = "MXF88 at PN 160", .bauform = 9, .aktion = KvsListe, .ventilTyp = 9, .pn = 160,
         .vtyp = "MXF88PN160"},
        {.name = "Cv list with the user's travel", .bauform = 9, .aktion = KvsListe, .ventilTyp = 4, .dn = 150,
         .kvsEinheit = 1, .eigenerHub = 90,
         .sql = R"(SELECT DISTINCT CVS FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND (VTYP="PQXDD") AND (DN=150) AND (HUB=90))"},
        {.name = "the low-noise butterfly takes the low-noise disc", .bauform = 9, .aktion = Wahl, .ventilTyp = 4,
         .gewaehlt = Gewaehlt::KlappeTyp, .wahl = 1, .geraeuschNach = 20},
        {.name = "another butterfly type drops it", .bauform = 9, .aktion = Wahl, .ventilTyp = 4, .geraeusch = 20,
         .gewaehlt = Gewaehlt::KlappeTyp, .wahl = 2, .geraeuschNach = 0},
        {.name = "the low-noise disc makes the butterfly low-noise", .bauform = 9, .aktion = Wahl, .ventilTyp = 4,
         .klappeTyp = 0, .gewaehlt = Gewaehlt::Geraeusch, .wahl = 20, .klappeTypNach = 1},
        {.name = "a butterfly of type WG35B has no noise reduction", .bauform = 9, .aktion = Laden, .ventilTyp = 5,
         .geraeuschNach = -2},
        {.name = "a butterfly with no type and a plain type index has one", .bauform = 9, .aktion = Laden,
         .typIndex = 1, .geraeuschNach = -1},
        {.name = "gas: the rotary plug flows to close", .bauform = 10, .aktion = Auswahl, .zustand = 2, .flr = 0,
         .flrNach = 1},
        {.name = "liquid: metal seal, flow to open", .bauform = 10, .aktion = Auswahl, .dichtk = 2, .flr = 1,
         .flrNach = 0, .dichtkNach = 0, .leckageNach = 6},
        {.name = "liquid with the user's soft seal: flow to close", .bauform = 10, .aktion = Auswahl, .dichtk = 2,
         .dichtkEigen = true, .flr = 0, .flrNach = 1, .dichtkNach = 2, .leckageNach = 7},
        {.name = "reverse type search: PQJC is index 4", .bauform = 9, .aktion = Auswahl, .dn = 150, .kvs = 160,
         .typIndexNach = 4},
        {.name = "butterfly type 4 at DN 190: class B, FKM", .bauform = 9, .aktion = Auswahl, .ventilTyp = 4,
         .dn = 190, .dichtkNach = 5, .leckageNach = 9, .klappeTypNach = 0, .sbNach = 190},
        {.name = "butterfly type 4 below DN 190: class C", .bauform = 9, .aktion = Auswahl, .ventilTyp = 4,
         .dn = 180, .leckageNach = 10},
        {.name = "low-noise butterfly type 4 at DN 190: class D", .bauform = 9, .aktion = Auswahl, .ventilTyp = 4,
         .dn = 190, .klappeTyp = 1, .leckageNach = 11, .klappeTypNach = 1},
        {.name = "WG35B: double offset metal, bronze bearing, class V", .bauform = 9, .aktion = Auswahl,
         .ventilTyp = 5, .dn = 100, .dichtk = 0, .dichtkEigen = true, .leckageNach = 5, .klappeTypNach = 8},
        {.name = "WG31A flowing to close: class VI", .bauform = 9, .aktion = Auswahl, .ventilTyp = 7, .dn = 100,
         .flr = 3, .leckageNach = 1, .klappeTypNach = 5},
        {.name = "segmented ball: its type, soft seal, class VI", .bauform = 8, .aktion = Auswahl, .dn = 100,
         .dichtkNach = 2, .leckageNach = 1, .ventilTypNach = 3, .sbNach = 100},
    };
    // Flow direction, noise reduction and butterfly type take part in the
    // takeover, as the program's built-in table has them.
    const std::vector<fields::TNieImmer> wahl = fields::NieImmerListe;
    // Its destructor puts the takeover table back even when an ASSERT leaves the test body early.
    // It holds a reference to the copy taken above.
    struct Zurueck {
        const std::vector<fields::TNieImmer>& wahl;
        ~Zurueck() { fields::NieImmerListe = wahl; }
    } zurueck{wahl};
    // Flow direction and noise reduction get mode nieNie, the butterfly type wiesVent.
    for (int n : {fields::feld::kFLR, fields::feld::kGeraeuschminderung, fields::feld::kKlappeTyp})
        fields::NieImmerListe.at(std::size_t(n)) = n == fields::feld::kKlappeTyp ? fields::wiesVent : fields::nieNie;

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case gets a new position.
        auto p = position(f.bauform);
        TDrehVentil& v = ventil(*p);
        auto* klappe = dynamic_cast<TKlappe*>(&v);
        // Each butterfly case starts as one that had type 4 and so built its noise-reduction
        // field; the type is then cleared, index and text, so the case begins with no type but
        // with that field in place.
        if (klappe) { // a butterfly that had a noise reduction
            setzeListe(v.VentilTyp, 4, false);
            v.NachLaden();
            ASSERT_NE(v.Geraeuschminderung, nullptr);
            v.VentilTyp->ListenIndex = -1;
            v.VentilTyp->Text.clear();
        }
        p->Zustand = f.zustand;
        if (f.ventilTyp >= 0)
            setzeListe(v.VentilTyp, f.ventilTyp);
        if (f.dn > 0)
            setzeZahl(v.DN, f.dn);
        // The unit companions are always set, 0 too, so each case has a defined unit for PN and
        // Kvs.
        v.PN->Begleitfeld->ListenIndex = f.pnEinheit;
        if (f.pn > 0)
            setzeZahl(v.PN, f.pn);
        v.KVs->Begleitfeld->ListenIndex = f.kvsEinheit;
        if (f.kvs > 0)
            setzeZahl(v.KVs, f.kvs);
        if (f.eigenerHub > 0)
            setzeZahl(v.Hub, f.eigenerHub);
        if (f.dichtk >= 0)
            setzeListe(v.Dichtk, f.dichtk, f.dichtkEigen);
        // Flow direction is never the user's own here, so the selection and the reactions may
        // change it.
        if (f.flr >= 0)
            setzeListe(v.FLR, f.flr, false);
        if (klappe) {
            if (f.klappeTyp >= 0)
                setzeListe(klappe->KlappeTyp, f.klappeTyp, f.aktion != Wahl);
            // Set on every butterfly case, -1 included, so no stored type index carries over.
            klappe->TypIndex = f.typIndex;
        }
        // The noise reduction index is set after this rebuild, on the field the rebuild leaves.
        v.NachLaden(); // as after a commit
        if (f.geraeusch >= 0)
            setzeListe(v.Geraeuschminderung, f.geraeusch, false);

        QString sql;
        switch (f.aktion) {
        // Builds the query text into sql; the vtyp expectations show that it also sets VTyp.
        case KvsListe: v.KVs->Listenabfrage(v.KVs, sql); break;
        case Auswahl: v.Auswahl(); break;
        case Laden: break;
        // The target is the butterfly type, the noise reduction, or else the seal; its new index
        // goes through NachEingabe as a user's entry would.
        case Wahl: {
            // The user's choice: the field's change callback.
            TPosFeld* gewaehlt = f.gewaehlt == Gewaehlt::KlappeTyp ? klappe->KlappeTyp
                                 : f.gewaehlt == Gewaehlt::Geraeusch ? v.Geraeuschminderung
                                                                     : v.Dichtk;
            ASSERT_NE(gewaehlt, nullptr);
            gewaehlt->ListenIndex = f.wahl;
            gewaehlt->NachEingabe();
            break;
        }
        }

        if (f.vtyp) {

            EXPECT_EQ(ventil(*p).VTyp.toStdString(), f.vtyp);

        }
        if (f.sql) {
            EXPECT_EQ(sql.toStdString(), f.sql);
        }
        if (f.typIndexNach != egal) {
            // A case that is not a butterfly yields egal, so expecting a type index there fails.
            EXPECT_EQ(klappe ? klappe->TypIndex : egal, f.typIndexNach);
        }
        if (f.flrNach != egal) {
            EXPECT_EQ(v.FLR->ListenIndex, f.flrNach);
        }
        if (f.dichtkNach != egal) {
            EXPECT_EQ(v.Dichtk->ListenIndex, f.dichtkNach);
        }
        if (f.leckageNach != egal) {
            EXPECT_EQ(v.Leckagekl->ListenIndex, f.leckageNach);
        }
        if (f.ventilTypNach != egal) {
            EXPECT_EQ(v.VentilTyp->ListenIndex, f.ventilTypNach);
        }
        if (f.sbNach != egal) {
            EXPECT_EQ(v.Sb->Wert, f.sbNach);
        }
        // -2 demands that the valve has no noise-reduction field at all.
        if (f.geraeuschNach == -2) {
            EXPECT_EQ(v.Geraeuschminderung, nullptr);
        } else if (f.geraeuschNach != egal) {
            ASSERT_NE(v.Geraeuschminderung, nullptr);
            EXPECT_EQ(v.Geraeuschminderung->ListenIndex, f.geraeuschNach);
        }
        if (f.klappeTypNach != egal) {
            EXPECT_EQ(klappe ? klappe->KlappeTyp->ListenIndex : egal, f.klappeTypNach);
        }
        // A forced field becomes the user's own.
        if (f.aktion == Wahl) {
            TPosFeld* gezwungen = f.gewaehlt == Gewaehlt::KlappeTyp ? v.Geraeuschminderung
                                  : f.gewaehlt == Gewaehlt::Geraeusch ? klappe->KlappeTyp
                                                                      : v.FLR;
            EXPECT_TRUE(gezwungen->Feldflags & fields::feldflag::Geschuetzt);
        }
    }
}

// Each case sets type, noise reduction and butterfly type index and checks the codes that
// SetzeDllWerte writes into the calculation cells.
TEST_F(Drehventile, CalculationCodes)
{
    struct Fall {
        const char* name;
        int bauform;
        // -1 means nothing chosen; the butterfly type index only applies to design 9.
        int ventilTyp, geraeusch, typIndex;
        int ventilArt, geraeuschStufe, kennlinienArt;
    };
    // A worked pair from the rows: noise index 3 gives stage 2, and index 19 gives 18.
    const Fall faelle[] = {
        {"segmented ball of its type", 8, 3, -1, -1, 4, 0, 21},
        {"segmented ball with no type", 8, -1, -1, -1, 4, 0, 20},
        {"butterfly: its type index", 9, 7, -1, 6, 5, 0, 6},
        {"rotary plug without noise reduction", 10, 10, 0, -1, 3, 0, 0},
        {"rotary plug, stage I", 10, 10, 1, -1, 3, 1, 0},
        {"rotary plug, stage III is one less", 10, 10, 3, -1, 3, 2, 0},
        {"rotary plug, R16", 10, 10, 19, -1, 3, 18, 0},
        {"rotary plug, none chosen", 10, 10, -1, -1, 3, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto p = position(f.bauform);
        TDrehVentil& v = ventil(*p);
        Rechenzellen& z = p->Zellen();
        // Preset to values that no case expects, so each check shows the code was written:
        // BaureiheNr must become 0 and the curve code the case's.
        z.BaureiheNr = 7;
        z.DrehKennlinienArt = 99;
        v.VentilTyp->ListenIndex = f.ventilTyp;
        if (v.Geraeuschminderung)
            v.Geraeuschminderung->ListenIndex = f.geraeusch;
        if (auto* klappe = dynamic_cast<TKlappe*>(&v))
            klappe->TypIndex = f.typIndex;
        // Flow direction 3 (FTC-W) on every case; FTC must come out 1.
        v.FLR->ListenIndex = 3;
        // Runs the operation over all fields of the valve.
        v.MacheAlle(fields::FeldOperation::SetzeDllWerte);
        EXPECT_EQ(z.VentilArtCode, f.ventilArt);
        EXPECT_EQ(z.BaureiheNr, 0);
        EXPECT_EQ(z.DrehGeraeuschStufe, f.geraeuschStufe);
        EXPECT_EQ(z.DrehKennlinienArt, f.kennlinienArt);
        EXPECT_EQ(z.FTC, 1); // the standard valve's inputs come first
    }
}

// For each rotary design, AntBaufC switches actuator sizing off, leaves the actuator pages once,
// hides both actuator grids and shows both locks.
TEST_F(Drehventile, ActuatorSizingGoesOffWithTheActuatorPages)
{
    for (int bauform : {8, 9, 10}) {
        SCOPED_TRACE(bauform);
        auto p = position(bauform);
        // A new valve starts with actuator sizing off; it is set on here so the switch-off can be
        // seen.
        EXPECT_FALSE(p->AntriebBerechenbar); // built so
        p->AntriebBerechenbar = true;
        p->teile.clear();
        p->verlassen = 0;
        ventil(*p).AntBaufC();
        EXPECT_FALSE(p->AntriebBerechenbar);
        EXPECT_EQ(p->verlassen, 1);
        EXPECT_EQ(p->teile, (std::map<Fensterteil, bool>{{Fensterteil::AntriebGitter, false},
                                                         {Fensterteil::AntriebSperre, true},
                                                         {Fensterteil::AntriebsergebnisGitter, false},
                                                         {Fensterteil::AntriebsergebnisSperre, true}}));
    }
}

// The diaphragm query filters AMemN by the actuator type's identifier; with no type it asks for
// the "default" rows.
TEST_F(Drehventile, DiaphragmListByActuatorType)
{
    auto p = position(9);
    TDrehVentil& v = ventil(*p);
    struct Fall {
        int antriebsTyp;
        const char* sql;
        QStringList flaechen;
    };
    const Fall faelle[] = {
        {-1, R"(SELECT MEMBRAN FROM AMemN WHERE TYP="default")", {"120", "240", "350", "700"}},
        {3, R"(SELECT MEMBRAN FROM AMemN WHERE TYP="QDS")", {"60", "120"}},
        {7, R"(SELECT MEMBRAN FROM AMemN WHERE TYP="QDH")", {"700", "1400"}},
    };
    for (const Fall& f : faelle) {
        v.AntriebsTyp->ListenIndex = f.antriebsTyp;
        QString sql;
        v.MembranF->Listenabfrage(v.MembranF, sql);
        EXPECT_EQ(sql.toStdString(), f.sql);
        QStringList flaechen;
        // Runs the query and reads column 0 into the list.
        fields::SpalteLaden(sql, flaechen, 0);
        EXPECT_EQ(flaechen, f.flaechen) << f.sql;
    }
    // Every rotary actuator type offers diaphragms.
    for (int typ : v.AntriebsTyp->Indexliste) {
        v.AntriebsTyp->ListenIndex = typ;
        QString sql;
        v.MembranF->Listenabfrage(v.MembranF, sql);
        QStringList flaechen;
        fields::SpalteLaden(sql, flaechen, 0);
        EXPECT_FALSE(flaechen.isEmpty()) << sql.toStdString();
    }
}

// The butterfly fixture saves to its own bytes; designs 8 and 10, written from a record, read back
// and written again, give the same bytes both times.
TEST_F(Drehventile, PositionFilesReadAndSaveByteIdentical)
{
    // Reading and writing ask nothing.
    auto keineFragen = [](const platform::ScriptedAnswerer& a) {
        for (const auto& r : a.requests())
            ADD_FAILURE() << "a read or write asked: " << r.text.toStdString();
    };
    // EXPECT rather than ASSERT inside the lambda, so the position is still returned for the
    // checks that follow.
    auto laden = [&](const QString& datei) {
        auto p = std::make_unique<Drehposition>();
        const auto ergebnis = positions::PositionDateiLaden(*p, datei);
        EXPECT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        return p;
    };
    // The butterfly fixture, as the program writes it.
    {
        // Holds no answers; it only records whether reading or writing asked.
        platform::ScriptedAnswerer dateien;
        const QString datei = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/klappe_wasser.pos");
        auto p = laden(datei);
        auto* klappe = dynamic_cast<TKlappe*>(p->Ventil.get());
        ASSERT_NE(klappe, nullptr);
        EXPECT_EQ(klappe->VentilTyp->ListenIndex, 4);
        EXPECT_EQ(klappe->KlappeTyp->ListenIndex, 1);
        ASSERT_NE(klappe->Geraeuschminderung, nullptr);
        EXPECT_EQ(klappe->Geraeuschminderung->ListenIndex, 20);
        EXPECT_EQ(klappe->Dichtk->ListenIndex, 2);
        EXPECT_EQ(klappe->Lagerung->ListenIndex, 1);
        const QString ziel = tmp.filePath(QStringLiteral("klappe.pos"));
        // An empty string means the save succeeded.
        ASSERT_EQ(positions::PositionDateiSpeichern(*p, ziel), QString());
        const QByteArray vorher = testsupport::Dateiinhalt(datei), nachher = testsupport::Dateiinhalt(ziel);
        // EXPECT_TRUE on == keeps the failure message to the first differing line instead of both
        // whole files.
        EXPECT_TRUE(nachher == vorher) << ersteAbweichung(vorher, nachher);
        keineFragen(dateien);
    }
    // Segmented ball and rotary plug valve: written from a record, read
    // back, written again.
    for (int bauform : {8, 10}) {
        SCOPED_TRACE(bauform);
        auto p = position(bauform);
        TDrehVentil& v = ventil(*p);
        setzeZahl(v.DN, 100);
        setzeZahl(v.PN, 40);
        setzeListe(v.Dichtk, 2);
        setzeListe(v.Stopfb, 1);
        setzeZahl(v.Hub, 90);
        setzeListe(v.AntriebsTyp, 4);
        setzeZahl(v.StellDruckBDreh, 1.5);
        setzeZahl(v.Kd, 25);
        // Only some designs have a flange field; design 10 lists none in its columns.
        if (v.AFlansch)
            setzeListe(v.AFlansch, 3);
        // The seat material is set only where it is a list field.
        if (auto* sitz = dynamic_cast<fields::TPFeldListe*>(v.SitzWerk))
            setzeListe(sitz, 2);
        platform::ScriptedAnswerer dateien;
        const QString erste = tmp.filePath(QStringLiteral("erste%1.pos").arg(bauform));
        const QString zweite = tmp.filePath(QStringLiteral("zweite%1.pos").arg(bauform));
        ASSERT_EQ(positions::PositionDateiSpeichern(*p, erste), QString());
        auto q = laden(erste);
        // Without a valve typeid(void) never matches, so the check fails instead of dereferencing
        // null.
        ASSERT_EQ(q->Ventil.get() ? typeid(*q->Ventil) : typeid(void), typeid(*p->Ventil));
        EXPECT_EQ(ventil(*q).Dichtk->ListenIndex, 2);
        // The number comes back with the text that FeldZahlText wrote.
        EXPECT_EQ(ventil(*q).StellDruckBDreh->Text, u"1.5");
        ASSERT_EQ(positions::PositionDateiSpeichern(*q, zweite), QString());
        // The second file must equal the first byte for byte.
        EXPECT_TRUE(testsupport::Dateiinhalt(zweite) == testsupport::Dateiinhalt(erste)) << ersteAbweichung(testsupport::Dateiinhalt(erste), testsupport::Dateiinhalt(zweite));
        keineFragen(dateien);
    }
}

// The size, rating and Kvs units a position keeps are its choice of form,
// whatever its unit system: 0 DIN, PN, Kvs or mm, 1 ANSI, class, Cv or
// inch, as the grid-based valve and the sizing read them. A valve of field
// objects reads them so in a US position too.
TEST_F(Drehventile, SizeUnitsOfAUsPositionAreItsForm)
{
    // The butterfly fixture turned into a US position whose PN is class-rated.
    QByteArray text = testsupport::Dateiinhalt(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/klappe_wasser.pos"));
    // Replaces every occurrence in the raw bytes.
    text.replace("unit_std=SI", "unit_std=US");
    text.replace("pn_ui=0", "pn_ui=1");
    const QString datei = tmp.filePath(QStringLiteral("klappe_us.pos"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    platform::ScriptedAnswerer dateien;
    Drehposition p;
    const auto ergebnis = positions::PositionDateiLaden(p, datei);
    ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
    auto* klappe = dynamic_cast<TKlappe*>(p.Ventil.get());
    ASSERT_NE(klappe, nullptr);
    // The unit form each field's companion must show: DN, D1 and D2 stay 0, PN is 1.
    const struct {
        const char* name;
        fields::TPosFeld* feld;
        int form;
    } faelle[] = {{"DN", klappe->DN, 0}, {"PN", klappe->PN, 1}, {"D1", klappe->D1, 0}, {"D2", klappe->D2, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.feld, nullptr);
        ASSERT_NE(f.feld->Begleitfeld, nullptr);
        EXPECT_EQ(f.feld->Begleitfeld->ListenIndex, f.form);
    }
    // The position keeps the same forms as the fields.
    EXPECT_EQ(p.dn_ui, 0);
    EXPECT_EQ(p.pn_ui, 1);
    // Saved as read.
    const QString ziel = tmp.filePath(QStringLiteral("klappe_us_2.pos"));
    ASSERT_EQ(positions::PositionDateiSpeichern(p, ziel), QString());
    // Compared with the altered text, so both changed keys must be written back as read.
    EXPECT_TRUE(testsupport::Dateiinhalt(ziel) == text) << ersteAbweichung(text, testsupport::Dateiinhalt(ziel));
}

// A position file read gives the noise table the rows and captions of its
// state and standard, whatever the valve built its tables with, and the
// noise values the file holds stand in them.
TEST_F(Drehventile, NoiseTableOfAFileReadFollowsItsStandard)
{
    // Caption n of the result texts, as the text groups set in SetUp give them.
    auto e = [](int n) { return fields::Text(fields::Texte().Ergebnis, n); };
    struct Fall {
        const char* datei;
        const char* standard;
        QStringList zeilen; // the captions, row by row
        // The row whose value column must show 2.5; -1 where the table has no such row.
        int dlfZeile;       // where the level correction stands, -1 nowhere
    };
    // DIN IEC leaves one row, VDMA 89 and KORDAN four, VDMA 79 two, whatever the file's valve.
    const Fall faelle[] = {
        {"klappe_wasser.pos", "DIN IEC", {e(25) + QStringLiteral("p1")}, -1},
        {"klappe_wasser.pos", "VDMA 89", {e(25), e(22), e(24), e(32)}, 3},
        {"klappe_wasser.pos", "KORDAN", {e(25), e(22), e(24), e(32)}, 3},
        {"klappe_wasser.pos", "VDMA 79", {e(25), e(32)}, 1},
        {"wasser_din_iec.pos", "DIN IEC", {e(25) + QStringLiteral("p1")}, -1},
        {"wasser_din_iec.pos", "VDMA 89", {e(25), e(22), e(24), e(32)}, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + f.standard);
        QString text = QString::fromLatin1(testsupport::Dateiinhalt(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/")
                                                + QLatin1String(f.datei)));
        // Without this key the replace below would do nothing and the case would test the
        // unchanged file.
        ASSERT_TRUE(text.contains(QStringLiteral("calc_std=DIN IEC")));
        text.replace(QStringLiteral("calc_std=DIN IEC"), QStringLiteral("calc_std=") + QLatin1String(f.standard));
        // dlf_1=2.5 goes right after the section header, with the CRLF line end of the fixture.
        text.replace(QStringLiteral("[results_3]"), QStringLiteral("[results_3]\r\ndlf_1=2.5"));
        const QString datei = tmp.filePath(QStringLiteral("geraeusch.pos"));
        {
            QFile out(datei);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Written in Latin-1, as read.
            out.write(text.toLatin1());
        }
        Drehposition p;
        platform::ScriptedAnswerer dateien;
        ASSERT_TRUE(positions::PositionDateiLaden(p, datei).geladen);
        // The standard in the file is the one the position takes.
        ASSERT_EQ(p.Rechenstandard, QLatin1String(f.standard));
        const positions::Gitter& g = p.Tab(positions::Tabelle::Ergebnis3);
        QStringList zeilen;
        // Column 0 holds the row captions.
        for (int r = 0; r < g.Zeilen(); ++r)
            zeilen << g.Zelle(0, r);
        EXPECT_EQ(zeilen.join(u'|').toStdString(), f.zeilen.join(u'|').toStdString());
        if (f.dlfZeile >= 0) {
            // Column 1 of that row holds the value from the file.
            EXPECT_EQ(g.Zelle(1, f.dlfZeile), QStringLiteral("2.5"));
        }
    }
}

} // namespace
} // namespace valves
