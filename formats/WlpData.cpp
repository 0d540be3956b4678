// The tagged project layout: line helpers, the line writer and the generic reader and
// writer of the schema-free project model (see WlpData.h). Files are read through CGetLine,
// so CR LF, bare LF and bare CR line ends and a UTF-8 byte-order mark all read alike.
#include "formats/WlpData.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/Exceptions.h"
#include "foundation/Log.h"
#include "formats/WlpConstants.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "foundation/procs.h"

namespace {

bool IsGroupLine(const Astring& fields)
{
    return !fields.empty() && fields[0].starts_with(cWlpGroupPrefix);
}

// The count line after a group line: first field "\xA8N\xA8" (a to z folded), second
// field a decimal integer.
bool ReadCountLine(const Astring& fields, int32_t& count)
{
    count = 0;
    if (fields.size() < 2 || UpperCase(fields[0]) != cWlpCountField) {
        return false;
    }
    return ParseWlpCount(fields[1], count);
}

// The text split at CR LF, bare LF and bare CR (a text without line break is one line).
Astring SplitLines(std::string_view text)
{
    Astring lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::filesystem::path OsPath(const std::string& name)
{
    return std::filesystem::path(platform::Cp1252ToUtf8(name));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Keys and lines.

bool IsTableEnd(std::string_view line)
{
    return SameKey(TrimmedView(line), cTableEnd);
}

bool InputFileExists(const std::string& fileName)
{
    if (fileName.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(OsPath(platform::FindInputFile(fileName)), error);
}

int32_t FieldIndex(std::string_view key, const Astring& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameKey(key, names[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

std::string ShiftCommentSign(std::string_view firstField)
{
    std::string field(firstField);
    if (field.empty() || field[0] != '#') {
        return field;
    }
    const std::size_t k = field.find_first_not_of(std::string{'#', cWlpMarker});
    if (k == std::string::npos) {
        return field;
    }
    // k is 0-based here: the character before it is the last of the leading run.
    field[k - 1] = field[0];
    field[0] = cWlpMarker;
    return field;
}

std::string StripMarkers(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != cWlpMarker) {
            result += c;
        }
    }
    return result;
}

Astring StripMarkersAll(const Astring& texts)
{
    Astring result;
    result.reserve(texts.size());
    for (const std::string& text : texts) {
        result.push_back(StripMarkers(text));
    }
    return result;
}

bool ReadNextFieldsLine(CGetLine& reader, Astring& fields)
{
    fields.clear();
    std::string line;
    bool hashLine = false;
    if (!reader.GetLineSkipComments3(line, hashLine)) {
        return false;
    }
    fields = FieldsFrom(line, false);
    if (hashLine) {
        fields[0] = ShiftCommentSign(fields[0]);
    }
    return true;
}

std::unique_ptr<CGetLine> OpenWlpBody(const std::string& fileName)
{
    if (!InputFileExists(fileName)) {
        return nullptr;
    }
    auto reader = std::make_unique<CGetLine>(fileName);
    if (!reader->SearchLineStart(std::string(cWlpStart))) {
        return nullptr;
    }
    // The rest of the start line is no part of the body.
    reader->SkipTillLineFeed();
    return reader;
}

bool ParseWlpCount(std::string_view text, int32_t& value)
{
    value = 0;
    std::string_view digits = TrimmedView(text);
    // from_chars takes a minus sign but no plus sign.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    int32_t parsed = 0;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, parsed);
    if (digits.empty() || result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

// ---------------------------------------------------------------------------------------
// Writing.

std::string CleanWlpText(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return result;
}

std::string WlpFieldTag(std::string_view key)
{
    const std::string clean = CleanWlpText(key);
    // A commented-out field is written so that the group reader skips its line and the
    // generic reader turns it back into the same key.
    if (!clean.empty() && clean[0] == '#') {
        return "#" + std::string(cWlpMarkerText) + clean.substr(1) + std::string(cWlpMarkerText);
    }
    return std::string(cWlpMarkerText) + clean + std::string(cWlpMarkerText);
}

bool IsUnsetList(const Astring& values)
{
    if (values.size() < 2) {
        return false;
    }
    // The original read every value as a number, and a text read as 0, so a list of
    // names was written as "NaN". Only real numbers count here.
    for (std::size_t i = 0; i < 2; ++i) {
        double number = 0;
        int32_t errorPos = 0;
        ValueFrom(values[i], number, errorPos);
        if (errorPos == 0 && number == 0.0) {
            return true;
        }
    }
    return false;
}

CWlpWriter::~CWlpWriter()
{
    if (!mTemp.empty()) {
        try {
            mFile.Close();
        } catch (const EInOutError&) {
            // The temporary file goes anyway.
        }
        DelFile(mTemp);
    }
}

bool CWlpWriter::Open(const std::string& target)
{
    mTarget = platform::NormalizePath(target);
    mTemp = mTarget + "." + std::to_string(getpid()) + ".part";
    mFailed = false;
    if (!OpenWrite(mFile, mTemp)) {
        mTemp.clear();
        return false;
    }
    return true;
}

void CWlpWriter::WriteLine(std::string_view line)
{
    if (mFailed) {
        return;
    }
    try {
        mFile.WriteLn(line);
    } catch (const EInOutError&) {
        mFailed = true;
    }
}

void CWlpWriter::WriteStart(std::string_view header)
{
    // The header may hold line breaks of any kind; every line of the file ends in CR LF.
    for (const std::string& line : SplitLines(header)) {
        WriteLine(line);
    }
    WriteLine("");
    WriteLine(cWlpStart);
    WriteLine("");
    WriteLine("");
}

void CWlpWriter::WriteGroupStart(std::string_view groupKey, int64_t count)
{
    WriteLine(std::string(cWlpGroupPrefix) + CleanWlpText(groupKey));
    WriteLine(std::string(cWlpCountField) + "\t" + std::to_string(count));
}

void CWlpWriter::WriteElementStart(std::string_view groupKey)
{
    WriteLine("");
    WriteLine(std::string(cWlpElementPrefix) + CleanWlpText(groupKey));
}

void CWlpWriter::WriteField(std::string_view key, const Astring& values)
{
    std::string line = WlpFieldTag(key);
    for (const std::string& value : values) {
        line += '\t';
        line += CleanWlpText(value);
    }
    WriteLine(line);
}

void CWlpWriter::WriteCountedTag(std::string_view key, int64_t count)
{
    WriteLine(std::string(cWlpMarkerText) + CleanWlpText(key) + std::string(cWlpMarkerText) +
              "\t" + std::to_string(count));
}

void CWlpWriter::WritePoint(const Astring& values)
{
    std::string line;
    for (const std::string& value : values) {
        line += '\t';
        line += CleanWlpText(value);
    }
    WriteLine(line);
}

bool CWlpWriter::Commit()
{
    if (mTemp.empty()) {
        return false;
    }
    try {
        mFile.Close();
    } catch (const EInOutError&) {
        mFailed = true;
    }
    std::error_code error;
    if (!mFailed) {
        std::filesystem::rename(OsPath(mTemp), OsPath(mTarget), error);
    }
    const bool ok = !mFailed && !error;
    if (!ok) {
        DelFile(mTemp);
    }
    mTemp.clear();
    return ok;
}

// ---------------------------------------------------------------------------------------
// The model.

int32_t GroupIndex(std::string_view key, const std::vector<Cgroup>& groups)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (SameKey(key, groups[i].GroupKey)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

Cgroup* CWlpData::CurrGroup()
{
    if (mCurrGroup < 0 || mCurrGroup >= static_cast<int32_t>(mGroups.size())) {
        return nullptr;
    }
    return &mGroups[static_cast<std::size_t>(mCurrGroup)];
}

const Cgroup* CWlpData::CurrGroup() const
{
    return const_cast<CWlpData*>(this)->CurrGroup();
}

Relem* CWlpData::CurrElem()
{
    Cgroup* group = CurrGroup();
    if (group == nullptr || mCurrElem < 0 ||
        mCurrElem >= static_cast<int32_t>(group->ElemArr.size())) {
        return nullptr;
    }
    return &group->ElemArr[static_cast<std::size_t>(mCurrElem)];
}

const Relem* CWlpData::CurrElem() const
{
    return const_cast<CWlpData*>(this)->CurrElem();
}

void CWlpData::ClearAll()
{
    mGroups.clear();
    mCurrGroup = -1;
    mCurrElem = -1;
    mCurrField = -1;
}

void CWlpData::CreateGroup(std::string_view key, std::string_view altKey)
{
    int32_t index = GroupIndex(key, mGroups);
    if (index < 0) {
        Cgroup group;
        group.GroupKey = std::string(key);
        mGroups.push_back(std::move(group));
        index = static_cast<int32_t>(mGroups.size()) - 1;
    }
    Cgroup& group = mGroups[static_cast<std::size_t>(index)];
    group.GroupAltKey = std::string(altKey);
    group.DoWrite = true;
    mCurrGroup = index;
}

bool CWlpData::SelGroup(std::string_view key)
{
    mCurrGroup = GroupIndex(key, mGroups);
    return mCurrGroup >= 0;
}

bool CWlpData::SelGroup(int32_t index)
{
    mCurrGroup = index;
    return CurrGroup() != nullptr;
}

int32_t CWlpData::GetCurrGroupElementsCount() const
{
    const Cgroup* group = CurrGroup();
    return group == nullptr ? 0 : static_cast<int32_t>(group->ElemArr.size());
}

void CWlpData::SetGroupNoFileWrite()
{
    if (Cgroup* group = CurrGroup()) {
        group->DoWrite = false;
    }
}

void CWlpData::CreateField(std::string_view key, std::string_view altKey)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return;
    }
    int32_t index = FieldIndex(key, group->FieldKeys);
    if (index < 0) {
        group->FieldKeys.emplace_back(key);
        group->FieldAltKeys.resize(group->FieldKeys.size());
        index = static_cast<int32_t>(group->FieldKeys.size()) - 1;
    }
    group->FieldAltKeys[static_cast<std::size_t>(index)] = std::string(altKey);
    mCurrField = index;
}

void CWlpData::CreatePolyField(std::string_view key)
{
    if (Cgroup* group = CurrGroup()) {
        group->PolyKey = std::string(key);
    }
}

bool CWlpData::AddEmptyElement()
{
    Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return false;
    }
    Relem element;
    element.Content.assign(group->FieldKeys.size(), Astring(1));
    group->ElemArr.push_back(std::move(element));
    mCurrElem = static_cast<int32_t>(group->ElemArr.size()) - 1;
    return true;
}

bool CWlpData::SelElement(int32_t index)
{
    const Cgroup* group = CurrGroup();
    if (group == nullptr || index < 0 || index >= static_cast<int32_t>(group->ElemArr.size())) {
        return false;
    }
    mCurrElem = index;
    return true;
}

bool CWlpData::GetField(std::string_view key, Astring& values) const
{
    values.clear();
    const Relem* element = CurrElem();
    if (element == nullptr) {
        return false;
    }
    const int32_t index = FieldIndex(key, CurrGroup()->FieldKeys);
    if (index < 0) {
        return false;
    }
    if (static_cast<std::size_t>(index) < element->Content.size()) {
        values = element->Content[static_cast<std::size_t>(index)];
    } else {
        values.assign(1, std::string());
    }
    return true;
}

bool CWlpData::GetField(std::string_view key, std::string& text) const
{
    Astring values;
    const bool found = GetField(key, values);
    text = values.empty() ? std::string() : values[0];
    return found;
}

bool CWlpData::PutField(std::string_view key, std::string_view text)
{
    return PutField(Astring{std::string(key), std::string(text)});
}

bool CWlpData::PutField(const Astring& values)
{
    Relem* element = CurrElem();
    if (element == nullptr || values.empty()) {
        return false;
    }
    mCurrField = FieldIndex(values[0], CurrGroup()->FieldKeys);
    if (mCurrField < 0) {
        return false;
    }
    const auto index = static_cast<std::size_t>(mCurrField);
    if (element->Content.size() <= index) {
        element->Content.resize(index + 1, Astring(1));
    }
    element->Content[index].assign(values.begin() + 1, values.end());
    return true;
}

bool CWlpData::PutPoly(const std::vector<Astring>& points)
{
    Relem* element = CurrElem();
    if (element == nullptr || CurrGroup()->PolyKey.empty()) {
        return false;
    }
    element->PolyLine = points;
    return true;
}

bool CWlpData::AppendToPoly(const Astring& values)
{
    Relem* element = CurrElem();
    if (element == nullptr || CurrGroup()->PolyKey.empty()) {
        return false;
    }
    if (values.empty()) {
        element->PolyLine.emplace_back();
    } else {
        element->PolyLine.emplace_back(values.begin() + 1, values.end());
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The generic reader.

bool CWlpData::ReadWlpProject(const std::string& fileName)
{
    const std::unique_ptr<CGetLine> reader = OpenWlpBody(fileName);
    if (reader == nullptr) {
        return false;
    }
    return ReadBody(*reader);
}

bool CWlpData::ReadBody(CGetLine& reader)
{
    Astring line;
    if (!ReadNextFieldsLine(reader, line)) {
        return false;
    }
    int32_t expected = 0;
    for (;;) {
        Astring next;
        const bool haveNext = ReadNextFieldsLine(reader, next);
        if (IsGroupLine(line)) {
            CreateGroup(StripMarkers(line[0]), "");
            mCurrElem = -1;
            expected = 0;
            int32_t count = 0;
            if (!haveNext || !ReadCountLine(next, count)) {
                return false;
            }
            expected = count;
            if (!ReadNextFieldsLine(reader, line)) {
                return count == 0;
            }
            continue;
        }
        if (!ReadBodyLine(line, next, haveNext, expected)) {
            return false;
        }
        if (!haveNext) {
            return true;
        }
        line = std::move(next);
    }
}

bool CWlpData::ReadBodyLine(const Astring& line, const Astring& next, bool haveNext,
                            int32_t& expected)
{
    const std::string& first = line[0];
    // Beyond the announced count an element start line is read as a field line, so
    // further elements merge into the last one: the count is what the writer wrote.
    if (expected > 0 && first.starts_with(cWlpElementPrefix)) {
        if (!AddEmptyElement()) {
            return false;
        }
        --expected;
        return true;
    }
    if (!first.empty() && first[0] == cWlpMarker) {
        return ReadFieldLine(line, next, haveNext);
    }
    if (first.empty()) {
        return AppendToPoly(line);
    }
    return true; // free text inside the body
}

bool CWlpData::ReadFieldLine(const Astring& line, const Astring& next, bool haveNext)
{
    const std::string key = StripMarkers(line[0]);
    if (haveNext && next[0].empty()) {
        // Point lines follow: the line names the polyline; its count is no data.
        CreatePolyField(key);
        return true;
    }
    CreateField(key, "");
    return PutField(StripMarkersAll(line));
}

// ---------------------------------------------------------------------------------------
// The generic writer.

bool CWlpData::WriteWlpProject(const std::string& fileName) const
{
    CWlpWriter writer;
    if (!writer.Open(fileName)) {
        return false;
    }
    writer.WriteStart(mHeader);
    for (const Cgroup& group : mGroups) {
        if (group.DoWrite) {
            WriteGroup(writer, group);
        }
    }
    return writer.Commit();
}

void CWlpData::WriteGroup(CWlpWriter& writer, const Cgroup& group) const
{
    writer.WriteGroupStart(group.GroupKey, static_cast<int64_t>(group.ElemArr.size()));
    for (const Relem& element : group.ElemArr) {
        writer.WriteElementStart(group.GroupKey);
        for (std::size_t i = 0; i < group.FieldKeys.size(); ++i) {
            // An element created before the key was added lacks the list: it is written
            // as a new element holds it, one empty value.
            const Astring values = i < element.Content.size() ? element.Content[i] : Astring(1);
            if (IsUnsetList(values)) {
                writer.WriteField(group.FieldKeys[i], Astring(values.size(), std::string(cWlpNaN)));
            } else {
                writer.WriteField(group.FieldKeys[i], values);
            }
        }
        if (!group.PolyKey.empty()) {
            writer.WriteCountedTag(group.PolyKey, static_cast<int64_t>(element.PolyLine.size()));
            for (const Astring& point : element.PolyLine) {
                writer.WritePoint(point);
            }
        }
    }
    writer.WriteLine("");
}
