// Tests of the raster scale: index arithmetic, the size checks (with their texts) and the
// block walk with its rounding of the centre.
#include "terrain/Aku4.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"

namespace {

TEST(C2dScale, NewScaleIsEmpty)
{
    const C2dScale scale;
    EXPECT_EQ(scale.nx, 0);
    EXPECT_EQ(scale.ny, 0);
    EXPECT_EQ(scale.iyMax, -1);
    EXPECT_EQ(scale.cellSize, 1);
    EXPECT_EQ(scale.scale, 1.0);
}

TEST(C2dScale, InitRefusesSizesWithTheirValues)
{
    gLang = 0;
    // "%2d" of the catalogue text is a width of 2 (an index would be "%2:d").
    struct Row {
        const char* name;
        int64_t nx, ny, cell;
        const char* text;
    };
    const Row rows[] = {
        {"zero columns", 0, 5, 1,
         "C2dScale.Init: Kein Wert darf <= 0 sein: SizeX = 0, SizeY = 5, UnitSize =  1."},
        {"negative cell", 3, 3, -2,
         "C2dScale.Init: Kein Wert darf <= 0 sein: SizeX = 3, SizeY = 3, UnitSize = -2."},
        {"just above 2^31 - 1 nodes", 46341, 46341, 1,
         "C2dScale.Init: Zu viele Rasterpunkte: SizeX = 46341, SizeY = 46341."},
        {"a row beyond 32 bits", 3000000000LL, 1, 1,
         "C2dScale.Init: Zu viele Rasterpunkte: SizeX = 3000000000, SizeY = 1."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        C2dScale scale;
        try {
            scale.Init(row.nx, row.ny, row.cell);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), row.text);
        }
        // A refused size leaves the scale as it was.
        EXPECT_EQ(scale.nx, 0);
    }
}

TEST(C2dScale, LargestGridIsAccepted)
{
    // 46340^2 = 2,147,395,600 nodes fit 32 bits; nothing is allocated by the scale.
    C2dScale scale;
    scale.Init(46340, 46340, 1);
    EXPECT_EQ(scale.Index1d(0, 0), 46339LL * 46340);
}

TEST(C2dScale, IndicesCountRowsFromTheNorth)
{
    C2dScale scale;
    scale.Init(4, 3, 100);
    EXPECT_EQ(scale.iyMax, 2);
    EXPECT_DOUBLE_EQ(scale.scale, 0.01);
    EXPECT_EQ(scale.Index1d(0, 2), 0); // north-west
    EXPECT_EQ(scale.Index1d(3, 2), 3);
    EXPECT_EQ(scale.Index1d(0, 0), 8); // south-west
    EXPECT_EQ(scale.Index1d(3, 0), 11);
    for (int64_t index = 0; index < 12; ++index) {
        int64_t ix = 0;
        int64_t iy = 0;
        scale.IndexXY(index, ix, iy);
        EXPECT_EQ(scale.Index1d(ix, iy), index);
    }
    // Truncation after adding a half: 149 cm is node 1, 150 cm node 2.
    EXPECT_EQ(scale.Index1dRound(149, 0), 9);
    EXPECT_EQ(scale.Index1dRound(150, 0), 10);
    EXPECT_EQ(scale.Index1dRound(0, 249), 0);
    EXPECT_EQ(scale.Index1dRound(0, 250), -4); // beyond the north row: the caller rejects it
}

TEST(C2dScale, UninitialisedOrNaNIsARangeError)
{
    C2dScale scale;
    int64_t ix = 0;
    int64_t iy = 0;
    int64_t centre = 0;
    EXPECT_THROW(scale.IndexXY(5, ix, iy), ERangeError);
    EXPECT_THROW(scale.StartIndices(2, centre), ERangeError);
    scale.Init(10, 10, 1);
    EXPECT_THROW(scale.Index1dRound(std::nan(""), 0), ERangeError);
    EXPECT_THROW(scale.Index1dRound(0, 1e300), ERangeError);
    EXPECT_THROW(scale.StartIndices(0, centre), ERangeError);
}

