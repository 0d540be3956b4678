// Tests of the terrain height model: the DHM text grid read and written byte for byte, the
// header and data errors, the height queries against a plane (any triangulation of a grid
// sampled from a plane reproduces the plane), their edges and order of range errors, and the
// geometry helpers.
#include "terrain/DhmMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

// Google Test builds a new fixture for each test, so the tests share no scratch files through it;
// what they do share are globals such as gLang and gWarnCountFiles.
class DhmMapTest : public ::testing::Test {
protected:
    // The expected error and log texts are German. The language is a global that another test may
    // have changed, so it is set before each test.
    void SetUp() override { gLang = 0; }

    // A DHM file from the given header values and data words (LF line ends: the reader
    // takes any line end).
    std::string DhmFile(const std::string& name, double w, double n, double o, double s,
                        const std::string& dataLine, const std::string& values)
    {
        std::string text;
        // The two zeros after each key are part of the format: the loader refuses a header line
        // whose first two numbers are not 0. std::to_string writes six decimals, for example
        // 600000.000000.
        const auto entry = [&text](const char* key, double v) {
            text += std::string(key) + " 0 0\n" + std::to_string(v) + "\n";
        };
        // The loader expects the keys in a fixed order beginning with KOORD_W; a file that starts
        // with KOORD_N is refused.
        entry("KOORD_W", w);
        entry("KOORD_N", n);
        entry("KOORD_O", o);
        entry("KOORD_S", s);
        text += "PTS/LINE 0 0\n3\n" + dataLine + "\n" + values + "\n";
        return mLog.Write(name, text);
    }

