// Tests of the vertical profile: the builders over a flat terrain with a dam beside the
// source and forest on the ground-cover map, the raster heights for obstacles against an
// ellipse found by bisection here, peaks and the minimum detour, foliage lengths against a
// sampling of the path, openings against a line-plane intersection, and the text plot.
#include "terrain/profile/Groundsegmented.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/sited/Inputssource.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/aku5.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace {

using test_support::LogKind;
using test_support::ScratchLog;

// The corner enters only where the area and the terrain map are created; the tests give sources,
// receivers and obstacles as offsets from it, such as (400, 500).
constexpr double cW = 600000;
constexpr double cS = 200000;
constexpr double cGround = 100;

// A flat terrain of 100 m over 1000 m x 1000 m (25 m cells, corner mode), a ground-cover
// raster with forest (index 2) east of x = 500, a source-ground list with one dam (2 m high,
// crest 4 m, slope 1) and the profile object over them.
class ProfileTest : public ::testing::Test {
protected:
    // The order matters: the input files have to exist before mNames reads the list, the ground
    // types have to be in mList before the cover map and the source grounds use them, and the
    // profile comes last because it refers to nearly all of the others. The tests count on Wiese
    // being ground index 1 and Wald index 2.
    void SetUp() override
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        // The dam has a crest 4 m wide, 2 m of height and slope 1. Its feet therefore lie 2 + 2 /
        // 1 = 4 m from the axis, which is where the profile tests look for them.
        mLog.Write("srcground.txt",
                   "OBJECTID\tTYPE_ID\tDESCR_DE\tDK_PFLTYP\tBREITE\tHOEHE\tSTEIGUNG\tHORIZSHIFT\r\n"
                   "Damm\t5\tDamm\t3\t4\t2\t1\t0\r\nEND\r\nEND\r\n");
        mLog.Write("param.txt", Params());
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\nQuellenboden-DB srcground.txt\r\n");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                       mLog.File("site.lst"));
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        AddType("Wiese", 3, 0);
        AddType("Wald", 7, 0.5);
        mArea.SetArea(1000, 1000, false, cW, cS, 0);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mMap->InitMap(100000, 100000);
        // At 5 m per cell a row over 1000 m has 201 columns, both edges included. So i % 201 is
        // the column, and column 100, at x = 500, is the first with forest. Another grid size in
        // Params() or another area width needs another number here.
        for (std::size_t i = 0; i < mMap->mMap.size(); ++i)
            mMap->mMap[i] = static_cast<uint8_t>(i % 201 >= 100 ? 2 : 1);
        mDhm = std::make_unique<CDhmMap>();
        mDhm->CreateMap(cW, cS + 1000, cW + 1000, cS, cGround, 25);
        mDhm->SetToCornerCoordinates();
        mSrcGround = std::make_unique<CSrcGroundList>(*mList);
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so no test runs
        // on a half-built fixture.
        ASSERT_TRUE(mSrcGround->ReadSrcGroundDefs(*mNames, true));
        mRelief = std::make_unique<CGroundRelief>(*mNames->mValues);
        // Without building and wall maps the base fixture finds no obstacles of its own; its tests
        // hand them to MergeToVtopo or ModifyHeights directly. ObstacleTest replaces this object
        // by one with both maps.
        mProfile = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, *mDhm, nullptr,
                                                            nullptr, *mMap, mSrcGround.get(),
                                                            *mRelief);
    }
    // The console stream points at mConsole, a member of the fixture, so it has to be reset before
    // that member is destroyed.
    void TearDown() override { SetConsoleStream(nullptr); }

    // Several values come back as numbers in the tests: ForestHeight 20 puts forest tops at 120 m,
    // and RtDeltaX 2 gives 101 raster points over 200 m. Smoothing and thinning are off so that
    // profile points can be compared at exact positions.
    static std::string Params()
    {
        return "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\n"
               "RockGrid 10\r\nRtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\n"
               "ReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
               "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
               "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
               "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\n";
    }

    // mDefs and mUsed run in parallel, so both grow by one entry here. The Sigma values differ
    // (100 with rhoV above 0, otherwise 300) so that a test can tell from a point's Sigma which
    // type it was given.
    void AddType(const std::string& name, int32_t id, double rhoV)
    {
        RGroundTypeDef def;
        def.Name = name;
        def.TypeID = id;
        def.RhoV = rhoV;
        def.Sigma = rhoV > 0 ? 100 : 300;
        mList->mDefs.push_back(def);
        mList->mUsed.push_back(false);
    }

    // A profile of (x, y) points and the pair (source height hS at 0, receiver hR at d).
    void Profile(std::initializer_list<std::pair<double, double>> points, double d, double hS,
                 double hR)
    {
        APtopoFree(mProfile->mVtopo);
        // Sigma 200 belongs to neither of the two added types (300 and 100), so a point whose
        // ground was rewritten can be told from one left alone.
        for (const auto& [x, y] : points)
            mProfile->mVtopo.push_back(std::make_shared<CPtopo>(x, y, 200, false, 1, false));
        // This sets the pair but builds no raster; tests that need one call SetRelief themselves.
        // The heights hS and hR are absolute here, like the y values of the points.
        mRelief->mPoints.Update(CV5{0, 0, hS, 0, 0}, CV3{d, 0, hR});
    }

    // Members are destroyed in reverse order, so within this fixture the profile goes before the
    // relief, maps and lists it refers to without owning them. New members it depends on belong
    // above it.
    ScratchLog mLog{"profile", LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    CKoordCheck mArea;
    std::unique_ptr<CGroundMap> mMap;
    std::unique_ptr<CDhmMap> mDhm;
    std::unique_ptr<CSrcGroundList> mSrcGround;
    std::unique_ptr<CGroundRelief> mRelief;
    std::unique_ptr<CGroundReliefSegmented> mProfile;
};

TEST_F(ProfileTest, ParametersAndDefaults)
{
    // Params() has no entry for the near-source search, so these two lines check the built-in
    // defaults.
    EXPECT_EQ(mProfile->mNearSourceMaxDist, 10.0);
    EXPECT_EQ(mProfile->mNearSourceRecords, 2000000000);
    // The slope is the rise of the criterion over its distance range: from 0.1 to 1 between 50 m
    // and 500 m, that is 0.9 / 450 = 0.002.
    EXPECT_FLOAT_EQ(mProfile->mCriteria.SlopeR, 0.9f / 450);
    EXPECT_TRUE(mProfile->mNegZobstacles);
    mLog.Write("param.txt", "FileNameNumbers 0\r\nRtDeltaX 2\r\n");
    bool any = false;
    CFileValues params(mLog.File("param.txt"), any);
    try {
        CGroundReliefSegmented p(params, *mDhm, nullptr, nullptr, *mMap, nullptr, *mRelief);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The shortened file lacks many entries. The error has to name MinDistRecBarr, so this
        // check also fixes which missing one is reported first.
        EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {"MinDistRecBarr"}));
    }
}

