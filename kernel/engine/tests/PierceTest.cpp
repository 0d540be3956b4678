// The knife-edge model against the Fresnel integrals computed here by quadrature: the
// shadow term (1 - i)/2 [(1/2 - C(v)) - i (1/2 - S(v))] e^{...} has |.|^2 = ((1/2 - C)^2 +
// (1/2 - S)^2) / 2 with v^2 = 4 delta f / c; the rational approximations stay within about
// 0.15 dB of it up to v of about 5.5 (towards large v their error grows to about 0.3 dB, so
// the frequencies here stop at 500 Hz for paths up to 5 m).

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "kernel/engine/MaekawaPierce.h"
#include "kernel/engine/Pierce.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

// C(v) and S(v) by Simpson's rule on 4000 intervals: far finer than the tolerances here.
void Fresnel(double v, double& c, double& s)
{
    const int n = 4000;
    const double h = v / n;
    c = s = 0;
    for (int i = 0; i <= n; ++i) {
        const double t = i * h;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        c += w * std::cos(std::numbers::pi * t * t / 2);
        s += w * std::sin(std::numbers::pi * t * t / 2);
    }
    c *= h / 3;
    s *= h / 3;
}

// -10 lg |U|^2 with U = s - (shadow term), the shadow term from the exact auxiliary
// functions f = -sin(th)(1/2 - C) + cos(th)(1/2 - S), g = cos(th)(1/2 - C) + sin(th)(1/2 - S).
double ExactAttenuation(double delta, double f, double c, double sLit)
{
    const double v = std::sqrt(4 * delta * f / c);
    double cv = 0, sv = 0;
    Fresnel(v, cv, sv);
    const double th = std::numbers::pi * v * v / 2;
    const double fa = -std::sin(th) * (0.5 - cv) + std::cos(th) * (0.5 - sv);
    const double ga = std::cos(th) * (0.5 - cv) + std::sin(th) * (0.5 - sv);
    const double phi = th + std::numbers::pi / 4;
    const double k = std::numbers::sqrt2 / 2;
    const std::complex<double> u(sLit - k * (fa * std::cos(phi) + ga * std::sin(phi)),
                                 k * (fa * std::sin(phi) - ga * std::cos(phi)));
    return -10 * std::log10(std::norm(u));
}

// The shadow energy in the textbook form, for the cross-check of the helper itself.
double TextbookShadowAttenuation(double delta, double f, double c)
{
    const double v = std::sqrt(4 * delta * f / c);
    double cv = 0, sv = 0;
    Fresnel(v, cv, sv);
    return -10 * std::log10(((0.5 - cv) * (0.5 - cv) + (0.5 - sv) * (0.5 - sv)) / 2);
}

} // namespace

TEST(Pierce, ShadowAndIlluminatedPathsFollowTheFresnelIntegrals)
{
    Fixture fx;
    TrigTable exact;
    const double c = fx.freqs->mC;
    for (double sLit : {0.0, 1.0}) {
        for (double delta : {0.0, 0.01, 0.1, 0.5, 1.0, 2.0, 5.0}) {
            for (double f : {63.0, 250.0, 500.0}) {
                SCOPED_TRACE(testing::Message() << "s " << sLit << " delta " << delta << " f " << f);
                CPierce p(Limits(100, 100), *fx.freqs);
                p.SetGeom2(false, 100, 50 + delta / 2, 50 + delta / 2, sLit);
                const double exactA = ExactAttenuation(delta, f, c, sLit);
                EXPECT_NEAR(p.GetAttUnlimited(f), exactA, 0.15);
                if (sLit == 0) {
                    EXPECT_NEAR(exactA, TextbookShadowAttenuation(delta, f, c), 1e-6);
                }
            }
        }
    }
}

TEST(Pierce, GrazingGivesSixDecibelsBothSides)
{
    Fixture fx;
    TrigTable exact;
    for (double sLit : {0.0, 1.0}) {
        CPierce p(Limits(), *fx.freqs);
        p.SetGeom2(false, 100, 50, 50, sLit);
        EXPECT_NEAR(p.GetAtt(1000), 10 * std::log10(4.0), 0.01);
    }
}

