// Tests of the raster over a map rectangle: sizes, the nearest node and its inverse at the
// corners and at the rounding limits, the polygon scan on nodes, and a tiling in which every
// node must be claimed exactly once.
#include "terrain/Onedimmap.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"

namespace {

CShortMap MapOf(int32_t width, int32_t height, int32_t cell)
{
    CShortMap map;
    map.InitRectangle(width, height, cell);
    return map;
}

TEST(CShortMap, SizesFromTheRectangle)
{
    struct Row {
        const char* name;
        int32_t width, height, cell;
        int32_t nx, ny;
    };
    const Row rows[] = {
        {"whole cells", 1000, 500, 100, 11, 6},
        {"one centimetre more", 1001, 500, 100, 12, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CShortMap map = MapOf(row.width, row.height, row.cell);
        EXPECT_EQ(map.Scale().nx, row.nx);
        EXPECT_EQ(map.Scale().ny, row.ny);
        EXPECT_EQ(map.ArrSize(), row.nx * row.ny);
        EXPECT_EQ(map.GetColsSquares(), row.nx - 1);
        EXPECT_EQ(map.GetRowsSquares(), row.ny - 1);
    }
    const CShortMap map = MapOf(1000, 500, 100);
    EXPECT_DOUBLE_EQ(map.GetWidthMeters(), 10.0);
    EXPECT_DOUBLE_EQ(map.GetHeightMeters(), 5.0);
}

TEST(CShortMap, RefusedRectanglesAndEarlyPolygon)
{
    gLang = 0;
    struct Row {
        const char* name;
        int32_t width, height, cell;
    };
    const Row rows[] = {
        {"width 9", 9, 500, 100},
        {"height 9", 500, 9, 100},
        {"cell 0", 500, 500, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CShortMap map;
        try {
            map.InitRectangle(row.width, row.height, row.cell);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), "Fehler in der Routine: CShortMap.InitRectangle");
        }
        EXPECT_FALSE(map.Initialised());
    }
    CShortMap map;
    try {
        map.SetPolygon(AV2{{0, 0}, {1, 0}, {1, 1}});
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), "Fehler in der Routine: CShortMap.SetPolygon");
    }
    // A polygon reaching beyond the raster.
    CShortMap small = MapOf(1000, 500, 100);
    try {
        small.SetPolygon(AV2{{0, 0}, {12, 0}, {12, 3}});
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Fehler in der Routine: CShortMap.SetPolygon CheckSize.");
    }
    // The 46341 x 46341 nodes of a 1 cm raster are refused before any value array exists.
    EXPECT_THROW(MapOf(46340, 46340, 1), ERangeError);
}

TEST(CShortMap, NearestNodeAtCornersAndRoundingLimits)
{
    const CShortMap map = MapOf(1000, 500, 100); // 11 x 6 nodes, 1 m cells
    const int64_t lastRow = 5 * 11;
    struct Row {
        const char* name;
        double x, y;
        int64_t index;
    };
    const Row rows[] = {
        {"south-west corner", 0, 0, lastRow},
        {"north-west corner", 0, 5, 0},
        {"0.49 cells east", 3.49, 0, lastRow + 3},
        {"0.5 cells east", 3.5, 0, lastRow + 4},
        {"0.6 cells west of column 0", -0.6, 0, lastRow},
        {"1.6 cells west of column 0 is column -1", -1.6, 0, lastRow - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(map.IndexNear(row.x, row.y), row.index);
    }
    double x = -1;
    double y = -1;
    map.Reverse(0, x, y);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 5.0);
    map.Reverse(lastRow + 4, x, y);
    EXPECT_DOUBLE_EQ(x, 4.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
}

std::set<std::pair<int, int>> ScanNodes(CShortMap& map, const AV2& polygon)
{
    map.SetPolygon(polygon);
    std::set<std::pair<int, int>> nodes;
    CV2 p;
    int64_t index = 0;
    while (map.NextPointInPolygon(p, index)) {
        double x = 0;
        double y = 0;
        map.Reverse(index, x, y);
        EXPECT_DOUBLE_EQ(x, p.x);
        EXPECT_DOUBLE_EQ(y, p.y);
        nodes.insert({static_cast<int>(p.x * 2 + 0.5), static_cast<int>(p.y * 2 + 0.5)});
    }
    return nodes;
}

TEST(CShortMap, SquareOnNodesKeepsSouthAndWestBorders)
{
    CShortMap map = MapOf(1000, 500, 50); // half-metre nodes
    // A 2 m square from (1, 1): nodes 2..6 in both directions lie on or inside it.
    const auto nodes = ScanNodes(map, AV2{{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    std::set<std::pair<int, int>> expected;
    for (int ix = 2; ix < 6; ++ix)
        for (int iy = 2; iy < 6; ++iy)
            expected.insert({ix, iy});
    EXPECT_EQ(nodes, expected);
    EXPECT_TRUE(map.IsInsidePolygon(2.0, 2.0));
    EXPECT_FALSE(map.IsInsidePolygon(3.5, 2.0));
}

TEST(CShortMap, TilingClaimsEveryNodeOnce)
{
    // 10 m x 6 m in half-metre nodes (21 x 13), tiled by two rectangles split at a line
    // between nodes and two triangles sharing a diagonal through nodes.
    CShortMap map = MapOf(1000, 600, 50);
    const std::vector<AV2> tiles{
        {{0, 0}, {2.25, 0}, {2.25, 6}, {0, 6}},
        {{2.25, 0}, {4, 0}, {4, 6}, {2.25, 6}},
        {{4, 0}, {10, 0}, {10, 6}},
        {{4, 0}, {10, 6}, {4, 6}},
    };
    std::vector<std::vector<int>> claims(21, std::vector<int>(13, 0));
    for (const AV2& tile : tiles) {
        for (const auto& [ix, iy] : ScanNodes(map, tile))
            ++claims[ix][iy];
    }
    for (int ix = 0; ix < 21; ++ix) {
        for (int iy = 0; iy < 13; ++iy) {
            SCOPED_TRACE(testing::Message() << "node " << ix << ", " << iy);
            // The rectangle's own north and east lines belong to no tile.
            const int expected = (ix < 20 && iy < 12) ? 1 : 0;
            EXPECT_EQ(claims[ix][iy], expected);
        }
    }
}

TEST(CShortMap, BlockWalkForwardsToTheScale)
{
    CShortMap map = MapOf(900, 900, 100); // 10 x 10 nodes
    int64_t centre = 0;
    map.StartIndices(3, centre);
    EXPECT_EQ(centre, 22);
    map.NextIndices(centre);
    EXPECT_EQ(centre, 25);
}

} // namespace
