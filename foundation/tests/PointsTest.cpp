// Tests of the source-receiver pair: start values, Update and the two height setters.

#include "foundation/Points.h"

#include <gtest/gtest.h>

namespace {

TEST(PointsTest, StartsWithoutASourceHeight)
{
    const CPoints points;
    // The source height starts at -1 where the other values start at 0, so an unset height differs
    // from a source at height 0.
    EXPECT_EQ(points.mSourceZ, -1);
    EXPECT_EQ(points.mDistance, 0);
    EXPECT_EQ(points.mReceiverZ, 0);
    EXPECT_EQ(points.mRelSourceHeight, 0);
    EXPECT_EQ(points.mSource.x, 0);
    EXPECT_EQ(points.mReceiver.z, 0);
}

TEST(PointsTest, UpdateStoresThePairAndItsPlanDistance)
{
    CPoints points;
    // Set before Update so that the check further down shows that Update leaves it alone.
    points.UpdateRelSourceHeight(1.5);
    // The plan offsets are 3 and -4, hence a distance of 5; including the height difference of 10
    // would give about 11.2.
    points.Update(CV5{100, 200, 450, 7, 8}, CV3{103, 196, 440});
    EXPECT_EQ(points.mSource.w, 7);
    EXPECT_EQ(points.mSource.v, 8);
    EXPECT_EQ(points.mReceiver.x, 103);
    EXPECT_EQ(points.mSourceZ, 450);
    EXPECT_EQ(points.mReceiverZ, 440);
    EXPECT_EQ(points.mSourceXY.x, 100);
    EXPECT_EQ(points.mSourceXY.y, 200);
    // The heights do not enter the horizontal distance.
    EXPECT_DOUBLE_EQ(points.mDistance, 5);
    EXPECT_EQ(points.mRelSourceHeight, 1.5);

    // The new height must reach both mSource.z and mSourceZ, which hold the same value.
    points.UpdateSourceHeight(452.5);
    EXPECT_EQ(points.mSource.z, 452.5);
    EXPECT_EQ(points.mSourceZ, 452.5);
    EXPECT_DOUBLE_EQ(points.mDistance, 5);
    points.UpdateRelSourceHeight(2);
    EXPECT_EQ(points.mRelSourceHeight, 2);
}

} // namespace
