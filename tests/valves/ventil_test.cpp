// The valve class family: the factory's class table, the constructor's
// order of steps, and the valve columns that continue in a further column.

#include "valves/katalog.h"
#include "valves/katalogventil.h"
#include "valves/ventil.h"
#include "valves/drehventil.h"

#include "positions/lesedienste.h"
#include "positions/position.h"

#include "fields/codelisten.h"
#include "fields/feldprop.h"
#include "fields/felder_db.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "support/referenzdatenbank.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace valves {
namespace {

// A position window without widgets: records what the valve asks of it.
class Attrappe : public positions::Position, public TVentilFenster {
public:
    positions::Position& Position() override { return *this; }
    int& BauformIndexWert() override { return bauformIndex; }
    QString KatalogWert() const override { return katalog; }
    platform::IniFile* IniObjektWert() const override { return nullptr; }
    void SetzeGrenzGeschwFluessig(double v) override { grenzGeschw = v; }
    void SicherePositionInTabelle() override { spur.push_back("sichern"); }
    void GrenzwerteAktualisieren() override { spur.push_back("grenzwerte"); }
    void RechteSeiteZeigen(bool) override { spur.push_back("seite"); }
    void PositionsergebnisseLoeschen() override { spur.push_back("ergebnisse"); }
    void AntriebsartenFuellen() override { spur.push_back("antriebsarten"); }
    void AntriebsartGewechselt() override { spur.push_back("antbaufc"); }
    void VentilGridsBeschriften() override { spur.push_back("grids"); }

    int bauformIndex = 0;
    QString katalog = QStringLiteral("Frei");
    double grenzGeschw = 0;
    std::vector<std::string> spur;
};

// A class standing in for the ones that register later (rotary valves,
// catalog valve).
class Probe : public TVentil {
public:
    Probe(TVentilFenster& f, int platz)
        : TVentil(f)
        , platz(platz)
    {
    }
    void CreateSpaltenUsw() override { static_cast<Attrappe&>(Fenster()).spur.push_back("probe"); }
    void BeschriftenSelbst() override { ++beschriftet; }
    const int platz;
    int beschriftet = 0;
};

class Fabrik : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        // The display texts come from the language file; here the
        // identifiers stand for them.
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    }
    static void TearDownTestSuite() { platform::SetSettingsStoreFolder(QString()); }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        for (int platz : {8, 9, 10, kKatalogPlatz})
            alt.push_back(RegistriereVentilklasse(
                platz, [platz](TVentilFenster& f) -> TVentil* { return new Probe(f, platz); }));
    }
    void TearDown() override
    {
        int i = 0;
        for (int platz : {8, 9, 10, kKatalogPlatz})
            RegistriereVentilklasse(platz, alt[std::size_t(i++)]);
    }

    std::vector<VentilErzeuger> alt;
};

TEST_F(Fabrik, ClassByDesignIndexAndCatalog)
{
    enum Klasse { Keine, Kompatibel, Probe8, Probe9, Probe10, Katalog };
    struct Fall {
        int index;
        const char* katalog;
        Klasse klasse;
    };
    const Fall faelle[] = {
        {0, "Frei", Kompatibel},  {6, "Frei", Kompatibel},   {7, "Frei", Kompatibel}, {8, "Frei", Probe8},
        {9, "Frei", Probe9},      {10, "Frei", Probe10},     {11, "Frei", Keine},     {-1, "Frei", Keine},
        {3, "KORDAN", Katalog},   {11, "KORDAN", Katalog},   {-1, "KORDAN", Katalog}, {3, "kordan", Kompatibel},
    };
    for (const auto& f : faelle) {
        Attrappe fenster;
        fenster.Ventil = std::make_unique<TKompatibel>(fenster); // the previous valve goes
        fenster.bauformIndex = f.index;
        fenster.katalog = QString::fromLatin1(f.katalog);
        TVentil* v = ErzeugeVentilObjekt(fenster);
        EXPECT_EQ(v, fenster.Ventil.get()) << f.index << f.katalog;
        Klasse k = Keine;
        if (dynamic_cast<TKompatibel*>(v))
            k = Kompatibel;
        else if (auto* p = dynamic_cast<Probe*>(v))
            k = p->platz == kKatalogPlatz ? Katalog : Klasse(Probe8 + p->platz - 8);
        EXPECT_EQ(k, f.klasse) << f.index << " " << f.katalog;
        if (v) {
            EXPECT_EQ(v->Tag, 1);
            EXPECT_EQ(fenster.grenzGeschw, 5.0);
        }
    }
}

