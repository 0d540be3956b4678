// The operating-data editor's table without widgets: the two templates byte for byte, loading
// in every line-end form, saving (zeros, comment rows, rows after the data, the end row lost,
// a failed write), the clipboard texts, clearing and deleting rows, growing past 1000 rows,
// and a saved file read back by the rating program's operating-data readers.
#include "gui/main/EditopdlgTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "formats/OperationData.h"
#include "formats/ProjectText.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

std::string Crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A row of the file: the first cell and the further cells, joined by tabs.
std::string Row(const std::string& first, const std::string& rest, int further)
{
    std::string line = first;
    for (int i = 0; i < further; ++i)
        line += "\t" + rest;
    return line;
}

// The comment head both templates share, as written with `further` columns after the first.
std::vector<std::string> Head(const std::string& title, int further)
{
    const std::string slashes(69, '/');
    return {Row(slashes, "", further), Row("//", "", further), Row(title, "", further),
            Row("// -----------------------------------", "", further), Row("//", "", further),
            Row(slashes, "", further)};
}

const std::string kRule = "//---------------------------------";

TEST(EditOpTable, NewAnnexSevenFileHasFifteenLines)
{
    TempFolder temp("editop");
    CEditOpTable table;
    table.InitFields(false, {"Q1", "Q2"});
    EXPECT_EQ(table.ColCount(), 7);
    EXPECT_EQ(table.RowCount(), 1000);
    EXPECT_EQ(table.Cell(0, 14), "END");
    ASSERT_TRUE(table.SaveToFile(temp.File("a7.txt")));

    std::vector<std::string> lines = Head("// Betriebsdaten-Textformat f\xFCr LSV A7", 6);
    lines.push_back(Row(kRule, "---", 6));
    lines.push_back("Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf");
    lines.push_back(Row(kRule, "---", 6));
    lines.push_back(Row("WerkHalbtage", "0", 6));
    lines.push_back(Row("SonnHalbtage", "0", 6));
    lines.push_back(Row(kRule, "---", 6));
    lines.push_back(Row("Q1", "0", 6));
    lines.push_back(Row("Q2", "0", 6));
    lines.push_back("END");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(ReadBytes(temp.File("a7.txt")), Crlf(lines));
}

TEST(EditOpTable, NewAnnexNineFile)
{
    TempFolder temp("editop");
    CEditOpTable table;
    table.InitFields(true, {"Stand 300m", "Pistole"});
    EXPECT_EQ(table.ColCount(), 3);
    ASSERT_TRUE(table.SaveToFile(temp.File("a9.txt")));
    std::vector<std::string> lines = Head("// Betriebsdaten-Textformat f\xFCr LSV A9", 2);
    lines.push_back(Row(kRule, "---", 2));
    lines.push_back("Quelle\tTag\tAbend");
    lines.push_back(Row(kRule, "---", 2));
    lines.push_back("Stand 300m\t0\t0");
    lines.push_back("Pistole\t0\t0");
    lines.push_back("END");
    EXPECT_EQ(ReadBytes(temp.File("a9.txt")), Crlf(lines));
}

TEST(EditOpTable, ClearedCellIsZeroInDataRowsAndEmptyInComments)
{
    CEditOpTable table;
    table.InitFields(false, {"Q1"});
    table.SetCell(3, 12, "");
    table.SetCell(2, 12, "  ");
    table.SetCell(1, 12, "250");
    table.SetCell(3, 6, "");
    const std::vector<std::string> lines = table.SaveLines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[12], "Q1\t250\t0\t0\t0\t0\t0");
    EXPECT_EQ(lines[6], kRule + "\t---\t---\t\t---\t---\t---");
}

