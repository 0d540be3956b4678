/*
 * Checks which grid cells CPolyRegion reports as lying inside a scaled polygon, and in what order.
 * A test hands corners and scale to SetPolygon, then Scan drains NextPointInsidePoly into a list
 * that is compared with a handwritten one or with a separately computed even-odd result. Refused
 * input is checked by its error code through ErrCodeOf, where 0 means that nothing was raised.
 */
#include "gui/core/noise_b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "gui/core/tests/support/ErrCodeOf.h"

namespace {

using test_support::ErrCodeOf;

using Cells = std::vector<std::pair<int32_t, int32_t>>;

Cells Scan(CPolyRegion& region)
{
    Cells cells;
    int32_t x = 0, y = 0;
    while (region.NextPointInsidePoly(x, y))
        cells.emplace_back(x, y);
    return cells;
}

TEST(PolyRegion, TriangleCellsInRowOrderThenFalse)
{
    CPolyRegion region;
    region.SetPolygon({{0, 0}, {4, 0}, {0, 4}}, 1.0);
    EXPECT_EQ(Scan(region), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}}));
    // Both coordinates start at 0 again, yet false is expected: passing the origin must not
    // restart a finished walk.
    int32_t x = 0, y = 0;
    EXPECT_FALSE(region.NextPointInsidePoly(x, y));
    EXPECT_TRUE(region.CheckSize(4, 4));
    EXPECT_FALSE(region.CheckSize(3, 4));
    EXPECT_EQ(ErrCodeOf([&] { region.CheckSize(-1, 4); }), 352);
}

TEST(PolyRegion, SetUpErrors)
{
    CPolyRegion region;
    const struct {
        AV2 points;
        double scale;
        int32_t code;
    } rows[] = {
        {{{0, 0}, {4, 0}}, 1.0, 350},
        {{{-0.5, 0}, {4, 0}, {0, 4}}, 1.0, 0}, // truncates to 0
        {{{-1, 0}, {4, 0}, {0, 4}}, 1.0, 351},
        {{{0, 0}, {4, 0}, {0, NAN}}, 1.0, 351},
        {{{0, 0}, {4e10, 0}, {0, 4}}, 1.0, 351}, // beyond 32-bit cells
        {{{0, 0}, {4, 0}, {0, 4}}, 1e12, 351},
    };
    // One region takes the rows in turn, so a refused polygon must not spoil the valid one after
    // it.
    for (const auto& row : rows)
        EXPECT_EQ(ErrCodeOf([&] { region.SetPolygon(row.points, row.scale); }), row.code);
}

TEST(PolyRegion, WalkEqualsABruteForceTestOfEveryBoxCell)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 30.0);
    for (int trial = 0; trial < 50; ++trial) {
        AV2 polygon(3 + trial % 6);
        for (CV2& p : polygon)
            p = CV2{coordinate(random), coordinate(random)};
        const double scale = 0.5 + (trial % 3) * 0.75;
        CPolyRegion region;
        region.SetPolygon(polygon, scale);
        // Independent: the even-odd rule written out over every cell of the box.
        double loX = 1e300, loY = 1e300, hiX = -1e300, hiY = -1e300;
        for (const CV2& p : polygon) {
            loX = std::min(loX, p.x * scale), hiX = std::max(hiX, p.x * scale);
            loY = std::min(loY, p.y * scale), hiY = std::max(hiY, p.y * scale);
        }
        Cells expected;
        // The casts truncate, which equals rounding down here because no coordinate is negative.
        for (int32_t y = int32_t(loY); y <= int32_t(std::ceil(hiY)); ++y) {
            for (int32_t x = int32_t(loX); x <= int32_t(std::ceil(hiX)); ++x) {
                bool inside = false;
                for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                    const double xi = polygon[i].x * scale, yi = polygon[i].y * scale;
                    const double xj = polygon[j].x * scale, yj = polygon[j].y * scale;
                    // Half-open in y, so a corner the row passes through is not counted twice, and
                    // a level edge matches neither half, which keeps the divisor yj - yi from
                    // being zero. For the edge from (4, 0) to (0, 4) at y = 1 the crossing is x =
                    // 3: cell 2 flips, cell 3 does not.
                    if ((y >= yi && y < yj) || (y >= yj && y < yi)) {
                        if (x < xi + (xj - xi) * (y - yi) / (yj - yi))
                            inside = !inside;
                    }
                }
                if (inside)
                    expected.emplace_back(x, y);
            }
        }
        EXPECT_EQ(Scan(region), expected) << "trial " << trial;
    }
}

} // namespace
