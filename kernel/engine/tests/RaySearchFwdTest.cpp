// Downward-refracted rays and the launch-angle search over hand-made reliefs: with one
// constant gradient over flat ground the best ray is the circular arc of curvature
// 0.8 G 4e-6 through start and end, computed here from the chord.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "base/Exceptions.h"
#include "kernel/engine/ray_search_fwd.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "kernel/engine/tests/RayTestSupport.h"

using namespace engine_test;

namespace {

// The arc of curvature kappa (bending down) from s to e: elevation angles at both ends and
// its length. The chord subtends 2 theta with sin theta = chord kappa / 2.
struct ForwardArc {
    double launch;
    double arrival;
    double length;
};

ForwardArc ForwardArcThrough(const CV2& s, const CV2& e, double kappa)
{
    const double chord = std::hypot(e.x - s.x, e.y - s.y);
    const double phi = std::atan2(e.y - s.y, e.x - s.x);
    if (kappa == 0)
        return ForwardArc{phi, phi, chord};
    const double theta = std::asin(chord * kappa / 2);
    return ForwardArc{phi + theta, phi - theta, 2 * theta / kappa};
}

struct ForwardPair {
    Fixture fx{std::string(cMeteoKeys) + "RtDeltaX 2\r\n"};
    std::unique_ptr<CGroundRelief> relief;
    std::unique_ptr<CMeteoList> meteo;

    ForwardPair(double step, double d, double zs, double zr, int16_t g)
    {
        relief = std::make_unique<CGroundRelief>(*fx.params);
        relief->mStep = step;
        FlatRelief(*relief, d, zs, zr);
        meteo = ConstantGradient(fx, g);
    }
};

} // namespace