TEST(EditOpTable, LoadsEveryLineEndAndStopsAfterEnd)
{
    TempFolder temp("editop");
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"CR LF", "Quelle\tTag\tAbend\r\nA\t 5 \t6\r\n\r\nB\t7\r\nend\r\nnach\t1\t2\r\n"},
        {"LF", "Quelle\tTag\tAbend\nA\t 5 \t6\n\nB\t7\nend\nnach\t1\t2\n"},
        {"CR", "Quelle\tTag\tAbend\rA\t 5 \t6\r\rB\t7\rend\rnach\t1\t2\r"},
        {"byte-order mark", "\xEF\xBB\xBFQuelle\tTag\tAbend\nA\t 5 \t6\n\nB\t7\nend\nnach\t1\t2"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        temp.Write("a9.txt", f.bytes);
        CEditOpTable table;
        table.LoadFromFile(temp.File("a9.txt"), true, {"unused"});
        EXPECT_EQ(table.ColCount(), 3);
        EXPECT_EQ(table.Cell(0, 0), "Quelle");
        EXPECT_EQ(table.Cell(1, 1), "5") << "trimmed";
        EXPECT_EQ(table.Cell(0, 2), "");
        EXPECT_EQ(table.Cell(2, 3), "") << "missing field empty";
        EXPECT_EQ(table.Cell(0, 4), "end");
        EXPECT_EQ(table.Cell(0, 5), "") << "nothing after the end row";
    }
}

TEST(EditOpTable, AnnexNineFileWithExtraFieldsKeepsThree)
{
    TempFolder temp("editop");
    temp.Write("a9.txt", "Quelle\tTag\tAbend\tNacht\tX\r\nA\t1\t2\t3\t4\r\nEND\r\n");
    CEditOpTable table;
    table.LoadFromFile(temp.File("a9.txt"), true, {});
    EXPECT_EQ(table.Cell(2, 1), "2");
    EXPECT_EQ(table.Cell(3, 1), "") << "no fourth column";
    EXPECT_EQ(table.SaveLines(), (std::vector<std::string>{"Quelle\tTag\tAbend", "A\t1\t2", "END"}));
}

TEST(EditOpTable, MissingFileGivesTheTemplate)
{
    TempFolder temp("editop");
    CEditOpTable table;
    table.SetCell(5, 500, "alt");
    table.LoadFromFile(temp.File("fehlt.txt"), false, {"Q1", "Q2"});
    EXPECT_EQ(table.Cell(0, 12), "Q1");
    EXPECT_EQ(table.Cell(0, 14), "END");
    EXPECT_EQ(table.Cell(5, 500), "");
}

TEST(EditOpTable, LongFilesGrowTheTable)
{
    TempFolder temp("editop");
    std::string bytes = "Quelle\tTag\tAbend\r\n";
    for (int i = 0; i < 1200; ++i)
        bytes.append("S").append(std::to_string(i)).append("\t").append(std::to_string(i)).append("\t1\r\n");
    bytes += "END\r\n";
    temp.Write("lang.txt", bytes);
    CEditOpTable table;
    table.LoadFromFile(temp.File("lang.txt"), true, {});
    EXPECT_EQ(table.RowCount(), 1202);
    EXPECT_EQ(table.Cell(0, 1200), "S1199");
    ASSERT_TRUE(table.SaveToFile(temp.File("kopie.txt")));
    EXPECT_EQ(ReadBytes(temp.File("kopie.txt")), bytes);
    table.ClearAll();
    EXPECT_EQ(table.RowCount(), 1000);
    EXPECT_EQ(table.ColCount(), 7);
}

TEST(EditOpTable, RowsAfterTheDataAreNotWrittenWhenEndIsLost)
{
    CEditOpTable table;
    table.InitFields(true, {"A", "B"});
    // The end row overwritten by a source, a blank row, one more source.
    table.SetCell(0, 11, "C");
    table.SetCell(0, 13, "D");
    table.SetCell(2, 13, "4");
    const std::vector<std::string> lines = table.SaveLines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[11], "C\t0\t0");
    EXPECT_EQ(lines[12], "") << "a blank row inside the data";
    EXPECT_EQ(lines[13], "D\t0\t4");
    EXPECT_EQ(lines[14], "END");
    // The readers skip the empty line and see no phantom source named "0".
    TempFolder temp("editop");
    ASSERT_TRUE(table.SaveToFile(temp.File("a9.txt")));
    COperationDataA9 data;
    data.LoadFile(temp.File("a9.txt"));
    ASSERT_EQ(data.Rows.size(), 4u);
    EXPECT_EQ(data.Rows[3].Name, "D");
    EXPECT_EQ(data.Rows[3].Evening, 4);
}

