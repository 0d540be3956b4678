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
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace {

using test_support::LogKind;
using test_support::ScratchLog;

constexpr double cW = 600000;
constexpr double cS = 200000;
constexpr double cGround = 100;

// A flat terrain of 100 m over 1000 m x 1000 m (25 m cells, corner mode), a ground-cover
// raster with forest (index 2) east of x = 500, a source-ground list with one dam (2 m high,
// crest 4 m, slope 1) and the profile object over them.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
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
        for (std::size_t i = 0; i < mMap->mMap.size(); ++i)
            mMap->mMap[i] = static_cast<uint8_t>(i % 201 >= 100 ? 2 : 1);
        mDhm = std::make_unique<CDhmMap>();
        mDhm->CreateMap(cW, cS + 1000, cW + 1000, cS, cGround, 25);
        mDhm->SetToCornerCoordinates();
        mSrcGround = std::make_unique<CSrcGroundList>(*mList);
        ASSERT_TRUE(mSrcGround->ReadSrcGroundDefs(*mNames, true));
        mRelief = std::make_unique<CGroundRelief>(*mNames->mValues);
        mProfile = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, *mDhm, nullptr,
                                                            nullptr, *mMap, mSrcGround.get(),
                                                            *mRelief);
    }
    void TearDown() override { SetConsoleStream(nullptr); }

    static std::string Params()
    {
        return "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\n"
               "RockGrid 10\r\nRtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\n"
               "ReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
               "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
               "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
               "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\n";
    }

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
        for (const auto& [x, y] : points)
            mProfile->mVtopo.push_back(std::make_shared<CPtopo>(x, y, 200, false, 1, false));
        mRelief->mPoints.Update(CV5{0, 0, hS, 0, 0}, CV3{d, 0, hR});
    }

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
    EXPECT_EQ(mProfile->mNearSourceMaxDist, 10.0);
    EXPECT_EQ(mProfile->mNearSourceRecords, 2000000000);
    EXPECT_FLOAT_EQ(mProfile->mCriteria.SlopeR, 0.9f / 450);
    EXPECT_TRUE(mProfile->mNegZobstacles);
    mLog.Write("param.txt", "FileNameNumbers 0\r\nRtDeltaX 2\r\n");
    bool any = false;
    CFileValues params(mLog.File("param.txt"), any);
    try {
        CGroundReliefSegmented p(params, *mDhm, nullptr, nullptr, *mMap, nullptr, *mRelief);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {"MinDistRecBarr"}));
    }
}

TEST_F(ProfileTest, BasicProfileOverFlatTerrainWithADamBesideTheSource)
{
    mProfile->SetSource(CV5{400, 500, 1.5, 0, 0}, CV3{600, 500, 4});
    mProfile->mSource.SrcGroundIndex = 1;
    mProfile->SetTheReliefBasic();
    const APtopo& v = mProfile->mVtopo;
    // The dam: feet 4 m either side at 98 m, crest from -2 to 2 at 100 m (Hoehe 2, slope 1,
    // crest 4), and the point at 0 on the crest.
    const auto at = [&](double x) {
        for (const PPtopo& p : v)
            if (std::fabs(p->x - x) < 1e-9)
                return p->y;
        return -1.0;
    };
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
    const std::vector<std::pair<double, double>> expected{
        {-10.5, cGround}, {-10, 105}, {15, 105}, {15.5, cGround}};
    EXPECT_EQ(near, expected);
    CV5 s;
    CV3 r;
    mProfile->GetSrcRec(s, r);
    EXPECT_DOUBLE_EQ(s.z, 105 + 1.5);
    EXPECT_EQ(mProfile->mVtopo[1]->Sigma, 300) << "the deck has the given ground type";

    // A deck only in front of the source: no bridge.
    record.BridgePoly = {{405, 495, 105, 0, 0}, {415, 495, 105, 0, 0}, {415, 505, 105, 0, 0},
                         {405, 505, 105, 0, 0}};
    mProfile->SetSource(src, rcv);
    mProfile->SetBridge(src, rcv, record, 255);
    EXPECT_EQ(mProfile->mBridgeId, 0);
    EXPECT_TRUE(mProfile->mBridge.empty());
    record.BridgeID = 0;
    mProfile->SetBridge(src, rcv, record, 1);
    EXPECT_EQ(mProfile->mBridgeId, 0);
    record.BridgeID = 7;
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
        const bool forest = std::trunc(x / 5 + 0.5) >= 100;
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
    double lo = hS + (hR - hS) * X / d;
    double hi = lo + L;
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
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 0.0);
    struct Row {
        const char* name;
        double x, y;
        int32_t k;
    };
    const Row rows[] = {
        {"first half: the raster point after", 31, 40, 16},
        {"second half: the raster point before", 71, 30, 35},
        {"on a raster point", 50, 25, 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        APtopo obstacle{std::make_shared<CPtopo>(row.x, row.y, 0, false, 0, false)};
        mProfile->ModifyHeights(obstacle);
        const double L = std::hypot(row.x, row.y - hS) + std::hypot(d - row.x, row.y - hR);
        const double expected = EllipseHeight(2.0 * row.k, L, d, hS, hR);
        EXPECT_NEAR(mRelief->mH[static_cast<std::size_t>(row.k)], expected, 1e-6);
        double h = 0;
        ASSERT_TRUE(mProfile->CalcHeightFromPathLength(2.0 * row.k, L, h));
        EXPECT_NEAR(h, expected, 1e-6);
    }
    // Never lowered; below the line of sight the top itself.
    mRelief->mH[10] = 99;
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(19.5, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[10], 99);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(20, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[10], 99);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(12, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[6], 5);
}

