// The meteo correction of one pair over hand-made reliefs with one constant gradient, so
// that every ray is a circular arc: the favourable gain against the barrier attenuation of
// the real path and of the stretched path built here from the arcs, the shadow-zone loss
// against the receiver's depth below the arc grazing the obstacle top, both through the
// shadow table typed in here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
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

TEST(MeteoRaytracingImp, TrendVariantWarnsOfDownwardRays)
{
    // The default profile is judged unfavourable (type 1), yet the gradient bends the rays
    // down: behind the wall the receiver lies less deep below the grazing ray than below
    // the straight line, but still below it.
    struct Row {
        const char* name;
        int32_t logSize;
        bool logged;
    };
    const Row rows[] = {{"LogSize 2: logged and counted", 2, true},
                        {"LogSize 1: counted only", 1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pair pair(1, 400, 2, 2, 40, RMeteoRange{-10, 20, false}, 2, row.logSize, 1);
        pair.relief->mH[100] = 10;
        const AReal out = pair.Run();
        ASSERT_EQ(out.size(), pair.freqs->mF.size());
        for (double v : out)
            EXPECT_EQ(v, 0);
        EXPECT_FALSE(pair.imp->MeteoRayValid());
        EXPECT_EQ(gWarnCountRT.load(), 1);
        EXPECT_EQ(pair.fx.log.Text().find(msg1486.Text()) != std::string::npos, row.logged);
    }
}

TEST(MeteoRaytracingImp, TrendVariantFollowsThePropagationType)
{
    const double kappa = 0.8 * 100 * 4e-6;
    const RMeteoRange range{-1, 30, false};
    // Favourable type: the obstacle path as without the trend.
    Pair favourable(1, 400, 2, 2, 100, range, 2, 0, 2);
    favourable.relief->mH[200] = 12;
    const AReal out = favourable.Run();
    const AReal expected =
        ExpectedFavourable(*favourable.freqs, CV2{0, 2}, CV2{200, 12}, CV2{400, 2}, kappa, range);
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 0.05);
    EXPECT_EQ(gWarnCountRT.load(), 0);
}

TEST(MeteoRaytracingImp, TrendVariantUnfavourableShadowAsWithoutTrend)
{
    // Unfavourable type with upward rays: the same loss as the variant without the trend.
    AReal plain;
    {
        Pair pair(1, 400, 2, 2, -50);
        pair.relief->mH[100] = 10;
        plain = pair.Run();
    }
    Pair trend(1, 400, 2, 2, -50, RMeteoRange{-10, 20, false}, 2, 0, 1);
    trend.relief->mH[100] = 10;
    EXPECT_EQ(trend.Run(), plain);
    EXPECT_TRUE(trend.imp->MeteoRayValid());
    EXPECT_EQ(gWarnCountRT.load(), 0);
    // The comparison is not empty: some bands lose.
    EXPECT_GT(*std::max_element(plain.begin(), plain.end()), 0.5);
}