TEST(EditOpTable, CopyTextOfASelection)
{
    CEditOpTable table;
    table.InitFields(false, {"Q1", "Q2"});
    table.SetCell(2, 13, "17");
    EXPECT_EQ(table.CopyText({1, 12, 3, 13}), "0\t0\t0\r\n0\t17\t0\r\n");
    EXPECT_EQ(table.CopyText({0, 7, 0, 7}), "Quelle\r\n");
}

TEST(EditOpTable, PasteCutsLinesAtEveryLineEnd)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", "1\t2\t3\r\n4\t5\r\n6\t7\t8\r\n"},
        {"LF", "1\t2\t3\n4\t5\n6\t7\t8\n"},
        {"CR", "1\t2\t3\r4\t5\r6\t7\t8\r"},
        {"no final line end", "1\t2\t3\r\n4\t5\r\n6\t7\t8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEditOpTable table;
        table.InitFields(false, {"Q1", "Q2", "Q3", "Q4"});
        table.SetCell(3, 13, "alt");
        table.Paste(c.text, 1, 12);
        EXPECT_EQ(table.CopyText({0, 12, 4, 15}),
                  "Q1\t1\t2\t3\t0\r\nQ2\t4\t5\t\t0\r\nQ3\t6\t7\t8\t0\r\nQ4\t0\t0\t0\t0\r\n")
            << "a short line padded with empty cells";
    }
}

TEST(EditOpTable, PasteKeepsToTheColumnsAndGrowsTheRows)
{
    CEditOpTable table;
    table.SetColCount(3);
    table.Paste("a\tb\tc\td\r\ne\r\n", 1, 998);
    EXPECT_EQ(table.Cell(1, 998), "a");
    EXPECT_EQ(table.Cell(2, 998), "b");
    EXPECT_EQ(table.RowCount(), 1000);
    table.Paste("x\ny\nz\n", 0, 998);
    EXPECT_EQ(table.RowCount(), 1001);
    EXPECT_EQ(table.Cell(0, 1000), "z");
    table.Paste("", 0, 0);
    EXPECT_EQ(table.Cell(0, 0), "");
}

TEST(EditOpTable, ClearingAndDeletingRows)
{
    CEditOpTable table;
    for (int r = 0; r < 20; ++r)
        table.SetCell(0, r, std::string("R").append(std::to_string(r)));
    table.DeleteRows({0, 12, 0, 13});
    for (int r = 12; r < 18; ++r)
        EXPECT_EQ(table.Cell(0, r), std::string("R").append(std::to_string(r + 2)));
    EXPECT_EQ(table.Cell(0, 11), "R11");
    EXPECT_EQ(table.Cell(0, 18), "");
    EXPECT_EQ(table.RowCount(), 1000);
    table.SetCell(1, 2, "x");
    table.ClearCells({0, 1, 1, 2});
    EXPECT_EQ(table.Cell(0, 1), "");
    EXPECT_EQ(table.Cell(1, 2), "");
    EXPECT_EQ(table.Cell(0, 3), "R3");
    // The last rows deleted: the rows from there on become empty.
    table.DeleteRows({0, 998, 0, 999});
    EXPECT_EQ(table.Cell(0, 999), "");
}