TEST_F(Fabrik, DefaultTableBuildsTheRotaryValvesAndTheCatalogValve)
{
    TearDown(); // the table as the program starts with it
    fields::FeldPropLaden();
    struct Fall {
        int index;
        const char* klasse;
        double grenzGeschw;
    };
    for (const Fall& f : {Fall{8, "segmented ball", 4.0}, Fall{9, "butterfly", 4.0}, Fall{10, "rotary plug", 10.0}}) {
        Attrappe fenster;
        fenster.bauformIndex = f.index;
        TVentil* v = ErzeugeVentilObjekt(fenster);
        const bool richtig = f.index == 8 ? dynamic_cast<TKugelSegment*>(v) != nullptr
                             : f.index == 9 ? dynamic_cast<TKlappe*>(v) != nullptr
                                            : dynamic_cast<TOrrinVentil*>(v) != nullptr;
        EXPECT_TRUE(richtig) << f.klasse;
        EXPECT_EQ(fenster.grenzGeschw, f.grenzGeschw) << f.klasse;
    }
    Attrappe fenster;
    fenster.katalog = QLatin1String(kKatalogKordan);
    // Made with no source, it starts with the standard valve type.
    auto* katalogventil = dynamic_cast<TAC_Ventil*>(ErzeugeVentilObjekt(fenster));
    ASSERT_NE(katalogventil, nullptr);
    EXPECT_EQ(katalogventil->Komponenten, QStringList{QStringLiteral("valve")});
    EXPECT_EQ(katalogventil->Eintrag(0)->Typ, QLatin1String(kStandardTyp));
    fenster.Position().Ventil.reset();
    KatalogSchliessen();
    SetUp();
}

