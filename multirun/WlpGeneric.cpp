// The generic tagged-text model. Line reading, splitting, the comment shift, the markers and
// the writing of lines come from the tagged layout's own helpers (formats/WlpData); this
// unit adds only the interpretation of a line with its look-ahead line.
#include "multirun/WlpGeneric.h"

#include <memory>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "formats/WlpData.h"
#include "formats/WlpGroupLayout.h"
#include "foundation/GetLine.h"

namespace {

bool BeginsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The first field of a line, "" for no line.
const std::string& First(const Astring& fields)
{
    static const std::string none;
    return fields.empty() ? none : fields.front();
}

// The fields from the second on.
Astring Tail(const Astring& fields)
{
    return fields.size() > 1 ? Astring(fields.begin() + 1, fields.end()) : Astring();
}

int64_t ValueCount(const CWlpGeneric::AAstr& rows)
{
    int64_t count = 0;
    for (const Astring& row : rows) {
        count += static_cast<int64_t>(row.size());
    }
    return count;
}

void WriteRows(CWlpWriter& writer, const CWlpGeneric::AAstr& rows)
{
    for (const Astring& row : rows) {
        writer.WritePoint(row);
    }
}

} // namespace

void CWlpGeneric::Clear()
{
    mGroups.clear();
    mCurrGroup = -1;
    mCurrElem = -1;
    mCurrField = -1;
}

CWlpGeneric::Cgroup* CWlpGeneric::CurrGroup()
{
    if (mCurrGroup < 0 || mCurrGroup >= static_cast<int32_t>(mGroups.size())) {
        return nullptr;
    }
    return &mGroups[static_cast<size_t>(mCurrGroup)];
}

CWlpGeneric::Relem* CWlpGeneric::CurrElem()
{
    Cgroup* group = CurrGroup();
    if (group == nullptr || mCurrElem < 0 || mCurrElem >= static_cast<int32_t>(group->Elements.size())) {
        return nullptr;
    }
    return &group->Elements[static_cast<size_t>(mCurrElem)];
}

