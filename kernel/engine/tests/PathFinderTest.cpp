// Ground-reflection paths over hand-made profiles: which segments reflect once, with which
// path and image index, and when a double reflection between two segments exists.

#include <gtest/gtest.h>

#include <memory>

#include "kernel/engine/PathFinder.h"
#include "kernel/engine/tests/EngineTestSupport.h"

using namespace engine_test;

namespace {

APtopo Profile(const AV2& points)
{
    APtopo profile;
    for (const CV2& p : points)
        profile.push_back(std::make_shared<CPtopo>(p.x, p.y, 200.0, false, uint8_t{1}, false));
    return profile;
}

void ExpectPathPoints(const AV2& path, const AV2& expected)
{
    ASSERT_EQ(path.size(), expected.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-9) << i;
    }
}

} // namespace

TEST(PathFinder, SingleReflections)
{
    Fixture fx;
    struct Row {
        const char* name;
        AV2 profile;
        CV2 receiver;
        int32_t segment;
        bool found;
        AV2 path;
        int32_t k;
    } rows[] = {
        {"flat ground", {{-20, 0}, {0, 0}, {40, 0}, {60, 0}, {100, 0}, {120, 0}}, {100, 2}, 2,
         true, {{0, 2}, {100, 2}}, 0},
        {"segment starting before the source", {{-20, 0}, {0, 0}, {50, 0}, {100, 0}}, {100, 2},
         0, true, {{0, 2}, {100, 2}}, 0},
        {"segment behind a crest", {{0, 0}, {20, 0}, {40, 10}, {60, 0}, {80, 0}, {100, 0}},
         {100, 2}, 3, true, {{0, 2}, {40, 10}, {100, 2}}, 1},
        {"segment hidden behind its own start",
         {{0, 0}, {20, 0}, {40, 10}, {50, 9.5}, {60, 8}, {100, 0}}, {100, 2}, 3, false, {}, 0},
        {"edges on both sides", {{0, 0}, {20, 10}, {40, 0}, {60, 0}, {80, 10}, {100, 0}},
         {100, 2}, 2, false, {}, 0},
        {"beyond the receiver, rising", {{0, 0}, {100, 0}, {110, 0}, {130, 5}}, {100, 2}, 2,
         true, {{0, 2}, {100, 2}}, 0},
        {"beyond the receiver, falling", {{0, 0}, {100, 0}, {110, 0}, {130, -10}}, {100, 2}, 2,
         false, {}, 0},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        APtopo profile = Profile(row.profile);
        CPathFinder finder(*fx.params, *fx.freqs);
        finder.SetPoints(CV2{0, 2}, row.receiver, profile);
        AV2 path;
        int32_t k = -7;
        ASSERT_EQ(finder.SingleReflectionPath(row.segment, path, k), row.found);
        if (row.found) {
            ExpectPathPoints(path, row.path);
            EXPECT_EQ(k, row.k);
        }
    }
}

TEST(PathFinder, DoubleReflectionAroundACrest)
{
    Fixture fx;
    APtopo profile =
        Profile({{0, 0}, {10, 0}, {20, 0}, {50, 10}, {80, 0}, {90, 0}, {100, 0}});
    CPathFinder finder(*fx.params, *fx.freqs);
    finder.SetPoints(CV2{0, 2}, CV2{100, 2}, profile);
    const AV2 top{{0, 2}, {50, 10}, {100, 2}};
    AV2 path;
    ASSERT_TRUE(finder.DoubleReflectionPath(0, 5, path, top));
    // The top path between the images of source and receiver in the flat ground.
    ExpectPathPoints(path, {{0, -2}, {50, 10}, {100, -2}});
    // A segment inside the span of the edges gives none.
    EXPECT_FALSE(finder.DoubleReflectionPath(3, 5, path, top));
    // A top path without an edge gives none, and nothing is read beyond it.
    EXPECT_FALSE(finder.DoubleReflectionPath(0, 5, path, AV2{{0, 2}, {100, 2}}));
}

TEST(PathFinder, SegmentsOutsideTheProfileAndOfZeroLength)
{
    Fixture fx;
    APtopo profile = Profile({{0, 0}, {10, 0}, {10, 0}, {50, 10}, {90, 0}, {100, 0}});
    CPathFinder finder(*fx.params, *fx.freqs);
    finder.SetPoints(CV2{0, 2}, CV2{100, 2}, profile);
    AV2 path;
    int32_t k = 0;
    EXPECT_THROW(finder.SingleReflectionPath(5, path, k), ERangeError);
    EXPECT_THROW(finder.SingleReflectionPath(-1, path, k), ERangeError);
    // A zero-length segment faces nothing: its cross products are 0, so it gives no path.
    EXPECT_FALSE(finder.DoubleReflectionPath(1, 4, path, AV2{{0, 2}, {50, 10}, {100, 2}}));
}
