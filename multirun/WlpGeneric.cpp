// The generic tagged-text model. The lines, groups and elements come from the one reading of a
// project text (formats/ProjectText), the comment shift, the markers and the writing of lines
// from the tagged layout's own helpers (formats/WlpData); this unit only sorts an element's
// lines into its fields and tables.
#include "multirun/WlpGeneric.h"

#include <atomic>

#include "base/TextRules.h"

#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"

namespace {

bool BeginsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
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

std::atomic<int64_t> gFieldLookupWork{0};

// The index of field `name` in `group`, -1 when it has none; the group's index is made anew
// when its names were changed beside it.
int32_t FieldOf(CWlpGeneric::Cgroup& group, const std::string& name)
{
    auto& index = group.FieldIndexOf;
    if (group.FieldsIndexed != group.FieldNames.size()) {
        index.clear();
        // The first of two equal names is found, as by a search from the start.
        for (std::size_t i = group.FieldNames.size(); i-- > 0;) {
            index[UpperCase(group.FieldNames[i])] = static_cast<int32_t>(i);
            ++gFieldLookupWork;
        }
        group.FieldsIndexed = group.FieldNames.size();
    }
    const auto found = index.find(UpperCase(name));
    if (found == index.end()) {
        return -1;
    }
    ++gFieldLookupWork;
    const auto at = static_cast<std::size_t>(found->second);
    if (at < group.FieldNames.size() && SameKey(group.FieldNames[at], name)) {
        return found->second;
    }
    // A name changed beside the index: made anew at the next look-up.
    group.FieldsIndexed = 0;
    index.clear();
    return FieldIndex(name, group.FieldNames);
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

int64_t CWlpGeneric::FieldLookupWork()
{
    return gFieldLookupWork;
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
    int32_t index = FieldOf(*group, name);
    if (index < 0) {
        group->FieldNames.push_back(name);
        group->FieldTexts.push_back(fieldText);
        index = static_cast<int32_t>(group->FieldNames.size()) - 1;
        if (group->FieldsIndexed + 1 == group->FieldNames.size()) {
            group->FieldIndexOf.emplace(UpperCase(name), index);
            group->FieldsIndexed = group->FieldNames.size();
            ++gFieldLookupWork;
        }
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
    const int32_t index = FieldOf(*group, fields.front());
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

namespace {

// A field line's key and values as the model keeps them: the markers dropped, but a value
// that closes with its marker keeps that one, so a text (a layer's source name) is written
// back as it was read.
CWlpGeneric::Astr KeptValues(const CWlpGeneric::Astr& fields)
{
    CWlpGeneric::Astr kept = StripMarkersAll(fields);
    for (size_t i = 1; i < fields.size(); ++i) {
        if (fields[i].ends_with(cWlpMarkerText)) {
            kept[i] += std::string(cWlpMarkerText);
        }
    }
    return kept;
}

} // namespace

bool CWlpGeneric::ReadFile(const std::string& fileName)
{
    mFault.clear();
    // The one reading of the text gives the groups, their elements and the lines of each
    // (a commented-out element is none, a grid's appended inputs are no part of it); the
    // model only sorts the lines of an element into fields, its table and further tables.
    const CProjectText text = CProjectText::FromFile(fileName, CProjectText::KindOf(fileName));
    mOpenError = text.OpenError();
    return ReadText(text);
}

bool CWlpGeneric::ReadBytes(std::string_view bytes, const std::string& fileName)
{
    mFault.clear();
    mOpenError = 0;
    return ReadText(CProjectText::FromBytes(bytes, CProjectText::KindOf(fileName)));
}

bool CWlpGeneric::ReadText(const CProjectText& text)
{
    if (!text.Exists()) {
        return false;
    }
    // With a fault, the model holds the elements read before it.
    const std::optional<RWlpLayoutFault>& fault = text.Fault();
    if (fault) {
        mFault = fault->Text();
    }
    for (const RProjectGroup& group : text.Groups()) {
        AddGroup(group.Key, "");
        for (const RProjectElement& element : group.Elements) {
            if (!ReadElement(text, element)) {
                return false;
            }
        }
    }
    return !fault && text.HasStart() && !text.Groups().empty();
}

bool CWlpGeneric::ReadElement(const CProjectText& text, const RProjectElement& element)
{
    if (!AddElement()) {
        return false;
    }
    // The fields after the element's first table are its further tables: each a name line,
    // then the table's own line with its rows.
    bool tableMode = false;
    bool afterRow = false;
    std::size_t nextField = 0;
    for (std::size_t i = element.Line + 1; i < element.End; ++i) {
        const RProjectLine& line = text.LineAt(i);
        if (line.Kind == EProjectLine::Point) {
            const Astr fields = WlpLineFields(line);
            if (!(tableMode ? AddSubRow(fields) : AddRow(fields))) {
                return false;
            }
            afterRow = true;
            continue;
        }
        if (line.Kind != EProjectLine::Field && line.Kind != EProjectLine::Comment) {
            continue;
        }
        // The element's fields in the order of their lines: the next one not passed yet.
        while (nextField < element.Fields.size() && element.Fields[nextField].Line < i) {
            ++nextField;
        }
        const RProjectField* field = nextField < element.Fields.size() && element.Fields[nextField].Line == i
                                         ? &element.Fields[nextField]
                                         : nullptr;
        // A field line as the reading takes it: its key and its values as written. A
        // commented-out field line is a field of its own ("#" before its key).
        Astr fields = WlpLineFields(line);
        if (field != nullptr) {
            fields = text.Values(*field);
            fields.insert(fields.begin(), std::string(cWlpMarkerText) + field->Key + std::string(cWlpMarkerText));
        } else if (fields.empty() || !BeginsWith(fields.front(), cWlpMarkerText)) {
            continue;
        }
        tableMode = tableMode || afterRow;
        afterRow = false;
        const bool rowsFollow = field != nullptr && !field->Points.empty();
        if (tableMode && rowsFollow) {
            SizeSubTables();
            RememberCount(fields, true);
        } else if (tableMode) {
            const Astr kept = KeptValues(fields);
            if (!AddSubName(kept.size() > 1 ? kept[1] : std::string())) {
                return false;
            }
        } else if (rowsFollow) {
            SetTableField(StripMarkers(fields.front()));
            RememberCount(fields, false);
        } else {
            AddField(StripMarkers(fields.front()), "");
            if (!SetFieldValues(KeptValues(fields))) {
                return false;
            }
        }
    }
    return true;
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
