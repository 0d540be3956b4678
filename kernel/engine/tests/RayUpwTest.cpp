// Upward-refracted rays and the obstacle search over hand-made reliefs: with one constant
// gradient over flat ground the ray is (for the small angles used) the circle of curvature
// G 4e-6 through the source; the obstacle search against slopes computed here.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "base/Exceptions.h"
#include "kernel/engine/ray_search_upw.h"
#include "kernel/engine/ray_tools.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "kernel/engine/tests/RayTestSupport.h"

using namespace engine_test;

TEST(RayUpw, ConstantGradientFollowsTheCircle)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 2\r\n");
    const double g = -50, kappa = g * 4e-6, alpha = 0.01, d = 600, zs = 2;
    auto meteo = ConstantGradient(fx, static_cast<int16_t>(g));
    CGroundRelief relief(*fx.params);
    relief.mStep = 2;
    FlatRelief(relief, d, zs, 20);
    CRayUpw ray(relief);
    ray.SetMeteoList(meteo.get());
    ray.CalcRay(alpha);
    ASSERT_FALSE(ray.GroundHit());
    // The circle through (0, zs) with slope tan(alpha) and curvature -kappa (bending up).
    const double r = 1 / std::fabs(kappa);
    const double cx = -r * std::sin(alpha), cz = zs + r * std::cos(alpha);
    const double zAtD = cz - std::sqrt(r * r - (d - cx) * (d - cx));
    EXPECT_NEAR(ray.VerticalMiss(), zAtD - 20, 0.1);
    // The receiver lies outside the circle: its shadow is its distance from it, and the
    // path runs along the arc to the receiver's foot point on it.
    const double toCentre = std::hypot(d - cx, 20 - cz);
    EXPECT_NEAR(ray.Result().ShadowDist, toCentre - r, 0.1);
    const double footAngle = std::asin((d - cx) / toCentre);
    EXPECT_NEAR(ray.Result().PathLength, r * (footAngle - alpha), 0.1);
}

TEST(RayUpw, GroundHitsForestCapAndShadowBelow)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 20\r\n");
    auto meteo = ConstantGradient(fx, 0);
    CGroundRelief relief(*fx.params);
    relief.mStep = 20;
    FlatRelief(relief, 200, 2, 2);
    for (int32_t i = 0; i < relief.mCount; ++i)
        relief.mForest[i] = 30; // forest everywhere, taller than the ray
    CRayUpw ray(relief);
    ray.SetMeteoList(meteo.get());
    ray.CalcRay(0);
    EXPECT_FALSE(ray.GroundHit());
    // Straight ray on the receiver: ten steps of 20 m, each counted with 15 m only.
    EXPECT_NEAR(ray.ForestLength(), 10 * 15.0, 1e-9);
    EXPECT_NEAR(ray.VerticalMiss(), 0, 1e-9);
    EXPECT_EQ(ray.Result().ShadowDist, 0);
    // A downward ray hits the ground.
    ray.CalcRay(-0.2);
    EXPECT_TRUE(ray.GroundHit());
    // A ray that passes below the receiver leaves it unshadowed.
    FlatRelief(relief, 200, 2, 10);
    ray.CalcRay(0.01);
    EXPECT_FALSE(ray.GroundHit());
    EXPECT_LT(ray.VerticalMiss(), 0);
    EXPECT_EQ(ray.Result().ShadowDist, 0);
}

TEST(RayUpw, TablesOfDifferentLengthAndStaleReliefValues)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 2\r\n");
    // A long table first, then a short one: the kept index must not read past the short one.
    auto longTable = ConstantGradient(fx, -50);
    for (RrtMeteo& t : longTable->mProfiles[0].Rt) {
        t.Layers.clear();
        for (int16_t z = -32767; z < 30000; z = static_cast<int16_t>(z + 3000))
            t.Layers.push_back(RLayerPair{z, -50});
        t.Layers.push_back(RLayerPair{32767, 0});
    }
    auto shortTable = ConstantGradient(fx, -50);
    CGroundRelief relief(*fx.params);
    relief.mStep = 2;
    FlatRelief(relief, 600, 150, 20);
    CRayUpw reused(relief);
    reused.SetMeteoList(longTable.get());
    reused.CalcRay(0.2);
    reused.SetMeteoList(shortTable.get());
    reused.CalcRay(0.01);
    CRayUpw fresh(relief);
    fresh.SetMeteoList(shortTable.get());
    fresh.CalcRay(0.01);
    EXPECT_DOUBLE_EQ(reused.VerticalMiss(), fresh.VerticalMiss());
    EXPECT_DOUBLE_EQ(reused.Result().ShadowDist, fresh.Result().ShadowDist);
    // Values the relief's arrays keep beyond its last sample are never read.
    const double before = fresh.VerticalMiss();
    ASSERT_LT(static_cast<std::size_t>(relief.mCount), relief.mH.size());
    relief.mH[relief.mCount] = std::nan("");
    relief.mForest[relief.mCount] = std::nan("");
    fresh.CalcRay(0.01);
    EXPECT_DOUBLE_EQ(fresh.VerticalMiss(), before);
}

