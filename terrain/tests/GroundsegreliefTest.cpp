// Tests of the profile points and lists: constructors, the bisections against the linear
// searches, merges against an independent merge, replacement and removal with their ground
// hand-over, the guards of reversed or empty stretches, thinning, height searches and the
// log lines. Warnings are read back from a scratch run log.
#include "terrain/Groundsegrelief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/Points.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::LogKind;
using test_support::ScratchLog;

// The ground index comes before sigma here but after it in the constructor. Both are numbers, so
// swapping them would still compile. The two false arguments leave InOuterArea and IsBallastBed
// off.
PPtopo Pt(double x, double y, uint8_t gnd = 0, double sigma = 0)
{
    return std::make_shared<CPtopo>(x, y, sigma, false, gnd, false);
}

// Points are stored in the order given, without sorting, so that a test can also build a reversed
// stretch. They start with ground index 0 and sigma 0.
APtopo List(std::initializer_list<std::pair<double, double>> xy)
{
    APtopo list;
    for (const auto& [x, y] : xy)
        list.push_back(Pt(x, y));
    return list;
}

// Copies the x values out so that a whole list can be compared in one expectation. The comparison
// is exact, which suits points that were placed at given coordinates rather than calculated.
std::vector<double> ReliefXs(const APtopo& list)
{
    std::vector<double> xs;
    for (const PPtopo& p : list)
        xs.push_back(p->x);
    return xs;
}

// A log kept as a run keeps it, so that warnings reach the file.
class GroundsegreliefLogTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so log text from one test does not
    // reach the next. The tests here expect the warning count to be 0 when they start.
    ScratchLog mLog{"groundsegrelief", LogKind::WorkingFile};
};

TEST(CPtopoTest, ConstructorsSetTheTerrainAndClosedBottomFlags)
{
    const CPtopo terrain(1, 2, 200, true, 3, true);
    EXPECT_TRUE(terrain.IsTerrainPoint);
    EXPECT_TRUE(terrain.ClosedBottom);
    EXPECT_TRUE(terrain.InOuterArea);
    EXPECT_TRUE(terrain.IsBallastBed);
    EXPECT_FALSE(terrain.IsNearSource);
    EXPECT_EQ(terrain.GndDefIndex, 3);

    // With all six arrays empty there is no building or wall cut, so the point counts as terrain
    // and is closed, although both flags are passed as false.
    const CPtopo noCut(1, 2, 200, false, 3, false, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(noCut.IsTerrainPoint);
    EXPECT_TRUE(noCut.ClosedBottom) << "a terrain point is always closed";
    EXPECT_FALSE(noCut.InOuterArea);

    // One wall entry is enough to make the point a cut instead of terrain, and then the false flag
    // for the bottom stands.
    const CPtopo wallCut(1, 2, 200, false, 3, false, {}, {}, {7}, {2}, {}, {5.5});
    EXPECT_FALSE(wallCut.IsTerrainPoint);
    EXPECT_FALSE(wallCut.ClosedBottom);

    CPtopo copy(wallCut);
    // Writing through the copy is what tells owned arrays from shared ones. With shared storage
    // the 9 would also appear in wallCut.
    copy.WallIndex[0] = 9;
    EXPECT_EQ(wallCut.WallIndex[0], 7) << "the copy owns its arrays";
}

TEST(CPtopoTest, EdgeIndicesAreRangeChecked)
{
    // Edges are stored as 16-bit signed numbers. Both limits pass, and one step beyond either
    // throws. A plain conversion would turn 32768 into -32768 without notice.
    EXPECT_EQ(CheckedEdge(32767, "t"), 32767);
    EXPECT_EQ(CheckedEdge(-32768, "t"), -32768);
    EXPECT_THROW(CheckedEdge(32768, "t"), ERangeError);
    EXPECT_THROW(CheckedEdge(-32769, "t"), ERangeError);
}

TEST(ProfileSearch, BisectionsEqualTheLinearSearchesWithRepeatedX)
{
    // The fixed seed repeats the same lists on each run with a given standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> step(0, 2);
    for (int round = 0; round < 300; ++round) {
        APtopo list;
        double x = -3;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            x += step(random); // 0 repeats the previous x
            list.push_back(Pt(x, 0));
        }
        // List coordinates are whole numbers, so half steps ask both at a point and between two
        // points. The range starts before the first x and ends 2 past the last, which covers hits
        // at index 0 and searches that find nothing.
        for (double q = -5; q <= x + 2; q += 0.5) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", x = " << q);
            // The definition, written out: the first index with x_i > q (>= q), the length
            // when there is none, -1 for an empty list.
            int32_t first1 = n == 0 ? -1 : n;
            int32_t first2 = n == 0 ? -1 : n;
            // Walking backwards lets the lowest matching index be written last. For x values 0, 1,
            // 1, 2 and q = 1 this gives first1 = 3 and first2 = 1.
            for (int i = n - 1; i >= 0; --i) {
                if (list[i]->x > q)
                    first1 = i;
                if (list[i]->x >= q)
                    first2 = i;
            }
            ASSERT_EQ(FindX1(list, q), first1);
            ASSERT_EQ(FastFindX1(list, q), first1);
            ASSERT_EQ(FindX2(list, q), first2);
            ASSERT_EQ(FastFindX2(list, q), first2);
        }
    }
}

