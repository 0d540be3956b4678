// Tests of the ballistics binding: the box without the library, the angles, the barrel
// vector, the handling of the library's statuses and rows through a scripted library, the
// texts, and one trajectory from the real library.

#include "acoustics/Ballistik.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "acoustics/tests/ballistlib/ScriptControl.h"
#include "platform/DynamicLibrary.h"

namespace {

using namespace acoustics_test;

using Script = test_support::ScriptedBallistics;

// Rows t, x, y, z, v, vs.
const std::vector<double> kRows = {0.0,  0.0,  0.0,  0.0, 800.0, 340.0,  //
                                   0.25, 50.0, 1.5,  0.0, 750.0, 340.0,  //
                                   0.5,  50.0, 2.0,  0.0, 700.0, 339.5,  //
                                   0.75, 150.0, 2.5, 0.0, 650.0, 339.0};

// Holds the outputs of one GrBalCalc call, so a test can check what was written and what was left
// alone. The points and t, v and vs are parallel: index i in each belongs to the same row.
struct Trajectory {
    // 555.0 is a marker, unlike the 800.0 of the scripted library and the 780.0 of the real one. A
    // v0 still at 555.0 afterwards shows that the call did not touch the caller's speed.
    double v0 = 555.0;
    AV3 points;
    AReal t, v, vs;
    CV3 dir;
    bool ok = false;
};

Trajectory Calc(CBallist& b, const CV3& start, const CV3& target, int32_t group = 0)
{
    Trajectory r;
    r.ok = b.GrBalCalc(start, target, 1, 2, 3, group, r.v0, r.points, r.t, r.v, r.vs, r.dir);
    return r;
}

TEST(Ballistik, WithoutTheLibraryTheLogGetsTheBoxAndNothingIsComputed)
{
    ScratchLog scratch;
    // The folder "nirgends" is not created here, so the library is plainly missing. The
    // constructor must not throw for that.
    CBallist b(scratch.File("nirgends/baldll_kivo.so"));
    EXPECT_FALSE(b.DLLavailable());
    const std::string box = msg4017.Text() + "\n" + msg4018.Text() + "\n" + msg4019.Text() + "\n" +
                            msg4018.Text() + "\n" + msg4017.Text() + "\n";
    EXPECT_EQ(scratch.Text(), box);
    const Trajectory r = Calc(b, CV3{0, 0, 0}, CV3{3, 4, 0});
    EXPECT_FALSE(r.ok);
    // The direction is still filled in without a library: the unit vector from start to target,
    // here (3, 4, 0) / 5 = (0.6, 0.8, 0).
    EXPECT_DOUBLE_EQ(r.dir.x, 0.6);
    EXPECT_DOUBLE_EQ(r.dir.y, 0.8);
    EXPECT_EQ(r.dir.z, 0.0);
    EXPECT_EQ(r.v0, 555.0);
    EXPECT_EQ(b.ErrMsg(), msg4021.Text());
    EXPECT_EQ(b.TextOut(), msg4021.Text());
}

// The real library in a folder others may write (a shared program folder): it is there, but
// another user can have put it there, so it is not loaded. The log gets the box and a line
// that names the library, the folder and what to do: no user takes it for a missing one. A
// library that is only missing gets the box alone (above).
TEST(Ballistik, ALibraryInAFolderOthersMayWriteIsNamedWithWhyItIsNotLoaded)
{
    ScratchLog scratch;
    const std::string folder = scratch.File("geteilt/");
    std::filesystem::create_directories(folder);
    // Set explicitly because the mode of a newly created folder depends on the process's umask.
    std::filesystem::permissions(folder, std::filesystem::perms(0777));
    const std::string library = folder + "baldll_kivo.so";
    std::filesystem::copy_file(QUARVEL_BALLISTICS_LIBRARY, library);
    // The file's own mode is fixed too, so that the folder is the one reason left for the refusal.
    std::filesystem::permissions(library, std::filesystem::perms(0755));
    CBallist b(library);
    EXPECT_FALSE(b.DLLavailable());
    // The refusal names the folder with symbolic links resolved, so the expected text needs the
    // canonical path, while the library keeps the path as passed in. The slash is added because
    // the folder is reported with one at its end.
    const std::string real = std::filesystem::canonical(folder).string() + "/";
    const std::string refusal =
        UntrustedFileText(library, platform::RUntrusted{platform::EUntrusted::OthersWriteFolder, real, 0});
    EXPECT_EQ(b.Refusal(), refusal);
    const std::string box = msg4017.Text() + "\n" + msg4018.Text() + "\n" + msg4019.Text() + "\n" +
                            msg4018.Text() + "\n" + msg4017.Text() + "\n";
    EXPECT_EQ(scratch.Text(), box + refusal + "\n");
    EXPECT_NE(refusal.find(real), std::string::npos);
}

TEST(Ballistik, AzimuthInMilsFromNorthTowardsEast)
{
    // A full circle is 6400 mils, so 90 degrees are 1600 and north-east is 800. Directions west of
    // north come out negative (west is -1600, not 4800), and due south is +3200.
    struct Case {
        const char* name;
        CV3 target;
        double azimuth;
    };
    const Case cases[] = {{"north", {0, 100, 5}, 0.0},
                          {"east", {100, 0, 5}, 1600.0},
                          {"west", {-100, 0, 5}, -1600.0},
                          {"south", {0, -100, 5}, 3200.0},
                          {"north-east", {100, 100, 5}, 800.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double distance = 0, dz = 0, azimuth = 0;
        CBallist::P2Mill(CV3{0, 0, 2}, c.target, distance, dz, azimuth);
        EXPECT_NEAR(azimuth, c.azimuth, 1e-9);
        // The distance is the horizontal one: the height difference of 5 - 2 = 3 is returned
        // separately and does not enter it.
        EXPECT_NEAR(distance, std::hypot(c.target.x, c.target.y), 1e-12);
        EXPECT_EQ(dz, 3.0);
    }
}

TEST(Ballistik, BarrelVector)
{
    // 800 mils are 45 degrees, where sine and cosine are both 1/sqrt(2). In the last case, west
    // and 45 degrees down, that gives x = -r and z = -r.
    const double r = 1 / std::sqrt(2.0);
    struct Case {
        double azimuth, elevation;
        CV3 expected;
    };
    const Case cases[] = {{0, 0, {0, 1, 0}}, {1600, 0, {1, 0, 0}}, {3200, 0, {0, -1, 0}},
                          {0, 800, {0, r, r}}, {-1600, -800, {-r, 0, -r}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.azimuth);
        const CV3 n = CBallist::NVec(c.azimuth, c.elevation);
        EXPECT_NEAR(n.x, c.expected.x, 1e-12);
        EXPECT_NEAR(n.y, c.expected.y, 1e-12);
        EXPECT_NEAR(n.z, c.expected.z, 1e-12);
    }
    EXPECT_THROW(CBallist::NVec(0, std::nan("")), ERangeError);
    EXPECT_THROW(CBallist::NVec(std::nan(""), 0), ERangeError);
}

TEST(Ballistik, LibraryStatuses)
{
    ScratchLog scratch;
    Script script;
    CBallist b(QUARVEL_SCRIPTED_BALLISTICS);
    ASSERT_TRUE(b.DLLavailable());
    EXPECT_EQ(scratch.Text(), "");
    const CV3 start{10, 10, 400}, target{10, 310, 410};
    struct Case {
        const char* name;
        // The first three are the statuses the script returns, and count is its number of rows. A
        // non-zero flubds fails before v0 is taken over; flur1 passes with 0 and 1 but fails with
        // 2; a non-zero fludat fails with v0 already set.
        int32_t flubds, flur1, fludat, count;
        bool ok;
        double v0;
    };
    const Case cases[] = {
        {"all succeed", 0, 0, 0, 4, true, 800.0},
        {"success with a note", 0, 1, 0, 4, true, 800.0},
        {"out of reach", 0, 2, 0, 4, false, 800.0},
        {"projectile unknown keeps the weapon's speed", 3, 0, 0, 4, false, 555.0},
        {"no rows", 0, 0, 1, 4, false, 800.0},
        {"count beyond the table", 0, 0, 0, 2001, false, 800.0},
        {"negative count", 0, 0, 0, -1, false, 800.0},
    };
    // One CBallist serves all cases in this order on purpose: the successes leave an elevation of
    // 100, so the zeros expected in the failures after them show that the angles are reset.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.Set(c.flubds, 800.0, c.flur1, 100.0, c.fludat, c.count, kRows);
        const Trajectory r = Calc(b, start, target);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(b.LastOk, c.ok);
        EXPECT_EQ(r.v0, c.v0);
        if (!c.ok) {
            EXPECT_EQ(b.Azimuth, 0.0);
            EXPECT_EQ(b.Elevation, 0.0);
            // A failed calculation falls back to the line of sight, y = 300 / sqrt(300² + 10²),
            // about 0.9994. A successful one gives the barrel direction instead, about 0.9952 at
            // 100 mils.
            EXPECT_NEAR(r.dir.y, 300 / std::hypot(300.0, 10.0), 1e-12); // start -> target
            EXPECT_EQ(b.TextOut(), "Skript");
            continue;
        }
        EXPECT_EQ(b.Azimuth, 0.0); // due north
        EXPECT_EQ(b.Elevation, 100.0);
        const CV3 barrel = CBallist::NVec(0.0, 100.0);
        EXPECT_EQ(r.dir.y, barrel.y);
        EXPECT_EQ(r.dir.z, barrel.z);
        // The two rows at x = 50 give one point, the first of them.
        ASSERT_EQ(r.points.size(), 3u);
        // The row at 0.5 s repeats x = 50 and is dropped from all the arrays together, so its
        // speed 700.0 and its 339.5 must be missing below as well.
        EXPECT_EQ(r.points[1].x, 50.0);
        EXPECT_EQ(r.points[1].y, 1.5);
        EXPECT_EQ(r.t, (AReal{0.0, 0.25, 0.75}));
        EXPECT_EQ(r.v, (AReal{800.0, 750.0, 650.0}));
        EXPECT_EQ(r.vs, (AReal{340.0, 340.0, 339.0}));
    }
}

TEST(Ballistik, AnIncompleteLibraryIsAnError)
{
    // Unlike a missing library, which leaves an object whose calculations fail, this one makes the
    // constructor throw. The message carries the bare file name, not the path.
    try {
        CBallist b(QUARVEL_SCRIPTED_BALLISTICS_INCOMPLETE);
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg4020.Text() + "baldll_kivo.so");
    }
}

