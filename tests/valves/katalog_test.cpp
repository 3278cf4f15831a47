// The catalog entry against a small catalog in a temporary program folder:
// codes read and written, variant numbers, the catalog's own errors, the
// price conditions and the price search, the choice of the catalog file
// and the loader of the two companion tables.
#include "katalog_fixture.h"

#include "fields/codelisten.h"
#include "platform/dialogs.h"
#include "support/referenzdatenbank.h"
#include "valves/katalog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace katalogtest;
using platform::ModalResult;
using valves::Tifs;

std::vector<QString> texte(const platform::ScriptedAnswerer& a)
{
    std::vector<QString> r;
    for (const auto& m : a.requests())
        r.push_back(m.text);
    return r;
}

TEST(KatalogEintrag, ReadsAndWritesArticleCodes)
{
    KatalogOrdner ordner;
    const QString unbekannt =
        QStringLiteral("Unbekannte Option -in aktuellem Katalog nicht enthalten: TST  Größe=99  (diese Auswahl geht verloren)");
    const QString kurz = QStringLiteral("ArtikelCode inkompatibel zu aktuellem Katalog (TST) -zu kurz");
    struct Fall {
        const char* eingabe;
        const char* code;           // the article code afterwards
        std::vector<int> auswahl;   // per feature: Größe, Werkstoff, Dichtung
        std::vector<QString> warnungen;
    } faelle[] = {
        {"TST-G20-1", "TST-G20-1", {1, 0, 0}, {}},
        {" TST-S30-2 ", "TST-S30-2", {2, 1, 1}, {}},
        {"TST-S-30-2", "TST-S30-2", {2, 1, 1}, {}}, // every further dash is dropped
        {"TST-***-*", "TST-***-*", {-1, -1, -1}, {}},
        {"TST", "TST-***-*", {-1, -1, -1}, {}},
        {"TST-G", "TST-G**-*", {-1, 0, -1}, {kurz, kurz}},
        {"TST-G99-1", "TST-G**-1", {-1, 0, 0}, {unbekannt}},
        {"TST-Gxx-1", "TST-G**-1", {-1, 0, 0}, {}},
        {"123456", "TST-S30-2", {2, 1, 1}, {}},
        {"100000", "TST-G10-1", {0, 0, 0}, {}},
        {"99999", "99999-", {}, {}}, // not a variant number: a type
        {"654321", "654321-", {}, {}}, // a variant number the table lacks
        {"NIX-123", "NIX-", {}, {}},
        {"-TST", "-TST-", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        platform::ScriptedAnswerer antworten;
        const auto t = Tifs::CreateAusArtikelCode(QString::fromUtf8(f.eingabe));
        EXPECT_EQ(t->ArtikelCode(), QString::fromUtf8(f.code));
        EXPECT_EQ(t->Auswahl, f.auswahl);
        EXPECT_EQ(texte(antworten), f.warnungen);
    }
}

TEST(KatalogEintrag, LoadsTheTypeOnce)
{
    KatalogOrdner ordner;
    Tifs t;
    t.LadeTyp(QStringLiteral("TST-G20-1"));
    EXPECT_EQ(t.Merkmale, (QStringList{"Größe", "Werkstoff", "Dichtung"}));
    EXPECT_EQ(t.Texte[0], (QStringList{"DN 10", "DN 20", "DN 30"}));
    EXPECT_EQ(t.Strich, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(t.CodeReihenfolge, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(t.PreisMerkmal, (std::vector<int>{0, 0, 2, 1}));
    EXPECT_EQ(t.Regeln, (QStringList{"Y201 X103", "X103 Y201"}));
    ASSERT_EQ(t.Treffer.size(), 2u);
    EXPECT_EQ(t.Treffer[0].size(), 1u);
    EXPECT_EQ(t.Treffer[1].size(), 2u);
    // The same type again: neither reloaded nor the code's options read.
    t.Auswahl[2] = -1;
    t.Merkmale[0] = QStringLiteral("geändert");
    t.LadeTyp(QStringLiteral("TST-S30-2"));
    EXPECT_EQ(t.Auswahl, (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(t.Merkmale[0], QStringLiteral("geändert"));
    // Another type replaces everything.
    t.LadeTyp(QStringLiteral("NIX"));
    EXPECT_EQ(t.Typ, QStringLiteral("NIX"));
    EXPECT_EQ(t.MerkmalAnzahl(), 0);
    EXPECT_TRUE(t.Treffer.empty());
}

// A type whose Encod and BezM0 lines are out of range: both messages, the
// unset code position skipped (never read as feature 0), a daten2 count
// that asks for more than its blob leaves the match table empty.
TEST(KatalogEintrag, ReportsCatalogErrors)
{
    KatalogOrdner ordner;
    platform::ScriptedAnswerer antworten;
    const auto t = Tifs::CreateAusArtikelCode(QStringLiteral("BAD-8"));
    EXPECT_EQ(texte(antworten), (std::vector<QString>{QStringLiteral("Fehler: ArtikelCodeReihenFolgeSpalte (Wendrel?)BAD"),
                                                      QStringLiteral("Fehler: MerkmalM1..Mn ZuordnungBAD Stufe_M5")}));
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(t->CodeReihenfolge, (std::vector<int>{1, -1}));
    EXPECT_EQ(t->Auswahl, (std::vector<int>{-1, 1}));
    EXPECT_EQ(t->ArtikelCode(), QStringLiteral("BAD-8"));
    EXPECT_EQ(t->PreisMerkmal, (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(t->Treffer.size(), 1u);
    EXPECT_TRUE(t->Treffer[0].empty());
}

TEST(KatalogEintrag, WithoutCatalogEntriesStayEmpty)
{
    KatalogOrdner ordner;
    QFile::remove(ordner.katalog());
    platform::ScriptedAnswerer antworten;
    EXPECT_FALSE(valves::OpenCatalog());
    const auto t = Tifs::CreateAusArtikelCode(QStringLiteral("TST-G20-1"));
    EXPECT_EQ(t->ArtikelCode(), QStringLiteral("TST-"));
    EXPECT_EQ(t->MerkmalAnzahl(), 0);
    EXPECT_EQ(antworten.count(), 0);
    double preis = 0, offen = 0;
    t->Preis(preis, offen);
    EXPECT_EQ(preis, valves::kKeinPreis);
    EXPECT_EQ(offen, valves::kKeinOffenerPreis);

    // A file that is no table packet: an error, the catalog stays closed.
    schreibe(ordner.katalog(), QByteArray("kein Katalog"));
    EXPECT_FALSE(valves::OpenCatalog());
    EXPECT_EQ(antworten.count(), 1);
}

TEST(KatalogPreis, EvaluatesConditions)
{
    struct Fall {
        const char* bedingung;
        QStringList codes; // price numbers 0, 1, 2, ...
        bool gilt, offen, fehlerhaft;
    } faelle[] = {
        // Two clauses: M2 with the run 01 02, M5 with 7.
        {"2_0102A5_7", {"*", "x", "02", "x", "x", "7"}, true, false, false},
        {"2_0102A5_7", {"*", "x", "01", "x", "x", "8"}, false, false, false},
        {"2_0102A5_7", {"*", "x", "03", "x", "x", "7"}, false, false, false},
        {"2_0102A5_7", {"*", "x", "01", "x", "x", "*"}, true, true, false},
        {"2_0102A5_7", {"*", "x", "*", "x", "x", "7"}, true, true, false},
        // Alternatives of a clause.
        {"2_03V5_7", {"*", "x", "01", "x", "x", "7"}, true, false, false},
        {"2_03V5_8A1_x", {"*", "x", "01", "x", "x", "7"}, false, false, false},
        {"1_xyzV2_0102", {"*", "q", "02"}, true, false, false},
        // A run is read code by code: "1002" holds 10 and 02, not 00.
        {"1_1002", {"*", "00"}, false, false, false},
        {"1_1002", {"*", "02"}, true, false, false},
        // Malformed: no number before "_", no "_", a number beyond the codes.
        {"kaputt", {"*", "1"}, false, false, true},
        {"_1", {"*", "1"}, false, false, true},
        {"x_1", {"*", "1"}, false, false, true},
        {"1_1A", {"*", "1"}, false, false, true},
        {"9_1", {"*", "1"}, false, false, true},
        {"", {"*"}, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bedingung);
        const auto e = valves::PreisBedingung(QString::fromUtf8(f.bedingung), f.codes);
        EXPECT_EQ(e.gilt, f.gilt);
        EXPECT_EQ(e.offen, f.offen);
        EXPECT_EQ(e.fehlerhaft, f.fehlerhaft);
    }
}

TEST(KatalogPreis, SearchesThePriceTable)
{
    KatalogOrdner ordner;
    ASSERT_TRUE(valves::OpenCatalog());
    struct Fall {
        const char* code;
        double preis, offen;
    } faelle[] = {
        // 100 (Größe 20) + 40 (Stahl and hart) + 7 (hart): the last row
        // of the table counts too.
        {"TST-S20-2", 147, 0},
        {"TST-G30-1", 150, 0},
        // Größe unselected: its rows go to the open price.
        {"TST-G**-2", 7, 250},
        {"TST-***-*", 0, 250 + 40 + 7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        const auto t = Tifs::CreateAusArtikelCode(QString::fromUtf8(f.code));
        double preis = -1, offen = -1;
        t->Preis(preis, offen);
        EXPECT_EQ(preis, f.preis);
        EXPECT_EQ(offen, f.offen);
    }
    Tifs t;
    double preis = -1, offen = -1;
    // A malformed condition: the open price becomes -(sum + 1).
    t.Typ = QStringLiteral("TSM");
    t.PreisSuchen({"*", "10", "*"}, preis, offen);
    EXPECT_EQ(preis, 100);
    EXPECT_EQ(offen, -31);
    t.Typ = QStringLiteral("NIX");
    t.PreisSuchen({"*"}, preis, offen);
    EXPECT_EQ(preis, 999999);
    EXPECT_EQ(offen, -1000000);
}

// Which file OpenCatalog loads when the setting names another catalog.
TEST(KatalogDatei, FollowsTheSettingAndItsDate)
{
    const QString frage = QStringLiteral(
        "Der Standardkatalog im Programmverzeichnis hat ein aktuelleres Datum als der ausgewählte Katalog (%1). Soll der "
        "Standardkatalog geladen werden?");
    enum Einstellung { Keine, Fehlt, Aelter, Neuer };
    struct Fall {
        const char* name;
        Einstellung einstellung; // the chosen catalog, against the standard one
        ModalResult antwort;
        bool gewaehlt;           // the chosen one is loaded
        bool gefragt;
        bool bleibt;             // the setting is kept
    } faelle[] = {
        {"no setting", Keine, ModalResult::None, false, false, true},
        {"missing file", Fehlt, ModalResult::None, false, false, true},
        {"chosen is newer", Neuer, ModalResult::None, true, false, true},
        {"standard newer, Yes", Aelter, ModalResult::Yes, false, true, false},
        {"standard newer, No", Aelter, ModalResult::No, true, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        KatalogOrdner ordner;
        const QString anderer = ordner.dir.filePath(QStringLiteral("anderer"));
        ASSERT_TRUE(QFile::copy(ordner.katalog(), anderer));
        const QDateTime jetzt = QDateTime::currentDateTime();
        QFile standard(ordner.katalog()), andere(anderer);
        ASSERT_TRUE(standard.open(QIODevice::ReadWrite) && andere.open(QIODevice::ReadWrite));
        ASSERT_TRUE(standard.setFileTime(jetzt.addDays(-1), QFileDevice::FileModificationTime));
        ASSERT_TRUE(andere.setFileTime(f.einstellung == Aelter ? jetzt.addDays(-2) : jetzt, QFileDevice::FileModificationTime));
        standard.close();
        andere.close();
        const QString wert = f.einstellung == Keine ? QString()
                             : f.einstellung == Fehlt ? ordner.dir.filePath(QStringLiteral("fehlt"))
                                                      : anderer;
        platform::WriteSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("Katalog"), wert);
        platform::ScriptedAnswerer antworten({f.antwort});
        ASSERT_TRUE(valves::OpenCatalog());
        EXPECT_EQ(valves::KatalogPfad(), f.gewaehlt ? anderer : ordner.katalog());
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].text, frage.arg(anderer));
            EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Confirmation);
            EXPECT_EQ(antworten.requests()[0].buttons, platform::mbYesNo);
        }
        EXPECT_EQ(platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("Katalog"), QString()),
                  f.bleibt ? wert : QString());
        // Open once: the next call asks nothing.
        EXPECT_TRUE(valves::OpenCatalog());
        EXPECT_EQ(antworten.count(), f.gefragt ? 1 : 0);
    }
}

// The variant look-up waits for the variant table only, the price search
// for the price table only.
TEST(KatalogLader, WaitsPerTable)
{
    KatalogOrdner ordner;
    std::promise<void> preiseFrei;
    std::shared_future<void> frei = preiseFrei.get_future().share();
    std::atomic<int> aufrufe{0};
    char name[32] = {};
    int nice = 0;
    const int hauptNice = getpriority(PRIO_PROCESS, 0); // 0: the calling thread
    valves::VariantenLader lader(ordner.katalog(), [&](int tabelle, const std::atomic<bool>&) {
        ++aufrufe;
        if (tabelle == 0) {
            pthread_getname_np(pthread_self(), name, sizeof name);
            nice = getpriority(PRIO_PROCESS, id_t(gettid())) - hauptNice;
        }
        if (tabelle == 1)
            frei.wait();
    });
    EXPECT_EQ(lader.Varianten().ZeilenAnzahl(), 2);
    EXPECT_TRUE(lader.VariantenGeladen());
    EXPECT_FALSE(lader.PreiseGeladen());
    preiseFrei.set_value();
    EXPECT_EQ(lader.Preise().ZeilenAnzahl(), 8);
    EXPECT_TRUE(lader.PreiseGeladen());
    EXPECT_EQ(aufrufe.load(), 2);
    EXPECT_STREQ(name, "VariantenLaden");
    EXPECT_EQ(nice, std::min(hauptNice + 10, 19) - hauptNice) << "the thread's own nice, not the process's";
}

// A price table that cannot be read: the status text names it, the
// variants still resolve, prices are the sentinels.
TEST(KatalogLader, BrokenPriceTable)
{
    KatalogOrdner ordner;
    schreibe(ordner.katalog() + QStringLiteral(".prix"), QByteArray("\x78\xda kaputt", 9));
    QStringList status;
    valves::SetzeKatalogStatus([&](const QString& s) { status << s; });
    ASSERT_TRUE(valves::OpenCatalog());
    const auto t = Tifs::CreateAusArtikelCode(QStringLiteral("123456"));
    EXPECT_EQ(t->ArtikelCode(), QStringLiteral("TST-S30-2"));
    double preis = 0, offen = 0;
    t->Preis(preis, offen);
    EXPECT_EQ(preis, valves::kKeinPreis);
    EXPECT_EQ(offen, valves::kKeinOffenerPreis);
    QCoreApplication::processEvents();
    // (Texts of the loaders of earlier tests may come first.)
    EXPECT_TRUE(status.contains(QStringLiteral("Katalogtabelle nicht geladen: ") + ordner.katalog() + QStringLiteral(".prix")))
        << status.join(u'\n').toStdString();
}

// Quitting while a table loads: the stop flag ends the thread after the
// table in hand, the second is never started, the join returns.
TEST(KatalogLader, QuitWhileLoadingJoins)
{
    KatalogOrdner ordner;
    std::promise<void> begonnen;
    std::atomic<int> aufrufe{0};
    auto lader = std::make_unique<valves::VariantenLader>(ordner.katalog(), [&](int, const std::atomic<bool>& stop) {
        if (aufrufe++ == 0)
            begonnen.set_value();
        while (!stop.load())
            std::this_thread::yield();
    });
    begonnen.get_future().wait();
    lader.reset();
    EXPECT_EQ(aufrufe.load(), 1);

    // The run's loader, through KatalogSchliessen.
    ASSERT_TRUE(valves::OpenCatalog());
    valves::KatalogSchliessen();
    EXPECT_TRUE(valves::KatalogPfad().isEmpty());
    EXPECT_FALSE(valves::Katalogtabelle().Active());
}

} // namespace

namespace {

// The shipped catalog and its companions agree: every variant names a code
// that reads back to itself without a warning, and every price condition
// of a shipped type is well formed and prices that variant.
TEST(KatalogGeliefert, VariantsAndPricesMatchTheCatalog)
{
    KatalogOrdner ordner; // settings store and clean-up
    valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
    ASSERT_TRUE(valves::OpenCatalog());
    EXPECT_EQ(valves::KatalogPfad(), QStringLiteral(TARVIK_BIN_DIR "/db/ac/catalog"));
    platform::ScriptedAnswerer antworten;
    platform::DatenTabelle& varianten = valves::Variantentabelle();
    ASSERT_GT(varianten.ZeilenAnzahl(), 5);
    std::vector<std::pair<qint64, QString>> liste;
    for (varianten.First(); !varianten.Eof(); varianten.Next())
        liste.emplace_back(varianten.FieldValue(QStringLiteral("variant_id")).toInt(),
                           varianten.FieldValue(QStringLiteral("Article_code")).text());
    for (const auto& [nummer, code] : liste) {
        SCOPED_TRACE(code.toStdString());
        const auto t = Tifs::CreateAusArtikelCode(QString::number(nummer));
        EXPECT_EQ(t->ArtikelCode(), code);
        EXPECT_GT(t->MerkmalAnzahl(), 0);
        for (int a : t->Auswahl)
            EXPECT_GE(a, 0);
        double preis = 0, offen = 0;
        t->Preis(preis, offen);
        EXPECT_GT(preis, 0);
        EXPECT_EQ(offen, 0);
    }
    platform::DatenTabelle& preise = valves::Preistabelle();
    for (preise.First(); !preise.Eof(); preise.Next()) {
        const QString bedingung = preise.FieldValue(QStringLiteral("bedingung")).text();
        EXPECT_FALSE(valves::PreisBedingung(bedingung, QStringList(7, QStringLiteral("*"))).fehlerhaft)
            << bedingung.toStdString();
    }
    EXPECT_EQ(antworten.count(), 0);
}

// A catalog valve takes its body material from the option code of the
// feature "Gehäusewerkstoff" as a code of list WERKS and its characteristic
// from the codes G and L of "Kennlinie": every such option of the shipped
// types names the material of its code, and no other code stands there.
TEST(KatalogGeliefert, MaterialAndCharacteristicOptionsAreTheCodesTheValveReads)
{
    KatalogOrdner ordner;
    testsupport::ReferenzdatenbankOeffnen();
    const QStringList werks = fields::Codelisten.Kennungen.at(std::size_t(fields::kListeWERKS));
    const QStringList namen = fields::Codelisten.Protokoll.at(std::size_t(fields::kListeWERKS));
    ASSERT_EQ(werks.size(), namen.size());
    valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
    ASSERT_TRUE(valves::OpenCatalog());
    platform::ScriptedAnswerer antworten;
    QStringList typen;
    platform::DatenTabelle& katalog = valves::Katalogtabelle();
    for (katalog.First(); !katalog.Eof(); katalog.Next())
        typen << katalog.FieldValue(QStringLiteral("Typ")).text();
    int gesehen = 0;
    for (const QString& typ : typen) {
        SCOPED_TRACE(typ.toStdString());
        const auto t = Tifs::CreateAusArtikelCode(typ);
        for (int m = 0; m < t->MerkmalAnzahl(); ++m) {
            const QStringList& codes = t->Codes[std::size_t(m)];
            const QStringList& texte = t->Texte[std::size_t(m)];
            for (qsizetype o = 0; o < codes.size(); ++o) {
                if (t->Merkmale[m] == QString::fromUtf8("Gehäusewerkstoff")) {
                    const qsizetype i = werks.indexOf(codes[o]);
                    ASSERT_GE(i, 0) << codes[o].toStdString();
                    EXPECT_TRUE(texte[o].contains(namen[i])) << texte[o].toStdString();
                    ++gesehen;
                } else if (t->Merkmale[m] == u"Kennlinie") {
                    EXPECT_TRUE(codes[o] == u"G" || codes[o] == u"L") << codes[o].toStdString();
                    ++gesehen;
                }
            }
        }
    }
    EXPECT_GT(gesehen, 0);
    EXPECT_EQ(antworten.count(), 0);
}

} // namespace