TEST_F(ProfileTest, BasicProfileOverFlatTerrainWithADamBesideTheSource)
{
    mProfile->SetSource(CV5{400, 500, 1.5, 0, 0}, CV3{600, 500, 4});
    // SetSource takes no source ground, so the dam is chosen by writing its index afterwards, and
    // before the build that lays it into the profile.
    mProfile->mSource.SrcGroundIndex = 1;
    mProfile->SetTheReliefBasic();
    const APtopo& v = mProfile->mVtopo;
    // The dam: feet 4 m either side at 98 m, crest from -2 to 2 at 100 m (Hoehe 2, slope 1,
    // crest 4), and the point at 0 on the crest.
    const auto at = [&](double x) {
        for (const PPtopo& p : v)
            if (std::fabs(p->x - x) < 1e-9)
                return p->y;
        // No point of this profile can be at -1 m, so a missing point fails the height comparisons
        // instead of passing unnoticed.
        return -1.0;
    };
    // The crest keeps the terrain height and the feet go 2 m below it. That is why the source, 1.5
    // m above ground, still ends at 101.5 m as it would on the bare terrain.
    EXPECT_DOUBLE_EQ(at(-4), cGround - 2);
    EXPECT_DOUBLE_EQ(at(-2), cGround);
    EXPECT_DOUBLE_EQ(at(0), cGround);
    EXPECT_DOUBLE_EQ(at(2), cGround);
    EXPECT_DOUBLE_EQ(at(4), cGround - 2);
    for (const PPtopo& p : v) {
        const bool damPoint = p->x == -4 || p->x == -2 || p->x == 0 || p->x == 2 || p->x == 4;
        EXPECT_TRUE(damPoint || std::fabs(p->x) > 4) << "terrain under the dam is removed: " << p->x;
    }
    CV5 src;
    CV3 rcv;
    mProfile->GetSrcRec(src, rcv);
    EXPECT_DOUBLE_EQ(src.z, cGround + 1.5);
    EXPECT_DOUBLE_EQ(rcv.z, cGround + 4);
    EXPECT_TRUE(mRelief->mH.empty()) << "BASIC keeps no raster";
    // The mean height keeps its initial 0 because the basic build does not compute it.
    EXPECT_EQ(mProfile->mHmean, 0);
}

TEST_F(ProfileTest, BridgeDeckReplacesTheTerrainUnderTheSource)
{
    RSourceInput record;
    record.BridgeID = 7;
    // A deck at 105 m from 10 m behind to 15 m in front of the source, 10 m wide.
    record.BridgePoly = {{390, 495, 105, 0, 0}, {415, 495, 105, 0, 0}, {415, 505, 105, 0, 0},
                         {390, 505, 105, 0, 0}};
    const CV5 src{400, 500, 1.5, 0, 0};
    const CV3 rcv{600, 500, 4};
    mProfile->SetSource(src, rcv);
    mProfile->SetBridge(src, rcv, record, 1);
    ASSERT_EQ(mProfile->mBridgeId, 7);
    ASSERT_EQ(mProfile->mBridge.size(), 4u);
    mProfile->SetTheReliefBasic();
    std::vector<std::pair<double, double>> near;
    for (const PPtopo& p : mProfile->mVtopo)
        if (p->x >= -11 && p->x <= 16)
            near.emplace_back(p->x, p->y);
    // In path coordinates the deck runs from 390 - 400 = -10 to 415 - 400 = 15, and the terrain
    // meets it 0.5 m outside each edge. The window from -11 to 16 would also show a terrain point
    // left under the deck, for example the one at the 25 m grid line x = 0.
    const std::vector<std::pair<double, double>> expected{
        {-10.5, cGround}, {-10, 105}, {15, 105}, {15.5, cGround}};
    EXPECT_EQ(near, expected);
    CV5 s;
    CV3 r;
    mProfile->GetSrcRec(s, r);
    // The source height above ground now counts from the deck at 105 m, not from the terrain at
    // 100 m.
    EXPECT_DOUBLE_EQ(s.z, 105 + 1.5);
    EXPECT_EQ(mProfile->mVtopo[1]->Sigma, 300) << "the deck has the given ground type";

    // A deck only in front of the source: no bridge.
    record.BridgePoly = {{405, 495, 105, 0, 0}, {415, 495, 105, 0, 0}, {415, 505, 105, 0, 0},
                         {405, 505, 105, 0, 0}};
    // The deck now begins 5 m in front of the source, so the ray away from the receiver misses the
    // outline and one of the two needed crossings is lacking. The bridge of the first part must
    // not survive either.
    mProfile->SetSource(src, rcv);
    mProfile->SetBridge(src, rcv, record, 255);
    EXPECT_EQ(mProfile->mBridgeId, 0);
    EXPECT_TRUE(mProfile->mBridge.empty());
    record.BridgeID = 0;
    mProfile->SetBridge(src, rcv, record, 1);
    EXPECT_EQ(mProfile->mBridgeId, 0);
    record.BridgeID = 7;
    // Source and receiver differ in height but not in plan, so the path direction has length 0 and
    // cannot be normalised. BridgeID is back at 7 so that a record without a bridge cannot be the
    // reason for the outcome.
    EXPECT_THROW(mProfile->SetBridge(src, CV3{400, 500, 4}, record, 1), EMathError);
}

TEST_F(ProfileTest, MeteoRasterHasForestTopsWhereTheGroundIsForest)
{
    mProfile->SetSource(CV5{400, 500, 1.5, 0, 0}, CV3{600, 500, 4});
    mProfile->SetTheReliefMeteo();
    const CGroundRelief& r = *mRelief;
    ASSERT_EQ(r.mCount, 101);
    for (int32_t i = 0; i < r.mCount; ++i) {
        SCOPED_TRACE(i);
        const double x = 400 + 2.0 * i;
        // The position is rounded to the nearest 5 m cell, so forest begins half a cell before x =
        // 500. For x = 498, 99.6 + 0.5 gives cell 100 and forest; for x = 496, 99.2 + 0.5 gives
        // cell 99 and none.
        const bool forest = std::trunc(x / 5 + 0.5) >= 100;
        // -1000 marks a raster point without forest; it lies so far below the ground that it
        // cannot be taken for a tree top.
        EXPECT_DOUBLE_EQ(r.mForest[static_cast<std::size_t>(i)], forest ? cGround + 20 : -1000.0);
        EXPECT_DOUBLE_EQ(r.mH[static_cast<std::size_t>(i)], cGround);
    }
    // The line of sight from 101.5 to 104 m over flat ground at 100 m: mean 2.75 m.
    EXPECT_NEAR(mProfile->mHmean, 2.75, 1e-3);
}

