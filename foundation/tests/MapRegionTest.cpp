// Tests of the polygon region on an integer raster: bounding box, the strict inside test,
// the row-by-row walk and its agreement with the plane geometry's crossing rule.

#include "foundation/MapRegion.h"

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/aku5.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

using Nodes = std::vector<std::pair<int32_t, int32_t>>;

// The region keeps the position of the walk itself, so it comes in by non-const reference, and a
// finished walk yields no more nodes until SetPolygon starts a new one.
Nodes Walk(CSetMapRegion& region)
{
    Nodes nodes;
    int32_t ix = -1, iy = -1;
    while (region.NextPointInsidePoly(ix, iy))
        nodes.emplace_back(ix, iy);
    return nodes;
}

TEST(MapRegionTest, SquareWalkAndInsideTest)
{
    CSetMapRegion region;
    region.SetPolygon(AV2{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    EXPECT_EQ(region.Xmin(), 0);
    EXPECT_EQ(region.Ymin(), 0);
    EXPECT_EQ(region.Xmax(), 10);
    EXPECT_EQ(region.Ymax(), 10);

    Nodes expected;
    // Expected order is row by row with x running fastest. Both loops stop at 9: nodes on the west
    // and south edges belong to the walk, those on the east and north edges do not, which gives
    // 100 nodes.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            expected.emplace_back(x, y);
    EXPECT_EQ(Walk(region), expected);
    // Asking again after the end, even with fresh variables, reports the end once more and leaves
    // ix untouched.
    int32_t ix = -1, iy = -1;
    EXPECT_FALSE(region.NextPointInsidePoly(ix, iy));
    EXPECT_EQ(ix, -1);

    struct Row {
        const char* name;
        double x, y;
        bool inside;
    };
    // The inside test is stricter than the walk: (0, 0) and (5, 0) are nodes of the walk above,
    // yet they are not inside here because they lie on the border of the box.
    const Row rows[] = {
        {"corner, box test is strict", 0, 0, false},
        {"east edge", 10, 5, false},
        {"south edge", 5, 0, false},
        {"near the corner", 0.5, 0.5, true},
        {"just west of the east edge", 9.99, 5, true},
        {"just north of the south edge", 5, 0.0001, true},
        {"outside", 11, 5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(region.IsInsidePolygon(row.x, row.y), row.inside);
    }

    // The box reaches 10 in both directions, so 10 is the smallest size that passes; 9 in either
    // direction is enough to fail.
    EXPECT_TRUE(region.CheckSize(10, 10));
    EXPECT_TRUE(region.CheckSize(11, 30));
    EXPECT_FALSE(region.CheckSize(9, 10));
    EXPECT_FALSE(region.CheckSize(10, 9));
}

TEST(MapRegionTest, Triangles)
{
    CSetMapRegion region;
    region.SetPolygon(AV2{{0, 0}, {4, 0}, {0, 4}}, 1);
    // These are the nodes with x + y < 4. The sloping edge itself is left out, so the rows hold 4,
    // 3, 2 and 1 nodes.
    const Nodes expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1},
                         {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}};
    EXPECT_EQ(Walk(region), expected);

    // Scaled by 2 the vertices become (3, 3), (8.4, 3) and (3, 7.4), and the upper limits of the
    // box round up to 9 and 8.
    region.SetPolygon(AV2{{1.5, 1.5}, {4.2, 1.5}, {1.5, 3.7}}, 2);
    ASSERT_EQ(region.Polygon().size(), 3u);
    EXPECT_DOUBLE_EQ(region.Polygon()[1].x, 8.4);
    EXPECT_DOUBLE_EQ(region.Polygon()[2].y, 7.4);
    EXPECT_EQ(region.Xmin(), 3);
    EXPECT_EQ(region.Xmax(), 9);
    EXPECT_EQ(region.Ymin(), 3);
    EXPECT_EQ(region.Ymax(), 8);
    // Rows y = 3 to 7 hold 6, 5, 3, 2 and 1 nodes. On y = 4 the sloping edge lies at about x =
    // 7.17, so x runs from 3 to 7.
    EXPECT_EQ(Walk(region).size(), 17u);

    // A new polygon starts a new walk.
    region.SetPolygon(AV2{{0, 0}, {4, 0}, {0, 4}}, 1);
    EXPECT_EQ(Walk(region), expected);
}

TEST(MapRegionTest, BadPolygonsAndSizes)
{
    const int32_t savedLang = gLang;
    gLang = 0;
    const std::string setPolygonError = msgErrInProc.Text() + "CSetMapRegion.SetPolygon";
    struct Row {
        const char* name;
        AV2 polygon;
        double scale;
    };
    const Row rows[] = {
        {"two vertices", {{1, 1}, {5, 5}}, 1},
        {"empty", {}, 1},
        {"west of 0 after scaling", {{1, 1}, {5, 1}, {-0.05, 5}}, 2},
        {"south of 0", {{1, -0.5}, {5, 1}, {3, 5}}, 1},
        {"beyond 32 bits", {{1, 1}, {3e9, 1}, {3, 5}}, 1},
        {"at the largest node", {{1, 1}, {2147483647.0, 1}, {3, 5}}, 1},
        {"not a number", {{1, 1}, {NAN, 1}, {3, 5}}, 1},
    };
    CSetMapRegion region;
    // A valid triangle goes in first, so that the loop can see whether a refused polygon has
    // changed the box or the vertices.
    region.SetPolygon(AV2{{0, 0}, {4, 0}, {0, 4}}, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            region.SetPolygon(row.polygon, row.scale);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), setPolygonError);
        }
        // The region in use stays as it was.
        EXPECT_EQ(region.Xmax(), 4);
        EXPECT_EQ(region.Polygon().size(), 3u);
    }
    try {
        region.CheckSize(-1, 5);
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), msgErrInProc.Text() + "CSetMapRegion.CheckSize");
    }
    EXPECT_THROW(region.CheckSize(5, -1), ERangeError);
    gLang = savedLang;

    // The largest node that leaves room for the walk's step past the box.
    region.SetPolygon(AV2{{2147483645.5, 1}, {2147483646.0, 1}, {2147483646.0, 2}}, 1);
    EXPECT_EQ(region.Xmax(), 2147483646);
    // The triangle is half a unit wide and its only whole-numbered column, x = 2147483646, is its
    // east edge, which the walk leaves out.
    EXPECT_TRUE(Walk(region).empty());
}

