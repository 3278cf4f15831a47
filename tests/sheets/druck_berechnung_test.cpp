// The calculation sheet drawn from a real position window offscreen onto the
// recording surface: numbered fake texts ("D41" is printed-sheet label 41)
// make every row checkable by place. Rows are at y = -(Y + offset).
#include "editors/dienste.h"
#include "printing/druck.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/comboBok_widgets.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/settings.h"
#include "positions/posformat.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "support/referenzdatenbank.h"
#include "support/kennungen_als_texte.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace sheets;
using platform::TAufnahmeFlaeche;

namespace {

QString Nr(const char* vorsilbe, int n)
{
    return QLatin1String(vorsilbe) + QString::number(n);
}

class DruckBlattTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        kennungen_ = new testsupport::KennungenAlsTexte;
        fields::FeldPropLaden();
        ASSERT_GT(fields::FeldPropListe.size(), 160u);
    }
    static void TearDownTestSuite()
    {
        delete kennungen_;
        kennungen_ = nullptr;
        platform::SetSettingsStoreFolder(QString());
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        fields::SetzeDbTextQuellen([](int n) { return Nr("T", n); }, [](int n) { return Nr("M", n) + u' '; },
                                   [] { return QStringLiteral("en"); });
        fields::Textgruppen g;
        g.Datenblatt = [](int n) { return Nr("B", n); };
        g.Ergebnis = [](int n) { return Nr("E", n); };
        g.Auswahl = [](int n) { return Nr("A", n); };
        g.Meldung = [](int n) { return Nr("M", n); };
        g.Info = [](int n) { return Nr("I", n); };
        g.Druck = [](int n) { return Nr("D", n); };
        g.DruckDialog = [](int n) { return Nr("G", n); };
        g.Flashing = [](int n) { return Nr("F", n); };
        g.Sprache = [](int n) { return Nr("S", n); };
        g.Version = QStringLiteral("V9");
        fields::SetzeTextgruppen(g);
        printing::SetzeKurzTexte([](int n) { return Nr("K", n); });
        printing::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
        printing::Druckauswahl() = {};
        printing::SchwesterBilder() = {};
        form = new TForm1;
        form->resize(1000, 640);
        form->show();
        fields::SetzeAktivePosition(&form->Satz());
        form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
        form->Satz().SetzeRechenstandard(QStringLiteral("DIN IEC"));
        form->Satz().PosNr = QStringLiteral("P1");
        form->Satz().MessNr = QStringLiteral("TAG1");
    }
    void TearDown() override
    {
        form->Satz().Gespeichert = true;
        delete form;
        fields::SetzeAktivePosition(nullptr);
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        printing::SetzeKurzTexte({});
        printing::SetzeDruckDatum({});
        printing::SetzeDorvasseDruckBefehl({});
        printing::Druckauswahl() = {};
        printing::SchwesterBilder() = {};
    }

    // The grid globe valve through the valve-kind combo and the factory.
    void Durchgangsventil()
    {
        form->FillValveKindCombo();
        const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
        ASSERT_GE(i, 0);
        form->ventilbauformcbox->setCurrentIndex(i);
        form->ventilbauformcboxChange();
        ASSERT_NE(dynamic_cast<valves::TKompatibel*>(form->Satz().Ventil.get()), nullptr);
    }
    void Zustand(int zustand)
    {
        if (zustand >= 0) {
            form->Satz().SetzeZustand(zustand);
        } else {
            form->Satz().Zustand = -1;
            form->zustandcbox->setCurrentIndex(-1);
        }
    }
    // Current valve results of case 1; the flow state decides the
    // cavitation note.
    void Ergebnisse(int stroemungszustand)
    {
        const char* werte[] = {"4.47", "50", "1.2", "71", "cav"};
        for (int r = 0; r < 5; ++r)
            editors::SetzeZelle(form->ergebnis1grid, 1, r, QLatin1String(werte[r]));
        editors::SetzeZelle(form->ergebnis2grid, 0, 3, QStringLiteral("xT"));
        editors::SetzeZelle(form->ergebnis2grid, 1, 0, QStringLiteral("60"));
        form->Satz().Zellen().Stroemungszustand[1] = stroemungszustand;
        form->Satz().MarkValveResultsCurrent();
    }
    TAufnahmeFlaeche Blatt(bool freeAfter = true)
    {
        TAufnahmeFlaeche a;
        // As the print job does: the sibling status first, then the sheet.
        printing::SchwesterStatusAktualisieren(form->Satz());
        printing::DruckeBerechnungsblatt(form->Satz(), printing::Druckauswahl(), a, freeAfter);
        return a;
    }
    static QPoint Stelle(const TAufnahmeFlaeche& a, const QString& text)
    {
        const TAufnahmeFlaeche::Eintrag* e = a.FindeText(text);
        EXPECT_NE(e, nullptr) << text.toStdString();
        return e ? e->punkte[0] : QPoint(-99999, -99999);
    }
    static QString TextBei(const TAufnahmeFlaeche& a, int x, int y)
    {
        for (const auto& e : a.eintraege)
            if (e.art == TAufnahmeFlaeche::Art::Text && e.punkte[0] == QPoint(x, y))
                return e.text;
        return QStringLiteral("<none>");
    }
    // The y of the line drawn across the content at `nr` (0 first).
    static int Querlinie(const TAufnahmeFlaeche& a, int x0, int nr)
    {
        for (const auto& e : a.eintraege)
            if (e.art == TAufnahmeFlaeche::Art::Linie && e.punkte[0].x() == x0 + 210 && e.punkte[1].x() == x0 + 1910
                && nr-- == 0)
                return e.punkte[0].y();
        ADD_FAILURE() << "no line " << nr;
        return 0;
    }

    TForm1* form = nullptr;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    // The identifiers stand for the code lists' display texts.
    static inline testsupport::KennungenAlsTexte* kennungen_ = nullptr;
};

