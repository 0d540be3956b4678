// The meteo correction of one pair over hand-made reliefs with one constant gradient, so
// that every ray is a circular arc: the favourable gain against the barrier attenuation of
// the real path and of the stretched path built here from the arcs, the shadow-zone loss
// against the receiver's depth below the arc grazing the obstacle top, both through the
// shadow table typed in here.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "kernel/engine/Maekawa.h"
#include "kernel/engine/ray_imp.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "kernel/engine/tests/RayTestSupport.h"

using namespace engine_test;

namespace {

// The shadow table: C and K of the bands 50 Hz .. 1.6 kHz.
const double cC[16] = {0.4, 1.3, 1.3, 2.3, 3.1, 5.4, 7.0, 10.8, 9.0, 7.5, 3.0, -5.0, -4.0, -4.0, 0.0, 0.0};
const double cK[16] = {-50, -70, -85, -110, -135, -175, -200, -230, -180, -160, -120, -50, -100, -130, -200, -230};

// The table's value for band row k at depth ratio r (linear below 0.05).
double TableLoss(int k, double r)
{
    const double at05 = cC[k] + 0.05 * cK[k];
    return r > 0.05 ? cC[k] + r * cK[k] : at05 * r / 0.05;
}

// The band row nearest to f, by its distance in thirds of an octave from 50 Hz.
double ExpectedShadowLoss(double length, double depth, double f)
{
    if (length < 30 || depth < 0)
        return 0;
    const int k = std::clamp(static_cast<int>(std::lround(3 * std::log2(f / 50))), 0, 15);
    return TableLoss(k, depth / length);
}

// One pair: relief, meteo list with one gradient, the object under test.
struct Pair {
    Fixture fx;
    TrigTable trig;
    std::unique_ptr<CFreqs> freqs;
    std::unique_ptr<CGroundRelief> relief;
    std::unique_ptr<CMeteoList> meteo;
    std::unique_ptr<CMeteoRaytracingImp> imp;
    double zs, zr, d;

    Pair(double step, double dist, double zsource, double zreceiver, int16_t g,
         RMeteoRange range = RMeteoRange{-10, 20, false}, int32_t meteoModify = 0,
         int32_t logSize = 0, uint8_t type = 0)
        : fx(std::string(cMeteoKeys)), zs(zsource), zr(zreceiver), d(dist)
    {
        freqs = MakeFreqs(*fx.params, "M");
        relief = std::make_unique<CGroundRelief>(*fx.params);
        relief->mStep = step;
        FlatRelief(*relief, d, zs, zr);
        meteo = ConstantGradient(fx, g, type);
        imp = std::make_unique<CMeteoRaytracingImp>(*freqs, logSize, Limits(), range, meteoModify,
                                                    *relief);
    }

