// The passes through the real calculation library.
#include "passes_fixture.h"

#include "valves/faelle.h"
#include "valves/passes.h"

#include "fields/zahltexte.h"

namespace {

using namespace passestest;

class PassesEcht : public PassesTest {};

// The liquid example of IEC 60534-2-1's annex (globe valve, DN 150, FL 0.90,
// Fd 0.46, water at 363 K, 360 m3/h, 6.8 to 2.2 bar, not choked):
// C = 360 sqrt(0.9654 / 4.6) = 164.92, as the library's own tests compute.
TEST_F(PassesEcht, LiquidAnnexExample)
{
    Echt();
    m.q[1] = 360;
    m.t1[1] = 89.85; // 363 K
    m.p1[1] = 6.8;
    m.p2[1] = 2.2;
    m.rho[1] = 965.4;
    pos.ny[1] = 0.326;
    pos.pv[1] = 0.701;
    pos.pc[1] = 221.2;
    z.RechenMediumCode = 10; // no noise method
    z.RechenZustand = 1.0;
    z.VentilArtCode = 0;     // keeps the example's factors
    z.FallFL[1] = 0.90;
    z.FallXT[1] = 0.7;
    z.FallFd[1] = 0.46;
    z.KvsText = QStringLiteral("250");
    z.Nennweite = 150;
    z.RechenD1 = z.RechenD2 = z.RechenDi = 150;
    ASSERT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), valves::AuswahlErgebnis::Berechnet);
    EXPECT_NEAR(z.KvErf[1], 164.9214832948513, 1e-6);
    EXPECT_EQ(z.FallFp[1], 1.0);
    EXPECT_EQ(antworten->count(), 0);
}

// Without a chosen valve the first pass passes Kvs 0.0; the library then
// takes the micro-flow expansion factor unless the Reynolds cell starts
// turbulent. The preliminary gas Kv (x = 0.4) must come close to the one the same
// case gets with a valve of that Kvs, above the micro-flow range.
TEST_F(PassesEcht, PreliminaryGasKvUsesTheOrdinaryExpansionFactor)
{
    Echt();
    m.Zustand = 2;
    pos.Mediumname = QStringLiteral("Stickstoff");
    pos.MediumNr = 90001;
    m.q[1] = 1000; // m3/h (N)
    m.p1[1] = 10;
    m.p2[1] = 6;
    m.rho[1] = 1.25;
    pos.kappa[1] = 1.4;
    pos.ny[1] = 0;
    pos.pv[1] = 0;
    pos.pc[1] = 33.9;
    z.RechenMediumCode = 20;
    z.RechenZustand = 2.0;
    z.VentilArtCode = 1;
    z.RechenGrenzGeschw = 0.3;
    ASSERT_TRUE(valves::RechneFallVor(pos, z, 1));
    const double vorlaeufig = z.KvErf[1];
    ASSERT_GT(vorlaeufig, 0);

    // The first pass sizes once at full opening (Kv relative 100 %): the
    // same valve factors with Kvs = that Kv.
    z.KvsText = QString::number(vorlaeufig, 'g', 17);
    z.Nennweite = 0;
    z.RechenD1 = z.RechenD2 = 0;
    z.RechenCr = 5100;
    z.RechenRhoWand = 7800;
    z.RechenDi = 10;
    z.RechenWs = 2;
    z.FallFd[1] = 1.0;
    ASSERT_EQ(valves::RechneFallMitAuswahl(pos, z, 1), valves::AuswahlErgebnis::Berechnet);
    // The first pass sizes once, without iterating the valve factors, which
    // leaves it some 4 % below; the micro-flow factor made it 14 % low.
    EXPECT_NEAR(vorlaeufig / z.KvErf[1], 1.0, 0.05) << vorlaeufig << " / " << z.KvErf[1];
}

