// Database media: the fitted functions, the vapour pressure beyond the fit,
// the property procedure and the loader.
#include "medien_fixture.h"

#include "fluids/estimation.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_db.h"
#include "fluids/medium_engine.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using fluids::EvaluateFitFunction;
using fluids::MedConstData;
using fluids::TArrODub;

MedConstData propan()
{
    MedConstData d;
    d.Tc = 369.83;
    d.Pc = 42.48;
    d.M = 44.097;
    d.Zc = 0.276;
    d.Vc = 200e-6;
    d.Omega = 0.152;
    d.Tb = 231.02;
    d.Tm = 85.47;
    d.Formel = "C3H8";
    return d;
}

// Lays a row out as Tmin, Tmax and the equation code, then the coefficients, and pads it with
// zeros to fluids::kFktLaenge so that every index the evaluator reads exists. For example,
// zeile(100, 500, 20, {2}) gives 100, 500, 20, 2, 0, …
TArrODub zeile(double tmin, double tmax, double code, std::initializer_list<double> c)
{
    TArrODub r{tmin, tmax, code};
    r.insert(r.end(), c.begin(), c.end());
    r.resize(fluids::kFktLaenge, 0.0);
    return r;
}

// Each case pairs a row, a mode and a temperature with a value worked from that code's equation.
// The names show that a row stored with code 50 to 54 is expected to evaluate like code 20 to 24.
// For example, code 100 at T = 10 gives (1 + 2·10 + 3·100)·0.001 = 0.321.
TEST(FitFunction, EachEquationCode)
{
    const MedConstData d = propan();
    // Tau for the Wagner case whose row carries no Tc or Pc of its own, so the medium's values are
    // used: 1 - 300/369.83 ≈ 0.189.
    const double wagnerTau = 1 - 300.0 / 369.83;
    // 2222: pairs (y, x) with x descending 600 .. 100 and y 6 .. 1.
    const TArrODub tabelle{0, 1000, 2222, 6, 600, 5, 500, 4, 400, 3, 300, 2, 200, 1, 100};
    struct Fall {
        const char* was;
        TArrODub row;
        int mode;
        double T;
        double erwartet;
    };
    // "2222 inside" at 350 lies between the nodes x 400 (y 4) and x 300 (y 3), so linear
    // interpolation gives 3.5. The code 40 case in mode 1 expects the integrated heat capacity
    // plus the seventh coefficient minus the ninth, times 1000, instead of cp.
    const Fall faelle[] = {
        {"20 (stored 50)", zeile(100, 500, 50, {2, -1000}), 0, 300, std::exp(2 - 1000.0 / 300)},
        {"20", zeile(100, 500, 20, {2, -1000, 0, 0, 1, 1e-3, 2}), 0, 300,
         std::exp(2 - 1000.0 / 300 + std::log(300.0) + 1e-3 * 300 * 300)},
        {"21 settles (stored 51)", zeile(0, 10, 51, {0.5, 0, 0, -0.5}), 0, 1, 1.0},
        {"21 not settled in 100 steps", zeile(0, 10, 21, {0.97, 0, 0, -0.97}), 0, 1, -1},
        {"21 exponent 709", zeile(0, 10, 21, {800}), 0, 1, -1},
        {"22 Wagner with the medium's Tc, Pc", zeile(100, 369, 52, {-6.7, 1.3, -2.1, -1.4}), 0, 300,
         42.48 * std::exp((-6.7 * wagnerTau + 1.3 * std::pow(wagnerTau, 1.5) - 2.1 * std::pow(wagnerTau, 3) -
                           1.4 * std::pow(wagnerTau, 6)) / (1 - wagnerTau))},
        {"22 at its own critical point", zeile(100, 400, 22, {-6.7, 1.3, -2.1, -1.4, 350, 40}), 0, 350, 40},
        {"22 above its own Tc", zeile(100, 400, 22, {-6.7, 1.3, -2.1, -1.4, 350, 40}), 0, 360, -1},
        {"23 (stored 53)", zeile(100, 400, 53, {1}), 0, 300, -1},
        {"24 (stored 54)", zeile(100, 400, 54, {1}), 0, 300, -1},
        {"30", zeile(100, 400, 30, {0, 222.67, 133.41}), 0, 298,
         std::pow(10.0, 222.67 * (1 / 298.0 - 1 / 133.41))},
        {"40 cp", zeile(0, 1000, 40, {30, 10, 2, 1, 0.5}), 0, 500, 30 + 5 + 0.5 + 0.125 + 2},
        {"40 enthalpy", zeile(0, 1000, 40, {30, 10, 2, 1, 0.5, 7, 0, 3}), 1, 500,
         (30 * 0.5 + 10 * 0.25 / 2 + 2 * 0.125 / 3 + 1 * 0.0625 / 4 - 0.5 / 0.5 + 7 - 3) * 1000},
        {"100", zeile(0, 1000, 100, {1, 2, 3}), 0, 10, (1 + 20 + 300) * 0.001},
        {"413", zeile(0, 1000, 413, {1, 0.01}), 0, 293.15, std::pow(10.0, 1.2)},
        {"2222 inside", tabelle, 0, 350, 3.5},
        {"2222 on a node", tabelle, 0, 200, 2},
        {"2222 above every x", tabelle, 0, 700, -1},
        {"2222 below every x", tabelle, 0, 50, -1},
        {"unknown code", zeile(0, 1000, 77, {1}), 0, 300, -1},
        {"below Tmin", zeile(100, 500, 20, {2}), 0, 99, -1},
        {"above Tmax", zeile(100, 500, 20, {2}), 0, 501, -1},
        {"T = 0", zeile(0, 500, 20, {2}), 0, 0, -1},
        {"empty row", {}, 0, 300, -1},
        {"fault: division by zero", zeile(100, 500, 20, {2, -1000, -300}), 0, 300, -9999},
        {"fault: overflow", zeile(0, 1000, 413, {400}), 0, 300, -9999},
    };
    for (const Fall& f : faelle) {
        const double r = EvaluateFitFunction(f.row, d, f.mode, f.T);
        // -1 (out of range, unknown code, no result) and -9999 (a numeric fault) are sentinels and
        // are compared exactly. Every other result gets a relative tolerance, because code 21 is
        // solved by iteration.
        if (f.erwartet == -1 || f.erwartet == -9999)
            EXPECT_EQ(r, f.erwartet) << f.was;
        else
            EXPECT_NEAR(r, f.erwartet, 1e-6 * std::fabs(f.erwartet)) << f.was; // 21 stops within 1e-6
    }
}