    AReal Run()
    {
        AReal out;
        imp->CalcMeteoEffect(*meteo, CV3{100, 200, zs}, CV3{100 + d, 200, zr}, out);
        return out;
    }
};

// The arc of curvature kappa (positive: bending down) from s to e.
struct Arc {
    double launch;
    double arrival;
    double length;
};

Arc ArcThrough(const CV2& s, const CV2& e, double kappa)
{
    const double chord = std::hypot(e.x - s.x, e.y - s.y);
    const double phi = std::atan2(e.y - s.y, e.x - s.x);
    const double theta = std::asin(chord * kappa / 2);
    return Arc{phi + theta, phi - theta, 2 * theta / kappa};
}

// The favourable gain per band: over S, T, R with the arcs of curvature kappa laid out
// straight, each band the mean of its three ninth-octave gains.
AReal ExpectedFavourable(const CFreqs& freqs, const CV2& s, const CV2& t, const CV2& r,
                         double kappa, const RMeteoRange& range)
{
    const Arc a1 = ArcThrough(s, t, kappa);
    const Arc a2 = ArcThrough(t, r, kappa);
    const CV2 p1{s.x + a1.length * std::cos(a1.launch), s.y + a1.length * std::sin(a1.launch)};
    const double dir = a1.launch - a1.arrival + a2.launch;
    const CV2 p2{p1.x + a2.length * std::cos(dir), p1.y + a2.length * std::sin(dir)};
    CDiffrMaekawa real(Limits(), freqs), stretched(Limits(), freqs);
    real.SetGeom(AV2{s, t, r});
    stretched.SetGeom(AV2{s, p1, p2});
    AReal out(freqs.mF.size(), 0);
    for (std::size_t j = 0; j < freqs.mF9.size(); ++j) {
        double g = real.Attenuation(freqs.mF9[j]) - stretched.Attenuation(freqs.mF9[j]);
        g = g < 0 ? 0 : g < range.MeteoDmin ? range.MeteoDmin : std::min(g, range.MeteoDmax);
        out[j / 3] -= g / 3;
    }
    return out;
}

// The shadow of r below the arc of curvature kappa (bending up) from s through t: depth
// and the arc length to the foot point; and the same for the straight line.
struct Shadow {
    double depth;
    double length;
};

Shadow BelowUpwardArc(const CV2& s, const CV2& t, const CV2& r, double kappa)
{
    const double rho = 1 / kappa;
    const double chord = std::hypot(t.x - s.x, t.y - s.y);
    const double phi = std::atan2(t.y - s.y, t.x - s.x);
    const double h = std::sqrt(rho * rho - chord * chord / 4);
    const CV2 c{(s.x + t.x) / 2 - h * std::sin(phi), (s.y + t.y) / 2 + h * std::cos(phi)};
    const double toR = std::hypot(r.x - c.x, r.y - c.y);
    const double angleS = std::atan2(s.y - c.y, s.x - c.x);
    const double angleR = std::atan2(r.y - c.y, r.x - c.x);
    return Shadow{toR - rho, rho * (angleR - angleS)};
}

Shadow BelowLine(const CV2& s, const CV2& t, const CV2& r)
{
    const double bx = t.x - s.x, bz = t.y - s.y, rx = r.x - s.x, rz = r.y - s.y;
    const double len = std::hypot(bx, bz);
    return Shadow{(bz * rx - bx * rz) / len, (bx * rx + bz * rz) / len};
}

// Test access to the steps and records the public calls never leave in such states.
class ExposedImp : public CMeteoRaytracingImp {
public:
    using CMeteoRaytracingImp::CMeteoRaytracingImp;
    using CMeteoRaytracingImp::MeteoResultsUpw;
    using CMeteoRaytracingImp::SetRup;
    RRayShadow& Shad() { return mShadowShad; }
    void SetFoliageState(double shadow, double rays, bool favourable, bool steep, bool complete)
    {
        mShadowShad.ShadowDist = shadow;
        mFoliageLength = rays;
        mFavourable = favourable;
        mSteep = steep;
        mComplete = complete;
    }
};

} // namespace

TEST(ShadowAttenuation, TableRows)
{
    Fixture fx;
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const double f = 50 * std::pow(2.0, k / 3.0);
        EXPECT_NEAR(ShadowAttenuation(100, 10, f), cC[k] + 0.1 * cK[k], 1e-12);
        EXPECT_NEAR(ShadowAttenuation(100, 5, f), cC[k] + 0.05 * cK[k], 1e-12);
        // At or below a ratio of 0.05: linear from 0.
        EXPECT_NEAR(ShadowAttenuation(100, 2, f), 0.4 * (cC[k] + 0.05 * cK[k]), 1e-12);
        // A band a little off the centre keeps its row.
        EXPECT_NEAR(ShadowAttenuation(100, 10, f * std::pow(2.0, 0.12)), cC[k] + 0.1 * cK[k], 1e-12);
    }
    struct Row {
        const char* name;
        double length, depth, f, expected;
    };
    const Row rows[] = {
        {"40 Hz uses the 50 Hz row", 100, 10, 40, cC[0] + 0.1 * cK[0]},
        {"25 Hz uses the 50 Hz row", 100, 10, 25, cC[0] + 0.1 * cK[0]},
        {"5 kHz uses the 1.6 kHz row", 100, 10, 5000, cC[15] + 0.1 * cK[15]},
        {"path under 30 m", 29.99, 10, 500, 0},
        {"path of 30 m", 30, 3, 500, cC[10] + 0.1 * cK[10]},
        {"negative depth", 100, -0.1, 500, 0},
        {"no depth", 100, 0, 500, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(ShadowAttenuation(row.length, row.depth, row.f), row.expected, 1e-12);
    }
    EXPECT_THROW(ShadowAttenuation(100, 10, 0), EMathError);
}

TEST(MeteoRaytracingImp, SteepSightLineGetsNoCorrection)
{
    Pair pair(1, 5, 2, 100, 100);
    const AReal out = pair.Run();
    ASSERT_EQ(out.size(), pair.freqs->mF.size());
    for (double v : out)
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(pair.imp->Steep());
    EXPECT_FALSE(pair.imp->MeteoRayValid());
    EXPECT_EQ(pair.imp->FoliageLength(37), 37);
}

