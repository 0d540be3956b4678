// Shot-event routines against geometry and formulas evaluated here: the Mach cone of a
// straight supersonic flight, the bang level's near and far forms, the bang spectrum's shape
// and energy normalisation, and the event times of the three kinds.

#include "kernel/common/TeskFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"

namespace {

using acoustics_test::MakeFreqs;
using acoustics_test::MakeParams;
using acoustics_test::ScratchLog;

RBallistPoint Point(double x, double y, double z, float g, float t, float v, float c,
                    float kappa = 0.0f)
{
    RBallistPoint p;
    p.Px = x;
    p.Py = y;
    p.Pz = z;
    p.GroundHeight = g;
    p.RunTime = t;
    p.Vbullet = v;
    p.Vs = c;
    p.Kappa = kappa;
    return p;
}

// A straight flight along x at height z above flat ground of height g, constant speed v,
// points `step` apart from x = 0 to `length`.
RSourceInputQuarvel StraightShot(double length, double step, float v, float c, double z = 2.0,
                                 float g = 500.0f)
{
    RSourceInputQuarvel shot;
    shot.ReportType = cReportProjectile;
    for (double x = 0.0; x <= length + 1e-9; x += step)
        shot.Trajectory.push_back(Point(x, 0.0, z, g, float(x / v), v, c, -0.5f));
    return shot;
}

TEST(TeskFuncTest, ArrivalTimeAddsTravelTimeAtThePointsSoundSpeed)
{
    const RBallistPoint p = Point(10.0, 20.0, 3.0, 497.0f, 0.25f, 700.0f, 340.0f);
    // 3-4-12 gives a distance of 13 m from the receiver at absolute height 512.
    EXPECT_NEAR(TeskFunc::ArrivalTime(p, 13.0, 24.0, 512.0), 0.25 + 13.0 / 340.0, 1e-6);
    EXPECT_THROW(TeskFunc::ArrivalTime(Point(0, 0, 0, 0, 0, 700, 0), 1, 1, 1), EMathError);
}

TEST(TeskFuncTest, BangEmissionPointEdgeCases)
{
    struct Row {
        const char* name;
        RSourceInputQuarvel shot;
        int32_t expected;
        float mach;
    };
    const auto threePoints = [](float v, float c) {
        RSourceInputQuarvel s;
        s.ReportType = cReportProjectile;
        // The middle point is nearest to the receiver at (0, 100, 0) and heard first.
        s.Trajectory = {Point(-100, 0, 0, 0, 0.0f, v, c), Point(0, 0, 0, 0, 0.1f, v, c),
                        Point(100, 0, 0, 0, 0.2f, v, c)};
        return s;
    };
    RSourceInputQuarvel falling;
    falling.ReportType = cReportProjectile;
    // Flying towards the receiver at (1000, 0, 0) faster than sound: each later point's
    // bang arrives earlier.
    for (int i = 0; i < 5; ++i)
        falling.Trajectory.push_back(Point(100.0 * i, 0, 0, 0, float(100.0 * i / 700.0), 700, 340));
    RSourceInputQuarvel two = threePoints(700, 340);
    two.Trajectory.pop_back();
    RSourceInputQuarvel one = two;
    one.Trajectory.pop_back();
    const Row rows[] = {
        {"no trajectory", RSourceInputQuarvel{}, -1, 0.0f},
        {"one point", one, -1, 0.0f},
        {"two points", two, -1, 0.0f},
        {"arrival times fall to the end", falling, -1, 0.0f},
        {"Mach 1.005", threePoints(301.5f, 300.0f), -1, 1.005f},
        {"Mach 1.01", threePoints(303.0f, 300.0f), 1, 1.01f},
        {"Mach 2", threePoints(600.0f, 300.0f), 1, 2.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float mach = -1.0f;
        EXPECT_EQ(TeskFunc::BangEmissionPoint(row.shot, mach, 0.0f, 100.0f, 0.0f), row.expected);
        EXPECT_NEAR(mach, row.mach, 1e-6);
    }
}

TEST(TeskFuncTest, BangEmissionPointLiesOnTheMachCone)
{
    struct Row {
        const char* name;
        float v;
        double xr, h;
    };
    const Row rows[] = {{"Mach 2, 300 m aside", 680.0f, 1200.0, 300.0},
                        {"Mach 1.5, 80 m aside", 510.0f, 900.0, 80.0},
                        {"Mach 2.6, 500 m aside", 884.0f, 1700.0, 500.0}};
    const float c = 340.0f;
    const double step = 2.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RSourceInputQuarvel shot = StraightShot(2000.0, step, row.v, c);
        float mach = 0.0f;
        // The receiver is beside the flight line at the same absolute height.
        const int32_t i =
            TeskFunc::BangEmissionPoint(shot, mach, float(row.xr), float(row.h), 502.0f);
        ASSERT_GE(i, 0);
        EXPECT_NEAR(mach, row.v / c, 1e-6);
        // The bang heard first leaves where the Mach cone through the receiver meets the
        // flight line.
        const double M = double(row.v) / c;
        const double cone = row.xr - row.h / std::sqrt(M * M - 1.0);
        EXPECT_LE(std::fabs(shot.Trajectory[std::size_t(i)].Px - cone), step);
        // Brute force over all points in double precision.
        std::size_t best = 0;
        double bestTime = 1e300;
        for (std::size_t k = 0; k < shot.Trajectory.size(); ++k) {
            const double x = shot.Trajectory[k].Px;
            const double t = x / row.v + std::hypot(x - row.xr, row.h) / c;
            if (t < bestTime) {
                bestTime = t;
                best = k;
            }
        }
        EXPECT_LE(std::abs(int64_t(i) - int64_t(best)), 1);
    }
}

// The bang level written out from its definition, for a trajectory of length L with the
// emission point's Mach number M, speed of sound c and bang parameter q.
double BangLevelFormula(double L, double M, double c, double q, double r, double fc)
{
    const double B = M * M - 1.0;
    const double X = B * L * L * fc / (4.0 * M * M * c);
    const double Y = std::pow(1.65 * L * L * B / (1e-5 * M * M), 1.0 / 3.0) / std::sqrt(std::numbers::pi);
    const double Z = std::min(X, Y);
    double m = std::fabs(q) / c;
    if (m == 0.0)
        m = 1e-8;
    double level = r < Z ? 10.0 * std::log10((r * r * m + r * B) / (m + B))
                         : 10.0 * std::log10((Z * Z * m + Z * B) / (m + B)) +
                               25.0 * std::log10(r / Z);
    const double k = B / m;
    const double h = k / 2.0;
    const double s1 = std::sqrt(1.0 + k);
    const double s2 = std::sqrt(r * r + r * k);
    return level + 5.0 * std::log10(1.0 + 0.5 * s1 * std::log((s2 + r + h) / (1.0 + h + s1)));
}

double FormulaZ(double L, double M, double c, double fc)
{
    const double B = M * M - 1.0;
    return std::min(B * L * L * fc / (4.0 * M * M * c),
                    std::cbrt(1.65 * L * L * B / (1e-5 * M * M)) / std::sqrt(std::numbers::pi));
}

// A 1200 m flight (first point at height 2 m, last at 62 m) with the emission point at
// Mach 2.
ABallistPoint BangTrajectory(float kappa)
{
    return {Point(0, 0, 2, 400, 0, 800, 340, kappa), Point(500, 0, 20, 400, 0.7f, 680, 340, kappa),
            Point(1200, 0, 62, 400, 1.9f, 560, 340, kappa)};
}

TEST(TeskFuncTest, BangLevelAgainstItsFormula)
{
    const double L = std::hypot(1200.0, 60.0);
    struct Row {
        const char* name;
        float kappa, r, fc;
    };
    const Row rows[] = {
        {"near, decelerating", -0.4f, 25.0f, 150.0f},
        {"near, q = 0", 0.0f, 10.0f, 80.0f},
        {"near, accelerating counts by size", 0.4f, 200.0f, 300.0f},
        {"beyond Z", -0.4f, 400000.0f, 150.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ABallistPoint path = BangTrajectory(row.kappa);
        const double expected = BangLevelFormula(L, 2.0, 340.0, row.kappa, row.r, row.fc);
        EXPECT_NEAR(TeskFunc::BangLevel(true, path, 1, row.r, row.fc), expected,
                    1e-4 * std::max(1.0, std::fabs(expected)));
    }
    // The "beyond Z" row must really use the far form.
    EXPECT_LT(FormulaZ(L, 2.0, 340.0, 150.0), 400000.0);
}

TEST(TeskFuncTest, BangLevelIsZeroAtOneMetreAndContinuousAtZ)
{
    const ABallistPoint path = BangTrajectory(-0.4f);
    EXPECT_NEAR(TeskFunc::BangLevel(true, path, 1, 1.0f, 150.0f), 0.0, 1e-5);
    const double L = std::hypot(1200.0, 60.0);
    for (const float fc : {20.0f, 150.0f, 2000.0f}) {
        SCOPED_TRACE(fc);
        const double Z = FormulaZ(L, 2.0, 340.0, fc);
        const float below = TeskFunc::BangLevel(true, path, 1, float(Z * (1.0 - 1e-5)), fc);
        const float above = TeskFunc::BangLevel(true, path, 1, float(Z * (1.0 + 1e-5)), fc);
        // The two forms meet at Z: only the 1e-5 step in r separates them (a 25 lg slope).
        EXPECT_NEAR(below, above, 1e-3);
    }
}

TEST(TeskFuncTest, BangLevelOffAndErrors)
{
    const ABallistPoint path = BangTrajectory(-0.4f);
    EXPECT_EQ(TeskFunc::BangLevel(false, path, 1, 100.0f, 150.0f), 200.0f);
    EXPECT_EQ(TeskFunc::BangLevel(false, ABallistPoint{}, 7, 0.0f, -3.0f), 200.0f);
    EXPECT_THROW(TeskFunc::BangLevel(true, path, 1, 0.0f, 150.0f), EMathError);
    EXPECT_THROW(TeskFunc::BangLevel(true, path, 1, 100.0f, 0.0f), EMathError);
    EXPECT_THROW(TeskFunc::BangLevel(true, path, 3, 100.0f, 150.0f), ERangeError);
    EXPECT_THROW(TeskFunc::BangLevel(true, path, -1, 100.0f, 150.0f), ERangeError);
    ABallistPoint subsonic = path;
    subsonic[1].Vbullet = 340.0f;
    EXPECT_THROW(TeskFunc::BangLevel(true, subsonic, 1, 100.0f, 150.0f), EMathError);
    // A single point counts as a trajectory of length 1 m.
    const ABallistPoint single = {path[1]};
    EXPECT_NEAR(TeskFunc::BangLevel(true, single, 0, 3.0f, 100.0f),
                BangLevelFormula(1.0, 2.0, 340.0, -0.4, 3.0, 100.0), 1e-4);
}

// The nominal third octaves from 12.5 Hz to 10 kHz.
const std::vector<double> cNominal = {12.5, 16,   20,   25,   31.5, 40,   50,   63,   80,  100,
                                      125,  160,  200,  250,  315,  400,  500,  630,  800, 1000,
                                      1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000};

double Shape(double f, double fc)
{
    const double x = f / fc;
    return x < 0.65 ? 28.0 * std::log10(x) + 2.5 : -5.0 - 12.0 * std::log10(x);
}

class BangSpectrumTest : public ::testing::Test {
protected:
    ScratchLog mLog;
    std::unique_ptr<CFileValues> mParams = MakeParams(mLog);
};

TEST_F(BangSpectrumTest, ShapeAndEnergyOverTheFullGrid)
{
    const auto freqs = MakeFreqs(*mParams);
    ASSERT_EQ(freqs->mFnorm.size(), 27u);
    for (const double fc : {1000.0, 237.0}) {
        SCOPED_TRACE(fc);
        AReal levels;
        TeskFunc::BangSpectrum(*freqs, levels, 100.0f, float(fc));
        ASSERT_EQ(levels.size(), 27u);
        double energy = 0.0;
        for (const double f : cNominal)
            energy += std::pow(10.0, Shape(f, fc) / 10.0);
        const double norm = 100.0 - 10.0 * std::log10(energy);
        // Run band n is nominal band n + 3 (the grid starts at 25 Hz).
        double sum = 0.0;
        for (std::size_t n = 0; n < 27; ++n) {
            EXPECT_NEAR(levels[n], Shape(cNominal[n + 3], fc) + norm, 1e-9);
            sum += std::pow(10.0, levels[n] / 10.0);
        }
        for (std::size_t j = 0; j < 3; ++j)
            sum += std::pow(10.0, (Shape(cNominal[j], fc) + norm) / 10.0);
        EXPECT_NEAR(10.0 * std::log10(sum), 100.0, 1e-9);
        if (fc == 1000.0) {
            // 1 kHz at fc = 1 kHz: -5 dB before normalisation.
            EXPECT_NEAR(levels[16] - norm, -5.0, 1e-12);
        }
    }
}

TEST_F(BangSpectrumTest, ZeroFrequencyAndErrors)
{
    const auto freqs = MakeFreqs(*mParams);
    AReal levels(3, 1.0);
    TeskFunc::BangSpectrum(*freqs, levels, 120.0f, 0.0f);
    EXPECT_EQ(levels, AReal(27, -4.8));
    EXPECT_THROW(TeskFunc::BangSpectrum(*freqs, levels, 120.0f, -1.0f), EMathError);
}

TEST_F(BangSpectrumTest, SwitchedOffInnerBandKeepsTheOthersInPlace)
{
    // The fixture table with 500 Hz switched off for BASIC.
    std::string table = test_support::ReadBytes(acoustics_test::DataFile("freqs_table.txt"));
    const std::size_t row = table.find("\n500\t1");
    ASSERT_NE(row, std::string::npos);
    table.replace(row, 6, "\n500\t0");
    const auto gapped = MakeFreqs(*mParams, "B", 2500, mLog.Write("gapped.txt", table));
    const auto full = MakeFreqs(*mParams);
    ASSERT_EQ(gapped->mFnorm.size(), 26u);
    AReal all, some;
    TeskFunc::BangSpectrum(*full, all, 110.0f, 700.0f);
    TeskFunc::BangSpectrum(*gapped, some, 110.0f, 700.0f);
    ASSERT_EQ(some.size(), 26u);
    // 500 Hz is run band 13 of the full grid.
    for (std::size_t n = 0; n < 26; ++n) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(some[n], all[n < 13 ? n : n + 1]);
    }
}

TEST(TeskFuncTest, EventTimes)
{
    RSourceInputQuarvel muzzle;
    muzzle.ReportType = cReportMuzzleBlast;
    RSourceInputQuarvel bang;
    bang.ReportType = cReportProjectile;
    bang.Trajectory = BangTrajectory(-0.4f);
    RSourceInputQuarvel detonation;
    detonation.ReportType = cReportDetonation;
    detonation.EndTime = 3.5f;
    RSourceInputQuarvel timedDetonation = detonation;
    timedDetonation.HasTarget = true;
    RSourceInputQuarvel other;
    other.ReportType = 7;
    struct Row {
        const char* name;
        const RSourceInputQuarvel& shot;
        int32_t index;
        double slowness;
        float distance;
        float expected;
    };
    const double s = 1.0 / 337.6;
    const Row rows[] = {
        {"muzzle blast at 337.6 m", muzzle, -1, s, 337.6f, 1.0f},
        {"negative distance", muzzle, -1, s, -10000.0f, -10011.0f},
        {"negative distance, bang", bang, 1, s, -0.5f, -10011.0f},
        {"bang without emission point", bang, -1, s, 200.0f, -1000.0f},
        {"bang at point 1", bang, 1, 1.0 / 340.0, 680.0f, 2.7f},
        {"detonation without target", detonation, -1, 0.01, 50.0f, 0.5f},
        {"detonation with target", timedDetonation, -1, 0.01, 50.0f, 4.0f},
        {"unknown kind", other, 1, s, 10.0f, -1000.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(TeskFunc::EventTime(row.shot, row.index, row.slowness, row.distance),
                    row.expected, 1e-6);
    }
    EXPECT_THROW(TeskFunc::EventTime(bang, 3, s, 10.0f), ERangeError);
}

} // namespace
