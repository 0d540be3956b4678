// The input texts (project, path file, parameter file) that a run appends to its results, as a
// process on a copy of the bundled example on a file system of its own: the run is held once
// it has computed, the disk is filled to leave room for the results but not for a project of
// 600 KB after them. The run ends with its error code and names the result and the cause in
// its language; no part of the result stays under its name and no temporary is left. The same
// room holds the results with the example's small project: the append is what does not fit.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace appended_inputs_full_disk {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::kMarker;
using test_support::ReadBytes;

const char* const kNoSpace[] = {"kein Speicherplatz mehr auf dem Datentr\xC3\xA4ger",
                                "plus d'espace libre sur le support de donn\xC3\xA9" "es",
                                "spazio esaurito sul supporto dati"};

// The text results below the project's output folder (points and their details), which carry
// the input texts, and the temporaries left there.
void ListOutputs(const std::string& folder, std::vector<std::string>& results, std::vector<std::string>& temporaries)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find(".~quarvel") != std::string::npos)
            temporaries.push_back(it->path().string());
        else if (it->path().extension() == ".wlr" || it->path().extension() == ".wld")
            results.push_back(it->path().string());
    }
}

TEST(AppendedInputsFullDisk, AnAppendThatDoesNotFitEndsTheRunNamingTheResultAndTheCause)
{
    test_support::TempFolder temp{"quarvel-appended-full"};
    std::vector<std::string> written; // the results of the run with the small project, in its folder
    for (const bool large : {false, true}) {
        const test_support::RLanguageArg& language = test_support::kLanguageArgs[large ? 1 : 0];
        SCOPED_TRACE(large ? "project of 600 KB" : "the example's project");
        test_support::SmallFileSystem disk(4 * 1024 * 1024);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "a file system of its own needs root";
        }
        const std::string prog = temp.File(large ? "ProgrammGross/" : "Programm/");
        const std::string proj = disk.Folder() + "Projekt/";
        kernel_test::CopyExample(prog, proj);
        const std::string project = proj + "Schiessanlage.wlp";
        // A coarser map than the example's keeps the run short.
        const std::string raster = kMarker + "Raster" + kMarker + "\t";
        ASSERT_TRUE(kernel_test::ReplaceInFile(project, raster + "20\r\n", raster + "40\r\n"));
        if (large) {
            // Comment lines before the start line: read and appended, nothing else.
            std::string header;
            for (int i = 0; i < 6000; ++i)
                header += "// " + std::string(97, 'x') + "\r\n";
            ASSERT_TRUE(kernel_test::ReplaceInFile(project, "// Projektdatei\r\n", "// Projektdatei\r\n" + header));
        }

        const std::string consoleFile = temp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = proj;
        options.environment = {test_support::StopAt(platform::kStopKernelModeWritten)};
        int error = 0;
        const pid_t pid = platform::Spawn(
            test_support::WithLanguage({prog + "quarvel_Kernel", project, "P", "B"}, language), options, error);
        close(fd);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(consoleFile);
        // Room for the text results with a small project, not for 600 KB appended to them.
        const bool filled = disk.FillLeaving(256 * 1024);
        kill(pid, SIGCONT);
        const int exitCode = platform::WaitForChild(pid).exitCode;
        ASSERT_TRUE(filled);
        const std::string console = ReadBytes(consoleFile);

        std::vector<std::string> results, temporaries;
        ListOutputs(proj, results, temporaries);
        EXPECT_EQ(temporaries, std::vector<std::string>());
        if (!large) {
            EXPECT_EQ(exitCode, 0) << console;
            ASSERT_FALSE(results.empty()) << console;
            for (const std::string& file : results)
                EXPECT_TRUE(Contains(ReadBytes(file), "// Projektdatei\r\n")) << file;
            for (const std::string& file : results)
                written.push_back(file.substr(proj.size()));
            continue;
        }
        EXPECT_EQ(exitCode, 4) << console;
        EXPECT_EQ(results, std::vector<std::string>()) << "no part of a result under its name";
        bool named = false;
        for (const std::string& file : written)
            named = named || Contains(console, platform::Cp1252ToUtf8(msgWriteErr[language.lang]) + proj + file + " (" +
                                                   kNoSpace[language.lang] + ")");
        EXPECT_TRUE(named) << console;
        EXPECT_FALSE(Contains(console, "No space left")) << console;
    }
}

} // namespace appended_inputs_full_disk
