// Tests of the ground relief along a path: sample counts and array sizes, the walk over the
// sample points, the setters' bounds, the pair without relief, and the peak of minimum
// detour.

#include "acoustics/Ground.h"

#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"

namespace {

using namespace acoustics_test;

class GroundReliefTest : public testing::Test {
protected:
    void SetUp() override { mParams = MakeParams(mScratch); }
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
};

TEST_F(GroundReliefTest, SampleCountsAndArraySizes)
{
    struct Row {
        double d;
        int32_t count;
        std::size_t size;
    } rows[] = {{95, 11, 1000}, {9980, 999, 1000}, {9990, 1000, 2000}, {0.5, 2, 1000}};
    CGroundRelief relief(*mParams);
    EXPECT_EQ(relief.mStep, 10.0);
    EXPECT_EQ(relief.mCurrent, -1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.d);
        relief.SetRelief(CV5{1000, 2000, 1.5, 0, 0}, CV3{1000 + row.d, 2000, 4});
        EXPECT_EQ(relief.mCount, row.count);
        EXPECT_EQ(relief.mH.size(), row.size);
        EXPECT_EQ(relief.mSigma.size(), row.size);
        EXPECT_EQ(relief.mGnd.size(), row.size);
        EXPECT_EQ(relief.mForest.size(), row.size);
        EXPECT_EQ(relief.mForest[row.size - 1], -1000.0);
        EXPECT_DOUBLE_EQ(relief.mPoints.mDistance, row.d);
    }
}

TEST_F(GroundReliefTest, WalkOverTheSamples)
{
    CGroundRelief relief(*mParams);
    // Diagonal path of length 95: 3-4-5 direction.
    relief.SetRelief(CV5{0, 0, 2, 0, 0}, CV3{57, 76, 1.5});
    EXPECT_DOUBLE_EQ(relief.mDx, 6.0);
    EXPECT_DOUBLE_EQ(relief.mDy, 8.0);
    CV2 p;
    int32_t visited = 0;
    while (relief.GetNextReliefKoor(p)) {
        EXPECT_DOUBLE_EQ(p.x, 6.0 * visited);
        EXPECT_DOUBLE_EQ(p.y, 8.0 * visited);
        relief.SetReliefH(100.0 + visited);
        relief.SetReliefSigma(200);
        relief.SetReliefGndDef(3);
        relief.SetReliefForest(visited == 4 ? 125.0 : -1000.0);
        ++visited;
    }
    EXPECT_EQ(visited, 11);
    // The call that ends the walk still gives the position beyond the last sample.
    EXPECT_DOUBLE_EQ(p.x, 66.0);
    EXPECT_EQ(relief.mH[10], 110.0);
    EXPECT_EQ(relief.mGnd[10], 3);
    EXPECT_EQ(relief.mForest[4], 125.0);
    // Nothing is stored beyond the samples.
    EXPECT_THROW(relief.SetReliefH(1.0), ERangeError);

    // A new pair resets the walk and the forest, and keeps the other arrays' contents.
    relief.SetRelief(CV5{0, 0, 2, 0, 0}, CV3{30, 40, 1.5});
    EXPECT_EQ(relief.mCurrent, -1);
    EXPECT_THROW(relief.SetReliefSigma(1.0), ERangeError);
    EXPECT_EQ(relief.mForest[4], -1000.0);
    EXPECT_EQ(relief.mH[10], 110.0);
}

TEST_F(GroundReliefTest, PairWithoutRelief)
{
    CGroundRelief relief(*mParams);
    relief.SetRelief(CV5{0, 0, 2, 0, 0}, CV3{100, 0, 1.5});
    relief.SetNoRelief(CV5{0, 0, 2, 0, 0}, CV3{0, 50, 1.5});
    EXPECT_EQ(relief.mCount, 0);
    EXPECT_TRUE(relief.mH.empty());
    EXPECT_TRUE(relief.mForest.empty());
    EXPECT_DOUBLE_EQ(relief.mDy, 10.0);
    CV2 p;
    EXPECT_FALSE(relief.GetNextReliefKoor(p));
    EXPECT_THROW(relief.SetReliefForest(1.0), ERangeError);
}

TEST_F(GroundReliefTest, CoincidentPointsAndMissingStep)
{
    CGroundRelief relief(*mParams);
    for (auto set : {&CGroundRelief::SetRelief, &CGroundRelief::SetNoRelief}) {
        try {
            (relief.*set)(CV5{5, 5, 2, 0, 0}, CV3{5, 5, 100});
            ADD_FAILURE() << "no exception";
        } catch (const EMathError& e) {
            EXPECT_EQ(std::string(e.what()), "Normalize_");
        }
    }
    const std::string path = mScratch.Write("p.txt", "FlowResSigma 200\r\n");
    bool anyRead = false;
    CFileValues params(path, anyRead);
    try {
        CGroundRelief missing(params);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Der Parameter RtDeltaX fehlt in der Parameterdatei.");
    }
    const std::string zero = mScratch.Write("z.txt", "RtDeltaX 0\r\n");
    CFileValues zeroParams(zero, anyRead);
    CGroundRelief zeroStep(zeroParams);
    EXPECT_THROW(zeroStep.SetRelief(CV5{0, 0, 2, 0, 0}, CV3{100, 0, 1.5}), EMathError);
}

TEST_F(GroundReliefTest, PeakOfMinimumDetour)
{
    CGroundRelief relief(*mParams);
    // Source and receiver 10 m high (absolute), 100 m apart: the line is z = 10.
    relief.SetRelief(CV5{0, 0, 10, 0, 0}, CV3{100, 0, 10});
    EXPECT_EQ(relief.PointOfMinimumDetour(), -1);
    relief.mH[3] = 10.0;   // on the line: detour 30 + 70
    relief.mH[5] = 12.0;   // above the line: never chosen
    relief.mH[7] = 10.0;   // on the line, the same detour as sample 3
    relief.mH[8] = 5.0;    // below, a longer detour
    struct Row {
        const char* name;
        AInteger peaks;
        int32_t expected;
    } rows[] = {
        {"on the line counts", {8, 3}, 3},
        {"above does not", {5}, -1},
        {"ties keep the first", {7, 3}, 7},
        {"below only", {5, 8}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        relief.mPeaks = row.peaks;
        EXPECT_EQ(relief.PointOfMinimumDetour(), row.expected);
    }
    relief.mPeaks = {3, 5000};
    EXPECT_THROW(relief.PointOfMinimumDetour(), ERangeError);
}

} // namespace