TEST_F(DruckBlattTest, MarginsGiveOriginAndLogo)
{
    struct Fall {
        double oben, links;
        int x0, y0;
    };
    for (const Fall& f : {Fall{1.2, 2.0, -10, 70}, Fall{0.0, 0.0, -210, -50}, Fall{2.55, 1.05, -105, 205}}) {
        SCOPED_TRACE(f.links);
        form->Satz().RandOben = f.oben;
        form->Satz().RandLinks = f.links;
        EXPECT_EQ(printing::DruckX0(form->Satz()), f.x0);
        EXPECT_EQ(printing::DruckY0(form->Satz()), f.y0);
        const TAufnahmeFlaeche a = Blatt();
        const TAufnahmeFlaeche::Eintrag* logo = nullptr;
        for (const auto& e : a.eintraege)
            if (e.art == TAufnahmeFlaeche::Art::Bild)
                logo = &e;
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->punkte[0], QPoint(f.x0 + 1700, -(f.y0 + 60)));
        EXPECT_EQ(logo->punkte[1], QPoint(f.x0 + 1880, -(f.y0 + 240)));
        EXPECT_FALSE(logo->bild.isNull());
        // The content starts at the left margin; the header moves Y by 20.
        EXPECT_EQ(Stelle(a, QStringLiteral("G15")), QPoint(f.x0 + 210, -(f.y0 + 50)));
        EXPECT_EQ(Stelle(a, QStringLiteral("01.02.2024")), QPoint(f.x0 + 1000, -(f.y0 + 90)));
        EXPECT_EQ(Stelle(a, QStringLiteral("D5")), QPoint(f.x0 + 210, -(f.y0 + 20 + 300)));
        EXPECT_EQ(a.FindeText(QStringLiteral("D5"))->schrift.Hoehe, 39);
        EXPECT_TRUE(a.FindeText(QStringLiteral("D5"))->schrift.Fett);
        EXPECT_EQ(Stelle(a, QStringLiteral("I2 I3 V9")), QPoint(f.x0 + 1675, -(f.y0 + 244)));
    }
}

