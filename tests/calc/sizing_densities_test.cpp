// Densities by medium type.
#include "calc/densities.h"

#include <gtest/gtest.h>

using namespace calc;

namespace {

// Expected densities are computed by hand from the physical relations named
// with each case, not by the library's expressions; 1e-9 kg/m3 leaves room
// for the order of the operations only.
constexpr double kDichteTol = 1e-9;

struct Dichten {
    double rho1, rho2, rhoN;
};

Dichten dichten(int t, double xF, double p1, double p2, double T1, double rho1, double rhoN, double Z = 1.0,
                double vD = 0.0, double x2 = 0.0)
{
    Dichten d{rho1, rho1, rhoN};
    DichtenNachMediumtyp(t, xF, p1, p2, 1.013, T1, 273.15, vD, Z, x2, d.rho1, d.rho2, d.rhoN);
    return d;
}

TEST(SizingDensities, LiquidFlashesOnlyAboveRatioOne)
{
    // t 1 at xF = 1.0 exactly: no flashing density.
    Dichten d = dichten(1, 1.0, 10, 0.02, 293.15, 998.2, 998.2, 1, 20.0, 0.1);
    EXPECT_EQ(d.rho2, 998.2);
    // Slightly above: the mixture of 10 % vapour at 20 m3/kg and 90 % liquid
    // at 998.2 kg/m3 has the volume 2.0 + 0.000901623 m3/kg, so 0.4997747 kg/m3.
    d = dichten(1, 1.0001, 10, 0.02, 293.15, 998.2, 998.2, 1, 20.0, 0.1);
    EXPECT_NEAR(d.rho2, 0.4997746958393831, kDichteTol);
    EXPECT_EQ(d.rho1, 998.2);
    EXPECT_EQ(d.rhoN, 998.2);
    // No vapour fraction: the inlet density.
    d = dichten(1, 1.5, 10, 0.02, 293.15, 998.2, 998.2, 1, 20.0, 0.0);
    EXPECT_DOUBLE_EQ(d.rho2, 998.2);
}

TEST(SizingDensities, WaterFlashesByTheLibrarysOwnFit)
{
    // Water from 10 bar at 180 C flashing to 2 bar: mixture density 8.6771 kg/m3.
    const Dichten d = dichten(4, 1.2, 10, 2, 453.15, 887.0, 887.0);
    EXPECT_NEAR(d.rho2, 8.6771, 0.00005);
    EXPECT_EQ(d.rho1, 887.0);
    // Without flashing nothing changes.
    EXPECT_EQ(dichten(4, 0.9, 10, 2, 453.15, 887.0, 887.0).rho2, 887.0);
}

TEST(SizingDensities, GasFromNormDensity)
{
    for (int t : {2, 5}) {
        SCOPED_TRACE(t);
        // Ideal gas from the norm state 273.15 K, 1.013 bar, 1.293 kg/m3:
        // inlet 10 bar, 293.15 K, Z 0.98: 1.293 (10 / 1.013) (273.15 / 293.15) / 0.98
        // = 12.135965 kg/m3; the outlet at 8 bar with Z 1: 9.514596 kg/m3.
        const Dichten d = dichten(t, 0.2, 10, 8, 293.15, 7.0, 1.293, 0.98);
        EXPECT_NEAR(d.rho1, 12.135964856864932, kDichteTol);
        EXPECT_NEAR(d.rho2, 9.514596447782107, kDichteTol);
        EXPECT_EQ(d.rhoN, 1.293);
    }
    // Z not above 0 counts as 1.
    EXPECT_EQ(GasdichteAusNormdichte(10, 0, 293.15, 1.293, 273.15, 1.013),
              GasdichteAusNormdichte(10, 1, 293.15, 1.293, 273.15, 1.013));
}

TEST(SizingDensities, VapourFromSpecificVolume)
{
    // 0.5 m3/kg at 10 bar: 2.0 kg/m3; at 5 bar with Z 1: 1.0 kg/m3.
    // Norm density at the library's own 273.15 K and 1.0132 bar (not the
    // caller's 1.013): 2.0 (1.0132 / 10) (453.15 / 273.15) = 0.3361754 kg/m3.
    Dichten d = dichten(3, 0.5, 10, 5, 453.15, 0.5, 0.0);
    EXPECT_EQ(d.rho1, 2.0);
    EXPECT_EQ(d.rho2, 1.0);
    EXPECT_NEAR(d.rhoN, 0.3361754200988468, kDichteTol);
    // The outlet with Z 0.9: 2.0 (5 / 10) / 0.9 = 1.1111111 kg/m3.
    d = dichten(3, 0.5, 10, 5, 453.15, 0.5, 0.0, 0.9);
    EXPECT_NEAR(d.rho2, 1.1111111111111112, kDichteTol);

    // Steam: the outlet from Koch's equation of state, norm density 1000.
    // At 473.15 K (tau = 4.7315) and 10 bar:
    // v = 0.004614 T / p - 0.9172 / tau^2.82 - (1.444 / tau^14 + 4.556e11 / tau^31.6) p^2
    //   = 0.2183114 - 0.0114543 - 0.0000001 = 0.2068571 m3/kg, rho2 = 4.8342558 kg/m3
    // (the steam tables give 0.2060 m3/kg).
    d = dichten(6, 0.5, 20, 10, 473.15, 0.1, 3.0);
    EXPECT_EQ(d.rho1, 10.0);
    EXPECT_EQ(d.rhoN, 1000.0);
    EXPECT_NEAR(d.rho2, 1.0 / 0.20686, 0.0005);
    EXPECT_NEAR(d.rho2, 4.83425583727455, kDichteTol);
}

TEST(SizingDensities, OtherTypesChangeNothing)
{
    for (int t : {0, 7, -1}) {
        const Dichten d = dichten(t, 2.0, 10, 5, 453.15, 0.5, 0.7);
        EXPECT_EQ(d.rho1, 0.5);
        EXPECT_EQ(d.rho2, 0.5);
        EXPECT_EQ(d.rhoN, 0.7);
    }
}

} // namespace
