// Tests of the ground-cover raster and its reflector searches: area tables (overlaps,
// clipping, dropped areas, the warning share, line ends), ESRI grids read and written back,
// the point queries at and beyond the raster's edges, the block walk, and the forest and rock
// searches against values and positions worked out independently here.
#include "terrain/Groundmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "acoustics/GroundList.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/KoordCheck.h"

namespace {

using test_support::LogKind;
using test_support::ScratchLog;

// Feeds CGroundMap with area tables and grids written to a scratch folder, or with raster nodes
// set by hand, and checks the raster, the point queries and the reflector searches. Map() builds
// the names, the ground list and the map on first use, so parameters and operation mode that the
// constructors read must be set before it. Raster nodes hold indices into the ground list, not
// TYPE_IDs, and are stored row by row from the north. The later fixtures replace cell size and
// raster after construction and work out the expected positions from the node numbers. Query
// positions are offsets from the south-west corner (cWest, cSouth).
constexpr double cWest = 600000;
constexpr double cSouth = 200000;

// A run with a parameter file, a list file naming the area table "areas.txt", a ground-type
// list of four types built here, and a raster area 100 m x 50 m at (600000, 200000).
class GroundMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        // The list file names these inputs, so they have to be there; one line of filler is enough
        // because no test reads data from them.
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        WriteParams("TerrainTypeGrid 10\r\n");
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\nPrimaerflaechen areas.txt\r\n");
        mArea.SetArea(100, 50, false, cWest, cSouth, 0);
        mProject.SetArea(100, 50, false, cWest, cSouth, 0);
    }
    // mConsole is a member of the fixture and goes away with it, so the console must let go of its
    // address first.
    void TearDown() override { SetConsoleStream(nullptr); }

    // The caller supplies the TerrainTypeGrid line itself, so that a test can change it, leave it
    // out or add further parameters. It has an effect only before Map() builds the names, because
    // the values are read there.
    void WriteParams(const std::string& grid)
    {
        mLog.Write("param.txt", "FileNameNumbers 0\r\nFlowResSigma 200\r\nForestGrid 5\r\n"
                                "RockGrid 10\r\n" + grid);
    }

    // Builds the run on the first call and returns the same map afterwards. The order is fixed:
    // the list needs the values held by mNames, and the map is given the names, the list and both
    // areas. After mMap.reset() the next call builds names, list and map anew.
    CGroundMap& Map()
    {
        if (!mMap) {
            mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                           mLog.File("site.lst"));
            mList = std::make_unique<CGroundList>(*mNames->mValues, "");
            // The list already has one entry, so the four types get the indices 1 to 4: Wiese 1,
            // Wald 2, Fels 3, Dicht 4. These are the numbers the tests expect in the raster; 0
            // means no area.
            AddType("Wiese", 3, 0, 0);
            AddType("Wald", 7, 0.5, 0);
            AddType("Fels", 20, 0, 2.0);
            AddType("Dicht", 8, 1.0, 0);
            mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mProject);
        }
        return *mMap;
    }

    // mDefs and mUsed run in parallel, so a type must be added to both or the used marks would
    // belong to other types. KatW is set for "Wald" alone and KatG for every type added here,
    // which decides how ReadGroundMapTo sorts the areas.
    void AddType(const std::string& name, int32_t id, double rhoV, double s)
    {
        RGroundTypeDef def;
        def.Name = name;
        def.TypeID = id;
        def.RhoV = rhoV;
        def.S = s;
        def.KatW = name == "Wald";
        def.KatG = true;
        mList->mDefs.push_back(def);
        mList->mUsed.push_back(false);
    }

    // An area record: name, TYPE_ID text and absolute points (offsets from the corner).
    static std::string Area(const std::string& name, const std::string& type,
                            std::initializer_list<std::pair<double, double>> points,
                            const std::string& eol = "\r\n")
    {
        std::ostringstream text;
        // The default of six significant digits would cut the decimals of these coordinates: an
        // offset of 12.5 gives 600012.5, which needs seven.
        text.precision(12);
        text << name << "\t" << type << eol;
        for (const auto& [x, y] : points)
            text << (cWest + x) << "\t" << (cSouth + y) << eol;
        return text.str() + "END" + eol;
    }
    // The END after the records closes the table itself, in addition to the END that closes each
    // record.
    void WriteAreas(const std::string& records, const std::string& eol = "\r\n")
    {
        mLog.Write("areas.txt", "OBJECTID\tDK_PFLTYP" + eol + records + "END" + eol);
    }

    // Returns the list index of the nearest node, not its TYPE_ID, and 0 where there is no area or
    // no raster.
    int32_t At(double x, double y) { return Map().GndDefNear(x, y); }

    ScratchLog mLog{"groundmap", LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    CKoordCheck mArea;
    CKoordCheck mProject;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    // Declared after the objects it was built from, so it is destroyed before them.
    std::unique_ptr<CGroundMap> mMap;
};

TEST_F(GroundMapTest, ConstructorNeedsItsParameters)
{
    WriteParams("");
    EXPECT_THROW(Map(), EInOutError);
    try {
        // The constructor threw inside make_unique, so mMap was never assigned and the next Map()
        // call tries again from the beginning. The second attempt is there to look at the message
        // text.
        mMap.reset();
        Map();
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {"TerrainTypeGrid"}));
    }
}

TEST_F(GroundMapTest, ParametersAndLargeArea)
{
    WriteParams("TerrainTypeGrid 0.125\r\nMaxWarnPercent 25\r\n");
    CGroundMap& map = Map();
    EXPECT_EQ(map.mTerrainTypeGridCm, 12) << "12.5 cm rounds to even";
    EXPECT_EQ(map.mMaxWarnPercent, 25);
    EXPECT_EQ(map.mForestGrid, 5);
    EXPECT_EQ(map.mRockGrid, 10);
    EXPECT_THROW(map.SwitchLargeArea(), EInOutError);
}