// The upper height u over the raster position X whose path source-X-receiver has length L,
// by bisection (the path length grows with u above the line of sight).
double EllipseHeight(double X, double L, double d, double hS, double hR)
{
    const auto length = [&](double u) {
        return std::hypot(X, u - hS) + std::hypot(d - X, u - hR);
    };
    // At the line of sight the path is straight and shortest, so the search starts there. It needs
    // an L of at least the direct distance; with a shorter one hi sinks to lo and the height of
    // the line of sight comes back.
    double lo = hS + (hR - hS) * X / d;
    // L above the line is high enough for an upper bound: the vertical parts of the two legs alone
    // then add up to at least L.
    double hi = lo + L;
    // Two hundred halvings go far beyond what a double can resolve, so the loop needs no tolerance
    // and ends for every input.
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (length(mid) < L ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST_F(ProfileTest, RasterHeightsOfObstaclesFollowTheEllipseThroughTheirTops)
{
    const double d = 100, hS = 10, hR = 12;
    mRelief->SetRelief(CV5{0, 0, hS, 0, 0}, CV3{d, 0, hR});
    ASSERT_EQ(mRelief->mCount, 51);
    // The zeros remove the terrain heights, so whatever a raster point holds later was put there
    // by ModifyHeights.
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 0.0);
    struct Row {
        const char* name;
        double x, y;
        int32_t k;
    };
    // With 2 m spacing, 31 lies between points 15 and 16 and goes to 16 (32 m), while 71 lies
    // between 35 and 36 and goes to 35 (70 m). Both move towards the middle of the path. The rows
    // hit different points, so the raster needs no reset between them.
    const Row rows[] = {
        {"first half: the raster point after", 31, 40, 16},
        {"second half: the raster point before", 71, 30, 35},
        {"on a raster point", 50, 25, 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        APtopo obstacle{std::make_shared<CPtopo>(row.x, row.y, 0, false, 0, false)};
        mProfile->ModifyHeights(obstacle);
        // The path over the real top fixes L, for the first row about 43.1 + 74.5 = 117.6 m. The
        // raster point lies elsewhere, so copying the top's height would give another path length;
        // the height that yields the same L is wanted.
        const double L = std::hypot(row.x, row.y - hS) + std::hypot(d - row.x, row.y - hR);
        const double expected = EllipseHeight(2.0 * row.k, L, d, hS, hR);
        EXPECT_NEAR(mRelief->mH[static_cast<std::size_t>(row.k)], expected, 1e-6);
        double h = 0;
        // The solver is also called by itself with the same L, which separates an error in the
        // root from one in the choice of the raster point.
        ASSERT_TRUE(mProfile->CalcHeightFromPathLength(2.0 * row.k, L, h));
        EXPECT_NEAR(h, expected, 1e-6);
    }
    // Never lowered; below the line of sight the top itself.
    mRelief->mH[10] = 99;
    // 19.5 m lies in the first half and is rounded up to point 10 (20 m), which holds 99. The next
    // call aims at the same point without rounding.
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(19.5, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[10], 99);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(20, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[10], 99);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(12, 5, 0, false, 0, false)});
    // 12 m is exactly raster point 6, still 0 from the fill. The line of sight is at 10.24 m
    // there, so the 5 m top lies below it and is written as it is.
    EXPECT_EQ(mRelief->mH[6], 5);
}

TEST_F(ProfileTest, ShortRastersAreNeverWrittenOutside)
{
    // 1.5 m: 2 raster points; the clamp would give index -1.
    mRelief->SetRelief(CV5{0, 0, 10, 0, 0}, CV3{1.5, 0, 10});
    ASSERT_EQ(mRelief->mCount, 2);
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 0.0);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(0.5, 5, 0, false, 0, false)});
    // Both points keep the 0 of the fill: an obstacle whose index falls below 0 has to be dropped,
    // not moved to the nearest valid point.
    EXPECT_EQ(mRelief->mH[0], 0);
    EXPECT_EQ(mRelief->mH[1], 0);
    // 3 m: 3 points; the clamp gives index 0, which is written.
    mRelief->SetRelief(CV5{0, 0, 10, 0, 0}, CV3{3, 0, 10});
    ASSERT_EQ(mRelief->mCount, 3);
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 0.0);
    // 1.2 m lies in the first half of the 3 m path, and rounding up alone would choose point 1 at
    // 2 m. The clamp brings it back to point 0.
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(1.2, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[0], 5);
}

TEST_F(ProfileTest, FlattenLowersToTheFloorAndReachesTheRasterEnd)
{
    // The profile reaches 20 m beyond the receiver, the raster ends at it.
    Profile({{0, 10}, {20, 12}, {40, 8}, {60, 12}, {80, 10}, {100, 12}}, 80, 12, 12);
    mRelief->SetRelief(CV5{0, 0, 12, 0, 0}, CV3{80, 0, 12});
    ASSERT_EQ(mRelief->mCount, 41);
    // 50 m is far above each profile height used here, so raster points that Flatten left alone
    // can be recognised.
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 50.0);
    mProfile->Flatten(30, 9, 100, 9, 2);
    // Points from the one before x = 30 (20) to the last: lowered to 9 where above.
    const std::vector<double> heights{10, 9, 8, 9, 9, 9};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mProfile->mVtopo[i]->y, heights[i]);
        // The ground type changes even where the height does not: the point at x = 40 is already
        // below the floor at 8 m and keeps its height, but becomes type 2 like its neighbours.
        EXPECT_EQ(mProfile->mVtopo[i]->GndDefIndex, i == 0 ? 1 : 2);
    }
    EXPECT_EQ(mProfile->mVtopo[2]->Sigma, 100);
    // Raster points from x = 20 on take the segments' heights; up to the last one (x = 80).
    EXPECT_EQ(mRelief->mH[9], 50);
    EXPECT_DOUBLE_EQ(mRelief->mH[10], 9);
    // Point 15 is at x = 30, midway between the lowered 9 m at x = 20 and the 8 m at x = 40. The
    // raster thus follows the new profile, not the straight floor line at 9 m.
    EXPECT_DOUBLE_EQ(mRelief->mH[15], 8.5);
    EXPECT_DOUBLE_EQ(mRelief->mH[39], 9);
    EXPECT_DOUBLE_EQ(mRelief->mH[40], 9) << "the last raster point, and nothing beyond";
    EXPECT_EQ(mRelief->mGnd[30], 2);
    EXPECT_THROW(mProfile->Flatten(30, 9, 80, 9, 200), ERangeError);
    // The ground types are reached through the source-ground list, so without it even the valid
    // type 2 has to be refused.
    mProfile->mSrcGroundList = nullptr;
    EXPECT_THROW(mProfile->Flatten(30, 9, 80, 9, 2), ERangeError);
}

