// Test support: a file's bytes as lines, whatever line ends it uses, and a line's
// tab-separated fields.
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

// The fields between the tabs of a line; a line without a tab is one field.
inline std::vector<std::string> TabSeparatedFields(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
        tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    }
    return fields;
}

} // namespace test_support
