// The project-group reader with repeated fields and value tables.

#include "acoustics/sited/Inputstriformmap.h"

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/GetLine.h"
#include "foundation/procs.h"

namespace {

// The count of a field line: its second field as a whole number by the one rule, 0 when it
// is none (most field lines hold a name or a value there, and no table follows them).
int32_t CountOf(const std::string& line)
{
    int32_t value = 0;
    return ReadCellWhole(FieldFrom(line, 1, false), value) == EProjectNumber::Number ? value : 0;
}

bool HasNonEmptyField(const std::string& line)
{
    for (const std::string& f : FieldsFrom(line, false)) {
        if (!TrimmedView(f).empty())
            return true;
    }
    return false;
}

} // namespace

CTriFormInputsMap::CTriFormInputsMap(const std::string& groupName) : CTriFormInputs(groupName) {}

bool CTriFormInputsMap::TriGetRecordLine(const std::string& fileName, const std::string& defName,
                                         std::string& nextLine, Rinput& record, int32_t j,
                                         const std::string& line)
{
    if (j < 0 || j >= GetHeaderDefsCount() || static_cast<std::size_t>(j) >= record.Values.size())
        ThrowRange("CTriFormInputsMap.TriGetRecordLine");
    const auto index = static_cast<std::size_t>(j);
    record.Values[index].clear();
    const std::string marker = UpperCase(FieldFrom(line, 0, true));
    const int32_t count = CountOf(line);
    const std::string tag = std::string(cWlpMarkerText) + defName + std::string(cWlpMarkerText);
    if (marker != tag)
        CountFileWarning(Format(msg7008, {mGroupMarker, marker, defName, fileName}));
    record.Values[index] = ReplaceIn(line, cWlpMarker, "");
    if (j == RepeaterField)
        RepeatCount = count;
    const bool lastDefinition = j == GetHeaderDefsCount() - 1;
    if (!NextFieldLine(fileName, nextLine, lastDefinition))
        return false;
    if (nextLine.empty() || !FieldFrom(nextLine, 0, true).empty())
        return true;
    return ReadTable(fileName, defName, count, nextLine);
}

bool CTriFormInputsMap::ReadTable(const std::string& fileName, const std::string& defName,
                                  int32_t count, std::string& nextLine)
{
    ++TableIndex;
    const std::size_t element = mInputs.size(); // the element being read is not stored yet
    if (Tables.size() <= element)
        Tables.resize(element + 1);
    std::vector<Astring>& tables = Tables[element];
    tables.resize(static_cast<std::size_t>(TableIndex) + 1);
    Astring& table = tables.back();
    while (FieldFrom(nextLine, 0, true).empty() && HasNonEmptyField(nextLine)) {
        FieldsNotEmptyFrom(nextLine, table);
        // Plain reading: a table line is never taken for a comment.
        if (mLineReader == nullptr || !mLineReader->GetLine(nextLine)) {
            nextLine.clear();
            mLineReader.reset();
            WarnEndOfFile(fileName);
            return false;
        }
    }
    if (static_cast<int64_t>(table.size()) != count)
        CountFileWarning(Format(msg7009, {mGroupMarker, defName, count,
                                          static_cast<int64_t>(table.size()), fileName}));
    return true;
}

void CTriFormInputsMap::GetRepetition(const std::string& fileName, int32_t index,
                                      std::string& nextLine)
{
    if (RepeaterField < 0 || RepeatCount <= 0 || index < 0 ||
        static_cast<std::size_t>(index) >= mInputs.size())
        return;
    Rinput& record = mInputs[static_cast<std::size_t>(index)];
    const auto first = static_cast<std::size_t>(RepeaterField) + 1;
    const auto texts = [&record, first] {
        return first < record.Values.size()
                   ? Astring(record.Values.begin() + static_cast<std::ptrdiff_t>(first),
                             record.Values.end())
                   : Astring();
    };
    Repetitions.push_back(texts());
    // The tables of the further repetitions belong to this element, which is stored now:
    // read them as if it were still being read.
    Rinput current = record;
    mInputs.pop_back();
    bool ok = true;
    for (int32_t r = 1; ok && r < RepeatCount; ++r) {
        for (std::size_t j = first; ok && j < current.Values.size(); ++j) {
            std::string line = std::move(nextLine);
            nextLine.clear();
            ok = TriGetRecordLine(fileName, mHeaderDefs[j], nextLine, current,
                                  static_cast<int32_t>(j), line);
        }
        if (ok)
            Repetitions.push_back(Astring(current.Values.begin() + static_cast<std::ptrdiff_t>(first),
                                          current.Values.end()));
    }
    mInputs.push_back(std::move(current));
}