TEST(ProfileMerge, FastInsertToEqualsAnIndependentMergeWithTheTieRule)
{
    std::mt19937 random(22);
    // Length 0 is included, so an empty list, an empty src and both empty can occur among the
    // rounds.
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> step(0, 2);
    for (int round = 0; round < 500; ++round) {
        APtopo list;
        APtopo src;
        double x = 0;
        for (int i = length(random); i > 0; --i)
            list.push_back(Pt(x += step(random), 1)); // y = 1 marks a list point
        x = 0;
        for (int i = length(random); i > 0; --i)
            src.push_back(Pt(x += step(random), 2));
        // Expected: src points after list points of equal x, except list points at src's
        // last x, which stay behind all of src.
        APtopo expected;
        if (src.empty()) {
            expected = list;
        } else {
            // List points at or beyond src's last x go to the tail. Example: list 1, 3, 3 and src
            // 2, 3 split into front 1 and tail 3, 3. The result is 1, 2, src's 3, then the two
            // list points at 3.
            const double lastSrc = src.back()->x;
            APtopo front;
            APtopo tail;
            for (const PPtopo& p : list)
                (p->x < lastSrc ? front : tail).push_back(p);
            std::size_t i = 0;
            std::size_t j = 0;
            while (i < front.size() || j < src.size()) {
                // The test for an exhausted src must come first, because src[j] would otherwise be
                // read past its end. The <= puts a list point before a src point of equal x.
                if (j == src.size() || (i < front.size() && front[i]->x <= src[j]->x))
                    expected.push_back(front[i++]);
                else
                    expected.push_back(src[j++]);
            }
            expected.insert(expected.end(), tail.begin(), tail.end());
        }
        // This copies the pointers, not the points. The comparison below is therefore one of
        // identity and also notices two points of equal x in the wrong order.
        APtopo merged = list;
        FastInsertTo(merged, src);
        ASSERT_EQ(merged, expected) << "round " << round;
    }
}

TEST(ProfileMerge, MergePutsPointsOfTheFirstListFirstOnEqualX)
{
    const APtopo a = List({{0, 1}, {2, 1}, {4, 1}});
    const APtopo b = List({{2, 2}, {3, 2}});
    const APtopo merged = Merge(a, b);
    ASSERT_EQ(merged.size(), 5u);
    // a[1] and b[0] both lie at x = 2, so the coordinates could not show which came first. The
    // pointers do.
    EXPECT_EQ(merged[1], a[1]);
    EXPECT_EQ(merged[2], b[0]);
    EXPECT_EQ(merged[3], b[1]);
}

TEST(ProfileMerge, InsertionsIntoAnEmptyListInsertAtTheStart)
{
    // The searches return -1 for an empty list, as checked at the end of this test. An insertion
    // that used this value directly as its position would be out of range, so the empty case has
    // to insert at 0.
    APtopo list;
    FastInsertTo(list, Pt(3, 0));
    ASSERT_EQ(list.size(), 1u);
    APtopo second;
    InsertTo(second, Pt(3, 0));
    EXPECT_EQ(second.size(), 1u);
    APtopo third;
    EXPECT_TRUE(FastInsertToWithCheck(third, Pt(3, 0)));
    APtopo fourth;
    FastInsertTo(fourth, List({{1, 0}, {2, 0}}));
    EXPECT_EQ(ReliefXs(fourth), (std::vector<double>{1, 2}));
    EXPECT_EQ(FastFindX1(APtopo{}, 0), -1);
    EXPECT_EQ(FastFindX2(APtopo{}, 0), -1);
}

TEST(ProfileMerge, FastInsertToWithCheckRefusesAnEqualX)
{
    APtopo list = List({{0, 0}, {5, 0}, {10, 0}});
    // The refusal depends on x alone: the new point has y = 3, the existing one y = 0. The return
    // value tells the caller that the list is unchanged.
    EXPECT_FALSE(FastInsertToWithCheck(list, Pt(5, 3)));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(FastInsertToWithCheck(list, Pt(7, 3)));
    // No point lies beyond 12, so the insert position is the list length and the point is
    // appended.
    EXPECT_TRUE(FastInsertToWithCheck(list, Pt(12, 3)));
    EXPECT_EQ(ReliefXs(list), (std::vector<double>{0, 5, 7, 10, 12}));
}

TEST_F(GroundsegreliefLogTest, EmptyAndShortListsGiveTheirWarnedHeights)
{
    const APtopo empty;
    EXPECT_EQ(GetHeight(empty, 3), 0.0);
    EXPECT_TRUE(AllClosedBottom(empty));
    // The count shows that GetHeight warned and that AllClosedBottom accepts an empty list without
    // a warning.
    EXPECT_EQ(gWarnCountRemaining, 1);
    EXPECT_NE(mLog.LogText().find(msg1144.Text()), std::string::npos);

    const APtopo one = List({{2, 7}});
    EXPECT_EQ(GetHeight(one, 3), 7.0);
    EXPECT_EQ(GetHeightAt0(one), 7.0);
    EXPECT_EQ(GetHeightAt0(empty), 0.0);
    // Counts add up within a test: one from the first GetHeight and one from each of the three
    // calls above, including those where a single point supplies the height.
    EXPECT_EQ(gWarnCountRemaining, 4);
}