// Process and medium rows by state of matter and p2 unit; stale results,
// so the valve heading D41 shows how far the medium block moved Y.
TEST_F(DruckBlattTest, ProcessAndMediumRows)
{
    struct Fall {
        const char* name;
        int zustand, p2_ui, rho_ui;
        QStringList da, fehlt;
        int d41; // y of the valve heading, Y0 = 70
    };
    const Fall faelle[] = {
        {"no state", -1, 0, 0, {"D9", "D11", "p2", "[bar(a)]"}, {"Q  ", "[m³/h]", "D13", "D14", "D17", "D20"}, -805},
        {"liquid, dp", 0, 4, 0, {"D99", "dp", "[bar]", "Q  ", "[m³/h]", "D14", "rho1", "[kg/m³]", "D17", "D18", "D19"},
         {"D11", "p2"}, -855},
        {"vapour", 1, 0, 0, {"D11", "D13", "v1", "[m³/kg]", "D20", "gamma"}, {"D17", "D21"}, -815},
        {"gas by molar mass", 2, 0, 3, {"D15", "M   ", "[g/mol]", "D21", "Z"}, {"D13", "D14", "D16"}, -855},
        {"gas sg: no label", 2, 0, 7, {"sg  ", "D21"}, {"D13", "D14", "D15", "D16"}, -855},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zustand(f.zustand);
        form->Satz().p2_ui = f.p2_ui;
        form->Satz().rho_ui = f.rho_ui;
        editors::SetzeZelle(form->prodagrid, 2, 2, QStringLiteral("10"));
        form->Satz().MarkResultsOutdated();
        const TAufnahmeFlaeche a = Blatt();
        for (const QString& t : f.da)
            EXPECT_NE(a.FindeText(t), nullptr) << t.toStdString();
        for (const QString& t : f.fehlt)
            EXPECT_EQ(a.FindeText(t), nullptr) << t.toStdString();
        EXPECT_EQ(Stelle(a, QStringLiteral("D41")), QPoint(-10 + 210, f.d41));
        // p1 of case 2 in its value column, row Y+430 after Y-30.
        EXPECT_EQ(Stelle(a, QStringLiteral("10")), QPoint(-10 + 1290, -(90 - 30 + 430)));
        EXPECT_EQ(a.FindeText(QStringLiteral("D23")), nullptr); // no results block
    }
}

