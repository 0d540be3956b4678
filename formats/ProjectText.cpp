// The one reading of a project text (see ProjectText.h). The lines are split as the line
// reader splits them (CR LF, bare LF, bare CR), so the numbers are those every reader names.
#include "formats/ProjectText.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "formats/WlpData.h"
#include "foundation/procs.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"

namespace {

constexpr std::string_view cUtf8Mark = "\xEF\xBB\xBF";
// The line that separates a result file's own text from the inputs appended to it.
const std::string cAppendedInputs(60, '-');

// The first blank-separated word of a line.
std::string_view FirstWord(std::string_view line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string_view::npos ? end : end - start);
}

// The first control character of a line (codes 0 to 31 other than TAB), or -1.
int32_t ControlCharacter(std::string_view line)
{
    for (const char c : line) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 && c != '\t') {
            return code;
        }
    }
    return -1;
}

// "\xA8N\xA8" followed by blanks and a number, without a TAB.
bool IsCountLineWithoutTab(std::string_view line)
{
    if (line.find('\t') != std::string_view::npos || !SameKey(FirstWord(line), cWlpCountField)) {
        return false;
    }
    const std::size_t start = line.find_first_not_of(" ", line.find(cWlpMarker, 1) + 1);
    return start != std::string_view::npos && line[start] >= '0' && line[start] <= '9';
}

bool Passed(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with("//");
}

} // namespace

std::string RWlpLayoutFault::Text() const
{
    const std::string shown = ShownCountLine(Line);
    switch (Kind) {
    case EWlpLayoutFault::CountLine:
        // Blanks where the TAB belongs: the line looks right and is not.
        if (IsCountLineWithoutTab(Line)) {
            const std::string count(FirstWord(std::string_view(Line).substr(Line.find(cWlpMarker, 1) + 1)));
            return Format(msg4101v, {LineNumber, shown, std::string(cWlpCountField) + "<TAB>" + count});
        }
        return Format(msg4101a, {LineNumber, shown});
    case EWlpLayoutFault::ByteOrderMark:
        return Format(msg4101h, {LineNumber});
    case EWlpLayoutFault::CountOfElements:
        return Format(msg4101b, {LineNumber, shown});
    case EWlpLayoutFault::ForeignElement:
        return Format(msg4101c, {LineNumber, shown, GroupKey});
    case EWlpLayoutFault::OutsideElement:
        return Format(msg4101d, {LineNumber, shown, GroupKey});
    case EWlpLayoutFault::CommentedMarker:
        return Format(msg4101e, {LineNumber, shown});
    case EWlpLayoutFault::EmptyElement:
        return Format(msg4101f, {LineNumber, shown});
    case EWlpLayoutFault::ControlByte:
        return Format(msg4101i, {LineNumber, shown, Other});
    case EWlpLayoutFault::StrayLine:
        return Format(msg4101j, {LineNumber, shown});
    case EWlpLayoutFault::DoubledField:
        return Format(msg4101k, {LineNumber, shown, Other});
    case EWlpLayoutFault::DoubledGroup:
        return Format(msg4101l, {LineNumber, GroupKey, Other});
    case EWlpLayoutFault::SecondStart:
        return Format(msg4101m, {LineNumber, shown, Other});
    case EWlpLayoutFault::CutLine:
        return Format(msg4101n, {LineNumber, shown});
    case EWlpLayoutFault::PointCount:
        return Format(msg4101o, {LineNumber, shown, Other, Found});
    case EWlpLayoutFault::FileEnds:
        return Format(msg4101a, {LineNumber, shown});
    case EWlpLayoutFault::NoValue:
        return Format(msg4101p, {LineNumber, shown});
    case EWlpLayoutFault::NotANumber:
        return Format(msg4101q, {LineNumber, shown, Other + 1});
    case EWlpLayoutFault::NoStart:
        switch (Other) {
        case cNoStartBeforeGroup:
            return Format(msg4101r, {LineNumber, shown});
        case cStartMiswritten:
            return Format(msg4101t, {LineNumber, shown});
        case cStartUtf8:
            return Format(msg4101u, {LineNumber, shown});
        default:
            return msg4101s.Text();
        }
    case EWlpLayoutFault::MissingValue:
        return Format(msg4101x, {LineNumber, shown, Other + 1});
    case EWlpLayoutFault::OpenKey:
        return Format(msg4101w, {LineNumber, ShownLine(Line, true)});
    case EWlpLayoutFault::ValueMissing:
        return Format(msg4101y, {LineNumber, shown, Other + 1, Field});
    case EWlpLayoutFault::ExtraValue:
        return Format(Found == 1 ? msg4101z : msg4101zg, {LineNumber, shown, Field, Found, Other + 1, Value});
    case EWlpLayoutFault::OutOfRange:
        return Format(Whole ? msg4101zb : msg4101za, {LineNumber, shown, Other + 1, Field, Value, Low, High});
    }
    return {};
}