TEST_F(GroundsegreliefLogTest, GetHeightInterpolatesAndWarnsOutside)
{
    const APtopo list = List({{0, 10}, {10, 20}, {20, 0}});
    struct Row {
        const char* name;
        double x;
        double height;
        int warnings;
    };
    // Inside, the height follows the segment: at 5 it is 10 + 5/10 * 10 = 15, at 15 it is 20 -
    // 5/10 * 20 = 10. The last point already counts as outside because no segment starts there, so
    // x = 20 warns although its height is exact.
    const Row rows[] = {
        {"inside", 5, 15, 0},
        {"at an inner point", 10, 20, 0},
        {"second segment", 15, 10, 0},
        {"before the first point", -1, 10, 1},
        {"at the last point", 20, 0, 1},
        {"beyond the last point", 25, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without the reset, warnings of earlier rows would add to the count expected for this
        // one.
        gClearWarnCounts();
        EXPECT_DOUBLE_EQ(GetHeight(list, row.x), row.height);
        EXPECT_EQ(gWarnCountRemaining, row.warnings);
    }
    EXPECT_NE(mLog.LogText().find(msg1146.Text()), std::string::npos);
}

TEST_F(GroundsegreliefLogTest, GetHeightAt0)
{
    struct Row {
        const char* name;
        APtopo list;
        double height;
        int warnings;
    };
    // When 0 lies outside the list, the height of the nearer end is used with one warning: 3 from
    // the first point, 6 from the last. A point exactly at 0 supplies its own height without a
    // warning.
    const Row rows[] = {
        {"point at 0", List({{-5, 1}, {0, 4}, {5, 9}}), 4, 0},
        {"interpolated", List({{-5, 0}, {5, 10}}), 5, 0},
        {"starts after 0", List({{2, 3}, {5, 10}}), 3, 1},
        {"ends before 0", List({{-5, 3}, {-2, 6}}), 6, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gClearWarnCounts();
        EXPECT_DOUBLE_EQ(GetHeightAt0(row.list), row.height);
        EXPECT_EQ(gWarnCountRemaining, row.warnings);
    }
}

TEST(ProfileSearch, GetVtopoHeightNdxRefusesPointsOutsideTheList)
{
    const APtopo list = List({{0, 10}, {10, 20}, {20, 0}});
    double y = 0;
    int32_t idx = 0;
    // x = 12 lies in the segment from 10 to 20, so idx is the segment's start, 1, and y = 20 -
    // 2/10 * 20 = 16.
    GetVtopoHeightNdx(list, 12, y, idx);
    EXPECT_EQ(idx, 1);
    EXPECT_DOUBLE_EQ(y, 16);
    GetVtopoHeightNdx(list, 0, y, idx);
    EXPECT_EQ(idx, 0);
    EXPECT_DOUBLE_EQ(y, 10);
    // The index must name the start of a segment, so the last point is refused, and so is a list
    // of one point. GetHeight only warns in such cases, while this function throws.
    EXPECT_THROW(GetVtopoHeightNdx(list, 20, y, idx), ERangeError);
    EXPECT_THROW(GetVtopoHeightNdx(list, -0.5, y, idx), ERangeError);
    EXPECT_THROW(GetVtopoHeightNdx(List({{0, 1}}), 0, y, idx), ERangeError);
    // EXPECT_THROW checks the type alone. The call is repeated here to read the message, which
    // must contain the x that was asked for.
    try {
        GetVtopoHeightNdx(list, 20, y, idx);
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msg1152, {20.0}));
    }
}

