// Scaffolding of the tests of the acoustics units that stand on the terrain: the band grid
// of the acoustics tests' frequency table.
#pragma once

#include <filesystem>
#include <memory>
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

} // namespace sited_test
