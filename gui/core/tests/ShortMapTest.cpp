#include "gui/core/ShortMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "base/Exceptions.h"
#include "gui/core/dhm_new_map_b.h"
#include "gui/core/tools_b.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/core/tests/support/ErrCodeOf.h"

namespace {

using test_support::ErrCodeOf;

class ShortMapTest : public ::testing::Test {
protected:
    void TearDown() override { gParameterTable.clear(); }

    void Table(double minPercent, double grid, double rockShift, double forestShift)
    {
        gParameterTable = {{"RockMinPercent", minPercent}, {"RockGrid", grid},
                           {"RockHshift", rockShift}, {"RockHshiftForest", forestShift}};
    }

    // A flat 25 m model of 41 x 31 nodes, nodes at the cell corners.
    void Flat(CDhmNewMap& model, double height)
    {
        model.Create(600000, 200750, 601000, 200000, height);
        model.DisableHalfCellShift();
    }

    // Every filled cell, by NextCell.
    static std::vector<std::pair<CV3, bool>> Cells(CRockMap& map)
    {
        std::vector<std::pair<CV3, bool>> cells;
        map.Rewind();
        CV3 p;
        bool forest = false;
        while (map.NextCell(p, forest))
            cells.emplace_back(p, forest);
        return cells;
    }
};

TEST_F(ShortMapTest, GridOverTheModel)
{
    Table(50, 10, 0, 0);
    CDhmNewMap model;
    Flat(model, 500);
    CRockMap map;
    map.SetHeightMap(&model);
    EXPECT_EQ(map.mSize.nx, 101);
    EXPECT_EQ(map.mSize.lastRow, 75);
    EXPECT_EQ(map.mValues.size(), 101u * 76u);
    EXPECT_EQ(ErrCodeOf([&] { map.SetGrid(9, 100, 1); }), 1000);
    EXPECT_EQ(ErrCodeOf([&] { map.SetGrid(100, 100, 0.5); }), 1000);
    CShortRaster fresh;
    EXPECT_EQ(ErrCodeOf([&] { fresh.SetPolygon({{0, 0}, {20, 0}, {0, 20}}); }), 1000);
    EXPECT_EQ(ErrCodeOf([&] { fresh.CurrentValue(); }), 1000);
}

TEST_F(ShortMapTest, RaisedHeightsOfRockAndForestCells)
{
    const AV2 square = {{100, 100}, {130, 100}, {130, 130}, {100, 130}};
    const struct {
        double height, minPercent, rockShift, forestShift;
        double stored;
        bool forest;
    } rows[] = {
        {512.3, -1, 0, 0, 513, false},   // rock (any slope beats a negative limit)
        {512.6, -1, 0, 0, 513, false},
        {512.3, -1, -5, 0, 508, false},
        {512.3, 50, 0, 20, 532, true},   // flat: forest
        {512.0, -1, 0.4, 0, 512, false}, // 512.4 + 0.5 truncates to 512, not below the terrain
    };
    for (const auto& row : rows) {
        Table(row.minPercent, 10, row.rockShift, row.forestShift);
        CDhmNewMap model;
        Flat(model, row.height);
        CRockMap map;
        map.SetHeightMap(&model);
        map.Build(square);
        const auto cells = Cells(map);
        // Even-odd cells of the 30 m square in 10 m cells: columns 10..12, rows 10..12.
        ASSERT_EQ(cells.size(), 9u) << row.height;
        for (const auto& [p, forest] : cells) {
            EXPECT_EQ(p.z, row.stored);
            EXPECT_EQ(forest, row.forest);
            EXPECT_GE(p.x, 100.0);
            EXPECT_LE(p.x, 120.0);
        }
        if (row.forest) {
            int32_t index = 0;
            double x = 0, y = 0;
            int16_t value = 0;
            ASSERT_TRUE(map.NextFilledCell(index, x, y, value));
            EXPECT_EQ(value, 10532);
        }
    }
}

TEST_F(ShortMapTest, SlopeDecidesRockOrForest)
{
    // A plane rising 0.8 m per metre eastwards: slope sine 0.8 / sqrt(1.64) = 0.625.
    test_support::TempFolder folder;
    std::string text = "KOORD_W 0 0\n600000\nKOORD_N 0 0\n200100\nKOORD_O 0 0\n600100\n"
                       "KOORD_S 0 0\n200000\nPTS/LINE 0 0\n5\nDATA 5 5\n";
    for (int j = 4; j >= 0; --j)
        for (int c = 0; c < 5; ++c)
            text += std::to_string(5000 + 200 * c) + (c < 4 ? " " : "\n");
    CDhmNewMap model;
    model.Read(folder.Write("slope.dhm", text));
    model.DisableHalfCellShift();
    const AV2 square = {{20, 20}, {60, 20}, {60, 60}, {20, 60}};
    // Limits as percent: 70 % is a sine of 0.573 (rock), 90 % of 0.669 (forest).
    for (const auto& [percent, forest] : {std::pair{70.0, false}, std::pair{90.0, true}}) {
        Table(percent, 10, 0, 0);
        CRockMap map;
        map.SetHeightMap(&model);
        map.Build(square);
        const auto cells = Cells(map);
        ASSERT_EQ(cells.size(), 16u);
        for (const auto& [p, isForest] : cells) {
            EXPECT_EQ(isForest, forest) << percent;
            // The raised height of the plane under the cell, rounded up to a whole metre.
            EXPECT_EQ(p.z, std::ceil(500 + 0.8 * p.x - 1e-9)) << p.x;
        }
    }
}

TEST_F(ShortMapTest, WithoutTheParameterTableNothingIsBuilt)
{
    CDhmNewMap model;
    Flat(model, 500);
    CRockMap map;
    EXPECT_EQ(ErrCodeOf([&] { map.SetHeightMap(&model); }), 301);
    EXPECT_FALSE(map.mReady);
    EXPECT_EQ(ErrCodeOf([&] { map.Build({{0, 0}, {20, 0}, {0, 20}}); }), 301);
    CRockMap none;
    EXPECT_EQ(ErrCodeOf([&] { none.Build({{0, 0}, {20, 0}, {0, 20}}); }), 1000);
}

TEST_F(ShortMapTest, PolygonsAtTheEdgesStayInsideTheRaster)
{
    Table(50, 10, 0, 0);
    CDhmNewMap model;
    Flat(model, 500);
    CRockMap map;
    map.SetHeightMap(&model);
    // On the east and north edges: every cell written lies in the raster (ASan watches).
    map.Build({{980, 700}, {1000, 700}, {1000, 750}, {980, 750}});
    EXPECT_FALSE(Cells(map).empty());
    // Beyond the raster: refused.
    EXPECT_EQ(ErrCodeOf([&] { map.Build({{980, 700}, {1030, 700}, {1030, 750}}); }), 1000);
    // A height beyond the 16-bit store is refused, not wrapped.
    CDhmNewMap high;
    Flat(high, 40000);
    CRockMap tall;
    tall.SetHeightMap(&high);
    EXPECT_EQ(ErrCodeOf([&] { tall.Build({{100, 100}, {130, 100}, {130, 130}}); }), 1000);
}

} // namespace