TEST(ProfileSearch, ElementFoundAt0)
{
    struct Row {
        const char* name;
        APtopo list;
        bool found;
        int32_t idx;
    };
    // An index of -1 has two meanings, so the return value must be read with it. With true, a
    // point lies exactly at 0. With false, none is near. An index of 0 or more names a point that
    // is close to 0 but not on it: 0.004 is still near, 0.006 is not.
    const Row rows[] = {
        {"exactly 0", List({{-1, 0}, {0, 0}, {1, 0}}), true, -1},
        {"0.003", List({{-1, 0}, {0.003, 0}, {1, 0}}), true, 1},
        {"-0.004", List({{-0.004, 0}, {1, 0}}), true, 0},
        {"0.006", List({{-1, 0}, {0.006, 0}}), false, -1},
        {"empty", APtopo{}, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The start value 99 shows that idx is also written when nothing is found.
        int32_t idx = 99;
        EXPECT_EQ(ElementFoundAt0(row.list, idx), row.found);
        EXPECT_EQ(idx, row.idx);
    }
}

TEST(ProfileInsert, MaybeInsertSegmentAtX0)
{
    // A point within the tolerance is moved to 0 and keeps its height, so no tiny segment from 0
    // to 0.003 arises.
    APtopo near = List({{-2, 0}, {0.003, 5}, {4, 0}});
    MaybeInsertSegmentAtX0(near, false);
    EXPECT_EQ(ReliefXs(near), (std::vector<double>{-2, 0, 4}));
    EXPECT_EQ(near[1]->y, 5);

    // When a near point and an exact one are both present, the near one is dropped. Height 6 shows
    // that the exact point survived.
    APtopo nearThenZero = List({{-2, 0}, {-0.003, 5}, {0, 6}, {4, 0}});
    MaybeInsertSegmentAtX0(nearThenZero, false);
    EXPECT_EQ(ReliefXs(nearThenZero), (std::vector<double>{-2, 0, 4}));
    EXPECT_EQ(nearThenZero[1]->y, 6);

    // With nothing near 0 a point is inserted at the interpolated height 0 + 2/4 * 8 = 4. It takes
    // ground, sigma and the source flag from the point before it, because it splits that point's
    // segment. InOuterArea comes from the argument: the point before has it off.
    APtopo missing = List({{-2, 0}, {2, 8}});
    missing[0]->GndDefIndex = 4;
    missing[0]->Sigma = 300;
    missing[0]->IsNearSource = true;
    MaybeInsertSegmentAtX0(missing, true);
    ASSERT_EQ(ReliefXs(missing), (std::vector<double>{-2, 0, 2}));
    const CPtopo& p = *missing[1];
    EXPECT_DOUBLE_EQ(p.y, 4);
    EXPECT_EQ(p.GndDefIndex, 4);
    EXPECT_EQ(p.Sigma, 300);
    EXPECT_TRUE(p.IsNearSource);
    EXPECT_TRUE(p.InOuterArea);
    EXPECT_TRUE(p.IsTerrainPoint);
}

TEST_F(GroundsegreliefLogTest, FastReplaceInKeepsTheGroundBehindTheStretch)
{
    APtopo list = List({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // This point is removed too, but it is not the last one removed. Its distinct values would
    // show up below if the hand-over read from the wrong point.
    list[1]->GndDefIndex = 5;
    list[1]->Sigma = 80;
    list[1]->BuildIndex = {3};
    list[1]->InOuterArea = true;
    list[2]->GndDefIndex = 6;
    list[2]->Sigma = 90;
    list[2]->WallIndex = {4};
    list[2]->WallY = {12.5};
    // The stretch from 8 to 22 removes the points at 10 and 20. From 22 to 30 the ground of the
    // point at 20 must go on, so the last src point takes over its ground, sigma and cut arrays.
    APtopo src = List({{8, 1}, {15, 2}, {22, 3}});
    src[2]->IsBallastBed = true;
    FastReplaceIn(list, src);
    ASSERT_EQ(ReliefXs(list), (std::vector<double>{0, 8, 15, 22, 30}));
    EXPECT_EQ(list[3], src[2]) << "the list holds src's points";
    EXPECT_EQ(list[3]->GndDefIndex, 6);
    EXPECT_EQ(list[3]->Sigma, 90);
    EXPECT_EQ(list[3]->WallIndex, AInteger{4});
    EXPECT_EQ(list[3]->WallY, AReal{12.5});
    EXPECT_TRUE(list[3]->BuildIndex.empty());
    EXPECT_FALSE(list[3]->InOuterArea);
    EXPECT_TRUE(list[3]->IsBallastBed) << "the flags of the new point stay";
    EXPECT_EQ(gWarnCountRemaining, 0);
}

TEST_F(GroundsegreliefLogTest, FastReplaceInGuards)
{
    // Nothing at or before the end of src: nothing is kept for the last point.
    APtopo later = List({{10, 0}, {20, 0}});
    // Ground 7 begins at x = 10, behind the end of src at 2. It must not be carried back to the
    // last inserted point.
    later[0]->GndDefIndex = 7;
    APtopo src = List({{1, 1}, {2, 1}});
    FastReplaceIn(later, src);
    EXPECT_EQ(ReliefXs(later), (std::vector<double>{1, 2, 10, 20}));
    EXPECT_EQ(later[1]->GndDefIndex, 0);

    APtopo empty;
    FastReplaceIn(empty, List({{1, 1}}));
    EXPECT_EQ(empty.size(), 1u);

    // A reversed src: a negative delete count is reported, nothing is removed and src is
    // inserted at its start position.
    APtopo list = List({{0, 0}, {10, 0}, {20, 0}});
    // The first point at or after 15 has index 2 and the first one after 5 has index 1, so the
    // delete length is 1 - 2 = -1. Both src points go in at index 2, in their given order.
    FastReplaceIn(list, List({{15, 1}, {5, 1}}));
    EXPECT_EQ(ReliefXs(list), (std::vector<double>{0, 10, 15, 5, 20}));
    EXPECT_EQ(gWarnCountRemaining, 1);
    EXPECT_NE(mLog.LogText().find("FastReplaceIn: DeleteLen = -1!"), std::string::npos);
}

TEST_F(GroundsegreliefLogTest, FastRemoveBetween)
{
    APtopo list = List({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    list[1]->GndDefIndex = 5;
    list[2]->GndDefIndex = 6;
    list[2]->Sigma = 90;
    list[2]->IsBallastBed = true;
    list[2]->BuildIndex = {1, 2};
    list[2]->BuildEdge = {3, 4};
    list[2]->BuildY = {5, 6};
    // The outputs start with values the list does not hold, so the checks show that each one was
    // written. The wall arrays must come back empty, because the point at 20 has no wall.
    uint8_t gnd = 99;
    double sigma = 99;
    bool ballast = false;
    AInteger bi{9}, wi{9};
    AInt16 be{9}, we{9};
    AReal by{9}, wy{9};
    // Both ends belong to the stretch where a point lies on them: the point at 10 goes as well.
    // The outputs come from the last removed point, at 20, so the caller can carry its ground on
    // behind the gap.
    FastRemoveBetween(10, 25, gnd, sigma, ballast, bi, be, wi, we, by, wy, list);
    EXPECT_EQ(ReliefXs(list), (std::vector<double>{0, 30}));
    EXPECT_EQ(gnd, 6);
    EXPECT_EQ(sigma, 90);
    EXPECT_TRUE(ballast);
    EXPECT_EQ(bi, (AInteger{1, 2}));
    EXPECT_EQ(be, (AInt16{3, 4}));
    EXPECT_EQ(by, (AReal{5, 6}));
    EXPECT_TRUE(wi.empty() && we.empty() && wy.empty());

    // No point at or before x2: outputs 0, false and empty, nothing removed.
    APtopo later = List({{10, 0}, {20, 0}});
    later[0]->GndDefIndex = 4;
    // The outputs still hold the values of the previous call, so zero and empty results prove a
    // reset.
    FastRemoveBetween(1, 2, gnd, sigma, ballast, bi, be, wi, we, by, wy, later);
    EXPECT_EQ(later.size(), 2u);
    EXPECT_EQ(gnd, 0);
    EXPECT_EQ(sigma, 0);
    EXPECT_FALSE(ballast);
    EXPECT_TRUE(bi.empty());
    EXPECT_EQ(gWarnCountRemaining, 0);

    // A reversed stretch: warned, nothing removed.
    APtopo reversed = List({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // The first point at or after 25 has index 3 and the first one after 5 has index 1, which
    // gives the reported length 1 - 3 = -2.
    FastRemoveBetween(25, 5, gnd, sigma, ballast, bi, be, wi, we, by, wy, reversed);
    EXPECT_EQ(reversed.size(), 4u);
    EXPECT_EQ(gWarnCountRemaining, 1);
    EXPECT_NE(mLog.LogText().find("FastRemoveBetween: DeleteLen = -2!"), std::string::npos);

    APtopo empty;
    FastRemoveBetween(0, 1, gnd, sigma, ballast, bi, be, wi, we, by, wy, empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ProfileThinning, CleanCollapsesARunOfClosePoints)
{
    // The points at 5.05 and 5.08 both lie within 0.1 of 5.00 and are lower, so they merge into it
    // one after the other. Their building and wall entries move along, so no cut is lost with its
    // point.
    APtopo list = List({{0, 0}, {5.00, 3}, {5.05, 1}, {5.08, 2}, {9, 0}});
    list[1]->BuildIndex = {1};
    list[1]->BuildEdge = {11};
    list[1]->BuildY = {3};
    list[2]->BuildIndex = {2};
    list[2]->BuildEdge = {12};
    list[2]->BuildY = {1};
    list[3]->WallIndex = {3};
    list[3]->WallEdge = {13};
    list[3]->WallY = {2};
    // One false among the merged points is enough to clear the flag on the survivor.
    list[3]->ClosedBottom = false;
    list[3]->IsTerrainPoint = false;
    Clean(list, 0.1);
    ASSERT_EQ(ReliefXs(list), (std::vector<double>{0, 5.00, 9}));
    const CPtopo& p = *list[1];
    EXPECT_EQ(p.y, 3) << "the highest point survives";
    EXPECT_EQ(p.BuildIndex, (AInteger{1, 2}));
    EXPECT_EQ(p.BuildEdge, (AInt16{11, 12}));
    EXPECT_EQ(p.WallIndex, AInteger{3});
    EXPECT_FALSE(p.ClosedBottom);
    EXPECT_FALSE(p.IsTerrainPoint);

    // Here the later point is the higher one and survives. Its own entries come first, then those
    // of the removed point, and the false flag of the lower point still carries over.
    APtopo rising = List({{5.00, 1}, {5.05, 3}});
    rising[0]->BuildIndex = {1};
    rising[1]->BuildIndex = {2};
    rising[0]->ClosedBottom = false;
    Clean(rising, 0.1);
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_EQ(rising[0]->x, 5.05);
    EXPECT_EQ(rising[0]->BuildIndex, (AInteger{2, 1})) << "the lower point's arrays appended";
    EXPECT_FALSE(rising[0]->ClosedBottom);
}

TEST(ProfileThinning, CleanOnCoordinatesRemovesTheLowerPoint)
{
    // First the lower point at 5.05 goes. Then 5.00 and 5.08 are neighbours 0.08 apart with equal
    // y, and the later one stays.
    AV2 list{{0, 0}, {5.00, 3}, {5.05, 1}, {5.08, 3}, {9, 0}};
    Clean(list, 0.1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].x, 5.08) << "on equal y the earlier point goes";
    EXPECT_EQ(list[1].y, 3);
}

TEST(ProfileThinning, SortXSortsBothKinds)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    APtopo list;
    AV2 plain;
    for (int i = 0; i < 200; ++i) {
        // Rounding leaves at most 101 different values for 200 points, so repeated x values are
        // certain. The check accepts them in whatever order they stand.
        list.push_back(Pt(std::round(coordinate(random)), 0));
        plain.push_back(CV2{std::round(coordinate(random)), 0});
    }
    SortX(list);
    SortX(plain);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const PPtopo& a, const PPtopo& b) { return a->x < b->x; }));
    EXPECT_TRUE(std::is_sorted(plain.begin(), plain.end(),
                               [](const CV2& a, const CV2& b) { return a.x < b.x; }));
}

// The tolerance R and the segment length D grow linearly between their two distances. The slopes
// are 0.9/450 = 0.002 and 9/180 = 0.05 and must be set after the limits they are calculated from.
// At 100 m this gives R = 0.2 and D = 1 + 80 * 0.05 = 5.
RHarmoNoiseCriteria StandardCriteria()
{
    RHarmoNoiseCriteria c;
    c.Dist1Rmax = 50;
    c.Dist2Rmax = 500;
    c.R1 = 0.1f;
    c.R2 = 1;
    c.SlopeR = (c.R2 - c.R1) / (c.Dist2Rmax - c.Dist1Rmax);
    c.Dist1Dsegm = 20;
    c.Dist2Dsegm = 200;
    c.D1 = 1;
    c.D2 = 10;
    c.SlopeD = (c.D2 - c.D1) / (c.Dist2Dsegm - c.Dist1Dsegm);
    return c;
}

TEST(ProfileThinning, OptimizeUnderTenMetresKeepsEveryPoint)
{
    APtopo list;
    for (int i = 0; i < 10; ++i)
        list.push_back(Pt(i * 0.9, 0));
    // Flat ground in steps below 1 m would be easy to thin. That all ten points remain is due to
    // the short profile.
    Optimize(StandardCriteria(), 8.1, list);
    EXPECT_EQ(list.size(), 10u);
}

TEST(ProfileThinning, OptimizeThinsAStraightSlopeAndKeepsGroundChanges)
{
    // 1000 m of a straight slope sampled every metre: the chord is never off the points,
    // so only the segment length (10 m beyond 200 m) splits it.
    APtopo list;
    for (int i = 0; i <= 1000; ++i)
        list.push_back(Pt(i, 0.05 * i, i >= 500 ? 1 : 0));
    Optimize(StandardCriteria(), 1000, list);
    EXPECT_LT(list.size(), 500u);
    // Segments of at most 10 m need at least 100 of them for 1000 m, hence at least 101 points.
    EXPECT_GT(list.size(), 100u);
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i]->x - list[i - 1]->x, 10.0 + 1e-9);
    const auto change = std::find_if(list.begin(), list.end(),
                                     [](const PPtopo& p) { return p->x == 500; });
    EXPECT_NE(change, list.end()) << "the ground change at 500 m is kept";
    EXPECT_EQ(list.front()->x, 0);
    EXPECT_EQ(list.back()->x, 1000);
    // Index and x agree up to 10 m only if none of the first points was removed.
    EXPECT_EQ(list[10]->x, 10) << "the near stretch stays whole";
}

TEST(ProfileThinning, MarkOptimizeKeepsAPeak)
{
    // Flat 100 m with one 5 m peak at 50 m; short profile so D is large (1 m below 20 m does
    // not apply: distance 100 gives D = 5 m), the peak exceeds R.
    APtopo list;
    for (int i = 0; i <= 100; ++i)
        list.push_back(Pt(i, i == 50 ? 5 : 0));
    // The result holds one flag per point and the list itself stays unchanged. Points lie 1 m
    // apart from 0, so an index is also the distance in metres.
    const Aboolean keep = MarkOptimize(StandardCriteria(), 100, 10, list);
    EXPECT_TRUE(keep[50]);
    EXPECT_TRUE(keep[100]);
    EXPECT_TRUE(keep[90]) << "the first point 10 m before the end";
    EXPECT_FALSE(keep[89]);
}

TEST(ProfileSearch, FindXfrom)
{
    // The point at -5 is 50 high and lies before x = 0. It must be ignored, or the first rises
    // would be found on the wrong side.
    const APtopo list = List({{-5, 50}, {0, 0}, {10, 5}, {20, 10}});
    struct Row {
        const char* name;
        double dy;
        double x;
    };
    // The rise is counted from the height at x = 0. A rise of 8 is reached in the second segment
    // at 10 + (8 - 5)/5 * 10 = 16. A rise of 0 or less is met at once, at x = 0, and -1 means that
    // the profile never gets that high.
    const Row rows[] = {
        {"first segment", 2.5, 5},
        {"second segment", 8, 16},
        {"exactly a point", 5, 10},
        {"never", 11, -1},
        {"rise 0", 0, 0},
        {"fall", -3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double y0 = -1;
        EXPECT_DOUBLE_EQ(FindXfrom(row.dy, list, y0), row.x);
        EXPECT_EQ(y0, 0);
    }
    double y0 = 7;
    EXPECT_EQ(FindXfrom(1, List({{-5, 0}, {-2, 1}}), y0), -1);
    // The empty list is decided before the sign of the rise: a fall would otherwise give 0.
    EXPECT_EQ(FindXfrom(-1, APtopo{}, y0), -1);
}

TEST(ProfileSearch, FindFirst45)
{
    // The segment slopes are 2, 2, 0.5 and 4.5. From 0 the first one below 45 degrees starts at
    // index 2. From 2.5 the search begins at index 3, where just the steep last segment remains,
    // so it ends at the last index, 4.
    const APtopo list = List({{0, 0}, {1, 2}, {2, 4}, {3, 4.5}, {4, 9}});
    EXPECT_EQ(FindFirst45(0, list), 2);
    EXPECT_EQ(FindFirst45(2.5, list), 4) << "no flat segment: High";
    EXPECT_EQ(FindFirst45(3.5, list), 4) << "at High: the start index";
    EXPECT_EQ(FindFirst45(5, list), 5) << "beyond High: the start index";
    EXPECT_EQ(FindFirst45(0, List({{0, 0}, {1, 2}, {2, 4}})), 2);
    EXPECT_EQ(FindFirst45(0, APtopo{}), -1);
}

TEST(ProfileSearch, FindObstacleBelowDirectView)
{
    // A hill whose top (50, 8) lies 2 m below the line of sight from (0, 10) to (100, 10).
    const APtopo hill = List({{-10, 0}, {0, 0}, {25, 4}, {50, 8}, {75, 4}, {100, 0}, {110, 0}});
    // The index counts from the start of the list, including the point before x = 0. The point at
    // 25 lies on the chord between its neighbours (0 to 8 over 50 m, 4 at the middle), so it is no
    // candidate.
    EXPECT_EQ(FindObstacleBelowDirectView(10, 100, 10, hill), 3);
    EXPECT_EQ(FindObstacleBelowDirectView(7, 100, 7, hill), -1) << "top above the line";
    EXPECT_EQ(FindObstacleBelowDirectView(30, 100, 30, hill), -1) << "more than 10 m below";
    EXPECT_EQ(FindObstacleBelowDirectView(10, 100, 10, List({{0, 0}, {50, 0}, {100, 0}})), -1)
        << "flat: no candidate above its chord";
}

TEST(ProfileSearch, PointClosestToDirectLine)
{
    CPoints points;
    points.Update(CV5{0, 0, 10, 0, 0}, CV3{100, 0, 10});
    // The points at 30 and 60 both lie 4 below the line of height 10. The way over 60 is about
    // 100.33 long, over 30 about 100.38, so index 3 wins.
    const APtopo list = List({{-5, 0}, {0, 0}, {30, 6}, {60, 6}, {100, 0}});
    EXPECT_EQ(PointClosestToDirectLine(points, list), 3) << "equal clearance: shorter detour";
    // A point of height 12 rises above the line, so the direct view is blocked and no index is
    // returned.
    const APtopo blocked = List({{0, 0}, {40, 12}, {100, 0}});
    EXPECT_EQ(PointClosestToDirectLine(points, blocked), -1);

    const AV2 plain{{0, 10}, {20, 2}, {40, 8}, {60, 3}, {80, 10}};
    EXPECT_EQ(PointClosestToDirectLine(plain), 2);
    // Four points give -1, although (40, 8) is as near the line as in the call above.
    EXPECT_EQ(PointClosestToDirectLine(AV2{{0, 10}, {20, 2}, {40, 8}, {80, 10}}), -1);
    // With both ends at x = 0 the line has no horizontal length, so no height along it can be
    // calculated.
    EXPECT_THROW(PointClosestToDirectLine(AV2{{0, 10}, {0, 2}, {0, 8}, {0, 3}, {0, 11}}),
                 ERangeError);
}

TEST(ProfileInsert, PrepareRoadWay)
{
    APtopo list = List({{-4, 0}, {-2, 0}, {0, 1}, {1, 1}, {2.5, 1}, {6, 2}});
    PrepareRoadWay(list, 4.0f);
    // k = 2 (segment of x = 0); the road ends at a new point at x = 4 (height 1.5 + ...):
    // the points between 0 and 4 and the point before 0 (after the first) are gone.
    ASSERT_EQ(ReliefXs(list), (std::vector<double>{-4, 0, 4, 6}));
    EXPECT_TRUE(list[0]->IsRoadWay);
    EXPECT_TRUE(list[1]->IsRoadWay);
    // The flag applies to the segment that starts at a point. The point at x = 4 ends the road and
    // starts the ground behind it, so it stays unmarked.
    EXPECT_FALSE(list[2]->IsRoadWay);
    EXPECT_DOUBLE_EQ(list[2]->y, 1 + (4 - 2.5) / 3.5);

    // A point at 3.05 is close enough to the road's end at 3 to serve as its end, so no second
    // point is inserted beside it.
    APtopo near = List({{0, 1}, {1, 1}, {3.05, 1}, {6, 2}});
    PrepareRoadWay(near, 3.0f);
    EXPECT_EQ(ReliefXs(near), (std::vector<double>{0, 3.05, 6}));

    // The road is wider than the profile. The last point remains as its end, and just the point
    // between is removed.
    APtopo whole = List({{0, 1}, {1, 1}, {3, 1}});
    PrepareRoadWay(whole, 5.0f);
    EXPECT_EQ(ReliefXs(whole), (std::vector<double>{0, 3}));
    EXPECT_TRUE(whole[0]->IsRoadWay);
}

TEST(ProfileCopy, CopiesAppendsAndStretches)
{
    APtopo list = List({{-1, 1}, {0, 2}, {5, 3}, {10, 4}});
    const APtopo copy = DeepCopy(list);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_NE(copy[0], list[0]);
    // The list is const, but the points behind its pointers are not, so this write is allowed. It
    // must not reach the source list.
    copy[0]->x = 99;
    EXPECT_EQ(list[0]->x, -1);

    // The limit is inclusive and points before 0 are left out, so 0 and 5 remain. CopyRelief below
    // has no such bounds and also keeps the point at -1.
    AV2 limited = CopyReliefLimit(list, 5);
    ASSERT_EQ(limited.size(), 2u);
    EXPECT_EQ(limited[0].x, 0);
    EXPECT_EQ(limited[1].x, 5);
    EXPECT_TRUE(CopyReliefLimit(list, -2).empty());
    EXPECT_EQ(CopyRelief(list).size(), 4u);

    APtopo shared;
    AppendTo(shared, list);
    EXPECT_EQ(shared[2], list[2]);
    // Stretching multiplies x in place, 5 * 2 = 10, and every list that holds the same pointers
    // sees it. Use DeepCopy first where the source must keep its coordinates.
    StretchRelief(list, 2);
    EXPECT_EQ(shared[2]->x, 10) << "a shallow append shares the points";
    AV2 plain{{1, 0}, {2, 0}};
    StretchRelief(plain, 3);
    EXPECT_EQ(plain[1].x, 6);

    list[1]->ClosedBottom = false;
    EXPECT_FALSE(AllClosedBottom(list));
}

TEST(ProfileCopy, PointSourcesAppendCopies)
{
    RPointSource a;
    a.TerrainHeight = -2999;
    a.Position = CV5{1, 2, 3, 4, 5};
    a.SrcGroundIndex = 2;
    a.ResultsMeteo.resize(3);
    APointSources list{a};
    APointSources src{a, a};
    // Just the second record is marked, so the check on list[2] also shows that the order is kept.
    src[1].OffMap = true;
    AppendTo(list, src);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[2].OffMap);
    EXPECT_EQ(list[1].ResultsMeteo.size(), 3u);
    src[0].Position.x = 99;
    EXPECT_EQ(list[1].Position.x, 1) << "records are copied";
    const RPointSource fresh;
    EXPECT_EQ(fresh.WeightLength, 0);
    EXPECT_TRUE(fresh.ResultsMeteo.empty());
}

TEST(ProfileCopy, EraseFromClampsAndIgnores)
{
    APtopo list = List({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EraseFrom(list, 7);
    EraseFrom(list, -1);
    EXPECT_EQ(list.size(), 4u);
    // The third argument is the last index to erase, not a count. An end before the start erases
    // nothing.
    EraseFrom(list, 3, 1);
    EXPECT_EQ(list.size(), 4u);
    // Ranges are cut to the list: 2 to 99 erases indices 2 and 3, and -5 to 0 below erases index
    // 0. A single index outside the list is ignored instead of being moved inside.
    EraseFrom(list, 2, 99);
    EXPECT_EQ(ReliefXs(list), (std::vector<double>{0, 1}));
    EraseFrom(list, -5, 0);
    EXPECT_EQ(ReliefXs(list), (std::vector<double>{1}));
    APtopoFree(list);
    EXPECT_TRUE(list.empty());
    AV2 plain{{0, 0}, {1, 0}};
    EraseFrom(plain, 2);
    EraseFrom(plain, 0);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].x, 1);
}

TEST_F(GroundsegreliefLogTest, LogReliefWritesTheTableLines)
{
    // This x would show as 0.00 with two decimals, so the line gets its exact value appended. 12.5
    // is shown without loss and gets no addition.
    APtopo list = List({{0.0000005, 1.25}, {12.5, 3}});
    list[0]->Sigma = 200;
    list[0]->GndDefIndex = 3;
    list[1]->BuildIndex = {4, 5};
    list[1]->BuildY = {7.5, 8};
    list[1]->IsNearSource = true;
    LogRelief("Relief", list, 5);
    // The length argument decides, not the list: with 0 the line reports an empty relief although
    // two points are there.
    LogRelief("Leer", list, 0);
    const std::string expected =
        "Relief: \r\n"
        "x\ty\tSigma\tGndDefIndex\tIsNearSource\tInOuterArea\tBuildIndex\tWallIndex\tBuildY\tWallY\r\n"
        "  0.00\t  1.25\t   200\t3\tFALSE\tFALSE\t\t\t\t\t(P.x " + msgExact.Text() + " = 5E-007)\r\n"
        " 12.50\t  3.00\t     0\t0\tTRUE\tFALSE\t4+5\t\t7.5+8\t\r\n"
        "Leer " + msgIsEmpty.Text() + "\r\n";
    // The whole log is compared, so an additional line, a missing tab or a different line end
    // would also fail. Several entries of one point are joined with a plus sign.
    EXPECT_EQ(mLog.LogText(), expected);
}

} // namespace
