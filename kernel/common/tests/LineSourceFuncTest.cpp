// Point sources from source records: kinds by structure references, points at a fixed and at
// a distance-dependent spacing (checked against walks recomputed here), off-map marks and
// terrain or bridge-deck heights over a small flat terrain model.

#include "kernel/common/LineSourceFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/DhmMap.h"
#include "terrain/KoordCheck.h"

namespace {

namespace lsf = LineSourceFunc;

// Terrain 200 m x 200 m at a constant 450 m; the checker's inner area keeps 10 m off the
// edges.
class LineSourceFuncTest : public ::testing::Test {
protected:
    // The map lies at large national coordinates, while the source lines in these tests use metres
    // from its south-west corner: x = 50 is 600050 on the map. The margin of 10 m leaves 10 to 190
    // m as inner area.
    void SetUp() override
    {
        mTerrain.SwitchLoggerOff();
        mTerrain.CreateMap(600000.0, 200200.0, 600200.0, 200000.0, 450.0, 25.0);
        mCheck.SetArea(200.0, 200.0, false, 600000.0, 200000.0, 10);
    }

    // Sets the four structure references to the same value: -1 is a line without track data, 0 an
    // open track. Ground index 2 and the shift of 0.4 must reappear in the points as ground index
    // and ground lift.
    static RSourceInput Line(const AV5& points, int32_t ids = -1)
    {
        RSourceInput s;
        s.Name = "Strecke 7";
        s.Polypoints = points;
        s.BridgeID = s.GalleryID = s.CutID = s.TunnelID = ids;
        s.SrcGroundIndex = 2;
        s.VertShift = 0.4;
        return s;
    }
    // A straight line east from (50, 100) of the given length at 1 m height.
    static RSourceInput East(double length, int32_t ids = -1)
    {
        // The line begins at x = 50, so expected positions are 50 plus the distance along it.
        return Line({CV5{50, 100, 1, 0, 0}, CV5{50 + length, 100, 1, 0, 0}}, ids);
    }

