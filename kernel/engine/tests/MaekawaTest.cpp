// Maekawa barrier attenuation against ISO 9613-2's own formula computed here:
// Dz = 10 lg(3 + C2 C3 z / lambda), C2 = 40, C3 = (1 + (5 lambda/e)^2) / (1/3 + (5 lambda/e)^2).

#include <gtest/gtest.h>

#include <cmath>

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "kernel/engine/Maekawa.h"
#include "kernel/engine/MaekawaPierce.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

// Expected value written out separately, with no cap and no meteorological factor, so a test that
// compares against it has to lift the limits first. An edge distance e of 0 means one edge: C3
// stays 1, which is also what the formula tends to as e shrinks, and the division by e is skipped.
double IsoDz(double c, double f, double z, double e)
{
    const double lambda = c / f;
    double c3 = 1;
    if (e > 0) {
        const double q = (5 * lambda / e) * (5 * lambda / e);
        c3 = (1 + q) / (1.0 / 3 + q);
    }
    return 10 * std::log10(3 + 40 * c3 * z / lambda);
}

} // namespace

TEST(Maekawa, OneAndTwoEdgesFollowIso9613)
{
    Fixture fx;
    const double c = fx.freqs->mC;
    // Limits of 100 dB keep the caps out of play, so the bare formula is compared.
    CElHind one(Limits(100, 100), *fx.freqs);
    // Legs 60 and 50 over one edge, direct distance 109: z = 1.
    one.SetLengths(50, 60, 109, 110);
    ASSERT_DOUBLE_EQ(one.PathDifference(), 1);
    EXPECT_EQ(one.EdgeDistance(), 0);
    for (double f : {250.0, 500.0, 1000.0, 2000.0}) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(one.GetAtt(true, f), IsoDz(c, f, 1, 0), 1e-9);
    }
    // Two edges 2 m apart: legs 50 and 60, path 112 over a direct distance of 110.
    CElHind two(Limits(100, 100), *fx.freqs);
    // The edge distance is what the path has left after both legs, 112 - 50 - 60 = 2, and z is 112
    // - 110 = 2.
    two.SetLengths(50, 60, 110, 112);
    EXPECT_DOUBLE_EQ(two.EdgeDistance(), 2);
    for (double f : {250.0, 500.0, 1000.0, 2000.0}) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(two.GetAtt(true, f), IsoDz(c, f, 2, 2), 1e-9);
        EXPECT_GT(two.GetAtt(true, f), one.GetAtt(true, f));
    }
}

TEST(Maekawa, LimitsCapTheAttenuation)
{
    Fixture fx;
    CElHind single(Limits(20, 25), *fx.freqs);
    single.SetLengths(50, 60, 105, 110); // z = 5, one edge
    // The uncapped value must exceed both limits; otherwise a result of 20 would not show that the
    // one-edge limit was applied.
    ASSERT_GT(IsoDz(fx.freqs->mC, 1000, 5, 0), 25);
    EXPECT_DOUBLE_EQ(single.GetAtt(true, 1000), 20);
    EXPECT_NEAR(single.GetAttUnlimited(true, 1000), IsoDz(fx.freqs->mC, 1000, 5, 0), 1e-9);
    CElHind multi(Limits(20, 25), *fx.freqs);
    // The 5 m left between the legs makes this a multiple-edge path, so the second limit of 25
    // applies instead of 20.
    multi.SetLengths(50, 60, 105, 115); // z = 10 over two edges 5 m apart
    EXPECT_DOUBLE_EQ(multi.GetAtt(true, 1000), 25);
    CElHind lower(Limits(12, 25), *fx.freqs);
    lower.SetLengths(50, 60, 105, 110);
    EXPECT_DOUBLE_EQ(lower.GetAtt(true, 1000), 12);
}