TEST(C2dScale, CentreRoundsHalvesToEven)
{
    struct Row {
        const char* name;
        int32_t step;
        int64_t centre;
    };
    // nx = 10: centre = round(step / 2) * 11.
    const Row rows[] = {
        {"step 2", 2, 11},
        {"step 3, round(1.5) = 2", 3, 22},
        {"step 4", 4, 22},
        {"step 5, round(2.5) = 2", 5, 22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        C2dScale scale;
        scale.Init(10, 10, 1);
        int64_t centre = -1;
        scale.StartIndices(row.step, centre);
        EXPECT_EQ(centre, row.centre);
        EXPECT_EQ(scale.NorthWest(), 0);
        EXPECT_EQ(scale.NorthEast(), row.step);
        EXPECT_EQ(scale.SouthWest(), row.step * 10);
        EXPECT_EQ(scale.SouthEast(), row.step * 11);
    }
}

TEST(C2dScale, WalkMovesEastThenToTheNextBand)
{
    C2dScale scale;
    scale.Init(10, 7, 1);
    int64_t centre = 0;
    scale.StartIndices(2, centre);
    std::vector<int64_t> starts{scale.NorthWest()};
    std::vector<int64_t> centres{centre};
    for (int i = 0; i < 5; ++i) {
        scale.NextIndices(centre);
        starts.push_back(scale.NorthWest());
        centres.push_back(centre);
    }
    // Columns 0, 2, 4, 6, then column 0 two rows further south, then column 2.
    EXPECT_EQ(starts, (std::vector<int64_t>{0, 2, 4, 6, 20, 22}));
    EXPECT_EQ(centres, (std::vector<int64_t>{11, 13, 15, 17, 31, 33}));
    EXPECT_EQ(scale.SouthEast(), 44);
}

TEST(C2dScale, HalfStepWalkOverlapsBlocks)
{
    C2dScale scale;
    scale.Init(10, 10, 1);
    int64_t centre = 0;
    scale.StartIndices(4, centre);
    std::vector<int64_t> starts{scale.NorthWest()};
    for (int i = 0; i < 4; ++i) {
        scale.NextIndicesHalfStep(centre);
        starts.push_back(scale.NorthWest());
    }
    // East by 2 while the block's east column stays in the row (east columns 4, 6, 8),
    // then the start of the row plus (4 * 10) div 2.
    EXPECT_EQ(starts, (std::vector<int64_t>{0, 2, 4, 20, 22}));
    EXPECT_EQ(centre, 22 + 22);

    C2dScale single;
    single.Init(10, 10, 1);
    single.StartIndices(1, centre);
    EXPECT_THROW(single.NextIndicesHalfStep(centre), ERangeError);
}

TEST(C2dScale, NextWithinSquareVisitsEveryNodeOfTheBlock)
{
    C2dScale scale;
    scale.Init(10, 10, 1);
    int64_t centre = 0;
    scale.StartIndices(2, centre);
    scale.NextIndices(centre); // block at column 2
    int64_t index = scale.NorthWest();
    std::vector<int64_t> visited{index};
    while (scale.NextWithinSquare(index))
        visited.push_back(index);
    EXPECT_EQ(visited, (std::vector<int64_t>{2, 3, 4, 12, 13, 14, 22, 23, 24}));
}

TEST(C2dScale, TableHoldsTheBlockRows)
{
    C2dScale scale;
    scale.Init(10, 10, 1);
    int64_t centre = 0;
    scale.StartIndices(3, centre);
    scale.NextIndicesAll();
    const AAint& table = scale.Indices();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (AInteger{3, 4, 5}));
    EXPECT_EQ(table[2], (AInteger{23, 24, 25}));
}

} // namespace