// The expected value is the COSTALD density at 250 K times 1 + 0.1·(1 - ((250 - 200)/(369.83 -
// 200))²). Here 200 is the row's fourth entry and 0.1 its fifth.
TEST(FitFunction, LiquidDensityFromTheReferencePoint)
{
    MedConstData d = propan();
    const double v = fluids::CostaldVolume(d.Vc, d.Omega, d.Pc, d.Tc, 250);
    const TArrODub r{0, d.Tc, 25, 0, 200, 0.1};
    EXPECT_NEAR(EvaluateFitFunction(r, d, 0, 250), d.M / 1000 / v * (1 + 0.1 * (1 - std::pow(50 / 169.83, 2))),
                1e-9);
    // With Tc at zero, COSTALD yields no volume, so the row gives -1 and not a density.
    d.Tc = 0; // no volume
    EXPECT_EQ(EvaluateFitFunction(r, d, 0, 150), -1);
}

// Sets up a medium through DBMediumEinrichten with a Wagner fit valid from 200 to 300 K. The
// stored row is kept in fit so that DBVapourPressure, which continues outside the range, can be
// compared with the plain fit.
class DampfdruckFortsetzung : public ::testing::Test {
protected:
    void SetUp() override
    {
        fluids::DBStoffWerte s;
        s.M = 44.097;
        s.Pc = 42.48;
        s.Zc = 0.276;
        s.Tc = 369.83;
        s.Tb = 231.02;
        s.Omega = 0.152;
        s.VcCm3 = 200;
        fluids::DBMediumEinrichten(d, s, zeile(200, 300, 52, {-6.72219, 1.33236, -2.13868, -1.38551}), {}, {});
        fit = d.FktPv;
    }
    // Evaluates the raw row only, so outside 200 to 300 K it returns -1, the same as the range
    // cases in the table.
    double fitAt(double T) const { return EvaluateFitFunction(fit, d, 0, T); }
    MedConstData d;
    TArrODub fit;
};

