// A library call that faults, an input that cannot be converted, and what
// each pass then reports, keeps and returns; the seat bore the selection
// pass hands back; the outlet pressure of the mode-2 pass.
#include "passes_fixture.h"

#include "valves/passes.h"

#include <functional>

namespace {

using namespace passestest;
using valves::AuswahlErgebnis;

class PassesFehler : public PassesTest {
protected:
    void schreiben(aufzeichnung::Aufzeichnung& rec, std::initializer_list<std::pair<int, double>> werte, bool fehler)
    {
        rec.verhalten = {};
        for (const auto& [nr, wert] : werte) {
            rec.verhalten.schreibNr[rec.verhalten.schreibAnzahl] = nr;
            rec.verhalten.schreibWert[rec.verhalten.schreibAnzahl++] = wert;
        }
        rec.verhalten.fehler = fehler;
    }
};

TEST_F(PassesFehler, FaultIsReportedWithTheCaseTextAndKeepsWhatWasWritten)
{
    auto& rec = Aufzeichnend();
    using Lauf = std::function<bool(int)>;
    const std::pair<const char*, Lauf> paesse[] = {
        {"V", [&](int c) { return valves::RechneFallVor(pos, z, c); }},
        {"A", [&](int c) { return valves::RechneFallMitAuswahl(pos, z, c) != AuswahlErgebnis::Fehlgeschlagen; }},
        {"N", [&](int c) { return valves::RechneFallNach(pos, z, c); }},
        {"D", [&](int c) { return valves::RechneDifferenzdruckFall(pos, z, c); }},
    };
    for (const auto& [name, lauf] : paesse) {
        SCOPED_TRACE(name);
        for (int c = 1; c <= 3; ++c) {
            NeueAntworten();
            z.KvErf[c] = 0;
            z.DnErf[c] = 0;
            z.SetzeVeraltet(c, false);
            // Written before the fault: the required size stays.
            schreiben(rec, {{34, 65.0}}, true);
            EXPECT_FALSE(lauf(c));
            ASSERT_EQ(antworten->count(), 1);
            const platform::MessageRequest& r = antworten->requests()[0];
            const int n = 34 + 3 * (c - 1);
            EXPECT_EQ(r.text, QStringLiteral("M%1M%2M%3").arg(n).arg(n + 1).arg(n + 2));
            EXPECT_EQ(r.kind, platform::MsgKind::Error);
            EXPECT_EQ(r.buttons, unsigned(platform::mbOK));
            EXPECT_EQ(r.helpContext, 1);
            EXPECT_EQ(z.DnErf[c], 65.0);
            EXPECT_TRUE(z.Veraltet(c));
        }
    }
    // The first pass of the next run starts the case afresh.
    schreiben(rec, {}, false);
    EXPECT_TRUE(valves::RechneFallVor(pos, z, 2));
    EXPECT_FALSE(z.Veraltet(2));
}

// A selection pass whose case has a negative piping geometry factor after
// the fault stays in the loop without a message, but is no success.
TEST_F(PassesFehler, SelectionPassWithNegativeFp)
{
    auto& rec = Aufzeichnend();
    schreiben(rec, {{103, -0.5}}, true);
    EXPECT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), AuswahlErgebnis::FpNegativ);
    EXPECT_EQ(antworten->count(), 0);
    EXPECT_TRUE(z.Veraltet(1));

    z.FallFp[1] = -0.5; // already negative, the call faults without writing it
    schreiben(rec, {}, true);
    EXPECT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), AuswahlErgebnis::FpNegativ);
    EXPECT_EQ(antworten->count(), 0);

    z.FallFp[1] = 0;
    EXPECT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), AuswahlErgebnis::Fehlgeschlagen);
    EXPECT_EQ(antworten->count(), 1);

    // A negative Fp without a fault is a result the driver judges.
    schreiben(rec, {{103, -0.5}}, false);
    EXPECT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), AuswahlErgebnis::Berechnet);
}

// An input the converter cannot make (a mass flow of a liquid without a
// density) is reported like a fault of the library, which is not called.
TEST_F(PassesFehler, InputThatCannotBeConverted)
{
    auto& rec = Aufzeichnend();
    m.q_ui = 1; // kg/h
    m.rho[3] = 0;
    EXPECT_FALSE(valves::RechneFallNach(pos, z, 3));
    EXPECT_EQ(rec.anzahl, 0);
    ASSERT_EQ(antworten->count(), 1);
    EXPECT_EQ(antworten->requests()[0].text, QStringLiteral("M40M41M42"));
    EXPECT_TRUE(z.Veraltet(3));
    EXPECT_EQ(valves::RechneFallMitAuswahl(pos, z, 3), AuswahlErgebnis::Fehlgeschlagen);
}

// Self-operated kinds (10 to 16) get the seat bore the library chose back in
// the seat's display unit; other kinds keep theirs.
TEST_F(PassesFehler, SeatBoreOfSelfOperatedKinds)
{
    auto& rec = Aufzeichnend();
    struct Fall { int art; double sitz; };
    const Fall faelle[] = {{9, 1.5}, {10, 0.5}, {13, 0.5}, {16, 0.5}, {17, 1.5}, {-10, 1.5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        z.VentilArtCode = f.art;
        z.Sitz = 1.5;
        z.sb_ui = 1; // inch
        schreiben(rec, {{37, 12.7}}, false);
        ASSERT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), AuswahlErgebnis::Berechnet);
        EXPECT_NEAR(z.Sitz, f.sitz, 1e-9);
        EXPECT_EQ(z.RechenSitz, 12.7);
    }
}

// The outlet-pressure pass: flow in and out of one cell, the library's p2
// in the position's calculation cell, the pipe data converted.
TEST_F(PassesFehler, OutletPressurePass)
{
    auto& rec = Aufzeichnend();
    z.KvVorgabe = 12;
    schreiben(rec, {{14, 6.5}}, false);
    ASSERT_TRUE(valves::RechneDifferenzdruckFall(pos, z, 2));
    EXPECT_EQ(z.RechenP2, 6.5);
    EXPECT_EQ(rec.letzter.zeiger[9], &z.RechenQ);
    EXPECT_EQ(rec.letzter.zeiger[10], &z.RechenQ);
    EXPECT_EQ(rec.letzter.eingang[29], 12);
    EXPECT_EQ(z.RechenDi, 82.5);
    EXPECT_EQ(z.RechenHub, 20);
}

} // namespace
