// Emission heights of train sources and the portal terms of tunnels, against the formulas
// evaluated here.

#include "kernel/driver/LineSourceTrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "acoustics/DremoRecords.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "foundation/OpMode.h"
#include "kernel/driver/Console.h"
#include "terrain/Aku4.h"
#include "terrain/DtmMap.h"
#include "kernel/driver/tests/JobTestSupport.h"

namespace {

COperationMode TrainMode(bool meteo)
{
    COperationMode m;
    m.mBasic = !meteo;
    m.mMeteo = meteo;
    return m;
}

TEST(LineSourceTrainTest, LabelsAndHeightsPerIndex)
{
    struct Row {
        bool meteo;
        int32_t index;
        const char* label;
        double height;
    };
    const Row rows[] = {
        {false, 0, "D00_", 0.15}, {false, 1, "D05_", 0.65}, {false, 2, "D20_", 2.15},
        {false, 3, "D30_", 3.15}, {false, 4, "D40_", 4.15}, {true, 0, "D05_", 0.65},
        {true, 1, "D30_", 3.15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.label) + (row.meteo ? " METEO" : " BASIC"));
        EXPECT_EQ(LineSourceTrain::LevelLabel(TrainMode(row.meteo), row.index), row.label);
        EXPECT_EQ(LineSourceTrain::SourceHeight(TrainMode(row.meteo), row.index), row.height);
    }
    EXPECT_EQ(LineSourceTrain::HeightCount(TrainMode(false)), 5);
    EXPECT_EQ(LineSourceTrain::HeightCount(TrainMode(true)), 2);
    for (const auto& [meteo, index] : {std::pair{false, 5}, std::pair{true, 2}, std::pair{false, -1}}) {
        SCOPED_TRACE(index);
        try {
            LineSourceTrain::LevelLabel(TrainMode(meteo), index);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), msg1189.Text());
        }
        EXPECT_THROW(LineSourceTrain::SourceHeight(TrainMode(meteo), index), ERangeError);
    }
}

// The portal's inner term written out for n points every s metres.
double InnerTerm(double c, double h, double w, double s, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double m = s / 2 + i * s;
        sum += std::pow(10.0, (-3.0 - c * m / 100.0) / 10.0) * w * h / (m * m + h * h / 4 + w * w / 4);
    }
    return -10.0 * std::max(std::log10(s * sum), -19.9);
}

TEST(LineSourceTrainTest, PortalInnerTerm)
{
    // A 150 m tunnel with points every 10 m: 15 inner points; a 500 m one is cut to 200 m.
    EXPECT_EQ(LineSourceTrain::TunnelInnerPointCount(150.0, 10.0), 15);
    EXPECT_EQ(LineSourceTrain::TunnelInnerPointCount(500.0, 10.0), 20);
    EXPECT_EQ(LineSourceTrain::TunnelInnerPointCount(14.0, 4.0), 4); // 3.5 rounds up
    struct Row {
        const char* name;
        bool inUse, absorbent;
        double expected;
    };
    const Row rows[] = {
        {"absorbent", true, true, InnerTerm(10, 6, 8, 10, 15)},
        {"reflecting", true, false, InnerTerm(4, 6, 8, 10, 15)},
        {"portal not used", false, true, 199.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(LineSourceTrain::PortalInnerTerm(row.inUse, row.absorbent, 6, 8, 10, 15),
                    row.expected, 1e-9);
    }
    // An absorbent lining lets less sound out.
    EXPECT_GT(rows[0].expected, rows[1].expected);
    // No inner point: nothing radiates, held at 199 dB.
    EXPECT_EQ(LineSourceTrain::PortalInnerTerm(true, false, 6, 8, 10, 0), 199.0);
}

TEST(LineSourceTrainTest, PortalDirectivityTerm)
{
    const auto formula = [](double deg) {
        const double g = 2.5 * std::cos(deg * std::numbers::pi / 180) + 1;
        return -10.0 * std::log10(g * g / 5.6);
    };
    struct Row {
        double degrees, expected;
    };
    const Row rows[] = {{0, formula(0)}, {60, formula(60)}, {-60, formula(60)},
                        {90, formula(90)}, {100, 199}, {-135, 199}, {180, 199}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degrees);
        EXPECT_NEAR(LineSourceTrain::PortalDirectivityTerm(row.degrees * std::numbers::pi / 180),
                    row.expected, 1e-12);
    }
    EXPECT_NEAR(formula(0), -10.0 * std::log10(12.25 / 5.6), 1e-12);
}

