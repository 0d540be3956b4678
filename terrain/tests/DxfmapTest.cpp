// Tests of the building and obstacle tables: vertices from point lines, the checks and their
// warnings, triage files and writers byte for byte, inclined roofs, and the editing and
// neighbourhood operations (Remove against a second read without the record, the conflict
// walk, the outline filter, close objects, chains against a breadth-first search).
#include "terrain/Dxfmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "formats/GISinputs.h"
#include "foundation/OpMode.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/KoordCheck.h"
#include "terrain/tests/DxfmapTestSupport.h"

namespace {

using test_support::ReadBytes;

using namespace dxf_test;

// ConvertFrom turns the text fields x, y, top and an optional bottom into one vertex: x and y
// relative to the map corner, z the absolute top, w the extent from bottom to top, v the ground
// height and flag whether the bottom stands on the ground, which is at 400 m here.
TEST_F(DxfmapTest, VerticesFromPointLines)
{
    CdxfMap map(mNames.get(), nullptr, &mTerrain, &mCheck);
    struct Row {
        const char* name;
        Astring fields;
        bool abs;
        double top, extent;
        bool onGround;
    };
    // Relative 10 over ground 400 gives a top of 410, and a relative bottom of 4 leaves an extent
    // of 10 - 4 = 6. An absolute bottom of 405 floats 5 m above ground, while 400.005 lies so
    // little above it that it is taken as ground, with the full extent of 10. An absolute top of
    // 390 is raised to the ground with extent 0, not rejected.
    const Row rows[] = {
        {"relative on flat ground", {"600020", "200020", "10"}, false, 410, 10, true},
        {"absolute bottom above ground", {"600020", "200020", "410", "405"}, true, 410, 5, false},
        {"absolute bottom just above ground", {"600020", "200020", "410", "400.005"}, true, 410, 10, true},
        {"absolute top below ground", {"600020", "200020", "390"}, true, 400, 0, true},
        {"relative bottom above ground", {"600020", "200020", "10", "4"}, false, 410, 6, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV5b v;
        bool below = true;
        int32_t lv = 0;
        ASSERT_TRUE(map.ConvertFrom(row.fields, row.abs, lv, v, below));
        EXPECT_NEAR(v.x, 20, 1e-9);
        EXPECT_NEAR(v.y, 20, 1e-9);
        EXPECT_NEAR(v.z, row.top, 1e-9);
        EXPECT_NEAR(v.w, row.extent, 1e-9);
        EXPECT_NEAR(v.v, 400, 1e-9);
        EXPECT_EQ(v.flag, row.onGround);
        EXPECT_FALSE(below);
    }
    // An LV95 point on the LV03 map is moved and counted.
    CV5b v;
    bool below = false;
    int32_t lv = 0;
    // 2600020 and 1200020 are the same place as 600020 and 200020 in the older frame, with 2000000
    // and 1000000 added; lv counts such points.
    ASSERT_TRUE(map.ConvertFrom({"2600020", "1200020", "10"}, false, lv, v, below));
    EXPECT_EQ(lv, 1);
    EXPECT_NEAR(v.x, 20, 1e-9);
    // Fewer than three fields or a coordinate that is no number give false. A bottom of 12 over a
    // top of 10 still gives true and shows in the last argument, so a caller must look at both.
    EXPECT_FALSE(map.ConvertFrom({"600020", "200020"}, false, lv, v, below));
    EXPECT_FALSE(map.ConvertFrom({"600020", "x", "10"}, false, lv, v, below));
    EXPECT_TRUE(map.ConvertFrom({"600020", "200020", "10", "12"}, false, lv, v, below));
    EXPECT_TRUE(below);
}

// The second point lies 0.05 m from the first and is dropped. The fifth equals the first but
// follows another point, so it stays and the part has 4 vertices. NEXT starts a new part, and a
// part of a single vertex is returned as it is.
TEST_F(DxfmapTest, PartsDropConsecutiveDuplicatesOnly)
{
    CdxfMap map(mNames.get(), nullptr, &mTerrain, &mCheck);
    const std::vector<Astring> lines{{"600020", "200020", "10"}, {"600020.05", "200020", "10"},
                                     {"600020", "200030", "10"}, {"600030", "200030", "10"},
                                     {"600020", "200020", "10"}, {"NEXT"},
                                     {"600050", "200050", "10"}};
    const AAV5b parts = map.ExtractPolyLine("B", false, lines);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].size(), 4u); // the closing point stays
    EXPECT_EQ(parts[1].size(), 1u);
    EXPECT_EQ(map.mPartsRead, 1);
    try {
        map.ExtractPolyLine("Haus 7", false, {{"600020", "200020"}});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Ein Punkt liegt ausserhalb der Karte. Geb\xE4ude/Wand: Haus 7.");
    }
}

TEST_F(DxfmapTest, RecordFieldsAndLookups)
{
    // Three buildings give four warnings, 133 %, so the limit is set to 1000 % to let the read
    // finish.
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\nMaxWarnPercent 1000\r\n");
    auto map = MapOf({{"B1", "NO", "101", "", Square(20, 20, 10, "10")},
                      {"B2", "JA", "102", " blk ", Square(50, 20, 10, "410")},
                      {"B3", "maybe", "x", "", Square(80, 20, 10, "10")}});
    ASSERT_EQ(map->mPolylines.size(), 3u);
    const RBuildLine& b1 = map->mPolylines[0];
    EXPECT_NEAR(b1.Alpha, 0.87, 1e-12);
    EXPECT_EQ(b1.InsulationStr, "B2");
    EXPECT_EQ(b1.InsulationClass, 2);
    EXPECT_EQ(b1.StructureStr, "glatt");
    EXPECT_EQ(b1.SurfaceType, 101);
    EXPECT_FALSE(b1.AbsHeights);
    EXPECT_EQ(b1.Link, -1);
    const RBuildLine& b2 = map->mPolylines[1];
    EXPECT_EQ(b2.Alpha, 0.0); // "A5"
    EXPECT_EQ(b2.InsulationClass, 3);
    EXPECT_TRUE(b2.AbsHeights);
    EXPECT_EQ(b2.BlockID, "blk");
    EXPECT_EQ(b2.BlockNdx, 0);
    ASSERT_EQ(map->mBlocks.size(), 1u);
    EXPECT_EQ(map->mBlocks[0].Members, AInteger{1});
    const RBuildLine& b3 = map->mPolylines[2];
    // An unreadable height mode falls back to relative and an unreadable surface type to 0, so the
    // record is kept at the price of warnings.
    EXPECT_FALSE(b3.AbsHeights);
    EXPECT_EQ(b3.SurfaceType, 0);
    EXPECT_EQ(b3.AbsorptionStr, "");
    const std::string log = mLog.LogText();
    const std::string file = mLog.File("buildings.txt");
    EXPECT_NE(log.find("WARN: Undefinierter Geb\xE4ude-Absorptionswert = A5. Erwartet wird A1, "
                       "A2, A3 oder A4. Geb\xE4ude: B2, Datei: " + file + "."),
              std::string::npos);
    EXPECT_NE(log.find("WARN: Ung\xFCltige Angabe in DK_HABS, relative H\xF6he angenommen. "
                       "Geb\xE4ude: B3, Datei: " + file + "."),
              std::string::npos);
    EXPECT_NE(log.find("WARN: Ung\xFCltige Angabe in DK_OBERFL. Geb\xE4ude: B3"), std::string::npos);
    EXPECT_EQ(gWarnCountBuild, 4); // A5, DK_HABS and DK_OBERFL of B3, B3's empty absorption
}

