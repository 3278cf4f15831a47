// The take-over modes of a sizing run: each item's mode from its field's
// take-over choice and the main window's category modes.
#include "valves/vorderauswahl.h"

#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "positions/position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using namespace fields;
using Modi = std::array<int, 21>;

// The program's own choices before any settings are read: valve and
// actuator, secondary valve data and pipe data by category, the pipe type
// (46) never on its own but by the pipe category after it.
std::vector<TNieImmer> EingebauteWahl()
{
    std::vector<TNieImmer> l(170, nix);
    for (int n : {46, 43, 6, 129, 132, 135, 139, 142, 143, 150, 152, 159, 160})
        l[std::size_t(n)] = nieNie;
    for (int n : {128, 130, 133, 136, 144, 2, 5, 7, 8, 9, 10, 11, 163, 162})
        l[std::size_t(n)] = wieVuA;
    for (int n : {131, 134, 137, 140, 138, 141, 148, 156, 157, 158, 161, 149})
        l[std::size_t(n)] = wiesVent;
    for (int n : {41, 42, 44, 45, 39, 40, 46})
        l[std::size_t(n)] = wieRohr;
    return l;
}

class VorDerAuswahlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wahl_ = NieImmerListe;
        std::copy(Optionen().Kategoriemodus.begin(), Optionen().Kategoriemodus.end(), kategorien_.begin());
    }
    void TearDown() override
    {
        NieImmerListe = wahl_;
        std::copy(kategorien_.begin(), kategorien_.end(), Optionen().Kategoriemodus.begin());
    }

private:
    std::vector<TNieImmer> wahl_;
    std::array<int, 5> kategorien_{};
};

TEST_F(VorDerAuswahlTest, ModesFollowTheFieldsChoicesAndTheCategories)
{
    struct Fall {
        const char* name;
        std::vector<TNieImmer> liste;
        std::vector<std::pair<int, TNieImmer>> eigene; // field number, choice
        std::array<int, 5> kategorien;                 // valve and actuator .. medium
        Modi modi;
    };
    const Fall faelle[] = {
        // Items: DN, PN, Kvs, seat, travel, plug, D1, D2, di, rho wall,
        // p1max, p2min, t1max, supply, leakage, aux. dp, min. dp, bonnet,
        // 158, pipe type, none.
        {"built-in choices, categories always / after a message / never",
         EingebauteWahl(),
         {},
         {2, 1, 2, 0, 2},
         {2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 1, 2, 1, 0, -1}},
        {"the same choices follow the categories as they are now",
         EingebauteWahl(),
         {},
         {0, 2, 1, 1, 0},
         {0, 0, 0, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 0, 2, 1, -1}},
        {"a field's own choice stands whatever its category",
         EingebauteWahl(),
         {{133, nieNie}, {137, nachMeldung}, {158, immerimmer}, {46, nix}},
         {2, 0, 2, 2, 2},
         {2, 2, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 1, 2, 2, -1, -1}},
        {"valve factors and medium data are categories too",
         EingebauteWahl(),
         {{130, wieFakt}, {40, wieMed}},
         {0, 0, 1, 0, 2},
         {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
        // No reference database: no field takes part.
        {"no take-over table", {}, {}, {2, 2, 2, 2, 2}, Modi{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        // A table that ends before the higher field numbers.
        {"short take-over table",
         std::vector<TNieImmer>(50, wieRohr),
         {},
         {0, 0, 0, 1, 0},
         {-1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, 1, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NieImmerListe = f.liste;
        for (const auto& [nummer, wahl] : f.eigene)
            NieImmerListe[std::size_t(nummer)] = wahl;
        std::copy(f.kategorien.begin(), f.kategorien.end(), Optionen().Kategoriemodus.begin());
        positions::Position pos;
        pos.Uebernahmemodi.fill(7); // what an earlier run left
        valves::VorDerAuswahl(pos);
        EXPECT_EQ(pos.Uebernahmemodi, f.modi);
    }
}

} // namespace
