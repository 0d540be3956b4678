// The lines a terminal shows of a program's output: the kernel overwrites its progress line
// with backspaces and carriage returns, as on a console, and only the finished lines and the
// line under the cursor are kept. The output is UTF-8 and may arrive split at any byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CTerminalLines {
public:
    // Takes the next bytes of the output. "\n" ends the line under the cursor (a "\r" before
    // it only returns the cursor, so "\r\n" is one line end), "\r" returns the cursor to the
    // line's start, "\b" moves it back one character but not past the start, "\t" moves it
    // to the next multiple of 8 columns, any other character overwrites the one under the
    // cursor or extends the line. Other control characters show nothing; a byte that is not
    // part of a valid UTF-8 character shows as U+FFFD.
    void Feed(std::string_view bytes);

    // The end of the output: a character left incomplete shows as U+FFFD.
    void Flush();

    // The lines ended since the last call, oldest first, UTF-8 without their line ends.
    std::vector<std::string> TakeFinishedLines();

    // The line under the cursor, UTF-8.
    std::string CurrentLine() const;

private:
    void Decode(unsigned char byte);
    void DropIncomplete();
    void Put(char32_t c);

    std::vector<std::string> mFinished;
    std::u32string mLine;
    std::size_t mCursor = 0;
    // A UTF-8 character begun in one piece of the output and ended in a later one.
    char32_t mPartial = 0;
    int mMissing = 0;     // continuation bytes still expected
    unsigned char mLow = 0x80, mHigh = 0xBF; // the range of the next continuation byte
};
