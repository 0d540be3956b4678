// The count lines that every reader of a group's count line must judge alike: the kernel's
// group reader, the multi-run driver and the front end. Each line stands after a group line
// whose group holds three elements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct RCountLineRow {
    const char* Name;
    std::string Line;  // the whole count line, without its line end
    bool Accepted;
    int32_t Count;     // for an accepted line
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
    };
}

} // namespace test_support