int32_t CWlpGeneric::GroupIndex(const std::string& name, const Agroup& groups)
{
    for (size_t i = 0; i < groups.size(); ++i) {
        if (SameKey(groups[i].Name, name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

CWlpGeneric::Aelem CWlpGeneric::CopyElements(const Aelem& elements)
{
    return elements;
}

CWlpGeneric::Aelem CWlpGeneric::CopyElementRange(const Aelem& elements, int32_t start, int32_t count)
{
    Aelem copies;
    if (start < 0 || count <= 0) {
        return copies;
    }
    const size_t first = static_cast<size_t>(start);
    for (size_t i = first; i < elements.size() && i - first < static_cast<size_t>(count); ++i) {
        copies.push_back(elements[i]);
    }
    return copies;
}

// ---- model operations ----

void CWlpGeneric::AddGroup(const std::string& name, const std::string& nameText)
{
    int32_t index = GroupIndex(name, mGroups);
    if (index < 0) {
        Cgroup group;
        group.Name = name;
        group.NameText = nameText;
        mGroups.push_back(std::move(group));
        index = static_cast<int32_t>(mGroups.size()) - 1;
    }
    mCurrGroup = index;
    mCurrElem = -1;
    mCurrField = -1;
    mGroups[static_cast<size_t>(index)].Written = true;
}

void CWlpGeneric::AddField(const std::string& name, const std::string& fieldText)
{
    Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return;
    }
    int32_t index = FieldIndex(name, group->FieldNames);
    if (index < 0) {
        group->FieldNames.push_back(name);
        group->FieldTexts.push_back(fieldText);
        index = static_cast<int32_t>(group->FieldNames.size()) - 1;
    } else {
        group->FieldTexts[static_cast<size_t>(index)] = fieldText;
    }
    mCurrField = index;
}

void CWlpGeneric::SetTableField(const std::string& name)
{
    if (Cgroup* group = CurrGroup()) {
        group->TableField = name;
    }
}

bool CWlpGeneric::AddElement()
{
    Cgroup* group = CurrGroup();
    if (group == nullptr) {
        return false;
    }
    Relem element;
    element.FieldValues.assign(group->FieldNames.size(), Astr {""});
    group->Elements.push_back(std::move(element));
    mCurrElem = static_cast<int32_t>(group->Elements.size()) - 1;
    return true;
}

bool CWlpGeneric::SetFieldValues(const Astr& fields)
{
    Cgroup* group = CurrGroup();
    Relem* element = CurrElem();
    if (element == nullptr || fields.empty()) {
        return false;
    }
    const int32_t index = FieldIndex(fields.front(), group->FieldNames);
    if (index < 0) {
        return false;
    }
    if (element->FieldValues.size() <= static_cast<size_t>(index)) {
        element->FieldValues.resize(static_cast<size_t>(index) + 1);
    }
    element->FieldValues[static_cast<size_t>(index)] = Tail(fields);
    return true;
}

bool CWlpGeneric::AddRow(const Astr& fields)
{
    Relem* element = CurrElem();
    if (element == nullptr || CurrGroup()->TableField.empty()) {
        return false;
    }
    element->Rows.push_back(Tail(fields));
    return true;
}

bool CWlpGeneric::AddSubName(const std::string& name)
{
    Relem* element = CurrElem();
    if (element == nullptr) {
        return false;
    }
    element->SubNames.push_back(name);
    return true;
}

void CWlpGeneric::SizeSubTables()
{
    if (Relem* element = CurrElem()) {
        element->SubRows.resize(element->SubNames.size());
        element->SubCounts.resize(element->SubNames.size());
    }
}

bool CWlpGeneric::AddSubRow(const Astr& fields)
{
    Relem* element = CurrElem();
    if (element == nullptr || CurrGroup()->TableField.empty() || element->SubRows.empty()) {
        return false;
    }
    element->SubRows.back().push_back(Tail(fields));
    return true;
}

void CWlpGeneric::RememberCount(const Astr& fields, bool subTable)
{
    Relem* element = CurrElem();
    if (element == nullptr) {
        return;
    }
    const std::string count = fields.size() > 1 ? fields[1] : std::string();
    if (!subTable) {
        element->RowsCount = count;
    } else if (!element->SubCounts.empty()) {
        element->SubCounts.back() = count;
    }
}

// ---- reading ----

bool CWlpGeneric::ReadFile(const std::string& fileName)
{
    mFault.clear();
    // The groups' elements by the rule every reader of a project shares; a file cut short
    // fails without a Fault. The model holds what the lines give up to the fault, except
    // that a byte-order mark before Windows-1252 text hides every line.
    // A grid repeats the keys of its layers in its one element: the grammar of a project is
    // not the grid's, whose counts and layers the model and the merge judge.
    const std::optional<RWlpLayoutFault> fault = CProjectText::KindOf(fileName) == CProjectText::EKind::Project
        ? CheckWlpGroupLayout(fileName)
        : std::nullopt;
    if (fault && fault->Kind == EWlpLayoutFault::ByteOrderMark) {
        mFault = fault->Text();
        return false;
    }
    const bool read = ReadLines(fileName);
    if (fault) {
        mFault = fault->Text();
        return false;
    }
    return read;
}

bool CWlpGeneric::ReadLines(const std::string& fileName)
{
    std::unique_ptr<CGetLine> reader;
    try {
        reader = OpenWlpBody(fileName);
        if (reader == nullptr) {
            return false;
        }
        Astr c;
        std::string current; // c as written
        if (!ReadNextFieldsLine(*reader, c, current)) {
            return false;
        }
        int32_t elementCount = 0;
        bool tableMode = false;
        bool commentedOut = false;
        while (true) {
            Astr l;
            bool haveNext = ReadNextFieldsLine(*reader, l, mLookAheadLine);
            bool lastPass = !haveNext;
            if (haveNext && !mStopText.empty() && BeginsWith(First(l), mStopText)) {
                lastPass = true;
            }
            // A commented-out element or group with its commented-out lines is none, as for
            // the kernel's reader, which passes "#" lines over: the comment shift would make
            // it an element that the count does not count.
            commentedOut = (commentedOut && current.starts_with('#')) || IsCommentedMarkerLine(current);
            if (commentedOut) {
                c = l;
                current = mLookAheadLine;
                if (lastPass) {
                    return elementCount <= 0;
                }
                continue;
            }
            mCurrentLine = mLookAheadLine;
            bool end = false;
            if (!ParseTaggedLine(*reader, c, l, haveNext, elementCount, tableMode, end)) {
                return false;
            }
            current = mCurrentLine;
            if (end || lastPass) {
                // A file that ends where counted elements of its last group belong is cut
                // short (the stop line of a grid ends the reading as its end does).
                return elementCount <= 0;
            }
        }
    } catch (const EInOutError&) {
        return false;
    }
}

bool CWlpGeneric::ParseTaggedLine(CGetLine& reader, Astr& c, Astr& l, bool& haveNext,
                                  int32_t& elementCount, bool& tableMode, bool& end)
{
    const std::string& first = First(c);
    if (BeginsWith(first, cWlpGroupPrefix)) {
        // A group line where a counted element of the group before belongs.
        if (elementCount > 0) {
            return FailCountOfElements();
        }
        AddGroup(StripMarkers(first), "");
        elementCount = 0;
        if (!haveNext) {
            return false;
        }
        // The count line as written, by the rule the kernel and the front end read it with
        // (a "#" before the key is no count line, whatever the comment shift makes of it).
        // A negative count is no number of elements either: its elements would be read as
        // fields of the group, and the split would hand the tasks no sources.
        const std::string& line = mLookAheadLine;
        const RWlpCountLine read = ReadWlpCountLine(line);
        if (read.Verdict != EWlpCountLine::Count) {
            mFault = Format(msg4101a, {reader.LastLineNumber(), ShownCountLine(line)});
            return false;
        }
        mCountLine = line;
        mCountLineNumber = reader.LastLineNumber();
        elementCount = read.Count;
        const bool more = ReadNextFieldsLine(reader, c, mCurrentLine);
        if (!more) {
            if (elementCount != 0) {
                return false;
            }
            end = true;
        }
        // The line after the count line is the next one to interpret; the caller's
        // look-ahead follows it.
        return true;
    }
    if (elementCount > 0 && BeginsWith(first, cWlpElementPrefix)) {
        tableMode = false;
        if (!AddElement()) {
            return false;
        }
        --elementCount;
        c = l;
        return true;
    }
    // An element of the group after the counted ones would be merged into the last one.
    const Cgroup* group = CurrGroup();
    if (group != nullptr && BeginsWith(first, cWlpElementPrefix) &&
        SameKey(StripMarkers(first), group->Name)) {
        return FailCountOfElements();
    }
    return ParseFieldOrRow(c, l, haveNext, tableMode);
}

bool CWlpGeneric::FailCountOfElements()
{
    mFault = Format(msg4101b, {mCountLineNumber, ShownCountLine(mCountLine)});
    return false;
}

bool CWlpGeneric::ParseFieldOrRow(Astr& c, const Astr& l, bool haveNext, bool& tableMode)
{
    const std::string& first = First(c);
    const bool nextIsEmpty = !haveNext;
    const bool rowsFollow = !nextIsEmpty && First(l).empty();
    bool ok = true;
    if (tableMode) {
        if (!BeginsWith(first, cWlpMarkerText)) {
            if (first.empty() && !c.empty()) {
                ok = AddSubRow(c);
            }
        } else if (!rowsFollow) {
            const Astr stripped = StripMarkersAll(c);
            ok = AddSubName(stripped.size() > 1 ? stripped[1] : std::string());
        } else {
            SizeSubTables();
            RememberCount(c, true);
        }
    } else {
        if (first.empty() && !c.empty() && !nextIsEmpty && BeginsWith(First(l), cWlpMarkerText)
            && !BeginsWith(First(l), cWlpElementPrefix)) {
            // The element's further tables follow its own table.
            tableMode = true;
        }
        if (!BeginsWith(first, cWlpMarkerText)) {
            if (first.empty() && !c.empty()) {
                ok = AddRow(c);
            }
        } else if (!rowsFollow) {
            AddField(StripMarkers(first), "");
            ok = SetFieldValues(StripMarkersAll(c));
        } else {
            SetTableField(StripMarkers(first));
            RememberCount(c, false);
        }
    }
    c = l;
    return ok;
}

// ---- writing ----

bool CWlpGeneric::WriteFile(const std::string& fileName)
{
    CWlpWriter writer;
    mWriteError = 0;
    if (!writer.Open(fileName)) {
        mWriteError = writer.Error();
        return false;
    }
    writer.WriteLine(mOpeningText);
    writer.WriteLine("");
    writer.WriteLine(cWlpStart);
    writer.WriteLine("");
    writer.WriteLine("");
    for (Cgroup& group : mGroups) {
        if (!group.Written) {
            continue;
        }
        writer.WriteGroupStart(group.Name, static_cast<int64_t>(group.Elements.size()));
        for (Relem& element : group.Elements) {
            const size_t fieldCount = group.FieldNames.size();
            if (!element.SubNames.empty() && fieldCount >= 2) {
                // A grid's layer count is the second-to-last field: its own layer plus the
                // further ones.
                const size_t layers = fieldCount - 2;
                if (element.FieldValues.size() <= layers) {
                    element.FieldValues.resize(layers + 1);
                }
                Astr& values = element.FieldValues[layers];
                if (values.empty()) {
                    values.emplace_back();
                }
                values.front() = std::to_string(element.SubNames.size() + 1);
            }
            writer.WriteElementStart(group.Name);
            for (size_t i = 0; i < fieldCount; ++i) {
                writer.WriteField(group.FieldNames[i],
                                  i < element.FieldValues.size() ? element.FieldValues[i] : Astr());
            }
            if (!group.TableField.empty()) {
                const int64_t count = element.SubNames.empty()
                    ? static_cast<int64_t>(element.Rows.size())
                    : ValueCount(element.Rows);
                writer.WriteCountedTag(group.TableField, count);
                WriteRows(writer, element.Rows);
                const std::string lastField = fieldCount > 0 ? group.FieldNames.back() : std::string();
                for (size_t s = 0; s < element.SubNames.size(); ++s) {
                    writer.WriteLine(std::string(cWlpMarkerText) + lastField + std::string(cWlpMarkerText)
                                     + "\t" + element.SubNames[s]);
                    const AAstr& rows = s < element.SubRows.size() ? element.SubRows[s] : AAstr();
                    writer.WriteCountedTag(group.TableField, ValueCount(rows));
                    WriteRows(writer, rows);
                }
            }
        }
        writer.WriteLine("");
    }
    writer.WriteLine(mClosingText);
    const bool written = writer.Commit();
    mWriteError = written ? 0 : writer.Error();
    return written;
}

bool CWlpGeneric::AppendElementRows(CWlpGeneric& model, const Agroup& other)
{
    Cgroup* group = model.CurrGroup();
    Relem* element = model.CurrElem();
    if (element == nullptr || group->TableField.empty()) {
        return false;
    }
    const size_t g = static_cast<size_t>(model.mCurrGroup);
    const size_t e = static_cast<size_t>(model.mCurrElem);
    if (g >= other.size() || e >= other[g].Elements.size()) {
        return false;
    }
    const Cgroup& otherGroup = other[g];
    const Relem& source = otherGroup.Elements[e];
    std::string firstName;
    if (!otherGroup.FieldNames.empty()) {
        const size_t last = otherGroup.FieldNames.size() - 1;
        if (last < source.FieldValues.size() && !source.FieldValues[last].empty()) {
            firstName = source.FieldValues[last].front();
        }
    }
    element->SubNames.push_back(firstName);
    element->SubRows.push_back(source.Rows);
    element->SubCounts.push_back(source.RowsCount);
    for (size_t s = 0; s < source.SubNames.size(); ++s) {
        element->SubNames.push_back(source.SubNames[s]);
        element->SubRows.push_back(s < source.SubRows.size() ? source.SubRows[s] : AAstr());
        element->SubCounts.push_back(s < source.SubCounts.size() ? source.SubCounts[s] : std::string());
    }
    return true;
}