std::string ProjectKey(std::string_view line)
{
    return StripMarkers(FieldFrom(line, 0, true));
}

std::string ProjectValueText(std::string_view field)
{
    std::string text;
    text.reserve(field.size());
    for (const char c : field) {
        if (c != cWlpMarker) {
            text += c;
        }
    }
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

namespace {

// The rule on a value's text whose surroundings are taken away already.
EProjectNumber NumberByRule(std::string_view text, double& value)
{
    value = 0.0;
    if (text.empty() || UpperCase(text) == "NAN") {
        return EProjectNumber::NotGiven;
    }
    // The library's number syntax allows leading blanks and a mantissa without digits
    // ("." and "e5" read as 0): neither is a number a user wrote.
    const std::size_t digit = text.find_first_of("0123456789");
    const std::size_t exponent = text.find_first_of("eE");
    if (digit == std::string_view::npos || (exponent != std::string_view::npos && exponent < digit) ||
        text.find_first_of(" \t") != std::string_view::npos) {
        return EProjectNumber::NotANumber;
    }
    int32_t errorPos = 0;
    double read = 0.0;
    ValueFrom(text, read, errorPos);
    if (errorPos != 0) {
        return EProjectNumber::NotANumber;
    }
    value = read;
    return EProjectNumber::Number;
}

} // namespace

EProjectNumber ReadProjectNumber(std::string_view field, double& value)
{
    return NumberByRule(ProjectValueText(field), value);
}

EProjectNumber ReadCellNumber(std::string_view cell, double& value)
{
    return NumberByRule(TrimmedView(cell), value);
}

EProjectNumber ReadCellWhole(std::string_view cell, int32_t& value)
{
    value = 0;
    const std::string_view text = TrimmedView(cell);
    double number = 0.0;
    const EProjectNumber verdict = NumberByRule(text, number);
    if (verdict != EProjectNumber::Number) {
        return verdict;
    }
    // Digits after an optional sign and nothing else: a decimal point, an exponent or a
    // hexadecimal digit would make "2,0" or "1e3" a count that no writer writes so.
    const std::size_t digits = text.front() == '+' || text.front() == '-' ? 1 : 0;
    // Digits alone read exactly as a double up to far beyond the 32-bit range.
    if (text.find_first_not_of("0123456789", digits) != std::string_view::npos || number < INT32_MIN
        || number > INT32_MAX) {
        return EProjectNumber::NotANumber;
    }
    value = static_cast<int32_t>(number);
    return EProjectNumber::Number;
}

std::string TableCellRefusal(const std::string& fileName, int64_t line, std::string_view column, std::string_view cell)
{
    return Format(msg7068, {fileName, line, std::string(column), std::string(TrimmedView(cell))});
}

double TableCellNumberOr0(const std::string& fileName, int64_t line, std::string_view column, std::string_view cell)
{
    double value = 0.0;
    if (ReadCellNumber(cell, value) == EProjectNumber::NotANumber) {
        throw EInOutError(TableCellRefusal(fileName, line, column, cell));
    }
    return value;
}

bool IsCommentedMarkerLine(std::string_view line)
{
    if (!line.starts_with('#')) {
        return false;
    }
    const std::size_t start = line.find_first_not_of('#');
    return start != std::string_view::npos &&
           FieldFrom(line.substr(start), 0, true).starts_with(cWlpElementPrefix);
}

const RProjectField* RProjectElement::Find(std::string_view key) const
{
    for (const RProjectField& field : Fields) {
        if (SameKey(field.Key, key)) {
            return &field;
        }
    }
    return nullptr;
}

const RProjectGroup* CProjectText::Group(std::string_view key) const
{
    for (const RProjectGroup& group : mGroups) {
        if (SameKey(group.Key, key)) {
            return &group;
        }
    }
    return nullptr;
}

std::vector<std::string> CProjectText::Values(const RProjectField& field) const
{
    std::vector<std::string> values = FieldsFrom(mLines.at(field.Line).Text, false);
    if (!values.empty()) {
        values.erase(values.begin());
    }
    return values;
}

namespace {

std::atomic<int64_t> gValueSplitWork{0};

// Where the TABs of a line stand.
std::vector<std::size_t> TabsOf(std::string_view line)
{
    gValueSplitWork += static_cast<int64_t>(line.size());
    std::vector<std::size_t> tabs;
    for (std::size_t at = line.find('\t'); at != std::string_view::npos; at = line.find('\t', at + 1)) {
        tabs.push_back(at);
    }
    return tabs;
}

// TAB field `index` after the first (the key, or a point line's empty field) of a line whose
// TABs stand at `tabs`; the caller asks only for one it has.
std::string_view ValueField(const RProjectLine& line, std::size_t index)
{
    const std::size_t from = line.Tabs[index] + 1;
    const std::size_t to = index + 1 < line.Tabs.size() ? line.Tabs[index + 1] : line.Text.size();
    return std::string_view(line.Text).substr(from, to - from);
}

} // namespace

std::string CProjectText::Value(std::size_t line, std::size_t index) const
{
    const RProjectLine& at = mLines.at(line);
    return index < at.Tabs.size() ? ProjectValueText(ValueField(at, index)) : std::string();
}

std::size_t CProjectText::ValueCount(std::size_t line) const
{
    return mLines.at(line).Tabs.size();
}

EProjectNumber CProjectText::Number(std::size_t line, std::size_t index, double& value) const
{
    const RProjectLine& at = mLines.at(line);
    if (index >= at.Tabs.size()) {
        value = 0.0;
        return EProjectNumber::NotGiven;
    }
    return ReadProjectNumber(ValueField(at, index), value);
}

RWlpLayoutFault CProjectText::NumberFault(std::size_t line, std::size_t index) const
{
    const RProjectLine& at = mLines.at(line);
    return RWlpLayoutFault{EWlpLayoutFault::NotANumber, at.Number, at.Text, "", static_cast<int64_t>(index)};
}

std::string CProjectText::Bytes(std::size_t from, std::size_t to) const
{
    std::string bytes;
    for (std::size_t i = from; i < to && i < mLines.size(); ++i) {
        bytes += mLines[i].Text;
        bytes += mLines[i].End;
    }
    return bytes;
}

int64_t CProjectText::ValueSplitWork()
{
    return gValueSplitWork;
}

CProjectText::EKind CProjectText::KindOf(const std::string& fileName)
{
    const std::string extension = UpperCase(std::filesystem::path(fileName).extension().string());
    return extension == ".WLR" || extension == ".WLM" ? EKind::Result : EKind::Project;
}

CProjectText::RLastFile& CProjectText::LastFile()
{
    static RLastFile last;
    return last;
}

void CProjectText::ForgetLastFile()
{
    RLastFile& last = LastFile();
    const std::lock_guard<std::mutex> lock(last.Mutex);
    std::string().swap(last.Bytes);
    last.Text.reset();
}

CProjectText CProjectText::FromFile(const std::string& fileName, EKind kind)
{
    // Opened as every file of a folder others may write: never through another user's link,
    // never waiting on a pipe, a regular file only.
    const auto refused = [](int error) {
        CProjectText text;
        text.mOpenError = error;
        return text;
    };
    int error = 0;
    const platform::CFileDescriptor file =
        platform::OpenSharedFile(platform::FindInputFile(fileName), platform::ESharedOpen::Read, error);
    if (!file) {
        return refused(error);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return refused(errno);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // The last file read, by its bytes: a run reads its project once per group it takes.
    RLastFile& last = LastFile();
    {
        const std::lock_guard<std::mutex> lock(last.Mutex);
        if (last.Text && last.Kind == kind && last.Bytes == bytes) {
            return *last.Text;
        }
    }
    CProjectText text = FromBytes(bytes, kind);
    const std::lock_guard<std::mutex> lock(last.Mutex);
    last.Bytes = std::move(bytes);
    last.Kind = kind;
    last.Text = text;
    return text;
}

CProjectText CProjectText::FromBytes(std::string_view bytes, EKind kind)
{
    CProjectText text;
    text.mExists = true;
    text.Split(bytes);
    // Every writer of a project ends its last line: one without its line end was cut,
    // whatever it holds, and a value cut short there would be read as a whole one.
    if (!text.mFault && kind == EKind::Project && !text.mLines.empty() && text.mLines.back().End.empty()) {
        const RProjectLine& last = text.mLines.back();
        text.mFault = RWlpLayoutFault{EWlpLayoutFault::CutLine, last.Number, last.Text, ""};
    }
    if (!text.mFault) {
        text.Parse(kind);
    }
    return text;
}

void CProjectText::Split(std::string_view bytes)
{
    // The line reader reads a file with the mark as UTF-8: a line that is no UTF-8 there (a
    // Windows-1252 project with the mark put before it) would lose its markers and letters.
    const bool utf8 = bytes.starts_with(cUtf8Mark);
    if (utf8) {
        bytes.remove_prefix(cUtf8Mark.size());
    }
    int64_t number = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
        RProjectLine line;
        line.Number = ++number;
        const std::string_view written = bytes.substr(at, stop - at);
        if (!utf8) {
            line.Text = std::string(written);
        } else if (!platform::Utf8ToCp1252(written, line.Text) && !mFault) {
            mFault = RWlpLayoutFault{EWlpLayoutFault::ByteOrderMark, number, std::string(written), ""};
        }
        line.Tabs = TabsOf(line.Text);
        at = stop;
        if (at < bytes.size()) {
            const std::size_t size = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
            line.End = std::string(bytes.substr(at, size));
            at += size;
        }
        mLines.push_back(std::move(line));
    }
}

namespace {

// The scan of the body: one line at a time, the first fault kept.
class CBodyScan {
public:
    CBodyScan(std::vector<RProjectLine>& lines, std::vector<RProjectGroup>& groups, std::size_t start, bool result)
        : mLines(lines), mGroups(groups), mStart(start), mResult(result)
    {
    }

    std::optional<RWlpLayoutFault> Line(std::size_t index);
    std::optional<RWlpLayoutFault> End(std::size_t end);

private:
    std::optional<RWlpLayoutFault> Fault(EWlpLayoutFault kind, std::size_t index, int64_t other = 0) const
    {
        return RWlpLayoutFault{kind, mLines[index].Number, mLines[index].Text, GroupKey(), other};
    }
    std::string GroupKey() const { return mGroups.empty() ? std::string() : mGroups.back().Key; }
    RProjectGroup* Current() { return mGroups.empty() ? nullptr : &mGroups.back(); }
    RProjectElement* Element()
    {
        return mElementOpen && !mGroups.empty() && !mGroups.back().Elements.empty() ? &mGroups.back().Elements.back() : nullptr;
    }
    // The point lines of the last field line are as many as it announces.
    std::optional<RWlpLayoutFault> ClosePoints();
    // The element begun last ends before line `index`.
    std::optional<RWlpLayoutFault> CloseElement(std::size_t index);

    std::vector<RProjectLine>& mLines;
    std::vector<RProjectGroup>& mGroups;
    std::size_t mStart;
    // A result file: its own text between the groups, its value tables and repeated fields
    // are its writer's; only the groups' elements are held to the rule.
    bool mResult;
    bool mExpectCount = false;
    int32_t mRemaining = 0;
    bool mElementOpen = false;
    // The last field line of the open element and the points its value announces (-1: its
    // value is no count, so no point line may follow it).
    RProjectField* mLastField = nullptr;
    int32_t mAnnounced = -1;
    // A commented-out element or group line whose lines after it must be commented out too.
    std::optional<std::size_t> mCommented;
    // The folded keys of the open element's field lines, each with its first line.
    struct {
        std::size_t Element = 0; // its element line
        std::unordered_map<std::string, std::size_t> Lines;
    } mElementKeys;
};

std::optional<RWlpLayoutFault> CBodyScan::ClosePoints()
{
    RProjectField* field = mLastField;
    mLastField = nullptr;
    // A place of one whole number announces a polyline's points even when none follow.
    const bool polyline = field != nullptr && (!field->Points.empty() || (mAnnounced > 0 && SameKey(field->Key, cFieldKoor)));
    if (polyline && !mResult && static_cast<int64_t>(field->Points.size()) != mAnnounced) {
        auto fault = Fault(EWlpLayoutFault::PointCount, field->Line, mAnnounced);
        fault->Found = static_cast<int64_t>(field->Points.size());
        return fault;
    }
    return std::nullopt;
}

std::optional<RWlpLayoutFault> CBodyScan::CloseElement(std::size_t index)
{
    if (auto fault = ClosePoints()) {
        return fault;
    }
    if (RProjectElement* element = Element()) {
        if (element->Fields.empty()) {
            return Fault(EWlpLayoutFault::EmptyElement, element->Line);
        }
        element->End = index;
    }
    mElementOpen = false;
    return std::nullopt;
}

std::optional<RWlpLayoutFault> CBodyScan::Line(std::size_t index)
{
    RProjectLine& line = mLines[index];
    const std::string_view text = line.Text;
    if (const int32_t code = ControlCharacter(text); code >= 0 && !mResult) {
        return Fault(EWlpLayoutFault::ControlByte, index, code);
    }
    line.Kind = EProjectLine::Blank;
    if (Passed(text)) {
        return std::nullopt;
    }
    if (mExpectCount) {
        // The line as written, "#" and all: the count line's own rule.
        const RWlpCountLine read = ReadWlpCountLine(text);
        if (read.Verdict != EWlpCountLine::Count) {
            return Fault(EWlpLayoutFault::CountLine, index);
        }
        line.Kind = EProjectLine::Count;
        mExpectCount = false;
        mRemaining = read.Count;
        mGroups.back().Count = read.Count;
        mGroups.back().CountLine = index;
        return std::nullopt;
    }
    if (text.starts_with('#')) {
        if (!IsCommentedMarkerLine(text)) {
            line.Kind = EProjectLine::Comment;
            return std::nullopt;
        }
        // The element before ends here; the commented-out one is none.
        if (auto fault = CloseElement(index)) {
            return fault;
        }
        line.Kind = EProjectLine::CommentedMarker;
        mCommented = index;
        return std::nullopt;
    }
    const std::string first = FieldFrom(text, 0, true);
    const bool groupLine = first.starts_with(cWlpGroupPrefix);
    const bool elementLine = !groupLine && first.starts_with(cWlpElementPrefix);
    // The lines of a commented-out element or group stay commented out: a reader that
    // skips "#" lines would read them as fields of the element before, and one that does
    // not would take the commented-out element for one.
    if (mCommented && !groupLine && !elementLine) {
        return Fault(EWlpLayoutFault::CommentedMarker, *mCommented);
    }
    if (FirstWord(text) == cWlpStart && !mResult) {
        return Fault(EWlpLayoutFault::SecondStart, index, mLines[mStart - 1].Number);
    }
    if (groupLine) {
        if (auto fault = CloseElement(index)) {
            return fault;
        }
        mCommented.reset();
        // A group line where a counted element belongs: the group ends early.
        if (Current() != nullptr && mRemaining > 0) {
            return Fault(EWlpLayoutFault::CountOfElements, mGroups.back().CountLine);
        }
        const std::string key = first.substr(cWlpGroupPrefix.size());
        for (const RProjectGroup& group : mGroups) {
            if (SameKey(group.Key, key)) {
                auto fault = Fault(EWlpLayoutFault::DoubledGroup, index, mLines[group.Line].Number);
                fault->GroupKey = key;
                return fault;
            }
        }
        line.Kind = EProjectLine::Group;
        mGroups.push_back(RProjectGroup{key, index, index, 0, {}});
        mExpectCount = true;
        mRemaining = 0;
        return std::nullopt;
    }
    if (elementLine) {
        if (auto fault = CloseElement(index)) {
            return fault;
        }
        mCommented.reset();
        if (Current() == nullptr || !SameKey(first.substr(cWlpElementPrefix.size()), mGroups.back().Key)) {
            return Fault(EWlpLayoutFault::ForeignElement, index);
        }
        // An element of the group after the counted ones.
        if (mRemaining <= 0) {
            return Fault(EWlpLayoutFault::CountOfElements, mGroups.back().CountLine);
        }
        --mRemaining;
        line.Kind = EProjectLine::Element;
        mGroups.back().Elements.push_back(RProjectElement{index, index + 1, {}});
        mElementOpen = true;
        return std::nullopt;
    }
    if (first.starts_with(cWlpMarker)) {
        if (auto fault = ClosePoints()) {
            return fault;
        }
        RProjectElement* element = Element();
        if (element == nullptr) {
            return Fault(EWlpLayoutFault::OutsideElement, index);
        }
        // Without its TAB the line is a key alone: its value is missing, not empty.
        if (text.find('\t') == std::string_view::npos && !mResult) {
            return Fault(EWlpLayoutFault::NoValue, index);
        }
        // The key closes with its marker before the first TAB: "\xA8Name\t\xA8\t..." would give
        // one reader the key "Name" with its values a field late, another the key "Name\t".
        if (!mResult && (first.size() < 2 || first.back() != cWlpMarker)) {
            return Fault(EWlpLayoutFault::OpenKey, index);
        }
        const std::string key = StripMarkers(first);
        // The element's keys so far, folded: a doubled key is found in one look-up, so an
        // element of many fields is read in time linear in its lines.
        if (mElementKeys.Element != element->Line) {
            mElementKeys.Element = element->Line;
            mElementKeys.Lines.clear();
        }
        const auto [known, added] = mElementKeys.Lines.emplace(UpperCase(key), index);
        if (!added && !mResult) {
            return Fault(EWlpLayoutFault::DoubledField, index, mLines[known->second].Number);
        }
        line.Kind = EProjectLine::Field;
        element->Fields.push_back(RProjectField{index, key, {}});
        mLastField = &element->Fields.back();
        // A polyline's field line holds one value, the number of its points.
        const std::size_t tab = text.find('\t');
        if (tab == std::string_view::npos || !ParseWlpCount(text.substr(tab + 1), mAnnounced) || mAnnounced < 0) {
            mAnnounced = -1;
        }
        return std::nullopt;
    }
    if (first.empty()) {
        if (Element() == nullptr) {
            return Fault(EWlpLayoutFault::OutsideElement, index);
        }
        // A point line after a place of one value that is no count: the count is at fault,
        // on its own line, not the point lines after it.
        if (mLastField != nullptr && mAnnounced < 0 && !mResult && SameKey(mLastField->Key, cFieldKoor)) {
            const RProjectLine& place = mLines[mLastField->Line];
            if (place.Tabs.size() == 1) {
                auto fault = Fault(EWlpLayoutFault::OutOfRange, mLastField->Line);
                fault->Field = std::string(cWlpMarkerText) + mLastField->Key + std::string(cWlpMarkerText);
                fault->Value = ProjectValueText(std::string_view(place.Text).substr(place.Text.find('\t') + 1));
                fault->Low = "0";
                fault->High = std::to_string(std::numeric_limits<int32_t>::max());
                fault->Whole = true;
                return fault;
            }
        }
        // A point line where no field line announces points.
        if (mLastField == nullptr || (mAnnounced < 0 && !mResult)) {
            return mResult ? std::nullopt : Fault(EWlpLayoutFault::StrayLine, index);
        }
        line.Kind = EProjectLine::Point;
        mLastField->Points.push_back(index);
        return std::nullopt;
    }
    return mResult ? std::nullopt : Fault(EWlpLayoutFault::StrayLine, index);
}

std::optional<RWlpLayoutFault> CBodyScan::End(std::size_t end)
{
    if (auto fault = CloseElement(end)) {
        return fault;
    }
    if (mExpectCount) {
        // The group line is the last line: its count line is missing.
        const int64_t after = end > 0 ? mLines[end - 1].Number + 1 : 1;
        return RWlpLayoutFault{EWlpLayoutFault::FileEnds, after, "", GroupKey()};
    }
    // The file ends where counted elements belong.
    if (Current() != nullptr && mRemaining > 0) {
        return Fault(EWlpLayoutFault::CountOfElements, mGroups.back().CountLine);
    }
    return std::nullopt;
}

} // namespace

void CProjectText::Parse(EKind kind)
{
    std::size_t body = 0;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        if (FirstWord(mLines[i].Text) == cWlpStart) {
            mLines[i].Kind = EProjectLine::Start;
            mStart = i;
            body = i + 1;
            break;
        }
    }
    if (!mStart) {
        mFault = NoStartFault();
        return;
    }
    CBodyScan scan(mLines, mGroups, body, kind == EKind::Result);
    std::size_t end = mLines.size();
    for (std::size_t i = body; i < mLines.size(); ++i) {
        if (kind == EKind::Result && mLines[i].Text.starts_with(cAppendedInputs)) {
            end = i;
            break;
        }
        if (auto fault = scan.Line(i)) {
            mFault = std::move(fault);
            return;
        }
    }
    mFault = scan.End(end);
}

RWlpLayoutFault CProjectText::NoStartFault() const
{
    // What stands where the start line belongs: a start line in another case, or in the
    // bytes of UTF-8 saved without the byte-order mark, else the first group line.
    const std::string utf8Start = platform::Cp1252ToUtf8(std::string(cWlpStart));
    for (const RProjectLine& line : mLines) {
        const std::string_view word = FirstWord(line.Text);
        if (word == utf8Start) {
            return RWlpLayoutFault{EWlpLayoutFault::NoStart, line.Number, line.Text, "", cStartUtf8};
        }
        if (SameKey(word, cWlpStart)) {
            return RWlpLayoutFault{EWlpLayoutFault::NoStart, line.Number, line.Text, "", cStartMiswritten};
        }
    }
    for (const RProjectLine& line : mLines) {
        if (FieldFrom(line.Text, 0, true).starts_with(cWlpGroupPrefix)) {
            return RWlpLayoutFault{EWlpLayoutFault::NoStart, line.Number, line.Text, "", cNoStartBeforeGroup};
        }
    }
    return RWlpLayoutFault{EWlpLayoutFault::NoStart, 0, "", "", cNoStartAtAll};
}
