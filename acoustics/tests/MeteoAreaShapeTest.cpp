// Tests of the regions: reading polygons with their table, boxes, selection by the map
// rectangle in either Swiss frame, the statistics index with two polygons of one Index,
// and the failures.

#include "acoustics/MeteoAreaShape.h"

#include <gtest/gtest.h>

#include "acoustics/tests/MeteoStatisticsFolder.h"
#include "base/Exceptions.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace meteo_statistics_test;

class MeteoAreaShapeTest : public testing::Test {
protected:
    void SetUp() override
    {
        mBase = mTemp.Folder() + "Meteogebiete";
        ASSERT_TRUE(WriteAreas(mBase, {"101", "101", "102"},
                               {Square(600000, 200000, 10000), Square(611000, 200000, 1000),
                                Square(620000, 200000, 10000)}));
        ASSERT_TRUE(WriteStatistics(mTemp.Folder()));
        ASSERT_TRUE(ReadStatistics(mTemp.Folder(), mStat));
    }
    test_support::TempFolder mTemp{"meteo-areas"};
    std::string mBase;
    CMeteoStatShape mStat;
};

TEST_F(MeteoAreaShapeTest, ReadsRegionsAndBoxes)
{
    CMeteoAreaShape areas;
    ASSERT_TRUE(areas.ReadMeteoAreaShp(mBase));
    ASSERT_EQ(areas.mAreas.size(), 3U);
    EXPECT_EQ(areas.mAreas[1].Index, 101);
    EXPECT_DOUBLE_EQ(areas.mAreas[2].SHAPE_Area, 1000.5);
    EXPECT_DOUBLE_EQ(areas.mAreas[1].XMin, 611000);
    EXPECT_DOUBLE_EQ(areas.mAreas[1].YMax, 201000);
    EXPECT_EQ(areas.mSelected, (AInteger{0, 1, 2}));
    // Two polygons of one Index share the statistics row.
    ASSERT_TRUE(areas.MakeSortedIndexFrom(mStat));
    EXPECT_EQ(areas.mStatIndex, (AInteger{0, 0, 1}));
    ASSERT_TRUE(areas.MakeIndexFrom(mStat));
    EXPECT_EQ(areas.mStatIndex, (AInteger{0, 0, 1}));

    areas.SetRectangle(605000, 200500, 615000, 215000);
    EXPECT_EQ(areas.mSelected, (AInteger{0, 1}));
    double r[4];
    areas.GetRectangle(r[0], r[1], r[2], r[3]);
    EXPECT_EQ(r[2], 615000.0);
}

TEST_F(MeteoAreaShapeTest, LV95ProjectMeetsLV03Regions)
{
    CMeteoAreaShape areas;
    ASSERT_TRUE(areas.ReadMeteoAreaShp(mBase));
    areas.SetRectangle(2625000, 1205000, 2635000, 1215000);
    EXPECT_EQ(areas.mSelected, (AInteger{2}));
    EXPECT_DOUBLE_EQ(areas.mAreas[2].XMin, 2620000);
    EXPECT_DOUBLE_EQ(areas.mAreas[2].Points[0].y, 1200000);
    // Back to LV03: moved back once, not twice.
    areas.SetRectangle(625000, 205000, 635000, 215000);
    EXPECT_EQ(areas.mSelected, (AInteger{2}));
    EXPECT_DOUBLE_EQ(areas.mAreas[2].XMin, 620000);
}

TEST_F(MeteoAreaShapeTest, IndexFailures)
{
    CMeteoAreaShape areas;
    ASSERT_TRUE(areas.ReadMeteoAreaShp(mBase));
    // Statistics in another order: only the search finds the rows.
    CMeteoStatShape reversed;
    ASSERT_TRUE(WriteStatistics(mTemp.Folder() + "r_", {102, 101}));
    ASSERT_TRUE(ReadStatistics(mTemp.Folder() + "r_", reversed));
    EXPECT_FALSE(areas.MakeIndexFrom(reversed));
    EXPECT_TRUE(areas.mStatIndex.empty());
    ASSERT_TRUE(areas.MakeSortedIndexFrom(reversed));
    EXPECT_EQ(areas.mStatIndex, (AInteger{1, 1, 0}));
    // More regions than rows, and an Index without a row.
    CMeteoStatShape one;
    ASSERT_TRUE(WriteStatistics(mTemp.Folder() + "o_", {101}));
    ASSERT_TRUE(ReadStatistics(mTemp.Folder() + "o_", one));
    EXPECT_FALSE(areas.MakeSortedIndexFrom(one));
    EXPECT_TRUE(areas.mStatIndex.empty());
}

TEST_F(MeteoAreaShapeTest, ReadFailures)
{
    // A table with another row count than the shapefile's objects.
    const std::string other = mTemp.Folder() + "Zwei";
    ASSERT_TRUE(WriteAreas(other, {"101", "102"}, {Square(600000, 200000, 10)}));
    CMeteoAreaShape areas;
    EXPECT_FALSE(areas.ReadMeteoAreaShp(other));
    EXPECT_FALSE(areas.ReadMeteoAreaShp(mTemp.Folder() + "fehlt"));
    // A table without the SHAPE_Area column.
    CShapeDBF table;
    table.SetFieldDefs({{"Index", ftString, 12, 0}});
    table.Records = {{"101"}};
    ASSERT_TRUE(table.WriteDBF(mTemp.Folder() + "Ohne.dbf"));
    EXPECT_THROW(areas.ReadMeteoAreaShp(mTemp.Folder() + "Ohne"), EInOutError);
    const std::string empty = mTemp.Folder() + "Leer";
    ASSERT_TRUE(areas.WriteMeteoAreaShp(empty));
    CMeteoAreaShape reread;
    EXPECT_TRUE(reread.ReadMeteoAreaShp(empty));
    EXPECT_TRUE(reread.mAreas.empty());
}

} // namespace
