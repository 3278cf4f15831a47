// The text a case's flow state shows, after the sizing and after a change
// of language: a gas or vapour below choking has no cavitation to speak of.
#include "valves/dimensionierung.h"

#include "auswahl_fixture.h"

#include "fields/feldprop.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"
#include "support/sprachtexte.h"

#include <memory>

namespace {

using positions::Tabelle;

class Stroemungszustand : public testsupport::AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
        feldProp_ = fields::FeldPropListe;
        fields::FeldPropLaden();
    }
    void TearDown() override
    {
        fields::FeldPropListe = feldProp_;
        AuswahlTest::TearDown();
    }
    // The language file's texts and lists, as a language switch loads them.
    void Sprache(const char* datei)
    {
        sprache_ = testsupport::SprachtexteLaden(QLatin1String(datei), &listen_);
        ASSERT_TRUE(sprache_) << datei;
    }

    std::vector<fields::TFeldProp> feldProp_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
    positions::ProgrammListen listen_;
};

TEST_F(Stroemungszustand, GasBelowChokingSpeaksOfNoCavitation)
{
    struct Fall {
        int zustand, code;
        const char* englisch;
        const char* deutsch;
    };
    const Fall faelle[] = {
        {0, 0, "no cavitation, not choked", "keine Kavitation, nicht kritisch"},
        {0, 1, "incipient cavitation", "beginnende Kavitation"},
        {1, 0, "not choked", "nicht kritisch"},
        {2, 0, "not choked", "nicht kritisch"},
        {2, 5, "choked flow (gas)", "kritische Strömung (Gas)"},
        {2, 11, "11", "11"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.zustand) + " " + std::to_string(f.code));
        Sprache("Tarv2e1.spr");
        pos->SetzeZustand(f.zustand);
        pos->Zellen().Stroemungszustand[1] = f.code;
        valves::FallErgebnisseEintragen(*pos, 1);
        EXPECT_EQ(pos->Tab(Tabelle::Ergebnis1).Zelle(1, 4), QString::fromUtf8(f.englisch));
        Sprache("Tarv2de.spr");
        pos->CaptionValveResultGrid();
        EXPECT_EQ(pos->Tab(Tabelle::Ergebnis1).Zelle(1, 4), QString::fromUtf8(f.deutsch));
    }
}

} // namespace
