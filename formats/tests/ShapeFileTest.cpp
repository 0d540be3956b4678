// Tests of shapefile and dBASE access. Fixtures are written with libshp itself (linked by
// the test only), and files written by the code under test are read back by shapelib's own
// tools dbfdump and shpdump, run as processes.
#include "formats/ShapeFile.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "platform/tests/support/TempFolder.h"

extern char** environ;

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

// A column of a fixture table as libshp numbers it.
struct SColumn {
    std::string Name;
    char Native; // 'C', 'N', 'L', 'D'
    int Width;
    int Decimals;
};

// Writes a table with libshp; every cell is put into the record as raw text (as a GIS
// program leaves it), so that numbers such as "1e200" reach the reader unchanged.
void WriteFixtureTable(const std::string& file, const std::vector<SColumn>& columns,
                       const std::vector<std::vector<std::string>>& rows, const char* codePage = "LDID/87")
{
    DBFHandle handle = DBFCreateEx(file.c_str(), codePage);
    ASSERT_NE(handle, nullptr) << file;
    for (const SColumn& c : columns)
        ASSERT_GE(DBFAddNativeFieldType(handle, c.Name.c_str(), c.Native, c.Width, c.Decimals), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t j = 0; j < rows[r].size(); ++j) {
            std::string cell = rows[r][j];
            cell.resize(static_cast<size_t>(columns[j].Width), ' ');
            DBFWriteAttributeDirectly(handle, static_cast<int>(r), static_cast<int>(j), cell.data());
        }
    }
    DBFClose(handle);
}

// Writes a shapefile with libshp: one single-part object per vertex list (x, y pairs).
void WriteFixtureShapes(const std::string& file, int type,
                        const std::vector<std::vector<std::pair<double, double>>>& objects)
{
    SHPHandle handle = SHPCreate(file.c_str(), type);
    ASSERT_NE(handle, nullptr) << file;
    for (const auto& vertices : objects) {
        std::vector<double> x, y;
        for (const auto& [vx, vy] : vertices) {
            x.push_back(vx);
            y.push_back(vy);
        }
        SHPObject* object =
            SHPCreateSimpleObject(type, static_cast<int>(x.size()), x.data(), y.data(), nullptr);
        SHPWriteObject(handle, -1, object);
        SHPDestroyObject(object);
    }
    SHPClose(handle);
}

// Runs a program with its arguments (no shell), standard input /dev/null; its standard
// output as text. Fails the test when it cannot run or ends with a code other than 0.
std::string RunTool(const std::vector<std::string>& args, const std::string& outFile)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0) << args[0];
    if (started != 0)
        return std::string();
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0];
    return ReadBytes(outFile);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class ShapeFileTest : public ::testing::Test {
protected:
    void SetUp() override { gLang = 0; }
    std::string File(const std::string& name) const { return mTemp.File(name); }

    TempFolder mTemp{"shapefile"};
};

// ---------------------------------------------------------------------------------------
// Module functions.

TEST(ShapeFileFunctions, Limit1e100KeepsExtremesOutOfTheArithmetic)
{
    struct Row {
        const char* name;
        double in;
        double out;
    } rows[] = {
        {"zero", 0.0, 0.0},
        {"tiny positive", 1e-120, 0.0},
        {"tiny negative", -1e-120, 0.0},
        {"at the lower limit", 1e-100, 1e-100},
        {"ordinary", 612345.25, 612345.25},
        {"huge positive", 1e200, 1e100},
        {"huge negative", -1e200, -1e100},
        {"at the upper limit", 1e100, 1e100},
        {"infinite", INFINITY, 1e100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Limit1e100(row.in), row.out);
    }
}

TEST(ShapeFileFunctions, ShapeTypesAreClassified)
{
    struct Row {
        int32_t type;
        int32_t multi;
        int32_t dims;
    } rows[] = {
        {0, 0, 0},   {1, 1, 2},   {3, 2, 2},   {5, 2, 2},   {8, 2, 2},  {11, 1, 4},
        {13, 2, 4},  {15, 2, 4},  {18, 2, 4},  {21, 1, 3},  {23, 2, 3}, {25, 2, 3},
        {28, 2, 3},  {31, 2, 4},  {2, 0, -1},  {-1, 0, -1}, {99, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(IsMultiPoint(row.type), row.multi);
        EXPECT_EQ(DimensionsCount(row.type), row.dims);
    }
}

TEST(ShapeFileFunctions, MakeMappingShFindsFieldsWithoutRegardToCase)
{
    const AFieldDef found = {{"hoehe", ftDouble, 10, 2}, {"Name", ftString, 20, 0}};
    std::vector<int32_t> mapping;
    EXPECT_EQ(MakeMappingSh(mapping, {{"NAME", ftString, 0, 0}, {"HOEHE", ftDouble, 0, 0}}, found), -1);
    EXPECT_EQ(mapping, (std::vector<int32_t>{1, 0}));

    EXPECT_EQ(MakeMappingSh(mapping,
                            {{"NAME", ftString, 0, 0}, {"TYP", ftString, 0, 0}, {"HOEHE", ftDouble, 0, 0}},
                            found),
              1);
    EXPECT_EQ(mapping, (std::vector<int32_t>{1, -1, 0}));

    EXPECT_EQ(MakeMappingSh(mapping, {}, found), -1);
    EXPECT_TRUE(mapping.empty());
}

TEST(ShapeFileFunctions, SimilarFieldDefsComparesNamesAndTypesOnly)
{
    const AFieldDef a = {{"NAME", ftString, 20, 0}, {"H", ftDouble, 10, 2}};
    AFieldDef widths = a;
    widths[1].Width = 12;
    widths[1].Decimals = 4;
    AFieldDef caseDiffers = a;
    caseDiffers[0].Name = "Name";
    AFieldDef typeDiffers = a;
    typeDiffers[1].FieldType = ftInteger;
    EXPECT_TRUE(SimilarFieldDefs(a, a));
    EXPECT_TRUE(SimilarFieldDefs(a, widths));
    EXPECT_FALSE(SimilarFieldDefs(a, caseDiffers));
    EXPECT_FALSE(SimilarFieldDefs(a, typeDiffers));
    EXPECT_FALSE(SimilarFieldDefs(a, AFieldDef(a.begin(), a.begin() + 1)));
}

TEST(ShapeFileFunctions, GetFieldConvertsCells)
{
    CShapeDBF table;
    table.SetFieldDefs({{"A", ftString, 10, 0}, {"B", ftString, 10, 0}});
    table.Records = {{"2.5", "-3.5"}, {"abc"}, {"3e9", " 7 "}};
    struct Row {
        const char* name;
        int32_t row, column;
        std::string text;
        int32_t integer;
        double value;
    } rows[] = {
        {"half to even down", 0, 0, "2.5", 2, 2.5},
        {"half to even, negative", 0, 1, "-3.5", -4, -3.5},
        {"no number", 1, 0, "abc", 0, 0},
        {"short row", 1, 1, "", 0, 0},
        {"beyond 32 bits", 2, 0, "3e9", 0, 3e9},
        {"blanks around", 2, 1, " 7 ", 7, 7},
        {"row beyond the records", 3, 0, "", 0, 0},
        {"negative row", -1, 0, "", 0, 0},
        {"column beyond the definitions", 0, 2, "", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = "stale";
        int32_t integer = 99;
        double value = 99;
        table.GetField(row.row, row.column, text, integer, value);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(integer, row.integer);
        EXPECT_EQ(value, row.value);
    }
}

TEST(ShapeFileFunctions, DeleteMarkedRecordsRemovesPolylineAndRow)
{
    CShapePoly shapes;
    shapes.Polylines = {{{1, 1, 0, 0}}, {{2, 2, 0, 0}}, {{3, 3, 0, 0}}};
    shapes.Marks = {false, true, false};
    CShapeDBF table;
    table.Records = {{"a"}, {"b"}, {"c"}};
    DeleteMarkedRecords(shapes, table);
    ASSERT_EQ(shapes.Polylines.size(), 2u);
    EXPECT_EQ(shapes.Polylines[1][0].X, 3);
    EXPECT_EQ(shapes.Marks, (std::vector<bool>{false, false}));
    EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"a"}, {"c"}}));

    shapes.Marks.clear();
    DeleteMarkedRecords(shapes, table);
    EXPECT_EQ(shapes.Polylines.size(), 2u);
    EXPECT_EQ(table.Records.size(), 2u);
}

