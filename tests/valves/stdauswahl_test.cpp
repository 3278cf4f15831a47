// The selection of the standard valve from the reference tables, on a
// position with no window: size, Kvs, seat, travel and plug on a small
// database the test writes (rows in a known order), the rating search on
// its rating tables, the Kvs list query; then the order the built
// reference data give the selection's queries, and a whole sizing run with
// the selection on the built data.

#include "seiten_fenster.h"

#include "valves/dimensionierung.h"
#include "valves/drehventil.h"
#include "valves/ventilposition.h"

#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/feldnummern.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/daovariant.h"
#include "support/rechenumgebung.h"

#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <set>

namespace valves {
namespace {

using positions::Tabelle;

constexpr double kOhneWert = NAN;
constexpr const char* kPruefePN = "Check PN/T1179"; // the material field's name text is 1179

// A small reference database: two sizes lists (type PQJE and the valve
// kind "durchgang"), ratings of a few materials in the order of
// preference, Kvs of PQJE and of a second type, seat, travel and plug of
// PQJE.
std::unique_ptr<platform::DAODatabase> Auswahldatenbank(const QString& pfad)
{
    auto db = fields::DAOEngine->CreateDatabase(pfad, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"),
                                                platform::DAOEmptyParam);
    const char* befehle[] = {
        "CREATE TABLE NDNTyp (DN DOUBLE, DNSI DOUBLE, DNANSI TEXT(10), tPQJE YESNO, tdurchgang YESNO)",
        "INSERT INTO NDNTyp VALUES (50, 50, '2\"', TRUE, TRUE)",
        "INSERT INTO NDNTyp VALUES (65, 65, '2 1/2\"', TRUE, TRUE)",
        "INSERT INTO NDNTyp VALUES (80, 80, '3\"', TRUE, TRUE)",
        "INSERT INTO NDNTyp VALUES (100, 100, '4\"', TRUE, TRUE)",
        "INSERT INTO NDNTyp VALUES (125, 125, '5\"', TRUE, TRUE)",
        "CREATE TABLE NPNTyp (PNVAL DOUBLE, PNsi DOUBLE, CLASS INTEGER, tPQJE YESNO, tdurchgang YESNO)",
        "INSERT INTO NPNTyp VALUES (16, 16, 0, TRUE, TRUE)",
        "INSERT INTO NPNTyp VALUES (40, 40, 0, TRUE, TRUE)",
        "INSERT INTO NPNTyp VALUES (20, 0, 150, TRUE, TRUE)",
        "INSERT INTO NPNTyp VALUES (50, 0, 300, TRUE, TRUE)",
        // Material codes are the identifiers of code list WERKS; "5" is one
        // the valve does not allow, "2" is rated nowhere (0), "1" not below
        // -10 degC.
        "CREATE TABLE DRTEDIN (WERKSTOFF TEXT(30), PN DOUBLE, R01 DOUBLE, R02 DOUBLE, R03 DOUBLE, R04 DOUBLE, "
        "R05 DOUBLE, R06 DOUBLE, R07 DOUBLE, R08 DOUBLE)",
        "INSERT INTO DRTEDIN VALUES ('TEMPERATUR', NULL, -60, -10, 20, 200, 300, 400, NULL, NULL)",
        "INSERT INTO DRTEDIN VALUES ('5', 16, 99, 99, 99, 99, 99, 99, NULL, NULL)",
        "INSERT INTO DRTEDIN VALUES ('2', 16, 0, 0, 0, 0, 0, 0, NULL, NULL)",
        "INSERT INTO DRTEDIN VALUES ('1', 16, NULL, 16, 16, 13, 10, NULL, NULL, NULL)",
        "INSERT INTO DRTEDIN VALUES ('3', 16, 12, 16, 16, 14, 12, 9, NULL, NULL)",
        "INSERT INTO DRTEDIN VALUES ('7', 40, 40, 40, 40, 35, 30, 25, NULL, NULL)",
        "CREATE TABLE DRTEANSI (WERKSTOFF TEXT(30), PN DOUBLE, R01 DOUBLE, R02 DOUBLE, R03 DOUBLE, R04 DOUBLE)",
        "INSERT INTO DRTEANSI VALUES ('TEMPERATUR', NULL, 38, 100, 200, NULL)",
        "INSERT INTO DRTEANSI VALUES ('9', 20, 19.8, 17.7, 13.8, NULL)",
        "INSERT INTO DRTEANSI VALUES ('9', 50, 51.7, 51.5, 48.6, NULL)",
        "CREATE TABLE KVS_HUB (VTYP TEXT(30), KVS DOUBLE, DN DOUBLE, HUB DOUBLE)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 40, 80, 30)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 63, 80, 30)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 100, 80, 30)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 63, 100, 30)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 100, 100, 30)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 160, 100, 30)",
        "INSERT INTO KVS_HUB VALUES ('PQJE', 250, 125, 60)",
        "INSERT INTO KVS_HUB VALUES ('PQXA', 160, 80, 90)",
        "INSERT INTO KVS_HUB VALUES ('PQXA', 250, 80, 90)",
        "CREATE TABLE KVSDIN (KVS DOUBLE, CVS DOUBLE, TEXT TEXT(20), Feld1 TEXT(20))",
        "INSERT INTO KVSDIN VALUES (40, 46, '40', 'PQJE')",
        "INSERT INTO KVSDIN VALUES (63, 73, '63', 'PQJE')",
        "INSERT INTO KVSDIN VALUES (100, 116, '100', 'PQJE')",
        "INSERT INTO KVSDIN VALUES (160, 185, '160', 'PQJE')",
        "INSERT INTO KVSDIN VALUES (250, 289, '250', 'PQJE')",
        "INSERT INTO KVSDIN VALUES (160, 185, '160', 'PQXA')",
        "INSERT INTO KVSDIN VALUES (250, 289, '250', 'PQXA')",
        "CREATE TABLE KVSANSI2 (TEXT TEXT(20), KVS DOUBLE, CVS DOUBLE, Feld1 TEXT(20))",
        "CREATE TABLE SB (VTYP TEXT(30), KVS DOUBLE, SB DOUBLE)",
        "INSERT INTO SB VALUES ('PQJE', 40, 49)",
        "INSERT INTO SB VALUES ('PQJE', 63, 61)",
        "INSERT INTO SB VALUES ('PQJE', 100, 77)",
        "INSERT INTO SB VALUES ('PQJE', 160, 98)",
        "INSERT INTO SB VALUES ('PQJE', 250, 122)",
        "CREATE TABLE DN_KD_STELLV (VTYP TEXT(30), DN DOUBLE, KD DOUBLE)",
        "INSERT INTO DN_KD_STELLV VALUES ('PQJE', 80, 79)",
        "INSERT INTO DN_KD_STELLV VALUES ('PQJE', 100, 100)",
        "INSERT INTO DN_KD_STELLV VALUES ('PQJE', 125, 124)",
    };
    for (const char* b : befehle)
        db->Execute(QString::fromUtf8(b), platform::DAOEmptyParam);
    return db;
}

// A standard valve on a position with no window, built on the program's
// reference data (field properties, code lists); the selection runs on the
// small database.
class StdAuswahl : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testfenster::ReferenzdatenLaden();
        fields::BuildUnitTables();
        if (fields::DAOEngine && ordner().isValid())
            auswahldaten() = Auswahldatenbank(ordner().filePath(QStringLiteral("auswahl.mdb")));
    }
    static void TearDownTestSuite()
    {
        auswahldaten().reset();
        testfenster::ReferenzdatenFreigeben();
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        ASSERT_TRUE(auswahldaten());
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1").arg(n); },
                                   [] { return QStringLiteral("en"); });
        Neu();
    }
    void TearDown() override
    {
        p.reset();
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
    }
    static QTemporaryDir& ordner()
    {
        static QTemporaryDir d;
        return d;
    }
    static std::unique_ptr<platform::DAODatabase>& auswahldaten()
    {
        static std::unique_ptr<platform::DAODatabase> db;
        return db;
    }

    // A new position of liquid cases with a standard valve of type PQJE.
    void Neu()
    {
        p.reset();
        p = std::make_unique<TVentilPosition>();
        p->Katalog = QStringLiteral("Frei");
        p->Ventilbauart = QStringLiteral("STD");
        p->Gehaeuseform = QStringLiteral("durchgang");
        p->Zustand = 0;
        p->Sicherheitsfaktor = 1.0;
        v = new TSTDVentil(*p);
        p->Ventil.reset(v);
        v->Erstellen();
        v->VentilTyp->ListenIndex = 0;
    }
    // Case c of the process table: inlet pressure in bar(a), temperature in
    // degC (NaN: the temperature cell empty), the required Kv and DN.
    void Betriebsfall(int c, double p1, double t1, double kv = 0, double dn = 0)
    {
        positions::SetzeZelle(p->Tab(Tabelle::Prozess), c, 4, std::isnan(t1) ? QString() : QStringLiteral("x"));
        p->t1[c] = std::isnan(t1) ? 0 : t1;
        p->p1[c] = p1;
        p->Zellen().KvErf[c] = kv;
        p->Zellen().DnErf[c] = dn;
    }
    // What F2 sets before the selection (the smallest size from the
    // required ones, every case active), then the selection on the small
    // database.
    void Auswahl()
    {
        p->MinNennweite = std::max({p->Zellen().DnErf[1], p->Zellen().DnErf[2], p->Zellen().DnErf[3]});
        p->FallAktiv.fill(true);
        fields::Referenzdatenbank.swap(auswahldaten());
        v->Auswahl();
        fields::Referenzdatenbank.swap(auswahldaten());
    }
    // A field's value as the user's own.
    static void Eigen(fields::TPFeldComboVary* f, double wert)
    {
        f->Wert = wert;
        f->WertNachText();
        f->Feldflags |= fields::feldflag::Geschuetzt;
    }
    static QStringList Texte(const platform::ScriptedAnswerer& s)
    {
        QStringList l;
        for (const auto& r : s.requests())
            l << r.text;
        return l;
    }

    // Building a valve may tell of new limits; no box waits.
    platform::ScriptedAnswerer keineBoxen;
    std::unique_ptr<TVentilPosition> p;
    TSTDVentil* v = nullptr;
};