    // Returns the text of the failure but drops its type, so tests that care about the exception
    // class check it separately with EXPECT_THROW. A load that succeeds gives "no error", which
    // matches no expected text.
    std::string ErrorOf(CDhmMap& map, const std::string& file)
    {
        try {
            map.LoadFile(file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }

    test_support::ScratchLog mLog{"dhm"};
};

TEST_F(DhmMapTest, ReadsTheDhmFixture)
{
    CDhmMap map;
    map.LoadFile(DataFile("dhm3x3.txt"));
    EXPECT_EQ(map.Nx(), 3);
    EXPECT_EQ(map.Ny(), 3);
    EXPECT_DOUBLE_EQ(map.Width, 50.0);
    EXPECT_DOUBLE_EQ(map.Height, 50.0);
    EXPECT_EQ(map.WidthCm, 5000);
    EXPECT_FALSE(map.LV95);
    EXPECT_TRUE(map.CellCentre);
    // Heights are stored row by row from the north, each row from west to east, so in a 3 x 3 grid
    // the south-east point has index 2 * 3 + 2 = 8.
    EXPECT_NEAR((*map.Heights)[0], 450.0, 1e-12);     // north-west point
    EXPECT_NEAR((*map.Heights)[8], 472.5, 1e-12);     // south-east point
    EXPECT_NE(mLog.LogText().find("LV03 Koordinaten"), std::string::npos);
    EXPECT_NE(mLog.LogText().find("Datei eingelesen: " + DataFile("dhm3x3.txt")),
              std::string::npos);
    // A missing file makes CheckDhm return false, whereas LoadFile throws for one.
    EXPECT_TRUE(CheckDhm(DataFile("dhm3x3.txt")));
    EXPECT_FALSE(CheckDhm(mLog.File("missing.txt")));
}

TEST_F(DhmMapTest, WritesTheDhmLayoutByteForByteAndReadsItBack)
{
    CDhmMap map;
    map.LoadFile(DataFile("dhm3x3.txt"));
    const std::string out = mLog.File("out.txt");
    map.WriteDhmFile(out, 1, false);
    // The comparison covers the whole file, line ends included, so the fixture has to stay exactly
    // in the layout the writer produces. Reformatting it breaks this test even if it still loads.
    EXPECT_EQ(ReadBytes(out), ReadBytes(DataFile("dhm3x3.txt")));
    CDhmMap back;
    back.LoadFile(out);
    EXPECT_EQ(*back.Heights, *map.Heights);
    EXPECT_THROW(map.WriteDhmFile(out, 0, false), ERangeError);
}

TEST_F(DhmMapTest, UnwritableFileWarnsThenFails)
{
    CDhmMap map;
    map.LoadFile(DataFile("dhm3x3.txt"));
    // The parent folders do not exist, so the file cannot be created. The failure is reported
    // twice: as a counted warning in the log and as the exception.
    EXPECT_THROW(map.WriteDhmFile(mLog.File("no/such/folder.txt"), 1, false), EInOutError);
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(mLog.LogText().find("WARN: Fehler beim"), std::string::npos);
}

TEST_F(DhmMapTest, FirstDataRowIsTheNorthernRow)
{
    CDhmMap map;
    map.LoadFile(DhmFile("nine.txt", 600000, 200050, 600050, 200000, "DATA 3 3",
                         "1 2 3 4 5 6 7 8 9"));
    // Without this the grid points lie half a cell, 12.5 m, inside the corners, and queries at the
    // west and north edges would fall outside the grid.
    map.SetToCornerCoordinates();
    double h = -1;
    ASSERT_TRUE(map.ExactHd(CV2{600000, 200025}, h));
    // File values are tenths of a metre: the 4 that starts the middle row becomes 0.4 m. This
    // point alone does not prove the row order, since the middle row stays in place when the rows
    // are flipped. The north-east corner does: it must read the 3 of the first row, not the 9 of
    // the last.
    EXPECT_NEAR(h, 0.4, 1e-12);
    ASSERT_TRUE(map.ExactHd(CV2{600050, 200050}, h)); // north-east corner: on the edge
    EXPECT_NEAR(h, 0.3, 1e-12);
}

TEST_F(DhmMapTest, HeaderAndDataErrors)
{
    struct Row {
        const char* name;
        double w, n, o, s;
        const char* dataLine;
        const char* values;
        const char* fragment;
    };
    // Umlauts are written as single-byte hex escapes. Such an escape swallows every hex digit that
    // follows it, so a text with a letter from a to f or a digit right after the umlaut would need
    // a split literal. The height numbers in the messages count from 0: with eight values present
    // the first one missing is number 8. The 50000 x 50000 grid supplies a single value and still
    // gets the scale's size error, so the size is checked before heights are read and before it is
    // compared with the header.
    const Row rows[] = {
        {"east at west", 600000, 200050, 600000, 200000, "DATA 3 3", "1 2 3 4 5 6 7 8 9",
         "CDhmMap.StopKoordNotOK: Kartenbreite ist kein Vielfaches von 25."},
        {"data size differs", 600000, 200050, 600050, 200000, "DATA 4 3",
         "1 2 3 4 5 6 7 8 9 10 11 12",
         "CDhmMap.LoadFile Header Konsistenzfehler. MapSizeX = 3<>4? MapSizeY = 3<>3?"},
        {"truncated data", 600000, 200050, 600050, 200000, "DATA 3 3", "1 2 3 4 5 6 7 8",
         "9 H\xF6henwerte erwartet. Fehler mit H\xF6henwert Nr: 8. Vorgefunden: "},
        {"word in the data", 600000, 200050, 600050, 200000, "DATA 3 3", "1 2 x 4 5 6 7 8 9",
         "Fehler mit H\xF6henwert Nr: 2. Vorgefunden:  x"},
        {"wrong data key", 600000, 200050, 600050, 200000, "DATEN 3 3", "1",
         "CDhmMap.ReadDhmMap Headerfeld: DATEN, erwartet: DATA"},
        {"two points per row", 600000, 200050, 600050, 200000, "DATA 2 3", "1",
         "CDhmMap.ReadDhmMap Header: DATA, 1. und 2. Zahl m\xFCssen < 3 sein."},
        {"huge announced grid", 600000, 200050, 600050, 200000, "DATA 50000 50000", "1",
         "C2dScale.Init: Zu viele Rasterpunkte: SizeX = 50000, SizeY = 50000."},
    };
    // "%2s" of the catalogue texts is a width of 2, so a short word is padded.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new map for each row keeps a failed load from influencing the next case.
        CDhmMap map;
        const std::string text =
            ErrorOf(map, DhmFile("bad.txt", row.w, row.n, row.o, row.s, row.dataLine, row.values));
        EXPECT_NE(text.find(row.fragment), std::string::npos) << text;
    }
    const std::string file = mLog.Write("badhead.txt", "KOORD_W 0 1 600000\n");
    CDhmMap map;
    // The file is loaded twice, first for the exception class and then for the full text; a failed
    // load must therefore leave the map able to report the same error again.
    EXPECT_THROW(map.LoadFile(file), CAkuErr);
    EXPECT_EQ(ErrorOf(map, file), "CDhmMap.LoadFile Header: KOORD_W, 1. und 2. Zahl m\xFCssen 0 sein.");
    EXPECT_EQ(ErrorOf(map, mLog.Write("empty.txt", "")),
              "Fehler in der Routine: CDhmMap.LoadDhmFile GetNextWord()");
    EXPECT_EQ(ErrorOf(map, mLog.Write("other.txt", "KOORD_N 0 0 1")),
              "CDhmMap.LoadFile Headerfeld: KOORD_N, erwartet: KOORD_W");
    EXPECT_THROW(map.LoadFile(mLog.File("missing.txt")), EInOutError);
}

TEST_F(DhmMapTest, ClearedMapRefusesToLoadWithACellOfZero)
{
    // The header carries no cell size, so a load relies on the cell the map already holds.
    // ClearMap sets it to 0, and the same file that loads into a new map is now refused, with the
    // 0 shown in the message.
    CDhmMap map;
    map.ClearMap();
    const std::string file = DhmFile("ok.txt", 600000, 200050, 600050, 200000, "DATA 3 3",
                                     "1 2 3 4 5 6 7 8 9");
    EXPECT_THROW(map.LoadFile(file), EInOutError);
    EXPECT_EQ(ErrorOf(map, file), "CDhmMap.StopKoordNotOK: Kartenbreite ist kein Vielfaches von 0.");
}

// h = 400 + 0.3 x - 0.2 y over relative coordinates.
double Plane(double x, double y)
{
    return 400.0 + 0.3 * x - 0.2 * y;
}

// A grid of the given extent in which every point holds the plane at its own position.
void FillFromPlane(CDhmMap& map)
{
    // With cell centres the first point lies half a cell from the south-west corner. For a cell of
    // 10, point (1, 0) is then at x = 15, y = 5 and holds 400 + 4.5 - 1 = 403.5.
    const double shift = map.CellCentre ? map.HalfCell : 0.0;
    for (int i = 0; i < map.Nx(); ++i)
        for (int j = 0; j < map.Ny(); ++j)
            (*map.Heights)[map.Scale->Index1d(i, j)] = Plane(i * map.Cell + shift, j * map.Cell + shift);
}

TEST_F(DhmMapTest, QueriesReproduceAPlaneInsideAndOnEveryEdge)
{
    for (bool centre : {true, false}) {
        SCOPED_TRACE(centre ? "cell centres" : "cell corners");
        CDhmMap map;
        // The arguments are west, north, east, south, the initial height and the cell. 100 m by 70
        // m at 10 m gives 11 by 8 points; unequal sides expose swapped axes.
        map.CreateMap(600000, 200070, 600100, 200000, 0, 10);
        if (!centre)
            map.SetToCornerCoordinates();
        FillFromPlane(map);
        const double shift = centre ? 5.0 : 0.0;
        std::vector<CV2> points;
        // These nine points take in the corners and edges of the grid; y = 35 falls midway between
        // two rows, while x = 50 lies on a grid line.
        for (double x : {0.0, 50.0, 100.0})
            for (double y : {0.0, 35.0, 70.0})
                points.push_back(CV2{x + shift, y + shift});
        // The fixed seed makes a failing point come back on the next run.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> ux(0, 100), uy(0, 70);
        for (int k = 0; k < 200; ++k)
            points.push_back(CV2{ux(random) + shift, uy(random) + shift});
        for (const CV2& p : points) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            // The plane is evaluated at the rounded float position as well, so rounding the
            // coordinates does not count as a height error.
            const float x = static_cast<float>(p.x);
            const float y = static_cast<float>(p.y);
            // Single precision near 430 m: an ulp is 3e-5 m; a few roundings of heights,
            // fractions and the sum stay well below 1e-3 m.
            EXPECT_NEAR(map.ExactH(x, y), Plane(x, y), 1e-3);
            EXPECT_NEAR(map.ExactH_or0(x, y), Plane(x, y), 1e-3);
            double h = 0;
            ASSERT_TRUE(map.ExactHd(map.AbsXYkoord(p), h));
            // Double precision: differences of absolute coordinates near 6e5 lose ~1e-10 m.
            EXPECT_NEAR(h, Plane(p.x, p.y), 1e-8);
        }
    }
}

