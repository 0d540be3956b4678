// Tests of the string lists: cleaning of path files, the name=value form and lookup, the
// missing file, the grid access and the header-mapped tables, each on a file written to a
// temporary folder.
#include "foundation/StringLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using CConsoleLines = test_support::ConsoleLines;

// Gives each test its own temporary folder and captures the console lines, so that a test can
// check both what was reported and that nothing was.
class StringListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMemoPtr(&mConsole);
        // Message texts depend on this global; a fixed value keeps the tests independent of what
        // ran before.
        gLang = 0;
    }
    // The console object is a member and is destroyed after TearDown, so the global pointer to it
    // has to be cleared here.
    void TearDown() override { SetMemoPtr(nullptr); }

    // Writes the bytes to a file of the temporary folder; its name.
    std::string File(const std::string& bytes, const std::string& name = "list.txt")
    {
        return mTemp.Write(name, bytes);
    }

    // Must stay declared before mRoot, whose initialiser calls it: members are initialised in the
    // order of declaration.
    test_support::TempFolder mTemp{"stringlists-test"};
    const std::string mRoot = mTemp.Folder();
    CConsoleLines mConsole;
};

TEST_F(StringListsTest, PathFileIsCleanedAndLookedUpByName)
{
    // Comment and blank lines are already dropped by the constructor; the name=value form comes
    // only with the separate conversion below.
    CStrList list(File("  //comment\r\n\r\nParameter   par.txt\r\n#old\r\nLogdateipfad\r\n"));
    EXPECT_EQ(list.Lines(), (Astring{"Parameter   par.txt", "Logdateipfad"}));
    list.ConvertToSimpleFormat();
    EXPECT_EQ(list.Lines(), (Astring{"Parameter=par.txt", "Logdateipfad="}));
    EXPECT_EQ(list.Values("Parameter"), "par.txt");
    EXPECT_EQ(list.Values("parameter"), "par.txt");
    EXPECT_EQ(list.Values("Logdateipfad"), "");
    EXPECT_EQ(list.IndexOfName("LOGDATEIPFAD"), 1);
    // Names match regardless of case but only as a whole, so the beginning of "Parameter" is not
    // found.
    EXPECT_EQ(list.IndexOfName("Param"), -1);
    // A missing name and a name without a value both give an empty text; only IndexOfName tells
    // them apart.
    EXPECT_EQ(list.Values("Missing"), "");
    EXPECT_TRUE(mConsole.lines.empty());
}

TEST_F(StringListsTest, LinesAreTrimmedAndCommentsAfterBlanksDropped)
{
    // Bare LF, bare CR and CR LF all end lines; a Windows-1252 byte stays as it is.
    CStrList list(File("\t  # indented comment\n  // another\rkeep \xE4 \t\r\n \x01\r\n"
                       "a // not a comment\r\n#"));
    // The line holding just a blank and the byte 1 is gone too, so trimming removes control
    // characters as well. The final "#" counts as a comment although no line end follows it.
    EXPECT_EQ(list.Lines(), (Astring{"keep \xE4", "a // not a comment"}));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(1), "a // not a comment");
    // With two lines the valid indices are 0 and 1; an index on either side of them throws.
    EXPECT_THROW(list.Strings(2), EListError);
    EXPECT_THROW(list.Strings(-1), EListError);
}

TEST_F(StringListsTest, ReadTextLinesKeepsEveryLineAsItIs)
{
    // The old entry shows that the lines read replace the content of the list, and below that a
    // failed read clears it.
    Astring lines{"stale"};
    // Unlike the list, blank and comment lines stay, untrimmed; every kind of line end counts.
    ASSERT_TRUE(ReadTextLines(File(" a \r\n\n# c\rlast"), lines));
    EXPECT_EQ(lines, (Astring{" a ", "", "# c", "last"}));
    lines = {"stale"};
    EXPECT_FALSE(ReadTextLines(mRoot + "missing.txt", lines));
    EXPECT_TRUE(lines.empty());
    // Nothing is written to the console here: reporting the missing file is the caller's part.
    EXPECT_TRUE(mConsole.lines.empty());
}

