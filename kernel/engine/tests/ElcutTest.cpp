// The terrain cut against a brute-force chord: points P of the segment's line with
// |P - F1| + |P - F2| <= c/(4f) + r form the zone's chord; the share is the part of the
// chord that the segment covers. The reflection element's errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "kernel/engine/Elcut.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

double Dist(const CV2& a, const CV2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The image of p in the line through a and b.
CV2 Mirror(const CV2& p, const CV2& a, const CV2& b)
{
    const double len = Dist(a, b);
    const CV2 n{(b.y - a.y) / len, (a.x - b.x) / len};
    const double k = 2 * ((a.x - p.x) * n.x + (a.y - p.y) * n.y);
    return CV2{p.x + k * n.x, p.y + k * n.y};
}

// Share by scanning the line B + t (A - B) for t in [-50, 50].
double BruteShare(const CV2& f1, const CV2& f2, const CV2& a, const CV2& b, double c, double f)
{
    const double r = Dist(Mirror(f1, a, b), f2);
    const double reach = c / (4 * f) + r;
    double lo = 1e9, hi = -1e9;
    const int n = 2000000;
    for (int i = 0; i <= n; ++i) {
        const double t = -50 + 100.0 * i / n;
        const CV2 p{b.x + t * (a.x - b.x), b.y + t * (a.y - b.y)};
        if (Dist(p, f1) + Dist(p, f2) <= reach) {
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
    }
    if (hi < lo)
        return 0;
    const double covered = std::min(hi, 1.0) - std::max(lo, 0.0);
    return covered > 0 ? covered / (hi - lo) : 0;
}

} // namespace

TEST(Elcut, ShareMatchesTheBruteForceChord)
{
    Fixture fx;
    const double c = fx.freqs->mC;
    struct Row {
        const char* name;
        CV2 f1, f2, a, b;
        double f;
    } rows[] = {
        {"flat ground, segment inside the zone", {0, 2}, {100, 2}, {52, 0}, {48, 0}, 125},
        {"flat ground, long segment covers the chord", {0, 2}, {100, 2}, {90, 0}, {10, 0}, 500},
        {"sloped segment partly covered", {0, 1.5}, {60, 4}, {35, 0.8}, {20, 0.2}, 1000},
        {"segment beyond the zone", {0, 2}, {100, 2}, {99, 0}, {95, 0}, 2000},
        {"coinciding foci", {5, 2}, {5, 2}, {12, 0}, {3, 0}, 250},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CElCut cut(*fx.freqs);
        cut.Set_(row.f1, Mirror(row.f1, row.a, row.b), row.a, row.b, row.f2);
        EXPECT_NEAR(cut.Get_(row.f), BruteShare(row.f1, row.f2, row.a, row.b, c, row.f), 2e-4);
    }
}

TEST(Elcut, EdgeCasesOfTheShare)
{
    Fixture fx;
    CElCut cut(*fx.freqs);
    EXPECT_EQ(cut.Get_(1000), 0); // not set
    const CV2 f1{0, 2}, f2{100, 2}, a{99, 0}, b{1, 0};
    cut.Set_(f1, Mirror(f1, a, b), a, b, f2);
    EXPECT_DOUBLE_EQ(cut.Get_(500), 1); // the whole chord (8.7 m .. 91.3 m) lies on the segment
    // A zero-length segment gives 0.
    cut.Set_(f1, Mirror(f1, a, b), b, b, f2);
    EXPECT_EQ(cut.Get_(500), 0);
    // A reflected path shorter than the focal distance: the zone's semi-major axis stays at
    // or below half the focal distance.
    cut.Set_(CV2{0, 0}, CV2{1, 0}, CV2{60, -1}, CV2{40, -1}, CV2{100, 0});
    EXPECT_EQ(cut.Get_(1000), 0);
}

TEST(Elcut, WeightedShareOverThreeZones)
{
    Fixture fx;
    CElCut cut(*fx.freqs);
    const CV2 f1{0, 2}, f2{100, 2};
    // A segment over all three zones.
    const CV2 a{99, 0}, b{1, 0};
    cut.Set_(f1, Mirror(f1, a, b), a, b, f2);
    EXPECT_NEAR(cut.GetWeighted(500), 1, 1e-12);
    // A segment inside the outer ring only (between the second and the third chord): find
    // the chords by brute force first, then place the segment there.
    const double c = fx.freqs->mC;
    const double f = 125;
    const double r = Dist(Mirror(f1, a, b), f2);
    auto halfChord = [&](double extra) {
        // On y = 0 the ellipse |P - F1| + |P - F2| = extra + r is symmetric about x = 50.
        double lo = 0, hi = 50;
        for (int i = 0; i < 200; ++i) {
            const double mid = (lo + hi) / 2;
            const CV2 p{50 - mid, 0};
            (Dist(p, f1) + Dist(p, f2) <= extra + r ? lo : hi) = mid;
        }
        return lo;
    };
    const double h2 = halfChord(c / (2 * f));
    const double h3 = halfChord(c / f);
    ASSERT_LT(h2, h3);
    const CV2 ringA{50 - h2 - 0.1 * (h3 - h2), 0}, ringB{50 - h3 + 0.1 * (h3 - h2), 0};
    cut.Set_(f1, Mirror(f1, ringA, ringB), ringA, ringB, f2);
    EXPECT_EQ(cut.GetWeighted(f), 0);
}

TEST(Elcut, ReflectionElementErrors)
{
    Fixture fx;
    CElRefl refl(*fx.freqs);
    CC q;
    EXPECT_THROW(refl.Get_(q, 1000), CAkuErr);
    const CV2 image{0, -2}, f2{100, 2}, a{60, 0}, b{40, 0};
    try {
        refl.Set_(image, f2, 0, 30, a, b);
        ADD_FAILURE() << "sigma 30 accepted";
    } catch (const CAkuErr& e) {
        EXPECT_STREQ(e.what(), "CElRefl.Set_: Sigma <= 30");
    }
    EXPECT_FALSE(refl.mValid);
    try {
        refl.Set_(image, f2, 0.3, 0, a, b);
        ADD_FAILURE() << "sigma 0 accepted";
    } catch (const CAkuErr& e) {
        EXPECT_STREQ(e.what(), "CElRefl.Set_: Sigma <= 0");
    }
    EXPECT_THROW(refl.Set_(image, f2, 0, 200, a, a), EMathError);
    refl.Set_(image, f2, 0, 31, a, b);
    EXPECT_TRUE(refl.mValid);
    EXPECT_NO_THROW(refl.Get_(q, 1000));
    EXPECT_TRUE(std::isfinite(q.re) && std::isfinite(q.im));
}
