// Tests of the path routines over a pair's vertical profile: the points between the pair's
// source and receiver indices, the pieces per meteo layer against the layer lengths of the
// straight path computed here, and the propagation type along the profile's ground types.
#include "acoustics/meteo/PathFuncProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/MeteoList.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

using test_support::LogKind;
using test_support::ScratchLog;

// A profile object over an empty ground-cover map; the tests set its points themselves.
class PathFuncProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The objects built below may write to the console, so the stream is redirected first.
        // TearDown takes the redirection back while mConsole still exists, since it runs before
        // the fixture's members are destroyed.
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        // These are the files that site.lst names further down. They exist with one dummy line,
        // and the tests take their terrain points from Flat instead.
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        mLog.Write("param.txt",
                   "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\n"
                   "RockGrid 10\r\nRtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\n"
                   "ReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
                   "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
                   "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
                   "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\n"
                   "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n"
                   "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 1000\r\n"
                   "AatmDelta 100\r\nLinLogProfilesHeight 100\r\nLogSize 0\r\n");
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\n");
        // The objects are built in the order they need each other: the names supply the parameter
        // values, the map takes the list, and the profile takes the map and the relief. The
        // members are declared in the same order, so they are destroyed in reverse and the profile
        // goes before what it was built from.
        mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                       mLog.File("site.lst"));
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        mArea.SetArea(1000, 1000, false, 600000, 200000, 0);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mRelief = std::make_unique<CGroundRelief>(*mNames->mValues);
        mProfile = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, mDhm, nullptr,
                                                            nullptr, *mMap, nullptr, *mRelief);
    }
    void TearDown() override { SetConsoleStream(nullptr); }

    // Flat ground at 100 m with the given x and ground types; source at 0, receiver at d.
    void Flat(std::initializer_list<std::pair<double, uint8_t>> points, double d)
    {
        APtopoFree(mProfile->mVtopo);
        for (const auto& [x, gnd] : points)
            mProfile->mVtopo.push_back(std::make_shared<CPtopo>(x, 100, 200, false, gnd, false));
        // The indices are looked up from the x values, so the points must be in place first. With
        // points at -10, 0, 20, 50, 80, 100 and 120 and d = 100 they become 1 and 5.
        mProfile->SetSrcRcvNdx(0, d);
    }

    ScratchLog mLog{"pathfunc-profile", LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    CKoordCheck mArea;
    CDhmMap mDhm;
    std::unique_ptr<CGroundMap> mMap;
    std::unique_ptr<CGroundRelief> mRelief;
    std::unique_ptr<CGroundReliefSegmented> mProfile;
};

// Sets just the upper bound of each layer, in the order given; the other fields keep their
// defaults.
Aair Layers(std::initializer_list<float> tops)
{
    Aair air;
    for (float top : tops) {
        Rair layer;
        layer.ZMax = top;
        air.push_back(layer);
    }
    return air;
}

TEST_F(PathFuncProfileTest, PointsBetweenTheSourceAndTheReceiverIndex)
{
    Flat({{-10, 1}, {0, 1}, {20, 1}, {50, 2}, {80, 2}, {100, 2}, {120, 2}}, 100);
    // The extra points at -10 and 120 keep both indices away from the ends of the profile, so a
    // routine that walked the whole profile would return seven points instead of five.
    ASSERT_EQ(mProfile->mSrcNdx, 1);
    ASSERT_EQ(mProfile->mRcvNdx, 5);
    const AV2plus path{{0, 104, -1, true}, {100, 101.5, -1, true}};
    Atopo points;
    PointsOn(path, *mProfile, points);
    const double xs[] = {0, 20, 50, 80, 100};
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // The path falls 2.5 m over 100 m. At x = 50 that gives 104 - 1.25 = 102.75, which is 2.75
        // m above the flat ground.
        const double z = 104 - 2.5 * xs[k] / 100;
        EXPECT_DOUBLE_EQ(points[k].X, xs[k]);
        EXPECT_NEAR(points[k].Z, z, 1e-12);
        EXPECT_NEAR(points[k].Hgnd, z - 100, 1e-12);
        EXPECT_EQ(points[k].Zgnd, 100);
        EXPECT_EQ(points[k].GndDefIndex, k < 2 ? 1 : 2);
    }
    // Indices that do not lie in the profile.
    mProfile->mRcvNdx = 7;
    // Seven points have the indices 0 to 6, so 7 is the first one past the end.
    EXPECT_THROW(PointsOn(path, *mProfile, points), ERangeError);
}