TEST_F(StringListsTest, SimpleFormOfEveryKindOfLine)
{
    struct Row {
        const char* name;
        const char* line;
        const char* expected;
    };
    // The first run of blanks, tabs and equals signs becomes a single "=", and the rest of the
    // line is left alone. In "k v=w" the blank already ends the name, so the later "=" belongs to
    // the value.
    const Row rows[] = {
        {"name blanks value", "Parameter   par.txt", "Parameter=par.txt"},
        {"blanks around the equals sign", "Name = a b", "Name=a b"},
        {"double equals sign", "name==value", "name=value"},
        {"tab", "name\tvalue", "name=value"},
        {"equals sign and tabs", "name\t=\t=value x", "name=value x"},
        {"lone name", "Logdateipfad", "Logdateipfad="},
        {"simple form already", "k=v w", "k=v w"},
        {"equals sign inside the value", "k v=w", "k=v=w"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStrList list(File(std::string(row.line) + "\r\n"));
        list.ConvertToSimpleFormat();
        EXPECT_EQ(list.Lines(), (Astring{row.expected}));
    }
}

TEST_F(StringListsTest, MissingFileGivesConsoleLineAndEmptyList)
{
    const std::string name = mRoot + "PathsQuarvel.txt";
    CStrList list(name);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(mConsole.lines, (std::vector<std::string>{msgFileNotFound.Text() + name}));
    // Caught by hand because the text is checked too: it ends with the file name, which the list
    // must therefore still know after the failed read.
    try {
        list.ConvertToSimpleFormat();
        FAIL() << "no exception";
    } catch (const EListError& error) {
        EXPECT_EQ(std::string(error.what()), msg0recordsFound.Text() + name);
    }
}

TEST_F(StringListsTest, FileWithoutDataLinesCannotBeConverted)
{
    // Here the file exists, so nothing is reported, but cleaning leaves no line and the conversion
    // throws as it does for a missing file.
    CStrList list(File("// only a comment\r\n\r\n"));
    EXPECT_TRUE(mConsole.lines.empty());
    EXPECT_THROW(list.ConvertToSimpleFormat(), EListError);
}

TEST_F(StringListsTest, GridElementsOfOneLine)
{
    CStrList list(File("a;2.5;c\r\n"));
    struct Row {
        const char* name;
        int32_t row;
        int32_t column;
        bool result;
        const char* text;
        double value;
    };
    // A text such as "a" gives the value 0, so the value alone does not show whether a field is
    // numeric. Without a field the result is false, and text and value are reset rather than left
    // at their old contents.
    const Row rows[] = {
        {"first field", 0, 0, true, "a", 0},
        {"number field", 0, 1, true, "2.5", 2.5},
        {"last field", 0, 2, true, "c", 0},
        {"field the line does not have", 0, 3, false, "", 0},
        {"negative column", 0, -1, false, "", 0},
        {"row beyond the last line", 1, 0, false, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = "stale";
        double value = 99;
        EXPECT_EQ(list.GetGridElement(row.row, row.column, ';', text, value), row.result);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(value, row.value);
    }
}

TEST_F(StringListsTest, NegativeRowIsAListError)
{
    CStrList list(File("a;b\r\n"));
    std::string text;
    double value = 0;
    EXPECT_THROW(list.GetGridElement(-1, 0, ';', text, value), EListError);
    // The grid state is untouched: reading goes on from row 0.
    EXPECT_TRUE(list.GetNextElement(text, value));
    // The whole line comes back as one field: the failed call has not set ";" as the separator
    // either.
    EXPECT_EQ(text, "a;b");
}

TEST_F(StringListsTest, NextElementsRunOverLineEnds)
{
    CStrList list(File("a;b\r\nc\r\n"));
    std::string text;
    double value = 0;
    // This call sets the position and the separator from which the GetNextElement calls below go
    // on.
    ASSERT_TRUE(list.GetGridElement(0, 0, ';', text, value));
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(list.GetNextElement(text, value));
    EXPECT_EQ(text, "b");
    EXPECT_TRUE(list.GetNextElement(text, value));
    EXPECT_EQ(text, "c");
    EXPECT_FALSE(list.GetNextElement(text, value));
    EXPECT_FALSE(list.GetNextElement(text, value));
}

TEST_F(StringListsTest, EmptyFieldsAndSeparatorAtLineEnd)
{
    CStrList list(File("x;;3\r\np;q;\r\n"));
    std::string text;
    double value = 0;
    // Consumes the "x", so the loop below starts with the empty field after it. An empty text is
    // thus no sign of the end; only the return value is.
    ASSERT_TRUE(list.GetGridElement(0, 0, ';', text, value));
    std::vector<std::string> read;
    while (list.GetNextElement(text, value))
        read.push_back(text);
    // The empty field between two separators is read; none follows the final separator.
    EXPECT_EQ(read, (std::vector<std::string>{"", "3", "p", "q"}));
    EXPECT_EQ(value, 0);
}

TEST_F(StringListsTest, TableColumnsFoundByHeaderName)
{
    CStrListExt table(File("X;Y;x\r\n1;2;3\r\n4\r\n5;6;7;8\r\n"));
    EXPECT_EQ(table.GetHeaderFields(';'), (Astring{"X", "Y", "x"}));
    // Header names are compared without regard to case, so "X" matches columns 0 and 2 and gets 2.
    table.MapFields(';', Astring{"X", "Z", "Y"});
    // The last matching column wins; a name absent from the header maps to -1.
    EXPECT_EQ(table.ColumnMap(), (AInteger{2, -1, 1}));

    struct Row {
        const char* name;
        int32_t row;
        Astring texts;
        AReal values;
    };
    // Row 0 is the header, so data starts at row 1. Results stand in the order of the mapped names
    // X, Z, Y: "1;2;3" gives "3" from column 2, nothing for Z and "2" from column 1. The "4" of
    // row 2 is in column 0, which no name maps to.
    const Row rows[] = {
        {"full row", 1, {"3", "", "2"}, {3, 0, 2}},
        {"row with fewer fields than the header", 2, {"", "", ""}, {0, 0, 0}},
        {"row with more fields", 3, {"7", "", "6"}, {7, 0, 6}},
        {"row beyond the last line", 4, {"", "", ""}, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One old entry each, to show that both lists are resized to the three mapped names and
        // keep nothing from an earlier row.
        Astring texts{"stale"};
        AReal values{42};
        table.GetLine(row.row, texts, values);
        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(values, row.values);
    }
    Astring texts;
    AReal values;
    EXPECT_THROW(table.GetLine(-1, texts, values), EListError);
}

TEST_F(StringListsTest, GetLineTakesNothingFromTheFollowingRow)
{
    CStrListExt table(File("A;B;C\r\nshort\r\nnext;row;here\r\n"));
    table.MapFields(';', Astring{"A", "B", "C"});
    Astring texts;
    AReal values;
    // The row has one field for three columns. Reading on as GetNextElement does would cross the
    // line end and fill B and C with "next" and "row".
    table.GetLine(1, texts, values);
    EXPECT_EQ(texts, (Astring{"short", "", ""}));
}

TEST_F(StringListsTest, EmptyHeaderFieldEndsTheHeader)
{
    CStrListExt table(File("A;;C\r\n"));
    // C is left out although it has a name, because reading stops at the empty field before it.
    EXPECT_EQ(table.GetHeaderFields(';'), (Astring{"A"}));
}

TEST_F(StringListsTest, TableKeepsItsLinesAsRead)
{
    CStrListExt table(File("name value\r\n"));
    // The call goes through the base class on purpose: the table's own conversion, which changes
    // nothing, must be reached there too. The plain list's version would give "name=value".
    CStrList& list = table;
    list.ConvertToSimpleFormat();
    EXPECT_EQ(table.Lines(), (Astring{"name value"}));

    CStrListExt empty(mRoot + "missing.txt");
    // A plain list without lines throws here; a table does not, even when its file is missing.
    EXPECT_NO_THROW(empty.ConvertToSimpleFormat());
    EXPECT_TRUE(empty.GetHeaderFields(';').empty());
}

} // namespace
