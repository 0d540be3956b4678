// The rule for a group's elements (see WlpGroupLayout.h). The file is read as bytes, line by
// line as the line reader splits it (CR LF, bare LF, bare CR), so the line numbers are those
// every reader names.
#include "formats/WlpGroupLayout.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "foundation/procs.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace {

constexpr std::string_view cUtf8Mark = "\xEF\xBB\xBF";
// The line that separates a result file's own text from the inputs appended to it.
const std::string cAppendedInputs(60, '-');

bool Significant(std::string_view line)
{
    return !TrimmedView(line).empty() && !line.starts_with("//");
}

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

// The key of a group or element line: its first field without the markers.
std::string KeyOf(std::string_view firstField, std::size_t markers)
{
    return std::string(firstField.substr(markers));
}

class CLayoutScan {
public:
    std::optional<RWlpLayoutFault> Line(std::string_view line, int64_t number);
    std::optional<RWlpLayoutFault> End() const;

private:
    std::optional<RWlpLayoutFault> Fault(EWlpLayoutFault kind, int64_t number, std::string_view line) const
    {
        return RWlpLayoutFault{kind, number, std::string(line), mGroupKey};
    }
    // The element begun last, closed by the line `number` (an element or group line).
    std::optional<RWlpLayoutFault> CloseElement();

    bool mInGroup = false;
    bool mExpectCount = false;
    int32_t mRemaining = 0;
    std::string mGroupKey;
    int64_t mCountNumber = 0;
    std::string mCountLine;
    bool mElementOpen = false;
    bool mFieldSeen = false;
    int64_t mElementNumber = 0;
    std::string mElementLine;
    // A commented-out element or group line whose lines after it must be commented out too.
    int64_t mCommentedNumber = 0;
    std::string mCommentedLine;
};

std::optional<RWlpLayoutFault> CLayoutScan::CloseElement()
{
    if (mElementOpen && !mFieldSeen) {
        return Fault(EWlpLayoutFault::EmptyElement, mElementNumber, mElementLine);
    }
    mElementOpen = false;
    return std::nullopt;
}

std::optional<RWlpLayoutFault> CLayoutScan::Line(std::string_view line, int64_t number)
{
    if (mExpectCount) {
        // The line as written, "#" and all: the count line's own rule.
        const RWlpCountLine read = ReadWlpCountLine(line);
        if (read.Verdict != EWlpCountLine::Count) {
            return Fault(EWlpLayoutFault::CountLine, number, line);
        }
        mExpectCount = false;
        mRemaining = read.Count;
        mCountNumber = number;
        mCountLine = std::string(line);
        return std::nullopt;
    }
    if (line.starts_with('#')) {
        if (IsCommentedMarkerLine(line)) {
            mCommentedNumber = number;
            mCommentedLine = std::string(line);
        }
        return std::nullopt;
    }
    const std::string first = FieldFrom(line, 0, true);
    if (first.starts_with(cWlpGroupPrefix)) {
        if (auto fault = CloseElement()) {
            return fault;
        }
        // A group line where a counted element belongs: the group ends early.
        if (mInGroup && mRemaining > 0) {
            return Fault(EWlpLayoutFault::CountOfElements, mCountNumber, mCountLine);
        }
        mCommentedNumber = 0;
        mInGroup = true;
        mExpectCount = true;
        mRemaining = 0;
        mGroupKey = KeyOf(first, cWlpGroupPrefix.size());
        return std::nullopt;
    }
    if (first.starts_with(cWlpElementPrefix)) {
        if (auto fault = CloseElement()) {
            return fault;
        }
        mCommentedNumber = 0;
        if (!mInGroup || !SameKey(KeyOf(first, cWlpElementPrefix.size()), mGroupKey)) {
            return Fault(EWlpLayoutFault::ForeignElement, number, line);
        }
        // An element of the group after the counted ones.
        if (mRemaining <= 0) {
            return Fault(EWlpLayoutFault::CountOfElements, mCountNumber, mCountLine);
        }
        --mRemaining;
        mElementOpen = true;
        mFieldSeen = false;
        mElementNumber = number;
        mElementLine = std::string(line);
        return std::nullopt;
    }
    // The lines of a commented-out element or group stay commented out: a reader that
    // skips "#" lines would read them as fields of the element before, and one that does
    // not would take the commented-out element for one.
    if (mCommentedNumber > 0) {
        return Fault(EWlpLayoutFault::CommentedMarker, mCommentedNumber, mCommentedLine);
    }
    if (!mInGroup) {
        return std::nullopt; // free text before the first group
    }
    const bool fieldLine = first.starts_with(cWlpMarker);
    const bool pointLine = first.empty();
    if (!mElementOpen) {
        if (fieldLine || pointLine) {
            return Fault(EWlpLayoutFault::OutsideElement, number, line);
        }
        return std::nullopt;
    }
    if (fieldLine) {
        mFieldSeen = true;
    }
    return std::nullopt;
}

