// Tests of the paths below structures: hanging screens and closed walls across the line,
// Abottom against the barrier formula and a Fresnel-zone chord found here by bisection
// (the gap's share of the first zone of the bottom-path leg), the edge cases as a table,
// the bounds of the correction and the diagnostic file.
#include "kernel/engine/BottomPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "kernel/engine/Elcut.h"
#include "kernel/engine/tests/DetourTestSupport.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using detour_test::DetourFixture;
using detour_test::IsoDz;
using detour_test::Limits;

// Barrier attenuation of a polyline by the formula: z = L - d, e = L - first - last leg.
double PolylineDz(const AV2& path, double f, double c)
{
    // Without a point between the ends there is no edge, hence no barrier attenuation.
    if (path.size() <= 2)
        return 0;
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    const double d = std::hypot(path.back().x - path.front().x, path.back().y - path.front().y);
    const double r1 = std::hypot(path[1].x - path[0].x, path[1].y - path[0].y);
    const std::size_t n = path.size();
    const double r2 = std::hypot(path[n - 1].x - path[n - 2].x, path[n - 1].y - path[n - 2].y);
    // What remains is the way between the first and last edge: 0.2 over a wall 0.2 m thick, and
    // only a rounding residue over a single edge, which the next test sets to 0.
    double e = length - r1 - r2;
    if (e < 0.1)
        e = 0;
    return IsoDz(length - d, e, f, c, 20, 25);
}

// The share of the gap [low, high] at x of the chord that the first Fresnel zone of the leg
// a-b (detour at most lambda / 4) cuts from the vertical line at x.
double GapShare(const CV2& a, const CV2& b, double x, double low, double high, double lambda)
{
    const double limit = std::hypot(b.x - a.x, b.y - a.y) + lambda / 4;
    const auto detour = [&](double z) {
        return std::hypot(x - a.x, z - a.y) + std::hypot(b.x - x, b.y - z);
    };
    // The height of the leg itself at x. Its detour is zero, so it lies inside the zone and can
    // start the search in both directions.
    const double zc = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    // Steps outward until the zone is left, then bisects. `in` stays inside and `out` outside
    // throughout, and the sign of the step selects the upper or lower edge.
    const auto edge = [&](double step) {
        double in = zc, out = zc + step;
        while (detour(out) <= limit)
            out += step;
        for (int k = 0; k < 200; ++k) {
            const double mid = (in + out) / 2;
            (detour(mid) <= limit ? in : out) = mid;
        }
        return in;
    };
    const double top = edge(1.0), bottom = edge(-1.0);
    // An opening that misses the zone would give a negative overlap, so it is held at 0.
    const double covered = std::max(0.0, std::min(top, high) - std::max(bottom, low));
    // The zone's full height counts, even its part below the ground. For a level leg at 2 m over
    // 100 m, x = 30, an opening from 0 to 4 and lambda = 3.4, the zone runs from about -4 to 8 and
    // the share is 4 / 12 = 0.33.
    return covered / (top - bottom);
}

// In Build this is a hanging body with a lower edge and a top. In a list of gaps it is one opening
// from height 0 up to `lower`, and `top` is not read.
struct Screen {
    double x, lower, top;
};

class BottomPathsTest : public DetourFixture {
protected:
    // A structure is a box 0.2 m thick and 10 m wide, so the line along y = 0 cuts it at x and at
    // x + 0.2, which is why the tables list a screen's opening twice. Build only adds, so a caller
    // wanting a new scene clears the polylines first.
    void Build(const std::vector<Screen>& screens, const std::vector<CV2>& walls)
    {
        // Screens hang (lower edge above the ground); walls reach the ground.
        for (const Screen& s : screens)
            AddObject(*mWalls, {{s.x, -5}, {s.x + 0.2, -5}, {s.x + 0.2, 5}, {s.x, 5}}, s.top, 0,
                      s.lower, true);
        for (const CV2& w : walls)
            AddObject(*mWalls, {{w.x, -5}, {w.x + 0.2, -5}, {w.x + 0.2, 5}, {w.x, 5}}, w.y, 0, 0,
                      true);
        Pair({0, 0}, 2, {100, 0}, 2, 0);
    }
    std::size_t Bands() const { return static_cast<std::size_t>(mFreqs->mNbands); }