PPtopo Cut(double x, double y, int32_t building)
{
    // The point has one building entry, with edge 2 and its top, and empty wall arrays. Its own
    // ground (Sigma 300, index 1) differs from the one the spike test gives the segment under the
    // cut, so a foot that copied the cut's ground would be noticed.
    return std::make_shared<CPtopo>(x, y, 300, false, 1, false, AInteger{building}, AInt16{2},
                                    AInteger{}, AInt16{}, AReal{y}, AReal{});
}

TEST_F(ProfileTest, ObstaclesBecomeSpikesWithFeet)
{
    Profile({{-5, 10}, {0, 10}, {50, 10}, {100, 10}, {105, 10}}, 100, 12, 12);
    // A point's ground holds for the segment that starts at it. The cut at 60 lies on the segment
    // from 50, so both feet have to take over these values.
    mProfile->mVtopo[2]->GndDefIndex = 2;
    mProfile->mVtopo[2]->Sigma = 100;
    // With feet 0.1 m either side, the first cut would need one at -5.05 and the last one at
    // 105.05, both outside the profile from -5 to 105. The cut at 30 has its top at 9 m, below the
    // ground at 10 m.
    const APtopo cuts{Cut(-4.95, 20, 1), Cut(30, 9, 2), Cut(60, 18, 3), Cut(104.95, 20, 4)};
    mProfile->MergeToVtopo(cuts, 0.1);
    std::vector<double> xs;
    for (const PPtopo& p : mProfile->mVtopo)
        xs.push_back(p->x);
    // Only the cut at 60 is placed: 30 lies below the terrain, the others too close to the
    // profile's ends.
    ASSERT_EQ(xs, (std::vector<double>{-5, 0, 50, 59.9, 60, 60.1, 100, 105}));
    const CPtopo& left = *mProfile->mVtopo[3];
    const CPtopo& right = *mProfile->mVtopo[5];
    EXPECT_EQ(left.y, 10);
    EXPECT_EQ(left.BuildIndex, AInteger{3});
    EXPECT_TRUE(left.ClosedBottom);
    EXPECT_EQ(left.GndDefIndex, 2);
    EXPECT_EQ(mProfile->mVtopo[4], cuts[2]) << "the profile holds the cut";
    EXPECT_TRUE(right.BuildIndex.empty()) << "the right foot has the ground's arrays";
    EXPECT_EQ(right.GndDefIndex, 2);
    EXPECT_EQ(right.Sigma, 100);

    struct Row {
        const char* name;
        double minDist;
        std::size_t kept;
    };
    for (const Row& row : {Row{"no limit", 0, 2}, Row{"3 m before the receiver", 3, 1}}) {
        SCOPED_TRACE(row.name);
        mProfile->mMinDistRecBarr = row.minDist;
        // The list is shortened in place, so it is built anew for each row. The cut at -1 lies
        // behind the source and goes in both rows; the one at 98 is 2 m from the receiver and goes
        // only with the limit of 3 m.
        APtopo near{Cut(-1, 20, 1), Cut(50, 20, 2), Cut(98, 20, 3)};
        mProfile->RemoveSomePoints(near);
        EXPECT_EQ(near.size(), row.kept);
    }
}

TEST_F(ProfileTest, SaveAndRestore)
{
    Profile({{0, 0}, {50, 5}, {100, 0}}, 100, 1, 1);
    mProfile->SaveTheRelief();
    // One point is altered and another removed, because the two fail differently: a restore that
    // shared its points would bring back the count but show 50 here.
    mProfile->mVtopo[1]->y = 50;
    mProfile->mVtopo.pop_back();
    mProfile->RestoreTheRelief();
    ASSERT_EQ(mProfile->mVtopo.size(), 3u);
    EXPECT_EQ(mProfile->mVtopo[1]->y, 5);
    EXPECT_NE(mProfile->mVtopo[1], mProfile->mVtopoSave[1]) << "a copy, not the saved points";
}