TEST(Ballistik, TextOfTheLastCalculation)
{
    ScratchLog scratch;
    Script script;
    CBallist b(QUARVEL_SCRIPTED_BALLISTICS);
    // The count of 2 limits the text to the first two of the four rows in kRows.
    script.Set(0, 800.0, 0, 12.5, 0, 2, kRows);
    ASSERT_TRUE(Calc(b, CV3{0, 0, 0}, CV3{100, 0, 0}).ok);
    // Independent formatting of the expected text (the values are exact in binary).
    char head[80];
    std::snprintf(head, sizeof head, "Azi:\t%10.5f\tEle:\t%10.5f\r\n", 1600.0, 12.5);
    std::string expected = std::string(head) + "t\tx\ty\tz\tv\tvs\r\n";
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 6; ++k) {
            char cell[40];
            // Each cell ends with a tab, the last of a row included, so a tab stands before each
            // row's line break.
            std::snprintf(cell, sizeof cell, "%15.10f\t", kRows[static_cast<std::size_t>(row * 6 + k)]);
            expected += cell;
        }
        expected += "\r\n";
    }
    EXPECT_EQ(b.TextOut(), expected);
}

TEST(Ballistik, RowsToMapPoints)
{
    // Points come in as distance along the range and height above the start. The list ends with
    // the first point beyond the target's 100 m: 130 stays, 140 goes, and t, v and vs are cut to
    // the same length.
    AV3 points{{0, 0, 0}, {60, 2, 0}, {130, 1, 0}, {140, 0, 0}};
    AReal t{0, 1, 2, 3}, v{4, 3, 2, 1}, vs{5, 5, 5, 5};
    // Range 100 m towards east-north-east (3, 4 horizontal).
    CBallist::ConvPoints(CV3{10, 20, 300}, CV3{70, 100, 320}, points, t, v, vs);
    ASSERT_EQ(points.size(), 3u);
    // The horizontal unit vector is (60, 80) / 100 = (0.6, 0.8), so 60 m along the range lands at
    // (46, 68). The height is 300 + 2; the target's 320 plays no part.
    EXPECT_NEAR(points[1].x, 10 + 60 * 0.6, 1e-12);
    EXPECT_NEAR(points[1].y, 20 + 60 * 0.8, 1e-12);
    EXPECT_NEAR(points[1].z, 302, 1e-12);
    EXPECT_NEAR(points[2].x, 10 + 130 * 0.6, 1e-12);
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(vs.size(), 3u);
}

