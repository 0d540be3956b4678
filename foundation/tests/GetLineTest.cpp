// Tests of the buffered text reader: line ends of all three kinds (also across fills),
// byte-order marks and the UTF-8 conversion, words, numbers, mixing word and line
// operations, and the comment-skipping variants. Files are written to a scratch folder.

#include "foundation/GetLine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The tests place bytes relative to the end of a fill through this constant, so they follow the
// reader when its fill size changes. The cast gives the unsigned type that string lengths take.
constexpr std::size_t kFill = static_cast<std::size_t>(CGetLine::kFillSize);

// A literal with embedded NUL bytes as a string of all its bytes.
template <std::size_t N>
std::string Bytes(const char (&literal)[N])
{
    // The length is passed because a string built from the pointer alone would stop at the first
    // NUL. N counts the terminator the compiler adds, so Bytes("\0a") has N = 3 and yields the two
    // bytes NUL and a.
    return std::string(literal, N - 1);
}

class GetLineTest : public ::testing::Test {
protected:
    // Writes the bytes to a file in the scratch folder; its name (ASCII) for the reader.
    std::string Write(const std::string& bytes, const std::string& name = "in.txt") const
    {
        // The table tests write the default name again for each row, so they rely on every write
        // replacing the file's earlier content. Tests that need two files at a time, or a special
        // name, pass their own.
        return mTemp.Write(name, bytes);
    }

    // Must stay declared before mDir: members are initialised in the order of declaration, and
    // mDir takes its path from this one.
    test_support::TempFolder mTemp{"getline"};
    const fs::path mDir = mTemp.Path();
};

// All lines GetLine delivers, then checks that the reader stays at the end.
std::vector<std::string> AllLines(CGetLine& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.GetLine(line)) lines.push_back(line);
    // The failing call empties the line; the text of the last delivered line does not stay in it.
    // The return value therefore has to be tested, since an empty line inside the file looks the
    // same.
    EXPECT_EQ(line, "");
    EXPECT_TRUE(reader.AtEnd());
    // Asking once more at the end must fail again, not deliver one more empty line.
    EXPECT_FALSE(reader.GetLine(line));
    return lines;
}

// Gathers words until GetNextWord fails and checks that the failing call empties the word. It does
// not check AtEnd, so callers that care do so themselves.
std::vector<std::string> AllWords(CGetLine& reader)
{
    std::vector<std::string> words;
    std::string word;
    while (reader.GetNextWord(word)) words.push_back(word);
    EXPECT_EQ(word, "");
    return words;
}

using Lines = std::vector<std::string>;