TEST_F(ProfileTest, FindPeaksAndMinimumDetour)
{
    struct Row {
        const char* name;
        std::vector<std::pair<double, double>> points;
        bool negZ;
        AInteger peaks;
    };
    // A peak is a point where the slope falls. In "two kinks" it drops from 0.2 to 0 at x = 20,
    // from 0 to -0.2 at 40 and from 0.15 to -0.3 at 80. The points at 60 and 90 are skipped
    // because the slope rises there. In "one kink" the points at 25 and 75 lie within straight
    // flanks.
    const Row rows[] = {
        {"straight", {{-5, 0}, {0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}, {105, 0}}, true, {}},
        {"one kink", {{-5, 0}, {0, 0}, {25, 2}, {50, 4}, {75, 2}, {100, 0}, {105, 0}}, true, {3}},
        {"two kinks", {{-5, 0}, {0, 0}, {20, 4}, {40, 4}, {60, 0}, {80, 3}, {90, 0}, {100, 0}, {105, 0}},
         true, {2, 3, 5}},
        {"NegZobstacles off", {{-5, 0}, {0, 0}, {25, 2}, {50, 4}, {75, 2}, {100, 0}, {105, 0}}, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        APtopoFree(mProfile->mVtopo);
        for (const auto& [x, y] : row.points)
            mProfile->mVtopo.push_back(std::make_shared<CPtopo>(x, y, 200, false, 1, false));
        mRelief->mPoints.Update(CV5{0, 0, 10, 0, 0}, CV3{100, 0, 10});
        mProfile->mNegZobstacles = row.negZ;
        const AInteger peaks = mProfile->FindPeaks();
        EXPECT_EQ(peaks, row.peaks);
        // The minimum detour written out: (|SP| + |PR|)^2 over the peaks below the line.
        int32_t best = -1;
        double bestDetour = 1e38;
        for (int32_t i : peaks) {
            // Source and receiver are both at 10 m, so the line of sight is level and comparing y
            // with 10 is enough. With unequal heights the line would have to be evaluated at p.x.
            const CPtopo& p = *mProfile->mVtopo[i];
            if (p.y > 10)
                continue;
            // Squaring does not change the order. For "two kinks" the sums are about 101.1, 100.7
            // and 101.5 m, so the middle peak, index 3, wins; an empty list leaves best at -1.
            const double detour = std::pow(std::hypot(p.x, p.y - 10) + std::hypot(100 - p.x, p.y - 10), 2);
            if (detour < bestDetour) {
                bestDetour = detour;
                best = i;
            }
        }
        EXPECT_EQ(mProfile->PointOfMinimumDetour(peaks), best);
    }
}

TEST_F(ProfileTest, PeaksGoToTheRasterRelief)
{
    Profile({{-5, 0}, {0, 0}, {25, 2}, {51, 4}, {75, 2}, {100, 0}, {105, 0}}, 100, 10, 10);
    mRelief->SetRelief(CV5{0, 0, 10, 0, 0}, CV3{100, 0, 10});
    mProfile->mPeaks = mProfile->FindPeaks();
    mProfile->mMinDetourNdx = mProfile->PointOfMinimumDetour(mProfile->mPeaks);
    mProfile->VtopoPeaksToRasterRelief();
    // The peak at x = 51 falls between raster points 25 and 26 and goes to 26. The profile index
    // of the same peak is 3, so the two kinds of index must not be mixed.
    EXPECT_EQ(mRelief->mPeaks, AInteger{26});
    EXPECT_EQ(mRelief->mMainPeak, 26);
    // Without a raster there is nothing the peaks could refer to, so the ones from the call before
    // have to be cleared as well.
    mRelief->SetNoRelief(CV5{0, 0, 10, 0, 0}, CV3{100, 0, 10});
    mProfile->VtopoPeaksToRasterRelief();
    EXPECT_TRUE(mRelief->mPeaks.empty());
}

// Foliage by sampling: the share of path points below the forest top of a forest segment.
double SampledFoliage(const APtopo& v, const AV2& path, double forestHeight,
                      const std::vector<bool>& forest)
{
    double total = 0;
    for (std::size_t j = 0; j + 1 < path.size(); ++j) {
        // Over 120 m one sample stands for about 1.2 mm of path, so a wrong decision at a few
        // crossings stays well within the tolerance of 0.01 m.
        const int n = 100000;
        const double len = Distance(path[j], path[j + 1]);
        for (int s = 0; s < n; ++s) {
            const double t = (s + 0.5) / n;
            const double x = path[j].x + t * (path[j + 1].x - path[j].x);
            const double y = path[j].y + t * (path[j + 1].y - path[j].y);
            for (std::size_t a = 0; a + 1 < v.size(); ++a) {
                // The interval is half open, so a sample exactly on a profile point belongs to one
                // segment and is not counted twice.
                if (x < v[a]->x || x >= v[a + 1]->x || !forest[a])
                    continue;
                // The forest top runs parallel to the ground: it is interpolated between the two
                // profile points and lifted by the forest height.
                const double top = v[a]->y + forestHeight +
                                   (v[a + 1]->y - v[a]->y) * (x - v[a]->x) / (v[a + 1]->x - v[a]->x);
                if (y < top)
                    total += len / n;
            }
        }
    }
    return total;
}

TEST_F(ProfileTest, FoliageLengthAgainstASampledPath)
{
    Profile({{0, 0}, {30, 0}, {60, 5}, {90, 5}, {120, 0}}, 120, 10, 10);
    // Forest on the segments starting at 30 and 60 (ground index 2), forest top 20 m above.
    mProfile->mVtopo[1]->GndDefIndex = 2;
    mProfile->mVtopo[2]->GndDefIndex = 2;
    const std::vector<bool> forest{false, true, true, false};
    struct Row {
        const char* name;
        AV2 path;
    };
    // By hand: the first path is inside from 30 to 90, 60 m. The second meets the top exactly at
    // the profile point x = 60 (25 m), leaving about 30.9 m. The third comes down through 25 m at
    // x = 78 and stays inside to 90, about 12.7 m. The fourth, at 40 m, stays above tops of at
    // most 25 m.
    const Row rows[] = {
        {"two points through the forest", {{0, 10}, {120, 10}}},
        {"two points crossing the top", {{0, 10}, {120, 40}}},
        {"three points over and into the forest", {{0, 10}, {50, 35}, {120, 10}}},
        {"entirely above", {{0, 40}, {120, 40}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(mProfile->CalcFoliageLength(row.path),
                    SampledFoliage(mProfile->mVtopo, row.path, 20, forest), 0.01);
    }
    // A single point forms no segment, so there is no length to sum.
    EXPECT_EQ(mProfile->CalcFoliageLength(AV2{{0, 10}}), 0);
    mProfile->mVtopo[1]->GndDefIndex = 255;
    EXPECT_NEAR(mProfile->CalcFoliageLength(AV2{{0, 10}, {120, 10}}),
                SampledFoliage(mProfile->mVtopo, AV2{{0, 10}, {120, 10}}, 20,
                               {false, false, true, false}),
                0.01)
        << "an index outside the table is no forest";
}

TEST_F(ProfileTest, OpeningAgainstALinePlaneIntersection)
{
    mRelief->mPoints.Update(CV5{0, 0, 10, 0, 0}, CV3{100, 50, 10});
    // The segment from (40, 40) to (60, 0): the plane of the path is y = x / 2.
    const CV5b p1{40, 40, 8, 3, 1, false};
    const CV5b p2{60, 0, 6, 1, 2, false};
    CV5b q;
    ASSERT_TRUE(mProfile->OpeningFrom(p1, p2, q));
    // Independent: p1 + f (p2 - p1) on y = x / 2: 40 - 40 f = (40 + 20 f) / 2, f = 0.4.
    const double f = 0.4;
    EXPECT_NEAR(q.x, 48, 1e-9);
    EXPECT_NEAR(q.y, 24, 1e-9);
    EXPECT_NEAR(q.z, 8 + f * (6 - 8), 1e-9);
    EXPECT_NEAR(q.v, 1 + f * (2 - 1), 1e-9);
    // The crossing interpolates the difference z - w, which is 5 at both ends, and gets w back
    // from it: z is 8 - 0.8 = 7.2 and w 2.2. The flag is worked out anew at the crossing, here 1.4
    // + 0.01 > 5, which is false.
    const double t = (8 - 3) + f * ((6 - 1) - (8 - 3));
    EXPECT_NEAR(q.w, q.z - t, 1e-9);
    EXPECT_EQ(q.flag, q.v + 0.01 > t);
    // On the plane y would be 20 at x = 40 and 15 at x = 30; both points have a larger y, so the
    // segment does not reach it.
    const CV5b far1{40, 40, 8, 3, 1, false};
    const CV5b far2{30, 60, 8, 3, 1, false};
    EXPECT_FALSE(mProfile->OpeningFrom(far1, far2, q)) << "both on one side";
    // An end point exactly on the plane (10 = 20 / 2) counts as a crossing and is returned itself,
    // although the other end lies off the plane.
    const CV5b on{20, 10, 5, 1, 0, true};
    ASSERT_TRUE(mProfile->OpeningFrom(on, far1, q));
    EXPECT_EQ(q.x, 20);
}

TEST_F(ProfileTest, PlotOfASmallProfile)
{
    // With no source-ground list the ground column of the expected text holds the plain index 1.
    mProfile->mSrcGroundList = nullptr;
    Profile({{0, 100}, {50, 105}, {100, 100}}, 100, 101.5, 102);
    mProfile->mPeaks.clear();
    const std::string expected =
        Format(msg1137, {0.0, 101.5}) + "\r\n" + Format(msg1138, {100.0, 102.0}) + "\r\n" +
        Format(msg1139, {2}) + "\r\n" + Format(msg1140, {0}) + "\r\n" +
        "Segment\t  1 [X1 Z1 X2 Z2 sigma Boden]:\t   0.00\t 100.00\t  50.00\t 105.00\t 200.00       1 \r\n"
        "Segment\t  2 [X1 Z1 X2 Z2 sigma Boden]:\t  50.00\t 105.00\t 100.00\t 100.00\t 200.00       1 \r\n"
        "0 NegZ points (Index, x, y):\r\n";
    EXPECT_EQ(mProfile->PlotStlRelief(), expected);
    mProfile->mPeaks = {1};
    // The marker depends on this profile index matching an entry of mPeaks, so both are set by
    // hand here.
    mProfile->mMinDetourNdx = 1;
    const std::string withPeak = mProfile->PlotStlRelief();
    EXPECT_NE(withPeak.find("1 NegZ points (Index, x, y):\r\n      1\t  50.00\t 105.00 \t<-- minimum detour\r\n"),
              std::string::npos);
}

TEST_F(ProfileTest, TopPathsOverFlatGroundAndAWall)
{
    Profile({{-5, 0}, {0, 0}, {50, 0}, {100, 0}, {105, 0}}, 100, 2, 2);
    mProfile->SaveTheRelief();
    // Flat ground has no peaks, so one is entered by hand to show that the path call picks the
    // minimum detour from this list. mPeaksSave stays empty, which is why the saved profile yields
    // -1 at the end.
    mProfile->mPeaks = {2};
    AV2plus path;
    EXPECT_TRUE(mProfile->DirectViewPathVtopo(path));
    EXPECT_EQ(path.size(), 2u);
    EXPECT_EQ(mProfile->mMinDetourNdx, 2);
    // A wall 10 m high in the middle.
    mProfile->MergeToVtopo(APtopo{Cut(50, 10, 1)}, 0.1);
    // The line of sight is level at 2 m and the wall reaches 10 m, so the path has to bend once:
    // source, wall top, receiver.
    EXPECT_FALSE(mProfile->DirectViewPathVtopo(path));
    ASSERT_EQ(path.size(), 3u);
    EXPECT_DOUBLE_EQ(path[1].x, 50);
    EXPECT_DOUBLE_EQ(path[1].y, 10);
    AV2plus saved;
    EXPECT_TRUE(mProfile->DirectViewPathSaveVtopo(saved)) << "the saved profile has no wall";
    EXPECT_EQ(mProfile->mMinDetourNdxSave, -1);
}

TEST_F(ProfileTest, DirectViewAndIndices)
{
    Profile({{-5, 0}, {120, 0}}, 100, 1, 1);
    EXPECT_TRUE(mProfile->DirectView());
    Profile({{-5, 0}, {0, 0}, {50, 0}, {120, 0}}, 100, 1, 1);
    // Nothing rises above the ground here either; the answer changes merely because a profile
    // point now lies at x = 0. The function looks at where the points are, not at heights.
    EXPECT_FALSE(mProfile->DirectView());
    mProfile->SetSrcRcvNdx(0, 100);
    EXPECT_EQ(mProfile->mSrcNdx, 1);
    // No point lies at 100, so the receiver index is that of the next one, at 120.
    EXPECT_EQ(mProfile->mRcvNdx, 3);
    Profile({{0, 0}, {100, 0}}, 100, 10, 10);
    EXPECT_NEAR(mProfile->GetHmean(), 10, 1e-6);
    APtopoFree(mProfile->mVtopo);
    EXPECT_EQ(mProfile->GetHmean(), 0) << "no point: no division";
}

} // namespace

namespace {

CV5b Vx(double x, double y, double top)
{
    // The three heights have to agree: the absolute top, the same top above the ground, and the
    // ground at 100 m. A top of 95 thus gives -5 above ground.
    return CV5b{x, y, top, top - cGround, cGround, true};
}

// The vertices are taken as they are, so a building outline has to repeat its first vertex at the
// end to be closed. The kind is what RemoveWallSegments selects by.
RBuildLine Polyline(const AV5b& vertices, int32_t kind = 0)
{
    RBuildLine line;
    line.Vertices = vertices;
    line.WallKind = kind;
    return line;
}

// A north-south wall across the path y = 500 at x.
RBuildLine WallAt(double x, double top, int32_t kind = 0)
{
    return Polyline({Vx(x, 490, top), Vx(x, 510, top)}, kind);
}

// The profile over the flat terrain with a building and a wall map.
class ObstacleTest : public ProfileTest {
protected:
    void SetUp() override
    {
        // The base has to run first: the two maps need its ground and terrain maps, and the
        // profile it made is then replaced by one that knows both obstacle maps.
        ProfileTest::SetUp();
        mBuildings = std::make_unique<CdxfMap>(nullptr, mMap.get(), mDhm.get(), nullptr);
        mWalls = std::make_unique<CdxfMapWalls>(nullptr, mMap.get(), mDhm.get(), nullptr);
        mProfile = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, *mDhm,
                                                            mBuildings.get(), mWalls.get(),
                                                            *mMap, mSrcGround.get(), *mRelief);
    }

    // Source (400, 500) 1.5 m, receiver (600, 500) 4 m above the ground at 100 m.
    void Build(bool meteo)
    {
        mProfile->SetSource(CV5{400, 500, 1.5, 0, 0}, CV3{600, 500, 4});
        if (meteo)
            mProfile->SetTheReliefMeteo();
        else
            mProfile->SetTheReliefBasic();
        // The bare profile is saved right after the build, so that RestoreTheRelief can take the
        // obstacles out again without a new build.
        mProfile->SaveTheRelief();
    }

    std::vector<std::pair<double, double>> Points(const APtopo& v) const
    {
        std::vector<std::pair<double, double>> xy;
        for (const PPtopo& p : v)
            xy.emplace_back(p->x, p->y);
        return xy;
    }

    const CPtopo* At(double x) const
    {
        // The tolerance allows for rounding in the computed cuts but is far smaller than the 0.1 m
        // to a foot, so a foot is not taken for the top. The pointer belongs to the profile and is
        // valid only until the point is removed.
        for (const PPtopo& p : mProfile->mVtopo)
            if (std::fabs(p->x - x) < 1e-4)
                return p.get();
        return nullptr;
    }

    std::unique_ptr<CdxfMap> mBuildings;
    std::unique_ptr<CdxfMapWalls> mWalls;
};

TEST_F(ObstacleTest, BuildingsAndWallsBecomeSpikesAlongThePath)
{
    // A building from 451 to 461 with a top 10 m above ground, a wall at 520 (forest ground
    // east of 500) and a building whose top lies below the terrain.
    mBuildings->mPolylines.push_back(Polyline(
        {Vx(451, 495, 110), Vx(451, 505, 110), Vx(461, 505, 110), Vx(461, 495, 110),
         Vx(451, 495, 110)}));
    mBuildings->mPolylines.push_back(
        Polyline({Vx(530, 495, 95), Vx(530, 505, 95), Vx(535, 505, 95), Vx(530, 495, 95)}));
    mWalls->mPolylines.push_back(WallAt(520, 103));
    Build(false);
    const auto bare = Points(mProfile->mVtopo);
    mProfile->SetTheEdges(3.0, true);

    struct Row {
        double x, y;
        bool building;
        int32_t index;
        int16_t edge;
        uint8_t ground;
    };
    // Path positions are map x minus 400. The building is cut by its first side (edge 0, x = 451)
    // and its third (edge 2, x = 461); its second and fourth sides run parallel to the path. The
    // wall at 520 stands on forest ground, hence type 2.
    const Row rows[] = {{51, 110, true, 0, 0, 1}, {61, 110, true, 0, 2, 1},
                        {120, 103, false, 0, 0, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        const CPtopo* p = At(row.x);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->y, row.y, 1e-4);
        EXPECT_EQ(row.building ? p->BuildIndex : p->WallIndex, AInteger{row.index});
        EXPECT_EQ(row.building ? p->BuildEdge : p->WallEdge, AInt16{row.edge});
        EXPECT_TRUE((row.building ? p->WallIndex : p->BuildIndex).empty());
        EXPECT_EQ(p->GndDefIndex, row.ground);
        EXPECT_EQ(p->Sigma, row.ground == 2 ? 100 : 300);
        // Feet 0.1 m either side on the ground.
        for (double foot : {row.x - 0.1, row.x + 0.1}) {
            const CPtopo* f = At(foot);
            ASSERT_NE(f, nullptr) << foot;
            EXPECT_DOUBLE_EQ(f->y, cGround);
            EXPECT_TRUE(f->ClosedBottom);
        }
    }
    EXPECT_EQ(At(130), nullptr) << "a top below the terrain is not placed";
    // Three cuts are placed with two feet and a top each, 3 x 3 = 9 points, and no terrain point
    // is lost.
    EXPECT_EQ(mProfile->mVtopo.size(), bare.size() + 9);

    CV5 src;
    CV3 rcv;
    mProfile->GetSrcRec(src, rcv);
    EXPECT_DOUBLE_EQ(src.z, cGround + 3);
    // SetTheEdges was given 3 m although the build used 1.5 m, so the pair has to carry the new
    // height, both absolute and above ground.
    EXPECT_DOUBLE_EQ(mRelief->mPoints.mRelSourceHeight, 3);
    EXPECT_DOUBLE_EQ(mProfile->GetRelSrcHeight(), 3);
    EXPECT_TRUE(mRelief->mH.empty()) << "BASIC has no raster to raise";

    mProfile->RestoreTheRelief();
    EXPECT_EQ(Points(mProfile->mVtopo), bare);
}

TEST_F(ObstacleTest, NearCutsAndTheProfileEnds)
{
    // Cuts 5 m behind the source and 2 m before the receiver, with "MinDistRecBarr" 3 m.
    mWalls->mPolylines.push_back(WallAt(395, 110));
    mWalls->mPolylines.push_back(WallAt(598, 110));
    mProfile->mMinDistRecBarr = 3;
    struct Row {
        bool removeNear;
        bool behind, beforeReceiver;
    };
    for (const Row& row : {Row{true, false, false}, Row{false, true, true}}) {
        SCOPED_TRACE(row.removeNear);
        // The profile is rebuilt for each row, since spikes from the row before would otherwise
        // still be in it.
        Build(false);
        mProfile->SetTheEdges(1.5, row.removeNear);
        EXPECT_EQ(At(-5) != nullptr, row.behind);
        EXPECT_EQ(At(198) != nullptr, row.beforeReceiver);
    }

    // A cut 0.05 m from the first profile point cannot have its left foot.
    Profile({{-10, 100}, {0, 100}, {200, 100}, {210, 100}}, 200, 101.5, 104);
    // Profile() puts the pair at the origin, while the walls are cut in map coordinates. The pair
    // is therefore moved to the real path; its length stays 200 m, so the hand-made profile still
    // fits.
    mRelief->mPoints.Update(CV5{400, 500, 101.5, 0, 0}, CV3{600, 500, 104});
    mWalls->mPolylines = {WallAt(390.05, 110), WallAt(391, 110)};
    // The default extension of 5 m would end before both walls, at 9.95 m and 9 m behind the
    // source. For the same reason the cuts are made without removing near ones, which would drop
    // points behind the source.
    mProfile->SetDistanceBuildingsWallsOutOfSrcRcv(20);
    mProfile->SetVtopoShields(false);
    EXPECT_EQ(At(-9.95), nullptr);
    EXPECT_NE(At(-9), nullptr);

    APtopoFree(mProfile->mVtopo);
    mProfile->mVtopo.push_back(std::make_shared<CPtopo>(0, 100, 300, false, 1, false));
    try {
        mProfile->SetVtopoShields(true);
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), msg1133.Text());
    }
}