// Just outside each end of the range, the continued pressure must meet the fit within 1e-6
// relative. At Tc it must equal the Ambrose-Walton value, and above Tc it gives -1.
TEST_F(DampfdruckFortsetzung, MeetsTheFitAtBothEndsAndPcAtTc)
{
    EXPECT_NEAR(fluids::DBVapourPressure(fit, d, 200 - 1e-9), fitAt(200), 1e-6 * fitAt(200));
    EXPECT_NEAR(fluids::DBVapourPressure(fit, d, 300 + 1e-9), fitAt(300), 1e-6 * fitAt(300));
    EXPECT_NEAR(fluids::DBVapourPressure(fit, d, d.Tc), fluids::AmbroseWalton(d.Omega, d.Pc, d.Tc, d.Tc), 1e-9);
    EXPECT_EQ(fluids::DBVapourPressure(fit, d, d.Tc + 1), -1);
}

// Below the range, Riedel is scaled by the factor k that makes it meet the fit at 200 K.
TEST_F(DampfdruckFortsetzung, BelowTheFitRiedelElseAmbroseWaltonScaled)
{
    const double k = fitAt(200) / fluids::RiedelVapourPressure(d.Tb, d.Pc, d.Tc, 200);
    EXPECT_NEAR(fluids::DBVapourPressure(fit, d, 180), k * fluids::RiedelVapourPressure(d.Tb, d.Pc, d.Tc, 180),
                1e-9);
    // With Tb at zero, Riedel cannot be used. The medium is set up again because the continuation
    // factors are fixed at set-up, and Ambrose-Walton is then scaled to meet the fit at 200 K.
    d.Tb = 0;
    fluids::DBStoffWerte s;
    s.M = d.M, s.Pc = d.Pc, s.Zc = d.Zc, s.Tc = d.Tc, s.Omega = d.Omega, s.VcCm3 = 200;
    fluids::DBMediumEinrichten(d, s, zeile(200, 300, 52, {-6.72219, 1.33236, -2.13868, -1.38551}), {}, {});
    const double aw = fitAt(200) / fluids::AmbroseWalton(d.Omega, d.Pc, d.Tc, 200);
    EXPECT_NEAR(fluids::DBVapourPressure(d.FktPv, d, 180), aw * fluids::AmbroseWalton(d.Omega, d.Pc, d.Tc, 180),
                1e-9);
}

TEST_F(DampfdruckFortsetzung, AboveTheFitTheFactorRunsToOneAtTc)
{
    const double k = fit[fluids::kFktStetigOben];
    const double T = 350;
    // The factor runs linearly from the stored k at 300 K to 1 at Tc. At T = 300 the formula gives
    // k·(300 - Tc)/(300 - Tc) = k; at T = Tc it gives -(Tc - 300)/(300 - Tc) = 1.
    const double f = (k * (T - d.Tc) - (T - 300)) / (300 - d.Tc);
    EXPECT_NEAR(fluids::DBVapourPressure(fit, d, T), fluids::AmbroseWalton(d.Omega, d.Pc, d.Tc, T) * f, 1e-9);
}

// The record has no fitted functions, so every property comes from the estimation methods.
class CalcDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = propan();
        d.MedCalcProc = &fluids::CalcDBMedium;
        d.T = 300;
    }
    MedConstData d;
};

