// The shared kit of the noise methods: nominal-size addition, default wall
// thickness, pipe band corrections, overall level at a distance and the Mach
// number at the outlet of a valve narrower than its pipe.

#include "calc/noise_bands.h"
#include "platform/fpguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace noise_bands_test {

using namespace calc::noise;

TEST(NoiseBands, NennweitenZuschlagStepsByNominalSize)
{
    struct Fall {
        double DN, erwartet;
    } faelle[] = {{15, 0.0}, {150, 0.0}, {151, 0.5}, {160, 0.5}, {200, 0.5}, {201, 1.0},
                  {300, 1.0}, {301, 2.0}, {400, 2.0}, {401, 2.5}, {1000, 2.5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("DN " + std::to_string(f.DN));
        EXPECT_EQ(NennweitenZuschlag(0.0, f.DN), f.erwartet);
    }
}

TEST(NoiseBands, NennweitenZuschlagWithPositiveArgumentIsLimitedByItsQuotient)
{
    // X = 10 lg((0.012 a + 39.53)/a): a = 39.53 gives X = 10 lg(1.012) ~ 0.052.
    const double X = 10.0 * std::log10((0.012 * 39.53 + 39.53) / 39.53);
    EXPECT_DOUBLE_EQ(NennweitenZuschlag(39.53, 500), X);
    EXPECT_DOUBLE_EQ(NennweitenZuschlag(39.53, 160), X);
    EXPECT_DOUBLE_EQ(NennweitenZuschlag(39.53, 100), 0.0);
}

TEST(NoiseBands, WanddickeRoundsHalvesUpward)
{
    struct Fall {
        double DN, dicke;
    } faelle[] = {{10, 2.0}, {15.4, 2.0}, {15.5, 2.3}, {20, 2.3}, {50, 2.9}, {80.4, 3.2},
                  {100, 3.6}, {250, 7.1}, {400, 11.0}, {400.4, 11.0}, {401, 14.2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("DN " + std::to_string(f.DN));
        EXPECT_EQ(Wanddicke(f.DN), f.dicke);
    }
}

TEST(NoiseBands, BandkorrekturRohrCode1ClassesByOutsideDiameter)
{
    // Do = Di + 2 s; the class is the nearest list entry by integer midpoints.
    struct Fall {
        int k;
        double Do, erwartet;
    } faelle[] = {
        {1, 107.2, -1.0},  // class 8 (100)
        {2, 107.2, -7.0},
        {1, 2000.0, -4.0}, // never class 20
        {2, 2000.0, 5.0},
        {1, 15.0, 0.0},    // class 0
        {2, 15.0, 0.0},
        // 17.5 lies above the midpoint 17 of 15 and 20: class 1 (table B: -1).
        {1, 17.5, 0.0},
        {2, 17.5, -1.0},
        {2, 17.0, 0.0},    // at the midpoint: still class 0
        {0, 500.0, 0.0},   // band 0 always uses class 0
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("k " + std::to_string(f.k) + " Do " + std::to_string(f.Do));
        // Di + 2 s = Do with s = 0.
        EXPECT_EQ(BandkorrekturRohr(f.k, 1, f.Do, 0.0, 100.0), f.erwartet);
    }
}

TEST(NoiseBands, BandkorrekturRohrFittedBandsAndInsulation)
{
    const double Do = 114.3;
    const double V6 = 7.487 - 0.02217 * Do + 1.611 * std::sqrt(Do);
    EXPECT_NEAR(BandkorrekturRohr(6, 1, 107.1, 3.6, 100.0), V6, 1e-12);
    // An insulation value other than 100 adds 10 lg(x/100) in every band.
    EXPECT_NEAR(BandkorrekturRohr(6, 1, 107.1, 3.6, 50.0), V6 + 10.0 * std::log10(0.5), 1e-12);
    // Do = 114.3 lies above the midpoint 112 of 100 and 125: class 9.
    EXPECT_NEAR(BandkorrekturRohr(1, 1, 107.1, 3.6, 200.0), -2.0 + 10.0 * std::log10(2.0), 1e-12);
    EXPECT_EQ(BandkorrekturRohr(10, 1, 107.1, 3.6, 100.0), 0.0);
}

TEST(NoiseBands, BandkorrekturRohrCode2IsConstantAndOtherCodesGiveNothing)
{
    const double code2[10] = {0, 0, 0, 2, 3, 5, 7, 7, 8, 0};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(BandkorrekturRohr(k, 2, 107.1, 3.6, 100.0), code2[k]);
        EXPECT_EQ(BandkorrekturRohr(k, 2, 500.0, 10.0, 37.0), code2[k]) << "independent of pipe and x";
        EXPECT_EQ(BandkorrekturRohr(k, 0, 107.1, 3.6, 50.0), 0.0);
        EXPECT_EQ(BandkorrekturRohr(k, 3, 107.1, 3.6, 50.0), 0.0);
    }
}

TEST(NoiseBands, RohrdaempfungSpektrumSubtractsTheBandCorrection)
{
    double ohne[10], code2[10];
    RohrdaempfungSpektrum(3000, 107.1, 0.3, 5100, 7800, 3.6, 1400, 998, 990, 0, 100, ohne);
    RohrdaempfungSpektrum(3000, 107.1, 0.3, 5100, 7800, 3.6, 1400, 998, 990, 2, 100, code2);
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(code2[k], ohne[k] - BandkorrekturRohr(k, 2, 107.1, 3.6, 100), 1e-12);

    // Below x = 1 the outlet density counts, from x = 1 on the inlet density.
    double unter[10], ueber[10], mitB[10];
    RohrdaempfungSpektrum(3000, 107.1, 0.99, 5100, 7800, 3.6, 1400, 998, 500, 0, 100, unter);
    RohrdaempfungSpektrum(3000, 107.1, 1.0, 5100, 7800, 3.6, 1400, 998, 500, 0, 100, ueber);
    RohrdaempfungSpektrum(3000, 107.1, 1.0, 5100, 7800, 3.6, 1400, 500, 998, 0, 100, mitB);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NE(unter[k], ueber[k]);
        EXPECT_EQ(unter[k], mitB[k]);
    }
}

