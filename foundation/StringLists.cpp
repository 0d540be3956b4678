// String lists of cleaned file lines (see StringLists.h). Positions of the grid access are
// 1-based character positions, as the path-file and table readers count them.

#include "foundation/StringLists.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "base/Exceptions.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/procs.h"
#include "platform/Paths.h"

namespace {

// Turns text files into lists of data lines and serves these by name or as separated fields. The
// constructors pass raw lines through KeepCleaned, so a row number counts kept lines, not lines of
// the file. GetGridElement searches a row from its start and leaves row, separator and position
// behind, from which GetNextElement carries on. In a table, MapFields must run before GetLine,
// which uses the column map and separator it stored; a later GetGridElement with another separator
// changes what GetLine splits at.
bool IsSeparatorOrEquals(char c)
{
    return c == '=' || IsSpace(c);
}

// All lines of the file; false when it cannot be opened or read.
bool LoadLines(const std::string& fileName, Astring& lines)
{
    try {
        return ReadTextLines(fileName, lines);
    } catch (const EInOutError&) {
        // An error can strike after some lines were appended; dropping them makes an unreadable
        // file look the same as a missing one.
        lines.clear();
        return false;
    }
}

bool IsCommentLine(const std::string& trimmedLine)
{
    // Expects a trimmed line, so indented comments are recognised too; a marker behind data stays
    // part of the line.
    return trimmedLine.starts_with("//") || trimmedLine.starts_with("#");
}

// One line in the name=value form (see ConvertToSimpleFormat).
std::string SimpleFormOf(std::string line)
{
    const auto first = std::find_if(line.begin(), line.end(), IsSeparatorOrEquals);
    std::size_t equals = static_cast<std::size_t>(first - line.begin());
    if (first == line.end())
        line += '=';
    else if (*first != '=')
        line.insert(equals, 1, '=');
    // For "Name = a b" the insertion gives "Name= = a b", end moves from 5 to 8, and erasing three
    // characters leaves "Name=a b". For a word without separator, end equals the new length and
    // nothing is erased.
    std::size_t end = equals + 1;
    while (end < line.size() && IsSeparatorOrEquals(line[end])) ++end;
    line.erase(equals + 1, end - equals - 1);
    return line;
}

double NumberOf(const std::string& text)
{
    // The callers check the text of a field they need as a number; a text that is none
    // leaves 0.
    double value = 0;
    ParseNumber(text, value);
    return value;
}

} // namespace

bool ReadTextLines(const std::string& fileName, Astring& lines)
{
    lines.clear();
    TextFile file;
    if (!OpenRead(file, fileName))
        return false;
    std::string line;
    while (file.ReadLn(line))
        lines.push_back(line);
    file.Close();
    return true;
}

bool ReadLinesFrom(platform::CFileDescriptor file, const std::string& fileName, Astring& lines, int& error)
{
    lines.clear();
    TextFile text;
    if (!text.ReadFrom(std::move(file), fileName)) {
        // A failure here does not report 0, because for callers of ReadOwnLines an error of 0
        // means a refused file.
        error = text.Error() != 0 ? text.Error() : EBADF;
        return false;
    }
    try {
        std::string line;
        while (text.ReadLn(line))
            lines.push_back(line);
        // Closed inside the try, so that an EInOutError from closing also counts as a failed read.
        text.Close();
    } catch (const EInOutError&) {
        error = text.Error() != 0 ? text.Error() : EIO;
        lines.clear();
        return false;
    }
    error = 0;
    return true;
}

bool ReadOwnLines(const std::string& fileName, Astring& lines, platform::RUntrusted& refused, int& error)
{
    lines.clear();
    const std::string name = platform::FindInputFile(fileName);
    platform::CFileDescriptor file = platform::OpenOwnFile(name, error, refused);
    // A descriptor that did not open ends here, with error and refused as OpenOwnFile set them.
    return file && ReadLinesFrom(std::move(file), name, lines, error);
}

CStrList::CStrList(const std::string& fileName) : mFileName(fileName)
{
    Astring raw;
    if (!LoadLines(fileName, raw)) {
        WriteLnOem(msgFileNotFound.Text() + fileName);
        return;
    }
    KeepCleaned(raw);
}

CStrList::CStrList(const std::string& fileName, const Astring& lines) : mFileName(fileName)
{
    KeepCleaned(lines);
}

void CStrList::KeepCleaned(const Astring& raw)
{
    for (const std::string& line : raw) {
        std::string cleaned = Trim(line);
        if (!cleaned.empty() && !IsCommentLine(cleaned))
            mLines.push_back(std::move(cleaned));
    }
}

const std::string& CStrList::Strings(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw EListError(msgErrInProc.Text() + "CStrList.Strings (" + std::to_string(index) +
                         ", " + mFileName + ")");
    return mLines[static_cast<std::size_t>(index)];
}

int32_t CStrList::IndexOfName(const std::string& name) const
{
    for (int32_t i = 0; i < Count(); ++i) {
        const std::string& line = mLines[static_cast<std::size_t>(i)];
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && SameKey(std::string_view(line).substr(0, equals), name))
            return i;
    }
    return -1;
}

std::string CStrList::Values(const std::string& name) const
{
    const int32_t index = IndexOfName(name);
    if (index < 0)
        return std::string();
    const std::string& line = mLines[static_cast<std::size_t>(index)];
    // The find cannot fail, as IndexOfName returns only lines with "=". A line "Name=" and a
    // missing name both give an empty string; IndexOfName tells them apart.
    return line.substr(line.find('=') + 1);
}