TEST(MapRegionTest, WalkBeforeAnyPolygonEndsAtOnce)
{
    CSetMapRegion region;
    int32_t ix = -1, iy = -1;
    EXPECT_FALSE(region.NextPointInsidePoly(ix, iy));
    EXPECT_FALSE(region.NextPointInsidePoly(ix, iy));
}

TEST(MapRegionTest, WalkAgreesWithTheCrossingRuleOnRandomPolygons)
{
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> coordinate(0.0, 30.0);
    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        AV2 polygon;
        // The vertex count runs from 3 to 10. The whole-number polygons come from trials divisible
        // by 4, so they have 3 or 7 vertices.
        const int n = 3 + trial % 8;
        for (int i = 0; i < n; ++i) {
            // Every fourth polygon on whole numbers, so that nodes fall on edges and vertices.
            const double x = coordinate(random), y = coordinate(random);
            polygon.push_back(trial % 4 == 0 ? CV2{std::round(x), std::round(y)} : CV2{x, y});
        }
        CSetMapRegion region;
        region.SetPolygon(polygon, 1);
        Nodes expected;
        // The loops include the upper limits of the box and leave it to the free IsInsidePolygon,
        // not the region's stricter member, to drop nodes there.
        for (int32_t y = region.Ymin(); y <= region.Ymax(); ++y)
            for (int32_t x = region.Xmin(); x <= region.Xmax(); ++x)
                if (IsInsidePolygon(polygon, x, y))
                    expected.emplace_back(x, y);
        EXPECT_EQ(Walk(region), expected);
    }
}

} // namespace
