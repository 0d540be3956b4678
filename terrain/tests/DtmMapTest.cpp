// Tests of the DTM grids: ESRI grids read into points at the cell centres (with the repeated
// border), header and data errors, NODATA cells, and the three ESRI writers byte for byte.
#include "terrain/DtmMap.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "foundation/Globals.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/tests/support/StdinSwap.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

// An ESRI grid of the given header words and values (LF line ends).
std::string EsriText(const std::string& header, const std::string& values)
{
    // With both strings empty the result is two line feeds, so the "empty file" row below loads a
    // file that has line ends but no word in it.
    return header + "\n" + values + "\n";
}

const char* kHeader3x3 =
    "ncols 3\nnrows 3\nxllcorner 600000\nyllcorner 200000\ncellsize 10\nNODATA_value -9999";

class DtmMapTest : public ::testing::Test {
protected:
    void SetUp() override { gLang = 0; }

    // Returns the text of whatever standard exception LoadFile throws. A load that succeeds gives
    // "no error", so the table row then fails by a plain text comparison. The file is written as
    // bad.asc on each call, the path that the expected messages contain.
    std::string ErrorOf(const std::string& header, const std::string& values)
    {
        CDtmMap map;
        try {
            map.LoadFile(mLog.Write("bad.asc", EsriText(header, values)));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }

    test_support::ScratchLog mLog{"dtm"};
};

// Three cells per side become four points: the eastern column and the northern row are stored
// twice, while Width stays at the 30 m of the cells. Heights run row by row from the north, so the
// first two rows are equal.
TEST_F(DtmMapTest, CellValuesBecomePointsAtTheCellCentres)
{
    CDtmMap map;
    map.LoadFile(mLog.Write("grid.asc", EsriText(kHeader3x3, "1 2 3\n4 5 6\n7 8 9")));
    EXPECT_EQ(map.Columns, 4);
    EXPECT_EQ(map.Rows, 4);
    EXPECT_EQ(map.Nx(), 4);
    EXPECT_DOUBLE_EQ(map.Width, 30);
    EXPECT_DOUBLE_EQ(map.O, 600030);
    EXPECT_DOUBLE_EQ(map.N, 200030);
    EXPECT_TRUE(map.CellCentre);
    // The centre of the south-western cell holds the first value of the last line.
    EXPECT_NEAR(map.ExactH(5, 5), 7.0f, 1e-6);
    // Repeated eastern column and northern row.
    EXPECT_EQ(*map.Heights, (AReal{1, 2, 3, 3, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9}));
    EXPECT_EQ(map.MinHeight, 1);
    EXPECT_EQ(map.MaxHeight, 9);
    EXPECT_NE(mLog.LogText().find("Datei eingelesen: "), std::string::npos);
    EXPECT_TRUE(CheckDtm(map.FileName));
    EXPECT_FALSE(CheckDtm(DataFile("dhm3x3.txt")));
}

TEST_F(DtmMapTest, DhmFileThroughTheDtmClass)
{
    CDtmMap map;
    map.LoadFile(DataFile("dhm3x3.txt"));
    EXPECT_EQ(map.Columns, 3);
    EXPECT_EQ(map.Rows, 3);
    EXPECT_NEAR((*map.Heights)[0], 450.0, 1e-12);
}

TEST_F(DtmMapTest, LineEndsDoNotMatter)
{
    const std::string crlf = ReadBytes(DataFile("esri3x3.asc"));
    std::string lf;
    std::string cr;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r')
            continue;
        lf += crlf[i];
        cr += crlf[i] == '\n' ? '\r' : crlf[i];
    }
    CDtmMap reference;
    reference.LoadFile(DataFile("esri3x3.asc"));
    for (const std::string& text : {lf, cr}) {
        CDtmMap map;
        map.LoadFile(mLog.Write("ends.asc", text));
        EXPECT_EQ(*map.Heights, *reference.Heights);
        EXPECT_EQ(map.W, reference.W);
    }
}