    test_support::ScratchLog mLog{"line-source-func"};
    CDhmMap mTerrain;
    CKoordCheck mCheck;
};

TEST_F(LineSourceFuncTest, SourceTypeByReferences)
{
    struct Row {
        const char* name;
        int32_t bridge, gallery, cut, tunnel;
        int32_t expected; // -1185 / -1186: range error of that row
    };
    // One positive reference decides the kind, whether the others are 0 or -1. Without a positive
    // one the four must agree: all negative is a plain line, all 0 an open track. Two positive
    // ones, or zeros mixed with negatives, are errors.
    const Row rows[] = {
        {"no track data", -1, -1, -1, -1, 0},
        {"open track", 0, 0, 0, 0, 1},
        {"bridge", 4, 0, 0, 0, 2},
        {"bridge, others without data", 4, -1, -1, -1, 2},
        {"cut", 0, 0, 3, 0, 3},
        {"tunnel", 0, 0, 0, 9, 4},
        {"gallery", 0, 2, 0, 0, 5},
        {"bridge and cut", 7, 0, 3, 0, -1185},
        {"mixed zero and negative", 0, -1, 0, 0, -1186},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RSourceInput s = East(10);
        s.BridgeID = row.bridge;
        s.GalleryID = row.gallery;
        s.CutID = row.cut;
        s.TunnelID = row.tunnel;
        if (row.expected >= 0) {
            EXPECT_EQ(lsf::SourceTypeOf(s), row.expected);
            continue;
        }
        try {
            lsf::SourceTypeOf(s);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            // The negative numbers in the table are marks of this test that select the expected
            // message; the function throws and does not return them.
            const Alangu& msg = row.expected == -1185 ? msg1185 : msg1186;
            EXPECT_EQ(std::string(e.what()), msg.Text() + "Strecke 7");
        }
    }
}

TEST_F(LineSourceFuncTest, FixedSpacingAlongTheLine)
{
    struct Row {
        const char* name;
        double length;
        bool keepTail, centred;
        std::vector<double> at, weights;
        int32_t warnings;
    };
    // At 10 m spacing a 27 m line has a remainder of 7 m: its point weighs 7 when the tail is
    // kept, else the full 10. A remainder of 4 m loses its point, unless it is the line's first,
    // which stays with a warning. Centred points sit 5 m into their piece, so a 4 m line ends
    // before the first one and has none, without a warning.
    const Row rows[] = {
        {"27 m, keep tail", 27, true, false, {0, 10, 20}, {10, 10, 7}, 0},
        {"27 m, tail not kept", 27, false, false, {0, 10, 20}, {10, 10, 10}, 0},
        {"24 m loses its last point", 24, false, false, {0, 10}, {10, 10}, 0},
        {"4 m: one point, warned", 4, false, false, {0}, {10}, 1},
        {"6 m: one point", 6, false, false, {0}, {10}, 0},
        {"27 m centred", 27, false, true, {5, 15, 25}, {10, 10, 10}, 0},
        {"4 m centred: no point", 4, false, true, {}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The counter is global, and the row's expected number counts from zero.
        gClearWarnCounts();
        APointSources points;
        lsf::DiscretiseLine(East(row.length), 3, row.keepTail, 10.0, 1e6, row.centred, points);
        // The vector is declared anew per row; the size is asserted first because the loop indexes
        // the expected lists with it.
        ASSERT_EQ(points.size(), row.at.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].Position.x, 50 + row.at[i], 1e-9);
            EXPECT_NEAR(points[i].Position.y, 100, 1e-9);
            EXPECT_NEAR(points[i].Position.z, 1, 1e-9);
            EXPECT_NEAR(points[i].WeightLength, row.weights[i], 1e-9);
            EXPECT_NEAR(points[i].Direction.x, 1, 1e-12);
            EXPECT_EQ(points[i].Direction.y, 0);
            // Discretising does not look at the terrain; the height keeps its "not set" mark until
            // SplitLineSource fills it.
            EXPECT_EQ(points[i].TerrainHeight, lsf::cHeightNotSet);
            // One result slot per weather case, the 3 passed in the call above.
            EXPECT_EQ(points[i].ResultsMeteo.size(), 3u);
            EXPECT_EQ(points[i].SrcGroundIndex, 2);
            EXPECT_EQ(points[i].GroundLift, 0.4);
        }
        EXPECT_EQ(gWarnCountRemaining.load(), row.warnings);
    }
    // The warning of the 4 m line names the source, its length and the spacing.
    EXPECT_NE(mLog.LogText().find(Format(msg1188, {"Strecke 7", 4.0, 10.0})), std::string::npos);
}

