// Tests of the convex hulls: the upper hull of a chain in its three forms and the complete
// in-place hull, against brute-force hulls on random points in general position.

#include "foundation/QuickConvexHull.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

void ExpectPoints(const AV2& actual, const AV2& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y);
    }
}

const AV2 cEleven{{-1, 0}, {0, 2}, {2, 4}, {3, 2}, {4, 2}, {6, 5},
                  {7, 3}, {8, 4.001}, {9, 2}, {10, 3}, {12, 1}};

TEST(QuickConvexHullTest, UpperHullOfAChain)
{
    struct Row {
        const char* name;
        AV2 points;
        int32_t first, last;
        AV2 hull;
    };
    const Row rows[] = {
        {"eleven points, 1 to 9", cEleven, 1, 9, {{0, 2}, {2, 4}, {6, 5}, {8, 4.001}, {10, 3}}},
        {"collinear chain keeps all", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0, 3,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"two points", {{0, 0}, {5, -1}}, 0, 1, {{0, 0}, {5, -1}}},
        {"middle point below", {{0, 0}, {1, -1}, {2, 0}}, 0, 2, {{0, 0}, {2, 0}}},
        {"first equals last", cEleven, 4, 4, {{4, 2}}},
        {"first after last", cEleven, 5, 4, {}},
        // 1e-7 below the chord rounds to 0 in 6 decimals: the point counts as on the hull.
        {"rounding noise below a chord", {{0, 0}, {1, -1e-7}, {2, 0}}, 0, 2,
         {{0, 0}, {1, -1e-7}, {2, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AV2 hull{{99, 99}};
        QuickestHull(row.points, row.first, row.last, hull);
        ExpectPoints(hull, row.hull);
    }
    AV2 hull;
    EXPECT_THROW(QuickestHull(cEleven, -1, 3, hull), ERangeError);
    EXPECT_THROW(QuickestHull(cEleven, 3, 11, hull), ERangeError);
    EXPECT_THROW(QuickestHull(AV2{}, 0, 0, hull), ERangeError);
    QuickestHull(AV2{}, 0, -1, hull);
    EXPECT_TRUE(hull.empty());
}

TEST(QuickConvexHullTest, UpperHullOfHeights)
{
    AV2 hull;
    QuickestHull(AReal{0, 3, 1, 2, 0}, 2.0, 0, 4, hull);
    ExpectPoints(hull, {{0, 0}, {2, 3}, {6, 2}, {8, 0}});
    // Unrounded: a point 1e-7 below the chord leaves the hull here.
    QuickestHull(AReal{0, -1e-7, 0}, 1.0, 0, 2, hull);
    ExpectPoints(hull, {{0, 0}, {2, 0}});
    QuickestHull(AReal{5, 1, 7, 2}, 0.5, 1, 3, hull);
    ExpectPoints(hull, {{0.5, 1}, {1, 7}, {1.5, 2}});
    EXPECT_THROW(QuickestHull(AReal{1, 2}, 1.0, 0, 2, hull), ERangeError);
}

TEST(QuickConvexHullTest, UpperHullBetweenSourceAndReceiver)
{
    const AReal heights{0, 3, 1, 2, 0};
    AV2 hull;
    QuickestHull(CV2{0.5, 1}, CV2{8.3, 1}, heights, 2.0, 0, 4, hull);
    ExpectPoints(hull, {{0.5, 1}, {2, 3}, {6, 2}, {8.3, 1}});
    // A high source and a low receiver see over the whole profile.
    QuickestHull(CV2{0.5, 10}, CV2{8.3, 1}, heights, 2.0, 0, 4, hull);
    ExpectPoints(hull, {{0.5, 10}, {8.3, 1}});
    // One sample: the source is replaced by the receiver.
    QuickestHull(CV2{1, 4}, CV2{3, 5}, heights, 2.0, 1, 1, hull);
    ExpectPoints(hull, {{3, 5}});

    const int32_t savedLang = gLang;
    gLang = 0;
    struct Row {
        const char* name;
        CV2 source, receiver;
        const Alangu* message;
    };
    const Row rows[] = {
        {"source one spacing away", {2, 0}, {8, 0}, &msg1318},
        {"source before", {-2.5, 0}, {8, 0}, &msg1318},
        {"receiver one spacing away", {0, 0}, {10, 0}, &msg1319},
        {"receiver not a number", {0, 0}, {NAN, 0}, &msg1319},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            QuickestHull(row.source, row.receiver, heights, 2.0, 0, 4, hull);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), row.message->Text());
        }
    }
    gLang = savedLang;
}

TEST(QuickConvexHullTest, CompleteHullOfTheElevenPoints)
{
    AV2 points = cEleven;
    CQuickHull hull;
    ASSERT_EQ(hull.ComputeQuickHull(points), 7);
    points.resize(7);
    ExpectPoints(points, {{-1, 0}, {12, 1}, {10, 3}, {8, 4.001}, {6, 5}, {2, 4}, {0, 2}});
}