std::optional<RWlpLayoutFault> CLayoutScan::End() const
{
    // A file that ends where a count line, a counted element or the fields of an element
    // belong is cut short.
    if (mExpectCount || mRemaining > 0 || (mElementOpen && !mFieldSeen)) {
        return RWlpLayoutFault{EWlpLayoutFault::FileEnds, 0, "", mGroupKey};
    }
    return std::nullopt;
}

} // namespace

std::string RWlpLayoutFault::Text() const
{
    const std::string shown = ShownCountLine(Line);
    switch (Kind) {
    case EWlpLayoutFault::ByteOrderMark:
        return Format(msg4101h, {LineNumber});
    case EWlpLayoutFault::CountLine:
        return Format(msg4101a, {LineNumber, shown});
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
    case EWlpLayoutFault::FileEnds:
        break;
    }
    return {};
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

namespace {

// The check of the text; with `onlyGroup` the first fault of that group (or the file's
// byte-order mark), a fault of another group passed over up to that group's end.
std::optional<RWlpLayoutFault> CheckText(std::string_view text, const std::optional<std::string_view>& onlyGroup)
{
    if (text.starts_with(cUtf8Mark)) {
        // The line reader reads a file with the mark as UTF-8: a file that is no UTF-8 (a
        // Windows-1252 project with the mark put before it) would lose its markers and
        // letters there, and no group would be found in it.
        std::string converted;
        if (!platform::Utf8ToCp1252(text.substr(cUtf8Mark.size()), converted)) {
            return RWlpLayoutFault{EWlpLayoutFault::ByteOrderMark, 1, "", ""};
        }
        return CheckText(converted, onlyGroup);
    }
    // The lines with their numbers; the body starts after the start line, or at the first
    // line of a file without one.
    struct RLine {
        std::string_view Text;
        int64_t Number;
    };
    std::vector<RLine> lines;
    int64_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.push_back({text.substr(at, stop - at), ++number});
        at = stop;
        if (at < text.size()) {
            at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        }
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (FirstWord(lines[i].Text) == cWlpStart) {
            first = i + 1;
            break;
        }
    }
    // Every writer ends its last line: a last line without its line end was cut, and an
    // element line or count line cut there is the file cut short, not an element of another
    // group, a field line before the element (cut after its first marker) or a count that
    // is no number.
    const bool lastLineCut = !text.empty() && text.back() != '\r' && text.back() != '\n';
    CLayoutScan scan;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string_view line = lines[i].Text;
        if (line.starts_with(cAppendedInputs)) {
            break;
        }
        if (!Significant(line)) {
            continue;
        }
        if (auto fault = scan.Line(line, lines[i].Number)) {
            if (lastLineCut && i + 1 == lines.size() && (fault->Kind == EWlpLayoutFault::ForeignElement || fault->Kind == EWlpLayoutFault::OutsideElement ||
                                                 fault->Kind == EWlpLayoutFault::CountLine)) {
                fault = RWlpLayoutFault{EWlpLayoutFault::FileEnds, 0, "", fault->GroupKey};
            }
            if (!onlyGroup || SameKey(fault->GroupKey, *onlyGroup)) {
                return fault;
            }
            // Another group's fault: the scan starts afresh at the next group line (this
            // one, where a group line ended the faulty group early).
            scan = CLayoutScan{};
            if (!FieldFrom(line, 0, true).starts_with(cWlpGroupPrefix)) {
                while (i + 1 < lines.size() && !lines[i + 1].Text.starts_with(cAppendedInputs) &&
                       (lines[i + 1].Text.starts_with('#') ||
                        !FieldFrom(lines[i + 1].Text, 0, true).starts_with(cWlpGroupPrefix))) {
                    ++i;
                }
                continue;
            }
            scan.Line(line, lines[i].Number);
        }
    }
    std::optional<RWlpLayoutFault> end = scan.End();
    if (end && onlyGroup && !SameKey(end->GroupKey, *onlyGroup)) {
        return std::nullopt;
    }
    return end;
}

} // namespace

std::optional<RWlpLayoutFault> CheckWlpGroupLayoutText(std::string_view text)
{
    return CheckText(text, std::nullopt);
}

namespace {

std::optional<RWlpLayoutFault> CheckFile(const std::string& fileName, const std::optional<std::string_view>& onlyGroup)
{
    std::error_code error;
    const std::filesystem::path path(platform::Cp1252ToUtf8(platform::FindInputFile(fileName)));
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return CheckText(text, onlyGroup);
}

} // namespace

std::optional<RWlpLayoutFault> CheckWlpGroupLayout(const std::string& fileName)
{
    return CheckFile(fileName, std::nullopt);
}

std::optional<RWlpLayoutFault> CheckWlpGroupLayoutOf(const std::string& fileName, std::string_view groupKey)
{
    return CheckFile(fileName, groupKey);
}
