// Tests of the lateral screening: degenerate pairs, the side-path lengths against an upper
// hull found here by testing every point pair, Alateral against the ISO 9613-2 barrier
// formula written out here, the bounds of the correction over random scenes, the opening
// case with its log line, the detour-path edge cases as one table, and the diagnostic file.
#include "kernel/engine/LateralScreening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "acoustics/sited/PathFunc.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/ThreadMachine.h"
#include "kernel/engine/tests/DetourTestSupport.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using detour_test::DetourFixture;
using detour_test::IsoDz;
using detour_test::Limits;
using detour_test::Outline;

// Rotating lateral coordinates (along S->R, across to the left) into plan positions.
struct Frame {
    CV2 s, e;
    CV2 At(double x, double y) const { return CV2{s.x + x * e.x - y * e.y, s.y + x * e.y + y * e.x}; }
};

// Length of the upper hull of the points: an edge (i, j), i left of j, belongs to it when no
// other point lies above the line through both; found by testing every pair.
double UpperHullLength(const AV2& points)
{
    double length = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = 0; j < points.size(); ++j) {
            const CV2& a = points[i];
            const CV2& b = points[j];
            if (!(a.x < b.x))
                continue;
            bool edge = true;
            for (std::size_t k = 0; k < points.size() && edge; ++k) {
                if (k == i || k == j)
                    continue;
                const CV2& p = points[k];
                const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                if (cross > 1e-9)
                    edge = false;
            }
            if (edge)
                length += std::hypot(b.x - a.x, b.y - a.y);
        }
    return length;
}

class LateralScreeningTest : public DetourFixture {
protected:
    std::unique_ptr<CLateralScreening> Make(bool abottomOn = false, bool log = false,
                                            const RBarrierLimits& limits = Limits())
    {
        return std::make_unique<CLateralScreening>(*mFreqs, mWalls.get(), mBuildings.get(), log,
                                                   limits, abottomOn, mNames.get());
    }
    std::size_t Bands() const { return static_cast<std::size_t>(mFreqs->mNbands); }
    AReal Filled(double v) const { return AReal(Bands(), v); }
};

TEST_F(LateralScreeningTest, ZeroDistanceAndNoCandidatesGiveZero)
{
    AddObject(*mBuildings, {{40, -5}, {60, -5}, {60, 5}, {40, 5}}, 15, 0, 0, true);
    auto lateral = Make();
    Asingle a;
    // Source and receiver on one vertical: nothing is formed.
    Pair({50, 50}, 2, {50, 50}, 6, 0);
    lateral->CalcAlateral(Filled(30), Filled(5), a, *mSection);
    EXPECT_EQ(a, Asingle(Bands(), 0.0f));
    EXPECT_EQ(lateral->LengthLeft, -10000.0f);
    EXPECT_EQ(lateral->DeltaLATop, 0.0f);
    // A line that passes beside the building.
    Pair({0, 20}, 2, {100, 20}, 2, 0);
    lateral->CalcAlateral(Filled(30), Filled(5), a, *mSection);
    EXPECT_EQ(a, Asingle(Bands(), 0.0f));
    EXPECT_EQ(lateral->LengthRight, -10000.0f);
    EXPECT_EQ(lateral->DeltaLARight, 0.0f);
    // Band arrays that do not fit the band grid.
    EXPECT_THROW(lateral->CalcAlateral(AReal(3, 1.0), Filled(5), a, *mSection), EMathError);
    EXPECT_THROW(lateral->CalcAlateral(Filled(1), AReal(3, 1.0), a, *mSection), EMathError);
}

