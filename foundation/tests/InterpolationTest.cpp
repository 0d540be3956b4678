// Tests of the line interpolation and of the prepared segment CInterDist against
// hand-computed distances, sides and foot-point tests.

#include "foundation/Interpolation.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "catalogues/LanguageCommon.h"

namespace {

// The CInterDist answers are single precision: values up to a few thousand carry about
// 1e-4 of rounding.
constexpr double cSingleTol = 1e-3;

// The distance d counts in plan from a towards b, and z is scaled by the same factor d / plan
// length. For "beyond b" the plan length is 5 and d is 10, so the factor 2 gives (6, 8, 20) from b
// = (3, 4, 10); a negative d goes back past a. When both points share x and y there is no
// direction to follow, and a comes back whatever d is.
TEST(InterpolationTest, InterpolatedPointFollowsHorizontalDistance)
{
    struct Row {
        const char* name;
        CV3 a, b;
        double d;
        CV3 expected;
    };
    const Row rows[] = {
        {"at b", {0, 0, 0}, {3, 4, 10}, 5, {3, 4, 10}},
        {"beyond b", {0, 0, 0}, {3, 4, 10}, 10, {6, 8, 20}},
        {"before a", {0, 0, 0}, {3, 4, 10}, -5, {-3, -4, -10}},
        {"halfway", {1, 1, 2}, {1, 11, 4}, 5, {1, 6, 3}},
        {"at a", {2, 3, 4}, {5, 7, 9}, 0, {2, 3, 4}},
        {"same plan point", {2, 3, 4}, {2, 3, 9}, 7, {2, 3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CV3 p = InterpolatedPoint(row.a, row.b, row.d);
        EXPECT_NEAR(p.x, row.expected.x, 1e-12);
        EXPECT_NEAR(p.y, row.expected.y, 1e-12);
        EXPECT_NEAR(p.z, row.expected.z, 1e-12);
        // The plan overload has to agree with x and y of the spatial one on the same rows,
        // including the row whose plan points coincide.
        const CV2 q = InterpolatedPoint(CV2{row.a.x, row.a.y}, CV2{row.b.x, row.b.y}, row.d);
        EXPECT_NEAR(q.x, row.expected.x, 1e-12);
        EXPECT_NEAR(q.y, row.expected.y, 1e-12);
    }
}

// Two identical plan points are answered with a, as the table above shows, but points that differ
// while their squared length is 0 must throw. The square of 1e-200 would be 1e-400, far below the
// smallest double.
TEST(InterpolationTest, InterpolatedPointOfVanishingLengthIsAMathError)
{
    // The squared length underflows to 0 although the points differ.
    EXPECT_THROW(InterpolatedPoint(CV2{0, 0}, CV2{1e-200, 0}, 1), EMathError);
    EXPECT_THROW(InterpolatedPoint(CV3{0, 0, 0}, CV3{0, 1e-200, 0}, 1), EMathError);
}

TEST(InterpolationTest, MathErrorsNameTheRoutineWithAFullStop)
{
    // The library's math errors read "Fehler in der Routine: " + routine + ".".
    struct Row {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and one table
        // can hold calls to different routines.
        void (*call)();
        const char* routine;
    };
    const Row rows[] = {
        {"vanishing length", [] { InterpolatedPoint(CV2{0, 0}, CV2{1e-200, 0}, 1); }, "InterpolatedPoint."},
        {"slope overflow", [] { CInterpolation(0, 0, 1e-320, 1); }, "CInterpolation."},
        {"single overflow", [] { CInterDist(-3e38f, 0, 3e38f, 0); }, "CInterDist."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            // Reached only when the call returned normally. It records the failure without ending
            // the test, so the remaining rows still run.
            ADD_FAILURE() << "no math error";
        } catch (const EMathError& error) {
            EXPECT_EQ(std::string(error.what()), msgErrInProc.Text() + row.routine);
        }
    }
}

TEST(InterpolationTest, LineGivesYFromXAndXFromY)
{
    // The line is y = 2 + 2 * (x - 1), so x = -1 gives -2 and y = 5 gives x = 1 + 3 / 2 = 2.5.
    const CInterpolation line(CV2{1, 2}, CV2{3, 6});
    EXPECT_DOUBLE_EQ(line.mSlope, 2);
    EXPECT_DOUBLE_EQ(line.Yfrom(2), 4);
    EXPECT_DOUBLE_EQ(line.Yfrom(-1), -2);
    EXPECT_DOUBLE_EQ(line.Xfrom(5), 2.5);
    EXPECT_DOUBLE_EQ(line.Xfrom(2), 1);

    // A vertical line stores slope 0, the value a horizontal line has by nature, so mSlope alone
    // cannot tell the two apart.
    const CInterpolation vertical(1, 2, 1, 5);
    EXPECT_DOUBLE_EQ(vertical.mSlope, 0);
    EXPECT_DOUBLE_EQ(vertical.Xfrom(4), 1);
    const CInterpolation horizontal(1, 2, 3, 2);
    EXPECT_DOUBLE_EQ(horizontal.Yfrom(10), 2);
}

// A vertical line has either every y or none for a given x, and a horizontal line likewise for x
// from y. Both cases throw, even when the given value lies on the line.
TEST(InterpolationTest, LineWithoutSingleAnswerIsARangeError)
{
    const CInterpolation vertical(1, 2, 1, 5);
    const CInterpolation horizontal(1, 2, 3, 2);
    // With both ends equal, each direction still answers for the point's own coordinate, and any
    // other value is a range error.
    const CInterpolation point(1, 2, 1, 2);
    EXPECT_DOUBLE_EQ(point.Yfrom(1), 2);
    EXPECT_DOUBLE_EQ(point.Xfrom(2), 1);

    struct Row {
        const char* name;
        const CInterpolation* line;
        bool yFromX;
        double value;
    };
    const Row rows[] = {
        {"vertical, x on the line", &vertical, true, 1},
        {"vertical, x off the line", &vertical, true, 4},
        {"point, other x", &point, true, 1.5},
        {"horizontal, y on the line", &horizontal, false, 2},
        {"horizontal, y off the line", &horizontal, false, 0},
        {"point, other y", &point, false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            if (row.yFromX)
                row.line->Yfrom(row.value);
            else
                row.line->Xfrom(row.value);
            ADD_FAILURE() << "no range error";
        } catch (const ERangeError& e) {
            // The message tells the direction that failed: msg1166 for y from x, msg1167 for x
            // from y.
            EXPECT_EQ(std::string(e.what()), row.yFromX ? msg1166.Text() : msg1167.Text());
        }
    }
}

TEST(InterpolationTest, SlopeOverflowIsAMathError)
{
    // The x difference 1e-320 is tiny but not 0, so the line is not taken as vertical; the slope 1
    // / 1e-320 exceeds the largest double, about 1.8e308.
    EXPECT_THROW(CInterpolation(0, 0, 1e-320, 1), EMathError);
}

// Left is meant looking from A to B, so swapping the ends swaps the side. Distances here go to the
// endless line: (6, 8) lies beyond B = (3, 4) and still gets 0. For the diagonal row the cross
// product 3 * (-3) - 4 * 4 = -25, divided by the length 5, gives -5. A point on the line counts as
// not left.
TEST(InterpolationTest, SidesAndDistancesToTheLine)
{
    struct Row {
        const char* name;
        float ax, ay, bx, by, x, y;
        float dist2;
        bool left;
        float signedDist;
    };
    const Row rows[] = {
        {"east, point above", 30, 10, 80, 10, 20, 20, 100, true, 10},
        {"east, point below", 30, 10, 80, 10, 20, 0, 100, false, -10},
        {"west, point above", 80, 10, 30, 10, 20, 20, 100, false, -10},
        {"west, point below", 80, 10, 30, 10, 20, 0, 100, true, 10},
        {"north, point east", 10, 30, 10, 80, 20, 20, 100, false, -10},
        {"north, point west", 10, 30, 10, 80, 0, 20, 100, true, 10},
        {"south, point east", 10, 80, 10, 30, 20, 20, 100, true, 10},
        {"south, point west", 10, 80, 10, 30, 0, 20, 100, false, -10},
        {"on the line", 0, 0, 3, 4, 6, 8, 0, false, 0},
        {"diagonal", 0, 0, 3, 4, 4, -3, 25, false, -5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CInterDist seg(row.ax, row.ay, row.bx, row.by);
        // Starts as the opposite of the expected side, so the check fails if Dist2To leaves the
        // argument unwritten.
        bool left = !row.left;
        EXPECT_NEAR(seg.Dist2To(row.x, row.y, left), row.dist2, cSingleTol);
        EXPECT_EQ(left, row.left);
        EXPECT_NEAR(seg.Dist2To(row.x, row.y), row.dist2, cSingleTol);
        EXPECT_EQ(seg.IsLeftToAB(row.x, row.y), row.left);
        EXPECT_NEAR(seg.SignedDistTo(row.x, row.y), row.signedDist, cSingleTol);
    }
}

// Where the foot point falls outside the segment, the distance goes to the nearer end: (0, 29) is
// 10 beside and 1 below B, hence 100 + 1 = 101. A foot point exactly at A or B still counts as on
// the segment.
TEST(InterpolationTest, DistanceToTheSegmentAndFootPoint)
{
    struct Row {
        const char* name;
        float x, y;
        float dist2;
        bool footOnSegment;
    };
    // A = (10, 80), B = (10, 30).
    const Row rows[] = {
        {"far below, west", 0, 0, 1000, false},  {"below B, west", 0, 29, 101, false},
        {"level with B, west", 0, 30, 100, true}, {"middle, west", 0, 55, 100, true},
        {"level with A, west", 0, 80, 100, true}, {"above A, west", 0, 81, 101, false},
        {"on the axis above A", 10, 90, 100, false}, {"above A, east", 20, 81, 101, false},
        {"level with A, east", 20, 80, 100, true}, {"middle, east", 20, 55, 100, true},
        {"level with B, east", 20, 30, 100, true}, {"below B, east", 20, 29, 101, false},
        {"far below, east", 20, 0, 1000, false}, {"on the axis below B", 10, 0, 900, false},
    };
    const CInterDist seg(10, 80, 10, 30);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(seg.Dist2SegTo(row.x, row.y), row.dist2, cSingleTol);
        EXPECT_EQ(seg.BasePointIsOnSegment(row.x, row.y), row.footOnSegment);
    }
}

TEST(InterpolationTest, DetourLengths)
{
    // |PA| = |PB| = 5.
    const CInterDist seg(0, 0, 6, 0);
    // Detour2To squares the sum of both distances, (5 + 5)^2 = 100, while SumDetour2To adds their
    // squares, 25 + 25 = 50.
    EXPECT_NEAR(seg.Detour2To(3, 4), 100, cSingleTol);
    EXPECT_NEAR(seg.SumDetour2To(3, 4), 50, cSingleTol);
    // |PA| = 3, |PB| = 5 (P above A).
    const CInterDist other(0, 0, 4, 0);
    // Unequal distances tell the two apart more sharply: (3 + 5)^2 = 64 against 9 + 25 = 34.
    EXPECT_NEAR(other.Detour2To(0, 3), 64, cSingleTol);
    EXPECT_NEAR(other.SumDetour2To(0, 3), 34, cSingleTol);
}

// With A equal to B there is no direction, so fixed answers hold: every point is left, no foot
// point is on the segment and the signed distance is positive. Both ends being equally far, the
// detours become (2d)^2 = 4 * d^2 and 2 * d^2; for (2, 1), d^2 is 9 + 16 = 25, giving 100 and 50.
TEST(InterpolationTest, DegenerateSegmentAnswersByTheDistanceToA)
{
    struct Row {
        const char* name;
        float x, y;
        float dist2;
    };
    const Row rows[] = {
        {"at A", 5, 5, 0},
        {"east", 8, 5, 9},
        {"south-west", 2, 1, 25},
        {"north", 5, 15, 100},
    };
    const CInterDist seg(5, 5, 5, 5);
    EXPECT_TRUE(seg.mDegenerate);
    EXPECT_EQ(seg.mLen2, 0.0f);
    // The inverses stay finite where 1 / 0 would not; 1e38 still fits a float, and 1e19 is its
    // square root.
    EXPECT_EQ(seg.mInvLen2, 1e38f);
    EXPECT_EQ(seg.mInvLen, 1e19f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool left = false;
        EXPECT_NEAR(seg.Dist2To(row.x, row.y, left), row.dist2, cSingleTol);
        EXPECT_TRUE(left);
        EXPECT_TRUE(seg.IsLeftToAB(row.x, row.y));
        EXPECT_FALSE(seg.BasePointIsOnSegment(row.x, row.y));
        EXPECT_NEAR(seg.Dist2SegTo(row.x, row.y), row.dist2, cSingleTol);
        EXPECT_NEAR(seg.SignedDistTo(row.x, row.y), std::sqrt(row.dist2), cSingleTol);
        EXPECT_NEAR(seg.Detour2To(row.x, row.y), 4 * row.dist2, cSingleTol);
        EXPECT_NEAR(seg.SumDetour2To(row.x, row.y), 2 * row.dist2, cSingleTol);
    }
}

// The rows place the threshold between 0.009 and 0.011 without fixing what happens at exactly
// 0.01.
TEST(InterpolationTest, DegenerateBelowOneCentimetre)
{
    struct Row {
        const char* name;
        float bx;
        bool degenerate;
    };
    const Row rows[] = {
        {"0.009 m", 0.009f, true},
        {"0.011 m", 0.011f, false},
        {"1 m", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CInterDist seg(0, 0, row.bx, 0);
        EXPECT_EQ(seg.mDegenerate, row.degenerate);
        // Only a real segment has inverses that are true reciprocals of its length, so the
        // products are checked for it alone.
        if (!row.degenerate) {
            EXPECT_NEAR(seg.mLen2, row.bx * row.bx, 1e-9);
            EXPECT_NEAR(seg.mInvLen2 * seg.mLen2, 1, 1e-6);
            EXPECT_NEAR(seg.mInvLen * row.bx, 1, 1e-6);
        }
    }
}

// The limit itself counts as close, and lying in the box is not enough: (11.5, 1.5) is inside it,
// but its squared distance to B is 2.25 + 2.25 = 4.5, above the squared limit 4.
TEST(InterpolationTest, CloseToTheSegmentWithinTheLimit)
{
    struct Row {
        const char* name;
        float x, y;
        bool close;
    };
    // Segment (0, 0)-(10, 0), limit 2: box -2..12 by -2..2.
    const Row rows[] = {
        {"on the segment", 5, 0, true},
        {"inside the limit", 5, 1.9f, true},
        {"exactly at the limit", 5, 2, true},
        {"beyond the limit", 5, 2.1f, false},
        {"past B at the limit", 12, 0, true},
        {"outside the box", 12.5f, 0, false},
        {"corner of the box", 11.5f, 1.5f, false},
        {"before A inside", -1, 1, true},
    };
    const CInterDist seg(0, 0, 10, 0, 2);
    // Whole numbers of this size are exact in a float, so these fields are compared without a
    // tolerance.
    EXPECT_EQ(seg.mXmin, -2.0f);
    EXPECT_EQ(seg.mXmax, 12.0f);
    EXPECT_EQ(seg.mYmin, -2.0f);
    EXPECT_EQ(seg.mYmax, 2.0f);
    EXPECT_EQ(seg.mDist2, 4.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(seg.DistIsClose(row.x, row.y), row.close);
    }
}

TEST(InterpolationTest, SinglePrecisionOverflowIsAMathError)
{
    // The difference of the end points does not fit a float.
    EXPECT_THROW(CInterDist(-3e38f, 0, 3e38f, 0), EMathError);
    // The squared distance of a far point does not fit a float.
    const CInterDist seg(0, 0, 10, 0);
    // The segment is built without error and the query throws: 1e30 fits a float, its square 1e60
    // does not.
    EXPECT_THROW(seg.Dist2SegTo(0, 1e30f), EMathError);
}

} // namespace
