// The count line of a group (see WlpCountLine.h).
#include "formats/WlpCountLine.h"

#include "base/TextRules.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"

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
    // A text field's own cleaning, TABs and line ends as blanks, and every other control
    // character too: a message is one line of text.
    std::string shown = CleanWlpText(line);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 32) {
            c = ' ';
        }
    }
    return shown;
}