// A rectangular building across the line: left side 8 m out (closed at 500 Hz), right side
// 3 m out (open); the top path over its roof. Every level from the barrier formula here.
TEST_F(LateralScreeningTest, AlateralAgainstIsoBarrierFormula)
{
    const double ground = 10;
    AddObject(*mBuildings, {{40, -3}, {60, -3}, {60, 8}, {40, 8}}, ground + 15, ground, ground,
              true);
    const double zS = ground + 1.5, zR = ground + 4;
    Pair({0, 0}, zS, {100, 0}, zR, ground);
    const RBarrierLimits limits = Limits(20, 25);
    auto lateral = Make(false, false, limits);
    AReal with(Bands()), without(Bands());
    for (std::size_t i = 0; i < Bands(); ++i) {
        with[i] = 8 + 0.7 * i;
        without[i] = 6 + (i % 3);
    }
    Asingle a;
    lateral->CalcAlateral(with, without, a, *mSection);

    const double c = mFreqs->mC;
    const double d3 = std::hypot(100.0, zR - zS);
    const double st = d3 / 100;
    const auto side = [&](double y) {
        const double l1 = std::hypot(40 * st, y), l2 = 20 * st, l3 = std::hypot(40 * st, y);
        return std::pair<double, double>{l1 + l2 + l3 - d3, l2};
    };
    const auto [zL, eL] = side(8);
    const auto [zRight, eR] = side(3);
    const double top1 = std::hypot(40.0, ground + 15 - zS), top3 = std::hypot(40.0, ground + 15 - zR);
    const double zT = top1 + 20 + top3 - d3;
    const bool leftClosed = IsoDz(zL, eL, 500, c, 20, 25, false) >= 20;
    const bool rightClosed = IsoDz(zRight, eR, 500, c, 20, 25, false) >= 20;
    ASSERT_TRUE(leftClosed);
    ASSERT_FALSE(rightClosed);
    double sumAll = 0, sumT = 0, sumL = 0, sumR = 0;
    for (std::size_t i = 0; i < Bands(); ++i) {
        const double f = mFreqs->mF[i];
        const double lt = -IsoDz(zT, 20, f, c, 20, 25);
        const double ll = -200;
        const double lr = -IsoDz(zRight, eR, f, c, 20, 25, false);
        const double sum = 10 * std::log10(std::pow(10, lt / 10) + std::pow(10, ll / 10) +
                                           std::pow(10, lr / 10));
        const double expected = -std::min(sum - lt, std::max(with[i] - without[i], 0.0));
        EXPECT_NEAR(a[i], expected, 0.01) << "band " << i;
        sumAll += std::pow(10, (mFreqs->mAw[i] + sum) / 10);
        sumT += std::pow(10, (mFreqs->mAw[i] + lt) / 10);
        sumL += std::pow(10, (mFreqs->mAw[i] + ll) / 10);
        sumR += std::pow(10, (mFreqs->mAw[i] + lr) / 10);
    }
    EXPECT_NEAR(lateral->LengthLeft, zL + d3, 0.001);
    EXPECT_NEAR(lateral->LengthRight, zRight + d3, 0.001);
    EXPECT_NEAR(lateral->DeltaLATop, 10 * std::log10(sumAll / sumT), 0.01);
    EXPECT_NEAR(lateral->DeltaLALeft, 10 * std::log10(sumAll / sumL), 0.01);
    EXPECT_NEAR(lateral->DeltaLARight, 10 * std::log10(sumAll / sumR), 0.01);
}

// One or two convex buildings, closed to the ground and higher than the line, across S-R
// with every corner between S and R: each side path is the upper hull of S, R and that
// side's corners in (x * stretch, |y|).
TEST_F(LateralScreeningTest, SideLengthsAreTheHullOfTheCorners)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> u(0, 1);
    auto lateral = Make();
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        mBuildings->mPolylines.clear();
        const double ground = 300 + 200 * u(rng);
        const double d = 80 + 100 * u(rng);
        const double angle = 6.283 * u(rng);
        const Frame frame{CV2{500 + 100 * u(rng), 500 + 100 * u(rng)},
                          CV2{std::cos(angle), std::sin(angle)}};
        const double zS = ground + 1 + 3 * u(rng), zR = ground + 1 + 8 * u(rng);
        const double st = std::hypot(d, zR - zS) / d;
        AV2 leftPoints{{0, 0}, {d * st, 0}}, rightPoints{{0, 0}, {d * st, 0}};
        const int buildings = 1 + run % 2;
        for (int b = 0; b < buildings; ++b) {
            // Corners on an ellipse around a centre on the line, in angle order: convex.
            // Two buildings keep apart along the line (each its own stretch of the section).
            const double lo = buildings == 1 ? 0.1 : 0.1 + 0.45 * b, hi = lo + (buildings == 1 ? 0.8 : 0.35);
            const double cx = d * (lo + (hi - lo) * (0.4 + 0.2 * u(rng)));
            const double cy = (u(rng) - 0.5) * 4;
            const double rx = std::min(cx - lo * d, hi * d - cx) * (0.3 + 0.6 * u(rng));
            const double ry = 5 + 20 * u(rng);
            const int n = 4 + static_cast<int>(5 * u(rng));
            const double turn = 6.283 * u(rng);
            Outline outline;
            for (int k = 0; k < n; ++k) {
                const double t = turn + 6.283 * (k + 0.8 * u(rng)) / n;
                const double x = cx + rx * std::cos(t);
                const double y = cy + ry * std::sin(t);
                outline.push_back(frame.At(x, y));
                (y > 0 ? leftPoints : rightPoints).push_back(CV2{x * st, std::fabs(y)});
            }
            AddObject(*mBuildings, outline, ground + 30, ground, ground, true);
        }
        Pair(frame.s, zS, frame.At(d, 0), zR, ground);
        Asingle a;
        lateral->CalcAlateral(AReal(Bands(), 30), AReal(Bands(), 5), a, *mSection);
        EXPECT_NEAR(lateral->LengthLeft, UpperHullLength(leftPoints), 1e-3);
        EXPECT_NEAR(lateral->LengthRight, UpperHullLength(rightPoints), 1e-3);
    }
}

