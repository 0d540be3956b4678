// Tests of the band vectors: new vectors hold 0, the fill constructor, copies, iteration in
// band order and the nominal octave frequencies.
#include "gui/core/gvec_b.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(gvec_bTest, NewVectorsAreZeroAndFilledOnesHoldTheirValue)
{
    const CGVec9 nine;
    const CGVec27 twentySeven;
    for (double v : nine)
        EXPECT_EQ(v, 0.0);
    for (double v : twentySeven)
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(nine.size(), 9u);
    EXPECT_EQ(twentySeven.size(), 27u);
    CGVec27 filled(-3.5);
    EXPECT_EQ(std::accumulate(filled.begin(), filled.end(), 0.0), -3.5 * 27);
    CGVec27 copy = filled;
    copy[26] = 1;
    EXPECT_EQ(filled[26], -3.5);
    EXPECT_FALSE(copy == filled);
    EXPECT_THROW(copy.at(27), std::out_of_range);
}

TEST(gvec_bTest, NominalOctavesDoubleFromBandToBand)
{
    EXPECT_EQ(gOctaveNominal[0], 31.5);
    EXPECT_EQ(gOctaveNominal[5], 1000.0);
    EXPECT_EQ(gOctaveNominal[8], 8000.0);
    // Nominal values: each band about twice the one before (63 for 2 x 31.5).
    for (std::size_t i = 1; i < gOctaveNominal.size(); ++i)
        EXPECT_NEAR(gOctaveNominal[i] / gOctaveNominal[i - 1], 2.0, 0.02) << i;
}

} // namespace
