// Tests of the kernel's ground-cover raster: the twin's bytes against the polygons tested
// cell by cell here, its reuse and rejection (fingerprint, length, IDs), the ESRI grid's
// precedence, the modes without a fill, failed writes and the shift warnings.
#include "kernel/engine/GroundMapFast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "acoustics/GroundList.h"
#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/CodePage.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "terrain/KoordCheck.h"

namespace {

using test_support::LogKind;
using test_support::ReadBytes;
using test_support::ScratchLog;

constexpr double cWest = 600000;
constexpr double cSouth = 200000;

struct Rect {
    std::string name;
    std::string type;
    double x0, y0, x1, y1;
};

int32_t Word(const std::string& bytes, std::size_t offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return static_cast<int32_t>(v);
}

int16_t Id(const std::string& bytes, std::size_t cell)
{
    const std::size_t o = 24 + 2 * cell;
    return static_cast<int16_t>(static_cast<unsigned char>(bytes.at(o)) |
                                (static_cast<unsigned char>(bytes.at(o + 1)) << 8));
}

// A message as the console shows it (UTF-8).
std::string Oem(const Alangu& message)
{
    return platform::Cp1252ToUtf8(message.Text());
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1))
        ++n;
    return n;
}

// A run whose list names the area table "areas.txt", a ground-type list of four types and a
// raster area of 100 m x 50 m at (600000, 200000) with 10 m cells (11 x 6 nodes).
class GroundMapFastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        mLog.Write("param.txt", "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 10\r\nForestGrid 5\r\n"
                                "RockGrid 10\r\n");
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\nPrimaerflaechen areas.txt\r\n");
        mVersion.mVersion = "2.5";
        mVersion.mDate = "01.03.2026";
        Mode("B");
        SetArea(false);
    }
    void TearDown() override { SetConsoleStream(nullptr); }

    void Mode(const std::string& letters)
    {
        mOpMode = COperationMode();
        mOpMode.SetOperationMode(letters, "");
    }
    void SetArea(bool lv95)
    {
        const double w = lv95 ? cWest + 2000000 : cWest;
        const double s = lv95 ? cSouth + 1000000 : cSouth;
        mArea.SetArea(100, 50, lv95, w, s, 0);
        mProject.SetArea(100, 50, lv95, w, s, 0);
    }

    // A new map over the same files, as a later run makes it.
    CGroundMapFast& NewMap()
    {
        mMap.reset();
        if (!mNames)
            mNames = std::make_unique<CFileNameProcessing>(&mVersion, &mOpMode, mLog.File("kernel"),
                                                           mLog.File("site.lst"));
        if (!mList) {
            mList = std::make_unique<CGroundList>(*mNames->mValues, "");
            AddType("Wiese", 3);
            AddType("Wald", 7);
            AddType("Fels", 20);
            if (mWithLargeId)
                AddType("Gross", 40000);
            // As in a run, the list is reduced to the types in use before the raster is read.
            mList->mUsed.assign(mList->mDefs.size(), true);
            mList->RemoveUnusedGndDefs();
        }
        mMap = std::make_unique<CGroundMapFast>(*mNames, *mList, mArea, mProject);
        return *mMap;
    }
    void AddType(const std::string& name, int32_t id)
    {
        RGroundTypeDef def;
        def.Name = name;
        def.TypeID = id;
        mList->mDefs.push_back(def);
        mList->mUsed.push_back(false);
    }

    // The area table of the rectangles (offsets from the corner, 12 significant digits).
    void WriteAreas(const std::vector<Rect>& rects, double xShift = 0, double yShift = 0)
    {
        std::ostringstream text;
        text.precision(12);
        text << "OBJECTID\tDK_PFLTYP\r\n";
        for (const Rect& r : rects) {
            text << r.name << "\t" << r.type << "\r\n";
            for (const auto& [x, y] : {std::pair{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}})
                text << (xShift + cWest + x) << "\t" << (yShift + cSouth + y) << "\r\n";
            text << "END\r\n";
        }
        text << "END\r\n";
        mLog.Write("areas.txt", text.str());
    }

    // The TYPE_ID the rectangles give the node (the later one wins, default 0 elsewhere):
    // no rectangle side lies on a node line, so no boundary rule is needed.
    static int32_t ExpectedId(const std::vector<Rect>& rects, double x, double y)
    {
        int32_t id = 0;
        for (const Rect& r : rects)
            if (x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1)
                id = std::stoi(r.type);
        return id;
    }

    std::string Twin() const { return ReadBytes(mLog.File("areas.dat")); }
    std::string Console() const { return mConsole.str(); }
    std::string LogText() const { return mLog.LogText(); }
    void ClearConsole() { mConsole.str(""); }

    const std::vector<Rect> mRects{{"Wiese-1", "3", 15, 15, 55, 35}, {"Wald-1", "7", 45, 5, 85, 45}};

    ScratchLog mLog{"groundmapfast", LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    CVersionInfo mVersion;
    CKoordCheck mArea;
    CKoordCheck mProject;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    std::unique_ptr<CGroundMapFast> mMap;
    bool mWithLargeId = false;
};

