// Refusals of paths the programs cannot hold (see PathRefusal.h).
#include "foundation/PathRefusal.h"

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/PathFaults.h"

namespace {

// Chooses the message for a path fault and returns an empty string when there is none. Paths given
// as UTF-8 are first converted to Windows-1252, and PathRefusal combines the fault found there
// with whether the conversion kept every character. The AsGiven variants return UTF-8 and can show
// the path with its original letters.
std::string RefusalOf(platform::PathFault fault, const std::string& path)
{
    switch (fault) {
    case platform::PathFault::None:
        return std::string();
    case platform::PathFault::LineBreak:
        return msg1101a.Text() + platform::PathShownOnOneLine(path);
    case platform::PathFault::OutsideCodePage:
        return msg1101b.Text() + path;
    case platform::PathFault::NameTooLong:
        return Format(msg1101c, {platform::LongestName()}) + path;
    }
    return std::string();
}

} // namespace

std::string PathRefusal(const std::string& path, std::size_t derivedSuffix, bool heldWhole)
{
    // A line break is named before the lost character: "?" would hide neither.
    const platform::PathFault fault = platform::FaultOfPath(path, derivedSuffix);
    // A lossy conversion overrides every result except a line break, even a finding of no fault.
    if (fault == platform::PathFault::LineBreak || heldWhole) {
        return RefusalOf(fault, path);
    }
    return RefusalOf(platform::PathFault::OutsideCodePage, path);
}

std::string Utf8PathRefusal(std::string_view utf8, std::size_t derivedSuffix)
{
    std::string path;
    const bool whole = platform::Utf8ToCp1252(utf8, path);
    return PathRefusal(path, derivedSuffix, whole);
}

std::string PathRefusalAsGiven(const std::string& path, const std::string& given)
{
    const bool lineBreak = platform::FaultOfPath(path) == platform::PathFault::LineBreak;
    std::string shown;
    for (const char c : given) {
        // Testing single bytes is enough, as CR and LF never occur inside a multibyte UTF-8
        // sequence. A CR LF pair shows as two pilcrows.
        shown += c == '\n' || c == '\r' ? std::string("\xC2\xB6") : std::string(1, c);
    }
    // Only the message text is converted; `given` is UTF-8 already and a second conversion would
    // garble it.
    return platform::Cp1252ToUtf8((lineBreak ? msg1101a : msg1101b).Text()) + shown;
}

std::string Utf8PathRefusalAsGiven(std::string_view utf8, std::size_t derivedSuffix)
{
    std::string path;
    const bool whole = platform::Utf8ToCp1252(utf8, path);
    const std::string refusal = PathRefusal(path, derivedSuffix, whole);
    if (refusal.empty()) {
        return refusal;
    }
    // PathRefusalAsGiven knows just two messages, so a whole path with another fault, such as a
    // too long name, keeps the finished refusal.
    if (!whole || platform::FaultOfPath(path, derivedSuffix) == platform::PathFault::LineBreak) {
        return PathRefusalAsGiven(path, std::string(utf8));
    }
    return platform::Cp1252ToUtf8(refusal);
}