TEST_F(CalcDB, InletAtTheVapourPressureIsLiquid)
{
    const double pv = fluids::VapourPressureAt(d, 300);
    ASSERT_GT(pv, 5);
    // An inlet exactly at the vapour pressure counts as liquid, and Ts1 comes back to 300 K.
    // Halving the pressure to P2 makes the outlet flash.
    d.P1 = pv;
    d.P2 = pv / 2;
    fluids::CalcDBMedium(d);
    EXPECT_EQ(d.Zustand, 1);
    EXPECT_GT(d.Rho1, 400);
    EXPECT_GT(d.Eta, 0);
    EXPECT_NEAR(d.Ts1, 300, 1e-3);
    // flashing to P2
    EXPECT_GT(d.Ts2, 0);
    EXPECT_LT(d.Ts2, 300);
    EXPECT_GT(d.Xd2, 0);
    EXPECT_LT(d.Xd2, 100);
    EXPECT_GT(d.RhoDampf2, 0);
    EXPECT_GT(d.HDampf2, d.HFl2);

    // Just 1 % below pv the inlet is vapour (state 2). The density is then P·M/(Z·R·T), with P in
    // bar times 1e5 and M in g/mol divided by 1000.
    d.P1 = pv * 0.99;
    fluids::CalcDBMedium(d);
    EXPECT_EQ(d.Zustand, 2);
    EXPECT_GT(d.Z, 0.5);
    EXPECT_LT(d.Z, 1);
    EXPECT_NEAR(d.Rho1, d.P1 * 1e5 * d.M / 1000 / (d.Z * 8.31451 * d.T), 1e-9 * d.Rho1);
}

TEST_F(CalcDB, NoVapourPressureBelowTcComputesNothingMore)
{
    // Code 23 evaluates to -1, as the table shows. Both continuation entries are set to 1, so
    // below Tc no vapour pressure exists.
    d.FktPv = zeile(100, 369, 23, {});
    d.FktPv[fluids::kFktStetigUnten] = d.FktPv[fluids::kFktStetigOben] = 1;
    d.P1 = 10;
    d.Zustand = 1;
    // The procedure stops after Pv = -1. It leaves the preset state and the defaults of Ts1 and
    // Rho1 untouched.
    fluids::CalcDBMedium(d);
    EXPECT_EQ(d.Pv, -1);
    EXPECT_EQ(d.Zustand, 1);
    EXPECT_EQ(d.Ts1, 0);
    EXPECT_EQ(d.Rho1, 0);
}

TEST_F(CalcDB, SupercriticalAndOutOfRangeInputs)
{
    // At 400 K the medium is above Tc, so it is state 3 with Pv -1. Because P1 = 50 lies above Pc
    // = 42.48, no saturation temperature exists and Ts1 is -1.
    d.T = 400;
    d.P1 = 50;
    d.P2 = 20;
    fluids::CalcDBMedium(d);
    EXPECT_EQ(d.Zustand, 3);
    EXPECT_EQ(d.Pv, -1);
    EXPECT_EQ(d.Ts1, -1); // above Pc
    EXPECT_GT(d.Rho1, 0);

    MedConstData leer;
    leer.T = 300;
    // A default record has no Pc, so Pv keeps its default of 0.
    fluids::CalcDBMedium(leer); // no Pc: nothing
    EXPECT_EQ(leer.Pv, 0);
}

TEST_F(CalcDB, AFaultSetsRhoMinusOneAndKeepsEarlierValues)
{
    // The fault sets Rho1 to -1, while Pv and the state computed before it stay.
    d.M = 0; // the enthalpy per mass divides by it
    d.P1 = 20;
    d.P2 = 15;
    fluids::CalcDBMedium(d);
    EXPECT_EQ(d.Rho1, -1);
    EXPECT_GT(d.Pv, 5);
    EXPECT_EQ(d.Zustand, 1);
}

