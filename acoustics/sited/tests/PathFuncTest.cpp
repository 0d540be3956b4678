// Tests of the paths over the profile: the rubber band against a brute-force upper hull on
// random profiles, the worked examples, the attributed form, the profile left unchanged,
// lengths, insertion and the further hull and interval routines.

#include "acoustics/sited/PathFunc.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

// Builds a profile from x and ground height, with the same attributes for every point. Each call
// makes new point objects, so a test can change one point's attributes without touching another
// profile.
APtopo Profile(const AV2& points)
{
    APtopo topo;
    for (const CV2& p : points)
        topo.push_back(std::make_shared<CPtopo>(p.x, p.y, 200.0, false, 0, false));
    return topo;
}

void ExpectPath(const AV2& got, const AV2& expected)
{
    // A wrong size ends this helper before the loop could index past the shorter path, but the
    // calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_DOUBLE_EQ(got[k].x, expected[k].x) << k;
        EXPECT_DOUBLE_EQ(got[k].y, expected[k].y) << k;
    }
}

TEST(PathFuncTest, WorkedExamples)
{
    struct Row {
        const char* name;
        AV2 profile;
        AV2 expected;
    };
    // The ends take the height of the given begin and end, here 2, not the profile's 0. In the
    // first row the middle point at 1 lies below the straight line at 2 and drops out. In the last
    // row the slope stays 5/25 = 0.2 up to x = 75, and points on a straight piece are kept.
    const Row rows[] = {
        {"low middle point", {{0, 0}, {50, 1}, {100, 0}}, {{0, 2}, {100, 2}}},
        {"high middle point", {{0, 0}, {50, 10}, {100, 0}}, {{0, 2}, {50, 10}, {100, 2}}},
        {"three collinear points stay",
         {{0, 0}, {25, 7}, {50, 12}, {75, 17}, {100, 0}},
         {{0, 2}, {25, 7}, {50, 12}, {75, 17}, {100, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        APtopo topo = Profile(row.profile);
        AV2 path;
        GetPathFast(topo, CV2{0, 2}, CV2{100, 2}, path);
        ExpectPath(path, row.expected);
        AV2plus plus;
        // Runs on the same profile as the plain form, so it also depends on that call having put
        // the end points back.
        GetPathFastPlus(topo, CV2{0, 2}, CV2{100, 2}, plus);
        ExpectPath(AV2copyFrom(plus), row.expected);
        // The ends share their x with the first and last profile points and therefore carry those
        // indices.
        EXPECT_EQ(plus.front().index, 0);
        EXPECT_EQ(plus.back().index, static_cast<int32_t>(row.profile.size()) - 1);
        // The two borrowed points have their own positions again.
        EXPECT_EQ(topo.front()->y, row.profile.front().y);
        EXPECT_EQ(topo.back()->y, row.profile.back().y);
    }
}

// A point between the ends belongs to the upper hull when no chord between two other
// points passes above it.
AV2 BruteForceHull(const AV2& pts)
{
    AV2 hull;
    for (std::size_t q = 0; q < pts.size(); ++q) {
        bool onHull = true;
        // For the first and the last point one of the two loops is empty, so the ends are on the
        // hull without a check.
        for (std::size_t a = 0; a < q && onHull; ++a)
            for (std::size_t b = q + 1; b < pts.size() && onHull; ++b) {
                // Height of the chord at the x of q by linear interpolation. It divides by the
                // distance in x, so a and b must not share an x.
                const double zChord =
                    pts[a].y + (pts[b].y - pts[a].y) * (pts[q].x - pts[a].x) / (pts[b].x - pts[a].x);
                // The strict comparison keeps points lying on a chord, which matches the collinear
                // example above.
                if (zChord > pts[q].y)
                    onHull = false;
            }
        if (onHull)
            hull.push_back(pts[q]);
    }
    return hull;
}

TEST(PathFuncTest, HullEqualsBruteForceOnRandomProfiles)
{
    // The fixed seed gives the same sequence of random numbers in each run, so a failing run
    // number can be repeated.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> height(0.0, 30.0);
    std::uniform_real_distribution<double> gap(0.5, 20.0);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        AV2 profile;
        // Starting at -5 puts the first profile point left of the path's begin at x = 0, so the
        // begin falls between points instead of on one.
        double x = -5.0;
        // Gives profiles of 3 to 42 points.
        const int n = 3 + run % 40;
        for (int k = 0; k < n; ++k) {
            profile.push_back(CV2{x, height(random)});
            x += gap(random);
        }
        const CV2 begin{0.0, profile.front().y + height(random) / 3};
        // The ends lie within the profile's x range, as the callers keep them.
        const CV2 end{profile.back().x - 0.25, height(random)};
        // The reference hull gets the begin, the profile points strictly between the ends, and the
        // end. Profile points outside that range must not influence the path.
        AV2 points{begin};
        for (const CV2& p : profile)
            if (p.x > begin.x && p.x < end.x)
                points.push_back(p);
        points.push_back(end);
        APtopo topo = Profile(profile);
        AV2 path;
        GetPathFast(topo, begin, end, path);
        ExpectPath(path, BruteForceHull(points));
        // The path routine borrows profile points for its ends, so the heights are compared
        // exactly to show that they were put back.
        for (std::size_t k = 0; k < profile.size(); ++k)
            EXPECT_EQ(topo[k]->y, profile[k].y);
    }
}

TEST(PathFuncTest, AttributedPath)
{
    APtopo topo = Profile({{0, 0}, {40, 9}, {60, 10}, {100, 0}});
    // Opens the bottom at one point, which must show up as closedBelow = false on the vertex with
    // index 2 and on no neighbour.
    topo[2]->ClosedBottom = false;
    AV2plus plus;
    GetPathFastPlus(topo, CV2{0, 2}, CV2{100, 2}, plus);
    // Slopes 0.175, 0.05, -0.2: every point is a vertex.
    ASSERT_EQ(plus.size(), 4U);
    EXPECT_EQ(plus[2].index, 2);
    EXPECT_FALSE(plus[2].closedBelow);
    EXPECT_TRUE(plus[1].closedBelow);
    EXPECT_FALSE(AllClosedBelow(plus));
    EXPECT_TRUE(AllClosedBelow(AV2plus{}));
    // Ends closer together than two profile points: two free vertices.
    GetPathFastPlus(topo, CV2{41, 12}, CV2{59, 12}, plus);
    ASSERT_EQ(plus.size(), 2U);
    EXPECT_EQ(plus[0].index, -1);
    EXPECT_EQ(plus[1].index, -1);
    EXPECT_TRUE(plus[0].closedBelow && plus[1].closedBelow);
}

TEST(PathFuncTest, RangeErrors)
{
    APtopo topo = Profile({{0, 0}, {50, 1}, {100, 0}});
    AV2 path;
    // The profile covers x = 0 to 100. A path wholly to its right, wholly to its left, or over an
    // empty profile raises the range error.
    EXPECT_THROW(GetPathFast(topo, CV2{101, 0}, CV2{200, 0}, path), ERangeError);
    EXPECT_THROW(GetPathFast(topo, CV2{-200, 0}, CV2{-1, 0}, path), ERangeError);
    APtopo empty;
    EXPECT_THROW(GetPathFast(empty, CV2{0, 0}, CV2{1, 0}, path), ERangeError);
    AV2plus plus;
    // The attributed form differs here: with an empty profile it returns the two ends instead of
    // throwing.
    GetPathFastPlus(empty, CV2{0, 0}, CV2{1, 0}, plus);
    EXPECT_EQ(plus.size(), 2U);
}

TEST(PathFuncTest, VerticalPiecesGiveNoNaN)
{
    // A wall face: two points at x = 50.
    APtopo topo = Profile({{0, 0}, {50, 0}, {50, 10}, {60, 10}, {60, 0}, {100, 0}});
    AV2 path;
    // Two points with equal x would give a slope with a zero divisor. The path must take the upper
    // point of each wall, with slopes 0.16, 0 and -0.2, and a NaN would fail the comparison.
    GetPathFast(topo, CV2{0, 2}, CV2{100, 2}, path);
    ExpectPath(path, {{0, 2}, {50, 10}, {60, 10}, {100, 2}});
}

TEST(PathFuncTest, LengthsAndInsertion)
{
    // Two pieces of length 5 each, from the 3-4-5 triangle.
    const AV2 p{{0, 0}, {3, 4}, {6, 8}};
    EXPECT_DOUBLE_EQ(GetPathLen(p), 10.0);
    EXPECT_DOUBLE_EQ(GetPathLen(AV2{{1, 1}}), 0.0);
    EXPECT_DOUBLE_EQ(GetPathLen(AV2plus{{0, 0, 1, true}, {0, 2, 2, true}}), 2.0);
    EXPECT_DOUBLE_EQ(GetPathLenFrom(1, 2, p), 5.0);
    // Indices outside the path are limited to its ends, so -4 to 9 measures the whole path.
    EXPECT_DOUBLE_EQ(GetPathLenFrom(-4, 9, p), 10.0);
    EXPECT_DOUBLE_EQ(GetPathLenFrom(2, 2, p), 0.0);

    struct Row {
        const char* name;
        int64_t i;
        std::size_t size;
        std::size_t at;
    };
    // Positions 0 to 3 are valid for three points, with 3 appending. Outside that range the path
    // comes back with its three points, and the 99 makes the loop skip the position check.
    const Row rows[] = {{"front", 0, 4, 0}, {"append", 3, 4, 3}, {"beyond", 4, 3, 99},
                        {"negative", -1, 3, 99}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AV2 r = InsertTo(p, CV2{9, 9}, row.i);
        ASSERT_EQ(r.size(), row.size);
        if (row.at < r.size()) {
            EXPECT_EQ(r[row.at].x, 9.0);
        }
    }
}

TEST(PathFuncTest, FurtherRoutines)
{
    // A single point counts as steep, and so does a vertical start. The limit lies between the
    // slopes 28 and 30.
    EXPECT_TRUE(PathBeginsSteep(AV2{{0, 0}}));
    EXPECT_FALSE(PathBeginsSteep(AV2{{0, 0}, {10, 1}}));
    EXPECT_TRUE(PathBeginsSteep(AV2{{0, 0}, {1, 30}}));
    EXPECT_FALSE(PathBeginsSteep(AV2{{0, 0}, {1, 28}}));
    EXPECT_TRUE(PathBeginsSteep(AV2{{0, 0}, {0, 1}}));

    // The points are merged in order of x. Those at 10 and 10.005 are close enough to become one,
    // with height 6, so four points give three.
    const AV2 c = CombinePaths(AV2{{0, 0}, {10, 5}}, AV2{{5, 1}, {10.005, 6}});
    ASSERT_EQ(c.size(), 3U);
    EXPECT_EQ(c[1].x, 5.0);
    EXPECT_EQ(c[2].y, 6.0);

    // 0..10 rising 1:1, then flat: per 5 m interval the length in it and the start height.
    const AV2 l = LengthsOn(AV2{{0, 0}, {10, 10}, {20, 10}}, 5.0);
    ASSERT_EQ(l.size(), 4U);
    EXPECT_NEAR(l[0].x, 5 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(l[1].y, 5.0, 1e-12);
    EXPECT_NEAR(l[3].x, 5.0, 1e-12);
    EXPECT_NEAR(l[3].y, 10.0, 1e-12);
    EXPECT_THROW(LengthsOn(l, 0.0), ERangeError);

    // The point (2, 1) lies below the line from (1, 5) to (3, 6), which is at 5.5 there, so all
    // three variants drop it. They also share the rule that fewer than two points is an error.
    const AV2 poly{{0, 0}, {1, 5}, {2, 1}, {3, 6}, {4, 0}};
    const AV2 expected{{0, 0}, {1, 5}, {3, 6}, {4, 0}};
    ExpectPath(CleanPath(poly), expected);
    ExpectPath(CleanPath1(poly), expected);
    ExpectPath(CleanPath2(poly), expected);
    EXPECT_THROW(CleanPath(AV2{{0, 0}}), ERangeError);
    EXPECT_THROW(CleanPath1(AV2{}), ERangeError);
    EXPECT_THROW(CleanPath2(AV2{{1, 1}}), ERangeError);
}

// Sets just the upper bound of each layer. The position in the list is the layer number that the
// crossings refer to, so the bounds are given in rising order.
Aair AirTable(std::initializer_list<float> bounds)
{
    Aair air;
    for (float b : bounds) {
        Rair layer;
        layer.ZMax = b;
        air.push_back(layer);
    }
    return air;
}

TEST(PathFuncTest, PointsOnTheProfile)
{
    APtopo topo = Profile({{0, 0}, {10, 1}, {20, 0}, {30, 2}});
    topo[2]->GndDefIndex = 3;
    Atopo points;
    // A straight path over all four points.
    PointsOn(AV2plus{{0, 2, -1, true}, {30, 5, -1, true}}, topo, 0, 3, points);
    ASSERT_EQ(points.size(), 4U);
    EXPECT_DOUBLE_EQ(points[1].X, 10);
    EXPECT_DOUBLE_EQ(points[1].Z, 3);
    EXPECT_DOUBLE_EQ(points[1].Hgnd, 2);
    EXPECT_DOUBLE_EQ(points[2].Zgnd, 0);
    EXPECT_EQ(points[2].GndDefIndex, 3);
    EXPECT_DOUBLE_EQ(points[3].Z, 5);
    // A vertex at a profile point switches the segment there.
    PointsOn(AV2plus{{0, 2, -1, true}, {10, 4, 1, true}, {30, 4, -1, true}}, topo, 0, 3, points);
    ASSERT_EQ(points.size(), 4U);
    EXPECT_DOUBLE_EQ(points[1].Z, 4);
    EXPECT_DOUBLE_EQ(points[2].Z, 4);
    // A path that ends before the last profile point: its end closes the list.
    PointsOn(AV2plus{{0, 2, -1, true}, {15, 5, -1, true}}, topo, 0, 3, points);
    ASSERT_EQ(points.size(), 3U);
    EXPECT_DOUBLE_EQ(points[2].X, 15);
    EXPECT_DOUBLE_EQ(points[2].Z, 5);
    EXPECT_DOUBLE_EQ(points[2].Hgnd, 5);
    EXPECT_EQ(points[2].GndDefIndex, 3);
    // Source and receiver on one profile point, a short first segment.
    PointsOn(AV2plus{{0, 2, -1, true}, {0.5, 2.5, -1, true}}, topo, 1, 1, points);
    ASSERT_EQ(points.size(), 1U);
    EXPECT_DOUBLE_EQ(points[0].X, 10);
    EXPECT_DOUBLE_EQ(points[0].Hgnd, 1);
    PointsOn(AV2plus{{0, 2, -1, true}}, topo, 0, 3, points);
    EXPECT_TRUE(points.empty());
    // The indices are checked even for an empty path: 4 is past the last of four points, and in
    // the next line the first index lies behind the last.
    EXPECT_THROW(PointsOn(AV2plus{}, topo, 0, 4, points), ERangeError);
    EXPECT_THROW(PointsOn(AV2plus{}, topo, 2, 1, points), ERangeError);
}

TEST(PathFuncTest, LayerCrossings)
{
    // Layer 0 reaches up to 1 m above ground, layer 1 to 3 m, layer 2 to 6 m and layer 3 to 12 m.
    const Aair air = AirTable({1, 3, 6, 12});
    struct Row {
        const char* name;
        double h0, h1;
        std::vector<int32_t> layers;
        std::vector<double> crossX;
    };
    // Rising from 2 to 8 over 10 m, the bound 3 is met at 10 * (3 - 2) / 6 = 10/6 and the bound 6
    // at 40/6. A crossing gets the layer below the bound in both directions, so the rising list
    // repeats layer 1 at its start and the falling list at its end.
    const Row rows[] = {
        {"rising from layer 1 to 3", 2, 8, {1, 1, 2, 3}, {10.0 / 6, 40.0 / 6}},
        {"falling from layer 3 to 1", 8, 2, {3, 2, 1, 1}, {20.0 / 6, 50.0 / 6}},
        {"one layer", 4, 5, {2, 2}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Flat ground at 100 m: Hgnd runs linearly from h0 at x 0 to h1 at x 10.
        const Atopo points{{0, 100 + row.h0, row.h0, 100, 1, 0}, {10, 100 + row.h1, row.h1, 100, 2, 0}};
        Atopo result;
        PointsIn(air, points, result);
        ASSERT_EQ(result.size(), row.layers.size());
        for (std::size_t k = 0; k < result.size(); ++k)
            EXPECT_EQ(result[k].Layer, row.layers[k]) << k;
        for (std::size_t c = 0; c < row.crossX.size(); ++c) {
            // Result 0 is the start point, so crossing c stands at c + 1.
            const Rtopo& x = result[c + 1];
            EXPECT_NEAR(x.X, row.crossX[c], 1e-9);
            EXPECT_NEAR(x.Hgnd, air[x.Layer].ZMax, 1e-9);
            EXPECT_DOUBLE_EQ(x.Z, 100 + x.Hgnd);
            // A crossing takes the ground index from the start of its piece, 1, not from the end
            // point, which has 2.
            EXPECT_EQ(x.GndDefIndex, 1);
        }
    }
    // A vertical piece: every crossing at its x.
    Atopo result;
    // With no extent in x the crossings are placed by height, here at the bounds 3 and 6.
    PointsIn(air, Atopo{{5, 102, 2, 100, 0, 0}, {5, 108, 8, 100, 0, 0}}, result);
    ASSERT_EQ(result.size(), 4U);
    EXPECT_EQ(result[1].X, 5.0);
    EXPECT_EQ(result[2].Hgnd, 6.0);
    EXPECT_THROW(PointsIn(Aair{}, result, result), ERangeError);

    // Each point gives one piece reaching to the next point, with its own layer and ground index.
    // The first is 5 long, from 3 across and 4 up, and the last has no successor and so gets
    // length 0.
    const AHeightsGnd pieces = HeightsGndFrom(Atopo{{0, 3, 3, 0, 1, 1}, {3, 7, 7, 0, 2, 2}});
    ASSERT_EQ(pieces.size(), 2U);
    EXPECT_DOUBLE_EQ(pieces[0].Len, 5.0);
    EXPECT_EQ(pieces[0].Layer, 1);
    EXPECT_DOUBLE_EQ(pieces[1].Len, 0.0);
    EXPECT_EQ(pieces[1].GndDefIndex, 2);
}

} // namespace