    // Abottom by the rule with the given bottom path, gaps and top path.
    Asingle Expected(const AV2& bottom, const std::vector<Screen>& gaps, const AV2& top,
                     const AReal& with, const AReal& without)
    {
        Asingle a(Bands());
        for (std::size_t i = 0; i < Bands(); ++i) {
            const double f = mFreqs->mF[i];
            double share = 1;
            for (const Screen& g : gaps) {
                std::size_t k = 0;
                // Finds the leg that holds the opening. One exactly at a path point belongs to the
                // leg starting there, and its x must lie before the last point or the index runs
                // off the path.
                while (bottom[k + 1].x <= g.x)
                    ++k;
                // The narrowest opening alone counts; shares are not multiplied.
                share = std::min(share, GapShare(bottom[k], bottom[k + 1], g.x, 0, g.lower,
                                                 mFreqs->mC / f));
            }
            // A share of 0.1 costs 20 dB. A closed opening gets 200 dB directly, because its
            // logarithm does not exist, and tiny shares are capped at the same value.
            const double aOpen = share > 0 ? -20 * std::max(std::log10(share), -10.0) : 200;
            const double lt = -PolylineDz(top, f, mFreqs->mC);
            const double lb = -PolylineDz(bottom, f, mFreqs->mC) - aOpen;
            // The rise in level when the bottom path is added to the top path as energy: with both
            // at -20 dB it is 3.01 dB.
            const double gain = 10 * std::log10(std::pow(10, lt / 10) + std::pow(10, lb / 10)) - lt;
            // The correction may take back no more than the structures added. A gain of 3.01 dB
            // gives -3.01 for with = 10 and without = 5, but -2 for with = 7; if with is below
            // without, it is 0.
            a[i] = static_cast<float>(-std::min(gain, std::max(with[i] - without[i], 0.0)));
        }
        return a;
    }
};

TEST_F(BottomPathsTest, EdgeCases)
{
    const AV2 straight{{0, 2}, {100, 2}};
    struct Row {
        const char* name;
        std::vector<Screen> screens;
        std::vector<CV2> walls;
        bool zero;                 // no path is built at all
        AV2 bottom;                // the expected bottom path
        std::vector<Screen> gaps;  // the openings it passes
    };
    const std::vector<Row> rows = {
        {"every structure reaches the ground", {}, {{30, 10}}, true, {}, {}},
        {"a point within 2 cm of the ground is closed", {{30, 0.01, 0.015}}, {}, true, {}, {}},
        {"one screen, two-point bottom path", {{30, 4, 10}}, {}, false, straight,
         {{30, 4, 10}, {30.2, 4, 10}}},
        {"the tightest of several gaps sets the band", {{30, 4, 10}, {70, 2.5, 9}}, {}, false,
         straight, {{30, 4, 10}, {30.2, 4, 10}, {70, 2.5, 9}, {70.2, 2.5, 9}}},
        {"a gap below the path gets 200 dB", {{30, 4, 10}}, {{60, 12}}, false,
         {{0, 2}, {60, 12}, {60.2, 12}, {100, 2}}, {{30, 4, 10}, {30.2, 4, 10}}},
    };
    AReal with(Bands()), without(Bands(), 5);
    // The bound with - without is 5 dB in band 0 and grows by 1 dB per band, so the limit differs
    // between bands.
    for (std::size_t i = 0; i < Bands(); ++i)
        with[i] = 10 + i;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mWalls->mPolylines.clear();
        Build(row.screens, row.walls);
        // The top path over every top.
        AV2 top{{0, 2}};
        for (const Screen& s : row.screens)
            top.insert(top.end(), {{s.x, s.top}, {s.x + 0.2, s.top}});
        for (const CV2& w : row.walls)
            top.insert(top.end(), {{w.x, w.y}, {w.x + 0.2, w.y}});
        top.push_back({100, 2});
        // Screens are added before walls, so a row whose wall stands nearer the source would
        // otherwise give a top path that runs backwards.
        std::sort(top.begin(), top.end(), [](const CV2& a, const CV2& b) { return a.x < b.x; });
        CBottomPaths bottom(*mFreqs, false, *mSection, nullptr, Limits());
        Asingle a;
        bottom.CalcAbottom(with, without, a, top);
        if (row.zero) {
            EXPECT_EQ(a, Asingle(Bands(), 0.0f));
            EXPECT_TRUE(bottom.mBottomPath.empty());
            continue;
        }
        // Stops the test on a wrong count, since the loop below indexes both paths together.
        ASSERT_EQ(bottom.mBottomPath.size(), row.bottom.size());
        for (std::size_t k = 0; k < row.bottom.size(); ++k) {
            EXPECT_NEAR(bottom.mBottomPath[k].x, row.bottom[k].x, 1e-9);
            EXPECT_NEAR(bottom.mBottomPath[k].y, row.bottom[k].y, 1e-9);
        }
        ASSERT_EQ(bottom.mOpenings.size(), row.gaps.size());
        const Asingle expected = Expected(row.bottom, row.gaps, top, with, without);
        for (std::size_t i = 0; i < Bands(); ++i)
            EXPECT_NEAR(a[i], expected[i], 0.01) << "band " << i;
    }
}