TEST_F(ObstacleTest, MeteoRasterIsRaisedToTheEllipseThroughTheTop)
{
    mBuildings->mPolylines.push_back(Polyline(
        {Vx(451, 495, 110), Vx(451, 505, 110), Vx(461, 505, 110), Vx(461, 495, 110),
         Vx(451, 495, 110)}));
    Build(true);
    const std::vector<double> before(mRelief->mH.begin(), mRelief->mH.begin() + mRelief->mCount);
    mProfile->SetTheEdges(1.5, true);
    const double d = 200, hS = cGround + 1.5, hR = cGround + 4;
    // Both cuts lie in the first half: the raster point at or after each (2 m raster).
    for (double x : {51.0, 61.0}) {
        SCOPED_TRACE(x);
        // 51 / 2 is rounded up to point 26 (52 m) and 61 / 2 to point 31 (62 m).
        const auto k = static_cast<std::size_t>(std::ceil(x / 2));
        const double L = std::hypot(x, 110 - hS) + std::hypot(d - x, 110 - hR);
        EXPECT_NEAR(mRelief->mH[k], EllipseHeight(2.0 * k, L, d, hS, hR), 1e-6);
    }
    int changed = 0;
    for (int32_t i = 0; i < mRelief->mCount; ++i)
        changed += mRelief->mH[static_cast<std::size_t>(i)] != before[static_cast<std::size_t>(i)];
    // The raster is raised at the two cuts and not between them; the building's roof is not filled
    // in.
    EXPECT_EQ(changed, 2);
}