TEST_F(ProfileTest, ShortRastersAreNeverWrittenOutside)
{
    // 1.5 m: 2 raster points; the clamp would give index -1.
    mRelief->SetRelief(CV5{0, 0, 10, 0, 0}, CV3{1.5, 0, 10});
    ASSERT_EQ(mRelief->mCount, 2);
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 0.0);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(0.5, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[0], 0);
    EXPECT_EQ(mRelief->mH[1], 0);
    // 3 m: 3 points; the clamp gives index 0, which is written.
    mRelief->SetRelief(CV5{0, 0, 10, 0, 0}, CV3{3, 0, 10});
    ASSERT_EQ(mRelief->mCount, 3);
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 0.0);
    mProfile->ModifyHeights(APtopo{std::make_shared<CPtopo>(1.2, 5, 0, false, 0, false)});
    EXPECT_EQ(mRelief->mH[0], 5);
}

TEST_F(ProfileTest, FlattenLowersToTheFloorAndReachesTheRasterEnd)
{
    // The profile reaches 20 m beyond the receiver, the raster ends at it.
    Profile({{0, 10}, {20, 12}, {40, 8}, {60, 12}, {80, 10}, {100, 12}}, 80, 12, 12);
    mRelief->SetRelief(CV5{0, 0, 12, 0, 0}, CV3{80, 0, 12});
    ASSERT_EQ(mRelief->mCount, 41);
    std::fill(mRelief->mH.begin(), mRelief->mH.end(), 50.0);
    mProfile->Flatten(30, 9, 100, 9, 2);
    // Points from the one before x = 30 (20) to the last: lowered to 9 where above.
    const std::vector<double> heights{10, 9, 8, 9, 9, 9};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mProfile->mVtopo[i]->y, heights[i]);
        EXPECT_EQ(mProfile->mVtopo[i]->GndDefIndex, i == 0 ? 1 : 2);
    }
    EXPECT_EQ(mProfile->mVtopo[2]->Sigma, 100);
    // Raster points from x = 20 on take the segments' heights; up to the last one (x = 80).
    EXPECT_EQ(mRelief->mH[9], 50);
    EXPECT_DOUBLE_EQ(mRelief->mH[10], 9);
    EXPECT_DOUBLE_EQ(mRelief->mH[15], 8.5);
    EXPECT_DOUBLE_EQ(mRelief->mH[39], 9);
    EXPECT_DOUBLE_EQ(mRelief->mH[40], 9) << "the last raster point, and nothing beyond";
    EXPECT_EQ(mRelief->mGnd[30], 2);
    EXPECT_THROW(mProfile->Flatten(30, 9, 80, 9, 200), ERangeError);
    mProfile->mSrcGroundList = nullptr;
    EXPECT_THROW(mProfile->Flatten(30, 9, 80, 9, 2), ERangeError);
}

