// Ground and barrier attenuation over a profile: the flat-ground pair against the image
// source computed here, the model choice of the knife-edge switch, the segments that may
// not reflect, and the faults around missing bands and double reflections.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

#include "acoustics/Acalc.h"
#include "acoustics/Freqs.h"
#include "kernel/engine/AgrBar.h"
#include "kernel/engine/dbcalcp.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

// Checks CAgrBar through small hand-made profiles with the source 2 m high at x = 0 and the
// receiver 2 m high at x = 100. Keys writes the parameter text, Calculator builds the objects from
// it, and Flat supplies a single ground segment. Results are compared with a formula computed
// here, with a direct call of one barrier model, or with a second calculator whose settings
// differ.
std::string Keys(bool pierce, int doubles, bool coherence = false)
{
    // AdditionalGroundReflections stays last because the missing-key test cuts the text at that
    // name; a key placed after it would be lost as well.
    return std::string("CoherenceLoss ") + (coherence ? "1" : "0") +
           "\r\nSingleBarrierMaxAtt 20\r\nMultiBarrierMaxAtt 25\r\nBarrierUsePierce " +
           (pierce ? "1" : "0") + "\r\nAdditionalGroundReflections " + std::to_string(doubles) +
           "\r\n";
}

APtopo Flat(double sigma = 200, bool ballast = false)
{
    APtopo profile;
    // The one segment reaches far past both ends, so the reflection point at x = 50 lies well
    // inside it.
    for (double x : {-1000.0, 1100.0})
        profile.push_back(std::make_shared<CPtopo>(x, 0.0, sigma, ballast, uint8_t{1}, false));
    return profile;
}

// The image-source AgrBar of source and receiver 2 m over flat ground 100 m apart.
AReal ImageSource(const CFreqs& freqs)
{
    // The image source lies 2 m below the ground, so the reflected path spans 4 m of height: r =
    // 100.08, about 0.08 m longer than the direct path.
    const double d = 100, r = std::hypot(100.0, 4.0);
    CReflections ground(freqs);
    ground.Set_(200, 4 / r, 0);
    AReal out(freqs.mF.size());
    for (std::size_t b = 0; b < out.size(); ++b) {
        double sum = 0;
        // Nine frequencies are averaged as energies for a band: band 2 takes entries 18 to 26.
        for (std::size_t i = 9 * b; i < 9 * b + 9; ++i) {
            const double f = freqs.mF27[i];
            const CC q = ground.Get_(f, r);
            const double k = 2 * std::numbers::pi * f / freqs.mC;
            // The reflected wave is weighted by d / r for its longer way and turned by the phase
            // of r - d.
            sum += std::norm(1.0 + std::complex<double>(q.re, q.im) * (d / r) *
                                       std::polar(1.0, k * (r - d)));
        }
        // Negative values mean a gain: full reflection in phase doubles the amplitude and gives
        // about -6 dB, while no reflection gives 0.
        out[b] = -10 * std::log10(sum / 9);
    }
    return out;
}

struct Calculator {
    explicit Calculator(const std::string& keys)
        : fx(keys), summer(*fx.params, *fx.freqs),
          agrBar(*fx.freqs, nullptr, summer, nullptr, *fx.params)
    {
    }
    // Must stay the first member: members are built in declaration order, and the two below take
    // its parameters and frequencies.
    Fixture fx;
    CDbCalcPnew summer;
    CAgrBar agrBar;
};

} // namespace

TEST(AgrBar, FlatGroundMatchesTheImageSource)
{
    Calculator c(Keys(false, 0));
    TrigTable exact;
    APtopo profile = Flat();
    AReal agr;
    c.agrBar.CalcAgrBar(profile, -1, agr, AV2{{0, 2}, {100, 2}});
    const AReal expected = ImageSource(*c.fx.freqs);
    for (std::size_t b = 0; b < agr.size(); ++b)
        EXPECT_NEAR(agr[b], expected[b], 0.01) << c.fx.freqs->mF[b];
}

TEST(AgrBar, SegmentsThatMayNotReflect)
{
    struct Row {
        const char* name;
        double sigma;
        bool terrain;
        bool roadWay;
    } rows[] = {{"not ground (sigma below -0.5)", -1, true, false},
                {"not a terrain point", 200, false, false},
                {"road way", 200, true, true}};
    // A row changes one property and leaves the other two as they are on reflecting ground, so a
    // failing row points at its own condition.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Calculator c(Keys(false, 0));
        TrigTable exact;
        APtopo profile = Flat(row.sigma);
        // The flags change only on the segment's first point, which must be enough to stop the
        // reflection.
        profile[0]->IsTerrainPoint = row.terrain;
        profile[0]->IsRoadWay = row.roadWay;
        AReal agr;
        c.agrBar.CalcAgrBar(profile, -1, agr, AV2{{0, 2}, {100, 2}});
        for (double a : agr)
            EXPECT_NEAR(a, 0, 1e-9); // the direct path alone
    }
}