TEST(Pierce, SmallNegativeDetourIsRoundingLargeOneIsAnError)
{
    Fixture fx;
    TrigTable exact;
    CPierce p(Limits(), *fx.freqs);
    p.SetGeom2(false, 100, 49.8, 50, 0); // delta -0.2 counts as 0
    EXPECT_NEAR(p.GetAtt(1000), 10 * std::log10(4.0), 0.01);
    EXPECT_THROW(p.SetGeom2(false, 100, 49.5, 50, 0), ERangeError);
    EXPECT_THROW(p.SetGeom2(false, 100, 40, 50, 0), ERangeError);
}

TEST(Pierce, LimitsDependOnTheEdgeCount)
{
    Fixture fx;
    TrigTable exact;
    CPierce single(Limits(10, 15), *fx.freqs);
    single.SetGeom2(false, 100, 55, 55, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(single.GetAtt(2000)), 10);
    EXPECT_GT(single.GetAttUnlimited(2000), 15);
    CPierce multi(Limits(10, 15), *fx.freqs);
    multi.SetGeom2(true, 100, 55, 55, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(multi.GetAtt(2000)), 15);
}

TEST(Pierce, BarrierPathChoosesTheDominantEdgeAndTheModel)
{
    Fixture fx;
    TrigTable exact;
    CElMaekawaPierce path(Limits(100, 100, true), *fx.freqs);
    int32_t k = -1;
    // Two edges: the second (x 60) lies farther from the line of sight.
    path.SetPath(AV2{{0, 0}, {30, 3}, {60, 4}, {100, 0}}, false, false, k, CV2{0, -5000});
    EXPECT_EQ(k, 2);
    EXPECT_FALSE(path.IsDirect());
    path.UsePierce();
    const double pierce = path.GetAtt(1000);
    path.UseMaekawa();
    const double maekawa = path.GetAtt(1000);
    EXPECT_EQ(path.PierceIsHigher(1000), pierce > maekawa);
    bool single = false, multi = false;
    path.LimitsReached(1000, single, multi);
    EXPECT_FALSE(single);
    EXPECT_FALSE(multi);
    // One edge always prefers the knife edge; without the switch never.
    path.SetPath(AV2{{0, 0}, {50, 3}, {100, 0}}, false, false, k, CV2{0, -5000});
    EXPECT_EQ(k, -1);
    EXPECT_TRUE(path.PierceIsHigher(1000));
    CElMaekawaPierce off(Limits(100, 100, false), *fx.freqs);
    off.SetPath(AV2{{0, 0}, {50, 3}, {100, 0}}, false, false);
    EXPECT_FALSE(off.PierceIsHigher(1000));
}

TEST(Pierce, DirectPathViaTheGroundPointIsIlluminated)
{
    Fixture fx;
    TrigTable exact;
    CElMaekawaPierce path(Limits(100, 100, true), *fx.freqs);
    int32_t k = 0;
    // The ground point on the line of sight: grazing, 4.77 dB Maekawa and 6 dB knife edge.
    path.SetPath(AV2{{0, 2}, {100, 2}}, true, false, k, CV2{50, 2});
    path.UseMaekawa();
    EXPECT_NEAR(path.GetAtt(500), 10 * std::log10(3.0), 1e-9);
    path.UsePierce();
    EXPECT_NEAR(path.GetAtt(500), 10 * std::log10(4.0), 0.01);
    // Without the ground request a direct path attenuates nothing.
    path.SetPath(AV2{{0, 2}, {100, 2}}, false, false, k, CV2{50, 2});
    EXPECT_EQ(path.GetAtt(500), 0);
    double l = 0, d = 0, r1 = 0, r2 = 0;
    path.GetLengths(l, d, r1, r2);
    EXPECT_DOUBLE_EQ(d, 100);
    EXPECT_DOUBLE_EQ(r1, 50);
}
