// The project group reader (see TriFormInputs.h). Elements are taken by the group's count:
// the lines of an element follow in the order of the definition text, optional fields may
// be absent, and a polyline field is followed by its point lines.
#include "formats/TriFormInputs.h"

#include <limits>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Log.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "formats/WlpData.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "foundation/procs.h"

namespace {

// The four values of a point line after its empty first field, each as every program takes
// a project's value: blanks inside a value stay, so that "600 500" is no number rather than
// 600500, and a value missing is empty.
Astring PointValues(std::string_view line)
{
    Astring values(4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = ProjectValueText(FieldFrom(line, static_cast<int32_t>(i) + 1, false));
    }
    return values;
}

// The count of the line after the group line, read by the rule every program shares. A line
// that is no count line, or whose count is no whole number, refuses the file (input error,
// msgIntExpected with the file, then the line's number and the line): a count read by its
// leading digits, with its blanks dropped, or as 0, would drop or invent elements without
// a word. A negative count is given back for the caller to tell.
int32_t CountOfLine(const std::string& line, int64_t lineNumber, const std::string& fileName)
{
    const RWlpCountLine read = ReadWlpCountLine(line);
    if (read.Verdict == EWlpCountLine::NoNumber || read.Verdict == EWlpCountLine::NoCountLine) {
        throw EInOutError(msgIntExpected.Text() + fileName + "; " +
                          Format(msg4101a, {lineNumber, ShownCountLine(line)}));
    }
    return read.Count;
}

bool IsElementStart(std::string_view firstField)
{
    return firstField.size() > 3 && firstField.starts_with(cWlpElementPrefix) &&
           !firstField.starts_with(cWlpGroupPrefix);
}

} // namespace

CTriFormInputs::CTriFormInputs(const std::string& groupKey)
    : mGroupMarker(std::string(cWlpGroupPrefix) + UpperCase(groupKey))
{
}

CTriFormInputs::~CTriFormInputs() = default;

void CTriFormInputs::SetRelevantFieldOfLine(int32_t k)
{
    mRelevantField = k;
}

void CTriFormInputs::GetRepetition(const std::string& /*fileName*/, int32_t /*index*/,
                                   std::string& /*nextLine*/)
{
}

void CTriFormInputs::WarnEndOfFile(const std::string& fileName)
{
    CountFileWarning(msg4104.Text() + fileName);
}

bool CTriFormInputs::TriGetLine(const std::string& fileName, std::string& line)
{
    if (mLineReader != nullptr && mLineReader->GetLineSkipComments(line)) {
        return true;
    }
    line.clear();
    mLineReader.reset();
    WarnEndOfFile(fileName);
    return false;
}

bool CTriFormInputs::NextFieldLine(const std::string& fileName, std::string& line,
                                   bool lastDefinition)
{
    if (mLineReader != nullptr && mLineReader->GetLineSkipComments(line)) {
        return true;
    }
    line.clear();
    mLineReader.reset();
    if (lastDefinition) {
        return true;
    }
    WarnEndOfFile(fileName);
    return false;
}

bool CTriFormInputs::FindGroupLine(const std::string& fileName)
{
    std::string line;
    while (TriGetLine(fileName, line)) {
        if (UpperCase(FieldFrom(line, 0, true)) == mGroupMarker) {
            return true;
        }
    }
    return false;
}

bool CTriFormInputs::CountLineAfterGroup(const std::string& fileName, std::string& line)
{
    // The line as written: a commented-out line ("#") where the count line belongs is no
    // count line for any reader, so it is not passed over.
    bool hashLine = false;
    if (mLineReader != nullptr && mLineReader->GetLineSkipComments3(line, hashLine)) {
        mCountLineNumber = mLineReader->LastLineNumber();
        mCountLine = line;
        return true;
    }
    line.clear();
    mLineReader.reset();
    WarnEndOfFile(fileName);
    return false;
}

void CTriFormInputs::RefuseCountOfElements(const std::string& fileName) const
{
    throw EInOutError(msgBadErrReading.Text() + fileName + "; " +
                      Format(msg4101b, {mCountLineNumber, ShownCountLine(mCountLine)}));
}

bool CTriFormInputs::IsOwnElementStart(std::string_view line) const
{
    // The group marker without its first marker character is the element marker.
    return UpperCase(FieldFrom(line, 0, true)) == std::string_view(mGroupMarker).substr(1);
}

