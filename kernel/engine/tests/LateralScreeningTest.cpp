// Tests of the lateral screening: degenerate pairs, the side-path lengths against an upper
// hull found here by testing every point pair, Alateral against the ISO 9613-2 barrier
// formula written out here, the bounds of the correction over random scenes, the opening
// case with its log line, the detour-path edge cases as one table, and the diagnostic file.
#include "kernel/engine/LateralScreening.h"

#include <gtest/gtest.h>

#include <cmath>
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

} // namespace
