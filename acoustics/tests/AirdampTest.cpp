// Tests of the air absorption: ISO 9613-1 reference values, the running time, the states
// before and after a failed initialisation, and the third-octave correction.

#include "acoustics/Airdamp.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"

namespace {

using namespace acoustics_test;

class AirdampTest : public testing::Test {
protected:
    void SetUp() override
    {
        mParams = MakeParams(mScratch);
        mFreqs = MakeFreqs(*mParams, "B");
    }
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
};

TEST_F(AirdampTest, IsoReferenceValues)
{
    CAir air(*mFreqs);
    EXPECT_FALSE(air.IsInit());
    air.Init(70, 20, 1013.25);
    EXPECT_TRUE(air.IsInit());
    const AReal alpha = air.Get1m();
    ASSERT_EQ(alpha.size(), 27u);
    // ISO 9613-1, table 1 (20 degrees C, 70 %, 101.325 kPa): 4.98 dB/km at 1 kHz and
    // 77.6 dB/km at 8 kHz, given to three digits.
    EXPECT_NEAR(alpha[16], 0.00498, 5e-6);
    EXPECT_NEAR(alpha[25], 0.0776, 5e-5);
    // Absorption grows with frequency.
    for (std::size_t i = 1; i < alpha.size(); ++i)
        EXPECT_GT(alpha[i], alpha[i - 1]);
    // The running time at 20 degrees C: 1 / (19.9864 * sqrt(293.15 K)) = 1 / 342.2 m/s; the
    // speed's factor is given to six digits.
    EXPECT_NEAR(air.GetDelay1m(), 1.0 / (19.9864 * std::sqrt(293.15)), 1e-8);
    const AReal over100 = air.Get_(100);
    EXPECT_DOUBLE_EQ(over100[16], 100 * alpha[16]);
}

TEST_F(AirdampTest, GetBeforeInitFails)
{
    CAir air(*mFreqs);
    try {
        air.Get_(10);
        ADD_FAILURE() << "no exception";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(std::string(e.what()), "CAir.Get_: CAir ist nicht initialisiert worden.");
    }
    EXPECT_TRUE(air.Get1m().empty());
}

TEST_F(AirdampTest, FailedInitKeepsThePreviousState)
{
    CAir air(*mFreqs);
    EXPECT_THROW(air.Init(70, -273.15, 1013.25), CAkuErr);
    EXPECT_FALSE(air.IsInit());
    air.Init(50, 10, 1000);
    const AReal before = air.Get1m();
    try {
        air.Init(70, -273.15, 1013.25);
        ADD_FAILURE() << "no exception";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(std::string(e.what()).find("CAir.Init Fehler mit Temperatur = -273.2 "), 0u);
    }
    EXPECT_TRUE(air.IsInit());
    EXPECT_EQ(air.Get1m(), before);
    EXPECT_THROW(air.Init(70, 20, 0), CAkuErr);  // no pressure
    EXPECT_THROW(air.Init(70, -300, 1013.25), CAkuErr);
}

TEST(AatmThrdCorrectionTest, BandValues)
{
    AReal a{0.0, 10.0, 250.0, 200.0};
    AatmThrdCorrection(a);
    EXPECT_EQ(a[0], 0.0);
    EXPECT_NEAR(a[1], 9.889, 5e-4);
    EXPECT_NEAR(a[2], 161.18, 5e-3);
    // From 200 dB on the factor is the one of the formula at 200 dB.
    EXPECT_NEAR(a[3], 200 * std::pow(1.0053255 - 0.00122622 * 200, 1.6), 1e-4);
    AReal empty;
    AatmThrdCorrection(empty);
    EXPECT_TRUE(empty.empty());
}

} // namespace
