// Test support: the bundled example as a user of the multi-run driver has it. The program
// folder "prog/" holds the example's tables and profiles with the built kernel, driver and
// ballistics library beside them, the kernel choice ("Version.txt") and the path file
// ("Paths.txt") naming that folder as the kernel's; the project folder "proj/" holds the
// example's project.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/support/TempFolder.h"

namespace driver_test {

struct RExampleDriverFolders {
    std::string Prog; // ends in "/"
    std::string Proj; // ends in "/"
};

// Makes "prog/" and "proj/" in `temp` (neither there yet).
inline RExampleDriverFolders MakeExampleDriverFolders(const test_support::TempFolder& temp)
{
    namespace fs = std::filesystem;
    const RExampleDriverFolders folders{temp.File("prog/"), temp.File("proj/")};
    const std::string example =
        fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage").string();
    fs::copy(example + "/Programm", folders.Prog, fs::copy_options::recursive);
    for (const char* file : {"quarvel_Kernel", "MultiQuarvel", "baldll_kivo.so", "baldll_kivo.txt"}) {
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, folders.Prog + file);
    }
    temp.Write("prog/Paths.txt", "last.wlp\r\n" + folders.Prog + "\r\n");
    temp.Write("prog/Version.txt", "quarvel_Kernel.exe\r\n");
    fs::copy(example + "/Projekt", folders.Proj, fs::copy_options::recursive);
    return folders;
}

// Makes a run on the example's project short: a coarse map and two tasks.
inline void ShortenExampleRun(const std::string& proj)
{
    const auto replace = [](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = test_support::ReadBytes(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        ASSERT_TRUE(test_support::WriteBytes(file, text));
    };
    replace(proj + "Schiessanlage.wlp", "\xA8Raster\xA8\t20", "\xA8Raster\xA8\t80");
    replace(proj + "Parameter.txt", "MaxThreads     512 ", "MaxThreads     2 ");
}

// The output folders of the example's project (its "Ausgabe/" with the folders the runs write).
inline void MakeExampleOutputFolders(const std::string& proj)
{
    for (const char* folder : {"Log", "Resultate", "Status", "Meteo", "Plot", "Reflexion", "Wald"}) {
        std::filesystem::create_directories(proj + "Ausgabe/" + folder);
    }
}

} // namespace driver_test
