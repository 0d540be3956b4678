// The parameter file reader and its lookups (see FileValues.h). The file has no fixed line
// layout: it is a word stream in which a number takes the word before it as its key, so a
// key may stand on the line before its value and lists continue on the following lines.
#include "foundation/FileValues.h"

#include <atomic>
#include <cfloat>
#include <cmath>

#include "base/Exceptions.h"
#include "foundation/GetLine.h"
#include "foundation/Log.h"
#include "base/Numbers.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "catalogues/LanguageCommon.h"
#include "platform/Paths.h"

namespace {

// "//..." or "#..." of at least two characters. A lone "#" or "/" followed by a blank is
// no comment: its line is read as words.
bool IsCommentWord(const std::string& word)
{
    return word.size() >= 2 && (word.compare(0, 2, "//") == 0 || word[0] == '#');
}

// Reads every element of the open reader into `elements`.
void ReadElements(CGetLine& reader, AFileValuesElement& elements)
{
    std::string lastWord;
    std::string word;
    double value = 0.0;
    for (;;) {
        const bool isNumber = reader.GetNextValue(word, value);
        if (isNumber) {
            elements.push_back(RfileValuesElement{lastWord, value, 0});
            lastWord.clear();
        } else if (word.empty()) {
            return; // end of the file
        } else {
            lastWord = word;
            if (!IsCommentWord(word))
                continue;
        }
        // The rest of the line is ignored. The skip ends at the line end of the current line,
        // also when the word itself consumed it: the original skipped to the next LF, which
        // lost every other line of a bare-LF file and everything after the first element of
        // a CR-only file.
        if (!reader.SkipTillLineFeed())
            return;
    }
}

std::string ParameterLine(const RfileValuesElement& element, bool markThreadCount)
{
    if (markThreadCount && UpperCase(element.key) == "MAXTHREADS")
        return element.key + " 0 (" + FormatG(element.value) + ")";
    return element.key + " " + FormatG(element.value);
}

} // namespace

CFileValues::CFileValues(const std::string& fileName, bool& anyRead)
{
    anyRead = false;
    if (!platform::EntryExists(platform::FindInputFile(fileName))) {
        const std::string text = msg1113.Text() + fileName;
        WriteLnOem(text);
        throw EInOutError(text);
    }
    mFileName = fileName;
    {
        CGetLine reader(fileName);
        ReadElements(reader, mElements);
    }
    mUpperKeys.reserve(mElements.size());
    for (const RfileValuesElement& element : mElements)
        mUpperKeys.push_back(UpperCase(element.key));
    anyRead = !mElements.empty();
}

int64_t CFileValues::Find(const std::string& key)
{
    const std::string wanted = UpperCase(TrimmedView(key));
    for (std::size_t i = 0; i < mUpperKeys.size(); ++i) {
        if (mUpperKeys[i] == wanted) {
            // The kernel's job threads look up the parameters while they build their jobs.
            std::atomic_ref<int32_t>(mElements[i].count).fetch_add(1, std::memory_order_relaxed);
            std::atomic_ref<int32_t>(mLastIndex).store(static_cast<int32_t>(i),
                                                       std::memory_order_relaxed);
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

bool CFileValues::Search(const std::string& key, double& value)
{
    value = 0.0;
    const int64_t index = Find(key);
    if (index < 0)
        return false;
    value = mElements[static_cast<std::size_t>(index)].value;
    return true;
}

bool CFileValues::Search(const std::string& key, float& value)
{
    double found = 0.0;
    const bool result = Search(key, found);
    // The original stored with overflow traps on; a value beyond the single range has no
    // single form (the conversion would be undefined).
    if (std::fabs(found) > static_cast<double>(FLT_MAX))
        throw EMathError(msgErrInProc.Text() + "CFileValues.Search (" + key + " " + FormatG(found) + ", " +
                         mFileName + ")");
    value = static_cast<float>(found);
    return result;
}

bool CFileValues::Search(const std::string& key, int32_t& value)
{
    value = 0;
    double found = 0.0;
    const bool result = Search(key, found);
    const double rounded = std::nearbyint(found);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw ERangeError(msgErrInProc.Text() + "CFileValues.Search (" + key + " " + FormatG(found) + ", " +
                          mFileName + ")");
    value = static_cast<int32_t>(rounded);
    return result;
}

bool CFileValues::Search(const std::string& key, bool& value)
{
    double found = 0.0;
    const bool result = Search(key, found);
    // Rounded halves to even, without a detour through an integer type of limited range.
    value = std::nearbyint(found) != 0.0;
    return result;
}

bool CFileValues::Search(const std::string& key, AReal& values)
{
    values.clear();
    const int64_t index = Find(key);
    if (index < 0) {
        values.push_back(0.0);
        return false;
    }
    std::size_t i = static_cast<std::size_t>(index);
    values.push_back(mElements[i].value);
    for (++i; i < mElements.size() && mElements[i].key.empty(); ++i)
        values.push_back(mElements[i].value);
    return true;
}

bool CFileValues::WriteParametersTo(const std::string& fileName, bool markThreadCount) const
{
    TextFile file;
    if (!OpenWrite(file, fileName))
        return false;
    for (const std::string& line : ParameterLines(markThreadCount))
        file.WriteLn(line);
    file.Close();
    return true;
}

Astring CFileValues::ParameterLines(bool markThreadCount) const
{
    Astring lines;
    lines.reserve(mElements.size());
    for (const RfileValuesElement& element : mElements)
        lines.push_back(ParameterLine(element, markThreadCount));
    return lines;
}

std::string CFileValues::DuplicateKey() const
{
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        if (mElements[i].key.empty())
            continue;
        for (std::size_t j = i + 1; j < mElements.size(); ++j) {
            if (!mElements[j].key.empty() && mUpperKeys[j] == mUpperKeys[i])
                return mElements[j].key;
        }
    }
    return std::string();
}
