// Tests of the air absorption between two points: the distance in space with given air
// values, and the air values of the first meteo profile at the line's mean height above a
// flat terrain, interpolated here between the profile's two records.
#include "acoustics/meteo/AirSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "acoustics/Airdamp.h"
#include "acoustics/MeteoList.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "terrain/DhmMap.h"

namespace {

class AirSpecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mParams = acoustics_test::MakeParams(
            mLog, "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 1000\r\n"
                  "AatmDelta 100\r\nLinLogProfilesHeight 100\r\nLogSize 0\r\n");
        mFreqs = acoustics_test::MakeFreqs(*mParams, "M");
        mList = std::make_unique<CMeteoList>(*mFreqs, *mParams);
        // 290 K and 70 % at the ground, 282 K and 50 % at 40 m.
        mList->mProfiles[0].Abs = {RMeteoAbs{0, 0, 290, 70, 0}, RMeteoAbs{40, 3, 282, 50, 0}};
        // Flat terrain at 100 m, 1000 m x 1000 m.
        mDhm.CreateMap(600000, 201000, 601000, 200000, 100, 25);
        mDhm.SetToCornerCoordinates();
    }

    // The absorption over d metres of an independently initialised air object.
    AReal Expected(double hr, double tC, double pMbar, double d) const
    {
        CAir air(*mFreqs);
        air.Init(hr, tC, pMbar);
        return air.Get_(d);
    }

    acoustics_test::ScratchLog mLog;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CMeteoList> mList;
    CDhmMap mDhm;
};

TEST_F(AirSpecTest, GivenAirOverTheDistanceInSpace)
{
    CAirSpec spec(*mList, *mFreqs, mDhm);
    const AReal a = spec.GetAatm(60, 15, 980, CV3{10, 20, 100}, CV3{40, 60, 220});
    const AReal e = Expected(60, 15, 980, 130);
    ASSERT_EQ(a.size(), e.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_DOUBLE_EQ(a[k], e[k]) << k;
    for (double v : spec.GetAatm(60, 15, 980, CV3{1, 2, 3}, CV3{1, 2, 3}))
        EXPECT_EQ(v, 0);
    EXPECT_THROW(spec.GetAatm(60, -273.15, 980, CV3{0, 0, 0}, CV3{1, 0, 0}), CAkuErr);
}

TEST_F(AirSpecTest, MeteoAirAtTheMeanHeightAboveTheTerrain)
{
    CAirSpec spec(*mList, *mFreqs, mDhm);
    // 10 m and 30 m above the ground: mean height 20 m, half way between the records.
    const CV3 a{100, 100, 110};
    const CV3 b{300, 100, 130};
    const AReal got = spec.GetAatmMeteo(a, b);
    const double t = (290 + 282) / 2.0 - 273.15;
    const AReal e = Expected(60, t, 1013.25, std::hypot(200, 20));
    ASSERT_EQ(got.size(), e.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], e[k], 1e-6 * e[k]) << k;
    // Below the first record: its values.
    const AReal low = spec.GetAatmMeteo(CV3{100, 100, 99}, CV3{300, 100, 99});
    const AReal eLow = Expected(70, 290 - 273.15, 1013.25, 200);
    for (std::size_t k = 0; k < low.size(); ++k)
        EXPECT_NEAR(low[k], eLow[k], 1e-9 * eLow[k]) << k;
}

} // namespace