// ---------------------------------------------------------------------------------------
// Reading tables.

TEST_F(ShapeFileTest, ReadDBFfieldDefsMapsTypesByName)
{
    const std::string file = File("defs.dbf");
    WriteFixtureTable(file,
                      {{"NAME", 'C', 20, 0}, {"ANZ", 'N', 6, 0}, {"H", 'N', 10, 2},
                       {"OK", 'L', 1, 0}, {"DATUM", 'D', 8, 0}},
                      {});
    CShapeDBF table;
    AFieldDef defs;
    ASSERT_TRUE(table.ReadDBFfieldDefs(file, defs));
    ASSERT_EQ(defs.size(), 5u);
    const TFieldType types[] = {ftString, ftInteger, ftDouble, ftLogical, ftInvalid};
    const int widths[] = {20, 6, 10, 1, 8};
    for (size_t i = 0; i < defs.size(); ++i) {
        SCOPED_TRACE(defs[i].Name);
        EXPECT_EQ(defs[i].FieldType, types[i]);
        EXPECT_EQ(defs[i].Width, widths[i]);
    }
    EXPECT_EQ(defs[2].Decimals, 2);
    EXPECT_EQ(defs[0].Name, "NAME");

    AFieldDef none{{"X", ftString, 1, 0}};
    EXPECT_FALSE(table.ReadDBFfieldDefs(File("missing.dbf"), none));
    EXPECT_TRUE(none.empty());
}

// What a spreadsheet makes of a table: number cells with a decimal comma or more decimals than
// their column, blanks, asterisks and "NaN" (no value), records flagged deleted. Every cell is
// read by the project's one number rule, a record flagged deleted is left out, and a cell that
// is no number refuses the table naming it, its record and its field, never read as 0 or as
// its leading digits; so does a number the program does not carry, never read as 1e100 or 0.
TEST_F(ShapeFileTest, NumberCellsAreReadByTheOneNumberRule)
{
    struct Row {
        const char* name;
        std::string cell;
        std::string read;    // the cell as read (2 decimals declared)
        std::string refused; // the cell as the refusal names it
        const Alangu* cause = &msg8340d;
    } rows[] = {
        {"beyond 1e100", "1e308", "", "1e308", &msg8340i},
        {"beyond -1e100", "-1e101", "", "-1e101", &msg8340i},
        {"below 1e-100 and not 0", "1e-200", "", "1e-200", &msg8340i},
        {"above -1e-100 and not 0", "-2e-101", "", "-2e-101", &msg8340i},
        {"zero in an exponent's form", "0e-200", "0.00", ""},
        {"large and carried", "1e6", "1000000.00", ""},
        {"a decimal point", "0.50", "0.50", ""},
        {"a decimal comma", "0,50", "0.50", ""},
        {"more decimals than the column", "0,125", "0.125", ""},
        {"an exponent", "1e3", "1000.00", ""},
        {"blanks: no value", "      ", "", ""},
        {"asterisks: no value", "******", "", ""},
        {"NaN: no value", "NaN", "", ""},
        {"a text", "n/a", "", "n/a"},
        {"a dash", "-", "", "-"},
        {"digits and a letter", "15x", "", "15x"},
        {"a blank between thousands", "20 000", "", "20 000"},
        {"an apostrophe between thousands", "20'000", "", "20'000"},
        {"a thousands point before a decimal comma", "1.000,5", "", "1.000,5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = File("zellen.dbf");
        std::filesystem::remove(file);
        WriteFixtureTable(file, {{"Name", 'C', 12, 0}, {"HT", 'N', 8, 2}}, {{"a", "1"}, {"b", row.cell}});
        CShapeDBF table;
        table.SetFieldDefs({{"NAME", ftString, 12, 0}, {"HT", ftDouble, 8, 2}});
        if (row.refused.empty()) {
            ASSERT_TRUE(table.ReadDBF(file));
            EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"a", "1.00"}, {"b", row.read}}));
            continue;
        }
        try {
            table.ReadDBF(file);
            ADD_FAILURE() << "not refused";
        } catch (const EInOutError& refusal) {
            EXPECT_EQ(refusal.what(), CellRefusal(file, 1, "HT", Format(*row.cause, {row.refused})));
        }
    }

    // Records flagged deleted are left out; the others keep their record numbers.
    const std::string file = File("geloescht.dbf");
    WriteFixtureTable(file, {{"Name", 'C', 12, 0}}, {{"a"}, {"b"}, {"c"}});
    DBFHandle handle = DBFOpen(file.c_str(), "rb+");
    ASSERT_NE(handle, nullptr);
    DBFMarkRecordDeleted(handle, 1, 1);
    DBFClose(handle);
    CShapeDBF table;
    table.SetFieldDefs({{"NAME", ftString, 12, 0}});
    ASSERT_TRUE(table.ReadDBF(file));
    EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"a"}, {"c"}}));
    EXPECT_EQ(table.RecordNumbers, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(table.FileRecords, 3);
}

TEST_F(ShapeFileTest, ReadDBFFillsRowsInTheOrderOfTheExpectedFields)
{
    const std::string file = File("hoehen.dbf");
    WriteFixtureTable(file, {{"hoehe", 'N', 20, 3}, {"Name", 'C', 12, 0}},
                      {{"2.5", "Sch\xFCtzenhaus"}, {"612345.25", "A"}, {"-0.125", "B"}, {"-1e3", "C"}});
    CShapeDBF table;
    table.SetFieldDefs({{"NAME", ftString, 12, 0}, {"HOEHE", ftDouble, 20, 2}});
    ASSERT_TRUE(table.ReadDBF(file));
    const std::vector<std::vector<std::string>> expected = {
        {"Sch\xFCtzenhaus", "2.50"},
        {"A", "612345.25"},
        {"B", "-0.125"},
        {"C", "-1000.00"},
    };
    EXPECT_EQ(table.Records, expected);
}

TEST_F(ShapeFileTest, ReadDBFReadsIntegersDatesAndLogicals)
{
    const std::string file = File("typen.dbf");
    WriteFixtureTable(file, {{"ANZ", 'N', 6, 0}, {"DATUM", 'D', 8, 0}, {"OK", 'L', 1, 0}},
                      {{"42", "20240131", "T"}, {"-7", "19991231", "F"}});
    CShapeDBF table;
    table.SetFieldDefs({{"OK", ftLogical, 1, 0}, {"ANZ", ftInteger, 6, 0}, {"DATUM", ftInvalid, 8, 0}});
    ASSERT_TRUE(table.ReadDBF(file));
    EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"", "42", ""}, {"", "-7", ""}}));
}

TEST_F(ShapeFileTest, ReadDBFRaisesForAMissingExpectedField)
{
    const std::string file = File("kurz.dbf");
    WriteFixtureTable(file, {{"NAME", 'C', 12, 0}}, {{"x"}});
    CShapeDBF table;
    table.SetFieldDefs({{"NAME", ftString, 12, 0}, {"HOEHE", ftDouble, 10, 2}});
    try {
        table.ReadDBF(file);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Abbruch: Feldname 'HOEHE' nicht gefunden in Datei: " + file + ".");
    }
    EXPECT_THROW(table.ReadDBF(file), EInOutError);
    EXPECT_FALSE(table.ReadDBF(File("missing.dbf")));
}

