// quarvel_Kernel as a process on a copy of the bundled example, held after it wrote the basic
// mode's binary results and index, which the combination reads again at the end of the run.
// Another file put under one of those names meanwhile (as another user can in a folder others
// may write: a copy, another run's file), or the file removed, is refused naming the file: the
// run writes no results computed with it. Left alone, the run ends as always.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace intermediates_swap_test {

namespace fs = std::filesystem;
using kernel_test::Contains;
using test_support::ReadBytes;
using test_support::TempFolder;

// Puts a copy of `file` (another file of the same bytes) under its name.
bool ReplaceByACopy(const std::string& file)
{
    const std::string copy = file + ".Kopie";
    return test_support::WriteBytes(copy, ReadBytes(file)) && rename(copy.c_str(), file.c_str()) == 0;
}

TEST(IntermediatesSwap, WhatTheRunWroteIsReadAgainOrTheRunIsRefusedNamingTheFile)
{
    struct Row {
        const char* name;
        const char* file; // below the results folder; null: nothing done
        std::function<bool(const std::string& file)> swap;
    };
    const Row rows[] = {
        {"nothing swapped", nullptr, nullptr},
        {"the index replaced by a copy", "SchiessanlageBasis.ndx", ReplaceByACopy},
        {"the binary results replaced by a copy", "SchiessanlageBasis.dat", ReplaceByACopy},
        {"the binary results removed", "SchiessanlageBasis.dat",
         [](const std::string& file) { return unlink(file.c_str()) == 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp("quarvel-intermediates");
        const std::string prog = temp.File("Programm/");
        const std::string proj = temp.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        const std::string results = proj + "Ausgabe/Resultate/";
        const std::string consoleFile = temp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = proj;
        options.environment = {test_support::StopAt(platform::kStopKernelModeWritten)};
        int error = 0;
        const pid_t pid =
            platform::Spawn({prog + "quarvel_Kernel", proj + "Schiessanlage.wlp", "P", "BM"}, options, error);
        close(fd);
        ASSERT_GT(pid, 0) << error;
        ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(consoleFile);
        if (row.file != nullptr) {
            EXPECT_TRUE(row.swap(results + row.file));
        }
        kill(pid, SIGCONT);
        const int code = platform::WaitForChild(pid).exitCode;
        const std::string console = ReadBytes(consoleFile);
        const bool written = fs::exists(results + "Schiessanlage_Day.wlr");
        if (row.file == nullptr) {
            EXPECT_EQ(code, 0) << console;
            EXPECT_TRUE(written) << console;
            continue;
        }
        EXPECT_EQ(code, 4) << console;
        EXPECT_TRUE(Contains(console, "Datei Lesefehler mit: " + results + row.file +
                                          " (das Verzeichnis oder die darin geschriebene Zwischendatei wurde "
                                          "w\xC3\xA4hrend des Laufs verschoben, ersetzt oder gel\xC3\xB6scht)"))
            << console;
        EXPECT_FALSE(Contains(console, "gespeichert")) << console;
        EXPECT_FALSE(written) << "results computed with a file the run did not write";
    }
}

} // namespace intermediates_swap_test
