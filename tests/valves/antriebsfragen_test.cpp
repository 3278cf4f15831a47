// The questions of the actuator command in the program's languages: each
// asks whether to keep what the position holds, Yes keeps it and No takes
// the proposal, and the text the user reads says so.
#include "valves/antriebsauslegung.h"

#include "auswahl_fixture.h"

#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "sprache/sprache_tabellen.h"
#include "support/sprachtexte.h"
#include "valves/quelbolibrary.h"

#include <functional>
#include <memory>

namespace {

using platform::ModalResult;
using positions::Tabelle;

struct Sprachfall {
    const char* datei;
    // How a question to keep a value begins, and what its note on No says.
    const char* anfang;
    const char* nein;
};
const Sprachfall kSprachen[] = {
    {"Tarv2e1.spr", "Keep ", "? (No: "},
    {"Tarv2de.spr", "Eingegeben", " behalten? (Nein: "},
};

class Antriebsfragen : public testsupport::AuswahlTest {
public:
    static void SetUpTestSuite()
    {
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
    }

    // The texts of a built language file in place of the numbered ones.
    void Sprache(const char* datei)
    {
        sprache_ = testsupport::SprachtexteLaden(QLatin1String(datei));
        ASSERT_TRUE(sprache_);
    }

    // The water globe valve (DN 25, 20 mm seat and travel, 12 mm stem) at 10
    // bar(a) and 20 degC, spring extending the stem, its actuator process
    // data given; on 120 cm2 it needs a bench start of 0.485 bar. The maker's
    // list: P1 with 120 cm2 at 20 mm and one range each way, P2 with no
    // diaphragm at that travel. The valve and actuator option asks.
    void Ventil()
    {
        Tabellenzeilen("ATYP", {"'P1','1'", "'P2','2'"});
        Tabellenzeilen("AMEM", {"'P1',20,120"});
        Tabellenzeilen("PSTELLA", {"120,20,0.6,3,'1'"});
        Tabellenzeilen("PSTELLE", {"120,20,0.2,1,'1'"});
        Betriebsfall(1, 20, 10);
        WasserDurchgangsventil();
        positions::Dateiwerte& w = pos->Dateidaten;
        w.failsafe_v = QStringLiteral("ausfahrend");
        w.p1max = 10;
        w.p2min = fields::AtmosphaerischerDruck();
        w.t1max = 20;
        fields::Optionen().Kategoriemodus[0] = 1;
    }