// A bottom that is given and no number refuses the table naming the file, the point line,
// the building or roof and the cell: as 0 it stood a building on supports on the ground.
// Not given (empty, "NaN") it is 0, the ground, as a point line of three values.
TEST_F(DxfmapTest, BottomThatIsNoNumberRefusesTheTable)
{
    // The comma is taken as a decimal point, so "4,5" leaves 10 - 4.5 = 5.5 m. A text that begins
    // like a number but has more after it, such as "4,0x", is refused as a whole rather than read
    // as 4.
    const struct {
        const char* bottom;
        double extent; // of the second vertex; < 0: refused
    } rows[] = {{"n/a", -1}, {"4,0x", -1}, {"-", -1}, {"1.000,5", -1}, {"", 10}, {"NaN", 10}, {"4,5", 5.5}};
    // The table of inclined roofs is read by the same rule: a roof's bottom that is no number
    // would put its lower edge on the ground.
    for (const bool roof : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(roof ? "roof " : "building ") + row.bottom);
            std::vector<std::string> points = Square(20, 20, 10, "10");
            points[1] += std::string("\t") + row.bottom;
            std::string roofs = "OBJECTID\tDK_HABS\r\nB1\tNO\r\n";
            for (const std::string& point : points)
                roofs += point + "\r\n";
            const std::string file = roof ? mLog.Write("inclined.txt", roofs + "END\r\nEND\r\n")
                                          : mLog.Write("buildings.txt", Table({{"B1", "NO", "101", "", points}}));
            CdxfMap map(mNames.get(), nullptr, &mTerrain, &mCheck);
            std::string problem;
            // The same rows run through both readers; these lambdas hide which list holds the
            // outline.
            const auto read = [&] { return roof ? map.ReadInclined(problem) : map.ReadDxfMap(problem); };
            const auto extent = [&] {
                return roof ? map.mInclined.at(0).Outline.at(1).w : map.mPolylines.at(0).Vertices.at(1).w;
            };
            if (row.extent >= 0) {
                ASSERT_TRUE(read());
                ASSERT_EQ(roof ? map.mInclined.size() : map.mPolylines.size(), 1u);
                EXPECT_DOUBLE_EQ(extent(), row.extent);
                continue;
            }
            try {
                read();
                ADD_FAILURE() << "read, extent " << extent();
            } catch (const EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), Format(msg7068, {file, 4, "B1", row.bottom}));
            }
        }
    }
}

TEST_F(DxfmapTest, PartsRemovedOrIgnored)
{
    // Four has four vertices of which two coincide, so dropping the duplicate leaves 3 and the
    // building is ignored. Three has three from the start and is removed. Both are missing from
    // the list afterwards, but with different messages.
    std::vector<std::string> coinciding = Square(20, 20, 10, "10");
    coinciding[1] = coinciding[0];
    std::vector<std::string> three = Square(50, 20, 10, "10");
    three.pop_back();
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\nMaxWarnPercent 100\r\n");
    auto map = MapOf({{"Four", "NO", "101", "", coinciding}, {"Three", "NO", "101", "", three},
                      {"Fine", "NO", "101", "", Square(80, 20, 10, "10")}});
    ASSERT_EQ(map->mPolylines.size(), 1u);
    EXPECT_EQ(map->mPolylines[0].Name, "Fine");
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find("WARN: Geb\xE4ude ignoriert. In der Geb\xE4udedatei sind 4 Eckpunkte "
                       "angegeben, wovon nur 3 \xFC" "briggeblieben ist/sind. Geb\xE4ude: Four."),
              std::string::npos);
    EXPECT_NE(log.find("WARN: Geb\xE4ude besteht aus bloss 3 Punkt(en). Geb\xE4ude: Three."),
              std::string::npos);
    EXPECT_NE(log.find("Geb\xE4ude wurde entfernt: Three"), std::string::npos);
}

TEST_F(DxfmapTest, TooLowVertexIsRejectedAndLiftedInReflect)
{
    std::vector<std::string> low = Square(20, 20, 10, "10");
    low[2] = "600030\t200030\t0.5";
    // The vertex of 0.5 m lies under the minimum of 1 m. BASIC leaves its extent alone, REFLECT
    // raises it to 1 m. In both modes the building stays in the map and its record goes to the
    // error file, so the triage judges the height as given, not as raised.
    for (const char* mode : {"BASIC", "REFLECT"}) {
        SCOPED_TRACE(mode);
        mMode.SetOperationMode(mode, "");
        SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 1\r\nMaxWarnPercent 100\r\n");
        auto map = MapOf({{"Low", "NO", "101", "", low}, {"High", "NO", "101", "", Square(50, 20, 10, "12")}});
        ASSERT_EQ(map->mPolylines.size(), 2u);
        const double extent = map->mPolylines[0].Vertices[2].w;
        EXPECT_NEAR(extent, std::string(mode) == "REFLECT" ? 1.0 : 0.5, 1e-9);
        EXPECT_NE(ReadBytes(mLog.File("err.txt")).find("Low\tNO\t101\t\r\n"), std::string::npos);
        EXPECT_EQ(ReadBytes(mLog.File("ok.txt")).find("Low\t"), std::string::npos);
    }
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find("WARN: Die minimale H\xF6he DxfMinHeightGnd = 1.000 m wird um      0.500 m "
                       "unterschritten durch das Geb\xE4ude: Low."),
              std::string::npos);
    EXPECT_NE(log.find("WARN: Ein Punkt des Geb\xE4udes Low wurde angehoben auf 1.000 m."),
              std::string::npos);
}