TEST(LineSourceTrainTest, TunnelSpacingNotAboveZeroRaises)
{
    for (const double s : {0.0, -5.0, std::nan("")}) {
        SCOPED_TRACE(s);
        try {
            LineSourceTrain::TunnelInnerPointCount(100.0, s);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_NE(std::string(e.what()).find("LineSourcePointsDistTunnel"), std::string::npos);
        }
        EXPECT_THROW(LineSourceTrain::PortalInnerTerm(true, true, 6, 8, s, 3), ERangeError);
    }
}

class TrainJobTest : public job_test::JobTest {
protected:
    // A 40 m track along y = 500 from x = 300 with the given structure references.
    int32_t Track(int32_t bridge, int32_t gallery, int32_t cut, int32_t tunnel)
    {
        RSourceInput s;
        s.Name = "Gleis";
        s.Polypoints = {CV5{300, 500, 0, 0, 0}, CV5{340, 500, 0, 0, 0}};
        s.BridgeID = bridge;
        s.GalleryID = gallery;
        s.CutID = cut;
        s.TunnelID = tunnel;
        s.IsPort1 = s.IsPort2 = true;
        s.PortalHeight1 = s.PortalHeight2 = 6;
        s.PortalWidth1 = s.PortalWidth2 = 8;
        mSources->Sources.push_back(s);
        return int32_t(mSources->Sources.size()) - 1;
    }
    std::unique_ptr<CLineSource> Create(int32_t source)
    {
        return CreateLineSource(*mFreqs, *mNames, *mMeteo, *mResults, 0,
                                Receiver("E", 600, 500, 1.5), *mSources, source, *mSrcGround,
                                *mGroundMap, nullptr, nullptr, mArea, *mDhm);
    }
};

TEST_F(TrainJobTest, KindToJobClass)
{
    Build();
    struct Row {
        const char* name;
        int32_t bridge, gallery, cut, tunnel;
        int32_t kind;
    };
    const Row rows[] = {{"plain line", -1, -1, -1, -1, 0}, {"open track", 0, 0, 0, 0, 1},
                        {"bridge", 5, 0, 0, 0, 2},         {"cut", 0, 0, 2, 0, 3},
                        {"tunnel", 0, 0, 0, 4, 4},         {"gallery", 0, 3, 0, 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto job = Create(Track(row.bridge, row.gallery, row.cut, row.tunnel));
        EXPECT_EQ(job->mKind, row.kind);
        EXPECT_EQ(dynamic_cast<CLineSourceTrain*>(job.get()) != nullptr, row.kind != 0);
        EXPECT_EQ(dynamic_cast<CLineSourceTrainBridge*>(job.get()) != nullptr, row.kind == 2);
        EXPECT_EQ(dynamic_cast<CLineSourceTrainCut*>(job.get()) != nullptr, row.kind == 3);
        EXPECT_EQ(dynamic_cast<CLineSourceTrainTunnel*>(job.get()) != nullptr, row.kind == 4);
        EXPECT_EQ(job->mStepCount, row.kind == 0 ? 1 : 5);
    }
    // Conflicting references are refused.
    EXPECT_THROW(Create(Track(7, 0, 3, 0)), ERangeError);
}

TEST_F(TrainJobTest, OneResultStepPerEmissionHeight)
{
    Build();
    auto job = Create(Track(0, 0, 0, 0));
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    const CLineResult& r = *mResults->Results().back();
    ASSERT_EQ(r.Levels.size(), 5u);
    const char* labels[] = {"D00_", "D05_", "D20_", "D30_", "D40_"};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.Levels[k].Name, labels[k]);
        EXPECT_EQ(r.Levels[k].Levels.size(), 24u);
        EXPECT_EQ(r.Meteo[0].Results[k].SubSrcName, labels[k]);
    }
}

TEST_F(TrainJobTest, TunnelSpacing)
{
    for (const char* spacing : {"0", "-3"}) {
        SCOPED_TRACE(spacing);
        Build({{"LineSourcePointsDistTunnel", spacing}});
        try {
            Create(Track(0, 0, 0, 4));
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_NE(std::string(e.what()).find("LineSourcePointsDistTunnel"), std::string::npos);
        }
        mSources.reset();
        mResults.reset();
    }
}