TEST_F(DtmMapTest, HeaderAndDataErrors)
{
    const std::string file = mLog.File("bad.asc");
    struct Row {
        const char* name;
        std::string header;
        const char* values;
        std::string text;
    };
    // Reading stops at the first wrong word, so such rows leave the rest of the header out. In the
    // truncated row 3 x 3 cells need 16 points; the missing ninth value would fill index 14,
    // counted from 0, in 1 2 3 3, 1 2 3 3, 4 5 6 6, 7 8. In the last row 50000 cells give 50001
    // points per side.
    const Row rows[] = {
        {"keys out of order", "nrows 3\nncols 3", "", file + ": nrows<>ncols"},
        {"key in upper case", "NCOLS 3", "", file + ": NCOLS<>ncols"},
        {"empty file", "", "", "CDtmMap.LoadFile Datei Lesefehler mit: " + file},
        {"ncols not an integer", "ncols x", "", "Integer erwartet im Feld ncols in Datei: " + file + "."},
        {"xllcorner not a number", "ncols 3\nnrows 3\nxllcorner abc", "",
         "Double erwartet im Feld xllcorner in Datei: " + file + "."},
        {"ncols 2", "ncols 2\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999",
         "1 2 3 4 5 6", "CDtmMap.ReadMap ncol oder nrows < 3."},
        {"wrong last key", "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA -9999",
         "", "CDtmMap.ReadDhmMap Headerfeld: NODATA, erwartet: NODATA_value."},
        {"truncated data", kHeader3x3, "1 2 3 4 5 6 7 8",
         "CDtmMap.ReadDhmMap Dateiende der Landkarte? 16 H\xF6henwerte erwartet. Fehler mit "
         "H\xF6henwert Nr: 14. Vorgefunden:   "}, // "%2s": width 2
        {"cell size 0", "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 0\nNODATA_value -9999",
         "1 2 3 4 5 6 7 8 9", "CDhmMap.StopKoordNotOK: Kartenbreite ist kein Vielfaches von 0."},
        {"50000 x 50000 cells",
         "ncols 50000\nnrows 50000\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999", "1",
         "C2dScale.Init: Zu viele Rasterpunkte: SizeX = 50001, SizeY = 50001."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ErrorOf(row.header, row.values), row.text);
    }
    // ErrorOf compares texts alone; these loads pin the exception types that a caller can catch.
    // None of the three files holds a height, and the too large grid still ends in ERangeError, so
    // its size is checked before the data are read.
    CDtmMap map;
    EXPECT_THROW(map.LoadFile(mLog.Write("k.asc", EsriText("NCOLS 3", ""))), CAkuErr);
    EXPECT_THROW(map.LoadFile(mLog.Write("c.asc", EsriText(
                     "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize -1\nNODATA_value 0", ""))),
                 EInOutError);
    EXPECT_THROW(map.LoadFile(mLog.Write("h.asc", EsriText(
                     "ncols 50000\nnrows 50000\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value 0", ""))),
                 ERangeError);
}

TEST_F(DtmMapTest, NoDataCellsBecomeTheSmallestHeight)
{
    CDtmMap map;
    map.LoadFile(mLog.Write("nodata.asc", EsriText(kHeader3x3, "1 -9999 3\n4 5 6\n7 8 2")));
    // The smallest height leaves out the NODATA cell; otherwise it would be -9999 and the cell
    // would be replaced by its own value.
    EXPECT_EQ(map.MinHeight, 1);
    map.ConvertNoDataValues();
    // The cell and its copy in the repeated northern row.
    EXPECT_EQ((*map.Heights)[1], 1);
    EXPECT_EQ((*map.Heights)[5], 1);
    // One warning counts for the whole conversion, though two points were replaced: index 1 in the
    // repeated northern row and index 5 = 1 + 4 in the row below.
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(mLog.LogText().find("WARN: Die Karte enthielt 2 undefinierte Werte, die ersetzt "
                                  "wurden durch den in der ganzen Karte vorkommenden "
                                  "Minimalwert = 1.0."),
              std::string::npos);
}