// Size, Kvs and the data of the chosen Kvs: the size the type's Kv per DN²
// needs, the first size offered from there, the smallest Kvs of that size;
// a larger size or the required Kvs itself when the size has none; seat,
// travel and plug of the valve-type key.
TEST_F(StdAuswahl, SizeKvsSeatTravelAndPlug)
{
    // Seat, travel and plug hold this before; a field the selection leaves
    // keeps it.
    constexpr double kUnberuehrt = 5;
    struct Fall {
        const char* name;
        int typ;          // valve-type list index, -1 none
        const char* vtyp; // the key of the selection tables
        int bauform;
        double dnErf, kv, sicherheit;
        bool cv, kvsEigen; // the Kvs field shows Cv; holds the user's own 63
        // expected
        double minNennweite, koeffizient, dn, kvs;
        int kvsModus;
        double sb, hub, kd; // kUnberuehrt: the field is not written
    };
    const Fall faelle[] = {
        {"77.4 below the required DN 80", 0, "", 7, 80, 100, 1.0, false, false, 80, 0.0167, 80, 100, 2, 0, 0, 0},
        {"the estimate raises the smallest size", 0, "", 7, 50, 100, 1.0, false, false, 77.382, 0.0167, 80, 100, 2,
         0, 0, 0},
        {"no type: the largest coefficient", -1, "", 7, 0, 100, 1.0, false, false, 33.333, 0.09, 80, 100, 2, 0, 0, 0},
        {"every type's Kvs without a key", 0, "", 7, 80, 100, 1.1, false, false, 80, 0.0167, 80, 160, 2, 0, 0, 0},
        {"the key's seat, travel and plug", 0, "PQJE", 7, 80, 90, 1.0, false, false, 80, 0.0167, 80, 100, 2, 77, 30,
         79},
        {"Cv list, same Kvs", 0, "PQJE", 7, 80, 90, 1.0, true, false, 80, 0.0167, 80, 100, 2, 77, 30, 79},
        {"no Kvs of the size: a larger size", 0, "PQJE", 7, 80, 100, 1.1, false, false, 80, 0.0167, 100, 160, 2, 98,
         30, 100},
        {"no Kvs at all: the required Kvs", 0, "PQJE", 7, 80, 100, 3.0, false, false, 80, 0.0167, 80, 300, 2, 0, 0, 79},
        {"the user's Kvs: take-over never", 0, "PQJE", 7, 80, 90, 1.0, false, true, 80, 0.0167, 80, 63, 0, 61, 30, 79},
        {"segmented ball: its own seat", 0, "PQJE", 8, 80, 90, 1.0, false, false, 80, 0.0167, 80, 100, 2, kUnberuehrt,
         30, 79},
        {"rotary plug: its own travel", 0, "PQJE", 10, 80, 90, 1.0, false, false, 80, 0.0167, 80, 100, 2, 77,
         kUnberuehrt, 79},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu();
        platform::ScriptedAnswerer meldungen;
        v->VentilTyp->ListenIndex = f.typ;
        v->VTyp = QLatin1String(f.vtyp);
        p->BauformIndex = f.bauform;
        p->Sicherheitsfaktor = f.sicherheit;
        v->KVs->Begleitfeld->ListenIndex = f.cv ? 1 : 0;
        if (f.kvsEigen)
            Eigen(v->KVs, 63);
        for (fields::TPFeldNumerisch* feld : {v->Sb, v->Hub, v->Kd})
            feld->Setz(kUnberuehrt);
        Betriebsfall(1, 10, 20, f.kv, f.dnErf);
        Auswahl();

        EXPECT_NEAR(p->MinNennweite, f.minNennweite, 1e-3);
        EXPECT_EQ(p->KvsKoeffizient, f.koeffizient);
        EXPECT_EQ(v->DN->Wert, f.dn);
        EXPECT_NEAR(v->KVs->Wert, f.kvs, 1e-9);
        EXPECT_EQ(fields::ParseFloatText(p->Zellen().KvsText), v->KVs->Wert);
        EXPECT_EQ(p->Uebernahmemodi[2], f.kvsModus);
        // The pipe takes the valve's size.
        EXPECT_EQ(v->D1->Wert, f.dn);
        EXPECT_EQ(v->D2->Wert, f.dn);
        EXPECT_EQ(v->Sb->Text, fields::FeldZahlText(f.sb));
        EXPECT_EQ(v->Hub->Text, fields::FeldZahlText(f.hub));
        EXPECT_EQ(v->Kd->Text, fields::FeldZahlText(f.kd));
        EXPECT_TRUE(meldungen.requests().empty()) << Texte(meldungen).join(u'|').toStdString();
    }
}

