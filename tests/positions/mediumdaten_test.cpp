// Clearing a position's medium data, as another medium or another state of
// matter does: nothing of the old medium's values stays, the units keep
// what was chosen and get their defaults where none was.
#include "positions/gitter.h"
#include "positions/position.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using positions::Tabelle;

// Sets cases 1 to 3 of every medium value, rows 1 to 4 of the medium grid and the inlet pressure
// p1. After LoescheMediumsdaten the values must be 0 and the cells empty, while p1 and the caption
// in column 0 keep their contents.
TEST(Mediumdaten, ClearingLeavesNothingOfTheOldMedium)
{
    positions::Position p;
    struct Wert {
        const char* name;
        // A reference into p, so the loop writes p's own values and the checks read them again
        // after the clear.
        fields::FallWerte& werte;
    };
    const Wert werte[] = {
        {"density", p.rho},         {"vapour pressure", p.pv},  {"critical pressure", p.pc},
        {"viscosity", p.ny},        {"kappa", p.kappa},         {"Z", p.z},
        {"saturation temperature", p.ts}, {"outlet steam fraction", p.xd2},
        {"outlet density", p.dichteAustritt}, {"medium constant", p.c_med},
    };
    positions::Gitter& medium = p.Tab(Tabelle::Medium);
    medium.SetzeZeilen(5);
    for (int c = 1; c <= 3; ++c) {
        for (const Wert& w : werte)
            w.werte[c] = 1.5 * c;
        for (int r = 1; r <= 4; ++r)
            medium.SetzeZelle(c, r, QStringLiteral("1.5"));
        p.p1[c] = 10;
    }
    // Column 0 holds captions and must survive the clear; only columns 1 to 3 are cases.
    medium.SetzeZelle(0, 1, QStringLiteral("rho1"));

    p.LoescheMediumsdaten();
    for (const Wert& w : werte)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(w.werte[c], 0) << w.name << ", case " << c;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 4; ++r)
            EXPECT_TRUE(positions::Zelle(medium, c, r).isEmpty()) << "case " << c << ", row " << r;
        EXPECT_EQ(p.p1[c], 10) << "the process data stay";
    }
    EXPECT_EQ(positions::Zelle(medium, 0, 1), QStringLiteral("rho1")) << "the captions stay";
}

TEST(Mediumdaten, UnsetUnitsGetTheirDefaultsChosenOnesStay)
{
    struct Fall {
        const char* name;
        std::function<int&(positions::Position&)> einheit;
        int vorher, nachher;
    };
    // -1 marks a unit as unset. Unset units become 0, except viscosity, which becomes 1. A chosen
    // unit keeps its index, so a viscosity of 0 stays 0 rather than being treated as unset.
    const Fall faelle[] = {
        {"density unset", [](positions::Position& p) -> int& { return p.rho_ui; }, -1, 0},
        {"vapour pressure unset", [](positions::Position& p) -> int& { return p.pv_ui; }, -1, 0},
        {"critical pressure unset", [](positions::Position& p) -> int& { return p.pc_ui; }, -1, 0},
        {"outlet density unset", [](positions::Position& p) -> int& { return p.dichteAustritt_ui; }, -1, 0},
        {"viscosity unset: mPas", [](positions::Position& p) -> int& { return p.ny_ui; }, -1, 1},
        {"density chosen", [](positions::Position& p) -> int& { return p.rho_ui; }, 2, 2},
        {"viscosity chosen", [](positions::Position& p) -> int& { return p.ny_ui; }, 0, 0},
    };
    for (const Fall& f : faelle) {
        // A fresh Position for each case, so only the one unit under test differs from its initial
        // value.
        positions::Position p;
        f.einheit(p) = f.vorher;
        p.LoescheMediumsdaten();
        EXPECT_EQ(f.einheit(p), f.nachher) << f.name;
    }
}

} // namespace
