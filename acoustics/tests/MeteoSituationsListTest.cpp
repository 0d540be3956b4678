// Tests of the meteo situations: angle rules, combination of day and evening sub-classes
// with their names, the order by weighted frequency, selections and sums, an end-to-end
// read of a statistics folder, and the region guards.

#include "acoustics/MeteoSituationsList.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "acoustics/tests/MeteoStatisticsFolder.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace meteo_statistics_test;

TEST(MeteoSituationsListTest, AnglesTable)
{
    struct Row {
        const char* name;
        float a, b;
        bool close;
        float mean;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {
        {"across north", 350, 10, true, 0},
        {"300 and 340 (-20)", 300, 340, false, 0},
        {"340 and 315 stay far", 340, 315, false, 0},
        {"plain", 100, 120, true, 110},
        {"mean below 0 wraps", 340, 350, true, 345},
        {"huge corrupt value", 3e30F, 10, false, 0},
        {"infinity", inf, 10, false, 0},
        {"NaN", std::nanf(""), 10, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float m = -1;
        EXPECT_EQ(CMeteoSituationsList::AnglesAreClose(row.a, row.b, m), row.close);
        if (row.close) {
            EXPECT_FLOAT_EQ(m, row.mean);
        }
    }
    EXPECT_NEAR(CMeteoSituationsList::AverageAngle(350, 10, 0.02F, 0.04F), 358.0F, 1e-4);
    EXPECT_NEAR(CMeteoSituationsList::AverageAngle(20, 40, 0, 0), 25.0F, 1e-5);
    // A corrupt angle gives an answer, not a hang.
    EXPECT_FALSE(std::isfinite(CMeteoSituationsList::AverageAngle(inf, 10, 0.1F, 0.1F)));
    EXPECT_GT(CMeteoSituationsList::AverageAngle(3e30F, 10, 0.1F, 0.1F), 330.0F);
}

class MeteoSituationsFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string f = mTemp.Folder();
        ASSERT_TRUE(WriteAreas(f + "Meteogebiete", {"101", "101", "102"},
                               {Square(600000, 200000, 10000), Square(611000, 200000, 1000),
                                Square(620000, 200000, 10000)}));
        ASSERT_TRUE(WriteStatistics(f));
        ASSERT_TRUE(mAreas.ReadMeteoAreaShp(f + "Meteogebiete"));
        ASSERT_TRUE(ReadStatistics(f, mStat));
        ASSERT_TRUE(mAreas.MakeSortedIndexFrom(mStat));
    }
    test_support::TempFolder mTemp{"meteo-situations"};
    CMeteoAreaShape mAreas;
    CMeteoStatShape mStat;
    CMeteoSituationsList mList;
};

bool HasName(const AMeteoSituation& s, const std::string& name)
{
    for (const RMeteoSituation& x : s)
        if (x.Name == name)
            return true;
    return false;
}

TEST_F(MeteoSituationsFolderTest, CombinedAndSingleSituations)
{
    ASSERT_TRUE(mList.MakeSituationsTable(0, mAreas, mStat));
    // Per group one class-0 situation; per other class the two close pairs combined, one
    // day-only and one evening-only situation.
    EXPECT_EQ(mList.mSituations.size(), 3U + 12U * 4U);
    for (const char* name : {"101_L0t_a_", "101_L1t1a1", "101_L1t3a3", "101_L1t2a_", "101_L1t_a2", "101_S4t3a3"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HasName(mList.mSituations, name));
    }
    const Astring texts = mList.GetSituationTexts();
    ASSERT_EQ(texts.size(), mList.mSituations.size());
    // The most frequent first: S0 with day 0.04 and evening 0.03 weighs 0.0375, which in
    // single precision lies just below, so one decimal shows 3.7.
    EXPECT_EQ(texts[0], "101_S0t_a_   S0  200.0   20.0   70.0    4.0    3.0    3.7");
    // 350 and 10 with 0.01 and 0.02: (3*0.01*(-10) + 0.02*10)/0.05 = -2 -> 358.
    for (const RMeteoSituation& s : mList.mSituations)
        if (s.Name == "101_L1t1a1") {
            EXPECT_NEAR(s.WindDir, 358.0F, 1e-3);
            EXPECT_FLOAT_EQ(s.FreqWeighted, (3 * 0.01F + 0.02F) / 4);
        }
    for (std::size_t k = 1; k < mList.mSortIndex.size(); ++k)
        EXPECT_LE(mList.mSituations[mList.mSortIndex[k - 1]].FreqWeighted,
                  mList.mSituations[mList.mSortIndex[k]].FreqWeighted);

    float selDay = 0, totDay = 0, selEve = 0, totEve = 0;
    int32_t count = -1;
    mList.GetSums(selDay, totDay, selEve, totEve, count);
    EXPECT_NEAR(totDay, 0.02 + 0.03 + 0.04 + 12 * 0.019, 1e-5);
    EXPECT_NEAR(totEve, 3 * 0.03 + 12 * 0.036, 1e-5);
    EXPECT_EQ(count, 0);
    // 5 %: S0 (4 %) and the next one reach it.
    mList.SetSelections(5);
    const Aboolean flags = mList.GetSituationSelections();
    EXPECT_TRUE(flags[0] && flags[1]);
    EXPECT_FALSE(flags[2]);
    mList.GetSums(selDay, totDay, selEve, totEve, count);
    EXPECT_EQ(count, 2);
    EXPECT_GE(selDay, 0.05F);
    mList.SetSelection(2, true);
    mList.SetSelection(99, true);
    EXPECT_TRUE(mList.GetSituationSelections()[2]);
}

TEST_F(MeteoSituationsFolderTest, FarDirectionsGiveSingleSituations)
{
    ASSERT_TRUE(mList.MakeSituationsTable(2, mAreas, mStat));
    EXPECT_EQ(mList.mSituations.size(), 3U + 12U * 6U);
    for (const char* name : {"102_N3t1a_", "102_N3t2a_", "102_N3t3a_", "102_N3t_a1", "102_N3t_a2", "102_N3t_a3"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HasName(mList.mSituations, name));
    }
    // The same region again: nothing rebuilt, the selection stays.
    mList.SetSelection(0, true);
    ASSERT_TRUE(mList.MakeSituationsTable(2, mAreas, mStat));
    EXPECT_TRUE(mList.GetSituationSelections()[0]);
}

TEST_F(MeteoSituationsFolderTest, AllZeroFrequenciesSelectEverything)
{
    ASSERT_TRUE(mList.MakeSituationsTable(2, mAreas, mStat));
    for (RMeteoSituation& s : mList.mSituations)
        s.FreqDay = 0;
    mList.SetSelections(50);
    for (bool f : mList.GetSituationSelections())
        EXPECT_TRUE(f);
}

TEST_F(MeteoSituationsFolderTest, RegionGuards)
{
    EXPECT_FALSE(mList.MakeSituationsTable(-1, mAreas, mStat));
    EXPECT_FALSE(mList.MakeSituationsTable(3, mAreas, mStat));
    // After a failed index no region has a row.
    CMeteoStatShape one;
    ASSERT_TRUE(WriteStatistics(mTemp.Folder() + "o_", {109}));
    ASSERT_TRUE(ReadStatistics(mTemp.Folder() + "o_", one));
    EXPECT_FALSE(mAreas.MakeSortedIndexFrom(one));
    EXPECT_FALSE(mList.MakeSituationsTable(0, mAreas, mStat));
    EXPECT_EQ(mList.mCurrentArea, -1);
}

} // namespace