TEST_F(LineSourceFuncTest, FixedSpacingAroundABendAndUpToTheMaximumDistance)
{
    // 15 m east, then 12 m north, rising 6 m on the second leg (its length in space is
    // sqrt(144 + 36)).
    const double leg2 = std::sqrt(180.0);
    const RSourceInput s = Line({CV5{50, 50, 0, 0, 0}, CV5{65, 50, 0, 0, 0}, CV5{65, 62, 6, 0, 0}});
    APointSources points;
    lsf::DiscretiseLine(s, 1, true, 10.0, 1e6, false, points);
    // Points at 0, 10 and 20 m. The spacing runs on through the bend and does not restart at the
    // vertex, so the third lies 20 - 15 = 5 m into the second leg.
    ASSERT_EQ(points.size(), 3u);
    // The point 5 m along the second leg.
    EXPECT_NEAR(points[2].Position.x, 65, 1e-9);
    // Height and plan position are interpolated with the same share 5 / 13.42, giving y = 54.47
    // and z = 2.24.
    EXPECT_NEAR(points[2].Position.y, 50 + 12 * 5 / leg2, 1e-9);
    EXPECT_NEAR(points[2].Position.z, 6 * 5 / leg2, 1e-9);
    EXPECT_NEAR(points[2].Direction.x, 0, 1e-12);
    // The direction is a unit vector in plan: 1 to the north in spite of the slope.
    EXPECT_NEAR(points[2].Direction.y, 1, 1e-12);
    // With the tail kept, the last point stands for the remaining 8.42 m.
    EXPECT_NEAR(points[2].WeightLength, 15 + leg2 - 20, 1e-9);
    // A maximum distance of 12 m along the line drops the point at 20 m, and the call replaces the
    // three points from before.
    lsf::DiscretiseLine(s, 1, true, 10.0, 12.0, false, points);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(LineSourceFuncTest, SingleVertexAndEmptyLine)
{
    RSourceInput s = Line({CV5{70, 80, 1.5, 7, 8}});
    // A single vertex has no length to walk, so both methods must give the same point with weight
    // 1, no direction and the vertex's fourth and fifth coordinates, whatever the spacing.
    // Centring does not remove it.
    for (const bool byDistance : {false, true}) {
        SCOPED_TRACE(byDistance);
        APointSources points;
        if (byDistance)
            lsf::DiscretiseLineByDistance(s, CV2{0, 0}, 2, points, 0.1, 1, 50);
        else
            lsf::DiscretiseLine(s, 2, false, 37.0, 1e6, true, points);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].WeightLength, 1.0);
        EXPECT_EQ(points[0].Position.w, 7);
        EXPECT_EQ(points[0].Position.v, 8);
        EXPECT_EQ(points[0].Direction.x, 0);
        EXPECT_EQ(points[0].GroundLift, 0.4);
        EXPECT_EQ(points[0].ResultsMeteo.size(), 2u);
    }
    // The default source-ground type gives a single point no ground lift.
    s.SrcGroundIndex = 0;
    APointSources points;
    lsf::DiscretiseLine(s, 1, false, 10.0, 1e6, false, points);
    EXPECT_EQ(points[0].GroundLift, 0.0);
    // The vector still holds the point from the call before, so this also checks that an empty
    // line clears it.
    lsf::DiscretiseLine(Line({}), 1, false, 10.0, 1e6, false, points);
    EXPECT_TRUE(points.empty());
}

TEST_F(LineSourceFuncTest, SpacingsThatNeverAdvanceRaise)
{
    APointSources points;
    // Zero would stay in place and a negative spacing would walk backwards. 1e-9 does advance, but
    // would need 27 billion points for this line, so it is refused as well.
    EXPECT_THROW(lsf::DiscretiseLine(East(27), 1, false, 0.0, 1e6, false, points), ERangeError);
    EXPECT_THROW(lsf::DiscretiseLine(East(27), 1, false, -2.0, 1e6, false, points), ERangeError);
    EXPECT_THROW(lsf::DiscretiseLine(East(27), 1, false, 1e-9, 1e6, false, points), ERangeError);
    // For the distance-dependent walk the lower limit must be above 0, since near the receiver it
    // alone moves the walk on, and it may not exceed the upper limit.
    EXPECT_THROW(lsf::DiscretiseLineByDistance(East(27), CV2{}, 1, points, 0.1, 0.0, 50), ERangeError);
    EXPECT_THROW(lsf::DiscretiseLineByDistance(East(27), CV2{}, 1, points, 0.1, 5.0, 4.0), ERangeError);
}