TEST_F(TrainJobTest, TunnelRadiatesFromItsPortals)
{
    Build();
    auto job = Create(Track(0, 0, 0, 4));
    auto* tunnel = dynamic_cast<CLineSourceTrainTunnel*>(job.get());
    ASSERT_NE(tunnel, nullptr);
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    EXPECT_EQ(tunnel->mInnerPoints, 4); // 40 m every 10 m
    ASSERT_EQ(tunnel->mPoints.size(), 2u);
    EXPECT_EQ(tunnel->mPoints[0].Position.x, 300);
    EXPECT_EQ(tunnel->mPoints[1].Position.x, 340);
    // The receiver lies straight ahead of the second portal, behind the first.
    const double inner = LineSourceTrain::PortalInnerTerm(true, false, 6, 8, 10, 4);
    EXPECT_NEAR(tunnel->mPortalAttenuation[1], inner + LineSourceTrain::PortalDirectivityTerm(0), 1e-9);
    EXPECT_NEAR(tunnel->mPortalAttenuation[0], inner + 199.0, 1e-9);
}

TEST_F(TrainJobTest, GeneralDriverCreatesTheJobOfTheSourceKind)
{
    Build();
    const int32_t plain = Track(-1, -1, -1, -1);
    const int32_t bridge = Track(3, 0, 0, 0);
    CConsole console;
    // The driver borrows the run's inputs for the test and gives them back at the end.
    console.mFreqs.reset(mFreqs.get());
    console.mFileNames.reset(mNames.get());
    console.mMeteoLists.reset(mMeteo.get());
    console.mSources.reset(mSources.get());
    console.mSrcGroundList.reset(mSrcGround.get());
    console.mGroundMap.reset(mGroundMap.get());
    console.mResults.reset(mResults.get());
    console.mKoordCheck = std::make_unique<CKoordCheck>(mArea);
    console.mDtmMap = std::make_unique<CDtmMap>();
    console.mDtmMap->CreateMap(job_test::cW, job_test::cS + 1000, job_test::cW + 1000,
                               job_test::cS, job_test::cGround, 25);
    console.mReceivers = std::make_unique<CReceivInputs>();
    console.mReceivers->Receivers = {Receiver("E", 600, 500, 1.5)};
    const auto first = console.CreateSourceJob(plain, 0);
    const auto second = console.CreateSourceJob(bridge, 0);
    EXPECT_THROW(console.CreateSourceJob(plain, 1), ERangeError);
    for (auto* owned : {static_cast<void*>(console.mFreqs.release()),
                        static_cast<void*>(console.mFileNames.release()),
                        static_cast<void*>(console.mMeteoLists.release()),
                        static_cast<void*>(console.mSources.release()),
                        static_cast<void*>(console.mSrcGroundList.release()),
                        static_cast<void*>(console.mGroundMap.release()),
                        static_cast<void*>(console.mResults.release())})
        EXPECT_NE(owned, nullptr);
    EXPECT_EQ(dynamic_cast<CLineSource*>(first.get())->mKind, 0);
    EXPECT_NE(dynamic_cast<CLineSourceTrainBridge*>(second.get()), nullptr);
    EXPECT_EQ(first->mStepCount, 1);
    EXPECT_EQ(second->mStepCount, 5);
}

} // namespace

