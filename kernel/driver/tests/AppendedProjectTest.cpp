// The project that a run's results carry after their results, as processes on a copy of the
// bundled example: the project as the run read it at its start, also when the file is saved
// anew while the run computes (another user saves the project with another raster; only that
// user's own calculation would be refused).
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/TitleBlocks.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::kMarker;
using test_support::ReadBytes;
using test_support::TempFolder;

class AppendedProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(Prog(), Proj());
        // A coarser map than the example's keeps the runs short.
        ASSERT_TRUE(kernel_test::ReplaceInFile(Project(), Raster("20"), Raster("40")));
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Project() const { return Proj() + "Schiessanlage.wlp"; }
    static std::string Raster(const std::string& metres) { return kMarker + "Raster" + kMarker + "\t" + metres + "\r\n"; }

    // The kernel on the project, held once it has written its mode's results; -1 when it did
    // not come there.
    pid_t StartHeld(const std::string& kind)
    {
        const int fd = open(mTemp.File("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Proj();
        options.environment = {test_support::StopAt(platform::kStopKernelModeWritten)};
        int error = 0;
        const pid_t pid = platform::Spawn({Prog() + "quarvel_Kernel", Project(), kind, "B"}, options, error);
        close(fd);
        return pid > 0 && test_support::WaitUntilStopped(pid) ? pid : -1;
    }

    // The result files of the run with the extension.
    std::vector<std::string> Results(const std::string& extension) const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(Proj() + "Ausgabe/Resultate"))
            if (entry.path().extension() == extension)
                files.push_back(entry.path().string());
        return files;
    }

    TempFolder mTemp{"quarvel-appended-project"};
};

TEST_F(AppendedProject, AProjectSavedAnewDuringTheRunIsNotTheOneTheResultsCarry)
{
    const struct {
        const char* name;
        const char* kind;
        const char* extension;
        std::size_t files;
    } rows[] = {{"noise map", "R", ".wlm", 2}, {"points", "P", ".wlr", 1}};
    const std::string first = ReadBytes(Project());
    std::string saved = first;
    saved.replace(saved.find(Raster("40")), Raster("40").size(), Raster("20"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::WriteBytes(Project(), first);
        fs::remove_all(Proj() + "Ausgabe");
        const pid_t run = StartHeld(row.kind);
        ASSERT_GT(run, 0) << ReadBytes(mTemp.File("console.txt"));
        ASSERT_TRUE(test_support::WriteBytes(Project(), saved));
        kill(run, SIGCONT);
        ASSERT_EQ(platform::WaitForChild(run).exitCode, 0) << ReadBytes(mTemp.File("console.txt"));
        const std::vector<std::string> results = Results(row.extension);
        EXPECT_EQ(results.size(), row.files);
        for (const std::string& file : results) {
            SCOPED_TRACE(file);
            const std::string text = ReadBytes(file);
            // The whole first text, line for line, after the title block that names it.
            EXPECT_TRUE(Contains(text, "\r\n" + MakeTitle(Project()) + first + "\r\n\r\n\r\n"));
            EXPECT_FALSE(Contains(text, Raster("20")));
        }
    }
}

} // namespace