TEST(Ballistik, RealLibraryTrajectory)
{
    ScratchLog scratch;
    CBallist b(QUARVEL_BALLISTICS_LIBRARY);
    ASSERT_TRUE(b.DLLavailable());
    double v0 = 0;
    AV3 points;
    AReal t, v, vs;
    CV3 dir;
    ASSERT_TRUE(b.GrBalCalc(CV3{0, 0, 500}, CV3{0, 300, 510}, 7501, 90, 1, 0, v0, points, t, v,
                            vs, dir))
        << b.ErrMsg();
    EXPECT_EQ(v0, 780.0);
    EXPECT_EQ(b.Azimuth, 0.0);
    EXPECT_GT(b.Elevation, 0.0);
    EXPECT_NEAR(dir.x, 0.0, 1e-12);
    EXPECT_GT(dir.z, 10.0 / 300.0); // aimed above the target against the drop
    ASSERT_GE(points.size(), 2u);
    // The shot goes along map y, yet x is what passes 300: GrBalCalc returns points in range
    // coordinates, and ConvPoints is the separate step to the map.
    EXPECT_GT(points.back().x, 300.0);
    EXPECT_EQ(v.front(), 780.0);
    const std::string text = b.TextOut();
    EXPECT_EQ(text.rfind("Azi:\t", 0), 0u);
}

} // namespace
