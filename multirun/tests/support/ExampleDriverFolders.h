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

// The example's tables and weather profiles under the names that the path files of the tests
// with a stand-in kernel give them ("Freq.txt", "Oberfl.txt", "Absorption.txt",
// "Daemmung.txt", "Strukturen.txt", "Waffen.txt", "Bodentypen.txt", the profiles in "meteo/"
// beside a "Profil1.txt") in `kernel`, and its terrain ("dhm.txt") and ground cover
// ("Flaechen.txt") in `project`: inputs that the kernel's reading takes, so that the driver
// goes on past its check of them to its tasks. Both folders end in "/".
inline void WriteStandInInputs(const std::string& kernel, const std::string& project)
{
    namespace fs = std::filesystem;
    const std::string example =
        fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage").string();
    const struct {
        const char* from;
        std::string to;
    } copies[] = {
        {"/Programm/Frequenztabelle.txt", kernel + "Freq.txt"},
        {"/Programm/Oberflaechentypen.txt", kernel + "Oberfl.txt"},
        {"/Programm/Schallabsorption.txt", kernel + "Absorption.txt"},
        {"/Programm/Schalldaemmung.txt", kernel + "Daemmung.txt"},
        {"/Programm/Oberflaechenstrukturen.txt", kernel + "Strukturen.txt"},
        {"/Programm/Waffen.txt", kernel + "Waffen.txt"},
        {"/Programm/Bodentypen.txt", kernel + "Bodentypen.txt"},
        {"/Projekt/Gelaende.txt", project + "dhm.txt"},
        {"/Projekt/Bodenbedeckung.txt", project + "Flaechen.txt"},
    };
    fs::create_directories(kernel + "meteo");
    fs::create_directories(project);
    for (const auto& copy : copies) {
        fs::copy_file(example + copy.from, copy.to, fs::copy_options::overwrite_existing);
    }
    fs::copy(example + "/Programm/meteo", kernel + "meteo",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(example + "/Programm/meteo/Neutral.mvp", kernel + "meteo/Profil1.txt",
                  fs::copy_options::overwrite_existing);
}

// The example's parameter file with `maxThreads` job threads.
inline std::string ExampleParameters(int maxThreads)
{
    namespace fs = std::filesystem;
    std::string text = test_support::ReadBytes(
        fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage/Projekt/Parameter.txt"));
    const std::string key = "MaxThreads     512 ";
    const size_t at = text.find(key);
    if (at != std::string::npos) {
        text.replace(at, key.size(), "MaxThreads " + std::to_string(maxThreads));
    }
    return text;
}

} // namespace driver_test
