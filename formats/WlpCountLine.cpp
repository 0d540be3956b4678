// The count line of a group (see WlpCountLine.h).
#include "formats/WlpCountLine.h"

#include "base/TextRules.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"

namespace {

// A text field's own cleaning, TABs and line ends as blanks, and every other control character
// too: a message is one line of text.
std::string ShownPart(std::string_view line)
{
    std::string shown = CleanWlpText(line);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 32) {
            c = ' ';
        }
    }
    return shown;
}

} // namespace

RWlpCountLine ReadWlpCountLine(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    std::string_view first = line.substr(0, tab);
    while (!first.empty() && first.back() == ' ') {
        first.remove_suffix(1);
    }
    if (!SameKey(first, cWlpCountField)) {
        return {};
    }
    const std::string_view count = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    int32_t value = 0;
    if (!ParseWlpCount(count, value)) {
        return {EWlpCountLine::NoNumber, 0};
    }
    return {value < 0 ? EWlpCountLine::Negative : EWlpCountLine::Count, value};
}

std::string ShownCountLine(std::string_view line)
{
    return ShownLine(line, false);
}

std::string ShownLine(std::string_view line, bool tabsShown)
{
    // A line of thousands of values would fill the message and every file it is noted in: it
    // is quoted as far as a reader needs it to find the line, then marked as cut.
    constexpr std::size_t kQuoted = 200;
    const bool cut = line.size() > kQuoted;
    if (cut) {
        line = line.substr(0, kQuoted);
    }
    std::string shown;
    std::size_t from = 0;
    for (std::size_t tab = tabsShown ? line.find('\t') : std::string_view::npos; tab != std::string_view::npos;
         tab = line.find('\t', from)) {
        shown += ShownPart(line.substr(from, tab - from)) + "<TAB>";
        from = tab + 1;
    }
    shown += ShownPart(line.substr(from));
    return cut ? shown + " [...]" : shown;
}
