// The level summer against an independent image-source computation over flat ground:
// AgrBar per band = -10 lg of the mean over the band's nine fine lines of
// |1 + Q (d/r) e^{ik(r - d)}|^2, with r and sin(psi) from the mirror geometry and Q from the
// ground model; with coherence loss the same mix of coherent and incoherent sums.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "acoustics/Acalc.h"
#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "kernel/engine/dbcalcp.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

// The two key sets differ in CoherenceLoss alone, so a difference between their results comes from
// the coherence mix.
const char* cKeys = "CoherenceLoss 0\r\nSingleBarrierMaxAtt 20\r\nMultiBarrierMaxAtt 25\r\n"
                    "BarrierUsePierce 0\r\n";
const char* cKeysCoherence = "CoherenceLoss 1\r\nSingleBarrierMaxAtt 20\r\nMultiBarrierMaxAtt 25\r\n"
                             "BarrierUsePierce 0\r\n";

// AgrBar of source and receiver 2 m over flat ground 100 m apart, by the image source.
AReal SummedImageSource(const CFreqs& freqs, bool coherenceLoss)
{
    const double d = 100, hs = 2, hr = 2;
    // The source is mirrored to 2 m below the ground, so the reflected ray climbs hs + hr = 4 m
    // over 100 m: r = 100.08 and sin(psi) = 4 / r = 0.04.
    const double r = std::hypot(d, hs + hr);
    CReflections ground(freqs);
    // The 200 must equal the ground value that Summed hands to AddPath, or the two computations
    // would describe different grounds.
    ground.Set_(200, (hs + hr) / r, 0);
    AReal out(freqs.mF.size());
    for (std::size_t b = 0; b < out.size(); ++b) {
        double sum = 0;
        for (std::size_t i = 9 * b; i < 9 * b + 9; ++i) {
            const double f = freqs.mF27[i];
            const double k = 2 * std::numbers::pi * f / freqs.mC;
            const CC q = ground.Get_(f, r);
            const std::complex<double> qc(q.re, q.im);
            // The direct wave is scaled to 1, so the reflected one carries the distance ratio d/r
            // and the phase of the extra way r - d = 0.08 m. At 1000 Hz and a sound speed of 340
            // m/s that phase is about 1.48 rad.
            const std::complex<double> total = 1.0 + qc * (d / r) * std::polar(1.0, k * (r - d));
            double e = std::norm(total);
            if (coherenceLoss) {
                // Share of the energy that still interferes. It falls with distance and frequency:
                // at 100 m it is exp(-0.038) = 0.96 for 1000 Hz and exp(-0.518) = 0.60 for 5000
                // Hz. The rest is added without phase, as the sum of the two energies.
                const double c = std::pow(std::exp(-0.009 - 1e-10 * d * f * f), 2);
                e = e * c + (1 - c) * (1 + std::norm(qc) * d * d / (r * r));
            }
            sum += e;
        }
        // The mean is taken over energies, not decibels, and the minus sign makes it an
        // attenuation: a mean of 4, two equal waves in phase, gives -6.02 dB.
        out[b] = -10 * std::log10(sum / 9);
    }
    return out;
}

// Runs the summer in the order it is used throughout these tests: direct path, model, band setup,
// then reflections, then the sum. The line indices are inclusive, hence the size minus 1.
AReal Summed(CDbCalcP& summer, const CFreqs& freqs, bool withReflection)
{
    const int32_t last = static_cast<int32_t>(freqs.mF27.size()) - 1;
    const AV2 top{{0, 2}, {100, 2}};
    summer.SetDirectPath(top, false, CV2{0, -5000});
    summer.SetModel(true);
    summer.SetupBands(0, last);
    // The ground strip reaches 1000 m beyond source and receiver on both sides, so that it comes
    // close to the unbounded plane of the image source formula.
    if (withReflection)
        summer.AddPath(0, last, 0, 200, CV2{1100, 0}, CV2{-1000, 0}, 0, top);
    AReal agr;
    summer.SumToBands(agr);
    return agr;
}

} // namespace

TEST(LevelSummer, FlatGroundMatchesTheImageSource)
{
    Fixture fx(cKeys);
    TrigTable exact;
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    const AReal agr = Summed(summer, *fx.freqs, true);
    const AReal expected = SummedImageSource(*fx.freqs, false);
    ASSERT_EQ(agr.size(), expected.size());
    for (std::size_t b = 0; b < agr.size(); ++b)
        EXPECT_NEAR(agr[b], expected[b], 0.01) << fx.freqs->mF[b];
}

// The incoherent part fills up interference dips. With c = 0.96 and two equally strong waves a
// line keeps at least 0.04 * 2 = 0.08 of the energy, so it cannot sink more than 11 dB below free
// field.
TEST(LevelSummer, CoherenceLossMixesInTheIncoherentSum)
{
    Fixture fx(cKeysCoherence);
    TrigTable exact;
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    const AReal agr = Summed(summer, *fx.freqs, true);
    const AReal expected = SummedImageSource(*fx.freqs, true);
    for (std::size_t b = 0; b < agr.size(); ++b)
        EXPECT_NEAR(agr[b], expected[b], 0.01) << fx.freqs->mF[b];
}

TEST(LevelSummer, DirectPathAloneIsFreeField)
{
    for (const char* keys : {cKeys, cKeysCoherence}) {
        Fixture fx(keys);
        TrigTable exact;
        CDbCalcPnew summer(*fx.params, *fx.freqs);
        const AReal agr = Summed(summer, *fx.freqs, false);
        for (std::size_t b = 0; b < agr.size(); ++b) {
            // The coherence factor never drops below 1 for a single path: |P|^2 = W.
            EXPECT_NEAR(agr[b], 0, 1e-9) << fx.freqs->mF[b];
        }
    }
}

