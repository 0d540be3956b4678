// Tests of the terrain sections of the height model: sections over a grid sampled from a
// plane (heights against the plane's formula), the walk's ends in corner mode, the ground
// types and the extra point at a change of ground type, mean heights of a line, the
// smoothing towards the chord and the blending spline.
#include "terrain/DhmMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "acoustics/GroundList.h"
#include "base/Exceptions.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/Groundmap.h"
#include "terrain/Groundsegrelief.h"
#include "terrain/KoordCheck.h"

namespace {

using test_support::LogKind;
using test_support::ScratchLog;

constexpr double cW = 600000;
constexpr double cS = 200000;

// The plane the grids are sampled from (relative coordinates).
double SectionPlane(double x, double y)
{
    return 400 + 0.1 * x - 0.05 * y;
}

// A 1000 m x 1000 m grid of 25 m cells holding the plane, in cell-centre or corner mode.
std::unique_ptr<CDhmMap> PlaneGrid(bool cellCentre)
{
    auto dhm = std::make_unique<CDhmMap>();
    dhm->CreateMap(cW, cS + 1000, cW + 1000, cS, 0, 25);
    if (!cellCentre)
        dhm->SetToCornerCoordinates();
    const double off = cellCentre ? 12.5 : 0;
    for (int64_t i = 0; i < dhm->Nx(); ++i)
        for (int64_t j = 0; j < dhm->Ny(); ++j)
            (*dhm->Heights)[static_cast<std::size_t>(dhm->Scale->Index1d(i, j))] =
                SectionPlane(i * 25 + off, j * 25 + off);
    return dhm;
}

std::vector<double> Xs(const APtopo& list)
{
    std::vector<double> xs;
    for (const PPtopo& p : list)
        xs.push_back(p->x);
    return xs;
}

TEST(DhmSections, SectionOverAPlaneInCellCentreMode)
{
    const auto dhm = PlaneGrid(true);
    APtopo profile;
    // Along x at y = 512.5 (a grid row of points), from 412.5 to 612.5.
    dhm->CreateSplineRelief(CV2{412.5, 512.5}, CV2{612.5, 512.5}, nullptr, profile, 0.5);
    ASSERT_GE(profile.size(), 9u);
    // The first column lies half a cell before the one below the margin point (387.5).
    EXPECT_DOUBLE_EQ(profile.front()->x, -50);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_NEAR(profile[i]->x - profile[i - 1]->x, 25, 1e-9);
        }
        const double x = 412.5 + profile[i]->x;
        EXPECT_NEAR(profile[i]->y, SectionPlane(x, 512.5), 1e-9);
        EXPECT_EQ(profile[i]->GndDefIndex, 0);
        EXPECT_EQ(profile[i]->Sigma, 200);
        EXPECT_FALSE(profile[i]->IsBallastBed);
        EXPECT_FALSE(profile[i]->InOuterArea);
    }
    EXPECT_EQ(dhm->SubSteps.load(), -1) << "a section without ground map";
}

TEST(DhmSections, CornerModeWalkFromMinus25To150)
{
    const auto dhm = PlaneGrid(false);
    APtopo profile;
    dhm->CreateSplineRelief(CV2{400, 300}, CV2{500, 300}, nullptr, profile, 0.5);
    EXPECT_EQ(Xs(profile), (std::vector<double>{-25, 0, 25, 50, 75, 100, 125, 150}));
    for (const PPtopo& p : profile)
        EXPECT_NEAR(p->y, SectionPlane(400 + p->x, 300), 1e-9);
    // Backwards: the same columns from the other side.
    APtopo back;
    dhm->CreateSplineRelief(CV2{500, 300}, CV2{400, 300}, nullptr, back, 0.5);
    EXPECT_EQ(Xs(back), (std::vector<double>{-25, 0, 25, 50, 75, 100, 125, 150}));
    EXPECT_NEAR(back.front()->y, SectionPlane(525, 300), 1e-9);
}

