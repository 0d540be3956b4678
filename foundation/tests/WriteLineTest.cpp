// Tests of console output: UTF-8 conversion, progress fields redrawn with backspaces, the
// memo redirect, swallowed console errors, the text-file forms and the number formats.

#include "foundation/WriteLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/TextFile.h"
#include "platform/tests/support/TempFolder.h"

namespace {

// The front end's information window as the original's memo behaved: a list of lines;
// extending the last line of an empty memo fails.
class CMemoLines : public CConsoleSink {
public:
    // One entry per line without its CR LF. An empty vector, a window with no line at all, differs
    // from a vector holding one empty line.
    std::vector<std::string> lines;

    void AddLine(const std::string& text) override { lines.push_back(text); }
    void AppendToLastLine(const std::string& text) override
    {
        // back() on an empty vector would be undefined behaviour, so the failure is made an
        // exception that the writing routines have to catch.
        if (lines.empty())
            throw std::out_of_range("memo without lines");
        lines.back() += text;
    }
    // Joins the lines, cuts n characters from the end and splits again. {"ab", "c"} is five
    // characters long, so deleting three removes "c" and the line break and leaves {"ab"}.
    void DeleteLastChars(std::size_t n) override
    {
        // The whole text has CR LF between lines; deletion may cross them.
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i > 0 ? "\r\n" : "") + lines[i];
        // Without the min, a count above the text's length would wrap around in the unsigned
        // subtraction and erase would throw.
        text.erase(text.size() - std::min(n, text.size()));
        lines.clear();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        // The rest is pushed even when it is empty, so a memo that lost all its text keeps one
        // empty line and can still be appended to.
        lines.push_back(text.substr(start));
    }
};

// A stream buffer that refuses every character.
class CRefusingBuffer : public std::streambuf {
protected:
    // With no put area set, each character reaches overflow, and the eof result makes the ostream
    // set badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

class WriteLineTest : public ::testing::Test {
protected:
    std::ostringstream console;