TEST(EditOpTable, FailedSaveKeepsTheOldFile)
{
    TempFolder temp("editop");
    CEditOpTable table;
    table.InitFields(true, {"A"});
    // A folder that no longer exists.
    EXPECT_FALSE(table.SaveToFile(temp.File("weg/a9.txt")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("weg")));
    // A target that cannot be replaced (a folder of that name): it stays, nothing beside it.
    std::filesystem::create_directories(temp.File("ziel.txt"));
    EXPECT_FALSE(table.SaveToFile(temp.File("ziel.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("ziel.txt")));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.Folder()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(EditOpTable, SavedFilesLoadWithTheOperatingDataReaders)
{
    TempFolder temp("editop");
    CEditOpTable a7;
    a7.InitFields(false, {"Stand A", "Stand B"});
    a7.SetCell(1, 9, "10");
    a7.SetCell(2, 10, "1");
    a7.SetCell(1, 12, "600");
    a7.SetCell(2, 13, "30.5");
    ASSERT_TRUE(a7.SaveToFile(temp.File("a7.txt")));
    COperationDataA7 data7;
    data7.LoadFile(temp.File("a7.txt"));
    EXPECT_EQ(data7.WorkingDays.Values[0], 10.0f);
    EXPECT_EQ(data7.Sundays.Values[1], 1.0f);
    ASSERT_EQ(data7.Sources.size(), 2u);
    EXPECT_EQ(data7.Sources[0].Name, "STAND A");
    EXPECT_EQ(data7.Sources[0].Values[0], 600.0f);
    EXPECT_EQ(data7.Sources[1].Values[1], 30.5f);

    CEditOpTable a9;
    a9.InitFields(true, {"Stand A"});
    a9.SetCell(1, 9, "120");
    a9.SetCell(2, 9, "80");
    ASSERT_TRUE(a9.SaveToFile(temp.File("a9.txt")));
    COperationDataA9 data9;
    data9.LoadFile(temp.File("a9.txt"));
    ASSERT_EQ(data9.Rows.size(), 1u);
    EXPECT_EQ(data9.Rows[0].Day, 120);
    EXPECT_EQ(data9.Rows[0].Evening, 80);
}

TEST(EditOpTable, CountsAreWhatTheOperatingDataReadersReadAsNumbers)
{
    // Row 12 of the annex-7 template is the first source, row 9 the working half-days; in
    // the annex-9 template row 9 is the first source.
    const struct {
        const char* name;
        bool annex9;
        int32_t col;
        int32_t row;
        const char* text;
        bool accepted;
    } rows[] = {
        {"letters in a count", false, 1, 12, "2x0000", false},
        {"a word", false, 3, 12, "abc", false},
        {"a decimal comma", false, 6, 12, "12,5", true},
        {"half-days beyond a year", false, 2, 9, "733", false},
        {"half-days of a leap year", false, 2, 9, "732", true},
        {"shots beyond the range", false, 1, 12, "10000001", false},
        {"half-days are counts too", false, 2, 9, "drei", false},
        {"beyond single precision", false, 1, 12, "1e39", false},
        {"an exponent", false, 1, 12, "1e3", true},
        {"blanks around", false, 1, 12, "  400 ", true},
        {"empty is saved as 0", false, 1, 12, "", true},
        {"a fraction", false, 1, 12, "30.5", true},
        {"the source name", false, 0, 12, "abc", true},
        {"a heading", false, 1, 7, "abc", true},
        {"a comment row", false, 1, 1, "abc", true},
        {"the rule row", false, 1, 6, "---", true},
        {"after the end row", false, 1, 20, "abc", true},
        {"annex 9 day", true, 1, 9, "2x0000", false},
        {"annex 9 evening", true, 2, 9, "abc", false},
        {"annex 9 beyond 32 bits", true, 1, 9, "1e10", false},
        {"annex 9 exponent", true, 2, 9, "1e3", true},
        {"annex 9 blanks around", true, 1, 9, "  400 ", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CEditOpTable table;
        table.InitFields(r.annex9, {"Q1", "Q2"});
        EXPECT_EQ(table.CountAccepted(r.col, r.row, r.text), r.accepted);
    }
    // A row that the user makes a comment holds no counts; a new heading moves the counts.
    CEditOpTable table;
    table.InitFields(false, {"Q1", "Q2"});
    table.SetCell(0, 12, "// alt");
    EXPECT_TRUE(table.CountAccepted(1, 12, "abc"));
    table.SetCell(1, 7, "Bemerkung");
    EXPECT_TRUE(table.CountAccepted(1, 13, "abc"));
    EXPECT_FALSE(table.CountAccepted(2, 13, "abc"));
}

TEST(EditOpTable, APastedCountThatIsNoNumberKeepsItsCell)
{
    TempFolder temp("editop");
    CEditOpTable table;
    table.InitFields(true, {"Q1", "Q2"});
    table.SetCell(1, 9, "120");
    EXPECT_EQ(table.Paste("2x0000\t 80 \r\n1e3\tabc\r\n", 1, 9), 2);
    EXPECT_EQ(table.Cell(1, 9), "120");
    EXPECT_EQ(table.Cell(2, 9), " 80 ");
    EXPECT_EQ(table.Cell(1, 10), "1e3");
    EXPECT_EQ(table.Cell(2, 10), "0");
    // What was taken is what the reader reads.
    ASSERT_TRUE(table.SaveToFile(temp.File("a9.txt")));
    COperationDataA9 data;
    data.LoadFile(temp.File("a9.txt"));
    ASSERT_EQ(data.Rows.size(), 2u);
    EXPECT_EQ(data.Rows[0].Day, 120);
    EXPECT_EQ(data.Rows[0].Evening, 80);
    EXPECT_EQ(data.Rows[1].Day, 1000);
    EXPECT_EQ(data.Rows[1].Evening, 0);
}


// A pasted block that reaches beyond the last column, onto the "END" row or below it: those
// cells are not placed (the grid keeps what it had, as the file would) and are given back
// with their texts, row by row; a pasted "END" decides where the data end, as a pasted
// heading decides which cells are counts. What the grid shows is what the save writes.
TEST(EditOpTable, APasteLeavesOutWhatTheFileCannotHold)
{
    using Unplaced = std::vector<std::tuple<int32_t, int32_t, std::string>>;
    const struct {
        const char* name;
        const char* pasted;
        int32_t left;
        int32_t top;
        std::vector<std::string> saved; // the data lines after the heading rule
        Unplaced unplaced;
    } cases[] = {
        {"onto the END row and below it", "1\t2\r\n5\t6\r\nX\r\n", 1, 10,
         {"Q1\t0\t0", "Q2\t1\t2"}, {{1, 11, "5"}, {2, 11, "6"}, {1, 12, "X"}}},
        {"beyond the last column", "7\t8\t5\t6\r\n", 1, 9, {"Q1\t7\t8", "Q2\t0\t0"}, {{3, 9, "5"}, {4, 9, "6"}}},
        {"empty cells beyond are nothing lost", "3\t\t\r\n\t\r\n", 2, 10, {"Q1\t0\t0", "Q2\t0\t3"}, {}},
        {"a row and its END pasted over the END row", "Q3\t4\t5\r\nEND\t6\r\n", 0, 11,
         {"Q1\t0\t0", "Q2\t0\t0", "Q3\t4\t5"}, {{1, 12, "6"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp("editop");
        CEditOpTable table;
        table.InitFields(true, {"Q1", "Q2"});
        ASSERT_EQ(table.Cell(0, 11), "END");
        std::vector<CEditOpTable::RUnplacedCell> unplaced;
        EXPECT_EQ(table.Paste(c.pasted, c.left, c.top, nullptr, &unplaced), 0);
        Unplaced given;
        for (const auto& cell : unplaced)
            given.emplace_back(cell.Col, cell.Row, cell.Text);
        EXPECT_EQ(given, c.unplaced);
        // Every cell the grid shows with a text stands in the saved file.
        const std::vector<std::string> lines = table.SaveLines();
        ASSERT_GE(lines.size(), 9u);
        const std::vector<std::string> data(lines.begin() + 9, lines.end() - 1);
        EXPECT_EQ(data, c.saved);
        EXPECT_EQ(lines.back(), "END");
        // From the END row on (its first cell aside) the grid shows nothing.
        const auto end = 9 + static_cast<int32_t>(data.size());
        for (int32_t row = end; row < table.RowCount(); ++row) {
            for (int32_t col = row == end ? 1 : 0; col < table.ColCount(); ++col) {
                EXPECT_EQ(table.Cell(col, row), "") << "shown, not saved: " << col << ", " << row;
            }
        }
        ASSERT_TRUE(table.SaveToFile(temp.File("a9.txt")));
        COperationDataA9 read;
        read.LoadFile(temp.File("a9.txt"));
        EXPECT_EQ(read.Rows.size(), c.saved.size());
    }
}

// One table of cells, each judged by the editor's check and by the rating program's reader
// on a saved file: a cell the editor takes is read as the number written and named by
// nobody; a cell the editor refuses is one the reader refuses, or (a fraction of a shot in
// annex 9) names with the count it rated.
TEST(EditOpTable, TheEditorTakesWhatTheReaderReadsAsWritten)
{
    const struct {
        const char* text;
        bool annex7; // a yearly count or half-day count: a number from 0 within its range
        bool annex9; // shots by day or evening: a whole number from 0
        const char* read9; // the count a refused annex-9 cell is rated with; empty: refused
    } cases[] = {
        {"2.5", true, false, "2"},
        {"3.5", true, false, "4"},
        {"0,4", true, false, "0"},
        {"-1", false, false, ""},
        {"-0", true, true, ""},
        {"1e2", true, true, ""},
        {"16777217", false, false, ""},
        {"0.1", true, false, "0"},
        // 0.1 as the writer gives it back from single precision.
        {"0.100000001490116", true, false, "0"},
        {"-0.5", false, false, ""},
        {"NaN", false, false, ""},
    };
    TempFolder temp("editop");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The number written ("NaN" is none: both editors' checks and the reader refuse it).
        double written = 0;
        ASSERT_EQ(ReadProjectNumber(c.text, written) == EProjectNumber::Number, std::string(c.text) != "NaN");

        CEditOpTable a7;
        a7.InitFields(false, {"Q1"});
        // Row 9 holds the working half-days, row 12 the source.
        EXPECT_EQ(a7.CountAccepted(2, 12, c.text), c.annex7);
        EXPECT_EQ(a7.CountAccepted(3, 9, c.text), c.annex7);
        a7.SetCell(2, 12, c.text);
        a7.SetCell(3, 9, c.text);
        ASSERT_TRUE(a7.SaveToFile(temp.File("a7.txt")));
        COperationDataA7 data7;
        if (c.annex7) {
            data7.LoadFile(temp.File("a7.txt"));
            ASSERT_EQ(data7.Sources.size(), 1u);
            EXPECT_TRUE(data7.Inadmissible.empty());
            EXPECT_EQ(data7.Sources[0].Values[1], static_cast<float>(written));
            EXPECT_EQ(data7.WorkingDays.Values[2], static_cast<float>(written));
        } else {
            EXPECT_THROW(data7.LoadFile(temp.File("a7.txt")), EInOutError);
        }

        CEditOpTable a9;
        a9.InitFields(true, {"Q1"});
        EXPECT_EQ(a9.CountAccepted(1, 9, c.text), c.annex9);
        EXPECT_EQ(a9.CountAccepted(2, 9, c.text), c.annex9);
        a9.SetCell(2, 9, c.text);
        ASSERT_TRUE(a9.SaveToFile(temp.File("a9.txt")));
        COperationDataA9 data9;
        if (c.annex9) {
            data9.LoadFile(temp.File("a9.txt"));
            ASSERT_EQ(data9.Rows.size(), 1u);
            EXPECT_TRUE(data9.Inadmissible.empty());
            EXPECT_EQ(static_cast<double>(data9.Rows[0].Evening), written);
        } else if (*c.read9 != '\0') {
            data9.LoadFile(temp.File("a9.txt"));
            ASSERT_EQ(data9.Inadmissible.size(), 1u);
            EXPECT_EQ(data9.Inadmissible[0].Source, "Q1");
            EXPECT_EQ(data9.Inadmissible[0].Column, "Abend");
            EXPECT_EQ(data9.Inadmissible[0].Text, c.text);
            EXPECT_EQ(data9.Inadmissible[0].Read, c.read9);
            EXPECT_EQ(std::to_string(data9.Rows[0].Evening), c.read9);
        } else {
            EXPECT_THROW(data9.LoadFile(temp.File("a9.txt")), EInOutError);
        }
    }
}

} // namespace