// A table rewritten by a GIS program declares UTF-8 in its code-page file, in the forms
// such programs write; the texts (cells and field names) come out as Windows-1252. Without
// the file, or with one that names Windows-1252 or nothing, the bytes stay as they are; one
// that names another code page is honoured (Latin-1: a control character of its own there is
// none of Windows-1252), or refused when the program cannot read it.
TEST_F(ShapeFileTest, ReadDBFConvertsTablesThatDeclareUtf8)
{
    // "Müller Höhe" and "Ab€" in UTF-8.
    const std::vector<std::vector<std::string>> utf8Rows = {{"M\xC3\xBCller H\xC3\xB6he"}, {"Ab\xE2\x82\xAC"}};
    const std::vector<std::vector<std::string>> converted = {{"M\xFCller H\xF6he"}, {"Ab\x80"}};
    struct Row {
        const char* name;
        const char* cpgFile; // nullptr: none
        std::string cpg;
        bool utf8;
        std::string refusal; // the table's refusal, for a code page that is not read as UTF-8
    } rows[] = {
        {"none", nullptr, "", false, ""},
        {"UTF-8", "namen.cpg", "UTF-8", true, ""},
        {"lower case with a line end", "namen.cpg", "utf-8\r\n", true, ""},
        {"UTF8 between blanks", "namen.cpg", "  UTF8 \n", true, ""},
        {"with a byte-order mark", "namen.cpg", "\xEF\xBB\xBFUTF-8\n", true, ""},
        {"Windows' number", "namen.cpg", "65001", true, ""},
        {"upper-case file name", "NAMEN.CPG", "UTF-8", true, ""},
        {"Windows-1252", "namen.cpg", "1252", false, ""},
        // Latin-1 reads "\x82" as a control character, which Windows-1252 lacks.
        {"Latin-1", "namen.cpg", "ISO-8859-1\n", false,
         CellRefusal("namen.dbf", 1, "H\xC3\xB6he", Format(msg8359f, {"U+0082", int64_t{4}, "Ab\xE2?\xAC"}))},
        {"UTF-16 is no code page of a table", "namen.cpg", "UTF-16", false,
         Format(msg8359c, {"namen.dbf", "namen.cpg", "UTF-16"})},
        {"empty", "namen.cpg", "", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder("shapecpg");
        const std::string file = folder.File("namen.dbf");
        // The field name "Höhe" in UTF-8 as well.
        WriteFixtureTable(file, {{"H\xC3\xB6he", 'C', 30, 0}}, utf8Rows);
        if (row.cpgFile != nullptr) {
            ASSERT_TRUE(test_support::WriteBytes(folder.File(row.cpgFile), row.cpg));
        }
        CShapeDBF table;
        AFieldDef defs;
        ASSERT_TRUE(table.ReadDBFfieldDefs(file, defs));
        ASSERT_EQ(defs.size(), 1u);
        EXPECT_EQ(defs[0].Name, row.utf8 ? "H\xF6he" : "H\xC3\xB6he");
        table.SetFieldDefs(defs);
        if (!row.refusal.empty()) {
            std::string refusal = row.refusal;
            const std::string where = folder.File("");
            for (size_t at = refusal.find("namen."); at != std::string::npos;
                 at = refusal.find("namen.", at + where.size() + 1))
                refusal.insert(at, where);
            EXPECT_THROW(
                try { table.ReadDBF(file); } catch (const EInOutError& e) {
                    EXPECT_EQ(e.what(), refusal);
                    throw;
                },
                EInOutError);
            continue;
        }
        ASSERT_TRUE(table.ReadDBF(file));
        EXPECT_EQ(table.Records, row.utf8 ? converted : utf8Rows);
        EXPECT_EQ(table.ReplacedTexts, 0);
    }

    // A table written in place of one that declared UTF-8 holds Windows-1252 texts: the
    // former table's code-page file goes, whatever the case of its name, and the new one
    // declares Windows-1252.
    for (const char* cpgFile : {"neu.cpg", "NEU.CPG"}) {
        SCOPED_TRACE(cpgFile);
        TempFolder folder("shapecpg");
        ASSERT_TRUE(test_support::WriteBytes(folder.File(cpgFile), "UTF-8"));
        CShapeDBF written;
        written.SetFieldDefs({{"NAME", ftString, 20, 0}});
        written.Records = {{"M\xFCller"}};
        ASSERT_TRUE(written.WriteDBF(folder.File("neu.dbf")));
        EXPECT_EQ(std::filesystem::exists(folder.File("NEU.CPG")), false);
        EXPECT_EQ(ReadBytes(folder.File("neu.cpg")), "1252");
        CShapeDBF back;
        back.SetFieldDefs(written.FieldDefs);
        ASSERT_TRUE(back.ReadDBF(folder.File("neu.dbf")));
        EXPECT_EQ(back.Records, written.Records);
    }
}

TEST_F(ShapeFileTest, TablesAndShapesAreFoundWithoutRegardToCase)
{
    WriteFixtureTable(File("srcs.dbf"), {{"NAME", 'C', 12, 0}}, {{"Q1"}});
    std::filesystem::rename(File("srcs.dbf"), File("SRCS.DBF"));
    CShapeDBF table;
    table.SetFieldDefs({{"name", ftString, 12, 0}});
    ASSERT_TRUE(table.ReadDBF(File("srcs.dbf")));
    EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"Q1"}}));

    WriteFixtureShapes(File("lines"), SHPT_ARC, {{{0, 0}, {1, 1}}});
    std::filesystem::rename(File("lines.shp"), File("Lines.SHP"));
    std::filesystem::rename(File("lines.shx"), File("LINES.shx"));
    CShapePoly shapes;
    int32_t type = -1;
    ASSERT_TRUE(shapes.ReadShapeForImport(File("lines.shp"), type));
    EXPECT_EQ(type, shpPolyLine);
    ASSERT_EQ(shapes.Polylines.size(), 1u);
    EXPECT_EQ(shapes.Polylines[0].size(), 2u);
}

// A read that fails because a file could not be opened says which file (as found, whatever
// the case the library asked for) and the error of its open, so that the user's message can
// name both; a read that then succeeds clears it.
TEST_F(ShapeFileTest, AReadNamesTheFileItCouldNotOpenAndWhy)
{
    WriteFixtureTable(File("t.dbf"), {{"NAME", 'C', 8, 0}}, {{"a"}});
    WriteFixtureShapes(File("s"), SHPT_ARC, {{{0, 0}, {1, 1}}});
    const struct {
        const char* Table;  // the table read, or null
        const char* Shapes; // the shapefile read, or null
        const char* Moved;  // the file put aside for the row, or empty
        const char* Entry;  // what stands in its place: a pipe ("|name") or a folder ("/name")
        const char* Named;
        int Error;
    } rows[] = {
        {"t.dbf", nullptr, "t.dbf", "|T.DBF", "T.DBF", ESPIPE},
        {"missing.dbf", nullptr, "", "", "missing.dbf", ENOENT},
        {nullptr, "s.shp", "s.shx", "|s.shx", "s.shx", ESPIPE},
        {nullptr, "s.shp", "s.shp", "/S.SHP", "S.SHP", EISDIR},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Entry);
        const std::string entry = row.Entry[0] == '\0' ? std::string() : File(row.Entry + 1);
        const std::string kept = File("kept");
        if (!entry.empty()) {
            std::filesystem::rename(File(row.Moved), kept);
            ASSERT_EQ(row.Entry[0] == '|' ? mkfifo(entry.c_str(), 0666) : mkdir(entry.c_str(), 0777), 0);
        }
        RShapeOpenFailure failure;
        if (row.Table != nullptr) {
            CShapeDBF table;
            AFieldDef defs;
            EXPECT_FALSE(table.ReadDBFfieldDefs(File(row.Table), defs));
            failure = table.OpenFailure;
            table.SetFieldDefs({{"NAME", ftString, 8, 0}});
            EXPECT_FALSE(table.ReadDBF(File(row.Table)));
            EXPECT_EQ(table.OpenFailure.File, failure.File);
            EXPECT_EQ(table.OpenFailure.Error, failure.Error);
        } else {
            CShapePoly shapes;
            int32_t type = 0;
            EXPECT_FALSE(shapes.ReadShapeForImport(File(row.Shapes), type));
            failure = shapes.OpenFailure;
        }
        EXPECT_EQ(failure.File, File(row.Named));
        EXPECT_EQ(failure.Error, row.Error);
        if (!entry.empty()) {
            std::filesystem::remove(entry);
            std::filesystem::rename(kept, File(row.Moved));
        }
    }
    CShapeDBF table;
    AFieldDef defs;
    EXPECT_FALSE(table.ReadDBFfieldDefs(File("missing.dbf"), defs));
    EXPECT_TRUE(table.ReadDBFfieldDefs(File("t.dbf"), defs));
    EXPECT_EQ(table.OpenFailure.Error, 0);
    EXPECT_TRUE(table.OpenFailure.File.empty());
    CShapePoly shapes;
    int32_t type = 0;
    EXPECT_FALSE(shapes.ReadShapeForImport(File("missing.shp"), type));
    EXPECT_NE(shapes.OpenFailure.Error, 0);
    EXPECT_TRUE(shapes.ReadShapeForImport(File("s.shp"), type));
    EXPECT_EQ(shapes.OpenFailure.Error, 0);
}