TEST(MeteoRaytracingImp, FavourableFlatPairHasNoGainAndTheRaysFoliage)
{
    const double kappa = 0.8 * 100 * 4e-6;
    Pair pair(2, 500, 2, 2, 100);
    // Forest 10 m high from 20 m to 80 m: the arc stays below it there.
    for (int32_t i = 10; i <= 40; ++i)
        pair.relief->mForest[i] = 10;
    const AReal out = pair.Run();
    ASSERT_EQ(out.size(), pair.freqs->mF.size());
    for (double v : out)
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(pair.imp->MeteoRayValid());
    // The steps from samples 10 to 40 along the arc z = 2 + kappa x (500 - x) / 2.
    double along = 0;
    for (int32_t i = 10; i <= 40; ++i) {
        const double slope = kappa * (250 - (2 * i + 1));
        along += 2 * std::sqrt(1 + slope * slope);
    }
    EXPECT_NEAR(pair.imp->FoliageLength(500), along, 0.01);
}

TEST(MeteoRaytracingImp, FavourableObstacleAgainstTheStretchedArcs)
{
    const double kappa = 0.8 * 100 * 4e-6;
    struct Row {
        const char* name;
        RMeteoRange range;
        int32_t mainPeak;
    };
    const Row rows[] = {
        {"wide limits, obstacle search", {-1, 30, false}, -1},
        {"wide limits, main peak", {-1, 30, false}, 200},
        {"narrow limits", {1.5, 3, false}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pair pair(1, 400, 2, 2, 100, row.range);
        pair.relief->mH[200] = 12;
        pair.relief->mMainPeak = row.mainPeak;
        const AReal out = pair.Run();
        const AReal expected =
            ExpectedFavourable(*pair.freqs, CV2{0, 2}, CV2{200, 12}, CV2{400, 2}, kappa, row.range);
        ASSERT_EQ(out.size(), expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(pair.freqs->mF[i]);
            // The rays match the arcs within about 5e-4 rad (sample steps, bisection):
            // that moves the stretched path's detour by millimetres.
            EXPECT_NEAR(out[i], expected[i], 0.05);
            EXPECT_LE(out[i], -row.range.MeteoDmin + 1e-12);
            EXPECT_GE(out[i], -row.range.MeteoDmax - 1e-12);
        }
        EXPECT_FALSE(pair.imp->MeteoRayValid());
    }
}

TEST(MeteoRaytracingImp, ShadowZoneBehindAnObstacle)
{
    const double kappa = 50 * 4e-6;
    const RMeteoRange range{-10, 20, false};
    Pair pair(1, 400, 2, 2, -50, range);
    pair.relief->mH[100] = 10;
    const AReal out = pair.Run();
    EXPECT_TRUE(pair.imp->MeteoRayValid());
    const CV2 s{0, 2}, t{100, 10}, r{400, 2};
    const Shadow m = BelowUpwardArc(s, t, r, kappa);
    const Shadow g = BelowLine(s, t, r);
    // The out value of one band for the receiver `depth` below the limiting ray.
    auto expected = [&](double fc, double depth) {
        const double floor = std::max(-fc / 10, range.MeteoDmin) - 3;
        const double delta = std::max(ExpectedShadowLoss(m.length, depth, fc), floor) -
                             std::max(ExpectedShadowLoss(g.length, g.depth, fc), floor);
        return -std::clamp(std::min(delta, 0.0), range.MeteoDmin, range.MeteoDmax);
    };
    ASSERT_EQ(out.size(), pair.freqs->mF.size());
    int deeper = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double fc = pair.freqs->mF[i];
        SCOPED_TRACE(fc);
        // Lower rays hit the top, so the search ends on a ray at or above the grazing arc;
        // it stops once two rays differ by less than 1 % in depth: the receiver lies at most
        // about 3 % deeper than below the grazing arc. The loss grows with the depth.
        EXPECT_GE(out[i], expected(fc, m.depth) - 0.02);
        EXPECT_LE(out[i], expected(fc, 1.03 * m.depth) + 0.02);
        deeper += expected(fc, m.depth) > 0.5;
        EXPECT_GE(out[i], 0);
        EXPECT_LE(out[i], -range.MeteoDmin);
    }
    // The comparison is not empty: several bands lose more than 0.5 dB.
    EXPECT_GT(deeper, 3);
    // 0.1 m and deeper: the straight path's foliage.
    EXPECT_EQ(pair.imp->FoliageLength(123), 123);
}
