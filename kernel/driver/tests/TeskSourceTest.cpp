// The weapon-source job and the line-source job over a flat terrain: emission angles from the
// geometry of firing direction and receiver, the building term, pairs beyond the maximum
// distance, projectile bangs with and without emission point (their stored levels and times
// from the shot-event routines by meaning), the line sum of a single point, points at the
// receiver and off the map, a failing pair and a missing parameter.

#include "kernel/driver/TeskSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/TeskFunc.h"
#include "kernel/driver/LineSource.h"
#include "kernel/driver/tests/JobTestSupport.h"

namespace {

using job_test::cGround;

class TeskSourceTest : public job_test::JobTest {
protected:
    std::unique_ptr<CTeskSource> Job(int32_t source, const RReceivInput& receiver)
    {
        return std::make_unique<CTeskSource>(*mFreqs, *mResults, mDb, 0, receiver, mSources->Shots,
                                             *mSources, source, *mSrcGround, *mGroundMap, nullptr,
                                             nullptr, *mDhm, *mMeteo, *mNames);
    }
    const CLineResultTesk& Stored() const
    {
        const auto* r = dynamic_cast<const CLineResultTesk*>(mResults->Results().back().get());
        EXPECT_NE(r, nullptr);
        return *r;
    }
    static RSourceInputQuarvel Muzzle(double degrees)
    {
        RSourceInputQuarvel s;
        s.ReportType = cReportMuzzleBlast;
        s.WeaponIndex = 0;
        const double a = degrees * std::numbers::pi / 180.0;
        s.MuzzleDir = CV3{std::cos(a), std::sin(a), 0.0};
        return s;
    }
    // A straight supersonic flight along y = 500 at 2 m above the ground from x0 to x1.
    static RSourceInputQuarvel Flight(double x0, double x1)
    {
        RSourceInputQuarvel s;
        s.ReportType = cReportProjectile;
        s.WeaponIndex = 1;
        for (double x = x0; x <= x1 + 1e-9; x += 2.0) {
            RBallistPoint p;
            p.Px = x;
            p.Py = 500;
            p.Pz = 2;
            p.GroundHeight = float(cGround);
            p.RunTime = float((x - x0) / 680.0);
            p.Vbullet = 680;
            p.Vs = 340;
            p.Fc = 900;
            p.Kappa = -0.4f;
            p.Lesbb = 130;
            s.Trajectory.push_back(p);
        }
        return s;
    }
};

TEST_F(TeskSourceTest, MuzzleBlastEmissionAngle)
{
    Build();
    struct Row {
        double degrees, cosine;
    };
    // Source and receiver 1.5 m above flat ground: the first leg is horizontal, towards +x.
    const Row rows[] = {{0, 1.0}, {60, 0.5}, {-60, 0.5}, {180, -1.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degrees);
        const int32_t s = AddShot("Q", 300, 500, 1.5, Muzzle(row.degrees));
        auto job = Job(s, Receiver("E", 600, 500, 1.5));
        ASSERT_TRUE(job->Execute()) << job->mErrorText;
        const CLineResultTesk& r = Stored();
        EXPECT_NEAR(r.mCosEmission, row.cosine, 1e-6);
        // Free sight: no weapon term, no building.
        EXPECT_EQ(r.mAlateral, Asingle(24, 0.0F));
        EXPECT_EQ(r.mAbottom, Asingle(24, 0.0F));
        EXPECT_EQ(r.mAtransm, Asingle(24, 0.0F));
        EXPECT_EQ(r.mAbuild, Asingle(24, 0.0F));
        EXPECT_EQ(r.mTrajectoryIndex, -1);
        EXPECT_NEAR(r.mEventTime, 300.0 / mFreqs->mC, 1e-5);
        // The stored divergence is the pair's plus Lref (one point of weight 1).
        const RDremoResult& point = job->mPoints[0].ResultsMeteo[0].Results[0];
        const RDremoResult& stored = r.Meteo[0].Results[0];
        ASSERT_EQ(stored.Adiv.size(), 24u);
        for (std::size_t i = 0; i < 24; ++i)
            EXPECT_NEAR(stored.Adiv[i], point.Adiv[i] + job->mLref, 1e-9);
        EXPECT_TRUE(r.Complete);
        EXPECT_FALSE(r.OutOfRange);
        EXPECT_EQ(r.SrcName, "Q");
        EXPECT_EQ(r.RcvName, "E");
    }
}

TEST_F(TeskSourceTest, BuildingTermOnlyForReceiversOnBuildings)
{
    Build();
    const int32_t s = AddShot("Q", 300, 500, 1.5, Muzzle(0));
    auto plain = Job(s, Receiver("E", 600, 500, 1.5));
    ASSERT_TRUE(plain->Execute()) << plain->mErrorText;
    EXPECT_EQ(Stored().mAbuild, Asingle(24, 0.0F));
    auto onBuilding = Job(s, Receiver("E", 600, 500, 1.5, "Haus 3"));
    ASSERT_TRUE(onBuilding->Execute()) << onBuilding->mErrorText;
    EXPECT_EQ(Stored().mAbuild, Asingle(24, 3.0F));
}

TEST_F(TeskSourceTest, PairBeyondMaximumDistanceKeepsWeaponArraysEmpty)
{
    Build({{"MaxDistance", "100"}});
    const int32_t s = AddShot("Q", 300, 500, 1.5, Muzzle(0));
    auto job = Job(s, Receiver("E", 600, 500, 1.5, "Haus 3"));
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    const CLineResultTesk& r = Stored();
    ASSERT_EQ(r.Meteo[0].Results[0].Adiv.size(), 24u);
    for (const double adiv : r.Meteo[0].Results[0].Adiv)
        EXPECT_NEAR(adiv, 0.0, 1e-9);
    EXPECT_TRUE(r.mAbuild.empty());
    EXPECT_TRUE(r.mAlateral.empty());
    EXPECT_TRUE(r.mAbottom.empty());
    EXPECT_TRUE(r.mAtransm.empty());
}

TEST_F(TeskSourceTest, ProjectileBangWithoutEmissionPoint)
{
    Build();
    // Flying straight at the receiver: the bangs of later points arrive earlier up to the end.
    const int32_t s = AddShot("Q", 100, 500, 2, Flight(100, 500));
    auto job = Job(s, Receiver("E", 600, 500, 4));
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    EXPECT_FALSE(job->mHasBangPoint);
    EXPECT_NEAR(job->mPoints[0].Position.x, 600.01, 1e-9);
    EXPECT_EQ(job->mPoints[0].Position.y, 500);
    EXPECT_EQ(job->mPoints[0].Position.z, 4);
    const CLineResultTesk& r = Stored();
    EXPECT_EQ(r.mEventTime, -1000.0F);
    EXPECT_EQ(r.mTrajectoryIndex, -1);
    const RDremoResult& stored = r.Meteo[0].Results[0];
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_NEAR(stored.Adiv[i], 0.0, 1e-9);
        EXPECT_NEAR(stored.Aatm[i], 0.0, 1e-9);
        EXPECT_NEAR(stored.AgrBa[i], 0.0, 1e-9);
        EXPECT_NEAR(stored.Afol[i], 0.0, 1e-9);
    }
}

