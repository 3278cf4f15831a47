// Where every argument of each pass comes from: a cell of the position (by
// address), a scratch cell of the call (with its entry value), or a value;
// and the argument record of the diagrams route.
#include "passes_fixture.h"

#include "valves/passes.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace passestest;
using valves::TVentilBerechnungSatz;

enum class Art { Zelle, Kratz, Ganz, Wert, Wie };
struct Erw {
    Art art;
    const void* adresse = nullptr;
    double wert = 0;
    int wie = -1;
};
Erw Z(const void* p) { return {Art::Zelle, p}; }
Erw K(double eingang = 0) { return {Art::Kratz, nullptr, eingang}; }
Erw G(double v) { return {Art::Ganz, nullptr, v}; }
Erw W(double v) { return {Art::Wert, nullptr, v}; }
Erw Wie(int k) { return {Art::Wie, nullptr, 0, k}; }

struct Zeile {
    int nr;
    Erw v, d, a, n;
    double s; // the record slot
};

class PassesTabelle : public PassesTest {};

TEST_F(PassesTabelle, ArgumentsOfEveryPass)
{
    const int c = 2;
    auto& rec = Aufzeichnend();
    // What the passes compute from the position before the call.
    const double q = 20;
    const double t1 = 293.15;
    const double p1 = 10, p2 = 5;
    auto& zz = z;
    const double sg = 25; // KvsText
    std::vector<Zeile> tabelle = {
        {0, G(10), G(10), G(14), G(14), 14},
        {1, G(1100), G(1100), G(2200), G(2200), 2200},
        {2, G(9), G(0), G(9), G(9), 9},
        {3, G(2), G(2), G(2), G(-2), 2},
        {4, K(), K(), K(), K(), 0},
        {5, K(), K(), Z(&zz.Stroemungszustand[c]), Wie(8), 0},
        {6, G(1), G(0), G(1), G(1), 1},
        {7, K(), K(), Z(&zz.KennlinieCode), Z(&zz.KennlinieCode), -1},
        {8, K(), K(), K(), K(), 0},
        {9, Z(&zz.RechenQ), Z(&zz.RechenQ), Z(&zz.RechenQ), Z(&zz.RechenQ), q},
        {10, K(q), Z(&zz.RechenQ), K(q), K(q), q},
        {11, Z(&zz.RechenQ2), Z(&zz.RechenQ2), Z(&zz.RechenQ2), Z(&zz.RechenQ2), q},
        {12, W(t1), W(t1), W(t1), W(t1), t1},
        {13, W(p1), W(p1), W(p1), W(p1), p1},
        {14, Z(&zz.RechenP2), Z(&zz.RechenP2), Z(&zz.RechenP2), Z(&zz.RechenP2), p2},
        {15, K(), K(), K(), Z(&zz.FallX[c]), 0.15},
        {16, K(), K(), K(), Z(&zz.FallX[c]), 0.15},
        {17, W(998.2), W(998.2), W(998.2), W(998.2), 998.2},
        {18, W(1), W(1), W(1), W(1), 1},
        {19, W(1.3), W(1.3), W(1.3), W(1.3), 1.3},
        {20, W(1), W(1), W(1), W(1), 1},
        {21, W(0.0234), W(0.0234), W(0.0234), W(0.0234), 0.0234},
        {22, W(220.64), W(220.64), W(220.64), W(220.64), 220.64},
        {23, W(1), W(1), W(1), W(1), 1},
        {24, W(273.15), W(273.15), W(273.15), W(273.15), 273.15},
        {25, W(998.2), W(998.2), W(998.2), W(998.2), 998.2},
        {26, W(1), W(1), W(1), W(1), 1},
        {27, W(1.013), W(1.013), W(1.013), W(1.013), 1.013},
        {28, W(1.3), W(1.3), W(1.3), W(1.3), 1.3},
        {29, Z(&zz.KvErf[c]), Z(&zz.KvVorgabe), Z(&zz.KvErf[c]), Z(&zz.KvErf[c]), 7.5},
        {30, W(0), W(1.3 * 10), W(sg), W(sg), sg},
        {31, K(), K(), K(), Z(&zz.FallFR[c]), 0.99},
        {32, K(), K(100.0 * 10 / (1.3 * 10)), K(), K(), 0},
        {33, K(), Z(&zz.Nennweite), Z(&zz.Nennweite), Z(&zz.Nennweite), 50},
        {34, Z(&zz.DnErf[c]), Z(&zz.DnErf[c]), Z(&zz.DnErf[c]), Z(&zz.DnErf[c]), 45},
        {35, K(100), K(100), Z(&zz.RechenPN), Z(&zz.RechenPN), 16},
        {36, K(), K(), Z(&zz.HubRel[c]), Z(&zz.HubRel[c]), 0},
        {37, K(), K(), Z(&zz.RechenSitz), Z(&zz.RechenSitz), 38},
        {39, K(0.5), K(0.5), K(), K(), 0},
        {41, K(), K(), Z(&zz.FallFL[c]), Z(&zz.FallFL[c]), 0.9},
        {43, K(1.0), K(0.0), Z(&zz.FallFd[c]), Z(&zz.FallFd[c]), 0.46},
        {44, K(), K(), K(), Z(&zz.Austrittsgeschw[c]), 2.5},
        {45, Z(&zz.RechenGrenzGeschw), Z(&zz.RechenGrenzGeschw), Z(&zz.RechenGrenzGeschw), Z(&zz.RechenGrenzGeschw),
         10},
        {46, Z(&m.Schallgeschw[c]), Z(&m.Schallgeschw[c]), Z(&m.Schallgeschw[c]), Z(&m.Schallgeschw[c]), -2},
        {47, K(), K(), K(), Z(&zz.FallSchallpegel[c]), 71},
        {48, K(), K(), K(), Z(&zz.FallSchallpegel[c]), 71},
        {54, K(), K(), K(), Z(&zz.FallSchallpegel[c]), 71},
        {53, K(), K(), K(), Z(&zz.Ergebnis53[c]), 0},
        {55, K(), K(), Z(&zz.RechenD1), Z(&zz.RechenD1), 50},
        {57, W(5100), W(5100), W(4000), W(4000), 4000},
        {59, W(10), W(10), W(80), W(80), 80},
        {60, W(2), W(2), W(3), W(3), 3},
        {61, K(), K(), Z(&zz.Ergebnis61[c]), Z(&zz.Ergebnis61[c]), 0},
        {63, K(), K(), Z(&zz.Ergebnis61[c]), Z(&zz.Ergebnis61[c]), 0},
        {64, K(), K(), Z(&zz.Ergebnis62[c]), Z(&zz.Ergebnis62[c]), 0},
        {65, K(), K(), K(), Z(&zz.ReiheA[c][4]), 0},
        {74, K(), K(), K(), Z(&zz.ReiheB[c][8]), 0},
        {76, G(0), G(0), G(1), G(1), 1},
        {77, G(0), G(0), G(3), G(3), 3},
        {78, G(0), G(0), G(20), G(20), 20},
        {82, W(100), W(0), W(100), W(100), 100},
        {83, Z(&zz.RechenDichte2), Z(&zz.RechenDichte2), Z(&zz.RechenDichte2), Z(&zz.RechenDichte2), 998.2},
        {87, K(), K(), K(), Z(&zz.ReiheA[c][0]), 0},
        {91, K(), K(), K(), Z(&zz.ReiheA[c][9]), 0},
        {96, K(), K(), K(), Z(&zz.ReiheB[c][9]), 0},
        {98, Z(&zz.Ergebnis98[c]), Z(&zz.Ergebnis98[c]), Z(&zz.Ergebnis98[c]), Z(&zz.Ergebnis98[c]), 0},
        {101, G(0), G(2), G(0), G(0), 0},
        {102, Z(&zz.Konvergenzquotient), Z(&zz.Konvergenzquotient), Z(&zz.Konvergenzquotient),
         Z(&zz.Konvergenzquotient), 1},
        {103, K(), K(), Z(&zz.FallFp[c]), Z(&zz.FallFp[c]), 1},
        {104, K(), K(), K(), Z(&zz.Ergebnis104[c]), 0},
        {105, Z(&zz.Ergebnis105[c]), Z(&zz.Ergebnis105[c]), Z(&zz.Ergebnis105[c]), Z(&zz.Ergebnis105[c]), 0},
        // Without a valve Kvs the Reynolds cell starts turbulent (see the
        // micro-flow test below).
        {109, K(1e6), K(1e6), K(), Z(&zz.FallReynoldszahl[c]), 0},
        {110, K(), K(), K(), Z(&zz.FallExpansionsfaktor[c]), 0},
        {111, Z(&zz.Ergebnis111[c]), K(), Z(&zz.Ergebnis111[c]), Z(&zz.Ergebnis111[c]), 0},
        {117, Z(&zz.Ergebnis117[c]), Wie(111), Z(&zz.Ergebnis117[c]), Z(&zz.Ergebnis117[c]), 0},
    };

    using Lauf = std::function<bool()>;
    const std::pair<const char*, Lauf> paesse[] = {
        {"V", [&] { return valves::RechneFallVor(pos, z, c); }},
        {"D", [&] { return valves::RechneDifferenzdruckFall(pos, z, c); }},
        {"A", [&] { return valves::RechneFallMitAuswahl(pos, z, c) == valves::AuswahlErgebnis::Berechnet; }},
        {"N", [&] { return valves::RechneFallNach(pos, z, c); }},
    };
    for (int spalte = 0; spalte < 4; ++spalte) {
        SCOPED_TRACE(paesse[spalte].first);
        z = valves::Rechenzellen{};
        ZellenVorbelegen(z);
        z.KvVorgabe = 10; // what F6 hands over: the Kvs over the safety factor
        ASSERT_TRUE(paesse[spalte].second());
        const aufzeichnung::Aufruf& r = rec.letzter;
        std::map<const void*, int> kratz;
        for (const Zeile& zeile : tabelle) {
            SCOPED_TRACE(zeile.nr);
            const Erw& e = spalte == 0 ? zeile.v : spalte == 1 ? zeile.d : spalte == 2 ? zeile.a : zeile.n;
            const int k = zeile.nr;
            switch (e.art) {
            case Art::Zelle:
                EXPECT_EQ(r.zeiger[k], e.adresse);
                break;
            case Art::Kratz: {
                const auto* p = static_cast<const char*>(r.zeiger[k]);
                ASSERT_NE(p, nullptr);
                const auto* zAnfang = reinterpret_cast<const char*>(&z);
                const auto* mAnfang = reinterpret_cast<const char*>(&pos);
                EXPECT_FALSE(p >= zAnfang && p < zAnfang + sizeof z) << "a cell of the position";
                EXPECT_FALSE(p >= mAnfang && p < mAnfang + sizeof pos) << "a cell of the position";
                EXPECT_TRUE(kratz.emplace(p, k).second) << "shares the scratch cell of " << kratz[p];
                if (valves::detail::IstGanzzahlZeiger(k))
                    EXPECT_EQ(r.eingangGanz[k], 0);
                else
                    EXPECT_EQ(r.eingang[k], e.wert);
                break;
            }
            case Art::Ganz:
                EXPECT_EQ(r.ganz[k], static_cast<int>(e.wert));
                break;
            case Art::Wert:
                EXPECT_DOUBLE_EQ(r.wert[k], e.wert);
                break;
            case Art::Wie:
                EXPECT_EQ(r.zeiger[k], r.zeiger[e.wie]);
                break;
            }
        }
    }

    // The record: the cells' current values, slot 7 the integer in its first
    // four bytes.
    z = valves::Rechenzellen{};
    ZellenVorbelegen(z);
    ASSERT_TRUE(valves::RechneFallVor(pos, z, c));
    z.RechenMediumCode = 14;
    z.FallX[c] = 0.15;
    z.KvErf[c] = 7.5;
    z.FallFR[c] = 0.99;
    z.DnErf[c] = 45;
    z.FallFL[c] = 0.9;
    z.FallFd[c] = 0.46;
    z.Austrittsgeschw[c] = 2.5;
    z.FallSchallpegel[c] = 71;
    z.Konvergenzquotient = 1;
    z.FallFp[c] = 1;
    m.Schallgeschw[c] = -2;
    TVentilBerechnungSatz satz;
    valves::FuelleBerechnungsSatz(pos, z, c, satz);
    for (const Zeile& zeile : tabelle) {
        SCOPED_TRACE(zeile.nr);
        if (zeile.nr == 7) {
            std::int32_t k = 0;
            std::memcpy(&k, &satz[7], sizeof k);
            EXPECT_EQ(k, 2);
        } else {
            EXPECT_DOUBLE_EQ(satz[static_cast<std::size_t>(zeile.nr)], zeile.s);
        }
    }

    // The record route passes the slots: integers rounded, the rest by value
    // or as the slot's address; the library's integer writes land in the
    // slots' first bytes.
    satz[0] = 13.6;
    rec.verhalten = {};
    rec.verhalten.schreibAnzahl = 2;
    rec.verhalten.schreibNr[0] = 7;
    rec.verhalten.schreibWert[0] = 1;
    rec.verhalten.schreibNr[1] = 29;
    rec.verhalten.schreibWert[1] = 8.25;
    ASSERT_TRUE(valves::RufeVentilBerechnungMitSatz(satz));
    const aufzeichnung::Aufruf& r = rec.letzter;
    EXPECT_EQ(r.ganz[0], 14);
    EXPECT_EQ(r.eingangGanz[7], 2);
    EXPECT_DOUBLE_EQ(r.wert[13], p1);
    EXPECT_EQ(r.zeiger[29], &satz[29]);
    EXPECT_EQ(satz[29], 8.25);
    std::int32_t kennlinie = 0;
    std::memcpy(&kennlinie, &satz[7], sizeof kennlinie);
    EXPECT_EQ(kennlinie, 1);

    rec.verhalten.fehler = true;
    const int vorher = antworten->count();
    EXPECT_FALSE(valves::RufeVentilBerechnungMitSatz(satz));
    EXPECT_EQ(antworten->count(), vorher) << "the record route fails silently";
}

} // namespace
