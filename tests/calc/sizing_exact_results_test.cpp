// The sizing's results, bit for bit. A table of operating cases (liquid,
// cavitating liquid, flashing hot water, gas, gas near choking, steam; every
// noise method 0..4; every calculation mode; several valve kinds and a
// repeat pass) runs through the library's call, and every cell the call
// leaves (all 118 double and int cells), the return code and a fault, if
// one stops the call, must equal the frozen table exactly: same bit pattern,
// not "near". Faster code must not move a single ulp.
//
// The same table is checked through the export VentilBerechnung of the
// shared library, loaded as the program loads it.
//
// The table was written by the unchanged code with
//   TARVIK_EXACT_RESULTS_WRITE=<file> test_calc --gtest_filter='SizingExactResults.*'
// and must only ever be rewritten for a deliberate change of results.

#include "calc/params.h"
#include "calc/quelbo/quelbo.h"
#include "calc/sizing.h"
#include "platform/fpguard.h"
#include "quelbo_geladen.h"
#include "sizing_cells.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using sizingtest::Zellen;

const char* const kTabelle = TARVIK_SOURCE_DIR "/tests/calc/data/sizing_exact_results.txt";

struct Basis {
    const char* name;
    void (*setzen)(Zellen&);
};

void wasser(Zellen& z)
{
    sizingtest::wasserFall(z);
    *z.p.Schallgeschwindigkeit = 1400.0;
}
void wasserKavitierend(Zellen& z)
{
    sizingtest::wasserFall(z);
    *z.p.P2 = 4.0;
    *z.p.Schallgeschwindigkeit = 1480.0;
    z.p.RohrInnendurchmesser = 0.0;
}
void heisswasser(Zellen& z)
{
    sizingtest::fallSetzen(z, {.Mediumkennung = 10, .menge = 360.0, .T1 = 363.0, .P1 = 6.8, .P2 = 2.2,
                               .dichte = 965.4, .KinViskositaet = 0.326, .Dampfdruck = 0.701,
                               .KritischerDruck = 221.2, .Mediumtyp = 1.0});
    *z.p.Schallgeschwindigkeit = 1500.0;
    *z.p.Nennweite = 150.0;
    *z.p.D1 = *z.p.D2 = 150.0;
}
void luft(Zellen& z) { sizingtest::luftFall(z); }
void luftStark(Zellen& z)
{
    sizingtest::luftFall(z);
    *z.p.P2 = 3.0;
    z.p.RohrInnendurchmesser = 0.0;
    z.p.Isolierung = 2;
}
void dampf(Zellen& z) { sizingtest::dampfFall(z); }

const Basis kBasen[] = {
    {"water", wasser},       {"water_cavitating", wasserKavitierend}, {"hot_water", heisswasser},
    {"air", luft},           {"air_strong", luftStark},               {"steam", dampf},
};

struct Rechenvariante {
    const char* name;
    int rechenart;
    int ventilart;
};

// Mode 0 over several valve kinds (a negative kind is a repeat pass), the
// other modes for the globe valve.
const Rechenvariante kVarianten[] = {
    {"kv_globe", 0, 1},       {"kv_rotary_plug", 0, 3}, {"kv_butterfly", 0, 5}, {"kv_repeat", 0, -1},
    {"kv_microflow", 0, 7},   {"flow_globe", 1, 1},     {"p2_globe", 2, 1},     {"p1_globe", 3, 1},
};

struct ExaktesErgebnis {
    int32_t rc = 0;
    std::string fehler = "-";
    double d[118] = {};
    int32_t i[118] = {};
};

void vorbereiten(Zellen& z, const Basis& b, const Rechenvariante& v, int geraeusch)
{
    b.setzen(z);
    z.p.Mediumkennung += geraeusch;
    z.p.Rechenart = v.rechenart;
    z.p.Ventilart = v.ventilart;
    if (v.rechenart != 0) {
        // The modes other than Kv size against a chosen valve.
        *z.p.Kv = 25.0;
        z.p.Kvs = 40.0;
        if (*z.p.Nennweite <= 0.0)
            *z.p.Nennweite = *z.p.D1 = *z.p.D2 = 50.0;
    }
}