// Every value of the procedure, worked by hand (a short script outside the
// program, solving the cubics, derivatives and the heat-capacity integral
// numerically) for a propane-like medium with a fitted vapour pressure
// (Wagner, 150-369 K), viscosity (code 30), ideal-gas heat capacity
// (Shomate) and a reference liquid density of 581 kg/m3 at 231.02 K:
// - liquid at 280 K, 20 bar flashing to 3 bar: Aalto-Keskinen from the
//   fitted saturated volume, the fitted viscosity corrected to 20 bar,
//   Peng-Robinson departures, the flashing outlet at the saturation
//   temperature of 3 bar (fitted liquid density, SRK vapour);
// - vapour at 300 K, 5 bar (below its vapour pressure) to 2 bar: Peng-
//   Robinson volumes, Lucas viscosity, no flashing;
// - supercritical at 400 K, 50 bar (above Tc and Pc) to 30 bar;
// - the liquid case again without any fitted function and reference
//   density: Ambrose-Walton, COSTALD from Zc, Przezdziecki-Sridhar (Tr
//   0.757) with the Gunn-Yamada melting volume, the atom contributions of
//   C3H8 for the ideal gas.
TEST(CalcDBWerte, LiquidFlashingVapourAndSupercriticalWorkedByHand)
{
    fluids::DBStoffWerte s;
    s.M = 44.097;
    s.Pc = 42.48;
    s.Zc = 0.276;
    s.Tc = 369.83;
    s.Tb = 231.02;
    s.Tm = 85.47;
    s.Omega = 0.152;
    // A reference liquid density taken at the boiling point, TRef = Tb.
    s.RhoRef = 581;
    s.TRef = 231.02;
    s.VcCm3 = 200;
    s.Formel = "C3H8";
    using W = std::pair<double MedConstData::*, double>;
    struct Fall {
        const char* name;
        bool angepasst; // with the fitted functions and the reference density
        double T, P1, P2;
        int zustand;
        std::vector<W> werte;
    };
    const Fall faelle[] = {
        {"liquid flashing", true, 280, 20, 3, 1,
         {{&MedConstData::Pv, 5.825357449627}, {&MedConstData::Ts1, 330.3957615683},
          {&MedConstData::Rho1, 523.3355915579}, {&MedConstData::Eta, 0.1375700024766},
          {&MedConstData::Kappa, 127.3250531059}, {&MedConstData::H, -411.0781918003},
          {&MedConstData::Ts2, 258.9304837335}, {&MedConstData::Rho2, 547.1507556837},
          {&MedConstData::RhoDampf2, 6.625376570038}, {&MedConstData::HFl2, -460.0008804939},
          {&MedConstData::HDampf2, -65.19618612663}, {&MedConstData::Xd2, 12.39161777749},
          {&MedConstData::Z, 0}}},
        {"vapour", true, 300, 5, 2, 2,
         {{&MedConstData::Pv, 9.986825293252}, {&MedConstData::Ts1, 274.828222138},
          {&MedConstData::Rho1, 9.666520935168}, {&MedConstData::Rho2, 3.656262052759},
          {&MedConstData::Z, 0.9144309953933}, {&MedConstData::Eta, 0.008628997779794},
          {&MedConstData::Kappa, 1.088372875481}, {&MedConstData::H, -10.59713200966},
          {&MedConstData::Xd2, -1}, {&MedConstData::HFl2, -9999}, {&MedConstData::HDampf2, -9999},
          {&MedConstData::Ts2, 0}}},
        {"supercritical", true, 400, 50, 30, 3,
         {{&MedConstData::Pv, -1}, {&MedConstData::Ts1, -1}, {&MedConstData::Rho1, 115.6909816235},
          {&MedConstData::Rho2, 51.85230222416}, {&MedConstData::Z, 0.5730372996686},
          {&MedConstData::Eta, 0.015504307942}, {&MedConstData::Kappa, 0.992787540179},
          {&MedConstData::H, 50.8975286259}, {&MedConstData::Xd2, -1}}},
        {"liquid flashing, nothing fitted", false, 280, 20, 3, 1,
         {{&MedConstData::Pv, 5.821194309411}, {&MedConstData::Ts1, 330.3986610814},
          {&MedConstData::Rho1, 524.2760414189}, {&MedConstData::Eta, 0.1174806332712},
          {&MedConstData::Kappa, 120.9193406758}, {&MedConstData::H, -415.8264353924},
          {&MedConstData::Ts2, 258.9440220467}, {&MedConstData::Rho2, 548.1535256098},
          {&MedConstData::RhoDampf2, 6.624950173482}, {&MedConstData::HFl2, -469.6467157288},
          {&MedConstData::HDampf2, -74.85298497139}, {&MedConstData::Xd2, 13.63250633011}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        MedConstData d;
        if (f.angepasst) {
            // The fitted cases pass a Wagner vapour pressure, a code 30 viscosity and a code 40
            // heat capacity.
            fluids::DBMediumEinrichten(d, s, zeile(150, 369, 52, {-6.72219, 1.33236, -2.13868, -1.38551}),
                                       zeile(100, 300, 30, {0, 222.67, 133.41}),
                                       zeile(0, 1000, 40, {10, 200, -80, 10, 0.2}));
        } else {
            fluids::DBStoffWerte ohne = s;
            // Clearing RhoRef and TRef as well leaves every property to the estimates.
            ohne.RhoRef = ohne.TRef = 0;
            fluids::DBMediumEinrichten(d, ohne, {}, {}, {});
        }
        d.T = f.T;
        d.P1 = f.P1;
        d.P2 = f.P2;
        d.Zustand = 1;
        // Calls through the pointer that the set-up installed, so the procedure that set-up chose
        // is the one that runs.
        d.MedCalcProc(d);
        EXPECT_EQ(d.Zustand, f.zustand);
        for (std::size_t i = 0; i < f.werte.size(); ++i) {
            const auto [feld, wert] = f.werte[i];
            // The tolerance is relative, so an expected 0 (Z for the liquid, Ts2 without flashing)
            // must match exactly.
            EXPECT_NEAR(d.*feld, wert, 1e-7 * std::fabs(wert)) << "value " << i;
        }
    }
}

// Loads media by name and number from the fixture's database folder. The observer records the
// codes of the fitted rows loaded, here 52, 30 and 40.
TEST(DatenbankLader, LoadsConstantsAndFunctionsAndDerivesZcOrVc)
{
    fluids::MedConstData medium;
    medientest::DatenbankOrdner db;
    struct Beobachter : fluids::MediumBeobachter {
        void FunktionenGeladen(const std::string& t) override { label = t; }
        std::string label = "unset";
    } beobachter;
    fluids::SetzeMediumBeobachter(&beobachter);
    platform::ScriptedAnswerer antworten;

    // Selecting the entry "Propan", number 400, from the fixture's database folder.
    medien::SelectMedium(medium, QStringLiteral("Propan"), 400);
    const MedConstData& d = medium;
    ASSERT_EQ(d.MedCalcProc, &fluids::CalcDBMedium);
    EXPECT_EQ(beobachter.label, " 52 30 40");
    EXPECT_DOUBLE_EQ(d.Tc, 369.83);
    EXPECT_DOUBLE_EQ(d.Pc, 42.48);
    EXPECT_DOUBLE_EQ(d.Vc, 200e-6);
    EXPECT_DOUBLE_EQ(d.Omega, 0.152);
    EXPECT_EQ(d.Formel, "C3H8");
    ASSERT_EQ(d.FktPv.size(), 15u);
    EXPECT_EQ(d.FktPv[fluids::kFktCode], 52);
    EXPECT_DOUBLE_EQ(d.FktPv[3], -6.72219);
    EXPECT_DOUBLE_EQ(d.FktEta[fluids::kFktTmin], 85.47); // Tm below the row's limit
    EXPECT_DOUBLE_EQ(d.FktEta[fluids::kFktTmax], 369.83);
    EXPECT_DOUBLE_EQ(d.FktCp[fluids::kFktTmax], 1000);
    ASSERT_FALSE(d.FktRho.empty());
    // The density row from the database evaluates to exactly 493 kg/m3 at 298.15 K.
    EXPECT_NEAR(EvaluateFitFunction(d.FktRho, d, 0, 298.15), 493, 1e-9);

    medien::SelectMedium(medium, QStringLiteral("ohne Zc"), 402);
    // Without Zc, it is derived as Vc·Pc/(Tc·R): 200e-6·42.48e5/(369.83·8.31451) ≈ 0.2763. The
    // entry loads no fitted rows, so the label is empty.
    EXPECT_NEAR(medium.Zc, 200e-6 * 42.48e5 / 369.83 / 8.31451, 1e-12);
    EXPECT_EQ(beobachter.label, "");
    medien::SelectMedium(medium, QStringLiteral("ohne Vc"), 404);
    // Without Vc, it is derived as Zc·Tc·R/Pc ≈ 1.998e-4 m3/mol.
    EXPECT_NEAR(medium.Vc, 0.276 * 369.83 * 8.31451 / 42.48e5, 1e-15);

    medien::SelectMedium(medium, QStringLiteral("Luft"), 2);
    EXPECT_DOUBLE_EQ(medium.Tc, 132.52);
    EXPECT_DOUBLE_EQ(medium.M, 28.963);
    EXPECT_DOUBLE_EQ(medium.FktCp[fluids::kFktC1], 30.018);
    EXPECT_EQ(antworten.count(), 0);
    // The observer is a local object, so it is unregistered before it goes out of scope.
    fluids::SetzeMediumBeobachter(nullptr);

    // Air at 300 K, 10 bar: the ideal gas within a percent.
    medium.T = 300;
    medium.P1 = 10;
    medium.P2 = 5;
    medien::MedCalcProc(medium);
    // The ideal gas gives 10e5·0.028963/(8.31451·300) ≈ 11.61 kg/m3, and 1 % of it is the allowed
    // band.
    EXPECT_NEAR(medium.Rho1, 10e5 * 28.963e-3 / 8.31451 / 300, 0.01 * 11.6);
    EXPECT_NEAR(medium.Kappa, 1.4, 0.02);
}

// Even though no viscosity results, the density is still computed, and Eta falls back to -1.
TEST(CalcDBViskositaet, AnEstimateBelowZeroGivesNoViscosity)
{
    // Nitrogen dioxide without fitted functions, liquid at 20 C: the
    // Przezdziecki-Sridhar estimate comes out below 0.
    MedConstData d;
    fluids::DBStoffWerte s;
    s.M = 46.006;
    s.Pc = 101.3;
    s.Zc = 0.474;
    s.Tc = 431.4;
    s.Tb = 294.3;
    s.Tm = 261.9;
    s.Omega = 0.86;
    s.Dipol = 0.4;
    s.RhoRef = 1447;
    s.TRef = 293;
    s.VcCm3 = 167.8;
    s.Formel = "NO2";
    fluids::DBMediumEinrichten(d, s, {}, {}, {});
    // The critical volume from Zc in m3/mol: 0.474·431.4·8.31451/101.3e5 ≈ 1.678e-4. This agrees
    // with VcCm3.
    const double vStern = d.Zc * d.Tc * 8.31451 / d.Pc / 1e5;
    d.T = 293.15;
    d.P1 = 5;
    d.P2 = 4;
    fluids::CalcDBMedium(d);
    ASSERT_EQ(d.Zustand, 1);
    // Checks directly that the estimate with these inputs is negative, so the -1 below follows
    // from it.
    ASSERT_LT(fluids::LiquidViscosity(d.M, d.Rho1, 0, d.Tm, d.Omega, vStern, d.Pc, d.Tc, d.T), 0);
    EXPECT_EQ(d.Eta, -1);
    EXPECT_GT(d.Rho1, 1000);
}

} // namespace