// PN and body material: the first rating row, in the table's order, of a
// material the valve allows whose rating at the operating temperature
// holds the highest inlet pressure. None: unless the PN is the user's own,
// a warning, and no case is calculated.
TEST_F(StdAuswahl, RatingAtTheOperatingTemperature)
{
    constexpr int kKeiner = -1;
    struct Fall {
        const char* name;
        bool klasse; // the PN field shows classes (the ANSI ratings)
        std::array<double, 3> t1;
        double p1;
        bool pnEigen, ohneWerkstoffe;
        // expected
        double pn;
        int werkstoff; // index in code list WERKS
        bool warnung;
    };
    const Fall faelle[] = {
        {"zero ratings and a material not allowed never hold", false, {20, kOhneWert, kOhneWert}, 10, false, false, 16, 0,
         false},
        {"cold service at its coldest case", false, {10, -30, kOhneWert}, 10, false, false, 16, 2, false},
        {"an exact column, the one before not rated", false, {-10, kOhneWert, kOhneWert}, 10, false, false, 16, 0, false},
        {"an exact column", false, {200, kOhneWert, kOhneWert}, 13.5, false, false, 16, 2, false},
        {"between two columns", false, {250, 150, kOhneWert}, 12, false, false, 16, 2, false},
        {"not rated at the temperature (Null)", false, {-60, kOhneWert, kOhneWert}, 1, false, false, 16, 2, false},
        {"a higher PN when none of PN 16 holds", false, {20, kOhneWert, kOhneWert}, 30, false, false, 40, 6, false},
        {"above the last column", false, {450, kOhneWert, kOhneWert}, 1, false, false, 40, kKeiner, true},
        {"above the last column, the user's PN", false, {450, kOhneWert, kOhneWert}, 1, true, false, 40, kKeiner, false},
        {"below the first column", false, {-70, kOhneWert, kOhneWert}, 1, false, false, 40, kKeiner, true},
        {"at the first column, not below 0", true, {38, kOhneWert, kOhneWert}, 25, false, false, 50, 8, false},
        {"below the first column, not below 0", true, {20, kOhneWert, kOhneWert}, 1, false, false, 40, kKeiner, true},
        {"no material allowed", false, {20, kOhneWert, kOhneWert}, 10, false, true, 40, kKeiner, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu();
        platform::ScriptedAnswerer meldungen;
        v->PN->Begleitfeld->ListenIndex = f.klasse ? 1 : 0;
        v->PN->Wert = 40;
        v->PN->WertNachText();
        if (f.pnEigen)
            v->PN->Feldflags |= fields::feldflag::Geschuetzt;
        if (f.ohneWerkstoffe)
            v->Werkstoff->Indexliste.clear();
        for (int c = 1; c <= 3; ++c)
            Betriebsfall(c, c == 1 ? f.p1 : f.p1 / 2, f.t1[std::size_t(c - 1)], 10, 50);
        Auswahl();

        EXPECT_EQ(v->PNDruck, f.p1);
        EXPECT_EQ(v->PN->Wert, f.pn);
        if (f.klasse && !f.warnung) {
            EXPECT_EQ(v->PN->Text, u"300");
        }
        EXPECT_EQ(v->Werkstoff->ListenIndex, f.werkstoff);
        const bool aktiv = !f.warnung;
        EXPECT_EQ(p->FallAktiv, (std::array<bool, 3>{aktiv, aktiv, aktiv}));
        EXPECT_EQ(Texte(meldungen), f.warnung ? QStringList{QLatin1String(kPruefePN)} : QStringList{});
        if (f.warnung) {
            EXPECT_EQ(meldungen.requests()[0].kind, platform::MsgKind::Warning);
        }
    }
}

// The packing that holds the hottest case: PTFE to 220 degC, graphite to
// 350; above that the packing stays.
TEST_F(StdAuswahl, PackingByTheHottestCase)
{
    const std::pair<double, int> faelle[] = {{220, 0}, {350, 1}, {351, 3}};
    for (const auto& [t, index] : faelle) {
        SCOPED_TRACE(t);
        Neu();
        v->Stopfb->SetzIndex(3);
        Betriebsfall(1, 5, t, 10, 50);
        Betriebsfall(2, 5, 20, 10, 50);
        Auswahl();
        EXPECT_EQ(v->Stopfb->ListenIndex, index);
    }
}

// The Kvs field's list: the Kvs (or, in Cv, the Cv of the series) of the
// valve-type key at the chosen size.
TEST_F(StdAuswahl, KvsListQuery)
{
    struct Fall {
        const char* vtyp;
        bool cv;
        double dn;
        const char* sql;
    };
    const Fall faelle[] = {
        {"", false, 0, "SELECT DISTINCT KVS FROM KVS_HUB b WHERE  TRUE"},
        {"PQXA", false, 80, "SELECT DISTINCT KVS FROM KVS_HUB b WHERE (VTYP=\"PQXA\") AND (DN=80)"},
        {"YQ.X PundoraFTC", true, 0,
         "SELECT DISTINCT CVS FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND (Feld1=\"YQ.X PundoraFTC\") AND "
         "(VTYP=\"YQ.X PundoraFTC\")"},
        {"", true, 62.5, "SELECT DISTINCT CVS FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND  TRUE AND (DN=62.5)"},
    };
    for (const Fall& f : faelle) {
        v->VTyp = QLatin1String(f.vtyp);
        v->KVs->Begleitfeld->ListenIndex = f.cv ? 1 : 0;
        v->DN->Wert = f.dn;
        QString sql;
        v->KVs->Listenabfrage(v->KVs, sql);
        EXPECT_EQ(sql, QLatin1String(f.sql));
    }
}

// A database error of the rating search is one box of the message table's
// entries, and no rating.
TEST_F(StdAuswahl, RatingTableErrorIsOneBox)
{
    platform::ScriptedAnswerer meldungen;
    Betriebsfall(1, 10, 20);
    QString werkstoff = QStringLiteral("x");
    double pn = 1;
    v->PN_Werkstoff(v->Werkstoff, QStringLiteral("DRTEXX"), werkstoff, pn, QStringLiteral(",NPNTYP WHERE TRUE"));
    EXPECT_EQ(pn, 0);
    EXPECT_TRUE(werkstoff.isEmpty());
    ASSERT_EQ(meldungen.count(), 1);
    EXPECT_EQ(meldungen.requests()[0].text, u"M130M131M132DRTEXXM134");
    EXPECT_EQ(meldungen.requests()[0].kind, platform::MsgKind::Error);
}

TEST(ZahlOderSperrwert, AnEmptyOrZeroRatingNeverHolds)
{
    EXPECT_EQ(ZahlOderSperrwert(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(ZahlOderSperrwert(QStringLiteral("-3")), -3);
    for (const char* t : {"", "0", "0.0", "abc"})
        EXPECT_EQ(ZahlOderSperrwert(QLatin1String(t)), -9e9) << t;
}

// ---- The built reference data ----

class GebauteAuswahldaten : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ReferenzdatenbankOeffnen(); }
    void SetUp() override { ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built"; }

    static std::vector<QStringList> Zeilen(const QString& sql, int spalten)
    {
        std::vector<QStringList> zeilen;
        fields::DatensaetzeLesen(sql, [&](platform::DAORecordset& rs) {
            QStringList z;
            for (int i = 0; i < spalten; ++i) {
                QString t;
                fields::FeldTextLesen(rs, i, t);
                z << t;
            }
            zeilen.push_back(z);
            return true;
        });
        return zeilen;
    }
    static double Zahl(const QString& t) { return fields::ParseFloatText(t); }
};

// The selection takes the first row its queries return: the rating join
// gives the rating table's rows in their authored order (by PN, then the
// materials' preference), the size and Kvs queries theirs.
TEST_F(GebauteAuswahldaten, QueriesKeepTheAuthoredOrder)
{
    const QString materialien = QStringLiteral(
        "(\"1\",\"2\",\"3\",\"4\",\"7\",\"8\",\"9\",\"10\",\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\","
        "\"19\",\"20\")");
    for (const char* tabelle : {"DRTEDIN", "DRTEANSI"}) {
        SCOPED_TRACE(tabelle);
        const QString t = QLatin1String(tabelle);
        // Material/PN of each row, in the table's order.
        QStringList erwartet;
        std::set<QString> angeboten;
        for (const QStringList& z : Zeilen(QStringLiteral("SELECT PNVAL FROM NPNTyp WHERE tdurchgang = TRUE"), 1))
            angeboten.insert(z[0]);
        for (const QStringList& z : Zeilen(QStringLiteral("SELECT WERKSTOFF, PN FROM ") + t, 2))
            if (z[0] != u"TEMPERATUR" && materialien.contains(u'"' + z[0] + u'"') && angeboten.count(z[1]))
                erwartet << z.join(u'/');
        ASSERT_GT(erwartet.size(), 10);
        QStringList join;
        double pn = 0;
        for (const QStringList& z : Zeilen(QStringLiteral("SELECT * FROM ") + t +
                                               QStringLiteral(" ,NPNTYP WHERE (PN = PNVAL) AND (tdurchgang = TRUE) "
                                                              "AND (Werkstoff in ") +
                                               materialien + QStringLiteral(" )"),
                                           2)) {
            join << z.join(u'/');
            EXPECT_LE(pn, Zahl(z[1])) << "by PN"; // the authored order
            pn = Zahl(z[1]);
        }
        EXPECT_EQ(join.join(u' ').toStdString(), erwartet.join(u' ').toStdString());
    }

    // Sizes from the smallest needed, Kvs of the size from the smallest.
    const auto dn = Zeilen(QStringLiteral("SELECT DN FROM NDNTyp a WHERE (tPQJE = TRUE ) AND (DN>=77.382)"), 1);
    ASSERT_GE(dn.size(), 2u);
    EXPECT_EQ(dn[0][0], u"80");
    for (const char* von : {"FROM KVS_HUB b WHERE (VTYP=\"PQJE\") AND (DN=80)",
                            "FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND (Feld1=\"PQJE\") AND (VTYP=\"PQJE\") "
                            "AND (DN=80)"}) {
        SCOPED_TRACE(von);
        const auto kvs = Zeilen(QStringLiteral("SELECT b.KVS ") + QLatin1String(von) + QStringLiteral(" AND (b.KVS>=20)"), 1);
        ASSERT_GE(kvs.size(), 2u);
        EXPECT_EQ(kvs[0][0], u"25");
        for (std::size_t i = 1; i < kvs.size(); ++i)
            EXPECT_LT(Zahl(kvs[i - 1][0]), Zahl(kvs[i][0]));
    }
    // The fallback: the smallest size that reaches the Kvs, its smallest Kvs.
    const auto rueck = Zeilen(QStringLiteral("SELECT b.KVS,DN FROM KVS_HUB b WHERE (VTYP=\"PQJE\") AND (b.KVS>=150)"
                                             "AND(DN>=80) ORDER BY DN"),
                              2);
    ASSERT_FALSE(rueck.empty());
    EXPECT_EQ(rueck[0], (QStringList{QStringLiteral("160"), QStringLiteral("100")}));
}

// Every valve-type key the valve classes use has Kvs with travel, a seat
// bore for each of its Kvs, a plug diameter for each of its sizes, and its
// Kvs in the Kvs series under the same key (the Cv list joins them); the
// rows of a key come by size, then Kvs. The key "x" (a combination that
// does not exist) has none.
TEST_F(GebauteAuswahldaten, EveryValveTypeKeyHasSelectionData)
{
    const char* schluessel[] = {"PQJE",       "PQJF",       "PQJM",          "PQXA",           "PQXDD",
                                "PQXDS",      "PQXDL",      "WG35b",         "PQXE",           "WG31a",
                                "PQJC",       "MXF88PN25",  "MXF88PN50",     "MXF88PN100",     "MXF88PN160",
                                "WG31e",      "YQ.X PundoraFTC", "YQ.X PundoraFTCW", "YQ.X PundoraFTO"};
    for (const char* k : schluessel) {
        SCOPED_TRACE(k);
        const QString typ = QStringLiteral("(VTYP=\"%1\")").arg(QLatin1String(k));
        const auto zeilen = Zeilen(QStringLiteral("SELECT DN, KVS, HUB FROM KVS_HUB WHERE ") + typ, 3);
        ASSERT_FALSE(zeilen.empty());
        std::set<QString> kvsWerte, groessen;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const QStringList& z = zeilen[i];
            EXPECT_GT(Zahl(z[2]), 0) << z.join(u' ').toStdString();
            if (i > 0) {
                const QStringList& v = zeilen[i - 1];
                EXPECT_TRUE(Zahl(v[0]) < Zahl(z[0]) || (Zahl(v[0]) == Zahl(z[0]) && Zahl(v[1]) < Zahl(z[1])))
                    << z.join(u' ').toStdString();
            }
            kvsWerte.insert(z[1]);
            groessen.insert(z[0]);
        }
        for (const QString& kvs : kvsWerte) {
            EXPECT_EQ(Zeilen(QStringLiteral("SELECT SB FROM SB WHERE ") + typ + QStringLiteral(" AND KVS=") + kvs, 1).size(),
                      1u)
                << kvs.toStdString();
            EXPECT_EQ(Zeilen(QStringLiteral("SELECT CVS FROM KVSDIN WHERE KVS=") + kvs +
                                 QStringLiteral(" AND Feld1=\"%1\"").arg(QLatin1String(k)),
                             1)
                          .size(),
                      1u)
                << kvs.toStdString();
        }
        for (const QString& dn : groessen)
            EXPECT_EQ(
                Zeilen(QStringLiteral("SELECT KD FROM DN_KD_STELLV WHERE ") + typ + QStringLiteral(" AND DN=") + dn, 1)
                    .size(),
                1u)
                << dn.toStdString();
    }
    for (const char* tabelle : {"KVS_HUB", "SB", "DN_KD_STELLV"})
        EXPECT_TRUE(Zeilen(QStringLiteral("SELECT * FROM %1 WHERE VTYP=\"x\"").arg(QLatin1String(tabelle)), 1).empty());
}

// ---- A whole sizing run with the selection ----

class StdAuswahlDimensionierung : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        testfenster::ReferenzdatenLaden();
        fields::BuildUnitTables();
    }
    static void TearDownTestSuite()
    {
        testsupport::Rechenumgebung::Schliessen();
        testfenster::ReferenzdatenFreigeben();
    }
};