TEST_F(DhmMapTest, ExactHTestsTheSidesInOrder)
{
    CDhmMap map;
    // The ground is 1 m high everywhere, so a returned 0 can only mean outside and not a height
    // that was read.
    map.CreateMap(0, 50, 50, 0, 1, 25);
    map.SetToCornerCoordinates();
    struct Row {
        const char* name;
        float x, y;
        const char* text;
    };
    // Every ordered comparison with NaN is false. To report it as too far left, the first check
    // has to ask whether x is inside and negate that; a plain x < 0 would let NaN through.
    const float nan = std::nanf("");
    const Row rows[] = {
        {"west", -1, 5, "CDhmMap.ExactH: Punkt ist im XY Kartenausschnitt zu weit links: x = -1.000, y = 5.000."},
        {"west and south", -1, -1, "zu weit links"},
        {"not a number", nan, 5, "zu weit links"},
        {"east", 51, 5, "zu weit rechts"},
        {"east and south", 51, -1, "zu weit rechts"},
        {"south", 5, -0.5f, "zu weit unten"},
        {"north", 5, 50.5f, "zu weit oben"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            map.ExactH(row.x, row.y);
            ADD_FAILURE() << "no error";
        } catch (const CAkuErr& e) {
            EXPECT_NE(std::string(e.what()).find(row.text), std::string::npos) << e.what();
        }
        EXPECT_EQ(map.ExactH_or0(row.x, row.y), 0.0f);
        // Starting from -1 shows that ExactHd writes 0 to its output even when it returns false.
        double h = -1;
        EXPECT_FALSE(map.ExactHd(map.AbsXYkoord(CV2{row.x, row.y}), h));
        EXPECT_EQ(h, 0.0);
    }
}

