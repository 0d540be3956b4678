// Tests of the small tools: orientation against a signed area by the trapezoid rule, the
// finiteness test and the empty parameter table.
#include "gui/core/tools_b.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "foundation/tests/support/TrapezoidArea.h"
#include "gui/core/base_b.h"

namespace {

using test_support::TrapezoidTwiceArea;

// True when `b` is `a` or `a` reversed, as cycles with the same start for `a` itself.
bool SameOrReversed(const AV2& a, const AV2& b)
{
    // The four-iterator form also returns false for lists of different lengths. Exact comparison
    // fits because turning a polygon only reorders its corners and computes no new coordinates.
    auto equal = [](const AV2& u, const AV2& v) {
        return std::equal(u.begin(), u.end(), v.begin(), v.end(),
                          [](const CV2& p, const CV2& q) { return p.x == q.x && p.y == q.y; });
    };
    AV2 reversed(a.rbegin(), a.rend());
    return equal(a, b) || equal(reversed, b);
}

// Takes the polygon by value because the call under test reorders it in place; 0 means that
// nothing was raised.
int ErrCode(AV2 polygon)
{
    try {
        OrientCounterClockwise(polygon);
    } catch (const CErr& e) {
        return e.Code();
    }
    return 0;
}

TEST(tools_bTest, ClockwiseSquareIsReversedCounterClockwiseStays)
{
    AV2 square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    OrientCounterClockwise(square);
    const AV2 expected{{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // SameOrReversed alone would accept an untouched square, so the first corner has to show that
    // the order was turned.
    EXPECT_TRUE(SameOrReversed(expected, square) && square[0].x == 1 && square[0].y == 0);
    // This one is already counter-clockwise: a needless reversal would put (0, 0) first.
    AV2 ccw = expected;
    OrientCounterClockwise(ccw);
    EXPECT_EQ(ccw[0].x, 1);
    EXPECT_EQ(ccw[3].x, 0);
    EXPECT_EQ(ccw[3].y, 0);
}

TEST(tools_bTest, PolygonsWithoutAreaThrow353)
{
    EXPECT_EQ(ErrCode({}), 353);
    EXPECT_EQ(ErrCode({{1, 2}}), 353);
    EXPECT_EQ(ErrCode({{0, 0}, {1, 1}, {2, 2}}), 353);
    // A NaN coordinate makes the computed area NaN, neither positive nor negative, and must be
    // refused like a zero area.
    EXPECT_EQ(ErrCode({{0, 0}, {std::nan(""), 1}, {2, 0}}), 353);
}

TEST(tools_bTest, RandomPolygonsComeOutCounterClockwise)
{
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> angleStep(0.1, 1.0);
    std::uniform_real_distribution<double> radius(1.0, 100.0);
    for (int trial = 0; trial < 200; ++trial) {
        // A star-shaped simple polygon around (50, -20), in either direction.
        AV2 polygon;
        // Growing angles give counter-clockwise corners. Steps stay below 1 and the loop ends at 2
        // pi - 1, so the closing gap is between 1 and 2 radians. That is less than pi, which keeps
        // the centre inside, and at least six corners result.
        for (double angle = 0; angle < 2 * gPi - 1.0; angle += angleStep(random)) {
            const double r = radius(random);
            polygon.push_back({50 + r * std::cos(angle), -20 + r * std::sin(angle)});
        }
        if (trial % 2 == 1)
            std::reverse(polygon.begin(), polygon.end());
        const AV2 before = polygon;
        OrientCounterClockwise(polygon);
        EXPECT_GT(TrapezoidTwiceArea(polygon), 0) << trial;
        // A positive area alone would not notice lost, changed or shuffled corners.
        EXPECT_TRUE(SameOrReversed(before, polygon)) << trial;
    }
}

TEST(tools_bTest, FinitenessAndTheEmptyParameterTable)
{
    EXPECT_FALSE(IsFiniteValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsFiniteValue(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(IsFiniteValue(-std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(IsFiniteValue(std::numeric_limits<double>::max()));
    EXPECT_TRUE(IsFiniteValue(0));
    EXPECT_EQ(gPi, std::acos(-1.0));
    EXPECT_TRUE(gParameterTable.empty());
    for (const char* name : {"RockMinPercent", "RockGrid", ""}) {
        try {
            GetParameter(gParameterTable, name);
            ADD_FAILURE() << name;
        } catch (const CErr& e) {
            EXPECT_EQ(e.Code(), 301);
        }
    }
    // Names are matched by case: "RockGrid" is found, while "rockgrid" raises as a missing name
    // does.
    const CParameterTable table{{"RockGrid", 5.0}};
    EXPECT_EQ(GetParameter(table, "RockGrid"), 5.0);
    EXPECT_THROW(GetParameter(table, "rockgrid"), CErr);
}

} // namespace