TEST_F(GroundMapFastTest, FirstRunWritesTheTwinCellByCell)
{
    WriteAreas(mRects);
    CGroundMapFast& map = NewMap();
    EXPECT_TRUE(map.ReadGroundMap());
    EXPECT_NE(Console().find(Oem(msg1131)), std::string::npos);
    const std::string twin = Twin();
    ASSERT_EQ(map.mMap.size(), 66u);
    ASSERT_EQ(twin.size(), 24u + 2 * 66);
    EXPECT_EQ(Word(twin, 0), map.Fingerprint());
    // The version hash: the sum of the characters of version and date.
    int32_t hash = 0;
    for (char c : std::string("2.5") + "01.03.2026")
        hash += static_cast<unsigned char>(c);
    EXPECT_EQ(Word(twin, 4), hash);
    EXPECT_EQ(Word(twin, 8), 10000);
    EXPECT_EQ(Word(twin, 12), 5000);
    EXPECT_EQ(Word(twin, 16), 1000);
    EXPECT_EQ(Word(twin, 20), 66);
    for (std::size_t i = 0; i < 66; ++i) {
        // Raster order: rows from the north, each from the west.
        const double x = 10.0 * static_cast<double>(i % 11);
        const double y = 10.0 * static_cast<double>(5 - i / 11);
        EXPECT_EQ(Id(twin, i), ExpectedId(mRects, x, y)) << "node " << i;
    }
    EXPECT_EQ(Id(twin, 3 * 11 + 2), 3) << "(20, 20) lies in the meadow only";
    EXPECT_EQ(Id(twin, 3 * 11 + 5), 7) << "(50, 20): the forest comes later";
}

TEST_F(GroundMapFastTest, LaterRunReadsTheTwinOfAnyVersion)
{
    WriteAreas(mRects);
    NewMap().ReadGroundMap();
    const Abyte built = mMap->mMap;
    // Another program version wrote it: the version word is not compared.
    std::string twin = Twin();
    twin[4] = static_cast<char>(twin[4] + 1);
    mLog.Write("areas.dat", twin);
    ClearConsole();
    CGroundMapFast& again = NewMap();
    EXPECT_TRUE(again.ReadGroundMap());
    EXPECT_EQ(Console(), Oem(msg1130));
    EXPECT_NE(LogText().find(msg1471.Text() + mLog.File("areas.dat")), std::string::npos);
    EXPECT_EQ(again.mMap, built);
    EXPECT_EQ(again.GndDefNear(50, 20), 2);
    EXPECT_EQ(Twin(), twin) << "an accepted twin is not rewritten";
}

TEST_F(GroundMapFastTest, TwinFoundWhateverTheCaseOfItsName)
{
    WriteAreas(mRects);
    NewMap().ReadGroundMap();
    std::filesystem::rename(mLog.File("areas.dat"), mLog.File("AREAS.Dat"));
    ClearConsole();
    NewMap().ReadGroundMap();
    EXPECT_EQ(Console(), Oem(msg1130));
    EXPECT_FALSE(std::filesystem::exists(mLog.File("areas.dat")));
}

// Changes of the polygons that keep the sums of the old fingerprint equal, and the smallest
// point move: each must make the twin stale.
TEST_F(GroundMapFastTest, AnyChangeOfThePolygonsMakesTheTwinStale)
{
    struct Row {
        const char* name;
        std::vector<Rect> rects;
    } rows[] = {
        {"diagonal vertex move", {{"Wiese-1", "3", 15.5, 15, 55, 35}, {"Wald-1", "7", 45, 5, 85, 44.5}}},
        {"types of two polygons swapped", {{"Wiese-1", "7", 15, 15, 55, 35}, {"Wald-1", "3", 45, 5, 85, 45}}},
        {"polygon renamed", {{"Wiese-2", "3", 15, 15, 55, 35}, {"Wald-1", "7", 45, 5, 85, 45}}},
        {"one point moved by 1 um", {{"Wiese-1", "3", 15.000001, 15, 55, 35}, {"Wald-1", "7", 45, 5, 85, 45}}},
    };
    WriteAreas(mRects);
    const int32_t before = (NewMap().ReadGroundMap(), mMap->Fingerprint());
    const std::string oldTwin = Twin();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mLog.Write("areas.dat", oldTwin);
        WriteAreas(row.rects);
        ClearConsole();
        CGroundMapFast& map = NewMap();
        map.ReadGroundMap();
        EXPECT_NE(map.Fingerprint(), before);
        EXPECT_EQ(Console().find(Oem(msg1130)), std::string::npos) << "stale twin used";
        EXPECT_EQ(Word(Twin(), 0), map.Fingerprint()) << "twin rewritten";
    }
    // The swapped types are really in the raster now.
    EXPECT_EQ(mMap->GndDefNear(20, 20), 1);
}