TEST_F(LineSourceFuncTest, SpacingGrowsWithTheDistanceToTheReceiver)
{
    // A 600 m line along x through the receiver's foot point, the receiver 200 m beyond its
    // start at the same y.
    const RSourceInput s = Line({CV5{-300, 0, 0, 0, 0}, CV5{300, 0, 0, 0, 0}});
    const CV2 receiver{-100, 0};
    APointSources points;
    // Factor 0.1 of the distance, between 1 and 50 m. The first point is 200 m from the receiver,
    // so its step is 20 m.
    lsf::DiscretiseLineByDistance(s, receiver, 1, points, 0.1, 1.0, 50.0);
    // The walk recomputed: each step a tenth of the distance, within 1 .. 50 m.
    std::vector<double> xs;
    // The step is taken from the distance at the current point, not at the middle or end of the
    // step. The small allowance keeps a point that falls on the line's end in spite of rounding.
    for (double x = -300; x <= 300 + 1e-9;) {
        xs.push_back(x);
        x += std::clamp(0.1 * std::fabs(x - receiver.x), 1.0, 50.0);
    }
    ASSERT_EQ(points.size(), xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i].Position.x, xs[i], 1e-6);
        // The last point is left out here, because its weight is what remains of the line and not
        // its step; it is checked after the loop.
        if (i + 1 < xs.size()) {
            EXPECT_NEAR(points[i].WeightLength,
                        std::clamp(0.1 * std::fabs(xs[i] - receiver.x), 1.0, 50.0), 1e-6);
        }
    }
    EXPECT_NEAR(points.front().WeightLength, 20.0, 1e-9); // 200 m away
    EXPECT_NEAR(points.back().WeightLength, 300 - xs.back(), 1e-6);
    // Close to the receiver the step is the lower limit.
    bool nearOne = false;
    // Within 10 m of the receiver a tenth of the distance is below 1 m, so the weight must be the
    // limit of 1.
    for (const RPointSource& p : points)
        if (std::fabs(p.Position.x - receiver.x) < 5 && std::fabs(p.WeightLength - 1.0) < 1e-9)
            nearOne = true;
    EXPECT_TRUE(nearOne);
    // Far from the receiver the step is the upper limit.
    lsf::DiscretiseLineByDistance(s, CV2{0, 5000}, 1, points, 0.1, 1.0, 50.0);
    // At 5000 m or more a tenth is at least 500 m, cut to 50. 600 / 50 = 12 steps make 13 points,
    // both ends included.
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points[3].WeightLength, 50.0);
}

