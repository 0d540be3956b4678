// Test support: the console text the programs write, caught through SetMemoPtr as the
// front end's information window would receive it (Windows-1252, one entry per line).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/WriteLine.h"

namespace test_support {

// Every console line as an entry; text written after it without a line end extends it.
class ConsoleLines : public CConsoleSink {
public:
    std::vector<std::string> lines;
    void AddLine(const std::string& text) override { lines.push_back(text); }
    // Text written before any line starts the first one.
    void AppendToLastLine(const std::string& text) override
    {
        if (lines.empty()) {
            lines.emplace_back();
        }
        lines.back() += text;
    }
    void DeleteLastChars(std::size_t) override {}
};

} // namespace test_support
