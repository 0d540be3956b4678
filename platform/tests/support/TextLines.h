// Test support: a file's bytes as lines, whatever line ends it uses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

// Lines at CR LF, LF or CR, without their ends; a last line without an end counts.
inline std::vector<std::string> TextLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace test_support
