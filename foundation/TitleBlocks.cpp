// Title blocks, file appending and the debug tables (see TitleBlocks.h). Only the debug
// tables take the global lock; callers of the other routines from several threads serialise
// them themselves, so none of them may take it again (a nested entry is reported as a fault).

#include "foundation/TitleBlocks.h"

#include <functional>
#include <ostream>
#include <string>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "base/Numbers.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/Paths.h"
#include "platform/Sleep.h"

namespace {

const std::string kCrLf = "\r\n";

// A file warning in the run log: write, count, copy. No lock is taken here: the debug tables
// already hold it, and the appending routines leave locking to their callers.
void LogFileWarning(const std::string& text)
{
    gLogFile.WriteLn(text);
    ++gWarnCountFiles;
    gCloseLogFile_Copy_ReOpen();
}

// Opens an existing file for writing at its end. False when it does not exist; throws
// EInOutError when it exists but cannot be opened.
bool OpenExistingLargeFile(TextFile& file, const std::string& name)
{
    const std::string path = platform::NormalizePath(name);
    if (!platform::EntryExists(path))
        return false;
    if (!file.Open(path, TextFile::Mode::Append))
        throw EInOutError(FileFailureText(FileAction::Write, name, file.Error()));
    return true;
}

// The common frame of the debug tables: lock, open, write the table, close.
void WriteTable(const std::string& fileName, const std::function<void(TextFile&)>& writeRows)
{
    const CGlobalLock lock;
    TextFile file;
    if (!OpenWrite(file, fileName)) {
        LogFileWarning(Format(msg1052, {fileName}));
        return;
    }
    writeRows(file);
    file.Close();
}

std::string Fixed(double value, int32_t width, int32_t decimals)
{
    return NumStrPrec(value, width, decimals);
}

} // namespace

std::string MakeTitle(const std::string& title)
{
    const std::string rule(cTitleRuleWidth, '-');
    std::string block = rule + kCrLf;
    if (title.empty())
        return block;
    const int64_t indent = (int64_t{cTitleRuleWidth} - static_cast<int64_t>(title.size())) / 2;
    if (indent > 0)
        block += std::string(static_cast<std::size_t>(indent), ' ');
    block += title + kCrLf + rule + kCrLf;
    return block;
}

void WriteTitle(TextFile& file, const std::string& title)
{
    file.Write(MakeTitle(title));
    file.Flush();
}

void WriteTitle(std::ostream& stream, const std::string& title)
{
    // Internal text is already the ANSI code page's bytes: written as they are.
    const std::string block = MakeTitle(title);
    stream.write(block.data(), static_cast<std::streamsize>(block.size()));
    if (!stream)
        throw EInOutError(msgErrInProc.Text() + "WriteTitle");
}

namespace {

// The section of `fileName` in `target`: its lines, or none and a warning when it could not
// be read (`lines` null).
void WriteSection(const std::string& fileName, const Astring* lines, TextFile& target)
{
    target.WriteLn();
    target.Write(MakeTitle(fileName));
    if (lines != nullptr) {
        for (const std::string& line : *lines)
            target.WriteLn(line);
    } else {
        LogFileWarning(Format(msg1302, {fileName}));
    }
    target.WriteLn();
    target.WriteLn();
    target.WriteLn();
}

} // namespace

void AppendFile(const std::string& fileName, TextFile& target)
{
    // Read whole before anything is written: a file appended to itself (or to the file it is
    // being copied into) would otherwise read back its own copy and grow without end.
    Astring lines;
    const bool readable = ReadTextLines(fileName, lines);
    WriteSection(fileName, readable ? &lines : nullptr, target);
}

void AppendLines(const std::string& fileName, const Astring& lines, TextFile& target)
{
    WriteSection(fileName, &lines, target);
}

bool AppendSmallToLargeFile(const std::string& smallFileName, const std::string& largeFileName)
{
    // Read whole first, as in AppendFile: the small file may be the large one.
    Astring lines;
    if (!ReadTextLines(smallFileName, lines))
        return false;
    return AppendLinesToLargeFile(smallFileName, lines, largeFileName);
}

bool AppendLinesToLargeFile(const std::string& smallFileName, const Astring& lines, const std::string& largeFileName)
{
    TextFile large;
    if (!OpenExistingLargeFile(large, largeFileName))
        return false;
    large.Write(kCrLf + MakeTitle(smallFileName));
    for (const std::string& line : lines)
        large.WriteLn(line);
    large.Write(kCrLf + kCrLf + kCrLf);
    large.Close();
    return true;
}

bool AppendStrToLargeFile(const std::string& text, const std::string& largeFileName)
{
    TextFile large;
    if (!OpenExistingLargeFile(large, largeFileName))
        return false;
    large.Write(text);
    large.Close();
    return true;
}

void WriteArray(const std::string& fileName, const AV3& points)
{
    WriteTable(fileName, [&](TextFile& file) {
        file.WriteLn("x\ty\tz");
        for (const CV3& p : points)
            file.WriteLn(Fixed(p.x, 10, 2) + "\t" + Fixed(p.y, 10, 2) + "\t" + Fixed(p.z, 10, 2));
    });
}

void WriteArray(const std::string& fileName, double value, const AV2& points)
{
    WriteTable(fileName, [&](TextFile& file) {
        file.WriteLn("Value:" + Fixed(value, 10, 2));
        file.WriteLn("x\ty");
        for (const CV2& p : points)
            file.WriteLn(Fixed(p.x, 10, 2) + "\t" + Fixed(p.y, 10, 2));
    });
}

void WriteArray(const std::string& fileName, const AC& values)
{
    WriteTable(fileName, [&](TextFile& file) {
        file.WriteLn("real\timag");
        for (const CC& c : values)
            file.WriteLn(Fixed(c.re, 5, 10) + "\t" + Fixed(c.im, 5, 10));
    });
}

void WriteArray(const std::string& fileName, int32_t first, int32_t count, const AReal& values)
{
    // The original left the range to its callers and read whatever lay beyond the array;
    // a range outside it is refused here before anything is written.
    const int64_t size = static_cast<int64_t>(values.size());
    if (count > 0 && (first < 0 || int64_t{first} + count > size))
        throw ERangeError(msgErrInProc.Text() + "WriteArray (" + std::to_string(first) + ", " +
                          std::to_string(count) + ", " + std::to_string(size) + ")");
    WriteTable(fileName, [&](TextFile& file) {
        file.WriteLn("Index\tWert");
        for (int64_t i = first; i < int64_t{first} + count; ++i) {
            file.WriteLn(PadTo(std::to_string(i), 10) + "\t" +
                         Fixed(values[static_cast<std::size_t>(i)], 10, 2));
        }
    });
}

void CPUburn(int32_t seconds)
{
    // The original spun on the wall clock, burning a processor and stretching or cutting the
    // pause whenever the clock was set; a sleep on the steady clock does neither.
    platform::SleepMs(int64_t{seconds} * 1000);
}
