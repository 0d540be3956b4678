// Test support: the run folder of the display tests as the run script makes it: the example's
// program folder (the kernel's tables, the meteo lists and profiles, the weather statistics)
// with the built programs beside them, the example project in its "example/" folder, and the
// front end's kernel choice ("Version.txt") and last project ("Paths.txt").
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace front_end_test {

// The example project's file in a run folder made by MakeExampleRunFolder.
inline std::string ExampleProjectIn(const std::string& run)
{
    return run + "example/Schiessanlage.wlp";
}

// Makes the run folder `run` (ending in "/", not there yet) with the `programs` of the build
// folder; what is missing of them, or empty when all are there.
inline std::string MakeExampleRunFolder(const std::string& run, const std::vector<std::string>& programs)
{
    namespace fs = std::filesystem;
    const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
    fs::copy(example / "Programm", run, fs::copy_options::recursive);
    fs::copy(example / "Projekt", run + "example", fs::copy_options::recursive);
    std::string missing;
    std::string bin = QUARVEL_BIN_DIR;
    bin += '/';
    for (const std::string& program : programs) {
        if (fs::exists(bin + program))
            fs::copy_file(bin + program, run + program);
        else
            missing += " " + bin + program;
    }
    test_support::WriteBytes(run + "Version.txt", "quarvel_Kernel\r\n\r\n");
    test_support::WriteBytes(run + "Paths.txt", ExampleProjectIn(run) + "\r\n" + run + "quarvel_Kernel\r\n");
    return missing;
}

} // namespace front_end_test