// ---------------------------------------------------------------------------------------
// Writing tables.

// The fields and rows of a table as dbfdump reports them (header lines and the
// one-line-per-field records, values raw and with trailing blanks removed).
struct SDump {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
};

SDump DumpTable(const std::string& file, const std::string& outFile)
{
    SDump dump;
    for (const std::string& line : Lines(RunTool({"dbfdump", "-h", "-m", "-r", file}, outFile))) {
        if (line.rfind("Field ", 0) == 0) {
            dump.Header.push_back(line);
        } else if (line.rfind("Record: ", 0) == 0) {
            dump.Rows.emplace_back();
        } else if (!line.empty() && !dump.Rows.empty()) {
            const size_t colon = line.find(": ");
            dump.Rows.back().push_back(TrimRight(line.substr(colon + 2)));
        }
    }
    return dump;
}

TEST_F(ShapeFileTest, WriteDBFWritesWhatShapelibsDumpReads)
{
    CShapeDBF table;
    table.SetFieldDefs({{"NAME", ftString, 8, 0},
                        {"ANZAHL", ftInteger, 6, 0},
                        {"WERT", ftDouble, 10, 2},
                        {"FLAG", ftLogical, 1, 0}});
    table.Records = {
        {"G\xE4rten", "2.5", "1.005", "T"},
        {"Schiessanlage", "3.5", "-12", ""}, // the text is longer than its column
        {"kurz"},
    };
    const std::string file = File("out.dbf");
    ASSERT_TRUE(table.WriteDBF(file));

    const SDump dump = DumpTable(file, File("dump.txt"));
    const std::vector<std::string> header = {
        "Field 0: Type=C/String, Title=`NAME', Width=8, Decimals=0",
        // Each number column with the decimals its values need: nothing is cut.
        "Field 1: Type=N/Double, Title=`ANZAHL', Width=6, Decimals=1",
        "Field 2: Type=N/Double, Title=`WERT', Width=10, Decimals=3",
        // dbfdump names only three types; its logical column reads "L/Double".
        "Field 3: Type=L/Double, Title=`FLAG', Width=1, Decimals=0",
    };
    EXPECT_EQ(dump.Header, header);
    const std::vector<std::vector<std::string>> rows = {
        {"G\xE4rten", "2.5", "1.005", ""},
        {"Schiessa", "3.5", "-12.000", ""},
        // The short row's missing numbers are no values: null, a column of "*".
        {"kurz", "******", "**********", ""},
    };
    EXPECT_EQ(dump.Rows, rows);

    CShapeDBF back;
    back.SetFieldDefs({{"NAME", ftString, 8, 0}, {"WERT", ftDouble, 10, 1}});
    ASSERT_TRUE(back.ReadDBF(file));
    EXPECT_EQ(back.Records[1], (std::vector<std::string>{"Schiessa", "-12.0"}));
}

// A number that nobody computed is no 0: an empty or blank cell of an integer or double
// column is written as null, which shapelib and our reader take as no value, while a written
// 0 stays a 0. A GIS program's table with blank number cells reads the same way.
TEST_F(ShapeFileTest, EmptyNumberCellsAreWrittenAndReadAsNull)
{
    const AFieldDef defs = {{"NAME", ftString, 8, 0}, {"ANZAHL", ftInteger, 6, 0}, {"LR", ftDouble, 7, 2}};
    struct Row {
        std::vector<std::string> written;
        bool null;
        std::vector<std::string> read;
    } rows[] = {
        {{"leer", "", ""}, true, {"leer", "", ""}},
        {{"blank", " ", "  "}, true, {"blank", "", ""}},
        {{"kurz"}, true, {"kurz", "", ""}}, // a short row
        {{"null", "0", "0"}, false, {"null", "0", "0.00"}},
        {{"wert", "12", "55.5"}, false, {"wert", "12", "55.50"}},
    };
    CShapeDBF table;
    table.SetFieldDefs(defs);
    for (const Row& row : rows)
        table.Records.push_back(row.written);
    ASSERT_TRUE(table.WriteDBF(File("out.dbf")));

    DBFHandle handle = DBFOpen(File("out.dbf").c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    CShapeDBF back;
    back.SetFieldDefs(defs);
    ASSERT_TRUE(back.ReadDBF(File("out.dbf")));
    ASSERT_EQ(back.Records.size(), std::size(rows));
    for (size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].written.front());
        for (int field : {1, 2})
            EXPECT_EQ(DBFIsAttributeNULL(handle, static_cast<int>(r), field) != 0, rows[r].null) << field;
        EXPECT_EQ(back.Records[r], rows[r].read);
        std::string text;
        int32_t integer = -1;
        double value = -1;
        back.GetField(static_cast<int32_t>(r), 2, text, integer, value);
        EXPECT_EQ(value, rows[r].null ? 0.0 : std::stod(rows[r].written[2]));
    }
    DBFClose(handle);

    WriteFixtureTable(File("gis.dbf"), {{"ANZAHL", 'N', 6, 0}, {"LR", 'N', 7, 2}}, {{"", "  55.50"}, {"3", ""}});
    CShapeDBF gis;
    gis.SetFieldDefs({{"ANZAHL", ftInteger, 6, 0}, {"LR", ftDouble, 7, 2}});
    ASSERT_TRUE(gis.ReadDBF(File("gis.dbf")));
    EXPECT_EQ(gis.Records, (std::vector<std::vector<std::string>>{{"", "55.50"}, {"3", ""}}));
}