TEST_F(GetLineTest, LinesOfEveryLineEndKind)
{
    struct Row {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // A line end closes a line and does not separate two: "a\r\n" is one line, and "a\r\n\r\n" is
    // "a" and an empty one. CR LF is one end, but LF CR is two, so "\r\n\n\r" gives three empty
    // lines. A byte-order mark is dropped only when it is complete; EF BB followed by x stays as
    // text.
    const std::vector<Row> rows = {
        {"empty file", "", {}},
        {"only the UTF-8 mark", "\xEF\xBB\xBF", {}},
        {"CR LF, no final line end", "a\r\nb", {"a", "b"}},
        {"CR LF at the end", "a\r\n", {"a"}},
        {"empty line between CR LF", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"bare CR", "a\rb\r", {"a", "b"}},
        {"bare LF", "a\nb\n", {"a", "b"}},
        {"LF LF keeps the empty line", "a\n\nb", {"a", "", "b"}},
        {"CR CR keeps the empty line", "a\r\rb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"empty line at the end", "a\r\n\r\n", {"a", ""}},
        {"only line ends", "\r\n\n\r", {"", "", ""}},
        {"UTF-16 mark skipped", "\xFF\xFEx", {"x"}},
        {"leading A umlaut kept", "\xC4rger\r\n", {"\xC4rger"}},
        {"leading NUL kept", Bytes("\0a"), {Bytes("\0a")}},
        {"incomplete UTF-8 mark is text", "\xEF\xBBx", {"\xEF\xBBx"}},
        {"TAB, 160 and NUL are line text", Bytes("a\t\xA0\0b\r\n"), {Bytes("a\t\xA0\0b")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new reader for each row, so that no buffered bytes or remembered line end of one row
        // reach the next.
        CGetLine reader(Write(row.bytes));
        EXPECT_EQ(AllLines(reader), row.lines);
    }
}

TEST_F(GetLineTest, NoWordInAFileWithoutText)
{
    const std::pair<const char*, std::string> rows[] = {
        {"empty file", ""},
        {"only the UTF-8 mark", "\xEF\xBB\xBF"},
        {"only separators", " \t\r\n\r"},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        CGetLine reader(Write(bytes));
        // Starts filled, so the check below shows that the failing call itself clears the word.
        std::string word = "stale";
        EXPECT_FALSE(reader.GetNextWord(word));
        EXPECT_EQ(word, "");
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST_F(GetLineTest, GetLineCleanedTrimsEachLine)
{
    // Trimming takes blanks, TABs and the control byte 01 from the ends of the line: " \ta \x01"
    // becomes "a".
    CGetLine reader(Write(" \ta \x01\r\n\tb\n  \nc"));
    std::vector<std::string> lines;
    std::string line;
    while (reader.GetLineCleaned(line)) lines.push_back(line);
    // The line of two blanks comes back empty but is still delivered, so only the false return
    // marks the end of the file.
    EXPECT_EQ(lines, (Lines{"a", "b", "", "c"}));
    EXPECT_EQ(line, "");
}

TEST_F(GetLineTest, LineEndsAtTheBoundaryOfTwoFills)
{
    const std::string full(kFill - 1, 'x'); // its line end's first byte ends the fill
    struct Row {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // After a CR as the last byte of a fill, the reader can judge only in the next fill whether an
    // LF belongs to it: an LF there is swallowed, while a second CR ends an empty line of its own.
    // With full + "\r" the file is exactly one fill long, and the empty fill after it must not add
    // a line.
    const std::vector<Row> rows = {
        {"CR ends the fill, LF starts the next", full + "\r\ny\r\n", {full, "y"}},
        {"CR ends the fill, CR starts the next", full + "\r\ry", {full, "", "y"}},
        {"LF ends the fill, LF starts the next", full + "\n\ny", {full, "", "y"}},
        {"line end exactly at the end of the file", full + "\r", {full}},
        {"line runs into the next fill", std::string(kFill + 10, 'z') + "\r\nw", {std::string(kFill + 10, 'z'), "w"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGetLine reader(Write(row.bytes));
        EXPECT_EQ(AllLines(reader), row.lines);
    }
}

TEST_F(GetLineTest, LongLineAndLongWordAreDeliveredWhole)
{
    const std::string longText(100000, 'q');
    {
        CGetLine reader(Write(longText));
        EXPECT_EQ(AllLines(reader), Lines{longText});
    }
    {
        // The blanks in front are skipped and the blank after the long word ends it, so the length
        // of the word has no influence on where it is cut.
        CGetLine reader(Write("  " + longText + " b", "word.txt"));
        EXPECT_EQ(AllWords(reader), (Lines{longText, "b"}));
    }
}

TEST_F(GetLineTest, WordSeparatorsAreTabCrLfAndBlankOnly)
{
    // Byte A0, NUL and form feed do not separate, so they stay inside the last word. The literal
    // is split after \xA0 because a hex escape takes all hex digits that follow, and the f would
    // become part of it.
    CGetLine reader(Write(Bytes("a\tb\rc\nd e\xA0" "f\0g\x0C" "h  \r\n")));
    EXPECT_EQ(AllWords(reader), (Lines{"a", "b", "c", "d", Bytes("e\xA0" "f\0g\x0C" "h")}));
    EXPECT_TRUE(reader.AtEnd());
    std::string line;
    // The last, failing word read has already consumed the blanks and the line end after the final
    // word, so no empty line is left to deliver.
    EXPECT_FALSE(reader.GetLine(line));
}

TEST_F(GetLineTest, WordThenLineOnEveryLineEndKind)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::string nextLine;
    };
    // Reading a word also consumes the one separator that ended it, with CR LF counting as one
    // even when split over two fills. GetLine then starts right behind it: on the next line if the
    // word ended its line, or at "rest of line" if a blank followed. In "A\n\nB" only the first LF
    // is gone, so the second yields an empty line.
    const std::vector<Row> rows = {
        {"CR LF", "A\r\nB\r\n", "B"},
        {"bare LF", "A\nB\n", "B"},
        {"bare CR", "A\rB\r", "B"},
        {"CR LF split over two fills", std::string(kFill - 1, 'A') + "\r\nB", "B"},
        {"blank after the word", "A rest of line\r\nB", "rest of line"},
        {"empty line after the word", "A\n\nB", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGetLine reader(Write(row.bytes));
        std::string word;
        ASSERT_TRUE(reader.GetNextWord(word));
        std::string line;
        ASSERT_TRUE(reader.GetLine(line));
        EXPECT_EQ(line, row.nextLine);
    }
}

TEST_F(GetLineTest, CharReadDeliversEveryByte)
{
    CGetLine reader(Write("a\r\n"));
    std::string read;
    char c = 0;
    while (reader.CharRead(c)) read.push_back(c);
    // CharRead passes CR and LF on singly, without joining them into one line end as the line and
    // word calls do.
    EXPECT_EQ(read, "a\r\n");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.CharRead(c));
}

TEST_F(GetLineTest, CheckNextWordIsCaseSensitive)
{
    CGetLine reader(Write("abc Abc"));
    EXPECT_TRUE(reader.CheckNextWord("abc"));
    // The word is consumed whether it matches or not: this call reads "Abc" and refuses it, which
    // leaves nothing for the next one.
    EXPECT_FALSE(reader.CheckNextWord("abc"));
    // At the end there is no word, and that does not count as a match even for the empty string.
    EXPECT_FALSE(reader.CheckNextWord(""));
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(GetLineTest, NumbersThroughGetNextNumber)
{
    struct Row {
        const char* name;
        std::string text;
        bool ok;
        double value;
        std::string word;
    };
    // A comma is turned into a point in the returned word before the number is read, so "1,5"
    // gives 1.5, while "1.000,5" becomes "1.000.5" with two points and fails. The whole word must
    // be a number, hence no "5m". On failure the value is 0 and the word still holds the text for
    // a message.
    const std::vector<Row> rows = {
        {"exponent", "1e3", true, 1000.0, "1e3"},
        {"sign and point without integer digits", "-.5", true, -0.5, "-.5"},
        {"decimal comma", "1,5", true, 1.5, "1.5"},
        {"leading comma", ",5", true, 0.5, ".5"},
        {"thousands point and comma", "1.000,5", false, 0.0, "1.000.5"},
        {"lone point", ".", true, 0.0, "."},
        {"lone minus", "-", false, 0.0, "-"},
        {"unit after the number", "5m", false, 0.0, "5m"},
        {"hexadecimal", "0x10", false, 0.0, "0x10"},
        {"beyond the double range", "1e999", false, 0.0, "1e999"},
        {"blanks and line ends before", " \t\r\n 2.5", true, 2.5, "2.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The word added here shows below that a call, failed or not, consumes exactly one word.
        CGetLine reader(Write(row.text + " next"));
        std::string word;
        // A start value that no row expects, so a 0 afterwards was written by the call.
        double value = -1.0;
        EXPECT_EQ(reader.GetNextNumber(word, value), row.ok);
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(word, row.word);
        ASSERT_TRUE(reader.GetNextWord(word));
        EXPECT_EQ(word, "next");
    }
}

TEST_F(GetLineTest, GetNextNumberAtTheEnd)
{
    CGetLine reader(Write(" \r\n"));
    std::string word = "old";
    double value = 7.0;
    // With only separators left, the call clears both outputs, so no value of an earlier read
    // survives.
    EXPECT_FALSE(reader.GetNextNumber(word, value));
    EXPECT_EQ(word, "");
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(GetLineTest, IntegersThroughGetNextInt)
{
    struct Row {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Unlike GetNextNumber, this call accepts hexadecimal with 0x, $ or x in front: "$1F" is 31.
    // It does not round, so "1.5" is refused. Both limits of int32_t are accepted, and one more
    // than the upper limit fails with value 0 instead of wrapping.
    const std::vector<Row> rows = {
        {"0x10", true, 16}, {"$1F", true, 31},        {"x1f", true, 31},          {"-12", true, -12},
        {"1.5", false, 0},  {"2147483647", true, INT32_MAX}, {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        CGetLine reader(Write(std::string(row.text) + "\r\n"));
        int32_t value = -1;
        EXPECT_EQ(reader.GetNextInt(value), row.ok);
        EXPECT_EQ(value, row.value);
    }
}

TEST_F(GetLineTest, GetNextValueRoundsHalvesToEven)
{
    struct Row {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The range is judged after rounding: 2147483647.4 rounds down to INT32_MAX and passes, while
    // 2147483647.5 lies halfway and goes to the even 2147483648, which no longer fits. Halves go
    // to the even neighbour on both sides of zero, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const std::vector<Row> rows = {
        {"2.5", true, 2},        {"3.5", true, 4},       {"-2.5", true, -2},
        {"2,6", true, 3},        {"word", false, 0},     {"2147483647.4", true, INT32_MAX},
        {"2147483647.5", false, 0}, {"3e9", false, 0},   {"-1e300", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        CGetLine reader(Write(row.text));
        std::string word;
        int32_t value = -1;
        EXPECT_EQ(reader.GetNextValue(word, value), row.ok);
        EXPECT_EQ(value, row.value);
    }
}

TEST_F(GetLineTest, PointAndPointList)
{
    {
        // A point is three numbers in a row, and line ends between them would count as plain
        // separators. The word returned is that of the first coordinate.
        CGetLine reader(Write("1 2,5 3\n4 5 x"));
        std::string word;
        CV3 p;
        ASSERT_TRUE(reader.GetNextValue(word, p));
        EXPECT_EQ(word, "1");
        EXPECT_EQ(p.x, 1.0);
        EXPECT_EQ(p.y, 2.5);
        EXPECT_EQ(p.z, 3.0);
        // The x where the third number should be makes the call fail, but the two coordinates read
        // before it stay in the point and the third becomes 0.
        EXPECT_FALSE(reader.GetNextValue(word, p));
        EXPECT_EQ(word, "4");
        EXPECT_EQ(p.x, 4.0);
        EXPECT_EQ(p.y, 5.0);
        EXPECT_EQ(p.z, 0.0);
    }
    struct Row {
        const char* name;
        std::string text;
        bool ok;
        std::size_t points;
    };
    // The word "end" in any case closes the list and makes it succeed. A point is added only when
    // complete: "1 2 3 4 5" leaves one point and fails, because the file ends before the second
    // has its z.
    const std::vector<Row> rows = {
        {"closed by end", "1 2 3 4 5 6 end", true, 2},
        {"file ends inside a point", "1 2 3 4 5", false, 1},
        {"bad y before END", "1 2 3 4 x END", false, 1},
        {"END first", "END", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGetLine reader(Write(row.text));
        std::string word = "keep";
        // Starts with five points, so the sizes below also prove that the call empties the list
        // first.
        AV3 points(5);
        EXPECT_EQ(reader.GetNextValue(word, points), row.ok);
        EXPECT_EQ(points.size(), row.points);
        EXPECT_EQ(word, "keep");
    }
}

TEST_F(GetLineTest, NamedNumbers)
{
    {
        // The name is compared without regard to case, so "RMAX" and "rmax" both match "Rmax".
        // Success needs a matching name and a number in range. Each call consumes the name and its
        // number even when it fails, which keeps the next call at the next pair.
        CGetLine reader(Write("RMAX 5\r\nDist 5.5\r\nrmax 3e9\r\n"));
        int32_t value = -1;
        EXPECT_TRUE(reader.GetNextNamedNumber("Rmax", value));
        EXPECT_EQ(value, 5);
        EXPECT_FALSE(reader.GetNextNamedNumber("Rmax", value));
        EXPECT_EQ(value, 6); // 5.5 rounds to the even 6; the value comes also on a wrong name
        // Here the name matches, but 3e9 does not fit an int32_t, so the call fails with 0.
        EXPECT_FALSE(reader.GetNextNamedNumber("Rmax", value));
        EXPECT_EQ(value, 0);
        EXPECT_FALSE(reader.GetNextNamedNumber("Rmax", value));
    }
    {
        CGetLine reader(Write("dist 2,25 Dist"));
        double value = -1.0;
        EXPECT_TRUE(reader.GetNextNamedNumber("DIST", value));
        EXPECT_EQ(value, 2.25);
        // The name matches but the file ends before a number, so the 2.25 of the previous call is
        // replaced by 0.
        EXPECT_FALSE(reader.GetNextNamedNumber("DIST", value));
        EXPECT_EQ(value, 0.0);
    }
}

// The same three-line text with each kind of line end.
std::string WithEnds(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    // The end follows the last line too: "one" and "two" with LF give "one\ntwo\n".
    for (const std::string& l : lines) text += l + end;
    return text;
}

const std::vector<std::pair<const char*, std::string>> kLineEnds = {
    {"CR LF", "\r\n"}, {"bare LF", "\n"}, {"bare CR", "\r"}};

TEST_F(GetLineTest, SearchLineStartLooksAtFirstWordsOnly)
{
    for (const auto& [name, end] : kLineEnds) {
        SCOPED_TRACE(name);
        const std::string text = WithEnds({"X", "Y 1 Z", "  Z 2", "W"}, end);
        {
            CGetLine reader(Write(text));
            ASSERT_TRUE(reader.SearchLineStart("Y"));
            std::string word;
            // The search stops right behind the word it found, so the next read gives the rest of
            // that line.
            ASSERT_TRUE(reader.GetNextWord(word));
            EXPECT_EQ(word, "1");
        }
        {
            // The Z in the middle of the second line does not count.
            CGetLine reader(Write(text));
            // Blanks before the first word of a line do not matter, so the indented Z is found.
            ASSERT_TRUE(reader.SearchLineStart("Z"));
            std::string word;
            ASSERT_TRUE(reader.GetNextWord(word));
            EXPECT_EQ(word, "2");
            // A search goes on from the current position and never back, so W is found once and
            // the second search for it fails.
            EXPECT_TRUE(reader.SearchLineStart("W"));
            EXPECT_FALSE(reader.SearchLineStart("W"));
        }
        {
            CGetLine reader(Write(text));
            // The 1 is the second word of its line. A failed search has read the file to its end,
            // so after it nothing more can be read from this reader.
            EXPECT_FALSE(reader.SearchLineStart("1"));
            EXPECT_TRUE(reader.AtEnd());
            std::string line;
            EXPECT_FALSE(reader.GetLine(line));
        }
    }
}

TEST_F(GetLineTest, SkipTillLineFeedEndsTheCurrentLine)
{
    for (const auto& [name, end] : kLineEnds) {
        SCOPED_TRACE(name);
        // Key-value lines read as the parameter file reads them.
        {
            CGetLine reader(Write(WithEnds({"a 1 rest", "b 2", "// c 3", "d 4"}, end)));
            std::vector<std::string> keys;
            std::string key;
            std::string word;
            double value = 0;
            // The loop needs the reader at the start of a line for each key. Without the skip,
            // "rest" in the first line would be taken for the next key.
            while (reader.GetNextWord(key)) {
                if (key == "//") {
                    ASSERT_TRUE(reader.SkipTillLineFeed());
                    continue;
                }
                ASSERT_TRUE(reader.GetNextNumber(word, value));
                keys.push_back(key + "=" + word);
                // A false return means no line end was left to skip, so there is no further line.
                if (!reader.SkipTillLineFeed()) break;
            }
            EXPECT_EQ(keys, (Lines{"a=1", "b=2", "d=4"}));
        }
        // From the start of the file each call skips one line.
        {
            CGetLine reader(Write(WithEnds({"one", "two", "three"}, end)));
            EXPECT_TRUE(reader.SkipTillLineFeed());
            EXPECT_TRUE(reader.SkipTillLineFeed());
            std::string line;
            ASSERT_TRUE(reader.GetLine(line));
            EXPECT_EQ(line, "three");
            EXPECT_TRUE(reader.SkipTillLineFeed()); // after a line only its line end is left
            EXPECT_FALSE(reader.SkipTillLineFeed());
            EXPECT_TRUE(reader.AtEnd());
        }
    }
}

TEST_F(GetLineTest, SkipTillLineFeedOverTheFillBoundary)
{
    // The skip must take the LF from the second fill along with the CR that closes the first;
    // otherwise GetLine would deliver an empty line before "next".
    CGetLine reader(Write(std::string(kFill - 1, 's') + "\r\nnext"));
    EXPECT_TRUE(reader.SkipTillLineFeed());
    std::string line;
    ASSERT_TRUE(reader.GetLine(line));
    EXPECT_EQ(line, "next");
}

TEST_F(GetLineTest, CommentSkippingVariants)
{
    const std::string text = WithEnds({"// c", "", "#h", "x", "   ", "  // y", "// d", "z"}, "\r\n");
    {
        CGetLine reader(Write(text));
        std::vector<std::string> lines;
        std::string line;
        while (reader.GetLineSkipComments(line)) lines.push_back(line);
        // Drops comments starting with // or #, and lines that are empty or hold only blanks. The
        // marker counts only in the first column, so the indented "  // y" is delivered with its
        // blanks.
        EXPECT_EQ(lines, (Lines{"x", "  // y", "z"}));
    }
    {
        CGetLine reader(Write(text));
        std::vector<std::string> lines;
        std::string line;
        while (reader.GetLineSkipComments2(line)) lines.push_back(line);
        // The second variant drops both kinds of comment too but delivers empty and blank lines
        // unchanged.
        EXPECT_EQ(lines, (Lines{"", "x", "   ", "  // y", "z"}));
    }
    {
        CGetLine reader(Write(text));
        std::vector<std::string> lines;
        std::string line;
        bool hash = false;
        while (reader.GetLineSkipComments3(line, hash)) lines.push_back(line + (hash ? " (hash)" : ""));
        // The third variant drops // comments and blank lines, but delivers a # line with its
        // marker and sets the flag for it.
        EXPECT_EQ(lines, (Lines{"#h (hash)", "x", "  // y", "z"}));
        // The flag is set anew for each line, so the true from "#h" does not stick.
        EXPECT_FALSE(hash);
    }
}

TEST_F(GetLineTest, Utf8MarkConvertsToWindows1252)
{
    // The fixture holds the UTF-8 mark, umlauts, the euro sign and a snowman (which
    // Windows-1252 lacks), with CR LF ends.
    CGetLine reader(test_support::DataFile("getline_utf8_bom.txt"));
    // Each character becomes one byte, the three-byte euro sign 80, and a character without a
    // counterpart becomes a question mark. The literal is split before the e, which would
    // otherwise extend the hex escape.
    EXPECT_EQ(AllLines(reader), (Lines{"Gr\xFC\xDF" "e \xC4rger", "\x80 5 ?", "end"}));
}

TEST_F(GetLineTest, Windows1252FileKeepsItsBytes)
{
    CGetLine reader(test_support::DataFile("getline_cp1252.txt"));
    // Without the UTF-8 mark nothing is converted, even though these bytes would be broken UTF-8.
    EXPECT_EQ(AllLines(reader), (Lines{"\xC4rger \xFC" "ber", "\xA8\xA8\xA8TOPO"}));
}

TEST_F(GetLineTest, BrokenUtf8BecomesQuestionMarks)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::string line;
    };
    // The start of a valid sequence that breaks off gives one "?" for all its bytes, and the byte
    // that broke it is read afresh: E2 82 C3 A4 gives "?" and then E4. Bytes that cannot begin or
    // continue a valid sequence give one each, so the surrogate ED A0 80 gives three.
    const std::vector<Row> rows = {
        {"lone continuation byte", "a\x80z", "a?z"},
        {"sequence broken by ASCII", "\xC3(", "?("},
        {"sequence broken by a lead byte", "\xE2\x82\xC3\xA4", "?\xE4"},
        {"overlong form", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"file ends inside a sequence", "ab\xE2\x82", "ab?"},
        {"unassigned Windows-1252 byte round-trips", "\xC2\x81", "\x81"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mark in front switches the conversion on; without it the bytes would be delivered as
        // they are.
        CGetLine reader(Write("\xEF\xBB\xBF" + row.bytes));
        EXPECT_EQ(AllLines(reader), Lines{row.line});
    }
}

TEST_F(GetLineTest, Utf8SequencesSplitAcrossFills)
{
    // The first fill holds the mark and kFill - 3 bytes of text.
    const std::size_t firstText = kFill - 3;
    struct Row {
        const char* name;
        std::size_t before; // ASCII bytes before the sequence
        std::string sequence;
        std::string converted;
    };
    // With firstText - 1 bytes before it, the sequence starts at the last byte of the first fill:
    // 3 for the mark and kFill - 4 of text make kFill - 1. One byte less before it moves one more
    // byte of the sequence into the first fill. The reader has to keep that start until the next
    // fill completes or breaks it.
    const std::vector<Row> rows = {
        {"two bytes split 1|1", firstText - 1, "\xC3\xA4", "\xE4"},
        {"three bytes split 1|2", firstText - 1, "\xE2\x82\xAC", "\x80"},
        {"three bytes split 2|1", firstText - 2, "\xE2\x82\xAC", "\x80"},
        {"four bytes split 3|1", firstText - 3, "\xF0\x9F\x98\x80", "?"},
        {"sequence broken by the next fill's first byte", firstText - 1, "\xC3", "?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A full second fill of text follows, so a "?" for a broken sequence must still fit.
        const std::string tail(kFill + 5, 'b');
        CGetLine reader(Write("\xEF\xBB\xBF" + std::string(row.before, 'a') + row.sequence + tail));
        EXPECT_EQ(AllLines(reader), Lines{std::string(row.before, 'a') + row.converted + tail});
    }
}

TEST_F(GetLineTest, SequenceCutByTheEndAloneInTheLastFill)
{
    // The first fill is full; the last one holds nothing but the start of a sequence, so
    // the "?" for it is all that fill yields.
    const std::string text(kFill - 3, 'a');
    // Mark and text are 3 + (kFill - 3) bytes, exactly one fill, so E2 82 stands alone in the
    // second.
    CGetLine reader(Write("\xEF\xBB\xBF" + text + "\xE2\x82"));
    EXPECT_EQ(AllLines(reader), Lines{text + "?"});
    char c = 0;
    EXPECT_FALSE(reader.CharRead(c));
}

TEST_F(GetLineTest, NamesAreWindows1252AndFoundWithoutRegardToCase)
{
    // The reader takes its file name in Windows-1252, where the umlaut is the single byte E4, and
    // has to convert it to the two bytes C3 A4 to find this file.
    Write("umlaut\r\n", "L\xC3\xA4rm.txt"); // the name on disk is UTF-8
    CGetLine umlaut((mDir / "L").string() + "\xE4rm.txt");
    std::string line;
    ASSERT_TRUE(umlaut.GetLine(line));
    EXPECT_EQ(line, "umlaut");

    Write("case\r\n", "Data.TXT");
    CGetLine anyCase((mDir / "data.txt").string());
    ASSERT_TRUE(anyCase.GetLine(line));
    EXPECT_EQ(line, "case");
}

TEST_F(GetLineTest, FileThatCannotBeOpenedThrows)
{
    // The constructor itself throws, so a caller never holds a reader without a readable file.
    EXPECT_THROW(CGetLine((mDir / "missing.txt").string()), EInOutError);
    // A folder opens but cannot be read.
    EXPECT_THROW(CGetLine(mDir.string()), EInOutError);
}

// What cannot be read as a file is named with its cause in the run's language, never in the C
// library's English; a pipe under the name is refused, not waited on. Each reader is made in
// a child under a bound (the old open waited on the pipe for ever); a file root may not read
// is one of root's that the child, as the user nobody, opens.
TEST_F(GetLineTest, WhatCannotBeReadIsNamedWithItsCauseInTheRunsLanguageAndNeverWaitedOn)
{
    // Lets other users pass through the folder, so that for the user nobody it is the mode of the
    // file itself that refuses the read.
    fs::permissions(mDir, fs::perms(0755));
    const std::string pipe = (mDir / "pipe.txt").string();
    // Opening a pipe for reading normally blocks until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string folder = (mDir / "folder.txt").string();
    fs::create_directory(folder);
    const std::string secret = Write("root's only\r\n", "secret.txt");
    fs::permissions(secret, fs::perms(0600));
    struct Row {
        const char* what;
        std::string name;
        int error;
        int32_t lang;
        bool asNobody;
    };
    const Row rows[] = {
        {"a missing file", (mDir / "missing.txt").string(), ENOENT, 0, false},
        {"a pipe", pipe, ESPIPE, 1, false},
        {"a folder", folder, EISDIR, 2, false},
        {"a file the user may not read", secret, EACCES, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Only the row that needs the other user is left out where the process cannot change to
        // one; the others still run.
        if (row.asNobody && !test_support::CanActAsAnotherUser()) {
            continue;
        }
        // Set before the expected text is made and before the child starts, so both use the same
        // language.
        gLang = row.lang;
        const std::string expected = FileFailureText(FileAction::Read, row.name, row.error);
        // The result leaves the child as an exit code, since a failed check inside it would not
        // reach the parent's test: 0 for the expected text, 1 for another, 2 if the constructor
        // did not throw.
        const auto read = [&row, &expected] {
            try {
                CGetLine reader(row.name);
            } catch (const EInOutError& error) {
                return std::string(error.what()) == expected ? 0 : 1;
            }
            return 2;
        };
        const test_support::RBoundedRun ended = test_support::RunRoutineBounded(
            [&] { return row.asNobody ? test_support::RunAsNobody(read) : read(); });
        // Reset before the first ASSERT, which leaves the test when it fails and would otherwise
        // hand the row's language on to later tests.
        gLang = 0;
        ASSERT_TRUE(ended.Started);
        EXPECT_FALSE(ended.Waited) << "the open waited";
        EXPECT_EQ(ended.ExitCode, 0) << "1: another text than " << expected << "; 2: no refusal";
    }
}

} // namespace