// The outlet-pressure run: the pressure drop a turbulent liquid takes
// through a given Kv, dp = (Q / Kv)^2 rho / 1000, worked by hand; comes back
// in bar(a) whatever the display units. A Kv that cannot pass the flow
// (a drop beyond p1) gives p2 = p1.
TEST_F(PassesEcht, OutletPressureOfAGivenKvWorkedByHand)
{
    Echt();
    struct Fall {
        const char* name;
        bool us;
        double q, p1, kv, p2;
    };
    const Fall faelle[] = {
        {"water, SI", false, 20, 10, 10, 6.0072},
        {"larger drop", false, 20, 30, 5, 14.0288},
        {"Kv too small", false, 20, 20, 4, 20},
        // 88.06 gpm (US gallon), 130.6 psi(g) over a standard atmosphere
        {"US units", true, 88.06, 130.6, 10, 6.024763},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.Einheitensystem = QString::fromLatin1(f.us ? "US" : "SI");
        m.Einheitenoffset = f.us ? -10 : 0;
        m.q_ui = 0;                 // m3/h; US: gpm
        m.p1_ui = f.us ? 1 : 0;     // bar(a); US: psi(g)
        m.p2_ui = 0;
        m.t1_ui = f.us ? 1 : 0;     // C
        m.rho_ui = f.us ? 2 : 0;    // kg/m3
        pos.ny_ui = pos.pv_ui = pos.pc_ui = f.us ? 2 : 0;  // mm2/s, bar(a)
        m.q[1] = f.q;
        m.p1[1] = f.p1;
        m.p2[1] = 1;
        z.KvVorgabe = f.kv;
        ASSERT_TRUE(valves::RechneDifferenzdruckFall(pos, z, 1));
        EXPECT_NEAR(z.RechenP2, f.p2, 2e-3);
    }
    EXPECT_EQ(antworten->count(), 0);
}

// The flow through the valve's Kvs (the command that recalculates the
// flows): a turbulent liquid below choking passes Q = Kv sqrt(dp / (rho /
// 1000)), Kv = Kvs / safety factor, worked by hand and shown in the flow's
// display unit (US: gpm, the pressures in psi(a)).
TEST_F(PassesEcht, FlowThroughTheKvsWorkedByHand)
{
    Echt();
    struct Fall {
        const char* name;
        bool us;
        const char* kvs;
        double p1, p2, rho, q;
    };
    const Fall faelle[] = {
        {"water, SI", false, "13", 10, 5, 998.2, 22.380832},
        {"small drop", false, "5.2", 10, 9, 998.2, 4.003605},
        {"lighter liquid", false, "13", 10, 6, 850, 21.693046},
        {"US units", true, "13", 145.037738, 72.518869, 998.2, 98.539837},
    };
    valves::NachrechnenDienste d;
    d.Vollstaendig = [](int fall, int) { return fall == 1; };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.Einheitensystem = QString::fromLatin1(f.us ? "US" : "SI");
        m.Einheitenoffset = f.us ? -10 : 0;
        m.q_ui = 0;                 // m3/h; US: gpm
        m.p1_ui = m.p2_ui = 0;      // bar(a); US: psi(a)
        m.t1_ui = f.us ? 1 : 0;     // C
        m.rho_ui = f.us ? 2 : 0;    // kg/m3
        pos.ny_ui = pos.pv_ui = pos.pc_ui = f.us ? 2 : 0;  // mm2/s, bar(a)
        m.p1[1] = f.p1;
        m.p2[1] = f.p2;
        m.rho[1] = f.rho;
        m.q[1] = 1;
        z.KvsText = QLatin1String(f.kvs);
        QString zelle;
        d.Zelle = [&zelle](int, int, const QString& text) { zelle = text; };
        valves::RecalculateFlowOrDeltaP(pos, z, 1, d);
        EXPECT_NEAR(m.q[1], f.q, 1e-4 * f.q);
        EXPECT_EQ(zelle, fields::FormatiereZweiDezimal(m.q[1]));
    }
    EXPECT_EQ(antworten->count(), 0);
}

} // namespace