// The names of a folder's entries, sorted.
std::vector<std::string> CodePageFolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every table written declares Windows-1252 in a code-page file beside it, under the name
// that GIS programs and shapelib look for; a stale declaration in its place is replaced,
// even a read-only one, and one that cannot be replaced (a folder of that name) fails the
// write. No temporary file stays behind.
TEST_F(ShapeFileTest, WriteDBFDeclaresWindows1252BesideTheTable)
{
    struct Row {
        const char* name;
        std::string table;                              // as handed to WriteDBF
        std::function<void(TempFolder&)> before;        // what the folder holds first
        bool ok;
        std::vector<std::string> entries;               // the folder's entries after the write
    } rows[] = {
        {"empty folder", "Recv.dbf", {}, true, {"Recv.cpg", "Recv.dbf"}},
        {"name without extension", "Srcs", {}, true, {"Srcs.cpg", "Srcs.dbf"}},
        {"stale UTF-8 declaration, read-only", "Recv.dbf",
         [](TempFolder& f) {
             ASSERT_TRUE(test_support::WriteBytes(f.File("Recv.cpg"), "UTF-8"));
             std::filesystem::permissions(f.File("Recv.cpg"), std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read);
         },
         true, {"Recv.cpg", "Recv.dbf"}},
        {"stale declaration of another case", "Recv.dbf",
         [](TempFolder& f) { ASSERT_TRUE(test_support::WriteBytes(f.File("RECV.CPG"), "UTF-8\r\n")); }, true,
         {"Recv.cpg", "Recv.dbf"}},
        {"a folder in the declaration's place", "Recv.dbf",
         [](TempFolder& f) {
             std::filesystem::create_directories(f.File("Recv.cpg/inhalt"));
         },
         false, {"Recv.cpg", "Recv.dbf"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder("shapecpgwrite");
        if (row.before)
            row.before(folder);
        CShapeDBF table;
        table.SetFieldDefs({{"NAME", ftString, 20, 0}});
        table.Records = {{"EP2 \x9Amid 5\x80"}, {"\x8Eug \xFC"}};
        EXPECT_EQ(table.WriteDBF(folder.File(row.table)), row.ok);
        EXPECT_EQ(CodePageFolderEntries(folder.File("")), row.entries);
        if (!row.ok)
            continue;
        EXPECT_EQ(ReadBytes(folder.File(CodePageFile(row.table))), "1252");
        // The declaration changes nothing for the program's own reading.
        CShapeDBF back;
        back.SetFieldDefs(table.FieldDefs);
        ASSERT_TRUE(back.ReadDBF(folder.File(row.table)));
        EXPECT_EQ(back.Records, table.Records);
    }
    EXPECT_EQ(CodePageFile("a/b.c/Recv.dbf"), "a/b.c/Recv.cpg");
    EXPECT_EQ(CodePageFile("a/b.c/Recv"), "a/b.c/Recv.cpg");
    EXPECT_EQ(CodePageFile("Recv.tmp.dbf"), "Recv.tmp.cpg");
}

TEST_F(ShapeFileTest, WriteDBFReportsFailures)
{
    std::filesystem::create_symlink("/dev/full", File("full.dbf"));
    const AFieldDef plain = {{"NAME", ftString, 8, 0}, {"N", ftInteger, 4, 0}, {"W", ftDouble, 6, 1}};
    struct Row {
        const char* name;
        std::string file;
        AFieldDef defs;
        std::vector<std::string> row;
    } rows[] = {
        {"missing folder", File("nowhere/out.dbf"), plain, {"a", "1", "1"}},
        {"target is a link to a full device", File("full.dbf"), plain, {"a", "1", "1"}},
        // A number wider than its column widens the column; one no column can hold, or a
        // text that is no number, is never written (as 0 or cut).
        {"a number no column can hold", File("huge.dbf"), plain, {"a", "1", "1e300"}},
        {"a number too small for any column", File("tiny.dbf"), plain, {"a", "1", "1e-300"}},
        {"a text in a number column", File("text.dbf"), plain, {"a", "abc", "1"}},
        {"n/a in a number column", File("na.dbf"), plain, {"a", "1", "n/a"}},
        {"field that cannot be added", File("field.dbf"), {{"NAME", ftString, 0, 0}}, {"a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CShapeDBF table;
        table.SetFieldDefs(row.defs);
        table.Records = {row.row};
        EXPECT_FALSE(table.WriteDBF(row.file));
    }
}

// ---------------------------------------------------------------------------------------
// Shapes.

TEST_F(ShapeFileTest, WriteShapeWritesWhatShapelibsDumpReads)
{
    CShapePoly shapes;
    shapes.Polylines = {
        {{600000, 200000, 510.5, 1}, {600010, 200005, 511, 2}, {600020, 200000, 512.25, 3}},
        {{600100, 200100, 400, 0}, {600100.5, 200200.25, 401, 0}},
    };
    const std::string file = File("linien.shp");
    ASSERT_TRUE(shapes.WriteShape(file, shpPolyLineZ));

    std::vector<std::string> vertices;
    std::vector<std::string> objects;
    for (const std::string& line : Lines(RunTool({"shpdump", file}, File("dump.txt")))) {
        if (line.rfind("Shape:", 0) == 0)
            objects.push_back(line);
        const size_t open = line.find("     (");
        if (open == 0)
            vertices.push_back(line.substr(5, line.find(')') - 4));
    }
    EXPECT_EQ(objects, (std::vector<std::string>{"Shape:0 (ArcZ)  nVertices=3, nParts=1",
                                                  "Shape:1 (ArcZ)  nVertices=2, nParts=1"}));
    EXPECT_EQ(vertices, (std::vector<std::string>{"(600000,200000, 510.5, 1)", "(600010,200005, 511, 2)",
                                                   "(600020,200000, 512.25, 3)", "(600100,200100, 400, 0)",
                                                   "(600100.5,200200.25, 401, 0)"}));

    CShapePoly back;
    int32_t type = 0;
    ASSERT_TRUE(back.ReadShapeForImport(file, type));
    EXPECT_EQ(type, shpPolyLineZ);
    ASSERT_EQ(back.Polylines.size(), 2u);
    EXPECT_EQ(back.Polylines[0][2].Z, 512.25);
    EXPECT_EQ(back.Polylines[0][2].M, 3);
    EXPECT_EQ(back.Polylines[1][1].Y, 200200.25);
    EXPECT_EQ(back.Marks, (std::vector<bool>{false, false}));
}

// The objects of a shapefile as libshp reads them: per object its vertices (x, y, z, m).
std::vector<AShapePoints> ShapeFileObjects(const std::string& file)
{
    std::vector<AShapePoints> objects;
    SHPHandle handle = SHPOpen(file.c_str(), "rb");
    EXPECT_NE(handle, nullptr) << file;
    if (handle == nullptr)
        return objects;
    int count = 0;
    int type = 0;
    SHPGetInfo(handle, &count, &type, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        SHPObject* object = SHPReadObject(handle, i);
        EXPECT_EQ(object->nParts, 1);
        AShapePoints vertices;
        for (int v = 0; v < object->nVertices; ++v)
            vertices.push_back({object->padfX[v], object->padfY[v], object->padfZ[v], object->padfM[v]});
        objects.push_back(vertices);
        SHPDestroyObject(object);
    }
    SHPClose(handle);
    return objects;
}

// The shoelace formula: positive for a counter-clockwise ring (x right, y up).
double ShoelaceArea(const AShapePoints& ring)
{
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const RShapePoint& a = ring[i];
        const RShapePoint& b = ring[(i + 1) % ring.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return twice / 2;
}

// Polygons are written with their outer ring clockwise, whichever way they were entered;
// each vertex keeps its heights. Lines keep their direction.
TEST_F(ShapeFileTest, WriteShapeWritesPolygonsClockwise)
{
    // A square of 100 m2 (counter-clockwise, closed), a triangle of 50 m2 (clockwise,
    // closed) and a square of 400 m2 (counter-clockwise, not closed), in Swiss coordinates.
    const std::vector<AShapePoints> entered = {
        {{600000, 200000, 500, 1}, {600010, 200000, 501, 2}, {600010, 200010, 502, 3},
         {600000, 200010, 503, 4}, {600000, 200000, 500, 1}},
        {{600100, 200100, 0, 0}, {600100, 200110, 0, 0}, {600110, 200100, 0, 0}, {600100, 200100, 0, 0}},
        {{2600000, 1200000, 7, 0}, {2600020, 1200000, 8, 0}, {2600020, 1200020, 9, 0}, {2600000, 1200020, 10, 0}},
    };
    const double areas[] = {100, 50, 400};
    for (int32_t type : {shpPolygon, shpPolygonZ, shpPolygonM, shpPolyLineZ}) {
        SCOPED_TRACE(type);
        CShapePoly shapes;
        shapes.Polylines = entered;
        const std::string file = File("flaechen" + std::to_string(type) + ".shp");
        ASSERT_TRUE(shapes.WriteShape(file, type));
        EXPECT_EQ(shapes.Polylines[0][1].X, 600010); // the object's own polylines stay
        const std::vector<AShapePoints> written = ShapeFileObjects(file);
        ASSERT_EQ(written.size(), entered.size());
        for (size_t i = 0; i < entered.size(); ++i) {
            SCOPED_TRACE(i);
            const bool polygon = type != shpPolyLineZ;
            const bool reversed = polygon && ShoelaceArea(entered[i]) > 0;
            EXPECT_NEAR(ShoelaceArea(written[i]), polygon ? -areas[i] : ShoelaceArea(entered[i]), 1e-6);
            ASSERT_EQ(written[i].size(), entered[i].size());
            for (size_t v = 0; v < entered[i].size(); ++v) {
                const RShapePoint& want = entered[i][reversed ? entered[i].size() - 1 - v : v];
                EXPECT_EQ(written[i][v].X, want.X);
                EXPECT_EQ(written[i][v].Y, want.Y);
                if (type == shpPolygonZ || type == shpPolyLineZ) {
                    EXPECT_EQ(written[i][v].Z, want.Z);
                    EXPECT_EQ(written[i][v].M, want.M);
                }
            }
        }
    }
}

TEST_F(ShapeFileTest, WriteShapeReportsFailures)
{
    std::filesystem::create_symlink("/dev/full", File("full.shp"));
    CShapePoly shapes;
    shapes.Polylines = {{{1, 2, 0, 0}, {3, 4, 0, 0}}};
    EXPECT_FALSE(shapes.WriteShape(File("nowhere/x.shp"), shpPolyLine));
    EXPECT_FALSE(shapes.WriteShape(File("full.shp"), shpPolyLine));
    EXPECT_FALSE(shapes.WriteShape(File("typ2.shp"), 2));
    int32_t type = 0;
    EXPECT_FALSE(shapes.ReadShapeForImport(File("missing.shp"), type));
}

TEST_F(ShapeFileTest, ReadShapeMovesClipsAndMarksForTheMap)
{
    // LV03 areas for an LV95 map from (2600000, 1200000) to (2600100, 1200100).
    const std::string file = File("areas.shp");
    WriteFixtureShapes(file, SHPT_POLYGON,
                       {
                           {{600010, 200010}, {600090, 200010}, {600090, 200090}, {600010, 200010}},
                           // Only three vertices lie strictly inside: one lies on the edge,
                           // one beyond it.
                           {{600020, 200020}, {600100, 200050}, {600150, 200050}, {600030, 200030},
                            {600020, 200020}},
                           {{600050, 200050}, {600060, 200050}, {600060, 200060}, {600050, 200050}},
                       });
    CShapePoly shapes;
    int32_t type = 0;
    ASSERT_TRUE(shapes.ReadShape(file, 2600000, 1200000, 2600100, 1200100, type));
    EXPECT_EQ(type, shpPolygon);
    ASSERT_EQ(shapes.Polylines.size(), 3u);
    EXPECT_EQ(shapes.Marks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shapes.Polylines[0][1].X, 2600090);
    EXPECT_EQ(shapes.Polylines[0][1].Y, 1200010);
    EXPECT_EQ(shapes.Polylines[1].size(), 3u); // the edge vertex dropped

    CShapeDBF table;
    table.Records = {{"erste"}, {"zweite"}, {"dritte"}};
    DeleteMarkedRecords(shapes, table);
    ASSERT_EQ(shapes.Polylines.size(), 2u);
    EXPECT_EQ(shapes.Polylines[1][0].X, 2600050);
    EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"erste"}, {"dritte"}}));

    // The same areas for an LV03 map need no shift.
    ASSERT_TRUE(shapes.ReadShape(file, 600000, 200000, 600100, 200100, type));
    EXPECT_EQ(shapes.Polylines[0][1].X, 600090);
}

// ---------------------------------------------------------------------------------------
// Without the library.

TEST_F(ShapeFileTest, WithoutTheLibraryEveryOperationAnswersFalse)
{
    const std::string table = File("t.dbf");
    WriteFixtureTable(table, {{"NAME", 'C', 8, 0}}, {{"a"}});
    WriteFixtureShapes(File("s"), SHPT_ARC, {{{0, 0}, {1, 1}}});

    const CShapeDynDLL missing({"libshp-not-installed.so.9"});
    EXPECT_FALSE(missing.Available());
    EXPECT_FALSE(missing.Problem().empty());

    CShapeDBF dbf(missing);
    dbf.SetFieldDefs({{"NAME", ftString, 8, 0}});
    dbf.Records = {{"b"}};
    AFieldDef defs;
    EXPECT_FALSE(dbf.ReadDBFfieldDefs(table, defs));
    EXPECT_FALSE(dbf.ReadDBF(table));
    EXPECT_FALSE(dbf.WriteDBF(File("new.dbf")));
    EXPECT_FALSE(std::filesystem::exists(File("new.dbf")));

    CShapePoly shapes(missing);
    int32_t type = 0;
    EXPECT_FALSE(shapes.ReadShape(File("s.shp"), 0, 0, 10, 10, type));
    EXPECT_FALSE(shapes.ReadShapeForImport(File("s.shp"), type));
    shapes.Polylines = {{{0, 0, 0, 0}}};
    EXPECT_FALSE(shapes.WriteShape(File("new.shp"), shpPolyLine));
    EXPECT_FALSE(std::filesystem::exists(File("new.shp")));

    EXPECT_TRUE(CShapeDynDLL::Process().Available());
}

// ---------------------------------------------------------------------------------------
// Inputs found by fuzzing the reader and the writer, each with the outcome decided for it.

// The field names of a table and its rows as the reader gives them, "names | row | row".
std::string FuzzedTableAsRead(const std::string& file)
{
    CShapeDBF table;
    AFieldDef defs;
    if (!table.ReadDBFfieldDefs(file, defs))
        return "unreadable";
    table.SetFieldDefs(defs);
    if (!table.ReadDBF(file))
        return "unreadable";
    std::string text;
    for (const RFieldDef& def : defs)
        text += def.Name + ",";
    for (const std::vector<std::string>& row : table.Records) {
        text += " |";
        for (const std::string& cell : row)
            text += " " + cell;
    }
    return text;
}

TEST_F(ShapeFileTest, FuzzedInputsGiveTheirDecidedOutcome)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        std::function<std::string(TempFolder&)> run; // what a user gets, as text
        std::string expected;
    } rows[] = {
        // Blanks before the name are no part of it, however many: the table declares UTF-8.
        {"code-page file with UTF-8 after 64 blanks",
         [](TempFolder& f) {
             WriteFixtureTable(f.File("t.dbf"), {{"H\xC3\xB6he", 'C', 12, 0}}, {{"M\xC3\xBCller"}});
             EXPECT_TRUE(test_support::WriteBytes(f.File("t.cpg"), std::string(64, ' ') + "UTF-8"));
             return FuzzedTableAsRead(f.File("t.dbf"));
         },
         "H\xF6he, | M\xFCller"},
        // "Wert\xC5\x81" and "Wert\xC4\x98" (Ł, Ę) both become "Wert?": the second column
        // gets a name of its own (the first number no other field has) and keeps its values;
        // a full-length name is cut for the number.
        {"UTF-8 field names equal after the replacement",
         [](TempFolder& f) {
             WriteFixtureTable(f.File("t.dbf"),
                               {{"Wert\xC5\x81", 'C', 4, 0}, {"Wert\xC4\x98", 'C', 4, 0},
                                {"ABCDEFGH\xC5\x81", 'C', 4, 0}, {"ABCDEFGH\xC4\x98", 'C', 4, 0},
                                {"Wert?_2", 'C', 4, 0}},
                               {{"a", "b", "c", "d", "e"}});
             EXPECT_TRUE(test_support::WriteBytes(f.File("t.cpg"), "UTF-8"));
             return FuzzedTableAsRead(f.File("t.dbf"));
         },
         "Wert?,Wert?_3,ABCDEFGH?,ABCDEFGH_2,Wert?_2, | a b c d e"},
        // Names that differ only in case are equal to a GIS program and to the reader's field
        // matching: "wert\xC5\x81" and "WERT\xC4\x98" both become "wert?" and "WERT?" and the
        // second is named apart, as is a replaced name equal to a whole one but for case; each
        // column keeps its values.
        {"UTF-8 field names equal after the replacement but for case",
         [](TempFolder& f) {
             WriteFixtureTable(f.File("t.dbf"),
                               {{"wert\xC5\x81", 'C', 4, 0}, {"WERT\xC4\x98", 'C', 4, 0},
                                {"Zahl?", 'C', 4, 0}, {"zahl\xC5\x81", 'C', 4, 0}},
                               {{"a", "b", "c", "d"}});
             EXPECT_TRUE(test_support::WriteBytes(f.File("t.cpg"), "UTF-8"));
             return FuzzedTableAsRead(f.File("t.dbf"));
         },
         "wert?,WERT?_2,Zahl?,zahl?_2, | a b c d"},
        // A ring with a NaN coordinate has no direction: the file is refused, not written
        // with the ring counter-clockwise as it came.
        {"polygon ring with a NaN coordinate",
         [nan](TempFolder& f) {
             CShapePoly shapes;
             shapes.Polylines = {{{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}, {0, 0, 0, 0}},
                                 {{0, 0, 0, 0}, {10, 0, 0, 0}, {nan, 10, 0, 0}, {0, 10, 0, 0}, {0, 0, 0, 0}}};
             const bool written = shapes.WriteShape(f.File("flaechen.shp"), shpPolygon);
             return std::string(written ? "written" : "refused") +
                    (std::filesystem::is_empty(f.File("")) ? ", no file" : ", files left");
         },
         "refused, no file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder("shapefuzz");
        EXPECT_EQ(row.run(folder), row.expected);
    }
}

} // namespace