// Water 10 -> 5 bar at 20 degC, 10 m3/h (Kv about 4.5), on a standard
// valve of type PQJE: F2 proposes a size, a rated PN with its material, a
// Kvs of the series and the pipe; a second run of the same position
// prepares no query again.
TEST_F(StdAuswahlDimensionierung, SecondRunPreparesNothingNew)
{
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    TVentilPosition p;
    p.Katalog = QStringLiteral("Frei");
    p.Rechenstandard = QStringLiteral("DIN IEC");
    p.Ventilbauart = QStringLiteral("STD");
    p.Gehaeuseform = QStringLiteral("durchgang");
    p.Mediumname = QStringLiteral("Wasser");
    p.MediumNr = 0;
    p.Zustand = 0;
    p.Sicherheitsfaktor = 1.1;
    auto* v = new TSTDVentil(p);
    p.Ventil.reset(v);
    v->Erstellen();
    v->VentilTyp->ListenIndex = 0;
    v->VTyp = QStringLiteral("PQJE");
    fields::FallWerte* werte[] = {&p.q, &p.p1, &p.p2, &p.t1};
    const double zahlen[] = {10, 10, 5, 20};
    for (int r = 1; r <= 4; ++r) {
        p.Tab(Tabelle::Prozess).SetzeZelle(1, r, fields::FloatToDisplayText(zahlen[r - 1]));
        (*werte[r - 1])[1] = zahlen[r - 1];
    }

    const DimensionierungsErgebnis erste = Dimensioniere(p);
    ASSERT_EQ(erste.Fall(1), FallAusgang::Berechnet);
    const double kv = p.Zellen().KvErf[1];
    EXPECT_NEAR(kv / 4.468, 1.0, 0.02) << kv;
    EXPECT_GE(v->KVs->Wert, kv * 1.1);
    EXPECT_GT(v->DN->Wert, 0);
    EXPECT_LE(v->KVs->Wert, 0.0167 * v->DN->Wert * v->DN->Wert + 0.4);
    EXPECT_GT(v->PN->Wert, 0);
    EXPECT_GE(v->Werkstoff->ListenIndex, 0);
    EXPECT_GT(v->Sb->Wert, 0);
    EXPECT_GT(v->Hub->Wert, 0);
    EXPECT_GT(v->Kd->Wert, 0);
    EXPECT_EQ(v->D2->Wert, v->DN->Wert);
    for (const auto& m : erste.meldungen)
        EXPECT_NE(m.kind, platform::MsgKind::Error) << m.text.toStdString();

    const std::uint64_t vorher = platform::DAOPreparedStatementCount();
    const DimensionierungsErgebnis zweite = Dimensioniere(p);
    EXPECT_EQ(zweite.Fall(1), FallAusgang::Berechnet);
    EXPECT_EQ(platform::DAOPreparedStatementCount(), vorher);
}