TEST(LevelSummer, BandsWithoutLinesGetThreeHundredDecibels)
{
    Fixture fx(cKeys);
    TrigTable exact;
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    summer.SetDirectPath(AV2{{0, 2}, {100, 2}}, false, CV2{0, -5000});
    summer.SetModel(true);
    summer.SetupBands(0, 8);
    AReal agr;
    summer.SumToBands(agr);
    EXPECT_NEAR(agr[0], 0, 1e-9);
    for (std::size_t b = 1; b < agr.size(); ++b)
        EXPECT_EQ(agr[b], 300);
}

TEST(LevelSummer, MeteoCorrectionStaysThatOfTheDirectPath)
{
    Fixture fx(cKeys);
    TrigTable exact;
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    const AV2 top{{0, 2}, {300, 8}, {600, 2}};
    summer.SetDirectPath(top, false, CV2{0, -5000});
    // The correction is available right after SetDirectPath, before model and bands are set. It is
    // positive here because the path bends over a point 8 m high.
    const float before = summer.MeteoCorrection1k();
    EXPECT_GT(before, 0);
    summer.SetModel(true);
    const int32_t last = static_cast<int32_t>(fx.freqs->mF27.size()) - 1;
    summer.SetupBands(0, last);
    summer.AddPath(0, last, 0, 200, CV2{300, 0}, CV2{-10, 0}, 0, top);
    // Adding a reflection must leave the value untouched to the last bit. A new SetDirectPath
    // replaces it, and a straight path brings it back to 0.
    EXPECT_EQ(summer.MeteoCorrection1k(), before);
    summer.SetDirectPath(AV2{{0, 2}, {600, 2}}, false, CV2{0, -5000});
    EXPECT_EQ(summer.MeteoCorrection1k(), 0);
}

// There is no reference value for this case: the test asks that the call is accepted and the band
// values stay finite. One reflection lies on the source side, x from 0 to 30, the other on the
// receiver side, x from 70 to 100.
TEST(LevelSummer, BallastDoubleReflectionComputes)
{
    Fixture fx(cKeys);
    TrigTable exact;
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    const int32_t last = static_cast<int32_t>(fx.freqs->mF27.size()) - 1;
    const AV2 top{{0, 2}, {40, 3}, {60, 3}, {100, 2}};
    summer.SetDirectPath(top, false, CV2{0, -5000});
    summer.SetModel(true);
    summer.SetupBands(0, last);
    // Ballast beds: sigma holds the depth (0.3 m), so both reflections take it as layer x.
    const AV2 image{{0, -2}, {40, 3}, {60, 3}, {100, -2}};
    EXPECT_NO_THROW(summer.AddDoubleReflection(0, last, 0.3, 0.3, 0.3, CV2{100, 0}, CV2{70, 0},
                                               0.3, CV2{30, 0}, CV2{0, 0}, image, top));
    AReal agr;
    summer.SumToBands(agr);
    for (double a : agr)
        EXPECT_TRUE(std::isfinite(a));
    // A layer thickness of 0 on such a ground is refused, as for single reflections.
    EXPECT_THROW(summer.AddDoubleReflection(0, last, 0.3, 0, 0.3, CV2{100, 0}, CV2{70, 0}, 0.3,
                                            CV2{30, 0}, CV2{0, 0}, image, top),
                 CAkuErr);
}

TEST(LevelSummer, ErrorsOfTheSummer)
{
    Fixture fx(cKeys);
    TrigTable exact;
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    EXPECT_THROW(summer.SetDirectPath(AV2{{0, 2}}, false, CV2{}), ERangeError);
    const AV2 top{{0, 2}, {100, 2}};
    summer.SetDirectPath(top, false, CV2{0, -5000});
    summer.SetupBands(0, 8);
    // A path of two points has one leg, and the index 1 is refused for it. The next call fails for
    // another reason: both ends of its ground strip are at x = 10, so it has no length.
    EXPECT_THROW(summer.AddPath(0, 8, 0, 200, CV2{10, 0}, CV2{0, 0}, 1, top), ERangeError);
    EXPECT_THROW(summer.AddPath(0, 8, 0, 200, CV2{10, 0}, CV2{10, 0}, 0, top), EMathError);
    // A reflection whose points before and after coincide adds nothing.
    const AC before = summer.Pressures();
    summer.AddPath(0, 8, 0, 200, CV2{10, 0}, CV2{0, 0}, 0, AV2{{5, 2}, {5, 2}});
    EXPECT_EQ(summer.Pressures()[3].re, before[3].re);
    for (const char* missing : {"CoherenceLoss", "SingleBarrierMaxAtt", "MultiBarrierMaxAtt",
                                "BarrierUsePierce"}) {
        SCOPED_TRACE(missing);
        std::string keys;
        // Leaves out the key that starts with the missing name and keeps the other three, so the
        // error can be put down to that key. The constructor must throw, since no default takes
        // its place.
        for (const char* k : {"CoherenceLoss 0", "SingleBarrierMaxAtt 20", "MultiBarrierMaxAtt 25",
                              "BarrierUsePierce 0"})
            if (std::string(k).rfind(missing, 0) != 0)
                keys += std::string(k) + "\r\n";
        auto fewer = MakeParams(fx.log, keys);
        EXPECT_THROW(CDbCalcPnew(*fewer, *fx.freqs), EInOutError);
    }
}