TEST(Maekawa, IlluminatedZoneFallsFromGrazingToZero)
{
    Fixture fx;
    const double f = 500;
    const double lambda = fx.freqs->mC / f;
    // Below the line of sight z is negative: at -lambda/40 the argument is 3 - 1 = 2, at
    // -lambda/20 it is 3 - 2 = 1, giving 0 dB. Further down the logarithm would turn negative or
    // undefined, and 0 is expected.
    struct Row {
        const char* name;
        double z;
        double expected;
    } rows[] = {
        {"grazing", 0, 10 * std::log10(3.0)},
        {"lambda/40 below", -lambda / 40, 10 * std::log10(2.0)},
        {"lambda/20 below", -lambda / 20, 0},
        {"far below", -lambda, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // S (0, 0), R (100, 0), one inner point below the line of sight at the height that
        // makes the detour d - z.
        const double half = (100 - row.z) / 2;
        // Half the detour is the hypotenuse over 50 m. A row with positive z would make the root's
        // argument negative.
        const double h = -std::sqrt(half * half - 50.0 * 50.0);
        CDiffrMaekawa m(Limits(), *fx.freqs);
        m.SetGeom(AV2{{0, 0}, {50, h}, {100, 0}});
        EXPECT_NEAR(m.PathDifference(), row.z, 1e-9);
        EXPECT_NEAR(m.Attenuation(f), row.expected, 1e-6);
    }
}

TEST(Maekawa, MeteoCorrectionGrowsWithDistance)
{
    Fixture fx;
    CElHind flat(Limits(), *fx.freqs);
    flat.SetLengths(50, 50, 100, 100);
    EXPECT_EQ(flat.MeteoCorrection(1000), 0);
    // Starting at 0 makes the first pass demand a correction strictly above zero.
    double previous = 0;
    for (double scale : {1.0, 10.0, 100.0}) {
        SCOPED_TRACE(scale);
        CElHind m(Limits(100, 100), *fx.freqs);
        // The same path difference of 1 m over ever longer legs.
        m.SetLengths(50 * scale, 50 * scale, 100 * scale, 100 * scale + 1);
        const double correction = m.MeteoCorrection(1000);
        EXPECT_GT(correction, previous);
        EXPECT_LT(m.Kmet(), 1);
        previous = correction;
    }
}

TEST(Maekawa, DiffractedPolylineAgreesWithTheBarrierPath)
{
    Fixture fx;
    const AV2 path{{0, 1}, {30, 6}, {40, 6.5}, {120, 1.5}};
    CDiffrMaekawa polyline(Limits(), *fx.freqs);
    polyline.SetGeom(path);
    CElMaekawaPierce barrier(Limits(), *fx.freqs);
    barrier.SetPath(path, false, true);
    // Both classes must then give the same attenuation for one polyline, so a change to the
    // formula or limits in one has to be matched in the other.
    barrier.UseMaekawa();
    for (double f : {63.0, 500.0, 4000.0}) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(polyline.Attenuation(f), barrier.GetAtt(f), 1e-12);
        // Rules out agreement merely because both return 0.
        EXPECT_GT(polyline.Attenuation(f), 0);
    }
}

TEST(Maekawa, DirectAndDegeneratePaths)
{
    Fixture fx;
    CDiffrMaekawa m(Limits(), *fx.freqs);
    m.SetGeom(AV2{{0, 0}, {100, 5}});
    EXPECT_TRUE(m.IsDirect());
    // With no inner point the result is 0, not the 10 lg 3 = 4.8 dB of a grazing edge.
    EXPECT_EQ(m.Attenuation(1000), 0);
    EXPECT_THROW(m.SetGeom(AV2{{0, 0}}), ERangeError);
    EXPECT_THROW(m.SetGeom(AV2{}), ERangeError);
    CElHind h(Limits(), *fx.freqs);
    EXPECT_EQ(h.GetAtt(false, 1000), 0); // z = -1000 before any lengths
    h.SetLengths(50, 60, 109, 110);
    // At 0 Hz the wavelength c / f does not exist, so an error is expected rather than a number.
    EXPECT_THROW(h.GetAtt(true, 0), EMathError);
}