TEST(DhmSections, ADiagonalWalksTheRows)
{
    const auto dhm = PlaneGrid(false);
    APtopo profile;
    dhm->CreateSplineRelief(CV2{410, 400}, CV2{510, 500}, nullptr, profile, 0.5);
    // Rows y = 375, 400, ...: the first point lies 25 m further south than the start, so
    // 25 * sqrt(2) before it (columns would give 35 * sqrt(2)).
    ASSERT_FALSE(profile.empty());
    EXPECT_NEAR(profile.front()->x, -25 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(profile[1]->x, 0, 1e-9);
    EXPECT_NEAR(profile[1]->y, SectionPlane(410, 400), 1e-9);
}

TEST(DhmSections, StartEqualToEndAndNaN)
{
    const auto dhm = PlaneGrid(true);
    APtopo profile;
    try {
        dhm->CreateSplineRelief(CV2{400, 300}, CV2{400, 300}, nullptr, profile, 0.5);
        ADD_FAILURE() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(std::string(e.what()), "Normalize_");
    }
    EXPECT_THROW(dhm->CreateSplineRelief(CV2{std::nan(""), 300}, CV2{400, 300}, nullptr, profile, 0.5),
                 EMathError);
    EXPECT_TRUE(profile.empty());
}

// A ground-cover raster of 5 m cells over the grid: ground 1 up to x = 310, ground 2 from 315.
class DhmGroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        mLog.Write("param.txt", "FileNameNumbers 0\r\nFlowResSigma 200\r\nForestGrid 5\r\n"
                                "RockGrid 10\r\nTerrainTypeGrid 5\r\n");
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\n");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                       mLog.File("site.lst"));
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        for (int i = 1; i <= 2; ++i) {
            RGroundTypeDef def;
            def.Name = "G" + std::to_string(i);
            def.TypeID = i;
            def.Sigma = 1000.0 * i;
            def.IsBallast = i == 2;
            mList->mDefs.push_back(def);
            mList->mUsed.push_back(true);
        }
        mArea.SetArea(1000, 1000, false, cW, cS, 0);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mMap->InitMap(100000, 100000);
        const int64_t nx = 201;
        for (std::size_t i = 0; i < mMap->mMap.size(); ++i)
            mMap->mMap[i] = static_cast<uint8_t>(static_cast<int64_t>(i) % nx <= 62 ? 1 : 2);
    }
    void TearDown() override { SetConsoleStream(nullptr); }

    ScratchLog mLog{"dhmsections", LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    CKoordCheck mArea;
    std::unique_ptr<CGroundMap> mMap;
};

TEST_F(DhmGroundTest, AChangeOfGroundAddsOnePointAtTheFirstSubStep)
{
    const auto dhm = PlaneGrid(false);
    dhm->SetTerrainTypeGrid(5);
    ASSERT_EQ(dhm->SubSteps.load(), 4);
    APtopo profile;
    dhm->CreateSplineRelief(CV2{200, 500}, CV2{400, 500}, mMap.get(), profile, 0.5);
    // Columns every 25 m from x = 175 (distance -25); the ground changes between the columns
    // at 300 (ground 1) and 325 (ground 2): the sub-steps 305, 310 still have ground 1, 315
    // has ground 2. The first change (from "no point" to ground 1) adds nothing.
    const std::vector<double> expected{-25, 0, 25, 50, 75, 100, 115, 125, 150, 175, 200, 225, 250};
    ASSERT_EQ(Xs(profile), expected);
    const CPtopo& extra = *profile[6];
    EXPECT_NEAR(extra.y, SectionPlane(315, 500), 1e-9) << "height interpolated between the columns";
    EXPECT_EQ(extra.GndDefIndex, 2);
    EXPECT_EQ(extra.Sigma, 2000);
    EXPECT_TRUE(extra.IsBallastBed);
    EXPECT_EQ(profile[5]->GndDefIndex, 1);
    EXPECT_EQ(profile[5]->Sigma, 1000);
    EXPECT_EQ(profile[7]->GndDefIndex, 2);

    // Without a ground map the count becomes -1 and the next section finds no sub-step.
    APtopo plain;
    dhm->CreateSplineRelief(CV2{200, 500}, CV2{400, 500}, nullptr, plain, 0.5);
    APtopo again;
    dhm->CreateSplineRelief(CV2{200, 500}, CV2{400, 500}, mMap.get(), again, 0.5);
    EXPECT_EQ(again.size(), expected.size() - 1);
    dhm->SetTerrainTypeGrid(5);
    APtopo restored;
    dhm->CreateSplineRelief(CV2{200, 500}, CV2{400, 500}, mMap.get(), restored, 0.5);
    EXPECT_EQ(restored.size(), expected.size());
}