TEST(NoiseBands, GesamtpegelAbstandFlag0UsesExactlyTheBands500HzTo8kHz)
{
    double A[10], B[10];
    for (int i = 0; i < 10; ++i) {
        A[i] = 100.0 + i;
        B[i] = 60.0 + i;
    }
    const double basis0 = GesamtpegelAbstand(0, 998, 1400, 107.1, 293.15, 2.0, A, B);
    const double basis1 = GesamtpegelAbstand(1, 998, 1400, 107.1, 293.15, 2.0, A, B);
    EXPECT_GT(basis1, basis0);

    // Raising the bands outside 500 Hz .. 8 kHz leaves flag 0 unchanged.
    for (int i : {0, 1, 2, 3, 9}) {
        A[i] += 40.0;
        B[i] += 40.0;
    }
    EXPECT_EQ(GesamtpegelAbstand(0, 998, 1400, 107.1, 293.15, 2.0, A, B), basis0);
    EXPECT_GT(GesamtpegelAbstand(1, 998, 1400, 107.1, 293.15, 2.0, A, B), basis1 + 10.0);
    // A band inside the range counts.
    B[6] += 40.0;
    EXPECT_GT(GesamtpegelAbstand(0, 998, 1400, 107.1, 293.15, 2.0, A, B), basis0 + 10.0);
}