TEST_F(GroundMapFastTest, TwinOfTheWrongLengthOrWithUnknownIdsIsRebuilt)
{
    WriteAreas(mRects);
    NewMap().ReadGroundMap();
    const std::string good = Twin();
    const Abyte built = mMap->mMap;
    std::string unknownId = good;
    unknownId[24 + 2 * 40] = 99;
    std::string otherCell = good;
    otherCell[16] = static_cast<char>(0xE9); // 1001 cm
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {{"one cell short", good.substr(0, good.size() - 2)},
                {"one byte short", good.substr(0, good.size() - 1)},
                {"one byte more", good + '\0'},
                {"header only", good.substr(0, 24)},
                {"half a header", good.substr(0, 10)},
                {"unknown TYPE_ID 99", unknownId},
                {"other cell size", otherCell}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mLog.Write("areas.dat", row.bytes);
        ClearConsole();
        CGroundMapFast& map = NewMap();
        EXPECT_TRUE(map.ReadGroundMap());
        EXPECT_NE(Console().find(Oem(msg1131)), std::string::npos);
        EXPECT_EQ(map.mMap, built);
        EXPECT_EQ(Twin(), good);
    }
}

TEST_F(GroundMapFastTest, ReadDatLeavesDefaultGroundWhenItRefusesTheCells)
{
    WriteAreas(mRects);
    NewMap().ReadGroundMap();
    std::string bytes = Twin();
    bytes[24 + 2 * 65] = 99; // the last cell unknown: every earlier cell was already filled
    mLog.Write("areas.dat", bytes);
    CGroundMapFast& map = NewMap();
    map.mDatFile = mLog.File("areas.dat");
    map.ReadPolygons();
    EXPECT_FALSE(map.ReadDat(map.Fingerprint()));
    ASSERT_EQ(map.mMap.size(), 66u);
    for (uint8_t v : map.mMap)
        EXPECT_EQ(v, 0);
}

TEST_F(GroundMapFastTest, EsriGridWinsOverTheTwin)
{
    WriteAreas(mRects);
    NewMap().ReadGroundMap();
    // 2 x 2 cells of 50 m x 25 m: the north-west cell rock, the rest meadow.
    mLog.Write("Areas.ASC", "ncols 2\r\nnrows 2\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                            "cellsize 25\r\nNODATA_value -9999\r\n20 3\r\n3 -9999\r\n");
    ClearConsole();
    CGroundMapFast& map = NewMap();
    EXPECT_TRUE(map.ReadGroundMap());
    EXPECT_EQ(Console(), Oem(msg1506));
    EXPECT_NE(LogText().find(msg1507.Text() + mLog.File("Areas.ASC")), std::string::npos);
    EXPECT_EQ(map.GndDefNear(10, 30), 3);
    EXPECT_EQ(map.GndDefNear(30, 30), 1);
    EXPECT_EQ(map.GndDefNear(30, 10), 0);
}

TEST_F(GroundMapFastTest, WithoutPolygonsOnlyForestStops)
{
    struct Row {
        const char* modes;
        bool stops;
    } rows[] = {{"B", false}, {"M", false}, {"R", false}, {"F", true}, {"BR", false}, {"BF", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.modes);
        Mode(row.modes);
        CGroundMapFast& map = NewMap();
        if (row.stops) {
            try {
                map.ReadGroundMap();
                ADD_FAILURE() << "no error";
            } catch (const EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), msg1511.Text() + mLog.File("areas.txt"));
            }
        } else {
            EXPECT_TRUE(map.ReadGroundMap());
            EXPECT_TRUE(map.mMap.empty());
            EXPECT_EQ(map.GndDefNear(50, 20), 0);
        }
        EXPECT_FALSE(std::filesystem::exists(mLog.File("areas.dat")));
    }
}

TEST_F(GroundMapFastTest, NoTwinAfterTheEmptyFillOfReflect)
{
    WriteAreas(mRects);
    Mode("R");
    CGroundMapFast& reflect = NewMap();
    reflect.ReadGroundMap();
    EXPECT_EQ(reflect.GndDefNear(50, 20), 0);
    EXPECT_FALSE(std::filesystem::exists(mLog.File("areas.dat")));
    Mode("B");
    CGroundMapFast& basic = NewMap();
    basic.ReadGroundMap();
    EXPECT_EQ(basic.GndDefNear(50, 20), 2);
    ASSERT_TRUE(std::filesystem::exists(mLog.File("areas.dat")));
    // A later REFLECT run may read the twin of a real fill.
    Mode("R");
    ClearConsole();
    EXPECT_EQ((NewMap().ReadGroundMap(), mMap->GndDefNear(50, 20)), 2);
    EXPECT_EQ(Console(), Oem(msg1130));
}