TEST_F(TeskSourceTest, ProjectileBangLevelAndTimeByMeaning)
{
    Build();
    const RSourceInputQuarvel flight = Flight(0, 900);
    const int32_t s = AddShot("Q", 0, 500, 2, flight);
    const RReceivInput rcv = Receiver("E", 600, 700, 2);
    auto job = Job(s, rcv);
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    ASSERT_TRUE(job->mHasBangPoint);
    // Mach 2, 200 m aside: the cone point lies 200 / sqrt(3) m before x = 600.
    const int32_t b = job->mBangIndex;
    EXPECT_NEAR(flight.Trajectory[std::size_t(b)].Px, 600 - 200 / std::sqrt(3.0), 2.0);
    const RBallistPoint& p = flight.Trajectory[std::size_t(b)];
    const double r = std::hypot(p.Px - rcv.X, p.Py - rcv.Y); // same absolute height
    const float fc = float(p.Fc / std::pow(r, 0.25));
    const CLineResultTesk& stored = Stored();
    EXPECT_NEAR(stored.mCharFreq, fc, 1e-3);
    EXPECT_EQ(stored.mTrajectoryIndex, b);
    EXPECT_EQ(stored.mLesbb, 130.0F);
    // The stored divergence is the bang level: distance r, frequency fc.
    const float level = TeskFunc::BangLevel(true, flight.Trajectory, b, float(r), fc);
    for (const double adiv : stored.Meteo[0].Results[0].Adiv)
        EXPECT_NEAR(adiv, level, 1e-4);
    // Event time: the point's time of passage plus the straight path at 1/c.
    EXPECT_NEAR(stored.mEventTime, p.RunTime + r / mFreqs->mC, 1e-4);
}

TEST_F(TeskSourceTest, MissingSwitchNamesItsKey)
{
    Build({}, "AlateralOn");
    const int32_t s = AddShot("Q", 300, 500, 1.5, Muzzle(0));
    try {
        Job(s, Receiver("E", 600, 500, 1.5));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {"AlateralOn"}));
    }
}

TEST_F(TeskSourceTest, FailingPairReportsBothPositions)
{
    Build();
    const int32_t s = AddShot("Q", 300, 500, 1.5, Muzzle(0));
    // The receiver lies beyond the terrain model: the section cannot be built.
    auto job = Job(s, Receiver("E", 5000, 500, 1.5));
    EXPECT_EQ(LineSource::JobThreadFunc(*job), 1);
    EXPECT_EQ(job->mErrorText.rfind("Q -> E: ", 0), 0u) << job->mErrorText;
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find(msg1183.Text() + "Q, "), std::string::npos);
    EXPECT_NE(log.find(msg1184.Text() + "E, "), std::string::npos);
    EXPECT_TRUE(mResults->Results().empty());
}

} // namespace