// Random buildings and attenuations: Alateral stays within [-max(Awith - Awithout, 0), 0]
// and the DeltaLA values are never negative.
TEST_F(LateralScreeningTest, CorrectionStaysWithinTheScreening)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(0, 1);
    auto lateral = Make();
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        mBuildings->mPolylines.clear();
        const double x1 = 10 + 40 * u(rng), x2 = x1 + 2 + 30 * u(rng);
        const double yl = 1 + 30 * u(rng), yr = 1 + 30 * u(rng);
        AddObject(*mBuildings, {{x1, -yr}, {x2, -yr}, {x2, yl}, {x1, yl}}, 3 + 20 * u(rng), 0, 0,
                  true);
        Pair({0, 0}, 1 + 2 * u(rng), {100, 0}, 1 + 5 * u(rng), 0);
        AReal with(Bands()), without(Bands());
        for (std::size_t i = 0; i < Bands(); ++i) {
            with[i] = 30 * u(rng);
            without[i] = 30 * u(rng);
        }
        Asingle a;
        lateral->CalcAlateral(with, without, a, *mSection);
        for (std::size_t i = 0; i < Bands(); ++i) {
            EXPECT_LE(a[i], 0.0f);
            EXPECT_GE(a[i], -std::max(with[i] - without[i], 0.0) - 1e-5);
        }
        EXPECT_GE(lateral->DeltaLATop, 0.0f);
        EXPECT_GE(lateral->DeltaLALeft, 0.0f);
        EXPECT_GE(lateral->DeltaLARight, 0.0f);
    }
}

// A screen hanging above the line (open below): with AbottomOn the straight side paths
// through its gap cancel the correction and msg1527 is logged; without, the side paths
// count.
TEST_F(LateralScreeningTest, LineThroughAnOpeningCancelsTheCorrection)
{
    AddObject(*mWalls, {{50, -3}, {50.2, -3}, {50.2, 3}, {50, 3}}, 10, 0, 5, true);
    Pair({0, 0}, 2, {100, 0}, 2, 0);
    Asingle a;
    auto withBottom = Make(true);
    withBottom->CalcAlateral(Filled(30), Filled(5), a, *mSection);
    EXPECT_EQ(a, Asingle(Bands(), 0.0f));
    EXPECT_EQ(withBottom->LengthLeft, -10000.0f);
    const std::string log = mLog.LogText();
    const std::string line = msg1527.Text();
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_EQ(gWarnCountRemaining.load(), 0);

    auto withoutBottom = Make(false);
    withoutBottom->CalcAlateral(Filled(30), Filled(5), a, *mSection);
    // Both side paths are straight (0 dB): the gain over the top path, at most the
    // screening, comes back.
    const double d3 = 100, top = std::hypot(50.0, 8.0) + 0.2 + std::hypot(49.8, 8.0);
    for (std::size_t i = 0; i < Bands(); ++i) {
        const double lt = -IsoDz(top - d3, 0.2, mFreqs->mF[i], mFreqs->mC, 20, 25);
        const double gain = 10 * std::log10(std::pow(10, lt / 10) + 2) - lt;
        EXPECT_NEAR(a[i], -std::min(gain, 25.0), 0.01);
    }
    EXPECT_NEAR(withoutBottom->LengthLeft, 100.0f, 1e-4);
}