// The window answers the sheet's flashing check: a liquid case whose vapour
// pressure lies between p2 and just above p1 prints the flashing rows with
// that case's values; without such a case the block is left out.
TEST_F(DruckBlattTest, AFlashingCaseOfTheWindowPrintsTheFlashingRows)
{
    struct Fall {
        const char* name;
        double pv;
        bool flasht;
    };
    const Fall faelle[] = {
        {"pv between p2 and p1", 10.1, true},
        {"pv below p2", 4.0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zustand(0);
        form->Satz().p1_ui = form->Satz().p2_ui = form->Satz().pv_ui = 0; // bar(a)
        form->Satz().dichteAustritt_ui = 1;
        form->Satz().p1[2] = 10;
        form->Satz().p2[2] = 5;
        form->Satz().pv[2] = f.pv;
        form->Satz().xd2[2] = 37.25;
        form->Satz().dichteAustritt[2] = 855.25;
        const TAufnahmeFlaeche a = Blatt();
        EXPECT_EQ(a.FindeText(QStringLiteral("D64")) != nullptr, f.flasht);
        // In the sheets' format of computed values.
        const QString xd2 = fields::FormatiereSignifikant(37.25), dichte = fields::FormatiereSignifikant(855.25);
        EXPECT_EQ(a.FindeText(xd2) != nullptr, f.flasht);
        if (f.flasht) {
            EXPECT_EQ(Stelle(a, xd2).x(), -10 + 1290);
            EXPECT_EQ(Stelle(a, dichte).x(), -10 + 1290);
        }
    }
}

TEST_F(DruckBlattTest, LongNumbersAndMediumFoldIntoOneText)
{
    const QString lang = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    struct Fall {
        const char* name;
        QString pos, mess, medium;
        QStringList da;
    };
    // The state prints as the language names it (selection text 4: liquid).
    const Fall faelle[] = {
        {"short", "P1", "TAG1", "Wasser", {"D93", "P1", "D94", "TAG1", "D2", "Wasser", "S638", "A4"}},
        {"long tag", "P1", "TAG-123456789012345", "Wasser", {"P1", "D94 TAG-123456789012345"}},
        {"long position", lang, "TAG1", "Wasser", {"D93 " + lang + "  D94 TAG1"}},
        {"long medium", "P1", "TAG1", "Wasser mit Ethylenglykol 40 %", {"D2 Wasser mit Ethylenglykol 40 %   S638 A4"}},
    };
    Zustand(0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().PosNr = f.pos;
        form->Satz().MessNr = f.mess;
        form->Satz().Mediumname = f.medium;
        form->MediumCBox->setEditText(f.medium);
        const TAufnahmeFlaeche a = Blatt();
        for (const QString& t : f.da)
            EXPECT_NE(a.FindeText(t), nullptr) << t.toStdString();
    }
    // In columns the tag stands at x+1380, the state at x+1380 of the next row.
    form->Satz().PosNr = QStringLiteral("P1");
    form->Satz().MessNr = QStringLiteral("TAG1");
    form->Satz().Mediumname = QStringLiteral("Wasser");
    form->MediumCBox->setEditText(form->Satz().Mediumname);
    const TAufnahmeFlaeche a = Blatt();
    EXPECT_EQ(Stelle(a, QStringLiteral("TAG1")), QPoint(-10 + 1380, -(70 + 5 + 5 + 170)));
    EXPECT_EQ(Stelle(a, QStringLiteral("A4")), QPoint(-10 + 1380, -(70 + 5 + 5 + 210)));
}

// The results block against the stale one, the noise label per standard,
// the insulation mark with its footnote and the cavitation row.
TEST_F(DruckBlattTest, ResultsBlock)
{
    Durchgangsventil();
    struct Fall {
        const char* name;
        int zustand;
        const char* standard;
        int isolierung, stroemung;
        bool aktuell;
        QString laerm, la;
        bool kavitation;
    };
    const Fall faelle[] = {
        {"liquid DIN IEC", 0, "DIN IEC", 0, 4, true, "D22(EN 534 8-4)", "LA ", true},
        {"gas DIN IEC", 2, "DIN IEC", 0, 4, true, "D22(EN 534 8-3)", "LA ", true},
        {"VDMA 79, no note", 0, "VDMA 79", 0, 1, true, "D22(VDMA 24422 1979)", "LA ", false},
        {"maker's, insulated", 1, "KORDAN", 1, 4, true, "D22D86", "LA*", true},
        {"stale", 0, "DIN IEC", 1, 4, false, {}, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zustand(f.zustand);
        form->Satz().SetzeRechenstandard(QLatin1String(f.standard));
        form->Satz().Isolierung = f.isolierung;
        Ergebnisse(f.stroemung);
        if (!f.aktuell)
            form->Satz().MarkResultsOutdated();
        const TAufnahmeFlaeche a = Blatt();
        // Anchor: the line above the results at Y+705.
        const int linie = Querlinie(a, -10, 1);
        if (!f.aktuell) {
            EXPECT_EQ(a.FindeText(QStringLiteral("D23")), nullptr);
            EXPECT_EQ(Stelle(a, QStringLiteral("D41")).y(), linie - (1265 - 520 - 705));
            EXPECT_EQ(a.FindeText(QStringLiteral("*S1033")), nullptr);
            continue;
        }
        EXPECT_EQ(Stelle(a, QStringLiteral("D23")), QPoint(200, linie - 30));
        EXPECT_EQ(Stelle(a, f.laerm), QPoint(-10 + 250, linie - 210));
        EXPECT_EQ(Stelle(a, f.la), QPoint(-10 + 640, linie - 210));
        EXPECT_EQ(Stelle(a, QStringLiteral("71")), QPoint(-10 + 1040, linie - 210));
        // The cavitation row, or the rows below it 40 higher.
        EXPECT_EQ(a.FindeText(QStringLiteral("D27")) != nullptr, f.kavitation);
        const int ab = f.kavitation ? 0 : 40;
        EXPECT_EQ(Stelle(a, QStringLiteral("D29")), QPoint(-10 + 250, linie - 310 + ab));
        // The pressure-ratio label: xT for gases and steam, else xFz.
        EXPECT_EQ(Stelle(a, f.zustand != 0 ? QStringLiteral("D33") : QStringLiteral("D34")).y(), linie - 430 + ab);
        const TAufnahmeFlaeche::Eintrag* fuss = a.FindeText(QStringLiteral("*S1033"));
        EXPECT_EQ(fuss != nullptr, f.isolierung != 0);
        if (fuss) {
            EXPECT_EQ(fuss->schrift.Hoehe, 29);
            EXPECT_EQ(fuss->punkte[0].x(), -10 + 250);
        }
    }
}

// Sized through F2 with the real library: the sheet prints the black
// results in their columns.
TEST_F(DruckBlattTest, SizedPositionPrintsItsResults)
{
    QString fehler;
    ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler)) << fehler.toStdString();
    Durchgangsventil();
    form->Satz().Mediumname = QStringLiteral("Wasser");
    form->Satz().MediumNr = 0;
    Zustand(0);
    const std::pair<editors::TGitter*, std::array<double, 2>> zellen[] = {
        {form->venda1grid, {2, 50}}, {form->venda1grid, {3, 16}}, {form->venda1grid, {6, 10}},
        {form->rohrdagrid, {2, 50}}, {form->rohrdagrid, {3, 50}}, {form->rohrdagrid, {6, 54.5}},
        {form->rohrdagrid, {7, 2.9}},
    };
    for (const auto& [grid, zw] : zellen)
        SetzeZelle(grid, 1, int(zw[0]), QString::number(zw[1]));
    editors::SetzeZelle(form->venda1grid, 1, 5, QStringLiteral("lin"));
    const double fall[] = {10, 10, 5, 20};
    fields::FallWerte* werte[] = {&form->Satz().q, &form->Satz().p1, &form->Satz().p2, &form->Satz().t1};
    for (int r = 0; r < 4; ++r) {
        editors::SetzeZelle(form->prodagrid, 1, r + 1, QString::number(fall[r]));
        (*werte[r])[1] = fall[r];
    }
    form->Satz().Change();
    form->ventilberechnen();
    ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
    const QString kv = editors::Zelle(form->ergebnis1grid, 1, 0);
    ASSERT_FALSE(kv.isEmpty());
    const TAufnahmeFlaeche a = Blatt();
    const int linie = Querlinie(a, -10, 1);
    EXPECT_EQ(Stelle(a, QStringLiteral("D22(EN 534 8-4)")).y(), linie - 210);
    const TAufnahmeFlaeche::Eintrag* e = nullptr;
    for (const auto& x : a.eintraege)
        if (x.text == kv && x.punkte[0].x() == -10 + 1040)
            e = &x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->punkte[0].y(), linie - 90);
    EXPECT_TRUE(e->schrift.Fett && e->schrift.Kursiv);
}