TEST_F(DhmMapTest, GridsWithoutCellsHaveNoInside)
{
    CDhmMap fresh;
    CDhmMap tiny;
    tiny.CreateMap(0, 10, 10, 0, 5, 25); // one point
    CDhmMap cleared;
    cleared.CreateMap(0, 50, 50, 0, 5, 25);
    cleared.ClearMap();
    // An interpolation needs a cell between points. A single point has none, so even its own
    // position, at HalfCell from the corner, is outside.
    for (CDhmMap* map : {&fresh, &tiny, &cleared}) {
        EXPECT_THROW(map->ExactH(map->HalfCell, map->HalfCell), CAkuErr);
        EXPECT_EQ(map->ExactH_or0(0, 0), 0.0f);
        double h = -1;
        EXPECT_FALSE(map->ExactHd(CV2{map->Wh, map->Sh}, h));
        EXPECT_THROW(map->ExactHhor(0, 0, 0), CAkuErr);
    }
}

TEST_F(DhmMapTest, ExactHdStopsAtTheLastGridLine)
{
    // 105 m at 10 m cells: 11 points per row, the last grid line 5 m west of O.
    CDhmMap map;
    map.CreateMap(1000, 1100, 1105, 1000, 3, 10);
    map.SetToCornerCoordinates();
    EXPECT_EQ(map.Nx(), 11);
    double h = 0;
    EXPECT_TRUE(map.ExactHd(CV2{1100, 1050}, h));
    // 1102 is still within the map's extent, which ends at 1105, but there is no grid point
    // further east to interpolate with. The last grid line itself, 1100, counts as inside.
    EXPECT_FALSE(map.ExactHd(CV2{1102, 1050}, h));
}

TEST_F(DhmMapTest, DiagonalOfTheLargerSum)
{
    CDhmMap map;
    map.CreateMap(0, 20, 20, 0, 0, 10);
    map.SetToCornerCoordinates();
    (*map.Heights)[map.Scale->Index1d(1, 1)] = 10; // h11 of the south-west cell
    // The diagonal through the raised corner sums to 0 + 10, the other to 0 + 0. Splitting along
    // the larger sum puts the cell's middle halfway between 0 and 10, hence 5; the other split
    // would give 0.
    EXPECT_NEAR(map.ExactH(5, 5), 5.0f, 1e-6);
    double h = 0;
    ASSERT_TRUE(map.ExactHd(CV2{5, 5}, h));
    EXPECT_NEAR(h, 5.0, 1e-12);
}

