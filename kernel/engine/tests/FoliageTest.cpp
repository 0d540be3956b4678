// Foliage attenuation against ISO 9613-2, Table A.1, typed in here for the octave bands.

#include <gtest/gtest.h>

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "kernel/engine/Foliage.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

// One row per octave band, the same two length ranges in each, so the test can recompute every
// expected value without calling CFoliage's own table.
struct IsoRow {
    double f;
    double near;     // dB for 10 m <= df <= 20 m
    double perMetre; // dB/m for 20 m <= df <= 200 m
};
constexpr IsoRow cTableA1[] = {{63, 0, 0.02},   {125, 0, 0.03},  {250, 1, 0.04},
                               {500, 1, 0.05},  {1000, 1, 0.06}, {2000, 1, 0.08},
                               {4000, 2, 0.09}, {8000, 3, 0.12}};

// Finds the band by exact equality with the nominal frequency, which works because the rows hold
// whole nominal values. Gives -1 when the grid has no such band.
int BandOf(const CFreqs& freqs, double f)
{
    for (std::size_t i = 0; i < freqs.mFnorm.size(); ++i)
        if (freqs.mFnorm[i] == f)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(Foliage, FollowsIsoTableA1)
{
    Fixture fx("FoliageDistLimit 200\r\n");
    CFoliage foliage(*fx.freqs, *fx.params);
    struct Case {
        double df;
        const char* name;
    } cases[] = {{9.99, "below 10 m"}, {10, "10 m"}, {15, "15 m"}, {20, "20 m"},
                 {120, "120 m"},       {200, "limit"}, {500, "beyond the limit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AReal afol;
        foliage.GetAwaldDb(afol, c.df);
        ASSERT_EQ(afol.size(), fx.freqs->mF.size());
        for (const IsoRow& row : cTableA1) {
            const int b = BandOf(*fx.freqs, row.f);
            ASSERT_GE(b, 0) << row.f;
            double expected = 0;
            // The 20 m case must be tested first: both ranges in the table include 20 m, and the
            // per-metre value is expected there. At 1000 Hz that is 20 * 0.06 = 1.2 dB, not the
            // flat 1 dB.
            if (c.df >= 20)
                expected = row.perMetre * (c.df > 200 ? 200 : c.df);
            else if (c.df >= 10)
                expected = row.near;
            EXPECT_NEAR(afol[b], expected, 1e-12) << row.f;
        }
    }
}

// The same 5 m and 500 m would give 0 and 12 dB through GetAwaldDb; here they give 0.3 and 30 dB.
TEST(Foliage, ReflectedPathsHaveNoThresholdAndNoLimit)
{
    Fixture fx("FoliageDistLimit 200\r\n");
    CFoliage foliage(*fx.freqs, *fx.params);
    AReal afol;
    foliage.GetAwaldDbRefl(afol, 5);
    const int b = BandOf(*fx.freqs, 1000);
    EXPECT_NEAR(afol[b], 5 * 0.06, 1e-12);
    foliage.GetAwaldDbRefl(afol, 500);
    EXPECT_NEAR(afol[b], 500 * 0.06, 1e-12);
}

TEST(Foliage, ALimitBelowTwentyMetresActsFromTwentyOn)
{
    Fixture fx("FoliageDistLimit 15\r\n");
    CFoliage foliage(*fx.freqs, *fx.params);
    const int b = BandOf(*fx.freqs, 1000);
    AReal afol;
    // 18 m exceeds the limit of 15 m but still gets the flat value; at 30 m the capped length
    // gives 0.9 dB, less than at 18 m.
    foliage.GetAwaldDb(afol, 18);
    EXPECT_EQ(afol[b], 1);
    foliage.GetAwaldDb(afol, 30);
    EXPECT_NEAR(afol[b], 15 * 0.06, 1e-12);
}

TEST(Foliage, MissingLimitIsAnInputError)
{
    Fixture fx;
    EXPECT_THROW(CFoliage(*fx.freqs, *fx.params), EInOutError);
}

TEST(Foliage, NegativeLengthsAreRangeErrors)
{
    Fixture withKey("FoliageDistLimit 200\r\n");
    CFoliage foliage(*withKey.freqs, *withKey.params);
    AReal afol;
    EXPECT_THROW(foliage.GetAwaldDb(afol, -1), ERangeError);
    // NaN compares false with everything, so a plain "less than 0" test would let it through.
    EXPECT_THROW(foliage.GetAwaldDb(afol, std::nan("")), ERangeError);
    EXPECT_THROW(foliage.GetAwaldDbRefl(afol, -0.1), ERangeError);
}