TEST_F(DxfmapTest, TriageFilesFollowTheLayout)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 1\r\nMaxWarnPercent 100\r\n");
    std::vector<std::string> twoParts = Square(20, 20, 10, "10");
    twoParts.push_back("NEXT");
    for (const std::string& p : Square(40, 20, 10, "10"))
        twoParts.push_back(p);
    std::vector<std::string> tall = Square(80, 20, 10, "60");
    auto map = MapOf({{"A", "NO", "101", "", twoParts}, {"T", "NO", "101", "", tall}});
    ASSERT_EQ(map->mPolylines.size(), 3u);
    // The files differ in their first line and share this head. The records follow as they stood
    // in the input, NEXT lines included, with END and an empty line after each, and a last END
    // closes the table. T, 60 m high, is over the limit of 50 m, yet it stays in the list of
    // polylines.
    const std::string head =
        "//    Maximalh\xF6he (relativ) = 50.000\r\n"
        "//    Minimalh\xF6he (relativ) = 1.000\r\n"
        "//    Geb\xE4ude sind innerhalb des Kartenausschnittes.\r\n"
        "//    Geb\xE4udepolygone schneiden sich selber nicht.\r\n"
        "OBJECTID\tDK_HABS\tDK_OBERFL\tID_BLOCK\r\n";
    std::string records = "A\tNO\t101\t\r\n";
    for (const std::string& p : twoParts)
        records += p + "\r\n";
    records += "END\r\n\r\n";
    std::string rejected = "T\tNO\t101\t\r\n";
    for (const std::string& p : tall)
        rejected += p + "\r\n";
    rejected += "END\r\n\r\n";
    EXPECT_EQ(ReadBytes(mLog.File("ok.txt")),
              "// F\xFCr alle aufgef\xFChrten Geb\xE4ude sind die folgenden Kriterien erf\xFCllt.\r\n" +
                  head + records + "END\r\n");
    EXPECT_EQ(ReadBytes(mLog.File("err.txt")),
              "// F\xFCr alle aufgef\xFChrten Geb\xE4ude ist mindestens eines der folgenden "
              "Kriterien *nicht* erf\xFCllt.\r\n" +
                  head + rejected + "END\r\n");
}