TEST_F(ObstacleTest, HighScreensAreTakenOut)
{
    // A screen alone, and a screen with a wall at the same place (one profile point).
    mWalls->mPolylines = {WallAt(450, 108, 1000), WallAt(470, 108, 1000), WallAt(470, 106)};
    Build(false);
    mProfile->SetTheEdges(1.5, true);
    ASSERT_NE(At(50), nullptr);
    ASSERT_NE(At(70), nullptr);
    // Both walls cut the path at the same place and share one profile point, which then carries
    // two wall entries.
    EXPECT_EQ(At(70)->WallIndex.size(), 2u);
    EXPECT_FALSE(mProfile->RemoveWallSegments(1000));
    EXPECT_EQ(At(50), nullptr);
    EXPECT_NE(At(70), nullptr) << "a screen beside a wall stays an obstacle";
    // The same holds the other way round: the shared point also has an entry of kind 1000, so
    // asking for kind 0 cannot remove it either.
    EXPECT_FALSE(mProfile->RemoveWallSegments(0));

    mWalls->mPolylines = {WallAt(450, 108, 1000), WallAt(460, 108)};
    Build(false);
    mProfile->SetTheEdges(1.5, true);
    // The wall at 460 has kind 0 and a point of its own. It does not count as a remaining screen,
    // so the result is true and the wall stays.
    EXPECT_TRUE(mProfile->RemoveWallSegments(1000));
    EXPECT_EQ(At(50), nullptr);
    EXPECT_NE(At(60), nullptr);
}