TEST_F(GroundMapTest, LaterAreasWinWhereTheyOverlap)
{
    WriteAreas(Area("A", "3", {{10, 10}, {50, 10}, {50, 40}, {10, 40}}) +
               Area("B", "7", {{30, 20}, {70, 20}, {70, 40}, {30, 40}}));
    ASSERT_TRUE(Map().ReadGroundMap());
    struct Row {
        const char* name;
        double x, y;
        int32_t index;
    };
    // Nodes on the south and west sides belong to an area, nodes on the north and east sides do
    // not: (10, 10) gives 1, but (20, 40) and (50, 10) give 0. Neighbouring areas thus share no
    // nodes. (40, 30) lies in both areas and holds 2, because B comes later in the table.
    const Row rows[] = {
        {"only A", 20, 20, 1},           {"overlap", 40, 30, 2},
        {"only B", 60, 30, 2},           {"no area", 80, 30, 0},
        {"south-west corner of A", 10, 10, 1}, {"north edge of A", 20, 40, 0},
        {"east edge of A, south of B", 50, 10, 0}, {"south edge of B", 50, 20, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(At(row.x, row.y), row.index);
    }
    EXPECT_NE(mConsole.str().find("Polygon1..."), std::string::npos);
    EXPECT_NE(mConsole.str().find("Polygon2..."), std::string::npos);
}

TEST_F(GroundMapTest, LfAndCrLfTablesGiveTheSameRaster)
{
    const auto records = [](const std::string& eol) {
        return Area("A", "3", {{10, 10}, {50, 10}, {50, 40}}, eol) +
               Area("B", "7", {{60, 0}, {100, 0}, {100, 50}, {60, 50}}, eol);
    };
    WriteAreas(records("\r\n"));
    ASSERT_TRUE(Map().ReadGroundMap());
    // A copy is needed, since the second read fills the raster of the same map object.
    const Abyte crlf = Map().mMap;
    WriteAreas(records("\n"), "\n");
    ASSERT_TRUE(Map().ReadGroundMap());
    EXPECT_EQ(Map().mMap, crlf);
    // Two and not four: the second read replaces the polygons of the first instead of adding to
    // them.
    EXPECT_EQ(Map().mPolygons.size(), 2u);
    // Guards against two rasters that are equal only because both are empty; B must have left its
    // index 2.
    EXPECT_NE(std::count(crlf.begin(), crlf.end(), 2), 0);
}

TEST_F(GroundMapTest, AreasWestOfTheRasterAreDroppedAndEastOnesClipped)
{
    WriteAreas(Area("West", "3", {{-50, 10}, {-10, 10}, {-10, 40}, {-50, 40}}) +
               Area("East", "7", {{80, 10}, {130, 10}, {130, 40}, {80, 40}}) +
               Area("Two", "3", {{10, 10}, {20, 20}}));
    // With the logger off, points outside the area are neither counted nor removed one by one, so
    // "East" reaches the clipping with its four corners. The next test reads the same area with
    // the logger on and loses it.
    Map().SwitchLoggerOff();
    ASSERT_TRUE(Map().ReadGroundMap());
    const AGroundPolygon& areas = Map().mPolygons;
    // Dropped areas keep their place with their name and an empty point list, so that positions in
    // mPolygons still match the records of the table.
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_TRUE(areas[0].Points.empty());
    EXPECT_EQ(areas[0].Name, "West");
    EXPECT_EQ(areas[2].Name, "Two");
    EXPECT_TRUE(areas[2].Points.empty());
    ASSERT_EQ(areas[1].Points.size(), 4u);
    for (const CV2& p : areas[1].Points)
        EXPECT_LE(p.x, 100.0);
    EXPECT_EQ(At(90, 20), 2);
    EXPECT_EQ(At(5, 20), 0);
    EXPECT_EQ(Map().mCountOutside, 0) << "logger off: nothing reported";
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(GroundMapTest, WithTheLoggerOnOutsidePointsAreReportedAndDiscounted)
{
    WriteAreas(Area("East", "7", {{80, 10}, {130, 10}, {130, 40}, {80, 40}}));
    ASSERT_TRUE(Map().ReadGroundMap());
    // The two corners at x = 130 lie outside the 100 m wide area, which has no margin. They are
    // removed before any clipping, and the two corners left at x = 80 cannot enclose ground.
    EXPECT_EQ(Map().mCountOutside, 2);
    EXPECT_EQ(Map().mCountPoints, 4);
    EXPECT_TRUE(Map().mPolygons[0].Points.empty()) << "two valid points are too few";
    EXPECT_GT(gWarnCountFiles, 0);
}

TEST_F(GroundMapTest, BadAreas)
{
    // Three points with the same y enclose no ground. That is refused with an error, unlike an
    // area with too few points, which is merely left empty.
    WriteAreas(Area("Line", "3", {{10, 10}, {20, 10}, {30, 10}}));
    EXPECT_THROW(Map().ReadGroundMap(), ERangeError);
    EXPECT_EQ(Map().mGISinp, nullptr) << "the reader is freed after a failure";
    struct Row {
        const char* name;
        const char* type;
    };
    // The TYPE_ID is handed over as text, so the message must repeat the cell as written, even
    // where it is empty. 99 is a whole number but stands for no type in the list.
    for (const Row& row : {Row{"unknown", "99"}, Row{"not whole", "3.5"}, Row{"text", "Wald"},
                           Row{"empty", ""}}) {
        SCOPED_TRACE(row.name);
        WriteAreas(Area("X", row.type, {{10, 10}, {20, 10}, {20, 20}}));
        try {
            Map().ReadPolygons();
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msg1128, {"X", row.type}));
        }
    }
    mLog.Write("areas.txt", "");
    EXPECT_FALSE(Map().ReadGroundMap());
    // 100 m by 50 m in 10 m cells gives 11 x 6 = 66 nodes, one more than the cells in each
    // direction.
    EXPECT_EQ(Map().mMap.size(), 66u) << "the raster is still sized and cleared";
}