int32_t CTriFormInputs::ReadCount(const std::string& fileName)
{
    std::string line;
    if (!CountLineAfterGroup(fileName, line)) {
        return -1;
    }
    if (ReadWlpCountLine(line).Verdict == EWlpCountLine::NoCountLine) {
        CountFileWarning(Format(msg4101, {mGroupMarker, cWlpCountField, FieldFrom(line, 0, true), fileName}));
    }
    const int32_t count = CountOfLine(line, mLineReader->LastLineNumber(), fileName);
    if (count < 0) {
        CountFileWarning(Format(msg4102, {mGroupMarker, fileName}));
        mLineReader.reset();
        return -1;
    }
    return count;
}

bool CTriFormInputs::ReadInputs(const std::string& fileName, const std::string& defText)
{
    mInputFile = fileName;
    mInputs.clear();
    mKeyOwners.clear();
    mKeysTaken = 0;
    // The definitions are their own header: every name maps to itself.
    DoMapping(defText, ReplaceIn(defText, ' ', "\t"));

    mFileExists = InputFileExists(fileName);
    if (!mFileExists) {
        CountFileWarning(msgFileNotFound.Text() + fileName);
        return false;
    }
    // A result file holds value tables and repeated fields of its own after its group
    // lines: it is read by the definitions in their order.
    if (CProjectText::KindOf(fileName) == CProjectText::EKind::Result) {
        return ReadResultLines(fileName);
    }
    const CProjectText text = ReadProject(fileName);
    const RProjectGroup* group = text.Group(std::string_view(mGroupMarker).substr(cWlpGroupPrefix.size()));
    if (group == nullptr) {
        WarnEndOfFile(fileName);
        return false;
    }
    const auto definitions = mHeaderDefs.size();
    int32_t index = 0;
    for (const RProjectElement& element : group->Elements) {
        const RProjectLine& elementLine = text.LineAt(element.Line);
        mElementLine = elementLine.Text;
        mElementLineNumber = elementLine.Number;
        Rinput record;
        record.Values.assign(definitions, std::string());
        for (std::size_t j = 0; j < definitions; ++j) {
            TakeField(text, element, j, record);
        }
        mInputs.push_back(std::move(record));
        if (gDebugMark != nullptr) {
            gDebugMark->Increment();
        }
        CrashDuplicate(index);
        std::string none;
        GetRepetition(fileName, index, none);
        ++index;
    }
    LogNote(Format(msg4103, {mGroupMarker, fileName}));
    return true;
}

CProjectText CTriFormInputs::ReadProject(const std::string& fileName)
{
    CProjectText text = CProjectText::FromFile(fileName);
    // The file by the one reading every program shares: a fault anywhere in it refuses it,
    // before an element is taken, in the words every reader uses.
    if (const std::optional<RWlpLayoutFault>& fault = text.Fault()) {
        // A line that is no count line at all is warned of as when its group is read.
        if (fault->Kind == EWlpLayoutFault::CountLine &&
            ReadWlpCountLine(fault->Line).Verdict == EWlpCountLine::NoCountLine) {
            CountFileWarning(Format(msg4101, {std::string(cWlpGroupPrefix) + UpperCase(fault->GroupKey),
                                              cWlpCountField, FieldFrom(fault->Line, 0, true), fileName}));
        }
        throw EInOutError((fault->Kind == EWlpLayoutFault::CountLine ? msgIntExpected : msgBadErrReading).Text() +
                          fileName + "; " + fault->Text());
    }
    return text;
}

void CTriFormInputs::TakeField(const CProjectText& text, const RProjectElement& element, std::size_t j,
                               Rinput& record) const
{
    // A field is found by its key wherever it stands in the element: a stray or missing line
    // never shifts the fields after it onto the next definition.
    const std::string& name = mHeaderDefs[j];
    const RProjectField* field = element.Find(name);
    if (field == nullptr) {
        if (mOptional[j]) {
            record.Values[j] = name + "\t";
            return;
        }
        // The element as its first field names it, or its line when that is missing too.
        throw EInOutError(msgBadErrReading.Text() + mInputFile + "; " +
                          ElementLacksField(text, element, mHeaderDefs.front(), name));
    }
    // The key and the values as every program takes them: a blank typed after a value or its
    // closing marker is no part of it ("GP90\xA8 " is GP90, "\xA8 " is empty).
    const std::size_t at = field->Line;
    if (mRelevantField < 0) {
        std::string value = ProjectKey(text.LineAt(at).Text);
        for (std::size_t i = 0; i < text.ValueCount(at); ++i) {
            value += '\t' + text.Value(at, i);
        }
        record.Values[j] = std::move(value);
    } else {
        record.Values[j] = mRelevantField == 0 ? ProjectKey(text.LineAt(at).Text)
                                               : text.Value(at, static_cast<std::size_t>(mRelevantField) - 1);
    }
    if (!field->Points.empty()) {
        record.PointLines.clear();
        for (const std::size_t point : field->Points) {
            // Four values, each as every program takes it: blanks inside a value stay, so
            // that "1 2" is no number rather than 12.
            Astring values(4);
            for (std::size_t i = 0; i < values.size(); ++i) {
                values[i] = text.Value(point, i);
            }
            record.PointLines.push_back(std::move(values));
        }
    }
}