template <class Ruf>
ExaktesErgebnis rechnen(const Basis& b, const Rechenvariante& v, int geraeusch, Ruf&& ruf)
{
    Zellen z;
    vorbereiten(z, b, v, geraeusch);
    ExaktesErgebnis e;
    try {
        platform::FpGuard guard;
        e.rc = ruf(z.p);
    } catch (const platform::FloatingPointFault& f) {
        e.fehler = std::to_string(static_cast<int>(f.kind()));
    }
    std::memcpy(e.d, z.d, sizeof e.d);
    std::memcpy(e.i, z.i, sizeof e.i);
    return e;
}

std::string fallName(const Basis& b, const Rechenvariante& v, int geraeusch)
{
    return std::string(b.name) + "/" + v.name + "/noise" + std::to_string(geraeusch);
}

uint64_t bits(double x)
{
    uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// One line per case: name rc fault, then every non-zero cell as d<k>=<hex
// bits> or i<k>=<value>; a cell not listed is +0.0 (a -0.0 is listed).
std::string zeile(const std::string& name, const ExaktesErgebnis& e)
{
    std::ostringstream s;
    s << name << ' ' << e.rc << ' ' << e.fehler;
    char buf[40];
    for (int k = 0; k < 118; ++k) {
        if (bits(e.d[k]) != 0) {
            std::snprintf(buf, sizeof buf, " d%d=%016" PRIx64, k, bits(e.d[k]));
            s << buf;
        }
    }
    for (int k = 0; k < 118; ++k)
        if (e.i[k] != 0)
            s << " i" << k << '=' << e.i[k];
    return s.str();
}

struct ExakterFall {
    std::string name;
    std::function<ExaktesErgebnis(const std::function<int32_t(calc::VentilParams&)>&)> rechne;
};

std::vector<ExakterFall> alleFaelle()
{
    std::vector<ExakterFall> faelle;
    for (const Basis& b : kBasen)
        for (const Rechenvariante& v : kVarianten)
            for (int g = 0; g <= 4; ++g)
                faelle.push_back({fallName(b, v, g), [&b, &v, g](const auto& ruf) { return rechnen(b, v, g, ruf); }});
    return faelle;
}

std::map<std::string, std::string> tabelleLesen()
{
    std::map<std::string, std::string> t;
    std::ifstream in(kTabelle);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        t[line.substr(0, line.find(' '))] = line;
    }
    return t;
}

// The first difference of two lines, cell by cell, for the failure text.
std::string unterschied(const std::string& erwartet, const std::string& ist)
{
    auto zerlegen = [](const std::string& l) {
        std::map<std::string, std::string> m;
        std::istringstream s(l);
        std::string wort;
        int n = 0;
        while (s >> wort) {
            const auto gleich = wort.find('=');
            if (gleich == std::string::npos)
                m["#" + std::to_string(n++)] = wort;
            else
                m[wort.substr(0, gleich)] = wort.substr(gleich + 1);
        }
        return m;
    };
    const auto a = zerlegen(erwartet);
    const auto b = zerlegen(ist);
    std::string text;
    for (const auto& [k, v] : a) {
        const auto it = b.find(k);
        const std::string w = it == b.end() ? "(0)" : it->second;
        if (w != v)
            text += " " + k + ": expected " + v + ", got " + w + ";";
    }
    for (const auto& [k, v] : b)
        if (!a.count(k))
            text += " " + k + ": expected (0), got " + v + ";";
    return text;
}

int32_t direkt(calc::VentilParams& p) { return calc::VentilBerechnungAusfuehren(p); }

