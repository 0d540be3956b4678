// Tests of the wall map: two vertices make a wall, the wall limits with their texts, the
// wall triage files and counter, and the shared rule of records of four point lines.
#include "terrain/Dxfmapwalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "terrain/tests/DxfmapTestSupport.h"

namespace {

using namespace dxf_test;
using test_support::ReadBytes;

// Runs wall records through CdxfMapWalls and compares the kept polylines, the log, the triage
// files and the warning counters. A test first sets its parameters, because the limits are taken
// when the map is constructed, then writes the table and reads it. Walls and buildings have
// separate counters, and several tests check which of the two a record moves. The limits here are
// shared; tests of a missing limit or of the warning share write their own.
const char* kWallParams =
    "DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 1\r\nMaxWarnPercent 100\r\n"
    "DxfMaxHeightEdges 20\r\nDxfMinHeightEdges 0.5\r\n";

// A wall 20 m long running east from (20, 20) relative to the map origin. The point lines have no
// fourth column, so no bottom is given.
std::vector<std::string> Wall(const std::string& top)
{
    return {"600020\t200020\t" + top, "600040\t200020\t" + top};
}

TEST_F(DxfmapTest, TwoVerticesMakeAWallButNoBuilding)
{
    SetParams(kWallParams);
    auto walls = MapOf<CdxfMapWalls>({{"W", "NO", "101", "", Wall("3")}}, "walls.txt", false);
    ASSERT_EQ(walls->mPolylines.size(), 1u);
    EXPECT_EQ(walls->mPolylines[0].Vertices.size(), 2u);
    EXPECT_EQ(walls->mPolylines[0].BlockNdx, -1);
    EXPECT_NEAR(walls->mPolylines[0].Alpha, 0.87, 1e-12);
    EXPECT_EQ(walls->mPolylines[0].InsulationStr, "b2"); // as the table gives it
    EXPECT_EQ(gWarnCountWalls, 0);
    // The same two points read as a building: the record is dropped and counted on the building
    // counter, which shows that the minimum number of vertices depends on the map class.
    auto buildings = MapOf({{"B", "NO", "101", "", Wall("3")}});
    EXPECT_TRUE(buildings->mPolylines.empty());
    EXPECT_EQ(gWarnCountBuild, 1);
}

TEST_F(DxfmapTest, WallBelowTheEdgeMinimum)
{
    std::vector<std::string> low = Wall("3");
    // A third vertex at 0.3 m is 0.2 m under DxfMinHeightEdges 0.5, which gives the 0.200 m in the
    // log text. The two vertices at 3 m lie within the limits.
    low.push_back("600060\t200020\t0.3");
    for (const char* mode : {"BASIC", "REFLECT"}) {
        SCOPED_TRACE(mode);
        mMode.SetOperationMode(mode, "");
        SetParams(kWallParams);
        auto walls = MapOf<CdxfMapWalls>({{"Low", "NO", "101", "", low},
                                          {"Ok", "NO", "101", "", Wall("4")}},
                                         "walls.txt", false);
        ASSERT_EQ(walls->mPolylines.size(), 2u);
        // Only REFLECT lifts the vertex to the limit of 0.5; BASIC keeps 0.3. In both modes the
        // wall stays in the map and is listed in the error file.
        EXPECT_NEAR(walls->mPolylines[0].Vertices[2].w, std::string(mode) == "REFLECT" ? 0.5 : 0.3, 1e-9);
        EXPECT_NE(ReadBytes(mLog.File("werr.txt")).find("Low\tNO\t101\r\n"), std::string::npos);
        EXPECT_NE(ReadBytes(mLog.File("wok.txt")).find("Ok\tNO\t101\r\n"), std::string::npos);
    }
    EXPECT_EQ(gWarnCountWalls, 2);
    EXPECT_EQ(gWarnCountBuild, 0);
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find("WARN: Die minimale H\xF6he DxfMinHeightEdges = 0.500 m wird um      0.200 m "
                       "unterschritten durch die Wand: Low."),
              std::string::npos);
    EXPECT_NE(log.find("WARN: Ein Punkt der Wand Low wurde angehoben auf 0.500 m."), std::string::npos);
    const std::string ok = ReadBytes(mLog.File("wok.txt"));
    // rfind with position 0 can match only at the start of the text, so the result 0 means that
    // the file begins with exactly this header.
    EXPECT_EQ(ok.rfind("// F\xFCr alle aufgef\xFChrten W\xE4nde sind die folgenden Kriterien erf\xFCllt.\r\n"
                       "//    Maximalh\xF6he (relativ) = 20.000\r\n"
                       "//    Minimalh\xF6he (relativ) = 0.500\r\n"
                       "//    W\xE4nde sind innerhalb des Kartenausschnittes.\r\n"
                       "//    Wandpolygone schneiden sich selber nicht.\r\n"
                       "OBJECTID\tDK_HABS\tDK_OBERFL\r\n", 0),
              0u);
}

