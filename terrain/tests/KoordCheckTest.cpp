// Tests of the map area checks: the LV95 test and shift, the inside tests at their limits,
// the out-of-map reports (order of the sides, distances, warning lines and range errors)
// and the bounding rectangle helpers. The run log is opened on a scratch file.
#include "terrain/KoordCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Log.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

// Fixture for the tests that need a ready map: each one starts with mCheck covering x 600000 to
// 601000 and y 200000 to 200500. With the margin taken off, the inner area runs from 600092 to
// 600908 and from 200092 to 200408, and the expected distances below are measured against these
// limits.
class KoordCheckTest : public test_support::ScratchLogTest {
protected:
    void SetUp() override
    {
        // An LV03 map 1000 m wide and 500 m high; safety margin 92 m.
        mCheck.SetArea(1000.0, 500.0, false, 600000.0, 200000.0, 92);
    }

    CKoordCheck mCheck;
};

TEST(KoordFrames, LV95NeedsBothCoordinatesStrictlyAbove)
{
    // x lies exactly on its limit here and y in the next line, so a test with >= instead of >
    // would fail.
    EXPECT_FALSE(IsLV95(2000000.0, 1200000.0));
    EXPECT_FALSE(IsLV95(2600000.0, 1000000.0));
    EXPECT_TRUE(IsLV95(2600000.0, 1200000.0));
    EXPECT_FALSE(IsLV95(600000.0, 200000.0));
}