TEST(SizingExactResults, LibraryCallMatchesFrozenTable)
{
    const std::vector<ExakterFall> faelle = alleFaelle();
    if (const char* ziel = std::getenv("TARVIK_EXACT_RESULTS_WRITE")) {
        std::ofstream out(ziel);
        out << "# name rc fault(- or kind) d<cell>=<bits of the double> i<cell>=<int>; unlisted cells are 0\n";
        for (const ExakterFall& f : faelle)
            out << zeile(f.name, f.rechne(direkt)) << '\n';
        GTEST_SKIP() << "table written to " << ziel;
    }
    const auto tabelle = tabelleLesen();
    ASSERT_EQ(tabelle.size(), faelle.size()) << kTabelle;
    for (const ExakterFall& f : faelle) {
        const auto it = tabelle.find(f.name);
        ASSERT_NE(it, tabelle.end()) << f.name;
        const std::string ist = zeile(f.name, f.rechne(direkt));
        EXPECT_EQ(ist, it->second) << f.name << ":" << unterschied(it->second, ist);
    }
}

// The noise methods keep the pipe's band terms per thread, keyed on the
// ring frequency, and single pipe terms keyed on the pipe values they take.
// Cases on several pipes (another wall sound speed, inside diameter, wall
// thickness or wall density), run one after another on one thread, each
// give exactly what the same case gives on a fresh thread, where nothing is
// kept yet.
TEST(SizingExactResults, PipeTermsKeptBetweenCallsFollowThePipe)
{
    struct Rohr {
        double wandSchall, innen, wanddicke = 2.0, wandDichte = 7800.0;
    };
    const Rohr rohre[] = {{5100.0, 10.0}, {3000.0, 10.0}, {5100.0, 80.0}, {5100.0, 10.0, 4.5},
                          {5100.0, 10.0, 2.0, 2700.0}};
    const Basis basen[] = {{"water", wasser}, {"steam", dampf}, {"air", luft}};
    const Rechenvariante v{"kv_globe", 0, 1};
    auto rechne = [&](const Basis& b, int geraeusch, const Rohr& r) {
        Zellen z;
        vorbereiten(z, b, v, geraeusch);
        z.p.WandSchallgeschwindigkeit = r.wandSchall;
        z.p.RohrInnendurchmesser = r.innen;
        z.p.Wanddicke = r.wanddicke;
        z.p.WandDichte = r.wandDichte;
        ExaktesErgebnis e;
        try {
            platform::FpGuard guard;
            e.rc = direkt(z.p);
        } catch (const platform::FloatingPointFault& f) {
            e.fehler = std::to_string(static_cast<int>(f.kind()));
        }
        std::memcpy(e.d, z.d, sizeof e.d);
        std::memcpy(e.i, z.i, sizeof e.i);
        return zeile(b.name, e);
    };
    for (const Basis& b : basen) {
        for (int geraeusch : {3, 4}) {
            SCOPED_TRACE(std::string(b.name) + " noise " + std::to_string(geraeusch));
            std::vector<std::string> frisch;
            for (const Rohr& r : rohre) {
                std::string zeileFrisch;
                std::thread([&] { zeileFrisch = rechne(b, geraeusch, r); }).join();
                frisch.push_back(zeileFrisch);
            }
            for (int runde = 0; runde < 2; ++runde)
                for (std::size_t k = 0; k < std::size(rohre); ++k)
                    EXPECT_EQ(rechne(b, geraeusch, rohre[k]), frisch[k]) << "pipe " << k << ", round " << runde;
        }
    }
}

class SizingExactResultsExport : public quelbotest::GeladeneBibliothek {};

TEST_F(SizingExactResultsExport, ExportMatchesFrozenTable)
{
    auto* fn = bind<decltype(VentilBerechnung)>("VentilBerechnung");
    ASSERT_NE(fn, nullptr);
    const auto tabelle = tabelleLesen();
    const std::vector<ExakterFall> faelle = alleFaelle();
    ASSERT_EQ(tabelle.size(), faelle.size()) << kTabelle;
    for (const ExakterFall& f : faelle) {
        const auto it = tabelle.find(f.name);
        ASSERT_NE(it, tabelle.end()) << f.name;
        const std::string ist =
            zeile(f.name, f.rechne([fn](calc::VentilParams& p) { return quelbotest::rufe(fn, p); }));
        EXPECT_EQ(ist, it->second) << f.name << ":" << unterschied(it->second, ist);
    }
}

} // namespace
