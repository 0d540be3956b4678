// Tests of the plane geometry: angles, unit vectors, crossings, rectangles, mirror and foot
// points, comparisons, then the polygon and polyline routines, with an independent
// crossing-number test on random polygons.

#include "foundation/aku5.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "foundation/AkuFastTrig.h"
#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "catalogues/Language.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

constexpr double pi = std::numbers::pi;
// Results built from a handful of exact operations on small integers: a few units in the last
// place.
constexpr double cTol = 1e-12;

// With a tolerance of 0 the coordinates must be equal, and a NaN fails at any tolerance.
void ExpectV2(const CV2& actual, double x, double y, double tol = cTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

void ExpectV3(const CV3& actual, double x, double y, double z, double tol = cTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
    EXPECT_NEAR(actual.z, z, tol);
}

// Only x, y and z are carried over; the last two components are 0, so a test that depends on them
// must set them itself.
AV5 ToAV5(const AV3& points)
{
    AV5 result;
    for (const CV3& p : points)
        result.push_back(CV5{p.x, p.y, p.z, 0, 0});
    return result;
}

// Lifts plane points for the routines that take AV5b. Everything but x and y is 0, and the flag is
// false.
AV5b ToAV5b(const AV2& points)
{
    AV5b result;
    for (const CV2& p : points)
        result.push_back(CV5b{p.x, p.y, 0, 0, 0, false});
    return result;
}

// =======================================================================================
// Points, lines and segments.

TEST(aku5Test, AnglesBetweenVectors)
{
    struct Row {
        const char* name;
        CV2 a, b;
        double def, expected;
    };
    // The angle has no sign and lies between 0 and pi: (1, 1) and (0, -1) are 135 degrees apart.
    // The default -1 is outside that range, so it would show up if it were returned wrongly.
    const Row rows[] = {
        {"right angle", {0, -1}, {1, 0}, -1, pi / 2},
        {"opposite", {0, -1}, {0, 1}, -1, pi},
        {"same vector", {-1, -1}, {-1, -1}, -1, 0},
        {"three quarters", {1, 1}, {0, -1}, -1, 3 * pi / 4},
        {"zero vector keeps the default", {0, 0}, {1, 0}, pi, pi},
        {"default outside the range is not clamped", {1, 0}, {0, 0}, 7, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Angle(row.a, row.b, row.def), row.expected, cTol);
        // The same vectors with z = 0 must give the same angle in space.
        EXPECT_NEAR(Angle(CV3_(row.a), CV3_(row.b), row.def), row.expected, cTol);
    }
    // At the vertex v between v->p and v->q.
    EXPECT_NEAR(Angle(CV2{5, 3}, CV2{2, 3}, CV2{2, 7}, -1), pi / 2, cTol);
    // The vertex is the second point. Here the first point coincides with it, so one side has no
    // length and the default comes back unchanged.
    EXPECT_EQ(Angle(CV2{2, 3}, CV2{2, 3}, CV2{2, 7}, 1.25), 1.25);
}

TEST(aku5Test, CosinesClampTheDefault)
{
    struct Row {
        const char* name;
        CV3 a, b;
        double def, expected;
    };
    // Unlike the default of Angle, this one is limited to -1..1: 5 becomes 1 and -3 becomes -1.
    // The 9 in the first rows must not appear, because both vectors have a length.
    const Row rows[] = {
        {"right angle", {1, 0, 0}, {0, 0, 2}, 9, 0},
        {"same direction", {1, 1, 1}, {2, 2, 2}, 9, 1},
        {"zero vector, default above", {0, 0, 0}, {1, 0, 0}, 5, 1},
        {"zero vector, default below", {1, 0, 0}, {0, 0, 0}, -3, -1},
        {"zero vector, default inside", {0, 0, 0}, {0, 0, 0}, 0.25, 0.25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CosAngle(row.a, row.b, row.def), row.expected, cTol);
    }
    // (3*4 + 4*3) / (5*5) = 24/25.
    EXPECT_NEAR(CosAngle(CV2{3, 4}, CV2{4, 3}, 0), 24.0 / 25.0, cTol);
    EXPECT_EQ(CosAngle(CV2{0, 0}, CV2{4, 3}, 5), 1.0);
    // The vertex is the middle point; the two directions from it are opposite, hence -1.
    EXPECT_NEAR(CosAngle(CV2{1, 0}, CV2{0, 0}, CV2{-1, 0}, 0), -1.0, cTol);
}

TEST(aku5Test, Elevations)
{
    struct Row {
        const char* name;
        CV3 v;
        double degrees;
    };
    // Degrees, positive above the horizon. In the last row the plan length is 5 and the drop 5,
    // hence -45.
    const Row rows[] = {
        {"45 degrees", {1, 0, 1}, 45},
        {"down", {0, 0, -2}, -90},
        {"up", {0, 0, 3}, 90},
        {"zero vector", {0, 0, 0}, 0},
        {"horizontal", {3, -4, 0}, 0},
        {"below the horizon", {3, 4, -5}, -45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(ElevationFrom(row.v), row.degrees, 1e-12);
    }
    // Between two points the result is in radians: 5 up over a plan distance of 5.
    EXPECT_NEAR(Elevation(CV3{0, 0, 10}, CV3{3, 4, 15}), pi / 4, cTol);
    // Two points directly above each other give 0, not pi/2, whereas ElevationFrom gives 90
    // degrees for a vertical vector.
    EXPECT_EQ(Elevation(CV3{1, 1, 0}, CV3{1, 1, 50}), 0.0);
}

TEST(aku5Test, UnitVectors)
{
    ExpectV2(UnitVector(3.0, 4.0), 0.6, 0.8);
    ExpectV2(UnitVector(CV2{0, 5}), 0, 1);
    // With two points the vector runs from the first to the second: (3, -4) / 5.
    ExpectV2(UnitVector(CV2{1, 1}, CV2{4, -3}), 0.6, -0.8);
    ExpectV3(UnitVector(CV3{2, 3, 0}), 2 / std::sqrt(13.0), 3 / std::sqrt(13.0), 0);
    ExpectV3(UnitVector(CV3{1, 1, 1}, CV3{1, 1, -1}), 0, 0, -1);
    double dist = 0;
    // Also hands back the length, sqrt(4 + 9 + 36) = 7, so a caller that needs both takes the root
    // once.
    ExpectV3(UnitVectorDist(CV3{0, 0, 0}, CV3{2, 3, 6}, dist), 2.0 / 7, 3.0 / 7, 6.0 / 7);
    EXPECT_DOUBLE_EQ(dist, 7);
}

TEST(aku5Test, ZeroLengthDirectionsAreMathErrors)
{
    // No direction exists: the original's 0/0 trap, never a NaN vector.
    const CV2 z2{1, 2};
    const CV3 z3{1, 2, 3};
    // The value -1 is no possible length. Its survival below shows that UnitVectorDist leaves the
    // output alone when it throws.
    double dist = -1;
    CV2 left, right;
    EXPECT_THROW(UnitVector(0.0, 0.0), EMathError);
    EXPECT_THROW(UnitVector(z2, z2), EMathError);
    EXPECT_THROW(UnitVector(CV3{}), EMathError);
    EXPECT_THROW(UnitVector(z3, z3), EMathError);
    EXPECT_THROW(UnitVectorDist(z3, z3, dist), EMathError);
    EXPECT_EQ(dist, -1);
    EXPECT_THROW(UnitVector(CV2{1e300, 1e300}), EMathError); // the length overflows
    EXPECT_THROW(PointsAcross(z2, CV2{}, 1, left, right), EMathError);
    EXPECT_THROW(MirrAtLeftDist(z2, CV2{}, 1), EMathError);
    EXPECT_THROW(MirrAtRightDist(z2, CV2{}, 1), EMathError);
    // Two equal points do not define a mirror line.
    EXPECT_THROW(Mirr(z2, CV2{3, 3}, CV2{3, 3}), EMathError);
    // The two points share their plan position, so the height between them has no slope to follow;
    // their differing z does not help.
    EXPECT_THROW(Zfrom(CV3{1, 1, 0}, CV3{1, 1, 9}, CV2{1, 1}), EMathError);
}

TEST(aku5Test, TurnsAndAreaVectors)
{
    // A right turn maps (x, y) to (y, -x). In space z is kept, or cleared by the second variant.
    ExpectV2(TurnRight(CV2{1, 2}), 2, -1);
    ExpectV3(TurnRight(CV3{1, 2, 3}), 2, -1, 3);
    ExpectV3(TurnRightClearZ(CV3{1, 2, 3}), 2, -1, 0);
    CV2 left, right;
    // Seen along (0, 5), left is towards -x. The points lie 2 to either side of (1, 1), and the
    // length 5 of the direction does not matter.
    PointsAcross(CV2{1, 1}, CV2{0, 5}, 2, left, right);
    ExpectV2(left, -1, 1);
    ExpectV2(right, 3, 1);
    // The counter-clockwise unit square in the plane z = 4 has the area vector (0, 0, 1).
    ExpectV3(NormalVector(CV3{0, 0, 4}, CV3{1, 0, 4}, CV3{1, 1, 4}, CV3{0, 1, 4}), 0, 0, 1);
    // A 2 x 3 rectangle standing in the plane x = 0, walked clockwise seen from +x.
    ExpectV3(NormalVector(CV3{0, 0, 0}, CV3{0, 0, 3}, CV3{0, 2, 3}, CV3{0, 2, 0}), -6, 0, 0);
}

// VektorDrehen reads the run's trigonometry table; a table that is switched off reports so
// in the run log, which lives in a temporary folder here. gTrig is dropped afterwards.
class aku5TrigTest : public ::testing::Test {
protected:
    // gTrig is global. A table left behind would hide the error that VektorDrehenNeedsTheTable
    // expects from an empty pointer.
    void TearDown() override { gTrig.reset(); }

    // Replaces the global table by one of n entries; n = 0 switches the table off, but the object
    // still exists.
    static void MakeGlobal(int32_t n)
    {
        gTrig = std::make_unique<Ctrigonom>(n);
        gTrig->MakeTable();
    }

    // As a member it is built before the test body and destroyed after TearDown, so the log is in
    // place for as long as gTrig exists.
    test_support::ScratchLog mScratch{"aku5-test"};
};

TEST_F(aku5TrigTest, VektorDrehenWithTheTable)
{
    MakeGlobal(16384);
    // The quarter turns are exact table entries.
    ExpectV2(VektorDrehen(CV2{1, 0}, pi / 2), 0, 1, 0);
    // The tolerance is 0: with table entries for the quarter turns no rounding is accepted.
    ExpectV2(VektorDrehen(CV2{0, -2}, 0), 0, -2, 0);
    ExpectV2(VektorDrehen(CV2{0, 0}, 1), 0, 0, 0);
    // Elsewhere the angle is the nearest table angle: at most half a step, pi/16384, off.
    const CV2 v{3, 4};
    // -2.5 is negative and 7.0 exceeds a full turn, so the table index has to be wrapped in both
    // directions.
    for (double angle : {0.1, 1.0, -2.5, 7.0}) {
        SCOPED_TRACE(angle);
        // The expected point comes from polar coordinates: (3, 4) has the length 5, and its own
        // direction is added to the turn.
        const double phi = std::atan2(4.0, 3.0) + angle;
        // An angle off by at most pi/16384 moves a point at radius 5 by at most 5 * pi/16384,
        // about 0.00096.
        ExpectV2(VektorDrehen(v, angle), 5 * std::cos(phi), 5 * std::sin(phi), 5 * pi / 16384);
    }
}

TEST_F(aku5TrigTest, VektorDrehenWithTheTableOff)
{
    MakeGlobal(0);
    // Without the table the result must hold to 1e-12, much closer than the table angles allow.
    // Positive angles turn counter-clockwise.
    ExpectV2(VektorDrehen(CV2{1, 0}, pi / 2), 0, 1);
    ExpectV2(VektorDrehen(CV2{0, -2}, 0), 0, -2);
    ExpectV2(VektorDrehen(CV2{3, 4}, pi), -3, -4);
}

TEST_F(aku5TrigTest, VektorDrehenNeedsTheTable)
{
    // No MakeGlobal here: gTrig is empty, which is a different case from a table that is switched
    // off.
    EXPECT_THROW(VektorDrehen(CV2{1, 0}, 1), CAkuErr);
    // A zero vector needs no angle.
    ExpectV2(VektorDrehen(CV2{0, 0}, 1), 0, 0, 0);
}

TEST(aku5Test, HeightsAndPointsAlongALine)
{
    // The plan position is 2.5 along a plan length of 5, so the height is 10 + 0.5 * 10.
    EXPECT_NEAR(Zfrom(CV3{0, 0, 10}, CV3{3, 4, 20}, CV2{1.5, 2}), 15, cTol);
    // Beyond the second point the slope continues: 10 / 5 = 2 times the rise of 10 gives 30.
    EXPECT_NEAR(Zfrom(CV3{0, 0, 10}, CV3{3, 4, 20}, CV2{6, 8}), 30, cTol);

    struct Row {
        const char* name;
        CV5b a, b;
        double t;
        CV5b expected;
    };
    // The flag is worked out anew from the interpolated values and not copied. In the first row 15
    // - 2 equals v = 13 and sets it although both ends have false; in the second the difference of
    // 0.02 leaves it false. A t of 2 extrapolates.
    const Row rows[] = {
        {"halfway on the ground", {0, 0, 10, 2, 8, false}, {10, 0, 20, 2, 18, false}, 0.5,
         {5, 0, 15, 2, 13, true}},
        {"base 0.02 above v", {0, 0, 10, 2, 7.98, false}, {10, 0, 20, 2, 17.98, false}, 0.5,
         {5, 0, 15, 2, 12.98, false}},
        {"beyond b", {0, 0, 0, 0, 0, false}, {2, 4, 6, 2, 0, false}, 2, {4, 8, 12, 4, 0, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CV5b r = InterpolatedPointFrom(row.a, row.b, row.t);
        EXPECT_TRUE(Identical(r, row.expected, cTol));
        // Identical ignores v and the flag of a CV5b, so both need a check of their own.
        EXPECT_NEAR(r.v, row.expected.v, cTol);
        EXPECT_EQ(r.flag, row.expected.flag);
    }
    // Nothing compares equal to a NaN height, so the flag of the first point is not passed on.
    EXPECT_FALSE(InterpolatedPointFrom(CV5b{0, 0, NAN, 0, 0, true}, CV5b{}, 0.5).flag);

    // Both points are 5 away from (0, 0); only the sign differs. The point between (0, 0) and (10,
    // 0) gives the negative value, the one beside it the positive.
    EXPECT_DOUBLE_EQ(DistanceFromSource(CV2{0, 5}, CV2{0, 0}, CV2{10, 0}), 5);
    EXPECT_DOUBLE_EQ(DistanceFromSource(CV2{5, 0}, CV2{0, 0}, CV2{10, 0}), -5);
}

TEST(aku5Test, SegmentsCross)
{
    struct Row {
        const char* name;
        CV2 a1, a2, b1, b2;
        bool cross;
        CV2 c;
    };
    // The point c is also filled when the result is false: with the crossing of the two infinite
    // lines if one was computed, as (18, 18) in the second row, otherwise with (0, 0). A caller
    // must therefore go by the result and not by c.
    const Row rows[] = {
        {"shared end point", {0, 0}, {10, 10}, {0, 2}, {10, 10}, true, {10, 10}},
        {"lines cross outside", {0, 0}, {10, 10}, {2, 0}, {10, 9}, false, {18, 18}},
        {"boxes apart", {0, 0}, {10, 10}, {14, 16}, {14, 18}, false, {0, 0}},
        {"identical", {0, 0}, {10, 10}, {0, 0}, {10, 10}, false, {0, 0}},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
        {"zero length", {0, 0}, {2, 2}, {1, 1}, {1, 1}, false, {0, 0}},
        {"T-junction", {0, 0}, {2, 0}, {1, 0}, {1, 1}, true, {1, 0}},
        {"starts on the other segment", {1, 0}, {1, 1}, {0, 0}, {2, 0}, true, {1, 0}},
        {"plain crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"boxes touch only", {0, 0}, {1, 1}, {1, 1.5}, {2, 1}, false, {4.0 / 3, 4.0 / 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The value (-7, -7) occurs in no row, so a c that was never written would be noticed.
        CV2 c{-7, -7};
        EXPECT_EQ(SegmentsCross(row.a1, row.a2, row.b1, row.b2, c), row.cross);
        ExpectV2(c, row.c.x, row.c.y);
        // The overload without the point must come to the same answer.
        EXPECT_EQ(SegmentsCross(row.a1, row.a2, row.b1, row.b2), row.cross);
    }
}

TEST(aku5Test, LinesAndBeams)
{
    CV2 c{-7, -7};
    // The crossing (5, 0) lies outside both pairs of points, as the lines have no ends.
    EXPECT_TRUE(LinesCross(CV2{0, 0}, CV2{1, 0}, CV2{5, 3}, CV2{5, 4}, c));
    ExpectV2(c, 5, 0);
    c = CV2{-7, -7};
    EXPECT_FALSE(LinesCross(CV2{0, 0}, CV2{1, 1}, CV2{0, 1}, CV2{2, 3}, c));
    // Parallel lines overwrite c with (0, 0) and do not leave the old value.
    ExpectV2(c, 0, 0);

    struct Row {
        const char* name;
        CV2 a, b, s1, s2;
        bool cross;
        CV2 c;
    };
    // The beam starts at a and passes through b, which gives only the direction: a target before b
    // or far behind it counts. Its length is limited, so a segment 2e6 away is not reached.
    const Row rows[] = {
        {"ahead", {0, 0}, {1, 0}, {5, -1}, {5, 1}, true, {5, 0}},
        {"behind the start", {0, 0}, {1, 0}, {-5, -1}, {-5, 1}, false, {0, 0}},
        {"no direction", {2, 2}, {2, 2}, {5, -1}, {5, 1}, false, {0, 0}},
        {"beyond the beam's length", {0, 0}, {1, 0}, {2e6, -1}, {2e6, 1}, false, {0, 0}},
        {"target nearer than b", {0, 0}, {0, 100}, {-1, 3}, {1, 3}, true, {0, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        c = CV2{-7, -7};
        EXPECT_EQ(BeamCrosses(row.a, row.b, row.s1, row.s2, c), row.cross);
        ExpectV2(c, row.c.x, row.c.y, 1e-9);
    }
}

TEST(aku5Test, EntersRectangle)
{
    struct Row {
        const char* name;
        CV2 p, d;
        bool found;
        CV2 e;
    };
    // Rows without a result expect this value back, so the output must stay unwritten then.
    const CV2 untouched{99, 99};
    // The nearest crossing on the whole line through p is taken, ahead or behind. On a sloped line
    // a hit on the xMin or xMax side is moved outward by 0.000001, as in (-1.000001, -1); vertical
    // and horizontal lines give the bound itself. A line that runs along a side finds nothing.
    const Row rows[] = {
        {"through the corner, xMin side wins", {-3, -3}, {3, 3}, true, {-1.000001, -1}},
        {"vertical, exact bound", {0, -3}, {0, 3}, true, {0, -1}},
        {"vertical, sense does not matter", {0, -3}, {0, -3}, true, {0, -1}},
        {"vertical, equally near takes yMax", {0, 0}, {0, 1}, true, {0, 1}},
        {"horizontal", {2, 0}, {-2, 0}, true, {1, 0}},
        {"inside, nearest crossing behind", {0.5, 0.5}, {-0.5, -0.5}, true, {1.000001, 1}},
        {"misses the square", {0, -3}, {2, 3}, false, untouched},
        {"vertical on xMin", {-1, -3}, {0, 1}, false, untouched},
        {"horizontal on yMax", {-3, 1}, {1, 0}, false, untouched},
        {"no direction", {0, 0}, {0, 0}, false, untouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV2 e = untouched;
        EXPECT_EQ(EntersRectangle(row.p, row.d, -1, 1, -1, 1, e), row.found);
        ExpectV2(e, row.e.x, row.e.y);
    }
}

TEST(aku5Test, ExitsRectangleFromEveryPointOfTheRing)
{
    const CV2 ring[] = {{0, 0},     {1, 0},     {-1, 0},    {0, 1},      {0, -1},
                        {1, 0.5},   {-1, 0.5},  {1, -0.5},  {-1, -0.5},  {0.5, 1},
                        {-0.5, 1},  {0.5, -1},  {-0.5, -1}};
    // The targets all lie outside the rectangle from -1.5 to 2 and the ring points inside it, so
    // no direction is zero and a crossing exists both ahead and behind.
    const CV2 targets[] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {3, 3}, {-3, 3}, {3, -3}, {-3, -3}};
    for (const CV2& p : ring) {
        for (const CV2& target : targets) {
            SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " towards " +
                         std::to_string(target.x) + " " + std::to_string(target.y));
            CV2 f, g;
            const CV2 d = Sub_(target, p);
            ASSERT_TRUE(ExitsRectangle(p, d, -1.5, 2, -1.5, 2, f, g));
            // f lies ahead of p along d and g behind, both on the border.
            EXPECT_GE(DotMul_(Sub_(f, p), d), 0.0);
            EXPECT_LE(DotMul_(Sub_(g, p), d), 0.0);
            for (const CV2& exit : {f, g}) {
                // It is enough that one coordinate equals one of the four bounds.
                const bool onBorder =
                    std::fabs(exit.x + 1.5) < 1e-9 || std::fabs(exit.x - 2) < 1e-9 ||
                    std::fabs(exit.y + 1.5) < 1e-9 || std::fabs(exit.y - 2) < 1e-9;
                EXPECT_TRUE(onBorder);
            }
        }
    }
}

TEST(aku5Test, ExitsRectangleCases)
{
    struct Row {
        const char* name;
        CV2 p, d;
        bool found;
        CV2 f, g;
    };
    const Row rows[] = {
        {"diagonal from the centre", {0, 0}, {1, 1}, true, {2, 2}, {-1.5, -1.5}},
        {"straight down", {0, 0}, {0, -1}, true, {0, -1.5}, {0, 2}},
        {"straight left", {0, 1}, {-4, 0}, true, {-1.5, 1}, {2, 1}},
        // Both crossings lie behind p: the forward output is not left stale but (0, 0).
        {"from outside", {5, 0}, {1, 0.1}, true, {0, 0}, {2, -0.3}},
        {"vertical within the margin", {2.005, 0}, {0, 1}, true, {2.005, 2}, {2.005, -1.5}},
        {"vertical on the margin", {2.01, 0}, {0, 1}, false, {0, 0}, {0, 0}},
        {"horizontal beyond", {0, -1.6}, {1, 0}, false, {0, 0}, {0, 0}},
        {"misses", {10, 10}, {1, -0.1}, false, {0, 0}, {0, 0}},
        {"no direction", {0, 0}, {0, 0}, false, {0, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Two different marks show that both outputs are written in each row, also when nothing is
        // found. EntersRectangle, by contrast, leaves its output alone.
        CV2 f{77, 77}, g{88, 88};
        EXPECT_EQ(ExitsRectangle(row.p, row.d, -1.5, 2, -1.5, 2, f, g), row.found);
        ExpectV2(f, row.f.x, row.f.y);
        ExpectV2(g, row.g.x, row.g.y);
    }
}

TEST(aku5Test, FindFarPoints)
{
    // Nine old points, more than any n = 4 call returns: the list must be cut to n, not just
    // partly overwritten.
    AV2 points(9, CV2{5, 5});
    ASSERT_TRUE(FindFarPoints(4, 1, CV2{2, 4}, -4, 6, -4, 6, points));
    ASSERT_EQ(points.size(), 4u);
    // The directions run clockwise from straight up; cos(pi/2) is not exactly 0.
    ExpectV2(points[0], 2, 6, 1e-9);
    // A quarter turn clockwise from up is +x, so the point lies on the side x = 6 at the height of
    // p.
    ExpectV2(points[1], 6, 4, 1e-9);
    ExpectV2(points[2], 2, -4, 1e-9);
    ExpectV2(points[3], -4, 4, 1e-9);

    struct Row {
        const char* name;
        int32_t n, k;
        double firstDegrees;
    };
    // The rows fit a first direction of 90 degrees plus k div 2 steps of 360/n: 12 and 3 give 90 +
    // 30, 20 and 5 give 90 + 2 * 18.
    const Row rows[] = {
        {"n 12, k 3", 12, 3, 120}, {"n 20, k 5", 20, 5, 126}, {"n 7, k 0", 7, 0, 90}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CV2 p{1, 1};
        ASSERT_TRUE(FindFarPoints(row.n, row.k, p, -50, 50, -50, 50, points));
        ASSERT_EQ(points.size(), static_cast<std::size_t>(row.n));
        // Recovers the direction from the first point, whichever side of the rectangle it lies on.
        const double angle = std::atan2(points[0].y - p.y, points[0].x - p.x) * 180 / pi;
        EXPECT_NEAR(angle, row.firstDegrees, 1e-9);
    }
    // With an odd n the last point has no direction: (0, 0), not the old list's (5, 5).
    points.assign(9, CV2{5, 5});
    ASSERT_TRUE(FindFarPoints(7, 0, CV2{1, 1}, -50, 50, -50, 50, points));
    ExpectV2(points[6], 0, 0, 0);

    // From far outside some direction misses the rectangle: the points not found are (0, 0).
    points.assign(9, CV2{5, 5});
    EXPECT_FALSE(FindFarPoints(4, 0, CV2{100, 100}, -1, 1, -1, 1, points));
    // The list has its full length even when the call reports false.
    ASSERT_EQ(points.size(), 4u);
    ExpectV2(points[0], 0, 0, 0);

    // With n = 0 there is no angle step to compute, which is a math error; a negative n is a range
    // error, as for any array length.
    EXPECT_THROW(FindFarPoints(0, 0, CV2{}, -1, 1, -1, 1, points), EMathError);
    EXPECT_THROW(FindFarPoints(-2, 0, CV2{}, -1, 1, -1, 1, points), ERangeError);
}

TEST(aku5Test, MirrorPoints)
{
    // The mirror line runs through the second and third point.
    ExpectV2(Mirr(CV2{1, 5}, CV2{0, 0}, CV2{10, 0}), 1, -5);
    // The line is x + y = 2, whose nearest point to the origin is (1, 1); the image is twice as
    // far.
    ExpectV2(Mirr(CV2{0, 0}, CV2{0, 2}, CV2{2, 0}), 2, 2);
    // Here the line is given by one of its points and its unit normal. The point lies 2 along the
    // normal, so it moves back by 4, from 3 to -1.
    ExpectV2(MirrN(CV2{3, 1}, CV2{1, 0}, CV2{1, 0}), -1, 1);
    const CV2s m = MirrN(CV2s{3, 1}, CV2s{1, 0}, CV2s{1, 0});
    EXPECT_FLOAT_EQ(m.x, -1);
    EXPECT_FLOAT_EQ(m.y, 1);
    // The mirror line runs parallel to the direction, 3 to its left, so the point moves by twice
    // that distance.
    ExpectV2(MirrAtLeftDist(CV2{0, 0}, CV2{2, 0}, 3), 0, 6);
    ExpectV2(MirrAtRightDist(CV2{0, 0}, CV2{2, 0}, 3), 0, -6);
    // Along -y the left side is +x; 2 * 0.5 moves the point from x = 1 to 2.
    ExpectV2(MirrAtLeftDist(CV2{1, 1}, CV2{0, -5}, 0.5), 2, 1);
}

TEST(aku5Test, FootPointsAndRelativeCoordinates)
{
    double dist = 0;
    // The third argument is a direction, not a second point of the line. The foot and the distance
    // come from one call.
    ExpectV2(NormalPoint(CV2{3, 4}, CV2{0, 0}, CV2{1, 0}, dist), 3, 0);
    EXPECT_DOUBLE_EQ(dist, 4);
    // Without a direction the line shrinks to its point: the foot is (1, 1) and the distance
    // sqrt(4 + 9).
    ExpectV2(NormalPoint(CV2{3, 4}, CV2{1, 1}, CV2{0, 0}, dist), 1, 1);
    EXPECT_DOUBLE_EQ(dist, std::sqrt(13.0));
    ExpectV2(NormalPoint(CV2{0, 2}, CV2{0, 0}, CV2{1, 1}), 1, 1);

    struct Row {
        const char* name;
        CV2 p, a, d;
        CV2 result, foot, normal;
    };
    // The result holds the distance along d and the distance to its left, both in plain length:
    // the direction (2, 0) does not halve them. Without a direction the first value is the
    // distance from a, and the normal is (0, 0).
    const Row rows[] = {
        {"left of +x", {3, 4}, {0, 0}, {1, 0}, {3, 4}, {3, 0}, {0, 1}},
        {"behind and right", {-3, -4}, {0, 0}, {2, 0}, {-3, -4}, {-3, 0}, {0, 1}},
        {"no direction", {3, 4}, {1, 1}, {0, 0}, {std::sqrt(13.0), 0}, {1, 1}, {0, 0}},
        {"along -y, left is +x", {2, 5}, {0, 5}, {0, -3}, {0, 2}, {0, 5}, {1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV2 foot, normal;
        // foot and normal are extra outputs of the long form; the short form further down must
        // return the same coordinates.
        ExpectV2(XrelativeAB(row.p, row.a, row.d, foot, normal), row.result.x, row.result.y);
        ExpectV2(foot, row.foot.x, row.foot.y);
        ExpectV2(normal, row.normal.x, row.normal.y);
        ExpectV2(XrelativeAB(row.p, row.a, row.d), row.result.x, row.result.y);
    }
}

TEST(aku5Test, DistancesToLinesAndSegments)
{
    // The line is infinite.
    EXPECT_NEAR(DistToStraightLine(CV2{20, 3}, CV2{0, 0}, CV2{10, 0}), 3, cTol);
    // Both results fit a point given relative to the line's start and a direction: without a
    // direction the length of (3, 4) remains, and (1, 1) lies on the line along (2, 2).
    EXPECT_NEAR(DistToStraightLine(CV2{3, 4}, CV2{0, 0}), 5, cTol);
    EXPECT_NEAR(DistToStraightLine(CV2{1, 1}, CV2{2, 2}), 0, cTol);

    struct Row {
        const char* name;
        CV2 p;
        CV2 nearest;
        double dist;
    };
    // The foot is held within the segment: (12, 3) is measured from the end (10, 0), which gives
    // sqrt(4 + 9) and not 3 as from the infinite line.
    const Row rows[] = {
        {"foot on the segment", {5, 5}, {5, 0}, 5},
        {"beyond the end", {12, 3}, {10, 0}, std::sqrt(13.0)},
        {"before the start", {-2, 3}, {0, 0}, std::sqrt(13.0)},
        {"on the segment", {7, 0}, {7, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double dist = -1;
        ExpectV2(DistToSegment(row.p, CV2{0, 0}, CV2{10, 0}, dist), row.nearest.x, row.nearest.y);
        EXPECT_NEAR(dist, row.dist, cTol);
    }
    double dist = -1;
    // A segment of length 0 is treated as its single point and raises no error.
    ExpectV2(DistToSegment(CV2{4, 5}, CV2{1, 1}, CV2{1, 1}, dist), 1, 1);
    EXPECT_DOUBLE_EQ(dist, 5);
}

TEST(aku5Test, Comparisons)
{
    // The tolerance applies to each coordinate and is itself still accepted.
    EXPECT_TRUE(Identical(CV2{0, 0}, CV2{0.01, 0}, 0.01));
    EXPECT_FALSE(Identical(CV2{0, 0}, CV2{0, 0.0101}, 0.01));
    EXPECT_FALSE(Identical(CV3{0, 0, 0}, CV3{0, 0, 1}, 0.5));
    EXPECT_FALSE(Identical(CV4{0, 0, 0, 0}, CV4{0, 0, 0, 1}, 0.5));
    // The flag takes no part in the comparison, even at tolerance 0.
    EXPECT_TRUE(Identical(CV4b{1, 2, 3, 4, true}, CV4b{1, 2, 3, 4, false}, 0));
    EXPECT_FALSE(Identical(CV5{1, 2, 3, 4, 5}, CV5{1, 2, 3, 4, 6}, 0.5));
    // For CV5b neither v nor the flag counts, 5 against 99 here, whereas the CV5 comparison above
    // does look at v.
    EXPECT_TRUE(Identical(CV5b{1, 2, 3, 4, 5, true}, CV5b{1, 2, 3, 4, 99, false}, 0));
    EXPECT_FALSE(Identical(CV5b{1, 2, 3, 4, 5, true}, CV5b{1, 2, 3, 5, 5, true}, 0.5));

    struct ParallelRow {
        const char* name;
        CV2 a1, a2, b1, b2;
        bool parallel;
    };
    // The slopes dy/dx are compared with a relative tolerance: 2.01 / 2 = 1.005 is within 1 % of
    // 1, 2.1 / 2 = 1.05 is not. The sense of a line does not matter. Two vertical lines have no
    // slope and count as not parallel, which callers must allow for.
    const ParallelRow parallelRows[] = {
        {"both without x extent", {0, 0}, {0, 1}, {1, 0}, {1, 1}, false},
        {"slopes within 1 %", {0, 0}, {1, 1}, {0, 1}, {2, 3.01}, true},
        {"slopes 5 % apart", {0, 0}, {1, 1}, {0, 1}, {2, 3.1}, false},
        {"both horizontal", {0, 0}, {1, 0}, {0, 5}, {3, 5}, true},
        {"horizontal second, sloped first", {0, 0}, {1, 1}, {0, 5}, {3, 5}, false},
        {"opposite senses", {0, 0}, {2, 1}, {4, 2}, {0, 0}, true},
    };
    for (const ParallelRow& row : parallelRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Parallel(row.a1, row.a2, row.b1, row.b2, 0.01), row.parallel);
    }

    EXPECT_TRUE(ClockwiseFast(CV2{0, 0}, CV2{1, 0}, CV2{1, -1}));
    EXPECT_FALSE(ClockwiseFast(CV2{0, 0}, CV2{1, 0}, CV2{1, 1}));
    // Three points on one line count as clockwise.
    EXPECT_TRUE(ClockwiseFast(CV2{0, 0}, CV2{1, 1}, CV2{3, 3}));
    // d is a direction: the right of the line along +x through (1, 1).
    EXPECT_TRUE(Clockwise(CV2{1, 1}, CV2{1, 0}, CV2{2, 0}));
    // The same numbers as before, but read as three points: the path goes down to (1, 0) and then
    // turns left.
    EXPECT_FALSE(ClockwiseFast(CV2{1, 1}, CV2{1, 0}, CV2{2, 0}));
    EXPECT_FALSE(Clockwise(CV2{1, 1}, CV2{1, 0}, CV2{2, 2}));

    EXPECT_TRUE(IsBetween(CV2{0, 0}, CV2{10, 5}, CV2{10, 5}));
    EXPECT_FALSE(IsBetween(CV2{0, 0}, CV2{10, 5}, CV2{10.0001, 5}));
    // IsBetween tests the box spanned by two corners, in either order and with its border; (3, 1)
    // is not on the straight line between them.
    EXPECT_TRUE(IsBetween(CV2{10, 5}, CV2{0, 0}, CV2{3, 1}));
}

// =======================================================================================
// Polygons.

// The crossing number of a horizontal ray to +infinity, written with orientations: an edge
// is crossed when its ends lie on different sides of the ray's line and the point lies on
// the inner side of the edge.
bool InsideByRay(const AV2& polygon, const CV2& p)
{
    int crossings = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The ends are copied because they may be swapped.
        CV2 lo = polygon[i];
        // The remainder leads from the last vertex back to the first, so the ring need not repeat
        // its first vertex.
        CV2 hi = polygon[(i + 1) % polygon.size()];
        // With each edge pointing upward, one sign of the orientation means left for all edges.
        if (lo.y > hi.y)
            std::swap(lo, hi);
        // The lower end belongs to the edge and the upper does not, so a vertex where the outline
        // passes through the ray's height is counted once. Horizontal edges fall out by
        // themselves, because no height fulfils both conditions.
        if (!(lo.y <= p.y && p.y < hi.y))
            continue;
        // p lies left of the upward edge lo->hi: the ray to the right meets it.
        const double orientation = (hi.x - lo.x) * (p.y - lo.y) - (hi.y - lo.y) * (p.x - lo.x);
        // For the edge from (2, 0) to (2, 2) and the point (1, 1) the value is 0 * 1 - 2 * (-1) =
        // 2: the ray to the right meets the edge.
        if (orientation > 0)
            ++crossings;
    }
    return crossings % 2 == 1;
}

TEST(aku5Test, InsideByTheCrossingRule)
{
    struct Row {
        const char* name;
        CV2 p;
        bool inside;
    };
    // A clockwise ring with a notch at (2, 1), so that a ray can cross it more than twice.
    AV2 polygon{{1, 2}, {4, 5}, {3, 0}, {2, 1}, {0, 0}};
    // Points on the outline follow from the crossing rule and have no common answer: the vertices
    // (2, 1) and (1, 2) count as inside, the other three as outside. Code using the test must not
    // rely on either answer for the border in general.
    const Row rows[] = {
        {"inner point 1 1", {1, 1}, true},
        {"inner point 3 0.5", {3, 0.5}, true},
        {"inner point 1 1.5", {1, 1.5}, true},
        {"inner point 0.5 0.5", {0.5, 0.5}, true},
        {"outside 0 0.5", {0, 0.5}, false},
        {"outside 0.5 1.5", {0.5, 1.5}, false},
        {"in the notch 2 0.5", {2, 0.5}, false},
        {"vertex 3 0", {3, 0}, false},
        {"vertex 4 5", {4, 5}, false},
        {"vertex 0 0", {0, 0}, false},
        {"vertex 2 1", {2, 1}, true},
        {"vertex 1 2", {1, 2}, true},
        {"on the left edge", {0.5, 1}, true},
        {"on the lower edge of the notch", {1, 0.5}, false},
    };
    for (int pass = 0; pass < 2; ++pass) {
        // The orientation does not matter: the same answers after turning it counter-clockwise.
        if (pass == 1) {
            // The ring is turned by reversing the list in place, so the last vertex becomes the
            // first.
            SetPosRotation(polygon, "P");
            const AV2 expected{{0, 0}, {2, 1}, {3, 0}, {4, 5}, {1, 2}};
            for (std::size_t i = 0; i < polygon.size(); ++i)
                ExpectV2(polygon[i], expected[i].x, expected[i].y, 0);
        }
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) +
                         (pass == 0 ? " (clockwise)" : " (counter-clockwise)"));
            EXPECT_EQ(IsInsidePolygon(polygon, row.p.x, row.p.y), row.inside);
        }
    }

    const AV2 square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The left and lower edges belong to the square, the right and upper ones do not. A point on
    // the common edge of two adjoining squares therefore lies in just one of them.
    const Row squareRows[] = {
        {"left edge", {0, 1}, true},     {"lower edge", {1, 0}, true},
        {"lower left corner", {0, 0}, true}, {"right edge", {2, 1}, false},
        {"upper edge", {1, 2}, false},   {"lower right corner", {2, 0}, false},
        {"upper right corner", {2, 2}, false}, {"upper left corner", {0, 2}, false},
        {"centre", {1, 1}, true},
    };
    for (const Row& row : squareRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsInsidePolygon(square, row.p.x, row.p.y), row.inside);
        // Every vertex type reads x and y alike.
        AV3 a3;
        AV4 a4;
        AV5 a5;
        // The further components have values outside the square, which would change the answer if
        // they were read as x or y.
        for (const CV2& v : square) {
            a3.push_back(CV3{v.x, v.y, 7});
            a4.push_back(CV4{v.x, v.y, 7, 8});
            a5.push_back(CV5{v.x, v.y, 7, 8, 9});
        }
        EXPECT_EQ(IsInsidePolygon(a3, row.p.x, row.p.y), row.inside);
        EXPECT_EQ(IsInsidePolygon(a4, row.p.x, row.p.y), row.inside);
        EXPECT_EQ(IsInsidePolygon(a5, row.p.x, row.p.y), row.inside);
        EXPECT_EQ(IsInsidePolygon(ToAV5b(square), row.p.x, row.p.y), row.inside);
    }
    // Fewer than three vertices enclose nothing, not even a point equal to a vertex.
    EXPECT_FALSE(IsInsidePolygon(AV2{}, 0, 0));
    EXPECT_FALSE(IsInsidePolygon(AV2{{0, 0}, {2, 2}}, 1, 1));
    EXPECT_FALSE(IsInsidePolygon(AV2{{0, 0}}, 0, 0));
}

// Squared distance of p from the segment a-b.
double Dist2ToSegment(const CV2& p, const CV2& a, const CV2& b)
{
    const CV2 ab = Sub_(b, a);
    // The position of the foot along the segment, 0 at a and 1 at b. For an edge without length 0
    // / 0 is NaN, which fmin turns into 1, so the shared end is used.
    double t = DotMul_(Sub_(p, a), ab) / DotMul_(ab, ab);
    t = std::fmax(0.0, std::fmin(1.0, t));
    const CV2 q{a.x + t * ab.x, a.y + t * ab.y};
    return Distance2(p, q);
}

TEST(aku5Test, InsideAgreesWithAnIndependentCrossingNumberOnRandomPolygons)
{
    // The fixed seed gives the same random numbers in each run, so a failing polygon can be found
    // again by its index.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int insideCount = 0, outsideCount = 0;
    // Each polygon gets 3 to 14 vertices, and up to 200 points are tested against it.
    for (int polygonIndex = 0; polygonIndex < 200; ++polygonIndex) {
        // Star-shaped simple polygons and, every third one, random self-crossing ones.
        const int n = 3 + static_cast<int>(unit(random) * 12);
        AV2 polygon;
        // Self-crossing rings have areas the outline surrounds twice, where an odd-even count and
        // other inside rules give different answers.
        if (polygonIndex % 3 == 2) {
            for (int i = 0; i < n; ++i)
                polygon.push_back(CV2{unit(random) * 100, unit(random) * 100});
        } else {
            std::vector<double> angles;
            for (int i = 0; i < n; ++i)
                angles.push_back(unit(random) * 2 * pi);
            // In sorted order the vertices go once round the centre (50, 50), so the outline does
            // not cross itself whatever the radii are.
            std::sort(angles.begin(), angles.end());
            for (double a : angles) {
                const double r = 10 + unit(random) * 40;
                polygon.push_back(CV2{50 + r * std::cos(a), 50 + r * std::sin(a)});
            }
        }
        for (int k = 0; k < 200; ++k) {
            // From -5 to 105, a little beyond the area of the vertices, so points outside on each
            // side are tested too.
            const CV2 p{unit(random) * 110 - 5, unit(random) * 110 - 5};
            bool nearEdge = false;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const CV2& a = polygon[i];
                const CV2& b = polygon[(i + 1) % polygon.size()];
                // Points within 1e-6 of an edge (1e-12 is squared) or at the height of a vertex
                // are left out: there rounding could decide differently in the two methods without
                // either being wrong.
                nearEdge = nearEdge || Dist2ToSegment(p, a, b) < 1e-12 ||
                           std::fabs(p.y - a.y) < 1e-9;
            }
            if (nearEdge)
                continue;
            const bool expected = InsideByRay(polygon, p);
            (expected ? insideCount : outsideCount)++;
            // ASSERT ends the test at the first mismatch, which keeps a systematic error from
            // printing thousands of messages.
            ASSERT_EQ(IsInsidePolygon(polygon, p.x, p.y), expected)
                << "polygon " << polygonIndex << " point " << p.x << " " << p.y;
        }
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(insideCount, 5000);
    // Of at most 40000 points both kinds must exceed 5000; a generator that gave nearly only
    // outside points would otherwise make the test pass for little reason.
    EXPECT_GT(outsideCount, 5000);
}

TEST(aku5Test, CheckPolygon)
{
    struct Row {
        const char* name;
        AV2 polygon;
        bool closed;
        bool passes;
        int32_t edge1, edge2;
    };
    // Edge i runs from vertex i to the next one. The closed bow-tie fails because edge 1 and the
    // closing edge 3 meet at (1, 1); open, it has no edge 3. A vertex reaching 0.05 across another
    // edge passes, one reaching 0.5 across does not.
    const Row rows[] = {
        {"bow-tie closed", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, true, false, 1, 3},
        {"bow-tie open", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, false, true, -1, -1},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, true, -1, -1},
        {"triangle", {{0, 0}, {5, 1}, {2, 7}}, true, true, -1, -1},
        {"three points never tested", {{0, 0}, {2, 0}, {1, -1}}, true, true, -1, -1},
        {"touch within 0.1", {{0, 0}, {4, 0}, {4, 4}, {2, -0.05}, {0, 4}}, true, true, -1, -1},
        {"crossing 0.5 below", {{0, 0}, {4, 0}, {4, 4}, {2, -0.5}, {0, 4}}, true, false, 0, 2},
        {"open zigzag crossing back", {{0, 0}, {4, 0}, {4, 2}, {2, -2}, {1, -3}}, false, false,
         0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A polygon that passes must leave -1 in both, so the expected values of those rows are
        // the starting values.
        int32_t e1 = -1, e2 = -1;
        EXPECT_EQ(CheckPolygon(ToAV5b(row.polygon), row.closed, e1, e2), row.passes);
        EXPECT_EQ(e1, row.edge1);
        EXPECT_EQ(e2, row.edge2);
    }
}

TEST(aku5Test, SetPosRotation)
{
    AV2 clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    SetPosRotation(clockwise, "Haus");
    const AV2 reversed{{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (std::size_t i = 0; i < reversed.size(); ++i)
        ExpectV2(clockwise[i], reversed[i].x, reversed[i].y, 0);
    // A ring that already runs counter-clockwise must come back in the same order, not merely with
    // the same direction.
    AV2 counter = reversed;
    SetPosRotation(counter, "Haus");
    for (std::size_t i = 0; i < reversed.size(); ++i)
        ExpectV2(counter[i], reversed[i].x, reversed[i].y, 0);

    const int32_t savedLang = gLang;
    // The message depends on the language, and the expected texts below are those of language 0.
    // The old value is put back so that later tests are not affected.
    gLang = 0;
    AV2 collinear{{0, 0}, {1, 1}, {2, 2}};
    // The text is compared, so the exception is caught by hand. It names the polygon and its
    // number of vertices, by which the user can find it.
    try {
        SetPosRotation(collinear, "Scheune");
        ADD_FAILURE() << "no error for collinear points";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Das Polygon 'Scheune' hat keine Drehrichtung (3 Punkte).");
    }
    AV2 empty;
    try {
        SetPosRotation(empty, "leer");
        ADD_FAILURE() << "no error for an empty polygon";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), "Das Polygon 'leer' hat keine Drehrichtung (0 Punkte).");
    }
    gLang = savedLang;
    // A single vertex has no area and so no direction either.
    AV2 single{{4, 4}};
    EXPECT_THROW(SetPosRotation(single, "x"), ERangeError);
    // A NaN coordinate gives the ring no direction: refused, and the ring stays as it was.
    AV2 undefined{{1, 0}, {std::nan(""), 1}, {0, 1}, {0, 0}};
    EXPECT_THROW(SetPosRotation(undefined, "nan"), ERangeError);
    ExpectV2(undefined[0], 1, 0, 0);
    // The refused collinear ring also kept its order.
    ExpectV2(collinear[2], 2, 2, 0);
}

TEST(aku5Test, PolygonConflicts)
{
    const AV5b square = ToAV5b({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    struct Row {
        const char* name;
        AV2 other;
        bool conflict;
    };
    // Touching along an edge already counts as a conflict. The narrow strip from y = -1 to 3 has
    // no vertex in the square, nor the square one in the strip, so testing vertices alone would
    // miss it.
    const Row rows[] = {
        {"shares the edge x = 2", {{2, 0}, {4, 0}, {4, 2}, {2, 2}}, true},
        {"apart", {{3, 0}, {4, 0}, {4, 2}, {3, 2}}, false},
        {"triangle inside", {{0.5, 0.5}, {1.5, 0.5}, {1, 1.5}}, true},
        {"encloses the square", {{-1, -1}, {3, -1}, {3, 3}, {-1, 3}}, true},
        {"edges cross, no vertex inside", {{1, -1}, {1.2, -1}, {1.2, 3}, {1, 3}}, true},
        {"empty", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPolygonConflict(square, ToAV5b(row.other)), row.conflict);
        // The order of the polygons must not matter, although for the triangle the enclosing one
        // changes place.
        EXPECT_EQ(IsPolygonConflict(ToAV5b(row.other), square), row.conflict);
    }
}

TEST(aku5Test, RectangleSides)
{
    struct Row {
        const char* name;
        AV2 polygon;
        bool out;
    };
    // True only if all vertices lie beyond one and the same side. False therefore does not mean
    // that the polygon meets the rectangle: the row left and above has no vertex inside. A vertex
    // on the bound is not beyond it, and an empty polygon counts as out.
    const Row rows[] = {
        {"all left", {{-5, 0}, {-3, 20}, {-4, -20}}, true},
        {"all right", {{11, 0}, {12, 5}}, true},
        {"all below", {{0, -1}, {50, -2}}, true},
        {"all above", {{-50, 11}, {50, 12}}, true},
        {"left and above, none inside", {{-5, 5}, {5, 15}}, false},
        {"one on the bound", {{0, 5}, {-3, 5}}, false},
        {"empty", {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OutOfOneSideOfRect(0, 10, 0, 10, row.polygon), row.out);
        EXPECT_EQ(OutOfOneSideOfRect(0, 10, 0, 10, ToAV5b(row.polygon)), row.out);
    }

    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // Integer bounds are rounded outward so that they still enclose the points: -1.5 goes down to
    // -2 and 3.1 up to 4.
    UpdateRectFrom(AV2{{-1.5, 2.2}, {3.1, -0.5}}, xMin, xMax, yMin, yMax);
    EXPECT_EQ(xMin, -2);
    EXPECT_EQ(xMax, 4);
    EXPECT_EQ(yMin, -1);
    EXPECT_EQ(yMax, 3);
    float fxMin = 0, fxMax = 0, fyMin = 0, fyMax = 0;
    // The float overload keeps the fractions.
    UpdateRectFrom(AV2{{-1.5, 2.25}, {3.1, -0.5}}, fxMin, fxMax, fyMin, fyMax);
    EXPECT_FLOAT_EQ(fxMin, -1.5f);
    EXPECT_FLOAT_EQ(fxMax, 3.1f);
    EXPECT_FLOAT_EQ(fyMin, -0.5f);
    EXPECT_FLOAT_EQ(fyMax, 2.25f);
    // A bound that does not fit 32 bits is refused before it becomes an integer.
    EXPECT_THROW(UpdateRectFrom(AV2{{3e9, 0}}, xMin, xMax, yMin, yMax), EMathError);
    // The lower limit is guarded as well: -3e9 is below -2147483648.
    EXPECT_THROW(UpdateRectFrom(AV2{{0, -3e9}}, xMin, xMax, yMin, yMax), EMathError);
}

TEST(aku5Test, PolygonIsDeeperThan)
{
    const AV5 square = ToAV5({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    // An element on the south side running east: its side vector points south, the depth
    // is measured north into the square.
    const RpointElement element{CV3{5, 0, 0}, CV3{0, -3, 0}, 3, 0};
    // From (5, 0) northward the square is 10 deep: 2 fits, 12 does not.
    EXPECT_TRUE(PolygonIsDeeperThan(2, element, square));
    EXPECT_FALSE(PolygonIsDeeperThan(12, element, square));
    EXPECT_TRUE(PolygonIsDeeperThan(0, element, square));
    // A depth below zero is met without looking at the polygon, even an empty one.
    EXPECT_TRUE(PolygonIsDeeperThan(-1, element, AV5{}));
    // The side vector is vertical and so has no plan direction along which a depth could be
    // measured.
    const RpointElement flat{CV3{5, 0, 0}, CV3{0, 0, 3}, 3, 0};
    EXPECT_THROW(PolygonIsDeeperThan(2, flat, square), EMathError);
}

// =======================================================================================
// Polylines.

TEST(aku5Test, DistToPolyLine)
{
    // The segments' lines are infinite.
    EXPECT_NEAR(DistToPolyLine(CV2{20, 3}, AV3{{0, 0, 0}, {10, 0, 0}}), 3, cTol);
    // A single vertex is measured as a point: sqrt(25 + 25).
    EXPECT_NEAR(DistToPolyLine(5, 5, AV3{{0, 0, 0}}), std::sqrt(50.0), cTol);
    // An empty polyline gives a huge distance and no error, so it loses when a caller looks for
    // the smallest one.
    EXPECT_EQ(DistToPolyLine(CV2{5, 5}, AV3{}), 1e300);
    const AV3 corner{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // Both segment lines, y = 0 and x = 10, are 5 away. The corner itself is farther, sqrt(50),
    // and does not matter.
    EXPECT_NEAR(DistToPolyLine(CV2{15, 5}, corner), 5, cTol);
    EXPECT_NEAR(DistToPolyLine(CV2{15, 5}, ToAV5(corner)), 5, cTol);
    AV5b corner5b;
    for (const CV3& p : corner)
        corner5b.push_back(CV5b{p.x, p.y, 0, 0, 0, false});
    EXPECT_NEAR(DistToPolyLine(CV2{15, 5}, corner5b), 5, cTol);
}

// The polyline of the walking cases: path length 26 with a vertical piece from 4 to 6.
AV5 WalkLine()
{
    // The segments are 4, 2, 3, 1, 1, 2 and 13 long, so the vertices lie at 0, 4, 6, 9, 10, 11, 13
    // and 26 along the path. The expected values of the tests below follow from these positions.
    return ToAV5({{0, 1, 0}, {4, 1, 0}, {4, 1, 2}, {4, 4, 2},
                  {5, 4, 2}, {5, 5, 2}, {7, 5, 2}, {20, 5, 2}});
}

TEST(aku5Test, LengthsAndDirections)
{
    // Measured in space: 5 in the plane and then 12 straight up.
    EXPECT_DOUBLE_EQ(TotalDistance(AV3{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}), 17);
    EXPECT_EQ(TotalDistance(AV3{{1, 2, 3}}), 0);
    EXPECT_EQ(TotalDistance(AV3{}), 0);

    double total = -1;
    const AV5 line = ToAV5({{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 12}});
    // One entry per vertex, not per segment: the direction to the next vertex as a unit vector,
    // with the segment length as fourth component. The last entry is zero, which keeps the indices
    // of both lists equal.
    const AV4 dirs = CalcPolySegDirs4(line, total);
    EXPECT_DOUBLE_EQ(total, 17);
    ASSERT_EQ(dirs.size(), 4u);
    EXPECT_TRUE(Identical(dirs[0], CV4{0.6, 0.8, 0, 5}, cTol));
    EXPECT_TRUE(Identical(dirs[1], CV4{0, 0, 0, 0}, 0)); // zero-length segment
    EXPECT_TRUE(Identical(dirs[2], CV4{0, 0, 1, 12}, cTol));
    EXPECT_TRUE(Identical(dirs[3], CV4{0, 0, 0, 0}, 0)); // last vertex
    // The same directions without the lengths; the total is still handed back.
    const AV3 dirs3 = CalcPolySegDirs(line, total);
    ASSERT_EQ(dirs3.size(), 4u);
    ExpectV3(dirs3[0], 0.6, 0.8, 0);
    ExpectV3(dirs3[3], 0, 0, 0);
    EXPECT_TRUE(CalcPolySegDirs4(AV5{}, total).empty());
    // The total is set to 0 for an empty line; the 17 from before does not remain.
    EXPECT_EQ(total, 0);
}

TEST(aku5Test, GetAnyPoint)
{
    const AV5 line = WalkLine();
    struct Row {
        const char* name;
        double s;
        bool found;
        CV3 point;
    };
    // Position 12 is 1 past the vertex at 11, hence (6, 5, 2). A negative position goes backward
    // along the first segment, but past the end there is no extension: the result is false and p
    // keeps its value.
    const Row rows[] = {
        {"start", 0, true, {0, 1, 0}},
        {"first vertex", 4, true, {4, 1, 0}},
        {"on the vertical piece", 5, true, {4, 1, 1}},
        {"on the sixth segment", 12, true, {6, 5, 2}},
        {"end", 26, true, {20, 5, 2}},
        {"backward extension", -1, true, {-1, 1, 0}},
        {"past the end", 26.1, false, {9, 9, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV3 p{9, 9, 9};
        EXPECT_EQ(GetAnyPoint(line, row.s, p), row.found);
        ExpectV3(p, row.point.x, row.point.y, row.point.z);
    }
    CV3 p{9, 9, 9};
    EXPECT_FALSE(GetAnyPoint(AV5{}, 0, p));
    // A single vertex is a line of length 0, so only position 0 exists.
    EXPECT_TRUE(GetAnyPoint(ToAV5({{3, 4, 5}}), 0, p));
    ExpectV3(p, 3, 4, 5);
    EXPECT_FALSE(GetAnyPoint(ToAV5({{3, 4, 5}}), 0.5, p));
    // A repeated last vertex: its end is reached without a direction of the empty segment.
    EXPECT_TRUE(GetAnyPoint(ToAV5({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}), 2, p));
    ExpectV3(p, 2, 0, 0);
    // A negative distance on a first segment without length has no direction to go.
    EXPECT_THROW(GetAnyPoint(ToAV5({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}), -1, p), EMathError);
}

TEST(aku5Test, GetNextPointWalksEverySegmentOnce)
{
    const AV5 line = WalkLine();
    double total = 0;
    const AV4 dirs = CalcPolySegDirs4(line, total);
    // segment and walked are the walker's memory between calls: the current segment and the length
    // before it. They let each call continue where the last one stopped, so the positions must not
    // decrease and both must start at 0.
    int32_t segment = 0;
    double walked = 0;
    CV3 p;
    int found = 0;
    CV3 last;
    for (int s = 0; GetNextPoint(line, dirs, s, segment, walked, p); ++s) {
        CV3 expected;
        // GetAnyPoint is asked for each position by itself, so an error carried along by the
        // walker would show.
        ASSERT_TRUE(GetAnyPoint(line, s, expected));
        ExpectV3(p, expected.x, expected.y, expected.z);
        last = p;
        ++found;
    }
    // Positions 0 to 26, both ends included.
    EXPECT_EQ(found, 27);
    ExpectV3(last, 20, 5, 2);
    // Past the end: the segment stays, the walked length is the whole line.
    EXPECT_EQ(segment, 6);
    EXPECT_DOUBLE_EQ(walked, 26);

    // Single vertex and empty polylines.
    segment = 3;
    walked = 7;
    // The stale memory 3 and 7 is set back to 0, since a single vertex has no segment to stand on.
    EXPECT_TRUE(GetNextPoint(ToAV5({{1, 2, 3}}), AV4(1), 0, segment, walked, p));
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(walked, 0);
    ExpectV3(p, 1, 2, 3);
    EXPECT_FALSE(GetNextPoint(ToAV5({{1, 2, 3}}), AV4(1), 1, segment, walked, p));
    EXPECT_FALSE(GetNextPoint(AV5{}, AV4{}, 0, segment, walked, p));

    // An index outside the polyline, or directions of another one, would read past the arrays.
    segment = 7;
    walked = 0;
    // The line has eight vertices but only seven segments, so 7 is a valid vertex and yet no valid
    // segment.
    EXPECT_THROW(GetNextPoint(line, dirs, 1, segment, walked, p), ERangeError);
    segment = -1;
    EXPECT_THROW(GetNextPoint(line, dirs, 1, segment, walked, p), ERangeError);
    segment = 0;
    // The directions must have been computed for this same line; three entries do not match eight
    // vertices.
    EXPECT_THROW(GetNextPoint(line, AV4(3), 1, segment, walked, p), ERangeError);
}

TEST(aku5Test, DiscretisePolygon)
{
    const AV5 line = WalkLine();
    struct Row {
        const char* name;
        double step;
        bool centred;
        std::size_t count;
        double firstAt, lastAt;
    };
    // The counts fit 26 / step rounded, halves upward: step 4 gives 6.5 and so 7 elements, step 5
    // gives 5.2 and so 5. Plain elements begin at 0, centred ones at half a step, so the last
    // centred point of step 4 is at 2 + 6 * 4 = 26.
    const Row rows[] = {
        {"step 3, last kept, 2 remain", 3, false, 9, 0, 24},
        {"step 3 centred", 3, true, 9, 1.5, 25.5},
        {"step 4, exactly half a step remains", 4, false, 7, 0, 24},
        {"step 4 centred, last at the end", 4, true, 7, 2, 26},
        {"step 5, last dropped", 5, false, 5, 0, 20},
        {"step 5 centred", 5, true, 5, 2.5, 22.5},
        {"step 2, point at the end dropped", 2, false, 13, 0, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ApointElement elements = DiscretisePolygon(line, row.step, row.centred);
        ASSERT_EQ(elements.size(), row.count);
        CV3 first, last;
        ASSERT_TRUE(GetAnyPoint(line, row.firstAt, first));
        ASSERT_TRUE(GetAnyPoint(line, row.lastAt, last));
        ExpectV3(elements.front().Point, first.x, first.y, first.z);
        ExpectV3(elements.back().Point, last.x, last.y, last.z);
        // Each element weighs a full step, also the last one when less of the line remains.
        for (const RpointElement& e : elements)
            EXPECT_EQ(e.Weight, row.step);
    }
    const ApointElement step3 = DiscretisePolygon(line, 3, false);
    // The side vector points to the right of the walking direction and is as long as the step:
    // along +x this is -y.
    ExpectV3(step3[0].Normal, 0, -3, 0);
    // The element at 4 lies on the vertical piece: no side vector.
    const ApointElement step4 = DiscretisePolygon(line, 4, false);
    ExpectV3(step4[1].Point, 4, 1, 0);
    ExpectV3(step4[1].Normal, 0, 0, 0);

    // A single vertex still gives one element of full weight. Without a direction it has no side
    // vector, and centring does not move it.
    const ApointElement single = DiscretisePolygon(ToAV5({{1, 2, 3}}), 2.5, true);
    ASSERT_EQ(single.size(), 1u);
    ExpectV3(single[0].Point, 1, 2, 3);
    ExpectV3(single[0].Normal, 0, 0, 0);
    EXPECT_EQ(single[0].Weight, 2.5);
    EXPECT_TRUE(DiscretisePolygon(AV5{}, 1, false).empty());

    // A step that never advances would loop for ever; one too fine overruns 32-bit indices.
    EXPECT_THROW(DiscretisePolygon(line, 0, false), ERangeError);
    EXPECT_THROW(DiscretisePolygon(line, -1, true), ERangeError);
    // NaN has to be refused explicitly or by a negated comparison, because a plain test for step
    // <= 0 is false for it.
    EXPECT_THROW(DiscretisePolygon(line, NAN, true), ERangeError);
    // 26 / 1e-9 would be 2.6e10 elements, far above the 32-bit limit.
    EXPECT_THROW(DiscretisePolygon(line, 1e-9, true), ERangeError);
}

TEST(aku5Test, FindHeightOn)
{
    const AV5 line = ToAV5({{0, 0, 100}, {10, 0, 110}, {10, 10, 120}});
    struct Row {
        const char* name;
        CV2 p;
        bool found;
        double height;
    };
    // Only segments with the foot of p inside them take part. From (-1, 0) the foot on the first
    // segment lies before its start, so the second one decides with its end at (10, 0), height
    // 110, although the start is only 1 away. If no segment qualifies, the height is -2998.
    const Row rows[] = {
        {"over the first segment", {5, 1}, true, 105},
        {"beside the second segment", {12, 5}, true, 115},
        {"on the corner, first segment wins", {10, 0}, true, 110},
        {"before the start, foot on the second", {-1, 0}, true, 110},
        {"no foot on a segment", {20, -5}, false, -2998},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double h = 0;
        EXPECT_EQ(FindHeightOn(line, row.p, h), row.found);
        EXPECT_NEAR(h, row.height, 1e-9);
    }
    double h = 0;
    // Three segments of a U, each 5 from the point: the first one wins.
    const AV5 u = ToAV5({{0, 0, 0}, {10, 0, 10}, {10, 10, 20}, {0, 10, 30}});
    // The heights at the three feet are 5, 15 and 25, so the expected 5 shows which segment was
    // taken.
    EXPECT_TRUE(FindHeightOn(u, CV2{5, 5}, h));
    EXPECT_NEAR(h, 5, 1e-9);
    // A single vertex gives its height for any position, however far away.
    EXPECT_TRUE(FindHeightOn(ToAV5({{3, 3, 7}}), CV2{50, 50}, h));
    EXPECT_EQ(h, 7);
    EXPECT_FALSE(FindHeightOn(AV5{}, CV2{0, 0}, h));
    // A failed search writes the height too; callers have to look at the result before they use
    // it.
    EXPECT_EQ(h, -2998);
    // A vertical piece has no plan extent: its first vertex's height.
    EXPECT_TRUE(FindHeightOn(ToAV5({{0, 0, 5}, {0, 0, 9}}), CV2{0, 1}, h));
    EXPECT_EQ(h, 5);
}

TEST(aku5Test, InterpolPolyHeights)
{
    AV5 line = ToAV5({{0, 0, 0}, {3, 4, 0}, {3, 10, 0}});
    // Heights are spread by the length along the line: the plan lengths are 5 and 6, so the middle
    // vertex gets 5/11 of the rise of 12.
    InterpolPolyHeights(100, 112, line);
    EXPECT_DOUBLE_EQ(line[0].z, 100);
    EXPECT_NEAR(line[1].z, 100 + 12.0 * 5 / 11, cTol);
    EXPECT_DOUBLE_EQ(line[2].z, 112);
    AV5 single = ToAV5({{1, 1, 0}});
    InterpolPolyHeights(100, 112, single);
    // A single vertex has no start and end and gets the mean of both heights.
    EXPECT_EQ(single[0].z, 106);
    AV5 empty;
    InterpolPolyHeights(1, 2, empty);
    EXPECT_TRUE(empty.empty());
    // The vertices differ only in z, which does not count as length, so there is nothing to divide
    // the rise by.
    AV5 noExtent = ToAV5({{1, 1, 0}, {1, 1, 5}});
    EXPECT_THROW(InterpolPolyHeights(1, 2, noExtent), EMathError);
}

// =======================================================================================
// Outlines.

void ExpectOutline(const AV2& actual, const AV2& expected, double tol)
{
    // The sizes must agree before the loop reads both lists by the same index; ASSERT leaves only
    // this helper, not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        ExpectV2(actual[i], expected[i].x, expected[i].y, tol);
    }
}

TEST(aku5Test, RectangleFromSegment)
{
    // Width 2 gives 1 to either side, and both ends are lengthened by the same half width. The
    // corners run counter-clockwise from the right of the start. With true the start is not
    // lengthened, which PolygonFromLine needs for a rectangle that joins the one before.
    ExpectOutline(RectangleFromSegment(CV2{0, 0}, CV2{10, 0}, 2, false),
                  {{-1, -1}, {11, -1}, {11, 1}, {-1, 1}}, cTol);
    ExpectOutline(RectangleFromSegment(CV2{0, 0}, CV2{10, 0}, 2, true),
                  {{0, -1}, {11, -1}, {11, 1}, {0, 1}}, cTol);
    // The ends count as equal because each coordinate differs by no more than 0.01, although they
    // are about 0.014 apart. A difference of 0.011 in x alone is enough for a rectangle.
    EXPECT_TRUE(RectangleFromSegment(CV2{0, 0}, CV2{0.01, 0.01}, 2, false).empty());
    EXPECT_EQ(RectangleFromSegment(CV2{0, 0}, CV2{0.011, 0}, 2, false).size(), 4u);

    // In space the sides stay horizontal and the heights follow the slope.
    const AV3 r = RectangleFromSegment(CV3{0, 0, 0}, CV3{3, 0, 4}, 10, true);
    ASSERT_EQ(r.size(), 4u);
    // The unit direction is (0.6, 0, 0.8). The lengthening by 5 follows the slope, so the far end
    // moves by (3, 0, 4) to x = 6 and z = 8.
    ExpectV3(r[0], 0, -5, 0);
    ExpectV3(r[1], 6, -5, 8);
    ExpectV3(r[2], 6, 5, 8);
    ExpectV3(r[3], 0, 5, 0);
    EXPECT_TRUE(RectangleFromSegment(CV3{0, 0, 0}, CV3{0.01, 0, 0.01}, 1, true).empty());
    // A vertical segment has a length but no horizontal side direction.
    EXPECT_THROW(RectangleFromSegment(CV3{0, 0, 0}, CV3{0, 0, 5}, 1, true), EMathError);
}

TEST(aku5Test, PolygonFromLine)
{
    struct Row {
        const char* name;
        AV2 line;
        AV2 outline;
        double tol;
    };
    // The outline goes along the right side to the end and back along the left, so n vertices give
    // 2n points. At the corner the sides are cut or lengthened to their crossings, (10.5, -0.5)
    // and (9.5, 0.5). A line of fewer than two vertices has no outline.
    const Row rows[] = {
        {"corner", {{0, 0}, {10, 0}, {10, 10}},
         {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 10.5}, {9.5, 10.5}, {9.5, 0.5}, {-0.5, 0.5}}, cTol},
        {"two vertices", {{0, 0}, {10, 0}},
         {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 0.5}, {-0.5, 0.5}}, cTol},
        {"one vertex", {{3, 3}}, {}, 0},
        {"no vertex", {}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectOutline(PolygonFromLine(row.line, 1), row.outline, row.tol);
    }

    // Equal slopes: the joints at (7, 3) are the new rectangle's start corners.
    const AV2 straight = PolygonFromLine(AV2{{0, 0}, {3, 1}, {7, 3}, {11, 5}}, 1);
    ASSERT_EQ(straight.size(), 8u);
    // Points 2 and 5 are the right and left joint of the third vertex. Half the width along the
    // normal of the slope 0.5 is (0.2236, -0.4472), added to (7, 3) on the right and subtracted on
    // the left.
    ExpectV2(straight[2], 7.2236, 2.5528, 1e-4);
    ExpectV2(straight[5], 6.7764, 3.4472, 1e-4);
    // Slopes 0.5 and 0.504 differ by less than 1 %: the joints are the second rectangle's
    // start corners, not the crossings of the sides (which lie about 4e-4 away).
    const AV2 nearlyStraight = PolygonFromLine(AV2{{0, 0}, {10, 5}, {20, 10.04}}, 1);
    // Built with the start not lengthened, so its corners 0 and 3 lie directly beside (10, 5) and
    // can serve as the joints, to the last bit.
    const AV2 second = RectangleFromSegment(CV2{10, 5}, CV2{20, 10.04}, 1, true);
    ASSERT_EQ(nearlyStraight.size(), 6u);
    ExpectV2(nearlyStraight[1], second[0].x, second[0].y, 0);
    ExpectV2(nearlyStraight[4], second[3].x, second[3].y, 0);
    // A horizontal previous side is never parallel: the right joint is a crossing.
    const AV2 kink = PolygonFromLine(AV2{{0, 0}, {10, 0}, {20, 0.05}}, 1);
    ASSERT_EQ(kink.size(), 6u);
    // The sides y = -0.5 and the one with slope 0.005 meet 0.00125 past x = 10; the second
    // rectangle's start corner would lie at about x = 10.0025.
    ExpectV2(kink[1], 10.00125, -0.5, 1e-5);

    // In space, joints from a crossing take the height of their line vertex; corners keep
    // the rectangle's heights.
    const AV3 line3{{0, 0, 1}, {10, 0, 2}, {10, 10, 3}};
    const AV3 outline3 = PolygonFromLine(line3, 1);
    ASSERT_EQ(outline3.size(), 6u);
    // The height is 2, that of the line's middle vertex, without any share of the slope.
    ExpectV3(outline3[1], 10.5, -0.5, 2);
    ExpectV3(outline3[4], 9.5, 0.5, 2);
    // The last segment rises 1 over a length of sqrt(101), and the end is lengthened by 0.5 along
    // it, which lifts the corner by about 0.05.
    EXPECT_NEAR(outline3[2].z, 3 + 0.5 * 1 / std::sqrt(101.0), 1e-9);
    // The AV5 form must agree to the last bit, hence the tolerance 0.
    const AV3 outline5 = PolygonFromLine(ToAV5(line3), 1);
    ASSERT_EQ(outline5.size(), 6u);
    for (std::size_t i = 0; i < outline3.size(); ++i)
        ExpectV3(outline5[i], outline3[i].x, outline3[i].y, outline3[i].z, 0);

    // Consecutive vertices within 0.01 give no side to join.
    EXPECT_THROW(PolygonFromLine(AV2{{0, 0}, {10, 0}, {10.005, 0.005}, {20, 5}}, 1), ERangeError);
}

TEST(aku5Test, CopiesBetweenVertexTypes)
{
    const AV5b onGround = AV5bCopySetOnGnd(AV4{{1, 2, 10, 3}});
    ASSERT_EQ(onGround.size(), 1u);
    EXPECT_TRUE(Identical(onGround[0], CV5b{1, 2, 10, 3, 0, false}, 0));
    // v becomes the third value less the fourth, 10 - 3, and the flag is set. Identical ignores
    // both for CV5b, so they are checked here by themselves.
    EXPECT_EQ(onGround[0].v, 7);
    EXPECT_TRUE(onGround[0].flag);
    // Only the four numbers are taken over; the flag is dropped, and for AV5b below v as well.
    const AV4 fromB = AV4Copy(AV4b{{1, 2, 3, 4, true}});
    ASSERT_EQ(fromB.size(), 1u);
    EXPECT_TRUE(Identical(fromB[0], CV4{1, 2, 3, 4}, 0));
    const AV4 from5b = AV4Copy(AV5b{{1, 2, 3, 4, 5, true}, {6, 7, 8, 9, 10, false}});
    ASSERT_EQ(from5b.size(), 2u);
    EXPECT_TRUE(Identical(from5b[1], CV4{6, 7, 8, 9}, 0));
}

} // namespace