TEST_F(DtmMapTest, AllNoDataGridIsFilledWithAMillion)
{
    CDtmMap map;
    // A value set before the load does not survive it: the header's -9999 replaces the 0. The
    // cells of -1 are ordinary heights in this first file.
    map.SetNoDataValue(0);
    map.LoadFile(mLog.Write("void.asc", EsriText(kHeader3x3, "-1 -1 -1\n-1 -1 -1\n-1 -1 -1")));
    EXPECT_EQ(map.NoDataValue, -9999); // the file's value
    // Here the header names -1, so no cell holds a height. MinHeight is then 1000000, and the
    // conversion puts it in all 4 x 4 = 16 points.
    CDtmMap empty;
    empty.LoadFile(mLog.Write("void2.asc", EsriText(
        "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -1",
        "-1 -1 -1\n-1 -1 -1\n-1 -1 -1")));
    EXPECT_EQ(empty.MinHeight, 1000000.0);
    empty.ConvertNoDataValues();
    for (double h : *empty.Heights)
        EXPECT_EQ(h, 1000000.0);
    EXPECT_NE(mLog.LogText().find("enthielt 16 undefinierte Werte"), std::string::npos);
    // Logger off: replaced without a line or a count.
    CDtmMap quiet;
    quiet.SwitchLoggerOff();
    quiet.LoadFile(empty.FileName);
    quiet.ConvertNoDataValues();
    EXPECT_EQ(gWarnCountFiles, 1);
}

TEST_F(DtmMapTest, WritesTheEsriLayoutByteForByte)
{
    CDtmMap map;
    map.LoadFile(DataFile("esri3x3.asc"));
    const std::string out = mLog.File("written.asc");
    map.WriteDtmFile(out, 2, 1, false);
    EXPECT_EQ(ReadBytes(out), ReadBytes(DataFile("esri3x3_written.asc")));
    EXPECT_THROW(map.WriteDtmFile(out, 2, 0, false), ERangeError);
}

TEST_F(DtmMapTest, WriteWithAStepTakesBlockMaximaOrMeans)
{
    CDtmMap map;
    // 40 m in cells of 10 m give 5 points per side. The value 10 i + j shows column and row in its
    // two digits, so a block's result tells which points went into it.
    map.CreateMap(0, 40, 40, 0, 0, 10); // 5 x 5 points, only the scale is set
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            (*map.Heights)[map.Scale->Index1d(i, j)] = 10 * i + j;
    struct Row {
        const char* name;
        bool mean;
        const char* firstLine;
    };
    // Row block 0 holds the northern rows j = 4, 3; the last column block column i = 4.
    const Row rows[] = {
        {"maximum", false, "14 34 44 "},
        {"mean", true, "9 29 44 "},
    };
    // Step 2 makes blocks of columns 0-1, 2-3 and 4, the last one half as wide. The northern means
    // are (3 + 4 + 13 + 14) / 4 = 8.5, then 28.5 and (43 + 44) / 2 = 43.5, printed without
    // decimals as 9, 29 and 44. A partial block must be divided by its own number of points.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string out = mLog.File("step.asc");
        map.WriteDtmFile(out, 0, 2, row.mean);
        const std::string text = ReadBytes(out);
        EXPECT_NE(text.find("ncols         \t3\r\nnrows         \t3\r\n"), std::string::npos);
        EXPECT_NE(text.find("cellsize      \t20.00\r\n"), std::string::npos);
        EXPECT_NE(text.find("\r\n" + std::string(row.firstLine) + "\r\n"), std::string::npos) << text;
    }
}