// Worked by hand: S = sum of 10^((A[i] - Lc,i)/10) + 10^(B[i]/10) with the
// radiation correction Lc,i = 10 lg((1 + 1/X) (r + 1)^2 / 4r),
// r = 1.293 * 343 / (rho c), X = pi^2 (r + 1)^2 (1000 D f / 343)^2, then
// 10 lg S - 20 lg r - 11 + 10 lg(0.423 * 0.0025 * sqrt(273.15 / T)).
TEST(NoiseBands, GesamtpegelAbstandWorkedByHand)
{
    double A[10], B[10], A2[10], B2[10];
    for (int i = 0; i < 10; ++i) {
        A[i] = 100.0 + i;
        B[i] = 60.0 + i;
        A2[i] = 80.0 - 2.0 * i;
        B2[i] = 90.0 - 3.0 * i;
    }
    EXPECT_NEAR(GesamtpegelAbstand(0, 998, 1400, 107.1, 293.15, 2.0, A, B), 37.649762030, 1e-8);
    EXPECT_NEAR(GesamtpegelAbstand(1, 998, 1400, 107.1, 293.15, 2.0, A, B), 39.843072511, 1e-8);
    EXPECT_NEAR(GesamtpegelAbstand(0, 8.8, 343, 54.5, 373.15, 1.0, A2, B2), 40.019245494, 1e-8);
    EXPECT_NEAR(Abstrahlkorrektur(1.293, 343, 998, 1400, 107.1, 1000), 28.965816043, 1e-8);
    EXPECT_NEAR(Abstrahlkorrektur(1.293, 343, 8.8, 343, 0.0545, 125), 3.499841477, 1e-8);
    EXPECT_NEAR(FreifeldPegel(0, 1.0, 293.15, 100.0, 2.0, 1.0), 53.068760379, 1e-8);
}

TEST(NoiseBands, FreifeldPegelFallsWithDistanceAndUnknownModesAddNothing)
{
    const double r1 = FreifeldPegel(0, 1.0, 293.15, 100.0, 1.0, 1.0);
    EXPECT_NEAR(FreifeldPegel(0, 1.0, 293.15, 100.0, 10.0, 1.0), r1 - 20.0, 1e-12);
    EXPECT_EQ(FreifeldPegel(7, 1.0, 293.15, 100.0, 3.0, 2.0), FreifeldPegel(0, 1.0, 293.15, 100.0, 3.0, 2.0));
}

TEST(NoiseBands, MachAustrittErweiterungExamples)
{
    // Air, DN 50, uncorrected outlet Mach 0.4, Mach 0.3 in the pipe.
    const MachErweiterung unter = MachAustrittErweiterung(50, 60, 1.4, 0.3, 0.4);
    EXPECT_NEAR(unter.M, 0.455, 1e-12);
    EXPECT_EQ(unter.e2, 1.0);
    // A pipe twice as wide has no subsonic solution: the supersonic search.
    const MachErweiterung ueber = MachAustrittErweiterung(50, 100, 1.4, 0.3, 0.4);
    EXPECT_NEAR(ueber.M, 2.46, 1e-12);
    EXPECT_EQ(ueber.e2, 1.0);
}

TEST(NoiseBands, MachAustrittErweiterungKeepsTheLargerOrGivenMach)
{
    // A supersonic pipe flow takes the uncorrected outlet Mach when DN < Di.
    EXPECT_EQ(MachAustrittErweiterung(50, 60, 1.4, 1.2, 0.7).M, 0.7);
    // M0 above the found Mach wins.
    EXPECT_EQ(MachAustrittErweiterung(50, 60, 1.4, 0.3, 0.6).M, 0.6);
}

// Band terms that were not finite are not kept: computed outside a guard,
// the terms of a zero ring or cut-off frequency are infinite without a
// fault; inside a guard the same terms must fault, not come from the store.
TEST(NoiseBands, RingBandTermsOutsideAGuardDoNotHideAFaultInsideOne)
{
    for (RohrGlied art : {RohrGlied::WandGas, RohrGlied::WandFluessig, RohrGlied::Grenzfrequenz}) {
        {
            RohrBandGlieder g(art, 0.0);
            for (int i = 0; i < 10; ++i)
                EXPECT_FALSE(std::isfinite(g(i)));
        }
        EXPECT_THROW(
            {
                platform::FpGuard guard;
                RohrBandGlieder g(art, 0.0);
                for (int i = 0; i < 10; ++i)
                    (void)g(i);
            },
            platform::FloatingPointFault);
    }
}

} // namespace noise_bands_test