TEST(DhmSections, GetHmean)
{
    auto dhm = std::make_unique<CDhmMap>();
    dhm->CreateMap(cW, cS + 500, cW + 500, cS, 100, 25);
    EXPECT_NEAR(dhm->GetHmean(CV3{100, 100, 110}, CV3{300, 200, 110}), 10, 1e-4);
    EXPECT_EQ(dhm->GetHmean(CV3{100, 100, 90}, CV3{300, 200, 95}), 0);
    // A sloping line from 100 to 120 m over flat ground: mean 10 over the 11 samples.
    EXPECT_NEAR(dhm->GetHmean(CV3{100, 100, 100}, CV3{300, 200, 120}), 10, 1e-4);
}

TEST(DhmSections, ReliefSmoothing)
{
    CDhmMap dhm;
    const auto make = [] {
        APtopo p;
        for (const auto& [x, y] : {std::pair{-10.0, 100.0}, {0.0, 100.0}, {50.0, 99.0},
                                   {100.0, 100.0}, {110.0, 100.0}})
            p.push_back(std::make_shared<CPtopo>(x, y, 0, false, 0, false));
        return p;
    };
    APtopo profile = make();
    dhm.ReliefSmoothing(CV3{0, 0, 2}, CV3{100, 0, 2}, profile);
    EXPECT_NEAR(profile[2]->y, 99.7, 1e-6) << "1 m below the chord: 0.7 m towards it";
    EXPECT_NEAR(profile[2]->x, 50, 1e-9);
    EXPECT_NEAR(profile[1]->y, 100, 1e-9);

    APtopo close = make();
    dhm.ReliefSmoothing(CV3{0, 0, 2}, CV3{0.5, 0, 2}, close);
    EXPECT_EQ(close[2]->y, 99) << "d < 1";
    APtopo one{std::make_shared<CPtopo>(0, 99, 0, false, 0, false)};
    dhm.ReliefSmoothing(CV3{0, 0, 2}, CV3{100, 0, 2}, one);
    EXPECT_EQ(one[0]->y, 99);
    APtopo above = make();
    dhm.ReliefSmoothing(CV3{0, 0, -5}, CV3{100, 0, -5}, above);
    EXPECT_EQ(above[2]->y, 99) << "the sight line passes below";
}

TEST(DhmSections, Bspline)
{
    const CDhmMap dhm;
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_DOUBLE_EQ(dhm.Bspline(7, 2, 4, 9, t, 0), 2 + t * 2);
    // Collinear points: both extrapolations agree with the line.
    // Collinear points: both one-sided extrapolations agree with the line, so any weight
    // gives the linear value: (1.5 + 0.8 * 0.5 * 1.5 + 0.8 * 0.5 * 1.5) / 1.8.
    EXPECT_NEAR(dhm.Bspline(0, 1, 2, 3, 0.5, 0.8), 1.5, 1e-12);
    // Against the formula written out for uneven points.
    const double t = 0.25, u = 0.75, w = 0.5;
    EXPECT_NEAR(dhm.Bspline(1, 4, 2, 8, t, w),
                (4 + t * (2 - 4) + w * u * (4 + t * (4 - 1)) + w * t * (2 + u * (2 - 8))) / (1 + w),
                1e-12);
    EXPECT_THROW(dhm.Bspline(0, 1, 2, 3, -0.1, 1), CAkuErr);
    EXPECT_THROW(dhm.Bspline(0, 1, 2, 3, 1.1, 1), CAkuErr);
    EXPECT_THROW(dhm.Bspline(0, 1, 2, 3, std::nan(""), 1), CAkuErr);
}

} // namespace
