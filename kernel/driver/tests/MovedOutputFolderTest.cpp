// The kernel's output folders moved aside while it runs (one user, as a file manager does):
// the results, logs and status files written there never reach their names, and the run must
// not say it saved them. The kernel is held at its stop points, the folder moved (or exchanged
// for a link to another folder of the user's), the run let go on; it ends with an error that
// names the file it could not put in place, and writes nothing where the link leads.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "platform/Spawn.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;

// Every entry of `folder` (not its sub-folders) with what it holds.
std::map<std::string, std::string> FolderBytes(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries[entry.path().filename().string()] = test_support::ReadBytes(entry.path());
    }
    return entries;
}
using test_support::ReadBytes;
using test_support::TempFolder;

class MovedOutputFolder : public ::testing::Test {
protected:
    void SetUp() override { kernel_test::CopyExample(Prog(), Proj()); }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }

    // Runs the kernel's point calculation held at `point`, moves the project's folder
    // `folder` aside to `aside` (and puts a link to the folder `linkTo` in its place, unless
    // that is empty) and lets the run go on; its exit code, the console in `console`.
    int RunMovingAside(const char* point, const std::string& folder, const std::string& aside, std::string& console,
                       const std::string& linkTo = {})
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Proj();
        options.environment = {test_support::StopAt(point)};
        int error = 0;
        const pid_t kernel =
            platform::Spawn({Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", "P", "B"}, options, error);
        close(fd);
        EXPECT_GT(kernel, 0) << error;
        if (kernel <= 0) {
            return -1;
        }
        const bool stopped = test_support::WaitUntilStopped(kernel);
        if (!stopped) {
            console = ReadBytes(consoleFile);
            ADD_FAILURE() << "the run did not pass " << point << ": " << console;
            return -1;
        }
        std::error_code moved;
        fs::rename(Proj() + folder, mTemp.File(aside), moved);
        EXPECT_FALSE(moved) << moved.message();
        if (!linkTo.empty()) {
            fs::create_directory_symlink(linkTo, Proj() + folder, moved);
            EXPECT_FALSE(moved) << moved.message();
        }
        kill(kernel, SIGCONT);
        const int exitCode = platform::WaitForChild(kernel).exitCode;
        console = ReadBytes(consoleFile);
        return exitCode;
    }

    TempFolder mTemp{"quarvel-moved-output"};
};

TEST_F(MovedOutputFolder, AFolderMovedAsideWhileTheRunWritesIsNamedAndNothingIsReportedSaved)
{
    const struct {
        const char* name;
        const char* point;
        std::string folder;
        // What the failure names: the file the run could not put in place.
        std::string named;
        // A folder of the user's elsewhere that a link put in the folder's place leads to;
        // empty where the folder is only moved aside.
        std::string linkTo;
    } rows[] = {
        {"results moved before their commit", platform::kStopKernelResultsStaged, "Ausgabe/Resultate",
         "Ausgabe/Resultate/Schiessanlage.", {}},
        {"logs moved while the first is written", platform::kStopKernelStarted, "Ausgabe/Log",
         "Ausgabe/Log/SchiessanlageBasisLog.txt", {}},
        {"status files moved while the run goes on", platform::kStopKernelStarted, "Ausgabe/Status",
         "Ausgabe/Status/Schiessanlage", {}},
        {"status folder exchanged for a link after the first stage's status", platform::kStopKernelModeWritten,
         "Ausgabe/Status", "Ausgabe/Status/SchiessanlageFinalStatus.txt", mTemp.File("Anderswo/")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Proj() + "Ausgabe");
        fs::remove_all(mTemp.File("Beiseite"));
        std::map<std::string, std::string> elsewhere;
        if (!row.linkTo.empty()) {
            fs::remove_all(row.linkTo);
            mTemp.Write("Anderswo/SchiessanlageFinalStatus.txt", "Beendet am\t01.12.2026\t07:00\t100 %\r\n");
            mTemp.Write("Anderswo/Notiz.txt", "meins\r\n");
            elsewhere = FolderBytes(row.linkTo);
        }
        std::string console;
        const int exitCode = RunMovingAside(row.point, row.folder, "Beiseite", console, row.linkTo);
        EXPECT_NE(exitCode, 0) << console;
        EXPECT_FALSE(Contains(console, msg1024.Text())) << console;
        EXPECT_TRUE(Contains(console, msgWriteErr.Text() + Proj() + row.named)) << console;
        // Nothing of the run in the folder the link leads to: it stays byte for byte.
        if (!row.linkTo.empty()) {
            EXPECT_EQ(FolderBytes(row.linkTo), elsewhere);
        }
        // Results neither under their names nor in the folder moved aside, and no temporary left
        // there. Where only the status folder was exchanged, the results were put in place whole
        // before the final status, which the run then failed to write: they stay, and the run
        // does not say they were saved.
        const bool resultsPutInPlace = !row.linkTo.empty();
        for (const std::string& folder : {Proj() + "Ausgabe/Resultate", mTemp.File("Beiseite")}) {
            if (!fs::is_directory(folder)) {
                continue;
            }
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string extension = entry.path().extension().string();
                EXPECT_NE(extension, ".part") << entry.path();
                if (!resultsPutInPlace || folder != Proj() + "Ausgabe/Resultate") {
                    EXPECT_TRUE(extension != ".wlr" && extension != ".wld" && extension != ".wlt") << entry.path();
                }
            }
        }
        // The status moved aside holds the first stage's lines only: the final stage's went nowhere.
        if (!row.linkTo.empty()) {
            for (const auto& entry : fs::directory_iterator(mTemp.File("Beiseite"))) {
                EXPECT_EQ(entry.path().filename().string().find("Final"), std::string::npos) << entry.path();
            }
        }
    }
}

} // namespace
