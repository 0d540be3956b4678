// Tests of the weapon paths below and through structures: the muzzle-blast directivity along
// the first leg (x1 ex, x1 ey, z1 - z0) for paths of more than two points, none for two-point
// paths or other event kinds, and a bad record index. One typed test over both classes: they
// share the rule, each sets its plan direction through its own calculation.
#include "kernel/engine/TeskBottomPaths.h"
#include "kernel/engine/TeskTransmPaths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Exceptions.h"
#include "kernel/engine/tests/DetourTestSupport.h"

namespace {

using detour_test::DetourFixture;
using detour_test::Limits;

struct BottomKind {
    using Tesk = CTeskBottomPaths;
    using Plain = CBottomPaths;
    // A hanging screen: the bottom-path calculation gets past its closed-bottom test.
    static constexpr double cLowerEdge = 4;
    static constexpr int32_t cInsulation = 3;
    static void Calculate(Tesk& t, std::size_t n)
    {
        Asingle a;
        t.CalcAbottom(AReal(n), AReal(n), a, AV2{});
    }
};

struct TransmKind {
    using Tesk = CTeskTransmPaths;
    using Plain = CTransmPaths;
    // A light screen of insulation class 1 on the ground.
    static constexpr double cLowerEdge = 0;
    static constexpr int32_t cInsulation = 1;
    static void Calculate(Tesk& t, std::size_t n)
    {
        Asingle a;
        const AReal zero(n);
        t.CalcAtransm(true, false, a, AV2{}, zero, zero);
    }
};

template <class Kind>
class TeskStructurePathsTest : public DetourFixture {};

using Kinds = ::testing::Types<BottomKind, TransmKind>;
TYPED_TEST_SUITE(TeskStructurePathsTest, Kinds);

TYPED_TEST(TeskStructurePathsTest, DirectivityAlongTheFirstLeg)
{
    using Tesk = typename TypeParam::Tesk;
    using Plain = typename TypeParam::Plain;
    const auto db = this->Weapons(-3.0);
    std::vector<RSourceInputQuarvel> records(2);
    records[0].ReportType = cReportMuzzleBlast;
    records[0].MuzzleDir = CV3{0, 1, 0.2};
    records[1].ReportType = cReportDetonation;
    records[1].MuzzleDir = CV3{0, 1, 0.2};
    this->AddObject(*this->mWalls, {{20, 45}, {40, 35}}, 10, 0, TypeParam::cLowerEdge, false,
                    TypeParam::cInsulation);
    // S -> R along (0.6, 0.8) in plan.
    this->Pair({0, 0}, 2, {60, 80}, 2, 0);
    Tesk muzzle(*this->mFreqs, *db, records, 0, false, *this->mSection, nullptr, Limits());
    Tesk detonation(*this->mFreqs, *db, records, 1, false, *this->mSection, nullptr, Limits());
    Plain plain(*this->mFreqs, false, *this->mSection, nullptr, Limits());
    // The plan direction is set by a calculation of the pair.
    TypeParam::Calculate(muzzle, this->mFreqs->mF.size());
    TypeParam::Calculate(detonation, this->mFreqs->mF.size());
    const AV2 path{{0, 2}, {40, 12}, {100, 2}};
    const CV3 v{40 * 0.6, 40 * 0.8, 10};
    const CV3 m = records[0].MuzzleDir;
    const double cosine = (v.x * m.x + v.y * m.y + v.z * m.z) /
                          std::sqrt((v.x * v.x + v.y * v.y + v.z * v.z) *
                                    (m.x * m.x + m.y * m.y + m.z * m.z));
    Asingle base, withDirectivity, det;
    plain.PathAttenuation(path, base);
    muzzle.PathAttenuation(path, withDirectivity);
    detonation.PathAttenuation(path, det);
    ASSERT_FALSE(base.empty());
    for (std::size_t i = 0; i < base.size(); ++i) {
        EXPECT_NEAR(withDirectivity[i] - base[i], -3.0 * cosine, 1e-4);
        EXPECT_EQ(det[i], base[i]);
    }
    // A two-point path: 0 dB and no directivity.
    Asingle two;
    muzzle.PathAttenuation(AV2{{0, 2}, {100, 2}}, two);
    EXPECT_EQ(two, Asingle(base.size(), 0.0f));
    EXPECT_THROW(Tesk(*this->mFreqs, *db, records, -1, false, *this->mSection, nullptr, Limits()),
                 ERangeError);
}

} // namespace
