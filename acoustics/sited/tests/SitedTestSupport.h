// Scaffolding of the tests of the acoustics units that stand on the terrain: the band grid
// of the acoustics tests' frequency table and the edits of text fixtures.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "acoustics/tests/AcousticsTestSupport.h"

namespace sited_test {

// The frequency table of the acoustics tests (27 third octaves, 25 Hz to 10 kHz).
inline std::string AcousticsFreqTable()
{
    // Resolved as text: the folder's own data folder need not exist.
    return (std::filesystem::path(QUARVEL_TEST_DATA) / "../../../tests/data/freqs_table.txt")
        .lexically_normal()
        .string();
}

// The text with `from` (its first occurrence) replaced by `to`; a fixture without `from` is a
// fault of the test.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t pos = text.find(from);
    if (pos == std::string::npos)
        throw std::runtime_error("not in the fixture: " + from);
    return text.replace(pos, from.size(), to);
}

// The text without its carriage returns.
inline std::string WithoutCr(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

} // namespace sited_test