// What each class answers in place of its type, and the field it gives for
// each kind: the member that holds it (the core's kinds in every
// field-object valve, the standard valve's in its own family only).
TEST_F(Fabrik, EachClassAnswersForItselfAndGivesItsOwnFields)
{
    TearDown(); // the table as the program starts with it
    fields::FeldPropLaden();
    auto kernfelder = [](const TVentilKern& v) -> std::vector<std::pair<Ventilfeld, fields::TPosFeld*>> {
        return {{Ventilfeld::DN, v.DN},
                {Ventilfeld::PN, v.PN},
                {Ventilfeld::Werkstoff, v.Werkstoff},
                {Ventilfeld::Geraeuschminderung, v.Geraeuschminderung},
                {Ventilfeld::KVs, v.KVs},
                {Ventilfeld::Iso, v.Iso},
                {Ventilfeld::SitzWerk, v.SitzWerk},
                {Ventilfeld::KegelWerk, v.KegelWerk},
                {Ventilfeld::InnenteileWerk, v.InnenteileWerk}};
    };
    auto stdfelder = [](const TSTDVentil* v) -> std::vector<std::pair<Ventilfeld, fields::TPosFeld*>> {
        auto oder = [v]<class F>(F* TSTDVentil::*feld) -> fields::TPosFeld* { return v ? v->*feld : nullptr; };
        return {{Ventilfeld::KL, oder(&TSTDVentil::KL)},
                {Ventilfeld::FLR, oder(&TSTDVentil::FLR)},
                {Ventilfeld::Hub, oder(&TSTDVentil::Hub)},
                {Ventilfeld::Stopfb, oder(&TSTDVentil::Stopfb)},
                {Ventilfeld::Dichtk, oder(&TSTDVentil::Dichtk)},
                {Ventilfeld::Leckagekl, oder(&TSTDVentil::Leckagekl)},
                {Ventilfeld::Oberteil, oder(&TSTDVentil::Oberteil)},
                {Ventilfeld::p1max, oder(&TSTDVentil::p1max)},
                {Ventilfeld::t1max, oder(&TSTDVentil::t1max)},
                {Ventilfeld::AntriebsTyp, oder(&TSTDVentil::AntriebsTyp)},
                {Ventilfeld::SicherheitsSt, oder(&TSTDVentil::SicherheitsSt)},
                {Ventilfeld::MembranF, oder(&TSTDVentil::MembranF)},
                {Ventilfeld::StellDruckB, oder(&TSTDVentil::StellDruckB)}};
    };
    struct Fall {
        const char* klasse;
        int index; // -1: the standard valve, built directly
        const char* katalog;
        bool gitter, dreh, katalogventil, grenzen;
    };
    const Fall faelle[] = {
        {"grid-based", 0, "Frei", true, false, false, false},
        {"standard", -1, "Frei", false, false, false, true},
        {"segmented ball", 8, "Frei", false, true, false, true},
        {"butterfly", 9, "Frei", false, true, false, true},
        {"rotary plug", 10, "Frei", false, true, false, true},
        {"catalog", 0, kKatalogKordan, true, false, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klasse);
        Attrappe fenster;
        fenster.katalog = QLatin1String(f.katalog);
        TVentil* v = nullptr;
        if (f.index >= 0) {
            fenster.bauformIndex = f.index;
            v = ErzeugeVentilObjekt(fenster);
        } else {
            fenster.Ventilbauart = QStringLiteral("STD");
            v = new TSTDVentil(fenster);
            fenster.Ventil.reset(v);
            v->Erstellen();
        }
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(VentilVon(fenster), v);
        EXPECT_EQ(v->DatenInGittern(), f.gitter);
        EXPECT_EQ(v->IstDrehventil(), f.dreh);
        EXPECT_EQ(v->IstKatalogventil(), f.katalogventil);
        EXPECT_EQ(v->EigeneGrenzwerte(), f.grenzen);
        // The catalog valve keeps its valve data in the grids and has a
        // pipe column of fields besides.
        const auto* kern = dynamic_cast<const TVentilKern*>(v);
        EXPECT_EQ(kern == nullptr, f.gitter && !f.katalogventil);
        std::vector<std::pair<Ventilfeld, fields::TPosFeld*>> erwartet = stdfelder(dynamic_cast<TSTDVentil*>(v));
        if (kern)
            for (const auto& paar : kernfelder(*kern))
                erwartet.push_back(paar);
        else
            erwartet.push_back({Ventilfeld::DN, nullptr});
        int vorhanden = 0;
        for (const auto& [art, feld] : erwartet) {
            EXPECT_EQ(v->Datenfeld(art), feld) << int(art);
            vorhanden += feld != nullptr;
        }
        // A field-object valve has fields to give.
        EXPECT_EQ(vorhanden > 0, kern != nullptr);
        fenster.Position().Ventil.reset();
    }
    KatalogSchliessen();
    SetUp();
}