TEST(QuickConvexHullTest, SmallSets)
{
    CQuickHull hull;
    AV2 empty;
    EXPECT_EQ(hull.ComputeQuickHull(empty), 0);
    AV2 one{{3, 4}};
    EXPECT_EQ(hull.ComputeQuickHull(one), 1);
    AV2 two{{1, 1}, {0, 0}};
    EXPECT_EQ(hull.ComputeQuickHull(two), 2);
    ExpectPoints(two, {{0, 0}, {1, 1}});
    // Points on one horizontal line: among equally far points the larger x is taken, which
    // keeps them all, in the order of x.
    AV2 line{{0, 0}, {1, 0}, {3, 0}, {2, 0}};
    EXPECT_EQ(hull.ComputeQuickHull(line), 4);
    ExpectPoints(line, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The lowest point first, the smallest x among equally low ones.
    AV2 triangle{{5, 0}, {2, 3}, {0, 0}};
    EXPECT_EQ(hull.ComputeQuickHull(triangle), 3);
    ExpectPoints(triangle, {{0, 0}, {5, 0}, {2, 3}});
}

// The hull vertices by brute force, counter-clockwise from the lowest point: i is followed by
// j when every other point lies strictly left of i->j (points in general position).
AV2 BruteForceHull(const AV2& points)
{
    const std::size_t n = points.size();
    std::size_t start = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (points[i].y < points[start].y ||
            (points[i].y == points[start].y && points[i].x < points[start].x))
            start = i;
    AV2 hull;
    std::size_t i = start;
    do {
        hull.push_back(points[i]);
        std::size_t next = i;
        for (std::size_t j = 0; j < n && next == i; ++j) {
            if (j == i)
                continue;
            bool allLeft = true;
            for (std::size_t k = 0; k < n && allLeft; ++k) {
                if (k == i || k == j)
                    continue;
                const double cross = (points[j].x - points[i].x) * (points[k].y - points[i].y) -
                                     (points[j].y - points[i].y) * (points[k].x - points[i].x);
                allLeft = cross > 0;
            }
            if (allLeft)
                next = j;
        }
        if (next == i || hull.size() > n)
            return {}; // no successor: not in general position
        i = next;
    } while (i != start);
    return hull;
}

TEST(QuickConvexHullTest, CompleteHullAgreesWithBruteForceOnRandomPoints)
{
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    std::normal_distribution<double> clustered(0.0, 50.0);
    for (int trial = 0; trial < 120; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int n = 3 + trial % 60;
        AV2 points;
        for (int i = 0; i < n; ++i) {
            if (trial % 2 == 0)
                points.push_back(CV2{coordinate(random), coordinate(random)});
            else
                points.push_back(CV2{clustered(random), clustered(random)});
        }
        const AV2 expected = BruteForceHull(points);
        ASSERT_FALSE(expected.empty());
        AV2 work = points;
        CQuickHull hull;
        const int32_t count = hull.ComputeQuickHull(work);
        ASSERT_EQ(count, static_cast<int32_t>(expected.size()));
        work.resize(static_cast<std::size_t>(count));
        ExpectPoints(work, expected);
    }
}

TEST(QuickConvexHullTest, DegenerateSetsKeepTheCorners)
{
    // A grid has many points on its hull's edges, and repeated points; whatever is kept of
    // those, the corners are hull vertices and nothing is read outside the array.
    AV2 grid;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            grid.push_back(CV2{double(x), double(y)});
            grid.push_back(CV2{double(4 - x), double(y)});
        }
    AV2 work = grid;
    CQuickHull hull;
    const int32_t count = hull.ComputeQuickHull(work);
    ASSERT_GE(count, 4);
    ASSERT_LE(count, static_cast<int32_t>(grid.size()));
    const AV2 front(work.begin(), work.begin() + count);
    for (const CV2& corner : {CV2{0, 0}, CV2{4, 0}, CV2{4, 4}, CV2{0, 4}}) {
        const bool kept = std::any_of(front.begin(), front.end(), [&](const CV2& p) {
            return p.x == corner.x && p.y == corner.y;
        });
        EXPECT_TRUE(kept) << corner.x << " " << corner.y;
    }
    ExpectPoints(AV2{work[0]}, {{0, 0}});
    // The array is only reordered.
    auto byXY = [](const CV2& a, const CV2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    AV2 sortedWork = work, sortedGrid = grid;
    std::sort(sortedWork.begin(), sortedWork.end(), byXY);
    std::sort(sortedGrid.begin(), sortedGrid.end(), byXY);
    ExpectPoints(sortedWork, sortedGrid);

    AV2 same(50, CV2{2, 2});
    const int32_t sameCount = hull.ComputeQuickHull(same);
    EXPECT_GE(sameCount, 1);
    EXPECT_LE(sameCount, 50);
}

} // namespace