TEST_F(DruckBlattTest, SiblingPagesAndTheirFallback)
{
    positions::Dateiwerte& w = editors::Dateiwerte(*form);
    // Noise reduction "NDr" brings page 2; no sibling program and no
    // process data of its own: fallback texts and why the page is empty.
    form->Satz().SchwesterStatus = 1;
    w.noisred_v = QStringLiteral("NDr");
    TAufnahmeFlaeche a = Blatt();
    EXPECT_EQ(form->Satz().SchwesterStatus, 2);
    ASSERT_EQ(a.Texte(), (QStringList{QStringLiteral("Dorvasse Data   Tag:TAG1"), QStringLiteral("S1311"),
                                      QStringLiteral("S1312")}));
    EXPECT_EQ(a.eintraege[0].punkte[0], QPoint(0, 0));
    TAufnahmeFlaeche b;
    printing::DruckeSchwesterSeite2(b, true);
    EXPECT_EQ(b.Texte(), (QStringList{QStringLiteral("Dorvasse Data page 2"), QStringLiteral("S1311")}));

    // Another code keeps status 1.
    form->Satz().SchwesterStatus = 1;
    w.noisred_v = QStringLiteral("ST");
    Blatt();
    EXPECT_EQ(form->Satz().SchwesterStatus, 1);

    // A page on the clipboard: drawn full width; kept for the preview,
    // dropped after paper.
    QImage seite(420, 594, QImage::Format_RGB32);
    seite.fill(Qt::white);
    QGuiApplication::clipboard()->setImage(seite);
    QStringList befehle;
    printing::SetzeDorvasseDruckBefehl([&](const QString& b) {
        befehle << b;
        return true;
    });
    for (bool freeAfter : {true, false}) {
        SCOPED_TRACE(freeAfter);
        printing::SchwesterBilder() = {};
        a = Blatt(freeAfter);
        ASSERT_EQ(a.eintraege.size(), 2u);
        EXPECT_EQ(a.eintraege[0].punkte, (QVector<QPoint>{{10, 10}, {20, 20}}));
        EXPECT_EQ(a.eintraege[1].punkte, (QVector<QPoint>{{0, 0}, {2100, -2970}}));
        EXPECT_EQ(printing::SchwesterBilder().Bild1.has_value(), !freeAfter);
    }
    EXPECT_EQ(befehle, (QStringList{QStringLiteral("p1"), QStringLiteral("p1")}));
    // A cached page is drawn without asking.
    a = Blatt(true);
    EXPECT_EQ(a.eintraege.size(), 2u);
    EXPECT_EQ(befehle.size(), 2);
}