TEST_F(Fabrik, DesignComboPicksKindCodeAndIndexThroughTheOrder)
{
    struct Fall {
        const char* text;
        int eintrag;
        const char* gehaeuse;
        const char* bauart;
        int index;
    };
    // The default order ABCJKIHDEFG: entry 3 is design J (9), entry 7 D (3).
    const Fall faelle[] = {
        {"durchgang", 0, "durchgang", "STD", 0}, {"klappe", 3, "klappe", "STD", 9},
        {"druckregler", 7, "druckregler", "ROHM", 3}, {"mengenregler", 8, "mengenregler", "ROHF", 4},
        {"hlk", 9, "hlk", "HLKM", 5},            {"kompakt", 10, "kompakt", "R7450", 6},
        // Design 7 is the standard design whatever Baufv holds for the kind.
        {"mikro", 6, "mikro", "STD", 7},         {"kompakt", 6, "kompakt", "STD", 7},
        // An entry beyond the offered kinds names none: the design stands.
        {"", 11, "", "", 0},
    };
    fields::Optionen().Ventilbauformfolge = {0, 1, 2, 9, 10, 8, 7, 3, 4, 5, 6};
    const std::vector<int> codes = positions::AngeboteneVentilartCodes();
    QStringList& texte = fields::Codelisten.Texte[fields::kListeBAUFV];
    for (const auto& f : faelle) {
        // The record's entry, the kind's text in the language as given.
        const QStringList alt = texte;
        if (f.eintrag < int(codes.size()))
            texte[codes[std::size_t(f.eintrag)]] = QString::fromLatin1(f.text);
        Attrappe fenster;
        fenster.VentilartIndex = f.eintrag;
        ErzeugeVentilObjekt(fenster);
        texte = alt;
        EXPECT_EQ(fenster.Gehaeuseform, QString::fromLatin1(f.gehaeuse)) << f.text;
        EXPECT_EQ(fenster.Ventilbauart, QString::fromLatin1(f.bauart)) << f.text;
        EXPECT_EQ(fenster.bauformIndex, f.index) << f.text;
    }

    // An empty combo keeps the design and its codes, and the valve is
    // built again for that design.
    Attrappe fenster;
    fenster.bauformIndex = 4;
    fenster.Gehaeuseform = QStringLiteral("mengenregler");
    fenster.Ventilbauart = QStringLiteral("ROHF");
    EXPECT_NE(ErzeugeVentilObjekt(fenster), nullptr);
    EXPECT_EQ(fenster.bauformIndex, 4);
    EXPECT_EQ(fenster.Ventilbauart, u"ROHF");
    EXPECT_EQ(fenster.Gehaeuseform, u"mengenregler");
}

TEST_F(Fabrik, ConstructionStepsInOrder)
{
    Attrappe fenster;
    ErzeugeVentilObjekt(fenster);
    EXPECT_EQ(fenster.spur, (std::vector<std::string>{"sichern", "seite", "ergebnisse", "antriebsarten", "antbaufc",
                                                      "grids", "grenzwerte"}));
    // Reading a position: no snapshot, no clearing, no limit updates.
    fenster.spur.clear();
    fenster.Lauf.WirdGeladen = true;
    ErzeugeVentilObjekt(fenster);
    fenster.Lauf.WirdGeladen = false;
    EXPECT_EQ(fenster.spur, (std::vector<std::string>{"seite", "grids"}));
}

// The grid-based valve steps the main window's progress bar by one each
// time the actuator kind changes, before the position takes the new kind:
// when it is built and when the kind is chosen again.
TEST_F(Fabrik, ActuatorKindStepsTheProgressBarOnce)
{
    Attrappe fenster;
    positions::SetzeFortschrittsschritt([&fenster](int schritte) {
        fenster.spur.push_back("fortschritt " + std::to_string(schritte));
    });
    struct Weg {
        ~Weg() { positions::SetzeFortschrittsschritt({}); }
    } weg;
    TVentil* v = ErzeugeVentilObjekt(fenster);
    ASSERT_TRUE(dynamic_cast<TKompatibel*>(v));
    EXPECT_EQ(fenster.spur, (std::vector<std::string>{"sichern", "seite", "ergebnisse", "antriebsarten",
                                                      "fortschritt 1", "antbaufc", "grids", "grenzwerte"}));
    fenster.spur.clear();
    v->AntBaufC();
    EXPECT_EQ(fenster.spur, (std::vector<std::string>{"fortschritt 1", "antbaufc"}));
}