namespace {

// A terrain section across a track: flat at 500 m up to `foot`, then rising 1 in 2.
APtopo Slope(double foot)
{
    APtopo section;
    for (int x = 0; x <= 100; ++x) {
        const double y = 500.0 + std::max(0.0, x - foot) * 0.5;
        section.push_back(std::make_shared<CPtopo>(x, y, 200.0, false, 0, false));
    }
    return section;
}

TEST(LineSourceTrainTest, CutSidesFromTheTerrainAcrossTheTrack)
{
    struct Row {
        const char* name;
        double foot;
        bool wall;
        double distance;
    };
    // The wall stands where the slope has risen 2.15 m: 4.3 m beyond its foot.
    const Row rows[] = {{"near slope", 10, true, 14.3},
                        {"slope reaching 2.15 m at 50 m", 45.7, true, 50.0},
                        {"slope too far", 60, false, -1},
                        {"flat", 1000, false, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LineSourceTrain::RCutSide side = LineSourceTrain::CutSideOf(Slope(row.foot));
        EXPECT_EQ(side.Wall, row.wall);
        EXPECT_NEAR(side.Distance, row.distance, 1e-9);
        EXPECT_NEAR(side.Angle, row.wall ? std::atan(2.15 / row.distance) : 0.0, 1e-9);
        EXPECT_EQ(side.Height, row.wall ? 2.15 : 0.0);
    }
}

TEST(LineSourceTrainTest, SecondarySourceTerms)
{
    const double pi = std::numbers::pi;
    struct Row {
        double theta;
        double expected;
    };
    for (const Row& row : {Row{-0.1, 199.0}, Row{0.0, -10 * std::log10(0.15)},
                           Row{pi / 6, -10 * std::log10(1.25 + 0.15 - 1.3 * 0.25)},
                           Row{pi / 2, -10 * std::log10(1.35)}}) {
        SCOPED_TRACE(row.theta);
        EXPECT_NEAR(LineSourceTrain::SecondaryElevationTerm(row.theta), row.expected, 1e-9);
    }
    EXPECT_NEAR(LineSourceTrain::CutOpeningTerm(pi / 4, pi / 4), 0.0, 1e-9);
    EXPECT_NEAR(LineSourceTrain::CutOpeningTerm(pi / 8, 0.0), -10 * std::log10(0.25), 1e-9);
    EXPECT_NEAR(LineSourceTrain::CutOpeningTerm(0.0, 0.0), 199.0, 1e-9);
}

TEST(LineSourceTrainTest, CutMirrorGeometry)
{
    // Wall 10 m north of the point; the receiver 30 m east and 40 m north: cos beta = 0.8.
    const LineSourceTrain::RCutMirror m =
        LineSourceTrain::CutMirrorOf(CV2{0, 0}, CV2{0, 1}, 10, CV2{30, 40});
    ASSERT_TRUE(m.Valid);
    EXPECT_NEAR(m.Leg, 12.5, 1e-12);
    EXPECT_NEAR(m.Reflection.x, 7.5, 1e-12);
    EXPECT_NEAR(m.Reflection.y, 10.0, 1e-12);
    EXPECT_NEAR(m.Mirror.x, 0.0, 1e-12);
    EXPECT_NEAR(m.Mirror.y, 20.0, 1e-12);
    // A receiver before the wall, or on the other side of the track: no mirror path.
    EXPECT_FALSE(LineSourceTrain::CutMirrorOf(CV2{0, 0}, CV2{0, 1}, 10, CV2{30, 5}).Valid);
    EXPECT_FALSE(LineSourceTrain::CutMirrorOf(CV2{0, 0}, CV2{0, 1}, 10, CV2{0, -40}).Valid);
    EXPECT_FALSE(LineSourceTrain::CutMirrorOf(CV2{0, 0}, CV2{0, 1}, 10, CV2{0, 0}).Valid);
}

TEST_F(TrainJobTest, CutWithoutWallsGivesTheLevelsOfOpenTrack)
{
    Build();
    auto open = Create(Track(0, 0, 0, 0));
    ASSERT_TRUE(open->Execute()) << open->mErrorText;
    auto job = Create(Track(0, 0, 3, 0));
    auto* cut = dynamic_cast<CLineSourceTrainCut*>(job.get());
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    // Flat terrain: no wall on either side, so no mirror path, and the secondary source's
    // opening term (199 dB) leaves nothing of it.
    EXPECT_FALSE(cut->mSides[0].Wall);
    EXPECT_FALSE(cut->mSides[1].Wall);
    EXPECT_FALSE(cut->mMirror.Valid);
    ASSERT_EQ(cut->mSecondary.size(), 1u);
    const auto& results = mResults->Results();
    ASSERT_GE(results.size(), 2u);
    const CLineResult& openResult = *results[results.size() - 2];
    const CLineResult& cutResult = *results.back();
    ASSERT_EQ(cutResult.Levels.size(), openResult.Levels.size());
    for (std::size_t k = 0; k < cutResult.Levels.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(cutResult.Levels[k].Levels.size(), openResult.Levels[k].Levels.size());
        for (std::size_t b = 0; b < cutResult.Levels[k].Levels.size(); ++b) {
            EXPECT_NEAR(cutResult.Levels[k].Levels[b], openResult.Levels[k].Levels[b], 1e-6);
        }
    }
}

TEST_F(TrainJobTest, CutWallScreeningTheReceiverAddsTheMirrorPath)
{
    Build();
    // A cut along y = 500: the grid rises 5 m from the track's node row to the next one
    // (25 m) on both sides, then stays level, so each side rises 2.15 m at 10.75 m.
    C2dScale& grid = *mDhm->Scale;
    for (int32_t iy = 0; iy < grid.ny; ++iy) {
        const double rise = std::min(std::fabs(iy * 25.0 - 500.0), 25.0) / 25.0 * 5.0;
        for (int32_t ix = 0; ix < grid.nx; ++ix) {
            (*mDhm->Heights)[std::size_t(grid.Index1d(ix, iy))] = job_test::cGround + rise;
        }
    }
    // The receiver 200 m north on the level ground: the northern wall screens the track.
    const RReceivInput north = Receiver("N", 320, 700, 1.5);
    const auto create = [&](int32_t source) {
        return CreateLineSource(*mFreqs, *mNames, *mMeteo, *mResults, 0, north, *mSources, source,
                                *mSrcGround, *mGroundMap, nullptr, nullptr, mArea, *mDhm);
    };
    auto open = create(Track(0, 0, 0, 0));
    ASSERT_TRUE(open->Execute()) << open->mErrorText;
    auto job = create(Track(0, 0, 3, 0));
    auto* cut = dynamic_cast<CLineSourceTrainCut*>(job.get());
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    for (const LineSourceTrain::RCutSide& side : cut->mSides) {
        EXPECT_TRUE(side.Wall);
        EXPECT_NEAR(side.Distance, 10.75, 1e-6);
    }
    ASSERT_TRUE(cut->mMirror.Valid);
    const RPointSource& last = cut->mPoints.back();
    EXPECT_NEAR(cut->mMirror.Leg, 10.75 * std::hypot(320 - last.Position.x, 200.0) / 200.0, 1e-6);
    EXPECT_NEAR(cut->mMirror.Mirror.y, 500 + 2 * 10.75, 1e-6);

    EXPECT_NEAR(cut->mWallTop - cut->mTrackHeight, 2 * 2.15, 1e-6);

    // The wall's top stands 4.3 m above the track on the bank's 2.15 m. The direct path
    // bends over the bank's edge (5 m at 25 m): from 3.15 m (step 3) it passes the wall at
    // 3.15 + 1.85 * 10.75 / 25 = 3.95 m, below the top, so the mirror path joins; from
    // 4.15 m (step 4) at 4.52 m it does not, so step 3 is the last with a mirror path. Step 3
    // has no secondary source: the last point's total is the energy sum of its direct path
    // (that of open track) and its mirror path.
    ASSERT_EQ(open->mPoints.size(), cut->mPoints.size());
    const std::size_t step = 3;
    const AReal direct = Atotal(open->mPoints.back().ResultsMeteo[0].Results[step]);
    const AReal mirror = Atotal(cut->mMirrorResults.at(0));
    const AReal combined = Atotal(last.ResultsMeteo[0].Results[step]);
    ASSERT_EQ(direct.size(), 24u);
    ASSERT_EQ(mirror.size(), 24u);
    ASSERT_EQ(combined.size(), 24u);
    for (std::size_t b = 0; b < 24; ++b) {
        SCOPED_TRACE(b);
        const double expected =
            -10 * std::log10(std::pow(10.0, -direct[b] / 10) + std::pow(10.0, -mirror[b] / 10));
        EXPECT_NEAR(combined[b], expected, 1e-6);
        EXPECT_LT(combined[b], direct[b]);
    }
    // Step 4 passes above the wall's top: the direct path alone.
    const AReal direct4 = Atotal(open->mPoints.back().ResultsMeteo[0].Results[4]);
    const AReal combined4 = Atotal(last.ResultsMeteo[0].Results[4]);
    ASSERT_EQ(combined4.size(), direct4.size());
    for (std::size_t b = 0; b < direct4.size(); ++b) {
        EXPECT_NEAR(combined4[b], direct4[b], 1e-9) << b;
    }
}

} // namespace