TEST(AgrBar, KnifeEdgeSwitchChoosesTheLowerWeightedLevel)
{
    // Over a wall the knife-edge model differs from Maekawa's; with the switch off Maekawa
    // is used for every pair.
    APtopo profile;
    for (CV2 p : {CV2{-10, 0}, CV2{50, 0}, CV2{50.01, 6}, CV2{50.02, 0}, CV2{200, 0}})
        profile.push_back(std::make_shared<CPtopo>(p.x, p.y, 200.0, false, uint8_t{1}, false));
    const AV2 top{{0, 2}, {50.01, 6}, {100, 2}};
    Calculator off(Keys(false, 0));
    TrigTable exact;
    AReal agrOff;
    off.agrBar.CalcAgrBar(profile, -1, agrOff, top);
    AReal maekawa;
    off.agrBar.CalcAgrBarRange(profile, -1, maekawa, 1000, 0, top, true);
    for (std::size_t b = 0; b < agrOff.size(); ++b)
        EXPECT_DOUBLE_EQ(agrOff[b], maekawa[b]);

    Calculator on(Keys(true, 0));
    AReal agrOn, am, ap;
    on.agrBar.CalcAgrBar(profile, -1, agrOn, top);
    on.agrBar.CalcAgrBarRange(profile, -1, am, 1000, 0, top, true);
    on.agrBar.CalcAgrBarRange(profile, -1, ap, 1000, 0, top, false);
    const CFreqs& freqs = *on.fx.freqs;
    const int32_t k = freqs.mNdx1k;
    double sm = 0, sp = 0;
    // Both models are judged by the weighted energy left in the seven bands ending at mNdx1k.
    for (int32_t b = k - 6; b <= k; ++b) {
        sm += std::pow(10.0, (freqs.mAw[b] - am[b]) / 10);
        sp += std::pow(10.0, (freqs.mAw[b] - ap[b]) / 10);
    }
    // The smaller sum means more attenuation, and the chosen model then supplies all bands; the
    // two are not mixed band by band.
    const AReal& chosen = sm < sp ? am : ap;
    for (std::size_t b = 0; b < agrOn.size(); ++b)
        EXPECT_DOUBLE_EQ(agrOn[b], chosen[b]);
}

TEST(AgrBar, DoubleReflectionsOnBallastComputeAndNeedAnEdge)
{
    // Ballast beds on both sides of a crest: sigma holds the depth.
    APtopo profile;
    for (CV2 p : {CV2{-10, 0}, CV2{10, 0}, CV2{50, 10}, CV2{90, 0}, CV2{110, 0}})
        profile.push_back(std::make_shared<CPtopo>(p.x, p.y, 0.3, true, uint8_t{1}, false));
    Calculator c(Keys(false, 1));
    TrigTable exact;
    AReal agr;
    EXPECT_NO_THROW(c.agrBar.CalcAgrBar(profile, -1, agr, AV2{{0, 2}, {50, 10}, {100, 2}}));
    for (double a : agr)
        EXPECT_TRUE(std::isfinite(a));
    // A top path of two points never yields double reflections.
    APtopo flat = Flat();
    AReal a1, a2;
    // The two calculators differ only in the number of double reflections, so exact equality shows
    // that the setting has no effect here.
    Calculator none(Keys(false, 0));
    none.agrBar.CalcAgrBar(flat, -1, a1, AV2{{0, 2}, {100, 2}});
    Calculator with(Keys(false, 1));
    with.agrBar.CalcAgrBar(flat, -1, a2, AV2{{0, 2}, {100, 2}});
    for (std::size_t b = 0; b < a1.size(); ++b)
        EXPECT_DOUBLE_EQ(a1[b], a2[b]);
}

TEST(AgrBar, MissingKeyStopsTheConstruction)
{
    Fixture fx(Keys(false, 0).substr(0, Keys(false, 0).find("AdditionalGroundReflections")));
    // Built outside the expectation, so that only the CAgrBar constructor can satisfy it.
    CDbCalcPnew summer(*fx.params, *fx.freqs);
    EXPECT_THROW(CAgrBar(*fx.freqs, nullptr, summer, nullptr, *fx.params), EInOutError);
}
