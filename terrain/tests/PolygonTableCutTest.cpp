// Tests of the polygon tables of a run cut short (the copy broken off inside the last
// record): the ground-cover areas, the buildings and the walls each end with an input-output
// error that names the file and its last line, instead of taking the cut point as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/tests/DxfmapTestSupport.h"
#include "terrain/tests/support/GroundCoverRun.h"

namespace polygon_table_cut_test {

// The text cut after the first `keep` characters of its last line: the number of that
// line (1-based, CR LF line ends) and the cut text.
std::pair<int64_t, std::string> CutInLastLine(const std::string& text, std::size_t keep)
{
    std::size_t lineStart = 0;
    int64_t lines = 0;
    // The last line that holds a point: the one before the closing "END" lines.
    const std::size_t end = text.find("\r\nEND\r\nEND\r\n");
    for (std::size_t at = text.find("\r\n"); at != std::string::npos && at < end;
         at = text.find("\r\n", at + 2)) {
        ++lines;
        lineStart = at + 2;
    }
    return {lines + 1, text.substr(0, lineStart + keep)};
}

std::string CutMessage(const std::string& file, int64_t line)
{
    return msg1299.Text() + " " + msgReadErr.Text() + file + ":" + std::to_string(line);
}

using GroundCoverCutTest = terrain_test::GroundCoverRun;

TEST_F(GroundCoverCutTest, AreaTableCutInsideItsLastPoint)
{
    const std::string whole = "OBJECTID\tDK_PFLTYP\r\n"
                              "Wiese Nord\t3\r\n"
                              "600010.0\t200010.0\r\n"
                              "600090.0\t200010.0\r\n"
                              "600090.0\t200040.0\r\n"
                              "END\r\nEND\r\n";
    // The y of the last point cut to its first three digits: "200" would be read as a
    // point far outside the map.
    const auto [line, cut] = CutInLastLine(whole, std::string("600090.0\t200").size());
    mLog.Write("areas.txt", cut);
    const std::string file = Map().mGroundCoverFile;
    EXPECT_EQ(file.substr(file.size() - 9), "areas.txt");
    try {
        Map().ReadGroundMap();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), CutMessage(file, line));
    }
    EXPECT_EQ(line, 5);

    // The whole table reads.
    mLog.Write("areas.txt", whole);
    EXPECT_TRUE(Map().ReadGroundMap());
    EXPECT_EQ(Map().mPolygons.size(), 1U);
}

using BuildingTableCutTest = dxf_test::DxfmapTest;

TEST_F(BuildingTableCutTest, BuildingAndWallTablesCutInsideTheirLastPoint)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n"
              "DxfMaxHeightEdges 20\r\nDxfMinHeightEdges 0.5\r\n");
    const std::vector<dxf_test::Rec> records{
        {"A", "NO", "101", "", dxf_test::Square(20, 20, 10, "10")},
        {"B", "NO", "101", "", dxf_test::Square(60, 20, 10, "10")}};
    for (const bool walls : {false, true}) {
        SCOPED_TRACE(walls ? "walls" : "buildings");
        const std::string whole = dxf_test::Table(records, !walls);
        const auto [line, cut] = CutInLastLine(whole, 10);
        const std::string file = mLog.Write(walls ? "walls.txt" : "buildings.txt", cut);
        std::unique_ptr<CdxfMap> map;
        if (walls)
            map = std::make_unique<CdxfMapWalls>(mNames.get(), nullptr, &mTerrain, &mCheck);
        else
            map = std::make_unique<CdxfMap>(mNames.get(), nullptr, &mTerrain, &mCheck);
        std::string problem;
        try {
            map->ReadDxfMap(problem);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), CutMessage(file, line));
        }
    }
}

} // namespace polygon_table_cut_test