namespace {

// A table of a GIS program with the most fields a dBASE header holds, every name one letter
// that Windows-1252 lacks: each name becomes "?", and every column still gets a name of its
// own, in the order of the fields, without the reader's search for free names going on for
// minutes.
TEST_F(ShapeFileTest, ReadDBFfieldDefsNamesManyEqualReplacedFieldsApart)
{
    constexpr int kFields = 2046; // (65535 - 33) / 32: the header length's limit
    // The bytes as the format lays them out (shapelib's writer would copy the growing header
    // once per field): the file header, one 32-byte descriptor per field ("\xC5\x81", a text
    // of width 1), the terminator, one record of "x" and the end mark.
    const uint32_t headerLength = 32 + 32 * kFields + 1;
    const uint32_t recordLength = 1 + kFields;
    std::string bytes(32, '\0');
    bytes[0] = '\x03';
    bytes[4] = 1; // one record
    bytes[8] = static_cast<char>(headerLength & 0xFF);
    bytes[9] = static_cast<char>(headerLength >> 8);
    bytes[10] = static_cast<char>(recordLength & 0xFF);
    bytes[11] = static_cast<char>(recordLength >> 8);
    for (int i = 0; i < kFields; ++i) {
        std::string field(32, '\0');
        field[0] = '\xC5';
        field[1] = '\x81';
        field[11] = 'C';
        field[16] = 1;
        bytes += field;
    }
    bytes += '\r';
    bytes += ' ' + std::string(kFields, 'x') + '\x1A';
    ASSERT_TRUE(test_support::WriteBytes(File("viele.dbf"), bytes));
    ASSERT_TRUE(test_support::WriteBytes(File("viele.cpg"), "UTF-8"));
    CShapeDBF table;
    AFieldDef defs;
    ASSERT_TRUE(table.ReadDBFfieldDefs(File("viele.dbf"), defs));
    ASSERT_EQ(defs.size(), static_cast<size_t>(kFields));
    EXPECT_EQ(defs[0].Name, "?");
    for (int i = 1; i < kFields; ++i)
        ASSERT_EQ(defs[static_cast<size_t>(i)].Name, "?_" + std::to_string(i + 1)) << i;
}

// A number column declared narrower than its values (an export's column of heights holding a
// value of 10 km, a count column holding a count of 7 digits): written as wide as its widest
// value with the decimals it needs, so that every value reads back as itself, never cut, never
// a column of "*". A column at the dBASE limit stays there.
TEST_F(ShapeFileTest, WriteDBFWidensANumberColumnToItsValues)
{
    struct Row {
        const char* name;
        RFieldDef declared;
        std::vector<std::string> cells;
        int width;    // the column as written (a hand count of the widest value's characters)
        int decimals;
        std::vector<std::string> read; // read back with the written decimals
    } rows[] = {
        {"integers wider than the column", {"ANZ", ftInteger, 3, 0}, {"7", "1234567", "-98765"}, 7, 0,
         {"7", "1234567", "-98765"}},
        {"a height wider than the column", {"H", ftDouble, 6, 2}, {"12345.5", "1.25", "-3"}, 8, 2,
         {"12345.50", "1.25", "-3.00"}},
        {"more decimals make it wider", {"H", ftDouble, 6, 2}, {"123456789.125", "0.5"}, 13, 3,
         {"123456789.125", "0.500"}},
        {"a negative fraction", {"H", ftDouble, 4, 1}, {"-0.0625"}, 7, 4, {"-0.0625"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = File("breit.dbf");
        std::filesystem::remove(file);
        CShapeDBF table;
        table.SetFieldDefs({row.declared});
        for (const std::string& cell : row.cells)
            table.Records.push_back({cell});
        ASSERT_TRUE(table.WriteDBF(file));

        DBFHandle handle = DBFOpen(file.c_str(), "rb");
        ASSERT_NE(handle, nullptr);
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(handle, 0, name, &width, &decimals);
        // The cells' bytes as the file holds them (after the record's deletion flag).
        std::vector<std::string> written;
        for (int r = 0; r < DBFGetRecordCount(handle) && width == row.width; ++r)
            written.emplace_back(DBFReadTuple(handle, r) + 1, static_cast<size_t>(width));
        DBFClose(handle);
        ASSERT_EQ(width, row.width);
        EXPECT_EQ(decimals, row.decimals);
        // Right-aligned in the column, each value whole.
        ASSERT_EQ(written.size(), row.read.size());
        for (size_t r = 0; r < written.size(); ++r)
            EXPECT_EQ(written[r], std::string(static_cast<size_t>(width) - row.read[r].size(), ' ') + row.read[r]);

        CShapeDBF back;
        back.SetFieldDefs({{row.declared.Name, ftDouble, width, decimals}});
        ASSERT_TRUE(back.ReadDBF(file));
        std::vector<std::string> read;
        for (const std::vector<std::string>& record : back.Records)
            read.push_back(record.at(0));
        EXPECT_EQ(read, row.read);
    }
}

// Writes a table whose cells may hold NULs (which libshp's writer of a cell stops at): each
// NUL is written as the byte 1 and then put in place in the records.
void WriteFixtureTableWithNuls(const std::string& file, const std::vector<SColumn>& columns,
                               const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::vector<std::string>> marked = rows;
    for (std::vector<std::string>& row : marked) {
        for (std::string& cell : row)
            std::replace(cell.begin(), cell.end(), '\0', '\x01');
    }
    WriteFixtureTable(file, columns, marked);
    std::string bytes = ReadBytes(file);
    const size_t headerLength = static_cast<unsigned char>(bytes[8]) + 256u * static_cast<unsigned char>(bytes[9]);
    std::replace(bytes.begin() + static_cast<std::ptrdiff_t>(headerLength), bytes.end(), '\x01', '\0');
    ASSERT_TRUE(test_support::WriteBytes(file, bytes));
}

// A cell is its bytes as written: a NUL or a marker inside a number cell makes it no number
// (refused naming table, record, field and the cell, its NUL shown), NULs around it are no part
// of it, as blanks are; a text with a NUL inside is refused, where shapelib's reading would
// end the text at it. A number keeps the digits a double holds where 15 significant digits
// would not read back; one that reads back at 15 keeps the column's decimals.
TEST_F(ShapeFileTest, ACellIsReadWholeByItsBytesAsWritten)
{
    const std::string nul(1, '\0');
    struct Row {
        const char* name;
        SColumn column;
        std::string cell;
        std::string read;    // as read, for a cell that is read
        std::string refused; // the refusal's cause, for a refused one
    } rows[] = {
        {"a NUL inside a number", {"N", 'N', 10, 2}, "12" + nul + "34", "", Format(msg8340d, {"12<NUL>34"})},
        {"NULs before a number", {"N", 'N', 10, 2}, nul + nul + nul + "12.50", "12.50", ""},
        {"NULs after a number", {"N", 'N', 10, 2}, "12.5" + nul + nul, "12.50", ""},
        {"NULs only: no value", {"N", 'N', 10, 2}, nul + nul + nul, "", ""},
        {"a marker inside a number", {"N", 'N', 10, 0}, "1\xA8" "5", "", Format(msg8340d, {"1\xA8" "5"})},
        {"a marker alone", {"N", 'N', 10, 0}, "\xA8", "", Format(msg8340d, {"\xA8"})},
        {"a marker after a number", {"N", 'N', 10, 0}, "20000\xA8", "", Format(msg8340d, {"20000\xA8"})},
        {"a carriage return inside a number", {"N", 'N', 10, 0}, "1\r5", "", Format(msg8340d, {"1<13>5"})},
        {"18 digits of a fraction", {"N", 'N', 24, 18}, "0.123456789012345678", "0.123456789012345680", ""},
        {"17 digits of a whole number", {"N", 'N', 20, 0}, "12345678901234567", "12345678901234568", ""},
        {"17 digits in a column of 2 decimals", {"N", 'N', 20, 2}, "1234567890123456.7", "1234567890123456.80", ""},
        {"a fraction that reads back at 15 digits", {"N", 'N', 24, 18}, "0.1", "0.100000000000000000", ""},
        {"a whole number of 16 digits", {"N", 'N', 20, 0}, "1000000000000000", "1E015", ""},
        {"a NUL inside a text", {"T", 'C', 20, 0}, "Sch" + nul + "tzenhaus", "",
         Format(msg8359a, {int64_t{4}, "Sch<NUL>tzenhaus"})},
        {"a text with NULs after it", {"T", 'C', 20, 0}, "Stand 300m" + nul + nul, "Stand 300m", ""},
        {"a text of NULs: empty", {"T", 'C', 20, 0}, nul + nul, "", ""},
        {"a NUL before a text", {"T", 'C', 20, 0}, nul + "Stand", "", Format(msg8359a, {int64_t{1}, "<NUL>Stand"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = File("bytes.dbf");
        std::filesystem::remove(file);
        WriteFixtureTableWithNuls(file, {{"Name", 'C', 12, 0}, row.column}, {{"a", ""}, {"b", row.cell}});
        CShapeDBF table;
        table.SetFieldDefs({{"NAME", ftString, 12, 0},
                            {row.column.Name, row.column.Native == 'C' ? ftString : ftDouble, row.column.Width,
                             row.column.Decimals}});
        if (row.refused.empty()) {
            ASSERT_TRUE(table.ReadDBF(file));
            EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"a", ""}, {"b", row.read}}));
            continue;
        }
        try {
            table.ReadDBF(file);
            ADD_FAILURE() << "not refused";
        } catch (const EInOutError& refusal) {
            EXPECT_EQ(refusal.what(), CellRefusal(file, 1, row.column.Name, row.refused));
        }
    }
}

// A column expected to hold numbers that the table declares as a date, a logical or a memo
// (a spreadsheet saved it so) holds no number: the table is refused naming it, the column and
// its type, never read as values not given. Expected as such a type, or as text, the same
// column reads as before.
TEST_F(ShapeFileTest, ANumberColumnOfATypeThatHoldsNoNumberIsRefused)
{
    struct Row {
        const char* name;
        SColumn column;
        std::string cell;
        TFieldType expected;
        std::string refusedType; // empty: read, as an empty cell
    } rows[] = {
        {"a date for a count", {"A7_MA", 'D', 8, 0}, "20260501", ftDouble, "D"},
        {"a logical for a count", {"A7_MA", 'L', 1, 0}, "T", ftInteger, "L"},
        {"a memo for a temperature", {"Temp", 'M', 10, 0}, "         1", ftDouble, "M"},
        {"a date expected as a date", {"A7_MA", 'D', 8, 0}, "20260501", ftInvalid, ""},
        {"a logical expected as a logical", {"A7_MA", 'L', 1, 0}, "T", ftLogical, ""},
        {"a date expected as text", {"A7_MA", 'D', 8, 0}, "20260501", ftString, ""},
        // A memo's cell is the number of its block in another file, no text of the table.
        {"a memo expected as text", {"Bem", 'M', 10, 0}, "         1", ftString, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = File("typen.dbf");
        std::filesystem::remove(file);
        WriteFixtureTable(file, {{"Name", 'C', 12, 0}, row.column}, {{"Stand 300m", row.cell}});
        CShapeDBF table;
        table.SetFieldDefs({{"NAME", ftString, 12, 0}, {row.column.Name, row.expected, row.column.Width, 0}});
        if (row.refusedType.empty()) {
            ASSERT_TRUE(table.ReadDBF(file));
            EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"Stand 300m", ""}}));
            continue;
        }
        try {
            table.ReadDBF(file);
            ADD_FAILURE() << "not refused";
        } catch (const EInOutError& refusal) {
            EXPECT_EQ(refusal.what(), Format(msg8359b, {file, row.column.Name, row.refusedType}));
        }
        EXPECT_TRUE(table.Records.empty());
    }
}