// A butterfly with no type takes its key from the size (and its butterfly
// type): every size of the design from DN 100 on must find Kvs rows under
// that key, with a travel and a shaft diameter, or the selection has no
// Kvs to offer. The key is the one the valve's own Kvs query names.
TEST_F(StdAuswahlDimensionierung, ButterflyWithoutTypeFindsKvsAtEverySize)
{
    std::vector<double> groessen;
    fields::DatensaetzeLesen(QStringLiteral("SELECT DN FROM NDNTyp WHERE (tklappe = TRUE) AND (DN >= 100)"),
                             [&](platform::DAORecordset& rs) {
                                 QString t;
                                 fields::FeldTextLesen(rs, 0, t);
                                 groessen.push_back(fields::ParseFloatText(t));
                                 return true;
                             });
    ASSERT_FALSE(groessen.empty());
    EXPECT_EQ(groessen.back(), 600);

    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    std::set<QString> schluessel;
    // Butterfly types 0 (plain), 1 (low-noise) and 2 (triple offset) have
    // keys of their own up to DN 400.
    for (int klappeTyp : {0, 1, 2})
        for (double dn : groessen) {
            SCOPED_TRACE(::testing::Message() << "DN " << dn << ", butterfly type " << klappeTyp);
            TVentilPosition p;
            p.Katalog = QStringLiteral("Frei");
            p.Gehaeuseform = QStringLiteral("klappe");
            auto* v = new TKlappe(p);
            p.Ventil.reset(v);
            v->Erstellen();
            ASSERT_LT(v->VentilTyp->ListenIndex, 0);
            v->DN->Wert = dn;
            v->KlappeTyp->ListenIndex = klappeTyp;
            QString sql;
            v->KVs->Listenabfrage(v->KVs, sql);
            ASSERT_FALSE(sql.isEmpty());
            schluessel.insert(v->VTyp);

            int zeilen = 0;
            fields::DatensaetzeLesen(sql, [&](platform::DAORecordset&) { return ++zeilen, true; });
            EXPECT_GT(zeilen, 0) << v->VTyp.toStdString() << ": " << sql.toStdString();
            const QString typUndDn = QStringLiteral("WHERE (VTYP=\"%1\") AND (DN=%2)")
                                         .arg(v->VTyp, fields::FormatiereSQLZahl(dn));
            platform::Variant hub, kd;
            fields::HoleEinzelwert(QStringLiteral("SELECT HUB FROM KVS_HUB ") + typUndDn, 0, hub);
            fields::HoleEinzelwert(QStringLiteral("SELECT KD FROM DN_KD_STELLV ") + typUndDn, 0, kd);
            EXPECT_EQ(hub.toDouble(), 90) << v->VTyp.toStdString();
            EXPECT_GT(kd.toDouble(), 0) << v->VTyp.toStdString();

            // The selection looks the type up from the chosen size and Kvs
            // (the first key whose rows hold both): at each Kvs of the key no
            // other butterfly key may come first and take its place.
            const std::set<QString> klappenSchluessel(TKlappe::kKlappenVTypen.begin(),
                                                      TKlappe::kKlappenVTypen.end());
            QStringList kvsWerte;
            fields::DatensaetzeLesen(sql, [&](platform::DAORecordset& rs) {
                QString kvs;
                fields::FeldTextLesen(rs, 0, kvs);
                kvsWerte << kvs;
                return true;
            });
            for (const QString& kvs : kvsWerte) {
                platform::Variant erster;
                fields::HoleEinzelwert(QStringLiteral("SELECT VTYP FROM KVS_HUB WHERE (KVS=") + kvs +
                                           QStringLiteral(") AND (DN=") + fields::FormatiereSQLZahl(dn) + u')',
                                       0, erster);
                const QString k = erster.text();
                const bool eigene = k == v->VTyp || (v->VTyp.startsWith(u"PQXD") && k.startsWith(u"PQXD"));
                EXPECT_TRUE(eigene || !klappenSchluessel.count(k))
                    << "Kvs " << kvs.toStdString() << ": " << k.toStdString() << " before " << v->VTyp.toStdString();
            }
        }
    // Sizes above DN 400 take the large-butterfly key.
    EXPECT_TRUE(schluessel.count(QStringLiteral("PQJC")));
    EXPECT_TRUE(schluessel.count(QStringLiteral("PQXDL")));
}

} // namespace
} // namespace valves