TEST_F(GroundMapFastTest, FailedTwinWriteIsAFileWarningAndTheRunGoesOn)
{
    WriteAreas(mRects);
    // A folder (not empty) where the twin belongs cannot be replaced by the twin.
    std::filesystem::create_directory(mLog.File("areas.dat"));
    mLog.Write("areas.dat/keep", "x");
    CGroundMapFast& map = NewMap();
    EXPECT_TRUE(map.ReadGroundMap());
    EXPECT_EQ(map.GndDefNear(50, 20), 2);
    EXPECT_EQ(gWarnCountFiles.load(), 1);
    // The warning names the cause in the run's language.
    EXPECT_NE(LogText().find(Format(msg1052, {mLog.File("areas.dat") + " (" + msgFileFailIsFolder.Text() + ")"})),
              std::string::npos)
        << LogText();
    EXPECT_TRUE(std::filesystem::is_directory(mLog.File("areas.dat")));
    for (const auto& entry : std::filesystem::directory_iterator(mLog.Folder())) {
        EXPECT_EQ(entry.path().string().find(".tmp", mLog.Folder().size() + 6), std::string::npos)
            << entry.path();
        EXPECT_EQ(entry.path().string().find(".~quarvel"), std::string::npos) << entry.path();
    }
}

// The twin is written under the process's marked temporary and put in place by the commit
// routine: a temporary that a killed run left beside it is swept by the next run that writes
// it, a user's look-alike stays, and nothing but the twin is left.
TEST_F(GroundMapFastTest, TwinWriteSweepsWhatAKilledRunLeft)
{
    WriteAreas(mRects);
    const std::string leftName = "areas.dat.~quarvel" + test_support::GonePid() + ".part";
    const std::string left = mLog.File(leftName);
    mLog.Write(leftName, "half");
    mLog.Write("areas.dat.12.part", "user's");
    NewMap().ReadGroundMap();
    EXPECT_EQ(Twin().size(), 24u + 2 * 66);
    EXPECT_FALSE(std::filesystem::exists(left));
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(mLog.Folder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("areas.dat", 0) == 0)
            beside.push_back(name);
    }
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"areas.dat", "areas.dat.12.part"}));
}

TEST_F(GroundMapFastTest, ReplacedTwinLeavesNoTemporaryFile)
{
    WriteAreas(mRects);
    mLog.Write("areas.dat", "old");
    NewMap().ReadGroundMap();
    EXPECT_EQ(Twin().size(), 24u + 2 * 66);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mLog.Folder()))
        files += entry.path().filename().string().rfind("areas.dat", 0) == 0;
    EXPECT_EQ(files, 1);
}

TEST_F(GroundMapFastTest, NoTwinForAnIdBeyondSixteenBits)
{
    mWithLargeId = true;
    WriteAreas({{"Gross-1", "40000", 15, 15, 55, 35}});
    CGroundMapFast& map = NewMap();
    EXPECT_TRUE(map.ReadGroundMap());
    EXPECT_EQ(map.GndDefNear(20, 20), 4);
    EXPECT_FALSE(std::filesystem::exists(mLog.File("areas.dat")));
    EXPECT_EQ(gWarnCountFiles.load(), 0);
}

TEST_F(GroundMapFastTest, ShiftsAreReportedOnceEach)
{
    // An LV95 map with LV03 polygon points: the polygon reader reports its 8 points.
    SetArea(true);
    WriteAreas(mRects);
    NewMap().ReadGroundMap();
    const std::string polygonWarning = Format(msg1490, {8});
    EXPECT_EQ(Count(LogText(), polygonWarning), 1);
    EXPECT_EQ(gWarnCountFiles.load(), 1);
    // An LV03 grid corner adds one shift of its own, reported on its own.
    mLog.Write("areas.asc", "ncols 2\r\nnrows 2\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                            "cellsize 25\r\nNODATA_value -9999\r\n20 3\r\n3 3\r\n");
    NewMap().ReadGroundMap();
    EXPECT_EQ(Count(LogText(), polygonWarning), 2);
    EXPECT_EQ(Count(LogText(), Format(msg1490, {1})), 1);
    EXPECT_EQ(gWarnCountFiles.load(), 3);
    EXPECT_EQ(mMap->GndDefNear(10, 30), 3);
}

} // namespace