TEST(RaySearchFwd, ConstantGradientFindsTheArcThroughBothEnds)
{
    struct Row {
        const char* name;
        int16_t g;
        CV2 start;
        CV2 end;
    };
    const Row rows[] = {
        {"level chord, G 100", 100, {0, 5}, {500, 5}},
        {"rising chord, G 100", 100, {0, 5}, {500, 30}},
        {"from an inner sample, G 60", 60, {100, 12}, {420, 3}},
        {"no gradient: the straight line", 0, {0, 5}, {500, 30}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ForwardPair pair(2, 500, 5, row.end.y, row.g);
        CRaytracing search(*pair.relief);
        search.SetMeteoList(pair.meteo.get());
        search.SearchRay(row.start, row.end);
        const ForwardArc arc = ForwardArcThrough(row.start, row.end, 0.8 * row.g * 4e-6);
        // The sample-by-sample ray lies kappa dx x / 2 (0.16 m at 500 m) below the arc and
        // the bisection resolves about 1e-4 rad: both well inside 1e-3 rad and 0.05 m.
        EXPECT_NEAR(search.LaunchAngle(), arc.launch, 1e-3);
        EXPECT_NEAR(search.ArrivalAngle(), arc.arrival, 1e-3);
        EXPECT_NEAR(search.PathLength(), arc.length, 0.05);
        EXPECT_LT(search.MissDistance(), 0.1);
    }
}

TEST(RaySearchFwd, ShortSectionsTakeTheStraightLine)
{
    ForwardPair pair(2, 100, 5, 5, 0);
    CRaytracing search(*pair.relief);
    search.SetMeteoList(pair.meteo.get());
    // Three metres, shorter than two samples: the straight line's angle is traced once.
    search.SearchRay(CV2{10, 5}, CV2{13, 6});
    EXPECT_DOUBLE_EQ(search.LaunchAngle(), std::atan2(1.0, 3.0));
    EXPECT_NEAR(search.ArrivalAngle(), std::atan2(1.0, 3.0), 1e-12);
    EXPECT_NEAR(search.PathLength(), std::hypot(1.0, 3.0), 1e-12);
    EXPECT_NEAR(search.MissDistance(), 0, 1e-12);
    // An end straight above the start: nothing to trace.
    search.SearchRay(CV2{10, 5}, CV2{10, 8});
    EXPECT_DOUBLE_EQ(search.LaunchAngle(), std::atan2(3.0, 0.0));
    EXPECT_DOUBLE_EQ(search.PathLength(), 3.0);
    // An end a rounding residue beyond a sample start: the straight line, no error.
    search.SearchRay(CV2{10, 5}, CV2{10 + 1e-9, 5});
    EXPECT_NEAR(search.PathLength(), 1e-9, 1e-15);
}

TEST(RaySearchFwd, MissDistanceDecidesTheFootPointCorrection)
{
    // A level ray over flat ground ends at sample 5 (x = 10) at height 0; the target lies
    // 1 m before that sample and the given depth below the ray.
    struct Row {
        const char* name;
        double depth;
        double length;
    };
    const Row rows[] = {
        {"1.9 m: length to the foot point", 1.9, 9.0},
        {"2.0 m: length up to the last sample", 2.0, 10.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ForwardPair pair(2, 20, 0, 0, 0);
        CRayFwd ray(*pair.relief);
        ray.SetMeteoList(pair.meteo.get());
        ray.CalcRay(CV2{0, 0}, CV2{9, -row.depth}, 0);
        EXPECT_TRUE(ray.Above());
        EXPECT_NEAR(ray.MissDistance(), row.depth, 1e-12);
        EXPECT_NEAR(ray.PathLength(), row.length, 1e-12);
    }
    ForwardPair pair(2, 20, 0, 0, 0);
    CRayFwd ray(*pair.relief);
    ray.SetMeteoList(pair.meteo.get());
    ray.CalcRay(CV2{0, 0}, CV2{9, 0.5}, 0);
    EXPECT_FALSE(ray.Above());
}

TEST(RaySearchFwd, ForestStepsCountWhole)
{
    // 20 m steps through forest 30 m high: every step counts whole (no 15 m cap).
    ForwardPair pair(20, 200, 2, 2, 0);
    for (int32_t i = 0; i < pair.relief->mCount; ++i)
        pair.relief->mForest[i] = 30;
    CRayFwd ray(*pair.relief);
    ray.SetMeteoList(pair.meteo.get());
    ray.CalcRay(CV2{0, 2}, CV2{200, 2}, 0);
    EXPECT_NEAR(ray.FoliageLength(), 200, 1e-9);
}

TEST(RaySearchFwd, TablesOfDifferentLengthAndStaleReliefValues)
{
    Fixture fx(std::string(cMeteoKeys) + "RtDeltaX 2\r\n");
    auto longTable = LongConstantGradient(fx, 80);
    auto shortTable = ConstantGradient(fx, 80);
    CGroundRelief relief(*fx.params);
    relief.mStep = 2;
    FlatRelief(relief, 600, 150, 20);
    // A high ray through the long table first leaves its index far up.
    CRaytracing reused(relief);
    reused.SetMeteoList(longTable.get());
    reused.SearchRay(CV2{0, 150}, CV2{600, 280});
    reused.SetMeteoList(shortTable.get());
    reused.SearchRay(CV2{0, 150}, CV2{600, 20});
    CRaytracing fresh(relief);
    fresh.SetMeteoList(shortTable.get());
    fresh.SearchRay(CV2{0, 150}, CV2{600, 20});
    EXPECT_DOUBLE_EQ(reused.LaunchAngle(), fresh.LaunchAngle());
    EXPECT_DOUBLE_EQ(reused.PathLength(), fresh.PathLength());
    // Values the relief's arrays keep beyond its last sample are never read.
    ASSERT_LT(static_cast<std::size_t>(relief.mCount), relief.mH.size());
    relief.mH[relief.mCount] = std::nan("");
    relief.mForest[relief.mCount] = std::nan("");
    relief.mGnd[relief.mCount] = 200;
    CRaytracing stale(relief);
    stale.SetMeteoList(shortTable.get());
    stale.SearchRay(CV2{0, 150}, CV2{600, 20});
    EXPECT_DOUBLE_EQ(stale.LaunchAngle(), fresh.LaunchAngle());
    EXPECT_DOUBLE_EQ(stale.ArrivalAngle(), fresh.ArrivalAngle());
    EXPECT_DOUBLE_EQ(stale.PathLength(), fresh.PathLength());
}

TEST(RaySearchFwd, StartsOnSamplesOfAFineGrid)
{
    // 4.3 / 0.1 is 42.99999... in binary: the start still counts as sample 43.
    ForwardPair pair(0.1, 10, 1, 1, 0);
    CRayFwd ray(*pair.relief);
    ray.SetMeteoList(pair.meteo.get());
    EXPECT_NO_THROW(ray.CalcRay(CV2{4.3, 1}, CV2{10, 1}, 0));
    EXPECT_NEAR(ray.PathLength(), 5.7, 1e-9);
}

TEST(RaySearchFwd, Errors)
{
    ForwardPair pair(2, 100, 5, 5, 0);
    CRayFwd ray(*pair.relief);
    EXPECT_THROW(ray.CalcRay(CV2{0, 5}, CV2{100, 5}, 0), CAkuErr);
    ray.SetMeteoList(pair.meteo.get());
    struct Row {
        const char* name;
        CV2 start;
        CV2 target;
    };
    const Row rows[] = {
        {"start between samples", {1, 5}, {100, 5}},
        {"target on the start's sample", {10, 5}, {10, 5}},
        {"target before the start", {10, 5}, {4, 5}},
        {"target beyond the relief", {0, 5}, {103, 5}},
        {"target just beyond the last sample", {0, 5}, {101, 5}},
        {"start before the source", {-2, 5}, {100, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            ray.CalcRay(row.start, row.target, 0);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), "Fehler in der Routine: CRayFwd.CalcRay.");
        }
    }
    // A ground type without a profile.
    pair.relief->mGnd[3] = 5;
    pair.meteo->mIsLinLog = true;
    EXPECT_THROW(ray.CalcRay(CV2{0, 5}, CV2{100, 5}, 0), ERangeError);
    pair.meteo->mIsLinLog = false;
    // No ray passes above an end without a finite height.
    CRaytracing search(*pair.relief);
    search.SetMeteoList(pair.meteo.get());
    try {
        search.SearchRay(CV2{0, 5}, CV2{100, std::nan("")});
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), "Fehler in der Routine: CRaytracing.SearchRay.");
    }
}