TEST_F(Fabrik, RelabellingKeepsTheValve)
{
    Attrappe fenster;
    fenster.bauformIndex = 9;
    auto* v = static_cast<Probe*>(ErzeugeVentilObjekt(fenster));
    ASSERT_NE(v, nullptr);
    fenster.bauformIndex = 0;
    fenster.VentilartIndex = 0;
    fenster.spur.clear();
    fenster.Lauf.NurBeschriften = true;
    EXPECT_EQ(ErzeugeVentilObjekt(fenster), v);
    EXPECT_EQ(fenster.Ventil.get(), v);
    EXPECT_EQ(v->beschriftet, 1);
    EXPECT_TRUE(fenster.spur.empty());
    EXPECT_TRUE(fenster.Gehaeuseform.isEmpty());

    Attrappe leer; // no valve: nothing to relabel, nothing built
    leer.Lauf.NurBeschriften = true;
    EXPECT_EQ(ErzeugeVentilObjekt(leer), nullptr);
}

// ---- Columns ----

// Valve, pipe and actuator columns without fields (the standard valve's
// own fields fill its columns).
class Spaltenprobe : public TVentil {
public:
    using TVentil::TVentil;
    TVentil1* Ventil12 = nullptr;
    TRohr* Rohr = nullptr;
    TAntrieb* Antrieb = nullptr;
    void CreateSpaltenUsw() override
    {
        Ventil12 = new TVentil1(this);
        Ventil12->CreateAlleFelder();
        Rohr = new TRohr(this);
        Rohr->CreateAlleFelder();
        Antrieb = new TAntrieb(this);
        Antrieb->CreateAlleFelder();
    }
};

TEST_F(Fabrik, TwelfthValveFieldOpensAFurtherColumnBeforeThePipe)
{
    fields::FeldPropLaden();
    Attrappe fenster;
    auto* ventil = new Spaltenprobe(fenster);
    fenster.Ventil.reset(ventil);
    ventil->CreateSpaltenUsw();
    ASSERT_EQ(ventil->ComponentCount(), 3); // valve, pipe, actuator
    EXPECT_EQ(ventil->Ventil12->Beschriftung, 209);
    EXPECT_EQ(ventil->Rohr->Beschriftung, 210);
    EXPECT_EQ(ventil->Antrieb->Beschriftung, 244);

    for (int i = 0; i < 11; ++i)
        ventil->Ventil12->Dazu12<fields::TPosFeld>(128 + i, i);
    EXPECT_EQ(ventil->ComponentCount(), 3);
    EXPECT_EQ(ventil->Ventil12->ComponentCount(), 11);

    auto* zwoelftes = ventil->Ventil12->Dazu12<fields::TPosFeld, fields::TPFeldLabel>(139, 7);
    ASSERT_EQ(ventil->ComponentCount(), 4);
    auto* zweite = dynamic_cast<TVentil1*>(ventil->Components(1));
    ASSERT_NE(zweite, nullptr);
    EXPECT_EQ(zweite->Beschriftung, 243);
    EXPECT_EQ(zwoelftes->Owner(), zweite);
    EXPECT_EQ(zwoelftes->Kennung, 7);
    ASSERT_NE(zwoelftes->Begleitfeld, nullptr);
    EXPECT_EQ(ventil->Components(2), ventil->Rohr);

    // The second column fills up in turn, then a third follows it.
    for (int i = 0; i < 11; ++i)
        ventil->Ventil12->Dazu12<fields::TPosFeld>(140 + i);
    EXPECT_EQ(zweite->ComponentCount(), 11);
    ASSERT_EQ(ventil->ComponentCount(), 5);
    EXPECT_EQ(ventil->Components(2)->ComponentCount(), 1);
    EXPECT_EQ(ventil->Components(3), ventil->Rohr);
}

} // namespace
} // namespace valves