// A corner: x, y, top, lower edge, ground (the obstacle reaches the ground where lower <=
// ground).
struct Corner {
    double x, y, top, lower, ground;
};

int32_t AddCorners(CdxfMap& map, const std::vector<Corner>& corners)
{
    RBuildLine line;
    line.Link = -1;
    line.InsulationClass = 3;
    for (const Corner& c : corners) {
        const double bottom = std::max(c.lower, c.ground);
        line.Vertices.push_back(
            CV5b{c.x, c.y, c.top, c.top - bottom, c.ground, c.lower <= c.ground});
    }
    line.Vertices.push_back(line.Vertices.front());
    map.mPolylines.push_back(line);
    return static_cast<int32_t>(map.mPolylines.size()) - 1;
}

std::vector<Corner> Box(double x1, double x2, double y1, double y2, double top,
                        double lower = 0, double ground = 0)
{
    return {{x1, y1, top, lower, ground}, {x2, y1, top, lower, ground},
            {x2, y2, top, lower, ground}, {x1, y2, top, lower, ground}};
}

// The building around the source: a U open to the left of S->R, S in its notch, so the line
// leaves through the front arm and the rear arm lies behind S.
const std::vector<Corner> cU = {{-20, 10, 10, 0, 0}, {-20, -10, 10, 0, 0}, {20, -10, 10, 0, 0},
                                {20, 10, 10, 0, 0},  {10, 10, 10, 0, 0},   {10, -5, 10, 0, 0},
                                {-10, -5, 10, 0, 0}, {-10, 10, 10, 0, 0}};

void ExpectPath(const AV2& actual, const AV2& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k].x, expected[k].x, 1e-9) << "point " << k;
        EXPECT_NEAR(actual[k].y, expected[k].y, 1e-9) << "point " << k;
    }
}

