// The tagged project layout: line helpers, the line writer and the generic reader and
// writer of the schema-free project model (see WlpData.h). Files are read through CGetLine,
// so CR LF, bare LF and bare CR line ends and a UTF-8 byte-order mark all read alike.
#include "formats/WlpData.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/TextFile.h"
#include "foundation/Log.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "foundation/procs.h"

namespace {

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
    // Whatever stands under the name other than a folder counts, a link as it is: a pipe, or a
    // link that is no file of the user's to read, is refused by the reader's open naming it
    // with its cause, instead of being reported as missing (and never waited on).
    std::error_code error;
    const auto status = std::filesystem::symlink_status(OsPath(platform::FindInputFile(fileName)), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

namespace {

std::atomic<int64_t> gFieldSearchWork{0};

} // namespace

int64_t FieldSearchWork()
{
    return gFieldSearchWork;
}

int32_t FieldIndex(std::string_view key, const Astring& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        ++gFieldSearchWork;
        if (SameKey(key, names[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CFieldKeyIndex::Find(std::string_view key, const Astring& keys)
{
    if (mCovered > keys.size()) {
        Reset();
    }
    // Keys appended since the last look-up are taken in; the first of equal keys keeps its
    // place, as a look-up through the keys from the first on finds it.
    for (; mCovered < keys.size(); ++mCovered) {
        ++gFieldSearchWork;
        mFirst.emplace(UpperCase(keys[mCovered]), static_cast<int32_t>(mCovered));
    }
    const int32_t index = Lookup(key, keys);
    if (index == -2) {
        // A key found where the index does not place it: the keys were set anew behind the
        // index's back.
        Reset();
        return Find(key, keys);
    }
    return index;
}

int32_t CFieldKeyIndex::Find(std::string_view key, const Astring& keys) const
{
    const int32_t index = InStep(keys) ? Lookup(key, keys) : -2;
    return index == -2 ? FieldIndex(key, keys) : index;
}

void CFieldKeyIndex::Reset()
{
    mFirst.clear();
    mCovered = 0;
}

int32_t CFieldKeyIndex::Lookup(std::string_view key, const Astring& keys) const
{
    ++gFieldSearchWork;
    const auto found = mFirst.find(UpperCase(key));
    if (found == mFirst.end()) {
        return -1;
    }
    const auto index = static_cast<std::size_t>(found->second);
    return index < keys.size() && SameKey(key, keys[index]) ? found->second : -2;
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

namespace {

// ReadNextFieldsLine that also keeps the line as read.
bool ReadNextLine(CGetLine& reader, Astring& fields, std::string& line)
{
    fields.clear();
    line.clear();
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

} // namespace

bool ReadNextFieldsLine(CGetLine& reader, Astring& fields)
{
    std::string line;
    return ReadNextLine(reader, fields, line);
}

bool ReadNextFieldsLine(CGetLine& reader, Astring& fields, std::string& line)
{
    return ReadNextLine(reader, fields, line);
}

Astring WlpLineFields(const RProjectLine& line)
{
    Astring fields = FieldsFrom(line.Text, false);
    if (!fields.empty() && line.Text.starts_with('#')) {
        fields[0] = ShiftCommentSign(fields[0]);
    }
    return fields;
}

std::string ProjectRefusal(const std::string& fileName, const RWlpLayoutFault& fault)
{
    // A count line that is none is "an integer expected" there, as the group reader says it.
    const Alangu& words = fault.Kind == EWlpLayoutFault::CountLine ? msgIntExpected : msgBadErrReading;
    return words.Text() + fileName + "; " + fault.Text();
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
        if (ReadProjectNumber(values[i], number) == EProjectNumber::Number && number == 0.0) {
            return true;
        }
    }
    return false;
}

CWlpWriter::~CWlpWriter()
{
    if (mTemp.Made()) {
        try {
            mFile.Close();
        } catch (const EInOutError&) {
            // The temporary file goes anyway.
        }
        mTemp.Discard();
    }
}

bool CWlpWriter::Open(const std::string& target)
{
    mTarget = platform::NormalizePath(target);
    mTemp.Discard();
    mFailed = false;
    mError = 0;
    // Made anew under a name no one can foresee (a project folder may be one others write), and
    // kept with the folder it was made in until Commit puts it in place there.
    if (!mFile.OpenTemporaryFor(mTemp, mTarget)) {
        mError = mFile.Error();
        // The caller names the file with the cause of the open that failed.
        errno = mError;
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
        mError = mFile.Error();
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
    if (!mTemp.Made()) {
        return false;
    }
    try {
        mFile.Close();
    } catch (const EInOutError&) {
        mFailed = true;
        mError = mError != 0 ? mError : mFile.Error();
    }
    // A project that is a link is written where the link points, keeping its permissions; in
    // the folder the temporary was made in, or not at all.
    const bool ok = !mFailed && mTemp.Commit();
    if (!mFailed && !ok) {
        mError = errno;
    }
    if (!ok) {
        mTemp.Discard();
        // The cause of the write or rename that failed, not that of the removal.
        errno = mError;
    }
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
    mReplacedTexts.clear();
    mRecordNumbers.clear();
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
    int32_t index = group->KeyIndex.Find(key, group->FieldKeys);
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
    const Cgroup* group = CurrGroup();
    const int32_t index = group->KeyIndex.Find(key, group->FieldKeys);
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
    Cgroup* group = CurrGroup();
    mCurrField = group->KeyIndex.Find(values[0], group->FieldKeys);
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
    return ReadWlpProject(fileName, FNumberFields());
}

bool CWlpData::ReadWlpProject(const std::string& fileName, const FNumberFields& numbers)
{
    mLayoutFault.clear();
    mFault.reset();
    const CProjectText text = CProjectText::FromFile(fileName, CProjectText::KindOf(fileName));
    mReadError = text.OpenError();
    if (!text.Exists()) {
        return false;
    }
    if (const std::optional<RWlpLayoutFault>& fault = text.Fault()) {
        mFault = fault;
        mLayoutFault = fault->Text();
        return false;
    }
    return ReadWlpText(text, numbers);
}

bool CWlpData::ReadWlpText(const CProjectText& text, const FNumberFields& numbers)
{
    mLayoutFault.clear();
    mFault.reset();
    // A text without a start line, or without a group after it, holds no project.
    if (!text.HasStart() || text.Groups().empty() || text.Fault()) {
        return false;
    }
    return ReadBody(text, numbers);
}

bool CWlpData::LineValues(const CProjectText& text, std::size_t index, bool asNumbers, Astring& values)
{
    values.clear();
    const std::size_t count = text.ValueCount(index);
    for (std::size_t i = 0; i < count; ++i) {
        if (!asNumbers) {
            values.push_back(text.Value(index, i));
            continue;
        }
        double number = 0.0;
        switch (text.Number(index, i, number)) {
        case EProjectNumber::NotGiven:
            values.emplace_back();
            break;
        case EProjectNumber::NotANumber:
            mFault = text.NumberFault(index, i);
            mLayoutFault = mFault->Text();
            return false;
        case EProjectNumber::Number: {
            // The digits as written, the decimal point as every reader of the values takes it.
            std::string value = text.Value(index, i);
            std::replace(value.begin(), value.end(), ',', '.');
            values.push_back(std::move(value));
            break;
        }
        }
    }
    return true;
}

bool CWlpData::ReadBody(const CProjectText& text, const FNumberFields& numbers)
{
    // A commented-out element or group is none: the reading leaves it out, as for every
    // other reader of a project, so its lines are no fields of the element before it.
    for (const RProjectGroup& group : text.Groups()) {
        CreateGroup(group.Key, "");
        mCurrElem = -1;
        for (const RProjectElement& element : group.Elements) {
            if (!AddEmptyElement()) {
                return false;
            }
            std::size_t next = 0; // the next of the element's fields, in the order of its lines
            for (std::size_t i = element.Line + 1; i < element.End; ++i) {
                const RProjectLine& line = text.LineAt(i);
                Astring values;
                if (line.Kind == EProjectLine::Field && next < element.Fields.size() && element.Fields[next].Line == i) {
                    const RProjectField& field = element.Fields[next++];
                    // A field followed by point lines names the polyline; its count is no data.
                    if (!field.Points.empty()) {
                        CreatePolyField(field.Key);
                        for (const std::size_t point : field.Points) {
                            if (!LineValues(text, point, static_cast<bool>(numbers), values)) {
                                return false;
                            }
                            values.insert(values.begin(), std::string());
                            if (!AppendToPoly(values)) {
                                return false;
                            }
                        }
                        continue;
                    }
                    if (!LineValues(text, i, numbers && numbers(group.Key, field.Key), values)) {
                        return false;
                    }
                    CreateField(field.Key, "");
                    values.insert(values.begin(), field.Key);
                    if (!PutField(values)) {
                        return false;
                    }
                } else if (line.Kind == EProjectLine::Comment) {
                    // A commented-out field is a field whose key begins with "#" ("#Topo2"),
                    // its key by the reading's key rule.
                    const std::string first = ShiftCommentSign(FieldFrom(line.Text, 0, true));
                    if (!first.starts_with(cWlpMarker)) {
                        continue;
                    }
                    const std::string key = ProjectKey(first);
                    LineValues(text, i, false, values);
                    CreateField(key, "");
                    values.insert(values.begin(), key);
                    if (!PutField(values)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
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

// ---------------------------------------------------------------------------------------
// Column definitions and the rest of the model's operations.

int32_t FieldIndex(std::string_view key, const AFieldDef& defs)
{
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (SameKey(key, defs[i].Name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t MakeWriteMapping(std::vector<int32_t>& map, const AFieldDef& defs, const Astring& names)
{
    // Every definition is mapped: the original stopped at the first one without a name and
    // left 0 in the later entries, so their columns were filled with field 0's values.
    map.assign(defs.size(), -1);
    int32_t firstMissing = -1;
    CFieldKeyIndex index;
    for (std::size_t j = 0; j < defs.size(); ++j) {
        map[j] = index.Find(defs[j].Name, names);
        if (map[j] < 0 && firstMissing < 0) {
            firstMissing = static_cast<int32_t>(j);
        }
    }
    return firstMissing;
}

Cgroup* CWlpData::GroupAt(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(mGroups.size())) {
        return nullptr;
    }
    return &mGroups[static_cast<std::size_t>(index)];
}

const Cgroup* CWlpData::GroupAt(int32_t index) const
{
    return const_cast<CWlpData*>(this)->GroupAt(index);
}

void CWlpData::ClearAllContent()
{
    for (Cgroup& group : mGroups) {
        for (Relem& element : group.ElemArr) {
            element.Content.clear();
            element.PolyLine.clear();
        }
    }
}

void CWlpData::ClearAllPoly()
{
    ClearMostPoly(-1, -1);
}

void CWlpData::ClearMostPoly(int32_t keep1, int32_t keep2)
{
    for (std::size_t g = 0; g < mGroups.size(); ++g) {
        const auto index = static_cast<int32_t>(g);
        if (index == keep1 || index == keep2) {
            continue;
        }
        for (Relem& element : mGroups[g].ElemArr) {
            element.PolyLine.clear();
        }
    }
}

void CWlpData::CreateGroupPlus(std::string_view key, std::string_view altKey, int32_t shpType)
{
    CreateGroup(key, altKey);
    CurrGroup()->SHPtype = shpType;
}

void CWlpData::SetGroupFile(std::string_view name)
{
    if (Cgroup* group = CurrGroup()) {
        group->GroupFile = std::string(name);
    }
}

void CWlpData::UpdateGroup(std::string_view key, std::string_view altKey)
{
    mCurrGroup = GroupIndex(key, mGroups);
    if (Cgroup* group = CurrGroup()) {
        group->GroupAltKey = std::string(altKey);
    }
}

void CWlpData::UpdateField(std::string_view key, std::string_view altKey)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return;
    }
    const int32_t index = group->KeyIndex.Find(key, group->FieldKeys);
    if (index < 0) {
        return;
    }
    mCurrField = index;
    group->FieldAltKeys.resize(group->FieldKeys.size());
    group->FieldAltKeys[static_cast<std::size_t>(index)] = std::string(altKey);
}

void CWlpData::ChangeFieldDef(int32_t digits, int32_t decimals)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr || mCurrField < 0 ||
        mCurrField >= static_cast<int32_t>(group->FieldKeys.size())) {
        return;
    }
    const std::string& key = group->FieldKeys[static_cast<std::size_t>(mCurrField)];
    int32_t index = FieldIndex(key, group->FieldDefs);
    if (index < 0) {
        RFieldDef def;
        def.Name = key;
        group->FieldDefs.push_back(def);
        index = static_cast<int32_t>(group->FieldDefs.size()) - 1;
    }
    RFieldDef& def = group->FieldDefs[static_cast<std::size_t>(index)];
    def.Width = digits + decimals + 2;
    if (decimals < 0) {
        def.FieldType = ftString;
        def.Decimals = 0;
    } else if (decimals == 0) {
        def.FieldType = ftInteger;
        def.Decimals = 0;
    } else {
        def.FieldType = ftDouble;
        def.Decimals = decimals;
    }
}

void CWlpData::CreateFieldPlus(std::string_view key, std::string_view altKey, int32_t digits,
                               int32_t decimals)
{
    if (CurrGroup() == nullptr) {
        return;
    }
    CreateField(key, altKey);
    ChangeFieldDef(digits, decimals);
}

void CWlpData::UpdateFieldPlus(std::string_view key, std::string_view altKey, int32_t digits,
                               int32_t decimals)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr || group->KeyIndex.Find(key, group->FieldKeys) < 0) {
        return;
    }
    UpdateField(key, altKey);
    ChangeFieldDef(digits, decimals);
}

bool CWlpData::AddElement(const Astring& values)
{
    std::vector<Astring> lists;
    for (const std::string& value : values) {
        lists.push_back(Astring{value});
    }
    return AddElement(lists);
}

bool CWlpData::AddElement(const std::vector<Astring>& lists)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr || lists.size() != group->FieldKeys.size()) {
        return false;
    }
    Relem element;
    element.Content = lists;
    group->ElemArr.push_back(std::move(element));
    mCurrElem = static_cast<int32_t>(group->ElemArr.size()) - 1;
    return true;
}

// ---------------------------------------------------------------------------------------
// Group text tables.

namespace {

// A point written as "NEXT": no values, or every value "0".
bool IsNextPoint(const Astring& point)
{
    for (const std::string& value : point) {
        if (value != "0") {
            return false;
        }
    }
    return true;
}

// Values joined by TAB, each cleaned of line-breaking characters.
std::string JoinedClean(const Astring& values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        line += CleanWlpText(values[i]);
    }
    return line;
}

// The lines of a text file that are no comment lines (blank, "//", "#"). False when the
// file cannot be opened or read.
bool ReadTableLines(const std::string& fileName, std::vector<std::string>& lines)
{
    lines.clear();
    TextFile file;
    if (!OpenRead(file, fileName)) {
        return false;
    }
    try {
        std::string line;
        while (file.ReadLn(line)) {
            if (!IsComment(line)) {
                lines.push_back(line);
            }
        }
        file.Close();
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

} // namespace

bool CWlpData::WriteGroupText(const std::string& fileName) const
{
    const Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return false;
    }
    if (!group->DoWrite) {
        return true;
    }
    CWlpWriter writer;
    if (!writer.Open(fileName)) {
        return false;
    }
    writer.WriteLine(JoinedClean(group->FieldKeys));
    for (const Relem& element : group->ElemArr) {
        Astring firsts;
        for (const Astring& list : element.Content) {
            firsts.push_back(list.empty() ? std::string() : list[0]);
        }
        writer.WriteLine(JoinedClean(firsts));
        if (!group->PolyKey.empty()) {
            for (const Astring& point : element.PolyLine) {
                writer.WriteLine(IsNextPoint(point) ? std::string("NEXT") : JoinedClean(point));
            }
        }
        writer.WriteLine("END");
    }
    writer.WriteLine("");
    return writer.Commit();
}

bool CWlpData::ReadGroupText(const std::string& fileName)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return false;
    }
    mSavedFieldKeys = group->FieldKeys;
    std::vector<std::string> lines;
    if (!ReadTableLines(fileName, lines) || lines.empty()) {
        return false;
    }
    group->FieldKeys = FieldsFrom(lines[0], true);
    group->KeyIndex.Reset();
    std::vector<Relem> elements;
    bool inRecord = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (IsTableEnd(lines[i])) {
            if (!inRecord) {
                break;
            }
            inRecord = false;
        } else if (!inRecord) {
            Relem element;
            for (std::string& field : FieldsFrom(lines[i], false)) {
                element.Content.push_back(Astring{std::move(field)});
            }
            elements.push_back(std::move(element));
            inRecord = true;
        } else {
            elements.back().PolyLine.push_back(FieldsFrom(lines[i], true));
        }
    }
    // The records become exactly the group's elements (the original wrote them over the
    // old elements and left stale ones and their points behind).
    group->ElemArr = std::move(elements);
    mCurrElem = -1;
    return true;
}

void CWlpData::ReSortAltKeysAfterReading()
{
    Cgroup* group = CurrGroup();
    if (group == nullptr || group->FieldAltKeys.size() != mSavedFieldKeys.size()) {
        return;
    }
    Astring sorted;
    CFieldKeyIndex saved;
    for (const std::string& key : group->FieldKeys) {
        const int32_t old = saved.Find(key, mSavedFieldKeys);
        sorted.push_back(old < 0 ? std::string("-") : group->FieldAltKeys[static_cast<std::size_t>(old)]);
    }
    group->FieldAltKeys = std::move(sorted);
}

// ---------------------------------------------------------------------------------------
// GIS projects.

namespace {

const char* const kMasterKey = "Master";
const char* const kShapePolyKey = "Koor";

// A name that stays inside its folder: no separator, not "." or "..", not empty. Group
// keys and group files become file names of the GIS folder.
bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

// The file name with its extension replaced ("a/b.dbf" -> "a/b.shp").
std::string WithExtension(const std::string& fileName, const std::string& extension)
{
    const std::string folder = platform::FolderPart(fileName);
    std::string name = platform::NamePart(fileName);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return folder + name + extension;
}

// A point value as a number by the one number rule; NaN for a value the point holds as not
// given (a height the project does not give stays none in the shape, never 0); 0 when
// absent or no number.
double PointValue(const Astring& point, std::size_t index)
{
    double value = 0;
    if (index >= point.size()) {
        return 0;
    }
    switch (ReadProjectNumber(point[index], value)) {
    case EProjectNumber::Number:
        return value;
    case EProjectNumber::NotGiven:
        return std::numeric_limits<double>::quiet_NaN();
    default:
        return 0;
    }
}

// The values of a list joined by TAB (one dBASE cell).
std::string JoinedByTab(const Astring& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += '\t';
        }
        text += values[i];
    }
    return text;
}

RFieldDef TextColumn(const std::string& name)
{
    RFieldDef def;
    def.Name = name;
    def.FieldType = ftString;
    def.Width = 255;
    def.Decimals = 0;
    return def;
}

// The shape type a group is written with when the master gets its columns generated.
int32_t GeneratedShapeType(const Cgroup& group)
{
    if (group.PolyKey.empty()) {
        return shpNull;
    }
    if (!group.ElemArr.empty() && !group.ElemArr[0].PolyLine.empty() &&
        group.ElemArr[0].PolyLine[0].size() < 3) {
        return shpPolyLine;
    }
    return shpPolyLineZ;
}

} // namespace

void CWlpData::GeneratePaths()
{
    for (Cgroup& group : mGroups) {
        group.GroupFile = group.GroupKey + ".dbf";
    }
    Cgroup* master = GroupAt(0);
    if (master == nullptr) {
        return;
    }
    // Only a master without its row gets one (the original added a row every time, so an
    // export after a restored import wrote a master of two rows).
    if (master->ElemArr.empty()) {
        mCurrGroup = 0;
        AddEmptyElement();
    }
    Relem& row = master->ElemArr[0];
    for (std::size_t k = 0; k < master->FieldKeys.size() && k + 1 < mGroups.size(); ++k) {
        if (row.Content.size() <= k) {
            row.Content.resize(k + 1, Astring(1));
        }
        row.Content[k] = Astring{mGroups[k + 1].GroupFile};
    }
}

bool CWlpData::ReadSHPproject(const std::string& fileName)
{
    if (!ReadSHPprojectMaster(fileName)) {
        return false;
    }
    return ReadSHPprojectGroups(platform::FolderPart(fileName));
}

bool CWlpData::ReadSHPprojectMaster(const std::string& fileName)
{
    CreateGroup(kMasterKey, "");
    if (mCurrGroup != 0 || !ReadDBFgroup(0, fileName)) {
        return false;
    }
    // A master without a record names no group file.
    if (mGroups[0].ElemArr.empty()) {
        return false;
    }
    const Astring keys = mGroups[0].FieldKeys;
    for (const std::string& key : keys) {
        if (!IsPlainFileName(key)) {
            return false;
        }
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Relem& first = mGroups[0].ElemArr[0];
        const std::string file =
            k < first.Content.size() && !first.Content[k].empty() ? first.Content[k][0] : std::string();
        CreateGroup(keys[k], "");
        SetGroupFile(file);
    }
    return true;
}

bool CWlpData::ReadSHPprojectGroups(const std::string& folder)
{
    bool ok = true;
    for (std::size_t g = 1; g < mGroups.size(); ++g) {
        const std::string fileName = folder + mGroups[g].GroupKey + ".dbf";
        if (!ReadSHPsingleGroup(fileName, static_cast<int32_t>(g))) {
            ok = false;
        }
    }
    return ok;
}

bool CWlpData::ReadSHPsingleGroup(const std::string& fileName, int32_t index)
{
    mGroupOpenFailure = {};
    mGroupRefusal.clear();
    if (!InputFileExists(fileName)) {
        return true;
    }
    if (!ReadDBFgroup(index, fileName)) {
        return false;
    }
    const Cgroup* group = GroupAt(index);
    if (group == nullptr || group->ElemArr.empty()) {
        return true;
    }
    return ReadSHPgroup(index, fileName);
}

bool CWlpData::ReadDBFgroup(int32_t index, const std::string& fileName)
{
    if (GroupAt(index) == nullptr) {
        return false;
    }
    CShapeDBF table;
    AFieldDef defs;
    if (!table.ReadDBFfieldDefs(fileName, defs)) {
        mGroupOpenFailure = table.OpenFailure;
        return false;
    }
    // Every column is read; one the group declares a number is expected to hold numbers, so
    // that a spreadsheet's date or logical column in its place is refused, not read as empty.
    AFieldDef expected = defs;
    for (RFieldDef& def : expected) {
        const int32_t declared = FieldIndex(def.Name, GroupAt(index)->FieldDefs);
        if (declared >= 0) {
            const TFieldType type = GroupAt(index)->FieldDefs[static_cast<std::size_t>(declared)].FieldType;
            if (type == ftInteger || type == ftDouble) {
                def.FieldType = type;
            }
        }
    }
    table.SetFieldDefs(expected);
    try {
        if (!table.ReadDBF(fileName)) {
            mGroupOpenFailure = table.OpenFailure;
            return false;
        }
    } catch (const EInOutError& refusal) {
        mGroupRefusal = refusal.what();
        return false;
    }
    if (table.ReplacedTexts > 0) {
        mReplacedTexts.push_back({platform::NamePart(fileName), table.ReplacedTexts});
    }
    mCurrGroup = index;
    Cgroup& group = mGroups[static_cast<std::size_t>(index)];
    group.FieldDefs = defs;
    for (const RFieldDef& def : defs) {
        CreateField(def.Name, "");
    }
    if (mRecordNumbers.size() <= static_cast<std::size_t>(index)) {
        mRecordNumbers.resize(static_cast<std::size_t>(index) + 1);
    }
    mRecordNumbers[static_cast<std::size_t>(index)] = {table.RecordNumbers, table.FileRecords, true};
    // Each value goes into the field of its column's name, whatever the order of the group's
    // fields: found once per column, not once per cell.
    std::vector<int32_t> fields;
    for (const RFieldDef& def : defs) {
        fields.push_back(group.KeyIndex.Find(def.Name, group.FieldKeys));
    }
    for (const std::vector<std::string>& record : table.Records) {
        AddEmptyElement();
        Relem& element = group.ElemArr.back();
        for (std::size_t j = 0; j < defs.size() && j < record.size(); ++j) {
            const int32_t field = fields[j];
            if (field >= 0) {
                element.Content[static_cast<std::size_t>(field)] = Astring{record[j]};
            }
        }
    }
    return true;
}

bool CWlpData::ReadSHPgroup(int32_t index, const std::string& fileName)
{
    Cgroup* group = GroupAt(index);
    if (group == nullptr) {
        return false;
    }
    const std::string shapeFile = WithExtension(fileName, ".shp");
    if (!InputFileExists(shapeFile)) {
        return true;
    }
    CShapePoly shapes;
    int32_t type = 0;
    if (!shapes.ReadShapeForImport(shapeFile, type)) {
        mGroupOpenFailure = shapes.OpenFailure;
        return false;
    }
    group->SHPtype = type;
    // The shapes of the records read: a record flagged deleted takes its shape along.
    const RRecordNumbers* records =
        static_cast<std::size_t>(index) < mRecordNumbers.size() && mRecordNumbers[static_cast<std::size_t>(index)].Read
            ? &mRecordNumbers[static_cast<std::size_t>(index)]
            : nullptr;
    const std::size_t fileRecords =
        records != nullptr ? static_cast<std::size_t>(records->FileRecords) : group->ElemArr.size();
    if (shapes.Polylines.size() != fileRecords ||
        (records != nullptr && records->Kept.size() != group->ElemArr.size())) {
        // A table with fewer or more records than its shapefile has shapes: which shape
        // belongs to which record cannot be told.
        mGroupRefusal = Format(msg8340f, {shapeFile, static_cast<int64_t>(shapes.Polylines.size()),
                                          fileName, static_cast<int64_t>(fileRecords)});
        return false;
    }
    if (IsMultiPoint(type) == 0) {
        return false;
    }
    if (records != nullptr) {
        std::vector<AShapePoints> kept;
        for (const int32_t record : records->Kept) {
            kept.push_back(std::move(shapes.Polylines[static_cast<std::size_t>(record)]));
        }
        shapes.Polylines = std::move(kept);
    }
    group->PolyKey = kShapePolyKey;
    const int32_t dimensions = DimensionsCount(type);
    for (std::size_t i = 0; i < shapes.Polylines.size(); ++i) {
        for (const RShapePoint& p : shapes.Polylines[i]) {
            const double coordinates[4] = {p.X, p.Y, p.Z, p.M};
            Astring point;
            for (int32_t d = 0; d < dimensions && d < 4; ++d) {
                point.push_back(FormatG(coordinates[d]));
            }
            group->ElemArr[i].PolyLine.push_back(std::move(point));
        }
    }
    mCurrGroup = index;
    if (!shapes.Polylines.empty()) {
        mCurrElem = static_cast<int32_t>(shapes.Polylines.size()) - 1;
    }
    return true;
}

bool CWlpData::WriteSHPproject(const std::string& fileName, std::vector<std::string>* unwritten)
{
    Cgroup* master = GroupAt(0);
    if (master == nullptr) {
        return false;
    }
    if (master->FieldDefs.empty()) {
        if (master->ElemArr.empty()) {
            return false;
        }
        mCurrGroup = 0;
        mCurrElem = 0;
        for (std::size_t g = 1; g < mGroups.size(); ++g) {
            const std::string key = mGroups[g].GroupKey;
            CreateField(key, "");
            PutField(key, key + ".shp");
        }
        master = GroupAt(0);
        master->SHPtype = shpNull;
        // The name only: the folder is joined again when the group is written.
        master->GroupFile = platform::NamePart(fileName);
        for (const std::string& key : master->FieldKeys) {
            master->FieldDefs.push_back(TextColumn(key));
        }
        for (std::size_t g = 1; g < mGroups.size(); ++g) {
            Cgroup& group = mGroups[g];
            group.SHPtype = GeneratedShapeType(group);
            group.GroupFile = group.GroupKey + ".shp";
            group.FieldDefs.clear();
            for (const std::string& key : group.FieldKeys) {
                group.FieldDefs.push_back(TextColumn(key));
            }
        }
    }
    // Every group is tried, so that a folder that refuses some files has each of them named.
    const std::string folder = platform::FolderPart(fileName);
    bool written = true;
    for (std::size_t g = 0; g < mGroups.size(); ++g) {
        std::string failedFile;
        if (!WriteSHPgroupFile(folder, static_cast<int32_t>(g), failedFile)) {
            written = false;
            if (unwritten != nullptr) {
                unwritten->push_back(failedFile);
            }
        }
    }
    return written;
}

bool CWlpData::WriteSHPgroup(const std::string& folder, int32_t index) const
{
    std::string failedFile;
    return WriteSHPgroupFile(folder, index, failedFile);
}

bool CWlpData::WriteSHPgroupFile(const std::string& folder, int32_t index, std::string& failedFile) const
{
    const Cgroup* group = GroupAt(index);
    if (group == nullptr) {
        return false;
    }
    failedFile = folder + WithExtension(group->GroupFile, ".dbf");
    if (!group->DoWrite) {
        return true;
    }
    if (!IsPlainFileName(group->GroupFile)) {
        return false;
    }
    std::vector<int32_t> map;
    MakeWriteMapping(map, group->FieldDefs, group->FieldKeys);
    CShapeDBF table;
    table.SetFieldDefs(group->FieldDefs);
    bool hasPoints = false;
    for (const Relem& element : group->ElemArr) {
        std::vector<std::string> record;
        for (std::size_t j = 0; j < group->FieldDefs.size(); ++j) {
            const int32_t field = map[j];
            const bool present = field >= 0 && static_cast<std::size_t>(field) < element.Content.size();
            record.push_back(present ? JoinedByTab(element.Content[static_cast<std::size_t>(field)])
                                     : std::string());
        }
        table.Records.push_back(std::move(record));
        hasPoints = hasPoints || !element.PolyLine.empty();
    }
    const std::string target = folder + group->GroupFile;
    if (!table.WriteDBF(target)) {
        return false;
    }
    if (!hasPoints) {
        return true;
    }
    failedFile = folder + WithExtension(group->GroupFile, ".shp");
    CShapePoly shapes;
    for (const Relem& element : group->ElemArr) {
        AShapePoints line;
        for (const Astring& point : element.PolyLine) {
            line.push_back({PointValue(point, 0), PointValue(point, 1), PointValue(point, 2),
                            PointValue(point, 3)});
        }
        shapes.Polylines.push_back(std::move(line));
    }
    return shapes.WriteShape(target, group->SHPtype);
}

// ---------------------------------------------------------------------------------------
// The state file.

namespace {

// A value of a state-file line: a line break would split it, so CR and LF become blanks
// (a TAB is kept: the value is the text after the first TAB).
std::string StateValue(std::string_view text)
{
    std::string value(text);
    for (char& c : value) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return value;
}

const char* TypeName(TFieldType type)
{
    switch (type) {
    case ftString:
        return "FTstring";
    case ftInteger:
        return "FTinteger";
    case ftDouble:
        return "FTdouble";
    default:
        return "FTinvalid";
    }
}

class CStateWriter {
public:
    explicit CStateWriter(CWlpWriter& writer) : mWriter(writer) {}
    void Line(std::string_view label, std::string_view value)
    {
        mWriter.WriteLine(std::string(label) + "\t" + StateValue(value));
    }
    void Count(std::string_view label, std::size_t count) { Line(label, std::to_string(count)); }
    // A list: its count on a line of the given label, then one line per value.
    void List(std::string_view label, const Astring& values)
    {
        Count(label, values.size());
        for (const std::string& value : values) {
            Line("", value);
        }
    }

private:
    CWlpWriter& mWriter;
};

// The lines of a state file, read in order; every value is the text after the line's
// first TAB. Counts are checked against the lines left, so a cut or forged file cannot
// make the reader size an array beyond what the file can fill.
class CStateReader {
public:
    explicit CStateReader(std::vector<std::string> lines) : mLines(std::move(lines)) {}

    // The next line's value; a missing line reads as empty text.
    std::string Text()
    {
        if (mNext >= mLines.size()) {
            ++mNext;
            return std::string();
        }
        const std::string& line = mLines[mNext++];
        const std::size_t tab = line.find('\t');
        return tab == std::string::npos ? std::string() : line.substr(tab + 1);
    }

    int32_t Integer()
    {
        const std::string text = Text();
        int32_t value = 0;
        if (!ParseWlpCount(text, value)) {
            throw EConvertError("'" + text + "' is not a valid integer value");
        }
        return value;
    }

    // A count of items of at least `linesPerItem` lines each.
    std::size_t Count(std::size_t linesPerItem)
    {
        const int32_t count = Integer();
        if (count <= 0) {
            return 0;
        }
        const std::size_t left = mNext < mLines.size() ? mLines.size() - mNext : 0;
        if (static_cast<std::size_t>(count) > left / linesPerItem) {
            throw EConvertError("'" + std::to_string(count) + "' is not a valid count: the file ends before");
        }
        return static_cast<std::size_t>(count);
    }

    bool Boolean()
    {
        const std::string text = Text();
        if (SameKey(text, "TRUE")) {
            return true;
        }
        if (SameKey(text, "FALSE")) {
            return false;
        }
        throw EConvertError("'" + text + "' is not a valid boolean value");
    }

    Astring List()
    {
        const std::size_t count = Count(1);
        Astring values;
        for (std::size_t i = 0; i < count; ++i) {
            values.push_back(Text());
        }
        return values;
    }

private:
    std::vector<std::string> mLines;
    std::size_t mNext = 0;
};

TFieldType TypeFrom(const std::string& text)
{
    const std::string upper = UpperCase(text);
    if (upper == "FTSTRING") {
        return ftString;
    }
    if (upper == "FTINTEGER") {
        return ftInteger;
    }
    if (upper == "FTDOUBLE") {
        return ftDouble;
    }
    return ftInvalid;
}

void WriteStateGroup(CStateWriter& out, const Cgroup& group)
{
    out.Line("DoWrite", group.DoWrite ? "TRUE" : "FALSE");
    out.Line("GroupKey", group.GroupKey);
    out.Line("GroupAltKey", group.GroupAltKey);
    out.List("FieldKeys", group.FieldKeys);
    out.List("FieldAltKeys", group.FieldAltKeys);
    out.Line("PolyKey", group.PolyKey);
    out.Line("SHPtype", std::to_string(group.SHPtype));
    out.Line("GroupFile", group.GroupFile);
    out.Count("FieldDefs", group.FieldDefs.size());
    for (const RFieldDef& def : group.FieldDefs) {
        out.Line("FieldNameStr", def.Name);
        out.Line("FieldType", TypeName(def.FieldType));
        out.Line("FieldWidth", std::to_string(def.Width));
        out.Line("FieldDecimals", std::to_string(def.Decimals));
    }
    out.Count("ElemArr", group.ElemArr.size());
    for (const Relem& element : group.ElemArr) {
        out.Count("Content", element.Content.size());
        for (const Astring& list : element.Content) {
            out.List("", list);
        }
        out.Count("PolyLine", element.PolyLine.size());
        for (const Astring& point : element.PolyLine) {
            out.List("", point);
        }
    }
}

Cgroup ReadStateGroup(CStateReader& in)
{
    Cgroup group;
    group.DoWrite = in.Boolean();
    group.GroupKey = in.Text();
    group.GroupAltKey = in.Text();
    group.FieldKeys = in.List();
    group.FieldAltKeys = in.List();
    group.PolyKey = in.Text();
    group.SHPtype = in.Integer();
    group.GroupFile = in.Text();
    const std::size_t defs = in.Count(4);
    for (std::size_t i = 0; i < defs; ++i) {
        RFieldDef def;
        def.Name = in.Text();
        def.FieldType = TypeFrom(in.Text());
        def.Width = in.Integer();
        def.Decimals = in.Integer();
        group.FieldDefs.push_back(def);
    }
    const std::size_t elements = in.Count(2);
    for (std::size_t e = 0; e < elements; ++e) {
        Relem element;
        const std::size_t lists = in.Count(1);
        for (std::size_t i = 0; i < lists; ++i) {
            element.Content.push_back(in.List());
        }
        const std::size_t points = in.Count(1);
        for (std::size_t i = 0; i < points; ++i) {
            element.PolyLine.push_back(in.List());
        }
        group.ElemArr.push_back(std::move(element));
    }
    return group;
}

} // namespace

bool CWlpData::SaveWlp(const std::string& fileName) const
{
    CWlpWriter writer;
    if (!writer.Open(fileName)) {
        return false;
    }
    CStateWriter out(writer);
    out.Count("", mGroups.size());
    for (const Cgroup& group : mGroups) {
        WriteStateGroup(out, group);
    }
    return writer.Commit();
}

bool CWlpData::RestoreWlp(const std::string& fileName)
{
    ClearAll();
    std::vector<std::string> lines;
    TextFile file;
    if (!OpenRead(file, fileName)) {
        return false;
    }
    try {
        std::string line;
        while (file.ReadLn(line)) {
            lines.push_back(line);
        }
        file.Close();
    } catch (const EInOutError&) {
        return false;
    }
    CStateReader in(std::move(lines));
    // A group takes at least ten lines (its labels and counts).
    const std::size_t count = in.Count(10);
    std::vector<Cgroup> groups;
    for (std::size_t g = 0; g < count; ++g) {
        groups.push_back(ReadStateGroup(in));
    }
    mGroups = std::move(groups);
    return true;
}