void CStrList::ConvertToSimpleFormat()
{
    // The original failed here with a bare list-index error; the callers still stop on the
    // exception, now with a text that names the file without data lines.
    if (mLines.empty())
        throw EListError(msg0recordsFound.Text() + mFileName);
    for (std::string& line : mLines)
        line = SimpleFormOf(std::move(line));
}

void CStrList::RequireRow(int32_t row, const char* routine) const
{
    if (row < 0)
        throw EListError(msgErrInProc.Text() + routine + " (" + std::to_string(row) + ", " +
                         mFileName + ")");
}

bool CStrList::GetGridElement(int32_t row, int32_t column, char separator, std::string& text,
                              double& value)
{
    // A negative row was left to the callers and read outside the list: refused here.
    RequireRow(row, "CStrList.GetGridElement");
    text.clear();
    value = 0;
    // Stored before the row is checked: after a row beyond the last line GetNextElement returns
    // false at once.
    mRow = row;
    mSeparator = separator;
    if (row >= Count())
        return false;
    const std::string& line = mLines[static_cast<std::size_t>(row)];
    // The smallest position that PositionBeyondLine accepts, so the next GetNextElement moves on
    // to the following line.
    const int32_t beyond = static_cast<int32_t>(line.size()) + 1;
    if (column < 0) {
        mPosition = beyond;
        return false;
    }
    std::size_t start = 0;
    for (int32_t k = 0; k < column; ++k) {
        const std::size_t sep = line.find(separator, start);
        if (sep == std::string::npos) {
            mPosition = beyond;
            return false;
        }
        start = sep + 1;
    }
    const std::size_t end = line.find(separator, start);
    if (end == std::string::npos) {
        text = line.substr(start);
        mPosition = beyond;
    } else {
        text = line.substr(start, end - start);
        // One for the separator and one for counting from 1: in "a;b;c" column 1 ends at index 3,
        // and position 5 is the "c".
        mPosition = static_cast<int32_t>(end) + 2;
    }
    value = NumberOf(text);
    return !text.empty();
}

bool CStrList::PositionBeyondLine() const
{
    return mPosition > static_cast<int32_t>(mLines[static_cast<std::size_t>(mRow)].size());
}

void CStrList::ReadFieldAtPosition(std::string& text, double& value)
{
    const std::string& line = mLines[static_cast<std::size_t>(mRow)];
    // Position 0 (a new list) reads from the first character.
    const std::size_t start = static_cast<std::size_t>(std::max(mPosition, int32_t{1}) - 1);
    const std::size_t end = line.find(mSeparator, start);
    if (end == std::string::npos) {
        text = line.substr(start);
        mPosition = static_cast<int32_t>(line.size()) + 1;
    } else {
        text = line.substr(start, end - start);
        mPosition = static_cast<int32_t>(end) + 2;
    }
    value = NumberOf(text);
}

bool CStrList::GetNextElement(std::string& text, double& value)
{
    if (mRow >= Count())
        return false;
    // One step is enough: KeepCleaned stores no empty line, so position 1 lies within the next
    // one.
    if (PositionBeyondLine()) {
        ++mRow;
        mPosition = 1;
        if (mRow >= Count())
            return false;
    }
    ReadFieldAtPosition(text, value);
    return true;
}

Astring CStrListExt::GetHeaderFields(char separator)
{
    Astring fields;
    std::string text;
    double value = 0;
    // The first empty header ends the loop, so in "A;;B" only "A" is found and column "B" cannot
    // be mapped.
    for (int32_t column = 0; GetGridElement(0, column, separator, text, value); ++column)
        fields.push_back(text);
    return fields;
}

void CStrListExt::MapFields(char separator, const Astring& wantedNames)
{
    const Astring header = GetHeaderFields(separator);
    mSeparator = separator;
    mColumnMap.assign(wantedNames.size(), -1);
    for (std::size_t w = 0; w < wantedNames.size(); ++w) {
        for (std::size_t h = 0; h < header.size(); ++h) {
            // The search goes on after a match: with the header "X;Y;X" the name "X" first gets 0
            // and then keeps 2.
            if (UpperCase(header[h]) == wantedNames[w])
                mColumnMap[w] = static_cast<int32_t>(h);
        }
    }
}

void CStrListExt::GetLine(int32_t row, Astring& texts, AReal& values)
{
    RequireRow(row, "CStrListExt.GetLine");
    // These defaults remain for a name mapped to -1, which no field number equals, and for columns
    // behind the end of a short row.
    texts.assign(mColumnMap.size(), std::string());
    values.assign(mColumnMap.size(), 0.0);
    mRow = row;
    mPosition = 1;
    if (row >= Count())
        return;
    std::string text;
    double value = 0;
    // For the row "4;7" and the map 1, -1, field 0 matches nothing, field 1 gives "7" and 7, and
    // position 4 then ends the loop.
    for (int32_t field = 0; !PositionBeyondLine(); ++field) {
        ReadFieldAtPosition(text, value);
        for (std::size_t w = 0; w < mColumnMap.size(); ++w) {
            if (mColumnMap[w] == field) {
                texts[w] = text;
                values[w] = value;
            }
        }
    }
}