// S (0, 0) and R (100, 0) at 2 m over flat ground (stretch 1): candidates and both paths.
TEST_F(LateralScreeningTest, DetourPathEdgeCases)
{
    using Setup = std::function<void(CdxfMap&)>;
    struct Row {
        const char* name;
        std::vector<std::vector<Corner>> buildings;
        Setup setup;
        AInteger candidates;
        bool opening;
        AV2 left, right;
    };
    const AV2 straight{{0, 0}, {50, 0}, {100, 0}};
    const auto sameBlock = [](CdxfMap& map) {
        map.mPolylines[0].BlockNdx = map.AddBlockID("K1", 0);
        map.mPolylines[1].BlockNdx = map.AddBlockID("K1", 1);
    };
    const std::vector<Row> rows = {
        {"the diagonal rule brings the whole block, not other buildings",
         {Box(40, 60, -5, 5, 10), Box(40, 60, 20, 30, 10), Box(40, 60, -30, -20, 10)}, sameBlock,
         {0, 1}, false, {{0, 0}, {40, 5}, {60, 5}, {100, 0}}, {{0, 0}, {40, 5}, {60, 5}, {100, 0}}},
        {"a line through the gap below the lower edge: no corner, opening mark",
         {Box(40, 60, -5, 5, 10, 5)}, nullptr, {0}, true, straight, straight},
        {"a line above the corners on one side: that side is straight",
         {{{40, -5, 1, 0, 0}, {60, -5, 1, 0, 0}, {60, 5, 10, 0, 0}, {40, 5, 10, 0, 0}}}, nullptr,
         {0}, false, {{0, 0}, {40, 5}, {60, 5}, {100, 0}}, straight},
        {"a line below the ground: corners moved out by ten times d",
         {Box(40, 60, -5, 5, 10, 3, 3)}, nullptr, {0}, false,
         {{0, 0}, {40, 1005}, {60, 1005}, {100, 0}}, {{0, 0}, {40, 1005}, {60, 1005}, {100, 0}}},
        {"an obstacle crossed behind the source gets a closing corner", {cU}, nullptr, {0}, false,
         {{0, 0}, {10, 10}, {20, 10}, {100, 0}},
         {{0, 0}, {-20.1, 0.01}, {-20, 10}, {20, 10}, {100, 0}}},
        {"of two corners within 5 cm along the line the farther out stays",
         {{{40, -5, 10, 0, 0}, {60, -5, 10, 0, 0}, {60, 5, 10, 0, 0}, {40.03, 6, 10, 0, 0},
           {40, 5, 10, 0, 0}}},
         nullptr, {0}, false, {{0, 0}, {40.03, 6}, {60, 5}, {100, 0}},
         {{0, 0}, {40, 5}, {60, 5}, {100, 0}}},
        {"corners outside a free sight line are left out",
         {Box(20, 30, -2, 4, 10), Box(45, 55, 30, 40, 10)},
         [](CdxfMap& map) { map.mPolylines[0].CloseOwn = {1}; }, {0, 1}, false,
         {{0, 0}, {20, 4}, {30, 4}, {100, 0}}, {{0, 0}, {20, 2}, {30, 2}, {100, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mBuildings = std::make_unique<CdxfMap>(nullptr, nullptr, nullptr, nullptr);
        mSection->mBuildings = mBuildings.get();
        for (const auto& corners : row.buildings)
            AddCorners(*mBuildings, corners);
        if (row.setup)
            row.setup(*mBuildings);
        Pair({0, 0}, 2, {100, 0}, 2, 0);
        auto lateral = Make();
        ASSERT_TRUE(lateral->SetPair(*mSection));
        AInteger buildings, walls;
        bool closed = false;
        lateral->FindCandidates(buildings, walls, closed);
        lateral->AddCloseObjects(buildings, walls);
        EXPECT_EQ(buildings, row.candidates);
        EXPECT_TRUE(walls.empty());
        bool opening = false;
        AV2 left, right;
        lateral->CalcLateralPaths(buildings, walls, opening, left, right);
        EXPECT_EQ(opening, row.opening);
        ExpectPath(left, row.left);
        ExpectPath(right, row.right);
    }
}

TEST_F(LateralScreeningTest, ThinByXAndClosing)
{
    AV2 path{{10, 3}, {10.03, 5}, {10.1, 4}, {20, 2}, {20.04, 2}};
    CLateralScreening::ThinByX(path, 0.05);
    ExpectPath(path, {{10.03, 5}, {10.1, 4}, {20, 2}});
    struct Row {
        const char* name;
        AV2 path, closed;
    };
    const std::vector<Row> rows = {
        {"empty", {}, {{0, 0}, {50, 0}, {100, 0}}},
        {"inside", {{20, 5}, {50, 1}, {70, 5}}, {{0, 0}, {20, 5}, {70, 5}, {100, 0}}},
        {"behind S", {{-10, 5}, {50, 8}}, {{0, 0}, {-10, 5}, {50, 8}, {100, 0}}},
        {"beyond R", {{50, 8}, {110, 5}}, {{0, 0}, {50, 8}, {110, 5}, {100, 0}}},
        {"behind and beyond", {{-10, 5}, {50, 8}, {110, 5}},
         {{0, 0}, {-10, 5}, {50, 8}, {110, 5}, {100, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AV2 p = row.path;
        CLateralScreening::CloseSidePath(p, 100);
        ExpectPath(p, row.closed);
    }
}

TEST_F(LateralScreeningTest, ClassifyCorner)
{
    Pair({0, 0}, 2, {100, 0}, 6, 0);
    auto lateral = Make();
    ASSERT_TRUE(lateral->SetPair(*mSection));
    struct Row {
        const char* name;
        CV5b corner;
        double x;
        int32_t cls;
    };
    // The line is at 2 + 0.04 x (2 behind the source).
    const std::vector<Row> rows = {
        {"below the ground", {0, 0, 10, 5, 4.1, false}, 50, 0},
        {"through the gap", {0, 0, 10, 5, 1, false}, 50, 1},
        {"through the gap of an obstacle on the ground", {0, 0, 10, 5, 1, true}, 50, 2},
        {"against the body", {0, 0, 10, 8, 1, false}, 50, 2},
        {"above the top", {0, 0, 3.9, 2, 1, false}, 50, 3},
        {"behind the source the height of S", {0, 0, 2.5, 1, 0, false}, -50, 2},
        {"on the top is above", {0, 0, 4, 2, 0, false}, 50, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lateral->ClassifyCorner(row.corner, row.x), row.cls);
    }
    EXPECT_FLOAT_EQ(lateral->LineHeightAt(CV2{50, 30}), 4.0f);
}

// The diagnostic block of the U: its valid corners, the closing corner on the right, both
// paths before stretching.
TEST_F(LateralScreeningTest, LateralPathsFile)
{
    AddCorners(*mBuildings, cU);
    Pair({0, 0}, 2, {100, 0}, 2, 0);
    auto lateral = Make(false, true);
    Asingle a;
    lateral->CalcAlateral(AReal(Bands(), 30), AReal(Bands(), 5), a, *mSection);
    const std::string file = mLog.File("SiteLateralpaths.txt");
    EXPECT_EQ(test_support::ReadBytes(file),
              "\r\nQuelle:   \t0.0000\t0.0000\t2.0000\r\n"
              "Empf\xE4nger:\t100.0000\t0.0000\t2.0000\r\n"
              "Geb\xE4ude 0: Punkte wirksam:  1 2 3 4 5 6, T: \t-20.10\t-0.01\t(rechts)\r\n"
              "Pfad rechts herum (im Grundriss)\r\n0.00\t0.00\r\n-20.10\t0.01\r\n-20.00\t10.00\r\n"
              "20.00\t10.00\r\n100.00\t0.00\r\n"
              "Pfad links herum (im Grundriss)\r\n0.00\t0.00\r\n10.00\t10.00\r\n20.00\t10.00\r\n"
              "100.00\t0.00\r\n");
    LateralScreening::DeleteLateralPathsFile(*mNames);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The U mirrored (open to the right): closing corner on the left; a second building and
    // a wall across the line give one line each.
    mBuildings->mPolylines.clear();
    std::vector<Corner> mirrored = cU;
    for (Corner& c : mirrored)
        c.y = -c.y;
    AddCorners(*mBuildings, mirrored);
    AddCorners(*mBuildings, Box(50, 60, -3, 3, 10));
    AddCorners(*mWalls, Box(80, 80.2, -4, 4, 10));
    Pair({0, 0}, 2, {100, 0}, 2, 0);
    lateral->CalcAlateral(AReal(Bands(), 30), AReal(Bands(), 5), a, *mSection);
    const std::string text = test_support::ReadBytes(file);
    EXPECT_NE(text.find("Geb\xE4ude 0: Punkte wirksam:  1 2 3 4 5 6, T: \t-20.10\t0.01\t(links)\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Geb\xE4ude 1: Punkte wirksam:  0 1 2 3 4\r\n"), std::string::npos);
    EXPECT_NE(text.find("Wand 0: Punkte wirksam:  0 1 2 3 4\r\n"), std::string::npos);
}

// Two job threads append at once: every block arrives whole.
TEST_F(LateralScreeningTest, ThreadsNeverInterleaveBlocks)
{
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(2);
    const AObjInfo none;
    const AV2 path{{0, 0}, {50, 3}, {100, 0}};
    const auto writer = [&](double x) {
        for (int i = 0; i < 50; ++i)
            LateralScreening::AppendLateralPaths(*mNames, CV3{x, x, x}, CV3{1, 2, 3}, none, none,
                                                 path, path);
    };
    std::thread a(writer, 11.0);
    std::thread b(writer, 22.0);
    a.join();
    b.join();
    gThreads.reset();
    gThreadsOn = false;
    const std::string text = test_support::ReadBytes(mLog.File("SiteLateralpaths.txt"));
    const auto block = [&](double x) {
        return LateralScreening::LateralPathsBlock(CV3{x, x, x}, CV3{1, 2, 3}, none, none, path,
                                                   path);
    };
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const std::string a11 = block(11), a22 = block(22);
        if (text.compare(at, a11.size(), a11) == 0)
            at += a11.size();
        else if (text.compare(at, a22.size(), a22) == 0)
            at += a22.size();
        else
            FAIL() << "broken block at " << at;
    }
    EXPECT_EQ(count, 100u);
}

} // namespace