TEST_F(DtmMapTest, FineGridOnlyForDividingCells)
{
    CDtmMap map;
    map.CreateMap(0, 50, 50, 0, 7, 25); // 3 x 3 points of 25 m
    // The old content shows that the cell size is checked before the output is opened: 2500 cm is
    // no multiple of 300 cm, and the text stays.
    const std::string out = mLog.Write("fine.asc", "kept");
    try {
        map.WriteDtmFileFine(out, 1, 300, 100, 100);
        ADD_FAILURE() << "no error";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Das bestehende Raster (2500 cm) und das neue Raster (300 cm) passen nicht zusammen.");
    }
    EXPECT_EQ(ReadBytes(out), "kept");
    EXPECT_THROW(map.WriteDtmFileFine(out, 1, 0, 100, 100), CAkuErr);
    // 500 cm divides 2500 cm, so 50 m give 50 / 5 + 1 = 11 points per side. The last two arguments
    // are upper limits, as the later call with 4 and 2 shows.
    map.WriteDtmFileFine(out, 1, 500, 100, 100);
    const std::string text = ReadBytes(out);
    EXPECT_NE(text.find("ncols         11\r\nnrows         11\r\n"), std::string::npos);
    EXPECT_NE(text.find("cellsize      5.00\r\n"), std::string::npos);
    // Eleven values per row; points beyond the grid's centres give 0 and take the smallest.
    const std::string row(11 * 4, ' ');
    std::string expected;
    for (int i = 0; i < 11; ++i)
        expected += "7.0 ";
    EXPECT_NE(text.find("\r\n" + expected + "\r\n"), std::string::npos);
    map.WriteDtmFileFine(out, 1, 500, 4, 2);
    EXPECT_NE(ReadBytes(out).find("ncols         4\r\nnrows         2\r\n"), std::string::npos);
}

TEST_F(DtmMapTest, ReducedGridWithoutWaiting)
{
    test_support::ConsoleLines console;
    SetMemoPtr(&console);
    test_support::StdinFromDevNull noTerminal;
    CDtmMap map;
    map.LoadFile(mLog.Write("grid.asc", EsriText(kHeader3x3, "1 2 3\n4 5 6\n7 8 9")));
    const std::string out = mLog.File("reduced.asc");
    map.WriteDtmFile2(out, 3);
    // Unhooks the local console before the checks, as a failing ASSERT leaves the test at once and
    // the global pointer would outlive the object.
    SetMemoPtr(nullptr);
    EXPECT_EQ(ReadBytes(out), "ncols         1\r\nnrows         1\r\n"
                              "xllcorner     600000.0\r\nyllcorner     200000.0\r\n"
                              "cellsize      30.00\r\nNODATA_value  -9999\r\n"
                              "\t\t3.00\t\r\n\r\n\r\n");
    ASSERT_GE(console.lines.size(), 4u);
    EXPECT_EQ(console.lines[1], "Der Reduktionsfaktor f\xFCr die Kartenerstellung ist = 3");
    EXPECT_EQ(console.lines[2], "Gut: Der Reduktionsfaktor ist ungeradzahlig -> genaue Karte.");
    EXPECT_THROW(map.WriteDtmFile2(out, 0), ERangeError);
}

TEST_F(DtmMapTest, CopyTakesColumnsAndRows)
{
    CDtmMap source;
    source.LoadFile(DataFile("esri3x3.asc"));
    CDtmMap copy;
    copy.CopyMapFrom(source);
    EXPECT_EQ(copy.Columns, 4);
    EXPECT_EQ(copy.Rows, 4);
    // Both maps hold the same height array after the copy, so a height changed through one is seen
    // through the other.
    EXPECT_EQ(copy.Heights.get(), source.Heights.get());
    CDhmMap dhm;
    dhm.LoadFile(DataFile("dhm3x3.txt"));
    copy.CopyMapFrom(dhm);
    EXPECT_EQ(copy.Columns, 3);
}

} // namespace