// The grid valve's block: valve rows only for "Frei", the pipe block
// always, the actuator block for "STD" with the print option.
TEST_F(DruckBlattTest, GridValveBlock)
{
    Durchgangsventil();
    Zustand(0);
    editors::SetzeZelle(form->venda1grid, 1, 2, QStringLiteral("DN50"));
    editors::SetzeZelle(form->venda1grid, 1, 6, QStringLiteral("KVS10"));
    editors::SetzeZelle(form->rohrdagrid, 1, 1, QStringLiteral("steel"));
    editors::SetzeZelle(form->venda1grid, 1, 5, QStringLiteral("V15"));
    editors::SetzeZelle(form->antdagrid, 1, 5, QStringLiteral("MEM250"));
    struct Fall {
        const char* name;
        const char* katalog;
        const char* bauart;
        bool antriebsdaten;
        bool ventilzeilen, antrieb;
        int rohrAbstand; // pipe heading below the valve heading
    };
    const Fall faelle[] = {
        {"free STD", "Frei", "STD", true, true, true, 515},
        {"catalog STD", "KORDAN", "STD", true, false, true, 315},
        {"free STD, no actuator data", "Frei", "STD", false, true, false, 515},
        {"free ROHM", "Frei", "ROHM", true, true, false, 315},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().Katalog = QLatin1String(f.katalog);
        form->Satz().Ventilbauart = QLatin1String(f.bauart);
        printing::Druckauswahl().antriebsdaten = f.antriebsdaten;
        const TAufnahmeFlaeche a = Blatt();
        const QPoint d41 = Stelle(a, QStringLiteral("D41"));
        EXPECT_EQ(a.FindeText(QStringLiteral("DN50")) != nullptr, f.ventilzeilen);
        const QPoint rohr = Stelle(a, QStringLiteral("D56"));
        EXPECT_EQ(rohr, QPoint(200, d41.y() - f.rohrAbstand));
        EXPECT_TRUE(a.FindeText(QStringLiteral("D56"))->schrift.Fett);
        EXPECT_EQ(Stelle(a, QStringLiteral("steel")), QPoint(-10 + 650, rohr.y() - 8));
        EXPECT_EQ(Stelle(a, QStringLiteral("K23")).x(), -10 + 440);
        EXPECT_EQ(a.FindeText(QStringLiteral("D68")) != nullptr, f.antrieb);
        EXPECT_EQ(a.FindeText(QStringLiteral("MEM250")) != nullptr, f.antrieb);
        if (QString(f.bauart) == u"ROHM") {
            EXPECT_EQ(Stelle(a, QStringLiteral("V15")), QPoint(-10 + 940, d41.y() - 40 - 100));
        }
    }
    // Actuator results follow the actuator block when they are current.
    form->Satz().Katalog = QStringLiteral("Frei");
    form->Satz().Ventilbauart = QStringLiteral("STD");
    printing::Druckauswahl().antriebsdaten = true;
    form->ergebnis4grid->show();
    editors::SetzeZelle(form->ergebnis5grid, 1, 4, QStringLiteral("R4"));
    for (const char* failsafe : {"einfahrend", "ausfahrend"}) {
        SCOPED_TRACE(failsafe);
        editors::Dateiwerte(*form).failsafe_v = QLatin1String(failsafe);
        form->Satz().MarkActuatorResultsCurrent();
        const TAufnahmeFlaeche a = Blatt();
        const QPoint d68 = Stelle(a, QStringLiteral("D68"));
        EXPECT_EQ(Stelle(a, QStringLiteral("D76")), QPoint(200, d68.y() - (40 - 5 + 1505 - 1265)));
        EXPECT_EQ(a.FindeText(QStringLiteral("R4")) != nullptr, QString(failsafe) == u"einfahrend");
    }
}

