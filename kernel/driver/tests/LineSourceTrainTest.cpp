// Emission heights of train sources and the portal terms of tunnels, against the formulas
// evaluated here.

#include "kernel/driver/LineSourceTrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "foundation/OpMode.h"
#include "kernel/driver/Console.h"
#include "terrain/DtmMap.h"
#include "kernel/driver/tests/JobTestSupport.h"

namespace {

COperationMode Mode(bool meteo)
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
        EXPECT_EQ(LineSourceTrain::LevelLabel(Mode(row.meteo), row.index), row.label);
        EXPECT_EQ(LineSourceTrain::SourceHeight(Mode(row.meteo), row.index), row.height);
    }
    EXPECT_EQ(LineSourceTrain::HeightCount(Mode(false)), 5);
    EXPECT_EQ(LineSourceTrain::HeightCount(Mode(true)), 2);
    for (const auto& [meteo, index] : {std::pair{false, 5}, std::pair{true, 2}, std::pair{false, -1}}) {
        SCOPED_TRACE(index);
        try {
            LineSourceTrain::LevelLabel(Mode(meteo), index);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), msg1189.Text());
        }
        EXPECT_THROW(LineSourceTrain::SourceHeight(Mode(meteo), index), ERangeError);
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
                        {"bridge", 5, 0, 0, 0, 2},         {"tunnel", 0, 0, 0, 4, 4},
                        {"gallery", 0, 3, 0, 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto job = Create(Track(row.bridge, row.gallery, row.cut, row.tunnel));
        EXPECT_EQ(job->mKind, row.kind);
        EXPECT_EQ(dynamic_cast<CLineSourceTrain*>(job.get()) != nullptr, row.kind != 0);
        EXPECT_EQ(dynamic_cast<CLineSourceTrainBridge*>(job.get()) != nullptr, row.kind == 2);
        EXPECT_EQ(dynamic_cast<CLineSourceTrainTunnel*>(job.get()) != nullptr, row.kind == 4);
        EXPECT_EQ(job->mStepCount, row.kind == 0 ? 1 : 5);
    }
    // A cut is refused rather than computed as open track; conflicting references too.
    EXPECT_THROW(Create(Track(0, 0, 2, 0)), ERangeError);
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
