// Tests of the prepared cut segment: its preparation, crossings with their distance and
// height, and the cases that report no crossing with the out values untouched.

#include "foundation/CutFast.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/LanguageCommon.h"

namespace {

// Crossings come from single-precision end points; coordinates below a few hundred metres
// keep them well within 1e-4.
constexpr double cCrossingTol = 1e-4;

TEST(CutFastTest, InitExtendsTheSegmentByTheMargin)
{
    CCutFast cut;
    cut.CutFastInit(CV2{0, 0}, CV2{1, 0}, 100, 5);
    EXPECT_EQ(cut.mMargin, 5.0f);
    EXPECT_EQ(cut.mSx, -5.0f);
    EXPECT_EQ(cut.mSy, 0.0f);
    EXPECT_EQ(cut.mEx, 105.0f);
    EXPECT_EQ(cut.mEy, 0.0f);
    EXPECT_EQ(cut.mVx, 110.0f);
    EXPECT_EQ(cut.mVy, 0.0f);
    EXPECT_EQ(cut.mXmin, -5.0f);
    EXPECT_EQ(cut.mXmax, 105.0f);
    EXPECT_EQ(cut.mYmin, 0.0f);
    EXPECT_EQ(cut.mYmax, 0.0f);

    // Prepared again for another segment, pointing south-west.
    cut.CutFastInit(CV2{10, 20}, CV2{-0.6, -0.8}, 10, 0);
    EXPECT_NEAR(cut.mEx, 4, cCrossingTol);
    EXPECT_NEAR(cut.mEy, 12, cCrossingTol);
    EXPECT_NEAR(cut.mXmin, 4, cCrossingTol);
    EXPECT_NEAR(cut.mXmax, 10, cCrossingTol);
    EXPECT_NEAR(cut.mYmin, 12, cCrossingTol);
    EXPECT_NEAR(cut.mYmax, 20, cCrossingTol);
}

TEST(CutFastTest, CrossingDistanceAndHeight)
{
    struct Row {
        const char* name;
        CV3 p, q;
        CV2 crossing;
        double distance, height;
    };
    const Row rows[] = {
        {"middle", {50, -10, 0}, {50, 10, 20}, {50, 0}, 50, 10},
        {"height by horizontal length", {50, -10, 0}, {50, 30, 40}, {50, 0}, 50, 10},
        {"reversed", {50, 30, 40}, {50, -10, 0}, {50, 0}, 50, 10},
        {"inside the front margin", {-3, -1, 5}, {-3, 1, 5}, {-3, 0}, -3, 5},
        {"at the extended end", {105, -10, 0}, {105, 10, 0}, {105, 0}, 105, 0},
        {"q on the segment", {20, -10, 0}, {20, 0, 4}, {20, 0}, 20, 4},
        {"slanted", {0, -10, 0}, {20, 10, 10}, {10, 0}, 10, 5},
    };
    CCutFast cut;
    cut.CutFastInit(CV2{0, 0}, CV2{1, 0}, 100, 5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV2 crossing;
        CV2 distHeight;
        ASSERT_TRUE(cut.CutFast(row.p, row.q, crossing, distHeight));
        EXPECT_NEAR(crossing.x, row.crossing.x, cCrossingTol);
        EXPECT_NEAR(crossing.y, row.crossing.y, cCrossingTol);
        EXPECT_NEAR(distHeight.x, row.distance, cCrossingTol);
        EXPECT_NEAR(distHeight.y, row.height, cCrossingTol);
    }
}

TEST(CutFastTest, NoCrossingLeavesTheOutValues)
{
    struct Row {
        const char* name;
        CV3 p, q;
    };
    // Segment (0, 0)-(6, 8): the first two fail the box test, the others the line parameters.
    const Row rows[] = {
        {"beyond the end, box", {110, -10, 0}, {110, 10, 0}},
        {"beside, box", {50, 1, 0}, {50, 10, 0}},
        {"short of the line", {4, 0, 0}, {6, 2, 0}},
        {"crossing beyond B", {6, 9, 0}, {8, 7, 0}},
        {"collinear", {3, 4, 0}, {6, 8, 0}},
        {"point in plan", {3, 4, 0}, {3, 4, 10}},
    };
    CCutFast cut;
    cut.CutFastInit(CV2{0, 0}, CV2{0.6, 0.8}, 10, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV2 crossing{-1, -2};
        CV2 distHeight{-3, -4};
        EXPECT_FALSE(cut.CutFast(row.p, row.q, crossing, distHeight));
        EXPECT_EQ(crossing.x, -1);
        EXPECT_EQ(crossing.y, -2);
        EXPECT_EQ(distHeight.x, -3);
        EXPECT_EQ(distHeight.y, -4);
    }
}

TEST(CutFastTest, OverflowsAreMathErrorsNamingTheRoutine)
{
    // An end point beyond the single range cannot be stored.
    CCutFast cut;
    try {
        cut.CutFastInit(CV2{0, 0}, CV2{1, 0}, 1e39, 0);
        ADD_FAILURE() << "no math error";
    } catch (const EMathError& error) {
        EXPECT_EQ(std::string(error.what()), msgErrInProc.Text() + "CCutFast.CutFastInit.");
    }
    // A cut segment so short in plan that its squared length underflows: the height at
    // the crossing cannot be interpolated.
    cut.CutFastInit(CV2{0, 0}, CV2{1, 0}, 10, 0);
    CV2 crossing;
    CV2 distHeight;
    try {
        cut.CutFast(CV3{5, -1e-170, 0}, CV3{5, 1e-170, 1}, crossing, distHeight);
        ADD_FAILURE() << "no math error";
    } catch (const EMathError& error) {
        EXPECT_EQ(std::string(error.what()), msgErrInProc.Text() + "CCutFast.CutFast.");
    }
}

} // namespace