TEST_F(ProfileTest, NearSourceRecordsOfNeighbouringLines)
{
    // The source stands on record 0 (y = 500); the receiver lies to the north. Records 1
    // (y = 506) and 3 (y = 504) cross the way within 10 m, record 2 at 1.5 m lies within the
    // half crest width (2 m) of the source's dam, record 4 lies 20 m away.
    const auto track = [](double y, int32_t ground, double lift) {
        RSourceInput r;
        r.Polypoints = {{300, y, 0, 0, 0}, {380, y, 0, 0, 0}, {500, y, 0, 0, 0}};
        // The second direction deliberately differs from the line, which runs along x. A result of
        // (0.6, 0.8) can therefore come only from the stored value of the crossed segment, 380 to
        // 500, and not from its vertices.
        r.PolySegDirs = {{1, 0, 0}, {0.6, 0.8, 0}};
        r.SrcGroundIndex = ground;
        r.VertShift = lift;
        return r;
    };
    const ASourceInput records{track(500, 1, 0), track(506, 1, 0.5), track(501.5, 1, 0),
                               track(504, 0, 0.25), track(520, 1, 0)};
    RPointSource main;
    main.Position = CV5{400, 500, 1.5, 0, 0};
    main.SrcGroundIndex = 1;
    const CV3 rcv{400, 600, 4};
    mProfile->SetSourceSituation(main, main, 0, rcv, records);
    ASSERT_EQ(mProfile->mNearSources.size(), 2u);
    ASSERT_EQ(mProfile->mNearSourceDist.size(), 2u);
    // The distances are 504 - 500 and 506 - 500. Record 3 comes before record 1, so the order
    // follows the distance and not the table.
    EXPECT_NEAR(mProfile->mNearSourceDist[0], 4, 1e-9);
    EXPECT_NEAR(mProfile->mNearSourceDist[1], 6, 1e-9);
    const RPointSource& first = mProfile->mNearSources[0];
    EXPECT_DOUBLE_EQ(first.Position.x, 400);
    EXPECT_NEAR(first.Position.y, 504, 1e-9);
    EXPECT_EQ(first.Position.z, 0);
    EXPECT_EQ(first.Direction.x, 0.6) << "the direction of the crossed segment";
    EXPECT_EQ(first.Direction.y, 0.8);
    EXPECT_EQ(first.SrcGroundIndex, 0);
    EXPECT_EQ(first.GroundLift, 0.25);
    EXPECT_EQ(mProfile->mNearSources[1].GroundLift, 0.5);
    EXPECT_EQ(mProfile->mSource.SrcGroundIndex, 1);
    EXPECT_EQ(mProfile->mReceiver.y, 600);

    struct Row {
        const char* name;
        int32_t window;
        double maxDist;
        int32_t index;
        std::size_t found;
    };
    // The source stays at y = 500 in all rows; index only moves the window. At the start of the
    // table the window of two is cut to records 0 and 1. With 5 m, record 1 at 6 m drops out and
    // record 3 at 4 m remains.
    const Row rows[] = {
        {"window of two from the start: records 0 and 1", 2, 10, 0, 1},
        {"window 4 around record 3: records 1 to 4 (1 and 3)", 4, 10, 3, 2},
        {"window 2 around record 4: records 3 and 4", 2, 10, 4, 1},
        {"search off", 2000000000, 0, 0, 0},
        {"5 m: only record 3", 2000000000, 5, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mProfile->mNearSourceRecords = row.window;
        mProfile->mNearSourceMaxDist = row.maxDist;
        // The squared limit is a separate member, so whoever changes the distance has to change
        // both.
        mProfile->mNearSourceMaxDist2 = row.maxDist * row.maxDist;
        mProfile->SetSourceSituation(main, main, row.index, rcv, records);
        // The row with the search off follows one that found a source, so 0 here also shows that
        // the old list is emptied.
        EXPECT_EQ(mProfile->mNearSources.size(), row.found);
        EXPECT_EQ(mProfile->mNearSourceDist.size(), row.found);
    }
}

} // namespace
