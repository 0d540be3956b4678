// Tests of the line numbers the text reader gives for the lines it delivers: every kind of
// line end counts one line, the LF of a CR LF split over two fills counts once, skipped
// comment lines count, and words read in between do not disturb the count.
#include "foundation/GetLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace get_line_number_test {

// The line number after each line GetLineSkipComments delivers.
std::vector<int64_t> NumbersOfDeliveredLines(const std::string& file)
{
    CGetLine reader(file);
    std::vector<int64_t> numbers;
    std::string line;
    while (reader.GetLineSkipComments(line))
        numbers.push_back(reader.LastLineNumber());
    return numbers;
}

TEST(GetLineNumberTest, EveryLineEndKindCountsOneLine)
{
    test_support::TempFolder temp("getline-number");
    struct Row {
        const char* name;
        std::string text;
        std::vector<int64_t> numbers;
    };
    const Row rows[] = {
        {"CR LF", "a\r\nb\r\nc\r\n", {1, 2, 3}},
        {"bare LF", "a\nb\nc", {1, 2, 3}},
        {"bare CR", "a\rb\rc\r", {1, 2, 3}},
        {"mixed, last line without end", "a\r\n\nb\rc", {1, 3, 4}},
        {"comments and blank lines skipped but counted", "// x\r\n\r\na\r\n# y\r\nb", {3, 5}},
        {"empty file", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumbersOfDeliveredLines(temp.Write("t.txt", row.text)), row.numbers);
    }
}

TEST(GetLineNumberTest, CrLfAcrossTwoFillsCountsOnce)
{
    test_support::TempFolder temp("getline-number");
    // The CR is the last byte of the first fill, its LF the first of the second.
    std::string text(CGetLine::kFillSize - 1, 'x');
    text += "\r\nsecond\r\nthird";
    EXPECT_EQ(NumbersOfDeliveredLines(temp.Write("t.txt", text)), (std::vector<int64_t>{1, 2, 3}));
}

TEST(GetLineNumberTest, WordsReadInBetweenKeepTheCount)
{
    test_support::TempFolder temp("getline-number");
    CGetLine reader(temp.Write("t.txt", "one two\r\nthree\r\nfour\r\nfive\r\n"));
    EXPECT_EQ(reader.LastLineNumber(), 0);
    std::string word;
    ASSERT_TRUE(reader.GetNextWord(word));
    ASSERT_TRUE(reader.GetNextWord(word)); // "two" and its line end
    ASSERT_TRUE(reader.GetNextWord(word)); // "three"
    std::string line;
    ASSERT_TRUE(reader.GetLine(line));
    EXPECT_EQ(line, "four");
    EXPECT_EQ(reader.LastLineNumber(), 3);
    ASSERT_TRUE(reader.GetLine(line));
    EXPECT_EQ(reader.LastLineNumber(), 4);
    EXPECT_FALSE(reader.GetLine(line));
    EXPECT_EQ(reader.LastLineNumber(), 4) << "no line delivered at the end";
}

} // namespace get_line_number_test