PPtopo Cut(double x, double y, int32_t building)
{
    return std::make_shared<CPtopo>(x, y, 300, false, 1, false, AInteger{building}, AInt16{2},
                                    AInteger{}, AInt16{}, AReal{y}, AReal{});
}

TEST_F(ProfileTest, ObstaclesBecomeSpikesWithFeet)
{
    Profile({{-5, 10}, {0, 10}, {50, 10}, {100, 10}, {105, 10}}, 100, 12, 12);
    mProfile->mVtopo[2]->GndDefIndex = 2;
    mProfile->mVtopo[2]->Sigma = 100;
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
        APtopo near{Cut(-1, 20, 1), Cut(50, 20, 2), Cut(98, 20, 3)};
        mProfile->RemoveSomePoints(near);
        EXPECT_EQ(near.size(), row.kept);
    }
}

TEST_F(ProfileTest, SaveAndRestore)
{
    Profile({{0, 0}, {50, 5}, {100, 0}}, 100, 1, 1);
    mProfile->SaveTheRelief();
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
            const CPtopo& p = *mProfile->mVtopo[i];
            if (p.y > 10)
                continue;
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
    EXPECT_EQ(mRelief->mPeaks, AInteger{26});
    EXPECT_EQ(mRelief->mMainPeak, 26);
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
        const int n = 100000;
        const double len = Distance(path[j], path[j + 1]);
        for (int s = 0; s < n; ++s) {
            const double t = (s + 0.5) / n;
            const double x = path[j].x + t * (path[j + 1].x - path[j].x);
            const double y = path[j].y + t * (path[j + 1].y - path[j].y);
            for (std::size_t a = 0; a + 1 < v.size(); ++a) {
                if (x < v[a]->x || x >= v[a + 1]->x || !forest[a])
                    continue;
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
    const double t = (8 - 3) + f * ((6 - 1) - (8 - 3));
    EXPECT_NEAR(q.w, q.z - t, 1e-9);
    EXPECT_EQ(q.flag, q.v + 0.01 > t);
    const CV5b far1{40, 40, 8, 3, 1, false};
    const CV5b far2{30, 60, 8, 3, 1, false};
    EXPECT_FALSE(mProfile->OpeningFrom(far1, far2, q)) << "both on one side";
    const CV5b on{20, 10, 5, 1, 0, true};
    ASSERT_TRUE(mProfile->OpeningFrom(on, far1, q));
    EXPECT_EQ(q.x, 20);
}

TEST_F(ProfileTest, PlotOfASmallProfile)
{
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
    mProfile->mMinDetourNdx = 1;
    const std::string withPeak = mProfile->PlotStlRelief();
    EXPECT_NE(withPeak.find("1 NegZ points (Index, x, y):\r\n      1\t  50.00\t 105.00 \t<-- minimum detour\r\n"),
              std::string::npos);
}

TEST_F(ProfileTest, TopPathsOverFlatGroundAndAWall)
{
    Profile({{-5, 0}, {0, 0}, {50, 0}, {100, 0}, {105, 0}}, 100, 2, 2);
    mProfile->SaveTheRelief();
    mProfile->mPeaks = {2};
    AV2plus path;
    EXPECT_TRUE(mProfile->DirectViewPathVtopo(path));
    EXPECT_EQ(path.size(), 2u);
    EXPECT_EQ(mProfile->mMinDetourNdx, 2);
    // A wall 10 m high in the middle.
    mProfile->MergeToVtopo(APtopo{Cut(50, 10, 1)}, 0.1);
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
    EXPECT_FALSE(mProfile->DirectView());
    mProfile->SetSrcRcvNdx(0, 100);
    EXPECT_EQ(mProfile->mSrcNdx, 1);
    EXPECT_EQ(mProfile->mRcvNdx, 3);
    Profile({{0, 0}, {100, 0}}, 100, 10, 10);
    EXPECT_NEAR(mProfile->GetHmean(), 10, 1e-6);
    APtopoFree(mProfile->mVtopo);
    EXPECT_EQ(mProfile->GetHmean(), 0) << "no point: no division";
}

} // namespace
