// The operating-case helpers: the order check of the cases, flow and outlet
// pressure from the valve's Kvs, and the two limits of the design.
#include "passes_fixture.h"

#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "platform/settings.h"
#include "valves/faelle.h"

#include <QTemporaryDir>

#include <map>

namespace {

using namespace passestest;
using platform::ModalResult;

// Fixture that points the settings file at a temporary folder and collects every cell the helpers
// write in a map keyed by (case, row), so each test can check both the model and the cells.
class Faelle : public PassesTest {
protected:
    void SetUp() override
    {
        PassesTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The old path is kept so TearDown can restore it; the Ignore answer of CaseOrder then
        // writes its setting into the temporary file only.
        altesIni_ = platform::SettingsIniPath;
        platform::SettingsIniPath = dir.filePath(QStringLiteral("tarvik.ini"));
        // A later write to the same (case, row) replaces the earlier text, so the map holds each
        // cell's last value.
        schreiben = [this](int fall, int zeile, const QString& text) { zellen[{fall, zeile}] = text; };
    }
    void TearDown() override
    {
        // The folder goes with the test: the next test of this process
        // must not write into it.
        platform::SettingsIniPath = altesIni_;
    }

    QString altesIni_;
    QTemporaryDir dir;
    // Filled only through schreiben; tests clear it before each call they check.
    std::map<std::pair<int, int>, QString> zellen;
    valves::ProzessZelleSchreiben schreiben;
};

// Each row sets flows and outlet pressures for cases 1 to 3, scripts one answer and states how
// many messages and which flows must follow.
TEST_F(Faelle, CaseOrder)
{
    struct Fall {
        const char* name;
        std::array<bool, 3> aktiv;
        std::array<double, 3> q, p2;
        ModalResult antwort;
        int meldungen;
        std::array<double, 3> qDanach;
    };
    // Flows falling from case 1 to 3 while p2 falls from 9 to 7 count as consistent, and so do
    // equal flows. With case 3 inactive, even the pair 20/30 draws no message. After Yes the flows
    // end up sorted downwards: 10, 20, 30 becomes 30, 20, 10.
    const Fall faelle[] = {
        {"two active", {true, true, false}, {20, 30, 10}, {9, 8, 7}, ModalResult::Yes, 0, {20, 30, 10}},
        {"consistent", {true, true, true}, {30, 20, 10}, {9, 8, 7}, ModalResult::Yes, 0, {30, 20, 10}},
        {"equal flows", {true, true, true}, {30, 30, 10}, {8, 9, 7}, ModalResult::Yes, 0, {30, 30, 10}},
        {"swapped, No", {true, true, true}, {20, 30, 10}, {9, 8, 7}, ModalResult::No, 1, {20, 30, 10}},
        {"swapped, Yes", {true, true, true}, {20, 30, 10}, {9, 8, 7}, ModalResult::Yes, 1, {30, 20, 10}},
        {"three swapped, Yes", {true, true, true}, {10, 20, 30}, {9, 8, 7}, ModalResult::Yes, 1, {30, 20, 10}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Scripts the answer to the next dialog only; a call that asks nothing leaves it unused.
        NeueAntworten({f.antwort});
        zellen.clear();
        // The model's arrays are indexed from 1 by case, the table's from 0.
        for (int c = 1; c <= 3; ++c) {
            m.q[c] = f.q[std::size_t(c - 1)];
            m.p2[c] = f.p2[std::size_t(c - 1)];
        }
        valves::CheckCaseOrder(pos, f.aktiv, schreiben);
        ASSERT_EQ(antworten->count(), f.meldungen);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(m.q[c], f.qDanach[std::size_t(c - 1)]) << c;
        // Any message must be T1003 with Yes, No, Ignore and Help and its own help context.
        if (f.meldungen) {
            const auto& r = antworten->requests()[0];
            EXPECT_EQ(r.text, QStringLiteral("T1003"));
            EXPECT_EQ(r.buttons, unsigned(platform::mbYes | platform::mbNo | platform::mbIgnore | platform::mbHelp));
            EXPECT_EQ(r.helpContext, 747410);
        }
        // Only an accepted reordering writes cells, one per case; case 2 then shows 20 in row 1,
        // e.g. 20, 30, 10 becomes 30, 20, 10.
        if (f.antwort == ModalResult::Yes && f.meldungen) {
            ASSERT_EQ(zellen.size(), 3u);
            EXPECT_EQ((zellen[{2, 1}]), fields::FormatiereZweiDezimal(20));
        } else {
            EXPECT_TRUE(zellen.empty());
        }
    }

    // Ignore switches the check off for good.
    NeueAntworten({ModalResult::Ignore});
    // Flows 20 and 30 are swapped again, so without the stored setting the second call would ask
    // once more.
    m.q[1] = 20;
    m.q[2] = 30;
    valves::CheckCaseOrder(pos, {true, true, true}, schreiben);
    EXPECT_EQ(antworten->count(), 1);
    EXPECT_FALSE(platform::ReadSettingBool(QStringLiteral("Meldungen"), QStringLiteral("QVertauschung"), true));
    valves::CheckCaseOrder(pos, {true, true, true}, schreiben);
    EXPECT_EQ(antworten->count(), 1);
}

// A recording library stands in for the calculation, so the test sees what the helper passes in
// and what it copies back.
TEST_F(Faelle, FlowFromKvs)
{
    auto& rec = Aufzeichnend();
    rec.verhalten.schreibAnzahl = 1;
    // The recorder answers every call with 42.5 in output 9.
    rec.verhalten.schreibNr[0] = 9; // the liquid flow
    rec.verhalten.schreibWert[0] = 42.5;
    valves::NachrechnenDienste d;
    int dllWerte = 0;
    d.SetzeDllWerte = [&] { ++dllWerte; };
    // Only cases 1 and 3 are complete for mode 1, so case 2 is skipped and keeps its flow.
    d.Vollstaendig = [](int fall, int modus) { return modus == 1 && fall != 2; };
    d.Zelle = schreiben;
    m.Gespeichert = true;
    z.KvsText = QStringLiteral("26");
    valves::RecalculateFlowOrDeltaP(pos, z, 1, d);
    // The library values are set once per recalculation, not per case.
    EXPECT_EQ(dllWerte, 1);
    // Two calls: one for case 1 and one for case 3.
    EXPECT_EQ(rec.anzahl, 2);
    // Input 101 carries the mode: 1 here, 2 in the outlet-pressure test.
    EXPECT_EQ(rec.letzter.ganz[101], 1);
    // Kvs 26 divided by the design's safety factor must give 20.
    EXPECT_EQ(rec.letzter.eingang[29], 20) << "Kvs / safety factor";
    EXPECT_EQ(m.q[1], 42.5);
    EXPECT_EQ(m.q[2], 20);
    EXPECT_EQ(m.q[3], 42.5);
    EXPECT_EQ(zellen.size(), 2u);
    EXPECT_EQ((zellen[{3, 1}]), fields::FormatiereZweiDezimal(42.5));
    // A new result marks the data as unsaved.
    EXPECT_FALSE(m.Gespeichert);
    EXPECT_EQ(antworten->count(), 0);

    // A failed call writes nothing into the case.
    zellen.clear();
    rec.verhalten.fehler = true;
    m.q[1] = 10;
    valves::RecalculateFlowOrDeltaP(pos, z, 1, d);
    EXPECT_EQ(m.q[1], 10);
    EXPECT_TRUE(zellen.empty());
    // Cases 1 and 3 fail, so the total rises from 0 to 2.
    EXPECT_EQ(antworten->count(), 2) << "one error text per failing case";

    // Without a Kvs nothing is calculated.
    const int vorher = rec.anzahl;
    z.KvsText.clear();
    valves::RecalculateFlowOrDeltaP(pos, z, 1, d);
    EXPECT_EQ(rec.anzahl, vorher);
    // The message is built from the four text keys alone.
    EXPECT_EQ(antworten->requests().back().text, QStringLiteral("M327M328M329M330"));
}

// Mode 2 computes p2 for case 1 only; output 14 returns it. Each row starts from p2 = 5.
TEST_F(Faelle, OutletPressureFromKvs)
{
    auto& rec = Aufzeichnend();
    valves::NachrechnenDienste d;
    d.Vollstaendig = [](int fall, int) { return fall == 1; };
    d.Zelle = schreiben;
    struct Fall { const char* name; double p2; bool fehler; int meldungen; double p2Danach; const char* zelle; };
    // The zelle column gives the text expected in row 3 of case 1. "" means an empty cell, "full"
    // the full display text, "two" two decimals, and nullptr no write at all. When p2 comes back
    // equal to p1, the old 5 is kept and a message is shown.
    const Fall faelle[] = {
        {"p2 equal to p1", 10, false, 1, 5, ""},
        {"p2 close to p1", 9.995, false, 0, 9.995, "full"},
        {"p2 lower", 7.25, false, 0, 7.25, "two"},
        {"failed call", 7.25, true, 1, 5, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeueAntworten();
        zellen.clear();
        m.p2[1] = 5;
        rec.verhalten = {};
        rec.verhalten.schreibAnzahl = 1;
        rec.verhalten.schreibNr[0] = 14;
        rec.verhalten.schreibWert[0] = f.p2;
        rec.verhalten.fehler = f.fehler;
        valves::RecalculateFlowOrDeltaP(pos, z, 2, d);
        EXPECT_EQ(rec.letzter.ganz[101], 2);
        EXPECT_EQ(m.p2[1], f.p2Danach);
        ASSERT_EQ(antworten->count(), f.meldungen);
        if (!f.zelle) {
            EXPECT_TRUE(zellen.empty());
            continue;
        }
        // 9.995 at two decimals would read as 10.00, so a p2 that close to p1 is shown in full.
        const QString erwartet = QString::fromLatin1(f.zelle) == QLatin1String("full")
                                     ? fields::FloatToDisplayText(f.p2)
                                     : QString::fromLatin1(f.zelle) == QLatin1String("two")
                                           ? fields::FormatiereZweiDezimal(f.p2)
                                           : QString();
        EXPECT_EQ((zellen[{1, 3}]), erwartet);
        if (f.meldungen) {
            EXPECT_EQ(antworten->requests()[0].text, QStringLiteral("M543M544 1 M545M546M547M548"));
            EXPECT_EQ(antworten->requests()[0].helpContext, 15060);
        }
    }
}

// F5 gives the flow that the Kvs passes at the case's p2; F6 on that flow
// must give the p2 back. Both run the real library without a chosen valve,
// so the two must hand it the same Kvs, relative Kv and Fd: a viscous
// liquid's FL, Fd and FR follow from them. The flow iteration stops within
// 2 % of its flow, which moves the pressure drop by up to 4 %; a turbulent
// case returns its p2 exactly.
TEST_F(Faelle, FlowThenOutletPressureReturnsP2)
{
    // From here on the real library is called instead of the recorder.
    Echt();
    struct Fall {
        const char* name;
        int zustand;
        double ny; // mm²/s
        double q, t1, p1, p2, rho;
        const char* kvs;
        double dn;
        double toleranz; // of the pressure drop, relative
    };
    // The two viscous rows differ only in viscosity, 20 against 2000 mm²/s, which moves the flow
    // from the transitional to the laminar range.
    const Fall faelle[] = {
        {"water, turbulent", 0, 1.0, 20, 20, 10, 5, 998.2, "25", 50, 1e-4},
        {"viscous liquid, transitional", 0, 20, 3, 20, 6, 4, 1114, "2.5", 15, 0.04},
        {"viscous liquid, laminar", 0, 2000, 3, 20, 6, 4, 1114, "2.5", 15, 0.04},
        {"gas", 2, 0, 500, 20, 10, 8.5, 1.293, "25", 50, 1e-4},
        {"steam", 1, 0, 2000, 200, 10, 8.5, 4.854, "25", 50, 1e-4},
    };
    valves::NachrechnenDienste d;
    d.Vollstaendig = [](int fall, int) { return fall == 1; };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeueAntworten();
        m.Zustand = f.zustand;
        m.q[1] = f.q;
        m.t1[1] = f.t1;
        m.p1[1] = f.p1;
        m.p2[1] = f.p2;
        m.rho[1] = f.rho;
        m.z[1] = 1;
        pos.ny[1] = f.ny;
        pos.kappa[1] = f.zustand == 0 ? 1.3 : 1.4;
        z.KvsText = QString::fromLatin1(f.kvs);
        z.Nennweite = f.dn;
        // State 0 maps to 1, state 1 to 3 and state 2 to 2.
        z.RechenZustand = f.zustand == 0 ? 1.0 : f.zustand == 1 ? 3.0 : 2.0; // as the valve object sets it
        valves::RecalculateFlowOrDeltaP(pos, z, 1, d);
        ASSERT_EQ(antworten->count(), 0);
        ASSERT_GT(m.q[1], 0);
        ASSERT_NE(m.q[1], f.q) << "F5 computed no flow";
        // For water this is 7.5, so F6 has to bring p2 back near 5 by itself.
        m.p2[1] = 0.5 * (f.p1 + f.p2); // F6 must compute it anew
        valves::RecalculateFlowOrDeltaP(pos, z, 2, d);
        ASSERT_EQ(antworten->count(), 0) << antworten->requests()[0].text.toStdString();
        // The pressure drops are compared, not p2 itself. For water the drop is 10 − 5 = 5, and
        // the ratio must lie within 1e-4 of 1.
        EXPECT_NEAR((f.p1 - m.p2[1]) / (f.p1 - f.p2), 1.0, f.toleranz) << "p2 " << m.p2[1] << " at " << m.q[1];
    }
}

// The velocity limit and the Kvs safety factor follow design and state. Messages appear only while
// editing, one for each limit.
TEST_F(Faelle, LimitsOfTheDesign)
{
    fields::Optionen().AustrittsgeschwMeldung = true;
    fields::Optionen().KvsFaktorMeldung = true;
    struct Fall { const char* name; bool laden; int meldungen; };
    for (const Fall& f : {Fall{"loading", true, 0}, Fall{"editing", false, 2}}) {
        SCOPED_TRACE(f.name);
        NeueAntworten();
        m.Lauf.WirdGeladen = f.laden;
        m.Zustand = 2;
        m.Ventilbauart = QStringLiteral("ROHM");
        z.MaxAustrittsgeschwindigkeit = 2.0;
        z.Sicherheitsfaktor = 1.1;
        // A gas in design ROHM gets 0.3 as its velocity limit and 1.3 as its safety factor,
        // whatever was set before.
        valves::UpdateVelocityLimit(pos, z, 0, 0, -1, valves::Grenzwertanlass::Bauart);
        valves::UpdateKvsSafetyFactor(pos, z);
        EXPECT_EQ(z.MaxAustrittsgeschwindigkeit, 0.3);
        EXPECT_EQ(z.Sicherheitsfaktor, 1.3);
        ASSERT_EQ(antworten->count(), f.meldungen);
        // Only a new design changes the safety factor: the messages name
        // the design, never a state of matter that stayed.
        for (const platform::MessageRequest& r : antworten->requests())
            EXPECT_TRUE(r.text.endsWith(QStringLiteral(" 1.3 T1377")) || r.text.endsWith(QStringLiteral(" 0.3 Mach T1377")))
                << r.text.toStdString();
    }
    // Gas with 0.3 already: nothing to report.
    NeueAntworten();
    // Only a change of the limit is reported.
    valves::UpdateVelocityLimit(pos, z, 2, 2, -1, valves::Grenzwertanlass::Zustand);
    EXPECT_EQ(antworten->count(), 0);
    // A liquid limit: the message ends with what changed.
    struct Anlass {
        valves::Grenzwertanlass anlass;
        int einsatzbereich;
        double grenze;
        const char* ende;
    };
    m.Zustand = 0;
    // Application area 1 gives 2.0 m/s and area 0 gives 3.0 m/s. The text key at the end names the
    // reason: state, application area or design.
    for (const Anlass& a : {Anlass{valves::Grenzwertanlass::Zustand, 1, 2.0, " m/s M431"},
                            Anlass{valves::Grenzwertanlass::Einsatzbereich, 0, 3.0, " m/s T1378"},
                            Anlass{valves::Grenzwertanlass::Bauart, 1, 2.0, " m/s T1377"}}) {
        SCOPED_TRACE(a.ende);
        NeueAntworten();
        // A liquid regulator takes the limit of its application area.
        valves::UpdateVelocityLimit(pos, z, 2, 2, a.einsatzbereich, a.anlass);
        EXPECT_EQ(z.MaxAustrittsgeschwindigkeit, a.grenze);
        ASSERT_EQ(antworten->count(), 1);
        // The old limit is named in Mach, since each case starts from the gas value.
        EXPECT_TRUE(antworten->requests()[0].text.contains(QStringLiteral(" Mach M430 ")));
        EXPECT_TRUE(antworten->requests()[0].text.endsWith(QString::fromLatin1(a.ende)))
            << antworten->requests()[0].text.toStdString();
        // This puts the gas limit back so the next case again reports a change from Mach.
        m.Zustand = 2;
        valves::UpdateVelocityLimit(pos, z, 0, 0, -1, valves::Grenzwertanlass::Zustand);
        m.Zustand = 0;
    }
}

// Clearing the case results zeroes the per-case arrays. MaxKv takes the largest required Kv, and
// an equal value in two cases still gives 9.
TEST_F(Faelle, ResetsAndLargestKv)
{
    z.FaktorFL[2] = 0.9;
    z.SchallDelta[3] = 4;
    valves::LoescheFallErgebnisse(z);
    EXPECT_EQ(z.FaktorFL[2], 0);
    EXPECT_EQ(z.SchallDelta[3], 0);

    z.KvErf[1] = 4;
    z.KvErf[2] = 9;
    z.KvErf[3] = 9;
    valves::SetzeMaxKv(z);
    EXPECT_EQ(z.MaxKv, 9);
}

} // namespace