TEST(KoordFrames, AdaptMovesPointsIntoTheMapFrame)
{
    struct Row {
        const char* name;
        bool mapLV95;
        double x, y;
        bool moved;
        double expectedX, expectedY;
    };
    // The shift is 2000000 in x and 1000000 in y, added or subtracted according to the map's
    // frame; the result is true only if the point was moved.
    const Row rows[] = {
        {"LV95 point on an LV03 map", false, 2600000, 1200000, true, 600000, 200000},
        {"LV95 point on an LV95 map", true, 2600000, 1200000, false, 2600000, 1200000},
        {"LV03 point on an LV95 map", true, 600000, 200000, true, 2600000, 1200000},
        {"LV03 point on an LV03 map", false, 600000, 200000, false, 600000, 200000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKoordCheck check;
        // Only the LV95 flag varies. The points lie far outside this 10 m area, so the shift must
        // depend on the frames and not on the point being inside.
        check.SetArea(10, 10, row.mapLV95, 0, 0, 0);
        double x = row.x;
        double y = row.y;
        EXPECT_EQ(check.AdaptToKoordSystem(x, y), row.moved);
        EXPECT_EQ(x, row.expectedX);
        EXPECT_EQ(y, row.expectedY);
    }
}

TEST_F(KoordCheckTest, SetAreaStoresLimitsAndCentimetres)
{
    CKoordCheck check;
    check.SetArea(1234.567, 99.994, true, 2600000.0, 1200000.0, 30);
    EXPECT_DOUBLE_EQ(check.O, 2601234.567);
    EXPECT_DOUBLE_EQ(check.N, 1200099.994);
    // Centimetres are rounded, not truncated: 1234.567 m is 123456.7 cm and gives 123457, while
    // 99.994 m is 9999.4 cm and gives 9999.
    EXPECT_EQ(check.WidthCm, 123457);
    EXPECT_EQ(check.HeightCm, 9999);
    EXPECT_TRUE(check.LV95);
    // 3e7 m would be 3e9 cm, more than a signed 32-bit integer can hold.
    EXPECT_THROW(check.SetArea(3e7, 1, false, 0, 0, 0), ERangeError);
    EXPECT_EQ(check.WidthCm, 123457); // a refused area changes nothing
}

TEST_F(KoordCheckTest, InsideTestsIncludeTheirLimits)
{
    struct Row {
        const char* name;
        float x, y;
        // Expected results for the whole map (a absolute, r relative to the corner) and for the
        // map less its margin (sa, sr).
        bool a, r, sa, sr;
    };
    // Absolute points for the _A and _SA tests; the relative tests take the same values
    // minus the corner, given separately below.
    const Row rows[] = {
        {"south-west corner", 600000, 200000, true, true, false, false},
        {"north-east corner", 601000, 200500, true, true, false, false},
        {"margin corner", 600092, 200092, true, true, true, true},
        {"just outside west", 599999.5f, 200100, false, false, false, false},
        {"inside the margin band", 600050, 200250, true, true, false, false},
        {"centre", 600500, 200250, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mCheck.IsInside_A(row.x, row.y), row.a);
        EXPECT_EQ(mCheck.IsInside_SA(row.x, row.y), row.sa);
        // The corner is subtracted in double before narrowing. The row values are exact as float,
        // whose step near 600000 is 0.0625, so the relative point matches the absolute one.
        const float rx = static_cast<float>(row.x - 600000.0);
        const float ry = static_cast<float>(row.y - 200000.0);
        EXPECT_EQ(mCheck.IsInside_R(rx, ry), row.r);
        EXPECT_EQ(mCheck.IsInside_SR(rx, ry), row.sr);
    }
}

TEST_F(KoordCheckTest, UnsetCheckerTakesOnlyTheOrigin)
{
    // Without SetArea all limits are 0, and as limits count as inside, the single point (0, 0)
    // passes.
    const CKoordCheck unset;
    EXPECT_TRUE(unset.IsInside_A(0, 0));
    EXPECT_FALSE(unset.IsInside_A(0, 0.5f));
    EXPECT_FALSE(unset.IsInside_R(1, 0));
}

TEST_F(KoordCheckTest, PointWestOfTheMapIsWarnedAndRaised)
{
    // 3.5 m west of the limit at 600000, with y well inside, so one side alone is reported.
    const float x = 599996.5f;
    const float y = 200100.0f;
    const std::string message = Format(msg1168, {"Q1", 3.5, x, y});
    EXPECT_NE(message.find("3.50"), std::string::npos);
    EXPECT_TRUE(mCheck.WarnOutOfMap_A("Q1", x, y));
    EXPECT_EQ(LogText(), msgWARN.Text() + message + "\r\n");
    EXPECT_EQ(gWarnCountFiles, 1);
    // The exception carries the same text as the log line, but without the msgWARN prefix and the
    // line end.
    try {
        mCheck.CrashOutOfMap_A("Q1", x, y);
        FAIL() << "no error raised";
    } catch (const ERangeError& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST_F(KoordCheckTest, PointSouthWestGivesTwoLinesButOneError)
{
    const float x = 599990.0f;
    const float y = 199980.0f;
    EXPECT_TRUE(mCheck.WarnOutOfMap_A("E7", x, y));
    // Outside on two sides, the point gets one line per side, west before south, and each line
    // counts as a warning.
    EXPECT_EQ(LogText(), msgWARN.Text() + Format(msg1168, {"E7", 10.0, x, y}) + "\r\n" +
                             msgWARN.Text() + Format(msg1169, {"E7", 20.0, x, y}) + "\r\n");
    EXPECT_EQ(gWarnCountFiles, 2);
    try {
        mCheck.CrashOutOfMap_A("E7", x, y);
        FAIL() << "no error raised";
    } catch (const ERangeError& error) {
        // The error stops at the first side in that order, so the 20 m to the south go
        // unmentioned.
        EXPECT_EQ(std::string(error.what()), Format(msg1168, {"E7", 10.0, x, y}));
    }
}

TEST_F(KoordCheckTest, PointOnTheLimitCausesNoReport)
{
    EXPECT_FALSE(mCheck.WarnOutOfMap_A("R", 601000.0f, 200500.0f));
    EXPECT_NO_THROW(mCheck.CrashOutOfMap_A("R", 600000.0f, 200000.0f));
    // The margin limits are inclusive too: 92 is the west one and 408 = 500 - 92 the north one.
    EXPECT_NO_THROW(mCheck.CrashOutOfMap_SR("R", 92.0f, 408.0f));
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(KoordCheckTest, ReportsNameTheSideAndDistance)
{
    struct Row {
        const char* name;
        // The pointer type selects the overload without the written point, so one table can drive
        // the relative, absolute and margin variants.
        void (CKoordCheck::*crash)(const std::string&, float, float) const;
        float x, y;
        const Alangu* message;
        double distance;
    };
    // The margin distances count from the inner limits: 92 - 50 = 42 in the west, 950 - 908 = 42
    // in the east, 600910 - 600908 = 2 and 200092 - 200090 = 2. The north row uses the full map:
    // 512 - 500 = 12.
    const Row rows[] = {
        {"relative west within the margin", &CKoordCheck::CrashOutOfMap_SR, 50, 250, &msg1168, 42.0},
        {"relative north", &CKoordCheck::CrashOutOfMap_R, 10, 512, &msg1171, 12.0},
        {"relative east within the margin", &CKoordCheck::CrashOutOfMap_SR, 950, 250, &msg1170, 42.0},
        {"absolute east within the margin", &CKoordCheck::CrashOutOfMap_SA, 600910, 200250, &msg1170, 2.0},
        {"absolute south within the margin", &CKoordCheck::CrashOutOfMap_SA, 600500, 200090, &msg1169, 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            (mCheck.*row.crash)("P", row.x, row.y);
            // Unlike FAIL, this does not leave the test, so the remaining rows still run.
            ADD_FAILURE() << "no error raised";
        } catch (const ERangeError& error) {
            EXPECT_EQ(std::string(error.what()), Format(*row.message, {"P", row.distance, row.x, row.y}));
        }
    }
}

TEST_F(KoordCheckTest, MarginWarningsCarryThePrefix)
{
    mCheck.WarnOutOfMap_SR("Wald: ", "F1", 950.0f, 10.0f);
    // South comes before east: 92 - 10 = 82 m and 950 - 908 = 42 m. The caller's prefix stands in
    // place of msgWARN.
    EXPECT_EQ(LogText(), "Wald: " + Format(msg1169, {"F1", 82.0, 950.0f, 10.0f}) + "\r\n" +
                             "Wald: " + Format(msg1170, {"F1", 42.0, 950.0f, 10.0f}) + "\r\n");
    EXPECT_EQ(gWarnCountFiles, 2);
}

// A point given in the other frame is tested where AdaptToKoordSystem moved it, and relative
// to the map for the margin tests, but the report names it by what the project writes.
TEST_F(KoordCheckTest, ReportsNameThePointAsWritten)
{
    const CV2 written{2599990.0, 1200100.0}; // LV95, 10 m west of this LV03 map
    double x = written.x;
    double y = written.y;
    // An assertion that ends the test, because everything below relies on x and y having been
    // moved to (599990, 200100).
    ASSERT_TRUE(mCheck.AdaptToKoordSystem(x, y));
    // The distance is taken from the moved point, 600000 - 599990 = 10, while the coordinates in
    // the text stay those of the other frame.
    const std::string west = Format(msg1168, {"Q1", 10.0, written.x, written.y});
    EXPECT_NE(west.find("2599990.00, 1200100.00"), std::string::npos) << west;
    try {
        mCheck.CrashOutOfMap_A("Q1", static_cast<float>(x), static_cast<float>(y), written);
        ADD_FAILURE() << "no error raised";
    } catch (const ERangeError& error) {
        EXPECT_EQ(std::string(error.what()), west);
    }
    const float rx = static_cast<float>(x - 600000.0);
    const float ry = static_cast<float>(y - 200000.0);
    // Relative to the corner the point is (-10, 100), so it lies 92 + 10 = 102 m west of the
    // margin limit. Its y of 100 is within 92 to 408, which is why only one line is logged below.
    const std::string margin = Format(msg1168, {"Q1", 102.0, written.x, written.y});
    try {
        mCheck.CrashOutOfMap_SR("Q1", rx, ry, written);
        ADD_FAILURE() << "no error raised";
    } catch (const ERangeError& error) {
        EXPECT_EQ(std::string(error.what()), margin);
    }
    mCheck.WarnOutOfMap_SR("Weg: ", "Q1", rx, ry, written);
    EXPECT_EQ(LogText(), "Weg: " + margin + "\r\n");
    EXPECT_EQ(gWarnCountFiles, 1);
}

TEST(KoordRect, UpdateRectWidensOrStarts)
{
    double maxY = 0, minY = 0, maxX = 0, minX = 0;
    // The rectangle comes first, in the order maxY, minY, maxX, minX, and then the point as x, y.
    // The final true starts a new rectangle; merely widening the zeros would leave minX at 0
    // instead of 5.
    UpdateRect(maxY, minY, maxX, minX, 5.0, 7.0, true);
    EXPECT_EQ(minX, 5.0);
    EXPECT_EQ(maxY, 7.0);
    // Widening moves only the limits that the point passes: x = 2 lowers minX and y = 9 raises
    // maxY, while maxX and minY keep the first point's values.
    UpdateRect(maxY, minY, maxX, minX, CV2{2.0, 9.0}, false);
    EXPECT_EQ(minX, 2.0);
    EXPECT_EQ(maxX, 5.0);
    EXPECT_EQ(maxY, 9.0);
    EXPECT_EQ(minY, 7.0);

    const AV5 points{{10, 1, 0, 0, 0}, {-3, 4, 0, 0, 0}};
    // Starting afresh from an array drops the old limits: maxY falls from 9 to 4, which widening
    // could not do. The first two numbers of each entry are x and y.
    UpdateRect(maxY, minY, maxX, minX, points, true);
    EXPECT_EQ(maxX, 10.0);
    EXPECT_EQ(minX, -3.0);
    EXPECT_EQ(maxY, 4.0);
    EXPECT_EQ(minY, 1.0);

    UpdateRect(maxY, minY, maxX, minX, AV5{}, true);
    EXPECT_EQ(maxX, 10.0); // an empty array changes nothing
}

} // namespace