// A corner whose x or y is given and no number refuses the table naming the file, its point
// line, the area and the cell: left out, the area covered other ground than the one drawn.
// A corner without its y stays no corner of the outline.
TEST_F(GroundMapTest, CornerThatIsNoNumberRefusesTheTable)
{
    const struct {
        const char* name;
        std::string line; // the second point line
        const char* cell;  // empty: taken
    } rows[] = {
        {"x n/a", "n/a\t200010", "n/a"},
        {"y with a letter", "600050\t20001O", "20001O"},
        {"x with a thousands separator", "600.050,5\t200010", "600.050,5"},
        {"y not given", "600050\t", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteAreas("A\t3\r\n600010\t200010\r\n" + row.line + "\r\n600050\t200040\r\n600010\t200040\r\nEND\r\n");
        if (std::string(row.cell).empty()) {
            ASSERT_TRUE(Map().ReadGroundMap());
            // The corner without y is skipped and the other three still form the area.
            EXPECT_EQ(Map().mPolygons.at(0).Points.size(), 3u);
            continue;
        }
        try {
            Map().ReadPolygons();
            ADD_FAILURE() << "read " << Map().mPolygons.at(0).Points.size() << " corners";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msg7068, {Map().mGroundCoverFile, 4, "A", row.cell}));
        }
    }
}

TEST_F(GroundMapTest, TooManyOutsidePointsStopTheReadOnlyBeyondTenAreas)
{
    // Each area has four points inside and one at x = -5 outside, so 1 of 5 points, or 20 %, is
    // bad whatever the number of areas. That is above the tolerance of 10 %, yet ten areas are
    // still read and only the eleventh brings the error.
    const auto areas = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += Area("A" + std::to_string(i), "3",
                         {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {-5, 15}});
        return text;
    };
    WriteAreas(areas(10));
    EXPECT_TRUE(Map().ReadPolygons());
    WriteAreas(areas(11));
    try {
        Map().ReadPolygons();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msg1068a, {20.0, 10.0}));
    }
    // Eleven areas without any point: no share of bad points at all.
    std::string empty;
    // Eleven areas pass the limit on the number of areas, but no point is counted. The share would
    // be 0 / 0, which must not end the read.
    for (int i = 0; i < 11; ++i)
        empty += "E" + std::to_string(i) + "\t3\r\nEND\r\n";
    WriteAreas(empty);
    EXPECT_TRUE(Map().ReadPolygons());
}

TEST_F(GroundMapTest, ReflectModeLeavesTheRasterEmpty)
{
    WriteAreas(Area("A", "3", {{10, 10}, {50, 10}, {50, 40}, {10, 40}}));
    // Set before the first Map() call, which hands mOpMode to the names. The read then keeps the
    // polygons but does not draw them, so InsertPolygons2 can still put A into the raster
    // afterwards.
    mOpMode.mReflect = true;
    ASSERT_TRUE(Map().ReadGroundMap());
    EXPECT_EQ(At(20, 20), 0);
    EXPECT_NE(mConsole.str().find("polygone f"), std::string::npos);
    Map().InsertPolygons2();
    EXPECT_EQ(At(20, 20), 1);
}

TEST_F(GroundMapTest, TypeIDsOfTheTableAreMarkedUsed)
{
    WriteAreas(Area("A", "7", {{10, 10}, {50, 10}, {50, 40}}) + Area("B", "99", {}) +
               Area("C", "x", {}));
    // This read only collects types: the unknown 99 and the text "x" are passed over, while
    // ReadPolygons refuses both. TYPE_ID 7 is index 2, hence the mark in the third place.
    ASSERT_TRUE(Map().ReadGroundTypeIDs());
    EXPECT_EQ(mList->mUsed, (Aboolean{true, false, true, false, false}));
    AGroundPolygon w, f, g, p, v;
    WriteAreas(Area("A", "7", {{10, 10}, {50, 10}, {50, 40}}) +
               Area("B", "3", {{10, 10}, {50, 10}, {50, 40}}));
    ASSERT_TRUE(Map().ReadGroundMapTo(w, f, g, p, v));
    // An area goes into the list of each category its type has. A is "Wald" with KatW and KatG and
    // appears in two lists, B only in the third. The map keeps no polygons of its own after this
    // call.
    EXPECT_EQ(w.size(), 1u);
    EXPECT_EQ(g.size(), 2u);
    EXPECT_TRUE(f.empty() && p.empty() && v.empty());
    EXPECT_TRUE(Map().mPolygons.empty());
}

// A raster of 4 x 3 nodes (30 m x 20 m, 10 m cells) whose every node holds index 1 + its
// number mod 3, so that a read in a wrong row would give a non-zero index.
class GroundMapEdgeTest : public GroundMapTest {
protected:
    void SetUp() override
    {
        GroundMapTest::SetUp();
        mArea.SetArea(30, 20, false, cWest, cSouth, 0);
        // InitMap takes its extent in centimetres: 3000 x 2000 with 10 m cells gives 4 x 3 nodes.
        // The base SetUp must have run before, because Map() needs its files.
        Map().InitMap(3000, 2000);
        for (std::size_t i = 0; i < Map().mMap.size(); ++i)
            Map().mMap[i] = static_cast<uint8_t>(1 + i % 3);
    }
};