bool CTriFormInputs::ReadResultLines(const std::string& fileName)
{
    mLineReader = std::make_unique<CGetLine>(fileName);
    if (!FindGroupLine(fileName)) {
        return false;
    }
    const int32_t count = ReadCount(fileName);
    if (count < 0) {
        return false;
    }
    std::string line;
    if (count > 0 && !TriGetLine(fileName, line)) {
        return false;
    }
    if (count == 0 && mLineReader != nullptr && !mLineReader->GetLineSkipComments(line)) {
        line.clear();
    }

    const auto definitions = mHeaderDefs.size();
    for (int32_t i = 0; i < count; ++i) {
        // The comment-skipping read never gives an empty line: the file ended after the
        // previous element although more were announced.
        if (line.empty()) {
            WarnEndOfFile(fileName);
            mLineReader.reset();
            return false;
        }
        // A group line where an element belongs: the count announces more elements than
        // the group holds.
        if (FieldFrom(line, 0, true).starts_with(cWlpGroupPrefix)) {
            mLineReader.reset();
            RefuseCountOfElements(fileName);
        }
        mElementLine = line;
        mElementLineNumber = mLineReader != nullptr ? mLineReader->LastLineNumber() : 0;
        if (IsElementStart(FieldFrom(line, 0, false)) && !TriGetLine(fileName, line)) {
            return false;
        }
        Rinput record;
        record.Values.assign(definitions, std::string());
        for (std::size_t j = 0; j < definitions; ++j) {
            std::string nextLine;
            if (!TriGetRecordLine(fileName, mHeaderDefs[j], nextLine, record,
                                  static_cast<int32_t>(j), line)) {
                mLineReader.reset();
                return false;
            }
            line = std::move(nextLine);
        }
        mInputs.push_back(std::move(record));
        if (gDebugMark != nullptr) {
            gDebugMark->Increment();
        }
        CrashDuplicate(i);
        GetRepetition(fileName, i, line);
    }
    // An element of the group after the counted ones: the count announces fewer elements
    // than the group holds, and the rest would be left out without a word.
    if (IsOwnElementStart(line)) {
        mLineReader.reset();
        RefuseCountOfElements(fileName);
    }
    LogNote(Format(msg4103, {mGroupMarker, fileName}));
    mLineReader.reset();
    return true;
}

bool CTriFormInputs::TriGetRecordLine(const std::string& fileName, const std::string& defName,
                                      std::string& nextLine, Rinput& record, int32_t j,
                                      const std::string& line)
{
    if (j < 0 || j >= GetHeaderDefsCount() || static_cast<std::size_t>(j) >= record.Values.size()) {
        ThrowRange("CTriFormInputs.TriGetRecordLine");
    }
    const auto index = static_cast<std::size_t>(j);
    const bool lastDefinition = j == GetHeaderDefsCount() - 1;
    record.Values[index].clear();
    // Every field line empties the points: only a polyline field that is the last
    // definition keeps them (every group with a polyline has it last).
    record.PointLines.clear();

    const std::string found = FieldFrom(line, 0, true);
    const std::string tag = std::string(cWlpMarkerText) + defName + std::string(cWlpMarkerText);
    if (UpperCase(found) != tag) {
        if (mOptional[index]) {
            record.Values[index] = defName + "\t";
            nextLine = line;
            return true;
        }
        CountFileWarning(Format(msg4105, {mGroupMarker, found, defName, fileName}));
    }
    record.Values[index] = mRelevantField < 0
                               ? StripMarkers(line)
                               : StripMarkers(FieldFrom(line, mRelevantField, false));
    const int64_t lineNumber = mLineReader != nullptr ? mLineReader->LastLineNumber() : 0;
    const std::string countText = ProjectValueText(FieldFrom(line, 1, false));
    int32_t points = 0;
    const EProjectNumber countRead = ReadCellWhole(countText, points);

    if (!NextFieldLine(fileName, nextLine, lastDefinition)) {
        return false;
    }
    if (!nextLine.empty() && FieldFrom(nextLine, 0, true).empty()) {
        // Point lines follow: the field's value is their number. One that is no whole number
        // would take them by its leading digits, or take none as 0.
        if (countRead != EProjectNumber::Number || points < 0) {
            mLineReader.reset();
            RefusePointCount(fileName, lineNumber, line, countText);
        }
        return ReadPoints(fileName, defName, points, nextLine, record, lastDefinition);
    }
    return true;
}