// The code page a table declares, by its code-page file (as GIS programs write it) or by the
// language driver of its header, is honoured: "Schützenhaus Süd" written in CP850, CP437,
// CP1250 or UTF-8 comes back as itself. A text whose bytes are not of the declared code page,
// or that holds a character Windows-1252 lacks, is refused naming table, record and field and
// the byte or character; a declaration the program cannot read is refused naming it.
TEST_F(ShapeFileTest, TheDeclaredCodePageIsHonouredOrTheTableRefused)
{
    const std::string name = "Sch\xFCtzenhaus S\xFC" "d";
    struct Row {
        const char* name;
        const char* codePage; // as shapelib writes it: "LDID/n" in the header, else a code-page file
        std::string cell;
        std::string refusal; // after the table's name: empty when the cell reads as `name`
    } rows[] = {
        {"CP850 by its code-page file", "CP850", "Sch\x81tzenhaus S\x81" "d", ""},
        {"850 by its code-page file", "850", "Sch\x81tzenhaus S\x81" "d", ""},
        {"CP850 by the language driver", "LDID/2", "Sch\x81tzenhaus S\x81" "d", ""},
        {"CP437 by the language driver", "LDID/1", "Sch\x81tzenhaus S\x81" "d", ""},
        {"CP437 by its code-page file", "437", "Sch\x81tzenhaus S\x81" "d", ""},
        {"CP1250 by its code-page file", "1250", "Sch\xFCtzenhaus S\xFC" "d", ""},
        {"Windows-1252 by its code-page file", "CP1252", name, ""},
        {"Windows-1252 by the language driver", "LDID/87", name, ""},
        {"UTF-8 by its code-page file", "UTF-8", "Sch\xC3\xBCtzenhaus S\xC3\xBC" "d", ""},
        // Latin-1 bytes under a declaration of UTF-8: named at the byte, never "?".
        {"Latin-1 bytes declared UTF-8", "UTF-8", name,
         ", Datensatz 1, Feld Name: das Byte 0xFC an Stelle 4 ist kein Zeichen der Codepage UTF-8: \"Sch?tzenhaus S?d\""},
        // "Kočevje" in CP1250: "è" it would be as Windows-1252.
        {"a character Windows-1252 lacks", "LDID/200", "Ko\xE8" "evje",
         ", Datensatz 1, Feld Name: das Zeichen U+010D an Stelle 3 gibt es in Windows-1252 nicht: \"Ko?evje\""},
        {"a code page the program cannot read", "KOI9", name, ": die Codepage-Datei @.cpg nennt die Codepage \"KOI9\", "
                                                             "die das Programm nicht lesen kann."},
        {"a language driver without a code page", "LDID/42", name,
         ": der Sprachtreiber 0x2A im Kopf der Tabelle nennt keine Codepage, die das Programm lesen kann."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder("shapecp");
        const std::string file = folder.File("namen.dbf");
        WriteFixtureTable(file, {{"Name", 'C', 30, 0}}, {{row.cell}}, row.codePage);
        CShapeDBF table;
        table.SetFieldDefs({{"NAME", ftString, 30, 0}});
        if (row.refusal.empty()) {
            ASSERT_TRUE(table.ReadDBF(file));
            EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{name}}));
            continue;
        }
        std::string refusal = "Tabelle " + file + row.refusal;
        if (const size_t at = refusal.find("@.cpg"); at != std::string::npos)
            refusal.replace(at, 1, folder.File("namen"));
        try {
            table.ReadDBF(file);
            ADD_FAILURE() << "not refused";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), refusal);
        }
    }
}

} // namespace
