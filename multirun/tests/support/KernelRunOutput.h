// Test support: what a run of the kernel or the driver leaves for a test to compare, its
// noise-map grids' layers and the line with which a kernel's console says why it stopped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "multirun/ConsoleMultiQuarvel.h"
#include "platform/CodePage.h"

namespace driver_test {

// The grid's lines from the map group to the last cell line, as written (a layer's source
// line with its closing marker).
inline std::vector<std::string> Layers(const std::string& grid)
{
    const std::string m = "\xA8";
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = grid.find("\r\n"); end != std::string::npos; end = grid.find("\r\n", start)) {
        lines.push_back(grid.substr(start, end - start));
        start = end + 2;
    }
    const auto first = std::find(lines.begin(), lines.end(), m + m + m + "L\xE4rmkarten");
    if (first == lines.end()) {
        return {};
    }
    // A layer's cell lines follow its count line until the count is reached.
    auto last = first;
    long pending = 0;
    for (auto line = first; line != lines.end(); ++line) {
        if (line->starts_with(m + "Karte" + m + "\t")) {
            pending = std::stol(line->substr(m.size() * 2 + 6));
        } else if (pending > 0 && line->starts_with("\t")) {
            pending -= static_cast<long>(std::count(line->begin(), line->end(), '\t'));
            last = line;
        }
    }
    return std::vector<std::string>(first, last + 1);
}

// The line with which a kernel's console says why it stopped (UTF-8).
inline std::string KernelRefusal(const std::string& console)
{
    Astring lines;
    std::size_t start = 0;
    for (std::size_t end = console.find('\n'); end != std::string::npos; end = console.find('\n', start)) {
        lines.push_back(console.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(console.substr(start));
    return platform::Cp1252ToUtf8(CConsoleMultiQuarvel::KernelErrorLine(lines));
}

} // namespace driver_test