TEST_F(DxfmapTest, WallRecordsSharedRulesAndCounters)
{
    SetParams(kWallParams);
    std::vector<std::string> coinciding = Square(20, 20, 10, "3");
    // The record still has four point lines, but only three different corners, so it is dropped.
    // "Bad" stays in the map with a relative height assumed, which leaves two polylines.
    coinciding[1] = coinciding[0];
    auto walls = MapOf<CdxfMapWalls>({{"Four", "NO", "101", "", coinciding},
                                      {"Bad", "maybe", "101", "", Wall("3")},
                                      {"Fine", "NO", "101", "", Wall("3")}},
                                     "walls.txt", false);
    ASSERT_EQ(walls->mPolylines.size(), 2u);
    // The four-point-line rule counts on the building counter, the DK_HABS warning on the
    // wall counter with the wall text.
    EXPECT_EQ(gWarnCountBuild, 1);
    EXPECT_EQ(gWarnCountWalls, 1);
    EXPECT_NE(mLog.LogText().find("WARN: Ung\xFCltige Angabe in DK_HABS, relative H\xF6he angenommen. Wand: Bad"),
              std::string::npos);
}

TEST_F(DxfmapTest, TooManyWallWarnings)
{
    // MaxWarnPercent is left out, so the tolerance of 10.00 % named in the message applies. One
    // warning for two walls is 50 % and stops the read.
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n"
              "DxfMaxHeightEdges 20\r\nDxfMinHeightEdges 0.5\r\n");
    mLog.Write("walls.txt", Table({{"A", "maybe", "101", "", Wall("3")}, {"B", "NO", "101", "", Wall("3")}},
                                  false));
    CdxfMapWalls walls(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    try {
        walls.ReadDxfMap(problem);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The first wall whose cell was not read is named.
        EXPECT_EQ(std::string(e.what()), "F\xFCr 2 W\xE4nde gab es 1 Warnungen (50.00 %). Dies deutet "
                                         "auf systematisch falschen Input hin. Toleranzgrenze: 10.00 %. " +
                                             Format(msg1086, {"A", mLog.File("walls.txt")}));
    }
}

TEST_F(DxfmapTest, WallLimitsAreRequired)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\nDxfMinHeightEdges 0.5\r\n");
    try {
        CdxfMapWalls walls(mNames.get(), nullptr, &mTerrain, &mCheck);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Der Parameter DxfMaxHeightEdges fehlt in der Parameterdatei.");
    }
    // DxfMinHeightGnd is missing now, and the plain building map already refuses to be constructed
    // without it.
    SetParams("DxfMaxHeightGnd 50\r\nInputTriage 0\r\n");
    EXPECT_THROW(CdxfMap(mNames.get(), nullptr, &mTerrain, &mCheck), EInOutError);
}

TEST(CdxfMapWalls, CutsGoIntoTheWallArrays)
{
    // With four null pointers there is neither table nor terrain, so the appended point can come
    // only from the arguments: 4 becomes the wall index, 0 the edge and 403 the height. The
    // building arrays must stay empty.
    const CdxfMapWalls walls(nullptr, nullptr, nullptr, nullptr);
    APtopo profile;
    walls.AppendSegmentTo(profile, CV2{-2.5, 403}, 500, 1, false, 4, 0);
    ASSERT_EQ(profile.size(), 1u);
    const CPtopo& p = *profile[0];
    EXPECT_EQ(p.WallIndex, AInteger{4});
    EXPECT_EQ(p.WallEdge, AInt16{0});
    EXPECT_EQ(p.WallY, AReal{403});
    EXPECT_TRUE(p.BuildIndex.empty());
    EXPECT_FALSE(p.ClosedBottom);
    EXPECT_FALSE(p.IsTerrainPoint);
}

} // namespace