TEST_F(DhmMapTest, HeightsOnGridLines)
{
    CDhmMap map;
    map.CreateMap(0, 40, 40, 0, 0, 10);
    map.SetToCornerCoordinates();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            (*map.Heights)[map.Scale->Index1d(i, j)] = 100 * i + j;
    // fy = 0.995 reads row 2; x halfway between columns 1 and 2.
    EXPECT_NEAR(map.ExactHhor(15, 19.95, 0), 152.0, 1e-9);
    // Each height spells out its column and row. x = 19.95 is close enough to column 2 to be taken
    // as on it, and y = 15 is midway between 201 and 202.
    EXPECT_NEAR(map.ExactHvert(19.95, 15, 0), 201.5, 1e-9);
    try {
        // y = 15 lies midway between two rows, so there is no grid line to read along and the call
        // fails instead of interpolating across rows.
        map.ExactHhor(15, 15, 0);
        ADD_FAILURE() << "no error";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(std::string(e.what()), "CDhmMap.ExactHhor: rX oder iX Fehler.");
    }
    try {
        // x = 5 is within the 0 to 40 m grid, yet this query reports it as too far left: its
        // permitted range is narrower than that of ExactH.
        map.ExactHhor(5, 20, 0);
        ADD_FAILURE() << "no error";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(std::string(e.what()), "CDhmMap.ExactHhor: Quelle->Empf\xE4nger Relief: "
                                         "Punkt ist im XY Kartenausschnitt zu weit links: x = 5.000, y = 20.000.");
    }
    EXPECT_THROW(map.ExactHvert(15, 35, 0), CAkuErr);
}

TEST_F(DhmMapTest, SingleValueOfBlocks)
{
    CDhmMap map;
    map.CreateMap(0, 50, 50, 0, -4, 25); // 3 x 3 points
    (*map.Heights)[2] = -3;              // east column, northern row
    (*map.Heights)[5] = -5;
    // Column block 1 of step 2 holds the last column alone, 2 rows.
    EXPECT_EQ(map.SingleValue(1, 0, 2, 1, 1, false), 0.0);
    // The block holds -3 and -5. With false the result is the largest height but not below 0,
    // hence 0 above; with true it is the mean, (-3 - 5) / 2 = -4.
    EXPECT_EQ(map.SingleValue(1, 0, 2, 1, 1, true), -4.0);
    (*map.Heights)[0] = 7;
    EXPECT_EQ(map.SingleValue(0, 0, 2, 1, 1, false), 7.0);
    // A block without rows yields 0 and does not divide by a count of zero.
    EXPECT_EQ(map.SingleValue(0, 1, 2, 0, 1, true), 0.0); // a block of no rows
    // Column block 3 of step 2 would begin at column 6, beyond the last column 2.
    EXPECT_THROW(map.SingleValue(3, 0, 2, 1, 1, false), ERangeError);
}

TEST_F(DhmMapTest, SafetyMarginAndSubSteps)
{
    struct Row {
        const char* name;
        double cell;
        bool centre;
        int32_t margin;
    };
    // The expected margins fit three cells plus 4, with half a cell more for cell centres, rounded
    // to a whole number: 3 * 25 + 4 + 12.5 = 91.5 gives 92, and 3 * 20 + 4 = 64.
    const Row rows[] = {
        {"25 m cell centres", 25, true, 92},
        {"25 m corners", 25, false, 79},
        {"20 m corners", 20, false, 64},
        {"20 m cell centres", 20, true, 74},
    };
    // "%2s" of the catalogue texts is a width of 2, so a short word is padded.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDhmMap map;
        map.CreateMap(0, 100, 100, 0, 0, row.cell);
        if (!row.centre)
            map.SetToCornerCoordinates();
        EXPECT_EQ(map.SafetyMargin(), row.margin);
    }
    CDhmMap map;
    EXPECT_EQ(map.SubSteps, 4);
    // The result fits the whole steps of the ground grid in a 25 m cell, less one: 25 / 2 = 12.5,
    // so 12 steps and 11 points between the ends.
    map.SetTerrainTypeGrid(2);
    EXPECT_EQ(map.SubSteps, 11);
    EXPECT_THROW(map.SetTerrainTypeGrid(0), ERangeError);
    // The refused 0 must not replace the earlier setting.
    EXPECT_EQ(map.TerrainTypeGrid, 2.0);
}

TEST_F(DhmMapTest, CreateMapRefusesCellsAndExtents)
{
    struct Row {
        const char* name;
        double o, n, cell;
        const char* text;
    };
    // A cell of 0 or less is reported with the width text although the width of 50 is fine. The
    // last row has a valid cell and width, so it gets as far as the height check.
    const Row rows[] = {
        {"cell 0", 50, 50, 0, "CDhmMap.StopKoordNotOK: Kartenbreite ist kein Vielfaches von 0."},
        {"negative cell", 50, 50, -25, "CDhmMap.StopKoordNotOK: Kartenbreite ist kein Vielfaches von -25."},
        {"no height", 50, 0, 25, "CDhmMap.StopKoordNotOK: Kartenh\xF6he ist kein Vielfaches von 25.00."},
    };
    // "%2s" of the catalogue texts is a width of 2, so a short word is padded.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDhmMap map;
        try {
            map.CreateMap(0, row.n, row.o, 0, 0, row.cell);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), row.text);
        }
    }
}