TEST_F(DxfmapTest, BoxKeepsTheInsidePartWithItsLink)
{
    std::vector<std::string> twoParts = Square(20, 20, 10, "10");
    twoParts.push_back("NEXT");
    for (const std::string& p : Square(60, 20, 10, "10"))
        twoParts.push_back(p);
    mLog.Write("buildings.txt", Table({{"A", "NO", "101", "", twoParts}}));
    CdxfMap map(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    // The last argument is the western limit: the part from 20 to 30 lies outside 50, the part
    // from 60 to 70 inside. The box works on parts, not records, so the surviving second part must
    // give up its link to the first and become a single one, -1. With the old link 0 it would
    // point at itself.
    ASSERT_TRUE(map.ReadDxfMapInclude(1e9, -1e9, 1e9, 50, problem));
    ASSERT_EQ(map.mPolylines.size(), 1u);
    EXPECT_EQ(map.mPolylines[0].Link, -1);
    EXPECT_NEAR(map.mPolylines[0].West, 60, 1e-9);
}

TEST_F(DxfmapTest, TooManyWarningsStopTheRead)
{
    // Two of ten buildings have an unreadable height mode: 2 / 10 = 20 %, above the limit of 10 %.
    // The squares stand 15 m apart in rows of five and do not touch.
    std::vector<Rec> records;
    for (int i = 0; i < 10; ++i)
        records.push_back({"B" + std::to_string(i), i < 2 ? "maybe" : "NO", "101", "",
                           Square(20 + 15 * (i % 5), 20 + 15 * (i / 5), 10, "10")});
    mLog.Write("buildings.txt", Table(records));
    CdxfMap map(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    try {
        map.ReadDxfMap(problem);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The first building whose cell was not read is named.
        EXPECT_EQ(std::string(e.what()),
                  "F\xFCr 10 Geb\xE4ude gab es 2 Warnungen (20.00 %). Dies deutet auf systematisch "
                  "falschen Input hin. Toleranzgrenze: 10.00 %. " +
                      Format(msg1062, {"B0", mLog.File("buildings.txt")}));
    }
}

TEST_F(DxfmapTest, UnreadableTablesDependOnTheMode)
{
    // A missing table is an exception in the mode the fixture starts with, but in FOREST it is a
    // false return with the cause in problem. A caller must therefore handle both.
    CdxfMap map(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    EXPECT_THROW(map.ReadDxfMap(problem), EInOutError);
    mMode.SetOperationMode("FOREST", "");
    EXPECT_FALSE(map.ReadDxfMap(problem));
    EXPECT_EQ(problem, "Fehler, die Geb\xE4ude- oder W\xE4nde-Hauptdatei zu lesen.");
    mLog.Write("buildings.txt", Table({{"A", "NO", "101", "", Square(20, 20, 10, "10")}}));
    mNames->mAbsorptionFile = mLog.File("missing.txt");
    EXPECT_FALSE(map.ReadDxfMap(problem));
    EXPECT_EQ(problem, "Fehler, die Bauten-Nachschlagetabellen auszuwerten.");
}

TEST_F(DxfmapTest, WritesTheProjectGroup)
{
    auto map = MapOf({{"A", "NO", "101", "", Square(20, 20, 10, "10")}});
    const std::string out = mLog.File("group.txt");
    // The writer adds the map corner back, 20 becoming 600020, and writes the height above ground,
    // 10, not the absolute top of 410. A path that cannot be opened gives false here, whereas
    // WriteDxfMap throws EInOutError.
    ASSERT_TRUE(map->WriteDxfMapTo(out));
    EXPECT_EQ(ReadBytes(out), "\xA8\xA8\xA8Gebaeude\r\n\xA8N\xA8\t1\r\n\r\n"
                              "\xA8\xA8Gebaeude\r\n\xA8Name\xA8\tA\xA8\r\n\xA8Oberfltyp\xA8\t101\xA8\r\n"
                              "\xA8Koor\xA8\t4\r\n"
                              "\t  600020.0\t  200020.0\t      10.0\r\n"
                              "\t  600020.0\t  200030.0\t      10.0\r\n"
                              "\t  600030.0\t  200030.0\t      10.0\r\n"
                              "\t  600030.0\t  200020.0\t      10.0\r\n");
    EXPECT_FALSE(map->WriteDxfMapTo(mLog.File("no/such/folder.txt")));
}

// ---- Editing ----

// Building records of one, two and three parts, blocks (one with a sole member) and
// inclined roofs on some of them.
std::vector<Rec> EditingRecords()
{
    // Squares of 8 m, the parts 12 m apart to the east and the records 15 m apart to the north, so
    // none touch: counted from 0, part 1 of record 2 starts at x = 27, y = 45.
    const auto parts = [](int record, int count) {
        std::vector<std::string> lines;
        for (int p = 0; p < count; ++p) {
            if (p > 0)
                lines.push_back("NEXT");
            for (const std::string& l : Square(15 + 12 * p, 15 + 15 * record, 8, "10"))
                lines.push_back(l);
        }
        return lines;
    };
    // 2 + 1 + 3 + 1 + 2 + 1 = 10 parts. Block X joins R0 and R3, Y joins R2 and R5, and Z has R4
    // alone, so removing R4 must take the block away too.
    return {{"R0", "NO", "101", "X", parts(0, 2)}, {"R1", "NO", "101", "", parts(1, 1)},
            {"R2", "NO", "101", "Y", parts(2, 3)}, {"R3", "NO", "101", "X", parts(3, 1)},
            {"R4", "NO", "101", "Z", parts(4, 2)}, {"R5", "NO", "101", "Y", parts(5, 1)}};
}

std::string InclinedTable(const std::vector<Rec>& records)
{
    // Built from the given records, so leaving a record out leaves out its roof as well. The full
    // set gives five entries, as R2 has two.
    std::string text = "OBJECTID\tDK_HABS\r\n";
    for (const Rec& rec : records) {
        if (rec.id == "R1" || rec.id == "R3")
            continue; // no roof
        text += rec.id + "\tNO\r\n";
        for (const std::string& l : Square(0, 0, 5, "3"))
            text += l + "\r\n";
        if (rec.id == "R2") {
            text += "NEXT\r\n";
            for (const std::string& l : Square(100, 0, 5, "3"))
                text += l + "\r\n";
        }
        text += "END\r\n";
    }
    return text + "END\r\n";
}

// What a map holds that Remove must keep consistent, with block indices as IDs.
struct Snapshot {
    // The western edge tells the parts of one record apart, since they share a name.
    std::vector<std::string> names;
    AInteger links;
    // Blocks and roofs are held by ID and name, so a different order of the block list does not
    // count as a difference. The links are raw indices and must match those of a fresh read number
    // for number.
    std::vector<std::string> blocks;
    std::vector<std::string> roofs;
    std::map<std::string, std::set<std::string>> members;
    std::vector<std::string> roofNames;
    AInteger roofLinks;
    bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(const CdxfMap& map)
{
    Snapshot s;
    for (const RBuildLine& line : map.mPolylines) {
        s.names.push_back(line.Name + "@" + std::to_string(line.West));
        s.links.push_back(line.Link);
        s.blocks.push_back(line.BlockNdx < 0 ? "-" : map.mBlocks.at(line.BlockNdx).ID);
        s.roofs.push_back(line.InclinedNdx < 0 ? "-" : map.mInclined.at(line.InclinedNdx).Name);
    }
    for (const RBlock& block : map.mBlocks)
        for (int32_t m : block.Members)
            s.members[block.ID].insert(map.mPolylines.at(m).Name);
    for (const RInclined& roof : map.mInclined) {
        s.roofNames.push_back(roof.Name);
        s.roofLinks.push_back(roof.Link);
    }
    return s;
}

TEST_F(DxfmapTest, RemoveEqualsReadingWithoutTheRecord)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n");
    const std::vector<Rec> all = EditingRecords();
    // The roof file is written first but read last, because ReadInclined attaches roofs to
    // polylines that must be there already.
    const auto read = [&](const std::vector<Rec>& records) {
        mLog.Write("inclined.txt", InclinedTable(records));
        auto map = MapOf(records);
        std::string problem;
        map->ReadInclined(problem);
        return map;
    };
    const size_t partCount = read(all)->mPolylines.size();
    ASSERT_EQ(partCount, 10u);
    // Takes the part indices in turn, since Remove must give the same result whichever part of a
    // record it is given. Indices 3, 4 and 5 all belong to R2, and each must leave the 7 parts of
    // the other records, with links, blocks and roofs as if R2 had not been in the files.
    for (size_t index = 0; index < partCount; ++index) {
        auto map = read(all);
        const std::string removed = map->mPolylines[index].Name;
        SCOPED_TRACE("part " + std::to_string(index) + " of " + removed);
        map->Remove(static_cast<int32_t>(index));
        std::vector<Rec> without;
        for (const Rec& rec : all)
            if (rec.id != removed)
                without.push_back(rec);
        EXPECT_TRUE(SnapshotOf(*map) == SnapshotOf(*read(without)));
    }
    auto map = read(all);
    map->Remove(-1);
    map->Remove(10);
    EXPECT_EQ(map->mPolylines.size(), 10u);
}

TEST_F(DxfmapTest, ConflictWalkRemovesEveryConflictingRecord)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n");
    // R0: first part far away, second part under the house; R1 under the house; R2 apart.
    std::vector<std::string> twoParts = Square(150, 150, 8, "10");
    twoParts.push_back("NEXT");
    for (const std::string& p : Square(20, 20, 8, "10"))
        twoParts.push_back(p);
    auto map = MapOf({{"R0", "NO", "101", "", twoParts},
                      {"R1", "NO", "101", "", Square(32, 20, 8, "10")},
                      {"R2", "NO", "101", "", Square(80, 80, 8, "10")}});
    // The house covers x 18 to 45 and y 18 to 30. The second part of R0, 20 to 28, and R1, 32 to
    // 40, lie in it. The far first part of R0 goes with its record, so three entries leave the
    // list during one walk, but the warnings count the two records.
    const AV5b house{{18, 18, 0, 0, 0, false}, {18, 30, 0, 0, 0, false},
                     {45, 30, 0, 0, 0, false}, {45, 18, 0, 0, 0, false}};
    map->RemoveBuildingsConflictingWith(house);
    ASSERT_EQ(map->mPolylines.size(), 1u);
    EXPECT_EQ(map->mPolylines[0].Name, "R2");
    EXPECT_EQ(map->mPolylines[0].Link, -1);
    EXPECT_EQ(gWarnCountBuild, 2);
    EXPECT_NE(mLog.LogText().find("Sch\xFCtzenhaus ist. Geb\xE4ude: R1"), std::string::npos);
}

CV5b V(double x, double y, double z = 10, double w = 10, bool onGround = true)
{
    return CV5b{x, y, z, w, 0, onGround};
}

TEST(DxfmapEditing, FilterPolyCases)
{
    struct Row {
        const char* name;
        AV5b in;
        bool dup, open, close, cut;
        size_t size;
    };
    // The four flags are switched on one at a time. The duplicates at 5, 5.05 and 5.1 fall
    // together into one, which leaves 3 of 5 vertices. The cut drops what follows the return to
    // the first vertex, but the last two rows show that it needs more than 6 vertices: 7 become 4,
    // 6 stay 6.
    const Row rows[] = {
        {"close adds the first vertex", {V(0, 0), V(0, 5), V(5, 5)}, false, false, true, false, 4},
        {"closed within 0.1 stays", {V(0, 0), V(0, 5), V(5, 5), V(0.05, 0)}, false, false, true, false, 4},
        {"one vertex becomes two", {V(0, 0)}, false, false, true, false, 2},
        {"open drops the closing vertex", {V(0, 0), V(0, 5), V(5, 5), V(0, 0)}, false, true, false, false, 3},
        {"duplicates become one", {V(0, 0), V(0, 5), V(0, 5.05), V(0, 5.1), V(5, 5)}, true, false, false, false, 3},
        {"cut after the return", {V(0, 0), V(0, 5), V(5, 5), V(0, 0), V(9, 9), V(9, 8), V(8, 8)}, false, false, false, true, 4},
        {"no cut for 6 vertices", {V(0, 0), V(0, 5), V(5, 5), V(0, 0), V(9, 9), V(9, 8)}, false, false, false, true, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CdxfMap map(nullptr, nullptr, nullptr, nullptr);
        map.mPolylines.push_back(RBuildLine{});
        map.mPolylines[0].Vertices = row.in;
        map.FilterPoly(row.dup, row.open, row.close, row.cut);
        EXPECT_EQ(map.mPolylines[0].Vertices.size(), row.size);
    }
}

RBuildLine Outline(const AV5b& vertices)
{
    RBuildLine line;
    line.Vertices = vertices;
    // The box starts from the first vertex, so the outline must not be empty.
    line.West = line.East = vertices[0].x;
    line.South = line.North = vertices[0].y;
    for (const CV5b& v : vertices) {
        line.West = std::min(line.West, v.x);
        line.East = std::max(line.East, v.x);
        line.South = std::min(line.South, v.y);
        line.North = std::max(line.North, v.y);
    }
    return line;
}

AV5b Box(double x, double y, double size)
{
    return {V(x, y), V(x, y + size), V(x + size, y + size), V(x + size, y), V(x, y)};
}

TEST(DxfmapEditing, CloseObjects)
{
    struct Row {
        const char* name;
        AV5b other;
        bool close;
    };
    // The limit lies between 0.04 m and 0.06 m. In the 0.04 m row the corners at y = 2 and y = 7
    // face the inside of a wall from 0 to 10, so distance is measured to the wall, not from corner
    // to corner. The crossing line has no vertex near the box and is still close.
    const Row rows[] = {
        {"shared wall", Box(10, 0, 10), true},
        {"0.06 m apart", Box(10.06, 0, 10), false},
        {"0.04 m apart", Box(10.04, 2, 5), true},
        {"crossing", {V(5, -5), V(5, 15)}, true},
        {"far", Box(50, 50, 5), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CdxfMap map(nullptr, nullptr, nullptr, nullptr);
        map.mPolylines = {Outline(Box(0, 0, 10))};
        const ABuildLine others{Outline(row.other)};
        EXPECT_EQ(map.FindCloseObjectsTo(0, others, false).size(), row.close ? 1u : 0u);
    }
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    map.mPolylines = {Outline(Box(0, 0, 10)), Outline(Box(10, 0, 10))};
    map.FindAllCloseObjects({});
    EXPECT_EQ(map.mPolylines[0].CloseOwn, AInteger{1});
    EXPECT_TRUE(map.mPolylines[0].CloseOther.empty());
}

// The connected component of every node of the graph over both maps (a: 0..na-1,
// b: na..), by breadth-first search.
std::vector<std::set<int>> Components(const std::vector<std::set<int>>& edges)
{
    std::vector<std::set<int>> result(edges.size());
    for (size_t start = 0; start < edges.size(); ++start) {
        std::queue<int> todo;
        todo.push(static_cast<int>(start));
        // The set of visited nodes is the result itself. It starts with the node, and insert
        // reports whether a neighbour is new, so a node enters the queue once and cycles end.
        std::set<int>& seen = result[start];
        seen.insert(static_cast<int>(start));
        while (!todo.empty()) {
            const int n = todo.front();
            todo.pop();
            for (int m : edges[n])
                if (seen.insert(m).second)
                    todo.push(m);
        }
    }
    return result;
}

TEST(DxfmapEditing, ChainsAreConnectedComponents)
{
    std::mt19937 random(11);
    for (int layout = 0; layout < 30; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        const int na = 1 + static_cast<int>(random() % 6);
        const int nb = 1 + static_cast<int>(random() % 6);
        std::vector<std::set<int>> edges(na + nb);
        ABuildLine a(na), b(nb);
        // Symmetric closeness, as FindAllCloseObjects gives it.
        for (int i = 0; i < na + nb; ++i) {
            for (int j = i + 1; j < na + nb; ++j) {
                if (random() % 4 != 0)
                    continue;
                edges[i].insert(j);
                edges[j].insert(i);
                // Graph nodes 0 to na - 1 are a, the rest b, while the close lists hold indices
                // within one map. With na = 3 the edge from 1 to 4 puts 4 - 3 = 1 into
                // a[1].CloseOther and 1 into b[1].CloseOther.
                RBuildLine& li = i < na ? a[i] : b[i - na];
                RBuildLine& lj = j < na ? a[j] : b[j - na];
                const bool sameMap = (i < na) == (j < na);
                (sameMap ? li.CloseOwn : li.CloseOther).push_back(j < na ? j : j - na);
                (sameMap ? lj.CloseOwn : lj.CloseOther).push_back(i < na ? i : i - na);
            }
        }
        UpdateChains(a, b);
        const std::vector<std::set<int>> components = Components(edges);
        for (int n = 0; n < na + nb; ++n) {
            const RBuildLine& line = n < na ? a[n] : b[n - na];
            // Turns the local indices back into node numbers; seen from b the two offsets change
            // places. The node itself is put in beforehand, so the lists may name it or not.
            const int ownBase = n < na ? 0 : na;
            const int otherBase = n < na ? na : 0;
            std::set<int> reached{n};
            for (int v : line.CloseOwn)
                reached.insert(ownBase + v);
            for (int v : line.CloseOther)
                reached.insert(otherBase + v);
            EXPECT_EQ(reached, components[n]) << "node " << n;
        }
    }
}

TEST(DxfmapEditing, BlockAndNextParts)
{
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    map.mPolylines.resize(6);
    // Link values: -1 is a single part, -n the first of n parts, and 0 or more the index of the
    // first part. So 0 and 1 belong together, 2 is alone, and 3 to 5 are one record.
    const int32_t links[] = {-2, 0, -1, -3, 3, 3};
    for (int i = 0; i < 6; ++i)
        map.mPolylines[i].Link = links[i];
    EXPECT_EQ(map.AddBlockID("X", 0), 0);
    EXPECT_EQ(map.AddBlockID("X", 3), 0);
    EXPECT_EQ(map.AddBlockID("X", 3), 0);
    map.mPolylines[0].BlockNdx = 0;
    map.mPolylines[3].BlockNdx = 0;
    EXPECT_EQ(map.FindBlockID("X"), 0);
    EXPECT_EQ(map.FindBlockID("x"), -1);
    // Starts from a later part: 1 leads to its first part 0, from there to block X with 0 and 3,
    // and from those to all their parts. Member 3 was added twice but shows once.
    EXPECT_EQ(map.FindBlockAndNEXT(1), (AInteger{0, 1, 3, 4, 5}));
    EXPECT_EQ(map.FindBlockAndNEXT(2), (AInteger{2}));
    EXPECT_TRUE(map.FindBlockAndNEXT(6).empty());
    map.mBlocks[0].Members.push_back(99); // outside the list: skipped
    EXPECT_EQ(map.FindBlockAndNEXT(0).size(), 5u);
}

TEST(DxfmapEditing, DeleteMarkedAllOrNone)
{
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    map.mPolylines.resize(3);
    // Without a mark nothing goes. Index 7 is outside the list and is ignored, and the last round
    // shows that the list may become empty.
    map.DeleteMarked();
    EXPECT_EQ(map.mPolylines.size(), 3u);
    map.mPolylines[1].Name = "keep";
    map.MarkForDelete(0);
    map.MarkForDelete(2);
    map.MarkForDelete(7);
    map.DeleteMarked();
    ASSERT_EQ(map.mPolylines.size(), 1u);
    EXPECT_EQ(map.mPolylines[0].Name, "keep");
    map.MarkForDelete(0);
    map.DeleteMarked();
    EXPECT_TRUE(map.mPolylines.empty());
}

TEST(DxfmapEditing, PointOnWall)
{
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    // Top 403 and extent 3 put the bottom at 400. The point's height is compared above that: 2
    // lies within the 3 m and 3.5 above them, although both are far below 403.
    map.mPolylines = {Outline({V(0, 0, 403, 3), V(10, 0, 403, 3)})};
    int32_t poly = 0, seg = 0;
    map.CheckPointOnWall(CV3{5, 0.05, 2}, 0.06, poly, seg);
    EXPECT_EQ(poly, 0);
    EXPECT_EQ(seg, 0);
    map.CheckPointOnWall(CV3{5, 0.05, 2}, 0.04, poly, seg);
    EXPECT_EQ(poly, -1);
    EXPECT_EQ(seg, -1);
    map.CheckPointOnWall(CV3{5, 0.05, 3.5}, 0.06, poly, seg);
    EXPECT_EQ(poly, -1);
}

TEST(DxfmapEditing, ExtendPolyLineEveryTwoMetres)
{
    CDhmMap terrain;
    terrain.CreateMap(0, 100, 100, 0, 0, 10);
    terrain.SetToCornerCoordinates();
    CdxfMap map(nullptr, nullptr, &terrain, nullptr);
    struct Row {
        const char* name;
        double length;
        std::vector<double> xs;
    };
    // Points are put in 2 m and 4 m from the start. At a length of 4 m the last one falls on the
    // end vertex and 14 stands there twice, so code that uses the line must bear a segment of
    // length 0. At 2 m the line stays as it is.
    const Row rows[] = {
        {"5 m", 5, {10, 12, 14, 15}},
        {"4 m: the second point on the end vertex", 4, {10, 12, 14, 14}},
        {"2 m: nothing inserted", 2, {10, 12}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AV5b line{V(10, 10, 3, 3), V(10 + row.length, 10, 3, 3)};
        map.ExtendPolyLine(line);
        std::vector<double> xs;
        for (const CV5b& v : line)
            xs.push_back(v.x);
        EXPECT_EQ(xs, row.xs);
        for (const CV5b& v : line) {
            EXPECT_TRUE(v.flag);
            EXPECT_NEAR(v.w, 3, 1e-12);
        }
    }
    // A wall whose bottom rises from the ground to 2 m above it.
    AV5b points;
    // The extent falls from 5 to 3 over 4 m, so halfway it is 5 - 2 * 2 / 4 = 4. The bottom is
    // then 1 m above ground, and the inserted point has no ground flag although the start vertex
    // has it.
    map.InterPoints(V(10, 10, 5, 5, true), V(14, 10, 5, 3, false), points, 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].w, 4, 1e-12);
    EXPECT_FALSE(points[0].flag);
}

} // namespace

namespace {

// ---- Cuts ----

TEST(DxfmapCuts, CutAgreesWithALineIntersection)
{
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coord(-50, 150), height(0, 20), angle(0, 6.283185307179586);
    int cuts = 0;
    for (int k = 0; k < 2000; ++k) {
        const CV2 o{coord(random), coord(random)};
        const double phi = angle(random);
        const CV2 d{std::cos(phi), std::sin(phi)};
        const double length = 60;
        const double margin = 5;
        const CV3 a{coord(random), coord(random), height(random)};
        const CV3 b{coord(random), coord(random), height(random)};
        // o + s d = a + t (b - a), solved by Cramer's rule.
        const double ex = b.x - a.x, ey = b.y - a.y;
        // From s d - t e = r with r = a - o: the determinant is the cross product of the two
        // directions and is 0 when they are parallel. Small values are left out because s and t,
        // divided by it, would lose their digits.
        const double det = -d.x * ey + d.y * ex;
        if (std::fabs(det) < 1e-3)
            continue;
        const double rx = a.x - o.x, ry = a.y - o.y;
        const double s = (-rx * ey + ry * ex) / det;
        const double t = (d.x * ry - d.y * rx) / det;
        // Cases within rounding of an end are left out: both answers are right there.
        if (std::fabs(t) < 1e-6 || std::fabs(t - 1) < 1e-6 || std::fabs(s + margin) < 1e-6 ||
            std::fabs(s - length - margin) < 1e-6)
            continue;
        const bool expected = t >= 0 && t <= 1 && s >= -margin && s <= length + margin;
        CV2 crossing, result;
        SCOPED_TRACE(k);
        ASSERT_EQ(map.Cut(o, d, length, a, b, margin, crossing, result), expected);
        if (!expected)
            continue;
        ++cuts;
        // Coordinates of up to 150 m: the two solutions agree to ~1e-9 m.
        EXPECT_NEAR(crossing.x, a.x + t * ex, 1e-7);
        EXPECT_NEAR(crossing.y, a.y + t * ey, 1e-7);
        // The distance comes without its sign, so a crossing 4 m behind the source looks like one
        // 4 m ahead. GetRelief, which gives -4 for that case below, cannot rely on this value
        // alone.
        EXPECT_NEAR(result.x, std::fabs(s), 1e-7);
        EXPECT_NEAR(result.y, a.z + t * (b.z - a.z), 1e-7);
    }
    // Guards against a run in which the skips and misses leave nothing compared.
    EXPECT_GT(cuts, 50);
}

TEST(DxfmapCuts, ProfilePointsOfBuildingsAndWalls)
{
    CdxfMap buildings(nullptr, nullptr, nullptr, nullptr);
    APtopo profile;
    // The pair is distance and height; then follow Sigma, ground index, closed bottom, polyline
    // and edge. The height is stored twice, as y and in BuildY. The wall arrays stay empty in this
    // class; CdxfMapWalls fills those instead.
    buildings.AppendSegmentTo(profile, CV2{12.5, 410}, 200, 3, true, 7, 2);
    ASSERT_EQ(profile.size(), 1u);
    const CPtopo& p = *profile[0];
    EXPECT_EQ(p.x, 12.5);
    EXPECT_EQ(p.y, 410);
    EXPECT_EQ(p.Sigma, 200);
    EXPECT_EQ(p.GndDefIndex, 3);
    EXPECT_TRUE(p.ClosedBottom);
    EXPECT_FALSE(p.IsTerrainPoint);
    EXPECT_FALSE(p.IsBallastBed);
    EXPECT_EQ(p.BuildIndex, AInteger{7});
    EXPECT_EQ(p.BuildEdge, AInt16{2});
    EXPECT_EQ(p.BuildY, AReal{410});
    EXPECT_TRUE(p.WallIndex.empty());
}

// The crossing of the path line o + s d (d a unit vector) with the segment a + t (b - a),
// by Cramer's rule: false when parallel.
bool Intersect(const CV2& o, const CV2& d, const CV5b& a, const CV5b& b, double& s, double& t)
{
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double det = -d.x * ey + d.y * ex;
    // An exact zero guards the division. Neither s nor t is limited here, so the caller has to
    // test whether the crossing lies on the segment.
    if (det == 0)
        return false;
    const double rx = a.x - o.x, ry = a.y - o.y;
    s = (-rx * ey + ry * ex) / det;
    t = (d.x * ry - d.y * rx) / det;
    return true;
}

RBuildLine Line(const AV5b& vertices)
{
    // Sets no bounding box, unlike Outline; the cuts below are found without one.
    RBuildLine line;
    line.Vertices = vertices;
    return line;
}

TEST(DxfmapCuts, PathThroughASquareBuilding)
{
    // A closed outline with a different top at every vertex, crossed obliquely.
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    // The path rises as y = -3 + 0.2 x and meets the west wall at y = -1 and the east wall at y =
    // 1.4. The tops there are 8 + 5 / 12 * 4 = 9.67 and 9 + 4.6 / 12 * 6 = 11.3. With a different
    // top at every corner a swapped vertex would show.
    const AV5b square{V(10, -6, 8, 8, true), V(10, 6, 12, 12, false), V(22, 6, 9, 9, true),
                      V(22, -6, 15, 15, false), V(10, -6, 8, 8, true)};
    map.mPolylines.push_back(Line(square));
    const CV2 src{0, -3};
    const CV2 rcv{40, 5};
    APtopo profile;
    map.GetRelief(src, rcv, 5, profile);
    ASSERT_EQ(profile.size(), 2u);

    const double len = std::hypot(rcv.x - src.x, rcv.y - src.y);
    const CV2 d{(rcv.x - src.x) / len, (rcv.y - src.y) / len};
    struct Expected {
        double x, y;
        int16_t edge;
        bool closed;
    };
    std::vector<Expected> expected;
    // The edge is the index of the segment's first vertex, here 0 and 2, while the closed bottom
    // comes from its second vertex. The ground flags alternate, so taking the wrong end would give
    // true instead of false at both cuts.
    for (size_t i = 1; i < square.size(); ++i) {
        double s = 0, t = 0;
        if (Intersect(src, d, square[i - 1], square[i], s, t) && t >= 0 && t <= 1)
            expected.push_back({s, square[i - 1].z + t * (square[i].z - square[i - 1].z),
                                static_cast<int16_t>(i - 1), square[i].flag});
    }
    ASSERT_EQ(expected.size(), 2u);
    std::sort(expected.begin(), expected.end(),
              [](const Expected& a, const Expected& b) { return a.x < b.x; });
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const CPtopo& p = *profile[k];
        // The prepared path is held in single precision: millimetres at most.
        EXPECT_NEAR(p.x, expected[k].x, 1e-4);
        EXPECT_NEAR(p.y, expected[k].y, 1e-4);
        EXPECT_EQ(p.BuildIndex, AInteger{0});
        EXPECT_EQ(p.BuildEdge, AInt16{expected[k].edge});
        ASSERT_EQ(p.BuildY.size(), 1u);
        EXPECT_EQ(p.BuildY[0], p.y);
        EXPECT_EQ(p.ClosedBottom, expected[k].closed);
        EXPECT_FALSE(p.IsTerrainPoint);
        // No ground-cover raster and no terrain: the model's default ground.
        EXPECT_EQ(p.GndDefIndex, 0);
        EXPECT_EQ(p.Sigma, CDhmMap().FlowResSigma);
    }
}

TEST(DxfmapCuts, VerticesMarginsAndOrder)
{
    // Path along y = 0 from (0, 0) to (50, 0), margin 5.
    struct Row {
        const char* name;
        std::vector<AV5b> lines;
        std::vector<double> xs; // expected distances, ascending
    };
    // With the margin the path reaches from -5 to 55. The first two rows hold the same diamond.
    // Where the path goes through a vertex in the middle of the list, the two segments at it give
    // one point; at the start vertex they are the first and the last segment, and the point at 25
    // comes twice.
    const Row rows[] = {
        {"shared vertices of consecutive segments give one point each",
         {{V(30, -5), V(35, 0), V(30, 5), V(25, 0), V(30, -5)}}, {25, 35}},
        {"the closing vertex is cut by the last and the first segment",
         {{V(25, 0), V(30, -5), V(35, 0), V(30, 5), V(25, 0)}}, {25, 25, 35}},
        {"within the margin beyond the receiver", {{V(53, -1), V(53, 1)}}, {53}},
        {"beyond the margin", {{V(56, -1), V(56, 1)}}, {}},
        {"within the margin behind the source", {{V(-4, -1), V(-4, 1)}}, {-4}},
        {"a single vertex", {{V(20, 0)}}, {}},
        {"sorted whatever the order of the polylines",
         {{V(40, -1), V(40, 1)}, {V(10, -1), V(10, 1)}, {V(25, 1), V(25, -1)}}, {10, 25, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CdxfMap map(nullptr, nullptr, nullptr, nullptr);
        for (const AV5b& line : row.lines)
            map.mPolylines.push_back(Line(line));
        APtopo profile;
        // An old point at distance 1 is in the list beforehand; the size check shows that
        // GetRelief empties the list rather than adding to it.
        profile.push_back(std::make_shared<CPtopo>(1, 1, 1, false, 0, false));
        map.GetRelief(CV2{0, 0}, CV2{50, 0}, 5, profile);
        ASSERT_EQ(profile.size(), row.xs.size());
        for (size_t k = 0; k < row.xs.size(); ++k)
            EXPECT_NEAR(profile[k]->x, row.xs[k], 1e-5);
    }
}

TEST(DxfmapCuts, WallCutsFillTheWallArrays)
{
    CdxfMap buildings(nullptr, nullptr, nullptr, nullptr);
    APtopo profile;
    // The cut through the wall's second segment, at 20 m.
    const AV5b wall{V(10, 10, 3, 3), V(20, 10, 4, 4), V(20, -10, 6, 6)};
    CdxfMapWalls walls(nullptr, nullptr, nullptr, nullptr);
    walls.mPolylines.push_back(Line(wall));
    // The second segment runs from y = 10 to y = -10 and is cut halfway, at 4 + 0.5 * 2 = 5 m. The
    // walls' class puts polyline 0 and edge 1 in the wall arrays and leaves the building index
    // empty.
    walls.GetRelief(CV2{0, 0}, CV2{50, 0}, 5, profile);
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_NEAR(profile[0]->x, 20, 1e-5);
    EXPECT_NEAR(profile[0]->y, 5, 1e-5);
    EXPECT_TRUE(profile[0]->BuildIndex.empty());
    EXPECT_EQ(profile[0]->WallIndex, AInteger{0});
    EXPECT_EQ(profile[0]->WallEdge, AInt16{1});
}

TEST(DxfmapCuts, SegmentIndexBeyondSixteenBitsIsARangeError)
{
    // A polyline running along y = 10 with its last segment crossing the path: the crossing
    // segment's index is the number of vertices before it.
    const auto polyline = [](int32_t alongPath) {
        // With 32768 vertices along y = 10 the last segment has index 32767, the largest signed
        // 16-bit value; one vertex more makes it 32768. The segment runs from about (32.8, 10) to
        // (20, -10) and cuts the path near 26.4 m, well inside its 50 m.
        AV5b v;
        for (int32_t i = 0; i < alongPath; ++i)
            v.push_back(V(i * 0.001, 10));
        v.push_back(V(20, -10));
        return v;
    };
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    APtopo profile;
    map.mPolylines.push_back(Line(polyline(32768)));
    map.GetRelief(CV2{0, 0}, CV2{50, 0}, 5, profile);
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0]->BuildEdge, AInt16{32767});
    map.mPolylines[0] = Line(polyline(32769));
    EXPECT_THROW(map.GetRelief(CV2{0, 0}, CV2{50, 0}, 5, profile), ERangeError);
}

TEST(DxfmapCuts, SourceAtTheReceiverHasNoDirection)
{
    CdxfMap map(nullptr, nullptr, nullptr, nullptr);
    APtopo profile;
    // Thrown although the map is empty: the direction is worked out before any polyline is looked
    // at.
    EXPECT_THROW(map.GetRelief(CV2{3, 3}, CV2{3, 3}, 5, profile), EMathError);
}

} // namespace

namespace {

TEST_F(DxfmapTest, InclinedRoofsLinkedByName)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n");
    const std::vector<Rec> records = EditingRecords();
    auto map = MapOf(records);
    CdxfMap empty(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    EXPECT_THROW(empty.ReadInclined(problem), EInOutError);
    EXPECT_EQ(problem, "Problem, die Datei mit den geneigten Geb\xE4udefl\xE4" "chen zu lesen.");
    mLog.Write("inclined.txt", InclinedTable(records));
    ASSERT_TRUE(map->ReadInclined(problem));
    // Roofs of R0, R2 (two parts), R4, R5.
    ASSERT_EQ(map->mInclined.size(), 5u);
    // R2's two entries are linked like polylines: -2 opens a group of two, and the next entry
    // holds 1, the index of the first.
    EXPECT_EQ(map->mInclined[1].Name, "R2");
    EXPECT_EQ(map->mInclined[1].Link, -2);
    EXPECT_EQ(map->mInclined[2].Link, 1);
    EXPECT_EQ(map->mInclined[1].Outline.size(), 4u);
    // Polylines: R0 0-1, R1 2, R2 3-5, R3 6, R4 7-8, R5 9; the first part of each record
    // with a roof holds the index of its first entry.
    EXPECT_EQ(map->mPolylines[0].InclinedNdx, 0);
    EXPECT_EQ(map->mPolylines[1].InclinedNdx, -1);
    EXPECT_EQ(map->mPolylines[2].InclinedNdx, -1);
    EXPECT_EQ(map->mPolylines[3].InclinedNdx, 1);
    EXPECT_EQ(map->mPolylines[7].InclinedNdx, 3);
    EXPECT_EQ(map->mPolylines[9].InclinedNdx, 4);
}

TEST_F(DxfmapTest, WritesEveryStepthRecord)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n");
    std::vector<Rec> records;
    for (int i = 0; i < 3; ++i)
        records.push_back({"B" + std::to_string(i), "NO", "101", "", Square(20 + 15 * i, 20, 10, "10")});
    auto map = MapOf(records);
    CInputsGISlookup reader;
    // The writer copies the records from this reader, not from the polylines, so both must come
    // from the same table.
    ASSERT_TRUE(reader.ReadInputs(mLog.File("buildings.txt"), map->GetHeaderDefinition()));
    const std::string out = mLog.File("every.txt");
    map->WriteDxfMap(reader, out, 2);
    std::string expected = "OBJECTID\tDK_HABS\tDK_OBERFL\tID_BLOCK\r\n";
    for (int i : {0, 2}) {
        expected += "B" + std::to_string(i) + "\tNO\t101\t\r\n";
        for (const std::string& p : records[i].points)
            expected += p + "\r\n";
        expected += "END\r\n\r\n";
    }
    EXPECT_EQ(ReadBytes(out), expected + "END\r\n");
    EXPECT_THROW(map->WriteDxfMap(reader, out, 0), ERangeError);
    EXPECT_THROW(map->WriteDxfMap(reader, mLog.File("no/such/folder.txt"), 1), EInOutError);
    // More polylines than records: the indices beyond the reader's records are skipped.
    map->mPolylines.resize(5);
    map->WriteDxfMap(reader, out, 1);
    EXPECT_NE(ReadBytes(out).find("B2\tNO"), std::string::npos);
}

// The map and the triage files that cannot be made are named with the cause in the run's
// language, not with the bare write error.
TEST_F(DxfmapTest, FilesThatCannotBeMadeAreNamedWithTheCause)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n");
    auto map = MapOf({{"B0", "NO", "101", "", Square(20, 20, 10, "10")}});
    CInputsGISlookup reader;
    ASSERT_TRUE(reader.ReadInputs(mLog.File("buildings.txt"), map->GetHeaderDefinition()));
    const std::string missing = mLog.File("no/such/folder.txt");
    try {
        map->WriteDxfMap(reader, missing, 1);
        ADD_FAILURE() << "written";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), msgWriteErr.Text() + missing + " (" + msgFileFailNoFolder.Text() + ")");
    }
    // A folder in the place of a triage file.
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 1\r\nMaxWarnPercent 100\r\n");
    const std::string errFile = mLog.File("err.txt");
    // A folder under the name of the error file makes it impossible to open, so the read, which
    // writes the triage files on its way, ends in the write error.
    ASSERT_TRUE(std::filesystem::create_directory(errFile));
    auto triaged = std::make_unique<CdxfMap>(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    try {
        triaged->ReadDxfMap(problem);
        ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), msgWriteErr.Text() + errFile + " (" + msgFileFailIsFolder.Text() + ")");
    }
}

TEST_F(DxfmapTest, RemoveAfterDeleteStaysInsideTheLists)
{
    SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 0\r\n");
    const std::vector<Rec> records = EditingRecords();
    mLog.Write("inclined.txt", InclinedTable(records));
    auto map = MapOf(records);
    std::string problem;
    map->ReadInclined(problem);
    // Delete leaves links, blocks and roof indices as they were.
    map->Delete(0);
    map->Delete(100);
    // Delete(0) took the first part of R0 and nothing else, leaving 9. The second part moved to
    // index 0 but keeps Link 0, which now names itself. Index 100 is outside and ignored.
    EXPECT_EQ(map->mPolylines[0].Link, 0);
    // Works on lists whose indices no longer fit. After each removal a walk from every remaining
    // part must end and stay inside the lists; which parts are left is not checked, apart from
    // there being fewer than 9.
    for (int32_t index : {8, 0, 3, 0}) {
        SCOPED_TRACE(index);
        map->Remove(index);
        for (int32_t i = 0; i < static_cast<int32_t>(map->mPolylines.size()); ++i)
            map->FindBlockAndNEXT(i);
    }
    EXPECT_LT(map->mPolylines.size(), 9u);
}

} // namespace