TEST(RayUpw, ShadowSearchNearTheSourceTakesTheFirstRayAboveGround)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 2\r\n");
    auto meteo = ConstantGradient(fx, -50);
    CGroundRelief relief(*fx.params);
    relief.mStep = 2;
    FlatRelief(relief, 400, 2, 2);
    relief.mH[5] = 6; // an obstacle top 10 m from the source
    CRaytracingShadow search(relief);
    search.SetMeteoList(meteo.get());
    search.SearchShadow(CV2{10, 6}, std::atan2(4.0, 10.0));
    CRayUpw single(relief);
    single.SetMeteoList(meteo.get());
    single.CalcRay(std::atan2(4.0, 10.0));
    ASSERT_FALSE(single.GroundHit());
    EXPECT_DOUBLE_EQ(search.Result().ShadowDist, single.Result().ShadowDist);
    EXPECT_DOUBLE_EQ(search.Result().PathLength, single.Result().PathLength);
}

TEST(NextObstacle, SectionsOverHandMadeReliefs)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 1\r\n");
    CGroundRelief relief(*fx.params);
    relief.mStep = 1;
    // Receiver closer than one step: the section ends at it with the sight angle.
    FlatRelief(relief, 0.5, 2, 3);
    CNextObstacle near(relief);
    near.CalcSightAngle();
    near.CalcFirstSection(CV2{0, 2});
    EXPECT_FALSE(near.EndsAtObstacle());
    EXPECT_DOUBLE_EQ(near.Angle(), std::atan(1 / 0.5));
    // Two samples with the same steepest slope: the nearer one wins.
    FlatRelief(relief, 10, 0, 0);
    relief.mH[2] = 1;
    relief.mH[4] = 2;
    CNextObstacle tie(relief);
    tie.CalcSightAngle();
    tie.CalcFirstSection(CV2{0, 0});
    EXPECT_TRUE(tie.EndsAtObstacle());
    EXPECT_EQ(tie.EndIndex(), 2);
    EXPECT_DOUBLE_EQ(tie.Angle(), std::atan(0.5));
    // The receiver on the line over the steepest sample: the section ends at the sample.
    FlatRelief(relief, 10, 0, 5);
    relief.mH[4] = 2;
    CNextObstacle equal(relief);
    equal.CalcFirstSection(CV2{0, 0});
    EXPECT_TRUE(equal.EndsAtObstacle());
    RRayShadow shadow;
    equal.GetShadow(shadow);
    EXPECT_EQ(shadow.ShadowDist, 0);
    EXPECT_EQ(shadow.Ngnd, 4);
    EXPECT_THROW(equal.CalcFirstSection(CV2{10, 0}), ERangeError);
    // A shadowed receiver: its distance below the line over the obstacle top.
    FlatRelief(relief, 10, 0, 1);
    relief.mH[5] = 5;
    CNextObstacle wall(relief);
    wall.CalcFirstSection(CV2{0, 0});
    wall.GetShadow(shadow);
    const double len = std::hypot(5.0, 5.0);
    EXPECT_NEAR(shadow.ShadowDist, (5.0 * 10 - 5.0 * 1) / len, 1e-12);
    EXPECT_NEAR(shadow.PathLength, (5.0 * 10 + 5.0 * 1) / len, 1e-12);
    EXPECT_FALSE(wall.IsLastSection());
    wall.CalcNextSection();
    EXPECT_TRUE(wall.IsLastSection());
    EXPECT_FALSE(wall.EndsAtObstacle());
    EXPECT_THROW(wall.CalcNextSection(), ERangeError);
}

TEST(NextObstacle, FineStepsEndEverySectionBeyondItsStart)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 0.1\r\n");
    CGroundRelief relief(*fx.params);
    relief.mStep = 0.1;
    FlatRelief(relief, 10, 1, 1);
    relief.mH[43] = 3; // x = 4.3: 4.3 / 0.1 is 42.99999... in binary
    CNextObstacle search(relief);
    search.CalcFirstSection(CV2{0, 1});
    ASSERT_EQ(search.EndIndex(), 43);
    int sections = 1;
    while (!search.IsLastSection() && sections < 200) {
        CV2 start, end;
        search.GetSectionStart(start);
        search.CalcNextSection();
        search.GetSectionEnd(end);
        EXPECT_GT(end.x, start.x);
        ++sections;
    }
    EXPECT_LT(sections, 200);
}

TEST(StretchRay, SectionsBecomeStraightSegmentsTurnedAtTheTops)
{
    Fixture fx;
    TrigTable exact;
    CStretchRay ray;
    ray.Start(CV2{0, 1});
    ray.AddSection(0.1, 0.2, 10);
    CV2 p;
    ray.GetPoint(p);
    EXPECT_NEAR(p.x, 10 * std::cos(0.2), 1e-12);
    EXPECT_NEAR(p.y, 1 + 10 * std::sin(0.2), 1e-12);
    // The next segment starts in the direction 0.2 - 0.1 + its launch angle.
    ray.AddSection(0, -0.05, 5);
    ray.GetPoint(p);
    EXPECT_NEAR(p.x, 10 * std::cos(0.2) + 5 * std::cos(0.05), 1e-12);
    EXPECT_NEAR(p.y, 1 + 10 * std::sin(0.2) + 5 * std::sin(0.05), 1e-12);
}
