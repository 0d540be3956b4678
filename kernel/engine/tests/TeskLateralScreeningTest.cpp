// Tests of the weapon lateral screening: the muzzle-blast directivity (B times the cosine in
// the test weapon) for the direction each path leaves the source, computed here from the
// path's second point; other event kinds and a bad record index.
#include "kernel/engine/TeskLateralScreening.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Exceptions.h"
#include "kernel/engine/tests/DetourTestSupport.h"

namespace {

using detour_test::DetourFixture;
using detour_test::Limits;

// Divides the dot product by both lengths, so neither vector has to be normalised; a zero vector
// would give 0/0.
double Cos(const CV3& a, const CV3& b)
{
    return (a.x * b.x + a.y * b.y + a.z * b.z) /
           std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
}

class TeskLateralScreeningTest : public DetourFixture {};

TEST_F(TeskLateralScreeningTest, DirectivityForMuzzleBlastOnly)
{
    const auto db = Weapons(4.0);
    std::vector<RSourceInputQuarvel> records(2);
    records[0].ReportType = cReportMuzzleBlast;
    records[0].MuzzleDir = CV3{0.6, 0.8, 0};
    // Same muzzle direction as record 0, so only the event kind can make the two results differ.
    records[1].ReportType = cReportProjectile;
    records[1].MuzzleDir = CV3{0.6, 0.8, 0};
    // S -> R along (0.8, 0.6) in plan, rising 6 m over 100 m.
    Pair({10, 20}, 5, {90, 80}, 11, 0);
    CTeskLateralScreening muzzle(*mFreqs, *db, records, 0, mWalls.get(), mBuildings.get(), false,
                                 Limits(), false);
    CTeskLateralScreening projectile(*mFreqs, *db, records, 1, mWalls.get(), mBuildings.get(),
                                     false, Limits(), false);
    CLateralScreening base(*mFreqs, mWalls.get(), mBuildings.get(), false, Limits(), false);
    // The casts give the list one element type, which its deduction needs. All three calculators
    // get the same section before a path is evaluated.
    for (CLateralScreening* l : {static_cast<CLateralScreening*>(&muzzle),
                                 static_cast<CLateralScreening*>(&projectile), &base})
        ASSERT_TRUE(l->SetPair(*mSection));
    // d is the plan distance, d3 the slant distance, about 100.18 m; u3 is the unit vector along
    // the slanted line S -> R.
    const double d = 100, d3 = std::hypot(100.0, 6.0);
    const CV3 u3{0.8 * d / d3, 0.6 * d / d3, 6 / d3};
    const CV2 e{0.8, 0.6};
    struct Row {
        const char* name;
        AV2 path;
        int32_t side;
        CV3 leaving;
    };
    // Side path points are distance along the slanted line and offset from it; top path points are
    // plan distance and height.
    const AV2 sidePath{{0, 0}, {30, 7}, {60, 7}, {d3, 0}};
    // The left normal of e in plan is (-e.y, e.x). The top path leaves by 40 m in plan and 20 - 5
    // = 15 m upwards, that is (32, 24, 15).
    const std::vector<Row> rows = {
        {"left side: left normal", sidePath, -1,
         CV3{30 * u3.x - 7 * e.y, 30 * u3.y + 7 * e.x, 30 * u3.z}},
        {"right side: right normal", sidePath, +1,
         CV3{30 * u3.x + 7 * e.y, 30 * u3.y - 7 * e.x, 30 * u3.z}},
        {"top path", AV2{{0, 5}, {40, 20}, {100, 11}}, 0, CV3{40 * e.x, 40 * e.y, 15}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Asingle withDir, noDir, plain;
        muzzle.PathAttenuation(row.path, row.side, withDir);
        projectile.PathAttenuation(row.path, row.side, noDir);
        base.PathAttenuation(row.path, row.side, plain);
        // For the top path: 38.4 / 42.72 = 0.899, times 4 gives about 3.60, expected alike in
        // every band.
        const double expected = 4.0 * Cos(records[0].MuzzleDir, row.leaving);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_NEAR(withDir[i] - plain[i], expected, 1e-4);
            // Compared exactly: the projectile's muzzle direction must leave the base result
            // unchanged.
            EXPECT_EQ(noDir[i], plain[i]);
        }
    }
    // Two records allow the indices 0 and 1; 2 is the first past the end and must already fail in
    // the constructor.
    EXPECT_THROW(CTeskLateralScreening(*mFreqs, *db, records, 2, mWalls.get(), mBuildings.get(),
                                       false, Limits(), false),
                 ERangeError);
}

} // namespace