TEST_F(GroundMapEdgeTest, PointsBeyondTheEdgesReadNothing)
{
    ASSERT_EQ(Map().mMap.size(), 12u);
    struct Row {
        const char* name;
        double x, y;
        bool inside;
    };
    // The nearest node is found by adding a half and truncating towards zero, so the west and
    // south sides reach further than the east and north sides. For x = -14, -1.4 + 0.5 = -0.9
    // becomes column 0; for -15, -1.0 becomes -1 and is outside. In the east 34.9 gives 3.99 and
    // the last column 3, while 35 gives 4 and is outside.
    const Row rows[] = {
        {"south-west node", 0, 0, true},
        {"1.4 cells west", -14, 10, true},
        {"1.5 cells west", -15, 10, false},
        {"1.4 cells south", 10, -14, true},
        {"1.5 cells south", 10, -15, false},
        {"half a cell north of the top row", 10, 25, false},
        {"0.49 cells north of the top row", 10, 24.9, true},
        {"just east of the last column", 35, 10, false},
        {"0.49 cells east of the last column", 34.9, 10, true},
        {"far east", 200, 10, false},
        {"NaN", std::nan(""), 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.inside) {
            EXPECT_NE(At(row.x, row.y), 0);
            EXPECT_NE(Map().TypeIDfrom(row.x, row.y), -9999);
        } else {
            EXPECT_EQ(At(row.x, row.y), 0);
            EXPECT_EQ(Map().TypeIDfrom(row.x, row.y), -9999);
        }
    }
    // The index of the node nearest to a position, written out: column x/10 rounded, row
    // y/10 rounded, rows stored north first.
    EXPECT_EQ(At(29, 1), 1 + (3 + 2 * 4) % 3);
    // The north-west node is stored first, so it holds 1 + 0 % 3.
    EXPECT_EQ(At(0, 20), 1);
    Map().mMap[0] = 200;
    EXPECT_EQ(Map().TypeIDfrom(0, 20), -9999) << "an index the list lacks";
}

TEST_F(GroundMapEdgeTest, SearchAllTypeIDs)
{
    // The entry put in beforehand must be gone after the call, which returns exactly one point for
    // each TYPE_ID. The nodes 0, 1 and 2 of the north row are the first to hold the indices 1, 2
    // and 3, so the points are (0, 20), (10, 20) and (20, 20).
    AV2 points{{1, 1}};
    const AInteger ids = Map().SearchAllTypeIDs(points);
    EXPECT_EQ(ids, (AInteger{3, 7, 20}));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 20);
    EXPECT_EQ(points[2].x, 20);
}

TEST_F(GroundMapTest, CoarseRasterPointsVisitWholeBlocksOnly)
{
    mArea.SetArea(90, 90, false, cWest, cSouth, 0);
    Map().InitMap(9000, 9000);
    ASSERT_EQ(Map().mMap.size(), 100u);
    // 250 is no index of the list. The walk compares raw raster values with its second argument,
    // so it does not matter that no type belongs to it.
    std::fill(Map().mMap.begin(), Map().mMap.end(), 250);
    const AV2 points = Map().GetCoarseRasterPoints(4, 250);
    // Blocks at columns 0 and 4 of rows 0 and 4 (from the north); centres two nodes in.
    const AV2 expected{{20, 70}, {60, 70}, {20, 30}, {60, 30}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].y);
    }
    // With ten nodes per row, entry 22 is row 2, column 2: the centre of the first block. The
    // other three blocks do not contain it and remain.
    Map().mMap[22] = 1;
    EXPECT_EQ(Map().GetCoarseRasterPoints(4, 250).size(), 3u);
    EXPECT_TRUE(Map().GetCoarseRasterPoints(10, 250).empty()) << "smaller than one block";
    EXPECT_THROW(Map().GetCoarseRasterPoints(0, 250), ERangeError);
}

TEST_F(GroundMapTest, EsriGridOfThreeByTwo)
{
    mLog.Write("areas.asc", "NCOLS 3\r\nnrows 2\r\nxllcorner 600010\r\nyllcorner 200000\r\n"
                            "cellsize 10\r\nNODATA_value -1\r\n3 7 20\r\n-1 3 7\r\n");
    ASSERT_TRUE(Map().ReadGroundMapESRItext());
    const Abyte expected{1, 2, 3, 3,   // top node row repeats the row below
                         1, 2, 3, 3,   // grid row 0 (north), last node repeats
                         0, 1, 2, 2};  // grid row 1: NODATA is index 0
    EXPECT_EQ(Map().mMap, expected);
    EXPECT_FALSE(Map().mAligned);
    EXPECT_EQ(Map().mGridOffsetX, 10);
    EXPECT_EQ(Map().mGridOffsetY, 0);
    // Project x 20 less the offset 10 is grid x 10, so column 1; y 10 is the middle one of the
    // three stored rows. Entry 1 * 4 + 1 = 5 holds 2.
    EXPECT_EQ(At(10 + 10, 10), 2) << "project coordinates are moved by the grid offset";
    // The map works on the fixture's own mArea and sets it to the extent of the grid: three cells
    // of 10 m, beginning 10 m east of the project corner.
    EXPECT_EQ(mArea.Width, 30);
    EXPECT_EQ(mArea.W, cWest + 10);
}

