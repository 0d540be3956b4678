// The count lines that every reader of a group's count line must judge alike: the kernel's
// group reader, the multi-run driver, the front end and the GIS export's reader. Each line
// stands, as written, after a group line whose group holds three elements; a line whose
// count the rule takes but that differs from the three elements is refused all the same
// (`Mismatch`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpCountLine.h"

namespace test_support {

struct RCountLineRow {
    const char* Name;
    std::string Line;  // the whole count line, without its line end
    bool Accepted;
    int32_t Count;     // for an accepted line, and the count of a mismatch
    bool Mismatch = false; // refused for its count, not for the line
};

inline std::vector<RCountLineRow> CountLineRows()
{
    const std::string n = "\xA8N\xA8";
    return {
        {"clean", n + "\t3", true, 3},
        {"trailing blank", n + "\t3 ", true, 3},
        {"two TABs before the number", n + "\t\t3", true, 3},
        {"blanks around the number", n + " \t 3 \t", true, 3},
        {"blank inside the number", n + "\t0 3", false, 0},
        {"two numbers", n + "\t1 2", false, 0},
        {"closing marker", n + "\t3\xA8", false, 0},
        {"text in a further field", n + "\t3\tx", false, 0},
        {"blank instead of the TAB", n + " 3", false, 0},
        {"hash for the first marker", "#N\xA8\t2", false, 0},
        {"commented out", "#" + n + "\t3", false, 0},
        {"byte-order mark before the key", "\xEF\xBB\xBF" + n + "\t3", false, 0},
        {"group line for the count line", "\xA8\xA8\xA8Notizen", false, 0},
        {"count above the elements", n + "\t4", false, 4, true},
        {"count below the elements", n + "\t2", false, 2, true},
        {"no element counted", n + "\t0", false, 0, true},
    };
}

// The text after "file; " with which the calculation programs refuse the row's line standing
// as line `number`: msg4101a for the line, msg4101b for its count.
inline std::string CountLineRefusal(const RCountLineRow& row, int64_t number)
{
    // Blanks where the TAB belongs are named as such, with the line as it should be.
    const std::string n = "\xA8N\xA8";
    if (row.Line.starts_with(n + " ") && row.Line.find('\t') == std::string::npos) {
        return Format(msg4101v, {number, ShownCountLine(row.Line), n + "<TAB>" + row.Line.substr(row.Line.find_first_not_of(' ', n.size()))});
    }
    return Format(row.Mismatch ? msg4101b : msg4101a, {number, ShownCountLine(row.Line)});
}

} // namespace test_support
