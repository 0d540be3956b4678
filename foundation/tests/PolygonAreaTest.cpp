// Tests of the shoelace sum: orientation and size against the trapezoid rule, the implied
// closing edge, rings without area and rings with a non-finite coordinate.
#include "foundation/PolygonArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/tests/support/TrapezoidArea.h"

namespace {

using test_support::TrapezoidTwiceArea;

AV2 Shifted(AV2 ring, double dx, double dy)
{
    for (CV2& p : ring) {
        p.x += dx;
        p.y += dy;
    }
    return ring;
}

TEST(PolygonArea, SignAndSizeFollowTheDirectionOfTheRing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        AV2 ring;
        double twiceArea; // NaN: no orientation
    } rows[] = {
        {"counter-clockwise square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 8},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, -8},
        {"closed ring: the repeated vertex adds nothing", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 8},
        {"concave ring", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, 20},
        {"collinear points", {{0, 0}, {1, 1}, {2, 2}}, 0},
        {"two points", {{0, 0}, {1, 1}}, 0},
        {"one point", {{5, 5}}, 0},
        {"empty", {}, 0},
        {"NaN x", {{0, 0}, {nan, 0}, {2, 2}}, nan},
        {"NaN y of the first vertex", {{0, nan}, {2, 0}, {2, 2}}, nan},
        {"infinite y", {{0, 0}, {2, 0}, {2, inf}}, nan},
        {"minus infinite x", {{-inf, 0}, {2, 0}, {2, 2}}, nan},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double twice = TwiceSignedArea(row.ring);
        if (std::isnan(row.twiceArea)) {
            EXPECT_TRUE(std::isnan(twice)) << twice;
            continue;
        }
        EXPECT_EQ(twice, row.twiceArea);
        EXPECT_EQ(twice, TrapezoidTwiceArea(row.ring));
    }
}

// A small triangle far out in the Swiss frame (LV95) keeps its exact area and direction:
// products of seven-digit coordinates would leave rounding errors of the order of a
// thousandth of a square metre, a tenth of the triangle's area.
TEST(PolygonArea, SwissCoordinatesLoseNoPrecision)
{
    // Sides of 1/8 m: binary fractions, so that the shifted coordinates stay exact.
    const AV2 local = {{0, 0}, {0.125, 0}, {0, 0.125}};
    const double twice = 0.125 * 0.125;
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {600000.0, 200000.0}, {2600000.5, 1200000.25}}) {
        SCOPED_TRACE(std::to_string(dx));
        const AV2 counter = Shifted(local, dx, dy);
        EXPECT_EQ(TwiceSignedArea(counter), twice);
        const AV2 clockwise(counter.rbegin(), counter.rend());
        EXPECT_EQ(TwiceSignedArea(clockwise), -twice);
    }
}

} // namespace