TEST_F(DhmMapTest, CopySharesHeightsAndScale)
{
    CDhmMap source;
    source.LoadFile(DataFile("dhm3x3.txt"));
    CDhmMap copy;
    copy.SwitchLoggerOff();
    CDhmMap empty;
    copy.CopyMapFrom(empty); // no file name: nothing
    EXPECT_EQ(copy.Nx(), 0);
    copy.CopyMapFrom(source);
    // Equal pointers mean that both maps use the same height array, so a height changed through
    // one is seen by the other.
    EXPECT_EQ(copy.Heights.get(), source.Heights.get());
    EXPECT_EQ(copy.Scale.get(), source.Scale.get());
    EXPECT_EQ(copy.FileName, source.FileName);
    EXPECT_DOUBLE_EQ(copy.InvCell, 0.04);
    // The logger switch belongs to the target and survives the copy.
    EXPECT_TRUE(copy.LoggerOff);
    EXPECT_EQ(copy.ExactH(30, 30), source.ExactH(30, 30));
    // A new load of the source leaves the copy its heights.
    source.LoadFile(DhmFile("nine.txt", 600000, 200050, 600050, 200000, "DATA 3 3",
                            "1 2 3 4 5 6 7 8 9"));
    // Loading gives the source a new array and does not overwrite the shared one; otherwise the
    // copy would now read 0.1 here.
    EXPECT_NEAR((*copy.Heights)[0], 450.0, 1e-12);
}

TEST_F(DhmMapTest, CoordinateTexts)
{
    CDhmMap map;
    map.CreateMap(600000, 200100, 600100, 200000, 0, 25);
    // 600001.25 is exact in binary, so this pins a tie being rounded up, to 600001.3.
    EXPECT_EQ(map.KoordStrShort(CV3{1.25, 2.5, 9}), "600001.3\t200002.5");
    EXPECT_EQ(map.KoordStr(CV2{1.5, 2}), "600002\t200002\t1.500000000000000\t2.000000000000000");
    // The third component of a CV3 does not appear in the text.
    EXPECT_EQ(map.KoordStr(CV3{1.5, 2, 7}), map.KoordStr(CV2{1.5, 2}));
    EXPECT_EQ(map.KoordAbsStr(CV2{1.25, 2.5}, 2), "600001.25\t200002.50");
    const CV2 rel = map.RelXYkoord(CV2{600010, 200020});
    EXPECT_DOUBLE_EQ(rel.x, 10);
    EXPECT_DOUBLE_EQ(rel.y, 20);
    // Cell centres: the grid points' extent runs half a cell north-east of the corners.
    EXPECT_TRUE(map.IsInsideMapAbs(600012.5f, 200012.5f, 0));
    EXPECT_FALSE(map.IsInsideMapAbs(600012.0f, 200050, 0));
    // The margin moves the western limit from 600012.5 to 600022.5, so 600020 is too close to the
    // edge.
    EXPECT_FALSE(map.IsInsideMapAbs(600020, 200050, 10));
    // The relative check runs from the corners, 0 to 100, without the half-cell shift; a margin of
    // 10 leaves 10 to 90, limits included.
    EXPECT_TRUE(map.IsInsideMapRel(10, 90, 10));
    EXPECT_FALSE(map.IsInsideMapRel(10, 91, 10));
}

TEST(DhmMapParameters, ReadsFlowResistivityAndGroundGrid)
{
    test_support::TempFolder temp("dhm-params");
    const std::string name = temp.Write("param.txt", "FlowResSigma 300\nTerrainTypeGrid 2.5\n");
    bool any = false;
    CFileValues params(name, any);
    CDhmMap map(&params);
    EXPECT_EQ(map.FlowResSigma, 300.0);
    // At 2.5 m a 25 m cell has 10 steps, which leaves 9 points in between.
    EXPECT_EQ(map.SubSteps, 9);
    const std::string lacking = temp.Write("lacking.txt", "FlowResSigma 300\n");
    CFileValues without(lacking, any);
    // This test does not use the fixture, so it has to choose the language itself before comparing
    // the text.
    gLang = 0;
    try {
        // The constructor itself throws when a parameter is absent, so no map with a default
        // ground grid comes into being.
        CDhmMap refused(&without);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Der Parameter TerrainTypeGrid fehlt in der Parameterdatei.");
    }
}

} // namespace
