// Tests of the weapon transmission paths: the muzzle-blast directivity along the first leg
// (x1 ex, x1 ey, z1 - z0) for paths of more than two points, none for two-point paths or
// other event kinds, and a bad record index.
#include "kernel/engine/TeskTransmPaths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Exceptions.h"
#include "kernel/engine/tests/DetourTestSupport.h"

namespace {

using detour_test::DetourFixture;
using detour_test::Limits;

class TeskTransmPathsTest : public DetourFixture {};

TEST_F(TeskTransmPathsTest, DirectivityAlongTheFirstLeg)
{
    const auto db = Weapons(-3.0);
    std::vector<RSourceInputQuarvel> records(2);
    records[0].ReportType = cReportMuzzleBlast;
    records[0].MuzzleDir = CV3{0, 1, 0.2};
    records[1].ReportType = cReportDetonation;
    records[1].MuzzleDir = CV3{0, 1, 0.2};
    AddObject(*mWalls, {{20, 45}, {40, 35}}, 10, 0, 0, false, 1);
    // S -> R along (0.6, 0.8) in plan.
    Pair({0, 0}, 2, {60, 80}, 2, 0);
    CTeskTransmPaths transm(*mFreqs, *db, records, 0, false, *mSection, nullptr, Limits());
    CTeskTransmPaths transmDet(*mFreqs, *db, records, 1, false, *mSection, nullptr, Limits());
    CTransmPaths plain(*mFreqs, false, *mSection, nullptr, Limits());
    Asingle a;
    // The plan direction is set by a calculation of the pair.
    const AReal zero(mFreqs->mF.size());
    transm.CalcAtransm(true, false, a, AV2{}, zero, zero);
    transmDet.CalcAtransm(true, false, a, AV2{}, zero, zero);
    const AV2 path{{0, 2}, {40, 12}, {100, 2}};
    const CV3 v{40 * 0.6, 40 * 0.8, 10};
    const CV3 m = records[0].MuzzleDir;
    const double cosine = (v.x * m.x + v.y * m.y + v.z * m.z) /
                          std::sqrt((v.x * v.x + v.y * v.y + v.z * v.z) * (m.x * m.x + m.y * m.y + m.z * m.z));
    Asingle base, b, det;
    plain.PathAttenuation(path, base);
    transm.PathAttenuation(path, b);
    transmDet.PathAttenuation(path, det);
    for (std::size_t i = 0; i < base.size(); ++i) {
        EXPECT_NEAR(b[i] - base[i], -3.0 * cosine, 1e-4);
        EXPECT_EQ(det[i], base[i]);
    }
    // A two-point path: 0 dB and no directivity.
    Asingle two;
    transm.PathAttenuation(AV2{{0, 2}, {100, 2}}, two);
    EXPECT_EQ(two, Asingle(base.size(), 0.0f));
    EXPECT_THROW(CTeskTransmPaths(*mFreqs, *db, records, -1, false, *mSection, nullptr, Limits()),
                 ERangeError);
}

} // namespace