// The field-object valves print their own columns; without an actuator
// column, or with one that holds nothing and was not sized, no actuator
// block, whatever the print dialog says; what the column holds prints
// whether or not the actuator was sized.
TEST_F(DruckBlattTest, FieldValveBlock)
{
    Zustand(0);
    struct Fall {
        const char* name;
        bool mitAntrieb;
        bool ausgelegt;
        bool eingetragen = false; // a supply pressure typed into the column
    };
    for (const Fall& f : {Fall{"standard valve", true, true}, Fall{"standard valve, actuator not sized", true, false},
                          Fall{"standard valve, actuator entered, not sized", true, false, true},
                          Fall{"valve core, no actuator column", false, true}}) {
        SCOPED_TRACE(f.name);
        form->Satz().Ventilbauart = QStringLiteral("STD");
        form->Satz().Zellen().Katalog = QStringLiteral("Frei");
        valves::TVentilKern* v = f.mitAntrieb ? new valves::TSTDVentil(form->Satz()) : new valves::TVentilKern(form->Satz());
        form->Satz().Ventil.reset(v);
        v->Erstellen();
        ASSERT_EQ(v->Antrieb != nullptr, f.mitAntrieb);
        fields::SetzIndex(v->Iso, 1);
        if (f.eingetragen)
            static_cast<valves::TSTDVentil*>(v)->Zuluft->Setz(6);
        printing::Druckauswahl().antriebsdaten = true;
        Ergebnisse(4);
        if (f.ausgelegt)
            form->Satz().MarkActuatorResultsCurrent();
        else {
            form->Satz().MarkResultsOutdated();
            form->Satz().MarkValveResultsCurrent();
        }
        const TAufnahmeFlaeche a = Blatt();
        const QPoint rohr = Stelle(a, QStringLiteral("T86"));
        EXPECT_EQ(rohr.x(), 200);
        // The pipe rows lead with the sheet's pipe label, as the grid
        // valve's do.
        EXPECT_EQ(TextBei(a, -10 + 440, rohr.y() - 8), QStringLiteral("D57"));
        EXPECT_NE(a.FindeText(QStringLiteral("*S1033")), nullptr);   // insulated
        EXPECT_EQ(a.FindeText(QStringLiteral("T701")) != nullptr, f.mitAntrieb && (f.ausgelegt || f.eingetragen));
        if (!f.mitAntrieb || !f.ausgelegt)
            continue;
        // The supply stands alone in the right half of row 2, its symbol
        // in the grid valve's symbol column there.
        const QPoint kopf = Stelle(a, QStringLiteral("T701"));
        EXPECT_EQ(Stelle(a, QStringLiteral("T708")), QPoint(-10 + 1500, kopf.y() - 60 - 80));
        EXPECT_EQ(Stelle(a, QStringLiteral("(D95")), QPoint(-10 + 250, kopf.y() - 180));
    }
}

} // namespace
