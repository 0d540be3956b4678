// The terminal lines of a program's output: progress overwritten in place as on a console,
// line ends, broken UTF-8, and the output arriving in pieces split anywhere.
#include "gui/core/TerminalLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TerminalScreen {
    std::vector<std::string> lines; // the finished lines
    std::string current;            // the line under the cursor
};

// Feeds the pieces one after the other, the finished lines taken after each, as the output
// window does.
TerminalScreen FeedPieces(const std::vector<std::string>& pieces, bool end = true)
{
    CTerminalLines terminal;
    TerminalScreen screen;
    for (const std::string& piece : pieces) {
        terminal.Feed(piece);
        for (std::string& line : terminal.TakeFinishedLines())
            screen.lines.push_back(std::move(line));
    }
    if (end)
        terminal.Flush();
    for (std::string& line : terminal.TakeFinishedLines())
        screen.lines.push_back(std::move(line));
    screen.current = terminal.CurrentLine();
    return screen;
}

std::string Backspaces(std::size_t n)
{
    return std::string(n, '\b');
}

// What the kernel writes around its count of steps and its remaining time (UTF-8, as its
// console output is): a placeholder line overwritten from its fourth column on with each
// count, then a line the remaining time overwrites, umlauts and a CR LF among them.
std::string KernelProgress()
{
    std::string out = "Schritte:\n                 " + std::string(42, 'x');
    for (const char* count : {"       1 von      484    0.2 %, noch        0.08 Stunden",
                              "     365 von      484   75.4 %, noch        0.00 Stunden",
                              "     484 von      484  100.0 %, noch        0.00 Stunden"})
        out += Backspaces(56) + count;
    out += "\n\n       484 Teilquellen-Empf\xC3\xA4ngerpaare\n";
    out += "           dddd:hh:mm:ss verbleiben\n";
    out += Backspaces(24) + "    --.- % ----:--:--:--" + Backspaces(24) +
           "     0.0 %    0:00:00:00\n";
    out += "Geb\xC3\xA4udedatei\r\nPrim\xC3\xA4rfl\xC3\xA4" "chen...";
    return out;
}

const std::vector<std::string> cKernelLines = {
    "Schritte:",
    "        484 von      484  100.0 %, noch        0.00 Stunden",
    "",
    "       484 Teilquellen-Empf\xC3\xA4ngerpaare",
    "           dddd:hh:mm:ss verbleiben",
    "     0.0 %    0:00:00:00",
    "Geb\xC3\xA4udedatei",
};
const std::string cKernelCurrent = "Prim\xC3\xA4rfl\xC3\xA4" "chen...";

TEST(TerminalLines, TheKernelsProgressShowsAsOnAConsole)
{
    const TerminalScreen screen = FeedPieces({KernelProgress()});
    EXPECT_EQ(screen.lines, cKernelLines);
    EXPECT_EQ(screen.current, cKernelCurrent);
}

TEST(TerminalLines, PiecesSplitAnywhereGiveTheSameLines)
{
    const std::string out = KernelProgress();
    // Every split into two pieces: within a UTF-8 character, between "\r" and "\n", amid
    // the backspaces.
    for (std::size_t at = 0; at <= out.size(); ++at) {
        SCOPED_TRACE(at);
        const TerminalScreen screen = FeedPieces({out.substr(0, at), out.substr(at)});
        ASSERT_EQ(screen.lines, cKernelLines);
        ASSERT_EQ(screen.current, cKernelCurrent);
    }
    // And one byte at a time.
    std::vector<std::string> bytes;
    for (const char c : out)
        bytes.emplace_back(1, c);
    const TerminalScreen screen = FeedPieces(bytes);
    EXPECT_EQ(screen.lines, cKernelLines);
    EXPECT_EQ(screen.current, cKernelCurrent);
}

TEST(TerminalLines, CursorMovesAndOverwrites)
{
    struct Row {
        const char* name;
        std::string out;
        std::vector<std::string> lines;
        std::string current;
    };
    const std::vector<Row> rows = {
        {"carriage return overwrites from the start", "abcdef\rxy", {}, "xycdef"},
        {"CR LF ends one line", "a\r\nb\r\n\r\n", {"a", "b", ""}, ""},
        {"a bare CR ends no line", "one\rtwo\r", {}, "two"},
        {"backspace stops at the line's start", "ab\b\b\b\bX", {}, "Xb"},
        {"backspace does not reach the line before", "ab\n\bX", {"ab"}, "X"},
        {"backspaces count characters, not bytes", "Geb\xC3\xA4ude\b\b\b\b\bXXXXX", {}, "GeXXXXX"},
        {"backspace moves without erasing", "abc\b", {}, "abc"},
        {"tab goes to the next multiple of 8", "a\tb\n12345678\tc", {"a       b"},
         "12345678        c"},
        {"tab moves over text without erasing", "abcdefghij\r\tX", {}, "abcdefghXj"},
        {"other control characters show nothing", "a\x07" "b\x1b\x7f" "c\xC2\x85" "d", {}, "abcd"},
        {"text ends without a line end", "first\nsecond", {"first"}, "second"},
        {"four-byte characters", "\xF0\x9F\x98\x80\b!", {}, "!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TerminalScreen screen = FeedPieces({row.out});
        EXPECT_EQ(screen.lines, row.lines);
        EXPECT_EQ(screen.current, row.current);
    }
}

TEST(TerminalLines, BrokenUtf8ShowsReplacementCharacters)
{
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    struct Row {
        const char* name;
        std::vector<std::string> pieces;
        std::string current;
    };
    const std::vector<Row> rows = {
        {"a Windows-1252 umlaut", {"M\xE4rz"}, "M" + r + "rz"},
        {"a stray continuation byte", {"a\x80" "b"}, "a" + r + "b"},
        {"a character cut by a plain one", {"a\xC3" "b"}, "a" + r + "b"},
        {"a character cut by the next beginning", {"\xE2\x82", "\xC3\xA4"}, r + "\xC3\xA4"},
        {"an overlong form", {"\xC0\xAF"}, r + r},
        {"a surrogate", {"\xED\xA0\x80"}, r + r + r},
        {"beyond U+10FFFF", {"\xF4\x90\x80\x80"}, r + r + r + r},
        {"a character the output ends in", {"ok\xE2\x82"}, "ok" + r},
        {"a line end cuts a character", {"x\xC3\n"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FeedPieces(row.pieces).current, row.current);
    }
    const TerminalScreen cut = FeedPieces({"x\xC3\n"});
    EXPECT_EQ(cut.lines, std::vector<std::string>{"x" + r});
}

TEST(TerminalLines, AnUnendedCharacterWaitsForTheNextPiece)
{
    CTerminalLines terminal;
    terminal.Feed("\xC3");
    EXPECT_EQ(terminal.CurrentLine(), "");
    terminal.Feed("\xA4");
    EXPECT_EQ(terminal.CurrentLine(), "\xC3\xA4");
    // The finished lines are handed out once.
    terminal.Feed("\nnext");
    EXPECT_EQ(terminal.TakeFinishedLines(), std::vector<std::string>{"\xC3\xA4"});
    EXPECT_TRUE(terminal.TakeFinishedLines().empty());
    EXPECT_EQ(terminal.CurrentLine(), "next");
}

} // namespace
