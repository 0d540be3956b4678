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
    // This folder's data/ may be missing in a checkout (git keeps no empty folder), and a
    // path through a missing folder does not resolve: climb by name, not on the disk.
    return (std::filesystem::path(QUARVEL_TEST_DATA).parent_path().parent_path().parent_path() /
            "tests" / "data" / "freqs_table.txt")
        .string();
}

} // namespace sited_test