TEST(MeteoRaytracingImp, FoliageLengthBlendsByShadowDepth)
{
    Fixture fx{std::string(cMeteoKeys)};
    auto freqs = MakeFreqs(*fx.params, "M");
    CGroundRelief relief(*fx.params);
    relief.mStep = 1;
    ExposedImp imp(*freqs, 0, Limits(), RMeteoRange{-10, 20, false}, 0, relief);
    struct Row {
        const char* name;
        double shadow;
        bool favourable, steep, complete;
        double expected;
    };
    // Rays 20 m of foliage, straight path 100 m.
    const Row rows[] = {
        {"deep shadow: straight", 0.2, false, false, true, 100},
        {"0.1 m: straight", 0.1, false, false, true, 100},
        {"below 1 mm: rays", 0.0005, false, false, true, 20},
        {"no shadow: rays", 0, false, false, true, 20},
        {"5 cm: the blend", 0.05, false, false, true, ((0.1 - 0.05) * 20 + 0.05 * 100) * 10},
        {"1 mm: the blend", 0.001, false, false, true, ((0.1 - 0.001) * 20 + 0.001 * 100) * 10},
        {"favourable: rays whatever the record", 0.5, true, false, true, 20},
        {"steep: straight", 0, false, true, true, 100},
        {"after an error: straight", 0, false, false, false, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        imp.SetFoliageState(row.shadow, 20, row.favourable, row.steep, row.complete);
        EXPECT_NEAR(imp.FoliageLength(100), row.expected, 1e-12);
    }
}

TEST(MeteoRaytracingImp, FavourablePairAfterAShadowZoneTakesTheRaysFoliage)
{
    Pair pair(2, 500, 2, 2, -50);
    pair.relief->mH[50] = 10;
    pair.Run();
    ASSERT_TRUE(pair.imp->MeteoRayValid());
    ASSERT_EQ(pair.imp->FoliageLength(77), 77);
    // The next pair: flat, forest along the arc, downward rays.
    FlatRelief(*pair.relief, 500, 2, 2);
    for (int32_t i = 10; i <= 40; ++i)
        pair.relief->mForest[i] = 10;
    auto down = ConstantGradient(pair.fx, 100);
    AReal out;
    pair.imp->CalcMeteoEffect(*down, CV3{0, 0, 2}, CV3{500, 0, 2}, out);
    EXPECT_FALSE(pair.imp->MeteoRayValid());
    const double rays = pair.imp->FoliageLength(77);
    EXPECT_GT(rays, 60);
    EXPECT_LT(rays, 64);
    // A pair whose ray tracing fails: nothing out, the straight path's foliage.
    down->mIsLinLog = true;
    pair.relief->mGnd[3] = 9;
    EXPECT_THROW(pair.imp->CalcMeteoEffect(*down, CV3{0, 0, 2}, CV3{500, 0, 2}, out), ERangeError);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(pair.imp->FoliageLength(77), 77);
}

TEST(MeteoRaytracingImp, GroundIndexAndShadowContradictionsAreRangeErrors)
{
    Fixture fx{std::string(cMeteoKeys)};
    auto freqs = MakeFreqs(*fx.params, "M");
    CGroundRelief relief(*fx.params);
    relief.mStep = 1;
    FlatRelief(relief, 100, 2, 2);
    ExposedImp imp(*freqs, 0, Limits(), RMeteoRange{-10, 20, false}, 0, relief);
    struct Row {
        const char* name;
        int32_t ngnd;
        bool raises;
    };
    const Row rows[] = {{"first sample", 0, false},
                        {"last sample", relief.mCount - 1, false},
                        {"one beyond the last sample", relief.mCount, true},
                        {"negative", -1, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        relief.mSigma[0] = 111;
        relief.mSigma[relief.mCount - 1] = 222;
        imp.Shad() = RRayShadow{};
        imp.Shad().ShadowDist = 2;
        imp.Shad().PathLength = 100;
        imp.Shad().Ngnd = row.ngnd;
        if (row.raises) {
            try {
                imp.SetRup();
                ADD_FAILURE() << "no error";
            } catch (const ERangeError& e) {
                EXPECT_EQ(std::string(e.what()), msg1331.Text());
            }
        } else {
            imp.SetRup();
            EXPECT_EQ(imp.Shad().GroundSigma, row.ngnd == 0 ? 111 : 222);
            EXPECT_TRUE(imp.MeteoRayValid());
        }
    }
    // A straight shadow without a meteo shadow.
    RRayShadow geometric, meteo;
    geometric.ShadowDist = 1;
    geometric.PathLength = 100;
    try {
        imp.MeteoResultsUpw(geometric, meteo);
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), msg1333.Text());
    }
    geometric.ShadowDist = 0;
    EXPECT_NO_THROW(imp.MeteoResultsUpw(geometric, meteo));
    for (double v : imp.Gain())
        EXPECT_EQ(v, 0);
}

TEST(MeteoRaytracingImp, TablesOfDifferentLengthAndStaleReliefValues)
{
    // The same pairs with a long table and then a short one equal a fresh object's results.
    struct Row {
        const char* name;
        int16_t g;
        double zs;
    };
    const Row rows[] = {{"favourable", 100, 2},
                        {"shadow zone", -50, 2},
                        // The direct ray still descends above the receiver at its distance.
                        {"descending direct ray", -20, 30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pair pair(1, 400, row.zs, 2, row.g);
        pair.relief->mH[150] = 10;
        auto longTable = LongConstantGradient(pair.fx, row.g);
        const CV3 src{0, 0, row.zs}, rcv{400, 0, 2};
        AReal first, reused, fresh;
        pair.imp->CalcMeteoEffect(*longTable, src, rcv, first);
        pair.imp->CalcMeteoEffect(*pair.meteo, src, rcv, reused);
        CMeteoRaytracingImp other(*pair.freqs, 0, Limits(), RMeteoRange{-10, 20, false}, 0,
                                  *pair.relief);
        other.CalcMeteoEffect(*pair.meteo, src, rcv, fresh);
        EXPECT_EQ(reused, fresh);
        // Values the relief's arrays keep beyond its last sample (an earlier pair's) are
        // never read: neither a high wall nor NaN there changes anything.
        ASSERT_LT(static_cast<std::size_t>(pair.relief->mCount), pair.relief->mH.size());
        const int32_t n = pair.relief->mCount;
        for (double stale : {10000.0, std::nan("")}) {
            pair.relief->mH[n] = pair.relief->mSigma[n] = pair.relief->mForest[n] = stale;
            pair.relief->mGnd[n] = 200;
            AReal again;
            other.CalcMeteoEffect(*pair.meteo, src, rcv, again);
            EXPECT_EQ(again, fresh);
        }
    }
}

TEST(MeteoRaytracingImp, FineGridObstacleFinishesWithoutCorrection)
{
    // RtDeltaX 0.1 with an obstacle at sample 43 (4.3 / 0.1 is 42.99999... in binary) and
    // no gradient: straight rays, so the correction is 0 up to the shadow search's
    // tolerance.
    struct Row {
        const char* name;
        int32_t meteoModify;
        uint8_t type;
    };
    const Row rows[] = {{"obstacle search and shadow", 0, 0}, {"trend, favourable type", 2, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pair pair(0.1, 10, 1, 1, 0, RMeteoRange{-10, 20, false}, row.meteoModify, 0, row.type);
        pair.relief->mH[43] = 3;
        AReal out;
        ASSERT_NO_THROW(out = pair.Run());
        ASSERT_EQ(out.size(), pair.freqs->mF.size());
        for (double v : out)
            EXPECT_NEAR(v, 0, 0.1);
    }
}