TEST_F(BottomPathsTest, GapBelowThePathIsClosedInHighBands)
{
    Build({{30, 4, 10}}, {{60, 12}});
    CBottomPaths bottom(*mFreqs, false, *mSection, nullptr, Limits());
    Asingle a;
    // The bound is 40 - 5 = 35 dB, so it cannot be what brings the top band to zero; the closed
    // opening must do that.
    bottom.CalcAbottom(AReal(Bands(), 40), AReal(Bands(), 5), a, AV2{{0, 2}, {60, 12}, {100, 2}});
    const Asingle f = bottom.MinOpeningFactor();
    // At 7 m the path runs 3 m above the gap: the zone of the top band misses it.
    EXPECT_EQ(f.back(), 0.0f);
    EXPECT_GT(f.front(), 0.0f);
    EXPECT_NEAR(a.back(), 0.0f, 1e-6);
}

TEST_F(BottomPathsTest, BoundsAndBandMismatch)
{
    // The fixed seed repeats the same 20 scenes on each run with a given library.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        mWalls->mPolylines.clear();
        // The ranges put the screen at x = 10 to 40 and the wall at 50 to 90, so they cannot
        // overlap, and a lower edge of at most 4 stays under a top of at least 5.
        Build({{10 + 30 * u(rng), 1 + 3 * u(rng), 5 + 5 * u(rng)}},
              {{50 + 40 * u(rng), 1 + 12 * u(rng)}});
        AReal with(Bands()), without(Bands());
        for (std::size_t i = 0; i < Bands(); ++i) {
            // Drawn independently, so with can fall below without; the bound is then 0 and the
            // correction must vanish.
            with[i] = 30 * u(rng);
            without[i] = 30 * u(rng);
        }
        CBottomPaths bottom(*mFreqs, false, *mSection, nullptr, Limits());
        Asingle a;
        bottom.CalcAbottom(with, without, a, AV2{{0, 2}, {50, 20}, {100, 2}});
        for (std::size_t i = 0; i < Bands(); ++i) {
            EXPECT_LE(a[i], 0.0f);
            // The slack covers rounding of the result to single precision.
            EXPECT_GE(a[i], -std::max(with[i] - without[i], 0.0) - 1e-5);
        }
    }
    CBottomPaths bottom(*mFreqs, false, *mSection, nullptr, Limits());
    Asingle a;
    // Three bands do not match the frequency set, which must raise an error before a result is
    // used.
    EXPECT_THROW(bottom.CalcAbottom(AReal(3, 1), AReal(3, 1), a, AV2{}), EMathError);
}

TEST_F(BottomPathsTest, DiagnosticFileAndDelete)
{
    Build({{30, 4, 10}}, {});
    mRelief->mPoints.Update(CV5{0, 0, 2, 0, 0}, CV3{100, 0, 2});
    CBottomPaths bottom(*mFreqs, true, *mSection, mNames.get(), Limits());
    Asingle a;
    const AV2 top{{0, 2}, {30, 10}, {30.2, 10}, {100, 2}};
    bottom.CalcAbottom(AReal(Bands(), 20), AReal(Bands(), 5), a, top);
    // The second call shows that a block is appended and the first one kept, hence block + block
    // below.
    bottom.CalcAbottom(AReal(Bands(), 20), AReal(Bands(), 5), a, top);
    const std::string file = mLog.File("SiteBottompaths.txt");
    // The umlauts are single bytes. The literal is split after \xD6 because the ff that follows
    // would otherwise be read as further hex digits of the escape.
    const std::string block = "\r\nQuelle:   \t0.0000\t0.0000\t2.0000\r\n"
                              "Empf\xE4nger:\t100.0000\t0.0000\t2.0000\r\n"
                              "Schallpfad durch \xD6" "ffnungen\r\n0.00\t2.00\r\n100.00\t2.00\r\n";
    EXPECT_EQ(test_support::ReadBytes(file), block + block);
    // Written by hand so that the second delete call has a file to remove.
    mLog.Write("SiteBottomPathsOld.txt", "x");
    BottomPaths::DeleteBottomPathsFile(*mNames);
    BottomPaths::DeleteBottomPathsOldFile(*mNames);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(mLog.File("SiteBottomPathsOld.txt")));
}

} // namespace