TEST_F(PathFuncProfileTest, PiecesPerLayerOfAFallingPath)
{
    Flat({{-10, 1}, {0, 1}, {20, 1}, {50, 2}, {80, 2}, {100, 2}, {120, 2}}, 100);
    // 4 m above ground at the source, 1.5 m at the receiver.
    const AV2plus path{{0, 104, -1, true}, {100, 101.5, -1, true}};
    // The same bounds as in the call of Layers below, kept as a vector because the expected
    // lengths need them by index. Both lists must be changed together.
    const std::vector<float> tops{1, 2.5, 3, 10};
    const Aair air = Layers({1, 2.5, 3, 10});
    AHeightsGnd pieces;
    LengthsAndHeigthsFrom(*mProfile, path, air, pieces);

    // The straight path's length inside each layer: the x range where its height above
    // ground lies in (top of the layer below, top of the layer], times the slope factor.
    const double slope = 2.5 / 100;
    // Gives the x at which the path has sunk to height h, held within the path. For h = 3 it is 1
    // / 0.025 = 40, for 2.5 it is 60; h = 1 would be 120 and becomes 100, h = 10 becomes 0.
    const auto xAt = [&](double h) { return std::clamp((4 - h) / slope, 0.0, 100.0); };
    std::map<int32_t, double> expected;
    for (std::size_t c = 0; c < tops.size(); ++c) {
        // The lowest layer has no layer below it, so a very low bound stands in and xAt turns it
        // into the receiver's x. Along x the layers then get 0, 40, 20 and 40 m, together the full
        // 100 m.
        const double lo = c == 0 ? -1e9 : tops[c - 1];
        const double len = (xAt(lo) - xAt(tops[c])) * std::sqrt(1 + slope * slope);
        // The path ends at 1.5 m and never enters layer 0. Leaving that layer out lets the size
        // comparison below catch a piece put into a layer the path does not touch, even one of
        // length 0.
        if (len > 0)
            expected[static_cast<int32_t>(c)] = len;
    }
    std::map<int32_t, double> got;
    double total = 0;
    for (const RHeightsGnd& piece : pieces) {
        // Summing per layer keeps the check independent of how many pieces a layer is split into,
        // for example at the ground points.
        got[piece.Layer] += piece.Len;
        total += piece.Len;
    }
    EXPECT_NEAR(total, std::hypot(100, 2.5), 1e-9);
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [layer, len] : expected) {
        SCOPED_TRACE(layer);
        EXPECT_NEAR(got[layer], len, 1e-9);
    }
    EXPECT_EQ(pieces.front().Hgnd, 4);
    // The list closes with a piece of no length at the receiver.
    EXPECT_EQ(pieces.back().Len, 0);
    EXPECT_THROW(LengthsAndHeigthsFrom(*mProfile, path, Aair{}, pieces), ERangeError);
}

TEST_F(PathFuncProfileTest, PropagationTypeAlongTheGroundTypes)
{
    std::unique_ptr<CFreqs> freqs = acoustics_test::MakeFreqs(*mNames->mValues, "M");
    CMeteoList list(*freqs, *mNames->mValues);
    // One profile per ground type: the ground index of a point selects the entry, so types 0 to 2
    // are valid here.
    list.mProfiles.resize(3);
    for (RSingleRtMeteo& p : list.mProfiles)
        p.Rt.resize(72);
    // From the source: ground 1, then 2, then 0.
    Flat({{-10, 1}, {0, 1}, {20, 1}, {50, 2}, {80, 2}, {100, 0}, {120, 0}}, 100);
    // t0 to t2 belong to the ground types 0 to 2, not to the order along the path, which meets 1,
    // then 2, then 0. In the second row t1 is unset, so t2 = 2 decides although t0 is set too.
    struct Row {
        const char* name;
        uint8_t t0, t1, t2;
        uint8_t expected;
    };
    const Row rows[] = {
        {"the first ground decides", 2, 1, 2, 1},
        {"an unset type passes to the next ground", 1, 0, 2, 2},
        {"the last ground", 1, 0, 0, 1},
        {"none set", 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list.mProfiles[0].Rt[17].PropagType = row.t0;
        list.mProfiles[1].Rt[17].PropagType = row.t1;
        list.mProfiles[2].Rt[17].PropagType = row.t2;
        EXPECT_EQ(GetPropagationType(list, *mProfile, 17), row.expected);
    }
    // Each profile has 72 entries, so 71 is the last valid index.
    EXPECT_THROW(GetPropagationType(list, *mProfile, 72), ERangeError);
    // Point 3 lies at x = 50, between source and receiver. The last row left the three types at 0,
    // so no earlier ground ends the search before it gets to the point with the unknown type.
    mProfile->mVtopo[3]->GndDefIndex = 5;
    EXPECT_THROW(GetPropagationType(list, *mProfile, 17), ERangeError);
}

} // namespace