TEST_F(GroundMapTest, EsriGridErrors)
{
    struct Row {
        const char* name;
        std::string values;
        bool io;
        std::string message;
    };
    const std::string file = Map().mGroundCoverFile;
    // A value that is a whole number but no known type is named in the message. A missing value
    // and one that is not whole end alike, with a message that names only the file.
    const Row rows[] = {
        {"TYPE_ID 9999", "3 7 9999\r\n3 3 3\r\n", true, Format(msg1504, {9999, file})},
        {"negative", "3 7 -5\r\n3 3 3\r\n", true, Format(msg1504, {-5, file})},
        {"undefined TYPE_ID 5", "3 5 3\r\n3 3 3\r\n", true, Format(msg1504, {5, file})},
        {"too few", "3 7 20\r\n3\r\n", true, Format(msg1505, {file})},
        {"not a whole number", "3 7 2.5\r\n3 3 3\r\n", true, Format(msg1505, {file})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mLog.Write("areas.asc", "ncols 3\r\nnrows 2\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                                "cellsize 10\r\nNODATA_value -9999\r\n" + row.values);
        try {
            Map().ReadGroundMapESRItext();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
    // The header stops before yllcorner. Unlike bad values, which throw, an incomplete header and
    // an absent file are reported by returning false.
    mLog.Write("areas.asc", "ncols 3\r\nnrows 2\r\nxllcorner 600000\r\ncellsize 10\r\n");
    EXPECT_FALSE(Map().ReadGroundMapESRItext()) << "a bad header";
    std::remove(mLog.File("areas.asc").c_str());
    EXPECT_FALSE(Map().ReadGroundMapESRItext()) << "no grid";
    EXPECT_FALSE(Map().ReadGroundTypeIDsESRI());
}

TEST_F(GroundMapTest, EsriCellOfNoWholeCentimetresHoldsEveryNode)
{
    // 2.345 m rounds to 234 cm: the raster is sized from 3 x 234 and 2 x 234 cm, so it
    // holds the 4 x 3 nodes the reader fills (the rounded extent 703.5 cm would not).
    mLog.Write("areas.asc", "ncols 3\r\nnrows 2\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                            "cellsize 2.345\r\nNODATA_value -9999\r\n3 7 20\r\n20 7 3\r\n");
    ASSERT_TRUE(Map().ReadGroundMapESRItext());
    EXPECT_EQ(Map().mMap, (Abyte{1, 2, 3, 3, 1, 2, 3, 3, 3, 2, 1, 1}));
}

TEST_F(GroundMapTest, EsriTypeIDsAreMarkedUsed)
{
    mLog.Write("areas.asc", "ncols 2\r\nnrows 1\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                            "cellsize 10\r\nNODATA_value -9999\r\n20 -9999\r\n");
    ASSERT_TRUE(Map().ReadGroundTypeIDsESRI());
    // 20 is the TYPE_ID of the fourth entry, index 3. The NODATA cell marks none of the added
    // types.
    EXPECT_EQ(mList->mUsed, (Aboolean{true, false, false, true, false}));
    // One value for two announced cells: even when only the types are collected, the grid must be
    // complete.
    mLog.Write("areas.asc", "ncols 2\r\nnrows 1\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                            "cellsize 10\r\nNODATA_value -9999\r\n20\r\n");
    EXPECT_THROW(Map().ReadGroundTypeIDsESRI(), EInOutError);
}

TEST_F(GroundMapTest, EsriGridIsWrittenBackByteForByte)
{
    // Compared as raw bytes, so number format, separators and line ends must come back unchanged
    // and not just the values.
    const std::string original = test_support::ReadBytes(test_support::DataFile("ground_cover.asc"));
    mLog.Write("areas.asc", original);
    ASSERT_TRUE(Map().ReadGroundMapESRItext());
    const std::string out = mLog.File("out.asc");
    ASSERT_TRUE(Map().WriteGroundMapESRItext(out, 0, 0, 10, false));
    EXPECT_EQ(test_support::ReadBytes(out), original);
    ASSERT_TRUE(Map().WriteGroundMapESRItext(out, 0, 0, 10, true));
    EXPECT_NE(test_support::ReadBytes(out).find("\r\nZA_3\t7\t"), std::string::npos);
    // A folder that does not exist makes the writer return false; it does not throw.
    EXPECT_FALSE(Map().WriteGroundMapESRItext(mLog.File("no/such/folder/out.asc"), 0, 0, 10, false));
}

TEST_F(GroundMapEdgeTest, GridPointsFileMarksOutsidePoints)
{
    const std::string file = mLog.File("points.txt");
    // The raster ends 30 m east of the corner and the second point lies at 40 m, so the columns
    // beyond the edge are marked "+++". That point is also north-east of the first, which is why
    // "Rcv" stands at the upper right and "Src" at the lower left of the sketch.
    Map().WriteGridPointsIncluding(cWest + 5, cSouth + 5, cWest + 40, cSouth + 15, cWest, cSouth,
                                   file, 1);
    const std::string text = test_support::ReadBytes(file);
    EXPECT_NE(text.find("Src Welt     = 600005.000\t200005.000\r\n"), std::string::npos);
    EXPECT_NE(text.find("+------Rcv\r\n"), std::string::npos);
    EXPECT_NE(text.find("Src------+\r\n"), std::string::npos);
    EXPECT_NE(text.find("Hier im Raster-Feinschritt     = 2.000 m.\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t+++"), std::string::npos) << "east of the raster";
    EXPECT_EQ(text.find("---\t"), std::string::npos) << "nothing west or south";
    EXPECT_EQ(text.find("\t---"), std::string::npos);
    // Now the first point lies 20 m west of the raster, which brings the "---" marks. The file is
    // the same as before, so its growth shows that the output is appended.
    Map().WriteGridPointsIncluding(cWest - 20, cSouth + 5, cWest + 5, cSouth + 15, cWest, cSouth,
                                   file, 7);
    const std::string more = test_support::ReadBytes(file);
    EXPECT_GT(more.size(), text.size()) << "appended";
    EXPECT_NE(more.find("---\t"), std::string::npos);
    EXPECT_NE(more.find("Err"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Forest and rock searches.

// A raster of (n + 1) x (n + 1) nodes with cell f = ForestGrid, so that one search square of
// n x n forest cells covers it: cell (i, j) of level 0 (row i from the north) lies on node
// (j, n - i). Ground indices: 0 none, 2 forest 0.5, 4 forest 1.0.
class ForestSearchTest : public GroundMapTest {
protected:
    // Takes n x n list indices, rows from the north, while the raster has n + 1 nodes per row. Row
    // i therefore starts at i * (n + 1), and the last column and the southernmost row are not
    // written here.
    void Square(int32_t n, int32_t f, const std::vector<std::vector<int>>& indices)
    {
        CGroundMap& map = Map();
        map.mForestGrid = f;
        map.mTerrainTypeGrid = f;
        // The cell size is held in metres and in centimetres, and both must agree. They are set
        // before InitMap, which gets its node count from them: n = 2 and f = 5 give 1000 cm in 500
        // cm cells, so 3 x 3 nodes.
        map.mTerrainTypeGridCm = 100 * f;
        mArea.SetArea(n * f, n * f, false, cWest, cSouth, 0);
        map.InitMap(100 * n * f, 100 * n * f);
        map.SetLargestForestCell(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                map.mMap[static_cast<std::size_t>(i * (n + 1) + j)] =
                    static_cast<uint8_t>(indices[i][j]);
    }
    ApointElement Search(int32_t g, const AV4& lines = {})
    {
        return Map().GetForestReflectorsNew(lines, 0.1, g);
    }
};

TEST_F(ForestSearchTest, ThreeOfFourCellsMergeInAClosedSquare)
{
    Square(2, 5, {{2, 2}, {2, 0}});
    const ApointElement r = Search(1);
    ASSERT_EQ(r.size(), 1u);
    // The empty cell takes part in the merge: the weight is (0.5 + 0.5 + 0.5 + 0) / 4 = 0.375. The
    // point is likewise the mean of all four positions (0, 10), (5, 10), (0, 5) and (5, 5), hence
    // (2.5, 7.5).
    EXPECT_DOUBLE_EQ(r[0].Weight, 0.375);
    EXPECT_EQ(r[0].SquareLen, 2);
    EXPECT_DOUBLE_EQ(r[0].Point.x, 2.5);
    EXPECT_DOUBLE_EQ(r[0].Point.y, 7.5);
    EXPECT_EQ(r[0].Normal.x, 0);
}

TEST_F(ForestSearchTest, WithoutLoudLinesEveryCellIsFar)
{
    Square(2, 5, {{2, 2}, {2, 2}});
    // FOREST not selected: the lines are not used even when given.
    const ApointElement r = Search(1, AV4{{0, 10, 10, 10}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].SquareLen, 2);
    EXPECT_EQ(Map().mForestLevels[1][0][0].Class, 3);
    EXPECT_EQ(Map().mForestLevels[0][0][0].Class, 3);
}

TEST_F(ForestSearchTest, ACellOnALoudLineBlocksTheMerge)
{
    mOpMode.mDoForest = true;
    Square(2, 5, {{2, 2}, {2, 2}});
    // The line passes through the north-west cell at (0, 10).
    const ApointElement r = Search(1, AV4{{-1, 10, 1, 10}});
    // One cell of class 0 is enough to keep the square apart, so the four cells come out singly
    // with their own weight of 0.5 and not with a mean.
    ASSERT_EQ(r.size(), 4u);
    for (const RpointElement& e : r) {
        EXPECT_EQ(e.SquareLen, 1);
        EXPECT_EQ(e.Weight, 0.5);
    }
    EXPECT_EQ(Map().mForestLevels[0][0][0].Class, 0);
    EXPECT_EQ(Map().mForestLevels[0][1][1].Class, 2) << "6.4 m from the line's end: beyond 5 m";
    EXPECT_EQ(Map().mForestLevels[1][0][0].Value, 0);
}

TEST_F(ForestSearchTest, FarCellsWhoseMeanLiesNearALineStayUnmerged)
{
    mOpMode.mDoForest = true;
    Square(2, 5, {{2, 2}, {2, 2}});
    // Every fine cell is more than 5 m from the line (class 2), the mean (2.5, 7.5) within
    // 10 m (class 1 for the coarse cell).
    const ApointElement r = Search(1, AV4{{2.5, 16, 2.5, 20}});
    EXPECT_EQ(r.size(), 4u);
    EXPECT_EQ(Map().mForestLevels[1][0][0].Class, 1);
}

TEST_F(ForestSearchTest, ASquareWithoutForestAboveTheThresholdGivesNothing)
{
    Square(2, 5, {{0, 0}, {0, 0}});
    EXPECT_TRUE(Search(1).empty());
    EXPECT_EQ(Map().mForestLevels[0][0][0].Class, 55);
}

// 4 x 4 cells, ForestGrid f: the border ring with the given zero cells (index 0), forest
// elsewhere. Open squares group their reflectors (one group with g = 100), closed ones emit
// every cell.
struct RunRow {
    const char* name;
    int32_t f;
    std::vector<std::vector<int>> cells;
    bool open;
};

TEST_F(ForestSearchTest, OpenBorderRuns)
{
    // A run of empty border cells opens the square once it reaches the threshold, 4 cells for f =
    // 5 and 6 for f = 3. It may turn a corner, where the corner cell counts once: in the first
    // wrap, three cells of the west column and one more in row 0 make 4. In the run of 6, four
    // cells of row 0 are followed by two of the east column.
    const RunRow rows[] = {
        {"run of 4 in row 0, f = 5", 5, {{0, 0, 0, 0}, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}}, true},
        {"run of 3, f = 5", 5, {{0, 0, 0, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}}, false},
        {"wrap from the west column into row 0", 5,
         {{0, 0, 4, 4}, {0, 4, 4, 4}, {0, 4, 4, 4}, {4, 4, 4, 4}}, true},
        {"wrap of 3", 5, {{0, 4, 4, 4}, {0, 4, 4, 4}, {0, 4, 4, 4}, {4, 4, 4, 4}}, false},
        {"run of 6, f = 3", 3, {{0, 0, 0, 0}, {4, 4, 4, 0}, {4, 4, 4, 0}, {4, 4, 4, 4}}, true},
        {"run of 5, f = 3", 3, {{0, 0, 0, 0}, {4, 4, 4, 0}, {4, 4, 4, 4}, {4, 4, 4, 4}}, false},
    };
    for (const RunRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Makes Square() build a new map, so no levels or threshold of the previous row are left
        // over when f changes.
        mMap.reset();
        Square(4, row.f, row.cells);
        // A group of 100 is larger than the 16 cells of the square, so an open square can give
        // only the one group left at its end. More than one result therefore means that the square
        // was closed.
        const ApointElement r = Search(100);
        EXPECT_EQ(Map().mOpenRunThreshold, row.f == 5 ? 4 : 6);
        if (row.open)
            EXPECT_EQ(r.size(), 1u);
        else
            EXPECT_GT(r.size(), 1u);
    }
}

TEST_F(ForestSearchTest, GroupOfFiveCells)
{
    // Row 0 open (no forest); row 1 (odd: visited east to west) 1, 1, 1, 0.5 from the east,
    // then row 2 (west to east) one cell of 0.5. No block has four forest cells: no merge.
    Square(4, 5, {{0, 0, 0, 0}, {4, 4, 4, 2}, {2, 0, 0, 0}, {0, 0, 0, 0}});
    // The group size equals the number of forest cells, so exactly one group is filled. Its weight
    // is the mean, 4 / 5 = 0.8, its side that of a square with the area of five cells, and its
    // position that of the middle cell visited.
    const ApointElement r = Search(5);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].Weight, (0.5 + 1 + 1 + 1 + 0.5) / 5);
    EXPECT_DOUBLE_EQ(r[0].SquareLen, std::sqrt(5.0));
    // The third cell visited: row 1, column 1.
    EXPECT_DOUBLE_EQ(r[0].Point.x, 5);
    EXPECT_DOUBLE_EQ(r[0].Point.y, 15);

    const ApointElement single = Search(1);
    ASSERT_EQ(single.size(), 5u);
    for (const RpointElement& e : single)
        EXPECT_EQ(e.SquareLen, 1);
    // The cell visited first is the easternmost of row 1 at x = 3 * 5 = 15. It holds index 2 and
    // so 0.5.
    EXPECT_DOUBLE_EQ(single[0].Point.x, 15) << "odd row from the east";
    EXPECT_DOUBLE_EQ(single[0].Weight, 0.5);
}

TEST_F(ForestSearchTest, SearchArgumentsThatWouldNotAdvance)
{
    Square(2, 5, {{2, 2}, {2, 2}});
    EXPECT_THROW(Map().GetForestReflectorsNew({}, 0.1, 0), ERangeError);
    EXPECT_THROW(Map().SetLargestForestCell(0), ERangeError);
    EXPECT_THROW(Map().SetLargestForestCell(65536), ERangeError) << "level size beyond 16 bits";
    EXPECT_THROW(Map().SetLargestForestCell(32768), ERangeError) << "coarsest cell 32768";
    Map().SetLargestForestCell(16);
    // The cell side doubles from level to level: 1, 2, 4, 8 and 16 make five levels, and the last
    // one has side 16.
    EXPECT_EQ(Map().mForestLevelCount, 5);
    EXPECT_EQ(Map().mForestLevels[4][0][0].LevelSize, 16);
    // Goes back to a size that fits the 2 x 2 square, so that the next error comes from the
    // ForestGrid of 0.
    Map().SetLargestForestCell(2);
    Map().mForestGrid = 0;
    EXPECT_THROW(Map().GetForestReflectorsNew({}, 0.1, 1), ERangeError);
    Map().mRockGrid = 0;
    EXPECT_THROW(Map().GetRockReflectors(4, 0), ERangeError);
    Map().mRockGrid = 10;
    EXPECT_THROW(Map().GetRockReflectors(0, 0), ERangeError);
    EXPECT_THROW(Map().GetForestReflectors(0, 0), ERangeError);
    EXPECT_THROW(Map().GetForestReflectorsMore(0, 0), ERangeError);
}

TEST_F(ForestSearchTest, BlockSearchesNeedEqualCornersAndCentre)
{
    Square(4, 5, {{4, 0, 4, 0}, {0, 4, 0, 0}, {4, 0, 4, 0}, {0, 0, 0, 0}});
    // Blocks of side 2 from the north-west: centre (1, 1) and corners (0, 0), (0, 2),
    // (2, 0), (2, 2) all forest 1.0 in the first block only.
    const AV3 more = Map().GetForestReflectorsMore(2, 0.1);
    // The block to the east fails because its centre (1, 3) is empty, the one to the south because
    // its centre (3, 1) is. The centre of the first block lies at x = 5 and y = 20 - 5 = 15.
    ASSERT_EQ(more.size(), 1u);
    EXPECT_DOUBLE_EQ(more[0].x, 5);
    EXPECT_DOUBLE_EQ(more[0].y, 15);
    EXPECT_DOUBLE_EQ(more[0].z, 1.0);
    EXPECT_TRUE(Map().GetForestReflectors(1, 0.1).size() >= 1u);
    EXPECT_TRUE(Map().GetForestReflectorsMore(2, 1.0).empty()) << "not above the threshold";
}

// Rock: a raster of 5 m cells over 100 m x 60 m with random rock types; RockGrid 10.
class RockSearchTest : public GroundMapTest {
protected:
    // Fills 21 x 13 nodes with list indices 0 to 4, of which only index 3, "Fels", was given an S
    // above 0. The expected means are computed from the same raster, so the tests do not depend on
    // the exact numbers the distribution gives.
    void Fill(uint32_t seed)
    {
        CGroundMap& map = Map();
        map.mTerrainTypeGrid = 5;
        map.mTerrainTypeGridCm = 500;
        mArea.SetArea(100, 60, false, cWest, cSouth, 0);
        map.InitMap(10000, 6000);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> type(0, 4);
        for (uint8_t& v : map.mMap)
            v = static_cast<uint8_t>(type(random));
    }
    // The mean "S" over (b + 1)^2 samples r apart around the centre, each at the node nearest
    // to it (outside the raster: the default ground), written out here.
    double BruteMean(double cx, double cy, int32_t b)
    {
        const double r = 10;
        // Integer division is intended: for b = 3, h is 10, so the samples run from 10 m west to
        // 20 m east of the centre and from 10 m north to 20 m south. For an even b they lie evenly
        // around it, for b = 4 from -20 to +20.
        const double h = (b / 2) * r;
        double sum = 0;
        for (int k = 0; k <= b; ++k)
            for (int c = 0; c <= b; ++c) {
                const double x = cx - h + c * r;
                const double y = cy + h - k * r;
                // Nearest node: truncation after adding a half.
                const double ix = std::trunc(x / 5 + 0.5);
                const double iy = std::trunc(y / 5 + 0.5);
                int index = 0;
                // The raster has columns 0 to 20 and rows 0 to 12. iy counts from the south but
                // the rows are stored from the north, hence 12 - iy.
                if (ix >= 0 && ix <= 20 && iy >= 0 && iy <= 12)
                    index = Map().mMap[static_cast<std::size_t>((12 - iy) * 21 + ix)];
                sum += mList->mDefs[static_cast<std::size_t>(index)].S;
            }
        return sum / ((b + 1) * (b + 1));
    }
    // Every block centre of the walk and its brute-force mean.
    std::vector<CV3> Expected(int32_t b, double threshold)
    {
        std::vector<CV3> out;
        const double step = b * 10.0;
        const double h = (b / 2) * 10.0;
        // Bands from the north, blocks from the west while the centre stays within h of
        // the east edge.
        double x = h;
        // For b = 4, h is 20 and the step 40: the centres are x = 20 and 60, since 100 is beyond
        // 100 - 20, and y = 40, since the next band at 0 is below h. For b = 3 they are x = 10, 40
        // and 70 with y = 50 and 20, so six blocks.
        double y = 60 - h;
        while (true) {
            const double mean = BruteMean(x, y, b);
            // Strictly greater, as in the search itself; a block whose mean equals the threshold
            // is left out.
            if (mean > threshold)
                out.push_back(CV3{x, y, mean});
            x += step;
            if (x <= 100 - h)
                continue;
            x = h;
            y -= step;
            if (y < h)
                return out;
        }
    }
};

TEST_F(RockSearchTest, MeansEqualABruteForceMeanOverTheSamePoints)
{
    // Covers even and odd block sides, because an odd side places the samples unevenly around the
    // centre. The side also serves as seed, so each one gets its own raster.
    for (int32_t b : {4, 3, 2}) {
        SCOPED_TRACE(b);
        Fill(static_cast<uint32_t>(b));
        const AV3 found = Map().GetRockReflectors(b, 0.3);
        const std::vector<CV3> expected = Expected(b, 0.3);
        // Must hold before the loop, which reads both lists with the same index; the order of the
        // blocks is compared as well.
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_DOUBLE_EQ(found[i].x, expected[i].x);
            EXPECT_DOUBLE_EQ(found[i].y, expected[i].y);
            EXPECT_NEAR(found[i].z, expected[i].z, 1e-12);
        }
    }
}

TEST_F(RockSearchTest, TwentyFiveSamplesAndAMeanEqualToTheThreshold)
{
    Fill(1);
    std::fill(Map().mMap.begin(), Map().mMap.end(), 0);
    // One rock node (S = 2) sampled by the first block only: mean 2 / 25.
    // First centre: north-west node (0, 60) moved by (20, -20) = (20, 40); its samples run
    // from (0, 60) to (40, 20) every 10 m.
    Map().mMap[static_cast<std::size_t>((12 - 12) * 21 + 0)] = 3;
    // The mean of 2 / 25 = 0.08 is just above 0.07. The next block has its centre at x = 60 and
    // samples from x = 40 on, so it does not see the rock node and its mean is 0.
    const AV3 found = Map().GetRockReflectors(4, 0.07);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(found[0].x, 20);
    EXPECT_DOUBLE_EQ(found[0].y, 40);
    EXPECT_DOUBLE_EQ(found[0].z, 2.0 / 25);
    EXPECT_TRUE(Map().GetRockReflectors(4, 2.0 / 25).empty()) << "equal is not above";
}

} // namespace