    void SetUp() override { SetConsoleStream(&console); }
    // Both settings outlive a test, while the memos and streams they may point to are locals of
    // the test body and already destroyed here. Nothing may be written before they are reset.
    void TearDown() override
    {
        SetConsoleStream(nullptr);
        SetMemoPtr(nullptr);
    }
};

TEST_F(WriteLineTest, ConsoleLinesAreUtf8WithLineFeeds)
{
    // The input bytes are Windows-1252: E4 becomes C3 A4, and 80, the euro sign there, becomes E2
    // 82 AC. The empty WriteLnOem only ends the line that WriteOem left open.
    WriteLnOem("\xE4 \xE9 \xFC");
    WriteOem("\x80");
    WriteLnOem("");
    EXPECT_EQ(console.str(), "\xC3\xA4 \xC3\xA9 \xC3\xBC\n\xE2\x82\xAC\n");
}

// A line given in UTF-8 goes out unchanged; the front end's window gets it in Windows-1252.
TEST_F(WriteLineTest, Utf8LinesGoOutUnchanged)
{
    WriteLnUtf8("Cartella: /a/\xCE\x95\xCE\xBB \xC3\xA4");
    EXPECT_EQ(console.str(), "Cartella: /a/\xCE\x95\xCE\xBB \xC3\xA4\n");
    CMemoLines memo;
    SetMemoPtr(&memo);
    WriteLnUtf8("/a/\xC3\xA4");
    // C3 A4 arrives as the single byte E4, and the console text stays as it was, so a line goes to
    // one destination and not to both.
    EXPECT_EQ(memo.lines, std::vector<std::string>{"/a/\xE4"});
    EXPECT_EQ(console.str(), "Cartella: /a/\xCE\x95\xCE\xBB \xC3\xA4\n");
}

TEST_F(WriteLineTest, CounterFieldsStepBackOverThePreviousValue)
{
    // The value 0 opens the field without backspaces; later values first step back over the five
    // characters.
    WriteOemCount(0, 5);
    EXPECT_EQ(console.str(), "    0");
    WriteOemCount(7, 5);
    WriteOemCount(12, 5);
    EXPECT_EQ(console.str(), "    0\b\b\b\b\b    7\b\b\b\b\b   12");
}

TEST_F(WriteLineTest, CounterGrowingPastItsWidthStepsBackOneMore)
{
    WriteOemCount(999, 3);
    console.str("");
    // 1000 needs four characters in a field of three, and four backspaces are expected before it.
    WriteOemCount(1000, 3);
    EXPECT_EQ(console.str(), "\b\b\b\b1000");
    console.str("");
    // A negative width pads on the right, and 0 still opens the field plainly.
    WriteOemCount(0, -3);
    EXPECT_EQ(console.str(), "0  ");
}

TEST_F(WriteLineTest, PercentFields)
{
    // The field is three digits and the percent sign, hence four backspaces unless done is 0. 1 of
    // 8 is 12.5 and gives 13; 30000000 * 100 is 3E9, above the 32-bit limit of 2147483647.
    const struct {
        const char* name;
        int32_t done, total;
        const char* expected;
    } cases[] = {
        {"start is written plainly", 0, 200, "  0%"},
        {"quarter", 50, 200, "\b\b\b\b 25%"},
        {"complete", 200, 200, "\b\b\b\b100%"},
        {"a half percent rounds up", 1, 8, "\b\b\b\b 13%"},
        {"zero total writes nothing", 5, 0, ""},
        {"done*100 beyond 32 bits", 30000000, 60000000, "\b\b\b\b 50%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the stream so that each row is compared with its own output only.
        console.str("");
        WriteOemPercent(c.done, c.total);
        EXPECT_EQ(console.str(), c.expected);
    }
}

TEST_F(WriteLineTest, PercentLineEndsWhenDone)
{
    WriteLnOemPercent(0, 200);
    WriteLnOemPercent(50, 200);
    EXPECT_EQ(console.str(), "  0%\b\b\b\b 25%");
    // Reaching the total adds a space and the line feed; the earlier calls leave the line open.
    WriteLnOemPercent(200, 200);
    EXPECT_EQ(console.str(), "  0%\b\b\b\b 25%\b\b\b\b100% \n");
}

TEST_F(WriteLineTest, MemoTakesTheTextUnconverted)
{
    CMemoLines memo;
    SetMemoPtr(&memo);
    WriteLnOem("Datei: \xE4");
    // Adds "  0%" to the open line. The next call deletes these four characters and adds " 13%",
    // so the memo holds no backspaces.
    WriteOemPercent(0, 8);
    WriteOemPercent(1, 8);
    WriteLnOem("next");
    EXPECT_EQ(memo.lines, (std::vector<std::string>{"Datei: \xE4 13%", "next"}));
    EXPECT_EQ(console.str(), "");
    SetMemoPtr(nullptr);
    WriteOem("back");
    EXPECT_EQ(console.str(), "back");
}

TEST_F(WriteLineTest, MemoWithoutLinesLosesTheTextQuietly)
{
    CMemoLines memo;
    SetMemoPtr(&memo);
    // AppendToLastLine throws on the empty memo. The writer swallows that and does not fall back
    // to the console.
    EXPECT_NO_THROW(WriteOem("lost"));
    EXPECT_NO_THROW(WriteOemCount(0, 3));
    EXPECT_TRUE(memo.lines.empty());
    EXPECT_EQ(console.str(), "");
}

TEST_F(WriteLineTest, ConsoleErrorsAreSwallowed)
{
    CRefusingBuffer refusing;
    std::ostream broken(&refusing);
    // Makes the stream throw on a refused write, so the routines face an exception and not just a
    // state bit.
    broken.exceptions(std::ios::badbit);
    SetConsoleStream(&broken);
    EXPECT_NO_THROW(WriteLnOem("lost"));
    EXPECT_NO_THROW(WriteOemReplace("lost"));
    // The failure is forgotten, so a later write may succeed again.
    EXPECT_TRUE(broken.good());
}

TEST_F(WriteLineTest, CodePageConversionsKeepTheLength)
{
    EXPECT_EQ(AnsiToOemStr("\xE4\xE9\xFC"), "\x84\x82\x81"); // 132, 130, 129
    EXPECT_EQ(OemToAnsiStr("\x84\x82\x81"), "\xE4\xE9\xFC");
    EXPECT_EQ(AnsiToOemStr("Abc"), "Abc");
    EXPECT_EQ(AnsiToOemStr(""), "");
    // CP850 has no euro sign.
    EXPECT_EQ(AnsiToOemStr("\x80"), "?");
}

TEST(WriteLineNumbers, NumStrPrecPadsFixedNotation)
{
    // A negative width aligns left, and a text longer than the width is kept whole. The double
    // nearest 0.15 lies slightly below it, so 0.2 results only if the value is first rounded to 15
    // digits.
    const struct {
        const char* name;
        double value;
        int32_t width, decimals;
        const char* expected;
    } cases[] = {
        {"pi", 3.14159, 8, 2, "    3.14"},
        {"narrow field", -1234.5, 2, 1, "-1234.5"},
        {"left aligned", 3.14159, -8, 2, "3.14    "},
        {"no decimals", 2.5, 3, 0, "  3"},
        {"tie on 15 digits", 0.15, 0, 1, "0.2"},
        // The field is the template "%0.20f", read as every template is read.
        {"more than 18 decimals fall back to two", 1.5, 0, 20, "1.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumStrPrec(c.value, c.width, c.decimals), c.expected);
    }
    EXPECT_THROW(NumStrPrec(1.0, 8, -2), EConvertError);
}

TEST(WriteLineNumbers, KoordStrPrecJoinsTheComponents)
{
    // Width and decimals apply to each component separately, not to the whole text.
    EXPECT_EQ(KoordStrPrec(CV2{1.5, -2}, 1, 1), "(1.5/-2.0)");
    EXPECT_EQ(KoordStrPrec(CV3{1, 2, 3}, 4, 1), "( 1.0/ 2.0/ 3.0)");
    EXPECT_EQ(KoordStrPrec(CV4{1, 2, 450.25, -3}, 0, 0), "(1/2/450/-3)");
}

class WriteLineFileTest : public ::testing::Test {
protected:
    static std::string Bytes(const std::filesystem::path& path)
    {
        return test_support::ReadBytes(path);
    }

    // Must stay declared before folder, whose initialiser reads it; members are initialised in
    // order of declaration.
    test_support::TempFolder mTemp{"writeline-test"};
    const std::filesystem::path folder = mTemp.Path();
};

TEST_F(WriteLineFileTest, FileTextIsWrittenUnchangedWithCrLf)
{
    const std::filesystem::path path = folder / "out.txt";
    TextFile file;
    ASSERT_TRUE(file.Open(path.string(), TextFile::Mode::Write));
    // FC stays one byte here, where the console would get C3 BC, and the line ends in CR LF.
    WriteLnOem(file, "M\xFCller");
    WriteOem(file, "\xE4");
    // WriteOem flushes: the bytes are on disk before the file is closed.
    EXPECT_EQ(Bytes(path), "M\xFCller\r\n\xE4");
    file.Close();
}

TEST_F(WriteLineFileTest, FileWriteErrorsRaise)
{
    TextFile closed;
    EXPECT_THROW(WriteLnOem(closed, "x"), EInOutError);
    // The skip leaves the test, so the check on the unopened file stands before it. /dev/full
    // opens normally and refuses the data with a "no space" error, which has to surface from
    // WriteOem itself.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "/dev/full is not available";
    TextFile file;
    ASSERT_TRUE(file.Open("/dev/full", TextFile::Mode::Write));
    EXPECT_THROW(WriteOem(file, "x"), EInOutError);
}

} // namespace
