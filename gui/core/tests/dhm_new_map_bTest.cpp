// The display height models over the library's readers: node layout, heights, the surface
// normal against planes, the frame conversion and the one-value grids.
#include "gui/core/dhm_new_map_b.h"
#include "gui/core/dtm_map_b.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <cmath>
#include <functional>
#include <string>

#include "base/Exceptions.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/core/tests/support/ErrCodeOf.h"

namespace {

using test_support::ErrCodeOf;

using test_support::TempFolder;

// A plane in local metres and its DHM text grid (heights in tenths of a metre, north row first).
struct Plane {
    // Heights rise by a for each metre east and by b for each metre north, starting from c at the
    // south-west node.
    double a, b, c;
    double At(double x, double y) const { return a * x + b * y + c; }
};

// The header gives the outermost nodes, not cell edges, so each side is one cell less than the
// node count: 41 by 21 nodes at 25 m span 1000 by 500 m.
std::string DhmFile(const TempFolder& folder, const Plane& p, int nx, int ny, double cell = 25.0)
{
    const double w = 600000, s = 200000;
    std::string text = "KOORD_W 0 0\n" + std::to_string(w) + "\nKOORD_N 0 0\n" +
                       std::to_string(s + (ny - 1) * cell) + "\nKOORD_O 0 0\n" +
                       std::to_string(w + (nx - 1) * cell) + "\nKOORD_S 0 0\n" + std::to_string(s) +
                       "\nPTS/LINE 0 0\n" + std::to_string(nx) + "\nDATA " + std::to_string(nx) +
                       " " + std::to_string(ny) + "\n";
    // j counts rows from the south, so it runs downwards to put the north row first. Heights are
    // rounded to whole tenths (500.5 becomes 5005); a plane that does not fit tenths at its nodes
    // would read back up to 0.05 m off.
    for (int j = ny - 1; j >= 0; --j)
        for (int c = 0; c < nx; ++c)
            text += std::to_string(std::lround(p.At(c * cell, j * cell) * 10)) + (c + 1 < nx ? " " : "\n");
    return folder.Write("grid.dhm", text);
}

TEST(DhmNewMap, NodeGridOfADhmTextGrid)
{
    TempFolder folder;
    // One 25 m step changes the height by 0.5 m eastwards and by -0.3 m northwards, so rounding to
    // tenths loses nothing.
    const Plane p{0.02, -0.012, 500.0}; // exact in tenths at every node
    CDhmNewMap map;
    map.Read(DhmFile(folder, p, 41, 21));
    const RGridSize size = map.size();
    EXPECT_EQ(size.nx, 41);
    EXPECT_EQ(size.lastRow, 20);
    EXPECT_EQ(size.cell, 25.0);
    ASSERT_EQ(map.heights().size(), 861u);
    // j is again a row from the south while the heights start with the north row, hence 20 - j:
    // south row 0 begins at index 820 of the 861.
    for (int j : {0, 7, 20})
        for (int c : {0, 13, 40})
            EXPECT_NEAR(map.heights()[c + (20 - j) * 41], p.At(c * 25.0, j * 25.0), 1e-9);
    EXPECT_FALSE(map.isNewFrame());
    EXPECT_EQ(map.west(), 600000.0);
    EXPECT_EQ(map.east(), 601000.0);
    // Centred: the first node of the south row at local (12.5, 12.5).
    EXPECT_EQ(map.ExactH(12.5, 12.5), map.heights()[20 * 41]);
    // This x lies 0.1 m west of the first node at 12.5, where no cell holds it; heights are not
    // extended outwards.
    EXPECT_EQ(ErrCodeOf([&] { map.ExactH(12.4, 20); }), 320);
    EXPECT_EQ(map.halfShift(), 12.5);
    // The east side: between the two east nodes of the last cell.
    const double yMid = 12.5 + 3.5 * 25.0;
    // Taking off the 12.5 m shift leaves (1000, 87.5), halfway between the nodes at 75 and 100 m
    // on the last column. The expected height is 500 + 20 - 1.05 = 518.95.
    EXPECT_NEAR(map.ExactH(12.5 + 40 * 25.0, yMid), p.At(1000.0, 87.5), 1e-9);
    // From here local (0, 0) is the south-west node itself, so the height found at (12.5, 12.5)
    // before is now found at the origin.
    map.DisableHalfCellShift();
    EXPECT_EQ(map.halfShift(), 0.0);
    EXPECT_EQ(map.ExactH(0, 0), map.heights()[20 * 41]);
    const CV2 world = map.ToWorld(CV2{10, 20});
    EXPECT_EQ(world.x, 600010.0);
    EXPECT_EQ(map.ToLocal(world).y, 20.0);
}

TEST(DhmNewMap, SurfaceNormalOfPlanesInsideAndOnEveryEdge)
{
    TempFolder folder;
    // The upward normal of z = ax + by + c is (-a, -b, 1) divided by its length. For slopes 0.1
    // and 0.2 the length is the root of 1.05, about 1.0247, which gives roughly (-0.098, -0.195,
    // 0.976).
    for (const Plane& p : {Plane{0.1, 0.2, 400}, Plane{-0.3, 0.04, 700}, Plane{0, 0, 450}}) {
        CDhmNewMap map;
        map.Read(DhmFile(folder, p, 5, 4));
        // Slopes whose node heights are whole tenths, as the file stores them.
        const double n = std::sqrt(p.a * p.a + p.b * p.b + 1);
        // The nodes span 100 by 75 m, so these points cover the interior, edges and corners. The
        // last two lie outside the grid with or without the half shift and must still give the
        // plane's normal, where ExactH raises 320 for a point just outside.
        for (const CV2& q : {CV2{30, 30}, CV2{0, 0}, CV2{100, 10}, CV2{10, 75}, CV2{100, 75},
                             CV2{130, 90}, CV2{-5, -5}}) {
            const CV3 normal = map.SurfaceNormal(q.x, q.y);
            EXPECT_NEAR(normal.x, -p.a / n, 1e-12) << q.x << " " << q.y;
            EXPECT_NEAR(normal.y, -p.b / n, 1e-12);
            EXPECT_NEAR(normal.z, 1 / n, 1e-12);
        }
        // NaN compares false with every bound, so it needs a check of its own besides the handling
        // of points outside.
        EXPECT_EQ(ErrCodeOf([&] { map.SurfaceNormal(NAN, 1); }), 320);
    }
    CDhmNewMap empty;
    // A map that has read nothing has no cell to take a slope from and answers with the same code.
    EXPECT_EQ(ErrCodeOf([&] { empty.SurfaceNormal(1, 1); }), 320);
}

TEST(DhmNewMap, FaultyFilesRaise)
{
    TempFolder folder;
    CDhmNewMap map;
    const std::string good = DhmFile(folder, Plane{0, 0, 500}, 5, 4);
    std::string text = test_support::ReadBytes(good);
    // The last row is 25 characters long with its line end. Dropping 12 leaves "5000 5000 500", so
    // the data ends two heights short of the 20 announced.
    const std::string cut = folder.Write("cut.dhm", text.substr(0, text.size() - 12));
    EXPECT_ANY_THROW(map.Read(cut));
    // The text is still whole here, since substr made a copy; one changed figure in the first
    // header line is the only difference from the good file.
    text.replace(text.find("KOORD_W 0 0"), 11, "KOORD_W 1 0");
    EXPECT_ANY_THROW(map.Read(folder.Write("head.dhm", text)));
    EXPECT_ANY_THROW(map.Read(folder.File("absent.dhm")));
}

TEST(DhmNewMap, FrameConversion)
{
    CDhmNewMap map;
    map.Create(600000, 200100, 600100, 200000, 500);
    // The conversion works in place: 2000000 comes off x and 1000000 off y to reach the frame of
    // this map. The second call finds the point already there, changes nothing and returns false.
    double x = 2600000, y = 1200000;
    EXPECT_TRUE(map.ConvertFrame(x, y));
    EXPECT_EQ(x, 600000.0);
    EXPECT_EQ(y, 200000.0);
    EXPECT_FALSE(map.ConvertFrame(x, y));
    EXPECT_EQ(x, 600000.0);
}

TEST(DhmNewMap, OneValueGrids)
{
    CDhmNewMap map;
    // Each of the first four rows moves one side 10 m off the 25 m raster and expects that side's
    // own code; the fifth swaps west and east. The valid row must stay last, because the checks
    // after the loop read the grid it leaves.
    const struct {
        double w, n, e, s;
        int32_t code;
    } rows[] = {{600010, 200100, 600100, 200000, 314}, {600000, 200110, 600100, 200000, 315},
                {600000, 200100, 600110, 200000, 316}, {600000, 200100, 600100, 200010, 317},
                {600100, 200100, 600000, 200000, 318}, {600000, 200100, 600100, 200000, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(ErrCodeOf([&] { map.Create(r.w, r.n, r.e, r.s, 432.5); }), r.code) << r.code;
    // 100 m at 25 m per cell gives 100 / 25 + 1 = 5 nodes a side, and lastRow is an index, so 4.
    EXPECT_EQ(map.size().nx, 5);
    EXPECT_EQ(map.size().lastRow, 4);
    EXPECT_EQ(map.ExactH(12.5, 12.5), 432.5);
    CAsciiGridMap grid;
    // Here the cell is 2 m, so a 10 m side has 10 / 2 + 1 = 6 nodes, the number returned.
    EXPECT_EQ(grid.Create(600000, 200010, 600010, 200000, 77.0), 6);
    EXPECT_EQ(grid.size().cell, 2.0);
    // The half shift follows the 2 m cell: the first cell centre is at (1, 1).
    EXPECT_EQ(grid.ExactH(1, 1), 77.0);
    EXPECT_EQ(ErrCodeOf([&] { grid.ExactH(0.5, 1); }), 320);
    EXPECT_EQ(ErrCodeOf([&] { grid.Create(600010, 200010, 600000, 200000, 1); }), 318);
}

TEST(AsciiGridMap, NodesGetARepeatedEastColumnAndNorthRow)
{
    TempFolder folder;
    const std::string file = folder.Write("g.asc", "ncols 4\nnrows 3\nxllcorner 600000\nyllcorner 200000\n"
                                                   "cellsize 10\nNODATA_value -9999\n"
                                                   "1 2 3 4\n5 6 7 8\n9 10 11 12\n");
    EXPECT_TRUE(CAsciiGridMap::IsAsciiGrid(file));
    // A lone upper-case NCOLS line is not taken for a grid, and an absent file answers false
    // instead of raising.
    EXPECT_FALSE(CAsciiGridMap::IsAsciiGrid(folder.Write("n.asc", "NCOLS 4\n")));
    EXPECT_FALSE(CAsciiGridMap::IsAsciiGrid(folder.File("absent.asc")));
    CAsciiGridMap map;
    map.Read(file);
    ASSERT_EQ(map.size().nx, 5);
    ASSERT_EQ(map.size().lastRow, 3);
    const AReal& h = map.heights();
    // Three rows of four become four rows of five: the north row stands twice, and each row ends
    // with its last value repeated.
    const AReal expected = {1, 2, 3, 4, 4, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 12};
    EXPECT_EQ(h, expected);
    EXPECT_EQ(map.minHeight(), 1.0);
    EXPECT_EQ(map.maxHeight(), 12.0);
    EXPECT_EQ(map.halfShift(), 5.0); // nodes at the cell centres
    const std::string empty = folder.Write("e.asc", "ncols 3\nnrows 3\nxllcorner 600000\nyllcorner 200000\n"
                                                    "cellsize 10\nNODATA_value -9999\n"
                                                    "-9999 -9999 -9999\n-9999 -9999 -9999\n-9999 -9999 -9999\n");
    CAsciiGridMap none;
    none.Read(empty);
    none.ReplaceNoData();
    // With no valid height anywhere, every node ends at 1000000, the added column and row
    // included.
    for (double v : none.heights())
        EXPECT_EQ(v, 1000000.0);
}

} // namespace

// A terrain file is looked at as every file of a project folder: a pipe under its name is no
// grid and is not waited on, and a grid reached through another user's link in a folder
// others may write is not looked at. The look runs in a child the bound ends should it wait.
TEST(AsciiGridMap, OnlyAFileReachedByTheRuleIsAGrid)
{
    TempFolder folder;
    const std::string grid = "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 10\n1\n";
    const std::string shared = folder.File("shared");
    std::filesystem::create_directories(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here.
    ASSERT_EQ(mkfifo(folder.File("shared/pipe.asc").c_str(), 0666), 0);
    const std::string own = folder.Write("Privat/dtm.asc", grid);
    // Both links lead to the same file outside the shared folder, so only the owner of the link
    // can make their results differ.
    std::filesystem::create_symlink(own, folder.File("shared/own.asc"));
    std::filesystem::create_symlink(own, folder.File("shared/foreign.asc"));
    const bool otherUser = test_support::CanActAsAnotherUser();
    if (otherUser) {
        const passwd* nobody = getpwnam("nobody");
        // lchown changes the link itself, where chown would follow it to the grid; a group of -1
        // leaves the group as it is.
        ASSERT_EQ(lchown(folder.File("shared/foreign.asc").c_str(), nobody != nullptr ? nobody->pw_uid : 65534,
                         static_cast<gid_t>(-1)),
                  0);
    }
    // Without the right to change owners, foreign.asc still belongs to the test's own user and
    // must then count as a grid, hence !otherUser.
    const struct {
        const char* name;
        bool grid;
    } rows[] = {{"pipe.asc", false}, {"own.asc", true}, {"foreign.asc", !otherUser}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = folder.File(std::string("shared/") + row.name);
        // The answer comes back as the child's exit code, 1 for a grid and 0 for none.
        const test_support::RBoundedRun run =
            test_support::RunRoutineBounded([&file] { return CAsciiGridMap::IsAsciiGrid(file) ? 1 : 0; });
        EXPECT_FALSE(run.Waited) << "the look waited on the pipe";
        EXPECT_EQ(run.ExitCode, row.grid ? 1 : 0);
    }
}