    // The actuator choice (or the check of the entered actuator) on the
    // record as it stands.
    void Waehle()
    {
        valves::TAntriebsRechnung r;
        valves::SetzeAntriebsKennungen(*pos, r);
        valves::SetzeAntriebsDllWerte(*pos, r);
        valves::WaehleAntriebAutomatisch(*pos, r);
    }

private:
    std::unique_ptr<sprache::SprachTabellen> sprache_;
};

// Each question of the command, answered Yes and answered No: one question
// is asked, with Help only where it has a help page; its text asks whether
// to keep the value and says that No takes the proposal; No takes it and
// Yes keeps what was there.
TEST_F(Antriebsfragen, YesKeepsNoTakesAndTheTextSaysSo)
{
    struct Fall {
        const char* name;
        int hilfe;
        std::function<void(Antriebsfragen&)> fragen;
        std::function<bool(const positions::Dateiwerte&)> genommen;
    };
    const Fall faelle[] = {
        {"p1max: the largest inlet pressure", 0,
         [](Antriebsfragen& t) {
             t.Betriebsfall(1, 20, 12);
             t.pos->Uebernahmemodi[10] = 0;
             valves::UebernehmeP1max(*t.pos);
         },
         [](const positions::Dateiwerte& w) { return w.p1max == 12; }},
        {"p2min: the atmosphere", 0,
         [](Antriebsfragen& t) {
             t.pos->Dateidaten.p2min = 2;
             t.pos->Uebernahmemodi[11] = 0;
             valves::UebernehmeP2min(*t.pos);
         },
         [](const positions::Dateiwerte& w) { return w.p2min == fields::AtmosphaerischerDruck(); }},
        {"t1max: the highest inlet temperature", 0,
         [](Antriebsfragen& t) {
             t.Betriebsfall(1, 120, 10);
             valves::UebernehmeT1max(*t.pos);
         },
         [](const positions::Dateiwerte& w) { return w.t1max == 120; }},
        {"the type found", 15500,
         [](Antriebsfragen& t) {
             t.pos->Dateidaten.antriebTyp_v = QStringLiteral("P2");
             t.Waehle();
         },
         [](const positions::Dateiwerte& w) { return w.antriebTyp_v == u"P1"; }},
        {"the area found", 15600,
         [](Antriebsfragen& t) {
             t.pos->Dateidaten.antriebTyp_v = QStringLiteral("P1");
             t.pos->Dateidaten.membranflaeche = 350;
             t.Waehle();
         },
         [](const positions::Dateiwerte& w) { return w.membranflaeche == 120; }},
        {"the bench range found", 15200,
         [](Antriebsfragen& t) {
             positions::Dateiwerte& w = t.pos->Dateidaten;
             w.antriebTyp_v = QStringLiteral("P1");
             w.membranflaeche = 120;
             w.benchras = 0.4;
             w.benchrae = 2;
             t.Waehle();
         },
         [](const positions::Dateiwerte& w) { return w.benchras == 0.6 && w.benchrae == 3; }},
        {"the bench start of an entered actuator", 15200,
         [](Antriebsfragen& t) {
             positions::Dateiwerte& w = t.pos->Dateidaten;
             w.antriebTyp_v = QStringLiteral("XYZ");
             w.membranflaeche = 120;
             w.benchras = 0.4;
             w.benchrae = 3;
             t.Waehle();
         },
         [](const positions::Dateiwerte& w) { return w.benchras > 0.48 && w.benchras < 0.49; }},
        {"1.0 bar as the bench end of a retracting spring", 0,
         [](Antriebsfragen& t) {
             positions::Dateiwerte& w = t.pos->Dateidaten;
             w.failsafe_v = QStringLiteral("einfahrend");
             w.antriebTyp_v = QStringLiteral("XYZ");
             w.membranflaeche = 120;
             w.benchrae = 2;
             t.Waehle();
         },
         [](const positions::Dateiwerte& w) { return w.benchrae == 1.0; }},
    };
    for (const Sprachfall& s : kSprachen) {
        for (const Fall& f : faelle) {
            for (ModalResult antwort : {ModalResult::Yes, ModalResult::No}) {
                SCOPED_TRACE(std::string(s.datei) + ", " + f.name + (antwort == ModalResult::No ? ", No" : ", Yes"));
                NeuePosition();
                Sprache(s.datei);
                Ventil();
                std::vector<platform::MessageRequest> fragen;
                const platform::MessageAnswerer vorher =
                    platform::setMessageAnswerer([&](const platform::MessageRequest& m) {
                        if (!(m.buttons & platform::mbYes))
                            return ModalResult::OK;
                        fragen.push_back(m);
                        return antwort;
                    });
                f.fragen(*this);
                platform::setMessageAnswerer(vorher);
                ASSERT_EQ(fragen.size(), 1u);
                const platform::MessageRequest& m = fragen[0];
                EXPECT_TRUE(m.text.startsWith(QLatin1String(s.anfang))) << m.text.toStdString();
                EXPECT_TRUE(m.text.contains(QLatin1String(s.nein))) << m.text.toStdString();
                EXPECT_EQ(m.helpContext, f.hilfe);
                EXPECT_EQ((m.buttons & platform::mbHelp) != 0, f.hilfe != 0);
                EXPECT_EQ(f.genommen(pos->Dateidaten), antwort == ModalResult::No);
            }
        }
    }
}

// The notice of a supply too low for a retracting spring names the supply
// the actuator needs, one the check then takes (the bench end and at least
// 0.2 bar above it), and ends where its sentence ends.
TEST_F(Antriebsfragen, SupplyNoticeNamesTheNeededSupply)
{
    Sprache("Tarv2e1.spr");
    struct Fall {
        double luftdruckBedarf, noetig; // bar, bench end 2.0 bar
    };
    for (const Fall& f : {Fall{0.5, 2.5}, Fall{0.1, 2.2}}) {
        SCOPED_TRACE(f.luftdruckBedarf);
        valves::TAntriebsRechnung r;
        r.LuftdruckBedarf = f.luftdruckBedarf;
        platform::ScriptedAnswerer antworten;
        EXPECT_FALSE(valves::PruefeZuluftdruck(*pos, r, true, 2.0, 2.0));
        ASSERT_EQ(antworten.count(), 1);
        const QString text = antworten.requests()[0].text;
        EXPECT_TRUE(text.startsWith(fields::DbMeldungsText(334))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" at least ") + fields::FormatiereZweiDezimal(f.noetig) + u' '))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" is needed."))) << text.toStdString();
        // The supply named passes.
        EXPECT_TRUE(valves::PruefeZuluftdruck(*pos, r, false, 2.0, f.noetig));
    }
}

} // namespace
