// Tests of the statistics tables: field layout, reading in the dialog's order, the row
// count and Index checks, a missing column, and the empty table writer.

#include "acoustics/MeteoStatisticsShape.h"

#include <gtest/gtest.h>

#include "acoustics/tests/MeteoStatisticsFolder.h"
#include "base/Exceptions.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace meteo_statistics_test;

// Class numbers run in groups of five, so 7 = 5 + 2 is N2 and 14 is S4; 15 lies past the last
// class and gives an empty name instead of a failure.
TEST(MeteoStatisticsShapeTest, FieldLayout)
{
    const CMeteoStatShape s;
    EXPECT_EQ(s.GetClassStr(0), "L0");
    EXPECT_EQ(s.GetClassStr(7), "N2");
    EXPECT_EQ(s.GetClassStr(14), "S4");
    EXPECT_EQ(s.GetClassStr(15), "");
    ASSERT_EQ(s.mTempDefs.size(), 16U);
    EXPECT_EQ(s.mTempDefs[1].Name, "L0_T");
    EXPECT_EQ(s.mTempDefs[0].FieldType, ftInteger);
    // Index plus three groups of 13 columns: one for class 0 and three sub-classes for each of
    // classes 1 to 4. N0 therefore stands in column 1 + 13 = 14.
    ASSERT_EQ(s.mWindDayDefs.size(), 40U);
    EXPECT_EQ(s.mWindDayDefs[2].Name, "L1a_Dt");
    EXPECT_EQ(s.mWindEveDefs[14].Name, "N0_Da");
    EXPECT_EQ(s.mFreqDayDefs[39].Name, "S4c_Ht");
    EXPECT_EQ(s.mFreqDayDefs[39].Width, 20);
    EXPECT_EQ(s.mFreqDayDefs[39].Decimals, 4);
}

TEST(MeteoStatisticsShapeTest, ReadsAFolder)
{
    test_support::TempFolder temp("meteo-stat");
    ASSERT_TRUE(WriteStatistics(temp.Folder()));
    CMeteoStatShape s;
    ASSERT_TRUE(ReadStatistics(temp.Folder(), s));
    ASSERT_EQ(s.mRows.size(), 2U);
    EXPECT_EQ(s.mRows[1].Index, 102);
    // WriteStatistics stores 9 + column, and class 0 is column 1 because column 0 is Index: 9 + 1
    // = 10.
    EXPECT_FLOAT_EQ(s.mRows[0].Temps[0], 10.0F);
    EXPECT_FLOAT_EQ(s.mRows[0].Hums[14], 74.0F);
    EXPECT_FLOAT_EQ(s.mRows[0].WindDay[5][2], 200.0F) << "class 0 repeats its value";
    EXPECT_FLOAT_EQ(s.mRows[0].WindDay[6][0], 350.0F);
    EXPECT_FLOAT_EQ(s.mRows[1].WindEvening[14][2], 225.0F);
    // Class 10 is S0, column 27 of the table: its group number is 2, so the value is 0.02 + 0.01 *
    // 2, repeated for sub-class 1.
    EXPECT_FLOAT_EQ(s.mRows[0].FreqDay[10][1], 0.04F);
    EXPECT_FLOAT_EQ(s.mRows[0].FreqEvening[3][1], 0.01F);
}

TEST(MeteoStatisticsShapeTest, MismatchesAndMissingColumn)
{
    test_support::TempFolder temp("meteo-stat");
    const std::string f = temp.Folder();
    ASSERT_TRUE(WriteStatistics(f));
    CMeteoStatShape s;
    // The temperature table comes first because it sets the rows, here 101 and 102, that the later
    // tables are checked against.
    ASSERT_TRUE(s.ReadTemperatures(f + "Temperatur.dbf"));
    const CMeteoStatShape layout;
    // Another row count, another Index in a row.
    ASSERT_TRUE(WriteTable(f + "drei.dbf", layout.mHumDefs, {101, 102, 103}, [](int, int) { return 1.0; }));
    EXPECT_FALSE(s.ReadHumidities(f + "drei.dbf"));
    ASSERT_TRUE(WriteTable(f + "anders.dbf", layout.mHumDefs, {101, 109}, [](int, int) { return 1.0; }));
    EXPECT_FALSE(s.ReadHumidities(f + "anders.dbf"));
    EXPECT_FALSE(s.ReadHumidities(f + "fehlt.dbf"));
    // A wind table read as a temperature table lacks its columns.
    EXPECT_THROW(s.ReadTemperatures(f + "WindDir-Tag.dbf"), EInOutError);
    EXPECT_TRUE(layout.WriteMeteoStatShp(f + "leer.dbf"));
    CMeteoStatShape empty;
    // A table without records is valid input: the read succeeds and leaves no rows.
    EXPECT_TRUE(empty.ReadTemperatures(f + "leer.dbf"));
    EXPECT_TRUE(empty.mRows.empty());
}

} // namespace