void CTriFormInputs::RefusePointCount(const std::string& fileName, int64_t lineNumber, const std::string& line,
                                      const std::string& count) const
{
    RWlpLayoutFault fault{EWlpLayoutFault::OutOfRange, lineNumber, line, mGroupMarker.substr(cWlpGroupPrefix.size())};
    fault.Field = std::string(cWlpMarkerText) + StripMarkers(FieldFrom(line, 0, true)) + std::string(cWlpMarkerText);
    fault.Value = count;
    fault.Low = "0";
    fault.High = std::to_string(std::numeric_limits<int32_t>::max());
    fault.Whole = true;
    throw EInOutError(msgBadErrReading.Text() + fileName + "; " + fault.Text());
}

bool CTriFormInputs::ReadPoints(const std::string& fileName, const std::string& defName,
                                int32_t count, std::string& line, Rinput& record,
                                bool lastDefinition)
{
    if (count <= 0) {
        // Point lines under a count that announces none: taken as they come, so that
        // none of them is read as the next field.
        while (!line.empty() && FieldFrom(line, 0, true).empty()) {
            record.PointLines.push_back(PointValues(line));
            if (!NextFieldLine(fileName, line, lastDefinition)) {
                return false;
            }
        }
        return true;
    }
    for (int32_t p = 0; p < count; ++p) {
        if (p > 0 && !TriGetLine(fileName, line)) {
            return false;
        }
        const std::string first = FieldFrom(line, 0, true);
        if (!first.empty()) {
            CountFileWarning(Format(msg4106, {mGroupMarker, defName, first, fileName}));
        }
        record.PointLines.push_back(PointValues(line));
    }
    return NextFieldLine(fileName, line, lastDefinition);
}

std::string_view CTriFormInputs::ElementKey(const Rinput& record) const
{
    const std::string_view value = record.Values[0];
    if (mRelevantField >= 0) {
        return value;
    }
    // The text after the first definition's name: the line's second TAB field.
    const std::size_t start = value.find('\t');
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = value.find('\t', start + 1);
    return value.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
}

void CTriFormInputs::CrashDuplicate(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(mInputs.size())) {
        ThrowRange("CTriFormInputs.CrashDuplicate");
    }
    const auto at = static_cast<std::size_t>(index);
    // The records are checked in their order; a check that goes back (a new reading) takes
    // the keys anew.
    if (mKeysTaken > at) {
        mKeyOwners.clear();
        mKeysTaken = 0;
    }
    for (; mKeysTaken < at; ++mKeysTaken) {
        const Rinput& earlier = mInputs[mKeysTaken];
        if (!earlier.Values.empty()) {
            mKeyOwners.emplace(UpperCase(ElementKey(earlier)), mKeysTaken);
        }
    }
    const Rinput& record = mInputs[at];
    if (record.Values.empty()) {
        return;
    }
    const auto owner = mKeyOwners.find(UpperCase(ElementKey(record)));
    if (owner != mKeyOwners.end()) {
        throw EInOutError(Format(msg4107, {ElementKey(mInputs[owner->second]), mGroupMarker}));
    }
}

int32_t CTriFormInputs::ElementsCount(const std::string& fileName)
{
    if (!InputFileExists(fileName)) {
        return 0;
    }
    if (CProjectText::KindOf(fileName) == CProjectText::EKind::Project) {
        const CProjectText text = ReadProject(fileName);
        const RProjectGroup* group = text.Group(std::string_view(mGroupMarker).substr(cWlpGroupPrefix.size()));
        if (group == nullptr) {
            WarnEndOfFile(fileName);
            return 0;
        }
        return group->Count;
    }
    mLineReader = std::make_unique<CGetLine>(fileName);
    int32_t count = 0;
    std::string line;
    if (FindGroupLine(fileName) && CountLineAfterGroup(fileName, line)) {
        count = CountOfLine(line, mLineReader->LastLineNumber(), fileName);
    }
    mLineReader.reset();
    return count;
}