TEST_F(LineSourceFuncTest, SplitBySourceKind)
{
    struct Row {
        const char* name;
        int32_t ids;
        double height;
        double expectedZ; // NaN: no points
    };
    // A given height replaces the line's z for tracks but not for a plain line. A negative height
    // means "not given" and leads to 0.65 m, while 0 is a real height and is used.
    const Row rows[] = {
        {"plain line keeps its z", -1, 3.0, 1.0},
        {"track at a given height", 0, 2.0, 2.0},
        {"track, no height given", 0, -1.0, 0.65},
        {"track, height 0", 0, 0.0, 0.0},
        {"tunnel has no points", 0, 2.0, std::nan("")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RSourceInput s = East(27, row.ids);
        if (std::isnan(row.expectedZ))
            s.TunnelID = 5;
        // Starts with four old points, so that the tunnel row shows the vector being emptied and
        // not merely left alone.
        APointSources points(4);
        lsf::SplitLineSource(s, false, mTerrain, points, row.height, mCheck, 10.0);
        if (std::isnan(row.expectedZ)) {
            EXPECT_TRUE(points.empty());
            continue;
        }
        ASSERT_EQ(points.size(), 3u);
        for (const RPointSource& p : points) {
            EXPECT_EQ(p.Position.z, row.expectedZ);
            EXPECT_FALSE(p.OffMap);
            // A wider tolerance than for positions computed in double; the terrain is the constant
            // 450 m.
            EXPECT_NEAR(p.TerrainHeight, 450.0, 1e-4);
            EXPECT_EQ(p.ResultsMeteo.size(), 1u);
        }
    }
}

TEST_F(LineSourceFuncTest, OffMapPointsAndBridgeDecks)
{
    // From inside the checker's area to beyond its eastern margin (190 m).
    RSourceInput s = Line({CV5{160, 100, 1, 0, 0}, CV5{200, 100, 1, 0, 0}});
    s.BridgeID = 3;
    s.GalleryID = s.CutID = s.TunnelID = 0;
    // The deck covers x 150 .. 175, rising from 455 to 460 m.
    s.BridgePoly = {CV5{150, 100, 455, 0, 0}, CV5{175, 100, 460, 0, 0}};
    // This counter is compared with its value before the call, as earlier work may already have
    // raised it.
    const int32_t before = gWarnCountFiles.load();
    APointSources points;
    lsf::SplitLineSource(s, false, mTerrain, points, -1.0, mCheck, 10.0);
    ASSERT_EQ(points.size(), 4u); // 160, 170, 180, 190 (the 200 m end is 10 m after 190)
    // Interpolated along the deck: 160 m is 10 of 25 m into it, so 455 + 5 * 10 / 25 = 457; 170 m
    // gives 459.
    EXPECT_NEAR(points[0].TerrainHeight, 457.0, 1e-9);
    EXPECT_NEAR(points[1].TerrainHeight, 459.0, 1e-9);
    // Beyond the deck: the terrain, with a warning per point.
    EXPECT_NEAR(points[2].TerrainHeight, 450.0, 1e-4);
    EXPECT_EQ(gWarnCountFiles.load(), before + 2); // 180 and 190 m
    EXPECT_NE(mLog.LogText().find(Format(msg1187, {"Strecke 7"})), std::string::npos);
    // 190 m is on the margin and inside; push one beyond it.
    EXPECT_FALSE(points[3].OffMap);
    // The line is now 70 m long with points from 160 to 220 m; indices 4 to 6 are at 200, 210 and
    // 220 m, beyond the 190 m margin.
    s.Polypoints.back().x = 230;
    lsf::SplitLineSource(s, false, mTerrain, points, -1.0, mCheck, 10.0);
    ASSERT_EQ(points.size(), 7u);
    for (std::size_t i = 4; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(points[i].OffMap);
        EXPECT_EQ(points[i].TerrainHeight, lsf::cHeightOffMap);
        // For a bridge the off-map mark is also put into the fifth coordinate; z still gets the
        // usual height above ground.
        EXPECT_EQ(points[i].Position.v, lsf::cHeightOffMap);
        EXPECT_EQ(points[i].Position.z, 0.65);
    }
    // Without a bridge an off-map point keeps its fifth coordinate.
    s.BridgeID = 0;
    lsf::SplitLineSource(s, false, mTerrain, points, -1.0, mCheck, 10.0);
    EXPECT_EQ(points[6].TerrainHeight, lsf::cHeightOffMap);
    EXPECT_EQ(points[6].Position.v, 0.0);
}

TEST_F(LineSourceFuncTest, SplitAllSourcesInRecordOrder)
{
    // A plain line, an open track and a single vertex, to show that the kinds are told apart per
    // record and the result lists follow the record order.
    const ASourceInput sources = {East(27), East(4, 0), Line({CV5{60, 60, 2, 0, 0}})};
    std::vector<APointSources> points;
    lsf::SplitLineSources(sources, true, mTerrain, points, 1.5, mCheck, 10.0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].size(), 3u);
    EXPECT_EQ(points[1].size(), 1u);
    // The tail is kept in this call, so the 4 m track's point weighs its true length and not the
    // spacing of 10.
    EXPECT_EQ(points[1][0].WeightLength, 4.0);
    EXPECT_EQ(points[1][0].Position.z, 1.5);
    ASSERT_EQ(points[2].size(), 1u);
    EXPECT_EQ(points[2][0].Position.x, 60.0);
    // The single vertex has no track data, so the given height of 1.5 m does not replace its z.
    EXPECT_EQ(points[2][0].Position.z, 2.0);
}

} // namespace
